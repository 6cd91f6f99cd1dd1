/*
 * Tests the floating bar frame's painting: the caption height, which corner the size grip takes
 * beside a reference rectangle, the grip and the close button drawn on test surfaces, and the
 * whole frame drawn over a real, shown form. Surface tests start from a Blank-filled TestSurface,
 * so any pixel still Blank was left untouched. DrawSizeGripInCorner, DrawFloatingCloseButton and
 * DrawFloatingFrame hand back the rectangles they used through their reference arguments, and the
 * tests probe pixels at positions derived from those rectangles. Window tests show a form, pump
 * messages until idle, draw over it and read its pixels back.
 */
#include "toolkit/bars/painters/dx_bar_floating_frame.h"

#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/component.h"
#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/frame_controls.h"
#include "platform/gdi/objects.h"
#include "platform/win/painting.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
using toolkit::base::testing_support::ClassicColors;
using toolkit::base::testing_support::TestSurface;

// A fill colour none of the routines is expected to paint, so it marks pixels they left alone.
constexpr pg::COLORREF Blank = pg::RGB(1, 2, 3);

// Read at each call, so it gives the button face in effect while the test's ClassicColors is
// alive.
pg::COLORREF Face() {
    return pg::GetSysColor(pg::COLOR_BTNFACE);
}

TEST(FloatingFrameTest, TheCaptionHeightIsTheTallerOfTheScrollBarAndTheSmallCaptionAndTheLine) {
    ClassicColors Colors;
    // Scroll bar height plus 2 against the small caption height, the larger plus one line: a
    // scroll bar of 17 and a caption of 18 give max(19, 18) + 1 = 20.
    const int Expected = std::max(pg::GetSystemMetrics(pg::SM_CYHSCROLL) + 2,
                                  pg::GetSystemMetrics(pg::SM_CYSMCAPTION)) +
                         1;
    EXPECT_EQ(GetFloatingCaptionHeight(), Expected);
}

// A window rectangle and the corner number GetSizeGripCorner should choose for it.
struct CornerCase {
    const char* Name;
    pg::TRect Window;
    int Corner;
};

class SizeGripCornerTest : public ::testing::TestWithParam<CornerCase> {};

// Against a reference of (100, 100, 500, 400).
TEST_P(SizeGripCornerTest, TheGripFacesTheRoomBesideTheWindow) {
    EXPECT_EQ(GetSizeGripCorner(GetParam().Window, {100, 100, 500, 400}), GetParam().Corner);
}

// With corners numbered as GripInCornerTest reads them (1 and 3 right, 2 and 3 bottom), a window
// left of and above the reference gets its grip bottom right (3), and one right of and below it
// gets it top left (0).
INSTANTIATE_TEST_SUITE_P(Places, SizeGripCornerTest,
                         ::testing::Values(CornerCase{"LeftAndAbove", {120, 120, 200, 200}, 3},
                                           CornerCase{"LeftAndBelow", {120, 350, 200, 450}, 1},
                                           CornerCase{"RightAndAbove", {500, 120, 600, 200}, 2},
                                           CornerCase{"RightAndBelow", {500, 350, 600, 450}, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class GripInCornerTest : public ::testing::TestWithParam<int> {};

TEST_P(GripInCornerTest, TheGripTakesItsCornerWithAFaceMarginOnItsOuterSides) {
    ClassicColors Colors;
    const int Corner = GetParam();
    // Corner 0 is top left, 1 top right, 2 bottom left, 3 bottom right.
    const bool Right = Corner == 1 || Corner == 3, Bottom = Corner == 2 || Corner == 3;
    TestSurface S(60, 40, Blank);
    pg::TRect R{0, 0, 60, 40};
    // R is narrowed to the grip, a vertical scroll bar's width by a horizontal one's height in the
    // chosen corner, which the next check confirms.
    DrawSizeGripInCorner(S.DC(), R, Corner);
    const int W = pg::GetSystemMetrics(pg::SM_CXVSCROLL),
              H = pg::GetSystemMetrics(pg::SM_CYHSCROLL);
    EXPECT_EQ(
        R, (pg::TRect{Right ? 60 - W : 0, Bottom ? 40 - H : 0, Right ? 60 : W, Bottom ? 40 : H}));
    // The outer column and row are button face; nothing outside the grip was touched.
    const int OuterX = Right ? R.Right - 1 : R.Left, OuterY = Bottom ? R.Bottom - 1 : R.Top;
    EXPECT_EQ(S.At(OuterX, (R.Top + R.Bottom) / 2), Face());
    EXPECT_EQ(S.At((R.Left + R.Right) / 2, OuterY), Face());
    // The surface corner opposite the grip must still be Blank.
    EXPECT_EQ(S.At(Right ? 0 : 59, Bottom ? 0 : 39), Blank);
    // The grip's diagonal lines lie towards its corner: all its shadow ink is in the triangle
    // on the corner's side of the other diagonal.
    int Near = 0, Far = 0;
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            if (S.At(X, Y) == Shadow) {
                // DX and DY count from the grip's side away from its corner, so pixels near the
                // corner have large sums; the threshold (W + H) / 2 - 1 is the other diagonal, 16
                // when both metrics are 17.
                const int DX = Right ? X - R.Left : R.Right - 1 - X;
                const int DY = Bottom ? Y - R.Top : R.Bottom - 1 - Y;
                (DX + DY >= (W + H) / 2 - 1 ? Near : Far) += 1;
            }
    EXPECT_GT(Near, 0);
    EXPECT_EQ(Far, 0);
}

INSTANTIATE_TEST_SUITE_P(Corners, GripInCornerTest, ::testing::Values(0, 1, 2, 3));

// TopLeft and BottomRight are system colour indices, passed through GetSysColor before comparing.
struct CloseCase {
    const char* Name;
    bool Highlighted, Flat, Pressed;
    // The colour of the button's outer ring's top-left and bottom-right.
    int TopLeft, BottomRight;
};

class FloatingCloseButtonTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(FloatingCloseButtonTest, TheButtonStandsAwayFromTheGripAndRisesOnlyWhenHighlighted) {
    ClassicColors Colors;
    const CloseCase& C = GetParam();
    TestSurface S(80, 20, Blank);
    pg::TRect Strip{0, 0, 80, 20};
    // Corner 0 puts the button at the strip's right; Strip comes back as the button, SM_CXSMSIZE
    // wide and one pixel taller, centred: a size of 18 in 20 rows gives Top (20 - 19) / 2 = 0.
    DrawFloatingCloseButton(S.DC(), Strip, C.Highlighted, 0, C.Flat, C.Pressed);
    const int Size = pg::GetSystemMetrics(pg::SM_CXSMSIZE);
    const int Top = (20 - (Size + 1)) / 2;
    EXPECT_EQ(Strip, (pg::TRect{80 - Size, Top, 80, Top + Size + 1}));
    pg::TRect Ring = Strip;
    // The outer ring lies one pixel in from the sides and two from the top and bottom of the
    // returned rectangle.
    pg::InflateRect(Ring, -1, -2);
    EXPECT_EQ(S.At(Ring.Left, Ring.Top), pg::GetSysColor(C.TopLeft));
    EXPECT_EQ(S.At(Ring.Right - 1, Ring.Bottom - 1), pg::GetSysColor(C.BottomRight));
    // Inside it a second rim of the face, in every state, over whatever lay there.
    pg::TRect Inner = Ring;
    pg::InflateRect(Inner, -1, -1);
    EXPECT_EQ(S.At(Inner.Left, Inner.Top), Face());
    EXPECT_EQ(S.At(Inner.Right - 1, Inner.Bottom - 1), Face());
    // A top-right corner puts it at the strip's left.
    TestSurface T(80, 20, Blank);
    pg::TRect Left{0, 0, 80, 20};
    // Corner 1 moves the button to the strip's left edge, so the far right pixel stays Blank.
    DrawFloatingCloseButton(T.DC(), Left, C.Highlighted, 1, C.Flat, C.Pressed);
    EXPECT_EQ(Left.Left, 0);
    EXPECT_EQ(T.At(79, 10), Blank);
}

// Normal and flat hot show the face at both ring corners, hot is raised (highlight then shadow)
// and pressed reverses that.
INSTANTIATE_TEST_SUITE_P(
    States, FloatingCloseButtonTest,
    ::testing::Values(
        CloseCase{"Normal", false, false, false, pg::COLOR_BTNFACE, pg::COLOR_BTNFACE},
        CloseCase{"Hot", true, false, false, pg::COLOR_BTNHIGHLIGHT, pg::COLOR_BTNSHADOW},
        CloseCase{"Pressed", true, false, true, pg::COLOR_BTNSHADOW, pg::COLOR_BTNHIGHLIGHT},
        CloseCase{"FlatHot", true, true, false, pg::COLOR_BTNFACE, pg::COLOR_BTNFACE}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// In a button of another size than the classic 22 the flat cross sits one pixel lower than the
// system draws it in the button's inner rim.
TEST(FloatingFrameTest, TheCloseCrossSitsOnePixelLowerInAButtonOfAnotherSize) {
    ClassicColors Colors;
    // The shift only applies away from 22, so the test stops here if the metric is 22.
    ASSERT_NE(pg::GetSystemMetrics(pg::SM_CXSMSIZE), 22);
    TestSurface S(80, 20, Blank);
    pg::TRect Button{0, 0, 80, 20};
    DrawFloatingCloseButton(S.DC(), Button, false, 0, false, false);
    pg::TRect Inner = Button;
    // One pixel inside the ring, the rectangle the reference cross is drawn into on the plain
    // surface.
    pg::InflateRect(Inner, -2, -3);
    TestSurface Plain(80, 20, Blank);
    pg::TRect Glyph = Inner;
    pg::DrawFrameControl(Plain.DC(), &Glyph, pg::DFC_CAPTION,
                         pg::DFCS_CAPTIONCLOSE | pg::DFCS_FLAT);
    int Differing = 0;
    for (int Y = Inner.Top + 2; Y < Inner.Bottom - 1; ++Y)
        for (int X = Inner.Left + 1; X < Inner.Right - 1; ++X)
            if (S.At(X, Y) != Plain.At(X, Y - 1)) ++Differing;
    EXPECT_EQ(Differing, 0);
}

// The caller's drawing goes on afterwards under its own clip: the button's clip goes with it.
TEST(FloatingFrameTest, TheCloseButtonLeavesTheCallersClipAsItFoundIt) {
    ClassicColors Colors;
    const pg::COLORREF Red = pg::RGB(200, 0, 0);
    const pg::HBRUSH Paint = pg::CreateSolidBrush(Red);
    const pg::TRect All{0, 0, 80, 20};
    {
        SCOPED_TRACE("no clip before");
        TestSurface S(80, 20, Blank);
        pg::TRect Strip = All;
        DrawFloatingCloseButton(S.DC(), Strip, true, 0, false, false);
        // With no clip before the call, the fill afterwards must reach every corner of the
        // surface.
        pg::FillRect(S.DC(), &All, Paint);
        EXPECT_EQ(S.At(5, 5), Red);
        EXPECT_EQ(S.At(79, 19), Red);
    }
    {
        SCOPED_TRACE("the left half clipped before");
        TestSurface S(80, 20, Blank);
        // Only the left half may be painted; the button lands in the right half.
        pg::IntersectClipRect(S.DC(), 0, 0, 40, 20);
        pg::TRect Strip = All;
        DrawFloatingCloseButton(S.DC(), Strip, true, 0, false, false);
        // The button lies in the right half: nothing of it was drawn.
        EXPECT_EQ(S.At(Strip.Left + 1, Strip.Top + 2), Blank);
        pg::FillRect(S.DC(), &All, Paint);
        EXPECT_EQ(S.At(5, 5), Red);
        EXPECT_EQ(S.At(39, 10), Red);
        // Still Blank after the fill, so the half-width clip was back in place when the call
        // returned.
        EXPECT_EQ(S.At(41, 10), Blank);
    }
    pg::DeleteObject(Paint);
}

TEST(FloatingFrameTest, InABottomCornerTheCloseButtonSitsOnePixelLower) {
    ClassicColors Colors;
    const int Size = pg::GetSystemMetrics(pg::SM_CXSMSIZE);
    // The same centring as in the top corners; the bottom corners must land one row below it.
    const int Centred = (20 - (Size + 1)) / 2;
    for (const int Corner : {2, 3}) {
        SCOPED_TRACE(Corner);
        TestSurface S(80, 20, Blank);
        pg::TRect R{0, 0, 80, 20};
        DrawFloatingCloseButton(S.DC(), R, false, Corner, false, false);
        EXPECT_EQ(R.Top, Centred + 1);
        EXPECT_EQ(R.Height(), Size + 1);
        EXPECT_EQ(R.Width(), Size);
        if (Corner == 3)
            EXPECT_EQ(R.Left, 0);
        else
            EXPECT_EQ(R.Right, 80);
    }
}

// A window whose frame the routine draws over whatever its own painting left.
class FloatingFrameWindowTest : public ::testing::Test {
protected:
    // The form is owned by the root component; showing it and pumping until idle lets the window
    // be created and painted before a test draws over it.
    FloatingFrameWindowTest() : FRoot(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &FRoot->Own<pf::TForm>();
        Form->SetBounds(100, 100, 160, 90);
        Form->Show();
        testsupport::PumpUntilIdle();
    }
    ~FloatingFrameWindowTest() override {
        // Destroying the root destroys the form, and pumping lets that finish before the next test
        // begins.
        FRoot.reset();
        testsupport::PumpUntilIdle();
    }
    pg::COLORREF At(int X, int Y) {
        const auto Surface = pw::WindowSurface(Form->Handle());
        // The top byte of the surface pixel is masked off before it is turned into a colour.
        return pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF);
    }

    ClassicColors Colors;
    std::unique_ptr<pc::TComponent> FRoot;
    pf::TForm* Form = nullptr;
};

TEST_F(FloatingFrameWindowTest, WithoutACaptionOnlyTheThinFrameIsDrawn) {
    // Both start non-empty, so the checks below show that the routine empties them when there is
    // no caption.
    pg::TRect Grip{1, 1, 2, 2}, Close{1, 1, 2, 2};
    DrawFloatingFrame(Form->Handle(), false, true, 1, Grip, Close, false, false);
    EXPECT_TRUE(pg::IsRectEmpty(Grip));
    EXPECT_TRUE(pg::IsRectEmpty(Close));
    // The form is 160 by 90, so (0, 0) and (159, 89) lie on the flat frame, drawn in button
    // shadow.
    EXPECT_EQ(At(0, 0), pg::GetSysColor(pg::COLOR_BTNSHADOW));
    EXPECT_EQ(At(159, 89), pg::GetSysColor(pg::COLOR_BTNSHADOW));
}

// Pressed while the mouse is away: the button is raised, not sunk; pressed under the mouse it
// is sunk.
TEST_F(FloatingFrameWindowTest, ThePressedCloseButtonSinksOnlyUnderTheMouse) {
    struct Case {
        const char* Name;
        bool Hot;
        int TopLeft;
    };
    for (const Case& C : {Case{"away", false, pg::COLOR_BTNHIGHLIGHT},
                          Case{"under the mouse", true, pg::COLOR_BTNSHADOW}}) {
        SCOPED_TRACE(C.Name);
        pg::TRect Grip, Close;
        DrawFloatingFrame(Form->Handle(), true, false, 0, Grip, Close, C.Hot, true);
        // One in and two down from the close rectangle's corner is the outer ring's top-left, as
        // in the surface test.
        EXPECT_EQ(At(Close.Left + 1, Close.Top + 2), pg::GetSysColor(C.TopLeft));
    }
}

// The strip's face is filled around the grip and the close button, not over them.
TEST_F(FloatingFrameWindowTest, TheStripsFaceLeavesTheGripsInk) {
    pg::TRect Grip, Close;
    DrawFloatingFrame(Form->Handle(), true, false, 1, Grip, Close, false, false);
    ASSERT_FALSE(pg::IsRectEmpty(Grip));
    // Grown by 2 into the strip, held at the frame.
    EXPECT_EQ(Grip.Width(), pg::GetSystemMetrics(pg::SM_CXVSCROLL) + 2);
    const pg::COLORREF Shadow = pg::GetSysColor(pg::COLOR_BTNSHADOW);
    int Ink = 0;
    for (int Y = Grip.Top; Y < Grip.Bottom; ++Y)
        for (int X = Grip.Left; X < Grip.Right; ++X)
            if (At(X, Y) == Shadow) ++Ink;
    EXPECT_GT(Ink, 0);
}

struct FrameCase {
    const char* Name;
    int Corner;
    bool Flat;
};

class FloatingFrameCornerTest : public FloatingFrameWindowTest,
                                public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FloatingFrameCornerTest, TheStripTheGripAndTheCloseButtonTakeTheirSides) {
    const FrameCase& C = GetParam();
    pg::TRect Grip, Close;
    DrawFloatingFrame(Form->Handle(), true, C.Flat, C.Corner, Grip, Close, true, false);
    const bool Right = C.Corner == 1 || C.Corner == 3, Bottom = C.Corner == 2 || C.Corner == 3;
    const int Height = GetFloatingCaptionHeight();
    // A flat frame is drawn in button shadow, a raised one in the window frame colour.
    const pg::COLORREF Frame =
        pg::GetSysColor(C.Flat ? pg::COLOR_BTNSHADOW : pg::COLOR_WINDOWFRAME);
    EXPECT_EQ(At(0, 45), Frame);
    // The line between the strip and the client area.
    EXPECT_EQ(At(80, Bottom ? 89 - Height : Height), Frame);
    // The grip at the corner's side, the close button at the other; the strip between is face.
    EXPECT_EQ(Right ? Grip.Right : Grip.Left, Right ? 159 : 1);
    EXPECT_EQ(Right ? Close.Left : Close.Right, Right ? 1 : 159);
    EXPECT_EQ(Bottom ? Grip.Bottom : Grip.Top, Bottom ? 89 : 1);
    EXPECT_TRUE(Bottom ? Close.Top > 89 - Height : Close.Bottom < Height + 1);
    EXPECT_EQ(At(80, Bottom ? 89 - Height / 2 : Height / 2), Face());
    // Hot: a raised edge unless flat.
    EXPECT_EQ(At(Close.Left + 1, Close.Top + 2),
              C.Flat ? Face() : pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));

    // Each case's window is saved as a PNG named after it, and the test checks only that saving
    // succeeds.
    testsupport::TempFolder Folder("floating_frame");
    EXPECT_TRUE(
        testsupport::SaveWindowPng(Form->Handle(), Folder.PathOf(std::string(C.Name) + ".png")));
}

// The top corners are drawn raised and the bottom ones flat, so each frame style is seen with the
// strip at both top and bottom.
INSTANTIATE_TEST_SUITE_P(Corners, FloatingFrameCornerTest,
                         ::testing::Values(FrameCase{"TopLeft", 0, false},
                                           FrameCase{"TopRight", 1, false},
                                           FrameCase{"BottomLeft", 2, true},
                                           FrameCase{"BottomRight", 3, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace toolkit::bars
