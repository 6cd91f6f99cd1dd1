// The rhythm note pages: a change reaches the note of the key picked on the page, each key keeps
// its own undo list, Revert All takes back every key's changes, a page's bytes of one note are
// copied and pasted through the part clipboard, and each control of the pitch, filter and amplifier
// pages shows and sends its own byte in its own encoding.

#include "editors/form_rhy_main.h"
#include "editors/form_rhy_pitch.h"
#include "editors/form_rhy_tva.h"
#include "editors/form_rhy_tvf.h"
#include "editors/names_window.h"
#include "editors/tests/rhythm_fixture.h"
#include "model/print/print_routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace editors::test {
namespace {

using RhythmNotePageTest = RhythmTest;

// The data set of data at offset of a rhythm note, as the instrument must receive it (device id
// 17).
Bytes NoteData(int key, std::uint8_t offset, const Bytes& data) {
    Bytes body{0x02, 0x09, static_cast<std::uint8_t>(key), offset};
    body.insert(body.end(), data.begin(), data.end());
    int sum = 0;
    for (std::uint8_t byte : body)
        sum += byte;
    Bytes message{0xF0, 0x41, 0x10, 0x6A, 0x12};
    message.insert(message.end(), body.begin(), body.end());
    message.push_back(static_cast<std::uint8_t>((128 - sum % 128) % 128));
    message.push_back(0xF7);
    return message;
}

// The data set of one byte of a rhythm note.
Bytes NoteByte(int key, std::uint8_t offset, std::uint8_t value) {
    return NoteData(key, offset, {value});
}

// A names window whose first list names four waves; its chooser answers what the test tells it.
class FourWaveNames final : public TNamesWindow {
public:
    FourWaveNames() {
        for (const char* name : {"Kick", "Snare", "Hat", "Clap"})
            waves_.Add(name);
    }
    const platform::core::TStringList& List(int type) const override {
        return type == 1 ? waves_ : empty_;
    }
    int Choose(int, int chosen) override {
        shownChosen = chosen;
        return answer;
    }

    int answer = 0;
    int shownChosen = -1;

private:
    platform::core::TStringList waves_;
    platform::core::TStringList empty_;
};

// One control of a note page, as its table gives it: the byte it edits, what it shows for a
// stored byte, the user's input on it and the byte that input stores and sends.
struct NoteControl {
    const char* name;
    std::uint8_t byte;
    std::uint8_t stored;
    std::function<int()> shown;
    int expectedShown;
    std::function<void()> input;
    std::uint8_t sent;
};

class RhythmNoteTableTest : public RhythmTest {
protected:
    static constexpr int TheKey = 40;
    // Every control's byte stored on the key, the page opened on it; each control then shows its
    // byte, and the user's input on it sends exactly its byte, in its encoding, of that key.
    template <class Page>
    void Check(Page& page, const std::function<std::vector<NoteControl>(Page&)>& table) {
        const std::vector<NoteControl> controls = table(page);
        for (const NoteControl& control : controls)
            rhythm.Note(TheKey).Data()[control.byte] = control.stored;
        SelectKey(page, TheKey);
        for (const NoteControl& control : controls) {
            SCOPED_TRACE(std::string(control.name) + ", byte " + std::to_string(control.byte));
            EXPECT_EQ(control.shown(), control.expectedShown);
            Mark();
            control.input();
            EXPECT_EQ(Sent(), std::vector<Bytes>{NoteByte(TheKey, control.byte, control.sent)});
            EXPECT_EQ(rhythm.Note(TheKey).GetParam(control.byte), control.sent);
        }
    }
    std::function<void()> StepUp(controls::TMyEdit& field) {
        return [this, &field] { Click(field.UpButton()); };
    }
    std::function<void()> StepDown(controls::TMyEdit& field) {
        return [this, &field] { Click(field.DownButton()); };
    }
    std::function<void()> Drag(controls::TPanSlider& slider, int value) {
        return [this, &slider, value] { DragSlider(slider, value); };
    }
    // The left button steps a box down by one, the right button up.
    std::function<void()> ClickBox(controls::TClickEdit& box, Qt::MouseButton button) {
        return [this, &box, button] {
            driver.Click(box.ClientToScreen({box.Width() / 2, box.Height() / 2}), button);
        };
    }
    static std::function<int()> CodeOf(const controls::TMyEdit& field) {
        return [&field] { return field.Code(); };
    }
    static std::function<int()> ValueOf(const controls::TPanSlider& slider) {
        return [&slider] { return slider.Value(); };
    }
    static std::function<int()> ValueOf(const controls::TClickEdit& box) {
        return [&box] { return box.Value(); };
    }
};

TEST_F(RhythmNoteTableTest, ThePitchPagesControlsEditTheirBytesInTheirEncodings) {
    Check<TFormRhyPitch>(Open<TFormRhyPitch>(), [this](TFormRhyPitch& p) {
        std::vector<NoteControl> table = {
            {"SourceKey", 12, 60, CodeOf(p.SourceKey), 60, StepUp(p.SourceKey), 61},
            {"FineTune", 13, 40, ValueOf(p.FineTune), -10, Drag(p.FineTune, 10), 60},
            {"RndPitchDepth", 14, 3, CodeOf(p.RndPitchDepth), 3, StepUp(p.RndPitchDepth), 4},
            {"PitchenvDepth", 15, 10, ValueOf(p.PitchenvDepth), -2, Drag(p.PitchenvDepth, 5), 17},
            // Shown as byte * 2 - 100, stepped by 2.
            {"VelSens", 16, 10, CodeOf(p.VelSens), -80, StepUp(p.VelSens), 11},
            {"VeltimeSens", 17, 5, CodeOf(p.VeltimeSens), 5, StepUp(p.VeltimeSens), 6},
        };
        // The envelope's points 2 to 5: the times, then the levels around the centre (63).
        const std::uint8_t times[] = {20, 30, 40, 50}, levels[] = {70, 80, 50, 63};
        for (int k = 2; k <= 5; ++k) {
            const auto i = static_cast<std::size_t>(k - 2);
            table.push_back({"time", static_cast<std::uint8_t>(18 + i), times[i],
                             ValueOf(p.Graph.TimeBox(k)), times[i],
                             ClickBox(p.Graph.TimeBox(k), Qt::RightButton),
                             static_cast<std::uint8_t>(times[i] + 1)});
            table.push_back({"level", static_cast<std::uint8_t>(22 + i), levels[i],
                             ValueOf(p.Graph.LevelBox(k)), levels[i] - 63,
                             ClickBox(p.Graph.LevelBox(k), Qt::LeftButton),
                             static_cast<std::uint8_t>(levels[i] - 1)});
        }
        return table;
    });
}

TEST_F(RhythmNoteTableTest, TheFilterPagesControlsEditTheirBytesInTheirEncodings) {
    Check<TFormRhyTVF>(Open<TFormRhyTVF>(), [this](TFormRhyTVF& p) {
        std::vector<NoteControl> table = {
            {"Filter type", 26, 4, [&p] { return p.FilterType(); }, 4,
             [this, &p] { Click(p.Precedente); }, 3},
            {"cutofffrequency", 27, 30, ValueOf(p.cutofffrequency), 30, Drag(p.cutofffrequency, 90),
             90},
            {"Resonance", 28, 10, ValueOf(p.Resonance), 10, Drag(p.Resonance, 20), 20},
            // Shown as byte * 2 - 100, stepped by 2: the lowest and the highest byte.
            {"ResVelSens", 29, 0, CodeOf(p.ResVelSens), -100, StepUp(p.ResVelSens), 1},
            // The value plus 63: the highest byte is +63.
            {"EnvDepth", 30, 126, CodeOf(p.EnvDepth), 63, StepDown(p.EnvDepth), 125},
            {"VelocitySens", 31, 125, CodeOf(p.VelocitySens), 150, StepDown(p.VelocitySens), 124},
            {"VelTimeS", 32, 5, CodeOf(p.VelTimeS), 5, StepUp(p.VelTimeS), 6},
        };
        // The envelope's points 2 to 5: the times, then the levels as they are.
        const std::uint8_t times[] = {20, 30, 40, 50}, levels[] = {70, 80, 50, 63};
        for (int k = 2; k <= 5; ++k) {
            const auto i = static_cast<std::size_t>(k - 2);
            table.push_back({"time", static_cast<std::uint8_t>(33 + i), times[i],
                             ValueOf(p.Graph.TimeBox(k)), times[i],
                             ClickBox(p.Graph.TimeBox(k), Qt::RightButton),
                             static_cast<std::uint8_t>(times[i] + 1)});
            table.push_back({"level", static_cast<std::uint8_t>(37 + i), levels[i],
                             ValueOf(p.Graph.LevelBox(k)), levels[i],
                             ClickBox(p.Graph.LevelBox(k), Qt::LeftButton),
                             static_cast<std::uint8_t>(levels[i] - 1)});
        }
        return table;
    });
}

// At either end of the filter types the button that would leave them does nothing.
TEST_F(RhythmNotePageTest, TheFilterTypeStopsAtItsEnds) {
    TFormRhyTVF& page = Open<TFormRhyTVF>();
    ASSERT_EQ(page.FilterType(), 0);
    Mark();
    Click(page.Precedente);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(rhythm.Note(35).GetParam(26), 0);
    EXPECT_FALSE(page.BtnUndo.Enabled());

    for (int type = 1; type <= TFormRhyTVF::HighestFilterType; ++type)
        Click(page.Successivo);
    ASSERT_EQ(rhythm.Note(35).GetParam(26), TFormRhyTVF::HighestFilterType);
    Mark();
    Click(page.Successivo);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(page.FilterType(), TFormRhyTVF::HighestFilterType);
    EXPECT_EQ(rhythm.Note(35).GetParam(26), TFormRhyTVF::HighestFilterType);
}

// A note whose filter type lies past the highest (from a file of elsewhere) is not stuck there:
// the previous-type button steps it down by one each click, back into the types; the next-type
// button does nothing above the highest.
TEST_F(RhythmNotePageTest, APreviousTypeStepsDownFromATypePastTheHighest) {
    rhythm.Note(35).Data()[26] = TFormRhyTVF::HighestFilterType + 2;
    TFormRhyTVF& page = Open<TFormRhyTVF>();
    Mark();
    Click(page.Successivo);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(rhythm.Note(35).GetParam(26), TFormRhyTVF::HighestFilterType + 2);

    Click(page.Precedente);
    EXPECT_EQ(Sent(), std::vector<Bytes>{NoteByte(35, 26, TFormRhyTVF::HighestFilterType + 1)});
    EXPECT_EQ(page.FilterType(), TFormRhyTVF::HighestFilterType + 1);
    Click(page.Precedente);
    EXPECT_EQ(rhythm.Note(35).GetParam(26), TFormRhyTVF::HighestFilterType);
    EXPECT_EQ(page.Labelfilter.Caption(), "Peaking");
    EXPECT_EQ(page.UndoList().Count(), 2u);
}

TEST_F(RhythmNoteTableTest, TheAmplifierPagesControlsEditTheirBytesInTheirEncodings) {
    Check<TFormrhyTva>(Open<TFormrhyTva>(), [this](TFormrhyTva& p) {
        std::vector<NoteControl> table = {
            {"ToneLevel", 41, 100, ValueOf(p.ToneLevel), 100, Drag(p.ToneLevel, 90), 90},
            // Shown as byte * 2 - 100, stepped by 2.
            {"VelocitySens", 42, 60, CodeOf(p.VelocitySens), 20, StepUp(p.VelocitySens), 61},
            {"VelTimeSens", 43, 7, CodeOf(p.VelTimeSens), 7, StepUp(p.VelTimeSens), 8},
            // Pan and alternate pan depth: the value plus 64.
            {"ClickPan", 51, 70, ValueOf(p.ClickPan), 6, ClickBox(p.ClickPan, Qt::RightButton), 71},
            {"RndPanDepth", 52, 10, ValueOf(p.RndPanDepth), 10, Drag(p.RndPanDepth, 20), 20},
            {"AltPanDepth", 53, 60, ValueOf(p.AltPanDepth), -4, Drag(p.AltPanDepth, 12), 76},
        };
        // The envelope's times of points 2 to 5 and levels of points 2 to 4; point 5's level
        // is no byte.
        const std::uint8_t times[] = {20, 30, 40, 50}, levels[] = {90, 70, 50};
        for (int k = 2; k <= 5; ++k) {
            const auto i = static_cast<std::size_t>(k - 2);
            table.push_back({"time", static_cast<std::uint8_t>(44 + i), times[i],
                             ValueOf(p.Graph.TimeBox(k)), times[i],
                             ClickBox(p.Graph.TimeBox(k), Qt::RightButton),
                             static_cast<std::uint8_t>(times[i] + 1)});
            if (k == 5) break;
            table.push_back({"level", static_cast<std::uint8_t>(48 + i), levels[i],
                             ValueOf(p.Graph.LevelBox(k)), levels[i],
                             ClickBox(p.Graph.LevelBox(k), Qt::LeftButton),
                             static_cast<std::uint8_t>(levels[i] - 1)});
        }
        return table;
    });
}

TEST_F(RhythmNotePageTest, EveryPageStartsOnKey35AndShowsItsNote) {
    rhythm.SetName("Kit One", false);
    Fill(rhythm, 5);
    TFormRhyTVF& tvf = Open<TFormRhyTVF>();
    EXPECT_EQ(tvf.SelectedKey(), 35);
    EXPECT_EQ(tvf.KeySelector.KeySelected(), -1);
    EXPECT_EQ(tvf.Key.Text(), "B 1  ");
    EXPECT_EQ(tvf.Caption(), rhythm.GetName() + " [TVF] [Loc : " + model::ElemPath(rhythm) + "]");
    EXPECT_EQ(tvf.HelpContext, 52);
    EXPECT_EQ(tvf.cutofffrequency.Value(), rhythm.Note(35).GetParam(27));
    EXPECT_FALSE(tvf.BtnUndo.Enabled());
    EXPECT_FALSE(tvf.PasteBtn.Enabled());

    SelectKey(tvf, 40);
    EXPECT_EQ(tvf.SelectedKey(), 40);
    EXPECT_EQ(tvf.Key.Text(), "E 2  ");
    EXPECT_EQ(tvf.cutofffrequency.Value(), rhythm.Note(40).GetParam(27));

    const struct {
        TRhythmNotePage* page;
        int help;
        const char* tag;
    } pages[] = {{&Open<TFormRhyMain>(), 49, " [Main] [Loc : "},
                 {&Open<TFormRhyPitch>(), 50, " [Pitch] [Loc : "},
                 {&Open<TFormrhyTva>(), 51, " [TVA] [Loc : "}};
    for (const auto& expected : pages) {
        EXPECT_EQ(expected.page->SelectedKey(), 35) << expected.tag;
        EXPECT_EQ(expected.page->HelpContext, expected.help);
        EXPECT_EQ(expected.page->Caption(),
                  rhythm.GetName() + expected.tag + model::ElemPath(rhythm) + "]");
    }
    SavePagePng(tvf, "rhythm_tvf.png");
    SavePagePng(*pages[0].page, "rhythm_main.png");
    SavePagePng(*pages[1].page, "rhythm_pitch.png");
    SavePagePng(*pages[2].page, "rhythm_tva.png");
}

// While the mouse moves over the keys the pitch, filter and amplifier pages' key box follows it;
// the main page's waits for the release. Every page edits the new key only from then.
TEST_F(RhythmNotePageTest, TheKeyBoxFollowsAMovingChoiceExceptOnTheMainPage) {
    const struct {
        std::function<TRhythmNotePage&()> open;
        const char* whileMoving;
    } pages[] = {{[this]() -> TRhythmNotePage& { return Open<TFormRhyMain>(); }, "B 1  "},
                 {[this]() -> TRhythmNotePage& { return Open<TFormRhyPitch>(); }, "E 2  "},
                 {[this]() -> TRhythmNotePage& { return Open<TFormRhyTVF>(); }, "E 2  "},
                 {[this]() -> TRhythmNotePage& { return Open<TFormrhyTva>(); }, "E 2  "}};
    for (const auto& expected : pages) {
        // Each page opened last lies on top of the others.
        TRhythmNotePage& page = expected.open();
        SCOPED_TRACE(page.Caption());
        controls::TKeySelector& keys = page.KeySelector;
        const auto at = [&keys](int key) {
            const int index = key - 36;
            return keys.ClientToScreen({keys.KeyX(index) + keys.KeyWidth() / 2, keys.Height() - 4});
        };
        driver.MoveTo(at(35));
        driver.Press(at(35));
        driver.MoveTo(at(40));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(page.Key.Text(), expected.whileMoving);
        EXPECT_EQ(page.SelectedKey(), 35);
        driver.Release(at(40));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(page.Key.Text(), "E 2  ");
        EXPECT_EQ(page.SelectedKey(), 40);
    }
}

TEST_F(RhythmNotePageTest, TheCutoffOfKey40GoesToThatNote) {
    TFormRhyTVF& page = Open<TFormRhyTVF>();
    SelectKey(page, 40);
    Mark();
    DragSlider(page.cutofffrequency, 90);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x02, 0x09, 0x28, 0x1B,
                                           0x5A, 0x58, 0xF7}}));
    EXPECT_EQ(rhythm.Note(40).GetParam(27), 90);
    EXPECT_EQ(rhythm.Note(35).GetParam(27), 0);
    EXPECT_NE(rhythm.ModifiedDate, 0);
}

TEST_F(RhythmNotePageTest, EachKeyKeepsItsOwnUndoList) {
    TFormRhyTVF& page = Open<TFormRhyTVF>();
    SelectKey(page, 40);
    Click(page.Successivo);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    SelectKey(page, 50);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
    SelectKey(page, 40);
    EXPECT_TRUE(page.BtnUndo.Enabled());
    EXPECT_TRUE(page.BtnRevert.Enabled());

    Mark();
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x02, 0x09, 0x28, 0x1A,
                                           0x00, 0x33, 0xF7}}));
    EXPECT_EQ(page.FilterType(), 0);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(RhythmNotePageTest, RevertAllTakesBackEveryKeyAndSendsTheRhythmSetOnce) {
    TFormRhyPitch& page = Open<TFormRhyPitch>();
    SelectKey(page, 40);
    DragSlider(page.FineTune, 10);
    DragSlider(page.FineTune, 20);
    SelectKey(page, 50);
    Click(page.VeltimeSens.UpButton());
    ASSERT_EQ(rhythm.Note(40).GetParam(13), 70);
    ASSERT_EQ(rhythm.Note(50).GetParam(17), 1);

    Click(page.BtnReverAll);
    EXPECT_EQ(rhythm.Note(40).GetParam(13), 0);
    EXPECT_EQ(rhythm.Note(50).GetParam(17), 0);
    EXPECT_EQ(page.SelectedKey(), 35);
    EXPECT_EQ(page.KeySelector.KeySelected(), -1);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    SelectKey(page, 40);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(RhythmNotePageTest, CopyOnKey36AndPasteOnKey38WritesTheMainPagesBytes) {
    Fill(rhythm, 9);
    const Bytes before38 = NoteBytes(rhythm, 38, 0, 57);
    TFormRhyMain& page = Open<TFormRhyMain>();
    SelectKey(page, 36);
    Click(page.CopyBtn);
    EXPECT_TRUE(page.PasteBtn.Enabled());
    SelectKey(page, 38);
    Click(page.PasteBtn);
    EXPECT_EQ(NoteBytes(rhythm, 38, 0, 11), NoteBytes(rhythm, 36, 0, 11));
    EXPECT_EQ(NoteBytes(rhythm, 38, 54, 57), NoteBytes(rhythm, 36, 54, 57));
    EXPECT_EQ(NoteBytes(rhythm, 38, 12, 53), Bytes(before38.begin() + 12, before38.begin() + 54));
    // A paste is no change of the page: nothing to undo.
    EXPECT_FALSE(page.BtnUndo.Enabled());

    TFormRhyPitch& pitch = Open<TFormRhyPitch>();
    EXPECT_FALSE(pitch.PasteBtn.Enabled());
}

// A paste changes the note as an edit does: the rhythm set is stamped modified, so the library
// that holds it asks to be saved and the pasted bytes are not lost with it.
TEST_F(RhythmNotePageTest, APasteMarksTheRhythmSetModified) {
    Fill(rhythm, 4);
    TFormRhyMain& page = Open<TFormRhyMain>();
    SelectKey(page, 36);
    Click(page.CopyBtn);
    SelectKey(page, 38);
    const auto modified = rhythm.ModifiedTime;
    clock.Advance(60000);
    Click(page.PasteBtn);
    EXPECT_EQ(NoteBytes(rhythm, 38, 0, 11), NoteBytes(rhythm, 36, 0, 11));
    EXPECT_NE(rhythm.ModifiedTime, modified);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(RhythmNotePageTest, TheMainPagesChoices) {
    TFormRhyMain& page = Open<TFormRhyMain>();
    Mark();
    Click(*page.SpeedGain[3]);
    EXPECT_EQ(rhythm.Note(35).GetParam(5), 3);
    Click(page.PanKeyon);
    EXPECT_EQ(rhythm.Note(35).GetParam(11), 2);
    Click(page.Sustain);
    EXPECT_EQ(rhythm.Note(35).GetParam(8), 1);
    EXPECT_EQ(Sent().size(), 3u);

    // No board in slot C: the group stays and nothing is stored.
    state.Config.ExpC = 0;
    Mark();
    page.ComboWave.SetItemIndex(4);
    page.ComboWave.OnChange(&page.ComboWave);
    EXPECT_EQ(page.ComboWave.ItemIndex(), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RhythmNotePageTest, ASwitchByteNoButtonHoldsChecksNoneAndStoresNothing) {
    rhythm.Note(35).Data()[8] = 2;
    TFormRhyMain& page = Open<TFormRhyMain>();
    EXPECT_FALSE(page.Nosustain.Checked());
    EXPECT_FALSE(page.Sustain.Checked());
    EXPECT_EQ(rhythm.Note(35).GetParam(8), 2);
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

TEST_F(RhythmNotePageTest, TheEnvelopeNeverSendsALevelForItsLastPoint) {
    TFormrhyTva& page = Open<TFormrhyTva>();
    Mark();
    page.Rows()[3]->Drive(127);
    for (const Bytes& message : Sent()) {
        ASSERT_GE(message.size(), 12u);
        EXPECT_GE(message[8], 44);
        EXPECT_LE(message[8], 50);
    }
}

TEST_F(RhythmNotePageTest, APitchEnvelopeDragSendsItsPointsTimeThenLevelAndNothingElse) {
    TFormRhyPitch& page = Open<TFormRhyPitch>();
    const std::uint8_t levels[] = {90, 40, 63, 63};
    for (std::size_t k = 0; k < 4; ++k) {
        rhythm.Note(35).Data()[18 + k] = 20;
        rhythm.Note(35).Data()[22 + k] = levels[k];
    }
    page.Updateview();
    Mark();
    // Point 3 moves right and up: its time (19) and its level (23), in that order.
    const platform::forms::TPoint from = page.Graph.PointPixel(3);
    driver.Drag(page.Graph.ClientToScreen(from),
                page.Graph.ClientToScreen({from.X + 12, from.Y - 15}));

    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][8], 19);
    EXPECT_EQ(sent[1][8], 23);
    EXPECT_GT(rhythm.Note(35).GetParam(19), 20);
    EXPECT_GT(rhythm.Note(35).GetParam(23), 40);
    for (std::size_t n : {18u, 20u, 21u})
        EXPECT_EQ(rhythm.Note(35).GetParam(n), 20) << n;
    EXPECT_EQ(page.UndoList().Count(), 2u);
}

TEST_F(RhythmNotePageTest, EveryPagesKeysAre381By50WithTenPixelWhiteKeys) {
    TRhythmNotePage* pages[] = {&Open<TFormRhyMain>(), &Open<TFormRhyPitch>(), &Open<TFormRhyTVF>(),
                                &Open<TFormrhyTva>()};
    for (TRhythmNotePage* page : pages) {
        const controls::TKeySelector& keys = page->KeySelector;
        EXPECT_EQ(keys.Width(), 381) << page->Caption();
        EXPECT_EQ(keys.Height(), 50) << page->Caption();
        EXPECT_EQ(keys.KeyWidth(), 10) << page->Caption();
        EXPECT_FALSE(keys.LastDisabled) << page->Caption();
    }
}

// The main page's wave is that of the key picked; one chosen by name goes out with its group as
// one data set of four bytes, and Undo sends the four old bytes back as one.
TEST_F(RhythmNotePageTest, AWaveChosenOnKey40IsOneMessageOfFourBytesAndUndoSendsItBack) {
    FourWaveNames names;
    const struct Installed {
        explicit Installed(TNamesWindow& window) { SetNamesWindow(&window); }
        ~Installed() { SetNamesWindow(nullptr); }
    } installed(names);
    auto data = rhythm.Note(40).Data();
    data[1] = 0;
    data[2] = 1;
    data[3] = 0;
    data[4] = 2;
    TFormRhyMain& page = Open<TFormRhyMain>();
    EXPECT_EQ(page.WaveName.Text(), "Kick");
    SelectKey(page, 40);
    EXPECT_EQ(page.ComboWave.ItemIndex(), 0);
    EXPECT_EQ(page.WaveName.Text(), "Hat");

    Mark();
    names.answer = 3;
    Click(page.Button1);
    EXPECT_EQ(names.shownChosen, 2);
    EXPECT_EQ(Sent(), std::vector<Bytes>{NoteData(40, 1, {0, 1, 0, 3})});
    EXPECT_EQ(page.WaveName.Text(), "Clap");
    EXPECT_EQ(page.UndoList().Count(), 4u);

    Mark();
    Click(page.BtnUndo);
    EXPECT_EQ(Sent(), std::vector<Bytes>{NoteData(40, 1, {0, 1, 0, 2})});
    EXPECT_EQ(page.WaveName.Text(), "Hat");
    EXPECT_FALSE(page.BtnUndo.Enabled());
}

} // namespace
} // namespace editors::test
