/*
 * Tests the container control: a framed window that can host an inner control and lays it inside
 * its border. It tracks normal, hot, focused and disabled states from focus, mouse and enabled
 * changes. It paints its frame and background from the active style, a skin, or a visual-styles
 * theme. The fixture builds a shown form on a manual clock with one edit before and one after the
 * container in tab order, so focus, Tab and mouse tests run through real window messages;
 * HostInnerEdit must run before checks that need an inner control. Free routines for border
 * widths, rectangle trimming, shadow regions, message removal, string comparison and system state
 * are tested on their own. Fake lookup and theme tables replace the skin and theme entry points
 * for as long as they live.
 */
#include "toolkit/edit/cx_container.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/base/cx_controls_unit.h"
#include "toolkit/base/cx_lf_painter.h"
#include "toolkit/base/look_and_feel_painter_lookup.h"
#include "toolkit/base/tests/cx_test_surface.h"
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/exception.h"
#include "platform/core/message_loop.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/size_constraints.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region_handles.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
using toolkit::base::testing_support::TestSurface;

// Makes CalculateViewInfo and GetBorderExtent public so tests can call them directly.
class TTestContainer : public TcxContainer {
public:
    using TcxContainer::CalculateViewInfo;
    using TcxContainer::GetBorderExtent;
    using TcxContainer::TcxContainer;
};

// A shown form on a manual clock: an edit, a container with an inner edit, another edit.
class ContainerTest : public ::testing::Test {
protected:
    // Every control is parented to the form and given bounds before Show, so all windows exist
    // when a test starts.
    ContainerTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Before = &MakeEdit({10, 10, 110, 31});
        Container = &Form->Own<TTestContainer>();
        Container->SetParent(Form);
        // Container at 1 and After at 2, so Tab from the container reaches After and Shift+Tab
        // reaches Before.
        Container->TabOrder = 1;
        // 140 by 25 pixels; the layout and pixel expectations below are worked from these sizes.
        Container->SetBoundsRect({10, 50, 150, 75});
        After = &MakeEdit({10, 100, 110, 121});
        After->TabOrder = 2;
        Form->Show();
        // Forces the container's window to exist, then lets the form's showing messages run.
        Container->HandleNeeded();
        pc::ProcessMessages();
    }
    ~ContainerTest() override {
        // The application's exception hook belongs to the whole process; clearing it keeps a
        // lambda that captured a finished test's locals from being called later.
        pf::Application().OnException = nullptr;
        test::FreeTestForm(Owner);
    }
    // Owned by the form and parented to it, so FreeTestForm releases it with the rest.
    pf::TEdit& MakeEdit(const TRect& R) {
        auto& Edit = Form->Own<pf::TEdit>();
        Edit.SetParent(Form);
        Edit.SetBoundsRect(R);
        return Edit;
    }
    // The container hosts an edit of its own as the inner control.
    pf::TEdit& HostInnerEdit() {
        auto& Inner = Form->Own<pf::TEdit>();
        Inner.SetParent(Container);
        // Kept out of the tab order; focus reaches it through the container.
        Inner.TabStop = false;
        Container->SetInnerControl(&Inner);
        Inner.HandleNeeded();
        // Recomputes the layout so the inner edit is placed in the client rectangle before the
        // test looks.
        Container->ShortRefreshContainer(false);
        pc::ProcessMessages();
        return Inner;
    }
    // Converts a point in a control's client coordinates to the screen coordinates the input
    // driver takes.
    pg::TPoint Screen(const pf::TControl& C, pg::TPoint P) { return C.ClientToScreen(P); }

    // The manual clock starts at 1000 and moves only when a test advances it, e.g. through RunFor.
    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    toolkit::base::TcxControlsUnit Unit;
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    pf::TEdit* Before = nullptr;
    TTestContainer* Container = nullptr;
    pf::TEdit* After = nullptr;
    // Sends synthetic mouse and key input to the screen points the tests compute.
    testsupport::InputDriver Input;
};

TEST_F(ContainerTest, TheInnerControlFillsTheClientAreaInsideTheBorder) {
    pf::TEdit& Inner = HostInnerEdit();
    // Ultra-flat by default, drawn single; the transparent border takes 2 pixels.
    EXPECT_EQ(Container->ViewInfo().BorderStyle, cbsSingle);
    // 140 wide less 2 on each side gives 2..138; 25 high gives 2..23.
    EXPECT_EQ(Container->ViewInfo().ClientRect, (TRect{2, 2, 138, 23}));
    EXPECT_EQ(Inner.BoundsRect(), (TRect{2, 2, 138, 23}));
    Container->Style().SetTransparentBorder(false);
    Container->Style().SetBorderStyle(cbsThick);
    Container->Style().SetShadow(true);
    // With the thick border and the shadow, left and top still lose 2 while right and bottom lose
    // 5: 140-5 = 135 and 25-5 = 20.
    EXPECT_EQ(Container->ViewInfo().ClientRect, (TRect{2, 2, 135, 20}));
    Container->Style().SetEdges(toolkit::base::cxBorder(toolkit::base::bLeft));
    // With only the left edge, the extent is 2 on the left and 0 on top, while right and bottom
    // keep 3 each.
    EXPECT_EQ(Container->GetBorderExtent(), (TRect{2, 0, 3, 3}));
}

TEST_F(ContainerTest, FocusTakenFromOutsideGoesOnToTheInnerControl) {
    pf::TEdit& Inner = HostInnerEdit();
    Before->SetFocus();
    // Focus goes straight to the container's window, as from outside, not through the inner
    // control.
    pw::SetFocus(Container->Handle());
    pc::ProcessMessages();
    // The container passed the focus on, yet it still counts itself focused and uses the focused
    // style.
    EXPECT_EQ(pw::GetFocus(), Inner.Handle());
    EXPECT_TRUE(Container->IsContainerFocused());
    EXPECT_EQ(Container->ViewInfo().ContainerState & cstFocused, cstFocused);
    EXPECT_EQ(&Container->ActiveStyle(), &Container->StyleFocused());
}

TEST_F(ContainerTest, FocusArrivingFromTheInnerControlDoesNotBounceBack) {
    pf::TEdit& Inner = HostInnerEdit();
    Inner.SetFocus();
    ASSERT_EQ(pw::GetFocus(), Inner.Handle());
    // Focus now comes from the inner control itself, so the container keeps it instead of handing
    // it back.
    pw::SetFocus(Container->Handle());
    pc::ProcessMessages();
    EXPECT_EQ(pw::GetFocus(), Container->Handle());
}

TEST_F(ContainerTest, LeavingTheInnerControlRefreshesTheContainerState) {
    pf::TEdit& Inner = HostInnerEdit();
    Inner.SetFocus();
    pc::ProcessMessages();
    EXPECT_EQ(Container->ViewInfo().ContainerState, cstFocused);
    After->SetFocus();
    pc::ProcessMessages();
    // Once After takes the focus, the focused flag is gone.
    EXPECT_EQ(Container->ViewInfo().ContainerState, cstNormal);
}

// Modifiers are held around the Tab press; Expected names the control that should end up focused.
struct TabCase {
    const char* Name;
    std::vector<int> Modifiers;
    const char* Expected; // "before", "container", "after"
};

class ContainerTabTest : public ContainerTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(ContainerTabTest, TabAndShiftTabMoveOnCtrlAndAltTabAreLeftAlone) {
    const TabCase& Case = GetParam();
    // No inner control is hosted, so the Tab is typed at the container itself.
    Container->SetFocus();
    ASSERT_EQ(pw::GetFocus(), Container->Handle());
    for (int Key : Case.Modifiers)
        Input.HoldKey(Key);
    Input.TypeKey(pw::VK_TAB);
    // Releases in reverse order, mirroring the holds.
    for (auto It = Case.Modifiers.rbegin(); It != Case.Modifiers.rend(); ++It)
        Input.ReleaseKey(*It);
    pc::ProcessMessages();
    const std::string Expected = Case.Expected;
    // Maps the row's name to a window; any other value means the focus stayed on the container.
    const pc::HWND Want = Expected == "before"  ? Before->Handle()
                          : Expected == "after" ? After->Handle()
                                                : Container->Handle();
    EXPECT_EQ(pw::GetFocus(), Want);
}

INSTANTIATE_TEST_SUITE_P(Keys, ContainerTabTest,
                         ::testing::Values(TabCase{"Tab", {}, "after"},
                                           TabCase{"ShiftTab", {pw::VK_SHIFT}, "before"},
                                           TabCase{"CtrlTab", {pw::VK_CONTROL}, "container"},
                                           TabCase{"AltTab", {pw::VK_MENU}, "container"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ContainerTest, TheFocusMovingBetweenTheContainerAndItsInnerControlNeitherEntersNorLeaves) {
    pf::TEdit& Inner = HostInnerEdit();
    std::vector<std::string> Log;
    Container->OnEnter = [&](pc::TObject*) { Log.push_back("enter"); };
    Container->OnExit = [&](pc::TObject*) { Log.push_back("exit"); };
    Before->SetFocus();
    // Tab from Before enters the container, which passes focus to Inner: one OnEnter.
    Input.TypeKey(pw::VK_TAB, "\t");
    ASSERT_EQ(pw::GetFocus(), Inner.Handle());
    EXPECT_EQ(Log, (std::vector<std::string>{"enter"}));
    // Focus moves to the container window and back into Inner, all inside, so there is no exit and
    // no second enter.
    pw::SetFocus(Container->Handle());
    Inner.SetFocus();
    EXPECT_EQ(Log, (std::vector<std::string>{"enter"}));
    // A click on After leaves the container: one OnExit.
    Input.Click(Screen(*After, {5, 5}));
    EXPECT_EQ(pw::GetFocus(), After->Handle());
    EXPECT_EQ(Log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(ContainerTest, ExceptionsFromKeyAndExitHandlersReachTheApplicationAndAnAbortDoesNot) {
    std::vector<std::string> Seen;
    // The hook rethrows the exception it is given to read its message.
    pf::Application().OnException = [&](pc::TObject*, const std::exception_ptr& E) {
        try {
            std::rethrow_exception(E);
        } catch (const pc::Exception& Error) {
            Seen.push_back(Error.Message());
        }
    };
    Container->SetFocus();
    // 'A' raises an ordinary exception and 'B' the silent abort; the hook must see only the first.
    Container->OnKeyDown = [](pc::TObject*, pf::WORD& Key, pf::TShiftState) {
        if (Key == 'A') throw pc::Exception("key");
        if (Key == 'B') pc::Abort();
    };
    // This handler's exception is raised during the focus change below and must also reach the
    // hook.
    Container->OnExit = [](pc::TObject*) { throw pc::Exception("exit"); };
    Input.TypeKey('A', "a");
    Input.TypeKey('B', "b");
    After->SetFocus();
    pc::ProcessMessages();
    // Two messages, in order; the abort adds none.
    EXPECT_EQ(Seen, (std::vector<std::string>{"key", "exit"}));
}

// The style's colour and font set while the container loads reach the control once loaded.
TEST_F(ContainerTest, StyleValuesSetWhileLoadingReachTheControlWhenLoaded) {
    Container->BeginLoading();
    Container->Style().SetColor(pg::clAqua);
    pg::TFont Big;
    // Seven above the current size, so the change is visible.
    Big.SetSize(Container->Font().Size() + 7);
    Container->Style().SetFont(&Big);
    // While loading, the style's colour is not yet passed on to the control.
    ASSERT_NE(Container->Color(), pg::clAqua);
    Container->EndLoading();
    EXPECT_EQ(Container->Color(), pg::clAqua);
    EXPECT_EQ(Container->Font().Size(), Big.Size());
    // The container now has the style's own font, so ParentFont is off.
    EXPECT_FALSE(Container->ParentFont());
}

// Marking the container for repainting marks its inner window too, and updating it paints both.
TEST_F(ContainerTest, InvalidateAndUpdateReachTheInnerControl) {
    pf::TEdit& Inner = HostInnerEdit();
    // Clears pending paints, so the inner edit starts with an empty update region.
    testsupport::PumpUntilIdle();
    TRect Dirty;
    ASSERT_FALSE(pw::GetUpdateRect(Inner.Handle(), &Dirty, 0));
    Container->Invalidate();
    // Invalidating the container marks the inner edit's window too.
    EXPECT_TRUE(pw::GetUpdateRect(Inner.Handle(), &Dirty, 0));
    Container->Update();
    // Update paints both windows, leaving neither with a pending region.
    EXPECT_FALSE(pw::GetUpdateRect(Inner.Handle(), &Dirty, 0));
    EXPECT_FALSE(pw::GetUpdateRect(Container->Handle(), &Dirty, 0));
}

// A refresh repaints all of a container that paints its own inside; with an inner control,
// which paints itself, only the frame around it: the container's area under it is not marked.
TEST_F(ContainerTest, ARefreshRepaintsAllOfAContainerWithoutAnInnerControlElseOnlyItsFrame) {
    testsupport::PumpUntilIdle();
    TRect Dirty;
    ASSERT_FALSE(pw::GetUpdateRect(Container->Handle(), &Dirty, 0));
    Container->ShortRefreshContainer(false);
    ASSERT_TRUE(pw::GetUpdateRect(Container->Handle(), &Dirty, 0));
    // With no inner control, the whole 140 by 25 area is dirty.
    EXPECT_EQ(Dirty, (TRect{0, 0, Container->Width(), Container->Height()}));

    HostInnerEdit();
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(pw::GetUpdateRect(Container->Handle(), &Dirty, 0));
    Container->ShortRefreshContainer(false);
    // An empty region for GetUpdateRgn to fill.
    const pg::HRGN Region = pg::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(pw::GetUpdateRgn(Container->Handle(), Region, 0), pg::NULLREGION);
    const TRect In = Container->ViewInfo().ClientRect;
    // The corners lie in the frame and are marked; the centre of the client rectangle, under the
    // inner edit, is not.
    EXPECT_TRUE(pg::PtInRegion(Region, 0, 0));
    EXPECT_TRUE(pg::PtInRegion(Region, Container->Width() - 1, Container->Height() - 1));
    EXPECT_FALSE(pg::PtInRegion(Region, (In.Left + In.Right) / 2, (In.Top + In.Bottom) / 2));
    pg::DeleteObject(Region);
}

TEST_F(ContainerTest, TheHotStyleServesOnlyWhileHotTrackIsOn) {
    // The point 20,10 lies inside the container, so the pointer there makes it hot.
    Input.MoveTo(Screen(*Container, {20, 10}));
    pc::ProcessMessages();
    // Hot is a flag added to normal, not a state of its own.
    EXPECT_EQ(Container->ViewInfo().ContainerState, cstNormal | cstHot);
    EXPECT_EQ(&Container->ActiveStyle(), &Container->StyleHot());
    EXPECT_EQ(Container->ViewInfo().HotState, 2);
    // Turning hot tracking off switches the active style back to normal at once, with the pointer
    // still over it, and HotState drops from 2 to 0.
    Container->Style().SetHotTrack(false);
    EXPECT_EQ(&Container->ActiveStyle(), &Container->Style());
    EXPECT_EQ(Container->ViewInfo().HotState, 0);
    Container->Style().SetHotTrack(true);
    // After the pointer leaves, the hot flag clears once RunFor advances the manual clock by 50
    // and runs what falls due.
    Input.MoveTo(Screen(*Form, {300, 250}));
    platform::core::RunFor(Clock, 50);
    EXPECT_EQ(Container->ViewInfo().ContainerState, cstNormal);
}

TEST_F(ContainerTest, AClickWithAKeyHeldKeepsItFromLookingHotUntilTheMouseLeaves) {
    // The keys held at the last press or release over a container count as held: a refresh that
    // does not come from the mouse shows it hot only when none was.
    const pg::TPoint Over = Screen(*Container, {20, 10});
    Input.MoveTo(Over);
    Input.HoldKey(pw::VK_CONTROL);
    // Ctrl is held during this click, so it counts as held for the container.
    Input.Click(Over);
    Input.ReleaseKey(pw::VK_CONTROL);
    pc::ProcessMessages();
    // A refresh not driven by the mouse shows no hot flag, though the pointer is over the
    // container.
    Container->ShortRefreshContainer(false);
    EXPECT_EQ(Container->ViewInfo().ContainerState & cstHot, 0);
    // Leaving and coming back over it resets that; the next refresh shows it hot again.
    Input.MoveTo(Screen(*Form, {300, 250}));
    platform::core::RunFor(Clock, 50);
    Input.MoveTo(Over);
    pc::ProcessMessages();
    Container->ShortRefreshContainer(false);
    EXPECT_EQ(Container->ViewInfo().ContainerState & cstHot, cstHot);
}

TEST_F(ContainerTest, ScrollBarsLaidOverItFollowItsEnabledState) {
    auto& Bar = Form->Own<toolkit::base::TcxScrollBar>();
    Bar.SetParent(Container);
    // Disabling the container disables the scroll bar on it and sets the disabled state; enabling
    // it enables the bar again.
    Container->SetEnabled(false);
    EXPECT_FALSE(Bar.Enabled());
    EXPECT_EQ(Container->ViewInfo().ContainerState, cstDisabled);
    Container->SetEnabled(true);
    EXPECT_TRUE(Bar.Enabled());
}

TEST_F(ContainerTest, APictureOfTheBorderStylesNormalHotAndFocused) {
    toolkit::base::testing_support::ClassicColors Colors;
    // One row per border style; the three columns are normal, hot with the pointer at 20,10, and
    // focused.
    const TcxContainerBorderStyle Borders[] = {cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat};
    const int W = 140, H = 25;
    // Three cells of 140 plus 8-pixel gaps: 3*148+8 = 452 wide; five rows: 5*33+8 = 173 high, on
    // white.
    TestSurface S(3 * (W + 8) + 8, 5 * (H + 8) + 8, pg::RGB(255, 255, 255));
    for (int Row = 0; Row < 5; ++Row) {
        Container->Style().SetTransparentBorder(false);
        Container->Style().SetBorderStyle(Borders[Row]);
        for (int Column = 0; Column < 3; ++Column) {
            // -1,-1 lies outside the container, so columns 0 and 2 get no hot flag.
            const pg::TPoint Mouse = Column == 1 ? pg::TPoint{20, 10} : pg::TPoint{-1, -1};
            if (Column == 2)
                Container->SetFocus();
            else
                Before->SetFocus();
            // Computes the view info for the given pointer directly instead of waiting for
            // messages.
            Container->CalculateViewInfo(Mouse, true);
            TcxContainerViewInfo& V = Container->ViewInfo();
            // Moves the painted view into its cell; e.g. column 2 of row 0 starts at x = 8+2*148 =
            // 304.
            V.Offset(8 + Column * (W + 8), 8 + Row * (H + 8));
            toolkit::base::TcxCanvas Canvas(&S.Canvas());
            V.Paint(Canvas);
        }
    }
    // Single normal is one pixel of the window frame; focused it is two.
    EXPECT_EQ(S.At(8, 20), pg::ColorToRGB(pg::clWindowFrame));
    // x 9 already shows the window colour: the single normal frame is only x 8.
    EXPECT_EQ(S.At(9, 20), pg::ColorToRGB(pg::clWindow));
    const int FocusedLeft = 8 + 2 * (W + 8);
    EXPECT_EQ(S.At(FocusedLeft + 1, 20), pg::ColorToRGB(pg::clWindowFrame));
    testsupport::TempFolder Folder("container_");
    // Only whether the save succeeds is checked.
    EXPECT_TRUE(S.Pixels().SavePng(Folder.PathOf("container_borders.png")));
}

TEST(ContainerRoutinesTest, FillRectBetweenPaintsOnlyTheStripsAroundTheInnerRectangle) {
    TestSurface S(10, 10, pg::RGB(255, 255, 255));
    toolkit::base::TcxCanvas Canvas(&S.Canvas());
    // With equal rectangles there is no strip between them, so nothing is painted.
    FillRectBetween(Canvas, {0, 0, 10, 10}, {0, 0, 10, 10}, pg::clBlack);
    EXPECT_EQ(S.At(0, 0), pg::RGB(255, 255, 255));
    // Inner 2..8 leaves 2-pixel strips: (1,5) lies in the left strip and (5,9) in the bottom one,
    // while (5,5) inside stays white.
    FillRectBetween(Canvas, {0, 0, 10, 10}, {2, 2, 8, 8}, pg::clBlack);
    EXPECT_EQ(S.At(1, 5), pg::RGB(0, 0, 0));
    EXPECT_EQ(S.At(5, 9), pg::RGB(0, 0, 0));
    EXPECT_EQ(S.At(5, 5), pg::RGB(255, 255, 255));
}

TEST_F(ContainerTest, KillMessagesMeetingQuitPostsItAgainAndReportsWhatWentBefore) {
    const pc::HWND Wnd = Container->Handle();
    // Empties the queue first, so only the three posts below are in it.
    pc::ProcessMessages();
    pc::PostMessage(Wnd, 0x8000, 0, 0);
    pc::PostMessage(Wnd, pw::WM_QUIT, 7, 0);
    pc::PostMessage(Wnd, 0x8001, 0, 0);
    // Removes what was posted before the quit, returns true for it, and stops at the quit, putting
    // it back.
    EXPECT_TRUE(KillMessages(Wnd, 0, 0xFFFF));
    pc::MSG Msg;
    // The message posted after the quit comes out first, then the quit with its exit code 7 kept.
    ASSERT_TRUE(pc::PeekMessage(Msg, Wnd, 0, 0xFFFF, pc::PM_REMOVE));
    EXPECT_EQ(Msg.message, 0x8001u);
    ASSERT_TRUE(pc::PeekMessage(Msg, Wnd, 0, 0xFFFF, pc::PM_REMOVE));
    EXPECT_EQ(Msg.message, pw::WM_QUIT);
    EXPECT_EQ(Msg.wParam, 7u);
    // The queue is now empty, so there is nothing to remove: false.
    EXPECT_FALSE(KillMessages(Wnd, 0, 0xFFFF));
}

// The program's quit is posted to the application's own window and falls outside the messages
// being removed; removing still stops there and leaves what the user did after it, and the quit
// with its exit code.
TEST_F(ContainerTest, KillMessagesStopsAtTheProgramsQuitWhereverItWaits) {
    const pc::HWND Wnd = Container->Handle();
    // A window handle of its own for the quit, apart from the container's; its procedure just
    // answers 0.
    const pc::HWND App = pc::RegisterWindowHandle(
        [](pc::HWND, pc::UINT, pc::WPARAM, pc::LPARAM) { return pc::LRESULT{0}; });
    pc::ProcessMessages();
    pc::PostMessage(App, pw::WM_QUIT, 7, 0);
    pc::PostMessage(Wnd, pw::WM_CHAR, 'b', 0);
    // The removal stops at the quit waiting on the other window, removes nothing and returns
    // false.
    EXPECT_FALSE(KillMessages(Wnd, pw::WM_CHAR, pw::WM_CHAR));
    pc::MSG Msg;
    ASSERT_TRUE(pc::PeekMessage(Msg, Wnd, pw::WM_CHAR, pw::WM_CHAR, pc::PM_REMOVE));
    EXPECT_EQ(Msg.wParam, static_cast<pc::WPARAM>('b'));
    // The quit is still queued with code 7, fetched from any window.
    ASSERT_TRUE(pc::PeekMessage(Msg, pc::NullHWnd, pw::WM_QUIT, pw::WM_QUIT, pc::PM_REMOVE));
    EXPECT_EQ(Msg.wParam, 7u);
    // Released so later tests don't see the handle.
    pc::UnregisterWindowHandle(App);
}

// A and B are compared with or without case; Equal is the expected answer.
struct CompareCase {
    const char* Name;
    std::string A, B;
    bool CaseSensitive;
    bool Equal;
};

class ContainerCompareStringTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ContainerCompareStringTest, LettersOfTheCodePageMatchTheirOtherCase) {
    const CompareCase& Case = GetParam();
    EXPECT_EQ(InternalCompareString(Case.A, Case.B, Case.CaseSensitive), Case.Equal);
}

// Bytes of the program's 8-bit code page: E9/C9 the e with an acute accent, 9A/8A the s with a
// caron, FF/9F the y with a diaeresis, DF the sharp s (no capital of its own).
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerCompareStringTest,
    ::testing::Values(CompareCase{"Ascii", "Patch", "PATCH", false, true},
                      CompareCase{"AcuteAccent", "caf\xE9", "CAF\xC9", false, true},
                      CompareCase{"Caron", "\x9A", "\x8A", false, true},
                      CompareCase{"Diaeresis", "\xFF", "\x9F", false, true},
                      CompareCase{"SharpSStays", "\xDF", "SS", false, false},
                      CompareCase{"OtherLetters", "\xE9", "\xC8", false, false},
                      CompareCase{"CaseSensitive", "caf\xE9", "CAF\xC9", true, false},
                      CompareCase{"Lengths", "ab", "abc", false, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ContainerRoutinesTest, BorderWidthsAndTrimming) {
    // Widths by enum value, cbsNone first with 0; the loop takes the values to run in order from
    // cbsNone to cbsOffice11.
    const int Expected[] = {0, 1, 2, 2, 2, 1, 1};
    for (int Style = cbsNone; Style <= cbsOffice11; ++Style)
        EXPECT_EQ(GetContainerBorderWidth(static_cast<TcxContainerBorderStyle>(Style)),
                  Expected[Style]);
    TRect R{0, 0, 10, 10};
    // With the left and top edges given, only the right and bottom sides move in by 2: 10-2 = 8.
    TrimRectByEdges(R, 2,
                    toolkit::base::cxBorder(toolkit::base::bLeft) |
                        toolkit::base::cxBorder(toolkit::base::bTop));
    EXPECT_EQ(R, (TRect{0, 0, 8, 8}));
}

// The pointer, the keyboard and the scroll bars as the system holds them; a key toggled but not
// held is no shift.
TEST(ContainerRoutinesTest, ThePointerTheKeysAndTheScrollBarsAsTheSystemHoldsThem) {
    pw::SetCursorPos(123, 45);
    EXPECT_EQ(GetMouseCursorPos(), (pg::TPoint{123, 45}));
    // Saves the real keyboard state so the fake one is put back before later tests.
    std::array<std::uint8_t, 256> Saved{};
    pw::GetKeyboardState(Saved.data());
    std::array<std::uint8_t, 256> Keys{};
    // In a key state byte 0x80 means down and 0x01 toggled, so Shift and the middle button (0x81)
    // count while Control (toggled only) does not: ssShift | ssMiddle.
    Keys[pw::VK_SHIFT] = 0x80;
    Keys[pw::VK_MBUTTON] = 0x81;
    Keys[pw::VK_CONTROL] = 0x01;
    pw::SetKeyboardState(Keys.data());
    EXPECT_EQ(GetShiftStateFromKeyboard(), pf::ssShift | pf::ssMiddle);
    pw::SetKeyboardState(Saved.data());
    pw::SCROLLBARINFO Info;
    // cbSize starts at 0, so the check below shows the helper fills it in itself; the return value
    // follows whether the API is available.
    Info.cbSize = 0;
    EXPECT_EQ(GetScrollBarInfoOfWindow(pc::NullHWnd, pw::OBJID_VSCROLL, Info),
              IsGetScrollBarInfoAvailable());
    EXPECT_EQ(Info.cbSize, 60u);
    pf::TSizeConstraints From, To;
    From.SetMaxWidth(17);
    // Copies MaxWidth 17 from one size-constraints object to the other.
    AssignPersistent(To, From);
    EXPECT_EQ(To.MaxWidth(), 17);
}

TEST(ContainerRoutinesTest, ShadowRegionIsTheRectangleAndItsShadowLessTheExcludedPart) {
    // With both flags set, no region is made at all.
    EXPECT_EQ(CreateShadowRegion({0, 0, 10, 10}, true, {}, true), nullptr);
    // A plain rectangle: (9,9) is inside, and (11,11) is outside because there is no shadow.
    const auto Plain = CreateShadowRegion({0, 0, 10, 10}, false, {}, false);
    ASSERT_NE(Plain, nullptr);
    EXPECT_TRUE(pg::PtInRegion(Plain->Handle(), 9, 9));
    EXPECT_FALSE(pg::PtInRegion(Plain->Handle(), 11, 11));
    // The shadow adds an offset copy reaching (12,12) but not the strip beside its top at (11,1);
    // the excluded strip 0..2 removes (1,5) while (3,5) stays.
    const auto Shadowed = CreateShadowRegion({0, 0, 10, 10}, false, {0, 0, 2, 10}, true);
    ASSERT_NE(Shadowed, nullptr);
    EXPECT_TRUE(pg::PtInRegion(Shadowed->Handle(), 12, 12)) << "the shadow";
    EXPECT_FALSE(pg::PtInRegion(Shadowed->Handle(), 11, 1)) << "beside the shadow's top";
    EXPECT_FALSE(pg::PtInRegion(Shadowed->Handle(), 1, 5)) << "excluded";
    EXPECT_TRUE(pg::PtInRegion(Shadowed->Handle(), 3, 5));
}

// A window given the region it already has is left alone: it is not redrawn. A new rectangle,
// and taking the region away, redraw it.
TEST_F(ContainerTest, TheSameShadowRegionTwiceIsSetOnce) {
    const pc::HWND Wnd = Before->Handle();
    // Reports whether the window has a non-empty update rectangle, i.e. was marked for redraw.
    auto Pending = [&] {
        TRect R{};
        pw::GetUpdateRect(Wnd, &R, false);
        return !pg::IsRectEmpty(R);
    };
    // One step: the rectangle, whether to take the region away, and whether a redraw is expected.
    struct Step {
        const char* Name;
        TRect R;
        bool NoRegion;
        bool Redrawn;
    };
    for (const Step& S : {Step{"first", {0, 0, 60, 15}, false, true},
                          Step{"same again", {0, 0, 60, 15}, false, false},
                          Step{"other", {0, 0, 50, 15}, false, true}, Step{"none", {}, true, true},
                          Step{"none again", {}, true, false}}) {
        SCOPED_TRACE(S.Name);
        // Processes messages first, so each step starts with nothing pending.
        pc::ProcessMessages();
        ASSERT_FALSE(Pending());
        // Applied to Before's window; repeating the same rectangle, or removing a region already
        // gone, leaves nothing pending.
        SetWindowShadowRegion(Wnd, S.R, S.NoRegion, TRect{}, false);
        EXPECT_EQ(Pending(), S.Redrawn);
    }
}

// With only the left and top edges, a frame two pixels wide is drawn on those sides; the right
// and bottom sides lie beyond the control, and the background reaches its edges there.
TEST(ContainerRoutinesTest, AFrameWithoutRightAndBottomEdgesLiesBeyondTheControlThere) {
    // A green background, so every pixel the paint touches stands out.
    TestSurface S(26, 26, pg::RGB(0, 255, 0));
    toolkit::base::TcxCanvas Canvas(&S.Canvas());
    TcxContainerViewInfo V;
    V.Bounds = {0, 0, 20, 20};
    // The client starts 2 in for the left and top border and runs to 20 on the other sides, where
    // no edge takes room.
    V.ClientRect = {2, 2, 20, 20};
    V.InnerRect = V.ClientRect;
    V.BorderStyle = cbsThick;
    V.BorderWidth = 2;
    V.BorderColor = pg::clBlack;
    V.BackgroundColor = pg::clWhite;
    V.Edges = toolkit::base::cxBorder(toolkit::base::bLeft) |
              toolkit::base::cxBorder(toolkit::base::bTop);
    V.Paint(Canvas);
    const pg::COLORREF Black = pg::RGB(0, 0, 0), White = pg::RGB(255, 255, 255);
    EXPECT_EQ(S.At(0, 10), Black) << "left";
    EXPECT_EQ(S.At(1, 10), Black);
    EXPECT_EQ(S.At(10, 1), Black) << "top";
    EXPECT_EQ(S.At(19, 10), White) << "the background at the right edge";
    EXPECT_EQ(S.At(10, 19), White) << "the background at the bottom edge";
    // The right and bottom sides are still drawn, just past the 20-pixel bounds, at x 20 and y 21;
    // the 26-pixel surface holds those pixels.
    EXPECT_EQ(S.At(20, 10), Black) << "the right side beyond the control";
    EXPECT_EQ(S.At(10, 21), Black) << "the bottom side beyond the control";
}

TEST_F(ContainerTest, TheParentsFontReachesItWithoutBecomingTheStylesOwn) {
    // Size 14 reaches the container and its style through ParentFont, without setting svFont.
    Form->Font().SetSize(14);
    EXPECT_EQ(Container->Font().Size(), 14);
    EXPECT_EQ(Container->Style().Font().Size(), 14);
    EXPECT_TRUE(Container->ParentFont());
    EXPECT_EQ(Container->Style().AssignedValues() & cxStyleValue(svFont), 0u);
}

TEST_F(ContainerTest, TheParentsColourReachesItWithoutBecomingTheStylesOwn) {
    Container->SetParentColor(true);
    Form->SetColor(pg::clTeal);
    EXPECT_EQ(Container->Color(), pg::clTeal);
    EXPECT_EQ(Container->Style().AssignedValues() & cxStyleValue(svColor), 0u);
    // Another change of the style leaves the parent's colour in place.
    Container->Style().SetBorderStyle(cbsThick);
    EXPECT_EQ(Container->Color(), pg::clTeal);
    EXPECT_TRUE(Container->ParentColor());
    // A colour set on the container is the style's own.
    Container->SetColor(pg::clYellow);
    EXPECT_EQ(Container->Style().GetColor(), pg::clYellow);
}

TEST_F(ContainerTest, WhileThePopupMenuIsLockedEveryContextRequestIsHandled) {
    const auto Request = [&] {
        // -1,-1 is the keyboard form of the context-menu request, which carries no mouse point.
        return Container->Perform(pw::WM_CONTEXTMENU, 0, pw::MAKELPARAM(-1, -1));
    };
    EXPECT_EQ(Request(), 0);
    Container->LockPopupMenu(true);
    // While locked the container answers 1, handling the request; unlocked it answers 0.
    EXPECT_EQ(Request(), 1);
    Container->LockPopupMenu(false);
    EXPECT_EQ(Request(), 0);
}

// FontAssigned tells whether the test sets the style's font size before scaling.
struct ScaleCase {
    const char* Name;
    bool FontAssigned;
};

class ContainerScaleTest : public ContainerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ContainerScaleTest, ScalesOnlyAnAssignedStyleFont) {
    TcxContainerStyle& Style = Container->Style();
    // Setting the size marks the font assigned; scaled by 3/2, 10 becomes 15.
    if (GetParam().FontAssigned) Style.Font().SetSize(10);
    const int Before = Style.Font().Size();
    Container->ScaleBy(3, 2);
    // An unassigned font keeps its size through ScaleBy.
    EXPECT_EQ(Style.Font().Size(), GetParam().FontAssigned ? 15 : Before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContainerScaleTest,
                         ::testing::Values(ScaleCase{"Assigned", true},
                                           ScaleCase{"NotAssigned", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace toolkit::edit

namespace toolkit::edit {
namespace {

TEST_F(ContainerTest, WithTheFocusInATabStopInnerControlTabAndShiftTabLeaveTheContainer) {
    // The inner control stands in the tab order for the container: Shift+Tab from it does not
    // land on the container, which would hand the focus straight back.
    for (const bool Forward : {true, false}) {
        SCOPED_TRACE(Forward);
        // Each pass hosts a new inner edit; the last line of the loop detaches it again.
        pf::TEdit& Inner = HostInnerEdit();
        // Turned on here, unlike HostInnerEdit's default.
        Inner.TabStop = true;
        Inner.SetFocus();
        pc::ProcessMessages();
        // Both directions start with the inner edit as the form's active control.
        ASSERT_EQ(Form->ActiveControl(), &Inner);
        if (!Forward) Input.HoldKey(pw::VK_SHIFT);
        Input.TypeKey(pw::VK_TAB);
        if (!Forward) Input.ReleaseKey(pw::VK_SHIFT);
        pc::ProcessMessages();
        EXPECT_EQ(pw::GetFocus(), Forward ? After->Handle() : Before->Handle());
        Container->SetInnerControl(nullptr);
    }
}

TEST_F(ContainerTest, AChildWindowStickingOutOfTheFrameIsClippedByAWindowRegion) {
    pf::TEdit& Inner = HostInnerEdit();
    const TRect InnerRect = Container->ViewInfo().InnerRect;
    ASSERT_EQ(Inner.BoundsRect(), InnerRect);
    // Returns the bounding box of the inner edit's window region, or an empty rectangle when it
    // has none.
    const auto RegionBox = [&] {
        pg::HRGN Region = pg::CreateRectRgn(0, 0, 0, 0);
        TRect Box{};
        if (pw::GetWindowRgn(Inner.Handle(), Region) != 0) pg::GetRgnBox(Region, &Box);
        pg::DeleteObject(Region);
        return Box;
    };
    EXPECT_EQ(RegionBox(), TRect{});
    // Four pixels past the inner rectangle's right, so the edit sticks out; the container clips it
    // with a region whose box is the inner rectangle.
    Inner.SetBoundsRect({0, 0, InnerRect.Right + 4, InnerRect.Bottom});
    EXPECT_EQ(RegionBox(),
              (TRect{InnerRect.Left, InnerRect.Top, InnerRect.Right, InnerRect.Bottom}));
    // While aligning is locked, moving the edit back inside does not remove the region.
    Container->LockAlignControls(true);
    Inner.SetBoundsRect(InnerRect);
    EXPECT_NE(RegionBox(), TRect{}) << "locked: the region stays";
    Container->LockAlignControls(false);
    // After unlocking, going one pixel taller and back gives real bounds changes; once inside
    // again, the region is removed.
    Inner.SetBoundsRect({InnerRect.Left, InnerRect.Top, InnerRect.Right, InnerRect.Bottom + 1});
    Inner.SetBoundsRect(InnerRect);
    EXPECT_EQ(RegionBox(), TRect{}) << "inside again: no region";
}

TEST_F(ContainerTest, DragModeAndDragKindReachTheInnerControl) {
    pf::TEdit& Inner = HostInnerEdit();
    // Set on the container, both reach the inner edit, and the container reports the kind too.
    Container->SetDragMode(pf::dmAutomatic);
    Container->SetDragKind(pf::dkDock);
    EXPECT_EQ(Inner.DragMode(), pf::dmAutomatic);
    EXPECT_EQ(Inner.DragKind(), pf::dkDock);
    EXPECT_EQ(Container->DragKind(), pf::dkDock);
}

TEST_F(ContainerTest, WithAutomaticDraggingAPressThatMovesAwayStartsADrag) {
    Container->SetDragMode(pf::dmAutomatic);
    const pg::TPoint P = Screen(*Container, {20, 10});
    Input.MoveTo(P);
    // Ten time units on, the manual clock moves the pointer 20 pixels right while the button is
    // held down.
    Clock.Schedule(Clock.Now() + 10, [&] { Input.MoveTo({P.X + 20, P.Y}); });
    Input.Press(P);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Container->Dragging());
    // Ends a started drag before the release, so a failed check does not leave it running.
    if (Container->Dragging()) Container->EndDrag(false);
    Input.Release({P.X + 20, P.Y});
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Container->Dragging());
}

// A descendant whose class answers differently: its constructor makes the styles again.
class TParentColoredContainer : public TcxContainer {
public:
    // During TcxContainer's own construction this override is not yet in effect, as C++ rules for
    // virtual calls go, so the styles are made again here where it is, and the view info is
    // rebuilt after them.
    explicit TParentColoredContainer(pc::TComponent* AOwner) : TcxContainer(AOwner) {
        RecreateStyles();
        RecreateViewInfo();
    }

protected:
    // Asks for the parent's colour by default, where the base class does not.
    bool UsesParentColorByDefault() override { return true; }
};

TEST_F(ContainerTest, StylesMadeAgainInADescendantTakeItsParentColourDefault) {
    auto& Plain = Form->Own<TTestContainer>();
    auto& Colored = Form->Own<TParentColoredContainer>();
    EXPECT_FALSE(Plain.ParentColor());
    // The plain class keeps a window colour of its own.
    EXPECT_EQ(Plain.Color(), pg::clWindow);
    EXPECT_TRUE(Colored.ParentColor());
    Colored.Style().SetBorderStyle(cbsSingle);
    // A value set on the remade style shows as assigned, so the container really uses the new
    // styles.
    EXPECT_TRUE(Colored.Style().IsValueAssigned(svBorderStyle)) << "the new styles are live";
}

// Restoring a container's defaults forgets every assigned value and the look-and-feel's, and
// gives the container its parent's font; the parent's colour only where the class takes it by
// default and no controller gives a colour of its own.
TEST_F(ContainerTest, RestoringDefaultsForgetsTheValuesAndTakesTheParentsFontAndColourByClass) {
    Container->SetParentColor(true);
    Container->SetParentFont(false);
    Container->Style().SetBorderStyle(cbsThick);
    Container->Style().SetColor(pg::clRed);
    Container->Style().LookAndFeel().SetKind(toolkit::base::lfFlat);
    // Clears every value assigned to the style and to its look-and-feel.
    Container->Style().RestoreDefaults();
    EXPECT_EQ(Container->Style().AssignedValues(), 0u);
    EXPECT_EQ(Container->Style().LookAndFeel().AssignedValues(), 0u);
    // Plain class: ParentColor ends off and ParentFont on, whatever was set before.
    EXPECT_FALSE(Container->ParentColor());
    EXPECT_TRUE(Container->ParentFont());

    auto& Colored = Form->Own<TParentColoredContainer>();
    Colored.SetParent(Form);
    Colored.SetParentColor(false);
    Colored.Style().RestoreDefaults();
    // This class takes the parent's colour by default, so restoring turns ParentColor back on.
    EXPECT_TRUE(Colored.ParentColor());
    TcxStyleController Controller(nullptr);
    Controller.Style().SetColor(pg::clYellow);
    Colored.Style().SetStyleController(&Controller);
    // With a controller that gives yellow, restoring leaves ParentColor off.
    Colored.Style().RestoreDefaults();
    EXPECT_FALSE(Colored.ParentColor());
    // Detached before the local controller is destroyed at the end of the test.
    Colored.Style().SetStyleController(nullptr);
}

// While alive, the look-and-feel finds a skin named "Skin": the plain painter.
struct TSkinLookup {
    // Keeps the current lookup so the destructor can put it back.
    TSkinLookup() : Saved(toolkit::base::cxLookAndFeelPainterLookup()) {
        namespace tb = toolkit::base;
        tb::TcxLookAndFeelPainterLookup Lookup = Saved;
        // Every name gets the plain painter written into Painter, but only "Skin" is reported as
        // found.
        Lookup.PainterByName = [](const std::string& Name,
                                  tb::TcxLookAndFeelPainterClass& Painter) {
            Painter = &tb::TcxCustomLookAndFeelPainter::Instance();
            return Name == "Skin";
        };
        tb::cxSetLookAndFeelPainterLookup(std::move(Lookup));
    }
    ~TSkinLookup() { toolkit::base::cxSetLookAndFeelPainterLookup(Saved); }
    toolkit::base::TcxLookAndFeelPainterLookup Saved;
};

// A skin draws a border of one pixel: the rest of a wider frame shows the parent.
TEST_F(ContainerTest, UnderASkinTheFrameOutsideItsBorderShowsTheParent) {
    TSkinLookup Skin;
    Form->SetColor(pg::clLime);
    Container->Style().SetTransparentBorder(false);
    Container->Style().SetBorderStyle(cbsThick);
    // Native style off, so the skin found under "Skin" is what paints.
    Container->Style().LookAndFeel().SetNativeStyle(false);
    Container->Style().LookAndFeel().SetSkinName("Skin");
    Container->ShortRefreshContainer(false);
    ASSERT_NE(Container->ViewInfo().Painter, nullptr);
    // The client still starts 2 in for the thick border.
    ASSERT_EQ(Container->ViewInfo().ClientRect.Left, 2);
    Container->Invalidate();
    testsupport::PumpUntilIdle();
    const auto At = [&](int X) { return testsupport::ScreenPixel(Screen(*Container, {X, 12})); };
    // x 0 lies outside the skin's one-pixel border and shows the lime parent, x 1 is the border,
    // and x 5 is inside.
    EXPECT_EQ(At(0), pg::ColorToRGB(pg::clLime));
    EXPECT_EQ(At(1), pg::ColorToRGB(Container->ViewInfo().BorderColor));
    EXPECT_EQ(At(5), pg::ColorToRGB(pg::clWindow));
}

// A skin draws the frame in its own editor border colour, not the style's.
TEST_F(ContainerTest, UnderASkinTheFrameTakesTheSkinsBorderColour) {
    TSkinLookup Skin;
    Container->Style().SetTransparentBorder(false);
    Container->Style().SetBorderStyle(cbsThick);
    Container->Style().SetBorderColor(pg::clRed);
    Container->Style().LookAndFeel().SetNativeStyle(false);
    Container->Style().LookAndFeel().SetSkinName("Skin");
    Container->ShortRefreshContainer(false);
    ASSERT_NE(Container->ViewInfo().Painter, nullptr);
    // The skin's default editor border colour replaces the red set on the style.
    const TColor SkinBorder = Container->ViewInfo().Painter->DefaultEditorBorderColor();
    EXPECT_EQ(Container->ViewInfo().BorderColor, SkinBorder);
    Container->Invalidate();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(testsupport::ScreenPixel(Screen(*Container, {1, 12})), pg::ColorToRGB(SkinBorder));
}

// While alive, every theme class opens. The edit theme's background keeps 1 pixel of frame
// inside its rectangle; the combo box's border colour and the edit theme's fill colour of the
// disabled state are given, every other colour is missing.
struct TFakeEditTheme {
    // Class names in open order; a handle is its position plus one, so 0 is never handed out.
    inline static std::vector<std::wstring> Opened;
    // Colours keyed by class, part, state and property; any other key fails.
    inline static const std::map<std::tuple<std::wstring, int, int, int>, pg::COLORREF> Colors = {
        {{L"ComboBox", 1, 1, 3801}, pg::RGB(10, 20, 200)},
        {{L"Edit", 1, 4, 3802}, pg::RGB(200, 210, 120)}};

    TFakeEditTheme() : Saved(toolkit::base::dxUxThemeEntryPoints()) {
        namespace tb = toolkit::base;
        // Closes all themes so none opened earlier keeps a handle from the real entry points.
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
        tb::CloseAllThemes();
        Opened.clear();
        tb::TdxUxThemeEntryPoints& Cells = tb::dxUxThemeEntryPoints();
        Cells.OpenThemeData = [](pc::HWND, const wchar_t* Class) {
            Opened.emplace_back(Class);
            return static_cast<tb::HTHEME>(Opened.size());
        };
        Cells.CloseThemeData = [](tb::HTHEME) { return pg::S_OK; };
        Cells.GetThemeBackgroundContentRect = [](tb::HTHEME Theme, tb::HDC, int Part, int,
                                                 const TRect* R, TRect* Content) {
            // Only part 1 of the Edit class has a content rectangle, 1 pixel in from each side;
            // anything else fails.
            if (ClassOf(Theme) != L"Edit" || Part != 1) return pg::E_FAIL;
            *Content = {R->Left + 1, R->Top + 1, R->Right - 1, R->Bottom - 1};
            return pg::S_OK;
        };
        Cells.GetThemeColor = [](tb::HTHEME Theme, int Part, int State, int Property,
                                 pg::COLORREF* Color) {
            const auto Found = Colors.find({ClassOf(Theme), Part, State, Property});
            if (Found == Colors.end()) return pg::E_FAIL;
            *Color = Found->second;
            return pg::S_OK;
        };
    }
    ~TFakeEditTheme() {
        // Closes themes opened with fake handles before the real entry points come back.
        toolkit::base::CloseAllThemes();
        toolkit::base::dxUxThemeEntryPoints() = Saved;
    }
    static std::wstring ClassOf(toolkit::base::HTHEME Theme) {
        // at() throws for a handle that was never handed out.
        return Opened.at(static_cast<std::size_t>(Theme) - 1);
    }
    toolkit::base::TdxUxThemeEntryPoints Saved;
};

// With visual styles asked for and the edit theme open, the container is drawn as the theme
// says: the theme's content rectangle filled with the background, the frame around it in the
// combo box's border colour, the focused state when focused, and, disabled, the edit theme's fill
// colour of the disabled state.
TEST_F(ContainerTest, WithVisualStylesTheFrameAndTheDisabledBackgroundAreTheThemes) {
    TFakeEditTheme Theme;
    Container->Style().SetTransparentBorder(false);
    Container->Style().SetBorderStyle(cbsSingle);
    Container->Style().LookAndFeel().SetNativeStyle(true);
    Container->ShortRefreshContainer(false);
    const TcxContainerViewInfo& V = Container->ViewInfo();
    ASSERT_TRUE(V.NativeStyle);
    EXPECT_EQ(V.ThemedObjectType, toolkit::base::tcEdit);
    EXPECT_EQ(V.NativePart, 1);
    EXPECT_EQ(V.NativeState, 1);
    const auto At = [&](int X) { return testsupport::ScreenPixel(Screen(*Container, {X, 12})); };
    Container->Invalidate();
    testsupport::PumpUntilIdle();
    // x 0 is frame in the combo box's border colour, x 1 is inside the theme's 1-pixel content
    // inset and filled with the window colour, and the last column is frame again.
    EXPECT_EQ(At(0), pg::RGB(10, 20, 200));
    EXPECT_EQ(At(1), pg::ColorToRGB(pg::clWindow));
    EXPECT_EQ(At(Container->Width() - 1), pg::RGB(10, 20, 200));

    pw::SetFocus(Container->Handle());
    pc::ProcessMessages();
    Container->ShortRefreshContainer(false);
    // Focusing the container changes the theme state the view info passes on; disabling it changes
    // it again below.
    EXPECT_EQ(V.NativeState, 5);

    Container->SetEnabled(false);
    Container->ShortRefreshContainer(false);
    EXPECT_EQ(V.NativeState, 4);
    // The disabled background comes from the Edit theme's colour for that state.
    EXPECT_EQ(pg::ColorToRGB(V.BackgroundColor), pg::RGB(200, 210, 120));
    Container->Invalidate();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(At(1), pg::RGB(200, 210, 120));
    EXPECT_EQ(At(0), pg::RGB(10, 20, 200));
}

// Painted as a copy into another device context, where no window region clips it, a frame
// without its right side stays inside the container.
TEST_F(ContainerTest, PaintedAsACopyItPaintsNothingBeyondItsVisibleBounds) {
    Container->Style().SetTransparentBorder(false);
    Container->Style().SetBorderStyle(cbsSingle);
    // Left, top and bottom edges, but no right side.
    Container->Style().SetEdges(toolkit::base::cxBorder(toolkit::base::bLeft) |
                                toolkit::base::cxBorder(toolkit::base::bTop) |
                                toolkit::base::cxBorder(toolkit::base::bBottom));
    Container->ShortRefreshContainer(false);
    const int W = Container->Width();
    // Four pixels wider than the container, so anything painted past its width would show there.
    TestSurface S(W + 4, Container->Height(), pg::RGB(255, 255, 255));
    // With csPaintCopy, WM_PAINT draws into the DC passed in wParam; the flag is cleared right
    // after so later painting is normal.
    Container->ControlState |= pf::csPaintCopy;
    Container->Perform(pw::WM_PAINT, static_cast<pw::WPARAM>(S.DC()), 0);
    Container->ControlState &= ~pf::csPaintCopy;
    EXPECT_EQ(S.At(0, 10), pg::ColorToRGB(Container->ViewInfo().BorderColor));
    // With no right edge, the last column shows the background, and x W keeps the surface's white.
    EXPECT_EQ(S.At(W - 1, 10), pg::ColorToRGB(pg::clWindow));
    EXPECT_EQ(S.At(W, 10), pg::RGB(255, 255, 255));
}

} // namespace
} // namespace toolkit::edit
