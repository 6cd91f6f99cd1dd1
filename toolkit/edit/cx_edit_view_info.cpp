/*
 * Paints an editor from its computed layout and answers hit tests and hint requests on its
 * buttons. Painting flows from InternalPaint or DrawButtons to DrawButton, which lets handlers
 * take over and otherwise calls DrawButtonBorder (which shrinks the rectangles and picks colours),
 * DrawButtonBackground and DrawButtonContent in that order. The background kind decided by
 * GetBackgroundKind selects how DrawEditBackground fills the inner area. Repaint and
 * CreateUpdateRegion compare this view info with an older one of the same editor and invalidate
 * the whole frame only when its look changed, otherwise only the buttons whose drawing changed.
 */
#include "toolkit/edit/cx_edit_view_info.h"

#include "toolkit/edit/cx_custom_edit.h"
#include "toolkit/edit/cx_edit_paint_utils.h"
#include "toolkit/edit/cx_edit_properties.h"

#include "toolkit/base/cx_control.h"
#include "toolkit/base/cx_graphics.h"
#include "toolkit/base/cx_lf_kind_painters.h"
#include "toolkit/base/cx_lf_painter.h"
#include "toolkit/base/office11.h"

#include "platform/forms/application.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/geometry.h"

namespace toolkit::edit {

namespace pg = platform::gdi;
namespace tb = toolkit::base;

namespace {

// The Side helpers paint one edge one pixel wide and pull that edge of R in by one, so calls can
// be chained to build a border from the outside inwards.
void SideLeft(TcxCanvas& C, TRect& R, TColor Color) {
    C.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom}, Color);
    ++R.Left;
}
void SideRight(TcxCanvas& C, TRect& R, TColor Color) {
    C.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, Color);
    --R.Right;
}
void SideTop(TcxCanvas& C, TRect& R, TColor Color) {
    C.FillRect({R.Left, R.Top, R.Right, R.Top + 1}, Color);
    ++R.Top;
}
void SideBottom(TcxCanvas& C, TRect& R, TColor Color) {
    C.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Color);
    --R.Bottom;
}
// A one-pixel frame: left and top in LeftTop, right and bottom in RightBottom.
void Frame(TcxCanvas& C, TRect& R, TColor LeftTop, TColor RightBottom) {
    // Example: R {0,0,10,10} paints its outer ring and leaves R as {1,1,9,9}.
    C.FillRect({R.Left, R.Top, R.Right, R.Top + 1}, LeftTop);
    C.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom}, LeftTop);
    C.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, RightBottom);
    C.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, RightBottom);
    pg::InflateRect(R, -1, -1);
}

bool IsPressedOrHot(const TcxEditButtonViewInfo& B) {
    // True for both the pressed and the selected (hot) state.
    return B.State == ebsPressed || B.State == ebsSelected;
}

TcxEditButtonStyle EffectiveStyle(const TcxEditButtonViewInfo& B) {
    // A simple button shows a flat face while the mouse is on it.
    if (B.ButtonStyle == btsSimple && IsPressedOrHot(B)) return btsFlat;
    return B.ButtonStyle;
}

} // namespace

// ---- copying and regions ----

void TcxCustomEditViewInfo::Assign(const TcxContainerViewInfo& Source) {
    // A source of another view info type leaves this part untouched and copies only the container
    // part.
    if (const auto* S = dynamic_cast<const TcxCustomEditViewInfo*>(&Source)) {
        SetBackgroundColor(S->BackgroundColor);
        BorderColor = S->BorderColor;
        EditBorderStyle = S->EditBorderStyle;
        ContainerState = S->ContainerState;
        NativeState = S->NativeState;
        // The button list is resized first so that each index in the loop exists in both lists.
        SetButtonCount(S->ButtonCount());
        for (std::size_t I = 0; I < ButtonsInfo.size(); ++I)
            ButtonsInfo[I].Assign(&S->ButtonsInfo[I]);
        PressedButton = S->PressedButton;
        HotButton = S->HotButton;
    }
    TcxContainerViewInfo::Assign(Source);
}

std::unique_ptr<tb::TcxRegion>
TcxCustomEditViewInfo::CreateUpdateRegion(const TcxContainerViewInfo& Other) {
    auto Result = TcxContainerViewInfo::CreateUpdateRegion(Other);
    const auto* O = dynamic_cast<const TcxCustomEditViewInfo*>(&Other);
    // A different border colour counts only when a border is drawn. With equal button counts the
    // loop below can index O->ButtonsInfo directly.
    const bool SameLook = O && (BorderColor == O->BorderColor || EditBorderStyle == ebsNone) &&
                          EditBorderStyle == O->EditBorderStyle &&
                          ButtonCount() == O->ButtonCount() && NativeState == O->NativeState;
    if (!SameLook) {
        // The look differs, so the whole Bounds is added and the per-button comparison is skipped.
        Result->Combine(*tb::TcxRegion::CreateFromRect(Bounds), tb::rgnAdd);
        return Result;
    }
    for (std::size_t I = 0; I < ButtonsInfo.size(); ++I) {
        auto Part = ButtonsInfo[I].GetUpdateRegion(O->ButtonsInfo[I]);
        if (!Part->IsEmpty()) Result->Combine(*Part, tb::rgnAdd);
    }
    return Result;
}

void TcxCustomEditViewInfo::Offset(int DX, int DY) {
    TcxContainerViewInfo::Offset(DX, DY);
    // The derived rectangles must move with Bounds, or hit tests and painting would use stale
    // positions after the container moves.
    pg::OffsetRect(BorderRect, DX, DY);
    pg::OffsetRect(BackgroundRect, DX, DY);
    pg::OffsetRect(InnerEditRect, DX, DY);
    for (TcxEditButtonViewInfo& B : ButtonsInfo) {
        pg::OffsetRect(B.Bounds, DX, DY);
        pg::OffsetRect(B.VisibleBounds, DX, DY);
    }
}

// ---- hit data ----

int TcxCustomEditViewInfo::GetHotButtonIndex(const TPoint& P) const {
    // P is not compared with the buttons here: the hot button comes from the state set by the last
    // mouse calculation, and the first selected button wins.
    for (const TcxEditButtonViewInfo& B : ButtonsInfo)
        if (B.State == ebsSelected) return B.Index;
    return pg::PtInRect(BorderRect, P) ? -1 : -2;
}

TRect TcxCustomEditViewInfo::GetPartRect(int Part) const {
    if (Part == -1) {
        TRect R = BorderRect;
        // The text part ends where the first button begins; without buttons it is the whole
        // BorderRect.
        if (!ButtonsInfo.empty()) R.Right = ButtonsInfo.front().Bounds.Left;
        return R;
    }
    if (Part >= 0 && Part < ButtonCount())
        return ButtonsInfo[static_cast<std::size_t>(Part)].Bounds;
    // An index outside -1..ButtonCount()-1 yields this invalid rectangle.
    return {-1, -1, -1, -1};
}

bool TcxCustomEditViewInfo::IsHotTrack(const TPoint& P) const {
    for (const TcxEditButtonViewInfo& B : ButtonsInfo)
        if (pg::PtInRect(B.Bounds, P)) return true;
    return false;
}

bool TcxCustomEditViewInfo::HasHotButton() const {
    for (const TcxEditButtonViewInfo& B : ButtonsInfo)
        if (B.State == ebsSelected) return true;
    return false;
}

bool TcxCustomEditViewInfo::NeedShowHint(TcxCanvas& /*Canvas*/, const TPoint& P, TRect& TextRect,
                                         bool& /*IsMultiLine*/, std::string& Text) const {
    // Cleared first so that no hint is reported when no button is hot.
    Text.clear();
    if (!Properties) return false;
    // The index is checked against the properties' button collection, since the view info's
    // buttons and the collection are separate lists; if several buttons were selected, the last
    // one's hint would win.
    for (const TcxEditButtonViewInfo& B : ButtonsInfo)
        if (B.State == ebsSelected && B.Index >= 0 && B.Index < Properties->Buttons().Count())
            Text = Properties->Buttons().Items(B.Index).Hint();
    // Below the cursor, so that the hint does not cover what the mouse points at.
    TextRect = platform::forms::CalcHintRect(Text);
    // TextRect is computed even for an empty hint; only the return value tells the caller whether
    // to show it.
    pg::OffsetRect(TextRect, P.X, P.Y + tb::cxGetCursorSize().cy);
    return !Text.empty();
}

bool TcxCustomEditViewInfo::NeedShowHintAt(TcxCanvas& Canvas, const TPoint& P,
                                           std::string& Text) const {
    TRect TextRect{};
    bool IsMultiLine = false;
    return NeedShowHint(Canvas, P, TextRect, IsMultiLine, Text);
}

// ---- painting ----

void TcxCustomEditViewInfo::InternalPaint(TcxCanvas& Canvas) {
    // OnPaint runs before the standard drawing, so anything it draws can be painted over.
    if (OnPaint) OnPaint(this, Canvas);
    DrawCustomEdit(Canvas, *this, true, IsInplace);
}

void TcxCustomEditViewInfo::DrawEditBackground(TcxCanvas& Canvas) {
    bool Handled = false;
    if (IsInplace && OnDrawBackground) OnDrawBackground(this, &Canvas, Handled);
    // A handler that drew the background, or a transparent background, leaves BackgroundRect
    // unpainted.
    if (Handled || TransparentBackground) return;
    Canvas.FillRect(BackgroundRect, BackgroundColor);
}

TcxEditBackgroundKind TcxCustomEditViewInfo::GetBackgroundKind() const {
    const bool Transparent =
        TransparentBackground || (Edit && Edit->IsTransparentBackgroundPublic());
    if (IsInplace) {
        bool Handled = false;
        if (OnDrawBackground)
            OnDrawBackground(const_cast<TcxCustomEditViewInfo*>(this), nullptr, Handled);
        if (Handled) return ebkOwnerDrawn;
        return Transparent ? ebkNone : ebkFill;
    }
    if (Transparent) return ebkParentImage;
    if (Edit && Edit->IsNativeBackgroundPublic()) return ebkThemedParent;
    // A non-in-place editor without the native style paints its background together with its
    // frame.
    return NativeStyle ? ebkFill : ebkWithEditor;
}

bool TcxCustomEditViewInfo::IsEditBackgroundDrawn() const {
    const TcxEditBackgroundKind Kind = GetBackgroundKind();
    return Kind != ebkWithEditor && Kind != ebkFill;
}

void TcxCustomEditViewInfo::DrawEditBackground(TcxCanvas& Canvas, const TRect& Inner, bool KeepClip,
                                               const TRect& Outer) {
    Canvas.SaveState();
    // Nothing of the background spills out of the editor.
    if (!KeepClip) Canvas.IntersectClipRect(Outer);
    switch (GetBackgroundKind()) {
    case ebkOwnerDrawn: {
        Canvas.IntersectClipRect(Inner);
        bool Handled = false;
        // No null check is needed here: ebkOwnerDrawn is returned only when OnDrawBackground
        // exists and reported Handled.
        OnDrawBackground(this, &Canvas, Handled);
        break;
    }
    case ebkWithEditor:
        DrawCustomEdit(Canvas, *this, true, IsInplace);
        break;
    case ebkNone:
        break;
    case ebkFill:
        Canvas.FillRect(Inner, BackgroundColor);
        break;
    case ebkParentImage:
        if (Edit) tb::cxPaintParentBackground(Edit, Canvas.Handle(), Inner);
        break;
    case ebkThemedParent:
        if (Edit) tb::cxDrawTransparentControlBackground(Edit, Canvas.Handle(), Inner);
        break;
    }
    // Balances SaveState, so the clip set above never leaks to the caller's later drawing.
    Canvas.RestoreState();
}

void TcxCustomEditViewInfo::DrawButtons(TcxCanvas& Canvas) {
    if (FDrawingButtons) return;
    // A DrawButtons call made while this loop runs, such as from a draw handler, returns at once
    // instead of drawing the buttons again.
    FDrawingButtons = true;
    for (int I = 0; I < ButtonCount(); ++I)
        DrawButton(Canvas, I);
    FDrawingButtons = false;
}

void TcxCustomEditViewInfo::DrawButton(TcxCanvas& Canvas, int Index) {
    TcxEditButtonViewInfo& B = ButtonsInfo[static_cast<std::size_t>(Index)];
    // Copied before anything else so the border routines, which read B.BackgroundColor, use the
    // editor's current colour.
    B.BackgroundColor = BackgroundColor;
    if (pg::IsRectEmpty(B.VisibleBounds)) return;
    TRect Inside;
    // A button not wholly inside BorderRect is clipped to its VisibleBounds, and the clip is
    // restored after drawing.
    const bool Clipped = !(pg::IntersectRect(Inside, B.Bounds, BorderRect) && Inside == B.Bounds);
    if (Clipped) {
        Canvas.SaveClipRegion();
        Canvas.IntersectClipRect(B.VisibleBounds);
    }
    bool Handled = false;
    if (OnDrawButton) OnDrawButton(this, Canvas, Index, Handled);
    if (!Handled) {
        TColor Back = pg::clBtnFace;
        TColor Text = pg::clBtnText;
        TRect BackgroundR = B.Bounds;
        TRect ContentR = B.Bounds;
        // Back and Text start as the button face colours; the border routine may replace them and
        // shrinks both rectangles to what its border leaves.
        DrawButtonBorder(Canvas, Index, Back, Text, BackgroundR, ContentR);
        if (!pg::IsRectEmpty(BackgroundR)) {
            bool BackHandled = false;
            if (OnDrawButtonBackground)
                OnDrawButtonBackground(this, Canvas, Index, BackgroundR, BackHandled);
            // A transparent button keeps whatever lies beneath its background rectangle.
            if (!BackHandled && !B.Transparent) DrawButtonBackground(Canvas, B, BackgroundR, Back);
        }
        if (!pg::IsRectEmpty(ContentR))
            DrawButtonContent(Canvas, Index, ContentR, B.State == ebsPressed, Text);
    }
    if (Clipped) Canvas.RestoreClipRegion();
}

void TcxCustomEditViewInfo::DrawButtonBorder(TcxCanvas& Canvas, int Index, TColor& Back,
                                             TColor& Text, TRect& BackgroundRect,
                                             TRect& ContentRect) {
    const TcxEditButtonViewInfo& B = ButtonsInfo[static_cast<std::size_t>(Index)];
    // Both rectangles start as the full bounds, so a handler that sets Handled without changing
    // them gets the whole button.
    BackgroundRect = B.Bounds;
    ContentRect = B.Bounds;
    bool Handled = false;
    if (OnDrawButtonBorder)
        OnDrawButtonBorder(this, Canvas, Index, BackgroundRect, ContentRect, Handled);
    if (Handled) return;
    TRect R = B.Bounds;
    switch (EffectiveStyle(B)) {
    case btsFlat:
        DrawButtonBorderFlat(Canvas, B, Back, Text, R);
        break;
    case btsSimple:
        DrawButtonBorderSimple(Canvas, B, Back, Text, R);
        break;
    case btsHotFlat:
        DrawButtonBorderHotFlat(Canvas, B, Back, Text, R);
        break;
    case btsUltraFlat:
    case btsOffice11:
        DrawButtonBorderUltraFlat(Canvas, B, B.ButtonStyle == btsOffice11, Back, Text,
                                  BackgroundRect, ContentRect);
        // The ultra-flat routine sets BackgroundRect and ContentRect itself, so the common
        // assignment below is skipped.
        return;
    default:
        DrawButtonBorder3D(Canvas, B, Back, Text, R);
        break;
    }
    BackgroundRect = R;
    ContentRect = R;
}

void TcxCustomEditViewInfo::DrawButtonBorder3D(TcxCanvas& C, const TcxEditButtonViewInfo& B,
                                               TColor& Back, TColor& Text, TRect& R) {
    // Two nested frames: the button shrinks by two pixels on each side, e.g. {0,0,17,20} becomes
    // {2,2,15,18}. Pressed, the inner ring takes the face colour so the face looks sunk and flat.
    Back = B.UseEditColor ? B.BackgroundColor : pg::clBtnFace;
    Text = pg::clBtnText;
    if (B.State == ebsPressed) {
        Frame(C, R, pg::clBtnShadow, pg::clBtnShadow);
        Frame(C, R, Back, Back);
    } else {
        Frame(C, R, pg::cl3DLight, pg::cl3DDkShadow);
        Frame(C, R, pg::clBtnHighlight, pg::clBtnShadow);
    }
}

void TcxCustomEditViewInfo::DrawButtonBorderFlat(TcxCanvas& C, const TcxEditButtonViewInfo& B,
                                                 TColor& Back, TColor& Text, TRect& R) {
    // A face-coloured column is added left and right of the one-pixel frame, so width shrinks by
    // four and height by two.
    Back = B.UseEditColor ? B.BackgroundColor : pg::clBtnFace;
    Text = pg::clBtnText;
    SideLeft(C, R, Back);
    if (B.State == ebsPressed)
        Frame(C, R, pg::clBtnShadow, pg::clBtnHighlight);
    else
        Frame(C, R, pg::clBtnHighlight, pg::clBtnShadow);
    SideRight(C, R, Back);
}

void TcxCustomEditViewInfo::DrawButtonBorderHotFlat(TcxCanvas& C, const TcxEditButtonViewInfo& B,
                                                    TColor& Back, TColor& Text, TRect& R) {
    // Indexed by B.State, so every state value used with this style must be below the table's four
    // entries.
    static constexpr TColor ByState[] = {pg::clBtnFace, pg::clBtnFace, pg::clBtnText,
                                         pg::clBtnShadow};
    Back = B.UseEditColor ? B.BackgroundColor : ByState[B.State];
    const TColor FrameColor = pg::clBtnShadow;
    // The end button of the group (the right end of left-aligned buttons, the left end of
    // right-aligned ones) gets a full frame; the others draw three sides in FrameColor and the
    // remaining side in Back, so adjacent buttons do not double their shared line.
    const bool BordersText = B.LeftAlignment ? B.RightEnd : B.LeftEnd;
    if (BordersText) {
        Frame(C, R, FrameColor, FrameColor);
    } else if (B.LeftAlignment) {
        SideLeft(C, R, FrameColor);
        SideTop(C, R, FrameColor);
        SideBottom(C, R, FrameColor);
        SideRight(C, R, Back);
    } else {
        SideTop(C, R, FrameColor);
        SideRight(C, R, FrameColor);
        SideBottom(C, R, FrameColor);
        SideLeft(C, R, Back);
    }
    SideLeft(C, R, Back);
    SideRight(C, R, Back);
    // Text goes light on the dark hot or pressed face, except a hot button in the edit colour,
    // which uses the shadow colour.
    if (!IsPressedOrHot(B))
        Text = pg::clBtnText;
    else if (B.State == ebsSelected && B.UseEditColor)
        Text = pg::clBtnShadow;
    else
        Text = pg::clWindow;
}

void TcxCustomEditViewInfo::DrawButtonBorderSimple(TcxCanvas& C, const TcxEditButtonViewInfo& B,
                                                   TColor& Back, TColor& Text, TRect& R) {
    // A transparent button skips the outer ring but still loses its pixel so that the content
    // lines up with the opaque case.
    if (!B.Transparent)
        Frame(C, R, B.BackgroundColor, B.BackgroundColor);
    else
        pg::InflateRect(R, -1, -1);
    Back = B.UseEditColor ? B.BackgroundColor : pg::clBtnFace;
    Text = pg::clBtnText;
    SideLeft(C, R, Back);
    SideRight(C, R, Back);
}

void TcxCustomEditViewInfo::DrawButtonBorderUltraFlat(TcxCanvas& C, const TcxEditButtonViewInfo& B,
                                                      bool Office11, TColor& Back, TColor& Text,
                                                      TRect& BackgroundRect, TRect& ContentRect) {
    if (B.UseEditColor)
        Back = B.BackgroundColor;
    else if (B.State == ebsDisabled)
        Back = pg::clBtnFace;
    else if (B.State == ebsNormal)
        Back = Office11 ? tb::cxOffice11LookAndFeelPainter()->ButtonColor(tb::cxbsNormal)
                        : pg::clBtnFace;
    else
        Back = GetEditButtonColor(B.State == ebsPressed, Office11);
    Text = pg::clBtnText;
    const TColor FrameColor = GetEditBorderHighlightColor(Office11);
    TRect R = B.Bounds;
    // The hot or pressed branch draws only vertical separators, leaving the editor's own border as
    // the top and bottom lines; in place this also needs bit 4 of TextFlags.
    if (IsPressedOrHot(B) && (IsInplace || EditBorderStyle != ebsNone) &&
        (!IsInplace || (TextFlags & 4))) {
        TRect Content = R;
        if (B.LeftAlignment) {
            if (!B.LeftEnd) SideLeft(C, R, FrameColor);
            // When no line was drawn on this side the content still moves in one pixel. Example,
            // left aligned, not LeftEnd, not at BorderRect's right: Bounds {0,0,17,20} gives
            // BackgroundRect {1,0,16,20} and, after the inflate below, ContentRect {2,1,15,19}.
            Content.Left = R.Left == Content.Left ? Content.Left + 1 : R.Left;
            if (B.Bounds.Right != BorderRect.Right) SideRight(C, R, FrameColor);
            Content.Right = R.Right == Content.Right ? Content.Right - 1 : R.Right;
        } else {
            if (!B.RightEnd) SideRight(C, R, FrameColor);
            Content.Right = R.Right == Content.Right ? Content.Right - 1 : R.Right;
            if (B.Bounds.Left != BorderRect.Left) SideLeft(C, R, FrameColor);
            Content.Left = R.Left == Content.Left ? Content.Left + 1 : R.Left;
        }
        pg::InflateRect(Content, -1, -1);
        BackgroundRect = R;
        ContentRect = Content;
        return;
    }
    if (IsPressedOrHot(B))
        Frame(C, R, FrameColor, FrameColor);
    else if (!B.Transparent)
        Frame(C, R, B.BackgroundColor, B.BackgroundColor);
    else
        pg::InflateRect(R, -1, -1);
    BackgroundRect = R;
    ContentRect = R;
    // The content is one pixel narrower than the background on each side.
    pg::InflateRect(ContentRect, -1, 0);
}

void TcxCustomEditViewInfo::DrawButtonBackground(TcxCanvas& Canvas,
                                                 const TcxEditButtonViewInfo& Button,
                                                 const TRect& R, TColor Color) {
    if (Button.ButtonStyle != btsOffice11 || !Button.Gradient || Button.UseEditColor ||
        Button.State == ebsDisabled || Painter) {
        // Only an enabled Office-style button with gradient, without the edit colour and without a
        // painter gets the gradient; all others are filled with Color.
        FillRectByColor(Canvas, R, Color);
        return;
    }
    // The face shades from top to bottom as the Office-style toolbar buttons do in that state;
    // the normal face leaves the frame's top line alone.
    TRect Face = Button.Bounds;
    TColor Light = tb::dxOffice11BarGradientLight(), Dark = tb::dxOffice11BarGradientDark();
    if (Button.State == ebsPressed) {
        Light = tb::dxOffice11DownGradientLight();
        Dark = tb::dxOffice11DownGradientDark();
    } else if (Button.State == ebsSelected) {
        Light = tb::dxOffice11HotGradientLight();
        Dark = tb::dxOffice11HotGradientDark();
    } else {
        ++Face.Top;
    }
    Canvas.SaveClipRegion();
    Canvas.IntersectClipRect(R);
    tb::FillGradientRect(Canvas.Handle(), Face, Light, Dark, false);
    Canvas.RestoreClipRegion();
}

void TcxCustomEditViewInfo::DrawButtonContent(TcxCanvas& Canvas, int Index, const TRect& R,
                                              bool Pressed, TColor TextColor) {
    const TcxEditButtonViewInfo& B = ButtonsInfo[static_cast<std::size_t>(Index)];
    const bool Disabled = B.State == ebsDisabled;
    Canvas.SaveClipRegion();
    // Clipping to R keeps the content from overdrawing the border.
    Canvas.IntersectClipRect(R);
    // A disabled content is drawn embossed: highlight one pixel down and right, then shadow.
    auto Embossed = [&](auto Draw) {
        if (Disabled) {
            Draw(1, pg::clBtnHighlight);
            Draw(0, pg::clBtnShadow);
        } else {
            Draw(0, TextColor);
        }
    };
    switch (B.Kind) {
    case bkEllipsis: {
        int Size = 0;
        const TRect Dots = cxGetEllipsisDotsRect(R, Pressed, Size);
        Embossed([&](int D, TColor Color) {
            for (int I = 0; I < 3; ++I) {
                // Three square dots Size pixels wide with a two-pixel gap; for Size 2 they start
                // at Dots.Left, +4 and +8, all shifted by D for the embossed copy.
                const int X = Dots.Left + I * (Size + 2) + D;
                FillRectByColor(Canvas, {X, Dots.Top + D, X + Size, Dots.Top + D + Size}, Color);
            }
        });
        break;
    }
    case bkDown: {
        // The arrow is sized by the button, not by what its border leaves, so that it looks
        // the same in every button style.
        const int Extra = B.Bounds.Width() - R.Width();
        TRect Box = R;
        // Example: Bounds width 17 and R width 13 give Extra 4; unpressed the box starts 2 pixels
        // left of R, pressed 1 pixel left, and in both cases it is 17 wide.
        Box.Left -= Pressed ? Extra / 2 : (Extra + 1) / 2;
        if (Pressed && Extra % 2 == 0) ++Box.Left;
        Box.Right = Box.Left + B.Bounds.Width();
        if (IsInplace) {
            // Only in place is the box also re-centred vertically on the full button height.
            Box.Top -= (B.Bounds.Height() - R.Height()) / 2;
            Box.Bottom = Box.Top + B.Bounds.Height();
        }
        if (Pressed) pg::OffsetRect(Box, 0, 1);
        Embossed([&](int D, TColor Color) {
            TRect Moved = Box;
            pg::OffsetRect(Moved, D, D);
            tb::cxStandardLookAndFeelPainter()->DrawArrow(Canvas, Moved, Color, tb::adDown);
        });
        break;
    }
    case bkGlyph:
        if (B.Glyph && !B.Glyph->Empty()) {
            const int W = std::min(B.Glyph->Width(), R.Right - R.Left);
            const int H = std::min(B.Glyph->Height(), R.Bottom - R.Top);
            int X = R.Left + (R.Right - R.Left - W) / 2;
            int Y = R.Top + (R.Bottom - R.Top - H) / 2;
            // The pressed shift of one pixel is applied only where the glyph still fits inside R.
            if (Pressed && X + W + 1 <= R.Right) ++X;
            if (Pressed && Y + H + 1 <= R.Bottom) ++Y;
            DrawGlyph(Canvas, X, Y, *B.Glyph, !Disabled);
        }
        break;
    case bkText: {
        TRect T = R;
        if (IsInplace)
            pg::InflateRect(T, -1, 0);
        else
            pg::InflateRect(T, -1, -1);
        // One more pixel on the right so right-aligned text does not touch the border.
        --T.Right;
        int Flags = tb::cxSingleLine | tb::cxAlignVCenter;
        Flags |= B.ContentAlignment == platform::forms::taLeftJustify    ? tb::cxAlignLeft
                 : B.ContentAlignment == platform::forms::taRightJustify ? tb::cxAlignRight
                                                                         : tb::cxAlignHCenter;
        if (Font) Canvas.SetFont(*Font);
        // A clear brush draws the text without a filled box, so the embossed highlight copy stays
        // visible; the solid style is restored afterwards.
        Canvas.Brush().SetStyle(pg::TBrushStyle::bsClear);
        Embossed([&](int D, TColor Color) {
            TRect Box = T;
            pg::OffsetRect(Box, D + (Pressed ? 1 : 0), D + (Pressed ? 1 : 0));
            Canvas.Font().SetColor(Color);
            Canvas.DrawText(B.Caption, Box, Flags);
        });
        Canvas.Brush().SetStyle(pg::TBrushStyle::bsSolid);
        break;
    }
    }
    Canvas.RestoreClipRegion();
}

// ---- repainting ----

bool TcxCustomEditViewInfo::Repaint(tb::TcxControl& Control, const TcxCustomEditViewInfo* Old) {
    // Without a window handle nothing can be invalidated, and false is returned.
    if (!Control.HandleAllocated()) return false;
    // The client area is the inner control's to paint.
    TRect Client;
    pg::IntersectRect(Client, Bounds, ClientRect);
    if (!Old) {
        // With no older view info the whole editor except the client area is invalidated, yet
        // false is returned.
        InternalInvalidate(Control.Handle(), Bounds, Client, UseEditColorForButtons);
        return false;
    }
    const bool BorderColorDiffers = EditBorderStyle != ebsNone && BorderColor != Old->BorderColor;
    // A state change matters only when painting is enabled.
    const bool StateDiffers = IsPaintEnabled() && ContainerState != Old->ContainerState;
    const bool Changed = NativeState != Old->NativeState ||
                         BackgroundColor != Old->BackgroundColor || StateDiffers ||
                         ButtonCount() != Old->ButtonCount() || BorderColorDiffers ||
                         EditBorderStyle != Old->EditBorderStyle;
    // When only the border colour or style changed, the invalidated area stops at BorderRect
    // instead of the client area, so the background is left alone.
    const bool OnlyBorder = (BorderColorDiffers || EditBorderStyle != Old->EditBorderStyle) &&
                            NativeState == Old->NativeState &&
                            BackgroundColor == Old->BackgroundColor && !StateDiffers &&
                            ButtonCount() == Old->ButtonCount();
    const TRect Inner = OnlyBorder ? BorderRect : Client;
    if (Changed && !pg::IsRectEmpty(Bounds) && Bounds != Inner)
        InternalInvalidate(Control.Handle(), Bounds, Inner, Old->UseEditColorForButtons);
    bool ButtonInvalidated = false;
    // With differing counts, Changed is already true and the button comparison by index would not
    // line up, so it is skipped.
    if (ButtonCount() == Old->ButtonCount()) {
        for (std::size_t I = 0; I < ButtonsInfo.size(); ++I) {
            if (!ButtonsInfo[I].StateDiffers(Old->ButtonsInfo[I])) continue;
            ButtonsInfo[I].Repaint(Control, Old->ButtonsInfo[I], {0, 0}, UseEditColorForButtons);
            ButtonInvalidated = true;
        }
    }
    // True when the frame changed or at least one button was invalidated.
    return Changed || ButtonInvalidated;
}

} // namespace toolkit::edit
