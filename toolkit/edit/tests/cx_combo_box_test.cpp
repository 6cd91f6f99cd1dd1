#include "toolkit/edit/cx_combo_box.h"
#include "toolkit/edit/cx_combo_box_view.h"
#include "toolkit/edit/tests/combo_box_fixture.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/editor_registrations.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/exception.h"
#include "platform/core/message_loop.h"
#include "platform/core/streams.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/forms.h"
#include "platform/forms/graphics.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/region_handles.h"
#include "platform/win/host_widget.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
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

TEST(ComboBoxPropertiesTest, DefaultsRowsAndEditingStyles) {
    TcxComboBoxProperties P(nullptr);
    EXPECT_EQ(P.DropDownRows(), 8);
    EXPECT_EQ(P.DropDownListStyle(), lsEditList);
    EXPECT_TRUE(P.ImmediateDropDown());
    EXPECT_TRUE(P.IncrementalSearch());
    EXPECT_TRUE(P.ValidateOnEnter());
    EXPECT_TRUE(P.DropDownAutoWidth());
    EXPECT_FALSE(P.DropDownSizeable());
    EXPECT_TRUE(P.UseLookupData());
    int Changes = 0;
    P.OnPropertiesChanged = [&](pc::TObject*) { ++Changes; };
    P.SetDropDownRows(0);
    P.SetDropDownRows(8);
    EXPECT_EQ(P.DropDownRows(), 8);
    EXPECT_EQ(Changes, 0);
    P.SetDropDownRows(3);
    EXPECT_EQ(P.DropDownRows(), 3);
    EXPECT_EQ(P.GetDropDownPageRowCount(), 3);
    EXPECT_EQ(Changes, 1);

    const std::pair<TcxEditDropDownListStyle, TcxTextEditingStyle> Styles[] = {
        {lsEditFixedList, tesEditList}, {lsEditList, tesEdit}, {lsFixedList, tesFixedList}};
    for (const auto& [List, Editing] : Styles) {
        P.SetDropDownListStyle(List);
        EXPECT_EQ(P.GetEditingStyle(), Editing);
        EXPECT_EQ(P.DropDownOnClick(), List == lsFixedList);
    }

    TcxComboBoxProperties Copy(nullptr);
    P.SetItemHeight(14);
    P.SetRevertable(true);
    Copy.Assign(&P);
    EXPECT_EQ(Copy.DropDownRows(), 3);
    EXPECT_EQ(Copy.ItemHeight(), 14);
    EXPECT_TRUE(Copy.Revertable());
    EXPECT_EQ(Copy.DropDownListStyle(), lsFixedList);
}

TEST(ComboBoxPropertiesTest, TheComboBoxIsRegistered) {
    InitializeComboBoxUnit();
    EXPECT_GE(GetRegisteredEditProperties().IndexOf(&TcxComboBoxProperties::ClassRef()), 0);
    FinalizeComboBoxUnit();
}

TEST(ComboBoxPropertiesTest, AssignCopiesBothEventsAsOneChange) {
    TcxComboBoxProperties Source(nullptr);
    int Drawn = 0, Measured = 0;
    Source.OnDrawItem = [&](TcxCustomComboBox*, toolkit::base::TcxCanvas&, int, const TRect&,
                            pf::TOwnerDrawState) { ++Drawn; };
    Source.OnMeasureItem = [&](TcxCustomComboBox*, int, int&) { ++Measured; };
    Source.SetDropDownRows(5);
    Source.SetItemHeight(20);
    Source.SetDropDownListStyle(lsFixedList);
    Source.SetRevertable(true);
    TcxComboBoxProperties Copy(nullptr);
    int Changes = 0;
    Copy.OnPropertiesChanged = [&](pc::TObject*) { ++Changes; };
    Copy.Assign(&Source);
    EXPECT_EQ(Changes, 1);
    ASSERT_TRUE(Copy.OnDrawItem);
    ASSERT_TRUE(Copy.OnMeasureItem);
    int Height = 0;
    Copy.OnMeasureItem(nullptr, 0, Height);
    EXPECT_EQ(Measured, 1);
    EXPECT_EQ(Drawn, 0);
}

TEST(ComboBoxPropertiesTest, SettersTellAChangeOnlyWhenTheValueDiffersAndTheAutoWidthNever) {
    TcxComboBoxProperties P(nullptr);
    int Changes = 0;
    P.OnPropertiesChanged = [&](pc::TObject*) { ++Changes; };
    P.SetItemHeight(0);
    P.SetDropDownListStyle(lsEditList);
    EXPECT_EQ(Changes, 0);
    P.SetItemHeight(18);
    EXPECT_EQ(Changes, 1);
    P.SetDropDownListStyle(lsEditFixedList);
    EXPECT_EQ(Changes, 2);
    P.SetDropDownAutoWidth(false);
    P.SetDropDownAutoWidth(true);
    EXPECT_EQ(Changes, 2);
}

TEST(ComboBoxPropertiesTest, ThePublishedDefaultsSelectAndSearchCaseInsensitively) {
    TcxComboBoxProperties P(nullptr);
    EXPECT_TRUE(P.AutoSelect());
    EXPECT_TRUE(P.CaseInsensitive());
    EXPECT_TRUE(P.HideSelection());
    EXPECT_FALSE(P.Revertable());
    EXPECT_EQ(P.ItemHeight(), 0);
    EXPECT_EQ(P.DropDownWidth(), 0);
    EXPECT_FALSE(P.Sorted());
}

// ---- the editor ----

class ComboBoxTest : public ::testing::Test {
protected:
    ComboBoxTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Edit = &test::ShowFocusedComboBox(*Form, test::TenItems);
    }
    ~ComboBoxTest() override { test::FreeTestForm(Owner); }
    void AltDown() {
        Input.HoldKey(pw::VK_MENU);
        Input.TypeKey(pw::VK_DOWN);
        Input.ReleaseKey(pw::VK_MENU);
        testsupport::PumpUntilIdle();
    }
    TcxComboBoxListBox& List() { return *Edit->ComboLookupData().List(); }
    // The centre of a row of the open list, on the screen.
    pg::TPoint RowCentre(int Index) {
        const pg::TRect R = List().ItemRect(Index);
        return List().ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }

    // The Down key, then the wheel, on a focused combo box whose handler, set by Arm, frees it:
    // the handler runs once, and the box is gone and holds the mouse no more.
    void FreedAtTheDownKeyAndTheWheel(const std::function<void(int& Runs)>& Arm) {
        enum Way { DownKey, Wheel };
        for (const Way W : {DownKey, Wheel}) {
            SCOPED_TRACE(static_cast<int>(W));
            if (!Edit) Edit = &test::ShowFocusedComboBox(*Form, test::TenItems);
            int Runs = 0;
            Arm(Runs);
            if (W == DownKey)
                Input.TypeKey(pw::VK_DOWN);
            else
                Input.Wheel(Edit->ClientToScreen({20, 10}), -120);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Runs, 1);
            EXPECT_EQ(Edit, nullptr);
            EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
            Clock.Advance(1000);
            testsupport::PumpUntilIdle();
        }
    }

    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    TcxComboBox* Edit = nullptr;
    testsupport::InputDriver Input;
};

TEST_F(ComboBoxTest, AnEmptyComboBoxDoesNotOpen) {
    Edit->Properties().Items().Clear();
    Edit->Properties().LookupItemsChanged();
    AltDown();
    EXPECT_FALSE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_F4);
    EXPECT_FALSE(Edit->DroppedDown());
}

TEST_F(ComboBoxTest, AltDownOpensArrowsMoveAndEnterPicks) {
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_TRUE(List().IsVisible());
    EXPECT_EQ(List().Parent(), Edit->PopupWindow());
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_UP);
    // The list highlights; the text waits for Enter.
    EXPECT_EQ(List().ItemIndex(), 1);
    Input.TypeKey(pw::VK_RETURN, "\r");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonAccept);
    EXPECT_EQ(Edit->Text(), "Bravo");
    EXPECT_EQ(Edit->ItemIndex(), 1);

    // Esc leaves the picked item.
    AltDown();
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "Bravo");
}

TEST_F(ComboBoxTest, AnItemAddedToASortedComboBoxShowsInItsPlaceInTheOpenList) {
    Edit->Properties().SetSorted(true);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    Edit->Properties().Items().Add("Baker");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().Items().Count(), 11);
    EXPECT_EQ(Edit->Properties().Items()[1], "Baker");
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_RETURN, "\r");
    EXPECT_EQ(Edit->Text(), "Baker");
    EXPECT_EQ(Edit->ItemIndex(), 1);
}

// A click on the drop-down button of an open list closes it for good, whether the pointer
// rested on the button or visited the list first; in a fixed list a click on the text does too.
TEST_F(ComboBoxTest, AClickOnTheOwnerOfAnOpenListClosesItForGood) {
    struct Case {
        const char* Name;
        bool Visits, OnText;
    };
    for (const Case& C : {Case{"button", false, false}, Case{"button after the list", true, false},
                          Case{"fixed list's text", false, true},
                          Case{"fixed list's text after the list", true, true}}) {
        SCOPED_TRACE(C.Name);
        Edit->Properties().SetDropDownListStyle(C.OnText ? lsFixedList : lsEditList);
        const TcxEditButtonViewInfo& B = Edit->EditViewInfo().ButtonsInfo.at(0);
        const pg::TPoint At = C.OnText
                                  ? Edit->ClientToScreen({20, 10})
                                  : Edit->ClientToScreen({(B.Bounds.Left + B.Bounds.Right) / 2,
                                                          (B.Bounds.Top + B.Bounds.Bottom) / 2});
        Input.Click(At);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Edit->DroppedDown());
        if (C.Visits) Input.MoveTo(RowCentre(2));
        Input.MoveTo(At);
        Input.Click(At);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Edit->DroppedDown());
        if (Edit->DroppedDown()) Input.TypeKey(pw::VK_ESCAPE, "\x1B");
        Input.MoveTo(Form->ClientToScreen({300, 250}));
        testsupport::PumpUntilIdle();
    }
}

// Clicks where the pointer rests, with no move between them: a click on the drop-down button
// shown pressed while the list is open closes the list for good and leaves the button released;
// the click that closed a fixed list by its text is over once released, so the next one opens it.
TEST_F(ComboBoxTest, ClicksWithoutAMoveOnTheOwnerOfAListCloseItAndOpenItInTurn) {
    Edit->Properties().SetDropDownListStyle(lsFixedList);
    Edit->Properties().SetShowDropDownButtonPressed(true);
    const TcxEditButtonViewInfo& B = Edit->EditViewInfo().ButtonsInfo.at(0);
    const pg::TPoint OnButton = Edit->ClientToScreen(
        {(B.Bounds.Left + B.Bounds.Right) / 2, (B.Bounds.Top + B.Bounds.Bottom) / 2});
    const pg::TPoint OnText = Edit->ClientToScreen({20, 10});
    const auto StillClick = [&](pg::TPoint At) {
        Input.Press(At);
        Input.Release(At);
        testsupport::PumpUntilIdle();
    };
    Input.Click(OnButton);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    StillClick(OnButton);
    ASSERT_FALSE(Edit->DroppedDown());
    EXPECT_NE(Edit->EditViewInfo().ButtonsInfo.at(0).State, ebsPressed);

    Input.Click(OnText);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    StillClick(OnText);
    ASSERT_FALSE(Edit->DroppedDown());
    StillClick(OnText);
    EXPECT_TRUE(Edit->DroppedDown());
}

// A list closed from the keyboard while the pointer rests on the drop-down button: the next
// click there, with no move, opens it again.
TEST_F(ComboBoxTest, AStillClickOnTheButtonOpensAListClosedFromTheKeyboard) {
    for (const bool Pressed : {false, true}) {
        SCOPED_TRACE(Pressed ? "button shown pressed while open" : "plain button");
        Edit->Properties().SetShowDropDownButtonPressed(Pressed);
        const TcxEditButtonViewInfo& B = Edit->EditViewInfo().ButtonsInfo.at(0);
        const pg::TPoint OnButton = Edit->ClientToScreen(
            {(B.Bounds.Left + B.Bounds.Right) / 2, (B.Bounds.Top + B.Bounds.Bottom) / 2});
        Input.Click(OnButton);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Edit->DroppedDown());
        Input.TypeKey(pw::VK_ESCAPE, "\x1B");
        testsupport::PumpUntilIdle();
        ASSERT_FALSE(Edit->DroppedDown());
        EXPECT_NE(Edit->EditViewInfo().ButtonsInfo.at(0).State, ebsPressed);
        Input.Press(OnButton);
        Input.Release(OnButton);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Edit->DroppedDown());
        if (Edit->DroppedDown()) Input.TypeKey(pw::VK_ESCAPE, "\x1B");
        Input.MoveTo(Form->ClientToScreen({300, 250}));
        testsupport::PumpUntilIdle();
    }
}

TEST_F(ComboBoxTest, ClickingARowPicksItAndCloses) {
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    Input.Click(RowCentre(3));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->CloseReason(), CloseReasonAccept);
    EXPECT_EQ(Edit->Text(), "Delta");
}

// The desktop minimises the form while the editor's list is open (the task bar's button, the
// desktop's keys): the list goes with the form and takes no keys, the form keeps the activation,
// and restored from the desktop the editor has the keys again.
TEST_F(ComboBoxTest, TheFormMinimisedByTheDesktopTakesTheOpenListWithIt) {
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    pw::HostWidgetOf(Form->Handle())->setWindowState(Qt::WindowMinimized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(pw::IsIconic(Form->Handle()));
    EXPECT_FALSE(Edit->DroppedDown()) << "the list stays open over the minimised form";
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    EXPECT_NE(pw::GetActiveWindow(), Edit->PopupWindow()->Handle())
        << "the open list's window takes the activation from its minimised form";
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_RETURN, "\r");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->ItemIndex(), -1) << "the list of the minimised form takes the keys";
    pw::HostWidgetOf(Form->Handle())->setWindowState(Qt::WindowNoState);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(pw::IsIconic(Form->Handle()));
    EXPECT_TRUE(Edit->Focused());
    AltDown();
    EXPECT_TRUE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_RETURN, "\r");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->ItemIndex(), 0);
}

TEST_F(ComboBoxTest, APressOnTheEditorDraggedIntoTheListSelectsThere) {
    const pg::TPoint Start = Edit->ClientToScreen({Edit->Width() - 6, 10});
    Input.Press(Start);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    Input.MoveTo(RowCentre(2));
    Input.Release(RowCentre(2));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "Charlie");
}

TEST_F(ComboBoxTest, TypingOpensAndCompletes) {
    Input.TypeKey('D', "d");
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "Delta");
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 4);
    EXPECT_EQ(List().ItemIndex(), 3);
    Input.TypeKey(pw::VK_RETURN, "\r");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "Delta");
    EXPECT_EQ(Edit->ItemIndex(), 3);
}

// Backspace that makes the text an item's names that item; one more makes it a text the item
// begins with, which still names it, and typing on makes a text no item begins with.
TEST_F(ComboBoxTest, BackspaceLooksTheShortenedTextUpAgain) {
    Edit->SetText("Deltas");
    ASSERT_EQ(Edit->ItemIndex(), -1);
    Input.TypeKey(pw::VK_END);
    Input.TypeKey(pw::VK_BACK, "\b");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "Delta");
    EXPECT_EQ(Edit->ItemIndex(), 3);
    EXPECT_EQ(Edit->EditValue().AsString(), "Delta");
    Input.TypeKey(pw::VK_BACK, "\b");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "Delt");
    EXPECT_EQ(Edit->ItemIndex(), 3);
}

// A paste opens the list, which then highlights the pasted item, if there is one; the pasted text
// stays whatever the list held before.
TEST_F(ComboBoxTest, APasteOpensTheListAndKeepsThePastedText) {
    struct Case {
        const char* Pasted;
        int Highlighted;
    };
    const Case Cases[] = {{"Delta", 3}, {"delta", 3}, {"Zulu", -1}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Pasted);
        Edit->SetItemIndex(1);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Edit->Text(), "Bravo");
        Edit->SelectAll();
        pf::Clipboard().SetAsText(C.Pasted);
        Input.HoldKey(pw::VK_CONTROL);
        Input.TypeKey('V', QString(QChar(0x16)));
        Input.ReleaseKey(pw::VK_CONTROL);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Edit->DroppedDown());
        EXPECT_EQ(Edit->Text(), C.Pasted);
        if (C.Highlighted >= 0) {
            EXPECT_EQ(List().ItemIndex(), C.Highlighted);
        }
        Input.TypeKey(pw::VK_ESCAPE, "\x1B");
        testsupport::PumpUntilIdle();
        ASSERT_FALSE(Edit->DroppedDown());
    }
}

// Items searched as in a combo box, in a popup that takes the keyboard (when Captures is set).
class TCapturingListProperties : public TcxComboBoxProperties {
public:
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "TCapturingListProperties", &TcxComboBoxProperties::ClassRef(),
            pc::ConstructorOf<TCapturingListProperties, toolkit::base::TcxInterfacedPersistent,
                              pc::TPersistent*>());
        return Class;
    }
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using TcxComboBoxProperties::TcxComboBoxProperties;
    bool PopupWindowCapturesFocus() const override { return Captures; }
    bool Captures = false;
};

// Such a popup opens its list on the item that the text typed so far (before the caret)
// begins, whatever the list showed before.
TEST_F(ComboBoxTest, APopupTakingTheKeyboardOpensOnTheTypedItem) {
    auto& Capturing = Form->Own<TcxCustomComboBox>(false, &TCapturingListProperties::ClassRef());
    Capturing.SetParent(Form);
    Capturing.SetBoundsRect({10, 40, 160, 61});
    for (const char* N : test::TenItems)
        Capturing.Properties().Items().Add(N);
    Capturing.Properties().LookupItemsChanged();
    Capturing.SetFocus();
    testsupport::PumpUntilIdle();
    Input.TypeKey('G', "g");
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Capturing.DroppedDown());
    ASSERT_EQ(Capturing.Text(), "Golf");
    ASSERT_EQ(Capturing.SelStart(), 1);
    ASSERT_TRUE(Capturing.LookupCompletionActive());
    Capturing.SetDroppedDown(false);
    Capturing.ComboLookupData().SetActiveIndex(0);
    static_cast<TCapturingListProperties&>(Capturing.Properties()).Captures = true;
    Capturing.SetDroppedDown(true);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Capturing.DroppedDown());
    EXPECT_EQ(Capturing.ComboLookupData().ActiveIndex(), 6);
    EXPECT_EQ(Capturing.ComboLookupData().List()->ItemIndex(), 6);
}

// A mask refuses what it does not match only where the text is typed freely; a fixed list's
// typing searches its items whatever the mask says.
TEST_F(ComboBoxTest, TheMaskAppliesOnlyToAnEditList) {
    struct Case {
        TcxEditDropDownListStyle Style;
        bool Masked;
        const char* Text;
    };
    const Case Cases[] = {
        {lsEditList, true, ""}, {lsEditFixedList, false, "Delta"}, {lsFixedList, false, "Delta"}};
    for (const Case& C : Cases) {
        Edit->SetEditValue(Variant::String(""));
        Edit->Properties().SetDropDownListStyle(C.Style);
        Edit->Properties().SetMaskKind(emkRegExpr);
        Edit->Properties().SetEditMask("\\d*");
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->IsMaskInForce(), C.Masked) << C.Style;
        Input.TypeKey('D', "d");
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->Text(), C.Text) << C.Style;
        Edit->SetDroppedDown(false);
        testsupport::PumpUntilIdle();
    }
}

// ---- form streams ----

// Whether the stream holds the combo box property Name (its name in full, as the stream writes
// it).
bool Holds(const pc::TMemoryStream& Stream, const std::string& Name) {
    const std::string Full = "Properties." + Name;
    const std::string Written(Stream.Bytes().begin(), Stream.Bytes().end());
    return Written.find(std::string(1, static_cast<char>(Full.size())) + Full) != std::string::npos;
}

// Each published setting of a combo box that differs from its default goes into a form stream
// under its published name and comes back in a fresh combo box; a setting at its default stays
// out, except the mask, which is always written so that an empty one overrides a provider's.
TEST_F(ComboBoxTest, EachSettingSurvivesAFormStreamAndDefaultsStayOut) {
    struct Case {
        const char* Name;
        std::function<void(TcxComboBoxProperties&)> Set;
        std::function<void(TcxComboBoxProperties&)> Check;
    };
    const Case Cases[] = {
        {"DropDownListStyle", [](auto& P) { P.SetDropDownListStyle(lsFixedList); },
         [](auto& P) { EXPECT_EQ(P.DropDownListStyle(), lsFixedList); }},
        {"DropDownRows", [](auto& P) { P.SetDropDownRows(3); },
         [](auto& P) { EXPECT_EQ(P.DropDownRows(), 3); }},
        {"ItemHeight", [](auto& P) { P.SetItemHeight(17); },
         [](auto& P) { EXPECT_EQ(P.ItemHeight(), 17); }},
        {"Revertable", [](auto& P) { P.SetRevertable(true); },
         [](auto& P) { EXPECT_TRUE(P.Revertable()); }},
        {"DropDownAutoWidth", [](auto& P) { P.SetDropDownAutoWidth(false); },
         [](auto& P) { EXPECT_FALSE(P.DropDownAutoWidth()); }},
        {"DropDownSizeable", [](auto& P) { P.SetDropDownSizeable(true); },
         [](auto& P) { EXPECT_TRUE(P.DropDownSizeable()); }},
        {"DropDownWidth", [](auto& P) { P.SetDropDownWidth(180); },
         [](auto& P) { EXPECT_EQ(P.DropDownWidth(), 180); }},
        {"Items.Strings",
         [](auto& P) {
             P.Items().Add("Beta");
             P.Items().Add("Alpha");
         },
         [](auto& P) {
             ASSERT_EQ(P.Items().Count(), 2);
             EXPECT_EQ(P.Items()[0], "Beta");
             EXPECT_EQ(P.Items()[1], "Alpha");
         }},
        {"Sorted",
         [](auto& P) {
             P.Items().Add("Beta");
             P.Items().Add("Alpha");
             P.SetSorted(true);
         },
         [](auto& P) {
             EXPECT_TRUE(P.Sorted());
             ASSERT_EQ(P.Items().Count(), 2);
             EXPECT_EQ(P.Items()[0], "Alpha");
         }},
        {"ImmediateDropDown", [](auto& P) { P.SetImmediateDropDown(false); },
         [](auto& P) { EXPECT_FALSE(P.ImmediateDropDown()); }},
        {"PopupAlignment", [](auto& P) { P.SetPopupAlignment(pf::taRightJustify); },
         [](auto& P) {
             EXPECT_EQ(P.PopupAlignment(), pf::taRightJustify);
             EXPECT_EQ(P.PopupHorzAlignment(), 2);
         }},
        {"PostPopupValueOnTab", [](auto& P) { P.SetPostPopupValueOnTab(true); },
         [](auto& P) { EXPECT_TRUE(P.PostPopupValueOnTab()); }},
        {"ButtonGlyph.Data",
         [](auto& P) {
             pf::TBitmap Glyph;
             Glyph.SetSize(9, 7);
             Glyph.Canvas().SetPixel(2, 3, pg::clRed);
             P.SetButtonGlyph(&Glyph);
         },
         [](auto& P) {
             ASSERT_NE(P.ButtonGlyph(), nullptr);
             EXPECT_EQ(P.ButtonGlyph()->Width(), 9);
             EXPECT_EQ(P.ButtonGlyph()->Height(), 7);
             EXPECT_EQ(P.ButtonGlyph()->Canvas().Pixel(2, 3), pg::clRed);
             EXPECT_EQ(P.Buttons().Items(P.DropDownButtonIndex()).Kind(), bkGlyph);
         }},
        {"MaskKind",
         [](auto& P) {
             P.SetMaskKind(emkRegExpr);
             P.SetEditMask("\\d+");
         },
         [](auto& P) {
             EXPECT_EQ(P.MaskKind(), emkRegExpr);
             EXPECT_EQ(P.EditMask(), "\\d+");
         }},
        {"CaseInsensitive", [](auto& P) { P.SetCaseInsensitive(false); },
         [](auto& P) { EXPECT_FALSE(P.CaseInsensitive()); }},
        {"IgnoreMaskBlank", [](auto& P) { P.SetIgnoreMaskBlank(true); },
         [](auto& P) { EXPECT_TRUE(P.IgnoreMaskBlank()); }},
        {"AlwaysShowBlanksAndLiterals", [](auto& P) { P.SetAlwaysShowBlanksAndLiterals(true); },
         [](auto& P) { EXPECT_TRUE(P.AlwaysShowBlanksAndLiterals()); }},
        {"MaxLength", [](auto& P) { P.SetMaxLength(12); },
         [](auto& P) { EXPECT_EQ(P.MaxLength(), 12); }},
    };
    auto Write = [&](TcxComboBox& Source, pc::TMemoryStream& Stream) {
        Stream.WriteComponent(Source);
        Stream.SetPosition(0);
    };

    TcxComboBox& Plain = Form->Own<TcxComboBox>();
    Plain.SetParent(Form);
    pc::TMemoryStream Defaults;
    Write(Plain, Defaults);
    for (const Case& C : Cases)
        EXPECT_FALSE(Holds(Defaults, C.Name)) << C.Name;
    EXPECT_TRUE(Holds(Defaults, "EditMask"));

    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxComboBox& Source = Form->Own<TcxComboBox>();
        Source.SetParent(Form);
        C.Set(Source.Properties());
        pc::TMemoryStream Stream;
        Write(Source, Stream);
        EXPECT_TRUE(Holds(Stream, C.Name));
        // The items go by the combo box's own names only.
        EXPECT_FALSE(Holds(Stream, "LookupItems.Strings"));
        EXPECT_FALSE(Holds(Stream, "LookupItemsSorted"));

        TcxComboBox& Copy = Form->Own<TcxComboBox>();
        Copy.SetParent(Form);
        Stream.ReadComponent(Copy);
        EXPECT_EQ(Stream.Position(), Stream.Size());
        C.Check(Copy.Properties());
    }
}

// A fixed list with a mask comes back a fixed list, its items, text and mask intact: the mask
// is there again once the list is made an edit list.
TEST_F(ComboBoxTest, AFixedListMaskedComboBoxComesBackAsOne) {
    TcxComboBox& Source = Form->Own<TcxComboBox>();
    Source.SetParent(Form);
    TcxComboBoxProperties& P = Source.Properties();
    P.Items().Add("12");
    P.Items().Add("345");
    P.SetDropDownListStyle(lsFixedList);
    P.SetMaskKind(emkRegExpr);
    P.SetEditMask("\\d+");
    Source.SetText("345");
    ASSERT_EQ(Source.Text(), "345");
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Source);

    TcxComboBox& Copy = Form->Own<TcxComboBox>();
    Copy.SetParent(Form);
    Copy.SetBoundsRect({10, 100, 150, 121});
    Stream.SetPosition(0);
    Stream.ReadComponent(Copy);
    TcxComboBoxProperties& Q = Copy.Properties();
    EXPECT_EQ(Q.DropDownListStyle(), lsFixedList);
    EXPECT_EQ(Q.GetEditingStyle(), tesFixedList);
    EXPECT_EQ(Q.MaskKind(), emkRegExpr);
    EXPECT_EQ(Q.EditMask(), "\\d+");
    ASSERT_EQ(Q.Items().Count(), 2);
    EXPECT_EQ(Copy.Text(), "345");
    EXPECT_FALSE(Copy.IsMaskInForce());

    Q.SetDropDownListStyle(lsEditList);
    EXPECT_TRUE(Copy.IsMaskInForce());
    Copy.SetFocus();
    Copy.SelectAll();
    testsupport::PumpUntilIdle();
    Input.TypeKey('A', "a");
    Input.TypeKey('7', "7");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Copy.Text(), "7");
}

// The settings whose combo box default is true go into a form stream only when cleared, and
// come back cleared.
TEST_F(ComboBoxTest, ASettingClearedFromItsTrueDefaultSurvivesAFormStream) {
    struct Case {
        const char* Name;
        std::function<void(TcxComboBoxProperties&)> Clear;
        std::function<bool(TcxComboBoxProperties&)> Get;
    };
    const Case Cases[] = {
        {"AutoSelect", [](auto& P) { P.SetAutoSelect(false); },
         [](auto& P) { return P.AutoSelect(); }},
        {"HideSelection", [](auto& P) { P.SetHideSelection(false); },
         [](auto& P) { return P.HideSelection(); }},
        {"IncrementalSearch", [](auto& P) { P.SetIncrementalSearch(false); },
         [](auto& P) { return P.IncrementalSearch(); }},
        {"ValidateOnEnter", [](auto& P) { P.SetValidateOnEnter(false); },
         [](auto& P) { return P.ValidateOnEnter(); }},
    };
    TcxComboBox& Plain = Form->Own<TcxComboBox>();
    Plain.SetParent(Form);
    pc::TMemoryStream Defaults;
    Defaults.WriteComponent(Plain);
    for (const Case& C : Cases)
        EXPECT_FALSE(Holds(Defaults, C.Name)) << C.Name;

    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxComboBox& Source = Form->Own<TcxComboBox>();
        Source.SetParent(Form);
        C.Clear(Source.Properties());
        pc::TMemoryStream Stream;
        Stream.WriteComponent(Source);
        EXPECT_TRUE(Holds(Stream, C.Name));
        TcxComboBox& Copy = Form->Own<TcxComboBox>();
        Copy.SetParent(Form);
        Stream.SetPosition(0);
        Stream.ReadComponent(Copy);
        EXPECT_FALSE(C.Get(Copy.Properties()));
    }
}

// ImmediateUpdateText is one of the combo box's published settings: set, it goes into a form
// stream and comes back.
TEST_F(ComboBoxTest, ImmediateUpdateTextSurvivesAFormStream) {
    TcxComboBox& Plain = Form->Own<TcxComboBox>();
    Plain.SetParent(Form);
    pc::TMemoryStream Defaults;
    Defaults.WriteComponent(Plain);
    EXPECT_FALSE(Holds(Defaults, "ImmediateUpdateText"));

    TcxComboBox& Source = Form->Own<TcxComboBox>();
    Source.SetParent(Form);
    Source.Properties().SetImmediateUpdateText(true);
    pc::TMemoryStream Stream;
    Stream.WriteComponent(Source);
    EXPECT_TRUE(Holds(Stream, "ImmediateUpdateText"));
    TcxComboBox& Copy = Form->Own<TcxComboBox>();
    Copy.SetParent(Form);
    Stream.SetPosition(0);
    Stream.ReadComponent(Copy);
    EXPECT_TRUE(Copy.Properties().ImmediateUpdateText());
}

TEST_F(ComboBoxTest, ThreeRowsOfTenShowAScrollBar) {
    Edit->Properties().SetDropDownRows(3);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(List().Height(), 3 * 16);
    pg::TSize Size;
    Edit->ComboLookupData().GetPopupSize(0, 0, Size);
    int Widest = 0;
    for (int I = 0; I < 10; ++I)
        Widest = std::max(Widest, List().GetItemWidth(I));
    EXPECT_EQ(Size.cy, 48);
    EXPECT_EQ(Size.cx, Widest + 4 + pg::GetSystemMetrics(pg::SM_CXVSCROLL));
    // A width limit below the text's width adds the horizontal bar.
    Edit->ComboLookupData().GetPopupSize(0, 10, Size);
    EXPECT_EQ(Size.cy, 48 + pg::GetSystemMetrics(pg::SM_CYHSCROLL));
    // All rows fit: no vertical bar.
    Edit->Properties().SetDropDownRows(12);
    Edit->ComboLookupData().GetPopupSize(0, 0, Size);
    EXPECT_EQ(Size.cy, 160);
    EXPECT_EQ(Size.cx, Widest + 4);
}

TEST_F(ComboBoxTest, ResizingSnapsToWholeRows) {
    Edit->Properties().SetDropDownRows(4);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    ASSERT_EQ(List().Height(), 64);
    const int Width = List().Width();
    struct Case {
        int Requested, Expected;
    };
    // Growing keeps the last whole row below; shrinking the first whole row above.
    const Case Cases[] = {{64, 64}, {80, 80}, {90, 80}, {95, 80}, {50, 64}, {33, 48}, {20, 32}};
    for (const Case& C : Cases) {
        pg::TSize Size{Width + 1, C.Requested};
        Edit->ComboLookupData().AdjustPopupSize(Size, 0, 0);
        EXPECT_EQ(Size.cy, C.Expected) << C.Requested;
    }
    // Past the last row: all rows.
    pg::TSize Size{Width + 1, 500};
    Edit->ComboLookupData().AdjustPopupSize(Size, 0, 0);
    EXPECT_EQ(Size.cy, 160);
    // A height limit takes the boundary below it.
    Size = {Width + 1, 500};
    Edit->ComboLookupData().AdjustPopupSize(Size, 100, 0);
    EXPECT_EQ(Size.cy, 96);
}

// Narrower than its items, the list shows a horizontal scroll bar under its rows: the rows are
// counted with it, and the width keeps room for both scroll bars while rows remain below.
TEST_F(ComboBoxTest, ANarrowListSnapsWithItsHorizontalScrollBarAndKeepsRoomForBoth) {
    Edit->Properties().SetDropDownRows(4);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    ASSERT_EQ(List().Height(), 64);
    const int HScroll = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
    const int VScroll = pg::GetSystemMetrics(pg::SM_CXVSCROLL);
    pg::TSize Size{10, 32 + HScroll};
    Edit->ComboLookupData().AdjustPopupSize(Size, 0, 0);
    EXPECT_EQ(Size.cy, 32 + HScroll);
    EXPECT_EQ(Size.cx, 2 * VScroll);
    // Shrinking between two boundaries takes the one above.
    Size = {10, 33 + HScroll};
    Edit->ComboLookupData().AdjustPopupSize(Size, 0, 0);
    EXPECT_EQ(Size.cy, 48 + HScroll);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(ComboBoxTest, TheGripSizesTheListInWholeRows) {
    Edit->Properties().SetDropDownRows(4);
    Edit->Properties().SetDropDownSizeable(true);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    TcxCustomEditPopupWindow& W = *Edit->PopupWindow();
    const int Before = W.Height();
    const pg::TRect Grip = W.EditViewInfo().GripRect;
    const pg::TPoint From =
        W.ClientToScreen({(Grip.Left + Grip.Right) / 2, (Grip.Top + Grip.Bottom) / 2});
    Input.Drag(From, {From.X, From.Y + 41});
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    // 41 pixels more: two rows of 16 (the third is not reached).
    EXPECT_EQ(W.Height(), Before + 32);
    EXPECT_EQ(List().Height(), 96);
}

TEST_F(ComboBoxTest, MeasureItemMakesRowsVariable) {
    std::vector<int> Asked;
    Edit->Properties().OnMeasureItem = [&](TcxCustomComboBox* Control, int Index, int& Height) {
        EXPECT_EQ(Control, Edit);
        EXPECT_EQ(Height, 16);
        Asked.push_back(Index);
        Height = 10 + 2 * Index;
    };
    Edit->Properties().SetDropDownRows(3);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(List().Style, pf::lbOwnerDrawVariable);
    EXPECT_EQ(List().GetItemsHeight(3), 10 + 12 + 14);
    EXPECT_EQ(List().GetItemsHeight(0), 0);
    EXPECT_EQ(List().Height(), 36);
    EXPECT_EQ(List().ItemRect(2).Height(), 14);
    EXPECT_FALSE(Asked.empty());

    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    Edit->Properties().OnMeasureItem = nullptr;
    AltDown();
    EXPECT_EQ(List().Style, pf::lbOwnerDrawFixed);
    EXPECT_EQ(List().Height(), 48);
}

TEST_F(ComboBoxTest, RevertableDoubleClickWrapsFromLastToFirst) {
    Edit->Properties().SetRevertable(true);
    Edit->Properties().SetDropDownListStyle(lsEditFixedList);
    Edit->SetItemIndex(9);
    ASSERT_EQ(Edit->Text(), "Juliet");
    const pg::TPoint P = Edit->ClientToScreen({20, 10});
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Edit->Text(), "Alpha");
}

TEST_F(ComboBoxTest, AClickInTheTextOpensOnlyAFixedList) {
    const std::pair<TcxEditDropDownListStyle, bool> Cases[] = {
        {lsEditList, false}, {lsEditFixedList, false}, {lsFixedList, true}};
    for (const auto& [Style, Opens] : Cases) {
        Edit->Properties().SetDropDownListStyle(Style);
        testsupport::PumpUntilIdle();
        Input.Click(Edit->ClientToScreen({20, 10}));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->DroppedDown(), Opens) << Style;
        Edit->SetDroppedDown(false);
        testsupport::PumpUntilIdle();
    }
}

// A mouse click in a combo box is no click event, whether it focuses the editor or not.
TEST_F(ComboBoxTest, MouseClicksRaiseNoClickEvent) {
    auto& Other = Form->Own<TcxComboBox>();
    Other.SetParent(Form);
    Other.SetBoundsRect({10, 40, 160, 61});
    testsupport::PumpUntilIdle();
    int Clicks = 0;
    Edit->OnClick = [&](pc::TObject*) { ++Clicks; };
    const TcxEditDropDownListStyle Styles[] = {lsEditList, lsEditFixedList, lsFixedList};
    for (TcxEditDropDownListStyle Style : Styles) {
        Edit->Properties().SetDropDownListStyle(Style);
        Other.SetFocus();
        testsupport::PumpUntilIdle();
        // The activating click, then a click on the focused editor.
        for (int Round = 0; Round < 2; ++Round) {
            Input.Click(Edit->ClientToScreen({20, 10}));
            testsupport::PumpUntilIdle();
            Clock.Advance(1000);
            testsupport::PumpUntilIdle();
            Edit->SetDroppedDown(false);
            testsupport::PumpUntilIdle();
        }
        EXPECT_EQ(Clicks, 0) << static_cast<int>(Style);
        Clicks = 0;
    }
}

// In a host's cell too: the release of the held double click that activated the combo box is no
// click event.
TEST_F(ComboBoxTest, TheReleaseOfAMouseActivationRaisesNoClickEvent) {
    auto& Cell = Form->Own<TcxComboBox>(true);
    Cell.SetParent(Form);
    Cell.SetBoundsRect({10, 60, 160, 81});
    Cell.HandleNeeded();
    // Hidden until the host activates it over a cell.
    Cell.Hide();
    testsupport::PumpUntilIdle();
    int Clicks = 0;
    Cell.OnClick = [&](pc::TObject*) { ++Clicks; };
    bool Activated = false;
    Form->OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState Shift, int X, int Y) {
        if (Activated || !(Shift & pf::ssDouble)) return;
        Activated = true;
        Cell.ActivateByMouse(Shift, X, Y);
    };
    const pg::TPoint Screen = Form->ClientToScreen({60, 70});
    Input.Click(Screen);
    Input.Press(Screen);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Activated);
    ASSERT_EQ(pw::GetCapture(), Cell.Handle());
    Input.Release(Screen);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicks, 0);
    Form->OnMouseDown = nullptr;
}

// What is not a mouse click still is: the program's change of the item raises the click event.
TEST_F(ComboBoxTest, AChangeOfTheItemStillRaisesAClickEvent) {
    int Clicks = 0;
    Edit->OnClick = [&](pc::TObject*) { ++Clicks; };
    Edit->SetItemIndex(2);
    EXPECT_EQ(Clicks, 1);
    Edit->SetItemIndex(2);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ComboBoxTest, TheWheelMovesTheItemOfAClosedComboAndScrollsAnOpenList) {
    Edit->SetItemIndex(2);
    const pg::TPoint Over = Edit->ClientToScreen({20, 10});
    Input.Wheel(Over, -120);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), 3);
    Input.Wheel(Over, 120);
    Input.Wheel(Over, 120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->ItemIndex(), 1);

    Edit->Properties().SetDropDownRows(3);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    const int Top = List().TopIndex();
    Input.Wheel(Over, -120);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_GT(List().TopIndex(), Top);
    EXPECT_EQ(Edit->ItemIndex(), 1);
}

// In a host's cell the wheel still steps the closed combo box's item; the arrow keys step it only
// before the host has activated the editor (afterwards they are the host's, to move between cells).
TEST_F(ComboBoxTest, InACellTheWheelStepsAClosedComboAndTheArrowsOnlyBeforeItsActivation) {
    struct Case {
        const char* Name;
        bool Activated;
        bool ByWheel;
        int Expected;
    };
    const Case Cases[] = {{"wheel, activated", true, true, 3},
                          {"Down, activated", true, false, 2},
                          {"Down, not activated", false, false, 3}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto& Cell = Form->Own<TcxComboBox>(true);
        Cell.SetParent(Form);
        Cell.SetBoundsRect({10, 60, 160, 81});
        Cell.Properties().SetItemHeight(16);
        for (const char* N : test::TenItems)
            Cell.Properties().Items().Add(N);
        Cell.Properties().LookupItemsChanged();
        Cell.HandleNeeded();
        Cell.SetItemIndex(2);
        if (C.Activated)
            Cell.Activate();
        else
            Cell.SetFocus();
        testsupport::PumpUntilIdle();
        if (C.ByWheel)
            Input.Wheel(Cell.ClientToScreen({20, 10}), -120);
        else
            Input.TypeKey(pw::VK_DOWN);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Cell.DroppedDown());
        EXPECT_EQ(Cell.ItemIndex(), C.Expected);
        Cell.Hide();
        Edit->SetFocus();
        testsupport::PumpUntilIdle();
    }
}

// A cell's editor that leaves the edit keys to the host leaves it the wheel too: the closed combo
// box's item steps by the wheel only while Ctrl is held.
TEST_F(ComboBoxTest, ACellThatLeavesTheEditKeysToTheHostStepsByTheWheelOnlyWithCtrl) {
    auto& Cell = Form->Own<TcxComboBox>(true);
    Cell.SetParent(Form);
    Cell.SetBoundsRect({10, 60, 160, 81});
    Cell.Properties().SetItemHeight(16);
    Cell.Properties().SetInplaceEditKeysEnabled(false);
    for (const char* N : test::TenItems)
        Cell.Properties().Items().Add(N);
    Cell.Properties().LookupItemsChanged();
    Cell.HandleNeeded();
    Cell.SetItemIndex(2);
    Cell.Activate();
    testsupport::PumpUntilIdle();
    const pg::TPoint Over = Cell.ClientToScreen({20, 10});
    Input.Wheel(Over, -120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Cell.ItemIndex(), 2);
    Input.HoldKey(pw::VK_CONTROL);
    Input.Wheel(Over, -120);
    Input.ReleaseKey(pw::VK_CONTROL);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Cell.DroppedDown());
    EXPECT_EQ(Cell.ItemIndex(), 3);
}

// In a host's cell, once the host has activated the editor, the wheel over the open list scrolls
// it and leaves the item as it was, as it does outside a cell.
TEST_F(ComboBoxTest, InACellTheWheelScrollsTheOpenListOfAnActivatedCombo) {
    auto& Cell = Form->Own<TcxComboBox>(true);
    Cell.SetParent(Form);
    Cell.SetBoundsRect({10, 60, 160, 81});
    Cell.Properties().SetItemHeight(16);
    Cell.Properties().SetDropDownRows(3);
    for (const char* N : test::TenItems)
        Cell.Properties().Items().Add(N);
    Cell.Properties().LookupItemsChanged();
    Cell.HandleNeeded();
    Cell.SetItemIndex(1);
    Cell.Activate();
    testsupport::PumpUntilIdle();
    AltDown();
    ASSERT_TRUE(Cell.DroppedDown());
    TcxComboBoxListBox& CellList = *Cell.ComboLookupData().List();
    const int Top = CellList.TopIndex();
    Input.Wheel(Cell.ClientToScreen({20, 10}), -120);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Cell.DroppedDown());
    EXPECT_GT(CellList.TopIndex(), Top);
    EXPECT_EQ(Cell.ItemIndex(), 1);
}

// ---- the edit-value change ----

// Records the editor's change and edit-value change events while it lives, each with the edit
// value and the item the handler sees: "change Delta 3", "value Delta 3".
class TChangeEvents {
public:
    explicit TChangeEvents(TcxComboBox& Edit) : FEdit(Edit) {
        Edit.Properties().OnChange = [this](pc::TObject*) { Record("change"); };
        Edit.Properties().OnEditValueChanged = [this](pc::TObject*) { Record("value"); };
    }
    ~TChangeEvents() {
        FEdit.Properties().OnChange = nullptr;
        FEdit.Properties().OnEditValueChanged = nullptr;
    }
    TChangeEvents(const TChangeEvents&) = delete;
    TChangeEvents& operator=(const TChangeEvents&) = delete;

    std::vector<std::string> Told;

private:
    void Record(const char* Event) {
        Told.push_back(std::string(Event) + " " + FEdit.EditValue().AsString() + " " +
                       std::to_string(FEdit.ItemIndex()));
    }

    TcxComboBox& FEdit;
};

// An item's text set by the program, as text or as edit value, moves the item with it, in every
// list style and with the focus here or elsewhere, and tells the edit-value change once, when
// value and item are the new ones; the same text again tells nothing.
TEST_F(ComboBoxTest, AnItemsTextSetByTheProgramMovesTheItemAndTellsTheValueOnce) {
    struct Route {
        const char* Name;
        std::function<void(TcxComboBox&, const std::string&)> Set;
    };
    const Route Routes[] = {
        {"Text", [](TcxComboBox& E, const std::string& S) { E.SetText(S); }},
        {"EditValue",
         [](TcxComboBox& E, const std::string& S) { E.SetEditValue(Variant::String(S)); }},
        {"WM_SETTEXT", [](TcxComboBox& E, const std::string& S) {
             pc::SendMessage(E.Handle(), pw::WM_SETTEXT, 0,
                             reinterpret_cast<pc::LPARAM>(S.c_str()));
         }}};
    auto& Other = Form->Own<TcxComboBox>();
    Other.SetParent(Form);
    Other.SetBoundsRect({10, 40, 160, 61});
    const TcxEditDropDownListStyle Styles[] = {lsEditList, lsEditFixedList, lsFixedList};
    for (const Route& R : Routes) {
        for (const TcxEditDropDownListStyle Style : Styles) {
            for (const bool Focused : {true, false}) {
                SCOPED_TRACE(testing::Message() << R.Name << ", style " << static_cast<int>(Style)
                                                << ", focused " << Focused);
                Edit->Properties().SetDropDownListStyle(Style);
                if (Focused)
                    Edit->SetFocus();
                else
                    Other.SetFocus();
                Edit->SetItemIndex(1);
                testsupport::PumpUntilIdle();
                ASSERT_EQ(Edit->Text(), "Bravo");
                TChangeEvents Events(*Edit);
                R.Set(*Edit, "Delta");
                EXPECT_EQ(Edit->Text(), "Delta");
                EXPECT_EQ(Edit->ItemIndex(), 3);
                const std::vector<std::string> Told{"change Delta 3", "value Delta 3"};
                EXPECT_EQ(Events.Told, Told);
                R.Set(*Edit, "Delta");
                testsupport::PumpUntilIdle();
                EXPECT_EQ(Events.Told, Told);
            }
        }
    }
}

// Typing an item's text tells the edit-value change once, when its first letter completes the
// item; the letters that follow and the Enter that closes the list tell nothing more.
TEST_F(ComboBoxTest, TypingAnItemsTextTellsTheValueOnce) {
    const TcxEditDropDownListStyle Styles[] = {lsEditList, lsEditFixedList, lsFixedList};
    for (const TcxEditDropDownListStyle Style : Styles) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(Style));
        Edit->Properties().SetDropDownListStyle(Style);
        Edit->SetItemIndex(1);
        testsupport::PumpUntilIdle();
        TChangeEvents Events(*Edit);
        for (const char C : std::string("delta")) {
            Input.TypeKey(std::toupper(C), QString(QChar(C)));
            testsupport::PumpUntilIdle();
        }
        EXPECT_EQ(Edit->Text(), "Delta");
        const std::vector<std::string> Told{"change Delta 3", "value Delta 3"};
        EXPECT_EQ(Events.Told, Told);
        Input.TypeKey(pw::VK_RETURN, "\r");
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Edit->DroppedDown());
        EXPECT_EQ(Edit->ItemIndex(), 3);
        EXPECT_EQ(Events.Told, Told);
    }
}

// A letter typed into the middle of an item's text makes a text no item begins with: one
// change of the value, which leaves the item.
TEST_F(ComboBoxTest, ALetterTypedIntoAnItemsTextTellsTheValueOnce) {
    Edit->SetItemIndex(3);
    testsupport::PumpUntilIdle();
    Edit->SetSelection(2, 0);
    TChangeEvents Events(*Edit);
    Input.TypeKey('X', "x");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "Dexlta");
    EXPECT_EQ(Events.Told, (std::vector<std::string>{"change Dexlta -1", "value Dexlta -1"}));
}

// An item chosen from the list, by the keys or by the mouse, tells the edit-value change once.
TEST_F(ComboBoxTest, AnItemChosenFromTheListTellsTheValueOnce) {
    const TcxEditDropDownListStyle Styles[] = {lsEditList, lsEditFixedList, lsFixedList};
    for (const TcxEditDropDownListStyle Style : Styles) {
        for (const bool ByMouse : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "style " << static_cast<int>(Style) << ", mouse " << ByMouse);
            Edit->Properties().SetDropDownListStyle(Style);
            Edit->SetItemIndex(1);
            testsupport::PumpUntilIdle();
            TChangeEvents Events(*Edit);
            AltDown();
            ASSERT_TRUE(Edit->DroppedDown());
            if (ByMouse) {
                Input.Click(RowCentre(3));
            } else {
                Input.TypeKey(pw::VK_DOWN);
                Input.TypeKey(pw::VK_DOWN);
                Input.TypeKey(pw::VK_RETURN, "\r");
            }
            testsupport::PumpUntilIdle();
            EXPECT_FALSE(Edit->DroppedDown());
            EXPECT_EQ(Edit->Text(), "Delta");
            EXPECT_EQ(Events.Told, (std::vector<std::string>{"change Delta 3", "value Delta 3"}));
        }
    }
}

TEST_F(ComboBoxTest, AFixedListWithADrawHandlerDrawsItsItemInTheTextArea) {
    struct Drawn {
        TcxCustomComboBox* Control;
        int Index;
        pg::TRect Rect;
        pf::TOwnerDrawState State;
    };
    std::vector<Drawn> Calls;
    Edit->Properties().OnDrawItem = [&](TcxCustomComboBox* Control, toolkit::base::TcxCanvas&,
                                        int Index, const pg::TRect& Rect,
                                        pf::TOwnerDrawState State) {
        Calls.push_back({Control, Index, Rect, State});
    };
    Edit->SetItemIndex(4);
    // Only a fixed list draws its text area as an item.
    const std::pair<TcxEditDropDownListStyle, int> Cases[] = {
        {lsEditList, -1}, {lsEditFixedList, -1}, {lsFixedList, 4}};
    for (const auto& [Style, Index] : Cases) {
        Edit->Properties().SetDropDownListStyle(Style);
        Edit->ShortRefreshContainer(false);
        EXPECT_EQ(static_cast<TcxCustomComboBoxViewInfo&>(Edit->EditViewInfo()).ItemIndex, Index)
            << Style;
    }
    Calls.clear();
    Edit->Repaint();
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls.back().Control, Edit);
    EXPECT_EQ(Calls.back().Index, 4);
    EXPECT_EQ(Calls.back().Rect, Edit->TextViewInfo().TextRect);
    EXPECT_EQ(Calls.back().State, odComboBoxEdit | pf::odSelected | pf::odFocused);

    // A display-only cell finds the item by its text.
    TcxComboBoxProperties& P = Edit->Properties();
    auto Data = P.CreateViewData(static_cast<TcxCustomEditStyle&>(Edit->Style()), true);
    TcxCustomComboBoxViewInfo Cell;
    static_cast<TcxCustomTextEditViewData&>(*Data).DisplayValueToDrawValue(Variant::String("Golf"),
                                                                           Cell);
    EXPECT_EQ(Cell.ItemIndex, 6);
}

// The handler paints each item in its own colour; the picture of the editor tells which item
// its text area shows, and that no inner edit covers it.
TEST_F(ComboBoxTest, AFixedListWithADrawHandlerShowsTheDrawnItemAndKeepsItsKeys) {
    const auto ColorOf = [](int Index) { return pg::RGB(40 * (Index % 6), 200, 255 - 20 * Index); };
    Edit->Properties().OnDrawItem = [&](TcxCustomComboBox*, toolkit::base::TcxCanvas& Canvas,
                                        int Index, const pg::TRect& Rect, pf::TOwnerDrawState) {
        Canvas.FillRect(Rect, ColorOf(Index));
    };
    const auto Shape = [&] {
        pg::GdiHandle Region(pg::CreateRectRgn(0, 0, 0, 0));
        return pw::GetWindowRgn(Edit->InnerTextEdit().Handle(),
                                static_cast<pg::HRGN>(Region.Get()));
    };
    // Editable styles show their inner edit whole.
    EXPECT_EQ(Shape(), pg::RGN_ERROR);
    Edit->Properties().SetDropDownListStyle(lsFixedList);
    Edit->SetItemIndex(2);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Shape(), pg::NULLREGION);
    EXPECT_TRUE(Edit->InnerTextEdit().Focused());

    testsupport::TempFolder Folder("quintaron-combo-box-");
    const auto ShownItem = [&] {
        testsupport::PumpUntilIdle();
        std::string Png = Folder.PathOf("combo-box-item.png");
        if (const char* Keep = std::getenv("QUINTARON_KEEP_PNG")) Png = Keep;
        EXPECT_TRUE(testsupport::SaveWindowPng(Edit->Handle(), Png));
        const QImage Image(QString::fromStdString(Png));
        const pg::TRect R = Edit->TextViewInfo().TextRect;
        const QRgb Pixel = Image.pixel((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        for (int I = 0; I < 10; ++I)
            if (pg::RGB(qRed(Pixel), qGreen(Pixel), qBlue(Pixel)) == ColorOf(I)) return I;
        return -1;
    };
    EXPECT_EQ(ShownItem(), 2);
    // The arrows move the item.
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(Edit->ItemIndex(), 3);
    EXPECT_EQ(ShownItem(), 3);
    // F4 and Alt+Down open the list.
    Input.TypeKey(pw::VK_F4);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_F4);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    AltDown();
    EXPECT_TRUE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_FALSE(Edit->DroppedDown());
    // Typing searches.
    Input.TypeKey('G', "g");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().ItemIndex(), 6);
    Input.TypeKey(pw::VK_RETURN, "\r");
    EXPECT_EQ(Edit->ItemIndex(), 6);
    EXPECT_EQ(ShownItem(), 6);
    EXPECT_TRUE(Edit->InnerTextEdit().Focused());
    // A click on the drawn item opens the list.
    const pg::TRect R = Edit->TextViewInfo().TextRect;
    Input.Click(Edit->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_FALSE(Edit->DroppedDown());

    // Without the handler the inner edit shows again.
    Edit->Properties().OnDrawItem = nullptr;
    Edit->ShortRefreshContainer(false);
    EXPECT_EQ(Shape(), pg::RGN_ERROR);
}

TEST_F(ComboBoxTest, PictureOfAnOpenList) {
    Edit->Properties().SetDropDownRows(5);
    Edit->SetItemIndex(2);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_DOWN);
    testsupport::PumpUntilIdle();
    testsupport::TempFolder Folder("quintaron-combo-box-");
    std::string Png = Folder.PathOf("combo-box.png");
    if (const char* Keep = std::getenv("QUINTARON_KEEP_PNG")) Png = Keep;
    ASSERT_TRUE(testsupport::SaveWindowPng(Edit->PopupWindow()->Handle(), Png));
    const QImage Image(QString::fromStdString(Png));
    ASSERT_FALSE(Image.isNull());
    EXPECT_EQ(Image.height(), Edit->PopupWindow()->Height());
}

// ---- keys, widths and the pointer ----

// A closed combo box steps through its items by the arrows and by pages of DropDownRows rows;
// Home and End choose the first and last item only in a fixed list.
TEST_F(ComboBoxTest, ClosedKeysStepByItemsAndPagesOfRowsHomeAndEndOnlyInAFixedList) {
    Edit->Properties().SetDropDownRows(3);
    Edit->SetItemIndex(0);
    testsupport::PumpUntilIdle();
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_EQ(Edit->ItemIndex(), 1);
    Input.TypeKey(pw::VK_NEXT);
    EXPECT_EQ(Edit->ItemIndex(), 3);
    Input.TypeKey(pw::VK_PRIOR);
    EXPECT_EQ(Edit->ItemIndex(), 1);
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_FALSE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_END);
    EXPECT_EQ(Edit->ItemIndex(), 0) << "an edit list's End moves the caret";
    Edit->Properties().SetDropDownListStyle(lsFixedList);
    testsupport::PumpUntilIdle();
    Input.TypeKey(pw::VK_END);
    EXPECT_EQ(Edit->ItemIndex(), 9);
    Input.TypeKey(pw::VK_HOME);
    EXPECT_EQ(Edit->ItemIndex(), 0);
}

// An item the keys or the program make current gives the edit value that its text gives, here
// a mask that keeps no literals.
TEST_F(ComboBoxTest, AnItemMadeCurrentGivesTheEditValueOfItsTextUnderTheMask) {
    Edit->Properties().Items().Clear();
    Edit->Properties().Items().Add("12-34");
    Edit->Properties().Items().Add("56-78");
    Edit->Properties().LookupItemsChanged();
    Edit->Properties().SetMaskKind(emkStandard);
    Edit->Properties().SetEditMask("00-00;0");
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->IsMaskInForce());
    Edit->SetText("56-78");
    const std::string Typed = Edit->EditValue().AsString();
    Edit->SetItemIndex(0);
    Edit->SetItemIndex(1);
    EXPECT_EQ(Edit->EditValue().AsString(), Typed);
    Edit->SetText("12-34");
    const std::string First = Edit->EditValue().AsString();
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_UP);
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Edit->EditValue().AsString(), First);
}

// The popup's system panel follows DropDownSizeable, whatever PopupSysPanelStyle says.
TEST_F(ComboBoxTest, TheSystemPanelShowsExactlyWhenTheListIsSizeable) {
    Edit->Properties().SetPopupSysPanelStyle(true);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_FALSE(Edit->PopupWindow()->SysPanelStyle);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    Edit->Properties().SetPopupSysPanelStyle(false);
    Edit->Properties().SetDropDownSizeable(true);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_TRUE(Edit->PopupWindow()->SysPanelStyle);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(ComboBoxTest, ThePopupIsAsWideAsItsItemsTheEditorOrDropDownWidth) {
    Edit->Properties().Items().Add("An item far wider than the editor that shows it, by far");
    Edit->Properties().LookupItemsChanged();
    // Auto width: as wide as the widest item.
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    TcxCustomEditPopupWindow& W = *Edit->PopupWindow();
    EXPECT_GT(W.Width(), Edit->Width());
    EXPECT_EQ(List().Height(), 8 * 16);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    // Not auto: the editor's width, the list scrolling sideways.
    Edit->Properties().SetDropDownAutoWidth(false);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(W.Width(), Edit->Width());
    EXPECT_EQ(List().Height(), 8 * 16 + pg::GetSystemMetrics(pg::SM_CYHSCROLL));
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    // DropDownWidth when given.
    Edit->Properties().SetDropDownWidth(180);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(W.Width(), 180);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

// The item a Revertable double click moves to is posted at once with ImmediatePost.
TEST_F(ComboBoxTest, RevertableDoubleClickPostsWithImmediatePost) {
    Edit->Properties().SetRevertable(true);
    Edit->Properties().SetImmediatePost(true);
    Edit->Properties().SetDropDownListStyle(lsEditFixedList);
    Edit->SetItemIndex(3);
    testsupport::PumpUntilIdle();
    int Values = 0;
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { ++Values; };
    const pg::TPoint P = Edit->ClientToScreen({20, 10});
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->ItemIndex(), 4);
    EXPECT_EQ(Edit->EditValue().AsString(), "Echo");
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    EXPECT_GE(Values, 1);
    Edit->Properties().OnEditValueChanged = nullptr;
}

// A list that opens under a resting pointer keeps its item until the pointer really moves.
TEST_F(ComboBoxTest, TheFirstMoveOverAListOpenedUnderThePointerSelectsNothing) {
    Edit->SetItemIndex(0);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    const pg::TPoint Row3 = RowCentre(3);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    Input.MoveTo(Row3);
    testsupport::PumpUntilIdle();
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_TRUE(Edit->IgnoreListMouseMove());
    Input.MoveTo({Row3.X + 1, Row3.Y});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().ItemIndex(), 0);
    Input.MoveTo(RowCentre(4));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().ItemIndex(), 4);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

// In the list-restricted styles a value that names no item shows as nothing while the editor has
// the focus and as its own text without it; a shown item that leaves the list leaves the text.
TEST_F(ComboBoxTest, AValueNamingNoItemShowsByFocusAndAnItemLeavingTheListLeavesTheText) {
    auto& Other = Form->Own<pf::TEdit>();
    Other.SetParent(Form);
    Other.SetBoundsRect({10, 100, 110, 121});
    for (const TcxEditDropDownListStyle Style : {lsEditFixedList, lsFixedList}) {
        Edit->Properties().SetDropDownListStyle(Style);
        Edit->SetFocus();
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Edit->Focused());
        Edit->SetEditValue(Variant::String("Zulu"));
        EXPECT_EQ(Edit->Text(), "") << Style;
        Edit->SetEditValue(Variant::String("Bravo"));
        ASSERT_EQ(Edit->Text(), "Bravo") << Style;
        Edit->Properties().Items().Delete(1);
        EXPECT_EQ(Edit->Text(), "") << Style;
        Edit->Properties().Items().Insert(1, "Bravo");
        Other.SetFocus();
        testsupport::PumpUntilIdle();
        ASSERT_FALSE(Edit->Focused());
        Edit->SetEditValue(Variant::String("Zulu"));
        EXPECT_EQ(Edit->Text(), "Zulu") << Style;
    }
}

// A fixed list shows its completion selected: focused, and so inverted, it marks the typed part
// in the inverted colours.
TEST_F(ComboBoxTest, AFocusedFixedListMarksTheTypedPartOfACompletion) {
    Edit->Properties().SetDropDownListStyle(lsFixedList);
    Input.TypeKey('D', "d");
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Edit->Text(), "Delta");
    ASSERT_TRUE(Edit->LookupCompletionActive());
    const TcxCustomTextEditViewInfo& V = Edit->TextViewInfo();
    ASSERT_TRUE(V.Inverted);
    EXPECT_EQ(V.Selection.Start, 0);
    EXPECT_EQ(V.Selection.Length, 1);
    EXPECT_EQ(V.Selection.TextColor, pg::clHighlight);
    EXPECT_EQ(V.Selection.BackgroundColor, pg::clHighlightText);
}

// A window text that names no item is refused by a list-restricted combo box, and the window
// says so; an item's name in another case is taken.
TEST_F(ComboBoxTest, AWindowTextNamingNoItemIsRefusedAndSaysSo) {
    Edit->Properties().SetDropDownListStyle(lsFixedList);
    Edit->SetEditValue(Variant::String("Bravo"));
    auto Send = [this](const char* Text) {
        return pc::SendMessage(Edit->Handle(), pw::WM_SETTEXT, 0,
                               reinterpret_cast<pc::LPARAM>(Text));
    };
    EXPECT_EQ(Send("Zulu"), 0);
    EXPECT_EQ(Edit->Text(), "Bravo");
    EXPECT_EQ(Send("echo"), 1);
    EXPECT_EQ(Edit->Text(), "echo");
}

TEST_F(ComboBoxTest, AFixedItemHeightSetsEachRowsHeight) {
    Edit->Properties().SetItemHeight(30);
    Edit->Properties().SetDropDownRows(3);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(List().Height(), 3 * 30);
    EXPECT_EQ(List().ItemRect(1).Bottom - List().ItemRect(1).Top, 30);
}

TEST_F(ComboBoxTest, ASizeablePopupKeepsItsMinimumSize) {
    Edit->Properties().SetDropDownRows(3);
    Edit->Properties().SetPopupMinWidth(300);
    Edit->Properties().SetPopupMinHeight(250);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    TcxCustomEditPopupWindow& W = *Edit->PopupWindow();
    EXPECT_LT(W.Height(), 250) << "the minimum applies only to a sizeable popup";
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    Edit->Properties().SetDropDownSizeable(true);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_GE(W.Width(), 300);
    EXPECT_GE(W.Height(), 250);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(ComboBoxTest, APopupSizedByTheGripOpensAgainAtThatSize) {
    Edit->Properties().SetDropDownRows(4);
    Edit->Properties().SetDropDownSizeable(true);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    TcxCustomEditPopupWindow& W = *Edit->PopupWindow();
    const pg::TRect Grip = W.EditViewInfo().GripRect;
    const pg::TPoint From =
        W.ClientToScreen({(Grip.Left + Grip.Right) / 2, (Grip.Top + Grip.Bottom) / 2});
    Input.Drag(From, {From.X + 40, From.Y + 32});
    testsupport::PumpUntilIdle();
    const int Width = W.Width(), Height = W.Height();
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(W.Width(), Width);
    EXPECT_EQ(W.Height(), Height);
    EXPECT_EQ(List().Height(), 6 * 16);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(ComboBoxTest, TheDrawnTextAreaIsInTheEditorsColoursOrHighlightedWhenFocused) {
    std::vector<std::pair<pg::TColor, pg::TColor>> Drawn;
    Edit->Properties().OnDrawItem = [&](TcxCustomComboBox*, toolkit::base::TcxCanvas& Canvas, int,
                                        const pg::TRect&, pf::TOwnerDrawState) {
        Drawn.emplace_back(Canvas.Brush().Color(), Canvas.Font().Color());
    };
    Edit->Properties().SetDropDownListStyle(lsFixedList);
    Edit->Style().SetColor(pg::RGB(250, 240, 200));
    Edit->Style().SetTextColor(pg::RGB(10, 20, 30));
    Edit->SetItemIndex(2);
    const auto LastDrawn = [&] {
        Drawn.clear();
        Edit->Repaint();
        testsupport::PumpUntilIdle();
        return Drawn.empty() ? std::pair<pg::TColor, pg::TColor>{} : Drawn.back();
    };
    EXPECT_EQ(LastDrawn(),
              (std::pair<pg::TColor, pg::TColor>{pg::clHighlight, pg::clHighlightText}));
    auto& Other = Form->Own<TcxComboBox>();
    Other.SetParent(Form);
    Other.SetBoundsRect({10, 40, 160, 61});
    Other.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_FALSE(Edit->Focused());
    EXPECT_EQ(LastDrawn(),
              (std::pair<pg::TColor, pg::TColor>{pg::RGB(250, 240, 200), pg::RGB(10, 20, 30)}));
}

TEST_F(ComboBoxTest, AllRowsTallerThanTheRoomLeaveRoomForTheScrollBar) {
    Edit->Properties().SetDropDownRows(12);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    int Widest = 0;
    for (int I = 0; I < 10; ++I)
        Widest = std::max(Widest, List().GetItemWidth(I));
    pg::TSize Size;
    Edit->ComboLookupData().GetPopupSize(100, 0, Size);
    EXPECT_EQ(Size.cy, 160);
    EXPECT_EQ(Size.cx, Widest + 4 + pg::GetSystemMetrics(pg::SM_CXVSCROLL));
    Edit->ComboLookupData().GetPopupSize(160, 0, Size);
    EXPECT_EQ(Size.cx, Widest + 4);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(ComboBoxTest, ARevertableDoubleClickOnAnEmptyComboBoxDoesNothing) {
    Edit->Properties().SetRevertable(true);
    Edit->Properties().SetDropDownListStyle(lsEditFixedList);
    Edit->Properties().Items().Clear();
    Edit->Properties().LookupItemsChanged();
    testsupport::PumpUntilIdle();
    const pg::TPoint P = Edit->ClientToScreen({20, 10});
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, ARevertableDoubleClickWithNoItemChosenTakesTheFirst) {
    Edit->Properties().SetRevertable(true);
    Edit->Properties().SetDropDownListStyle(lsEditFixedList);
    ASSERT_EQ(Edit->ItemIndex(), -1);
    const pg::TPoint P = Edit->ClientToScreen({20, 10});
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->ItemIndex(), 0);
    EXPECT_EQ(Edit->Text(), "Alpha");
}

// The list's window class as the list asks for it.
class TClassStyleList : public TcxComboBoxListBox {
public:
    using TcxComboBoxListBox::TcxComboBoxListBox;
    pw::UINT ClassStyle() {
        TCreateParams Params;
        CreateParams(Params);
        return Params.classStyle;
    }
};

TEST_F(ComboBoxTest, ADrawHandlerMakesTheListRepaintWholeRowsOnAChangeOfWidth) {
    {
        TClassStyleList Plain(*Edit);
        EXPECT_EQ(Plain.ClassStyle() & pw::CS_HREDRAW, 0u);
    }
    Edit->Properties().OnDrawItem = [](TcxCustomComboBox*, toolkit::base::TcxCanvas&, int,
                                       const TRect&, pf::TOwnerDrawState) {};
    {
        TClassStyleList Drawn(*Edit);
        EXPECT_NE(Drawn.ClassStyle() & pw::CS_HREDRAW, 0u);
    }
    Edit->Properties().OnDrawItem = nullptr;
}

class TComboBoxItem : public TcxEditRepositoryItem {
public:
    explicit TComboBoxItem(pc::TComponent* AOwner) : TcxEditRepositoryItem(AOwner) {
        CreateProperties();
    }

protected:
    const TcxCustomEditPropertiesClass& GetPropertiesClass() const override {
        return TcxComboBoxProperties::ClassRef();
    }
};

TEST_F(ComboBoxTest, TheOwnMeasureHandlerAnswersFirstAndTheRepositoryItemsThen) {
    auto& Item = Form->Own<TComboBoxItem>();
    auto& ItemProperties = static_cast<TcxComboBoxProperties&>(Item.Properties());
    ItemProperties.SetItemHeight(16);
    for (const char* N : test::TenItems)
        ItemProperties.Items().Add(N);
    ItemProperties.LookupItemsChanged();
    std::vector<std::string> Asked;
    Edit->Properties().OnMeasureItem = [&](TcxCustomComboBox* Control, int Index, int& Height) {
        EXPECT_EQ(Control, Edit);
        if (Index == 1) Asked.push_back("own " + std::to_string(Height));
        Height += 2;
    };
    ItemProperties.OnMeasureItem = [&](TcxCustomComboBox* Control, int Index, int& Height) {
        EXPECT_EQ(Control, Edit);
        if (Index == 1) Asked.push_back("item " + std::to_string(Height));
        Height += 1;
    };
    Edit->SetRepositoryItem(&Item);
    ItemProperties.SetDropDownRows(3);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    ASSERT_GE(Asked.size(), 2u);
    EXPECT_EQ(Asked[0], "own 16");
    EXPECT_EQ(Asked[1], "item 18");
    EXPECT_EQ(List().Style, pf::lbOwnerDrawVariable);
    EXPECT_EQ(List().GetItemsHeight(3), 3 * 19);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    testsupport::PumpUntilIdle();
    Edit->SetRepositoryItem(nullptr);
    Edit->Properties().OnMeasureItem = nullptr;
}

// With ImmediateUpdateText the keys that move through an open list take the editor's text with
// them at once; without the editor's consent only the highlight moves.
TEST_F(ComboBoxTest, ImmediateUpdateTextMovesTheTextWithTheOpenListsHighlight) {
    Edit->Properties().SetImmediateUpdateText(true);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_DOWN);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().ItemIndex(), 1);
    EXPECT_EQ(Edit->Text(), "Bravo");
    EXPECT_EQ(Edit->ItemIndex(), 1);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    // Refused, the text stays while the highlight moves.
    Edit->SetModified(false);
    Edit->OnEditing = [](pc::TObject*, bool& CanEdit) { CanEdit = false; };
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    const std::string Before = Edit->Text();
    const int From = List().ItemIndex();
    Input.TypeKey(pw::VK_DOWN);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().ItemIndex(), From + 1);
    EXPECT_EQ(Edit->Text(), Before);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    Edit->OnEditing = nullptr;
}

// A list narrower than its items scrolls sideways over the widest of them.
TEST_F(ComboBoxTest, AListNarrowerThanItsItemsScrollsSidewaysOverTheWidest) {
    Edit->Properties().Items().Add("An item far wider than the editor that shows it, by far");
    Edit->Properties().LookupItemsChanged();
    Edit->Properties().SetDropDownAutoWidth(false);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    ASSERT_GT(List().GetItemWidth(10), List().ClientWidth());
    EXPECT_GT(List().Perform(pw::LB_GETHORIZONTALEXTENT, 0, 0), List().GetItemWidth(10));
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

// Closing the list without picking takes its highlight back to the committed item, where the next
// opening starts.
TEST_F(ComboBoxTest, ClosingWithoutPickingTakesTheHighlightBackToTheItem) {
    Edit->SetItemIndex(2);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    Input.TypeKey(pw::VK_DOWN);
    Input.TypeKey(pw::VK_DOWN);
    ASSERT_EQ(Edit->ComboLookupData().ActiveIndex(), 4);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    EXPECT_EQ(Edit->ComboLookupData().ActiveIndex(), 2);
    EXPECT_EQ(Edit->ItemIndex(), 2);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(List().ItemIndex(), 2);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

TEST_F(ComboBoxTest, TheMouseIsOverTheListOnlyInsideItsClientArea) {
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    IcxTextEditLookupData& L = Edit->ILookupData();
    EXPECT_TRUE(L.IsMouseOverList(RowCentre(0)));
    EXPECT_TRUE(L.IsMouseOverList(List().ClientToScreen({0, 0})));
    EXPECT_FALSE(L.IsMouseOverList(List().ClientToScreen({-1, 0})));
    EXPECT_FALSE(L.IsMouseOverList(List().ClientToScreen({0, List().ClientHeight()})));
    EXPECT_FALSE(L.IsMouseOverList(Edit->ClientToScreen({5, 5})));
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

// Losing its highlight, an open list shows its first rows again.
TEST_F(ComboBoxTest, AnOpenListLosingItsHighlightShowsItsFirstRows) {
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    for (int I = 0; I < 10; ++I)
        Input.TypeKey(pw::VK_DOWN);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(List().ItemIndex(), 9);
    ASSERT_GT(List().TopIndex(), 0);
    Edit->ComboLookupData().SetActiveIndex(-1);
    EXPECT_EQ(List().ItemIndex(), -1);
    EXPECT_EQ(List().TopIndex(), 0);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

// A list scrolled sideways by its bar's right arrow shows its rows from their start again when
// opened anew, its rows as high; without the wide item it scrolls sideways no more.
TEST_F(ComboBoxTest, AListScrolledSidewaysOpensAgainAtTheRowsStart) {
    Edit->Properties().Items().Add("An item far wider than the editor that shows it, by far");
    Edit->Properties().LookupItemsChanged();
    Edit->Properties().SetDropDownAutoWidth(false);
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    const int Bar = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
    const int ClientHeight = List().ClientHeight();
    const pg::TPoint Right =
        List().ClientToScreen({List().ClientWidth() - 3, ClientHeight + Bar / 2});
    Input.MoveTo(Right);
    Input.Click(Right);
    Input.Click(Right);
    testsupport::PumpUntilIdle();
    ASSERT_LT(List().ItemRect(0).Left, 0) << "the rows moved left";
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    ASSERT_FALSE(Edit->DroppedDown());
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(List().ItemRect(0).Left, 0);
    EXPECT_EQ(List().ClientHeight(), ClientHeight);
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");

    // The wide item gone, the list has no sideways extent, and a click where the bar stood moves
    // no rows.
    Edit->Properties().Items().Delete(Edit->Properties().Items().Count() - 1);
    Edit->Properties().LookupItemsChanged();
    AltDown();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_LE(List().Perform(pw::LB_GETHORIZONTALEXTENT, 0, 0), List().ClientWidth());
    Input.MoveTo(Right);
    Input.Click(Right);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().ItemRect(0).Left, 0);
    if (Edit->DroppedDown()) Input.TypeKey(pw::VK_ESCAPE, "\x1B");
}

// The program minimises the form while its combo box's list is open, also with the list's
// sideways arrow held: the list closes with it and holds the mouse no more; restored, the
// editor has the keys and the list stays shut.
TEST_F(ComboBoxTest, MinimisingTheFormClosesTheOpenListEvenWithItsArrowHeld) {
    Edit->Properties().Items().Add("An item far wider than the editor that shows it, by far");
    Edit->Properties().LookupItemsChanged();
    Edit->Properties().SetDropDownAutoWidth(false);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        AltDown();
        ASSERT_TRUE(Edit->DroppedDown());
        const int Bar = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
        const pg::TPoint Right =
            List().ClientToScreen({List().ClientWidth() - 3, List().ClientHeight() + Bar / 2});
        if (held) {
            Input.MoveTo(Right);
            Input.Press(Right);
            testsupport::PumpUntilIdle();
            ASSERT_LT(List().ItemRect(0).Left, 0);
        }
        Form->SetWindowState(pf::wsMinimized);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Edit->DroppedDown());
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        if (held) {
            Input.Release(Right);
            testsupport::PumpUntilIdle();
        }
        Form->SetWindowState(pf::wsNormal);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Edit->DroppedDown());
        EXPECT_TRUE(Edit->Focused());
        if (Edit->DroppedDown()) Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    }
}

// A combo box whose change handler frees it, as the user moves its item by the Down key or the
// wheel, is touched no more.
TEST_F(ComboBoxTest, AComboBoxFreedByItsChangeHandlerAtAKeyOrTheWheelIsLeftUntouched) {
    FreedAtTheDownKeyAndTheWheel([this](int& Runs) {
        Edit->Properties().OnChange = test::FreesOnFirstRun(*Form, Edit, Runs);
    });
}

// A combo box whose editing check frees it, asked as the user begins to move its item by the Down
// key or the wheel, is touched no more.
TEST_F(ComboBoxTest, AComboBoxFreedByItsEditingCheckAtAKeyOrTheWheelIsLeftUntouched) {
    FreedAtTheDownKeyAndTheWheel(
        [this](int& Runs) { Edit->OnEditing = test::FreesOnFirstRun(*Form, Edit, Runs); });
}

// A combo box whose editing check frees it as a key moves its item without asking first, in its
// open list showing each item at once or as End in a closed fixed list, is touched no more.
TEST_F(ComboBoxTest, AComboBoxFreedByItsEditingCheckAsAKeyMovesItsItemUnaskedIsLeftUntouched) {
    enum Way { DownInOpenList, EndInFixedList };
    for (const Way W : {DownInOpenList, EndInFixedList}) {
        SCOPED_TRACE(static_cast<int>(W));
        if (!Edit) Edit = &test::ShowFocusedComboBox(*Form, test::TenItems);
        if (W == DownInOpenList) {
            Edit->Properties().SetImmediateUpdateText(true);
            AltDown();
            ASSERT_TRUE(Edit->DroppedDown());
        } else {
            Edit->Properties().SetDropDownListStyle(lsFixedList);
        }
        int Asked = 0;
        Edit->OnEditing = test::FreesOnFirstRun(*Form, Edit, Asked);
        Input.TypeKey(W == DownInOpenList ? pw::VK_DOWN : pw::VK_END);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Asked, 1);
        EXPECT_EQ(Edit, nullptr);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
    }
}

// A Revertable combo box freed at a double click, by its double-click handler or by its editing
// check asked as the double click steps it to its next item, is touched no more.
TEST_F(ComboBoxTest, ARevertableComboBoxFreedAtADoubleClickIsLeftUntouched) {
    for (const bool ByDoubleClickHandler : {false, true}) {
        SCOPED_TRACE(ByDoubleClickHandler ? "double-click handler" : "editing check");
        if (!Edit) Edit = &test::ShowFocusedComboBox(*Form, test::TenItems);
        Edit->Properties().SetRevertable(true);
        Edit->Properties().SetDropDownListStyle(lsEditFixedList);
        int Asked = 0;
        if (ByDoubleClickHandler)
            Edit->OnDblClick = test::FreesOnFirstRun(*Form, Edit, Asked);
        else
            Edit->OnEditing = test::FreesOnFirstRun(*Form, Edit, Asked);
        const pg::TPoint P = Edit->ClientToScreen({20, 10});
        Input.Click(P);
        Input.Click(P);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Asked, 1);
        EXPECT_EQ(Edit, nullptr);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
    }
}

// A Revertable combo box posting at once, whose validate handler refuses the item a double click
// stepped to, and whose change handler, told of the step as the refusal unwinds, frees it, is
// touched no more.
TEST_F(ComboBoxTest, ARevertableComboBoxFreedAsItsRefusedDoubleClickStepUnwindsIsLeftUntouched) {
    Edit->Properties().SetRevertable(true);
    Edit->Properties().SetImmediatePost(true);
    Edit->Properties().SetDropDownListStyle(lsEditFixedList);
    Edit->SetItemIndex(3);
    testsupport::PumpUntilIdle();
    Edit->Properties().OnValidate = [](pc::TObject*, Variant&, std::string&, bool& Error) {
        Error = true;
    };
    int Changes = 0;
    Edit->Properties().OnChange = test::FreesOnFirstRun(*Form, Edit, Changes);
    const pg::TPoint P = Edit->ClientToScreen({20, 10});
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Edit, nullptr);
    EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
}

// A Revertable combo box whose change handler raises as a double click's step is told steps again
// at the next double click.
TEST_F(ComboBoxTest, ARevertableComboBoxWhoseChangeHandlerRaisesStepsAgainAtTheNextDoubleClick) {
    Edit->Properties().SetRevertable(true);
    Edit->Properties().SetDropDownListStyle(lsEditFixedList);
    Edit->SetItemIndex(3);
    testsupport::PumpUntilIdle();
    std::vector<std::string> Reported;
    test::CollectReportedErrors(Reported);
    int Changes = 0;
    Edit->Properties().OnChange = [&](pc::TObject*) {
        if (++Changes == 1) throw pc::Exception("refused");
    };
    const pg::TPoint P = Edit->ClientToScreen({20, 10});
    for (const int Expected : {4, 5}) {
        Input.Click(P);
        Input.Click(P);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->ItemIndex(), Expected);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Reported, std::vector<std::string>{"refused"});
    pf::Application().OnException = nullptr;
}

// A combo box whose change handler frees it, as the user picks from its open list by Enter or
// the mouse, is touched no more and holds the mouse no more.
TEST_F(ComboBoxTest, AComboBoxFreedByItsChangeHandlerAsTheUserPicksFromTheListIsLeftUntouched) {
    enum Way { Enter, Click };
    for (const Way W : {Enter, Click}) {
        SCOPED_TRACE(static_cast<int>(W));
        if (!Edit) Edit = &test::ShowFocusedComboBox(*Form, test::TenItems);
        bool Freed = false;
        auto* Test = this;
        Edit->Properties().OnChange = [Test, &Freed](pc::TObject*) {
            if (Freed) return;
            Freed = true;
            auto* T = Test;
            T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
        };
        AltDown();
        ASSERT_TRUE(Edit->DroppedDown());
        if (W == Enter) {
            Input.TypeKey(pw::VK_DOWN);
            Input.TypeKey(pw::VK_RETURN);
        } else {
            const pg::TPoint Row = RowCentre(2);
            Input.MoveTo(Row);
            Input.Click(Row);
        }
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// A combo box whose change handler frees it, as the user types the start of an item that the
// box completes, is touched no more.
TEST_F(ComboBoxTest, AComboBoxFreedByItsChangeHandlerAsTheUserTypesAnItemsStartIsLeftUntouched) {
    bool Freed = false;
    auto* Test = this;
    Edit->Properties().OnChange = [Test, &Freed](pc::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
    };
    Input.TypeKey('C', "C");
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    Input.TypeKey('H', "h");
    testsupport::PumpUntilIdle();
}

// A combo box that posts at once, whose validate handler frees it as the user moves its item by
// the Down key, picks from its open list by Enter or steps it by a double click, or as its list,
// open after typing, closes at a click elsewhere on the form or as the application loses the
// activation, is touched no more and holds the mouse no more.
TEST_F(ComboBoxTest, AComboBoxPostingAtOnceFreedByItsValidateHandlerIsLeftUntouched) {
    enum Way { DownKey, EnterPick, DoubleClick, ClickElsewhere, LeaveApplication };
    for (const Way W : {DownKey, EnterPick, DoubleClick, ClickElsewhere, LeaveApplication}) {
        SCOPED_TRACE(static_cast<int>(W));
        if (!Edit) Edit = &test::ShowFocusedComboBox(*Form, test::TenItems);
        Edit->Properties().SetImmediatePost(true);
        if (W == DoubleClick) {
            Edit->Properties().SetRevertable(true);
            Edit->Properties().SetDropDownListStyle(lsEditFixedList);
        }
        int Validated = 0;
        Edit->Properties().OnValidate = test::FreesOnFirstRun(*Form, Edit, Validated);
        if (W == DownKey) {
            Input.TypeKey(pw::VK_DOWN);
        } else if (W == EnterPick) {
            AltDown();
            ASSERT_TRUE(Edit->DroppedDown());
            Input.TypeKey(pw::VK_DOWN);
            Input.TypeKey(pw::VK_RETURN);
        } else if (W == DoubleClick) {
            const pg::TPoint P = Edit->ClientToScreen({20, 10});
            Input.Click(P);
            Input.Click(P);
        } else {
            // Typing opens the list or completes an item in the text.
            Input.TypeKey('C', "C");
            testsupport::PumpUntilIdle();
            if (!Edit->DroppedDown()) AltDown();
            ASSERT_TRUE(Edit->DroppedDown());
            if (W == ClickElsewhere) {
                const pg::TPoint P = Form->ClientToScreen({300, 200});
                Input.MoveTo(P);
                Input.Click(P);
            } else {
                Input.DeactivateApplication();
            }
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Validated, 1);
        EXPECT_EQ(Edit, nullptr);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
        Input.TypeKey(pw::VK_DOWN);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
        if (Edit) Form->FreeComponent(*std::exchange(Edit, nullptr));
    }
}

// A focused list-restricted combo box the user moved to an item, whose change or
// edit-value-changed handler frees it as that item leaves the list and takes the text and the
// value with it, is touched no more.
TEST_F(ComboBoxTest, AComboBoxFreedByItsChangeHandlerAsTheUsersItemLeavesTheListIsLeftUntouched) {
    for (const TcxEditDropDownListStyle Style : {lsEditFixedList, lsFixedList}) {
        for (const bool ByValueChanged : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "style " << Style << ", value changed " << ByValueChanged);
            if (!Edit) Edit = &test::ShowFocusedComboBox(*Form, test::TenItems);
            Edit->Properties().SetDropDownListStyle(Style);
            Edit->SetEditValue(Variant::String("Alpha"));
            Input.TypeKey(pw::VK_DOWN);
            ASSERT_EQ(Edit->Text(), "Bravo");
            int Runs = 0;
            test::FreeOnFirstChange(*Form, Edit, ByValueChanged, Runs);
            Edit->Properties().Items().Delete(1);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Runs, 1);
            EXPECT_EQ(Edit, nullptr);
            Input.TypeKey(pw::VK_DOWN);
            testsupport::PumpUntilIdle();
        }
    }
}

// A focused list-restricted combo box whose shown item leaves the list shows nothing. A value
// the program gave is nothing the editor may change: it stays, and only the text's change is
// told. An item the user moved to is the user's change, still to be taken: the value empties
// with the text, both changes are told, and the editor stays modified.
TEST_F(ComboBoxTest, AShownItemLeavingTheListEmptiesTheValueOnlyWhenTheUserChoseIt) {
    for (const TcxEditDropDownListStyle Style : {lsEditFixedList, lsFixedList}) {
        for (const bool ByUser : {false, true}) {
            SCOPED_TRACE(testing::Message() << "style " << Style << ", by user " << ByUser);
            Edit->Properties().SetDropDownListStyle(Style);
            if (ByUser) {
                Edit->SetEditValue(Variant::String("Alpha"));
                Input.TypeKey(pw::VK_DOWN);
            } else {
                Edit->SetEditValue(Variant::String("Bravo"));
            }
            ASSERT_EQ(Edit->Text(), "Bravo");
            {
                TChangeEvents Events(*Edit);
                Edit->Properties().Items().Delete(1);
                EXPECT_EQ(Edit->Text(), "");
                EXPECT_EQ(Edit->EditValue().AsString(), ByUser ? "" : "Bravo");
                EXPECT_EQ(Edit->ModifiedAfterEnter(), ByUser);
                const std::vector<std::string> Told =
                    ByUser ? std::vector<std::string>{"change  -1", "value  -1"}
                           : std::vector<std::string>{"change Bravo -1"};
                EXPECT_EQ(Events.Told, Told);
            }
            Edit->Properties().Items().Insert(1, "Bravo");
        }
    }
}

} // namespace
} // namespace toolkit::edit
