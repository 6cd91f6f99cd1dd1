/*
 * Exercises drop-down and popup edits through their properties, real windows and simulated
 * keyboard and mouse input. The property tests build bare TcxCustomDropDownEditProperties or
 * TcxPopupEditProperties objects and check clamping, defaults, button kinds, registration,
 * assignment and how they track a freed control. DropDownEditTest drives a TTestDropDownEdit on a
 * shown form and counts the init, popup, close-popup, close-up and popup-closed events. From those
 * counts it checks which keys and clicks open or close the popup, with which close reason and in
 * which order, and that an editor freed by its own handlers is touched no more. PopupEditTest
 * hosts a hidden panel, a label or a form in a TcxPopupEdit's popup and checks that the control is
 * taken in, sized, given the keyboard and handed back with its parent, alignment, bounds and
 * visibility; it also covers form streaming, circular-reference errors and the popup's picture.
 */
#include "toolkit/edit/cx_drop_down_edit.h"
#include "toolkit/edit/cx_popup_edit.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/editor_registrations.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/message_loop.h"
#include "platform/core/streams.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/graphics.h"
#include "platform/forms/std_ctrls.h"
#include "platform/win/input_state.h"
#include "platform/win/monitors.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// ---- properties ----

TEST(DropDownEditPropertiesTest, PopupSizesKeepTheirMinimums) {
    // Each case is a minimum, a requested width and the width the properties must then report. For
    // example {100, 50, 100}: 50 lies below the minimum and is raised to 100. Zero and negative
    // widths report 0 whatever the minimum, so the minimum binds only positive widths.
    struct Case {
        int Min, Width, Expected;
    };
    const Case Cases[] = {{100, 50, 100}, {100, 0, 0}, {100, -5, 0}, {0, 70, 70}, {0, -5, 0}};
    for (const Case& C : Cases) {
        // A fresh properties object per case, so no minimum or width from an earlier case carries
        // over.
        TcxCustomDropDownEditProperties P(nullptr);
        P.SetPopupMinWidth(C.Min);
        P.SetPopupWidth(C.Width);
        // The streamed text names the failing case, since the loop body alone would not tell the
        // cases apart.
        EXPECT_EQ(P.PopupWidth(), C.Expected) << C.Width << " with minimum " << C.Min;
    }
    // Heights follow the same rule from the other side. A negative minimum is stored as 0. Raising
    // the minimum to 60 lifts a height of 40 up to it, and a later height of 10 is raised to 60
    // too, so the minimum holds whichever of the two is set last.
    TcxCustomDropDownEditProperties P(nullptr);
    P.SetPopupMinHeight(-3);
    EXPECT_EQ(P.PopupMinHeight(), 0);
    P.SetPopupHeight(40);
    P.SetPopupMinHeight(60);
    EXPECT_EQ(P.PopupHeight(), 60);
    P.SetPopupHeight(10);
    EXPECT_EQ(P.PopupHeight(), 60);
}

TEST(DropDownEditPropertiesTest, AlignmentIsStoredAsLeftCentreRight) {
    TcxCustomDropDownEditProperties P(nullptr);
    // The horizontal alignment is stored as an index: left 0, centre 1, right 2. Each case checks
    // both the stored index and the TAlignment that PopupAlignment maps back from it, and each
    // case differs from the one before.
    const std::pair<pf::TAlignment, int> Cases[] = {
        {pf::taRightJustify, 2}, {pf::taCenter, 1}, {pf::taLeftJustify, 0}};
    for (const auto& [Alignment, Stored] : Cases) {
        P.SetPopupAlignment(Alignment);
        EXPECT_EQ(P.PopupHorzAlignment(), Stored);
        EXPECT_EQ(P.PopupAlignment(), Alignment);
    }
}

// With no owner, the bare drop-down properties are checked for their defaults and for how the
// button kind follows the glyph.
TEST(DropDownEditPropertiesTest, DefaultsAndTheDropDownButton) {
    TcxCustomDropDownEditProperties P(nullptr);
    EXPECT_TRUE(P.ImmediateDropDown());
    EXPECT_FALSE(P.ImmediatePopup());
    EXPECT_TRUE(P.PopupAutoSize());
    EXPECT_TRUE(P.PopupDirectionVertical());
    // Vertical alignment defaults to index 2, and exactly one button exists: the arrow at
    // DropDownButtonIndex. Later tests click button 0 as the drop-down button.
    EXPECT_EQ(P.PopupVertAlignment(), 2);
    ASSERT_EQ(P.Buttons().Count(), 1);
    EXPECT_EQ(P.Buttons().Items(P.DropDownButtonIndex()).Kind(), bkDown);
    // A glyph turns the arrow into a glyph button; clearing it gives the arrow back.
    pf::TBitmap Glyph;
    // Only the size is set and no pixel is drawn; the default-constructed bitmap below is the one
    // that gives the arrow back.
    Glyph.SetSize(8, 8);
    P.SetButtonGlyph(&Glyph);
    EXPECT_EQ(P.Buttons().Items(0).Kind(), bkGlyph);
    pf::TBitmap Empty;
    P.SetButtonGlyph(&Empty);
    EXPECT_EQ(P.Buttons().Items(0).Kind(), bkDown);

    // Popup edit properties carry their own defaults: a popup of 250 x 200 with minimums of 100 x
    // 100, sizeable, opening at once, and a popup window that captures focus, which the plain
    // drop-down properties P leave off.
    TcxPopupEditProperties Popup(nullptr);
    EXPECT_EQ(Popup.PopupWidth(), 250);
    EXPECT_EQ(Popup.PopupHeight(), 200);
    EXPECT_EQ(Popup.PopupMinWidth(), 100);
    EXPECT_EQ(Popup.PopupMinHeight(), 100);
    EXPECT_TRUE(Popup.PopupSizeable());
    EXPECT_TRUE(Popup.ImmediatePopup());
    EXPECT_TRUE(Popup.PopupWindowCapturesFocus());
    EXPECT_FALSE(P.PopupWindowCapturesFocus());
}

TEST(DropDownEditPropertiesTest, ThePopupEditIsRegistered) {
    // The unit is initialised before the registry lookup and finalised after it. EXPECT_GE against
    // 0 accepts the class at any position in the registered list.
    InitializePopupEditUnit();
    EXPECT_GE(GetRegisteredEditProperties().IndexOf(&TcxPopupEditProperties::ClassRef()), 0);
    FinalizePopupEditUnit();
}

// Freeing the panel through its unique_ptr is expected to reach the properties, which then report
// no control instead of the freed pointer.
TEST(DropDownEditPropertiesTest, FreeingThePopupControlClearsIt) {
    TcxPopupEditProperties P(nullptr);
    auto Panel = std::make_unique<pf::TPanel>(nullptr);
    P.SetPopupControl(Panel.get());
    EXPECT_EQ(P.PopupControl(), Panel.get());
    Panel.reset();
    EXPECT_EQ(P.PopupControl(), nullptr);
}

// Assigning popup edit properties takes the popup settings and the popup control with one
// change, and follows the new control: freeing it clears the copy too.
TEST(DropDownEditPropertiesTest, AssigningPopupPropertiesTakesTheControlInOneChange) {
    auto Panel = std::make_unique<pf::TPanel>(nullptr);
    TcxPopupEditProperties Source(nullptr);
    Source.SetPopupControl(Panel.get());
    Source.SetPopupWidth(320);
    Source.SetPopupSizeable(false);
    TcxPopupEditProperties Copy(nullptr);
    // Counts OnPropertiesChanged on the copy only; Assign must fire it once for all the settings
    // and the control it takes, not once per setting.
    int Changes = 0;
    Copy.OnPropertiesChanged = [&](TcxCustomEditProperties*) { ++Changes; };
    Copy.Assign(&Source);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Copy.PopupControl(), Panel.get());
    EXPECT_EQ(Copy.PopupWidth(), 320);
    EXPECT_FALSE(Copy.PopupSizeable());
    // Freeing the panel must clear the copy's reference as well as the source's, so the copy
    // watches the control on its own.
    Panel.reset();
    EXPECT_EQ(Copy.PopupControl(), nullptr);
    EXPECT_EQ(Source.PopupControl(), nullptr);
}

// ---- the drop-down state machine ----

// A drop-down edit whose popup is an empty window of 150 x 80.
class TTestDropDownEdit : public TcxCustomDropDownEdit {
public:
    using TcxCustomDropDownEdit::TcxCustomDropDownEdit;
    // Lets a test make the editor refuse to drop down, for the case where an opening begins and
    // then fails.
    bool CanDropDown() override { return Droppable; }
    // Exposes DestroyHandle so a test can take the editor's window away while the editor object
    // lives on.
    void DestroyWindowHandle() { DestroyHandle(); }
    bool Droppable = true;
};

// Shared setup for the state-machine tests: a form holding one focused TTestDropDownEdit with text
// "abc", counting handlers, a manual clock and an input driver.
class DropDownEditTest : public ::testing::Test {
protected:
    // The editor spans 10,10 to 160,31, so it is 150 wide and 21 high. Auto size is off and the
    // popup is fixed at 150 x 80, so alignment and resize tests can compute exact rectangles.
    DropDownEditTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Edit = &Form->Own<TTestDropDownEdit>();
        Edit->SetParent(Form);
        Edit->SetBoundsRect({10, 10, 160, 31});
        Edit->Properties().SetPopupAutoSize(false);
        Edit->Properties().SetPopupWidth(150);
        Edit->Properties().SetPopupHeight(80);
        // Every handler captures this and counts into the fixture's fields. Tests that replace a
        // handler take over its counting.
        Edit->Properties().OnInitPopup = [this](pc::TObject*) { ++Inits; };
        Edit->Properties().OnPopup = [this](pc::TObject*) { ++Popups; };
        // ClosePopupReasons grows only in OnClosePopup below. Comparing its size with the count
        // just incremented fails if a close-up ever comes without its reason, or if a reason is
        // recorded twice.
        Edit->Properties().OnCloseUp = [this](pc::TObject*) {
            ++CloseUps;
            // Each closing tells the edit framework its reason before OnCloseUp.
            EXPECT_EQ(ClosePopupReasons.size(), static_cast<std::size_t>(CloseUps));
        };
        // Receives the reason as an int. The vector keeps every reason in closing order, so back()
        // is always the latest.
        Edit->Properties().OnClosePopup = [this](pc::TObject* Sender, int Reason) {
            EXPECT_EQ(Sender, Edit);
            ClosePopupReasons.push_back(Reason);
        };
        // Counts finalisations, which tests compare with Inits: every opening that starts, shown
        // or not, must end with exactly one.
        Edit->Properties().OnPopupClosed = [this](pc::TObject*) { ++Finalized; };
        Form->Show();
        Edit->HandleNeeded();
        Edit->SetText("abc");
        Edit->SetFocus();
        // Pumping until idle lets the showing, handle creation and focus change settle before any
        // test sends input.
        testsupport::PumpUntilIdle();
    }
    // FreeTestForm releases the form through the owner while the clock overrides declared above
    // Owner are still in place.
    ~DropDownEditTest() override { test::FreeTestForm(Owner); }
    // Holds Alt (VK_MENU) around a single key, so the editor sees Alt plus that key as one chord.
    void AltKey(int Vk) {
        Input.HoldKey(pw::VK_MENU);
        Input.TypeKey(Vk);
        Input.ReleaseKey(pw::VK_MENU);
    }
    // F4 toggles the popup. The ASSERT ends only this helper, so a caller keeps running after a
    // failed opening, and its own checks report what follows.
    void Open() {
        Input.TypeKey(pw::VK_F4);
        ASSERT_TRUE(Edit->DroppedDown());
    }

    // Members are built in declaration order, so the clock and its overrides exist before the
    // constructor body builds the form. They are destroyed only after the destructor has freed it,
    // so they hold for the editor's whole life. The manual clock starts at 1000.
    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    TTestDropDownEdit* Edit = nullptr;
    testsupport::InputDriver Input;
    // Inits counts OnInitPopup, Popups OnPopup, CloseUps OnCloseUp and Finalized OnPopupClosed.
    int Inits = 0, Popups = 0, CloseUps = 0, Finalized = 0;
    std::vector<int> ClosePopupReasons;
};

TEST_F(DropDownEditTest, KeysOpenAndCloseWithTheirReasons) {
    // F4 and Alt+Down open; the toggle keys, Esc and Enter close.
    struct Case {
        const char* Name;
        int OpenKey;
        bool OpenAlt;
        int CloseKey;
        bool CloseAlt;
        QString Text;
        TcxEditCloseUpReason Reason;
    };
    // Alt+Down twice toggles as F4 twice does. Esc and Enter carry their character so the editor
    // also sees the typed key, and they yield cancel and accept.
    const Case Cases[] = {
        {"F4 / F4", pw::VK_F4, false, pw::VK_F4, false, {}, CloseReasonToggle},
        {"Alt+Down / Alt+Up", pw::VK_DOWN, true, pw::VK_UP, true, {}, CloseReasonToggle},
        {"Alt+Down / Alt+Down", pw::VK_DOWN, true, pw::VK_DOWN, true, {}, CloseReasonToggle},
        {"F4 / Esc", pw::VK_F4, false, pw::VK_ESCAPE, false, "\x1B", CloseReasonCancel},
        {"F4 / Enter", pw::VK_F4, false, pw::VK_RETURN, false, "\r", CloseReasonAccept},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Opening keys are typed without a character, so only the key itself reaches the editor.
        C.OpenAlt ? AltKey(C.OpenKey) : Input.TypeKey(C.OpenKey);
        ASSERT_TRUE(Edit->DroppedDown());
        EXPECT_TRUE(Edit->PopupWindow()->IsVisible());
        C.CloseAlt ? AltKey(C.CloseKey) : Input.TypeKey(C.CloseKey, C.Text);
        EXPECT_FALSE(Edit->DroppedDown());
        // CloseReason still holds the latest reason after the popup has closed, and the int passed
        // to OnClosePopup for the same closing must match it.
        EXPECT_EQ(Edit->CloseReason(), C.Reason);
        ASSERT_FALSE(ClosePopupReasons.empty());
        EXPECT_EQ(ClosePopupReasons.back(), static_cast<int>(C.Reason));
        // Nothing is typed, so none of the five ways of closing may change the text.
        EXPECT_EQ(Edit->Text(), "abc");
    }
    // Each of the five rounds must run exactly one init, popup, close-up and finalisation, so
    // every counter ends at 5; a close that failed would leave a counter short.
    const int N = static_cast<int>(std::size(Cases));
    EXPECT_EQ(Inits, N);
    EXPECT_EQ(Popups, N);
    EXPECT_EQ(CloseUps, N);
    EXPECT_EQ(Finalized, N);
}

TEST_F(DropDownEditTest, TheMaskDecidesWhatIsTypedAndTheKeysStillOpenThePopup) {
    // ImmediateDropDown is turned off so typed characters do not open the popup, and the mask
    // alone decides what is kept.
    Edit->Properties().SetImmediateDropDown(false);
    Edit->Properties().SetMaskKind(emkRegExpr);
    Edit->Properties().SetEditMask("\\d+");
    Edit->SetText("");
    // "1a2" is typed key by key: the 'a' does not match \d+ and is dropped, leaving "12".
    for (char C : std::string("1a2"))
        Input.TypeKey(C, QString(QChar(C)));
    EXPECT_EQ(Edit->Text(), "12");
    Open();
    // Esc closes the popup only; the masked text must come through unchanged.
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "12");
}

// Inits staying 0 shows that Alt+F4 did not even begin an opening, so the init handler never ran.
TEST_F(DropDownEditTest, AltF4IsNotAToggle) {
    AltKey(pw::VK_F4);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Inits, 0);
}

TEST_F(DropDownEditTest, EscapeClosesWithoutRevertingAndASecondEscapeReachesTheEditor) {
    // End moves the caret past "abc", so the typed x appends and gives "abcx".
    Input.TypeKey(pw::VK_END);
    Input.TypeKey('X', "x");
    // Typing opened the popup (ImmediateDropDown) and the character went into the text.
    EXPECT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "abcx");
    // The first Esc is taken by the popup: it closes with the cancel reason, and the typed text
    // stays.
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonCancel);
    EXPECT_EQ(Edit->Text(), "abcx");
    // The editor abandons the typing now.
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    // The check is only that the text is no longer "abcx"; what it reverts to is left to the
    // editor.
    EXPECT_NE(Edit->Text(), "abcx");
}

TEST_F(DropDownEditTest, EnterCancelsWhenEditingMayNotStart) {
    Open();
    // Editing is refused after the popup is already open. Enter, which otherwise accepts, then
    // closes with the cancel reason.
    Edit->OnEditing = [](pc::TObject*, bool& CanEdit) { CanEdit = false; };
    Input.TypeKey(pw::VK_RETURN, "\r");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonCancel);
}

// Enter or Escape closing the open popup runs handlers that may free the editor: the editing check
// asked as Enter accepts, and the close-up handlers. The freed editor is touched no more, and
// nothing is left holding the mouse.
TEST_F(DropDownEditTest, AnEditorFreedAsEnterOrEscapeClosesItsPopupIsLeftUntouched) {
    // ByEditingCheck chooses whether the editing check or the close-up handler frees the editor;
    // Text is the character sent with Key.
    struct Case {
        int Key;
        const char* Text;
        bool ByEditingCheck;
    };
    // Three rounds: Enter freeing in the editing check, Enter freeing in close-up, and Esc freeing
    // in close-up.
    for (const Case C : {Case{pw::VK_RETURN, "\r", true}, Case{pw::VK_RETURN, "\r", false},
                         Case{pw::VK_ESCAPE, "\x1B", false}}) {
        SCOPED_TRACE(std::string(C.Text == std::string("\r") ? "Enter" : "Escape") +
                     (C.ByEditingCheck ? " editing check" : " close-up"));
        // The previous round freed the editor and nulled Edit, so a fresh one is built and
        // focused. It has none of the fixture's handlers or popup sizes, which this test does not
        // need.
        if (!Edit) {
            Edit = &Form->Own<TTestDropDownEdit>();
            Edit->SetParent(Form);
            Edit->SetBoundsRect({10, 10, 160, 31});
            Edit->HandleNeeded();
            Edit->SetFocus();
            testsupport::PumpUntilIdle();
        }
        Open();
        int Runs = 0;
        auto* Test = this;
        // Runs counts calls and only the first one frees, so a handler called again after the free
        // touches nothing. std::exchange nulls Edit before the free, so the next round and the
        // fixture destructor see no editor.
        auto Frees = [Test, &Runs] {
            if (++Runs > 1) return;
            Test->Form->FreeComponent(*std::exchange(Test->Edit, nullptr));
        };
        if (C.ByEditingCheck)
            Edit->OnEditing = [Frees](pc::TObject*, bool&) { Frees(); };
        else
            Edit->Properties().OnCloseUp = [Frees](pc::TObject*) { Frees(); };
        // The key is sent while the popup is open, so it is the closing path that runs the handler
        // which frees the editor.
        Input.TypeKey(C.Key, QString::fromLatin1(C.Text));
        testsupport::PumpUntilIdle();
        // Exactly one handler call, no editor left, and no window still holding mouse capture
        // after the freed editor's closing.
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Edit, nullptr);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
    }
}

TEST_F(DropDownEditTest, OpeningTwiceBeforeItShowsOpensOnce) {
    // Both calls come before any pump. The second finds the opening already under way, so only one
    // init and one popup follow once the queue runs.
    Edit->SetDroppedDown(true);
    Edit->SetDroppedDown(true);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Inits, 1);
    EXPECT_EQ(Popups, 1);
    // Closing through the property, not through a key, leaves the reason at none and still
    // finalises once.
    Edit->SetDroppedDown(false);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonNone);
    EXPECT_EQ(Finalized, 1);
}

TEST_F(DropDownEditTest, AFailedOpeningStillInitialisesAndFinalisesOnce) {
    // With Droppable off, F4 still begins an opening and runs init. CanDropDown then refuses, and
    // the opening is finalised without a popup or close-up event.
    Edit->Droppable = false;
    Input.TypeKey(pw::VK_F4);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Inits, 1);
    EXPECT_EQ(Finalized, 1);
    EXPECT_EQ(Popups, 0);
    EXPECT_EQ(CloseUps, 0);
}

TEST_F(DropDownEditTest, EachOpeningStartsWithoutACloseReason) {
    Open();
    Input.TypeKey(pw::VK_RETURN, "\r");
    ASSERT_EQ(Edit->CloseReason(), CloseReasonAccept);
    Open();
    // The accept left by the previous closing is cleared as soon as the next opening begins.
    EXPECT_EQ(Edit->CloseReason(), CloseReasonNone);
    // Closes the popup so the fixture tears down with it shut.
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(DropDownEditTest, AnInitPopupHandlerSizesTheOpeningItPrecedes) {
    // Replaces the fixture's counter and still increments Inits. The sizes it sets land in the
    // opening it precedes: the popup shows at 210 x 60, not the fixture's 150 x 80.
    Edit->Properties().OnInitPopup = [this](pc::TObject*) {
        ++Inits;
        Edit->Properties().SetPopupWidth(210);
        Edit->Properties().SetPopupHeight(60);
    };
    Open();
    EXPECT_EQ(Edit->PopupWindow()->Width(), 210);
    EXPECT_EQ(Edit->PopupWindow()->Height(), 60);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(DropDownEditTest, ThePopupIsAlignedToTheEditorAsItsPropertiesSay) {
    Edit->Properties().SetPopupWidth(100);
    // E is the editor's bottom-left corner in screen coordinates, where a vertical popup's top
    // edge lies.
    const TPoint E = Edit->ClientToScreen({0, Edit->Height()});
    // The editor is 150 wide and the popup 100, leaving 50. Left justify puts the popup at E.X;
    // right justify aligns the right edges, at E.X + 50; centre splits the 50, at E.X + 25.
    const struct {
        pf::TAlignment Alignment;
        int Left;
    } Cases[] = {
        {pf::taLeftJustify, E.X}, {pf::taRightJustify, E.X + 50}, {pf::taCenter, E.X + 25}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(static_cast<int>(C.Alignment));
        Edit->Properties().SetPopupAlignment(C.Alignment);
        Open();
        // The top is E.Y and the height is the fixture's 80 in every case.
        EXPECT_EQ(Edit->PopupWindow()->BoundsRect(), (TRect{C.Left, E.Y, C.Left + 100, E.Y + 80}));
        Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    }
}

// The popup's own window told to close asks the editor's properties first.
TEST_F(DropDownEditTest, ACloseQueryThatRefusesKeepsThePopupOpenWhenItsWindowIsToldToClose) {
    bool Refuse = true;
    int Queries = 0;
    // The query runs with the editor as sender. Queries is checked as at least 1 because one close
    // may ask it more than once.
    Edit->Properties().OnCloseQuery = [&](pc::TObject* Sender, bool& CanClose) {
        EXPECT_EQ(Sender, Edit);
        ++Queries;
        if (Refuse) CanClose = false;
    };
    Open();
    // WM_CLOSE goes straight to the popup's own window rather than through the editor.
    pc::SendMessage(Edit->PopupWindow()->Handle(), pw::WM_CLOSE, 0, 0);
    testsupport::PumpUntilIdle();
    EXPECT_GE(Queries, 1);
    EXPECT_TRUE(Edit->DroppedDown());
    // With refusal lifted, the same message closes the popup, and only this closing reaches
    // OnCloseUp.
    Refuse = false;
    Queries = 0;
    pc::SendMessage(Edit->PopupWindow()->Handle(), pw::WM_CLOSE, 0, 0);
    testsupport::PumpUntilIdle();
    EXPECT_GE(Queries, 1);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(CloseUps, 1);
}

TEST_F(DropDownEditTest, AUserResizedPopupReopensAtTheUsersSizeOnlyWhenSizeable) {
    for (const bool Sizeable : {true, false}) {
        SCOPED_TRACE(Sizeable);
        // Each round resets 150 x 80, because the sizeable round writes the user's size back into
        // the properties.
        Edit->Properties().SetPopupWidth(150);
        Edit->Properties().SetPopupHeight(80);
        Edit->Properties().SetPopupSizeable(Sizeable);
        // The system panel style follows Sizeable, giving the sizeable popup a grip at its
        // bottom-right corner.
        Edit->Properties().SetPopupSysPanelStyle(Sizeable);
        Open();
        TcxCustomEditPopupWindow& Popup = *Edit->PopupWindow();
        const TRect Before = Popup.BoundsRect();
        // Where the grip of a sizeable popup lies: its bottom right corner.
        const TPoint From{Before.Right - 6, Before.Bottom - 6};
        // Drags 40 right and 30 down. A sizeable popup grows to 150 + 40 = 190 by 80 + 30 = 110;
        // the other must stay 150 x 80.
        Input.Press(From);
        Input.MoveTo({From.X + 40, From.Y + 30});
        Input.Release({From.X + 40, From.Y + 30});
        const TRect After = Popup.BoundsRect();
        EXPECT_EQ(After.Right - After.Left, Sizeable ? 190 : 150);
        EXPECT_EQ(After.Bottom - After.Top, Sizeable ? 110 : 80);
        Input.TypeKey(pw::VK_ESCAPE, "\x1B");
        ASSERT_FALSE(Edit->DroppedDown());
        // The user's size is stored into PopupWidth and PopupHeight once the popup closes, so the
        // next opening uses it.
        EXPECT_EQ(Edit->Properties().PopupWidth(), Sizeable ? 190 : 150);
        EXPECT_EQ(Edit->Properties().PopupHeight(), Sizeable ? 110 : 80);
        // Focus is set again so the F4 typed by Open reaches the editor.
        Edit->SetFocus();
        testsupport::PumpUntilIdle();
        Open();
        EXPECT_EQ(Edit->PopupWindow()->Width(), Sizeable ? 190 : 150);
        EXPECT_EQ(Edit->PopupWindow()->Height(), Sizeable ? 110 : 80);
        Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    }
}

// Alt+Up opens a closed popup just as Alt+Down does, and a second Alt+Up closes it with the toggle
// reason.
TEST_F(DropDownEditTest, AltUpOpensAsAltDownDoes) {
    AltKey(pw::VK_UP);
    EXPECT_TRUE(Edit->DroppedDown());
    AltKey(pw::VK_UP);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonToggle);
}

TEST_F(DropDownEditTest, EnterAndEscapeThatCloseThePopupPressNoButtonOfTheForm) {
    // Ok is the form's default button and Cancel its cancel button, the two that Enter and Esc
    // would otherwise press.
    auto& Ok = Form->Own<pf::TButton>();
    Ok.SetParent(Form);
    Ok.SetBoundsRect({10, 100, 85, 125});
    Ok.Default = true;
    auto& Cancel = Form->Own<pf::TButton>();
    Cancel.SetParent(Form);
    Cancel.SetBoundsRect({90, 100, 165, 125});
    Cancel.Cancel = true;
    int OkClicks = 0, CancelClicks = 0;
    Ok.OnClick = [&](pc::TObject*) { ++OkClicks; };
    Cancel.OnClick = [&](pc::TObject*) { ++CancelClicks; };
    // Pumps so the new buttons have settled before the popup opens.
    testsupport::PumpUntilIdle();
    Open();
    Input.TypeKey(pw::VK_RETURN, "\r");
    ASSERT_FALSE(Edit->DroppedDown());
    Open();
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    ASSERT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(OkClicks, 0);
    EXPECT_EQ(CancelClicks, 0);
    // With the popup closed Enter is the form's.
    Input.TypeKey(pw::VK_RETURN, "\r");
    // Once the popup is shut, Enter presses the default button exactly once.
    EXPECT_EQ(OkClicks, 1);
}

TEST_F(DropDownEditTest, OnlyTheDropDownButtonOpensThePopup) {
    // A second, plain button is added, so the edit has two buttons in its view info.
    Edit->Properties().Buttons().Add();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Edit->EditViewInfo().ButtonsInfo.size(), 2u);
    // Index 1 is clicked first, while the popup is closed, so a wrong opening would show; then
    // index 0 opens it.
    for (int Index : {1, 0}) {
        SCOPED_TRACE(Index);
        const TcxEditButtonViewInfo& B =
            Edit->EditViewInfo().ButtonsInfo.at(static_cast<std::size_t>(Index));
        const TPoint At = Edit->ClientToScreen(
            {(B.Bounds.Left + B.Bounds.Right) / 2, (B.Bounds.Top + B.Bounds.Bottom) / 2});
        Input.Click(At);
        // Only the button at DropDownButtonIndex may open the popup.
        EXPECT_EQ(Edit->DroppedDown(), Index == Edit->Properties().DropDownButtonIndex());
    }
}

TEST_F(DropDownEditTest, APasteThatChangesTheTextOpensThePopup) {
    struct Case {
        bool ImmediateDropDown;
        const char* Pasted;
        bool Opens;
    };
    // Pasting "xyz" over "abc" opens the popup only with ImmediateDropDown on. Pasting "abc" over
    // "abc" changes nothing, so it opens nothing either.
    const Case Cases[] = {{true, "xyz", true}, {false, "xyz", false}, {true, "abc", false}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Pasted) + (C.ImmediateDropDown ? " immediate" : ""));
        Edit->Properties().SetImmediateDropDown(C.ImmediateDropDown);
        Edit->SetText("abc");
        // Selecting all makes the paste replace the whole text.
        Edit->SelectAll();
        pf::Clipboard().SetAsText(C.Pasted);
        Input.HoldKey(pw::VK_CONTROL);
        Input.TypeKey('V', QString(QChar(0x16)));
        Input.ReleaseKey(pw::VK_CONTROL);
        // Pumps so any opening the paste set off has run before the checks.
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->Text(), C.Pasted);
        EXPECT_EQ(Edit->DroppedDown(), C.Opens);
        // Closes the popup if it opened, so each round starts closed.
        Edit->SetDroppedDown(false);
    }
}

TEST_F(DropDownEditTest, F4WithCtrlOrShiftStillToggles) {
    for (const int Modifier : {pw::VK_CONTROL, pw::VK_SHIFT}) {
        SCOPED_TRACE(Modifier);
        // Ctrl or Shift held around F4 must not stop the toggle: one F4 opens, the next closes
        // with the toggle reason.
        Input.HoldKey(Modifier);
        Input.TypeKey(pw::VK_F4);
        Input.ReleaseKey(Modifier);
        EXPECT_TRUE(Edit->DroppedDown());
        Input.HoldKey(Modifier);
        Input.TypeKey(pw::VK_F4);
        Input.ReleaseKey(Modifier);
        EXPECT_FALSE(Edit->DroppedDown());
        EXPECT_EQ(Edit->CloseReason(), CloseReasonToggle);
    }
}

TEST_F(DropDownEditTest, APopupOfTheHorizontalDirectionOpensBesideTheEditor) {
    // With the horizontal direction, the popup's left edge sits at the editor's right edge, E, and
    // it keeps the fixture's width of 150.
    Edit->Properties().SetPopupDirectionVertical(false);
    Open();
    const TRect P = Edit->PopupWindow()->BoundsRect();
    const TPoint E = Edit->ClientToScreen({Edit->Width(), 0});
    EXPECT_EQ(P.Left, E.X);
    EXPECT_EQ(P.Right - P.Left, 150);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(DropDownEditTest, AClickOnTheDropDownButtonOfAnOpenPopupClosesItForGood) {
    // The centre of button 0, the drop-down button, in screen coordinates, is used for every click
    // below.
    const TcxEditButtonViewInfo& B = Edit->EditViewInfo().ButtonsInfo.at(0);
    const TPoint At = Edit->ClientToScreen(
        {(B.Bounds.Left + B.Bounds.Right) / 2, (B.Bounds.Top + B.Bounds.Bottom) / 2});
    Input.Click(At);
    ASSERT_TRUE(Edit->DroppedDown());
    // The second click closes the popup. Inits and CloseUps staying at 1 show that it did not also
    // start a new opening.
    Input.Click(At);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Inits, 1);
    EXPECT_EQ(CloseUps, 1);
    // A third click opens it again.
    Input.MoveTo(Form->ClientToScreen({300, 250}));
    Input.Click(At);
    EXPECT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Inits, 2);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

// The pointer may rest on the button, or visit the open popup and come back before the click
// that closes it; either way that click closes the popup and opens nothing.
TEST_F(DropDownEditTest, AClickOnTheDropDownButtonClosesThePopupAfterThePointerVisitedIt) {
    const TcxEditButtonViewInfo& B = Edit->EditViewInfo().ButtonsInfo.at(0);
    const TPoint At = Edit->ClientToScreen(
        {(B.Bounds.Left + B.Bounds.Right) / 2, (B.Bounds.Top + B.Bounds.Bottom) / 2});
    Input.Click(At);
    ASSERT_TRUE(Edit->DroppedDown());
    const TRect P = Edit->PopupWindow()->BoundsRect();
    // Moves to the popup's centre and back to the button, so the closing click follows a visit to
    // the popup.
    Input.MoveTo({(P.Left + P.Right) / 2, (P.Top + P.Bottom) / 2});
    Input.MoveTo(At);
    Input.Click(At);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Inits, 1);
    EXPECT_EQ(CloseUps, 1);
    // Closes the popup if the test failed, so the fixture does not tear down with it open.
    if (Edit->DroppedDown()) Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(DropDownEditTest, WithImmediatePostAnAcceptedPopupPostsTheTypedText) {
    // With ImmediatePost on, the value accepted from the popup is posted as the edit value.
    Edit->Properties().SetImmediatePost(true);
    int Values = 0;
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { ++Values; };
    // End then x makes "abcx"; the typed character also opens the popup, since ImmediateDropDown
    // is on by default.
    Input.TypeKey(pw::VK_END);
    Input.TypeKey('X', "x");
    ASSERT_TRUE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_RETURN, "\r");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonAccept);
    EXPECT_EQ(Edit->EditValue().AsString(), "abcx");
    EXPECT_GE(Values, 1);
    // The handler captures the local Values, so it is cleared before the test body ends and the
    // editor outlives it.
    Edit->Properties().OnEditValueChanged = nullptr;
}

TEST_F(DropDownEditTest, ThePopupEventsComeInTheirOrderAndSeeThePopupAsTheyShould) {
    std::vector<std::string> Events;
    auto& P = Edit->Properties();
    // Each handler records its event and whether the editor reports itself dropped down at that
    // moment.
    P.OnInitPopup = [&](pc::TObject*) {
        Events.push_back(std::string("init ") + (Edit->DroppedDown() ? "open" : "closed"));
    };
    P.OnPopup = [&](pc::TObject*) {
        Events.push_back(std::string("popup ") + (Edit->DroppedDown() ? "open" : "closed"));
    };
    P.OnPopupClosed = [&](pc::TObject*) {
        Events.push_back(std::string("closed ") + (Edit->DroppedDown() ? "open" : "closed"));
    };
    P.OnCloseUp = [&](pc::TObject*) {
        Events.push_back("close up " + std::to_string(static_cast<int>(Edit->CloseReason())) +
                         (Edit->DroppedDown() ? " open" : " closed"));
    };
    Open();
    Input.TypeKey(pw::VK_RETURN, "\r");
    // Init sees the popup still closed and the popup event sees it open. OnPopupClosed comes
    // before OnCloseUp, and both see it closed. The number in the close-up entry is the int of the
    // reason that Enter's closing left.
    EXPECT_EQ(Events, (std::vector<std::string>{"init closed", "popup open", "closed closed",
                                                "close up 4 closed"}));
}

// A repository item of drop-down edit properties.
class TDropDownItem : public TcxEditRepositoryItem {
public:
    // A repository item whose properties are plain drop-down edit properties.
    explicit TDropDownItem(pc::TComponent* AOwner) : TcxEditRepositoryItem(AOwner) {
        // Called from this constructor, where virtual calls already reach the GetPropertiesClass
        // override below.
        CreateProperties();
    }

protected:
    // Names the class CreateProperties builds, so Item.Properties() can be cast to
    // TcxCustomDropDownEditProperties.
    const TcxCustomEditPropertiesClass& GetPropertiesClass() const override {
        return TcxCustomDropDownEditProperties::ClassRef();
    }
};

TEST_F(DropDownEditTest, EachPopupEventFiresOnTheOwnPropertiesThenOnTheRepositoryItems) {
    std::vector<std::string> Events;
    auto& Own = Edit->Properties();
    Own.OnInitPopup = [&](pc::TObject*) { Events.push_back("own init"); };
    Own.OnPopup = [&](pc::TObject*) { Events.push_back("own popup"); };
    Own.OnPopupClosed = [&](pc::TObject*) { Events.push_back("own closed"); };
    Own.OnCloseUp = [&](pc::TObject*) { Events.push_back("own close up"); };
    Own.OnCloseQuery = [&](pc::TObject*, bool&) { Events.push_back("own query"); };
    // The item is owned by the form and carries its own set of properties, with its own handlers,
    // separate from the editor's.
    auto& Item = Form->Own<TDropDownItem>();
    auto& Shared = static_cast<TcxCustomDropDownEditProperties&>(Item.Properties());
    // The shared properties get the same fixed 150 x 80 size as the editor's own.
    Shared.SetPopupAutoSize(false);
    Shared.SetPopupWidth(150);
    Shared.SetPopupHeight(80);
    Shared.OnInitPopup = [&](pc::TObject*) { Events.push_back("item init"); };
    Shared.OnPopup = [&](pc::TObject*) { Events.push_back("item popup"); };
    Shared.OnPopupClosed = [&](pc::TObject*) { Events.push_back("item closed"); };
    Shared.OnCloseUp = [&](pc::TObject*) { Events.push_back("item close up"); };
    Shared.OnCloseQuery = [&](pc::TObject*, bool&) { Events.push_back("item query"); };
    // Attaching the item and pumping make the editor use it before the popup opens.
    Edit->SetRepositoryItem(&Item);
    testsupport::PumpUntilIdle();
    Open();
    // WM_CLOSE on the popup closes it and asks the close queries along the way.
    pc::SendMessage(Edit->PopupWindow()->Handle(), pw::WM_CLOSE, 0, 0);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    // Each query is asked of both, the own first.
    std::vector<std::string> Queries;
    std::vector<std::string> Rest;
    // Queries are split out because their number may vary; every other event must come exactly
    // once.
    for (const std::string& E : Events)
        (E.ends_with("query") ? Queries : Rest).push_back(E);
    ASSERT_FALSE(Queries.empty());
    // Queries are checked in pairs: each own query must be followed at once by the item's.
    for (std::size_t I = 0; I + 1 < Queries.size(); I += 2) {
        EXPECT_EQ(Queries[I], "own query");
        EXPECT_EQ(Queries[I + 1], "item query");
    }
    // For each event the editor's own handler runs first, then the item's.
    EXPECT_EQ(Rest, (std::vector<std::string>{"own init", "item init", "own popup", "item popup",
                                              "own closed", "item closed", "own close up",
                                              "item close up"}));
    // Detaches the item so no later event reaches handlers that capture the local Events.
    Edit->SetRepositoryItem(nullptr);
}

// An editor freed while its popup's showing is still queued takes the message away and closes
// the opening it had begun.
TEST_F(DropDownEditTest, AnEditorFreedWithItsPopupQueuedFinishesTheOpening) {
    // No pump follows, so init has run but the showing is still queued.
    Edit->SetDroppedDown(true);
    ASSERT_EQ(Inits, 1);
    // The handle is kept so the message queue can be checked after the editor is freed.
    const pw::HWND PopupHandle = Edit->PopupWindow()->Handle();
    // Freeing the editor finishes the opening it began: one finalisation and one close-up.
    Form->FreeComponent(*Edit);
    Edit = nullptr;
    EXPECT_EQ(Finalized, 1);
    EXPECT_EQ(CloseUps, 1);
    pw::MSG Pending{};
    // PM_NOREMOVE only looks. Nothing may still be queued for the popup's window.
    EXPECT_FALSE(pc::PeekMessage(Pending, PopupHandle, 0, 0, pc::PM_NOREMOVE));
    testsupport::PumpUntilIdle();
    // After the pump, no popup event has fired, so the queued showing really went away.
    EXPECT_EQ(Popups, 0);
}

TEST_F(DropDownEditTest, PropertiesChangedWhileOpenReachTheOpenPopup) {
    Open();
    TcxCustomEditPopupWindow& Popup = *Edit->PopupWindow();
    // The client edge is checked off first, so the change below is the one the open popup shows.
    ASSERT_FALSE(Popup.ClientEdge);
    // Each setting changed on the properties must appear on the popup window while it stays open.
    Edit->Properties().SetPopupClientEdge(true);
    Edit->Properties().SetPopupSysPanelStyle(true);
    Edit->Properties().SetPopupMinWidth(120);
    EXPECT_TRUE(Popup.ClientEdge);
    EXPECT_TRUE(Popup.SysPanelStyle);
    EXPECT_EQ(Popup.MinWidth, 120);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(DropDownEditTest, TheButtonOpensAndAClickOutsideCloses) {
    const TcxEditButtonViewInfo& B = Edit->EditViewInfo().ButtonsInfo.at(0);
    Input.Click(Edit->ClientToScreen(
        {(B.Bounds.Left + B.Bounds.Right) / 2, (B.Bounds.Top + B.Bounds.Bottom) / 2}));
    ASSERT_TRUE(Edit->DroppedDown());
    const TRect P = Edit->PopupWindow()->BoundsRect();
    const TPoint E = Edit->ClientToScreen({0, Edit->Height()});
    // The default left alignment puts the popup under the editor, at E, with the fixture's 150 x
    // 80.
    EXPECT_EQ(P, (TRect{E.X, E.Y, E.X + 150, E.Y + 80}));
    // A click outside the popup and editor closes it with no reason, so nothing is accepted.
    Input.Click(Form->ClientToScreen({300, 250}));
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonNone);
    EXPECT_EQ(CloseUps, 1);
}

TEST_F(DropDownEditTest, TabWithPostOnTabAcceptsAndMovesOn) {
    // Tab closes with the Tab reason only when the properties ask for it; either way the focus
    // moves to the next control.
    auto& Next = Form->Own<TcxTextEdit>();
    // Next, a second text edit under the editor, is where Tab moves the focus.
    Next.SetParent(Form);
    Next.SetBoundsRect({10, 50, 160, 71});
    Next.HandleNeeded();
    struct Case {
        bool PostOnTab;
        TcxEditCloseUpReason Reason;
    };
    // PostPopupValueOnTab gives the tab reason; without it the reason stays none.
    for (const Case C : {Case{true, CloseReasonTab}, Case{false, CloseReasonNone}}) {
        SCOPED_TRACE(C.PostOnTab);
        Edit->Properties().SetPostPopupValueOnTab(C.PostOnTab);
        // The focus returns to the editor each round, since the previous Tab moved it to Next.
        Edit->SetFocus();
        testsupport::PumpUntilIdle();
        Open();
        Input.TypeKey(pw::VK_TAB, "\t");
        EXPECT_FALSE(Edit->DroppedDown());
        EXPECT_EQ(Edit->CloseReason(), C.Reason);
        // Focus moves to Next in both rounds, and the text is left as it was.
        EXPECT_TRUE(Next.IsContainerFocused());
        EXPECT_EQ(Edit->Text(), "abc");
    }
    // One close-up per round.
    EXPECT_EQ(CloseUps, 2);
}

TEST_F(DropDownEditTest, AnotherControlTakingTheFocusClosesThePopupOnceAndLeavesTheEditor) {
    auto& Next = Form->Own<TcxTextEdit>();
    Next.SetParent(Form);
    Next.SetBoundsRect({10, 50, 160, 71});
    Next.HandleNeeded();
    int Exits = 0;
    // Checks at exit time that the popup is already closed, and counts how often the editor is
    // left.
    Edit->OnExit = [&](pc::TObject*) {
        EXPECT_FALSE(Edit->DroppedDown()) << "the popup closes before the editor is left";
        ++Exits;
    };
    Open();
    // Giving the focus to another control must close the popup once, with no reason, before the
    // editor's OnExit runs.
    Next.SetFocus();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Next.IsContainerFocused());
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonNone);
    EXPECT_EQ(CloseUps, 1);
    EXPECT_EQ(Finalized, 1);
    EXPECT_EQ(Exits, 1);
    // Cleared because the handler captures the local Exits.
    Edit->OnExit = nullptr;
}

TEST_F(DropDownEditTest, TheCloseButtonFollowsTheStyleAndDiscards) {
    // The system panel shows the close button the edit style asks for; a click on it closes
    // with no reason, so the popup's value is discarded.
    Edit->Properties().SetPopupSizeable(true);
    // Sizeable with the system panel style, so the popup has a panel where the close button can
    // show.
    Edit->Properties().SetPopupSysPanelStyle(true);
    EXPECT_TRUE(static_cast<TcxCustomEditStyle&>(Edit->Style()).PopupCloseButton());
    Open();
    // CloseButtonRect is in the popup's own client coordinates, so the click converts it with the
    // popup's ClientToScreen.
    const TRect B = Edit->PopupWindow()->EditViewInfo().CloseButtonRect;
    ASSERT_FALSE(pg::IsRectEmpty(B));
    Input.Click(
        Edit->PopupWindow()->ClientToScreen({(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2}));
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonNone);
    EXPECT_EQ(CloseUps, 1);

    // A state style writes the option into the normal style, which the popup reads.
    static_cast<TcxCustomEditStyle&>(Edit->StyleFocused()).SetPopupCloseButton(false);
    // Setting the option on the focused style changes what the normal style reports.
    EXPECT_FALSE(static_cast<TcxCustomEditStyle&>(Edit->Style()).PopupCloseButton());
    Open();
    // The second opening is left open; the popup now has no close button rectangle.
    EXPECT_TRUE(pg::IsRectEmpty(Edit->PopupWindow()->EditViewInfo().CloseButtonRect));
}

TEST_F(DropDownEditTest, NoHintShowsOverTheEditorOfAnOpenPopup) {
    // A hint is set, so without the popup the editor and its inner text edit accept it.
    Edit->ShowHint = true;
    Edit->Hint = "a hint";
    // What the application asks the control under the pointer: non-zero refuses the hint.
    auto Asks = [this](pf::TControl& Control) {
        pf::THintInfo Info;
        Info.HintControl = &Control;
        Info.CursorPos = {20, 10};
        Info.CursorRect = Control.ClientRect();
        Info.HintStr = Edit->Hint;
        return Control.Perform(pf::CM_HINTSHOW, 0, reinterpret_cast<pc::LPARAM>(&Info));
    };
    EXPECT_EQ(Asks(*Edit), 0);
    EXPECT_EQ(Asks(Edit->InnerTextEdit()), 0);
    Open();
    // While the popup is open, both the editor and its inner text edit refuse the hint.
    EXPECT_NE(Asks(*Edit), 0);
    EXPECT_NE(Asks(Edit->InnerTextEdit()), 0);
    // F4 closes the popup, after which the editor accepts the hint again.
    Input.TypeKey(pw::VK_F4);
    EXPECT_EQ(Asks(*Edit), 0);
}

TEST_F(DropDownEditTest, TheWindowGoingClosesThePopupFirst) {
    Open();
    bool EditWindowDuringCloseUp = false;
    Edit->Properties().OnCloseUp = [&](pc::TObject*) {
        // Records whether the editor still has its window while the close-up handler runs.
        EditWindowDuringCloseUp = Edit->HandleAllocated();
    };
    // Destroying the editor's window closes the popup first, with no reason, while the window
    // still exists, and also takes the popup's window away.
    Edit->DestroyWindowHandle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_TRUE(EditWindowDuringCloseUp);
    EXPECT_EQ(Edit->CloseReason(), CloseReasonNone);
    EXPECT_EQ(Finalized, 1);
    EXPECT_FALSE(Edit->PopupWindow()->HandleAllocated());

    // An opening still queued goes with the popup's window: nothing shows afterwards.
    Edit->HandleNeeded();
    // The editor gets a new window and the queue is pumped before the second part begins.
    testsupport::PumpUntilIdle();
    // An opening is queued, and the window is destroyed before the queue runs.
    Edit->SetDroppedDown(true);
    Edit->DestroyWindowHandle();
    Edit->HandleNeeded();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    // The queued opening runs init and finalisation. Popups stays at the 1 from the first part, so
    // nothing showed after the window went.
    EXPECT_EQ(Inits, 2);
    EXPECT_EQ(Finalized, 2);
    EXPECT_EQ(Popups, 1);
}

TEST_F(DropDownEditTest, TheDropDownButtonShowsPressedWhileOpenWhenAsked) {
    struct Case {
        bool ShowPressed;
        bool Open;
        bool Pressed;
    };
    // The drop-down button shows pressed only when ShowDropDownButtonPressed is on and the popup
    // is open.
    const Case Cases[] = {
        {false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.ShowPressed << " " << C.Open);
        Edit->Properties().SetShowDropDownButtonPressed(C.ShowPressed);
        if (C.Open) Open();
        // Refreshes the view info so the button state is read as it stands now.
        Edit->ShortRefreshContainer(false);
        EXPECT_EQ(Edit->EditViewInfo().ButtonsInfo.at(0).State == ebsPressed, C.Pressed);
        // F4 closes the popup that this case opened.
        if (C.Open) Input.TypeKey(pw::VK_F4);
    }
}

// ---- the popup edit ----

class PopupEditTest : public ::testing::Test {
protected:
    // The panel spans 20,60 to 140,150 (120 x 90), has no alignment and is hidden; it is the usual
    // popup control. Inner is a text edit inside it.
    PopupEditTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Edit = &Form->Own<TcxPopupEdit>();
        Edit->SetParent(Form);
        Edit->SetBoundsRect({10, 10, 160, 31});
        Panel = &Form->Own<pf::TPanel>();
        Panel->SetParent(Form);
        Panel->SetBoundsRect({20, 60, 140, 150});
        Panel->SetAlign(pf::alNone);
        Panel->SetVisible(false);
        Inner = &Form->Own<TcxTextEdit>();
        Inner->SetParent(Panel);
        Inner->SetBoundsRect({5, 5, 105, 26});
        Form->Show();
        Edit->HandleNeeded();
        // The editor gets a window but neither text nor focus; tests that type set the focus
        // themselves.
        testsupport::PumpUntilIdle();
    }
    ~PopupEditTest() override { test::FreeTestForm(Owner); }
    // Clicks the centre of button 0, the drop-down button, in screen coordinates.
    void ClickButton() {
        const TcxEditButtonViewInfo& B = Edit->EditViewInfo().ButtonsInfo.at(0);
        Input.Click(Edit->ClientToScreen(
            {(B.Bounds.Left + B.Bounds.Right) / 2, (B.Bounds.Top + B.Bounds.Bottom) / 2}));
    }

    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    TcxPopupEdit* Edit = nullptr;
    pf::TPanel* Panel = nullptr;
    TcxTextEdit* Inner = nullptr;
    testsupport::InputDriver Input;
};

TEST_F(PopupEditTest, WithoutAControlTheButtonDoesNothing) {
    // With no popup control set, a click on the button must not open anything.
    ClickButton();
    EXPECT_FALSE(Edit->DroppedDown());
}

// A click on the button of an open popup edit closes the popup for good, whether the pointer
// rested on the button or visited the popup first.
TEST_F(PopupEditTest, AClickOnTheButtonOfAnOpenPopupClosesItForGood) {
    Edit->Properties().SetPopupControl(Panel);
    Edit->Properties().SetPopupAutoSize(false);
    // One round where the pointer stays on the button and one where it visits the popup first.
    for (const bool Visits : {false, true}) {
        SCOPED_TRACE(Visits);
        ClickButton();
        ASSERT_TRUE(Edit->DroppedDown());
        if (Visits) {
            const TRect P = Edit->PopupWindow()->BoundsRect();
            Input.MoveTo({(P.Left + P.Right) / 2, (P.Top + P.Bottom) / 2});
        }
        ClickButton();
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Edit->DroppedDown());
        // Closes the popup if the round failed, so the next round starts closed.
        if (Edit->DroppedDown()) Input.TypeKey(pw::VK_ESCAPE, "\x1B");
        // Moves the pointer off the button, so the next round's first click comes after a move.
        Input.MoveTo(Form->ClientToScreen({300, 250}));
        testsupport::PumpUntilIdle();
    }
}

TEST_F(PopupEditTest, HostsTheControlAndGivesItBack) {
    Edit->Properties().SetPopupControl(Panel);
    Edit->Properties().SetPopupAutoSize(false);
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    // While hosted, the panel's parent is the popup window, and it is shown with client alignment.
    EXPECT_EQ(Panel->Parent(), Edit->PopupWindow());
    EXPECT_TRUE(Panel->Visible());
    EXPECT_EQ(Panel->Align(), pf::alClient);
    // With auto size off, the popup takes the popup edit's default 250 x 200.
    EXPECT_EQ(Edit->PopupWindow()->Width(), 250);
    EXPECT_EQ(Edit->PopupWindow()->Height(), 200);
    // Esc in the popup closes it.
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_FALSE(Edit->DroppedDown());
    // Closing restores the panel's parent, alignment, bounds and hidden state.
    EXPECT_EQ(Panel->Parent(), Form);
    EXPECT_EQ(Panel->Align(), pf::alNone);
    EXPECT_EQ(Panel->BoundsRect(), (TRect{20, 60, 140, 150}));
    EXPECT_FALSE(Panel->Visible());
}

// A popup control replaced or cleared while it is hosted still goes back to its parent, with
// its alignment, bounds and visibility, when the popup closes; the replacement stays where it
// is.
TEST_F(PopupEditTest, AControlReplacedWhileHostedGoesBackOnClosing) {
    auto& Other = Form->Own<pf::TPanel>();
    Other.SetParent(Form);
    Other.SetBoundsRect({150, 60, 250, 150});
    Other.SetVisible(false);
    // The popup control is replaced by another panel in one round and cleared in the other.
    const std::pair<const char*, pf::TControl*> Replacements[] = {{"another", &Other},
                                                                  {"none", nullptr}};
    for (const auto& [Name, Replacement] : Replacements) {
        SCOPED_TRACE(Name);
        // A fresh hosted panel is made each round, so each starts at its own bounds, hidden and on
        // the form.
        auto& Hosted = Form->Own<pf::TPanel>();
        Hosted.SetParent(Form);
        Hosted.SetBoundsRect({20, 160, 140, 250});
        Hosted.SetVisible(false);
        Edit->Properties().SetPopupControl(&Hosted);
        Edit->Properties().SetPopupAutoSize(false);
        ClickButton();
        ASSERT_TRUE(Edit->DroppedDown());
        ASSERT_EQ(Hosted.Parent(), Edit->PopupWindow());
        // The replacement happens while Hosted fills the open popup.
        Edit->Properties().SetPopupControl(Replacement);
        Edit->SetDroppedDown(false);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Edit->DroppedDown());
        // The closing must hand back Hosted, the control actually hosted, not the one PopupControl
        // now names.
        EXPECT_EQ(Hosted.Parent(), Form);
        EXPECT_EQ(Hosted.Align(), pf::alNone);
        EXPECT_EQ(Hosted.BoundsRect(), (TRect{20, 160, 140, 250}));
        EXPECT_FALSE(Hosted.Visible());
        // The replacement was never hosted, so it keeps its parent and bounds.
        EXPECT_EQ(Other.Parent(), Form);
        EXPECT_EQ(Other.BoundsRect(), (TRect{150, 60, 250, 150}));
    }
}

// A popup control replaced while the popup is opening leaves the replacement where it is: the
// control that fills the popup once it shows is the one taken into it.
TEST_F(PopupEditTest, AControlReplacedWhileOpeningStaysWhereItIs) {
    auto& Other = Form->Own<pf::TPanel>();
    Other.SetParent(Form);
    Other.SetBoundsRect({150, 60, 250, 150});
    Other.SetVisible(false);
    Edit->Properties().SetPopupControl(Panel);
    Edit->Properties().SetPopupAutoSize(false);
    // The opening is queued, and the control is replaced before the pump shows it.
    Edit->SetDroppedDown(true);
    Edit->Properties().SetPopupControl(&Other);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Panel->Parent(), Edit->PopupWindow());
    // The panel set before the opening began is the one taken in; it fills the popup's client
    // area.
    EXPECT_EQ(Panel->BoundsRect(), Edit->PopupWindow()->GetClientBounds());
    EXPECT_EQ(Other.Parent(), Form);
    EXPECT_EQ(Other.BoundsRect(), (TRect{150, 60, 250, 150}));
    Edit->SetDroppedDown(false);
    testsupport::PumpUntilIdle();
    // Closing gives the panel its parent and bounds back.
    EXPECT_EQ(Panel->Parent(), Form);
    EXPECT_EQ(Panel->BoundsRect(), (TRect{20, 60, 140, 150}));
}

// A hosted control freed after it has left PopupControl is forgotten: closing the popup does
// not touch it, and the popup control stays as it was.
TEST_F(PopupEditTest, AControlFreedAfterItsReplacementWhileHostedIsNotTouchedOnClosing) {
    auto& Other = Form->Own<pf::TPanel>();
    Other.SetParent(Form);
    Other.SetBoundsRect({150, 60, 250, 150});
    Other.SetVisible(false);
    auto& Hosted = Form->Own<pf::TPanel>();
    Hosted.SetParent(Form);
    Hosted.SetBoundsRect({20, 160, 140, 250});
    Hosted.SetVisible(false);
    Edit->Properties().SetPopupControl(&Hosted);
    Edit->Properties().SetPopupAutoSize(false);
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    ASSERT_EQ(Hosted.Parent(), Edit->PopupWindow());
    // Hosted is replaced while it is in the popup, then freed while still hosted.
    Edit->Properties().SetPopupControl(&Other);
    Form->FreeComponent(Hosted);
    Edit->SetDroppedDown(false);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    // The popup control stays Other, and closing leaves Other where it was.
    EXPECT_EQ(Edit->Properties().PopupControl(), &Other);
    EXPECT_EQ(Other.Parent(), Form);
    EXPECT_EQ(Other.BoundsRect(), (TRect{150, 60, 250, 150}));
    EXPECT_FALSE(Other.Visible());
}

// Whether the stream holds the popup edit property Name (its name in full, as the stream writes
// it).
bool Holds(const pc::TMemoryStream& Stream, const std::string& Name) {
    // The name is searched with the "Properties." prefix and one leading byte holding its length.
    // For example "Properties.PopupWidth" has 21 characters, so the key is the byte 21 followed by
    // those 21 characters.
    const std::string Full = "Properties." + Name;
    // Copies the stream's bytes into a string so find can search them.
    const std::string Written(Stream.Bytes().begin(), Stream.Bytes().end());
    return Written.find(std::string(1, static_cast<char>(Full.size())) + Full) != std::string::npos;
}

// Each published setting of a popup edit that differs from the popup edit's default goes into
// a form stream and comes back in a fresh popup edit; one at its default stays out, the mask
// excepted. A minimum below its default reads before the size it bounds, so a small popup
// comes back small; the popup control comes back by name.
TEST_F(PopupEditTest, EachSettingSurvivesAFormStreamAndDefaultsStayOut) {
    // The panel gets a name, so a stream can refer to it as the popup control.
    Panel->Name = "HostedPanel";
    // Each case has the streamed property name, a setter for the source and a check for the copy.
    struct Case {
        const char* Name;
        std::function<void(TcxPopupEditProperties&)> Set;
        std::function<void(TcxPopupEditProperties&)> Check;
    };
    const Case Cases[] = {
        {"ImmediatePopup", [](auto& P) { P.SetImmediatePopup(false); },
         [](auto& P) { EXPECT_FALSE(P.ImmediatePopup()); }},
        {"ImmediateDropDown", [](auto& P) { P.SetImmediateDropDown(false); },
         [](auto& P) { EXPECT_FALSE(P.ImmediateDropDown()); }},
        {"PopupAutoSize", [](auto& P) { P.SetPopupAutoSize(false); },
         [](auto& P) { EXPECT_FALSE(P.PopupAutoSize()); }},
        {"PopupClientEdge", [](auto& P) { P.SetPopupClientEdge(true); },
         [](auto& P) { EXPECT_TRUE(P.PopupClientEdge()); }},
        {"PopupControl", [this](auto& P) { P.SetPopupControl(Panel); },
         [this](auto& P) { EXPECT_EQ(P.PopupControl(), Panel); }},
        {"PopupHeight",
         [](auto& P) {
             // The minimum of 50 lies below the default of 100. The copy's height of 60 survives
             // only if the minimum is read before the height.
             P.SetPopupMinHeight(50);
             P.SetPopupHeight(60);
         },
         [](auto& P) {
             EXPECT_EQ(P.PopupMinHeight(), 50);
             EXPECT_EQ(P.PopupHeight(), 60);
         }},
        {"PopupMinHeight", [](auto& P) { P.SetPopupMinHeight(120); },
         [](auto& P) {
             // A minimum of 120 lies below the default height of 200, so the height stays 200 and
             // only the minimum is written.
             EXPECT_EQ(P.PopupMinHeight(), 120);
             EXPECT_EQ(P.PopupHeight(), 200);
         }},
        {"PopupWidth",
         [](auto& P) {
             // The width is set just above a lowered minimum of 40, which must again be read first
             // for 45 to come back.
             P.SetPopupMinWidth(40);
             P.SetPopupWidth(45);
         },
         [](auto& P) {
             EXPECT_EQ(P.PopupMinWidth(), 40);
             EXPECT_EQ(P.PopupWidth(), 45);
         }},
        {"PopupMinWidth", [](auto& P) { P.SetPopupMinWidth(300); },
         [](auto& P) {
             // A minimum of 300 lifts the default width of 250 to 300, so the copy must read both.
             EXPECT_EQ(P.PopupMinWidth(), 300);
             EXPECT_EQ(P.PopupWidth(), 300);
         }},
        // 0: the editor's width.
        {"PopupWidth", [](auto& P) { P.SetPopupWidth(0); },
         [](auto& P) { EXPECT_EQ(P.PopupWidth(), 0); }},
        {"PopupSizeable", [](auto& P) { P.SetPopupSizeable(false); },
         [](auto& P) { EXPECT_FALSE(P.PopupSizeable()); }},
        {"PopupSysPanelStyle", [](auto& P) { P.SetPopupSysPanelStyle(true); },
         [](auto& P) { EXPECT_TRUE(P.PopupSysPanelStyle()); }},
        {"PopupAlignment", [](auto& P) { P.SetPopupAlignment(pf::taCenter); },
         [](auto& P) {
             EXPECT_EQ(P.PopupAlignment(), pf::taCenter);
             EXPECT_EQ(P.PopupHorzAlignment(), 1);
         }},
        {"PostPopupValueOnTab", [](auto& P) { P.SetPostPopupValueOnTab(true); },
         [](auto& P) { EXPECT_TRUE(P.PostPopupValueOnTab()); }},
        {"ButtonGlyph.Data",
         [](auto& P) {
             pf::TBitmap Glyph;
             Glyph.SetSize(6, 6);
             // One pixel is drawn, so the check can tell that the pixels travel, not just the
             // size.
             Glyph.Canvas().SetPixel(1, 4, pg::clBlue);
             P.SetButtonGlyph(&Glyph);
         },
         [](auto& P) {
             ASSERT_NE(P.ButtonGlyph(), nullptr);
             EXPECT_EQ(P.ButtonGlyph()->Width(), 6);
             EXPECT_EQ(P.ButtonGlyph()->Canvas().Pixel(1, 4), pg::clBlue);
             EXPECT_EQ(P.Buttons().Items(P.DropDownButtonIndex()).Kind(), bkGlyph);
         }},
        {"MaskKind",
         [](auto& P) {
             // The mask kind is set together with a mask written in that kind.
             P.SetMaskKind(emkRegExprEx);
             P.SetEditMask("[a-f]+");
         },
         [](auto& P) {
             EXPECT_EQ(P.MaskKind(), emkRegExprEx);
             EXPECT_EQ(P.EditMask(), "[a-f]+");
         }},
        {"EditMask", [](auto& P) { P.SetEditMask("00-00;1;_"); },
         [](auto& P) { EXPECT_EQ(P.EditMask(), "00-00;1;_"); }},
        {"CaseInsensitive", [](auto& P) { P.SetCaseInsensitive(false); },
         [](auto& P) { EXPECT_FALSE(P.CaseInsensitive()); }},
    };
    // Names that a default popup edit's stream must not contain.
    const char* const Defaulted[] = {"ImmediatePopup",      "ImmediateDropDown",  "PopupAutoSize",
                                     "PopupClientEdge",     "PopupControl",       "PopupHeight",
                                     "PopupMinHeight",      "PopupWidth",         "PopupMinWidth",
                                     "PopupSizeable",       "PopupSysPanelStyle", "PopupAlignment",
                                     "PostPopupValueOnTab", "ButtonGlyph.Data",   "MaskKind",
                                     "CaseInsensitive",     "LookupItems.Strings"};
    // A stream of the untouched fixture editor is the baseline for what defaults write.
    pc::TMemoryStream Defaults;
    Defaults.WriteComponent(*Edit);
    for (const char* Name : Defaulted)
        EXPECT_FALSE(Holds(Defaults, Name)) << Name;
    // EditMask is the exception: it is written even at its default.
    EXPECT_TRUE(Holds(Defaults, "EditMask"));

    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh source editor per case, so only the case's setting differs from the defaults.
        TcxPopupEdit& Source = Form->Own<TcxPopupEdit>();
        Source.SetParent(Form);
        C.Set(Source.Properties());
        pc::TMemoryStream Stream;
        Stream.WriteComponent(Source);
        // The changed setting must be written under its name.
        EXPECT_TRUE(Holds(Stream, C.Name));

        TcxPopupEdit& Copy = Form->Own<TcxPopupEdit>();
        Copy.SetParent(Form);
        // The copy reads from the start of the stream into a second fresh editor.
        Stream.SetPosition(0);
        Stream.ReadComponent(Copy);
        // The whole stream must be consumed, so nothing the source wrote is left unread.
        EXPECT_EQ(Stream.Position(), Stream.Size());
        C.Check(Copy.Properties());
    }
}

// The popup control named in a form stream is the one the copy opens with.
TEST_F(PopupEditTest, APopupControlReadFromAFormStreamOpensInThePopup) {
    Panel->Name = "HostedPanel";
    Edit->Properties().SetPopupControl(Panel);
    Edit->Properties().SetPopupAutoSize(false);
    pc::TMemoryStream Stream;
    // The stream holds the popup control as a name, which reading must resolve back to the panel.
    Stream.WriteComponent(*Edit);
    // The copy takes the place of the editor.
    TcxPopupEdit* Source = Edit;
    // Edit now names the copy, placed at 10,40 under the source, so ClickButton acts on the copy.
    Edit = &Form->Own<TcxPopupEdit>();
    Edit->SetParent(Form);
    Edit->SetBoundsRect({10, 40, 160, 61});
    Stream.SetPosition(0);
    Stream.ReadComponent(*Edit);
    // The source is hidden before the copy is opened.
    Source->SetVisible(false);
    testsupport::PumpUntilIdle();
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Panel->Parent(), Edit->PopupWindow());
    // Auto size was streamed as off, so the popup takes the default width of 250 rather than the
    // panel's.
    EXPECT_EQ(Edit->PopupWindow()->Width(), 250);
}

TEST_F(PopupEditTest, TheHostedControlTakesTheKeyboard) {
    // A panel takes no focus itself: its first tab stop does, and typing goes there; closing
    // gives the keyboard back to the editor.
    Edit->Properties().SetPopupControl(Panel);
    // Focus must be on the editor for F4 to open the popup.
    Edit->SetFocus();
    testsupport::PumpUntilIdle();
    Input.TypeKey(pw::VK_F4);
    ASSERT_TRUE(Edit->DroppedDown());
    // The panel takes no focus itself, so its first tab stop, Inner, is the one focused.
    EXPECT_TRUE(Inner->IsContainerFocused());
    Input.TypeKey('H', "h");
    Input.TypeKey('I', "i");
    EXPECT_EQ(Inner->Text(), "hi");
    // The characters went to Inner, and the editor's text stays empty.
    EXPECT_EQ(Edit->Text(), "");
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_FALSE(Edit->DroppedDown());
    // Esc, typed into the popup, closes it and gives the focus back to the editor.
    EXPECT_TRUE(Edit->IsContainerFocused());
}

TEST_F(PopupEditTest, AClickOutsideClosesAndTheControlComesBack) {
    Edit->Properties().SetPopupControl(Panel);
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    // Auto size: the client takes the control's size.
    EXPECT_EQ(Edit->PopupWindow()->GetClientBounds().Width(), 120);
    Input.Click(Form->ClientToScreen({300, 250}));
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Panel->Parent(), Form);
    EXPECT_EQ(Panel->BoundsRect(), (TRect{20, 60, 140, 150}));
}

// A form hosted in the popup shows there without its border and gets it back with its place.
TEST_F(PopupEditTest, AFormAsPopupControlGetsItsBorderStyleBack) {
    // A form owned by the test owner, with no parent, hosted in the popup.
    auto& Hosted = Owner->Own<pf::TForm>();
    Hosted.SetBorderStyle(pf::bsDialog);
    Hosted.SetBoundsRect({300, 200, 420, 290});
    Edit->Properties().SetPopupControl(&Hosted);
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Hosted.Parent(), Edit->PopupWindow());
    // While hosted, its border style is none and it is shown.
    EXPECT_EQ(Hosted.BorderStyle(), pf::bsNone);
    EXPECT_TRUE(Hosted.Visible());
    Input.Click(Form->ClientToScreen({300, 250}));
    ASSERT_FALSE(Edit->DroppedDown());
    // Closing returns it to no parent, with its dialog border, its bounds and hidden.
    EXPECT_EQ(Hosted.Parent(), nullptr);
    EXPECT_EQ(Hosted.BorderStyle(), pf::bsDialog);
    EXPECT_EQ(Hosted.BoundsRect(), (TRect{300, 200, 420, 290}));
    EXPECT_FALSE(Hosted.Visible());
}

// An editor freed with its popup open gives the hosted control back first.
TEST_F(PopupEditTest, AnEditorFreedWhileOpenGivesTheControlBack) {
    Edit->Properties().SetPopupControl(Panel);
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    ASSERT_EQ(Panel->Parent(), Edit->PopupWindow());
    // The editor is freed while the panel fills its open popup.
    Form->FreeComponent(*Edit);
    Edit = nullptr;
    // Pumps so anything the free queued has run before the checks.
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Panel->Parent(), Form);
    EXPECT_EQ(Panel->Align(), pf::alNone);
    EXPECT_EQ(Panel->BoundsRect(), (TRect{20, 60, 140, 150}));
    EXPECT_FALSE(Panel->Visible());
}

// The user's size: the hosted control fills the resized popup, the next opening comes back at
// that size, and the grip never makes the popup smaller than 100 x 100.
TEST_F(PopupEditTest, AUserResizedPopupIsFilledByTheControlAndRemembered) {
    Edit->Properties().SetPopupControl(Panel);
    Edit->Properties().SetPopupAutoSize(false);
    // The grip lies on the system panel, below the hosted control.
    Edit->Properties().SetPopupSysPanelStyle(true);
    // Presses the grip 6 pixels in from the popup's bottom-right corner, drags by DX and DY,
    // releases, and pumps.
    const auto DragGrip = [&](int DX, int DY) {
        const TRect B = Edit->PopupWindow()->BoundsRect();
        const TPoint From{B.Right - 6, B.Bottom - 6};
        Input.Press(From);
        Input.MoveTo({From.X + DX, From.Y + DY});
        Input.Release({From.X + DX, From.Y + DY});
        testsupport::PumpUntilIdle();
    };
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->PopupWindow()->Width(), 250);
    EXPECT_EQ(Edit->PopupWindow()->Height(), 200);
    // A drag of 40 by 30 turns the default 250 x 200 into 290 x 230, and the panel follows to fill
    // the client.
    DragGrip(40, 30);
    EXPECT_EQ(Edit->PopupWindow()->Width(), 290);
    EXPECT_EQ(Edit->PopupWindow()->Height(), 230);
    EXPECT_EQ(Panel->BoundsRect(), Edit->PopupWindow()->GetClientBounds());
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    ASSERT_FALSE(Edit->DroppedDown());
    // After closing, the panel gets its own bounds back, not the popup's size.
    EXPECT_EQ(Panel->BoundsRect(), (TRect{20, 60, 140, 150}));
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->PopupWindow()->Width(), 290);
    EXPECT_EQ(Edit->PopupWindow()->Height(), 230);
    // A drag far past the top-left may not take the popup below the 100 x 100 minimums.
    DragGrip(-400, -400);
    EXPECT_GE(Edit->PopupWindow()->Width(), 100);
    EXPECT_GE(Edit->PopupWindow()->Height(), 100);
    EXPECT_EQ(Panel->BoundsRect(), Edit->PopupWindow()->GetClientBounds());
}

TEST_F(PopupEditTest, ACircularReferenceRaises) {
    // The form contains the editor, so hosting it in the editor's popup would be circular.
    Edit->Properties().SetPopupControl(Form);
    try {
        Edit->SetDroppedDown(true);
        // Reached only if no error was thrown.
        FAIL() << "no error";
    } catch (const EcxEditError& E) {
        EXPECT_STREQ(E.what(), "Circular referencing is not allowed");
    }
    // The failed opening leaves the popup closed.
    EXPECT_FALSE(Edit->DroppedDown());
}

// The editor itself, a panel that holds it short of the form, and its own popup window are
// circular too; the error leaves the editor closed and able to open with a sound control.
TEST_F(PopupEditTest, TheEditorItsHolderOrItsPopupAsControlRaise) {
    auto& Holder = Form->Own<pf::TPanel>();
    Holder.SetParent(Form);
    Holder.SetBoundsRect({200, 10, 400, 60});
    // The editor moves into Holder, so Holder holds it short of the form.
    Edit->SetParent(&Holder);
    Edit->SetBoundsRect({5, 5, 155, 26});
    testsupport::PumpUntilIdle();
    Edit->Properties().SetPopupControl(Panel);
    // A first opening with the panel shows that the setup opens normally.
    Edit->SetDroppedDown(true);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    Edit->SetDroppedDown(false);
    testsupport::PumpUntilIdle();
    // The editor itself, its holder and its own popup window are each set as the control in turn.
    const std::pair<const char*, pf::TControl*> Cases[] = {
        {"the editor", Edit}, {"its holder", &Holder}, {"its popup", Edit->PopupWindow()}};
    for (const auto& [Name, Control] : Cases) {
        SCOPED_TRACE(Name);
        Edit->Properties().SetPopupControl(Control);
        try {
            Edit->SetDroppedDown(true);
            // ADD_FAILURE records the failure and lets the loop go on to the next case.
            ADD_FAILURE() << "no error";
        } catch (const EcxEditError& E) {
            EXPECT_STREQ(E.what(), "Circular referencing is not allowed");
        }
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Edit->DroppedDown());
        // The error leaves the editor closed and still inside Holder.
        EXPECT_EQ(Edit->Parent(), &Holder);
    }
    // After the errors, a sound control opens and is handed back as usual.
    Edit->Properties().SetPopupControl(Panel);
    Edit->SetDroppedDown(true);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Panel->Parent(), Edit->PopupWindow());
    Edit->SetDroppedDown(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Panel->Parent(), Form);
}

// A popup control freed while it fills the open popup leaves PopupControl empty; the popup
// closes at a click outside without touching it, and the button then opens nothing.
TEST_F(PopupEditTest, APopupControlFreedWhileHostedIsForgotten) {
    Edit->Properties().SetPopupControl(Panel);
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    ASSERT_EQ(Panel->Parent(), Edit->PopupWindow());
    // The panel is freed while it fills the open popup; the fixture pointer is nulled to match.
    Form->FreeComponent(*Panel);
    Panel = nullptr;
    // The properties forget the freed control at once.
    EXPECT_EQ(Edit->Properties().PopupControl(), nullptr);
    Input.Click(Form->ClientToScreen({300, 250}));
    EXPECT_FALSE(Edit->DroppedDown());
    // With no control left, the button opens nothing.
    ClickButton();
    EXPECT_FALSE(Edit->DroppedDown());
}

// A control without a window of its own is hosted too: the popup itself takes the keyboard,
// so Esc closes it, and the control goes back to its parent.
TEST_F(PopupEditTest, AControlWithoutAWindowIsHostedAndEscClosesThePopup) {
    auto& Label = Form->Own<pf::TLabel>();
    Label.SetParent(Form);
    // Auto size is off so the label keeps the bounds set next.
    Label.SetAutoSize(false);
    Label.SetBoundsRect({20, 160, 140, 250});
    Label.SetCaption("hosted label");
    // A label has no window of its own, so the popup window itself keeps the keyboard.
    Edit->Properties().SetPopupControl(&Label);
    Edit->SetFocus();
    testsupport::PumpUntilIdle();
    Input.TypeKey(pw::VK_F4);
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Label.Parent(), Edit->PopupWindow());
    // The label fills the popup's client area while hosted.
    EXPECT_EQ(Label.BoundsRect(), Edit->PopupWindow()->GetClientBounds());
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Label.Parent(), Form);
    EXPECT_EQ(Label.BoundsRect(), (TRect{20, 160, 140, 250}));
    // It goes back to the form, with its bounds and visible as it was before.
    EXPECT_TRUE(Label.Visible());
    EXPECT_TRUE(Edit->IsContainerFocused());
}

// Esc taken by a popup that holds the keyboard closes it as Esc in the editor does: with the
// pointer resting on the drop-down button, the button shows released and the next click there,
// with no move, opens the popup again.
TEST_F(PopupEditTest, AStillClickOnTheButtonOpensAPopupClosedByEscInsideIt) {
    Edit->Properties().SetPopupControl(Panel);
    ClickButton();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    // Checks that the focused window lies inside the popup, so the Esc that follows is taken
    // there.
    ASSERT_TRUE(Edit->PopupWindow()->ContainsControl(pf::FindControl(pw::GetFocus())));
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(Edit->DroppedDown());
    // After that Esc, the button must not be left drawn as pressed.
    EXPECT_NE(Edit->EditViewInfo().ButtonsInfo.at(0).State, ebsPressed);
    const TcxEditButtonViewInfo& B = Edit->EditViewInfo().ButtonsInfo.at(0);
    const pg::TPoint OnButton = Edit->ClientToScreen(
        {(B.Bounds.Left + B.Bounds.Right) / 2, (B.Bounds.Top + B.Bounds.Bottom) / 2});
    // Press and release at the same point, with no move between them and the other clicks, must
    // open the popup again.
    Input.Press(OnButton);
    Input.Release(OnButton);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->DroppedDown());
}

// Sized from a control smaller than the popup's minimum, the popup still opens at 100 x 100
// and the control fills its client.
TEST_F(PopupEditTest, AControlSmallerThanTheMinimumStillOpensAHundredSquare) {
    // The panel is 30 x 20, below the popup edit's minimums of 100 x 100.
    Panel->SetBoundsRect({20, 60, 50, 80});
    Edit->Properties().SetPopupControl(Panel);
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    // The auto-sized popup is lifted to 100 x 100, and the panel is stretched to fill the client.
    EXPECT_EQ(Edit->PopupWindow()->Width(), 100);
    EXPECT_EQ(Edit->PopupWindow()->Height(), 100);
    EXPECT_EQ(Panel->BoundsRect(), Edit->PopupWindow()->GetClientBounds());
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_EQ(Panel->BoundsRect(), (TRect{20, 60, 50, 80}));
}

TEST_F(PopupEditTest, PictureOfAnOpenPopupEdit) {
    Panel->SetCaption("hosted panel");
    Edit->Properties().SetPopupControl(Panel);
    Edit->Properties().SetPopupAutoSize(false);
    Edit->SetText("popup edit");
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    testsupport::PumpUntilIdle();
    // A temporary folder holds the picture of the popup window.
    testsupport::TempFolder Folder("quintaron-popup-edit-");
    const std::string Png = Folder.PathOf("popup-edit.png");
    ASSERT_TRUE(testsupport::SaveWindowPng(Edit->PopupWindow()->Handle(), Png));
    // The saved file must load as an image.
    EXPECT_FALSE(QImage(QString::fromStdString(Png)).isNull());
}

// The popup edit's flat frame: two rings in the two pixels the frame reserves, the outer in the
// inactive border colour and the inner in the button face, with the hosted control inside them.
TEST_F(PopupEditTest, TheFlatFrameIsTwoRingsAroundTheHostedControl) {
    Edit->Properties().SetPopupControl(Panel);
    // Sets the flat popup border on the editor's style before the popup opens.
    static_cast<TcxCustomEditStyle&>(Edit->Style()).SetPopupBorderStyle(epbsFlat);
    ClickButton();
    ASSERT_TRUE(Edit->DroppedDown());
    testsupport::PumpUntilIdle();
    testsupport::TempFolder Folder("quintaron-popup-edit-flat-");
    const std::string Png = Folder.PathOf("popup-edit-flat.png");
    ASSERT_TRUE(testsupport::SaveWindowPng(Edit->PopupWindow()->Handle(), Png));
    const QImage Image(QString::fromStdString(Png));
    ASSERT_FALSE(Image.isNull());
    // Reads a pixel of the saved picture as an RGB value, comparable with ColorToRGB.
    const auto RGB = [&](int X, int Y) {
        const QColor C = Image.pixelColor(X, Y);
        return pg::RGB(C.red(), C.green(), C.blue());
    };
    // FrameRect is where the rings lie; Right - 1 and Bottom - 1 are its last pixels.
    const TRect F = Edit->PopupWindow()->EditViewInfo().FrameRect;
    const int MidX = (F.Left + F.Right) / 2, MidY = (F.Top + F.Bottom) / 2;
    // Outer ring samples lie on the frame's edge pixels and inner ring samples one pixel further
    // in, at corners and mid-sides.
    const std::pair<pg::TPoint, pg::TColor> Samples[] = {
        {{F.Left, F.Top}, pg::clInactiveBorder},      {{MidX, F.Top}, pg::clInactiveBorder},
        {{F.Right - 1, MidY}, pg::clInactiveBorder},  {{MidX, F.Bottom - 1}, pg::clInactiveBorder},
        {{F.Left + 1, MidY}, pg::clBtnFace},          {{MidX, F.Top + 1}, pg::clBtnFace},
        {{F.Right - 2, F.Bottom - 2}, pg::clBtnFace}, {{MidX, F.Bottom - 2}, pg::clBtnFace},
    };
    for (const auto& [P, Colour] : Samples)
        EXPECT_EQ(RGB(P.X, P.Y), pg::ColorToRGB(Colour)) << P.X << "," << P.Y;
    // The two colours must differ, or the samples could not tell the rings apart.
    EXPECT_NE(pg::ColorToRGB(pg::clInactiveBorder), pg::ColorToRGB(pg::clBtnFace));
    EXPECT_EQ(Edit->PopupWindow()->EditViewInfo().GetFrameWidth(), 2);
    // The hosted control starts inside the rings.
    EXPECT_EQ(Panel->Left(), F.Left + 2);
    EXPECT_EQ(Panel->Top(), F.Top + 2);
}

// A drop-down edit whose close-up handler frees it (the pick opens a window in its place) is
// touched no more as the popup closes.
TEST_F(DropDownEditTest, AnEditorFreedByItsCloseUpHandlerIsLeftUntouched) {
    Open();
    bool Freed = false;
    auto* Test = this;
    // Freed makes a second call return at once; the handler frees the editor through the form and
    // nulls Edit.
    Edit->Properties().OnCloseUp = [Test, &Freed](pc::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*T->Edit);
        T->Edit = nullptr;
    };
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    // The closing leaves no window holding mouse capture.
    EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
}

// A drop-down edit whose init-popup or popup handler frees it, as the user opens it with F4, is
// touched no more.
TEST_F(DropDownEditTest, AnEditorFreedByItsPopupHandlersAsItOpensIsLeftUntouched) {
    // One round frees in OnInitPopup, the other in OnPopup.
    for (const bool onPopup : {false, true}) {
        SCOPED_TRACE(onPopup);
        // The previous round freed the editor, so a fresh one is built and focused.
        if (!Edit) {
            Edit = &Form->Own<TTestDropDownEdit>();
            Edit->SetParent(Form);
            Edit->SetBoundsRect({10, 10, 160, 31});
            Edit->HandleNeeded();
            Edit->SetFocus();
            testsupport::PumpUntilIdle();
        }
        bool Freed = false;
        auto* Test = this;
        // Frees only on the first call. std::exchange nulls Edit before the free, so later rounds
        // and the fixture destructor see no editor.
        auto Free = [Test, &Freed](pc::TObject*) {
            if (Freed) return;
            Freed = true;
            auto* T = Test;
            T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
        };
        if (onPopup)
            Edit->Properties().OnPopup = Free;
        else
            Edit->Properties().OnInitPopup = Free;
        // F4 opens the popup and runs whichever handler frees the editor.
        Input.TypeKey(pw::VK_F4);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
    }
}

// An in-place popup edit its host activates by a typed character opens at once; a popup handler
// that frees the editor there leaves it untouched, and the character goes nowhere.
TEST_F(PopupEditTest, AnInPlaceEditorFreedByItsPopupHandlerAsATypedKeyActivatesItIsLeftUntouched) {
    for (const bool OnPopup : {false, true}) {
        SCOPED_TRACE(OnPopup);
        // A popup edit for this round only, hosting the fixture's panel.
        TcxPopupEdit* Freeing = &Form->Own<TcxPopupEdit>(true);
        Freeing->SetParent(Form);
        Freeing->SetBoundsRect({10, 40, 160, 61});
        Freeing->Properties().SetPopupControl(Panel);
        // ImmediatePopup is off and ImmediateDropDown on, so a typed character is what drops the
        // popup down.
        Freeing->Properties().SetImmediatePopup(false);
        Freeing->Properties().SetImmediateDropDown(true);
        Freeing->HandleNeeded();
        testsupport::PumpUntilIdle();
        int Runs = 0;
        // The test expects the helper to free the editor once and null Freeing, with Runs counting
        // the calls.
        test::FreeOnFirstPopup(*Form, Freeing, OnPopup, Runs);
        // Activates the editor with the character h, which opens the popup at once.
        Freeing->ActivateByKey('h');
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Freeing, nullptr);
        // The character reaches neither the freed editor nor the hosted Inner.
        EXPECT_EQ(Inner->Text(), "");
        // Frees the editor if the handler did not, so no editor is left behind.
        if (Freeing) Form->FreeComponent(*Freeing);
    }
}

// A focused popup edit that drops down on a typed character: a popup handler freeing the editor
// as the character opens it leaves it untouched, and the character goes nowhere.
TEST_F(PopupEditTest, AnEditorFreedByItsPopupHandlerAsATypedCharacterOpensItIsLeftUntouched) {
    for (const bool OnPopup : {false, true}) {
        SCOPED_TRACE(OnPopup);
        TcxPopupEdit* Freeing = &Form->Own<TcxPopupEdit>();
        Freeing->SetParent(Form);
        Freeing->SetBoundsRect({10, 40, 160, 61});
        Freeing->Properties().SetPopupControl(Panel);
        // A focused popup edit with ImmediateDropDown on, so a typed character opens its popup.
        Freeing->Properties().SetImmediateDropDown(true);
        Freeing->HandleNeeded();
        Freeing->SetFocus();
        testsupport::PumpUntilIdle();
        int Runs = 0;
        test::FreeOnFirstPopup(*Form, Freeing, OnPopup, Runs);
        // Sends the character h with key code 0, so the opening starts from the typed character.
        Input.TypeKey(0, QStringLiteral("h"));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Freeing, nullptr);
        EXPECT_EQ(Inner->Text(), "");
        // The freed editor leaves no window holding mouse capture.
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        if (Freeing) Form->FreeComponent(*Freeing);
    }
}

} // namespace
} // namespace toolkit::edit
