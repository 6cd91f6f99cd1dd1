/*
 * Tests the dialog that adds a bar item: what it lists after Prepare, the font it takes from the
 * customising dialog, the name it proposes, and what OK does with a valid or refused name. Tests
 * that drive the dialog directly construct it, call AfterConstruction, then Prepare with the
 * manager and a category index. Modal tests schedule a clock callback that finds the dialog among
 * the screen's forms, drives it with input, and cancels it if it is still open so that
 * dxBarItemAddEditor returns.
 */
#include "toolkit/bars/customizing/dx_bar_item_add_editor.h"

#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/model/dx_bar_categories.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_classes.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"

#include <string>

namespace toolkit::bars {
namespace {

namespace pf = platform::forms;

// A manager with the categories Default, File and Edit.
class ItemAddEditorTest : public MenuFormFixture {
protected:
    // Shows a main menu, then adds File and Edit after Default, so category indices 0 to 2 exist.
    ItemAddEditorTest() {
        MakeMainMenu();
        ShowMainMenu();
        Manager->Categories().Add("File");
        Manager->Categories().Add("Edit");
    }
    std::string FirstClassName() const {
        return dxBarUnit().ItemClasses().GetRegisteredItemClass(0)->ClassName();
    }
    // The name the dialog proposes for the first class after N taken ones.
    std::string Proposed(int N) const { return FirstClassName().substr(1) + std::to_string(N); }
};

TEST_F(ItemAddEditorTest, ListsTheCategoriesAndTheItemClasses) {
    struct Case {
        int CategoryIndex;
        int Selected;
    };
    // Index 2 selects Edit and 0 selects Default; the out-of-range 99 and -1 both fall back to the
    // first category.
    for (const Case C : {Case{2, 2}, Case{0, 0}, Case{99, 0}, Case{-1, 0}}) {
        TdxBarItemAddEditor Dialog(nullptr);
        Dialog.AfterConstruction();
        Dialog.Prepare(Manager, C.CategoryIndex);
        EXPECT_EQ(Dialog.ComboBox2.Items().Count(), Manager->Categories().Count());
        EXPECT_EQ(Dialog.ComboBox2.ItemIndex(), C.Selected) << C.CategoryIndex;
        EXPECT_EQ(Dialog.ComboBox1.Items().Count(),
                  dxBarUnit().ItemClasses().GetRegisteredItemClassCount());
        EXPECT_EQ(Dialog.ComboBox1.Items()[0], FirstClassName());
        EXPECT_EQ(Dialog.ComboBox1.ItemIndex(), 0);
        EXPECT_EQ(Dialog.Edit2.Text(), "New Item");
    }
}

// Opened from the customising dialog, the new-item dialog writes in the dialog's font.
TEST_F(ItemAddEditorTest, WritesInTheCustomisingDialogsFont) {
    ShowCustomizingForm(*Manager, true);
    testsupport::PumpUntilIdle();
    TdxBarCustomizingForm* Customizing = GetCustomizingForm();
    ASSERT_NE(Customizing, nullptr);
    // The height must differ from the dialog's own, which the next assertion checks, or the copy
    // made by Prepare would go unseen.
    Customizing->Font().SetHeight(-17);
    TdxBarItemAddEditor Dialog(nullptr);
    Dialog.AfterConstruction();
    ASSERT_NE(Dialog.Font().Height(), -17);
    Dialog.Prepare(Manager, 0);
    EXPECT_EQ(Dialog.Font().Height(), -17);
    EXPECT_EQ(Dialog.Font().Name(), Customizing->Font().Name());
    // Hides the customising dialog again so the next test starts without it.
    ShowCustomizingForm(*Manager, false);
    testsupport::PumpUntilIdle();
}

TEST_F(ItemAddEditorTest, ProposesANameNoComponentHas) {
    TdxBarItemAddEditor Dialog(nullptr);
    Dialog.AfterConstruction();
    Dialog.Prepare(Manager, 0);
    EXPECT_EQ(Dialog.Edit1.Text(), Proposed(1));
    // A label now holds the first proposed name, so the proposal made again on a class click skips
    // to the next number.
    Form->Own<pf::TLabel>().Name = Proposed(1);
    Dialog.ComboBox1Click();
    EXPECT_EQ(Dialog.Edit1.Text(), Proposed(2));
}

// The proposed name is selected as the dialog shows: what the user types replaces it.
TEST_F(ItemAddEditorTest, TypingAtOnceReplacesTheProposedName) {
    // dxBarItemAddEditor shows the dialog modally and does not return until it closes, so the
    // checks run from a callback the clock fires while the dialog is up.
    Clock.Schedule(Clock.Now() + 100, [this] {
        TdxBarItemAddEditor* Dialog = nullptr;
        for (int I = 0; I < pf::Screen().FormCount() && !Dialog; ++I)
            Dialog = dynamic_cast<TdxBarItemAddEditor*>(pf::Screen().Forms(I));
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->Edit1.Text(), Proposed(1));
        // The proposed name is selected, so the key replaces it and the name becomes "q" rather
        // than the proposal with q appended.
        Input.Key('Q', "q");
        Input.Key(Qt::Key_Return);
        testsupport::PumpUntilIdle();
        // Cancels a dialog still open so the modal call returns and the test cannot hang.
        if (Dialog->ModalResult() == pf::mrNone) Dialog->SetModalResult(pf::mrCancel);
    });
    TdxBarItem* Item = dxBarItemAddEditor(Manager, 0);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Name, "q");
    EXPECT_EQ(Item->Caption(), "New Item");
}

TEST_F(ItemAddEditorTest, OkMakesTheItemOnTheForm) {
    Clock.Schedule(Clock.Now() + 100, [this] {
        TdxBarItemAddEditor* Dialog = nullptr;
        for (int I = 0; I < pf::Screen().FormCount() && !Dialog; ++I)
            Dialog = dynamic_cast<TdxBarItemAddEditor*>(pf::Screen().Forms(I));
        ASSERT_NE(Dialog, nullptr);
        Dialog->Edit2.SetText("Play");
        Input.Click(Dialog->BOk.ClientToScreen({10, 10}));
        testsupport::PumpUntilIdle();
        if (Dialog->ModalResult() == pf::mrNone) Dialog->SetModalResult(pf::mrCancel);
    });
    // Category 1 is File; the item must carry it, be owned by the form and take the proposed name,
    // since Edit1 was left untouched.
    TdxBarItem* Item = dxBarItemAddEditor(Manager, 1);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Owner(), Form);
    EXPECT_EQ(Item->Name, Proposed(1));
    EXPECT_EQ(Item->Caption(), "Play");
    EXPECT_EQ(Item->Category(), 1);
    EXPECT_EQ(&Item->ClassType(), dxBarUnit().ItemClasses().GetRegisteredItemClass(0));
}

// Items are found by name, whatever its case, when the form is read back: a name another
// component of the form has, or one that is no name at all, would tie links to the wrong item or to
// none. Such a name is refused with a message, no item is made and the dialog stays open for
// another.
TEST_F(ItemAddEditorTest, ANameTakenOrNoNameIsRefusedAndTheDialogStays) {
    Form->Own<pf::TLabel>().Name = "Taken";
    // The count lets the last check confirm that no refused name leaves a component behind.
    const int Before = Form->ComponentCount();
    struct Case {
        const char* Name;
        const char* Message;
    };
    // "TAKEN" shows the taken-name check ignores case; the empty name, a leading digit and a space
    // are each invalid.
    const Case Cases[] = {
        {"Taken", "A component named Taken already exists."},
        {"TAKEN", "A component named TAKEN already exists."},
        {"", "'' is not a valid component name."},
        {"2nd", "'2nd' is not a valid component name."},
        {"My Item", "'My Item' is not a valid component name."},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        pf::TDialogScript Script;
        // The script answers the expected message with OK; Done and Asked then confirm that
        // message was the only one shown, with the error icon.
        Script.Answer(C.Message, pf::IDOK);
        bool StillOpen = false;
        Clock.Schedule(Clock.Now() + 100, [&] {
            TdxBarItemAddEditor* Dialog = nullptr;
            for (int I = 0; I < pf::Screen().FormCount() && !Dialog; ++I)
                Dialog = dynamic_cast<TdxBarItemAddEditor*>(pf::Screen().Forms(I));
            ASSERT_NE(Dialog, nullptr);
            Dialog->Edit1.SetText(C.Name);
            Input.Click(Dialog->BOk.ClientToScreen({10, 10}));
            testsupport::PumpUntilIdle();
            // Read before cancelling: a refused name must leave the modal result at mrNone.
            StillOpen = Dialog->ModalResult() == pf::mrNone;
            if (StillOpen) Dialog->SetModalResult(pf::mrCancel);
        });
        EXPECT_EQ(dxBarItemAddEditor(Manager, 0), nullptr);
        EXPECT_TRUE(StillOpen);
        EXPECT_TRUE(Script.Done());
        ASSERT_EQ(Script.Asked().size(), 1u);
        EXPECT_EQ(Script.Asked()[0].Text, C.Message);
        EXPECT_EQ(Script.Asked()[0].Flags & pf::MB_ICONERROR, pf::MB_ICONERROR);
        EXPECT_EQ(Form->ComponentCount(), Before);
    }
}

} // namespace
} // namespace toolkit::bars
