#include "toolkit/bars/windows/dx_bar_edit_control.h"

#include "toolkit/bars/windows/dx_bar_button_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/bars/windows/tests/dx_bar_edit_form_fixture.h"

#include "toolkit/base/cx_controls_routines.h"
#include "toolkit/base/office11.h"

#include "platform/forms/std_ctrls.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/hooks.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

class EditControlTest : public EditFormFixture {
protected:
    EditControlTest() { Show(); }
};

TEST_F(EditControlTest, TheRegistryShowsEditAndComboItemsWithTheirControls) {
    EXPECT_EQ(Unit.ItemClasses().GetItemControlClass(&TdxBarEdit::ClassRef()),
              &TdxBarEditControl::ClassRef());
    EXPECT_EQ(Unit.ItemClasses().GetItemControlClass(&TdxBarCombo::ClassRef()),
              &TdxBarComboControl::ClassRef());
    EXPECT_TRUE(EditControl().IsWindowControl());
    // The window exists, hidden, until the control takes the focus.
    ASSERT_NE(EditControl().Window(), nullptr);
    EXPECT_FALSE(EditControl().Window()->Visible());
}

TEST_F(EditControlTest, TypingAndEnterStoreAWhole300CharacterText) {
    int Changes = 0;
    Edit->OnChange = [&](pc::TObject*) { ++Changes; };
    TypeInto(0, std::string(300, 'q'));
    EXPECT_TRUE(EditControl().Focused());
    EXPECT_TRUE(EditControl().Window()->Visible());
    EXPECT_EQ(Edit->Text(), "start");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), std::string(300, 'q'));
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(EditControl().Focused());
    EXPECT_FALSE(EditControl().Window()->Visible());
    // The focus is back with the form.
    EXPECT_EQ(platform::win::GetFocus(), Form->Handle());
}

TEST_F(EditControlTest, EscapeLeavesTheTextUnchanged) {
    TypeInto(0, "typed");
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "start");
    EXPECT_FALSE(EditControl().Focused());
}

TEST_F(EditControlTest, LeavingTheFieldByClickingTheNextStoresTheText) {
    TypeInto(0, "kept");
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "kept");
    EXPECT_TRUE(ComboControl().Focused());
}

// Tab leaves the field with its text stored and opens the next one for typing; Shift+Tab goes
// back the same way.
TEST_F(EditControlTest, TabStoresTheTextAndOpensTheNextFieldForTyping) {
    TypeInto(0, "kept");
    Input.Key(Qt::Key_Tab);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "kept");
    EXPECT_FALSE(EditControl().Focused());
    EXPECT_EQ(BarWindow().SelectedControl(), &ComboControl());
    EXPECT_TRUE(ComboControl().Focused());
    Input.KeyDown(Qt::Key_Shift);
    Input.Key(Qt::Key_Tab);
    Input.KeyUp(Qt::Key_Shift);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(ComboControl().Focused());
    EXPECT_EQ(BarWindow().SelectedControl(), &EditControl());
    EXPECT_TRUE(EditControl().Focused());
    Type("x");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "x");
}

// The window's own focus ends the edit, wherever the focus goes: to no window, another form or
// another control of this one.
TEST_F(EditControlTest, TheFocusLeavingTheWindowEndsTheEditAndStoresTheText) {
    int Enters = 0;
    Edit->OnEnter = [&](pc::TObject*) { ++Enters; };
    TypeInto(0, "kept");
    EXPECT_EQ(Enters, 1);
    platform::win::SetFocus(platform::win::NullHWnd);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(EditControl().Focused());
    EXPECT_FALSE(EditControl().Window()->Visible());
    EXPECT_EQ(Edit->Text(), "kept");
    EXPECT_EQ(Enters, 1);
}

// The item hears of each change typed in its edit, not of the text the edit opens with.
TEST_F(EditControlTest, TypingTellsTheItemOfEachChangeAndOpeningDoesNot) {
    std::vector<std::string> Seen;
    Edit->OnCurChange = [&](pc::TObject*) { Seen.push_back(EditControl().GetText()); };
    Show();
    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(EditControl().Focused());
    EXPECT_TRUE(Seen.empty());
    Type("ab");
    EXPECT_EQ(Seen, (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(Edit->Text(), "start");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen.size(), 2u);
}

// A handler of the typing that renames another command of the same toolbar (a count of matches
// beside a search field) leaves the user typing: every letter goes into the field, which keeps
// the keys, and Enter stores the whole text.
TEST_F(EditControlTest, TypingGoesOnWhileTheHandlerRenamesACommandOfTheSameToolbar) {
    auto& Find = Form->Own<TdxBarButton>();
    Find.SetCaption("Find");
    Bar->ItemLinks().Add(&Find);
    testsupport::PumpUntilIdle();
    Edit->OnCurChange = [&](pc::TObject*) {
        Find.SetCaption("Find (" + std::to_string(EditControl().GetText().size()) + ")");
    };
    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(EditControl().Focused());
    Type("abc");
    EXPECT_EQ(Find.Caption(), "Find (3)");
    EXPECT_TRUE(EditControl().Focused()) << "the field keeps the keys";
    EXPECT_EQ(EditControl().GetText(), "abc");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "abc");
}

// A key the item's OnKeyDown clears is the handler's: Escape does not end the editing, Down
// does not step the combo, F4 does not open its list.
TEST_F(EditControlTest, AKeyTheItemsKeyDownClearsDoesNothingInTheEdit) {
    struct Case {
        const char* Name;
        bool Combo;
        int QtKey;
        std::uint16_t Key;
    };
    Show();
    for (const Case C :
         {Case{"Escape", false, Qt::Key_Escape, pw::VK_ESCAPE},
          Case{"Down", true, Qt::Key_Down, pw::VK_DOWN}, Case{"F4", true, Qt::Key_F4, pw::VK_F4}}) {
        SCOPED_TRACE(C.Name);
        TdxBarEdit& Item = C.Combo ? static_cast<TdxBarEdit&>(*Combo) : *Edit;
        TdxBarEditControl& Control =
            C.Combo ? static_cast<TdxBarEditControl&>(ComboControl()) : EditControl();
        Item.OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, platform::forms::TShiftState) {
            if (Key == C.Key) Key = 0;
        };
        Input.Click(Centre(C.Combo ? 1 : 0));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control.Focused());
        const std::string Before = Control.GetText();
        Input.Key(C.QtKey);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Control.Focused());
        EXPECT_EQ(Control.GetText(), Before);
        if (C.Combo) {
            EXPECT_FALSE(ComboControl().DroppedDown());
        }
        Item.OnKeyDown = nullptr;
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        CloseMenus();
    }
}

TEST_F(EditControlTest, TheItemsKeyEventsSeeTheKeysFirstAndMaySwallowThem) {
    std::string Seen;
    Edit->OnKeyPress = [&](pc::TObject*, char& Key) {
        Seen += Key;
        if (Key == 'x') Key = 0;
    };
    TypeInto(0, "axb");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, "axb");
    EXPECT_EQ(Edit->Text(), "ab");
}

TEST_F(EditControlTest, UpAndDownStepThroughTheEntriesWithoutOpeningTheList) {
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Down);
    EXPECT_FALSE(ComboControl().DroppedDown());
    EXPECT_EQ(ComboControl().Window()->Text(), "gamma");
    Input.Key(Qt::Key_Down);
    EXPECT_EQ(ComboControl().Window()->Text(), "gamma");
    Input.Key(Qt::Key_Up);
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Combo->Text(), "beta");
}

TEST_F(EditControlTest, F4OpensAndClosesTheListUnderTheEditPart) {
    int Drops = 0, CloseUps = 0;
    Combo->OnDropDown = [&](pc::TObject*) { ++Drops; };
    Combo->OnCloseUp = [&](pc::TObject*) { ++CloseUps; };
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().DroppedDown());
    EXPECT_TRUE(Combo->GetDroppedDown());
    EXPECT_TRUE(ListShown());
    // Placed under the edit part of the horizontal toolbar.
    const pg::TRect Item = ScreenRect(1);
    EXPECT_EQ(List().TopIndex(), 0);
    EXPECT_EQ(List().BoundsRect().Top, Item.Bottom);
    EXPECT_EQ(List().BoundsRect().Left, Item.Left);
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(ComboControl().DroppedDown());
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(Drops, 1);
    EXPECT_EQ(CloseUps, 1);
}

// The same form, shown by each test once it has set the items up.
// Typing in the docked toolbar's edit or combo, reached from one field of the form, and then
// clicking another field of the form (or the program focusing it) stores what was typed and leaves
// the focus in the field clicked, not the one the editing began from.
TEST_F(EditControlTest,
       AClickIntoAnotherFieldOfTheFormWhileTypingInAToolbarEditKeepsTheFocusThere) {
    auto& First = Form->Own<pf::TEdit>();
    First.SetParent(Form);
    First.SetBounds(20, 200, 100, 20);
    auto& Second = Form->Own<pf::TEdit>();
    Second.SetParent(Form);
    Second.SetBounds(20, 240, 100, 20);
    testsupport::PumpUntilIdle();
    for (const auto& [Index, ByClick] : {std::pair{0, true}, {1, true}, {0, false}, {1, false}}) {
        SCOPED_TRACE(Index == 0 ? "edit" : "combo");
        SCOPED_TRACE(ByClick ? "clicked" : "focused by the program");
        Input.Click(First.ClientToScreen({10, 10}));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::GetFocus(), First.Handle());
        TypeInto(Index, "ab");
        auto& Control = Index == 0 ? static_cast<TdxBarEditControl&>(EditControl())
                                   : static_cast<TdxBarEditControl&>(ComboControl());
        ASSERT_TRUE(Control.Focused());
        if (ByClick)
            Input.Click(Second.ClientToScreen({10, 10}));
        else
            pw::SetFocus(Second.Handle());
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Control.Focused());
        EXPECT_EQ(Index == 0 ? Edit->Text() : Combo->Text(), "ab");
        EXPECT_EQ(pw::GetFocus(), Second.Handle());
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
    }
}

class EditItemsTest : public EditFormFixture {
protected:
    // Alt with the letter of the caption "&Name".
    void TypeTheEditsAccelerator() {
        Input.HoldKey(platform::win::VK_MENU);
        Input.TypeKey('N', "n");
        Input.ReleaseKey(platform::win::VK_MENU);
    }
    // The edit opened by its caption's accelerator or by a click on it.
    void OpenTheEdit(bool ByAccelerator) {
        if (ByAccelerator)
            TypeTheEditsAccelerator();
        else
            Input.Click(Centre(0));
        testsupport::PumpUntilIdle();
    }
    // The first and last white pixel across the middle of Item in the bar window.
    std::pair<int, int> WhiteRun(const pg::TRect& Item) {
        const int Y = (Item.Top + Item.Bottom) / 2;
        int First = -1, Last = -1;
        for (int X = Item.Left; X < Item.Right; ++X)
            if (ClientPixel(BarWindow(), X, Y) == pg::ColorToRGB(pg::clWindow)) {
                if (First < 0) First = X;
                Last = X;
            }
        return {First, Last};
    }
    // In a vertical toolbar, where the combo's face ends on the right, as drawn (client x, one
    // past its last pixel): in from the bar's right edge across the combo's middle, the first
    // pixel that is not the bar's own face.
    int DrawnComboRight() {
        const pg::TRect Item = Bar->ItemLinks().VisibleItems(1)->ItemRect;
        const int Y = (Item.Top + Item.Bottom) / 2;
        int Right = BarWindow().ClientWidth() - 1;
        const pg::COLORREF Face = ClientPixel(BarWindow(), Right, Y);
        while (Right > 0 && ClientPixel(BarWindow(), Right - 1, Y) == Face)
            --Right;
        return Right;
    }
    // "Find" on the menu bar, its menu holding the field "Text" and the command "Matches",
    // opened by a click; the field clicked into and What typed there.
    struct TypedMenuField {
        TdxBarSubItem* Menu = nullptr;
        TdxBarEdit* Text = nullptr;
        pc::HWND Window{};
    } Typed;
    void TypeInAMenusField(const char* What) {
        auto& Menu = Form->Own<TdxBarSubItem>();
        Menu.SetCaption("Find");
        Bar->ItemLinks().Add(&Menu);
        auto& Text = Form->Own<TdxBarEdit>();
        Text.SetCaption("Text");
        Menu.ItemLinks().Add(&Text);
        auto& Count = Form->Own<TdxBarButton>();
        Count.SetCaption("Matches");
        Menu.ItemLinks().Add(&Count);
        Show();
        Input.Click(Centre(2));
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = MenuOf(Menu);
        ASSERT_NE(Window, nullptr);
        const auto Field = [&] {
            return dynamic_cast<TdxBarEditControl*>(Menu.ItemLinks().VisibleItems(0)->Control());
        };
        ASSERT_NE(Field(), nullptr);
        const pg::TRect Part = Field()->Bounds();
        Input.Click(
            Window->ClientToScreen({(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_NE(Field(), nullptr);
        ASSERT_TRUE(Field()->Focused());
        Type(What);
        Typed = {&Menu, &Text, Field()->Window()->Handle()};
    }
};

// Laid out and painted alike: the caption takes its room beside the edit part, which keeps the
// item's Width (inside the part's two-pixel frame the edit is white), in a toolbar and in a menu.
TEST_F(EditItemsTest, WithItsCaptionShownTheEditPartKeepsTheItemsWidth) {
    Edit->SetText("");
    Edit->SetShowCaption(true);
    Show();
    const pg::TRect Item = Bar->ItemLinks().VisibleItems(0)->ItemRect;
    const int CaptionArea = EditControl().CaptionAreaWidth();
    EXPECT_EQ(CaptionArea, TextWidth("Name") + 6);
    EXPECT_EQ(Item.Width(), CaptionArea + Edit->Width());
    const auto [First, Last] = WhiteRun(Item);
    EXPECT_EQ(First, Item.Right - Edit->Width() + 2);
    EXPECT_EQ(Last, Item.Right - 3);
    // The editor window opens over the same part.
    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(EditControl().Focused());
    EXPECT_EQ(EditControl().Window()->BoundsRect().Left, First);
    EXPECT_EQ(EditControl().Window()->BoundsRect().Right, Last + 1);
}

// A press on the caption of an edit opens it with its whole text selected: what is typed
// replaces the text.
TEST_F(EditItemsTest, APressOnTheCaptionOpensTheEditWithItsTextSelected) {
    Edit->SetShowCaption(true);
    Show();
    const pg::TRect Item = Bar->ItemLinks().VisibleItems(0)->ItemRect;
    Input.Click(BarWindow().ClientToScreen({Item.Left + 3, (Item.Top + Item.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(EditControl().Focused());
    Type("x");
    EXPECT_EQ(EditControl().GetText(), "x");
}

// Showing the caption lays the bar out again at once: the combo after the edit moves right by
// the caption's room, and back when it hides.
TEST_F(EditItemsTest, ShowingTheCaptionLaysTheBarOutAgain) {
    Show();
    const int Before = Bar->ItemLinks().VisibleItems(1)->ItemRect.Left;
    Edit->SetShowCaption(true);
    const int Moved = Bar->ItemLinks().VisibleItems(1)->ItemRect.Left;
    EXPECT_EQ(Moved, Before + EditControl().CaptionAreaWidth());
    Edit->SetShowCaption(false);
    EXPECT_EQ(Bar->ItemLinks().VisibleItems(1)->ItemRect.Left, Before);
}

// Alt with the caption's accelerator opens the edit only while the toolbar shows the caption.
TEST_F(EditItemsTest, TheAcceleratorReachesTheEditOnlyWhileItsCaptionShows) {
    Edit->SetCaption("&Name");
    Show();
    for (bool Shown : {false, true}) {
        Edit->SetShowCaption(Shown);
        testsupport::PumpUntilIdle();
        TypeTheEditsAccelerator();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(EditControl().Focused(), Shown) << "caption shown: " << Shown;
        CloseMenus();
    }
}

// An edit is no button its accelerator may run: Alt with the caption's letter takes the
// keyboard to its toolbar with the edit selected as well as into the edit. Escape leaves the
// edit, its text as it was, and the toolbar keeps the keys with the edit selected: Right moves
// on to the combo, and a second Escape lets the toolbar go.
TEST_F(EditItemsTest, AnEditOpenedByItsAcceleratorLeavesItsToolbarInUseAfterEscape) {
    Edit->SetCaption("&Name");
    Edit->SetShowCaption(true);
    Show();
    TypeTheEditsAccelerator();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(EditControl().Focused());
    EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
    Type("xy");
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(EditControl().Focused());
    EXPECT_EQ(Edit->Text(), "start");
    EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
    EXPECT_EQ(BarWindow().SelectedControl(), &EditControl());
    Input.Key(Qt::Key_Right);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(BarWindow().SelectedControl(), &ComboControl());
    EXPECT_FALSE(ComboControl().Focused());
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Manager->IsInMenuMode());
    CloseMenus();
}

// An edit opened by its caption's accelerator is left by Alt alone, keeping what was typed, as
// an edit opened by the mouse is.
TEST_F(EditItemsTest, AnEditOpenedByItsAcceleratorIsLeftByAlt) {
    Edit->SetCaption("&Name");
    Edit->SetShowCaption(true);
    Show();
    for (const bool ByAccelerator : {false, true}) {
        SCOPED_TRACE(ByAccelerator ? "accelerator" : "mouse");
        OpenTheEdit(ByAccelerator);
        ASSERT_TRUE(EditControl().Focused());
        Type("ab");
        Input.Key(Qt::Key_Alt);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(EditControl().Focused());
        EXPECT_EQ(Edit->Text(), "ab");
        CloseMenus();
        Edit->SetText("start");
    }
}

// However it was opened, the edit ends alike: Enter stores the text and lets the toolbar go
// with the focus back on the form; Tab stores it and opens the combo for typing; a click on the
// combo stores it and opens the combo.
TEST_F(EditItemsTest, AnEditOpenedByItsAcceleratorEndsAsOneOpenedByTheMouse) {
    Edit->SetCaption("&Name");
    Edit->SetShowCaption(true);
    Show();
    enum class Leave { Enter, Tab, ClickCombo };
    for (const Leave How : {Leave::Enter, Leave::Tab, Leave::ClickCombo})
        for (const bool ByAccelerator : {false, true}) {
            SCOPED_TRACE(std::string(ByAccelerator ? "accelerator" : "mouse") + ", way " +
                         std::to_string(static_cast<int>(How)));
            Edit->SetText("start");
            OpenTheEdit(ByAccelerator);
            ASSERT_TRUE(EditControl().Focused());
            Type("ab");
            if (How == Leave::Enter) Input.Key(Qt::Key_Return);
            if (How == Leave::Tab) Input.Key(Qt::Key_Tab);
            if (How == Leave::ClickCombo) Input.Click(Centre(1));
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Edit->Text(), "ab");
            EXPECT_FALSE(EditControl().Focused());
            if (How == Leave::Enter) {
                EXPECT_FALSE(Manager->IsInMenuMode());
                EXPECT_EQ(platform::win::GetFocus(), Form->Handle());
            } else {
                EXPECT_TRUE(ComboControl().Focused());
            }
            CloseMenus();
        }
}

// A client-aligned field at the end of a toolbar stretches along a bar laid across the top to
// the bar's end; down the side, captions not turned, it keeps the width of its own.
TEST_F(EditItemsTest, AClientAlignedComboTakesTheFreeLengthAlongTheTopAndKeepsItsWidthDownTheSide) {
    Combo->SetAlign(iaClient);
    Bar->SetWholeRow(true);
    Show();
    {
        SCOPED_TRACE("along the top");
        TdxBarControl& W = BarWindow();
        const TdxBarItemLink* Link = Bar->ItemLinks().VisibleItems(1);
        ASSERT_NE(Link->Control(), nullptr);
        const int Own = Link->Control()->GetDefaultWidth();
        const int Limit = W.ClientWidth() - (W.HasMark() ? 11 : 0);
        EXPECT_EQ(Link->ItemRect.Right, Limit);
        EXPECT_GT(Link->ItemRect.Width(), Own);
    }
    CloseMenus();
    Bar->SetVisible(false);
    Bar->SetRotateWhenVertical(false);
    Bar->SetDockingStyle(dsLeft);
    Bar->SetVisible(true);
    testsupport::PumpUntilIdle();
    {
        SCOPED_TRACE("down the side");
        const TdxBarItemLink* Link = Bar->ItemLinks().VisibleItems(1);
        auto* Control = dynamic_cast<TdxBarComboControl*>(Link->Control());
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->GetWidth(), Control->GetDefaultWidth());
        EXPECT_EQ(Link->ItemRect.Width(), Control->GetDefaultWidth());
    }
}

// Docked at the side with its captions turned, the toolbar clicks the edit as a button: its
// OnClick runs; laid along the top it does not.
TEST_F(EditItemsTest, InAVerticalToolbarTheEditClicksAsAButton) {
    int Clicks = 0;
    Edit->OnClick = [&](pc::TObject*) { ++Clicks; };
    Show();
    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicks, 0);
    CloseMenus();
    Bar->SetDockingStyle(dsLeft);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(BarWindow().ItemPaintType(), ptVert);
    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicks, 1);
}

// Docked at the side with its captions turned, the toolbar shows the edit and the combo as
// buttons; without turned captions they keep their fields.
TEST_F(EditItemsTest, ARotatedVerticalToolbarMakesButtonsOfTheEditAndTheCombo) {
    Bar->SetDockingStyle(dsLeft);
    Show();
    ASSERT_EQ(BarWindow().ItemPaintType(), ptVert);
    for (int I = 0; I < 2; ++I) {
        TdxBarItemControl* Control = Bar->ItemLinks().VisibleItems(I)->Control();
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(&Control->ClassType(), &TdxBarButtonControl::ClassRef()) << I;
    }
    CloseMenus();
    Bar->SetVisible(false);
    Bar->SetRotateWhenVertical(false);
    Bar->SetVisible(true);
    testsupport::PumpUntilIdle();
    EXPECT_NE(dynamic_cast<TdxBarEditControl*>(Bar->ItemLinks().VisibleItems(0)->Control()),
              nullptr);
    EXPECT_NE(dynamic_cast<TdxBarComboControl*>(Bar->ItemLinks().VisibleItems(1)->Control()),
              nullptr);
}

// A right press in the editor reaches the bar window, at the same place in its client area.
TEST_F(EditItemsTest, ARightPressInTheEditorGoesToTheBarWindow) {
    Show();
    TypeInto(0, "typed");
    ASSERT_TRUE(EditControl().Focused());
    std::vector<pg::TPoint> Seen;
    const pw::HWND BarHandle = BarWindow().Handle();
    pw::HHOOK Hook{};
    Hook = pw::SetWindowsHookEx(pw::WH_CALLWNDPROC, [&](int Code, pw::WPARAM W, pw::LPARAM L) {
        const auto& Info = *reinterpret_cast<const pw::CWPSTRUCT*>(L);
        if (Code >= 0 && Info.hwnd == BarHandle && Info.message == pw::WM_RBUTTONDOWN)
            Seen.push_back(pw::LParamToPoint(Info.lParam));
        return pw::CallNextHookEx(Hook, Code, W, L);
    });
    const pg::TPoint At = Centre(0);
    Input.Press(At, Qt::RightButton);
    Input.Release(At, Qt::RightButton);
    testsupport::PumpUntilIdle();
    pw::UnhookWindowsHookEx(Hook);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0], BarWindow().ScreenToClient(At));
    EXPECT_EQ(EditControl().Window()->Text(), "typed");
}

// Up and Down move within the entries: from a text that is none of them Up keeps showing the
// item's text, and past either end the entry shown stays.
TEST_F(EditItemsTest, UpAndDownStopAtTheEndsAndShowTheTextOutsideTheEntries) {
    Combo->SetText("custom");
    Show();
    ASSERT_EQ(Combo->ItemIndex(), -1);
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    const std::vector<std::pair<int, std::string>> Steps = {
        {Qt::Key_Up, "custom"}, {Qt::Key_Down, "alpha"}, {Qt::Key_Up, "alpha"},
        {Qt::Key_Down, "beta"}, {Qt::Key_Down, "gamma"}, {Qt::Key_Down, "gamma"}};
    for (const auto& [Key, Shown] : Steps) {
        Input.Key(Key);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(ComboControl().Window()->Text(), Shown);
    }
    EXPECT_FALSE(ComboControl().DroppedDown());
}

// A combo that hides its editor takes no typing: it steps through its entries, which the bar
// itself shows in the edit part while the combo is in use, and Enter takes the entry shown.
TEST_F(EditItemsTest, AComboWithoutItsEditorTakesOnlyItsEntries) {
    Combo->ShowEditor = false;
    Show();
    const pg::TRect Item = Bar->ItemLinks().VisibleItems(1)->ItemRect;
    const pg::TRect Part{Item.Left + 3, Item.Top + 3, ComboControl().ButtonPart(Item).Left - 3,
                         Item.Bottom - 3};
    auto PartPixels = [&] {
        std::vector<pg::COLORREF> Pixels;
        for (int Y = Part.Top; Y < Part.Bottom; ++Y)
            for (int X = Part.Left; X < Part.Right; ++X)
                Pixels.push_back(ClientPixel(BarWindow(), X, Y));
        return Pixels;
    };
    auto InkInPart = [&] {
        const std::vector<pg::COLORREF> Pixels = PartPixels();
        return std::count_if(Pixels.begin(), Pixels.end(), [](pg::COLORREF C) { return IsInk(C); });
    };
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    Type("x");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Combo->Text(), "alpha");
    EXPECT_EQ(Combo->ItemIndex(), 0);

    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    const std::vector<pg::COLORREF> Alpha = PartPixels();
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    EXPECT_GT(InkInPart(), 0);
    // The entry stepped to shows at once.
    EXPECT_NE(PartPixels(), Alpha);
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Combo->Text(), "beta");
    EXPECT_EQ(Combo->ItemIndex(), 1);
}

// The wheel over a closed combo steps through the entries as Up and Down do; over an open one
// it scrolls the list a line.
TEST_F(EditItemsTest, TheWheelStepsAClosedComboAndScrollsAnOpenList) {
    SetEntries({"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "b0", "b1"});
    Combo->SetItemIndex(0);
    Show();
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    Input.Wheel(Centre(1), -120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ComboControl().Window()->Text(), "a1");
    Input.Wheel(Centre(1), 120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ComboControl().Window()->Text(), "a0");
    EXPECT_FALSE(ComboControl().DroppedDown());
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ListShown());
    Input.Wheel(Centre(1), -120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().TopIndex(), 1);
    EXPECT_EQ(ComboControl().Window()->Text(), "a0");
}

// A caller opens the editor of the first link in a shown bar, reads what is being typed and
// whether the list is down, before anything is stored.
TEST_F(EditItemsTest, ACallerOpensTheEditorAndReadsTheTextBeingTyped) {
    Show();
    EXPECT_EQ(Combo->GetEditingLink(), nullptr);
    EXPECT_EQ(Combo->GetCurText(), "alpha");
    Combo->ActivateEditor(true);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    EXPECT_EQ(Combo->GetEditingLink(), Bar->ItemLinks().VisibleItems(1));
    Type("zz");
    EXPECT_EQ(Combo->GetCurText(), "zz");
    EXPECT_EQ(Combo->Text(), "alpha");
    EXPECT_FALSE(Combo->GetDroppedDown());
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Combo->GetDroppedDown());
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Combo->GetEditingLink(), nullptr);
    EXPECT_EQ(Combo->Text(), "alpha");
}

// A press on the caption of the edit being typed into is the edit's: its caret goes to the
// start of the text and the typing goes on.
TEST_F(EditItemsTest, APressOnTheCaptionOfTheEditBeingTypedIntoMovesItsCaret) {
    Edit->SetShowCaption(true);
    Show();
    TypeInto(0, "abc");
    ASSERT_TRUE(EditControl().Focused());
    ASSERT_EQ(EditControl().Window()->SelStart(), 3);
    const pg::TRect Item = ScreenRect(0);
    Input.Click({Item.Left + EditControl().CaptionAreaWidth() / 2, (Item.Top + Item.Bottom) / 2});
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(EditControl().Focused());
    EXPECT_EQ(EditControl().Window()->SelStart(), 0);
    Type("x");
    EXPECT_EQ(Edit->GetCurText(), "xabc");
}

// In use, a press on another entry that is typed into leaves the menus closed as the
// selection moves on.
TEST_F(EditItemsTest, APressOnAnotherEditClosesTheBarsMenusToTheSelection) {
    Show();
    BarWindow().EnterMenuMode(&ComboControl());
    BarWindow().MenusOpen = true;
    ASSERT_TRUE(BarWindow().Active());
    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(BarWindow().MenusOpen);
    EXPECT_TRUE(EditControl().Focused());
}

// In the Office-style look an edit under the pointer is framed in the controls' fill colour;
// the selection frame is kept for the edit that has the input.
class EditBorderTest : public EditFormFixture {
protected:
    EditBorderTest() {
        platform::gdi::SetVisualStyleScheme(platform::gdi::VisualStyleScheme::Blue);
        toolkit::base::dxOffice11RefreshColors();
        Manager->SetStyle(bmsOffice11);
        Show();
    }
};

TEST_F(EditBorderTest, TheOfficeLookFramesAHoveredEditApartFromAFocusedOne) {
    const pg::TRect Item = Bar->ItemLinks().VisibleItems(0)->ItemRect;
    auto FramePixel = [&] {
        return ClientPixel(BarWindow(), Item.Right - 1, (Item.Top + Item.Bottom) / 2);
    };
    const pg::COLORREF Cold = FramePixel();

    Input.MoveTo(Centre(0));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(EditControl().IsSelected());
    ASSERT_FALSE(EditControl().Focused());
    const pg::COLORREF Hot = FramePixel();
    EXPECT_EQ(Hot, pg::ColorToRGB(toolkit::base::dxOffice11ControlFillColor()));

    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(EditControl().Focused());
    const pg::COLORREF Editing = FramePixel();
    EXPECT_NE(Editing, Hot);
    EXPECT_NE(Editing, Cold);
    CloseMenus();
}

// Alt with Up or Down opens and closes the combo's list; the combo keeps the focus.
TEST_F(EditControlTest, AltWithAnArrowOpensAndClosesTheList) {
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    Input.HoldKey(pw::VK_MENU);
    Input.TypeKey(pw::VK_DOWN);
    Input.ReleaseKey(pw::VK_MENU);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(ComboControl().DroppedDown());
    EXPECT_TRUE(ListShown());
    Input.HoldKey(pw::VK_MENU);
    Input.TypeKey(pw::VK_UP);
    Input.ReleaseKey(pw::VK_MENU);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(ComboControl().DroppedDown());
    EXPECT_FALSE(ListShown());
}

// A read-only combo neither opens its list nor steps through its entries, and takes no typing.
TEST_F(EditControlTest, AReadOnlyComboNeitherOpensNorSteps) {
    Combo->ReadOnly = true;
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    Input.Key(Qt::Key_F4);
    EXPECT_FALSE(ComboControl().DroppedDown());
    Input.Key(Qt::Key_Down);
    EXPECT_EQ(ComboControl().Window()->Text(), "alpha");
    Type("x");
    EXPECT_EQ(ComboControl().Window()->Text(), "alpha");
    ClickComboButton();
    EXPECT_FALSE(ComboControl().DroppedDown());
    EXPECT_FALSE(ListShown());
}

// The edit takes no more characters than MaxLength.
TEST_F(EditControlTest, MaxLengthLimitsTyping) {
    Edit->SetMaxLength(3);
    TypeInto(0, "abcdef");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "abc");
}

// While the list is open, Down and Page Down move in the list, and the editor shows the entry.
TEST_F(EditControlTest, DownAndPageDownMoveInTheOpenList) {
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().DroppedDown());
    EXPECT_EQ(List().ItemIndex(), 0);
    Input.Key(Qt::Key_Down);
    EXPECT_TRUE(ComboControl().DroppedDown());
    EXPECT_EQ(List().ItemIndex(), 1);
    EXPECT_EQ(ComboControl().Window()->Text(), "beta");
    Input.Key(Qt::Key_PageDown);
    EXPECT_EQ(List().ItemIndex(), 2);
    EXPECT_EQ(ComboControl().Window()->Text(), "gamma");
}

// Disabling the combo closes its open list and tells OnCloseUp.
TEST_F(EditControlTest, DisablingTheComboClosesItsList) {
    int CloseUps = 0;
    Combo->OnCloseUp = [&](pc::TObject*) { ++CloseUps; };
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ListShown());
    Combo->SetEnabled(false);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(CloseUps, 1);
}

// Disabling the item being typed into ends the editing and keeps what was typed.
TEST_F(EditControlTest, DisablingTheEditBeingTypedIntoStoresTheText) {
    TypeInto(0, "typed");
    ASSERT_TRUE(EditControl().Focused());
    Edit->SetEnabled(false);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(EditControl().Focused());
    EXPECT_EQ(Edit->Text(), "typed");
}

// Enter on an entry reached with the arrows chooses that entry, even where an earlier entry
// has the same text.
TEST_F(EditControlTest, EnterChoosesTheSteppedEntryAmongEqualTexts) {
    SetEntries({"same", "other", "same"});
    Combo->SetItemIndex(0);
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), "same");
}

// An entry of the same text chosen anew still tells OnChange.
TEST_F(EditControlTest, ChoosingAnEntryOfTheSameTextTellsOnChange) {
    SetEntries({"same", "same"});
    Combo->SetItemIndex(0);
    int Changes = 0;
    Combo->OnChange = [&](pc::TObject*) { ++Changes; };
    Combo->SetItemIndex(1);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(Changes, 1);
}

// Dropped down by a caller near the screen's right or left edge, the list stays on the work
// area.
TEST_F(EditControlTest, ACallersDropDownStaysOnTheWorkArea) {
    const pg::TRect Area = toolkit::base::cxGetWorkAreaFromPoint({100, 100});
    Combo->DropDown(Area.Right - 5, Area.Top + 50);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List().BoundsRect().Right, Area.Right);
    EXPECT_EQ(List().BoundsRect().Top, Area.Top + 50);
    Combo->CloseUp();
    Combo->DropDown(Area.Left - 40, Area.Top - 10);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(List().BoundsRect().Left, Area.Left);
    EXPECT_EQ(List().BoundsRect().Top, Area.Top);
    Combo->CloseUp();
}

// Enter counts a use of the edit's link; Tab stores the text without counting one.
TEST_F(EditItemsTest, EnterCountsAUseOfTheLinkAndTabDoesNot) {
    Bar->ItemLinks().UseRecentItems = true;
    Show();
    TdxBarItemLink* Link = Bar->ItemLinks().VisibleItems(0);
    const int Uses = Link->UseCount;
    TypeInto(0, "tab");
    Input.Key(Qt::Key_Tab);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "tab");
    EXPECT_EQ(Link->UseCount, Uses);
    CloseMenus();
    TypeInto(0, "enter");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "enter");
    EXPECT_EQ(Link->UseCount, Uses + 1);
}

// In a vertical toolbar (captions not turned) the list opens beside the control, at its
// top-right corner.
TEST_F(EditItemsTest, InAVerticalToolbarTheListOpensBesideTheCombo) {
    Bar->SetRotateWhenVertical(false);
    Bar->SetDockingStyle(dsLeft);
    Show();
    ASSERT_NE(dynamic_cast<TdxBarComboControl*>(Bar->ItemLinks().VisibleItems(1)->Control()),
              nullptr);
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ListShown());
    const pg::TRect Item = ScreenRect(1);
    EXPECT_EQ(List().BoundsRect().Left, Item.Right);
    EXPECT_EQ(List().BoundsRect().Top, Item.Top);
}

// A vertical toolbar at the screen's right edge opens the list on the combo's left, where
// there is more room; near the screen's bottom the list rises until it ends on the bottom edge.
TEST_F(EditItemsTest, AtTheScreensRightEdgeAVerticalToolbarsListOpensOnTheCombosLeft) {
    SetEntries({"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"});
    Bar->SetRotateWhenVertical(false);
    Bar->SetDockingStyle(dsRight);
    Show();
    const pg::TRect Area = toolkit::base::cxGetWorkAreaFromPoint({100, 100});
    for (const int FormTop : {0, 660}) {
        SCOPED_TRACE(FormTop);
        Form->SetBounds(Area.Right - 640, FormTop, 640, 300);
        testsupport::PumpUntilIdle();
        ASSERT_NE(dynamic_cast<TdxBarComboControl*>(Bar->ItemLinks().VisibleItems(1)->Control()),
                  nullptr);
        Input.Click(Centre(1));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(ComboControl().Focused());
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(ListShown());
        const pg::TRect Item = ScreenRect(1);
        const pg::TRect L = List().BoundsRect();
        ASSERT_GT(Item.Right + L.Width(), Area.Right);
        EXPECT_EQ(L.Right, Item.Left);
        if (FormTop == 0) {
            EXPECT_EQ(L.Top, Item.Top);
        } else {
            ASSERT_GT(Item.Top + L.Height(), Area.Bottom);
            EXPECT_EQ(L.Bottom, Area.Bottom);
        }
        CloseMenus();
        ASSERT_FALSE(ListShown());
    }
}

// A link given a width of its own keeps it when the edit's Width changes; the edit's other
// links take the new width.
TEST_F(EditControlTest, ALinkWithAWidthOfItsOwnKeepsItWhenTheEditsWidthChanges) {
    TdxBarItemLink* Own = Bar->ItemLinks().VisibleItems(0);
    Own->SetUserWidth(80);
    TdxBarItemLink* Other = Bar->ItemLinks().Add(Edit);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Own->ItemRect.Width(), 80);
    ASSERT_EQ(Other->ItemRect.Width(), 100);
    Edit->SetWidth(150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Own->ItemRect.Width(), 80);
    EXPECT_EQ(Other->ItemRect.Width(), 150);
    EXPECT_EQ(Edit->Width(), 150);
}

// A new Width lays the toolbar out again: the edit widens and the combo after it moves.
TEST_F(EditControlTest, ANewWidthWidensTheEditOnTheToolbar) {
    const int Left = Bar->ItemLinks().VisibleItems(1)->ItemRect.Left;
    Edit->SetWidth(150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Bar->ItemLinks().VisibleItems(0)->ItemRect.Width(), 150);
    EXPECT_EQ(Bar->ItemLinks().VisibleItems(1)->ItemRect.Left, Left + 50);
}

// Escape ends the editing and leaves the control selected in its bar, its editor closed.
TEST_F(EditControlTest, EscapeLeavesTheControlSelected) {
    TypeInto(0, "typed");
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(EditControl().Focused());
    EXPECT_EQ(BarWindow().SelectedControl(), &EditControl());
}

// The edit stores its text on Enter or Tab before the item's key events hear the key: a
// handler that takes the key finds the typed text stored, and the edit stays open.
TEST_F(EditControlTest, EnterOrTabStoresTheTextBeforeTheItemsKeyDownHearsIt) {
    for (const int QtKey : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(QtKey == Qt::Key_Return ? "Enter" : "Tab");
        std::string Seen = "(not heard)";
        Edit->OnKeyDown = [&](pc::TObject*, std::uint16_t& Key, platform::forms::TShiftState) {
            if (Key != pw::VK_RETURN && Key != pw::VK_TAB) return;
            Seen = Edit->Text();
            Key = 0;
        };
        Edit->SetText("start");
        TypeInto(0, "typed");
        ASSERT_TRUE(EditControl().Focused());
        Input.Key(QtKey);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Seen, "typed");
        EXPECT_EQ(Edit->Text(), "typed");
        EXPECT_TRUE(EditControl().Focused());
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        Edit->OnKeyDown = nullptr;
    }
}

// Escape held with Ctrl is no cancel: Ctrl+Esc ends the editing and stores what was typed.
TEST_F(EditControlTest, CtrlEscapeEndsTheEditingAndStoresTheText) {
    TypeInto(0, "typed");
    ASSERT_TRUE(EditControl().Focused());
    Input.KeyDown(Qt::Key_Control);
    Input.Key(Qt::Key_Escape);
    Input.KeyUp(Qt::Key_Control);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(EditControl().Focused());
    EXPECT_EQ(Edit->Text(), "typed");
}

// The edit opened for typing shows the text in its bar window's font, whether the bar
// had its own font before it was shown or got it while shown.
TEST_F(EditControlTest, TheOpenedEditTypesInTheBarWindowsFont) {
    for (bool Before : {true, false}) {
        SCOPED_TRACE(Before ? "font set before showing" : "font set while shown");
        if (Before) Bar->Font().SetSize(20);
        Show();
        if (!Before) {
            Bar->Font().SetSize(24);
            testsupport::PumpUntilIdle();
        }
        Input.Click(Centre(0));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(EditControl().Focused());
        EXPECT_EQ(BarWindow().Font().Size(), Before ? 20 : 24);
        EXPECT_EQ(EditControl().Window()->Font().Size(), BarWindow().Font().Size());
        EXPECT_EQ(EditControl().Window()->Font().Name(), BarWindow().Font().Name());
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
    }
}

// The toolbar floats from its first showing: its edit and combo are laid out as tall as the
// bar window's edits, and a click into either opens it for typing.
class FloatingEditTest : public EditFormFixture {
protected:
    void ExpectEditsTallAndTypedInto() {
        ASSERT_EQ(BarWindow().DockingStyle(), dsNone);
        const int Height = BarWindow().HeightMetric();
        EXPECT_GT(Height, 0);
        for (int Index : {0, 1}) {
            SCOPED_TRACE(Index == 0 ? "edit" : "combo");
            EXPECT_EQ(Bar->ItemLinks().VisibleItems(Index)->ItemRect.Height(), Height);
            TypeInto(Index, "ab");
            auto& Control = Index == 0 ? static_cast<TdxBarEditControl&>(EditControl())
                                       : static_cast<TdxBarEditControl&>(ComboControl());
            EXPECT_TRUE(Control.Focused());
            Input.Key(Qt::Key_Return);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Index == 0 ? Edit->Text() : Combo->Text(), "ab");
        }
    }
};

TEST_F(FloatingEditTest, AToolbarFloatingFromItsFirstShowingLaysItsEditsOutTall) {
    Bar->SetFloatLeft(100);
    Bar->SetFloatTop(300);
    Bar->SetDockingStyle(dsNone);
    Show();
    ExpectEditsTallAndTypedInto();
}

TEST_F(FloatingEditTest, AToolbarMadeFloatingAfterBeingDockedKeepsItsEditsTall) {
    Show();
    Bar->SetFloatLeft(100);
    Bar->SetFloatTop(300);
    Bar->SetDockingStyle(dsNone);
    testsupport::PumpUntilIdle();
    ExpectEditsTallAndTypedInto();
}

// Typing in the edit or the combo of a floating toolbar and then clicking a field of the form (the
// click activating the form) stores what was typed, the item hears its enter and its exit once
// each, and the field takes the focus and the typing that follows.
TEST_F(FloatingEditTest, AClickIntoAFieldOfTheFormLeavesAFloatingToolbarsEdit) {
    auto& Field = Form->Own<pf::TEdit>();
    Field.SetParent(Form);
    Field.SetBounds(20, 200, 100, 20);
    int Enters = 0;
    int Exits = 0;
    for (TdxBarWindowItem* Item : std::initializer_list<TdxBarWindowItem*>{Edit, Combo}) {
        Item->OnEnter = [&Enters](pc::TObject*) { ++Enters; };
        Item->OnExit = [&Exits](pc::TObject*) { ++Exits; };
    }
    Bar->SetFloatLeft(100);
    Bar->SetFloatTop(400);
    Bar->SetDockingStyle(dsNone);
    Show();
    for (int Index : {0, 1}) {
        SCOPED_TRACE(Index == 0 ? "edit" : "combo");
        Enters = 0;
        Exits = 0;
        TypeInto(Index, "ab");
        auto& Control = Index == 0 ? static_cast<TdxBarEditControl&>(EditControl())
                                   : static_cast<TdxBarEditControl&>(ComboControl());
        ASSERT_TRUE(Control.Focused());
        Input.Click(Field.ClientToScreen({10, 10}));
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Control.Focused());
        EXPECT_EQ(Index == 0 ? Edit->Text() : Combo->Text(), "ab");
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(pw::GetFocus(), Field.Handle());
        EXPECT_EQ(Enters, 1);
        EXPECT_EQ(Exits, 1);
        Field.SetText("");
        Type("c");
        EXPECT_EQ(Field.Text(), "c");
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
    }
}

// While the user types in a field of a floating toolbar, a timer's handler changes the toolbar
// (renames a command on it) or the look of every bar: the field keeps the keys
// and what was typed, the letters after the change go on into it, and Enter stores them all.
TEST_F(FloatingEditTest, TypingGoesOnWhileATimerChangesTheToolbarOrTheLook) {
    auto& Find = Form->Own<TdxBarButton>();
    Find.SetCaption("Find");
    Bar->ItemLinks().Add(&Find);
    Bar->SetFloatLeft(100);
    Bar->SetFloatTop(300);
    Bar->SetDockingStyle(dsNone);
    Show();
    ExpectTypingGoesOnThroughATimersChange(Find, "Go");
}

// A large button makes the toolbar's row taller than the combo, which stands centred in it: the
// list still opens right under the combo's edit part, with no strip of the bar between them.
TEST_F(EditItemsTest, InARowTallerThanTheComboTheListOpensRightUnderIt) {
    Manager->SetLargeIcons(true);
    auto& Large = Form->Own<TdxBarButton>();
    Large.SetCaption("Large");
    Bar->ItemLinks().Add(&Large);
    Show();
    const pg::TRect Item = ScreenRect(1);
    ASSERT_LT(Item.Height(), ScreenRect(2).Height());
    // Where the combo's face ends, as drawn: up from the bar's bottom edge under its button, the
    // first pixel that is not the bar's own face.
    const pg::TRect Button = ComboControl().ButtonPart(Bar->ItemLinks().VisibleItems(1)->ItemRect);
    const int X = (Button.Left + Button.Right) / 2;
    int Bottom = BarWindow().ClientHeight() - 1;
    const pg::COLORREF Face = ClientPixel(BarWindow(), X, Bottom);
    while (Bottom > 0 && ClientPixel(BarWindow(), X, Bottom - 1) == Face)
        --Bottom;
    const int DrawnBottom = BarWindow().ClientToScreen({X, Bottom}).Y;
    ASSERT_LT(DrawnBottom, BarWindow().ClientToScreen({X, BarWindow().ClientHeight()}).Y);
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List().BoundsRect().Left, Item.Left);
    EXPECT_EQ(List().BoundsRect().Top, DrawnBottom);
}

// A floating toolbar wrapped to two lines, the combo on the second beside a large button that
// makes that line taller than the combo: in each look the editor opens over the combo's edit
// part as drawn, and its list opens right under the combo's left end.
TEST_F(FloatingEditTest, OnTheSecondLineOfAFloatingToolbarTheComboOpensOverAndUnderItself) {
    Manager->SetLargeIcons(true);
    auto& Large = Form->Own<TdxBarButton>();
    Large.SetCaption("Large");
    Bar->ItemLinks().Add(&Large);
    Bar->SetUseRecentItems(false);
    Bar->SetFloatLeft(100);
    Bar->SetFloatTop(300);
    Bar->SetDockingStyle(dsNone);
    Show();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsXP, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        // The user narrows the toolbar from its left edge to the combo and the large button.
        const int Wide = Bar->ItemLinks().VisibleItems(1)->ItemRect.Width() +
                         Bar->ItemLinks().VisibleItems(2)->ItemRect.Width() + 2;
        pg::TRect Frame{};
        pw::GetWindowRect(BarWindow().Handle(), &Frame);
        const pg::TPoint Edge{Frame.Left, (Frame.Top + Frame.Bottom) / 2};
        const pg::TPoint To{Edge.X + BarWindow().ClientWidth() - Wide, Edge.Y};
        Input.MoveTo(Edge);
        Input.Press(Edge);
        Input.MoveTo(To);
        Input.Release(To);
        testsupport::PumpUntilIdle();
        const pg::TRect First = Bar->ItemLinks().VisibleItems(0)->ItemRect;
        const pg::TRect Item = Bar->ItemLinks().VisibleItems(1)->ItemRect;
        ASSERT_GE(Item.Top, First.Bottom) << "the combo on the second line";
        const pg::TRect LargeRect = Bar->ItemLinks().VisibleItems(2)->ItemRect;
        ASSERT_GT(LargeRect.Top, First.Top) << "the large button on the second line";
        ASSERT_LT(LargeRect.Top, Item.Top) << "the line taller than the combo";
        ASSERT_GT(LargeRect.Bottom, Item.Bottom) << "the line taller than the combo";
        ASSERT_LE(Bar->ItemLinks().VisibleItems(2)->ItemRect.Right, BarWindow().ClientWidth());
        const pg::TRect Drawn = BarWindow().GetDrawnItemRect(&ComboControl());
        const pg::TPoint Origin = BarWindow().ClientToScreen({0, 0});
        Input.Click(Centre(1));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(ComboControl().Focused());
        const pg::TRect Editor = ComboControl().Window()->BoundsRect();
        EXPECT_GE(Editor.Top, Drawn.Top) << "the editor over the combo";
        EXPECT_LE(Editor.Bottom, Drawn.Bottom) << "the editor over the combo";
        EXPECT_GE(Editor.Left, Drawn.Left);
        EXPECT_LE(Editor.Right, ComboControl().ButtonPart(Drawn).Left);
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(ListShown());
        EXPECT_EQ(List().BoundsRect().Left, Origin.X + Drawn.Left);
        EXPECT_EQ(List().BoundsRect().Top, Origin.Y + Drawn.Bottom);
        CloseEveryMenu();
    }
}

// In a menu too, a press on the caption of the edit being typed into is the edit's: its caret
// goes to the start of the text and the typing goes on there.
TEST_F(EditItemsTest, InAMenuAPressOnTheCaptionOfTheEditBeingTypedIntoMovesItsCaret) {
    auto& Menu = Form->Own<TdxBarSubItem>();
    Menu.SetCaption("Find");
    Bar->ItemLinks().Add(&Menu);
    auto& Text = Form->Own<TdxBarEdit>();
    Text.SetCaption("Text");
    Menu.ItemLinks().Add(&Text);
    Show();
    Input.Click(Centre(2));
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Window = MenuOf(Menu);
    ASSERT_NE(Window, nullptr);
    auto* Control = dynamic_cast<TdxBarEditControl*>(Menu.ItemLinks().VisibleItems(0)->Control());
    ASSERT_NE(Control, nullptr);
    const pg::TRect Part = Control->Bounds();
    ASSERT_FALSE(pg::IsRectEmpty(Part));
    const int Middle = (Part.Top + Part.Bottom) / 2;
    Input.Click(Window->ClientToScreen({(Part.Left + Part.Right) / 2, Middle}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Type("abc");
    ASSERT_EQ(Control->Window()->SelStart(), 3);
    const int CaptionX = (Menu.ItemLinks().VisibleItems(0)->ItemRect.Left + Part.Left) / 2;
    Input.Click(Window->ClientToScreen({CaptionX, Middle}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(MenuOf(Menu), Window);
    EXPECT_TRUE(Control->Focused());
    EXPECT_EQ(Control->Window()->SelStart(), 0);
    Type("x");
    EXPECT_EQ(Text.GetCurText(), "xabc");
    CloseMenus();
}

// In a vertical toolbar whose column a wider edit makes wider than the combo, the combo stands
// centred in it: its list opens beside the combo's own right edge, at its top.
TEST_F(EditItemsTest, InAWideVerticalColumnTheListOpensBesideTheCombosOwnEdge) {
    Bar->SetRotateWhenVertical(false);
    Bar->SetDockingStyle(dsLeft);
    Edit->SetWidth(Combo->Width() + 60);
    Show();
    const pg::TRect Item = ScreenRect(1);
    ASSERT_LT(Item.Width(), ScreenRect(0).Width());
    const int DrawnRight = BarWindow().ClientToScreen({DrawnComboRight(), 0}).X;
    ASSERT_LT(DrawnRight, BarWindow().ClientToScreen({BarWindow().ClientWidth(), 0}).X);
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ComboControl().Focused());
    Input.Key(Qt::Key_F4);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(List().BoundsRect().Left, DrawnRight);
    EXPECT_EQ(List().BoundsRect().Top, Item.Top);
}

// In a vertical toolbar whose column is wider than the combo, a press and release on the combo's
// drop-down button, where it is drawn, opens the list.
TEST_F(EditItemsTest, InAWideVerticalColumnTheCombosButtonOpensTheList) {
    Bar->SetRotateWhenVertical(false);
    Bar->SetDockingStyle(dsLeft);
    Edit->SetWidth(Combo->Width() + 60);
    Show();
    ASSERT_LT(ScreenRect(1).Width(), ScreenRect(0).Width());
    // Four pixels in from the right end of the combo as drawn: on its drop-down button.
    const int DrawnRight = DrawnComboRight();
    ASSERT_LT(DrawnRight, BarWindow().ClientWidth());
    const pg::TRect Item = Bar->ItemLinks().VisibleItems(1)->ItemRect;
    Input.Click(BarWindow().ClientToScreen({DrawnRight - 4, (Item.Top + Item.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(ComboControl().DroppedDown());
    EXPECT_TRUE(ListShown());
}

// While the user types in a docked toolbar's field, a timer's handler renames a command of the
// toolbar or changes the look: the field keeps the keys and what was typed, and Enter stores
// the whole text.
TEST_F(EditItemsTest, TypingInADockedFieldGoesOnWhileATimerChangesTheToolbarOrTheLook) {
    auto& Find = Form->Own<TdxBarButton>();
    Find.SetCaption("Find");
    Bar->ItemLinks().Add(&Find);
    Show();
    ExpectTypingGoesOnThroughATimersChange(Find, "Find every match in the library");
}

// While the user types in a field of an open menu, a timer's handler renames another row of the
// menu (which widens it): the menu stays open, the field keeps the keys and what was typed, and
// Enter stores the whole text.
TEST_F(EditItemsTest, TypingInAMenusFieldGoesOnWhileATimerRenamesAnotherRow) {
    auto& Menu = Form->Own<TdxBarSubItem>();
    Menu.SetCaption("Find");
    Bar->ItemLinks().Add(&Menu);
    auto& Text = Form->Own<TdxBarEdit>();
    Text.SetCaption("Text");
    Menu.ItemLinks().Add(&Text);
    auto& Count = Form->Own<TdxBarButton>();
    Count.SetCaption("Matches");
    Menu.ItemLinks().Add(&Count);
    Show();
    Input.Click(Centre(2));
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Window = MenuOf(Menu);
    ASSERT_NE(Window, nullptr);
    auto* Control = dynamic_cast<TdxBarEditControl*>(Menu.ItemLinks().VisibleItems(0)->Control());
    ASSERT_NE(Control, nullptr);
    const pg::TRect Part = Control->Bounds();
    Input.Click(
        Window->ClientToScreen({(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Type("ab");
    const int Before = Window->Width();

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(
        [&] { Count.SetCaption("Matches: none found in any of the open libraries yet"); }));

    ASSERT_EQ(MenuOf(Menu), Window) << "the menu stays open";
    EXPECT_GT(Window->Width(), Before);
    auto* After = dynamic_cast<TdxBarEditControl*>(Menu.ItemLinks().VisibleItems(0)->Control());
    ASSERT_NE(After, nullptr);
    EXPECT_TRUE(After->Focused()) << "the field keeps the keys";
    Type("cd");
    EXPECT_EQ(After->GetText(), "abcd");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Text.Text(), "abcd");
    CloseEveryMenu();
}

// While the user types in a field, a timer's handler hides that field's own item: its window
// goes from the screen, the keys go back to the form, and what was typed is kept, as when the
// item is disabled; docked and floating.
TEST_F(EditItemsTest, AFieldBeingTypedInHiddenByATimerGoesAndKeepsTheText) {
    for (const bool Floating : {false, true}) {
        SCOPED_TRACE(Floating ? "floating" : "docked");
        Edit->SetVisible(ivAlways);
        Edit->SetText("start");
        if (Floating) {
            Bar->SetFloatLeft(100);
            Bar->SetFloatTop(300);
            Bar->SetDockingStyle(dsNone);
        }
        Show();
        TypeInto(0, "typed");
        ASSERT_TRUE(EditControl().Focused());
        auto* Typed = EditControl().Window();
        ASSERT_NE(Typed, nullptr);
        const pc::HWND TypedWindow = Typed->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Edit->SetVisible(ivNever); }));

        EXPECT_FALSE(pc::IsWindow(TypedWindow) && pw::IsWindowVisible(TypedWindow))
            << "the field's window goes from the screen";
        EXPECT_EQ(pw::GetFocus(), Form->Handle()) << "the keys are the form's";
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(BarWindow().SelectedControl(), nullptr) << "nothing of the bar is selected";
        EXPECT_EQ(Edit->Text(), "typed") << "what was typed is kept";
        Type("z");
        EXPECT_EQ(Edit->Text(), "typed");
    }
}

// A combo's list is open, docked and in a menu, when a timer's handler renames another command
// beside it: whatever stays open belongs to the combo shown, and the keys then close it all.
TEST_F(EditItemsTest, AComboWithItsListOpenGoesOnOrClosesWholeThroughARename) {
    auto& Find = Form->Own<TdxBarButton>();
    Find.SetCaption("Find");
    Bar->ItemLinks().Add(&Find);
    auto& Menu = Form->Own<TdxBarSubItem>();
    Menu.SetCaption("More");
    Bar->ItemLinks().Add(&Menu);
    auto& Inner = Form->Own<TdxBarCombo>();
    Inner.SetCaption("Size");
    for (const char* E : {"small", "large"})
        Inner.Items().Add(E);
    Menu.ItemLinks().Add(&Inner);
    auto& Count = Form->Own<TdxBarButton>();
    Count.SetCaption("Matches");
    Menu.ItemLinks().Add(&Count);
    Show();
    {
        SCOPED_TRACE("docked");
        Input.Click(Centre(1));
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(ListShown());
        ASSERT_NO_FATAL_FAILURE(
            ChangeFromATimer([&] { Find.SetCaption("Find every match in the library"); }));
        auto& After = ComboControl();
        EXPECT_EQ(ListShown(), After.DroppedDown()) << "a list shown is the combo's own";
        if (!ListShown()) {
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            EXPECT_FALSE(After.Focused());
        }
        CloseEveryMenu();
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(ListShown());
    }
    {
        SCOPED_TRACE("in a menu");
        Input.Click(Centre(3));
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = MenuOf(Menu);
        ASSERT_NE(Window, nullptr);
        auto* Control =
            dynamic_cast<TdxBarComboControl*>(Menu.ItemLinks().VisibleItems(0)->Control());
        ASSERT_NE(Control, nullptr);
        const pg::TRect Part = Control->Bounds();
        Input.Click(
            Window->ClientToScreen({(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->Focused());
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->DroppedDown());
        TdxBarDropDownListBox& InnerList = Inner.DropDownList();
        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(
            [&] { Count.SetCaption("Matches: none found in any of the open libraries yet"); }));
        const bool Shown = InnerList.HandleAllocated() && pw::IsWindowVisible(InnerList.Handle());
        TdxBarSubMenuControl* Now = MenuOf(Menu);
        auto* After =
            Now ? dynamic_cast<TdxBarComboControl*>(Menu.ItemLinks().VisibleItems(0)->Control())
                : nullptr;
        EXPECT_EQ(Shown, After != nullptr && After->DroppedDown())
            << "a list shown is the combo's own";
        if (Now != nullptr && After != nullptr && !After->DroppedDown()) {
            EXPECT_FALSE(After->Focused() && Now->SelectedControl() != After)
                << "a focused combo is the menu's selection";
        }
        CloseEveryMenu();
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(InnerList.HandleAllocated() && pw::IsWindowVisible(InnerList.Handle()));
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    }
}

// While the user types in a field of an open menu, a timer's handler hides the field's item: its
// window goes from the screen, and the keys are the menu's or the form's.
TEST_F(EditItemsTest, AMenusFieldHiddenWhileTypedInGoesFromTheScreen) {
    ASSERT_NO_FATAL_FAILURE(TypeInAMenusField("ab"));
    TdxBarSubItem& Menu = *Typed.Menu;
    TdxBarEdit& Text = *Typed.Text;
    const pc::HWND TypedWindow = Typed.Window;

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Text.SetVisible(ivNever); }));

    EXPECT_FALSE(pc::IsWindow(TypedWindow) && pw::IsWindowVisible(TypedWindow))
        << "the field's window goes from the screen";
    const pc::HWND Focus = pw::GetFocus();
    EXPECT_TRUE(Focus == Form->Handle() ||
                (MenuOf(Menu) != nullptr && Focus == MenuOf(Menu)->Handle()))
        << "the keys are the form's or the menu's";
    CloseEveryMenu();
}

// While the user types in a field, a timer's handler hides the command before it, so the field
// moves along the bar, docked and floating: the field keeps the keys and what was typed, stands
// where its link is drawn, and Enter stores the whole text.
TEST_F(EditItemsTest, TypingGoesOnInAFieldMovedByACommandHiddenBeforeIt) {
    auto& Find = Form->Own<TdxBarButton>();
    Find.SetCaption("Find");
    Find.SetPaintStyle(psCaption);
    Bar->ItemLinks().Add(&Find);
    Bar->ItemLinks().Move(2, 0);
    for (const bool Floating : {false, true}) {
        SCOPED_TRACE(Floating ? "floating" : "docked");
        Find.SetVisible(ivAlways);
        if (Floating) {
            Bar->SetFloatLeft(100);
            Bar->SetFloatTop(300);
            Bar->SetDockingStyle(dsNone);
        }
        Show();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(ShownCaptions(Bar->ItemLinks())[0], "Find");
        TypeInto(1, "ab");
        ASSERT_TRUE(Control<TdxBarEditControl>(1).Focused());
        const pg::TRect Was = ScreenRect(1);

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Find.SetVisible(ivNever); }));

        auto& After = Control<TdxBarEditControl>(0);
        EXPECT_NE(ScreenRect(0), Was) << "the field moved";
        EXPECT_TRUE(After.Focused()) << "the field keeps the keys";
        ASSERT_NE(After.Window(), nullptr);
        pg::TRect Shown;
        pw::GetWindowRect(After.Window()->Handle(), &Shown);
        pg::TRect Inside;
        EXPECT_TRUE(pg::IntersectRect(Inside, Shown, ScreenRect(0)) && Inside == Shown)
            << "the typing window stands in the field's place";
        Type("cd");
        Input.Key(Qt::Key_Return);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->Text(), "abcd");
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
    }
}

// While the user types in a field of an open menu, a timer's handler changes the look of every
// bar, which changes the menu bar's height: the form's layout moves under the menu, which closes
// whole, as menus do when their bar moves. What was typed is stored, no menu stays on the screen
// and the menu bar is out of use.
TEST_F(EditItemsTest, ANewLookThatMovesTheMenuBarClosesTheMenuBeingTypedInWhole) {
    ASSERT_NO_FATAL_FAILURE(TypeInAMenusField("ab"));
    TdxBarSubItem& Menu = *Typed.Menu;
    TdxBarEdit& Text = *Typed.Text;
    const pc::HWND TypedWindow = Typed.Window;

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(bmsFlat); }));

    EXPECT_FALSE(pc::IsWindow(TypedWindow) && pw::IsWindowVisible(TypedWindow))
        << "the field is off the screen";
    TdxBarSubMenuControl* After = MenuOf(Menu);
    EXPECT_TRUE(After == nullptr || !pw::IsWindowVisible(After->Handle())) << "no menu stays";
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(Text.Text(), "ab");
    CloseEveryMenu();
}

// A combo's list is open on the docked toolbar when a timer's handler hides the combo, removes
// its link or frees it: the list goes from the screen, no bar is left in use, and the user then
// types into the other field and Enter stores it.
TEST_F(EditItemsTest, AComboWhoseListIsOpenGoesWithTheListClosed) {
    Show();
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "hidden" : Way == 1 ? "link removed" : "freed");
        auto& Size = Form->Own<TdxBarCombo>();
        Size.SetCaption("Size");
        for (const char* E : {"small", "large"})
            Size.Items().Add(E);
        Bar->ItemLinks().Add(&Size);
        testsupport::PumpUntilIdle();
        Input.Click(Centre(2));
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        TdxBarDropDownListBox& SizeList = Size.DropDownList();
        ASSERT_TRUE(SizeList.HandleAllocated() && pw::IsWindowVisible(SizeList.Handle()));
        const pc::HWND ListWindow = SizeList.Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Way == 0) Size.SetVisible(ivNever);
            if (Way == 1) Bar->ItemLinks().Delete(2);
            if (Way == 2) Form->FreeComponent(Size);
        }));

        EXPECT_FALSE(pc::IsWindow(ListWindow) && pw::IsWindowVisible(ListWindow))
            << "the list goes from the screen";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar is left in use";
        EXPECT_FALSE(Manager->IsInMenuMode());
        Clock.Advance(1000);
        TypeInto(0, "xy");
        Input.Key(Qt::Key_Return);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->Text(), "xy") << "the other field takes the typing";
        CloseEveryMenu();
        if (Way != 2) Form->FreeComponent(Size);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// While the user types in a field of an open menu, a timer's handler removes the field's link or
// frees its item: the field's window goes from the screen, the keys are the menu's or the form's,
// and afterwards the menu opens again and its command runs.
TEST_F(EditItemsTest, AMenusFieldTakenOutWhileTypedInGoesAndTheMenuStillWorks) {
    auto& Menu = Form->Own<TdxBarSubItem>();
    Menu.SetCaption("Find");
    Bar->ItemLinks().Add(&Menu);
    auto& Count = Form->Own<TdxBarButton>();
    Count.SetCaption("Matches");
    int Runs = 0;
    Count.OnClick = [&](pc::TObject*) { ++Runs; };
    Menu.ItemLinks().Add(&Count);
    Show();
    for (const bool Free : {false, true}) {
        SCOPED_TRACE(Free ? "the item freed" : "the link removed");
        auto& Text = Form->Own<TdxBarEdit>();
        Text.SetCaption("Text");
        Menu.ItemLinks().Add(&Text);
        Menu.ItemLinks().Move(1, 0);
        Input.Click(Centre(2));
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = MenuOf(Menu);
        ASSERT_NE(Window, nullptr);
        auto* Field = dynamic_cast<TdxBarEditControl*>(Menu.ItemLinks().VisibleItems(0)->Control());
        ASSERT_NE(Field, nullptr);
        const pg::TRect Part = Field->Bounds();
        Input.Click(
            Window->ClientToScreen({(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Field->Focused());
        Type("ab");
        const pc::HWND TypedWindow = Field->Window()->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Free)
                Form->FreeComponent(Text);
            else
                Menu.ItemLinks().Delete(0);
        }));

        EXPECT_FALSE(pc::IsWindow(TypedWindow) && pw::IsWindowVisible(TypedWindow))
            << "the field's window goes from the screen";
        const pc::HWND Focus = pw::GetFocus();
        EXPECT_TRUE(Focus == Form->Handle() ||
                    (MenuOf(Menu) != nullptr && Focus == MenuOf(Menu)->Handle()))
            << "the keys are the form's or the menu's";
        if (!Free) {
            EXPECT_EQ(Text.Text(), "ab") << "what was typed is kept";
        }
        CloseEveryMenu();
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        Clock.Advance(1000);
        Input.Click(Centre(2));
        testsupport::PumpUntilIdle();
        ASSERT_NE(MenuOf(Menu), nullptr) << "the menu opens again";
        ASSERT_EQ(ShownCaptions(Menu.ItemLinks()), (std::vector<std::string>{"Matches"}));
        ClickEntry(Menu.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        CloseEveryMenu();
        if (!Free) Form->FreeComponent(Text);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// A combo's list is open in a menu when a timer's handler hides the combo, removes its link or
// frees it: the list goes from the screen, and afterwards the menu opens again and its command
// runs.
TEST_F(EditItemsTest, AMenusComboWhoseListIsOpenGoesWithTheListClosed) {
    auto& Menu = Form->Own<TdxBarSubItem>();
    Menu.SetCaption("More");
    Bar->ItemLinks().Add(&Menu);
    auto& Count = Form->Own<TdxBarButton>();
    Count.SetCaption("Matches");
    int Runs = 0;
    Count.OnClick = [&](pc::TObject*) { ++Runs; };
    Menu.ItemLinks().Add(&Count);
    Show();
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "hidden" : Way == 1 ? "link removed" : "freed");
        auto& Size = Form->Own<TdxBarCombo>();
        Size.SetCaption("Size");
        for (const char* E : {"small", "large"})
            Size.Items().Add(E);
        Menu.ItemLinks().Add(&Size);
        Menu.ItemLinks().Move(1, 0);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        Input.Click(Centre(2));
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = MenuOf(Menu);
        ASSERT_NE(Window, nullptr);
        auto* Control =
            dynamic_cast<TdxBarComboControl*>(Menu.ItemLinks().VisibleItems(0)->Control());
        ASSERT_NE(Control, nullptr);
        const pg::TRect Part = Control->Bounds();
        Input.Click(
            Window->ClientToScreen({(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->Focused());
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Control->DroppedDown());
        const pc::HWND ListWindow = Size.DropDownList().Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Way == 0) Size.SetVisible(ivNever);
            if (Way == 1) Menu.ItemLinks().Delete(0);
            if (Way == 2) Form->FreeComponent(Size);
        }));

        EXPECT_FALSE(pc::IsWindow(ListWindow) && pw::IsWindowVisible(ListWindow))
            << "the list goes from the screen";
        CloseEveryMenu();
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        Clock.Advance(1000);
        Input.Click(Centre(2));
        testsupport::PumpUntilIdle();
        ASSERT_NE(MenuOf(Menu), nullptr) << "the menu opens again";
        ASSERT_EQ(ShownCaptions(Menu.ItemLinks()), (std::vector<std::string>{"Matches"}));
        ClickEntry(Menu.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        CloseEveryMenu();
        if (Way == 0) Menu.ItemLinks().Delete(0);
        if (Way != 2) Form->FreeComponent(Size);
        testsupport::PumpUntilIdle();
    }
}

// While the user types in a field of a floating toolbar, a timer's handler removes the field's
// link or frees its item: its window goes from the screen, the keys are the form's, and what was
// typed in a field whose link alone went is kept.
TEST_F(EditItemsTest, AFloatingToolbarsFieldTakenOutWhileTypedInGoes) {
    Bar->SetFloatLeft(100);
    Bar->SetFloatTop(300);
    Bar->SetDockingStyle(dsNone);
    Show();
    for (const bool Free : {false, true}) {
        SCOPED_TRACE(Free ? "the item freed" : "the link removed");
        auto& Note = Form->Own<TdxBarEdit>();
        Note.SetCaption("Note");
        Bar->ItemLinks().Add(&Note);
        Bar->ItemLinks().Move(2, 0);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        TypeInto(0, "typed");
        ASSERT_TRUE(Control<TdxBarEditControl>(0).Focused());
        const pc::HWND TypedWindow = Control<TdxBarEditControl>(0).Window()->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Free)
                Form->FreeComponent(Note);
            else
                Bar->ItemLinks().Delete(0);
        }));

        EXPECT_FALSE(pc::IsWindow(TypedWindow) && pw::IsWindowVisible(TypedWindow))
            << "the field's window goes from the screen";
        EXPECT_EQ(pw::GetFocus(), Form->Handle()) << "the keys are the form's";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        if (!Free) {
            EXPECT_EQ(Note.Text(), "typed") << "what was typed is kept";
        }
        Clock.Advance(1000);
        TypeInto(0, "xy");
        Input.Key(Qt::Key_Return);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->Text(), "xy") << "the other field takes the typing";
        CloseEveryMenu();
        if (!Free) Form->FreeComponent(Note);
        testsupport::PumpUntilIdle();
    }
}

// While the user types in a field of an open menu, a timer's handler gives the empty link above
// it an item: the field moves down a row, its window stands on its row, the typing goes on into
// it, and Enter stores the whole text.
TEST_F(EditItemsTest, TypingGoesOnInAMenusFieldMovedByAnEntryGivenTheLinkAboveIt) {
    auto& Menu = Form->Own<TdxBarSubItem>();
    Menu.SetCaption("Find");
    Bar->ItemLinks().Add(&Menu);
    TdxBarItemLink& Empty = *Menu.ItemLinks().Add();
    auto& Text = Form->Own<TdxBarEdit>();
    Text.SetCaption("Text");
    Menu.ItemLinks().Add(&Text);
    Show();
    Input.Click(Centre(2));
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Window = MenuOf(Menu);
    ASSERT_NE(Window, nullptr);
    const auto Field = [&] {
        return dynamic_cast<TdxBarEditControl*>(Menu.ItemLinks().Items(1)->Control());
    };
    ASSERT_NE(Field(), nullptr);
    const pg::TRect Part = Field()->Bounds();
    Input.Click(
        Window->ClientToScreen({(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Field()->Focused());
    Type("ab");
    const int WasTop = Menu.ItemLinks().Items(1)->ItemRect.Top;
    auto& Count = Form->Own<TdxBarButton>();
    Count.SetCaption("Matches");

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Empty.SetItem(&Count); }));

    ASSERT_EQ(MenuOf(Menu), Window) << "the menu stays open";
    ASSERT_EQ(ShownCaptions(Menu.ItemLinks()), (std::vector<std::string>{"Matches", "Text"}));
    ASSERT_NE(Field(), nullptr);
    const pg::TRect Row = Menu.ItemLinks().Items(1)->ItemRect;
    ASSERT_GT(Row.Top, WasTop) << "the field moved down";
    EXPECT_TRUE(Field()->Focused()) << "the field keeps the keys";
    ASSERT_NE(Field()->Window(), nullptr);
    const pg::TRect Edit = Field()->Window()->BoundsRect();
    EXPECT_GE(Edit.Top, Row.Top) << "its window stands on its row";
    EXPECT_LE(Edit.Bottom, Row.Bottom);
    Type("cd");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Text.Text(), "abcd");
    CloseEveryMenu();
}

// The combo's list is open on the docked toolbar when a timer's handler gives every bar a new
// look: the list either stays open under the combo, which keeps the keys, or closes with the
// toolbar's use; and F4 then opens it again.
TEST_F(EditItemsTest, ANewLookWhileTheCombosListIsOpenKeepsItUnderTheComboOrClosesIt) {
    Show();
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsOffice11, bmsStandard}) {
        SCOPED_TRACE(int(Style));
        Clock.Advance(1000);
        Input.Click(Centre(1));
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(ListShown());
        const pg::TPoint Offset{List().BoundsRect().Left - ScreenRect(1).Left,
                                List().BoundsRect().Top - ScreenRect(1).Bottom};

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

        auto& After = ComboControl();
        EXPECT_EQ(ListShown(), After.DroppedDown()) << "a list shown is the combo's own";
        if (ListShown()) {
            EXPECT_TRUE(After.Focused());
            EXPECT_EQ(List().BoundsRect().Left - ScreenRect(1).Left, Offset.X) << "under the combo";
            EXPECT_EQ(List().BoundsRect().Top - ScreenRect(1).Bottom, Offset.Y);
        } else {
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        }
        CloseEveryMenu();
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(ListShown());
        Clock.Advance(1000);
        Input.Click(Centre(1));
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_F4);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(ListShown()) << "F4 opens the list again";
        Input.Key(Qt::Key_Escape);
        CloseEveryMenu();
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
    }
}

// While the user types in a combo of an open menu, a timer's handler gives every bar a new look:
// either the combo keeps the keys and the typing goes on into it, or the menu closes whole with
// what was typed stored; no field is left on the screen without its menu.
TEST_F(EditItemsTest, ANewLookWhileTypingInAMenusComboKeepsOrStoresWhatWasTyped) {
    auto& Menu = Form->Own<TdxBarSubItem>();
    Menu.SetCaption("Find");
    Bar->ItemLinks().Add(&Menu);
    auto& Size = Form->Own<TdxBarCombo>();
    Size.SetCaption("Size");
    for (const char* E : {"small", "large"})
        Size.Items().Add(E);
    Menu.ItemLinks().Add(&Size);
    auto& Count = Form->Own<TdxBarButton>();
    Count.SetCaption("Matches");
    Menu.ItemLinks().Add(&Count);
    Show();
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard}) {
        SCOPED_TRACE(int(Style));
        Clock.Advance(1000);
        Input.Click(Centre(2));
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = MenuOf(Menu);
        ASSERT_NE(Window, nullptr);
        const auto Field = [&] {
            return MenuOf(Menu) ? dynamic_cast<TdxBarComboControl*>(
                                      Menu.ItemLinks().VisibleItems(0)->Control())
                                : nullptr;
        };
        ASSERT_NE(Field(), nullptr);
        const pg::TRect Part = Field()->Bounds();
        Input.Click(
            Window->ClientToScreen({(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Field()->Focused());
        Type("ab");
        const pc::HWND TypedWindow = Field()->Window()->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

        TdxBarSubMenuControl* After = MenuOf(Menu);
        const bool MenuShown = After != nullptr && pw::IsWindowVisible(After->Handle());
        if (MenuShown && Field() != nullptr && Field()->Focused()) {
            Type("cd");
            Input.Key(Qt::Key_Return);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Size.Text(), "abcd");
        } else {
            EXPECT_FALSE(pc::IsWindow(TypedWindow) && pw::IsWindowVisible(TypedWindow))
                << "no field on the screen without its menu";
            EXPECT_FALSE(MenuShown) << "the menu closes whole";
            EXPECT_EQ(Size.Text(), "ab") << "what was typed is stored";
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        }
        CloseEveryMenu();
    }
}

// While the user types in a field of Send's drop-down menu, a timer's handler hides Send or frees
// it: the menu goes, what was typed is stored, and no bar is left in use.
TEST_F(EditItemsTest, AFieldOfADropDownsMenuIsStoredWhenItsButtonGoes) {
    Show();
    for (const bool Free : {false, true}) {
        SCOPED_TRACE(Free ? "freed" : "hidden");
        auto& Send = Form->Own<TdxBarButton>();
        Send.SetCaption("Send");
        Send.SetButtonStyle(bsDropDown);
        auto& Menu = Form->Own<TdxBarPopupMenu>();
        auto& To = Form->Own<TdxBarEdit>();
        To.SetCaption("To");
        Menu.ItemLinks().Add(&To);
        Send.SetDropDownMenu(&Menu);
        Bar->ItemLinks().Add(&Send);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        auto* C = dynamic_cast<TdxBarButtonControl*>(Bar->ItemLinks().Items(2)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect R = Bar->ItemLinks().Items(2)->ItemRect;
        const pg::TPoint Arrow = BarWindow().ClientToScreen(
            {R.Right - C->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
        Input.MoveTo(Arrow);
        Input.Click(Arrow);
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
        ASSERT_NE(Window, nullptr);
        auto* Field = dynamic_cast<TdxBarEditControl*>(Menu.ItemLinks().Items(0)->Control());
        ASSERT_NE(Field, nullptr);
        const pg::TRect Part = Field->Bounds();
        Input.Click(
            Window->ClientToScreen({(Part.Left + Part.Right) / 2, (Part.Top + Part.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Field->Focused());
        Type("ab");
        const pc::HWND MenuWindow = Window->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Free)
                Form->FreeComponent(Send);
            else
                Send.SetVisible(ivNever);
        }));

        EXPECT_FALSE(pc::IsWindow(MenuWindow) && pw::IsWindowVisible(MenuWindow))
            << "the menu goes";
        EXPECT_EQ(To.Text(), "ab") << "what was typed is stored";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        CloseEveryMenu();
        if (!Free) {
            Bar->ItemLinks().Delete(2);
            Form->FreeComponent(Send);
        }
        Form->FreeComponent(Menu);
        testsupport::PumpUntilIdle();
    }
}

} // namespace
} // namespace toolkit::bars
