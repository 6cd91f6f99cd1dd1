#include "toolkit/base/cx_popup_window.h"
#include "toolkit/base/tests/controls_unit_fixture.h"

#include "platform/forms/ext_ctrls.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region_handles.h"
#include "platform/gdi/surface.h"
#include "platform/win/input_state.h"
#include "platform/win/window.h"
#include "testsupport/win/input_driver.h"

#include <memory>
#include <vector>

namespace toolkit::base::test {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// The first monitor's work area is (0, 0, 1024, 740), the second's (1024, 0, 2048, 768).
struct PlacementCase {
    const char* Name;
    TRect Owner;
    int Width, Height;
    TPoint Expected;
};

class CxPopupPlacementTest : public ControlsUnitTest,
                             public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CxPopupPlacementTest, PlacesAgainstTheWorkArea) {
    const PlacementCase& Case = GetParam();
    TcxPopupWindow Popup(nullptr);
    Popup.OwnerBounds = Case.Owner;
    Popup.SetBounds(0, 0, Case.Width, Case.Height);
    EXPECT_EQ(Popup.CalculatePosition(), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CxPopupPlacementTest,
    ::testing::Values(
        PlacementCase{"Below", {100, 100, 200, 120}, 150, 200, {100, 120}},
        // Near the bottom with more room above: it opens above.
        PlacementCase{"NearTheBottomFlipsAbove", {100, 650, 200, 670}, 150, 200, {100, 450}},
        // Less room above: it stays below and is not clamped along its direction.
        PlacementCase{"LessRoomAboveStaysBelow", {100, 60, 200, 80}, 150, 700, {100, 80}},
        PlacementCase{"WiderThanTheWorkAreaAtItsLeft", {500, 100, 600, 120}, 1100, 50, {0, 120}},
        PlacementCase{"PastTheRightEdgeMovesIn", {950, 100, 1000, 120}, 150, 50, {874, 120}},
        // On the second monitor, whose work area reaches 768: it fits below there, though it
        // would not above the first monitor's task bar.
        PlacementCase{
            "OnTheSecondMonitorByItsOwnWorkArea", {1100, 700, 1200, 710}, 150, 55, {1100, 710}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

class CxPopupWindowTest : public ControlsUnitTest {};

// Opening sideways: to the right of the owner or to its left, flipped to the side with more room
// when it does not fit, and kept inside the work area across its direction only.
TEST_F(CxPopupWindowTest, OpeningSidewaysFlipsToTheRoomierSideAndIsKeptInsideAcrossIt) {
    struct Case {
        const char* Name;
        TcxPopupHorzAlign Horz;
        TcxPopupVertAlign Vert;
        TRect Owner;
        TPoint Expected;
    } const Cases[] = {
        {"to the right", phaRight, pvaTop, {100, 100, 200, 120}, {200, 100}},
        {"to the left", phaLeft, pvaTop, {500, 100, 600, 120}, {350, 100}},
        // No room on the right, more on the left: it opens on the left; its bottom is kept on
        // the work area.
        {"right edge flips left", phaRight, pvaTop, {900, 700, 1000, 720}, {750, 640}},
        // No room on the left, more on the right: it opens on the right.
        {"left edge flips right", phaLeft, pvaBottom, {50, 100, 100, 120}, {100, 20}},
        // No room on the right and less on the left: it stays on the right, not pulled back.
        {"less room left stays right", phaRight, pvaTop, {20, 100, 1000, 120}, {1000, 100}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxPopupWindow Popup(nullptr);
        Popup.Direction = psHorizontal;
        Popup.AlignHorz = C.Horz;
        Popup.AlignVert = C.Vert;
        Popup.OwnerBounds = C.Owner;
        Popup.SetBounds(0, 0, 150, 100);
        EXPECT_EQ(Popup.CalculatePosition(), C.Expected);
    }
}

// Centred on its owner, a popup is kept inside the work area along its direction too.
TEST_F(CxPopupWindowTest, ACentredPopupIsKeptInsideTheWorkAreaEitherWay) {
    TcxPopupWindow Below(nullptr);
    Below.AlignHorz = phaCenter;
    Below.OwnerBounds = {0, 100, 100, 120};
    Below.SetBounds(0, 0, 300, 50);
    EXPECT_EQ(Below.CalculatePosition(), (TPoint{0, 120}));

    TcxPopupWindow Beside(nullptr);
    Beside.Direction = psHorizontal;
    Beside.AlignHorz = phaRight;
    Beside.AlignVert = pvaCenter;
    Beside.OwnerBounds = {100, 720, 200, 740};
    Beside.SetBounds(0, 0, 150, 100);
    EXPECT_EQ(Beside.CalculatePosition(), (TPoint{200, 640}));
}

// The owner's bounds are read in its parent's client area; the popup takes the parent's font.
TEST_F(CxPopupWindowTest, TheOwnersBoundsAndFontComeFromItsParent) {
    TCountingControl& Parent = MakeControl({10, 20, 200, 100});
    Parent.Font().SetSize(Parent.Font().Size() + 5);
    TcxPopupWindow Popup(nullptr);
    Popup.OwnerParent = &Parent;
    Popup.OwnerBounds = {5, 6, 55, 26};
    Popup.SetBounds(0, 0, 80, 40);
    const TPoint Origin = Parent.ClientToScreen({0, 0});
    EXPECT_EQ(Popup.GetOwnerScreenBounds(),
              (TRect{Origin.X + 5, Origin.Y + 6, Origin.X + 55, Origin.Y + 26}));
    Popup.Popup();
    EXPECT_EQ(Popup.Font().Size(), Parent.Font().Size());
    EXPECT_EQ(Popup.Left(), Origin.X + 5);
    EXPECT_EQ(Popup.Top(), Origin.Y + 26);
    Popup.CloseUp();
}

// Losing the activation to another window of the program closes the popup, after its
// deactivation event.
TEST_F(CxPopupWindowTest, APopupThatLosesTheActivationClosesAfterItsDeactivationEvent) {
    pf::TForm& Other = Form();
    TcxPopupWindow Popup(nullptr);
    Popup.OwnerBounds = {100, 100, 200, 120};
    Popup.SetBounds(0, 0, 80, 40);
    Popup.Popup();
    ASSERT_TRUE(Popup.Visible());
    pw::SetActiveWindow(Popup.Handle());
    pc::ProcessMessages();
    ASSERT_EQ(pw::GetActiveWindow(), Popup.Handle());
    int Events = 0;
    bool VisibleInTheEvent = false;
    Popup.OnDeactivate = [&](pc::TObject*) {
        ++Events;
        VisibleInTheEvent = Popup.Visible();
    };
    pw::SetActiveWindow(Other.Handle());
    pc::ProcessMessages();
    EXPECT_EQ(Events, 1);
    EXPECT_TRUE(VisibleInTheEvent);
    EXPECT_FALSE(Popup.Visible());
}

TEST_F(CxPopupWindowTest, ChildrenMoveIntoTheBorderOnceHoweverOftenItPopsUp) {
    TcxPopupWindow Popup(nullptr);
    Popup.FrameStyle = pfDouble3D;
    Popup.BorderSpace = 2;
    Popup.OwnerBounds = {100, 100, 200, 120};
    auto& Child = Popup.Own<pf::TPanel>();
    Child.SetParent(&Popup);
    Child.SetBounds(0, 0, 50, 20);
    for (int Round = 0; Round < 3; ++Round) {
        Popup.Popup();
        EXPECT_EQ(Child.BoundsRect(), (TRect{4, 4, 54, 24})) << "round " << Round;
        EXPECT_EQ(Popup.Width(), 58);
        EXPECT_EQ(Popup.Height(), 28);
        Popup.CloseUp();
    }
}

// A child placed after the popup first opened, or moved by the program since, goes into the
// border like the others.
TEST_F(CxPopupWindowTest, ChildrenPlacedBetweenPopupsMoveIntoTheBorderToo) {
    TcxPopupWindow Popup(nullptr);
    Popup.FrameStyle = pfDouble3D;
    Popup.BorderSpace = 2;
    Popup.OwnerBounds = {100, 100, 200, 120};
    auto& First = Popup.Own<pf::TPanel>();
    First.SetParent(&Popup);
    First.SetBounds(0, 0, 50, 20);
    Popup.Popup();
    Popup.CloseUp();
    auto& Second = Popup.Own<pf::TPanel>();
    Second.SetParent(&Popup);
    Second.SetBounds(0, 20, 60, 10);
    First.SetBounds(10, 0, 50, 20);
    Popup.Popup();
    EXPECT_EQ(First.BoundsRect(), (TRect{14, 4, 64, 24}));
    EXPECT_EQ(Second.BoundsRect(), (TRect{4, 24, 64, 34}));
    EXPECT_EQ(Popup.Width(), 4 + 60 + 4);
    EXPECT_EQ(Popup.Height(), 4 + 30 + 4);
    Popup.CloseUp();
}

// The three frames as the user sees them: a flat line in the frame colour, a raised inner edge,
// and a raised outer edge around a raised inner one.
TEST_F(CxPopupWindowTest, TheFramesShowAsAFlatLineOrRaisedEdges) {
    const pg::COLORREF Red = pg::RGB(255, 0, 0);
    struct Case {
        const char* Name;
        TcxPopupFrame Frame;
        // Top-left and bottom-right of the outer ring, then of the second ring.
        pg::COLORREF OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
    };
    const pg::COLORREF Face = pg::GetSysColor(pg::COLOR_BTNFACE);
    const Case Cases[] = {
        {"flat", pfFlat, Red, Red, Face, Face},
        {"single", pfSingle3D, pg::GetSysColor(pg::COLOR_3DHILIGHT),
         pg::GetSysColor(pg::COLOR_3DSHADOW), Face, Face},
        {"double", pfDouble3D, pg::GetSysColor(pg::COLOR_3DLIGHT),
         pg::GetSysColor(pg::COLOR_3DDKSHADOW), pg::GetSysColor(pg::COLOR_3DHILIGHT),
         pg::GetSysColor(pg::COLOR_3DSHADOW)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxPopupWindow Popup(nullptr);
        Popup.AdjustableSize = false;
        Popup.FrameStyle = C.Frame;
        Popup.FrameColor = static_cast<pg::TColor>(Red);
        Popup.OwnerBounds = {600, 100, 700, 120};
        Popup.SetBounds(0, 0, 80, 40);
        Popup.Popup();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Popup.Left(), 600);
        ASSERT_EQ(Popup.Top(), 120);
        EXPECT_EQ(testsupport::ScreenPixel({600, 130}), C.OuterTopLeft);
        EXPECT_EQ(testsupport::ScreenPixel({620, 120}), C.OuterTopLeft);
        EXPECT_EQ(testsupport::ScreenPixel({679, 140}), C.OuterBottomRight);
        EXPECT_EQ(testsupport::ScreenPixel({620, 159}), C.OuterBottomRight);
        EXPECT_EQ(testsupport::ScreenPixel({601, 130}), C.InnerTopLeft);
        EXPECT_EQ(testsupport::ScreenPixel({678, 140}), C.InnerBottomRight);
        Popup.CloseUp();
        testsupport::PumpUntilIdle();
    }
}

TEST_F(CxPopupWindowTest, TheOpenerKeepsAnActiveCaptionUntilAnotherApplicationIsActivated) {
    TCountingControl& Opener = MakeControl({0, 0, 50, 20});
    TcxPopupWindow Popup(nullptr);
    Popup.OwnerBounds = {100, 100, 200, 120};
    Popup.SetBounds(0, 0, 80, 40);
    Popup.Popup();
    Popup.Perform(pw::WM_ACTIVATE, pw::WA_ACTIVE, static_cast<pc::LPARAM>(Opener.Handle()));
    EXPECT_EQ(Opener.Count(pw::WM_NCACTIVATE), 1);
    EXPECT_TRUE(Popup.Visible());

    Popup.Perform(pw::WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(Opener.Count(pw::WM_NCACTIVATE), 2);
    EXPECT_FALSE(Popup.Visible());
}

// The user's own sequence: the form in use opens the popup, which takes the activation while the
// form's caption still looks active; switching to another application closes the popup and the
// form's caption goes inactive with it.
TEST_F(CxPopupWindowTest, SwitchingToAnotherApplicationClosesThePopupOverAnActiveLookingOpener) {
    pf::TForm& Opener = Form();
    testsupport::InputDriver Input;
    Input.ActivateWindow(Opener.Handle());
    ASSERT_EQ(pw::GetActiveWindow(), Opener.Handle());
    TcxPopupWindow Popup(nullptr);
    Popup.OwnerBounds = {150, 150, 250, 170};
    Popup.SetBounds(0, 0, 80, 40);
    Popup.Popup();
    pw::SetActiveWindow(Popup.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetActiveWindow(), Popup.Handle());
    EXPECT_EQ(Popup.PreviousActiveWindow(), Opener.Handle());
    EXPECT_TRUE(pw::IsFrameActive(Opener.Handle()));

    Input.DeactivateApplication();
    EXPECT_FALSE(Popup.Visible());
    EXPECT_FALSE(pw::IsWindowVisible(Popup.Handle()));
    EXPECT_FALSE(pw::IsFrameActive(Opener.Handle()));
}

TEST_F(CxPopupWindowTest, TheDragImageBelongsToTheFormInUse) {
    pf::TForm& Active = Form();
    ASSERT_EQ(pf::Screen().ActiveForm(), &Active);
    TcxCustomDragImage Image(nullptr);
    Image.HandleNeeded();
    EXPECT_EQ(pw::GetWindow(Image.Handle(), pw::GW_OWNER), Active.Handle());
}

// Shown, the drag image comes up over the form in use and leaves it active.
TEST_F(CxPopupWindowTest, TheDragImageShowsWithoutTakingTheActivation) {
    pf::TForm& Active = Form();
    pw::SetActiveWindow(Active.Handle());
    pc::ProcessMessages();
    ASSERT_EQ(pw::GetActiveWindow(), Active.Handle());
    TcxCustomDragImage Image(nullptr);
    Image.SetBounds(150, 150, 40, 30);
    Image.Show();
    pc::ProcessMessages();
    EXPECT_TRUE(Image.Visible());
    EXPECT_TRUE(pw::IsWindowVisible(Image.Handle()));
    EXPECT_EQ(pw::GetActiveWindow(), Active.Handle());
    EXPECT_TRUE(Active.Active());
}

// A drag image painted in pure red, to see how much of it shows.
class TRedDragImage : public TcxCustomDragImage {
public:
    using TcxCustomDragImage::TcxCustomDragImage;

protected:
    void Paint() override {
        const TRect R = ClientRect();
        const pg::HBRUSH Red = pg::CreateSolidBrush(pg::RGB(255, 0, 0));
        pg::FillRect(Canvas().Handle(), &R, Red);
        pg::DeleteObject(Red);
    }
};

// The drag image lets what lies beneath show through: 180 parts of 255 are its own.
TEST_F(CxPopupWindowTest, TheDragImageIsSeenThrough) {
    Form();
    testsupport::PumpUntilIdle();
    const pg::COLORREF Beneath = testsupport::ScreenPixel({160, 160});
    TRedDragImage Image(nullptr);
    Image.SetBounds(150, 150, 40, 30);
    Image.Show();
    testsupport::PumpUntilIdle();
    const pg::COLORREF Seen = testsupport::ScreenPixel({160, 160});
    const double A = 180 / 255.0;
    EXPECT_NEAR(pg::GetRValue(Seen), 255 * A + pg::GetRValue(Beneath) * (1 - A), 1);
    EXPECT_NEAR(pg::GetGValue(Seen), pg::GetGValue(Beneath) * (1 - A), 1);
    EXPECT_NEAR(pg::GetBValue(Seen), pg::GetBValue(Beneath) * (1 - A), 1);
}

TEST_F(CxPopupWindowTest, TheDragImageLetsTheMouseThrough) {
    TcxCustomDragImage Image(nullptr);
    EXPECT_EQ(Image.Perform(pw::WM_NCHITTEST, 0, 0), pw::HTTRANSPARENT);
}

// A click where the drag image shows lands on the window beneath it.
TEST_F(CxPopupWindowTest, AClickOnTheDragImageReachesTheWindowBeneath) {
    TCountingControl& Beneath = MakeControl({20, 20, 220, 120});
    testsupport::PumpUntilIdle();
    const TPoint At = Beneath.ClientToScreen({50, 40});
    TcxCustomDragImage Image(nullptr);
    Image.SetBounds(At.X - 20, At.Y - 15, 40, 30);
    Image.Show();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(pw::IsWindowVisible(Image.Handle()));
    testsupport::InputDriver Input;
    Input.Click(At);
    EXPECT_EQ(Beneath.Count(pw::WM_LBUTTONDOWN), 1);
    EXPECT_EQ(Beneath.Count(pw::WM_LBUTTONUP), 1);
}

// The size frame shows a hatch of black and white pixels along its edges, and what lies beneath
// through its middle.
TEST_F(CxPopupWindowTest, TheSizeFrameShowsAHatchedFrameWithTheScreenShowingThroughItsMiddle) {
    Form();
    testsupport::PumpUntilIdle();
    const pg::COLORREF Beneath = testsupport::ScreenPixel({250, 230});
    TcxSizeFrame Frame(3);
    Frame.HandleNeeded();
    Frame.DrawSizeFrame({200, 200, 300, 260});
    Frame.Show();
    testsupport::PumpUntilIdle();
    const pg::COLORREF Black = 0, White = 0xFFFFFF;
    EXPECT_EQ(testsupport::ScreenPixel({200, 200}), Black);
    EXPECT_EQ(testsupport::ScreenPixel({201, 200}), White);
    EXPECT_EQ(testsupport::ScreenPixel({200, 201}), White);
    EXPECT_EQ(testsupport::ScreenPixel({201, 201}), Black);
    EXPECT_EQ(testsupport::ScreenPixel({202, 240}), Black);
    EXPECT_EQ(testsupport::ScreenPixel({299, 259}), Black);
    EXPECT_EQ(testsupport::ScreenPixel({250, 230}), Beneath);
    EXPECT_EQ(testsupport::ScreenPixel({203, 203}), Beneath);
}

// Shaped first and shown after, as a sizing starts: the frame is still a frame, with the screen
// showing through its middle.
TEST_F(CxPopupWindowTest, ASizeFrameShapedBeforeItsWindowIsMadeShowsAsAFrame) {
    Form();
    testsupport::PumpUntilIdle();
    const pg::COLORREF Beneath = testsupport::ScreenPixel({250, 230});
    TcxSizeFrame Frame(3);
    Frame.DrawSizeFrame({200, 200, 300, 260});
    Frame.Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(testsupport::ScreenPixel({200, 200}), pg::COLORREF{0});
    EXPECT_EQ(testsupport::ScreenPixel({299, 259}), pg::COLORREF{0});
    EXPECT_EQ(testsupport::ScreenPixel({250, 230}), Beneath);
    EXPECT_EQ(testsupport::ScreenPixel({203, 203}), Beneath);
}

// The size frame's canvas brush is its hatch: what is filled with it shows alternating black and
// white pixels.
TEST_F(CxPopupWindowTest, TheSizeFramesCanvasBrushIsItsHatch) {
    TcxSizeFrame Frame(3);
    const pg::HBITMAP Target = pg::CreateBitmap(4, 2, 1, 32, nullptr);
    const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    const pg::HGDIOBJ Old = pg::SelectObject(DC, Target);
    const TRect R{0, 0, 4, 2};
    pg::FillRect(DC, &R, Frame.Canvas().Brush().Handle());
    pg::SelectObject(DC, Old);
    pg::DeleteDC(DC);
    std::vector<pg::COLORREF> Seen;
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 4; ++X)
            Seen.push_back(pg::PixelToColor(pg::BitmapSurface(Target)->Pixel(X, Y) & 0xFFFFFF));
    pg::DeleteObject(Target);
    const pg::COLORREF B = 0, W = 0xFFFFFF;
    EXPECT_EQ(Seen, (std::vector<pg::COLORREF>{B, W, B, W, W, B, W, B}));
}

TEST_F(CxPopupWindowTest, TheSizeFrameRebuildsItsRegionFromItsSizeOnEverySetBounds) {
    TcxSizeFrame Frame(3);
    Frame.HandleNeeded();
    Frame.DrawSizeFrame({10, 10, 110, 60});
    const pg::HRGN Region = Frame.FrameRegion().Handle();
    EXPECT_TRUE(pg::PtInRegion(Region, 1, 1));
    EXPECT_TRUE(pg::PtInRegion(Region, 98, 48));
    EXPECT_FALSE(pg::PtInRegion(Region, 50, 25));

    Frame.SetBounds(10, 10, 200, 100);
    EXPECT_TRUE(pg::PtInRegion(Frame.FrameRegion().Handle(), 197, 97));
    EXPECT_TRUE(pg::PtInRegion(Frame.FrameRegion().Handle(), 100, 1));
    EXPECT_FALSE(pg::PtInRegion(Frame.FrameRegion().Handle(), 100, 50));
    EXPECT_FALSE(pg::PtInRegion(Frame.FrameRegion().Handle(), 3, 3));

    // Too small for a frame: the last shape stays.
    Frame.SetBounds(10, 10, 5, 5);
    EXPECT_TRUE(pg::PtInRegion(Frame.FrameRegion().Handle(), 197, 97));
}

} // namespace
} // namespace toolkit::base::test
