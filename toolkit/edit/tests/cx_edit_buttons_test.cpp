/*
 * Exercises the edit-control button collection and its layout helpers with GoogleTest. The first
 * group builds TcxEditButtons with a null owner and hooks OnChange to count or record
 * notifications. These tests check how setters, Assign and the default flag behave, where a
 * notification carries the changed button, or null for a whole-collection Assign. The second group
 * passes TcxEditButtonViewInfo records, mostly built by ButtonAt, to free functions and static
 * members. These stretch buttons over spare width, decide hiding by transparency, derive the drawn
 * state from mouse input, compare drawn differences and place ellipsis dots. No test shares
 * objects with another.
 */
#include "toolkit/edit/cx_edit_buttons.h"

#include "platform/gdi/colors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace toolkit::edit {
namespace {

using platform::forms::ssDouble;
using platform::forms::ssLeft;

TEST(EditButtons, AtMostOneButtonIsTheDefault) {
    TcxEditButtons Buttons(nullptr);
    // Both buttons ask to be default; the later call wins and clears the earlier one.
    Buttons.Add().SetDefault(true);
    Buttons.Add().SetDefault(true);
    EXPECT_FALSE(Buttons.Items(0).Default());
    EXPECT_TRUE(Buttons.Items(1).Default());
}

TEST(EditButtons, AssigningADefaultButtonLeavesItTheOnlyDefault) {
    TcxEditButtons Source(nullptr);
    Source.Add().SetDefault(true);
    TcxEditButtons Buttons(nullptr);
    Buttons.Add().SetDefault(true);
    TcxEditButton& Second = Buttons.Add();
    // Assign carries the Default flag across collections, so the button already marked default in
    // the target collection must lose it.
    Second.Assign(&Source.Items(0));
    EXPECT_FALSE(Buttons.Items(0).Default());
    EXPECT_TRUE(Second.Default());
}

// The default button copied within its own collection, or onto itself, still leaves the
// collection its one default: the button assigned to.
TEST(EditButtons, AssigningADefaultButtonOfTheSameCollectionKeepsOneDefault) {
    for (const int Target : {1, 0}) {
        SCOPED_TRACE(Target == 0 ? "onto itself" : "onto another button");
        TcxEditButtons Buttons(nullptr);
        Buttons.Add().SetDefault(true);
        Buttons.Add();
        // With Target 1, a copy of button 0 becomes default and button 0 gives the flag up; with
        // Target 0, the button is assigned onto itself and keeps it.
        Buttons.Items(Target).Assign(&Buttons.Items(0));
        EXPECT_TRUE(Buttons.Items(Target).Default());
        EXPECT_FALSE(Buttons.Items(1 - Target).Default());
    }
}

TEST(EditButtons, ANegativeWidthIsStoredAndThenHoldsTheWidth) {
    TcxEditButtons Buttons(nullptr);
    int Changes = 0;
    Buttons.OnChange = [&](TcxEditButtons*, TcxEditButton*) { ++Changes; };
    TcxEditButton& Button = Buttons.Add();
    // Reset after Add so only the width changes are counted.
    Changes = 0;
    Button.SetWidth(14);
    // 14 and then -1 are two distinct values, hence exactly two notifications.
    Button.SetWidth(-1);
    EXPECT_EQ(Button.Width(), -1);
    EXPECT_EQ(Changes, 2);
    // Once -1 is stored, every later width, including 0 and other negatives, is ignored without a
    // notification.
    for (const int Later : {0, 20, -3}) {
        SCOPED_TRACE(Later);
        Button.SetWidth(Later);
        EXPECT_EQ(Button.Width(), -1);
        EXPECT_EQ(Changes, 2);
    }
}

TEST(EditButtons, VisibleCountSkipsHiddenButtons) {
    TcxEditButtons Buttons(nullptr);
    Buttons.Add();
    Buttons.Add().SetVisible(false);
    Buttons.Add();
    EXPECT_EQ(Buttons.VisibleCount(), 2);
}

TEST(EditButtons, AssignCopiesTheGlyphPixelsAndReportsOnce) {
    TcxEditButtons Source(nullptr);
    TcxEditButton& From = Source.Add();
    From.SetCaption("&Go");
    From.Glyph().SetSize(8, 6);
    From.SetKind(bkGlyph);
    TcxEditButtons Dest(nullptr);
    int Changes = 0;
    // A collection-level Assign reports once for the whole collection, with a null item rather
    // than one call per button.
    Dest.OnChange = [&](TcxEditButtons*, TcxEditButton* Item) {
        ++Changes;
        EXPECT_EQ(Item, nullptr);
    };
    Dest.Assign(&Source);
    EXPECT_EQ(Changes, 1);
    TcxEditButton& To = Dest.Items(0);
    // The ampersand in the caption is dropped from the visible caption.
    EXPECT_EQ(To.VisibleCaption(), "Go");
    EXPECT_EQ(To.Kind(), bkGlyph);
    ASSERT_TRUE(To.HasGlyph());
    EXPECT_NE(&To.Glyph(), &From.Glyph());
    EXPECT_EQ(To.Glyph().Width(), 8);
    // Resizing the source glyph after the copy must not touch the destination, which proves the
    // pixels were copied and not shared.
    From.Glyph().SetSize(2, 2);
    EXPECT_EQ(To.Glyph().Width(), 8);
}

// Each setter is one change of its button when the value differs, and none when it does not.
TEST(EditButtons, EachSetterIsOneChangeOfItsButtonOnlyWhenTheValueDiffers) {
    TcxEditButtons Buttons(nullptr);
    // A first button is added so the recorded pointer must identify the second one, not just any
    // button.
    Buttons.Add();
    TcxEditButton& Button = Buttons.Add();
    std::vector<TcxEditButton*> Changes;
    Buttons.OnChange = [&](TcxEditButtons*, TcxEditButton* Item) { Changes.push_back(Item); };
    // Each entry's value differs from a new button's default, so the first call is a change and
    // the repeated call is not.
    const std::pair<const char*, std::function<void()>> Setters[] = {
        {"Caption", [&] { Button.SetCaption("&Go"); }},
        {"ContentAlignment", [&] { Button.SetContentAlignment(platform::forms::taRightJustify); }},
        {"Enabled", [&] { Button.SetEnabled(false); }},
        {"Hint", [&] { Button.SetHint("Opens"); }},
        {"Kind", [&] { Button.SetKind(bkText); }},
        {"LeftAlignment", [&] { Button.SetLeftAlignment(true); }},
        {"Stretchable", [&] { Button.SetStretchable(false); }},
        {"Tag", [&] { Button.SetTag(7); }},
        {"TextColor", [&] { Button.SetTextColor(platform::gdi::clRed); }},
        {"Visible", [&] { Button.SetVisible(false); }},
        {"Width", [&] { Button.SetWidth(12); }},
    };
    for (const auto& [Name, Set] : Setters) {
        SCOPED_TRACE(Name);
        Changes.clear();
        Set();
        EXPECT_EQ(Changes, std::vector<TcxEditButton*>{&Button});
        Set();
        // The repeated call with the same value must add nothing to the one change already
        // recorded.
        EXPECT_EQ(Changes.size(), 1u) << "the same value again";
    }
    EXPECT_EQ(Button.VisibleCaption(), "Go");
}

// A new glyph is one change of its button, however the copy of its pixels goes.
TEST(EditButtons, SettingTheGlyphIsOneChangeOfTheButton) {
    TcxEditButtons Buttons(nullptr);
    TcxEditButton& Button = Buttons.Add();
    std::vector<TcxEditButton*> Changes;
    Buttons.OnChange = [&](TcxEditButtons*, TcxEditButton* Item) { Changes.push_back(Item); };
    platform::forms::TBitmap Glyph;
    Glyph.SetSize(5, 4);
    Button.SetGlyph(&Glyph);
    EXPECT_EQ(Changes, std::vector<TcxEditButton*>{&Button});
    EXPECT_EQ(Button.Glyph().Width(), 5);
    Changes.clear();
    // A null glyph clears the picture, which still counts as one change.
    Button.SetGlyph(nullptr);
    EXPECT_EQ(Changes, std::vector<TcxEditButton*>{&Button});
    EXPECT_FALSE(Button.HasGlyph());
}

// A glyph set to the bitmap the button already holds is the same picture: it keeps its size and
// pixels, as a copy of itself would.
TEST(EditButtons, SettingTheGlyphToItsOwnBitmapKeepsThePicture) {
    TcxEditButtons Buttons(nullptr);
    TcxEditButton& Button = Buttons.Add();
    platform::forms::TBitmap Glyph;
    Glyph.SetSize(5, 4);
    Glyph.Canvas().SetPixel(2, 1, platform::gdi::clRed);
    Button.SetGlyph(&Glyph);
    // The argument aliases the button's own bitmap, so the copy must not clear the target before
    // reading the source.
    Button.SetGlyph(&Button.Glyph());
    ASSERT_TRUE(Button.HasGlyph());
    EXPECT_EQ(Button.Glyph().Width(), 5);
    EXPECT_EQ(Button.Glyph().Height(), 4);
    EXPECT_EQ(platform::gdi::ColorToRGB(Button.Glyph().Canvas().Pixel(2, 1)),
              platform::gdi::RGB(255, 0, 0));
}

// Builds a button 20 pixels high spanning Left to Right, with VisibleBounds equal to Bounds and
// every other field left at its default.
TcxEditButtonViewInfo ButtonAt(int Left, int Right, bool LeftAligned = false) {
    TcxEditButtonViewInfo B;
    B.Bounds = {Left, 0, Right, 20};
    B.VisibleBounds = B.Bounds;
    B.LeftAlignment = LeftAligned;
    return B;
}

TEST(EditButtonsStretch, TenPixelsOverFifteenAndTwentyGiveFiveAndFive) {
    // Right-aligned: the first button sits left of the second.
    std::vector<TcxEditButtonViewInfo> Buttons = {ButtonAt(55, 70), ButtonAt(70, 90)};
    // The later button gets 10 * 20 / 35 = 5 (truncated), and the earlier one the remaining 5. The
    // later button's left edge moves from 70 to 65, and the earlier one becomes 45..65, so 45 is
    // the edge the group grows toward.
    cxStretchEditButtons(Buttons, 45, 10);
    EXPECT_EQ(Buttons[1].Bounds.Left, 65);
    EXPECT_EQ(Buttons[1].Bounds.Right, 90);
    EXPECT_EQ(Buttons[0].Bounds.Left, 45);
    EXPECT_EQ(Buttons[0].Bounds.Right, 65);
    EXPECT_EQ(Buttons[0].VisibleBounds.Left, 45);
}

TEST(EditButtonsStretch, LeftAlignedButtonsGrowToTheRight) {
    std::vector<TcxEditButtonViewInfo> Buttons = {ButtonAt(15, 35, true), ButtonAt(0, 15, true)};
    cxStretchEditButtons(Buttons, 45, 10);
    // The later button takes 10 * 15 / 35 = 4, the earlier the remaining 6.
    EXPECT_EQ(Buttons[1].Bounds.Left, 0);
    // The later button widens from 15 to 19; the earlier one widens from 20 to 26 and ends at the
    // passed 45.
    EXPECT_EQ(Buttons[1].Bounds.Right, 19);
    EXPECT_EQ(Buttons[0].Bounds.Right, 45);
    EXPECT_EQ(Buttons[0].Bounds.Left, Buttons[1].Bounds.Right);
}

TEST(EditButtonsStretch, NothingStretchableStretchesEveryButton) {
    std::vector<TcxEditButtonViewInfo> Buttons = {ButtonAt(80, 90), ButtonAt(90, 100)};
    for (auto& B : Buttons)
        B.Stretchable = false;
    // Both buttons are 10 wide, so each gets 10 * 10 / 20 = 5. The later one moves from 90 to 85,
    // and the earlier one becomes 70..85.
    cxStretchEditButtons(Buttons, 30, 10);
    EXPECT_EQ(Buttons[0].Bounds.Left, 70);
    EXPECT_EQ(Buttons[1].Bounds.Left, 85);
    // Zero spare width changes nothing, so the bounds from the previous call stay.
    cxStretchEditButtons(Buttons, 30, 0);
    EXPECT_EQ(Buttons[0].Bounds.Left, 70);
}

TEST(EditButtonsStretch, ShareTheFreeWidthOfTheWidestBoundsWithoutOverflowing) {
    std::vector<TcxEditButtonViewInfo> Buttons(2);
    // The two buttons span 35 pixels ending at INT_MAX, and the spare width is everything to their
    // left.
    const int Free = INT_MAX - 35;
    Buttons[0].Bounds = {Free, 0, Free + 15, 20};
    Buttons[1].Bounds = {Free + 15, 0, INT_MAX, 20};
    for (TcxEditButtonViewInfo& B : Buttons) {
        B.Stretchable = true;
        B.VisibleBounds = B.Bounds;
    }
    cxStretchEditButtons(Buttons, INT_MAX, Free);
    // The later button takes its share of the free width, the earlier one the rest.
    const int Later = static_cast<int>(static_cast<std::int64_t>(20) * Free / 35);
    EXPECT_EQ(Buttons[1].Bounds, (TRect{Free + 15 - Later, 0, INT_MAX, 20}));
    // The earlier button grows by Free - Later, so its left edge lands exactly on 0.
    EXPECT_EQ(Buttons[0].Bounds, (TRect{0, 0, Free + 15 - Later, 20}));
}

TEST(EditButtonsHidden, TransparencyRules) {
    struct Case {
        TcxEditButtonTransparency Transparency;
        bool Focused, Hot, Hidden;
    };
    // HideInactive hides unless focused, whatever the hot state. HideUnselected hides only when
    // neither focused nor hot. None and Always never hide in these cases.
    const Case Cases[] = {
        {ebtHideInactive, false, false, true},   {ebtHideInactive, false, true, true},
        {ebtHideInactive, true, false, false},   {ebtHideUnselected, false, false, true},
        {ebtHideUnselected, false, true, false}, {ebtHideUnselected, true, false, false},
        {ebtNone, false, false, false},          {ebtAlways, false, false, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << int(C.Transparency) << C.Focused << C.Hot);
        EXPECT_EQ(cxEditButtonsHidden(C.Transparency, C.Focused, C.Hot), C.Hidden);
    }
}

TEST(EditButtonViewInfoState, HotPressedReleasedOutsideNormal) {
    TcxEditButtonStateInput In;
    In.MouseInside = true;
    // With default input and the mouse inside, the button is drawn selected and becomes the hot
    // button.
    TcxEditButtonStateResult R = TcxEditButtonViewInfo::CalculateState(In);
    EXPECT_EQ(R.State, ebsSelected);
    EXPECT_TRUE(R.BecomesHotButton);

    In.PrevState = R.State;
    In.MouseButton = cxmbLeft;
    // A left press inside reports the button pressed and makes it the pressed button.
    In.Shift = ssLeft;
    R = TcxEditButtonViewInfo::CalculateState(In);
    EXPECT_EQ(R.State, ebsPressed);
    EXPECT_TRUE(R.BecomesPressedButton);
    EXPECT_TRUE(R.ButtonPressed);

    // Dragged out with the button held: drawn normal.
    In.PrevState = R.State;
    In.MouseButton = cxmbNone;
    In.MouseInside = false;
    // IsPressedButton with the mouse outside keeps the press alive but draws the button normal
    // until the mouse returns.
    In.IsPressedButton = true;
    R = TcxEditButtonViewInfo::CalculateState(In);
    EXPECT_EQ(R.State, ebsNormal);

    // Back over it, still held: pressed again.
    In.PrevState = R.State;
    In.MouseInside = true;
    R = TcxEditButtonViewInfo::CalculateState(In);
    EXPECT_EQ(R.State, ebsPressed);

    // Released outside.
    In.PrevState = R.State;
    In.MouseInside = false;
    // Clearing Shift and IsPressedButton releases the button; since the mouse is outside, no press
    // is reported.
    In.Shift = 0;
    In.IsPressedButton = false;
    R = TcxEditButtonViewInfo::CalculateState(In);
    EXPECT_EQ(R.State, ebsNormal);
    EXPECT_FALSE(R.ButtonPressed);
}

TEST(EditButtonViewInfoState, DisabledAndDoubleClick) {
    TcxEditButtonStateInput In;
    In.MouseInside = true;
    // Disabled overrides the mouse being inside.
    In.ButtonEnabled = false;
    EXPECT_EQ(TcxEditButtonViewInfo::CalculateState(In).State, ebsDisabled);
    In.ButtonEnabled = true;
    In.MouseButton = cxmbLeft;
    // A double-click still presses the button like a single click.
    In.Shift = ssLeft | ssDouble;
    EXPECT_EQ(TcxEditButtonViewInfo::CalculateState(In).State, ebsPressed);
    // A button the view data refuses to press stays normal under the click.
    In.CanPress = false;
    EXPECT_EQ(TcxEditButtonViewInfo::CalculateState(In).State, ebsNormal);
}

TEST(EditButtonViewInfo, OnlyADrawnDifferenceNeedsAnUpdate) {
    TcxEditButtonViewInfo Old = ButtonAt(10, 30);
    TcxEditButtonViewInfo New;
    New.Assign(&Old);
    EXPECT_EQ(New.Bounds.Left, 10);
    // A copy draws identically, so the update region is empty; changing only the drawn state makes
    // it non-empty.
    EXPECT_TRUE(Old.GetUpdateRegion(New)->IsEmpty());
    New.State = ebsSelected;
    EXPECT_FALSE(Old.GetUpdateRegion(New)->IsEmpty());
}

TEST(EditButtonEllipsis, DotsAreOnePixelBelowTwelvePixels) {
    struct Case {
        int Width;
        bool Pressed;
        int DotSize, Left, Top;
    };
    const Case Cases[] = {
        {12, false, 2, 1, 9},
        {11, false, 1, 2, 9},
        {17, false, 2, 3, 9},
        {17, true, 2, 4, 10},
        // No room to move: the pattern stays.
        {7, true, 1, 0, 10},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Width);
        int DotSize = 0;
        // Dot size is 2 from a width of 12 and 1 below it, and the run is three dots plus 4 pixels
        // of spacing. For example, width 17 gives a 10-pixel run centred at left (17 - 10) / 2 =
        // 3. Pressing shifts the run one pixel right and down. At width 7 the 7-pixel run fills
        // the button, so only the downward shift applies.
        const TRect Dots = cxGetEllipsisDotsRect({0, 0, C.Width, 20}, C.Pressed, DotSize);
        EXPECT_EQ(DotSize, C.DotSize);
        EXPECT_EQ(Dots.Right - Dots.Left, 3 * C.DotSize + 4);
        EXPECT_EQ(Dots.Left, C.Left);
        EXPECT_EQ(Dots.Top, C.Top);
    }
}

} // namespace
} // namespace toolkit::edit
