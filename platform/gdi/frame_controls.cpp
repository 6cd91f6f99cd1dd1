/*
 * Draws the system's edges and frame controls (push, check and radio buttons, scroll arrows, size
 * grips, caption and menu glyphs) using only solid fills of system colours. Each public entry
 * records the call, looks the DC up by handle and returns 0 when the DC or the rectangle is
 * missing. Edge lays down an outer then an inner ring one pixel wide each. Button uses Edge for
 * every button face and shrinks the rectangle to that face, and Glyph then draws the symbol inside
 * it. LoadSystemBitmap renders a check-box strip by calling DrawFrameControl on a memory DC.
 */
#include "platform/gdi/frame_controls.h"

#include "platform/gdi/call_trace.h"
#include "platform/gdi/object_table.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// The logical rectangle is converted to device space and painted with R2_COPYPEN; empty ones are
// skipped, so callers may pass zero or inverted sizes.
void Fill(DeviceContext& dc, const TRect& logical, COLORREF color) {
    if (IsRectEmpty(logical)) return;
    dc.FillDeviceRegion(Region::FromRect(dc.ToDevice(logical)), SolidBrushData(color), R2_COPYPEN);
}

void Pixel(DeviceContext& dc, int x, int y, COLORREF color) {
    Fill(dc, {x, y, x + 1, y + 1}, color);
}

struct EdgeColors {
    COLORREF topLeft;
    COLORREF bottomRight;
};

// One ring of the edge; the rectangle shrinks on the sides drawn.
void Ring(DeviceContext& dc, TRect& r, UINT flags, EdgeColors colors) {
    // Top and left go first, so bottom and right, drawn after, own the top-right and bottom-left
    // corner pixels; {0,0,10,10} with all four sides leaves {1,1,9,9} for the next ring.
    if (flags & BF_TOP) Fill(dc, {r.Left, r.Top, r.Right, r.Top + 1}, colors.topLeft);
    if (flags & BF_LEFT) Fill(dc, {r.Left, r.Top, r.Left + 1, r.Bottom}, colors.topLeft);
    if (flags & BF_BOTTOM) Fill(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, colors.bottomRight);
    if (flags & BF_RIGHT) Fill(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, colors.bottomRight);
    if (flags & BF_TOP) ++r.Top;
    if (flags & BF_LEFT) ++r.Left;
    if (flags & BF_BOTTOM) --r.Bottom;
    if (flags & BF_RIGHT) --r.Right;
}

BOOL Edge(DeviceContext& dc, TRect* rect, UINT edge, UINT flags) {
    // Works on a copy, written back only with BF_ADJUST; the inner ring lands inside what the
    // outer one left, and mono and flat override the raised or sunken colours.
    TRect r = *rect;
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    auto sys = GetSysColor;
    if (outer) {
        EdgeColors colors;
        if (flags & BF_MONO)
            colors = {sys(COLOR_WINDOWFRAME), sys(COLOR_WINDOWFRAME)};
        else if (flags & BF_FLAT)
            colors = {sys(COLOR_BTNSHADOW), sys(COLOR_BTNSHADOW)};
        else if (outer & BDR_RAISEDOUTER)
            colors = {sys((flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT),
                      sys(COLOR_3DDKSHADOW)};
        else
            colors = {sys(COLOR_BTNSHADOW), sys(COLOR_BTNHIGHLIGHT)};
        Ring(dc, r, flags, colors);
    }
    if (inner) {
        EdgeColors colors;
        if (flags & BF_MONO)
            colors = {sys(COLOR_WINDOW), sys(COLOR_WINDOW)};
        else if (flags & BF_FLAT)
            colors = {sys(COLOR_BTNFACE), sys(COLOR_BTNFACE)};
        else if (inner & BDR_RAISEDINNER)
            colors = {sys((flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT),
                      sys(COLOR_BTNSHADOW)};
        else
            colors = {sys(COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT)};
        Ring(dc, r, flags, colors);
    }
    if (flags & BF_MIDDLE) Fill(dc, r, sys((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST) *rect = r;
    return 1;
}

enum class Direction { Up, Down, Left, Right };

// A filled triangle pointing one way, centred in r.
void Arrow(DeviceContext& dc, const TRect& r, Direction direction, COLORREF color) {
    // A 16x16 rectangle gives (16 + 1) / 4 = 4 rows and centre (7, 7); rows run from y 5 to 8, and
    // for Up half grows from 0 to 3, so spans widen from x 7..8 to 4..11 with the point on top.
    // Down and Right reverse half so the widest row comes first.
    int size = std::max(1, (std::min(r.Width(), r.Height()) + 1) / 4); // rows of the triangle
    int cx = r.Left + (r.Width() - 1) / 2, cy = r.Top + (r.Height() - 1) / 2;
    for (int i = 0; i < size; ++i) {
        int half = (direction == Direction::Up || direction == Direction::Left) ? i : size - 1 - i;
        switch (direction) {
        case Direction::Up:
        case Direction::Down: {
            int y = cy - size / 2 + i;
            Fill(dc, {cx - half, y, cx + half + 1, y + 1}, color);
            break;
        }
        case Direction::Left:
        case Direction::Right: {
            int x = cx - size / 2 + i;
            Fill(dc, {x, cy - half, x + 1, cy + half + 1}, color);
            break;
        }
        }
    }
}

// Draws the face and shrinks r to its interior, where callers place the glyph: flat buttons get
// one ring, a pushed one the sunken edge in flat colours, an unpushed one the soft raised edge.
void Button(DeviceContext& dc, TRect& r, UINT state) {
    if (state & DFCS_FLAT)
        Edge(dc, &r, (state & DFCS_PUSHED) ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
             BF_RECT | BF_MIDDLE | BF_ADJUST);
    else if (state & DFCS_PUSHED)
        Edge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST | BF_FLAT);
    else
        Edge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | BF_SOFT);
}

void Glyph(TRect r, UINT state, const auto& draw) {
    // r is a copy, so offsets move only the glyph; an inactive glyph is drawn twice, a highlight
    // copy one pixel down-right under the shadow copy, giving an etched look.
    if (state & DFCS_PUSHED) OffsetRect(r, 1, 1);
    if (state & DFCS_INACTIVE) {
        TRect shadow = r;
        OffsetRect(shadow, 1, 1);
        draw(shadow, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(r, GetSysColor(COLOR_BTNSHADOW));
    } else {
        draw(r, GetSysColor(COLOR_BTNTEXT));
    }
}

// The check mark: seven columns, three pixels tall, falling then rising.
void CheckMark(DeviceContext& dc, int x, int y, COLORREF color) {
    static constexpr int tops[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i)
        Fill(dc, {x + i, y + tops[i], x + i + 1, y + tops[i] + 3}, color);
}

// The square fills the rectangle's shorter side, as the system's does: callers that frame the
// check themselves draw it larger than their box and clip its edge away.
void CheckBox(DeviceContext& dc, TRect r, UINT state) {
    // For a 13x13 cell the box is 13 square, the edge shrinks it to {2,2,11,11}, and the 7-pixel
    // mark starts at x 2 + (9 - 7) / 2 = 3 and y 2 + 1 + 1 = 4, one row below centre.
    int size = std::min(r.Width(), r.Height());
    TRect box{r.Left + (r.Width() - size) / 2, r.Top + (r.Height() - size) / 2, 0, 0};
    box.Right = box.Left + size;
    box.Bottom = box.Top + size;
    // The face colour marks a pushed or inactive box and a checked three-state one.
    bool face = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ||
                ((state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED));
    Edge(dc, &box, EDGE_SUNKEN,
         BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? static_cast<UINT>(BF_FLAT) : 0u) |
             ((state & DFCS_MONO) ? static_cast<UINT>(BF_MONO) : 0u));
    Fill(dc, box, GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED)
        CheckMark(dc, box.Left + (box.Width() - 7) / 2, box.Top + (box.Height() - 7) / 2 + 1,
                  GetSysColor((state & (DFCS_INACTIVE | DFCS_BUTTON3STATE)) ? COLOR_BTNSHADOW
                                                                            : COLOR_WINDOWTEXT));
}

void Radio(DeviceContext& dc, TRect r, UINT state) {
    int size = std::min({r.Width(), r.Height(), 12});
    TRect box{r.Left + (r.Width() - size) / 2, r.Top + (r.Height() - size) / 2, 0, 0};
    box.Right = box.Left + size;
    box.Bottom = box.Top + size;
    TRect device = dc.ToDevice(box);
    // Device pixels with x + y below this sum form the upper-left half: in {0,0,12,12} the sum is
    // 11, row 0 spans x 0..11 and row 11 is empty, the max clamping rows past the diagonal. Each
    // ring is split there into its upper and lower colours.
    int diagonal = device.Left + device.Top + size - 1;
    auto halves = [&](const Region& ring, COLORREF upper, COLORREF lower) {
        Region split;
        std::vector<std::vector<Region::Span>> rows;
        for (int y = device.Top; y < device.Bottom; ++y)
            rows.push_back({{device.Left, std::max(device.Left, diagonal - y)}});
        Region upperLeft = Region::FromRows(device.Top, std::move(rows));
        dc.FillDeviceRegion(Region::Combine(ring, upperLeft, RGN_AND), SolidBrushData(upper),
                            R2_COPYPEN);
        dc.FillDeviceRegion(Region::Combine(ring, upperLeft, RGN_DIFF), SolidBrushData(lower),
                            R2_COPYPEN);
    };
    auto circle = [&](int inset) {
        return Region::FromEllipse(
            {device.Left + inset, device.Top + inset, device.Right - inset, device.Bottom - inset});
    };
    // The mask variant is just the shape: a white square with the full disc in colour 0, with no
    // rings or dot.
    if (state & DFCS_BUTTONRADIOMASK) {
        dc.FillDeviceRegion(Region::FromRect(device), SolidBrushData(0xFFFFFF), R2_COPYPEN);
        dc.FillDeviceRegion(circle(0), SolidBrushData(0), R2_COPYPEN);
        return;
    }
    // Each ring is a one-pixel band, a circle minus the one inset by one more; flat and mono draw
    // only the outer band, in a single colour.
    Region outer = circle(0), middle = circle(1), inner = circle(2);
    if (state & (DFCS_FLAT | DFCS_MONO)) {
        COLORREF frame = GetSysColor((state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW);
        halves(Region::Combine(outer, middle, RGN_DIFF), frame, frame);
    } else {
        halves(Region::Combine(outer, middle, RGN_DIFF), GetSysColor(COLOR_BTNSHADOW),
               GetSysColor(COLOR_BTNHIGHLIGHT));
        halves(Region::Combine(middle, inner, RGN_DIFF), GetSysColor(COLOR_3DDKSHADOW),
               GetSysColor(COLOR_3DLIGHT));
    }
    bool face = state & (DFCS_PUSHED | DFCS_INACTIVE);
    dc.FillDeviceRegion(inner, SolidBrushData(GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW)),
                        R2_COPYPEN);
    if (state & DFCS_CHECKED) {
        // The dot is a 4-pixel ellipse about the box centre.
        int cx = device.Left + size / 2, cy = device.Top + size / 2;
        dc.FillDeviceRegion(Region::FromEllipse({cx - 2, cy - 2, cx + 2, cy + 2}),
                            SolidBrushData(GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW
                                                                               : COLOR_WINDOWTEXT)),
                            R2_COPYPEN);
    }
}

void SizeGrip(DeviceContext& dc, const TRect& r) {
    // Three grooves across the bottom-right corner: a highlight line, then two shadow lines.
    int n = std::min(r.Width(), r.Height());
    // Pixels on diagonal d satisfy (Right - 1 - x) + (Bottom - 1 - y) = d. Groove k covers d =
    // 4k+1 to 4k+3, its first line highlight and the others shadow, so a 16-pixel square draws
    // 1..3, 5..7 and 9..11; d < n keeps small rectangles from drawing outside.
    int corner = (r.Right - 1) + (r.Bottom - 1);
    for (int k = 0; k < 3; ++k)
        for (int d = 4 * k + 1; d <= 4 * k + 3 && d < n; ++d) {
            COLORREF color = GetSysColor(d == 4 * k + 1 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
            for (int x = r.Right - 1 - d; x < r.Right; ++x)
                Pixel(dc, x, corner - d - x, color);
        }
}

void CaptionGlyph(DeviceContext& dc, const TRect& r, UINT kind, COLORREF color) {
    // The glyph square is the shorter side less 6, at least 2, centred; close draws two
    // 2-pixel-wide diagonals, minimize a bar along the bottom, maximize an outline with a 2-pixel
    // top.
    int size = std::max(2, std::min(r.Width(), r.Height()) - 6);
    int x = r.Left + (r.Width() - size) / 2, y = r.Top + (r.Height() - size) / 2;
    switch (kind) {
    case DFCS_CAPTIONCLOSE:
        for (int i = 0; i < size; ++i) {
            Fill(dc, {x + i, y + i, x + i + 2, y + i + 1}, color);
            Fill(dc, {x + size - 2 - i, y + i, x + size - i, y + i + 1}, color);
        }
        break;
    case DFCS_CAPTIONMIN:
        Fill(dc, {x, y + size - 2, x + size - 2, y + size}, color);
        break;
    case DFCS_CAPTIONMAX:
        Fill(dc, {x, y, x + size, y + 2}, color);
        Fill(dc, {x, y, x + 1, y + size}, color);
        Fill(dc, {x + size - 1, y, x + size, y + size}, color);
        Fill(dc, {x, y + size - 1, x + size, y + size}, color);
        break;
    // Restore draws two outline boxes two thirds the size, one at the top-right and one at the
    // bottom-left; only outlines are filled, so both show where they overlap.
    case DFCS_CAPTIONRESTORE: {
        int s = size * 2 / 3;
        for (auto [ox, oy] : {std::pair{size - s, 0}, {0, size - s}}) {
            Fill(dc, {x + ox, y + oy, x + ox + s, y + oy + 2}, color);
            Fill(dc, {x + ox, y + oy, x + ox + 1, y + oy + s}, color);
            Fill(dc, {x + ox + s - 1, y + oy, x + ox + s, y + oy + s}, color);
            Fill(dc, {x + ox, y + oy + s - 1, x + ox + s, y + oy + s}, color);
        }
        break;
    }
    default: // help: a question mark's dot and hook
        Fill(dc, {x + size / 2 - 1, y + size - 2, x + size / 2 + 1, y + size}, color);
        Fill(dc, {x + size / 2 - 1, y + size / 2, x + size / 2 + 1, y + size - 3}, color);
        Fill(dc, {x + 1, y, x + size - 1, y + 2}, color);
        Fill(dc, {x + size - 2, y, x + size, y + size / 2 + 1}, color);
        break;
    }
}

} // namespace

BOOL DrawEdge(HDC handle, TRect* rect, UINT edge, UINT flags) {
    // The rectangle is recorded as const input; diagonal edges are refused with 0.
    CallRecord record(handle, "DrawEdge", static_cast<const TRect*>(rect), edge, Hex{flags});
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !rect || (flags & BF_DIAGONAL)) return 0;
    return Edge(*dc, rect, edge, flags);
}

BOOL DrawFrameControl(HDC handle, TRect* rect, UINT type, UINT state) {
    CallRecord record(handle, "DrawFrameControl", static_cast<const TRect*>(rect), type,
                      Hex{state});
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !rect) return 0;
    TRect r = *rect;
    // The low byte of state picks the variant within a type; the other flags are tested on the
    // whole state.
    UINT kind = state & 0xFF;
    switch (type) {
    case DFC_BUTTON:
        // Push is tested first and alone copies its shrunken face back, only with DFCS_ADJUSTRECT;
        // anything that is neither push nor radio, three-state included, draws as a check box.
        if (kind & DFCS_BUTTONPUSH) {
            Button(*dc, r, state);
            if (state & DFCS_ADJUSTRECT) *rect = r;
        } else if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
            Radio(*dc, r, state);
        } else {
            CheckBox(*dc, r, state);
        }
        return 1;
    case DFC_SCROLL: {
        if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
            if (!(state & DFCS_TRANSPARENT)) Fill(*dc, r, GetSysColor(COLOR_BTNFACE));
            SizeGrip(*dc, r);
            return 1;
        }
        Button(*dc, r, state);
        // Any other kind draws a down arrow.
        Direction direction = kind == DFCS_SCROLLUP      ? Direction::Up
                              : kind == DFCS_SCROLLLEFT  ? Direction::Left
                              : kind == DFCS_SCROLLRIGHT ? Direction::Right
                                                         : Direction::Down;
        Glyph(r, state, [&](const TRect& g, COLORREF c) { Arrow(*dc, g, direction, c); });
        return 1;
    }
    case DFC_CAPTION:
        Button(*dc, r, state);
        Glyph(r, state, [&](const TRect& g, COLORREF c) { CaptionGlyph(*dc, g, kind, c); });
        return 1;
    case DFC_MENU:
    case DFC_POPUPMENU: {
        // Menu glyphs use colour 0 with no button face, drawn straight into r; anything but the
        // arrow or check is a 6-pixel bullet.
        COLORREF color = 0;
        if (kind == DFCS_MENUARROW)
            Arrow(*dc, r, Direction::Right, color);
        else if (kind == DFCS_MENUCHECK)
            CheckMark(*dc, r.Left + (r.Width() - 7) / 2, r.Top + (r.Height() - 7) / 2, color);
        else
            dc->FillDeviceRegion(Region::FromEllipse(dc->ToDevice(TRect{
                                     r.Left + r.Width() / 2 - 3, r.Top + r.Height() / 2 - 3,
                                     r.Left + r.Width() / 2 + 3, r.Top + r.Height() / 2 + 3})),
                                 SolidBrushData(color), R2_COPYPEN);
        return 1;
    }
    default:
        return 0;
    }
}

HBITMAP LoadSystemBitmap(int id) {
    // Only the check-box strip exists; other ids return an empty handle. Cells are 13 pixels, four
    // state columns by three kinds of row, 52 by 39 pixels at 32 bits, filled white before
    // drawing.
    if (id != OBM_CHECKBOXES) return HBITMAP{};
    constexpr int cell = 13;
    HBITMAP bitmap = CreateBitmap(4 * cell, 3 * cell, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(NullDC);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitmapSurface(bitmap)->Fill(ColorToPixel(0xFFFFFF));
    constexpr UINT rows[3] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
    constexpr UINT columns[4] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            TRect r{column * cell, row * cell, (column + 1) * cell, (row + 1) * cell};
            DrawFrameControl(dc, &r, DFC_BUTTON, rows[row] | columns[column]);
        }
    // The bitmap is deselected before the DC is deleted and is then returned to the caller.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

} // namespace platform::gdi
