/*
 * Tests menu and toolbar shadows: which strips are cast around a window and the item it hangs
 * from, how opaque each pixel is, and how the strip windows behave on screen. The parameterised
 * suite feeds rectangles to dxBarShadowStrips and compares the whole strip list, so order matters.
 * The alpha test probes dxBarShadowAlpha at a few pixels. The fixture tests open real menus and
 * toolbars through MenuFormFixture, then check each TdxBarShadowPart window against the strips the
 * same function computes. A switch toggles layered alpha compositing and is reset after each test.
 */
#include "toolkit/bars/windows/dx_bar_shadow.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/windows/dx_bar_button_control.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/surface.h"
#include "platform/win/layered_windows.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace toolkit::bars {

// GoogleTest looks this up by argument-dependent lookup, so it must sit in the strip's own
// namespace. It makes failure output show the bounds, 'v' or 'h' for the strip's direction, and
// the fade flags as a number.
void PrintTo(const TdxBarShadowStrip& S, std::ostream* os) {
    *os << "{" << S.Bounds.Left << "," << S.Bounds.Top << "," << S.Bounds.Right << ","
        << S.Bounds.Bottom << (S.VerticalStrip ? " v" : " h") << " fades " << int(S.Fades) << "}";
}

namespace {

namespace pg = platform::gdi;
namespace pc = platform::core;
namespace pw = platform::win;
using TRect = pg::TRect;

// One geometry case. owner is the item the window hangs from, empty when there is none. window is
// the menu or toolbar rectangle. size is the strip thickness. strips is the exact expected result,
// in order.
struct ShadowCase {
    const char* name;
    TRect owner;
    TRect window;
    int size;
    std::vector<TdxBarShadowStrip> strips;
};

// Worked example from the first case: with no item and window {100,100,300,250} at size 4, the
// bottom strip starts 4 right of the left edge and runs 4 past the right (104..304), just under
// the bottom (250..254). The right strip starts 4 below the top (104..250). A strip that continues
// another strip's line, like the right strip in the wider-item case, starts at the window's top
// unfaded. Strips whose sides the outline only partly covers fade at one end only.
const ShadowCase kShadowCases[] = {
    {"a popup menu without an opening item: right strip fading in at the top, bottom strip "
     "fading at both ends",
     {},
     {100, 100, 300, 250},
     4,
     {{{104, 250, 304, 254}, false, dxsfStart | dxsfEnd}, {{300, 104, 304, 250}, true, dxsfTop}}},
    {"a menu under a narrower toolbar item: the item's right side, then the menu's",
     {100, 80, 150, 100},
     {100, 100, 300, 250},
     4,
     {{{150, 84, 154, 100}, true, dxsfTop},
      {{104, 250, 304, 254}, false, dxsfStart | dxsfEnd},
      {{300, 104, 304, 250}, true, dxsfTop}}},
    {"a menu under a wider item: a strip under the overhang, the right strip unfaded from the "
     "menu's top",
     {100, 80, 400, 100},
     {100, 100, 300, 250},
     4,
     {{{400, 84, 404, 100}, true, dxsfTop},
      {{104, 250, 304, 254}, false, dxsfStart | dxsfEnd},
      {{300, 100, 404, 104}, false, dxsfEnd},
      {{300, 100, 304, 250}, true, 0}}},
    {"a menu opened upwards: the item below, the menu above, mirrored",
     {100, 250, 150, 270},
     {100, 100, 300, 250},
     4,
     {{{300, 104, 304, 250}, true, dxsfTop},
      {{104, 270, 154, 274}, false, dxsfStart | dxsfEnd},
      {{150, 250, 304, 254}, false, dxsfEnd},
      {{150, 250, 154, 270}, true, 0}}},
    {"a sub-menu beside a menu row, the row taller than nothing below: strips right and below",
     {100, 100, 200, 120},
     {200, 96, 350, 200},
     4,
     {{{350, 100, 354, 200}, true, dxsfTop},
      {{104, 120, 200, 124}, false, dxsfStart},
      {{204, 200, 354, 204}, false, dxsfStart | dxsfEnd}}},
    {"a sub-menu opened to the left of its row that reaches below the menu",
     {350, 100, 450, 300},
     {200, 96, 350, 200},
     4,
     {{{450, 104, 454, 300}, true, dxsfTop},
      {{204, 200, 350, 204}, false, dxsfStart},
      {{354, 300, 454, 304}, false, dxsfStart | dxsfEnd}}},
    {"a window lower than S gets no faded strips",
     {},
     {100, 100, 300, 103},
     4,
     {{{104, 103, 304, 107}, false, dxsfStart | dxsfEnd}}},
    {"a menu standing right of its item: a strip under the item where it sticks out left",
     {100, 80, 150, 100},
     {120, 100, 300, 250},
     4,
     {{{150, 84, 154, 100}, true, dxsfTop},
      {{124, 250, 304, 254}, false, dxsfStart | dxsfEnd},
      {{104, 100, 120, 104}, false, dxsfStart},
      {{300, 104, 304, 250}, true, dxsfTop}}},
    {"a sub-menu lower than its row's top: a strip right of the row above the sub-menu",
     {100, 100, 200, 120},
     {200, 110, 350, 200},
     4,
     {{{350, 114, 354, 200}, true, dxsfTop},
      {{200, 104, 204, 110}, true, dxsfTop},
      {{104, 120, 200, 124}, false, dxsfStart},
      {{204, 200, 354, 204}, false, dxsfStart | dxsfEnd}}},
    {"a row reaching below its sub-menu: the row's own strips below it, the sub-menu's bottom "
     "strip fading at its end only",
     {100, 100, 200, 300},
     {200, 96, 350, 200},
     4,
     {{{350, 100, 354, 200}, true, dxsfTop},
      {{104, 300, 204, 304}, false, dxsfStart | dxsfEnd},
      {{200, 200, 204, 300}, true, 0},
      {{200, 200, 354, 204}, false, dxsfEnd}}},
    {"a strip without fades counts however small it is",
     {100, 100, 200, 202},
     {200, 96, 350, 200},
     4,
     {{{350, 100, 354, 200}, true, dxsfTop},
      {{104, 202, 204, 206}, false, dxsfStart | dxsfEnd},
      {{200, 200, 204, 202}, true, 0},
      {{200, 200, 354, 204}, false, dxsfEnd}}},
    {"without layers the strips are 2 pixels thick",
     {},
     {100, 100, 300, 250},
     2,
     {{{102, 250, 302, 252}, false, dxsfStart | dxsfEnd}, {{300, 102, 302, 250}, true, dxsfTop}}},
};

// Each element of kShadowCases becomes its own test instance through the value-parameterised
// suite.
class ShadowGeometryTest : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowGeometryTest, StripsFollowTheOutlineOfTheItemAndTheWindow) {
    const ShadowCase& C = GetParam();
    // Compares whole vectors, so a right strip listed before the bottom one fails just as a wrong
    // rectangle would. The case name is appended to the failure message.
    EXPECT_EQ(dxBarShadowStrips(C.owner, C.window, C.size), C.strips) << C.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadowGeometryTest, ::testing::ValuesIn(kShadowCases));

// The strip's cross-axis position picks the base alpha: 60 against the window, 15 at the outer
// pixel of a 4-pixel strip. A faded end scales that base, as the numbers below show.
TEST(ShadowAlphaTest, FromSixtyNextToTheWindowToFifteenOutsideWithSoftenedEnds) {
    const TdxBarShadowStrip Right{{0, 0, 4, 50}, true, dxsfTop};
    EXPECT_EQ(dxBarShadowAlpha(Right, 0, 20, 4), 60);
    EXPECT_EQ(dxBarShadowAlpha(Right, 3, 20, 4), 15);
    // The top square fades in: one fifth at the end, four fifths one pixel before its edge.
    EXPECT_EQ(dxBarShadowAlpha(Right, 0, 0, 4), 12);
    // 48 is four fifths of 60 and 12 is one fifth of 60, so the fade ramps over the strip's first
    // size pixels along its length.
    EXPECT_EQ(dxBarShadowAlpha(Right, 0, 3, 4), 48);
    // Both ends fade here. At x=0 the start fade gives 12, and mid-strip at x=50 nothing fades and
    // the base 60 shows.
    const TdxBarShadowStrip Bottom{{0, 0, 100, 4}, false, dxsfStart | dxsfEnd};
    EXPECT_EQ(dxBarShadowAlpha(Bottom, 50, 0, 4), 60);
    EXPECT_EQ(dxBarShadowAlpha(Bottom, 0, 0, 4), 12);
    // One pixel out from the window and at the last pixel of the end fade. 9 is one fifth of 45,
    // the value one pixel out if the ramp from 60 to 15 falls in even steps.
    EXPECT_EQ(dxBarShadowAlpha(Bottom, 99, 1, 4), 9);
}

// The main-menu bar of the menu fixture in the Office-style style: menus cast shadows.
class ShadowMenuTest : public MenuFormFixture {
protected:
    // Composited picks whether layered windows blend per pixel, which decides the strip thickness:
    // 4 with blending, 2 without. The menu is opened by a real click on the first bar entry. Menu
    // stays null if the shown sub-menu control is of another class, so callers assert on it.
    void Open(bool Composited) {
        pw::SetLayeredAlphaComposited(Composited);
        MakeMainMenu();
        Manager->SetStyle(bmsOffice11);
        File = &Sub(Bar->ItemLinks(), "&File");
        for (const char* Caption : {"&Open", "&Save", "E&xit"})
            Button(File->ItemLinks(), Caption);
        ShowMainMenu();
        Input.Click(CentreOf(Bar->ItemLinks(), 0));
        Menu = dynamic_cast<TdxBarSubMenuControl*>(BarWindow().SubMenuControl());
    }
    // Clearing the override returns compositing to its default, so the choice made here cannot
    // leak into the next test.
    ~ShadowMenuTest() override { pw::SetLayeredAlphaComposited(std::nullopt); }
    TRect RectOf(pw::HWND Wnd) {
        TRect R{};
        pw::GetWindowRect(Wnd, &R);
        return R;
    }
    // Every part of the shadow is on the screen, one a strip, in the strips' order.
    void ExpectPartsOn(TdxBarShadow& Shadow, const std::vector<TdxBarShadowStrip>& Strips) {
        ASSERT_EQ(Shadow.PartCount(), static_cast<int>(Strips.size()));
        for (int I = 0; I < Shadow.PartCount(); ++I) {
            SCOPED_TRACE(I);
            const pw::HWND Part = Shadow.Parts(I)->Handle();
            EXPECT_TRUE(pw::IsWindowVisible(Part));
            EXPECT_EQ(RectOf(Part), Strips[static_cast<std::size_t>(I)].Bounds);
        }
    }
    // Captures the window handles while the parts exist, so a test can still check those windows
    // after the shadow or its owner goes away.
    static std::vector<pw::HWND> PartHandles(TdxBarShadow& Shadow) {
        std::vector<pw::HWND> Parts;
        for (int I = 0; I < Shadow.PartCount(); ++I)
            Parts.push_back(Shadow.Parts(I)->Handle());
        return Parts;
    }
    static int ShownParts(TdxBarShadow& Shadow) {
        int Shown = 0;
        for (int I = 0; I < Shadow.PartCount(); ++I) {
            TdxBarShadowPart* Part = Shadow.Parts(I);
            // HandleAllocated is tested first, so a part that has let its window go counts as not
            // shown.
            if (Part->HandleAllocated() && pw::IsWindowVisible(Part->Handle())) ++Shown;
        }
        return Shown;
    }
    // Where the user grips a floating toolbar to drag it: its caption, near the left.
    static pg::TPoint CaptionGrip(TdxBarControl& Window) {
        const TRect Caption = Window.GetCaptionRect();
        // Eight pixels in from the caption's left edge, halfway down it, converted from window to
        // screen coordinates for the input simulator.
        return Window.WindowToScreen({Caption.Left + 8, (Caption.Top + Caption.Bottom) / 2});
    }
    // After the main menu is made: a toolbar of three buttons floating in the flat look.
    void FloatThreeButtonToolbar() {
        // The flat style is set before the toolbar is made, so the toolbar floats in the look that
        // gives it a shadow.
        Manager->SetStyle(bmsFlat);
        Sub(Bar->ItemLinks(), "&File");
        MakeToolbar();
        for (const char* Caption : {"Cut", "Copy", "Paste"})
            Button(Tools->ItemLinks(), Caption);
        FloatTools();
        ShowBars();
    }
    TdxBarControl* ShowFloatingFlatToolbar() {
        // Compositing is forced on so the toolbar's strips are the 4-pixel layered kind the checks
        // expect. The returned pointer is null if the toolbar's control is not a TdxBarControl.
        pw::SetLayeredAlphaComposited(true);
        MakeMainMenu();
        FloatThreeButtonToolbar();
        return dynamic_cast<TdxBarControl*>(Tools->Control());
    }

    TdxBarSubItem* File = nullptr;
    TdxBarSubMenuControl* Menu = nullptr;
};

TEST_F(ShadowMenuTest, AnOpenMenuCastsTranslucentStripsAroundItselfAndItsItem) {
    Open(true);
    ASSERT_NE(Menu, nullptr);
    const TRect Item = BarWindow().GetItemScreenRect(Bar->ItemLinks().VisibleItems(0)->Control());
    const TRect W = RectOf(Menu->Handle());
    // Precondition: the menu opens straight below its entry, the hanging-menu outline that the
    // strips below assume.
    ASSERT_EQ(Item.Bottom, W.Top);
    TdxBarShadow& Shadow = Menu->Shadow();
    EXPECT_TRUE(Shadow.Visible());
    EXPECT_EQ(Shadow.OwnerRect(), Item);
    EXPECT_EQ(Shadow.WindowRect(), W);
    const auto Strips = dxBarShadowStrips(Item, W, 4);
    // The expected strips come from the same function the geometry cases pin down, so this checks
    // that the live shadow uses the item and menu rectangles.
    ASSERT_EQ(Shadow.PartCount(), static_cast<int>(Strips.size()));
    // The parts lie just below the menu in the z-order.
    std::vector<pw::HWND> Below;
    // Collects only as many windows below the menu in the z-order as there are strips. Every part
    // found among them means the parts sit directly beneath the menu, with nothing between.
    for (pw::HWND Next = pw::GetWindow(Menu->Handle(), pw::GW_HWNDNEXT);
         Next != pw::NullHWnd && Below.size() < Strips.size();
         Next = pw::GetWindow(Next, pw::GW_HWNDNEXT))
        Below.push_back(Next);
    for (int I = 0; I < Shadow.PartCount(); ++I) {
        const pw::HWND Part = Shadow.Parts(I)->Handle();
        EXPECT_TRUE(pw::IsWindowVisible(Part));
        EXPECT_EQ(RectOf(Part), Strips[static_cast<std::size_t>(I)].Bounds);
        EXPECT_NE(std::find(Below.begin(), Below.end(), Part), Below.end());
        // The mouse goes through it.
        const TRect R = RectOf(Part);
        // One pixel inside the strip's corner, the window found under the pointer must not be the
        // strip itself.
        EXPECT_NE(pw::WindowFromPoint({R.Left + 1, R.Top + 1}), Part);
    }
    // The right strip of the menu: 60 next to it, 15 at the outer edge.
    TdxBarShadowPart* Right = Shadow.Parts(Shadow.PartCount() - 1);
    ASSERT_TRUE(Right->VerticalStrip());
    auto Picture = pw::LayeredPicture(Right->Handle());
    ASSERT_NE(Picture, nullptr);
    // The top byte of a pixel is its alpha. Row 20 lies past the faded top square, so these are
    // the unfaded 60 and 15.
    EXPECT_EQ(Picture->Pixel(0, 20) >> 24, 60u);
    EXPECT_EQ(Picture->Pixel(3, 20) >> 24, 15u);
    // The colour bytes are zero: the shadow is black, and only alpha varies.
    EXPECT_EQ(Picture->Pixel(0, 20) & 0xFFFFFF, 0u);

    // Closing the menu takes its shadow along.
    const std::vector<pw::HWND> Parts = PartHandles(Shadow);
    Input.Key(Qt::Key_Escape);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(BarWindow().SubMenuControl(), nullptr);
    for (pw::HWND Part : Parts)
        EXPECT_FALSE(pw::IsWindowVisible(Part));
}

TEST_F(ShadowMenuTest, WithoutCompositingTheStripsAreSolidAndTwoPixelsThick) {
    Open(false);
    ASSERT_NE(Menu, nullptr);
    TdxBarShadow& Shadow = Menu->Shadow();
    ASSERT_GT(Shadow.PartCount(), 0);
    TdxBarShadowPart* Right = Shadow.Parts(Shadow.PartCount() - 1);
    const TRect R = RectOf(Right->Handle());
    // Without compositing the thickness is 2 rather than 4, and no per-pixel alpha picture is
    // attached.
    EXPECT_EQ(R.Width(), 2);
    EXPECT_EQ(pw::LayeredPicture(Right->Handle()), nullptr);
    // Pumping lets the part paint before its surface is read.
    testsupport::PumpUntilIdle();
    auto Surface = pw::WindowSurface(Right->Handle());
    // Column 1 is the outer pixel of a 2-pixel strip. Only the colour bytes are compared, since
    // the alpha byte of a plain window surface is not part of the check.
    EXPECT_EQ(Surface->Pixel(1, R.Height() / 2) & 0xFFFFFF,
              pg::ColorToPixel(pg::GetSysColor(pg::COLOR_BTNSHADOW)) & 0xFFFFFF);
}

TEST_F(ShadowMenuTest, WithoutCompositingAShadowShownAgainIsSolidAgain) {
    Open(false);
    ASSERT_NE(Menu, nullptr);
    TdxBarShadow& Shadow = Menu->Shadow();
    ASSERT_GT(Shadow.PartCount(), 0);
    // Hides and shows again, pumping after each step, so the repaint of a re-shown part is what
    // gets checked.
    Shadow.SetVisible(false);
    testsupport::PumpUntilIdle();
    Shadow.SetVisible(true);
    testsupport::PumpUntilIdle();
    const pg::Pixel32 Solid = pg::ColorToPixel(pg::GetSysColor(pg::COLOR_BTNSHADOW)) & 0xFFFFFF;
    for (int I = 0; I < Shadow.PartCount(); ++I) {
        SCOPED_TRACE(I);
        const pw::HWND Part = Shadow.Parts(I)->Handle();
        ASSERT_TRUE(pw::IsWindowVisible(Part));
        const TRect R = RectOf(Part);
        auto Surface = pw::WindowSurface(Part);
        ASSERT_NE(Surface, nullptr);
        // The centre pixel of every part must be the solid button-shadow colour, not only the
        // right strip's.
        EXPECT_EQ(Surface->Pixel(R.Width() / 2, R.Height() / 2) & 0xFFFFFF, Solid);
    }
}

TEST_F(ShadowMenuTest, DockedToolbarsCastNone) {
    Open(true);
    // The main-menu bar is docked. Its own shadow stays hidden even while a menu it opened casts
    // one.
    EXPECT_FALSE(BarWindow().IsShadowVisible());
    EXPECT_EQ(BarWindow().Shadow().Visible(), false);
}

TEST_F(ShadowMenuTest, TheStripsAreTopmostPopUpsOwnedByTheMenu) {
    Open(true);
    ASSERT_NE(Menu, nullptr);
    // Precondition: the menu is topmost, so topmost strips can stack just below it rather than
    // under other topmost windows.
    ASSERT_TRUE(pw::GetWindowLong(Menu->Handle(), pw::GWL_EXSTYLE) & pw::WS_EX_TOPMOST);
    TdxBarShadow& Shadow = Menu->Shadow();
    ASSERT_GT(Shadow.PartCount(), 0);
    for (int I = 0; I < Shadow.PartCount(); ++I) {
        SCOPED_TRACE(I);
        const pw::HWND Part = Shadow.Parts(I)->Handle();
        // The menu owns each strip, and the menu itself is checked as topmost, so the strips stack
        // with it.
        EXPECT_EQ(pw::GetWindow(Part, pw::GW_OWNER), Menu->Handle());
        EXPECT_TRUE(pw::GetWindowLong(Part, pw::GWL_STYLE) & pw::WS_POPUP);
        const auto ExStyle = pw::GetWindowLong(Part, pw::GWL_EXSTYLE);
        EXPECT_TRUE(ExStyle & pw::WS_EX_TOPMOST);
        EXPECT_TRUE(ExStyle & pw::WS_EX_LAYERED);
    }
}

// The pointer over a strip is over what lies beneath it: the same window as with the shadow
// gone, never the strip.
TEST_F(ShadowMenuTest, TheMouseGoesThroughAStripToWhatLiesBelow) {
    Open(true);
    ASSERT_NE(Menu, nullptr);
    TdxBarShadow& Shadow = Menu->Shadow();
    ASSERT_GT(Shadow.PartCount(), 0);
    std::vector<pg::TPoint> Centres;
    std::vector<pw::HWND> Under;
    // Records, for each strip's centre, the window under the pointer while the shadow is shown.
    for (const pw::HWND Part : PartHandles(Shadow)) {
        const TRect R = RectOf(Part);
        Centres.push_back({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
        Under.push_back(pw::WindowFromPoint(Centres.back()));
        EXPECT_NE(Under.back(), Part);
    }
    // With the shadow hidden the same points must give the same windows, so the strips never
    // changed what the pointer hits.
    Shadow.SetVisible(false);
    for (std::size_t I = 0; I < Centres.size(); ++I)
        EXPECT_EQ(pw::WindowFromPoint(Centres[I]), Under[I]) << I;
}

TEST_F(ShadowMenuTest, AShadowHiddenAndShownAgainComesBackWithItsPicture) {
    Open(true);
    ASSERT_NE(Menu, nullptr);
    TdxBarShadow& Shadow = Menu->Shadow();
    // The strips are recomputed from the rectangles the shadow kept, so they can be compared after
    // hiding and showing.
    const auto Strips = dxBarShadowStrips(Shadow.OwnerRect(), Shadow.WindowRect(), 4);
    ASSERT_EQ(Shadow.PartCount(), static_cast<int>(Strips.size()));
    Shadow.SetVisible(false);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Shadow.Visible());
    for (int I = 0; I < Shadow.PartCount(); ++I) {
        // Hidden, a strip lets its window go.
        EXPECT_FALSE(Shadow.Parts(I)->HandleAllocated());
    }
    // The pictures must be rebuilt on showing again, since hiding let the windows go.
    Shadow.SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_NO_FATAL_FAILURE(ExpectPartsOn(Shadow, Strips));
    TdxBarShadowPart* Right = Shadow.Parts(Shadow.PartCount() - 1);
    ASSERT_TRUE(Right->VerticalStrip());
    auto Picture = pw::LayeredPicture(Right->Handle());
    ASSERT_NE(Picture, nullptr);
    EXPECT_EQ(Picture->Pixel(0, 20) >> 24, 60u);
    EXPECT_EQ(Picture->Pixel(3, 20) >> 24, 15u);
}

TEST_F(ShadowMenuTest, AMenuWidenedByARenameWhileOpenTakesItsShadowAlong) {
    Open(true);
    ASSERT_NE(Menu, nullptr);
    const TRect Before = RectOf(Menu->Handle());
    // Items(1) is "&Save". A caption this long widens the menu while it is open.
    File->ItemLinks().Items(1)->Item()->SetCaption("&Save everything under a much longer name");
    testsupport::PumpUntilIdle();
    // Read again so the checks use whatever control shows the menu after the rename, not the
    // pointer taken when it opened.
    Menu = dynamic_cast<TdxBarSubMenuControl*>(BarWindow().SubMenuControl());
    ASSERT_NE(Menu, nullptr);
    const TRect W = RectOf(Menu->Handle());
    ASSERT_GT(W.Width(), Before.Width());
    const TRect Item = BarWindow().GetItemScreenRect(Bar->ItemLinks().VisibleItems(0)->Control());
    TdxBarShadow& Shadow = Menu->Shadow();
    EXPECT_TRUE(Shadow.Visible());
    // The expected strips use the new width, so parts left at the old size would fail.
    const auto Strips = dxBarShadowStrips(Item, W, 4);
    ASSERT_NO_FATAL_FAILURE(ExpectPartsOn(Shadow, Strips));
}

// A popup menu shown at a point hangs from no item: a strip down its right side and one along
// its bottom.
TEST_F(ShadowMenuTest, APopupMenuAtAPointCastsTwoStrips) {
    pw::SetLayeredAlphaComposited(true);
    MakeMainMenu();
    Manager->SetStyle(bmsOffice11);
    ShowMainMenu();
    auto& Popup = Form->Own<TdxBarPopupMenu>();
    for (const char* Caption : {"Cu&t", "&Copy", "&Paste"})
        Button(Popup.ItemLinks(), Caption);
    // Set so that Popup hands control back to the test with the menu still shown. The checks below
    // depend on that.
    Popup.ReturnAtOnce = true;
    Popup.Popup(200, 150);
    testsupport::PumpUntilIdle();
    auto* Shown = dynamic_cast<TdxBarSubMenuControl*>(Popup.GetSubMenuControl());
    ASSERT_NE(Shown, nullptr);
    const TRect W = RectOf(Shown->Handle());
    ASSERT_EQ(W.Left, 200);
    ASSERT_EQ(W.Top, 150);
    TdxBarShadow& Shadow = Shown->Shadow();
    EXPECT_TRUE(Shadow.Visible());
    // An empty owner rectangle is what selects the two-strip outline, as in the first geometry
    // case.
    EXPECT_TRUE(pg::IsRectEmpty(Shadow.OwnerRect()));
    const std::vector<TdxBarShadowStrip> Expected{
        {{W.Left + 4, W.Bottom, W.Right + 4, W.Bottom + 4}, false, dxsfStart | dxsfEnd},
        {{W.Right, W.Top + 4, W.Right + 4, W.Bottom}, true, dxsfTop}};
    ASSERT_EQ(Shadow.PartCount(), 2);
    for (int I = 0; I < 2; ++I) {
        SCOPED_TRACE(I);
        TdxBarShadowPart* Part = Shadow.Parts(I);
        // Compares the strip each part holds as well as its window rectangle.
        EXPECT_EQ(Part->Strip(), Expected[static_cast<std::size_t>(I)]);
        EXPECT_TRUE(pw::IsWindowVisible(Part->Handle()));
        EXPECT_EQ(RectOf(Part->Handle()), Expected[static_cast<std::size_t>(I)].Bounds);
    }
    // Closes the popup before the fixture is torn down.
    Shown->HideAll();
    testsupport::PumpUntilIdle();
}

// A drop-down menu under a toolbar button wider than itself: the button and the menu cast one
// outline, with a strip under the button's overhang and the menu's right strip unfaded from
// its top.
TEST_F(ShadowMenuTest, ADropDownNarrowerThanItsButtonCastsOneOutlineWithIt) {
    pw::SetLayeredAlphaComposited(true);
    MakeMainMenu();
    Manager->SetStyle(bmsOffice11);
    Sub(Bar->ItemLinks(), "&File");
    MakeToolbar();
    // The long caption makes the button wider than its one-item drop-down menu, which the test
    // asserts below.
    TdxBarButton& Send = Button(Tools->ItemLinks(), "Send this document to everyone on the list");
    Send.SetButtonStyle(bsDropDown);
    auto& Popup = Form->Own<TdxBarPopupMenu>();
    Button(Popup.ItemLinks(), "&All");
    Send.SetDropDownMenu(&Popup);
    ShowBars();
    auto& Window = *dynamic_cast<TdxBarControl*>(Tools->Control());
    auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    const pg::TPoint Arrow =
        Window.ClientToScreen({R.Right - Control->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
    Input.MoveTo(Arrow);
    Input.Click(Arrow);
    testsupport::PumpUntilIdle();
    auto* Shown = dynamic_cast<TdxBarSubMenuControl*>(Popup.GetSubMenuControl());
    ASSERT_NE(Shown, nullptr);
    const TRect Item = Window.GetItemScreenRect(Control);
    const TRect W = RectOf(Shown->Handle());
    ASSERT_EQ(W.Top, Item.Bottom);
    ASSERT_LT(W.Right, Item.Right) << "the button is wider than its menu";
    TdxBarShadow& Shadow = Shown->Shadow();
    EXPECT_TRUE(Shadow.Visible());
    EXPECT_EQ(Shadow.OwnerRect(), Item);
    const auto Strips = dxBarShadowStrips(Item, W, 4);
    ASSERT_NO_FATAL_FAILURE(ExpectPartsOn(Shadow, Strips));
    // As in the wider-item geometry case: from the menu's right edge to 4 past the button's right,
    // just under the button, fading at its far end only.
    const TdxBarShadowStrip Overhang{
        {W.Right, Item.Bottom, Item.Right + 4, Item.Bottom + 4}, false, dxsfEnd};
    // The menu's right strip starts at its top with no fade, because it continues the overhang
    // strip's line.
    const TdxBarShadowStrip Right{{W.Right, W.Top, W.Right + 4, W.Bottom}, true, 0};
    EXPECT_NE(std::find(Strips.begin(), Strips.end(), Overhang), Strips.end());
    EXPECT_NE(std::find(Strips.begin(), Strips.end(), Right), Strips.end());
    // Closes the open menus before the fixture is torn down.
    CloseMenus();
}

// A main menu docked at the form's bottom near the screen's foot opens its menus upwards: the
// entry below the menu and the menu above it cast one outline, as the mirrored case does.
TEST_F(ShadowMenuTest, AMenuOpenedUpwardsCastsTheOutlineOfItselfAndTheEntryBelowIt) {
    pw::SetLayeredAlphaComposited(true);
    // Puts the form low on the screen so that, docked at the bottom, the bar has little room
    // beneath its entries.
    Form->SetBounds(0, 460, 640, 300);
    MakeMainMenu();
    Manager->SetStyle(bmsOffice11);
    Bar->SetDockingStyle(dsBottom);
    File = &Sub(Bar->ItemLinks(), "&File");
    // Five items make the menu tall enough for the upward opening this test needs.
    for (const char* Caption : {"&Open", "&Save", "Save &As", "&Print", "E&xit"})
        Button(File->ItemLinks(), Caption);
    ShowMainMenu();
    Input.Click(CentreOf(Bar->ItemLinks(), 0));
    Menu = dynamic_cast<TdxBarSubMenuControl*>(BarWindow().SubMenuControl());
    ASSERT_NE(Menu, nullptr);
    const TRect Item = BarWindow().GetItemScreenRect(Bar->ItemLinks().VisibleItems(0)->Control());
    const TRect W = RectOf(Menu->Handle());
    // Precondition: the menu's bottom meets the entry's top, the mirrored case of the geometry
    // table.
    ASSERT_EQ(W.Bottom, Item.Top) << "the menu hangs above its entry";
    TdxBarShadow& Shadow = Menu->Shadow();
    EXPECT_TRUE(Shadow.Visible());
    // Vertical() is reported true for this upward-opened menu.
    EXPECT_TRUE(Shadow.Vertical());
    const auto Strips = dxBarShadowStrips(Item, W, 4);
    ASSERT_NO_FATAL_FAILURE(ExpectPartsOn(Shadow, Strips));
    // Below the entry, fading at both ends: the outline's foot is the entry's.
    const TdxBarShadowStrip Foot{
        {Item.Left + 4, Item.Bottom, Item.Right + 4, Item.Bottom + 4}, false, dxsfStart | dxsfEnd};
    EXPECT_NE(std::find(Strips.begin(), Strips.end(), Foot), Strips.end());
}

// In the flat look a floating toolbar casts a shadow of its own, right and below, that goes
// where the user drags the toolbar and goes away with it.
TEST_F(ShadowMenuTest, AFloatingToolbarInTheFlatLookCastsAShadowThatFollowsIt) {
    TdxBarControl* Window = ShowFloatingFlatToolbar();
    // dsNone means floating, the state in which the flat look casts a shadow.
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    ASSERT_NE(Window, nullptr);
    TdxBarShadow& Shadow = Window->Shadow();
    const auto Check = [&](const char* When) {
        SCOPED_TRACE(When);
        const TRect W = RectOf(Window->Handle());
        EXPECT_TRUE(Shadow.Visible());
        // A floating toolbar hangs from no item, so the expected strips use an empty owner and the
        // toolbar's current rectangle.
        ExpectPartsOn(Shadow, dxBarShadowStrips({}, W, 4));
    };
    Check("shown");

    const TRect Before = RectOf(Window->Handle());
    const pg::TPoint From = CaptionGrip(*Window);
    const pg::TPoint To{From.X + 80, From.Y + 60};
    Input.Press(From);
    // The move passes through a midpoint before reaching the target.
    Input.MoveTo({From.X + 40, From.Y + 30});
    Input.MoveTo(To);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsNone);
    // Precondition: the drag really moved the toolbar and left it floating, so the second check is
    // about following it.
    ASSERT_NE(RectOf(Window->Handle()), Before);
    Check("dragged");

    const std::vector<pw::HWND> Parts = PartHandles(Shadow);
    // Hiding the toolbar must hide the strip windows captured before.
    Tools->SetVisible(false);
    testsupport::PumpUntilIdle();
    for (pw::HWND Part : Parts)
        EXPECT_FALSE(pw::IsWindowVisible(Part));
}

// A new look for the bars: a floating toolbar casts its shadow in the flat look and none in
// the Office-style or standard ones.
TEST_F(ShadowMenuTest, AFloatingToolbarCastsAShadowOnlyInTheLooksThatGiveItOne) {
    pw::SetLayeredAlphaComposited(true);
    MakeOffice11MainMenu();
    // Builds the main menu in the Office-style look, then floats the toolbar, which sets the flat
    // style.
    FloatThreeButtonToolbar();
    struct Case {
        const char* Name;
        TdxBarManagerStyle Style;
        bool Casts;
    };
    for (const Case& C :
         {Case{"office", bmsOffice11, false}, Case{"flat", bmsFlat, true},
          Case{"standard", bmsStandard, false}, Case{"flat again", bmsFlat, true}}) {
        SCOPED_TRACE(C.Name);
        Manager->SetStyle(C.Style);
        testsupport::PumpUntilIdle();
        // Fetched anew each round rather than kept from an earlier style.
        auto* Window = dynamic_cast<TdxBarControl*>(Tools->Control());
        ASSERT_NE(Window, nullptr);
        ASSERT_EQ(Tools->DockingStyle(), dsNone);
        TdxBarShadow& Shadow = Window->Shadow();
        EXPECT_EQ(Shadow.Visible(), C.Casts);
        // A floating toolbar has no owner item, so a shown shadow has the two strips, right and
        // bottom.
        EXPECT_EQ(ShownParts(Shadow), C.Casts ? 2 : 0);
        if (C.Casts) {
            EXPECT_EQ(Shadow.WindowRect(), RectOf(Window->Handle()));
        }
    }
}

// The user clicks the form under a floating flat toolbar: the form comes forward, yet the
// toolbar and its shadow stay in front of it.
TEST_F(ShadowMenuTest, AFloatingToolbarsShadowStaysInFrontOfItsFormWhenTheFormIsClicked) {
    TdxBarControl* Window = ShowFloatingFlatToolbar();
    ASSERT_NE(Window, nullptr);
    TdxBarShadow& Shadow = Window->Shadow();
    ASSERT_EQ(Shadow.PartCount(), 2);
    const TRect W = RectOf(Window->Handle());
    // A point in the form's client area that the assert below keeps off the toolbar, so the click
    // lands on the form itself.
    const pg::TPoint OnForm = Form->ClientToScreen({500, 250});
    ASSERT_FALSE(pg::PtInRect(W, OnForm));
    Input.Click(OnForm);
    testsupport::PumpUntilIdle();
    // The stacking from the front: each strip before the form.
    const auto Place = [](pw::HWND Wnd) {
        // Counts from the front of the z-order. A smaller place is nearer the front, and -1 means
        // the window was not found among its siblings.
        int I = 0;
        for (pw::HWND Next = pw::GetWindow(Wnd, pw::GW_HWNDFIRST); Next != pw::NullHWnd;
             Next = pw::GetWindow(Next, pw::GW_HWNDNEXT), ++I)
            if (Next == Wnd) return I;
        return -1;
    };
    const int FormPlace = Place(Form->Handle());
    ASSERT_GE(FormPlace, 0);
    EXPECT_LT(Place(Window->Handle()), FormPlace);
    for (int I = 0; I < Shadow.PartCount(); ++I) {
        SCOPED_TRACE(I);
        const pw::HWND Part = Shadow.Parts(I)->Handle();
        EXPECT_TRUE(pw::IsWindowVisible(Part));
        EXPECT_LT(Place(Part), FormPlace);
    }
}

// The floating flat toolbar as the user meets it: its shadow goes when the form is minimised
// and comes back with it, and goes for good once the toolbar is dragged back into a dock.
TEST_F(ShadowMenuTest, AFloatingToolbarsShadowGoesWithTheMinimisedFormAndWhenItDocks) {
    TdxBarControl* Window = ShowFloatingFlatToolbar();
    ASSERT_NE(Window, nullptr);
    // The toolbar's window of the moment: docking may give it another.
    const auto ShownNow = [&] {
        // Re-read on every call: a docked toolbar may have another control or none, and none
        // counts as no strips shown.
        auto* Now = dynamic_cast<TdxBarControl*>(Tools->Control());
        return Now == nullptr ? 0 : ShownParts(Now->Shadow());
    };
    ASSERT_EQ(ShownNow(), 2);

    // Minimising must hide the toolbar and every strip. Restoring must bring all back.
    MinimiseForm();
    EXPECT_FALSE(pw::IsWindowVisible(Window->Handle()));
    EXPECT_EQ(ShownNow(), 0) << "minimised";
    RestoreFormAndComeBack();
    ASSERT_TRUE(pw::IsWindowVisible(Window->Handle()));
    EXPECT_EQ(ShownNow(), 2) << "restored";

    // Dragged by its caption into the zone below the top dock site.
    TdxDockControl& Top = *Manager->Bars()->DockControls(dsTop);
    const pg::TPoint SiteFoot = Top.ClientToScreen({0, Top.ClientHeight()});
    const pg::TPoint From = CaptionGrip(*Window);
    // 300 pixels along and 5 below the foot of the top dock site, reached from 40 lower still, so
    // the toolbar is dragged up into the site's zone.
    const pg::TPoint To{SiteFoot.X + 300, SiteFoot.Y + 5};
    Input.Press(From);
    Input.MoveTo({To.X, To.Y + 40});
    Input.MoveTo(To);
    // Advances the clock one millisecond past the manager's docking wait, so the drop counts as
    // docking before the button is released.
    pc::RunFor(Clock, pc::Millis(Manager->WaitForDockingTime() + 1));
    testsupport::PumpUntilIdle();
    Input.Release(To);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Tools->DockingStyle(), dsTop);
    EXPECT_EQ(ShownNow(), 0) << "docked";
    std::vector<pw::HWND> Strays;
    // Walks the siblings of the form's window from the first, collecting any visible layered
    // window. Once docked, none may remain.
    for (pw::HWND Next = pw::GetWindow(Form->Handle(), pw::GW_HWNDFIRST); Next != pw::NullHWnd;
         Next = pw::GetWindow(Next, pw::GW_HWNDNEXT))
        if (pw::IsWindowVisible(Next) &&
            pw::GetWindowLong(Next, pw::GWL_EXSTYLE) & pw::WS_EX_LAYERED)
            Strays.push_back(Next);
    EXPECT_TRUE(Strays.empty()) << "no strip is left on the screen";
}

} // namespace
} // namespace toolkit::bars
