#include "toolkit/bars/windows/dx_bar_menu_animation.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_shadow.h"

#include "platform/core/message_loop.h"
#include "platform/win/input_state.h"
#include "platform/win/layered_windows.h"
#include "platform/win/play_sound.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pg = platform::gdi;
namespace pw = platform::win;
using TRect = pg::TRect;

struct FramesCase {
    TdxBarMenuAnimations kind;
    int width;
    int height;
    int frames;
};

TEST(MenuAnimationFramesTest, UnfoldStepsEightPixelsOverTheShorterSideSlideSeventeenDown) {
    const FramesCase Cases[] = {
        {maUnfold, 150, 200, 18},                          // 150 div 8
        {maUnfold, 200, 150, 18},                          // wider than high: over the height
        {maUnfold, 120, 120, 15}, {maSlide, 150, 200, 11}, // 200 div 17
        {maSlide, 300, 16, 0},    {maFade, 150, 200, 0},   {maNone, 150, 200, 0},
    };
    for (const FramesCase& C : Cases)
        EXPECT_EQ(dxBarMenuAnimationFrames(C.kind, C.width, C.height), C.frames)
            << int(C.kind) << " " << C.width << "x" << C.height;
}

TEST(MenuAnimationRandomTest, RandomPicksEachDrawnKindAndTheOthersStay) {
    bool Seen[5] = {};
    for (int I = 0; I < 300; ++I)
        Seen[dxBarResolveMenuAnimation(maRandom)] = true;
    EXPECT_TRUE(Seen[maUnfold] && Seen[maSlide] && Seen[maFade]);
    EXPECT_FALSE(Seen[maNone] || Seen[maRandom]);
    EXPECT_EQ(dxBarResolveMenuAnimation(maSlide), maSlide);
}

// A main-menu bar whose File menu holds twelve commands, opened by a click.
class MenuAnimationTest : public MenuFormFixture {
protected:
    void Make(TdxBarMenuAnimations Kind) {
        pw::SetLayeredAlphaComposited(true);
        MakeMainMenu();
        Manager->SetStyle(bmsOffice11);
        Manager->SetMenuAnimations(Kind);
        File = &Sub(Bar->ItemLinks(), "&File");
        for (int I = 0; I < 12; ++I) {
            TdxBarButton& B = Button(File->ItemLinks(), "Command &" + std::to_string(I));
            B.OnClick = [this, I](pc::TObject*) { Clicked.push_back(I); };
        }
        ShowMainMenu();
    }
    ~MenuAnimationTest() override { pw::SetLayeredAlphaComposited(std::nullopt); }
    TdxBarSubMenuControl* OpenByClick() {
        Input.Click(CentreOf(Bar->ItemLinks(), 0));
        return dynamic_cast<TdxBarSubMenuControl*>(BarWindow().SubMenuControl());
    }
    // File's menu opened with Alt+F.
    TdxBarSubMenuControl* OpenWithAltF() {
        Input.KeyDown(Qt::Key_Alt);
        Input.Key(Qt::Key_F, "f");
        Input.KeyUp(Qt::Key_Alt);
        return dynamic_cast<TdxBarSubMenuControl*>(BarWindow().SubMenuControl());
    }
    // Make(Kind), then File's menu opened by a click into Menu and Frames frames into its
    // animation, which still runs.
    void OpenMidway(TdxBarMenuAnimations Kind, int Frames) {
        Make(Kind);
        Menu = OpenByClick();
        ASSERT_NE(Menu, nullptr);
        ASSERT_TRUE(dxBarMenuAnimating(Menu));
        if (Frames == 0) return;
        pc::RunFor(Clock, Frames * dxBarMenuAnimationInterval);
        ASSERT_TRUE(dxBarMenuAnimating(Menu));
    }
    // The clock run a frame at a time until Menu's animation ends (100 frames at most): the
    // window's place at the start and at every frame shown while it still ran, and the ticks.
    struct TRun {
        std::vector<TRect> Frames;
        int Ticks = 0;
    };
    TRun RunToTheEnd() {
        TRun Run{{RectOf(Menu)}};
        while (dxBarMenuAnimating(Menu) && Run.Ticks < 100) {
            pc::RunFor(Clock, dxBarMenuAnimationInterval);
            ++Run.Ticks;
            if (dxBarMenuAnimating(Menu)) Run.Frames.push_back(RectOf(Menu));
        }
        return Run;
    }
    // Menu closed and whatever bar is still in use let go, for the next opening.
    void CloseAll() {
        Menu->HideAll();
        testsupport::PumpUntilIdle();
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
    }
    static TRect RectOf(TdxBarSubMenuControl* M) {
        TRect R{};
        pw::GetWindowRect(M->Handle(), &R);
        return R;
    }
    static TRect ClientOf(TdxBarSubMenuControl* M) {
        TRect R{};
        pw::GetClientRect(M->Handle(), &R);
        return R;
    }

    TdxBarSubItem* File = nullptr;
    TdxBarSubMenuControl* Menu = nullptr;
    std::vector<int> Clicked;
};

TEST_F(MenuAnimationTest, UnfoldShowsOneFrameEvery15MsAndEndsAtTheFinalPlaceWithItsShadow) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 0));
    EXPECT_FALSE(Menu->Shadow().Visible());
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
    EXPECT_EQ(dxBarMenuAnimationFrame(), 1);

    // The finished size is what a menu without animation gets: measure it after the end.
    const auto [Frames, Steps] = RunToTheEnd();
    const TRect Final = RectOf(Menu);
    const TRect Client = ClientOf(Menu);
    const int Expected = dxBarMenuAnimationFrames(maUnfold, Client.Width(), Client.Height());
    ASSERT_GT(Expected, 10);
    EXPECT_EQ(static_cast<int>(Frames.size()), Expected);
    // The last frame's tick ends it: frames times 15 ms.
    EXPECT_EQ(Steps, Expected);
    // Each frame grows by 8 pixels at the menu's top-left corner, which stays put.
    for (std::size_t K = 1; K < Frames.size(); ++K) {
        EXPECT_EQ(Frames[K].Left, Final.Left);
        EXPECT_EQ(Frames[K].Top, Final.Top);
        EXPECT_EQ(Frames[K].Width() - Frames[K - 1].Width(), 8);
        EXPECT_EQ(Frames[K].Height() - Frames[K - 1].Height(), 8);
    }
    EXPECT_LT(Frames.back().Width(), Final.Width());
    EXPECT_TRUE(Menu->Shadow().Visible());
    EXPECT_GT(Menu->Shadow().PartCount(), 0);
}

TEST_F(MenuAnimationTest, SlideRevealsTheFullWidth17PixelsAFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maSlide, 0));
    const TRect First = RectOf(Menu);
    pc::RunFor(Clock, dxBarMenuAnimationInterval);
    const TRect Second = RectOf(Menu);
    EXPECT_EQ(Second.Height() - First.Height(), 17);
    EXPECT_EQ(Second.Width(), First.Width());
    pc::RunFor(Clock, 1000);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_EQ(RectOf(Menu).Width(), First.Width());
    EXPECT_GT(RectOf(Menu).Height(), Second.Height());
}

TEST_F(MenuAnimationTest, AKeyDuringTheAnimationFinishesItFirstAndIsThenHandled) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 3));
    // Down selects the first command of the finished menu; Enter runs it.
    Input.Key(Qt::Key_Down);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    const TRect Client = ClientOf(Menu);
    EXPECT_GT(Client.Height(), 12 * 10);
    ASSERT_NE(Menu->SelectedControl(), nullptr);
    EXPECT_EQ(Menu->SelectedControl()->ItemLink()->Index(), 0);
    Input.Key(Qt::Key_Return);
    EXPECT_EQ(Clicked, std::vector<int>{0});
}

// A menu without a command to show opens at once, whatever the manager's animation.
TEST_F(MenuAnimationTest, AnEmptyMenuOpenedByAClickShowsAtOnce) {
    Make(maUnfold);
    TdxBarSubItem& Empty = Sub(Bar->ItemLinks(), "&Empty");
    testsupport::PumpUntilIdle();
    Input.Click(CentreOf(Bar->ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    Menu = MenuOf(Empty);
    ASSERT_NE(Menu, nullptr);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
    EXPECT_EQ(Menu->Width(), 100);
}

// With the random animation every opening picks anew: over many openings by a click the menu
// unfolds, slides and fades.
TEST_F(MenuAnimationTest, RandomPicksTheKindAnewAtEachOpening) {
    Make(maRandom);
    bool Unfolded = false, Slid = false, Faded = false;
    for (int I = 0; I < 60 && !(Unfolded && Slid && Faded); ++I) {
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        const pc::Millis Start = Clock.Now();
        Menu = OpenByClick();
        ASSERT_NE(Menu, nullptr);
        EXPECT_NE(Menu->Animation, maRandom);
        if (dxBarMenuAnimating(Menu)) {
            Unfolded |= Menu->Animation == maUnfold;
            Slid |= Menu->Animation == maSlide;
        } else if (Clock.Now() - Start >= 150u) {
            Faded = true;
        }
        CloseAll();
        ASSERT_EQ(BarWindow().SubMenuControl(), nullptr);
    }
    EXPECT_TRUE(Unfolded);
    EXPECT_TRUE(Slid);
    EXPECT_TRUE(Faded);
}

// Every way of showing a menu sounds "MenuPopup" once as it opens.
TEST_F(MenuAnimationTest, EachKindOfOpeningSoundsMenuPopupOnce) {
    Make(maNone);
    for (const TdxBarMenuAnimations Kind : {maNone, maUnfold, maSlide, maFade}) {
        SCOPED_TRACE(int(Kind));
        Manager->SetMenuAnimations(Kind);
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        pw::ClearPlayedSounds();
        Menu = OpenByClick();
        ASSERT_NE(Menu, nullptr);
        pc::RunFor(Clock, 1000);
        EXPECT_EQ(pw::PlayedSounds(), std::vector<std::string>{"MenuPopup"});
        CloseAll();
    }
}

// A key stopping the animation leaves the finished menu painted whole at once: its last row,
// not yet revealed when the key came, shows its caption.
TEST_F(MenuAnimationTest, AKeyStoppingTheAnimationLeavesTheWholeMenuPainted) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 3));
    Input.Key(Qt::Key_Down);
    ASSERT_FALSE(dxBarMenuAnimating(Menu));
    const pg::TRect Last = File->ItemLinks().VisibleItems(11)->ItemRect;
    ASSERT_FALSE(pg::IsRectEmpty(Last));
    ASSERT_LE(Last.Bottom, ClientOf(Menu).Height());
    int Ink = 0;
    for (int Y = Last.Top; Y < Last.Bottom; ++Y)
        for (int X = Last.Left; X < Last.Right; ++X)
            Ink += IsInk(ClientPixel(*Menu, X, Y));
    EXPECT_GT(Ink, 10);
}

TEST_F(MenuAnimationTest, AMenuOpenedWithTheKeyboardShowsAtOnce) {
    Make(maUnfold);
    Menu = OpenWithAltF();
    ASSERT_NE(Menu, nullptr);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
}

TEST_F(MenuAnimationTest, ClosingDuringTheAnimationEndsItWithoutShowingTheMenuAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maSlide, 2));
    // A click outside the menus closes them.
    Input.Click(Form->ClientToScreen({500, 250}));
    EXPECT_EQ(BarWindow().SubMenuControl(), nullptr);
    pc::RunFor(Clock, 1000);
    EXPECT_EQ(dxBarMenuAnimationFrame(), 0);
}

// The press on File opens its menu sliding out; the release lands below the part shown so far,
// where the menu is still to come: the menu stays.
TEST_F(MenuAnimationTest, TheReleaseOfTheOpeningPressWaitsForTheAnimation) {
    Make(maSlide);
    const pg::TPoint Entry = CentreOf(Bar->ItemLinks(), 0);
    Input.MoveTo(Entry);
    Input.Press(Entry);
    testsupport::PumpUntilIdle();
    Menu = dynamic_cast<TdxBarSubMenuControl*>(BarWindow().SubMenuControl());
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    const TRect Shown = RectOf(Menu);
    Input.Release({Shown.Left + 10, Shown.Bottom + 60});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(BarWindow().SubMenuControl(), Menu);
    pc::RunFor(Clock, 1000);
    ASSERT_EQ(BarWindow().SubMenuControl(), Menu);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
    EXPECT_TRUE(Clicked.empty());
}

TEST_F(MenuAnimationTest, FadeShowsTheWholeMenuOver150Ms) {
    Make(maFade);
    const pc::Millis Start = Clock.Now();
    Menu = OpenByClick();
    ASSERT_NE(Menu, nullptr);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_GE(Clock.Now() - Start, 150u);
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
}

// Fading in does not depend on how the menu opened: the File menu opened with Alt+F fades in
// over 150 ms as well.
TEST_F(MenuAnimationTest, FadeShowsAMenuOpenedWithTheKeyboardOver150MsToo) {
    Make(maFade);
    const pc::Millis Start = Clock.Now();
    Menu = OpenWithAltF();
    ASSERT_NE(Menu, nullptr);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_GE(Clock.Now() - Start, 150u);
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
}

// A menu with no room below its entry opens above it and unfolds out of the entry upward: every
// frame keeps the menu's bottom edge on the entry's top.
TEST_F(MenuAnimationTest, AMenuOpenedAboveItsEntryUnfoldsWithItsBottomInPlace) {
    Make(maUnfold);
    Form->SetBounds(0, 600, 640, 160);
    testsupport::PumpUntilIdle();
    Menu = OpenByClick();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    const TRect Entry = BarWindow().GetItemScreenRect(Bar->ItemLinks().Items(0)->Control());
    const std::vector<TRect> Frames = RunToTheEnd().Frames;
    const TRect Final = RectOf(Menu);
    ASSERT_EQ(Final.Bottom, Entry.Top) << "the menu opened above its entry";
    ASSERT_GT(Frames.size(), 2u);
    for (std::size_t K = 0; K < Frames.size(); ++K) {
        SCOPED_TRACE(K);
        EXPECT_EQ(Frames[K].Bottom, Final.Bottom);
        EXPECT_EQ(Frames[K].Left, Final.Left);
    }
    EXPECT_GT(Frames.front().Top, Frames.back().Top);
}

// A menu flipped to the left of its owner for lack of room on the right unfolds out of the
// owner leftward: every frame keeps the menu's right edge on the owner's left edge.
TEST_F(MenuAnimationTest, AMenuFlippedLeftOfItsOwnerUnfoldsWithItsRightEdgeInPlace) {
    Make(maUnfold);
    auto& Popup = Form->Own<TdxBarPopupMenu>();
    for (const char* Caption : {"&Cut", "C&opy", "&Paste", "&Delete", "Select &All"})
        Button(Popup.ItemLinks(), Caption);
    Popup.ReturnAtOnce = true;
    const TRect Owner{920, 100, 1000, 120};
    Popup.PopupEx(Owner.Right, Owner.Top, Owner.Width(), 0, true, &Owner);
    Menu = Popup.GetSubMenuControl();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    const std::vector<TRect> Frames = RunToTheEnd().Frames;
    const TRect Final = RectOf(Menu);
    ASSERT_EQ(Final.Right, Owner.Left) << "the menu flipped to the owner's left";
    ASSERT_GT(Frames.size(), 2u);
    for (std::size_t K = 0; K < Frames.size(); ++K) {
        SCOPED_TRACE(K);
        EXPECT_EQ(Frames[K].Right, Final.Right);
        EXPECT_EQ(Frames[K].Top, Final.Top);
    }
    EXPECT_LT(Frames.front().Left, Frames.front().Right);
    EXPECT_GT(Frames.front().Left, Frames.back().Left);
    Menu->HideAll();
}

// A menu sliding out below its entry shows the far end of the finished menu first: the first
// frame's 17 rows are the finished menu's bottom 17 rows, as if it came out of its entry.
TEST_F(MenuAnimationTest, ASlidingMenuShowsTheBottomOfTheFinishedMenuFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maSlide, 0));
    ASSERT_EQ(dxBarMenuAnimationFrame(), 1);
    ASSERT_EQ(ClientOf(Menu).Height(), 17);
    const int Width = ClientOf(Menu).Width();
    std::vector<pg::COLORREF> FirstFrame;
    for (int Y = 0; Y < 17; ++Y)
        for (int X = 0; X < Width; ++X)
            FirstFrame.push_back(ClientPixel(*Menu, X, Y));
    pc::RunFor(Clock, 1000);
    ASSERT_FALSE(dxBarMenuAnimating(Menu));
    const int Height = ClientOf(Menu).Height();
    ASSERT_GT(Height, 17 * 4);
    int Different = 0, DifferentFromTop = 0;
    for (int Y = 0; Y < 17; ++Y)
        for (int X = 0; X < Width; ++X) {
            Different += FirstFrame[Y * Width + X] != ClientPixel(*Menu, X, Height - 17 + Y);
            DifferentFromTop += FirstFrame[Y * Width + X] != ClientPixel(*Menu, X, Y);
        }
    EXPECT_EQ(Different, 0);
    // The top of the finished menu looks otherwise: the comparison tells the ends apart.
    EXPECT_GT(DifferentFromTop, 0);
}

// A click on the menu while it still slides out finishes it first and is then handled as a
// click on the finished menu, at the same place.
TEST_F(MenuAnimationTest, AClickDuringTheAnimationFinishesItFirstAndIsThenHandled) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maSlide, 2));
    // Later than a double click on the entry.
    Clock.Advance(pw::GetDoubleClickTime() + 1);
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    const pg::TPoint At = Menu->ClientToScreen({20, 8});
    Input.MoveTo(At);
    Input.Click(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicked, std::vector<int>{0});
    EXPECT_EQ(BarWindow().SubMenuControl(), nullptr);
}

// While the bars are customized a menu opened with the mouse shows at once.
TEST_F(MenuAnimationTest, AMenuOpenedWhileCustomizingShowsAtOnce) {
    Make(maUnfold);
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    // A press on the entry selects it and opens its menu.
    Input.Click(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
    Menu->HideAll();
    EndCustomizing();
}

// A menu whose sub-item goes while the menu unfolds hides, and the frames still to come do not
// show it again.
TEST_F(MenuAnimationTest, AMenuWhoseSubItemGoesWhileItUnfoldsStaysHidden) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 2));
    Form->FreeComponent(*File);
    File = nullptr;
    testsupport::PumpUntilIdle();
    if (dxBarUnit().BarControlExists(Menu) && Menu->HandleAllocated()) {
        EXPECT_FALSE(pw::IsWindowVisible(Menu->Handle()));
    }
    pc::RunFor(Clock, 1000);
    if (dxBarUnit().BarControlExists(Menu) && Menu->HandleAllocated()) {
        EXPECT_FALSE(pw::IsWindowVisible(Menu->Handle())) << "a later frame showed it again";
    }
}

// A command the program adds to the menu while it unfolds shows in the finished menu: the menu
// ends as high as its rows now need.
TEST_F(MenuAnimationTest, ACommandAddedWhileTheMenuUnfoldsShowsInTheFinishedMenu) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 2));
    Button(File->ItemLinks(), "Command &12");
    testsupport::PumpUntilIdle();
    pc::RunFor(Clock, 1000);
    ASSERT_EQ(MenuOf(*File), Menu);
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    const pg::TSize Needed = Menu->MeasureSize();
    EXPECT_EQ(RectOf(Menu).Height(), Needed.cy);
    EXPECT_EQ(RectOf(Menu).Width(), Needed.cx);
    const pg::TRect Last = File->ItemLinks().VisibleItems(12)->ItemRect;
    EXPECT_FALSE(pg::IsRectEmpty(Last));
    EXPECT_LE(Last.Bottom, ClientOf(Menu).Height());
}

// The form moved while its menu unfolds takes the menu along: the finished menu stands under
// its entry where the entry is now.
TEST_F(MenuAnimationTest, AMenuUnfoldingWhileItsFormMovesEndsUnderItsEntry) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 2));
    Form->SetBounds(120, 80, 640, 300);
    testsupport::PumpUntilIdle();
    pc::RunFor(Clock, 1000);
    ASSERT_EQ(MenuOf(*File), Menu);
    ASSERT_FALSE(dxBarMenuAnimating(Menu));
    const TRect Entry = BarWindow().GetItemScreenRect(Bar->ItemLinks().Items(0)->Control());
    EXPECT_EQ(RectOf(Menu).Left, Entry.Left);
    EXPECT_EQ(RectOf(Menu).Top, Entry.Bottom);
}

// The form going while its menu unfolds takes the menu and its animation along, each freed
// once; the clock running on finds nothing left to draw.
TEST_F(MenuAnimationTest, FreeingTheFormWhileItsMenuUnfoldsFreesEverythingOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 2));
    FRoot.reset();
    Bar = nullptr;
    File = nullptr;
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(dxBarMenuAnimationRunning());
    pc::RunFor(Clock, 1000);
    EXPECT_EQ(dxBarMenuAnimationFrame(), 0);
}

// The manager going while one of its menus unfolds frees the menu and ends the animation.
TEST_F(MenuAnimationTest, FreeingTheManagerWhileItsMenuUnfoldsEndsTheAnimation) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 2));
    Form->FreeComponent(*Manager);
    Manager = nullptr;
    Bar = nullptr;
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(dxBarUnit().BarControlExists(Menu));
    EXPECT_FALSE(dxBarMenuAnimationRunning());
    pc::RunFor(Clock, 1000);
    EXPECT_EQ(dxBarMenuAnimationFrame(), 0);
}

// The command added while the menu slides out does not start the animation again nor cut it
// short: the frame it was at stays, and the next frames reveal the taller menu.
TEST_F(MenuAnimationTest, ACommandAddedWhileTheMenuSlidesOutLetsItSlideOnFromTheFrameItWasAt) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maSlide, 2));
    const int Frame = dxBarMenuAnimationFrame();
    const TRect Before = RectOf(Menu);
    Button(File->ItemLinks(), "Command &12");
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    EXPECT_EQ(dxBarMenuAnimationFrame(), Frame);
    EXPECT_EQ(RectOf(Menu).Top, Before.Top);
    EXPECT_EQ(RectOf(Menu).Height(), Before.Height());
    pc::RunFor(Clock, dxBarMenuAnimationInterval);
    EXPECT_EQ(dxBarMenuAnimationFrame(), Frame + 1);
    EXPECT_EQ(RectOf(Menu).Height() - Before.Height(), 17);
    const int Steps = RunToTheEnd().Ticks;
    EXPECT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_EQ(RectOf(Menu).Height(), Menu->MeasureSize().cy);
    // The taller menu takes as many frames as a menu of its height takes from the start.
    const int Frames =
        dxBarMenuAnimationFrames(maSlide, ClientOf(Menu).Width(), ClientOf(Menu).Height());
    EXPECT_EQ(Frame + 1 + Steps, Frames + 1);
}

// The menu of a form moved while it unfolds goes on unfolding from its entry's new place.
TEST_F(MenuAnimationTest, AMenuUnfoldingWhileItsFormMovesUnfoldsOnFromItsEntry) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 2));
    const int Frame = dxBarMenuAnimationFrame();
    Form->SetBounds(120, 80, 640, 300);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    pc::RunFor(Clock, dxBarMenuAnimationInterval);
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    EXPECT_EQ(dxBarMenuAnimationFrame(), Frame + 1);
    const TRect Entry = BarWindow().GetItemScreenRect(Bar->ItemLinks().Items(0)->Control());
    EXPECT_EQ(RectOf(Menu).Left, Entry.Left);
    EXPECT_EQ(RectOf(Menu).Top, Entry.Bottom);
    EXPECT_LT(RectOf(Menu).Height(), Menu->MeasureSize().cy);
}

// The menu asks for its animation only while it runs: once the frames have run out, or a key
// finished them early, the menu no longer counts itself animating.
TEST_F(MenuAnimationTest, AMenuNoLongerAsksForItsAnimationOnceItEnds) {
    ASSERT_NO_FATAL_FAILURE(OpenMidway(maUnfold, 0));
    EXPECT_TRUE(Menu->Animating);
    RunToTheEnd();
    ASSERT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_FALSE(Menu->Animating);
    CloseAll();
    Clock.Advance(pw::GetDoubleClickTime() + 1);
    Menu = OpenByClick();
    ASSERT_NE(Menu, nullptr);
    pc::RunFor(Clock, 2 * dxBarMenuAnimationInterval);
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    Input.Key(Qt::Key_Down);
    ASSERT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_FALSE(Menu->Animating);
}

} // namespace
} // namespace toolkit::bars
