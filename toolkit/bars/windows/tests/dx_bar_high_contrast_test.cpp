// The bars on a high-contrast desktop, white or black, in each look: what a user reads off an
// open drop-down button and off a menu row that opens a sub-menu, hovered or open, stands out
// from the face it is drawn on, in the colours the desktop's scheme asks for.

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/windows/dx_bar_button_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/base/office11.h"

#include "platform/core/message_loop.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <QtCore/Qt>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pw = platform::win;

class HighContrastTest
    : public MenuFormFixture,
      public ::testing::WithParamInterface<std::tuple<bool, TdxBarManagerStyle>> {
protected:
    HighContrastTest() : SavedScheme(pg::GetVisualStyleScheme()) {
        const bool White = std::get<0>(GetParam());
        // The desktop's own high-contrast colours, set before the manager makes its brushes.
        const std::vector<std::pair<int, pg::COLORREF>> Colours =
            White
                ? std::vector<std::pair<int, pg::COLORREF>>{{pg::COLOR_BTNFACE, 0xFFFFFF},
                                                            {pg::COLOR_BTNTEXT, 0},
                                                            {pg::COLOR_WINDOW, 0xFFFFFF},
                                                            {pg::COLOR_WINDOWTEXT, 0},
                                                            {pg::COLOR_MENU, 0xFFFFFF},
                                                            {pg::COLOR_MENUTEXT, 0},
                                                            {pg::COLOR_HIGHLIGHT,
                                                             pg::RGB(55, 0, 110)},
                                                            {pg::COLOR_HIGHLIGHTTEXT, 0xFFFFFF},
                                                            {pg::COLOR_BTNSHADOW, 0x808080},
                                                            {pg::COLOR_BTNHIGHLIGHT, 0xFFFFFF},
                                                            {pg::COLOR_3DDKSHADOW, 0},
                                                            {pg::COLOR_3DLIGHT, 0xFFFFFF},
                                                            {pg::COLOR_GRAYTEXT, pg::RGB(0, 96, 0)}}
                : std::vector<std::pair<int, pg::COLORREF>>{
                      {pg::COLOR_BTNFACE, 0},
                      {pg::COLOR_BTNTEXT, 0xFFFFFF},
                      {pg::COLOR_WINDOW, 0},
                      {pg::COLOR_WINDOWTEXT, 0xFFFFFF},
                      {pg::COLOR_MENU, 0},
                      {pg::COLOR_MENUTEXT, 0xFFFFFF},
                      {pg::COLOR_HIGHLIGHT, pg::RGB(0, 128, 255)},
                      {pg::COLOR_HIGHLIGHTTEXT, 0xFFFFFF},
                      {pg::COLOR_BTNSHADOW, 0x808080},
                      {pg::COLOR_BTNHIGHLIGHT, 0xFFFFFF},
                      {pg::COLOR_3DDKSHADOW, 0x808080},
                      {pg::COLOR_3DLIGHT, 0xFFFFFF},
                      {pg::COLOR_GRAYTEXT, pg::RGB(63, 242, 0)}};
        // The classic scheme first: choosing a scheme puts its profile's colours back.
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
        for (const auto& [Index, Value] : Colours)
            pg::SetSysColors(1, &Index, &Value);
        toolkit::base::dxOffice11RefreshColors();
        EXPECT_TRUE(White ? toolkit::base::IsHighContrastWhite()
                          : toolkit::base::IsHighContrastBlack());
        MakeMainMenu();
        Manager->SetStyle(std::get<1>(GetParam()));
        MakeToolbar();
    }
    ~HighContrastTest() override {
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
        pg::SetVisualStyleScheme(SavedScheme);
        pg::SetSystemProfile(pg::GetSystemProfile());
        toolkit::base::dxOffice11RefreshColors();
    }

    static int Lightness(pg::COLORREF C) {
        return (299 * pg::GetRValue(C) + 587 * pg::GetGValue(C) + 114 * pg::GetBValue(C)) / 1000;
    }
    // Within R of window W: the colour most pixels have (the face), and how many pixels stand
    // out from it clearly (what is written on it).
    static std::pair<pg::COLORREF, int> FaceAndMarks(TCustomdxBarControl& W, const pg::TRect& R) {
        std::map<pg::COLORREF, int> Counts;
        std::vector<pg::COLORREF> Pixels;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) {
                Pixels.push_back(ClientPixel(W, X, Y));
                ++Counts[Pixels.back()];
            }
        pg::COLORREF Face = 0;
        int Most = -1;
        for (const auto& [C, N] : Counts)
            if (N > Most) {
                Most = N;
                Face = C;
            }
        int Marks = 0;
        for (const pg::COLORREF C : Pixels)
            Marks += std::abs(Lightness(C) - Lightness(Face)) >= 80;
        return {Face, Marks};
    }
    static int CountOf(TCustomdxBarControl& W, const pg::TRect& R, pg::COLORREF Colour) {
        int N = 0;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                N += ClientPixel(W, X, Y) == Colour;
        return N;
    }
    // Within R of window W: how many pixels stand out clearly from the face at their place. A
    // face may be dithered, so it is told apart for the two checkerboard halves: the colour most
    // pixels of each half have. A pixel stands out when one of its channels is far from the
    // face's, as a scheme's grey text stands out from its highlight by hue.
    static int MarksOnDitheredFace(TCustomdxBarControl& W, const pg::TRect& R) {
        std::array<std::map<pg::COLORREF, int>, 2> Counts;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                ++Counts[static_cast<std::size_t>((X + Y) % 2)][ClientPixel(W, X, Y)];
        int Marks = 0;
        for (const auto& Half : Counts) {
            const pg::COLORREF Face =
                std::max_element(Half.begin(), Half.end(), [](const auto& A, const auto& B) {
                    return A.second < B.second;
                })->first;
            for (const auto& [C, N] : Half)
                if (std::max({std::abs(pg::GetRValue(C) - pg::GetRValue(Face)),
                              std::abs(pg::GetGValue(C) - pg::GetGValue(Face)),
                              std::abs(pg::GetBValue(C) - pg::GetBValue(Face))}) >= 80)
                    Marks += N;
        }
        return Marks;
    }
    // The user points at a toolbar's control, holds it down and lets go away from it; Expect
    // looks at the control under the pointer and held down.
    void HoverHoldAndLetGoAway(TdxBarControl& W, TdxBarItemControl* C,
                               const std::function<void(const char*)>& Expect) {
        const pg::TRect R = W.GetDrawnItemRect(C);
        const pg::TPoint Centre =
            W.ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
        Input.MoveTo(Centre);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), C);
        Expect("hovered");
        Input.Press(Centre);
        testsupport::PumpUntilIdle();
        Expect("held down");
        const pg::TPoint Away = Form->ClientToScreen({600, 250});
        Input.MoveTo(Away);
        Input.Release(Away);
        testsupport::PumpUntilIdle();
    }
    // Where a menu row's caption stands: between the glyph column and the arrow.
    static pg::TRect CaptionOfRow(const pg::TRect& Row) {
        const int H = Row.Bottom - Row.Top;
        return {Row.Left + H + 4, Row.Top + 2, Row.Right - H, Row.Bottom - 2};
    }
    // File's menu open, its first row a checked "Wrap Lines" (greyed unless Enabled) above "Open".
    TdxBarSubMenuControl* OpenFileWithACheckedRow(bool Enabled) {
        TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
        TdxBarButton& Wrap = Button(File.ItemLinks(), "&Wrap Lines");
        Wrap.SetButtonStyle(bsChecked);
        Wrap.SetDown(true);
        Wrap.SetEnabled(Enabled);
        Button(File.ItemLinks(), "&Open");
        ShowBars();
        ClickEntry(Bar->ItemLinks(), 0);
        return MenuOf(File);
    }
    // A row of an open menu: its caption and its sub-menu arrow each stand out from the row.
    static void ExpectRowReadable(TCustomdxBarControl& W, const pg::TRect& Row) {
        const int H = Row.Bottom - Row.Top;
        const pg::TRect Caption = CaptionOfRow(Row);
        const pg::TRect Arrow{Row.Right - H, Row.Top + 2, Row.Right - 2, Row.Bottom - 2};
        const auto [CaptionFace, CaptionMarks] = FaceAndMarks(W, Caption);
        const auto [ArrowFace, ArrowMarks] = FaceAndMarks(W, Arrow);
        EXPECT_GE(CaptionMarks, 10) << std::hex << "the caption on the face " << CaptionFace;
        EXPECT_GE(ArrowMarks, 3) << std::hex << "the arrow on the face " << ArrowFace;
    }

    pg::VisualStyleScheme SavedScheme;
};

std::string CaseName(const ::testing::TestParamInfo<HighContrastTest::ParamType>& Info) {
    static const char* const Looks[] = {"Standard", "Enhanced", "Flat", "XP", "Office11", "Own"};
    return std::string(std::get<0>(Info.param) ? "White" : "Black") +
           Looks[std::get<1>(Info.param)];
}

// A drop-down button on a toolbar, its menu opened from its arrow part: the button's caption
// and the arrow stand out from their faces, and the arrow, drawn as the idle one is while the
// menu is open, is in the button text's colour.
TEST_P(HighContrastTest, AnOpenDropDownButtonShowsItsCaptionAndArrow) {
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(C, nullptr);
    const pg::TRect R = W.GetDrawnItemRect(C);
    const int Seam = R.Right - C->GetDropDownWidth();
    const pg::TPoint At =
        W.ClientToScreen({R.Right - C->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
    Input.MoveTo(At);
    Input.Click(At);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(C->DroppedDown());
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    const pg::TRect Body{R.Left + 3, R.Top + 3, Seam - 3, R.Bottom - 3};
    const pg::TRect Part{Seam + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
    const auto [BodyFace, BodyMarks] = FaceAndMarks(W, Body);
    const auto [PartFace, PartMarks] = FaceAndMarks(W, Part);
    EXPECT_GE(BodyMarks, 10) << std::hex << "the caption on the face " << BodyFace;
    EXPECT_GE(PartMarks, 3) << std::hex << "the arrow on the face " << PartFace;
    EXPECT_GE(CountOf(W, Part, pg::GetSysColor(pg::COLOR_BTNTEXT)), 3)
        << "the arrow in the button text's colour";
}

// A toolbar button under the pointer, and then held down with the left button: its caption
// stands out from the face it is drawn on.
TEST_P(HighContrastTest, AHoveredOrHeldToolbarButtonShowsItsCaption) {
    Sub(Bar->ItemLinks(), "&File");
    Button(Tools->ItemLinks(), "Send");
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    TdxBarItemControl* C = Tools->ItemLinks().Items(0)->Control();
    ASSERT_NE(C, nullptr);
    const pg::TRect R = W.GetDrawnItemRect(C);
    const pg::TRect Caption{R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3};
    auto ExpectReadable = [&](const char* State) {
        SCOPED_TRACE(State);
        const auto [Face, Marks] = FaceAndMarks(W, Caption);
        EXPECT_GE(Marks, 10) << std::hex << "the caption on the face " << Face;
    };
    HoverHoldAndLetGoAway(W, C, ExpectReadable);
}

// A plain menu row (a button, no sub-menu) under the pointer: its caption stands out from the
// row's face.
TEST_P(HighContrastTest, AHoveredMenuRowShowsItsCaption) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    ShowBars();
    ClickEntry(Bar->ItemLinks(), 0);
    TdxBarSubMenuControl* Menu = MenuOf(File);
    ASSERT_NE(Menu, nullptr);
    Input.MoveTo(CentreOf(File.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Menu->SelectedControl(), File.ItemLinks().Items(0)->Control());
    const auto [Face, Marks] =
        FaceAndMarks(*Menu, CaptionOfRow(File.ItemLinks().Items(0)->ItemRect));
    EXPECT_GE(Marks, 10) << std::hex << "the caption on the face " << Face;
}

// A checked menu row, idle and then under the pointer: its caption stands out from the row's
// face.
TEST_P(HighContrastTest, ACheckedMenuRowShowsItsCaptionIdleAndHovered) {
    TdxBarSubMenuControl* Menu = OpenFileWithACheckedRow(true);
    ASSERT_NE(Menu, nullptr);
    TdxBarItemLinks& File = *Menu->ItemLinks();
    const pg::TRect Caption = CaptionOfRow(File.Items(0)->ItemRect);
    auto ExpectReadable = [&](const char* State) {
        SCOPED_TRACE(State);
        const auto [Face, Marks] = FaceAndMarks(*Menu, Caption);
        EXPECT_GE(Marks, 10) << std::hex << "the caption on the face " << Face;
    };
    ExpectReadable("idle");
    Input.MoveTo(CentreOf(File, 0));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Menu->SelectedControl(), File.Items(0)->Control());
    ExpectReadable("hovered");
}

// A menu row that opens a sub-menu, first hovered (its sub-menu not open yet), then with its
// sub-menu open: its caption and its arrow stand out from the row's face.
TEST_P(HighContrastTest, AHoveredOrOpenSubMenuRowShowsItsCaptionAndArrow) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent Libraries");
    Button(Recent.ItemLinks(), "&One");
    Button(File.ItemLinks(), "&Close");
    ShowBars();
    ClickEntry(Bar->ItemLinks(), 0);
    TdxBarSubMenuControl* Menu = MenuOf(File);
    ASSERT_NE(Menu, nullptr);
    Input.MoveTo(CentreOf(File.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Menu->SelectedControl(), File.ItemLinks().Items(0)->Control());
    ASSERT_EQ(MenuOf(Recent), nullptr);
    {
        SCOPED_TRACE("hovered");
        ExpectRowReadable(*Menu, File.ItemLinks().Items(0)->ItemRect);
    }
    platform::core::RunFor(Clock, 500);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(Recent), nullptr);
    {
        SCOPED_TRACE("its sub-menu open");
        ExpectRowReadable(*Menu, File.ItemLinks().Items(0)->ItemRect);
    }
}

// A checked toolbar button, at rest, under the pointer and held down with the left button: its
// caption stands out from the face it is drawn on.
TEST_P(HighContrastTest, ACheckedToolbarButtonShowsItsCaptionAtRestHoveredAndHeld) {
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Mute = Button(Tools->ItemLinks(), "Mute");
    Mute.SetButtonStyle(bsChecked);
    Mute.SetDown(true);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    TdxBarItemControl* C = Tools->ItemLinks().Items(0)->Control();
    ASSERT_NE(C, nullptr);
    const pg::TRect R = W.GetDrawnItemRect(C);
    const pg::TRect Caption{R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3};
    auto ExpectReadable = [&](const char* State) {
        SCOPED_TRACE(State);
        EXPECT_GE(MarksOnDitheredFace(W, Caption), 10) << "the caption on the face";
    };
    ExpectReadable("at rest");
    HoverHoldAndLetGoAway(W, C, ExpectReadable);
    EXPECT_TRUE(Mute.Down()) << "a release away leaves it checked";
}

// The bars show a checked toolbar button on the ordinary desktop; the desktop turns to the
// high-contrast scheme while they are up: the button's caption stands out from its face at rest
// and under the pointer, and no pixel of the ordinary desktop's button face is left on it.
TEST_P(HighContrastTest, ACheckedToolbarButtonShownBeforeTheDesktopTurnsHighContrastFollowsIt) {
    const std::array<int, 13> Indices = {
        pg::COLOR_BTNFACE,   pg::COLOR_BTNTEXT,      pg::COLOR_WINDOW,     pg::COLOR_WINDOWTEXT,
        pg::COLOR_MENU,      pg::COLOR_MENUTEXT,     pg::COLOR_HIGHLIGHT,  pg::COLOR_HIGHLIGHTTEXT,
        pg::COLOR_BTNSHADOW, pg::COLOR_BTNHIGHLIGHT, pg::COLOR_3DDKSHADOW, pg::COLOR_3DLIGHT,
        pg::COLOR_GRAYTEXT};
    std::array<pg::COLORREF, 13> HighContrast{};
    for (std::size_t I = 0; I < Indices.size(); ++I)
        HighContrast[I] = pg::GetSysColor(Indices[I]);
    // The ordinary desktop first.
    pg::SetVisualStyleScheme(SavedScheme);
    pg::SetSystemProfile(pg::GetSystemProfile());
    toolkit::base::dxOffice11RefreshColors();
    const pg::COLORREF OrdinaryFace = pg::GetSysColor(pg::COLOR_BTNFACE);
    ASSERT_NE(OrdinaryFace, HighContrast[0]);
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Mute = Button(Tools->ItemLinks(), "Mute");
    Mute.SetButtonStyle(bsChecked);
    Mute.SetDown(true);
    ShowBars();

    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    for (std::size_t I = 0; I < Indices.size(); ++I)
        pg::SetSysColors(1, &Indices[I], &HighContrast[I]);
    toolkit::base::dxOffice11RefreshColors();
    testsupport::PumpUntilIdle();

    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    TdxBarItemControl* C = Tools->ItemLinks().Items(0)->Control();
    ASSERT_NE(C, nullptr);
    const pg::TRect R = W.GetDrawnItemRect(C);
    const pg::TRect Caption{R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3};
    EXPECT_GE(MarksOnDitheredFace(W, Caption), 10) << "the caption on the face at rest";
    EXPECT_EQ(CountOf(W, Caption, OrdinaryFace), 0) << "the ordinary face left on the button";
    Input.MoveTo(W.ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    EXPECT_GE(MarksOnDitheredFace(W, Caption), 10) << "the caption on the face under the pointer";
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
}

// A disabled checked toolbar button: its greyed caption stands out from the face it is drawn on.
TEST_P(HighContrastTest, ADisabledCheckedToolbarButtonShowsItsCaption) {
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Mute = Button(Tools->ItemLinks(), "Mute");
    Mute.SetButtonStyle(bsChecked);
    Mute.SetDown(true);
    Mute.SetEnabled(false);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    const pg::TRect R = W.GetDrawnItemRect(Tools->ItemLinks().Items(0)->Control());
    const pg::TRect Caption{R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3};
    EXPECT_GE(MarksOnDitheredFace(W, Caption), 10) << "the caption on the face";
    Input.MoveTo(W.ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    {
        SCOPED_TRACE("under the pointer");
        EXPECT_GE(MarksOnDitheredFace(W, Caption), 10) << "the caption on the face";
    }
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
}

// A disabled checked menu row above an enabled one, idle, under the pointer and after Up: its
// greyed caption stands out from the row's face.
TEST_P(HighContrastTest, ADisabledCheckedMenuRowShowsItsCaptionIdleAndHovered) {
    TdxBarSubMenuControl* Menu = OpenFileWithACheckedRow(false);
    ASSERT_NE(Menu, nullptr);
    TdxBarItemLinks& File = *Menu->ItemLinks();
    const pg::TRect Caption = CaptionOfRow(File.Items(0)->ItemRect);
    auto ExpectReadable = [&](const char* State) {
        SCOPED_TRACE(State);
        EXPECT_GE(MarksOnDitheredFace(*Menu, Caption), 10) << "the caption on the row";
    };
    ExpectReadable("idle");
    Input.MoveTo(CentreOf(File, 1));
    testsupport::PumpUntilIdle();
    Input.MoveTo(CentreOf(File, 0));
    testsupport::PumpUntilIdle();
    ExpectReadable("hovered");
    Input.Key(Qt::Key_Up);
    testsupport::PumpUntilIdle();
    ExpectReadable("after a key");
}

// A toolbar's sub-item and a drop-down button's body under the pointer, and the menu bar's entry
// under the pointer: each caption stands out from the face it is drawn on.
TEST_P(HighContrastTest, HoveredToolbarAndMenuBarEntriesShowTheirCaptions) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "Go");
    Button(Go.ItemLinks(), "&Home");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowBars();
    auto Check = [&](TCustomdxBarControl& W, TdxBarItemControl* C, int Right, const char* What) {
        SCOPED_TRACE(What);
        ASSERT_NE(C, nullptr);
        const pg::TRect R = W.GetDrawnItemRect(C);
        Input.MoveTo(W.ClientToScreen({R.Left + 4, (R.Top + R.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), C);
        const pg::TRect Caption{R.Left + 3, R.Top + 3, R.Right - Right - 3, R.Bottom - 3};
        const auto [Face, Marks] = FaceAndMarks(W, Caption);
        EXPECT_GE(Marks, 10) << std::hex << "the caption on the face " << Face;
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
    };
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    Check(W, Tools->ItemLinks().Items(0)->Control(), 0, "the toolbar's sub-item");
    auto* SendControl = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(1)->Control());
    ASSERT_NE(SendControl, nullptr);
    Check(W, SendControl, SendControl->GetDropDownWidth(), "the drop-down button's body");
    Check(BarWindow(), Bar->ItemLinks().Items(0)->Control(), 0, "the menu bar's entry");
}

// In the flat looks on the white desktop, the arrows of selected entries are white: a hovered
// drop-down button's arrow, its menu not open, and the arrow of a menu row that opens a
// sub-menu, hovered and with its sub-menu open.
// The white desktop in the flat looks.
class WhiteDesktopFlatLooksTest : public HighContrastTest {};

TEST_P(WhiteDesktopFlatLooksTest, SelectedArrowsAreDrawnWhite) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent Libraries");
    Button(Recent.ItemLinks(), "&One");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowBars();
    {
        SCOPED_TRACE("the hovered drop-down button");
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect R = W.GetDrawnItemRect(C);
        const int Seam = R.Right - C->GetDropDownWidth();
        Input.MoveTo(W.ClientToScreen({R.Left + 4, (R.Top + R.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), C);
        const pg::TRect Part{Seam + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
        EXPECT_GE(CountOf(W, Part, 0xFFFFFF), 3) << "a white arrow";
        EXPECT_NE(FaceAndMarks(W, Part).first, 0xFFFFFFu) << "on a face that is not white";
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
    }
    ClickEntry(Bar->ItemLinks(), 0);
    TdxBarSubMenuControl* FileMenu = MenuOf(File);
    ASSERT_NE(FileMenu, nullptr);
    Input.MoveTo(CentreOf(File.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    const pg::TRect Row = File.ItemLinks().Items(0)->ItemRect;
    const int H = Row.Bottom - Row.Top;
    const pg::TRect Arrow{Row.Right - H, Row.Top + 2, Row.Right - 2, Row.Bottom - 2};
    {
        SCOPED_TRACE("the hovered row");
        ASSERT_EQ(MenuOf(Recent), nullptr);
        EXPECT_GE(CountOf(*FileMenu, Arrow, 0xFFFFFF), 3) << "a white arrow";
        EXPECT_NE(FaceAndMarks(*FileMenu, Arrow).first, 0xFFFFFFu);
    }
    platform::core::RunFor(Clock, 500);
    testsupport::PumpUntilIdle();
    {
        SCOPED_TRACE("the row with its sub-menu open");
        ASSERT_NE(MenuOf(Recent), nullptr);
        EXPECT_GE(CountOf(*FileMenu, Arrow, 0xFFFFFF), 3) << "a white arrow";
        EXPECT_NE(FaceAndMarks(*FileMenu, Arrow).first, 0xFFFFFFu);
    }
}

// In the flat looks, a checked toolbar button at rest: the caption's colour stands out from the
// face it is drawn on. (The caption's colour is the one most pixels have after the face's.)
TEST_P(WhiteDesktopFlatLooksTest, ACheckedToolbarButtonAtRestShowsItsCaption) {
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Mute = Button(Tools->ItemLinks(), "Mute");
    Mute.SetButtonStyle(bsChecked);
    Mute.SetDown(true);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    const pg::TRect R = W.GetDrawnItemRect(Tools->ItemLinks().Items(0)->Control());
    std::map<pg::COLORREF, int> Counts;
    for (int Y = R.Top + 3; Y < R.Bottom - 3; ++Y)
        for (int X = R.Left + 3; X < R.Right - 3; ++X)
            ++Counts[ClientPixel(W, X, Y)];
    std::vector<std::pair<int, pg::COLORREF>> ByCount;
    for (const auto& [C, N] : Counts)
        ByCount.emplace_back(N, C);
    std::sort(ByCount.rbegin(), ByCount.rend());
    ASSERT_GE(ByCount.size(), 2u);
    const pg::COLORREF Face = ByCount[0].second, Text = ByCount[1].second;
    EXPECT_GE(std::abs(Lightness(Text) - Lightness(Face)), 80)
        << std::hex << "the caption " << Text << " on the face " << Face;
}

// In the flat looks on the black desktop, a hovered toolbar button and a hovered menu row are
// framed in the highlight text's colour.
// The black desktop in the flat looks.
class BlackDesktopFlatLooksTest : public HighContrastTest {};

TEST_P(BlackDesktopFlatLooksTest, SelectedEntriesAreFramedInHighlightText) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    Button(Tools->ItemLinks(), "Send");
    ShowBars();
    const pg::COLORREF Frame = pg::GetSysColor(pg::COLOR_HIGHLIGHTTEXT);
    {
        SCOPED_TRACE("the hovered toolbar button");
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        TdxBarItemControl* C = Tools->ItemLinks().Items(0)->Control();
        const pg::TRect R = W.GetDrawnItemRect(C);
        Input.MoveTo(W.ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), C);
        EXPECT_EQ(ClientPixel(W, R.Left, (R.Top + R.Bottom) / 2), Frame) << std::hex;
        EXPECT_EQ(ClientPixel(W, (R.Left + R.Right) / 2, R.Top), Frame) << std::hex;
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
    }
    {
        SCOPED_TRACE("the hovered menu row");
        ClickEntry(Bar->ItemLinks(), 0);
        TdxBarSubMenuControl* Menu = MenuOf(File);
        ASSERT_NE(Menu, nullptr);
        Input.MoveTo(CentreOf(File.ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        const pg::TRect Row = File.ItemLinks().Items(0)->ItemRect;
        EXPECT_EQ(ClientPixel(*Menu, (Row.Left + Row.Right) / 2, Row.Top), Frame) << std::hex;
        EXPECT_EQ(ClientPixel(*Menu, Row.Right - 1, (Row.Top + Row.Bottom) / 2), Frame) << std::hex;
    }
}

INSTANTIATE_TEST_SUITE_P(EachSchemeAndLook, HighContrastTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(bmsStandard, bmsEnhanced, bmsFlat,
                                                              bmsOffice11)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(FlatLooks, WhiteDesktopFlatLooksTest,
                         ::testing::Combine(::testing::Values(true),
                                            ::testing::Values(bmsFlat, bmsOffice11)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(FlatLooks, BlackDesktopFlatLooksTest,
                         ::testing::Combine(::testing::Values(false),
                                            ::testing::Values(bmsFlat, bmsOffice11)),
                         CaseName);

} // namespace
} // namespace toolkit::bars
