/*
 * Tests a custom editor's behaviour: validation, change events, keys, buttons, clipboard and other
 * messages, painting, layout, in-place activation, the value model and posting. The doubles below
 * subclass the editor and its properties and count or record what the base class calls on them:
 * display synchronisation, applied display values, clipboard requests, presses, tab moves and
 * edit-data starts. The fixture builds a form with a second control that holds the focus, so that
 * focusing the editor is a real entering. Input comes in two ways: the editor's protected key
 * handlers are called directly, or an input driver moves the real pointer and keys and messages
 * are then pumped. A manual clock replaces both tick and wall time, so double-click and hover
 * timing do not depend on the machine. Several tests free the editor inside one of its own
 * handlers, null the fixture's Edit pointer as they do, and check that nothing touches the editor
 * afterwards.
 */
#include "toolkit/edit/cx_custom_edit.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/edit/cx_check_box.h"
#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/cx_edit_view_data.h"
#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/edit_units.h"
#include "toolkit/edit/editor_strings.h"

#include "toolkit/base/cx_canvas.h"
#include "toolkit/base/cx_focus_listener.h"
#include "toolkit/base/cx_image_list.h"
#include "toolkit/base/resource_strings.h"
#include "toolkit/base/settings_controller.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/exception.h"
#include "platform/core/message_loop.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/shortcuts.h"
#include "platform/gdi/region_handles.h"
#include "platform/win/input_state.h"
#include "platform/win/message_beep.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "platform/win/painting.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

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

// Properties that validate and restore, so that the value model's checks all take part.
class TValidatingProperties : public TcxCustomEditProperties {
public:
    // Builds a function-local static class record once, on first call, and returns that same
    // record to every caller. The record names this class, chains to the base properties class and
    // carries a factory that makes a TValidatingProperties for a given owner. TTextEditor passes
    // this record to its base constructor.
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "TValidatingProperties", &TcxCustomEditProperties::ClassRef(),
            [](pc::TPersistent* AOwner) -> std::unique_ptr<toolkit::base::TcxInterfacedPersistent> {
                return std::make_unique<TValidatingProperties>(AOwner);
            });
        return Class;
    }
    // Returning ClassRef makes a runtime class query report this class rather than the base
    // properties class.
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using TcxCustomEditProperties::TcxCustomEditProperties;
    // With these three set to true, ValidateEdit runs the OnValidate handler and SetEditValue
    // compares the old value with the new one. The value-model tests rely on both. In
    // WhatAValueSetByTheProgramTellsFollowsTheProperties, the plain base properties class makes a
    // program set fire nothing.
    bool CanValidate() const override { return true; }
    bool IsEditValueRestorable() const override { return true; }
    bool CanCompareEditValue() const override { return true; }
    // Reads a public flag so the tab test can switch Tab keeping on and off for each case without
    // another class.
    bool KeepsTabKey() const override { return KeepsTab; }
    bool KeepsTab = false;
};

// An editor whose display is a plain text: the edit value shown as text.
class TTextEditor : public TcxCustomEdit {
public:
    // Hands the validating class record to the base, so Properties() is a TValidatingProperties.
    // The tab test's static_cast to that type depends on this.
    explicit TTextEditor(pc::TComponent* AOwner, bool AIsInplace = false)
        : TcxCustomEdit(AOwner, AIsInplace, &TValidatingProperties::ClassRef()) {}
    // The display text is whatever Type, ApplyDisplayValue or SynchronizeDisplayValue last wrote
    // into Text.
    std::string GetDisplayText() override { return Text; }
    // The user types a text.
    void Type(const std::string& Value) {
        FUserAction = true;
        Text = Value;
        // The editor is marked as modified since entering before DoChange runs, so the change it
        // reports counts as the user's. ValidateEdit and Escape act only on an editor marked this
        // way.
        MarkModifiedAfterEnter(true);
        DoChange();
        FUserAction = false;
    }
    // The user picks a value (from a list or a popup, say).
    void Pick(const Variant& Value) {
        FUserAction = true;
        try {
            SetEditValueChecked(Value);
        } catch (...) {
            FUserAction = false;
            throw;
        }
        FUserAction = false;
    }
    using TcxCustomEdit::DoEditKeyDown;
    using TcxCustomEdit::InternalSetEditValue;
    using TcxCustomEdit::LockInnerEditRepainting;
    using TcxCustomEdit::UnlockInnerEditRepainting;
    // The clipboard overrides only record what was asked of them. The message test compares these
    // strings to tell a copy from a cut, and whether the cut or paste ran while the user-action
    // flag was up.
    void CopyToClipboard() override { Clipboard.push_back("copy"); }
    void CutToClipboard() override { Clipboard.push_back(FUserAction ? "cut by user" : "cut"); }
    void PasteFromClipboard() override {
        Clipboard.push_back(FUserAction ? "paste by user" : "paste");
    }
    // The editor's visible text in this double. It is written by Type, ApplyDisplayValue and
    // SynchronizeDisplayValue and read back by GetDisplayText.
    std::string Text;
    // Counts ApplyDisplayValue calls. It stays 0 when validation refuses a value without changing
    // it.
    int Applied = 0;
    std::vector<std::string> Clipboard;
    // What the editor went through: presses in its own coordinates, its display synchronised,
    // its properties applied, its edit data started afresh.
    std::vector<std::string> Presses;
    // Each of these counters is compared against a value taken before the step under test, not
    // against an absolute number.
    int Synchronized = 0;
    int PropertiesApplied = 0;
    int EditDataInitialized = 0;
    // Whether the editor keeps edit data between two activations in place.
    bool KeepsEditData = false;
    // Whether posting fails (the store refuses, say).
    bool PostingFails = false;

protected:
    // The base runs first, and only then does this throw. The failure therefore comes out of the
    // posting path after the base's own work, for both the normal and the in-place posting tests.
    void BeforePosting() override {
        TcxCustomEdit::BeforePosting();
        if (PostingFails) throw pc::Exception("cannot store");
    }
    // Counts the call and rewrites Text from the edit value. A null value gives an empty text, so
    // Text never holds a string made from null.
    void SynchronizeDisplayValue() override {
        ++Synchronized;
        Text = FEditValue.IsNull() ? std::string() : FEditValue.AsString();
    }
    // Counts the call, then forwards it so the base still rebuilds the editor from its properties.
    // The first-parent test and the defaults tests compare this counter.
    void PropertiesChanged(TcxCustomEditProperties* Sender) override {
        ++PropertiesApplied;
        TcxCustomEdit::PropertiesChanged(Sender);
    }
    // Returns null unless KeepsEditData is set. In that case Activate leaves the host's pointer
    // empty, as AnEditorThatKeepsNoEditDataLeavesTheHostsEmpty expects.
    std::unique_ptr<TcxCustomEditData> CreateEditData() override {
        return KeepsEditData ? std::make_unique<TcxCustomEditData>(this) : nullptr;
    }
    // Counts the call without calling the base. The edit-data test reads this count to tell a
    // fresh start from a reuse.
    void InitializeEditData() override { ++EditDataInitialized; }
    // Records the press in the editor's own client coordinates, then forwards it. A host press
    // replayed at the editor's point (50, 8) shows up here as "50,8".
    void MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) override {
        Presses.push_back(std::to_string(X) + "," + std::to_string(Y));
        TcxCustomEdit::MouseDown(Button, Shift, X, Y);
    }
    // Reached when a display value is pushed into the editor, for example through the base
    // binding's SetDisplayValue.
    void ApplyDisplayValue(const Variant& Value) override {
        ++Applied;
        Text = Value.AsString();
    }
    // Stores the display value as the edit value, unchanged and without events. A display text
    // read back therefore becomes the edit value exactly as it is.
    void InternalSetDisplayValue(const Variant& Value) override { FEditValue = Value; }

public:
    // Counts calls. The activation test expects one call with AutoSelect on and none with it off.
    void SelectAll() override { ++SelectedAll; }
    int SelectedAll = 0;
    // Whether the key that activates the editor is typed into it.
    bool SendsActivationKey = true;
    // One entry per DoEditProcessTab call, "back" with Shift held and "forward" otherwise.
    std::vector<std::string> Tabs;

protected:
    // Ignores which key it is given; only the flag decides.
    bool CanSendActivationKey(char) override { return SendsActivationKey; }
    // Both the key-down and the key-press check answer from KeysModify, so one flag makes a key
    // count as changing the value or as changing nothing.
    bool CanKeyDownModifyEdit(pf::WORD, pf::TShiftState) override { return KeysModify; }
    bool CanKeyPressModifyEdit(char) override { return KeysModify; }

public:
    // Whether keys change the value (a text editor's typing does).
    bool KeysModify = false;
    using TcxCustomEdit::DoEditKeyPress;
    // Records the direction and does not call the base. The focus move the tab test sees therefore
    // comes from the editor's own key handling, not from this override.
    void DoEditProcessTab(pf::TShiftState Shift) override {
        Tabs.push_back(Shift & pf::ssShift ? "back" : "forward");
    }
};

// A repository item of the validating properties, which the test editor accepts.
class TValidatingItem : public TcxEditRepositoryItem {
public:
    // The properties are made in the constructor, so Properties() exists before any editor binds
    // to the item. The editor accepts this item, whereas the test expects a plain
    // TcxEditRepositoryItem to be refused.
    explicit TValidatingItem(pc::TComponent* AOwner) : TcxEditRepositoryItem(AOwner) {
        CreateProperties();
    }

protected:
    const TcxCustomEditPropertiesClass& GetPropertiesClass() const override {
        return TValidatingProperties::ClassRef();
    }
};

// An inner control that counts its paints.
class TPaintCounter : public pf::TCustomControl {
public:
    using pf::TCustomControl::TCustomControl;
    int Paints = 0;

protected:
    // Counts paints only. The repaint-lock test compares the count before and after the unlock.
    void Paint() override { ++Paints; }
};

// A control that records the mouse buttons it is given, in its own coordinates, and the context
// menus asked of it.
class TMouseRecorder : public pf::TCustomControl {
public:
    using pf::TCustomControl::TCustomControl;
    // Entries are "down X,Y" or "up X,Y" in this control's own client coordinates, so a replayed
    // release can be checked against a point translated into the inner control.
    std::vector<std::string> Seen;
    int ContextMenus = 0;

protected:
    void MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) override {
        Seen.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
        pf::TCustomControl::MouseDown(Button, Shift, X, Y);
    }
    void MouseUp(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) override {
        Seen.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
        pf::TCustomControl::MouseUp(Button, Shift, X, Y);
    }
    // Counts context-menu messages before forwarding them, so default handling still runs for each
    // one.
    void WndProc(pc::TMessage& Message) override {
        if (Message.Msg == pw::WM_CONTEXTMENU) ++ContextMenus;
        pf::TCustomControl::WndProc(Message);
    }
};

class CustomEditTest : public ::testing::Test {
protected:
    // Builds the form, a focusable TEdit and the editor, which sits 200 wide and 21 high at (10,
    // 10). The editor's handle is made before the other control takes the focus, so GetFocus and
    // GetCapture comparisons have a handle to match.
    CustomEditTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        // The editor is entered from another control.
        auto& Other = Form->Own<pf::TEdit>();
        Other.SetParent(Form);
        Other.SetBoundsRect({10, 100, 110, 121});
        Edit = &Form->Own<TTextEditor>();
        Edit->SetParent(Form);
        Edit->SetBoundsRect({10, 10, 210, 31});
        Form->Show();
        Edit->HandleNeeded();
        // The focus goes to the other control last and is flushed, so each test starts with the
        // editor unfocused. Tests that assert the editor is not focused depend on this.
        Other.SetFocus();
        pc::ProcessMessages();
    }
    ~CustomEditTest() override {
        // Resets the application-wide exception handler and then frees the test form through its
        // owner.
        pf::Application().OnException = nullptr;
        test::FreeTestForm(Owner);
    }
    // The editor entered with "a", then typed "b".
    void EnterAndType() {
        // The value is set before the editor is focused, so entering shows "a" unmodified. Typing
        // then leaves value "a", text "b", and the editor marked as modified since entering.
        Edit->SetEditValue(Variant::String("a"));
        Edit->SetFocus();
        pc::ProcessMessages();
        Edit->Type("b");
    }
    // Appends a button to the editor's own properties and returns it, so setters such as
    // SetCaption or SetWidth can be chained. Indexes follow the order of adding: the first button
    // added is index 0, which is the index OnButtonClick reports.
    TcxEditButton& AddButton(TcxEditButtonKind Kind) {
        TcxEditButton& B = Edit->Properties().Buttons().Add();
        B.SetKind(Kind);
        return B;
    }

    // A host (a grid, say) at (20, 40) on the form, with a hidden in-place editor at (30, 10) in
    // it, whose inner control records the mouse. Not activated yet.
    struct TInPlace {
        // All three are owned by the form. The raw pointers stay valid until the form frees them
        // or a test does.
        TMouseRecorder* Host;
        TTextEditor* Edit;
        TMouseRecorder* Inner;
    };
    // The editor is made in-place and lies at (30, 10) inside a host at (20, 40). Its client
    // origin is therefore at (50, 50) on the form.
    TInPlace MakeInPlace() {
        auto& Host = Form->Own<TMouseRecorder>();
        Host.SetParent(Form);
        Host.SetBoundsRect({20, 40, 320, 140});
        auto& InPlace = Form->Own<TTextEditor>(true);
        InPlace.SetParent(&Host);
        InPlace.SetBoundsRect({30, 10, 230, 31});
        auto& Inner = Form->Own<TMouseRecorder>();
        // The inner control is attached first and then parented to the editor, so the editor knows
        // it as its inner control before it takes its place.
        InPlace.SetInnerControl(&Inner);
        Inner.SetParent(&InPlace);
        // Computes the editor's view info before its handle exists and before it is hidden.
        InPlace.ShortRefreshContainer(false);
        InPlace.HandleNeeded();
        // Hidden until the host activates it over a cell.
        InPlace.Hide();
        pc::ProcessMessages();
        return {&Host, &InPlace, &Inner};
    }

    // The clock starts at 1000 ticks. Time moves only when a test calls RunFor, so two clicks with
    // no RunFor between them fall within the double-click time.
    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    TTextEditor* Edit = nullptr;
    // Drives the real pointer and keyboard in screen coordinates, which is why the tests convert
    // client points with ClientToScreen.
    testsupport::InputDriver Input;
};

// ---- validation ----

TEST_F(CustomEditTest, TheValidateHandlerRunsOncePerModification) {
    int Runs = 0;
    Edit->Properties().OnValidate = [&](pc::TObject*, Variant&, std::string&, bool&) { ++Runs; };
    EnterAndType();
    EXPECT_TRUE(Edit->ValidateEdit(false));
    // The second call finds the editor already validated and skips the handler, so the count stays
    // at 1. Typing "c" ends that validated state, and the third call runs the handler again.
    EXPECT_TRUE(Edit->ValidateEdit(false));
    EXPECT_EQ(Runs, 1);
    Edit->Type("c");
    EXPECT_TRUE(Edit->ValidateEdit(false));
    EXPECT_EQ(Runs, 2);
}

TEST_F(CustomEditTest, AnUnmodifiedEditorValidatesWithoutTheHandler) {
    int Runs = 0;
    Edit->Properties().OnValidate = [&](pc::TObject*, Variant&, std::string&, bool&) { ++Runs; };
    // No focus and no typing: the editor is not modified since entering, so ValidateEdit(true)
    // succeeds without running the handler and without raising.
    Edit->SetEditValue(Variant::String("a"));
    EXPECT_TRUE(Edit->ValidateEdit(true));
    EXPECT_EQ(Runs, 0);
}

TEST_F(CustomEditTest, AnErrorThatLeavesTheValueShowsTheCurrentText) {
    Edit->Properties().OnValidate = [](pc::TObject*, Variant&, std::string&, bool& Error) {
        Error = true;
    };
    EnterAndType();
    // Refused with the value unchanged: ValidateEdit returns false, the typed text stays, and
    // Applied at 0 shows no display value was pushed back. The editor also stays unvalidated, so
    // the next call runs the handler again.
    EXPECT_FALSE(Edit->ValidateEdit(false));
    EXPECT_EQ(Edit->Text, "b");
    EXPECT_EQ(Edit->Applied, 0);
    EXPECT_FALSE(Edit->IsEditValidated());
}

TEST_F(CustomEditTest, AnErrorWithAChangedValueShowsTheHandlersValue) {
    Edit->Properties().OnValidate = [](pc::TObject*, Variant& Value, std::string&, bool& Error) {
        Value = Variant::String("fixed");
        Error = true;
    };
    EnterAndType();
    // Even a refused value is shown when the handler changed it.
    EXPECT_FALSE(Edit->ValidateEdit(false));
    EXPECT_EQ(Edit->Text, "fixed");
}

TEST_F(CustomEditTest, AValidationErrorRaisesWithItsTextAfterFocusingAndBeeping) {
    Edit->Properties().SetBeepOnError(true);
    Edit->Properties().OnValidate = [](pc::TObject*, Variant&, std::string& Text, bool& Error) {
        Text = "Not so";
        Error = true;
    };
    EnterAndType();
    // The count is taken here so only beeps made by the validation are counted.
    const int Beeps = pw::MessageBeepCount();
    try {
        // With BeepOnError set, the test expects one beep, the focus in the editor, and an
        // EcxEditValidationError carrying the handler's text.
        Edit->ValidateEdit(true);
        FAIL() << "no validation error";
    } catch (const EcxEditValidationError& E) {
        EXPECT_STREQ(E.what(), "Not so");
    }
    EXPECT_EQ(pw::MessageBeepCount(), Beeps + 1);
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(CustomEditTest, AnEditorThatCannotTakeTheFocusAcceptsAnInvalidValueSilently) {
    Edit->Properties().SetBeepOnError(true);
    Edit->Properties().OnValidate = [](pc::TObject*, Variant&, std::string& Text, bool& Error) {
        Text = "Not so";
        Error = true;
    };
    EnterAndType();
    // A disabled editor cannot take the focus. ValidateEdit(true) then returns true, marks the
    // edit validated, and neither beeps nor raises.
    Edit->SetEnabled(false);
    const int Beeps = pw::MessageBeepCount();
    bool Result = false;
    EXPECT_NO_THROW(Result = Edit->ValidateEdit(true));
    EXPECT_TRUE(Result);
    EXPECT_TRUE(Edit->IsEditValidated());
    EXPECT_EQ(pw::MessageBeepCount(), Beeps);
}

// ---- change events ----

TEST_F(CustomEditTest, ChangeFiresBeforeEditValueChanged) {
    std::vector<std::string> Events;
    Edit->Properties().OnChange = [&](pc::TObject*) { Events.push_back("change"); };
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { Events.push_back("value"); };
    Edit->SetEditValue(Variant::String("x"));
    // Unlocked, a program set reports OnEditValueChanged first and OnChange second.
    EXPECT_EQ(Events, (std::vector<std::string>{"value", "change"}));
    Events.clear();
    Edit->LockChangeEvents(true);
    Edit->SetEditValue(Variant::String("y"));
    Edit->SetEditValue(Variant::String("z"));
    EXPECT_TRUE(Events.empty());
    Edit->LockChangeEvents(false);
    // While locked, the two sets are held back. The unlock then delivers a single pair, with
    // OnChange first this time.
    EXPECT_EQ(Events, (std::vector<std::string>{"change", "value"}));
}

TEST_F(CustomEditTest, SettingTheSameValueFiresNothing) {
    int Events = 0;
    Edit->Properties().OnChange = [&](pc::TObject*) { ++Events; };
    Edit->SetEditValue(Variant::String("x"));
    Events = 0;
    // The properties compare values, so setting the same string again fires nothing.
    Edit->SetEditValue(Variant::String("x"));
    EXPECT_EQ(Events, 0);
}

TEST_F(CustomEditTest, LockedChangeEventsAreDroppedWhenAsked) {
    int Events = 0;
    Edit->Properties().OnChange = [&](pc::TObject*) { ++Events; };
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { ++Events; };
    Edit->LockChangeEvents(true);
    Edit->SetEditValue(Variant::String("y"));
    // The second argument set to false drops the pending events instead of delivering them.
    Edit->LockChangeEvents(false, false);
    EXPECT_EQ(Events, 0);
    // A later lock starts with nothing pending.
    Edit->LockChangeEvents(true);
    // A lock and unlock with no set between them fires nothing, so the drop also cleared the
    // pending state.
    Edit->LockChangeEvents(false);
    EXPECT_EQ(Events, 0);
}

// ---- keys ----

TEST_F(CustomEditTest, EscapeAbandonsOnlyWhenModified) {
    Edit->SetEditValue(Variant::String("a"));
    Edit->SetFocus();
    pc::ProcessMessages();
    pf::WORD Key = pw::VK_ESCAPE;
    // Escape is called directly on the editor, so the key left unchanged is what its container
    // would go on to see.
    Edit->DoEditKeyDown(Key, 0);
    EXPECT_EQ(Key, pw::VK_ESCAPE) << "an unmodified editor leaves Escape to its container";
    Edit->Type("b");
    Key = pw::VK_ESCAPE;
    // After typing, Escape takes the key (sets it to 0), puts back "a" as both text and value, and
    // clears the mark of being modified since entering.
    Edit->DoEditKeyDown(Key, 0);
    EXPECT_EQ(Key, 0);
    EXPECT_EQ(Edit->Text, "a");
    EXPECT_EQ(Edit->EditValue().AsString(), "a");
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
}

TEST_F(CustomEditTest, EnterValidatesOnlyWithValidateOnEnter) {
    int Runs = 0;
    Edit->Properties().OnValidate = [&](pc::TObject*, Variant&, std::string&, bool&) { ++Runs; };
    EnterAndType();
    // Both cases run on one modification, in this order. Had the first case validated, the second
    // would find the edit already validated and could not add a handler run.
    struct Case {
        bool ValidateOnEnter;
        pf::WORD KeyAfter;
        int Runs;
    };
    // Without ValidateOnEnter, Return is left in the key and the handler does not run. With it,
    // Return is taken and the handler runs once, leaving "b" as the value.
    for (const Case& C : {Case{false, static_cast<pf::WORD>(pw::VK_RETURN), 0}, Case{true, 0, 1}}) {
        Edit->Properties().SetValidateOnEnter(C.ValidateOnEnter);
        pf::WORD Key = pw::VK_RETURN;
        Edit->DoEditKeyDown(Key, 0);
        EXPECT_EQ(Key, C.KeyAfter) << C.ValidateOnEnter;
        EXPECT_EQ(Runs, C.Runs) << C.ValidateOnEnter;
    }
    EXPECT_EQ(Edit->EditValue().AsString(), "b");
}

TEST_F(CustomEditTest, EscapesCharacterIsSwallowedOnlyAfterItAbandonedTheChanges) {
    // In place, the editor wants Escape rather than leaving it to the form.
    auto& InPlace = Form->Own<TTextEditor>(true);
    InPlace.SetParent(Form);
    InPlace.SetBoundsRect({10, 140, 110, 161});
    InPlace.HandleNeeded();
    std::vector<char> Pressed;
    InPlace.OnKeyPress = [&](pc::TObject*, char& Key) { Pressed.push_back(Key); };
    InPlace.SetEditValue(Variant::String("a"));
    InPlace.SetFocus();
    pc::ProcessMessages();
    InPlace.Type("b");
    // The key goes through the real input path, as a key down followed by the Escape character, so
    // the editor's key-press handling takes part.
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    pc::ProcessMessages();
    EXPECT_EQ(InPlace.EditValue().AsString(), "a");
    // Only the first Escape abandons anything; it is consumed before OnKeyPress.
    EXPECT_TRUE(Pressed.empty()) << "the Escape that abandoned the changes goes no further";
    // Nothing left to abandon: the next Escape reaches the editor's key handling.
    Input.TypeKey(pw::VK_ESCAPE, "\x1B");
    pc::ProcessMessages();
    EXPECT_EQ(Pressed, std::vector<char>{'\x1B'});
}

TEST_F(CustomEditTest, TabMovesTheFocusOnUnlessThePropertiesKeepItOrAModifierIsHeld) {
    struct Case {
        const char* Name;
        bool KeepsTabKey;
        pf::TShiftState Shift;
        bool Moves;
        std::vector<std::string> Tabs;
    };
    const Case Cases[] = {
        {"forward", false, 0, true, {"forward"}},
        {"backward", false, pf::ssShift, true, {"back"}},
        {"kept", true, 0, false, {}},
        {"with Ctrl", false, pf::ssCtrl, false, {}},
        {"with Alt", false, pf::ssAlt, false, {}},
    };
    for (const Case& C : Cases) {
        // This cast holds because the editor's constructor gave it the validating properties
        // class.
        static_cast<TValidatingProperties&>(Edit->Properties()).KeepsTab = C.KeepsTabKey;
        // Each case focuses the editor again, because a case that moves the focus leaves it
        // elsewhere.
        Edit->SetFocus();
        pc::ProcessMessages();
        ASSERT_EQ(pw::GetFocus(), Edit->Handle()) << C.Name;
        Edit->Tabs.clear();
        std::vector<pf::WORD> After;
        // The handler is assigned again in every pass, so it always writes to the current pass's
        // After.
        Edit->OnAfterKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) {
            After.push_back(Key);
        };
        pf::WORD Key = pw::VK_TAB;
        Edit->DoEditKeyDown(Key, C.Shift);
        pc::ProcessMessages();
        // A plain Tab or Shift+Tab is consumed and moves the focus on. Kept by the properties, or
        // held with Ctrl or Alt, Tab stays in the key and the focus stays.
        EXPECT_EQ(Key, C.Moves ? 0 : pw::VK_TAB) << C.Name;
        EXPECT_EQ(pw::GetFocus() != Edit->Handle(), C.Moves) << C.Name;
        EXPECT_EQ(Edit->Tabs, C.Tabs) << C.Name;
        // OnAfterKeyDown fires exactly once, and only in the cases that move the focus.
        EXPECT_EQ(After.size(), C.Moves ? 1u : 0u) << C.Name;
    }
}

TEST_F(CustomEditTest, AKeyThatWouldChangeAReadOnlyValueIsConsumedSilently) {
    struct Case {
        const char* Name;
        bool KeysModify;
        bool ReadOnly;
        bool Kept;
    };
    const Case Cases[] = {
        {"typing", true, false, true},
        {"typing into a read-only value", true, true, false},
        {"a key that changes nothing", false, true, true},
    };
    for (const Case& C : Cases) {
        Edit->KeysModify = C.KeysModify;
        Edit->Properties().SetReadOnly(C.ReadOnly);
        // The count is taken here so the test can show that a refused key makes no beep.
        const int Beeps = pw::MessageBeepCount();
        char Char = 'x';
        Edit->DoEditKeyPress(Char);
        // Only a key that would change a read-only value is consumed: the character becomes 0 and
        // Delete becomes 0. A key that changes nothing passes even when the value is read-only.
        EXPECT_EQ(Char, C.Kept ? 'x' : 0) << C.Name;
        pf::WORD Key = pw::VK_DELETE;
        Edit->DoEditKeyDown(Key, 0);
        EXPECT_EQ(Key, C.Kept ? pw::VK_DELETE : 0) << C.Name;
        EXPECT_EQ(pw::MessageBeepCount(), Beeps) << C.Name;
    }
}

TEST_F(CustomEditTest, TheClearKeyClearsUnlessReadOnly) {
    // Ctrl+Delete becomes the clear key. Each pass sets "a" again, so whether the value was
    // cleared can be read after the key.
    Edit->Properties().SetClearKey(pf::ShortCut(pw::VK_DELETE, pf::scCtrl));
    for (const bool ReadOnly : {true, false}) {
        Edit->SetEditValue(Variant::String("a"));
        Edit->Properties().SetReadOnly(ReadOnly);
        pf::WORD Key = pw::VK_DELETE;
        Edit->DoEditKeyDown(Key, pf::ssCtrl);
        EXPECT_EQ(Key, 0);
        // The clear key is consumed in both passes, but the value is cleared only when it is not
        // read-only.
        EXPECT_EQ(Edit->EditValue().IsNull(), !ReadOnly) << ReadOnly;
    }
}

TEST_F(CustomEditTest, NavigationKeysAreConsumedAfterTheAfterKeyDownEvent) {
    std::vector<pf::WORD> Seen;
    Edit->OnAfterKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) {
        Seen.push_back(Key);
    };
    // VK_PRIOR to VK_DOWN are the eight consecutive navigation codes: Page Up, Page Down, End,
    // Home and the four arrows. Each one reaches OnAfterKeyDown and is then consumed.
    for (pf::WORD K = pw::VK_PRIOR; K <= pw::VK_DOWN; ++K) {
        pf::WORD Key = K;
        Edit->DoEditKeyDown(Key, 0);
        EXPECT_EQ(Key, 0) << K;
    }
    EXPECT_EQ(Seen.size(), 8u);
    pf::WORD Key = 'A';
    Edit->DoEditKeyDown(Key, 0);
    // A letter is not a navigation key and passes unchanged.
    EXPECT_EQ(Key, 'A');
}

// ---- buttons ----

TEST_F(CustomEditTest, ButtonsFollowTheMouseAndClickOnRelease) {
    AddButton(bkEllipsis);
    AddButton(bkDown);
    std::vector<int> Clicks;
    Edit->Properties().OnButtonClick = [&](pc::TObject*, int Index) { Clicks.push_back(Index); };
    Edit->ShortRefreshContainer(false);
    // A reference to the editor's own view info, so the states read later reflect the mouse
    // handling as it happens.
    const TcxCustomEditViewInfo& V = Edit->EditViewInfo();
    ASSERT_EQ(V.ButtonCount(), 2);
    const TRect B = V.ButtonsInfo[0].Bounds;
    // Integer averages of the bounds. For example, bounds 170 to 187 give a centre at 178.
    const pg::TPoint Center{(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2};
    // The user's mouse, through the window under the pointer.
    auto At = [&](pg::TPoint P) { return Edit->ClientToScreen(P); };
    // (5, 5) lies on the text area, left of both buttons.
    const pg::TPoint Away{5, 5};
    Input.MoveTo(At(Center));
    EXPECT_EQ(V.ButtonsInfo[0].State, ebsSelected);
    EXPECT_EQ(V.ButtonsInfo[1].State, ebsNormal);
    Input.Press(At(Center));
    EXPECT_EQ(V.ButtonsInfo[0].State, ebsPressed);
    Input.MoveTo(At(Away));
    EXPECT_EQ(V.ButtonsInfo[0].State, ebsNormal);
    Input.MoveTo(At(Center));
    // While the button is held, leaving it shows it normal and coming back shows it pressed again.
    EXPECT_EQ(V.ButtonsInfo[0].State, ebsPressed) << "held and back over the button";
    Input.MoveTo(At(Away));
    Input.Release(At(Away));
    // Releasing outside the button gives no click.
    EXPECT_TRUE(Clicks.empty()) << "released outside";
    Input.Click(At(Center));
    EXPECT_EQ(Clicks, std::vector<int>{0});
    // After a click the button is released but still under the pointer, so it shows hot.
    EXPECT_EQ(V.ButtonsInfo[0].State, ebsSelected);
    // Over the second button, then off the editor.
    const TRect B1 = V.ButtonsInfo[1].Bounds;
    Input.MoveTo(At({(B1.Left + B1.Right) / 2, (B1.Top + B1.Bottom) / 2}));
    EXPECT_EQ(V.ButtonsInfo[0].State, ebsNormal);
    EXPECT_EQ(V.ButtonsInfo[1].State, ebsSelected);
    Input.MoveTo(Form->ClientToScreen({300, 250}));
    // The pointer is far off the editor. The clock is advanced 50 ticks so time-driven handling of
    // the pointer leaving runs before the states are read.
    pc::RunFor(Clock, 50);
    EXPECT_EQ(V.ButtonsInfo[1].State, ebsNormal);
    EXPECT_EQ(V.ContainerState & cstHot, 0);
}

TEST_F(CustomEditTest, RemovingAButtonInvalidatesAllAHotChangeOnlyTwoButtons) {
    for (int I = 0; I < 3; ++I)
        AddButton(bkEllipsis);
    Edit->ShortRefreshContainer(false);
    TcxCustomEditViewInfo& V = Edit->EditViewInfo();
    ASSERT_EQ(V.ButtonCount(), 3);
    // Bounds are saved before the changes, so the checks below use the buttons' places as they
    // were.
    const std::vector<TcxEditButtonViewInfo> Before = V.ButtonsInfo;
    // Reads the window's update region and tests the centre point of the given rectangle against
    // it.
    auto UpdateContains = [&](const TRect& R) {
        auto Region = toolkit::base::TcxRegion::CreateEmpty();
        pw::GetUpdateRgn(Edit->Handle(), Region->Handle(), false);
        return pg::PtInRegion(Region->Handle(), (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2) !=
               0;
    };
    // Hot moves from the first button to the second.
    TcxCustomEditViewInfo Old;
    Old.Assign(V);
    // Hot on the first button in the old state and on the second in the new state.
    Old.ButtonsInfo[0].State = ebsSelected;
    V.ButtonsInfo[1].State = ebsSelected;
    // The update region is emptied first, so anything found in it afterwards was invalidated by
    // Repaint.
    pw::ValidateRect(Edit->Handle(), nullptr);
    EXPECT_TRUE(V.Repaint(*Edit, &Old));
    EXPECT_TRUE(UpdateContains(Before[0].Bounds));
    EXPECT_TRUE(UpdateContains(Before[1].Bounds));
    // A change of hot state invalidates only the two buttons involved; the third stays valid.
    EXPECT_FALSE(UpdateContains(Before[2].Bounds));
    // One of three buttons goes.
    Old.Assign(V);
    // With a button gone, every remaining button and the frame's corner pixel are invalidated.
    V.SetButtonCount(2);
    pw::ValidateRect(Edit->Handle(), nullptr);
    EXPECT_TRUE(V.Repaint(*Edit, &Old));
    for (const TcxEditButtonViewInfo& B : V.ButtonsInfo)
        EXPECT_TRUE(UpdateContains(B.Bounds));
    EXPECT_TRUE(UpdateContains({0, 0, 1, 1})) << "the frame";
}

// Ctrl+Enter clicks the default button, and the character the keys make goes nowhere; without a
// default button the keys are the editor's as any others.
TEST_F(CustomEditTest, TheClickKeyClicksTheDefaultButtonAndTypesNothing) {
    AddButton(bkEllipsis);
    AddButton(bkDown);
    std::vector<int> Clicks;
    Edit->Properties().OnButtonClick = [&](pc::TObject*, int Index) { Clicks.push_back(Index); };
    std::vector<pf::WORD> KeysDown;
    Edit->OnKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) {
        KeysDown.push_back(Key);
    };
    std::string Typed;
    Edit->OnKeyPress = [&](pc::TObject*, char& Key) { Typed += Key; };
    Edit->ShortRefreshContainer(false);
    Edit->SetFocus();
    pc::ProcessMessages();
    // Holds Ctrl, types Return together with its line-feed character, releases Ctrl, then flushes
    // the messages.
    auto CtrlEnter = [&] {
        Input.HoldKey(pw::VK_CONTROL);
        Input.TypeKey(pw::VK_RETURN, "\n");
        Input.ReleaseKey(pw::VK_CONTROL);
        pc::ProcessMessages();
    };
    CtrlEnter();
    EXPECT_TRUE(Clicks.empty()) << "no default button";
    // Without a default button, OnKeyDown sees both keys.
    EXPECT_EQ(KeysDown, (std::vector<pf::WORD>{pw::VK_CONTROL, pw::VK_RETURN}));
    KeysDown.clear();
    Typed.clear();
    // The down button, index 1, becomes the default button.
    Edit->Properties().Buttons().Items(1).SetDefault(true);
    CtrlEnter();
    EXPECT_EQ(Clicks, std::vector<int>{1});
    // With a default button, Ctrl+Enter clicks it, OnKeyDown sees only Ctrl, and no character
    // reaches OnKeyPress.
    EXPECT_EQ(KeysDown, std::vector<pf::WORD>{pw::VK_CONTROL}) << "the container sees no Enter";
    EXPECT_EQ(Typed, "");
}

TEST_F(CustomEditTest, AButtonCaptionsAcceleratorClicksTheButton) {
    AddButton(bkEllipsis);
    // "&Go" makes G the accelerator of the text button, which is index 1.
    AddButton(bkText).SetCaption("&Go");
    std::vector<int> Clicks;
    Edit->Properties().OnButtonClick = [&](pc::TObject*, int Index) { Clicks.push_back(Index); };
    Edit->ShortRefreshContainer(false);
    // The form hands the character to its controls. The editor answers true and clicks button 1.
    EXPECT_TRUE(Form->DialogChar('G'));
    EXPECT_EQ(Clicks, std::vector<int>{1});
    // 'o' is not the accelerator, so it is refused and nothing is clicked.
    EXPECT_FALSE(Form->DialogChar('o'));
    Edit->Properties().Buttons().Items(1).SetVisible(false);
    // A hidden button's accelerator no longer answers, and the click count stays at one.
    EXPECT_FALSE(Form->DialogChar('g')) << "a hidden button";
    EXPECT_EQ(Clicks, std::vector<int>{1});
}

// ---- messages ----

TEST_F(CustomEditTest, ClipboardMessagesChangeTheValueOnlyWhereItMayChange) {
    struct Case {
        pc::UINT Msg;
        bool ReadOnly;
        const char* Seen; // nullptr: nothing
    };
    // A copy always copies. A cut on a read-only value only copies. A paste on a read-only value
    // does nothing.
    for (const Case& C :
         {Case{pw::WM_COPY, false, "copy"}, Case{pw::WM_COPY, true, "copy"},
          Case{pw::WM_CUT, false, "cut by user"}, Case{pw::WM_CUT, true, "copy"},
          Case{pw::WM_PASTE, false, "paste by user"}, Case{pw::WM_PASTE, true, nullptr}}) {
        Edit->Properties().SetReadOnly(C.ReadOnly);
        Edit->Clipboard.clear();
        // The message is sent straight to the editor, never through Type. A "by user" entry
        // therefore shows that the editor itself raises the user-action flag around cut and paste.
        Edit->Perform(C.Msg, 0, 0);
        const std::vector<std::string> Expected =
            C.Seen ? std::vector<std::string>{C.Seen} : std::vector<std::string>{};
        EXPECT_EQ(Edit->Clipboard, Expected) << C.Msg << " read-only " << C.ReadOnly;
    }
}

TEST_F(CustomEditTest, TheEditorFollowsItsRepositoryItemAndForgetsItWhenFreed) {
    auto Item = std::make_unique<TValidatingItem>(nullptr);
    Edit->SetRepositoryItem(Item.get());
    ASSERT_EQ(Edit->EditViewInfo().ButtonCount(), 0);
    Item->Properties().Buttons().Add();
    // Adding a button to the item's properties updates the editor's view info, so the editor
    // follows the item's changes.
    EXPECT_EQ(Edit->EditViewInfo().ButtonCount(), 1) << "the item's properties changed";
    // Freeing the item makes the editor drop it and fall back to its own properties, which have no
    // buttons.
    Item.reset();
    EXPECT_EQ(Edit->RepositoryItem(), nullptr);
    EXPECT_EQ(&Edit->ActiveProperties(), &Edit->Properties());
    EXPECT_EQ(Edit->EditViewInfo().ButtonCount(), 0);
}

// The refusal of an item that does not fit speaks the localiser's text, and the editor keeps the
// item it had.
TEST_F(CustomEditTest, ARefusedRepositoryItemIsReportedInTheLocalisedTextAndTheOldOneStays) {
    // The editor strings are set up before the replacement is registered under the resource name.
    InitializeEditorStrings();
    toolkit::base::dxResourceStringsRepository().SetReplacement("cxSEditInvalidRepositoryItem",
                                                                "Nicht annehmbar");
    auto Fitting = std::make_unique<TValidatingItem>(nullptr);
    // A plain repository item, which the test expects the editor to refuse.
    auto Stranger = std::make_unique<TcxEditRepositoryItem>(nullptr);
    Edit->SetRepositoryItem(Fitting.get());
    std::string Message;
    try {
        Edit->SetRepositoryItem(Stranger.get());
    } catch (const EcxEditError& Error) {
        Message = Error.what();
    }
    // The replacement is cleared and the strings finalised before the checks, so later tests find
    // the repository as it was.
    toolkit::base::dxResourceStringsRepository().ClearReplacements();
    FinalizeEditorStrings();
    EXPECT_EQ(Message, "Nicht annehmbar");
    EXPECT_EQ(Edit->RepositoryItem(), Fitting.get());
    // Detached here, before the unique_ptrs free both items at the end of the body.
    Edit->SetRepositoryItem(nullptr);
}

// Each editor leaves the item's listeners while the item tells them, one after another, that it
// goes: every one of them is told, and none is left holding the item.
TEST_F(CustomEditTest, AnItemSharedByThreeEditorsLeavesEachOfThemWhenFreed) {
    auto Item = std::make_unique<TValidatingItem>(nullptr);
    std::vector<TTextEditor*> Editors{Edit};
    for (int I = 0; I < 2; ++I) {
        auto& Other = Form->Own<TTextEditor>();
        Other.SetParent(Form);
        // The editors are stacked 30 apart under the fixture's: I=0 gives (10, 40, 210, 61) and
        // I=1 gives (10, 70, 210, 91).
        Other.SetBoundsRect({10, 40 + 30 * I, 210, 61 + 30 * I});
        Editors.push_back(&Other);
    }
    for (TTextEditor* E : Editors)
        E->SetRepositoryItem(Item.get());
    Item->Properties().Buttons().Add();
    // The item lists each of the three editors once as a listener.
    ASSERT_EQ(Item->Listeners().size(), 3u);
    Item.reset();
    for (TTextEditor* E : Editors) {
        EXPECT_EQ(E->RepositoryItem(), nullptr);
        EXPECT_EQ(&E->ActiveProperties(), &E->Properties());
        EXPECT_EQ(E->EditViewInfo().ButtonCount(), 0);
    }
}

TEST_F(CustomEditTest, LoadedAppliesThePropertiesAndDropsTheChangeEvents) {
    int Changes = 0;
    Edit->Properties().OnChange = [&](pc::TObject*) { ++Changes; };
    // While loading, the button added below is not seen by the editor, because the hook is
    // cleared.
    Edit->BeginLoading();
    // Reading the properties unhooks them from the editor.
    Edit->Properties().OnPropertiesChanged = nullptr;
    Edit->Properties().Buttons().Add();
    // EndLoading applies the properties, so the button appears, and change events from loading are
    // not delivered.
    Edit->EndLoading();
    EXPECT_EQ(Edit->EditViewInfo().ButtonCount(), 1);
    EXPECT_EQ(Changes, 0);
    Edit->Properties().Buttons().Add();
    // A later change updates the view info, so the hook was attached again.
    EXPECT_EQ(Edit->EditViewInfo().ButtonCount(), 2) << "hooked again";
}

TEST_F(CustomEditTest, LockingTheInnerEditsRepaintingDefersItsPaintsToTheUnlock) {
    auto& Inner = Form->Own<TPaintCounter>();
    Edit->SetInnerControl(&Inner);
    Inner.SetParent(Edit);
    pc::ProcessMessages();
    const int Before = Inner.Paints;
    // Invalidating while the lock is held produces no paint, even after the messages are pumped.
    Edit->LockInnerEditRepainting();
    Inner.Invalidate();
    pc::ProcessMessages();
    EXPECT_EQ(Inner.Paints, Before);
    Edit->UnlockInnerEditRepainting();
    pc::ProcessMessages();
    // The unlock brings exactly one paint, not one per invalidation.
    EXPECT_EQ(Inner.Paints, Before + 1);
}

// ---- painting ----

TEST_F(CustomEditTest, APictureOfTheButtonsInEveryStyleAndState) {
    // Fixes the system colours, so the face and ink colours checked below are known.
    toolkit::base::testing_support::ClassicColors Colors;
    AddButton(bkEllipsis);
    AddButton(bkDown);
    AddButton(bkGlyph);
    AddButton(bkText).SetCaption("Go");
    const TcxEditButtonStyle Styles[] = {bts3D,      btsFlat,      btsSimple,
                                         btsHotFlat, btsUltraFlat, btsOffice11};
    const TcxEditButtonState States[] = {ebsNormal, ebsSelected, ebsPressed, ebsDisabled};
    const int W = 140, H = 21;
    // Six rows of 21 and four columns of 140, with 8 pixels around and between them: 4 × 148 + 8 =
    // 600 wide and 6 × 29 + 8 = 182 high.
    toolkit::base::testing_support::TestSurface S(4 * (W + 8) + 8, 6 * (H + 8) + 8,
                                                  pg::RGB(255, 255, 255));
    auto& Style = static_cast<TcxCustomEditStyle&>(Edit->Style());
    // The colour at the centre of a button's face, per row and state; the first row's
    // ellipsis and down buttons, kept for the contents.
    std::vector<std::vector<pg::COLORREF>> Faces(6);
    TRect Ellipsis{}, Down{};
    for (int Row = 0; Row < 6; ++Row) {
        Style.SetButtonStyle(Styles[Row]);
        for (int Column = 0; Column < 4; ++Column) {
            // Fresh view data for each cell, calculated at the origin with the pointer at (-1,
            // -1), no mouse button, and not as a mouse event.
            auto Data = Edit->CreateViewData();
            TcxCustomEditViewInfo V;
            Data->Calculate(Edit->Canvas(), {0, 0, W, H}, {-1, -1}, cxmbNone, 0, V, false);
            ASSERT_EQ(V.ButtonCount(), 4);
            for (TcxEditButtonViewInfo& B : V.ButtonsInfo)
                B.State = States[Column];
            // For example, column 2 of row 1 starts at X = 8 + 2 × 148 = 304 and Y = 8 + 29 = 37.
            const int X = 8 + Column * (W + 8), Y = 8 + Row * (H + 8);
            V.Offset(X, Y);
            toolkit::base::TcxCanvas Canvas(&S.Canvas());
            V.Paint(Canvas);
            // The text button's face, away from its caption.
            const TRect T = V.ButtonsInfo[3].Bounds;
            // Samples three pixels in from the left and four up from the bottom, away from the
            // caption.
            Faces[static_cast<std::size_t>(Row)].push_back(S.At(T.Left + 3, T.Bottom - 4));
            if (Row == 0 && Column == 0) {
                Ellipsis = V.ButtonsInfo[0].Bounds;
                Down = V.ButtonsInfo[1].Bounds;
            }
        }
    }
    testsupport::TempFolder Folder("edit_buttons_");
    // The picture is saved for looking at. Only the success of saving is checked.
    EXPECT_TRUE(S.Pixels().SavePng(Folder.PathOf("edit_buttons.png")));
    // A 3D button's face is the button face colour; its ellipsis dots and down arrow are drawn
    // in the button text colour across the middle.
    const pg::COLORREF Face = pg::ColorToRGB(pg::clBtnFace);
    const pg::COLORREF Ink = pg::ColorToRGB(pg::clBtnText);
    EXPECT_EQ(Faces[0][0], Face);
    const int EllipsisMiddle = (Ellipsis.Top + Ellipsis.Bottom) / 2;
    int Dots = 0;
    // Scans five rows around the middle of the ellipsis button. At least three ink pixels must be
    // found.
    for (int X = Ellipsis.Left; X < Ellipsis.Right; ++X)
        for (int Y = EllipsisMiddle - 2; Y <= EllipsisMiddle + 2; ++Y)
            if (S.At(X, Y) == Ink) ++Dots;
    EXPECT_GE(Dots, 3) << "three dots";
    bool Arrow = false;
    // The down arrow must put ink somewhere in the button's middle column.
    for (int Y = Down.Top; Y < Down.Bottom; ++Y)
        if (S.At((Down.Left + Down.Right) / 2, Y) == Ink) Arrow = true;
    EXPECT_TRUE(Arrow);
    // The last three styles (hot-flat, ultra-flat and the gradient one) fill the face when hot
    // and pressed (the plain flat style only changes its border).
    for (int Row : {3, 4, 5}) {
        const auto& F = Faces[static_cast<std::size_t>(Row)];
        EXPECT_NE(F[1], F[0]) << "hot, style row " << Row;
        EXPECT_NE(F[2], F[0]) << "pressed, style row " << Row;
    }
}

// A glyph button of a disabled editor shows its glyph in the toolkit's disabled look in every
// button style: none of the glyph's own colour is left, and its pixels are those an image list
// draws disabled; enabled, the glyph shows as it is.
TEST_F(CustomEditTest, AGlyphButtonOfADisabledEditorShowsTheDisabledGlyphInEveryStyle) {
    toolkit::base::testing_support::ClassicColors Colors;
    pf::TBitmap Glyph;
    Glyph.SetSize(5, 5);
    Glyph.Canvas().Brush().SetColor(pg::clLime);
    Glyph.Canvas().FillRect({0, 0, 5, 5});
    Glyph.Canvas().Brush().SetColor(pg::clRed);
    Glyph.Canvas().FillRect({1, 1, 4, 4});
    AddButton(bkGlyph).SetGlyph(&Glyph);
    // The middle of the glyph as an image list draws it disabled.
    toolkit::base::testing_support::TestSurface Sample(5, 5, pg::RGB(255, 255, 255));
    {
        // The image list is 5 by 5, and the glyph is added masked by its transparent colour. It is
        // drawn with the last argument false, and the result gives the grey expected of a disabled
        // glyph.
        toolkit::base::TcxImageList List(nullptr, 5, 5);
        List.AddMasked(Glyph, Glyph.TransparentColor());
        toolkit::base::TcxCanvas Canvas(&Sample.Canvas());
        List.DoDraw(0, Canvas, 0, 0, false);
    }
    // The glyph's centre pixel as drawn disabled. The assert makes sure the disabled drawing
    // changed its red.
    const pg::COLORREF Grey = Sample.At(2, 2);
    ASSERT_NE(Grey, pg::RGB(255, 0, 0));
    auto& Style = static_cast<TcxCustomEditStyle&>(Edit->Style());
    // Unlike the picture test, this one includes btsDefault.
    for (const TcxEditButtonStyle ButtonStyle :
         {btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11}) {
        Style.SetButtonStyle(ButtonStyle);
        for (const bool Enabled : {true, false}) {
            SCOPED_TRACE(std::to_string(ButtonStyle) + (Enabled ? " enabled" : " disabled"));
            Edit->SetEnabled(Enabled);
            auto Data = Edit->CreateViewData();
            // Each pass makes new view data, so the editor's enabled state is copied into it.
            Data->Enabled = Edit->Enabled();
            TcxCustomEditViewInfo V;
            Data->Calculate(Edit->Canvas(), {0, 0, 140, 21}, {-1, -1}, cxmbNone, 0, V, false);
            ASSERT_EQ(V.ButtonCount(), 1);
            ASSERT_EQ(V.ButtonsInfo[0].State == ebsDisabled, !Enabled);
            // The background is an odd colour, so background pixels count neither as red nor as
            // grey.
            toolkit::base::testing_support::TestSurface S(140, 21, pg::RGB(1, 2, 3));
            toolkit::base::TcxCanvas Canvas(&S.Canvas());
            V.Paint(Canvas);
            const TRect B = V.ButtonsInfo[0].Bounds;
            int Red = 0, Greyed = 0;
            for (int Y = B.Top; Y < B.Bottom; ++Y)
                for (int X = B.Left; X < B.Right; ++X) {
                    Red += S.At(X, Y) == pg::RGB(255, 0, 0);
                    Greyed += S.At(X, Y) == Grey;
                }
            if (Enabled) {
                // Enabled, all nine red pixels of the glyph's 3 by 3 centre show.
                EXPECT_EQ(Red, 9);
            } else {
                EXPECT_EQ(Red, 0);
                // Disabled, no red is left and at least one pixel has the image list's grey.
                EXPECT_GE(Greyed, 1);
            }
        }
    }
}

// ---- layout ----

TEST_F(CustomEditTest, ButtonsStretchOverTheFreeWidthInProportion) {
    Edit->Properties().SetButtonsViewStyle(bvsButtonsOnly);
    AddButton(bkEllipsis).SetWidth(15);
    AddButton(bkEllipsis).SetWidth(20);
    auto Data = Edit->CreateViewData();
    TcxCustomEditViewInfo V;
    // 35 for the buttons and 10 free inside the 2-pixel transparent border.
    Data->Calculate(Edit->Canvas(), {0, 0, 49, 21}, {-1, -1}, cxmbNone, 0, V, false);
    ASSERT_EQ(V.ButtonCount(), 2);
    // Each button ends 5 wider: 15 becomes 20 and 20 becomes 25, so the 10 free pixels are split
    // between them.
    EXPECT_EQ(V.ButtonsInfo[0].Bounds.Right - V.ButtonsInfo[0].Bounds.Left, 20);
    EXPECT_EQ(V.ButtonsInfo[1].Bounds.Right - V.ButtonsInfo[1].Bounds.Left, 25);
}

// The point of a mouse event may lie in the editor while the pointer is over another window
// (held captured over a neighbour): the editor is hot only when it is under the mouse.
TEST_F(CustomEditTest, AMouseEventMakesTheEditorHotOnlyWhenItIsUnderTheMouse) {
    const TRect B{0, 0, Edit->Width(), Edit->Height()};
    const TPoint Inside{Edit->Width() / 2, Edit->Height() / 2};
    struct Case {
        bool PointerOnEditor;
        bool IsMouseEvent;
        bool Hot;
    };
    // The point given is inside the editor in every case. Only a mouse event with the real pointer
    // elsewhere makes the editor not hot.
    for (const Case& C : {Case{true, true, true}, Case{false, true, false},
                          Case{false, false, true}, Case{true, false, true}}) {
        // Moves the real pointer, which is what decides whether the editor is under the mouse.
        Input.MoveTo(C.PointerOnEditor ? Edit->ClientToScreen(Inside)
                                       : Form->ClientToScreen({300, 250}));
        auto Data = Edit->CreateViewData();
        TcxCustomEditViewInfo V;
        Data->Calculate(Edit->Canvas(), B, Inside, cxmbNone, 0, V, C.IsMouseEvent);
        EXPECT_EQ((V.ContainerState & cstHot) != 0, C.Hot)
            << C.PointerOnEditor << " " << C.IsMouseEvent;
    }
}

TEST_F(CustomEditTest, HiddenButtonsFollowTheTransparencyRules) {
    AddButton(bkDown);
    struct Case {
        TcxEditButtonTransparency Transparency;
        bool Focused;
        TPoint Mouse;
        int Count;
    };
    const TPoint Inside{20, 10}, Outside{-1, -1};
    for (const Case& C :
         {Case{ebtHideInactive, false, Inside, 0}, Case{ebtHideInactive, true, Outside, 1},
          Case{ebtHideUnselected, false, Outside, 0}, Case{ebtHideUnselected, false, Inside, 1}}) {
        static_cast<TcxCustomEditStyle&>(Edit->Style()).SetButtonTransparency(C.Transparency);
        auto Data = Edit->CreateViewData();
        // The editor link is cleared and the case's focus is written straight into the view data.
        Data->Edit = nullptr;
        Data->Focused = C.Focused;
        TcxCustomEditViewInfo V;
        Data->Calculate(Edit->Canvas(), {0, 0, 200, 21}, C.Mouse, cxmbNone, 0, V, false);
        // Hide-inactive hides the button on an unfocused editor even with the mouse inside, and
        // shows it when focused. Hide-unselected shows it only with the mouse inside.
        EXPECT_EQ(V.ButtonCount(), C.Count) << int(C.Transparency) << C.Focused;
        if (C.Count == 0) {
            // With no button shown, there is no first right button, which reads as -1.
            EXPECT_EQ(Data->FirstRightButton, -1);
        }
    }
}

TEST_F(CustomEditTest, AShadowWidensTheRightAndBottomBorder) {
    Edit->Style().SetTransparentBorder(false);
    Edit->Style().SetBorderStyle(ebsSingle);
    Edit->Style().SetShadow(true);
    // Built straight from the properties and the style. The last argument decides whether the view
    // data is for an in-place editor.
    TcxCustomEditViewData Data(Edit->Properties(), static_cast<TcxCustomEditStyle&>(Edit->Style()),
                               false);
    // A single border is 1 on each side, and the shadow adds 3 on the right and at the bottom.
    EXPECT_EQ(Data.GetBorderExtent(), (TRect{1, 1, 4, 4}));
    TcxCustomEditViewData Inplace(Edit->Properties(),
                                  static_cast<TcxCustomEditStyle&>(Edit->Style()), true);
    Inplace.InplaceContentMargins = {1, 2, 3, 4};
    // In place, the border extent is exactly the content margins, and the border style and shadow
    // are left out.
    EXPECT_EQ(Inplace.GetBorderExtent(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(Inplace.GetContainerBorderStyle(), ebsNone);
}

// An editor whose change handler frees it, as the user clears it by the clear key, is touched
// no more.
TEST_F(CustomEditTest, AnEditorFreedByItsChangeHandlerAtTheClearKeyIsLeftUntouched) {
    Edit->Properties().SetClearKey(pf::ShortCut(pw::VK_DELETE, pf::scCtrl));
    EnterAndType();
    bool Freed = false;
    auto* Test = this;
    // The Freed guard makes any later change event do nothing. The fixture's pointer is nulled
    // through std::exchange before the editor is freed.
    Edit->Properties().OnChange = [Test, &Freed](pc::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*std::exchange(T->Edit, nullptr));
    };
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey(pw::VK_DELETE);
    Input.ReleaseKey(pw::VK_CONTROL);
    // Drains every queued message, so any deferred work on the freed editor would run before the
    // checks.
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    // No mouse capture is left behind by the freed editor.
    EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
}

// An editor whose editing check frees it, asked as the user begins to clear it by the clear key,
// is touched no more.
TEST_F(CustomEditTest, AnEditorFreedByItsEditingCheckAtTheClearKeyIsLeftUntouched) {
    Edit->Properties().SetClearKey(pf::ShortCut(pw::VK_DELETE, pf::scCtrl));
    Edit->SetEditValue(Variant::String("a"));
    Edit->SetFocus();
    pc::ProcessMessages();
    ASSERT_FALSE(Edit->ModifiedAfterEnter()) << "the check is asked only of an unchanged editor";
    int Asked = 0;
    // The expectations below rely on this handler counting its runs in Asked and nulling Edit when
    // it frees the editor.
    Edit->OnEditing = test::FreesOnFirstRun(*Form, Edit, Asked);
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey(pw::VK_DELETE);
    Input.ReleaseKey(pw::VK_CONTROL);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Edit, nullptr);
}

} // namespace
} // namespace toolkit::edit

namespace toolkit::edit {
namespace {

// One hint case: the button's hint, whether the editor shows hints, whether the pointer is over
// the button, whether a hint is shown, and its expected text.
struct HintCase {
    const char* Name;
    const char* ButtonHint;
    bool EditorShowsHints;
    bool OverButton;
    bool Shown;
    const char* Text;
};

TEST_F(CustomEditTest, ButtonHintIsTheButtonsOwnElseTheEditors) {
    const HintCase Cases[] = {
        {"button's own", "Open the list", false, true, true, "Open the list"},
        {"editor's when the button has none", "", true, true, true, "Editor hint"},
        {"none without either", "", false, true, true, ""},
        {"editor's over the text", "Open the list", true, false, true, "Editor hint"},
    };
    // The fixture's editor starts without buttons, so one is added once and reused in every case.
    if (Edit->Properties().Buttons().Count() == 0) Edit->Properties().Buttons().Add();
    for (const HintCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Edit->Properties().Buttons().Items(0).SetHint(C.ButtonHint);
        Edit->Hint = "Editor hint";
        Edit->ShowHint = C.EditorShowsHints;
        // With ParentShowHint off, the editor's own ShowHint alone decides.
        Edit->ParentShowHint = false;
        Edit->ShortRefreshContainer(false);
        const TRect B = Edit->EditViewInfo().ButtonsInfo[0].Bounds;
        pf::THintInfo Info;
        Info.HintControl = Edit;
        // (3, 5) lies on the text area, left of the button.
        Info.CursorPos = C.OverButton ? TPoint{B.Left + 1, B.Top + 1} : TPoint{3, 5};
        Info.CursorRect = Edit->ClientRect();
        // Prefills the hint text the way it is prefilled before the hint message is sent: the
        // editor's hint if it shows hints, otherwise empty.
        Info.HintStr = Edit->HintShowing() ? Edit->Hint : std::string();
        // The structure goes by pointer in the message's LPARAM. A result of 0 means the hint is
        // shown.
        const auto Result = Edit->Perform(pf::CM_HINTSHOW, 0, reinterpret_cast<pc::LPARAM>(&Info));
        EXPECT_EQ(Result == 0, C.Shown);
        EXPECT_EQ(Info.HintStr, C.Text);
        if (C.OverButton) {
            // Over a button, the hint's area narrows to the button's bounds.
            EXPECT_EQ(Info.CursorRect, B) << "the hint stands for the button";
        }
    }
}

// Records "enter", "exit" and "destroying" in the order they are heard.
class TRecordingFocusListener : public toolkit::base::IcxFocusListener {
public:
    std::vector<std::string> Calls;
    void FocusChanged(pf::TWinControl*, bool AFocused) override {
        Calls.push_back(AFocused ? "enter" : "exit");
    }
    void ControlDestroying(pf::TWinControl*) override { Calls.push_back("destroying"); }
};

TEST_F(CustomEditTest, TheGlobalFocusListenerHearsEnterExitAndDestruction) {
    TRecordingFocusListener Listener;
    // The listener lives on the stack, so it is removed again before the test ends.
    toolkit::base::cxSetGlobalFocusListener(&Listener);
    Edit->SetFocus();
    pc::ProcessMessages();
    // Moves the focus to the next control, which the editor hears as an exit.
    Form->SelectNext(Edit, true);
    pc::ProcessMessages();
    Form->FreeComponent(*Edit);
    // The fixture's pointer is nulled, because the editor is already freed.
    Edit = nullptr;
    toolkit::base::cxSetGlobalFocusListener(nullptr);
    EXPECT_EQ(Listener.Calls, (std::vector<std::string>{"enter", "exit", "destroying"}));
}

// ---- first parenting ----

TEST_F(CustomEditTest, TheFirstParentAppliesThePropertiesAndShowsTheValueOnce) {
    auto& Made = Form->Own<TTextEditor>();
    Made.SetEditValue(Variant::String("v"));
    // Text is cleared after the set, so a "v" after parenting can only come from the display being
    // synchronised.
    Made.Text.clear();
    const int Applied = Made.PropertiesApplied, Synchronized = Made.Synchronized;
    Made.SetParent(Form);
    // The first parent applies the properties once and synchronises the display once.
    EXPECT_EQ(Made.PropertiesApplied, Applied + 1);
    EXPECT_EQ(Made.Synchronized, Synchronized + 1);
    EXPECT_EQ(Made.Text, "v") << "the binding's value shown";
    // Later parents are moves, not a first standing.
    Made.SetParent(nullptr);
    Made.SetParent(Form);
    // Taking the parent away and giving it back counts as neither.
    EXPECT_EQ(Made.PropertiesApplied, Applied + 1);
    EXPECT_EQ(Made.Synchronized, Synchronized + 1);
}

// ---- in-place activation ----

struct MouseActivationCase {
    const char* Name;
    bool DoubleClick; // the user double-clicked the cell, else clicked it once
    bool OnPress; // the host activates on the press (the button still down), else on the release
    // Whether the editor sees the host's press at its own point, whether the inner control sees
    // the release, and whether the editor holds the mouse capture after activation.
    bool PressReplayed;
    bool ReleaseReplayed;
    bool CaptureKept;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const MouseActivationCase& C, std::ostream* Os) {
    *Os << C.Name;
}

class MouseActivationTest : public CustomEditTest,
                            public ::testing::WithParamInterface<MouseActivationCase> {};

TEST_P(MouseActivationTest, TheHostsClickIsReplayedWhereItFellOnTheEditor) {
    const MouseActivationCase& C = GetParam();
    const TInPlace P = MakeInPlace();
    // The host's point over the editor's (50, 8), which lies on the inner control.
    const pg::TPoint OnHost{30 + 50, 10 + 8};
    // Subtracts the inner control's position, giving the same point in the inner control's
    // coordinates.
    const pg::TPoint OnInner{50 - P.Inner->Left(), 8 - P.Inner->Top()};
    ASSERT_TRUE(pg::PtInRect(P.Inner->ClientRect(), OnInner));
    pf::TShiftState PressShift = 0;
    bool Activated = false;
    auto ActivateWith = [&](pf::TShiftState Shift, int X, int Y) {
        // Activates at most once, and only on a press whose double flag matches the case. In the
        // double-click cases, the first click's press is passed over.
        if (Activated || ((Shift & pf::ssDouble) != 0) != C.DoubleClick) return;
        Activated = true;
        P.Edit->ActivateByMouse(Shift, X, Y);
    };
    P.Host->OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState Shift, int X, int Y) {
        // The press's shift state is kept, because activating on the release must know whether the
        // press was a double click.
        PressShift = Shift;
        if (C.OnPress) ActivateWith(Shift, X, Y);
    };
    P.Host->OnMouseUp = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int X, int Y) {
        if (!C.OnPress) ActivateWith(PressShift, X, Y);
    };
    int Clicks = 0;
    P.Edit->OnClick = [&](pc::TObject*) { ++Clicks; };
    const pg::TPoint Screen = P.Host->ClientToScreen(OnHost);
    // A click followed by a press with no clock movement between them, so the press arrives as a
    // double click.
    if (C.DoubleClick) Input.Click(Screen);
    Input.Press(Screen);
    if (!C.OnPress) Input.Release(Screen);
    ASSERT_TRUE(Activated);
    EXPECT_EQ(P.Edit->Presses,
              C.PressReplayed ? std::vector<std::string>{"50,8"} : std::vector<std::string>{});
    const std::string Up = "up " + std::to_string(OnInner.X) + "," + std::to_string(OnInner.Y);
    EXPECT_EQ(P.Inner->Seen,
              C.ReleaseReplayed ? std::vector<std::string>{Up} : std::vector<std::string>{});
    EXPECT_EQ(pw::GetCapture() == P.Edit->Handle(), C.CaptureKept);
    // Only the held double click keeps the capture, so only that case goes on to release.
    if (!C.CaptureKept) return;
    // The user lets go within the double-click time: the editor's click, the release passed on.
    Input.Release(Screen);
    // The release over the captured editor counts as the editor's click and is passed to the inner
    // control.
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(P.Inner->Seen, std::vector<std::string>{Up});
}

// Single clicks replay only the release, to the inner control. A double click replays the press to
// the editor and keeps the capture only while the button stays down.
INSTANTIATE_TEST_SUITE_P(
    Clicks, MouseActivationTest,
    ::testing::Values(
        MouseActivationCase{"ClickActivatingOnPress", false, true, false, true, false},
        MouseActivationCase{"ClickActivatingOnRelease", false, false, false, true, false},
        MouseActivationCase{"DoubleClickHeld", true, true, true, false, true},
        MouseActivationCase{"DoubleClickReleased", true, false, true, false, false}),
    [](const ::testing::TestParamInfo<MouseActivationCase>& Info) { return Info.param.Name; });

TEST_F(CustomEditTest, TheHostKeepsTheEditDataAcrossActivations) {
    const TInPlace P = MakeInPlace();
    P.Edit->KeepsEditData = true;
    std::unique_ptr<TcxCustomEditData> First, Second;
    // With KeepsEditData set, Activate fills the host's empty pointer. The editor then uses that
    // data and is known to it.
    P.Edit->Activate(First);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(P.Edit->EditData(), First.get());
    EXPECT_EQ(First->Edit(), P.Edit);
    const TcxCustomEditData* Made = First.get();
    P.Edit->Deactivate();
    // Activating with a pointer that already holds data reuses it without starting it afresh.
    P.Edit->Activate(First);
    EXPECT_EQ(First.get(), Made) << "made once; the host keeps it";
    EXPECT_EQ(P.Edit->EditDataInitialized, 0);
    // Cleared while in use, it starts afresh at once.
    First->Clear();
    EXPECT_EQ(P.Edit->EditDataInitialized, 1);
    EXPECT_FALSE(First->Cleared);
    // Another cell's data in use: the first, cleared, starts afresh on its next activation.
    P.Edit->Deactivate();
    P.Edit->Activate(Second);
    EXPECT_EQ(P.Edit->EditData(), Second.get());
    // Clearing data not in use only marks it cleared. The next activation with it starts it
    // afresh, which takes the count to 2.
    First->Clear();
    EXPECT_TRUE(First->Cleared);
    EXPECT_EQ(P.Edit->EditDataInitialized, 1);
    P.Edit->Deactivate();
    P.Edit->Activate(First);
    EXPECT_EQ(P.Edit->EditDataInitialized, 2);
    EXPECT_FALSE(First->Cleared);
    // Both outlive the editor and forget it.
    Form->FreeComponent(*P.Edit);
    EXPECT_EQ(First->Edit(), nullptr);
    EXPECT_EQ(Second->Edit(), nullptr);
    // After the editor is freed, the data can still be cleared.
    Second->Clear();
    EXPECT_TRUE(Second->Cleared);
}

TEST_F(CustomEditTest, ActivatingShowsFocusesAndSelectsAsThePropertiesAsk) {
    for (const bool AutoSelect : {true, false}) {
        // Each pass makes a new host and editor, so the second pass does not inherit the first's
        // activation.
        TInPlace P = MakeInPlace();
        P.Edit->Properties().SetAutoSelect(AutoSelect);
        P.Edit->SetEditValue(Variant::String("v"));
        // Text is cleared and "w" typed, so a "v" afterwards can only come from the value being
        // shown again on activation.
        P.Edit->Text.clear();
        P.Edit->Type("w");
        ASSERT_TRUE(P.Edit->Modified());
        std::unique_ptr<TcxCustomEditData> Data;
        P.Edit->Activate(Data);
        pc::ProcessMessages();
        EXPECT_TRUE(P.Edit->Visible()) << AutoSelect;
        EXPECT_TRUE(P.Edit->IsContainerFocused()) << AutoSelect;
        EXPECT_EQ(P.Edit->SelectedAll, AutoSelect ? 1 : 0);
        EXPECT_EQ(P.Edit->Text, "v") << "the display shows the value again";
        EXPECT_FALSE(P.Edit->Modified()) << AutoSelect;
        EXPECT_TRUE(P.Edit->IsActivated()) << AutoSelect;
    }
}

TEST_F(CustomEditTest, TheKeyThatActivatesAnEditorIsTypedIntoItUnlessItDeclines) {
    for (const bool Sends : {true, false}) {
        TInPlace P = MakeInPlace();
        P.Edit->SendsActivationKey = Sends;
        // The inner edit types what the editor is sent.
        std::vector<char> Pressed;
        P.Inner->OnKeyPress = [&](pc::TObject*, char& Key) { Pressed.push_back(Key); };
        std::unique_ptr<TcxCustomEditData> Data;
        // With the activation key sent, 'h' reaches the inner control's OnKeyPress. When the
        // editor declines, nothing is typed.
        P.Edit->ActivateByKey('h', Data);
        EXPECT_TRUE(P.Edit->IsActivated()) << Sends;
        EXPECT_EQ(Pressed, Sends ? std::vector<char>{'h'} : std::vector<char>{}) << Sends;
    }
}

TEST_F(CustomEditTest, AnEditorThatKeepsNoEditDataLeavesTheHostsEmpty) {
    const TInPlace P = MakeInPlace();
    std::unique_ptr<TcxCustomEditData> Data;
    P.Edit->Activate(Data);
    EXPECT_EQ(Data, nullptr);
    EXPECT_EQ(P.Edit->EditData(), nullptr);
}

// ---- message reactions ----

TEST_F(CustomEditTest, OnlyANormalEditorPassesTheContextMenuOnToItsParent) {
    for (const bool InPlace : {false, true}) {
        auto& Host = Form->Own<TMouseRecorder>();
        Host.SetParent(Form);
        Host.SetBoundsRect({20, 150, 320, 250});
        auto& E = Form->Own<TTextEditor>(InPlace);
        E.SetParent(&Host);
        E.SetBoundsRect({10, 10, 210, 31});
        E.Show();
        pc::ProcessMessages();
        // A right click over the editor's client point (20, 10), through the real input path.
        Input.Click(E.ClientToScreen({20, 10}), Qt::RightButton);
        // Only a normal editor's right click reaches the host as a context-menu message.
        EXPECT_EQ(Host.ContextMenus, InPlace ? 0 : 1) << "in place " << InPlace;
        // The host is freed at the end of each pass, so the next pass starts with a fresh host in
        // the same place.
        Form->FreeComponent(Host);
    }
}

// An editor in place asks for every key, so that its host, not the form, answers them; one that
// has no inner edit of its own asks for Tab as well. A normal editor leaves them to the form.
TEST_F(CustomEditTest, AnInPlaceEditorAsksForEveryKeyAndTabWithoutAnInnerEdit) {
    auto DialogCode = [](pf::TWinControl& C) {
        // Asks the editor's window which keys it wants, the way dialog navigation asks.
        return pc::SendMessage(C.Handle(), pw::WM_GETDLGCODE, 0, 0);
    };
    struct Case {
        const char* Name;
        pf::TWinControl* Editor;
        pc::LRESULT Code;
    };
    const Case Cases[] = {
        {"check box", &Form->Own<TcxCheckBox>(), 0},
        {"check box in place", &Form->Own<TcxCheckBox>(true),
         pw::DLGC_WANTALLKEYS | pw::DLGC_WANTARROWS | pw::DLGC_WANTTAB},
        {"text edit in place", &Form->Own<TcxTextEdit>(true),
         pw::DLGC_WANTALLKEYS | pw::DLGC_WANTARROWS},
    };
    for (const Case& C : Cases) {
        C.Editor->SetParent(Form);
        C.Editor->HandleNeeded();
        EXPECT_EQ(DialogCode(*C.Editor), C.Code) << C.Name;
    }

    // Enter in a check box in place is the host's: the form's default button stays unclicked.
    auto& Ok = Form->Own<pf::TButton>();
    Ok.SetParent(Form);
    Ok.SetBoundsRect({250, 100, 320, 125});
    Ok.Default = true;
    int OkClicks = 0;
    Ok.OnClick = [&](pc::TObject*) { ++OkClicks; };
    auto& InPlace = *Cases[1].Editor;
    InPlace.SetBoundsRect({10, 140, 110, 161});
    InPlace.SetFocus();
    pc::ProcessMessages();
    ASSERT_EQ(pw::GetFocus(), InPlace.Handle());
    // Enter goes to the focused in-place check box. The form's default button must stay unclicked.
    Input.TypeKey(pw::VK_RETURN, "\r");
    pc::ProcessMessages();
    EXPECT_EQ(OkClicks, 0);
    // The normal one leaves Enter to the form.
    auto& Normal = *Cases[0].Editor;
    Normal.SetBoundsRect({10, 170, 110, 191});
    Normal.SetFocus();
    pc::ProcessMessages();
    Input.TypeKey(pw::VK_RETURN, "\r");
    pc::ProcessMessages();
    // Enter in the normal check box reaches the form, and the default button clicks once.
    EXPECT_EQ(OkClicks, 1);
}

TEST_F(CustomEditTest, ADoubleClickOverAButtonIsASecondPressOfTheButton) {
    AddButton(bkEllipsis);
    Edit->ShortRefreshContainer(false);
    const TRect B = Edit->EditViewInfo().ButtonsInfo[0].Bounds;
    struct Case {
        const char* Where;
        pg::TPoint At;
        int ButtonClicks;
        int DoubleClicks;
    };
    // Over the button, two quick clicks count as two button clicks and no double click. Over the
    // text, they make one double click and no button click.
    for (const Case& C :
         {Case{"over the button", {(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2}, 2, 0},
          Case{"over the text", {5, 5}, 0, 1}}) {
        int ButtonClicks = 0, DoubleClicks = 0;
        Edit->Properties().OnButtonClick = [&](pc::TObject*, int) { ++ButtonClicks; };
        Edit->OnDblClick = [&](pc::TObject*) { ++DoubleClicks; };
        const pg::TPoint Screen = Edit->ClientToScreen(C.At);
        Input.Click(Screen);
        Input.Click(Screen);
        EXPECT_EQ(ButtonClicks, C.ButtonClicks) << C.Where;
        EXPECT_EQ(DoubleClicks, C.DoubleClicks) << C.Where;
        // Advancing the clock by 1000 puts the next case's first click outside the double-click
        // time.
        pc::RunFor(Clock, 1000);
    }
}

TEST_F(CustomEditTest, AReleaseTheEditorCapturedIsPassedToTheChildUnderThePointer) {
    auto& Inner = Form->Own<TMouseRecorder>();
    Edit->SetInnerControl(&Inner);
    Inner.SetParent(Edit);
    Edit->ShortRefreshContainer(false);
    pc::ProcessMessages();
    // Pressed on the frame, off the inner control; released over it.
    const pg::TPoint Frame{0, 0};
    ASSERT_FALSE(pg::PtInRect(Inner.BoundsRect(), Frame));
    const pg::TPoint OnInner{Inner.Left() + 20, Inner.Top() + 3};
    Input.Press(Edit->ClientToScreen(Frame));
    // A press on the frame gives the editor the mouse capture.
    ASSERT_EQ(pw::GetCapture(), Edit->Handle());
    Input.MoveTo(Edit->ClientToScreen(OnInner));
    Input.Release(Edit->ClientToScreen(OnInner));
    // The inner control gets only the release, translated to its own coordinates. It never saw the
    // press.
    EXPECT_EQ(Inner.Seen, std::vector<std::string>{"up 20,3"});
}

TEST_F(CustomEditTest, SizingItselfTheEditorKeepsItsWholeWindowAsClientArea) {
    Edit->SetAutoSize(false);
    // With auto size off, the editor takes the 60 pixels it is given.
    Edit->SetBounds(10, 10, 200, 60);
    pc::ProcessMessages();
    // Switching auto size on sizes the editor at once to the smaller height its view data asks
    // for.
    Edit->SetAutoSize(true);
    const int Asked = Edit->Height();
    EXPECT_GT(Asked, 0);
    EXPECT_LT(Asked, 60) << "the height the view data asks for";
    pc::MSG Msg;
    // PM_NOREMOVE only looks. No size-change message is pending after the editor sized itself.
    EXPECT_FALSE(pc::PeekMessage(Msg, Edit->Handle(), toolkit::base::cxNCSizeChangedMessage,
                                 toolkit::base::cxNCSizeChangedMessage, pc::PM_NOREMOVE))
        << "the non-client calculation was answered, not passed on";
    Edit->SetBounds(10, 10, 200, 40);
    // A size given from outside leaves such a message pending.
    EXPECT_TRUE(pc::PeekMessage(Msg, Edit->Handle(), toolkit::base::cxNCSizeChangedMessage,
                                toolkit::base::cxNCSizeChangedMessage, pc::PM_NOREMOVE))
        << "a size given from outside";
}

// ---- size ----

TEST_F(CustomEditTest, SwitchingAutoSizeOnTakesTheHeightTheViewDataAsksFor) {
    auto& Box = Form->Own<TcxCheckBox>();
    Box.SetParent(Form);
    // The base shows no content: its frame is all it asks for. The check box shows its text.
    struct Case {
        TcxCustomEdit* E;
        bool ShowsText;
    };
    // The fixture's editor shows no content, so it must only ask for more than 0. The check box
    // must ask for more than one text line.
    for (const auto& [E, ShowsText] : {Case{Edit, false}, Case{&Box, true}}) {
        E->SetAutoSize(false);
        E->SetBounds(10, 150, 200, 60);
        // With auto size off, the given height is kept as it is.
        EXPECT_EQ(E->Height(), 60) << "the size given";
        E->SetAutoSize(true);
        // Measured with the editor's font as the screen shows it (its own canvas has no device
        // context outside painting, which measured every text 0 high).
        TcxEditSizeProperties Size;
        Size.MaxLineCount = 1;
        Size.Width = 200;
        const int Asked = E->CreateViewData()
                              ->GetEditSize(toolkit::base::cxScreenCanvas(), E->EditValue(), Size)
                              .cy;
        EXPECT_EQ(E->Height(), Asked) << E->ClassType().ClassName();
        const int TextHeight =
            toolkit::base::cxScreenCanvas().FontHeight(E->Style().GetVisibleFont());
        EXPECT_GT(Asked, ShowsText ? TextHeight : 0) << E->ClassType().ClassName();
        EXPECT_EQ(E->Width(), 200);
    }
}

// ---- value model ----

TEST_F(CustomEditTest, ANewEditorHoldsNothingAndSizesItselfOnlyWhenNotInPlace) {
    // A new editor holds null, sizes itself, takes the tab stop, has no pressed button, and is not
    // modified.
    EXPECT_TRUE(Edit->EditValue().IsNull());
    EXPECT_TRUE(Edit->AutoSize());
    EXPECT_TRUE(Edit->TabStop);
    EXPECT_EQ(Edit->PressedButtonIndex(), -1);
    EXPECT_FALSE(Edit->Modified());
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
    auto& InPlace = Form->Own<TTextEditor>(true);
    // An in-place editor does not size itself.
    EXPECT_FALSE(InPlace.AutoSize());
    EXPECT_TRUE(InPlace.IsInplace());
}

TEST_F(CustomEditTest, AValueSetByTheProgramEndsTheModification) {
    EnterAndType();
    ASSERT_TRUE(Edit->Modified());
    ASSERT_TRUE(Edit->ModifiedAfterEnter());
    // A value set by the program clears both modified flags and shows the new value.
    Edit->SetEditValue(Variant::String("z"));
    EXPECT_FALSE(Edit->Modified());
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
    EXPECT_EQ(Edit->Text, "z");
}

// Numbers compare by value whatever their kind; a text never equals a number.
TEST_F(CustomEditTest, OnlyAValueThatDiffersFiresTheChangeEvents) {
    int Events = 0;
    Edit->Properties().OnChange = [&](pc::TObject*) { ++Events; };
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { ++Events; };
    Edit->SetEditValue(Variant::Integer(1));
    // From null to 1 fires both events, so the count is 2.
    ASSERT_EQ(Events, 2);
    Events = 0;
    Edit->SetEditValue(Variant::Double(1.0));
    // 1.0 equals 1, so nothing fires.
    EXPECT_EQ(Events, 0);
    Edit->SetEditValue(Variant::String("1"));
    // The text "1" differs from the number 1, so both events fire again.
    EXPECT_EQ(Events, 2);
    Events = 0;
    Edit->Clear();
    EXPECT_TRUE(Edit->EditValue().IsNull());
    // Clear sets null, which differs from "1", so both events fire.
    EXPECT_EQ(Events, 2);
}

// The editing check is asked when the user begins to change the value; refused, the value stays.
// While it is asked, values set as the user's go nowhere.
TEST_F(CustomEditTest, TheEditingCheckIsAskedOnceWhenTheUserBegins) {
    Edit->SetEditValue(Variant::String("a"));
    Edit->SetFocus();
    pc::ProcessMessages();
    int Asked = 0;
    bool Allow = false;
    Edit->OnEditing = [&](pc::TObject*, bool& CanEdit) {
        ++Asked;
        // Clears the value while the check is running. The test expects this change to go nowhere.
        Edit->Clear();
        CanEdit = Allow;
    };
    Edit->Pick(Variant::String("x"));
    EXPECT_EQ(Asked, 1);
    // The check was refused, so "a" stays and the editor is not marked modified.
    EXPECT_EQ(Edit->EditValue().AsString(), "a");
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
    Allow = true;
    Edit->Pick(Variant::String("y"));
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(Edit->EditValue().AsString(), "y");
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    EXPECT_TRUE(Edit->Modified());
    Edit->Pick(Variant::String("z"));
    // Once allowed, the editor counts as being edited, so later picks are not checked again.
    EXPECT_EQ(Asked, 2) << "already being edited";
    EXPECT_EQ(Edit->EditValue().AsString(), "z");
    // The program's own values are not checked.
    Allow = false;
    Edit->SetEditValue(Variant::String("p"));
    // A program set is never checked, even with Allow false.
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(Edit->EditValue().AsString(), "p");
}

// A focused editor stays modified after a successful check, for Escape to restore; an unfocused
// one is done with. A change of the properties asks for the check again, and a read-only editor
// is no longer modified.
TEST_F(CustomEditTest, ASuccessfulCheckHoldsUntilTheNextChange) {
    EnterAndType();
    // On a focused editor, a successful check leaves it marked modified since entering, so Escape
    // can still restore the value.
    EXPECT_TRUE(Edit->ValidateEdit(false));
    EXPECT_TRUE(Edit->IsEditValidated());
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    Edit->Properties().SetAutoSelect(!Edit->Properties().AutoSelect());
    // Any change of the properties ends the validated state.
    EXPECT_FALSE(Edit->IsEditValidated());
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    Edit->Properties().SetReadOnly(true);
    // Making the value read-only clears the modified-since-entering mark.
    EXPECT_FALSE(Edit->ModifiedAfterEnter());

    auto& Unfocused = Form->Own<TTextEditor>();
    Unfocused.SetParent(Form);
    Unfocused.Text = "q";
    Unfocused.MarkModifiedAfterEnter(true);
    // On an unfocused editor, the check takes the text "q" as the value and clears the mark.
    EXPECT_TRUE(Unfocused.ValidateEdit(false));
    EXPECT_FALSE(Unfocused.ModifiedAfterEnter());
    EXPECT_TRUE(Unfocused.IsEditValidated());
    EXPECT_EQ(Unfocused.EditValue().AsString(), "q");
}

// A refused value takes the focus back into the editor; the control it leaves frees the editor as
// it goes. The editor is touched no more, and the refusal goes no further.
TEST_F(CustomEditTest, AnEditorFreedAsARefusedValueTakesTheFocusBackIsLeftUntouched) {
    auto& Away = Form->Own<pf::TEdit>();
    Away.SetParent(Form);
    Away.SetBoundsRect({10, 130, 110, 151});
    // Another control takes the focus first, so the refusal must move the focus back into the
    // editor.
    Away.SetFocus();
    pc::ProcessMessages();
    Edit->Properties().OnValidate = [](pc::TObject*, Variant&, std::string& Text, bool& Error) {
        Text = "refused";
        Error = true;
    };
    Edit->Text = "q";
    Edit->MarkModifiedAfterEnter(true);
    int Frees = 0;
    auto* Test = this;
    Away.OnExit = [Test, &Frees](pc::TObject*) {
        // The guard makes a second exit do nothing once the editor is gone. std::exchange nulls
        // the fixture's pointer before freeing.
        if (!Test->Edit) return;
        ++Frees;
        Test->Form->FreeComponent(*std::exchange(Test->Edit, nullptr));
    };
    // Kept in a local, because Edit is nulled during the call.
    TTextEditor* Refusing = Edit;
    // The refusal does not come out of ValidateEdit, because the editor was freed while it was
    // running.
    EXPECT_NO_THROW(Refusing->ValidateEdit(true));
    // Cleared so that later focus changes do not run a handler holding a reference to this test's
    // local.
    Away.OnExit = nullptr;
    EXPECT_EQ(Frees, 1);
    EXPECT_EQ(Edit, nullptr);
}

TEST_F(CustomEditTest, AnEmptyErrorTextAbortsSilentlyAndNoTextGetsTheDefault) {
    Edit->Properties().SetBeepOnError(true);
    std::string Given = "";
    Edit->Properties().OnValidate = [&](pc::TObject*, Variant&, std::string& Text, bool& Error) {
        // An empty Given sets an empty error text. "default" leaves the text untouched.
        if (Given != "default") Text = Given;
        Error = true;
    };
    EnterAndType();
    const int Beeps = pw::MessageBeepCount();
    // An empty error text still beeps, but raises a silent abort instead of a validation error.
    EXPECT_THROW(Edit->ValidateEdit(true), pc::EAbort);
    EXPECT_EQ(pw::MessageBeepCount(), Beeps + 1);
    Given = "default";
    try {
        Edit->ValidateEdit(true);
        FAIL() << "no validation error";
    } catch (const EcxEditValidationError& E) {
        // With no text given, the editor's default message is used.
        EXPECT_STREQ(E.what(), "Invalid input value. Use escape key to abandon changes");
    }
}

TEST_F(CustomEditTest, EscapeFiresEachChangeEventOnceAfterTheValueIsBack) {
    std::vector<std::string> Events;
    Edit->Properties().OnChange = [&](pc::TObject*) { Events.push_back("change " + Edit->Text); };
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) {
        Events.push_back("value " + Edit->EditValue().AsString());
    };
    EnterAndType();
    // Checked, the typed text is the value.
    ASSERT_TRUE(Edit->ValidateEdit(false));
    ASSERT_EQ(Edit->EditValue().AsString(), "b");
    Events.clear();
    pf::WORD Key = pw::VK_ESCAPE;
    Edit->DoEditKeyDown(Key, 0);
    // Both events fire exactly once, and both see "a" as text and value, so the value was restored
    // before either fired.
    EXPECT_EQ(Events, (std::vector<std::string>{"change a", "value a"}));
    // Escape leaves Modified set, even though the value went back.
    EXPECT_TRUE(Edit->Modified());
}

// ---- posting ----

TEST_F(CustomEditTest, AnInPlaceEditorPostingFiresOnPostEditValueAndEndsUnmodified) {
    const TInPlace P = MakeInPlace();
    int Posts = 0;
    P.Edit->OnPostEditValue = [&](pc::TObject* Sender) {
        EXPECT_EQ(Sender, P.Edit);
        ++Posts;
    };
    // In place, the editor is hidden and not activated, and Type still marks it modified.
    P.Edit->Type("b");
    ASSERT_TRUE(P.Edit->Modified());
    P.Edit->PostEditValue();
    EXPECT_EQ(Posts, 1);
    // Posting fires the handler once, with the editor as sender, and clears both modified flags.
    EXPECT_FALSE(P.Edit->Modified());
    EXPECT_FALSE(P.Edit->ModifiedAfterEnter());
}

// The host's post handler may free the editor in place: posting touches it no more, and a failure
// the handler raises after freeing it is kept from the host as any other failure in place.
TEST_F(CustomEditTest, AnInPlaceEditorFreedByItsPostHandlerIsLeftUntouched) {
    for (const bool ThenFails : {false, true}) {
        SCOPED_TRACE(ThenFails);
        TInPlace P = MakeInPlace();
        int Posts = 0;
        // The test expects this helper's handler to count its runs in Posts and to null P.Edit
        // when it frees the editor.
        auto Frees = test::FreesOnFirstRun(*Form, P.Edit, Posts);
        // The handler goes with the editor it frees: what it does after is decided before.
        P.Edit->OnPostEditValue = [Frees, ThenFails](pc::TObject* Sender) {
            // Copied to a local before Frees runs. The captures belong to the handler object, and
            // that object goes with the editor.
            const bool Fails = ThenFails;
            Frees(Sender);
            if (Fails) throw pc::Exception("not stored");
        };
        P.Edit->Type("b");
        TTextEditor* Posting = P.Edit;
        // Posting raises nothing, even when the handler throws after freeing the editor.
        EXPECT_NO_THROW(Posting->PostEditValue());
        EXPECT_EQ(Posts, 1);
        EXPECT_EQ(P.Edit, nullptr);
    }
}

// A value that fails to post takes the user back to a normal editor and the failure goes on to the
// caller; an editor in place keeps it from its host.
TEST_F(CustomEditTest, AFailureWhilePostingFocusesANormalEditorAndIsSwallowedInPlace) {
    Edit->Properties().SetBeepOnError(true);
    Edit->PostingFails = true;
    ASSERT_FALSE(Edit->Focused());
    const int Beeps = pw::MessageBeepCount();
    // A normal editor passes the posting failure on, after taking the focus and beeping.
    EXPECT_THROW(Edit->PostEditValue(), pc::Exception);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(pw::MessageBeepCount(), Beeps + 1);

    const TInPlace P = MakeInPlace();
    int Posts = 0;
    P.Edit->OnPostEditValue = [&](pc::TObject*) { ++Posts; };
    P.Edit->PostingFails = true;
    // In place, the same failure is kept from the host. The post handler never runs, because the
    // failure comes first.
    EXPECT_NO_THROW(P.Edit->PostEditValue());
    EXPECT_EQ(Posts, 0);
}

// While an editor in place tells its change, it counts as modified; afterwards it is as it was.
TEST_F(CustomEditTest, AnInPlaceEditorTellsItsChangesAsModified) {
    const TInPlace P = MakeInPlace();
    std::vector<std::string> Seen;
    auto Note = [&](const char* What) {
        Seen.push_back(std::string(What) + (P.Edit->Modified() ? " modified" : "") +
                       (P.Edit->ModifiedAfterEnter() ? " after enter" : ""));
    };
    P.Edit->Properties().OnChange = [&](pc::TObject*) { Note("change"); };
    P.Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { Note("value"); };
    P.Edit->SetEditValue(Variant::String("x"));
    // During a program set, both handlers see the in-place editor as modified and as modified
    // since entering.
    EXPECT_EQ(Seen, (std::vector<std::string>{"value modified after enter",
                                              "change modified after enter"}));
    // Once the set returns, both flags are cleared again.
    EXPECT_FALSE(P.Edit->Modified());
    EXPECT_FALSE(P.Edit->ModifiedAfterEnter());
}

TEST_F(CustomEditTest, AChangeThroughAListClicksUnlessClicksAreLocked) {
    int Clicks = 0;
    Edit->OnClick = [&](pc::TObject*) { ++Clicks; };
    // A change reported as made through a list clicks once and sets both modified flags.
    Edit->EditModified();
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    EXPECT_TRUE(Edit->Modified());
    // Clicks are locked, so the second change clicks nothing.
    Edit->LockClick(true);
    Edit->EditModified();
    Edit->LockClick(false);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(CustomEditTest, TheModifiedFlagsComeBackExactlyAsSaved) {
    Edit->MarkModifiedAfterEnter(true);
    Edit->SaveModified();
    // Clearing Modified also clears the modified-since-entering mark.
    Edit->SetModified(false);
    EXPECT_FALSE(Edit->ModifiedAfterEnter()) << "not modified is not modified since entering";
    // A second save stacks on top of the first. The restores then come back in reverse order.
    Edit->SaveModified();
    Edit->SetModified(true);
    // The first restore brings back the second save: both flags false.
    Edit->RestoreModified();
    EXPECT_FALSE(Edit->Modified());
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
    // The second restore brings back the first save: both flags true.
    Edit->RestoreModified();
    EXPECT_TRUE(Edit->Modified());
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
}

// The properties an editor works by answer its defaults from its own data binding, also when they
// are a repository item's.
TEST_F(CustomEditTest, ARepositoryItemsPropertiesAnswerFromTheEditorsBinding) {
    auto Item = std::make_unique<TValidatingItem>(nullptr);
    Edit->SetRepositoryItem(Item.get());
    // ActiveProperties is the item's properties here, and its defaults come from the editor's
    // binding.
    EXPECT_EQ(Edit->ActiveProperties().DefaultValuesProvider(),
              &Edit->DataBinding().DefaultValuesProvider());
    Edit->SetRepositoryItem(nullptr);
}

TEST_F(CustomEditTest, OnlyANormalEditorsPropertiesAnswerFromItsBinding) {
    EXPECT_EQ(Edit->Properties().DefaultValuesProvider(),
              &Edit->DataBinding().DefaultValuesProvider());
    auto& InPlace = Form->Own<TTextEditor>(true);
    // An in-place editor's own properties answer no defaults.
    EXPECT_EQ(InPlace.Properties().DefaultValuesProvider(), nullptr);
}

// The editor's own handlers hear first, then the repository item's; both are told the editor.
TEST_F(CustomEditTest, EventsFireOnTheOwnPropertiesThenOnTheRepositoryItems) {
    auto Item = std::make_unique<TValidatingItem>(nullptr);
    Edit->SetRepositoryItem(Item.get());
    std::vector<std::string> Events;
    // Whose is captured by value, because the parameter refers to a temporary string that is gone
    // once Hear returns.
    auto Hear = [&](const std::string& Whose, TcxCustomEditProperties& P) {
        P.OnChange = [&, Whose](pc::TObject* Sender) {
            EXPECT_EQ(Sender, Edit);
            Events.push_back(Whose + " change");
        };
        P.OnEditValueChanged = [&, Whose](pc::TObject* Sender) {
            EXPECT_EQ(Sender, Edit);
            Events.push_back(Whose + " value");
        };
        P.OnValidate = [&, Whose](pc::TObject* Sender, Variant&, std::string&, bool&) {
            EXPECT_EQ(Sender, Edit);
            Events.push_back(Whose + " validate");
        };
    };
    Hear("own", Edit->Properties());
    Hear("item", Item->Properties());
    Edit->SetEditValue(Variant::String("x"));
    // For each event, the editor's own handler hears first and the item's second, and every
    // handler is told the editor as sender.
    EXPECT_EQ(Events,
              (std::vector<std::string>{"own value", "item value", "own change", "item change"}));
    Events.clear();
    Edit->SetFocus();
    pc::ProcessMessages();
    Edit->Type("y");
    Events.clear();
    EXPECT_TRUE(Edit->ValidateEdit(false));
    EXPECT_EQ(Events, (std::vector<std::string>{"own validate", "item validate"}));
    // The handlers are removed and the item detached before the unique_ptr frees it.
    Edit->Properties().OnChange = nullptr;
    Edit->Properties().OnEditValueChanged = nullptr;
    Edit->Properties().OnValidate = nullptr;
    Edit->SetRepositoryItem(nullptr);
}

// A refused value that takes the focus back into the editor is not an entering: the typed text
// stays and OnEnter is not told.
TEST_F(CustomEditTest, FocusingByValidationKeepsTheTypedTextAndIsNoEntering) {
    Edit->SetEditValue(Variant::String("a"));
    Edit->Properties().OnValidate = [](pc::TObject*, Variant&, std::string& Text, bool& Error) {
        Text = "Not so";
        Error = true;
    };
    int Enters = 0;
    Edit->OnEnter = [&](pc::TObject*) { ++Enters; };
    Edit->Text = "bad";
    Edit->MarkModifiedAfterEnter(true);
    ASSERT_FALSE(Edit->Focused());
    // Taken before the refusal, to show the refocus does not synchronise the display.
    const int Synchronized = Edit->Synchronized;
    // The refusal moves the focus into the editor. The text stays "bad", OnEnter is not called,
    // and the editor stays marked modified.
    EXPECT_THROW(Edit->ValidateEdit(true), EcxEditValidationError);
    pc::ProcessMessages();
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->Text, "bad");
    EXPECT_EQ(Edit->Synchronized, Synchronized);
    EXPECT_EQ(Enters, 0);
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    Edit->OnEnter = nullptr;
}

TEST_F(CustomEditTest, DeactivatingChecksTheValueAndShowsItAnew) {
    const TInPlace P = MakeInPlace();
    P.Edit->Show();
    P.Edit->SetEditValue(Variant::String("a"));
    P.Edit->Type("b");
    const int Synchronized = P.Edit->Synchronized;
    // Deactivating validates the typed "b", makes it the value and shows it again.
    EXPECT_TRUE(P.Edit->Deactivate());
    EXPECT_TRUE(P.Edit->IsEditValidated());
    EXPECT_EQ(P.Edit->EditValue().AsString(), "b");
    EXPECT_GT(P.Edit->Synchronized, Synchronized);
    P.Edit->Properties().OnValidate = [](pc::TObject*, Variant&, std::string& Text, bool& Error) {
        Text = "Not so";
        Error = true;
    };
    P.Edit->Type("c");
    // A refused value makes Deactivate raise the validation error and leaves the edit unvalidated.
    EXPECT_THROW(P.Edit->Deactivate(), EcxEditValidationError);
    EXPECT_FALSE(P.Edit->IsEditValidated());
    P.Edit->Properties().OnValidate = nullptr;
}

TEST_F(CustomEditTest, TransparentPropertiesMakeTheEditorTransparent) {
    ASSERT_FALSE(Edit->Transparent);
    // Setting transparency on the properties reaches the editor's own Transparent flag.
    Edit->Properties().SetTransparent(true);
    EXPECT_TRUE(Edit->Transparent);
}

// The base binding is the editor itself: it stores nothing and is edited while the editor is
// modified since entering.
TEST_F(CustomEditTest, TheBaseBindingIsTheEditorItself) {
    TcxEditDataBinding& B = Edit->DataBinding();
    Edit->SetEditValue(Variant::String("a"));
    // The stored value is simply the editor's edit value.
    EXPECT_EQ(B.GetStoredValue().AsString(), "a");
    EXPECT_FALSE(B.IsEditing());
    B.MarkEditorModified();
    // Marking through the binding does nothing while the editor is unfocused.
    EXPECT_FALSE(Edit->ModifiedAfterEnter()) << "not focused";
    // SetEditMode succeeds and marks the editor modified since entering, even unfocused. The
    // binding then counts as editing and can post.
    EXPECT_TRUE(B.SetEditMode());
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    EXPECT_TRUE(B.IsEditing());
    EXPECT_TRUE(B.CanPostEditorValue());
    // Both flags are cleared before focusing, so the next mark is the only thing that can set
    // them.
    Edit->SetModified(false);
    Edit->SetFocus();
    pc::ProcessMessages();
    B.MarkEditorModified();
    EXPECT_TRUE(Edit->ModifiedAfterEnter());
    // Reset abandons the changes.
    Edit->Type("b");
    ASSERT_TRUE(Edit->ValidateEdit(false));
    // Reset brings back the value from before the typing and clears the modified-since-entering
    // mark.
    B.Reset();
    EXPECT_EQ(Edit->EditValue().AsString(), "a");
    EXPECT_FALSE(Edit->ModifiedAfterEnter());
}

// The base binding shows through the editor and reads from it: its display value is the text
// shown, a display value it is given is applied, and the value is unchanged until the user
// changes it.
TEST_F(CustomEditTest, TheBaseBindingShowsAndReadsTheEditorsDisplay) {
    TcxEditDataBinding& B = Edit->DataBinding();
    Edit->Text = "shown";
    EXPECT_EQ(B.GetDisplayValue().AsString(), "shown");
    // Pushes the display value through the editor's ApplyDisplayValue, exactly once.
    B.SetDisplayValue(Variant::String("given"));
    EXPECT_EQ(Edit->Applied, 1);
    EXPECT_EQ(Edit->Text, "given");
    // A display value given through the binding does not count as changing the editor's value.
    EXPECT_TRUE(B.IsEditorValueUnchanged());
    Edit->Type("typed");
    EXPECT_FALSE(B.IsEditorValueUnchanged());
}

// New defaults: the editor's own properties tell of their change; the properties of a repository
// item that other editors share tell only the editor whose binding has the new defaults.
TEST_F(CustomEditTest, ChangedDefaultsReachOnlyTheEditorWhoseBindingHasThem) {
    int Before = Edit->PropertiesApplied;
    // With its own properties, new defaults apply the properties once.
    Edit->DataBinding().DefaultValuesChanged();
    EXPECT_EQ(Edit->PropertiesApplied, Before + 1);
    auto Item = std::make_unique<TValidatingItem>(nullptr);
    auto& Other = Form->Own<TTextEditor>();
    Other.SetParent(Form);
    Edit->SetRepositoryItem(Item.get());
    Other.SetRepositoryItem(Item.get());
    Before = Edit->PropertiesApplied;
    const int OtherBefore = Other.PropertiesApplied;
    Edit->DataBinding().DefaultValuesChanged();
    // With a shared item, only the editor whose binding changed applies the properties again.
    EXPECT_EQ(Edit->PropertiesApplied, Before + 1);
    EXPECT_EQ(Other.PropertiesApplied, OtherBefore);
    Edit->SetRepositoryItem(nullptr);
    Other.SetRepositoryItem(nullptr);
}

TEST_F(CustomEditTest, ChangeEventsComeOutAtTheOutermostUnlockOnly) {
    std::vector<std::string> Events;
    Edit->Properties().OnChange = [&](pc::TObject*) { Events.push_back("change"); };
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { Events.push_back("value"); };
    // Unlocking with no lock held does nothing.
    Edit->LockChangeEvents(false);
    Edit->LockChangeEvents(true);
    Edit->LockChangeEvents(true);
    Edit->SetEditValue(Variant::String("x"));
    // The inner unlock still holds the events. Only the outermost unlock delivers them.
    Edit->LockChangeEvents(false);
    EXPECT_TRUE(Events.empty());
    Edit->LockChangeEvents(false);
    EXPECT_EQ(Events, (std::vector<std::string>{"change", "value"}));
    Edit->LockChangeEvents(false);
    EXPECT_EQ(Events.size(), 2u) << "an unlock too many changes nothing";
    Edit->SetEditValue(Variant::String("y"));
    EXPECT_EQ(Events.size(), 4u) << "not locked";
}

// Properties that compare values but leave OnChange to the user's changes.
class TQuietProperties : public TValidatingProperties {
public:
    // Same record pattern as the validating class, chained to TValidatingProperties as its parent.
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "TQuietProperties", &TValidatingProperties::ClassRef(),
            [](pc::TPersistent* AOwner) -> std::unique_ptr<toolkit::base::TcxInterfacedPersistent> {
                return std::make_unique<TQuietProperties>(AOwner);
            });
        return Class;
    }
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using TValidatingProperties::TValidatingProperties;
    // With this set, a program set fires OnEditValueChanged but leaves OnChange out.
    bool NoChangeOnSetEditValue() const override { return true; }
};

// An editor of any properties class whose inner control reports changes.
class TPlainEditor : public TcxCustomEdit {
public:
    // Takes any properties class record, so one test can run the same steps under different
    // properties.
    TPlainEditor(pc::TComponent* AOwner, const TcxCustomEditPropertiesClass* AClass)
        : TcxCustomEdit(AOwner, false, AClass) {}
    using TcxCustomEdit::ChangeHandler;
};

// What a value set by the program tells follows the properties: those that cannot compare values
// tell nothing (the inner control's change tells both events), those that keep OnChange for the
// user tell only that the value changed.
TEST_F(CustomEditTest, WhatAValueSetByTheProgramTellsFollowsTheProperties) {
    struct Case {
        const char* Name;
        const TcxCustomEditPropertiesClass* Class;
        std::vector<std::string> BySet, ByInnerChange;
    };
    const Case Cases[] = {
        {"cannot compare", &TcxCustomEditProperties::ClassRef(), {}, {"change", "value"}},
        {"quiet", &TQuietProperties::ClassRef(), {"value"}, {"change"}},
        {"comparing", &TValidatingProperties::ClassRef(), {"value", "change"}, {"change"}},
    };
    for (const Case& C : Cases) {
        // The class record goes to TPlainEditor's constructor along with the owner.
        auto& E = Form->Own<TPlainEditor>(C.Class);
        E.SetParent(Form);
        std::vector<std::string> Events;
        E.Properties().OnChange = [&](pc::TObject*) { Events.push_back("change"); };
        E.Properties().OnEditValueChanged = [&](pc::TObject*) { Events.push_back("value"); };
        E.SetEditValue(Variant::String("x"));
        EXPECT_EQ(Events, C.BySet) << C.Name;
        Events.clear();
        // Calls the inner control's change report directly, as if the inner control had changed.
        E.ChangeHandler(&E);
        EXPECT_EQ(Events, C.ByInnerChange) << C.Name;
        E.Properties().OnChange = nullptr;
        E.Properties().OnEditValueChanged = nullptr;
    }
}

// Clearing holds the clicks back, also those of a change a handler reports as the user's.
TEST_F(CustomEditTest, ClearingHoldsTheClicksBack) {
    int Clicks = 0;
    Edit->OnClick = [&](pc::TObject*) { ++Clicks; };
    // Reports every change as the user's, which would click once more each time.
    Edit->Properties().OnChange = [&](pc::TObject*) { Edit->EditModified(); };
    Edit->SetEditValue(Variant::String("a"));
    // The program set clicks once, through the handler's report.
    EXPECT_EQ(Clicks, 1);
    Edit->Clear();
    EXPECT_TRUE(Edit->EditValue().IsNull());
    // Clear fires OnChange too, but holds back the click that report would make.
    EXPECT_EQ(Clicks, 1);
    Edit->Properties().OnChange = nullptr;
}

// A handler that changes the value without refusing it has the changed value kept.
TEST_F(CustomEditTest, AValueTheHandlerMendsIsTheValueKept) {
    Edit->Properties().OnValidate = [](pc::TObject*, Variant& Value, std::string&, bool&) {
        // Appends "!" without setting the error, so the check succeeds with the mended value.
        Value = Variant::String(Value.AsString() + "!");
    };
    EnterAndType();
    EXPECT_TRUE(Edit->ValidateEdit(true));
    // The typed "b" is kept as "b!".
    EXPECT_EQ(Edit->EditValue().AsString(), "b!");
    Edit->Properties().OnValidate = nullptr;
}

// An editing check that fails leaves the editor as ready for the next as before.
TEST_F(CustomEditTest, AnEditingCheckThatThrowsLeavesTheNextOneAsked) {
    Edit->SetEditValue(Variant::String("a"));
    bool Throw = true;
    Edit->OnEditing = [&](pc::TObject*, bool&) {
        if (Throw) throw pc::Exception("no");
    };
    // The exception comes out of Pick, which has already lowered the user-action flag. The value
    // stays "a".
    EXPECT_THROW(Edit->Pick(Variant::String("x")), pc::Exception);
    EXPECT_EQ(Edit->EditValue().AsString(), "a");
    Throw = false;
    // With the check no longer throwing, the next pick is asked again and goes through.
    Edit->Pick(Variant::String("y"));
    EXPECT_EQ(Edit->EditValue().AsString(), "y");
    Edit->OnEditing = nullptr;
}

// Values compare exactly: letter case counts, and nothing is not an empty text.
TEST_F(CustomEditTest, ValuesCompareExactly) {
    int Events = 0;
    Edit->Properties().OnEditValueChanged = [&](pc::TObject*) { ++Events; };
    Edit->Clear();
    // Clearing a null value changes nothing.
    EXPECT_EQ(Events, 0) << "nothing again";
    Edit->SetEditValue(Variant::String(""));
    // An empty text is not null, so setting it fires.
    EXPECT_EQ(Events, 1);
    Edit->SetEditValue(Variant::String("a"));
    Edit->SetEditValue(Variant::String("A"));
    // "a" and "A" differ, so each set fires, bringing the count to 3.
    EXPECT_EQ(Events, 3);
    Edit->Properties().SetReadOnly(true);
    // Read-only blocks only the user. The program's Clear still sets null and fires, bringing the
    // count to 4.
    Edit->Clear();
    EXPECT_TRUE(Edit->EditValue().IsNull()) << "read-only keeps only the user from changing it";
    EXPECT_EQ(Events, 4);
    Edit->Properties().OnEditValueChanged = nullptr;
}

// Two editors share a repository item: its properties answer the defaults of the one that asked
// last; each one going leaves them its partner's or none, never a binding that went with it.
TEST_F(CustomEditTest, ARepositoryItemSharedByTwoEditorsKeepsNoDefaultsOfOneThatWent) {
    auto Item = std::make_unique<TValidatingItem>(nullptr);
    auto& Second = Form->Own<TTextEditor>();
    Second.SetParent(Form);
    Second.SetBoundsRect({10, 40, 210, 61});
    Second.HandleNeeded();
    Edit->SetRepositoryItem(Item.get());
    Second.SetRepositoryItem(Item.get());
    // Asking ActiveProperties points the item's defaults at the asking editor's binding.
    EXPECT_EQ(Second.ActiveProperties().DefaultValuesProvider(),
              &Second.DataBinding().DefaultValuesProvider());
    EXPECT_EQ(Edit->ActiveProperties().DefaultValuesProvider(),
              &Edit->DataBinding().DefaultValuesProvider());
    // The second goes while the first's defaults answer: they stay the first's.
    Form->FreeComponent(Second);
    EXPECT_EQ(Item->Properties().DefaultValuesProvider(),
              &Edit->DataBinding().DefaultValuesProvider());
    // The first leaves the item: the item answers no editor's defaults.
    Edit->SetRepositoryItem(nullptr);
    EXPECT_EQ(Item->Properties().DefaultValuesProvider(), nullptr);

    // The same with the one that asked last going first, by its owner's free.
    auto& Third = Form->Own<TTextEditor>();
    Third.SetParent(Form);
    Third.SetBoundsRect({10, 40, 210, 61});
    Edit->SetRepositoryItem(Item.get());
    Third.SetRepositoryItem(Item.get());
    (void)Edit->ActiveProperties();
    (void)Third.ActiveProperties();
    Form->FreeComponent(Third);
    // Freeing Third leaves the item with no defaults, not with Edit's.
    EXPECT_EQ(Item->Properties().DefaultValuesProvider(), nullptr)
        << "not the binding of the editor that went";
    // Edit asking again points the item's defaults back at Edit's binding.
    EXPECT_EQ(Edit->ActiveProperties().DefaultValuesProvider(),
              &Edit->DataBinding().DefaultValuesProvider());
    Edit->SetRepositoryItem(nullptr);
    EXPECT_EQ(Item->Properties().DefaultValuesProvider(), nullptr);
}

// An editor whose button-click handler frees it (the button opens a window in its place) is
// touched no more after the click.
TEST_F(CustomEditTest, AnEditorFreedByItsButtonClickHandlerIsLeftUntouched) {
    AddButton(bkEllipsis);
    Edit->ShortRefreshContainer(false);
    const TcxCustomEditViewInfo& V = Edit->EditViewInfo();
    ASSERT_EQ(V.ButtonCount(), 1);
    const TRect B = V.ButtonsInfo[0].Bounds;
    const pg::TPoint Center =
        Edit->ClientToScreen({(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2});
    bool Freed = false;
    auto* Test = this;
    // The guard makes any later click do nothing. The pointer is nulled right after the free, so
    // no later step reaches the freed editor.
    Edit->Properties().OnButtonClick = [Test, &Freed](pc::TObject*, int) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Form->FreeComponent(*T->Edit);
        T->Edit = nullptr;
    };
    // The pointer moves over the button first, so the click lands on a hot button, as a real
    // user's would.
    Input.MoveTo(Center);
    Input.Click(Center);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    // The freed editor leaves no mouse capture behind.
    EXPECT_EQ(pw::GetCapture(), pc::NullHWnd);
}

} // namespace
} // namespace toolkit::edit
