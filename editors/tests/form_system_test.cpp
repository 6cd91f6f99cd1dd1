// The system window: its page panels, opening the pages by double-click, the page drag that
// copies pages between systems (and sends the target whole, once), and its life with the
// system's pages.

#include "editors/form_scale_tune.h"
#include "editors/form_system.h"
#include "editors/system_part_copy.h"
#include "editors/tests/system_fixture.h"
#include "model/print/print_routines.h"
#include "platform/gdi/colors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pw = platform::win;

namespace editors::test {
namespace {

// Fixture for the system window tests: opens windows on the fixture's system or on a second one,
// finds their page panels, and drives drags and double-clicks through the test driver.
class SystemWindowTest : public SystemTest {
protected:
    // Shows the window, points the system's Editor at the window's view, then moves it to left and
    // top while keeping its own size. The tests open source and target windows at different tops
    // (0 and 200) so their panels do not overlap for a drag.
    TFormSystem& OpenWindow(model::TSystem& shown, int left, int top) {
        TFormSystem& window = MakeForm<TFormSystem>(shown, dragInfo, clipboard);
        window.Show();
        // Set after Show, so the system refers to a window that is already on screen; the close
        // test checks this is cleared again.
        shown.Editor = &window.View();
        window.SetBounds(left, top, window.Width(), window.Height());
        testsupport::PumpUntilIdle();
        return window;
    }
    forms::TPanel& Panel(TFormSystem& window, model::TPageKind kind) {
        // Looks up the panel for one page kind; a missing panel fails the expectation, which
        // reports the kind as a number.
        forms::TPanel* panel = window.PagePanel(kind);
        EXPECT_NE(panel, nullptr) << int{kind};
        return *panel;
    }
    // Whether the target accepted the drag of from onto to.
    bool DragPanel(forms::TControl& from, forms::TControl& to) {
        // Passes DragOnto a predicate that reads the shared dragInfo.Accept, so the result is the
        // target's own accept decision and not whether the drop happened.
        return DragOnto(
            from, to, [this] { return dragInfo.Accept; }, 1000);
    }
    void DoubleClick(forms::TControl& control) {
        // Two clicks at the centre of the control make the double-click; pumping and running
        // afterwards let the page window that opens finish appearing before the caller checks it.
        driver.Click(Centre(control));
        driver.Click(Centre(control));
        testsupport::PumpUntilIdle();
        Run(1000);
    }
    // Gives each system distinct, known bytes. With seed 1 the common bytes start 1, 8, 15; with
    // seed 50 they start 50, 57, 64. Every byte of scale tune s is seed + s, so seed 50 gives
    // scale tune 4 all 54. Copied bytes can then be told apart from bytes that were kept.
    static void Fill(model::TSystem& filled, int seed) {
        const auto common = filled.Common->Data();
        for (std::size_t n = 0; n < common.size(); ++n)
            common[n] = static_cast<std::uint8_t>((seed + 7 * n) % 100);
        for (int s = 1; s <= model::ScaleTuneCount; ++s)
            for (std::uint8_t& byte : filled.ScaleTune(s).Data())
                byte = static_cast<std::uint8_t>(seed + s);
    }

    // Shared by every window this fixture opens, so a drag started in one window is seen by the
    // other.
    model::TDragInfo dragInfo;
    // A second system to act as drag target.
    model::TSystem other{nullptr};
};

TEST_F(SystemWindowTest, ShowsTheSystemAsFourPagePanels) {
    system.SetName("Studio", false);
    system.FileName = "/home/user/setups/studio.syx";
    // The caption takes the file name without its directory and adds the system's location path.
    TFormSystem& window = OpenWindow(system, 0, 0);
    EXPECT_EQ(window.Caption(),
              "Studio [Filename : studio.syx]   [Loc : " + model::ElemPath(system) + "]");
    EXPECT_EQ(window.HelpContext, 58);
    EXPECT_EQ(window.Width(), 400);
    EXPECT_EQ(window.Height(), 138);
    EXPECT_TRUE(system.EditorOpen);
    EXPECT_EQ(window.PagePanels().size(), 4u);
    EXPECT_EQ(Panel(window, model::SYSSETUP).Caption(), "Setup");
    EXPECT_EQ(Panel(window, model::SYSSCALETUNE).Caption(), "Scale Tune");
    EXPECT_EQ(Panel(window, model::SYSPREVIEW).Name, "SysPreview");
    EXPECT_EQ(Panel(window, model::SYSMIDI).Name, "SysMidi");
    EXPECT_EQ(window.SpeedButton3.Hint, "Send ");
    // Asking for 600 by 300 leaves the window at 400 by 138, so its size is fixed.
    window.SetBounds(window.Left(), window.Top(), 600, 300);
    EXPECT_EQ(window.Width(), 400);
    EXPECT_EQ(window.Height(), 138);
    SavePagePng(window, "system_window.png");
}

// The toolbar: every button with its hint; Send sends the system whole to the instrument, New
// resets it to its defaults first.
TEST_F(SystemWindowTest, TheToolbarSendsTheSystemAndNewResetsItFirst) {
    // Non-default bytes, so that the reset done by New is visible.
    Fill(system, 1);
    TFormSystem& window = OpenWindow(system, 0, 0);
    ExpectToolbarHints(window);

    // Mark starts a new capture; Sent then returns only the messages that follow it.
    Mark();
    Click(window.SpeedButton3);
    testsupport::PumpUntilIdle();
    Run(1000);
    ExpectWholeSystem(Sent());

    // A second system set to defaults gives the values New must restore, both common bytes and
    // every scale tune.
    model::TSystem fresh{nullptr};
    fresh.SetDefaults();
    Mark();
    Click(window.SpeedNuovo);
    testsupport::PumpUntilIdle();
    Run(1000);
    const auto common = std::as_const(*system.Common).Data();
    const auto defaults = std::as_const(*fresh.Common).Data();
    EXPECT_TRUE(std::equal(common.begin(), common.end(), defaults.begin(), defaults.end()));
    for (int s = 1; s <= model::ScaleTuneCount; ++s) {
        const auto tune = std::as_const(system.ScaleTune(s)).Data();
        const auto freshTune = std::as_const(fresh.ScaleTune(s)).Data();
        EXPECT_TRUE(std::equal(tune.begin(), tune.end(), freshTune.begin(), freshTune.end()))
            << "scale tune " << s;
    }
    ExpectWholeSystem(Sent());
}

TEST_F(SystemWindowTest, EachPanelOpensItsPageOnceAndClosingTheWindowClosesThem) {
    // Opened at 500 so the page windows it opens do not cover its panels.
    TFormSystem& window = OpenWindow(system, 500, 0);
    // Each page kind beside the system slot that records whether that page's window is open.
    const struct {
        model::TPageKind kind;
        model::TEditorSlot* slot;
    } pages[] = {{model::SYSSETUP, &system.SetupWindow},
                 {model::SYSMIDI, &system.MidiWindow},
                 {model::SYSPREVIEW, &system.PreviewWindow},
                 {model::SYSSCALETUNE, &system.ScaleTuneWindow}};
    for (const auto& page : pages) {
        DoubleClick(Panel(window, page.kind));
        EXPECT_TRUE(page.slot->Open) << int{page.kind};
    }
    const int children = platform::forms::Application().MainForm()->MDIChildCount();
    // Five MDI children: the system window plus its four page windows.
    EXPECT_EQ(children, 5);
    // A second double-click on a page that is already open must not open another window.
    DoubleClick(Panel(window, model::SYSSETUP));
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), children);

    // Moving the window before closing shows that closing stores its last position in EditorLeft
    // and EditorTop.
    window.SetBounds(40, 30, window.Width(), window.Height());
    window.Close();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(system.EditorOpen);
    EXPECT_EQ(system.Editor, nullptr);
    for (const auto& page : pages)
        EXPECT_FALSE(page.slot->Open) << int{page.kind};
    EXPECT_EQ(system.EditorLeft, 40);
    EXPECT_EQ(system.EditorTop, 30);
    // Every page window closes with the system window, so no MDI child is left.
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), 0);
}

TEST_F(SystemWindowTest, SetupAndMidiDraggedOntoAnotherSystemCopyTheirBytesAndSendItOnce) {
    Fill(system, 1);
    Fill(other, 50);
    // Bytes 31 to 39 belong to the preview page, which is not in the selection; the target must
    // keep its own values there.
    const Bytes preview(other.Common->Data().begin() + 31, other.Common->Data().begin() + 40);
    // A scale tune byte of the target, which a Setup and Midi drag must leave as it is.
    const std::uint8_t tune = other.ScaleTune(4).GetParam(0);
    TFormSystem& source = OpenWindow(system, 0, 0);
    TFormSystem& target = OpenWindow(other, 0, 200);
    // A plain click selects Setup; a Control-click on Midi then adds it, so the drag carries both
    // pages.
    Click(Panel(source, model::SYSSETUP));
    Run(1000);
    driver.HoldKey(pw::VK_CONTROL);
    Click(Panel(source, model::SYSMIDI));
    driver.ReleaseKey(pw::VK_CONTROL);
    Run(1000);
    Mark();
    // Dragged by the Midi panel and dropped on the target's Setup panel: the whole selection is
    // copied, not only the dragged panel's page.
    EXPECT_TRUE(DragPanel(Panel(source, model::SYSMIDI), Panel(target, model::SYSSETUP)));

    const model::TSystem& from = system;
    const model::TSystem& to = other;
    // Setup covers bytes 0 to 11 and 40 to 81 and Midi covers 12 to 30, so together they cover
    // every byte up to 81 except the preview range.
    for (std::size_t n = 0; n <= 81; ++n) {
        if (n >= 31 && n <= 39)
            EXPECT_EQ(to.Common->GetParam(n), preview[n - 31]) << n;
        else
            EXPECT_EQ(to.Common->GetParam(n), from.Common->GetParam(n)) << n;
    }
    EXPECT_EQ(other.ScaleTune(4).GetParam(0), tune);
    std::vector<Bytes> sent = Sent();
    // One message for the common block plus one for each scale tune: the target is sent whole,
    // once, and not once per page.
    ASSERT_EQ(sent.size(), 1u + model::ScaleTuneCount);
    const auto common = to.Common->Data();
    // The first message carries the target's common bytes after a nine-byte header.
    EXPECT_TRUE(std::equal(common.begin(), common.end(), sent[0].begin() + 9));
    // Both target panels that received a page are highlighted.
    EXPECT_EQ(Panel(target, model::SYSSETUP).Color(), platform::gdi::clAqua);
    EXPECT_EQ(Panel(target, model::SYSMIDI).Color(), platform::gdi::clAqua);
    // The drag must be over once the drop is handled.
    EXPECT_FALSE(state.DragRunning);
}

TEST_F(SystemWindowTest, ADropOnItsOwnWindowIsRefused) {
    Fill(system, 1);
    TFormSystem& window = OpenWindow(system, 0, 0);
    // A copy of the common bytes taken before the drag, to show afterwards that the refused drop
    // changed nothing.
    const Bytes before(system.Common->Data().begin(), system.Common->Data().end());
    Mark();
    EXPECT_FALSE(DragPanel(Panel(window, model::SYSSETUP), Panel(window, model::SYSMIDI)));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), system.Common->Data().begin()));
}

// A page is taken only by a panel of its own kind: the Setup page dropped on the Midi panel of
// another system window is refused there and copies nothing.
TEST_F(SystemWindowTest, APageDroppedOnAPanelOfAnotherKindIsRefused) {
    Fill(system, 1);
    Fill(other, 50);
    const Bytes before(other.Common->Data().begin(), other.Common->Data().end());
    TFormSystem& source = OpenWindow(system, 0, 0);
    TFormSystem& target = OpenWindow(other, 0, 200);
    Click(Panel(source, model::SYSSETUP));
    Run(1000);
    Mark();
    EXPECT_FALSE(DragPanel(Panel(source, model::SYSSETUP), Panel(target, model::SYSMIDI)));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), other.Common->Data().begin()));
    // The refused panel keeps its normal face colour; only a panel that accepts the drop is
    // highlighted.
    EXPECT_EQ(Panel(target, model::SYSMIDI).Color(), platform::gdi::clBtnFace);
}

TEST_F(SystemWindowTest, RevertAllOfTheScaleTunePageSendsTheSystemOnce) {
    TFormSystem& window = OpenWindow(system, 500, 0);
    DoubleClick(Panel(window, model::SYSSCALETUNE));
    ASSERT_TRUE(system.ScaleTuneWindow.Open);
    auto* view = dynamic_cast<TPageView*>(system.ScaleTuneWindow.Window);
    ASSERT_NE(view, nullptr);
    // The page window is a TPageView whose page is the scale tune form; the static cast depends on
    // the dynamic cast above succeeding.
    auto& page = static_cast<TFormScaleTune&>(view->Page());
    // Changes a tuning first, so Revert All has something to undo before it sends the whole
    // system.
    Enter(*page.Tune[0], 3);
    Mark();
    Click(page.BtnReverAll);
    ExpectWholeSystem(Sent());
}

// Each page kind copies its own bytes only: the common ranges of the setup, MIDI and preview
// pages, and the twelve tunings of every one of the scale tunes.
TEST_F(SystemWindowTest, EachPageKindCopiesItsOwnBytesOnly) {
    using TRanges = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        model::TPageKind kind;
        TRanges common;
        bool tunes;
    };
    // Ranges are inclusive. Setup's two ranges surround the Midi (12–30) and preview (31–39)
    // ranges. RHYMAIN is not a system page and copies nothing.
    const Case cases[] = {{model::SYSSETUP, {{0, 11}, {40, 81}}, false},
                          {model::SYSMIDI, {{12, 30}}, false},
                          {model::SYSPREVIEW, {{31, 39}}, false},
                          {model::SYSSCALETUNE, {}, true},
                          {model::RHYMAIN, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        model::TSystem source{nullptr};
        model::TSystem target{nullptr};
        // Filled with the same seed as the target, so it keeps the target's values from before the
        // copy for comparison.
        model::TSystem untouched{nullptr};
        Fill(source, 1);
        Fill(target, 50);
        Fill(untouched, 50);
        // Calls the copy routine directly, without any window or drag.
        CopySystemBytes(source, target, c.kind);
        const auto common = std::as_const(*target.Common).Data();
        for (std::size_t n = 0; n < common.size(); ++n) {
            bool copied = false;
            for (const auto& [first, last] : c.common)
                copied = copied || (n >= first && n <= last);
            // Byte n must come from the source if any range of the case holds it, and must
            // otherwise match the untouched twin.
            EXPECT_EQ(common[n], (copied ? source : untouched).Common->GetParam(n)) << n;
        }
        for (int s = 1; s <= model::ScaleTuneCount; ++s) {
            const auto tune = std::as_const(target.ScaleTune(s)).Data();
            for (std::size_t n = 0; n < tune.size(); ++n)
                EXPECT_EQ(tune[n],
                          (c.tunes && n < 12 ? source : untouched).ScaleTune(s).GetParam(n))
                    << "scale tune " << s << ", byte " << n;
        }
    }
}

} // namespace
} // namespace editors::test
