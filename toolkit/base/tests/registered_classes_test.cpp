/*
 * Tests two class registries: a list of item-class and serving-class pairs, and a list of classes
 * with descriptions. A small hierarchy is used throughout: TA derives from TObject, TB from TA and
 * TC from TB, while TU derives from TObject alone. HelperOf pairs each of them with a serving
 * class. The parameterised suite registers permutations of these classes and checks two things:
 * the list ends with ancestors ahead of descendants, and Find reports the most derived match. The
 * fixed tests cover Find's out-parameter, duplicate pairs in Unregister, the bar-separated
 * description format, sorting without case and registration for streaming.
 */
#include "toolkit/base/registered_class_list.h"
#include "toolkit/base/registered_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit::base {
namespace {

using platform::core::TClass;
using platform::core::TObject;

// TA <- TB <- TC, and TU beside them.
const TClass TA("TA", &TObject::ClassRef());
const TClass TB("TB", &TA);
const TClass TC("TC", &TB);
const TClass TU("TU", &TObject::ClassRef());
// The classes that serve them.
const TClass HA("HA", &TObject::ClassRef());
const TClass HB("HB", &TObject::ClassRef());
const TClass HC("HC", &TObject::ClassRef());
const TClass HU("HU", &TObject::ClassRef());

// Matches by pointer identity. TA, TB and TC each get their own server, and any other pointer, TU
// included, gets HU.
const TClass* HelperOf(const TClass* Item) {
    if (Item == &TA) return &HA;
    if (Item == &TB) return &HB;
    if (Item == &TC) return &HC;
    return &HU;
}

// Joins the item class names in index order with single spaces, so an empty list gives an empty
// string and the first name has no leading space.
std::string Order(const TcxRegisteredClassList& List) {
    std::string Result;
    for (int I = 0; I < List.Count(); ++I)
        Result += (I ? " " : "") + List.Items(I).ItemClass->ClassName();
    return Result;
}

// One permutation: the item classes registered in that order, the name order the list must hold
// afterwards, and the server that Find must report for TC.
struct RegistrationCase {
    std::vector<const TClass*> Registered;
    std::string ExpectedOrder;
    // The class that serves a TC item.
    const TClass* ServesTC;
};

class RegisteredClassListOrder : public testing::TestWithParam<RegistrationCase> {};

TEST_P(RegisteredClassListOrder, KeepsEveryClassAfterItsAncestors) {
    TcxRegisteredClassList List;
    for (const TClass* Item : GetParam().Registered)
        List.Register(Item, HelperOf(Item));
    // With {TC, TU, TA} the list must read TA TC TU. TA moves ahead of its descendant TC although
    // it was registered later, while the unrelated TU keeps its place after TC.
    EXPECT_EQ(Order(List), GetParam().ExpectedOrder);

    // Whatever the order of registration, the most derived registered match is found.
    int Index = -1;
    ASSERT_TRUE(List.Find(&TC, Index));
    // In the {TA, TU} case TC itself is not registered, so Find settles on its closest registered
    // ancestor TA and the server is HA.
    EXPECT_EQ(List.Items(Index).RegisteredClass, GetParam().ServesTC);
}

// In the last case TU is registered first and stays ahead of the whole TA chain, so only related
// classes are reordered.
INSTANTIATE_TEST_SUITE_P(Orders, RegisteredClassListOrder,
                         testing::Values(RegistrationCase{{&TA, &TB}, "TA TB", &HB},
                                         RegistrationCase{{&TB, &TA}, "TA TB", &HB},
                                         RegistrationCase{{&TA, &TU}, "TA TU", &HA},
                                         RegistrationCase{{&TC, &TU, &TA}, "TA TC TU", &HC},
                                         RegistrationCase{{&TA, &TC, &TB}, "TA TB TC", &HC},
                                         RegistrationCase{{&TC, &TB, &TA}, "TA TB TC", &HC},
                                         RegistrationCase{
                                             {&TU, &TC, &TA, &TB}, "TU TA TB TC", &HC}),
                         // The order of registration: TA_TB.
                         [](const auto& info) {
                             std::string Name;
                             for (const TClass* Item : info.param.Registered)
                                 Name += (Name.empty() ? "" : "_") + Item->ClassName();
                             return Name;
                         });

TEST(RegisteredClassList, FindReportsTheLowestDescendantWhenNoAncestorIsRegistered) {
    TcxRegisteredClassList List;
    List.Register(&TU, &HU);
    List.Register(&TC, &HC);
    List.Register(&TB, &HB);
    // TB and TC registered in reverse still end up as TB TC, behind the earlier and unrelated TU.
    ASSERT_EQ(Order(List), "TU TB TC");
    int Index = -1;
    EXPECT_FALSE(List.Find(&TA, Index));
    // TA is not registered, but TB at index 1 and TC both descend from it. Find therefore fails
    // yet reports 1, the first of those descendants.
    EXPECT_EQ(Index, 1);
    Index = -1;
    EXPECT_FALSE(List.Find(&HA, Index));
    // HA has no registered relative at all, so Find fails and leaves Index at the -1 it was given.
    EXPECT_EQ(Index, -1);
    EXPECT_TRUE(List.Find(&TC, Index));
    EXPECT_EQ(Index, 2);
    // A null class gives false.
    EXPECT_FALSE(List.Find(nullptr, Index));
}

TEST(RegisteredClassList, UnregisterRemovesOnlyPairsMatchingBothClasses) {
    TcxRegisteredClassList List;
    List.Register(&TA, &HA);
    List.Register(&TB, &HB);
    List.Register(&TB, &HC);
    // The same TB/HB pair is now listed twice, making four entries.
    List.Register(&TB, &HB);
    List.Unregister(&TB, &HB);
    // Unregister removes every entry equal to the pair, both copies of TB/HB included, so TA/HA
    // and TB/HC remain.
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Items(1).RegisteredClass, &HC);
    // Only the item class matches here, so nothing is removed.
    List.Unregister(&TA, &HB);
    EXPECT_EQ(List.Count(), 2);

    // TB's own entry now goes to HC; a TC item is served by it as well.
    int Index = -1;
    ASSERT_TRUE(List.Find(&TC, Index));
    EXPECT_EQ(List.Items(Index).RegisteredClass, &HC);
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
}

TEST(RegisteredClasses, ADescriptionReadsUpToTheBar) {
    TcxRegisteredClasses Classes;
    Classes.Register(&TA, "Text|A hint for the designer");
    Classes.Register(&TB, "Plain");
    Classes.Register(&TC, "|Hint only");
    // A class already present is not added again: the count stays 3 and TA keeps the description
    // Text.
    Classes.Register(&TA, "Again");
    ASSERT_EQ(Classes.Count(), 3);
    EXPECT_EQ(Classes.Descriptions(0), "Text");
    EXPECT_EQ(Classes.Descriptions(1), "Plain");
    // A text that starts with the bar yields an empty description.
    EXPECT_EQ(Classes.Descriptions(2), "");
    EXPECT_EQ(Classes.IndexOf(&TB), 1);
    EXPECT_EQ(Classes.IndexOf(&TU), -1);
    EXPECT_EQ(Classes.Items(2), &TC);
}

TEST(RegisteredClasses, SortedKeepsTheDescriptionsInOrderWithoutCase) {
    TcxRegisteredClasses Classes;
    Classes.Register(&TA, "mask");
    Classes.Register(&TB, "Combo");
    Classes.Register(&TC, "button|b");
    // Sorting compares the descriptions button, Combo and mask without case, which reverses the
    // registration order.
    Classes.SetSorted(true);
    EXPECT_EQ(Classes.Items(0), &TC);
    EXPECT_EQ(Classes.Items(1), &TB);
    EXPECT_EQ(Classes.Items(2), &TA);
    Classes.Register(&TU, "Date");
    // With sorting on, a new registration goes into its sorted place: Date falls between Combo and
    // mask, at index 2.
    EXPECT_EQ(Classes.IndexOf(&TU), 2);
    Classes.Clear();
    EXPECT_EQ(Classes.Count(), 0);
}

TEST(RegisteredClasses, SortingFollowsTheLocalesLettersBeyondAscii) {
    // code page 1252: an accented small e and capital E are one letter without case.
    TcxRegisteredClasses Classes;
    Classes.Register(&TA, "\xC9zard");
    // The literal is split because a hex escape consumes every following hex digit, and the c of
    // clair is one.
    Classes.Register(&TB, "\xE9"
                          "clair");
    Classes.Register(&TC, "Fig");
    Classes.SetSorted(true);
    EXPECT_EQ(Classes.Items(0), &TC);
    EXPECT_EQ(Classes.Items(1), &TB);
    // Raw byte order would put TA ahead of TB. The expected order holds only if the two leading
    // bytes compare equal, which leaves clair ahead of zard.
    EXPECT_EQ(Classes.Items(2), &TA);
}

TEST(RegisteredClasses, CanRegisterItsClassesWithTheStreamingSystem) {
    const TClass Streamed("TcxStreamedForTest", &TObject::ClassRef());
    {
        TcxRegisteredClasses Quiet;
        Quiet.Register(&Streamed, "Streamed");
        // The registry built with the default argument leaves the class out of the streaming
        // system, so looking it up by name finds nothing.
        EXPECT_EQ(platform::core::GetClass("TcxStreamedForTest"), nullptr);
    }
    // Constructed with true, Register also registers each class for streaming.
    TcxRegisteredClasses Classes(true);
    Classes.Register(&Streamed, "Streamed");
    EXPECT_EQ(platform::core::GetClass("TcxStreamedForTest"), &Streamed);
    // Removes the class from the global registry before Streamed goes out of scope, so the
    // registry holds no pointer to the destroyed object.
    platform::core::UnRegisterClass(Streamed);
}

} // namespace
} // namespace toolkit::base
