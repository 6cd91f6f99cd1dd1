#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/painters/dx_bar_painter.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/base/office11.h"

#include "platform/core/loading_bracket.h"
#include "platform/core/mem_ini_file.h"
#include "platform/core/message_loop.h"
#include "platform/core/registry.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

// A toolbar window reduced to what the row model asks of it: its lengths are given, its
// thickness is fixed, and its rectangle is only remembered.
class TFakeBarWindow : public TdxDockedBarWindow {
    TdxBar& FBar;

public:
    TFakeBarWindow(TdxBar& ABar, int AMin, int AFull, int AThickness)
        : FBar(ABar), Min(AMin), Full(AFull), Thickness(AThickness) {}
    TdxBar* Bar() const override { return &FBar; }
    pg::TSize GetMinSize(TdxBarDockingStyle) override { return {Min, Thickness}; }
    pg::TSize GetFullSize(TdxBarDockingStyle) override { return {Full, Thickness}; }
    pg::TSize GetSizeForLength(TdxBarDockingStyle, int Length) override {
        // A multi-line bar wraps onto a second line when it gets less than its full length.
        const int Lines = FBar.MultiLine() && Length < Full ? 2 : 1;
        return {Length, Thickness * Lines};
    }
    pg::TRect BoundsRect() const override { return FBounds; }
    void SetBoundsRect(const pg::TRect& R) override { FBounds = R; }
    void SetDockSite(TdxDockControl* Site, TdxBarDockingStyle AStyle) override {
        DockSite = Site;
        Style = AStyle;
    }
    void PlaceFloating(pg::TPoint Pos) override {
        FBounds = {Pos.X, Pos.Y, Pos.X + Full, Pos.Y + Thickness};
    }
    pg::TSize ClientSize() const override { return {FBounds.Width(), FBounds.Height()}; }
    void ShowNoActivate() override { Shown = true; }
    void SetTruncated(bool Value) override { FTruncated = Value; }
    bool Truncated() const override { return FTruncated; }
    void CalcItemRects() override { ++ItemPlacements; }
    void RefreshLayout() override {}
    void RepaintBar() override { ++Repaints; }
    bool Dragging() const override { return Dragged; }

    int Min;
    int Full;
    int Thickness;
    TdxDockControl* DockSite = nullptr;
    TdxBarDockingStyle Style = dsNone;
    bool Shown = false;
    bool Dragged = false;
    int Repaints = 0;
    int ItemPlacements = 0;

private:
    pg::TRect FBounds{};
    bool FTruncated = false;
};

struct TBarSizes {
    int Min;
    int Full;
    int Thickness;
};

class DockControlTest : public ::testing::Test {
protected:
    DockControlTest() : FRoot(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &FRoot->Own<pf::TForm>();
        Form->SetBounds(0, 0, 640, 480);
        Manager = &Form->Own<TdxBarManager>();
        Manager->Bars()->CreateBarControl = [this](TdxBar& Bar) {
            const TBarSizes S = Sizes[Bar.Name];
            auto Window = std::make_unique<TFakeBarWindow>(Bar, S.Min, S.Full, S.Thickness);
            Windows[Bar.Name] = Window.get();
            return Window;
        };
    }
    ~DockControlTest() override {
        FRoot.reset();
        pc::ProcessMessages();
    }

    TdxBar& NewBar(const std::string& Caption, TBarSizes S) {
        TdxBar& Bar = *Manager->Bars()->Add();
        Bar.SetCaption(Caption);
        Sizes[Bar.Name] = S;
        return Bar;
    }
    TdxBar& MenuBar() {
        TdxBar& Bar = NewBar("Main Menu", {100, 200, 20});
        Bar.SetIsMainMenu(true);
        Bar.SetDockingStyle(dsTop);
        return Bar;
    }
    TdxBar& ToolBar() {
        TdxBar& Bar = NewBar("ToolBar", {60, 180, 22});
        Bar.SetDockingStyle(dsTop);
        Bar.SetDockedTop(23);
        return Bar;
    }
    TdxDockControl& Top() { return *Manager->Bars()->DockControls(dsTop); }
    int RowOf(TdxBar& Bar) {
        const TdxDockCol* Col = Top().FindCol(Bar.Control());
        return Col ? Top().IndexOfRow(Col->Row) : -1;
    }
    // Three toolbars docked on top at Lefts, whose lengths on the site, frame and mark room
    // included, are 100, 80 and 120 with every item shown and 40, 30 and 50 with as many hidden
    // as can be.
    std::vector<TdxBar*> ThreeBarsInARow(int SiteLength, const std::vector<int>& Lefts) {
        Form->SetClientWidth(SiteLength);
        const std::vector<std::pair<int, int>> Lengths = {{40, 100}, {30, 80}, {50, 120}};
        TdxBar& Probe = NewBar("Probe", {});
        const int Frame = Border(Probe);
        const int Mark = Manager->Painter().HasHotMark() ? 0 : 11;
        Manager->Bars()->Delete(Probe.Index());
        std::vector<TdxBar*> Bars;
        for (std::size_t I = 0; I < Lengths.size(); ++I) {
            const auto [Min, Full] = Lengths[I];
            TdxBar& Bar = NewBar("Bar" + std::to_string(I), {Min - Frame - Mark, Full - Frame, 20});
            Bar.SetDockingStyle(dsTop);
            Bar.SetDockedLeft(Lefts[I]);
            Bar.SetVisible(true);
            Bars.push_back(&Bar);
        }
        return Bars;
    }
    // The length a bar takes on a top site for a client length, and back.
    int Border(TdxBar& Bar) { return Bar.GetNonClientWidth(dsTop); }
    int Across(TdxBar& Bar) { return Bar.GetNonClientHeight(dsTop); }

    TdxBarUnit Unit;
    std::unique_ptr<pc::TComponent> FRoot;
    pf::TForm* Form = nullptr;
    TdxBarManager* Manager = nullptr;
    std::map<std::string, TBarSizes> Sizes;
    std::map<std::string, TFakeBarWindow*> Windows;
};

TEST_F(DockControlTest, TheManagerHasFourAutomaticSitesOnItsFormSides) {
    ASSERT_NE(Manager->Bars(), nullptr);
    EXPECT_EQ(Manager->GetDockControlCount(), 4);
    const std::vector<std::pair<TdxBarDockingStyle, pf::TAlign>> Expected = {
        {dsLeft, pf::alLeft}, {dsTop, pf::alTop}, {dsRight, pf::alRight}, {dsBottom, pf::alBottom}};
    for (const auto& [Style, Align] : Expected) {
        TdxDockControl* Site = Manager->Bars()->DockControls(Style);
        ASSERT_NE(Site, nullptr);
        EXPECT_EQ(Site->Align(), Align);
        EXPECT_EQ(Site->DockingStyle(), Style);
        EXPECT_EQ(Site->Parent(), Form);
        EXPECT_TRUE(Site->IsAutomatic());
    }
    EXPECT_EQ(Manager->Bars()->DockControls(dsNone), nullptr);
}

class RowOrderTest : public DockControlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RowOrderTest, TheMenuBarEndsInRowZeroAndTheToolbarInRowOne) {
    TdxBar& Menu = MenuBar();
    TdxBar& Tools = ToolBar();
    if (GetParam()) {
        Menu.SetVisible(true);
        Tools.SetVisible(true);
    } else {
        Tools.SetVisible(true);
        Menu.SetVisible(true);
    }
    EXPECT_EQ(Top().RowCount(), 2);
    EXPECT_EQ(RowOf(Menu), 0);
    EXPECT_EQ(RowOf(Tools), 1);
    const int MenuThickness = 20 + Across(Menu);
    const int ToolsThickness = 22 + Across(Tools);
    EXPECT_EQ(Top().GetRowThickness(0), MenuThickness);
    EXPECT_EQ(Top().GetRowThickness(1), ToolsThickness);
    EXPECT_EQ(Top().GetRowsSize(), MenuThickness + ToolsThickness);
    EXPECT_EQ(Top().Height(), MenuThickness + ToolsThickness);
    EXPECT_EQ(Tools.Control()->BoundsRect().Top, MenuThickness);
    EXPECT_TRUE(Windows["ToolBar"]->Shown);
}

INSTANTIATE_TEST_SUITE_P(ShownFirst, RowOrderTest, ::testing::Values(true, false),
                         [](const auto& Info) { return Info.param ? "Menu" : "Toolbar"; });

TEST_F(DockControlTest, AWholeRowBarNeverSharesItsRow) {
    TdxBar& Menu = MenuBar();
    Menu.SetVisible(true);
    // Dropped on the menu bar's own row, a toolbar opens a row of its own.
    TdxBar& Tools = ToolBar();
    Tools.SetDockedLeft(300);
    Tools.SetDockedTop(2);
    Tools.SetVisible(true);
    EXPECT_EQ(Top().RowCount(), 2);
    for (int R = 0; R < Top().RowCount(); ++R)
        EXPECT_EQ(Top().Rows(R)->ColCount(), 1);
    // And a whole-row bar shown on a toolbar's row takes a row of its own too.
    TdxBar& Status = NewBar("Wide", {50, 90, 18});
    Status.SetDockingStyle(dsTop);
    Status.SetWholeRow(true);
    Status.SetDockedTop(Tools.Control()->BoundsRect().Top + 2);
    Status.SetVisible(true);
    EXPECT_EQ(Top().RowCount(), 3);
    for (int R = 0; R < Top().RowCount(); ++R)
        EXPECT_EQ(Top().Rows(R)->ColCount(), 1);
}

TEST_F(DockControlTest, HidingAndShowingAToolbarRestoresItsRowAndPlace) {
    TdxBar& Menu = MenuBar();
    TdxBar& Tools = ToolBar();
    Tools.SetDockedLeft(120);
    Menu.SetVisible(true);
    Tools.SetVisible(true);
    const pg::TRect Before = Tools.Control()->BoundsRect();
    ASSERT_EQ(Before.Left, 120);

    Tools.SetVisible(false);
    EXPECT_EQ(Tools.Control(), nullptr);
    EXPECT_EQ(Top().RowCount(), 1);
    EXPECT_EQ(Tools.Row(), 1);
    EXPECT_TRUE(Tools.OneOnRow);
    EXPECT_EQ(Tools.DockedLeft(), 120);
    EXPECT_EQ(Tools.DockedTop(), Before.Top);
    EXPECT_EQ(Tools.DockedDockingStyle, dsTop);
    EXPECT_EQ(Tools.DockedDockControl(), nullptr);

    Tools.SetVisible(true);
    EXPECT_EQ(RowOf(Tools), 1);
    EXPECT_EQ(Tools.Control()->BoundsRect(), Before);
    Tools.SetVisible(false);
    EXPECT_EQ(Tools.Row(), 1);
    EXPECT_TRUE(Tools.OneOnRow);
    EXPECT_EQ(Tools.DockedLeft(), 120);
}

struct TLayoutCase {
    const char* Name;
    int SiteLength;
    std::vector<int> Lefts;
    std::vector<int> ExpectedLefts;
    std::vector<int> ExpectedLengths;
    std::vector<bool> ExpectedTruncated;
};

class RowLayoutTest : public DockControlTest, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(RowLayoutTest, ARowLaysOutOnTheSiteLength) {
    const TLayoutCase& Case = GetParam();
    const std::vector<TdxBar*> Bars = ThreeBarsInARow(Case.SiteLength, Case.Lefts);
    ASSERT_EQ(Top().ClientWidth(), Case.SiteLength);
    ASSERT_EQ(Top().RowCount(), 1);
    for (std::size_t I = 0; I < Bars.size(); ++I) {
        SCOPED_TRACE(I);
        const pg::TRect R = Bars[I]->Control()->BoundsRect();
        EXPECT_EQ(Top().Rows(0)->Col(static_cast<int>(I))->BarControl, Bars[I]->Control());
        EXPECT_EQ(R.Left, Case.ExpectedLefts[I]);
        EXPECT_EQ(R.Width(), Case.ExpectedLengths[I]);
        EXPECT_EQ(Bars[I]->Control()->Truncated(), Case.ExpectedTruncated[I]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowLayoutTest,
    ::testing::Values(
        // Each keeps its full length at its docked-left place.
        TLayoutCase{"AllFitAtTheirPlaces",
                    600,
                    {0, 200, 400},
                    {0, 200, 400},
                    {100, 80, 120},
                    {false, false, false}},
        // The last would overrun the site: it moves back to end at the site's end.
        TLayoutCase{"AllFitTheLastMovesBack",
                    400,
                    {0, 150, 350},
                    {0, 150, 280},
                    {100, 80, 120},
                    {false, false, false}},
        // Too long: the last bar is cut and stretched to the site's end.
        TLayoutCase{"TooLongTheLastIsCut",
                    250,
                    {0, 110, 200},
                    {0, 100, 180},
                    {100, 80, 70},
                    {false, false, true}},
        // Far too long: every bar is cut, the last keeps its minimum beyond the site's end.
        TLayoutCase{"FarTooLongTheLastKeepsItsMinimum",
                    150,
                    {0, 110, 200},
                    {0, 70, 100},
                    {70, 30, 50},
                    {true, true, true}},
        // Shorter than the minimums: the first bar keeps its minimum too, and the bars stay
        // side by side, without a gap between the first two.
        TLayoutCase{"ShorterThanTheMinimumsTheFirstKeepsItsMinimum",
                    100,
                    {0, 110, 200},
                    {0, 40, 70},
                    {40, 30, 50},
                    {true, true, true}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// In a row too long for its site, a bar dragged back over its neighbour takes the bar after it
// along: that bar starts where the dragged one ends, and keeps the place once it is let go.
TEST_F(DockControlTest, TheBarAfterADraggedOneFollowsItBackAlongAFullRow) {
    const std::vector<TdxBar*> Bars = ThreeBarsInARow(250, {0, 110, 200});
    auto& Dragged = *Windows[Bars[1]->Name];
    Dragged.Dragged = true;
    Top().FindCol(&Dragged)->Pos.X = 60;
    Top().LayoutRows();
    const std::vector<int> Lefts = {0, 60, 140};
    const std::vector<int> Lengths = {60, 80, 110};
    for (int Pass = 0; Pass < 2; ++Pass) {
        SCOPED_TRACE(Pass);
        for (std::size_t I = 0; I < Bars.size(); ++I) {
            SCOPED_TRACE(I);
            const pg::TRect R = Bars[I]->Control()->BoundsRect();
            EXPECT_EQ(R.Left, Lefts[I]);
            EXPECT_EQ(R.Width(), Lengths[I]);
        }
        EXPECT_EQ(Top().FindCol(Bars[2]->Control())->Pos.X, 140);
        Dragged.Dragged = false;
        Top().LayoutRows();
    }
}

// A bar whose room for the mark makes its minimum longer than its full length: the bar after it
// starts past that minimum, and the two do not overlap.
TEST_F(DockControlTest, AMinimumLongerThanTheFullLengthKeepsTheNextBarClear) {
    Form->SetClientWidth(100);
    TdxBar& Probe = NewBar("Probe", {});
    const int Frame = Border(Probe);
    Manager->Bars()->Delete(Probe.Index());
    // On the site: the first 66 long at least (its mark's room included) but 60 in full, the
    // second 30 to 80.
    const std::vector<std::pair<int, int>> Lengths = {{66, 60}, {30, 80}};
    std::vector<TdxBar*> Bars;
    for (std::size_t I = 0; I < Lengths.size(); ++I) {
        const auto [Min, Full] = Lengths[I];
        TdxBar& Bar = NewBar("Bar" + std::to_string(I), {Min - Frame - 11, Full - Frame, 20});
        Bar.SetShowMark(false);
        Bar.SetDockingStyle(dsTop);
        Bar.SetDockedLeft(I == 0 ? 0 : 200);
        Bar.SetVisible(true);
        Bars.push_back(&Bar);
    }
    ASSERT_EQ(Top().RowCount(), 1);
    ASSERT_EQ(Top().FindCol(Bars[0]->Control())->MinLength, 66);
    ASSERT_EQ(Top().FindCol(Bars[0]->Control())->FullLength, 60);
    const pg::TRect First = Bars[0]->Control()->BoundsRect();
    const pg::TRect Second = Bars[1]->Control()->BoundsRect();
    EXPECT_EQ(Second.Left, 66);
    EXPECT_EQ(First.Right, Second.Left);
    EXPECT_EQ(Second.Right, 100);
}

TEST_F(DockControlTest, AWholeRowBarTakesTheSiteLengthAndAMultiLineOneWraps) {
    Form->SetClientWidth(150);
    TdxBar& Menu = MenuBar();
    Menu.SetVisible(true);
    const pg::TRect R = Menu.Control()->BoundsRect();
    EXPECT_EQ(R.Left, 0);
    EXPECT_EQ(R.Width(), Top().ClientWidth());
    EXPECT_FALSE(Menu.Control()->Truncated());
    EXPECT_EQ(R.Height(), 2 * 20 + Across(Menu));
    EXPECT_EQ(Top().Height(), R.Height());
}

TEST_F(DockControlTest, RowBandsOfATopSite) {
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    const int H = Top().GetRowThickness(0);
    struct TBand {
        int Row, Part, From, To;
    };
    for (const TBand& B : {TBand{-1, 0, -23, -14}, TBand{-1, 1, -14, -9}, TBand{-1, 2, -9, 0},
                           TBand{0, 0, 0, 9}, TBand{0, 1, 9, 14}, TBand{0, 2, 14, H},
                           TBand{1, 0, H, H + 9}, TBand{1, 1, H + 9, H + 14}}) {
        int From = 0;
        int To = 0;
        Top().GetRowBand(B.Row, B.Part, From, To);
        EXPECT_EQ(From, B.From) << B.Row << "/" << B.Part;
        EXPECT_EQ(To, B.To) << B.Row << "/" << B.Part;
    }
    struct TInsert {
        int Y, Row;
        bool NewRow;
    };
    // The 5-pixel strip 9 to 13 pixels into a row's band opens a new row after that row (before
    // the next one); in the zone before the first row it opens one before row 0. Further out
    // the point lies before row 0 (-1), which a docking bar joins.
    for (const TInsert& I :
         {TInsert{-20, -1, false}, TInsert{-14, 0, true}, TInsert{-12, 0, true},
          TInsert{-10, 0, true}, TInsert{-9, 0, false}, TInsert{-5, 0, false}, TInsert{4, 0, false},
          TInsert{8, 0, false}, TInsert{9, 1, true}, TInsert{11, 1, true}, TInsert{13, 1, true},
          TInsert{14, 1, true}, TInsert{H - 1, 1, true}, TInsert{H + 30, 1, true}}) {
        bool NewRow = false;
        const int Row = Top().GetRowInsertPos(Top().ClientToScreen({10, I.Y}), NewRow);
        EXPECT_EQ(Row, I.Row) << I.Y;
        EXPECT_EQ(NewRow, I.NewRow) << I.Y;
    }
}

TEST_F(DockControlTest, ABottomSiteGrowsUpwards) {
    Form->Show();
    TdxDockControl& Bottom = *Manager->Bars()->DockControls(dsBottom);
    const int BottomEdge = Bottom.BoundsRect().Bottom;
    TdxBar& Bar = NewBar("Low", {40, 100, 20});
    Bar.SetDockingStyle(dsBottom);
    Bar.SetVisible(true);
    EXPECT_GT(Bottom.Height(), 0);
    EXPECT_EQ(Bottom.BoundsRect().Bottom, BottomEdge);
    Bar.SetVisible(false);
    EXPECT_EQ(Bottom.Height(), 0);
}

TEST_F(DockControlTest, ACaptionOfAnotherBarIsIgnoredAndAnEmptyNameFollowsTheCaption) {
    TdxBar& First = NewBar("Tools", {});
    EXPECT_EQ(First.Name, "Tools");
    TdxBar& Second = *Manager->Bars()->Add();
    Second.SetCaption("Tools");
    EXPECT_EQ(Second.Caption(), "");
    // A caption that is another bar's Name (but not its caption) gives a numbered name.
    First.SetCaption("Other");
    Second.SetCaption("Tools");
    EXPECT_EQ(Second.Caption(), "Tools");
    EXPECT_EQ(Second.Name, "Tools1");
    TdxBar& Third = *Manager->Bars()->Add();
    Third.Name = "";
    Second.SetCaption("Renamed");
    Third.SetCaption("Tools");
    EXPECT_EQ(Third.Name, "Tools2");
}

TEST_F(DockControlTest, TheMainMenuFlagIsUniqueAndHoldsWholeRowAndMultiLine) {
    TdxBar& A = NewBar("A", {});
    TdxBar& B = NewBar("B", {});
    A.SetIsMainMenu(true);
    EXPECT_EQ(Manager->MainMenuBar(), &A);
    EXPECT_TRUE(A.WholeRow());
    EXPECT_TRUE(A.MultiLine());
    A.SetMultiLine(false);
    EXPECT_TRUE(A.MultiLine()) << "the main-menu bar stays multi-line";
    EXPECT_FALSE(A.CanClose());
    B.SetIsMainMenu(true);
    EXPECT_EQ(Manager->MainMenuBar(), &B);
    EXPECT_FALSE(A.IsMainMenu());
    EXPECT_FALSE(A.WholeRow());
    EXPECT_FALSE(A.MultiLine());
    Manager->Bars()->Delete(B.Index());
    EXPECT_EQ(Manager->MainMenuBar(), nullptr);
}

TEST_F(DockControlTest, AssignCopiesTheBarButNotItsAlphaOrBitmap) {
    TdxBar& Source = NewBar("Source", {40, 100, 20});
    Source.SetDockingStyle(dsLeft);
    Source.SetRow(2);
    Source.OneOnRow = true;
    Source.SetDockedLeft(7);
    Source.SetShowMark(false);
    Source.SetAlphaBlendValue(100);
    TdxBar& Copy = NewBar("Copy", {});
    Copy.Assign(Source);
    EXPECT_EQ(Copy.Caption(), "Copy") << "a caption another bar has is refused";
    EXPECT_EQ(Copy.DockingStyle(), dsLeft);
    EXPECT_EQ(Copy.Row(), 2);
    EXPECT_TRUE(Copy.OneOnRow);
    EXPECT_EQ(Copy.DockedLeft(), 7);
    EXPECT_FALSE(Copy.ShowMark());
    EXPECT_EQ(Copy.AlphaBlendValue(), 255);
}

// The manager hears of a bar added and of a bar deleted; the deleted bar is still shown while the
// manager hears of it.
TEST_F(DockControlTest, TheManagerHearsOfABarAddedAndOfABarDeletedWhileItIsStillShown) {
    std::vector<std::string> Heard;
    bool ShownWhenDeleted = false;
    Manager->OnBarAdd = [&](TdxBarManager* M, TdxBar* B) {
        Heard.push_back(M == Manager && B != nullptr && B->Caption().empty() ? "add" : "add?");
    };
    Manager->OnBarDelete = [&](TdxBarManager* M, TdxBar* B) {
        Heard.push_back(M == Manager && B->Name == "ToolBar" ? "delete" : "delete?");
        ShownWhenDeleted = B->Visible() && B->Control() != nullptr;
    };
    TdxBar& Bar = ToolBar();
    Bar.SetVisible(true);
    EXPECT_EQ(Heard, std::vector<std::string>{"add"});
    Manager->Bars()->Delete(Bar.Index());
    EXPECT_EQ(Heard, (std::vector<std::string>{"add", "delete"}));
    EXPECT_TRUE(ShownWhenDeleted);
    EXPECT_EQ(Top().RowCount(), 0) << "and its window is gone after";
}

// Docking a bar by style and site: one of the manager's own sites given counts as none, so the
// style decides; the same style with no site leaves the bar where it is.
TEST_F(DockControlTest, DockingOnAnAutomaticSiteGoesByTheStyle) {
    TdxBar& Bar = ToolBar();
    Bar.SetVisible(true);
    TdxDockControl& Left = *Manager->Bars()->DockControls(dsLeft);
    Bar.SetDocking(dsLeft, &Top());
    EXPECT_EQ(Bar.DockingStyle(), dsLeft);
    EXPECT_EQ(Bar.DockControl(), nullptr);
    EXPECT_NE(Left.FindCol(Bar.Control()), nullptr);
    EXPECT_EQ(Top().RowCount(), 0);
    Bar.SetDocking(dsLeft, nullptr);
    EXPECT_EQ(Bar.DockingStyle(), dsLeft);
    EXPECT_NE(Left.FindCol(Bar.Control()), nullptr);
}

// The manager hears of a bar shown or hidden once its window has come or gone, and of nothing
// when the bar already was so.
// Whether a bar may dock: its own NotDocking refuses a side the manager allows; a placed site
// answers for itself, taking the bar on a side the manager's NotDocking refuses; the program's
// OnDocking, told of the bar, has the last word.
TEST_F(DockControlTest, TheBarsNotDockingComesFirstAndAPlacedSiteAnswersForItself) {
    TdxBar& Bar = ToolBar();
    Bar.SetNotDocking(dxDockingStyleBit(dsTop));
    EXPECT_FALSE(Manager->CanDocking(&Bar, dsTop, nullptr));
    EXPECT_FALSE(Manager->CanDocking(&Bar, dsTop, &Top()));
    EXPECT_TRUE(Manager->CanDocking(&Bar, dsBottom, nullptr));

    Bar.SetNotDocking(0);
    Manager->SetNotDocking(dxDockingStyleBit(dsTop));
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    Form->Show();
    EXPECT_FALSE(Manager->CanDocking(&Bar, dsTop, nullptr));
    EXPECT_FALSE(Manager->CanDocking(&Bar, dsTop, &Top()));
    EXPECT_TRUE(Manager->CanDocking(&Bar, dsTop, &Site));
    Site.AllowDocking = false;
    EXPECT_FALSE(Manager->CanDocking(&Bar, dsTop, &Site));

    TdxBar* Told = nullptr;
    Manager->OnDocking = [&](TdxBar* Sender, TdxBarDockingStyle, TdxDockControl*, bool& Can) {
        Told = Sender;
        Can = true;
    };
    EXPECT_TRUE(Manager->CanDocking(&Bar, dsTop, &Top()));
    EXPECT_EQ(Told, &Bar);
}

TEST_F(DockControlTest, TheManagerHearsOfABarShownOrHiddenOnceItsWindowHasComeOrGone) {
    TdxBar& Bar = ToolBar();
    std::vector<std::string> Heard;
    Manager->OnBarVisibleChange = [&](TdxBarManager* M, TdxBar* B) {
        if (M != Manager || B != &Bar) {
            Heard.push_back("?");
            return;
        }
        Heard.push_back(std::string(B->Visible() ? "shown" : "hidden") +
                        (B->Control() ? " with a window" : " without"));
    };
    Bar.SetVisible(true);
    Bar.SetVisible(true);
    Bar.SetVisible(false);
    Bar.SetVisible(false);
    EXPECT_EQ(Heard, (std::vector<std::string>{"shown with a window", "hidden without"}));
}

TEST_F(DockControlTest, NegativePlacesAreStoredAsZero) {
    TdxBar& Bar = NewBar("Bar", {});
    Bar.SetRow(-3);
    Bar.SetDockedLeft(-1);
    Bar.SetDockedTop(-9);
    EXPECT_EQ(Bar.Row(), 0);
    EXPECT_EQ(Bar.DockedLeft(), 0);
    EXPECT_EQ(Bar.DockedTop(), 0);
}

TEST_F(DockControlTest, AChangeOfDockingStyleMovesTheShownWindowToTheOtherSite) {
    TdxBar& Bar = ToolBar();
    Bar.SetVisible(true);
    ASSERT_NE(Top().FindCol(Bar.Control()), nullptr);
    std::vector<std::string> Heard;
    Manager->OnBarDockingStyleChange = [&](TdxBarManager*, TdxBar* B) { Heard.push_back(B->Name); };
    Bar.SetDockingStyle(dsLeft);
    TdxDockControl& Left = *Manager->Bars()->DockControls(dsLeft);
    EXPECT_EQ(Top().RowCount(), 0);
    EXPECT_EQ(Top().Height(), 0);
    ASSERT_NE(Left.FindCol(Bar.Control()), nullptr);
    EXPECT_EQ(Windows["ToolBar"]->DockSite, &Left);
    EXPECT_EQ(Left.Width(), 22 + Bar.GetNonClientWidth(dsLeft));
    EXPECT_EQ(Heard, std::vector<std::string>{"ToolBar"});
}

TEST_F(DockControlTest, WhileTheManagerLoadsBarsWaitAndLoadedShowsThemInTheirRows) {
    pf::TForm& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(0, 0, 500, 300);
    TdxBarManager* Loading = nullptr;
    std::vector<TdxBar*> Bars;
    {
        pc::TLoadingBracket Bracket;
        Loading = &Other.Own<TdxBarManager>();
        Loading->Bars()->CreateBarControl = [](TdxBar& Bar) {
            return std::make_unique<TFakeBarWindow>(Bar, 50, 150, 20);
        };
        for (const char* Caption : {"ToolBar", "Main Menu"}) {
            TdxBar& Bar = *Loading->Bars()->Add();
            Bar.SetCaption(Caption);
            Bar.Name = Caption;
            Bar.SetDockingStyle(dsTop);
            Bar.SetVisible(true);
            Bars.push_back(&Bar);
        }
        Bars[0]->SetDockedTop(25);
        Bars[1]->SetIsMainMenu(true);
        EXPECT_FALSE(Bars[0]->Visible());
        EXPECT_EQ(Bars[0]->DockingStyle(), dsNone);
        EXPECT_EQ(Bars[0]->Control(), nullptr);
    }
    TdxDockControl& Site = *Loading->Bars()->DockControls(dsTop);
    ASSERT_NE(Bars[0]->Control(), nullptr);
    EXPECT_TRUE(Bars[0]->Predefined());
    EXPECT_EQ(Site.IndexOfRow(Site.FindCol(Bars[1]->Control())->Row), 0);
    EXPECT_EQ(Site.IndexOfRow(Site.FindCol(Bars[0]->Control())->Row), 1);
}

// Placed sites

TEST_F(DockControlTest, TurningAPlacedSiteTurnsItsDockedBars) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    TdxBar& Bar = NewBar("ToolBar", {60, 180, 22});
    Bar.SetDockControl(&Site);
    Bar.SetVisible(true);
    ASSERT_EQ(Windows["ToolBar"]->DockSite, &Site);
    EXPECT_EQ(Site.Height(), 22 + Across(Bar));

    Site.SetAlign(pf::alLeft);
    EXPECT_EQ(Bar.DockingStyle(), dsLeft);
    EXPECT_EQ(Windows["ToolBar"]->Style, dsLeft);
    EXPECT_EQ(Site.DockingStyle(), dsLeft);
    // Across a left site the row is as thick as the bar is wide.
    EXPECT_EQ(Site.Width(), Windows["ToolBar"]->BoundsRect().Width());
    EXPECT_GT(Site.Width(), 0);
    // Hidden and shown again, it comes back to the turned site.
    Bar.SetVisible(false);
    Bar.SetVisible(true);
    EXPECT_EQ(Windows["ToolBar"]->DockSite, &Site);
    EXPECT_EQ(Windows["ToolBar"]->Style, dsLeft);
}

// A placed site may outlive its manager: freed first on the same form, or with another form
// that owns it. The site lets go of it, keeps working and goes cleanly.
class ManagerFreedFirstTest : public DockControlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ManagerFreedFirstTest, APlacedSiteOutlivesItsManager) {
    const bool WithItsForm = GetParam();
    pf::TForm* ManagerForm = Form;
    TdxBarManager* Owner = Manager;
    if (WithItsForm) {
        ManagerForm = &FRoot->Own<pf::TForm>();
        Owner = &ManagerForm->Own<TdxBarManager>();
        Owner->Bars()->CreateBarControl = Manager->Bars()->CreateBarControl;
    }
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Owner);
    Site.SetParent(Form);
    Form->Show();
    TdxBar& Bar = *Owner->Bars()->Add();
    Bar.SetCaption("ToolBar");
    Sizes[Bar.Name] = {60, 180, 22};
    Bar.SetDockControl(&Site);
    Bar.SetVisible(true);
    ASSERT_EQ(Site.RowCount(), 1);
    if (WithItsForm) {
        FRoot->FreeComponent(*ManagerForm);
    } else {
        Form->FreeComponent(*Manager);
        Manager = nullptr;
    }
    EXPECT_EQ(Site.BarManager(), nullptr);
    EXPECT_EQ(Site.RowCount(), 0);
    Site.SetHeight(30);
    pc::ProcessMessages();
    Form->FreeComponent(Site);
}

INSTANTIATE_TEST_SUITE_P(Freed, ManagerFreedFirstTest, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "WithItsForm" : "Alone"; });

// A placed site taken from its manager keeps none of the manager's: the bars that stood or were
// to stand on it lose it and leave its rows, and the site takes its parent's colour again in
// place of the manager's dock colour.
TEST_F(DockControlTest, APlacedSiteTakenFromItsManagerLetsGoOfItsBarsAndColour) {
    Form->SetColor(pg::clRed);
    Manager->SetDockColor(pg::clBlue);
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    TdxBar& Shown = NewBar("Shown", {60, 180, 22});
    Shown.SetDockControl(&Site);
    Shown.SetVisible(true);
    TdxBar& Hidden = NewBar("Hidden", {60, 180, 22});
    Hidden.SetDockControl(&Site);
    Hidden.SetVisible(true);
    Hidden.SetVisible(false);
    ASSERT_EQ(Windows["Shown"]->DockSite, &Site);
    ASSERT_EQ(Hidden.DockedDockControl(), &Site);
    ASSERT_EQ(Site.Color(), pg::clBlue);
    Site.SetBarManager(nullptr);
    for (TdxBar* Bar : {&Shown, &Hidden}) {
        EXPECT_EQ(Bar->DockControl(), nullptr) << Bar->Caption();
        EXPECT_EQ(Bar->DockedDockControl(), nullptr) << Bar->Caption();
    }
    EXPECT_EQ(Site.RowCount(), 0);
    ASSERT_NE(Shown.Control(), nullptr);
    EXPECT_NE(Windows["Shown"]->DockSite, &Site);
    EXPECT_TRUE(Site.ParentColor());
    EXPECT_EQ(Site.Color(), pg::clRed);
    EXPECT_FALSE(Site.UseOwnColor());
}

// At design time the placed site's window class redraws it whole when it is sized.
class TProbeDockControl : public TdxBarDockControl {
public:
    using TdxBarDockControl::TdxBarDockControl;
    platform::win::UINT ClassStyle() {
        TCreateParams Params;
        CreateParams(Params);
        return Params.classStyle;
    }
};

TEST_F(DockControlTest, AnEmptyPlacedSiteTakesNoRoom) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    Form->Show();
    Site.SetHeight(40);
    EXPECT_EQ(Site.Height(), 0);
}

// A bar shown on a placed site that is on nothing yet waits; it shows as soon as the site gets
// its window, also where the form has had its own for long.
TEST_F(DockControlTest, ABarWaitingForItsPlacedSiteShowsWhenTheSiteGetsItsWindow) {
    Form->Show();
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    TdxBar& Bar = NewBar("ToolBar", {60, 180, 22});
    Bar.SetDockControl(&Site);
    Bar.SetVisible(true);
    ASSERT_EQ(Manager->GetPendingBarCount(), 1);
    ASSERT_EQ(Bar.Control(), nullptr);
    Site.SetParent(Form);
    ASSERT_TRUE(Site.HandleAllocated());
    EXPECT_EQ(Manager->GetPendingBarCount(), 0);
    ASSERT_NE(Bar.Control(), nullptr);
    EXPECT_EQ(Windows["ToolBar"]->DockSite, &Site);
    EXPECT_TRUE(Windows["ToolBar"]->Shown);
    EXPECT_EQ(Site.Height(), 22 + Across(Bar));
}

TEST_F(DockControlTest, ASunkenBorderFramesThePlacedSite) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    TdxBar& Bar = NewBar("ToolBar", {60, 180, 22});
    Bar.SetDockControl(&Site);
    Bar.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    const int Plain = Site.Height();
    Site.SetSunkenBorder(true);
    pc::ProcessMessages();
    EXPECT_EQ(Site.Height(), Plain + 2);
    EXPECT_EQ(Site.ClientWidth(), Site.Width() - 2);
    EXPECT_EQ(Site.ClientHeight(), Site.Height() - 2);
    // The sunken outer edge: shadow along the top and left, highlight along the bottom and right.
    Site.Perform(platform::win::WM_NCPAINT, 1, 0);
    const auto Surface = platform::win::WindowSurface(Site.Handle());
    ASSERT_NE(Surface, nullptr);
    auto At = [&](int X, int Y) { return pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF); };
    EXPECT_EQ(At(5, 0), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(At(0, 5), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(At(5, Site.Height() - 1), pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
}

// A placed site without a border of its own takes the manager's sunken border.
TEST_F(DockControlTest, APlacedSiteTakesTheManagersSunkenBorder) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    TdxBar& Bar = NewBar("ToolBar", {60, 180, 22});
    Bar.SetDockControl(&Site);
    Bar.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    const int Plain = Site.Height();
    Manager->SetSunkenBorder(true);
    pc::ProcessMessages();
    EXPECT_TRUE(Site.HasSunkenBorder());
    EXPECT_EQ(Site.Height(), Plain + 2);
    EXPECT_EQ(Site.ClientHeight(), Site.Height() - 2);
}

// A placed site's sunken border taken away again, by its own value or by its use of its own
// value while the manager has none: the frame goes and the site is as thick as its rows.
TEST_F(DockControlTest, APlacedSitesSunkenBorderTakenAwayLeavesNoFrame) {
    for (const bool ByUseOwn : {false, true}) {
        SCOPED_TRACE(ByUseOwn ? "UseOwnSunkenBorder" : "SunkenBorder");
        auto& Site = Form->Own<TdxBarDockControl>();
        Site.SetBarManager(Manager);
        Site.SetParent(Form);
        TdxBar& Bar = NewBar(ByUseOwn ? "ByUseOwn" : "ByValue", {60, 180, 22});
        Bar.SetDockControl(&Site);
        Bar.SetVisible(true);
        Form->Show();
        pc::ProcessMessages();
        const int Plain = Site.Height();
        Manager->SetSunkenBorder(ByUseOwn);
        Site.SetUseOwnSunkenBorder(!ByUseOwn);
        Site.SetSunkenBorder(!ByUseOwn);
        pc::ProcessMessages();
        ASSERT_TRUE(Site.HasSunkenBorder());
        ASSERT_EQ(Site.Height(), Plain + 2);
        if (ByUseOwn) {
            Site.SetSunkenBorder(false);
            Site.SetUseOwnSunkenBorder(false);
            pc::ProcessMessages();
            ASSERT_TRUE(Site.HasSunkenBorder());
            Site.SetUseOwnSunkenBorder(true);
        } else {
            Site.SetSunkenBorder(false);
        }
        pc::ProcessMessages();
        ASSERT_FALSE(Site.HasSunkenBorder());
        EXPECT_EQ(Site.Height(), Plain);
        EXPECT_EQ(Site.ClientHeight(), Site.Height());
        Form->FreeComponent(Site);
        Manager->SetSunkenBorder(false);
    }
}

// A site's pixel as its window holds it, in its client coordinates.
pg::COLORREF SitePixel(TdxDockControl& Site, int X, int Y) {
    const auto Surface = platform::win::WindowSurface(Site.Handle());
    const pg::TPoint Client = Site.ClientToScreen({0, 0});
    pg::TRect Window{};
    platform::win::GetWindowRect(Site.Handle(), &Window);
    return pg::PixelToColor(Surface->Pixel(X + Client.X - Window.Left, Y + Client.Y - Window.Top) &
                            0xFFFFFF);
}

// A new picture shows at once: on the site, and the docked bars are painted again over it.
TEST_F(DockControlTest, ANewBackgroundBitmapRepaintsTheSiteAndItsBars) {
    TdxBar& Bar = ToolBar();
    Bar.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    // Right of the bar, where the site shows through.
    const int X = Windows["ToolBar"]->BoundsRect().Right + 20;
    ASSERT_LT(X, Top().ClientWidth());
    ASSERT_NE(SitePixel(Top(), X, 5), pg::ColorToRGB(pg::clRed));
    const int Repaints = Windows["ToolBar"]->Repaints;
    pf::TBitmap Red;
    Red.SetSize(8, 8);
    Red.Canvas().Brush().SetColor(pg::clRed);
    Red.Canvas().FillRect({0, 0, 8, 8});
    Top().BackgroundBitmap().Assign(Red);
    pc::ProcessMessages();
    EXPECT_EQ(SitePixel(Top(), X, 5), pg::ColorToRGB(pg::clRed));
    EXPECT_GT(Windows["ToolBar"]->Repaints, Repaints);
}

// A colour set on a placed site is its own: the manager's dock colour no longer reaches it,
// while it still reaches a site that takes it. So is the parent's colour, once the site is told
// to take it. A site given its colour before its manager keeps it too.
struct TOwnColourCase {
    bool ParentColor;
    bool ManagerLater;
};

class OwnColourTest : public DockControlTest,
                      public ::testing::WithParamInterface<TOwnColourCase> {};

TEST_P(OwnColourTest, AColourSetOnAPlacedSiteStaysItsOwn) {
    auto& Own = Form->Own<TdxBarDockControl>();
    auto& Taking = Form->Own<TdxBarDockControl>();
    auto Place = [this](TdxBarDockControl& Site) {
        Site.SetBarManager(Manager);
        Site.SetParent(Form);
    };
    auto GiveColour = [this, &Own] {
        if (GetParam().ParentColor) {
            Form->SetColor(pg::clRed);
            Own.SetParentColor(true);
        } else {
            Own.SetColor(pg::clRed);
        }
    };
    if (GetParam().ManagerLater) GiveColour();
    for (TdxBarDockControl* Site : {&Own, &Taking})
        Place(*Site);
    Form->Show();
    if (!GetParam().ManagerLater) GiveColour();
    EXPECT_TRUE(Own.UseOwnColor());
    Manager->SetDockColor(pg::clBlue);
    // Empty placed sites take no room: each is given some to show its colour.
    for (TdxBarDockControl* Site : {&Own, &Taking}) {
        auto& Bar = NewBar(Site == &Own ? "OnOwn" : "OnTaking", {60, 180, 22});
        Bar.SetDockControl(Site);
        Bar.SetVisible(true);
    }
    pc::ProcessMessages();
    const int X = Own.ClientWidth() - 5;
    EXPECT_EQ(SitePixel(Own, X, 5), pg::ColorToRGB(pg::clRed));
    EXPECT_EQ(SitePixel(Taking, X, 5), pg::ColorToRGB(pg::clBlue));
}

INSTANTIATE_TEST_SUITE_P(Sites, OwnColourTest,
                         ::testing::Values(TOwnColourCase{false, false},
                                           TOwnColourCase{true, false}, TOwnColourCase{false, true},
                                           TOwnColourCase{true, true}),
                         [](const auto& Info) {
                             return std::string(Info.param.ParentColor ? "ParentColor" : "Color") +
                                    (Info.param.ManagerLater ? "BeforeItsManager" : "");
                         });

// A form the designer edits.
class TDesignForm : public pf::TForm {
public:
    using pc::TComponent::SetDesigning;
    using pf::TForm::TForm;
};

// At design time an empty placed site keeps a sliver, framed with dashes so that it is found.
TEST_F(DockControlTest, AtDesignTimeAPlacedSiteShowsADashedFrame) {
    auto& Design = FRoot->Own<TDesignForm>();
    Design.SetDesigning(true);
    Design.SetBounds(0, 0, 400, 200);
    auto& DesignManager = Design.Own<TdxBarManager>();
    ASSERT_TRUE(DesignManager.IsDesigning());
    auto& Site = Design.Own<TdxBarDockControl>();
    Site.SetBarManager(&DesignManager);
    Site.SetParent(&Design);
    Design.Show();
    pc::ProcessMessages();
    ASSERT_EQ(Site.Height(), 3);
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    int Dash = 0, Gap = 0;
    for (int X = 0; X < Site.ClientWidth(); ++X)
        ++(SitePixel(Site, X, 0) == Shadow ? Dash : Gap);
    EXPECT_GT(Dash, Site.ClientWidth() / 3);
    EXPECT_GT(Gap, 0) << "dashes, not a line";
    EXPECT_EQ(SitePixel(Site, 0, 1), Shadow);
    EXPECT_NE(SitePixel(Site, 5, 1), Shadow);
}

TEST_F(DockControlTest, ThePlacedSiteRedrawsWhenSizedOnlyAtDesignTime) {
    using namespace platform::win;
    const UINT Redraw = CS_VREDRAW | CS_HREDRAW;
    auto& Running = Form->Own<TProbeDockControl>();
    EXPECT_EQ(Running.ClassStyle() & (Redraw | CS_DBLCLKS), CS_DBLCLKS);
    auto& Design = FRoot->Own<TDesignForm>();
    Design.SetDesigning(true);
    auto& Designed = Design.Own<TProbeDockControl>();
    EXPECT_EQ(Designed.ClassStyle() & (Redraw | CS_DBLCLKS), Redraw | CS_DBLCLKS);
}

TEST_F(DockControlTest, AMovedBottomSiteRepaintsItsStatusBar) {
    TdxBar& Status = NewBar("Status", {60, 180, 22});
    Status.SetBorderStyle(bbsNone);
    Status.SetWholeRow(true);
    Status.SetDockingStyle(dsBottom);
    Status.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    TdxDockControl& Bottom = *Manager->Bars()->DockControls(dsBottom);
    const int Before = Windows["Status"]->Repaints;
    Form->SetBounds(0, 0, 640, 400);
    pc::ProcessMessages();
    EXPECT_GT(Windows["Status"]->Repaints, Before);
    EXPECT_EQ(Bottom.Top() + Bottom.Height(), Form->ClientHeight());
    EXPECT_FALSE(Manager->LockUpdate());
}

// The status bar's size grip

TEST_F(DockControlTest, TheSizeGripShowsOnlyInTheCornerOfARestoredForm) {
    TdxBar& Status = NewBar("Status", {60, 180, 22});
    Status.SetBorderStyle(bbsNone);
    Status.SetWholeRow(true);
    Status.SetDockingStyle(dsBottom);
    Status.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    EXPECT_TRUE(Status.SizeGripVisible());
    Status.SetSizeGrip(false);
    EXPECT_FALSE(Status.SizeGripVisible());
    Status.SetSizeGrip(true);

    // On a placed bottom site inside a panel that stands at the top of the form.
    auto& Panel = Form->Own<pf::TCustomControl>();
    Panel.SetParent(Form);
    Panel.SetBounds(0, 0, 200, 100);
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(&Panel);
    Site.SetAlign(pf::alBottom);
    Status.SetDockControl(&Site);
    ASSERT_EQ(Windows["Status"]->DockSite, &Site);
    ASSERT_TRUE(Status.IsStatusBar());
    EXPECT_FALSE(Status.SizeGripVisible());
    Panel.SetAlign(pf::alBottom);
    EXPECT_TRUE(Status.SizeGripVisible());

    Form->SetWindowState(pf::wsMaximized);
    pc::ProcessMessages();
    EXPECT_FALSE(Status.SizeGripVisible());
}

// Fonts

TEST_F(DockControlTest, ChangingTheBarFontMakesItTheBarsOwn) {
    TdxBar& Bar = NewBar("ToolBar", {60, 180, 22});
    EXPECT_FALSE(Bar.UseOwnFont());
    EXPECT_EQ(Bar.FontHandle(), pg::HFONT{});
    Bar.Font().SetSize(Manager->Font().Size() + 4);
    EXPECT_TRUE(Bar.UseOwnFont());
    EXPECT_NE(Bar.FontHandle(), pg::HFONT{});
    Bar.SetUseOwnFont(false);
    EXPECT_EQ(Bar.FontHandle(), pg::HFONT{});
    EXPECT_EQ(Bar.Font().Size(), Manager->Font().Size());
    EXPECT_FALSE(Bar.UseOwnFont());
    Bar.SetUseOwnFont(true);
    EXPECT_NE(Bar.FontHandle(), pg::HFONT{});
}

// Floating bars of an inactive form

struct TFloatingShowCase {
    bool HideWhenInactive;
    bool FormActive;
    bool Shown;
};

class FloatingShowTest : public DockControlTest,
                         public ::testing::WithParamInterface<TFloatingShowCase> {};

TEST_P(FloatingShowTest, AFloatingBarShowsUnlessItsFormIsInactive) {
    const TFloatingShowCase C = GetParam();
    Manager->SetHideFloatingBarsWhenInactive(C.HideWhenInactive);
    auto& Other = FRoot->Own<pf::TForm>();
    Form->Show();
    Other.Show();
    if (C.FormActive) Form->SetFocus();
    pc::ProcessMessages();
    ASSERT_EQ(platform::win::GetActiveWindow() == Form->Handle(), C.FormActive);
    TdxBar& Bar = NewBar("Floating", {60, 180, 22});
    Bar.SetVisible(true);
    ASSERT_NE(Windows["Floating"], nullptr);
    EXPECT_EQ(Windows["Floating"]->Shown, C.Shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatingShowTest,
                         ::testing::Values(TFloatingShowCase{true, false, false},
                                           TFloatingShowCase{false, false, true},
                                           TFloatingShowCase{true, true, true}));

// Side sites

// A toolbar window that stands upright on the left and right sites: its sizes there are its
// horizontal ones turned, as a real toolbar's are.
class TUprightBarWindow : public TFakeBarWindow {
public:
    using TFakeBarWindow::TFakeBarWindow;
    pg::TSize GetMinSize(TdxBarDockingStyle Style) override {
        return Turned(Style, TFakeBarWindow::GetMinSize(Style));
    }
    pg::TSize GetFullSize(TdxBarDockingStyle Style) override {
        return Turned(Style, TFakeBarWindow::GetFullSize(Style));
    }
    pg::TSize GetSizeForLength(TdxBarDockingStyle Style, int Length) override {
        return Turned(Style, TFakeBarWindow::GetSizeForLength(Style, Length));
    }

private:
    static pg::TSize Turned(TdxBarDockingStyle Style, pg::TSize Size) {
        if (Style != dsLeft && Style != dsRight) return Size;
        return {Size.cy, Size.cx};
    }
};

class SideSiteTest : public DockControlTest {
protected:
    SideSiteTest() {
        Manager->Bars()->CreateBarControl = [this](TdxBar& Bar) {
            const TBarSizes S = Sizes[Bar.Name];
            auto Window = std::make_unique<TUprightBarWindow>(Bar, S.Min, S.Full, S.Thickness);
            Windows[Bar.Name] = Window.get();
            return Window;
        };
    }
    TdxDockControl& Site(TdxBarDockingStyle Style) { return *Manager->Bars()->DockControls(Style); }
    TdxBar& SideBar(const std::string& Caption, TBarSizes S, TdxBarDockingStyle Style, int Left,
                    int Top) {
        TdxBar& Bar = NewBar(Caption, S);
        Bar.SetDockingStyle(Style);
        Bar.SetDockedLeft(Left);
        Bar.SetDockedTop(Top);
        Bar.SetVisible(true);
        return Bar;
    }
};

// On a left site the bars run down the site at their docked tops, and the rows stand side by
// side from the site's left edge; the site is as wide as its rows are thick.
TEST_F(SideSiteTest, OnALeftSiteTheBarsRunDownAndTheRowsStandSideBySide) {
    Form->Show();
    TdxBar& First = SideBar("First", {40, 150, 20}, dsLeft, 0, 30);
    const int FirstAlong = First.GetNonClientHeight(dsLeft);
    const int FirstAcross = First.GetNonClientWidth(dsLeft);
    ASSERT_EQ(Site(dsLeft).RowCount(), 1);
    EXPECT_EQ(First.Control()->BoundsRect(),
              (pg::TRect{0, 30, 20 + FirstAcross, 30 + 150 + FirstAlong}));
    EXPECT_EQ(Site(dsLeft).Width(), 20 + FirstAcross);

    TdxBar& Second = SideBar("Second", {30, 100, 24}, dsLeft, 200, 10);
    const int SecondAlong = Second.GetNonClientHeight(dsLeft);
    const int SecondAcross = Second.GetNonClientWidth(dsLeft);
    ASSERT_EQ(Site(dsLeft).RowCount(), 2);
    EXPECT_EQ(Site(dsLeft).IndexOfRow(Site(dsLeft).FindCol(Second.Control())->Row), 1);
    EXPECT_EQ(Second.Control()->BoundsRect(),
              (pg::TRect{20 + FirstAcross, 10, 20 + FirstAcross + 24 + SecondAcross,
                         10 + 100 + SecondAlong}));
    EXPECT_EQ(Site(dsLeft).Width(), 20 + FirstAcross + 24 + SecondAcross);
}

TEST_F(SideSiteTest, ARightSiteGrowsLeftwards) {
    Form->Show();
    TdxDockControl& Right = Site(dsRight);
    const int RightEdge = Right.BoundsRect().Right;
    TdxBar& Bar = SideBar("Side", {40, 100, 20}, dsRight, 0, 0);
    EXPECT_EQ(Right.Width(), 20 + Bar.GetNonClientWidth(dsRight));
    EXPECT_EQ(Right.BoundsRect().Right, RightEdge);
    Bar.SetVisible(false);
    EXPECT_EQ(Right.Width(), 0);
    EXPECT_EQ(Right.BoundsRect().Right, RightEdge);
}

// The docking zone is the site's client area on the screen, widened by the docking distance
// (23) at both ends of a side site and on all four sides of a top or bottom site.
TEST_F(SideSiteTest, TheDockingZoneWidensTheSiteByTheDockingDistance) {
    Form->Show();
    SideBar("Top", {40, 100, 20}, dsTop, 0, 0);
    SideBar("Side", {40, 100, 20}, dsLeft, 0, 0);
    for (const TdxBarDockingStyle Style : {dsTop, dsLeft}) {
        SCOPED_TRACE(Style);
        TdxDockControl& S = Site(Style);
        const pg::TPoint O = S.ClientToScreen({0, 0});
        const int Across = Style == dsTop ? 23 : 0;
        pg::TRect Zone{};
        S.GetDockZone(Zone);
        EXPECT_EQ(Zone, (pg::TRect{O.X - 23, O.Y - Across, O.X + S.ClientWidth() + 23,
                                   O.Y + S.ClientHeight() + Across}));
    }
}

// Rows

// The insert mark of a new row stands in the 5-pixel strip of the band before it; between two
// rows it stands on their boundary. Only the cross coordinate changes.
TEST_F(DockControlTest, TheInsertMarkStandsInTheNewRowStripOrOnTheRowBoundary) {
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    ASSERT_EQ(Top().RowCount(), 1);
    const int H = Top().GetRowThickness(0);
    const pg::TPoint O = Top().ClientToScreen({0, 0});
    struct TMark {
        int Row;
        bool NewRow;
        int From, To;
    };
    for (const TMark& M : {TMark{0, true, -14, -9}, TMark{1, true, 9, 14}, TMark{0, false, 0, 1},
                           TMark{1, false, H, H + 1}}) {
        SCOPED_TRACE(testing::Message() << M.Row << (M.NewRow ? " new" : ""));
        pg::TPoint P = Top().ClientToScreen({77, 3});
        Top().GetInsertMarkPos(M.Row, M.NewRow, P);
        EXPECT_EQ(P.X, O.X + 77);
        EXPECT_GE(P.Y - O.Y, M.From);
        EXPECT_LT(P.Y - O.Y, M.To);
    }
}

// A bar docked at a point between two bars of a row joins the row between them.
TEST_F(DockControlTest, ABarDockedBetweenTwoBarsOfARowStandsBetweenThem) {
    const std::vector<TdxBar*> Bars = ThreeBarsInARow(600, {0, 400, 200});
    ASSERT_EQ(Top().RowCount(), 1);
    const TdxDockRow& Row = *Top().Rows(0);
    ASSERT_EQ(Row.ColCount(), 3);
    EXPECT_EQ(Row.Col(0)->BarControl, Bars[0]->Control());
    EXPECT_EQ(Row.Col(1)->BarControl, Bars[2]->Control());
    EXPECT_EQ(Row.Col(2)->BarControl, Bars[1]->Control());
    EXPECT_EQ(Bars[2]->Control()->BoundsRect().Left, 200);
    EXPECT_EQ(Bars[1]->Control()->BoundsRect().Left, 400);
}

// A bar that uses the rest of the row reaches from the end of the bar before it to the start of
// the next one, or to the site's end when it is the last.
TEST_F(DockControlTest, ABarUsingTheRestSpaceFillsTheGapToItsNeighbours) {
    const std::vector<TdxBar*> Bars = ThreeBarsInARow(600, {0, 200, 400});
    Bars[1]->SetUseRestSpace(true);
    Top().UpdateDock();
    EXPECT_EQ(Bars[1]->Control()->BoundsRect().Left, 100);
    EXPECT_EQ(Bars[1]->Control()->BoundsRect().Width(), 300);
    EXPECT_EQ(Bars[2]->Control()->BoundsRect().Left, 400);
    Bars[1]->SetUseRestSpace(false);
    Bars[2]->SetUseRestSpace(true);
    Top().UpdateDock();
    EXPECT_EQ(Bars[2]->Control()->BoundsRect().Left, Bars[1]->Control()->BoundsRect().Right);
    EXPECT_EQ(Bars[2]->Control()->BoundsRect().Right, 600);
}

// The form made narrower lays the row out again on the site's new length.
TEST_F(DockControlTest, ANarrowerFormLaysTheRowOutAgain) {
    const std::vector<TdxBar*> Bars = ThreeBarsInARow(600, {0, 110, 200});
    ASSERT_EQ(Bars[2]->Control()->BoundsRect().Width(), 120);
    Form->SetClientWidth(250);
    ASSERT_EQ(Top().ClientWidth(), 250);
    const std::vector<int> Lefts = {0, 100, 180};
    const std::vector<int> Lengths = {100, 80, 70};
    for (std::size_t I = 0; I < Bars.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Bars[I]->Control()->BoundsRect().Left, Lefts[I]);
        EXPECT_EQ(Bars[I]->Control()->BoundsRect().Width(), Lengths[I]);
    }
    EXPECT_TRUE(Bars[2]->Control()->Truncated());
}

// The site's align pass lays its rows out again: a bar whose items grew unannounced takes its
// new length when the site realigns.
TEST_F(DockControlTest, TheSitesAlignPassLaysItsRowsOutAgain) {
    const std::vector<TdxBar*> Bars = ThreeBarsInARow(600, {0, 200, 400});
    ASSERT_EQ(Bars[2]->Control()->BoundsRect().Width(), 120);
    Windows[Bars[2]->Name]->Full += 20;
    Top().AlignControls();
    EXPECT_EQ(Bars[2]->Control()->BoundsRect().Width(), 140);
    EXPECT_EQ(Bars[2]->Control()->BoundsRect().Left, 400);
}

// A bar moved to a point left of a top site starts at its left edge; with a picture behind the
// bars, the moved bar and its neighbours are painted again.
TEST_F(DockControlTest, ABarMovedLeftOfTheSiteStartsAtItsEdgeAndABackgroundRepaintsTheBars) {
    const std::vector<TdxBar*> Bars = ThreeBarsInARow(600, {0, 200, 400});
    pf::TBitmap Picture;
    Picture.SetSize(8, 8);
    Top().BackgroundBitmap().Assign(Picture);
    ASSERT_TRUE(Top().HasBackground());
    std::vector<int> Before;
    for (TdxBar* Bar : Bars)
        Before.push_back(Windows[Bar->Name]->Repaints);
    Top().MoveBarTo(Bars[2]->Control(), Top().ClientToScreen({-30, 2}));
    ASSERT_EQ(Top().RowCount(), 1);
    EXPECT_EQ(Top().Rows(0)->Col(0)->BarControl, Bars[2]->Control());
    EXPECT_EQ(Bars[2]->Control()->BoundsRect().Left, 0);
    for (std::size_t I = 0; I < Bars.size(); ++I)
        EXPECT_GT(Windows[Bars[I]->Name]->Repaints, Before[I]) << I;
}

// A placed site aligned to no side or to the client area lies along the top.
TEST_F(DockControlTest, APlacedSiteAlignedToNoSideDocksLikeATopSite) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    for (const pf::TAlign Align : {pf::alNone, pf::alClient, pf::alBottom}) {
        SCOPED_TRACE(static_cast<int>(Align));
        Site.SetAlign(Align);
        EXPECT_EQ(Site.DockingStyle(), Align == pf::alBottom ? dsBottom : dsTop);
    }
}

// A click on a dock site does not activate its form: the site answers that the window is not to
// be activated.
TEST_F(DockControlTest, AClickOnTheSiteDoesNotActivateTheForm) {
    Form->Show();
    TdxBar& Tools = ToolBar();
    Tools.SetVisible(true);
    ASSERT_GT(Top().Height(), 0);
    EXPECT_EQ(Top().Perform(platform::win::WM_MOUSEACTIVATE,
                            static_cast<platform::win::WPARAM>(Form->Handle()), 0),
              platform::win::MA_NOACTIVATE);
}

// On a bottom site the new-row strip of a row's band lies toward its far end: 9 to 13 pixels
// before the end of the band; the zone above the rows belongs to the row before the first.
TEST_F(DockControlTest, RowBandsOfABottomSite) {
    Form->Show();
    TdxDockControl& Bottom = *Manager->Bars()->DockControls(dsBottom);
    TdxBar& Low = NewBar("Low", {40, 100, 20});
    Low.SetDockingStyle(dsBottom);
    Low.SetVisible(true);
    const int H = Bottom.GetRowThickness(0);
    ASSERT_EQ(Bottom.ClientHeight(), H);
    struct TBand {
        int Row, Part, From, To;
    };
    for (const TBand& B :
         {TBand{-1, 0, -23, -14}, TBand{-1, 1, -14, -9}, TBand{-1, 2, -9, 0},
          TBand{0, 0, 0, H - 14}, TBand{0, 1, H - 14, H - 9}, TBand{0, 2, H - 9, H},
          TBand{1, 0, H, H + 9}, TBand{1, 1, H + 9, H + 14}}) {
        int From = 0;
        int To = 0;
        Bottom.GetRowBand(B.Row, B.Part, From, To);
        EXPECT_EQ(From, B.From) << B.Row << "/" << B.Part;
        EXPECT_EQ(To, B.To) << B.Row << "/" << B.Part;
    }
}

// While a bar is dragged, the rows of a bottom site stand against its far edge; else they stand
// from its near edge.
TEST_F(DockControlTest, WhileABarIsDraggedTheRowsOfABottomSiteStandAgainstItsFarEdge) {
    Form->Show();
    TdxDockControl& Bottom = *Manager->Bars()->DockControls(dsBottom);
    TdxBar& Low = NewBar("Low", {40, 100, 20});
    Low.SetDockingStyle(dsBottom);
    Low.SetVisible(true);
    const int H = Bottom.GetRowThickness(0);
    // The site held taller than its row, as while the dragged bar is on its way.
    Manager->SetLockUpdate(true);
    Bottom.SetBounds(Bottom.Left(), Bottom.Top() - 30, Bottom.Width(), Bottom.Height() + 30);
    const int S = Bottom.ClientHeight();
    ASSERT_EQ(S, H + 30);
    EXPECT_EQ(Bottom.GetRowRect(0), (pg::TRect{0, 0, Bottom.ClientWidth(), H}));
    Manager->SetDragging(true);
    EXPECT_EQ(Bottom.GetRowRect(0), (pg::TRect{0, S - H, Bottom.ClientWidth(), S}));
    Manager->SetDragging(false);
    Manager->SetLockUpdate(false);
}

// A multi-line bar that does not fit in its row is not cut: it takes the room left to it and
// wraps, and the whole row takes its thickness.
TEST_F(DockControlTest, AMultiLineBarThatDoesNotFitWrapsInsteadOfBeingCut) {
    const std::vector<TdxBar*> Bars = ThreeBarsInARow(600, {0, 110, 200});
    Bars[2]->SetMultiLine(true);
    Form->SetClientWidth(250);
    ASSERT_EQ(Top().ClientWidth(), 250);
    const pg::TRect R = Bars[2]->Control()->BoundsRect();
    EXPECT_FALSE(Bars[2]->Control()->Truncated());
    EXPECT_EQ(R.Left, 180);
    EXPECT_EQ(R.Width(), 70);
    const int Wrapped = 2 * 20 + Across(*Bars[2]);
    for (TdxBar* Bar : Bars)
        EXPECT_EQ(Bar->Control()->BoundsRect().Height(), Wrapped) << Bar->Caption();
    EXPECT_EQ(Top().Height(), Wrapped);
}

TEST_F(SideSiteTest, ABarMovedAboveALeftSiteStartsAtItsTopEdge) {
    Form->Show();
    TdxBar& Bar = SideBar("Side", {40, 100, 20}, dsLeft, 0, 50);
    ASSERT_EQ(Bar.Control()->BoundsRect().Top, 50);
    Site(dsLeft).MoveBarTo(Bar.Control(), Site(dsLeft).ClientToScreen({2, -40}));
    EXPECT_EQ(Bar.Control()->BoundsRect().Top, 0);
    EXPECT_EQ(Bar.Control()->BoundsRect().Left, 0);
}

// The site is a child window that clips its siblings and children, with no extended style.
TEST_F(DockControlTest, TheSiteWindowClipsItsSiblingsAndChildren) {
    Form->Show();
    ASSERT_TRUE(Top().HandleAllocated());
    const auto Style = static_cast<platform::win::DWORD>(
        platform::win::GetWindowLong(Top().Handle(), platform::win::GWL_STYLE));
    EXPECT_NE(Style & platform::win::WS_CHILD, 0u);
    EXPECT_NE(Style & platform::win::WS_CLIPSIBLINGS, 0u);
    EXPECT_NE(Style & platform::win::WS_CLIPCHILDREN, 0u);
    EXPECT_EQ(platform::win::GetWindowLong(Top().Handle(), platform::win::GWL_EXSTYLE), 0);
}

// A click on the site of a form behind another brings the form to the top.
TEST_F(DockControlTest, AClickOnTheSiteBringsItsFormToTheTop) {
    Form->Show();
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    pc::ProcessMessages();
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(100, 100, 300, 200);
    Other.Show();
    pc::ProcessMessages();
    const pg::TPoint Overlap{200, 200};
    ASSERT_EQ(
        platform::win::GetAncestor(platform::win::WindowFromPoint(Overlap), platform::win::GA_ROOT),
        Other.Handle());
    // Beside the bar, on the site itself.
    const pg::TPoint OnSite = Top().ClientToScreen({Top().ClientWidth() - 10, 4});
    ASSERT_GT(Top().ClientWidth() - 10, Windows["ToolBar"]->BoundsRect().Right);
    testsupport::InputDriver Input;
    Input.Click(OnSite);
    pc::ProcessMessages();
    EXPECT_EQ(
        platform::win::GetAncestor(platform::win::WindowFromPoint(Overlap), platform::win::GA_ROOT),
        Form->Handle());
}

// The Office-style gradient of a site is drawn again for its new length when the site is
// sized: a wider form shows the gradient's end colour at the site's new right end.
TEST_F(DockControlTest, AWiderFormDrawsTheSitesGradientAcrossItsNewLength) {
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    toolkit::base::dxOffice11RefreshColors();
    Manager->SetStyle(bmsOffice11);
    Form->SetClientWidth(400);
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    ASSERT_LT(Windows["ToolBar"]->BoundsRect().Right, 300);
    const pg::COLORREF End = SitePixel(Top(), Top().ClientWidth() - 1, 2);
    const pg::COLORREF Start = SitePixel(Top(), Windows["ToolBar"]->BoundsRect().Right + 2, 2);
    ASSERT_NE(Start, End) << "a gradient along the site";
    Form->SetClientWidth(700);
    pc::ProcessMessages();
    ASSERT_EQ(Top().ClientWidth(), 700);
    Top().Invalidate();
    pc::ProcessMessages();
    EXPECT_EQ(SitePixel(Top(), 699, 2), End);
    EXPECT_NE(SitePixel(Top(), 399, 2), End);
}

// A site with a picture behind its bars paints them again when the site is sized.
TEST_F(DockControlTest, ASiteWithAPictureRepaintsItsBarsWhenItIsSized) {
    TdxBar& Tools = ToolBar();
    Tools.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    pf::TBitmap Picture;
    Picture.SetSize(8, 8);
    Top().BackgroundBitmap().Assign(Picture);
    pc::ProcessMessages();
    const int Repaints = Windows["ToolBar"]->Repaints;
    Form->SetClientWidth(Form->ClientWidth() + 40);
    pc::ProcessMessages();
    EXPECT_GT(Windows["ToolBar"]->Repaints, Repaints);
}

// At design time an empty placed site keeps a sliver across its side, unless it is allowed no
// room at all.
TEST_F(DockControlTest, AtDesignTimeAnEmptyPlacedSiteKeepsASliverUnlessAllowedNone) {
    auto& Design = FRoot->Own<TDesignForm>();
    Design.SetDesigning(true);
    Design.SetBounds(0, 0, 400, 200);
    auto& DesignManager = Design.Own<TdxBarManager>();
    auto& Side = Design.Own<TdxBarDockControl>();
    Side.SetBarManager(&DesignManager);
    Side.SetParent(&Design);
    Side.SetAlign(pf::alLeft);
    auto& None = Design.Own<TdxBarDockControl>();
    None.AllowZeroSizeInDesignTime = true;
    None.SetBarManager(&DesignManager);
    None.SetParent(&Design);
    Design.Show();
    pc::ProcessMessages();
    Side.SetWidth(40);
    None.SetHeight(40);
    pc::ProcessMessages();
    EXPECT_EQ(Side.Width(), 3);
    EXPECT_EQ(None.Height(), 0);
}

// A colour given to a placed site while its manager's toolbars are locked is not the site's
// own: the manager's dock colour still reaches it.
TEST_F(DockControlTest, AColourSetWhileTheToolbarsAreLockedIsNotTheSitesOwn) {
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    Manager->Bars()->LockUpdate = true;
    Site.SetColor(pg::clRed);
    Site.SetParentColor(false);
    Manager->Bars()->LockUpdate = false;
    EXPECT_FALSE(Site.UseOwnColor());
    Manager->SetDockColor(pg::clBlue);
    EXPECT_EQ(Site.Color(), pg::clBlue);
}

// Drawing into the site's own picture changes its image: the site shows the new picture at
// once, and the docked bars are painted again over it.
TEST_F(DockControlTest, DrawingIntoTheSitesPictureShowsAtOnce) {
    TdxBar& Bar = ToolBar();
    Bar.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    const int X = Windows["ToolBar"]->BoundsRect().Right + 20;
    ASSERT_LT(X, Top().ClientWidth());
    pf::TBitmap& Picture = Top().BackgroundBitmap();
    Picture.SetSize(8, 8);
    pc::ProcessMessages();
    ASSERT_EQ(SitePixel(Top(), X, 5), pg::ColorToRGB(pg::clWhite));
    const int Repaints = Windows["ToolBar"]->Repaints;
    Picture.Canvas().Brush().SetColor(pg::clRed);
    Picture.Canvas().FillRect({0, 0, 8, 8});
    pc::ProcessMessages();
    EXPECT_EQ(SitePixel(Top(), X, 5), pg::ColorToRGB(pg::clRed));
    EXPECT_GT(Windows["ToolBar"]->Repaints, Repaints);
}

// The manager's sunken border on and off again: the bottom and right sites keep their far edges
// and end as thick as their rows.
TEST_F(SideSiteTest, TheFarSitesKeepTheirEdgesAsTheSunkenBorderComesAndGoes) {
    Form->Show();
    SideBar("Low", {40, 100, 20}, dsBottom, 0, 0);
    SideBar("Side", {40, 100, 20}, dsRight, 0, 0);
    pc::ProcessMessages();
    TdxDockControl& Bottom = Site(dsBottom);
    TdxDockControl& Right = Site(dsRight);
    const int BottomEdge = Bottom.BoundsRect().Bottom;
    const int RightEdge = Right.BoundsRect().Right;
    const int Low = Bottom.Height();
    const int Narrow = Right.Width();
    Manager->SetSunkenBorder(true);
    pc::ProcessMessages();
    EXPECT_EQ(Bottom.Height(), Low + 2);
    EXPECT_EQ(Right.Width(), Narrow + 2);
    EXPECT_EQ(Bottom.BoundsRect().Bottom, BottomEdge);
    EXPECT_EQ(Right.BoundsRect().Right, RightEdge);
    Manager->SetSunkenBorder(false);
    pc::ProcessMessages();
    EXPECT_EQ(Bottom.Height(), Low);
    EXPECT_EQ(Right.Width(), Narrow);
    EXPECT_EQ(Bottom.BoundsRect().Bottom, BottomEdge);
    EXPECT_EQ(Right.BoundsRect().Right, RightEdge);
}

// A bar docked on an empty site opens its row 0 wherever its point lies, and stands at the
// site's near edge.
TEST_F(DockControlTest, ABarDockedOnAnEmptySiteOpensRowZero) {
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(300);
    Tools.SetDockedLeft(50);
    Tools.SetVisible(true);
    ASSERT_EQ(Top().RowCount(), 1);
    EXPECT_EQ(RowOf(Tools), 0);
    EXPECT_EQ(Tools.Control()->BoundsRect().Top, 0);
    EXPECT_EQ(Tools.Control()->BoundsRect().Left, 50);
    EXPECT_EQ(Top().Height(), Tools.Control()->BoundsRect().Height());
}

// The desktop's colour scheme changes under an Office-style site: the site's gradient is drawn
// again in the new scheme's colours.
TEST_F(DockControlTest, TheSitesGradientFollowsANewColourScheme) {
    const pg::VisualStyleScheme Saved = pg::GetVisualStyleScheme();
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    toolkit::base::dxOffice11RefreshColors();
    Manager->SetStyle(bmsOffice11);
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    const int X = Top().ClientWidth() - 5;
    ASSERT_GT(X, Windows["ToolBar"]->BoundsRect().Right);
    const pg::COLORREF Blue = SitePixel(Top(), X, 2);

    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Olive);
    toolkit::base::dxOffice11RefreshColors();
    pc::ProcessMessages();
    Top().Invalidate();
    pc::ProcessMessages();
    const pg::COLORREF Olive = SitePixel(Top(), X, 2);
    // The same site drawn from nothing in the new scheme.
    Top().ResetAppearance();
    Top().Invalidate();
    pc::ProcessMessages();
    const pg::COLORREF Fresh = SitePixel(Top(), X, 2);
    pg::SetVisualStyleScheme(Saved);
    toolkit::base::dxOffice11RefreshColors();
    ASSERT_NE(Fresh, Blue) << "the schemes' gradients differ there";
    EXPECT_EQ(Olive, Fresh);
}

// A click on the dock site leaves the focus where it was: the edit the user types in keeps it.
TEST_F(DockControlTest, AClickOnTheSiteLeavesTheFocusInTheEdit) {
    auto& Edit = Form->Own<pf::TEdit>();
    Edit.SetParent(Form);
    Edit.SetBounds(20, 100, 120, 24);
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    testsupport::InputDriver Input;
    Input.Click(Edit.ClientToScreen({10, 10}));
    pc::ProcessMessages();
    ASSERT_TRUE(Edit.Focused());
    Input.Click(Top().ClientToScreen({Top().ClientWidth() - 10, 4}));
    pc::ProcessMessages();
    EXPECT_TRUE(Edit.Focused());
}

// A site that takes the dock colour automatically shows its form's colour, also a colour the
// form is given later; the manager's own dock colour then replaces it.
TEST_F(DockControlTest, ASiteShowsItsFormsColourUntilTheManagerGivesADockColour) {
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    const int X = Top().ClientWidth() - 5;
    ASSERT_GT(X, Windows["ToolBar"]->BoundsRect().Right);
    ASSERT_TRUE(Manager->AutoDockColor());
    EXPECT_TRUE(Top().ParentColor());
    Form->SetColor(pg::clRed);
    pc::ProcessMessages();
    EXPECT_EQ(SitePixel(Top(), X, 5), pg::ColorToRGB(pg::clRed));
    Manager->SetDockColor(pg::clBlue);
    pc::ProcessMessages();
    EXPECT_FALSE(Manager->AutoDockColor());
    EXPECT_EQ(SitePixel(Top(), X, 5), pg::ColorToRGB(pg::clBlue));
}

// A placed site of a manager whose dock colour is automatic shows the colour of the form it
// stands on.
TEST_F(DockControlTest, APlacedSiteShowsItsFormsColourWhileTheDockColourIsAutomatic) {
    Form->SetColor(pg::clRed);
    auto& Site = Form->Own<TdxBarDockControl>();
    Site.SetBarManager(Manager);
    Site.SetParent(Form);
    TdxBar& Bar = NewBar("ToolBar", {60, 180, 22});
    Bar.SetDockControl(&Site);
    Bar.SetVisible(true);
    Form->Show();
    pc::ProcessMessages();
    ASSERT_TRUE(Manager->AutoDockColor());
    const int X = Site.ClientWidth() - 5;
    ASSERT_GT(X, Windows["ToolBar"]->BoundsRect().Right);
    EXPECT_FALSE(Site.UseOwnColor());
    EXPECT_EQ(SitePixel(Site, X, 5), pg::ColorToRGB(pg::clRed));
}

// A bar window whose handle is being made again: it is placed by its bar's Row and OneOnRow.
class TRemadeBarWindow : public TFakeBarWindow {
public:
    using TFakeBarWindow::TFakeBarWindow;
    int RecreateCount() const override { return 1; }
};

// Made again while the toolbars are locked (the rows being restored), a bar whose row lies past
// the last row has empty rows appended up to it and opens its own there; a bar alone on an
// existing row joins that row instead of opening a new one.
TEST_F(DockControlTest, ABarMadeAgainWhileLockedTakesItsStoredRow) {
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    ASSERT_EQ(Top().RowCount(), 1);
    TdxBar& Far = NewBar("Far", {40, 100, 20});
    Far.SetRow(3);
    Far.OneOnRow = false;
    TdxBar& Alone = NewBar("Alone", {40, 100, 20});
    Alone.SetRow(0);
    Alone.OneOnRow = true;
    TRemadeBarWindow FarWindow(Far, 40, 100, 20);
    TRemadeBarWindow AloneWindow(Alone, 40, 100, 20);
    Manager->Bars()->LockUpdate = true;
    Top().InsertBar(&FarWindow, Top().ClientToScreen({0, 0}));
    EXPECT_EQ(Top().RowCount(), 4);
    EXPECT_EQ(Top().IndexOfRow(Top().FindCol(&FarWindow)->Row), 3);
    Top().InsertBar(&AloneWindow, Top().ClientToScreen({300, 0}));
    EXPECT_EQ(Top().RowCount(), 4);
    EXPECT_EQ(Top().IndexOfRow(Top().FindCol(&AloneWindow)->Row), 0);
    EXPECT_EQ(Top().Rows(0)->ColCount(), 2);
    Top().RemoveBar(&FarWindow, false);
    Top().RemoveBar(&AloneWindow, false);
    Manager->Bars()->LockUpdate = false;
}

// Made again outside a restoring of the rows, a bar alone on its row opens a new row at that
// index, and one that shares a row past the last joins the last row.
TEST_F(DockControlTest, ABarMadeAgainUnlockedOpensANewRowAtItsStoredRow) {
    TdxBar& Tools = ToolBar();
    Tools.SetDockedTop(0);
    Tools.SetVisible(true);
    ASSERT_EQ(Top().RowCount(), 1);
    TdxBar& Alone = NewBar("Alone", {40, 100, 20});
    Alone.SetRow(0);
    Alone.OneOnRow = true;
    TRemadeBarWindow AloneWindow(Alone, 40, 100, 20);
    Top().InsertBar(&AloneWindow, Top().ClientToScreen({300, 0}), false);
    EXPECT_EQ(Top().RowCount(), 2);
    EXPECT_EQ(Top().IndexOfRow(Top().FindCol(&AloneWindow)->Row), 0);
    Top().RemoveBar(&AloneWindow, false);
    TdxBar& Far = NewBar("Far", {40, 100, 20});
    Far.SetRow(5);
    Far.OneOnRow = false;
    TRemadeBarWindow FarWindow(Far, 40, 100, 20);
    Top().InsertBar(&FarWindow, Top().ClientToScreen({0, 0}), false);
    EXPECT_EQ(Top().RowCount(), 1);
    EXPECT_EQ(Top().IndexOfRow(Top().FindCol(&FarWindow)->Row), 0);
    Top().RemoveBar(&FarWindow, false);
    EXPECT_EQ(Top().RowCount(), 1);
}

// A bar copies another's font and whether it is the bar's own; a bar without a font of its own
// follows the manager's.
TEST_F(DockControlTest, AssignTakesTheFontAndWhetherItIsTheBarsOwn) {
    const int Size = Manager->Font().Size();
    TdxBar& Own = NewBar("Own", {40, 100, 20});
    Own.Font().SetSize(Size + 5);
    TdxBar& Plain = NewBar("Plain", {40, 100, 20});
    TdxBar& Copy = NewBar("Copy", {40, 100, 20});
    Copy.Assign(Own);
    EXPECT_TRUE(Copy.UseOwnFont());
    EXPECT_EQ(Copy.Font().Size(), Size + 5);
    Copy.Assign(Plain);
    EXPECT_FALSE(Copy.UseOwnFont());
    EXPECT_EQ(Copy.Font().Size(), Size);
    Manager->Font().SetStyle(pg::fsBold);
    EXPECT_EQ(Copy.Font().Style(), pg::fsBold);
    EXPECT_FALSE(Copy.UseOwnFont());
    EXPECT_EQ(Own.Font().Style(), 0);
}

// Placed sites a stored layout names: one on the manager's form and one on another form, with
// the stores kept in a folder of the test's own.
class DockSiteLayoutTest : public DockControlTest {
protected:
    DockSiteLayoutTest()
        : Folder("quintaron-dock-layout-"), Env("QUINTARON_CONFIG_DIR", Folder.Path()),
          Here(Form->Own<TdxBarDockControl>()), Other(FRoot->Own<pf::TForm>()),
          There(Other.Own<TdxBarDockControl>()) {
        Form->Name = "MainForm";
        Manager->Name = "Bars";
        Here.Name = "Here";
        Here.SetBarManager(Manager);
        Here.SetParent(Form);
        Other.Name = "Other";
        Other.SetBounds(0, 0, 300, 200);
        There.Name = "There";
        There.SetBarManager(Manager);
        There.SetParent(&Other);
        Form->Show();
        Other.Show();
    }
    std::string IniPath() const { return Folder.Path() + "/layout.ini"; }

    testsupport::TempFolder Folder;
    testsupport::EnvironmentOverride Env;
    TdxBarDockControl& Here;
    pf::TForm& Other;
    TdxBarDockControl& There;
};

// A bar on a placed site finds it again from either store: a site on the manager's form is
// stored by its name, one on another form by that form's name and its own.
TEST_F(DockSiteLayoutTest, ABarOnAPlacedSiteFindsItAgainFromEitherStore) {
    struct Case {
        TdxBarDockControl* site;
        const char* path;
        bool registry;
    };
    const Case Cases[] = {{&Here, "Here", false},
                          {&There, "Other.There", false},
                          {&Here, "Here", true},
                          {&There, "Other.There", true}};
    TdxBar& Bar = ToolBar();
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.path) + (C.registry ? " in the registry" : " in the file"));
        Bar.SetDockControl(C.site);
        Bar.SetVisible(true);
        if (C.registry) {
            Manager->SaveToRegistry("Software\\Test\\Bars");
            pc::TRegistry Registry;
            ASSERT_TRUE(Registry.OpenKey("\\Software\\Test\\Bars\\Bar0", false));
            EXPECT_EQ(Registry.ReadString("DockControl"), C.path);
        } else {
            Manager->SaveToIniFile(IniPath());
            pc::TMemIniFile Ini(IniPath());
            EXPECT_EQ(Ini.ReadString("MainForm.Bars.Bar0", "DockControl", ""), C.path);
        }
        Bar.SetDockControl(nullptr);
        Bar.SetDockingStyle(dsBottom);
        Bar.SetVisible(false);
        if (C.registry)
            Manager->LoadFromRegistry("Software\\Test\\Bars");
        else
            Manager->LoadFromIniFile(IniPath());
        EXPECT_EQ(Bar.DockControl(), C.site);
        EXPECT_TRUE(Bar.Visible());
    }
}

// A stored bar whose docking style cannot be read is shown, and what its values gave before
// that one still holds: it sits on the placed site they name.
TEST_F(DockSiteLayoutTest, ABarWhoseStoredDockingStyleFailsIsShownOnTheSiteStoredBeforeIt) {
    TdxBar& Bar = ToolBar();
    Bar.SetDockControl(&Here);
    Manager->SaveToRegistry("Software\\Test\\Bars");
    {
        pc::TRegistry Registry;
        ASSERT_TRUE(Registry.OpenKey("\\Software\\Test\\Bars\\Bar0", false));
        Registry.WriteString("DockingStyle", "top");
    }
    Bar.SetDockControl(nullptr);
    Bar.SetDockingStyle(dsBottom);
    Manager->LoadFromRegistry("Software\\Test\\Bars");
    EXPECT_TRUE(Bar.Visible());
    EXPECT_EQ(Bar.DockControl(), &Here);
}

} // namespace
} // namespace toolkit::bars
