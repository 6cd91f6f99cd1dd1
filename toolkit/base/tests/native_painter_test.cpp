// The native painter with a visual style that opens: a visual-style library of the test's own is
// bound in place of the platform's (whose classes never open), records what the painter asks of
// it and paints each drawn part in a colour of its part and state.

#include "toolkit/base/cx_lf_kind_painters.h"
#include "toolkit/base/cx_lf_painter_native.h"
#include "toolkit/base/cx_lf_painter_standard.h"
#include "toolkit/base/cx_lf_painter_strokes.h"
#include "toolkit/base/cx_look_and_feel_painters.h"
#include "toolkit/base/office11.h"
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/text.h"
#include "platform/forms/controls.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region_handles.h"
#include "platform/gdi/visual_styles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace toolkit::base {
namespace {

using testing_support::ClassicColors;
using testing_support::TestSurface;
namespace pg = platform::gdi;

// One record per call the fake library receives, in call order. Record fills every field but the
// last two; only FakeText then writes Text and TextColor into the record it has just added. Class
// is the name the handle was opened with, not anything the painter passes with the call.
struct TThemeCall {
    std::string Class;
    std::string Op;
    int Part = 0;
    int State = 0;
    TRect R{};
    unsigned Value = 0; // property, size kind, text flags or edge << 8 | edge flags
    std::string Text;
    COLORREF TextColor = 0;
};

// Builds the narrow string one character at a time by plain conversion of each wide character.
// This is enough for the ASCII class names and captions these tests use: L"Header" becomes
// "Header".
std::string Narrow(const std::wstring& S) {
    return std::string(S.begin(), S.end());
}

// Every class opens but those listed in Closed; sizes, content margins and colours answer only
// where the test gave them.
struct TFakeThemeLibrary {
    // Class names for which FakeOpen answers NullTheme, so the painter sees the class as one that
    // does not open. A test that changes it after a class has been opened must first call
    // CloseAllThemes.
    std::set<std::string> Closed;
    // Every recorded call, appended in the order the painter made them. Tests clear it before each
    // paint so that Drawn and Find see only that paint.
    std::vector<TThemeCall> Calls;
    std::map<std::tuple<std::string, int, int>, TSize> PartSizes; // class, part, size kind
    std::map<std::pair<std::string, int>, TRect> Margins;         // class, part
    std::map<std::pair<std::string, int>, COLORREF> Colors;       // class, property
    std::set<std::pair<std::string, int>> PartiallyTransparent;   // class, part
    // Handles.at(i) is the class name of handle i + 1. Entries are only appended and never
    // removed, so every open gets a new handle, even a repeated open of the same class.
    std::vector<std::string> Handles;

    // Maps a handle back to its class name. at() throws std::out_of_range for a handle FakeOpen
    // never gave, instead of reading past the end.
    const std::string& ClassOf(HTHEME Theme) const {
        return Handles.at(static_cast<std::size_t>(Theme) - 1);
    }
    // The rectangle and value default to empty and zero for queries that carry neither, such as a
    // transparency test.
    void Record(HTHEME Theme, const char* Op, int Part, int State, TRect R = {},
                unsigned Value = 0) {
        Calls.push_back({ClassOf(Theme), Op, Part, State, R, Value, {}, 0});
    }
};

// The fakes are plain functions stored in the entry-point table and receive no context, so they
// reach the fixture's library through this pointer. SetUp sets it and TearDown sets it back to
// null. A fake called outside a test would dereference null.
TFakeThemeLibrary* Library = nullptr;

// The colour a part is painted in by the fake library.
COLORREF PartColor(int Part, int State) {
    // Each part and state gets its own colour. For example, part 1 in state 2 is RGB(10, 40, 128)
    // and part 10 in state 1 is RGB(100, 20, 128). Pixel tests compare against this colour to see
    // which part and state covered a pixel.
    return pg::RGB(Part * 10, State * 20, 0x80);
}
// The fake background puts this one pixel at the top-left of every rectangle it paints. A test can
// then find where the rectangle began and how it was turned.
const COLORREF Corner = pg::RGB(255, 0, 255);

// A closed class returns NullTheme without taking a handle. Any other class gets the new length of
// Handles, so the first handle is 1, the second 2, and so on.
HTHEME FakeOpen(platform::core::HWND, const wchar_t* ClassList) {
    const std::string Name = Narrow(ClassList);
    if (Library->Closed.count(Name)) return NullTheme;
    Library->Handles.push_back(Name);
    return static_cast<HTHEME>(Library->Handles.size());
}
// Closing does nothing. Handles keep their names, so calls recorded before a close can still be
// attributed to their class.
HRESULT FakeClose(HTHEME) {
    return pg::S_OK;
}
// Fills the whole rectangle in the part's colour and then sets the corner pixel. The fill must
// come first or it would paint over the corner. The clip rectangle is ignored.
HRESULT FakeBackground(HTHEME Theme, HDC DC, int Part, int State, const TRect* R, const TRect*) {
    Library->Record(Theme, "Background", Part, State, *R);
    const pg::HBRUSH Brush = pg::CreateSolidBrush(PartColor(Part, State));
    pg::FillRect(DC, R, Brush);
    pg::DeleteObject(Brush);
    pg::SetPixel(DC, R->Left, R->Top, Corner);
    return pg::S_OK;
}
// Draws no text. It records the flags as Value, the text as read up to its terminating null (the
// count argument is ignored), and the context's text colour at the moment of the call. That colour
// lets tests check what the painter selected into the context before asking the theme to draw.
HRESULT FakeText(HTHEME Theme, HDC DC, int Part, int State, const wchar_t* Text, int, DWORD Flags,
                 DWORD, const TRect* R) {
    Library->Record(Theme, "Text", Part, State, *R, Flags);
    Library->Calls.back().Text = Narrow(Text);
    Library->Calls.back().TextColor = pg::GetTextColor(DC);
    return pg::S_OK;
}
// Only records. The edge and flags are packed as edge << 8 | flags: edge 4 with flags 15 becomes
// 1039. The content rectangle it could return is left untouched.
HRESULT FakeEdge(HTHEME Theme, HDC, int Part, int State, const TRect* R, pg::UINT Edge,
                 pg::UINT Flags, TRect*) {
    Library->Record(Theme, "Edge", Part, State, *R, Edge << 8 | Flags);
    return pg::S_OK;
}
// Returns E_FAIL, with Content untouched, when the test gave no margins for this class and part.
// Otherwise it shrinks R by the margins. For example, {10, 10, 50, 30} with Button part 1 margins
// {3, 4, 5, 6} gives {13, 14, 45, 24}.
HRESULT FakeContentRect(HTHEME Theme, HDC, int Part, int State, const TRect* R, TRect* Content) {
    Library->Record(Theme, "ContentRect", Part, State, *R);
    const auto Found = Library->Margins.find({Library->ClassOf(Theme), Part});
    if (Found == Library->Margins.end()) return pg::E_FAIL;
    const TRect& M = Found->second;
    *Content = {R->Left + M.Left, R->Top + M.Top, R->Right - M.Right, R->Bottom - M.Bottom};
    return pg::S_OK;
}
// Looks up class, part and size kind; the state and rectangle play no part. With no entry it
// returns E_FAIL and leaves Size untouched.
HRESULT FakePartSize(HTHEME Theme, HDC, int Part, int State, const TRect*, int Kind, TSize* Size) {
    Library->Record(Theme, "PartSize", Part, State, {}, static_cast<unsigned>(Kind));
    const auto Found = Library->PartSizes.find({Library->ClassOf(Theme), Part, Kind});
    if (Found == Library->PartSizes.end()) return pg::E_FAIL;
    *Size = Found->second;
    return pg::S_OK;
}
// The key is class and property only, so every part and state of a class answers the same colour.
// With no entry it returns E_FAIL and leaves Color untouched.
HRESULT FakeColor(HTHEME Theme, int Part, int State, int Property, COLORREF* Color) {
    Library->Record(Theme, "Color", Part, State, {}, static_cast<unsigned>(Property));
    const auto Found = Library->Colors.find({Library->ClassOf(Theme), Property});
    if (Found == Library->Colors.end()) return pg::E_FAIL;
    *Color = Found->second;
    return pg::S_OK;
}
// Records the call and answers a region 2 pixels inside R. With R {10, 10, 30, 30} the region is
// {12, 12, 28, 28}, so (12, 12) is inside it and (11, 11) is not.
HRESULT FakeRegion(HTHEME Theme, HDC, int Part, int State, const TRect* R, HRGN* Region) {
    Library->Record(Theme, "Region", Part, State, *R);
    // A region smaller than the rectangle by 2 on every side.
    *Region = pg::CreateRectRgn(R->Left + 2, R->Top + 2, R->Right - 2, R->Bottom - 2);
    return pg::S_OK;
}
// The answer depends on class and part alone. The state is recorded but not consulted.
BOOL FakePartiallyTransparent(HTHEME Theme, int Part, int State) {
    Library->Record(Theme, "Transparent", Part, State);
    return Library->PartiallyTransparent.count({Library->ClassOf(Theme), Part}) ? 1 : 0;
}

// Each test runs with every visual-style entry point the painter uses replaced by the fakes above,
// under the Blue scheme, and with an FLibrary that starts empty.
class NativeTheme : public ::testing::Test {
protected:
    // The scheme is set and every handle closed before the swap. This way no handle opened
    // earlier, by the platform's library or another test, is kept, and each class is opened again
    // through FakeOpen.
    void SetUp() override {
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
        CloseAllThemes();
        Library = &FLibrary;
        // Cells refers to the shared table itself, so each assignment below changes what every
        // painter calls. FSaved keeps the whole table as it was, so TearDown can restore it in one
        // assignment.
        TdxUxThemeEntryPoints& Cells = dxUxThemeEntryPoints();
        FSaved = Cells;
        Cells.OpenThemeData = FakeOpen;
        Cells.CloseThemeData = FakeClose;
        Cells.DrawThemeBackground = FakeBackground;
        Cells.DrawThemeText = FakeText;
        Cells.DrawThemeEdge = FakeEdge;
        Cells.GetThemeBackgroundContentRect = FakeContentRect;
        Cells.GetThemePartSize = FakePartSize;
        Cells.GetThemeColor = FakeColor;
        Cells.GetThemeBackgroundRegion = FakeRegion;
        Cells.IsThemeBackgroundPartiallyTransparent = FakePartiallyTransparent;
    }
    // Handles are closed while the fakes are still bound. No handle from FakeOpen then survives
    // into the restored table, where it would be passed to the platform's library.
    void TearDown() override {
        CloseAllThemes();
        dxUxThemeEntryPoints() = FSaved;
        Library = nullptr;
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    }

    // The drawing calls only (the measuring ones left out), as "Class part/state".
    std::vector<std::string> Drawn() const {
        // Each Background call is written as its class, part and state. Button part 1 in state 1
        // becomes "Button 1/1". Text, edge, size, colour and region calls are left out.
        std::vector<std::string> Out;
        for (const TThemeCall& Call : FLibrary.Calls)
            if (Call.Op == "Background")
                Out.push_back(Call.Class + " " + std::to_string(Call.Part) + "/" +
                              std::to_string(Call.State));
        return Out;
    }
    // Returns the first call of the given kind. The pointer points into Calls and is invalid once
    // Calls is cleared or grows.
    const TThemeCall* Find(const std::string& Op) const {
        for (const TThemeCall& Call : FLibrary.Calls)
            if (Call.Op == Op) return &Call;
        return nullptr;
    }

    // A reference to the painter's single instance, so every test paints with the same object.
    const TcxWinXPLookAndFeelPainter& Native = TcxWinXPLookAndFeelPainter::Instance();
    ClassicColors FColors;
    TcxLookAndFeelPaintersUnit FUnit;
    TFakeThemeLibrary FLibrary;
    // The entry-point table as it stood before SetUp swapped in the fakes.
    TdxUxThemeEntryPoints FSaved;
};

using TPaint = std::function<void(const TcxCustomLookAndFeelPainter& P, TcxCanvas& C)>;

// A named paint together with the Background parts it must draw, in order. An empty Expected means
// the paint draws no themed background.
struct TDrawCase {
    std::string Name;
    TPaint Paint;
    std::vector<std::string> Expected;
};

// Shortens the number-to-text conversion used to build case names and expected parts.
std::string N(int I) {
    return std::to_string(I);
}

// Every drawing operation that draws theme parts, in every button state where it takes one.
std::vector<TDrawCase> ThemedDrawings() {
    // The cases are built afresh on every call. Each lambda captures R, the state and the
    // direction by value, so the cases remain valid after this function returns.
    std::vector<TDrawCase> Cases;
    // Fits inside the 34 by 26 surfaces the tests paint on, with a margin on every side.
    const TRect R{2, 3, 32, 23};
    static const TFont Font;
    // The style state expected for each button state, indexed from cxbsDefault to cxbsDisabled.
    // Default and normal both map to 1. Header differs only in giving disabled 1, and Tool uses
    // its own numbers. ScrollPart equals Push.
    const int Push[] = {1, 1, 2, 3, 4};
    const int Header[] = {1, 1, 2, 3, 1};
    const int Tool[] = {2, 2, 5, 3, 4};
    const int ScrollPart[] = {1, 1, 2, 3, 4};
    // S indexes the five-entry tables above, so the button states from cxbsDefault to cxbsDisabled
    // must run 0 to 4.
    for (int S = cxbsDefault; S <= cxbsDisabled; ++S) {
        const auto State = static_cast<TcxButtonState>(S);
        const std::string P = N(Push[S]);
        Cases.push_back({"DrawTabButton" + N(S),
                         [=](auto& Pa, auto& C) {
                             Pa.DrawTabButton(C, R, {26, 3, 32, 23}, 0, State);
                         },
                         {"Tab 1/" + P}});
        // An arrow uses ScrollBar part 1 with state 4 * D + Push[S]. For example, D of 1 with the
        // hot state (Push 2) expects "ScrollBar 1/6".
        for (int D = adUp; D <= adRight; ++D)
            Cases.push_back({"DrawButtonArrow" + N(S) + "_" + N(D),
                             [=](auto& Pa, auto& C) {
                                 Pa.DrawButtonArrow(C, R, true, static_cast<TcxArrowDirection>(D),
                                                    State);
                             },
                             {"ScrollBar 1/" + N(4 * D + Push[S])}});
        Cases.push_back({"DrawArrowBorder" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawArrowBorder(C, R, State); },
                         {"Button 1/" + P}});
        Cases.push_back({"DrawButton" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawButton(C, R, "Ok", State); },
                         {"Button 1/" + P}});
        Cases.push_back({"DrawCheckUnchecked" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawCheck(C, R, State, false, pg::clWindow); },
                         {"Button 3/" + P}});
        // A checked box adds 4 to the push state: hot checked is 4 + 2 = 6, so "Button 3/6".
        Cases.push_back({"DrawCheckChecked" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawCheck(C, R, State, true, pg::clWindow); },
                         {"Button 3/" + N(4 + Push[S])}});
        // Only cbsChecked adds 4. A grayed box expects the same part and state as an unchecked
        // one, and AGrayedCheckBoxDrawsAsAnUncheckedOne checks the same thing pixel by pixel.
        for (int Check = cbsUnchecked; Check <= cbsGrayed; ++Check)
            Cases.push_back({"DrawCheckButtonState" + N(S) + "_" + N(Check),
                             [=](auto& Pa, auto& C) {
                                 Pa.DrawCheckButtonState(C, R, State,
                                                         static_cast<TcxCheckBoxState>(Check));
                             },
                             {"Button 3/" + N((Check == cbsChecked ? 4 : 0) + Push[S])}});
        Cases.push_back({"DrawRadioButtonUnchecked" + N(S),
                         [=](auto& Pa, auto& C) {
                             Pa.DrawRadioButton(C, 4, 4, State, false, false, pg::clDefault);
                         },
                         {"Button 2/" + P}});
        Cases.push_back({"DrawRadioButtonChecked" + N(S),
                         [=](auto& Pa, auto& C) {
                             Pa.DrawRadioButton(C, 4, 4, State, true, false, pg::clDefault);
                         },
                         {"Button 2/" + N(4 + Push[S])}});
        // The group expand button uses state 2 when hot and state 1 in every other state. The
        // expanded and collapsed forms use parts 7 and 6.
        Cases.push_back({"DrawGroupExpandButtonExpanded" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawGroupExpandButton(C, R, true, State); },
                         {"ExplorerBar 7/" + N(S == cxbsHot ? 2 : 1)}});
        Cases.push_back({"DrawGroupExpandButtonCollapsed" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawGroupExpandButton(C, R, false, State); },
                         {"ExplorerBar 6/" + N(S == cxbsHot ? 2 : 1)}});
        Cases.push_back({"DrawHeader" + N(S),
                         [=](auto& Pa, auto& C) {
                             Pa.DrawHeader(C, R, R, 0, cxBordersAll, State,
                                           platform::forms::taLeftJustify, vaCenter, false, false,
                                           "Name", Font, pg::clBtnText, pg::clBtnFace, nullptr);
                         },
                         {"Header 1/" + N(Header[S])}});
        Cases.push_back({"DrawHeaderControlSection" + N(S),
                         [=](auto& Pa, auto& C) {
                             Pa.DrawHeaderControlSection(C, R, R, State, platform::forms::taCenter,
                                                         vaCenter, false, false, "Name", Font,
                                                         pg::clBtnText, pg::clBtnFace, nullptr);
                         },
                         {"Header 1/" + N(Header[S])}});
        Cases.push_back({"DrawPanelCloseButton" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawPanelCloseButton(C, R, State); },
                         {"Window 19/" + P}});
        Cases.push_back({"DrawPanelDropDownButton" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawPanelDropDownButton(C, R, State, true); },
                         {"ComboBox 1/" + P}});
        Cases.push_back({"DrawTab" + N(S),
                         [=](auto& Pa, auto& C) {
                             Pa.DrawTab(C, R, cxBordersAll, "Tab", State, false, Font,
                                        pg::clBtnText, pg::clBtnFace);
                         },
                         {"Tab 1/" + P}});
        Cases.push_back({"DrawTabBorder" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawTabBorder(C, R, 0, cxBordersAll, State); },
                         {"Tab 1/" + P}});
        Cases.push_back({"DrawToolButton" + N(S),
                         [=](auto& Pa, auto& C) { Pa.DrawToolButton(C, R, State); },
                         {"ToolBar 1/" + N(Tool[S])}});
        // The state shared by all scroll-bar parts of this button state.
        const std::string SB = N(ScrollPart[S]);
        for (int Horizontal = 0; Horizontal <= 1; ++Horizontal) {
            const bool H = Horizontal == 1;
            const std::string Dir = H ? "H" : "V";
            // The thumb draws two parts in this order: the bar's thumb in the button's state, then
            // the gripper in state 0. Horizontal bars use parts 2 and 8, vertical bars 3 and 9.
            Cases.push_back(
                {"ScrollBarThumb" + Dir + N(S),
                 [=](auto& Pa, auto& C) { Pa.DrawScrollBarPart(C, H, R, sbpThumbnail, State); },
                 {"ScrollBar " + N(H ? 2 : 3) + "/" + SB, "ScrollBar " + N(H ? 8 : 9) + "/0"}});
            Cases.push_back(
                {"ScrollBarPageUp" + Dir + N(S),
                 [=](auto& Pa, auto& C) { Pa.DrawScrollBarPart(C, H, R, sbpPageUp, State); },
                 {"ScrollBar " + N(H ? 5 : 7) + "/" + SB}});
            Cases.push_back(
                {"ScrollBarPageDown" + Dir + N(S),
                 [=](auto& Pa, auto& C) { Pa.DrawScrollBarPart(C, H, R, sbpPageDown, State); },
                 {"ScrollBar " + N(H ? 4 : 6) + "/" + SB}});
            // Line buttons are arrows: line up points left on a horizontal bar and up on a
            // vertical one, line down points right or down. They use the same 4 * direction +
            // state rule as DrawButtonArrow.
            Cases.push_back(
                {"ScrollBarLineUp" + Dir + N(S),
                 [=](auto& Pa, auto& C) { Pa.DrawScrollBarPart(C, H, R, sbpLineUp, State); },
                 {"ScrollBar 1/" + N(4 * (H ? adLeft : adUp) + Push[S])}});
            Cases.push_back(
                {"ScrollBarLineDown" + Dir + N(S),
                 [=](auto& Pa, auto& C) { Pa.DrawScrollBarPart(C, H, R, sbpLineDown, State); },
                 {"ScrollBar 1/" + N(4 * (H ? adRight : adDown) + Push[S])}});
        }
    }
    Cases.push_back({"DrawExpandButtonCollapsed",
                     [=](auto& Pa, auto& C) { Pa.DrawExpandButton(C, R, false); },
                     {"TreeView 2/1"}});
    Cases.push_back({"DrawExpandButtonExpanded",
                     [=](auto& Pa, auto& C) { Pa.DrawExpandButton(C, R, true); },
                     {"TreeView 2/2"}});
    Cases.push_back({"DrawSmallExpandButton",
                     [=](auto& Pa, auto& C) {
                         Pa.DrawSmallExpandButton(C, R, true, pg::clBtnShadow, pg::clRed);
                     },
                     {"TreeView 2/2"}});
    Cases.push_back(
        {"DrawBorder", [=](auto& Pa, auto& C) { Pa.DrawBorder(C, R); }, {"ListView 5/0"}});
    // DrawCheckBorder and DrawHeaderPressed must draw no themed background, so their expected
    // lists are empty.
    Cases.push_back(
        {"DrawCheckBorder", [=](auto& Pa, auto& C) { Pa.DrawCheckBorder(C, R, cxbsNormal); }, {}});
    Cases.push_back(
        {"DrawHeaderPressed", [=](auto& Pa, auto& C) { Pa.DrawHeaderPressed(C, R); }, {}});
    Cases.push_back({"DrawBandCell",
                     [=](auto& Pa, auto& C) {
                         Pa.DrawBandCell(C, R, platform::forms::taLeftJustify, vaTop, false, "Band",
                                         Font, pg::clBtnText, pg::clWindow, nullptr);
                     },
                     {"TrackBar 1/1"}});
    Cases.push_back({"DrawTabsBody",
                     [=](auto& Pa, auto& C) { Pa.DrawTabsBody(C, R, 0, cxBordersAll); },
                     {"Tab 9/1"}});
    Cases.push_back({"DrawSizeGrip",
                     [=](auto& Pa, auto& C) { Pa.DrawSizeGrip(C, R, pg::clRed); },
                     {"ScrollBar 10/1"}});
    Cases.push_back({"DrawIndicatorMarkCell",
                     [=](auto& Pa, auto& C) {
                         Pa.DrawIndicatorMarkCell(C, R, 0, pg::clBtnFace, nullptr, false, 1);
                     },
                     {"Header 1/1"}});
    // The progress chunk draws two backgrounds in order: part 1 and then part 3, both in state 1.
    Cases.push_back({"DrawProgressChunk",
                     [=](auto& Pa, auto& C) {
                         Pa.DrawProgressChunk(C, R, true, {}, {4, 5, 15, 21});
                     },
                     {"Progress 1/1", "Progress 3/1"}});
    return Cases;
}

// Every case gets a new surface and an empty call list, so Drawn() holds only that case's parts.
// Class handles stay open from one case to the next.
TEST_F(NativeTheme, EachOperationDrawsItsPartInTheStateOfItsTable) {
    for (const TDrawCase& Case : ThemedDrawings()) {
        FLibrary.Calls.clear();
        TestSurface Surface(34, 26);
        TcxCanvas C(&Surface.Canvas());
        Case.Paint(Native, C);
        EXPECT_EQ(Drawn(), Case.Expected) << Case.Name;
    }
}

// The two boxes must match pixel for pixel. Their glyph fills the box from its corner: (2, 2)
// holds the corner pixel, and (16, 16), the last pixel before right and bottom at 17, has the
// colour of Button part 3 in state 2, the hot state.
TEST_F(NativeTheme, AGrayedCheckBoxDrawsAsAnUncheckedOne) {
    TestSurface Grayed(20, 20), Unchecked(20, 20);
    {
        TcxCanvas C(&Grayed.Canvas());
        Native.DrawCheckButtonState(C, {2, 2, 17, 17}, cxbsHot, cbsGrayed);
    }
    {
        TcxCanvas C(&Unchecked.Canvas());
        Native.DrawCheckButtonState(C, {2, 2, 17, 17}, cxbsHot, cbsUnchecked);
    }
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X)
            ASSERT_EQ(Grayed.At(X, Y), Unchecked.At(X, Y)) << X << "," << Y;
    // No separate border: the whole box is the theme's glyph.
    EXPECT_EQ(Grayed.At(2, 2), Corner);
    EXPECT_EQ(Grayed.At(16, 16), PartColor(3, 2));
}

// Only the pixels in window-text colour are compared, kind by kind. The reference mark is drawn by
// cxDrawIndicatorMark in a rectangle moved down BorderSize() - 1 rows.
TEST_F(NativeTheme, TheIndicatorMarkIsTheSharedSmallTriangles) {
    for (int Kind = 1; Kind <= 3; ++Kind) {
        TestSurface Cell(20, 20), Mark(20, 20);
        const TRect R{0, 0, 20, 20};
        {
            TcxCanvas C(&Cell.Canvas());
            Native.DrawIndicatorMarkCell(C, R, 0, pg::clBtnFace, nullptr, false, Kind);
        }
        {
            TcxCanvas C(&Mark.Canvas());
            cxDrawIndicatorMark(C, cxRectOffset(R, 0, Native.BorderSize() - 1), Kind,
                                pg::clWindowText);
        }
        const COLORREF Text = pg::ColorToRGB(pg::clWindowText);
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 20; ++X)
                ASSERT_EQ(Cell.At(X, Y) == Text, Mark.At(X, Y) == Text)
                    << "kind " << Kind << " at " << X << "," << Y;
    }
}

// An indicator cell is the flat painter's, theme or not: no part of the style is drawn.
TEST_F(NativeTheme, AnIndicatorCellIsTheFlatOne) {
    // The calls are cleared before the native paint and checked right after it, so the flat
    // painter's own paint afterwards cannot affect the Drawn() check.
    for (int Kind = 0; Kind <= 2; ++Kind)
        for (const TcxNeighbors Neighbors : {0u, 1u, 5u}) {
            FLibrary.Calls.clear();
            TestSurface NativeCell(24, 20), FlatCell(24, 20);
            const TRect R{1, 1, 23, 19};
            const auto Paint = [&](const TcxCustomLookAndFeelPainter& P, TestSurface& S) {
                TcxCanvas C(&S.Canvas());
                P.DrawIndicatorCell(C, R, Neighbors, Kind, pg::clWindow, nullptr);
            };
            Paint(Native, NativeCell);
            EXPECT_TRUE(Drawn().empty()) << Kind << " " << Neighbors;
            Paint(*cxFlatLookAndFeelPainter(), FlatCell);
            int Differences = 0;
            for (int Y = 0; Y < 20; ++Y)
                for (int X = 0; X < 24; ++X)
                    Differences += NativeCell.At(X, Y) != FlatCell.At(X, Y);
            EXPECT_EQ(Differences, 0) << Kind << " " << Neighbors;
        }
}

// One choice of alignment, line mode, ellipsis and prefix, together with the exact text flags the
// theme must receive for it.
struct TCaptionCase {
    std::string Name;
    TAlignment Horz;
    TcxAlignmentVert Vert;
    bool MultiLine, EndEllipsis, ShowPrefix;
    unsigned Flags;
};

// The flag sets show the rules. DT_NOPREFIX is added only when ShowPrefix is false. DT_SINGLELINE
// and the vertical flag are dropped for a multi-line caption, which gets DT_WORDBREAK instead.
// DT_EDITCONTROL is always present. The font is blue and the caption colour red, so the test can
// tell which of the two colours the painter used.
TEST_F(NativeTheme, ThemedCaptionFlagsFollowTheChoices) {
    const TCaptionCase Cases[] = {
        {"left top", platform::forms::taLeftJustify, vaTop, false, false, false,
         pg::DT_EDITCONTROL | pg::DT_NOPREFIX | pg::DT_SINGLELINE},
        {"right bottom", platform::forms::taRightJustify, vaBottom, false, false, true,
         pg::DT_RIGHT | pg::DT_EDITCONTROL | pg::DT_BOTTOM | pg::DT_SINGLELINE},
        {"centre centre", platform::forms::taCenter, vaCenter, false, true, false,
         pg::DT_CENTER | pg::DT_EDITCONTROL | pg::DT_VCENTER | pg::DT_END_ELLIPSIS |
             pg::DT_NOPREFIX | pg::DT_SINGLELINE},
        {"multi-line", platform::forms::taLeftJustify, vaTop, true, false, true,
         pg::DT_EDITCONTROL | pg::DT_WORDBREAK},
    };
    TFont Font;
    Font.SetColor(pg::clBlue);
    for (const TCaptionCase& Case : Cases) {
        FLibrary.Calls.clear();
        TestSurface Surface(60, 40);
        TcxCanvas C(&Surface.Canvas());
        Native.DrawThemedCaption(C, OpenTheme(tcHeader), 1, 2, {2, 2, 58, 38}, Case.Horz, Case.Vert,
                                 Case.MultiLine, Case.EndEllipsis, Case.ShowPrefix, "A &caption",
                                 Font, pg::clRed);
        const TThemeCall* Text = Find("Text");
        ASSERT_NE(Text, nullptr) << Case.Name;
        EXPECT_EQ(Text->Class, "Header") << Case.Name;
        EXPECT_EQ(Text->Part, 1) << Case.Name;
        EXPECT_EQ(Text->State, 2) << Case.Name;
        EXPECT_EQ(Text->Value, Case.Flags) << Case.Name;
        EXPECT_EQ(Text->Text, "A &caption") << Case.Name;
        // The font is in the context, in the caption's colour rather than its own.
        EXPECT_EQ(Text->TextColor, pg::ColorToRGB(pg::clRed)) << Case.Name;
        // A multi-line caption's rectangle is moved by vertical alignment, which the next test
        // checks, so only single-line captions must keep the given rectangle.
        if (!Case.MultiLine) {
            EXPECT_EQ(Text->R, (TRect{2, 2, 58, 38})) << Case.Name;
        }
    }
}

// A caption of several rows is moved down within its rectangle, in its own font, before the
// theme draws it: to the bottom or the middle as asked, words broken, prefixes as chosen.
TEST_F(NativeTheme, AMultiLineCaptionIsAlignedVerticallyInItsFontFirst) {
    TFont Font;
    // A negative height of -15 gives a font whose lines are tall enough for several rows to leave
    // visible space in the 86-pixel-high rectangle.
    Font.SetHeight(-15);
    const std::string Text = "One two three &four five six";
    for (const TcxAlignmentVert Vert : {vaTop, vaCenter, vaBottom})
        for (const bool ShowPrefix : {false, true}) {
            FLibrary.Calls.clear();
            TestSurface Surface(60, 90);
            TcxCanvas C(&Surface.Canvas());
            const TRect R{2, 2, 58, 88};
            Native.DrawThemedCaption(C, OpenTheme(tcHeader), 1, 1, R,
                                     platform::forms::taLeftJustify, Vert, true, false, ShowPrefix,
                                     Text, Font, pg::clRed);
            TestSurface Other(60, 90);
            // The expected rectangle is measured on a separate canvas set to the caption's font. A
            // painter that measured in the drawing canvas's own font would get a different
            // rectangle.
            TcxCanvas Measuring(&Other.Canvas());
            Measuring.SetFont(Font);
            TRect Expected = R;
            Measuring.AlignMultiLineTextRectVertically(Expected, Text, Vert, true, ShowPrefix);
            const TThemeCall* Drawn = Find("Text");
            ASSERT_NE(Drawn, nullptr) << Vert << ShowPrefix;
            EXPECT_EQ(Drawn->R, Expected) << Vert << ShowPrefix;
            // Both vaCenter and vaBottom must move the text below the rectangle's top, so an
            // alignment that did nothing would fail here.
            if (Vert != vaTop) {
                EXPECT_GT(Drawn->R.Top, R.Top) << Vert << ShowPrefix;
            }
        }
}

// An empty caption must not reach the theme at all, so no Text call is recorded.
TEST_F(NativeTheme, AnEmptyCaptionIsNotDrawn) {
    TestSurface Surface(60, 40);
    TcxCanvas C(&Surface.Canvas());
    Native.DrawThemedCaption(C, OpenTheme(tcHeader), 1, 1, {2, 2, 58, 38},
                             platform::forms::taCenter, vaCenter, false, false, false, "", TFont(),
                             pg::clRed);
    EXPECT_EQ(Find("Text"), nullptr);
}

// Each case states the class, part, state, text rectangle and flags that its paint must pass to
// the theme's text call.
TEST_F(NativeTheme, CaptionsOfHeadersTabsBandCellsAndButtons) {
    static const TFont Font;
    const TRect R{2, 3, 62, 23};
    struct TCase {
        std::string Name;
        TPaint Paint;
        std::string Class;
        int Part, State;
        TRect Rect;
        unsigned Flags;
    } Cases[] = {
        {"header",
         [&](auto& P, auto& C) {
             // The header's text goes in the second rectangle given, {4, 5, 60, 21}, not in R. An
             // end ellipsis without ShowPrefix yields DT_END_ELLIPSIS | DT_NOPREFIX.
             P.DrawHeader(C, R, {4, 5, 60, 21}, 0, cxBordersAll, cxbsHot,
                          platform::forms::taRightJustify, vaBottom, false, true, "Name", Font,
                          pg::clBtnText, pg::clBtnFace, nullptr);
         },
         "Header",
         1,
         2,
         {4, 5, 60, 21},
         pg::DT_RIGHT | pg::DT_EDITCONTROL | pg::DT_BOTTOM | pg::DT_END_ELLIPSIS | pg::DT_NOPREFIX |
             pg::DT_SINGLELINE},
        {"tab",
         [&](auto& P, auto& C) {
             // The final true shows prefixes, so "&Tab" is drawn without DT_NOPREFIX.
             P.DrawTab(C, R, cxBordersAll, "&Tab", cxbsHot, false, Font, pg::clBtnText,
                       pg::clBtnFace, true);
         },
         "Tab", 1, 2, R, pg::DT_CENTER | pg::DT_EDITCONTROL | pg::DT_VCENTER | pg::DT_SINGLELINE},
        {"pressed tab is two pixels shorter",
         [&](auto& P, auto& C) {
             // Pressed shortens the tab text's rectangle at the bottom: R's bottom of 23 becomes
             // 21.
             P.DrawTab(C, R, cxBordersAll, "Tab", cxbsPressed, false, Font, pg::clBtnText,
                       pg::clBtnFace);
         },
         "Tab",
         1,
         3,
         {2, 3, 62, 21},
         pg::DT_CENTER | pg::DT_EDITCONTROL | pg::DT_VCENTER | pg::DT_NOPREFIX | pg::DT_SINGLELINE},
        {"band cell",
         [&](auto& P, auto& C) {
             // The band cell's text rectangle is whatever ContentInnerBounds returns for R. The
             // TrackBar margins are not set in this test.
             P.DrawBandCell(C, R, platform::forms::taLeftJustify, vaCenter, false, "Band", Font,
                            pg::clBtnText, pg::clWindow, nullptr);
         },
         "TrackBar", 1, 1, Native.ContentInnerBounds(R),
         pg::DT_EDITCONTROL | pg::DT_VCENTER | pg::DT_NOPREFIX | pg::DT_SINGLELINE},
        {"button", [&](auto& P, auto& C) { P.DrawButton(C, R, "Ok", cxbsPressed); }, "Button", 1, 3,
         R, pg::DT_CENTER | pg::DT_VCENTER | pg::DT_SINGLELINE},
    };
    for (const TCase& Case : Cases) {
        FLibrary.Calls.clear();
        TestSurface Surface(64, 26);
        TcxCanvas C(&Surface.Canvas());
        Case.Paint(Native, C);
        const TThemeCall* Text = Find("Text");
        ASSERT_NE(Text, nullptr) << Case.Name;
        EXPECT_EQ(Text->Class, Case.Class) << Case.Name;
        EXPECT_EQ(Text->Part, Case.Part) << Case.Name;
        EXPECT_EQ(Text->State, Case.State) << Case.Name;
        EXPECT_EQ(Text->R, Case.Rect) << Case.Name;
        EXPECT_EQ(Text->Value, Case.Flags) << Case.Name;
    }
}

// The sizes and margins are set before anything opens, so they are the answers the painter
// receives when it first asks the theme.
TEST_F(NativeTheme, MetricsAndAnswersWhileTheThemeOpens) {
    FLibrary.PartSizes[{"Button", 3, TS_TRUE}] = {15, 14};
    FLibrary.PartSizes[{"Button", 2, TS_TRUE}] = {16, 17};
    FLibrary.PartSizes[{"TreeView", 2, TS_TRUE}] = {11, 12};
    FLibrary.PartSizes[{"ExplorerBar", 7, TS_TRUE}] = {19, 20};
    FLibrary.PartSizes[{"Window", 19, TS_TRUE}] = {21, 22};
    FLibrary.Margins[{"Button", 1}] = {3, 4, 5, 6};
    FLibrary.Margins[{"Header", 1}] = {2, 3, 4, 5};
    FLibrary.Margins[{"TrackBar", 1}] = {6, 1, 1, 1};
    const TcxWinXPLookAndFeelPainter& P = Native;
    EXPECT_EQ(P.LookAndFeelStyle(), 3);
    EXPECT_EQ(P.BorderSize(), 1);
    EXPECT_EQ(P.CheckBorderSize(), 0);
    EXPECT_EQ(P.BandBorderSize(), 1);
    EXPECT_EQ(P.BandCellOffset(), 1);
    EXPECT_EQ(P.TabBorderSize(true), 1);
    EXPECT_EQ(P.TabBorderSize(false), 1);
    EXPECT_EQ(P.TabOffset(), 1);
    EXPECT_TRUE(P.IsTabHotTrack(true));
    EXPECT_TRUE(P.IsButtonHotTrack());
    EXPECT_TRUE(P.IsHeaderHotTrack());
    EXPECT_FALSE(P.ExpandButtonDrawnFirst());
    EXPECT_FALSE(P.BandDrawCellsFirst());
    EXPECT_EQ(P.ButtonTextOffset(), 2);
    EXPECT_EQ(P.ButtonTextShift(), 0);
    EXPECT_EQ(P.PopupBorderSizes(), (TRect{3, 3, 3, 3}));
    EXPECT_EQ(P.CheckButtonSize(), (TSize{15, 14}));
    EXPECT_EQ(P.PanelCheckButtonSize(), (TSize{15, 14}));
    EXPECT_EQ(P.RadioButtonSize(), (TSize{16, 17}));
    EXPECT_EQ(P.ExpandButtonSize(), 11);
    EXPECT_EQ(P.SmallExpandButtonSize(), 11);
    EXPECT_EQ(P.GroupExpandButtonSize(), 19);
    EXPECT_EQ(P.PanelCloseButtonSize(), (TSize{21, 22}));
    // The button border is the left margin of Button part 1, which is 3 here.
    EXPECT_EQ(P.ButtonBorderSize(), 3);
    EXPECT_EQ(P.ButtonBorderSizes(3, 1), (TRect{3, 4, 5, 6}));
    TestSurface Surface(4, 4);
    TcxCanvas C(&Surface.Canvas());
    // The focus rectangle is the Button part 1 content rectangle: {10, 10, 50, 30} with margins
    // {3, 4, 5, 6} gives {13, 14, 45, 24}.
    EXPECT_EQ(P.ButtonFocusRect(C, {10, 10, 50, 30}), (TRect{13, 14, 45, 24}));
    // The header border is the Header part 1 left margin, which is 2.
    EXPECT_EQ(P.HeaderBorderSize(), 2);
    EXPECT_EQ(P.HeaderControlSectionBorderSize(), 2);
    // Moving in 2 on every side gives {12, 12, 48, 28}. The Header margins {2, 3, 4, 5} are not
    // applied one side at a time here.
    EXPECT_EQ(P.HeaderControlSectionTextAreaBounds({10, 10, 50, 30}, cxbsNormal),
              (TRect{12, 12, 48, 28}));
    // The band cell border is the TrackBar part 1 left margin, 6.
    EXPECT_EQ(P.BandCellBorderSize(), 6);
    EXPECT_EQ(P.SortingMarkSize(), cxUltraFlatLookAndFeelPainter()->SortingMarkSize());
    EXPECT_EQ(P.DefaultInfoColor(), static_cast<TColor>(0xD5FFFF));
}

// The standard painter's rectangle is the baseline. The native one matches it until Button part 1
// is reported partly transparent, and from then on it is 1 pixel larger on every side.
TEST_F(NativeTheme, AButtonGrowsByAPixelWhenItsPartIsPartlyTransparent) {
    const TRect R{0, 0, 60, 20};
    const TRect Inherited = cxStandardLookAndFeelPainter()->AdjustButtonRect(R, 3, 1);
    EXPECT_EQ(Native.AdjustButtonRect(R, 3, 1), Inherited);
    FLibrary.PartiallyTransparent.insert({"Button", 1});
    EXPECT_EQ(Native.AdjustButtonRect(R, 3, 1), cxRectInflate(Inherited, 1, 1));
}

// Colours come from ComboBox property 3801 and Button properties 204 and 3803. The symbol colour
// must be 3803's value, not the clRed the caller passes.
TEST_F(NativeTheme, ColoursComeFromTheirPropertiesAndTheDefaultColourIsNotUsed) {
    FLibrary.Colors[{"ComboBox", 3801}] = pg::RGB(1, 2, 3);
    FLibrary.Colors[{"Button", 204}] = pg::RGB(4, 5, 6);
    FLibrary.Colors[{"Button", 3803}] = pg::RGB(7, 8, 9);
    EXPECT_EQ(Native.DefaultEditorBorderColor(), pg::RGB(1, 2, 3));
    const TThemeCall* Query = Find("Color");
    ASSERT_NE(Query, nullptr);
    EXPECT_EQ(Query->Class, "ComboBox");
    EXPECT_EQ(Query->Part, 1);
    EXPECT_EQ(Query->State, 1);
    const int Push[] = {1, 1, 2, 3, 4};
    for (int S = cxbsDefault; S <= cxbsDisabled; ++S) {
        const auto State = static_cast<TcxButtonState>(S);
        // The calls are cleared for each state, so the count of 2 is exactly one colour query per
        // method, each made with the push state of that button state.
        FLibrary.Calls.clear();
        EXPECT_EQ(Native.ButtonColor(State), pg::RGB(4, 5, 6)) << S;
        EXPECT_EQ(Native.ButtonSymbolColor(State, pg::clRed), pg::RGB(7, 8, 9)) << S;
        ASSERT_EQ(FLibrary.Calls.size(), 2u) << S;
        EXPECT_EQ(FLibrary.Calls[0].Part, 1);
        EXPECT_EQ(FLibrary.Calls[0].State, Push[S]) << S;
        EXPECT_EQ(FLibrary.Calls[1].State, Push[S]) << S;
    }
}

// No colours are set, so every FakeColor query fails. The native painter must then give the
// standard painter's answers.
TEST_F(NativeTheme, AThemeWithoutTheColourPropertyAnswersAValidColour) {
    const TcxCustomLookAndFeelPainter& Standard = *cxStandardLookAndFeelPainter();
    EXPECT_EQ(Native.DefaultEditorBorderColor(), Standard.DefaultEditorBorderColor());
    EXPECT_EQ(Native.ButtonColor(cxbsHot), Standard.ButtonColor(cxbsHot));
    // The Standard painter's answer to the same question, the caller's colour included.
    EXPECT_EQ(Native.ButtonSymbolColor(cxbsNormal, pg::clRed),
              Standard.ButtonSymbolColor(cxbsNormal, pg::clRed));
    EXPECT_EQ(Native.ButtonSymbolColor(cxbsDisabled), Standard.ButtonSymbolColor(cxbsDisabled));
}

// Expected 0 means the test computes the answer itself: the minimum size along the bar, raised to
// the true size along the bar plus 4 when a true size exists. A nonzero Expected is the fixed
// answer for that case.
struct TThumbCase {
    const char* Name;
    bool HasMin, HasTrue;
    TSize Min, True;
    int Expected;
};

TEST_F(NativeTheme, MinimalThumbSizeFromTheGripperOfTheBarsOrientation) {
    // Worked through the rule: "true size plus 4 wins" gives max(6, 9 + 4) = 13 horizontally and
    // max(5, 10 + 4) = 14 vertically. "minimum size wins" gives max(30, 13) = 30. With only {2, 3}
    // given, the answer is 8.
    const TThumbCase Cases[] = {
        {"no minimum size", false, true, {}, {20, 20}, 8},
        {"true size plus 4 wins", true, true, {6, 5}, {9, 10}, 0},
        {"minimum size wins", true, true, {30, 31}, {9, 10}, 0},
        {"minimum size alone", true, false, {12, 13}, {}, 0},
        {"at least 8", true, false, {2, 3}, {}, 8},
    };
    for (const TThumbCase& Case : Cases)
        for (int Horizontal = 0; Horizontal <= 1; ++Horizontal) {
            const bool H = Horizontal == 1;
            // Every pass starts with no open handle, as the first one did, and with only this
            // case's sizes present.
            CloseAllThemes();
            FLibrary.PartSizes.clear();
            FLibrary.Calls.clear();
            const int Part = H ? 8 : 9;
            if (Case.HasMin) FLibrary.PartSizes[{"ScrollBar", Part, TS_MIN}] = Case.Min;
            if (Case.HasTrue) FLibrary.PartSizes[{"ScrollBar", Part, TS_TRUE}] = Case.True;
            int Expected = Case.Expected;
            if (Expected == 0) {
                Expected = H ? Case.Min.cx : Case.Min.cy;
                if (Case.HasTrue)
                    Expected = std::max(Expected, (H ? Case.True.cx : Case.True.cy) + 4);
            }
            EXPECT_EQ(Native.ScrollBarMinimalThumbSize(H), Expected) << Case.Name << " " << H;
            // Every query must be for the gripper of the bar's orientation (8 horizontal, 9
            // vertical) in state 1.
            for (const TThemeCall& Call : FLibrary.Calls) {
                EXPECT_EQ(Call.Part, Part) << Case.Name;
                EXPECT_EQ(Call.State, 1) << Case.Name;
            }
        }
    // Along the bar: the vertical bar's height, the horizontal one's width.
    FLibrary.PartSizes[{"ScrollBar", 9, TS_MIN}] = {40, 12};
    FLibrary.PartSizes[{"ScrollBar", 8, TS_MIN}] = {12, 40};
    EXPECT_EQ(Native.ScrollBarMinimalThumbSize(false), 12);
    EXPECT_EQ(Native.ScrollBarMinimalThumbSize(true), 12);
}

// RGB(1, 2, 3) is what the surface holds where nothing has painted, as these tests treat it. The
// ListView part 5 in state 0 covers the outermost row and column, (17, 10) and (10, 17), while (3,
// 3) and (16, 16), one pixel in, are left untouched.
TEST_F(NativeTheme, ListBorderLeavesTheInsideUntouched) {
    TestSurface Surface(20, 20);
    TcxCanvas C(&Surface.Canvas());
    Native.DrawBorder(C, {2, 2, 18, 18});
    EXPECT_EQ(Surface.At(2, 2), Corner);
    EXPECT_EQ(Surface.At(17, 10), PartColor(5, 0));
    EXPECT_EQ(Surface.At(10, 17), PartColor(5, 0));
    EXPECT_EQ(Surface.At(3, 3), pg::RGB(1, 2, 3));
    EXPECT_EQ(Surface.At(16, 16), pg::RGB(1, 2, 3));
    // The clipping is given back.
    C.FillRect({3, 3, 17, 17}, pg::clRed);
    EXPECT_EQ(Surface.At(10, 10), pg::ColorToRGB(pg::clRed));
}

// The band border is one Edit edge on the band's own rectangle, with part 0 and state 0, edge 4
// and flags 15, packed as 1039.
TEST_F(NativeTheme, BandBorderIsAnEdgeOnAllFourSides) {
    TestSurface Surface(20, 20);
    TcxCanvas C(&Surface.Canvas());
    Native.DrawBandBorder(C, {1, 2, 19, 18});
    const TThemeCall* Edge = Find("Edge");
    ASSERT_NE(Edge, nullptr);
    EXPECT_EQ(Edge->Class, "Edit");
    EXPECT_EQ(Edge->Part, 0);
    EXPECT_EQ(Edge->State, 0);
    EXPECT_EQ(Edge->R, (TRect{1, 2, 19, 18}));
    EXPECT_EQ(Edge->Value, (4u << 8) | 15u);
}

// The fake region lies 2 pixels inside {10, 10, 30, 30}. A hit test that went by the rectangle
// alone would wrongly accept (11, 11).
TEST_F(NativeTheme, APointIsOverTheGroupButtonInsideItsRegion) {
    const TRect R{10, 10, 30, 30};
    EXPECT_TRUE(Native.IsPointOverGroupExpandButton(R, {12, 12}));
    EXPECT_FALSE(Native.IsPointOverGroupExpandButton(R, {11, 11}));
    const TThemeCall* Region = Find("Region");
    ASSERT_NE(Region, nullptr);
    EXPECT_EQ(Region->Class, "ExplorerBar");
    EXPECT_EQ(Region->Part, 7);
}

// The tab is 20 wide and 30 tall. The theme paints an upright 30 by 20 tab at the origin, which
// then lands within {5, 2, 25, 32}; (4, 2), (25, 2) and (5, 32), just outside, keep the surface's
// colour.
TEST_F(NativeTheme, AVerticalTabIsTheUprightOneTurnedIntoPlace) {
    TestSurface Surface(40, 40);
    TcxCanvas C(&Surface.Canvas());
    Native.DrawTabBorder(C, {5, 2, 25, 32}, 1, cxBordersAll, cxbsHot);
    const TThemeCall* Drawn = Find("Background");
    ASSERT_NE(Drawn, nullptr);
    // Width and height swapped.
    EXPECT_EQ(Drawn->R, (TRect{0, 0, 30, 20}));
    EXPECT_EQ(Drawn->State, 2);
    // The upright top-left corner ends at the top right: turned a quarter clockwise.
    EXPECT_EQ(Surface.At(24, 2), Corner);
    EXPECT_EQ(Surface.At(5, 2), PartColor(1, 2));
    EXPECT_EQ(Surface.At(5, 31), PartColor(1, 2));
    EXPECT_EQ(Surface.At(4, 2), pg::RGB(1, 2, 3));
    EXPECT_EQ(Surface.At(25, 2), pg::RGB(1, 2, 3));
    EXPECT_EQ(Surface.At(5, 32), pg::RGB(1, 2, 3));
}

// With the ComboBox colour green, row 0 of the border is entirely green. Inside it, (1, 1) and (2,
// 10) are window colour and (3, 10) is untouched.
TEST_F(NativeTheme, ThePopupBorderNeedsTheComboBoxAndTheListView) {
    FLibrary.Colors[{"ComboBox", 3801}] = pg::RGB(0, 128, 0);
    {
        TestSurface Surface(20, 20);
        TcxCanvas C(&Surface.Canvas());
        Native.DrawPopupBorder(C, {0, 0, 20, 20}, true, pg::clWindow);
        EXPECT_EQ(Surface.Row(0, {{'b', pg::RGB(0, 128, 0)}}), std::string(20, 'b'));
        EXPECT_EQ(Surface.At(1, 1), pg::ColorToRGB(pg::clWindow));
        EXPECT_EQ(Surface.At(2, 10), pg::ColorToRGB(pg::clWindow));
        EXPECT_EQ(Surface.At(3, 10), pg::RGB(1, 2, 3));
    }
    // The handles are closed before ListView is marked closed, so the painter opens it again and
    // is refused. From then on the sizes and every pixel row must be the standard painter's.
    CloseAllThemes();
    FLibrary.Closed.insert("ListView");
    EXPECT_EQ(Native.PopupBorderSizes(), cxStandardLookAndFeelPainter()->PopupBorderSizes());
    TestSurface Native2(20, 20), Standard(20, 20);
    {
        TcxCanvas C(&Native2.Canvas());
        Native.DrawPopupBorder(C, {0, 0, 20, 20}, true, pg::clWindow);
    }
    {
        TcxCanvas C(&Standard.Canvas());
        cxStandardLookAndFeelPainter()->DrawPopupBorder(C, {0, 0, 20, 20}, true, pg::clWindow);
    }
    for (int Y = 0; Y < 20; ++Y)
        EXPECT_EQ(Native2.Row(Y, {{'x', pg::RGB(1, 2, 3)}}),
                  Standard.Row(Y, {{'x', pg::RGB(1, 2, 3)}}))
            << Y;
}

// Only a normal header with IsLast under Blue or Olive takes part 3. Silver, a header that is not
// last, hot, and default all keep part 1.
TEST_F(NativeTheme, TheLastNormalHeaderTakesTheRightItemPartInTheBlueAndOliveSchemes) {
    const struct {
        pg::VisualStyleScheme Scheme;
        TcxButtonState State;
        bool IsLast;
        std::string Expected;
    } Cases[] = {
        {pg::VisualStyleScheme::Blue, cxbsNormal, true, "Header 3/1"},
        {pg::VisualStyleScheme::Olive, cxbsNormal, true, "Header 3/1"},
        {pg::VisualStyleScheme::Silver, cxbsNormal, true, "Header 1/1"},
        {pg::VisualStyleScheme::Blue, cxbsNormal, false, "Header 1/1"},
        {pg::VisualStyleScheme::Blue, cxbsHot, true, "Header 1/2"},
        {pg::VisualStyleScheme::Blue, cxbsDefault, true, "Header 1/1"},
    };
    static const TFont Font;
    for (const auto& Case : Cases) {
        pg::SetVisualStyleScheme(Case.Scheme);
        FLibrary.Calls.clear();
        TestSurface Surface(34, 26);
        TcxCanvas C(&Surface.Canvas());
        Native.DrawHeader(C, {2, 3, 32, 23}, {2, 3, 32, 23}, 0, cxBordersAll, Case.State,
                          platform::forms::taLeftJustify, vaCenter, false, false, "Name", Font,
                          pg::clBtnText, pg::clBtnFace, nullptr, Case.IsLast);
        EXPECT_EQ(Drawn(), std::vector<std::string>{Case.Expected})
            << static_cast<int>(Case.Scheme) << " " << Case.State << " " << Case.IsLast;
        const TThemeCall* Text = Find("Text");
        ASSERT_NE(Text, nullptr);
        // Expected.substr(7, 1) is the part digit, the character after "Header ": "Header 3/1"
        // gives "3". The caption must use the same part as the background.
        EXPECT_EQ(std::to_string(Text->Part), Case.Expected.substr(7, 1));
    }
}

// The only themed background is ScrollBar part 10 in state 1, and the grip's centre, (10, 10), has
// that part's colour, RGB(100, 20, 128).
TEST_F(NativeTheme, TheSizeGripIsFilledFirstAndTheStandardOneWithoutTheTheme) {
    FLibrary.Calls.clear();
    TestSurface Surface(20, 20);
    {
        TcxCanvas C(&Surface.Canvas());
        Native.DrawSizeGrip(C, {0, 0, 20, 20}, pg::clRed);
    }
    EXPECT_EQ(Drawn(), std::vector<std::string>{"ScrollBar 10/1"});
    EXPECT_EQ(Surface.At(10, 10), PartColor(10, 1));
}

// Switching visual styles off while running closes every handle: the next paint of every
// operation is the Standard one, and switching them on again brings the theme back.
TEST_F(NativeTheme, SwitchingStylesOffDrawsTheStandardLookAtTheNextPaint) {
    const TRect R{2, 3, 32, 23};
    {
        TestSurface Surface(34, 26);
        TcxCanvas C(&Surface.Canvas());
        Native.DrawButton(C, R, "Ok", cxbsNormal);
        EXPECT_EQ(Drawn(), std::vector<std::string>{"Button 1/1"});
    }
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::None);
    // The calls are cleared once, before the loop, so each Drawn() check below covers every case
    // painted so far.
    FLibrary.Calls.clear();
    for (const TDrawCase& Case : ThemedDrawings()) {
        TestSurface NativeSurface(34, 26), StandardSurface(34, 26);
        {
            TcxCanvas C(&NativeSurface.Canvas());
            Case.Paint(Native, C);
        }
        {
            TcxCanvas C(&StandardSurface.Canvas());
            Case.Paint(*cxStandardLookAndFeelPainter(), C);
        }
        EXPECT_TRUE(Drawn().empty()) << Case.Name;
        // The pressed header is drawn by the header's pressed state, themed or not.
        if (Case.Name == "DrawHeaderPressed") continue;
        int Differences = 0;
        for (int Y = 0; Y < 26; ++Y)
            for (int X = 0; X < 34; ++X)
                Differences += NativeSurface.At(X, Y) != StandardSurface.At(X, Y);
        EXPECT_EQ(Differences, 0) << Case.Name;
    }
    // After the paints above, the border size is also the standard painter's.
    EXPECT_EQ(Native.BorderSize(), cxStandardLookAndFeelPainter()->BorderSize());
    // With the scheme back on, the button draws its themed part again. Since no backgrounds were
    // recorded while it was off, Drawn() holds only this one.
    pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
    TestSurface Surface(34, 26);
    TcxCanvas C(&Surface.Canvas());
    Native.DrawButton(C, R, "Ok", cxbsNormal);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Button 1/1"});
}

// No theme is asked: the first colour fills, or for clDefault the parent and the windowed
// siblings beneath the control show through; the second colour is never seen.
TEST_F(NativeTheme, ControlBackgroundIsTheFirstColourOrWhatLiesBeneath) {
    namespace pf = platform::forms;
    // The parent is red and 20 by 12. The lime control covers {0, 0, 8, 5}. The painted control
    // sits at (6, 3) and is 8 by 6, so its columns 0 and 1 in rows 0 and 1 (parent x 6 and 7, y 3
    // and 4) lie over lime, and the rest lies over red.
    pf::TWinControl Parent(nullptr);
    Parent.SetBounds(0, 0, 20, 12);
    Parent.SetColor(pg::clRed);
    pf::TWinControl Beneath(nullptr);
    Beneath.SetBounds(0, 0, 8, 5);
    Beneath.SetColor(pg::clLime);
    Beneath.SetParent(&Parent);
    pf::TWinControl Control(nullptr);
    Control.SetBounds(6, 3, 8, 6);
    Control.SetParent(&Parent);
    const std::initializer_list<std::pair<char, pg::COLORREF>> Key = {{'R', pg::RGB(255, 0, 0)},
                                                                      {'G', pg::RGB(0, 255, 0)},
                                                                      {'B', pg::RGB(0, 0, 255)},
                                                                      {'Y', pg::RGB(255, 255, 0)}};
    {
        TestSurface Surface(8, 6);
        TcxCanvas C(&Surface.Canvas());
        Native.DrawControlBackground(C, &Control, {0, 0, 8, 6}, pg::clDefault, pg::clBlue);
        EXPECT_EQ(Surface.Row(0, Key), "GGRRRRRR");
        EXPECT_EQ(Surface.Row(1, Key), "GGRRRRRR");
        EXPECT_EQ(Surface.Row(2, Key), "RRRRRRRR");
        EXPECT_EQ(Surface.Row(5, Key), "RRRRRRRR");
    }
    {
        TestSurface Surface(8, 6);
        TcxCanvas C(&Surface.Canvas());
        Native.DrawControlBackground(C, &Control, {0, 0, 8, 6}, pg::clYellow, pg::clBlue);
        for (int Y = 0; Y < 6; ++Y)
            EXPECT_EQ(Surface.Row(Y, Key), "YYYYYYYY") << Y;
    }
    // Neither paint asks the theme anything, so the call list stays empty.
    EXPECT_TRUE(FLibrary.Calls.empty());
}

// A theme part with see-through edges: only the part's inside, 2 pixels in from every side, is
// painted, as a real style leaves a tab's rounded corners to what lies beneath.
HRESULT FakeInsetBackground(HTHEME Theme, HDC DC, int Part, int State, const TRect* R,
                            const TRect*) {
    // Unlike FakeBackground, this sets no corner pixel: everything within 2 pixels of the edge is
    // left as it was.
    Library->Record(Theme, "Background", Part, State, *R);
    const TRect Inside{R->Left + 2, R->Top + 2, R->Right - 2, R->Bottom - 2};
    const pg::HBRUSH Brush = pg::CreateSolidBrush(PartColor(Part, State));
    pg::FillRect(DC, &Inside, Brush);
    pg::DeleteObject(Brush);
    return pg::S_OK;
}

// A vertical tab shows what lies beneath where the style's part is see-through, as an upright
// one does.
TEST_F(NativeTheme, AVerticalTabLeavesWhatLiesBeneathItsSeeThroughEdges) {
    // Only DrawThemeBackground is replaced, after SetUp. TearDown still restores the whole table
    // from FSaved.
    dxUxThemeEntryPoints().DrawThemeBackground = FakeInsetBackground;
    const COLORREF Beneath = pg::RGB(1, 2, 3);
    // Both sides must show the same thing. (10, 15) is inside the part, while (5, 2), (24, 31) and
    // (6, 20), in the first 2 pixels from an edge, keep the surface's colour.
    for (int Side = 0; Side <= 1; ++Side) {
        TestSurface Surface(40, 40);
        TcxCanvas C(&Surface.Canvas());
        Native.DrawTabBorder(C, {5, 2, 25, 32}, Side, cxBordersAll, cxbsHot);
        EXPECT_EQ(Surface.At(10, 15), PartColor(1, 2)) << "side " << Side;
        EXPECT_EQ(Surface.At(5, 2), Beneath) << "side " << Side;
        EXPECT_EQ(Surface.At(24, 31), Beneath) << "side " << Side;
        EXPECT_EQ(Surface.At(6, 20), Beneath) << "side " << Side;
    }
}

// A vertical tab given a rectangle whose right lies left of its left (a strip squeezed narrower
// than its tab) draws nothing, as every other painter does, rather than reading a bitmap that
// could not be made.
TEST_F(NativeTheme, AVerticalTabInAnInvertedRectangleDrawsNothing) {
    TestSurface Surface(40, 40);
    TcxCanvas C(&Surface.Canvas());
    // Left is 25 and right is 5. Every one of the 40 rows must keep the surface's colour.
    Native.DrawTabBorder(C, {25, 2, 5, 32}, 1, cxBordersAll, cxbsHot);
    for (int Y = 0; Y < 40; ++Y)
        EXPECT_EQ(Surface.Row(Y, {{'b', pg::RGB(1, 2, 3)}}), std::string(40, 'b')) << Y;
}

// The Office-style painter borrows the visual-style scroll bars and tool buttons while the style
// opens their classes: the same parts asked of the style, the same pixels.
TEST_F(NativeTheme, TheOfficeStylePainterDrawsThemedScrollBarsAndToolButtons) {
    const auto& Office = *cxOffice11LookAndFeelPainter();
    const TRect R{0, 0, 24, 22};
    const std::vector<std::pair<std::string, TPaint>> Cases = {
        {"scroll-bar thumb",
         [&](const TcxCustomLookAndFeelPainter& P, TcxCanvas& C) {
             P.DrawScrollBarPart(C, true, R, sbpThumbnail, cxbsHot);
         }},
        {"scroll-bar arrow",
         [&](const TcxCustomLookAndFeelPainter& P, TcxCanvas& C) {
             P.DrawScrollBarPart(C, false, R, sbpLineDown, cxbsPressed);
         }},
        {"tool button", [&](const TcxCustomLookAndFeelPainter& P,
                            TcxCanvas& C) { P.DrawToolButton(C, R, cxbsHot); }},
    };
    // The calls are cleared before each painter, so each Drawn() list belongs to one painter. The
    // Office list must be non-empty, equal to the native one, and produce the same pixels.
    for (const auto& [Name, Paint] : Cases) {
        TestSurface OfficeSurface(24, 22), NativeSurface(24, 22);
        FLibrary.Calls.clear();
        {
            TcxCanvas C(&OfficeSurface.Canvas());
            Paint(Office, C);
        }
        const std::vector<std::string> OfficeParts = Drawn();
        FLibrary.Calls.clear();
        {
            TcxCanvas C(&NativeSurface.Canvas());
            Paint(Native, C);
        }
        EXPECT_FALSE(OfficeParts.empty()) << Name;
        EXPECT_EQ(OfficeParts, Drawn()) << Name;
        int Differences = 0;
        for (int Y = 0; Y < 22; ++Y)
            for (int X = 0; X < 24; ++X)
                Differences += OfficeSurface.At(X, Y) != NativeSurface.At(X, Y);
        EXPECT_EQ(Differences, 0) << Name;
    }
}

} // namespace
} // namespace toolkit::base
