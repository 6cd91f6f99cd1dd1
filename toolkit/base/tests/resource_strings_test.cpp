/*
 * Tests how resource string records are read, listed per product in a repository, overridden by
 * replacements, and formatted with one argument; it also tests a char-set membership helper.
 * cxGetResourceString returns a record's built-in text unless two things hold in the process-wide
 * repository. A registered product must list that same record under some name, and a replacement
 * must be set for that name. Unregistering the product brings the built-in text back. Tests that
 * use dxResourceStringsRepository share its state, so each one removes the products and
 * replacements it adds.
 */
#include "toolkit/base/char_set.h"
#include "toolkit/base/resource_strings.h"

#include <gtest/gtest.h>

namespace toolkit::base {
namespace {

const TResStringRec sHello{"Hello"};
const TResStringRec sEmpty{""};

TEST(ResourceStrings, ReadsTheBuiltInText) {
    EXPECT_EQ(cxGetResourceString(sHello), "Hello");
    EXPECT_EQ(cxGetResourceString(sEmpty), "");
}

TEST(ResourceStrings, RegisteringAProductRunsItsCallbackAtOnce) {
    TdxResourceStringsRepository Repository;
    // The callback runs inside RegisterProduct, so the product's list is filled before the call
    // returns.
    Repository.RegisterProduct("First", [](TdxProductResourceStrings& P) {
        P.Add("sHello", &sHello);
        P.Add("sEmpty", &sEmpty);
    });
    // A null callback still registers the product, just with no strings.
    Repository.RegisterProduct("Second", nullptr);
    ASSERT_EQ(Repository.Count(), 2);
    EXPECT_EQ(Repository.IndexOf("Second"), 1);
    const TdxProductResourceStrings& First = Repository.Items(0);
    ASSERT_EQ(First.Count(), 2);
    EXPECT_EQ(First.Names(1), "sEmpty");
    // Values holds the record's address, compared here by pointer.
    EXPECT_EQ(First.Values(0), &sHello);
}

TEST(ResourceStrings, UnregisterFindsTheExactNameOnly) {
    TdxResourceStringsRepository Repository;
    Repository.RegisterProduct("Editors", nullptr);
    // Product names match with case, so the lowercase name removes nothing.
    Repository.UnregisterProduct("editors");
    EXPECT_EQ(Repository.Count(), 1);
    Repository.UnregisterProduct("Editors");
    EXPECT_EQ(Repository.Count(), 0);
    EXPECT_EQ(Repository.IndexOf("Editors"), -1);
}

TEST(ResourceStrings, ARegisteredStringKeepsItsBuiltInText) {
    // Registering lists a string for localisers; no translation stage is switched on, so the
    // text shown stays the built-in one even when another record is listed under its name.
    static const TResStringRec sReplacement{"Replaced"};
    dxResourceStringsRepository().RegisterProduct("Pinned", [](TdxProductResourceStrings& P) {
        P.Add("sHello", &sHello);
        // The name is listed twice, with two records. Since no replacement is set for it, neither
        // listing changes what sHello shows.
        P.Add("sHello", &sReplacement);
    });
    EXPECT_EQ(cxGetResourceString(sHello), "Hello");
    dxResourceStringsRepository().UnregisterProduct("Pinned");
    EXPECT_EQ(cxGetResourceString(sHello), "Hello");
}

TEST(ResourceStrings, AReplacedStringWinsWhileItIsRegistered) {
    static const TResStringRec sGreeting{"Hello"};
    static const TResStringRec sUnlisted{"Hello"};
    TdxResourceStringsRepository& Repository = dxResourceStringsRepository();
    // A replacement can be set before any product lists its name, but it has no effect until one
    // does.
    Repository.SetReplacement("sGreeting", "Bonjour");
    EXPECT_EQ(cxGetResourceString(sGreeting), "Hello") << "not registered yet";
    Repository.RegisterProduct(
        "Greetings", [](TdxProductResourceStrings& P) { P.Add("sGreeting", &sGreeting); });
    EXPECT_EQ(cxGetResourceString(sGreeting), "Bonjour");
    // Lookup goes by record identity: sUnlisted has the same text but is listed under no name, so
    // it keeps its own.
    EXPECT_EQ(cxGetResourceString(sUnlisted), "Hello") << "same text, another record";
    Repository.SetReplacement("sGreeting", "");
    // An empty replacement still counts as a replacement and yields empty text. Only
    // RemoveReplacement brings the built-in text back.
    EXPECT_EQ(cxGetResourceString(sGreeting), "");
    Repository.RemoveReplacement("sGreeting");
    EXPECT_EQ(cxGetResourceString(sGreeting), "Hello");
    Repository.SetReplacement("sGreeting", "Hallo");
    Repository.UnregisterProduct("Greetings");
    // Unregistering the product ends the override even though the replacement Hallo is still set.
    EXPECT_EQ(cxGetResourceString(sGreeting), "Hello");
    // Clears the leftover Hallo so that later tests on the shared repository start without it.
    Repository.ClearReplacements();
}

TEST(ResourceStrings, TheProcessRepositoryIsOne) {
    EXPECT_EQ(&dxResourceStringsRepository(), &dxResourceStringsRepository());
}

TEST(ResourceStrings, FormattingFillsTheFirstMarkOnly) {
    struct Case {
        const char* Text;
        const char* Arg;
        const char* Expected;
    };
    // The mark is the first literal two-character %s, and it is case-sensitive. %% is not an
    // escape, so in %%s the %s after the first percent sign is filled, giving %x. The argument is
    // not scanned again, so an argument of %s leaves the text unchanged.
    const Case Cases[] = {
        {"Missing '%s'", ")", "Missing ')'"},
        {"%s", "Bar1", "Bar1"},
        {"Ends with %s", "it", "Ends with it"},
        {"%s and %s", "one", "one and %s"},
        {"No mark", "unused", "No mark"},
        {"", "unused", ""},
        {"Stray %", "x", "Stray %"},
        {"100%% of %s", "all", "100%% of all"},
        {"%%s", "x", "%x"},
        {"'%s'", "", "''"},
        {"'%s' %s", "%s", "'%s' %s"},
        {"%S %d %s", "s", "%S %d s"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(cxFormatResourceString(C.Text, C.Arg), C.Expected) << C.Text;
        const TResStringRec R{C.Text};
        // The record overload must give the same result as the plain-text one when no replacement
        // applies.
        EXPECT_EQ(cxFormatResourceString(R, C.Arg), C.Expected) << C.Text;
    }
}

TEST(ResourceStrings, FormattingAStringUsesItsReplacedText) {
    static const TResStringRec sExists{"A toolbar named '%s' already exists."};
    TdxResourceStringsRepository& Repository = dxResourceStringsRepository();
    Repository.RegisterProduct("Formats",
                               [](TdxProductResourceStrings& P) { P.Add("sExists", &sExists); });
    // The replacement is used as the format text itself, so its own %s mark takes the argument.
    Repository.SetReplacement("sExists", "'%s' existe deja.");
    EXPECT_EQ(cxFormatResourceString(sExists, "Standard"), "'Standard' existe deja.");
    Repository.UnregisterProduct("Formats");
    Repository.ClearReplacements();
    EXPECT_EQ(cxFormatResourceString(sExists, "Standard"),
              "A toolbar named 'Standard' already exists.");
}

TEST(CharSet, UsesTheLowByteOfTheCharacter) {
    TSysCharSet Set;
    Set.set(0xE9);
    Set.set('a');
    EXPECT_TRUE(dxCharInSet('a', Set));
    // Where char is signed this value is negative. The test shows dxCharInSet reduces it to its
    // low byte and so matches bit 0xE9.
    EXPECT_TRUE(dxCharInSet(static_cast<char>(0xE9), Set));
    EXPECT_FALSE(dxCharInSet('b', Set));
}

} // namespace
} // namespace toolkit::base
