/*
 * Checks what constructing TToolkitUnits puts in place: each editor string group in the resource
 * string repository, with its names listed once and replaceable by name, the fourteen value type
 * classes, a solid brush, the editor's wheel cursor and a painter for each look-and-feel kind.
 * Instances are counted: a nested one changes nothing, and only the end of the outermost removes
 * the groups.
 */
#include "app/program.h"
#include "platform/forms/screen.h"
#include "platform/win/panning_cursors.h"
#include "toolkit/base/cx_canvas.h"
#include "toolkit/base/cx_lf_kind_painters.h"
#include "toolkit/base/look_and_feel.h"
#include "toolkit/base/tests/cx_test_surface.h"
#include "toolkit/edit/cx_value_type_class_list.h"
#include "toolkit/edit/data_strings.h"
#include "toolkit/edit/editor_strings.h"
#include "toolkit/edit/filter_strings.h"
#include "toolkit/edit/library_strings.h"
#include "toolkit/edit/solid_brush_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace app::test {
namespace {

namespace edit = toolkit::edit;
using toolkit::base::cxGetResourceString;
using toolkit::base::dxResourceStringsRepository;

// A string of each group that the editors show.
struct GroupCase {
    // The name the repository lists the group under.
    const char* Group;
    // One string name the group must list.
    const char* Known;
    // The built-in text shown for Known when nothing replaces it.
    const char* Text;
};

constexpr GroupCase Groups[] = {
    {edit::cxFilterStringsGroup, "cxSFilterOperatorEqual", "equals"},
    {edit::cxDataStringsGroup, "cxSDataReadError", "Stream read error"},
    {edit::cxEditorStringsGroup, "cxSEditValueOutOfBounds", "Value out of bounds"},
    {edit::cxLibraryStringsGroup, "cxSDateToday", "today"}};

// The names a group lists, in its order.
std::vector<std::string> NamesOf(const char* Group) {
    auto& Repository = dxResourceStringsRepository();
    std::vector<std::string> Names;
    const int Index = Repository.IndexOf(Group);
    // An unregistered group gives an empty list, since IndexOf returns a negative index for it.
    if (Index < 0) return Names;
    for (int I = 0; I < Repository.Items(Index).Count(); ++I)
        Names.push_back(Repository.Items(Index).Names(I));
    return Names;
}

// After start-up a translator can reach every string of every group by its name: each is listed
// once, and a replacement given by that name is what the program then shows.
TEST(ToolkitUnits, AfterStartUpEveryStringGroupAndRegistrationIsPresent) {
    const TToolkitUnits Units;
    auto& Repository = dxResourceStringsRepository();
    for (const GroupCase& C : Groups) {
        const int Index = Repository.IndexOf(C.Group);
        ASSERT_NE(Index, -1) << C.Group;
        const auto& Product = Repository.Items(Index);
        const std::vector<std::string> Names = NamesOf(C.Group);
        // A set drops duplicates, so the sizes match only when no name is listed twice.
        EXPECT_EQ(std::set<std::string>(Names.begin(), Names.end()).size(), Names.size())
            << C.Group << ": a name listed twice";
        EXPECT_NE(std::find(Names.begin(), Names.end(), C.Known), Names.end()) << C.Group;
        for (int I = 0; I < Product.Count(); ++I) {
            // Each name is replaced alone and the replacements cleared before the next, so a value
            // that reads its text under another name shows the built-in text and fails.
            Repository.SetReplacement(Product.Names(I), "replaced");
            EXPECT_EQ(cxGetResourceString(*Product.Values(I)), "replaced") << Product.Names(I);
            Repository.ClearReplacements();
        }
        // Checked after the loop, when no replacement is left.
        for (int I = 0; I < Product.Count(); ++I) {
            if (Product.Names(I) == C.Known) {
                EXPECT_EQ(cxGetResourceString(*Product.Values(I)), C.Text) << C.Known;
            }
        }
    }

    const edit::TcxValueTypeClassList& Types = edit::cxValueTypeClassList();
    // Fourteen value type classes, with the string class first, the FMTBcd class at index 10 and
    // the object class last.
    ASSERT_EQ(Types.Count(), 14);
    EXPECT_EQ(Types.Items(0), edit::TcxStringValueTypeClass());
    EXPECT_EQ(Types.Items(10), edit::TcxFMTBcdValueTypeClass());
    EXPECT_EQ(Types.Items(13), edit::TcxObjectValueTypeClass());

    // An arbitrary colour yields a brush with a handle.
    EXPECT_NE(edit::GetSolidBrush(0x123456).Handle(), platform::gdi::NullObject);

    // The editor's mouse-wheel cursor index is registered with the screen as the full panning
    // cursor, not left as the arrow.
    const platform::win::HCURSOR Wheel =
        platform::forms::Screen().Cursors(edit::crcxEditMouseWheel);
    EXPECT_EQ(Wheel, platform::win::LoadPanningCursor(platform::win::PanningCursor::Full));
    EXPECT_NE(Wheel, platform::win::LoadCursor(platform::win::IDC_ARROW));

    // These two strings are empty in their built-in form.
    EXPECT_EQ(cxGetResourceString(edit::cxSEditCheckBoxGrayed), "");
    EXPECT_EQ(cxGetResourceString(edit::cxSRadioGroupDefaultCaption), "");
}

TEST(ToolkitUnits, AReplacedStringWinsOverTheBuiltInText) {
    const TToolkitUnits Units;
    auto& Repository = dxResourceStringsRepository();
    Repository.SetReplacement("cxSEditValidateErrorText", "Entree invalide");
    Repository.SetReplacement("cxSFilterOperatorEqual", "egal");
    // An empty replacement still wins: the presence of a replacement decides, not whether its text
    // is empty.
    Repository.SetReplacement("cxSDataReadError", "");
    EXPECT_EQ(cxGetResourceString(edit::cxSEditValidateErrorText), "Entree invalide");
    EXPECT_EQ(cxGetResourceString(edit::cxSFilterOperatorEqual), "egal");
    EXPECT_EQ(cxGetResourceString(edit::cxSDataReadError), "");
    // A string without a replacement keeps its built-in text.
    EXPECT_EQ(cxGetResourceString(edit::cxSEditValueOutOfBounds), "Value out of bounds");
    // Clearing brings back the built-in text of a replaced string.
    Repository.ClearReplacements();
    EXPECT_EQ(cxGetResourceString(edit::cxSEditValidateErrorText),
              "Invalid input value. Use escape key to abandon changes");
}

TEST(ToolkitUnits, ASecondStartChangesNothingAndOnlyTheLastEndUnregisters) {
    auto& Repository = dxResourceStringsRepository();
    {
        const TToolkitUnits Outer;
        std::vector<std::vector<std::string>> Listed;
        for (const GroupCase& C : Groups)
            Listed.push_back(NamesOf(C.Group));
        {
            const TToolkitUnits Inner;
            // The inner start lists the same names in the same order, so a second start adds no
            // duplicates.
            for (std::size_t G = 0; G < std::size(Groups); ++G)
                EXPECT_EQ(NamesOf(Groups[G].Group), Listed[G]) << Groups[G].Group;
        }
        // After the inner end every group is still registered and the type list still holds
        // fourteen.
        for (const GroupCase& C : Groups)
            EXPECT_NE(Repository.IndexOf(C.Group), -1) << C.Group;
        EXPECT_EQ(edit::cxValueTypeClassList().Count(), 14);
    }
    // Only after the outer end are the groups gone.
    for (const GroupCase& C : Groups)
        EXPECT_EQ(Repository.IndexOf(C.Group), -1) << C.Group;
}

// Every control of the toolkit asks its look-and-feel for the painter that draws it: in the
// program each kind has its painter, and a radio button is drawn, differently when checked.
TEST(ToolkitUnits, ALookAndFeelOfTheProgramDrawsThroughThePainterOfItsKind) {
    namespace tb = toolkit::base;
    namespace pg = platform::gdi;
    const TToolkitUnits Units;
    tb::TcxLookAndFeel LookAndFeel(nullptr);
    const struct {
        tb::TcxLookAndFeelKind Kind;
        tb::TcxLookAndFeelPainterClass Painter;
    } Kinds[] = {{tb::lfFlat, tb::cxFlatLookAndFeelPainter()},
                 {tb::lfStandard, tb::cxStandardLookAndFeelPainter()},
                 {tb::lfOffice11, tb::cxOffice11LookAndFeelPainter()},
                 {tb::lfUltraFlat, tb::cxUltraFlatLookAndFeelPainter()}};
    // Each kind set on the look-and-feel must give its own painter; the loop ends on ultra-flat,
    // whose painter draws below.
    for (const auto& K : Kinds) {
        LookAndFeel.SetKind(K.Kind);
        EXPECT_EQ(LookAndFeel.GetPainter(), K.Painter) << int(K.Kind);
    }
    const tb::TcxLookAndFeelPainterClass Painter = LookAndFeel.GetPainter();
    ASSERT_NE(Painter, nullptr);

    const pg::COLORREF Paper = pg::RGB(1, 2, 3);
    const auto Size = Painter->RadioButtonSize();
    ASSERT_GT(Size.cx, 0);
    // Room for two radio buttons side by side at x 1 and x cx + 3, one pixel in from the edges, on
    // a known paper colour.
    tb::testing_support::TestSurface Surface(2 * Size.cx + 4, Size.cy + 2, Paper);
    tb::TcxCanvas Canvas(&Surface.Canvas());
    Painter->DrawRadioButton(Canvas, 1, 1, tb::cxbsNormal, false, false, pg::clWindow);
    Painter->DrawRadioButton(Canvas, Size.cx + 3, 1, tb::cxbsNormal, true, false, pg::clWindow);
    int Drawn = 0, Differing = 0;
    for (int Y = 1; Y <= Size.cy; ++Y) {
        for (int X = 1; X <= Size.cx; ++X) {
            Drawn += Surface.At(X, Y) != Paper;
            // Pixel X of the first button is compared with X + cx + 2 of the second; with cx 13,
            // column 1 pairs with column 16, where the second button starts.
            Differing += Surface.At(X, Y) != Surface.At(X + Size.cx + 2, Y);
        }
    }
    // More than a third of the button's box must be drawn, e.g. over 56 of 169 pixels for a 13 by
    // 13 button.
    EXPECT_GT(Drawn, Size.cx * Size.cy / 3);
    // Checked and unchecked must differ in more than four pixels.
    EXPECT_GT(Differing, 4);
}

} // namespace
} // namespace app::test
