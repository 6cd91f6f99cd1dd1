#include "toolkit/bars/windows/dx_bar_button_control.h"

#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "toolkit/base/object_links.h"
#include "toolkit/base/office11.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/text_out.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

const TdxBarItemControlClass& TdxBarButtonControl::ClassRef() {
    static const TdxBarItemControlClass Class(
        "TdxBarButtonControl", &TdxBarItemControl::ClassRef(),
        pc::ConstructorOf<TdxBarButtonControl, TdxBarItemControl, TdxBarItemLink*>());
    return Class;
}

namespace {
// Width of a caption without its accelerator marks, in the manager's font, or in Font when
// given (a menu's).
int CaptionWidth(TdxBarManager* Manager, const std::string& Caption, pg::HFONT Font = {}) {
    if (Manager == nullptr) return 0;
    const std::string Text = RemoveAccelChars(Caption);
    const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    pg::SelectObject(DC, Font != pg::HFONT{} ? Font : Manager->Font().Handle());
    pg::TSize Size{};
    pg::GetTextExtentPoint32(DC, Text.c_str(), static_cast<int>(Text.size()), &Size);
    pg::DeleteDC(DC);
    return Size.cx;
}

bool IsCaptionStyle(TdxBarPaintStyle Style) {
    return Style == psCaption || Style == psCaptionGlyph;
}
} // namespace

TdxBarButtonControl::~TdxBarButtonControl() {
    if (!FDroppedDown) return;
    FDroppedDown = false;
    if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(FDropDownWindow);
        Menu && dxBarUnit().BarControlExists(Menu) && !Menu->Closing())
        Menu->HideAndFree();
}

namespace {
// The control of Window whose drop-down of Item is open: the one the menu's closing concerns,
// though the window has made its controls anew since the menu opened.
TdxBarButtonControl* DroppedDownIn(TCustomdxBarControl& Window, const TdxBarItem* Item) {
    TdxBarItemLinks* Links = Window.ItemLinks();
    if (Links == nullptr) return nullptr;
    for (int I = 0; I < Links->Count(); ++I)
        if (auto* C = dynamic_cast<TdxBarButtonControl*>(Links->Items(I)->Control());
            C && C->DroppedDown() && C->Item() == Item && Window.HasItemControl(C))
            return C;
    return nullptr;
}
} // namespace

void TdxBarButtonControl::LetGoOfUse(TdxBarItemControlUse& Use) {
    TdxBarItemControl::LetGoOfUse(Use);
    if (!FDroppedDown) return;
    Use.Menu = FDropDownWindow;
    Use.DroppedDown = true;
    Use.Pressed = Pressed;
    FDroppedDown = false;
    FDropDownWindow = nullptr;
}

void TdxBarButtonControl::TakeOverUse(TdxBarItemControlUse& Use) {
    TdxBarItemControl::TakeOverUse(Use);
    if (!Use.DroppedDown) return;
    FDroppedDown = true;
    Pressed = Use.Pressed;
    FDropDownWindow = Use.Menu;
    // The menu knows this control as its button from now on: the one it knew went with the old
    // layout, and its address may be taken by another control.
    if (TdxBarSubMenuControl* Menu = KeepMenuBeside(Use.Menu)) Menu->SetDropDownButtonControl(this);
    Repaint();
}

bool TdxBarButtonControl::IsDropDownButton() const {
    const TdxBarButton* B = Button();
    return B != nullptr && B->ButtonStyle() == bsDropDown;
}

bool TdxBarButtonControl::MenuRowChecked() const {
    const TdxBarButton* B = Button();
    return B != nullptr && B->Down() && !CaptionOnlyInMenu();
}

bool TdxBarButtonControl::CaptionOnlyInMenu() const {
    // A menu row that shows only its caption has no glyph cell to check: its down state stays
    // unseen there.
    if (!ItemLink() || IsInToolbar()) return false;
    const TdxBarPaintStyle Style = ItemLink()->GetPaintStyle();
    return Style == psCaption || Style == psCaptionInMenu;
}

std::string TdxBarButtonControl::ShortCutText() const {
    const pf::TShortCut Key = GetShortCut();
    return Key == 0 ? std::string() : pf::ShortCutToText(Key);
}

TdxBarPaintStyle TdxBarButtonControl::EffectivePaintStyle() const {
    TdxBarPaintStyle Style = ItemLink() ? ItemLink()->GetPaintStyle() : psStandard;
    if (IsInToolbar()) AdjustPaintStyle(Style);
    return Style;
}

void TdxBarButtonControl::AdjustPaintStyle(TdxBarPaintStyle& Style) const {
    if (Style == psStandard && !HasImage()) Style = psCaption;
}

void TdxBarButtonControl::GlyphChanged() {
    if (ItemLink() && ItemLink()->GetGlyph() && !ItemLink()->GetGlyph()->Empty())
        TdxBarItemControl::GlyphChanged();
    else
        Changed();
}

void TdxBarButtonControl::EnabledChanged() {
    TCustomdxBarControl* Window = Parent();
    if (FDroppedDown && !GetEnabled() && Window != nullptr) {
        auto Self = toolkit::base::cxAddObjectLink(this);
        Window->HideAll();
        if (Self->Ref == nullptr) return;
    }
    TdxBarItemControl::EnabledChanged();
}

void TdxBarButtonControl::ControlInactivate(bool Immediately) {
    TdxBarItemControl::ControlInactivate(Immediately);
    CloseDropDown();
}

void TdxBarButtonControl::MouseDown(bool ByMouse) {
    TdxBarItemControl::MouseDown(ByMouse);
    if (IsDropDownButton() && IsDropDownPartPressed()) {
        DropDown(true);
        return;
    }
    if (!IsInToolbar() && !IsDropDownButton()) return;
    Repaint();
}

void TdxBarButtonControl::KeyDown(std::uint16_t Key) {
    if (Key == pw::VK_UP || Key == pw::VK_RIGHT || Key == pw::VK_DOWN) DropDown(false);
}

bool TdxBarButtonControl::WantsKey(std::uint16_t Key) const {
    if (TdxBarItemControl::WantsKey(Key)) return true;
    if (!IsDropDownButton()) return false;
    if (IsInToolbar()) return Key == pw::VK_UP || Key == pw::VK_DOWN;
    return Key == pw::VK_RIGHT;
}

TCustomdxBarControl* TdxBarButtonControl::GetSubBarControl() const {
    // The window it opened, though the button has been given another menu or style since.
    auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(FDropDownWindow);
    if (!FDroppedDown || Menu == nullptr || !dxBarUnit().BarControlExists(Menu) || Menu->Closing())
        return nullptr;
    return Menu;
}

void TdxBarButtonControl::DropDown(bool ByMouse) {
    TdxBarButton* B = Button();
    TCustomdxBarControl* Window = Parent();
    if (FDroppedDown || !GetEnabled() || B == nullptr || !B->DropDownEnabled() ||
        B->DropDownMenu() == nullptr || Window == nullptr)
        return;
    FDroppedDown = true;
    if (!Active()) ControlActivate(true);
    Repaint();
    // Below the button in a horizontal toolbar; beside it in a menu or a vertical toolbar.
    const TRect R = Window->GetDrawnItemRect(this);
    const auto* Bar = dynamic_cast<TdxBarControl*>(Window);
    const bool Below = Bar != nullptr && !Bar->IsDockedVertically();
    pg::TPoint P = Below ? pg::TPoint{R.Left, R.Bottom} : pg::TPoint{R.Right, R.Top};
    if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Window)) P.Y -= Menu->GetBorderSize();
    P = Window->ClientToScreen(P);
    // What the menu's opening handlers change of the window is laid out once it is open.
    TLayoutHold Hold(*Window);
    auto Self = toolkit::base::cxAddObjectLink(this);
    OpenDropDownMenu(*B, P, !ByMouse);
    if (Self->Ref == nullptr) return;
    if (FDroppedDown && Painter().RepaintAfterMenuOpened()) Repaint();
}

void TdxBarButtonControl::OpenDropDownMenu(TdxBarButton& B, pg::TPoint P, bool ByKeyboard) {
    TdxBarPopupMenu* Menu = B.DropDownMenu();
    TCustomdxBarControl* Window = Parent();
    if (Menu == nullptr || Window == nullptr) return;
    const TRect Avoid = Window->GetDrawnItemScreenRect(this);
    const auto* Bar = dynamic_cast<TdxBarControl*>(Window);
    const bool Below = Bar != nullptr && !Bar->IsDockedVertically();
    const int OwnerWidth = Below ? 0 : Avoid.Right - Avoid.Left;
    const int OwnerHeight = Below ? Avoid.Bottom - Avoid.Top : 0;
    // The menu's window outlives this call: the control hears of its closing. Its window
    // belongs to the bar window the button stands on.
    const bool ReturnAtOnce = Menu->ReturnAtOnce;
    pc::TComponent* const OwnerControl = Menu->OwnerControl;
    TdxBarItemControl* const DropDownButtonControl = Menu->DropDownButtonControl;
    Menu->ReturnAtOnce = true;
    Menu->OwnerControl = Window;
    Menu->DropDownButtonControl = this;
    // The menu's opening handlers may free the menu, the button or its bar (hiding it).
    auto Self = toolkit::base::cxAddObjectLink(this);
    auto MenuAlive = toolkit::base::cxAddObjectLink(Menu);
    const TdxBarItem* const OwnItem = Item();
    auto Restore = [&] {
        if (MenuAlive->Ref == nullptr) return;
        Menu->ReturnAtOnce = ReturnAtOnce;
        Menu->OwnerControl = OwnerControl;
        Menu->DropDownButtonControl = DropDownButtonControl;
    };
    try {
        Menu->PopupEx(P.X, P.Y, OwnerWidth, OwnerHeight, !ByKeyboard, &Avoid);
    } catch (...) {
        Restore();
        if (Self->Ref) DropDownClosed();
        throw;
    }
    Restore();
    TdxBarSubMenuControl* Opened = MenuAlive->Ref ? Menu->GetSubMenuControl() : nullptr;
    if (Self->Ref == nullptr) {
        // The button went while its menu opened: the menu has nothing to hang from.
        if (Opened) Opened->HideAndFree();
        return;
    }
    if (MenuAlive->Ref == nullptr) {
        DropDownMenuFreed();
        return;
    }
    if (Opened == nullptr || !dxBarUnit().BarControlExists(Window)) {
        DropDownClosed();
        return;
    }
    FDropDownWindow = Opened;
    Opened->SetParentBarControl(Window);
    if (Window->IsSubMenuControl()) Window->SetSubMenuControl(Opened);
    // Placed its parent menu's border above its row, as DropDown measures.
    if (auto* Row = dynamic_cast<TdxBarSubMenuControl*>(Window))
        Opened->OwnerRowBorder = Row->GetBorderSize();
    std::shared_ptr<toolkit::base::TcxObjectLink> WindowLink =
        toolkit::base::cxAddObjectLink(Window);
    std::shared_ptr<toolkit::base::TcxObjectLink> PopupLink = std::move(MenuAlive);
    auto Closed = Opened->OnCloseUp;
    // The button lets go of its menu before the menu's own close-up runs: a handler of the
    // close-up finds the button no longer dropped down and its bar out of menu use. The button
    // is found by its item: the window may have made its controls anew meanwhile. A menu that
    // closes because the program freed it ends nothing of the window's use.
    Opened->OnCloseUp = [Closed, WindowLink, PopupLink, Item = OwnItem](pc::TObject* Sender) {
        if (auto* W = dynamic_cast<TCustomdxBarControl*>(WindowLink->Ref))
            if (TdxBarButtonControl* C = DroppedDownIn(*W, Item)) {
                if (PopupLink->Ref)
                    C->DropDownWindowClosed();
                else
                    C->DropDownMenuFreed();
            }
        if (Closed) Closed(Sender);
    };
    if (ByKeyboard)
        if (TdxBarItemControl* First = Opened->FirstSelectableControl())
            Opened->SetSelectedControl(First);
}

void TdxBarButtonControl::DropDownClosed() {
    if (!FDroppedDown) return;
    FDroppedDown = false;
    FDropDownWindow = nullptr;
    Pressed = false;
    TCustomdxBarControl* Window = Parent();
    if (Window == nullptr || !dxBarUnit().BarControlExists(Window)) return;
    if (auto* Bar = dynamic_cast<TdxBarControl*>(Window)) Bar->MenusOpen = false;
    // A menu forgets the child it opened.
    if (auto* Child = dynamic_cast<TdxBarSubMenuControl*>(Window->SubMenuControl());
        Child && Child->Closing())
        Window->SetSubMenuControl(nullptr);
    Repaint();
}

void TdxBarButtonControl::DropDownMenuFreed() {
    TCustomdxBarControl* Window = Parent();
    DropDownClosed();
    if (Window == nullptr || !dxBarUnit().BarControlExists(Window)) return;
    // The press on the arrow part that opened the menu is not a click of the button: its
    // release runs nothing.
    if (Active() && IsPressedByMouse()) Window->IgnoreNextButtonUp = IsDropDownPartPressed();
    // A toolbar with nothing open is left, as when its button goes; a menu the button stands
    // in stays open, as when a menu opened from it goes.
    if (!Window->IsSubMenuControl() && Window->InUse()) Window->HideAll();
}

void TdxBarButtonControl::DropDownWindowClosed() {
    TCustomdxBarControl* Window = Parent();
    DropDownClosed();
    if (Window == nullptr || !dxBarUnit().BarControlExists(Window)) return;
    Repaint();
    // The window itself let the button go (its selection moves on, it closes): what follows
    // is the window's, which must not be closed under it.
    if (!Active()) return;
    if (IsPressedByMouse()) {
        // The press that closed the menu landed on this button: its release must not open the
        // menu again from the arrow, and a toolbar's use ends with the menu.
        Window->IgnoreNextButtonUp = IsDropDownPartPressed();
        if (!Window->IsSubMenuControl()) Window->HideAll();
    } else if (pw::GetKeyState(pw::VK_ESCAPE) >= 0 && pw::GetKeyState(pw::VK_LEFT) >= 0 &&
               pw::GetKeyState(pw::VK_RIGHT) >= 0) {
        // Closed by a command or from outside; the keys that step back keep the bar in use.
        Window->HideAll();
    }
}

void TdxBarButtonControl::CloseDropDown() {
    if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(GetSubBarControl())) Menu->HideAndFree();
}

void TdxBarButtonControl::ControlClick(bool ByMouse) {
    if (FDroppedDown) return;
    if (TdxBarButton* B = Button(); B && B->ButtonStyle() == bsChecked) B->SetDown(!B->Down());
    ControlInactivate(true);
    TdxBarItemControl::ControlClick(ByMouse);
}

bool TdxBarButtonControl::IsSelected() const {
    return (TdxBarItemControl::IsSelected() && !(Parent() && Parent()->IsCustomizing())) ||
           InClick();
}

bool TdxBarButtonControl::ClosesMenusOnClick() const {
    if (IsInToolbar()) return true;
    TdxBarButton* B = Button();
    return B == nullptr || B->CloseSubMenuOnClick;
}

int TdxBarButtonControl::GetDropDownWidth() const {
    if (!IsInToolbar()) return Parent() ? Parent()->WidthMetric() : 0;
    TdxBarManager* Manager = BarManager();
    return Manager ? Manager->ArrowWidth() : 0;
}

int TdxBarButtonControl::GetButtonHeight() const {
    TdxBarManager* Manager = BarManager();
    const TCustomdxBarControl* Bar = Parent();
    int Result = 0;
    if (!IsInToolbar()) {
        Result = Bar ? Bar->TextSize() : 0;
        Painter().AdjustGlyphAreaWidth(Result);
    } else {
        const TdxBarPaintStyle Style = EffectivePaintStyle();
        const int ButtonHeight = Manager ? Manager->ButtonHeight() : 0;
        if (IsCaptionStyle(Style))
            Result = std::max(Bar ? Bar->TextSize() : 0, ButtonHeight);
        else
            Result = ButtonHeight;
    }
    if (TdxBarButton* B = Button(); B && B->Lowered())
        Result += 2 * Painter().ButtonLoweredBorder(PaintedItem());
    return Result;
}

int TdxBarButtonControl::GetButtonWidth() const {
    TdxBarManager* Manager = BarManager();
    const TCustomdxBarControl* Bar = Parent();
    int Result = 0;
    const int Caption = CaptionWidth(Manager, GetCaption());
    if (!IsInToolbar()) {
        // A menu measures in its own font.
        const pg::HFONT MenuFont = Bar ? Bar->GetFontHandle() : pg::HFONT{};
        const int H = Bar ? Bar->TextSize() : 0;
        Result = CaptionWidth(Manager, GetCaption(), MenuFont) + (H * 2 + 3) + 3;
        // The shortcut's column: its text and a gap of the row's height less 6.
        if (const std::string Keys = ShortCutText(); !Keys.empty())
            Result += CaptionWidth(Manager, Keys, MenuFont) + H - 6;
        Painter().AdjustCaptionAreaWidth(Result);
    } else {
        const int ButtonWidth = Manager ? Manager->ButtonWidth() : 0;
        switch (EffectivePaintStyle()) {
        case psCaption:
            Result = Caption + (Manager ? std::abs(Manager->Font().Size()) : 0);
            break;
        case psCaptionGlyph:
            Result = Caption + ButtonWidth + 4;
            break;
        default:
            Result = ButtonWidth;
            break;
        }
    }
    if (TdxBarButton* B = Button(); B && B->Lowered())
        Result += 2 * Painter().ButtonLoweredBorder(PaintedItem());
    return Result;
}

int TdxBarButtonControl::GetDefaultHeight() const {
    if (Parent() && Parent()->ItemPaintType() == ptVert && IsCaptionStyle(EffectivePaintStyle()))
        return GetButtonWidth();
    return GetButtonHeight();
}

int TdxBarButtonControl::GetDefaultWidth() const {
    int Result = GetButtonWidth();
    if (Parent() && Parent()->ItemPaintType() == ptVert && IsCaptionStyle(EffectivePaintStyle()))
        Result = GetButtonHeight();
    if (IsInToolbar() && Button() && Button()->ButtonStyle() == bsDropDown)
        Result += GetDropDownWidth();
    return Result;
}

bool TdxBarButtonControl::IsDropDownPartPressed() const {
    if (!IsPressedByMouse() || !ItemLink() || !Parent()) return false;
    TRect Arrow = ItemLink()->ItemRect;
    Arrow.Left = Arrow.Right - GetDropDownWidth();
    pg::TPoint P{};
    platform::win::GetCursorPos(&P);
    return pg::PtInRect(Arrow, Parent()->ScreenToClient(P));
}

bool TdxBarButtonControl::IsDropDownShown() const {
    return Painter().IsHotTrackStyle() && FDroppedDown && GetSubBarControl() != nullptr;
}

bool TdxBarButtonControl::IsDrawnDown(bool Selected) const {
    if (!Painter().IsHotTrackStyle()) return false;
    // High contrast has no light selection to tell a hot button by: it shows it down.
    if ((toolkit::base::IsHighContrastWhite() || toolkit::base::IsHighContrastBlack()) &&
        Selected && !FDroppedDown)
        return true;
    const bool Down = Button() && Button()->Down();
    if (!Selected && !Down) return false;
    if (Down && !Selected && !IsPressedByMouse()) return false;
    return Painter().ShowsCheckedAsPressed();
}

void TdxBarButtonControl::FillPaintedItem(TdxBarItemControlState& State) const {
    TdxBarItemControl::FillPaintedItem(State);
    if (TdxBarButton* B = Button()) {
        State.CheckStyle = B->ButtonStyle() == bsChecked;
        State.Checked = B->Down() && !CaptionOnlyInMenu();
    }
}

TdxBarItemStates TdxBarButtonControl::ArrowPartStates(const TdxBarItemStates& S) const {
    // The classic looks show the open menu as the arrow part held down; the flat looks draw
    // the open part as one box with the menu instead.
    TdxBarItemStates Arrow = S;
    if (!Painter().IsHotTrackStyle()) Arrow.Pressed = FDroppedDown;
    return Arrow;
}

void TdxBarButtonControl::Paint(const TRect& Rect, TdxBarPaintType Kind) {
    if (pg::IsRectEmpty(Rect) || Parent() == nullptr) return;
    TdxBarButton* B = Button();
    TRect R = Rect;
    const TdxBarItemControlState& Painted = PaintedItem();
    const pg::HDC DC = Parent()->PaintDC();
    if (B && B->Lowered()) Painter().DrawControlBorder(Painted, DC, R);
    const bool Selected = IsSelected();
    TdxBarItemStates S = PaintStates(Kind);
    S.Selected = Selected;
    if (Kind == ptMenu) {
        // The row draws its glyph cell and its caption in the caption column; the shortcut
        // goes at the right, clear of the arrow column.
        S.Down = MenuRowChecked();
        Painter().DrawMenuButton(Painted, DC, R, S);
        if (const std::string Keys = ShortCutText(); !Keys.empty()) {
            TRect Text = R;
            Text.Right -= R.Height() + 5;
            // The flat looks keep the row's text colour on their light selection.
            const bool Flat = Painter().IsHotTrackStyle() &&
                              !toolkit::base::IsHighContrastWhite() &&
                              !toolkit::base::IsHighContrastBlack();
            Painter().DrawCaption(Painted, DC, Text, Keys, Selected, S.Enabled, Flat, false, false,
                                  pg::DT_RIGHT);
        }
        if (IsDropDownButton()) {
            TRect Arrow = R;
            Arrow.Left = R.Right - GetDropDownWidth();
            S.DroppedDown = FDroppedDown && GetSubBarControl() != nullptr;
            Painter().DrawDropDownButton(Painted, DC, Arrow, ArrowPartStates(S), true);
        }
        return;
    }
    const bool DropDown = B && B->ButtonStyle() == bsDropDown;
    // Inside a lowered button's frame.
    const TRect Whole = R;
    if (DropDown) R.Right -= GetDropDownWidth();
    const bool ByMouse = Selected && Parent()->Active() && IsPressedByMouse() &&
                         !IsDropDownPartPressed() && !FDroppedDown;
    S.Pressed = ByMouse || (InClick() && !(B && B->ButtonStyle() == bsChecked));
    S.Down = (B && B->Down()) || IsDropDownShown();
    S.SplitButton = DropDown;
    // A button whose menu is open joins it as an open menu-bar entry does.
    S.OpensMenu = FDroppedDown;
    S.DroppedDown = FDroppedDown && GetSubBarControl() != nullptr;
    // The open menu joins the whole button: the open face and frame go under both parts, as one
    // box that the body's glyph and caption and the arrow part keep.
    if (DropDown && S.DroppedDown && Painter().IsHotTrackStyle()) {
        Painter().DrawGlyphCell(Painted, Whole, S, TdxBarGlyphSource{}, true, false);
        S.WholeFaceDrawn = true;
    }
    const TdxBarPaintStyle Style = EffectivePaintStyle();
    if (IsCaptionStyle(Style)) {
        // The face covers the whole button, without the image: "Text Only" shows the caption
        // alone, "Image and Text" its image once, in the cell before the caption: at the left,
        // or at the top of a button turned along a vertical toolbar.
        const bool Turned = Kind == ptVert;
        TRect Cell = R;
        Painter().DrawGlyphCell(Painted, R, S, TdxBarGlyphSource{}, true, false);
        if (Style == psCaptionGlyph && BarManager()) {
            if (Turned)
                Cell.Bottom = Cell.Top + BarManager()->ButtonHeight();
            else
                Cell.Right = Cell.Left + BarManager()->ButtonWidth();
            Painter().DrawGlyph(Painted, Cell, S, &Cell, false);
        }
        TRect Text = R;
        if (Style == psCaptionGlyph && Turned)
            Text.Top = Cell.Bottom;
        else if (Style == psCaptionGlyph)
            Text.Left = Cell.Right;
        Painter().DrawButtonCaptionArea(Painted, DC, Text);
        Painter().OffsetPressedCaption(Painted, S.Pressed, Text);
        // On a high-contrast desktop the flat looks' hot, pressed and checked faces are the
        // highlight: the caption takes the highlight's text colour there (an open drop-down's
        // face is the menu's).
        const bool OnHighlight =
            Painter().IsHotTrackStyle() &&
            (toolkit::base::IsHighContrastWhite() || toolkit::base::IsHighContrastBlack()) &&
            !FDroppedDown && (IsDrawnDown(Selected) || (B && B->Down()));
        Painter().DrawCaption(Painted, DC, Text, GetCaption(), IsDrawnDown(Selected) || OnHighlight,
                              S.Enabled, !OnHighlight, true, Kind == ptVert, 1);
    } else {
        Painter().DrawGlyph(Painted, R, S);
    }
    if (DropDown) {
        TRect Arrow = Rect;
        Arrow.Left = R.Right;
        Painter().DrawDropDownButton(Painted, DC, Arrow, ArrowPartStates(S), false);
    }
}

} // namespace toolkit::bars
