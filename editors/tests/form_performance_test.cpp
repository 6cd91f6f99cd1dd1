// The performance window: its panels, opening its pages by double-click (once each, the open
// page brought forward), the page drag that copies pages between performances (and sends
// the target whole, once), and its life with the performance's pages.

#include "editors/form_per_comm.h"
#include "editors/form_performance.h"

#include "editors/form_effect.h"
#include "editors/form_part.h"
#include "editors/performance_pages.h"
#include "editors/tests/page_fixture.h"
#include "model/print/print_routines.h"
#include "platform/gdi/colors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace editors::test {
namespace {

using model::TPageKind;

class PerformanceWindowTest : public PageTest {
protected:
    // The performance's window as its open-editor operation makes it, placed at (left, top) so
    // that the pages (at 0, 0) open beside it.
    TFormPerformance& OpenWindow(model::TPerformance& shown, int left = 500, int top = 0) {
        // The window is made over the fixture's one dragInfo, so every window opened here shares
        // it and DragPanel can read the drop's verdict from it.
        TFormPerformance& window = MakeForm<TFormPerformance>(shown, dragInfo);
        window.Show();
        // Pointing Editor at the window's view is what the freeing and closing tests rely on:
        // after Close the test expects Editor back to null and EditorOpen false.
        shown.Editor = &window.View();
        // At x 500 the window sits clear of pages that open at (0, 0), so a click or drag meant
        // for the window never lands on a page.
        window.SetBounds(left, top, window.Width(), window.Height());
        testsupport::PumpUntilIdle();
        return window;
    }
    // Two windows, the source in front (and so the current performance): what a drag sends
    // comes from the drag alone.
    std::pair<TFormPerformance&, TFormPerformance&> OpenTwo() {
        // The source is opened first and the target second, at y 200 so the two do not overlap;
        // opening the target makes it active, so the source has to be brought forward again after.
        TFormPerformance& from = OpenWindow(performance, 500, 0);
        TFormPerformance& to = OpenWindow(other, 500, 200);
        from.View().BringToFront();
        testsupport::PumpUntilIdle();
        return {from, to};
    }
    forms::TPanel& Panel(TFormPerformance& window, TPageKind kind) {
        forms::TPanel* panel = window.PagePanel(kind);
        // The kind is streamed so a failing lookup names the panel kind that was asked for.
        EXPECT_NE(panel, nullptr) << int{kind};
        return *panel;
    }
    // Whether the target accepted the drag of from onto to.
    bool DragPanel(forms::TControl& from, forms::TControl& to) {
        // The predicate reads Accept from the shared dragInfo, so the result is the target panel's
        // own answer to the drop, not whether the mouse reached it.
        return DragOnto(
            from, to, [this] { return dragInfo.Accept; }, 1000);
    }
    void DoubleClick(forms::TControl& control) {
        // Two clicks with no Run between them fall within one double-click interval; tests that
        // must not form a double click wait Run(1000) first.
        driver.Click(Centre(control));
        driver.Click(Centre(control));
        testsupport::PumpUntilIdle();
    }
    // Every byte of the performance set to a pattern of its own.
    static void Fill(model::TPerformance& filled, int seed) {
        // Common bytes come out as (seed + 3n) % 100 + 20, so they range 20..119: with seed 0,
        // byte 5 is 35, and with seed 50 it is 85, so the two performances differ in every common
        // byte.
        auto common = filled.Common->Data();
        for (std::size_t n = 0; n < common.size(); ++n)
            common[n] = static_cast<std::uint8_t>((seed + 3 * n) % 100 + 20);
        for (int part = 1; part <= model::PartCount; ++part) {
            auto data = filled.Part(part).Data();
            for (std::size_t n = 0; n < data.size(); ++n)
                data[n] = static_cast<std::uint8_t>((seed + 13 * part + 7 * n) % 100);
        }
    }
    // A copy is returned, so a value taken before a drag stays as it was while the model's bytes
    // change under it.
    static Bytes CommonBytes(const model::TPerformance& of) {
        const auto data = of.Common->Data();
        return {data.begin(), data.end()};
    }
    static Bytes PartBytes(const model::TPerformance& of, int part) {
        // Part numbers run from 1 while Parts is indexed from 0, so part 1 is Parts[0].
        const auto data = of.Parts[static_cast<std::size_t>(part - 1)]->Data();
        return {data.begin(), data.end()};
    }
    // The messages of the whole performance as it stands: the common block, then the 16 parts.
    void ExpectWholePerformance(const std::vector<Bytes>& sent, const model::TPerformance& whole) {
        // 17 messages means one common block plus one per part, in that order.
        ASSERT_EQ(sent.size(), 17u);
        const Bytes common = CommonBytes(whole);
        // The data starts at index 9, after F0 41 10 6A 12 and four address bytes; only the data
        // is compared, not the common message's length.
        EXPECT_TRUE(std::equal(common.begin(), common.end(), sent[0].begin() + 9));
        for (int part = 1; part <= model::PartCount; ++part) {
            const Bytes data = PartBytes(whole, part);
            // Size is data plus 11: the 9 leading bytes, then the checksum and F7.
            ASSERT_EQ(sent[static_cast<std::size_t>(part)].size(), data.size() + 11);
            EXPECT_TRUE(std::equal(data.begin(), data.end(),
                                   sent[static_cast<std::size_t>(part)].begin() + 9))
                << "part " << part;
        }
    }
    forms::TCustomForm* Active() {
        // The page a double-click or drop brings forward is read as the main form's active MDI
        // child.
        return platform::forms::Application().MainForm()->ActiveMDIChild();
    }

    // Shared drag state: all windows this fixture opens write their accept or refuse decision into
    // it.
    model::TDragInfo dragInfo;
    // The second performance, used as the target of drags between windows.
    model::TPerformance other{nullptr};
};

TEST_F(PerformanceWindowTest, ShowsThePerformanceAsThreePagePanels) {
    performance.SetName("Layered", false);
    // Only the file's base name, stage.syx, appears in the caption; the directories are dropped.
    performance.FileName = "/home/user/sounds/stage.syx";
    TFormPerformance& window = OpenWindow(performance);
    EXPECT_EQ(window.Caption(),
              "Layered [Filename : stage.syx]   [Loc : " + model::ElemPath(performance) + "]");
    EXPECT_EQ(window.HelpContext, 42);
    EXPECT_EQ(window.Width(), 392);
    EXPECT_EQ(window.Height(), 150);
    EXPECT_TRUE(performance.EditorOpen);
    EXPECT_EQ(window.PagePanels().size(), 3u);
    EXPECT_EQ(Panel(window, model::PERCOM).Caption(), "Common");
    EXPECT_EQ(Panel(window, model::PEREFF).Caption(), "Effects");
    EXPECT_EQ(Panel(window, model::PERPARTS).Caption(), "Parts");
    EXPECT_EQ(window.PerParts.Name, "PerParts");
    EXPECT_EQ(window.SpeedButton3.Hint, "Send ");
    EXPECT_EQ(window.SpeedCarica.Hint, "Load Sysex");
    Panel(window, model::PEREFF).SetColor(platform::gdi::clAqua);
    testsupport::PumpUntilIdle();
    SavePagePng(window, "performance_window.png");
}

TEST_F(PerformanceWindowTest, DoubleClickOpensTheCommonPageOnceAndBringsItToTheFront) {
    TFormPerformance& window = OpenWindow(performance);
    DoubleClick(window.PerCom);
    // A double-click opens the page as a new MDI child and makes it the active one.
    auto* page = dynamic_cast<TFormPerComm*>(Active());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(&page->Performance(), &performance);
    EXPECT_TRUE(performance.Common->CommonWindow.Open);

    // Clicking the group panel brings the performance window forward, so the second double-click
    // has to find the already open page rather than see it active by chance.
    Click(window.PanelPerComm);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Active(), &window);
    const int children = platform::forms::Application().MainForm()->MDIChildCount();
    // The wait keeps the next two clicks from joining the earlier click into a double-click.
    Run(1000);
    DoubleClick(window.PerCom);
    EXPECT_EQ(Active(), page);
    // An unchanged child count shows the second double-click raised the open page instead of
    // making another.
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), children);

    // The part page and the effects window open from their panels.
    Run(1000);
    DoubleClick(window.PerParts);
    EXPECT_NE(dynamic_cast<TFormPart*>(Active()), nullptr);
    Run(1000);
    DoubleClick(window.PerEff);
    EXPECT_NE(dynamic_cast<TFormEffect*>(Active()), nullptr);
    // Two more children: the part page and the effects window, each opened once.
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), children + 2);

    // Closing the window closes its pages.
    window.Close();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(performance.Common->CommonWindow.Open);
    EXPECT_FALSE(performance.EditorOpen);
    EXPECT_EQ(performance.Editor, nullptr);
    auto* main = platform::forms::Application().MainForm();
    for (int i = 0; i < main->MDIChildCount(); ++i) {
        EXPECT_EQ(dynamic_cast<TFormPart*>(main->MDIChildren(i)), nullptr);
        EXPECT_EQ(dynamic_cast<TFormEffect*>(main->MDIChildren(i)), nullptr);
    }
}

TEST_F(PerformanceWindowTest, DoubleClickOnEffectsOpensThePerformancesEffectsWindowOnce) {
    TFormPerformance& window = OpenWindow(performance);
    DoubleClick(window.PerEff);
    auto* effects = dynamic_cast<TFormEffect*>(Active());
    ASSERT_NE(effects, nullptr);
    // Opened from a performance, the effects window is not in patch mode and shows its
    // effects-source panel.
    EXPECT_FALSE(effects->PatchMode());
    EXPECT_TRUE(effects->Panelefxsource.Visible());
    EXPECT_TRUE(performance.Common->EffectsWindow.Open);

    Click(window.PanelPerComm);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Active(), &window);
    const int children = platform::forms::Application().MainForm()->MDIChildCount();
    Run(1000);
    DoubleClick(window.PerEff);
    EXPECT_EQ(Active(), effects);
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), children);
}

// The common page carries byte 44 too, the last byte of the effects' range.
TEST_F(PerformanceWindowTest, CommonDraggedOntoAnotherPerformanceCarriesByteFortyFour) {
    Fill(performance, 0);
    Fill(other, 50);
    auto [from, to] = OpenTwo();
    const Bytes source = CommonBytes(performance);
    const Bytes before = CommonBytes(other);
    const Bytes partsBefore = PartBytes(other, 7);
    // The clock moves a minute so a modification stamps a time different from the one saved just
    // after.
    clock.Advance(60000);
    const auto modified = other.ModifiedTime;
    Mark();
    EXPECT_TRUE(DragPanel(from.PerCom, to.PerCom));

    const Bytes after = CommonBytes(other);
    for (std::size_t n = 0; n < after.size(); ++n) {
        // Only bytes 0..11 and 44..65 are taken from the source; for example byte 20 keeps the
        // target's own value and byte 44 takes the source's.
        const bool copied = n <= 11 || (n >= 44 && n <= 65);
        EXPECT_EQ(after[n], copied ? source[n] : before[n]) << "common " << n;
    }
    EXPECT_EQ(after[44], source[44]);
    EXPECT_EQ(PartBytes(other, 7), partsBefore);
    // The whole target goes out once: 17 messages, carrying the bytes it holds after the copy.
    ExpectWholePerformance(Sent(), other);
    EXPECT_NE(other.ModifiedTime, modified);
    // After the drop the target performance becomes the current one and no drag is left running.
    EXPECT_EQ(state.CurrentPerformance, &other);
    EXPECT_FALSE(state.DragRunning);
    // The target's common panel is left coloured aqua after the drop.
    EXPECT_EQ(to.PerCom.Color(), platform::gdi::clAqua);
    EXPECT_EQ(Active(), &to);
}

TEST_F(PerformanceWindowTest, PartsDraggedOntoAnotherPerformanceCopyEveryPart) {
    Fill(performance, 0);
    Fill(other, 50);
    auto [from, to] = OpenTwo();
    const Bytes commonBefore = CommonBytes(other);
    Mark();
    EXPECT_TRUE(DragPanel(from.PerParts, to.PerParts));
    for (int part = 1; part <= model::PartCount; ++part)
        EXPECT_EQ(PartBytes(other, part), PartBytes(performance, part)) << part;
    EXPECT_EQ(CommonBytes(other), commonBefore);
    // The common block is sent with the parts: the target goes out whole, 17 messages, even though
    // only its parts changed.
    EXPECT_EQ(Sent().size(), 17u);
}

// A press on the group panel selects all three pages; dropped on any panel whose kind is among
// them, every selected page is copied and the target is sent once.
TEST_F(PerformanceWindowTest, AllThreePagesSelectedAndDroppedOnOneAreCopiedAndSentOnce) {
    Fill(performance, 0);
    Fill(other, 50);
    auto [from, to] = OpenTwo();
    // The press lands at (4, 4) of the group panel itself, which selects the three pages together.
    Click(from.PanelPerComm, {4, 4});
    testsupport::PumpUntilIdle();
    // Waiting keeps the drag's press from joining this click into a double-click.
    Run(1000);
    Mark();
    // Dropped on the common panel, the parts' drag still copies all three selected pages.
    EXPECT_TRUE(DragPanel(from.PerParts, to.PerCom));
    EXPECT_EQ(CommonBytes(other), CommonBytes(performance));
    for (int part = 1; part <= model::PartCount; ++part)
        EXPECT_EQ(PartBytes(other, part), PartBytes(performance, part)) << part;
    ExpectWholePerformance(Sent(), other);
}

// One refused drag: the source panel's kind, the target panel's kind and whether the target is in
// the source's own window.
struct RefusedPerformanceDrag {
    std::string name;
    TPageKind from;
    // Onto the other window's panel of this kind; none: onto the same window.
    TPageKind to;
    bool sameWindow;
};

// Three drags that must be refused: a kind onto a different kind across windows, and two drops
// inside the source's own window.
const RefusedPerformanceDrag refusedDrags[] = {
    {"EffectsOntoCommon", model::PEREFF, model::PERCOM, false},
    {"CommonOntoItsOwnWindowsParts", model::PERCOM, model::PERPARTS, true},
    {"PartsOntoTheirOwnPanel", model::PERPARTS, model::PERPARTS, true},
};

class RefusedPerformanceDragTest : public PerformanceWindowTest,
                                   public ::testing::WithParamInterface<RefusedPerformanceDrag> {};

TEST_P(RefusedPerformanceDragTest, CopiesNothingAndSendsNothing) {
    Fill(performance, 0);
    Fill(other, 50);
    auto [from, to] = OpenTwo();
    // The bytes checked are those of whichever performance the drop targets: the source's own when
    // the drag stays in one window.
    const Bytes common = CommonBytes(GetParam().sameWindow ? performance : other);
    Mark();
    EXPECT_FALSE(DragPanel(Panel(from, GetParam().from),
                           Panel(GetParam().sameWindow ? from : to, GetParam().to)));
    EXPECT_EQ(CommonBytes(GetParam().sameWindow ? performance : other), common);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(state.DragRunning);
}

// Each case is named by its name field, so a failure reports, for example, EffectsOntoCommon.
INSTANTIATE_TEST_SUITE_P(Drags, RefusedPerformanceDragTest, ::testing::ValuesIn(refusedDrags),
                         [](const auto& info) { return info.param.name; });

TEST_F(PerformanceWindowTest, DropsOnTheBackgroundOrTheGroupAreRefused) {
    auto [from, to] = OpenTwo();
    Mark();
    // Neither the group panel nor Panel1 accepts a page, so both drops answer false.
    EXPECT_FALSE(DragPanel(from.PerCom, to.PanelPerComm));
    EXPECT_FALSE(DragPanel(from.PerCom, to.Panel1));
    EXPECT_TRUE(Sent().empty());
    // A drag that is refused brings the source window back to the front.
    EXPECT_EQ(Active(), &from);
}

TEST_F(PerformanceWindowTest, TheToolbarsButtonsSendThePerformanceAndNewSendsItsDefaults) {
    Fill(performance, 0);
    performance.SetName("Filled", false);
    TFormPerformance& window = OpenWindow(performance);
    ExpectToolbarHints(window);

    Mark();
    Click(window.SpeedButton3);
    testsupport::PumpUntilIdle();
    Run(1000);
    // The send button sends the shown performance whole: 17 messages holding its current bytes.
    ExpectWholePerformance(Sent(), performance);

    // A default performance built aside gives the bytes that New must produce.
    model::TPerformance fresh{nullptr};
    fresh.SetDefaults();
    Mark();
    Click(window.SpeedNuovo);
    testsupport::PumpUntilIdle();
    Run(1000);
    // New overwrites the filled performance in place with the defaults and then sends it whole.
    EXPECT_EQ(CommonBytes(performance), CommonBytes(fresh));
    for (int part = 1; part <= model::PartCount; ++part)
        EXPECT_EQ(PartBytes(performance, part), PartBytes(fresh, part)) << part;
    ExpectWholePerformance(Sent(), performance);
    // rfind from index 0 returning 0 checks that the caption starts with the default name followed
    // by the file part.
    EXPECT_EQ(window.Caption().rfind(fresh.GetName() + " [Filename : ", 0), 0u) << window.Caption();
}

// The part page belongs to the performance, the common and effects pages to its common record:
// freeing the performance closes all of them with its window.
TEST_F(PerformanceWindowTest, FreeingThePerformanceClosesItsWindowAndEveryOpenPage) {
    // Held in a unique_ptr so the test can free the performance while its window and pages are
    // open.
    auto freed = std::make_unique<model::TPerformance>(nullptr);
    freed->SetName("Freed", false);
    TFormPerformance& window = OpenWindow(*freed);
    for (forms::TPanel* panel : {&window.PerCom, &window.PerEff, &window.PerParts}) {
        // Each page opened comes to the front and covers the window, so the window is raised and
        // the clicks are spaced before every double-click.
        window.View().BringToFront();
        testsupport::PumpUntilIdle();
        Run(1000);
        DoubleClick(*panel);
    }
    ASSERT_TRUE(freed->Common->CommonWindow.Open);
    ASSERT_TRUE(freed->Common->EffectsWindow.Open);
    ASSERT_TRUE(freed->PartWindow.Open);
    // Four children: the performance window and its three pages.
    ASSERT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), 4);
    freed.reset();
    testsupport::PumpUntilIdle();
    Run(1000);
    // Freeing the performance leaves no MDI child at all: the window and each of its pages are
    // closed.
    EXPECT_EQ(platform::forms::Application().MainForm()->MDIChildCount(), 0);
}

} // namespace
} // namespace editors::test
