#include "toolkit/bars/windows/dx_bar_control.h"

#include "toolkit/bars/model/dx_bar_designer.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_button_control.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_edit_control.h"
#include "toolkit/bars/windows/dx_bar_hint_window.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_item_drag.h"
#include "toolkit/bars/windows/dx_bar_keyboard_hook.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_quick_control.h"
#include "toolkit/bars/windows/dx_bar_quick_cust_items.h"
#include "toolkit/bars/windows/dx_bar_quick_customize.h"
#include "toolkit/bars/windows/dx_bar_shadow.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "toolkit/base/object_links.h"
#include "toolkit/base/settings_controller.h"

#include "platform/core/message_loop.h"
#include "platform/core/window_handle.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region_handles.h"
#include "platform/gdi/text_out.h"
#include "platform/win/edit_class.h"
#include "platform/win/input_state.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <utility>

namespace toolkit::bars {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {
TCustomdxBarControl* GActiveBarControl = nullptr;
bool GCustomizingWhenActivated = false;

bool IsMouseMessage(pw::UINT Msg) {
    return (Msg >= 0x200 && Msg <= 0x20A) || (Msg >= 0xA0 && Msg <= 0xA9);
}
} // namespace

TCustomdxBarControl* TCustomdxBarControl::ActiveBarControl() {
    return GActiveBarControl;
}

TCustomdxBarControl::TCustomdxBarControl(TdxBarManager* ABarManager)
    : TCustomControl(ABarManager), FBarManager(ABarManager) {
    dxBarUnit().AddBarControl(this);
    pf::TControlStyle Style = ControlStyle() & ~pf::csCaptureMouse;
    const bool StandardPlain = FBarManager && FBarManager->GetPaintStyle() == 0;
    if (StandardPlain && !(FBarManager && FBarManager->IsCustomizing()))
        Style &= ~pf::csDoubleClicks;
    else
        Style |= pf::csDoubleClicks;
    SetControlStyle(Style);
    SetColor(pg::clBtnFace);
    FShadow = std::make_unique<TdxBarShadow>(*this);
    SetVisible(false);
    SetBounds(100, 100, 50, 30);
    FBackgroundCache = std::make_unique<pf::TBitmap>();
}

TCustomdxBarControl::~TCustomdxBarControl() {
    // A hold or a drop-down waiting on the window hears that it went.
    toolkit::base::cxClearObjectLinks(this);
    FShadow.reset();
    if (IsSubMenuControl())
        SetActive(false);
    else
        HideAll();
    if (FBarManager && FBarManager->SelectedItem() && HasItemControl(FBarManager->SelectedItem()))
        FBarManager->ForgetSelectedItem();
    DestroyControls();
    if (FItemLinks && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
    if (GActiveBarControl == this) GActiveBarControl = nullptr;
    dxBarUnit().RemoveBarControl(this);
}

bool TCustomdxBarControl::Alive() const {
    return dxBarUnit().BarControlExists(this);
}

const TdxBarItemControlPainter& TCustomdxBarControl::Painter() const {
    return FBarManager ? FBarManager->Painter() : TdxBarItemControlPainter::Instance();
}

void TCustomdxBarControl::ItemLinksGoing() {
    DestroyControls();
    FItemLinks = nullptr;
    Invalidate();
}

void TCustomdxBarControl::SetItemLinks(TdxBarItemLinks* Value) {
    if (FItemLinks == Value) return;
    DestroyControls();
    if (FItemLinks && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
    FItemLinks = Value;
    if (FItemLinks) FItemLinks->SetBarControl(this);
    if (HandleAllocated()) CreateControls();
}

// --- Controls ---

void TCustomdxBarControl::CreateControls() {
    if (!FItemLinks) return;
    for (int I = 0; I < FItemLinks->CanVisibleItemCount(); ++I)
        FItemLinks->CanVisibleItems(I)->CreateControl();
}

void TCustomdxBarControl::DestroyControls() {
    if (!FItemLinks) return;
    const bool Saved = FDestroyingControls;
    FDestroyingControls = true;
    // Every link's, not only the shown ones': a link hidden since its control was made must
    // not keep a control that points at this window.
    for (int I = 0; I < FItemLinks->Count(); ++I)
        FItemLinks->Items(I)->DestroyControl();
    FDestroyingControls = Saved;
}

void TCustomdxBarControl::CreateWnd() {
    TCustomControl::CreateWnd();
    CreateControls();
    UpdateDoubleBuffered();
    UpdateAlphaBlend();
    UpdateFont();
    CalcDrawingConsts();
}

void TCustomdxBarControl::DestroyWnd() {
    if (HandleAllocated()) FreeControlWindows();
    DestroyControls();
    TCustomControl::DestroyWnd();
}

void TCustomdxBarControl::FreeControlWindows() {
    if (FItemLinks == nullptr) return;
    for (int I = 0; I < FItemLinks->CanVisibleItemCount(); ++I)
        if (TdxBarItemControl* Control = FItemLinks->CanVisibleItems(I)->Control())
            Control->FreeWindow();
}

void TCustomdxBarControl::CalcDrawingConsts() {
    const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    pg::TSize Size{};
    pg::SelectObject(DC, Font().Handle());
    pg::GetTextExtentPoint32(DC, "0", 1, &Size);
    FTextSize = Size.cy + 6;
    FTextSizeFifth = std::max(FTextSize / 5, 4);
    if (const pg::HFONT ManagerFont = GetFontHandle(); ManagerFont != pg::HFONT{}) {
        pg::SelectObject(DC, ManagerFont);
        pg::GetTextExtentPoint32(DC, "0", 1, &Size);
    }
    FHeightMetric = Painter().GetEditHeight(PaintedBar(), DC, Size.cy);
    FWidthMetric = Painter().GetComboButtonWidth(PaintedBar(), DC, Size.cx);
    pg::DeleteDC(DC);
}

// --- Questions ---

bool TCustomdxBarControl::CanAlignControl(const TdxBarItemControl*) const {
    return false;
}

bool TCustomdxBarControl::IsItemCustomizingAllowed() const {
    if (FBarManager && FBarManager->IsDesigning()) return true;
    return Bar() != nullptr && Bar()->BarAllowCustomizing();
}

bool TCustomdxBarControl::IsFlatBorder() const {
    return Painter().IsFlatBarBorder();
}

pg::HFONT TCustomdxBarControl::GetFontHandle() const {
    return FBarManager ? FBarManager->Font().Handle() : pg::HFONT{};
}

pg::TRect TCustomdxBarControl::GetItemRect(const TdxBarItemControl* Control) const {
    return GetDrawnItemRect(Control);
}

pg::TRect TCustomdxBarControl::GetDrawnItemRect(const TdxBarItemControl* Control) const {
    if (Control == nullptr || Control->ItemLink() == nullptr) return {};
    return Control->ItemLink()->ItemRect;
}

bool TCustomdxBarControl::IsCustomizing() const {
    return FBarManager && FBarManager->IsCustomizing();
}

pg::HBRUSH TCustomdxBarControl::GetBkBrush() const {
    return Painter().GetBkBrush(PaintedBar());
}

bool TCustomdxBarControl::DockHasBackgroundBitmap() const {
    const TdxDockControl* Site = DockControl();
    return Site && Site->HasBackgroundBitmap();
}

bool TCustomdxBarControl::DockHasBackground() const {
    const TdxDockControl* Site = DockControl();
    return Site && Site->HasBackground();
}

bool TCustomdxBarControl::IsMouseStill(TPoint ScreenPoint) const {
    return IsCustomizing() || ScreenPoint == FLastMousePos;
}

bool TCustomdxBarControl::HasItemControl(const TdxBarItemControl* Control) const {
    if (Control == nullptr || FItemLinks == nullptr) return false;
    for (int I = 0; I < FItemLinks->CanVisibleItemCount(); ++I)
        if (FItemLinks->CanVisibleItems(I)->Control() == Control) return true;
    return false;
}

TdxBarItemControl* TCustomdxBarControl::ItemAtPos(TPoint ClientPoint) const {
    if (FItemLinks == nullptr) return nullptr;
    if (IsCustomizing() && !IsItemCustomizingAllowed()) return nullptr;
    for (int I = 0; I < FItemLinks->VisibleItemCount(); ++I) {
        TdxBarItemLink* Link = FItemLinks->VisibleItems(I);
        if (Link->Control() && pg::PtInRect(Link->ItemRect, ClientPoint)) return Link->Control();
    }
    return nullptr;
}

pg::TRect TCustomdxBarControl::GetItemRectEx(const TdxBarItemControl* Control) const {
    return GetItemRect(Control);
}

pg::HRGN TCustomdxBarControl::GetItemRegion(const TdxBarItemControl* Control) const {
    return pg::CreateRectRgnIndirect(GetItemRectEx(Control));
}

TdxBarItemControl* TCustomdxBarControl::ItemAtPosEx(TPoint ClientPoint, bool& Outside,
                                                    bool& Vertical, bool& Before) const {
    Outside = false;
    Vertical = IsSubMenuControl() || FDockingStyle == dsLeft || FDockingStyle == dsRight;
    Before = false;
    if (FItemLinks == nullptr) return nullptr;
    const bool Down = Vertical;
    for (int I = 0; I < FItemLinks->VisibleItemCount(); ++I) {
        TdxBarItemControl* Control = FItemLinks->VisibleItems(I)->Control();
        if (Control == nullptr || !Control->CanHit()) continue;
        const pg::HRGN Region = GetItemRegion(Control);
        const bool Hit = pg::PtInRegion(Region, ClientPoint.X, ClientPoint.Y);
        pg::DeleteObject(Region);
        if (!Hit) continue;
        const TRect R = GetItemRect(Control);
        Outside = !pg::PtInRect(R, ClientPoint);
        Vertical = Down || (Outside && ClientPoint.Y < R.Top);
        Before = Vertical ? ClientPoint.Y - R.Top < R.Bottom - ClientPoint.Y
                          : ClientPoint.X - R.Left < R.Right - ClientPoint.X;
        return Control;
    }
    return nullptr;
}

pg::TPoint TCustomdxBarControl::WindowToScreen(TPoint P) const {
    pg::TRect R{};
    if (HandleAllocated()) pw::GetWindowRect(handle_, &R);
    return {P.X + R.Left, P.Y + R.Top};
}

pg::TRect TCustomdxBarControl::GetItemScreenRect(const TdxBarItemControl* Control) const {
    return ClientRectToScreen(GetItemRect(Control));
}

pg::TRect TCustomdxBarControl::GetDrawnItemScreenRect(const TdxBarItemControl* Control) const {
    return ClientRectToScreen(GetDrawnItemRect(Control));
}

pg::TRect TCustomdxBarControl::ClientRectToScreen(TRect R) const {
    const TPoint O = ClientToScreen({0, 0});
    pg::OffsetRect(R, O.X, O.Y);
    return R;
}

bool TCustomdxBarControl::IsAncestorOf(const TCustomdxBarControl* Control) const {
    for (const TCustomdxBarControl* C = Control; C; C = C->FParentBarControl)
        if (C->FParentBarControl == this) return true;
    return false;
}

// --- Selection ---

void TCustomdxBarControl::UpdateControl(TdxBarItemControl* Control) {
    UpdateBkBrush();
    if (Control == nullptr || !HandleAllocated()) return;
    // A menu row is drawn with the separator above it.
    const pg::TRect R = GetItemRectEx(Control);
    pw::InvalidateRect(handle_, &R, false);
    pw::UpdateWindow(handle_);
}

void TCustomdxBarControl::SelectionChanged(TdxBarItemControl* OldControl) {
    if (FDestroyingControls) return;
    const bool Saved = FRepaintingSelection;
    FRepaintingSelection = true;
    if (OldControl && HasItemControl(OldControl)) UpdateControl(OldControl);
    if (FSelectedControl) UpdateControl(FSelectedControl);
    FRepaintingSelection = Saved;
}

void TCustomdxBarControl::SetSelectedControl(TdxBarItemControl* Control) {
    if (FSelectedControl == Control) return;
    if (FSelectedControl && FSelectedControl->Active())
        FSelectedControl->ControlInactivate(Control != nullptr);
    if (!dxBarUnit().BarControlExists(this)) return;
    if (auto* Sub = dynamic_cast<TdxBarSubItemControl*>(Control)) Sub->OpenedByMouse = false;
    if (Control) Control->SelectedByMouse = false;
    DoSetSelectedControl(Control);
}

void TCustomdxBarControl::SetMouseSelectedControl(TdxBarItemControl* Control) {
    if (!HandleAllocated() || FSelectedControl == Control) return;
    // An edit that owns the input keeps the selection while the mouse wanders.
    if (const auto* Edit = dynamic_cast<const TdxBarWinControl*>(FSelectedControl);
        Edit && Edit->Focused())
        return;
    if (FSelectedControl && FSelectedControl->Active()) FSelectedControl->ControlInactivate(false);
    if (Control) Control->SelectedByMouse = true;
    DoSetSelectedControl(Control);
    if (!Alive() || FSelectedControl == nullptr) return;
    // Hovering opens the menu of a sub-item once menus are open; not, during a drag, the menu
    // of a sub-item the dragged item may not go into.
    if (auto* Sub = dynamic_cast<TdxBarSubItemControl*>(FSelectedControl)) {
        if (const TdxBarItemDragging* Drag = TdxBarItemDragging::Current();
            Drag && Sub->SubItem() && !Sub->SubItem()->CanContainItem(Drag->Item()))
            return;
        Sub->OpenedByMouse = true;
    }
    FSelectedControl->ControlActivate(false);
}

TdxBarItemLink* TCustomdxBarControl::CustomizingSelectedLink() const {
    if (!IsCustomizing() || FBarManager == nullptr) return nullptr;
    TdxBarItemControl* Selected = FBarManager->SelectedItem();
    return Selected && HasItemControl(Selected) ? Selected->ItemLink() : nullptr;
}

void TCustomdxBarControl::SelectLinkAgain(TdxBarItemLink* Link) {
    if (Link == nullptr || !Alive() || !IsCustomizing()) return;
    if (TdxBarItemControl* Control = Link->Control(); Control && HasItemControl(Control))
        SetSelectedControl(Control);
}

void TCustomdxBarControl::DoSetSelectedControl(TdxBarItemControl* Control) {
    // Another bar takes the mouse while the quick-customise bar is open and not active: the
    // bar may have to close (its timer decides).
    if (Control && FBarManager && !FBarManager->IsDestroying())
        if (TdxBarCustomizePopups* Popups = TdxBarCustomizePopups::Find(*FBarManager))
            if (TdxBarQuickControl* Quick = Popups->QuickControl();
                Quick && Quick != this && !Quick->Active())
                Popups->StartQuickControlTimer();
    TdxBarItemControl* Old = FSelectedControl;
    FSelectedControl = Control;
    if (IsCustomizing()) {
        if (FBarManager) FBarManager->SetSelectedItem(Control);
        if (!Alive()) return;
    } else if (FBarManager) {
        FBarManager->SetSelectedItem(Control);
    }
    SelectionChanged(Old);
    pw::GetCursorPos(&FLastMousePos);
    if (Control == nullptr) SetCursor(pf::crDefault);
    // A move off an item is a request with nothing to show: it hides the hint and opens the
    // grace period, so that the neighbour's hint comes at once. Not off the items onto a
    // toolbar's lit mark, which shows a hint of its own; and nothing shows on a window that
    // shows no hints.
    if (Alive() && !(Control == nullptr && !IsSubMenuControl() && FMarkState))
        UpdateHint(FBarManager, CanShowHints());
    if (!Alive()) return;
    if (Control &&
        (Control->GetEnabled() || (FBarManager && FBarManager->ShowHintForDisabledItems)))
        Hint = pf::GetLongHint(Control->GetHint());
    else
        Hint.clear();
    // A pop-up menu tells the application what its entry does (a status line shows it).
    TCustomdxBarControl* Root = this;
    while (Root->FParentBarControl)
        Root = Root->FParentBarControl;
    if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Root); Menu && Menu->OwnerPopupMenu())
        pf::Application().SetHint(Hint);
}

bool TCustomdxBarControl::RecentItemsExpanded() {
    return GCustomizingWhenActivated;
}

void TCustomdxBarControl::SetRecentItemsExpanded(bool Value) {
    GCustomizingWhenActivated = Value;
}

void TCustomdxBarControl::SetActive(bool Value) {
    // A window the keys come to or go from takes no tooltip along, whether or not it changes.
    UpdateHint(FBarManager, false);
    if (FActive == Value) return;
    FActive = Value;
    if (Value) {
        if (GActiveBarControl == nullptr) GCustomizingWhenActivated = IsCustomizing();
        FPrevActiveBarControl = GActiveBarControl;
        GActiveBarControl = this;
        // What the user is about to choose from shows the actions' current state.
        if (!IsCustomizing() && FItemLinks) FItemLinks->UpdateActions();
        return;
    }
    // The window is no longer the one in use before its selection goes: leaving an edit runs
    // the item's handlers, and a dialog one of them shows takes the keys itself.
    if (GActiveBarControl == this) {
        TCustomdxBarControl* Prev = FPrevActiveBarControl;
        GActiveBarControl =
            Prev && dxBarUnit().BarControlExists(Prev) && Prev->Active() ? Prev : nullptr;
    }
    if (IsCustomizing()) {
        TdxBarItemControl* Old = FSelectedControl;
        FSelectedControl = nullptr;
        SelectionChanged(Old);
    } else {
        // Leaving an edit runs the item's exit handler, which may free this window.
        SetSelectedControl(nullptr);
    }
}

// --- Use carried over a new layout ---

TCustomdxBarControl::TKeptUse::~TKeptUse() {
    DropHandedOverEditor(Use);
}

bool TCustomdxBarControl::InUse() const {
    TCustomdxBarControl* Active = ActiveBarControl();
    return Active == this || (Active && IsAncestorOf(Active));
}

void TCustomdxBarControl::KeepOpenMenusBeside() {
    if (FItemLinks == nullptr) return;
    for (int I = 0; I < FItemLinks->Count(); ++I)
        if (TdxBarItemControl* C = FItemLinks->Items(I)->Control(); C && HasItemControl(C))
            C->KeepMenuBeside(C->GetSubBarControl());
}

bool TCustomdxBarControl::SetUseAside(TKeptUse& Kept) {
    if (IsCustomizing()) {
        // The selection is the manager's and is selected again after the layout; the menu open
        // from an entry stays open, whether the entry or a command of the menu is selected.
        TdxBarItemControl* Owner = nullptr;
        if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(FSubMenuControl))
            if (Menu->SubItemControl && HasItemControl(Menu->SubItemControl))
                Owner = Menu->SubItemControl;
        if (TdxBarItemLink* Link = CustomizingSelectedLink(); Owner == nullptr && Link)
            Owner = Link->Control();
        if (Owner) {
            Kept.Kept = true;
            Kept.Link = Owner->ItemLink();
            Owner->LetGoOfUse(Kept.Use);
        }
        return true;
    }
    TdxBarItemControl* Selected = FSelectedControl;
    if (Selected && !Selected->CanLetGoOfUse()) return false;
    Kept.Kept = true;
    if (Selected == nullptr) return true;
    Kept.Link = Selected->ItemLink();
    Selected->LetGoOfUse(Kept.Use);
    // Forgotten, not left: leaving the selection would close what the control held open.
    FSelectedControl = nullptr;
    return true;
}

void TCustomdxBarControl::EndUse() {
    TCustomdxBarControl* Innermost = ActiveBarControl();
    if (Innermost == nullptr || !(Innermost == this || IsAncestorOf(Innermost))) Innermost = this;
    Innermost->HideAll();
}

void TCustomdxBarControl::TakeUseBack(TKeptUse& Kept) {
    if (!Kept.Kept || !Alive()) return;
    if (IsCustomizing()) {
        if (TdxBarItemControl* Control = KeptLinksControl(Kept))
            Control->TakeOverUse(Kept.Use);
        else if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Kept.Use.Menu);
                 Menu && dxBarUnit().BarControlExists(Menu) && !Menu->Closing())
            Menu->HideAndFree();
        return;
    }
    if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Kept.Use.Menu); Menu && !InUse()) {
        // The menus were closed while the window was laid out (its dock site, changing size,
        // closes the menus over it): the menu the entry held open closes too, not left on the
        // screen out of use.
        if (dxBarUnit().BarControlExists(Menu)) dxBarCloseHandedMenu(*Menu);
        return;
    }
    if (Kept.Link == nullptr) {
        // The entry in use went before the window was laid out (hidden, taken out, freed): a
        // toolbar left in use with nothing selected would hold the keys, and a menu its entry
        // left open would hang from nothing.
        if (!IsSubMenuControl() && FSelectedControl == nullptr && InUse()) EndUse();
        return;
    }
    TdxBarItemControl* Control = KeptLinksControl(Kept);
    if (Control == nullptr || !Control->CanSelect()) {
        // The link is no longer shown: what it held open closes with the use, as a click
        // elsewhere ends it. An edit window goes first, so that the keys are back where they
        // were before the use ends.
        DropHandedOverEditor(Kept.Use);
        EndUse();
        return;
    }
    FSelectedControl = Control;
    Control->TakeOverUse(Kept.Use);
    if (Alive()) SelectionChanged(nullptr);
}

TdxBarItemControl* TCustomdxBarControl::KeptLinksControl(const TKeptUse& Kept) const {
    // The link may be gone: it is only compared until it is found among the window's links.
    if (FItemLinks && Kept.Link)
        for (int I = 0; I < FItemLinks->Count(); ++I)
            if (FItemLinks->Items(I) == Kept.Link && HasItemControl(Kept.Link->Control()))
                return Kept.Link->Control();
    return nullptr;
}

bool TCustomdxBarControl::PutOffLayout() {
    if (FLayoutHolds == 0) return false;
    FLayoutPutOff = true;
    return true;
}

TLayoutHold::TLayoutHold(TCustomdxBarControl& Window)
    : FWindow(toolkit::base::cxAddObjectLink(&Window)) {
    ++Window.FLayoutHolds;
}

TLayoutHold::~TLayoutHold() {
    auto* Window = dynamic_cast<TCustomdxBarControl*>(FWindow->Ref);
    if (Window == nullptr || !dxBarUnit().BarControlExists(Window)) return;
    if (--Window->FLayoutHolds > 0 || !std::exchange(Window->FLayoutPutOff, false)) return;
    try {
        Window->RefreshLayout();
    } catch (...) {
        platform::core::HandleException(std::current_exception());
    }
}

void TCustomdxBarControl::HideAll() {
    SetActive(false);
    if (dxBarUnit().BarControlExists(this) && FParentBarControl) FParentBarControl->HideAll();
}

void TCustomdxBarControl::SetDockingStyle(TdxBarDockingStyle Value) {
    if (FDockingStyle == Value) return;
    FDockingStyle = Value;
    // What lies behind the items turns with the side (a gradient runs across the bar).
    ResetBackgroundCache();
    Invalidate();
    // The font may turn with the side, and the metrics follow the font.
    Perform(pf::CM_FONTCHANGED, 0, 0);
    UpdateAlphaBlend();
}

void TCustomdxBarControl::ControlDblClick(TdxBarItemControl* Control) {
    if (Control == nullptr) return;
    if (FBarManager && FBarManager->IsDesigning()) {
        if (TdxBarDesigner* Designer = dxBarDesignerOf(*FBarManager))
            Designer->SelectComponent(*FBarManager, Control->Item());
        return;
    }
    // A double click on a sub-item whose personalised menu hides links shows them all.
    if (Control->WantsDblClick())
        if (auto* Sub = dynamic_cast<TCustomdxBarSubItem*>(Control->Item()))
            if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Sub->ItemLinks().BarControl());
                Menu && !Menu->Closing() && Menu->HasMark()) {
                Menu->SetMarkState(2);
                return;
            }
    Control->DblClick();
}

// --- Shadow ---

TdxBarItemControl* TCustomdxBarControl::OwnerControl() const {
    if (FOwnerControl == nullptr || !dxBarUnit().BarControlExists(FOwnerControlWindow))
        return nullptr;
    if (FOwnerControlWindow->HasItemControl(FOwnerControl)) return FOwnerControl;
    // The window made its controls anew: the one that holds this window open now stands for the
    // entry.
    TdxBarItemLinks* Links = FOwnerControlWindow->FItemLinks;
    if (Links == nullptr) return nullptr;
    for (int I = 0; I < Links->CanVisibleItemCount(); ++I)
        if (TdxBarItemControl* C = Links->CanVisibleItems(I)->Control();
            C && C->GetSubBarControl() == this)
            return C;
    return nullptr;
}

void TCustomdxBarControl::SetOwnerControl(TdxBarItemControl* Value) {
    FOwnerControl = Value;
    FOwnerControlWindow = Value ? Value->Parent() : nullptr;
}

TdxBarItemControl* TCustomdxBarControl::GetOwnerControl() const {
    return pg::IsRectEmpty(OwnerItemRect) ? nullptr : OwnerControl();
}

bool TCustomdxBarControl::IsOwnerItemAdjacent() const {
    const TRect& O = OwnerItemRect;
    TRect W = BoundsRect();
    if (HandleAllocated()) pw::GetWindowRect(handle_, &W);
    return ((O.Bottom == W.Top || O.Top == W.Bottom) && O.Left < W.Right && O.Right > W.Left) ||
           ((O.Right == W.Left || O.Left == W.Right) && O.Top < W.Bottom && O.Bottom > W.Top);
}

pg::TRect TCustomdxBarControl::GetOwnerJoinRect(bool Moved) const {
    if (pg::IsRectEmpty(OwnerItemRect) || !IsOwnerItemAdjacent()) return {};
    TRect W = BoundsRect();
    if (HandleAllocated()) pw::GetWindowRect(handle_, &W);
    const int Width = W.Right - W.Left, Height = W.Bottom - W.Top;
    TRect O = OwnerItemRect;
    pg::OffsetRect(O, -W.Left, -W.Top);
    TRect J{};
    TPoint Onto{};
    if (O.Bottom == 0 || O.Top == Height) {
        // The item lies above or below: the window's top or bottom row, where the two meet.
        const int Y = O.Bottom == 0 ? 0 : Height - 1;
        J = {std::max(1, O.Left + 1), Y, std::min(Width - 1, O.Right - 1), Y + 1};
        Onto = {0, O.Bottom == 0 ? -1 : 1};
    } else {
        const int X = O.Right == 0 ? 0 : Width - 1;
        J = {X, std::max(1, O.Top + 1), X + 1, std::min(Height - 1, O.Bottom - 1)};
        Onto = {O.Right == 0 ? -1 : 1, 0};
    }
    if (Moved) pg::OffsetRect(J, Onto.X + Left(), Onto.Y + Top());
    return J;
}

bool TCustomdxBarControl::IsShadowVisible() const {
    return Painter().BarControlHasShadow(PaintedBar()) && HandleAllocated() &&
           pw::IsWindowVisible(handle_);
}

void TCustomdxBarControl::UpdateShadow() {
    if (!HandleAllocated() || !FShadow) return;
    TRect Window{};
    pw::GetWindowRect(handle_, &Window);
    const bool Joined = !pg::IsRectEmpty(OwnerItemRect) && IsOwnerItemAdjacent();
    FShadow->Update(Joined ? OwnerItemRect : TRect{}, Window);
    FShadow->SetVisible(IsShadowVisible());
}

// --- Painting ---

TdxBarPaintType TCustomdxBarControl::ItemPaintType() const {
    if (IsSubMenuControl()) return ptMenu;
    const bool Sideways = FDockingStyle == dsLeft || FDockingStyle == dsRight;
    return Sideways && Bar() && Bar()->BarRotateWhenVertical() ? ptVert : ptHorz;
}

bool TCustomdxBarControl::IsQuickCustomizeMenu() const {
    return FItemLinks && FItemLinks->Owner() &&
           dynamic_cast<TdxBarQuickSubItem*>(FItemLinks->Owner()->LinksOwnerComponent());
}

void TCustomdxBarControl::FillPaintedBar(TdxBarControlState& State) const {
    State.Manager = FBarManager;
    State.Kind = IsSubMenuControl() ? bckSubMenu : bckToolbar;
    State.QuickCustomizeMenu = IsQuickCustomizeMenu();
    if (const TdxBarControlBar* B = Bar()) {
        State.Bar.Caption = B->BarCaption();
        State.Bar.IsMainMenu = B->BarIsMainMenu();
        State.Bar.IsStatusBar = B->BarIsStatusBar();
    }
    State.Canvas = const_cast<TCustomdxBarControl*>(this)->canvas_.HandleAllocated()
                       ? &const_cast<TCustomdxBarControl*>(this)->canvas_
                       : nullptr;
    State.DockingStyle = FDockingStyle;
    State.Rotated = ItemPaintType() == ptVert;
    State.BkBrush = FBkBrush;
    State.RowSize = FTextSize;
    State.MarkState = FMarkState;
    State.Active = FActive;
    State.ClientRect = ClientRect();
    State.OwnerJoinRect = GetOwnerJoinRect(false);
    auto* Self = const_cast<TCustomdxBarControl*>(this);
    State.OnFillBackground = [Self](pg::HDC DC, const TRect& R) { Self->FillBackground(DC, R); };
}

TdxBarControlState& TCustomdxBarControl::PaintedBar() const {
    FPainted = TdxBarControlState{};
    FillPaintedBar(FPainted);
    return FPainted;
}

void TCustomdxBarControl::FillBackground(pg::HDC DC, const TRect& R) {
    if (FDockingStyle != dsNone)
        Painter().DrawDockedBarBackground(PaintedBar(), DC, R);
    else
        Painter().FillBarBackground(PaintedBar(), DC, R, GetBkBrush());
}

void TCustomdxBarControl::ResetBackgroundCache() {
    FBackgroundCache = std::make_unique<pf::TBitmap>();
}

void TCustomdxBarControl::FillBackgroundRgn(pg::HDC DC, pg::HRGN Region) {
    const TRect Client = ClientRect();
    if (pg::IsRectEmpty(Client)) return;
    if (!FBackgroundCache) FBackgroundCache = std::make_unique<pf::TBitmap>();
    if (FBackgroundCache->Width() != Client.Right || FBackgroundCache->Height() != Client.Bottom) {
        FBackgroundCache->SetSize(Client.Right, Client.Bottom);
        FillBackground(FBackgroundCache->Canvas().Handle(), Client);
    }
    const int Level = pg::SaveDC(DC);
    pg::ExtSelectClipRgn(DC, Region, pg::RGN_AND);
    pg::BitBlt(DC, Client.Left, Client.Top, Client.Width(), Client.Height(),
               FBackgroundCache->Canvas().Handle(), Client.Left, Client.Top, pg::SRCCOPY);
    pg::RestoreDC(DC, Level);
}

pg::HDC TCustomdxBarControl::PaintDC() {
    UpdateCanvasFont();
    canvas_.Require(pg::TCanvas::PenValid | pg::TCanvas::BrushValid | pg::TCanvas::FontValid);
    return canvas_.Handle();
}

void TCustomdxBarControl::Paint() {
    UpdateBkBrush();
    const pg::HDC DC = PaintDC();
    FillBackground(DC, ClientRect());
    if (FItemLinks == nullptr) return;
    const TdxBarPaintType Kind = ItemPaintType();
    for (int I = 0; I < FItemLinks->VisibleItemCount(); ++I) {
        TdxBarItemLink* Link = FItemLinks->VisibleItems(I);
        if (TdxBarItemControl* Control = Link->Control()) Control->Paint(Link->ItemRect, Kind);
    }
    DrawSelectionFrame(DC);
}

// --- Input ---

// While a bar window is active, mouse input reaches only it and the windows it was opened from.
bool TCustomdxBarControl::PassesActiveFilter(const TMessage& Message) const {
    if (!IsMouseMessage(Message.Msg) || GActiveBarControl == nullptr) return true;
    if (GActiveBarControl == this) return true;
    for (const TCustomdxBarControl* C = GActiveBarControl->FParentBarControl; C;
         C = C->FParentBarControl)
        if (C == this) return true;
    return false;
}

void TCustomdxBarControl::WndProc(TMessage& Message) {
    if (!PassesActiveFilter(Message)) return;
    TakeDoubleClickAsPress(Message);
    switch (Message.Msg) {
    case toolkit::base::cxNCSizeChangedMessage:
        RefreshLayout();
        return;
    case pw::WM_MOUSEACTIVATE:
        Message.Result = pw::MA_NOACTIVATE;
        return;
    case pw::WM_ERASEBKGND:
        Message.Result = 1;
        return;
    case pw::WM_LBUTTONDOWN:
        WMLButtonDown(Message);
        return;
    case pw::WM_LBUTTONDBLCLK: {
        // The double click is the selected control's, and only where it lies. Anywhere else
        // (a toolbar in Customize mode, whose links ItemAtPos does not give) it is the second
        // press the user made, and not lost; so it is on a control that has no use for it. The
        // press keeps its message: a toolbar takes it on the maximised child's button that
        // the first click ran as that click's own.
        const TPoint P = pw::LParamToPoint(Message.LParam);
        if (FSelectedControl && FSelectedControl->HandlesDblClick() &&
            pg::PtInRect(ClientRect(), P) && ItemAtPos(P) == FSelectedControl) {
            ControlDblClick(FSelectedControl);
            return;
        }
        WMLButtonDown(Message);
        return;
    }
    case pw::WM_LBUTTONUP:
        WMLButtonUp(Message);
        return;
    case pw::WM_MOUSEMOVE:
        WMMouseMove(Message);
        return;
    case pw::WM_RBUTTONDOWN:
        if (!IsCustomizing()) break;
        CustomizingRightButtonDown(pw::LParamToPoint(Message.LParam));
        return;
    case pw::WM_CAPTURECHANGED:
        WMCaptureChanged(Message);
        break;
    case pw::WM_NCHITTEST:
        TCustomControl::WndProc(Message);
        if (IsNonClientHit(Message)) EndMouseTracking();
        return;
    case pw::WM_MOUSELEAVE:
        FMouseTracked = false;
        WMMouseLeave(Message);
        return;
    case pw::WM_KEYDOWN:
        WMKeyDown(Message);
        return;
    case pw::WM_SETFOCUS:
        WMSetFocus(Message);
        return;
    case pw::WM_CTLCOLOREDIT:
    case pw::WM_CTLCOLORSTATIC: {
        // An embedded edit shows in the window colours whatever the bar behind it looks like.
        const auto DC = static_cast<pg::HDC>(Message.WParam);
        pg::SetTextColor(DC, pg::GetSysColor(pg::COLOR_WINDOWTEXT));
        pg::SetBkColor(DC, pg::GetSysColor(pg::COLOR_WINDOW));
        Message.Result =
            static_cast<platform::core::LRESULT>(pg::GetSysColorBrush(pg::COLOR_WINDOW));
        return;
    }
    case pw::WM_COMMAND:
        // A child edit's change goes back to the edit, which tells its control.
        if (((Message.WParam >> 16) & 0xFFFF) == pw::EN_CHANGE && Message.LParam != 0) {
            Message.Result =
                platform::core::SendMessage(static_cast<pw::HWND>(Message.LParam), pf::CN_COMMAND,
                                            Message.WParam, Message.LParam);
            return;
        }
        break;
    case pw::WM_KILLFOCUS:
        TCustomControl::WndProc(Message);
        if (Message.WParam == 0) HideAll();
        return;
    case pw::WM_NCACTIVATE:
        // The form keeps its active caption while one of its bars is used, and loses it with
        // the bar when the activation goes elsewhere than to the form or another of its bars
        // (another program, a dialog).
        if (!IsCustomizing() && HandleAllocated())
            if (const pw::HWND Parent = pw::GetParent(handle_); Parent != pw::NullHWnd) {
                const auto Next = static_cast<pw::HWND>(Message.LParam);
                if (Message.WParam != 0)
                    platform::core::SendMessage(Parent, pw::WM_NCACTIVATE, 1, 0);
                else if (Next != Parent && (Next == pw::NullHWnd || pw::GetParent(Next) != Parent))
                    platform::core::SendMessage(Parent, pw::WM_NCACTIVATE, 0, 0);
            }
        Message.WParam = 1;
        break;
    case pw::WM_WINDOWPOSCHANGED: {
        TCustomControl::WndProc(Message);
        const auto* Pos = reinterpret_cast<const pw::WINDOWPOS*>(Message.LParam);
        if (!Alive() || Pos == nullptr) return;
        // Moved, or given another frame, with an entry's menu open (a new look): the menu
        // follows the entry.
        if (!(Pos->flags & pw::SWP_NOMOVE) || (Pos->flags & pw::SWP_FRAMECHANGED))
            KeepOpenMenusBeside();
        if ((Pos->flags & (pw::SWP_NOSIZE | pw::SWP_NOMOVE)) != (pw::SWP_NOSIZE | pw::SWP_NOMOVE)) {
            UpdateShadow();
            // A background laid across the dock site (a picture, a gradient) shows another part
            // of it here now.
            ResetBackgroundCache();
        } else if ((Pos->flags & (pw::SWP_SHOWWINDOW | pw::SWP_HIDEWINDOW)) && FShadow)
            FShadow->SetVisible(IsShadowVisible());
        return;
    }
    case pw::WM_DESTROY:
        // The parts are windows this one owns: they go first, through their own controls.
        if (FShadow) FShadow->SetVisible(false);
        if (!(ComponentState() & platform::core::csDestroying)) {
            EndMouseTracking();
            SetMarkState(0);
            FreeControlWindows();
        } else if (FMouseTracked) {
            pw::TRACKMOUSEEVENT Track{pw::TME_CANCEL | pw::TME_LEAVE, handle_, 0};
            pw::TrackMouseEvent(&Track);
            FMouseTracked = false;
        }
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

void TCustomdxBarControl::TakeDoubleClickAsPress(TMessage& Message) const {
    if (!(ControlStyle() & pf::csDoubleClicks) &&
        (Message.Msg == pw::WM_LBUTTONDBLCLK || Message.Msg == pw::WM_RBUTTONDBLCLK ||
         Message.Msg == pw::WM_MBUTTONDBLCLK))
        Message.Msg -= pw::WM_LBUTTONDBLCLK - pw::WM_LBUTTONDOWN;
}

void TCustomdxBarControl::WMLButtonDown(TMessage& Message) {
    UpdateHint(FBarManager, false);
    if (IgnoreNextButtonUp || FItemLinks == nullptr || FItemLinks->VisibleItemCount() == 0) return;
    const TPoint P = pw::LParamToPoint(Message.LParam);
    TdxBarItemControl* Control = pg::PtInRect(ClientRect(), P) ? ItemAtPos(P) : nullptr;
    if (IsCustomizing()) {
        CustomizingButtonDown(Control, P);
        return;
    }
    if (Control == nullptr || !Control->GetEnabled() || !Control->IsSelectable()) return;
    SetSelectedControl(Control);
    if (!Alive() || !HasItemControl(Control)) return;
    auto* Button = dynamic_cast<TdxBarButtonControl*>(Control);
    if (Button) Button->Pressed = true;
    if (auto* Sub = dynamic_cast<TdxBarSubItemControl*>(Control)) Sub->OpenedByMouse = true;
    auto Link = toolkit::base::cxAddObjectLink(Control);
    Control->MouseDown(true);
    // The press's handlers may have freed this window (hid its bar): nothing of it is
    // touched before it is known to live.
    if (!dxBarUnit().BarControlExists(this) || Link->Ref == nullptr || !HasItemControl(Control))
        return;
    // A press that opened the button's drop-down menu lasts until the menu closes: the pointer
    // leaving for the menu must not take the selection, and with it the menu, away.
    if (Button && !Button->DroppedDown()) Button->Pressed = false;
    if (!IsSubMenuControl() && FSelectedControl && FSelectedControl->TracksMouse()) {
        FDownControl = FSelectedControl;
        FDownInside = true;
        pw::SetCapture(Handle());
        FDownControl->Repaint();
    }
}

bool TCustomdxBarControl::PassPressToEdit(TdxBarItemControl* Control, TPoint ClientPoint,
                                          pw::WPARAM Keys) {
    auto* Editing = dynamic_cast<TdxBarWinControl*>(FSelectedControl);
    if (Control == nullptr || Control != Editing || IsCustomizing() || !Editing->Focused() ||
        Editing->Window() == nullptr || pg::PtInRect(Editing->GetWindowRect(), ClientPoint))
        return false;
    // The drop-down button keeps its own press: it opens or closes the list.
    if (auto* Combo = dynamic_cast<TCustomdxBarComboControl*>(Editing);
        Combo && pg::PtInRect(Combo->ButtonPart(Combo->ItemLink()->ItemRect), ClientPoint))
        return false;
    pg::TPoint At = ClientPoint;
    pw::MapWindowPoints(Handle(), Editing->Window()->Handle(), &At, 1);
    platform::core::SendMessage(Editing->Window()->Handle(), pw::WM_LBUTTONDOWN, Keys,
                                pw::MAKELPARAM(At.X, At.Y));
    return true;
}

void TCustomdxBarControl::WMMouseMove(TMessage& Message) {
    if (FDestroyingControls) return;
    const TPoint P = pw::LParamToPoint(Message.LParam);
    if (CustomizingMouseMove(P)) return;
    TdxBarItemControl* Control = pg::PtInRect(ClientRect(), P) ? ItemAtPos(P) : nullptr;
    if (FDownControl) {
        const bool Inside = Control == FDownControl;
        if (Inside != FDownInside) {
            FDownInside = Inside;
            FDownControl->Repaint();
        }
    }
    const TPoint Screen = ClientToScreen(P);
    if (IsMouseStill(Screen)) return;
    FLastMousePos = Screen;
    if (GActiveBarControl == nullptr || GActiveBarControl == this) UpdateCursor(Control, P);
    // While an edit is typed into, the mouse wandering over the bars moves no selection.
    if (EditedWindowControl()) return;
    BeginMouseTracking();
    if (Control && Control == FSelectedControl && dynamic_cast<TdxBarButtonControl*>(Control))
        Control->Repaint();
    if (Control && !Control->CanSelect()) Control = nullptr;
    if (Control == nullptr && FActive && !IsSubMenuControl()) return;
    if (FDownControl) return;
    if (Control == nullptr && FSelectedControl && FSelectedControl->GetSubBarControl()) return;
    SetMouseSelectedControl(Control);
}

// Over the text part of an edit the pointer is the I-beam, unless another edit is being typed
// into; elsewhere the window's own.
void TCustomdxBarControl::UpdateCursor(TdxBarItemControl* Control, TPoint ClientPoint) {
    pf::TCursor Shape = pf::crDefault;
    if (auto* Edit = dynamic_cast<TdxBarWinControl*>(Control);
        Edit && pg::PtInRect(Edit->GetWindowRect(), ClientPoint)) {
        const TdxBarItemControl* Editing = EditedWindowControl();
        if (Editing == nullptr || Editing == Edit) Shape = pf::crIBeam;
    }
    SetCursor(Shape);
}

TdxBarItemControl* TCustomdxBarControl::EditedWindowControl() const {
    auto* Edit =
        dynamic_cast<TdxBarWinControl*>(FBarManager ? FBarManager->SelectedItem() : nullptr);
    return Edit && Edit->Focused() ? Edit : nullptr;
}

// --- Leave tracking, focus and keys ---

void TCustomdxBarControl::BeginMouseTracking() {
    if (FMouseTracked || !HandleAllocated()) return;
    FMouseTracked = true;
    pw::TRACKMOUSEEVENT Track{pw::TME_LEAVE, handle_, 0};
    pw::TrackMouseEvent(&Track);
}

void TCustomdxBarControl::EndMouseTracking() {
    if (!FMouseTracked || !HandleAllocated()) return;
    pw::TRACKMOUSEEVENT Track{pw::TME_CANCEL | pw::TME_LEAVE, handle_, 0};
    pw::TrackMouseEvent(&Track);
    // The window hears the leave even when the cursor has not left yet (it went to the frame).
    platform::core::SendMessage(handle_, pw::WM_MOUSELEAVE, 0, 0);
}

bool TCustomdxBarControl::IsNonClientHit(const TMessage& Message) const {
    return Message.Result != pw::HTCLIENT;
}

void TCustomdxBarControl::WMMouseLeave(TMessage&) {
    if (FMarkState == 1) SetMarkState(0);
    if (!Alive() || IsCustomizing()) return;
    // A button held down keeps its selection until the button comes up.
    if (SelectionIsPressedButton() ||
        (dynamic_cast<TdxBarButtonControl*>(FSelectedControl) &&
         (FSelectedControl == FDownControl || FSelectedControl->IsPressedByMouse())))
        return;
    // An edit that owns the input keeps it: the mouse left for the edit's own window, which
    // shows over the control as soon as it is clicked.
    if (FSelectedControl && FSelectedControl->IsWindowControl() && FSelectedControl->Active())
        return;
    SetMouseSelectedControl(nullptr);
}

void TCustomdxBarControl::WMSetFocus(TMessage& Message) {
    TCustomControl::WndProc(Message);
    if (FSelectedControl && FSelectedControl->IsWindowControl()) return;
    // While the user customizes, the focus goes back to the form in use (the Customize
    // dialog); the window stays above it meanwhile, so that the dialog does not cover it.
    if (pf::TCustomForm* Active = pf::Screen().ActiveForm();
        IsCustomizing() && Active && Active->HandleAllocated() && HandleAllocated()) {
        const pw::UINT Flags = pw::SWP_NOMOVE | pw::SWP_NOSIZE | pw::SWP_NOACTIVATE;
        const pw::HWND Wnd = handle_;
        pw::SetWindowPos(Wnd, pw::HWND_TOPMOST, 0, 0, 0, 0, Flags);
        // The focus change may close this window (a menu): only its handle is touched after.
        pw::SetFocus(Active->Handle());
        if (platform::core::IsWindow(Wnd))
            pw::SetWindowPos(Wnd, pw::HWND_NOTOPMOST, 0, 0, 0, 0, Flags);
        return;
    }
    pf::TCustomForm* Form = FBarManager ? FBarManager->Form() : nullptr;
    if (Form == nullptr || !Form->HandleAllocated()) return;
    pw::HWND Target = Form->Handle();
    if (!pw::IsWindowVisible(Target)) Target = pw::GetWindow(Target, pw::GW_HWNDNEXT);
    if (Target != pw::NullHWnd) pw::SetFocus(Target);
}

int TCustomdxBarControl::KeyReachableCount() const {
    if (FItemLinks == nullptr) return 0;
    const int Count = FItemLinks->VisibleItemCount();
    // A toolbar's keys reach only the links it has room for, from its first on: those past
    // the first one cut off are reached through its mark.
    const TdxBarItemLinksOwner* Owner = FItemLinks->Owner();
    if (!Owner || Owner->LinksOwnerKind() != TdxBarLinksOwnerKind::Bar) return Count;
    const TRect Client = ClientRect();
    int Whole = 0;
    while (Whole < Count) {
        const TRect R = FItemLinks->VisibleItems(Whole)->ItemRect;
        if (pg::IsRectEmpty(R) || R.Left < Client.Left || R.Top < Client.Top ||
            R.Right > Client.Right || R.Bottom > Client.Bottom)
            break;
        ++Whole;
    }
    return Whole;
}

std::vector<TdxBarItemLink*> TCustomdxBarControl::SelectableLinks() const {
    std::vector<TdxBarItemLink*> Links;
    const int Count = KeyReachableCount();
    for (int I = 0; I < Count; ++I)
        if (TdxBarItemLink* Link = FItemLinks->VisibleItems(I);
            Link->Control() && Link->Control()->CanSelect())
            Links.push_back(Link);
    return Links;
}

TdxBarItemControl* TCustomdxBarControl::SelectableControl(int Step, bool First) const {
    if (FItemLinks == nullptr) return nullptr;
    const int Count = KeyReachableCount();
    auto Selectable = [this](int I) {
        TdxBarItemControl* C = FItemLinks->VisibleItems(I)->Control();
        return C && C->CanSelect() ? C : nullptr;
    };
    int Start = -1;
    for (int I = 0; I < Count && Step != 0; ++I)
        if (FItemLinks->VisibleItems(I)->Control() == FSelectedControl && FSelectedControl)
            Start = I;
    if (Step == 0 || Start < 0) {
        for (int N = 0; N < Count; ++N)
            // With nothing selected, either direction starts at the first link.
            if (TdxBarItemControl* C = Selectable(First || Step != 0 ? N : Count - 1 - N)) return C;
        return nullptr;
    }
    for (int N = 1; N <= Count; ++N)
        if (TdxBarItemControl* C = Selectable(((Start + Step * N) % Count + Count) % Count))
            return C;
    return nullptr;
}

int TCustomdxBarControl::RemapArrowKey(int Key) const {
    const bool Vertical =
        !IsSubMenuControl() && (FDockingStyle == dsLeft || FDockingStyle == dsRight);
    if (Vertical) {
        switch (Key) {
        case pw::VK_LEFT:
            return pw::VK_UP;
        case pw::VK_UP:
            return pw::VK_LEFT;
        case pw::VK_RIGHT:
            return pw::VK_DOWN;
        case pw::VK_DOWN:
            return pw::VK_RIGHT;
        default:
            break;
        }
    } else if (IsSubMenuControl()) {
        // A menu moves along its rows with Up and Down; Left and Right are its own.
        if (Key == pw::VK_LEFT || Key == pw::VK_RIGHT)
            Key = 0;
        else if (Key == pw::VK_UP)
            Key = pw::VK_LEFT;
        else if (Key == pw::VK_DOWN)
            Key = pw::VK_RIGHT;
    }
    return Key;
}

void TCustomdxBarControl::WMKeyDown(TMessage& Message) {
    int Key = static_cast<int>(Message.WParam);
    if (Key == pw::VK_F1) {
        RequestHelp();
        return;
    }
    Key = RemapArrowKey(Key);
    const bool Tab = Key == pw::VK_TAB;
    if (Tab) {
        const bool Backward = pw::GetKeyState(pw::VK_SHIFT) < 0;
        if (pw::GetKeyState(pw::VK_CONTROL) < 0) {
            // Ctrl+Tab: menu mode goes on to another toolbar, from the one this window hangs on.
            if (auto* Toolbar = dynamic_cast<TdxBarControl*>(GetRootToolbarControl(this)))
                Toolbar->MoveToNextToolbar(Backward);
            return;
        }
        Key = Backward ? pw::VK_LEFT : pw::VK_RIGHT;
    }
    TdxBarItemControl* Next = nullptr;
    switch (Key) {
    case pw::VK_LEFT:
    case pw::VK_RIGHT:
        Next = SelectableControl(Key == pw::VK_LEFT ? -1 : 1, false);
        break;
    case pw::VK_HOME:
    case pw::VK_END:
        Next = SelectableControl(0, Key == pw::VK_HOME);
        break;
    default:
        // A control that takes the key itself (an edit) has it before the accelerators.
        if (FSelectedControl && FSelectedControl->GetEnabled() && FSelectedControl->WantsKey(Key))
            return;
        if (SelectByAccel(static_cast<std::uint16_t>(Key))) Message.WParam = 0;
        return;
    }
    if (Next == nullptr || !Alive()) return;
    SetSelectedControl(Next);
    // Tab onto an embedded edit opens it for typing, as a click on it would.
    if (Tab && Alive() && FSelectedControl == Next && Next->IsWindowControl()) Next->Click(false);
}

bool TCustomdxBarControl::SelectByAccel(std::uint16_t Key) {
    const auto Char = pw::MapVirtualKey(Key, pw::MAPVK_VK_TO_CHAR);
    if (FItemLinks == nullptr || !IsAccelKey(static_cast<std::uint16_t>(Char))) return false;
    const pf::TShiftState Shift = GetShiftStateByKeys();
    const TdxBarItemLink* Start = FSelectedControl ? FSelectedControl->ItemLink() : nullptr;
    TdxBarItemLink* First = FItemLinks->FindAccel(Key, Shift, Start);
    // The letter of a disabled item is nobody's.
    if (First == nullptr || First->Control() == nullptr || !First->Control()->GetEnabled())
        return false;
    // Counted round the links back to the first match: two matches only move the selection.
    int Matches = 0;
    bool HiddenMatch = false;
    for (TdxBarItemLink* Link = First; Link && Matches < FItemLinks->CanVisibleItemCount();) {
        ++Matches;
        if (Link->GetVisibleIndex() < 0) HiddenMatch = true;
        Link = FItemLinks->FindAccel(Key, Shift, Link);
        if (Link == First) break;
    }
    // A collapsed personalised menu shows the link the letter asks for: it expands, and the
    // link's control is made anew.
    if (HiddenMatch && IsSubMenuControl() && FBarManager && FBarManager->GetPaintStyle() != 0) {
        SetMarkState(2);
        if (!Alive()) return true;
    }
    TdxBarItemControl* Control = First->Control();
    if (Control == nullptr || !HasItemControl(Control)) return true;
    SetSelectedControl(Control);
    // The only item of that letter runs, as Enter runs the selection.
    if (Matches == 1 && Alive() && HandleAllocated() && FSelectedControl == Control)
        platform::core::SendMessage(handle_, pw::WM_KEYDOWN, pw::VK_RETURN, 0);
    return true;
}

// While a bar window has the keys, F1 reaches it: it asks its manager's form for help with
// WM_HELP about this window, and the form's manager answers with the selected item's help.
void TCustomdxBarControl::RequestHelp() {
    pf::TCustomForm* Form = FBarManager ? FBarManager->Form() : nullptr;
    if (Form == nullptr || !Form->HandleAllocated() || !HandleAllocated()) return;
    pw::HELPINFO Info;
    Info.iContextType = pw::HELPINFO_WINDOW;
    Info.hItemHandle = Handle();
    pw::GetCursorPos(&Info.MousePos);
    // As the platform asks for help: of the window with the focus, else of the active one;
    // the bar unit's hook takes the request to the form whose menu is open.
    pw::HWND Target = pw::GetFocus();
    if (Target == pw::NullHWnd) Target = pw::GetActiveWindow();
    if (Target == pw::NullHWnd) Target = Form->Handle();
    platform::core::SendMessage(Target, pw::WM_HELP, 0,
                                reinterpret_cast<platform::core::LPARAM>(&Info));
}

void TCustomdxBarControl::WMLButtonUp(TMessage& Message) {
    if (IgnoreNextButtonUp) {
        IgnoreNextButtonUp = false;
        return;
    }
    if (CustomizingButtonUp()) return;
    const bool HadDown = FDownControl != nullptr;
    // Letting the capture go clears DownControl (WM_CAPTURECHANGED).
    if (HadDown && pw::GetCapture() == handle_) pw::ReleaseCapture();
    FDownControl = nullptr;
    const TPoint P = pw::LParamToPoint(Message.LParam);
    if (pg::PtInRect(ClientRect(), P) && FActive) {
        TdxBarItemControl* Control = ItemAtPos(P);
        if (Control && Control == FSelectedControl && Control->IsSelectable() &&
            Control->GetEnabled()) {
            Control->ControlClick(true);
        } else if (Control && !Control->GetEnabled() && Control != FSelectedControl &&
                   !IsSubMenuControl() && !SelectionIsPressedButton()) {
            HideAll();
        }
    }
    // The command may have freed this window (a modal loop in it let a closed quick-customise
    // bar go): nothing of it is touched unless it lives.
    if (HadDown && dxBarUnit().BarControlExists(this)) HideAll();
}

bool TCustomdxBarControl::SelectionIsPressedButton() const {
    const auto* Button = dynamic_cast<const TdxBarButtonControl*>(FSelectedControl);
    return Button && Button->Pressed;
}

void TCustomdxBarControl::WMCaptureChanged(TMessage&) {
    FDragPending = false;
    if (FDownControl) {
        TdxBarItemControl* Old = FDownControl;
        FDownControl = nullptr;
        FDownInside = false;
        Old->Repaint();
    }
}

// --- Shared routines ---

TCustomdxBarControl* GetRootBarControl(TCustomdxBarControl* Window) {
    if (Window == nullptr) return nullptr;
    for (TCustomdxBarControl* Up = Window->ParentBarControl();
         Up && dxBarUnit().BarControlExists(Up) &&
         (Up->ComponentState() & platform::core::csDestroying) == 0;
         Up = Up->ParentBarControl())
        Window = Up;
    return Window;
}

TCustomdxBarControl* GetRootToolbarControl(TCustomdxBarControl* Window) {
    TCustomdxBarControl* Root = GetRootBarControl(Window);
    return Root && !Root->IsSubMenuControl() ? Root : nullptr;
}

TCustomdxBarControl* GetItemControlRootBarControl(const TdxBarItemControl* Control) {
    return Control ? GetRootBarControl(Control->Parent()) : nullptr;
}

TCustomdxBarControl* GetParentToolbarControl(const TdxBarItemControl* Control) {
    TCustomdxBarControl* Root = GetItemControlRootBarControl(Control);
    return Root && !Root->IsSubMenuControl() ? Root : nullptr;
}

bool IsVerticalBarControl(const TCustomdxBarControl* Window) {
    return Window && !Window->IsSubMenuControl() &&
           (Window->DockingStyle() == dsLeft || Window->DockingStyle() == dsRight);
}

bool IsRotatedBarControl(const TCustomdxBarControl* Window) {
    return IsVerticalBarControl(Window) && Window->Bar() && Window->Bar()->BarRotateWhenVertical();
}

} // namespace toolkit::bars
