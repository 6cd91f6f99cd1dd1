/*
 * Implements the shared graph panel. The constructor fixes the panel's size and font and takes the
 * boxes' start from the derived graph. The graph-area and colour setters go through SetAndPaint,
 * while the box-layout setters go through Change and hand a real change to BoxLayoutChanged.
 * AddBox ties each box's events back to the graph. MouseDown records the handle HandleAt reports,
 * and MouseUp releases it before firing OnEndchange.
 */
#include "controls/graph_panel.h"

#include "controls/stored_property.h"

#include <cstdlib>

namespace controls {

namespace gdi = platform::gdi;

// The fields are written directly rather than through the setters, so nothing is drawn while the
// panel is still being built.
TGraphPanel::TGraphPanel(forms::TComponent* owner, int eLeft, int eTop)
    : forms::TPanel(owner), eLeft_(eLeft), eTop_(eTop) {
    width_ = 160;
    height_ = 140;
    Font().SetName("Small Fonts");
    Font().SetSize(7);
}

void TGraphPanel::SetGLeft(int value) {
    SetAndPaint(gLeft_, value);
}
void TGraphPanel::SetGWidth(int value) {
    SetAndPaint(gWidth_, value);
}
void TGraphPanel::SetGTop(int value) {
    SetAndPaint(gTop_, value);
}
void TGraphPanel::SetGHeight(int value) {
    SetAndPaint(gHeight_, value);
}
void TGraphPanel::SetGraphBackGround(forms::TColor value) {
    SetAndPaint(graphBackGround_, value);
}
void TGraphPanel::SetGraphColor(forms::TColor value) {
    SetAndPaint(graphColor_, value);
}

namespace {

// Reports whether the value differed. An equal value leaves the field untouched, so the box-layout
// setters skip BoxLayoutChanged on a repeat.
bool Change(int& field, int value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void TGraphPanel::SetELeft(int value) {
    if (Change(eLeft_, value)) BoxLayoutChanged();
}
void TGraphPanel::SetEWidth(int value) {
    if (Change(eWidth_, value)) BoxLayoutChanged();
}
void TGraphPanel::SetETop(int value) {
    if (Change(eTop_, value)) BoxLayoutChanged();
}
void TGraphPanel::SetEHeight(int value) {
    if (Change(eHeight_, value)) BoxLayoutChanged();
}

TClickEdit& TGraphPanel::AddBox(int tag) {
    auto& box = Own<TClickEdit>();
    box.Tag = tag;
    box.SetParent(this);
    box.SetParentFont(true);
    // The sender the box passes is handed on unchanged, so BoxChanged can tell the boxes apart.
    box.Onchange = [this](forms::TObject* sender) { BoxChanged(sender); };
    // OnEndchange is tested when the box fires, not when it is added, so a handler bound after
    // AddBox still runs.
    box.OnEndchange = [this](forms::TObject*) {
        if (OnEndchange) OnEndchange(this);
    };
    return box;
}

void TGraphPanel::PaintNow() {
    TDrawingNow drawing(*this);
    Paint();
}

void TGraphPanel::FillGraph(int left, int top, int right, int bottom) {
    auto& canvas = Canvas();
    canvas.Pen().SetColor(graphBackGround_);
    canvas.Brush().SetColor(graphBackGround_);
    canvas.Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

void TGraphPanel::DrawBevel() {
    // With the defaults, l = 5, t = 55, r = 152 and b = 132.
    const int l = gLeft_, t = gTop_, r = gLeft_ + gWidth_, b = gTop_ + gHeight_;
    auto& canvas = Canvas();
    canvas.Pen().SetColor(gdi::clGray);
    canvas.Polyline({{l, b}, {l, t}, {r, t}});
    canvas.Pen().SetColor(gdi::clBlack);
    // The inner black edge sits one pixel inside the grey edge, making the frame two pixels thick.
    canvas.Polyline({{l + 1, b - 1}, {l + 1, t + 1}, {r, t + 1}});
    canvas.Pen().SetColor(gdi::clWhite);
    canvas.Polyline({{l, b}, {r, b}, {r, t}});
    canvas.Pen().SetColor(gdi::clBlack);
    canvas.Polyline({{l + 1, b - 1}, {r - 1, b - 1}, {r - 1, t}});
}

bool TGraphPanel::Within(forms::TPoint centre, int reach, int x, int y) {
    // This tests a square of side 2 × reach + 1. For example, a centre of (10, 10) with reach 3
    // takes x and y from 7 to 13.
    return std::abs(centre.X - x) <= reach && std::abs(centre.Y - y) <= reach;
}

void TGraphPanel::MouseDown(forms::TMouseButton button, forms::TShiftState shift, int x, int y) {
    forms::TPanel::MouseDown(button, shift, x, y);
    // Cleared on every press, so a press away from the handles leaves none held. Grabbed keeps its
    // last value.
    grabbing_ = false;
    if (const int handle = HandleAt(x, y)) {
        grabbed_ = handle;
        grabbing_ = true;
    }
}

void TGraphPanel::MouseUp(forms::TMouseButton button, forms::TShiftState shift, int x, int y) {
    forms::TPanel::MouseUp(button, shift, x, y);
    // Let go before the event, so that nothing its handler pumps drags the handle on.
    const bool grabbed = grabbing_;
    grabbing_ = false;
    if (grabbed && OnEndchange) OnEndchange(this);
}

// --- Form streams ---

void TGraphPanel::DefinePublishedProperties(platform::core::TFiler& filer) {
    // The panel's own properties are defined first, then the ten graph ones, in a fixed order.
    forms::TPanel::DefinePublishedProperties(filer);
    DefineStoredInteger(filer, "GLeft", gLeft_, *this, &TGraphPanel::SetGLeft);
    DefineStoredInteger(filer, "GWidth", gWidth_, *this, &TGraphPanel::SetGWidth);
    DefineStoredInteger(filer, "GTop", gTop_, *this, &TGraphPanel::SetGTop);
    DefineStoredInteger(filer, "GHeight", gHeight_, *this, &TGraphPanel::SetGHeight);
    DefineStoredInteger(filer, "ELeft", eLeft_, *this, &TGraphPanel::SetELeft);
    DefineStoredInteger(filer, "EWidth", eWidth_, *this, &TGraphPanel::SetEWidth);
    DefineStoredInteger(filer, "ETop", eTop_, *this, &TGraphPanel::SetETop);
    DefineStoredInteger(filer, "EHeight", eHeight_, *this, &TGraphPanel::SetEHeight);
    DefineStoredColor(filer, "GraphBackGround", graphBackGround_, *this,
                      &TGraphPanel::SetGraphBackGround);
    DefineStoredColor(filer, "GraphColor", graphColor_, *this, &TGraphPanel::SetGraphColor);
}

} // namespace controls
