// The about box: opened by Help > About, borderless and centred, with the program's name,
// version and icon, and closed with its button.

#include "app/form_editor_about.h"
#include "app/tests/main_window_fixture.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing.h"
#include "platform/win/painting.h"
#include "testsupport/win/input_driver.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace app::test {

namespace {

namespace pg = platform::gdi;
namespace pw = platform::win;

// Each test gets its own about box from the fixture's MakeForm. The steps run from timed
// callbacks, because showing the box does not return until it is closed.
class FormEditorAboutTest : public MainWindowTest {
protected:
    TFormeditorAbout& about = MakeForm<TFormeditorAbout>();
};

TEST_F(FormEditorAboutTest, HelpAboutShowsTheBoxAndItsButtonClosesIt) {
    // The checks below read about, so they only describe the box Help > About shows if the global
    // accessor returns this same form.
    EXPECT_EQ(FormeditorAbout(), &about);
    bool shown = false;
    pg::COLORREF iconCentre = 0, iconCorner = 0, face = 0;
    // Everything is sampled at 100 ms while the box is still up: the screenshot, and three pixels
    // read through Panel1's device context. The icon's Left and Top are used as offsets in that
    // panel's coordinates, and GetDC is paired with ReleaseDC to give the context back.
    After(100, [&] {
        shown = about.Visible();
        EXPECT_TRUE(testsupport::SaveWindowPng(about.Handle(), (folder / "about.png").string()));
        const pw::HWND panel = about.Panel1.Handle();
        const pg::HDC dc = pw::GetDC(panel);
        const forms::TControl& icon = about.ProgramIcon;
        iconCentre = pg::GetPixel(dc, icon.Left() + 5, icon.Top() + 31);
        iconCorner = pg::GetPixel(dc, icon.Left() + 1, icon.Top() + 1);
        face = pg::GetPixel(dc, 200, 80);
        pw::ReleaseDC(panel, dc);
    });
    // The Close click is set 10 ms after the sampling, so the screenshot and pixels are taken
    // before the box goes away.
    After(110, [&] { Click(about.OKButton); });
    // The menu click returns only once the box has closed, so shown and the three pixel values are
    // final by the assertions below.
    main.HelpAboutItem.Click();

    EXPECT_TRUE(shown);
    EXPECT_FALSE(about.Visible());
    // Closing with the button leaves mrOk as the modal result, which tells it apart from other
    // ways of closing.
    EXPECT_EQ(about.ModalResult(), forms::mrOk);
    // The icon stretched over its box: navy inside, the panel's face at the corner.
    EXPECT_EQ(iconCentre, static_cast<pg::COLORREF>(pg::clNavy));
    // The corner is compared with a face pixel read from the panel at the same moment, so no fixed
    // face colour is assumed.
    EXPECT_EQ(iconCorner, face);
}

// What a user sees of the box: no frame or caption bar, in the middle of the screen, its panel
// filling it, the icon, the name and version and the button each whole inside it and clear of
// one another.
TEST_F(FormEditorAboutTest, ABorderlessCentredBoxWithTheProgramsNameAndVersion) {
    // The texts and the icon's stretch flag are set at design time, so they are checked before the
    // box is shown.
    EXPECT_EQ(about.Caption(), "About");
    EXPECT_EQ(about.ProductName.Caption(), "Product Name : Quintaron");
    EXPECT_EQ(about.Version.Caption(), "Version : 3.0");
    EXPECT_EQ(about.OKButton.Caption(), "Close");
    EXPECT_TRUE(about.ProgramIcon.Stretch());
    // The layout checks run inside the callback, so each broken rule is recorded by name. They are
    // all reported together when the list is compared with an empty one after the box closes.
    std::vector<std::string> failures;
    After(100, [&] {
        const forms::TRect box = about.BoundsRect();
        const forms::TRect client = about.ClientRect();
        const auto check = [&](bool holds, const std::string& what) {
            if (!holds) failures.push_back(what);
        };
        // With no border or caption bar the outer size equals the client size; any frame would
        // make Width or Height larger.
        check(about.Width() == about.ClientWidth() && about.Height() == about.ClientHeight(),
              "no frame around the box");
        // A 1024 by 768 screen is assumed, with one pixel allowed for rounding. A box 296 wide
        // should have Left (1024 - 296) / 2 = 364, and one 212 high should have Top (768 - 212) /
        // 2 = 278.
        check(std::abs(box.Left - (1024 - box.Width()) / 2) <= 1, "centred across the screen");
        check(std::abs(box.Top - (768 - box.Height()) / 2) <= 1, "centred down the screen");
        check(about.Panel1.BoundsRect() == client, "the panel fills the box");
        const auto inside = [&](const forms::TControl& control) {
            const forms::TRect r = control.BoundsRect();
            // Bounds are taken against Panel1's client size, and a control with zero width or
            // height fails, so a collapsed control cannot pass as inside.
            return r.Left >= 0 && r.Top >= 0 && r.Right <= about.Panel1.ClientWidth() &&
                   r.Bottom <= about.Panel1.ClientHeight() && r.Width() > 0 && r.Height() > 0;
        };
        const auto apart = [](const forms::TControl& a, const forms::TControl& b) {
            forms::TRect overlap;
            // IntersectRect reports no overlap when the intersection is empty. Since a rectangle's
            // right and bottom edges lie outside it, two controls that only share an edge count as
            // apart.
            return !platform::gdi::IntersectRect(overlap, a.BoundsRect(), b.BoundsRect());
        };
        const std::pair<const forms::TControl*, std::string> parts[] = {
            {&about.ProgramIcon, "the icon"},      {&about.ProductName, "the name"},
            {&about.Version, "the version"},       {&about.Line1, "the first line"},
            {&about.Line2, "the second line"},     {&about.Line3, "the third line"},
            {&about.OKButton, "the Close button"},
        };
        for (const auto& [part, name] : parts)
            check(inside(*part), name + " whole inside the box");
        // Only pairs with j after i are checked, so each pair is tested once: with 7 parts that
        // makes 21 checks.
        for (std::size_t i = 0; i < std::size(parts); ++i)
            for (std::size_t j = i + 1; j < std::size(parts); ++j)
                check(apart(*parts[i].first, *parts[j].first),
                      parts[i].second + " clear of " + parts[j].second);
        // Clicking Close from inside the callback ends the modal loop, so ShowModal below returns.
        Click(about.OKButton);
    });
    about.ShowModal();
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(about.ModalResult(), forms::mrOk);
}

TEST_F(FormEditorAboutTest, TheBoxAndItsIconHaveTheirDesignedSizes) {
    // The sizes are measured while the box is shown and compared once ShowModal returns.
    int width = 0, height = 0, iconWidth = 0, iconHeight = 0;
    After(100, [&] {
        width = about.ClientWidth();
        height = about.ClientHeight();
        iconWidth = about.ProgramIcon.Width();
        iconHeight = about.ProgramIcon.Height();
        Click(about.OKButton);
    });
    about.ShowModal();
    // 296 by 212 is the client area; with no frame the outer box has the same size, which the
    // centring figures above rely on.
    EXPECT_EQ(width, 296);
    EXPECT_EQ(height, 212);
    EXPECT_EQ(iconWidth, 65);
    EXPECT_EQ(iconHeight, 57);
}

} // namespace

} // namespace app::test
