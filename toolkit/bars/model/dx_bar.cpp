/*
 * Models one toolbar (TdxBar) and the collection that owns it (TdxBars). Each bar keeps its
 * settings and its saved docked and floating places, creates its window on demand and moves that
 * window between floating, the four edge dock sites and a placed dock control. Setters skip
 * unchanged values, then ask the window to repaint or relayout and tell the designer or the
 * customizing services. ShowWindow creates the window; HideWindow first saves its position and
 * then destroys it, so a later ShowWindow can put it back. While loading, dock control, docking
 * style and visibility wait in FLoaded* fields until Loaded applies them.
 */
#include "toolkit/bars/model/dx_bar.h"

#include "toolkit/bars/model/dx_bar_customizing_services.h"
#include "toolkit/bars/model/dx_bar_frame_painter.h"
#include "toolkit/bars/model/dx_bar_painter_state.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/window.h"

#include <algorithm>
#include <array>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// CanDock compares both the bar's and the manager's NotDocking sets with this value.
constexpr TdxBarDockingStyles kAllDockingStyles = 31;

// What the painters read of a bar that may have no window yet.
TdxBarControlState BarPaintState(const TdxBar& Bar, TdxBarDockingStyle Style) {
    // Style is a parameter rather than read from the bar, so GetNonClientWidth and
    // GetNonClientHeight can ask the frame painter about a docking style the bar is not in yet.
    TdxBarControlState State;
    State.Manager = Bar.BarManager();
    State.DockingStyle = Style;
    State.Bar.Caption = Bar.Caption();
    State.Bar.FontName = Bar.Font().Name();
    State.Bar.CanClose = Bar.CanClose();
    State.Bar.CanDock = Bar.CanDock();
    State.Bar.IsMainMenu = Bar.IsMainMenu();
    State.Bar.IsStatusBar = Bar.IsStatusBar();
    State.Bar.BorderStyle = Bar.BorderStyle();
    State.Bar.ShowMark = Bar.ShowMark();
    State.Bar.AllowQuickCustomizing = Bar.AllowQuickCustomizing();
    return State;
}

} // namespace

// TdxBar

const pc::TClass& TdxBar::ClassRef() {
    // A function-local static, built once on the first call, that registers the class under
    // TPersistent.
    static const pc::TClass cls("TdxBar", &pc::TPersistent::ClassRef());
    return cls;
}

// The manager comes from the collection, so Collection must be non-null and already know its
// manager.
TdxBar::TdxBar(TdxBars* Collection) : FCollection(Collection) {
    TdxBarManager* Manager = BarManager();
    FBackgroundBitmap = std::make_unique<pf::TBitmap>();
    FBackgroundBitmap->OnChange = [this] { WindowRepaint(); };
    FFont = std::make_unique<pg::TFont>();
    // The copy is made before OnChange is set, so this first copy does not run FontChanged and the
    // bar does not start out using its own font.
    FFont->Assign(Manager->Font());
    FFont->OnChange = [this](pc::TObject*) { FontChanged(); };
    FItemLinks = std::make_unique<TdxBarItemLinks>(Manager, this);
    FItemLinks->OnChange = [Manager] { Manager->DesignerModified(); };
}

// An internal bar has no link change handler, and the destructor skips the designer, OnBarDelete
// and the customizing list for it.
std::unique_ptr<TdxBar> TdxBar::CreateInternal(TdxBars* Collection) {
    auto Bar = std::make_unique<TdxBar>(Collection);
    Bar->FInternal = true;
    Bar->FItemLinks->OnChange = nullptr;
    return Bar;
}

TdxBar::~TdxBar() {
    TdxBarManager* Manager = BarManager();
    // A menu being dragged off into this bar, or the bar itself being dragged, stops here,
    // before the bar starts to go.
    dxBarWindowServices().BarGoing(*this);
    if (!Manager->IsDestroying() && !FInternal) {
        Manager->DesignerModified();
        if (Manager->OnBarDelete) Manager->OnBarDelete(Manager, this);
    }
    if (!FInternal) dxBarCustomizingServices().RemoveCustomizingBar(this);
    // When the bar is already hidden, or the manager is loading, SetVisible returns early, so the
    // pending list and the window are cleared again on the next two lines.
    SetVisible(false);
    Manager->RemovePendingBar(this);
    HideWindow();
    // Registered sub items are told in reverse order of registration; the list is then emptied.
    for (auto It = FDetachingSubItems.rbegin(); It != FDetachingSubItems.rend(); ++It)
        (*It)->DetachingBarGoing(this);
    FDetachingSubItems.clear();
    // Keeps the manager from holding a pointer to a destroyed main menu bar.
    if (Manager->MainMenuBar() == this) Manager->SetMainMenuBar(nullptr);
    // The links go here, while the bar's other members still exist.
    FItemLinks.reset();
}

// A floating bar never waits; a docked bar waits only when its real site exists and the window
// services say that site waits.
bool TdxBar::WaitsForDockSite() const {
    if (FDockingStyle == dsNone) return false;
    const TdxDockControl* Site = GetRealDockControl();
    return Site != nullptr && dxBarWindowServices().DockSiteWaits(*Site);
}

// Returns false without showing when the bar has been hidden meanwhile or its site still waits;
// otherwise calls ShowWindow and returns true.
bool TdxBar::ShowPending() {
    if (!FVisible || WaitsForDockSite()) return false;
    ShowWindow();
    return true;
}

// Only a visible bar that has a window is taken down and queued as pending; HideWindow saves its
// place first.
void TdxBar::WaitForDockSite() {
    if (!FVisible || !FControl) return;
    HideWindow();
    BarManager()->AddPendingBar(this);
}

// Keeps the list free of duplicates: adding an item twice stores it once.
void TdxBar::AddDetachingSubItem(TCustomdxBarSubItem* Item) {
    if (std::find(FDetachingSubItems.begin(), FDetachingSubItems.end(), Item) ==
        FDetachingSubItems.end())
        FDetachingSubItems.push_back(Item);
}

void TdxBar::RemoveDetachingSubItem(TCustomdxBarSubItem* Item) {
    // Removes every occurrence of Item; an item that is absent is ignored.
    std::erase(FDetachingSubItems, Item);
}

TdxBarManager* TdxBar::BarManager() const {
    return FCollection->BarManager();
}

int TdxBar::Index() const {
    return FCollection->IndexOf(this);
}

pc::TComponent* TdxBar::LinksOwnerComponent() {
    return BarManager();
}

bool TdxBar::Loading() const {
    return BarManager()->IsLoading();
}

void TdxBar::WindowLayoutChanged() {
    if (!FControl) return;
    // While the manager holds updates, the relayout is passed to LayoutHeld instead of being done
    // now.
    if (BarManager()->LockUpdate())
        BarManager()->LayoutHeld();
    else
        FControl->RefreshLayout();
}

void TdxBar::WindowRepaint() {
    if (FControl) FControl->RepaintBar();
}

void TdxBar::SetAllowClose(bool Value) {
    if (FAllowClose == Value) return;
    FAllowClose = Value;
    // Only a floating window is laid out again for this change.
    if (FDockingStyle == dsNone) WindowLayoutChanged();
    dxBarCustomizingServices().UpdateCustomizingBar(this);
}

void TdxBar::SetAllowQuickCustomizing(bool Value) {
    if (FAllowQuickCustomizing == Value) return;
    FAllowQuickCustomizing = Value;
    // A docked bar relayouts here only when the manager does not use its standard style.
    if (FDockingStyle == dsNone || BarManager()->IsNotStandardStyle()) WindowLayoutChanged();
}

void TdxBar::SetBorderStyle(TdxBarBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    WindowRepaint();
    // The frame of a docked window takes room (or gives it back): its row sizes it anew.
    if (FDockingStyle != dsNone) WindowLayoutChanged();
}

void TdxBar::SetCaption(const std::string& Value) {
    if (FCaption == Value) return;
    // A caption that another bar in the collection already has is refused silently and nothing
    // changes; this bar's own caption was caught by the check above.
    for (int I = 0; I < FCollection->Count(); ++I)
        if (FCollection->Items(I)->Caption() == Value) return;
    FCaption = Value;
    if (FControl) FControl->CaptionChanged();
    if (FDockingStyle == dsNone) WindowLayoutChanged();
    // The name is derived only when it is empty and not loading: if "Tools" is already a bar name
    // and "Tools1" is free, Name becomes "Tools1".
    if (Name.empty() && !Loading())
        Name = FCollection->FindByName(Value) ? FCollection->GetUniqueBarName(Value) : Value;
    dxBarCustomizingServices().UpdateCustomizingBar(this);
    BarManager()->DesignerModified();
}

void TdxBar::SetColor(pg::TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    WindowRepaint();
}

// What the window's place was and whether the user sees the bar in the lists: the designer
// hears of every change.
void TdxBar::SetDockedDockControl(TdxBarDockControl* Value) {
    // Any non-null value marks the bar as having a docked place, even when it is unchanged.
    if (Value) FHasDockedPlace = true;
    if (FDockedDockControl == Value) return;
    FDockedDockControl = Value;
    BarManager()->DesignerModified();
}

// Field is one of the bar's integer members, passed by reference; the designer hears only of real
// changes.
void TdxBar::SetPlace(int& Field, int Value) {
    if (Field == Value) return;
    Field = Value;
    BarManager()->DesignerModified();
}

// Negative values are clamped: -5 stores 0. The docked-place flag is set even when the value is
// unchanged.
void TdxBar::SetDockedPlace(int& Field, int Value) {
    FHasDockedPlace = true;
    SetPlace(Field, Value < 0 ? 0 : Value);
}

void TdxBar::SetHidden(bool Value) {
    if (FHidden == Value) return;
    FHidden = Value;
    BarManager()->DesignerModified();
}

void TdxBar::SetAlphaBlendValue(std::uint8_t Value) {
    if (FAlphaBlendValue == Value) return;
    FAlphaBlendValue = Value;
    // Stored only when it differs from 255, as the form stream below shows.
    if (FControl) FControl->UpdateAlphaBlend();
}

void TdxBar::FontChanged() {
    // ManagerFontChanged wraps its Assign in FInternalFontChange, so any other change to FFont
    // means the user set a font and the bar switches to its own.
    if (!FInternalFontChange) FUseOwnFont = true;
    if (FUseOwnFont) BuildFontHandle();
    if (!FControl) return;
    // Only a window that is a TControl receives the new font and CM_FONTCHANGED; any window then
    // relayouts.
    if (auto* Window = dynamic_cast<pf::TControl*>(FControl.get())) {
        Window->Font().Assign(*FFont);
        Window->Perform(pf::CM_FONTCHANGED, 0, 0);
    }
    WindowLayoutChanged();
}

void TdxBar::BuildFontHandle() {
    // A copy of its own, so that the handle lasts while the font is being changed again.
    FOwnFont = std::make_unique<pg::TFont>();
    FOwnFont->Assign(*FFont);
}

pg::HFONT TdxBar::FontHandle() const {
    // An empty handle while the bar follows the manager font, since FOwnFont exists only while it
    // uses its own.
    return FOwnFont ? FOwnFont->Handle() : pg::HFONT{};
}

void TdxBar::SetUseOwnFont(bool Value) {
    if (FUseOwnFont == Value) return;
    FUseOwnFont = Value;
    if (Value) {
        BuildFontHandle();
        return;
    }
    // Turning the own font off drops the copy and recopies the manager font; that Assign runs
    // FontChanged with FInternalFontChange set, so FUseOwnFont stays false.
    FOwnFont.reset();
    ManagerFontChanged();
}

void TdxBar::ManagerFontChanged() {
    // Ignored while the bar uses its own font.
    if (FUseOwnFont) return;
    FInternalFontChange = true;
    FFont->Assign(BarManager()->Font());
    FInternalFontChange = false;
}

void TdxBar::SetIsMainMenu(bool Value) {
    if (FIsMainMenu == Value) return;
    TdxBarManager* Manager = BarManager();
    // Updates are held while the main menu flags, row and multiline settings change, then the
    // earlier lock state is restored rather than cleared, so an outer lock survives.
    const bool Locked = Manager->LockUpdate();
    Manager->SetLockUpdate(true);
    if (Value) {
        // Only one bar is the main menu: the previous one is demoted first.
        if (TdxBar* Previous = Manager->MainMenuBar()) Previous->SetIsMainMenu(false);
        FIsMainMenu = true;
        Manager->SetMainMenuBar(this);
        SetWholeRow(true);
        SetMultiLine(true);
    } else {
        // FIsMainMenu is cleared before SetMultiLine(false), which refuses false while the bar is
        // the main menu.
        FIsMainMenu = false;
        if (Manager->MainMenuBar() == this) Manager->SetMainMenuBar(nullptr);
        SetMultiLine(false);
        SetWholeRow(false);
    }
    Manager->SetLockUpdate(Locked);
    // During loading the relayout and customizing update are skipped.
    if (Loading()) return;
    WindowLayoutChanged();
    dxBarCustomizingServices().UpdateCustomizingBar(this);
}

void TdxBar::SetMultiLine(bool Value) {
    // A main menu is always multiline: turning it off is refused while FIsMainMenu is set.
    if (FMultiLine == Value || (!Value && FIsMainMenu)) return;
    FMultiLine = Value;
    if (FDockingStyle != dsNone) WindowLayoutChanged();
}

void TdxBar::SetNotDocking(TdxBarDockingStyles Value) {
    if (FNotDocking == Value) return;
    FNotDocking = Value;
    WindowLayoutChanged();
}

void TdxBar::SetRotateWhenVertical(bool Value) {
    if (FRotateWhenVertical == Value) return;
    FRotateWhenVertical = Value;
    // The window makes or drops its turned font, measures again and lays itself out.
    if (auto* Window = dynamic_cast<pf::TControl*>(FControl.get()))
        Window->Perform(pf::CM_FONTCHANGED, 0, 0);
}

void TdxBar::SetShowMark(bool Value) {
    if (FShowMark == Value) return;
    FShowMark = Value;
    WindowLayoutChanged();
}

void TdxBar::SetSizeGrip(bool Value) {
    if (FSizeGrip == Value) return;
    FSizeGrip = Value;
    // The grip is drawn only on status bars, so other bars need no repaint.
    if (IsStatusBar()) WindowRepaint();
}

void TdxBar::SetUseRecentItems(bool Value) {
    if (FUseRecentItems == Value) return;
    FUseRecentItems = Value;
    // Keeps the item links' flag in step with the bar's.
    FItemLinks->UseRecentItems = Value;
    WindowLayoutChanged();
}

void TdxBar::SetUseRestSpace(bool Value) {
    if (FUseRestSpace == Value) return;
    FUseRestSpace = Value;
    WindowLayoutChanged();
}

void TdxBar::SetWholeRow(bool Value) {
    if (FWholeRow == Value) return;
    FWholeRow = Value;
    // Only a fresh insertion puts the bar in a row of its own (or lets it share again).
    if (FControl && FDockingStyle != dsNone) {
        HideWindow();
        ShowWindow();
    }
}

// Docking

TdxDockControl* TdxBar::GetRealDockControl() const {
    // A placed dock control wins over the edge site; otherwise the edge site for the style, which
    // is null for dsNone because DockControls accepts only dsLeft to dsBottom.
    if (FDockControl) return dxBarWindowServices().DockSiteOf(FDockControl);
    return FCollection->DockControls(FDockingStyle);
}

void TdxBar::DockingChanged() {
    FItemLinks->SetRecentItemCount(-1);
    BarManager()->DoBarDockingStyleChange(this);
}

void TdxBar::SetDockControl(TdxBarDockControl* Value) {
    TdxBarWindowServices& Windows = dxBarWindowServices();
    TdxDockControl* Site = Windows.DockSiteOf(Value);
    // A site that belongs to another manager is refused.
    if (Site && Windows.DockSiteManager(*Site) != BarManager()) return;
    // While loading, the value only waits for Loaded.
    if (Loading()) {
        FLoadedDockControl = Value;
        return;
    }
    if (FDockControl == Value) return;
    TdxDockControl* Present = FControl ? GetRealDockControl() : nullptr;
    // The window must move when the new site differs from the present one, or, when undocking to
    // null, when it sits on a present site that is not automatic.
    const bool Moves = FControl && (Site ? Site != Present
                                         : FDockingStyle != dsNone && Present &&
                                               !Windows.IsAutomaticDockSite(*Present));
    if (Moves) HideWindow();
    FDockControl = Value;
    // FChangingDocking stops the recursion with SetDockingStyle, which would otherwise call
    // SetDockControl(nullptr) and drop the site just set.
    if (Site && !FChangingDocking) {
        FChangingDocking = true;
        SetDockingStyle(Windows.DockSiteStyle(*Site));
        FChangingDocking = false;
    }
    // A moved window comes back only while the bar is visible.
    if (Moves && FVisible) ShowWindow();
    DockingChanged();
}

void TdxBar::SetDockingStyle(TdxBarDockingStyle Value) {
    if (Loading()) {
        FLoadedDockingStyle = Value;
        return;
    }
    if (FDockingStyle == Value) return;
    const bool Moves = FControl != nullptr;
    if (Moves) HideWindow();
    FDockingStyle = Value;
    // A direct style change drops any placed dock control; inside SetDockControl the flag skips
    // this. The window is already gone, so that inner call does not move it.
    if (!FChangingDocking) {
        FChangingDocking = true;
        SetDockControl(nullptr);
        FChangingDocking = false;
    }
    if (Moves && FVisible) ShowWindow();
    DockingChanged();
}

void TdxBar::SetDocking(TdxBarDockingStyle Style, TdxDockControl* ADockControl) {
    TdxBarDockControl* Placed = dxBarWindowServices().PlacedDockSite(ADockControl);
    // A new style with a different placed site is set through the site, which brings its own
    // style; otherwise the style is set, which clears the placed site. With the same style only
    // the placed site (possibly null) changes.
    if (Style != FDockingStyle) {
        if (Placed && Placed != FDockControl)
            SetDockControl(Placed);
        else
            SetDockingStyle(Style);
    } else
        SetDockControl(Placed);
}

// Showing and hiding

void TdxBar::SetVisible(bool Value) {
    TdxBarManager* Manager = BarManager();
    // Showing is refused while the manager is destroyed; hiding still goes on.
    if (Value && Manager->IsDestroying()) return;
    // Shown or hidden by the program or the user, the bar no longer waits for its items.
    HiddenBecauseEmpty = false;
    if (FVisible == Value) {
        // Hiding a bar that is already hidden still takes it off the manager's hidden list.
        if (!Value) Manager->RemoveHiddenBar(this);
        return;
    }
    // During loading, visibility only waits for Loaded, and no event fires.
    if (Loading()) {
        FLoadedVisible = Value;
        return;
    }
    FVisible = Value;
    dxBarCustomizingServices().UpdateCustomizingBar(this);
    if (Value) {
        // Docked on a site that cannot have a window yet (placed on nothing so far), the bar
        // waits: the form shows it when its own window comes.
        if (WaitsForDockSite())
            Manager->AddPendingBar(this);
        else
            ShowWindow();
        Manager->RemoveHiddenBar(this);
    } else {
        // A drag of this bar would go on carrying no window: it ends where it is.
        dxBarWindowServices().BarHiding(*this);
        Manager->RemovePendingBar(this);
        HideWindow();
    }
    // The event fires only when the value actually changed outside loading and the manager is not
    // being destroyed.
    if (!Manager->IsDestroying() && Manager->OnBarVisibleChange)
        Manager->OnBarVisibleChange(Manager, this);
}

void TdxBar::ShowWindow(const pg::TPoint* At) {
    // No-op when a window exists or the collection has no factory; a factory that returns null
    // leaves the bar without a window.
    if (FControl || !FCollection->CreateBarControl) return;
    FControl = FCollection->CreateBarControl(*this);
    if (!FControl) return;
    TdxDockControl* Site = GetRealDockControl();
    // With no style or no site the window floats at the saved float place and is shown only when
    // FloatingShowsNow agrees; otherwise it exists unshown.
    if (FDockingStyle == dsNone || !Site) {
        FControl->SetDockSite(nullptr, dsNone);
        FControl->PlaceFloating({FFloatLeft, FFloatTop});
        if (FloatingShowsNow()) FControl->ShowNoActivate();
        return;
    }
    FControl->SetDockSite(Site, FDockingStyle);
    TdxBarWindowServices& Windows = dxBarWindowServices();
    // At, when given, is a screen point from MoveWindowTo; otherwise the saved docked place is
    // turned from site client to screen coordinates.
    Windows.InsertBar(*Site, *FControl,
                      At ? *At : Windows.DockSiteClientToScreen(*Site, {FDockedLeft, FDockedTop}));
    FControl->ShowNoActivate();
}

void TdxBar::DockControlGoing(TdxBarDockControl* Site) {
    // A site that goes before loading finishes must not be applied by Loaded.
    if (FLoadedDockControl == Site) FLoadedDockControl = nullptr;
    const bool Docked = FDockControl == Site;
    if (Docked) {
        HideWindow();
        FDockControl = nullptr;
    }
    // Only now: the window hiding stored the site as its place.
    if (FDockedDockControl == Site) SetDockedDockControl(nullptr);
    if (!Docked) return;
    TdxBarManager* Manager = BarManager();
    pf::TCustomForm* Form = Manager->Form();
    // With FDockControl cleared, ShowWindow places the bar on the edge site of its unchanged
    // style, or floating, unless the manager or form is going.
    if (FVisible && !Manager->IsDestroying() && !(Form && Form->Destroying())) ShowWindow();
}

void TdxBar::MoveWindowTo(TdxBarDockingStyle Style, TdxDockControl* Site, pg::TPoint ScreenPos) {
    HideWindow();
    // The fields are set directly rather than through SetDockingStyle and SetDockControl; no site
    // means floating at the given screen point.
    FDockingStyle = Site ? Style : dsNone;
    FDockControl = dxBarWindowServices().PlacedDockSite(Site);
    if (FDockingStyle == dsNone) {
        SetFloatLeft(ScreenPos.X);
        SetFloatTop(ScreenPos.Y);
    }
    if (FVisible) ShowWindow(&ScreenPos);
    DockingChanged();
}

bool TdxBar::FloatingShowsNow() const {
    TdxBarManager* Manager = BarManager();
    pf::TCustomForm* Form = Manager->Form();
    // Never before the form is showing; always when floating bars need not hide or the user is
    // customizing.
    if (!Form || !Form->Showing()) return false;
    if (!Manager->HideFloatingBarsWhenInactive() || Manager->IsCustomizing()) return true;
    const pw::HWND Active = pw::GetActiveWindow();
    // Otherwise the form must be active, or be the active MDI child of an active main form.
    if (Form->HandleAllocated() && Active == Form->Handle()) return true;
    if (Form->FormStyle() != pf::fsMDIChild) return false;
    pf::TCustomForm* MainForm = pf::Application().MainForm();
    return MainForm && MainForm->HandleAllocated() && Active == MainForm->Handle() &&
           MainForm->ActiveMDIChild() == Form;
}

void TdxBar::HideWindow() {
    if (!FControl) return;
    // The place is saved before the window is taken out of its site, while FindBar can still
    // report its row.
    SavePosition();
    TdxBarWindowServices& Windows = dxBarWindowServices();
    auto RemoveFrom = [&](TdxDockControl* Site) {
        int Row = 0;
        bool OneOnRow = false;
        if (Site && Windows.FindBar(*Site, *FControl, Row, OneOnRow))
            Windows.RemoveBar(*Site, *FControl);
    };
    // Every edge site and the placed site are searched, whatever the present style, so the window
    // leaves whichever site holds it; the row outputs are not used.
    for (int S = dsLeft; S <= dsBottom; ++S)
        RemoveFrom(FCollection->DockControls(static_cast<TdxBarDockingStyle>(S)));
    if (FDockControl) RemoveFrom(Windows.DockSiteOf(FDockControl));
    FControl.reset();
}

void TdxBar::SavePosition() {
    if (!FControl) return;
    const pg::TRect Bounds = FControl->BoundsRect();
    TdxDockControl* Site = GetRealDockControl();
    int SiteRow = 0;
    bool AloneOnRow = false;
    const bool Docked =
        Site && dxBarWindowServices().FindBar(*Site, *FControl, SiteRow, AloneOnRow);
    // A bar whose style is docked but is not found in its site saves its place as floating, client
    // size included.
    if (FDockingStyle != dsNone && Docked) {
        DockedDockingStyle = FDockingStyle;
        SetDockedDockControl(FDockControl);
        SetRow(SiteRow);
        OneOnRow = AloneOnRow;
        SetDockedLeft(Bounds.Left);
        SetDockedTop(Bounds.Top);
    } else {
        SetFloatLeft(Bounds.Left);
        SetFloatTop(Bounds.Top);
        const pg::TSize Client = FControl->ClientSize();
        SetFloatClientWidth(Client.cx);
        SetFloatClientHeight(Client.cy);
    }
}

void TdxBar::Loaded() {
    // Loading() must be false by now, or the setters below would store the values again instead of
    // applying them.
    SetDesignIdentity(Index());
    FItemLinks->Loaded(true);
    // The dock control comes first and brings its site's style, so the loaded style is applied
    // only when there is none; visibility comes last, so the window appears at its final place.
    SetDockControl(FLoadedDockControl);
    if (!FLoadedDockControl) SetDockingStyle(FLoadedDockingStyle);
    SetVisible(FLoadedVisible);
}

// Answers

bool TdxBar::CanClose() const {
    // A main menu can never be closed.
    return FAllowClose && !FIsMainMenu;
}

bool TdxBar::CanDock() const {
    // Docking is off when either the bar or the manager refuses every style.
    return FNotDocking != kAllDockingStyles && BarManager()->NotDocking() != kAllDockingStyles;
}

bool TdxBar::IsStatusBar() const {
    // All three are needed: no border, docked at the bottom and on a row of its own.
    return FBorderStyle == bbsNone && FDockingStyle == dsBottom && FWholeRow;
}

bool TdxBar::SizeGripVisible() const {
    if (!IsStatusBar() || !FSizeGrip) return false;
    pf::TCustomForm* Form = BarManager()->Form();
    // Hidden on a maximized form: with a handle the window is asked directly, without one the
    // form's WindowState is read.
    if (Form && Form->HandleAllocated() ? pw::IsZoomed(Form->Handle()) != 0
                                        : Form && Form->WindowState() == pf::wsMaximized)
        return false;
    // The grip is only useful in the corner of the window: the bar lies at the bottom of its
    // site, the site at the bottom of its parent, and so on up to the top or an MDI child.
    TdxDockControl* Site = GetRealDockControl();
    // Without a window or a site there is nothing to check, so the grip counts as visible.
    if (!FControl || !Site) return true;
    return dxBarWindowServices().BarWindowInFormCorner(*Site, *FControl);
}

int TdxBar::GetNonClientWidth(TdxBarDockingStyle Style) const {
    const TdxBarFramePainter& Painter = BarManager()->FramePainter();
    // Floating: both borders and both caption indents, e.g. border 3 and indent 2 give 2*3+2*2 =
    // 10.
    if (Style == dsNone)
        return 2 * Painter.GetFloatingBorderWidth() + 2 * Painter.GetFloatingCaptionIndent();
    if (FBorderStyle == bbsSingle) {
        const pg::TRect M = Painter.GetDockedBarBorderRect(BarPaintState(*this, Style));
        int Result = M.Left + M.Right;
        // A horizontal docked bar also gives width to its grip, a drag grip when it can dock, a
        // fixed one otherwise.
        if (Style == dsTop || Style == dsBottom)
            Result += CanDock() ? Painter.GetDragGripAreaSize() : Painter.FixedGripSize();
        return Result;
    }
    // A borderless docked bar needs width only for a visible size grip.
    return SizeGripVisible() ? Painter.GetSizeGripSize(BarPaintState(*this, Style)).cx : 0;
}

int TdxBar::GetNonClientHeight(TdxBarDockingStyle Style) const {
    const TdxBarFramePainter& Painter = BarManager()->FramePainter();
    if (Style == dsNone)
        return 2 * Painter.GetFloatingBorderHeight() + Painter.GetFloatingCaptionHeight() +
               Painter.GetFloatingTopMargin() + Painter.GetFloatingBottomMargin();
    if (FBorderStyle == bbsSingle) {
        const pg::TRect M = Painter.GetDockedBarBorderRect(BarPaintState(*this, Style));
        int Result = M.Top + M.Bottom;
        // A vertical docked bar gives height to its grip, the mirror of the width case.
        if (Style == dsLeft || Style == dsRight)
            Result += CanDock() ? Painter.GetDragGripAreaSize() : Painter.FixedGripSize();
        return Result;
    }
    return IsStatusBar() ? Painter.GetSizeGripIndent(BarPaintState(*this, Style)) : 0;
}

// Copies through the setters, so windows, the designer and the customizing list all follow.
void TdxBar::Assign(const TdxBar& Source) {
    SetAllowClose(Source.FAllowClose);
    AllowCustomizing = Source.AllowCustomizing;
    SetAllowQuickCustomizing(Source.FAllowQuickCustomizing);
    AllowReset = Source.AllowReset;
    SetBorderStyle(Source.FBorderStyle);
    SetCaption(Source.FCaption);
    SetDockedDockControl(Source.FDockedDockControl);
    DockedDockingStyle = Source.DockedDockingStyle;
    SetDockedLeft(Source.FDockedLeft);
    SetDockedTop(Source.FDockedTop);
    FHasDockedPlace = Source.FHasDockedPlace;
    SetFloatLeft(Source.FFloatLeft);
    SetFloatTop(Source.FFloatTop);
    SetFloatClientWidth(Source.FFloatClientWidth);
    SetFloatClientHeight(Source.FFloatClientHeight);
    SetHidden(Source.FHidden);
    // Setting the main menu turns MultiLine and WholeRow on; the source's own WholeRow is copied
    // afterwards.
    SetIsMainMenu(Source.FIsMainMenu);
    FItemLinks->Assign(*Source.FItemLinks);
    SetNotDocking(Source.FNotDocking);
    OneOnRow = Source.OneOnRow;
    SetRotateWhenVertical(Source.FRotateWhenVertical);
    SetRow(Source.FRow);
    SetShowMark(Source.FShowMark);
    SetSizeGrip(Source.FSizeGrip);
    SetWholeRow(Source.FWholeRow);
    SetDocking(Source.FDockingStyle, dxBarWindowServices().DockSiteOf(Source.FDockControl));
    SetUseRecentItems(Source.FUseRecentItems);
    SetUseRestSpace(Source.FUseRestSpace);
    SetColor(Source.FColor);
    // This Assign runs FontChanged and marks the bar as using its own font; the next line puts the
    // source's flag back.
    FFont->Assign(*Source.FFont);
    SetUseOwnFont(Source.FUseOwnFont);
    // Visibility comes last, so the window appears with every other setting in place.
    SetVisible(Source.FVisible);
}

// Form streams

namespace {
constexpr std::array<const char*, 2> kBorderStyleNames{"bbsNone", "bbsSingle"};
} // namespace

// Each definition gives a name, the value to write, the setter used when reading, and whether the
// value is stored.
void TdxBar::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TPersistent::DefinePublishedProperties(Filer);
    TdxBarWindowServices& Windows = dxBarWindowServices();
    auto Site = [&Windows](TdxBarDockControl* Placed) -> const pc::TComponent* {
        return Placed ? Windows.PlacedDockSiteComponent(*Placed) : nullptr;
    };
    auto Placed = [&Windows](pc::TComponent* Component) {
        return Windows.PlacedDockSiteOf(Component);
    };
    // While loading, the values of dock control, docking style and visibility live in the FLoaded*
    // fields, so those are the ones written.
    const bool Pending = Loading();
    Filer.DefineBoolean(
        "AllowClose", FAllowClose, [this](bool Value) { SetAllowClose(Value); }, !FAllowClose);
    Filer.DefineBoolean(
        "AllowCustomizing", AllowCustomizing, [this](bool Value) { AllowCustomizing = Value; },
        !AllowCustomizing);
    Filer.DefineBoolean(
        "AllowQuickCustomizing", FAllowQuickCustomizing,
        [this](bool Value) { SetAllowQuickCustomizing(Value); }, !FAllowQuickCustomizing);
    Filer.DefineBoolean(
        "AllowReset", AllowReset, [this](bool Value) { AllowReset = Value; }, !AllowReset);
    Filer.DefineEnum(
        "BorderStyle", FBorderStyle, kBorderStyleNames,
        [this](int Value) { SetBorderStyle(static_cast<TdxBarBorderStyle>(Value)); },
        FBorderStyle != bbsSingle);
    Filer.DefineString(
        "Caption", FCaption, [this](const std::string& Value) { SetCaption(Value); },
        !FCaption.empty());
    Filer.DefineInteger(
        "Color", static_cast<std::int32_t>(FColor),
        [this](std::int32_t Value) { SetColor(static_cast<pg::TColor>(Value)); },
        FColor != pg::clDefault);
    TdxBarDockControl* DockControlToCome = Pending ? FLoadedDockControl : FDockControl;
    Filer.DefineReference(
        "DockControl", Site(DockControlToCome),
        [this, Placed](pc::TComponent* Value) { SetDockControl(Placed(Value)); },
        DockControlToCome != nullptr);
    Filer.DefineReference(
        "DockedDockControl", Site(FDockedDockControl),
        [this, Placed](pc::TComponent* Value) { SetDockedDockControl(Placed(Value)); },
        FDockedDockControl != nullptr);
    Filer.DefineEnum(
        "DockedDockingStyle", DockedDockingStyle, dxBarDockingStyleNames,
        [this](int Value) { DockedDockingStyle = static_cast<TdxBarDockingStyle>(Value); },
        FDockedDockControl == nullptr);
    Filer.DefineInteger(
        "DockedLeft", FDockedLeft, [this](std::int32_t Value) { SetDockedLeft(Value); }, true);
    Filer.DefineInteger(
        "DockedTop", FDockedTop, [this](std::int32_t Value) { SetDockedTop(Value); }, true);
    Filer.DefineEnum(
        "DockingStyle", Pending ? FLoadedDockingStyle : FDockingStyle, dxBarDockingStyleNames,
        [this](int Value) { SetDockingStyle(static_cast<TdxBarDockingStyle>(Value)); },
        DockControlToCome == nullptr);
    Filer.DefineInteger(
        "FloatLeft", FFloatLeft, [this](std::int32_t Value) { SetFloatLeft(Value); }, true);
    Filer.DefineInteger(
        "FloatTop", FFloatTop, [this](std::int32_t Value) { SetFloatTop(Value); }, true);
    Filer.DefineInteger(
        "FloatClientWidth", FFloatClientWidth,
        [this](std::int32_t Value) { SetFloatClientWidth(Value); }, true);
    Filer.DefineInteger(
        "FloatClientHeight", FFloatClientHeight,
        [this](std::int32_t Value) { SetFloatClientHeight(Value); }, true);
    // Font properties are stored only while the bar uses its own font.
    pf::DefineFontProperties(Filer, "Font", *FFont, FUseOwnFont);
    Filer.DefineBoolean(
        "Hidden", FHidden, [this](bool Value) { SetHidden(Value); }, FHidden);
    Filer.DefineBoolean(
        "IsMainMenu", FIsMainMenu, [this](bool Value) { SetIsMainMenu(Value); }, FIsMainMenu);
    Filer.DefineProperty(
        "ItemLinks", [this](pc::TReader& Reader) { FItemLinks->ReadLinks(Reader); },
        [this](pc::TWriter& Writer) { FItemLinks->WriteLinks(Writer); }, FItemLinks->Count() > 0);
    Filer.DefineBoolean(
        "MultiLine", FMultiLine, [this](bool Value) { SetMultiLine(Value); }, FMultiLine);
    Filer.DefineString(
        "Name", Name, [this](const std::string& Value) { Name = Value; }, !Name.empty());
    Filer.DefineSet(
        "NotDocking", FNotDocking, dxBarDockingStyleNames,
        [this](unsigned Value) { SetNotDocking(static_cast<TdxBarDockingStyles>(Value)); },
        FNotDocking != 0);
    Filer.DefineBoolean(
        "OneOnRow", OneOnRow, [this](bool Value) { OneOnRow = Value; }, true);
    Filer.DefineBoolean(
        "RotateWhenVertical", FRotateWhenVertical,
        [this](bool Value) { SetRotateWhenVertical(Value); }, !FRotateWhenVertical);
    Filer.DefineInteger(
        "Row", FRow, [this](std::int32_t Value) { SetRow(Value); }, true);
    Filer.DefineBoolean(
        "ShowMark", FShowMark, [this](bool Value) { SetShowMark(Value); }, !FShowMark);
    Filer.DefineBoolean(
        "SizeGrip", FSizeGrip, [this](bool Value) { SetSizeGrip(Value); }, !FSizeGrip);
    Filer.DefineBoolean(
        "UseOwnFont", FUseOwnFont, [this](bool Value) { SetUseOwnFont(Value); }, true);
    Filer.DefineBoolean(
        "UseRecentItems", FUseRecentItems, [this](bool Value) { SetUseRecentItems(Value); },
        !FUseRecentItems);
    Filer.DefineBoolean(
        "UseRestSpace", FUseRestSpace, [this](bool Value) { SetUseRestSpace(Value); },
        FUseRestSpace);
    Filer.DefineBoolean(
        "Visible", Pending ? FLoadedVisible : FVisible, [this](bool Value) { SetVisible(Value); },
        true);
    Filer.DefineBoolean(
        "WholeRow", FWholeRow, [this](bool Value) { SetWholeRow(Value); }, true);
    pf::DefineBitmapProperty(Filer, "BackgroundBitmap", *FBackgroundBitmap, true);
    Filer.DefineInteger(
        "AlphaBlendValue", FAlphaBlendValue,
        [this](std::int32_t Value) { SetAlphaBlendValue(static_cast<std::uint8_t>(Value)); },
        FAlphaBlendValue != 255);
}

// TdxBars

TdxBars::TdxBars(TdxBarManager* Manager) : FBarManager(Manager) {
    // The default window factory; edge sites are created for dsLeft to dsBottom and kept at index
    // Style-1.
    CreateBarControl = [](TdxBar& Bar) { return dxBarWindowServices().CreateBarWindow(Bar); };
    for (int S = dsLeft; S <= dsBottom; ++S)
        FDockControls[static_cast<std::size_t>(S - 1)] =
            dxBarWindowServices().CreateDockSite(*Manager, static_cast<TdxBarDockingStyle>(S));
}

TdxBars::~TdxBars() {
    // The move session ends first, then the bars, whose destructors take their windows out of the
    // sites, and the sites last.
    FMoving.reset();
    Clear();
    for (auto& Site : FDockControls)
        Site.reset();
}

TdxBar* TdxBars::Add() {
    FItems.push_back(std::make_unique<TdxBar>(this));
    TdxBar* Bar = FItems.back().get();
    if (!FBarManager->IsLoading()) {
        if (FBarManager->OnBarAdd) FBarManager->OnBarAdd(FBarManager, Bar);
        FBarManager->DesignerModified();
    }
    return Bar;
}

void TdxBars::Delete(int Index) {
    // An out-of-range index is ignored.
    if (Index < 0 || Index >= Count()) return;
    // The bar still counts among the bars while it goes (its window stores its place).
    std::unique_ptr<TdxBar> Going = std::move(FItems[static_cast<std::size_t>(Index)]);
    Going.reset();
    FItems.erase(FItems.begin() + Index);
}

void TdxBars::Clear() {
    // Deletes from the end, so earlier indexes stay valid while each bar goes.
    while (!FItems.empty())
        Delete(Count() - 1);
}

TdxBar* TdxBars::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[static_cast<std::size_t>(Index)].get();
}

int TdxBars::IndexOf(const TdxBar* Bar) const {
    for (std::size_t I = 0; I < FItems.size(); ++I)
        if (FItems[I].get() == Bar) return static_cast<int>(I);
    return -1;
}

TdxBar* TdxBars::FindByName(const std::string& AName) const {
    for (const auto& Bar : FItems)
        if (Bar && Bar->Name == AName) return Bar.get();
    return nullptr;
}

std::string TdxBars::GetUniqueBarName(const std::string& Base) const {
    // With "Bar" and "Bar1" taken the result is "Bar2"; a free base is returned as it is.
    if (!FindByName(Base)) return Base;
    for (int N = 1;; ++N) {
        std::string Candidate = Base + std::to_string(N);
        if (!FindByName(Candidate)) return Candidate;
    }
}

TdxDockControl* TdxBars::DockControls(TdxBarDockingStyle Style) const {
    // Floating and unknown styles have no edge site.
    if (Style < dsLeft || Style > dsBottom) return nullptr;
    return FDockControls[static_cast<std::size_t>(Style - 1)].get();
}

void TdxBars::MoveBar(TdxBar& Bar, pg::TPoint Cursor) {
    // Only one move at a time, and only for a dockable bar that has a window.
    if (FMoving || !Bar.CanDock() || !Bar.Control()) return;
    // The session calls EndMove when it finishes; a null session starts nothing.
    FMoving = dxBarWindowServices().CreateBarMove(Bar, Cursor, [this] { EndMove(); });
    if (FMoving) dxBarWindowServices().StartBarMove(*FMoving);
}

void TdxBars::EndMove() {
    // The session may be ending from inside its own hook: it goes last.
    TdxBarWindowOwn<TdxBarMoving> Going = std::move(FMoving);
}

void TdxBars::InsertIntoDock(TdxDockedBarWindow* Bar, TdxBarDockingStyle Style,
                             TdxDockControl* ADockControl, pg::TPoint ScreenPos) {
    // A floating style is ignored; an explicit site wins over the style's edge site.
    if (Style == dsNone) return;
    TdxDockControl* Site = ADockControl ? ADockControl : DockControls(Style);
    if (Site && Bar) dxBarWindowServices().InsertBar(*Site, *Bar, ScreenPos);
}

void TdxBars::RemoveFromDock(TdxDockedBarWindow* Bar, TdxBarDockingStyle Style,
                             TdxDockControl* ADockControl) {
    // Mirrors InsertIntoDock: nothing for floating, an explicit site before the edge site.
    if (Style == dsNone) return;
    TdxDockControl* Site = ADockControl ? ADockControl : DockControls(Style);
    if (Site && Bar) dxBarWindowServices().RemoveBar(*Site, *Bar);
}

} // namespace toolkit::bars
