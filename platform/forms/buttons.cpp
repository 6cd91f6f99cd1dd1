/*
 * Draws button faces and runs two buttons built on that drawing. DrawButtonFace centres one cell
 * of a glyph strip and the caption as a single block in a rectangle, arranged by the layout.
 * TSpeedButton has no window of its own. It follows a left press from MouseDown to MouseUp in
 * pressed_ and dragging_, and with a nonzero group index, going down lifts the others of its group
 * under the same parent. TBitBtn takes its caption, modal result and default or cancel role from
 * its kind.
 */
#include "platform/forms/buttons.h"

#include "platform/forms/canvas_text.h"
#include "platform/forms/forms.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/frame_controls.h"
#include "platform/win/input_state.h"

#include <algorithm>

namespace platform::forms {

using namespace win;

void DrawButtonFace(TCanvas& canvas, const TRect& r, const TBitmap& glyph, int numGlyphs,
                    int glyphIndex, const std::string& caption, TButtonLayout layout, int spacing,
                    TColor textColor) {
    // The glyph is a strip of equal cells side by side. count is at least 1 so the cell width
    // never divides by zero, and an empty bitmap gives a 0 by 0 glyph that takes no gap.
    const int count = std::max(1, numGlyphs);
    const int gw = glyph.Empty() ? 0 : glyph.Width() / count;
    const int gh = glyph.Empty() ? 0 : glyph.Height();
    std::string shown = caption;
    std::erase(shown, '&');
    const gdi::TSize text = shown.empty() ? gdi::TSize{} : MeasureText(canvas.Font(), shown);
    const int gap = gw > 0 && !shown.empty() ? spacing : 0;
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    // Example: a 16 by 16 glyph, text of 30 by 13 and spacing 4 give a block 16+4+30 = 50 wide and
    // 16 high glyph-left; stacked, the same parts give 30 wide and 16+4+13 = 33 high.
    const int totalW = horizontal ? gw + gap + text.cx : std::max(gw, text.cx);
    const int totalH = horizontal ? std::max(gh, text.cy) : gh + gap + text.cy;
    // Centring the example in a 75 by 25 rectangle at the origin gives x0 = (75-50)/2 = 12 and y0
    // = (25-16)/2 = 4; a block larger than r gets negative offsets and overhangs both sides.
    const int x0 = r.Left + (r.Width() - totalW) / 2;
    const int y0 = r.Top + (r.Height() - totalH) / 2;
    // These are the glyph-left places, which the default branch keeps: glyph at (12, 4) and text
    // at (12+16+4, 4+(16-13)/2) = (32, 5) in the example.
    int gx = x0, gy = y0 + (totalH - gh) / 2, tx = x0 + gw + gap, ty = y0 + (totalH - text.cy) / 2;
    switch (layout) {
    case blGlyphRight:
        tx = x0;
        gx = x0 + text.cx + gap;
        break;
    case blGlyphTop:
        gx = x0 + (totalW - gw) / 2;
        gy = y0;
        tx = x0 + (totalW - text.cx) / 2;
        ty = y0 + gh + gap;
        break;
    case blGlyphBottom:
        tx = x0 + (totalW - text.cx) / 2;
        ty = y0;
        gx = x0 + (totalW - gw) / 2;
        gy = y0 + text.cy + gap;
        break;
    default:
        break;
    }
    if (gw > 0) {
        // An index past the strip draws its last cell, picked out of the strip at offset index *
        // gw.
        const int index = std::min(glyphIndex, count - 1);
        glyph.DrawPart(canvas.Handle(), gx, gy, {index * gw, 0, (index + 1) * gw, gh}, true);
    }
    if (!shown.empty())
        DrawTransparentText(canvas, caption, {tx, ty, tx + text.cx + 1, ty + text.cy},
                            gdi::DT_SINGLELINE, textColor);
}

// ---- TSpeedButton ----

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    width_ = 23;
    height_ = 22;
    // csCaptureMouse makes the base dispatch capture the mouse for the parent's window on a left
    // press and record this button as the parent's capture control, which MouseDown checks for.
    controlStyle_ = csCaptureMouse | csDoubleClicks;
    glyph_.OnChange = [this] { Invalidate(); };
}

void TSpeedButton::SetGroupIndex(int value) {
    groupIndex_ = value;
    UpdateExclusive();
}

// Every speed button under the same parent with the same nonzero group index takes the value; with
// group 0 or no parent, only this one does.
void TSpeedButton::SetAllowAllUp(bool value) {
    allowAllUp_ = value;
    if (!parent_ || groupIndex_ == 0) return;
    for (int i = 0; i < parent_->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TSpeedButton*>(parent_->Controls(i));
            other && other->groupIndex_ == groupIndex_)
            other->allowAllUp_ = value;
}

void TSpeedButton::SetDown(bool value) {
    if (groupIndex_ == 0) value = false;
    if (value == down_) return;
    // A down button of a group without AllowAllUp cannot be lifted here; only another of its group
    // going down lifts it, through UpdateExclusive.
    if (down_ && !value && !allowAllUp_) return;
    down_ = value;
    Invalidate();
    if (value) UpdateExclusive();
}

// Others are lifted by writing down_ directly rather than through SetDown, so the AllowAllUp guard
// there does not stop them and nothing runs back into this loop.
void TSpeedButton::UpdateExclusive() {
    if (!parent_ || groupIndex_ == 0 || !down_) return;
    for (int i = 0; i < parent_->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TSpeedButton*>(parent_->Controls(i));
            other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
            other->down_ = false;
            other->Invalidate();
        }
}

void TSpeedButton::Click() {
    TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const auto life = LifeToken();
    TGraphicControl::MouseDown(button, shift, x, y);
    // A press whose handler disabled or hid the button, or hid a parent it lies on, lost the
    // mouse, even when the parent was shown again at once: the window the button lies on no
    // longer holds it. Nothing is tracked, and no press is kept to show.
    if (life.expired()) return;
    // Tracking starts only for a left press on an enabled, showing button whose parent's window
    // holds the mouse, as the base dispatch arranges for csCaptureMouse.
    if (button == mbLeft && EnabledWithParents() && Showing() && GetCapture() == PaintWindow()) {
        if (!down_) {
            pressed_ = true;
            Invalidate();
        }
        dragging_ = true;
    }
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    const auto life = LifeToken();
    TGraphicControl::MouseMove(shift, x, y);
    if (life.expired() || !dragging_) return;
    const bool inside = gdi::PtInRect(ClientRect(), {x, y});
    // While tracked, the face sinks when the pointer is inside and rises when it leaves,
    // repainting only on a change; a down button keeps its face.
    if (!down_ && inside != pressed_) {
        pressed_ = inside;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const auto life = LifeToken();
    TGraphicControl::MouseUp(button, shift, x, y);
    if (life.expired() || !dragging_ || button != mbLeft) return;
    dragging_ = false;
    const bool inside = gdi::PtInRect(ClientRect(), {x, y});
    pressed_ = false;
    Invalidate();
    if (!inside) return;
    // Inside a group the release toggles: an up button goes down, and a down one comes up only
    // with AllowAllUp. A release inside the button clicks whatever the group did.
    if (groupIndex_ != 0) {
        if (!down_)
            SetDown(true);
        else if (allowAllUp_)
            SetDown(false);
    }
    Click();
}

void TSpeedButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSEENTER:
        mouseInside_ = true;
        if (Flat) Invalidate();
        return;
    case CM_MOUSELEAVE:
        mouseInside_ = false;
        if (Flat) Invalidate();
        return;
    case WM_CAPTURECHANGED:
        // The press lost the mouse (the button disabled or hidden under it): let it go.
        if (dragging_) {
            dragging_ = false;
            pressed_ = false;
            Invalidate();
        }
        break;
    default:
        break;
    }
    TGraphicControl::Dispatch(message);
}

void TSpeedButton::Paint() {
    TRect r = ClientRect();
    canvas_.Brush().SetColor(color_);
    canvas_.FillRect(r);
    const bool sunk = pressed_ || down_;
    if (!Flat) {
        gdi::DrawFrameControl(canvas_.Handle(), &r, gdi::DFC_BUTTON,
                              gdi::DFCS_BUTTONPUSH | (sunk ? UINT(gdi::DFCS_PUSHED) : 0u));
    } else if (sunk || mouseInside_) {
        TRect e = r;
        gdi::DrawEdge(canvas_.Handle(), &e, sunk ? gdi::BDR_SUNKENOUTER : gdi::BDR_RAISEDINNER,
                      gdi::BF_RECT);
    }
    TRect face = r;
    if (sunk) gdi::OffsetRect(face, 1, 1);
    // Cells: 0 up, 1 disabled, 2 pressed, 3 down, with disabled taking precedence. With two cells
    // a pressed button asks for cell 2, which the next line turns to cell 0.
    int index = !EnabledWithParents() ? 1 : pressed_ ? 2 : down_ ? 3 : 0;
    if (index >= NumGlyphs) index = 0;
    DrawButtonFace(canvas_, face, glyph_, NumGlyphs, index, text_, Layout, Spacing,
                   EnabledWithParents() ? font_.Color() : gdi::clGrayText);
}

// ---- TBitBtn ----

namespace {

struct KindInfo {
    const char* caption;
    int result;
};

// Help and Close carry no modal result; Close closes its form in Click instead. bkCustom and any
// other unlisted kind get an empty caption.
KindInfo KindOf(TBitBtnKind kind) {
    switch (kind) {
    case bkOK:
        return {"OK", mrOk};
    case bkCancel:
        return {"Cancel", mrCancel};
    case bkHelp:
        return {"&Help", mrNone};
    case bkYes:
        return {"&Yes", mrYes};
    case bkNo:
        return {"&No", mrNo};
    case bkClose:
        return {"&Close", mrNone};
    case bkAbort:
        return {"Abort", mrAbort};
    case bkRetry:
        return {"&Retry", mrRetry};
    case bkIgnore:
        return {"&Ignore", mrIgnore};
    case bkAll:
        return {"&All", mrAll};
    default:
        return {"", mrNone};
    }
}

} // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
    glyph_.OnChange = [this] { Invalidate(); };
}

void TBitBtn::SetKind(TBitBtnKind value) {
    kind_ = value;
    if (value == bkCustom) return;
    KindInfo info = KindOf(value);
    SetCaption(info.caption);
    ModalResult = info.result;
    // OK and Yes make the default button, Cancel and No the cancel button; the other kinds clear
    // both roles.
    Default = value == bkOK || value == bkYes;
    Cancel = value == bkCancel || value == bkNo;
}

// Close and Help run the control's click directly, going round TButton::Click; the other kinds go
// through it.
void TBitBtn::Click() {
    if (kind_ == bkClose) {
        // A handler that freed the form (and the button) has closed it already.
        const auto life = LifeToken();
        TCustomControl::Click();
        if (life.expired()) return;
        if (TCustomForm* form = ParentForm()) form->Close();
        return;
    }
    if (kind_ == bkHelp) {
        TCustomControl::Click();
        return;
    }
    TButton::Click();
}

void TBitBtn::Paint() {
    TRect r = ClientRect();
    DrawFace(r, pressed_);
    TRect face = r;
    if (pressed_) gdi::OffsetRect(face, 1, 1);
    DrawButtonFace(canvas_, face, glyph_, NumGlyphs, EnabledWithParents() ? 0 : 1, text_, Layout,
                   Spacing, EnabledWithParents() ? gdi::clBtnText : gdi::clGrayText);
    if (Focused()) {
        TRect f = r;
        gdi::InflateRect(f, -4, -4);
        canvas_.DrawFocusRect(f);
    }
}

} // namespace platform::forms
