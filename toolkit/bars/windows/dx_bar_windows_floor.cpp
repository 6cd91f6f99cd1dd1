// The windows floor's one instance, installed at start-up, and its answers about item
// controls, bar windows, dock sites and popup menus: each hands the model's request to the
// window it names.

#include "toolkit/bars/windows/dx_bar_windows_floor.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_item_classes.h"
#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_button_control.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_detach.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_edit_control.h"
#include "toolkit/bars/windows/dx_bar_hint_window.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_item_drag.h"
#include "toolkit/bars/windows/dx_bar_keyboard_hook.h"
#include "toolkit/bars/windows/dx_bar_mdi.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_mouse_hooks.h"
#include "toolkit/bars/windows/dx_bar_move.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_quick_cust_items.h"
#include "toolkit/bars/windows/dx_bar_quick_customize.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "toolkit/base/settings_controller.h"

#include "platform/forms/forms.h"
#include "platform/win/window.h"

#include <memory>
#include <utility>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// Installed for as long as the program runs: the model reaches the windows through it from its
// first manager on.
struct TInstallation {
    // The services object the model calls; its address is what gets installed.
    TdxBarWindowsFloor Floor;
    // Being a namespace-scope object, this runs during static initialization, before any manager
    // can ask for window services.
    TInstallation() { SetdxBarWindowServices(&Floor); }
    ~TInstallation() {
        // Clears the services pointer only if it still points here, so a floor installed after
        // this one stays in place at shutdown.
        if (&dxBarWindowServices() == &Floor) SetdxBarWindowServices(nullptr);
    }
    // Copying is deleted: a copy would install its own Floor and leave the pointer aimed at an
    // object that dies first.
    TInstallation(const TInstallation&) = delete;
    TInstallation& operator=(const TInstallation&) = delete;
} Installation;

// Moves ownership out of the unique_ptr into the window-owned handle. Made is left empty, and an
// empty Made gives a null handle.
template <class T> TdxBarWindowOwn<T> Owned(std::unique_ptr<T> Made) {
    return TdxBarWindowOwn<T>(Made.release());
}

// Deletes Object through T's type when Going leaves scope. Null deletes nothing.
template <class T> void Free(T* Object) {
    std::unique_ptr<T> Going(Object);
}

} // namespace

// --- The unit ---

void TdxBarWindowsFloor::RegisterDragCursors() {
    // Qualified so it calls the namespace's free function; an unqualified call would name this
    // member and recurse.
    toolkit::bars::RegisterDragCursors();
}

void TdxBarWindowsFloor::CreateHintWindow() {
    dxBarCreateHintWindow();
}

void TdxBarWindowsFloor::FreeHintWindow() {
    dxBarFreeHintWindow();
}

// Forwards to the bars keyboard hook and returns its result unchanged.
pw::LRESULT TdxBarWindowsFloor::KeyboardHook(int Code, pw::WPARAM WParam, pw::LPARAM LParam) {
    return BarKeyboardHookProc(Code, WParam, LParam);
}

bool TdxBarWindowsFloor::MouseHookSwallows(int Code, pw::UINT Message,
                                           const pw::MOUSEHOOKSTRUCT& Info) {
    // The mouse hook decides alone whether the message is swallowed; the floor adds no rule.
    return dxBarMouseHookSwallows(Code, Message, Info);
}

void TdxBarWindowsFloor::CallWndProcHook(int Code, pw::CWPSTRUCT& Info) {
    dxBarCallWndProcHook(Code, Info);
}

// --- Item controls ---

TdxBarWindowOwn<TdxBarItemControl> TdxBarWindowsFloor::CreateControl(TdxBarItemLink& Link) {
    // A menu that is closing makes no more controls.
    if (const auto* Menu = dynamic_cast<const TdxBarSubMenuControl*>(Link.GetBarControl());
        Menu && Menu->Closing())
        return nullptr;
    // A toolbar at the side with turned captions has no room for a field: the item shows as a
    // button there, its caption turned with the others.
    if (dynamic_cast<const TdxBarWindowItem*>(Link.Item()) &&
        IsRotatedBarControl(Link.GetBarControl()))
        return Owned(std::make_unique<TdxBarButtonControl>(&Link));
    // Looks up the control class the unit registered for the item's exact class. A result of any
    // other class type casts to null.
    const auto* Class = dynamic_cast<const TdxBarItemControlClass*>(
        dxBarUnit().ItemClasses().GetExactItemControlClass(&Link.Item()->ClassType()));
    // A missing or abstract control class leaves the link without a control: the caller gets a
    // null handle.
    if (Class == nullptr || Class->IsAbstract()) return nullptr;
    // Create makes the control for this link; Owned hands its ownership to the caller.
    return Owned(Class->Create(&Link));
}

void TdxBarWindowsFloor::FreeControl(TdxBarItemControl* Control) {
    // The counterpart of CreateControl: the control is deleted here.
    Free(Control);
}

void TdxBarWindowsFloor::ControlChanged(TdxBarItemControl& Control, TdxBarControlChange Change) {
    // Cast once. Non-buttons give null, and the four button-only changes below then do nothing for
    // them.
    auto* Button = dynamic_cast<TdxBarButtonControl*>(&Control);
    switch (Change) {
    case TdxBarControlChange::Changed:
        // The first five changes apply to any item control and go straight to its own handler.
        Control.Changed();
        break;
    case TdxBarControlChange::Caption:
        Control.CaptionChanged();
        break;
    case TdxBarControlChange::Enabled:
        Control.EnabledChanged();
        break;
    case TdxBarControlChange::Glyph:
        Control.GlyphChanged();
        break;
    case TdxBarControlChange::Layout:
        Control.LayoutChanged();
        break;
    case TdxBarControlChange::ButtonStyle:
        // ButtonStyle, Down, DropDownEnabled and PaintStyle mean nothing to a non-button control
        // and are dropped for it.
        if (Button) Button->ButtonStyleChanged();
        break;
    case TdxBarControlChange::Down:
        if (Button) Button->DownChanged();
        break;
    case TdxBarControlChange::DropDownEnabled:
        if (Button) Button->DropDownEnabledChanged();
        break;
    case TdxBarControlChange::PaintStyle:
        if (Button) Button->PaintStyleChanged();
        break;
    }
}

void TdxBarWindowsFloor::RepaintControl(TdxBarItemControl& Control) {
    Control.Repaint();
}

bool TdxBarWindowsFloor::IsWindowControl(const TdxBarItemControl& Control) const {
    return Control.IsWindowControl();
}

bool TdxBarWindowsFloor::ControlActive(const TdxBarItemControl& Control) const {
    return Control.Active();
}

bool TdxBarWindowsFloor::ControlSelectedInActiveWindow(const TdxBarItemControl& Control) const {
    // A control with no parent window is never counted as selected.
    const TCustomdxBarControl* Window = Control.Parent();
    // All three must hold. A selected control in an inactive window gives false, as does an active
    // window with another control selected.
    return Window && Window->Active() && Window->SelectedControl() == &Control;
}

TCustomdxBarControl* TdxBarWindowsFloor::ControlWindow(const TdxBarItemControl& Control) const {
    return Control.Parent();
}

TdxBarWindowItemControl* TdxBarWindowsFloor::WindowItemControl(TdxBarItemControl& Control) const {
    // Null unless the control is a window control; the result is returned through the
    // TdxBarWindowItemControl pointer type.
    return dynamic_cast<TdxBarWinControl*>(&Control);
}

TdxBarItemLink* TdxBarWindowsFloor::ControlLink(const TdxBarItemControl& Control) const {
    return Control.ItemLink();
}

bool TdxBarWindowsFloor::ControlShowsCaption(const TdxBarItemControl& Control) const {
    const auto* Button = dynamic_cast<const TdxBarButtonControl*>(&Control);
    if (Button == nullptr) return false;
    // Uses the style the button actually paints with, not the style set on the item.
    const TdxBarPaintStyle Style = Button->EffectivePaintStyle();
    // Only the two caption styles count; any other paint style, or a non-button control, gives
    // false.
    return Style == psCaption || Style == psCaptionGlyph;
}

bool TdxBarWindowsFloor::IsSystemMenuItem(const TdxBarItem& Item) const {
    return dynamic_cast<const TSystemMenuSubItem*>(&Item) != nullptr;
}

std::unique_ptr<TdxBarButton> TdxBarWindowsFloor::CreateCustomizeCommand(bool QuickCustomize) {
    // The quick-customize command gets the extended button class. Both kinds are made with a null
    // owner, so the caller's unique_ptr is their only owner.
    if (QuickCustomize) return std::make_unique<TdxBarQuickCustExtButton>(nullptr);
    return std::make_unique<TdxBarButton>(nullptr);
}

// --- Bar windows ---

void TdxBarWindowsFloor::RefreshLayout(TCustomdxBarControl& Window) {
    Window.RefreshLayout();
}

void TdxBarWindowsFloor::PostToolbarRelayout(TCustomdxBarControl& Window, bool DockedOnly) {
    // Only toolbar windows are relaid here; menus and other bar windows are ignored.
    auto* Toolbar = dynamic_cast<TdxBarControl*>(&Window);
    if (Toolbar == nullptr || !Toolbar->HandleAllocated()) return;
    // With DockedOnly, a floating toolbar (style dsNone) is skipped.
    if (DockedOnly && Toolbar->DockingStyle() == dsNone) return;
    // Posted rather than sent, so the relayout runs when the toolbar's message queue reaches it,
    // after the caller has finished its own changes.
    pc::PostMessage(Toolbar->Handle(), toolkit::base::cxNCSizeChangedMessage, 0, 0);
}

bool TdxBarWindowsFloor::IsSubMenuControl(const TCustomdxBarControl& Window) const {
    return Window.IsSubMenuControl();
}

TCustomdxBarControl* TdxBarWindowsFloor::ParentBarControl(const TCustomdxBarControl& Window) const {
    return Window.ParentBarControl();
}

TdxBarItemLinks* TdxBarWindowsFloor::WindowItemLinks(const TCustomdxBarControl& Window) const {
    return Window.ItemLinks();
}

void TdxBarWindowsFloor::ItemLinksGoing(TCustomdxBarControl& Window) {
    Window.ItemLinksGoing();
}

void TdxBarWindowsFloor::CloseActiveBarWindow(TdxBarManager& Manager) {
    // Only the active bar window of this manager is hidden; an active window of another manager
    // stays open.
    if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl();
        Active != nullptr && Active->BarManager() == &Manager)
        Active->HideAll();
}

std::unique_ptr<TdxDockedBarWindow> TdxBarWindowsFloor::CreateBarWindow(TdxBar& Bar) {
    // Every bar window the model asks for is a toolbar control for that bar.
    return std::make_unique<TdxBarControl>(Bar);
}

TdxBarWindowOwn<TdxBarMoving> TdxBarWindowsFloor::CreateBarMove(TdxBar& Bar, pg::TPoint Cursor,
                                                                std::function<void()> OnEnd) {
    auto Moving = std::make_unique<TdxBarMoving>(Bar, Cursor);
    // OnEnd is stored before ownership leaves, since the move is not reachable here afterwards.
    Moving->OnEnd = std::move(OnEnd);
    return Owned(std::move(Moving));
}

void TdxBarWindowsFloor::StartBarMove(TdxBarMoving& Moving) {
    // The move only begins here, not when it is made.
    Moving.Start();
}

void TdxBarWindowsFloor::FreeBarMove(TdxBarMoving* Moving) {
    Free(Moving);
}

bool TdxBarWindowsFloor::BarWindowInFormCorner(const TdxDockControl& Site,
                                               const TdxDockedBarWindow& Window) const {
    // A window short of the site's client bottom cannot be in the corner, so the walk up the
    // parents is skipped.
    if (Window.BoundsRect().Bottom < Site.ClientHeight()) return false;
    // Walks from the site up through its parents, checking that each one reaches its parent's
    // bottom.
    for (const pf::TControl* C = &Site; C;) {
        const auto* AsForm = dynamic_cast<const pf::TCustomForm*>(C);
        // An MDI child form ends the walk: what lies above it is not checked.
        if (AsForm && AsForm->FormStyle() == pf::fsMDIChild) break;
        const pf::TWinControl* Parent = C->Parent();
        if (!Parent) break;
        // Example: a control at Top 400 with Height 50 in a parent whose ClientHeight is 460 ends
        // at 450 < 460, so the answer is false.
        if (C->Top() + C->Height() < Parent->ClientHeight()) return false;
        C = Parent;
    }
    // Reached when every level checked touches its parent's bottom, or when the walk ran out of
    // parents.
    return true;
}

// --- Dock sites ---

TdxBarWindowOwn<TdxDockControl> TdxBarWindowsFloor::CreateDockSite(TdxBarManager& Manager,
                                                                   TdxBarDockingStyle Style) {
    return Owned(std::make_unique<TdxDockControl>(&Manager, Style));
}

void TdxBarWindowsFloor::FreeDockSite(TdxDockControl* Site) {
    Free(Site);
}

TdxDockControl* TdxBarWindowsFloor::DockSiteOf(TdxBarDockControl* Placed) const {
    // Plain upcast: a placed site is a dock site, and null stays null.
    return Placed;
}

TdxBarDockControl* TdxBarWindowsFloor::PlacedDockSite(TdxDockControl* Site) const {
    // Null when the site is not a placed one.
    return dynamic_cast<TdxBarDockControl*>(Site);
}

pc::TComponent* TdxBarWindowsFloor::PlacedDockSiteComponent(TdxBarDockControl& Placed) const {
    return &Placed;
}

TdxBarDockControl* TdxBarWindowsFloor::PlacedDockSiteOf(pc::TComponent* Component) const {
    // Null when the component is not a placed dock site.
    return dynamic_cast<TdxBarDockControl*>(Component);
}

TdxBarManager* TdxBarWindowsFloor::DockSiteManager(const TdxDockControl& Site) const {
    return Site.BarManager();
}

TdxBarDockingStyle TdxBarWindowsFloor::DockSiteStyle(const TdxDockControl& Site) const {
    return Site.DockingStyle();
}

bool TdxBarWindowsFloor::IsAutomaticDockSite(const TdxDockControl& Site) const {
    return Site.IsAutomatic();
}

bool TdxBarWindowsFloor::PlacedDockSiteCanDock(TdxBarDockControl& Placed, TdxBar* Bar) const {
    return Placed.CanDock(Bar);
}

bool TdxBarWindowsFloor::DockSiteWaits(const TdxDockControl& Site) const {
    // Waiting means the site has neither a window handle nor a parent yet; either one alone means
    // it is no longer waiting.
    return !Site.HandleAllocated() && Site.Parent() == nullptr;
}

bool TdxBarWindowsFloor::DockSiteShowing(const TdxDockControl& Site) const {
    return Site.Showing();
}

int TdxBarWindowsFloor::DockSiteSize(const TdxDockControl& Site) const {
    // The site's depth across its bars: height for a horizontal site, width for a vertical one.
    return Site.Horizontal() ? Site.Height() : Site.Width();
}

void TdxBarWindowsFloor::SetDockSiteSize(TdxDockControl& Site, int Size) {
    // Sets the same dimension that DockSiteSize reads.
    if (Site.Horizontal())
        Site.SetHeight(Size);
    else
        Site.SetWidth(Size);
}

pg::TPoint TdxBarWindowsFloor::DockSiteClientToScreen(const TdxDockControl& Site,
                                                      pg::TPoint P) const {
    return Site.ClientToScreen(P);
}

void TdxBarWindowsFloor::InsertBar(TdxDockControl& Site, TdxDockedBarWindow& Window,
                                   pg::TPoint ScreenPos) {
    Site.InsertBar(&Window, ScreenPos);
}

void TdxBarWindowsFloor::RemoveBar(TdxDockControl& Site, TdxDockedBarWindow& Window) {
    Site.RemoveBar(&Window);
}

bool TdxBarWindowsFloor::FindBar(const TdxDockControl& Site, const TdxDockedBarWindow& Window,
                                 int& Row, bool& OneOnRow) const {
    // A bar not on this site returns false and leaves Row and OneOnRow as they were.
    const TdxDockCol* Col = Site.FindCol(&Window);
    if (Col == nullptr) return false;
    // Row is the index of the row that holds the bar's column.
    Row = Site.IndexOfRow(Col->Row);
    // True when the bar is the only column on its row.
    OneOnRow = Col->Row->ColCount() == 1;
    return true;
}

void TdxBarWindowsFloor::UpdateDock(TdxDockControl& Site) {
    Site.UpdateDock();
}

// --- Popup menus ---

void TdxBarWindowsFloor::PopupMenu(TdxBarPopupMenu& Menu, int X, int Y) {
    Menu.Popup(X, Y);
}

bool TdxBarWindowsFloor::PopupMenuOf(pc::TComponent* Component, TdxBarPopupMenu*& Menu,
                                     TdxBarItemLinks*& Links) const {
    // Links is set on every call, to null when the component is not a popup menu.
    Menu = dynamic_cast<TdxBarPopupMenu*>(Component);
    Links = Menu ? &Menu->ItemLinks() : nullptr;
    return Menu != nullptr;
}

void TdxBarWindowsFloor::FreePopupMenus(TdxBarManager& Manager) {
    // Each menu leaves the list as it goes; last joined first.
    while (Manager.GetPopupMenuCount() > 0) {
        // Takes the last menu each time. The loop ends only because RemovePopupMenu shrinks the
        // count.
        TdxBarPopupMenu* Menu = Manager.GetPopupMenu(Manager.GetPopupMenuCount() - 1);
        // Removed before it is freed, so the manager's list never holds a freed menu.
        Manager.RemovePopupMenu(Menu);
        // One without an owner belongs to whoever made it: it only forgets the manager.
        if (pc::TComponent* Owner = Menu->Owner())
            Owner->FreeComponent(*Menu);
        else
            Menu->ManagerGone();
    }
}

void TdxBarWindowsFloor::ManagerGoing(TdxBarManager& Manager) {
    // The hint window, item dragging and detaching each let go of the manager before it goes.
    dxBarHintManagerDestroying(&Manager);
    TdxBarItemDragging::ManagerGoing(Manager);
    dxBarDetachingManagerGoing(Manager);
}

void TdxBarWindowsFloor::LinkGoing(const TdxBarItemLink& Link) {
    // Only the link is named: a drag of this link ends, while a drag of its item by another link
    // is not touched.
    TdxBarItemDragging::DraggedGoing(nullptr, &Link);
}

void TdxBarWindowsFloor::ItemGoing(const TdxBarItem& Item) {
    TdxBarItemDragging::DraggedGoing(&Item, nullptr);
    dxBarDetachingItemGoing(Item);
    // A menu takes a container's entries back at the place after the container's link: it
    // does so now, while the link and the container are still there; once the link is gone
    // the menu lays out without them.
    const auto* Container = dynamic_cast<const TCustomdxBarContainerItem*>(&Item);
    if (Container == nullptr) return;
    // Non-containers stop above; a container is first reported to the unit's container handling.
    dxBarContainerItemGoing(*Container);
    // Visits every link of the item, since each may sit in a different submenu.
    for (int I = 0; I < Item.LinkCount(); ++I) {
        const TdxBarItemLinks* Links = Item.Links(I)->Links();
        // Skips links with no list, lists with no window, windows that are not submenus, and
        // submenus the unit no longer counts as existing.
        if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Links ? Links->BarControl() : nullptr);
            Menu && dxBarUnit().BarControlExists(Menu))
            Menu->DestroyControls();
    }
}

void TdxBarWindowsFloor::BarGoing(const TdxBar& Bar) {
    dxBarDetachingBarGoing(Bar);
    dxBarMovingBarGoing(Bar);
}

void TdxBarWindowsFloor::BarHiding(const TdxBar& Bar) {
    // Hiding a bar only stops a move of it. Unlike BarGoing, it leaves detach state alone.
    dxBarMovingBarGoing(Bar);
}

bool TdxBarWindowsFloor::QuickCustomizeOpen() const {
    // True while a quick-customize control exists.
    return dxBarQuickControl() != nullptr;
}

bool TdxBarWindowsFloor::ToolbarSelectableLinks(const TdxBarItemLinks& Links,
                                                std::vector<TdxBarItemLink*>& Selectable) const {
    TCustomdxBarControl* Window = Links.BarControl();
    // No window, or a submenu window, returns false and leaves Selectable untouched.
    if (Window == nullptr || Window->IsSubMenuControl()) return false;
    Selectable.clear();
    // A toolbar without a handle or not visible still returns true, but with an empty list.
    if (Window->HandleAllocated() && pw::IsWindowVisible(Window->Handle()))
        Selectable = Window->SelectableLinks();
    return true;
}

} // namespace toolkit::bars
