#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_menu_animation.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"

#include "toolkit/base/object_links.h"

#include "platform/core/message_loop.h"
#include "platform/core/timer.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/surface.h"
#include "platform/win/hooks.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/win/quit_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

class PopupMenuTest : public MenuFormFixture {
protected:
    // A palette beside the form that frees itself when it is closed; its button.
    pf::TButton& MakePaletteFreedOnClose() {
        auto& Palette = FRoot->Own<pf::TForm>();
        Palette.SetBounds(700, 100, 200, 150);
        Palette.OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
        auto& PaletteButton = Palette.Own<pf::TButton>();
        PaletteButton.SetParent(&Palette);
        PaletteButton.SetBounds(10, 10, 80, 25);
        return PaletteButton;
    }
    // The palette comes up and is active, and the user clicks its button; the forms listed
    // before the click.
    int ShowAndClickItsButton(pf::TButton& PaletteButton) {
        auto& Palette = *static_cast<pf::TForm*>(PaletteButton.Parent());
        Palette.Show();
        testsupport::PumpUntilIdle();
        Input.ActivateWindow(Palette.Handle());
        testsupport::PumpUntilIdle();
        const int Forms = pf::Screen().FormCount();
        const pg::TPoint At = PaletteButton.ClientToScreen({40, 12});
        Input.MoveTo(At);
        Input.Click(At);
        testsupport::PumpUntilIdle();
        return Forms;
    }
    PopupMenuTest() {
        MakeMainMenu();
        ShowMainMenu();
        Menu = &Form->Own<TdxBarPopupMenu>();
        Cut = &Button(Menu->ItemLinks(), "Cu&t");
        Button(Menu->ItemLinks(), "&Copy");
        Menu->OnPopup = [this](pc::TObject*) { Events.push_back("popup"); };
        Menu->OnCloseUp = [this](pc::TObject*) { Events.push_back("closeup"); };
    }

    TdxBarPopupMenu* Menu = nullptr;
    TdxBarButton* Cut = nullptr;
    std::vector<std::string> Events;
};

TEST_F(PopupMenuTest, JoinsTheManagerOfItsForm) {
    EXPECT_EQ(Menu->BarManager(), Manager);
    EXPECT_EQ(Manager->GetPopupMenu(0), Menu);
    EXPECT_FALSE(Menu->ItemLinks().UseRecentItems);
    Menu->SetBarManager(nullptr);
    EXPECT_EQ(Menu->BarManager(), Manager);
}

TEST_F(PopupMenuTest, BarSizeIsNeverNegative) {
    Menu->SetBarSize(-5);
    EXPECT_EQ(Menu->BarSize(), 0);
    Menu->SetBarSize(12);
    EXPECT_EQ(Menu->BarSize(), 12);
}

// A menu without a font of its own follows the manager's font; one given its own keeps that.
TEST_F(PopupMenuTest, TheManagersNewFontReachesTheMenusWithoutAFontOfTheirOwn) {
    auto& Own = Form->Own<TdxBarPopupMenu>();
    Own.Font().SetName("Courier New");
    ASSERT_TRUE(Own.UseOwnFont());
    Manager->Font().SetStyle(pg::fsBold);
    EXPECT_EQ(Menu->Font().Style(), pg::fsBold);
    EXPECT_FALSE(Menu->UseOwnFont());
    EXPECT_EQ(Own.Font().Style(), 0);
    EXPECT_EQ(Own.Font().Name(), "Courier New");
}

// The window of a menu whose owner control is a windowed control belongs to that control's
// window; without one, to the manager's form.
TEST_F(PopupMenuTest, AnOwnerControlOwnsTheMenusWindow) {
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(400, 300, 200, 100);
    Other.Show();
    testsupport::PumpUntilIdle();
    Menu->ReturnAtOnce = true;
    Menu->Popup(100, 100);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(pw::GetWindow(Menu->GetSubMenuControl()->Handle(), pw::GW_OWNER), Form->Handle());
    Menu->GetSubMenuControl()->HideAll();
    Menu->OwnerControl = &Other;
    Menu->Popup(420, 320);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(pw::GetWindow(Menu->GetSubMenuControl()->Handle(), pw::GW_OWNER), Other.Handle());
    Menu->GetSubMenuControl()->HideAll();
}

// A menu that belongs to another form (one without a manager of its own) opens as that form's
// window.
TEST_F(PopupMenuTest, AMenuOwnedByAFormOpensAsThatFormsWindow) {
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(400, 300, 200, 100);
    Other.Show();
    testsupport::PumpUntilIdle();
    auto& Owned = Other.Own<TdxBarPopupMenu>();
    ASSERT_EQ(Owned.BarManager(), Manager);
    Button(Owned.ItemLinks(), "&Paste");
    Owned.ReturnAtOnce = true;
    Owned.Popup(420, 320);
    ASSERT_NE(Owned.GetSubMenuControl(), nullptr);
    EXPECT_EQ(pw::GetWindow(Owned.GetSubMenuControl()->Handle(), pw::GW_OWNER), Other.Handle());
    Owned.GetSubMenuControl()->HideAll();
}

// WM_PRINT draws the open menu into the caller's context as the screen shows it, frame and
// rows alike.
TEST_F(PopupMenuTest, PrintDrawsTheMenuAsItShows) {
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    testsupport::PumpUntilIdle();
    const auto Shown = pw::WindowSurface(Window->Handle());
    ASSERT_NE(Shown, nullptr);
    pg::BITMAPINFO Info;
    Info.bmiHeader.biWidth = Window->Width();
    Info.bmiHeader.biHeight = -Window->Height();
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    const pg::HBITMAP Image = pg::CreateDIBSection(pg::NullDC, &Info, pg::DIB_RGB_COLORS, &Bits);
    const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
    const pg::HGDIOBJ Old = pg::SelectObject(DC, Image);
    // On the ground a new window starts on, as the menu's left border column is drawn by no one.
    const pg::RECT Whole{0, 0, Window->Width(), Window->Height()};
    pg::FillRect(DC, &Whole, pg::GetSysColorBrush(pg::COLOR_BTNFACE));
    pc::SendMessage(Window->Handle(), pw::WM_PRINT, static_cast<pw::WPARAM>(DC),
                    pw::PRF_NONCLIENT | pw::PRF_ERASEBKGND | pw::PRF_CLIENT);
    int Differing = 0, Ink = 0;
    for (int Y = 0; Y < Window->Height(); ++Y)
        for (int X = 0; X < Window->Width(); ++X) {
            const pg::COLORREF Printed = pg::GetPixel(DC, X, Y);
            if (Printed != pg::PixelToColor(Shown->Pixel(X, Y) & 0xFFFFFF)) ++Differing;
            if (IsInk(Printed)) ++Ink;
        }
    EXPECT_EQ(Differing, 0);
    EXPECT_GT(Ink, 20) << "the captions";
    pg::SelectObject(DC, Old);
    pg::DeleteDC(DC);
    pg::DeleteObject(Image);
    Window->HideAll();
}

// A popup menu cannot outlive its manager: freeing the manager frees its menus (a shown one
// closes first), and the form keeps no menu whose manager is gone.
TEST_F(PopupMenuTest, GoesWithItsManager) {
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    Form->FreeComponent(*Manager);
    Manager = nullptr;
    testsupport::PumpUntilIdle();
    for (int I = 0; I < Form->ComponentCount(); ++I)
        EXPECT_EQ(dynamic_cast<TdxBarPopupMenu*>(Form->Components(I)), nullptr);
    EXPECT_FALSE(IsAnyPopupMenuShowing());
}

// A menu without an owner belongs to whoever made it: it stays when its manager goes, shows
// nothing more, and goes later without touching the manager.
TEST_F(PopupMenuTest, OneWithoutAnOwnerOutlivesItsManagerEmpty) {
    auto Lone = std::make_unique<TdxBarPopupMenu>(nullptr);
    Button(Lone->ItemLinks(), "&Paste");
    Lone->ReturnAtOnce = true;
    Form->FreeComponent(*Manager);
    Manager = nullptr;
    EXPECT_EQ(Lone->BarManager(), nullptr);
    EXPECT_EQ(Lone->ItemLinks().Count(), 0);
    Lone->Popup(200, 150);
    EXPECT_EQ(Lone->GetSubMenuControl(), nullptr);
    EXPECT_FALSE(Lone->Shown());
    Lone.reset();
    testsupport::PumpUntilIdle();
}

TEST(PopupMenuWithoutManager, IsRefused) {
    TdxBarUnit Unit;
    pc::TComponent Root(nullptr);
    try {
        Root.Own<TdxBarPopupMenu>();
        FAIL() << "no exception";
    } catch (const pc::Exception& E) {
        EXPECT_EQ(std::string(E.what()), "There are no TdxBarManagers available");
    }
}

TEST_F(PopupMenuTest, ShowsItsLinksAtThePointAndClosesUp) {
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(Menu->Shown());
    EXPECT_TRUE(pw::IsWindowVisible(Window->Handle()));
    EXPECT_EQ(Window->Left(), 200);
    EXPECT_EQ(Window->Top(), 150);
    EXPECT_EQ(Menu->ItemLinks().VisibleItemCount(), 2);
    EXPECT_EQ(Events, (std::vector<std::string>{"popup"}));

    Window->HideAll();
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    EXPECT_FALSE(Menu->Shown());
    EXPECT_EQ(Events, (std::vector<std::string>{"popup", "closeup"}));
}

// The close-up handler runs once the menu's window is gone, whether the user chose an entry or
// pressed Escape.
TEST_F(PopupMenuTest, TheCloseUpFindsTheMenusWindowGone) {
    for (const bool ByEntry : {true, false}) {
        SCOPED_TRACE(ByEntry ? "entry" : "Escape");
        Menu->ReturnAtOnce = true;
        Menu->Popup(200, 150);
        TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
        ASSERT_NE(Window, nullptr);
        std::vector<bool> HandleAtCloseUp;
        Menu->OnCloseUp = [&](pc::TObject*) {
            HandleAtCloseUp.push_back(dxBarUnit().BarControlExists(Window) &&
                                      Window->HandleAllocated());
        };
        if (ByEntry) {
            Input.MoveTo(CentreOf(Menu->ItemLinks(), 0));
            Input.Click(CentreOf(Menu->ItemLinks(), 0));
        } else {
            Input.Key(Qt::Key_Escape);
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
        EXPECT_EQ(HandleAtCloseUp, std::vector<bool>{false});
    }
}

TEST_F(PopupMenuTest, PoppingUpAnOpenMenuDoesNothing) {
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    Menu->Popup(400, 300);
    EXPECT_EQ(Menu->GetSubMenuControl(), Window);
    EXPECT_EQ(Window->Left(), 200);
    EXPECT_EQ(Events, (std::vector<std::string>{"popup"}));
    Window->HideAll();
}

TEST_F(PopupMenuTest, ClickingAnEntryRunsItAndEndsTheLoop) {
    int Clicks = 0;
    Cut->OnClick = [&](pc::TObject*) { ++Clicks; };
    Clock.Schedule(Clock.Now() + 10, [&] { Input.Click(CentreOf(Menu->ItemLinks(), 0)); });
    Menu->Popup(200, 150);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(Events, (std::vector<std::string>{"popup", "closeup"}));
}

// A menu of the form's that a modal dialog opens over the disabled form (its button's handler
// pops it up) is the dialog's to use: the user's click on an entry runs it and closes the menu.
TEST_F(PopupMenuTest, AMenuOfTheFormsThatADialogOpensTakesTheUsersClick) {
    auto& Dialog = FRoot->Own<pf::TForm>();
    Dialog.SetBounds(300, 300, 300, 200);
    int Clicks = 0;
    Cut->OnClick = [&](pc::TObject*) { ++Clicks; };
    Menu->ReturnAtOnce = true;
    bool MenuEnabled = false;
    bool OpenAfterTheClick = true;
    Clock.Schedule(Clock.Now() + 100, [&] {
        Menu->Popup(320, 320);
        TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
        ASSERT_NE(Window, nullptr);
        MenuEnabled = pw::IsWindowEnabled(Window->Handle()) != 0;
        ClickEntry(Menu->ItemLinks(), 0);
        OpenAfterTheClick = Menu->GetSubMenuControl() != nullptr;
        // However the menu was left, the dialog closes.
        if (TdxBarSubMenuControl* Open = Menu->GetSubMenuControl()) Open->HideAll();
    });
    Clock.Schedule(Clock.Now() + 200, [&] { Dialog.SetModalResult(pf::mrOk); });
    EXPECT_EQ(Dialog.ShowModal(), pf::mrOk);
    EXPECT_TRUE(MenuEnabled);
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(OpenAfterTheClick);
}

// The program told to end while the menu's loop runs: the loop ends and the quit goes on, with
// its exit code, to the loop that ends the program.
TEST_F(PopupMenuTest, TheProgramEndingEndsTheLoopAndTheQuitGoesOn) {
    testsupport::QuitRecorder Quits;
    Clock.Schedule(Clock.Now() + 10, [&] { pc::PostMessage(Form->Handle(), pw::WM_QUIT, 7, 0); });
    Menu->Popup(200, 150);
    // Taken once by the menu's loop, which ended on it, and once more by the loop outside.
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Quits.ExitCodes(), (std::vector<pw::WPARAM>{7, 7}));
    if (TdxBarSubMenuControl* Open = Menu->GetSubMenuControl()) Open->HideAll();
}

// Pointing at an entry of a pop-up menu tells the application the entry's long hint, as it
// tells it what any control under the pointer is for; a status line shows it.
TEST_F(PopupMenuTest, PointingAtAnEntryGivesTheApplicationItsLongHint) {
    Cut->Hint = "Cut|Moves the selection to the clipboard";
    dynamic_cast<TdxBarButton*>(Menu->ItemLinks().Items(1)->Item())->Hint = "Copies the selection";
    std::vector<std::string> Hints;
    pf::Application().OnHint = [&](pc::TObject*) { Hints.push_back(pf::Application().Hint); };
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    Input.MoveTo(CentreOf(Menu->ItemLinks(), 0));
    EXPECT_EQ(pf::Application().Hint, "Moves the selection to the clipboard");
    Input.MoveTo(CentreOf(Menu->ItemLinks(), 1));
    EXPECT_EQ(pf::Application().Hint, "Copies the selection");
    ASSERT_FALSE(Hints.empty());
    EXPECT_EQ(Hints.back(), "Copies the selection");
    Menu->GetSubMenuControl()->HideAll();
    pf::Application().OnHint = nullptr;
}

// A disabled entry says what it is for only where the manager shows the hints of disabled
// items; elsewhere pointing at it clears what the entry before it said.
TEST_F(PopupMenuTest, PointingAtADisabledEntryGivesItsLongHintOnlyWhereDisabledItemsShowHints) {
    Cut->Hint = "Cut|Moves the selection to the clipboard";
    auto* Copy = dynamic_cast<TdxBarButton*>(Menu->ItemLinks().Items(1)->Item());
    ASSERT_NE(Copy, nullptr);
    Copy->Hint = "Copy|Copies the selection";
    Copy->SetEnabled(false);
    Menu->ReturnAtOnce = true;
    for (const bool Shown : {true, false}) {
        SCOPED_TRACE(Shown ? "disabled items show hints" : "disabled items show none");
        Manager->ShowHintForDisabledItems = Shown;
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        Menu->Popup(200, 150);
        TdxBarSubMenuControl* Open = Menu->GetSubMenuControl();
        ASSERT_NE(Open, nullptr);
        Input.MoveTo(CentreOf(Menu->ItemLinks(), 0));
        ASSERT_EQ(pf::Application().Hint, "Moves the selection to the clipboard");
        Input.MoveTo(CentreOf(Menu->ItemLinks(), 1));
        EXPECT_EQ(pf::Application().Hint, Shown ? "Copies the selection" : "");
        if (TdxBarSubMenuControl* Still = Menu->GetSubMenuControl()) Still->HideAll();
        testsupport::PumpUntilIdle();
    }
}

// A top-level window at (700, 500) that records the messages it is sent.
class PopupMenuSinkTest : public PopupMenuTest {
protected:
    PopupMenuSinkTest() {
        pw::WNDCLASS Class;
        Class.lpszClassName = "PopupMenuTestSink";
        Class.lpfnWndProc = [this](pw::HWND W, pc::UINT Msg, pc::WPARAM WP, pc::LPARAM LP) {
            if (Msg == 0x0111 || Msg == pw::WM_USER || Msg == pw::WM_LBUTTONDOWN)
                Seen.push_back(Msg);
            return pw::DefWindowProc(W, Msg, WP, LP);
        };
        pw::RegisterClass(Class);
        Sink = pw::CreateWindowEx(0, Class.lpszClassName, "", pw::WS_POPUP | pw::WS_VISIBLE, 700,
                                  500, 100, 100, pw::NullHWnd);
    }
    ~PopupMenuSinkTest() override {
        pw::DestroyWindow(Sink);
        pw::UnregisterClass("PopupMenuTestSink");
    }
    pw::HWND Sink{};
    std::vector<pc::UINT> Seen;
};

TEST_F(PopupMenuSinkTest, TheClickThatClosesTheMenuStillReachesItsWindow) {
    Clock.Schedule(Clock.Now() + 10, [&] { Input.Click({750, 550}); });
    Menu->Popup(200, 150);
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<pc::UINT>{pw::WM_LBUTTONDOWN}));
}

TEST_F(PopupMenuSinkTest, DropsMenuCommandsWhileOpen) {
    Clock.Schedule(Clock.Now() + 5, [&] {
        pc::PostMessage(Sink, 0x0111, 1, 0);
        pc::PostMessage(Sink, pw::WM_USER, 2, 0);
    });
    Clock.Schedule(Clock.Now() + 10, [&] { Input.Click({750, 550}); });
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<pc::UINT>{pw::WM_USER, pw::WM_LBUTTONDOWN}));
}

TEST_F(PopupMenuTest, RunsTheShortCutOfItsItems) {
    int Clicks = 0;
    Cut->OnClick = [&](pc::TObject*) { ++Clicks; };
    Cut->SetShortCut(platform::forms::TextToShortCut("Ctrl+X"));
    EXPECT_TRUE(Menu->IsShortCut(Cut->ShortCut()));
    EXPECT_EQ(Clicks, 1);
}

// A key message names its shortcut with Shift and Ctrl as they are held and Alt as the message
// says; a key code of 0 names none.
TEST_F(PopupMenuTest, AKeyMessageRunsTheShortCutItNames) {
    std::vector<std::string> Runs;
    Cut->OnClick = [&](pc::TObject*) { Runs.push_back("cut"); };
    Cut->SetShortCut(platform::forms::TextToShortCut("Ctrl+X"));
    TdxBarButton& Keep = Button(Menu->ItemLinks(), "&Keep");
    Keep.OnClick = [&](pc::TObject*) { Runs.push_back("keep"); };
    Keep.SetShortCut(platform::forms::TextToShortCut("Alt+K"));
    const pf::TMessage X{pw::WM_KEYDOWN, 'X', 0, 0};
    EXPECT_FALSE(Menu->IsShortCutKey(X));
    Input.KeyDown(Qt::Key_Control);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menu->IsShortCutKey(X));
    Input.KeyUp(Qt::Key_Control);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menu->IsShortCutKey({pw::WM_SYSKEYDOWN, 'K', pw::LPARAM{1} << 29, 0}));
    EXPECT_FALSE(Menu->IsShortCutKey({pw::WM_SYSKEYDOWN, 0, pw::LPARAM{1} << 29, 0}));
    EXPECT_EQ(Runs, (std::vector<std::string>{"cut", "keep"}));
}

// A window that holds the mouse is told to give up its mode and loses the capture before the
// menu opens.
TEST_F(PopupMenuTest, AWindowHoldingTheMouseIsCancelledBeforeTheMenuOpens) {
    pw::WNDCLASS Class;
    Class.lpszClassName = "PopupMenuTestCapture";
    std::vector<pc::UINT> Seen;
    Class.lpfnWndProc = [&Seen](pw::HWND W, pc::UINT Msg, pc::WPARAM WP, pc::LPARAM LP) {
        if (Msg == pf::CM_CANCELMODE) Seen.push_back(Msg);
        return pw::DefWindowProc(W, Msg, WP, LP);
    };
    pw::RegisterClass(Class);
    const pw::HWND Holder = pw::CreateWindowEx(
        0, Class.lpszClassName, "", pw::WS_POPUP | pw::WS_VISIBLE, 700, 500, 50, 50, pw::NullHWnd);
    pw::SetCapture(Holder);
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    EXPECT_EQ(Seen, std::vector<pc::UINT>{pf::CM_CANCELMODE});
    EXPECT_NE(pw::GetCapture(), Holder);
    if (TdxBarSubMenuControl* Open = Menu->GetSubMenuControl()) Open->HideAll();
    pw::DestroyWindow(Holder);
    pw::UnregisterClass("PopupMenuTestCapture");
}

// A raise while the menu is being shown closes the menu and reaches the caller.
TEST_F(PopupMenuTest, ARaiseWhileShowingClosesTheMenuAndReachesTheCaller) {
    Menu->OnPopup = [this](pc::TObject*) {
        Events.push_back("popup");
        throw pc::Exception("refused");
    };
    EXPECT_THROW(Menu->Popup(200, 150), pc::Exception);
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    EXPECT_FALSE(Menu->Shown());
    EXPECT_EQ(Events, (std::vector<std::string>{"popup", "closeup"}));
    Menu->OnPopup = nullptr;
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    EXPECT_NE(Menu->GetSubMenuControl(), nullptr) << "the menu opens again afterwards";
    if (TdxBarSubMenuControl* Open = Menu->GetSubMenuControl()) Open->HideAll();
}

// Personalised: a click in a sub-menu of the menu is a use of the entry and of the link that
// opened the sub-menu.
TEST_F(PopupMenuTest, AClickInASubMenuCountsAUseOfTheLinkThatOpenedIt) {
    Manager->SetStyle(bmsEnhanced);
    Menu->SetUseRecentItems(true);
    auto& More = Form->Own<TdxBarSubItem>();
    More.SetCaption("&More");
    TdxBarItemLink* MoreLink = Menu->ItemLinks().Add(&More);
    auto& Deep = Form->Own<TdxBarButton>();
    Deep.SetCaption("&Deep");
    TdxBarItemLink* DeepLink = More.ItemLinks().Add(&Deep);
    const int MoreUses = MoreLink->UseCount, DeepUses = DeepLink->UseCount;
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    ASSERT_EQ(Menu->ItemLinks().VisibleItemCount(), 3);
    Input.Click(CentreOf(Menu->ItemLinks(), 2));
    testsupport::PumpUntilIdle();
    ASSERT_NE(More.ItemLinks().BarControl(), nullptr);
    Input.Click(CentreOf(More.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(DeepLink->UseCount, DeepUses + 1);
    EXPECT_EQ(MoreLink->UseCount, MoreUses + 1);
    EXPECT_EQ(MoreLink->GetRecentIndex(), 0);
    if (TdxBarSubMenuControl* Open = Menu->GetSubMenuControl()) Open->HideAll();
}

// A separator set on a link of the open menu shows at once: the menu grows by it.
TEST_F(PopupMenuTest, ASeparatorSetOnAnOpenMenusLinkShowsAtOnce) {
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    const int Height = Window->Height();
    const int Top = Menu->ItemLinks().Items(1)->ItemRect.Top;
    Menu->ItemLinks().Items(1)->SetBeginGroup(true);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Menu->GetSubMenuControl(), Window);
    EXPECT_GT(Window->Height(), Height);
    EXPECT_GT(Menu->ItemLinks().Items(1)->ItemRect.Top, Top);
    Window->HideAll();
}

// Personalised: a link of the open short menu taken out of the recent order leaves it at once.
TEST_F(PopupMenuTest, ALinkTakenOutOfTheRecentOrderLeavesTheOpenShortMenu) {
    Manager->SetStyle(bmsEnhanced);
    Menu->SetUseRecentItems(true);
    Button(Menu->ItemLinks(), "&Rare");
    Menu->ItemLinks().Items(2)->SetMostRecentlyUsed(false);
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    ASSERT_EQ(Menu->ItemLinks().VisibleItemCount(), 2) << "the short menu";
    const int Height = Window->Height();
    Menu->ItemLinks().Items(1)->SetMostRecentlyUsed(false);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Menu->GetSubMenuControl(), Window);
    EXPECT_EQ(Menu->ItemLinks().VisibleItemCount(), 1);
    EXPECT_LT(Window->Height(), Height);
    Window->HideAll();
}

// A link freed while its entry is selected in the open menu takes the selection with it.
TEST_F(PopupMenuTest, ALinkFreedWhileItsEntryIsSelectedTakesTheSelection) {
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    Input.MoveTo(CentreOf(Menu->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Window->SelectedControl(), Menu->ItemLinks().Items(0)->Control());
    Menu->ItemLinks().Delete(0);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Menu->GetSubMenuControl(), Window);
    EXPECT_EQ(Window->SelectedControl(), nullptr);
    EXPECT_EQ(Menu->ItemLinks().VisibleItemCount(), 1);
    Window->HideAll();
}

// A menu on a form without a manager joins the first manager there is, and takes its font.
TEST_F(PopupMenuTest, OneOnAFormWithoutAManagerJoinsTheFirstManager) {
    auto& Other = Form->Own<pf::TForm>();
    auto& Third = Form->Own<pf::TForm>();
    Third.Own<TdxBarManager>();
    Manager->Font().SetName("Courier New");
    auto& Lone = Other.Own<TdxBarPopupMenu>();
    EXPECT_EQ(Lone.BarManager(), Manager);
    EXPECT_EQ(Lone.Font().Name(), "Courier New");
    EXPECT_FALSE(Lone.UseOwnFont());
}

// The menu is open with the sub-menu of its "&More" open when a timer's handler frees the menu:
// both go from the screen, no bar is left in use, and another menu then opens and runs.
TEST_F(PopupMenuTest, AMenuFreedByATimerWhileItsSubMenuIsOpenLeavesNothingOpen) {
    auto& Sub = Form->Own<TdxBarSubItem>();
    Sub.SetCaption("&More");
    Button(Sub.ItemLinks(), "&Paste");
    Menu->ItemLinks().Add(&Sub);
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    Input.MoveTo(CentreOf(Menu->ItemLinks(), 2));
    testsupport::PumpUntilIdle();
    pc::RunFor(Clock, 500);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(Sub), nullptr);
    const std::array<pc::HWND, 2> Open = {Menu->GetSubMenuControl()->Handle(),
                                          MenuOf(Sub)->Handle()};

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
        Form->FreeComponent(*Menu);
        Menu = nullptr;
    }));

    for (pc::HWND H : Open)
        EXPECT_FALSE(pc::IsWindow(H) && pw::IsWindowVisible(H)) << "no menu stays";
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    auto& Other = Form->Own<TdxBarPopupMenu>();
    int Runs = 0;
    Button(Other.ItemLinks(), "&Undo").OnClick = [&](pc::TObject*) { ++Runs; };
    Other.ReturnAtOnce = true;
    Other.Popup(300, 150);
    ASSERT_NE(Other.GetSubMenuControl(), nullptr);
    ClickEntry(Other.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Other.GetSubMenuControl(), nullptr);
}

// The menu's loop waits when the menu goes by its own handlers, its OnPopup, a command's click
// or its OnCloseUp after a command: the loop ends, nothing stays open, no bar is left in use, and
// another menu then opens and runs.
TEST_F(PopupMenuTest, AMenuFreedByItsOwnHandlersEndsItsLoop) {
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "its OnPopup" : Way == 1 ? "a command" : "its OnCloseUp");
        if (Menu == nullptr) {
            Menu = &Form->Own<TdxBarPopupMenu>();
            Cut = &Button(Menu->ItemLinks(), "Cu&t");
            Button(Menu->ItemLinks(), "&Copy");
        }
        TdxBarPopupMenu* Going = Menu;
        // The handler goes with the menu: what it needs is copied out before the freeing.
        auto Free = [this, Going] {
            auto* Fixture = this;
            TdxBarPopupMenu* Freed = Going;
            Fixture->Menu = nullptr;
            Fixture->Form->FreeComponent(*Freed);
        };
        int Clicks = 0;
        if (Way == 0) Menu->OnPopup = [&, Free](pc::TObject*) { Free(); };
        if (Way == 1)
            Cut->OnClick = [&, Free](pc::TObject*) {
                ++Clicks;
                Free();
            };
        else
            Cut->OnClick = [&](pc::TObject*) { ++Clicks; };
        if (Way == 2) Menu->OnCloseUp = [&, Free](pc::TObject*) { Free(); };
        pc::HWND Open{};
        bool Opened = false;
        const pc::ManualClock::ActionId Act = Clock.Schedule(Clock.Now() + 10, [&] {
            if (Menu == nullptr || Menu->GetSubMenuControl() == nullptr) return;
            Open = Menu->GetSubMenuControl()->Handle();
            Opened = true;
            Input.Click(CentreOf(Menu->ItemLinks(), 0));
        });
        Going->Popup(200, 150);
        Clock.Cancel(Act);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Menu, nullptr) << "the menu went";
        if (Way != 0) {
            EXPECT_EQ(Clicks, 1);
        }
        if (Opened) {
            EXPECT_FALSE(pc::IsWindow(Open) && pw::IsWindowVisible(Open)) << "no menu stays";
        }
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        auto& Other = Form->Own<TdxBarPopupMenu>();
        int Runs = 0;
        Button(Other.ItemLinks(), "&Undo").OnClick = [&](pc::TObject*) { ++Runs; };
        const pc::ManualClock::ActionId Use =
            Clock.Schedule(Clock.Now() + 10, [&] { Input.Click(CentreOf(Other.ItemLinks(), 0)); });
        Other.Popup(300, 150);
        Clock.Cancel(Use);
        EXPECT_EQ(Runs, 1) << "another menu runs";
        EXPECT_EQ(Other.GetSubMenuControl(), nullptr);
        Form->FreeComponent(Other);
        testsupport::PumpUntilIdle();
    }
}

// Escape while the menu's loop waits: the menu closes, with one close-up, and the loop ends at
// once, the opening returning to its caller without waiting for another message.
TEST_F(PopupMenuTest, EscapeClosesTheMenuAndEndsTheLoop) {
    bool Open = false, WaitedClosed = false;
    const pc::ManualClock::ActionId Act = Clock.Schedule(Clock.Now() + 10, [&] {
        Open = Menu->GetSubMenuControl() != nullptr;
        Input.Key(Qt::Key_Escape);
    });
    // Still in the loop afterwards: noted, and a message lets the loop look again.
    const pc::ManualClock::ActionId Late = Clock.Schedule(Clock.Now() + 20, [&] {
        WaitedClosed = Menu->GetSubMenuControl() == nullptr;
        pc::PostMessage(Form->Handle(), pw::WM_NULL, 0, 0);
    });
    Menu->Popup(200, 150);
    Clock.Cancel(Act);
    Clock.Cancel(Late);
    EXPECT_TRUE(Open);
    EXPECT_FALSE(WaitedClosed) << "the loop went on waiting with the menu closed";
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(Events, (std::vector<std::string>{"popup", "closeup"}));
}

// Each other way the user leaves the menu while its loop waits (Alt alone, Cut's letter, a
// click on the form beside the menu, Cut's row clicked): the menu closes, with one close-up, and
// the loop ends at once, the opening returning without waiting for another message.
TEST_F(PopupMenuTest, EachWayOfLeavingTheMenuEndsTheLoopAtOnce) {
    int Cuts = 0;
    Cut->OnClick = [&](pc::TObject*) { ++Cuts; };
    for (int Way = 0; Way < 4; ++Way) {
        SCOPED_TRACE(Way);
        Events.clear();
        Cuts = 0;
        Clock.Advance(1000);
        bool Open = false, WaitedClosed = false;
        const pc::ManualClock::ActionId Act = Clock.Schedule(Clock.Now() + 10, [&] {
            Open = Menu->GetSubMenuControl() != nullptr;
            if (Way == 0) Input.Key(Qt::Key_Alt);
            if (Way == 1) Input.Key(Qt::Key_T, "t");
            if (Way == 2) Input.Click(Form->ClientToScreen({500, 250}));
            if (Way == 3) {
                Input.MoveTo(CentreOf(Menu->ItemLinks(), 0));
                Input.Click(CentreOf(Menu->ItemLinks(), 0));
            }
        });
        const pc::ManualClock::ActionId Late = Clock.Schedule(Clock.Now() + 20, [&] {
            WaitedClosed = Menu->GetSubMenuControl() == nullptr;
            pc::PostMessage(Form->Handle(), pw::WM_NULL, 0, 0);
        });
        Menu->Popup(200, 150);
        Clock.Cancel(Act);
        Clock.Cancel(Late);
        EXPECT_TRUE(Open);
        EXPECT_FALSE(WaitedClosed) << "the loop went on waiting with the menu closed";
        EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
        EXPECT_EQ(Events, (std::vector<std::string>{"popup", "closeup"}));
        EXPECT_EQ(Cuts, Way == 1 || Way == 3 ? 1 : 0);
        if (TdxBarSubMenuControl* Still = Menu->GetSubMenuControl()) Still->HideAll();
        testsupport::PumpUntilIdle();
    }
}

// A palette's button pops the menu up; the palette closes and frees itself (OnClose caFree),
// once as the button pops the menu up and once by the menu's Cut: the palette goes, yet not
// before the button's click, which waits for the menu, is done.
TEST_F(PopupMenuTest, AFormClosedAroundTheMenuItsButtonPopsUpOutlivesThatClick) {
    for (int Way = 0; Way < 2; ++Way) {
        SCOPED_TRACE(Way);
        Clock.Advance(1000);
        auto& PaletteButton = MakePaletteFreedOnClose();
        auto& Palette = *static_cast<pf::TForm*>(PaletteButton.Parent());
        int Cuts = 0, ClicksDone = 0;
        Cut->OnClick = [&](pc::TObject*) {
            ++Cuts;
            if (Way == 1) Palette.Close();
        };
        PaletteButton.OnClick = [&](pc::TObject*) {
            if (Way == 0) Palette.Close();
            Clock.Schedule(Clock.Now() + 10, [&] {
                Input.MoveTo(CentreOf(Menu->ItemLinks(), 0));
                Input.Click(CentreOf(Menu->ItemLinks(), 0));
            });
            Menu->Popup(300, 150);
            ++ClicksDone;
        };
        const int Forms = ShowAndClickItsButton(PaletteButton);
        EXPECT_EQ(Cuts, 1);
        EXPECT_EQ(ClicksDone, 1);
        EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
        EXPECT_EQ(pf::Screen().FormCount(), Forms - 1) << "the palette went";
        Cut->OnClick = nullptr;
    }
}

// As above with the palette's own menu, which goes with the palette: the palette closes and
// frees itself as its button pops the menu up, or by the menu's command; the menu and the
// palette go once the button's click is done.
TEST_F(PopupMenuTest, AFormClosedAroundItsOwnMenuGoesWithTheMenuOnceTheClickIsDone) {
    for (int Way = 0; Way < 2; ++Way) {
        SCOPED_TRACE(Way);
        Clock.Advance(1000);
        auto& PaletteButton = MakePaletteFreedOnClose();
        auto& Palette = *static_cast<pf::TForm*>(PaletteButton.Parent());
        auto& Own = Palette.Own<TdxBarPopupMenu>();
        Own.SetBarManager(Manager);
        int Closes = 0, ClicksDone = 0;
        bool MenuThereAfterPopup = false;
        Button(Own.ItemLinks(), "Close the &palette").OnClick = [&](pc::TObject*) {
            ++Closes;
            if (Way == 1) Palette.Close();
        };
        const auto MenuLink = toolkit::base::cxAddObjectLink(&Own);
        PaletteButton.OnClick = [&](pc::TObject*) {
            if (Way == 0) Palette.Close();
            Clock.Schedule(Clock.Now() + 10, [&] {
                Input.MoveTo(CentreOf(Own.ItemLinks(), 0));
                Input.Click(CentreOf(Own.ItemLinks(), 0));
            });
            Own.Popup(300, 150);
            MenuThereAfterPopup = MenuLink->Ref != nullptr;
            ++ClicksDone;
        };
        const int Forms = ShowAndClickItsButton(PaletteButton);
        EXPECT_EQ(Closes, 1);
        EXPECT_EQ(ClicksDone, 1);
        EXPECT_TRUE(MenuThereAfterPopup) << "the palette and its menu still there in the click";
        EXPECT_EQ(MenuLink->Ref, nullptr) << "the menu went with the palette";
        EXPECT_EQ(pf::Screen().FormCount(), Forms - 1) << "the palette went";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    }
}

// A timer that is not the palette's pops the palette's own menu up; the menu's command closes the
// palette (its OnClose frees it) and brings up a dialog. The palette and its menu go, the
// command's click and the menu's opening return, and nothing is left open.
TEST_F(PopupMenuTest, AFormClosedByItsOwnMenusCommandThatATimerNotItsOwnPoppedUpGoesWithTheMenu) {
    Clock.Advance(1000);
    auto& PaletteButton = MakePaletteFreedOnClose();
    auto& Palette = *static_cast<pf::TForm*>(PaletteButton.Parent());
    auto& Own = Palette.Own<TdxBarPopupMenu>();
    Own.SetBarManager(Manager);
    auto& Dialog = FRoot->Own<pf::TForm>();
    Dialog.SetBounds(300, 300, 300, 200);
    int Closes = 0, Ticks = 0, PopupsDone = 0;
    pf::TModalResult Result = pf::mrNone;
    Button(Own.ItemLinks(), "Close the &palette").OnClick = [&](pc::TObject*) {
        ++Closes;
        Palette.Close();
        Clock.Schedule(Clock.Now() + 50, [&] { Dialog.SetModalResult(pf::mrOk); });
        Result = Dialog.ShowModal();
    };
    const auto MenuLink = toolkit::base::cxAddObjectLink(&Own);
    auto& Timer = FRoot->Own<pc::TTimer>();
    Timer.SetInterval(100);
    Timer.SetOnTimer([&](pc::TObject*) {
        ++Ticks;
        Timer.SetEnabled(false);
        Clock.Schedule(Clock.Now() + 10, [&] {
            Input.MoveTo(CentreOf(Own.ItemLinks(), 0));
            Input.Click(CentreOf(Own.ItemLinks(), 0));
        });
        Own.Popup(300, 150);
        ++PopupsDone;
    });
    Palette.Show();
    testsupport::PumpUntilIdle();
    Input.ActivateWindow(Palette.Handle());
    testsupport::PumpUntilIdle();
    const int Forms = pf::Screen().FormCount();
    platform::core::RunFor(Clock, 150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Ticks, 1);
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Result, pf::mrOk);
    EXPECT_EQ(PopupsDone, 1);
    EXPECT_EQ(MenuLink->Ref, nullptr) << "the menu went with the palette";
    EXPECT_EQ(pf::Screen().FormCount(), Forms - 1) << "the palette went";
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// The menu opened with its owner's place and freed by its own OnPopup: the opening returns with
// nothing open, and the next menu opens where it is asked to.
TEST_F(PopupMenuTest, AMenuOpenedBesideItsOwnerAndFreedByItsOnPopupLeavesNothingOpen) {
    Menu->ReturnAtOnce = true;
    TdxBarPopupMenu* Going = Menu;
    Menu->OnPopup = [this, Going](pc::TObject*) {
        // The handler goes with the menu: what it needs is copied out before the freeing.
        auto* Fixture = this;
        TdxBarPopupMenu* Freed = Going;
        Fixture->Menu = nullptr;
        Fixture->Form->FreeComponent(*Freed);
    };
    pg::TRect Owner{150, 120, 250, 140};
    Going->PopupEx(150, 140, 100, 20, false, &Owner);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu, nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    auto& Other = Form->Own<TdxBarPopupMenu>();
    Button(Other.ItemLinks(), "&Undo");
    Other.ReturnAtOnce = true;
    Other.Popup(300, 150);
    ASSERT_NE(Other.GetSubMenuControl(), nullptr);
    EXPECT_EQ(Other.GetSubMenuControl()->Left(), 300);
    EXPECT_EQ(Other.GetSubMenuControl()->Top(), 150);
    Other.GetSubMenuControl()->HideAll();
}

// The program told to end while the menu's loop runs leaves the menu open: the user's Escape
// then closes it with one close-up, and the menu opens again and runs its command, its loop
// ending on the click.
TEST_F(PopupMenuTest, AMenuLeftOpenByTheProgramsEndClosesAndRunsAgain) {
    testsupport::QuitRecorder Quits;
    Clock.Schedule(Clock.Now() + 10, [&] { pc::PostMessage(Form->Handle(), pw::WM_QUIT, 7, 0); });
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    if (Menu->GetSubMenuControl() != nullptr) {
        Input.MoveTo(CentreOf(Menu->ItemLinks(), 1));
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        if (Menu->GetSubMenuControl()) Menu->GetSubMenuControl()->HideAll();
    }
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(Events, (std::vector<std::string>{"popup", "closeup"}));
    int Clicks = 0;
    Cut->OnClick = [&](pc::TObject*) { ++Clicks; };
    const pc::ManualClock::ActionId Use =
        Clock.Schedule(Clock.Now() + 10, [&] { Input.Click(CentreOf(Menu->ItemLinks(), 0)); });
    Menu->Popup(200, 150);
    Clock.Cancel(Use);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(Events, (std::vector<std::string>{"popup", "closeup", "popup", "closeup"}));
}

// A menu given to another manager leaves the first one's list of menus and joins the other's,
// and its links go with it.
TEST_F(PopupMenuTest, AMenuGivenToAnotherManagerMovesToItsList) {
    auto& Other = FRoot->Own<pf::TForm>();
    auto& OtherManager = Other.Own<TdxBarManager>();
    auto& Moved = Form->Own<TdxBarPopupMenu>();
    ASSERT_EQ(Moved.BarManager(), Manager);
    ASSERT_EQ(Manager->GetPopupMenuCount(), 2);
    Moved.SetBarManager(&OtherManager);
    EXPECT_EQ(Moved.BarManager(), &OtherManager);
    ASSERT_EQ(Manager->GetPopupMenuCount(), 1);
    EXPECT_EQ(Manager->GetPopupMenu(0), Menu);
    ASSERT_EQ(OtherManager.GetPopupMenuCount(), 1);
    EXPECT_EQ(OtherManager.GetPopupMenu(0), &Moved);
    EXPECT_EQ(Moved.ItemLinks().BarManager(), &OtherManager);
}

TEST_F(PopupMenuTest, AFreedMenuLeavesItsManagersList) {
    ASSERT_EQ(Manager->GetPopupMenuCount(), 1);
    Form->FreeComponent(*Menu);
    Menu = nullptr;
    EXPECT_EQ(Manager->GetPopupMenuCount(), 0);
    EXPECT_FALSE(IsAnyPopupMenuShowing());
}

// What PopupEx tells of the owner lasts one showing: the next Popup opens at its point with no
// owner, and animated again as the manager's menus are.
TEST_F(PopupMenuTest, PopupExsOwnerAndAnimationLastOneShowing) {
    Manager->SetMenuAnimations(maUnfold);
    Menu->ReturnAtOnce = true;
    const pg::TRect Owner{150, 120, 250, 140};
    Menu->PopupEx(150, 140, 0, 20, false, &Owner);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->OwnerHeight, 20);
    EXPECT_EQ(Window->OwnerScreenRect, Owner);
    EXPECT_FALSE(dxBarMenuAnimating(Window));
    Window->HideAll();
    testsupport::PumpUntilIdle();

    Menu->Popup(200, 150);
    Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->OwnerWidth, 0);
    EXPECT_EQ(Window->OwnerHeight, 0);
    EXPECT_TRUE(pg::IsRectEmpty(Window->OwnerScreenRect));
    EXPECT_TRUE(dxBarMenuAnimating(Window));
    Window->HideAll();
}

// Shift held names the shifted shortcut of a key message.
TEST_F(PopupMenuTest, AKeyMessageWithShiftHeldRunsTheShiftedShortCut) {
    int Clicks = 0;
    Cut->OnClick = [&](pc::TObject*) { ++Clicks; };
    Cut->SetShortCut(platform::forms::TextToShortCut("Shift+X"));
    const pf::TMessage X{pw::WM_KEYDOWN, 'X', 0, 0};
    EXPECT_FALSE(Menu->IsShortCutKey(X));
    Input.KeyDown(Qt::Key_Shift);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menu->IsShortCutKey(X));
    Input.KeyUp(Qt::Key_Shift);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Clicks, 1);
}

// Before a menu opens, its form is told to cancel its modes (so that other menus and drags of it
// end): the form that owns the menu, else the manager's form.
TEST_F(PopupMenuTest, TheMenusFormIsToldToCancelItsModesBeforeItOpens) {
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(400, 300, 200, 100);
    Other.Show();
    testsupport::PumpUntilIdle();
    auto& Owned = Other.Own<TdxBarPopupMenu>();
    Button(Owned.ItemLinks(), "&Paste");
    auto Lone = std::make_unique<TdxBarPopupMenu>(nullptr);
    Button(Lone->ItemLinks(), "&Keep");
    std::vector<pw::HWND> Cancelled;
    pw::HHOOK Hook{};
    Hook = pw::SetWindowsHookEx(pw::WH_CALLWNDPROC, [&](int Code, pw::WPARAM W, pw::LPARAM L) {
        const auto& Call = *reinterpret_cast<const pw::CWPSTRUCT*>(L);
        if (Call.message == pw::WM_CANCELMODE) Cancelled.push_back(Call.hwnd);
        return pw::CallNextHookEx(Hook, Code, W, L);
    });
    const std::vector<std::pair<TdxBarPopupMenu*, pf::TForm*>> Cases = {
        {Menu, Form}, {&Owned, &Other}, {Lone.get(), Form}};
    for (const auto& [Shown, Told] : Cases) {
        SCOPED_TRACE(Told == Form ? "the manager's form" : "the owner form");
        Cancelled.clear();
        Shown->ReturnAtOnce = true;
        Shown->Popup(420, 320);
        ASSERT_NE(Shown->GetSubMenuControl(), nullptr);
        pf::TForm* NotTold = Told == Form ? &Other : Form;
        EXPECT_NE(std::find(Cancelled.begin(), Cancelled.end(), Told->Handle()), Cancelled.end());
        EXPECT_EQ(std::find(Cancelled.begin(), Cancelled.end(), NotTold->Handle()),
                  Cancelled.end());
        Shown->GetSubMenuControl()->HideAll();
        testsupport::PumpUntilIdle();
    }
    pw::UnhookWindowsHookEx(Hook);
    Lone.reset();
}

// The manager freed by a timer while the menu's loop waits: the menu goes with it, the opening
// returns and nothing is left open.
TEST_F(PopupMenuTest, TheManagerFreedWhileTheMenusLoopWaitsEndsTheLoop) {
    Clock.Schedule(Clock.Now() + 10, [&] {
        Form->FreeComponent(*Manager);
        Manager = nullptr;
        Menu = nullptr;
    });
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    EXPECT_FALSE(IsAnyPopupMenuShowing());
}

// The close-up of one menu pops up another, whose command the user then runs: both openings
// return, and nothing is left open.
TEST_F(PopupMenuTest, AMenuPoppedUpByAnothersCloseUpRunsItsCommand) {
    auto& Second = Form->Own<TdxBarPopupMenu>();
    int Runs = 0;
    Button(Second.ItemLinks(), "&Undo").OnClick = [&](pc::TObject*) { ++Runs; };
    Menu->OnCloseUp = [&](pc::TObject*) {
        Events.push_back("closeup");
        Clock.Schedule(Clock.Now() + 10, [&] { ClickEntry(Second.ItemLinks(), 0); });
        Second.Popup(300, 150);
        Events.push_back("second done");
    };
    Clock.Schedule(Clock.Now() + 10, [&] { Input.Key(Qt::Key_Escape); });
    Menu->Popup(200, 150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"popup", "closeup", "second done"}));
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(Second.GetSubMenuControl(), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// An open menu given to another manager, and the first manager then freed: the menu window
// goes, and the menu opens again for its new manager.
TEST_F(PopupMenuTest, AnOpenMenuGivenToAnotherManagerOutlivesTheFirst) {
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(400, 300, 200, 100);
    auto& OtherManager = Other.Own<TdxBarManager>();
    Other.Show();
    testsupport::PumpUntilIdle();
    auto Lone = std::make_unique<TdxBarPopupMenu>(nullptr);
    ASSERT_EQ(Lone->BarManager(), Manager);
    auto& Keep = Other.Own<TdxBarButton>();
    Keep.SetCaption("&Keep");
    Lone->ReturnAtOnce = true;
    Lone->Popup(200, 150);
    ASSERT_NE(Lone->GetSubMenuControl(), nullptr);
    Lone->SetBarManager(&OtherManager);
    Form->FreeComponent(*Manager);
    Manager = nullptr;
    Menu = nullptr;
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Lone->BarManager(), &OtherManager);
    EXPECT_EQ(Lone->GetSubMenuControl(), nullptr);
    Lone->ItemLinks().Add(&Keep);
    Lone->Popup(420, 320);
    ASSERT_NE(Lone->GetSubMenuControl(), nullptr);
    EXPECT_EQ(Lone->ItemLinks().VisibleItemCount(), 1);
    Lone->GetSubMenuControl()->HideAll();
    Lone.reset();
}

// A menu of the menu bar is open when a timer pops the popup menu up: the menu bar's menu closes
// first, and only the popup menu is left open, running its command.
TEST_F(PopupMenuTest, APopupMenuOpeningClosesTheOpenMenuOfTheMenuBar) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    testsupport::PumpUntilIdle();
    ClickEntry(Bar->ItemLinks(), 0);
    ASSERT_NE(File.ItemLinks().BarControl(), nullptr);
    int Cuts = 0;
    Cut->OnClick = [&](pc::TObject*) { ++Cuts; };
    Menu->ReturnAtOnce = true;
    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Menu->Popup(300, 150); }));
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    TCustomdxBarControl* FileMenu = File.ItemLinks().BarControl();
    EXPECT_FALSE(FileMenu && pw::IsWindowVisible(FileMenu->Handle())) << "File's menu still shows";
    ClickEntry(Menu->ItemLinks(), 0);
    EXPECT_EQ(Cuts, 1);
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// Another popup menu of the form is open when a timer pops this one up: the other closes first,
// with its close-up, and only this one is left open.
TEST_F(PopupMenuTest, APopupMenuOpeningClosesAnotherOpenPopupMenu) {
    auto& First = Form->Own<TdxBarPopupMenu>();
    Button(First.ItemLinks(), "&Undo");
    int FirstCloseUps = 0;
    First.OnCloseUp = [&](pc::TObject*) { ++FirstCloseUps; };
    First.ReturnAtOnce = true;
    First.Popup(100, 150);
    ASSERT_NE(First.GetSubMenuControl(), nullptr);
    Menu->ReturnAtOnce = true;
    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Menu->Popup(300, 150); }));
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    EXPECT_EQ(First.GetSubMenuControl(), nullptr);
    EXPECT_EQ(FirstCloseUps, 1);
    if (TdxBarSubMenuControl* Open = First.GetSubMenuControl()) Open->HideAll();
    if (TdxBarSubMenuControl* Open = Menu->GetSubMenuControl()) Open->HideAll();
}

// A toolbar is being dragged by its handle when the popup menu opens: the drag ends where the
// bar is, and the rest of the user's drag moves nothing.
TEST_F(PopupMenuTest, APopupMenuOpeningEndsAToolbarDrag) {
    MakeToolbar();
    Button(Tools->ItemLinks(), "B1");
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* Window = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Window, nullptr);
    const pg::TPoint From = Window->WindowToScreen({3, Window->Height() / 2});
    Input.Press(From);
    Input.MoveTo({From.X + 30, From.Y + 5});
    Input.MoveTo({From.X + 60, From.Y + 5});
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Manager->IsDragging());
    Menu->ReturnAtOnce = true;
    Menu->Popup(300, 200);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Manager->IsDragging());
    if (TdxBarSubMenuControl* Open = Menu->GetSubMenuControl()) Open->HideAll();
    testsupport::PumpUntilIdle();
    const TdxBarDockingStyle Style = Tools->DockingStyle();
    ASSERT_NE(Tools->Control(), nullptr);
    const pg::TRect Ended = Tools->Control()->BoundsRect();
    Input.MoveTo({From.X + 100, From.Y + 150});
    Input.Release({From.X + 100, From.Y + 150});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Tools->DockingStyle(), Style);
    ASSERT_NE(Tools->Control(), nullptr);
    EXPECT_EQ(Tools->Control()->BoundsRect(), Ended);
}

// The user closes the menu by clicking a button of the form: the button is pressed by that
// click and runs.
TEST_F(PopupMenuTest, TheClickOnAFormsButtonThatClosesTheMenuPressesIt) {
    auto& Press = Form->Own<pf::TButton>();
    Press.SetParent(Form);
    Press.SetBounds(400, 200, 100, 30);
    int Runs = 0;
    Press.OnClick = [&](pc::TObject*) { ++Runs; };
    testsupport::PumpUntilIdle();
    const pg::TPoint At = Press.ClientToScreen({50, 15});
    Clock.Schedule(Clock.Now() + 10, [&] {
        Input.MoveTo(At);
        Input.Press(At);
    });
    Clock.Schedule(Clock.Now() + 20, [&] { Input.Release(At); });
    Menu->Popup(100, 150);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    pc::RunFor(Clock, 50);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
}

// The user closes the menu by clicking File on the menu bar: that click still reaches the bar,
// and File's menu opens.
TEST_F(PopupMenuTest, TheClickOnTheMenuBarThatClosesTheMenuOpensItsEntry) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    testsupport::PumpUntilIdle();
    const pg::TPoint At = CentreOf(Bar->ItemLinks(), 0);
    Clock.Schedule(Clock.Now() + 10, [&] {
        Input.MoveTo(At);
        Input.Press(At);
    });
    Clock.Schedule(Clock.Now() + 20, [&] { Input.Release(At); });
    Menu->Popup(300, 150);
    testsupport::PumpUntilIdle();
    pc::RunFor(Clock, 50);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    TCustomdxBarControl* FileMenu = File.ItemLinks().BarControl();
    ASSERT_NE(FileMenu, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(FileMenu->Handle()));
    FileMenu->HideAll();
    testsupport::PumpUntilIdle();
}

// OnPopup comes before the menu shows: an entry its handler adds shows in the menu, which is
// as tall as a menu that had the entry from the start.
TEST_F(PopupMenuTest, AnEntryAddedByOnPopupShowsInTheMenu) {
    Menu->ReturnAtOnce = true;
    Button(Menu->ItemLinks(), "&Paste");
    Menu->Popup(200, 150);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    const int Tall = Menu->GetSubMenuControl()->Height();
    Menu->GetSubMenuControl()->HideAll();
    testsupport::PumpUntilIdle();
    Menu->ItemLinks().Delete(2);

    TdxBarButton* Added = nullptr;
    Menu->OnPopup = [&](pc::TObject*) {
        if (!Added) Added = &Button(Menu->ItemLinks(), "&Paste");
    };
    Menu->Popup(200, 150);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Window->Height(), Tall);
    EXPECT_EQ(Menu->ItemLinks().VisibleItemCount(), 3);
    EXPECT_FALSE(pg::IsRectEmpty(Menu->ItemLinks().VisibleItems(2)->ItemRect));
    Window->HideAll();
}

// Opened below an owner too near the screen's bottom for it, the menu opens above the owner:
// on the screen, clear of the owner.
TEST_F(PopupMenuTest, OpenedBelowAnOwnerAtTheScreensBottomTheMenuOpensAboveIt) {
    const pg::TRect Owner{100, 740, 180, 760};
    Menu->ReturnAtOnce = true;
    Menu->PopupEx(Owner.Left, Owner.Bottom, 0, Owner.Height(), false, &Owner);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    pg::TRect R{};
    pw::GetWindowRect(Window->Handle(), &R);
    EXPECT_GE(R.Top, 0);
    EXPECT_LE(R.Bottom, 768);
    EXPECT_LE(R.Bottom, Owner.Top);
    EXPECT_EQ(R.Left, Owner.Left);
    Window->HideAll();
}

// OnPopup and OnCloseUp name the popup menu as their sender, not its window.
TEST_F(PopupMenuTest, OnPopupAndOnCloseUpComeFromThePopupMenu) {
    std::vector<pc::TObject*> Senders;
    Menu->OnPopup = [&](pc::TObject* Sender) { Senders.push_back(Sender); };
    Menu->OnCloseUp = [&](pc::TObject* Sender) { Senders.push_back(Sender); };
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    Menu->GetSubMenuControl()->HideAll();
    EXPECT_EQ(Senders, (std::vector<pc::TObject*>{Menu, Menu}));
}

// A menu shown at a point takes the right button as the left, and so does a menu it opens: a
// right click on an entry runs it and closes the menus.
TEST_F(PopupMenuTest, ARightClickOnAnEntryOfAMenuAtAPointRunsIt) {
    int Cuts = 0, Deeps = 0;
    Cut->OnClick = [&](pc::TObject*) { ++Cuts; };
    Menu->ReturnAtOnce = true;
    Menu->Popup(200, 150);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    Input.MoveTo(CentreOf(Menu->ItemLinks(), 0));
    Input.Click(CentreOf(Menu->ItemLinks(), 0), Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Cuts, 1);
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);

    auto& More = Form->Own<TdxBarSubItem>();
    More.SetCaption("&More");
    Menu->ItemLinks().Add(&More);
    TdxBarButton& Deep = Button(More.ItemLinks(), "&Deep");
    Deep.OnClick = [&](pc::TObject*) { ++Deeps; };
    Clock.Advance(pw::GetDoubleClickTime() + 1);
    Menu->Popup(200, 150);
    ASSERT_NE(Menu->GetSubMenuControl(), nullptr);
    Input.MoveTo(CentreOf(Menu->ItemLinks(), 2));
    testsupport::PumpUntilIdle();
    Clock.Advance(400);
    testsupport::PumpUntilIdle();
    ASSERT_NE(More.ItemLinks().BarControl(), nullptr);
    Input.MoveTo(CentreOf(More.ItemLinks(), 0));
    Input.Click(CentreOf(More.ItemLinks(), 0), Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Deeps, 1);
    EXPECT_EQ(Menu->GetSubMenuControl(), nullptr);
    if (TdxBarSubMenuControl* Open = Menu->GetSubMenuControl()) Open->HideAll();
}

// Shown at a point too near the bottom of the work area, a menu opens upward from the point
// when it fits above it, else it stands on the work area's bottom; one too near the right edge
// stands on the work area's right edge.
TEST_F(PopupMenuTest, AtAPointNearTheWorkAreasEdgesTheMenuOpensUpwardOrStandsOnTheEdge) {
    Menu->ReturnAtOnce = true;
    const auto Shown = [this](int X, int Y) {
        Menu->Popup(X, Y);
        pg::TRect R{};
        if (TdxBarSubMenuControl* Window = Menu->GetSubMenuControl()) {
            pw::GetWindowRect(Window->Handle(), &R);
            Window->HideAll();
        }
        testsupport::PumpUntilIdle();
        return R;
    };
    const pg::TRect Up = Shown(200, 760);
    ASSERT_GT(Up.Height(), 20);
    EXPECT_EQ(Up.Bottom, 760);
    EXPECT_EQ(Up.Left, 200);
    const int Height = Up.Height();
    const pg::TRect Right = Shown(1000, 100);
    EXPECT_EQ(Right.Right, 1024);
    EXPECT_EQ(Right.Top, 100);
    pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, Height + 10}}});
    const pg::TRect Low = Shown(200, 15);
    EXPECT_EQ(Low.Top, 10);
    EXPECT_EQ(Low.Bottom, Height + 10);
}

// A menu is kept on the work area of the monitor it opens on: at a point near the bottom of a
// second, lower monitor it opens upward there.
TEST_F(PopupMenuTest, AMenuOnASecondMonitorStaysOnThatMonitorsWorkArea) {
    pw::SetMonitors(
        {{{0, 0, 1024, 768}, {0, 0, 1024, 768}}, {{1024, 0, 2048, 600}, {1024, 0, 2048, 600}}});
    Menu->ReturnAtOnce = true;
    Menu->Popup(1100, 590);
    TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    pg::TRect R{};
    pw::GetWindowRect(Window->Handle(), &R);
    EXPECT_EQ(R.Bottom, 590);
    EXPECT_EQ(R.Left, 1100);
    Window->HideAll();
    testsupport::PumpUntilIdle();
    Menu->Popup(2040, 100);
    Window = Menu->GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    pw::GetWindowRect(Window->Handle(), &R);
    EXPECT_EQ(R.Right, 2048);
    EXPECT_EQ(R.Top, 100);
    Window->HideAll();
}

} // namespace
} // namespace toolkit::bars
