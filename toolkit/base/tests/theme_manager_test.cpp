/*
 * Tests the theme manager against the platform's visual-style layer. It checks which library entry
 * points are bound and what the wrappers return when one is not. It also checks how per-kind theme
 * handles are opened, cached, reopened and closed, and how a style change reaches listeners. The
 * ThemeManager fixture sets the Blue scheme before and after each test and clears the exception
 * handler. OpeningLibrary also swaps OpenThemeData and CloseThemeData for lambdas that record each
 * call through the static Self pointer, and restores the saved table afterwards.
 */
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/core/message_loop.h"
#include "platform/gdi/visual_styles.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace toolkit::base {
namespace {

namespace pg = platform::gdi;

// Switches the stand-in's visual style, which tells every window of the change.
void SwitchVisualStyle(pg::VisualStyleScheme Scheme) {
    // Setting the scheme is what delivers the theme-changed message. A failed ASSERT in this
    // helper ends only the helper, not the calling test.
    pg::SetVisualStyleScheme(Scheme);
    // The receiver exists only when the theme library is loaded, so this also checks that the
    // change had somewhere to go.
    ASSERT_NE(dxThemeChangedEventReceiver(), nullptr);
}

class ThemeManager : public testing::Test {
protected:
    // Starting from Blue makes the style active even if an earlier test left None.
    void SetUp() override { SwitchVisualStyle(pg::VisualStyleScheme::Blue); }
    void TearDown() override {
        SwitchVisualStyle(pg::VisualStyleScheme::Blue);
        // Drops any handler a test installed, so a handler that captured a finished test's locals
        // is never called later.
        platform::core::SetExceptionHandler(nullptr);
    }
};

TEST_F(ThemeManager, TheStandInLibraryIsBoundWithoutBufferedPainting) {
    EXPECT_TRUE(IsWinXPOrLater());
    EXPECT_TRUE(IsThemeLibraryLoaded());
    const TdxUxThemeEntryPoints& Cells = dxUxThemeEntryPoints();
    EXPECT_NE(Cells.CloseThemeData, nullptr);
    EXPECT_NE(Cells.OpenThemeData, nullptr);
    EXPECT_NE(Cells.SetWindowTheme, nullptr);
    EXPECT_EQ(Cells.BufferedPaintInit, nullptr);
    EXPECT_EQ(Cells.BeginBufferedPaint, nullptr);
    EXPECT_EQ(Cells.BufferedPaintSetAlpha, nullptr);
}

TEST_F(ThemeManager, AnUnboundEntryPointGivesAFailureWithoutBeingCalled) {
    HDC PaintDC = platform::gdi::NullDC;
    const TRect R{0, 0, 4, 4};
    // With BeginBufferedPaint unbound, the wrapper returns the null buffer instead of calling
    // through.
    EXPECT_EQ(BeginBufferedPaint(platform::gdi::NullDC, &R, BPBF_DIB, nullptr, &PaintDC),
              NullPaintBuffer);
    EXPECT_EQ(EndBufferedPaint(NullPaintBuffer, 1), pg::E_FAIL);
    EXPECT_EQ(BufferedPaintSetAlpha(NullPaintBuffer, &R, 255), pg::E_FAIL);

    TdxUxThemeEntryPoints& Cells = dxUxThemeEntryPoints();
    // The copy lets the three cleared cells be restored at the end. Left null, they would break
    // later tests in the same process.
    const TdxUxThemeEntryPoints Saved = Cells;
    Cells.GetThemeColor = nullptr;
    Cells.IsThemeActive = nullptr;
    Cells.DrawThemeBackground = nullptr;
    COLORREF Color = 0x123456;
    EXPECT_EQ(GetThemeColor(NullTheme, 1, 1, 3803, &Color), pg::E_FAIL);
    // The out-parameter is left untouched when the entry point is unbound.
    EXPECT_EQ(Color, 0x123456u);
    // IsThemeActive reports 0 rather than a failure code.
    EXPECT_EQ(IsThemeActive(), 0);
    EXPECT_EQ(DrawThemeBackground(NullTheme, platform::gdi::NullDC, 1, 1, R), pg::E_FAIL);
    Cells = Saved;
}

TEST_F(ThemeManager, NoClassOpensOnTheStandIn) {
    EXPECT_TRUE(dxThemeActive());
    EXPECT_TRUE(AreVisualStylesAvailable());
    // Naming a kind makes availability depend on opening it, and the Button class does not open
    // here.
    EXPECT_FALSE(AreVisualStylesAvailable(dxThemeClassKinds({tcButton})));
    EXPECT_EQ(OpenTheme(tcScrollBar), NullTheme);
    EXPECT_FALSE(IsThemePartAvailable(tcScrollBar));
    // Closing a kind that holds no handle returns 0 without calling the library.
    EXPECT_EQ(CloseTheme(tcScrollBar), 0);
}

TEST_F(ThemeManager, ASwitchedOffStyleMakesNothingAvailable) {
    // The receiver rereads IsThemeActive after the change; it now reports false, so availability
    // and opening both fail early.
    SwitchVisualStyle(pg::VisualStyleScheme::None);
    EXPECT_FALSE(dxThemeActive());
    EXPECT_FALSE(AreVisualStylesAvailable());
    EXPECT_EQ(OpenTheme(tcButton), NullTheme);
    SwitchVisualStyle(pg::VisualStyleScheme::Silver);
    EXPECT_TRUE(AreVisualStylesAvailable());
}

// A library whose classes open, but for the names in Failing.
class OpeningLibrary : public ThemeManager {
protected:
    void SetUp() override {
        ThemeManager::SetUp();
        Saved = dxUxThemeEntryPoints();
        // The lambdas capture nothing and reach this test's vectors through Self, which each SetUp
        // sets anew.
        Self = this;
        dxUxThemeEntryPoints().OpenThemeData = [](platform::core::HWND,
                                                  const wchar_t* Name) -> HTHEME {
            // Every call is recorded, failing ones included, so the handle count below counts
            // attempts.
            Self->Opened.push_back(Name);
            for (const std::wstring& Failing : Self->Failing)
                if (Failing == Name) return NullTheme;
            // Each successful open returns the number of attempts so far: 1, 2 and so on, a
            // distinct value each time.
            return HTHEME{Self->Opened.size()};
        };
        dxUxThemeEntryPoints().CloseThemeData = [](HTHEME Theme) -> HRESULT {
            // Recording the handle's value lets tests check which handle was closed.
            Self->Closed.push_back(static_cast<int>(Theme));
            return pg::S_OK;
        };
        // The table remembers names across tests: start each from the default ones.
        for (int Kind = 0; Kind < dxThemeClassKindCount; ++Kind) {
            const auto K = static_cast<TdxThemeClassKind>(Kind);
            // Opening each kind under its default name replaces any other name an earlier test
            // left in the process-wide table. CloseAllThemes then drops the handles but keeps the
            // names.
            OpenTheme(K, dxThemeClassName(K));
        }
        CloseAllThemes();
        // Forgets the setup calls, so each test sees only its own.
        Opened.clear();
        Closed.clear();
    }
    void TearDown() override {
        // Closes through the recording lambdas before the saved table returns, so no handle they
        // issued reaches the library's real CloseThemeData.
        CloseAllThemes();
        dxUxThemeEntryPoints() = Saved;
        ThemeManager::TearDown();
    }

    static inline OpeningLibrary* Self = nullptr;
    TdxUxThemeEntryPoints Saved;
    std::vector<std::wstring> Opened;
    std::vector<std::wstring> Failing;
    std::vector<int> Closed;
};

TEST_F(OpeningLibrary, KeepsOneHandlePerClassAndReopensForAnotherName) {
    const HTHEME Button = OpenTheme(tcButton);
    EXPECT_NE(Button, NullTheme);
    // A second plain open of the same kind reuses the cached handle without calling the library.
    EXPECT_EQ(OpenTheme(tcButton), Button);
    EXPECT_EQ(Opened, std::vector<std::wstring>{L"Button"});

    const HTHEME Explorer = OpenTheme(tcButton, L"Explorer::Button");
    EXPECT_NE(Explorer, Button);
    // A different name closes the cached handle first, then opens the new one.
    EXPECT_EQ(Closed, std::vector<int>{static_cast<int>(Button)});
    // Names compare without case, so the uppercase spelling reuses the Explorer handle. A plain
    // open likewise reuses whatever is cached.
    EXPECT_EQ(OpenTheme(tcButton, L"EXPLORER::BUTTON"), Explorer);
    EXPECT_EQ(OpenTheme(tcButton), Explorer);
    EXPECT_EQ(Opened.size(), 2u);
    EXPECT_TRUE(IsThemePartAvailable(tcButton));
    EXPECT_EQ(CloseTheme(tcButton), pg::S_OK);
    // The second close finds no handle and returns 0 instead of the library's S_OK.
    EXPECT_EQ(CloseTheme(tcButton), 0);
}

// The names are the library's class names, the contract with it: each kind opens its own.
TEST_F(OpeningLibrary, EachKindOpensTheLibrarysClassOfItsName) {
    for (int Kind = 0; Kind < dxThemeClassKindCount; ++Kind)
        EXPECT_NE(OpenTheme(static_cast<TdxThemeClassKind>(Kind)), NullTheme);
    const std::vector<std::wstring> Expected = {
        L"Button",   L"Clock",    L"ComboBox",   L"Edit",     L"ExplorerBar",
        L"Header",   L"ListBox",  L"ListView",   L"Menu",     L"Page",
        L"Progress", L"Rebar",    L"ScrollBar",  L"Spin",     L"StartPanel",
        L"Status",   L"Tab",      L"TaskBand",   L"TaskBar",  L"ToolBar",
        L"ToolTip",  L"TrackBar", L"TrayNotify", L"TreeView", L"Window"};
    EXPECT_EQ(Opened, Expected);
    // TrayNotify is ordinal 22, and its name is looked up by that ordinal.
    EXPECT_EQ(dxThemeClassName(tcTrayNotify), L"TrayNotify");
}

// A set of kinds tries them in ordinal order, Window (the last) after Button (the first).
TEST_F(OpeningLibrary, ASetOfKindsOpensThemInOrdinalOrder) {
    // Each kind is the bit at its ordinal: Button is bit 0 and Window bit 24, the last of the 25
    // kinds.
    EXPECT_EQ(dxThemeClassKinds({tcButton, tcWindow}), (1u << 0) | (1u << 24));
    EXPECT_TRUE(AreVisualStylesAvailable(dxThemeClassKinds({tcWindow, tcButton})));
    // Listing Window first changes nothing, because the set is a bit mask walked from bit 0
    // upward.
    EXPECT_EQ(Opened, (std::vector<std::wstring>{L"Button", L"Window"}));
}

TEST_F(OpeningLibrary, AThemeChangeClosesEveryHandleAndTheNextOpenUsesTheLastName) {
    OpenTheme(tcButton, L"Explorer::Button");
    OpenTheme(tcWindow);
    SwitchVisualStyle(pg::VisualStyleScheme::Olive);
    // The style change makes the receiver close both open handles.
    EXPECT_EQ(Closed.size(), 2u);
    Opened.clear();
    EXPECT_NE(OpenTheme(tcButton), NullTheme);
    // The closed Button slot kept the name it last opened under, so a plain open uses
    // Explorer::Button rather than Button.
    EXPECT_EQ(Opened, std::vector<std::wstring>{L"Explorer::Button"});
}

TEST_F(OpeningLibrary, AvailabilityStopsAtTheFirstClassThatDoesNotOpen) {
    Failing = {L"Clock"};
    EXPECT_FALSE(AreVisualStylesAvailable(dxThemeClassKinds({tcButton, tcClock, tcEdit})));
    // Button opens, Clock fails and the walk stops there, so Edit is never tried.
    EXPECT_EQ(Opened, (std::vector<std::wstring>{L"Button", L"Clock"}));
    EXPECT_TRUE(AreVisualStylesAvailable());
    // The earlier failure leaves nothing behind for other kinds: Button is already cached and Edit
    // opens.
    EXPECT_TRUE(AreVisualStylesAvailable(dxThemeClassKinds({tcButton, tcEdit})));
    // A class that failed is tried again each time.
    Opened.clear();
    EXPECT_EQ(OpenTheme(tcClock), NullTheme);
    // A failed open leaves no handle and clears the stored name, so the library is called again
    // under the default name.
    EXPECT_EQ(Opened, std::vector<std::wstring>{L"Clock"});
}

TEST_F(ThemeManager, NotificatorsHearAChangeInOrderUntilOneFails) {
    std::vector<std::string> Heard;
    // Notificators join the list on construction, so declaration order is calling order. Silent
    // has no handler and is skipped.
    TdxThemeChangedNotificator First, Silent, Failing, Last;
    First.OnThemeChanged = [&] { Heard.push_back("first"); };
    Failing.OnThemeChanged = [&] {
        Heard.push_back("failing");
        throw std::runtime_error("listener failed");
    };
    Last.OnThemeChanged = [&] { Heard.push_back("last"); };
    int Handled = 0;
    platform::core::SetExceptionHandler([&](std::exception_ptr) { ++Handled; });
    SwitchVisualStyle(pg::VisualStyleScheme::Silver);
    // Failing's exception stops the broadcast, so Last is not called this time.
    EXPECT_EQ(Heard, (std::vector<std::string>{"first", "failing"}));
    // The exception reaches the installed handler exactly once.
    EXPECT_EQ(Handled, 1);

    // Clearing Failing's handler lets the next broadcast pass it.
    Failing.OnThemeChanged = nullptr;
    Heard.clear();
    {
        TdxThemeChangedNotificator Gone;
        Gone.OnThemeChanged = [&] { Heard.push_back("gone"); };
    }
    SwitchVisualStyle(pg::VisualStyleScheme::Blue);
    EXPECT_EQ(Heard, (std::vector<std::string>{"first", "last"}));
}

TEST_F(ThemeManager, ANotificatorFreedDuringTheBroadcastMakesNoOtherMissIt) {
    std::vector<std::string> Heard;
    auto First = std::make_unique<TdxThemeChangedNotificator>();
    auto Later = std::make_unique<TdxThemeChangedNotificator>();
    TdxThemeChangedNotificator Next, Last;
    // The first one's control goes when it hears of the change, and takes a later one with it.
    First->OnThemeChanged = [&] {
        Heard.push_back("first");
        // Freeing the notificator frees this handler: what it needs is read out first.
        auto* Own = &First;
        auto* Other = &Later;
        // Later is freed while this closure still exists. After Own->reset() the body touches only
        // the two locals, not its captures.
        Other->reset();
        Own->reset();
    };
    Later->OnThemeChanged = [&] { Heard.push_back("later"); };
    Next.OnThemeChanged = [&] { Heard.push_back("next"); };
    Last.OnThemeChanged = [&] { Heard.push_back("last"); };
    SwitchVisualStyle(pg::VisualStyleScheme::Silver);
    // Later, freed before its turn, is skipped. Next and Last are still called because the walk
    // goes over a snapshot.
    EXPECT_EQ(Heard, (std::vector<std::string>{"first", "next", "last"}));
}

// The parent's painting may select a font of its own into the context: the caller's comes back.
// An 8-bit text reaches the library as the same characters in UTF-16.
TEST_F(ThemeManager, WrappersKeepTheCallersFontAndWidenAnEightBitText) {
    TdxUxThemeEntryPoints& Cells = dxUxThemeEntryPoints();
    const TdxUxThemeEntryPoints Saved = Cells;
    static std::wstring Drawn;
    // This parent painter selects another font into the context, so the wrapper has to put the
    // caller's font back.
    Cells.DrawThemeParentBackground = [](platform::core::HWND, HDC DC, const TRect*) -> HRESULT {
        pg::SelectObject(DC, pg::GetStockObject(pg::SYSTEM_FONT));
        return pg::S_OK;
    };
    Cells.DrawThemeText = [](HTHEME, HDC, int, int, const wchar_t* Text, int, DWORD, DWORD,
                             const TRect*) -> HRESULT {
        Drawn = Text;
        return pg::S_OK;
    };
    const HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    const pg::HGDIOBJ Font = pg::GetStockObject(pg::ANSI_VAR_FONT);
    pg::SelectObject(DC, Font);
    const TRect R{0, 0, 4, 4};
    EXPECT_EQ(DrawThemeParentBackground(platform::core::NullHWnd, DC, &R), pg::S_OK);
    // The font selected before the call is current again after it.
    EXPECT_EQ(pg::GetCurrentObject(DC, pg::OBJ_FONT), Font);
    // The text is passed as an 8-bit std::string, and the wrapper converts it before it calls the
    // recording DrawThemeText.
    EXPECT_EQ(DrawThemeText(NullTheme, DC, 1, 1, std::string("Caf\xe9 \x80"), -1, 0, 0, &R),
              pg::S_OK);
    // One of the two high bytes comes out as a different code value, so the conversion follows the
    // code page and does not zero-extend each byte.
    EXPECT_EQ(Drawn, L"Caf\u00e9 \u20ac");
    pg::DeleteDC(DC);
    // Restores both replaced cells for later tests.
    Cells = Saved;
}

TEST_F(ThemeManager, OtherMessagesAreLeftAlone) {
    bool Heard = false;
    TdxThemeChangedNotificator Listener;
    Listener.OnThemeChanged = [&] { Heard = true; };
    // The receiver answers any message other than WM_THEMECHANGED with 0 and broadcasts nothing.
    EXPECT_EQ(platform::core::SendMessage(dxThemeChangedEventReceiver()->Handle(),
                                          platform::core::WM_USER, 0, 0),
              0);
    EXPECT_FALSE(Heard);
}

} // namespace
} // namespace toolkit::base
