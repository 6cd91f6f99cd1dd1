// The random-generation window opened by a library window's random button on one patch bank:
// the patch on view on the instrument and in the current-patch slot, stepping through the new
// bank, the generation with every box unchecked, the copies into the library, the preview note,
// and the new bank freed on close.

#include "app/form_random.h"

#include "app/form_library.h"
#include "app/tests/librarian_fixture.h"
#include "model/elements/bank.h"
#include "model/elements/patch.h"
#include "model/preview/preview.h"
#include "model/sysex/address_map.h"
#include "platform/forms/screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app::test {

namespace {

using TSteps = std::vector<std::function<void()>>;

// The fixture opens a library that holds a single patch and a patch bank, and fills every patch of
// the bank with distinct data. It then marks the library saved, so the tests can tell whether the
// window changed it. Each test hands OpenRandom a list of steps, which Chain schedules one after
// another, and then clicks the library's random button, so the steps run while the window is
// shown; every list ends by clicking Close. Tap lets a step check the result of a click at once.
// ExpectOnView checks that the window's position and label, the shared current-patch slot and the
// instrument's edit buffer all agree on one patch of the new bank.
class FormRandomTest : public WithPreview<LibrarianTest> {
protected:
    FormRandomTest() {
        // Elements are added in the order given, so the bank is element 1 and the lone patch
        // element 0.
        library = &OpenLibrary({{model::etPatch, "Lone"}, {model::etPatchBank, "Source"}});
        source = &static_cast<model::TPatchBank&>(library->Library().Elem(1));
        for (int p = 0; p < model::PatchesPerMemory; ++p) {
            model::TPatch& patch = source->Patch(p);
            patch.SetName("Pad " + std::to_string(p), false);
            // The common fill starts at byte 12, which leaves the name bytes written by SetName
            // untouched. Patch 3, byte 20, for example, gets (3 + 20) % 128 = 23; the modulo keeps
            // every value a 7-bit data byte.
            for (std::size_t n = 12; n < model::CommonDataLength; ++n)
                patch.Common->Data()[n] = static_cast<std::uint8_t>((p + n) % 128);
            // Tones are numbered from 1. The value depends on the tone number (patch 2, tone 3,
            // byte 5 gets 11), so a swapped tone shows up in ExpectEqualData.
            for (int t = 1; t <= model::ToneCount; ++t)
                for (std::size_t n = 0; n < model::ToneDataLength; ++n)
                    patch.Tone(t).Data()[n] = static_cast<std::uint8_t>((p * t + n) % 128);
        }
        // This is set after the fill, so any later false comes from the window's copies into the
        // library.
        library->Library().Saved = true;
    }

    // Selects the source bank and clicks the random button; the steps run while the window
    // stands, each a second after the one before has ended. Sending a patch waits out its
    // pacing on the clock, and no step may fall due inside that wait.
    void OpenRandom(TSteps steps) {
        // The random button needs exactly one patch bank selected, so the lone patch is deselected
        // first.
        library->Library().Elem(0).Selected = false;
        source->Selected = true;
        // Each scheduled callback holds a copy of this pointer, so the list stays alive until the
        // last step has run.
        auto shared = std::make_shared<TSteps>(std::move(steps));
        // The first step is scheduled before the click, so it is already pending when the window
        // opens.
        Chain(shared, 0);
        Click(library->RandomBtn);
        testsupport::PumpUntilIdle();
    }
    // Each step is scheduled only after the previous one has run, so every gap counts from the end
    // of a step, not its start. An empty list schedules nothing.
    void Chain(const std::shared_ptr<TSteps>& steps, std::size_t index) {
        if (index >= steps->size()) return;
        After(1000, [this, steps, index] {
            (*steps)[index]();
            Chain(steps, index + 1);
        });
    }
    // A click inside a step, handled before the step goes on.
    void Tap(const forms::TControl& control) {
        Click(control);
        testsupport::PumpUntilIdle();
    }
    // The common block's data as the instrument's edit buffer holds it.
    std::vector<std::uint8_t> EditBufferCommon() {
        // Reads the instrument's memory at the edit buffer's common block, so the test sees what
        // was actually sent rather than the form's copy.
        return instrument().Read(
            model::SysExAddress(model::PatchEditBuffer, model::CommonOffset, 0),
            model::CommonDataLength);
    }
    static std::vector<std::uint8_t> DataOf(const model::TCommon& common) {
        // Copies the data into a vector so that EXPECT_EQ compares contents and prints them on
        // failure.
        return {common.Data().begin(), common.Data().end()};
    }
    // The label pads one-digit positions with a leading space (" 5") but not "12" or "127".
    void ExpectOnView(int position, const char* shown) {
        SCOPED_TRACE(shown);
        model::TPatchBank* bank = random.NewBank();
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(random.CurrentPosition(), position);
        EXPECT_EQ(random.CurrPatch.Text(), shown);
        // Compares pointers: the slot must point into the window's new bank, not at a copy of the
        // patch.
        EXPECT_EQ(state.CurrentPatch, &bank->Patch(position));
        EXPECT_EQ(EditBufferCommon(), DataOf(*bank->Patch(position).Common));
    }
    // The tone comparison runs over the length of made's data and reads the same length from from.
    static void ExpectEqualData(model::TPatch& made, model::TPatch& from) {
        EXPECT_EQ(DataOf(*made.Common), DataOf(*from.Common));
        for (int t = 1; t <= model::ToneCount; ++t)
            EXPECT_TRUE(std::equal(made.Tone(t).Data().begin(), made.Tone(t).Data().end(),
                                   from.Tone(t).Data().begin()))
                << "tone " << t;
    }

    // The form is built once with the fixture and is the one the library's random button opens.
    TFormRandom& random = MakeForm<TFormRandom>();
    TFormLibrary* library = nullptr;
    model::TPatchBank* source = nullptr;
};

TEST_F(FormRandomTest, ShowingSendsPatchOneAndClosingFreesTheBankAndTheCurrentPatchSlot) {
    EXPECT_EQ(FormRandom(), &random);
    EXPECT_EQ(random.Caption(), "Bank Random");
    // These boxes start checked and ToneComm starts unchecked.
    for (const forms::TCheckBox* box : {&random.Common, &random.Tone1, &random.Tone2, &random.Tone3,
                                        &random.Tone4, &random.PatchName})
        EXPECT_TRUE(box->Checked()) << box->Caption();
    EXPECT_FALSE(random.ToneComm.Checked());
    EXPECT_TRUE(random.RadioButton2.Checked());
    EXPECT_EQ(random.Btnclose.Caption(), "&Close");
    bool shown = false;
    OpenRandom({[&] {
                    // Visibility is captured inside the step because the window is already hidden
                    // when OpenRandom returns.
                    shown = random.Visible();
                    // Showing the window puts position 1 on view, not 0.
                    ExpectOnView(1, " 1");
                    EXPECT_EQ(random.SourceBank, source);
                    EXPECT_EQ(random.LibraryWindow, library);
                    EXPECT_EQ(forms::Screen().Cursor(), forms::crDefault);
                    EXPECT_TRUE(testsupport::SaveWindowPng(random.Handle(), Png("random.png")));
                },
                [&] { Click(random.Btnclose); }});
    EXPECT_TRUE(shown);
    EXPECT_FALSE(random.Visible());
    EXPECT_EQ(random.NewBank(), nullptr);
    // The patch that the instrument's edit buffer held went with the bank.
    EXPECT_EQ(state.CurrentPatch, nullptr);
    // Generating alone leaves the library as it was.
    EXPECT_EQ(library->Library().Count(), 2);
    EXPECT_TRUE(library->Library().Saved);
}

TEST_F(FormRandomTest, PreviousAndNextStepThroughTheBankAndStopAtItsEnds) {
    OpenRandom({[&] {
                    Tap(random.Precedente);
                    ExpectOnView(0, " 0");
                    const std::size_t before = instrument().Received().size();
                    // At position 0, Previous neither moves nor sends anything, so the count of
                    // received messages stays the same.
                    Tap(random.Precedente);
                    ExpectOnView(0, " 0");
                    EXPECT_EQ(instrument().Received().size(), before);
                    Tap(random.Successivo);
                    ExpectOnView(1, " 1");
                },
                [&] {
                    // From 1, eleven steps reach 12, and 115 more reach 127, the position where
                    // Next stops.
                    for (int i = 0; i < 11; ++i)
                        Tap(random.Successivo);
                    ExpectOnView(12, "12");
                    for (int i = 0; i < 115; ++i)
                        Tap(random.Successivo);
                    ExpectOnView(127, "127");
                    const std::size_t before = instrument().Received().size();
                    Tap(random.Successivo);
                    ExpectOnView(127, "127");
                    EXPECT_EQ(instrument().Received().size(), before);
                },
                [&] {
                    // Randomize Bank comes back to 1.
                    Tap(random.BitBtn1);
                    ExpectOnView(1, " 1");
                },
                [&] { Click(random.Btnclose); }});
    EXPECT_EQ(state.CurrentPatch, nullptr);
}

TEST_F(FormRandomTest, EveryBoxUncheckedGivesTheSourceBankAndCreateBankAddsIt) {
    OpenRandom({[&] {
                    // Each tap turns a checked box off, so generation copies the source unchanged.
                    for (forms::TCheckBox* box : {&random.Common, &random.Tone1, &random.Tone2,
                                                  &random.Tone3, &random.Tone4, &random.PatchName})
                        Tap(*box);
                    Tap(random.BitBtn1);
                    for (int p = 0; p < model::PatchesPerMemory; ++p) {
                        SCOPED_TRACE(p);
                        ExpectEqualData(random.NewBank()->Patch(p), source->Patch(p));
                    }
                    ExpectOnView(1, " 1");
                    Tap(random.CreateBank);
                },
                [&] { Click(random.Btnclose); }});
    model::TLibrary& lib = library->Library();
    ASSERT_EQ(lib.Count(), 3);
    // Casting the reference throws if element 2 is not a patch bank.
    auto& made = dynamic_cast<model::TPatchBank&>(lib.Elem(2));
    EXPECT_EQ(made.GetName(), "RandomBank");
    EXPECT_EQ(made.Owner, &lib);
    for (int p = 0; p < model::PatchesPerMemory; ++p) {
        SCOPED_TRACE(p);
        ExpectEqualData(made.Patch(p), source->Patch(p));
    }
    // The added bank marks the library unsaved, adds a grid row and enables saving.
    EXPECT_FALSE(lib.Saved);
    EXPECT_EQ(library->DrawGrid.RowCount(), 3);
    EXPECT_TRUE(main.FileSaveItem.Enabled());
}

TEST_F(FormRandomTest, CreatePatchAtFiveAddsATemporaryRndPatch5) {
    std::vector<std::uint8_t> onView;
    OpenRandom({[&] {
                    // Four steps from position 1 land on 5.
                    for (int i = 0; i < 4; ++i)
                        Tap(random.Successivo);
                    ExpectOnView(5, " 5");
                    // Randomize Patch draws the patch on view again and sends it.
                    Tap(random.BitBtn2);
                    ExpectOnView(5, " 5");
                    // The snapshot is taken after the redraw, so it is what CreatePatch copies.
                    onView = DataOf(*random.NewBank()->Patch(5).Common);
                    Tap(random.CreatePatch);
                    // The window stays open.
                    EXPECT_TRUE(random.Visible());
                },
                [&] { Click(random.Btnclose); }});
    model::TLibrary& lib = library->Library();
    ASSERT_EQ(lib.Count(), 3);
    auto& made = dynamic_cast<model::TPatch&>(lib.Elem(2));
    EXPECT_EQ(made.GetName(), "Rnd Patch5");
    EXPECT_TRUE(made.Temporary);
    EXPECT_EQ(DataOf(*made.Common).size(), onView.size());
    // The name replaced the first twelve bytes; the rest is the patch that was on view.
    EXPECT_TRUE(std::equal(onView.begin() + 12, onView.end(), made.Common->Data().begin() + 12));
    EXPECT_FALSE(lib.Saved);
    EXPECT_EQ(library->DrawGrid.RowCount(), 3);
    EXPECT_TRUE(main.FileSaveItem.Enabled());
    // The copy outlives the window's bank; the current-patch slot does not hold a freed patch.
    EXPECT_EQ(state.CurrentPatch, nullptr);
}

// Counts the reseeds and gives a sequence that never repeats within a bank.
class CountingRandom final : public TRandomSource {
public:
    explicit CountingRandom(int& reseeds) : reseeds_(reseeds) {}
    // With Range 128, successive calls give 0, 111 and 94 (7919 % 128 and 15838 % 128). The
    // counter is unsigned, so it wraps instead of overflowing.
    int Random(int Range) override { return static_cast<int>((next_++ * 7919u) % Range); }
    void Randomize() override { ++reseeds_; }

private:
    // Refers to the test's counter, which must outlive this source.
    int& reseeds_;
    unsigned next_ = 0;
};

TEST_F(FormRandomTest, ShowingAndRandomizeBankReseedAndRandomizePatchRedrawsOnlyThePatchOnView) {
    int reseeds = 0;
    // The source is installed before opening, so the reseed done on showing is counted.
    random.SetRandomSource(std::make_unique<CountingRandom>(reseeds));
    OpenRandom(
        {[&] {
             // Showing the window reseeds once.
             EXPECT_EQ(reseeds, 1);
             for (int i = 0; i < 4; ++i)
                 Tap(random.Successivo);
             model::TPatchBank& bank = *random.NewBank();
             std::vector<std::vector<std::uint8_t>> before;
             for (int p = 0; p < model::PatchesPerMemory; ++p)
                 before.push_back(DataOf(*bank.Patch(p).Common));
             Tap(random.BitBtn2);
             // Randomize Patch draws from the source but does not reseed.
             EXPECT_EQ(reseeds, 1);
             for (int p = 0; p < model::PatchesPerMemory; ++p) {
                 // Patch 5 is on view and is the only one that may change.
                 if (p == 5) continue;
                 EXPECT_EQ(DataOf(*bank.Patch(p).Common), before[static_cast<std::size_t>(p)]) << p;
             }
             // The counter has moved on since the bank was drawn, so the new values differ.
             EXPECT_NE(DataOf(*bank.Patch(5).Common), before[5]);
             ExpectOnView(5, " 5");
             Tap(random.BitBtn1);
             // Randomize Bank reseeds again, giving two reseeds in all.
             EXPECT_EQ(reseeds, 2);
         },
         [&] { Click(random.Btnclose); }});
}

TEST_F(FormRandomTest, TestSoundsThePreviewNoteWhileItIsHeld) {
    OpenRandom(
        {[&] {
             // The press lands halfway across the button and 10 pixels down inside it.
             const forms::TPoint point =
                 random.BitBtn4.ClientToScreen({random.BitBtn4.Width() / 2, 10});
             driver.Press(point);
             testsupport::PumpUntilIdle();
             // The clock runs on briefly so the note message reaches the instrument.
             Run(5);
             EXPECT_EQ(forms::Screen().Cursor(), model::crHelp);
             // A MIDI note-on for key 64 with velocity 99 on the first channel while the button is
             // held; the release sends the matching note-off.
             EXPECT_EQ(instrument().Received().back(), (std::vector<std::uint8_t>{0x90, 64, 99}));
             driver.Release(point);
             testsupport::PumpUntilIdle();
             Run(5);
             EXPECT_EQ(forms::Screen().Cursor(), forms::crDefault);
             EXPECT_EQ(instrument().Received().back(), (std::vector<std::uint8_t>{0x80, 64, 0}));
         },
         [&] { Click(random.Btnclose); }});
}

TEST_F(FormRandomTest, WithoutOnePatchBankSelectedTheWindowStaysShut) {
    // The selection is reversed: only the lone patch is selected, which the window refuses.
    source->Selected = false;
    library->Library().Elem(0).Selected = true;
    Click(library->RandomBtn);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"You Must Select One Patch Bank."}));
    EXPECT_FALSE(random.Visible());
    // No bank was made, since the window never opened.
    EXPECT_EQ(random.NewBank(), nullptr);
}

} // namespace

} // namespace app::test
