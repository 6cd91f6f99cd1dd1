#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_edit.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "platform/core/loading_bracket.h"
#include "platform/forms/controls.h"
#include "platform/win/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

class EditItemTest : public MenuFormFixture {
protected:
    EditItemTest() { MakeMainMenu(); }
    TdxBarCombo& Combo(const std::vector<std::string>& Entries) {
        auto& C = Form->Own<TdxBarCombo>();
        for (const std::string& E : Entries)
            C.Items().Add(E);
        C.OnChange = [this](pc::TObject*) { ++Changes; };
        return C;
    }
    int Changes = 0;
};

TEST_F(EditItemTest, KeepsAWholeLongText) {
    auto& Edit = Form->Own<TdxBarEdit>();
    const std::string Long(300, 'x');
    Edit.SetText(Long);
    EXPECT_EQ(Edit.Text().size(), 300u);
}

TEST_F(EditItemTest, ANewTextFiresOnChangeOnce) {
    auto& Edit = Form->Own<TdxBarEdit>();
    int Changes = 0;
    Edit.OnChange = [&](pc::TObject* Sender) {
        EXPECT_EQ(Sender, &Edit);
        ++Changes;
    };
    Edit.SetText("abc");
    Edit.SetText("abc");
    EXPECT_EQ(Changes, 1);
}

TEST_F(EditItemTest, ClampsMaxLengthAndWidth) {
    auto& Edit = Form->Own<TdxBarEdit>();
    EXPECT_EQ(Edit.Width(), 100);
    Edit.SetMaxLength(-5);
    EXPECT_EQ(Edit.MaxLength(), 0);
    Edit.SetWidth(5);
    EXPECT_EQ(Edit.Width(), 20);
    EXPECT_FALSE(Edit.CanBeClicked());
}

TEST_F(EditItemTest, ComboItemIndexOutsideTheEntriesClearsTheText) {
    auto& C = Combo({"one", "two", "three"});
    C.SetItemIndex(1);
    EXPECT_EQ(C.Text(), "two");
    C.SetItemIndex(10);
    EXPECT_EQ(C.ItemIndex(), -1);
    EXPECT_EQ(C.Text(), "");
    EXPECT_EQ(Changes, 2);
}

TEST_F(EditItemTest, ComboTextSelectsItsEntry) {
    auto& C = Combo({"one", "two"});
    C.SetText("two");
    EXPECT_EQ(C.ItemIndex(), 1);
    C.SetText("zzz");
    EXPECT_EQ(C.ItemIndex(), -1);
    EXPECT_EQ(C.Text(), "zzz");
}

TEST_F(EditItemTest, SortingReFindsTheText) {
    auto& C = Combo({"b", "c", "a"});
    C.SetText("a");
    EXPECT_EQ(C.ItemIndex(), 2);
    Changes = 0;
    C.SetSorted(true);
    EXPECT_EQ(C.ItemIndex(), 0);
    EXPECT_EQ(C.Text(), "a");
    // The choice moved, so the combo reports a change; the text stays.
    EXPECT_EQ(Changes, 1);
    C.SetSorted(false);
    EXPECT_EQ(C.ItemIndex(), 0);
    EXPECT_EQ(Changes, 1);
}

TEST_F(EditItemTest, RemovingTheChosenEntryClearsTheChoice) {
    auto& C = Combo({"a", "b"});
    C.SetItemIndex(1);
    C.Items().Delete(1);
    EXPECT_EQ(C.ItemIndex(), -1);
}

TEST_F(EditItemTest, PrefixSearchTakesTheLongestMatch) {
    struct Case {
        std::vector<std::string> Entries;
        std::string Typed;
        int Index;
    };
    const std::vector<Case> Cases = {
        {{"Abbey", "Abacus"}, "aba", 1},
        {{"Abbey", "Abacus"}, "x", -1},
        {{"Xy", "Ab"}, "ab", 1},
        {{"Abbey", "Abacus"}, "ab", 0},
    };
    for (const Case& K : Cases) {
        auto& C = Combo(K.Entries);
        EXPECT_EQ(C.FindPrefix(K.Typed), K.Index) << K.Typed;
    }
}

// Among entries that match as far, the first wins; an entry matching the whole text ends the
// search; a text longer than every entry finds the one that begins it furthest; nothing typed
// finds nothing.
TEST_F(EditItemTest, PrefixSearchKeepsTheFirstOfEqualMatches) {
    struct Case {
        std::vector<std::string> Entries;
        std::string Typed;
        int Index;
    };
    const std::vector<Case> Cases = {
        {{"ab", "AB"}, "ab", 0}, {{"abx", "aby"}, "ab", 0},
        {{"a", "ab"}, "abz", 1}, {{"ab", "xb", "abc"}, "abc", 2},
        {{"ABC"}, "abc", 0},     {{"ab"}, "", -1},
        {{"b", "a"}, "a", 1},
    };
    for (const Case& K : Cases) {
        auto& C = Combo(K.Entries);
        EXPECT_EQ(C.FindPrefix(K.Typed), K.Index) << K.Typed << " in " << K.Entries.size();
    }
}

// A text read with the form is kept without a word to OnChange; later texts are told.
TEST_F(EditItemTest, ATextSetWhileLoadingIsKeptWithoutTellingOnChange) {
    int EditChanges = 0;
    TdxBarEdit* Edit = nullptr;
    TdxBarCombo* C = nullptr;
    {
        pc::TLoadingBracket Loading;
        Edit = &Form->Own<TdxBarEdit>();
        Edit->OnChange = [&](pc::TObject*) { ++EditChanges; };
        Edit->SetText("abc");
        C = &Combo({"one", "two"});
        C->SetItemIndex(1);
        EXPECT_EQ(Edit->Text(), "abc");
        EXPECT_EQ(C->Text(), "two");
    }
    EXPECT_EQ(EditChanges, 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_EQ(C->ItemIndex(), 1);
    Edit->SetText("def");
    EXPECT_EQ(EditChanges, 1);
    C->SetItemIndex(0);
    EXPECT_EQ(Changes, 1);
}

// The combo's own list takes the plain arrow and page keys while it is open, and no other key:
// not with Shift, Ctrl or Alt held, not Left or Right, Home or End, Enter, Escape or a letter.
TEST_F(EditItemTest, AnOpenListTakesOnlyThePlainUpDownAndPageKeys) {
    auto& C = Combo({"one", "two"});
    for (const int Key : {pw::VK_UP, pw::VK_DOWN, pw::VK_PRIOR, pw::VK_NEXT}) {
        const auto K = static_cast<std::uint16_t>(Key);
        EXPECT_TRUE(C.CheckKeyForDropDownWindow(K, 0)) << Key;
        for (const pf::TShiftState Shift : {pf::ssShift, pf::ssCtrl, pf::ssAlt})
            EXPECT_FALSE(C.CheckKeyForDropDownWindow(K, Shift)) << Key << " " << int(Shift);
    }
    for (const int Key : {pw::VK_LEFT, pw::VK_RIGHT, pw::VK_HOME, pw::VK_END, pw::VK_RETURN,
                          pw::VK_ESCAPE, pw::VK_TAB, int('A')})
        EXPECT_FALSE(C.CheckKeyForDropDownWindow(static_cast<std::uint16_t>(Key), 0)) << Key;
}

// A window the application drops down hears every key but Escape, Enter and Tab, unless the
// item's handler decides otherwise.
TEST_F(EditItemTest, AnApplicationsDropDownHearsEveryKeyButEscapeEnterAndTabUnlessTheHandlerSays) {
    auto& C = Form->Own<TCustomdxBarCombo>();
    for (const int Key : {int('A'), pw::VK_DOWN, pw::VK_LEFT, pw::VK_F4})
        EXPECT_TRUE(C.CheckKeyForDropDownWindow(static_cast<std::uint16_t>(Key), pf::ssShift))
            << Key;
    for (const int Key : {pw::VK_ESCAPE, pw::VK_RETURN, pw::VK_TAB})
        EXPECT_FALSE(C.CheckKeyForDropDownWindow(static_cast<std::uint16_t>(Key), 0)) << Key;
    std::vector<int> Asked;
    C.OnCheckKeyForDropDownWindow = [&](pc::TObject* Sender, std::uint16_t Key, pf::TShiftState,
                                        bool& Accept) {
        EXPECT_EQ(Sender, &C);
        Asked.push_back(Key);
        if (Key == pw::VK_TAB) Accept = true;
        if (Key == 'A') Accept = false;
    };
    EXPECT_TRUE(C.CheckKeyForDropDownWindow(pw::VK_TAB, 0));
    EXPECT_FALSE(C.CheckKeyForDropDownWindow('A', 0));
    EXPECT_FALSE(C.CheckKeyForDropDownWindow(pw::VK_ESCAPE, 0));
    EXPECT_EQ(Asked, (std::vector<int>{pw::VK_TAB, 'A', pw::VK_ESCAPE}));
}

} // namespace
} // namespace toolkit::bars
