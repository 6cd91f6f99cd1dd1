// The Office-style look as the real windows paint it: the menus' glyph band running unbroken
// through rows and group separators, the separator line inside its strip and past the band,
// glyphs on the face the painter drew (the toolbar's gradient, the band), and the orange
// gradient of a hot toolbar button, light at the top. The pictures stay with
// QUINTARON_KEEP_TEST_FILES.

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/painters/dx_bar_painter.h"
#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"

#include "toolkit/base/office11.h"

#include "platform/forms/graphics.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace toolkit::bars {
namespace {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
namespace tb = toolkit::base;

// A 16 x 16 glyph: a black square on the transparent colour (its bottom-left pixel).
void MakeGlyph(pf::TBitmap& Glyph) {
    Glyph.SetSize(16, 16);
    pg::TCanvas& C = Glyph.Canvas();
    for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X)
            C.SetPixel(X, Y, X >= 5 && X < 11 && Y >= 5 && Y < 11 ? pg::clBlack : pg::clFuchsia);
}

int Distance(pg::COLORREF A, pg::TColor B) {
    const pg::COLORREF C = pg::ColorToRGB(B);
    return std::abs(pg::GetRValue(A) - pg::GetRValue(C)) +
           std::abs(pg::GetGValue(A) - pg::GetGValue(C)) +
           std::abs(pg::GetBValue(A) - pg::GetBValue(C));
}

class Office11WindowsTest : public MenuFormFixture {
protected:
    Office11WindowsTest() {
        MakeOffice11MainMenu();
        MakeGlyph(Glyph);
    }

    void Keep(TCustomdxBarControl& W, const std::string& Name) {
        testsupport::TempFolder Temp("office2003_windows_");
        ASSERT_TRUE(testsupport::SaveWindowPng(W.Handle(), Temp.PathOf(Name)));
    }

    pf::TBitmap Glyph;
};

// "&File" holds "&Open" (with a glyph), "&Save" and, after a group separator, "E&xit".
TEST_F(Office11WindowsTest, TheGlyphBandRunsThroughRowsGlyphCellsAndSeparators) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open").SetGlyph(Glyph);
    Button(File.ItemLinks(), "&Save");
    Button(File.ItemLinks(), "E&xit");
    File.ItemLinks().Items(2)->SetBeginGroup(true);
    ShowMainMenu();
    ClickEntry(Bar->ItemLinks(), 0);
    auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(File.ItemLinks().BarControl());
    ASSERT_NE(Menu, nullptr);
    // Away from the rows: no selection.
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    Keep(*Menu, "file_menu.png");

    const pg::TRect Open = File.ItemLinks().Items(0)->ItemRect;
    const pg::TRect Save = File.ItemLinks().Items(1)->ItemRect;
    const pg::TRect Exit = File.ItemLinks().Items(2)->ItemRect;
    const pg::TRect Strip{Exit.Left, Exit.Top - Menu->GetSeparatorSize(), Exit.Right, Exit.Top};
    ASSERT_GE(Strip.Top, Save.Bottom);
    // The flat looks' group gap: the line with two pixels either side.
    EXPECT_EQ(Exit.Top - Save.Bottom, 5);
    // The glyph column's last pixel: the band there in an item row and in the separator row
    // (above and below its line), and nothing of the menu's face.
    const int Edge = Open.Left + Open.Height() - 1;
    const pg::COLORREF Band = ClientPixel(*Menu, Edge, (Save.Top + Save.Bottom) / 2);
    EXPECT_GT(Distance(Band, tb::dxOffice11MenuColor()), 30) << "the band, not the menu face";
    EXPECT_EQ(ClientPixel(*Menu, Edge, Strip.Top), Band);
    EXPECT_EQ(ClientPixel(*Menu, Edge, Strip.Bottom - 1), Band);
    EXPECT_EQ(ClientPixel(*Menu, Edge, Open.Top + 1), Band);
    // The glyph sits on the band: the cell's corner beside the glyph is the band's colour there.
    EXPECT_EQ(ClientPixel(*Menu, Open.Left + 3, Open.Top + 3),
              ClientPixel(*Menu, Save.Left + 3, Save.Top + 3));
    EXPECT_EQ(ClientPixel(*Menu, Open.Left + 3, Open.Top + 3),
              ClientPixel(*Menu, Open.Left + 3, Strip.Top));
    // The separator line: one row inside the strip, from past the glyph column to the right.
    const pg::COLORREF Line = pg::ColorToRGB(tb::dxOffice11SeparatorColor());
    const int LineX = Edge + 9;
    int LineRow = -1;
    for (int Y = Save.Top; Y < Exit.Bottom; ++Y)
        if (ClientPixel(*Menu, LineX, Y) == Line) {
            EXPECT_EQ(LineRow, -1) << "one row only";
            LineRow = Y;
        }
    ASSERT_NE(LineRow, -1);
    EXPECT_GE(LineRow, Strip.Top);
    EXPECT_LT(LineRow, Strip.Bottom);
    EXPECT_NE(ClientPixel(*Menu, Edge, LineRow), Line) << "the band stays whole under the line";
    EXPECT_EQ(ClientPixel(*Menu, Exit.Right - 3, LineRow), Line);
}

// A toolbar button's glyph stands on the toolbar's own face; hot, the button takes the orange
// gradient from its light colour at the top to its dark colour at the bottom.
TEST_F(Office11WindowsTest, AToolbarButtonShowsTheBarsFaceAndHotTheOrangeGradientTopDown) {
    MakeToolbar();
    Button(Tools->ItemLinks(), "New").SetGlyph(Glyph);
    Button(Tools->ItemLinks(), "Open").SetGlyph(Glyph);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    pf::TBitmap Face;
    Face.SetSize(W.ClientWidth(), W.ClientHeight());
    W.FillBackground(Face.Canvas().Handle(), W.ClientRect());
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Left + 4; ++X)
            ASSERT_EQ(ClientPixel(W, X, Y), pg::ColorToRGB(Face.Canvas().Pixel(X, Y)))
                << "no tile under the glyph at " << X << "," << Y;

    Input.MoveTo(W.ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(W.SelectedControl(), Tools->ItemLinks().Items(0)->Control());
    Keep(W, "hot_button.png");
    const pg::COLORREF Top = ClientPixel(W, R.Left + 2, R.Top + 1);
    const pg::COLORREF Bottom = ClientPixel(W, R.Left + 2, R.Bottom - 2);
    EXPECT_NE(Top, Bottom);
    EXPECT_LT(Distance(Top, tb::dxOffice11HotGradientLight()),
              Distance(Top, tb::dxOffice11HotGradientDark()));
    EXPECT_LT(Distance(Bottom, tb::dxOffice11HotGradientDark()),
              Distance(Bottom, tb::dxOffice11HotGradientLight()));
    // The gradient runs under the glyph's transparent part too.
    EXPECT_EQ(ClientPixel(W, (R.Left + R.Right) / 2 - 7, R.Top + 4),
              ClientPixel(W, R.Left + 2, R.Top + 4));
}

// A menu opened under its main-menu entry looks joined to it: along the entry, inside the
// entry's own ends, the menu's top edge is the menu's face colour, not its border.
TEST_F(Office11WindowsTest, AMenuUnderItsEntryOpensItsTopEdgeAlongTheEntry) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open a rather long file name");
    ShowMainMenu();
    Input.Click(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(File.ItemLinks().BarControl());
    ASSERT_NE(Menu, nullptr);
    Keep(*Menu, "joined_menu.png");
    pg::TRect Window{};
    pw::GetWindowRect(Menu->Handle(), &Window);
    const pg::TRect Entry = BarWindow().GetItemScreenRect(Bar->ItemLinks().Items(0)->Control());
    ASSERT_EQ(Entry.Bottom, Window.Top) << "the menu hangs from the entry";
    ASSERT_GT(Window.Right, Entry.Right + 4) << "the menu is wider than the entry";
    const auto Surface = pw::WindowSurface(Menu->Handle());
    auto TopRow = [&](int ScreenX) {
        return pg::PixelToColor(Surface->Pixel(ScreenX - Window.Left, 0) & 0xFFFFFF);
    };
    const pg::COLORREF Face = pg::ColorToRGB(tb::dxOffice11MenuColor());
    const pg::COLORREF Border = pg::ColorToRGB(tb::dxOffice11MenuBorderColor());
    ASSERT_NE(Face, Border);
    struct Case {
        int X;
        pg::COLORREF Colour;
    };
    const Case Cases[] = {
        {Window.Left, Border},   {Entry.Left + 1, Face}, {(Entry.Left + Entry.Right) / 2, Face},
        {Entry.Right - 2, Face}, {Entry.Right, Border},  {Window.Right - 3, Border}};
    for (const Case& C : Cases)
        EXPECT_EQ(TopRow(C.X), C.Colour) << C.X - Window.Left;
}

// The entry's side of the same join: its frame runs round its own rectangle but leaves open
// the edge the menu hangs from, inside the entry's ends; the bar below the entry is untouched.
TEST_F(Office11WindowsTest, AnOpenEntrysFrameLeavesTheEdgeItsMenuHangsFromOpen) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open a rather long file name");
    ShowMainMenu();
    TdxBarControl& W = BarWindow();
    const pg::TRect Entry = Bar->ItemLinks().Items(0)->ItemRect;
    const int Mid = (Entry.Left + Entry.Right) / 2;
    const bool RoomBelow = Entry.Bottom < W.ClientHeight();
    const pg::COLORREF BelowClosed = RoomBelow ? ClientPixel(W, Mid, Entry.Bottom) : 0;
    Input.Click(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(dynamic_cast<TdxBarSubMenuControl*>(File.ItemLinks().BarControl()), nullptr);
    Keep(W, "open_entry.png");
    const pg::COLORREF Border = pg::ColorToRGB(tb::dxOffice11MenuBorderColor());
    EXPECT_EQ(ClientPixel(W, Mid, Entry.Top), Border) << "the frame's far edge";
    EXPECT_EQ(ClientPixel(W, Entry.Left, Entry.Bottom - 1), Border) << "the frame's corner";
    for (const int X : {Entry.Left + 1, Mid, Entry.Right - 2})
        EXPECT_NE(ClientPixel(W, X, Entry.Bottom - 1), Border) << X - Entry.Left;
    if (RoomBelow) {
        EXPECT_EQ(ClientPixel(W, Mid, Entry.Bottom), BelowClosed);
    }
}

// A toolbar docked on the left: its site shows the dock gradient's start colour from edge to
// edge (the colour the top site starts with), and the toolbar's rounded corners show the site.
TEST_F(Office11WindowsTest, ALeftSiteShowsTheDockGradientsStartBehindItsToolbar) {
    MakeToolbar();
    Tools->SetDockingStyle(dsLeft);
    Button(Tools->ItemLinks(), "New");
    Button(Tools->ItemLinks(), "Open");
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_EQ(W.DockingStyle(), dsLeft);
    TdxDockControl& Site = *W.DockSite();
    Keep(W, "left_toolbar.png");
    const pg::COLORREF Start = pg::ColorToRGB(tb::dxOffice11DockGradientStart());
    ASSERT_NE(Start, pg::ColorToRGB(tb::dxOffice11DockGradientEnd()));
    ASSERT_LT(W.BoundsRect().Bottom, Site.ClientHeight()) << "the site shows below its toolbar";
    const auto SiteSurface = pw::WindowSurface(Site.Handle());
    for (int X : {0, Site.ClientWidth() / 2, Site.ClientWidth() - 1})
        EXPECT_EQ(pg::PixelToColor(SiteSurface->Pixel(X, Site.ClientHeight() - 1) & 0xFFFFFF),
                  Start)
            << X;
    const auto Surface = pw::WindowSurface(W.Handle());
    for (const pg::TPoint P : {pg::TPoint{0, 0}, pg::TPoint{W.Width() - 1, 0}})
        EXPECT_EQ(pg::PixelToColor(Surface->Pixel(P.X, P.Y) & 0xFFFFFF), Start) << P.X;
}

// A toolbar that takes the whole row, moved from the top site to the left one, shows the face
// of its new side where no item covers it: the gradient that ran down the bar runs across it
// now, and nothing of the face it had on top is left.
TEST_F(Office11WindowsTest, AToolbarMovedToASideSiteShowsTheFaceOfThatSide) {
    MakeToolbar();
    Tools->SetWholeRow(true);
    Button(Tools->ItemLinks(), "New");
    ShowBars();
    auto* W = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(W, nullptr);
    ASSERT_EQ(W->DockingStyle(), dsTop);
    const pg::TRect Item = Tools->ItemLinks().Items(0)->ItemRect;
    const int Past = Item.Right + 8;
    // Short of the mark at the bar's end.
    ASSERT_LT(Past, W->ClientWidth() - 20);
    EXPECT_EQ(ClientPixel(*W, Past, 2), ClientPixel(*W, W->ClientWidth() - 20, 2));
    EXPECT_NE(ClientPixel(*W, Past, 2), ClientPixel(*W, Past, W->ClientHeight() - 3));
    Keep(*W, "whole_row_top.png");

    Tools->SetDockingStyle(dsLeft);
    testsupport::PumpUntilIdle();
    W = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(W, nullptr);
    ASSERT_EQ(W->DockingStyle(), dsLeft);
    const int Below = Tools->ItemLinks().Items(0)->ItemRect.Bottom + 8;
    ASSERT_LT(Below, W->ClientHeight() - 20);
    Keep(*W, "whole_row_left.png");
    EXPECT_EQ(ClientPixel(*W, 2, Below), ClientPixel(*W, 2, W->ClientHeight() - 20));
    EXPECT_NE(ClientPixel(*W, 2, Below), ClientPixel(*W, W->ClientWidth() - 3, Below));
    // As a toolbar shown on the left from the start paints it.
    TdxBar* Fresh = Manager->Bars()->Add();
    Fresh->SetCaption("Fresh");
    Fresh->SetWholeRow(true);
    Fresh->SetDockingStyle(dsLeft);
    Button(Fresh->ItemLinks(), "New");
    Fresh->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* F = dynamic_cast<TdxBarControl*>(Fresh->Control());
    ASSERT_NE(F, nullptr);
    ASSERT_EQ(F->ClientWidth(), W->ClientWidth());
    for (const int X : {2, W->ClientWidth() / 2, W->ClientWidth() - 3})
        EXPECT_EQ(ClientPixel(*W, X, Below), ClientPixel(*F, X, Below)) << X;
}

// The mark's end runs through the docked toolbar's frame: under the pointer the mark's colours
// reach the frame's rows too, not only the client part.
TEST_F(Office11WindowsTest, AHotMarkRepaintsItsEndInTheToolbarsFrame) {
    MakeToolbar();
    Button(Tools->ItemLinks(), "New");
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_TRUE(W.HasMark());
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    // The frame's top row, inside the mark's 12 pixels.
    auto FrameRow = [&] {
        const auto Surface = pw::WindowSurface(W.Handle());
        return pg::PixelToColor(Surface->Pixel(W.Width() - 6, 0) & 0xFFFFFF);
    };
    ASSERT_NE(pg::ColorToRGB(tb::dxOffice11MarkLightColors(0)),
              pg::ColorToRGB(tb::dxOffice11MarkLightColors(1)));
    EXPECT_EQ(FrameRow(), pg::ColorToRGB(tb::dxOffice11MarkLightColors(0)));
    const pg::TRect Mark = W.GetMarkScreenRect();
    Input.MoveTo({(Mark.Left + Mark.Right) / 2, (Mark.Top + Mark.Bottom) / 2});
    testsupport::PumpUntilIdle();
    ASSERT_EQ(W.MarkState(), 1);
    Keep(W, "hot_mark.png");
    EXPECT_EQ(FrameRow(), pg::ColorToRGB(tb::dxOffice11MarkLightColors(1)));
}

} // namespace
} // namespace toolkit::bars
