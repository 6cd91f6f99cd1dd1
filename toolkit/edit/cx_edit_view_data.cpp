/*
 * Turns an editor's properties, its style and, when one exists, the live editor control into the
 * view info used to draw and hit-test it. Calculate drives it: it finds the container state, lets
 * the editor pick the style for that state, derives border, colour and extent, lays out and sets
 * the state of the buttons, then the client rect. Without an editor control, the Enabled, Focused
 * and Selected fields and InplaceContentMargins stand in for the control's own answers. Size
 * queries reuse the same layout on a scratch view info. Calculate also leaves ContainerState,
 * Style, Bounds and the first/last button indices in this object, and later calls read them.
 */
#include "toolkit/edit/cx_edit_view_data.h"

#include "toolkit/edit/cx_custom_edit.h"
#include "toolkit/edit/cx_edit_paint_utils.h"
#include "toolkit/edit/cx_edit_properties.h"
#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/desktop_composition.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/geometry.h"
#include "platform/win/input_state.h"
#include "platform/win/window.h"

#include <algorithm>
#include <climits>

namespace toolkit::edit {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace tb = toolkit::base;

// Style is kept as a pointer because Calculate swaps it for the editor's style of the current
// state.
TcxCustomEditViewData::TcxCustomEditViewData(TcxCustomEditProperties& AProperties,
                                             TcxCustomEditStyle& AStyle, bool AIsInplace)
    : Properties(AProperties), Style(&AStyle), IsInplace(AIsInplace) {
    InitCacheData();
}

// The order matters: InitEditContentParams reads VisibleButtonCount and IsNativeStyle, so both are
// cached first.
void TcxCustomEditViewData::InitCacheData() {
    VisibleButtonCount = Properties.Buttons().VisibleCount();
    IsNativeStyle = IsNativeStyleUsed();
    InitEditContentParams(EditContentParams);
}

bool TcxCustomEditViewData::IsNativeStyleUsed() {
    // Visual styles are not offered on this platform: the native look falls back to ours.
    return false;
}

// In place one pixel per side; a framed editor keeps three at the bottom.
TRect TcxCustomEditViewData::GetEditContentDefaultOffsets() {
    return IsInplace ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3};
}

void TcxCustomEditViewData::InitEditContentParams(TcxEditContentParams& Params) {
    Params.Rect = {};
    Params.Offsets = GetEditContentDefaultOffsets();
    // Tops the horizontal offsets up to three in all: with either default offset set, 3 - (1 + 1)
    // leaves 1.
    Params.ExtraHorzMargin = 3 - (Params.Offsets.Left + Params.Offsets.Right);
    // One extra row only for a native in-place editor with visible buttons; otherwise 0.
    Params.ExtraVertMargin = IsNativeStyle && IsInplace && VisibleButtonCount > 0 ? 1 : 0;
    Params.Flags = 2;
}

// For a framed editor with the defaults: cx = 1 + 1 + 1 = 3 and cy = 1 + 3 + 0 = 4.
TSize TcxCustomEditViewData::GetEditContentOffsetsSize() const {
    const TcxEditContentParams& P = EditContentParams;
    return {P.Offsets.Left + P.Offsets.Right + P.ExtraHorzMargin,
            P.Offsets.Top + P.Offsets.Bottom + P.ExtraVertMargin};
}

// Starts from TextFlagsCache and adds one bit when a content rect is set and another when bit 1 of
// EditContentParams.Flags is on.
unsigned TcxCustomEditViewData::GetTextFlags() const {
    unsigned Result = TextFlagsCache;
    if (!pg::IsRectEmpty(EditContentParams.Rect)) Result |= 4;
    if (EditContentParams.Flags & 1) Result |= 16;
    return Result;
}

// -1 means no pressed button when there is no editor control.
int TcxCustomEditViewData::GetPressedButtonIndex() const {
    return Edit ? Edit->PressedButtonIndex() : -1;
}

// The control's own focus wins; without one the Focused field is used.
bool TcxCustomEditViewData::InternalFocused() const {
    return Edit ? Edit->InternalFocused() : Focused;
}

// ---- state and styles ----

namespace {
// The window under the pointer is the editor's or one inside it (its inner edit).
bool IsUnderMouse(pf::TWinControl& Edit) {
    // A control without a window handle is never under the pointer.
    if (!Edit.HandleAllocated()) return false;
    TPoint Cursor;
    platform::win::GetCursorPos(&Cursor);
    const platform::core::HWND Wnd = platform::win::WindowFromPoint(Cursor);
    // The control's own window counts, and so does any window nested inside it.
    return Wnd == Edit.Handle() || platform::win::IsChild(Edit.Handle(), Wnd);
}
} // namespace

// Disabled wins over everything; a selected in-place cell is plain normal, with no focus or hot.
// Hot needs the point inside the inner rect, and on mouse events also a control under the pointer,
// so a mouse event with no control is never hot. Without a control the inner rect is B less the
// margins: B {0,0,100,20} with margins of 1 gives {1,1,99,19}, so P (0,5) is not hot.
TcxContainerState TcxCustomEditViewData::GetContainerState(const TRect& B, const TPoint& P,
                                                           pf::TShiftState /*Shift*/,
                                                           bool IsMouseEvent) {
    if (!Enabled) return cstDisabled;
    if (Selected) return cstNormal;
    TcxContainerState Result = Focused ? cstFocused : cstNormal;
    TRect Inner = B;
    if (Edit) {
        Inner = Edit->InnerBounds();
    } else {
        Inner.Left += InplaceContentMargins.Left;
        Inner.Top += InplaceContentMargins.Top;
        Inner.Right -= InplaceContentMargins.Right;
        Inner.Bottom -= InplaceContentMargins.Bottom;
    }
    // A mouse event's point may lie in the bounds while another window covers them there (a
    // popup, or the pointer held captured over a neighbour): only the editor under the mouse
    // is hot.
    if (pg::PtInRect(Inner, P) && (!IsMouseEvent || (Edit && IsUnderMouse(*Edit))))
        Result |= cstHot;
    return Result;
}

// Checked in order of precedence: disabled, read-only, focused (which also depends on desktop
// composition), hot, then the plain value.
int TcxCustomEditViewData::GetEditNativeState() {
    if (ContainerState & cstDisabled) return 4;
    if (Properties.ReadOnly()) return 6;
    if (ContainerState & cstFocused) return IsCompositionEnabled() ? 3 : 5;
    if (ContainerState & cstHot) return 2;
    return 1;
}

// With a control, any of its four state styles being thick counts; without one only the current
// style is checked.
bool TcxCustomEditViewData::HasThickBorders() {
    if (!Edit) return Style->BorderStyle() == ebsThick;
    for (TcxContainerStyle* S :
         {&Edit->Style(), &Edit->StyleDisabled(), &Edit->StyleFocused(), &Edit->StyleHot()})
        if (S->BorderStyle() == ebsThick) return true;
    return false;
}

// An explicit button style wins; btsDefault is resolved from place, border, hot tracking and
// look-and-feel kind.
TcxEditButtonStyle TcxCustomEditViewData::GetButtonsStyle() {
    const TcxEditButtonStyle Result = Style->ButtonStyle();
    if (Result != btsDefault) return Result;
    return cxGetDefaultButtonStyle(IsInplace, Style->BorderStyle(), Style->HotTrack(),
                                   Style->LookAndFeel().GetKind());
}

// Without a control, epbsDefault is returned unresolved.
TcxEditPopupBorderStyle TcxCustomEditViewData::GetPopupBorderStyle() {
    const TcxEditPopupBorderStyle Result = Style->PopupBorderStyle();
    if (Result != epbsDefault || !Edit) return Result;
    if (IsInplace) return cxGetPopupBorderStyleByKind(Style->LookAndFeel().GetKind());
    // A borderless editor with buttons takes its popup border from the kind its buttons are drawn
    // with.
    if (Style->BorderStyle() == ebsNone && VisibleButtonCount > 0)
        return cxGetPopupBorderStyleByKind(cxGetEditButtonsLookAndFeelKind(
            false, Style->LookAndFeel().GetKind(), VisibleButtonCount, Style->ButtonStyle()));
    return cxGetPopupBorderStyleByBorder(Style->BorderStyle());
}

// In place there is no container border; ultra-flat and Office 11 borders are drawn by the
// container as single ones.
TcxEditBorderStyle TcxCustomEditViewData::GetContainerBorderStyle() {
    if (IsInplace) return ebsNone;
    const TcxEditBorderStyle Result = Style->BorderStyle();
    return Result == ebsUltraFlat || Result == ebsOffice11 ? ebsSingle : Result;
}

// W on each side that has an edge, else 0; W = 2 with left and bottom edges gives {2,0,0,2}.
TRect TcxCustomEditViewData::GetBorderExtentByEdges(int W) {
    const TcxBorders Edges = Style->Edges();
    return {Edges & tb::cxBorder(tb::bLeft) ? W : 0, Edges & tb::cxBorder(tb::bTop) ? W : 0,
            Edges & tb::cxBorder(tb::bRight) ? W : 0, Edges & tb::cxBorder(tb::bBottom) ? W : 0};
}

bool TcxCustomEditViewData::IsShadowDrawingNeeded() {
    return Style->Shadow() && !IsNativeStyleUsed();
}

// In place the margins are returned as is, with no shadow added. Otherwise the first match
// decides: a skin painter gives one pixel per edge when there is a border, a transparent border 2
// on every side, no border 0, native 2 unless ebsNone, else the container border width per edge. A
// shadow then adds 3 at right and bottom, so width w on all edges becomes {w,w,w+3,w+3}.
TRect TcxCustomEditViewData::GetBorderExtent() {
    if (IsInplace) return InplaceContentMargins;
    TRect Result{};
    if (Style->LookAndFeel().SkinPainter())
        Result = Style->HasBorder() ? GetBorderExtentByEdges(1) : TRect{};
    else if (Style->TransparentBorder())
        Result = {2, 2, 2, 2};
    else if (!Style->HasBorder())
        Result = {};
    else if (IsNativeStyle)
        Result = Style->BorderStyle() == ebsNone ? TRect{} : TRect{2, 2, 2, 2};
    else
        Result = GetBorderExtentByEdges(GetContainerBorderWidth(GetContainerBorderStyle()));
    if (IsShadowDrawingNeeded()) {
        Result.Right += 3;
        Result.Bottom += 3;
    }
    return Result;
}

// Outside native style the buttons sit inside the same border the editor draws.
TRect TcxCustomEditViewData::GetButtonsExtent() {
    if (IsInplace) return InplaceContentMargins;
    if (!IsNativeStyle) return GetBorderExtent();
    if (Style->BorderStyle() == ebsNone)
        return Style->TransparentBorder() ? TRect{2, 2, 2, 2} : TRect{};
    return {2, 2, 2, 2};
}

// In buttons-only view with buttons, the horizontal sides take the buttons' extent instead. Each
// button then pushes its side out to at least its distance from the bounds edge: with bounds
// 0..100, a left button ending at 18 makes Left at least 18, and a right button starting at 80
// makes Right at least 20.
TRect TcxCustomEditViewData::GetClientExtent(TcxCanvas& /*Canvas*/, TcxCustomEditViewInfo& V) {
    TRect Result = GetBorderExtent();
    if (Properties.ButtonsViewStyle() == bvsButtonsOnly && !V.ButtonsInfo.empty()) {
        const TRect Buttons = GetButtonsExtent();
        Result.Left = Buttons.Left;
        Result.Right = Buttons.Right;
    }
    for (const TcxEditButtonViewInfo& B : V.ButtonsInfo) {
        if (B.LeftAlignment)
            Result.Left = std::max(Result.Left, B.Bounds.Right - V.Bounds.Left);
        else
            Result.Right = std::max(Result.Right, V.Bounds.Right - B.Bounds.Left);
    }
    return Result;
}

// Hot is set before any return, the skin case included; ultra-flat and Office 11 borders use the
// highlight colour when hot, or when selected and enabled, and the button shadow colour otherwise.
TColor TcxCustomEditViewData::GetBorderColor(bool& Hot) {
    Hot = (ContainerState & cstFocused) || ((ContainerState & cstHot) && Style->HotTrack());
    if (const auto Painter = Style->LookAndFeel().SkinPainter())
        return Painter->DefaultEditorBorderColor();
    const TcxEditBorderStyle Border = Style->BorderStyle();
    if (Border == ebsUltraFlat || Border == ebsOffice11) {
        if (Hot || (Selected && Enabled)) return GetEditBorderHighlightColor(Border == ebsOffice11);
        return pg::clBtnShadow;
    }
    return Style->BorderColor();
}

// ---- calculation ----

void TcxCustomEditViewData::Calculate(TcxCanvas& Canvas, const TRect& B, const TPoint& P,
                                      TcxMouseButton Button, pf::TShiftState Shift,
                                      TcxCustomEditViewInfo& V, bool IsMouseEvent) {
    // Taken from the previous calculation's border style before CalculateState overwrites it.
    const int OldBorderWidth = GetContainerBorderWidth(V.BorderStyle);
    auto CalculateState = [&] {
        ContainerState = GetContainerState(B, P, Shift, IsMouseEvent);
        const bool HotOrFocused = ContainerState & (cstFocused | cstHot);
        // 0 when selected, not hot-tracking or in place; otherwise 2 when hot or focused, else 1.
        V.HotTrackState = Selected || !Style->HotTrack() || IsInplace ? 0 : HotOrFocused ? 2 : 1;
        if (Edit) {
            V.ContainerState = ContainerState;
            // The editor supplies the style for the new state, and everything after this reads
            // that style.
            Style = &Edit->ActiveEditStyle(ContainerState);
        }
        V.EditBorderStyle =
            !IsInplace && IsNativeStyle ? Style->BorderStyle() : GetContainerBorderStyle();
        V.BorderStyle = V.EditBorderStyle;
    };
    CalculateState();
    // When the newly chosen border is narrower than last time's, the state and style are worked
    // out a second time.
    if (!IsInplace && !IsNativeStyle &&
        GetContainerBorderWidth(GetContainerBorderStyle()) < OldBorderWidth)
        CalculateState();
    V.ContainerState = ContainerState;
    V.Properties = &Properties;
    V.Edit = Edit;
    // In place, the buttons fill the editor only with finite bounds (size queries pass INT_MAX as
    // Right) and a non-normal button view; otherwise only in buttons-only view.
    ButtonsFillEditor = IsInplace ? B.Right != INT_MAX && Properties.ButtonsViewStyle() != bvsNormal
                                  : Properties.ButtonsViewStyle() == bvsButtonsOnly;
    Bounds = B;
    V.Bounds = B;
    V.Painter = Style->LookAndFeel().SkinPainter();
    V.Enabled = Enabled;
    V.Focused = Focused;
    V.UseEditColorForButtons = Edit && Edit->UseEditColorForButtons();
    V.HasTextButton = false;
    for (int I = 0; I < Properties.Buttons().Count(); ++I)
        if (Properties.Buttons().Items(I).Kind() == bkText) V.HasTextButton = true;
    V.IsInplace = IsInplace;
    V.TextFlags = GetTextFlags();
    V.Edges = Style->Edges();
    V.Font = &Style->GetVisibleFont();
    V.Shadow = !IsInplace && IsShadowDrawingNeeded();
    // A skin painter always draws a one-pixel border.
    V.BorderWidth = V.Painter ? 1 : GetContainerBorderWidth(V.BorderStyle);

    V.NativeStyle = IsNativeStyle;
    V.NativeState = IsNativeStyle ? GetEditNativeState() : 0;
    V.BorderExtent = GetBorderExtent();
    V.BorderRect = {B.Left + V.BorderExtent.Left, B.Top + V.BorderExtent.Top,
                    B.Right - V.BorderExtent.Right, B.Bottom - V.BorderExtent.Bottom};
    V.BackgroundRect = V.BorderRect;
    V.HasBorderExtent = V.BorderExtent != TRect{};
    // Only a framed editor gets a border colour; the hot flag from GetBorderColor is not kept.
    if (!IsInplace) {
        bool Hot = false;
        V.BorderColor = GetBorderColor(Hot);
    }
    V.TextColor = Style->GetTextColor();
    V.TransparentBackground = Edit && Edit->IsTransparentBackgroundPublic();
    V.SetBackgroundColor(Style->GetColor());

    // Runs before GetClientExtent, which reads the buttons' bounds it sets.
    CalculateButtonsViewInfo(Canvas, P, Button, Shift, V, IsMouseEvent);

    const TRect Extent = GetClientExtent(Canvas, V);
    V.ClientRect = {B.Left + Extent.Left, B.Top + Extent.Top, B.Right - Extent.Right,
                    B.Bottom - Extent.Bottom};
    // Clamps the client rect to zero width or height when the extents exceed the bounds.
    if (V.ClientRect.Right < V.ClientRect.Left) V.ClientRect.Right = V.ClientRect.Left;
    if (V.ClientRect.Bottom < V.ClientRect.Top) V.ClientRect.Bottom = V.ClientRect.Top;
    V.InnerRect = V.ClientRect;
    V.HasInnerEdit = Edit && Edit->InnerControl();
    V.InnerEditRect = V.HasInnerEdit ? Edit->InnerControl()->BoundsRect() : V.ClientRect;
    V.PopupBorderStyle = GetPopupBorderStyle();
}

void TcxCustomEditViewData::CalculateButtonsViewInfo(TcxCanvas& Canvas, const TPoint& P,
                                                     TcxMouseButton Button, pf::TShiftState Shift,
                                                     TcxCustomEditViewInfo& V, bool IsMouseEvent) {
    // Buttons hidden by the transparency setting in this state give a count of 0, and the rest of
    // the layout is skipped.
    const bool Focused_ = ContainerState & cstFocused;
    const bool Hot = ContainerState & cstHot;
    const int Count =
        cxEditButtonsHidden(Style->ButtonTransparency(), Focused_, Hot) ? 0 : VisibleButtonCount;
    // The states of the previous calculation, by button, drive the next.
    std::vector<TcxEditButtonState> PrevStates(
        static_cast<std::size_t>(Properties.Buttons().Count()), ebsNormal);
    // Previous states are kept by property index because view slots shift when visibility changes;
    // entries for buttons that no longer exist are dropped.
    for (const TcxEditButtonViewInfo& Old : V.ButtonsInfo)
        if (Old.Index >= 0 && Old.Index < static_cast<int>(PrevStates.size()))
            PrevStates[static_cast<std::size_t>(Old.Index)] = Old.State;
    // A pressed button carries over only across mouse events.
    const int PrevPressed = IsMouseEvent ? V.PressedButton : -1;
    V.SetButtonCount(Count);
    V.ButtonPressed = false;
    V.PressedButton = -1;
    V.HotButton = -1;
    // Reset here and refilled by CalculateButtonBounds as buttons are placed.
    FirstLeftButton = LastLeftButton = FirstRightButton = LastRightButton = -1;
    if (Count == 0) return;

    TRect R = V.Bounds;
    const TRect Extent = GetButtonsExtent();
    R = {R.Left + Extent.Left, R.Top + Extent.Top, R.Right - Extent.Right,
         R.Bottom - Extent.Bottom};
    const int TotalWidth = R.Right - R.Left;
    int ViewIndex = Count;
    bool FontPrepared = false;
    // Walks the property buttons from last to first and fills view slots from Count - 1 down, so
    // slots keep property order; with visible buttons 0 and 2, button 2 goes to slot 1 and button
    // 0 to slot 0. Each side is filled from its outer edge in, so the last property button on a
    // side is its outermost.
    for (int I = Properties.Buttons().Count() - 1; I >= 0 && ViewIndex > 0; --I) {
        const TcxEditButton& Item = Properties.Buttons().Items(I);
        if (!Item.Visible()) continue;
        --ViewIndex;
        // The canvas font is prepared once and only if some visible button shows text.
        if (Item.Kind() == bkText && !FontPrepared) {
            Canvas.SetFont(Style->GetVisibleFont());
            V.PrepareCanvasFont(Canvas);
            FontPrepared = true;
        }
        V.ButtonsInfo[static_cast<std::size_t>(ViewIndex)].Index = I;
        CalculateButtonViewInfo(Canvas, V, ViewIndex, R);
    }
    // R has shrunk by every placed button, so its width is the room left over for stretching.
    StretchButtons(V, TotalWidth, R.Right - R.Left);

    for (int I = 0; I < Count; ++I) {
        TcxEditButtonViewInfo& B = V.ButtonsInfo[static_cast<std::size_t>(I)];
        const TcxEditButton& Item = Properties.Buttons().Items(B.Index);
        TcxEditButtonStateInput In;
        In.EditEnabled = Enabled;
        In.ButtonEnabled = Item.Enabled();
        In.EditorPressed = IsButtonPressed(V, I);
        In.InplaceSelected = Selected;
        In.MouseInside = pg::PtInRect(B.VisibleBounds, P);
        In.MouseButton = Button;
        In.Shift = Shift;
        In.PrevState = PrevStates[static_cast<std::size_t>(B.Index)];
        // Both sides are view indices: the control's pressed index and I.
        In.IsPressedButton = I == GetPressedButtonIndex();
        In.WasPressed = I == PrevPressed;
        In.CanPress = CanPressButton(V, I);
        const TcxEditButtonStateResult Out = TcxEditButtonViewInfo::CalculateState(In);
        B.State = Out.State;
        if (Out.ButtonPressed) V.ButtonPressed = true;
        if (Out.BecomesPressedButton) V.PressedButton = I;
        if (Out.BecomesHotButton) V.HotButton = I;
        if (V.OnCalculateButtonState) V.OnCalculateButtonState(&V, I, B.State);
    }

    // The end marks tell a button's border whether it meets the text area.
    int LeftMin = -1, LeftMax = -1, RightMin = -1, RightMax = -1;
    bool HasLeft = false, HasRight = false;
    // Finds, for each alignment group, the button farthest left and the one farthest right.
    for (int I = 0; I < Count; ++I) {
        const TcxEditButtonViewInfo& B = V.ButtonsInfo[static_cast<std::size_t>(I)];
        int& Min = B.LeftAlignment ? LeftMin : RightMin;
        int& Max = B.LeftAlignment ? LeftMax : RightMax;
        (B.LeftAlignment ? HasLeft : HasRight) = true;
        if (Min < 0 || B.Bounds.Left < V.ButtonsInfo[static_cast<std::size_t>(Min)].Bounds.Left)
            Min = I;
        if (Max < 0 || B.Bounds.Right > V.ButtonsInfo[static_cast<std::size_t>(Max)].Bounds.Right)
            Max = I;
    }
    auto Mark = [&](int I, bool TheLeftEnd) {
        if (I < 0) return;
        (TheLeftEnd ? V.ButtonsInfo[static_cast<std::size_t>(I)].LeftEnd
                    : V.ButtonsInfo[static_cast<std::size_t>(I)].RightEnd) = true;
    };
    // Outer ends are always marked; the inner end of a group faces the text unless the buttons
    // fill the editor and the other group exists, in which case the two groups meet.
    Mark(LeftMin, true);
    if (!(ButtonsFillEditor && HasRight)) Mark(LeftMax, false);
    if (!(ButtonsFillEditor && HasLeft)) Mark(RightMin, true);
    Mark(RightMax, false);
    // Once filling, the buttons are treated as one right-aligned row.
    if (ButtonsFillEditor)
        for (TcxEditButtonViewInfo& B : V.ButtonsInfo)
            B.LeftAlignment = false;
}

void TcxCustomEditViewData::CalculateButtonViewInfo(TcxCanvas& Canvas, TcxCustomEditViewInfo& V,
                                                    int ButtonIndex, TRect& R) {
    TcxEditButtonViewInfo& B = V.ButtonsInfo[static_cast<std::size_t>(ButtonIndex)];
    const TcxEditButton& Item = Properties.Buttons().Items(B.Index);
    // Counts as drop-down-only only when it is the single visible button and of the down kind.
    B.IsDropDownOnly = V.ButtonCount() == 1 && Item.Kind() == bkDown;
    B.Kind = Item.Kind();
    B.Caption = Item.Kind() == bkText ? Item.VisibleCaption() : std::string();
    B.ContentAlignment = Item.ContentAlignment();
    B.Default = Item.Default();
    B.Glyph = Item.HasGlyph() ? &const_cast<TcxEditButton&>(Item).Glyph() : nullptr;
    B.UseEditColor = V.UseEditColorForButtons;
    B.Gradient = Style->GradientButtons();
    B.Inplace = IsInplace;
    B.LeftAlignment = Item.LeftAlignment();
    B.LeftEnd = B.RightEnd = false;
    B.NativeStyle = V.NativeStyle;
    B.Stretchable = Item.Stretchable();
    B.Hidden = IsButtonHidden(V, ButtonIndex);
    // The item's own width, else the default from OnGetDefaultButtonWidth, else 0.
    B.RequestedWidth = Item.Width() != 0         ? Item.Width()
                       : OnGetDefaultButtonWidth ? OnGetDefaultButtonWidth(B.Index)
                                                 : 0;
    B.ButtonStyle = GetButtonsStyle();
    const TcxEditButtonTransparency Transparency = Style->ButtonTransparency();
    // Transparent always under ebtAlways, and under ebtInactive only while neither hot nor
    // focused.
    B.Transparent = Transparency == ebtAlways ||
                    (Transparency == ebtInactive && !(ContainerState & (cstHot | cstFocused)));
    B.BackgroundColor = V.BackgroundColor;
    CalculateButtonBounds(Canvas, V, B, R);
}

void TcxCustomEditViewData::CalculateButtonBounds(TcxCanvas& Canvas, TcxCustomEditViewInfo& V,
                                                  TcxEditButtonViewInfo& B, TRect& R) {
    // B must be an element of V.ButtonsInfo, since its slot is found by pointer difference.
    const int ViewIndex = static_cast<int>(&B - V.ButtonsInfo.data());
    // Capped by the space left and never below 0: a 16-pixel default in 10 pixels of room gets 10.
    int W = std::min(CalculateEditDefaultButtonWidth(Canvas, B), std::max(0, R.Right - R.Left));
    if (B.LeftAlignment) {
        B.Bounds = {R.Left, R.Top, R.Left + W, R.Bottom};
        R.Left += W;
        if (FirstLeftButton < 0) FirstLeftButton = ViewIndex;
        LastLeftButton = ViewIndex;
    } else {
        B.Bounds = {R.Right - W, R.Top, R.Right, R.Bottom};
        R.Right -= W;
        if (FirstRightButton < 0) FirstRightButton = ViewIndex;
        LastRightButton = ViewIndex;
    }
    B.VisibleBounds = B.Bounds;
}

void TcxCustomEditViewData::StretchButtons(TcxCustomEditViewInfo& V, int TotalWidth,
                                           int FreeWidth) {
    // Stretching happens only when the buttons fill the editor and room is left over.
    if (!ButtonsFillEditor || FreeWidth <= 0) return;
    cxStretchEditButtons(V.ButtonsInfo, TotalWidth, FreeWidth);
}

// ---- sizes ----

TSize TcxCustomEditViewData::GetEditContentSizeEx(TcxCanvas& Canvas, const Variant& Value,
                                                  const TcxEditSizeProperties& SizeProperties) {
    // Buttons-only editors have no content width; the height is the font height plus the vertical
    // offsets, for example 13 + 4 = 17 for a framed editor.
    if (Properties.ButtonsViewStyle() != bvsButtonsOnly)
        return GetEditContentSize(Canvas, Value, SizeProperties);
    return {0, Canvas.FontHeight(Style->GetVisibleFont()) + GetEditContentOffsetsSize().cy};
}

namespace {

// Room a button's content keeps from its border above and below.
constexpr int cxEditButtonContentVertMargins = 2;

// What a button's border takes from its height, by style: two frames for 3D, one for the rest;
// a native button leaves its face to the theme, which is not offered here.
int ButtonStyleContentOffset(TcxEditButtonStyle Style, bool Native) {
    if (Native) return 0;
    return Style == bts3D ? 4 : 2;
}

} // namespace

// The constant part is the margins around the client rect. MinContent.cy holds what the tallest
// glyph or in-place caption needs beyond them.
void TcxCustomEditViewData::InternalGetEditConstantPartSize(TcxCanvas& Canvas,
                                                            TcxCustomEditViewInfo& V, TSize& Size,
                                                            TSize& MinContent) {
    // Each side apart: the bounds of a size query reach the largest coordinate.
    Size = {(V.ClientRect.Left - V.Bounds.Left) + (V.Bounds.Right - V.ClientRect.Right),
            (V.ClientRect.Top - V.Bounds.Top) + (V.Bounds.Bottom - V.ClientRect.Bottom)};
    MinContent = {0, 0};
    int Height = 0;
    bool FontPrepared = false;
    for (int I = 0; I < Properties.Buttons().Count(); ++I) {
        const TcxEditButton& B = Properties.Buttons().Items(I);
        if (!B.Visible()) continue;
        if (B.Kind() == bkGlyph && B.HasGlyph())
            Height = std::max(Height, const_cast<TcxEditButton&>(B).Glyph().Height());
        else if (IsInplace && B.Kind() == bkText && !B.VisibleCaption().empty()) {
            if (!FontPrepared) {
                Canvas.SetFont(Style->GetVisibleFont());
                V.PrepareCanvasFont(Canvas);
                FontPrepared = true;
            }
            Height = std::max(Height, Canvas.TextHeight(B.VisibleCaption()));
        }
    }
    // With no visible glyph or in-place caption, MinContent stays {0,0}.
    if (Height <= 0) return;
    if (!V.Painter) Height += cxEditButtonContentVertMargins;
    Height += ButtonStyleContentOffset(GetButtonsStyle(), IsNativeStyle);
    // A 16-pixel glyph without a painter becomes 18, with bts3D 22, and against a constant height
    // of 4 needs 18 more.
    MinContent.cy = std::max(0, Height - Size.cy);
}

// A passed view info is used as last calculated; otherwise a scratch one is calculated. That call
// also overwrites this object's state (ContainerState, Style, Bounds) just as drawing would.
TSize TcxCustomEditViewData::GetEditConstantPartSize(
    TcxCanvas& Canvas, const TcxEditSizeProperties& /*SizeProperties*/, TSize& MinContent,
    TcxCustomEditViewInfo* V) {
    std::unique_ptr<TcxCustomEditViewInfo> Scratch;
    if (!V) {
        // Of the properties' own view info class: the editors' view data fill their own parts.
        const TcxCustomEditViewInfoClass ViewInfoClass = Properties.GetViewInfoClass();
        Scratch = ViewInfoClass ? ViewInfoClass() : std::make_unique<TcxCustomEditViewInfo>();
        V = Scratch.get();
        // The widest bounds: in place, they tell the layout not to stretch the buttons.
        Calculate(Canvas, {0, 0, INT_MAX, Canvas.FontHeight(Style->GetVisibleFont())}, {-1, -1},
                  cxmbNone, 0, *V, false);
    }
    TSize Size;
    InternalGetEditConstantPartSize(Canvas, *V, Size, MinContent);
    return Size;
}

// The base has no text for any value and reports false.
bool TcxCustomEditViewData::DisplayValueToDisplayText(const Variant& /*Value*/, std::string& Text) {
    Text.clear();
    return false;
}

// The converter gets a copy of the value; OnGetDisplayText can then change the text.
void TcxCustomEditViewData::DisplayValueToDrawValue(const Variant& Value, std::string& Text) {
    const Variant Copy = Value;
    DisplayValueToDisplayText(Copy, Text);
    if (OnGetDisplayText) OnGetDisplayText(this, Text);
}

// A negative width means no width limit. Otherwise the content gets what the constant part leaves;
// when that is negative the content width becomes 0 and the result keeps the requested width:
// width 20 with a constant 30 gives 20.
TSize TcxCustomEditViewData::GetEditSize(TcxCanvas& Canvas, const Variant& Value,
                                         const TcxEditSizeProperties& SizeProperties) {
    TSize MinContent;
    const TSize Constant = GetEditConstantPartSize(Canvas, SizeProperties, MinContent);
    TcxEditSizeProperties Content = SizeProperties;
    bool TooNarrow = false;
    if (SizeProperties.Width >= 0) {
        Content.Width = SizeProperties.Width - Constant.cx;
        if (Content.Width < 0) {
            Content.Width = 0;
            TooNarrow = true;
        }
    }
    TSize Size = GetEditContentSizeEx(Canvas, Value, Content);
    Size.cx = std::max(Size.cx, MinContent.cx);
    Size.cy = std::max(Size.cy, MinContent.cy);
    TSize Result{TooNarrow ? SizeProperties.Width : Constant.cx + Size.cx, Constant.cy + Size.cy};
    // Only a framed editor with a control applies its size constraints.
    if (!IsInplace && Edit) Edit->CheckSizeConstraints(Result);
    return Result;
}

} // namespace toolkit::edit
