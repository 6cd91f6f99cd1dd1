/*
 * Sets up what the bars model tests share: a Qt application environment registered under the
 * suite's name, and a frame painter with fixed metrics that draws nothing. The painter and the row
 * table built from it are file-scope constants that last the whole run, and the table holds
 * addresses into the painter.
 */
#include "toolkit/bars/model/dx_bar_frame_painter.h"
#include "toolkit/bars/model/dx_bar_painter_classes.h"

#include "testsupport/qt_test_environment.h"

#include <QApplication>

namespace toolkit::bars {
namespace {

// Kept only so the environment is registered during static initialisation, which is why the
// variable is marked unused.
[[maybe_unused]] auto* const environment =
    testsupport::AddQtTestEnvironment<QApplication>("toolkit_bars_model_tests");

// The painters floor lies above the model: a manager made here asks this stand-in, for every
// paint style, what it keeps of a button's size. It gives the base look's figures and draws
// nothing.
class TStandInFramePainter final : public TdxBarFramePainter {
public:
    const platform::core::TClass& ClassType() const override {
        return TdxBarItemControlPainterClassRef();
    }
    int GetFloatingBorderWidth() const override { return 3; }
    int GetFloatingBorderHeight() const override { return 3; }
    int GetDragGripAreaSize() const override { return 9; }
    platform::gdi::TRect GetDockedBarBorderRect(const TdxBarControlState&) const override {
        return {2, 2, 2, 2};
    }
    int GetFloatingCaptionHeight() const override { return 14; }
    int GetFloatingCaptionIndent() const override { return 1; }
    int GetFloatingTopMargin() const override { return 2; }
    int GetFloatingBottomMargin() const override { return 2; }
    platform::gdi::TSize GetSizeGripSize(const TdxBarControlState&) const override { return {}; }
    int GetSizeGripIndent(const TdxBarControlState&) const override { return 0; }
    int FixedGripSize() const override { return 0; }
    // Doubles the manager's arrow width for large icons, then rounds an even result up to odd: a
    // width of 8 gives 9, or 17 with large icons; 7 stays 7, or becomes 15.
    int GetButtonArrowWidth(const TdxBarManager& Manager) const override {
        const int Width = (Manager.LargeIcons() ? 2 : 1) * Manager.ButtonArrowWidth();
        return Width % 2 == 0 ? Width + 1 : Width;
    }
    int GetButtonHorzPadding() const override { return 7; }
    int GetButtonVertPadding() const override { return 6; }
    // The drawing overrides are empty, so painting through this painter leaves the canvas as it
    // was.
    void DrawEditItemText(const TdxBarItemControlState&, platform::gdi::TCanvas&,
                          const platform::gdi::TRect&, int, const std::string&) const override {}
    void DrawComboListItem(const TdxBarItemControlState&, platform::gdi::TCanvas&, int,
                           const platform::gdi::TRect&, int) const override {}
    int GetDropDownListBorder() const override { return 1; }
    void DrawDropDownListBorder(const TdxBarManager*, platform::gdi::HDC,
                                const platform::gdi::TRect&) const override {}
};

const TStandInFramePainter StandIn;
// StandIn is declared first, so within this file it is constructed before the row that stores its
// address and its class.
const TdxBarPainterRows StandInRows{{{&StandIn.ClassType(), nullptr, &StandIn}}};

} // namespace
} // namespace toolkit::bars
