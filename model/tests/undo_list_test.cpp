/*
 * Tests TUndoList through Add, Pop, Clear and Count. Add stores a group of old bytes from a base
 * offset as one entry per byte. Pop returns the entries last in, first out, and each entry carries
 * its group's size, so a caller can undo a whole group by popping that many entries.
 */
#include "model/editing/undo_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace model {
namespace {

// One result of Pop, compared field by field so a whole pop sequence is checked in one
// expectation.
struct Popped {
    std::uint16_t offset;
    std::uint8_t value;
    std::uint8_t count;
    bool operator==(const Popped&) const = default;
};

// Pops until Pop returns false, so the list is empty afterwards.
std::vector<Popped> PopAll(TUndoList& list) {
    std::vector<Popped> result;
    Popped p{};
    while (list.Pop(p.offset, p.value, p.count))
        result.push_back(p);
    return result;
}

TEST(UndoListTest, GroupEntriesCarryTheGroupSizeAndComeOffHighestFirst) {
    TUndoList list;
    const std::uint8_t old[] = {5, 6, 7};
    list.Add(10, old);
    // The group {5,6,7} at 10 fills offsets 10 to 12, and its last byte comes off first.
    EXPECT_EQ(PopAll(list), (std::vector<Popped>{{12, 7, 3}, {11, 6, 3}, {10, 5, 3}}));
}

TEST(UndoListTest, UndoOfAGroupTakesItBackInOneStep) {
    TUndoList list;
    const std::uint8_t single[] = {9};
    const std::uint8_t group[] = {1, 2, 3, 4};
    list.Add(3, single);
    list.Add(20, group);

    // As a page undoes: the top tells the group size, the rest of the group follows.
    std::uint16_t offset = 0xFFFF;
    std::uint8_t value = 0;
    std::uint8_t count = 0;
    ASSERT_TRUE(list.Pop(offset, value, count));
    ASSERT_EQ(count, 4);
    std::vector<std::uint8_t> bytes{value};
    // Pops count minus one more entries. Each is inserted at the front because bytes come off
    // highest offset first, and the last offset popped is the group's base.
    for (int i = 1; i < count; ++i) {
        ASSERT_TRUE(list.Pop(offset, value, count));
        bytes.insert(bytes.begin(), value);
    }
    EXPECT_EQ(offset, 20);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(PopAll(list), (std::vector<Popped>{{3, 9, 1}}));
}

TEST(UndoListTest, PopOnAnEmptyListLeavesTheOutputs) {
    TUndoList list;
    std::uint16_t offset = 0xFFFF;
    std::uint8_t value = 0xAA;
    std::uint8_t count = 0xBB;
    // An empty list makes Pop return false and leaves all three outputs untouched.
    EXPECT_FALSE(list.Pop(offset, value, count));
    EXPECT_EQ(offset, 0xFFFF);
    EXPECT_EQ(value, 0xAA);
    EXPECT_EQ(count, 0xBB);
}

TEST(UndoListTest, ClearEmptiesAndIsHarmlessWhenEmpty) {
    TUndoList list;
    list.Clear();
    const std::uint8_t old[] = {1, 2};
    list.Add(0, old);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(PopAll(list).empty());
}

TEST(UndoListTest, TheGroupSizeIsKeptModulo256) {
    TUndoList list;
    const std::vector<std::uint8_t> group(257, 4);
    list.Add(0, group);
    ASSERT_EQ(list.Count(), 257u);
    std::uint16_t offset = 0;
    std::uint8_t value = 0;
    std::uint8_t count = 0;
    ASSERT_TRUE(list.Pop(offset, value, count));
    // 257 bytes from offset 0 reach offset 256, and the uint8_t count wraps 257 to 1.
    EXPECT_EQ(offset, 256);
    EXPECT_EQ(count, 1);
}

TEST(UndoListTest, AnEmptyGroupAddsNothing) {
    TUndoList list;
    list.Add(5, std::span<const std::uint8_t>{});
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(PopAll(list).empty());
}

TEST(UndoListTest, LaterChangesComeOffBeforeEarlierOnes) {
    TUndoList list;
    const std::uint8_t first[] = {10};
    const std::uint8_t second[] = {20};
    const std::uint8_t third[] = {30};
    list.Add(7, first);
    list.Add(7, second);
    list.Add(2, third);
    // Two changes at offset 7 stay separate entries, not merged.
    EXPECT_EQ(PopAll(list), (std::vector<Popped>{{2, 30, 1}, {7, 20, 1}, {7, 10, 1}}));
}

} // namespace
} // namespace model
