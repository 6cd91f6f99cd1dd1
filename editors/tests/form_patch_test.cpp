// The patch window: its panels and tone switches, opening pages by double-click, the page drag
// that copies pages between tones and patches (and sends the target whole, once), and its life
// with the patch's pages.

#include "editors/form_patch.h"
#include "editors/form_pitch.h"
#include "editors/form_wave.h"
#include "editors/patch_pages.h"
#include "editors/tests/page_fixture.h"
#include "model/print/print_routines.h"
#include "model/sysex/sysex.h"
#include "platform/gdi/colors.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace pw = platform::win;

namespace editors::test {
namespace {

using model::TPageKind;

// Fixture for the patch window tests. It opens a patch's window, finds its page panels by kind and
// tone, and clicks, double-clicks and drags with the input driver. It fills tone data with
// patterns that can be told apart and checks sent messages against the patch. The one dragInfo it
// holds goes to every window it makes, so the Accept flag a target sets can be read after a drag.
class PatchWindowTest : public PageTest {
protected:
    // The patch's window as its open-editor operation makes it, placed at (left, top) so that
    // the pages (at 0, 0) open beside it.
    TFormPatch& OpenWindow(model::TPatch& shown, int left = 500, int top = 0) {
        // The fixture's dragInfo goes to the form, so every window in one test shares it and
        // DragPanel can read the verdict of whichever window was hovered.
        TFormPatch& window = MakeForm<TFormPatch>(shown, dragInfo);
        window.Show();
        // The patch is given its editor's view, which the tests below rely on when they bring a
        // window forward or free the patch.
        shown.Editor = &window.View();
        // Bounds are set after Show with the form's own size unchanged, so only the position
        // moves; pumping lets the move take effect before any click is aimed at a panel's centre.
        window.SetBounds(left, top, window.Width(), window.Height());
        testsupport::PumpUntilIdle();
        return window;
    }
    forms::TPanel& Panel(TFormPatch& window, TPageKind kind, int tone) {
        forms::TPanel* panel = window.PagePanel(kind, tone);
        // A missing panel is reported with its kind and tone; the dereference that follows still
        // needs a real panel, so the test cannot go on past that report.
        EXPECT_NE(panel, nullptr) << int{kind} << " of tone " << tone;
        return *panel;
    }
    // Whether the target accepted the drag of from onto to.
    bool DragPanel(forms::TControl& from, forms::TControl& to) {
        return DragOnto(
            from, to, [this] { return dragInfo.Accept; }, 1000);
    }
    void DoubleClick(forms::TControl& control) {
        // Two clicks at the same centre with no pumping between them; the pump afterwards lets the
        // page that the double-click opens appear before the caller looks at the active child.
        driver.Click(Centre(control));
        driver.Click(Centre(control));
        testsupport::PumpUntilIdle();
    }
    // Every tone byte of the patch set to a pattern of its own.
    static void Fill(model::TPatch& filled, int seed) {
        // Tones are numbered from 1 to ToneCount, as Tone() takes them. Byte n of tone t gets
        // (seed + 13t + 7n) mod 100. With seed 0, byte 0 is 13 in tone 1 and 39 in tone 3, so a
        // byte copied between tones always shows up as a change.
        for (int tone = 1; tone <= model::ToneCount; ++tone) {
            auto data = filled.Tone(tone).Data();
            for (std::size_t n = 0; n < data.size(); ++n)
                data[n] = static_cast<std::uint8_t>((seed + 13 * tone + 7 * n) % 100);
        }
    }
    // The messages of the whole patch as it stands: the common block, then the four tones.
    void ExpectWholePatch(const std::vector<Bytes>& sent, const model::TPatch& whole) {
        // Five messages are expected: sent[0] for the common block and sent[1] to sent[4] for
        // tones 1 to 4, with the patch's data starting at offset 9 of each.
        ASSERT_EQ(sent.size(), 5u);
        const auto common = whole.Common->Data();
        EXPECT_TRUE(std::equal(common.begin(), common.end(), sent[0].begin() + 9));
        for (int tone = 1; tone <= model::ToneCount; ++tone) {
            const auto data = whole.Tones[static_cast<std::size_t>(tone - 1)]->Data();
            // Each tone message is its data plus 11 bytes: 9 before the data and 2 after it.
            ASSERT_EQ(sent[static_cast<std::size_t>(tone)].size(), data.size() + 11);
            EXPECT_TRUE(std::equal(data.begin(), data.end(),
                                   sent[static_cast<std::size_t>(tone)].begin() + 9))
                << "tone " << tone;
        }
    }
    static Bytes ToneBytes(const model::TPatch& of, int tone,
                           std::initializer_list<std::size_t> at) {
        Bytes bytes;
        for (std::size_t n : at)
            bytes.push_back(of.Tones[static_cast<std::size_t>(tone - 1)]->GetParam(n));
        return bytes;
    }
    forms::TCustomForm* Active() {
        // The active MDI child of the main form. Windows and pages are both such children, so this
        // tells which one the last action left in front.
        return platform::forms::Application().MainForm()->ActiveMDIChild();
    }

    // Written by the window under the drag and read through DragPanel's lambda and by the tests
    // that move the mouse by hand.
    model::TDragInfo dragInfo;
};

TEST_F(PatchWindowTest, ShowsThePatchAsPagePanelsOnAGradient) {
    patch.SetName("Warm Pad", false);
    patch.FileName = "/home/user/sounds/pads.syx";
    // Byte 0 of a tone is the tone switch that the check boxes show, so tones 1 and 3 start
    // switched on; the loop below expects exactly that pattern.
    patch.Tone(1).Data()[0] = 1;
    patch.Tone(3).Data()[0] = 1;
    TFormPatch& window = OpenWindow(patch);
    EXPECT_EQ(window.Caption(),
              "Warm Pad [Filename : pads.syx]   [Loc : " + model::ElemPath(patch) + "]");
    EXPECT_EQ(window.HelpContext, 38);
    EXPECT_EQ(window.Width(), 482);
    EXPECT_EQ(window.Height(), 296);
    EXPECT_TRUE(patch.EditorOpen);
    const bool on[] = {true, false, true, false};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(window.CheckBox[k]->Checked(), on[k]) << k;
        EXPECT_EQ(window.CheckBox[k]->Caption(), "Tone " + std::to_string(k + 1));
    }
    // The same page kind can carry a different caption in different tones, as LFO1 shows here for
    // tones 1 and 2.
    EXPECT_EQ(Panel(window, model::LFO1, 1).Caption(), "LFO 1");
    EXPECT_EQ(Panel(window, model::LFO1, 2).Caption(), "LFO1");
    EXPECT_EQ(Panel(window, model::TVF, 1).Name, "TVF");
    EXPECT_EQ(Panel(window, model::CONTROL, 4).Name, "control4");
    // Four tones of seven pages each, plus the common and effects pages, make 4 x 7 + 2 = 30
    // panels.
    EXPECT_EQ(window.PagePanels().size(), 30u);
    EXPECT_EQ(window.Shader1.FromColor(), 0x80FF00u);
    EXPECT_EQ(window.Shader1.ToColor(), platform::gdi::clWhite);
    EXPECT_EQ(window.SpeedSend.Hint, "Send ");
    // One panel is given the highlight colour before the screenshot, so the saved image also shows
    // a panel in its highlighted state.
    Panel(window, model::PITCH, 2).SetColor(platform::gdi::clAqua);
    testsupport::PumpUntilIdle();
    SavePagePng(window, "patch_window.png");
}

// A file name kept from another system's folders still shows without its folder.
TEST_F(PatchWindowTest, TheCaptionShowsTheFileNameWithoutItsFolder) {
    patch.SetName("Warm Pad", false);
    TFormPatch& window = OpenWindow(patch);
    // A backslashed folder, a drive prefix, a bare name and an empty name. Each should show only
    // its last part, and the empty name shows as nothing between the brackets.
    const std::pair<const char*, const char*> names[] = {{"C:\\Sounds\\pads.syx", "pads.syx"},
                                                         {"A:pads.syx", "pads.syx"},
                                                         {"pads.syx", "pads.syx"},
                                                         {"", ""}};
    for (const auto& [file, shown] : names) {
        patch.FileName = file;
        // The caption is rebuilt only by UpdateView, so each new file name must be followed by
        // this call before the caption is read.
        window.UpdateView();
        EXPECT_EQ(window.Caption(), std::string("Warm Pad [Filename : ") + shown +
                                        "]   [Loc : " + model::ElemPath(patch) + "]")
            << file;
    }
}

TEST_F(PatchWindowTest, TheToolbarsHintsNameWhatEachButtonDoes) {
    TFormPatch& window = OpenWindow(patch);
    const std::pair<forms::TSpeedButton*, const char*> hints[] = {
        {&window.SpeedNuovo, "New"},        {&window.SpeedHelp, "Help"},
        {&window.SpeedSend, "Send "},       {&window.SpeedCarica, "Load Sysex"},
        {&window.SpeedSalva, "Save Sysex"}, {&window.SpeedSaveAs, "Save as"},
        {&window.SpeedReceive, "Receive"}};
    for (const auto& [button, hint] : hints)
        EXPECT_EQ(button->Hint, hint);
}

// Where no panel covers it, the window shows its background: twenty bands from yellowish green
// at the top to almost white at the bottom.
TEST_F(PatchWindowTest, TheBackgroundRunsInBandsFromGreenToAlmostWhite) {
    TFormPatch& window = OpenWindow(patch);
    forms::TControl& shader = window.Shader1;
    // A column of the background that no other control of the window covers at row y.
    auto uncovered = [&](int y) {
        // For each row it scans columns left to right and returns the first x that no other
        // visible control's bounds cover, so the pixel read is the background itself.
        for (int x = 0; x < shader.Width(); ++x) {
            const forms::TPoint at{shader.Left() + x, shader.Top() + y};
            bool covered = false;
            for (int i = 0; i < window.ControlCount() && !covered; ++i) {
                const forms::TControl* control = window.Controls(i);
                const forms::TRect r = control->BoundsRect();
                covered = control != &shader && control->Visible() && at.X >= r.Left &&
                          at.X < r.Right && at.Y >= r.Top && at.Y < r.Bottom;
            }
            if (!covered) return x;
        }
        ADD_FAILURE() << "row " << y << " is covered";
        return 0;
    };
    const int bottom = shader.Height() - 1;
    // Row 0 is band 0, which has to equal the shader's FromColor checked in the first test.
    EXPECT_EQ(testsupport::ScreenPixel(shader.ClientToScreen({uncovered(0), 0})), 0x80FF00u);
    // Band 19 of 20: red 0 + Round(19 x 12.75), green 255, blue 128 + Round(19 x 6.35).
    EXPECT_EQ(testsupport::ScreenPixel(shader.ClientToScreen({uncovered(bottom), bottom})),
              0xF9FFF2u);
}

TEST_F(PatchWindowTest, ToneSwitchSendsItsByteAndMarksThePatchWithoutUndo) {
    TFormPatch& window = OpenWindow(patch);
    // The clock is advanced before the click so that a new ModifiedTime can be told from the one
    // set when the patch was made.
    const auto created = patch.ModifiedTime;
    clock.Advance(60000);
    Mark();
    // CheckBox is zero-based, so CheckBox[1] is tone 2's switch. The click should send exactly one
    // message, the one built below.
    Click(*window.CheckBox[1]);
    Bytes message{0xF0, 0x41, 0x10, 0x6A, 0x12, 0x03, 0x00, 0x12, 0x00, 0x01, 0, 0xF7};
    // The checksum slot is filled from the message itself before the comparison, so the expected
    // bytes follow the same rule the sender uses.
    message[10] = model::SysExChecksum(message);
    EXPECT_EQ(Sent(), std::vector<Bytes>{message});
    EXPECT_EQ(patch.Tone(2).GetParam(0), 1);
    EXPECT_NE(patch.ModifiedTime, created);

    // Shown, a switch byte that no box holds stays as it is.
    patch.Tone(4).Data()[0] = 2;
    const auto modified = patch.ModifiedTime;
    clock.Advance(60000);
    Mark();
    window.UpdateView();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(patch.Tone(4).GetParam(0), 2);
    EXPECT_FALSE(window.CheckBox[3]->Checked());
    EXPECT_EQ(patch.ModifiedTime, modified);
}

// The tone switch stands in the patch window and on the tone's wave page: a change made in
// either (a click, the page's Undo) shows in the other at once, so that a click on the other
// sends the value it shows.
TEST_F(PatchWindowTest, ToneBoxAndWavePageSwitchFollowEachOtherAndAClickSendsWhatItShows) {
    patch.Tone(2).Data()[0] = 1;
    TFormWave& page = OpenTone<TFormWave>(2);
    TFormPatch& window = OpenWindow(patch);
    forms::TCheckBox& box = *window.CheckBox[1];
    ASSERT_TRUE(box.Checked());
    ASSERT_TRUE(page.CheckToneSwitch.Checked());
    // Each step clicks one control and names the value byte 0 of tone 2 should then hold. The
    // steps alternate between the page and the window, and the Undo step should return the value
    // the page's last click replaced.
    const struct {
        const char* step;
        forms::TControl& clicked;
        std::uint8_t sent;
    } steps[] = {
        {"page's switch", page.CheckToneSwitch, 0},
        {"window's box", box, 1},
        {"page's switch again", page.CheckToneSwitch, 0},
        {"page's Undo", page.BtnUndo, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        Mark();
        Click(step.clicked);
        // Each click sends one tone-byte message carrying the value both controls now show, which
        // is the value that was toggled from the previous step.
        EXPECT_EQ(Sent(), std::vector<Bytes>{ToneByte(2, 0, step.sent)});
        EXPECT_EQ(patch.Tone(2).GetParam(0), step.sent);
        EXPECT_EQ(box.Checked(), step.sent == 1);
        EXPECT_EQ(page.CheckToneSwitch.Checked(), step.sent == 1);
        // Time is run on between steps, so no click runs into the next.
        Run(1000);
    }
}

TEST_F(PatchWindowTest, DoubleClickOpensAPageOnceAndBringsItToTheFront) {
    TFormPatch& window = OpenWindow(patch);
    DoubleClick(Panel(window, model::PITCH, 2));
    auto* page = dynamic_cast<TFormPitch*>(Active());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Tone(), 2);
    EXPECT_EQ(&page->Patch(), &patch);
    EXPECT_TRUE(patch.Tone(2).Pages[model::tpPitch].Open);

    // Clicking the common group brings the window back to the front, so the second double-click
    // starts from the window and not from the page.
    Click(window.PanelComEff);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Active(), &window);
    const int children = platform::forms::Application().MainForm()->MDIChildCount();
    Run(1000);
    DoubleClick(Panel(window, model::PITCH, 2));
    EXPECT_EQ(Active(), page);
    // An unchanged child count shows the second double-click raised the existing tone 2 page
    // instead of opening a new one.
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), children);

    // The same kind for another tone is a different page, so this opens a second pitch page.
    DoubleClick(Panel(window, model::PITCH, 3));
    auto* other = dynamic_cast<TFormPitch*>(Active());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, page);
    EXPECT_EQ(other->Tone(), 3);
}

TEST_F(PatchWindowTest, DragWaveOfToneOneOntoToneThreeCopiesItAndSendsThePatchOnce) {
    Fill(patch, 0);
    TFormPatch& window = OpenWindow(patch);
    // Bytes 0 to 10 stand for the wave page and 11, 61, 77 and 128 for bytes outside it. Because
    // Fill gives every tone its own pattern, equality after the drag proves a copy and the second
    // list proves the copy stopped at the page's bytes.
    const Bytes toneOne = ToneBytes(patch, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const Bytes pitchThree = ToneBytes(patch, 3, {11, 61, 77, 128});
    clock.Advance(60000);
    const auto before = patch.ModifiedTime;
    Mark();
    EXPECT_TRUE(DragPanel(Panel(window, model::WAVE, 1), Panel(window, model::WAVE, 3)));

    EXPECT_EQ(ToneBytes(patch, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), toneOne);
    EXPECT_EQ(ToneBytes(patch, 3, {11, 61, 77, 128}), pitchThree);
    // After one accepted drop the whole patch goes out once: five messages, not just the changed
    // tone.
    ExpectWholePatch(Sent(), patch);
    EXPECT_NE(patch.ModifiedTime, before);
    EXPECT_FALSE(state.DragRunning);
    // The dropped-on panel is left in the highlight colour, and the source window stays in front.
    EXPECT_EQ(Panel(window, model::WAVE, 3).Color(), platform::gdi::clAqua);
    EXPECT_EQ(Active(), &window);
}

struct RefusedDrag {
    std::string name;
    TPageKind fromKind;
    int fromTone;
    TPageKind toKind;
    int toTone;
};

class RefusedDragTest : public PatchWindowTest,
                        public ::testing::WithParamInterface<RefusedDrag> {};

TEST_P(RefusedDragTest, CopiesAndSendsNothing) {
    Fill(patch, 0);
    TFormPatch& window = OpenWindow(patch);
    const model::TPatch& shown = patch;
    std::vector<Bytes> tones;
    // Every tone is copied byte by byte before the drag, so any write anywhere in the patch is
    // caught, not only in the target tone.
    for (const auto& tone : shown.Tones)
        tones.emplace_back(tone->Data().begin(), tone->Data().end());
    Mark();
    const RefusedDrag& drag = GetParam();
    EXPECT_FALSE(DragPanel(Panel(window, drag.fromKind, drag.fromTone),
                           Panel(window, drag.toKind, drag.toTone)));
    EXPECT_TRUE(Sent().empty());
    for (std::size_t k = 0; k < tones.size(); ++k)
        EXPECT_TRUE(std::equal(tones[k].begin(), tones[k].end(), shown.Tones[k]->Data().begin()));
    EXPECT_FALSE(state.DragRunning);
}

// Each case drags one panel onto another that should refuse it. Common uses tone 0 because it
// belongs to no tone.
const RefusedDrag refusedDrags[] = {
    {"OntoItself", model::WAVE, 1, model::WAVE, 1},
    {"OntoAnotherKind", model::WAVE, 1, model::PITCH, 3},
    {"OntoItsOwnGroup", model::LFO1, 2, model::LFO1, 2},
    {"CommonOntoItself", model::COMMON, 0, model::COMMON, 0},
};

INSTANTIATE_TEST_SUITE_P(Drags, RefusedDragTest, ::testing::ValuesIn(refusedDrags),
                         [](const auto& info) { return info.param.name; });

// A page carried over a panel that would take it and on to a place that takes none (a tone
// group's own background, the toolbar, the common group) is refused there: dropped, it copies
// and sends nothing.
TEST_F(PatchWindowTest, APageCarriedOnPastAnAcceptingPanelIsRefusedWhereItIsDropped) {
    Fill(patch, 0);
    TFormPatch& window = OpenWindow(patch);
    const struct {
        const char* name;
        forms::TControl& place;
        platform::forms::TPoint at;
    } places[] = {
        {"tone group", *window.PanelTone[2], {300, 30}},
        {"toolbar", window.Panel1, {window.Panel1.Width() / 2, 1}},
        {"common group", window.PanelComEff, {300, 30}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        // Tone 3 is recorded again on each pass, so a wrong copy from one place cannot hide in the
        // next.
        const Bytes toneThree = ToneBytes(patch, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        Mark();
        const platform::forms::TPoint start = Centre(Panel(window, model::WAVE, 1));
        driver.Press(start);
        // A short move after the press starts the drag before the mouse crosses to the accepting
        // panel.
        driver.MoveTo({start.X + 8, start.Y + 8});
        driver.MoveTo(Centre(Panel(window, model::WAVE, 3)));
        // The drag must first be accepted over wave 3, so the refusal checked below comes from the
        // final place and not from a drag that never began.
        ASSERT_TRUE(dragInfo.Accept);
        const platform::forms::TPoint off = place.place.ClientToScreen(place.at);
        driver.MoveTo(off);
        driver.Release(off);
        testsupport::PumpUntilIdle();
        Run(1000);
        EXPECT_EQ(ToneBytes(patch, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), toneThree);
        EXPECT_TRUE(Sent().empty());
        EXPECT_FALSE(state.DragRunning);
        // A refused drop leaves the target panel without the highlight colour.
        EXPECT_NE(Panel(window, model::WAVE, 3).Color(), platform::gdi::clAqua);
    }
}

TEST_F(PatchWindowTest, LfoOneOntoLfoTwoCopiesCrosswise) {
    Fill(patch, 0);
    TFormPatch& window = OpenWindow(patch);
    // The LFO1 and LFO2 index lists pair up slot by slot (45 with 53 through 52 with 60, then 78
    // with 79, 99 with 100, 117 with 118 and 123 with 124), so the same Bytes can be compared
    // against either.
    const Bytes lfo1 = ToneBytes(patch, 2, {45, 46, 47, 48, 49, 50, 51, 52, 78, 99, 117, 123});
    Mark();
    EXPECT_TRUE(DragPanel(Panel(window, model::LFO1, 2), Panel(window, model::LFO2, 2)));
    // The LFO1 values of tone 2 now sit in its LFO2 slots, and the next line shows the source
    // slots still hold them.
    EXPECT_EQ(ToneBytes(patch, 2, {53, 54, 55, 56, 57, 58, 59, 60, 79, 100, 118, 124}), lfo1);
    EXPECT_EQ(ToneBytes(patch, 2, {45, 46, 47, 48, 49, 50, 51, 52, 78, 99, 117, 123}), lfo1);
    ExpectWholePatch(Sent(), patch);
    EXPECT_EQ(Panel(window, model::LFO2, 2).Color(), platform::gdi::clAqua);
}

TEST_F(PatchWindowTest, ASelectionOfLfoAndPitchOntoTheOtherLfoIsRefused) {
    Fill(patch, 0);
    TFormPatch& window = OpenWindow(patch);
    Click(Panel(window, model::LFO1, 2));
    Run(1000);
    // Holding Control while clicking adds pitch to the LFO selection, making a two-kind selection
    // that LFO2 will not take.
    driver.HoldKey(pw::VK_CONTROL);
    Click(Panel(window, model::PITCH, 2));
    driver.ReleaseKey(pw::VK_CONTROL);
    Run(1000);
    Mark();
    EXPECT_FALSE(DragPanel(Panel(window, model::PITCH, 2), Panel(window, model::LFO2, 3)));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PatchWindowTest, AToneGroupDraggedOntoAnotherToneCopiesAllSevenPages) {
    Fill(patch, 0);
    TFormPatch& window = OpenWindow(patch);
    // The group's click selects its pages; a press on one of them drags them all.
    Click(*window.PanelTone[0], {3, 3});
    Run(1000);
    Mark();
    EXPECT_TRUE(DragPanel(Panel(window, model::TVA, 1), Panel(window, model::WAVE, 4)));
    const auto one = patch.Tone(1).Data();
    const auto four = patch.Tone(4).Data();
    // All of tone 4's data now equals tone 1's, so the seven pages cover every byte of the tone.
    EXPECT_TRUE(std::equal(one.begin(), one.end(), four.begin()));
    ExpectWholePatch(Sent(), patch);
}

TEST_F(PatchWindowTest, CommonDroppedOnAnotherPatchCopiesItsNameAndSendsThatPatch) {
    model::TPatch other{nullptr};
    patch.SetName("Source", false);
    patch.Common->Data()[50] = 9;
    other.SetName("Target", false);
    other.Common->Data()[20] = 33;
    TFormPatch& from = OpenWindow(patch);
    // The second window is placed 300 pixels lower so that both windows' panels can be reached.
    TFormPatch& to = OpenWindow(other, 500, 300);
    // The user comes back to the first window: its patch goes to the edit buffer.
    from.View().BringToFront();
    testsupport::PumpUntilIdle();
    // Once the first window is back in front, the current patch must be the source before the drag
    // starts.
    ASSERT_EQ(state.CurrentPatch, &patch);
    Mark();
    // Dragging onto another window's panel writes into that window's patch, so the name and common
    // bytes checked next belong to other.
    EXPECT_TRUE(DragPanel(from.Common, to.Common));
    EXPECT_EQ(other.GetName(), "Source");
    EXPECT_EQ(other.Common->GetParam(50), 9);
    EXPECT_EQ(other.Common->GetParam(20), 33); // an effects byte stays
    ExpectWholePatch(Sent(), other);
    // After the drop the target patch becomes the current one and its window comes to the front.
    EXPECT_EQ(state.CurrentPatch, &other);
    EXPECT_EQ(Active(), &to);
    // The caption begins with the copied name, so the window is refreshed after the drop.
    EXPECT_EQ(to.Caption().substr(0, 6), "Source");
}

TEST_F(PatchWindowTest, ADragCopyIntoAnOpenPageForgetsItsUndo) {
    Fill(patch, 0);
    // The two tones start with different values at byte 61, so the copy from tone 1 can be seen on
    // tone 3's page.
    patch.Tone(1).Data()[61] = 60;
    patch.Tone(3).Data()[61] = 48;
    TFormPatch& window = OpenWindow(patch);
    TFormPitch& page = OpenTonePage<TFormPitch>(patch, 3, window);
    testsupport::PumpUntilIdle();
    DragSlider(page.CoarseTune, 5);
    // The slider move gives the page an undo step before the drag, so there is something for the
    // copy to clear.
    ASSERT_TRUE(page.BtnUndo.Enabled());

    window.View().BringToFront();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(DragPanel(Panel(window, model::PITCH, 1), Panel(window, model::PITCH, 3)));
    EXPECT_EQ(page.UndoList().Count(), 0u);
    EXPECT_FALSE(page.BtnUndo.Enabled());
    EXPECT_FALSE(page.BtnRevert.Enabled());
    // Byte 60 copied from tone 1 now shows on the slider as 12.
    EXPECT_EQ(page.CoarseTune.Value(), 12);
    Mark();
    // With the undo list empty, the handler sends nothing and leaves the copied 60 in place.
    page.BtnUndoClick(&page.BtnUndo);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(patch.Tone(3).GetParam(61), 60);
}

TEST_F(PatchWindowTest, ClosingTheWindowClosesThePatchsPagesAndKeepsItsPlace) {
    TFormPatch& window = OpenWindow(patch);
    DoubleClick(Panel(window, model::PITCH, 1));
    ASSERT_TRUE(patch.Tone(1).Pages[model::tpPitch].Open);
    // The window is moved before it is closed, and closing should store this last position in the
    // patch.
    window.SetBounds(40, 30, window.Width(), window.Height());
    window.Close();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(patch.EditorOpen);
    EXPECT_EQ(patch.Editor, nullptr);
    EXPECT_FALSE(patch.Tone(1).Pages[model::tpPitch].Open);
    EXPECT_EQ(patch.Tone(1).Pages[model::tpPitch].Window, nullptr);
    EXPECT_EQ(patch.EditorLeft, 40);
    EXPECT_EQ(patch.EditorTop, 30);
    // No MDI children are left: the pitch page that was open closed along with the window.
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), 0);
}

TEST_F(PatchWindowTest, EveryPageOfTheTableOpensFromItsPanels) {
    TFormPatch& window = OpenWindow(patch);
    for (const TPatchPageEntry& entry : PatchPages()) {
        // Common and effects are addressed with tone 0 and every tone page with tone 4. The window
        // sits at (500, 0) while pages open at (0, 0), so earlier pages do not cover these panels.
        const int tone = entry.Kind == model::COMMON || entry.Kind == model::EFFECTS ? 0 : 4;
        forms::TPanel& panel = Panel(window, entry.Kind, tone);
        Run(1000);
        DoubleClick(panel);
        auto* page = dynamic_cast<TEditorPage*>(Active());
        ASSERT_NE(page, nullptr) << panel.Name;
        // Each page, whatever its type, is shown as an editor page of this same patch.
        EXPECT_EQ(&page->Elem(), &patch) << panel.Name;
    }
}

TEST_F(PatchWindowTest, TwoPagesSelectedAndDroppedOnOneOfTheirKindsAreBothCopied) {
    Fill(patch, 0);
    TFormPatch& window = OpenWindow(patch);
    // Wave and pitch bytes of tone 1 are recorded, along with filter bytes of tone 3 that no part
    // of the selection should touch.
    const Bytes wave = ToneBytes(patch, 1, {0, 1, 5, 10});
    const Bytes pitch = ToneBytes(patch, 1, {61, 70, 77});
    const Bytes filterThree = ToneBytes(patch, 3, {80, 90, 98});
    Click(Panel(window, model::WAVE, 1));
    Run(1000);
    driver.HoldKey(pw::VK_CONTROL);
    Click(Panel(window, model::PITCH, 1));
    driver.ReleaseKey(pw::VK_CONTROL);
    Run(1000);
    Mark();
    // The drop lands on the pitch panel of tone 3, yet both selected pages are copied, each onto
    // its own kind in that tone.
    EXPECT_TRUE(DragPanel(Panel(window, model::PITCH, 1), Panel(window, model::PITCH, 3)));
    EXPECT_EQ(ToneBytes(patch, 3, {0, 1, 5, 10}), wave);
    EXPECT_EQ(ToneBytes(patch, 3, {61, 70, 77}), pitch);
    EXPECT_EQ(ToneBytes(patch, 3, {80, 90, 98}), filterThree);
    ExpectWholePatch(Sent(), patch);
    EXPECT_EQ(Panel(window, model::WAVE, 3).Color(), platform::gdi::clAqua);
    EXPECT_EQ(Panel(window, model::PITCH, 3).Color(), platform::gdi::clAqua);
}

TEST_F(PatchWindowTest, OneLfoOntoTheSameLfoOfAnotherToneIsCopiedAsItIs) {
    Fill(patch, 0);
    TFormPatch& window = OpenWindow(patch);
    // LFO1 of tone 1 is the source, and tone 3's own LFO2 is recorded to show it stays untouched.
    const Bytes lfo1 = ToneBytes(patch, 1, {45, 46, 47, 48, 49, 50, 51, 52, 78, 99, 117, 123});
    const Bytes lfo2Three =
        ToneBytes(patch, 3, {53, 54, 55, 56, 57, 58, 59, 60, 79, 100, 118, 124});
    Mark();
    EXPECT_TRUE(DragPanel(Panel(window, model::LFO1, 1), Panel(window, model::LFO1, 3)));
    EXPECT_EQ(ToneBytes(patch, 3, {45, 46, 47, 48, 49, 50, 51, 52, 78, 99, 117, 123}), lfo1);
    EXPECT_EQ(ToneBytes(patch, 3, {53, 54, 55, 56, 57, 58, 59, 60, 79, 100, 118, 124}), lfo2Three);
    ExpectWholePatch(Sent(), patch);
    EXPECT_EQ(Panel(window, model::LFO1, 3).Color(), platform::gdi::clAqua);
    // Only the panel dropped on is highlighted, not the other LFO of the same tone.
    EXPECT_NE(Panel(window, model::LFO2, 3).Color(), platform::gdi::clAqua);
}

TEST_F(PatchWindowTest, OneLfoOntoTheOtherLfoOfAnotherPatchGoesCrosswiseIntoThatPatch) {
    Fill(patch, 0);
    model::TPatch other{nullptr};
    // Seed 50 makes the other patch's bytes differ from the first one's, so a copy across patches
    // can be seen.
    Fill(other, 50);
    TFormPatch& from = OpenWindow(patch);
    TFormPatch& to = OpenWindow(other, 500, 300);
    from.View().BringToFront();
    testsupport::PumpUntilIdle();
    const Bytes lfo2 = ToneBytes(patch, 4, {53, 54, 55, 56, 57, 58, 59, 60, 79, 100, 118, 124});
    // The target's own LFO2 is recorded, since the crosswise copy should fill only its LFO1.
    const Bytes ownLfo2 = ToneBytes(other, 1, {53, 54, 55, 56, 57, 58, 59, 60, 79, 100, 118, 124});
    Mark();
    EXPECT_TRUE(DragPanel(Panel(from, model::LFO2, 4), Panel(to, model::LFO1, 1)));
    EXPECT_EQ(ToneBytes(other, 1, {45, 46, 47, 48, 49, 50, 51, 52, 78, 99, 117, 123}), lfo2);
    EXPECT_EQ(ToneBytes(other, 1, {53, 54, 55, 56, 57, 58, 59, 60, 79, 100, 118, 124}), ownLfo2);
    // The patch that receives the copy is the one sent whole, not the source.
    ExpectWholePatch(Sent(), other);
    EXPECT_EQ(Panel(to, model::LFO1, 1).Color(), platform::gdi::clAqua);
    EXPECT_EQ(Active(), &to);
}

TEST_F(PatchWindowTest, ADropTheOtherWindowRefusesBringsTheSourceWindowBack) {
    model::TPatch other{nullptr};
    TFormPatch& from = OpenWindow(patch);
    TFormPatch& to = OpenWindow(other, 500, 300);
    from.View().BringToFront();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Active(), &from);
    Mark();
    // Over the other window's background, below its tone groups: that window comes forward
    // and refuses.
    const platform::forms::TPoint start = Centre(Panel(from, model::WAVE, 1));
    // A point 6 pixels in from the bottom-right of the other window's background, which is below
    // its tone groups as the comment above says.
    const platform::forms::TPoint background =
        to.Shader1.ClientToScreen({to.Shader1.Width() - 6, to.Shader1.Height() - 6});
    driver.Press(start);
    driver.MoveTo({start.X + 8, start.Y + 8});
    driver.MoveTo(background);
    testsupport::PumpUntilIdle();
    // Hovering over the other window brings it forward, and its background turns the drag down.
    EXPECT_EQ(Active(), &to);
    EXPECT_FALSE(dragInfo.Accept);
    driver.Release(background);
    testsupport::PumpUntilIdle();
    Run(1000);
    // After the refused drop the source window is in front again and the drag is over.
    EXPECT_EQ(Active(), &from);
    EXPECT_FALSE(state.DragRunning);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PatchWindowTest, TheToolbarsSendSendsThePatchAndNewSendsItsDefaults) {
    Fill(patch, 0);
    patch.SetName("Filled", false);
    TFormPatch& window = OpenWindow(patch);
    Mark();
    Click(window.SpeedSend);
    testsupport::PumpUntilIdle();
    Run(1000);
    // The Send button sends the patch in the same five-message form as a drag.
    ExpectWholePatch(Sent(), patch);

    model::TPatch fresh{nullptr};
    // A second patch given its defaults is the expected result of New.
    fresh.SetDefaults();
    Mark();
    Click(window.SpeedNuovo);
    testsupport::PumpUntilIdle();
    Run(1000);
    const auto common = patch.Common->Data();
    const auto freshCommon = fresh.Common->Data();
    EXPECT_TRUE(std::equal(common.begin(), common.end(), freshCommon.begin()));
    for (int tone = 1; tone <= model::ToneCount; ++tone) {
        const auto data = patch.Tone(tone).Data();
        const auto freshData = fresh.Tone(tone).Data();
        EXPECT_TRUE(std::equal(data.begin(), data.end(), freshData.begin())) << tone;
    }
    ExpectWholePatch(Sent(), patch);
    // Comparing rfind at position 0 with 0 checks that the caption starts with the default name
    // followed by the file part.
    EXPECT_EQ(window.Caption().rfind(fresh.GetName() + " [Filename : ", 0), 0u) << window.Caption();
}

TEST_F(PatchWindowTest, TheCommonGroupDraggedOntoAnotherPatchsEffectsCopiesBothPages) {
    model::TPatch other{nullptr};
    patch.SetName("Source", false);
    // Common bytes from 12 on get n mod 90, for example byte 12 gets 12 and byte 95 gets 5, so the
    // copied region can be compared byte by byte.
    for (std::size_t n = 12; n < patch.Common->Data().size(); ++n)
        patch.Common->Data()[n] = static_cast<std::uint8_t>(n % 90);
    other.SetName("Target", false);
    TFormPatch& from = OpenWindow(patch);
    TFormPatch& to = OpenWindow(other, 500, 300);
    from.View().BringToFront();
    testsupport::PumpUntilIdle();
    // A click at (3, 3) of the common group selects both of its pages, as the two colour checks
    // confirm.
    Click(from.PanelComEff, {3, 3});
    Run(1000);
    EXPECT_EQ(from.Common.Color(), platform::gdi::clAqua);
    EXPECT_EQ(from.Effects.Color(), platform::gdi::clAqua);
    Mark();
    EXPECT_TRUE(DragPanel(from.Common, to.Effects));
    const auto source = patch.Common->Data();
    const auto target = other.Common->Data();
    // The first 73 common bytes of the target now match the source, and the name is copied with
    // them.
    EXPECT_TRUE(std::equal(source.begin(), source.begin() + 73, target.begin()));
    EXPECT_EQ(other.GetName(), "Source");
    ExpectWholePatch(Sent(), other);
    EXPECT_EQ(to.Common.Color(), platform::gdi::clAqua);
    EXPECT_EQ(to.Effects.Color(), platform::gdi::clAqua);
}

TEST_F(PatchWindowTest, ARightButtonPressOnAPageSelectsNothingAndDragsNothing) {
    TFormPatch& window = OpenWindow(patch);
    Click(window.PanelComEff, {3, 3});
    Run(1000);
    // A right-button click on an unselected page changes nothing: the page gets no highlight and
    // the common selection stays.
    driver.Click(Centre(Panel(window, model::WAVE, 2)), Qt::RightButton);
    testsupport::PumpUntilIdle();
    Run(1000);
    EXPECT_NE(Panel(window, model::WAVE, 2).Color(), platform::gdi::clAqua);
    EXPECT_EQ(window.Common.Color(), platform::gdi::clAqua);
    EXPECT_FALSE(state.DragRunning);
}

TEST_F(PatchWindowTest, TheWindowKeepsItsSize) {
    TFormPatch& window = OpenWindow(patch);
    // A larger size is asked for, but the window keeps its fixed 482 x 296.
    window.SetBounds(window.Left(), window.Top(), 700, 500);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(window.Width(), 482);
    EXPECT_EQ(window.Height(), 296);
}

TEST_F(PatchWindowTest, APlainClickOnAPageEndsItsDragAndTheNextWindowActivatedIsSent) {
    model::TPatch other{nullptr};
    other.SetName("Other", false);
    TFormPatch& from = OpenWindow(patch);
    TFormPatch& to = OpenWindow(other, 500, 300);
    from.View().BringToFront();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(state.CurrentPatch, &patch);
    // A plain press and release on a page only selects it: no drag is left running and the window
    // stays in front.
    Click(Panel(from, model::PITCH, 2));
    testsupport::PumpUntilIdle();
    Run(1000);
    EXPECT_FALSE(state.DragRunning);
    EXPECT_EQ(Panel(from, model::PITCH, 2).Color(), platform::gdi::clAqua);
    EXPECT_EQ(Active(), &from);

    // The user goes to the other patch's window: its patch goes to the edit buffer.
    Mark();
    // A click on the other window's background away from its groups makes that window active.
    Click(to.Shader1, {to.Shader1.Width() - 6, to.Shader1.Height() - 6});
    testsupport::PumpUntilIdle();
    Run(1000);
    EXPECT_EQ(Active(), &to);
    EXPECT_EQ(state.CurrentPatch, &other);
    // Activating the window makes its patch current and sends that patch whole.
    ExpectWholePatch(Sent(), other);
}

TEST_F(PatchWindowTest, FreeingThePatchClosesItsWindowAndEveryOpenPage) {
    // The patch is held in a unique_ptr so the test can free it while its window and pages are
    // open.
    auto freed = std::make_unique<model::TPatch>(nullptr);
    freed->SetName("Freed", false);
    TFormPatch& window = OpenWindow(*freed);
    DoubleClick(Panel(window, model::TVA, 2));
    Run(1000);
    // The window is brought forward before each double-click, so that double-click reaches its own
    // panel.
    window.View().BringToFront();
    testsupport::PumpUntilIdle();
    DoubleClick(window.Effects);
    Run(1000);
    window.View().BringToFront();
    testsupport::PumpUntilIdle();
    DoubleClick(window.Common);
    Run(1000);
    ASSERT_TRUE(freed->Tone(2).Pages[model::tpTVA].Open);
    ASSERT_TRUE(freed->Common->EffectsWindow.Open);
    // Four children: the window plus the TVA, effects and common pages.
    ASSERT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), 4);
    // Freeing the patch alone should close all four children, with no call on the window.
    freed.reset();
    testsupport::PumpUntilIdle();
    Run(1000);
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), 0);
}

TEST_F(PatchWindowTest, ClosingTheWindowKeepsThePlacesOfThePagesItCloses) {
    TFormPatch& window = OpenWindow(patch);
    DoubleClick(Panel(window, model::TVA, 3));
    Run(1000);
    auto* page = dynamic_cast<TEditorPage*>(Active());
    ASSERT_NE(page, nullptr);
    // The page is moved so that closing the window has a new position to store.
    page->SetBounds(120, 90, page->Width(), page->Height());
    testsupport::PumpUntilIdle();
    window.Close();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(patch.Tone(3).Pages[model::tpTVA].Open);
    // Closing the window closed the page, and the patch keeps the place the page was moved to.
    EXPECT_EQ(patch.Tone(3).Pages[model::tpTVA].Left, 120);
    EXPECT_EQ(patch.Tone(3).Pages[model::tpTVA].Top, 90);
}

TEST_F(PatchWindowTest, SavingThePatchsPlaceTakesThePlacesOfItsOpenPages) {
    // The window opens at (400, 20), the position SaveEditorPosition should report.
    TFormPatch& window = OpenWindow(patch, 400, 20);
    DoubleClick(Panel(window, model::TVA, 2));
    Run(1000);
    auto* tva = dynamic_cast<TEditorPage*>(Active());
    ASSERT_NE(tva, nullptr);
    tva->SetBounds(130, 70, tva->Width(), tva->Height());
    window.View().BringToFront();
    testsupport::PumpUntilIdle();
    DoubleClick(window.Effects);
    Run(1000);
    platform::forms::TCustomForm* effects = Active();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(effects, &window);
    // The effects page is moved too, and its place is stored in the common block's EffectsWindow
    // instead of a tone page.
    effects->SetBounds(60, 150, effects->Width(), effects->Height());
    testsupport::PumpUntilIdle();
    // Saving reads the live positions of the window and of each open page into the patch.
    patch.SaveEditorPosition();
    EXPECT_EQ(patch.EditorLeft, 400);
    EXPECT_EQ(patch.EditorTop, 20);
    EXPECT_EQ(patch.Tone(2).Pages[model::tpTVA].Left, 130);
    EXPECT_EQ(patch.Tone(2).Pages[model::tpTVA].Top, 70);
    EXPECT_EQ(patch.Common->EffectsWindow.Left, 60);
    EXPECT_EQ(patch.Common->EffectsWindow.Top, 150);
    // Saving the positions leaves the page open.
    EXPECT_TRUE(patch.Tone(2).Pages[model::tpTVA].Open);
}

} // namespace
} // namespace editors::test
