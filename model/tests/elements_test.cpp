/*
 * Tests the library elements (single patches, performances, rhythms and systems, their banks, the
 * global set and the library) through the element fixture, whose state, ui, dialogs and views
 * fields switch the short import/export layout, count menu refreshes, expect message boxes and
 * collect built editor windows. Helpers write an element's system exclusive messages or its record
 * into an in-memory writer, so tests can compare sizes and bytes, and PatternedSysEx fills every
 * data byte so that a read followed by a write proves each byte is carried. Further tests cover
 * header addresses, names, defaults, assignment, modification stamps, window opening, closing and
 * refresh order, and drag lists.
 */
#include "model/editing/drag_info.h"
#include "model/elements/bank.h"
#include "model/elements/element_factory.h"
#include "model/elements/global.h"
#include "model/elements/library.h"
#include "model/elements/patch.h"
#include "model/elements/performance.h"
#include "model/elements/rhythm.h"
#include "model/elements/system.h"
#include "model/tests/element_fixture.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace model {
namespace {

using element_fixtures::Bytes;
using element_fixtures::FakeView;
namespace pc = platform::core;

class ElementTest : public element_fixtures::ElementFixture {};

// Writes the element's messages into a fresh writer in whatever layout state.ImportExportMode
// selects and returns the bytes.
Bytes SysExOf(TLibElem& elem) {
    pc::TByteWriter file;
    elem.WriteSysEx(file);
    return file.Bytes();
}

// The record starts with the element's type as a 16-bit value, which the round-trip test reads
// before calling ReadRecord.
Bytes RecordOf(TLibElem& elem) {
    pc::TByteWriter file;
    elem.WriteRecord(file);
    return file.Bytes();
}

// The element's own messages with every data byte replaced by a pattern, as a file would hold
// them.
Bytes PatternedSysEx(TLibElem& elem, int seed) {
    // start tracks the last 0xF0 seen; each 0xF7 at i closes a message whose data runs from start
    // + 9 to i - 2.
    Bytes bytes = SysExOf(elem);
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0xF0) start = i;
        if (bytes[i] != 0xF7) continue;
        // The mask keeps each byte below 80H. d is the index into the whole buffer, so each
        // message gets a different pattern: seed 3 at d = 9 gives 3 + 117 = 120, or 0x78.
        for (std::size_t d = start + 9; d + 1 < i; ++d)
            bytes[d] = static_cast<std::uint8_t>((seed + d * 13) & 0x7F);
        // The checksum covers the whole message, from its 0xF0 to its 0xF7, and is stored just
        // before the 0xF7.
        bytes[i - 1] = SysExChecksum(std::span(bytes.data() + start, i - start + 1));
    }
    return bytes;
}

// Expected byte counts of one kind's messages in the normal layout and in the short import/export
// layout.
struct KindSize {
    std::int16_t type;
    int normal;
    int shortLayout;
};

// Bank sizes are the element size times the count: 128 × 644 = 82432 and 128 × 643 = 82304 for
// patches, 32 × 653 = 20896 and 32 × 555 = 17760 for performances, 2 × 4439 for rhythms.
constexpr KindSize Sizes[] = {
    {etPatch, 644, 643},       {etPatchBank, 82432, 82304},
    {etPerformance, 653, 555}, {etPerformanceBank, 20896, 17760},
    {etRhythm, 4439, 4439},    {etRhythmBank, 8878, 8878},
    {etSystem, 484, 442},
};

TEST_F(ElementTest, SysExSizesInBothLayouts) {
    for (const KindSize& kind : Sizes) {
        SCOPED_TRACE(GetTypeName(kind.type));
        auto elem = CreateElemByType(kind.type, nullptr);
        ASSERT_TRUE(elem);
        EXPECT_EQ(SysExOf(*elem).size(), static_cast<std::size_t>(kind.normal));
        EXPECT_EQ(elem->ExpectedSysExSize(), kind.normal);
        // The layout is shared fixture state, so it is switched back below before the next kind is
        // tested.
        state.ImportExportMode = true;
        EXPECT_EQ(SysExOf(*elem).size(), static_cast<std::size_t>(kind.shortLayout));
        EXPECT_EQ(elem->ExpectedSysExSize(), kind.shortLayout);
        state.ImportExportMode = false;
    }
    TGlobal global(nullptr);
    // A global set reports -1, meaning it has no single expected size.
    EXPECT_EQ(global.ExpectedSysExSize(), -1);
}

TEST_F(ElementTest, RecordSizes) {
    TPatch patch(nullptr);
    EXPECT_EQ(RecordOf(patch).size(), 899u);
    TGlobal global(nullptr);
    EXPECT_EQ(RecordOf(global).size(), GlobalFileSize);
    TLibrary library;
    pc::TByteWriter file;
    library.WriteLibrary(file);
    // An empty library still writes a ten-byte block, every byte 0xFF.
    EXPECT_EQ(file.Bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// Passing the test needs ReadSysEx to consume the patterned bytes exactly and write them back
// unchanged in both layouts.
TEST_F(ElementTest, WriteReadWriteIsIdenticalForEveryKindInBothLayouts) {
    for (const bool shortLayout : {false, true}) {
        state.ImportExportMode = shortLayout;
        for (const KindSize& kind : Sizes) {
            SCOPED_TRACE(GetTypeName(kind.type) + (shortLayout ? " short" : " normal"));
            auto source = CreateElemByType(kind.type, nullptr);
            const Bytes first = PatternedSysEx(*source, kind.type + 3);
            auto elem = CreateElemByType(kind.type, nullptr);
            pc::TByteReader reader(first);
            elem->ReadSysEx(reader);
            EXPECT_TRUE(reader.Eof());
            EXPECT_EQ(SysExOf(*elem), first);
        }
    }
    state.ImportExportMode = false;
    for (const std::int16_t type : {etPatch, etPatchBank, etPerformance, etPerformanceBank,
                                    etRhythm, etRhythmBank, etSystem, etGlobal}) {
        SCOPED_TRACE(GetTypeName(type));
        auto source = CreateElemByType(type, nullptr);
        // A non-default name, number and location make the record round trip carry them too. The
        // global set takes part here, though it is absent from Sizes.
        source->Name = "Rec";
        source->Number = 2;
        source->Temporary = false;
        const Bytes first = RecordOf(*source);
        auto elem = CreateElemByType(type, nullptr);
        pc::TByteReader reader(first);
        EXPECT_EQ(reader.ReadI16(), type);
        elem->ReadRecord(reader);
        EXPECT_TRUE(reader.Eof());
        // RanOut stays false only if ReadRecord never read past the end.
        EXPECT_FALSE(reader.RanOut());
        EXPECT_EQ(RecordOf(*elem), first);
    }
}

TEST_F(ElementTest, ShortLayoutReadsMissingBytesAsZeroWithAValidChecksum) {
    TPatch source(nullptr);
    // The short layout drops the patch common's data byte 72. Its message is 83 bytes, with data
    // at 9 to 80 (bytes 0 to 71), the checksum at 81 and 0xF7 at 82, and 643 bytes in all instead
    // of 644.
    source.Common->Data()[72] = 0x55;
    source.Common->Data()[71] = 0x22;
    state.ImportExportMode = true;
    const Bytes file = SysExOf(source);
    ASSERT_EQ(file.size(), 643u);
    EXPECT_EQ(file[82], 0xF7);
    EXPECT_TRUE(CheckSysExChecksum(std::span(file.data(), 83)));

    TPatch patch(nullptr);
    pc::TByteReader reader(file);
    patch.ReadSysEx(reader);
    // The missing byte reads as 0, and the stored image gets a fresh checksum and its closing
    // byte.
    EXPECT_EQ(patch.Common->GetParam(71), 0x22);
    EXPECT_EQ(patch.Common->GetParam(72), 0);
    EXPECT_TRUE(CheckSysExChecksum(patch.Common->Image));
    EXPECT_EQ(patch.Common->Image.back(), 0xF7);

    // The layout is still short here, so part 3's byte 20 is not written.
    TPerformance performance(nullptr);
    performance.Part(3).Data()[20] = 9;
    const Bytes perfFile = SysExOf(performance);
    pc::TByteReader perfReader(perfFile);
    TPerformance read(nullptr);
    // The 5 set beforehand shows that a missing byte is zeroed, not left as it was.
    read.Part(3).Data()[20] = 5;
    read.ReadSysEx(perfReader);
    EXPECT_EQ(read.Part(3).GetParam(20), 0);
    EXPECT_TRUE(CheckSysExChecksum(read.Part(3).Image));
}

// Reads bytes 5 to 8 of a message image as a big-endian 32-bit address.
std::uint32_t AddressOf(std::span<const std::uint8_t> image) {
    return static_cast<std::uint32_t>(image[5]) << 24 | image[6] << 16 | image[7] << 8 | image[8];
}

TEST_F(ElementTest, HeadersCarryTheAddressOfTheLocation) {
    // Rows give the location and the expected common addresses. Temporary elements ignore the
    // number; otherwise number - 1 goes into the second byte (user 5 gives 0x11040000), clamped to
    // the kind's count. A performance stops at 0x1F, the 32nd, and a rhythm at 0x41, the second of
    // two.
    struct Case {
        bool temporary;
        bool user;
        int number;
        std::uint32_t patch, performance, rhythm;
    } cases[] = {
        {true, true, 5, 0x03000000, 0x01000000, 0x02090000},
        {false, true, 1, 0x11000000, 0x10000000, 0x10400000},
        {false, true, 5, 0x11040000, 0x10040000, 0x10410000},
        {false, false, 2, 0x21010000, 0x20010000, 0x20410000},
        {false, false, 128, 0x217F0000, 0x201F0000, 0x20410000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        TPatch patch(nullptr);
        TPerformance performance(nullptr);
        TRhythm rhythm(nullptr);
        for (TLibElem* elem : {static_cast<TLibElem*>(&patch), static_cast<TLibElem*>(&performance),
                               static_cast<TLibElem*>(&rhythm)}) {
            elem->Temporary = c.temporary;
            elem->Memory = c.user;
            elem->Number = static_cast<std::int16_t>(c.number);
            elem->BuildHeaders();
        }
        EXPECT_EQ(AddressOf(patch.Common->Image), c.patch);
        // Sub-records sit at fixed offsets from the common address: tone 3 at +0x1400 (tone 1 is
        // at +0x1000, as the global case shows), part 16 at +0x1F00 and note 98 at +0x6200.
        EXPECT_EQ(AddressOf(patch.Tone(3).Image), c.patch + 0x1400);
        EXPECT_EQ(AddressOf(performance.Common->Image), c.performance);
        EXPECT_EQ(AddressOf(performance.Part(16).Image), c.performance + 0x1F00);
        // A number past the rhythm memory addresses its last set.
        EXPECT_EQ(AddressOf(rhythm.Common->Image), c.rhythm);
        EXPECT_EQ(AddressOf(rhythm.Note(98).Image), c.rhythm + 0x6200);
        EXPECT_TRUE(CheckSysExChecksum(patch.Tone(3).Image));
        EXPECT_EQ(patch.Common->Image[2], 0x10);
    }

    TSystem system(nullptr);
    system.BuildHeaders();
    // A system builds fixed addresses from 0, with scale tune 17 at 0x2000.
    EXPECT_EQ(AddressOf(system.Common->Image), 0u);
    EXPECT_EQ(AddressOf(system.ScaleTune(17).Image), 0x2000u);

    TGlobal global(nullptr);
    global.BuildHeaders();
    EXPECT_EQ(AddressOf(global.UserPatchBank().Patch(0).Common->Image), 0x11000000u);
    EXPECT_EQ(AddressOf(global.CardPatchBank().Patch(127).Tone(1).Image), 0x217F1000u);
    EXPECT_EQ(AddressOf(global.CardPerformanceBank().Performance(31).Common->Image), 0x201F0000u);
    EXPECT_EQ(AddressOf(global.CardRhythmBank().Rhythm(1).Common->Image), 0x20410000u);
    // Locations show one-based numbers, so index 4 reads as 5.
    EXPECT_EQ(global.CardPatchBank().Patch(4).GetLocation(), "Card : 5");
}

// A number below 1 clamps to the first slot and one beyond 128 to the last, 0x7F.
TEST_F(ElementTest, StrayNumberNeverLeavesTheMemory) {
    TPatch patch(nullptr);
    patch.Temporary = false;
    patch.Memory = false;
    patch.Number = -3;
    patch.BuildHeaders();
    EXPECT_EQ(AddressOf(patch.Common->Image), 0x21000000u);
    patch.Number = 32000;
    patch.BuildHeaders();
    EXPECT_EQ(AddressOf(patch.Common->Image), 0x217F0000u);
}

TEST_F(ElementTest, NamesLiveInTheDataOfSoundElements) {
    TPatch patch(nullptr);
    // Fresh patch data read as an empty name. Reading trims trailing blanks, while SetName pads
    // with blanks and cuts anything longer than 12 characters.
    EXPECT_EQ(patch.GetName(), "");
    const std::string sevenAndBlanks = "Strings     ";
    std::copy(sevenAndBlanks.begin(), sevenAndBlanks.end(), patch.Common->Data().begin());
    EXPECT_EQ(patch.GetName(), "Strings");
    patch.SetName("Pad", false);
    EXPECT_EQ(std::string(patch.Common->Data().begin(), patch.Common->Data().begin() + 12),
              "Pad         ");
    patch.SetName("A name far too long", false);
    EXPECT_EQ(patch.GetName(), "A name far t");

    TRhythm rhythm(nullptr);
    rhythm.SetName("Kit", false);
    EXPECT_EQ(rhythm.GetName(), "Kit");
    TPerformance performance(nullptr);
    performance.SetName("Split", false);
    EXPECT_EQ(performance.GetName(), "Split");

    // Systems and banks keep their name outside the data: they start as "Untitled" and are also
    // cut at 12 characters.
    TSystem system(nullptr);
    EXPECT_EQ(system.GetName(), "Untitled");
    TPatchBank bank(nullptr);
    EXPECT_EQ(bank.GetName(), "Untitled");
    bank.SetName("Thirteen chars", false);
    EXPECT_EQ(bank.GetName(), "Thirteen cha");
}

TEST_F(ElementTest, ConstructionDefaults) {
    TPatch patch(nullptr);
    EXPECT_EQ(patch.Type, etPatch);
    EXPECT_EQ(patch.FileName, "Untitled.Syx");
    EXPECT_TRUE(patch.Temporary);
    EXPECT_FALSE(patch.Memory);
    EXPECT_EQ(patch.Number, 1);
    EXPECT_EQ(patch.EditorLeft, -1);
    EXPECT_EQ(patch.EditorTop, -1);
    EXPECT_EQ(patch.CreatedDate, pc::EncodeDate(2024, 5, 6));
    // The time is a fraction of a day held as a floating value, so it is compared with a
    // tolerance.
    EXPECT_NEAR(patch.CreatedTime, pc::EncodeTime(7, 8, 9, 0), 1e-9);
    EXPECT_EQ(patch.GetLocation(), "Temporary");

    TPatchBank bank(nullptr);
    EXPECT_FALSE(bank.Temporary);
    EXPECT_TRUE(bank.Memory);
    EXPECT_EQ(bank.Count(), 128);
    // Children are numbered from 1, so index 9 holds number 10, and each child is owned by its
    // bank.
    EXPECT_EQ(bank.Patch(9).Number, 10);
    EXPECT_FALSE(bank.Patch(9).Temporary);
    EXPECT_EQ(bank.Patch(9).Owner, &bank);
    EXPECT_EQ(bank.GetLocation(), "User");
    EXPECT_EQ(TPerformanceBank(nullptr).Count(), 32);
    EXPECT_EQ(TRhythmBank(nullptr).Count(), 2);

    TGlobal global(nullptr);
    EXPECT_EQ(global.FileName, "Untitled.Glb");
    EXPECT_EQ(global.Count(), 7);
    EXPECT_TRUE(global.UserPatchBank().Memory);
    EXPECT_FALSE(global.CardPatchBank().Memory);
    EXPECT_FALSE(global.CardRhythmBank().Memory);
    EXPECT_EQ(global.System().Type, etSystem);
    // A global set and a system have no location text.
    EXPECT_EQ(global.GetLocation(), "");

    TLibrary library;
    EXPECT_EQ(library.FileName, "Untitled.Lib");
    EXPECT_TRUE(library.Saved);
}

TEST_F(ElementTest, FactoryAndTypeNames) {
    const char* names[] = {"Patch",  "Patch Bank",  "Performance", "Performance Bank",
                           "Rhythm", "Rhythm Bank", "System",      "Global"};
    // Type values 0 to 7 map in order to the names above; anything else creates nothing.
    for (std::int16_t type = 0; type <= 7; ++type) {
        auto elem = CreateElemByType(type, nullptr);
        ASSERT_TRUE(elem);
        EXPECT_EQ(elem->Type, type);
        EXPECT_EQ(elem->GetTypeName(), names[type]);
    }
    EXPECT_FALSE(CreateElemByType(8, nullptr));
    EXPECT_FALSE(CreateElemByType(-1, nullptr));
}

TEST_F(ElementTest, LocationTexts) {
    TPerformance performance(nullptr);
    performance.Temporary = false;
    performance.Memory = true;
    performance.Number = 7;
    EXPECT_EQ(performance.GetLocation(), "User : 7");
    performance.Memory = false;
    EXPECT_EQ(performance.GetLocation(), "Card : 7");
    TRhythmBank bank(nullptr);
    // SetMemory on a bank also moves its children, so rhythm index 1 reads "Card : 2".
    bank.SetMemory(false);
    EXPECT_EQ(bank.GetLocation(), "Card");
    EXPECT_EQ(bank.Rhythm(1).GetLocation(), "Card : 2");
    EXPECT_EQ(TSystem(nullptr).GetLocation(), "");
}

TEST_F(ElementTest, AssignCopiesImagesAndLeavesWindows) {
    TPatch source(nullptr);
    source.SetName("Source", false);
    source.Tone(2).Data()[5] = 99;
    source.Number = 9;
    TPatch target(nullptr);
    target.Tone(1).Pages[tpWave].Left = 33;
    target.Common->CommonWindow.Top = 44;
    // Assign copies data, name and number but keeps the target's own window positions.
    target.Assign(source);
    EXPECT_EQ(target.GetName(), "Source");
    EXPECT_EQ(target.Tone(2).GetParam(5), 99);
    EXPECT_EQ(target.Number, 9);
    EXPECT_EQ(target.Tone(1).Pages[tpWave].Left, 33);
    EXPECT_EQ(target.Common->CommonWindow.Top, 44);

    TRhythmBank bankSource(nullptr);
    bankSource.Rhythm(1).Note(40).Data()[3] = 17;
    TRhythmBank bank(nullptr);
    bank.Assign(bankSource);
    EXPECT_EQ(bank.Rhythm(1).Note(40).GetParam(3), 17);
}

TEST_F(ElementTest, AssignOfAPerformanceAndASystemCopiesTheirRecordsAndLeavesTheirWindows) {
    TPerformance source(nullptr);
    source.SetName("Split", false);
    source.Common->Data()[40] = 21;
    source.Part(16).Data()[3] = 77;
    TPerformance target(nullptr);
    target.PartWindow.Left = 12;
    target.PartWindow.Top = 34;
    target.Common->CommonWindow.Left = 56;
    target.Assign(source);
    EXPECT_EQ(target.GetName(), "Split");
    EXPECT_EQ(target.Common->GetParam(40), 21);
    EXPECT_EQ(target.Part(16).GetParam(3), 77);
    EXPECT_EQ(target.PartWindow.Left, 12);
    EXPECT_EQ(target.PartWindow.Top, 34);
    EXPECT_EQ(target.Common->CommonWindow.Left, 56);

    TSystem system(nullptr);
    system.SetName("Stage", false);
    system.Common->Data()[7] = 5;
    system.ScaleTune(17).Data()[11] = 0x50;
    TSystem copy(nullptr);
    copy.ScaleTuneWindow.Left = 78;
    copy.SetupWindow.Top = 90;
    copy.Assign(system);
    EXPECT_EQ(copy.GetName(), "Stage");
    EXPECT_EQ(copy.Common->GetParam(7), 5);
    EXPECT_EQ(copy.ScaleTune(17).GetParam(11), 0x50);
    EXPECT_EQ(copy.ScaleTuneWindow.Left, 78);
    EXPECT_EQ(copy.SetupWindow.Top, 90);
}

TEST_F(ElementTest, SetDefaultsRefreshesTheOpenWindowsOfEachKind) {
    FakeView performanceWindow, partPage, systemWindow, setupPage, rhythmWindow, notePage;
    TPerformance performance(nullptr);
    performance.Editor = &performanceWindow;
    performance.EditorOpen = true;
    // Each kind refreshes its main window and its open page windows once on SetDefaults.
    performance.PartWindow = {&partPage, true, 0, 0};
    TSystem system(nullptr);
    system.Editor = &systemWindow;
    system.EditorOpen = true;
    system.SetupWindow = {&setupPage, true, 0, 0};
    TRhythm rhythm(nullptr);
    rhythm.Editor = &rhythmWindow;
    rhythm.EditorOpen = true;
    rhythm.TVFWindow = {&notePage, true, 0, 0};
    performance.SetDefaults();
    system.SetDefaults();
    rhythm.SetDefaults();
    for (const FakeView* view :
         {&performanceWindow, &partPage, &systemWindow, &setupPage, &rhythmWindow, &notePage})
        EXPECT_EQ(view->updates, 1);
    // The fake windows are detached so that destroying the elements does not close them.
    for (TEditorSlot* slot : {&performance.PartWindow, &system.SetupWindow, &rhythm.TVFWindow}) {
        slot->Window = nullptr;
        slot->Open = false;
    }
    for (TLibElem* elem : std::initializer_list<TLibElem*>{&performance, &system, &rhythm}) {
        elem->Editor = nullptr;
        elem->EditorOpen = false;
    }
}

TEST_F(ElementTest, SetDefaultsResetsEveryRecord) {
    TPatchBank bank(nullptr);
    for (int i = 0; i < 128; ++i)
        bank.Patch(i).Tone(4).Data()[12] = 0x33;
    bank.SetDefaults();
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(bank.Patch(i).Tone(4).GetParam(12), 1);
    TSystem system(nullptr);
    system.ScaleTune(5).Data()[0] = 1;
    system.SetDefaults();
    // A scale tune's default value is 0x40.
    EXPECT_EQ(system.ScaleTune(5).GetParam(0), 0x40);
}

TEST_F(ElementTest, SetModifiedStampsTheChainAndMarksTheLibraryUnsaved) {
    TLibrary library;
    auto& global = static_cast<TGlobal&>(library.Add(std::make_unique<TGlobal>(nullptr)));
    TPatch& patch = global.UserPatchBank().Patch(3);
    const pc::TDateTime later = pc::EncodeDate(2025, 1, 2) + pc::EncodeTime(3, 4, 5, 0);
    pc::NowOverride override(later);
    const int menus = ui.menuUpdates;
    // SetModified follows owners upward, so the patch, its bank, the global set and the library
    // all take the overridden current time. The library becomes unsaved, and menus refresh once.
    patch.SetModified();
    for (TLibElem* elem :
         {static_cast<TLibElem*>(&patch), static_cast<TLibElem*>(&global.UserPatchBank()),
          static_cast<TLibElem*>(&global), static_cast<TLibElem*>(&library)}) {
        EXPECT_EQ(elem->ModifiedDate, pc::EncodeDate(2025, 1, 2));
        EXPECT_NEAR(elem->ModifiedTime, pc::EncodeTime(3, 4, 5, 0), 1e-9);
    }
    EXPECT_FALSE(library.Saved);
    EXPECT_EQ(ui.menuUpdates, menus + 1);
    EXPECT_EQ(patch.Root(), &library);
}

TEST_F(ElementTest, CurrentElementsAreClearedWhenDestroyed) {
    {
        TPatch patch(nullptr);
        TPerformance performance(nullptr);
        TRhythm rhythm(nullptr);
        TSystem system(nullptr);
        state.CurrentPatch = &patch;
        state.CurrentPerformance = &performance;
        state.CurrentRhythm = &rhythm;
        state.CurrentSystem = &system;
    }
    // Destroying an element clears the matching current pointer.
    EXPECT_EQ(state.CurrentPatch, nullptr);
    EXPECT_EQ(state.CurrentPerformance, nullptr);
    EXPECT_EQ(state.CurrentRhythm, nullptr);
    EXPECT_EQ(state.CurrentSystem, nullptr);
    TPatch kept(nullptr);
    state.CurrentPatch = &kept;
    { TPatch other(nullptr); }
    // Destroying a different patch leaves a current pointer to another element alone.
    EXPECT_EQ(state.CurrentPatch, &kept);
    state.CurrentPatch = nullptr;
}

TEST_F(ElementTest, OpenEditorCreatesOneWindowAndFreeingClosesIt) {
    auto patch = std::make_unique<TPatch>(nullptr);
    patch->OpenEditor();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(patch->EditorOpen);
    EXPECT_EQ(patch->Editor, views[0].get());
    // A second open brings the existing window to the front instead of building another.
    patch->OpenEditor();
    EXPECT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->fronts, 1);

    FakeView page;
    patch->Tone(2).Pages[tpLFO1].Window = &page;
    patch->Tone(2).Pages[tpLFO1].Open = true;
    patch->UpdateViews();
    EXPECT_EQ(views[0]->updates, 1);
    EXPECT_EQ(page.updates, 1);
    // The refresh follows a wholesale change: the page's undo would write old bytes into new data.
    EXPECT_EQ(page.undoClears, 1);

    // The close counter is taken before freeing, so it can still be read once the element has
    // closed its window.
    const auto closes = views[0]->closes;
    patch.reset();
    EXPECT_EQ(*closes, 1);
    EXPECT_EQ(*page.closes, 1);

    // With window creation failing, opening reports the message box and leaves the editor closed.
    failCreate = true;
    TGlobal global(nullptr);
    dialogs.ExpectMessage("Out of Memory or Resource");
    global.OpenEditor();
    EXPECT_FALSE(global.EditorOpen);
}

TEST_F(ElementTest, AWindowThatThrowsWhileBeingBuiltIsReportedAndLeavesTheEditorClosed) {
    for (const std::int16_t type : {etPatch, etPatchBank, etSystem, etGlobal}) {
        SCOPED_TRACE(GetTypeName(type));
        const std::unique_ptr<TLibElem> elem = CreateElemByType(type, nullptr);
        ASSERT_NE(elem, nullptr);
        auto build = ui.createEditor;
        // The throw is caught inside OpenEditor. An empty dialogs.steps afterwards shows that the
        // expected message was shown.
        ui.createEditor = [](TLibElem&) -> TEditorView* { throw std::bad_alloc(); };
        dialogs.ExpectMessage("Out of Memory or Resource");
        elem->OpenEditor();
        EXPECT_FALSE(elem->EditorOpen);
        EXPECT_EQ(elem->Editor, nullptr);
        EXPECT_TRUE(dialogs.steps.empty());

        // Once windows can be built again, opening builds one.
        ui.createEditor = std::move(build);
        const std::size_t before = views.size();
        elem->OpenEditor();
        ASSERT_EQ(views.size(), before + 1);
        EXPECT_EQ(elem->Editor, views.back().get());
    }
}

// A window that writes its name to a shared log when its element closes it.
class LoggedView : public FakeView {
public:
    LoggedView(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    // Records the order in which elements close their windows.
    void CloseByOwner() override { log_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Attaches a window as the element's open editor without building one, so the element will refresh
// and close it.
void GiveWindow(TLibElem& elem, TEditorView& view) {
    elem.Editor = &view;
    elem.EditorOpen = true;
}

TEST_F(ElementTest, FreeingABankClosesItsChildrensWindowsBeforeItsOwn) {
    std::vector<std::string> log;
    LoggedView first("first patch", log), last("last patch", log), bankView("bank", log);
    LoggedView globalView("global", log), systemView("system", log);

    auto bank = std::make_unique<TPatchBank>(nullptr);
    GiveWindow(bank->Elem(0), first);
    GiveWindow(bank->Elem(bank->Count() - 1), last);
    GiveWindow(*bank, bankView);
    bank.reset();
    // Children close in index order, then the bank itself.
    EXPECT_EQ(log, (std::vector<std::string>{"first patch", "last patch", "bank"}));

    // The global set goes the same way, down through its banks.
    log.clear();
    auto global = std::make_unique<TGlobal>(nullptr);
    auto& setBank = static_cast<TBank&>(global->Elem(0));
    GiveWindow(setBank.Elem(3), first);
    GiveWindow(setBank, bankView);
    GiveWindow(global->Elem(global->Count() - 1), systemView);
    GiveWindow(*global, globalView);
    global.reset();
    // In a global set, a bank's children close before the bank, and the last child, the system,
    // closes before the global set itself.
    EXPECT_EQ(log, (std::vector<std::string>{"first patch", "bank", "system", "global"}));
}

TEST_F(ElementTest, SaveEditorPositionTakesTheWindowAndMarksTheLibrary) {
    TLibrary library;
    library.Saved = true;
    auto& bank = static_cast<TBank&>(library.Add(std::make_unique<TPatchBank>(nullptr)));
    FakeView view;
    view.left = 10;
    view.top = 20;
    view.width = 300;
    view.height = 200;
    bank.Editor = &view;
    bank.EditorOpen = true;
    // Copies the window's position and size and marks the library unsaved only when something
    // changed; the second call with the same values leaves Saved true.
    bank.SaveEditorPosition();
    EXPECT_EQ(bank.EditorLeft, 10);
    EXPECT_EQ(bank.EditorTop, 20);
    EXPECT_EQ(bank.Width, 300);
    EXPECT_EQ(bank.Height, 200);
    EXPECT_FALSE(library.Saved);
    library.Saved = true;
    bank.SaveEditorPosition();
    EXPECT_TRUE(library.Saved);
    bank.Editor = nullptr;
    bank.EditorOpen = false;
}

TEST_F(ElementTest, DragListsFromLibraryAndBanks) {
    TLibrary library;
    library.Add(std::make_unique<TPatch>(nullptr)).Selected = true;
    library.Add(std::make_unique<TSystem>(nullptr));
    library.Add(std::make_unique<TRhythm>(nullptr)).Selected = true;
    TDragInfo info;
    // Only selected elements are listed, in library order; the predicate below narrows them
    // further.
    info.BuildFromLibrary(library);
    ASSERT_EQ(info.Elems.size(), 2u);
    EXPECT_EQ(info.Elems[1].Elem, &library.Elem(2));
    info.BuildFromLibrary(library, [](const TLibElem& elem) { return elem.Type == etRhythm; });
    ASSERT_EQ(info.Elems.size(), 1u);

    TGlobal global(nullptr);
    global.CardPatchBank().Patch(0).Selected = true;
    global.CardPatchBank().Patch(5).Selected = true;
    info.BuildFromBank(global.CardPatchBank());
    EXPECT_EQ(info.Elems.size(), 2u);
    // With no data card installed, the filtered build drops a card bank's children; installing one
    // lets both through.
    info.BuildFromBankFiltered(global.CardPatchBank());
    EXPECT_TRUE(info.Elems.empty());
    state.Config.DataCardInstalled = true;
    info.BuildFromBankFiltered(global.CardPatchBank());
    EXPECT_EQ(info.Elems.size(), 2u);
    state.Config.DataCardInstalled = false;
    global.System().Selected = true;
    global.UserPatchBank().Selected = true;
    global.CardPatchBank().Selected = true;
    info.BuildFromBankFiltered(global);
    // On a global set the card patch bank is dropped, leaving the user patch bank and then the
    // system.
    ASSERT_EQ(info.Elems.size(), 2u);
    EXPECT_EQ(info.Elems[1].Elem, &global.System());
}

// Logs each refresh of its window, in order.
class RefreshLoggedView : public FakeView {
public:
    RefreshLoggedView(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    void UpDateView() override { log_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(ElementTest, ABankRefreshesItsChildrensWindowsBeforeItsOwn) {
    std::vector<std::string> log;
    RefreshLoggedView patchView("patch", log), bankView("bank", log);
    RefreshLoggedView systemView("system", log), globalView("global", log);
    TGlobal global(nullptr);
    TPatchBank& bank = global.CardPatchBank();
    GiveWindow(bank.Elem(5), patchView);
    GiveWindow(bank, bankView);
    GiveWindow(global.System(), systemView);
    GiveWindow(global, globalView);

    bank.UpdateViews();
    // Children are refreshed before their bank.
    EXPECT_EQ(log, (std::vector<std::string>{"patch", "bank"}));
    log.clear();
    global.UpdateViews();
    // The global set refreshes its bank's children, the bank, the system and, last, itself.
    EXPECT_EQ(log, (std::vector<std::string>{"patch", "bank", "system", "global"}));
}

TEST_F(ElementTest, AGlobalSetAssignsAndResetsEachOfItsSevenChildrenByPlace) {
    TGlobal fresh(nullptr);
    TGlobal source(nullptr);
    source.CardPatchBank().Patch(127).Tone(4).Data()[12] = 0x33;
    source.UserPerformanceBank().Performance(31).Part(16).Data()[3] = 77;
    source.CardRhythmBank().Rhythm(1).Note(98).Data()[3] = 17;
    source.System().ScaleTune(17).Data()[11] = 0x50;

    TGlobal target(nullptr);
    // Assign copies each of the seven children by place, down to notes and scale tunes.
    target.Assign(source);
    EXPECT_EQ(target.CardPatchBank().Patch(127).Tone(4).GetParam(12), 0x33);
    EXPECT_EQ(target.UserPerformanceBank().Performance(31).Part(16).GetParam(3), 77);
    EXPECT_EQ(target.CardRhythmBank().Rhythm(1).Note(98).GetParam(3), 17);
    EXPECT_EQ(target.System().ScaleTune(17).GetParam(11), 0x50);
    // Each bank keeps the memory it stands for.
    EXPECT_FALSE(target.CardPatchBank().Memory);
    EXPECT_FALSE(target.CardPatchBank().Patch(127).Memory);
    EXPECT_TRUE(target.UserPerformanceBank().Memory);

    // SetDefaults returns every child to the values of a newly built global set.
    target.SetDefaults();
    EXPECT_EQ(target.CardPatchBank().Patch(127).Tone(4).GetParam(12),
              fresh.CardPatchBank().Patch(127).Tone(4).GetParam(12));
    EXPECT_EQ(target.UserPerformanceBank().Performance(31).Part(16).GetParam(3),
              fresh.UserPerformanceBank().Performance(31).Part(16).GetParam(3));
    EXPECT_EQ(target.CardRhythmBank().Rhythm(1).Note(98).GetParam(3),
              fresh.CardRhythmBank().Rhythm(1).Note(98).GetParam(3));
    EXPECT_EQ(target.System().ScaleTune(17).GetParam(11), 0x40);
}

} // namespace
} // namespace model
