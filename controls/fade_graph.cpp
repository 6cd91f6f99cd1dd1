/*
 * Draws and edits a fade envelope: a delay after key-on or key-off, a fade over which a sine wave
 * grows (IN modes) or shrinks (OUT modes), and a depth. Values live in a_, b_ and c_, mirrored by
 * boxes tagged 1, 2 and 3, and which of a_ and c_ is the fade time and which the delay flips with
 * IsIn(). Paint writes the values into the boxes, lays the boxes out and calls DrawCurve; dragging
 * a handle or stepping a box changes the values and redraws only the curve, through Handle1,
 * Handle2 and Wave.
 */
#include "controls/fade_graph.h"

#include "platform/core/filer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace controls {

namespace gdi = platform::gdi;

namespace {

// sin(3.14) is nearly zero, so the wave starts on the centre line.
constexpr double StartPhase = 3.14;
// Phase added per pixel; one whole wave takes about 2π / 0.4, some 16 pixels.
constexpr double PhaseStep = 0.4;
// Near a zero crossing the swing is taken again, so the wave grows or shrinks in whole waves.
constexpr double RenewBelow = 0.2;

} // namespace

// AddBox gets 1, 2 and 3, the tags BoxChanged maps to a_, b_ and c_; the depth box stays hidden.
TFadeGraph::TFadeGraph(forms::TComponent* owner)
    : TGraphPanel(owner, 15, 20), boxA_(AddBox(1)), boxB_(AddBox(2)), boxC_(AddBox(3)) {
    boxB_.SetVisible(false);
}

// In an IN mode a_ is the fade time and c_ the delay; in an OUT mode the roles swap.
int TFadeGraph::FadeTime() const {
    return IsIn() ? a_ : c_;
}
int TFadeGraph::FadeDelay() const {
    return IsIn() ? c_ : a_;
}

void TFadeGraph::SetFadeTime(int value) {
    SetAndPaint(IsIn() ? a_ : c_, value);
}
void TFadeGraph::SetFadeDelay(int value) {
    SetAndPaint(IsIn() ? c_ : a_, value);
}
void TFadeGraph::SetFadeDepth(int value) {
    SetAndPaint(b_, value);
}

// Only the mode changes, not a_ or c_, so going from an IN to an OUT mode turns the stored fade
// time into the delay, and back.
void TFadeGraph::SetFadeMode(TFadeMode value) {
    SetAndPaint(fadeMode_, value);
}

// Clamped to the panel's larger side plus 16 before conversion, so a value divided by a tiny scale
// cannot overflow int: with width 300 and height 120 the reach is 316, and 1e9 becomes 316. The
// cast drops the fraction toward zero.
int TFadeGraph::ToPixel(double value) const {
    const double reach = std::max(width_, height_) + 16.0;
    return static_cast<int>(std::clamp(value, -reach, reach));
}

// Key-on sits at GLeft() + 24 and key-off at GLeft() + 46, where DrawCurve puts their markers.
int TFadeGraph::KeyPoint() const {
    const bool keyOff = fadeMode_ == OFF_IN || fadeMode_ == OFF_OUT;
    return GLeft() + 2 + (keyOff ? 44 : 22);
}

// On the centre line at the end of the delay in IN modes, at the end of delay plus fade in OUT
// modes; unscaled, on the key point. With scale 2 and c_ 20 in an IN mode it is 10 pixels right of
// the key point.
forms::TPoint TFadeGraph::Handle1() const {
    const double k0 = KeyPoint();
    const int ym = ToPixel(CentreLine());
    if (!Scaled()) return {ToPixel(k0), ym};
    const double h = HorizontalScale();
    return {ToPixel((IsIn() ? static_cast<double>(c_) : static_cast<double>(a_) + c_) / h + k0),
            ym};
}

// Marks the end of delay plus fade in IN modes and the end of the delay in OUT modes, raised b_ /
// VerticalScale() above the centre line.
forms::TPoint TFadeGraph::Handle2() const {
    const double k0 = KeyPoint();
    const double ym = CentreLine();
    if (!Scaled()) return {ToPixel(k0), ToPixel(ym)};
    const double h = HorizontalScale();
    return {ToPixel((IsIn() ? static_cast<double>(c_) + a_ : static_cast<double>(a_)) / h + k0),
            ToPixel(ym - b_ / VerticalScale())};
}

// Inverse of the handle mapping: pixels right of from times the scale, held to 0..127; 30 pixels
// at scale 2 give 60, and a point left of from gives 0.
int TFadeGraph::ValueAt(int x, int from) const {
    return static_cast<int>(
        std::clamp((static_cast<double>(x) - from) * HorizontalScale(), 0.0, 127.0));
}

// The boxes' fields are written directly, not through SetValue, so no box redraws or fires here;
// each shows its value when it next paints.
void TFadeGraph::Paint() {
    SetCaption("");
    boxA_.value_ = a_;
    boxB_.value_ = b_;
    boxC_.value_ = c_;

    auto& canvas = Canvas();
    canvas.SetFont(Font());
    FillGraph(GLeft() + 2, GTop() + 2, GLeft() + GWidth() - 2, GTop() + GHeight() - 2);
    canvas.Pen().SetColor(gdi::clBlack);
    canvas.Brush().SetColor(Color());
    // Hidden on every paint, although it is still laid out at depthLeft.
    boxB_.SetVisible(false);
    // Label widths set the layout: each box follows its label's width plus two spaces, and the
    // next label starts EWidth() + 40 further right.
    const int afterDelay = canvas.TextWidth("Delay  ");
    canvas.TextOut(ELeft(), ETop() + 2, "Delay");
    canvas.TextOut(ELeft() + EWidth() + 40 + afterDelay, ETop() + 2, "Fade");
    const int delayLeft = ELeft() + afterDelay;
    const int fadeLeft = delayLeft + EWidth() + 40 + canvas.TextWidth("Fade  ");
    const int depthLeft = fadeLeft + EWidth() + 40 + canvas.TextWidth("Depth  ");
    DelayBox().SetBounds(delayLeft, ETop(), EWidth(), EHeight());
    FadeBox().SetBounds(fadeLeft, ETop(), EWidth(), EHeight());
    boxB_.SetBounds(depthLeft, ETop(), EWidth(), EHeight());

    DrawCurve();
}

void TFadeGraph::DrawCurve() {
    const int l = GLeft();
    const int t = GTop();
    const int r = l + GWidth();
    const int b = t + GHeight();
    const int ym = CentreLine();
    auto& canvas = Canvas();
    canvas.SetFont(Font());

    // The fill starts at l + 10, leaving the vertical axis at l + 6 standing.
    FillGraph(l + 10, t + 2, r - 2, b - 2);
    DrawBevel();

    canvas.Brush().SetColor(Color());
    canvas.Polyline({{l + 6, ym}, {r - 6, ym}});
    canvas.Polyline({{l + 6, t + 4}, {l + 6, b - 4}});
    canvas.Brush().SetColor(gdi::clBlack);
    canvas.Polygon({{l + 6, t + 4}, {l + 8, t + 6}, {l + 4, t + 6}});
    canvas.Polygon({{l + 6, b - 4}, {l + 8, b - 6}, {l + 4, b - 6}});
    // The key-on marker at l + 24, under KeyPoint() for ON modes.
    canvas.Polygon({{l + 24, ym + 2}, {l + 26, ym + 4}, {l + 22, ym + 4}});

    canvas.Brush().SetColor(GraphBackGround());
    canvas.Font().SetSize(7);
    canvas.Font().SetColor(gdi::clRed);
    canvas.TextOut(l + 13, ym + 8, "K on");
    // OFF modes add the key-off marker at l + 46.
    if (fadeMode_ == OFF_IN || fadeMode_ == OFF_OUT) {
        canvas.Polygon({{l + 46, ym + 2}, {l + 48, ym + 4}, {l + 44, ym + 4}});
        canvas.TextOut(l + 35, ym + 8, "K off");
    }

    canvas.Pen().SetColor(GraphColor());
    canvas.Brush().SetColor(gdi::clRed);
    const forms::TPoint p1 = Handle1();
    const forms::TPoint p2 = Handle2();
    // p2 mirrored about p1's line gives the lower edge: p1.Y 50 and p2.Y 20 give 80.
    const int y2m = p2.Y + 2 * (p1.Y - p2.Y);
    // IN modes run on to the right edge at full swing; OUT modes come from key-on at full swing.
    const int fullSwingEnd = IsIn() ? r - 6 : l + 24;
    canvas.Polyline({p1, p2, {fullSwingEnd, p2.Y}});
    canvas.Polyline({p1, {p2.X, y2m}, {fullSwingEnd, y2m}});
    // A wave of a single point draws nothing.
    if (const std::vector<forms::TPoint> wave = Wave(); wave.size() > 1) canvas.Polyline(wave);
    // The handles are drawn last, as 6-pixel circles over the lines.
    for (const forms::TPoint& p : {p1, p2})
        canvas.Ellipse(p.X - 3, p.Y - 3, p.X + 3, p.Y + 3);
}

// One corner per pixel; the swing is taken again only where the sine is within 0.2 of zero, so the
// size steps between half waves instead of bending each one.
std::vector<forms::TPoint> TFadeGraph::Wave() const {
    const forms::TPoint p1 = Handle1();
    const forms::TPoint p2 = Handle2();
    const int x1 = p1.X, y1 = p1.Y, x2 = p2.X;
    const int y2m = p2.Y + 2 * (y1 - p2.Y);
    // Half the distance between the upper and lower edges.
    const int fullSwing = std::abs(y2m - y1);
    double phase = StartPhase;
    std::vector<forms::TPoint> corners;
    const auto corner = [&](int x, int swing) {
        corners.push_back({x, y1 + static_cast<int>(std::sin(phase) * swing)});
    };
    if (IsIn()) {
        // Grows from nothing at the delay's end (x1) to the full swing at the fade's end (x2);
        // the wave starts at x1, so x + 3 < x2 also means x2 > x1.
        const auto swingAt = [&](int x) {
            // Looks 3 pixels ahead; e.g. x1 100, x2 140, y2m - y1 30 and x 117 give (117 + 3 -
            // 100) · 30 / 40 = 15.
            if (x + 3 >= x2) return fullSwing;
            return ToPixel(double(x + 3 - x1) * (y2m - y1) / (x2 - x1));
        };
        int x = x1;
        int swing = swingAt(x);
        const int end = std::min(GWidth() - 6, width_);
        corners.push_back({x, y1});
        // At least one corner follows the start, so the polyline always has two points.
        do {
            ++x;
            phase += PhaseStep;
            corner(x, swing);
            if (std::abs(std::sin(phase)) < RenewBelow) swing = swingAt(x);
        } while (x <= end);
        return corners;
    }
    // Full swing from key-on to the delay's end (x2), then shrinking to nothing at the fade's
    // end (x1).
    const auto swingAt = [&](int x) {
        // The swing is also full where the handles meet, which keeps the division below from
        // dividing by a zero x1 - x2.
        if (x + 3 <= x2 || x1 == x2) return fullSwing;
        return ToPixel(double(x1 - (x + 3)) * (y2m - y1) / (x1 - x2));
    };
    // OUT waves start at key-on.
    int x = ToPixel(GLeft() + 24.0);
    int swing = swingAt(x);
    corners.push_back({x, y1});
    // If Handle1 is not right of key-on, only the start point is left and nothing is drawn.
    while (x < x1) {
        ++x;
        phase += PhaseStep;
        corner(x, swing);
        if (std::abs(std::sin(phase)) < RenewBelow) swing = swingAt(x);
    }
    return corners;
}

// Handle1 is tried first, so where both coincide, as when unscaled, a press takes handle 1.
int TFadeGraph::HandleAt(int x, int y) const {
    if (Within(Handle1(), 3, x, y)) return 1;
    if (Within(Handle2(), 3, x, y)) return 2;
    return 0;
}

// Dragging acts only with a handle grabbed and a scale set. Handle 1 sets c_, measured from the
// key point in IN modes or from Handle2 in OUT modes; handle 2 sets a_ from Handle1 or the key
// point and resets the depth to 127. SetValue raises no box event, so BoxChanged is not
// re-entered.
void TFadeGraph::MouseMove(forms::TShiftState shift, int x, int y) {
    forms::TPanel::MouseMove(shift, x, y);
    if (!Grabbing() || !Scaled()) return;
    if (Grabbed() == 1) {
        c_ = ValueAt(x, IsIn() ? KeyPoint() : Handle2().X);
        boxC_.SetValue(c_);
    } else {
        a_ = ValueAt(x, IsIn() ? Handle1().X : KeyPoint());
        b_ = 127;
        boxA_.SetValue(a_);
        boxB_.SetValue(b_);
    }
    // Only the curve is redrawn; the boxes already show their new values.
    TDrawingNow drawing(*this);
    DrawCurve();
}

// A sender that is not a click box is ignored; box values are taken as they are, without clamping.
void TFadeGraph::BoxChanged(forms::TObject* sender) {
    const auto* box = dynamic_cast<TClickEdit*>(sender);
    if (!box) return;
    if (box->Tag == 1) a_ = box->Value();
    if (box->Tag == 2) b_ = box->Value();
    if (box->Tag == 3) c_ = box->Value();
    TDrawingNow drawing(*this);
    DrawCurve();
}

// --- Form streams ---

namespace {
// The setter casts the index straight to TFadeMode, so these names keep the enum's order.
const char* const FadeModeNames[] = {"ON_IN", "ON_OUT", "OFF_IN", "OFF_OUT"};
} // namespace

// The setters of FadeTime and FadeDelay pick a_ or c_ by the current mode, so the mode has to be
// applied before them.
void TFadeGraph::DefinePublishedProperties(platform::core::TFiler& filer) {
    TGraphPanel::DefinePublishedProperties(filer);
    filer.DefineEnum(
        "FadeMode", fadeMode_, FadeModeNames,
        [this](int value) { SetFadeMode(static_cast<TFadeMode>(value)); }, true);
    filer.DefineInteger(
        "FadeTime", FadeTime(), [this](std::int32_t value) { SetFadeTime(value); }, true);
    filer.DefineInteger(
        "FadeDepth", FadeDepth(), [this](std::int32_t value) { SetFadeDepth(value); }, true);
    filer.DefineInteger(
        "FadeDelay", FadeDelay(), [this](std::int32_t value) { SetFadeDelay(value); }, true);
}

} // namespace controls
