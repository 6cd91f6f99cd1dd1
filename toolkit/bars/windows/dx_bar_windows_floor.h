/*
 * Implements the model's window-services interface by overriding every one of its calls, so the
 * model reaches toolbars, menus, dock sites and item controls only through a TdxBarWindowServices
 * pointer. The class holds no data of its own; each answer reads or changes the window object it
 * is handed. The calls that make something pair with one that takes it back: a control, a bar move
 * or a dock site is handed out as an owned handle and comes back to the matching Free call. A bar
 * move also needs StartBarMove between the two. Held redrawing and destroyed bar-window controls
 * come back as lists.
 */
#pragma once
// The windows floor as the model reaches it: the bar windows, dock sites, item controls and
// menus behind what the model asks of the windows (dx_bar_window_services.h). The floor
// installs its one instance at start-up. Each answer is written beside what it works on: the
// controls and sites here, the manager's refresh in dx_bar_manager_refresh.cpp, the form's
// messages in dx_bar_form_windows.cpp, the classes the unit registers in
// dx_bar_unit_classes.cpp, a link's drag in dx_bar_item_drag.cpp.

#include "toolkit/bars/model/dx_bar_window_services.h"

namespace toolkit::bars {

// Marked final, so no other window floor can derive from it and change one of its answers.
class TdxBarWindowsFloor final : public TdxBarWindowServices {
public:
    // The unit
    const std::vector<TRegItemRecord>& UnitItemClasses() const override;
    void RegisterDragCursors() override;
    void CreateHintWindow() override;
    void FreeHintWindow() override;
    // Returns the keyboard hook's result, which the caller passes back to the hook chain.
    platform::win::LRESULT KeyboardHook(int Code, platform::win::WPARAM WParam,
                                        platform::win::LPARAM LParam) override;
    // True means the mouse message is swallowed rather than passed on.
    bool MouseHookSwallows(int Code, platform::win::UINT Message,
                           const platform::win::MOUSEHOOKSTRUCT& Info) override;
    void CallWndProcHook(int Code, platform::win::CWPSTRUCT& Info) override;

    // Item controls
    TdxBarWindowOwn<TdxBarItemControl> CreateControl(TdxBarItemLink& Link) override;
    // Takes the raw pointer that came out of CreateControl's owned handle and deletes the control.
    void FreeControl(TdxBarItemControl* Control) override;
    void ControlChanged(TdxBarItemControl& Control, TdxBarControlChange Change) override;
    void RepaintControl(TdxBarItemControl& Control) override;
    bool IsWindowControl(const TdxBarItemControl& Control) const override;
    bool ControlActive(const TdxBarItemControl& Control) const override;
    bool ControlSelectedInActiveWindow(const TdxBarItemControl& Control) const override;
    TCustomdxBarControl* ControlWindow(const TdxBarItemControl& Control) const override;
    // Null when the control is not a window control.
    TdxBarWindowItemControl* WindowItemControl(TdxBarItemControl& Control) const override;
    TdxBarItemLink* ControlLink(const TdxBarItemControl& Control) const override;
    // True only for buttons drawn with a caption, whatever the item's own settings say.
    bool ControlShowsCaption(const TdxBarItemControl& Control) const override;
    bool IsSystemMenuItem(const TdxBarItem& Item) const override;
    std::unique_ptr<TdxBarButton> CreateCustomizeCommand(bool QuickCustomize) override;

    // Bar windows
    void RefreshLayout(TCustomdxBarControl& Window) override;
    // Posts a message rather than laying out at once; only toolbars with a window handle are
    // affected.
    void PostToolbarRelayout(TCustomdxBarControl& Window, bool DockedOnly) override;
    bool IsSubMenuControl(const TCustomdxBarControl& Window) const override;
    TCustomdxBarControl* ParentBarControl(const TCustomdxBarControl& Window) const override;
    TdxBarItemLinks* WindowItemLinks(const TCustomdxBarControl& Window) const override;
    void ItemLinksGoing(TCustomdxBarControl& Window) override;
    void CloseActiveBarWindow(TdxBarManager& Manager) override;
    // Unlike the other makers it returns a plain unique_ptr: the caller owns the bar window
    // outright.
    std::unique_ptr<TdxDockedBarWindow> CreateBarWindow(TdxBar& Bar) override;
    // Only makes the move and stores OnEnd; nothing moves until StartBarMove.
    TdxBarWindowOwn<TdxBarMoving> CreateBarMove(TdxBar& Bar, platform::gdi::TPoint Cursor,
                                                std::function<void()> OnEnd) override;
    void StartBarMove(TdxBarMoving& Moving) override;
    // Deletes the move made by CreateBarMove; null is accepted.
    void FreeBarMove(TdxBarMoving* Moving) override;
    // True when the bar window reaches its site's bottom and every parent up to an MDI child form
    // reaches its own parent's bottom.
    bool BarWindowInFormCorner(const TdxDockControl& Site,
                               const TdxDockedBarWindow& Window) const override;

    // Dock sites
    TdxBarWindowOwn<TdxDockControl> CreateDockSite(TdxBarManager& Manager,
                                                   TdxBarDockingStyle Style) override;
    void FreeDockSite(TdxDockControl* Site) override;
    // DockSiteOf, PlacedDockSite, PlacedDockSiteComponent and PlacedDockSiteOf convert between a
    // placed site, a plain dock site and a component. A failed downcast gives null.
    TdxDockControl* DockSiteOf(TdxBarDockControl* Placed) const override;
    TdxBarDockControl* PlacedDockSite(TdxDockControl* Site) const override;
    platform::core::TComponent* PlacedDockSiteComponent(TdxBarDockControl& Placed) const override;
    TdxBarDockControl* PlacedDockSiteOf(platform::core::TComponent* Component) const override;
    TdxBarManager* DockSiteManager(const TdxDockControl& Site) const override;
    TdxBarDockingStyle DockSiteStyle(const TdxDockControl& Site) const override;
    bool IsAutomaticDockSite(const TdxDockControl& Site) const override;
    bool PlacedDockSiteCanDock(TdxBarDockControl& Placed, TdxBar* Bar) const override;
    // A site waits while it has neither a window handle nor a parent.
    bool DockSiteWaits(const TdxDockControl& Site) const override;
    bool DockSiteShowing(const TdxDockControl& Site) const override;
    // The site's depth across its bars: the height of a horizontal site or the width of a vertical
    // one; SetDockSiteSize sets the same dimension.
    int DockSiteSize(const TdxDockControl& Site) const override;
    void SetDockSiteSize(TdxDockControl& Site, int Size) override;
    platform::gdi::TPoint DockSiteClientToScreen(const TdxDockControl& Site,
                                                 platform::gdi::TPoint P) const override;
    void InsertBar(TdxDockControl& Site, TdxDockedBarWindow& Window,
                   platform::gdi::TPoint ScreenPos) override;
    void RemoveBar(TdxDockControl& Site, TdxDockedBarWindow& Window) override;
    // Row and OneOnRow are written only when the bar is found and the call returns true.
    bool FindBar(const TdxDockControl& Site, const TdxDockedBarWindow& Window, int& Row,
                 bool& OneOnRow) const override;
    void UpdateDock(TdxDockControl& Site) override;

    // Popup menus
    void PopupMenu(TdxBarPopupMenu& Menu, int X, int Y) override;
    bool PopupMenuOf(platform::core::TComponent* Component, TdxBarPopupMenu*& Menu,
                     TdxBarItemLinks*& Links) const override;
    // Frees or detaches every popup menu until the manager's list is empty.
    void FreePopupMenus(TdxBarManager& Manager) override;

    // The manager's windows (dx_bar_manager_refresh.cpp)
    void RebuildBarWindows(TdxBarManager& Manager) override;
    void RepaintBarWindows(TdxBarManager& Manager) override;
    void RefreshDockSites(TdxBarManager& Manager) override;
    void RebuildMainMenuBarWindow(TdxBarManager& Manager) override;
    void MenusFontChanged(TdxBarManager& Manager) override;
    void RefreshPopupMenuLists(TdxBarManager& Manager) override;
    void DockSitesBorderChanged(TdxBarManager& Manager) override;
    void UpdateFloatingBars(TdxBarManager& Manager, bool Active, bool Show,
                            platform::core::HWND ActiveWindow) override;
    std::function<void()> SelectionLeaving(TdxBarManager& Manager, TdxBarItemControl& Old,
                                           TdxBarItemControl* New) override;
    std::vector<platform::core::HWND> HoldRedrawing(TdxBarManager& Manager) override;
    // Takes a list of handles of the kind HoldRedrawing returns.
    void ReleaseRedrawing(TdxBarManager& Manager, const std::vector<platform::core::HWND>& Held,
                          bool Relayout) override;
    std::vector<TCustomdxBarControl*> DestroyBarWindowControls(TdxBarManager& Manager) override;
    // Takes a list of bar windows of the kind DestroyBarWindowControls returns.
    void CreateBarWindowControls(const std::vector<TCustomdxBarControl*>& Windows) override;
    // dx_bar_item_drag.cpp
    void DragItem(TdxBarManager& Manager, TdxBarItem* Item, TdxBarItemLink* Link) override;
    void ManagerGoing(TdxBarManager& Manager) override;
    void LinkGoing(const TdxBarItemLink& Link) override;
    // Besides dropping drag and detach state, a container item makes the submenus showing its
    // links rebuild their controls.
    void ItemGoing(const TdxBarItem& Item) override;
    void BarGoing(const TdxBar& Bar) override;
    // Hiding a bar only stops a move of it; BarGoing also drops its detach state.
    void BarHiding(const TdxBar& Bar) override;
    bool QuickCustomizeOpen() const override;
    bool ToolbarSelectableLinks(const TdxBarItemLinks& Links,
                                std::vector<TdxBarItemLink*>& Selectable) const override;

    // The form's messages (dx_bar_form_windows.cpp)
    bool IsOwnBarWindow(const TdxBarManager& Manager, platform::core::HWND Window) const override;
    void HideFloatingBars(TdxBarManager& Manager) override;
    void ShowFloatingBars(TdxBarManager& Manager) override;
    void QuickCustomizeFollowForm(TdxBarManager& Manager,
                                  const platform::win::WINDOWPOS& Pos) override;
    void MenusFollowForm(TdxBarManager& Manager) override;
    void DeactivateApplication(TdxBarManager& Manager) override;
    void MoveFloatingBarsIntoWorkArea(TdxBarManager& Manager) override;
    void HelpRequested(TdxBarManager& Manager, const platform::win::HELPINFO& Info) override;
};

} // namespace toolkit::bars
