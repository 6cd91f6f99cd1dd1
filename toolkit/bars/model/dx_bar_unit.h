#pragma once
// The bar unit's process-wide state and the small routines every bar class shares.
//
// The unit object is the state: the manager list, the item-class registry, the live bar
// windows, the items the library makes for itself, the close-ups owed to sub-items, the screen
// colour depth and the checker brush. Making it is the unit's start-up, destroying it the
// shut-down. The unit in force is the innermost one alive, the last started of those still alive
// (tests make their own); with none alive, the process's own, made on first use and gone at exit.

#include "toolkit/bars/model/dx_bar_item_classes.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_manager_list.h"

#include "platform/core/component.h"
#include "platform/forms/controls.h"
#include "platform/gdi/objects.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::base {
class TcxObjectLink;
}
namespace platform::core {
class MessageWindow;
}

namespace toolkit::bars {

class TCustomdxBarControl;
class TCustomdxBarSubItem;

class TdxBarUnit {
public:
    // Start-up: the internal item list and the manager list; the screen colour depth and the
    // checker brush; the streamed classes; the item-class registry with the item classes of
    // dxBarUnitItemClasses, in order. A start that fails part way undoes what it did and raises.
    TdxBarUnit();
    // Shut-down: the item classes unregistered in reverse order (by the last unit alive only:
    // the platform's class registry is shared); the bar window list and what
    // is left in the registry (last first); the checker brush; the manager list (which only
    // detaches: every manager should be gone with its form) and the internal items.
    ~TdxBarUnit();
    TdxBarUnit(const TdxBarUnit&) = delete;
    TdxBarUnit& operator=(const TdxBarUnit&) = delete;

    TdxBarManagerList& BarManagerList() { return *FManagerList; }
    TdxBarItemClasses& ItemClasses() { return *FItemClasses; }

    // Live bar windows; each adds itself when made and removes itself when it goes.
    void AddBarControl(TCustomdxBarControl* Control);
    void RemoveBarControl(TCustomdxBarControl* Control);
    // False for nil.
    bool BarControlExists(const TCustomdxBarControl* Control) const;
    int BarControlCount() const { return static_cast<int>(FBarControls.size()); }
    TCustomdxBarControl* BarControls(int Index) const {
        return FBarControls.at(static_cast<std::size_t>(Index));
    }

    // Items the library makes for its own menus, without owner: the list owns them.
    template <class TItem>
    requires std::derived_from<TItem, platform::core::TComponent> TItem&
    AddInternalItem(std::unique_ptr<TItem> Item) {
        TItem& Result = *Item;
        FInternalItems.push_back(std::move(Item));
        return Result;
    }
    // Frees an internal item now; false when it is not one.
    bool FreeInternalItem(platform::core::TComponent* Item);
    int InternalItemCount() const { return static_cast<int>(FInternalItems.size()); }
    platform::core::TComponent* InternalItem(int Index) const {
        return FInternalItems.at(static_cast<std::size_t>(Index)).get();
    }

    // A close-up owed to a sub-item whose menu closed where no handler may run (the control of
    // its entry being freed): it is told from the message queue a moment later, and only if the
    // sub-item still lives then. One close-up stands for each opening: a sub-item owed one
    // already is not owed another, and one that opens again hears the owed one first
    // (PayCloseUp). A sub-item going itself is owed nothing.
    void OweCloseUp(TCustomdxBarSubItem& Sub);
    // Tells Sub now of the close-up owed to it, if any; its handler may free Sub.
    void PayCloseUp(TCustomdxBarSubItem& Sub);
    int OwedCloseUpCount() const { return static_cast<int>(FOwedCloseUps.size()); }

    int ScreenColorDepth() const { return FScreenColorDepth; }
    // An 8 x 8 pattern of the 3-D highlight colour with button-face pixels where x and y are
    // both even or both odd; owned by the unit, and made again when either colour has changed
    // since (a change no manager's form was there to hear).
    platform::gdi::HBRUSH CheckerBrush();
    // Reads the colour depth again and remakes the checker brush (system colours changed).
    void RefreshDrawingResources();

private:
    struct TOwedCloseUp {
        std::uint64_t Serial;
        std::unique_ptr<toolkit::base::TcxObjectLink> Sub;
    };
    // The owed close-up with Serial, taken off the list and told, if its sub-item lives.
    void TellOwedCloseUp(std::uint64_t Serial);

    // From the process's class registry too.
    void UnregisterItemClasses();
    void UnregisterStreamedClasses();

    std::unique_ptr<TdxBarManagerList> FManagerList;
    std::vector<std::unique_ptr<platform::core::TComponent>> FInternalItems;
    std::unique_ptr<TdxBarItemClasses> FItemClasses;
    std::vector<TCustomdxBarControl*> FBarControls;
    std::vector<TOwedCloseUp> FOwedCloseUps;
    std::uint64_t FLastOwedSerial = 0;
    // Where the owed close-ups are posted; made with the first.
    std::unique_ptr<platform::core::MessageWindow> FCloseUpWindow;
    int FScreenColorDepth = 32;
    platform::gdi::HBRUSH FCheckerBrush{};
    // The button face and highlight the checker brush was made of.
    std::pair<platform::gdi::COLORREF, platform::gdi::COLORREF> FCheckerColors{};
};

// The unit in force.
TdxBarUnit& dxBarUnit();

// The item classes the unit registers at start-up, in order, each with the control class that
// shows it (the windows floor names them all, dx_bar_window_services.h; none without it), and
// the further classes it registers with the streaming system.
const std::vector<TRegItemRecord>& dxBarUnitItemClasses();
const std::vector<const platform::core::TClass*>& dxBarUnitStreamedClasses();

// The manager whose form is Control (walking the manager list in order); nil for nil.
TdxBarManager* GetBarManagerByControl(const platform::core::TComponent* Control);
// The class name without its first letter, followed by 1, 2, ... until no item of the manager
// has that name (compared without regard to case).
std::string GetUniqueItemName(const TdxBarManager* Manager,
                              const platform::core::TClass& ItemClass);
inline TdxBarItemVisible BoolToItemVisible(bool Value) {
    return Value ? ivAlways : ivNever;
}
// Deletes each "&" that stands before the last character, skipping the character after it:
// "&&" becomes "&", a final "&" stays.
std::string RemoveAccelChars(const std::string& Caption);
// Raises a width below 20 to 20.
void CheckMinEditWidth(int& Width);
void DesignerModifiedIfAssigned(TdxBarManager* Manager);

// Sounds by index: 0 "MenuPopup", 1 "MenuCommand"; 2 stops the sound that plays.
enum : int { dxBarSoundMenuPopup = 0, dxBarSoundMenuCommand = 1, dxBarSoundNone = 2 };
void PlayBarSound(int Index);

// The primary and secondary mouse buttons, swapped buttons honoured.
bool IsLeftMouseButtonPressed();
bool IsRightMouseButtonPressed();
// The primary button as of the last message the program took: the right one while the system
// swaps the buttons.
bool IsPrimaryMouseButtonDown();

// The work area of the monitor nearest to the screen point.
platform::gdi::TRect GetMonitorWorkArea(platform::gdi::TPoint Point);
// The first window of the framework from Wnd upward through its parents; nil when none.
platform::forms::TWinControl* FindControlUp(platform::core::HWND Wnd);
// Whether Parent is among the window's ancestors.
bool IsChildWindowOf(platform::core::HWND Wnd, platform::core::HWND Parent);
// The deepest visible child window at a screen point, from the window found there down.
platform::core::HWND GetWindowAtPoint(platform::gdi::TPoint ScreenPoint);
// Dispatches the mouse messages (WM_PAINT messages) waiting in the queue now; a WM_QUIT waiting
// ends the loop and stays, with its exit code, for the loop that ends the program.
void ProcessMouseMessages();
void ProcessPaintMessages();
// The window's opacity: below 255 it is made layered with that alpha; at 255 or more a layered
// window is opaque again, redrawn with its frame and children.
void SetWindowAlpha(platform::core::HWND Wnd, int Alpha);
// A new font handle with the same description; the caller deletes it.
platform::gdi::HFONT CopyFontHandle(platform::gdi::HFONT Font);
// Frees, last first, every item the library made for itself that no link shows as an item
// control any more, whether or not a list still holds its links.
void FreeUnusedInternalItems();

// The system menu font, as the bar manager's Font follows it.
void dxBarGetSystemMenuFont(platform::gdi::TFont& Font);

} // namespace toolkit::bars
