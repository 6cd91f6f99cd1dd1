/*
 * Tests how TcxControl lays out, shows, enables and drives its scroll bars and size grip, and how
 * middle-button panning behaves, using TScrollingControl as the subject. That control reports its
 * content size and its Left/Top offsets through SetScrollBarInfo whenever the bars are
 * recalculated, and its Scroll override moves, clamps and writes back the offset before asking for
 * another update. The fixture places each control at 200 x 150 px on the form and reads the
 * system's bar thicknesses, so expected rectangles are written in terms of HBar and VBar. The
 * panning tests schedule their input on the fixture's clock before the middle press, because that
 * press returns only when panning ends.
 */
#include "toolkit/base/cx_control_scroll_bars.h"
#include "toolkit/base/cx_look_and_feel_painters.h"
#include "toolkit/base/cx_panning_mark.h"
#include "toolkit/base/tests/controls_unit_fixture.h"

#include "platform/core/message_loop.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/region_handles.h"
#include "platform/win/hooks.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "testsupport/win/input_driver.h"
#include "testsupport/win/quit_recorder.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace toolkit::base::test {
namespace {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// Content of a given size in pixels, scrolled 10 px a line.
class TScrollingControl : public TcxControl {
public:
    using TcxControl::GetClientBounds;
    using TcxControl::IsInternalControl;
    using TcxControl::TcxControl;

    // Content size in pixels; each bar's range is 0 to this size minus one.
    int ContentWidth = 0;
    int ContentHeight = 0;
    // Current scroll offsets in pixels; both the bars' positions and the scroll requests read and
    // write them.
    int Left = 0;
    int Top = 0;
    // Counts recalculations, so a test can tell whether a notice caused a new layout.
    int InitCalls = 0;

protected:
    // Called while the bars are being recalculated; the page is the client size at that moment, so
    // it already excludes any bar shown so far.
    void InitScrollBarsParameters() override {
        ++InitCalls;
        const TRect C = GetClientBounds();
        SetScrollBarInfo(sbHorizontal, 0, ContentWidth - 1, 10, C.Width(), Left, true, true);
        SetScrollBarInfo(sbVertical, 0, ContentHeight - 1, 10, C.Height(), Top, true, true);
    }
    // Handles every scroll request for either bar: the new offset is written back through
    // ScrollPos so the bar shows where the content really went.
    void Scroll(TcxScrollBarKind Kind, int ScrollCode, int& ScrollPos) override {
        const TRect C = GetClientBounds();
        // Binds to the offset of the bar that asked, so the steps below work for either axis.
        int& Pos = Kind == sbHorizontal ? Left : Top;
        const int Page = Kind == sbHorizontal ? C.Width() : C.Height();
        const int Content = Kind == sbHorizontal ? ContentWidth : ContentHeight;
        switch (ScrollCode) {
        // Line codes move by the same 10 px step that InitScrollBarsParameters reports.
        case scLineUp:
            Pos -= 10;
            break;
        case scLineDown:
            Pos += 10;
            break;
        // Thumb tracking and final positions take the bar's requested position as given, before
        // the clamp below.
        case scTrack:
        case scPosition:
            Pos = ScrollPos;
            break;
        // Any other code, page codes included, leaves the offset alone, so only the clamp and the
        // bar update apply.
        default:
            break;
        }
        // The upper bound is content minus page, kept at 0 or more so std::clamp never gets a high
        // below its low. Example: 300 px high in a 150 - HBar page clamps Top to at most 150 +
        // HBar; content that fits clamps to 0.
        Pos = std::clamp(Pos, 0, std::max(0, Content - Page));
        // Tells the bar the clamped value, e.g. a line down at the end returns the end rather than
        // end plus 10.
        ScrollPos = Pos;
        // Refreshes both bars from the new offsets through InitScrollBarsParameters.
        UpdateScrollBars();
    }
};

// Fixture shared by the scroll bar tests: it builds scrolling controls on the form, maps client
// points to the screen, and drives real mouse and keyboard input.
class CxControlScrollBarsTest : public ControlsUnitTest {
protected:
    // Creates the control on the form with a 200 x 150 px client and computes its bars once; the
    // form owns the control and returns a reference to it.
    TScrollingControl& MakeScrolling(int ContentWidth, int ContentHeight) {
        auto& Control = Form().Own<TScrollingControl>();
        Control.ContentWidth = ContentWidth;
        Control.ContentHeight = ContentHeight;
        Control.SetParent(&Form());
        // Bounds 10,10,210,160 give the 200 x 150 px client that every expected rectangle below
        // starts from.
        Control.SetBoundsRect({10, 10, 210, 160});
        // A window handle is needed before the bars can be created and laid out as child windows.
        Control.HandleNeeded();
        // Runs the first layout so the bars' visibility and ranges match the content before the
        // test looks.
        Control.UpdateScrollBars();
        return Control;
    }
    // A point of a child control, on the screen.
    TPoint At(const pf::TControl& Control, TPoint Client) { return Control.ClientToScreen(Client); }
    // Thicknesses of the system's horizontal and vertical bars, read once; the bars are expected
    // to take exactly these sizes.
    const int HBar = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
    const int VBar = pg::GetSystemMetrics(pg::SM_CXVSCROLL);
    // Sends real input to screen points, so clicks go through hit testing, capture and focus as a
    // user's would.
    testsupport::InputDriver Input;
};

// One content size and whether each bar should then show.
struct CalculateCase {
    const char* Name;
    // The client is 200 x 150 without bars.
    int ContentWidth, ContentHeight;
    // Expected visibility of the horizontal and vertical bar.
    bool H, V;
};

// Runs the visibility test once for each CalculateCase.
class CxControlCalculateTest : public CxControlScrollBarsTest,
                               public ::testing::WithParamInterface<CalculateCase> {};

// Checks that the bars settle on a stable set, with the grip shown only when both bars are, and
// that the client shrinks by each shown bar's thickness.
TEST_P(CxControlCalculateTest, SettlesWhenOneBarMakesTheOtherNecessary) {
    const CalculateCase& Case = GetParam();
    TScrollingControl& Control = MakeScrolling(Case.ContentWidth, Case.ContentHeight);
    EXPECT_EQ(Control.HScrollBar()->Visible(), Case.H);
    EXPECT_EQ(Control.VScrollBar()->Visible(), Case.V);
    // The grip fills the corner square and exists only where both bars meet.
    EXPECT_EQ(Control.SizeGrip()->Visible(), Case.H && Case.V);
    const TRect C = Control.GetClientBounds();
    // The client loses VBar of width for a vertical bar and HBar of height for a horizontal one.
    EXPECT_EQ(C.Width(), 200 - (Case.V ? VBar : 0));
    EXPECT_EQ(C.Height(), 150 - (Case.H ? HBar : 0));
}

// WideThenTall: 300 px needs the horizontal bar, leaving 150 - HBar of height, which is less than
// 140 once HBar passes 10; TallThenWide: the vertical bar leaves 200 - VBar, under 195 once VBar
// passes 5.
INSTANTIATE_TEST_SUITE_P(
    Contents, CxControlCalculateTest,
    ::testing::Values(CalculateCase{"Fits", 100, 100, false, false},
                      CalculateCase{"FitsExactly", 200, 150, false, false},
                      CalculateCase{"Wide", 300, 100, true, false},
                      CalculateCase{"Tall", 100, 300, false, true},
                      // The horizontal bar takes the room the content's height needed.
                      CalculateCase{"WideThenTall", 300, 140, true, true},
                      // The vertical bar takes the room the content's width needed.
                      CalculateCase{"TallThenWide", 195, 300, true, true},
                      CalculateCase{"Both", 400, 300, true, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With both bars the horizontal one runs along the bottom up to the grip, the vertical one down
// the right up to the grip, and the grip fills the corner square.
TEST_F(CxControlScrollBarsTest, BarsAndGripLieAlongTheClientsEdgesAndFollowAResize) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    EXPECT_EQ(Control.HScrollBar()->BoundsRect(), (TRect{0, 150 - HBar, 200 - VBar, 150}));
    EXPECT_EQ(Control.VScrollBar()->BoundsRect(), (TRect{200 - VBar, 0, 200, 150 - HBar}));
    EXPECT_EQ(Control.SizeGrip()->BoundsRect(), (TRect{200 - VBar, 150 - HBar, 200, 150}));
    // The page is the client width left beside the vertical bar.
    EXPECT_EQ(Control.HScrollBar()->PageSize(), 200 - VBar);
    // 300 px of content gives a range of 0..299.
    EXPECT_EQ(Control.VScrollBar()->Max(), 299);

    // Wide enough now: the vertical bar alone stays, to the bottom.
    Control.SetBoundsRect({10, 10, 430, 160});
    // Widened to 420 px, the 400 px content width fits beside the vertical bar, so the horizontal
    // bar and the grip go.
    EXPECT_FALSE(Control.HScrollBar()->Visible());
    EXPECT_FALSE(Control.SizeGrip()->Visible());
    ASSERT_TRUE(Control.VScrollBar()->Visible());
    // With no horizontal bar the vertical one runs the full 150 px height along the new right
    // edge.
    EXPECT_EQ(Control.VScrollBar()->BoundsRect(), (TRect{420 - VBar, 0, 420, 150}));
}

// A child placed on the control after its bars covers them until the bars are laid out again:
// then the bars and the grip are in front, and they alone are the control's internal ones.
TEST_F(CxControlScrollBarsTest, TheBarsAndTheGripStayInFrontOfLaterChildren) {
    // Content far larger than the client, so both bars and the grip show.
    TScrollingControl& Control = MakeScrolling(1000, 1000);
    auto& Cover = Form().Own<pf::TPanel>();
    Cover.SetParent(&Control);
    Cover.SetBoundsRect({0, 0, Control.Width(), Control.Height()});
    Cover.HandleNeeded();
    // The panel was parented after the bars, so it covers them until this relayout.
    Control.UpdateScrollBars();
    for (pf::TControl* Internal : std::initializer_list<pf::TControl*>{
             Control.HScrollBar(), Control.VScrollBar(), Control.SizeGrip()}) {
        auto& W = dynamic_cast<pf::TWinControl&>(*Internal);
        ASSERT_TRUE(W.Visible());
        // The window found at each bar's centre is that bar, so the bar sits above the panel in
        // the z-order.
        EXPECT_EQ(pw::WindowFromPoint(At(W, {W.Width() / 2, W.Height() / 2})), W.Handle());
        // The two bars and the grip are reported as internal; the panel and a null pointer are
        // not.
        EXPECT_TRUE(Control.IsInternalControl(Internal));
    }
    EXPECT_FALSE(Control.IsInternalControl(&Cover));
    EXPECT_FALSE(Control.IsInternalControl(nullptr));
}

// A vertical bar whose flags let it show but not hide stays visible, disabled, when its 50 px of
// content fits.
TEST_F(CxControlScrollBarsTest, ABarThatMustStayWithNothingToScrollIsShownDisabled) {
    // Reports only a vertical bar at position 0 with flags true and false, and leaves the
    // horizontal bar unset.
    struct TStayingControl : TScrollingControl {
        using TScrollingControl::TScrollingControl;
        void InitScrollBarsParameters() override {
            const TRect C = GetClientBounds();
            SetScrollBarInfo(sbVertical, 0, ContentHeight - 1, 10, C.Height(), 0, true, false);
        }
    };
    auto& Control = Form().Own<TStayingControl>();
    Control.ContentHeight = 50;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    // 50 px in a 150 px page leaves nothing to scroll, yet the flags keep the bar on screen.
    EXPECT_TRUE(Control.VScrollBar()->Visible());
    EXPECT_FALSE(Control.VScrollBar()->Enabled());
    EXPECT_FALSE(Control.HScrollBar()->Visible());
}

// Arrow clicks move one 10 px line, the wheel moves three lines a notch, and a held arrow repeats.
TEST_F(CxControlScrollBarsTest, ScrollsByTheBarsArrowsAndByTheWheel) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    TcxControlScrollBar& V = *Control.VScrollBar();
    TcxControlScrollBar& H = *Control.HScrollBar();

    // Clicks the down arrow, a square of VBar at the bottom of the vertical bar.
    Input.Click(At(V, {VBar / 2, V.Height() - VBar / 2}));
    EXPECT_EQ(Control.Top, 10);
    EXPECT_EQ(V.Position(), 10);
    // Two clicks on the right arrow, a square of HBar at the bar's right end, take Left from 0 to
    // 20.
    Input.Click(At(H, {H.Width() - HBar / 2, HBar / 2}));
    Input.Click(At(H, {H.Width() - HBar / 2, HBar / 2}));
    EXPECT_EQ(Control.Left, 20);
    EXPECT_EQ(H.Position(), 20);
    // The left arrow at the other end takes one line back, from 20 to 10.
    Input.Click(At(H, {HBar / 2, HBar / 2}));
    EXPECT_EQ(Control.Left, 10);

    // A notch scrolls the system's three lines, down for a negative delta.
    Input.Wheel(At(Control, {50, 50}), -120);
    // From 10, three 10 px lines give 40.
    EXPECT_EQ(Control.Top, 40);
    EXPECT_EQ(V.Position(), 40);
    // A positive delta scrolls back up three lines, from 40 to 10.
    Input.Wheel(At(Control, {50, 50}), 120);
    EXPECT_EQ(Control.Top, 10);

    // A held arrow repeats on the clock.
    Input.Press(At(V, {VBar / 2, V.Height() - VBar / 2}));
    // The press scrolls once and the repeats follow on the clock; after 460 ms Top has reached 40,
    // three lines past 10.
    RunFor(460);
    Input.Release(At(V, {VBar / 2, V.Height() - VBar / 2}));
    // Checked after the release, which also stops the repeating.
    EXPECT_EQ(Control.Top, 40);
}

// Scrolls sideways by the wheel.
class TSidewaysControl : public TScrollingControl {
public:
    using TScrollingControl::TScrollingControl;

protected:
    // Sends the wheel to the horizontal bar instead of the vertical one.
    TcxMouseWheelScrollingKind GetMouseWheelScrollingKind() override { return mwskHorizontal; }
};

// With the horizontal wheel kind a negative delta moves Left right by three lines and a positive
// one back, and Top stays 0.
TEST_F(CxControlScrollBarsTest, AHorizontalWheelKindScrollsLeftForAPositiveTurn) {
    auto& Control = Form().Own<TSidewaysControl>();
    Control.ContentWidth = 400;
    Control.ContentHeight = 300;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    // The wheel is sent to the focused control, so focus is set before turning it.
    Control.SetFocus();
    Input.Wheel(At(Control, {50, 50}), -120);
    // Three 10 px lines from 0.
    EXPECT_EQ(Control.Left, 30);
    EXPECT_EQ(Control.Top, 0);
    Input.Wheel(At(Control, {50, 50}), 120);
    EXPECT_EQ(Control.Left, 0);
}

// A handler that marks the wheel handled stops the scroll, and so does having only a horizontal
// bar.
TEST_F(CxControlScrollBarsTest, TheWheelScrollsNothingWhenTheHandlerTakesItOrNoVerticalBarShows) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    int Heard = 0;
    // Counts the turns it hears and claims each one.
    Control.OnMouseWheel = [&](platform::core::TObject*, pf::TShiftState, int, TPoint,
                               bool& Handled) {
        ++Heard;
        // Setting Handled stops the control's own wheel scrolling.
        Handled = true;
    };
    Control.SetFocus();
    Input.Wheel(At(Control, {50, 50}), -120);
    EXPECT_EQ(Heard, 1);
    EXPECT_EQ(Control.Top, 0);
    // Cleared so the lambda, which refers to this test's locals, is not called again.
    Control.OnMouseWheel = nullptr;

    // Wide content only: the horizontal bar alone does not take the wheel.
    TScrollingControl& Wide = MakeScrolling(400, 100);
    ASSERT_TRUE(Wide.HScrollBar()->Visible());
    ASSERT_FALSE(Wide.VScrollBar()->Visible());
    Wide.SetFocus();
    // Neither offset moves: with the vertical bar hidden the default wheel kind has nothing to
    // scroll.
    Input.Wheel(At(Wide, {50, 50}), -120);
    EXPECT_EQ(Wide.Left, 0);
    EXPECT_EQ(Wide.Top, 0);
}

// A control that has no bars of its own.
class TBarlessControl : public TScrollingControl {
public:
    using TScrollingControl::TScrollingControl;

protected:
    // Makes the control create no bars and no grip at all.
    bool HasScrollBars() override { return false; }
};

// A barless control has no bar objects, keeps its full 200 x 150 client, and ignores notices and
// the wheel.
TEST_F(CxControlScrollBarsTest, AControlWithoutBarsLosesThemWithItsWindowAndScrollsNothing) {
    auto& Control = Form().Own<TBarlessControl>();
    Control.ContentWidth = 400;
    Control.ContentHeight = 300;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    EXPECT_EQ(Control.HScrollBar(), nullptr);
    EXPECT_EQ(Control.VScrollBar(), nullptr);
    EXPECT_EQ(Control.SizeGrip(), nullptr);
    // No bar takes room, so the client is the whole control.
    EXPECT_EQ(Control.GetClientBounds(), (TRect{0, 0, 200, 150}));
    // A metrics notice on a control without bars has nothing to lay out and must not fail.
    Control.Perform(cxNCSizeChangedMessage, 0, 0);
    Control.SetFocus();
    Input.Wheel(At(Control, {50, 50}), -120);
    EXPECT_EQ(Control.Top, 0);
    EXPECT_EQ(Control.Left, 0);
}

// A settings-changed notice for non-client metrics makes bars that are off the system's thickness
// take it again.
TEST_F(CxControlScrollBarsTest, ASystemMetricsNoticeLaysTheBarsOutAgain) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    // A 5 px horizontal bar leaves 150 - 5 = 145 px of client height.
    Control.HScrollBar()->SetHeight(5);
    Control.UpdateScrollBars();
    EXPECT_EQ(Control.GetClientBounds().Height(), 145);
    ASSERT_NE(cxSettingsController().Handle(), platform::core::NullHWnd);
    // Sent to the settings controller's window, which forwards metric changes to the controls that
    // have bars.
    platform::core::SendMessage(cxSettingsController().Handle(), platform::win::WM_SETTINGCHANGE,
                                platform::win::SPI_SETNONCLIENTMETRICS, 0);
    platform::core::ProcessMessages();
    // The bar is back at the system's thickness and the client height follows it.
    EXPECT_EQ(Control.HScrollBar()->Height(), HBar);
    EXPECT_EQ(Control.GetClientBounds().Height(), 150 - HBar);
}

// A metrics notice that finds both bars already at the system's thickness causes no recalculation.
TEST_F(CxControlScrollBarsTest, ASystemMetricsNoticeWithoutAChangeLeavesTheLayoutAlone) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    const int Calls = Control.InitCalls;
    // Both bars already match the system, so InitCalls must stay where it was.
    Control.Perform(cxNCSizeChangedMessage, 0, 0);
    EXPECT_EQ(Control.InitCalls, Calls);
    // One bar's thickness off is enough: both take the system's and the control lays out again.
    Control.VScrollBar()->SetWidth(VBar + 3);
    Control.Perform(cxNCSizeChangedMessage, 0, 0);
    EXPECT_GT(Control.InitCalls, Calls);
    EXPECT_EQ(Control.VScrollBar()->Width(), VBar);
    EXPECT_EQ(Control.HScrollBar()->Height(), HBar);
}

// Clicking a bar's arrow moves focus to the control, never to the bar, unless the control takes no
// focus on a click.
TEST_F(CxControlScrollBarsTest, AClickOnABarFocusesTheControlAndNeverTheBar) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    auto& Edit = Form().Own<pf::TEdit>();
    Edit.SetParent(&Form());
    Edit.SetBounds(250, 10, 80, 24);
    Edit.SetFocus();
    TcxControlScrollBar& V = *Control.VScrollBar();
    // The bar is not a tab stop, so keyboard navigation skips it too.
    EXPECT_FALSE(V.TabStop);
    const TPoint Arrow = At(V, {VBar / 2, V.Height() - VBar / 2});
    // One click scrolls once, from 0 to 10, and focus moves from the edit to the control.
    Input.Click(Arrow);
    EXPECT_TRUE(Control.Focused());
    EXPECT_FALSE(V.Focused());
    EXPECT_EQ(Control.Top, 10);
    // A control that takes no focus from a click leaves it where it was.
    Edit.SetFocus();
    // With FocusOnClick off the same click still scrolls, to 20, but focus stays in the edit.
    Control.FocusOnClick = false;
    Input.Click(Arrow);
    EXPECT_TRUE(Edit.Focused());
    EXPECT_EQ(Control.Top, 20);
}

// If giving the control focus from a bar click frees the control, the click goes no further and
// the mouse capture ends.
TEST_F(CxControlScrollBarsTest, ABarClickWhoseFocusFreesTheControlTouchesItNoMore) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    auto& Edit = Form().Own<pf::TEdit>();
    Edit.SetParent(&Form());
    Edit.SetBounds(250, 10, 80, 24);
    Edit.SetFocus();
    TcxControlScrollBar& V = *Control.VScrollBar();
    const TPoint Arrow = At(V, {VBar / 2, V.Height() - VBar / 2});
    bool Freed = false;
    // Runs when the click brings focus to the control; Freed keeps the control from being freed
    // twice.
    Control.OnEnter = [&](platform::core::TObject*) {
        if (Freed) return;
        Freed = true;
        Form().FreeComponent(Control);
    };
    // The press gives focus first, so the control is freed during it.
    Input.Press(Arrow);
    EXPECT_TRUE(Freed);
    Input.Release(Arrow);
    // No window is left holding the mouse once the button is up.
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    // Runs the clock past the arrow's repeat delay to show no repeat fires on the freed control.
    RunFor(500);
}

// The ScrollBars style allows only the bars it names, even though 400 x 300 px of content would
// need both.
TEST_F(CxControlScrollBarsTest, TheScrollBarsStyleShowsOnlyTheBarsItNames) {
    struct Case {
        TcxScrollStyle Style;
        bool H, V;
    };
    for (const Case& K : {Case{ssNone, false, false}, Case{ssHorizontal, true, false},
                          Case{ssVertical, false, true}, Case{ssBoth, true, true}}) {
        TScrollingControl& Control = MakeScrolling(400, 300);
        // Each round makes a new control, so each style starts from a control that showed both
        // bars.
        Control.ScrollBars = K.Style;
        Control.UpdateScrollBars();
        EXPECT_EQ(Control.HScrollBar()->Visible(), K.H) << K.Style;
        EXPECT_EQ(Control.VScrollBar()->Visible(), K.V) << K.Style;
        EXPECT_EQ(Control.SizeGrip()->Visible(), K.H && K.V) << K.Style;
        // The client shrinks only by the bars this style allows.
        EXPECT_EQ(Control.GetClientBounds(),
                  (TRect{0, 0, 200 - (K.V ? VBar : 0), 150 - (K.H ? HBar : 0)}))
            << K.Style;
    }
}

// Each bar reports the range, step, page and position given in InitScrollBarsParameters.
TEST_F(CxControlScrollBarsTest, EachBarTakesItsRangeStepAndPageFromItsData) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    Control.Top = 30;
    Control.Left = 20;
    Control.UpdateScrollBars();
    const TcxControlScrollBar& V = *Control.VScrollBar();
    const TcxControlScrollBar& H = *Control.HScrollBar();
    EXPECT_EQ(V.Min(), 0);
    EXPECT_EQ(V.Max(), 299);
    EXPECT_EQ(V.Position(), 30);
    // The vertical page is the client height beside the horizontal bar.
    EXPECT_EQ(V.PageSize(), 150 - HBar);
    EXPECT_EQ(V.SmallChange, 10);
    // The large change equals the page, so a page click moves one visible screen.
    EXPECT_EQ(V.LargeChange, 150 - HBar);
    EXPECT_TRUE(V.Enabled());
    EXPECT_EQ(H.Max(), 399);
    EXPECT_EQ(H.Position(), 20);
    EXPECT_EQ(H.SmallChange, 10);
    EXPECT_EQ(H.LargeChange, 200 - VBar);
}

// A Top below the range's start hides the bar even though the content still needs it.
TEST_F(CxControlScrollBarsTest, APositionBeforeTheRangeLeavesNothingToScroll) {
    TScrollingControl& Control = MakeScrolling(100, 300);
    ASSERT_TRUE(Control.VScrollBar()->Visible());
    // Set straight on the field, so the clamp in Scroll does not run before the bars read it.
    Control.Top = -1;
    Control.UpdateScrollBars();
    EXPECT_FALSE(Control.VScrollBar()->Visible());
}

// A bar needed only while it is hidden is kept shown and disabled instead of being toggled on
// every layout.
TEST_F(CxControlScrollBarsTest, ABarThatWouldComeAndGoForeverStaysDisabled) {
    // Needs its vertical bar only while the bar is not shown.
    struct TFlickeringControl : TScrollingControl {
        using TScrollingControl::TScrollingControl;
        void InitScrollBarsParameters() override {
            ++InitCalls;
            // The page below depends on whether the bar is shown already.
            const bool Shown = VScrollBar()->Visible();
            // Shown, a page of 100 holds the 100 units of 0..99 and the bar is not needed; hidden,
            // a page of 50 needs it.
            SetScrollBarInfo(sbVertical, 0, 99, 10, Shown ? 100 : 50, 0, true, true);
        }
    };
    auto& Control = Form().Own<TFlickeringControl>();
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    // Two rounds show the result stays the same on a second recalculation and does not flip.
    for (int Round = 0; Round < 2; ++Round) {
        Control.UpdateScrollBars();
        EXPECT_TRUE(Control.VScrollBar()->Visible()) << Round;
        EXPECT_FALSE(Control.VScrollBar()->Enabled()) << Round;
        EXPECT_FALSE(Control.HScrollBar()->Visible()) << Round;
    }
}

// Lays its content out in the room the bars leave as they are shown now.
class TPixelScrollingControl : public TScrollingControl {
public:
    using TScrollingControl::TScrollingControl;
    // Switches the pixel-bar behaviour for both bars.
    bool Pixels = true;

protected:
    // Answers for both kinds the same way, from Pixels.
    bool IsPixelScrollBar(TcxScrollBarKind) override { return Pixels; }
    // Works out the page from the whole control minus only the bars visible now, not from the
    // client area.
    void InitScrollBarsParameters() override {
        TRect C = GetBounds();
        // GetHScrollBarHeight and GetVScrollBarWidth give the thicknesses subtracted for each
        // shown bar.
        if (HScrollBar()->Visible()) C.Bottom -= GetHScrollBarHeight();
        if (VScrollBar()->Visible()) C.Right -= GetVScrollBarWidth();
        SetScrollBarInfo(sbHorizontal, 0, ContentWidth - 1, 10, C.Width(), 0, true, true);
        SetScrollBarInfo(sbVertical, 0, ContentHeight - 1, 10, C.Height(), 0, true, true);
    }
};

// Shrinking 400 x 300 px content to exactly 200 x 150 px removes both pixel bars, while non-pixel
// bars stay.
TEST_F(CxControlScrollBarsTest, PixelBarsNeededOnlyForEachOthersRoomBothGo) {
    for (bool Pixels : {true, false}) {
        auto& Control = Form().Own<TPixelScrollingControl>();
        Control.Pixels = Pixels;
        Control.ContentWidth = 400;
        Control.ContentHeight = 300;
        Control.SetParent(&Form());
        Control.SetBoundsRect({10, 10, 210, 160});
        Control.HandleNeeded();
        Control.UpdateScrollBars();
        ASSERT_TRUE(Control.HScrollBar()->Visible());
        ASSERT_TRUE(Control.VScrollBar()->Visible());
        // The content now fits exactly when neither bar is shown.
        Control.ContentWidth = 200;
        Control.ContentHeight = 150;
        // Both bars are still shown, so InitScrollBarsParameters reports pages of 200 - VBar and
        // 150 - HBar, each short of its content.
        Control.UpdateScrollBars();
        // Pixel bars see each is needed only for the other's room and both go; non-pixel bars see
        // short pages and stay.
        EXPECT_EQ(Control.HScrollBar()->Visible(), !Pixels) << Pixels;
        EXPECT_EQ(Control.VScrollBar()->Visible(), !Pixels) << Pixels;
        EXPECT_EQ(Control.SizeGrip()->Visible(), !Pixels) << Pixels;
    }
}

// Ranges as wide as an int holds: their length and a page widened by the other bar are reckoned
// without overflowing, so a bar shows over a range that is longer than its page.
TEST_F(CxControlScrollBarsTest, ARangeAsWideAsAnIntHoldsShowsItsBars) {
    // Reports ranges that span the whole int.
    struct TWideControl : TPixelScrollingControl {
        using TPixelScrollingControl::TPixelScrollingControl;
        void InitScrollBarsParameters() override {
            constexpr int Low = std::numeric_limits<int>::min();
            constexpr int High = std::numeric_limits<int>::max();
            // The horizontal range has 2^32 - 1 units over a page of High, so it is longer than
            // its page and the bar must show.
            SetScrollBarInfo(sbHorizontal, Low, High, 10, High, 0, true, true);
            // The vertical range runs from -10 to High, 2^31 + 10 units, with a 100 unit page.
            SetScrollBarInfo(sbVertical, -10, High, 10, 100, 0, true, true);
        }
        // Records the positions reached while the thumb is tracked and moves nothing.
        void Scroll(TcxScrollBarKind Kind, int ScrollCode, int& ScrollPos) override {
            if (Kind == sbVertical && ScrollCode == scTrack) Tracked.push_back(ScrollPos);
        }
        std::vector<int> Tracked;
    };
    auto& Control = Form().Own<TWideControl>();
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    EXPECT_TRUE(Control.HScrollBar()->Visible());
    EXPECT_TRUE(Control.HScrollBar()->Enabled());
    EXPECT_TRUE(Control.VScrollBar()->Visible());
    EXPECT_EQ(Control.VScrollBar()->Max(), std::numeric_limits<int>::max());
    // The thumb dragged a little way down the track goes a long way into the range.
    const TPoint Thumb = At(*Control.VScrollBar(), {VBar / 2, VBar + 4});
    Input.MoveTo(Thumb);
    Input.Press(Thumb);
    Input.MoveTo({Thumb.X, Thumb.Y + 20});
    Input.Release({Thumb.X, Thumb.Y + 20});
    ASSERT_FALSE(Control.Tracked.empty());
    // Twenty pixels of track must already map to more than a million positions.
    EXPECT_GT(Control.Tracked.back(), 1000000);
}

// Pixel bars needed only for each other's room both go also where one bar's page, widened by
// the other bar, is longer than an int holds and covers a range longer than an int holds.
TEST_F(CxControlScrollBarsTest, PixelBarsNeededOnlyForEachOthersRoomGoWhenAWidenedPagePassesAnInt) {
    // Each range is longer than its page by a few units only.
    struct TWidePageControl : TPixelScrollingControl {
        using TPixelScrollingControl::TPixelScrollingControl;
        void InitScrollBarsParameters() override {
            constexpr int High = std::numeric_limits<int>::max();
            // From -5 to High - 1 is High + 5 units against a page of High; widened by the
            // vertical bar's width the page no longer fits in an int.
            SetScrollBarInfo(sbHorizontal, -5, High - 1, 10, High, 0, true, true);
            // From 0 to 100 is 101 units against a page of 95; with the horizontal bar's height
            // added the range fits.
            SetScrollBarInfo(sbVertical, 0, 100, 10, 95, 0, true, true);
        }
    };
    auto& Control = Form().Own<TWidePageControl>();
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    EXPECT_FALSE(Control.VScrollBar()->Visible());
    EXPECT_FALSE(Control.HScrollBar()->Visible());
    EXPECT_FALSE(Control.SizeGrip()->Visible());
}

// Steps and pages longer than the bar's 16-bit changes hold are held to the most they hold, not
// wrapped to a short or empty change; a line past the end of the widest range is asked for as
// the end.
TEST_F(CxControlScrollBarsTest, LongStepsAndPagesAreHeldAndALinePastTheEndStaysAtTheEnd) {
    // Reports a step and a page beyond 65535 and a position at the very top of the range.
    struct TLongPagedControl : TScrollingControl {
        using TScrollingControl::TScrollingControl;
        void InitScrollBarsParameters() override {
            constexpr int High = std::numeric_limits<int>::max();
            // Step 65546 and page 135536 both pass the 65535 that the bar's changes can hold.
            SetScrollBarInfo(sbVertical, 0, High, 65536 + 10, 65536 + 70000, High, true, true);
        }
        void Scroll(TcxScrollBarKind Kind, int ScrollCode, int& ScrollPos) override {
            if (Kind == sbVertical && ScrollCode == scLineDown) Asked.push_back(ScrollPos);
        }
        std::vector<int> Asked;
    };
    auto& Control = Form().Own<TLongPagedControl>();
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    TcxControlScrollBar& V = *Control.VScrollBar();
    ASSERT_TRUE(V.Visible());
    // Both changes are held at 65535 and not wrapped, which would give 10 and a large page
    // remainder.
    EXPECT_EQ(V.SmallChange, 65535);
    EXPECT_EQ(V.LargeChange, 65535);
    EXPECT_EQ(V.Position(), std::numeric_limits<int>::max());
    // One click on the down arrow at a position already at High.
    Input.Click(At(V, {VBar / 2, V.Height() - VBar / 2}));
    // The line down is asked for with the position still at High, not wrapped to a negative value.
    EXPECT_EQ(Control.Asked, std::vector<int>{std::numeric_limits<int>::max()});
}

// A range that begins below zero may end below its page and still be longer than the page: the
// bar shows it rather than refusing it halfway through a layout.
TEST_F(CxControlScrollBarsTest, ARangeBelowZeroEndingBelowItsPageShowsItsBar) {
    // A range starting below zero whose end lies below the page size.
    struct TBelowZeroControl : TScrollingControl {
        using TScrollingControl::TScrollingControl;
        void InitScrollBarsParameters() override {
            // -500..50 is 551 units over a 100 unit page, so the bar is needed though Max is under
            // the page.
            SetScrollBarInfo(sbVertical, -500, 50, 10, 100, -200, true, true);
        }
    };
    auto& Control = Form().Own<TBelowZeroControl>();
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    // The layout must finish without an exception.
    EXPECT_NO_THROW(Control.UpdateScrollBars());
    EXPECT_TRUE(Control.VScrollBar()->Visible());
    EXPECT_EQ(Control.VScrollBar()->Min(), -500);
    EXPECT_EQ(Control.VScrollBar()->Position(), -200);
}

// Hears every scroll the control is asked for.
class TRecordingScrollControl : public TScrollingControl {
public:
    using TScrollingControl::TScrollingControl;
    // One recorded scroll request; defaulted equality lets the tests compare whole lists.
    struct Call {
        TcxScrollBarKind Kind;
        int Code, Pos;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> Calls;
    // When true the control has no bars, and Scroll only records the call.
    bool Barless = false;
    // What CanScrollWithoutScrollBars answers for every direction.
    bool WithoutBars = false;

protected:
    // Read when the window is created, so changing Barless takes effect with the next window.
    bool HasScrollBars() override { return !Barless; }
    bool CanScrollWithoutScrollBars(TcxDirection) override { return WithoutBars; }
    void Scroll(TcxScrollBarKind Kind, int ScrollCode, int& ScrollPos) override {
        Calls.push_back({Kind, ScrollCode, ScrollPos});
        // Without bars there is no offset to update, so the call is only recorded.
        if (!Barless) TScrollingControl::Scroll(Kind, ScrollCode, ScrollPos);
    }
};

// Switching HasScrollBars takes effect when the window is recreated: the bars arrive with the next
// window, and leave with the one after.
TEST_F(CxControlScrollBarsTest, AControlThatHasBarsAgainGetsThemWithItsNextWindow) {
    struct TSwitching : TRecordingScrollControl {
        using TRecordingScrollControl::RecreateWnd;
        using TRecordingScrollControl::TRecordingScrollControl;
    };
    auto& Control = Form().Own<TSwitching>();
    Control.ContentWidth = 400;
    Control.ContentHeight = 300;
    Control.Barless = true;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    // The first window was made while Barless was true, so no bars exist.
    ASSERT_EQ(Control.VScrollBar(), nullptr);
    Control.Barless = false;
    // RecreateWnd is made public by the using-declaration above.
    Control.RecreateWnd();
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    ASSERT_NE(Control.VScrollBar(), nullptr);
    EXPECT_TRUE(Control.VScrollBar()->Visible());
    EXPECT_EQ(Control.VScrollBar()->Parent(), &Control);
    EXPECT_TRUE(Control.SizeGrip()->Visible());
    // It hears the system's metrics again.
    Control.HScrollBar()->SetHeight(5);
    platform::core::SendMessage(cxSettingsController().Handle(), platform::win::WM_SETTINGCHANGE,
                                platform::win::SPI_SETNONCLIENTMETRICS, 0);
    platform::core::ProcessMessages();
    EXPECT_EQ(Control.HScrollBar()->Height(), HBar);
    // Turns the bars off again for the next window.
    Control.Barless = true;
    Control.RecreateWnd();
    Control.HandleNeeded();
    // The recreated window dropped the bars.
    EXPECT_EQ(Control.VScrollBar(), nullptr);
    // A notice after the bars are gone reaches no bar and must not fail.
    platform::core::SendMessage(cxSettingsController().Handle(), platform::win::WM_SETTINGCHANGE,
                                platform::win::SPI_SETNONCLIENTMETRICS, 0);
    platform::core::ProcessMessages();
}

// With a single border the bars and the grip lie inside the border's width B on every side.
TEST_F(CxControlScrollBarsTest, WithASingleBorderTheBarsAndTheGripLieInsideIt) {
    TcxLookAndFeelPaintersUnit Painters;
    TScrollingControl& Control = MakeScrolling(400, 300);
    Control.SetBorderStyle(cbsSingle);
    // The border width comes from the painter, which needs the painters unit created above.
    const int B = Control.Painter()->BorderSize();
    ASSERT_GT(B, 0);
    EXPECT_EQ(Control.HScrollBar()->BoundsRect(),
              (TRect{B, 150 - B - HBar, 200 - B - VBar, 150 - B}));
    EXPECT_EQ(Control.VScrollBar()->BoundsRect(),
              (TRect{200 - B - VBar, B, 200 - B, 150 - B - HBar}));
    EXPECT_EQ(Control.SizeGrip()->BoundsRect(),
              (TRect{200 - B - VBar, 150 - B - HBar, 200 - B, 150 - B}));
    // The page is the height left inside two borders and beside the horizontal bar.
    EXPECT_EQ(Control.VScrollBar()->PageSize(), 150 - 2 * B - HBar);
}

// Freeing the control while its arrow is held stops the repeating, and the release leaves no
// capture.
TEST_F(CxControlScrollBarsTest, AControlFreedWhileItsArrowIsHeldRepeatsNoMore) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    const TcxControlScrollBar& V = *Control.VScrollBar();
    const TPoint Arrow = At(V, {VBar / 2, V.Height() - VBar / 2});
    // Holding the down arrow starts the repeat timer.
    Input.Press(Arrow);
    RunFor(450);
    // At least one repeat came after the press's own line.
    EXPECT_GT(Control.Top, 10);
    // Frees the control while the mouse button is still down.
    Form().FreeComponent(Control);
    // Long enough for more repeats, which must not reach the freed control.
    RunFor(500);
    Input.Release(Arrow);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

// A bar that may not hide comes back to life when content grows and goes disabled again when it
// shrinks; a bar that may not show never shows.
TEST_F(CxControlScrollBarsTest, ABarThatMustStayComesBackToLifeAndOneNotAllowedNeverShows) {
    struct TRulesControl : TScrollingControl {
        using TScrollingControl::TScrollingControl;
        void InitScrollBarsParameters() override {
            const TRect C = GetClientBounds();
            // May show but not hide, as in the staying-bar test.
            SetScrollBarInfo(sbVertical, 0, ContentHeight - 1, 10, C.Height(), 0, true, false);
            // May hide but not show, so 1000 px of content still leaves it hidden.
            SetScrollBarInfo(sbHorizontal, 0, ContentWidth - 1, 10, C.Width(), 0, false, true);
        }
    };
    auto& Control = Form().Own<TRulesControl>();
    Control.ContentHeight = 50;
    Control.ContentWidth = 1000;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    ASSERT_TRUE(Control.VScrollBar()->Visible());
    EXPECT_FALSE(Control.VScrollBar()->Enabled());
    EXPECT_FALSE(Control.HScrollBar()->Visible()) << "not allowed to show";
    // 400 px of content needs scrolling again, so the kept bar is enabled with range 0..399.
    Control.ContentHeight = 400;
    Control.UpdateScrollBars();
    EXPECT_TRUE(Control.VScrollBar()->Visible());
    EXPECT_TRUE(Control.VScrollBar()->Enabled());
    EXPECT_EQ(Control.VScrollBar()->Max(), 399);
    // Back to 50 px: the bar stays, disabled once more.
    Control.ContentHeight = 50;
    Control.UpdateScrollBars();
    EXPECT_TRUE(Control.VScrollBar()->Visible());
    EXPECT_FALSE(Control.VScrollBar()->Enabled());
    EXPECT_FALSE(Control.HScrollBar()->Visible());
}

// ScrollContent asks for one line, up or down on the bar of that axis, and passes the bar's
// current position.
TEST_F(CxControlScrollBarsTest, ScrollingALineInADirectionAsksForItFromTheBarsPosition) {
    auto& Control = Form().Own<TRecordingScrollControl>();
    Control.ContentWidth = 400;
    Control.ContentHeight = 300;
    Control.Left = 20;
    Control.Top = 30;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    using Call = TRecordingScrollControl::Call;
    // Each request starts where the previous one left the offset: down from 30 leaves 40, so up is
    // asked from 40; right from 20 leaves 30, so left is asked from 30.
    const std::pair<TcxDirection, Call> Cases[] = {{dirDown, {sbVertical, scLineDown, 30}},
                                                   {dirUp, {sbVertical, scLineUp, 40}},
                                                   {dirRight, {sbHorizontal, scLineDown, 20}},
                                                   {dirLeft, {sbHorizontal, scLineUp, 30}}};
    for (const auto& [Direction, Expected] : Cases) {
        Control.Calls.clear();
        Control.ScrollContent(Direction);
        ASSERT_EQ(Control.Calls.size(), 1u) << Direction;
        EXPECT_EQ(Control.Calls[0], Expected) << Direction;
    }
    Control.Calls.clear();
    // dirNone asks for no scroll at all.
    Control.ScrollContent(dirNone);
    EXPECT_TRUE(Control.Calls.empty());
}

// Without bars ScrollContent calls Scroll only if CanScrollWithoutScrollBars agrees, and then with
// position 0.
TEST_F(CxControlScrollBarsTest, AControlWithoutBarsScrollsALineOnlyWhenItSaysItCan) {
    auto& Control = Form().Own<TRecordingScrollControl>();
    Control.Barless = true;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    // CanScrollWithoutScrollBars says no, so nothing is recorded.
    Control.ScrollContent(dirDown);
    EXPECT_TRUE(Control.Calls.empty());
    Control.WithoutBars = true;
    // Down asks for a vertical line down and left a horizontal line up.
    Control.ScrollContent(dirDown);
    Control.ScrollContent(dirLeft);
    using Call = TRecordingScrollControl::Call;
    EXPECT_EQ(Control.Calls,
              (std::vector<Call>{{sbVertical, scLineDown, 0}, {sbHorizontal, scLineUp, 0}}));
}

// The grip is painted in the painter's size grip area colour.
TEST_F(CxControlScrollBarsTest, TheSizeGripShowsThePaintersSizeGripAreaColour) {
    TcxLookAndFeelPaintersUnit Painters;
    TScrollingControl& Control = MakeScrolling(400, 300);
    // Lets pending paints run so the screen pixel is read after the grip has been painted.
    testsupport::PumpUntilIdle();
    const TcxSizeGrip& Grip = *Control.SizeGrip();
    ASSERT_TRUE(Grip.Visible());
    const TcxLookAndFeelPainterClass Painter = Control.LookAndFeel().GetPainter();
    ASSERT_NE(Painter, nullptr);
    // Reads the screen pixel at the grip's centre.
    EXPECT_EQ(testsupport::ScreenPixel(At(Grip, {Grip.Width() / 2, Grip.Height() / 2})),
              pg::ColorToRGB(Painter->DefaultSizeGripAreaColor()));
}

// The bars and the grip use the button face colour, and the grip claims its own background erase.
TEST_F(CxControlScrollBarsTest, TheBarsAndTheGripAreButtonFacedAndTheGripKeepsItsBackground) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    EXPECT_EQ(Control.VScrollBar()->Color(), pg::clBtnFace);
    EXPECT_EQ(Control.HScrollBar()->Color(), pg::clBtnFace);
    EXPECT_EQ(Control.SizeGrip()->Color(), pg::clBtnFace);
    // A nonzero answer to the erase message tells the window no further erase is needed.
    EXPECT_EQ(Control.SizeGrip()->Perform(pw::WM_ERASEBKGND, 0, 0), 1);
}

// Answering 1 to the designer's hit test means the bar gets the mouse at design time.
TEST_F(CxControlScrollBarsTest, ABarTellsTheDesignerItTakesTheMouse) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    for (TcxControlScrollBar* Bar : {Control.HScrollBar(), Control.VScrollBar()})
        EXPECT_EQ(Bar->Perform(pf::CM_DESIGNHITTEST, 0, 0), 1) << Bar->Kind();
}

// A bar placed on a plain panel, not a TcxControl, also gives focus to its parent on a click and
// never takes it itself.
TEST_F(CxControlScrollBarsTest, AClickOnABarOnAPlainWindowedControlFocusesThatControl) {
    auto& Panel = Form().Own<pf::TPanel>();
    Panel.SetParent(&Form());
    Panel.SetBoundsRect({10, 10, 210, 160});
    auto& Bar = Form().Own<TcxControlScrollBar>();
    Bar.SetKind(sbVertical);
    Bar.SetParent(&Panel);
    Bar.SetBoundsRect({180, 0, 180 + VBar, 150});
    // Range 0..100, position 0 and a page of 10 are enough for the bar to have a working arrow.
    Bar.SetScrollParams(0, 100, 0, 10);
    Bar.SetVisible(true);
    auto& Edit = Form().Own<pf::TEdit>();
    Edit.SetParent(&Form());
    Edit.SetBounds(250, 10, 80, 24);
    Edit.SetFocus();
    // The panel must be able to take focus for the click to move it there.
    ASSERT_TRUE(Panel.CanFocus());
    Input.Click(At(Bar, {VBar / 2, 150 - VBar / 2}));
    EXPECT_TRUE(Panel.Focused());
    EXPECT_FALSE(Bar.Focused());
}

// A freed control and a control without bars both get through a metrics notice, and the barless
// one still has no bars afterwards.
TEST_F(CxControlScrollBarsTest, AFreedControlOrOneThatLostItsBarsHearsNoMoreMetricNotices) {
    TScrollingControl& Freed = MakeScrolling(400, 300);
    // Freed before the notice, so the settings controller must no longer reach it.
    Form().FreeComponent(Freed);
    auto& Barless = Form().Own<TBarlessControl>();
    Barless.SetParent(&Form());
    Barless.SetBoundsRect({10, 10, 210, 160});
    Barless.HandleNeeded();
    ASSERT_EQ(Barless.HScrollBar(), nullptr);
    // Sent after the free and after the barless control's window exists.
    platform::core::SendMessage(cxSettingsController().Handle(), platform::win::WM_SETTINGCHANGE,
                                platform::win::SPI_SETNONCLIENTMETRICS, 0);
    platform::core::ProcessMessages();
    EXPECT_EQ(Barless.HScrollBar(), nullptr);
}

// After its window is recreated the control keeps its bars and grip, parented to the new window
// and still working.
TEST_F(CxControlScrollBarsTest, ANewWindowKeepsTheBarsOnTheControl) {
    struct TRecreatable : TScrollingControl {
        using TScrollingControl::RecreateWnd;
        using TScrollingControl::TScrollingControl;
    };
    auto& Control = Form().Own<TRecreatable>();
    Control.ContentWidth = 400;
    Control.ContentHeight = 300;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    // Recreating the window destroys and rebuilds the child windows too.
    Control.RecreateWnd();
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    TcxControlScrollBar& V = *Control.VScrollBar();
    ASSERT_TRUE(V.Visible());
    EXPECT_EQ(V.Parent(), &Control);
    // The bar's window is a child of the control's new window, not only parented at the object
    // level.
    EXPECT_EQ(pw::GetParent(V.Handle()), Control.Handle());
    EXPECT_EQ(Control.SizeGrip()->Parent(), &Control);
    Input.Click(At(V, {VBar / 2, V.Height() - VBar / 2}));
    EXPECT_EQ(Control.Top, 10);
}

// Locks count: bars update only when the last of two locks is released.
TEST_F(CxControlScrollBarsTest, WhileLockedTheBarsWaitForTheLastUnlock) {
    TScrollingControl& Control = MakeScrolling(100, 100);
    ASSERT_FALSE(Control.VScrollBar()->Visible());
    Control.LockScrollBars();
    Control.LockScrollBars();
    Control.ContentHeight = 400;
    Control.UpdateScrollBars();
    // One lock is still held, so the grown content shows no bar yet.
    Control.UnlockScrollBars();
    EXPECT_FALSE(Control.VScrollBar()->Visible());
    Control.UnlockScrollBars();
    EXPECT_TRUE(Control.VScrollBar()->Visible());
}

// The bars and the grip follow the control's look and feel as their master, so a change on the
// control reaches them.
TEST_F(CxControlScrollBarsTest, TheBarsAndTheGripFollowTheControlsLookAndFeel) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    EXPECT_EQ(Control.HScrollBar()->LookAndFeel().MasterLookAndFeel(), &Control.LookAndFeel());
    EXPECT_EQ(Control.VScrollBar()->LookAndFeel().MasterLookAndFeel(), &Control.LookAndFeel());
    EXPECT_EQ(Control.SizeGrip()->LookAndFeel().MasterLookAndFeel(), &Control.LookAndFeel());
    // A change of kind on the control's look and feel propagates to the bar and the grip.
    Control.LookAndFeel().SetKind(lfStandard);
    EXPECT_EQ(Control.VScrollBar()->LookAndFeel().GetKind(), lfStandard);
    EXPECT_EQ(Control.SizeGrip()->LookAndFeel().GetKind(), lfStandard);
}

// Scrolling runs the descendant's handlers, and one of them may free the control.
class TFreeingScrollControl : public TScrollingControl {
public:
    using TScrollingControl::TScrollingControl;
    // Called after every scroll; tests set it to free the control.
    std::function<void()> OnScrolled;

protected:
    // Scrolls as the base does, then runs the handler, which may free this control.
    void Scroll(TcxScrollBarKind Kind, int ScrollCode, int& ScrollPos) override {
        TScrollingControl::Scroll(Kind, ScrollCode, ScrollPos);
        // Copies the handler first, so freeing the control, and with it this member, leaves the
        // running function intact.
        const std::function<void()> Handler = OnScrolled;
        if (Handler) Handler();
    }
};

// Fixture for scroll requests that free the control before the scrolling code returns.
class CxControlFreedByScrollTest : public CxControlScrollBarsTest {
protected:
    // A scrolling control whose first scroll frees it.
    TFreeingScrollControl& MakeFreeing() {
        auto& Control = Form().Own<TFreeingScrollControl>();
        Control.ContentWidth = 400;
        Control.ContentHeight = 300;
        Control.SetParent(&Form());
        Control.SetBoundsRect({10, 10, 210, 160});
        Control.HandleNeeded();
        Control.UpdateScrollBars();
        // Only the first scroll frees the control; Freed also tells the test that it happened.
        Control.OnScrolled = [this, &Control] {
            if (Freed) return;
            Freed = true;
            Form().FreeComponent(Control);
        };
        return Control;
    }
    bool Freed = false;
};

// A wheel turn whose scroll frees the control must leave the wheel handling without touching it.
TEST_F(CxControlFreedByScrollTest, AWheelTurnWhoseScrollFreesTheControlTouchesItNoMore) {
    TFreeingScrollControl& Control = MakeFreeing();
    Control.SetFocus();
    const TPoint P = At(Control, {50, 50});
    Input.Wheel(P, -120);
    EXPECT_TRUE(Freed);
}

// An arrow press whose first line frees the control must release the mouse and start no repeats.
TEST_F(CxControlFreedByScrollTest, AnArrowClickWhoseScrollFreesTheControlTouchesItNoMore) {
    TFreeingScrollControl& Control = MakeFreeing();
    const TcxControlScrollBar& V = *Control.VScrollBar();
    const TPoint Arrow = At(V, {VBar / 2, V.Height() - VBar / 2});
    Input.Press(Arrow);
    // The press's own line runs the handler, so the control is already gone.
    EXPECT_TRUE(Freed);
    Input.Release(Arrow);
    RunFor(500);
    // Past the repeat delay, with no capture left behind.
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

// A click on the track below the thumb whose page's scroll frees the control touches it no more
// and repeats no more.
TEST_F(CxControlFreedByScrollTest, ATrackClickWhoseScrollFreesTheControlTouchesItNoMore) {
    TFreeingScrollControl& Control = MakeFreeing();
    const TcxControlScrollBar& V = *Control.VScrollBar();
    // Three pixels above the down arrow lies the track below the thumb, so the press asks for a
    // page down.
    const TPoint Track = At(V, {VBar / 2, V.Height() - VBar - 3});
    Input.Press(Track);
    EXPECT_TRUE(Freed);
    RunFor(500);
    Input.Release(Track);
    RunFor(500);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

// A thumb dragged whose scroll frees the control touches it no more as the drag goes on.
TEST_F(CxControlFreedByScrollTest, AThumbDragWhoseScrollFreesTheControlTouchesItNoMore) {
    TFreeingScrollControl& Control = MakeFreeing();
    const TcxControlScrollBar& V = *Control.VScrollBar();
    // Four pixels below the up arrow, where the thumb starts at position 0.
    const TPoint Thumb = At(V, {VBar / 2, VBar + 4});
    Input.MoveTo(Thumb);
    Input.Press(Thumb);
    Input.MoveTo({Thumb.X, Thumb.Y + 20});
    // The first tracked move scrolls and frees the control.
    EXPECT_TRUE(Freed);
    // Further drag after the free must not reach the control.
    Input.MoveTo({Thumb.X, Thumb.Y + 40});
    Input.Release({Thumb.X, Thumb.Y + 40});
    RunFor(500);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

// Panning that scrolls and frees the control ends its loop and gives up the mouse.
TEST_F(CxControlFreedByScrollTest, PanningWhoseScrollFreesTheControlEndsAndTouchesItNoMore) {
    TFreeingScrollControl& Control = MakeFreeing();
    const TPoint Start = At(Control, {80, 60});
    const TPoint Away{Start.X + 5, Start.Y + 60};
    bool Ended = false;
    // The press enters panning's own loop, so the release in the mark and the move are scheduled
    // first, 5 and 10 ms after it.
    Clock.Schedule(Clock.Now() + 5, [&] { Input.Release(Start, Qt::MiddleButton); });
    Clock.Schedule(Clock.Now() + 10, [&] { Input.MoveTo(Away); });
    Clock.Schedule(Clock.Now() + 150, [&] { Input.MoveTo(Start); });
    // Should panning go on.
    Clock.Schedule(Clock.Now() + 400, [&] {
        // Escape is sent only if panning still runs at 400 ms; Ended becomes true only when the
        // press returns.
        if (!Ended) Input.TypeKey(pw::VK_ESCAPE);
    });
    Input.Press(Start, Qt::MiddleButton);
    // Reached when panning has ended, so the scheduled escape after this does nothing.
    Ended = true;
    EXPECT_TRUE(Freed);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    RunFor(500);
}

// The middle release, or a key with the focus elsewhere, can run a handler that frees the panning
// control; panning must still end.
TEST_F(CxControlFreedByScrollTest, AMiddleReleaseOrAKeyWhoseHandlerFreesThePanningControlEndsIt) {
    for (bool ByKey : {false, true}) {
        Freed = false;
        auto& Edit = Form().Own<pf::TEdit>();
        Edit.SetParent(&Form());
        Edit.SetBounds(250, 10, 80, 24);
        TFreeingScrollControl& Control = MakeFreeing();
        // Scrolling no longer frees the control; the release or the key handler does it instead.
        Control.OnScrolled = nullptr;
        Edit.SetFocus();
        // Keeps focus in the edit, so the typed key goes to the edit's OnKeyDown.
        Control.FocusOnClick = false;
        auto Free = [this, &Control] {
            if (Freed) return;
            Freed = true;
            Form().FreeComponent(Control);
        };
        // In the key round the edit frees the control on 'A'; in the other round the control's own
        // mouse-up does it.
        if (ByKey)
            Edit.OnKeyDown = [Free](platform::core::TObject*, platform::forms::WORD& Key,
                                    pf::TShiftState) {
                if (Key == 'A') Free();
            };
        else
            Control.OnMouseUp = [Free](platform::core::TObject*, pf::TMouseButton, pf::TShiftState,
                                       int, int) { Free(); };
        const TPoint Start = At(Control, {80, 60});
        bool Ended = false;
        // This release lands in the mark, reaches the control's OnMouseUp, and in the mouse round
        // frees the control at 5 ms.
        Clock.Schedule(Clock.Now() + 5, [&] { Input.Release(Start, Qt::MiddleButton); });
        Clock.Schedule(Clock.Now() + 10, [&] {
            if (ByKey) Input.TypeKey('A', "a");
        });
        // Moves away and back so that panning would scroll if it were still running.
        Clock.Schedule(Clock.Now() + 30, [&] { Input.MoveTo({Start.X + 5, Start.Y + 60}); });
        Clock.Schedule(Clock.Now() + 60, [&] { Input.MoveTo(Start); });
        // Should panning go on.
        Clock.Schedule(Clock.Now() + 400, [&] {
            if (!Ended) Input.TypeKey(pw::VK_ESCAPE);
        });
        Input.Press(Start, Qt::MiddleButton);
        Ended = true;
        EXPECT_TRUE(Freed) << ByKey;
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd) << ByKey;
        RunFor(500);
        // Drops the handler whose captured Free refers to this round's control before the next
        // round begins.
        Edit.OnKeyDown = nullptr;
    }
}

// ScrollContent repaints synchronously: the paint has happened by the time the call returns.
TEST_F(CxControlScrollBarsTest, ALineScrolledInADirectionIsPaintedAtOnce) {
    struct TPaintCountingControl : TScrollingControl {
        using TScrollingControl::TScrollingControl;
        int Paints = 0;
        void Paint() override {
            ++Paints;
            TScrollingControl::Paint();
        }
        void Scroll(TcxScrollBarKind Kind, int ScrollCode, int& ScrollPos) override {
            TScrollingControl::Scroll(Kind, ScrollCode, ScrollPos);
            // Only marks the control dirty; the expected paint must come from ScrollContent
            // itself.
            Invalidate();
        }
    };
    auto& Control = Form().Own<TPaintCountingControl>();
    Control.ContentWidth = 400;
    Control.ContentHeight = 300;
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 210, 160});
    Control.HandleNeeded();
    Control.UpdateScrollBars();
    // Lets the first paints run so that Before counts only the paint caused by the scroll.
    testsupport::PumpUntilIdle();
    const int Before = Control.Paints;
    Control.ScrollContent(dirDown);
    EXPECT_EQ(Control.Top, 10);
    // Exactly one paint, already done when the call returned.
    EXPECT_EQ(Control.Paints, Before + 1) << "painted before the call returns";
}

// A pointer position relative to a panning start of 500,500, which bars are shown, whether the
// pointer has left the mark, and the expected result.
struct PanningCase {
    const char* Name;
    TPoint P;
    bool H, V, LeftMark;
    TcxDirection Direction;
    int Speed;
};

// Calls cxPanningMotion directly, with no window.
class CxPanningMotionTest : public ::testing::TestWithParam<PanningCase> {};

// The start is fixed at 500,500 inside a 1024 x 768 area, and only the direction and speed are
// checked.
TEST_P(CxPanningMotionTest, GivesDirectionAndSpeed) {
    const PanningCase& Case = GetParam();
    const TcxPanningMotion M =
        cxPanningMotion({500, 500}, Case.P, Case.H, Case.V, Case.LeftMark, {0, 0, 1024, 768});
    EXPECT_EQ(M.Direction, Case.Direction);
    EXPECT_EQ(M.Speed, Case.Speed);
}

// 10 px off stays in the mark; 20 px right gives speed 1, 40 px gives 5, 60 px gives 9 and 200 px
// is held at 12. At 30 right and 60 down, the longer axis chooses down at speed 9. With only one
// bar, motion along the other axis falls in the dead zone: 400 px up with only a horizontal bar is
// dirNone, and 60 px left is speed 9.
INSTANTIATE_TEST_SUITE_P(
    Points, CxPanningMotionTest,
    ::testing::Values(PanningCase{"InTheMark", {510, 490}, true, true, true, dirNone, 0},
                      PanningCase{"JustOut", {520, 500}, true, true, true, dirRight, 1},
                      PanningCase{"Right40", {540, 500}, true, true, true, dirRight, 5},
                      PanningCase{"FarRightCapped", {700, 500}, true, true, true, dirRight, 12},
                      PanningCase{"Left", {460, 505}, true, true, true, dirLeft, 5},
                      PanningCase{"Up", {500, 440}, true, true, true, dirUp, 9},
                      PanningCase{"MoreDownThanRight", {530, 560}, true, true, true, dirDown, 9},
                      PanningCase{"NotYetLeftTheMark", {700, 500}, true, true, false, dirNone, 0},
                      // Only a vertical bar: sideways motion is in the dead zone.
                      PanningCase{
                          "VerticalOnlySideways", {800, 510}, false, true, true, dirNone, 0},
                      PanningCase{"VerticalOnlyDown", {800, 560}, false, true, true, dirDown, 9},
                      PanningCase{"HorizontalOnlyUp", {495, 100}, true, false, true, dirNone, 0},
                      PanningCase{"HorizontalOnlyLeft", {440, 100}, true, false, true, dirLeft, 9}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Each direction, and for no direction each set of shown bars, has its own cursor number; the
// panning tests compare the screen cursor to these values.
TEST(CxPanningCursorTest, EachDirectionAndEachSetOfBarsHasItsCursor) {
    EXPECT_EQ(cxPanningCursor(dirNone, true, true), 2101);
    EXPECT_EQ(cxPanningCursor(dirNone, true, false), 2102);
    EXPECT_EQ(cxPanningCursor(dirNone, false, true), 2103);
    EXPECT_EQ(cxPanningCursor(dirUp, true, true), 2104);
    EXPECT_EQ(cxPanningCursor(dirRight, true, true), 2105);
    EXPECT_EQ(cxPanningCursor(dirDown, true, true), 2106);
    EXPECT_EQ(cxPanningCursor(dirLeft, true, true), 2107);
}

// Panning holds the user in its own loop: what the user does meanwhile is scheduled before the
// middle button goes down, Ms after the press.
class CxPanningTest : public CxControlScrollBarsTest {
protected:
    // Schedules Action Ms after now on the fixture's clock, which runs while panning's loop waits.
    void After(int Ms, std::function<void()> Action) {
        Clock.Schedule(Clock.Now() + Ms, std::move(Action));
    }
};

// Press and release in the mark starts panning that goes on until the next click, scrolling at the
// speed of the pointer's distance from the start.
TEST_F(CxPanningTest, MiddleClickPansUntilTheNextClick) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    const TPoint Start = At(Control, {80, 60});
    const TPoint Away{Start.X + 5, Start.Y + 60};
    // A click without moving keeps panning on.
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    After(7, [&] {
        EXPECT_TRUE(Control.Panning());
        // The cursor for no direction with both bars, as cxPanningCursor gives it.
        EXPECT_EQ(pf::Screen().Cursor(), 2101);
    });
    // 60 px down is speed 9: a line every 4 ticks of 20 ms, 3 lines by 240 ms.
    After(10, [&] { Input.MoveTo(Away); });
    // The cursor for moving down with both bars.
    After(12, [&] { EXPECT_EQ(pf::Screen().Cursor(), 2106); });
    // The click at 250 ms ends panning; from the move at 10 ms, 240 ms give 12 ticks, and at one
    // line every 4 ticks that is 3 lines.
    After(250, [&] { Input.Click(Away); });
    Input.Press(Start, Qt::MiddleButton);

    EXPECT_FALSE(Control.Panning());
    // Three 10 px lines down, with no sideways motion.
    EXPECT_EQ(Control.Top, 30);
    EXPECT_EQ(Control.Left, 0);
    EXPECT_EQ(pf::Screen().Cursor(), pf::crDefault);
    // After panning ends no timer moves the content any more.
    RunFor(240);
    EXPECT_EQ(Control.Top, 30);
}

// The program told to end while panning: panning ends with its mark, its timer and the mouse
// given back, and the quit goes on, with its exit code, to the loop that ends the program.
TEST_F(CxPanningTest, TheProgramEndingEndsPanningAndTheQuitGoesOn) {
    // A quit message posted during panning ends it, frees its mark, releases capture and restores
    // the cursor, and the same exit code reaches the outer loop.
    TScrollingControl& Control = MakeScrolling(400, 300);
    const TPoint Start = At(Control, {80, 60});
    testsupport::QuitRecorder Quits;
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    After(10, [&] { Input.MoveTo({Start.X + 5, Start.Y + 60}); });
    // Exit code 7, posted 50 ms after the press, while panning is still running.
    After(50, [&] { platform::core::PostMessage(Form().Handle(), pw::WM_QUIT, 7, 0); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_FALSE(Control.Panning());
    EXPECT_EQ(Control.PanningMark(), nullptr);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    EXPECT_EQ(pf::Screen().Cursor(), pf::crDefault);
    // Panning's loop ended on it, and it went on to the loop outside.
    testsupport::PumpUntilIdle();
    // The recorder sees the quit twice, in panning's loop and again in the loop outside, each with
    // code 7.
    EXPECT_EQ(Quits.ExitCodes(), (std::vector<pw::WPARAM>{7, 7}));
    // No timer of panning scrolls on.
    const int Top = Control.Top;
    RunFor(240);
    EXPECT_EQ(Control.Top, Top);
}

// The mark is a 32 px window centred on the start, cut to an ellipse, owned by the form, never
// activated and always on top; it is destroyed when panning ends.
TEST_F(CxPanningTest, PanningShowsARoundMarkAtTheStartUntilItEnds) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    const TPoint Start = At(Control, {80, 60});
    pw::HWND Mark{};
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    After(10, [&] {
        ASSERT_TRUE(Control.Panning());
        ASSERT_NE(Control.PanningMark(), nullptr);
        // Kept so the test can check after panning that this window no longer exists.
        Mark = Control.PanningMark()->Handle();
        ASSERT_TRUE(platform::core::IsWindow(Mark));
        EXPECT_TRUE(pw::IsWindowVisible(Mark));
        // Owned by the control's window, which hands ownership up to its top-level form.
        EXPECT_EQ(pw::GetWindow(Mark, pw::GW_OWNER), Form().Handle());
        EXPECT_NE(pw::GetWindowLong(Mark, pw::GWL_EXSTYLE) & pw::WS_EX_NOACTIVATE, 0);
        EXPECT_NE(pw::GetWindowLong(Mark, pw::GWL_EXSTYLE) & pw::WS_EX_TOPMOST, 0);
        TRect R;
        pw::GetWindowRect(Mark, &R);
        // 16 px each way from the start point.
        EXPECT_EQ(R, (TRect{Start.X - 16, Start.Y - 16, Start.X + 16, Start.Y + 16}));
        // Cut to an ellipse: the middle and the middle of each side are in, the corners out.
        const pg::HRGN Region = pg::CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(pw::GetWindowRgn(Mark, Region), 0);
        EXPECT_TRUE(pg::PtInRegion(Region, 16, 16));
        EXPECT_TRUE(pg::PtInRegion(Region, 1, 16));
        EXPECT_FALSE(pg::PtInRegion(Region, 1, 1));
        EXPECT_FALSE(pg::PtInRegion(Region, 30, 30));
        pg::DeleteObject(Region);
        // The mark never takes the focus from the control.
        EXPECT_NE(pw::GetActiveWindow(), Mark);
    });
    // Escape at 20 ms ends panning.
    After(20, [&] { Input.TypeKey(pw::VK_ESCAPE); });
    Input.Press(Start, Qt::MiddleButton);

    EXPECT_FALSE(Control.Panning());
    EXPECT_EQ(Control.PanningMark(), nullptr);
    EXPECT_FALSE(platform::core::IsWindow(Mark));
}

// Panning starts only if a bar is shown, and Escape ends it.
TEST_F(CxPanningTest, NoPanningWithoutBarsAndEscapeEndsIt) {
    TScrollingControl& Small = MakeScrolling(50, 50);
    // 50 x 50 px content fits, so a middle click starts no panning.
    Input.Click(At(Small, {20, 20}), Qt::MiddleButton);
    EXPECT_FALSE(Small.Panning());
    Small.ContentHeight = 400;
    Small.UpdateScrollBars();
    // Past the double-click time: a second press, not a double click.
    RunFor(1000);
    After(5, [&] { Input.Release(At(Small, {20, 20}), Qt::MiddleButton); });
    After(10, [&] {
        EXPECT_TRUE(Small.Panning());
        // The cursor for no direction with only the vertical bar.
        EXPECT_EQ(pf::Screen().Cursor(), 2103);
    });
    After(20, [&] { Input.TypeKey(pw::VK_ESCAPE); });
    Input.Press(At(Small, {20, 20}), Qt::MiddleButton);
    EXPECT_FALSE(Small.Panning());
}

// Escape ends panning even when the keyboard focus is in another control.
TEST_F(CxPanningTest, EscapeEndsPanningWhereverTheFocusIs) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    auto& Edit = Form().Own<pf::TEdit>();
    Edit.SetParent(&Form());
    Edit.SetBounds(250, 10, 80, 24);
    Edit.SetFocus();
    // The control takes no focus from the middle button.
    Control.FocusOnClick = false;
    const TPoint Start = At(Control, {80, 60});
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    // During panning focus has stayed in the edit.
    After(10, [&] { EXPECT_TRUE(Edit.Focused()); });
    After(20, [&] { Input.TypeKey(pw::VK_ESCAPE); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_FALSE(Control.Panning());
}

// A wheel turn during panning ends it without scrolling; the next turn scrolls as usual.
TEST_F(CxPanningTest, AWheelTurnEndsPanningAndScrollsNothing) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    const TPoint Start = At(Control, {80, 60});
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    // The turn comes while panning and is used up ending it, so Top stays at 0.
    After(10, [&] { Input.Wheel(Start, -120); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_FALSE(Control.Panning());
    EXPECT_EQ(Control.Top, 0);
    // Afterwards the wheel scrolls as ever.
    Input.Wheel(Start, -120);
    EXPECT_GT(Control.Top, 0);
}

// A left or right press during panning ends it and is not passed to the control's OnMouseDown.
TEST_F(CxPanningTest, AnotherButtonEndsPanningAndReachesNoOne) {
    for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton}) {
        TScrollingControl& Control = MakeScrolling(400, 300);
        std::vector<pf::TMouseButton> Downs;
        Control.OnMouseDown = [&](platform::core::TObject*, pf::TMouseButton B, pf::TShiftState,
                                  int, int) { Downs.push_back(B); };
        const TPoint Start = At(Control, {80, 60});
        const TPoint Other{Start.X + 40, Start.Y + 30};
        After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
        // Pressed away from the start, 40 px right and 30 px down.
        After(10, [&] { Input.Press(Other, Button); });
        // Should the press not end it.
        After(400, [&] { Input.TypeKey(pw::VK_ESCAPE); });
        Input.Press(Start, Qt::MiddleButton);
        EXPECT_FALSE(Control.Panning()) << Button;
        // Only the middle press that started panning reached the handler.
        EXPECT_EQ(Downs, (std::vector<pf::TMouseButton>{pf::mbMiddle})) << Button;
        EXPECT_EQ(Control.Top, 0) << Button;
        Input.Release(Other, Button);
        // Waits 1000 ms, as the no-bars test does to pass the double-click time, before the next
        // round's middle press.
        RunFor(1000);
    }
}

// The next middle press ends panning at once, is not passed on as a new press, and starts no new
// panning.
TEST_F(CxPanningTest, TheNextMiddleClickEndsPanningAndStartsNoOther) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    int Downs = 0;
    Control.OnMouseDown = [&](platform::core::TObject*, pf::TMouseButton, pf::TShiftState, int,
                              int) { ++Downs; };
    const TPoint Start = At(Control, {80, 60});
    bool Ended = false;
    const auto Began = Clock.Now();
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    // The second press, 20 ms after the first, ends panning.
    After(20, [&] { Input.Press(Start, Qt::MiddleButton); });
    // Should panning go on.
    After(400, [&] {
        if (!Ended) Input.TypeKey(pw::VK_ESCAPE);
    });
    After(450, [&] {
        if (!Ended) Input.TypeKey(pw::VK_ESCAPE);
    });
    Input.Press(Start, Qt::MiddleButton);
    // The clock shows panning ended at that press, not at a scheduled escape.
    EXPECT_EQ(Clock.Now(), Began + 20) << "ended at the press";
    Ended = true;
    EXPECT_FALSE(Control.Panning());
    EXPECT_EQ(Downs, 1) << "the press that ends panning goes nowhere";
    Input.Release(Start, Qt::MiddleButton);
    EXPECT_FALSE(Control.Panning());
    RunFor(500);
}

// If the middle button is held and moved away, releasing it away from the mark ends panning.
TEST_F(CxPanningTest, ReleasingTheMiddleButtonAwayFromTheMarkEndsPanning) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    const TPoint Start = At(Control, {80, 60});
    const TPoint Away{Start.X + 5, Start.Y + 60};
    // Moves 60 px down while the button is still down, so scrolling begins with no release in the
    // mark.
    After(10, [&] { Input.MoveTo(Away); });
    // Released 240 ms after the move: 3 lines at speed 9, as in the click-to-pan test.
    After(250, [&] { Input.Release(Away, Qt::MiddleButton); });
    // A fallback that ends panning if the release did not.
    After(600, [&] { Input.TypeKey(pw::VK_ESCAPE); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_FALSE(Control.Panning());
    EXPECT_EQ(Control.Top, 30);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

// Keys other than Escape go to the focused edit as usual, and panning continues.
TEST_F(CxPanningTest, OtherKeysGoWhereTheyWouldAndPanningGoesOn) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    auto& Edit = Form().Own<pf::TEdit>();
    Edit.SetParent(&Form());
    Edit.SetBounds(250, 10, 80, 24);
    Edit.SetFocus();
    Control.FocusOnClick = false;
    const TPoint Start = At(Control, {80, 60});
    bool StillPanning = false;
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    // The key is typed at 10 ms and reaches the edit as text.
    After(10, [&] { Input.TypeKey('A', "a"); });
    After(15, [&] { StillPanning = Control.Panning(); });
    After(20, [&] { Input.TypeKey(pw::VK_ESCAPE); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_TRUE(StillPanning);
    EXPECT_EQ(Edit.Text(), "a");
    EXPECT_FALSE(Control.Panning());
}

// With only a vertical bar the mark draws an arrow below the start but none to the side, inside a
// frame at its rim.
TEST_F(CxPanningTest, TheMarkShowsTheAxesThatScrollInAFrame) {
    TScrollingControl& Control = MakeScrolling(100, 400);
    ASSERT_FALSE(Control.HScrollBar()->Visible());
    const TPoint Start = At(Control, {40, 60});
    pg::COLORREF Side = 0, Below = 0, Rim = 0;
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    After(10, [&] {
        testsupport::PumpUntilIdle();
        // 9 px right of the start shows the window colour: no sideways arrow.
        Side = testsupport::ScreenPixel({Start.X + 9, Start.Y});
        Below = testsupport::ScreenPixel({Start.X, Start.Y + 9});
        // 16 px above the start is the mark's top edge, drawn in the frame colour.
        Rim = testsupport::ScreenPixel({Start.X, Start.Y - 16});
    });
    After(20, [&] { Input.TypeKey(pw::VK_ESCAPE); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_EQ(Side, pg::ColorToRGB(pg::clWindow)) << "no sideways arrow";
    EXPECT_EQ(Below, pg::ColorToRGB(pg::clWindowText));
    EXPECT_EQ(Rim, pg::ColorToRGB(pg::clWindowFrame));
}

// At the highest speed, a line scrolls at every tick.
TEST_F(CxPanningTest, AtTheHighestSpeedALineScrollsEveryTick) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    const TPoint Start = At(Control, {80, 60});
    // 100 px right: speed 12, a line at each tick of 20 ms.
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    After(10, [&] { Input.MoveTo({Start.X + 100, Start.Y}); });
    // 200 ms after the move are 10 ticks of 20 ms, so 10 lines of 10 px.
    After(210, [&] { Input.Click({Start.X + 100, Start.Y}); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_FALSE(Control.Panning());
    // 10 lines sideways, and none down.
    EXPECT_EQ(Control.Left, 100);
    EXPECT_EQ(Control.Top, 0);
}

// Panning ends as soon as its window loses the mouse capture.
TEST_F(CxPanningTest, PanningEndsWhenTheControlLosesTheMouse) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    const TPoint Start = At(Control, {80, 60});
    bool Ended = false;
    const auto Began = Clock.Now();
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    // Another release of the capture, 10 ms after the press.
    After(10, [&] { pw::ReleaseCapture(); });
    After(400, [&] {
        if (!Ended) Input.TypeKey(pw::VK_ESCAPE);
    });
    Input.Press(Start, Qt::MiddleButton);
    Ended = true;
    // Ended before the fallback escape at 400 ms.
    EXPECT_LT(Clock.Now(), Began + 400);
    EXPECT_FALSE(Control.Panning());
    EXPECT_EQ(Control.PanningMark(), nullptr);
    RunFor(500);
}

// The middle release in the mark reaches the control's OnMouseUp, and Escape reaches the focused
// edit's OnKeyDown.
TEST_F(CxPanningTest, TheMiddleReleasesAndEscapeReachTheirWindows) {
    TScrollingControl& Control = MakeScrolling(400, 300);
    auto& Edit = Form().Own<pf::TEdit>();
    Edit.SetParent(&Form());
    Edit.SetBounds(250, 10, 80, 24);
    Edit.SetFocus();
    Control.FocusOnClick = false;
    std::vector<pf::TMouseButton> Ups;
    Control.OnMouseUp = [&](platform::core::TObject*, pf::TMouseButton B, pf::TShiftState, int,
                            int) { Ups.push_back(B); };
    std::vector<platform::forms::WORD> Keys;
    Edit.OnKeyDown = [&](platform::core::TObject*, platform::forms::WORD& Key, pf::TShiftState) {
        Keys.push_back(Key);
    };
    const TPoint Start = At(Control, {80, 60});
    std::size_t UpsWhilePanning = 0;
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    // Read while panning is running: the release at 5 ms has already been delivered.
    After(10, [&] { UpsWhilePanning = Ups.size(); });
    After(20, [&] { Input.TypeKey(pw::VK_ESCAPE); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_FALSE(Control.Panning());
    EXPECT_EQ(UpsWhilePanning, 1u) << "the release in the mark";
    EXPECT_EQ(Ups, (std::vector<pf::TMouseButton>{pf::mbMiddle}));
    // Escape ends panning and still reaches the edit.
    EXPECT_EQ(Keys, (std::vector<platform::forms::WORD>{pw::VK_ESCAPE}));
}

// With only a vertical bar, moving sideways even onto another monitor stays in the dead zone and
// scrolls nothing.
TEST_F(CxPanningTest, WithOnlyAVerticalBarSidewaysMotionOntoTheNextMonitorScrollsNothing) {
    TScrollingControl& Control = MakeScrolling(100, 400);
    ASSERT_FALSE(Control.HScrollBar()->Visible());
    ASSERT_TRUE(Control.VScrollBar()->Visible());
    const TPoint Start = At(Control, {40, 60});
    // The fixture's second monitor lies right of the first.
    const TPoint Sideways{1500, Start.Y};
    After(5, [&] { Input.Release(Start, Qt::MiddleButton); });
    After(10, [&] { Input.MoveTo(Sideways); });
    // About 690 ms at x = 1500 before the click that ends panning.
    After(700, [&] { Input.Click(Sideways); });
    Input.Press(Start, Qt::MiddleButton);
    EXPECT_FALSE(Control.Panning());
    // No lines scrolled for all that time.
    EXPECT_EQ(Control.Top, 0);
}

} // namespace
} // namespace toolkit::base::test
