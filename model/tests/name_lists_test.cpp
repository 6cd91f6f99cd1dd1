// The name-list files: the shipped "Names.Txt", "UserCard.Txt" in file order, and how lines
// become lists.

#include "model/files/name_lists.h"

#include "model/tests/transfer_window_fake.h"
#include "platform/core/exception.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace model {
namespace {

namespace fs = std::filesystem;

// Fixture for the name-list tests. Write and Read work on files in documents.DataFolder(), the
// folder where TNameLists, TUserCardNames and InstallNamesFile find them, so each test sets up
// exactly the file contents it needs.
class NameListsTest : public ::testing::Test {
protected:
    void Write(const char* fileName, const std::string& text) {
        // The folder has to exist before the stream opens, because an ofstream does not create
        // directories. Binary mode keeps "\r\n" and "\n" exactly as each test writes them.
        fs::create_directories(documents.DataFolder());
        std::ofstream(documents.DataFolder() / fileName, std::ios::binary) << text;
    }
    std::string Read(const char* fileName) {
        // Binary mode lets the expectations compare line ends byte for byte.
        std::ifstream in(documents.DataFolder() / fileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fakes::TempDocuments documents;
};

// The chooser's lists need both files: a missing one is the file error that names it, and the
// lists read before it stay filled. The user and card names that bank transfers keep start
// empty without their file.
TEST_F(NameListsTest, AMissingFileIsTheFileErrorNamingIt) {
    // Turns the exception from Load into its message, and a load that throws nothing into
    // "loaded", so each step compares as one string.
    const auto loadError = [](TNameLists& lists) -> std::string {
        try {
            lists.Load();
        } catch (const platform::core::Exception& error) {
            return error.Message();
        }
        return "loaded";
    };
    // The expected message is the full path of the missing file, followed by the system text for
    // ENOENT.
    const auto missing = [this](const char* fileName) {
        return "Cannot open file " + (documents.DataFolder() / fileName).string() + ": " +
               std::strerror(ENOENT);
    };
    fs::create_directories(documents.DataFolder());
    TNameLists lists;
    // With neither file present, the error names Names.Txt and every list stays empty.
    EXPECT_EQ(loadError(lists), missing(NamesFileName));
    for (int number = 1; number <= NameListCount; ++number)
        EXPECT_EQ(lists.List(number).Count(), 0) << number;

    Write(NamesFileName, "Wave\r\n");
    // Once Names.Txt exists, the error moves on to UserCard.Txt, while list 1 keeps the name
    // already read.
    EXPECT_EQ(loadError(lists), missing(UserCardFileName));
    EXPECT_EQ(lists.List(1)[0], "Wave");

    TUserCardNames names;
    // Called outside any try, so it must succeed without its file and leave the lists empty.
    names.Load();
    EXPECT_EQ(names.List(TUserCardList::UserPatches).Count(), 0);
}

// A first run finds both files: the shipped names and the user and card lists, empty.
TEST_F(NameListsTest, InstallingPutsBothFilesThere) {
    ASSERT_TRUE(InstallNamesFile());
    // The installed UserCard.Txt holds four separator lines, one closing each of its four lists,
    // all of them empty.
    EXPECT_EQ(Read(UserCardFileName), "\xC7\r\n\xC7\r\n\xC7\r\n\xC7\r\n");
    TNameLists lists;
    lists.Load();
    for (int number = FixedNameListCount + 1; number <= NameListCount; ++number)
        EXPECT_EQ(lists.List(number).Count(), 0) << number;
}

// Checks the edges of the shipped lists by number, count, first and last name. Lists 59 and up
// come from UserCard.Txt, which is installed empty.
TEST_F(NameListsTest, TheShippedNamesFillListsOneTo58) {
    ASSERT_TRUE(InstallNamesFile());
    TNameLists lists;
    lists.Load();
    const struct {
        int number;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {1, 256, "Int-A 001", "Int-A 256"},        {2, 256, "Int-B 001", "Int-B 256"},
        {3, 256, "Exp01 W 001", "Exp01 W 256"},    {4, 128, "Exp01 P 001", "Exp01 P 128"},
        {36, 128, "Exp17 P 001", "Exp17 P 128"},   {37, 128, "Preset A 001", "Preset A 128"},
        {39, 128, "Preset C 001", "Preset C 128"}, {40, 128, "GM 001", "GM 128"},
        {41, 256, "PCM1 W 001", "PCM1 W 256"},     {56, 128, "PCM8 P 001", "PCM8 P 128"},
        {57, 32, "Perf A 01", "Perf A 32"},        {58, 32, "Perf B 01", "Perf B 32"},
    };
    for (const auto& c : cases) {
        const auto& list = lists.List(c.number);
        ASSERT_EQ(list.Count(), c.count) << c.number;
        EXPECT_EQ(list[0], c.first) << c.number;
        EXPECT_EQ(list[c.count - 1], c.last) << c.number;
    }
    for (int number = 59; number <= NameListCount; ++number)
        EXPECT_EQ(lists.List(number).Count(), 0) << number;
}

TEST_F(NameListsTest, InstallingKeepsTheUsersOwnNames) {
    Write(NamesFileName, "Mine\r\n");
    Write(UserCardFileName, "Fetched\r\n\xC7\r\n");
    // Files already in the data folder stay byte for byte as they are, and InstallNamesFile still
    // reports success.
    ASSERT_TRUE(InstallNamesFile());
    EXPECT_EQ(Read(NamesFileName), "Mine\r\n");
    EXPECT_EQ(Read(UserCardFileName), "Fetched\r\n\xC7\r\n");
}

TEST_F(NameListsTest, UserCardNamesAreSavedInFileOrderAndFollowTheShippedLists) {
    ASSERT_TRUE(InstallNamesFile());
    TUserCardNames names;
    names.Load();
    // The lists are set out of their file order, yet the file comes out as card performances, user
    // performances, user patches and card patches, each closed by a separator.
    names.SetName(PerformanceNameList(false), 0, "CardPerf");
    names.SetName(PerformanceNameList(true), 0, "UserPerf");
    names.SetName(PatchNameList(true), 0, "UserPatch");
    // Index 5 of a list holding one name leaves no gap: the name is appended as the second entry,
    // as the count of 2 in list 61 shows.
    names.SetName(PatchNameList(true), 5, "Appended");
    // Setting index 0 again replaces "UserPatch", so that name appears nowhere in the file.
    names.SetName(PatchNameList(true), 0, "Replaced");
    names.SetName(PatchNameList(false), 0, "CardPatch");
    names.Save();

    EXPECT_EQ(Read(UserCardFileName), "CardPerf\r\n\xC7\r\nUserPerf\r\n\xC7\r\nReplaced\r\n"
                                      "Appended\r\n\xC7\r\nCardPatch\r\n\xC7\r\n");
    TNameLists lists;
    lists.Load();
    // Read through TNameLists, the four user and card lists follow the 58 shipped ones as lists 59
    // to 62, and list 63 stays empty.
    EXPECT_EQ(lists.List(59)[0], "CardPerf");
    EXPECT_EQ(lists.List(60)[0], "UserPerf");
    ASSERT_EQ(lists.List(61).Count(), 2);
    EXPECT_EQ(lists.List(61)[1], "Appended");
    EXPECT_EQ(lists.List(62)[0], "CardPatch");
    EXPECT_EQ(lists.List(63).Count(), 0);

    TUserCardNames again;
    again.Load();
    EXPECT_EQ(again.List(TUserCardList::UserPatches)[0], "Replaced");
}

TEST_F(NameListsTest, SeparatorsMoveOnAndEmptyLinesCountForNothing) {
    // "Names.Txt" ends at list 3, so the lines of "UserCard.Txt" start at 4.
    Write(NamesFileName, "a\n\nb\n\xC7\n\xC7 rest of the line\nc\n");
    // UserCard.Txt opens with a separator, which closes list 4 empty. "d" then goes to list 5, and
    // the empty line after it adds nothing.
    Write(UserCardFileName, "\xC7\r\nd\r\n\r\n\xC7\r\n");
    TNameLists lists;
    lists.Load();
    // In Names.Txt the empty line is skipped, so list 1 holds "a" and "b". A separator followed by
    // text still only moves on one list, which leaves list 2 empty and puts "c" in list 3. Lines
    // ending in a bare "\n" read like those ending in "\r\n".
    ASSERT_EQ(lists.List(1).Count(), 2);
    EXPECT_EQ(lists.List(1)[1], "b");
    EXPECT_EQ(lists.List(2).Count(), 0);
    EXPECT_EQ(lists.List(3)[0], "c");
    EXPECT_EQ(lists.List(4).Count(), 0);
    EXPECT_EQ(lists.List(5)[0], "d");
}

TEST_F(NameListsTest, AnEntryIsTakenWholeWithItsBlanks) {
    // Leading and trailing blanks and the inner tab stay part of the name. Only the line end is
    // removed, whether "\r\n" or "\n".
    Write(NamesFileName, "  Pad One  \r\n \r\nLead\t2\n");
    Write(UserCardFileName, "\xC7\r\n");
    TNameLists lists;
    lists.Load();
    ASSERT_EQ(lists.List(1).Count(), 3);
    EXPECT_EQ(lists.List(1)[0], "  Pad One  ");
    // A line of one blank is no empty line.
    EXPECT_EQ(lists.List(1)[1], " ");
    EXPECT_EQ(lists.List(1)[2], "Lead\t2");
}

TEST_F(NameListsTest, TheShippedNamesLeaveTheUserCardListsWhereTheyBelong) {
    ASSERT_TRUE(InstallNamesFile());
    Write(UserCardFileName, "CardPerf\r\n\xC7\r\n");
    TNameLists lists;
    lists.Load();
    // With the shipped Names.Txt in place, the first name of UserCard.Txt lands in list 59, right
    // after the last shipped list.
    EXPECT_EQ(lists.List(59)[0], "CardPerf");
}

TEST_F(NameListsTest, ListsPastTheLastAreIgnored) {
    // "Names.Txt" reaches list 64, so that "UserCard.Txt" starts at the last list, 65.
    std::string fixed = "first\n";
    // Sixty-three separators after "first" make 64 lists, the last of them holding "sixty-four".
    for (int i = 0; i < 63; ++i)
        fixed += "\xC7\n";
    Write(NamesFileName, fixed + "sixty-four\n");
    // Only the first list of UserCard.Txt fits, as list 65. "beyond" and "further" would fall past
    // the last list and are dropped.
    Write(UserCardFileName, "last\r\n\xC7\r\nbeyond\r\n\xC7\r\nfurther\r\n");
    TNameLists lists;
    lists.Load();
    EXPECT_EQ(lists.List(1)[0], "first");
    EXPECT_EQ(lists.List(64)[0], "sixty-four");
    ASSERT_EQ(lists.List(65).Count(), 1);
    EXPECT_EQ(lists.List(65)[0], "last");

    // "UserCard.Txt" itself holds four lists; a fifth is not read.
    Write(UserCardFileName, "a\r\n\xC7\r\nb\r\n\xC7\r\nc\r\n\xC7\r\nd\r\n\xC7\r\ne\r\n");
    TUserCardNames names;
    names.Load();
    // Read on its own, the file fills the four lists in file order, so CardPatches, the fourth,
    // gets "d". The "e" after the fourth separator is not read.
    EXPECT_EQ(names.List(TUserCardList::CardPatches)[0], "d");
    for (int list = 0; list < UserCardListCount; ++list)
        EXPECT_EQ(names.List(static_cast<TUserCardList>(list)).Count(), 1) << list;
}

TEST_F(NameListsTest, ControlCharactersInNamesAreWrittenAsBlanks) {
    TUserCardNames names;
    // The length is given because the string holds a zero byte, which would otherwise cut it off
    // at "Two\r\nLines".
    names.SetName(TUserCardList::UserPatches, 0, std::string("Two\r\nLines\0\t\x7F", 13));
    names.SetName(TUserCardList::UserPatches, 1, "Caf\xE9 Ok");
    names.Save();
    // Each of the five control bytes (CR, LF, zero, tab and 0x7F) becomes one blank, giving "Two
    // Lines   ", while byte 0xE9 passes through. The untouched lists are written as bare
    // separators around the user patch list.
    EXPECT_EQ(Read(UserCardFileName),
              "\xC7\r\n\xC7\r\nTwo  Lines   \r\nCaf\xE9 Ok\r\n\xC7\r\n\xC7\r\n");
    TUserCardNames again;
    again.Load();
    // The blanks keep the first name on one line, so exactly two names read back.
    EXPECT_EQ(again.List(TUserCardList::UserPatches).Count(), 2);
}

// A blank name (a patch named all in blanks) and one that starts with the separator byte each
// keep their place, so that the names after them stay with their patches.
TEST_F(NameListsTest, EveryNameReadsBackAtItsPlace) {
    TUserCardNames names;
    // The separator byte and "ello" are split into two literals, because the hex escape would
    // otherwise take the "e" as one of its digits.
    const std::vector<std::string> written = {"First", "",
                                              "\xC7"
                                              "ello",
                                              "Last"};
    for (int i = 0; i < static_cast<int>(written.size()); ++i)
        names.SetName(TUserCardList::CardPatches, i, written[static_cast<std::size_t>(i)]);
    names.Save();
    TUserCardNames again;
    again.Load();
    const auto& list = again.List(TUserCardList::CardPatches);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], "First");
    // The empty name comes back as one blank. An empty line would be skipped and move "Last" up
    // one place.
    EXPECT_EQ(list[1], " ");
    // A name that starts with the separator byte is written with a blank before it, so it is not
    // read as the end of the list.
    EXPECT_EQ(list[2], " \xC7"
                       "ello");
    EXPECT_EQ(list[3], "Last");
}

TEST_F(NameListsTest, AFailedSaveSaysSo) {
    // A directory named like UserCard.Txt, with another directory inside it, stands where the file
    // goes, so opening it for writing fails with EISDIR.
    fs::create_directories(documents.DataFolder() / UserCardFileName / "in the way");
    TUserCardNames names;
    names.SetName(TUserCardList::UserPatches, 0, "Lost");
    try {
        names.Save();
        // Reached only if Save returns without throwing.
        FAIL() << "saved";
    } catch (const platform::core::Exception& error) {
        EXPECT_EQ(error.Message(), "Unable to Write UserCard.Txt: " +
                                       (documents.DataFolder() / UserCardFileName).string() + ": " +
                                       std::strerror(EISDIR));
    }
}

} // namespace
} // namespace model
