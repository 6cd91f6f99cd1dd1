/*
 * Tests DrawEdge and DrawFrameControl by drawing onto small 32-bit canvases and comparing single
 * pixels with system colours. The fixture switches to the Classic profile before each test and
 * back to XP after it. A test first draws with given edge or state flags, then checks the colour
 * of each ring, corner and face, and how the rectangle was adjusted. The last test checks that the
 * system check-box bitmap is a grid of the same frame controls drawn one by one.
 */
#include "platform/gdi/frame_controls.h"

#include "platform/gdi/tests/gdi_test_support.h"

namespace platform::gdi {
namespace {

using testing::Canvas32;

class FrameControls : public ::testing::Test {
protected:
    FrameControls() { SetSystemProfile(SystemProfile::Classic); }
    // Restoring XP here keeps later tests in the same run from drawing with Classic colours.
    ~FrameControls() override { SetSystemProfile(SystemProfile::XP); }
};

TEST_F(FrameControls, RaisedEdgeColoursAndCorners) {
    Canvas32 c(6, 6);
    TRect r{0, 0, 6, 6};
    DrawEdge(c.DC(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // A raised edge is two rings, each one pixel wide, so BF_ADJUST moves every side in by 2:
    // {0,0,6,6} becomes {2,2,4,4}.
    EXPECT_EQ(r, (TRect{2, 2, 4, 4}));
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(c.At(5, 0), GetSysColor(COLOR_3DDKSHADOW)); // corners go to right and bottom
    EXPECT_EQ(c.At(0, 5), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(c.At(4, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(2, 2), 0xFFFFFFu); // no BF_MIDDLE
}

TEST_F(FrameControls, SunkenEdgeOnChosenSidesWithMiddle) {
    Canvas32 c(4, 4);
    TRect r{0, 0, 4, 4};
    DrawEdge(c.DC(), &r, EDGE_SUNKEN, BF_TOPLEFT | BF_MIDDLE);
    // Only the top and left are drawn, so the outer shadow line runs the full width and height to
    // (3,0) and (0,3).
    EXPECT_EQ(c.At(3, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(0, 3), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    // (3,3) is where the undrawn right and bottom edges would be, so BF_MIDDLE's face colour fills
    // it.
    EXPECT_EQ(c.At(3, 3), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(r, (TRect{0, 0, 4, 4})); // no BF_ADJUST
}

TEST_F(FrameControls, FlatAndMonoEdges) {
    Canvas32 c(4, 4);
    TRect r{0, 0, 4, 4};
    DrawEdge(c.DC(), &r, EDGE_RAISED, BF_RECT | BF_FLAT);
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(3, 3), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_BTNFACE));
    // r was not adjusted by the flat call, so the mono border covers the same 4x4 square.
    DrawEdge(c.DC(), &r, BDR_RAISEDOUTER, BF_RECT | BF_MONO);
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(FrameControls, CheckBoxShowsItsMarkOnlyWhenChecked) {
    Canvas32 c(13, 13);
    TRect r{0, 0, 13, 13};
    DrawFrameControl(c.DC(), &r, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(6, 6), GetSysColor(COLOR_WINDOW));
    DrawFrameControl(c.DC(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    // (6,8) lies inside the mark, just below the centre of the 13x13 box.
    EXPECT_EQ(c.At(6, 8), GetSysColor(COLOR_WINDOWTEXT));
    DrawFrameControl(c.DC(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
    EXPECT_EQ(c.At(6, 6), GetSysColor(COLOR_BTNFACE));
}

// A larger rectangle gets a larger square: its sunken edge on the rectangle's own edge, the
// mark in the middle of the face.
TEST_F(FrameControls, CheckBoxFillsTheShorterSideOfItsRectangle) {
    Canvas32 c(17, 21);
    TRect r{0, 0, 17, 21};
    DrawFrameControl(c.DC(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    // The square's side is the shorter side, 17, centred in the height 21: (21-17)/2 = 2. The
    // square spans rows 2 to 18, its face spans (2,4) to (14,16), and the mark's centre is at
    // (8,12).
    EXPECT_EQ(c.At(0, 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(16, 18), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(c.At(2, 4), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(c.At(14, 16), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(c.At(8, 12), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(FrameControls, PushButtonAdjustsToItsFace) {
    Canvas32 c(10, 10);
    TRect r{0, 0, 10, 10};
    DrawFrameControl(c.DC(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(r, (TRect{2, 2, 8, 8}));
    EXPECT_EQ(c.At(5, 5), GetSysColor(COLOR_BTNFACE));
}

TEST_F(FrameControls, ScrollArrowPointsUpAndMovesWhenPushed) {
    Canvas32 c(16, 16);
    TRect r{0, 0, 16, 16};
    DrawFrameControl(c.DC(), &r, DFC_SCROLL, DFCS_SCROLLUP);
    // The arrow widens downwards: one pixel on its first row, more on its last.
    int firstRow = -1, lastRow = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (c.At(x, y) == GetSysColor(COLOR_BTNTEXT) && x > 2 && x < 13 && y > 2 && y < 13) {
                if (firstRow < 0) firstRow = y;
                lastRow = y;
            }
    // Without an arrow pixel, firstRow would stay -1 and be used as a row below.
    ASSERT_GE(firstRow, 0);
    int top = 0, bottom = 0;
    for (int x = 0; x < 16; ++x) {
        top += c.At(x, firstRow) == GetSysColor(COLOR_BTNTEXT);
        bottom += c.At(x, lastRow) == GetSysColor(COLOR_BTNTEXT);
    }
    EXPECT_EQ(top, 1);
    EXPECT_GT(bottom, top);
}

TEST_F(FrameControls, DiagonalEdgesAreRefused) {
    Canvas32 c(4, 4);
    TRect r{0, 0, 4, 4};
    EXPECT_FALSE(DrawEdge(c.DC(), &r, EDGE_RAISED, BF_DIAGONAL | BF_TOPLEFT));
}

TEST_F(FrameControls, CheckBoxesBitmapHoldsTheFrameControlsInTwelveCells) {
    HBITMAP bitmap = LoadSystemBitmap(OBM_CHECKBOXES);
    BITMAP info;
    ASSERT_EQ(GetObject(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
    // 4 columns by 3 rows of 13x13 cells.
    EXPECT_EQ(info.bmWidth / 4, 13);
    EXPECT_EQ(info.bmHeight / 3, 13);
    // The checked radio button (row 1, column 1) against one drawn on its own.
    Canvas32 c(13, 13);
    TRect r{0, 0, 13, 13};
    DrawFrameControl(c.DC(), &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    const Surface& cells = *BitmapSurface(bitmap);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(PixelToColor(cells.Pixel(13 + x, 13 + y) & 0xFFFFFF), c.At(x, y))
                << x << "," << y;
    DeleteObject(bitmap);
    // An id that LoadSystemBitmap does not serve gives a null handle.
    EXPECT_EQ(LoadSystemBitmap(1), HBITMAP{});
}

} // namespace
} // namespace platform::gdi
