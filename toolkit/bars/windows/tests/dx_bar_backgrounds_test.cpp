// The looks a caller gives bars, as the windows show them: a toolbar's own colour and
// background bitmap and the manager's bar bitmap behind its items, a floating toolbar's alpha
// blending over what lies beneath, and the manager's sub-menu bitmap (or a popup menu's own)
// behind an open menu's rows.

#include "toolkit/bars/model/dx_bar_backgrounds.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/windows/dx_bar_dock_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/base/office11.h"

#include "platform/forms/graphics.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace toolkit::bars {
namespace {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// A 7 x 5 bitmap whose every pixel differs from its neighbours (and from a system colour), so
// that a pixel tells where in the tile it lies.
void MakeTile(pf::TBitmap& Bitmap, int Blue) {
    Bitmap.SetSize(7, 5);
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 7; ++X)
            Bitmap.Canvas().SetPixel(X, Y, pg::RGB(20 + X * 30, 30 + Y * 40, Blue));
}

pg::COLORREF TilePixel(pf::TBitmap& Bitmap, pg::TPoint P) {
    const int X = ((P.X % Bitmap.Width()) + Bitmap.Width()) % Bitmap.Width();
    const int Y = ((P.Y % Bitmap.Height()) + Bitmap.Height()) % Bitmap.Height();
    return pg::ColorToRGB(Bitmap.Canvas().Pixel(X, Y));
}

const char* StyleName(TdxBarManagerStyle Style) {
    return Style == bmsStandard ? "Standard" : Style == bmsFlat ? "Flat" : "Office11";
}

class BackgroundsTest : public MenuFormFixture {
protected:
    BackgroundsTest() {
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
        toolkit::base::dxOffice11RefreshColors();
        MakeMainMenu();
        MakeToolbar();
        File = &Sub(Bar->ItemLinks(), "&File");
        Button(File->ItemLinks(), "&Open");
        Button(File->ItemLinks(), "&Save");
        Button(*Tools, "&New");
        Button(*Tools, "&Send");
        // Room right of the buttons.
        Tools->SetWholeRow(true);
    }

    TdxBarButton& Button(TdxBar& ABar, const std::string& Caption) {
        TdxBarButton& B = MenuFormFixture::Button(ABar.ItemLinks(), Caption);
        B.SetPaintStyle(psCaption);
        return B;
    }
    using MenuFormFixture::Button;
    TdxBarControl& ToolsWindow() { return *dynamic_cast<TdxBarControl*>(Tools->Control()); }
    // The mouse away from every bar, so that nothing is hot.
    void MouseAway() {
        Input.MoveTo(Form->ClientToScreen({600, 280}));
        testsupport::PumpUntilIdle();
    }

    TdxBarSubItem* File = nullptr;
};

// What the client area right of the toolbar's last button and a point inside its first
// (unhovered) button show: the bar's colour, the bar's bitmap tiled from the window's
// top-left corner, or the manager's bar bitmap tiled on across the dock site.
TEST_F(BackgroundsTest, AToolbarShowsItsColourOrBitmapBehindItsItems) {
    pf::TBitmap Own, Shared;
    MakeTile(Own, 200);
    MakeTile(Shared, 90);
    const pg::TColor Colour = pg::RGB(40, 160, 90);
    struct Case {
        const char* Look;
        std::function<void()> Give;
        std::function<pg::COLORREF(pg::TPoint)> Expected;
    };
    const Case Cases[] = {
        {"colour", [&] { Tools->SetColor(Colour); },
         [&](pg::TPoint) { return pg::RGB(40, 160, 90); }},
        {"own bitmap", [&] { Tools->BackgroundBitmap().Assign(Own); },
         [&](pg::TPoint P) {
             const pg::TPoint Client = ToolsWindow().ClientToScreen({0, 0});
             const pg::TPoint Origin = ToolsWindow().WindowToScreen({0, 0});
             return TilePixel(Own, {P.X + Client.X - Origin.X, P.Y + Client.Y - Origin.Y});
         }},
        {"manager's bitmap", [&] { Manager->Backgrounds()->SetBar(Shared); },
         [&](pg::TPoint P) {
             TdxDockControl& Site = *ToolsWindow().DockSite();
             return TilePixel(Shared, Site.ScreenToClient(ToolsWindow().ClientToScreen(P)));
         }},
    };
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsOffice11}) {
        for (const Case& C : Cases) {
            Manager->SetStyle(Style);
            ShowBars();
            C.Give();
            MouseAway();
            TdxBarControl& W = ToolsWindow();
            const pg::TRect Last = Tools->ItemLinks().Items(1)->ItemRect;
            const pg::TRect First = Tools->ItemLinks().Items(0)->ItemRect;
            const pg::TPoint Points[] = {{Last.Right + 4, (Last.Top + Last.Bottom) / 2},
                                         {Last.Right + 9, Last.Top + 1},
                                         {First.Left + 1, First.Top + 1}};
            for (const pg::TPoint P : Points)
                EXPECT_EQ(ClientPixel(W, P), C.Expected(P))
                    << StyleName(Style) << ", " << C.Look << " at " << P.X << "," << P.Y;
            Tools->SetColor(pg::clDefault);
            Tools->BackgroundBitmap().SetSize(0, 0);
            Manager->Backgrounds()->SetBar(pf::TBitmap{});
            Tools->SetVisible(false);
        }
    }
}

// A toolbar over a background of its own or of what it stands on (a bitmap, the site's
// gradient, a colour) paints double-buffered; a bitmap behind its items is known as such. The
// site's own picture shows behind the toolbar's items, continued from the site.
TEST_F(BackgroundsTest, AToolbarOverABackgroundPaintsDoubleBuffered) {
    pf::TBitmap Tile;
    MakeTile(Tile, 120);
    TdxDockControl& TopSite = *Manager->Bars()->DockControls(dsTop);
    struct Case {
        const char* Look;
        TdxBarManagerStyle Style;
        bool Floating;
        std::function<void()> Give;
        bool Buffered;
        bool Bitmap;
    };
    const Case Cases[] = {
        {"nothing", bmsStandard, false, [] {}, false, false},
        {"office11 site", bmsOffice11, false, [] {}, true, false},
        {"site bitmap", bmsStandard, false, [&] { TopSite.BackgroundBitmap().Assign(Tile); }, true,
         true},
        {"site bitmap, floating", bmsStandard, true,
         [&] { TopSite.BackgroundBitmap().Assign(Tile); }, false, false},
        {"own bitmap, floating", bmsStandard, true, [&] { Tools->BackgroundBitmap().Assign(Tile); },
         true, true},
        {"manager's bitmap", bmsStandard, false, [&] { Manager->Backgrounds()->SetBar(Tile); },
         true, true},
        {"colour", bmsStandard, false, [&] { Tools->SetColor(pg::RGB(40, 160, 90)); }, true, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Look);
        Manager->SetStyle(C.Style);
        Tools->SetDockingStyle(C.Floating ? dsNone : dsTop);
        ShowBars();
        C.Give();
        MouseAway();
        TdxBarControl& W = ToolsWindow();
        EXPECT_EQ(W.DoubleBuffered, C.Buffered);
        EXPECT_EQ(W.DockHasBackground(), C.Buffered);
        EXPECT_EQ(W.DockHasBackgroundBitmap(), C.Bitmap);
        if (std::string(C.Look) == "site bitmap") {
            const pg::TRect Last = Tools->ItemLinks().Items(1)->ItemRect;
            const pg::TPoint P{Last.Right + 4, (Last.Top + Last.Bottom) / 2};
            EXPECT_EQ(ClientPixel(W, P),
                      TilePixel(Tile, TopSite.ScreenToClient(W.ClientToScreen(P))));
        }
        Tools->SetColor(pg::clDefault);
        Tools->BackgroundBitmap().SetSize(0, 0);
        TopSite.BackgroundBitmap().SetSize(0, 0);
        Manager->Backgrounds()->SetBar(pf::TBitmap{});
        Tools->SetVisible(false);
    }
}

// A picture loaded into the manager's bar bitmap where it stands, rather than handed over,
// shows behind a shown toolbar's items at once; emptying it there brings the plain look back.
TEST_F(BackgroundsTest, ThePictureOfTheManagersBarBitmapChangedInPlaceShowsAtOnce) {
    pf::TBitmap Shared;
    MakeTile(Shared, 90);
    Manager->SetStyle(bmsStandard);
    ShowBars();
    MouseAway();
    const pg::TRect Last = Tools->ItemLinks().Items(1)->ItemRect;
    const pg::TPoint P{Last.Right + 4, (Last.Top + Last.Bottom) / 2};
    const pg::COLORREF Plain = ClientPixel(ToolsWindow(), P);

    Manager->Backgrounds()->Bar().Assign(Shared);
    MouseAway();
    TdxBarControl& W = ToolsWindow();
    EXPECT_EQ(ClientPixel(W, P),
              TilePixel(Shared, W.DockSite()->ScreenToClient(W.ClientToScreen(P))));

    Manager->Backgrounds()->Bar().SetSize(0, 0);
    MouseAway();
    EXPECT_EQ(ClientPixel(ToolsWindow(), P), Plain);
}

// A floating toolbar lets what lies beneath show through by its AlphaBlendValue; a docked one,
// and one at 255, is opaque.
TEST_F(BackgroundsTest, AFloatingToolbarIsBlendedByItsAlphaValue) {
    Form->SetColor(pg::RGB(250, 250, 250));
    Tools->SetDockingStyle(dsNone);
    Tools->SetFloatLeft(Form->ClientToScreen({200, 150}).X);
    Tools->SetFloatTop(Form->ClientToScreen({200, 150}).Y);
    Tools->SetColor(pg::RGB(0, 0, 200));
    ShowBars();
    struct Case {
        TdxBarDockingStyle Docking;
        std::uint8_t Alpha;
        bool Blended;
    };
    for (const Case C : {Case{dsNone, 128, true}, Case{dsNone, 255, false}, Case{dsTop, 128, false},
                         Case{dsNone, 60, true}}) {
        Tools->SetDockingStyle(C.Docking);
        Tools->SetAlphaBlendValue(C.Alpha);
        MouseAway();
        TdxBarControl& W = ToolsWindow();
        ASSERT_TRUE(pw::IsWindowVisible(W.Handle()));
        const pg::TRect First = Tools->ItemLinks().Items(0)->ItemRect;
        const pg::TPoint At{First.Left + 1, First.Top + 1};
        const pg::COLORREF Own = ClientPixel(W, At);
        ASSERT_EQ(Own, pg::RGB(0, 0, 200));
        const pg::COLORREF Seen = testsupport::ScreenPixel(W.ClientToScreen(At));
        if (!C.Blended) {
            EXPECT_EQ(Seen, Own) << int(C.Docking) << " " << int(C.Alpha);
            continue;
        }
        // The bar's blue over the form's near-white.
        const double A = C.Alpha / 255.0;
        EXPECT_NEAR(pg::GetRValue(Seen), 250 * (1 - A), 1) << int(C.Alpha);
        EXPECT_NEAR(pg::GetGValue(Seen), 250 * (1 - A), 1) << int(C.Alpha);
        EXPECT_NEAR(pg::GetBValue(Seen), 200 * A + 250 * (1 - A), 1) << int(C.Alpha);
    }
}

// The ring of a floating toolbar's frame round its client area (left, above, right and below
// it) shows what the client area stands on: the bar's own colour.
TEST_F(BackgroundsTest, AFloatingToolbarsFrameRingShowsItsColour) {
    Manager->SetStyle(bmsStandard);
    Tools->SetDockingStyle(dsNone);
    Tools->SetFloatLeft(Form->ClientToScreen({200, 150}).X);
    Tools->SetFloatTop(Form->ClientToScreen({200, 150}).Y);
    Tools->SetColor(pg::RGB(40, 160, 90));
    ShowBars();
    MouseAway();
    TdxBarControl& W = ToolsWindow();
    const pg::TPoint Client = W.ClientToScreen({0, 0}), Origin = W.WindowToScreen({0, 0});
    const int CX = Client.X - Origin.X, CY = Client.Y - Origin.Y;
    const int MidX = CX + W.ClientWidth() / 2, MidY = CY + W.ClientHeight() / 2;
    const auto Surface = pw::WindowSurface(W.Handle());
    for (const pg::TPoint P :
         {pg::TPoint{CX - 1, MidY}, pg::TPoint{MidX, CY - 1},
          pg::TPoint{CX + W.ClientWidth(), MidY}, pg::TPoint{MidX, CY + W.ClientHeight()}})
        EXPECT_EQ(pg::PixelToColor(Surface->Pixel(P.X, P.Y) & 0xFFFFFF), pg::RGB(40, 160, 90))
            << P.X << "," << P.Y;
}

// The rows of an open menu and the room below them show the manager's sub-menu bitmap, tiled
// from the menu's client corner; a popup menu's own bitmap comes before it.
TEST_F(BackgroundsTest, AnOpenMenuShowsTheSubMenuBitmapBehindItsRows) {
    pf::TBitmap Shared, Own;
    MakeTile(Shared, 60);
    MakeTile(Own, 230);
    Manager->Backgrounds()->SetSubMenu(Shared);
    auto& Popup = Form->Own<TdxBarPopupMenu>();
    Popup.ReturnAtOnce = true;
    Button(Popup.ItemLinks(), "&Copy");
    Button(Popup.ItemLinks(), "&Paste");
    struct Case {
        const char* Menu;
        bool OwnBitmap;
    };
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat}) {
        Manager->SetStyle(Style);
        ShowMainMenu();
        for (const Case C : {Case{"File", false}, Case{"popup", false}, Case{"popup", true}}) {
            TdxBarItemLinks* Links = nullptr;
            if (std::string(C.Menu) == "File") {
                Input.MoveTo(CentreOf(Bar->ItemLinks(), 0));
                Input.Click(CentreOf(Bar->ItemLinks(), 0));
                Links = &File->ItemLinks();
            } else {
                if (C.OwnBitmap)
                    Popup.BackgroundBitmap().Assign(Own);
                else
                    Popup.BackgroundBitmap().SetSize(0, 0);
                Popup.Popup(Form->ClientToScreen({300, 120}).X, Form->ClientToScreen({300, 120}).Y);
                Links = &Popup.ItemLinks();
            }
            MouseAway();
            auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Links->BarControl());
            ASSERT_NE(Menu, nullptr) << C.Menu;
            pf::TBitmap& Expected = C.OwnBitmap ? Own : Shared;
            const pg::TRect Row = Links->Items(1)->ItemRect;
            const pg::TPoint Points[] = {{Row.Right - 2, Row.Top + 1},
                                         {Row.Right - 3, (Row.Top + Row.Bottom) / 2},
                                         {Row.Left + 1, Row.Bottom - 2}};
            for (const pg::TPoint P : Points)
                EXPECT_EQ(ClientPixel(*Menu, P), TilePixel(Expected, P))
                    << StyleName(Style) << ", " << C.Menu << (C.OwnBitmap ? " (own)" : "") << " at "
                    << P.X << "," << P.Y;
            // A click outside closes it.
            Input.Click(Form->ClientToScreen({20, 200}));
            testsupport::PumpUntilIdle();
            ASSERT_EQ(Links->BarControl(), nullptr);
        }
    }
}

// The Office11 look keeps a menu row's glyph band and face over the sub-menu bitmap: the rows
// look as they do without one.
TEST_F(BackgroundsTest, Office11MenuRowsKeepTheirOwnBackgroundOverTheSubMenuBitmap) {
    Manager->SetStyle(bmsOffice11);
    ShowMainMenu();
    // Band, face and the room right of the caption of the second row.
    auto RowPixels = [&] {
        Input.MoveTo(CentreOf(Bar->ItemLinks(), 0));
        Input.Click(CentreOf(Bar->ItemLinks(), 0));
        MouseAway();
        auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(File->ItemLinks().BarControl());
        std::vector<pg::COLORREF> Result;
        if (Menu == nullptr) return Result;
        const pg::TRect Row = File->ItemLinks().Items(1)->ItemRect;
        for (const pg::TPoint P : {pg::TPoint{Row.Left + 2, Row.Top + 1},
                                   pg::TPoint{Row.Right - 3, (Row.Top + Row.Bottom) / 2},
                                   pg::TPoint{Row.Right - 2, Row.Bottom - 2}})
            Result.push_back(ClientPixel(*Menu, P));
        Input.Click(Form->ClientToScreen({20, 200}));
        testsupport::PumpUntilIdle();
        return Result;
    };
    const std::vector<pg::COLORREF> Plain = RowPixels();
    ASSERT_EQ(Plain.size(), 3u);
    pf::TBitmap Shared;
    MakeTile(Shared, 60);
    Manager->Backgrounds()->SetSubMenu(Shared);
    EXPECT_EQ(RowPixels(), Plain);
}

} // namespace
} // namespace toolkit::bars
