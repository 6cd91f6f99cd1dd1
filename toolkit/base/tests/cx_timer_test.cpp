/*
 * Checks how TcxTimer starts, ticks and stops against the fixture's controls unit. RunFor advances
 * the clock in the interval's units, and Unit.RunningTimerCount shows which timers the unit has
 * running. A timer runs only while it is enabled and has a handler, and setting a new interval or
 * handler starts a new period. Each tick reaches the unit's timer window as a WM_TIMER message
 * whose WPARAM is the timer's address, so a stale address must be ignored. A handler may free its
 * own timer, and the unit that was current when the timer started takes it down when that unit
 * goes.
 */
#include "toolkit/base/cx_controls_unit.h"
#include "toolkit/base/cx_timer.h"
#include "toolkit/base/tests/controls_unit_fixture.h"

#include "platform/core/message_loop.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"

#include <memory>

namespace toolkit::base::test {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;

using TimerTest = ControlsUnitTest;

// A new timer is enabled with a 1000 interval, yet it is not on and not counted until a handler is
// set.
TEST_F(TimerTest, StartsEnabledWithASecondAndTicksOnlyWithAHandler) {
    TcxTimer Timer(nullptr);
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), 1000u);
    EXPECT_FALSE(Timer.TimerOn());
    EXPECT_EQ(Unit.RunningTimerCount(), 0);

    int Ticks = 0;
    pc::TObject* Sender = nullptr;
    Timer.SetOnTimer([&](pc::TObject* S) {
        ++Ticks;
        Sender = S;
    });
    EXPECT_TRUE(Timer.TimerOn());
    EXPECT_EQ(Unit.RunningTimerCount(), 1);
    // With the 1000 interval, 999 units pass without a tick and the 1000th unit brings exactly
    // one.
    RunFor(999);
    EXPECT_EQ(Ticks, 0);
    RunFor(1);
    EXPECT_EQ(Ticks, 1);
    // The handler receives the timer itself as its sender.
    EXPECT_EQ(Sender, &Timer);
}

TEST_F(TimerTest, AnIntervalOfZeroKeepsThePreviousInterval) {
    int Ticks = 0;
    TcxTimer Timer(nullptr);
    Timer.SetInterval(50);
    Timer.SetOnTimer([&](pc::TObject*) { ++Ticks; });
    // Trace: with the interval at 50 the first tick is due at 50, and at 30 the interval is set to
    // 0.
    RunFor(30);
    Timer.SetInterval(0);
    EXPECT_EQ(Timer.Interval(), 50u);
    // Ignored, so the period was not restarted either.
    RunFor(20);
    // The tick came at 50, 20 units after the ignored call, which shows the period kept its start
    // at 0.
    EXPECT_EQ(Ticks, 1);
    RunFor(50);
    EXPECT_EQ(Ticks, 2);
}

// After 900 of a 1000 period, setting 200 starts a new period: the tick comes at 1100, not at
// 1000.
TEST_F(TimerTest, ANewIntervalRestartsThePeriodAndDisablingStopsIt) {
    int Ticks = 0;
    TcxTimer Timer(nullptr);
    Timer.SetOnTimer([&](pc::TObject*) { ++Ticks; });
    RunFor(900);
    Timer.SetInterval(200);
    RunFor(199);
    EXPECT_EQ(Ticks, 0);
    RunFor(1);
    EXPECT_EQ(Ticks, 1);

    Timer.SetEnabled(false);
    EXPECT_FALSE(Timer.TimerOn());
    EXPECT_EQ(Unit.RunningTimerCount(), 0);
    // While disabled, 1000 units pass without a tick and the unit runs no timer.
    RunFor(1000);
    EXPECT_EQ(Ticks, 1);
    Timer.SetEnabled(true);
    // Enabling again starts a full 200 period, not the remainder of the old one.
    RunFor(200);
    EXPECT_EQ(Ticks, 2);
}

TEST_F(TimerTest, ANewHandlerRestartsThePeriodAnUnchangedEnabledDoesNotAndNoHandlerStops) {
    int First = 0, Second = 0;
    TcxTimer Timer(nullptr);
    Timer.SetOnTimer([&](pc::TObject*) { ++First; });
    RunFor(900);
    // Setting the value it already has does not restart anything, so the tick still comes at 1000.
    Timer.SetEnabled(true); // unchanged: the period runs on
    RunFor(100);
    EXPECT_EQ(First, 1);
    RunFor(900);
    // At 1900 the new handler restarts the period, so the next tick is due at 2900 and the old
    // 2000 is skipped.
    Timer.SetOnTimer([&](pc::TObject*) { ++Second; });
    RunFor(999);
    EXPECT_EQ(First, 1);
    EXPECT_EQ(Second, 0);
    RunFor(1);
    EXPECT_EQ(Second, 1);

    // Clearing the handler stops the timer and removes it from the unit, even though it is still
    // enabled.
    Timer.SetOnTimer(nullptr);
    EXPECT_FALSE(Timer.TimerOn());
    EXPECT_EQ(Unit.RunningTimerCount(), 0);
    RunFor(3000);
    EXPECT_EQ(First + Second, 2);
}

TEST_F(TimerTest, ATickNamingATimerThatIsGoneIsIgnored) {
    int Ticks = 0;
    int TicksOfAlive = 0;
    auto Gone = std::make_unique<TcxTimer>(nullptr);
    Gone->SetOnTimer([&](pc::TObject*) { ++Ticks; });
    // The address is the WPARAM a real tick for this timer would carry.
    const auto GoneId = reinterpret_cast<pc::WPARAM>(Gone.get());
    // Alive exists while Gone is still live, so the two addresses differ.
    TcxTimer Alive(nullptr);
    Alive.SetOnTimer([&](pc::TObject*) { TicksOfAlive++; });
    Gone.reset();
    // Freeing Gone removed it from the unit, so only Alive is counted.
    EXPECT_EQ(Unit.RunningTimerCount(), 1);

    // The message is sent straight to the timer window, the path a late tick would take.
    pc::SendMessage(Unit.TimerWindowHandle(), pc::WM_TIMER, GoneId, 0);
    EXPECT_EQ(Ticks, 0);
    pc::SendMessage(Unit.TimerWindowHandle(), pc::WM_TIMER, reinterpret_cast<pc::WPARAM>(&Alive),
                    0);
    EXPECT_EQ(TicksOfAlive, 1);
}

// With an interval of 10, 100 units would give ten ticks. The handler frees the timer during its
// first tick, so there is exactly one tick and nothing is left running.
TEST_F(TimerTest, AHandlerMayFreeItsOwnTimer) {
    int Ticks = 0;
    auto Timer = std::make_unique<TcxTimer>(nullptr);
    Timer->SetInterval(10);
    Timer->SetOnTimer([&](pc::TObject*) {
        ++Ticks;
        Timer.reset();
    });
    RunFor(100);
    EXPECT_EQ(Ticks, 1);
    EXPECT_EQ(Unit.RunningTimerCount(), 0);
}

// A palette's own timer, on its tick, closes the palette (its OnClose frees it) and brings up a
// dialog: the palette and its timer go, yet not before the tick's handler is done.
TEST_F(TimerTest, AFormClosedFromItsOwnTimersTickOutlivesTheDialogTheTickBroughtUp) {
    pc::TComponent Root(nullptr);
    pf::TForm& Palette = Root.Own<pf::TForm>();
    Palette.SetBounds(450, 10, 200, 150);
    Palette.OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
    Palette.Show();
    pc::ProcessMessages();
    pf::TForm& Dialog = Root.Own<pf::TForm>();
    Dialog.SetBounds(100, 100, 300, 100);
    // The timer is owned by the palette, so freeing the palette frees the timer too.
    TcxTimer& Timer = Palette.Own<TcxTimer>();
    // Count is taken with both the palette and the dialog created.
    const int Count = pf::Screen().FormCount();
    int Ticks = 0, FormsInTheDialog = 0, FormsInTheTick = 0;
    pf::TModalResult Result = pf::mrNone;
    Timer.SetInterval(100);
    Timer.SetOnTimer([&](pc::TObject*) {
        ++Ticks;
        Timer.SetEnabled(false);
        Palette.Close();
        // Fires 50 units after the tick, inside the modal loop that ShowModal runs, and ends that
        // loop with mrOk.
        Clock.Schedule(Clock.Now() + 50, [&] {
            FormsInTheDialog = pf::Screen().FormCount();
            Dialog.SetModalResult(pf::mrOk);
        });
        Result = Dialog.ShowModal();
        FormsInTheTick = pf::Screen().FormCount();
    });
    // 150 units cover the tick at 100 and the callback scheduled 50 units after it. After
    // ProcessMessages the palette is expected gone.
    Clock.Advance(150);
    pc::ProcessMessages();
    EXPECT_EQ(Ticks, 1);
    EXPECT_EQ(Result, pf::mrOk);
    EXPECT_EQ(FormsInTheDialog, Count) << "the palette is still there while the dialog runs";
    EXPECT_EQ(FormsInTheTick, Count) << "and while its timer's tick runs";
    EXPECT_EQ(pf::Screen().FormCount(), Count - 1) << "and gone after";
}

TEST_F(TimerTest, ATimerThatOutlivesItsUnitStopsWithIt) {
    int Ticks = 0;
    TcxTimer Timer(nullptr);
    {
        // Inner is the unit in force while it lives, so the timer started below registers with it
        // and not with the fixture's Unit.
        TcxControlsUnit Inner;
        Timer.SetInterval(10);
        Timer.SetOnTimer([&](pc::TObject*) { ++Ticks; });
        EXPECT_EQ(Inner.RunningTimerCount(), 1);
        EXPECT_EQ(Unit.RunningTimerCount(), 0);
    }
    // Inner's destruction stopped the timer even though the timer object lives on.
    EXPECT_FALSE(Timer.TimerOn());
    RunFor(100);
    EXPECT_EQ(Ticks, 0);
    // It starts again on the unit in force.
    Timer.SetEnabled(false);
    Timer.SetEnabled(true);
    EXPECT_EQ(Unit.RunningTimerCount(), 1);
    RunFor(10);
    EXPECT_EQ(Ticks, 1);
}

} // namespace
} // namespace toolkit::base::test
