// A toolkit image list serves the bar manager as its Images like any image list: the toolbar's
// buttons show its glyphs, with what the glyphs' masks leave out in the bar's own colour.

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/base/cx_image_list.h"

#include "platform/forms/graphics.h"
#include "platform/gdi/surface.h"
#include "platform/win/painting.h"

#include <gtest/gtest.h>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pw = platform::win;

class BarImagesTest : public MenuFormFixture {
protected:
    // A square of Color inside a one-pixel frame that the list takes as transparent.
    void AddGlyph(pg::TColor Color) {
        platform::forms::TBitmap Glyph;
        Glyph.SetSize(16, 16);
        Glyph.Canvas().Brush().SetColor(pg::clFuchsia);
        Glyph.Canvas().FillRect({0, 0, 16, 16});
        Glyph.Canvas().Brush().SetColor(Color);
        Glyph.Canvas().FillRect({1, 1, 15, 15});
        Images.AddMasked(Glyph, pg::clFuchsia);
    }
    // A client pixel of the toolbar's window as the screen shows it.
    pg::COLORREF At(pg::TPoint Client) {
        TCustomdxBarControl& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        const pg::TPoint C = W.ClientToScreen({0, 0}), Origin = W.WindowToScreen({0, 0});
        return pg::PixelToColor(pw::WindowSurface(W.Handle())
                                    ->Pixel(Client.X + C.X - Origin.X, Client.Y + C.Y - Origin.Y) &
                                0xFFFFFF);
    }

    toolkit::base::TcxImageList& Images = Form->Own<toolkit::base::TcxImageList>();
};

TEST_F(BarImagesTest, TheToolbarsButtonsShowTheGlyphsOfAToolkitImageList) {
    AddGlyph(pg::clRed);
    AddGlyph(pg::clBlue);
    MakeMainMenu();
    MakeToolbar();
    Manager->SetImages(&Images);
    Button(Tools->ItemLinks(), "Red").SetImageIndex(0);
    Button(Tools->ItemLinks(), "Blue").SetImageIndex(1);
    ShowBars();

    const pg::COLORREF Expected[] = {pg::RGB(255, 0, 0), pg::RGB(0, 0, 255)};
    for (int Index = 0; Index < 2; ++Index) {
        const pg::TRect R = Tools->ItemLinks().VisibleItems(Index)->ItemRect;
        const pg::TPoint Centre{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
        EXPECT_EQ(At(Centre), Expected[Index]) << Index;
        // The glyph is 14 pixels of colour in a transparent frame: nowhere on the button is
        // the frame's colour, and its colour ends within the glyph's 16 pixels.
        int Coloured = 0;
        for (int X = R.Left; X < R.Right; ++X) {
            const pg::COLORREF C = At({X, Centre.Y});
            EXPECT_NE(C, pg::RGB(255, 0, 255)) << Index << " at " << X;
            Coloured += C == Expected[Index];
        }
        EXPECT_EQ(Coloured, 14) << Index;
    }
}

// Which image lists a control draws from: a disabled control takes the disabled lists when the
// manager has them, but a link with a glyph of its own keeps it (the disabled list would show
// another picture); the large list turns to the disabled large one only for a disabled control.
TEST_F(BarImagesTest, AControlTakesTheDisabledListsOnlyWhereTheyServeIt) {
    AddGlyph(pg::clRed);
    auto& Disabled = Form->Own<toolkit::base::TcxImageList>();
    auto& Large = Form->Own<toolkit::base::TcxImageList>();
    auto& DisabledLarge = Form->Own<toolkit::base::TcxImageList>();
    MakeMainMenu();
    MakeToolbar();
    Manager->SetImages(&Images);
    Manager->SetLargeImages(&Large);
    TdxBarButton& Indexed = Button(Tools->ItemLinks(), "Indexed");
    Indexed.SetImageIndex(0);
    TdxBarButton& Drawn = Button(Tools->ItemLinks(), "Drawn");
    Drawn.Glyph().SetSize(16, 16);
    Drawn.Glyph().Canvas().Brush().SetColor(pg::clBlue);
    Drawn.Glyph().Canvas().FillRect({0, 0, 16, 16});
    ShowBars();
    auto Control = [&](int Index) { return Tools->ItemLinks().Items(Index)->Control(); };

    struct Case {
        const char* Name;
        bool Enabled;
        bool HasDisabledLists;
        bool IndexedUses;
        bool DrawnUses;
        toolkit::base::TcxImageList* LargeList;
    };
    for (const Case& C :
         {Case{"enabled", true, true, true, true, &Large},
          Case{"disabled, no disabled lists", false, false, false, false, &Large},
          Case{"disabled with disabled lists", false, true, true, false, &DisabledLarge}}) {
        SCOPED_TRACE(C.Name);
        Manager->SetDisabledImages(C.HasDisabledLists ? &Disabled : nullptr);
        Manager->SetDisabledLargeImages(C.HasDisabledLists ? &DisabledLarge : nullptr);
        Indexed.SetEnabled(C.Enabled);
        Drawn.SetEnabled(C.Enabled);
        testsupport::PumpUntilIdle();
        ASSERT_NE(Control(0), nullptr);
        EXPECT_EQ(Control(0)->UsesDisabledImages(), C.IndexedUses);
        EXPECT_EQ(Control(1)->UsesDisabledImages(), C.DrawnUses);
        EXPECT_EQ(Control(0)->GetLargeImages(), C.LargeList);
    }
}

} // namespace
} // namespace toolkit::bars
