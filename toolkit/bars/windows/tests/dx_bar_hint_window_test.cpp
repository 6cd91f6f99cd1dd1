#include "toolkit/bars/windows/dx_bar_hint_window.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_control.h"

#include "toolkit/base/cx_controls_routines.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/message_loop.h"
#include "platform/core/window_handle.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/screen.h"
#include "platform/forms/shortcuts.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/draw_text.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// A form with a toolbar of three buttons, "Open", "Save" (Ctrl+S) and "Close", each with a long
// hint after "|" that must never show.
class HintWindowTest : public ::testing::Test {
protected:
    HintWindowTest() : FRoot(std::make_unique<pc::TComponent>(nullptr)) {
        Form = &FRoot->Own<pf::TForm>();
        Form->SetBounds(0, 0, 400, 200);
        Manager = &Form->Own<TdxBarManager>();
        Bar = Manager->Bars()->Add();
        Bar->SetCaption("ToolBar");
        Bar->SetDockingStyle(dsTop);
        for (const char* Caption : {"Open", "Save", "Close"}) {
            auto& B = Form->Own<TdxBarButton>();
            B.SetCaption(Caption);
            B.Hint = std::string(Caption) + "|The long text of " + Caption;
            Bar->ItemLinks().Add(&B);
        }
        Button(1).SetShortCut(pf::ShortCut('S', pf::scCtrl));
    }
    ~HintWindowTest() override {
        dxBarFreeHintWindow();
        FRoot.reset();
        testsupport::PumpUntilIdle();
    }

    TdxBarButton& Button(int Index) {
        return *dynamic_cast<TdxBarButton*>(Bar->ItemLinks().Items(Index)->Item());
    }
    void Show() {
        Form->Show();
        Bar->SetVisible(true);
        testsupport::PumpUntilIdle();
    }
    TCustomdxBarControl& BarWindow() { return *dynamic_cast<TCustomdxBarControl*>(Bar->Control()); }
    pg::TPoint Centre(int Index) {
        const pg::TRect R = Bar->ItemLinks().VisibleItems(Index)->ItemRect;
        return BarWindow().ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }
    // Over a button, then at rest for Ms.
    void RestOn(int Index, int Ms) {
        Input.MoveTo(Centre(Index));
        testsupport::PumpUntilIdle();
        pc::RunFor(Clock, pc::Millis(Ms));
    }
    void Wait(int Ms) { pc::RunFor(Clock, pc::Millis(Ms)); }

    static bool HintVisible() {
        TdxBarHintWindow& W = dxBarHintWindow();
        return W.HandleAllocated() && pw::IsWindowVisible(W.Handle());
    }
    static std::string HintText() { return HintVisible() ? dxBarHintWindow().Caption() : ""; }
    static pg::TRect HintRect() {
        pg::TRect R{};
        pw::GetWindowRect(dxBarHintWindow().Handle(), &R);
        return R;
    }

    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    TdxBarUnit Unit;
    std::unique_ptr<pc::TComponent> FRoot;
    pf::TForm* Form = nullptr;
    TdxBarManager* Manager = nullptr;
    TdxBar* Bar = nullptr;
    testsupport::InputDriver Input;
};

TEST_F(HintWindowTest, TheShortHintShowsAfterASecondOfRestAndGoesAfterTenSeconds) {
    Show();
    RestOn(0, 900);
    EXPECT_FALSE(HintVisible());
    Wait(100);
    ASSERT_TRUE(HintVisible());
    EXPECT_EQ(HintText(), "Open");
    // Just below the cursor, clear of the pointer.
    EXPECT_EQ(HintRect().Top, Centre(0).Y + 20);
    EXPECT_EQ(HintRect().Left, Centre(0).X);

    Wait(9900);
    EXPECT_TRUE(HintVisible());
    Wait(100);
    EXPECT_FALSE(HintVisible());
    // Resting on the same button does not bring it back.
    Wait(5000);
    EXPECT_FALSE(HintVisible());
}

TEST_F(HintWindowTest, TheNextButtonWithinTheGracePeriodShowsItsHintAtOnce) {
    Show();
    RestOn(0, 1000);
    ASSERT_EQ(HintText(), "Open");
    // Off the toolbar: the hint goes, and the grace period runs.
    Input.MoveTo(Form->ClientToScreen({200, 150}));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(HintVisible());
    EXPECT_TRUE(dxBarHintGraceActive());
    Wait(399);
    Input.MoveTo(Centre(2));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(HintText(), "Close");
    // From a shown hint straight onto the neighbour: at once as well.
    Input.MoveTo(Centre(1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(HintText(), "Save");
}

TEST_F(HintWindowTest, AfterTheGracePeriodTheNextButtonWaitsAgain) {
    Show();
    RestOn(0, 1000);
    Input.MoveTo(Form->ClientToScreen({200, 150}));
    testsupport::PumpUntilIdle();
    Wait(400);
    EXPECT_FALSE(dxBarHintGraceActive());
    RestOn(2, 999);
    EXPECT_FALSE(HintVisible());
    Wait(1);
    EXPECT_EQ(HintText(), "Close");
}

// Moving on before the hint shows starts the wait again for the new button.
TEST_F(HintWindowTest, MovingOnBeforeTheHintShowsStartsTheWaitAgain) {
    Show();
    RestOn(0, 600);
    RestOn(1, 999);
    EXPECT_FALSE(HintVisible());
    Wait(1);
    EXPECT_EQ(HintText(), "Save");
}

TEST_F(HintWindowTest, APressHidesTheHintAndCancelsAWaitingOne) {
    Show();
    RestOn(0, 1000);
    ASSERT_TRUE(HintVisible());
    Input.Press(Centre(0));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(HintVisible());
    Input.Release(Centre(0));
    testsupport::PumpUntilIdle();
    Wait(2000);
    EXPECT_FALSE(HintVisible());
}

// The toolbar lays itself out anew under a shown hint (another button's caption changes): the
// button whose hint shows is made again, and the old one's hint goes with it.
TEST_F(HintWindowTest, TheHintGoesWhenTheToolbarMakesItsButtonsAnew) {
    Show();
    RestOn(0, 1000);
    ASSERT_EQ(HintText(), "Open");
    Button(2).SetCaption("Quit");
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(HintVisible());
}

TEST_F(HintWindowTest, TheShortcutFollowsTheShortHintWhenTheOptionIsOn) {
    struct Case {
        bool Option;
        int Index;
        const char* Text;
    };
    const Case Cases[] = {
        {false, 1, "Save"},
        {true, 1, "Save (Ctrl+S)"},
        {true, 0, "Open"},
    };
    Show();
    for (const Case& C : Cases) {
        Manager->SetShowShortCutInHint(C.Option);
        Input.MoveTo(Form->ClientToScreen({200, 150}));
        testsupport::PumpUntilIdle();
        Wait(1000);
        RestOn(C.Index, 1000);
        EXPECT_EQ(HintText(), C.Text) << C.Option << " " << C.Index;
    }
}

// The program's hint settings reach the bars' hint: the application may ask for every
// shortcut, and its hint colour and the screen's hint font colour paint the box.
TEST_F(HintWindowTest, TheProgramsHintSettingsReachTheBarsHint) {
    struct TRestore {
        pf::TApplication& App = pf::Application();
        bool ShortCuts = App.HintShortCuts;
        pg::TColor Back = App.HintColor;
        pg::TColor Ink = pf::Screen().HintFont().Color();
        ~TRestore() {
            App.HintShortCuts = ShortCuts;
            App.HintColor = Back;
            pf::Screen().HintFont().SetColor(Ink);
        }
    } Restore;
    pf::Application().HintShortCuts = true;
    pf::Application().HintColor = pg::clYellow;
    pf::Screen().HintFont().SetColor(pg::clRed);
    Show();
    RestOn(1, 1000);
    EXPECT_EQ(HintText(), "Save (Ctrl+S)");
    testsupport::PumpUntilIdle();
    const auto Surface = pw::WindowSurface(dxBarHintWindow().Handle());
    ASSERT_NE(Surface, nullptr);
    const pg::TRect R = HintRect();
    int Back = 0, Ink = 0;
    for (int Y = 1; Y < R.Height() - 1; ++Y)
        for (int X = 1; X < R.Width() - 1; ++X) {
            const pg::COLORREF C = pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF);
            Back += C == pg::ColorToRGB(pg::clYellow);
            Ink += C == pg::ColorToRGB(pg::clRed);
        }
    EXPECT_GT(Back, R.Width() * R.Height() / 2);
    EXPECT_GT(Ink, 10);
}

// With the system font the hint is written in the desktop's status font; else in the
// manager's own.
TEST_F(HintWindowTest, TheHintIsInTheStatusFontOrTheManagersOwn) {
    pw::NONCLIENTMETRICS Metrics;
    ASSERT_TRUE(
        pw::SystemParametersInfo(pw::SPI_GETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0));
    Show();
    for (const bool System : {true, false}) {
        SCOPED_TRACE(System);
        if (!System) {
            Manager->Font().SetName("Courier New");
            Manager->Font().SetSize(20);
        }
        ASSERT_EQ(Manager->UseSystemFont(), System);
        Input.MoveTo(Form->ClientToScreen({200, 150}));
        testsupport::PumpUntilIdle();
        Wait(1000);
        RestOn(0, 1000);
        ASSERT_TRUE(HintVisible());
        const pg::TFont& Font = dxBarHintWindow().Font();
        EXPECT_EQ(Font.Name(),
                  System ? std::string(Metrics.lfStatusFont.lfFaceName) : "Courier New");
        EXPECT_EQ(Font.Height(), System ? Metrics.lfStatusFont.lfHeight : Manager->Font().Height());
    }
}

TEST_F(HintWindowTest, NoHintWhenTheManagerShowsNone) {
    Manager->SetShowHint(false);
    Show();
    RestOn(0, 3000);
    EXPECT_FALSE(HintVisible());
}

// A floating bar shows no hints in the Flat style; docked, or in another style, it does.
struct FloatingHintCase {
    const char* Name;
    TdxBarManagerStyle Style;
    bool Floating;
    bool Shows;
};

class FloatingHintTest : public HintWindowTest,
                         public ::testing::WithParamInterface<FloatingHintCase> {};

TEST_P(FloatingHintTest, AFloatingBarOfTheFlatStyleShowsNoHints) {
    Manager->SetStyle(GetParam().Style);
    if (GetParam().Floating) {
        Bar->SetFloatLeft(100);
        Bar->SetFloatTop(300);
        Bar->SetDockingStyle(dsNone);
    }
    Show();
    ASSERT_EQ(BarWindow().DockingStyle(), GetParam().Floating ? dsNone : dsTop);
    RestOn(0, 1500);
    EXPECT_EQ(HintVisible(), GetParam().Shows);
    EXPECT_EQ(HintText(), GetParam().Shows ? "Open" : "");
}

INSTANTIATE_TEST_SUITE_P(Bars, FloatingHintTest,
                         ::testing::Values(FloatingHintCase{"FlatFloating", bmsFlat, true, false},
                                           FloatingHintCase{"FlatDocked", bmsFlat, false, true},
                                           FloatingHintCase{"EnhancedFloating", bmsEnhanced, true,
                                                            true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(HintWindowTest, NearTheBottomRightTheHintGoesAboveTheCursorAndEndsAtTheRightEdge) {
    const pg::TRect Work = toolkit::base::cxGetWorkAreaFromPoint({0, 0});
    // The form's toolbar in the bottom right corner, its last button a few pixels from the edge.
    Form->SetBounds(Work.Right - 160, Work.Bottom - 60, 160, 60);
    Show();
    const int Last = Bar->ItemLinks().VisibleItemCount() - 1;
    // A long hint that cannot fit to the right of the cursor.
    Button(Last).Hint = "A hint that is wider than what is left";
    // The last button's centre 10 pixels above the work area's bottom.
    Form->SetTop(Form->Top() + Work.Bottom - 10 - Centre(Last).Y);
    testsupport::PumpUntilIdle();
    const pg::TPoint P = Centre(Last);
    ASSERT_EQ(P.Y, Work.Bottom - 10);
    RestOn(Last, 1000);
    ASSERT_TRUE(HintVisible());
    const pg::TRect R = HintRect();
    EXPECT_EQ(R.Right, Work.Right);
    EXPECT_LT(R.Left, P.X);
    EXPECT_EQ(R.Bottom, P.Y);
    EXPECT_GE(R.Top, Work.Top);
}

TEST_F(HintWindowTest, TheHintWindowNeverTakesTheMouse) {
    Show();
    RestOn(0, 1000);
    ASSERT_TRUE(HintVisible());
    EXPECT_EQ(pc::SendMessage(dxBarHintWindow().Handle(), pw::WM_NCHITTEST, 0, 0),
              pw::HTTRANSPARENT);
}

TEST_F(HintWindowTest, ADisabledButtonShowsItsHintOnlyWhenTheManagerAllowsIt) {
    Button(0).SetEnabled(false);
    Show();
    RestOn(0, 1000);
    EXPECT_EQ(HintText(), "Open");
    Input.MoveTo(Form->ClientToScreen({200, 150}));
    testsupport::PumpUntilIdle();
    Wait(1000);
    Manager->ShowHintForDisabledItems = false;
    RestOn(0, 3000);
    EXPECT_FALSE(HintVisible());
}

TEST_F(HintWindowTest, AnExplicitTextShowsWithoutAnItemUnderTheCursor) {
    Show();
    Input.MoveTo(Form->ClientToScreen({200, 150}));
    testsupport::PumpUntilIdle();
    UpdateHint(Manager, true, "Not an item's hint");
    EXPECT_FALSE(HintVisible());
    Wait(1000);
    EXPECT_EQ(HintText(), "Not an item's hint");
    UpdateHint(Manager, false);
    EXPECT_FALSE(HintVisible());
}

TEST_F(HintWindowTest, AManagerFreedWhileItsHintWaitsShowsNothing) {
    Show();
    RestOn(0, 500);
    FRoot.reset();
    testsupport::PumpUntilIdle();
    Wait(2000);
    EXPECT_FALSE(HintVisible());
}

TEST_F(HintWindowTest, TheHintIsARaisedTooltipColouredBox) {
    Show();
    RestOn(0, 1000);
    ASSERT_TRUE(HintVisible());
    testsupport::PumpUntilIdle();
    const auto Surface = pw::WindowSurface(dxBarHintWindow().Handle());
    ASSERT_NE(Surface, nullptr);
    const pg::TRect R = HintRect();
    auto At = [&](int X, int Y) { return pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF); };
    // The raised outer edge: the 3-D light on the top left, the dark shadow on the bottom right.
    EXPECT_EQ(At(0, 0), pg::GetSysColor(pg::COLOR_3DLIGHT));
    EXPECT_EQ(At(R.Width() - 1, R.Height() - 1), pg::GetSysColor(pg::COLOR_3DDKSHADOW));
    EXPECT_EQ(At(1, R.Height() - 2), pg::ColorToRGB(pg::clInfoBk));
    // The caption is written inside, in the tooltip text colour.
    int Ink = 0;
    for (int Y = 1; Y < R.Height() - 1; ++Y)
        for (int X = 1; X < R.Width() - 1; ++X)
            Ink += At(X, Y) == pg::ColorToRGB(pg::clInfoText);
    EXPECT_GT(Ink, 10);
}

TEST_F(HintWindowTest, AButtonWhoseActionDeclinesItsHintShowsNone) {
    auto& Action = Form->Own<pf::TCustomAction>();
    Action.SetCaption("Open");
    Action.SetHint("Open|The long text of Open");
    int Asked = 0;
    bool Allow = false;
    Action.OnHint = [&](std::string&, bool& CanShow) {
        ++Asked;
        CanShow = Allow;
    };
    Button(0).SetAction(&Action);
    Show();
    RestOn(0, 3000);
    EXPECT_GT(Asked, 0);
    EXPECT_FALSE(HintVisible());
    // The same button once the action lets its hint show.
    Input.MoveTo(Form->ClientToScreen({200, 150}));
    testsupport::PumpUntilIdle();
    Wait(1000);
    Allow = true;
    RestOn(0, 1000);
    EXPECT_EQ(HintText(), "Open");
}

TEST_F(HintWindowTest, AButtonWithOnlyALongHintShowsNoneAndAPlainHintShowsWhole) {
    Button(0).Hint = "|Only the long text";
    Button(2).Hint = "Close the library";
    Show();
    RestOn(0, 3000);
    EXPECT_FALSE(HintVisible());
    Input.MoveTo(Form->ClientToScreen({200, 150}));
    testsupport::PumpUntilIdle();
    Wait(1000);
    RestOn(2, 1000);
    EXPECT_EQ(HintText(), "Close the library");
}

// The automatic hide is a hide request, not a show request with nothing to show: no grace
// period follows it, and the neighbour's hint waits its second again.
TEST_F(HintWindowTest, AfterTheAutomaticHideTheNextButtonWaitsAgain) {
    Show();
    RestOn(0, 1000);
    ASSERT_EQ(HintText(), "Open");
    Wait(10000);
    ASSERT_FALSE(HintVisible());
    EXPECT_FALSE(dxBarHintGraceActive());
    RestOn(1, 999);
    EXPECT_FALSE(HintVisible());
    Wait(1);
    EXPECT_EQ(HintText(), "Save");
}

TEST_F(HintWindowTest, NoHintWhileTheUserCustomizes) {
    Show();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    RestOn(0, 3000);
    EXPECT_FALSE(HintVisible());
    Manager->Customizing(false);
    testsupport::PumpUntilIdle();
}

// Another form's manager keeps the hint window; the manager whose hint shows goes, and its hint
// with it.
TEST_F(HintWindowTest, AShownHintGoesWithItsManager) {
    pc::TComponent Other(nullptr);
    Other.Own<pf::TForm>().Own<TdxBarManager>();
    Show();
    RestOn(0, 1000);
    ASSERT_TRUE(HintVisible());
    const pc::HWND Window = dxBarHintWindow().Handle();
    FRoot.reset();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(pc::IsWindow(Window) && pw::IsWindowVisible(Window));
    Wait(10000);
    EXPECT_FALSE(pc::IsWindow(Window) && pw::IsWindowVisible(Window));
}

TEST_F(HintWindowTest, FreeingTheManagerEndsTheGracePeriod) {
    pc::TComponent Other(nullptr);
    Other.Own<pf::TForm>().Own<TdxBarManager>();
    Show();
    RestOn(0, 1000);
    Input.MoveTo(Form->ClientToScreen({200, 150}));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(dxBarHintGraceActive());
    FRoot.reset();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(dxBarHintGraceActive());
}

// The hint shows over the form without taking the activation or the focus from it.
TEST_F(HintWindowTest, TheHintLeavesTheActivationAndTheFocusWhereTheyWere) {
    Show();
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    const pc::HWND Active = pw::GetActiveWindow(), Focus = pw::GetFocus();
    ASSERT_EQ(Active, Form->Handle());
    RestOn(0, 1000);
    ASSERT_TRUE(HintVisible());
    EXPECT_EQ(pw::GetActiveWindow(), Active);
    EXPECT_EQ(pw::GetFocus(), Focus);
}

// A menu open from the toolbar puts it in use: neither the menu's entries nor the toolbar's
// other buttons show hints while it is open.
TEST_F(HintWindowTest, NoHintWhileAMenuIsOpenFromTheToolbar) {
    auto& Sub = Form->Own<TdxBarSubItem>();
    Sub.SetCaption("More");
    Sub.Hint = "More commands";
    Bar->ItemLinks().Add(&Sub);
    auto& Entry = Form->Own<TdxBarButton>();
    Entry.SetCaption("Entry");
    Entry.Hint = "The entry's hint";
    Sub.ItemLinks().Add(&Entry);
    Show();
    Input.MoveTo(Centre(3));
    Input.Click(Centre(3));
    testsupport::PumpUntilIdle();
    TCustomdxBarControl* Menu = Sub.ItemLinks().BarControl();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(pw::IsWindowVisible(Menu->Handle()));
    const pg::TRect R = Sub.ItemLinks().VisibleItems(0)->ItemRect;
    Input.MoveTo(Menu->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    Wait(3000);
    EXPECT_FALSE(HintVisible());
    RestOn(0, 3000);
    EXPECT_FALSE(HintVisible());
    if (TCustomdxBarControl* InUse = TCustomdxBarControl::ActiveBarControl()) InUse->HideAll();
    testsupport::PumpUntilIdle();
}

// A hint wider than the work area breaks into lines that fit it.
TEST_F(HintWindowTest, AHintWiderThanTheWorkAreaBreaksIntoLines) {
    std::string Long;
    for (int I = 0; I < 60; ++I)
        Long += "word" + std::to_string(I) + " ";
    Button(0).Hint = Long;
    Show();
    RestOn(0, 1000);
    ASSERT_TRUE(HintVisible());
    const pg::TRect Work = toolkit::base::cxGetWorkAreaFromPoint(Centre(0));
    const pg::TRect R = HintRect();
    EXPECT_LE(R.Width(), Work.Width() + 6);
    EXPECT_GE(R.Left, Work.Left);
    // More than one line high: against the neighbour's one-line hint, which follows at once.
    RestOn(1, 0);
    ASSERT_EQ(HintText(), "Save");
    const int OneLine = HintRect().Height() - 6;
    EXPECT_GE(R.Height() - 6, 2 * OneLine);
}

TEST_F(HintWindowTest, AnExplicitTextGoesAfterTenSecondsToo) {
    Show();
    Input.MoveTo(Form->ClientToScreen({200, 150}));
    testsupport::PumpUntilIdle();
    UpdateHint(Manager, true, "Not an item's hint");
    Wait(1000);
    ASSERT_EQ(HintText(), "Not an item's hint");
    Wait(9999);
    EXPECT_TRUE(HintVisible());
    Wait(1);
    EXPECT_FALSE(HintVisible());
}

// The caption is written one pixel inside the edge and two more from the left and the top.
TEST_F(HintWindowTest, TheCaptionStartsThreePixelsInsideTheHint) {
    Show();
    RestOn(0, 1000);
    ASSERT_TRUE(HintVisible());
    testsupport::PumpUntilIdle();
    // The caption alone at the origin, in the hint's font.
    const pg::HBITMAP Bitmap = pg::CreateBitmap(100, 40, 1, 32, nullptr);
    const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    const pg::HGDIOBJ OldBitmap = pg::SelectObject(DC, Bitmap);
    pg::BitmapSurface(Bitmap)->Fill(pg::ColorToPixel(pg::RGB(255, 255, 255)));
    const pg::HGDIOBJ OldFont = pg::SelectObject(DC, dxBarHintWindow().Font().Handle());
    pg::SetTextColor(DC, pg::RGB(0, 0, 0));
    pg::SetBkMode(DC, pg::TRANSPARENT);
    pg::TRect R{0, 0, 100, 40};
    pg::DrawText(DC, "Open", -1, &R, pg::DT_NOPREFIX | pg::DT_WORDBREAK | pg::DT_NOCLIP);
    pg::TPoint Ref{1000, 1000};
    const pg::Surface& Alone = *pg::BitmapSurface(Bitmap);
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 100; ++X)
            if ((Alone.Pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF) {
                Ref.X = std::min(Ref.X, X);
                Ref.Y = std::min(Ref.Y, Y);
            }
    pg::SelectObject(DC, OldFont);
    pg::SelectObject(DC, OldBitmap);
    pg::DeleteDC(DC);
    pg::DeleteObject(Bitmap);
    ASSERT_LT(Ref.X, 1000);

    const auto Surface = pw::WindowSurface(dxBarHintWindow().Handle());
    ASSERT_NE(Surface, nullptr);
    const pg::TRect W = HintRect();
    const pg::COLORREF Ink = pg::ColorToRGB(pg::clInfoText);
    pg::TPoint First{1000, 1000};
    for (int Y = 1; Y < W.Height() - 1; ++Y)
        for (int X = 1; X < W.Width() - 1; ++X)
            if (pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF) == Ink) {
                First.X = std::min(First.X, X);
                First.Y = std::min(First.Y, Y);
            }
    EXPECT_EQ(First.X, Ref.X + 3);
    EXPECT_EQ(First.Y, Ref.Y + 3);
}

// Two monitors side by side, the left one's work area short of its bottom by a taskbar; the
// monitors before are back at the end.
struct TwoMonitors {
    TwoMonitors() {
        pw::SetMonitors(
            {{{0, 0, 1024, 768}, {0, 0, 1024, 740}}, {{1024, 0, 2048, 768}, {1024, 0, 2048, 768}}});
    }
    ~TwoMonitors() { pw::SetMonitors(Before); }
    std::vector<pw::Monitor> Before = pw::Monitors();
};

// The monitor under the cursor bounds the hint, not the desktop: at the left monitor's bottom
// right corner it ends at that monitor's right edge and goes above the cursor short of its
// taskbar, though the right monitor would have room.
TEST_F(HintWindowTest, TheHintKeepsToTheWorkAreaOfTheMonitorUnderTheCursor) {
    TwoMonitors Monitors;
    Form->SetBounds(1024 - 160, 600, 160, 60);
    Show();
    const int Last = Bar->ItemLinks().VisibleItemCount() - 1;
    Button(Last).Hint = "A hint that is wider than what is left";
    Form->SetTop(Form->Top() + 730 - Centre(Last).Y);
    testsupport::PumpUntilIdle();
    const pg::TPoint P = Centre(Last);
    ASSERT_EQ(P.Y, 730);
    RestOn(Last, 1000);
    ASSERT_TRUE(HintVisible());
    const pg::TRect R = HintRect();
    EXPECT_EQ(R.Right, 1024);
    EXPECT_EQ(R.Bottom, P.Y);
}

// A disabled, topmost tool window of its own, not a child of the form.
TEST_F(HintWindowTest, TheHintIsADisabledTopmostToolWindow) {
    Show();
    RestOn(0, 1000);
    ASSERT_TRUE(HintVisible());
    const pc::HWND H = dxBarHintWindow().Handle();
    const auto Style = static_cast<pw::DWORD>(pw::GetWindowLong(H, pw::GWL_STYLE));
    const auto ExStyle = static_cast<pw::DWORD>(pw::GetWindowLong(H, pw::GWL_EXSTYLE));
    EXPECT_TRUE(Style & pw::WS_POPUP);
    EXPECT_TRUE(Style & pw::WS_DISABLED);
    EXPECT_FALSE(Style & pw::WS_CHILD);
    EXPECT_TRUE(ExStyle & pw::WS_EX_TOPMOST);
    EXPECT_TRUE(ExStyle & pw::WS_EX_TOOLWINDOW);
}

// The hint pops up over bars and menus and goes again within seconds: its class keeps what lies
// under it, as the menus' and the drop-downs' do, and keeps the double clicks of its base.
// The selection moves to a button the cursor is not over while a hint shows: the shown hint,
// another button's, goes at once rather than stay up past its ten seconds.
TEST_F(HintWindowTest, AHintForAButtonNoLongerSelectedGoes) {
    Show();
    RestOn(0, 1000);
    ASSERT_EQ(HintText(), "Open");
    BarWindow().SetSelectedControl(Bar->ItemLinks().VisibleItems(1)->Control());
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(HintVisible()) << HintText();
    Wait(10000);
    EXPECT_FALSE(HintVisible()) << HintText();
}

TEST(HintWindowClassTest, TheHintsClassSavesWhatItCovers) {
    struct TProbe : TdxBarHintWindow {
        using TdxBarHintWindow::CreateParams;
        using TdxBarHintWindow::TCreateParams;
    } Probe;
    TProbe::TCreateParams Params;
    Probe.CreateParams(Params);
    EXPECT_TRUE(Params.classStyle & pw::CS_SAVEBITS);
    EXPECT_TRUE(Params.classStyle & pw::CS_DBLCLKS);
}

} // namespace
} // namespace toolkit::bars
