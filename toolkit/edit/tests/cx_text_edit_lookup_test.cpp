#include "toolkit/edit/cx_edit_list_box.h"
#include "toolkit/edit/cx_text_edit.h"
#include "toolkit/edit/cx_text_edit_lookup.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "platform/core/message_loop.h"
#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

// Properties whose editing style a test chooses, as the list editors' properties do.
class StyledProperties : public TcxCustomTextEditProperties {
public:
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "StyledProperties", &TcxCustomTextEditProperties::ClassRef(),
            pc::ConstructorOf<StyledProperties, toolkit::base::TcxInterfacedPersistent,
                              pc::TPersistent*>());
        return Class;
    }
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using TcxCustomTextEditProperties::TcxCustomTextEditProperties;
    TcxTextEditingStyle GetEditingStyle() const override { return Style; }
    TcxTextEditingStyle Style = tesEdit;
};

class StyledTextEdit : public TcxCustomTextEdit {
public:
    explicit StyledTextEdit(pc::TComponent* AOwner)
        : StyledTextEdit(AOwner, StyledProperties::ClassRef()) {}
    StyledTextEdit(pc::TComponent* AOwner, const TcxCustomEditPropertiesClass& Class)
        : TcxCustomTextEdit(AOwner, false, &Class) {}
    StyledProperties& Styled() { return static_cast<StyledProperties&>(Properties()); }
};

// Lookup data with a list, as a list editor's is: the plain list of the edit framework.
class ListedLookupData : public TcxCustomTextEditLookupData {
public:
    using TcxCustomTextEditLookupData::TcxCustomTextEditLookupData;

protected:
    TListBoxFactory GetListBoxClass() override {
        return [](TcxCustomTextEdit& Owner) -> std::unique_ptr<TcxCustomInnerListBox> {
            return std::make_unique<TcxCustomEditListBox>(&Owner);
        };
    }
};

class ListedProperties : public StyledProperties {
public:
    static const TcxCustomEditPropertiesClass& ClassRef() {
        static const TcxCustomEditPropertiesClass Class(
            "ListedProperties", &StyledProperties::ClassRef(),
            pc::ConstructorOf<ListedProperties, toolkit::base::TcxInterfacedPersistent,
                              pc::TPersistent*>());
        return Class;
    }
    const TcxCustomEditPropertiesClass& ClassType() const override { return ClassRef(); }
    using StyledProperties::StyledProperties;
    std::unique_ptr<TcxCustomTextEditLookupData>
    CreateLookupData(TcxCustomTextEdit& AOwner) const override {
        return std::make_unique<ListedLookupData>(AOwner);
    }
};

class ListedTextEdit : public StyledTextEdit {
public:
    explicit ListedTextEdit(pc::TComponent* AOwner)
        : StyledTextEdit(AOwner, ListedProperties::ClassRef()) {}
};

// An editor that lets the keys move through the items, as list editors do.
class NavigatingTextEdit : public StyledTextEdit {
public:
    using StyledTextEdit::StyledTextEdit;

protected:
    bool IsLookupNavigationAllowed(TcxLookupNavigationKind) override { return true; }
};

// A binding that hears each value its editor shows.
class ShowingBinding : public TcxEditDataBinding {
public:
    static const TcxEditDataBindingClass& ClassRef() {
        static const TcxEditDataBindingClass Class(
            "ShowingBinding", &TcxEditDataBinding::ClassRef(),
            pc::ConstructorOf<ShowingBinding, TcxEditDataBinding, TcxCustomEdit&>());
        return Class;
    }
    using TcxEditDataBinding::TcxEditDataBinding;
    void SetDisplayValue(const Variant& Value) override {
        Shown.push_back(Value.IsNull() ? std::string("<null>") : Value.AsString());
        TcxEditDataBinding::SetDisplayValue(Value);
    }
    std::vector<std::string> Shown;
};

class BoundTextEdit : public StyledTextEdit {
public:
    explicit BoundTextEdit(pc::TComponent* AOwner) : StyledTextEdit(AOwner) {
        RecreateDataBinding();
    }
    ShowingBinding& Binding() { return dynamic_cast<ShowingBinding&>(DataBinding()); }

protected:
    const TcxEditDataBindingClass& GetDataBindingClass() override {
        return ShowingBinding::ClassRef();
    }
};

class TextEditLookupTest : public ::testing::Test {
protected:
    TextEditLookupTest() : Owner(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &test::MakeTestForm(*Owner);
        Form->Show();
    }
    ~TextEditLookupTest() override { test::FreeTestForm(Owner); }
    template <class T = StyledTextEdit>
    T& MakeEdit(TcxTextEditingStyle Style, const std::vector<std::string>& Items) {
        T& E = Form->Own<T>();
        E.SetParent(Form);
        E.SetBoundsRect({10, 10, 210, 31});
        pc::TStringList List;
        for (const std::string& S : Items)
            List.Add(S);
        E.Properties().SetLookupItems(List);
        E.Styled().Style = Style;
        E.Properties().Changed();
        E.HandleNeeded();
        E.SetFocus();
        testsupport::PumpUntilIdle();
        return E;
    }
    void Type(const std::string& S) {
        for (char C : S)
            Input.TypeKey(0, QString(QChar(C)));
        testsupport::PumpUntilIdle();
    }
    void Press(int Vk, bool Ctrl = false) {
        if (Ctrl) Input.HoldKey(pw::VK_CONTROL);
        Input.TypeKey(Vk, Vk == pw::VK_BACK ? QString(QChar(8)) : QString());
        if (Ctrl) Input.ReleaseKey(pw::VK_CONTROL);
        testsupport::PumpUntilIdle();
    }
    static std::string Selected(TcxCustomTextEdit& E) {
        return E.Text().substr(static_cast<std::size_t>(E.InnerTextEdit().SelStart()),
                               static_cast<std::size_t>(E.InnerTextEdit().SelLength()));
    }

    std::unique_ptr<pc::TComponent> Owner;
    pf::TForm* Form = nullptr;
    testsupport::InputDriver Input;
};

const std::vector<std::string> Fruits{"Apple", "apricot", "Banana"};

std::vector<std::string> Numbered(int N) {
    std::vector<std::string> Items;
    for (int I = 0; I < N; ++I)
        Items.push_back("item" + std::to_string(I));
    return Items;
}

TEST_F(TextEditLookupTest, LocateTakesTheFirstPrefixMatchInListOrderWithoutWrapping) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    TcxCustomTextEditLookupData& L = E.LookupData();
    std::string Text = "ap";
    std::string Tail;
    ASSERT_TRUE(L.Locate(Text, Tail, false));
    EXPECT_EQ(Text, "Ap");
    EXPECT_EQ(Tail, "ple");
    EXPECT_EQ(L.CurrentKey(), 0);
    Text = "ap";
    ASSERT_TRUE(L.Locate(Text, Tail, true));
    EXPECT_EQ(Text, "ap");
    EXPECT_EQ(Tail, "ricot");
    EXPECT_EQ(L.CurrentKey(), 1);
    Text = "ap";
    EXPECT_FALSE(L.Locate(Text, Tail, true));
    Text = "";
    EXPECT_FALSE(L.Locate(Text, Tail, false));
}

TEST_F(TextEditLookupTest, GoMovesWithoutWrappingAndIgnoresKeysOutsideTheItems) {
    StyledTextEdit& E = MakeEdit(tesEdit, Numbered(10));
    TcxCustomTextEditLookupData& L = E.LookupData();
    struct Case {
        int From;
        TcxEditLookupDataGoDirection Direction;
        int Expected;
    } Cases[] = {
        {9, egdNext, 9},     {0, egdPrior, 0},  {0, egdPageDown, 7}, {-1, egdPageDown, 7},
        {-1, egdPageUp, -1}, {9, egdPageUp, 2}, {3, egdPageUp, 0},   {5, egdPageDown, 9},
        {4, egdBegin, 0},    {4, egdEnd, 9},    {4, egdNext, 5},     {4, egdPrior, 3},
    };
    for (const Case& C : Cases) {
        L.SetCurrentKey(Variant::Integer(C.From));
        L.Go(C.Direction, false);
        EXPECT_EQ(L.CurrentKey(), C.Expected) << C.From << " " << int(C.Direction);
        if (C.Expected >= 0) {
            EXPECT_EQ(E.Text(), "item" + std::to_string(C.Expected));
        }
    }
    L.SetCurrentKey(Variant::Integer(4));
    L.SetCurrentKey(Variant::Integer(10));
    EXPECT_EQ(L.CurrentKey(), 4);
    L.Go(egdNext, true);
    L.Go(egdEnd, false);
    L.Go(egdNext, true);
    EXPECT_EQ(L.CurrentKey(), 0);
}

TEST_F(TextEditLookupTest, TypingCompletesFromTheItemsInFreeStyle) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    struct Step {
        char Key;
        std::string Text, Selection;
        int ItemIndex;
    } Steps[] = {
        {'a', "Apple", "pple", 0},
        {'p', "Apple", "ple", 0},
        {'r', "apricot", "icot", 1},
        {'x', "aprx", "", -1},
    };
    for (const Step& S : Steps) {
        Type(std::string(1, S.Key));
        EXPECT_EQ(E.Text(), S.Text) << S.Key;
        EXPECT_EQ(Selected(E), S.Selection) << S.Key;
        EXPECT_EQ(E.ItemIndex(), S.ItemIndex) << S.Key;
    }
    EXPECT_EQ(E.EditValue().AsString(), "aprx");
}

// A character the input method finishes completes from the items as a typed one does, its
// completion selected.
TEST_F(TextEditLookupTest, AnInputMethodCharacterCompletesAsATypedOneDoes) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    struct Step {
        char Key;
        std::string Text, Selection;
    } Steps[] = {{'a', "Apple", "pple"}, {'p', "Apple", "ple"}, {'r', "apricot", "icot"}};
    for (const Step& S : Steps) {
        pc::SendMessage(E.InnerTextEdit().Handle(), pw::WM_IME_CHAR, S.Key, 0);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(E.Text(), S.Text) << S.Key;
        EXPECT_EQ(Selected(E), S.Selection) << S.Key;
        EXPECT_TRUE(E.LookupCompletionActive()) << S.Key;
    }
}

// The text a search completes is shown through the editor's binding, as any value it shows.
TEST_F(TextEditLookupTest, ACompletedTextIsShownThroughTheBinding) {
    BoundTextEdit& E = MakeEdit<BoundTextEdit>(tesEdit, Fruits);
    E.Binding().Shown.clear();
    Type("apr");
    ASSERT_EQ(E.Text(), "apricot");
    EXPECT_EQ(E.Binding().Shown, (std::vector<std::string>{"Apple", "Apple", "apricot"}));
}

TEST_F(TextEditLookupTest, BackspaceWithACompletionSearchesOneCharacterShorter) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    Type("apr");
    ASSERT_EQ(E.Text(), "apricot");
    Press(pw::VK_BACK);
    EXPECT_EQ(E.Text(), "Apple");
    EXPECT_EQ(Selected(E), "ple");
    EXPECT_TRUE(E.LookupCompletionActive());
    Press(pw::VK_RIGHT);
    EXPECT_FALSE(E.LookupCompletionActive());
    EXPECT_EQ(E.InnerTextEdit().SelStart(), 5);
    // Without a completion Backspace deletes as it always does.
    Press(pw::VK_BACK);
    EXPECT_EQ(E.Text(), "Appl");
}

TEST_F(TextEditLookupTest, FreeStyleSearchesOnlyAtTheEnd) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    E.SetText("Bnana");
    E.InnerTextEdit().SetSelStart(1);
    E.InnerTextEdit().SetSelLength(0);
    Type("a");
    EXPECT_EQ(E.Text(), "Banana");
    EXPECT_FALSE(E.LookupCompletionActive());
    EXPECT_EQ(E.InnerTextEdit().SelStart(), 2);
}

// Enter takes a shown completion whole; in an edit list a Backspace at the end of an item's text
// shows the item completed from one character less.
TEST_F(TextEditLookupTest, EnterTakesTheCompletionAndAnEditListsBackspaceCompletesAgain) {
    StyledTextEdit& Free = MakeEdit(tesEdit, Fruits);
    Type("a");
    ASSERT_EQ(Selected(Free), "pple");
    Press(pw::VK_RETURN);
    EXPECT_EQ(Free.Text(), "Apple");
    EXPECT_EQ(Selected(Free), "Apple");

    StyledTextEdit& List = MakeEdit(tesEditList, Fruits);
    Type("b");
    Press(pw::VK_RIGHT);
    ASSERT_FALSE(List.LookupCompletionActive());
    ASSERT_EQ(List.InnerTextEdit().SelStart(), 6);
    Press(pw::VK_BACK);
    EXPECT_EQ(List.Text(), "Banana");
    EXPECT_EQ(Selected(List), "a");
    EXPECT_TRUE(List.LookupCompletionActive());
}

// An item set by the program is not a change of the user's.
TEST_F(TextEditLookupTest, ItemIndexSetByTheProgramClearsModified) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    Type("x");
    ASSERT_TRUE(E.Modified());
    E.SetItemIndex(2);
    EXPECT_EQ(E.Text(), "Banana");
    EXPECT_FALSE(E.Modified());
}

TEST_F(TextEditLookupTest, EditListRefusesACharacterNoItemBeginsWith) {
    StyledTextEdit& E = MakeEdit(tesEditList, Fruits);
    Type("b");
    EXPECT_EQ(E.Text(), "Banana");
    Type("x");
    EXPECT_EQ(E.Text(), "Banana");
    EXPECT_EQ(E.ItemIndex(), 2);
    Press(pw::VK_DELETE);
    EXPECT_EQ(E.Text(), "Banana");
}

TEST_F(TextEditLookupTest, FixedListRefusesNonMatchingCharactersAndSwallowsCaretKeys) {
    StyledTextEdit& E = MakeEdit(tesFixedList, Fruits);
    Type("b");
    EXPECT_EQ(E.Text(), "Banana");
    EXPECT_EQ(E.ItemIndex(), 2);
    Type("q");
    EXPECT_EQ(E.Text(), "Banana");
    int AfterKeyDowns = 0;
    E.OnAfterKeyDown = [&](pc::TObject*, pf::WORD&, pf::TShiftState) { ++AfterKeyDowns; };
    for (int Key : {pw::VK_LEFT, pw::VK_RIGHT, pw::VK_DELETE}) {
        Press(Key);
        EXPECT_EQ(E.Text(), "Banana");
        EXPECT_FALSE(E.LookupCompletionActive());
    }
    EXPECT_EQ(AfterKeyDowns, 3);
    // The selection the caret keys left goes on taking the typed text.
    Type("a");
    EXPECT_EQ(E.Text(), "Banana");
    EXPECT_EQ(Selected(E), "nana");
}

// With no completion shown, a fixed list still searches with the text before the selection and
// the typed character, as any style does.
TEST_F(TextEditLookupTest, AFixedListSearchesWithTheTextBeforeItsSelection) {
    StyledTextEdit& E = MakeEdit(tesFixedList, Fruits);
    E.SetItemIndex(0);
    ASSERT_EQ(E.Text(), "Apple");
    E.InnerTextEdit().SetSelStart(2);
    E.InnerTextEdit().SetSelLength(3);
    ASSERT_FALSE(E.LookupCompletionActive());
    Type("r");
    EXPECT_EQ(E.Text(), "apricot");
    EXPECT_EQ(Selected(E), "icot");
    EXPECT_EQ(E.ItemIndex(), 1);
}

// A whole item typed leaves nothing selected; a caret key swallowed there leaves the list as it
// was: a letter then still starts a search of its own.
TEST_F(TextEditLookupTest, AFixedListWithNothingSelectedStillSearchesWithTheTypedLetter) {
    for (const bool CaretKey : {false, true}) {
        SCOPED_TRACE(CaretKey ? "after Left" : "straight on");
        StyledTextEdit& E = MakeEdit(tesFixedList, Fruits);
        Type("banana");
        ASSERT_EQ(E.Text(), "Banana");
        ASSERT_EQ(E.InnerTextEdit().SelLength(), 0);
        if (CaretKey) Press(pw::VK_LEFT);
        Type("a");
        EXPECT_EQ(E.Text(), "Apple");
        EXPECT_EQ(E.ItemIndex(), 0);
    }
}

TEST_F(TextEditLookupTest, FixedListBackspaceWithoutSelectionDisplayIsSwallowed) {
    StyledTextEdit& E = MakeEdit(tesFixedList, Fruits);
    E.Properties().SetShowFixedListSelection(false);
    Type("ap");
    ASSERT_EQ(E.Text(), "Apple");
    Press(pw::VK_BACK);
    EXPECT_EQ(E.Text(), "Apple");
    EXPECT_FALSE(E.LookupCompletionActive());
}

TEST_F(TextEditLookupTest, KeysMoveThroughTheItemsWhereNavigationIsAllowed) {
    NavigatingTextEdit& E = MakeEdit<NavigatingTextEdit>(tesFixedList, Numbered(12));
    E.SetItemIndex(0);
    ASSERT_EQ(E.Text(), "item0");
    struct Step {
        int Key;
        bool Ctrl;
        int Expected;
    } Steps[] = {
        {pw::VK_NEXT, false, 7},  {pw::VK_DOWN, false, 8}, {pw::VK_UP, false, 7},
        {pw::VK_PRIOR, false, 0}, {pw::VK_NEXT, true, 11}, {pw::VK_DOWN, false, 11},
        {pw::VK_HOME, false, 0},  {pw::VK_UP, false, 0},   {pw::VK_END, false, 11},
        {pw::VK_PRIOR, true, 0},
    };
    for (const Step& S : Steps) {
        Press(S.Key, S.Ctrl);
        EXPECT_EQ(E.ItemIndex(), S.Expected) << S.Key;
        EXPECT_EQ(E.Text(), "item" + std::to_string(S.Expected));
    }
    EXPECT_TRUE(E.ModifiedAfterEnter());
}

// Text the user typed that no item begins with has no item before it: stepping back keeps
// the text rather than going to no item, which would empty it.
TEST_F(TextEditLookupTest, SteppingBackFromTypedTextThatIsNoItemKeepsTheText) {
    for (int Key : {pw::VK_UP, pw::VK_PRIOR}) {
        NavigatingTextEdit& E = MakeEdit<NavigatingTextEdit>(tesEdit, Fruits);
        Type("xyz");
        ASSERT_EQ(E.ItemIndex(), -1);
        Press(Key);
        EXPECT_EQ(E.Text(), "xyz") << Key;
        EXPECT_EQ(E.ItemIndex(), -1) << Key;
    }
}

// The wheel moves one item per turn, towards the user to the next; the plain text edit lets it
// pass.
TEST_F(TextEditLookupTest, TheWheelMovesThroughTheItemsWhereNavigationIsAllowed) {
    NavigatingTextEdit& E = MakeEdit<NavigatingTextEdit>(tesFixedList, Numbered(3));
    E.SetItemIndex(1);
    struct Turn {
        int Delta;
        int Expected;
    } Turns[] = {{-120, 2}, {-120, 2}, {120, 1}, {120, 0}, {120, 0}};
    for (const Turn& T : Turns) {
        Input.Wheel(E.ClientToScreen({20, 10}), T.Delta);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(E.ItemIndex(), T.Expected) << T.Delta;
        EXPECT_EQ(E.Text(), "item" + std::to_string(T.Expected));
    }
    EXPECT_TRUE(E.ModifiedAfterEnter());

    StyledTextEdit& Plain = MakeEdit(tesEdit, Fruits);
    Plain.SetItemIndex(1);
    int Passed = 0;
    Form->OnMouseWheel = [&](pc::TObject*, pf::TShiftState, int, pf::TPoint, bool&) { ++Passed; };
    Input.Wheel(Plain.ClientToScreen({20, 10}), -120);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Plain.ItemIndex(), 1);
    EXPECT_EQ(Passed, 1) << "an unhandled turn goes on to the parent";
}

// Each item may carry an object, also after the items are sorted; ItemObject is the current one's.
TEST_F(TextEditLookupTest, ItemObjectIsTheObjectTheCurrentItemCarries) {
    StyledTextEdit& E = MakeEdit(tesEdit, {});
    pc::TObject Cherry, Apple;
    pc::TStringList Items;
    Items.AddObject("cherry", &Cherry);
    Items.Add("banana");
    Items.AddObject("Apple", &Apple);
    E.Properties().SetLookupItems(Items);
    E.Properties().SetLookupItemsSorted(true);
    EXPECT_EQ(E.GetItemObject(), nullptr);
    E.SetItemIndex(0);
    EXPECT_EQ(E.Text(), "Apple");
    EXPECT_EQ(E.GetItemObject(), &Apple);
    E.SetText("CHERRY");
    EXPECT_EQ(E.GetItemObject(), &Cherry);
    E.SetItemIndex(1);
    EXPECT_EQ(E.GetItemObject(), nullptr);
}

// An item added to the list in place is looked up at once, in its sorted place when the items are
// sorted, without the caller announcing the change.
TEST_F(TextEditLookupTest, AnItemAddedInPlaceIsLookedUpAtOnce) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    E.SetText("cherry");
    ASSERT_EQ(E.ItemIndex(), -1);
    E.Properties().LookupItems().Add("Cherry");
    EXPECT_EQ(E.ItemIndex(), 3);

    E.Properties().SetLookupItemsSorted(true);
    E.Properties().LookupItems().Add("Avocado");
    EXPECT_EQ(E.ItemIndex(), 4) << "the text still names its item";
    E.SetText("");
    Type("av");
    EXPECT_EQ(E.Text(), "Avocado");
    EXPECT_EQ(E.ItemIndex(), 2);
    EXPECT_EQ(Selected(E), "ocado");
}

TEST_F(TextEditLookupTest, ThePlainTextEditSwallowsUpAndDownWithoutMoving) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    E.SetItemIndex(1);
    ASSERT_EQ(E.Text(), "apricot");
    Press(pw::VK_DOWN);
    Press(pw::VK_NEXT);
    EXPECT_EQ(E.ItemIndex(), 1);
    EXPECT_EQ(E.Text(), "apricot");
}

TEST_F(TextEditLookupTest, ItemIndexFollowsATextSetFromOutside) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    int Clicks = 0;
    E.OnClick = [&](pc::TObject*) { ++Clicks; };
    E.SetText("banana");
    EXPECT_EQ(E.ItemIndex(), 2);
    E.SetText("cherry");
    EXPECT_EQ(E.ItemIndex(), -1);
    E.SetItemIndex(0);
    EXPECT_EQ(E.Text(), "Apple");
    EXPECT_EQ(Clicks, 1);
    E.SetItemIndex(0);
    EXPECT_EQ(Clicks, 1);
}

// A search that finds nothing forgets the committed item but keeps the highlighted one, so that a
// further search past it starts where the last one found something, and never wraps around.
TEST_F(TextEditLookupTest, AFailedSearchKeepsTheActiveIndexItSearchedPast) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    TcxCustomTextEditLookupData& L = E.LookupData();
    std::string Text = "ap";
    std::string Tail;
    ASSERT_TRUE(L.Locate(Text, Tail, false));
    Text = "ap";
    ASSERT_TRUE(L.Locate(Text, Tail, true));
    ASSERT_EQ(L.ActiveIndex(), 1);
    Text = "ap";
    EXPECT_FALSE(L.Locate(Text, Tail, true));
    EXPECT_EQ(L.CurrentKey(), -1);
    EXPECT_EQ(L.ActiveIndex(), 1);
    Text = "ap";
    EXPECT_FALSE(L.Locate(Text, Tail, true)) << "searching on from apricot again finds nothing";
}

TEST_F(TextEditLookupTest, GoWrapsAroundWhenCircular) {
    StyledTextEdit& E = MakeEdit(tesEdit, Numbered(10));
    TcxCustomTextEditLookupData& L = E.LookupData();
    struct Case {
        int From;
        TcxEditLookupDataGoDirection Direction;
        int Expected;
    } Cases[] = {
        {0, egdPrior, 9},     {9, egdNext, 0},     {-1, egdPageUp, 9},  {0, egdPageUp, 9},
        {3, egdPageUp, 0},    {9, egdPageUp, 2},   {9, egdPageDown, 0}, {7, egdPageDown, 9},
        {-1, egdPageDown, 7}, {1, egdPageDown, 8},
    };
    for (const Case& C : Cases) {
        L.SetCurrentKey(Variant::Integer(C.From));
        L.Go(C.Direction, true);
        EXPECT_EQ(L.CurrentKey(), C.Expected) << C.From << " " << int(C.Direction);
        EXPECT_EQ(E.Text(), "item" + std::to_string(C.Expected));
    }
    // Fewer items than a page: a page down from nothing goes to the last.
    StyledTextEdit& Few = MakeEdit(tesEdit, Numbered(5));
    Few.LookupData().Go(egdPageDown, true);
    EXPECT_EQ(Few.LookupData().CurrentKey(), 4);
}

// The highlighted item is committed by SelectItem, unless the editor refuses to be edited; closing
// the list takes the highlight back to the committed item.
TEST_F(TextEditLookupTest, SelectItemCommitsTheHighlightUnlessEditingIsRefused) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    TcxCustomTextEditLookupData& L = E.LookupData();
    L.SetCurrentKey(Variant::Integer(0));
    // Not being edited, so that the editing check is asked.
    E.SetModified(false);
    bool CanEdit = false;
    E.OnEditing = [&](pc::TObject*, bool& Allowed) { Allowed = CanEdit; };
    L.SetActiveIndex(2);
    L.SelectItem();
    EXPECT_EQ(L.CurrentKey(), 0);
    EXPECT_EQ(E.Text(), "Apple");
    L.CloseUp();
    EXPECT_EQ(L.ActiveIndex(), 0);
    CanEdit = true;
    L.SetActiveIndex(2);
    L.SelectItem();
    EXPECT_EQ(L.CurrentKey(), 2);
    EXPECT_EQ(E.Text(), "Banana");
    EXPECT_EQ(E.ItemIndex(), 2);
    // Nothing highlighted: nothing to commit.
    L.SetActiveIndex(-1);
    L.SelectItem();
    EXPECT_EQ(L.CurrentKey(), 2);
}

// Without an exact lookup a text set from outside selects the first item it begins; with one, only
// an item it names whole.
TEST_F(TextEditLookupTest, ATextSetFromOutsideFindsItsItemByPrefixUnlessTheLookupIsExact) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    E.SetText("ban");
    EXPECT_EQ(E.ItemIndex(), 2);
    EXPECT_EQ(E.Text(), "ban") << "the text is left as it was set";
    E.Properties().SetExactTextLookup(true);
    E.SetText("ban");
    E.SetText("ap");
    EXPECT_EQ(E.ItemIndex(), -1);
    E.SetText("APRICOT");
    EXPECT_EQ(E.ItemIndex(), 1);
    std::string Text = "apple", Tail = "x";
    EXPECT_TRUE(E.LookupData().Locate(Text, Tail, true, false));
    EXPECT_EQ(E.LookupData().CurrentKey(), 0);
    EXPECT_EQ(Tail, "");
}

// A text that still names the highlighted item, in any letter case, keeps it, even where an
// earlier item has the same name.
TEST_F(TextEditLookupTest, ATextThatNamesTheHighlightedItemKeepsIt) {
    StyledTextEdit& E = MakeEdit(tesEdit, {"Apple", "apple", "Banana"});
    E.SetItemIndex(1);
    ASSERT_EQ(E.Text(), "apple");
    E.SetText("APPLE");
    EXPECT_EQ(E.ItemIndex(), 1);
    EXPECT_EQ(E.Text(), "APPLE");
    // The same key again gives the item back its own spelling.
    E.LookupData().SetCurrentKey(Variant::Integer(1));
    EXPECT_EQ(E.Text(), "apple");
}

// A search that finds nothing forgets the committed item only where the editing style lets the
// text stand without one.
TEST_F(TextEditLookupTest, AFailedSearchForgetsTheItemAsTheEditingStyleSays) {
    struct Case {
        TcxTextEditingStyle Style;
        std::string Text;
        bool Exact;
        int Expected;
    } Cases[] = {
        {tesEdit, "zz", false, -1},    {tesEdit, "", false, -1},
        {tesEditList, "zz", false, 2}, {tesEditList, "", false, -1},
        {tesEditList, "zz", true, -1}, {tesFixedList, "zz", false, 2},
        {tesFixedList, "", false, 2},  {tesFixedList, "zz", true, -1},
        {tesNoEdit, "zz", false, -1},
    };
    for (const Case& C : Cases) {
        StyledTextEdit& E = MakeEdit(C.Style, Fruits);
        E.Properties().SetExactTextLookup(true);
        TcxCustomTextEditLookupData& L = E.LookupData();
        L.SetCurrentKey(Variant::Integer(2));
        std::string Text = C.Text, Tail;
        EXPECT_FALSE(L.Locate(Text, Tail, C.Exact, false));
        EXPECT_EQ(L.CurrentKey(), C.Expected)
            << int(C.Style) << " '" << C.Text << "' exact " << C.Exact;
    }
}

TEST_F(TextEditLookupTest, DisplayTextsAreGivenForIntegerKeysInsideTheItemsOnly) {
    StyledTextEdit& E = MakeEdit(tesEdit, Fruits);
    IcxTextEditLookupData& L = E.ILookupData();
    EXPECT_EQ(L.GetDisplayText(Variant::Integer(1)), "apricot");
    for (const Variant& Key :
         {Variant::Integer(-1), Variant::Integer(3), Variant::String("1"), Variant::Null()})
        EXPECT_EQ(L.GetDisplayText(Key), "");
    EXPECT_EQ(L.GetCurrentKey().AsInt64(), -1);
    EXPECT_TRUE(L.IsItemText("BANANA"));
    EXPECT_FALSE(L.IsItemText("Banan"));
    EXPECT_FALSE(L.IsEmpty());
    EXPECT_EQ(L.GetListBox(), nullptr) << "the text edit has no list";
    EXPECT_FALSE(L.IsMouseOverList(E.ClientToScreen({5, 5})));
    EXPECT_TRUE(MakeEdit(tesEdit, {}).ILookupData().IsEmpty());
}

// Letter case follows the locale, accented letters too; the found item lends its spelling.
TEST_F(TextEditLookupTest, TheSearchIgnoresTheCaseOfAccentedLettersToo) {
    StyledTextEdit& E = MakeEdit(tesEdit, {"\xC4pfel", "\xE9t\xE9"});
    TcxCustomTextEditLookupData& L = E.LookupData();
    std::string Text = "\xE4p", Tail;
    ASSERT_TRUE(L.Locate(Text, Tail, false));
    EXPECT_EQ(Text, "\xC4p");
    EXPECT_EQ(Tail, "fel");
    EXPECT_EQ(L.FindItemIndex("\xC9T\xC9"), 1);
}

// The list a lookup data makes shows its rows in the editor's font, one text line high each.
TEST_F(TextEditLookupTest, TheListIsMadeWithRowsAsHighAsALineOfTheEditorsFont) {
    auto& E = MakeEdit<ListedTextEdit>(tesEditList, Fruits);
    E.Style().Font().SetSize(E.Style().Font().Size() + 12);
    auto* List = dynamic_cast<TcxCustomEditListBox*>(E.ILookupData().GetListBox());
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->Font().Size(), E.ActiveStyle().GetVisibleFont().Size());
    EXPECT_EQ(List->ItemHeight(), pf::MeasureText(List->Font(), "Wg").cy);
}

// Placing the list gives its window the scroll width the list was given, a width given before the
// window was made included.
TEST_F(TextEditLookupTest, PlacingTheListGivesItsWindowItsScrollWidth) {
    auto& E = MakeEdit<ListedTextEdit>(tesEditList, Fruits);
    IcxTextEditLookupData& L = E.ILookupData();
    auto* List = dynamic_cast<TcxCustomEditListBox*>(L.GetListBox());
    ASSERT_NE(List, nullptr);
    List->SetScrollWidth(400);
    List->SetParent(Form);
    List->HandleNeeded();
    L.PositionList({10, 40, 110, 120});
    EXPECT_EQ(List->BoundsRect(), platform::gdi::TRect(10, 40, 110, 120));
    EXPECT_EQ(List->Perform(pw::LB_GETHORIZONTALEXTENT, 0, 0), 400);
}

} // namespace
} // namespace toolkit::edit
