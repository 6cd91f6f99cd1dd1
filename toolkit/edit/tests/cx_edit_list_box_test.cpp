/*
 * Drives a list box built on TcxCustomEditListBox on a shown form, through real pointer and wheel
 * input and through messages sent straight to it, and checks hot tracking, item-index notices,
 * item counts, wheel scrolling, row colours, row sizes and focus drawing. The fixture puts two
 * lists on the form: a plain list box that can take the focus, and a five-row recording list whose
 * row text comes from OnGetItemText and whose item-index notices are collected in Changes. A
 * manual clock replaces the clock and the current time for the whole test. After each input the
 * tests pump events until idle, so the window has handled the messages before anything is checked.
 */
#include "toolkit/edit/cx_edit_list_box.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/window.h"
#include "testsupport/qt_test_environment.h"
#include "testsupport/win/input_driver.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// The Qt test environment is registered once, during static initialisation. The pointer is kept
// only so that this registration runs.
[[maybe_unused]] const auto* QtEnvironment =
    testsupport::AddQtTestEnvironment<QApplication>("toolkit_edit_tests");

// Records what the list draws and the scroll requests it sends itself.
class TRecordingListBox : public TcxCustomEditListBox {
public:
    using TcxCustomEditListBox::NeedsFocusRect;
    using TcxCustomEditListBox::TcxCustomEditListBox;

    // One entry for each DoDrawItem call. It holds the brush and font colours the canvas had at
    // that moment, so the state colours can be checked after drawing.
    struct Row {
        int Index;
        pf::TOwnerDrawState State;
        pg::TColor Brush;
        pg::TColor Font;
    };
    std::vector<Row> Rows;
    std::vector<pw::WPARAM> VScrolls;

    // Every WM_VSCROLL's WParam is recorded before normal handling goes on. The wheel tests then
    // count the line-scroll requests the list sends to itself.
    void Dispatch(pc::TMessage& Message) override {
        if (Message.Msg == pw::WM_VSCROLL) VScrolls.push_back(Message.WParam);
        TcxCustomEditListBox::Dispatch(Message);
    }

protected:
    // The row is recorded before anything is drawn, so the colours seen are the ones prepared for
    // that row's state.
    bool DoDrawItem(int Index, const pg::TRect&, pf::TOwnerDrawState State) override {
        Rows.push_back({Index, State, Canvas().Brush().Color(), Canvas().Font().Color()});
        return false;
    }
};

class EditListBoxTest : public ::testing::Test {
protected:
    // The plain list sits at x 150, clear of the recording list at 10,10, 120 x 200. Five rows of
    // "item N" fill only part of that height, which leaves empty space below the last row. The
    // form is shown and pumped so that both windows exist before a test begins.
    EditListBoxTest() : Root(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &Root->Own<pf::TForm>();
        Form->SetBounds(0, 0, 240, 240);
        Other = &Form->Own<pf::TListBox>();
        Other->SetParent(Form);
        Other->SetBounds(150, 10, 60, 60);
        List = &Form->Own<TRecordingListBox>();
        List->SetParent(Form);
        List->SetBounds(10, 10, 120, 200);
        List->OnGetItemText = [](int Index) { return "item " + std::to_string(Index); };
        List->OnItemIndexChanged = [this](pc::TObject* Sender) {
            EXPECT_EQ(Sender, List);
            Changes.push_back(List->ItemIndex());
        };
        List->SetItemCount(5);
        Form->Show();
        testsupport::PumpUntilIdle();
    }
    // Resetting Root frees the form and its controls first. The pump that follows then handles
    // their last messages while the clock overrides, which are destroyed after this body, are
    // still in place.
    ~EditListBoxTest() override {
        Root.reset();
        testsupport::PumpUntilIdle();
    }

    // A point 20 pixels in from the row's left edge, at its vertical middle. It is converted to
    // screen coordinates because the input driver moves the real pointer.
    pg::TPoint RowPoint(int Index) {
        const auto R = List->ItemRect(Index);
        return List->ClientToScreen({R.Left + 20, (R.Top + R.Bottom) / 2});
    }

    // The clock starts at 1000 and is declared before Root, so it outlives every control that
    // might read it.
    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    testsupport::InputDriver Input;
    std::unique_ptr<pc::TComponent> Root;
    pf::TForm* Form = nullptr;
    pf::TListBox* Other = nullptr;
    TRecordingListBox* List = nullptr;
    std::vector<int> Changes;
};

// Moving onto rows 2, 0 and 4 makes each one current, with one notice each. Moving within row 2 a
// second time gives no notice. A point 20 pixels below row 4 is still inside the list but below
// its last row, so index 0 stays and no notice is sent.
TEST_F(EditListBoxTest, TheItemUnderTheMouseBecomesCurrentButNotBelowTheLast) {
    struct Step {
        int Row; // -1: below the last row
        int ItemIndex;
        std::vector<int> Changes;
    } Steps[] = {
        {2, 2, {2}}, {2, 2, {}}, {0, 0, {0}}, {-1, 0, {}}, {4, 4, {4}},
    };
    // Changes is cleared for each step, so every step's expected notices stand alone.
    for (const auto& S : Steps) {
        Changes.clear();
        const pg::TPoint P = S.Row >= 0 ? RowPoint(S.Row)
                                        : List->ClientToScreen({20, List->ItemRect(4).Bottom + 20});
        Input.MoveTo(P);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(List->ItemIndex(), S.ItemIndex) << S.Row;
        EXPECT_EQ(Changes, S.Changes) << S.Row;
    }
}

// With hot tracking off, hovering over row 3 leaves the index at -1 and sends nothing. Only the
// click makes row 3 current.
TEST_F(EditListBoxTest, WithoutHotTrackTheMouseSelectsOnlyByClicking) {
    List->HotTrack = false;
    Input.MoveTo(RowPoint(3));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_TRUE(Changes.empty());
    Input.Click(RowPoint(3));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List->ItemIndex(), 3);
    ASSERT_FALSE(Changes.empty());
    EXPECT_EQ(Changes.back(), 3);
}

// A list freed by its own mouse-move or click handler, as the pointer moves over a row or presses
// it, is touched no more: no hot tracking and no item-index notice follow.
TEST_F(EditListBoxTest, AListFreedByItsMoveOrClickHandlerIsTouchedNoMore) {
    // The move pass keeps hot tracking on so the move handler runs over a row. The click pass
    // turns it off, so only the click can select. Each pass uses its own three-row list below the
    // plain list.
    for (const bool ByClick : {false, true}) {
        SCOPED_TRACE(ByClick ? "click" : "move");
        auto* Freed = &Form->Own<TRecordingListBox>();
        Freed->SetParent(Form);
        Freed->SetBounds(150, 80, 80, 120);
        Freed->HotTrack = !ByClick;
        Freed->SetItemCount(3);
        testsupport::PumpUntilIdle();
        int Runs = 0, Notices = 0;
        Freed->OnItemIndexChanged = [&](pc::TObject*) { ++Notices; };
        // The generic lambda fits both the click and the mouse-move handler signatures. It frees
        // the list only on its first run. std::exchange clears Freed before the list is freed, so
        // the checks below can see that the handler ran.
        const auto Frees = [&](auto&&...) {
            if (++Runs > 1) return;
            Form->FreeComponent(*std::exchange(Freed, nullptr));
        };
        if (ByClick)
            Freed->OnClick = Frees;
        else
            Freed->OnMouseMove = Frees;
        const auto R = Freed->ItemRect(1);
        const pg::TPoint P = Freed->ClientToScreen({R.Left + 20, (R.Top + R.Bottom) / 2});
        if (ByClick)
            Input.Click(P);
        else
            Input.MoveTo(P);
        testsupport::PumpUntilIdle();
        // One run shows the handler was not entered again. No notices shows that no item-index
        // change followed after the list was freed.
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Freed, nullptr);
        EXPECT_EQ(Notices, 0);
        // The clock is moved forward and events are pumped again, so any pending time-based work
        // gets to run before the next pass.
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// Each SetItemIndex sends one notice, in call order, carrying the new index.
TEST_F(EditListBoxTest, SettingTheItemIndexTellsTheLookupData) {
    List->SetItemIndex(1);
    List->SetItemIndex(3);
    EXPECT_EQ(Changes, (std::vector<int>{1, 3}));
}

// The cases shrink 10 to 3, grow 3 to 10, keep 4, and empty 2 to 0. Kept rows hold their text and
// added rows are empty. LB_GETCOUNT checks that the window agrees with Items.
TEST_F(EditListBoxTest, TheItemCountDeletesFromTheEndOrAppendsEmptyPlaceholders) {
    struct Case {
        int From, To;
    } Cases[] = {{10, 3}, {3, 10}, {4, 4}, {2, 0}};
    for (const auto& C : Cases) {
        List->SetItemCount(C.From);
        for (int I = 0; I < C.From; ++I)
            List->Items().SetStrings(I, "kept " + std::to_string(I));
        List->SetItemCount(C.To);
        ASSERT_EQ(List->Items().Count(), C.To) << C.From << " to " << C.To;
        for (int I = 0; I < C.To; ++I)
            EXPECT_EQ(List->Items()[I], I < C.From ? "kept " + std::to_string(I) : "")
                << C.From << " to " << C.To << " at " << I;
        EXPECT_EQ(List->Perform(pw::LB_GETCOUNT, 0, 0), C.To);
    }
}

// A -120 notch gives three SB_LINEDOWN requests and +120 gives three SB_LINEUP. A zero delta is
// treated as downward.
TEST_F(EditListBoxTest, AWheelNotchScrollsByTheWheelScrollLines) {
    struct Case {
        int Delta;
        pw::WPARAM Code;
    } Cases[] = {{-120, pw::SB_LINEDOWN}, {120, pw::SB_LINEUP}, {0, pw::SB_LINEDOWN}};
    List->SetItemCount(40);
    for (const auto& C : Cases) {
        List->VScrolls.clear();
        // The delta goes in the high word of WParam, with no key flags in the low word.
        List->Perform(pw::WM_MOUSEWHEEL, pw::MAKEWPARAM(0, C.Delta), 0);
        EXPECT_EQ(List->VScrolls, std::vector<pw::WPARAM>(3, C.Code)) << C.Delta;
    }
    // Through the window: a notch down from the top shows the fourth row first.
    List->SetTopIndex(0);
    List->SetFocus();
    testsupport::PumpUntilIdle();
    Input.Wheel(RowPoint(1), -120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List->TopIndex(), 3);
}

// A turn the list's own wheel handlers take scrolls nothing; one they leave scrolls by lines.
TEST_F(EditListBoxTest, AWheelTurnItsHandlersTakeDoesNotScrollTheList) {
    // For each case, Takes is the value the handler puts in Handled, and VScrolls is the set of
    // line requests expected afterwards.
    struct Case {
        const char* Handler;
        int Delta;
        bool Takes;
        std::vector<pw::WPARAM> VScrolls;
    } Cases[] = {
        {"OnMouseWheel", -120, true, {}},
        {"OnMouseWheel", 120, false, std::vector<pw::WPARAM>(3, pw::SB_LINEUP)},
        {"OnMouseWheelDown", -120, true, {}},
        {"OnMouseWheelUp", 120, true, {}},
        {"OnMouseWheelUp", -120, true, std::vector<pw::WPARAM>(3, pw::SB_LINEDOWN)},
    };
    // 40 rows are enough for the list to scroll, so a turn nobody takes can produce requests.
    List->SetItemCount(40);
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Handler << " " << C.Delta);
        const std::string Handler = C.Handler;
        const bool Takes = C.Takes;
        // All three handlers are cleared each time, so only the handler named in the case is set.
        // In the last case an up handler meets a downward turn, is not the one consulted, and the
        // list scrolls three lines down.
        List->OnMouseWheel = nullptr;
        List->OnMouseWheelDown = nullptr;
        List->OnMouseWheelUp = nullptr;
        if (Handler == "OnMouseWheel")
            List->OnMouseWheel = [Takes](pc::TObject*, pf::TShiftState, int, pg::TPoint,
                                         bool& Handled) { Handled = Takes; };
        else if (Handler == "OnMouseWheelDown")
            List->OnMouseWheelDown = [Takes](pc::TObject*, pf::TShiftState, pg::TPoint,
                                             bool& Handled) { Handled = Takes; };
        else
            List->OnMouseWheelUp = [Takes](pc::TObject*, pf::TShiftState, pg::TPoint,
                                           bool& Handled) { Handled = Takes; };
        List->VScrolls.clear();
        List->Perform(pw::WM_MOUSEWHEEL, pw::MAKEWPARAM(0, C.Delta), 0);
        EXPECT_EQ(List->VScrolls, C.VScrolls);
    }
    // Through the window: a handler that takes the turn keeps the first row at the top.
    List->OnMouseWheelUp = nullptr;
    // A handler that takes every turn stops the real wheel scrolling, so the top row stays at 0.
    List->OnMouseWheel = [](pc::TObject*, pf::TShiftState, int, pg::TPoint, bool& Handled) {
        Handled = true;
    };
    List->SetTopIndex(0);
    List->SetFocus();
    testsupport::PumpUntilIdle();
    Input.Wheel(RowPoint(1), -120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List->TopIndex(), 0);
}

// Row 2 is selected and the list is redrawn synchronously, so all five rows are recorded. Only row
// 2 is flagged as selected and painted in the highlight colours; the other rows use the list's
// colour. Widths come from the measured OnGetItemText text. The row height is the height of "Wg",
// and GetHeight(4) is four row heights.
TEST_F(EditListBoxTest, RowsShowTheLookupTextOnTheirStateColours) {
    List->SetItemIndex(2);
    List->Rows.clear();
    List->Invalidate();
    List->Update();
    ASSERT_EQ(List->Rows.size(), 5u);
    for (const auto& R : List->Rows) {
        const bool Selected = R.Index == 2;
        EXPECT_EQ((R.State & pf::odSelected) != 0, Selected) << R.Index;
        EXPECT_EQ(R.Brush, Selected ? pg::clHighlight : List->Color()) << R.Index;
        if (Selected) {
            EXPECT_EQ(R.Font, pg::clHighlightText);
        }
    }
    EXPECT_EQ(List->GetItemWidth(3), pf::MeasureText(List->Font(), "item 3").cx);
    EXPECT_EQ(List->GetItemHeight(), pf::MeasureText(List->Font(), "Wg").cy);
    EXPECT_EQ(List->GetHeight(4), 4 * List->GetItemHeight());
}

// By default no focus rectangle is needed. Editing styles 0 and 1 return false and styles 2 and 3
// return true.
TEST_F(EditListBoxTest, AFixedListOrNoEditingDrawsTheFocusRectangle) {
    EXPECT_FALSE(List->NeedsFocusRect());
    const bool Expected[] = {false, false, true, true};
    for (int Style = 0; Style < 4; ++Style) {
        List->OnGetEditingStyle = [Style] { return Style; };
        EXPECT_EQ(List->NeedsFocusRect(), Expected[Style]) << Style;
    }
}

// The index is set while the list is hidden and the plain list holds the focus. Once the list is
// shown, row 1 is drawn with the focused flag even though GetFocus still returns the plain list's
// window.
TEST_F(EditListBoxTest, ShownTheListDrawsItsSelectionFocusedWhileTheFocusStaysElsewhere) {
    List->SetVisible(false);
    testsupport::PumpUntilIdle();
    Other->SetFocus();
    List->SetItemIndex(1);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(List->IsVisible());
    List->Rows.clear();
    List->SetVisible(true);
    List->Update();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(List->IsVisible());
    EXPECT_EQ(pw::GetFocus(), Other->Handle());
    bool SawFocusedRow = false;
    for (const auto& R : List->Rows)
        if (R.Index == 1) SawFocusedRow = (R.State & pf::odFocused) != 0;
    EXPECT_TRUE(SawFocusedRow);
}

} // namespace
} // namespace toolkit::edit
