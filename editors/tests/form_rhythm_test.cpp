// The rhythm window: its panels and name box, opening note pages by double-click, and the page
// drag that copies a page's bytes of every note into another rhythm set.

#include "editors/form_rhy_main.h"
#include "editors/form_rhy_pitch.h"
#include "editors/form_rhy_tva.h"
#include "editors/form_rhy_tvf.h"
#include "editors/form_rhythm.h"
#include "editors/rhythm_part_copy.h"
#include "editors/tests/rhythm_fixture.h"
#include "model/editing/drag_info.h"
#include "model/print/print_routines.h"
#include "platform/gdi/colors.h"

#include <gtest/gtest.h>

namespace pw = platform::win;

namespace editors::test {
namespace {

// Fixture for the rhythm window tests. It adds helpers to open rhythm windows, drag a panel of one
// onto another, double-click page panels and read which MDI child is in front. Every window it
// makes shares the one dragInfo, so a test can read whether the current drop target accepts.
class RhythmWindowTest : public RhythmTest {
protected:
    // Makes the form over shown with the fixture's shared dragInfo and clipboard, hooks
    // shown.Editor to its view after Show, then moves it to left/top at its own size. The pump and
    // Run let pending events settle before the test acts.
    TFormRhythm& OpenWindow(model::TRhythm& shown, int left, int top) {
        TFormRhythm& window = MakeForm<TFormRhythm>(shown, dragInfo, clipboard);
        window.Show();
        shown.Editor = &window.View();
        window.SetBounds(left, top, window.Width(), window.Height());
        testsupport::PumpUntilIdle();
        Run(10000);
        return window;
    }
    // The fixture's rhythm set and other, every note byte of the two set apart.
    void FillApart(model::TRhythm& other) {
        Fill(rhythm, 3);
        // Later tests rebuild other's starting bytes with Fill(before, 40), so they rely on Fill
        // giving the same bytes for the same argument.
        Fill(other, 40);
    }
    // Holds references, so callers can unpack both windows with a structured binding without
    // copying forms.
    struct TwoWindows {
        TFormRhythm& from;
        TFormRhythm& to;
    };
    // A window on the fixture's rhythm set, one on other below it, and the first brought
    // forward again, ready for a drag from it onto the second.
    TwoWindows OpenTwo(model::TRhythm& other, int otherTop = 200) {
        // Both windows share left 500. The default otherTop of 200 keeps the second window clear
        // of the first, whose height is 194 (0 + 194 < 200).
        TFormRhythm& from = OpenWindow(rhythm, 500, 0);
        TFormRhythm& to = OpenWindow(other, 500, otherTop);
        // The second window was opened last, so the first is brought back to the front before the
        // press that starts a drag lands on it.
        BringForward(from);
        return {from, to};
    }
    // Waits 10000 by default; a caller that needs only a short settle passes 1000.
    void BringForward(TFormRhythm& window, int millis = 10000) {
        window.View().BringToFront();
        testsupport::PumpUntilIdle();
        Run(millis);
    }
    // Bytes first to last of every note of one rhythm set equal those of the other.
    void ExpectNotesAlike(const model::TRhythm& one, const model::TRhythm& other, std::size_t first,
                          std::size_t last) {
        // Walks every key from FirstRhythmKey to LastRhythmKey inclusive. Streaming the key names
        // the note that differs. The byte ranges are inclusive, so 0 to 57 covers a whole note.
        for (int key = model::FirstRhythmKey; key <= model::LastRhythmKey; ++key)
            EXPECT_EQ(NoteBytes(one, key, first, last), NoteBytes(other, key, first, last)) << key;
    }
    // Whether the target accepted the drag of from onto to.
    bool DragPanel(forms::TControl& from, forms::TControl& to) {
        // The lambda reads the fixture's shared dragInfo.Accept, so the result is the flag the
        // target set while the drag was over it.
        return DragOnto(
            from, to, [this] { return dragInfo.Accept; }, 10000);
    }

    // Both clicks go in before any pumping, so they reach the control back to back as one
    // double-click.
    void DoubleClick(forms::TControl& control) {
        driver.Click(Centre(control));
        driver.Click(Centre(control));
        testsupport::PumpUntilIdle();
    }
    // The main form's active MDI child. Tests compare it with a window's address to check which
    // one is in front.
    static forms::TCustomForm* Active() {
        return platform::forms::Application().MainForm()->ActiveMDIChild();
    }
    // Double-clicks panel and moves the page it opened below the rhythm windows, clear of their
    // panels.
    void OpenFrom(forms::TPanel& panel) {
        DoubleClick(panel);
        // The page just opened is the active child. Moving it to top 420 puts it below rhythm
        // windows at top 0 (ending at 194) or 200 (ending at 394), so later clicks on their panels
        // cannot hit it.
        if (auto* page = dynamic_cast<forms::TCustomForm*>(Active()); page != nullptr)
            page->SetBounds(0, 420, page->Width(), page->Height());
        testsupport::PumpUntilIdle();
    }
    // The page window a slot of the rhythm set holds.
    static forms::TCustomForm* PageOf(const model::TEditorSlot& slot) {
        // Null when the slot's Window is not a TPageView, for example when no page is open;
        // otherwise the form inside the view.
        auto* view = dynamic_cast<TPageView*>(slot.Window);
        return view == nullptr ? nullptr : &view->Page();
    }

    // Shared by every window the fixture makes; its Accept flag is what DragPanel reports.
    model::TDragInfo dragInfo;
};

TEST_F(RhythmWindowTest, ShowsTheRhythmSetAndOpensItsPages) {
    rhythm.SetName("Rock Kit", false);
    rhythm.FileName = "/home/user/kits/rock.syx";
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    // Only the base name of FileName appears in the caption, not its directories.
    EXPECT_EQ(window.Caption(),
              "Rock Kit [Filename : rock.syx]   [Loc : " + model::ElemPath(rhythm) + "]");
    EXPECT_EQ(window.EditName.Text(), "Rock Kit");
    EXPECT_EQ(window.HelpContext, 48);
    EXPECT_EQ(window.Width(), 434);
    EXPECT_EQ(window.Height(), 194);
    EXPECT_TRUE(rhythm.EditorOpen);
    EXPECT_EQ(window.PagePanels().size(), 4u);
    // PagePanel maps a page kind to that page's panel on the window.
    EXPECT_EQ(window.PagePanel(model::RHYTVF), &window.RhyTVF);
    EXPECT_EQ(window.SpeedButton3.Hint, "Send ");
    SavePagePng(window, "rhythm_window.png");

    // The same two-click double-click as DoubleClick; it opens the TVF page, whose slot then holds
    // a view around a TFormRhyTVF.
    driver.Click(Centre(window.RhyTVF));
    driver.Click(Centre(window.RhyTVF));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(rhythm.TVFWindow.Open);
    auto* view = dynamic_cast<TPageView*>(rhythm.TVFWindow.Window);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<TFormRhyTVF*>(&view->Page()), nullptr);

    // Closing the rhythm window clears EditorOpen and also closes the page it opened.
    window.Close();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(rhythm.EditorOpen);
    EXPECT_FALSE(rhythm.TVFWindow.Open);
}

TEST_F(RhythmWindowTest, EveryKeyReleaseInTheNameBoxSendsTheTwelveByteName) {
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    window.EditName.SetText("");
    Click(window.EditName);
    // Sent() then returns only what went out after this mark. Each of the three key releases below
    // sends one message.
    Mark();
    driver.TypeKey('A', "A");
    driver.TypeKey('B', "b");
    // Shift adds no character, but its release still sends the name, giving the third message.
    driver.TypeKey(pw::VK_SHIFT);
    testsupport::PumpUntilIdle();
    // The name 'A' followed by eleven spaces fills twelve bytes, from index 9 to 20.
    const Bytes a = {0xF0, 0x41, 0x10, 0x6A, 0x12, 0x02, 0x09, 0x00, 0x00, 'A',  ' ', ' ',
                     ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  0x00, 0xF7};
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    // The last two bytes are left out of the comparison.
    EXPECT_EQ(Bytes(sent[0].begin(), sent[0].end() - 2), Bytes(a.begin(), a.end() - 2));
    // The name starts at index 9 (a[9] is 'A'), so index 10 holds its second character.
    EXPECT_EQ(sent[1][10], 'b');
    // A release that changed nothing sends the name again.
    EXPECT_EQ(Bytes(sent[2].begin() + 9, sent[2].end() - 2),
              Bytes(sent[1].begin() + 9, sent[1].end() - 2));
    EXPECT_EQ(rhythm.GetName(), "Ab");
    // A nonzero ModifiedDate shows that typing marked the rhythm set as edited.
    EXPECT_NE(rhythm.ModifiedDate, 0);
}

TEST_F(RhythmWindowTest, DraggingTVFCopiesOnlyThoseBytesOfEveryNote) {
    model::TRhythm other{nullptr};
    FillApart(other);
    // A byte copy of other's notes taken before the drag, kept as the record of what the untouched
    // ranges must still hold.
    model::TRhythm before{nullptr};
    for (int key = model::FirstRhythmKey; key <= model::LastRhythmKey; ++key) {
        auto from = other.Note(key).Data();
        std::copy(from.begin(), from.end(), before.Note(key).Data().begin());
    }
    // The second window opens at top 300 in this test.
    auto [from, to] = OpenTwo(other, 300);
    EXPECT_TRUE(DragPanel(from.RhyTVF, to.RhyTVF));
    // TVF is bytes 26 to 40 of every note. Those now match the source, while 0 to 25 and 41 to 57
    // keep other's old bytes.
    ExpectNotesAlike(other, rhythm, 26, 40);
    ExpectNotesAlike(other, before, 0, 25);
    ExpectNotesAlike(other, before, 41, 57);
    EXPECT_NE(other.ModifiedDate, 0);

    // Onto another kind of panel, or the background, it is refused.
    EXPECT_FALSE(DragPanel(from.RhyTVF, to.RhyTVA));
    EXPECT_FALSE(DragPanel(from.RhyMain, to.PanelRhythm));
}

// Each page kind copies its ranges of every note and leaves every other byte of the target as it
// was; "Main" carries the note's output routing (bytes 54-57) too.
TEST_F(RhythmWindowTest, EachPageKindCopiesItsOwnRangesOfEveryNote) {
    // One page kind and the inclusive byte ranges it must copy.
    struct Case {
        model::TPageKind kind;
        std::vector<std::pair<std::size_t, std::size_t>> copied;
    };
    // Main copies two separate ranges; PERCOM copies nothing, so every target byte must stay as it
    // was.
    const Case cases[] = {{model::RHYMAIN, {{0, 11}, {54, 57}}},
                          {model::RHYPITCH, {{12, 25}}},
                          {model::RHYTVF, {{26, 40}}},
                          {model::RHYTVA, {{41, 53}}},
                          {model::PERCOM, {}}};
    for (const Case& c : cases) {
        // Labels any failure with the kind's number.
        SCOPED_TRACE(static_cast<int>(c.kind));
        model::TRhythm source{nullptr};
        model::TRhythm target{nullptr};
        Fill(source, 3);
        Fill(target, 40);
        CopyRhythmPageBytes(source, target, c.kind);
        // Filled the same way as target before the copy, so it gives the expected value of every
        // byte outside the ranges.
        model::TRhythm untouched{nullptr};
        Fill(untouched, 40);
        for (int key = model::FirstRhythmKey; key <= model::LastRhythmKey; ++key) {
            const auto size = target.Note(key).Data().size();
            for (std::size_t n = 0; n < size; ++n) {
                bool copied = false;
                // For Main, byte 55 falls in {54, 57} and must equal the source; byte 12 falls in
                // no range and must equal untouched.
                for (const auto& [first, last] : c.copied)
                    copied = copied || (n >= first && n <= last);
                EXPECT_EQ(target.Note(key).GetParam(n),
                          (copied ? source : untouched).Note(key).GetParam(n))
                    << "key " << key << ", byte " << n;
            }
        }
    }
}

TEST_F(RhythmWindowTest, DoubleClickOnThePanelOfAnOpenPageBringsThatPageForward) {
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    const struct {
        forms::TPanel& panel;
        model::TEditorSlot& slot;
    } pages[] = {{window.RhyMain, rhythm.MainWindow},
                 {window.RhyPitch, rhythm.PitchWindow},
                 {window.RhyTVF, rhythm.TVFWindow},
                 {window.RhyTVA, rhythm.TVAWindow}};
    for (const auto& page : pages) {
        // Waiting between opens keeps each double-click from joining the previous page's clicks.
        Run(1000);
        OpenFrom(page.panel);
        ASSERT_TRUE(page.slot.Open) << page.panel.Name;
        // Each newly opened page is the active child.
        EXPECT_EQ(Active(), PageOf(page.slot)) << page.panel.Name;
    }
    EXPECT_NE(dynamic_cast<TFormRhyMain*>(PageOf(rhythm.MainWindow)), nullptr);
    EXPECT_NE(dynamic_cast<TFormRhyPitch*>(PageOf(rhythm.PitchWindow)), nullptr);
    EXPECT_NE(dynamic_cast<TFormrhyTva*>(PageOf(rhythm.TVAWindow)), nullptr);
    auto* main = platform::forms::Application().MainForm();
    // The child count with the rhythm window and all four pages open. A second double-click must
    // not add to it.
    const int children = main->MDIChildCount();
    for (const auto& page : pages) {
        forms::TCustomForm* open = PageOf(page.slot);
        Run(1000);
        // A click at (3, 3) on the group panel makes the rhythm window active, so the double-click
        // below has to bring the existing page forward.
        Click(window.PanelRhythm, {3, 3});
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Active(), &window);
        Run(1000);
        DoubleClick(page.panel);
        EXPECT_EQ(Active(), open) << page.panel.Name;
        EXPECT_EQ(PageOf(page.slot), open) << page.panel.Name;
        EXPECT_EQ(main->MDIChildCount(), children) << page.panel.Name;
    }
}

// A click on the group selects every page; a press on one of them then drags all four, and a
// drop on any of the other window's page panels copies every byte of every note.
TEST_F(RhythmWindowTest, TheWholeGroupDraggedOntoAnotherRhythmSetCopiesEveryNoteByte) {
    model::TRhythm other{nullptr};
    FillApart(other);
    other.SetName("Other", false);
    auto [from, to] = OpenTwo(other);
    // A click on the group picks all four pages. The drag then starts on Pitch and drops on TVA,
    // yet copies bytes 0 to 57.
    Click(from.PanelRhythm, {3, 3});
    Run(1000);
    EXPECT_TRUE(DragPanel(from.RhyPitch, to.RhyTVA));
    ExpectNotesAlike(other, rhythm, 0, 57);
    // The rhythm set's common block, its name, is no page's.
    EXPECT_EQ(other.GetName(), "Other");
    // After an accepted drop the target window is in front.
    EXPECT_EQ(Active(), &to);
}

TEST_F(RhythmWindowTest, PagesPickedWithCtrlAreCopiedTogetherOntoEitherOfTheirPanels) {
    model::TRhythm other{nullptr};
    FillApart(other);
    model::TRhythm before{nullptr};
    Fill(before, 40);
    auto [from, to] = OpenTwo(other);
    Click(from.RhyMain);
    Run(1000);
    // Holding Ctrl while clicking Pitch adds it to the pick that already holds Main.
    driver.HoldKey(pw::VK_CONTROL);
    Click(from.RhyPitch);
    driver.ReleaseKey(pw::VK_CONTROL);
    Run(1000);
    // Neither picked page is a filter page.
    Mark();
    // Refused, with nothing sent and other's notes unchanged.
    EXPECT_FALSE(DragPanel(from.RhyPitch, to.RhyTVF));
    EXPECT_TRUE(Sent().empty());
    ExpectNotesAlike(other, before, 0, 57);

    // The press on a picked page keeps the pick.
    EXPECT_TRUE(DragPanel(from.RhyPitch, to.RhyMain));
    ExpectNotesAlike(other, rhythm, 0, 25);
    ExpectNotesAlike(other, before, 26, 53);
    ExpectNotesAlike(other, rhythm, 54, 57);
}

TEST_F(RhythmWindowTest, APageDroppedOnItsOwnWindowOrOffThePanelsIsRefused) {
    model::TRhythm other{nullptr};
    FillApart(other);
    model::TRhythm before{nullptr};
    Fill(before, 40);
    auto [from, to] = OpenTwo(other);
    Mark();
    // A drop on another panel of the source's own window, then one on the target's Panel1, and
    // each is refused.
    EXPECT_FALSE(DragPanel(from.RhyTVF, from.RhyTVA));
    EXPECT_FALSE(DragPanel(from.RhyTVF, to.Panel1));
    EXPECT_TRUE(Sent().empty());
    ExpectNotesAlike(other, before, 0, 57);
    // A refused drag brings its own window back to the front.
    EXPECT_EQ(Active(), &from);
}

// The drop refreshes the target's open page, which then shows the copied bytes.
TEST_F(RhythmWindowTest, ADropShowsTheCopiedBytesOnTheTargetsOpenPage) {
    model::TRhythm other{nullptr};
    FillApart(other);
    TFormRhythm& from = OpenWindow(rhythm, 500, 0);
    TFormRhythm& to = OpenWindow(other, 500, 200);
    // Opens other's TVF page, then moves it below both windows.
    DoubleClick(to.RhyTVF);
    auto* page = dynamic_cast<TFormRhyTVF*>(PageOf(other.TVFWindow));
    ASSERT_NE(page, nullptr);
    page->SetBounds(0, 420, page->Width(), page->Height());
    testsupport::PumpUntilIdle();
    // The page shows byte 27 of note 35 as its cutoff.
    ASSERT_EQ(page->cutofffrequency.Value(), other.Note(35).GetParam(27));
    // The two sets differ at that byte, so a matching value after the drop can only come from a
    // refresh.
    ASSERT_NE(rhythm.Note(35).GetParam(27), other.Note(35).GetParam(27));
    BringForward(from);
    EXPECT_TRUE(DragPanel(from.RhyTVF, to.RhyTVF));
    // Cutoff and resonance now show the source's bytes 27 and 28 of note 35.
    EXPECT_EQ(page->cutofffrequency.Value(), rhythm.Note(35).GetParam(27));
    EXPECT_EQ(page->Resonance.Value(), rhythm.Note(35).GetParam(28));
    EXPECT_EQ(Active(), &to);
}

TEST_F(RhythmWindowTest, TheNameBoxTakesTwelveCharacters) {
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    window.EditName.SetText("");
    Click(window.EditName);
    // Fourteen characters are typed. Only the first twelve are kept, so M and N are dropped from
    // both the box and the name.
    const std::string typed = "ABCDEFGHIJKLMN";
    for (const char c : typed)
        driver.TypeKey(c, QString(QChar(c)));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(window.EditName.Text(), "ABCDEFGHIJKL");
    EXPECT_EQ(rhythm.GetName(), "ABCDEFGHIJKL");
}

TEST_F(RhythmWindowTest, TheToolbarsNewPutsTheRhythmSetBackToItsDefaults) {
    Fill(rhythm, 3);
    rhythm.SetName("Filled", false);
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    // A set on which SetDefaults was called gives the expected bytes.
    model::TRhythm fresh{nullptr};
    fresh.SetDefaults();
    Click(window.SpeedNuovo);
    testsupport::PumpUntilIdle();
    Run(10000);
    // The common block, every note and the name box must all match the defaults.
    const auto common = rhythm.Common->Data();
    const auto freshCommon = fresh.Common->Data();
    EXPECT_TRUE(std::equal(common.begin(), common.end(), freshCommon.begin()));
    ExpectNotesAlike(rhythm, fresh, 0, 57);
    EXPECT_EQ(window.EditName.Text(), fresh.GetName());
}

TEST_F(RhythmWindowTest, ClosingKeepsThePlaceAndClosesEveryOpenPage) {
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    for (forms::TPanel* panel :
         {&window.RhyMain, &window.RhyPitch, &window.RhyTVF, &window.RhyTVA}) {
        Run(1000);
        OpenFrom(*panel);
    }
    const model::TEditorSlot* pageSlots[] = {&rhythm.MainWindow, &rhythm.PitchWindow,
                                             &rhythm.TVFWindow, &rhythm.TVAWindow};
    for (const model::TEditorSlot* slot : pageSlots)
        ASSERT_TRUE(slot->Open);
    // The window is moved to (40, 30) just before closing, so the stored place can be told apart
    // from the opening place (500, 0).
    window.SetBounds(40, 30, window.Width(), window.Height());
    window.Close();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(rhythm.EditorOpen);
    for (const model::TEditorSlot* slot : pageSlots)
        EXPECT_FALSE(slot->Open);
    EXPECT_EQ(rhythm.EditorLeft, 40);
    EXPECT_EQ(rhythm.EditorTop, 30);
    // No MDI child is left, so the four pages closed with the rhythm window.
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), 0);

    // Opened again, it comes back where it was.
    TFormRhythm& again = MakeForm<TFormRhythm>(rhythm, dragInfo, clipboard);
    again.Show();
    rhythm.Editor = &again.View();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(again.Left(), 40);
    EXPECT_EQ(again.Top(), 30);
}

TEST_F(RhythmWindowTest, AClickOnTheGroupPicksEveryPageAndARightClickNone) {
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    forms::TPanel* pages[] = {&window.RhyMain, &window.RhyPitch, &window.RhyTVF, &window.RhyTVA};
    // A right-click on the group leaves every page panel at clBtnFace, the colour of an unpicked
    // panel.
    driver.Click(window.PanelRhythm.ClientToScreen({3, 3}), Qt::RightButton);
    testsupport::PumpUntilIdle();
    for (const forms::TPanel* page : pages)
        EXPECT_EQ(page->Color(), platform::gdi::clBtnFace) << page->Name;
    Run(1000);
    driver.Click(window.RhyTVF.ClientToScreen({3, 3}), Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(window.RhyTVF.Color(), platform::gdi::clBtnFace);
    Run(1000);
    // A left click on the group colours all four panels clAqua, the colour of a picked page.
    Click(window.PanelRhythm, {3, 3});
    testsupport::PumpUntilIdle();
    for (const forms::TPanel* page : pages)
        EXPECT_EQ(page->Color(), platform::gdi::clAqua) << page->Name;
}

TEST_F(RhythmWindowTest, TheLabelsAndHintsNameWhatEachControlDoes) {
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    EXPECT_EQ(window.LabelName.Caption(), "Rhythm Name");
    ExpectToolbarHints(window);
    const std::pair<model::TPageKind, const char*> pages[] = {{model::RHYMAIN, "Main"},
                                                              {model::RHYPITCH, "Pitch"},
                                                              {model::RHYTVF, "TVF"},
                                                              {model::RHYTVA, "TVA"}};
    for (const auto& [kind, caption] : pages) {
        ASSERT_NE(window.PagePanel(kind), nullptr) << caption;
        EXPECT_EQ(window.PagePanel(kind)->Caption(), caption);
    }
    // The numeric values of the first and last rhythm page kinds are pinned here.
    EXPECT_EQ(int{model::RHYMAIN}, 16);
    EXPECT_EQ(int{model::RHYTVA}, 19);
}

// The target's panels of the pages dropped on it stay coloured; its other panels do not.
TEST_F(RhythmWindowTest, ADropColoursTheTargetsPanelsOfTheDroppedPages) {
    model::TRhythm other{nullptr};
    auto [from, to] = OpenTwo(other);
    // After a drop only the target panel of the dragged page, TVF, stays clAqua.
    EXPECT_TRUE(DragPanel(from.RhyTVF, to.RhyTVF));
    EXPECT_EQ(to.RhyTVF.Color(), platform::gdi::clAqua);
    for (const forms::TPanel* panel : {&to.RhyMain, &to.RhyPitch, &to.RhyTVA})
        EXPECT_EQ(panel->Color(), platform::gdi::clBtnFace) << panel->Name;

    BringForward(from, 1000);
    Click(from.RhyMain);
    Run(1000);
    driver.HoldKey(pw::VK_CONTROL);
    Click(from.RhyTVA);
    driver.ReleaseKey(pw::VK_CONTROL);
    Run(1000);
    // With Main and TVA picked, the drop colours exactly those two panels on the target.
    EXPECT_TRUE(DragPanel(from.RhyTVA, to.RhyTVA));
    EXPECT_EQ(to.RhyMain.Color(), platform::gdi::clAqua);
    EXPECT_EQ(to.RhyTVA.Color(), platform::gdi::clAqua);
    EXPECT_EQ(to.RhyPitch.Color(), platform::gdi::clBtnFace);
    EXPECT_EQ(to.RhyTVF.Color(), platform::gdi::clBtnFace);
}

// While a page is dragged over another rhythm window, that window comes to the front, even
// over its tool bar, where it refuses the drop.
TEST_F(RhythmWindowTest, AWindowDraggedOverComesToTheFront) {
    model::TRhythm other{nullptr};
    auto [from, to] = OpenTwo(other);
    const forms::TPoint start = Centre(from.RhyTVF);
    // The first 8-pixel move starts the drag; the next takes it over the right end of the target's
    // Panel1.
    driver.Press(start);
    driver.MoveTo({start.X + 8, start.Y + 8});
    driver.MoveTo(to.Panel1.ClientToScreen({to.Panel1.Width() - 10, 12}));
    testsupport::PumpUntilIdle();
    // The target came to the front while the drag was over Panel1, which refuses the drop.
    EXPECT_EQ(Active(), &to);
    EXPECT_FALSE(dragInfo.Accept);
    // Pitch refuses a TVF page and TVF accepts it; the group background refuses it again.
    driver.MoveTo(Centre(to.RhyPitch));
    EXPECT_FALSE(dragInfo.Accept);
    driver.MoveTo(Centre(to.RhyTVF));
    EXPECT_TRUE(dragInfo.Accept);
    driver.MoveTo(Centre(to.PanelRhythm));
    EXPECT_FALSE(dragInfo.Accept);
    // Releasing over the background is a refused drop, so the source window returns to the front.
    driver.Release(Centre(to.PanelRhythm));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Active(), &from);
}

TEST_F(RhythmWindowTest, TheWindowKeepsItsSizeWhenResized) {
    TFormRhythm& window = OpenWindow(rhythm, 500, 0);
    // Both a larger size and a smaller one are turned back to 434 by 194, while the new left and
    // top are kept.
    window.SetBounds(450, 20, 600, 300);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(window.Width(), 434);
    EXPECT_EQ(window.Height(), 194);
    window.SetBounds(450, 20, 200, 100);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(window.Width(), 434);
    EXPECT_EQ(window.Height(), 194);
    EXPECT_EQ(window.Left(), 450);
    EXPECT_EQ(window.Top(), 20);
}

// A rhythm set whose window was never placed takes the place the new window got; one placed
// before opens its window there.
TEST_F(RhythmWindowTest, TheWindowOpensAtTheRhythmSetsPlaceOrNotesTheOneItGot) {
    // -1 is the fixture's starting EditorTop, the mark of a set whose window was never placed.
    ASSERT_EQ(rhythm.EditorTop, -1);
    TFormRhythm& first = MakeForm<TFormRhythm>(rhythm, dragInfo, clipboard);
    first.Show();
    rhythm.Editor = &first.View();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(rhythm.EditorLeft, first.Left());
    EXPECT_EQ(rhythm.EditorTop, first.Top());
    EXPECT_TRUE(rhythm.EditorOpen);

    model::TRhythm other{nullptr};
    // A placed set, including a negative left, opens its window exactly there.
    other.EditorLeft = -30;
    other.EditorTop = 70;
    TFormRhythm& second = MakeForm<TFormRhythm>(other, dragInfo, clipboard);
    second.Show();
    other.Editor = &second.View();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(second.Left(), -30);
    EXPECT_EQ(second.Top(), 70);
    second.Close();
    testsupport::PumpUntilIdle();
}

} // namespace
} // namespace editors::test
