/*
 * Tests TStringList, an indexed list of strings in which each line can carry an object pointer.
 * They cover editing by index with its bounds errors, objects following their lines through edits
 * and sorts, and the single OnChange notice after each real change. BeginUpdate and EndUpdate fold
 * nested batches into one notice. The sorted mode places added lines itself and refuses placement
 * by index. Lookup ignores case, and text and files use CR LF endings; the file tests run in a
 * folder of their own.
 */
#include "platform/core/string_list.h"

#include "platform/core/byte_file.h"
#include "platform/core/exception.h"
#include "platform/core/object.h"
#include "platform/core/tests/folder_test.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace platform::core {
namespace {

namespace fs = std::filesystem;

// Copies the lines in order through the list's iterators, so whole lists compare in one
// expectation.
std::vector<std::string> Lines(const TStringList& list) {
    return {list.begin(), list.end()};
}

class StringListFile : public test::FolderTest {
protected:
    StringListFile() : FolderTest("quintaron-strings-") {}
};

TEST(StringList, EditsByIndex) {
    TStringList list;
    // Add returns the index where the line landed; while unsorted, that is the old count.
    EXPECT_EQ(list.Add("Piano"), 0);
    EXPECT_EQ(list.Add("Strings"), 1);
    list.Insert(1, "Brass");
    // Index 3 equals Count here, so Insert at 3 appends.
    list.Insert(3, "Pads");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Piano", "Brass", "Strings", "Pads"}));
    list.Delete(0);
    // After Delete(0) the lines are Brass, Strings, Pads, so index 2 replaces Pads.
    list.SetStrings(2, "Choir");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), "Brass");
    EXPECT_EQ(list[2], "Choir");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOutOfBoundsRaises) {
    TStringList list;
    list.Add("a");
    EXPECT_THROW(list.Strings(1), Exception);
    EXPECT_THROW(list.Strings(-1), Exception);
    EXPECT_THROW(list.SetStrings(1, "b"), Exception);
    EXPECT_THROW(list.Delete(1), Exception);
    // Reads accept 0 to Count-1, and Insert also accepts Count; with one line, 2 is past both.
    EXPECT_THROW(list.Insert(2, "b"), Exception);
    try {
        list.Delete(5);
    } catch (const Exception& e) {
        // The message quotes the refused index.
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    // Refused calls leave the list as it was.
    EXPECT_EQ(list.Count(), 1);
}

// Objects ride with their lines through every edit, and lines made from text carry none.
TEST(StringList, ObjectsStayWithTheirLines) {
    TObject piano, brass, pads;
    TStringList list;
    list.AddObject("Piano", &piano);
    list.Add("Strings");
    list.InsertObject(1, "Brass", &brass);
    list.Insert(0, "Pads");
    list.SetObjects(0, &pads);
    list.SetStrings(1, "Grand");
    EXPECT_EQ(list.Objects(0), &pads);
    EXPECT_EQ(list.Objects(1), &piano) << "renaming a line keeps its object";
    EXPECT_EQ(list.Objects(2), &brass);
    EXPECT_EQ(list.Objects(3), nullptr);
    EXPECT_EQ(list.IndexOfObject(&brass), 2);
    EXPECT_THROW(list.Objects(4), Exception);
    // At this point the lines are Pads, Grand, Brass, Strings. Sorting moves the objects with
    // them, so Brass, Grand, Pads, Strings carry brass, piano, pads and none.
    list.CustomSort([](const std::string& a, const std::string& b) { return a < b; });
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Brass", "Grand", "Pads", "Strings"}));
    EXPECT_EQ(list.Objects(0), &brass);
    EXPECT_EQ(list.Objects(1), &piano);
    EXPECT_EQ(list.Objects(2), &pads);
    EXPECT_EQ(list.Objects(3), nullptr);
    list.Delete(0);
    EXPECT_EQ(list.Objects(0), &piano);
    EXPECT_EQ(list.IndexOfObject(&brass), -1);
    // A copy carries the object pointers along with the lines.
    TStringList copy = list;
    EXPECT_EQ(copy.Objects(1), &pads);
    // SetText replaces every line, so no object survives.
    list.SetText("a\r\nb");
    EXPECT_EQ(list.Objects(0), nullptr);
    EXPECT_EQ(list.Objects(1), nullptr);
}

// Every change tells OnChange once, after it is made; a change that changes nothing tells nothing.
TEST(StringList, EachChangeTellsOnChangeOnceAfterwards) {
    TObject object;
    TStringList other;
    other.Add("z");
    // A change applied to a fresh list holding start, and the number of notices it must cause.
    struct Case {
        const char* name;
        std::vector<std::string> start;
        std::function<void(TStringList&)> change;
        int notices;
    };
    const Case cases[] = {
        {"Add", {"b", "a"}, [](TStringList& l) { l.Add("c"); }, 1},
        {"AddObject", {"b", "a"}, [&](TStringList& l) { l.AddObject("c", &object); }, 1},
        {"Insert", {"b", "a"}, [](TStringList& l) { l.Insert(1, "c"); }, 1},
        {"InsertObject", {"b", "a"}, [&](TStringList& l) { l.InsertObject(0, "c", &object); }, 1},
        {"Delete", {"b", "a"}, [](TStringList& l) { l.Delete(0); }, 1},
        {"Clear", {"b", "a"}, [](TStringList& l) { l.Clear(); }, 1},
        {"Clear of an empty list", {}, [](TStringList& l) { l.Clear(); }, 0},
        {"SetStrings", {"b", "a"}, [](TStringList& l) { l.SetStrings(1, "c"); }, 1},
        {"SetObjects", {"b", "a"}, [&](TStringList& l) { l.SetObjects(1, &object); }, 1},
        {"CustomSort",
         {"b", "a"},
         [](TStringList& l) { l.CustomSort([](auto& a, auto& b) { return a < b; }); },
         1},
        {"SetText", {"b", "a"}, [](TStringList& l) { l.SetText("x\r\ny\r\nz"); }, 1},
        {"SetText of nothing over nothing", {}, [](TStringList& l) { l.SetText(""); }, 0},
        {"Assign", {"b", "a"}, [&](TStringList& l) { l.Assign(other); }, 1},
        {"copy assignment", {"b", "a"}, [&](TStringList& l) { l = other; }, 1},
        {"SetSorted on", {"b", "a"}, [](TStringList& l) { l.SetSorted(true); }, 1},
        {"SetSorted on and off",
         {"b", "a"},
         [](TStringList& l) {
             // Turning sorting on reorders b, a into a, b; turning it off moves nothing, so there
             // is one notice in all.
             l.SetSorted(true);
             l.SetSorted(false);
         },
         1},
        {"a refused index",
         {"b", "a"},
         [](TStringList& l) {
             // Delete(5) is refused before anything changes, so there is no notice.
             try {
                 l.Delete(5);
             } catch (const Exception&) {
             }
         },
         0},
        {"a batch",
         {"b", "a"},
         [](TStringList& l) {
             // Nested BeginUpdate calls are counted: only the outer EndUpdate sends a notice, once
             // for the whole batch.
             l.BeginUpdate();
             l.Add("c");
             l.Delete(0);
             l.BeginUpdate();
             l.SetStrings(0, "d");
             l.EndUpdate();
             l.Clear();
             l.EndUpdate();
         },
         1},
        {"a batch without changes",
         {},
         [](TStringList& l) {
             // Clearing an empty list changes nothing, so EndUpdate stays silent.
             l.BeginUpdate();
             l.Clear();
             l.EndUpdate();
         },
         0},
    };
    for (const Case& c : cases) {
        TStringList list;
        for (const std::string& s : c.start)
            list.Add(s);
        int notices = 0;
        std::vector<std::string> seen;
        // The handler records the lines it sees, which proves the notice comes after the change.
        list.OnChange = [&](TObject* sender) {
            // Notices pass nullptr as the sender.
            EXPECT_EQ(sender, nullptr);
            ++notices;
            seen = Lines(list);
        };
        c.change(list);
        EXPECT_EQ(notices, c.notices) << c.name;
        if (c.notices > 0) {
            EXPECT_EQ(seen, Lines(list)) << c.name << ": told before the change was made";
        }
    }
}

TEST_F(StringListFile, LoadingTellsOnChangeOnce) {
    const std::string path = PathOf("Names.Txt");
    WriteBytes(path, "one\r\ntwo\r\nthree\r\n");
    TStringList list;
    list.Add("old");
    int notices = 0;
    list.OnChange = [&](TObject*) { ++notices; };
    // Loading replaces the old line and sends one notice, not one per line.
    list.LoadFromFile(path);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(list.Count(), 3);
}

// Sorting compares without case and keeps equal lines in the order they came; a line added later
// follows its equals.
TEST(StringList, ASortedListPlacesEachAddedLine) {
    TObject object;
    TStringList list;
    list.Add("delta");
    list.Add("b");
    list.Add("alpha");
    list.Add("B");
    // Sorting ignores case and keeps equals in the order they came, so b stays before B.
    list.SetSorted(true);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"alpha", "b", "B", "delta"}));
    const struct {
        const char* line;
        int index;
    } adds[] = {{"ALPHA", 1}, {"b", 4}, {"echo", 6}, {"", 0}, {"Charlie", 6}};
    // Each added line goes after its equals. ALPHA follows alpha at 1, b follows b and B at 4,
    // echo goes to the end at 6, the empty line goes first, and Charlie lands at 6, before delta.
    for (const auto& add : adds) {
        EXPECT_EQ(list.AddObject(add.line, &object), add.index) << add.line;
        EXPECT_EQ(list[add.index], add.line);
        EXPECT_EQ(list.Objects(add.index), &object) << add.line;
    }
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"", "alpha", "ALPHA", "b", "B", "b", "Charlie",
                                                     "delta", "echo"}));

    // Text, copies and loaded lines arrive sorted too; a foreign order does not apply.
    list.SetText("zulu\r\nYankee\r\nx-ray");
    // Lines from text are sorted without case: x-ray, Yankee, zulu.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"x-ray", "Yankee", "zulu"}));
    TStringList unsorted;
    unsorted.Add("b");
    unsorted.Add("A");
    // Assignment takes the lines but keeps the target's sorted mode, so b, A arrive as A, b.
    list = unsorted;
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"A", "b"}));
    list.CustomSort([](const std::string& a, const std::string& b) { return a > b; });
    // A descending CustomSort would give b, A; while sorted, the order stays.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"A", "b"}));
    const TStringList copy = list;
    // A list made by copy construction starts unsorted.
    EXPECT_FALSE(copy.Sorted());

    // Turned off, the lines stay where they are and new ones go to the end.
    list.SetSorted(false);
    // Add now appends and returns the old count, 2.
    EXPECT_EQ(list.Add("a"), 2);
    list.Insert(0, "z");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"z", "A", "b", "a"}));
}

TEST(StringList, PlacingALineByIndexIsRefusedWhileSorted) {
    TStringList list;
    list.Add("b");
    list.Add("a");
    list.SetSorted(true);
    const std::function<void(TStringList&)> refused[] = {
        [](TStringList& l) { l.Insert(0, "z"); },
        [](TStringList& l) { l.InsertObject(2, "c", nullptr); },
        [](TStringList& l) { l.SetStrings(0, "c"); },
    };
    int notices = 0;
    list.OnChange = [&](TObject*) { ++notices; };
    // Each refused call raises before touching the list.
    for (const auto& op : refused) {
        try {
            op(list);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Operation not allowed on sorted list");
        }
    }
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b"}));
    // Refused calls send no notice.
    EXPECT_EQ(notices, 0);
    // Delete is still allowed on a sorted list.
    list.Delete(0);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"b"}));
}

// A copy is a list of its own: whoever watches the original does not hear of it.
TEST(StringList, ACopyTakesTheLinesButNotTheWatcher) {
    TStringList list;
    list.Add("a");
    int notices = 0;
    list.OnChange = [&](TObject*) { ++notices; };
    TStringList copy = list;
    // The copy has no handler, so its changes reach nobody.
    EXPECT_FALSE(copy.OnChange);
    copy.Add("b");
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(Lines(copy), (std::vector<std::string>{"a", "b"}));
}

TEST(StringList, IndexOfComparesWithoutCase) {
    TStringList list;
    list.Add("Single Note");
    list.Add("single note");
    list.Add("Caf\xE9");
    EXPECT_EQ(list.IndexOf("SINGLE NOTE"), 0);
    EXPECT_EQ(list.IndexOf("caf\xE9"), 2);
    EXPECT_EQ(list.IndexOf("CAF\xC9"), -1); // ASCII letters only
    // Only whole lines match; a prefix finds nothing.
    EXPECT_EQ(list.IndexOf("Single"), -1);
}

TEST(StringList, TextJoinsWithCrLfAndSplitsOnEveryLineBreak) {
    TStringList list;
    list.Add("a");
    list.Add("");
    list.Add("b");
    // Text ends every line with CR LF, the last one included, so an empty line shows as two breaks
    // in a row.
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");

    // CR LF, LF and CR each end a line, and a last line needs no break.
    list.SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"one", "two", "three", "four"}));
    list.SetText("a\r\nb\r\n");
    // A break at the very end adds no empty line.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b"}));
    list.SetText("a\n\rb");
    // LF followed by CR is two breaks, so an empty line lies between a and b.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "", "b"}));
    list.SetText("\r\n\r\n");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"", ""}));
    list.SetText("");
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(StringListFile, LoadKeepsEveryByteOfTheLines) {
    // A name list as written on the desktop platform: a separator line of the single byte C7H, a
    // name with a code page 1252 letter, a NUL byte, and a last line without a line break.
    const std::string path = PathOf("UserCard.Txt");
    const char bytes[] = "Caf\xE9 Pad\r\n\xC7\r\n\n  Bass \x80\r\nx\0y\nLast";
    // sizeof counts the literal's closing NUL, hence the - 1; building the string with a length
    // keeps the inner NUL.
    WriteBytes(path, std::string(bytes, sizeof bytes - 1));
    TStringList list;
    list.Add("old");
    list.LoadFromFile(path);
    // The lines come back byte for byte. A lone LF after CR LF gives an empty line, spaces at both
    // ends stay, the NUL stays inside its line, and the old line is gone.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Caf\xE9 Pad", "\xC7", "", "  Bass \x80",
                                                     std::string("x\0y", 3), "Last"}));
}

TEST_F(StringListFile, SaveWritesCrLfLinesAndReplacesTheFile) {
    const std::string path = PathOf("Result.Txt");
    // The old contents are longer than the new, so any leftover bytes would show in the check
    // below.
    WriteBytes(path, "old contents that are longer than the new ones\n");
    TStringList list;
    list.Add("Patch \xE9");
    list.Add("\xC7");
    list.SaveToFile(path);
    EXPECT_EQ(BytesOf(path), "Patch \xE9\r\n\xC7\r\n");
    // Only the saved file is in the folder; no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    TStringList back;
    back.LoadFromFile(path);
    // Loading what was saved gives the same lines back.
    EXPECT_EQ(Lines(back), Lines(list));
}

TEST_F(StringListFile, FileErrorsRaiseWithTheFileName) {
    TStringList list;
    const std::string missing = PathOf("Names.Txt");
    try {
        list.LoadFromFile(missing);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // The message includes the path that could not be loaded.
        EXPECT_NE(e.Message().find(missing), std::string::npos) << e.Message();
    }

    // A folder that cannot exist: its parent is a regular file.
    const std::string file = PathOf("plain");
    WriteBytes(file, "x");
    list.Add("line");
    const std::string unwritable = file + "/Result.Txt";
    try {
        list.SaveToFile(unwritable);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // The message includes the path that could not be saved.
        EXPECT_NE(e.Message().find(unwritable), std::string::npos) << e.Message();
    }
    // The regular file that blocks the folder is left unchanged.
    EXPECT_EQ(BytesOf(file), "x");
}

} // namespace
} // namespace platform::core
