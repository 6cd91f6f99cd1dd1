// The model without windows: what it asks of them when no windows floor is installed.

#include "toolkit/bars/model/dx_bar_window_services.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_item_classes.h"
#include "toolkit/bars/model/dx_bar_unit.h"

namespace toolkit::bars {

namespace pc = platform::core;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// Made on first call and kept until exit: the fallback object whose virtuals are all the base's
// do-nothing answers.
TdxBarWindowServices& NoWindows() {
    static TdxBarWindowServices none;
    return none;
}

// Returns a reference to the pointer so SetdxBarWindowServices can assign through it. It starts
// nil and never owns what it points to.
TdxBarWindowServices*& Installed() {
    static TdxBarWindowServices* installed = nullptr;
    return installed;
}

} // namespace

// While nothing is installed, the fallback answers, so callers never check for nil. An installed
// object must outlive its installation, since only its address is kept.
TdxBarWindowServices& dxBarWindowServices() {
    return Installed() ? *Installed() : NoWindows();
}

// Replaces without freeing, and hands back the one replaced so the caller can put it back later.
// Passing nil returns every caller to the fallback.
TdxBarWindowServices* SetdxBarWindowServices(TdxBarWindowServices* Services) {
    TdxBarWindowServices* Previous = Installed();
    Installed() = Services;
    return Previous;
}

// Frees through whichever services are in force when the owning pointer lets go. A nil pointer is
// skipped.
void TdxBarWindowsDeleter::operator()(TdxBarItemControl* Control) const {
    if (Control) dxBarWindowServices().FreeControl(Control);
}

// Same rule for a dock site: nil is skipped, anything else goes to FreeDockSite of the services in
// force.
void TdxBarWindowsDeleter::operator()(TdxDockControl* Site) const {
    if (Site) dxBarWindowServices().FreeDockSite(Site);
}

// Same rule for a bar move: nil is skipped, anything else goes to FreeBarMove of the services in
// force.
void TdxBarWindowsDeleter::operator()(TdxBarMoving* Moving) const {
    if (Moving) dxBarWindowServices().FreeBarMove(Moving);
}

// The unit

const std::vector<TRegItemRecord>& TdxBarWindowServices::UnitItemClasses() const {
    // An empty list, so a unit started without a floor takes no item classes from here.
    static const std::vector<TRegItemRecord> none;
    return none;
}

// Passes every key on to the next hook, using the handle the manager list keeps. The result of the
// next hook is returned, so no key is swallowed here.
pw::LRESULT TdxBarWindowServices::KeyboardHook(int Code, pw::WPARAM WParam, pw::LPARAM LParam) {
    return pw::CallNextHookEx(dxBarUnit().BarManagerList().KeyboardHook(), Code, WParam, LParam);
}

// No mouse message is swallowed.
bool TdxBarWindowServices::MouseHookSwallows(int, pw::UINT, const pw::MOUSEHOOKSTRUCT&) {
    return false;
}

void TdxBarWindowServices::CallWndProcHook(int, pw::CWPSTRUCT&) {}

// Item controls: none is ever made.

TdxBarWindowOwn<TdxBarItemControl> TdxBarWindowServices::CreateControl(TdxBarItemLink&) {
    // No control is made. A nil TdxBarWindowOwn never reaches the deleter, so FreeControl is not
    // called for it.
    return nullptr;
}

void TdxBarWindowServices::FreeControl(TdxBarItemControl*) {}

void TdxBarWindowServices::ControlChanged(TdxBarItemControl&, TdxBarControlChange) {}

void TdxBarWindowServices::RepaintControl(TdxBarItemControl&) {}

bool TdxBarWindowServices::IsWindowControl(const TdxBarItemControl&) const {
    return false;
}

bool TdxBarWindowServices::ControlActive(const TdxBarItemControl&) const {
    return false;
}

bool TdxBarWindowServices::ControlSelectedInActiveWindow(const TdxBarItemControl&) const {
    return false;
}

TCustomdxBarControl* TdxBarWindowServices::ControlWindow(const TdxBarItemControl&) const {
    return nullptr;
}

TdxBarWindowItemControl* TdxBarWindowServices::WindowItemControl(TdxBarItemControl&) const {
    return nullptr;
}

TdxBarItemLink* TdxBarWindowServices::ControlLink(const TdxBarItemControl&) const {
    return nullptr;
}

bool TdxBarWindowServices::ControlShowsCaption(const TdxBarItemControl&) const {
    return false;
}

bool TdxBarWindowServices::IsSystemMenuItem(const TdxBarItem&) const {
    return false;
}

// A button with nil passed to its constructor. QuickCustomize is ignored, so the quick-customise
// check column is never added, and the caller owns the result.
std::unique_ptr<TdxBarButton> TdxBarWindowServices::CreateCustomizeCommand(bool) {
    return std::make_unique<TdxBarButton>(nullptr);
}

// Bar windows: none is ever made.

void TdxBarWindowServices::RefreshLayout(TCustomdxBarControl&) {}

void TdxBarWindowServices::PostToolbarRelayout(TCustomdxBarControl&, bool) {}

bool TdxBarWindowServices::IsSubMenuControl(const TCustomdxBarControl&) const {
    return false;
}

TCustomdxBarControl* TdxBarWindowServices::ParentBarControl(const TCustomdxBarControl&) const {
    return nullptr;
}

TdxBarItemLinks* TdxBarWindowServices::WindowItemLinks(const TCustomdxBarControl&) const {
    return nullptr;
}

void TdxBarWindowServices::ItemLinksGoing(TCustomdxBarControl&) {}

void TdxBarWindowServices::CloseActiveBarWindow(TdxBarManager&) {}

std::unique_ptr<TdxDockedBarWindow> TdxBarWindowServices::CreateBarWindow(TdxBar&) {
    return nullptr;
}

TdxBarWindowOwn<TdxBarMoving> TdxBarWindowServices::CreateBarMove(TdxBar&, pg::TPoint,
                                                                  std::function<void()>) {
    return nullptr;
}

void TdxBarWindowServices::StartBarMove(TdxBarMoving&) {}

void TdxBarWindowServices::FreeBarMove(TdxBarMoving*) {}

// A fixed true, whatever the site and window.
bool TdxBarWindowServices::BarWindowInFormCorner(const TdxDockControl&,
                                                 const TdxDockedBarWindow&) const {
    // The answer does not depend on any window position, since none is ever made here.
    return true;
}

// Dock sites: none is ever made.

TdxBarWindowOwn<TdxDockControl> TdxBarWindowServices::CreateDockSite(TdxBarManager&,
                                                                     TdxBarDockingStyle) {
    return nullptr;
}

void TdxBarWindowServices::FreeDockSite(TdxDockControl*) {}

TdxDockControl* TdxBarWindowServices::DockSiteOf(TdxBarDockControl*) const {
    // No placed site maps to a dock site, and the next three lookups are nil for the same reason.
    return nullptr;
}

TdxBarDockControl* TdxBarWindowServices::PlacedDockSite(TdxDockControl*) const {
    return nullptr;
}

pc::TComponent* TdxBarWindowServices::PlacedDockSiteComponent(TdxBarDockControl&) const {
    return nullptr;
}

TdxBarDockControl* TdxBarWindowServices::PlacedDockSiteOf(pc::TComponent*) const {
    return nullptr;
}

TdxBarManager* TdxBarWindowServices::DockSiteManager(const TdxDockControl&) const {
    return nullptr;
}

TdxBarDockingStyle TdxBarWindowServices::DockSiteStyle(const TdxDockControl&) const {
    // dsNone for every site; none exists here to have a style.
    return dsNone;
}

bool TdxBarWindowServices::IsAutomaticDockSite(const TdxDockControl&) const {
    // Every site counts as automatic, and the next method lets every placed site take any bar.
    return true;
}

bool TdxBarWindowServices::PlacedDockSiteCanDock(TdxBarDockControl&, TdxBar*) const {
    return true;
}

bool TdxBarWindowServices::DockSiteWaits(const TdxDockControl&) const {
    return false;
}

bool TdxBarWindowServices::DockSiteShowing(const TdxDockControl&) const {
    return false;
}

int TdxBarWindowServices::DockSiteSize(const TdxDockControl&) const {
    return 0;
}

void TdxBarWindowServices::SetDockSiteSize(TdxDockControl&, int) {}

pg::TPoint TdxBarWindowServices::DockSiteClientToScreen(const TdxDockControl&, pg::TPoint P) const {
    // The point comes back unchanged: client and screen coordinates are the same here.
    return P;
}

void TdxBarWindowServices::InsertBar(TdxDockControl&, TdxDockedBarWindow&, pg::TPoint) {}

void TdxBarWindowServices::RemoveBar(TdxDockControl&, TdxDockedBarWindow&) {}

bool TdxBarWindowServices::FindBar(const TdxDockControl&, const TdxDockedBarWindow&, int&,
                                   bool&) const {
    // False, leaving Row and OneOnRow as the caller had them, so a caller must not read them after
    // a false answer.
    return false;
}

void TdxBarWindowServices::UpdateDock(TdxDockControl&) {}

// Popup menus

void TdxBarWindowServices::PopupMenu(TdxBarPopupMenu&, int, int) {}

// Removes from the last index down, so the index asked for stays valid as the count drops. With 3
// menus it removes indexes 2, 1, then 0. The loop ends only because each RemovePopupMenu lowers
// the count by one.
void TdxBarWindowServices::FreePopupMenus(TdxBarManager& Manager) {
    while (Manager.GetPopupMenuCount() > 0)
        Manager.RemovePopupMenu(Manager.GetPopupMenu(Manager.GetPopupMenuCount() - 1));
}

bool TdxBarWindowServices::PopupMenuOf(pc::TComponent*, TdxBarPopupMenu*&,
                                       TdxBarItemLinks*&) const {
    // False, with Menu and Links left as the caller passed them.
    return false;
}

// The manager's windows: there are none.

void TdxBarWindowServices::RebuildBarWindows(TdxBarManager&) {}

void TdxBarWindowServices::RepaintBarWindows(TdxBarManager&) {}

void TdxBarWindowServices::RefreshDockSites(TdxBarManager&) {}

void TdxBarWindowServices::RebuildMainMenuBarWindow(TdxBarManager&) {}

void TdxBarWindowServices::MenusFontChanged(TdxBarManager&) {}

void TdxBarWindowServices::RefreshPopupMenuLists(TdxBarManager&) {}

void TdxBarWindowServices::DockSitesBorderChanged(TdxBarManager&) {}

void TdxBarWindowServices::UpdateFloatingBars(TdxBarManager&, bool, bool, pc::HWND) {}

std::function<void()> TdxBarWindowServices::SelectionLeaving(TdxBarManager&, TdxBarItemControl&,
                                                             TdxBarItemControl*) {
    // An empty std::function. A caller must test it before calling, since calling an empty one
    // throws std::bad_function_call.
    return {};
}

std::vector<pc::HWND> TdxBarWindowServices::HoldRedrawing(TdxBarManager&) {
    // Nothing is held, so the matching ReleaseRedrawing gets an empty list.
    return {};
}

void TdxBarWindowServices::ReleaseRedrawing(TdxBarManager&, const std::vector<pc::HWND>&, bool) {}

std::vector<TCustomdxBarControl*> TdxBarWindowServices::DestroyBarWindowControls(TdxBarManager&) {
    // No windows lose their controls, so CreateBarWindowControls later gets an empty list.
    return {};
}

void TdxBarWindowServices::CreateBarWindowControls(const std::vector<TCustomdxBarControl*>&) {}

void TdxBarWindowServices::DragItem(TdxBarManager&, TdxBarItem*, TdxBarItemLink*) {}

void TdxBarWindowServices::ManagerGoing(TdxBarManager&) {}

void TdxBarWindowServices::LinkGoing(const TdxBarItemLink&) {}

void TdxBarWindowServices::ItemGoing(const TdxBarItem&) {}

void TdxBarWindowServices::BarGoing(const TdxBar&) {}

void TdxBarWindowServices::BarHiding(const TdxBar&) {}

bool TdxBarWindowServices::ToolbarSelectableLinks(const TdxBarItemLinks&,
                                                  std::vector<TdxBarItemLink*>&) const {
    // False, as for no window, with Selectable left untouched.
    return false;
}

// The form's messages: there is nothing to show or hide.

bool TdxBarWindowServices::IsOwnBarWindow(const TdxBarManager&, pc::HWND) const {
    // No window belongs to a manager here, so the form's messages never treat one as a bar window.
    return false;
}

// Hiding and showing floating bars does nothing, since none exist.
void TdxBarWindowServices::HideFloatingBars(TdxBarManager&) {}

void TdxBarWindowServices::ShowFloatingBars(TdxBarManager&) {}

void TdxBarWindowServices::QuickCustomizeFollowForm(TdxBarManager&, const pw::WINDOWPOS&) {}
void TdxBarWindowServices::MenusFollowForm(TdxBarManager&) {}

// Deactivation closes nothing: no menu is open and nothing is selected without windows.
void TdxBarWindowServices::DeactivateApplication(TdxBarManager&) {}

void TdxBarWindowServices::MoveFloatingBarsIntoWorkArea(TdxBarManager&) {}

// The help request is dropped, so the application is asked for no help context.
void TdxBarWindowServices::HelpRequested(TdxBarManager&, const pw::HELPINFO&) {}

} // namespace toolkit::bars
