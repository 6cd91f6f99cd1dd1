#include "toolkit/bars/windows/dx_bar_menu_control.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/windows/dx_bar_detach.h"
#include "toolkit/bars/windows/dx_bar_hint_window.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_menu_animation.h"

#include "platform/core/message_loop.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/gdi/drawing.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"
#include "testsupport/win/quit_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pw = platform::win;

std::vector<std::string> Captions(TdxBarItemLinks& Links) {
    std::vector<std::string> Result;
    for (int I = 0; I < Links.Count(); ++I)
        Result.push_back(Links.Items(I)->GetCaption());
    return Result;
}

// "&Tools" on the main menu allows detaching into the hidden toolbar "Tools", which holds the
// same three commands as the menu.
class MenuDetachTest : public MenuFormFixture {
protected:
    MenuDetachTest() {
        MakeMainMenu();
        Tools = &Sub(Bar->ItemLinks(), "&Tools");
        Sub(Bar->ItemLinks(), "&Help");
        Detached = Manager->Bars()->Add();
        Detached->SetCaption("Tools");
        Detached->SetDockingStyle(dsNone);
        for (const char* Caption : {"&Cut", "C&opy", "&Paste"}) {
            TdxBarButton& B = Button(Tools->ItemLinks(), Caption);
            Detached->ItemLinks().Add(&B);
        }
        Tools->Detachable = true;
        Tools->SetDetachingBar(Detached->Index());
        Tools->OnDetaching = [this](platform::core::TObject*) { ++Detachings; };
        ShowMainMenu();
    }
    TdxBarSubMenuControl* OpenTools() {
        ClickEntry(Bar->ItemLinks(), 0);
        return MenuOf(*Tools);
    }
    // The strip's centre on the screen.
    static pg::TPoint StripCentre(TdxBarSubMenuControl& Menu) {
        pw::TRect W{};
        pw::GetWindowRect(Menu.Handle(), &W);
        const pg::TRect S = Menu.GetDetachCaptionRect();
        return {W.Left + (S.Left + S.Right) / 2, W.Top + (S.Top + S.Bottom) / 2};
    }
    // Presses on Menu's strip and moves on within it, or far enough out to detach the menu;
    // where the mouse rests, the button still down.
    pg::TPoint BeginStripDrag(TdxBarSubMenuControl& Menu, bool Detach) {
        const pg::TPoint From = StripCentre(Menu);
        Input.MoveTo(From);
        Input.Press(From);
        const pg::TPoint To =
            Detach ? pg::TPoint{From.X + 150, From.Y + 120} : pg::TPoint{From.X + 5, From.Y};
        Input.MoveTo(To);
        testsupport::PumpUntilIdle();
        return To;
    }
    static pg::COLORREF StripPixel(TdxBarSubMenuControl& Menu) {
        const pg::TRect S = Menu.GetDetachCaptionRect();
        const pg::HDC DC = pw::GetWindowDC(Menu.Handle());
        const pg::COLORREF C = pg::GetPixel(DC, (S.Left + S.Right) / 2, (S.Top + S.Bottom) / 2);
        pw::ReleaseDC(Menu.Handle(), DC);
        return C;
    }

    TdxBarSubItem* Tools = nullptr;
    TdxBar* Detached = nullptr;
    int Detachings = 0;
};

TEST_F(MenuDetachTest, TheStripLiesAboveTheRowsAndTurnsHotUnderTheMouse) {
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(Menu->IsDetachable());
    EXPECT_TRUE(Menu->CanDetach());
    const int Size = Menu->GetDetachCaptionSize();
    EXPECT_EQ(Size % 2, 1);
    // The rows start below the strip: the client area begins under it.
    pw::TRect W{};
    pw::GetWindowRect(Menu->Handle(), &W);
    const pg::TPoint ClientOrigin = Menu->ClientToScreen({0, 0});
    EXPECT_GE(ClientOrigin.Y - W.Top, Menu->GetDetachCaptionRect().Bottom);
    EXPECT_EQ(Menu->ClientToScreen({0, Tools->ItemLinks().VisibleItems(0)->ItemRect.Top}).Y,
              ClientOrigin.Y);

    EXPECT_EQ(StripPixel(*Menu), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    Input.MoveTo(StripCentre(*Menu));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menu->DetachCaptionSelected());
    EXPECT_EQ(StripPixel(*Menu), pg::GetSysColor(pg::COLOR_ACTIVECAPTION));
    EXPECT_EQ(Menu->Cursor(), platform::forms::crSizeAll);
    testsupport::TempFolder Folder("menu_detach");
    EXPECT_TRUE(testsupport::SaveWindowPng(Menu->Handle(), Folder.PathOf("hot_detach_strip.png")));

    // Onto a row: the strip is cold again and the row is selected.
    Input.MoveTo(CentreOf(Tools->ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Menu->DetachCaptionSelected());
    EXPECT_EQ(StripPixel(*Menu), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    EXPECT_EQ(Menu->Cursor(), platform::forms::crDefault);
}

// Resting on the hot strip shows the hint "Drag to make this menu float"; the pointer leaving
// the menu for the form turns the strip cold and takes the hint away.
TEST_F(MenuDetachTest, TheHotStripShowsItsHintAndLeavingTheMenuTurnsItCold) {
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    Input.MoveTo(StripCentre(*Menu));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Menu->DetachCaptionSelected());
    platform::core::RunFor(Clock, 1500);
    TdxBarHintWindow& Hint = dxBarHintWindow();
    EXPECT_TRUE(Hint.HandleAllocated() && pw::IsWindowVisible(Hint.Handle()));
    EXPECT_EQ(Hint.Caption(), "Drag to make this menu float");
    Input.MoveTo(Form->ClientToScreen({500, 250}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(MenuOf(*Tools), Menu);
    EXPECT_FALSE(Menu->DetachCaptionSelected());
    EXPECT_EQ(StripPixel(*Menu), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    EXPECT_EQ(Menu->Cursor(), platform::forms::crDefault);
    EXPECT_FALSE(Hint.HandleAllocated() && pw::IsWindowVisible(Hint.Handle()));
    CloseMenus();
}

// While the bars are customized the strip stays cold under the pointer.
TEST_F(MenuDetachTest, WhileCustomizingTheStripStaysCold) {
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(Menu->IsDetachable());
    Input.MoveTo(StripCentre(*Menu));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Menu->DetachCaptionSelected());
    EXPECT_EQ(StripPixel(*Menu), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    EXPECT_NE(Menu->Cursor(), platform::forms::crSizeAll);
    Menu->HideAll();
    EndCustomizing();
}

// A detachable menu that slides out shows its strip above the rows from the first frame on, and
// its rows start below the strip once it stands finished.
TEST_F(MenuDetachTest, ASlidingDetachableMenuShowsItsStripFromTheFirstFrame) {
    Manager->SetMenuAnimations(maSlide);
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(dxBarMenuAnimating(Menu));
    EXPECT_EQ(StripPixel(*Menu), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    platform::core::RunFor(Clock, 1000);
    ASSERT_FALSE(dxBarMenuAnimating(Menu));
    EXPECT_EQ(StripPixel(*Menu), pg::GetSysColor(pg::COLOR_INACTIVECAPTION));
    pw::TRect W{};
    pw::GetWindowRect(Menu->Handle(), &W);
    EXPECT_GE(Menu->ClientToScreen({0, 0}).Y - W.Top, Menu->GetDetachCaptionRect().Bottom);
    CloseMenus();
}

TEST_F(MenuDetachTest, DraggingTheStripOffFloatsTheToolbarWithTheMenusCommands) {
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    const pg::TPoint From = StripCentre(*Menu);
    Input.MoveTo(From);
    Input.Press(From);
    ASSERT_NE(dxBarDetaching(), nullptr);
    EXPECT_TRUE(Manager->IsDragging());
    const pg::TPoint To{From.X + 150, From.Y + 120};
    Input.MoveTo({From.X + 60, From.Y + 40});
    Input.MoveTo(To);
    testsupport::PumpUntilIdle();
    // The menus closed; the toolbar floats with its caption's middle under the cursor.
    EXPECT_EQ(MenuOf(*Tools), nullptr);
    EXPECT_EQ(Detachings, 1);
    ASSERT_TRUE(Detached->Visible());
    EXPECT_EQ(Detached->DockingStyle(), dsNone);
    auto* W = dynamic_cast<TdxBarControl*>(Detached->Control());
    ASSERT_NE(W, nullptr);
    pw::TRect R{};
    pw::GetWindowRect(W->Handle(), &R);
    EXPECT_EQ((R.Left + R.Right) / 2, To.X) << R.Left << " " << R.Right;
    EXPECT_TRUE(pg::PtInRect(R, To));
    EXPECT_LT(To.Y - R.Top, 20);
    EXPECT_EQ(Captions(Detached->ItemLinks()), Captions(Tools->ItemLinks()));
    for (int I = 0; I < Detached->ItemLinks().Count(); ++I)
        EXPECT_FALSE(pg::IsRectEmpty(Detached->ItemLinks().Items(I)->ItemRect)) << I;
    Input.Release(To);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(dxBarDetaching(), nullptr);
    EXPECT_FALSE(Manager->IsDragging());
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    EXPECT_TRUE(Detached->Visible());
    EXPECT_TRUE(pw::IsWindowVisible(W->Handle()));
    EXPECT_FALSE(Manager->IsInMenuMode());
    testsupport::TempFolder Folder("menu_detach");
    EXPECT_TRUE(testsupport::SaveWindowPng(W->Handle(), Folder.PathOf("detached_toolbar.png")));
}

// A detaching toolbar docked on the form leaves its site and floats under the cursor.
TEST_F(MenuDetachTest, ADockedDetachingToolbarFloatsUnderTheCursor) {
    Detached->SetDockingStyle(dsTop);
    Detached->SetRow(1);
    Detached->SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Detached->Control(), nullptr);
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(Menu->CanDetach());
    const pg::TPoint From = StripCentre(*Menu);
    Input.MoveTo(From);
    Input.Press(From);
    const pg::TPoint To{From.X + 150, From.Y + 120};
    Input.MoveTo({From.X + 60, From.Y + 40});
    Input.MoveTo(To);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Detachings, 1);
    EXPECT_TRUE(Detached->Visible());
    EXPECT_EQ(Detached->DockingStyle(), dsNone);
    auto* W = dynamic_cast<TdxBarControl*>(Detached->Control());
    ASSERT_NE(W, nullptr);
    pw::TRect R{};
    pw::GetWindowRect(W->Handle(), &R);
    EXPECT_EQ((R.Left + R.Right) / 2, To.X);
    EXPECT_TRUE(pg::PtInRect(R, To));
    EXPECT_LT(To.Y - R.Top, 20);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Detached->DockingStyle(), dsNone);
    EXPECT_TRUE(pw::IsWindowVisible(W->Handle()));
}

// Within 15 pixels of the strip nothing detaches: a click, a short drag, and Esc each leave the
// menu open as it was.
TEST_F(MenuDetachTest, AClickAShortDragOrEscLeaveTheMenuAsItWas) {
    struct Case {
        const char* Name;
        int DX, DY;
        bool Escape;
    };
    for (const Case& C : {Case{"click", 0, 0, false}, Case{"short drag", 14, 14, false},
                          Case{"escape", 10, 0, true}}) {
        SCOPED_TRACE(C.Name);
        TdxBarSubMenuControl* Menu = MenuOf(*Tools) ? MenuOf(*Tools) : OpenTools();
        ASSERT_NE(Menu, nullptr);
        const pg::TPoint From = StripCentre(*Menu);
        Input.MoveTo(From);
        Input.Press(From);
        Input.MoveTo({From.X + C.DX, From.Y + C.DY});
        if (C.Escape) Input.Key(Qt::Key_Escape);
        Input.Release({From.X + C.DX, From.Y + C.DY});
        testsupport::PumpUntilIdle();
        EXPECT_EQ(dxBarDetaching(), nullptr);
        EXPECT_EQ(MenuOf(*Tools), Menu);
        EXPECT_FALSE(Detached->Visible());
        EXPECT_EQ(Detachings, 0);
        EXPECT_FALSE(Manager->IsDragging());
    }
}

// A keyboard hook set before the drag still sees the keys the drag keeps from the windows;
// the open menu hears none of them: "C" does not run its "&Cut".
// Keys other than Esc go on to the window with the focus during the drag, as outside it; the
// open menu, which is being dragged off, takes none of them as a command.
TEST_F(MenuDetachTest, AHookSetBeforeTheDragSeesItsKeysAndTheMenuHearsNone) {
    std::string Typed;
    Form->OnKeyPress = [&](platform::core::TObject*, char& Key) { Typed += Key; };
    std::vector<pw::WPARAM> Seen;
    const pw::HHOOK Hook =
        pw::SetWindowsHookEx(pw::WH_KEYBOARD, [&](int Code, pw::WPARAM W, pw::LPARAM) {
            if (Code == pw::HC_ACTION) Seen.push_back(W);
            return pw::LRESULT{0};
        });
    int Cuts = 0;
    Tools->ItemLinks().Items(0)->Item()->OnClick = [&](platform::core::TObject*) { ++Cuts; };
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    const pg::TPoint From = StripCentre(*Menu);
    Input.MoveTo(From);
    Input.Press(From);
    Input.MoveTo({From.X + 5, From.Y});
    testsupport::PumpUntilIdle();
    ASSERT_NE(dxBarDetaching(), nullptr);
    Seen.clear();
    Input.Key(Qt::Key_C, "c");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Seen, (std::vector<pw::WPARAM>{'C', 'C'}));
    EXPECT_EQ(Typed, "c");
    EXPECT_EQ(Cuts, 0);
    EXPECT_EQ(MenuOf(*Tools), Menu);
    Input.Release({From.X + 5, From.Y});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(dxBarDetaching(), nullptr);
    EXPECT_EQ(MenuOf(*Tools), Menu);
    EXPECT_EQ(Cuts, 0);
    pw::UnhookWindowsHookEx(Hook);
}

TEST_F(MenuDetachTest, EscAfterDetachingHidesTheToolbarAgainAndSoDoesComingBack) {
    for (const bool Escape : {true, false}) {
        SCOPED_TRACE(Escape ? "escape" : "back into the strip");
        TdxBarSubMenuControl* Menu = OpenTools();
        ASSERT_NE(Menu, nullptr);
        const pg::TPoint From = StripCentre(*Menu);
        Input.MoveTo(From);
        Input.Press(From);
        Input.MoveTo({From.X + 100, From.Y + 100});
        ASSERT_TRUE(Detached->Visible());
        if (Escape)
            Input.Key(Qt::Key_Escape);
        else
            Input.MoveTo({From.X + 5, From.Y});
        testsupport::PumpUntilIdle();
        EXPECT_EQ(dxBarDetaching(), nullptr);
        EXPECT_FALSE(Detached->Visible());
        Input.Release({From.X + 5, From.Y});
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Detached->Visible());
    }
}

TEST_F(MenuDetachTest, WithoutADetachingToolbarTheStripShowsButDoesNotDrag) {
    Tools->SetDetachingBar(-1);
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->IsDetachable());
    EXPECT_FALSE(Menu->CanDetach());
    const pg::TPoint From = StripCentre(*Menu);
    Input.MoveTo(From);
    Input.Press(From);
    EXPECT_EQ(dxBarDetaching(), nullptr);
    Input.Release(From);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(*Tools), Menu);
}

// Opened from its own detaching toolbar the menu shows its strip but does not drag off: the
// toolbar it would float is the one it hangs from. From the main menu it still detaches.
TEST_F(MenuDetachTest, OpenedFromItsDetachingToolbarTheMenuDoesNotDrag) {
    Detached->ItemLinks().Add(Tools);
    Detached->SetFloatLeft(300);
    Detached->SetFloatTop(300);
    Detached->SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Detached->Control(), nullptr);
    ClickEntry(Detached->ItemLinks(), 3);
    TdxBarSubMenuControl* Menu = MenuOf(*Tools);
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->IsDetachable());
    EXPECT_FALSE(Menu->CanDetach());
    const pg::TRect Before = Detached->Control()->BoundsRect();
    const pg::TPoint To = BeginStripDrag(*Menu, true);
    EXPECT_EQ(dxBarDetaching(), nullptr);
    Input.Release(To);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Detachings, 0);
    EXPECT_EQ(Detached->Control()->BoundsRect(), Before);
    CloseMenus();

    Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->CanDetach());
}

// A bar shown floating from hidden lays its buttons out at once.
TEST_F(MenuDetachTest, AToolbarShownFloatingLaysOutItsButtons) {
    Detached->SetFloatLeft(100);
    Detached->SetFloatTop(100);
    Detached->SetVisible(true);
    testsupport::PumpUntilIdle();
    for (int I = 0; I < Detached->ItemLinks().Count(); ++I)
        EXPECT_FALSE(pg::IsRectEmpty(Detached->ItemLinks().Items(I)->ItemRect)) << I;
}

TEST_F(MenuDetachTest, TheDetachingBarIndexFollowsTheBarsAndForgetsAFreedOne) {
    EXPECT_EQ(Tools->DetachingBar(), Detached->Index());
    Tools->SetDetachingBar(7);
    EXPECT_EQ(Tools->DetachingBar(), -1);
    Tools->SetDetachingBar(-5);
    EXPECT_EQ(Tools->DetachingBar(), -1);
    Tools->SetDetachingBar(Detached->Index());
    Manager->Bars()->Delete(Detached->Index());
    EXPECT_EQ(Tools->DetachingBar(), -1);
    EXPECT_EQ(Tools->GetDetachingToolbar(), nullptr);
}

// The opener keeps its item highlighted while the mouse moves in the menu, even after the
// mouse passed over another entry of the main menu and back.
TEST_F(MenuDetachTest, TheMainMenuKeepsTheOpenersItemSelectedWhileTheMouseIsInTheMenu) {
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    Input.MoveTo(CentreOf(Tools->ItemLinks(), 2));
    testsupport::PumpUntilIdle();
    ASSERT_NE(BarWindow().SelectedControl(), nullptr);
    EXPECT_EQ(BarWindow().SelectedControl()->ItemLink(), Bar->ItemLinks().VisibleItems(0));
    EXPECT_EQ(Menu->SelectedControl()->ItemLink(), Tools->ItemLinks().VisibleItems(2));
}

// Once another window has taken the mouse the drag takes nothing more: the message that ends
// it still reaches a mouse hook set before the drag, as every message the drag does not take.
TEST_F(MenuDetachTest, AHookSetBeforeTheDragSeesTheMoveThatEndsALostDrag) {
    auto& Other = Form->Own<platform::forms::TPanel>();
    Other.SetParent(Form);
    Other.SetBounds(10, 200, 100, 40);
    std::vector<pw::WPARAM> Seen;
    const pw::HHOOK Hook =
        pw::SetWindowsHookEx(pw::WH_MOUSE, [&](int Code, pw::WPARAM W, pw::LPARAM) {
            if (Code == pw::HC_ACTION && W == pw::WM_MOUSEMOVE) Seen.push_back(W);
            return pw::LRESULT{0};
        });
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    const pg::TPoint From = StripCentre(*Menu);
    Input.MoveTo(From);
    Input.Press(From);
    Input.MoveTo({From.X + 5, From.Y});
    testsupport::PumpUntilIdle();
    ASSERT_NE(dxBarDetaching(), nullptr);
    pw::SetCapture(Other.Handle());
    Seen.clear();
    Input.MoveTo({From.X + 8, From.Y});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(dxBarDetaching(), nullptr);
    EXPECT_EQ(Seen, (std::vector<pw::WPARAM>{pw::WM_MOUSEMOVE}))
        << "the move that ended the lost drag was kept from the earlier hook";
    pw::ReleaseCapture();
    Input.Release({From.X + 8, From.Y});
    testsupport::PumpUntilIdle();
    pw::UnhookWindowsHookEx(Hook);
}

// A window that comes up over the drag and takes the mouse (a dialog), or lets it go to no window
// (as a modal dialog does), has ended it where the toolbar is: Esc typed then is the dialog's,
// and the toolbar detached stays up.
TEST_F(MenuDetachTest, EscTypedOnceAnotherWindowTookTheMouseGoesToIt) {
    for (const bool ToNoWindow : {false, true}) {
        SCOPED_TRACE(ToNoWindow ? "to no window" : "to the dialog");
        auto& Dialog = Form->Own<platform::forms::TForm>();
        Dialog.SetBounds(400, 300, 200, 100);
        auto& Field = Dialog.Own<platform::forms::TEdit>();
        Field.SetParent(&Dialog);
        Field.SetBounds(10, 10, 150, 21);
        std::vector<int> Heard;
        Field.OnKeyDown = [&](platform::core::TObject*, platform::forms::WORD& Key,
                              platform::forms::TShiftState) { Heard.push_back(Key); };
        Detached->SetVisible(false);
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Menu = OpenTools();
        ASSERT_NE(Menu, nullptr);
        const pg::TPoint To = BeginStripDrag(*Menu, true);
        ASSERT_NE(dxBarDetaching(), nullptr);
        ASSERT_TRUE(Detached->Visible());
        Dialog.Show();
        Field.SetFocus();
        if (ToNoWindow)
            pw::ReleaseCapture();
        else
            pw::SetCapture(Field.Handle());
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Field.Focused());
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Heard, (std::vector<int>{pw::VK_ESCAPE}));
        EXPECT_EQ(dxBarDetaching(), nullptr);
        EXPECT_FALSE(Manager->IsDragging());
        EXPECT_TRUE(Detached->Visible());
        EXPECT_EQ(pw::GetCapture(), ToNoWindow ? pw::NullHWnd : Field.Handle());
        if (pw::GetCapture() != pw::NullHWnd) pw::ReleaseCapture();
        Input.Release(To);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Detached->Visible());
        Form->FreeComponent(Dialog);
        testsupport::PumpUntilIdle();
    }
}

// The program told to end (WM_QUIT) ends the drag where it stands, before or after the menu
// detached, and the message goes on to the loop that ends the program.
TEST_F(MenuDetachTest, TheProgramEndingEndsTheDragAndTheQuitGoesOn) {
    for (const bool Detach : {false, true}) {
        SCOPED_TRACE(Detach ? "detached" : "not yet detached");
        testsupport::QuitRecorder Quits;
        TdxBarSubMenuControl* Menu = MenuOf(*Tools) ? MenuOf(*Tools) : OpenTools();
        ASSERT_NE(Menu, nullptr);
        const pg::TPoint To = BeginStripDrag(*Menu, Detach);
        ASSERT_NE(dxBarDetaching(), nullptr);
        platform::core::PostMessage(Form->Handle(), pw::WM_QUIT, 0, 0);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(dxBarDetaching(), nullptr);
        EXPECT_FALSE(Manager->IsDragging());
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        EXPECT_EQ(Quits.ExitCodes().size(), 1u);
        EXPECT_EQ(Detached->Visible(), Detach);
        EXPECT_EQ(MenuOf(*Tools) == Menu, !Detach);
        Input.Release(To);
        testsupport::PumpUntilIdle();
    }
}

// The manager, or the sub-item whose menu is dragged off, freed during the drag (by a handler,
// a timer) takes the drag with it: the mouse is given back and no drag is left behind.
class MenuDetachOwnerGoingTest : public MenuDetachTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(MenuDetachOwnerGoingTest, WhatTheDragBelongsToGoingEndsIt) {
    const bool ManagerGoes = GetParam();
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    const pg::TPoint To = BeginStripDrag(*Menu, true);
    ASSERT_NE(dxBarDetaching(), nullptr);
    if (ManagerGoes) {
        Form->FreeComponent(*Manager);
        Manager = nullptr;
    } else {
        Form->FreeComponent(*Tools);
        Tools = nullptr;
    }
    EXPECT_EQ(dxBarDetaching(), nullptr);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    if (Manager) {
        EXPECT_FALSE(Manager->IsDragging());
    }
    Input.MoveTo({To.X + 20, To.Y});
    Input.Release({To.X + 20, To.Y});
    testsupport::PumpUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Owner, MenuDetachOwnerGoingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                             return std::string(Info.param ? "Manager" : "SubItem");
                         });

// The toolbar the menu turns into deleted from the bars during the drag (by a handler, a timer),
// before or after the menu detached, takes the drag with it: the mouse is given back and the
// moves after it reach nothing that went.
TEST_F(MenuDetachTest, TheDetachingToolbarGoingEndsTheDrag) {
    for (const bool Detach : {false, true}) {
        SCOPED_TRACE(Detach ? "detached" : "not yet detached");
        if (!Detached) {
            Detached = Manager->Bars()->Add();
            Detached->SetDockingStyle(dsNone);
            Tools->SetDetachingBar(Detached->Index());
        }
        TdxBarSubMenuControl* Menu = MenuOf(*Tools) ? MenuOf(*Tools) : OpenTools();
        ASSERT_NE(Menu, nullptr);
        const pg::TPoint To = BeginStripDrag(*Menu, Detach);
        ASSERT_NE(dxBarDetaching(), nullptr);
        Manager->Bars()->Delete(Detached->Index());
        Detached = nullptr;
        EXPECT_EQ(dxBarDetaching(), nullptr);
        EXPECT_FALSE(Manager->IsDragging());
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        const pg::TPoint Far{To.X + 200, To.Y + 150};
        Input.MoveTo(Far);
        Input.Release(Far);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(dxBarDetaching(), nullptr);
    }
}

// A detaching handler that lets the program take its input meanwhile (a message, a progress
// window) may see the drag end there: Esc typed then ends it, and what follows the handler must
// not reach into the ended drag.
TEST_F(MenuDetachTest, EscTakenWhileTheDetachingHandlerRunsEndsTheDragSafely) {
    Tools->OnDetaching = [this](platform::core::TObject*) {
        ++Detachings;
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
    };
    TdxBarSubMenuControl* Menu = OpenTools();
    ASSERT_NE(Menu, nullptr);
    const pg::TPoint From = StripCentre(*Menu);
    Input.MoveTo(From);
    Input.Press(From);
    const pg::TPoint To{From.X + 150, From.Y + 120};
    Input.MoveTo(To);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Detachings, 1);
    EXPECT_EQ(dxBarDetaching(), nullptr);
    EXPECT_FALSE(Manager->IsDragging());
    Input.Release(To);
    testsupport::PumpUntilIdle();
}

} // namespace
} // namespace toolkit::bars
