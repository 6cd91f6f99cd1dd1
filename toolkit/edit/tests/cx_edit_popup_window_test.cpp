/*
 * Exercises the edit popup window by building one owner form per test, holding an owner button and
 * an outside button, and a test popup holding a 120 x 60 edit placed under the owner button. Each
 * test opens popups, drives the platform with synthetic mouse and key input or direct window
 * calls, and pumps messages until idle before checking visibility, activation, focus, the
 * visible-popup count and the events the popup raised. Small popup subclasses override the popup's
 * hooks to choose its behaviour or to record what it does: outside-click consumption, desktop
 * bounds correction, message dispatch, modal close-up, window creation and style class. The
 * fixture resets the process-wide message loop and input state on both ends and frees the popup
 * before the forms, so no test leaks popups, hooks or queued messages into the next. A manual
 * clock makes scheduled work and time stamps deterministic.
 */
#include "toolkit/edit/cx_edit_popup_window.h"

#include "toolkit/edit/cx_container.h"
#include "toolkit/edit/edit_units.h"

#include "toolkit/base/cx_controls_routines.h"
#include "toolkit/base/cx_hooks.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/message_loop.h"
#include "platform/forms/application.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/std_ctrls.h"
#include "platform/win/hooks.h"
#include "platform/win/input_state.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

// A form that keeps the WM_NCACTIVATE flags it is sent.
class TRecordingForm : public pf::TForm {
public:
    using pf::TForm::TForm;
    // WParam of each WM_NCACTIVATE in arrival order; a nonzero flag draws the caption active and
    // zero draws it inactive, so tests clear the list and then check only what a close sent.
    std::vector<pc::WPARAM> NcActivates;
    // Counts every WM_CLOSE that reaches the form, including closes that OnCloseQuery refuses.
    int Closes = 0;
    // Records before handing the message to the base class, so messages that the base acts on or
    // ends are counted too.
    void WndProc(pc::TMessage& Message) override {
        if (Message.Msg == pw::WM_NCACTIVATE) NcActivates.push_back(Message.WParam);
        if (Message.Msg == pw::WM_CLOSE) ++Closes;
        pf::TForm::WndProc(Message);
    }
};

// Popup whose outside-click consumption and desktop bounds correction are plain flags that each
// test sets before opening.
class TTestPopup : public TcxCustomPopupWindow {
public:
    using TcxCustomPopupWindow::TcxCustomPopupWindow;
    // Returned for every outside click whatever the window, message, point or shift state; false
    // lets the click go on to the control under it.
    bool Consumes = false;
    // Off by default, so CorrectBoundsWithDesktopWorkArea leaves position and size alone unless a
    // test turns it on.
    bool CorrectsBounds = false;
    bool ConsumesOutsideClick(HWND, UINT, TPoint, TShiftState) override { return Consumes; }

protected:
    // The popup asks this before cutting its bounds to the work area; the fixture's popup answers
    // with the flag above.
    bool CanCorrectBoundsToDesktop() override { return CorrectsBounds; }
};

// The owner form at (100, 100) holds the owner button at (10, 10, 110, 34) of its client and an
// outside button below it; the popup (a 120 x 60 edit) opens under the owner button.
class EditPopupWindowTest : public ::testing::Test {
protected:
    // Global state is reset first because the message loop, input state and monitor layout are
    // shared by every test in the process. The one monitor is 1024 x 768 with a work area of 1024
    // x 740, which the bounds cases rely on. ModalMode is turned off so that Popup returns at once
    // instead of running its own loop.
    EditPopupWindowTest() {
        pc::ResetMessageLoop();
        pw::ResetInputState();
        pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 740}}});
        // Owned by FOwner, so the form and everything parented to it go when FOwner is reset in
        // the destructor.
        Form = &FOwner->Own<TRecordingForm>();
        Form->AfterConstruction();
        Form->SetBounds(100, 100, 400, 300);
        Form->Show();
        // Buttons are made after the form is shown because MakeButton parents them to Form.
        OwnerButton = &MakeButton({10, 10, 110, 34});
        OwnerButton->OnClick = [this](pc::TObject*) { ++OwnerClicks; };
        OutsideButton = &MakeButton({10, 200, 110, 224});
        OutsideButton->OnClick = [this](pc::TObject*) { ++OutsideClicks; };
        // Held by a unique_ptr rather than FOwner so a test can free the open popup on its own and
        // so the destructor can free it before its owner button.
        Popup = std::make_unique<TTestPopup>(OwnerButton);
        Popup->ModalMode = false;
        Popup->OwnerParent = Form;
        // OwnerBounds are in the owner form's client coordinates, taken from the owner button's
        // rectangle (10, 10, 110, 34).
        Popup->OwnerBounds = OwnerButton->BoundsRect();
        // Owned by the popup, so the edit is freed with it.
        Inner = &Popup->Own<pf::TEdit>();
        Inner->SetParent(Popup.get());
        Inner->SetBounds(0, 0, 120, 60);
        // TabStop lets focus moves and the Tab key reach the edit.
        Inner->TabStop = true;
        // Lets handle creation, showing and activation settle before any test acts.
        testsupport::PumpUntilIdle();
    }
    // The popup goes first while its owner button still exists, then the forms and buttons;
    // processing messages and then posted deferred deletes makes objects queued for deletion go
    // before the next test's reset.
    ~EditPopupWindowTest() override {
        Popup.reset();
        FOwner.reset();
        pc::ProcessMessages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pc::ResetMessageLoop();
        pw::ResetInputState();
    }

    // Owned by FOwner but parented to Form; HandleNeeded makes the window at once, so a test can
    // use its handle or screen position before any pump.
    pf::TButton& MakeButton(const TRect& R) {
        auto& Button = FOwner->Own<pf::TButton>();
        Button.SetParent(Form);
        Button.SetBoundsRect(R);
        Button.HandleNeeded();
        return Button;
    }
    // Client centre mapped to the screen; for the 100 x 24 owner button at client (10, 10) that is
    // (50, 12), which with the client origin at the form's (100, 100), as the opening bounds check
    // implies, lands at (160, 122).
    TPoint ScreenCentre(pf::TControl& C) {
        return C.ClientToScreen({C.Width() / 2, C.Height() / 2});
    }
    // A popup of its own under the owner button, holding an edit to focus.
    pf::TEdit& UnderTheOwner(TcxCustomPopupWindow& Other) {
        Other.OwnerParent = Form;
        Other.OwnerBounds = OwnerButton->BoundsRect();
        auto& Edit = Other.Own<pf::TEdit>();
        Edit.SetParent(&Other);
        Edit.SetBounds(0, 0, 80, 24);
        Edit.TabStop = true;
        return Edit;
    }
    // A failing ASSERT here returns only from this helper; gtest still records the failure, but
    // the caller's following steps run.
    void Open() {
        Popup->Popup(Inner);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Popup->IsVisible());
    }

    // Starts at 1000 and moves only when a test advances it, so scheduled callbacks and time
    // stamps are reproducible.
    pc::ManualClock Clock{1000};
    // Installs Clock as the platform clock for the fixture's lifetime; Clock is declared before
    // both overrides, so it is built before them and destroyed after them.
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    // Root owner of the form, buttons and extra forms made during a test; it has no owner itself.
    std::unique_ptr<pc::TComponent> FOwner = std::make_unique<pc::TComponent>(nullptr);
    TRecordingForm* Form = nullptr;
    pf::TButton* OwnerButton = nullptr;
    pf::TButton* OutsideButton = nullptr;
    pf::TEdit* Inner = nullptr;
    std::unique_ptr<TTestPopup> Popup;
    // Sends synthetic mouse and keyboard input through the platform, as a user would.
    testsupport::InputDriver Input;
    // Incremented by the buttons' OnClick handlers, so they count clicks that were delivered,
    // whether by mouse or by key.
    int OwnerClicks = 0;
    int OutsideClicks = 0;
};

// Opening lists the popup once, places it under the owner button and puts the keys in the control
// passed to Popup.
TEST_F(EditPopupWindowTest, OpensUnderItsOwnerAndFocusesTheGivenControl) {
    Open();
    EXPECT_EQ(cxVisiblePopupWindowCount(), 1);
    // The owner button's left 10 and bottom 34 plus the form's (100, 100) give the top left (110,
    // 134); the 120 x 60 size is the edit's, so the bottom right is (230, 194).
    EXPECT_EQ(Popup->BoundsRect(), (TRect{110, 134, 230, 194}));
    EXPECT_EQ(pw::GetFocus(), Inner->Handle());
    // Opening again changes nothing.
    Popup->Popup(nullptr);
    // A second Popup call on an open popup adds no second entry to the visible list.
    EXPECT_EQ(cxVisiblePopupWindowCount(), 1);
}

// With the owner hidden, Popup returns without showing anything: the window, the Visible property
// and the visible list all stay empty.
TEST_F(EditPopupWindowTest, AHiddenOwnerGetsNoPopup) {
    OwnerButton->Hide();
    Popup->Popup(Inner);
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(cxVisiblePopupWindowCount(), 0);
}

// Delivered is the number of OnClick calls the outside button should see after the click.
struct OutsideClickCase {
    const char* Name;
    bool Consumes;
    int Delivered;
};

class EditPopupOutsideClickTest : public EditPopupWindowTest,
                                  public ::testing::WithParamInterface<OutsideClickCase> {};

// Both cases close the popup; only whether the click reaches the outside button differs.
TEST_P(EditPopupOutsideClickTest, ClosesAndIsDeliveredUnlessConsumed) {
    Popup->Consumes = GetParam().Consumes;
    Open();
    Input.Click(ScreenCentre(*OutsideButton));
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_FALSE(Popup->Visible());
    // The click was not on the owner, so the owner-click mark stays unset even when the click is
    // consumed.
    EXPECT_FALSE(Popup->ClosedByOwnerClick);
    EXPECT_EQ(OutsideClicks, GetParam().Delivered);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditPopupOutsideClickTest,
                         ::testing::Values(OutsideClickCase{"Delivered", false, 1},
                                           OutsideClickCase{"Consumed", true, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A click on the owner closes the popup and reaches the owner all the same; a popup that asks to
// swallow outside clicks marks that its owner's click closed it, so that the owner can tell a
// click that closed its popup from one that should open it.
struct OwnerClickCase {
    // Consumes sets the popup's answer to outside clicks; Marked is the expected
    // ClosedByOwnerClick.
    const char* Name;
    bool Consumes;
    bool Marked;
};

class EditPopupOwnerClickTest : public EditPopupWindowTest,
                                public ::testing::WithParamInterface<OwnerClickCase> {};

// Unlike an outside click, a click on the owner reaches it once whether or not the popup consumes
// it; consuming only sets the mark.
TEST_P(EditPopupOwnerClickTest, ClosesItReachesTheOwnerAndIsMarkedWhenConsumed) {
    Popup->Consumes = GetParam().Consumes;
    Open();
    Input.Click(ScreenCentre(*OwnerButton));
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_EQ(Popup->ClosedByOwnerClick, GetParam().Marked);
    EXPECT_EQ(OwnerClicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditPopupOwnerClickTest,
                         ::testing::Values(OwnerClickCase{"NotConsumed", false, false},
                                           OwnerClickCase{"Consumed", true, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A click on the popup's own edit is not an outside click, so the popup stays open.
TEST_F(EditPopupWindowTest, AClickInsideKeepsItOpen) {
    Open();
    Input.Click(ScreenCentre(*Inner));
    EXPECT_TRUE(Popup->IsVisible());
}

struct SysKeyCase {
    const char* Name;
    // Vk is what the input driver types with Alt held; VirtualKey is the wParam the hook matches;
    // Seen is the only message the hook should record for that key.
    int Vk;
    pw::WPARAM VirtualKey;
    pc::UINT Seen;
};

class EditPopupSysKeyTest : public EditPopupWindowTest,
                            public ::testing::WithParamInterface<SysKeyCase> {};

// A discarded key is expected to reach later hooks as WM_NULL with its wParam kept, while Alt+Down
// and Alt+F4 arrive unchanged as WM_SYSKEYDOWN.
TEST_P(EditPopupSysKeyTest, ANonModalPopupPassesOnlyNavigationKeys) {
    // Installed first, so it sees the message after the popup's hook.
    pw::HHOOK Hook{};
    // Captured by reference in the hook, so it must outlive the hook; the hook is released before
    // the checks.
    std::vector<pc::UINT> Seen;
    const pw::WPARAM Key = GetParam().VirtualKey;
    // Filters to the case's key and to WM_SYSKEYDOWN or WM_NULL, so key-ups, Alt itself and other
    // traffic are not recorded.
    toolkit::base::cxSetHook(Hook, pw::WH_GETMESSAGE, [&](int Code, pw::WPARAM W, pw::LPARAM L) {
        const auto& Msg = *reinterpret_cast<pw::MSG*>(L);
        if (Msg.wParam == Key && (Msg.message == pw::WM_SYSKEYDOWN || Msg.message == pw::WM_NULL))
            Seen.push_back(Msg.message);
        // Passes the message on so the rest of the hook chain and the normal dispatch still run.
        return pw::CallNextHookEx(Hook, Code, W, L);
    });
    Open();
    // Holding Alt turns the typed key into a system key, WM_SYSKEYDOWN, which is what the popup's
    // hook judges.
    Input.HoldKey(pw::VK_MENU);
    Input.TypeKey(GetParam().Vk);
    Input.ReleaseKey(pw::VK_MENU);
    // Released before the expectations, so a failing check still leaves no hook behind for later
    // tests.
    toolkit::base::cxReleaseHook(Hook);
    // Exactly one match per case: Alt+Space gives {WM_NULL}, Alt+Down and Alt+F4 give
    // {WM_SYSKEYDOWN}.
    EXPECT_EQ(Seen, std::vector<pc::UINT>{GetParam().Seen});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditPopupSysKeyTest,
    ::testing::Values(SysKeyCase{"AltSpaceDiscarded", pw::VK_SPACE, pw::VK_SPACE, pw::WM_NULL},
                      SysKeyCase{"AltDownPasses", pw::VK_DOWN, pw::VK_DOWN, pw::WM_SYSKEYDOWN},
                      SysKeyCase{"AltF4Passes", pw::VK_F4, pw::VK_F4, pw::WM_SYSKEYDOWN}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The first Escape only ends a mouse capture held inside the popup; the second, with nothing
// captured, goes to the focused edit like any key, and neither closes the popup.
TEST_F(EditPopupWindowTest, EscapeLetsGoOfTheMouseHeldInsideAndLeavesClosingToTheOwner) {
    std::vector<WORD> KeysSeen;
    Inner->OnKeyDown = [&](pc::TObject*, WORD& Key, TShiftState) { KeysSeen.push_back(Key); };
    Open();
    // Stands in for a mouse button held down over the edit.
    pw::SetCapture(Inner->Handle());
    Input.TypeKey(pw::VK_ESCAPE);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    // The Escape that released the capture must not also reach the edit's OnKeyDown.
    EXPECT_TRUE(KeysSeen.empty()) << "the key ends there";
    EXPECT_TRUE(Popup->IsVisible());
    // Without the mouse held, Escape is an ordinary key of the popup's control.
    Input.TypeKey(pw::VK_ESCAPE);
    EXPECT_EQ(KeysSeen, std::vector<WORD>{pw::VK_ESCAPE});
    EXPECT_TRUE(Popup->IsVisible());
    EXPECT_EQ(pw::GetFocus(), Inner->Handle());
}

// The other popup has its own owner and keeps its default focus capture, so opening it takes the
// activation and that closes the fixture's popup, leaving one listed.
TEST_F(EditPopupWindowTest, AnotherPopupTakingTheActivationClosesIt) {
    auto& OtherOwner = MakeButton({150, 10, 250, 34});
    TTestPopup Other(&OtherOwner);
    Other.ModalMode = false;
    pf::TEdit& Edit = UnderTheOwner(Other);
    // Replaces the bounds UnderTheOwner set, so the second popup opens under its own owner button.
    Other.OwnerBounds = OtherOwner.BoundsRect();
    Open();
    Other.Popup(&Edit);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Other.IsVisible());
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_EQ(cxVisiblePopupWindowCount(), 1);
    // Closed before the stack popup is destroyed at the end of the test.
    Other.CloseUp();
}

// Activating an unrelated form of the application while the popup is open closes the popup.
TEST_F(EditPopupWindowTest, ActivatingAnotherWindowClosesIt) {
    auto& Other = FOwner->Own<pf::TForm>();
    Other.AfterConstruction();
    Other.SetBounds(600, 100, 200, 100);
    Other.Show();
    Open();
    Input.ActivateWindow(Other.Handle());
    EXPECT_FALSE(Popup->IsVisible());
}

// Another window of the application taking over while the popup has the keys, in any way (the
// desktop activating it, a click on its field, the program activating it or focusing its field),
// closes the popup and leaves that window the activation and its field the focus.
TEST_F(EditPopupWindowTest, AnotherWindowTakingOverKeepsTheActivationAndTheFocus) {
    // Five ways for the other window to take over; Names below is indexed by these values, so both
    // lists must keep the same order.
    enum class TBy { Desktop, Click, SetActiveWindow, SetForegroundWindow, FocusIntoField };
    for (const TBy By : {TBy::Desktop, TBy::Click, TBy::SetActiveWindow, TBy::SetForegroundWindow,
                         TBy::FocusIntoField}) {
        static const char* const Names[] = {
            "the desktop activating it", "a click on its field", "the program activating it",
            "the program bringing it forward", "the program focusing its field"};
        SCOPED_TRACE(Names[static_cast<int>(By)]);
        // A new form per pass, owned by FOwner; it is only hidden at the end of the pass and freed
        // with the fixture.
        auto& Other = FOwner->Own<pf::TForm>();
        Other.AfterConstruction();
        Other.SetBounds(600, 100, 200, 100);
        auto& Field = Other.Own<pf::TEdit>();
        Field.SetParent(&Other);
        Field.SetBounds(4, 4, 100, 20);
        Other.Show();
        // Each pass starts from the same state: the owner's form active and the owner button
        // focused before the popup opens.
        pw::SetActiveWindow(Form->Handle());
        OwnerButton->SetFocus();
        testsupport::PumpUntilIdle();
        Open();
        ASSERT_EQ(pw::GetFocus(), Inner->Handle());
        // Moves time on between opening and the takeover, so the two are not stamped with the same
        // time.
        Clock.Advance(1000);
        switch (By) {
        case TBy::Desktop:
            Input.ActivateWindow(Other.Handle());
            break;
        case TBy::Click:
            Input.Click(Field.ClientToScreen({10, 10}));
            break;
        case TBy::SetActiveWindow:
            pw::SetActiveWindow(Other.Handle());
            break;
        case TBy::SetForegroundWindow:
            pw::SetForegroundWindow(Other.Handle());
            break;
        case TBy::FocusIntoField:
            pw::SetFocus(Field.Handle());
            break;
        }
        testsupport::PumpUntilIdle();
        // Besides closing, the takeover must keep the activation and the focus where it put them:
        // the other form active, its field focused.
        EXPECT_FALSE(Popup->IsVisible());
        EXPECT_EQ(pw::GetActiveWindow(), Other.Handle());
        EXPECT_EQ(pw::GetFocus(), Field.Handle());
        // Closes a popup that failed to close so the next pass opens from a closed state.
        if (Popup->IsVisible()) Popup->CloseUp();
        // Hidden so that only the next pass's form competes for the activation.
        Other.Hide();
        testsupport::PumpUntilIdle();
    }
}

// The application as a whole losing the activation closes the popup.
TEST_F(EditPopupWindowTest, TheApplicationLosingTheActivationClosesIt) {
    Open();
    Input.DeactivateApplication();
    EXPECT_FALSE(Popup->IsVisible());
}

// The application losing the activation while a popup that takes the focus is open: the popup
// closes and the application stays inactive; no window of it takes the activation or the focus
// back, nor asks the desktop for the foreground.
TEST_F(EditPopupWindowTest, TheApplicationLosingTheActivationStaysInactive) {
    // Once with the popup taking the focus and once without; the second pass starts with the
    // application left inactive by the first.
    for (const bool Capturing : {true, false}) {
        SCOPED_TRACE(Capturing ? "capturing" : "not capturing");
        Popup->SetCaptureFocus(Capturing);
        // The user is back from the last case.
        Input.ActivateWindow(Form->Handle());
        pw::SetFocus(OwnerButton->Handle());
        testsupport::PumpUntilIdle();
        Open();
        // The capturing case moves the keys into the edit explicitly before leaving the
        // application.
        if (Capturing) {
            pw::SetFocus(Inner->Handle());
            testsupport::PumpUntilIdle();
        }
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Popup->IsVisible());
        // No window of the application may hold the activation or the focus afterwards.
        EXPECT_EQ(pw::GetActiveWindow(), pw::NullHWnd);
        EXPECT_EQ(pw::GetFocus(), pw::NullHWnd);
        EXPECT_FALSE(Form->Active());
    }
}

// The application left while a popup is open (taking the focus or not): when the user comes back
// to the form, the focus is with the popup's owner, not with the form's first control in tab
// order, and the keys reach it.
TEST_F(EditPopupWindowTest, BackInTheFormAfterTheApplicationWasLeftTheOwnerHasTheFocus) {
    // The outside button comes first in tab order, so a form that focused its first control on
    // return would focus the outside button, not the owner.
    OwnerButton->TabOrder = 1;
    OutsideButton->TabOrder = 0;
    for (const bool Capturing : {true, false}) {
        SCOPED_TRACE(Capturing ? "capturing" : "not capturing");
        Popup->SetCaptureFocus(Capturing);
        pw::SetActiveWindow(Form->Handle());
        pw::SetFocus(OwnerButton->Handle());
        testsupport::PumpUntilIdle();
        Open();
        if (Capturing) {
            pw::SetFocus(Inner->Handle());
            testsupport::PumpUntilIdle();
        }
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        ASSERT_FALSE(Popup->IsVisible());
        // Time moves on before the user comes back, as it would between leaving and returning.
        Clock.Advance(1000);
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), OwnerButton->Handle());
        OwnerClicks = OutsideClicks = 0;
        // Space on a focused button clicks it, so the click counters show which button had the
        // keys: owner 1, outside 0.
        Input.TypeKey(pw::VK_SPACE, " ");
        testsupport::PumpUntilIdle();
        EXPECT_EQ(OwnerClicks, 1);
        EXPECT_EQ(OutsideClicks, 0);
    }
}

// Hiding the owner of an open popup closes it, unlike a hidden owner that keeps a popup from
// opening at all.
TEST_F(EditPopupWindowTest, HidingTheOwnerClosesIt) {
    Open();
    OwnerButton->Hide();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsVisible());
}

// Opening raises showing then showed, closing raises closing then closed, and a repeated open or
// close raises nothing.
TEST_F(EditPopupWindowTest, TellsItsShowingAndClosingInOrderAndNothingWhenOpenedAgain) {
    std::vector<std::string> Told;
    // Each handler records "?" when the sender is not the popup, so a wrong sender fails the list
    // comparison.
    Popup->OnShowing = [&](pc::TObject* S) { Told.push_back(S == Popup.get() ? "showing" : "?"); };
    Popup->OnShowed = [&](pc::TObject* S) { Told.push_back(S == Popup.get() ? "showed" : "?"); };
    Popup->OnClosing = [&](pc::TObject* S) { Told.push_back(S == Popup.get() ? "closing" : "?"); };
    Popup->OnClosed = [&](pc::TObject* S) { Told.push_back(S == Popup.get() ? "closed" : "?"); };
    Open();
    EXPECT_EQ(Told, (std::vector<std::string>{"showing", "showed"}));
    Popup->Popup(Inner);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Told.size(), 2u);
    Popup->CloseUp();
    // CloseUp raises both events before it returns; no pump is needed.
    EXPECT_EQ(Told, (std::vector<std::string>{"showing", "showed", "closing", "closed"}));
    // Closing a closed popup tells nothing.
    Popup->CloseUp();
    EXPECT_EQ(Told.size(), 4u);
}

// The fixture's popup starts out capturing the focus, so setting false while open is a change: it
// closes once and opens again, two showings in all, still listed once.
TEST_F(EditPopupWindowTest, ChangingWhetherItTakesTheFocusWhileOpenOpensItAnew) {
    int Showings = 0, Closings = 0;
    Popup->OnShowing = [&](pc::TObject*) { ++Showings; };
    Popup->OnClosing = [&](pc::TObject*) { ++Closings; };
    Open();
    Popup->SetCaptureFocus(false);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Popup->IsVisible());
    EXPECT_EQ(Closings, 1);
    EXPECT_EQ(Showings, 2);
    EXPECT_EQ(cxVisiblePopupWindowCount(), 1);
    // The same value again changes nothing.
    Popup->SetCaptureFocus(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Showings, 2);
}

// A popup freed while open takes itself out of the visible list at once.
TEST_F(EditPopupWindowTest, AnOpenPopupFreedLeavesTheListAndLaterClicksAlone) {
    Popup->SetCaptureFocus(false);
    Open();
    ASSERT_EQ(cxVisiblePopupWindowCount(), 1);
    Popup.reset();
    EXPECT_EQ(cxVisiblePopupWindowCount(), 0);
    // After the popup is freed, an outside click reaches the button, so nothing left behind by the
    // popup swallows it.
    Input.Click(ScreenCentre(*OutsideButton));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(OutsideClicks, 1);
}

// Two non-capturing popups on one owner, each with a disabled control, are both open; hiding the
// owner closes both, the newer one first.
TEST_F(EditPopupWindowTest, HidingTheOwnerClosesEveryPopupOpenedOnItNewestFirst) {
    std::vector<std::string> Closed;
    TTestPopup Other(OwnerButton);
    Other.ModalMode = false;
    Other.SetCaptureFocus(false);
    pf::TEdit& Edit = UnderTheOwner(Other);
    Popup->SetCaptureFocus(false);
    // Controls that cannot take the keys leave the activation where it is.
    Inner->SetEnabled(false);
    Edit.SetEnabled(false);
    Popup->OnClosed = [&](pc::TObject*) { Closed.push_back("first"); };
    // The closed order is read from these handlers: "second" must come before "first".
    Other.OnClosed = [&](pc::TObject*) { Closed.push_back("second"); };
    Open();
    Other.Popup(&Edit);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Popup->IsVisible());
    ASSERT_TRUE(Other.IsVisible());
    OwnerButton->Hide();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_FALSE(Other.IsVisible());
    EXPECT_EQ(Closed, (std::vector<std::string>{"second", "first"}));
}

// Neither popup takes the focus, so neither activates and the second opening leaves the first
// open, two listed.
TEST_F(EditPopupWindowTest, APopupThatTakesNoFocusOpeningBesideAnotherLeavesItOpen) {
    TTestPopup Other(OwnerButton);
    Other.ModalMode = false;
    Other.SetCaptureFocus(false);
    pf::TEdit& Edit = UnderTheOwner(Other);
    Popup->SetCaptureFocus(false);
    Open();
    Other.Popup(&Edit);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Other.IsVisible());
    EXPECT_TRUE(Popup->IsVisible()) << "neither popup activates: nothing closes the first";
    EXPECT_EQ(cxVisiblePopupWindowCount(), 2);
    // Closed before the stack popup is destroyed at the end of the test.
    Other.CloseUp();
}

// The form's OnCloseQuery refuses the close, so the form stays visible, yet the non-capturing
// popup is still closed by the close attempt.
TEST_F(EditPopupWindowTest, ClosingTheOwnersFormClosesAPopupThatTakesNoFocusEvenIfTheFormStays) {
    Popup->SetCaptureFocus(false);
    Open();
    bool Asked = false;
    Form->OnCloseQuery = [&](pc::TObject*, bool& CanClose) {
        Asked = true;
        CanClose = false;
    };
    pc::SendMessage(Form->Handle(), pw::WM_CLOSE, 0, 0);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Asked);
    EXPECT_TRUE(Form->Visible());
    EXPECT_FALSE(Popup->IsVisible());
    // Cleared because the handler refers to a local of this test and would refuse later closes.
    Form->OnCloseQuery = nullptr;
}

// A popup that takes the focus stays open when its owner's form refuses a close; the check follows
// the sent close at once.
TEST_F(EditPopupWindowTest, ClosingTheOwnersFormLeavesAPopupThatTakesTheFocusToItsForm) {
    Open();
    Form->OnCloseQuery = [&](pc::TObject*, bool& CanClose) { CanClose = false; };
    pc::SendMessage(Form->Handle(), pw::WM_CLOSE, 0, 0);
    EXPECT_TRUE(Popup->IsVisible());
    // Cleared so the refusing handler does not outlive the test.
    Form->OnCloseQuery = nullptr;
}

// PostCloseUpMessage only queues the close; the popup closes when the queue is pumped, and the
// keys then go back to the owner button.
TEST_F(EditPopupWindowTest, APostedCloseUpClosesItAndGivesTheOwnerTheFocus) {
    Open();
    ASSERT_EQ(pw::GetFocus(), Inner->Handle());
    Popup->PostCloseUpMessage();
    EXPECT_TRUE(Popup->IsVisible()) << "posted, not done at once";
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_EQ(pw::GetFocus(), OwnerButton->Handle());
}

// The owner's form stays inactive throughout; when the last popup closes the form gets exactly one
// WM_NCACTIVATE, with 0, so its caption is drawn inactive.
TEST_F(EditPopupWindowTest, TheLastCloseDrawsAnInactiveOwnerFormsCaptionInactive) {
    auto& Other = FOwner->Own<pf::TForm>();
    Other.AfterConstruction();
    Other.SetBounds(600, 100, 200, 100);
    Other.Show();
    Input.ActivateWindow(Other.Handle());
    ASSERT_FALSE(Form->Active());
    Popup->SetCaptureFocus(false);
    // A control that cannot take the keys leaves the activation where it is.
    Inner->SetEnabled(false);
    Open();
    ASSERT_FALSE(Form->Active());
    // Only messages sent by the close are checked.
    Form->NcActivates.clear();
    Popup->CloseUp();
    EXPECT_EQ(Form->NcActivates, std::vector<pc::WPARAM>{0});
}

// The popup is asked to be topmost, but its owner's form is not topmost, so WS_EX_TOPMOST must be
// clear in the popup's extended style.
TEST_F(EditPopupWindowTest, OnlyAPopupOfATopmostOwnerFormIsTopmost) {
    Popup->SetIsTopMost(true);
    Open();
    EXPECT_EQ(pw::GetWindowLong(Popup->Handle(), pw::GWL_EXSTYLE) & pw::WS_EX_TOPMOST, 0);
}

// The work area is (0, 0, 1024, 740).
struct BoundsCase {
    const char* Name;
    TPoint Position;
    int Width, Height;
    TPoint ExpectedPosition;
    int ExpectedWidth, ExpectedHeight;
};

class EditPopupBoundsTest : public EditPopupWindowTest,
                            public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(EditPopupBoundsTest, AreCutAtTheWorkAreasEdges) {
    const BoundsCase& Case = GetParam();
    // Turns on the correction that the fixture's popup otherwise refuses.
    Popup->CorrectsBounds = true;
    Popup->SetBounds(0, 0, Case.Width, Case.Height);
    TPoint P = Case.Position;
    // P is adjusted in place, and the popup's own width and height are cut to what stays inside
    // the work area.
    Popup->CorrectBoundsWithDesktopWorkArea(P);
    EXPECT_EQ(P, Case.ExpectedPosition);
    EXPECT_EQ(Popup->Width(), Case.ExpectedWidth);
    EXPECT_EQ(Popup->Height(), Case.ExpectedHeight);
}

// Right: 900 + 200 passes 1024, so the width is cut to 1024 - 900 = 124. Bottom: 700 + 150 passes
// 740, height 40. Left: -50 moves to 0 and the width drops to 200 - 50 = 150. Top: -30 moves to 0,
// height 150 - 30 = 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditPopupBoundsTest,
    ::testing::Values(BoundsCase{"Inside", {100, 100}, 200, 150, {100, 100}, 200, 150},
                      BoundsCase{"PastTheRight", {900, 100}, 200, 150, {900, 100}, 124, 150},
                      BoundsCase{"PastTheBottom", {100, 700}, 200, 150, {100, 700}, 200, 40},
                      BoundsCase{"OverTheLeft", {-50, 100}, 200, 150, {0, 100}, 150, 150},
                      BoundsCase{"OverTheTop", {100, -30}, 200, 150, {100, 0}, 200, 120}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Without the popup's consent, (900, 700) at 200 x 150 crosses the right and bottom edges and
// still stays unchanged.
TEST_F(EditPopupWindowTest, BoundsStayWhenThePopupMayNotCorrectThem) {
    Popup->SetBounds(0, 0, 200, 150);
    TPoint P{900, 700};
    Popup->CorrectBoundsWithDesktopWorkArea(P);
    EXPECT_EQ(P, (TPoint{900, 700}));
    EXPECT_EQ(Popup->Width(), 200);
}

// A style class of its own, to see that the popup makes the class its descendant names.
class TSingleBorderStyle : public TcxContainerStyle {
public:
    using TcxContainerStyle::TcxContainerStyle;

protected:
    // Every instance reports a single border by default, which the styled popup turns into a
    // one-pixel inset.
    TcxContainerBorderStyle DefaultBorderStyle() const override { return cbsSingle; }
};

// Lays its view info out as an editor's popup does: the style's border around a background.
class TStyledPopup : public TTestPopup {
public:
    using TTestPopup::TTestPopup;
    // Counts StyleChanged calls, one per style setter that changed something.
    int StyleChanges = 0;

protected:
    // Returns a factory rather than an object; the popup calls it to make its style, so Style()
    // becomes a TSingleBorderStyle.
    TcxContainerStyleClass GetStyleClass() override {
        return [](platform::core::TPersistent* Owner, TcxContainerStyleState State,
                  TcxContainerStyle* Parent, bool Direct) -> std::unique_ptr<TcxContainerStyle> {
            return std::make_unique<TSingleBorderStyle>(Owner, State, Parent, Direct);
        };
    }
    // Recomputes the view info on every style change so new colours and borders are painted.
    void StyleChanged() override {
        ++StyleChanges;
        Calculate();
    }
    // Recomputes after the base resize so the view info follows the new size.
    void Resize() override {
        TTestPopup::Resize();
        Calculate();
    }

private:
    // The client and inner rectangles are the window inset by the border width on every side: a
    // 120 x 40 window with a one-pixel border gives (1, 1, 119, 39); Invalidate repaints with the
    // new values.
    void Calculate() {
        TcxContainerViewInfo& V = ViewInfo();
        V.Bounds = {0, 0, Width(), Height()};
        V.BorderStyle = Style().BorderStyle();
        V.BorderWidth = GetContainerBorderWidth(V.BorderStyle);
        V.BorderColor = Style().BorderColor();
        V.BackgroundColor = Style().GetColor();
        V.ClientRect = V.Bounds;
        platform::gdi::InflateRect(V.ClientRect, -V.BorderWidth, -V.BorderWidth);
        V.InnerRect = V.ClientRect;
        Invalidate();
    }
};

class EditPopupStyleTest : public EditPopupWindowTest {
protected:
    // A styled popup under the same owner button, with BorderSpace 6 and a 120 x 40 edit; its edit
    // is not a tab stop.
    EditPopupStyleTest() {
        Styled = std::make_unique<TStyledPopup>(OwnerButton);
        Styled->ModalMode = false;
        Styled->OwnerParent = Form;
        Styled->OwnerBounds = OwnerButton->BoundsRect();
        Styled->BorderSpace = 6;
        auto& Edit = Styled->Own<pf::TEdit>();
        Edit.SetParent(Styled.get());
        Edit.SetBounds(0, 0, 120, 40);
    }
    // Freed before the base fixture frees the popup, the forms and the owner button.
    ~EditPopupStyleTest() override { Styled.reset(); }
    std::unique_ptr<TStyledPopup> Styled;
};

TEST_F(EditPopupStyleTest, TakesItsDescendantsStyleClassAndPaintsItsViewInfo) {
    EXPECT_NE(dynamic_cast<TSingleBorderStyle*>(&Styled->Style()), nullptr);
    Styled->Style().SetBorderColor(platform::gdi::clRed);
    Styled->Style().SetColor(platform::gdi::clYellow);
    // One change for the border colour and one for the colour.
    EXPECT_EQ(Styled->StyleChanges, 2);
    Styled->Popup(nullptr);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Styled->IsVisible());
    // The single border insets the client bounds by one pixel on every side.
    EXPECT_EQ(Styled->GetClientBounds(), (TRect{1, 1, Styled->Width() - 1, Styled->Height() - 1}));
    testsupport::TempFolder Folder("quintaron-edit-popup-");
    ASSERT_FALSE(Folder.Path().empty());
    const std::string Png = Folder.PathOf("open-popup.png");
    // Saves the popup's window image to a temporary file, then reads it back for pixel checks.
    ASSERT_TRUE(testsupport::SaveWindowPng(Styled->Handle(), Png));
    const QImage Image(QString::fromStdString(Png));
    ASSERT_EQ(Image.width(), Styled->Width());
    // Both corners lie on the border, drawn in the border colour; pixel (3, 3), inside the
    // one-pixel border, shows the background colour.
    EXPECT_EQ(Image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(Image.pixelColor(Styled->Width() - 1, Styled->Height() - 1), QColor(Qt::red));
    EXPECT_EQ(Image.pixelColor(3, 3), QColor(Qt::yellow));
}

// A focus-capturing modal popup: its messages come posted before Popup runs its loop.
class TModalPopup : public TTestPopup {
public:
    // An application-range message the test posts itself; Dispatch handles it without the base
    // class.
    static constexpr UINT WM_TESTACCEPT = platform::win::WM_APP + 1;
    using TTestPopup::TTestPopup;
    // Counts system key-downs that reached Dispatch; the modal loop is expected to keep Alt+Space
    // away from it.
    int SysKeys = 0;
    std::vector<platform::forms::TModalResult> ResultsSeen;
    // On WM_TESTACCEPT it records the modal result it found, then asks to close with mrOk and ends
    // the message there.
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == platform::win::WM_SYSKEYDOWN) ++SysKeys;
        if (Message.Msg == WM_TESTACCEPT) {
            ResultsSeen.push_back(ModalResult());
            SetModalResult(pf::mrOk);
            return;
        }
        TTestPopup::Dispatch(Message);
    }
};

// ModalMode is left as constructed, so Popup runs the popup's loop and returns only once the popup
// has closed.
TEST_F(EditPopupWindowTest, TheModalLoopRunsUntilAnAgreedModalResultClosesIt) {
    TModalPopup Modal(OwnerButton);
    pf::TEdit& Edit = UnderTheOwner(Modal);
    int Queries = 0;
    // Refuses the first request and allows the second: Queries 1 gives false, 2 gives true.
    Modal.OnCloseQuery = [&](pc::TObject*, bool& CanClose) { CanClose = ++Queries > 1; };
    // Posted from OnShowed so the messages wait in the queue until the popup's loop runs.
    Modal.OnShowed = [&](pc::TObject*) {
        // Alt+Space would open the owner form's system menu behind the popup.
        pc::PostMessage(Modal.Handle(), pw::WM_SYSKEYDOWN, pw::VK_SPACE, 0);
        pc::PostMessage(Modal.Handle(), TModalPopup::WM_TESTACCEPT, 0, 0);
        pc::PostMessage(Modal.Handle(), TModalPopup::WM_TESTACCEPT, 0, 0);
    };
    Modal.Popup(&Edit);
    EXPECT_FALSE(Modal.IsVisible());
    // The posted Alt+Space never reaches Dispatch.
    EXPECT_EQ(Modal.SysKeys, 0);
    EXPECT_EQ(Queries, 2);
    // The refused result was cleared before the second request.
    EXPECT_EQ(Modal.ResultsSeen,
              (std::vector<platform::forms::TModalResult>{pf::mrNone, pf::mrNone}));
    // Once the loop ends the keys go back to the owner button.
    EXPECT_EQ(pw::GetFocus(), OwnerButton->Handle());
}

// A popup whose close-up keeps it open: the loop must go on with the queue, not spin. It gives
// in after 50 tries so that a spinning loop ends the test instead of hanging it.
class TStubbornPopup : public TModalPopup {
public:
    // Posted after the accept; handling it shows that the loop went on to the next queued message.
    static constexpr UINT WM_TESTHIDE = platform::win::WM_APP + 2;
    using TModalPopup::TModalPopup;
    int CloseUps = 0;
    // Stays -1 unless WM_TESTHIDE is dispatched.
    int CloseUpsWhenTheQueueRan = -1;
    // Records how many close-ups had run by the time the queue moved on, then closes the popup for
    // good.
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_TESTHIDE) {
            CloseUpsWhenTheQueueRan = CloseUps;
            CloseUp();
            return;
        }
        TModalPopup::Dispatch(Message);
    }

protected:
    // Ignores the modal result's close-up until the 50th call, so a loop that kept retrying
    // without the queue would stop at 50.
    void CloseUpByModalResult() override {
        if (++CloseUps == 50) CloseUp();
    }
};

// The accept sets mrOk, the overridden close-up leaves the popup open, and the loop must then
// dispatch the hide message; a count of 1 shows exactly one close-up ran before the queue went on.
TEST_F(EditPopupWindowTest, AModalResultThatLeavesThePopupOpenLetsTheQueueRun) {
    TStubbornPopup Modal(OwnerButton);
    pf::TEdit& Edit = UnderTheOwner(Modal);
    Modal.OnShowed = [&](pc::TObject*) {
        pc::PostMessage(Modal.Handle(), TModalPopup::WM_TESTACCEPT, 0, 0);
        pc::PostMessage(Modal.Handle(), TStubbornPopup::WM_TESTHIDE, 0, 0);
    };
    Modal.Popup(&Edit);
    EXPECT_FALSE(Modal.IsVisible());
    EXPECT_EQ(Modal.CloseUpsWhenTheQueueRan, 1);
}

// A popup that runs its code from a message it posts itself once shown (a timer's work while the
// popup is open).
class TBoxPopup : public TTestPopup {
public:
    // Posted by the popup to itself once shown, so Run executes inside the popup's message
    // handling.
    static constexpr UINT WM_TESTRUN = platform::win::WM_APP + 3;
    using TTestPopup::TTestPopup;
    // Work the test hands the popup; an empty function is skipped.
    std::function<void()> Run;
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_TESTRUN) {
            if (Run) Run();
            return;
        }
        TTestPopup::Dispatch(Message);
    }
};

// A modal box that comes up over the owner's form while a popup is open (its own loop running
// or not) closes the popup: the user's click where the popup's field was and the key typed then
// reach no field of it, and it stays closed once the box is gone.
TEST_F(EditPopupWindowTest, AModalBoxOverTheOwnersFormClosesThePopupThatTakesNoInputUnderIt) {
    // Once without the popup's own loop and once with ModalMode on, where Popup runs the loop and
    // the box comes up inside it.
    for (const bool Modal : {false, true}) {
        SCOPED_TRACE(Modal ? "the popup's own loop running" : "no loop of the popup's");
        TBoxPopup Shown(OwnerButton);
        Shown.ModalMode = Modal;
        pf::TEdit& Edit = UnderTheOwner(Shown);
        // A new box per pass, owned by FOwner and freed with the fixture.
        auto& Box = FOwner->Own<pf::TForm>();
        Box.AfterConstruction();
        Box.SetBounds(600, 400, 200, 100);
        // Both start true, so a check that never ran fails the expectations below.
        bool OpenUnderTheBox = true;
        bool OpenAfterTheBox = true;
        TPoint Field{};
        // Records the field's screen point while the popup is still open, then shows the box
        // modally; the scheduled work runs while the box's loop is active.
        Shown.Run = [&] {
            Field = Edit.ClientToScreen({10, 10});
            // Due 100 ticks later: notes whether the popup is still open, clicks where its field
            // was, types 'a' and ends the box with mrOk.
            Clock.Schedule(Clock.Now() + 100, [&] {
                OpenUnderTheBox = Shown.IsVisible();
                Input.Click(Field);
                Input.TypeKey('A', "a");
                Box.SetModalResult(pf::mrOk);
            });
            Box.ShowModal();
            OpenAfterTheBox = Shown.IsVisible();
            // However the box left the popup, the test goes on.
            if (Shown.IsVisible()) Shown.SetModalResult(pf::mrCancel);
        };
        // Posted rather than run at once so the box comes up after showing has finished, from the
        // popup's message handling.
        Shown.OnShowed = [&](pc::TObject*) {
            pc::PostMessage(Shown.Handle(), TBoxPopup::WM_TESTRUN, 0, 0);
        };
        Shown.Popup(&Edit);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(OpenUnderTheBox);
        // Neither the click nor the typed 'a' reached the popup's edit.
        EXPECT_EQ(Edit.Text(), "");
        EXPECT_FALSE(OpenAfterTheBox);
        if (Shown.IsVisible()) Shown.CloseUp();
        testsupport::PumpUntilIdle();
    }
}

// The owner's form and the owner button count the popup's edit as theirs only while the popup is
// open, and only when the last argument is true; the outside button gets only the weaker
// IsRelatedWindow match, and that also ends at close.
TEST_F(EditPopupWindowTest, TheOwnersFormHoldsTheOpenPopupsWindows) {
    EXPECT_FALSE(HasHandle(Form, Inner->Handle(), true));
    Open();
    EXPECT_TRUE(HasHandle(Form, Inner->Handle(), true));
    EXPECT_TRUE(HasHandle(OwnerButton, Inner->Handle(), true));
    EXPECT_FALSE(HasHandle(OutsideButton, Inner->Handle(), true));
    EXPECT_FALSE(HasHandle(Form, Inner->Handle(), false));
    EXPECT_TRUE(IsRelatedWindow(OutsideButton, Inner->Handle()));
    Popup->CloseUp();
    EXPECT_FALSE(HasHandle(Form, Inner->Handle(), true));
    EXPECT_FALSE(IsRelatedWindow(OutsideButton, Inner->Handle()));
}

// GetPopupOwnerWindow maps the popup's edit to the owner button and leaves other windows as they
// are; the base lookup does the same only while a TcxEditUnits object is alive and returns the
// edit itself before and after.
TEST_F(EditPopupWindowTest, TheOwnerWindowStandsForThePopupsWindowsOnceTheUnitsRun) {
    Popup->HandleNeeded();
    Inner->HandleNeeded();
    const HWND Outside = OutsideButton->Handle();
    EXPECT_EQ(GetPopupOwnerWindow(Inner->Handle()), OwnerButton->Handle());
    EXPECT_EQ(GetPopupOwnerWindow(Outside), Outside);
    EXPECT_EQ(toolkit::base::cxGetPopupOwnerWindow(Inner->Handle()), Inner->Handle());
    {
        TcxEditUnits Units;
        EXPECT_EQ(toolkit::base::cxGetPopupOwnerWindow(Inner->Handle()), OwnerButton->Handle());
    }
    EXPECT_EQ(toolkit::base::cxGetPopupOwnerWindow(Inner->Handle()), Inner->Handle());
}

// Records whether the popup was listed while its window was being made.
class TCreationProbePopup : public TTestPopup {
public:
    using TTestPopup::TTestPopup;
    // Set from inside CreateWnd, after the base class made the window.
    bool ListedWhileCreated = false;
    int CountWhileCreated = 0;

protected:
    // Runs during HandleNeeded, before anyone opens the popup.
    void CreateWnd() override {
        TTestPopup::CreateWnd();
        ListedWhileCreated = IsVisible();
        CountWhileCreated = cxVisiblePopupWindowCount();
    }
};

// While its window is made the popup reports itself visible and counts as one listed popup;
// afterwards it is neither, though it was never opened.
TEST_F(EditPopupWindowTest, IsListedOnlyWhileItsWindowIsMade) {
    TCreationProbePopup Probe(OwnerButton);
    Probe.HandleNeeded();
    EXPECT_TRUE(Probe.ListedWhileCreated);
    EXPECT_EQ(Probe.CountWhileCreated, 1);
    EXPECT_FALSE(Probe.IsVisible());
    EXPECT_EQ(cxVisiblePopupWindowCount(), 0);
}

// CaptureFocus is the popup's setting; Focused is whether the popup itself should report the focus
// while open.
struct FocusCase {
    const char* Name;
    bool CaptureFocus;
    bool Focused;
};

class EditPopupFocusTest : public EditPopupWindowTest,
                           public ::testing::WithParamInterface<FocusCase> {};

// In both cases the given edit gets the keys; only a popup that captures the focus reports
// Focused, and none does after closing.
TEST_P(EditPopupFocusTest, TheGivenControlTakesTheKeysAndOnlyACapturingPopupIsFocused) {
    Popup->SetCaptureFocus(GetParam().CaptureFocus);
    Open();
    EXPECT_EQ(pw::GetFocus(), Inner->Handle());
    EXPECT_EQ(Popup->Focused(), GetParam().Focused);
    Popup->CloseUp();
    EXPECT_FALSE(Popup->Focused());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditPopupFocusTest,
                         ::testing::Values(FocusCase{"Capturing", true, true},
                                           FocusCase{"NotCapturing", false, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A second edit inside the popup activates another window from its OnEnter; since the focus is
// moving inside the popup, that activation must not close it.
TEST_F(EditPopupWindowTest, AWindowActivatedWhileTheFocusMovesInsideDoesNotCloseIt) {
    auto& Other = FOwner->Own<pf::TForm>();
    Other.AfterConstruction();
    Other.SetBounds(600, 100, 200, 100);
    Other.Show();
    auto& Second = Popup->Own<pf::TEdit>();
    Second.SetParent(Popup.get());
    Second.SetBounds(0, 60, 120, 24);
    Second.TabStop = true;
    int Entered = 0;
    Second.OnEnter = [&](pc::TObject*) {
        ++Entered;
        Input.ActivateWindow(Other.Handle());
    };
    Open();
    // Tab moves the focus from the first edit to the second, which fires OnEnter once.
    Input.TypeKey(pw::VK_TAB);
    ASSERT_EQ(Entered, 1);
    EXPECT_TRUE(Popup->IsVisible());
}

// Ctrl+K, which the popup's edit does not take, goes to the owner form's OnShortCut; a plain 'j'
// still goes into the edit.
TEST_F(EditPopupWindowTest, AKeyThePopupDoesNotTakeIsTheOwnerFormsShortcut) {
    std::vector<pc::WPARAM> Shortcuts;
    Form->OnShortCut = [&](pc::TMessage& Message, bool& Handled) {
        // A negative GetKeyState means the key is down, so only Ctrl+K is counted.
        if (Message.WParam == 'K' && pw::GetKeyState(pw::VK_CONTROL) < 0) {
            Shortcuts.push_back(Message.WParam);
            Handled = true;
        }
    };
    Open();
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('K');
    Input.ReleaseKey(pw::VK_CONTROL);
    Input.TypeKey('J', "j");
    EXPECT_EQ(Shortcuts, std::vector<pc::WPARAM>{'K'});
    EXPECT_EQ(Inner->Text(), "j");
}

// OwnerFormCloses is the number of WM_CLOSE messages the owner's form should receive.
struct CloseCase {
    const char* Name;
    bool CaptureFocus;
    int OwnerFormCloses;
};

class EditPopupCloseTest : public EditPopupWindowTest,
                           public ::testing::WithParamInterface<CloseCase> {};

// WM_CLOSE sent to the popup closes it either way; a capturing popup also passes one close on to
// its owner's form.
TEST_P(EditPopupCloseTest, ClosingACapturingPopupClosesItsOwnersWindowToo) {
    Popup->SetCaptureFocus(GetParam().CaptureFocus);
    Open();
    pc::SendMessage(Popup->Handle(), pw::WM_CLOSE, 0, 0);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_EQ(Form->Closes, GetParam().OwnerFormCloses);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditPopupCloseTest,
                         ::testing::Values(CloseCase{"Capturing", true, 1},
                                           CloseCase{"NotCapturing", false, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The editor is itself the control handed to Popup, and the popup does not capture the focus.
TEST_F(EditPopupWindowTest, AnEditorWhosePopupTheApplicationsDeactivationClosedHearsOfIt) {
    auto& Editor = FOwner->Own<TcxContainer>();
    Editor.SetParent(Form);
    Editor.SetBounds(10, 100, 110, 24);
    Editor.HandleNeeded();
    TTestPopup EditorPopup(&Editor);
    EditorPopup.ModalMode = false;
    EditorPopup.SetCaptureFocus(false);
    EditorPopup.OwnerParent = Form;
    EditorPopup.OwnerBounds = Editor.BoundsRect();
    testsupport::PumpUntilIdle();
    EditorPopup.Popup(&Editor);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(EditorPopup.IsVisible());
    // Whether the popup was open at each change the editor heard of: losing the keyboard while
    // it is open, then the close.
    std::vector<bool> OpenAtChange;
    // Set after opening, so only changes after that are recorded: the editor losing the keyboard
    // while the popup is still open, then the close.
    Editor.OnFocusChanged = [&](pc::TObject*) { OpenAtChange.push_back(EditorPopup.IsVisible()); };
    Input.DeactivateApplication();
    EXPECT_FALSE(EditorPopup.IsVisible());
    EXPECT_EQ(OpenAtChange, (std::vector<bool>{true, false}));
}

// A popup that takes no focus, the keys in its own edit, closed: the owner's form, active all
// along, gets the keys back in the control that had them, and what the user types goes there.
TEST_F(EditPopupWindowTest, APopupThatTakesNoFocusClosedWithTheKeysInsideGivesThemBackToTheForm) {
    // Records keys reaching the owner button, to show where typing goes after the close.
    std::vector<WORD> OwnerKeys;
    OwnerButton->OnKeyDown = [&](pc::TObject*, WORD& Key, TShiftState) {
        OwnerKeys.push_back(Key);
    };
    pw::SetActiveWindow(Form->Handle());
    OwnerButton->SetFocus();
    testsupport::PumpUntilIdle();
    Popup->SetCaptureFocus(false);
    Open();
    ASSERT_EQ(pw::GetFocus(), Inner->Handle());
    // A popup that takes no focus gets the keys without taking the activation from the owner's
    // form.
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle()) << "the popup does not take the activation";
    Input.TypeKey('A', "a");
    EXPECT_EQ(Inner->Text(), "a") << "the typing goes into the popup's edit";
    Popup->CloseUp();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    // On closing, the keys return to the owner button, which had them before the popup opened.
    EXPECT_EQ(pw::GetFocus(), OwnerButton->Handle());
    Input.TypeKey('B', "b");
    EXPECT_EQ(OwnerKeys, std::vector<WORD>{'B'}) << "the typing goes to the form's control";
    // The edit kept the 'a' and got nothing of the later typing.
    EXPECT_EQ(Inner->Text(), "a");
}

// Two popups that take no focus, the keys in the newer one: closing the newer leaves the older
// open and gives the keys back to the owner's form; closing the older then leaves them there.
TEST_F(EditPopupWindowTest, TwoPopupsThatTakeNoFocusClosedNewestFirstLeaveTheKeysWithTheForm) {
    // The owner's form is active with the owner button focused before either popup opens.
    pw::SetActiveWindow(Form->Handle());
    OwnerButton->SetFocus();
    testsupport::PumpUntilIdle();
    TTestPopup Other(OwnerButton);
    Other.ModalMode = false;
    Other.SetCaptureFocus(false);
    pf::TEdit& Edit = UnderTheOwner(Other);
    Popup->SetCaptureFocus(false);
    Open();
    Other.Popup(&Edit);
    testsupport::PumpUntilIdle();
    // The newer popup's edit has the keys.
    ASSERT_EQ(pw::GetFocus(), Edit.Handle());
    Other.CloseUp();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Other.IsVisible());
    EXPECT_TRUE(Popup->IsVisible()) << "the older popup stays open";
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    // With the newer popup closed, the keys go to the owner button, not to the older popup still
    // open.
    EXPECT_EQ(pw::GetFocus(), OwnerButton->Handle());
    Popup->CloseUp();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    EXPECT_EQ(pw::GetFocus(), OwnerButton->Handle());
    EXPECT_EQ(cxVisiblePopupWindowCount(), 0);
}

// Two popups that take no focus, the keys in the newer one: closing the older leaves the newer
// open with the keys, and what the user types goes on into its edit.
TEST_F(EditPopupWindowTest, TheOlderOfTwoPopupsThatTakeNoFocusClosedLeavesTheKeysInTheNewer) {
    // Same start as the previous case, but the older popup is closed first.
    pw::SetActiveWindow(Form->Handle());
    OwnerButton->SetFocus();
    testsupport::PumpUntilIdle();
    TTestPopup Other(OwnerButton);
    Other.ModalMode = false;
    Other.SetCaptureFocus(false);
    pf::TEdit& Edit = UnderTheOwner(Other);
    Popup->SetCaptureFocus(false);
    Open();
    Other.Popup(&Edit);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Edit.Handle());
    Popup->CloseUp();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_TRUE(Other.IsVisible());
    // Closing the older popup does not touch the keys, which stay in the newer popup's edit.
    EXPECT_EQ(pw::GetFocus(), Edit.Handle());
    Input.TypeKey('C', "c");
    EXPECT_EQ(Edit.Text(), "c");
    EXPECT_EQ(Inner->Text(), "");
    Other.CloseUp();
    testsupport::PumpUntilIdle();
    // With both closed, the keys end at the owner button.
    EXPECT_EQ(pw::GetFocus(), OwnerButton->Handle());
}

// Another form is active when a popup that takes no focus opens on the owner's form with the
// keys in its edit: closed, it hands the keys back to the active form's field; the owner's form
// is not activated on the way.
TEST_F(EditPopupWindowTest, APopupThatTakesNoFocusOfAnInactiveFormClosedGivesTheKeysToTheActive) {
    auto& Other = FOwner->Own<pf::TForm>();
    Other.AfterConstruction();
    Other.SetBounds(600, 100, 200, 100);
    auto& Field = Other.Own<pf::TEdit>();
    Field.SetParent(&Other);
    Field.SetBounds(4, 4, 100, 20);
    Other.Show();
    // Another form is made active with its field focused before the popup opens on the inactive
    // owner's form.
    Input.ActivateWindow(Other.Handle());
    Field.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(Form->Active());
    ASSERT_EQ(pw::GetFocus(), Field.Handle());
    Popup->SetCaptureFocus(false);
    Open();
    ASSERT_EQ(pw::GetFocus(), Inner->Handle());
    // The popup's edit gets the keys while the activation stays with the other form.
    EXPECT_EQ(pw::GetActiveWindow(), Other.Handle());
    Input.TypeKey('D', "d");
    EXPECT_EQ(Inner->Text(), "d");
    // Only messages sent during the close are checked.
    Form->NcActivates.clear();
    Popup->CloseUp();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetActiveWindow(), Other.Handle());
    EXPECT_EQ(pw::GetFocus(), Field.Handle());
    EXPECT_FALSE(Form->Active());
    // Every recorded flag must be 0; an empty list passes too.
    for (const pc::WPARAM Flag : Form->NcActivates)
        EXPECT_EQ(Flag, 0u) << "the owner's caption is never drawn active";
    Input.TypeKey('E', "e");
    EXPECT_EQ(Field.Text(), "e");
    Other.Hide();
    testsupport::PumpUntilIdle();
}

// The owner's form is freed while its popup that takes no focus holds the keys: the popup goes
// with its owner, and the keys go to the window that takes the activation.
TEST_F(EditPopupWindowTest,
       AFormFreedWhileItsPopupThatTakesNoFocusHoldsTheKeysLeavesNoFocusBehind) {
    // Held by a unique_ptr outside FOwner so the test can free the form while its popup is open.
    auto Owned = std::make_unique<pf::TForm>(nullptr);
    pf::TForm& Second = *Owned;
    Second.AfterConstruction();
    Second.SetBounds(500, 300, 300, 200);
    auto& SecondOwner = Second.Own<pf::TButton>();
    SecondOwner.SetParent(&Second);
    SecondOwner.SetBounds(10, 10, 100, 24);
    Second.Show();
    Input.ActivateWindow(Second.Handle());
    SecondOwner.SetFocus();
    testsupport::PumpUntilIdle();
    // Inserted into the owner button's components so that freeing the form frees the button and
    // with it the popup.
    auto& SecondPopup = static_cast<TTestPopup&>(
        SecondOwner.InsertComponent(std::make_unique<TTestPopup>(&SecondOwner)));
    SecondPopup.ModalMode = false;
    SecondPopup.SetCaptureFocus(false);
    SecondPopup.OwnerParent = &Second;
    SecondPopup.OwnerBounds = SecondOwner.BoundsRect();
    auto& Edit = SecondPopup.Own<pf::TEdit>();
    Edit.SetParent(&SecondPopup);
    Edit.SetBounds(0, 0, 80, 24);
    Edit.TabStop = true;
    SecondPopup.Popup(&Edit);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(SecondPopup.IsVisible());
    ASSERT_EQ(pw::GetFocus(), Edit.Handle());
    // Handles taken before the free, since the objects are gone afterwards.
    const std::vector<HWND> Gone{Second.Handle(), SecondOwner.Handle(), SecondPopup.Handle(),
                                 Edit.Handle()};
    Owned.reset();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(cxVisiblePopupWindowCount(), 0);
    // Each freed window is checked against the focus.
    for (const HWND Wnd : Gone)
        EXPECT_NE(pw::GetFocus(), Wnd) << "the focus is left in a window that went";
    // Typing after the free has no expectation; it only has to run without reaching a freed
    // window.
    Input.TypeKey('F', "f");
    testsupport::PumpUntilIdle();
}

// An MDI child's control opens a popup that takes no focus, with the keys in the popup's edit:
// closed, the keys go back to that control in the child, through the frame that keeps the
// activation, and what the user types goes there.
TEST_F(EditPopupWindowTest, AnMDIChildsPopupThatTakesNoFocusClosedGivesTheKeysBackToTheChild) {
    // An MDI frame becomes the application's main form for this test and is unset at the end so
    // later tests do not see it.
    auto& Frame = FOwner->Own<pf::TForm>(pf::fsMDIForm);
    Frame.AfterConstruction();
    Frame.SetBounds(0, 0, 800, 600);
    pf::Application().SetMainForm(&Frame);
    Frame.Show();
    auto& Child = FOwner->Own<pf::TForm>(pf::fsMDIChild);
    Child.SetBounds(10, 10, 300, 200);
    auto& ChildButton = Child.Own<pf::TButton>();
    ChildButton.SetParent(&Child);
    ChildButton.SetBounds(10, 10, 100, 24);
    // AfterConstruction runs after the child's button has been added to it.
    Child.AfterConstruction();
    testsupport::PumpUntilIdle();
    Input.ActivateWindow(Frame.Handle());
    ChildButton.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), ChildButton.Handle());
    std::vector<WORD> ButtonKeys;
    ChildButton.OnKeyDown = [&](pc::TObject*, WORD& Key, TShiftState) {
        ButtonKeys.push_back(Key);
    };
    TTestPopup ChildPopup(&ChildButton);
    ChildPopup.ModalMode = false;
    ChildPopup.SetCaptureFocus(false);
    ChildPopup.OwnerParent = &Child;
    ChildPopup.OwnerBounds = ChildButton.BoundsRect();
    auto& Edit = ChildPopup.Own<pf::TEdit>();
    Edit.SetParent(&ChildPopup);
    Edit.SetBounds(0, 0, 80, 24);
    Edit.TabStop = true;
    ChildPopup.Popup(&Edit);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ChildPopup.IsVisible());
    ASSERT_EQ(pw::GetFocus(), Edit.Handle());
    // With the popup open, the activation is still with the frame, not the child.
    EXPECT_EQ(pw::GetActiveWindow(), Frame.Handle());
    Input.TypeKey('G', "g");
    EXPECT_EQ(Edit.Text(), "g");
    ChildPopup.CloseUp();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(ChildPopup.IsVisible());
    EXPECT_EQ(pw::GetActiveWindow(), Frame.Handle());
    // Closing hands the keys back to the child's button through the frame, which kept the
    // activation.
    EXPECT_EQ(pw::GetFocus(), ChildButton.Handle());
    Input.TypeKey('H', "h");
    EXPECT_EQ(ButtonKeys, std::vector<WORD>{'H'});
    pf::Application().SetMainForm(nullptr);
    Frame.Hide();
    testsupport::PumpUntilIdle();
}

// A popup that takes no focus opens from a button inside another such popup, and the keys go into
// its edit: closed, it gives the keys back to the popup it was opened from, which stays open, and
// what the user types goes on there.
TEST_F(EditPopupWindowTest, APopupThatTakesNoFocusOpenedInsideAnotherGivesItTheKeysBackWhenClosed) {
    pw::SetActiveWindow(Form->Handle());
    OwnerButton->SetFocus();
    testsupport::PumpUntilIdle();
    Popup->SetCaptureFocus(false);
    // The edit is shortened to 30 so that the inner owner button fits at y 32 below it.
    Inner->SetBounds(0, 0, 120, 30);
    auto& InnerOwner = Popup->Own<pf::TButton>();
    InnerOwner.SetParent(Popup.get());
    InnerOwner.SetBounds(0, 32, 120, 24);
    std::vector<WORD> InnerOwnerKeys;
    InnerOwner.OnKeyDown = [&](pc::TObject*, WORD& Key, TShiftState) {
        InnerOwnerKeys.push_back(Key);
    };
    Open();
    InnerOwner.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), InnerOwner.Handle());
    TTestPopup Nested(&InnerOwner);
    Nested.ModalMode = false;
    Nested.SetCaptureFocus(false);
    // The outer popup is the nested popup's owner parent, so OwnerBounds are in the outer popup's
    // coordinates.
    Nested.OwnerParent = Popup.get();
    Nested.OwnerBounds = InnerOwner.BoundsRect();
    auto& Edit = Nested.Own<pf::TEdit>();
    Edit.SetParent(&Nested);
    Edit.SetBounds(0, 0, 80, 24);
    Edit.TabStop = true;
    Nested.Popup(&Edit);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Nested.IsVisible());
    ASSERT_EQ(pw::GetFocus(), Edit.Handle());
    Input.TypeKey('N', "n");
    EXPECT_EQ(Edit.Text(), "n");
    Nested.CloseUp();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Nested.IsVisible());
    EXPECT_TRUE(Popup->IsVisible()) << "the outer popup stays open";
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    // The keys go back to the button inside the outer popup, which stays open, while the owner's
    // form keeps the activation.
    EXPECT_EQ(pw::GetFocus(), InnerOwner.Handle()) << "the keys go back into the outer popup";
    Input.TypeKey('O', "o");
    EXPECT_EQ(InnerOwnerKeys, std::vector<WORD>{'O'});
}

} // namespace
// A popup that takes no focus, the keys in its edit: Enter there brings up a message box, and
// the popup closes under it. Once the box is closed the owner's form is active again with the
// keys in the owner control, and what the user types goes there.
TEST_F(EditPopupWindowTest, AMessageBoxFromAPopupThatTakesNoFocusLeavesTheKeysWithTheOwner) {
    // Once with the popup closed before the box comes up, once with the box over the open popup.
    for (const bool ClosedFirst : {true, false}) {
        SCOPED_TRACE(ClosedFirst ? "the popup closed before the box" : "the box over the popup");
        std::vector<WORD> OwnerKeys;
        OwnerButton->OnKeyDown = [&](pc::TObject*, WORD& Key, TShiftState) {
            OwnerKeys.push_back(Key);
        };
        pw::SetActiveWindow(Form->Handle());
        OwnerButton->SetFocus();
        testsupport::PumpUntilIdle();
        // A new box per pass, owned by FOwner and freed with the fixture.
        auto& Box = FOwner->Own<pf::TForm>();
        Box.AfterConstruction();
        Box.SetBounds(600, 400, 200, 100);
        auto& Ok = Box.Own<pf::TButton>();
        Ok.SetParent(&Box);
        Ok.SetBounds(10, 10, 75, 25);
        // A click on this button ends the box's ShowModal with mrOk.
        Ok.ModalResult = pf::mrOk;
        pf::TModalResult Result = pf::mrNone;
        Inner->OnKeyDown = [&](pc::TObject*, WORD& Key, TShiftState) {
            if (Key != pw::VK_RETURN) return;
            if (ClosedFirst) Popup->CloseUp();
            // The click is due 100 ticks later while the box's loop runs; the cancel at 200 ends
            // the box if the click did not.
            Clock.Schedule(Clock.Now() + 100, [&] { Input.Click(Ok.ClientToScreen({10, 10})); });
            // Should the click not reach the button, the test still ends.
            Clock.Schedule(Clock.Now() + 200, [&] {
                if (Box.Visible()) Box.SetModalResult(pf::mrCancel);
            });
            // ShowModal runs inside the Enter key handler, so the box's loop runs while the key is
            // still being handled.
            Result = Box.ShowModal();
        };
        Popup->SetCaptureFocus(false);
        Open();
        ASSERT_EQ(pw::GetFocus(), Inner->Handle());
        Input.Key(Qt::Key_Return);
        testsupport::PumpUntilIdle();
        // mrOk shows the scheduled click reached the box's button rather than the fallback cancel.
        EXPECT_EQ(Result, pf::mrOk);
        if (Popup->IsVisible()) Popup->CloseUp();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), OwnerButton->Handle());
        Input.TypeKey('B', "b");
        EXPECT_EQ(OwnerKeys, std::vector<WORD>{'B'}) << "the typing goes to the form's control";
        // Both handlers refer to locals of this pass, so they are cleared before the pass ends.
        Inner->OnKeyDown = nullptr;
        OwnerButton->OnKeyDown = nullptr;
    }
}

// A client-aligned child fills the view info's inner rectangle, not the whole popup.
TEST_F(EditPopupWindowTest, AlignedChildrenLieInsideTheViewInfosInnerRectangle) {
    Popup->ViewInfo().InnerRect = {4, 5, 100, 50};
    auto& Panel = Popup->Own<pf::TPanel>();
    Panel.SetParent(Popup.get());
    Panel.SetAlign(pf::alClient);
    EXPECT_EQ(Panel.BoundsRect(), (TRect{4, 5, 100, 50}));
}

// A focus move between controls inside the open popup holds the closing lock while the entered
// control's OnEnter runs; once the move has settled the lock is free again.
TEST_F(EditPopupWindowTest, TheFocusMovingInsideItHoldsThePopupClosingLock) {
    auto& Second = Popup->Own<pf::TEdit>();
    Second.SetParent(Popup.get());
    Second.SetBounds(0, 30, 120, 24);
    Open();
    bool LockedOnEnter = false;
    Second.OnEnter = [&](pc::TObject*) { LockedOnEnter = IsPopupClosingLocked(); };
    Second.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Second.Handle());
    EXPECT_TRUE(LockedOnEnter);
    EXPECT_FALSE(IsPopupClosingLocked());
}

// The popup can take the focus only while shown; disabling it while open does not change that, and
// after closing it cannot.
TEST_F(EditPopupWindowTest, CanTakeTheFocusExactlyWhileShown) {
    EXPECT_FALSE(Popup->CanFocus());
    Open();
    EXPECT_TRUE(Popup->CanFocus());
    Popup->SetEnabled(false);
    EXPECT_TRUE(Popup->CanFocus());
    Popup->SetEnabled(true);
    Popup->CloseUp();
    EXPECT_FALSE(Popup->CanFocus());
}

} // namespace toolkit::edit
