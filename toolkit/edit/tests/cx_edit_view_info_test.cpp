/*
 * Checks painting and hit testing on an edit view info that has no editor, with its fields set by
 * hand. A shared case table maps in-place, owner-handler, transparency and native-style inputs to
 * a background kind. The same table drives pixel checks of DrawEditBackground on a test surface,
 * one panel per case, including how the clip is kept or restored. Other tests cover where the hot
 * button's hint is shown, Office11 gradient button faces by state, and down arrows compared pixel
 * by pixel against the standard painter's arrow. The last test covers button hit indices, part
 * rectangles and hot tracking.
 */
#include "toolkit/edit/cx_edit_view_info.h"

#include "toolkit/edit/cx_text_edit_properties.h"

#include "toolkit/base/cx_graphics.h"
#include "toolkit/base/cx_lf_kind_painters.h"
#include "toolkit/base/cx_lf_painter.h"
#include "toolkit/base/office11.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/forms/application.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace toolkit::edit {
namespace {

namespace pg = platform::gdi;
namespace tb = toolkit::base;
using tb::testing_support::TestSurface;

// The first five fields are inputs; Kind and Drawn are the expected GetBackgroundKind and
// IsEditBackgroundDrawn results.
struct BackgroundCase {
    const char* Name;
    bool Inplace;
    bool OwnerHandles;
    bool Transparent;
    bool NativeStyle;
    TcxEditBackgroundKind Kind;
    bool Drawn;
};

// Each case's view info, without an editor: what the kind depends on is set by hand.
void Prepare(TcxCustomEditViewInfo& V, const BackgroundCase& C, bool& Asked) {
    V.IsInplace = C.Inplace;
    V.TransparentBackground = C.Transparent;
    V.NativeStyle = C.NativeStyle;
    // The handler sets Handled either way. Given a canvas it paints lime over far more than any
    // panel, so the clip alone limits it. Given no canvas it only records that it was asked.
    if (C.OwnerHandles)
        V.OnDrawBackground = [&Asked](TcxCustomEditViewInfo*, TcxCanvas* Canvas, bool& Handled) {
            if (Canvas)
                Canvas->FillRect({0, 0, 1000, 1000}, pg::clLime);
            else
                Asked = true;
            Handled = true;
        };
}

// In place, an owner's handler wins, then transparency, and otherwise the background is filled. In
// a window of its own, transparency takes the parent's image, a native style fills, and otherwise
// the background is drawn with the editor. Only the owner-drawn, none and parent-image kinds count
// as drawn.
const BackgroundCase Cases[] = {
    {"in place, drawn by its owner", true, true, false, false, ebkOwnerDrawn, true},
    {"in place, transparent", true, false, true, false, ebkNone, true},
    {"in place", true, false, false, false, ebkFill, false},
    // The owner's handler only counts in place.
    {"own window, an owner's handler", false, true, false, false, ebkWithEditor, false},
    {"own window, transparent", false, false, true, false, ebkParentImage, true},
    {"own window, native", false, false, false, true, ebkFill, false},
    {"own window", false, false, false, false, ebkWithEditor, false},
};

TEST(EditBackgroundKind, FollowsInPlaceTransparencyAndTheNativeStyle) {
    for (const BackgroundCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TcxCustomEditViewInfo V;
        bool Asked = false;
        Prepare(V, C, Asked);
        EXPECT_EQ(V.GetBackgroundKind(), C.Kind);
        EXPECT_EQ(V.IsEditBackgroundDrawn(), C.Drawn);
        // The view info asks the handler without a canvas only in place, while working out the
        // kind.
        EXPECT_EQ(Asked, C.Inplace && C.OwnerHandles) << "asked without a canvas";
    }
}

// Each case paints into its own 40 x 20 panel: the outer rectangle is the panel's left 30
// pixels, the inner one (5, 5)-(35, 15) reaches past it.
TEST(EditBackgroundKind, DrawEditBackgroundPaintsByTheKindWithinTheClip) {
    tb::testing_support::ClassicColors Classic;
    constexpr int W = 40, H = 20;
    const int N = static_cast<int>(std::size(Cases));
    const pg::COLORREF Untouched = pg::RGB(1, 2, 3);
    // One panel per case, prefilled with an unusual colour that marks pixels nothing painted.
    TestSurface S(W * N, H, Untouched);
    tb::TcxCanvas Canvas(&S.Canvas());
    const pg::COLORREF Red = pg::RGB(255, 0, 0);
    for (int I = 0; I < N; ++I) {
        const BackgroundCase& C = Cases[I];
        TcxCustomEditViewInfo V;
        bool Asked = false;
        Prepare(V, C, Asked);
        const int X = I * W;
        V.SetBackgroundColor(Red);
        V.Bounds = {X, 0, X + 30, H};
        // The border, background and client rectangles are all inset 2 pixels inside the 30-pixel
        // bounds.
        V.BorderRect = V.BackgroundRect = V.ClientRect = {X + 2, 2, X + 28, H - 2};
        // With false the clip is not kept. The inner rectangle runs to X + 35, past the outer one
        // at X + 30.
        V.DrawEditBackground(Canvas, {X + 5, 5, X + 35, 15}, false, {X, 0, X + 30, H});
    }
    testsupport::TempFolder Folder("quintaron-edit-background-");
    // The image is written for inspection; only the save's success is checked.
    EXPECT_TRUE(S.Pixels().SavePng(Folder.PathOf("edit-background.png")));

    const pg::COLORREF Lime = pg::RGB(0, 255, 0);
    for (int I = 0; I < N; ++I) {
        const BackgroundCase& C = Cases[I];
        SCOPED_TRACE(C.Name);
        const int X = I * W;
        // Inside both rectangles: the owner's drawing, the fill, or (drawn with the editor)
        // its background rectangle filled.
        const pg::COLORREF Inside = C.Kind == ebkOwnerDrawn                        ? Lime
                                    : C.Kind == ebkFill || C.Kind == ebkWithEditor ? Red
                                                                                   : Untouched;
        EXPECT_EQ(S.At(X + 10, 10), Inside);
        // Past the outer rectangle, nothing.
        EXPECT_EQ(S.At(X + 32, 10), Untouched);
        // Outside the inner rectangle only the editor's own painting reaches its background.
        EXPECT_EQ(S.At(X + 3, 3), C.Kind == ebkWithEditor ? Red : Untouched);
    }
    // The clip is restored: a fill afterwards covers the whole surface.
    Canvas.FillRect({0, 0, W * N, H}, pg::clBlue);
    // (32, 10) is in the first panel past its outer rectangle; blue there shows that no clip from
    // drawing remains.
    EXPECT_EQ(S.At(32, 10), pg::RGB(0, 0, 255));
}

TEST(EditButtonHint, TheHotButtonsHintShowsInAHintWindowBelowTheCursor) {
    TcxTextEditProperties Properties(nullptr);
    Properties.Buttons().Add().SetHint("Opens the list");
    Properties.Buttons().Add();
    TcxCustomEditViewInfo V;
    V.Properties = &Properties;
    // Visible positions 0 and 1 map to collection items 0 and 1. Only item 0 has a hint.
    V.SetButtonCount(2);
    V.ButtonsInfo[0].Index = 0;
    V.ButtonsInfo[1].Index = 1;
    TestSurface S(10, 10);
    tb::TcxCanvas Canvas(&S.Canvas());
    std::string Text = "stale";
    TRect R{};
    bool MultiLine = false;
    // With no hot button the call fails and clears the text, which started as "stale".
    EXPECT_FALSE(V.NeedShowHint(Canvas, {300, 200}, R, MultiLine, Text)) << "no hot button";
    EXPECT_EQ(Text, "");
    V.ButtonsInfo[1].State = ebsSelected;
    EXPECT_FALSE(V.NeedShowHintAt(Canvas, {300, 200}, Text)) << "a hot button without a hint";
    V.ButtonsInfo[1].State = ebsNormal;
    V.ButtonsInfo[0].State = ebsSelected;
    ASSERT_TRUE(V.NeedShowHint(Canvas, {300, 200}, R, MultiLine, Text));
    EXPECT_EQ(Text, "Opens the list");
    const TRect Window = platform::forms::CalcHintRect(Text);
    EXPECT_GT(Window.Right, 0);
    // The hint window's top-left is the cursor point moved down by the cursor's height. Its size
    // is CalcHintRect's for the hint text.
    const int Below = 200 + tb::cxGetCursorSize().cy;
    EXPECT_EQ(R, (TRect{300, Below, 300 + Window.Right, Below + Window.Bottom}));
}

TEST(EditButtonBackground, AnOffice11GradientButtonShadesItsFaceByItsState) {
    // The Release object frees the Office11 colours when the test's scope ends.
    tb::dxOffice11InitColors();
    struct Release {
        ~Release() { tb::dxOffice11ReleaseColors(); }
    } Released;
    struct Case {
        const char* Name;
        TcxEditButtonStyle Style;
        TcxEditButtonState State;
        bool Gradient;
        bool UseEditColor;
        TColor Light, Dark; // clNone: the plain fill
        bool BelowTheTopLine;
    };
    // Only an Office11 button with gradient on, not disabled and not using the edit's colour, is
    // shaded. Normal shades from one pixel below the top of its bounds; hot and pressed shade from
    // the top. Every other case gets the plain fill.
    const Case Cases[] = {
        {"normal", btsOffice11, ebsNormal, true, false, tb::dxOffice11BarGradientLight(),
         tb::dxOffice11BarGradientDark(), true},
        {"hot", btsOffice11, ebsSelected, true, false, tb::dxOffice11HotGradientLight(),
         tb::dxOffice11HotGradientDark(), false},
        {"pressed", btsOffice11, ebsPressed, true, false, tb::dxOffice11DownGradientLight(),
         tb::dxOffice11DownGradientDark(), false},
        {"disabled", btsOffice11, ebsDisabled, true, false, pg::clNone, pg::clNone, false},
        {"no gradient", btsOffice11, ebsNormal, false, false, pg::clNone, pg::clNone, false},
        {"the edit's colour", btsOffice11, ebsNormal, true, true, pg::clNone, pg::clNone, false},
        {"ultra-flat", btsUltraFlat, ebsSelected, true, false, pg::clNone, pg::clNone, false},
    };
    const pg::COLORREF Fill = pg::RGB(255, 0, 0);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TestSurface S(20, 40, pg::RGB(1, 2, 3));
        tb::TcxCanvas Canvas(&S.Canvas());
        TcxCustomEditViewInfo V;
        TcxEditButtonViewInfo B;
        B.Bounds = {0, 0, 20, 40};
        B.ButtonStyle = C.Style;
        B.State = C.State;
        B.Gradient = C.Gradient;
        B.UseEditColor = C.UseEditColor;
        // Inside the button's one-pixel frame.
        const TRect R{1, 1, 19, 39};
        V.DrawButtonBackground(Canvas, B, R, Fill);
        // (0, 20) is left of R, so an untouched pixel there shows the drawing is clipped to R.
        EXPECT_EQ(S.At(0, 20), pg::RGB(1, 2, 3)) << "clipped to the rectangle";
        if (C.Light == pg::clNone) {
            EXPECT_EQ(S.At(10, 1), Fill);
            EXPECT_EQ(S.At(10, 38), Fill);
            continue;
        }
        TRect Face = B.Bounds;
        if (C.BelowTheTopLine) ++Face.Top;
        // Samples the top, middle and bottom rows against the gradient colour for the same face
        // and row.
        for (const int Y : {1, 20, 38})
            EXPECT_EQ(S.At(10, Y),
                      pg::ColorToRGB(tb::GetGradientColorAtPos(Face, Y, C.Light, C.Dark, false)))
                << Y;
        EXPECT_NE(S.At(10, 1), S.At(10, 38)) << "shaded from top to bottom";
    }
}

TEST(EditBackgroundKind, KeepingTheClipLetsTheFillReachTheInnerRectangle) {
    TestSurface S(40, 20, pg::RGB(1, 2, 3));
    tb::TcxCanvas Canvas(&S.Canvas());
    TcxCustomEditViewInfo V;
    V.IsInplace = true;
    V.SetBackgroundColor(pg::RGB(255, 0, 0));
    // With true the clip is kept, so the fill reaches (32, 10) inside the inner rectangle past the
    // outer 30, unlike the panels above. (3, 3), outside the inner rectangle, stays untouched.
    V.DrawEditBackground(Canvas, {5, 5, 35, 15}, true, {0, 0, 30, 20});
    EXPECT_EQ(S.At(32, 10), pg::RGB(255, 0, 0));
    EXPECT_EQ(S.At(3, 3), pg::RGB(1, 2, 3));
}

// A drop-down button's arrow is the standard look's arrow for a box as wide as the button (in
// place also as tall), centred on what the button's border leaves: its size follows the button.
TEST(EditButtonContent, ADownArrowIsTheStandardArrowOfABoxAsWideAsTheButton) {
    struct Case {
        const char* Name;
        TRect Bounds, Content;
        bool Inplace, Pressed;
        // Where the box lies: an odd difference leaves its extra pixel on the left, on the right
        // when pressed; pressed, the box moves down, and right when the difference is even.
        TRect Box;
        bool Disabled = false;
    };
    // Even: bounds 10-27 are 17 wide and content 12-25 is 13, a difference of 4, so the box
    // matches the bounds horizontally and takes the content's rows 2-15. Odd: 18 against 13 leaves
    // 5, and the box starts at 9. Pressed boxes move down to 3-16 and end at 28.
    const Case Cases[] = {
        {"even difference", {10, 0, 27, 17}, {12, 2, 25, 15}, false, false, {10, 2, 27, 15}},
        {"even, pressed", {10, 0, 27, 17}, {12, 2, 25, 15}, false, true, {11, 3, 28, 16}},
        {"odd difference", {10, 0, 28, 17}, {12, 2, 25, 15}, false, false, {9, 2, 27, 15}},
        {"odd, pressed", {10, 0, 28, 17}, {12, 2, 25, 15}, false, true, {10, 3, 28, 16}},
        {"in place", {10, 0, 27, 22}, {11, 1, 26, 21}, true, false, {10, 0, 27, 22}},
        // Embossed: the highlight one pixel down and right, the shadow over it.
        {"disabled", {10, 0, 27, 17}, {12, 2, 25, 15}, false, false, {10, 2, 27, 15}, true},
    };
    const pg::COLORREF Ink = pg::RGB(0, 0, 0);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TestSurface Drawn(40, 24, pg::RGB(255, 255, 255));
        TestSurface Expected(40, 24, pg::RGB(255, 255, 255));
        tb::TcxCanvas Canvas(&Drawn.Canvas());
        tb::TcxCanvas Reference(&Expected.Canvas());
        TcxCustomEditViewInfo V;
        V.IsInplace = C.Inplace;
        V.SetButtonCount(1);
        // Only the button's kind, bounds and state are set; DrawButtonContent draws button 0 into
        // the given content rectangle.
        TcxEditButtonViewInfo& B = V.ButtonsInfo[0];
        B.Kind = bkDown;
        B.Bounds = B.VisibleBounds = C.Bounds;
        B.State = C.Disabled ? ebsDisabled : C.Pressed ? ebsPressed : ebsNormal;
        V.DrawButtonContent(Canvas, 0, C.Content, C.Pressed, Ink);

        Reference.SaveClipRegion();
        // The reference arrow is clipped to the content rectangle too, so both surfaces should
        // match pixel for pixel.
        Reference.IntersectClipRect(C.Content);
        const tb::TcxLookAndFeelPainterClass Standard = tb::cxStandardLookAndFeelPainter();
        if (C.Disabled) {
            TRect Moved = C.Box;
            pg::OffsetRect(Moved, 1, 1);
            Standard->DrawArrow(Reference, Moved, pg::clBtnHighlight, tb::adDown);
            Standard->DrawArrow(Reference, C.Box, pg::clBtnShadow, tb::adDown);
        } else {
            Standard->DrawArrow(Reference, C.Box, Ink, tb::adDown);
        }
        Reference.RestoreClipRegion();
        int InkPixels = 0;
        for (int Y = 0; Y < 24; ++Y) {
            for (int X = 0; X < 40; ++X) {
                if (Expected.At(X, Y) != pg::RGB(255, 255, 255)) ++InkPixels;
                ASSERT_EQ(Drawn.At(X, Y), Expected.At(X, Y)) << X << ", " << Y;
            }
        }
        // Requires that the reference drew some ink, so the pixel comparison cannot pass on two
        // blank surfaces.
        EXPECT_GT(InkPixels, 0);
    }
}

// What lies under a point: the hot button answers by its place in the properties' collection,
// which may differ from its place among the visible buttons.
TEST(EditHitData, TheHotButtonAnswersByItsCollectionIndexElseTheBorderDecides) {
    TcxCustomEditViewInfo V;
    V.BorderRect = {2, 2, 98, 18};
    V.SetButtonCount(2);
    // Visible positions 0 and 1 hold collection items 1 and 3, so the two kinds of index can be
    // told apart.
    V.ButtonsInfo[0].Index = 1;
    V.ButtonsInfo[0].Bounds = {60, 2, 78, 18};
    V.ButtonsInfo[1].Index = 3;
    V.ButtonsInfo[1].Bounds = {78, 2, 98, 18};
    EXPECT_FALSE(V.HasHotButton());
    // With no hot button, a point inside the border rectangle gives -1 and one outside it gives
    // -2.
    EXPECT_EQ(V.GetHotButtonIndex({10, 10}), -1) << "inside the border";
    EXPECT_EQ(V.GetHotButtonIndex({1, 10}), -2) << "outside it";
    V.ButtonsInfo[1].State = ebsSelected;
    EXPECT_TRUE(V.HasHotButton());
    // Once a button is hot it answers with its collection index 3, even for a point outside every
    // rectangle.
    EXPECT_EQ(V.GetHotButtonIndex({1, 10}), 3);

    // GetPartRect takes visible positions: -1 is the text part, and positions past the last button
    // or below -1 give an empty rectangle.
    EXPECT_EQ(V.GetPartRect(-1), (TRect{2, 2, 60, 18})) << "the text part ends at the buttons";
    EXPECT_EQ(V.GetPartRect(0), (TRect{60, 2, 78, 18}));
    EXPECT_EQ(V.GetPartRect(1), (TRect{78, 2, 98, 18}));
    EXPECT_TRUE(pg::IsRectEmpty(V.GetPartRect(2)));
    EXPECT_TRUE(pg::IsRectEmpty(V.GetPartRect(-2)));

    // Points inside either button's bounds count as hot tracking, and text-part points do not.
    EXPECT_TRUE(V.IsHotTrack({70, 10}));
    EXPECT_TRUE(V.IsHotTrack({97, 17}));
    EXPECT_FALSE(V.IsHotTrack({10, 10}));
    EXPECT_FALSE(V.IsHotTrack({98, 10})) << "right edges are outside";
}
} // namespace
} // namespace toolkit::edit
