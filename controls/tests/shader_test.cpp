/*
 * Checks TShader's painted gradient by reading pixels back. Each test places a shader on the
 * fixture's form, sets its colours, step count and direction, and pumps messages until idle so the
 * paint has happened. It then compares pixels with colours worked out by hand. The expected bands
 * follow the arithmetic in the test comments: the span divided by the step count gives each band's
 * size, and band starts and channel values are rounded with halves to even. Each channel moves by
 * (to − from) / steps per band, so the last band stops one step short of the second colour.
 */
#include "controls/shader.h"

#include "controls/tests/controls_fixture.h"

#include "platform/gdi/colors.h"
#include "platform/win/painting.h"

#include <functional>
#include <iterator>

namespace controls::test {
namespace {

namespace gdi = platform::gdi;

class ShaderTest : public ControlsFixture {
protected:
    // Sets the colours before the step count and pumps until idle, so the shader it returns has
    // already painted with all three values. The step count is narrowed to the 16-bit type the
    // setter takes.
    TShader& Shader(forms::TRect bounds, forms::TColor from, forms::TColor to, int steps) {
        auto& shader = Place<TShader>(bounds);
        shader.SetFromColor(from);
        shader.SetToColor(to);
        shader.SetSteps(static_cast<std::uint16_t>(steps));
        testsupport::PumpUntilIdle();
        return shader;
    }
};

TEST_F(ShaderTest, StartsAsTheFormsExpect) {
    auto& shader = Place<TShader>({0, 0, 100, 100});
    EXPECT_EQ(shader.FromColor(), 0xFF0000);
    EXPECT_EQ(shader.ToColor(), 0);
    EXPECT_EQ(shader.Steps(), 20);
    EXPECT_FALSE(shader.Direction());
    EXPECT_EQ(shader.GetVersion(), 0x01010000u);
    // Setting the version is expected to have no effect: Version still reads the same text
    // afterwards.
    shader.SetVersion("2.0.0.0");
    EXPECT_EQ(shader.Version(), "1.1.0.0");
}

// The element windows' background: 20 bands from 80FF00H (red 0, green 255, blue 128) to white
// on 200 pixels, so each band is 10 pixels and the red channel steps by 12.75.
TEST_F(ShaderTest, TwentyBandsRunFromTheFirstColourToAlmostWhite) {
    auto& shader = Shader({0, 0, 200, 200}, 0x80FF00, gdi::clWhite, 20);
    const struct {
        bool direction;
        forms::TPoint point;
        forms::TColor color;
    } cases[] = {
        {false, {100, 0}, 0x80FF00},   {false, {199, 9}, 0x80FF00},
        {false, {0, 10}, 0x86FF0D},    // 128 + Round(6.35), Round(12.75)
        {false, {100, 65}, 0xA6FF4C},  // band 6: red Round(76.5) = 76, halves to even
        {false, {100, 199}, 0xF9FFF2}, // band 19: (242, 255, 249), not white
        {true, {0, 100}, 0x80FF00},    {true, {65, 199}, 0xA6FF4C},
        {true, {199, 0}, 0xF9FFF2},
    };
    // Cases are grouped by direction, so the shader repaints only when a case switches it. The
    // vertical cases read the same bands along x, from left to right.
    for (const auto& c : cases) {
        if (shader.Direction() != c.direction) {
            shader.SetDirection(c.direction);
            testsupport::PumpUntilIdle();
        }
        EXPECT_EQ(Pixel(shader, c.point), c.color)
            << c.direction << " " << c.point.X << "," << c.point.Y;
    }
    // Back to horizontal bands before saving, so the saved image shows the layout the first cases
    // check.
    shader.SetDirection(false);
    testsupport::PumpUntilIdle();
    SavePng(shader, "shader");
}

// Bands 2.5 pixels tall start at rows 0, 2, 5 and 8 (Round(2.5) = 2, Round(7.5) = 8), each
// 3 rows tall and covered at its last row by the next.
TEST_F(ShaderTest, BandsStartAtTheirRoundedPositionAndOverlapByOneRow) {
    // Four steps over 10 rows make each band 2.5 rows tall, and red rises by 0xFC / 4 = 0x3F a
    // band, giving 0x00, 0x3F, 0x7E and 0xBD.
    auto& shader = Shader({0, 0, 20, 10}, 0x000000, 0x0000FC, 4);
    const forms::TColor rows[10] = {0x00, 0x00, 0x3F, 0x3F, 0x3F, 0x7E, 0x7E, 0x7E, 0xBD, 0xBD};
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(Pixel(shader, {10, y}), rows[y]) << y;
}

TEST_F(ShaderTest, OneStepOrNoneIsOneBandOfTheFirstColour) {
    // The setter accepts zero steps as given, and painting then gives the same single band as one
    // step does.
    for (const int steps : {1, 0}) {
        auto& shader = Place<TShader>({0, 0, 50, 40});
        shader.SetFromColor(0x123456);
        shader.SetToColor(gdi::clWhite);
        shader.SetSteps(static_cast<std::uint16_t>(steps));
        EXPECT_EQ(shader.Steps(), steps);
        testsupport::PumpUntilIdle();
        for (const forms::TPoint p : {forms::TPoint{0, 0}, {49, 0}, {25, 20}, {0, 39}, {49, 39}})
            EXPECT_EQ(Pixel(shader, p), 0x123456) << steps << ": " << p.X << "," << p.Y;
        // Painting made no steps one step, and it stays so.
        EXPECT_EQ(shader.Steps(), 1) << steps;
    }
}

TEST_F(ShaderTest, ASystemColourIsKeptAsTheRgbItHadWhenSet) {
    auto& shader = Place<TShader>({0, 0, 50, 50});
    const gdi::SystemProfile profile = gdi::GetSystemProfile();
    const forms::TColor face = static_cast<forms::TColor>(gdi::ColorToRGB(gdi::clBtnFace));
    shader.SetFromColor(gdi::clBtnFace);
    shader.SetToColor(gdi::clBtnFace);
    int index = gdi::COLOR_BTNFACE;
    // Flipping the top bit of each channel gives a colour that differs from the button face in
    // every channel, so a shader that read the system colour at paint time would show it.
    const gdi::COLORREF other = face ^ 0x808080;
    gdi::SetSysColors(1, &index, &other);
    EXPECT_EQ(shader.FromColor(), face);
    EXPECT_EQ(shader.ToColor(), face);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Pixel(shader, {25, 25}), face);
    // The EXPECT checks above, unlike ASSERT, let the test reach this restore even when one of
    // them fails.
    gdi::SetSystemProfile(profile);
}

// Red falls from 10 by 2.5 a band: Round(-2.5) = -2 and Round(-7.5) = -8, halves to even.
TEST_F(ShaderTest, AFallingChannelRoundsItsHalvesToEvenToo) {
    // Band i shows red 10 + Round(-2.5 * i), read at row i * 10 + 5, the middle of each 10-row
    // band.
    auto& shader = Shader({0, 0, 20, 40}, 0x00000A, 0x000000, 4);
    const forms::TColor bands[4] = {0x0A, 0x08, 0x05, 0x02};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel(shader, {10, i * 10 + 5}), bands[i]) << i;
}

// Columns 2.5 pixels wide start at 0, 2, 5 and 8, as rows do in the other direction.
TEST_F(ShaderTest, VerticalBandsStartAtTheirRoundedColumn) {
    auto& shader = Shader({0, 0, 10, 20}, 0x000000, 0x0000FC, 4);
    shader.SetDirection(true);
    testsupport::PumpUntilIdle();
    const forms::TColor columns[10] = {0x00, 0x00, 0x3F, 0x3F, 0x3F, 0x7E, 0x7E, 0x7E, 0xBD, 0xBD};
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(Pixel(shader, {x, 10}), columns[x]) << x;
}

// With both colours the same, every pixel must be 0x204060; anything else is caption or bevel
// drawn through the bands.
TEST_F(ShaderTest, TheBandsHideThePanelsCaptionAndBevel) {
    auto& shader = Shader({0, 0, 120, 40}, 0x204060, 0x204060, 2);
    shader.SetCaption("Gradient Caption");
    shader.BevelInner = forms::bvLowered;
    shader.BevelOuter = forms::bvRaised;
    shader.BorderWidth = 3;
    // Makes sure a paint follows the direct field assignments before any pixel is read.
    shader.Invalidate();
    testsupport::PumpUntilIdle();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (Pixel(shader, {x, y}) != 0x204060) {
                // Stops at the first stray pixel rather than reporting up to 4800 of them.
                ADD_FAILURE() << "panel painting shows at " << x << "," << y;
                return;
            }
}

TEST_F(ShaderTest, SettingAnyPropertyToTheValueItHasRepaints) {
    auto& shader = Shader({0, 0, 40, 40}, 0x102030, gdi::clWhite, 5);
    const std::function<void()> sets[] = {
        [&] { shader.SetSteps(shader.Steps()); },
        [&] { shader.SetDirection(shader.Direction()); },
        [&] { shader.SetFromColor(shader.FromColor()); },
        [&] { shader.SetToColor(shader.ToColor()); },
    };
    for (std::size_t i = 0; i < std::size(sets); ++i) {
        // Pumping empties the update region, so a region found pending after the setter can only
        // come from that call.
        testsupport::PumpUntilIdle();
        ASSERT_FALSE(platform::win::GetUpdateRect(shader.Handle(), nullptr, false)) << i;
        sets[i]();
        EXPECT_TRUE(platform::win::GetUpdateRect(shader.Handle(), nullptr, false)) << i;
    }
}

} // namespace
} // namespace controls::test
