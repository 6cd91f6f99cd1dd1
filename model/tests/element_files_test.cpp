/*
 * Tests the reading and writing of library (.Lib), SysEx (.Syx) and global set (.Glb) files.
 * Helpers at the top build library bytes field by field: little-endian integers, raw doubles,
 * length-prefixed fixed fields and the fixture's data-set messages. Loading is therefore checked
 * against the layout itself and not only against the writer. The element fixture supplies a
 * temporary folder (Path, dir), scripted dialogs whose expected steps and recorded requests the
 * tests inspect, and a counter of menu updates. LibraryLayoutTest switches between the normal and
 * the import/export layout through the shared TQuintaron state.
 */
#include "model/elements/bank.h"
#include "model/elements/element_factory.h"
#include "model/elements/global.h"
#include "model/elements/library.h"
#include "model/elements/patch.h"
#include "model/elements/performance.h"
#include "model/elements/rhythm.h"
#include "model/elements/system.h"
#include "model/files/data_folders.h"
#include "model/files/element_files.h"
#include "model/tests/element_fixture.h"
#include "platform/core/folders.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <sys/resource.h>

namespace model {
namespace {

using element_fixtures::Append;
using element_fixtures::Bytes;
using element_fixtures::DataSet;
using element_fixtures::FakeView;
using element_fixtures::Pattern;
namespace pc = platform::core;

// ---- The layouts, written out here field by field ----

void I16(Bytes& b, int v) {
    // Writes v as two bytes, low byte first, so -1 and 0xFFFF both come out as FF FF.
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Stores the double's raw 64-bit pattern, low byte first.
void Double(Bytes& b, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// A short string field; length is the length byte when given, else the text's.
void Short(Bytes& b, const std::string& text, std::size_t field, int length = -1) {
    // The length byte may differ from the text, which lets a test write a length larger than the
    // field to check clamping. The field itself always follows as field bytes padded with zeros,
    // so a 12-byte name takes 13 bytes in all.
    b.push_back(static_cast<std::uint8_t>(length < 0 ? static_cast<int>(text.size()) : length));
    for (std::size_t i = 0; i < field; ++i)
        b.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

// Fields shared by every element record, in the order Base writes them. The defaults give each
// record the same dates, a user-memory flag and number 1.
struct BaseFields {
    int type;
    std::string name;
    std::string fileName;
    double createdDate = 45000, createdTime = 0.25, modifiedDate = 45001, modifiedTime = 0.5;
    bool temporary = false;
    bool user = true;
    int number = 1;
    int left = -1, top = -1;
};

// The base fields come to 135 bytes: type 2, name 1+12, file name 1+79, four doubles 32, the
// temporary and user flags 1 each, then number, left and top at 2 each. Tests index into records
// with these sizes, such as byte 128 for the user flag.
void Base(Bytes& b, const BaseFields& f) {
    I16(b, f.type);
    Short(b, f.name, 12);
    Short(b, f.fileName, 79);
    Double(b, f.createdDate);
    Double(b, f.createdTime);
    Double(b, f.modifiedDate);
    Double(b, f.modifiedTime);
    b.push_back(f.temporary ? 1 : 0);
    b.push_back(f.user ? 1 : 0);
    I16(b, f.number);
    I16(b, f.left);
    I16(b, f.top);
}

Bytes PatchCommon(const std::string& name, int seed) {
    // The 73 pattern bytes form the common data. Their first 12 are overwritten with the name
    // padded with spaces, which is where a patch's GetName finds it.
    Bytes data = Pattern(73, seed);
    for (std::size_t i = 0; i < 12; ++i)
        data[i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : ' ';
    return data;
}

Bytes PatchMessages(std::uint32_t base, const std::string& name, int seed) {
    // One common message, then four tone messages of 129 bytes, starting at base+0x1000 and 0x200
    // apart. With the 11 framing bytes each message carries, the patch comes to 84 + 4 × 140 = 644
    // bytes.
    Bytes b = DataSet(base, PatchCommon(name, seed));
    for (int t = 1; t <= 4; ++t)
        Append(b, DataSet(base + 0x1000 + static_cast<std::uint32_t>(t - 1) * 0x200,
                          Pattern(129, seed + t)));
    return b;
}

Bytes PerformanceMessages(std::uint32_t base, int seed) {
    // A performance: 66 common bytes, then 16 part messages of 25 bytes, 0x100 apart from
    // base+0x1000. Each part is seeded with seed plus its part number.
    Bytes b = DataSet(base, Pattern(66, seed));
    for (int p = 1; p <= 16; ++p)
        Append(b, DataSet(base + 0x1000 + static_cast<std::uint32_t>(p - 1) * 0x100,
                          Pattern(25, seed + p)));
    return b;
}

Bytes RhythmMessages(std::uint32_t base, int seed) {
    // A rhythm set: 12 common bytes, then one 58-byte message for each key from 35 to 98, 64 in
    // all, addressed from base+0x2300. Each key is seeded with seed plus the key.
    Bytes b = DataSet(base, Pattern(12, seed));
    for (int k = 35; k <= 98; ++k)
        Append(b, DataSet(base + 0x2300 + static_cast<std::uint32_t>(k - 35) * 0x100,
                          Pattern(58, seed + k)));
    return b;
}

Bytes SystemMessages(int seed) {
    // System data at address 0: 82 common bytes, then 17 scale-tune messages of 12 bytes, the s-th
    // seeded seed+s.
    Bytes b = DataSet(0, Pattern(82, seed));
    for (int s = 1; s <= 17; ++s)
        Append(b,
               DataSet(0x1000 + static_cast<std::uint32_t>(s - 1) * 0x100, Pattern(12, seed + s)));
    return b;
}

std::uint32_t Step(int i) {
    // Address step between neighbouring members of a bank: member i starts at base + i × 0x10000.
    return static_cast<std::uint32_t>(i) * 0x10000;
}

Bytes BankRecord(int type, bool user, int seed) {
    Bytes b;
    // Base writes user as true, then the byte at 128 (2+13+80+32+1) is set to the requested memory
    // flag. Width and height follow, then 128 patches, 32 performances or 2 rhythm sets. Member i
    // is seeded seed+i, so a test can rebuild any one member's bytes.
    Base(b, {type, "Bank", ""});
    b[2 + 13 + 80 + 32 + 1] = user ? 1 : 0;
    I16(b, 500);
    I16(b, 400);
    if (type == etPatchBank)
        for (int i = 0; i < 128; ++i)
            Append(b, PatchMessages((user ? 0x11000000 : 0x21000000) + Step(i), "P", seed + i));
    if (type == etPerformanceBank)
        for (int i = 0; i < 32; ++i)
            Append(b, PerformanceMessages((user ? 0x10000000 : 0x20000000) + Step(i), seed + i));
    if (type == etRhythmBank)
        for (int i = 0; i < 2; ++i)
            Append(b, RhythmMessages((user ? 0x10400000 : 0x20400000) + Step(i), seed + i));
    return b;
}

Bytes GlobalRecord() {
    // A global record: its base fields, width and height (139 bytes), then six banks in user/card
    // pairs of patch, performance and rhythm seeded 1 to 6. Last comes a system record with eight
    // window values 0, 10, …, 70 and system messages seeded 7.
    Bytes b;
    Base(b, {etGlobal, "Studio", "C:\\Data\\Studio.Glb"});
    I16(b, 700);
    I16(b, 600);
    Append(b, BankRecord(etPatchBank, true, 1));
    Append(b, BankRecord(etPatchBank, false, 2));
    Append(b, BankRecord(etPerformanceBank, true, 3));
    Append(b, BankRecord(etPerformanceBank, false, 4));
    Append(b, BankRecord(etRhythmBank, true, 5));
    Append(b, BankRecord(etRhythmBank, false, 6));
    Base(b, {etSystem, "Untitled", ""});
    for (int i = 0; i < 8; ++i)
        I16(b, 10 * i);
    Append(b, SystemMessages(7));
    return b;
}

// Byte offsets where the header, the patch record and the bank record end, so tests can cut the
// file at known places.
struct LibraryBytes {
    Bytes bytes;
    std::size_t headerEnd = 0;
    std::size_t patchEnd = 0;
    std::size_t bankEnd = 0;
};

LibraryBytes BuildLibrary() {
    LibraryBytes lib;
    Bytes& b = lib.bytes;
    // Each comment line is a 2-byte length and its text, and 0xFFFF ends the list. Width, height,
    // left and top follow, so headerEnd is 12 + 2 + 7 + 2 + 8 = 31.
    for (const std::string line : {"First line", "", "Third"}) {
        I16(b, static_cast<int>(line.size()));
        b.insert(b.end(), line.begin(), line.end());
    }
    I16(b, 0xFFFF);
    I16(b, 640);
    I16(b, 480);
    I16(b, 12);
    I16(b, 34);
    lib.headerEnd = b.size();

    // The patch's name field is left empty; GetName finds "Fretless" in the common data instead.
    // Each of the 60 window values is i×3−5, so a loaded position shows its index: -5 is index 0
    // and 4 is index 3.
    BaseFields patch{etPatch, "", "C:\\Sounds\\Bass.Syx"};
    patch.number = 17;
    patch.left = 100;
    patch.top = 200;
    Base(b, patch);
    for (int i = 0; i < 60; ++i)
        I16(b, i * 3 - 5);
    Append(b, PatchMessages(0x11100000, "Fretless", 40));
    lib.patchEnd = b.size();

    // A performance bank in card memory (user false), its performances seeded 60 to 91.
    BaseFields bank{etPerformanceBank, "Strings", ""};
    bank.user = false;
    Base(b, bank);
    I16(b, 300);
    I16(b, 400);
    for (int i = 0; i < 32; ++i)
        Append(b, PerformanceMessages(0x20000000 + Step(i), 60 + i));
    lib.bankEnd = b.size();

    Append(b, GlobalRecord());
    return lib;
}

class ElementFilesTest : public element_fixtures::ElementFixture {
protected:
    // The element's SysEx as WriteSysEx produces it in the current layout, used as the expected
    // file content.
    Bytes SysExOf(TLibElem& elem) {
        pc::TByteWriter file;
        elem.WriteSysEx(file);
        return file.Bytes();
    }

    // A file an element then names, and whether Save may write it without asking.
    struct StraightCase {
        const char* what;
        const char* file;
        // Readies the file (or leaves it missing) before the element is saved.
        std::function<void(const std::string& path)> prepare;
        bool straight;
    };
    // For each case elem names the case's file, readied, and save runs (Save without asking for
    // a name): straight cases write what written gives there; the others propose the name in the
    // save dialog titled title, which is cancelled, and leave the file as it was.
    void ExpectStraightOnlyWhere(TLibElem& elem, const std::function<bool()>& save,
                                 const std::function<Bytes()>& written, const std::string& title,
                                 const std::vector<StraightCase>& cases) {
        for (const StraightCase& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string path = Path(c.file);
            c.prepare(path);
            // Existence and content before the save, which each case that is not straight must
            // leave as they were.
            const bool existed = pc::FileExists(path);
            const Bytes before = ReadFile(path);
            elem.FileName = path;
            // Counting requests shows whether Save opened a dialog; a straight save adds none.
            const std::size_t asked = dialogs.requests.size();
            if (!c.straight) dialogs.ExpectSave(title, "");
            EXPECT_EQ(save(), c.straight);
            if (c.straight) {
                EXPECT_EQ(dialogs.requests.size(), asked);
                EXPECT_EQ(ReadFile(path), written());
                continue;
            }
            // The cancelled dialog proposed the file's own name, in its own folder dir.
            ASSERT_EQ(dialogs.requests.size(), asked + 1);
            EXPECT_EQ(dialogs.requests.back().FileName, c.file);
            EXPECT_EQ(dialogs.requests.back().InitialDir, dir);
            EXPECT_EQ(pc::FileExists(path), existed);
            EXPECT_EQ(ReadFile(path), before);
        }
    }
    // Text that no element file holds. Written over a file, it shows whether Save still writes
    // there straight.
    static constexpr const char* Notes = "my notes\n";
    static Bytes NotesBytes() { return Bytes(Notes, Notes + std::strlen(Notes)); }
};

// ---- ".Lib" ----

TEST_F(ElementFilesTest, LibraryBuiltFromTheLayoutLoadsWithEveryField) {
    // A library built byte by byte must load every field and then write back the same bytes.
    const LibraryBytes lib = BuildLibrary();
    WriteFile(Path("Built.Lib"), lib.bytes);
    TLibrary library;
    ASSERT_TRUE(library.LoadFromFile(Path("Built.Lib")));
    EXPECT_TRUE(library.Saved);
    EXPECT_EQ(library.FileName, Path("Built.Lib"));
    EXPECT_EQ(library.GetName(), "Built.Lib");

    ASSERT_EQ(library.Comment.Count(), 3);
    EXPECT_EQ(library.Comment[0], "First line");
    EXPECT_EQ(library.Comment[1], "");
    EXPECT_EQ(library.Comment[2], "Third");
    EXPECT_EQ(library.Width, 640);
    EXPECT_EQ(library.Height, 480);
    EXPECT_EQ(library.EditorLeft, 12);
    EXPECT_EQ(library.EditorTop, 34);
    ASSERT_EQ(library.Count(), 3);

    // Elements 0 to 2 are the patch, the performance bank and the global set, in file order.
    auto& patch = dynamic_cast<TPatch&>(library.Elem(0));
    EXPECT_EQ(patch.Owner, &library);
    EXPECT_EQ(patch.GetName(), "Fretless");
    EXPECT_EQ(patch.FileName, "C:\\Sounds\\Bass.Syx");
    EXPECT_EQ(patch.CreatedDate, 45000);
    EXPECT_EQ(patch.CreatedTime, 0.25);
    EXPECT_EQ(patch.ModifiedDate, 45001);
    EXPECT_EQ(patch.ModifiedTime, 0.5);
    EXPECT_FALSE(patch.Temporary);
    EXPECT_TRUE(patch.Memory);
    EXPECT_EQ(patch.Number, 17);
    EXPECT_EQ(patch.EditorLeft, 100);
    EXPECT_EQ(patch.EditorTop, 200);
    // Window values run tone by tone, seven pages each, as left then top, 56 values in all; the
    // last four belong to the common window and the effects window. So Tone(4)'s control top is
    // index 55 and the effects top is index 59.
    EXPECT_EQ(patch.Tone(1).Pages[tpWave].Left, -5);
    EXPECT_EQ(patch.Tone(1).Pages[tpTVA].Top, 4);
    EXPECT_EQ(patch.Tone(4).Pages[tpControl].Top, 55 * 3 - 5);
    EXPECT_EQ(patch.Common->CommonWindow.Left, 56 * 3 - 5);
    EXPECT_EQ(patch.Common->EffectsWindow.Top, 59 * 3 - 5);
    // Tone 3 of the patch was seeded 40 + 3.
    const Bytes tone3 = Pattern(129, 43);
    EXPECT_TRUE(std::equal(tone3.begin(), tone3.end(), patch.Tone(3).Data().begin()));

    auto& bank = dynamic_cast<TPerformanceBank&>(library.Elem(1));
    EXPECT_EQ(bank.GetName(), "Strings");
    EXPECT_FALSE(bank.Memory);
    EXPECT_EQ(bank.Width, 300);
    EXPECT_EQ(bank.Height, 400);
    // Performance 31 of the bank was seeded 60 + 31 and its part 16 that plus 16. Number is the
    // index plus one.
    const Bytes part = Pattern(25, 60 + 31 + 16);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), bank.Performance(31).Part(16).Data().begin()));
    EXPECT_EQ(bank.Performance(31).Number, 32);

    auto& global = dynamic_cast<TGlobal&>(library.Elem(2));
    EXPECT_EQ(global.GetName(), "Studio");
    EXPECT_EQ(global.Width, 700);
    EXPECT_EQ(global.Height, 600);
    // Card patch bank seed 2, patch 127, tone 4; card rhythm bank seed 6, rhythm 1, key 98.
    const Bytes cardTone = Pattern(129, 2 + 127 + 4);
    EXPECT_TRUE(std::equal(cardTone.begin(), cardTone.end(),
                           global.CardPatchBank().Patch(127).Tone(4).Data().begin()));
    const Bytes note = Pattern(58, 6 + 1 + 98);
    EXPECT_TRUE(std::equal(note.begin(), note.end(),
                           global.CardRhythmBank().Rhythm(1).Note(98).Data().begin()));
    // The system window values are 10 × i, so preview top is i = 7 and scale-tune left is i = 4.
    // Scale tune 17 was seeded 7 + 17.
    EXPECT_EQ(global.System().PreviewWindow.Top, 70);
    EXPECT_EQ(global.System().ScaleTuneWindow.Left, 40);
    const Bytes tune = Pattern(12, 7 + 17);
    EXPECT_TRUE(std::equal(tune.begin(), tune.end(), global.System().ScaleTune(17).Data().begin()));

    // What loads writes back byte for byte.
    pc::TByteWriter file;
    library.WriteLibrary(file);
    EXPECT_EQ(file.Bytes(), lib.bytes);
}

TEST_F(ElementFilesTest, LibraryCutShortKeepsWhatWasRead) {
    const LibraryBytes lib = BuildLibrary();
    struct Case {
        const char* what;
        std::size_t length;
        int elements;
        int comments;
        bool whole;
    } cases[] = {
        {"after the window fields", lib.headerEnd, 0, 3, true},
        {"inside the patch's name", lib.headerEnd + 5, 1, 3, false},
        {"inside the patch's common block", lib.headerEnd + 2 + 135 - 2 + 120 + 40, 1, 3, false},
        {"inside the next type code", lib.patchEnd + 1, 1, 3, false},
        {"at a record's end", lib.bankEnd, 2, 3, true},
        {"inside the global's system", lib.bytes.size() - 10, 3, 3, false},
    };
    // Every cut keeps the three comment lines. ReadLibrary reports the read as whole only when the
    // cut falls between records, and an element cut inside still counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes cut(lib.bytes.begin(),
                        lib.bytes.begin() + static_cast<std::ptrdiff_t>(c.length));
        TLibrary library;
        pc::TByteReader reader(cut);
        EXPECT_EQ(library.ReadLibrary(reader), c.whole);
        EXPECT_EQ(library.Count(), c.elements);
        EXPECT_EQ(library.Comment.Count(), c.comments);
    }

    // The patch cut inside its common block keeps the bytes read and the defaults after them.
    const std::size_t at = lib.headerEnd + 2 + 133 + 120 + 40;
    const Bytes cut(lib.bytes.begin(), lib.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    TLibrary library;
    pc::TByteReader reader(cut);
    library.ReadLibrary(reader);
    auto& patch = dynamic_cast<TPatch&>(library.Elem(0));
    EXPECT_EQ(patch.Number, 17);
    EXPECT_EQ(patch.GetName(), "Fretless");
    EXPECT_EQ(patch.Common->GetParam(30), Pattern(73, 40)[30]);
    EXPECT_EQ(patch.Common->GetParam(44), 1);
    const TTone fresh(2);
    EXPECT_EQ(patch.Tone(2).Image, fresh.Image);
}

TEST_F(ElementFilesTest, UnknownTypeCodeLoadsNothing) {
    LibraryBytes lib = BuildLibrary();
    // The low byte of the bank's type code becomes 9, which the reader does not know. The whole
    // file is refused, not just the bank, and the library keeps its old element, comment, file
    // name and unsaved state.
    lib.bytes[lib.patchEnd] = 9;
    WriteFile(Path("Bad.Lib"), lib.bytes);

    TLibrary library;
    library.Add(std::make_unique<TPatch>(nullptr));
    library.Comment.Add("kept");
    library.FileName = Path("Old.Lib");
    library.Saved = false;
    dialogs.ExpectMessage("Error Loading Library: Bad.Lib is not a library file.");
    EXPECT_FALSE(library.LoadFromFile(Path("Bad.Lib")));
    EXPECT_EQ(library.Count(), 1);
    EXPECT_EQ(library.Comment[0], "kept");
    EXPECT_EQ(library.FileName, Path("Old.Lib"));
    EXPECT_FALSE(library.Saved);
}

// A file that is no library (empty, foreign bytes, or cut short before its elements begin) is
// refused aloud and leaves the library as it was: loaded, it would be an empty library that a
// save writes over the file.
TEST_F(ElementFilesTest, AFileThatIsNoLibraryIsRefused) {
    const LibraryBytes lib = BuildLibrary();
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(45);
    Bytes noise(3000);
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"zero bytes", {}},
        {"random bytes", noise},
        {"cut inside the comment", Bytes(lib.bytes.begin(), lib.bytes.begin() + 13)},
        {"cut inside the window fields",
         Bytes(lib.bytes.begin(),
               lib.bytes.begin() + static_cast<std::ptrdiff_t>(lib.headerEnd) - 3)},
        {"a comment without its end", {3, 0, 'a', 'b', 'c'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Path("Odd.Lib"), c.bytes);
        TLibrary library;
        library.Add(std::make_unique<TPatch>(nullptr));
        library.Comment.Add("kept");
        library.FileName = Path("Old.Lib");
        library.Saved = false;
        dialogs.ExpectMessage("Error Loading Library: Odd.Lib is not a library file.");
        EXPECT_FALSE(library.LoadFromFile(Path("Odd.Lib")));
        EXPECT_TRUE(dialogs.steps.empty());
        EXPECT_EQ(library.Count(), 1);
        EXPECT_EQ(library.Comment[0], "kept");
        EXPECT_EQ(library.FileName, Path("Old.Lib"));
        EXPECT_FALSE(library.Saved);
    }
    // An empty library is ten bytes and no refusal.
    WriteFile(Path("Empty.Lib"), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    TLibrary empty;
    EXPECT_TRUE(empty.LoadFromFile(Path("Empty.Lib")));
    EXPECT_EQ(empty.Count(), 0);
}

// A library whose file ends inside an element loads what was read, says so, and stays saved, so
// that nothing writes over the file unless the user saves it.
TEST_F(ElementFilesTest, ALibraryLoadedInPartSaysSoAndLeavesItsFileAlone) {
    const LibraryBytes lib = BuildLibrary();
    // The cut falls 40 bytes into the performance bank, after the whole patch; the partial bank
    // counts as well, so Count is 2.
    const Bytes cut(lib.bytes.begin(),
                    lib.bytes.begin() + static_cast<std::ptrdiff_t>(lib.patchEnd) + 40);
    WriteFile(Path("Cut.Lib"), cut);
    TLibrary library;
    dialogs.ExpectMessage("Cut.Lib ends inside an element: the library was loaded only in part. "
                          "The file stays as it is until you save the library.");
    EXPECT_TRUE(library.LoadFromFile(Path("Cut.Lib")));
    EXPECT_TRUE(dialogs.steps.empty());
    EXPECT_EQ(library.Count(), 2);
    EXPECT_EQ(library.FileName, Path("Cut.Lib"));
    EXPECT_TRUE(library.Saved);
    // Loading in part does not write the file back.
    EXPECT_EQ(ReadFile(Path("Cut.Lib")), cut);
}

// A ".Lib" file carries no mark of its layout: a library opened by the import command, or an
// exported one opened normally, would be read from the wrong places. Each element's messages
// must begin and end where the layout in force has them, or the file is refused whole.
class LibraryLayoutTest : public ElementFilesTest {
protected:
    // The import and export commands' layout, in force for the scope.
    struct TLayout {
        TQuintaron& state;
        // Sets the shared layout flag for the object's lifetime. The destructor resets it to the
        // normal layout, not to whatever it was before.
        TLayout(TQuintaron& s, bool importExport) : state(s) {
            state.ImportExportMode = importExport;
        }
        ~TLayout() { state.ImportExportMode = false; }
    };

    // Every kind of element, each with a mark in a data byte both layouts keep.
    static void Fill(TLibrary& library) {
        // Eight elements, one of each kind, each with a marked byte, so a load can be checked
        // element by element.
        auto patch = std::make_unique<TPatch>(nullptr);
        patch->SetName("Lead", false);
        patch->Tone(3).Data()[100] = 0x21;
        library.Add(std::move(patch));
        auto performance = std::make_unique<TPerformance>(nullptr);
        performance->SetName("Split", false);
        performance->Part(16).Data()[18] = 0x22;
        library.Add(std::move(performance));
        auto rhythm = std::make_unique<TRhythm>(nullptr);
        rhythm->Note(98).Data()[57] = 0x23;
        library.Add(std::move(rhythm));
        auto system = std::make_unique<TSystem>(nullptr);
        system->Common->Data()[39] = 0x24;
        library.Add(std::move(system));
        auto patches = std::make_unique<TPatchBank>(nullptr);
        patches->Patch(127).Tone(4).Data()[128] = 0x25;
        library.Add(std::move(patches));
        auto performances = std::make_unique<TPerformanceBank>(nullptr);
        performances->Performance(31).SetName("Last", false);
        library.Add(std::move(performances));
        library.Add(std::make_unique<TRhythmBank>(nullptr));
        auto global = std::make_unique<TGlobal>(nullptr);
        global->System().ScaleTune(17).Data()[11] = 0x26;
        library.Add(std::move(global));
    }

    // A library holding elem alone, written in the layout given.
    static Bytes Written(std::unique_ptr<TLibElem> elem, TQuintaron& state, bool importExport) {
        // The layout is in force only while writing, so the caller is back in the normal layout
        // when this returns.
        TLibrary library;
        library.Add(std::move(elem));
        TLayout layout(state, importExport);
        pc::TByteWriter file;
        library.WriteLibrary(file);
        return file.Bytes();
    }

    // A library with something in it that a refused file must leave as it was.
    static void Prepare(TLibrary& library, const std::string& fileName) {
        library.Add(std::make_unique<TPatch>(nullptr)).SetName("Kept", false);
        library.Comment.Add("kept");
        library.FileName = fileName;
        library.Saved = false;
    }

    // Checks that the library still holds only what Prepare gave it: one patch named "Kept", the
    // comment, the old file name and the unsaved state.
    void ExpectUnchanged(TLibrary& library, const std::string& fileName) {
        ASSERT_EQ(library.Count(), 1);
        EXPECT_EQ(library.Elem(0).GetName(), "Kept");
        EXPECT_EQ(library.Comment[0], "kept");
        EXPECT_EQ(library.FileName, fileName);
        EXPECT_FALSE(library.Saved);
    }

    static std::string Refusal(const std::string& file) {
        return "Error Loading Library: " + file + " " + MessagesOutOfPlaceText;
    }
};

TEST_F(LibraryLayoutTest, EachLayoutLoadsInItsOwnModeAndIsRefusedInTheOther) {
    // The same library saved once in each layout, through the save dialog.
    TLibrary source;
    Fill(source);
    for (bool importExport : {false, true}) {
        TLayout layout(state, importExport);
        dialogs.ExpectSave("Save Library", Path(importExport ? "Export.Lib" : "Normal.Lib"));
        ASSERT_TRUE(source.SaveFile(true));
    }
    // Different sizes show that the export layout really drops bytes.
    ASSERT_NE(ReadFile(Path("Export.Lib")).size(), ReadFile(Path("Normal.Lib")).size());

    const struct {
        const char* what;
        const char* file;
        bool importExport;
        bool loads;
    } cases[] = {
        {"saved, opened", "Normal.Lib", false, true},
        {"exported, imported", "Export.Lib", true, true},
        {"saved, imported", "Normal.Lib", true, false},
        {"exported, opened", "Export.Lib", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TLibrary library;
        Prepare(library, Path("Old.Lib"));
        TLayout layout(state, c.importExport);
        dialogs.ExpectOpen("Load Library", Path(c.file));
        if (!c.loads) dialogs.ExpectMessage(Refusal(c.file));
        // A refusal leaves the prepared library untouched; a load in the matching layout brings
        // back all eight marks.
        EXPECT_EQ(library.OpenFile(), c.loads);
        EXPECT_TRUE(dialogs.steps.empty());
        if (!c.loads) {
            ExpectUnchanged(library, Path("Old.Lib"));
            continue;
        }
        ASSERT_EQ(library.Count(), 8);
        auto& patch = dynamic_cast<TPatch&>(library.Elem(0));
        EXPECT_EQ(patch.GetName(), "Lead");
        EXPECT_EQ(patch.Tone(3).GetParam(100), 0x21);
        // The patch's common image carries a valid checksum after the load.
        EXPECT_TRUE(CheckSysExChecksum(patch.Common->Image));
        auto& performance = dynamic_cast<TPerformance&>(library.Elem(1));
        EXPECT_EQ(performance.GetName(), "Split");
        EXPECT_EQ(performance.Part(16).GetParam(18), 0x22);
        EXPECT_EQ(dynamic_cast<TRhythm&>(library.Elem(2)).Note(98).GetParam(57), 0x23);
        EXPECT_EQ(dynamic_cast<TSystem&>(library.Elem(3)).Common->GetParam(39), 0x24);
        EXPECT_EQ(dynamic_cast<TPatchBank&>(library.Elem(4)).Patch(127).Tone(4).GetParam(128),
                  0x25);
        EXPECT_EQ(dynamic_cast<TPerformanceBank&>(library.Elem(5)).Performance(31).GetName(),
                  "Last");
        EXPECT_EQ(dynamic_cast<TGlobal&>(library.Elem(7)).System().ScaleTune(17).GetParam(11),
                  0x26);
    }
}

// An export is a copy for the instrument's software in a layout that drops bytes: the library,
// element or global set keeps its own file name and saved state, and one exported over its own
// file no longer counts as saved, since that file no longer holds it whole.
TEST_F(LibraryLayoutTest, AnExportLeavesTheOwnFileAndSavedStateAsTheyWere) {
    TLibrary exported;
    Fill(exported);
    TPatch patch(nullptr);
    TGlobal global(nullptr);
    const struct {
        const char* what;
        TLibElem& elem;
        const char* title;
        std::function<bool()> save;
        // The main window's commands follow the saved state the export changed.
        bool menusFollow;
    } cases[] = {
        {"Library", exported, "Save Library", [&] { return exported.SaveFile(true); }, true},
        {"Patch", patch, "Save SysEx", [&] { return patch.SaveSysExFile(true); }, false},
        {"Global", global, "Save Global", [&] { return global.SaveGlobalFile(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string own = Path(std::string(c.what) + ".Own");
        // Each case starts with the element saved in its own file.
        c.elem.FileName = own;
        c.elem.Saved = true;
        TLayout layout(state, true);

        // Exporting to another file leaves FileName and Saved as they were.
        dialogs.ExpectSave(c.title, Path(std::string(c.what) + ".Copy"));
        EXPECT_TRUE(c.save());
        EXPECT_TRUE(pc::FileExists(Path(std::string(c.what) + ".Copy")));
        EXPECT_EQ(c.elem.FileName, own);
        EXPECT_TRUE(c.elem.Saved);

        // Exporting over its own file keeps FileName but clears Saved, since that file now holds
        // the shorter layout.
        dialogs.ExpectSave(c.title, own);
        const int menus = ui.menuUpdates;
        EXPECT_TRUE(c.save());
        EXPECT_EQ(c.elem.FileName, own);
        EXPECT_FALSE(c.elem.Saved);
        // Only the library's export is expected to refresh the main window's menus.
        if (c.menusFollow) {
            EXPECT_GT(ui.menuUpdates, menus);
        }
    }
    EXPECT_TRUE(dialogs.steps.empty());
}

// Every kind whose layouts differ is caught on its own, either way round; a rhythm set's two
// layouts are the same bytes and load either way.
TEST_F(LibraryLayoutTest, EveryKindReadInTheOtherLayoutIsRefused) {
    const struct {
        const char* what;
        std::function<std::unique_ptr<TLibElem>()> make;
        bool sameInBoth;
    } kinds[] = {
        {"patch", [] { return std::make_unique<TPatch>(nullptr); }, false},
        {"performance", [] { return std::make_unique<TPerformance>(nullptr); }, false},
        {"system", [] { return std::make_unique<TSystem>(nullptr); }, false},
        {"patch bank", [] { return std::make_unique<TPatchBank>(nullptr); }, false},
        {"performance bank", [] { return std::make_unique<TPerformanceBank>(nullptr); }, false},
        {"global set", [] { return std::make_unique<TGlobal>(nullptr); }, false},
        {"rhythm set", [] { return std::make_unique<TRhythm>(nullptr); }, true},
        {"rhythm bank", [] { return std::make_unique<TRhythmBank>(nullptr); }, true},
    };
    for (const auto& kind : kinds) {
        // writtenShort picks the layout written, and the read then uses the other one.
        for (bool writtenShort : {false, true}) {
            SCOPED_TRACE(std::string(kind.what) + (writtenShort ? ", exported" : ", saved"));
            WriteFile(Path("One.Lib"), Written(kind.make(), state, writtenShort));
            TLibrary library;
            Prepare(library, Path("Old.Lib"));
            TLayout layout(state, !writtenShort);
            if (!kind.sameInBoth) dialogs.ExpectMessage(Refusal("One.Lib"));
            EXPECT_EQ(library.LoadFromFile(Path("One.Lib")), kind.sameInBoth);
            EXPECT_TRUE(dialogs.steps.empty());
            if (kind.sameInBoth)
                EXPECT_EQ(library.Count(), 1);
            else
                ExpectUnchanged(library, Path("Old.Lib"));
        }
    }
}

// A message that is damaged where it begins or ends refuses the file as well; a file that ends
// inside a message is still loaded in part.
TEST_F(LibraryLayoutTest, AMessageDamagedAtItsFrameRefusesTheFile) {
    // A single default patch in the normal layout.
    const Bytes written = Written(std::make_unique<TPatch>(nullptr), state, false);
    // The record's messages start after the base fields and the 60 window values.
    const std::size_t messages = 10 + 2 + 13 + 80 + 32 + 1 + 1 + 2 + 2 + 2 + 120;
    // The first message begins with F0, the SysEx start byte, at offset 265: a 10-byte header, 135
    // base bytes and 120 bytes of window values.
    ASSERT_EQ(written[messages], 0xF0);
    const struct {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    } cases[] = {
        {"start of the common block", messages, 0x00},
        {"manufacturer id", messages + 1, 0x42},
        {"model id", messages + 3, 0x6B},
        {"command", messages + 4, 0x11},
        {"end of the common block", messages + 83, 0x00},
        {"end of the last tone", written.size() - 1, 0x00},
    };
    // The common message is 84 bytes, so offset 83 is its closing byte; the file's last byte
    // closes the last tone. Each damaged frame refuses the whole file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = written;
        bytes[c.at] = c.value;
        WriteFile(Path("Damaged.Lib"), bytes);
        TLibrary library;
        Prepare(library, Path("Old.Lib"));
        dialogs.ExpectMessage(Refusal("Damaged.Lib"));
        EXPECT_FALSE(library.LoadFromFile(Path("Damaged.Lib")));
        ExpectUnchanged(library, Path("Old.Lib"));
    }

    // Another device id is no damage.
    Bytes otherDevice = written;
    // A different device byte still loads.
    otherDevice[messages + 2] = 0x1F;
    WriteFile(Path("Device.Lib"), otherDevice);
    TLibrary device;
    EXPECT_TRUE(device.LoadFromFile(Path("Device.Lib")));
    EXPECT_EQ(device.Count(), 1);

    // Dropping the last byte makes the file end inside a message, so it loads in part instead of
    // being refused.
    const Bytes cut(written.begin(), written.end() - 1);
    WriteFile(Path("Cut.Lib"), cut);
    TLibrary library;
    dialogs.ExpectMessage("Cut.Lib ends inside an element: the library was loaded only in part. "
                          "The file stays as it is until you save the library.");
    EXPECT_TRUE(library.LoadFromFile(Path("Cut.Lib")));
    EXPECT_EQ(library.Count(), 1);
}

TEST_F(ElementFilesTest, OverlongLengthBytesAreClamped) {
    // The header is the 0xFFFF terminator and four -1 values, 10 bytes. The name length then sits
    // at offset 12 (after the 2-byte type) and the file name length at 25 (after the 13-byte name
    // field).
    Bytes b;
    I16(b, 0xFFFF);
    for (int i = 0; i < 4; ++i)
        I16(b, -1);
    BaseFields fields{etPatch, "ABCDEFGHIJKL", std::string(79, 'f')};
    fields.number = 3;
    Base(b, fields);
    b[10 + 2] = 200;      // name length
    b[10 + 2 + 13] = 255; // file name length
    for (int i = 0; i < 60; ++i)
        I16(b, 0);
    Append(b, PatchMessages(0x11020000, "X", 1));
    TLibrary library;
    pc::TByteReader reader(b);
    // Lengths of 200 and 255 exceed the 12- and 79-byte fields. The reader keeps only each field's
    // bytes, and the writer stores the clamped lengths 12 and 79.
    library.ReadLibrary(reader);
    ASSERT_EQ(library.Count(), 1);
    EXPECT_EQ(library.Elem(0).Name, "ABCDEFGHIJKL");
    EXPECT_EQ(library.Elem(0).FileName, std::string(79, 'f'));
    EXPECT_EQ(library.Elem(0).Number, 3);
    pc::TByteWriter file;
    library.WriteLibrary(file);
    EXPECT_EQ(file.Bytes()[12], 12);
    EXPECT_EQ(file.Bytes()[25], 79);
}

TEST_F(ElementFilesTest, LoadingReplacesTheElements) {
    // Opening replaces the two rhythms with the file's three elements and refreshes the menus. The
    // open dialog starts in the default data folder with a .Lib filter.
    const LibraryBytes lib = BuildLibrary();
    WriteFile(Path("Built.Lib"), lib.bytes);
    TLibrary library;
    library.Add(std::make_unique<TRhythm>(nullptr));
    library.Add(std::make_unique<TRhythm>(nullptr));
    dialogs.ExpectOpen("Load Library", Path("Built.Lib"));
    const int menus = ui.menuUpdates;
    EXPECT_TRUE(library.OpenFile());
    EXPECT_EQ(library.Count(), 3);
    EXPECT_EQ(library.Elem(0).Type, etPatch);
    EXPECT_GT(ui.menuUpdates, menus);
    EXPECT_EQ(dialogs.requests.back().InitialDir, Path("Quintaron"));
    EXPECT_EQ(dialogs.requests.back().Filter, "Lib file|*.Lib");
    EXPECT_EQ(dialogs.requests.back().DefaultExt, "Lib");
}

// Leaving the open dialog with Cancel loads nothing, and a library with changes not yet saved
// still asks to be saved: only a file read makes it saved.
TEST_F(ElementFilesTest, ACancelledOpenLeavesAnUnsavedLibraryUnsaved) {
    TLibrary library;
    library.Add(std::make_unique<TRhythm>(nullptr)).SetModified();
    ASSERT_FALSE(library.Saved);
    dialogs.ExpectOpen("Load Library", "");
    const int menus = ui.menuUpdates;
    EXPECT_FALSE(library.OpenFile());
    EXPECT_FALSE(library.Saved);
    EXPECT_EQ(library.Count(), 1);
    EXPECT_GT(ui.menuUpdates, menus);
}

TEST_F(ElementFilesTest, CommentLinesAndLongFileNames) {
    pc::TStringList lines;
    // 70000 bytes are cut to 65534 when written, since a length of 0xFFFF would read as the end
    // marker. The output is 2 + 65534 bytes, then 2 + 1 for "x", then the 2-byte marker, and the
    // reader stops exactly at the end.
    lines.Add(std::string(70000, 'c'));
    lines.Add("x");
    pc::TByteWriter file;
    WriteStrings(file, lines);
    ASSERT_EQ(file.Size(), 2 + 65534 + 2 + 1 + 2);
    pc::TByteReader reader(file.Bytes());
    pc::TStringList read;
    ReadStrings(reader, read);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read[0].size(), 65534u);
    EXPECT_EQ(read[1], "x");
    EXPECT_TRUE(reader.Eof());

    // A file name too long for the 79-byte field is stored as its last component only;
    // StoredFileName leaves a name that fits as it is.
    TPatch patch(nullptr);
    patch.FileName = "/" + std::string(90, 'd') + "/Bass.Syx";
    pc::TByteWriter record;
    patch.WriteRecord(record);
    pc::TByteReader recordReader(record.Bytes());
    // Skip the type code and the name field to reach the file name.
    recordReader.ReadI16();
    recordReader.ReadShortString(12);
    EXPECT_EQ(recordReader.ReadShortString(79), "Bass.Syx");
    EXPECT_EQ(StoredFileName("/short/Bass.Syx"), "/short/Bass.Syx");
}

TEST_F(ElementFilesTest, SaveLibraryThroughTheDialog) {
    TLibrary library;
    FakeView view;
    view.left = 5;
    view.top = 6;
    view.width = 700;
    view.height = 500;
    library.Editor = &view;
    library.EditorOpen = true;
    library.Add(std::make_unique<TPatch>(nullptr)).SetModified();
    ASSERT_FALSE(library.Saved);
    // A parameter page of the patch, open.
    FakeView page;
    TEditorSlot& slot = dynamic_cast<TPatch&>(library.Elem(0)).Common->CommonWindow;
    slot.Window = &page;
    slot.Open = true;

    // A cancelled dialog leaves the library unsaved and named Untitled.Lib.
    dialogs.ExpectSave("Save Library", "");
    EXPECT_FALSE(library.SaveFile(false));
    EXPECT_FALSE(library.Saved);
    EXPECT_EQ(library.FileName, "Untitled.Lib");

    // The window, which shows the new name, is refreshed once by the save.
    const int updates = view.updates;
    dialogs.ExpectSave("Save Library", Path("Mine.Lib"));
    EXPECT_TRUE(library.SaveFile(false));
    EXPECT_TRUE(library.Saved);
    EXPECT_EQ(library.FileName, Path("Mine.Lib"));
    // The library window, which shows the new name, is refreshed exactly once.
    EXPECT_EQ(view.updates, updates + 1);
    // The page's caption names the library too; its undo entries still fit the data.
    EXPECT_EQ(page.updates, 1);
    EXPECT_EQ(page.undoClears, 0);
    // The size and position are taken from the open editor when saving: width 700, and left 5
    // lands at offset 6, after the empty comment's terminator, the width and the height.
    EXPECT_EQ(library.Width, 700);
    const Bytes saved = ReadFile(Path("Mine.Lib"));
    // A 10-byte header plus one patch record: 135 base bytes + 120 window values + 644 message
    // bytes = 899.
    EXPECT_EQ(saved.size(), 10u + 899u);
    EXPECT_EQ(saved[6], 5);

    // Its own file again: straight, no dialog.
    library.Elem(0).SetModified();
    EXPECT_TRUE(library.SaveFile(false));
    EXPECT_TRUE(library.Saved);

    // Asked for a name that exists: No changes nothing.
    library.Elem(0).SetModified();
    dialogs.ExpectSave("Save Library", Path("Mine.Lib"));
    // Answering mrNo to the overwrite question cancels the save and leaves the library unsaved.
    dialogs.ExpectMessage("File Alredy Exist. Overwrite it ?", mrNo);
    EXPECT_FALSE(library.SaveFile(true));
    EXPECT_FALSE(library.Saved);
    // The views are locals that are destroyed before the library, so the pointers to them are
    // cleared first.
    library.Editor = nullptr;
    library.EditorOpen = false;
    slot.Window = nullptr;
    slot.Open = false;
}

TEST_F(ElementFilesTest, SortByEachKey) {
    TLibrary library;
    struct Entry {
        std::int16_t type;
        const char* name;
        double modified, created;
    } entries[] = {
        {etPatchBank, "Brass", 3, 0.5},
        {etSystem, "bass", 1, 0.25},
        {etPatch, "Choir", 2, 0.75},
        {etRhythmBank, "alto", 4, 0.1},
    };
    for (const Entry& e : entries) {
        auto elem = CreateElemByType(e.type, nullptr);
        elem->Name = e.name;
        elem->ModifiedDate = e.modified;
        elem->ModifiedTime = 0;
        elem->CreatedDate = 10;
        elem->CreatedTime = e.created;
        // A patch's GetName reads the name set through SetName, not the Name field.
        if (e.type == etPatch) elem->SetName(e.name, false);
        library.Add(std::move(elem));
    }
    auto names = [&] {
        std::string all;
        for (int i = 0; i < library.Count(); ++i)
            all += library.Elem(i).GetName() + ",";
        return all;
    };
    // Name order ignores case.
    library.Sort(skName);
    EXPECT_EQ(names(), "alto,bass,Brass,Choir,");
    library.Sort(skModified);
    // Modified dates 1, 2, 3 and 4 give bass, Choir, Brass, alto.
    EXPECT_EQ(names(), "bass,Choir,Brass,alto,");
    library.Sort(skType);
    // Type order puts the patch, the patch bank, the rhythm bank and the system in that sequence.
    EXPECT_EQ(names(), "Choir,Brass,alto,bass,");
    library.Sort(skCreated);
    // Every creation date is 10, so the creation time alone decides.
    EXPECT_EQ(names(), "alto,bass,Brass,Choir,");

    // Same day: the time decides.
    library.Elem(0).ModifiedDate = 5;
    library.Elem(0).ModifiedTime = 0.9;
    library.Elem(1).ModifiedDate = 5;
    library.Elem(1).ModifiedTime = 0.1;
    library.Sort(skModified);
    EXPECT_EQ(library.Elem(2).GetName(), "bass");
    EXPECT_EQ(library.Elem(3).GetName(), "alto");
}

TEST_F(ElementFilesTest, TakeElemMovesBetweenLibraries) {
    TLibrary source;
    TLibrary target;
    target.Add(std::make_unique<TSystem>(nullptr));
    for (const char* name : {"One", "Two", "Three"})
        source.Add(std::make_unique<TPatchBank>(nullptr)).Name = name;
    source.Elem(1).Selected = true;
    TLibElem* moved = &source.Elem(1);
    // TakeElem removes element 1 from source and appends the same object to target, re-owned and
    // deselected. The bank's own members then reach target as their root.
    target.TakeElem(source, 1);
    ASSERT_EQ(source.Count(), 2);
    EXPECT_EQ(source.Elem(0).Name, "One");
    EXPECT_EQ(source.Elem(1).Name, "Three");
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(&target.Elem(1), moved);
    EXPECT_EQ(moved->Owner, &target);
    EXPECT_FALSE(moved->Selected);
    EXPECT_EQ(static_cast<TBank*>(moved)->Elem(0).Root(), &target);
}

// ---- ".Syx" ----

TEST_F(ElementFilesTest, SaveSysExAsksForAnUntitledElementThenSavesStraight) {
    TPatch patch(nullptr);
    patch.SetName("Organ", false);
    // An untitled patch goes through the dialog, and cancelling it saves nothing. The dialog
    // starts in the default data folder, which exists after the call.
    dialogs.ExpectSave("Save SysEx", "");
    EXPECT_FALSE(patch.SaveSysExFile(false));
    EXPECT_FALSE(patch.Saved);
    EXPECT_EQ(dialogs.requests[0].InitialDir, Path("Quintaron"));
    EXPECT_EQ(dialogs.requests[0].FileName, "Untitled.Syx");
    EXPECT_EQ(dialogs.requests[0].Filter, "Syx file|*.Syx");
    EXPECT_EQ(dialogs.requests[0].DefaultExt, "Syx");
    EXPECT_TRUE(pc::DirectoryExists(Path("Quintaron")));

    dialogs.ExpectSave("Save SysEx", Path("Organ.Syx"));
    EXPECT_TRUE(patch.SaveSysExFile(false));
    EXPECT_TRUE(patch.Saved);
    EXPECT_EQ(patch.FileName, Path("Organ.Syx"));
    EXPECT_EQ(ReadFile(Path("Organ.Syx")), SysExOf(patch));

    // Once saved, a renamed patch saves straight to the same file without a dialog.
    patch.SetName("Organ 2", false);
    EXPECT_TRUE(patch.SaveSysExFile(false));
    EXPECT_EQ(ReadFile(Path("Organ.Syx")), SysExOf(patch));

    // Asking for a name again proposes the folder of the current file. mrNo keeps the old content,
    // and mrYes writes over it.
    dialogs.ExpectSave("Save SysEx", Path("Organ.Syx"));
    dialogs.ExpectMessage("File Alredy Exist. Overwrite it ?", mrNo);
    patch.SetName("Organ 3", false);
    EXPECT_FALSE(patch.SaveSysExFile(true));
    EXPECT_NE(ReadFile(Path("Organ.Syx")), SysExOf(patch));
    EXPECT_EQ(dialogs.requests.back().InitialDir, dir);

    dialogs.ExpectSave("Save SysEx", Path("Organ.Syx"));
    dialogs.ExpectMessage("File Alredy Exist. Overwrite it ?", mrYes);
    EXPECT_TRUE(patch.SaveSysExFile(true));
    EXPECT_EQ(ReadFile(Path("Organ.Syx")), SysExOf(patch));
}

TEST_F(ElementFilesTest, NamesFromWindowsOrMissingFoldersAreNeverWrittenUnasked) {
    TPatch patch(nullptr);
    patch.Saved = true;
    // Windows paths, bare names and paths in missing folders each reopen the dialog, which
    // proposes the last component in the default data folder.
    for (const std::string& name :
         {std::string("C:\\Sounds\\Bass.Syx"), std::string("Bass.Syx"), Path("none/Bass.Syx")}) {
        SCOPED_TRACE(name);
        patch.FileName = name;
        dialogs.ExpectSave("Save SysEx", "");
        EXPECT_FALSE(patch.SaveSysExFile(false));
        EXPECT_EQ(dialogs.requests.back().FileName, "Bass.Syx");
        EXPECT_EQ(dialogs.requests.back().InitialDir, Path("Quintaron"));
    }
}

// A stored name comes from a library file, which may have come from anyone: Save writes there
// straight only when the user chose or loaded that file during this run, or when it already
// holds a patch in either layout of its files.
TEST_F(ElementFilesTest, SaveSysExWritesStraightOnlyToChosenFilesOrItsOwnKind) {
    TPatch patch(nullptr);
    patch.SetName("Mine", false);
    const Bytes ownFile = SysExOf(patch);
    // Same size and framing as the patch file, but with another model byte.
    Bytes otherInstrument = ownFile;
    otherInstrument[3] = 0x6B;
    const auto text = [](const std::string& path) { WriteFile(path, NotesBytes()); };
    const std::vector<StraightCase> cases = {
        {"chosen in the save dialog this run, holding text since", "Chosen.Syx",
         [&](const std::string& path) {
             TPatch other(nullptr);
             dialogs.ExpectSave("Save SysEx", path);
             ASSERT_TRUE(other.SaveSysExFile(true));
             text(path);
         },
         true},
        {"loaded this run, holding text since", "Loaded.Syx",
         [&](const std::string& path) {
             WriteFile(path, ownFile);
             TPatch other(nullptr);
             dialogs.ExpectOpen("Load SysEx", path);
             ASSERT_TRUE(other.LoadSysExFile());
             text(path);
         },
         true},
        {"a patch file", "Patch.Syx", [&](const std::string& path) { WriteFile(path, ownFile); },
         true},
        {"a patch file in the import/export layout", "Short.Syx",
         [&](const std::string& path) {
             // The export layout writes the patch in 643 bytes, one fewer than the 644 of the
             // normal layout.
             state.ImportExportMode = true;
             WriteFile(path, SysExOf(patch));
             state.ImportExportMode = false;
             ASSERT_EQ(ReadFile(path).size(), 643u);
         },
         true},
        {"a text file", "notes.txt", text, false},
        {"another instrument's data sets of a patch's size", "Other.Syx",
         [&](const std::string& path) { WriteFile(path, otherInstrument); }, false},
        {"a performance file", "Performance.Syx",
         [&](const std::string& path) {
             TPerformance performance(nullptr);
             WriteFile(path, SysExOf(performance));
         },
         false},
        {"chosen as a global set's file", "Whole.Glb",
         [&](const std::string& path) {
             TGlobal global(nullptr);
             dialogs.ExpectSave("Save Global", path);
             ASSERT_TRUE(global.SaveGlobalFile(true));
         },
         false},
        {"missing, in an existing folder", "Missing.Syx", [](const std::string&) {}, false},
    };
    ExpectStraightOnlyWhere(
        patch, [&] { return patch.SaveSysExFile(false); }, [&] { return SysExOf(patch); },
        "Save SysEx", cases);
}

TEST_F(ElementFilesTest, LoadSysExNamesBanksAfterTheFile) {
    TPatchBank source(nullptr);
    source.Patch(77).SetName("Seventy", false);
    // The bank file's name has two dots, and only the text before the first one names the bank.
    WriteFile(Path("Strings.v1.syx"), SysExOf(source));

    TLibrary library;
    auto& bank = static_cast<TPatchBank&>(library.Add(std::make_unique<TPatchBank>(nullptr)));
    FakeView view;
    bank.Editor = &view;
    bank.EditorOpen = true;
    dialogs.ExpectOpen("Load SysEx", Path("Strings.v1.syx"));
    // Loading into a bank inside a library refreshes its open editor once and leaves the library
    // unsaved.
    EXPECT_TRUE(bank.LoadSysExFile());
    EXPECT_EQ(bank.GetName(), "Strings");
    EXPECT_EQ(bank.FileName, Path("Strings.v1.syx"));
    EXPECT_EQ(bank.Patch(77).GetName(), "Seventy");
    EXPECT_EQ(view.updates, 1);
    EXPECT_FALSE(library.Saved);
    // Cleared before the local view is destroyed.
    bank.Editor = nullptr;
    bank.EditorOpen = false;

    TPatch patch(nullptr);
    WriteFile(Path("Lead.syx"), SysExOf(source.Patch(77)));
    dialogs.ExpectOpen("Load SysEx", Path("Lead.syx"));
    EXPECT_TRUE(patch.LoadSysExFile());
    EXPECT_EQ(patch.GetName(), "Seventy");
    // A single patch takes its name from its data, and Name stays empty.
    EXPECT_EQ(patch.Name, "");
}

TEST_F(ElementFilesTest, ForeignSysExFilesAreRefusedAndChangeNothing) {
    TPatch source(nullptr);
    source.SetName("Good", false);
    const Bytes good = SysExOf(source);
    auto corrupt = [&](auto change) {
        Bytes bytes = good;
        change(bytes);
        return bytes;
    };
    // Five messages of the right total size, but framed differently.
    Bytes reframed = DataSet(0x03000000, Bytes(129, 1));
    Append(reframed, DataSet(0x03001000, Bytes(73, 1)));
    for (int t = 0; t < 3; ++t)
        Append(reframed, DataSet(0x03001200, Bytes(129, 1)));
    ASSERT_EQ(reframed.size(), good.size());

    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"one byte short", Bytes(good.begin(), good.end() - 1)},
        {"another maker", corrupt([](Bytes& b) { b[1] = 0x43; })},
        {"another model", corrupt([](Bytes& b) { b[3] = 0x6B; })},
        {"a data request", corrupt([](Bytes& b) { b[4] = 0x11; })},
        {"a data byte of 80H", corrupt([](Bytes& b) { b[30] = 0x80; })},
        {"a missing F7", corrupt([](Bytes& b) { b[83] = 0x00; })},
        {"other message lengths", reframed},
    };
    // Each refusal leaves the common image as before and the file name as Untitled.Syx.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Path("Bad.Syx"), c.bytes);
        TPatch patch(nullptr);
        patch.SetName("Mine", false);
        const auto before = patch.Common->Image;
        dialogs.ExpectOpen("Load SysEx", Path("Bad.Syx"));
        dialogs.ExpectMessage("Incorrect SysEx File Type.");
        EXPECT_FALSE(patch.LoadSysExFile());
        EXPECT_EQ(patch.Common->Image, before);
        EXPECT_EQ(patch.FileName, "Untitled.Syx");
    }

    TPatch patch(nullptr);
    // Choosing a folder in the open dialog fails with EISDIR, reported together with the path.
    dialogs.ExpectOpen("Load SysEx", dir);
    dialogs.ExpectMessage("Error Loadind Sysex: " + dir + ": " + std::strerror(EISDIR));
    EXPECT_FALSE(patch.LoadSysExFile());
}

TEST_F(ElementFilesTest, ImportExportFileLoadsOnlyInThatMode) {
    TSystem source(nullptr);
    source.Common->Data()[60] = 0x11;
    source.Common->Data()[39] = 0x22;
    state.ImportExportMode = true;
    WriteFile(Path("Short.Syx"), SysExOf(source));
    state.ImportExportMode = false;
    // The exported system file is 442 bytes.
    ASSERT_EQ(ReadFile(Path("Short.Syx")).size(), 442u);

    TSystem system(nullptr);
    dialogs.ExpectOpen("Load SysEx", Path("Short.Syx"));
    dialogs.ExpectMessage("Incorrect SysEx File Type.");
    EXPECT_FALSE(system.LoadSysExFile());

    state.ImportExportMode = true;
    dialogs.ExpectOpen("Load SysEx", Path("Short.Syx"));
    EXPECT_TRUE(system.LoadSysExFile());
    EXPECT_EQ(system.Common->GetParam(39), 0x22);
    // Byte 60 reads back as 0 after the load from the short layout, while byte 39 is kept.
    EXPECT_EQ(system.Common->GetParam(60), 0);
    EXPECT_EQ(system.GetName(), "Short");
}

TEST_F(ElementFilesTest, SaveThatFailsHalfWayKeepsTheOldFile) {
    TPatchBank bank(nullptr);
    dialogs.ExpectSave("Save SysEx", Path("Bank.Syx"));
    // The first save writes the old Bank.Syx; the library's old file is a bare 10-byte header.
    ASSERT_TRUE(bank.SaveSysExFile(false));
    const Bytes old = ReadFile(Path("Bank.Syx"));
    TLibrary library;
    const Bytes oldLibrary = {0xFF, 0xFF, 1, 0, 2, 0, 3, 0, 4, 0};
    WriteFile(Path("Lib.Lib"), oldLibrary);
    library.FileName = Path("Lib.Lib");
    library.Add(std::make_unique<TPatchBank>(nullptr)).SetModified();
    ASSERT_FALSE(library.Saved);

    bank.Patch(0).SetName("Changed", false);
    bank.Saved = false;
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // A 4096-byte file size limit is smaller than either new file, so both writes fail part-way.
    const rlimit small{4096, limit.rlim_max};
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    dialogs.ExpectMessage("Error Saving Sysex: " + Path("Bank.Syx") + ": " + std::strerror(EFBIG));
    const bool savedBank = bank.SaveSysExFile(false);
    dialogs.ExpectMessage("Error Saving Library: " + Path("Lib.Lib") + ": " + std::strerror(EFBIG));
    const bool savedLibrary = library.SaveFile(false);
    // The limit and the handler are restored right after the two saves. No assertion comes in
    // between, since one that returned early would leave them in force.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(savedBank);
    EXPECT_FALSE(bank.Saved);
    EXPECT_EQ(ReadFile(Path("Bank.Syx")), old);
    EXPECT_FALSE(savedLibrary);
    EXPECT_FALSE(library.Saved);
    EXPECT_EQ(ReadFile(Path("Lib.Lib")), oldLibrary);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 3u); // the two files and the data folder; no temporary left behind
}

// ---- ".Glb" ----

// Every refusal of a file keeps its own text and says which file and why.
TEST_F(ElementFilesTest, EveryFileRefusalSaysWhichFileAndWhy) {
    // A folder that does not exist, so every save or load there fails with ENOENT; Folder.Syx is
    // made a directory, so loading it fails with EISDIR.
    const std::string missing = Path("Gone") + "/";
    std::filesystem::create_directories(Path("Folder.Syx"));
    const struct {
        const char* what;
        std::string path;
        const char* title;
        bool save;
        std::function<bool()> run;
        std::string text;
    } cases[] = {
        {"library saved", missing + "Live.Lib", "Save Library", true,
         [] { return TLibrary().SaveFile(true); }, "Error Saving Library"},
        {"library loaded", missing + "Live.Lib", "Load Library", false,
         [] { return TLibrary().OpenFile(); }, "Error Loading Library"},
        {"element saved", missing + "Organ.Syx", "Save SysEx", true,
         [] { return TPatch(nullptr).SaveSysExFile(true); }, "Error Saving Sysex"},
        {"element loaded", Path("Folder.Syx"), "Load SysEx", false,
         [] { return TPerformance(nullptr).LoadSysExFile(); }, "Error Loadind Sysex"},
        {"global set saved", missing + "Set.Glb", "Save Global", true,
         [] { return TGlobal(nullptr).SaveGlobalFile(true); }, "Error Saving Global"},
        {"global set loaded", missing + "Set.Glb", "Load Global", false,
         [] { return TGlobal(nullptr).LoadGlobalFile(); }, "Error Loadind Global"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.save)
            dialogs.ExpectSave(c.title, c.path);
        else
            dialogs.ExpectOpen(c.title, c.path);
        const int reason = c.path == Path("Folder.Syx") ? EISDIR : ENOENT;
        dialogs.ExpectMessage(c.text + (": " + c.path + ": ") + std::strerror(reason));
        EXPECT_FALSE(c.run());
    }
}

TEST_F(ElementFilesTest, GlobalFileRoundTrip) {
    TGlobal source(nullptr);
    source.CardPerformanceBank().Performance(30).SetName("Card perf", false);
    source.System().Common->Data()[5] = 0x21;
    dialogs.ExpectSave("Save Global", Path("Whole.Glb"));
    EXPECT_TRUE(source.SaveGlobalFile(false));
    EXPECT_TRUE(source.Saved);
    EXPECT_EQ(dialogs.requests.back().FileName, "Untitled.Glb");
    EXPECT_EQ(dialogs.requests.back().Filter, "Glb file|*.Glb");
    const Bytes file = ReadFile(Path("Whole.Glb"));
    // 226020 = 139 bytes for the set's own fields + two each of the patch bank (82571),
    // performance bank (21035) and rhythm bank (9017) + the system record (635). The file starts
    // with type code 7, low byte first.
    ASSERT_EQ(file.size(), 226020u);
    EXPECT_EQ(file[0], 7);
    EXPECT_EQ(file[1], 0);

    TGlobal global(nullptr);
    dialogs.ExpectOpen("Load Global", Path("Whole.Glb"));
    EXPECT_TRUE(global.LoadGlobalFile());
    EXPECT_EQ(global.GetName(), "Whole");
    EXPECT_EQ(global.FileName, Path("Whole.Glb"));
    EXPECT_EQ(global.CardPerformanceBank().Performance(30).GetName(), "Card perf");
    EXPECT_EQ(global.System().Common->GetParam(5), 0x21);
    // The record as saved, before the set was named after its file.
    global.Name = "Untitled";
    global.FileName = "Untitled.Glb";
    pc::TByteWriter same;
    global.WriteRecord(same);
    EXPECT_EQ(same.Bytes(), file);
}

// A global set loaded from its file holds other data than its library file: the library must
// ask to be saved, as it does after any other load into one of its elements.
TEST_F(ElementFilesTest, LoadingAGlobalFileMarksItsLibraryUnsaved) {
    TGlobal source(nullptr);
    source.UserPatchBank().Patch(3).SetName("From file", false);
    dialogs.ExpectSave("Save Global", Path("Set.Glb"));
    ASSERT_TRUE(source.SaveGlobalFile(true));

    TLibrary library;
    auto& global = static_cast<TGlobal&>(library.Add(std::make_unique<TGlobal>(nullptr)));
    FakeView view;
    global.Editor = &view;
    global.EditorOpen = true;
    // Zeroed so that the new modified date set by the load can be seen.
    global.ModifiedDate = global.ModifiedTime = 0;
    const int menuUpdates = ui.menuUpdates;
    dialogs.ExpectOpen("Load Global", Path("Set.Glb"));
    ASSERT_TRUE(global.LoadGlobalFile());
    EXPECT_EQ(global.UserPatchBank().Patch(3).GetName(), "From file");
    EXPECT_FALSE(library.Saved);
    // The date part of the fixture's fixed clock.
    EXPECT_EQ(global.ModifiedDate, std::trunc(element_fixtures::FixedNow()));
    EXPECT_GT(ui.menuUpdates, menuUpdates);
    EXPECT_EQ(view.updates, 1);
    global.Editor = nullptr;
    global.EditorOpen = false;

    // A file refused changes nothing, and the library stays saved.
    WriteFile(Path("Short.Glb"), Bytes{7, 0, 1});
    library.Saved = true;
    dialogs.ExpectOpen("Load Global", Path("Short.Glb"));
    dialogs.ExpectMessage("Error Loadind Global");
    EXPECT_FALSE(global.LoadGlobalFile());
    EXPECT_TRUE(library.Saved);
}

// A file dialog that cannot run is said as "Out of Resource"; nothing is read or written, and
// nothing passes for saved.
TEST_F(ElementFilesTest, AFileDialogThatFailsSaysOutOfResourceAndChangesNothing) {
    // Both file dialogs throw, and only the message box answers, checking that each message is an
    // error.
    class FailingDialogs : public TDialogs {
    public:
        bool OpenDialog(TFileDialogRequest&) override { throw pc::Exception("no dialog"); }
        bool SaveDialog(TFileDialogRequest&) override { throw pc::Exception("no dialog"); }
        TModalResult MessageDlg(const std::string& text, TMsgDlgType type,
                                TMsgDlgButtons) override {
            shown.push_back(text);
            EXPECT_EQ(type, TMsgDlgType::mtError);
            return mrOk;
        }
        std::vector<std::string> shown;
    } failing;
    // The failing dialogs replace the fixture's for these cases; the fixture's are put back before
    // the final checks.
    SetDialogs(&failing);

    TLibrary library;
    library.Saved = false;
    TPatch& patch = static_cast<TPatch&>(library.Add(std::make_unique<TPatch>(nullptr)));
    patch.SetName("Kept", false);
    TGlobal& global = static_cast<TGlobal&>(library.Add(std::make_unique<TGlobal>(nullptr)));
    const struct {
        const char* what;
        std::function<bool()> run;
    } cases[] = {
        {"load SysEx", [&] { return patch.LoadSysExFile(); }},
        {"save SysEx", [&] { return patch.SaveSysExFile(true); }},
        {"load global", [&] { return global.LoadGlobalFile(); }},
        {"save global", [&] { return global.SaveGlobalFile(true); }},
        {"open library", [&] { return library.OpenFile(); }},
        {"save library", [&] { return library.SaveFile(true); }},
    };
    for (const auto& c : cases) {
        failing.shown.clear();
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_EQ(failing.shown, std::vector<std::string>{"Out of Resource"}) << c.what;
    }
    SetDialogs(&dialogs);
    EXPECT_EQ(patch.GetName(), "Kept");
    EXPECT_FALSE(patch.Saved);
    EXPECT_FALSE(global.Saved);
    EXPECT_FALSE(library.Saved);
    EXPECT_EQ(library.Count(), 2);
    // No regular file was created anywhere under the test folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

// The import and export commands write and read a global set in the shorter layout: what is
// exported comes back by import only, and a file of the other layout is refused rather than read
// from the wrong places.
TEST_F(ElementFilesTest, AnExportedGlobalSetComesBackByImportOnly) {
    struct TLayout {
        TQuintaron& state;
        explicit TLayout(TQuintaron& s, bool importExport) : state(s) {
            state.ImportExportMode = importExport;
        }
        ~TLayout() { state.ImportExportMode = false; }
    };
    TGlobal source(nullptr);
    source.CardPerformanceBank().Performance(7).SetName("Exported", false);
    source.System().Common->Data()[39] = 0x11;
    source.UserPatchBank().Patch(0).Tone(2).Data()[128] = 0x22;
    {
        TLayout layout(state, true);
        dialogs.ExpectSave("Save Global", Path("Export.Glb"));
        ASSERT_TRUE(source.SaveGlobalFile(true));
    }
    // The export layout gives ShortGlobalFileSize and the normal one GlobalFileSize.
    EXPECT_EQ(ReadFile(Path("Export.Glb")).size(), ShortGlobalFileSize);
    dialogs.ExpectSave("Save Global", Path("Normal.Glb"));
    ASSERT_TRUE(source.SaveGlobalFile(true));
    EXPECT_EQ(ReadFile(Path("Normal.Glb")).size(), GlobalFileSize);

    const struct {
        const char* what;
        const char* file;
        bool importExport;
        bool loads;
    } cases[] = {
        {"exported, imported", "Export.Glb", true, true},
        {"exported, loaded", "Export.Glb", false, false},
        {"saved, imported", "Normal.Glb", true, false},
        {"saved, loaded", "Normal.Glb", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGlobal global(nullptr);
        // A marker that a refused load must leave in place.
        global.System().Common->Data()[1] = 0x33;
        TLayout layout(state, c.importExport);
        dialogs.ExpectOpen("Load Global", Path(c.file));
        if (!c.loads) dialogs.ExpectMessage("Error Loadind Global");
        EXPECT_EQ(global.LoadGlobalFile(), c.loads);
        if (!c.loads) {
            EXPECT_EQ(global.System().Common->GetParam(1), 0x33);
            EXPECT_EQ(global.FileName, "Untitled.Glb");
            continue;
        }
        EXPECT_EQ(global.CardPerformanceBank().Performance(7).GetName(), "Exported");
        EXPECT_EQ(global.System().Common->GetParam(39), 0x11);
        EXPECT_EQ(global.UserPatchBank().Patch(0).Tone(2).GetParam(128), 0x22);
        EXPECT_TRUE(CheckSysExChecksum(global.System().Common->Image));
    }
}

TEST_F(ElementFilesTest, SaveGlobalWritesStraightOnlyToChosenFilesOrItsOwnKind) {
    TGlobal global(nullptr);
    // The record WriteRecord produces is exactly what a .Glb file holds.
    const auto record = [&global] {
        pc::TByteWriter file;
        global.WriteRecord(file);
        return file.Bytes();
    };
    const Bytes ownFile = record();
    Bytes otherType = ownFile;
    // Loading ignores a file's type code, but the check for writing straight treats a file with
    // another code as another kind of file.
    otherType[0] = etSystem;
    const auto text = [](const std::string& path) { WriteFile(path, NotesBytes()); };
    const std::vector<StraightCase> cases = {
        {"chosen in the save dialog this run, holding text since", "Chosen.Glb",
         [&](const std::string& path) {
             TGlobal other(nullptr);
             dialogs.ExpectSave("Save Global", path);
             ASSERT_TRUE(other.SaveGlobalFile(true));
             text(path);
         },
         true},
        {"loaded this run, holding text since", "Loaded.Glb",
         [&](const std::string& path) {
             WriteFile(path, ownFile);
             TGlobal other(nullptr);
             dialogs.ExpectOpen("Load Global", path);
             ASSERT_TRUE(other.LoadGlobalFile());
             text(path);
         },
         true},
        {"a global set's file", "Global.Glb",
         [&](const std::string& path) { WriteFile(path, ownFile); }, true},
        {"a text file", "notes.txt", text, false},
        {"a global set's size, another type code", "Other.Glb",
         [&](const std::string& path) { WriteFile(path, otherType); }, false},
        {"chosen as a patch's file", "Patch.Syx",
         [&](const std::string& path) {
             TPatch patch(nullptr);
             dialogs.ExpectSave("Save SysEx", path);
             ASSERT_TRUE(patch.SaveSysExFile(true));
         },
         false},
        {"missing, in an existing folder", "Missing.Glb", [](const std::string&) {}, false},
    };
    ExpectStraightOnlyWhere(
        global, [&] { return global.SaveGlobalFile(false); }, record, "Save Global", cases);
}

TEST_F(ElementFilesTest, GlobalFileOfAnotherSizeOrFramingIsRefused) {
    TGlobal source(nullptr);
    pc::TByteWriter record;
    source.WriteRecord(record);
    // One byte too many and one byte too few are refused as well.
    Bytes longer = record.Bytes();
    longer.push_back(0);
    // Of the right size, but the last message does not end where the layout has it.
    Bytes misframed = record.Bytes();
    misframed.back() = 0;
    for (const Bytes& bytes :
         {longer, Bytes(record.Bytes().begin(), record.Bytes().end() - 1), misframed}) {
        WriteFile(Path("Bad.Glb"), bytes);
        TGlobal global(nullptr);
        global.System().Common->Data()[1] = 0x33;
        dialogs.ExpectOpen("Load Global", Path("Bad.Glb"));
        dialogs.ExpectMessage("Error Loadind Global");
        EXPECT_FALSE(global.LoadGlobalFile());
        EXPECT_EQ(global.System().Common->GetParam(1), 0x33);
        EXPECT_EQ(global.FileName, "Untitled.Glb");
    }
}

// Nothing in a ".Glb" file says what it is but its size and its messages: the type code before
// the record is read and let be, whatever it says.
TEST_F(ElementFilesTest, AGlobalFileLoadsWhateverTypeCodeItBegins) {
    TGlobal source(nullptr);
    source.System().Common->Data()[5] = 0x21;
    pc::TByteWriter record;
    source.WriteRecord(record);
    // Codes for a patch, a system, 8 and -1 replace the set's own; each file loads and the set
    // keeps etGlobal.
    for (const std::int16_t type : {etPatch, etSystem, std::int16_t{8}, std::int16_t{-1}}) {
        Bytes bytes = record.Bytes();
        bytes[0] = static_cast<std::uint8_t>(type & 0xFF);
        bytes[1] = static_cast<std::uint8_t>((type >> 8) & 0xFF);
        WriteFile(Path("Coded.Glb"), bytes);
        TGlobal global(nullptr);
        dialogs.ExpectOpen("Load Global", Path("Coded.Glb"));
        EXPECT_TRUE(global.LoadGlobalFile()) << type;
        EXPECT_EQ(global.System().Common->GetParam(5), 0x21) << type;
        EXPECT_EQ(global.FileName, Path("Coded.Glb")) << type;
        EXPECT_EQ(global.Type, etGlobal) << type;
    }
}

// A global set's second bank stands for the data card whatever its record in a file says; else
// sending the set would write the card's patches over the user's.
TEST_F(ElementFilesTest, AGlobalFileKeepsEachBankInTheMemoryItStandsFor) {
    TGlobal source(nullptr);
    pc::TByteWriter record;
    source.WriteRecord(record);
    Bytes file = record.Bytes();
    // Within a record the memory flag follows the type, name, file name, dates and temporary
    // flag; the set's own record then holds number, place and size before its children's.
    constexpr std::size_t memoryAt = 2 + 13 + 80 + 4 * 8 + 1;
    constexpr std::size_t firstChild = memoryAt + 1 + 2 + 2 + 2 + 2 + 2;
    TPatchBank bank(nullptr);
    pc::TByteWriter bankRecord;
    bank.WriteRecord(bankRecord);
    // The card patch bank is the second child, so its flag lies at firstChild, plus the user
    // bank's record size, plus 128.
    const std::size_t cardBankMemory = firstChild + bankRecord.Bytes().size() + memoryAt;
    ASSERT_EQ(file[firstChild + memoryAt], 1);
    ASSERT_EQ(file[cardBankMemory], 0);
    // The card bank's record says user memory.
    file[cardBankMemory] = 1;
    WriteFile(Path("Flags.Glb"), file);

    TGlobal global(nullptr);
    dialogs.ExpectOpen("Load Global", Path("Flags.Glb"));
    ASSERT_TRUE(global.LoadGlobalFile());
    // Loaded with a flag that says user memory, the card bank still reports card memory and card
    // locations.
    EXPECT_FALSE(global.CardPatchBank().Memory);
    EXPECT_EQ(global.CardPatchBank().GetLocation(), "Card");
    EXPECT_EQ(global.CardPatchBank().Patch(0).GetLocation(), "Card : 1");
}

// A global set read from a library keeps its card banks in the card's memory whatever their
// records say, as one read from its own file does.
TEST_F(ElementFilesTest, AGlobalInALibraryKeepsEachBankInTheMemoryItStandsFor) {
    LibraryBytes lib = BuildLibrary();
    // The set's own fields and window size come before its children's records.
    const std::size_t cardStart = lib.bankEnd + 135 + 4 + BankRecord(etPatchBank, true, 1).size();
    const std::size_t cardMemory = cardStart + 2 + 13 + 80 + 32 + 1;
    ASSERT_EQ(lib.bytes[cardMemory], 0);
    lib.bytes[cardMemory] = 1;
    WriteFile(Path("Flags.Lib"), lib.bytes);

    TLibrary library;
    ASSERT_TRUE(library.LoadFromFile(Path("Flags.Lib")));
    ASSERT_EQ(library.Count(), 3);
    auto& global = dynamic_cast<TGlobal&>(library.Elem(2));
    EXPECT_FALSE(global.CardPatchBank().Memory);
    EXPECT_EQ(global.CardPatchBank().GetLocation(), "Card");
    EXPECT_EQ(global.CardPatchBank().Patch(0).GetLocation(), "Card : 1");
}

// A library cut short inside a global set keeps the set as far as it was read; the card bank
// read whole still stands for the card, or sending the set would write it over the user's
// patches.
TEST_F(ElementFilesTest, AGlobalCutShortInALibraryKeepsItsCardBankInTheCard) {
    LibraryBytes lib = BuildLibrary();
    const std::size_t cardStart = lib.bankEnd + 135 + 4 + BankRecord(etPatchBank, true, 1).size();
    const std::size_t cardEnd = cardStart + BankRecord(etPatchBank, false, 2).size();
    const std::size_t cardMemory = cardStart + 2 + 13 + 80 + 32 + 1;
    ASSERT_EQ(lib.bytes[cardMemory], 0);
    lib.bytes[cardMemory] = 1;
    // The file ends inside the type code of the bank after the card's.
    const Bytes cut(lib.bytes.begin(),
                    lib.bytes.begin() + static_cast<std::ptrdiff_t>(cardEnd) + 1);
    WriteFile(Path("Cut.Lib"), cut);

    TLibrary library;
    dialogs.ExpectMessage("Cut.Lib ends inside an element: the library was loaded only in part. "
                          "The file stays as it is until you save the library.");
    ASSERT_TRUE(library.LoadFromFile(Path("Cut.Lib")));
    ASSERT_EQ(library.Count(), 3);
    auto& global = dynamic_cast<TGlobal&>(library.Elem(2));
    EXPECT_FALSE(global.CardPatchBank().Memory);
    EXPECT_EQ(global.CardPatchBank().GetLocation(), "Card");
    EXPECT_EQ(global.CardPatchBank().Patch(0).GetLocation(), "Card : 1");
}

// ---- Folders and file names ----

TEST_F(ElementFilesTest, DataFolders) {
    // The environment overrides send the app-data and local app-data roots into the test folder.
    const testsupport::EnvironmentOverride appData("QUINTARON_APPDATA_DIR", Path("app"));
    const testsupport::EnvironmentOverride localAppData("QUINTARON_LOCALAPPDATA_DIR",
                                                        Path("local"));

    // The default data folder lies under the test folder and exists once it is asked for.
    EXPECT_EQ(GetDefaultDataFolder(), Path("Quintaron"));
    EXPECT_TRUE(pc::DirectoryExists(Path("Quintaron")));
    CreateDataFolders();
    EXPECT_TRUE(pc::DirectoryExists(Path("app/Ardevanti")));
    EXPECT_TRUE(pc::DirectoryExists(Path("local/Ardevanti")));
    EXPECT_TRUE(pc::DirectoryExists(Path("Ardevanti")));
    EXPECT_EQ(AppDataFolder(), Path("app/Ardevanti"));
}

TEST_F(ElementFilesTest, FileNameRules) {
    const struct {
        const char* path;
        const char* name;
    } names[] = {
        {"C:\\Banks\\Strings.syx", "Strings"},
        {"/home/u/Pads.v2.Syx", "Pads"},
        {"AVeryLongBankName.Syx", "AVeryLongBan"},
        {"NoDot", "NoDot"},
    };
    // A name drops the folder and everything from the first dot, then keeps at most 12 characters.
    for (const auto& n : names)
        EXPECT_EQ(NameFromFileName(n.path), n.name) << n.path;

    // Saving directly needs an absolute path to a file in an existing folder; a missing folder, a
    // bare name, a Windows drive path and a folder path are all refused.
    EXPECT_TRUE(CanSaveDirectly(Path("x.Syx")));
    EXPECT_FALSE(CanSaveDirectly(Path("missing/x.Syx")));
    EXPECT_FALSE(CanSaveDirectly("x.Syx"));
    EXPECT_FALSE(CanSaveDirectly("C:\\x.Syx"));
    EXPECT_FALSE(CanSaveDirectly(dir + "/"));
    // The dialog opens in the file's folder, or in the default data folder when the name is a
    // Windows path.
    EXPECT_EQ(DialogFolder(Path("x.Syx")), dir);
    EXPECT_EQ(DialogFolder("D:\\x.Syx"), Path("Quintaron"));
}

} // namespace
} // namespace model
