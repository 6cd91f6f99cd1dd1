#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/edit/cx_combo_box.h"
#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/cx_mask_edit.h"
#include "toolkit/edit/cx_mask_edit_properties.h"
#include "toolkit/edit/cx_popup_edit.h"
#include "toolkit/edit/cx_spin_edit.h"
#include "toolkit/edit/cx_text_edit_view.h"
#include "toolkit/edit/editor_registrations.h"

#include "platform/core/date_time.h"
#include "platform/core/exception.h"
#include "platform/core/message_loop.h"
#include "platform/core/streams.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/clipbrd.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/gdi/text_out.h"
#include "platform/win/edit_class.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"
#include "toolkit/base/tests/cx_test_surface.h"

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

class TextEditTest : public ::testing::Test {
protected:
    TextEditTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Other = &Form->Own<pf::TEdit>();
        Other->SetParent(Form);
        Other->SetBoundsRect({10, 100, 110, 121});
        Form->Show();
        MakeEdit();
    }
    ~TextEditTest() override { test::FreeTestForm(Owner); }
    // Edit, made again where a step of a test freed it: a new editor on the form, with its window.
    void MakeEdit() {
        if (Edit) return;
        Edit = &Form->Own<TcxTextEdit>();
        Edit->SetParent(Form);
        Edit->SetBoundsRect({10, 10, 210, 31});
        Edit->HandleNeeded();
        pc::ProcessMessages();
    }
    void Focus() {
        Edit->SetFocus();
        testsupport::PumpUntilIdle();
    }
    void Type(const std::string& S) {
        for (char C : S)
            Input.TypeKey(0, QString(QChar(C)));
        testsupport::PumpUntilIdle();
    }
    // E, made on the form, goes last in the tab order (after Edit), with its window; and takes
    // the focus when Focus.
    void PlaceLast(TcxCustomEdit& E, bool Focus) {
        E.SetParent(Form);
        E.SetBoundsRect({10, 40, 210, 61});
        E.HandleNeeded();
        if (!Focus) return;
        E.SetFocus();
        testsupport::PumpUntilIdle();
    }
    void TypeTab(bool Backward) {
        if (Backward) Input.HoldKey(pw::VK_SHIFT);
        Input.TypeKey(pw::VK_TAB, "\t");
        if (Backward) Input.ReleaseKey(pw::VK_SHIFT);
        testsupport::PumpUntilIdle();
    }

    // A "z" typed with both texts emptied lands in Other when InOther, else in Edit, which
    // holds the focus.
    void ExpectTypingReaches(bool InOther) {
        Other->SetText("");
        Edit->SetEditValue(Variant::String(""));
        Type("z");
        if (InOther) {
            EXPECT_TRUE(Other->Focused());
            EXPECT_EQ(Form->ActiveControl(), Other);
            EXPECT_EQ(Other->Text(), "z");
            EXPECT_EQ(Edit->Text(), "");
        } else {
            EXPECT_TRUE(Edit->IsContainerFocused());
            EXPECT_EQ(Edit->Text(), "z");
            EXPECT_EQ(Other->Text(), "");
        }
    }

    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    pf::TEdit* Other = nullptr;
    TcxTextEdit* Edit = nullptr;
    testsupport::InputDriver Input;
};

// The inner edit holds the focus for the editor: the editor is entered when the focus comes in
// from another control, whichever of its windows takes it, and left when it goes to another.
TEST_F(TextEditTest, EnterAndExitFireOncePerRealFocusChange) {
    std::vector<std::string> Log;
    Edit->OnEnter = [&](pc::TObject*) { Log.push_back("enter"); };
    Edit->OnExit = [&](pc::TObject*) { Log.push_back("exit"); };
    ASSERT_TRUE(Other->Focused());
    Input.Click(Edit->ClientToScreen({20, 10}));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->InnerTextEdit().Focused());
    EXPECT_EQ(Log, (std::vector<std::string>{"enter"}));
    Edit->SetFocus();
    Input.TypeKey(pw::VK_TAB, "\t");
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Log, (std::vector<std::string>{"enter", "exit"}));
    Input.HoldKey(pw::VK_SHIFT);
    Input.TypeKey(pw::VK_TAB, "\t");
    Input.ReleaseKey(pw::VK_SHIFT);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->IsContainerFocused());
    EXPECT_EQ(Log, (std::vector<std::string>{"enter", "exit", "enter"}));
    Input.Click(Other->ClientToScreen({20, 10}));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Log, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
    Edit->OnEnter = nullptr;
    Edit->OnExit = nullptr;
}

// A plain text editor's mouse click is its click event, once, whether it focuses the editor or
// lands on the focused one.
TEST_F(TextEditTest, AMouseClickInTheTextRaisesOneClickEvent) {
    int Clicks = 0;
    Edit->OnClick = [&](pc::TObject*) { ++Clicks; };
    ASSERT_TRUE(Other->Focused());
    Input.Click(Edit->ClientToScreen({20, 10}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->IsContainerFocused());
    EXPECT_EQ(Clicks, 1);
    Type("ab");
    Input.Click(Edit->ClientToScreen({40, 10}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicks, 2);
}

TEST_F(TextEditTest, AnEditorFreedWhileFocusedIsForgottenByItsForm) {
    Focus();
    ASSERT_TRUE(Edit->InnerTextEdit().Focused());
    Form->FreeComponent(*Edit);
    Edit = nullptr;
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    int OtherEntered = 0;
    Other->OnEnter = [&](pc::TObject*) { ++OtherEntered; };
    Input.Click(Other->ClientToScreen({20, 10}));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Form->ActiveControl(), Other);
    EXPECT_EQ(OtherEntered, 1);
    Other->OnEnter = nullptr;
}

// The editor answers for its inner edit: focused while the inner edit holds the focus.
TEST_F(TextEditTest, TheEditorIsFocusedWhileItsInnerEditIs) {
    const pf::TWinControl& AsControl = *Edit;
    EXPECT_FALSE(AsControl.Focused());
    Focus();
    ASSERT_TRUE(Edit->InnerTextEdit().Focused());
    EXPECT_TRUE(AsControl.Focused());
    Input.TypeKey(pw::VK_TAB, "\t");
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Other->Focused());
    EXPECT_FALSE(AsControl.Focused());
}

// Enter keeps the editor modified since entering: Escape still gives the value of entering back,
// and leaving does not check the value again.
class TextEditValidationTest : public TextEditTest {
protected:
    TextEditValidationTest() {
        Edit->SetEditValue(Variant::String("a"));
        Edit->Properties().SetValidateOnEnter(true);
        Edit->Properties().OnValidate = [this](pc::TObject*, Variant&, std::string& Text,
                                               bool& Error) {
            ++Validations;
            if (Refuse) {
                Error = true;
                Text = "refused";
            }
        };
        Edit->OnExit = [this](pc::TObject*) { ++Exits; };
        pf::Application().OnException = [this](pc::TObject*, const std::exception_ptr& E) {
            try {
                std::rethrow_exception(E);
            } catch (const std::exception& Error) {
                Reported.push_back(Error.what());
            }
        };
    }
    ~TextEditValidationTest() override {
        pf::Application().OnException = nullptr;
        Edit->Properties().OnValidate = nullptr;
        Edit->OnExit = nullptr;
    }
    void Press(int Key, const QString& Text) {
        Input.TypeKey(Key, Text);
        testsupport::PumpUntilIdle();
    }

    int Validations = 0, Exits = 0;
    bool Refuse = false;
    std::vector<std::string> Reported;
};

TEST_F(TextEditValidationTest, EscapeAfterEnterAbandonsTheChanges) {
    Focus();
    // Entering selected the whole text (AutoSelect); the caret goes before it.
    Edit->SetSelection(0, 0);
    Type("b");
    Press(pw::VK_RETURN, "\r");
    EXPECT_EQ(Validations, 1);
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    EXPECT_EQ(Edit->EditValue().AsString(), "ba");
    Press(pw::VK_ESCAPE, QString(QChar(27)));
    EXPECT_EQ(Edit->Text(), "a");
    EXPECT_EQ(Edit->EditValue().AsString(), "a");
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
}

TEST_F(TextEditValidationTest, LeavingAfterEnterChecksTheValueOnce) {
    Focus();
    // Entering selected the whole text (AutoSelect); the caret goes before it.
    Edit->SetSelection(0, 0);
    Type("b");
    Press(pw::VK_RETURN, "\r");
    Press(pw::VK_TAB, "\t");
    ASSERT_TRUE(Other->Focused());
    EXPECT_EQ(Validations, 1);
    EXPECT_EQ(Exits, 1);
    EXPECT_EQ(Edit->EditValue().AsString(), "ba");
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
}

// The focus leaving for another control of the form checks the value quietly; the exit that
// follows reports a refusal once, and the focus it takes back checks nothing more.
TEST_F(TextEditValidationTest, ARefusedValueIsReportedOnceWhenTheFocusLeaves) {
    Focus();
    // Entering selected the whole text (AutoSelect); the caret goes before it.
    Edit->SetSelection(0, 0);
    Type("b");
    Refuse = true;
    Press(pw::VK_TAB, "\t");
    EXPECT_EQ(Reported, std::vector<std::string>{"refused"});
    EXPECT_TRUE(Edit->InnerTextEdit().Focused());
    EXPECT_EQ(Exits, 0);
    EXPECT_EQ(Edit->Text(), "ba");
    EXPECT_EQ(Edit->SelLength(), 2);
    const int Checked = Validations;
    Refuse = false;
    Press(pw::VK_TAB, "\t");
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Validations, Checked + 1);
    EXPECT_EQ(Exits, 1);
    EXPECT_EQ(Reported.size(), 1u);
}

// The focus going to another top-level window, and coming back while the form is activated, leaves
// the value unchecked until the editor is left.
TEST_F(TextEditValidationTest, TheFocusInAnotherWindowChecksNothing) {
    Focus();
    // Entering selected the whole text (AutoSelect); the caret goes before it.
    Edit->SetSelection(0, 0);
    Type("b");
    auto& Second = Owner->Own<pf::TForm>();
    Second.SetBounds(500, 100, 200, 100);
    auto& There = Second.Own<pf::TEdit>();
    There.SetParent(&Second);
    There.SetBoundsRect({10, 10, 110, 31});
    Second.Show();
    There.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(There.Focused());
    EXPECT_EQ(Validations, 0);
    EXPECT_EQ(Exits, 0);
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    Input.Click(Edit->ClientToScreen({20, 10}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Edit->InnerTextEdit().Focused());
    EXPECT_EQ(Validations, 0);
    Press(pw::VK_TAB, "\t");
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Validations, 1);
    EXPECT_EQ(Exits, 1);
    EXPECT_TRUE(Reported.empty());
}

TEST_F(TextEditTest, TypedCharactersBecomeTheTextAndTheEditValue) {
    int Changes = 0;
    Edit->Properties().OnChange = [&](pc::TObject*) { ++Changes; };
    Focus();
    Type("abc");
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_EQ(Edit->EditValue().AsString(), "abc");
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    EXPECT_EQ(Changes, 3);
    EXPECT_EQ(Edit->SelStart(), 3);
}

TEST_F(TextEditTest, TabIsNeverInserted) {
    Focus();
    Type("a");
    Input.TypeKey(pw::VK_TAB);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "a");
}

// After-key-down hears only the keys that went through the inner edit without moving the caret,
// the selection or the text.
TEST_F(TextEditTest, AfterKeyDownHearsOnlyKeysThatChangedNothing) {
    Edit->SetEditValue(Variant::String("ab"));
    Focus();
    Edit->SetSelection(0, 0);
    std::vector<int> Heard;
    Edit->OnAfterKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) {
        Heard.push_back(Key);
    };
    for (int Key : {pw::VK_LEFT, pw::VK_RIGHT, pw::VK_END, pw::VK_RIGHT, pw::VK_HOME})
        Input.TypeKey(Key);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Heard, (std::vector<int>{pw::VK_LEFT, pw::VK_RIGHT}))
        << "Left at the start and Right at the end";
    EXPECT_EQ(Edit->SelStart(), 0);
}

// A character that goes through and changes the text ends the completion shown.
TEST_F(TextEditTest, ATypedCharacterThatChangesTheTextEndsTheCompletion) {
    pc::TStringList Items;
    Items.Add("Apple");
    Edit->Properties().SetLookupItems(Items);
    Focus();
    Type("a");
    ASSERT_TRUE(Edit->LookupCompletionActive());
    ASSERT_EQ(Edit->Text(), "Apple");
    Type("x");
    EXPECT_EQ(Edit->Text(), "Ax");
    EXPECT_FALSE(Edit->LookupCompletionActive());
}

TEST_F(TextEditTest, TypingReplacesTheSelection) {
    Edit->SetEditValue(Variant::String("hello"));
    Focus();
    Edit->SetSelection(1, 3);
    EXPECT_EQ(Edit->SelText(), "ell");
    Type("X");
    EXPECT_EQ(Edit->Text(), "hXo");
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 0);
}

TEST_F(TextEditTest, PasteWithMaxLengthCutsTheTail) {
    Edit->Properties().SetMaxLength(5);
    Edit->SetEditValue(Variant::String("abcde"));
    Focus();
    Edit->SetSelection(1, 2);
    pf::Clipboard().SetAsText("XYZ");
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->Text(), "aXYZd");
    EXPECT_EQ(Edit->SelStart(), 4);
}

TEST_F(TextEditTest, PasteBeyondTheMaxLengthIsRefused) {
    Edit->SetEditValue(Variant::String("abcdefg"));
    Edit->Properties().SetMaxLength(5);
    Focus();
    Edit->SetSelection(6, 0);
    pf::Clipboard().SetAsText("Q");
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->Text(), "abcdefg");
}

// A paste takes the clipboard's text up to its first line break, as the one-line edit window
// takes it, focused or not; a clipboard without text changes nothing.
TEST_F(TextEditTest, PasteTakesTheClipboardsFirstLine) {
    struct Case {
        const char* Clip; // nullptr: no text on the clipboard
        const char* Expected;
    } Cases[] = {
        {"AB", "hABo"},   {"AB\r\nCD", "hABo"}, {"AB\nCD", "hABo"},
        {"\r\nCD", "ho"}, {nullptr, "hello"},
    };
    for (bool Focused : {true, false}) {
        if (Focused)
            Focus();
        else
            Other->SetFocus();
        testsupport::PumpUntilIdle();
        for (const Case& C : Cases) {
            SCOPED_TRACE(std::string(Focused ? "focused " : "unfocused ") + (C.Clip ? C.Clip : ""));
            Edit->SetEditValue(Variant::String("hello"));
            Edit->SetSelection(1, 3);
            if (C.Clip)
                pf::Clipboard().SetAsText(C.Clip);
            else
                pf::Clipboard().Clear();
            Edit->PasteFromClipboard();
            EXPECT_EQ(Edit->Text(), C.Expected);
        }
    }
}

// The editor reaches its inner edit through one interface: the properties' settings arrive
// there, and the text and the selection read there are the editor's.
TEST_F(TextEditTest, TheInnerEditInterfaceShowsTheEditorsSettingsTextAndSelection) {
    IcxInnerTextEdit& Inner = Edit->InnerEdit();
    EXPECT_EQ(Inner.GetControl(), &Edit->InnerTextEdit());
    EXPECT_EQ(Inner.GetControlContainer(), Edit);
    EXPECT_FALSE(Inner.GetIsMultiLine());
    TcxTextEditProperties& P = Edit->Properties();
    P.SetMaxLength(7);
    P.SetCharCase(pf::ecUpperCase);
    P.SetEchoMode(eemPassword);
    P.SetPasswordChar('#');
    P.SetHideSelection(false);
    P.SetAutoSelect(false);
    EXPECT_EQ(Inner.GetMaxLength(), 7);
    EXPECT_EQ(Inner.GetCharCase(), pf::ecUpperCase);
    EXPECT_EQ(Inner.GetEchoMode(), 1);
    EXPECT_EQ(Inner.GetPasswordChar(), '#');
    EXPECT_FALSE(Inner.GetHideSelection());
    EXPECT_FALSE(Inner.GetAutoSelect());
    P.SetEchoMode(eemNormal);
    P.SetCharCase(pf::ecNormal);

    Focus();
    Type("hello");
    EXPECT_EQ(Inner.GetEditValue().AsString(), "hello");
    EXPECT_TRUE(Inner.CanUndo());
    Edit->SetSelection(1, 3);
    EXPECT_EQ(Inner.GetSelStart(), 1);
    EXPECT_EQ(Inner.GetSelLength(), 3);
    EXPECT_EQ(Inner.GetSelText(), "ell");
    Inner.CopyToClipboard();
    EXPECT_EQ(pf::Clipboard().AsText(), "ell");
    P.SetReadOnly(true);
    EXPECT_TRUE(Inner.GetReadOnly());
}

// An action that runs on what has the focus: an edit command, say. The inner edit is asked
// first, then its editor.
class TargetAction : public pf::TBasicAction {
public:
    using pf::TBasicAction::TBasicAction;
    bool HandlesTarget(pc::TObject* Target) override { return Accepts && Accepts(Target); }
    void ExecuteTarget(pc::TObject* Target) override { Executed.push_back(Target); }
    void UpdateTarget(pc::TObject* Target) override { Updated.push_back(Target); }
    std::function<bool(pc::TObject*)> Accepts;
    std::vector<pc::TObject*> Executed;
    std::vector<pc::TObject*> Updated;
};

TEST_F(TextEditTest, AnActionReachesTheInnerEditFirstThenTheEditor) {
    Focus();
    ASSERT_TRUE(Edit->InnerTextEdit().Focused());
    struct Case {
        const char* Name;
        std::function<bool(pc::TObject*)> Accepts;
        pc::TObject* Target; // nullptr: none takes it
    } Cases[] = {
        {"an edit", [](pc::TObject* T) { return dynamic_cast<pf::TEdit*>(T) != nullptr; },
         &Edit->InnerTextEdit()},
        {"a text editor", [](pc::TObject* T) { return dynamic_cast<TcxTextEdit*>(T) != nullptr; },
         Edit},
        {"the form", [this](pc::TObject* T) { return T == Form; }, Form},
        {"nothing", [](pc::TObject*) { return false; }, nullptr},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TargetAction Action(nullptr);
        Action.Accepts = C.Accepts;
        EXPECT_EQ(Action.Execute(), C.Target != nullptr);
        EXPECT_EQ(Action.Update(), C.Target != nullptr);
        const std::vector<pc::TObject*> Expected =
            C.Target ? std::vector<pc::TObject*>{C.Target} : std::vector<pc::TObject*>{};
        EXPECT_EQ(Action.Executed, Expected);
        EXPECT_EQ(Action.Updated, Expected);
    }
    // An action with a routine of its own runs that routine only.
    TargetAction Own(nullptr);
    Own.Accepts = [](pc::TObject*) { return true; };
    int Runs = 0;
    Own.SetOnExecute([&](pc::TObject*) { ++Runs; });
    EXPECT_TRUE(Own.Execute());
    EXPECT_EQ(Runs, 1);
    EXPECT_TRUE(Own.Executed.empty());
}

TEST_F(TextEditTest, FocusedCutAndPasteChangeTheTextOnce) {
    Edit->SetEditValue(Variant::String("hello"));
    int Changes = 0;
    Edit->Properties().OnChange = [&](pc::TObject*) { ++Changes; };
    Focus();
    Edit->SetSelection(0, 2);
    Edit->CutToClipboard();
    EXPECT_EQ(Edit->Text(), "llo");
    EXPECT_EQ(pf::Clipboard().AsText(), "he");
    EXPECT_EQ(Changes, 1);
    Edit->SetSelection(3, 0);
    // The inner edit's own keys reach the editor through WM_PASTE.
    Edit->InnerTextEdit().Perform(pw::WM_PASTE, 0, 0);
    EXPECT_EQ(Edit->Text(), "llohe");
    EXPECT_EQ(Changes, 2);
}

// Clearing the selection through the inner edit removes it and leaves the caret where it began.
TEST_F(TextEditTest, ClearingRemovesTheSelectionAndKeepsTheCaret) {
    Edit->SetEditValue(Variant::String("hello"));
    Focus();
    Edit->SetSelection(1, 2);
    Edit->InnerTextEdit().Perform(pw::WM_CLEAR, 0, 0);
    EXPECT_EQ(Edit->Text(), "hlo");
    EXPECT_EQ(Edit->EditValue().AsString(), "hlo");
    EXPECT_EQ(Edit->SelStart(), 1);
}

// Without the focus, a cut copies the selection and removes it, and a paste replaces the
// selection, as they do with it.
TEST_F(TextEditTest, CutAndPasteWorkUnfocused) {
    Edit->SetEditValue(Variant::String("hello"));
    ASSERT_FALSE(Edit->Focused());
    Edit->SetSelection(1, 2);
    Edit->CutToClipboard();
    EXPECT_EQ(Edit->Text(), "hlo");
    EXPECT_EQ(pf::Clipboard().AsText(), "el");
    Edit->SetSelection(0, 0);
    pf::Clipboard().SetAsText("Z");
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->Text(), "Zhlo");
}

// Where the text cannot be edited, a copy takes the whole text whatever is selected, and a cut or
// a paste by the user changes nothing.
TEST_F(TextEditTest, NoEditStyleCopiesTheWholeTextAndRefusesCutAndPaste) {
    Edit->SetEditValue(Variant::String("hello"));
    Edit->Properties().SetTextNotEditable(true);
    Focus();
    pf::Clipboard().SetAsText("");
    Edit->CopyToClipboard();
    EXPECT_EQ(pf::Clipboard().AsText(), "hello");
    Edit->CutToClipboard();
    EXPECT_EQ(Edit->Text(), "hello");
    pf::Clipboard().SetAsText("Z");
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->Text(), "hello");
}

TEST_F(TextEditTest, AReadOnlyEditorIgnoresTypingAndPaste) {
    Edit->SetEditValue(Variant::String("abc"));
    Edit->Properties().SetReadOnly(true);
    Focus();
    Type("x");
    pf::Clipboard().SetAsText("Q");
    Edit->InnerTextEdit().Perform(pw::WM_PASTE, 0, 0);
    EXPECT_EQ(Edit->Text(), "abc");
    Edit->InnerTextEdit().Perform(pw::WM_CUT, 0, 0);
    EXPECT_EQ(Edit->Text(), "abc");
}

TEST_F(TextEditTest, CharacterCaseAppliesToTypedText) {
    struct Case {
        TEditCharCase CharCase;
        const char* Expected;
    };
    for (const Case& C :
         {Case{pf::ecNormal, "aB"}, Case{pf::ecUpperCase, "AB"}, Case{pf::ecLowerCase, "ab"}}) {
        Edit->Properties().SetCharCase(C.CharCase);
        Edit->SetEditValue(Variant::String(""));
        Focus();
        Type("aB");
        EXPECT_EQ(Edit->Text(), C.Expected) << C.CharCase;
    }
}

TEST_F(TextEditTest, PasswordEchoShowsStarsButKeepsTheText) {
    Edit->Properties().SetEchoMode(eemPassword);
    Edit->SetEditValue(Variant::String("secret"));
    EXPECT_EQ(Edit->Text(), "secret");
    EXPECT_EQ(Edit->InnerTextEdit().PasswordChar(), '*');
    EXPECT_EQ(Edit->Properties().GetDisplayText(Variant::String("abc")), "***");
    Edit->Properties().SetPasswordChar('#');
    EXPECT_EQ(Edit->InnerTextEdit().PasswordChar(), '#');
    EXPECT_FALSE(Edit->IsPlainTextModifiable());
}

// A hidden text stays hidden: copying and cutting, by keys, by command or by the editor's window
// messages, put nothing on the clipboard and cut nothing, focused or not.
TEST_F(TextEditTest, APasswordEditorNeitherCopiesNorCutsItsText) {
    Edit->Properties().SetEchoMode(eemPassword);
    Edit->SetEditValue(Variant::String("secret"));
    auto CtrlKey = [this](int Key, char Code) {
        Input.HoldKey(pw::VK_CONTROL);
        Input.TypeKey(Key, QString(QChar(Code)));
        Input.ReleaseKey(pw::VK_CONTROL);
    };
    const struct {
        const char* Name;
        bool Focused;
        std::function<void()> Run;
    } Ways[] = {
        {"Ctrl+C", true, [&] { CtrlKey('C', 3); }},
        {"Ctrl+X", true, [&] { CtrlKey('X', 24); }},
        {"CopyToClipboard", true, [this] { Edit->CopyToClipboard(); }},
        {"CutToClipboard", true, [this] { Edit->CutToClipboard(); }},
        {"CopyToClipboard unfocused", false, [this] { Edit->CopyToClipboard(); }},
        {"CutToClipboard unfocused", false, [this] { Edit->CutToClipboard(); }},
        {"WM_COPY", false, [this] { pc::SendMessage(Edit->Handle(), pw::WM_COPY, 0, 0); }},
        {"WM_CUT", false, [this] { pc::SendMessage(Edit->Handle(), pw::WM_CUT, 0, 0); }},
    };
    for (const auto& W : Ways) {
        if (W.Focused)
            Focus();
        else
            Other->SetFocus();
        testsupport::PumpUntilIdle();
        pf::Clipboard().SetAsText("kept");
        Edit->SetSelection(0, 6);
        W.Run();
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pf::Clipboard().AsText(), "kept") << W.Name;
        EXPECT_EQ(Edit->Text(), "secret") << W.Name;
    }
}

TEST_F(TextEditTest, NoEditStyleReadsNoSelectionAndRefusesTyping) {
    Edit->SetEditValue(Variant::String("abc"));
    Edit->Properties().SetTextNotEditable(true);
    Focus();
    Edit->InnerTextEdit().SelectAll();
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
    Type("x");
    EXPECT_EQ(Edit->Text(), "abc");
}

TEST_F(TextEditTest, AlignmentGivesTheTextFlags) {
    struct Case {
        pf::TAlignment Horz;
        TcxEditVertAlignment Vert;
        unsigned Flags;
    };
    for (const Case& C : {Case{pf::taLeftJustify, taTopJustify, 0xC0200u},
                          Case{pf::taRightJustify, taVCenter, 0xC0200u | 2 | 0x10},
                          Case{pf::taCenter, taBottomJustify, 0xC0200u | 1 | 0x20}}) {
        Edit->Properties().Alignment().SetHorz(C.Horz);
        Edit->Properties().Alignment().SetVert(C.Vert);
        Edit->ShortRefreshContainer(false);
        EXPECT_EQ(Edit->TextViewInfo().DrawTextFlags, C.Flags);
        EXPECT_EQ(Edit->InnerTextEdit().Alignment(), C.Horz);
    }
}

// The editor answers its text's baseline: one pixel below the ascent from the top, from the
// bottom less the descent, or the font centred in the text rectangle.
TEST_F(TextEditTest, TheBaselineFollowsTheVerticalAlignment) {
    for (const TcxEditVertAlignment Vert : {taTopJustify, taBottomJustify, taVCenter}) {
        Edit->Properties().Alignment().SetVert(Vert);
        Edit->ShortRefreshContainer(false);
        const TcxCustomTextEditViewInfo& V = Edit->TextViewInfo();
        toolkit::base::TcxScreenCanvas Canvas;
        if (V.Font) Canvas.SetFont(*V.Font);
        pg::TEXTMETRIC M{};
        pg::GetTextMetrics(Canvas.Handle(), &M);
        const pg::TRect& R = V.TextRect;
        const int Expected = Vert == taTopJustify ? R.Top + M.tmAscent + 1
                             : Vert == taBottomJustify
                                 ? R.Bottom - M.tmDescent + 1
                                 : (R.Height() - M.tmHeight) / 2 + R.Top + M.tmAscent + 1;
        EXPECT_EQ(Edit->GetTextBaseLine(), Expected) << Vert;
    }
}

TEST_F(TextEditTest, SelectionColours) {
    struct Case {
        TColor Text, Background, Content;
        TColor ExpectedText, ExpectedBackground;
    };
    const TColor NotSet = cxEditColorNotSet;
    for (const Case& C : {
             Case{NotSet, pg::clRed, pg::clWindow, 0xFFFF00, pg::clRed},
             Case{0x0000FF, NotSet, pg::clWindow, 0x0000FF, 0xFFFF00},
             Case{NotSet, NotSet, pg::clWindow, pg::clHighlightText, pg::clHighlight},
             Case{NotSet, NotSet, pg::clHighlight, 0xFFFFFF, 0},
             Case{pg::clBlue, pg::clYellow, pg::clWindow, pg::clBlue, pg::clYellow},
         }) {
        auto Data = Edit->CreateViewData();
        auto& TextData = static_cast<TcxCustomTextEditViewData&>(*Data);
        TextData.SelTextColor = C.Text;
        TextData.SelBackgroundColor = C.Background;
        TextData.ContentColor = C.Content;
        TColor T = 0, B = 0;
        TextData.CalculateSelectionColors(T, B);
        EXPECT_EQ(T, C.ExpectedText);
        EXPECT_EQ(B, C.ExpectedBackground);
    }
}

TEST_F(TextEditTest, EditListAcceptsOnlyLookupItems) {
    auto& P = Edit->Properties();
    pc::TStringList Items;
    Items.Add("Apple");
    P.SetLookupItems(Items);
    Variant V = Variant::String("apple");
    EXPECT_TRUE(P.FindLookupItem("APPLE"));
    EXPECT_TRUE(P.IsDisplayValueValid(V, true));
    P.SetTextNotEditable(false);
    Variant Empty = Variant::String("");
    EXPECT_TRUE(P.IsDisplayValueValid(Empty, true));
}

// A checked text that is no lookup item is told to the properties' handler once; a text that
// names an item (in any case) is not.
TEST_F(TextEditTest, ACheckedTextThatIsNoLookupItemIsToldAsNew) {
    std::vector<std::string> Told;
    Edit->Properties().OnNewLookupDisplayText = [&Told](pc::TObject*, const std::string& Text) {
        Told.push_back(Text);
    };
    pc::TStringList Items;
    Items.Add("Apple");
    Edit->Properties().SetLookupItems(Items);
    struct Case {
        std::string Typed;
        std::vector<std::string> Told;
    };
    for (const Case& C : {Case{"Zed", {"Zed"}}, Case{"apple", {}}}) {
        Told.clear();
        Focus();
        Edit->SelectAll();
        Type(C.Typed);
        Input.TypeKey(pw::VK_TAB, "\t");
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Other->Focused()) << C.Typed;
        EXPECT_EQ(Told, C.Told) << C.Typed;
    }
    Edit->Properties().OnNewLookupDisplayText = nullptr;
}

TEST_F(TextEditTest, PropertiesAssignAndMaxLength) {
    TcxTextEditProperties Source(nullptr);
    Source.SetCharCase(pf::ecUpperCase);
    Source.SetEchoMode(eemPassword);
    Source.SetMaxLength(-5);
    EXPECT_EQ(Source.MaxLength(), 0);
    EXPECT_TRUE(Source.AssignedValues().MaxLength());
    Source.SetMaxLength(7);
    TcxTextEditProperties Target(nullptr);
    Target.Assign(&Source);
    EXPECT_EQ(Target.CharCase(), pf::ecUpperCase);
    EXPECT_EQ(Target.EchoMode(), eemPassword);
    EXPECT_EQ(Target.MaxLength(), 7);
    Target.SetTextViewStyle(2);
    EXPECT_EQ(Target.ButtonsViewStyle(), bvsButtonsOnly);
    EXPECT_TRUE(Target.TextNotEditable());
    EXPECT_EQ(Target.GetTextViewStyle(), 2);
}

TEST_F(TextEditTest, TheBoundsLockNestsAndHoldsTheInnerEditInPlace) {
    struct Case {
        std::vector<bool> Locks; // true locks, false unlocks
        bool Moves;
    };
    const Case Cases[] = {
        {{true}, false},       {{true, true, false}, false},
        {{true, false}, true}, {{false, true}, false}, // an unlock without a lock does nothing
        {{false}, true},
    };
    for (const Case& C : Cases) {
        TcxCustomInnerTextEdit Inner(nullptr, *Edit);
        for (bool Lock : C.Locks)
            Inner.LockBounds(Lock);
        const pg::TRect Before = Inner.BoundsRect();
        const pg::TRect Wanted{Before.Left + 3, Before.Top + 2, Before.Right + 13,
                               Before.Bottom + 4};
        Inner.SetBoundsRect(Wanted);
        EXPECT_EQ(Inner.BoundsRect(), C.Moves ? Wanted : Before) << C.Locks.size();
        EXPECT_EQ(Inner.BoundsLocked(), !C.Moves);
    }
}

TEST_F(TextEditTest, TheEditorDoesNotLayItselfOutWhileItsInnerEditMoves) {
    TcxCustomInnerTextEdit& Inner = Edit->InnerTextEdit();
    std::vector<bool> Changing;
    Inner.OnResize = [&](pc::TObject*) { Changing.push_back(Edit->InnerControlBoundsChanging()); };
    const pg::TRect R = Inner.BoundsRect();
    Inner.SetBoundsRect({R.Left, R.Top, R.Right - 20, R.Bottom});
    ASSERT_FALSE(Changing.empty());
    for (bool B : Changing)
        EXPECT_TRUE(B);
    EXPECT_FALSE(Edit->InnerControlBoundsChanging());
    Inner.OnResize = nullptr;
}

TEST_F(TextEditTest, TheViewInfoPlacesTheInnerEditWhereItLies) {
    Edit->SetBoundsRect({10, 10, 250, 41});
    testsupport::PumpUntilIdle();
    // The pointer coming in lays the editor out again, with its inner edit in place.
    Input.MoveTo(Edit->ClientToScreen(pg::TPoint{2, 2}));
    pc::ProcessMessages();
    ASSERT_NE(Edit->ViewInfo().ContainerState & cstHot, 0);
    EXPECT_EQ(Edit->TextViewInfo().InnerEditRect, Edit->InnerTextEdit().BoundsRect());
}

TEST_F(TextEditTest, AnEditorWrittenToAFormStreamReadsBackWithItsPropertiesAndStyles) {
    Edit->SetAutoSize(false);
    Edit->SetBoundsRect({10, 10, 170, 47});
    Edit->Transparent = true;
    Edit->BeepOnEnter = false;
    Edit->Properties().SetReadOnly(true);
    static_cast<TcxCustomTextEditProperties&>(Edit->Properties()).SetCharCase(pf::ecLowerCase);
    auto& Style = static_cast<TcxCustomEditStyle&>(Edit->Style());
    Style.SetBorderStyle(ebsFlat);
    Style.SetButtonTransparency(ebtAlways);
    Edit->StyleFocused().SetColor(pg::clYellow);
    pc::TMemoryStream Stream;
    Stream.WriteComponent(*Edit);

    auto& Copy = Form->Own<TcxTextEdit>();
    Copy.SetParent(Form);
    Stream.SetPosition(0);
    Stream.ReadComponent(Copy);
    EXPECT_FALSE(Copy.AutoSize());
    EXPECT_EQ(Copy.Width(), 160);
    EXPECT_EQ(Copy.Height(), 37);
    EXPECT_TRUE(Copy.Transparent);
    EXPECT_FALSE(Copy.BeepOnEnter);
    EXPECT_TRUE(Copy.Properties().ReadOnly());
    EXPECT_EQ(static_cast<TcxCustomTextEditProperties&>(Copy.Properties()).CharCase(),
              pf::ecLowerCase);
    EXPECT_EQ(Copy.Style().BorderStyle(), ebsFlat);
    // A text edit has no buttons, so it does not publish their style values.
    EXPECT_EQ(static_cast<TcxCustomEditStyle&>(Copy.Style()).ButtonTransparency(), ebtNone);
    EXPECT_EQ(Copy.StyleFocused().GetColor(), pg::clYellow);
    EXPECT_EQ(Stream.Position(), Stream.Size());
}

// An editor in a form stream keeps its text when it has one, read after the properties: a
// password is kept as typed, not as the characters that hide it.
TEST_F(TextEditTest, TheTextSurvivesAFormStreamUnlessItIsEmpty) {
    struct Case {
        const char* Text;
        TEditCharCase CharCase;
        TcxEditEchoMode EchoMode;
    };
    const Case Cases[] = {
        {"Some text", pf::ecNormal, eemNormal},
        {"", pf::ecNormal, eemNormal},
        {"UPPER CASE", pf::ecUpperCase, eemNormal},
        {"secret", pf::ecNormal, eemPassword},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text);
        auto& Properties = static_cast<TcxCustomTextEditProperties&>(Edit->Properties());
        Properties.SetCharCase(C.CharCase);
        Properties.SetEchoMode(C.EchoMode);
        Edit->SetText(C.Text);
        ASSERT_EQ(Edit->Text(), C.Text);
        pc::TMemoryStream Stream;
        Stream.WriteComponent(*Edit);
        const std::string Written(Stream.Bytes().begin(), Stream.Bytes().end());
        EXPECT_EQ(Written.find("\x04Text") != std::string::npos, *C.Text != 0);

        auto& Copy = Form->Own<TcxTextEdit>();
        Copy.SetParent(Form);
        Copy.SetText("to be replaced");
        Stream.SetPosition(0);
        Stream.ReadComponent(Copy);
        EXPECT_EQ(Stream.Position(), Stream.Size());
        // An empty text is not in the stream: the one the copy had stays.
        EXPECT_EQ(Copy.Text(), *C.Text != 0 ? std::string(C.Text) : "to be replaced");
        EXPECT_EQ(Copy.EditValue().AsString(), Copy.Text());
    }
}

// The other editors that publish Text keep it the same way, each judged by its own properties
// (read before it) on reading; the spin edit publishes its Value instead.
TEST_F(TextEditTest, TheEditorsThatPublishTextKeepItInAFormStream) {
    struct Case {
        const char* Name;
        std::function<TcxCustomTextEdit&(pf::TForm&)> Make;
        std::function<void(TcxCustomTextEdit&)> Prepare;
        const char* Text;
        bool Written;
    };
    const auto Nothing = [](TcxCustomTextEdit&) {};
    const Case Cases[] = {
        {"mask", [](pf::TForm& F) -> TcxCustomTextEdit& { return F.Own<TcxMaskEdit>(); },
         [](TcxCustomTextEdit& E) {
             static_cast<TcxMaskEdit&>(E).Properties().SetEditMask("999-999;1;_");
         },
         "123-456", true},
        {"combo box", [](pf::TForm& F) -> TcxCustomTextEdit& { return F.Own<TcxComboBox>(); },
         [](TcxCustomTextEdit& E) {
             auto& Items = static_cast<TcxComboBox&>(E).Properties().Items();
             Items.Add("One");
             Items.Add("Two");
         },
         "Two", true},
        {"popup", [](pf::TForm& F) -> TcxCustomTextEdit& { return F.Own<TcxPopupEdit>(); }, Nothing,
         "popped", true},
        {"spin", [](pf::TForm& F) -> TcxCustomTextEdit& { return F.Own<TcxSpinEdit>(); }, Nothing,
         "12", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxCustomTextEdit& Source = C.Make(*Form);
        Source.SetParent(Form);
        C.Prepare(Source);
        Source.SetText(C.Text);
        ASSERT_EQ(Source.Text(), C.Text);
        pc::TMemoryStream Stream;
        Stream.WriteComponent(Source);
        const std::string Written(Stream.Bytes().begin(), Stream.Bytes().end());
        EXPECT_EQ(Written.find("\x04Text") != std::string::npos, C.Written);

        TcxCustomTextEdit& Copy = C.Make(*Form);
        Copy.SetParent(Form);
        Stream.SetPosition(0);
        Stream.ReadComponent(Copy);
        EXPECT_EQ(Stream.Position(), Stream.Size());
        EXPECT_EQ(Copy.Text(), C.Text);
    }
}

TEST_F(TextEditTest, DoWithoutAutoSelectEntersWithoutSelectingAll) {
    TcxCustomInnerTextEdit& Inner = Edit->InnerTextEdit();
    Edit->SetText("abcd");
    Inner.AutoSelect = true;
    Inner.SetSelStart(1);
    Inner.SetSelLength(0);
    int Entered = 0;
    Inner.OnEnter = [&](pc::TObject*) { ++Entered; };
    Inner.DoWithoutAutoSelect();
    EXPECT_EQ(Entered, 1);
    EXPECT_EQ(Inner.SelStart(), 1);
    EXPECT_EQ(Inner.SelLength(), 0);
    EXPECT_TRUE(Inner.AutoSelect);
    Inner.OnEnter = nullptr;
    Inner.AutoSelect = false;
}

// The pointer leaving the editor straight out of its inner edit ends the hot look at once, with
// no tick of the mouse tracking.
TEST_F(TextEditTest, LeavingThroughTheInnerEditEndsTheHotStateAtOnce) {
    Input.MoveTo(Edit->InnerTextEdit().ClientToScreen(pg::TPoint{20, 5}));
    pc::ProcessMessages();
    ASSERT_NE(Edit->ViewInfo().ContainerState & cstHot, 0);
    Input.MoveTo(Form->ClientToScreen(pg::TPoint{300, 250}));
    pc::ProcessMessages();
    EXPECT_EQ(Edit->ViewInfo().ContainerState & cstHot, 0);
}

// A right click in the inner edit asks the editor, in the editor's coordinates: its handler may
// take the menu for itself, so that the editor's own pop-up menu stays closed.
TEST_F(TextEditTest, ARightClickInTheInnerEditAsksTheEditorForItsMenu) {
    // Counts the times it would open, without the menu's own loop.
    class TCountingMenu : public pf::TPopupMenu {
    public:
        using pf::TPopupMenu::TPopupMenu;
        void Popup(int, int) override { ++Shown; }
        int Shown = 0;
    };
    auto& Menu = Form->Own<TCountingMenu>();
    int& Shown = Menu.Shown;
    Edit->SetPopupMenu(&Menu);
    std::vector<pg::TPoint> Asked;
    bool Take = true;
    Edit->OnContextPopup = [&](pc::TObject*, pg::TPoint P, bool& Handled) {
        Asked.push_back(P);
        Handled = Take;
    };
    const pg::TPoint Inner{20, 5};
    const pg::TPoint AtEditor{Inner.X + Edit->InnerTextEdit().Left(),
                              Inner.Y + Edit->InnerTextEdit().Top()};
    Input.Click(Edit->InnerTextEdit().ClientToScreen(Inner), Qt::RightButton);
    pc::ProcessMessages();
    EXPECT_EQ(Asked, (std::vector<pg::TPoint>{AtEditor}));
    EXPECT_EQ(Shown, 0);
    Take = false;
    Input.Click(Edit->InnerTextEdit().ClientToScreen(Inner), Qt::RightButton);
    pc::ProcessMessages();
    EXPECT_EQ(Asked.size(), 2u);
    EXPECT_EQ(Shown, 1);
}

// The caret's character is found from where the caret stands in the window, whatever the
// alignment scrolls.
TEST_F(TextEditTest, TheCaretCharacterIndexFollowsTheCaret) {
    struct Case {
        pf::TAlignment Alignment;
        std::vector<int> Keys;
        int Expected;
    };
    Edit->SetText("abcdef");
    Focus();
    for (const Case& C : {Case{pf::taLeftJustify, {pw::VK_HOME}, 0},
                          Case{pf::taLeftJustify, {pw::VK_HOME, pw::VK_RIGHT, pw::VK_RIGHT}, 2},
                          Case{pf::taLeftJustify, {pw::VK_END, pw::VK_LEFT}, 5},
                          Case{pf::taLeftJustify, {pw::VK_END}, 6},
                          Case{pf::taRightJustify, {pw::VK_HOME, pw::VK_RIGHT}, 1},
                          Case{pf::taCenter, {pw::VK_END, pw::VK_LEFT, pw::VK_LEFT}, 4}}) {
        SCOPED_TRACE(C.Expected);
        Edit->Properties().Alignment().SetHorz(C.Alignment);
        for (int Key : C.Keys)
            Input.TypeKey(Key);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->InnerTextEdit().CaretCharIndex(), C.Expected);
    }
}

// The first character the window shows moves as a long text scrolls under the caret.
TEST_F(TextEditTest, TheInnerEditTellsTheFirstCharacterItShows) {
    IcxInnerTextEdit& Inner = Edit->InnerEdit();
    Edit->SetText(std::string(200, 'w'));
    Focus();
    Input.TypeKey(pw::VK_HOME);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Inner.GetFirstVisibleCharIndex(), 0);
    Input.TypeKey(pw::VK_END);
    testsupport::PumpUntilIdle();
    const int Scrolled = Inner.GetFirstVisibleCharIndex();
    EXPECT_GT(Scrolled, 0);
    EXPECT_LT(Scrolled, 200);
    Input.TypeKey(pw::VK_HOME);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Inner.GetFirstVisibleCharIndex(), 0);
}

// Whoever sets the window's selection, the editor or another sender, the selection-set event
// follows once the window holds the new selection.
TEST_F(TextEditTest, TheSelectionSetEventFollowsEverySelectionTheWindowIsGiven) {
    IcxInnerTextEdit& Inner = Edit->InnerEdit();
    Edit->SetText("abcdef");
    std::vector<std::pair<int, int>> Told;
    Inner.SetOnSelChange([&] { Told.emplace_back(Inner.GetSelStart(), Inner.GetSelLength()); });
    Edit->SetSelection(1, 3);
    ASSERT_FALSE(Told.empty());
    EXPECT_EQ(Told.back(), std::make_pair(1, 3));
    Told.clear();
    pc::SendMessage(Edit->InnerTextEdit().Handle(), pw::EM_SETSEL, 2, 5);
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_EQ(Told.back(), std::make_pair(2, 3));
    Inner.SetOnSelChange(nullptr);
}

TEST_F(TextEditTest, TheTextEditIsRegistered) {
    InitializeTextEditUnit();
    EXPECT_GE(GetRegisteredEditProperties().IndexOf(&TcxTextEditProperties::ClassRef()), 0);
    FinalizeTextEditUnit();
}

struct GetTextCase {
    const char* name;
    int bufferSize;
    const char* copied;
    int result;
};

class TextEditGetTextTest : public TextEditTest,
                            public ::testing::WithParamInterface<GetTextCase> {};

TEST_P(TextEditGetTextTest, CopiesAtMostOneLessThanTheBuffer) {
    const GetTextCase& c = GetParam();
    Edit->SetEditValue(Variant::String("hello"));
    char Buffer[16] = "xxxxxxxxxxxxxxx";
    const pc::LRESULT Result =
        pc::SendMessage(Edit->Handle(), pw::WM_GETTEXT, static_cast<pc::WPARAM>(c.bufferSize),
                        reinterpret_cast<pc::LPARAM>(Buffer));
    EXPECT_EQ(Result, c.result);
    if (c.bufferSize >= 1) {
        EXPECT_EQ(std::string(Buffer), c.copied);
    } else {
        EXPECT_EQ(Buffer[0], 'x');
    }
    EXPECT_EQ(pc::SendMessage(Edit->Handle(), pw::WM_GETTEXTLENGTH, 0, 0), 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEditGetTextTest,
                         ::testing::Values(GetTextCase{"Zero", 0, "", 0},
                                           GetTextCase{"One", 1, "", 0},
                                           GetTextCase{"Three", 3, "he", 2},
                                           GetTextCase{"Whole", 16, "hello", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEditTest, ANewTextEditIs121By21) {
    auto& Fresh = Form->Own<TcxTextEdit>();
    EXPECT_EQ(Fresh.Width(), 121);
    EXPECT_EQ(Fresh.Height(), 21);
}

TEST_F(TextEditTest, SetTextIsTakenAsTheDisplayValue) {
    EXPECT_EQ(
        pc::SendMessage(Edit->Handle(), pw::WM_SETTEXT, 0, reinterpret_cast<pc::LPARAM>("two")), 1);
    EXPECT_EQ(Edit->Text(), "two");
    EXPECT_EQ(Edit->EditValue().AsString(), "two");
}

class TextEditActivateTest : public TextEditTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TextEditActivateTest, InPlaceActivationSelectsAllOnlyWithAutoSelect) {
    Edit->Properties().SetAutoSelect(GetParam());
    Edit->SetEditValue(Variant::String("hello"));
    Edit->SetSelection(2, 1);
    Edit->Activate();
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), GetParam() ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(AutoSelect, TextEditActivateTest, ::testing::Bool());

// The key that opens a cell's editor is its first key: it takes the place of the selected text,
// or joins the text at the caret.
TEST_P(TextEditActivateTest, TheKeyThatActivatesACellIsTypedIntoIt) {
    auto& Cell = Form->Own<TcxTextEdit>(true);
    Cell.SetParent(Form);
    Cell.SetBoundsRect({10, 40, 210, 61});
    Cell.Properties().SetAutoSelect(GetParam());
    Cell.HandleNeeded();
    Cell.Hide();
    Cell.SetEditValue(Variant::String("hello"));
    pc::ProcessMessages();
    std::unique_ptr<TcxCustomEditData> Data;
    Cell.ActivateByKey('x', Data);
    pc::ProcessMessages();
    EXPECT_TRUE(Cell.Visible());
    EXPECT_TRUE(Cell.Focused());
    EXPECT_EQ(Cell.Text(), GetParam() ? "x" : "xhello");
}

struct FocusAlignmentCase {
    const char* name;
    pf::TAlignment alignment;
    bool leftOnEditing;
    pw::DWORD unfocused;
    pw::DWORD focused;
};

class TextEditFocusAlignmentTest : public TextEditTest,
                                   public ::testing::WithParamInterface<FocusAlignmentCase> {
protected:
    pw::DWORD AlignmentStyle() {
        return static_cast<pw::DWORD>(
                   pw::GetWindowLong(Edit->InnerTextEdit().Handle(), pw::GWL_STYLE)) &
               (pw::ES_RIGHT | pw::ES_CENTER);
    }
};

TEST_P(TextEditFocusAlignmentTest, TheWindowIsLeftAlignedOnlyWhileFocused) {
    const FocusAlignmentCase& c = GetParam();
    Edit->Properties().SetUseLeftAlignmentOnEditing(c.leftOnEditing);
    Edit->Properties().Alignment().SetHorz(c.alignment);
    EXPECT_EQ(AlignmentStyle(), c.unfocused);
    Focus();
    EXPECT_EQ(AlignmentStyle(), c.focused);
    // A change while focused keeps the editing alignment until focus leaves.
    Edit->Properties().Alignment().SetHorz(c.alignment);
    EXPECT_EQ(AlignmentStyle(), c.focused);
    Other->SetFocus();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(AlignmentStyle(), c.unfocused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextEditFocusAlignmentTest,
    ::testing::Values(
        FocusAlignmentCase{"Left", pf::taLeftJustify, true, pw::ES_LEFT, pw::ES_LEFT},
        FocusAlignmentCase{"RightLeftOnEditing", pf::taRightJustify, true, pw::ES_RIGHT,
                           pw::ES_LEFT},
        FocusAlignmentCase{"CentreLeftOnEditing", pf::taCenter, true, pw::ES_CENTER, pw::ES_LEFT},
        FocusAlignmentCase{"RightKept", pf::taRightJustify, false, pw::ES_RIGHT, pw::ES_RIGHT},
        FocusAlignmentCase{"CentreKept", pf::taCenter, false, pw::ES_CENTER, pw::ES_CENTER}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner edit's interface reads the alignment its window shows: left while a right-aligned
// editor that edits left-aligned has the focus, the properties' own again once it has gone.
TEST_F(TextEditTest, TheInnerEditInterfaceReadsTheAlignmentTheWindowShows) {
    Edit->Properties().SetUseLeftAlignmentOnEditing(true);
    Edit->Properties().Alignment().SetHorz(pf::taRightJustify);
    IcxInnerTextEdit& Inner = Edit->InnerEdit();
    EXPECT_EQ(Inner.GetAlignment(), pf::taRightJustify);
    Focus();
    EXPECT_EQ(Inner.GetAlignment(), pf::taLeftJustify);
    Other->SetFocus();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Inner.GetAlignment(), pf::taRightJustify);
}

TEST_F(TextEditTest, ASecondClickOnAFocusingRightAlignedEditorIsADoubleClick) {
    // Both clicks within the double-click time however slowly the machine runs.
    pc::ManualClock Clock;
    pc::ClockOverride UseClock(Clock);
    Edit->Properties().Alignment().SetHorz(pf::taRightJustify);
    Edit->SetEditValue(Variant::String("one two"));
    pc::ProcessMessages();
    const pg::TPoint P = Edit->InnerTextEdit().ClientToScreen(pg::TPoint{4, 5});
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Edit->IsContainerFocused());
    EXPECT_EQ(Edit->SelLength(), 0);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->SelText(), "one");
}

// An editor that drags by itself is picked up by a press in its text, not by its frame only.
TEST_F(TextEditTest, APressInTheTextOfAnAutomaticallyDraggedEditorDragsIt) {
    Edit->SetDragMode(pf::dmAutomatic);
    Edit->SetEditValue(Variant::String("one two"));
    pc::ProcessMessages();
    const pg::TPoint P = Edit->InnerTextEdit().ClientToScreen(pg::TPoint{4, 5});
    Input.MoveTo(P);
    Input.Press(P);
    Input.MoveTo({P.X + 8, P.Y});
    EXPECT_TRUE(Edit->Dragging());
    Input.Release({P.X + 8, P.Y});
    testsupport::PumpUntilIdle();
}

// The editor hears the mouse in its text as the window heard it, in its own coordinates.
TEST_F(TextEditTest, TheMouseInTheTextReachesTheEditor) {
    Edit->SetEditValue(Variant::String("one two"));
    pc::ProcessMessages();
    std::vector<std::string> Heard;
    const auto At = [&](const char* What, int X, int Y) {
        Heard.push_back(std::string(What) + " " + std::to_string(X) + "," + std::to_string(Y));
    };
    Edit->OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int X, int Y) {
        At("down", X, Y);
    };
    Edit->OnMouseUp = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int X, int Y) {
        At("up", X, Y);
    };
    Edit->OnClick = [&](pc::TObject*) { Heard.push_back("click"); };
    Edit->OnDblClick = [&](pc::TObject*) { Heard.push_back("double"); };
    auto& Inner = Edit->InnerTextEdit();
    const pg::TPoint P = Inner.ClientToScreen(pg::TPoint{4, 5});
    const std::string Where =
        std::to_string(4 + Inner.Left()) + "," + std::to_string(5 + Inner.Top());
    Input.Click(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    const std::vector<std::string> Expected{"down " + Where, "click", "up " + Where, "double",
                                            "down " + Where, "click", "up " + Where};
    EXPECT_EQ(Heard, Expected);
    EXPECT_TRUE(Inner.Focused());
    EXPECT_EQ(Edit->SelText(), "one");
}

// A text edit freed at a double click in its text, by its own double-click handler or by its
// inner edit's, is touched no more.
TEST_F(TextEditTest, ATextEditFreedAtADoubleClickIsLeftUntouched) {
    // Both clicks within the double-click time however slowly the machine runs.
    pc::ManualClock Clock;
    pc::ClockOverride UseClock(Clock);
    for (const bool ByInnerEdit : {false, true}) {
        SCOPED_TRACE(ByInnerEdit ? "inner edit's handler" : "editor's handler");
        MakeEdit();
        int Runs = 0;
        if (ByInnerEdit)
            Edit->InnerTextEdit().OnDblClick = test::FreesOnFirstRun(*Form, Edit, Runs);
        else
            Edit->OnDblClick = test::FreesOnFirstRun(*Form, Edit, Runs);
        const pg::TPoint P = Edit->InnerTextEdit().ClientToScreen(pg::TPoint{4, 5});
        Input.Click(P);
        Input.Click(P);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Edit, nullptr);
        EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
    }
}

// A text edit freed at a click in its text, by its own press, release or click handler or by
// its inner edit's, is touched no more.
TEST_F(TextEditTest, ATextEditFreedAtAClickInItsTextIsLeftUntouched) {
    pc::ManualClock Clock;
    pc::ClockOverride UseClock(Clock);
    enum Handler { Press, Release, Click };
    for (const bool ByInnerEdit : {false, true}) {
        for (const Handler H : {Press, Release, Click}) {
            SCOPED_TRACE(std::string(ByInnerEdit ? "inner edit's " : "editor's ") +
                         std::to_string(static_cast<int>(H)));
            MakeEdit();
            pf::TControl& Target = ByInnerEdit ? static_cast<pf::TControl&>(Edit->InnerTextEdit())
                                               : static_cast<pf::TControl&>(*Edit);
            int Runs = 0;
            const auto Frees = test::FreesOnFirstRun(*Form, Edit, Runs);
            if (H == Press)
                Target.OnMouseDown = Frees;
            else if (H == Release)
                Target.OnMouseUp = Frees;
            else
                Target.OnClick = Frees;
            Input.Click(Edit->InnerTextEdit().ClientToScreen(pg::TPoint{4, 5}));
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Runs, 1);
            EXPECT_EQ(Edit, nullptr);
            EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
            Clock.Advance(1000);
            testsupport::PumpUntilIdle();
        }
    }
}

// The caret at the end of a right-aligned text keeps a pixel of its own; sizing keeps it.
TEST_F(TextEditTest, TheInnerEditKeepsNoLeftMarginAndOnePixelRight) {
    auto& Inner = Edit->InnerTextEdit();
    const auto Margins = [&] { return pc::SendMessage(Inner.Handle(), pw::EM_GETMARGINS, 0, 0); };
    EXPECT_EQ(Margins(), pw::MAKELPARAM(0, 1));
    pc::SendMessage(Inner.Handle(), pw::EM_SETMARGINS, pw::EC_LEFTMARGIN | pw::EC_RIGHTMARGIN,
                    pw::MAKELPARAM(5, 5));
    Edit->SetBoundsRect({10, 10, 260, 41});
    pc::ProcessMessages();
    EXPECT_EQ(Margins(), pw::MAKELPARAM(0, 1));
}

struct DialogCodeCase {
    const char* name;
    bool Inplace;
    bool CtrlDown;
    pc::LRESULT Expected;
};

class TextEditDialogCodeTest : public TextEditTest,
                               public ::testing::WithParamInterface<DialogCodeCase> {};

// Characters and arrows always; Tab only where the editor keeps it (in place), not with Ctrl.
TEST_P(TextEditDialogCodeTest, TheInnerEditAsksForWhatTheEditorTakes) {
    TcxTextEdit* Target = Edit;
    if (GetParam().Inplace) {
        Target = &Form->Own<TcxTextEdit>(true);
        Target->SetParent(Form);
        Target->SetBoundsRect({10, 50, 210, 71});
        Target->HandleNeeded();
    }
    if (GetParam().CtrlDown) Input.HoldKey(pw::VK_CONTROL);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pc::SendMessage(Target->InnerTextEdit().Handle(), pw::WM_GETDLGCODE, 0, 0),
              GetParam().Expected);
    if (GetParam().CtrlDown) Input.ReleaseKey(pw::VK_CONTROL);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextEditDialogCodeTest,
    ::testing::Values(
        DialogCodeCase{"Standalone", false, false, pw::DLGC_WANTCHARS | pw::DLGC_WANTARROWS},
        DialogCodeCase{"Inplace", true, false,
                       pw::DLGC_WANTCHARS | pw::DLGC_WANTARROWS | pw::DLGC_WANTTAB},
        DialogCodeCase{"InplaceWithCtrl", true, true, pw::DLGC_WANTCHARS | pw::DLGC_WANTARROWS}),
    [](const auto& info) { return std::string(info.param.name); });

struct RegroupCase {
    const char* text;
    const char* regrouped;
};

class TextEditRegroupTest : public ::testing::TestWithParam<RegroupCase> {};

TEST_P(TextEditRegroupTest, ThousandsAreGroupedLeftOfTheDecimalSeparator) {
    EXPECT_EQ(cxRegroupNumericText(GetParam().text, '.', ','), GetParam().regrouped);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEditRegroupTest,
                         ::testing::Values(RegroupCase{"1234", "1,234"}, RegroupCase{"123", "123"},
                                           RegroupCase{"-1234567.891", "-1,234,567.891"},
                                           RegroupCase{"12,34", "1,234"},
                                           RegroupCase{"$1234", "$1,234"},
                                           RegroupCase{"12345E1234", "12,345E1234"},
                                           RegroupCase{".5", ".5"}));

// Properties of numbers whose text is kept grouped while it is typed.
class TGroupedNumberProperties : public TcxTextEditProperties {
public:
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "TGroupedNumberProperties", &TcxTextEditProperties::ClassRef(),
            pc::ConstructorOf<TGroupedNumberProperties, toolkit::base::TcxInterfacedPersistent,
                              pc::TPersistent*>());
        return Class;
    }
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using TcxTextEditProperties::TcxTextEditProperties;
    bool HasNumericValue() const override { return true; }
    bool IsNumericTextNormalized(bool) override { return true; }
};

struct TypedGroupingCase {
    const char* Name;
    char DecimalSeparator;
    char ThousandSeparator;
    const char* Typed;
    const char* TypedAtHome;
    const char* Shown;
};

class TextEditTypedGroupingTest : public TextEditTest,
                                  public ::testing::WithParamInterface<TypedGroupingCase> {};

// A digit typed in front of a number regroups it by the regional separators, the caret staying
// after the digit; a text that is no number in the regional format keeps its characters.
TEST_P(TextEditTypedGroupingTest, ADigitTypedInFrontRegroupsOnlyARegionalNumber) {
    pc::TFormatSettings Settings;
    Settings.DecimalSeparator = GetParam().DecimalSeparator;
    Settings.ThousandSeparator = GetParam().ThousandSeparator;
    pc::FormatSettingsOverride Pinned{Settings};
    auto& Number = Form->Own<TcxCustomTextEdit>(false, &TGroupedNumberProperties::ClassRef());
    PlaceLast(Number, true);
    Type(GetParam().Typed);
    Input.TypeKey(pw::VK_HOME);
    testsupport::PumpUntilIdle();
    Type(GetParam().TypedAtHome);
    EXPECT_EQ(Number.Text(), GetParam().Shown);
    EXPECT_EQ(Number.SelStart(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextEditTypedGroupingTest,
    ::testing::Values(TypedGroupingCase{"PointLocale", '.', ',', "123.5", "4", "4,123.5"},
                      TypedGroupingCase{"CommaLocale", ',', '.', "123,5", "4", "4.123,5"},
                      TypedGroupingCase{"HexIsNoNumber", '.', ',', "x123", "0", "0x123"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Properties that keep a number grouped as it is typed give the focused editor its value grouped
// by the regional separators already, unfocused as it stands.
TEST_F(TextEditTest, ANumberKeptGroupedIsGivenGroupedToTheFocusedEditor) {
    pc::TFormatSettings Settings;
    Settings.DecimalSeparator = ',';
    Settings.ThousandSeparator = '.';
    pc::FormatSettingsOverride Pinned{Settings};
    auto& Number = Form->Own<TcxCustomTextEdit>(false, &TGroupedNumberProperties::ClassRef());
    PlaceLast(Number, false);
    Number.SetEditValue(Variant::Double(1234567.5));
    EXPECT_EQ(Number.Text(), "1234567,5");
    Number.SetFocus();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Number.Text(), "1.234.567,5");
}

// Properties whose edit values cannot be compared: the change itself tells of a new value.
class TIncomparableValueProperties : public TcxTextEditProperties {
public:
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "TIncomparableValueProperties", &TcxTextEditProperties::ClassRef(),
            pc::ConstructorOf<TIncomparableValueProperties, toolkit::base::TcxInterfacedPersistent,
                              pc::TPersistent*>());
        return Class;
    }
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using TcxTextEditProperties::TcxTextEditProperties;
    bool CanCompareEditValue() const override { return false; }
    bool NoChangeOnSetEditValue() const override { return false; }
};

// An editor whose values cannot be compared tells of each new value once, typed or given by the
// program: by the change, not by the value's own synchronisation as well.
TEST_F(TextEditTest, AValueThatCannotBeComparedIsToldOnceByTheChange) {
    auto& Edit2 = Form->Own<TcxCustomTextEdit>(false, &TIncomparableValueProperties::ClassRef());
    int ValueChanges = 0, Changes = 0;
    Edit2.Properties().OnEditValueChanged = [&](pc::TObject*) { ++ValueChanges; };
    Edit2.Properties().OnChange = [&](pc::TObject*) { ++Changes; };
    PlaceLast(Edit2, true);
    Type("ab");
    EXPECT_EQ(Edit2.Text(), "ab");
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(ValueChanges, 2);
    // A text the program gives is told once as well.
    Changes = ValueChanges = 0;
    Edit2.SetText("cd");
    EXPECT_EQ(Edit2.Text(), "cd");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(ValueChanges, 1);
}

TEST_F(TextEditTest, TheHookHearsSelectionAndTextChanges) {
    std::vector<TcxTextEditHookEvent> Heard;
    TcxCustomTextEdit::ControlHook() = [&](pw::HWND Wnd, TcxTextEditHookEvent Event) {
        EXPECT_EQ(Wnd, Edit->InnerTextEdit().Handle());
        Heard.push_back(Event);
    };
    Focus();
    Type("ab");
    Input.TypeKey(pw::VK_LEFT);
    testsupport::PumpUntilIdle();
    TcxCustomTextEdit::ControlHook() = nullptr;
    EXPECT_NE(std::count(Heard.begin(), Heard.end(), thTextChanged), 0);
    EXPECT_NE(std::count(Heard.begin(), Heard.end(), thSelectionChanged), 0);
    EXPECT_NE(std::count(Heard.begin(), Heard.end(), thDeferredColorNotify), 0);
}

TEST_F(TextEditTest, PictureOfATextEditWithASelection) {
    Edit->SetEditValue(Variant::String("Selected text"));
    Focus();
    Edit->SetSelection(0, 8);
    testsupport::PumpUntilIdle();
    testsupport::TempFolder Folder("quintaron-text-edit-");
    const std::string Png = Folder.PathOf("text-edit-selection.png");
    ASSERT_TRUE(testsupport::SaveWindowPng(Edit->Handle(), Png));
    const QImage Image(QString::fromStdString(Png));
    ASSERT_EQ(Image.width(), Edit->Width());
    bool HasHighlight = false;
    const QColor Highlight(pg::ColorToRGB(pg::clHighlight) & 0xFF,
                           (pg::ColorToRGB(pg::clHighlight) >> 8) & 0xFF,
                           (pg::ColorToRGB(pg::clHighlight) >> 16) & 0xFF);
    for (int X = 0; X < Image.width(); ++X)
        if (Image.pixelColor(X, Image.height() / 2) == Highlight) HasHighlight = true;
    EXPECT_TRUE(HasHighlight);
}

// ---- undo, change notification, the inner edit's messages ----

QImage Shot(pc::HWND Wnd) {
    testsupport::TempFolder Folder("quintaron-text-edit-");
    const std::string Png = Folder.PathOf("shot.png");
    EXPECT_TRUE(testsupport::SaveWindowPng(Wnd, Png));
    return QImage(QString::fromStdString(Png));
}

bool ShowsColour(const QImage& Image, pg::TColor Colour) {
    const pg::TColor Rgb = pg::ColorToRGB(Colour);
    const QColor Wanted(Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF);
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixelColor(X, Y) == Wanted) return true;
    return false;
}

// Typing is the window's own change: Ctrl+Z (or WM_UNDO) takes the run of typing back, value
// and picture with it, and a second undo brings it back.
TEST_F(TextEditTest, TypingIsTakenBackByUndo) {
    for (const bool ByMessage : {false, true}) {
        Edit->SetEditValue(Variant::String(""));
        Focus();
        testsupport::PumpUntilIdle();
        const QImage Empty = Shot(Edit->Handle());
        Type("abc");
        ASSERT_EQ(Edit->Text(), "abc") << ByMessage;
        const QImage Typed = Shot(Edit->Handle());
        std::vector<std::string> Changes;
        Edit->Properties().OnChange = [&](pc::TObject*) {
            Changes.push_back(Edit->EditValue().AsString());
        };
        const auto Undo = [&] {
            if (ByMessage) {
                Edit->InnerTextEdit().Perform(pw::WM_UNDO, 0, 0);
            } else {
                Input.HoldKey(pw::VK_CONTROL);
                Input.TypeKey('Z', QString(QChar(26)));
                Input.ReleaseKey(pw::VK_CONTROL);
            }
            testsupport::PumpUntilIdle();
        };
        Undo();
        EXPECT_EQ(Edit->Text(), "") << ByMessage;
        EXPECT_EQ(Edit->EditValue().AsString(), "") << ByMessage;
        EXPECT_EQ(Changes, std::vector<std::string>{""}) << ByMessage;
        Edit->SetSelection(0, 0);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Shot(Edit->Handle()), Empty) << ByMessage;
        Undo();
        EXPECT_EQ(Edit->Text(), "abc") << ByMessage;
        EXPECT_EQ(Edit->EditValue().AsString(), "abc") << ByMessage;
        Edit->SetSelection(3, 0);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Shot(Edit->Handle()), Typed) << ByMessage;
        Edit->Properties().OnChange = nullptr;
    }
}

// The window that comes to an editor given its text before shows that text without telling it
// again: making the windows, or making the inner one anew, changes nothing the editor holds.
TEST_F(TextEditTest, AWindowMadeForAnEditorsTextTellsNoChange) {
    auto& Late = Form->Own<TcxTextEdit>();
    Late.SetParent(Form);
    Late.SetBoundsRect({10, 40, 210, 61});
    Late.SetEditValue(Variant::String("kept"));
    int Changes = 0;
    Late.Properties().OnChange = [&](pc::TObject*) { ++Changes; };
    Late.Properties().OnEditValueChanged = [&](pc::TObject*) { ++Changes; };
    Late.HandleNeeded();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Late.InnerTextEdit().Text(), "kept");
    Late.InnerTextEdit().ReleaseWindow();
    Late.InnerTextEdit().HandleNeeded();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Late.InnerTextEdit().Text(), "kept");
    EXPECT_EQ(Late.EditValue().AsString(), "kept");
    EXPECT_FALSE(Late.ModifiedAfterEnter());
    EXPECT_EQ(Changes, 0);
}

// A text or value set by the program tells OnChange once, with the edit value already the new
// one; setting the same text again tells nothing.
TEST_F(TextEditTest, TextSetByTheProgramTellsOnChange) {
    struct Case {
        const char* Name;
        std::function<void(TcxTextEdit&, const std::string&)> Set;
    };
    const Case Cases[] = {
        {"Text", [](TcxTextEdit& E, const std::string& S) { E.SetText(S); }},
        {"EditValue",
         [](TcxTextEdit& E, const std::string& S) { E.SetEditValue(Variant::String(S)); }},
        {"WM_SETTEXT", [](TcxTextEdit& E, const std::string& S) {
             pc::SendMessage(E.Handle(), pw::WM_SETTEXT, 0,
                             reinterpret_cast<pc::LPARAM>(S.c_str()));
         }}};
    for (const Case& C : Cases) {
        Edit->SetEditValue(Variant::String("start"));
        std::vector<std::string> Seen;
        Edit->Properties().OnChange = [&](pc::TObject*) {
            Seen.push_back(Edit->EditValue().AsString());
        };
        C.Set(*Edit, "new text");
        C.Set(*Edit, "new text");
        EXPECT_EQ(Seen, std::vector<std::string>{"new text"}) << C.Name;
        EXPECT_FALSE(Edit->ModifiedAfterEnter()) << C.Name;
        Edit->Properties().OnChange = nullptr;
    }
}

// HideSelection off keeps the selection painted while another control has the focus.
TEST_F(TextEditTest, WithoutHideSelectionTheSelectionStaysShownUnfocused) {
    for (const bool Hide : {true, false}) {
        Edit->Properties().SetHideSelection(Hide);
        Edit->SetEditValue(Variant::String("Selected text"));
        Focus();
        Edit->SetSelection(0, 8);
        Other->SetFocus();
        testsupport::PumpUntilIdle();
        ASSERT_FALSE(Edit->IsContainerFocused());
        EXPECT_EQ(ShowsColour(Shot(Edit->Handle()), pg::clHighlight), !Hide) << Hide;
    }
}

// The properties' input method settings and OEM conversion reach the control and its window.
TEST_F(TextEditTest, InputMethodAndOemSettingsReachTheInnerEdit) {
    Edit->Properties().SetImeMode(pf::imHira);
    Edit->Properties().SetImeName("Input method");
    Edit->Properties().SetOEMConvert(true);
    auto& Inner = Edit->InnerTextEdit();
    EXPECT_EQ(Edit->ImeMode, pf::imHira);
    EXPECT_EQ(Edit->ImeName, "Input method");
    EXPECT_EQ(Inner.ImeMode, pf::imHira);
    EXPECT_EQ(Inner.ImeName, "Input method");
    EXPECT_TRUE(Inner.OEMConvert());
    const auto Style = static_cast<pw::DWORD>(pw::GetWindowLong(Inner.Handle(), pw::GWL_STYLE));
    EXPECT_NE(Style & pw::ES_OEMCONVERT, 0u);
}

// Upper and lower case follow the code page's letters, accented ones too, as typed and as set.
// A text already shown takes a character case set afterwards, as a text set then would.
TEST_F(TextEditTest, ACharacterCaseSetLaterAppliesToTheShownText) {
    for (const auto& [Case, Shown] :
         {std::pair{pf::ecUpperCase, "ABC"}, {pf::ecLowerCase, "abc"}}) {
        Edit->Properties().SetCharCase(pf::ecNormal);
        Edit->SetEditValue(Variant::String("aBc"));
        Edit->Properties().SetCharCase(Case);
        EXPECT_EQ(Edit->Text(), Shown);
    }
}

TEST_F(TextEditTest, CharCaseConvertsAccentedLetters) {
    Edit->Properties().SetCharCase(pf::ecUpperCase);
    Focus();
    for (const char C : std::string("\xE9t\xE9"))
        Input.TypeKey(0, QString(QChar(static_cast<unsigned char>(C))));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), "\xC9T\xC9");
    EXPECT_EQ(Edit->ActiveProperties().GetDisplayText(Variant::String("\xE0 la"), false, false),
              "\xC0 LA");
    Edit->Properties().SetCharCase(pf::ecLowerCase);
    EXPECT_EQ(Edit->ActiveProperties().GetDisplayText(Variant::String("\xC0 LA"), false, false),
              "\xE0 la");
    pc::TStringList Items;
    Items.Add("\xC9t\xE9");
    Edit->Properties().SetLookupItems(Items);
    EXPECT_TRUE(Edit->ActiveProperties().FindLookupItem("\xE9T\xC9"));
}

// The inner edit draws no background and no frame of its own: the editor draws them.
TEST_F(TextEditTest, TheInnerEditErasesNothingAndPaintsNoFrame) {
    auto& Inner = Edit->InnerTextEdit();
    EXPECT_EQ(pc::SendMessage(Inner.Handle(), pw::WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(pc::SendMessage(Inner.Handle(), pw::WM_NCPAINT, 1, 0), 0);
}

// Enter reaches the window only with BeepOnEnter; in place, neither Enter nor Escape reaches
// it; Tab never does.
TEST_F(TextEditTest, EnterAndEscapeReachTheWindowOnlyWhereTheEditorLetsThem) {
    struct Case {
        bool Inplace;
        bool BeepOnEnter;
        pf::WORD Key;
        bool Reaches;
    };
    for (const Case& C :
         {Case{false, true, pw::VK_RETURN, true}, Case{false, false, pw::VK_RETURN, false},
          Case{false, true, pw::VK_ESCAPE, true}, Case{true, true, pw::VK_RETURN, false},
          Case{true, true, pw::VK_ESCAPE, false}, Case{false, true, pw::VK_TAB, false}}) {
        auto& E = Form->Own<TcxTextEdit>(C.Inplace);
        E.SetParent(Form);
        E.SetBoundsRect({10, 50, 210, 71});
        E.BeepOnEnter = C.BeepOnEnter;
        E.HandleNeeded();
        int Reached = 0;
        E.InnerTextEdit().OnKeyUp = [&](pc::TObject*, pf::WORD&, pf::TShiftState) { ++Reached; };
        E.InnerTextEdit().Perform(pw::WM_KEYUP, C.Key, 0);
        EXPECT_EQ(Reached, C.Reaches ? 1 : 0) << C.Inplace << C.BeepOnEnter << C.Key;
        E.InnerTextEdit().OnKeyUp = nullptr;
        Form->FreeComponent(E);
    }
}

// While the bytes of a double-byte input-method character arrive, the editor hearing each of
// them sees the lead byte still to be completed and the selection as it was when the character
// came.
TEST_F(TextEditTest, TheBytesOfAnInputMethodCharacterSeeTheSelectionItCameTo) {
    IcxInnerTextEdit& Inner = Edit->InnerEdit();
    Focus();
    Type("ab");
    Edit->SetSelection(1, 1);
    struct Heard {
        char Key, LastChar;
        int SelStart, SelLength;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> Keys;
    Edit->OnKeyPress = [&](pc::TObject*, char& Key) {
        Keys.push_back({Key, Inner.GetImeLastChar(), Inner.GetSelStart(), Inner.GetSelLength()});
    };
    pc::SendMessage(Edit->InnerTextEdit().Handle(), pw::WM_IME_CHAR, 0x8140, 0);
    Edit->OnKeyPress = nullptr;
    const std::vector<Heard> Expected{{'\x81', '\x81', 1, 1}, {'\x40', '\0', 1, 1}};
    EXPECT_EQ(Keys, Expected);
    EXPECT_EQ(Inner.GetImeLastChar(), '\0');
}

// An editor on a designer's form.
class DesignedTextEdit : public TcxTextEdit {
public:
    using TcxTextEdit::TcxTextEdit;
    void Design() { SetDesigning(true); }
};

// On a designer's form a text given to the inner edit is told once when it really changed,
// letter case included, and not at all when it is the same.
TEST_F(TextEditTest, ADesignedInnerEditTellsOnlyARealChangeOfItsText) {
    auto& E = Form->Own<DesignedTextEdit>();
    E.SetParent(Form);
    E.SetBoundsRect({10, 50, 210, 71});
    E.HandleNeeded();
    E.Design();
    IcxInnerTextEdit& Inner = E.InnerEdit();
    int Changes = 0;
    Inner.SetOnChange([&](pc::TObject*) { ++Changes; });
    struct Case {
        const char* Text;
        int Changes;
    };
    for (const Case& C : {Case{"abc", 1}, Case{"abc", 1}, Case{"ABC", 2}, Case{"", 3}}) {
        Inner.SetEditValue(Variant::String(C.Text));
        EXPECT_EQ(E.InnerTextEdit().Text(), C.Text);
        EXPECT_EQ(Changes, C.Changes) << C.Text;
    }
    Inner.SetOnChange(nullptr);
}
// A character the input method finished is typed as the keyboard types one.
TEST_F(TextEditTest, AnInputMethodCharacterIsTyped) {
    Focus();
    Type("a");
    pc::SendMessage(Edit->InnerTextEdit().Handle(), pw::WM_IME_CHAR, 'b', 0);
    EXPECT_EQ(Edit->Text(), "ab");
    EXPECT_EQ(Edit->EditValue().AsString(), "ab");
    EXPECT_EQ(Edit->SelStart(), 2);
}

// ---- size ----

// An auto-sized editor follows its font, set through its style or on the control; one with
// AutoSize off keeps the height it was given.
TEST_F(TextEditTest, AnAutoSizedEditorFollowsItsFont) {
    struct Case {
        bool ThroughStyle;
        bool AutoSize;
    };
    for (const auto& [ThroughStyle, AutoSize] :
         {Case{true, true}, Case{false, true}, Case{false, false}, Case{true, false}}) {
        auto& E = Form->Own<TcxTextEdit>();
        E.SetParent(Form);
        E.SetAutoSize(AutoSize);
        E.SetBounds(10, 150, 200, 21);
        E.HandleNeeded();
        const int Before = E.Height();
        pg::TFont Large;
        Large.Assign(E.Font());
        Large.SetSize(E.Font().Size() * 3);
        if (ThroughStyle)
            E.Style().SetFont(&Large);
        else
            E.Font().Assign(Large);
        pc::ProcessMessages();
        if (!AutoSize) {
            EXPECT_EQ(E.Height(), Before) << ThroughStyle;
            continue;
        }
        TcxEditSizeProperties Size;
        Size.MaxLineCount = 1;
        Size.Width = 200;
        const int Asked = E.CreateViewData()
                              ->GetEditSize(toolkit::base::cxScreenCanvas(), E.EditValue(), Size)
                              .cy;
        EXPECT_EQ(E.Height(), Asked) << ThroughStyle;
        EXPECT_GT(E.Height(), Before + 10) << ThroughStyle;
        EXPECT_GT(E.Height(), toolkit::base::cxScreenCanvas().FontHeight(Large)) << ThroughStyle;
    }
}

// A clear sent to the editor's own window removes the selection as one sent to its inner edit.
TEST_F(TextEditTest, AClearSentToTheEditorRemovesTheSelection) {
    Edit->SetEditValue(Variant::String("hello"));
    Focus();
    Edit->SetSelection(1, 2);
    pc::SendMessage(Edit->Handle(), pw::WM_CLEAR, 0, 0);
    EXPECT_EQ(Edit->Text(), "hlo");
    EXPECT_EQ(Edit->SelStart(), 1);
}

// A checked text is taken only where editing is allowed, and then counts as changed since entry.
TEST_F(TextEditTest, ACheckedTextIsTakenOnlyWhereEditingIsAllowed) {
    Edit->SetEditValue(Variant::String("abc"));
    Edit->OnEditing = [](pc::TObject*, bool& CanEdit) { CanEdit = false; };
    Edit->SetTextChecked("r");
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
    Edit->OnEditing = nullptr;
    Edit->Properties().SetTextNotEditable(true);
    Edit->SetTextChecked("q");
    EXPECT_EQ(Edit->Text(), "abc");
    Edit->Properties().SetTextNotEditable(false);
    Edit->SetTextChecked("xyz");
    EXPECT_EQ(Edit->Text(), "xyz");
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
}

// An editing value replaces the selection as typing would; unfocused and validated it becomes
// the edit value at once.
TEST_F(TextEditTest, AnEditingValueReplacesTheSelectionAndIsPostedUnfocused) {
    Edit->SetEditValue(Variant::String("hello"));
    ASSERT_FALSE(Edit->Focused());
    Edit->SetSelection(1, 3);
    Edit->InternalSetEditingValue("EY", true);
    EXPECT_EQ(Edit->Text(), "hEYo");
    EXPECT_EQ(Edit->EditValue().AsString(), "hEYo");
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
}

// In a list-restricted style the maximum length does not cut a pasted item.
TEST_F(TextEditTest, AListRestrictedEditorTakesAPastedItemBeyondTheMaxLength) {
    auto& Combo = Form->Own<TcxComboBox>();
    Combo.SetParent(Form);
    Combo.Properties().Items().Add("abcdef");
    Combo.Properties().SetDropDownListStyle(lsEditFixedList);
    Combo.Properties().SetMaxLength(3);
    Combo.HandleNeeded();
    Combo.SetFocus();
    testsupport::PumpUntilIdle();
    pf::Clipboard().SetAsText("abcdef");
    Combo.PasteFromClipboard();
    EXPECT_EQ(Combo.Text(), "abcdef");
}

// The handlers of the edit's own properties and of its repository item's both hear a new text.
TEST_F(TextEditTest, ANewLookupTextIsToldToTheOwnAndTheRepositoryItemsProperties) {
    class TTextItem : public TcxEditRepositoryItem {
    public:
        explicit TTextItem(pc::TComponent* AOwner) : TcxEditRepositoryItem(AOwner) {
            CreateProperties();
        }

    protected:
        const TcxCustomEditPropertiesClass& GetPropertiesClass() const override {
            return TcxTextEditProperties::ClassRef();
        }
    };
    auto Item = std::make_unique<TTextItem>(nullptr);
    auto& ItemProperties = static_cast<TcxCustomTextEditProperties&>(Item->Properties());
    pc::TStringList Items;
    Items.Add("Apple");
    ItemProperties.SetLookupItems(Items);
    std::vector<std::string> Told;
    Edit->Properties().OnNewLookupDisplayText = [&Told](pc::TObject*, const std::string& Text) {
        Told.push_back("own " + Text);
    };
    ItemProperties.OnNewLookupDisplayText = [&Told](pc::TObject*, const std::string& Text) {
        Told.push_back("item " + Text);
    };
    Edit->SetRepositoryItem(Item.get());
    Focus();
    Edit->SelectAll();
    Type("Zed");
    Input.TypeKey(pw::VK_TAB, "\t");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Told, (std::vector<std::string>{"own Zed", "item Zed"}));
    Edit->SetRepositoryItem(nullptr);
}

// A text edit whose change handler frees it, as the user types into it, is touched no more.
TEST_F(TextEditTest, AnEditorFreedByItsChangeHandlerAsTheUserTypesIsLeftUntouched) {
    Focus();
    bool Freed = false;
    auto* Test = this;
    Edit->Properties().OnChange = [Test, &Freed](pc::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
    };
    Type("x");
    EXPECT_TRUE(Freed);
    Type("y");
}

// A text edit whose change handler frees it, as the user rubs out the selection with Backspace,
// is touched no more.
TEST_F(TextEditTest, AnEditorFreedByItsChangeHandlerAtBackspaceIsLeftUntouched) {
    Edit->SetEditValue(Variant::String("abcd"));
    Focus();
    Edit->SetSelection(1, 2);
    bool Freed = false;
    auto* Test = this;
    Edit->Properties().OnChange = [Test, &Freed](pc::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
    };
    Input.TypeKey(pw::VK_BACK, QString(QChar(8)));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    Type("z");
}

// A text edit whose change handler frees it, as the user deletes the selection, pastes over it
// or cuts it with the keys, is touched no more.
TEST_F(TextEditTest, AnEditorFreedByItsChangeHandlerAtDeletePasteOrCutIsLeftUntouched) {
    enum Way { Delete, Paste, Cut };
    for (const Way W : {Delete, Paste, Cut}) {
        SCOPED_TRACE(static_cast<int>(W));
        MakeEdit();
        Edit->SetEditValue(Variant::String("abcd"));
        Focus();
        Edit->SetSelection(1, 2);
        pf::Clipboard().SetAsText("XY");
        bool Freed = false;
        auto* Test = this;
        Edit->Properties().OnChange = [Test, &Freed](pc::TObject*) {
            if (Freed) return;
            Freed = true;
            auto* T = Test;
            T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
        };
        if (W == Delete) {
            Input.TypeKey(pw::VK_DELETE);
        } else {
            Input.HoldKey(pw::VK_CONTROL);
            if (W == Paste)
                Input.TypeKey('V', QString(QChar(22)));
            else
                Input.TypeKey('X', QString(QChar(24)));
            Input.ReleaseKey(pw::VK_CONTROL);
        }
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        Type("z");
    }
}

// A focused text edit whose editing check frees it, as a command cuts its selection, is touched
// no more and cuts nothing.
TEST_F(TextEditTest, AFocusedEditorFreedByItsEditingCheckAsACommandCutsIsLeftUntouched) {
    Edit->SetEditValue(Variant::String("abcd"));
    Focus();
    Edit->SetSelection(1, 2);
    pf::Clipboard().SetAsText("XY");
    int Asked = 0;
    Edit->OnEditing = test::FreesOnFirstRun(*Form, Edit, Asked);
    Edit->CutToClipboard();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Edit, nullptr);
    EXPECT_EQ(pf::Clipboard().AsText(), "XY");
}

// A focused text edit whose editing check frees it, as its own window is told to cut or to paste,
// is touched no more and changes nothing on the clipboard.
TEST_F(TextEditTest, AFocusedEditorFreedByItsEditingCheckAsItsWindowCutsOrPastesIsLeftUntouched) {
    for (const pc::UINT Msg : {pw::WM_CUT, pw::WM_PASTE}) {
        SCOPED_TRACE(Msg);
        MakeEdit();
        Edit->SetEditValue(Variant::String("abcd"));
        Focus();
        Edit->SetSelection(1, 2);
        pf::Clipboard().SetAsText("XY");
        int Asked = 0;
        Edit->OnEditing = test::FreesOnFirstRun(*Form, Edit, Asked);
        pc::SendMessage(Edit->Handle(), Msg, 0, 0);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Asked, 1);
        EXPECT_EQ(Edit, nullptr);
        EXPECT_EQ(pf::Clipboard().AsText(), "XY");
    }
}

// A text edit whose change handler frees it, as its window is given a new text, is touched no
// more.
TEST_F(TextEditTest, AnEditorFreedByItsChangeHandlerAsItsWindowTextIsSetIsLeftUntouched) {
    Edit->SetEditValue(Variant::String("start"));
    int Runs = 0;
    Edit->Properties().OnChange = test::FreesOnFirstRun(*Form, Edit, Runs);
    pc::SendMessage(Edit->Handle(), pw::WM_SETTEXT, 0, reinterpret_cast<pc::LPARAM>("two"));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Edit, nullptr);
}

// A focused text edit whose editing check refuses a cut by raising leaves no change of the
// program's taken for the user's: setting the value after asks nothing and marks nothing.
TEST_F(TextEditTest, ACutTheEditingCheckRaisesAgainstLeavesTheProgramsChangesTheProgramsOwn) {
    Edit->SetEditValue(Variant::String("abcd"));
    Focus();
    Edit->SetSelection(1, 2);
    int Asked = 0;
    Edit->OnEditing = [&Asked](pc::TObject*, bool&) {
        if (++Asked == 1) pc::Abort();
    };
    EXPECT_THROW(Edit->CutToClipboard(), pc::EAbort);
    EXPECT_EQ(Asked, 1);
    Edit->SetEditValue(Variant::String("program"));
    EXPECT_EQ(Asked, 1) << "a change the program makes passes no editing check";
    EXPECT_EQ(Edit->Text(), "program");
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
}

// A text edit whose edit-value-changed handler frees it, as the user types into it, is touched
// no more.
TEST_F(TextEditTest, AnEditorFreedByItsEditValueChangedHandlerAsTheUserTypesIsLeftUntouched) {
    Focus();
    bool Freed = false;
    auto* Test = this;
    Edit->Properties().OnEditValueChanged = [Test, &Freed](pc::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
    };
    Type("x");
    EXPECT_TRUE(Freed);
    Type("y");
}

// A text edit whose validate handler frees it, as the user leaves it for another field after
// typing, is touched no more.
TEST_F(TextEditTest, AnEditorFreedByItsValidateHandlerAsTheUserLeavesIsLeftUntouched) {
    Focus();
    Type("ab");
    bool Freed = false;
    auto* Test = this;
    Edit->Properties().OnValidate = [Test, &Freed](pc::TObject*, Variant&, std::string&, bool&) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
    };
    const pw::TPoint P = Other->ClientToScreen({10, 10});
    Input.MoveTo(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    EXPECT_TRUE(Other->Focused());
    Type("z");
}

// An editor whose validate handler frees it, as the user leaves it by Tab or takes the typed
// value with Enter, is touched no more: Tab still moves the focus on, and what the user types
// next reaches no freed editor. A text edit, a masked edit and a combo box alike; Enter
// validates where the properties ask for it.
TEST_F(TextEditTest, AnEditorFreedByItsValidateHandlerAtTabOrEnterIsLeftUntouched) {
    enum Kind { Plain, Masked, Combo };
    struct Case {
        Kind K;
        pf::WORD Key;
    };
    const Case Cases[] = {{Plain, pw::VK_TAB},     {Plain, pw::VK_RETURN}, {Masked, pw::VK_TAB},
                          {Masked, pw::VK_RETURN}, {Combo, pw::VK_TAB},    {Combo, pw::VK_RETURN}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "kind " << C.K << ", key " << C.Key);
        TcxCustomTextEdit* Leaving = nullptr;
        if (C.K == Plain) {
            Leaving = &Form->Own<TcxTextEdit>();
        } else if (C.K == Masked) {
            auto& M = Form->Own<TcxMaskEdit>();
            M.Properties().SetMaskKind(emkStandard);
            M.Properties().SetEditMask("00");
            Leaving = &M;
        } else {
            auto& B = Form->Own<TcxComboBox>();
            B.Properties().Items().Add("12");
            B.Properties().Items().Add("34");
            B.Properties().LookupItemsChanged();
            // Tab leaves with the list the typing opened; Enter there would pick from the list,
            // so for Enter the list stays closed.
            B.Properties().SetImmediateDropDown(C.Key == pw::VK_TAB);
            Leaving = &B;
        }
        Leaving->SetParent(Form);
        Leaving->SetBoundsRect({10, 40, 210, 61});
        Leaving->Properties().SetValidateOnEnter(C.Key == pw::VK_RETURN);
        Leaving->HandleNeeded();
        Leaving->SetFocus();
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Leaving->IsContainerFocused());
        Type("12");
        int Validated = 0;
        Leaving->Properties().OnValidate = test::FreesOnFirstRun(*Form, Leaving, Validated);
        Input.TypeKey(C.Key, C.Key == pw::VK_TAB ? "\t" : "\r");
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Validated, 1);
        EXPECT_EQ(Leaving, nullptr);
        if (C.Key == pw::VK_TAB) {
            EXPECT_TRUE(Other->Focused());
        }
        Type("z");
        if (Leaving) Form->FreeComponent(*Leaving);
    }
}

// An editor freed by what Tab runs in it still lets Tab move the focus on, forward or back by
// Shift: a combo box whose open list the Tab closes and posts, freed by its validate handler or by
// its after-key-down handler, and an in-place text edit freed by its after-key-down handler. What
// the user types next goes into the control the focus went to.
TEST_F(TextEditTest, TabFromAnEditorFreedByWhatTheTabRunsMovesTheFocusOn) {
    enum Kind { ComboValidate, ComboAfterKeyDown, InplaceAfterKeyDown };
    for (const Kind K : {ComboValidate, ComboAfterKeyDown, InplaceAfterKeyDown}) {
        for (const bool Backward : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << K << ", backward " << Backward);
            TcxCustomEdit* Leaving = nullptr;
            TcxComboBox* Combo = nullptr;
            if (K == InplaceAfterKeyDown) {
                Leaving = &Form->Own<TcxTextEdit>(true);
            } else {
                Combo = &Form->Own<TcxComboBox>();
                Combo->Properties().Items().Add("12");
                Combo->Properties().Items().Add("34");
                Combo->Properties().LookupItemsChanged();
                Combo->Properties().SetImmediatePost(true);
                Combo->Properties().SetPostPopupValueOnTab(true);
                Leaving = Combo;
            }
            PlaceLast(*Leaving, true);
            ASSERT_TRUE(Leaving->IsContainerFocused());
            if (Combo) {
                // Alt+Down going forward, F4 going back: either opens the list.
                if (Backward) {
                    Input.TypeKey(pw::VK_F4);
                } else {
                    Input.HoldKey(pw::VK_MENU);
                    Input.TypeKey(pw::VK_DOWN);
                    Input.ReleaseKey(pw::VK_MENU);
                }
                testsupport::PumpUntilIdle();
                ASSERT_TRUE(Combo->DroppedDown());
                Input.TypeKey(pw::VK_DOWN);
                testsupport::PumpUntilIdle();
            }
            int Runs = 0;
            if (K == ComboValidate) {
                Leaving->Properties().OnValidate = test::FreesOnFirstRun(*Form, Leaving, Runs);
            } else {
                Leaving->OnAfterKeyDown = [this, &Leaving, &Runs](pc::TObject*, pf::WORD& Key,
                                                                  pf::TShiftState) {
                    if (Key != pw::VK_TAB || ++Runs > 1) return;
                    Form->FreeComponent(*std::exchange(Leaving, nullptr));
                };
            }
            TypeTab(Backward);
            EXPECT_EQ(Runs, 1);
            EXPECT_EQ(Leaving, nullptr);
            // The tab order: Other, Edit, then the editor left, the last.
            ExpectTypingReaches(!Backward);
            if (Leaving) Form->FreeComponent(*Leaving);
        }
    }
}

// An editor whose change or edit-value-changed handler frees it, while the program sets its value
// or its text, is touched no more: a text edit, a masked edit, a spin edit and a combo box, with
// the focus in them or elsewhere. What the user types next reaches no freed editor.
TEST_F(TextEditTest, AnEditorFreedByItsChangeHandlerAsTheProgramSetsItsValueIsLeftUntouched) {
    enum Kind { Plain, Masked, Spin, Combo };
    enum Handler { Change, EditValueChanged };
    enum Setter { ByEditValue, ByText };
    for (const Kind K : {Plain, Masked, Spin, Combo}) {
        for (const bool Focused : {false, true}) {
            for (const Handler H : {Change, EditValueChanged}) {
                for (const Setter S : {ByEditValue, ByText}) {
                    SCOPED_TRACE(testing::Message() << "kind " << K << ", focused " << Focused
                                                    << ", handler " << H << ", setter " << S);
                    TcxCustomTextEdit* Freeing = nullptr;
                    if (K == Plain) {
                        Freeing = &Form->Own<TcxTextEdit>();
                    } else if (K == Masked) {
                        auto& M = Form->Own<TcxMaskEdit>();
                        M.Properties().SetMaskKind(emkStandard);
                        M.Properties().SetEditMask("00");
                        Freeing = &M;
                    } else if (K == Spin) {
                        Freeing = &Form->Own<TcxSpinEdit>();
                    } else {
                        auto& B = Form->Own<TcxComboBox>();
                        B.Properties().Items().Add("12");
                        B.Properties().Items().Add("34");
                        B.Properties().LookupItemsChanged();
                        Freeing = &B;
                    }
                    PlaceLast(*Freeing, Focused);
                    if (Focused) {
                        ASSERT_TRUE(Freeing->IsContainerFocused());
                    }
                    int Runs = 0;
                    test::FreeOnFirstChange(*Form, Freeing, H != Change, Runs);
                    if (S == ByEditValue)
                        Freeing->SetEditValue(K == Spin ? Variant::Integer(34)
                                                        : Variant::String("34"));
                    else
                        Freeing->SetText("34");
                    testsupport::PumpUntilIdle();
                    EXPECT_EQ(Runs, 1);
                    EXPECT_EQ(Freeing, nullptr);
                    Type("z");
                    if (Freeing) Form->FreeComponent(*Freeing);
                }
            }
        }
    }
}

// An editor whose change handler frees it, while the program changes a property that shows its
// value anew (upper case for a text, a lower bound for a number), is touched no more, nor are its
// properties: a text edit, a masked edit, a spin edit and a combo box, with the focus in them or
// elsewhere. What the user types next reaches no freed editor.
TEST_F(TextEditTest, AnEditorFreedByItsChangeHandlerAsItsPropertiesChangeIsLeftUntouched) {
    enum Kind { Plain, Masked, Spin, Combo };
    for (const Kind K : {Plain, Masked, Spin, Combo}) {
        for (const bool Focused : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << K << ", focused " << Focused);
            TcxCustomTextEdit* Freeing = nullptr;
            TcxSpinEdit* SpinEdit = nullptr;
            if (K == Plain) {
                Freeing = &Form->Own<TcxTextEdit>();
            } else if (K == Masked) {
                Freeing = &Form->Own<TcxMaskEdit>();
            } else if (K == Spin) {
                SpinEdit = &Form->Own<TcxSpinEdit>();
                Freeing = SpinEdit;
            } else {
                auto& B = Form->Own<TcxComboBox>();
                B.Properties().Items().Add("ab");
                B.Properties().Items().Add("cd");
                B.Properties().LookupItemsChanged();
                Freeing = &B;
            }
            PlaceLast(*Freeing, false);
            Freeing->SetEditValue(K == Spin ? Variant::Integer(34) : Variant::String("ab"));
            if (Focused) {
                Freeing->SetFocus();
                testsupport::PumpUntilIdle();
                ASSERT_TRUE(Freeing->IsContainerFocused());
            }
            int Runs = 0;
            Freeing->Properties().OnChange = [this, &Freeing, &Runs](pc::TObject*) {
                if (++Runs > 1) return;
                Form->FreeComponent(*std::exchange(Freeing, nullptr));
            };
            if (SpinEdit)
                SpinEdit->Properties().SetMinValue(50);
            else
                Freeing->Properties().SetCharCase(pf::ecUpperCase);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Runs, 1);
            EXPECT_EQ(Freeing, nullptr);
            Type("z");
            if (Freeing) Form->FreeComponent(*Freeing);
        }
    }
}

// An editor that shows its value otherwise while focused (a masked edit its blanks, a spin edit
// without its display format), whose change handler frees it as it shows its value on entering,
// is touched no more: entered by the user's click, or activated in place by its host, plainly,
// by a key or by the mouse.
TEST_F(TextEditTest, AnEditorFreedByItsChangeHandlerAsItIsEnteredIsLeftUntouched) {
    enum Kind { Masked, Spin };
    enum Way { ByClick, ByActivate, ByKey, ByMouse };
    for (const Kind K : {Masked, Spin}) {
        for (const Way W : {ByClick, ByActivate, ByKey, ByMouse}) {
            SCOPED_TRACE(testing::Message() << "kind " << K << ", way " << W);
            const bool InPlace = W != ByClick;
            TcxCustomTextEdit* Freeing = nullptr;
            if (K == Masked) {
                auto& M = Form->Own<TcxMaskEdit>(InPlace);
                M.Properties().SetMaskKind(emkStandard);
                M.Properties().SetEditMask("00/00");
                Freeing = &M;
            } else {
                auto& S = Form->Own<TcxSpinEdit>(InPlace);
                S.Properties().SetDisplayFormat("0.00");
                Freeing = &S;
            }
            PlaceLast(*Freeing, false);
            Freeing->SetEditValue(K == Spin ? Variant::Integer(12) : Variant::String("12"));
            const std::string Unfocused = Freeing->Text();
            int Runs = 0;
            Freeing->Properties().OnChange = [this, &Freeing, &Runs](pc::TObject*) {
                if (++Runs > 1) return;
                Form->FreeComponent(*std::exchange(Freeing, nullptr));
            };
            if (W == ByClick)
                Input.Click(Freeing->ClientToScreen({20, 10}));
            else if (W == ByActivate)
                Freeing->Activate();
            else if (W == ByKey)
                Freeing->ActivateByKey('3');
            else
                Freeing->ActivateByMouse({}, 30, 50);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Runs, 1) << Unfocused;
            EXPECT_EQ(Freeing, nullptr);
            Type("5");
            if (Freeing) Form->FreeComponent(*Freeing);
        }
    }
}

// A host that takes the Tab itself in its in-place editor's after-key-down handler (the key
// consumed), ending the editing by freeing the editor and putting the focus where it wants it,
// keeps the focus there: a consumed Tab moves nothing on, forward or back.
TEST_F(TextEditTest, ATabTheAfterKeyDownHandlerTakesLeavesTheFocusWhereItPutIt) {
    for (const bool Backward : {false, true}) {
        SCOPED_TRACE(testing::Message() << "backward " << Backward);
        TcxTextEdit* Leaving = &Form->Own<TcxTextEdit>(true);
        PlaceLast(*Leaving, true);
        ASSERT_TRUE(Leaving->IsContainerFocused());
        // The tab order: Other, Edit, then the editor left, the last. The host puts the focus
        // on the one the Tab would not reach.
        pf::TWinControl* Host = Backward ? static_cast<pf::TWinControl*>(Other) : Edit;
        int Runs = 0;
        Leaving->OnAfterKeyDown = [this, &Leaving, &Runs, Host](pc::TObject*, pf::WORD& Key,
                                                                pf::TShiftState) {
            if (Key != pw::VK_TAB || ++Runs > 1) return;
            Key = 0;
            // Freeing the editor frees this handler with it.
            pf::TWinControl* Focus = Host;
            Form->FreeComponent(*std::exchange(Leaving, nullptr));
            Focus->SetFocus();
        };
        TypeTab(Backward);
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Leaving, nullptr);
        ExpectTypingReaches(Backward);
        if (Leaving) Form->FreeComponent(*Leaving);
    }
}

// An in-place editor's after-key-down handler that frees the editor at Tab and puts the control
// the Tab was going to out of its reach (disabled, hidden, or no tab stop any more): the focus
// moves on past it to the next tab stop that can take it, as Tab from a live editor would,
// forward or back.
TEST_F(TextEditTest, TabFromAnEditorFreedByItsHandlerGoesPastTheNextControlPutOutOfReach) {
    struct Way {
        const char* Name;
        std::function<void(pf::TWinControl&, bool)> Reach;
    };
    const Way Ways[] = {
        {"disabled", [](pf::TWinControl& C, bool On) { C.SetEnabled(On); }},
        {"hidden", [](pf::TWinControl& C, bool On) { C.SetVisible(On); }},
        {"no tab stop", [](pf::TWinControl& C, bool On) { C.TabStop = On; }},
    };
    for (const Way& W : Ways)
        for (const bool Backward : {false, true}) {
            SCOPED_TRACE(testing::Message() << W.Name << ", backward " << Backward);
            TcxTextEdit* Leaving = &Form->Own<TcxTextEdit>(true);
            PlaceLast(*Leaving, true);
            ASSERT_TRUE(Leaving->IsContainerFocused());
            // The tab order: Other, Edit, then the editor left, the last.
            pf::TWinControl* Passed = Backward ? static_cast<pf::TWinControl*>(Edit) : Other;
            int Runs = 0;
            Leaving->OnAfterKeyDown = [this, &Leaving, &Runs, Passed,
                                       &W](pc::TObject*, pf::WORD& Key, pf::TShiftState) {
                if (Key != pw::VK_TAB || ++Runs > 1) return;
                // Freeing the editor frees this handler with it.
                pf::TWinControl* OutOfReach = Passed;
                const Way* How = &W;
                Form->FreeComponent(*std::exchange(Leaving, nullptr));
                How->Reach(*OutOfReach, false);
            };
            TypeTab(Backward);
            EXPECT_EQ(Runs, 1);
            EXPECT_EQ(Leaving, nullptr);
            W.Reach(*Passed, true);
            testsupport::PumpUntilIdle();
            ExpectTypingReaches(Backward);
            if (Leaving) Form->FreeComponent(*Leaving);
        }
}

// The handler that frees the editor at Tab may free the control the Tab was going to as well:
// the focus moves on to the tab stop after it, as Tab from a live editor would.
TEST_F(TextEditTest, TabFromAnEditorFreedByItsHandlerGoesPastTheNextControlItFreed) {
    TcxTextEdit* Leaving = &Form->Own<TcxTextEdit>(true);
    PlaceLast(*Leaving, true);
    ASSERT_TRUE(Leaving->IsContainerFocused());
    // The tab order: Other, Edit, the editor left, then Gone.
    pf::TEdit* Gone = &Form->Own<pf::TEdit>();
    Gone->SetParent(Form);
    Gone->SetBounds(10, 70, 100, 21);
    Gone->HandleNeeded();
    int Runs = 0;
    Leaving->OnAfterKeyDown = [this, &Leaving, &Runs, &Gone](pc::TObject*, pf::WORD& Key,
                                                             pf::TShiftState) {
        if (Key != pw::VK_TAB || ++Runs > 1) return;
        // Freeing the editor frees this handler with it.
        pf::TForm* Owner = Form;
        pf::TEdit* Freed = std::exchange(Gone, nullptr);
        Owner->FreeComponent(*std::exchange(Leaving, nullptr));
        Owner->FreeComponent(*Freed);
    };
    TypeTab(false);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Leaving, nullptr);
    EXPECT_EQ(Gone, nullptr);
    ExpectTypingReaches(true);
    if (Leaving) Form->FreeComponent(*Leaving);
    if (Gone) Form->FreeComponent(*Gone);
}

// Tab from an editor whose handler frees it and the controls after it as well lands on the first
// control still there and within reach, this way round the tab order.
TEST_F(TextEditTest, TabFromAnEditorFreedWithSeveralControlsAfterItLandsOnTheFirstLeft) {
    struct Case {
        const char* Name;
        bool Backward;
        std::vector<int> Freed; // of the controls after the editor: 0 Edit, 1 First, 2 Second
        int Disabled;           // -1 none
        int Lands;              // -1 Other
    };
    const Case Cases[] = {
        {"both after it freed", false, {1, 2}, -1, -1},
        {"the next freed, the one after out of reach", false, {1}, 2, -1},
        {"the next freed", false, {1}, -1, 2},
        {"back: the one before freed", true, {0}, -1, -1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (Edit == nullptr) {
            Edit = &Form->Own<TcxTextEdit>();
            Edit->SetParent(Form);
            Edit->SetBoundsRect({10, 10, 210, 31});
            Edit->HandleNeeded();
        }
        TcxTextEdit* Leaving = &Form->Own<TcxTextEdit>(true);
        PlaceLast(*Leaving, true);
        ASSERT_TRUE(Leaving->IsContainerFocused());
        // The tab order: Other, Edit, the editor left, First, Second.
        std::vector<pf::TWinControl*> After{Edit};
        for (int Top : {130, 160}) {
            auto& Field = Form->Own<pf::TEdit>();
            Field.SetParent(Form);
            Field.SetBounds(10, Top, 100, 21);
            Field.HandleNeeded();
            After.push_back(&Field);
        }
        if (C.Disabled >= 0) After[static_cast<std::size_t>(C.Disabled)]->SetEnabled(false);
        pf::TWinControl* Expected = C.Lands < 0 ? static_cast<pf::TWinControl*>(Other)
                                                : After[static_cast<std::size_t>(C.Lands)];
        int Runs = 0;
        Leaving->OnAfterKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) {
            if (Key != pw::VK_TAB || ++Runs > 1) return;
            // Freeing the editor frees this handler with it.
            pf::TForm* Owner = Form;
            std::vector<pf::TWinControl*> Going;
            for (int I : C.Freed)
                Going.push_back(std::exchange(After[static_cast<std::size_t>(I)], nullptr));
            Owner->FreeComponent(*std::exchange(Leaving, nullptr));
            for (pf::TWinControl* G : Going)
                Owner->FreeComponent(*G);
        };
        TypeTab(C.Backward);
        EXPECT_EQ(Runs, 1);
        ASSERT_EQ(Leaving, nullptr);
        EXPECT_TRUE(Expected->Focused());
        if (After[0] == nullptr) Edit = nullptr;
        for (pf::TWinControl* Left : {After[1], After[2]})
            if (Left) Form->FreeComponent(*Left);
        Other->SetFocus();
        testsupport::PumpUntilIdle();
    }
}

// A text edit whose click handler frees it, as the user clicks into it from another field, is
// touched no more.
TEST_F(TextEditTest, AnEditorFreedByItsClickHandlerIsLeftUntouched) {
    ASSERT_TRUE(Other->Focused());
    bool Freed = false;
    auto* Test = this;
    Edit->OnClick = [Test, &Freed](pc::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
    };
    const pw::TPoint P = Edit->ClientToScreen({20, 10});
    Input.MoveTo(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
}

// Painted as a copy into another device context, the editor draws itself there from its view
// info as its window shows it, and knows it is being copied.
TEST_F(TextEditTest, PaintedAsACopyItDrawsItsFrameAsItsWindowShowsIt) {
    const int W = Edit->Width();
    const int H = Edit->Height();
    toolkit::base::testing_support::TestSurface S(W, H, pg::RGB(1, 2, 3));
    toolkit::base::TcxCanvas Canvas(&S.Canvas());
    Edit->PaintCopy(Canvas);
    // The frame is the view info's; the text and its ground are the inner edit's window.
    for (const pw::TPoint P : {pw::TPoint{1, H / 2}, pw::TPoint{W / 2, 1}, pw::TPoint{W - 2, H / 2},
                               pw::TPoint{W / 2, H - 2}})
        EXPECT_EQ(S.At(P.X, P.Y), testsupport::ScreenPixel(Edit->ClientToScreen(P)))
            << P.X << "," << P.Y;

    EXPECT_FALSE(Edit->IsPaintCopyDrawing());
    Edit->ControlState |= pf::csPaintCopy;
    EXPECT_TRUE(Edit->IsPaintCopyDrawing());
    // No data binding with data here: nothing is a data copy.
    EXPECT_FALSE(Edit->IsDataAvailable());
    EXPECT_FALSE(Edit->IsDataPaintCopy());
    Edit->ControlState &= ~pf::csPaintCopy;
}

// A text edit whose validate handler refuses what the user typed and gives back a text of its
// own shows that text as the user leaves; a change handler that frees the editor there leaves it
// untouched.
TEST_F(TextEditTest,
       AnEditorFreedByItsChangeHandlerAsARefusedValueShowsAsGivenBackIsLeftUntouched) {
    Focus();
    Type("ab");
    Edit->Properties().OnValidate = [](pc::TObject*, Variant& DisplayValue, std::string&,
                                       bool& Error) {
        DisplayValue = Variant::String("given back");
        Error = true;
    };
    int Runs = 0;
    Edit->Properties().OnChange = test::FreesOnFirstRun(*Form, Edit, Runs);
    const pw::TPoint P = Other->ClientToScreen({10, 10});
    Input.MoveTo(P);
    Input.Click(P);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Edit, nullptr);
    Type("z");
}

// Scaling the editor scales the font of its own style by M / D once, and the editor shows that
// font: the control's own font scaling on the way is not taken for a new style font.
TEST_F(TextEditTest, ScalingTheEditorScalesTheFontOfItsStyleOnce) {
    struct Case {
        const char* Name;
        int M, D;
        int Width, FontSize;
    };
    for (const Case& C : {Case{"up by half", 3, 2, 300, 15}, Case{"down by a third", 2, 3, 133, 7},
                          Case{"the same", 5, 5, 200, 10}}) {
        SCOPED_TRACE(C.Name);
        Edit->SetBoundsRect({10, 10, 210, 31});
        Edit->Style().Font().SetSize(10);
        Edit->ScaleBy(C.M, C.D);
        EXPECT_EQ(Edit->Width(), C.Width);
        EXPECT_EQ(Edit->Style().Font().Size(), C.FontSize);
        EXPECT_EQ(Edit->Font().Size(), C.FontSize);
        EXPECT_FALSE(Edit->ParentFont());
    }
}

// Editors that load while they are scaled, with the font among what their loading scales, scale
// the font of the controller they take it from, the first time only; one whose loading does not
// scale the font leaves it.
TEST_F(TextEditTest, LoadingEditorsScaleTheirControllersFontOnce) {
    auto& Controller = Form->Own<TcxEditStyleController>();
    Controller.Style().Font().SetSize(10);
    auto& Second = Form->Own<TcxTextEdit>();
    PlaceLast(Second, false);
    auto& Third = Form->Own<TcxTextEdit>();
    Third.SetParent(Form);
    for (TcxTextEdit* E : {Edit, &Second, &Third}) {
        E->Style().SetStyleController(&Controller);
        E->BeginLoading();
    }
    Third.ScaleBy(3, 2);
    EXPECT_EQ(Controller.Style().Font().Size(), 10);
    for (TcxTextEdit* E : {Edit, &Second}) {
        E->ScalingFlags = pf::sfFont;
        E->ScaleBy(3, 2);
        EXPECT_EQ(Controller.Style().Font().Size(), 15);
    }
    for (TcxTextEdit* E : {Edit, &Second, &Third}) {
        E->EndLoading();
        EXPECT_EQ(E->Style().Font().Size(), 15);
        EXPECT_EQ(E->Font().Size(), 15);
    }
}

// The inner edit shows the editor's font and fills the editor's content area after a scaling,
// whether the editor takes its parent's font or has a font of its own in its style: it is
// scaled as the editor's part, not as a child of its own.
TEST_F(TextEditTest, AScaledEditorsInnerEditShowsTheEditorsFontInItsPlace) {
    auto& Fresh = Form->Own<TcxTextEdit>();
    Fresh.SetParent(Form);
    Fresh.HandleNeeded();
    for (const bool ParentFont : {true, false}) {
        SCOPED_TRACE(ParentFont);
        Edit->SetBoundsRect({10, 10, 210, 31});
        if (ParentFont)
            Edit->SetParentFont(true);
        else
            Edit->Style().Font().SetSize(10);
        ASSERT_EQ(Edit->ParentFont(), ParentFont);
        Edit->ScaleBy(2, 1);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->InnerTextEdit().Font().Size(), Edit->Font().Size());
        // An editor given the scaled bounds and font at once places its inner edit so.
        Fresh.SetParentFont(ParentFont);
        if (!ParentFont) Fresh.Style().Font().SetSize(Edit->Style().Font().Size());
        Fresh.SetBoundsRect(Edit->BoundsRect());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Edit->InnerTextEdit().BoundsRect(), Fresh.InnerTextEdit().BoundsRect());
    }
}

// A text edit that notes, each time it is resized, whether the style is handing its font and
// colour to the control just then.
class ResizeWatchingTextEdit : public TcxTextEdit {
public:
    using TcxContainer::IsStyleChanging;
    using TcxTextEdit::TcxTextEdit;
    std::vector<bool> StyleChangingAtResize;

protected:
    void Resize() override {
        StyleChangingAtResize.push_back(IsStyleChanging());
        TcxTextEdit::Resize();
    }
};

// While the control's own scaling runs, the style counts as handing its font to the control,
// so that the font scaled there is not taken for a font of the style's own; an editor that
// takes its parent's font has no font scaled there, and the style hands it nothing.
TEST_F(TextEditTest, WhileAnEditorTakingItsParentsFontScalesItsStyleHandsItNothing) {
    auto& Watched = Form->Own<ResizeWatchingTextEdit>();
    PlaceLast(Watched, false);
    for (const bool ParentFont : {true, false}) {
        SCOPED_TRACE(ParentFont);
        if (ParentFont)
            Watched.SetParentFont(true);
        else
            Watched.Style().Font().SetSize(10);
        ASSERT_EQ(Watched.ParentFont(), ParentFont);
        const int FormFont = Form->Font().Size();
        Watched.StyleChangingAtResize.clear();
        Watched.ScaleBy(2, 1);
        // The first resize is the scaling's own; the font the style hands on after it may size
        // the editor again.
        ASSERT_FALSE(Watched.StyleChangingAtResize.empty());
        EXPECT_EQ(Watched.StyleChangingAtResize.front(), !ParentFont);
        EXPECT_EQ(Watched.Font().Size(), ParentFont ? FormFont : 20);
        EXPECT_EQ(Watched.IsStyleChanging(), false);
    }
}

// A binding that hears each value its editor shows, and each time it is asked to show its value
// anew.
class TRecordingBinding : public TcxEditDataBinding {
public:
    static const TcxEditDataBindingClass& ClassRef() {
        static const TcxEditDataBindingClass Class(
            "TRecordingBinding", &TcxEditDataBinding::ClassRef(),
            pc::ConstructorOf<TRecordingBinding, TcxEditDataBinding, TcxCustomEdit&>());
        return Class;
    }
    using TcxEditDataBinding::TcxEditDataBinding;
    void SetDisplayValue(const Variant& Value) override {
        Shown.push_back(Value.IsNull() ? std::string("<null>") : Value.AsString());
        TcxEditDataBinding::SetDisplayValue(Value);
    }
    void UpdateDisplayValue() override {
        ++Updates;
        TcxEditDataBinding::UpdateDisplayValue();
    }
    void EditorLoaded() override { ++Loads; }
    std::vector<std::string> Shown;
    int Updates = 0;
    int Loads = 0;
};

// A text editor whose values live in a recording binding.
class TBoundTextEdit : public TcxTextEdit {
public:
    explicit TBoundTextEdit(pc::TComponent* AOwner) : TcxTextEdit(AOwner) { RecreateDataBinding(); }
    TRecordingBinding& Binding() { return dynamic_cast<TRecordingBinding&>(DataBinding()); }

protected:
    const TcxEditDataBindingClass& GetDataBindingClass() override {
        return TRecordingBinding::ClassRef();
    }
};

// The editor makes its binding of the class it names, and its properties answer that binding's
// defaults.
TEST_F(TextEditTest, AnEditorsBindingIsOfTheClassTheEditorNames) {
    auto& Bound = Form->Own<TBoundTextEdit>();
    EXPECT_NE(dynamic_cast<TRecordingBinding*>(&Bound.DataBinding()), nullptr);
    EXPECT_EQ(Bound.Properties().DefaultValuesProvider(),
              &Bound.DataBinding().DefaultValuesProvider());
}

// The text that shows an edit value set by the program is handed to the binding, which shows it.
TEST_F(TextEditTest, TheTextShowingTheEditValueGoesThroughTheBinding) {
    auto& Bound = Form->Own<TBoundTextEdit>();
    Bound.SetParent(Form);
    Bound.SetBoundsRect({10, 40, 210, 61});
    Bound.SetEditValue(Variant::String("abc"));
    ASSERT_FALSE(Bound.Binding().Shown.empty());
    EXPECT_EQ(Bound.Binding().Shown.back(), "abc");
    EXPECT_EQ(Bound.Text(), "abc");
    EXPECT_EQ(Bound.EditValue().AsString(), "abc");
}

// After a change of its properties, an editor the user has not changed shows its value anew
// through the binding.
TEST_F(TextEditTest, AfterAPropertiesChangeTheBindingShowsTheValueAnew) {
    auto& Bound = Form->Own<TBoundTextEdit>();
    Bound.SetParent(Form);
    Bound.SetBoundsRect({10, 40, 210, 61});
    Bound.SetEditValue(Variant::String("abc"));
    Bound.Binding().Updates = 0;
    Bound.Binding().Shown.clear();
    Bound.Properties().Changed();
    EXPECT_EQ(Bound.Binding().Updates, 1);
    EXPECT_EQ(Bound.Binding().Shown, std::vector<std::string>{"abc"});
}

// An editor is a container that takes the mouse on a press and shows its name as its text: a text
// that still is its old name follows a rename, read from what the editor shows.
TEST_F(TextEditTest, ATextThatIsTheNameFollowsARename) {
    EXPECT_TRUE(Edit->ControlStyle() & pf::csCaptureMouse);
    EXPECT_TRUE(Edit->ControlStyle() & pf::csSetCaption);
    Edit->Name = "cxTextEdit1";
    Edit->SetText("cxTextEdit1");
    Edit->SetName("Amount");
    EXPECT_EQ(Edit->Text(), "Amount");
    EXPECT_EQ(Edit->EditValue().AsString(), "Amount");
    Edit->SetText("typed");
    Edit->SetName("Total");
    EXPECT_EQ(Edit->Text(), "typed");
}

// A renamed editor tells its binding as it does once loaded, so that a binding that finds its
// field by the editor's name finds it anew.
TEST_F(TextEditTest, ARenamedEditorTellsItsBindingAsAfterLoading) {
    auto& Bound = Form->Own<TBoundTextEdit>();
    Bound.SetParent(Form);
    const int Loads = Bound.Binding().Loads;
    Bound.SetName("Amount");
    EXPECT_EQ(Bound.Binding().Loads, Loads + 1);
}

} // namespace
} // namespace toolkit::edit
