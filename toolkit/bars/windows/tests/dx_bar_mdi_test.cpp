#include "toolkit/bars/windows/dx_bar_mdi.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/dx_bar_popup_menu_links.h"
#include "toolkit/bars/windows/dx_bar_edit_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/bars/model/dx_bar_combo.h"
#include "toolkit/bars/model/dx_bar_edit.h"

#include "platform/core/message_loop.h"
#include "platform/core/timer.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/graphics.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/win/icons.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/system_menu.h"
#include "platform/win/window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// An MDI frame with a main menu ("&File") and one child, shown and active.
class MDIChildMenuTest : public MenuFormFixture {
protected:
    MDIChildMenuTest() : MenuFormFixture(pf::fsMDIForm) {
        pf::Application().SetMainForm(Form);
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        ShowMainMenu();
        Child = &Form->Own<pf::TForm>(pf::fsMDIChild);
        Child->SetBounds(10, 10, 200, 150);
        Child->Show();
        testsupport::PumpUntilIdle();
    }
    ~MDIChildMenuTest() override { pf::Application().SetMainForm(nullptr); }

    TdxBarItemLinks& Links() { return Bar->ItemLinks(); }
    // The user puts the menu bar in use with F10, or opens File's menu (the entry after the
    // child's) with a click.
    void PutMenuBarInUse(bool MenuOpen, TdxBarSubItem& File) {
        if (MenuOpen) {
            Input.Click(CentreOf(Links(), 1));
        } else {
            Input.Key(Qt::Key_F10);
        }
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Manager->IsInMenuMode());
        ASSERT_EQ(MenuOf(File) != nullptr, MenuOpen);
    }
    pg::TPoint ButtonCentre(int Index) {
        const pg::TRect R = BarWindow().GetMDIButtonRect(Index);
        return BarWindow().ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }
    // A close of the child counts in Closes and leaves the child open.
    void KeepOpenCounting(int& Closes) {
        Child->OnClose = [&Closes](pc::TObject*, pf::TCloseAction& Action) {
            ++Closes;
            Action = pf::caNone;
        };
    }
    // The bar window's pixels in R, row by row: what it shows there.
    std::vector<pg::COLORREF> PixelsIn(const pg::TRect& R) {
        std::vector<pg::COLORREF> Pixels;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                Pixels.push_back(ClientPixel(BarWindow(), X, Y));
        return Pixels;
    }

    // The whole bar window shows what a repaint of it draws.
    void ExpectTheBarDrawnAsARepaintDrawsIt() {
        const pg::TRect Whole{0, 0, BarWindow().ClientWidth(), BarWindow().ClientHeight()};
        const auto Shown = PixelsIn(Whole);
        pw::RedrawWindow(BarWindow().Handle(), nullptr, pg::NullObject,
                         pw::RDW_INVALIDATE | pw::RDW_ERASE | pw::RDW_FRAME | pw::RDW_UPDATENOW);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Shown == PixelsIn(Whole)) << "the menu bar is drawn as a repaint draws it";
    }
    // The frame with its usual border and caption buttons, the child maximised or not.
    void StartFrom(bool Maximised) {
        Form->SetBorderStyle(pf::bsSizeable);
        Form->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
        Child->SetWindowState(Maximised ? pf::wsMaximized : pf::wsNormal);
        testsupport::PumpUntilIdle();
    }
    // What the program changes while the user has the frame's menu bar in use.
    struct ProgramChange {
        const char* Name;
        bool MaximisedBefore;
        std::function<void()> Change;
    };

    pf::TForm* Child = nullptr;
};

TEST_F(MDIChildMenuTest, MaximisingPutsTheSystemMenuFirstAndTheButtonsAtTheEnd) {
    EXPECT_EQ(Links().Count(), 1);
    EXPECT_FALSE(BarWindow().HasMDIButtons());
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Links().Count(), 2);
    auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(Entry->Wnd, Child->Handle());
    EXPECT_TRUE(dynamic_cast<TSystemMenuSubItemControl*>(Links().Items(0)->Control()));
    ASSERT_TRUE(BarWindow().HasMDIChildSystemMenu());
    // Three buttons at the right end (before the mark's room), the close button 2 pixels
    // apart, the File entry before them.
    const int W = BarWindow().MDIButtonWidth();
    const int End = BarWindow().ClientWidth() - (BarWindow().HasMark() ? 11 : 0);
    EXPECT_EQ(BarWindow().GetMDIButtonRect(0).Left, End - 3 * W - 2);
    EXPECT_EQ(BarWindow().GetMDIButtonRect(1).Left, End - 2 * W - 2);
    EXPECT_EQ(BarWindow().GetMDIButtonRect(2).Left, End - W);
    EXPECT_EQ(BarWindow().GetMDIButtonRect(2).Right, End);
    EXPECT_LT(Links().Items(1)->ItemRect.Right, BarWindow().GetMDIButtonRect(0).Left);
    EXPECT_TRUE(BarWindow().IsMDIButtonEnabled(0, pw::MF_GRAYED));
    const std::string Png = ::testing::TempDir() + "mdi_main_menu.png";
    EXPECT_TRUE(testsupport::SaveWindowPng(BarWindow().Handle(), Png));

    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Links().Count(), 1);
    EXPECT_FALSE(BarWindow().HasMDIButtons());
    // Nothing internal is left over.
    EXPECT_EQ(Unit.InternalItemCount(), 0);
}

// With the child maximised, Ctrl+F6 brings a second child forward maximised in its turn, and
// closing the maximised child does too: the menu bar shows one system-menu entry, the one of
// the child maximised now, and the caption buttons.
TEST_F(MDIChildMenuTest, TheSystemMenuEntryPassesToTheChildComingForwardMaximised) {
    auto& Second = Form->Own<pf::TForm>(pf::fsMDIChild);
    Second.SetBounds(60, 40, 260, 190);
    Second.Show();
    testsupport::PumpUntilIdle();
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    auto ExpectEntryOf = [&](pf::TForm& Maximised) {
        EXPECT_EQ(Maximised.WindowState(), pf::wsMaximized);
        ASSERT_EQ(Links().Count(), 2);
        auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
        ASSERT_NE(Entry, nullptr);
        EXPECT_EQ(Entry->Wnd, Maximised.Handle());
        EXPECT_TRUE(BarWindow().HasMDIButtons());
    };
    {
        SCOPED_TRACE("Ctrl+F6");
        Input.KeyDown(Qt::Key_Control);
        Input.Key(Qt::Key_F6);
        Input.KeyUp(Qt::Key_Control);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), &Second);
        ExpectEntryOf(Second);
        EXPECT_EQ(Child->WindowState(), pf::wsNormal);
    }
    {
        SCOPED_TRACE("the maximised child closes");
        Second.OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
        Second.Close();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), Child);
        ExpectEntryOf(*Child);
    }
}

// With the child maximised, Ctrl+F6 to a child that comes forward as it is (an icon, or one
// whose border cannot be maximised) restores the child before: the menu bar then shows neither
// the system-menu entry nor the caption buttons, and where the buttons stood it is drawn as
// before the child was maximised.
TEST_F(MDIChildMenuTest, AChildComingForwardAsItIsTakesTheEntryAndTheButtonsAway) {
    struct Case {
        const char* Name;
        std::function<void(pf::TForm&)> Make;
    };
    const Case Cases[] = {
        {"an icon", [](pf::TForm& F) { F.SetWindowState(pf::wsMinimized); }},
        {"a dialog border", [](pf::TForm& F) { F.SetBorderStyle(pf::bsDialog); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto& Second = Form->Own<pf::TForm>(pf::fsMDIChild);
        Second.SetBounds(60, 40, 260, 190);
        Second.Show();
        C.Make(Second);
        Child->SetWindowState(pf::wsNormal);
        Child->SetFocus();
        testsupport::PumpUntilIdle();
        const pg::TRect Whole{0, 0, BarWindow().ClientWidth(), BarWindow().ClientHeight()};
        const auto Before = PixelsIn(Whole);
        Child->SetWindowState(pf::wsMaximized);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), Child);
        ASSERT_TRUE(BarWindow().HasMDIButtons());
        Input.KeyDown(Qt::Key_Control);
        Input.Key(Qt::Key_F6);
        Input.KeyUp(Qt::Key_Control);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), &Second);
        EXPECT_EQ(Child->WindowState(), pf::wsNormal);
        EXPECT_NE(Second.WindowState(), pf::wsMaximized);
        EXPECT_EQ(Links().Count(), 1);
        EXPECT_FALSE(BarWindow().HasMDIButtons());
        EXPECT_FALSE(BarWindow().HasMDIChildSystemMenu());
        EXPECT_TRUE(Before == PixelsIn(Whole)) << "the menu bar shows as before the maximising";
        Second.OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
        Second.Close();
        testsupport::PumpUntilIdle();
    }
}

// The maximised child closed: when the child coming forward is maximised in its turn the menu
// bar shows the same entry place and caption buttons as before, drawn alike; when it is a
// dialog-bordered child, which comes forward at its own size, the menu bar shows neither and is
// drawn as before the first child was maximised.
TEST_F(MDIChildMenuTest, ClosingTheMaximisedChildLeavesTheButtonsOnlyForAChildMaximisedInItsTurn) {
    for (const bool Dialog : {false, true}) {
        SCOPED_TRACE(Dialog ? "a dialog-bordered child comes forward" : "a child comes forward");
        auto& Next = Form->Own<pf::TForm>(pf::fsMDIChild);
        Next.SetBounds(60, 40, 260, 190);
        if (Dialog) Next.SetBorderStyle(pf::bsDialog);
        Next.Show();
        testsupport::PumpUntilIdle();
        auto& Closing = Form->Own<pf::TForm>(pf::fsMDIChild);
        Closing.SetBounds(30, 20, 230, 170);
        Closing.OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
        Closing.Show();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), &Closing);
        const pg::TRect Whole{0, 0, BarWindow().ClientWidth(), BarWindow().ClientHeight()};
        const auto Unmaximised = PixelsIn(Whole);
        Closing.SetWindowState(pf::wsMaximized);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(BarWindow().HasMDIButtons());
        const pg::TRect Buttons{BarWindow().GetMDIButtonRect(0).Left, 0,
                                BarWindow().GetMDIButtonRect(2).Right, BarWindow().ClientHeight()};
        const auto MaximisedButtons = PixelsIn(Buttons);
        Closing.Close();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), &Next);
        if (Dialog) {
            EXPECT_NE(Next.WindowState(), pf::wsMaximized);
            EXPECT_FALSE(BarWindow().HasMDIButtons());
            EXPECT_EQ(Links().Count(), 1);
            EXPECT_TRUE(Unmaximised == PixelsIn(Whole)) << "drawn as before the maximising";
        } else {
            EXPECT_EQ(Next.WindowState(), pf::wsMaximized);
            ASSERT_TRUE(BarWindow().HasMDIButtons());
            EXPECT_EQ(Links().Count(), 2);
            EXPECT_TRUE(MaximisedButtons == PixelsIn(Buttons)) << "the buttons drawn alike";
        }
        Next.OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
        Next.Close();
        Child->SetWindowState(pf::wsNormal);
        testsupport::PumpUntilIdle();
    }
}

// The main menu bar reset from its design while a child is maximised, whole or only its links:
// the child's system-menu entry stays first.
TEST_F(MDIChildMenuTest, AResetMainMenuKeepsTheSystemMenuEntryFirst) {
    Manager->Name = "Bars";
    dynamic_cast<TdxBarSubItem*>(Links().Items(0)->Item())->Name = "File1";
    auto& Edit = Form->Own<TdxBarSubItem>();
    Edit.Name = "Edit1";
    Edit.SetCaption("&Edit");
    Manager->DesignRoutine = [](pf::TForm& Design) {
        auto& M = Design.Own<TdxBarManager>();
        M.Name = "Bars";
        TdxBar& Menu = *M.Bars()->Add();
        Menu.SetCaption("Main Menu");
        Menu.SetIsMainMenu(true);
        Menu.SetDockingStyle(dsTop);
        for (const char* Name : {"File1", "Edit1"}) {
            auto& S = Design.Own<TdxBarSubItem>();
            S.Name = Name;
            Menu.ItemLinks().Add(&S);
        }
        Menu.SetVisible(true);
    };
    Bar->SetDesignIdentity(0);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    TdxBarItem* Entry = Links().Items(0)->Item();
    ASSERT_NE(dynamic_cast<TSystemMenuSubItem*>(Entry), nullptr);
    for (const bool Full : {false, true}) {
        SCOPED_TRACE(Full ? "whole bar" : "links only");
        Manager->UseFullReset = Full;
        Bar->Reset();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Links().Count(), 3);
        EXPECT_EQ(Links().Items(0)->Item(), Entry);
        EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"", "&File", "&Edit"}));
    }
    // The whole bar was shown again: the entry is drawn first.
    EXPECT_TRUE(dynamic_cast<TSystemMenuSubItemControl*>(Links().Items(0)->Control()));
    // Links the program copies from another bar keep it first too.
    TdxBar& Other = *Manager->Bars()->Add();
    Sub(Other.ItemLinks(), "&Help");
    Links().Assign(Other.ItemLinks());
    EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"", "&Help"}));
    // Restored, the entry goes as always.
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ItemCaptions(Links()), (std::vector<std::string>{"&Help"}));
}

// The last entry aligned right ends where the child's buttons begin, on their line.
TEST_F(MDIChildMenuTest, AnEntryAlignedRightLeavesTheButtonsTheirRoom) {
    TdxBarSubItem& Help = Sub(Links(), "&Help");
    Help.SetAlign(iaRight);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    ASSERT_EQ(Links().Items(2)->Item(), &Help);
    const pg::TRect Entry = Links().Items(2)->ItemRect;
    const pg::TRect Button = BarWindow().GetMDIButtonRect(0);
    EXPECT_EQ(Entry.Right, Button.Left);
    EXPECT_EQ(Entry.Top, Links().Items(1)->ItemRect.Top) << "on the first line still";
    EXPECT_GT(Entry.Left, Links().Items(1)->ItemRect.Right) << "aligned right, not left";
}

TEST_F(MDIChildMenuTest, TheEntryListsTheChildsCommandsAndCloseClosesIt) {
    int Closes = 0;
    KeepOpenCounting(Closes);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(Entry, nullptr);
    Input.Click(CentreOf(Links(), 0));
    testsupport::PumpUntilIdle();
    TdxBarItemLinks& Menu = Entry->ItemLinks();
    std::vector<std::string> Captions;
    int CloseIndex = -1;
    for (int I = 0; I < Menu.Count(); ++I) {
        TdxBarItem* Item = Menu.Items(I)->Item();
        std::string Text = Item->Caption();
        if (!Item->Enabled()) Text = "~" + Text;
        if (Item->ShortCut() != 0) Text += " " + pf::ShortCutToText(Item->ShortCut());
        if (Menu.Items(I)->BeginGroup()) Text = "| " + Text;
        if (Item->Caption() == "&Close") CloseIndex = I;
        Captions.push_back(Text);
    }
    EXPECT_EQ(Captions, (std::vector<std::string>{
                            "&Restore Ctrl+F5", "~&Move Ctrl+F7", "~&Size Ctrl+F8", "Mi&nimize",
                            "~Ma&ximize Ctrl+F10", "| &Close Ctrl+F4", "| Nex&t Ctrl+F6"}));
    ASSERT_GE(CloseIndex, 0);
    ASSERT_NE(Menu.BarControl(), nullptr);
    // "Ctrl+F4" stands in the Close row's shortcut column: right-aligned to the row's right
    // edge less the row's height and 5, the arrow column beyond it left clear.
    {
        TCustomdxBarControl& Window = *Menu.BarControl();
        const pg::TRect Row = Menu.Items(CloseIndex)->ItemRect;
        const int ColumnRight = Row.Right - Row.Height() - 5;
        const auto Surface = pw::WindowSurface(Window.Handle());
        const pg::TPoint Client = Window.ClientToScreen({0, 0});
        const pg::TPoint Origin = Window.WindowToScreen({0, 0});
        auto Ink = [&](int X, int Y) {
            const pg::COLORREF C = pg::PixelToColor(
                Surface->Pixel(X + Client.X - Origin.X, Y + Client.Y - Origin.Y) & 0xFFFFFF);
            return pg::GetRValue(C) < 64 && pg::GetGValue(C) < 64 && pg::GetBValue(C) < 64;
        };
        int InColumn = 0, Beyond = 0;
        for (int Y = Row.Top; Y < Row.Bottom; ++Y) {
            for (int X = ColumnRight - 40; X < ColumnRight; ++X)
                InColumn += Ink(X, Y);
            for (int X = ColumnRight; X < Row.Right; ++X)
                Beyond += Ink(X, Y);
        }
        EXPECT_GT(InColumn, 10);
        EXPECT_EQ(Beyond, 0);
        EXPECT_TRUE(testsupport::SaveWindowPng(Window.Handle(),
                                               ::testing::TempDir() + "mdi_system_menu.png"));
    }
    Input.Click(CentreOf(Menu, CloseIndex));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Closes, 1);
}

TEST_F(MDIChildMenuTest, TheButtonsRunTheChildsCommands) {
    struct Case {
        const char* Name;
        int Button;
        pf::TWindowState After;
        int Closes;
    };
    const Case Cases[] = {{"minimise", 0, pf::wsMinimized, 0},
                          {"restore", 1, pf::wsNormal, 0},
                          {"close", 2, pf::wsMaximized, 1}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        int Closes = 0;
        KeepOpenCounting(Closes);
        Child->SetWindowState(pf::wsMaximized);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(BarWindow().HasMDIButtons());
        // A press that leaves the button before the release does nothing.
        Input.Press(ButtonCentre(C.Button));
        EXPECT_EQ(BarWindow().PressedMDIButton(), C.Button);
        Input.MoveTo(BarWindow().ClientToScreen({2, 2}));
        Input.Release(BarWindow().ClientToScreen({2, 2}));
        EXPECT_EQ(Child->WindowState(), pf::wsMaximized);
        Input.Click(ButtonCentre(C.Button));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Child->WindowState(), C.After);
        EXPECT_EQ(Closes, C.Closes);
        Child->SetWindowState(pf::wsNormal);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Links().Count(), 1);
    }
}

// The maximised child's caption buttons on the frame's menu bar follow the child's new caption
// buttons at once: without minimise and maximise boxes the minimise button is greyed on the
// screen as a repaint of the bar draws it, and a click on it leaves the child maximised; with
// the boxes back it is drawn and works as before.
TEST_F(MDIChildMenuTest, TheButtonsOnTheBarFollowTheMaximisedChildsNewCaptionButtonsAtOnce) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    const pg::TRect Minimise = BarWindow().GetMDIButtonRect(0);
    const auto Before = PixelsIn(Minimise);
    Child->SetBorderIcons(pf::biSystemMenu);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(BarWindow().IsMDIButtonEnabled(0, pw::MF_GRAYED | pw::MF_DISABLED));
    const auto Greyed = PixelsIn(Minimise);
    EXPECT_NE(Greyed, Before) << "the button looks greyed";
    pw::RedrawWindow(BarWindow().Handle(), nullptr, pg::NullObject,
                     pw::RDW_INVALIDATE | pw::RDW_ERASE | pw::RDW_FRAME | pw::RDW_UPDATENOW);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Greyed, PixelsIn(Minimise)) << "as a repaint of the bar draws it";
    Input.Click(ButtonCentre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Child->WindowState(), pf::wsMaximized);
    Child->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(PixelsIn(Minimise), Before);
    Input.Click(ButtonCentre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Child->WindowState(), pf::wsMinimized);
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// With the child maximised, Ctrl+F6 hands the maximised state to a second child without a
// minimise box, and back: each time the menu bar's minimise button shows as the child maximised
// now has it (greyed for the second, as a repaint draws it; as before for the first) and does
// what that child's button does.
TEST_F(MDIChildMenuTest, TheButtonsFollowTheChildTheMaximisedStatePassesTo) {
    auto& Second = Form->Own<pf::TForm>(pf::fsMDIChild);
    Second.SetBounds(60, 40, 260, 190);
    Second.SetBorderIcons(pf::biSystemMenu | pf::biMaximize);
    Second.Show();
    testsupport::PumpUntilIdle();
    Child->SetFocus();
    testsupport::PumpUntilIdle();
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    const pg::TRect Minimise = BarWindow().GetMDIButtonRect(0);
    const auto Before = PixelsIn(Minimise);
    auto CtrlF6 = [&] {
        Input.KeyDown(Qt::Key_Control);
        Input.Key(Qt::Key_F6);
        Input.KeyUp(Qt::Key_Control);
        testsupport::PumpUntilIdle();
    };
    CtrlF6();
    ASSERT_EQ(Form->ActiveMDIChild(), &Second);
    ASSERT_EQ(Second.WindowState(), pf::wsMaximized);
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    EXPECT_EQ(BarWindow().GetMDIButtonRect(0), Minimise);
    EXPECT_FALSE(BarWindow().IsMDIButtonEnabled(0, pw::MF_GRAYED | pw::MF_DISABLED));
    const auto Greyed = PixelsIn(Minimise);
    EXPECT_NE(Greyed, Before) << "the button looks greyed";
    pw::RedrawWindow(BarWindow().Handle(), nullptr, pg::NullObject,
                     pw::RDW_INVALIDATE | pw::RDW_ERASE | pw::RDW_FRAME | pw::RDW_UPDATENOW);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Greyed, PixelsIn(Minimise)) << "as a repaint of the bar draws it";
    Input.Click(ButtonCentre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Second.WindowState(), pf::wsMaximized) << "a greyed button does nothing";
    CtrlF6();
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    ASSERT_EQ(Child->WindowState(), pf::wsMaximized);
    EXPECT_EQ(PixelsIn(Minimise), Before);
    Input.Click(ButtonCentre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Child->WindowState(), pf::wsMinimized);
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// The maximised child's caption buttons changing while the user is in the frame's menu bar (File
// selected by F10, or File's menu open) leave that use as it was: File stays selected, its menu
// open, the menu bar in use.
TEST_F(MDIChildMenuTest, TheMaximisedChildsNewCaptionButtonsLeaveTheMenuBarInUseAsItWas) {
    auto* File = dynamic_cast<TdxBarSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(File, nullptr);
    Button(File->ItemLinks(), "&Open");
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    for (const bool MenuOpen : {false, true}) {
        SCOPED_TRACE(MenuOpen ? "File's menu open" : "F10");
        PutMenuBarInUse(MenuOpen, *File);
        if (HasFatalFailure()) return;
        ASSERT_NE(BarWindow().SelectedControl(), nullptr);
        Child->SetBorderIcons(MenuOpen ? pf::biSystemMenu | pf::biMinimize | pf::biMaximize
                                       : pf::biSystemMenu);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Manager->IsInMenuMode());
        EXPECT_EQ(MenuOf(*File) != nullptr, MenuOpen);
        TdxBarItemControl* Selected = BarWindow().SelectedControl();
        EXPECT_TRUE(Selected != nullptr && Selected->ItemLink() == Links().Items(1))
            << "File stays selected";
        for (int I = 0; I < 2 && Manager->IsInMenuMode(); ++I) {
            Input.Key(Qt::Key_Escape);
            testsupport::PumpUntilIdle();
        }
    }
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// File's menu, open from the frame's menu bar, while a timer's handler changes the frame's border
// style or caption buttons, or maximises or restores the child (the icon entry coming or going
// before File): the menu either stays open under File and runs its command, or closes with the
// menu bar out of use; either way the menu bar is drawn as a repaint draws it.
TEST_F(MDIChildMenuTest, AMenuOpenWhileTheProgramChangesTheFrameOrTheChildStaysUsableOrCloses) {
    auto* File = dynamic_cast<TdxBarSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(File, nullptr);
    int Opens = 0;
    Button(File->ItemLinks(), "&Open").OnClick = [&](pc::TObject*) { ++Opens; };
    const ProgramChange Cases[] = {
        {"the frame's border style", false, [&] { Form->SetBorderStyle(pf::bsSingle); }},
        {"the frame's caption buttons", false, [&] { Form->SetBorderIcons(pf::biSystemMenu); }},
        {"the child maximised", false, [&] { Child->SetWindowState(pf::wsMaximized); }},
        {"the child restored", true, [&] { Child->SetWindowState(pf::wsNormal); }},
    };
    for (const ProgramChange& C : Cases) {
        SCOPED_TRACE(C.Name);
        StartFrom(C.MaximisedBefore);
        const int FileIndex = C.MaximisedBefore ? 1 : 0;
        ASSERT_EQ(Links().Items(FileIndex)->Item(), File);
        Input.Click(CentreOf(Links(), FileIndex));
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        // Where the menu hangs from File's entry.
        auto Offset = [&] {
            pw::TRect M;
            pw::GetWindowRect(MenuOf(*File)->Handle(), &M);
            const int I = Links().Items(0)->Item() == File ? 0 : 1;
            const pg::TPoint Entry = BarWindow().ClientToScreen(
                {Links().Items(I)->ItemRect.Left, Links().Items(I)->ItemRect.Bottom});
            return pg::TPoint{M.Left - Entry.X, M.Top - Entry.Y};
        };
        const pg::TPoint Hang = Offset();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(C.Change));

        ExpectTheBarDrawnAsARepaintDrawsIt();

        if (MenuOf(*File) != nullptr) {
            EXPECT_TRUE(pw::IsWindowVisible(MenuOf(*File)->Handle()));
            EXPECT_TRUE(Manager->IsInMenuMode());
            const pg::TPoint After = Offset();
            EXPECT_EQ(After.X, Hang.X) << "the menu still hangs under File";
            EXPECT_EQ(After.Y, Hang.Y) << "the menu still hangs under File";
            Input.Click(CentreOf(File->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Opens, 1) << "its command runs";
            EXPECT_FALSE(Manager->IsInMenuMode()) << "and the menus close";
            Opens = 0;
        } else {
            EXPECT_FALSE(Manager->IsInMenuMode()) << "closed, the menu bar is out of use";
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        }
        EXPECT_EQ(MenuOf(*File), nullptr);
        if (Manager->IsInMenuMode()) CloseMenus();
    }
    Form->SetBorderStyle(pf::bsSizeable);
    Form->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// The frame's menu bar put in use with F10 (File selected, no menu open) while a timer's handler
// changes the frame's border or caption buttons, or maximises or restores the child (the icon
// entry coming or going before File): File stays selected and Down opens its menu, or the menu
// bar is out of use and the keys reach the field again.
TEST_F(MDIChildMenuTest, TheMenuBarInUseWhileTheProgramChangesTheFrameOrTheChildKeepsFileOrEnds) {
    auto* File = dynamic_cast<TdxBarSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(File, nullptr);
    Button(File->ItemLinks(), "&Open");
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 10, 80, 20);
    const ProgramChange Cases[] = {
        {"the frame's border, a dialog's", false, [&] { Form->SetBorderStyle(pf::bsDialog); }},
        {"the frame's border, none", false, [&] { Form->SetBorderStyle(pf::bsNone); }},
        {"the frame's border, a tool window's", false,
         [&] { Form->SetBorderStyle(pf::bsToolWindow); }},
        {"the frame's caption buttons", false, [&] { Form->SetBorderIcons(pf::biSystemMenu); }},
        {"the child maximised", false, [&] { Child->SetWindowState(pf::wsMaximized); }},
        {"the child restored", true, [&] { Child->SetWindowState(pf::wsNormal); }},
    };
    for (const ProgramChange& C : Cases) {
        SCOPED_TRACE(C.Name);
        StartFrom(C.MaximisedBefore);
        Input.Click(Field.ClientToScreen({5, 5}));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(pw::GetFocus(), Field.Handle());
        Field.SetText("");
        Input.Key(Qt::Key_F10);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Manager->IsInMenuMode());
        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(C.Change));
        ExpectTheBarDrawnAsARepaintDrawsIt();
        if (Manager->IsInMenuMode()) {
            TdxBarItemControl* Selected = BarWindow().SelectedControl();
            EXPECT_TRUE(Selected != nullptr && Selected->ItemLink()->Item() == File)
                << "File stays selected";
            Input.Key(Qt::Key_Down);
            testsupport::PumpUntilIdle();
            EXPECT_NE(MenuOf(*File), nullptr) << "Down opens File's menu";
            for (int I = 0; I < 2 && Manager->IsInMenuMode(); ++I) {
                Input.Key(Qt::Key_Escape);
                testsupport::PumpUntilIdle();
            }
        }
        EXPECT_FALSE(Manager->IsInMenuMode());
        if (Manager->IsInMenuMode()) CloseMenus();
        Input.Click(Field.ClientToScreen({5, 5}));
        testsupport::PumpUntilIdle();
        Field.SetText("");
        Input.Key(Qt::Key_X, "x");
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Field.Text(), "x");
    }
    Form->SetBorderStyle(pf::bsSizeable);
    Form->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// The maximised child's caption buttons changing while the user types in an edit of the frame's
// menu bar leave the typing where it was: the edit keeps the keys, and what is typed before and
// after the change makes its text.
TEST_F(MDIChildMenuTest, TheMaximisedChildsNewCaptionButtonsLeaveTheMenuBarsEditTypedIn) {
    auto& Name = Form->Own<TdxBarEdit>();
    Links().Add(&Name);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    const int Index = Links().Count() - 1;
    ASSERT_EQ(Links().Items(Index)->Item(), &Name);
    Input.Click(CentreOf(Links(), Index));
    testsupport::PumpUntilIdle();
    auto* Control = dynamic_cast<TdxBarEditControl*>(Links().Items(Index)->Control());
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Input.Key(Qt::Key_A, "a");
    testsupport::PumpUntilIdle();
    Child->SetBorderIcons(pf::biSystemMenu);
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_B, "b");
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Name.Text(), "ab");
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// The maximised child losing its window menu (no caption buttons at all) takes its icon entry and
// its buttons off the frame's menu bar; given it back, both come back.
TEST_F(MDIChildMenuTest, TheMaximisedChildsEntryGoesAndComesBackWithItsWindowMenu) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_NE(dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item()), nullptr);
    Child->SetBorderIcons(0);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetSystemMenu(Child->Handle(), false), nullptr);
    EXPECT_EQ(Links().Count(), 1);
    EXPECT_EQ(dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item()), nullptr);
    EXPECT_FALSE(BarWindow().HasMDIButtons());
    Child->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Links().Count(), 2);
    EXPECT_NE(dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item()), nullptr);
    EXPECT_TRUE(BarWindow().HasMDIButtons());
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// A cancel-mode message while a button is held ends the press: the release over the button
// then runs nothing.
TEST_F(MDIChildMenuTest, CancelModeEndsAButtonPress) {
    int Closes = 0;
    KeepOpenCounting(Closes);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    Input.Press(ButtonCentre(2));
    ASSERT_EQ(BarWindow().PressedMDIButton(), 2);
    ASSERT_EQ(pw::GetCapture(), BarWindow().Handle());
    pc::SendMessage(BarWindow().Handle(), pw::WM_CANCELMODE, 0, 0);
    EXPECT_EQ(BarWindow().PressedMDIButton(), -1);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    Input.Release(ButtonCentre(2));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Closes, 0);
    EXPECT_EQ(Child->WindowState(), pf::wsMaximized);
}

// The press that closed a drop-down menu, whose release is ignored, presses no button either.
TEST_F(MDIChildMenuTest, AnIgnoredPressLeavesTheButtonsUp) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    BarWindow().IgnoreNextButtonUp = true;
    Input.Press(ButtonCentre(2));
    EXPECT_EQ(BarWindow().PressedMDIButton(), -1);
    Input.Release(ButtonCentre(2));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(BarWindow().IgnoreNextButtonUp);
    EXPECT_EQ(Child->WindowState(), pf::wsMaximized);
}

// On a floating main menu the child's buttons are buttons, not the drag area: a press holds
// the button and moves nothing.
TEST_F(MDIChildMenuTest, OnAFloatingMenuBarTheButtonsPressRatherThanDrag) {
    Bar->SetFloatLeft(300);
    Bar->SetFloatTop(250);
    // Wide enough for the entry and the three buttons in one line.
    Bar->SetFloatClientWidth(200);
    Bar->SetDockingStyle(dsNone);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(BarWindow().DockingStyle(), dsNone);
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    const pg::TRect Before = BarWindow().BoundsRect();
    Input.Press(ButtonCentre(1));
    EXPECT_EQ(BarWindow().PressedMDIButton(), 1);
    EXPECT_FALSE(BarWindow().Dragging());
    Input.MoveTo({ButtonCentre(1).X + 40, ButtonCentre(1).Y + 40});
    Input.Release({ButtonCentre(1).X + 40, ButtonCentre(1).Y + 40});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(BarWindow().BoundsRect(), Before);
    EXPECT_EQ(Child->WindowState(), pf::wsMaximized);
}

// A floating main menu with a maximised child's buttons takes each new look's frame round its
// entries and the buttons: none of them cut off, the frame the look's own.
TEST_F(MDIChildMenuTest, ANewLookFitsAFloatingMenuBarRoundItsEntriesAndTheChildsButtons) {
    Bar->SetFloatLeft(300);
    Bar->SetFloatTop(250);
    Bar->SetFloatClientWidth(200);
    Bar->SetDockingStyle(dsNone);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsXP, bmsEnhanced, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        TdxBarControl& W = BarWindow();
        ASSERT_EQ(W.DockingStyle(), dsNone);
        ASSERT_TRUE(W.HasMDIButtons());
        EXPECT_EQ(W.Width() - W.ClientWidth(), Bar->GetNonClientWidth(dsNone));
        EXPECT_EQ(W.Height() - W.ClientHeight(), Bar->GetNonClientHeight(dsNone));
        for (int I = 0; I < Links().VisibleItemCount(); ++I) {
            const pg::TRect R = Links().VisibleItems(I)->ItemRect;
            EXPECT_LE(R.Right, W.ClientWidth()) << "entry " << I;
            EXPECT_LE(R.Bottom, W.ClientHeight()) << "entry " << I;
        }
        for (int I = 0; I < 3; ++I) {
            const pg::TRect R = W.GetMDIButtonRect(I);
            EXPECT_GE(R.Left, 0) << "button " << I;
            EXPECT_LE(R.Right, W.ClientWidth()) << "button " << I;
            EXPECT_LE(R.Bottom, W.ClientHeight()) << "button " << I;
        }
    }
}

// The child's buttons take their room in the bar's size: at the end of the one line, at the
// end of a wrapped bar's last line while they fit there, else in a line of their own.
TEST_F(MDIChildMenuTest, TheButtonsCountInTheBarsSize) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    TdxBarControl& W = BarWindow();
    ASSERT_TRUE(W.HasMDIButtons());
    const int Buttons = W.GetMDIButtonsLength();
    // The mark keeps its room at the end of the bar.
    const int ItemsEnd =
        Links().Items(Links().Count() - 1)->ItemRect.Right + (W.HasMark() ? 11 : 0);
    const int Row = W.CalcSizeForLimit(dsTop, -1).cy;
    EXPECT_EQ(W.CalcSizeForLimit(dsTop, -1).cx, ItemsEnd + Buttons);

    Bar->SetMultiLine(true);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(W.CalcSizeForLimit(dsTop, ItemsEnd + Buttons).cy, Row);
    EXPECT_EQ(W.CalcSizeForLimit(dsTop, ItemsEnd + Buttons - 1).cy, Row + W.MDIButtonHeight());
    // Laid out so narrow, the buttons stand below the items.
    const int Wider = W.ClientWidth() - (ItemsEnd + Buttons / 2);
    Form->SetBounds(Form->Left(), Form->Top(), Form->Width() - Wider, Form->Height());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(W.ClientWidth(), ItemsEnd + Buttons / 2);
    EXPECT_EQ(W.ClientHeight(), Row + W.MDIButtonHeight());
    for (int I = 0; I < 3; ++I) {
        const pg::TRect R = W.GetMDIButtonRect(I);
        EXPECT_GE(R.Top, Links().Items(0)->ItemRect.Bottom) << I;
        EXPECT_LE(R.Bottom, W.ClientHeight()) << I;
    }
}

// The mouse leaving the bar upward from the hot close button leaves no button lit.
TEST_F(MDIChildMenuTest, LeavingTheBarFromTheCloseButtonClearsItsHotLook) {
    // The flat look draws a hot button apart from a normal one.
    Manager->SetStyle(bmsFlat);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    const pg::TRect R = BarWindow().GetMDIButtonRect(2);
    auto Face = [&] { return PixelsIn(R); };
    const std::vector<pg::COLORREF> Normal = Face();
    Input.MoveTo(ButtonCentre(2));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(BarWindow().HotMDIButton(), 2);
    ASSERT_NE(Face(), Normal);
    pg::TRect Frame;
    ASSERT_TRUE(pw::GetWindowRect(BarWindow().Handle(), &Frame));
    Input.MoveTo({ButtonCentre(2).X, Frame.Top - 3});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(BarWindow().HotMDIButton(), -1);
    EXPECT_EQ(Face(), Normal);
}

// A press on the child's close button while the menu bar is in use (by the keyboard, or with
// File's menu open) ends that use first: the menu closes, File is drawn plain again, and the
// button runs its command.
TEST_F(MDIChildMenuTest, APressOnAButtonEndsTheMenuBarsUseAndRunsIt) {
    auto* File = dynamic_cast<TdxBarSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(File, nullptr);
    Button(File->ItemLinks(), "&Open");
    int Closes = 0;
    KeepOpenCounting(Closes);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    auto Pixels = [&] { return PixelsIn(Links().Items(1)->ItemRect); };
    const std::vector<pg::COLORREF> Plain = Pixels();
    for (const bool MenuOpen : {false, true}) {
        SCOPED_TRACE(MenuOpen ? "File's menu open" : "F10");
        PutMenuBarInUse(MenuOpen, *File);
        if (HasFatalFailure()) return;
        const int Before = Closes;
        Input.MoveTo(ButtonCentre(2));
        Input.Press(ButtonCentre(2));
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_FALSE(BarWindow().Active());
        EXPECT_EQ(MenuOf(*File), nullptr);
        EXPECT_EQ(BarWindow().PressedMDIButton(), 2);
        Input.Release(ButtonCentre(2));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Closes, Before + 1);
        Input.MoveTo(BarWindow().ClientToScreen({BarWindow().ClientWidth() / 2, 2}));
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Pixels() == Plain) << "File is drawn plain";
    }
}

// While the menu bar is in use, the child's buttons still light up under the pointer.
TEST_F(MDIChildMenuTest, AButtonLightsUpUnderThePointerWhileTheBarIsInUse) {
    Manager->SetStyle(bmsFlat);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    const pg::TRect R = BarWindow().GetMDIButtonRect(0);
    auto Face = [&] { return PixelsIn(R); };
    const std::vector<pg::COLORREF> Normal = Face();
    Input.Key(Qt::Key_F10);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(BarWindow().Active());
    Input.MoveTo(ButtonCentre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(BarWindow().HotMDIButton(), 0);
    EXPECT_NE(Face(), Normal);
    EXPECT_TRUE(BarWindow().Active());
}

// A main menu bar floated before a child is maximised grows to hold the child's buttons.
TEST_F(MDIChildMenuTest, AFloatingMenuBarGrowsToHoldTheButtonsOfAChildMaximisedLater) {
    Bar->SetFloatLeft(300);
    Bar->SetFloatTop(250);
    Bar->SetDockingStyle(dsNone);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(BarWindow().DockingStyle(), dsNone);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    TdxBarControl& W = BarWindow();
    ASSERT_TRUE(W.HasMDIButtons());
    for (int I = 0; I < 3; ++I) {
        const pg::TRect R = W.GetMDIButtonRect(I);
        EXPECT_GE(R.Left, 0) << I;
        EXPECT_GE(R.Top, 0) << I;
        EXPECT_LE(R.Right, W.ClientWidth()) << I;
        EXPECT_LE(R.Bottom, W.ClientHeight()) << I;
        for (int J = 0; J < Links().VisibleItemCount(); ++J) {
            const pg::TRect Item = Links().VisibleItems(J)->ItemRect;
            pg::TRect Both;
            EXPECT_FALSE(pg::IntersectRect(Both, R, Item)) << I << " over " << J;
        }
    }
    int Closes = 0;
    KeepOpenCounting(Closes);
    Input.Click(ButtonCentre(2));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Closes, 1);
}

// The entry draws the child's own small icon over the bar: its transparent part shows the bar.
TEST_F(MDIChildMenuTest, TheEntryShowsTheChildsIconOverTheBar) {
    // 32 pixels square, red, its left quarter transparent.
    pf::TBitmap Color, Mask;
    Color.SetSize(32, 32);
    Color.Canvas().Brush().SetColor(pg::clRed);
    Color.Canvas().FillRect({0, 0, 32, 32});
    Mask.SetSize(32, 32);
    Mask.Canvas().Brush().SetColor(pg::clBlack);
    Mask.Canvas().FillRect({0, 0, 32, 32});
    Mask.Canvas().Brush().SetColor(pg::clWhite);
    Mask.Canvas().FillRect({0, 0, 8, 32});
    pw::ICONINFO Info;
    Info.hbmColor = Color.Handle();
    Info.hbmMask = Mask.Handle();
    Child->Icon().SetHandle(pw::CreateIconIndirect(&Info));
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item()));
    const pg::TRect R = Links().Items(0)->ItemRect;
    const int Left = R.Left + (R.Width() - 16) / 2, Top = R.Top + (R.Height() - 16) / 2;
    // The bar's own background, between the last entry and the child's buttons.
    const pg::COLORREF Ground =
        ClientPixel(BarWindow(), Links().Items(1)->ItemRect.Right + 4, Top + 8);
    ASSERT_NE(Ground, pg::RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(BarWindow(), Left + 10, Top + 8), pg::RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(BarWindow(), Left + 15, Top + 15), pg::RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(BarWindow(), Left, Top + 8), Ground);
    EXPECT_EQ(ClientPixel(BarWindow(), Left + 1, Top), Ground);
}

// A 32-pixel square icon all in one colour, for telling children apart by their entries.
pw::HICON SolidIcon(pg::COLORREF Colour) {
    pf::TBitmap Picture, Mask;
    Picture.SetSize(32, 32);
    Picture.Canvas().Brush().SetColor(Colour);
    Picture.Canvas().FillRect({0, 0, 32, 32});
    Mask.SetSize(32, 32);
    Mask.Canvas().Brush().SetColor(pg::clBlack);
    Mask.Canvas().FillRect({0, 0, 32, 32});
    pw::ICONINFO Info;
    Info.hbmColor = Picture.Handle();
    Info.hbmMask = Mask.Handle();
    return pw::CreateIconIndirect(&Info);
}

// The icon entry first in the frame's menu bar always stands for the maximised child as it is
// now: after a new icon is set on it, after another child is maximised in its place, and after
// its window menu is taken away and given back, the entry draws that child's icon (at once, and
// as a repaint of the bar draws it), and its menu, opened by a click, closes that child.
TEST_F(MDIChildMenuTest, TheEntryFollowsTheMaximisedChildsIconAndWindow) {
    pf::TForm* Second = &Form->Own<pf::TForm>(pf::fsMDIChild);
    Second->SetBounds(30, 30, 200, 150);
    Second->Show();
    int FirstCloses = 0, SecondCloses = 0;
    KeepOpenCounting(FirstCloses);
    Second->OnClose = [&](pc::TObject*, pf::TCloseAction& Action) {
        ++SecondCloses;
        Action = pf::caNone;
    };
    const pg::COLORREF Red = pg::RGB(255, 0, 0), Blue = pg::RGB(0, 0, 255),
                       Green = pg::RGB(0, 128, 0);
    struct Case {
        const char* Name;
        std::function<pf::TForm*()> Change;
        pg::COLORREF Colour;
    };
    const Case Cases[] = {
        {"a new icon set while maximised",
         [&] {
             Child->Icon().SetHandle(SolidIcon(Blue));
             return Child;
         },
         Blue},
        {"another child maximised in its place",
         [&] {
             Second->Icon().SetHandle(SolidIcon(Green));
             Second->SetWindowState(pf::wsMaximized);
             Second->BringToFront();
             return Second;
         },
         Green},
        {"the window menu taken away and given back",
         [&] {
             Child->SetBorderIcons(0);
             testsupport::PumpUntilIdle();
             Child->Icon().SetHandle(SolidIcon(Blue));
             Child->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
             return Child;
         },
         Blue},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Second->SetWindowState(pf::wsNormal);
        Child->SetWindowState(pf::wsNormal);
        Child->BringToFront();
        Child->Icon().SetHandle(SolidIcon(Red));
        Child->SetWindowState(pf::wsMaximized);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), Child);
        ASSERT_NE(dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item()), nullptr);
        pf::TForm* Now = C.Change();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), Now);
        ASSERT_EQ(Now->WindowState(), pf::wsMaximized);
        auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
        ASSERT_NE(Entry, nullptr);
        EXPECT_EQ(Entry->Wnd, Now->Handle());
        const pg::TRect R = Links().Items(0)->ItemRect;
        const pg::TPoint Middle{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
        EXPECT_EQ(ClientPixel(BarWindow(), Middle), C.Colour) << "at once";
        pw::RedrawWindow(BarWindow().Handle(), nullptr, pg::NullObject,
                         pw::RDW_INVALIDATE | pw::RDW_ERASE | pw::RDW_FRAME | pw::RDW_UPDATENOW);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(ClientPixel(BarWindow(), Middle), C.Colour) << "as a repaint draws it";
        const int First0 = FirstCloses, Second0 = SecondCloses;
        Input.Click(CentreOf(Links(), 0));
        testsupport::PumpUntilIdle();
        TdxBarItemLinks& Menu = Entry->ItemLinks();
        ASSERT_NE(Menu.BarControl(), nullptr) << "the entry's menu opened";
        int CloseIndex = -1;
        for (int I = 0; I < Menu.Count(); ++I)
            if (Menu.Items(I)->Item()->Caption() == "&Close") CloseIndex = I;
        ASSERT_GE(CloseIndex, 0);
        Input.Click(CentreOf(Menu, CloseIndex));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(FirstCloses - First0, Now == Child ? 1 : 0);
        EXPECT_EQ(SecondCloses - Second0, Now == Second ? 1 : 0);
        EXPECT_FALSE(Manager->IsInMenuMode());
    }
    Second->SetWindowState(pf::wsNormal);
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// The entry draws the child's small icon where it has one of its own, and its big icon, made
// small, where it has none.
TEST_F(MDIChildMenuTest, TheEntryDrawsTheChildsSmallIconElseItsBigOne) {
    const pg::COLORREF Red = pg::RGB(255, 0, 0), Blue = pg::RGB(0, 0, 255);
    const struct {
        const char* Name;
        bool Small;
        pg::COLORREF Colour;
    } Cases[] = {{"a small icon of its own", true, Blue}, {"only a big icon", false, Red}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Child->SetWindowState(pf::wsNormal);
        testsupport::PumpUntilIdle();
        const pw::HICON Big = SolidIcon(Red);
        const pw::HICON Small = C.Small ? SolidIcon(Blue) : pw::HICON{};
        pc::SendMessage(Child->Handle(), pw::WM_SETICON, pw::ICON_BIG,
                        static_cast<pc::LPARAM>(Big));
        pc::SendMessage(Child->Handle(), pw::WM_SETICON, pw::ICON_SMALL,
                        static_cast<pc::LPARAM>(Small));
        Child->SetWindowState(pf::wsMaximized);
        testsupport::PumpUntilIdle();
        ASSERT_NE(dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item()), nullptr);
        const pg::TRect R = Links().Items(0)->ItemRect;
        EXPECT_EQ(ClientPixel(BarWindow(), {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}),
                  C.Colour);
    }
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// The entry's menu lists the maximised child's window commands as they apply now: after its
// minimise and maximise boxes are taken away, Minimize is shown disabled and choosing it leaves the
// child maximised; with the boxes back, it is enabled and minimises the child.
TEST_F(MDIChildMenuTest, TheEntrysMenuFollowsTheMaximisedChildsNewCaptionButtons) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    for (const bool Boxes : {false, true}) {
        SCOPED_TRACE(Boxes ? "the boxes back" : "no minimise and maximise boxes");
        Child->SetBorderIcons(Boxes ? pf::biSystemMenu | pf::biMinimize | pf::biMaximize
                                    : pf::biSystemMenu);
        testsupport::PumpUntilIdle();
        auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
        ASSERT_NE(Entry, nullptr);
        Input.Click(CentreOf(Links(), 0));
        testsupport::PumpUntilIdle();
        TdxBarItemLinks& Menu = Entry->ItemLinks();
        ASSERT_NE(Menu.BarControl(), nullptr);
        int Minimize = -1;
        for (int I = 0; I < Menu.Count(); ++I)
            if (Menu.Items(I)->Item()->Caption() == "Mi&nimize") Minimize = I;
        ASSERT_GE(Minimize, 0);
        EXPECT_EQ(Menu.Items(Minimize)->Item()->Enabled(), Boxes);
        Input.Click(CentreOf(Menu, Minimize));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Child->WindowState(), Boxes ? pf::wsMinimized : pf::wsMaximized);
        if (Manager->IsInMenuMode()) CloseMenus();
    }
    Child->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// A double click on the entry runs the child's default system command, Close, with the menus
// closed.
// A checked command of the child's system menu is a check button held down, the others plain
// buttons.
TEST_F(MDIChildMenuTest, ACheckedSystemCommandIsACheckButtonHeldDown) {
    const pw::HMENU System = pw::GetSystemMenu(Child->Handle(), false);
    const auto Add = [&](pw::UINT Id, const char* Text, pw::UINT State) {
        pw::MENUITEMINFO Info;
        Info.wID = Id;
        Info.dwTypeData = Text;
        Info.fState = State;
        ASSERT_TRUE(pw::InsertMenuItem(System, pw::SC_CLOSE, false, Info));
    };
    Add(0x0100, "&Pinned", pw::MFS_CHECKED);
    Add(0x0110, "&Loose", pw::MFS_ENABLED);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    Input.Click(CentreOf(Links(), 0));
    testsupport::PumpUntilIdle();
    auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(Entry, nullptr);
    TdxBarButton* Pinned = nullptr;
    TdxBarButton* Loose = nullptr;
    for (int I = 0; I < Entry->ItemLinks().Count(); ++I) {
        auto* Button = dynamic_cast<TdxBarButton*>(Entry->ItemLinks().Items(I)->Item());
        if (Button && Button->Caption() == "&Pinned") Pinned = Button;
        if (Button && Button->Caption() == "&Loose") Loose = Button;
    }
    ASSERT_NE(Pinned, nullptr);
    ASSERT_NE(Loose, nullptr);
    EXPECT_EQ(Pinned->ButtonStyle(), bsChecked);
    EXPECT_TRUE(Pinned->Down());
    EXPECT_EQ(Loose->ButtonStyle(), bsDefault);
    EXPECT_FALSE(Loose->Down());
    Input.Key(Qt::Key_Escape);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
}

// Commands the program put into the child's system menu come into the entry's menu as the
// platform shows them: the text before a TAB as the caption, the shortcut after it (none when
// what follows names no key), a separator of the program's starting a group at the next one.
TEST_F(MDIChildMenuTest, TheProgramsOwnSystemCommandsComeWithTheirShortcutsAndGroups) {
    const pw::HMENU System = pw::GetSystemMenu(Child->Handle(), false);
    const auto Add = [&](pw::UINT Type, pw::UINT Id, const char* Text) {
        pw::MENUITEMINFO Info;
        Info.fType = Type;
        Info.wID = Id;
        Info.dwTypeData = Text;
        // After the window commands, at the end.
        ASSERT_TRUE(pw::InsertMenuItem(System, 0xFFF0, false, Info));
    };
    Add(pw::MFT_SEPARATOR, 0, "");
    Add(pw::MFT_STRING, 0x0100, "&Pin\tCtrl+P");
    Add(pw::MFT_STRING, 0x0110, "&Odd\tnot a key");
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    Input.Click(CentreOf(Links(), 0));
    testsupport::PumpUntilIdle();
    auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(Entry, nullptr);
    TdxBarItemLinks& Menu = Entry->ItemLinks();
    std::vector<std::string> Captions;
    for (int I = 0; I < Menu.Count(); ++I) {
        TdxBarItem* Item = Menu.Items(I)->Item();
        std::string Text = Item->Caption();
        if (Item->ShortCut() != 0) Text += " " + pf::ShortCutToText(Item->ShortCut());
        if (Menu.Items(I)->BeginGroup()) Text = "| " + Text;
        Captions.push_back(Text);
    }
    Input.Key(Qt::Key_Escape);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Captions,
              (std::vector<std::string>{"&Restore Ctrl+F5", "&Move Ctrl+F7", "&Size Ctrl+F8",
                                        "Mi&nimize", "Ma&ximize Ctrl+F10", "| &Close Ctrl+F4",
                                        "| Nex&t Ctrl+F6", "| &Pin Ctrl+P", "&Odd"}));
}

// Each entry of the maximised child's system menu carries the command it sends in its Tag.
TEST_F(MDIChildMenuTest, EachSystemMenuEntryCarriesItsCommandInItsTag) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    Input.Click(CentreOf(Links(), 0));
    testsupport::PumpUntilIdle();
    auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(Entry, nullptr);
    std::vector<std::pair<std::string, std::intptr_t>> Tags;
    for (int I = 0; I < Entry->ItemLinks().Count(); ++I) {
        TdxBarItem* Item = Entry->ItemLinks().Items(I)->Item();
        Tags.emplace_back(Item->Caption(), Item->Tag);
    }
    Input.Key(Qt::Key_Escape);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    const std::vector<std::pair<std::string, std::intptr_t>> Expected{
        {"&Restore", pw::SC_RESTORE},   {"&Move", pw::SC_MOVE},         {"&Size", pw::SC_SIZE},
        {"Mi&nimize", pw::SC_MINIMIZE}, {"Ma&ximize", pw::SC_MAXIMIZE}, {"&Close", pw::SC_CLOSE},
        {"Nex&t", pw::SC_NEXTWINDOW}};
    EXPECT_EQ(Tags, Expected);
}

// The entry's menu is built anew each time it opens: opened twice, it lists the commands once.
TEST_F(MDIChildMenuTest, TheEntrysMenuOpenedAgainListsTheCommandsOnce) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    std::vector<int> Counts;
    for (int Round = 0; Round < 2; ++Round) {
        auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
        ASSERT_NE(Entry, nullptr);
        Clock.Advance(1000); // the second click is no double click
        Input.Click(CentreOf(Links(), 0));
        testsupport::PumpUntilIdle();
        ASSERT_NE(Entry->ItemLinks().BarControl(), nullptr);
        Counts.push_back(Entry->ItemLinks().Count());
        Input.Key(Qt::Key_Escape);
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Entry->ItemLinks().BarControl(), nullptr);
    }
    EXPECT_EQ(Counts, (std::vector<int>{7, 7}));
}

TEST_F(MDIChildMenuTest, ADoubleClickOnTheEntryClosesTheChild) {
    int Closes = 0;
    KeepOpenCounting(Closes);
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(Entry, nullptr);
    Input.MoveTo(CentreOf(Links(), 0));
    Input.Click(CentreOf(Links(), 0));
    Input.Click(CentreOf(Links(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Entry->ItemLinks().BarControl(), nullptr);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// Alt or F10 with a maximised child opens the bar at "&File", drawn selected; the child's icon
// before it stays as it was, and Down then opens File's menu.
TEST_F(MDIChildMenuTest, AltOrF10SelectsFileNotTheChildsSystemMenu) {
    auto* File = dynamic_cast<TdxBarSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(File, nullptr);
    Button(File->ItemLinks(), "&Open");
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Links().Count(), 2);
    ASSERT_TRUE(dynamic_cast<TSystemMenuSubItemControl*>(Links().Items(0)->Control()));
    auto Pixels = [&](int Index) { return PixelsIn(Links().Items(Index)->ItemRect); };
    for (const int Key : {int(Qt::Key_Alt), int(Qt::Key_F10)}) {
        SCOPED_TRACE(Key == Qt::Key_Alt ? "Alt" : "F10");
        const std::vector<pg::COLORREF> Icon = Pixels(0), Entry = Pixels(1);
        Input.Key(Key);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Manager->IsInMenuMode());
        EXPECT_TRUE(Pixels(0) == Icon) << "the child's icon is not selected";
        EXPECT_TRUE(Pixels(1) != Entry) << "File is drawn selected";
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
        CloseMenus();
        ASSERT_FALSE(Manager->IsInMenuMode());
        EXPECT_TRUE(Pixels(1) == Entry);
    }
}

TEST_F(MDIChildMenuTest, ClosingTheMaximisedChildTakesItsEntryAway) {
    Child->OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Links().Count(), 2);
    Input.Click(ButtonCentre(2));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Form->MDIChildCount(), 0);
    EXPECT_EQ(Links().Count(), 1);
    EXPECT_FALSE(BarWindow().HasMDIButtons());
    EXPECT_EQ(Unit.InternalItemCount(), 0);
}

// The items the library makes for its own menus go once no link of theirs shows them: one
// still listed in a menu that is not open goes, and leaves that list; the child's system-menu
// entry, shown on the menu bar, stays.
TEST_F(MDIChildMenuTest, TheLibrarysOwnItemsGoOnceNoLinkOfTheirsShowsThem) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Links().Count(), 2);
    TdxBarItemLinks Closed(Manager, nullptr);
    auto& Entry = Unit.AddInternalItem(std::make_unique<TdxBarButton>(nullptr));
    Entry.SetBarManager(Manager);
    Closed.Add(&Entry);
    const int Internal = Unit.InternalItemCount();
    FreeUnusedInternalItems();
    EXPECT_EQ(Unit.InternalItemCount(), Internal - 1);
    EXPECT_EQ(Closed.Count(), 0);
    ASSERT_EQ(Links().Count(), 2);
    EXPECT_NE(Links().Items(0)->Control(), nullptr);
    EXPECT_TRUE(BarWindow().HasMDIButtons());
}

// A double click on the close button of the maximised child closes that child only: the
// second press of the double click does not press the next child's close button.
TEST_F(MDIChildMenuTest, ADoubleClickOnTheCloseButtonClosesOneChild) {
    pf::TForm* Second = &Form->Own<pf::TForm>(pf::fsMDIChild);
    Second->SetBounds(30, 30, 200, 150);
    Second->Show();
    int Closes = 0;
    for (pf::TForm* C : {Child, Second}) {
        C->OnClose = [&](pc::TObject*, pf::TCloseAction& Action) {
            ++Closes;
            Action = pf::caFree;
        };
    }
    // Both maximised: the one left shows its buttons where the closed one's were.
    Child->SetWindowState(pf::wsMaximized);
    Second->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->MDIChildCount(), 2);
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    Input.MoveTo(ButtonCentre(2));
    Input.Click(ButtonCentre(2));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Closes, 1);
    ASSERT_TRUE(BarWindow().HasMDIButtons());
    Input.Click(ButtonCentre(2));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Form->MDIChildCount(), 1);
    EXPECT_EQ(BarWindow().PressedMDIButton(), -1);
}

// While customizing, the maximised child's system-menu entry is not the user's: a press on it
// selects nothing, and "&File" dragged onto it does not go before it.
TEST_F(MDIChildMenuTest, WhileCustomizingTheSystemMenuEntryTakesNoPressAndNoDrop) {
    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Links().Count(), 2);
    TdxBarItem* System = Links().Items(0)->Item();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    const pg::TRect R = Links().Items(0)->ItemRect;
    const pg::TPoint Icon = BarWindow().ClientToScreen({R.Left + 2, (R.Top + R.Bottom) / 2});
    Input.Click(Icon);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->SelectedItem(), nullptr);
    EXPECT_EQ(BarWindow().SelectedControl(), nullptr);

    const pg::TPoint From = CentreOf(Links(), 1);
    Input.Press(From);
    Input.MoveTo({From.X + 8, From.Y});
    Input.MoveTo(Icon);
    Input.Release(Icon);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Links().Count(), 2);
    EXPECT_EQ(Links().Items(0)->Item(), System);
    EndCustomizing();
}

// The system-menu entries draw the window commands' pictures in their glyph column; the
// commands without one leave it empty.
TEST_F(MDIChildMenuTest, TheSystemMenuEntriesShowTheCommandsPictures) {
    // Items of the program's own: check marks of its pictures, and a bitmap item.
    // 12 pixels square on a white ground, a black square of Inner pixels in the middle.
    auto Picture = [](int Inner) {
        const pg::HBITMAP Bitmap = pg::CreateBitmap(12, 12, 1, 32, nullptr);
        const pg::HDC DC = pg::CreateCompatibleDC(pg::NullDC);
        const pg::HGDIOBJ Old = pg::SelectObject(DC, Bitmap);
        const pg::TRect Ground{0, 0, 12, 12};
        pg::FillRect(DC, &Ground, pg::GetStockObject(pg::WHITE_BRUSH));
        const pg::TRect Mark{6 - Inner / 2, 6 - Inner / 2, 6 + Inner / 2, 6 + Inner / 2};
        pg::FillRect(DC, &Mark, pg::GetStockObject(pg::BLACK_BRUSH));
        pg::SelectObject(DC, Old);
        pg::DeleteDC(DC);
        return Bitmap;
    };
    const pg::HBITMAP Dark = Picture(8), Light = Picture(0);
    const pw::HMENU System = pw::GetSystemMenu(Child->Handle(), false);
    const auto Add = [&](pw::UINT Id, const char* Text, pw::UINT State) {
        pw::MENUITEMINFO Info;
        Info.wID = Id;
        Info.dwTypeData = Text;
        Info.fState = State;
        ASSERT_TRUE(pw::InsertMenuItem(System, pw::SC_CLOSE, false, Info));
        ASSERT_TRUE(pw::SetMenuItemBitmaps(System, Id, pw::MF_BYCOMMAND, Light, Dark));
    };
    Add(0x0100, "&Pinned", pw::MFS_CHECKED);
    Add(0x0110, "&Loose", pw::MFS_ENABLED);
    pw::MENUITEMINFO Drawn;
    Drawn.fType = pw::MFT_BITMAP;
    Drawn.wID = 0x0120;
    Drawn.hbmpBitmap = Dark;
    ASSERT_TRUE(pw::InsertMenuItem(System, pw::SC_CLOSE, false, Drawn));

    Child->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    Input.Click(CentreOf(Links(), 0));
    testsupport::PumpUntilIdle();
    auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Links().Items(0)->Item());
    ASSERT_NE(Entry, nullptr);
    TdxBarItemLinks& Menu = Entry->ItemLinks();
    ASSERT_NE(Menu.BarControl(), nullptr);
    TCustomdxBarControl& Window = *Menu.BarControl();
    const auto Surface = pw::WindowSurface(Window.Handle());
    const pg::TPoint Client = Window.ClientToScreen({0, 0});
    const pg::TPoint Origin = Window.WindowToScreen({0, 0});
    // Dark pixels in the square at the row's left end.
    auto GlyphInk = [&](const std::string& Caption) {
        for (int I = 0; I < Menu.Count(); ++I) {
            if (Menu.Items(I)->Item()->Caption() != Caption) continue;
            const pg::TRect Row = Menu.Items(I)->ItemRect;
            int Ink = 0;
            for (int Y = Row.Top; Y < Row.Bottom; ++Y)
                for (int X = Row.Left; X < Row.Left + Row.Height(); ++X) {
                    const pg::COLORREF C = pg::PixelToColor(
                        Surface->Pixel(X + Client.X - Origin.X, Y + Client.Y - Origin.Y) &
                        0xFFFFFF);
                    Ink += pg::GetRValue(C) < 64 && pg::GetGValue(C) < 64 && pg::GetBValue(C) < 64;
                }
            return Ink;
        }
        ADD_FAILURE() << "no entry " << Caption;
        return 0;
    };
    EXPECT_GT(GlyphInk("&Restore"), 10);
    EXPECT_GT(GlyphInk("Mi&nimize"), 5);
    EXPECT_GT(GlyphInk("&Close"), 10);
    EXPECT_EQ(GlyphInk("&Move"), 0);
    EXPECT_EQ(GlyphInk("Nex&t"), 0);
    // A checked item shows its checked picture, an unchecked one its other; a bitmap item its
    // bitmap.
    EXPECT_GE(GlyphInk("&Pinned"), 60);
    EXPECT_EQ(GlyphInk("&Loose"), 0);
    EXPECT_GE(GlyphInk(""), 60);
    EXPECT_TRUE(testsupport::SaveWindowPng(Window.Handle(),
                                           ::testing::TempDir() + "mdi_system_menu_glyphs.png"));
    CloseMenus();
    pg::DeleteObject(Dark);
    pg::DeleteObject(Light);
}

// An MDI frame with a main menu ("&File") and a child with a manager and a main menu bar of its
// own ("&Edit", "&View"), shown and active.
// A floating toolbar of Owner's captioned Caption, at Left on a row below the forms.
TdxBar* FloatingToolbar(TdxBarManager& Owner, const char* Caption, int Left) {
    TdxBar* Tools = Owner.Bars()->Add();
    Tools->SetCaption(Caption);
    Tools->SetFloatLeft(Left);
    Tools->SetFloatTop(420);
    Tools->SetDockingStyle(dsNone);
    return Tools;
}

// Whether the toolbar's floating window is up on the screen.
bool FloatingShown(TdxBar* Tools) {
    auto* Window = dynamic_cast<TdxBarControl*>(Tools->Control());
    return Window && Window->HandleAllocated() && pw::IsWindowVisible(Window->Handle());
}

class MDIChildMainMenuTest : public MenuFormFixture {
protected:
    MDIChildMainMenuTest() : MenuFormFixture(pf::fsMDIForm) {
        pf::Application().SetMainForm(Form);
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        ShowMainMenu();
        Child = &Form->Own<pf::TForm>(pf::fsMDIChild);
        Child->SetBounds(10, 10, 300, 200);
        ChildManager = &Child->Own<TdxBarManager>();
        ChildBar = ChildManager->Bars()->Add();
        ChildBar->SetCaption("Child Menu");
        ChildBar->SetIsMainMenu(true);
        ChildBar->SetDockingStyle(dsTop);
        for (const char* Caption : {"&Edit", "&View"}) {
            auto& Item = Child->Own<TdxBarSubItem>();
            Item.SetCaption(Caption);
            ChildBar->ItemLinks().Add(&Item);
        }
        Manager->OnMenuMerge = [this](TdxBarManager* Sender, TdxBarManager* From, bool Add) {
            Merges.push_back({Sender, From, Add});
            if (HandlerMerges && Add) Sender->MainMenuBar()->ItemLinks().Add(&HandlerEntry());
        };
    }
    ~MDIChildMainMenuTest() override { pf::Application().SetMainForm(nullptr); }

    // A second child beside Child, and each with a floating toolbar left up while inactive
    // ("Other Tools", "Child Tools"); Child shown in State, active in the active frame. The other
    // child's manager.
    TdxBarManager& ShowOtherChildAndToolbars(pf::TWindowState State) {
        auto& Other = Form->Own<pf::TForm>(pf::fsMDIChild);
        Other.SetBounds(320, 10, 300, 200);
        auto& OtherManager = Other.Own<TdxBarManager>();
        OtherManager.SetHideFloatingBarsWhenInactive(false);
        TdxBar* OtherTools = FloatingToolbar(OtherManager, "Other Tools", 340);
        Button(OtherTools->ItemLinks(), "Print");
        Other.Show();
        OtherTools->SetVisible(true);
        testsupport::PumpUntilIdle();
        ChildManager->SetHideFloatingBarsWhenInactive(false);
        TdxBar* ChildTools = FloatingToolbar(*ChildManager, "Child Tools", 40);
        Button(ChildTools->ItemLinks(), "Open");
        ShowChild(State);
        ChildTools->SetVisible(true);
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        return OtherManager;
    }
    void ShowChild(pf::TWindowState State) {
        ChildBar->SetVisible(true);
        Child->Show();
        testsupport::PumpUntilIdle();
        Child->SetWindowState(State);
        testsupport::PumpUntilIdle();
    }
    void SetState(pf::TWindowState State) {
        Child->SetWindowState(State);
        testsupport::PumpUntilIdle();
    }
    // The child's own toolbar with Name on it (docked at the top, or floating), the child shown
    // with the keys in Field; then a click on Name, whose control it answers.
    TdxBarEditControl* ClickChildToolbarEdit(pf::TEdit& Field, TdxBarEdit& Name, bool Floating) {
        TdxBar* Tools = ChildManager->Bars()->Add();
        Tools->SetCaption("Child Tools");
        Tools->ItemLinks().Add(&Name);
        if (Floating) {
            Tools->SetFloatLeft(40);
            Tools->SetFloatTop(420);
            Tools->SetDockingStyle(dsNone);
        } else {
            Tools->SetDockingStyle(dsTop);
            Tools->SetRow(1);
        }
        ShowChild(pf::wsNormal);
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        Input.Click(Field.ClientToScreen({10, 10}));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(pw::GetFocus(), Field.Handle());
        auto* Control = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
        if (Control == nullptr) return nullptr;
        Input.Click(CentreOf(Tools->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        return Control;
    }
    // The frame bar's captions, the system-menu entry as "[-]".
    std::vector<std::string> FrameEntries() {
        std::vector<std::string> Result;
        for (int I = 0; I < Bar->ItemLinks().Count(); ++I) {
            TdxBarItem* Item = Bar->ItemLinks().Items(I)->Item();
            Result.push_back(dynamic_cast<TSystemMenuSubItem*>(Item) ? "[-]" : Item->Caption());
        }
        return Result;
    }
    // The user closes the child; the frame's bar is left with its own entries and no child's
    // buttons, and File still opens its menu.
    void CloseTheMergedChild(TdxBarSubItem& File) {
        Child->OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
        Child->Close();
        Child = nullptr;
        testsupport::PumpUntilIdle();
        EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
        EXPECT_FALSE(BarWindow().HasMDIButtons());
        Input.Click(CentreOf(Bar->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        EXPECT_NE(MenuOf(File), nullptr);
        Input.Key(Qt::Key_Escape);
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
    }
    bool ChildBarShown() {
        auto* Window = dynamic_cast<TdxBarControl*>(ChildBar->Control());
        return ChildBar->Visible() && Window && pw::IsWindowVisible(Window->Handle());
    }
    // Dark pixels in a link's place in the frame's bar window.
    int InkOf(int Index) {
        TdxBarControl& Window = BarWindow();
        const pg::TRect R = Bar->ItemLinks().Items(Index)->ItemRect;
        const auto Surface = pw::WindowSurface(Window.Handle());
        const pg::TPoint Client = Window.ClientToScreen({0, 0});
        const pg::TPoint Origin = Window.WindowToScreen({0, 0});
        int Ink = 0;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) {
                const pg::COLORREF C = pg::PixelToColor(
                    Surface->Pixel(X + Client.X - Origin.X, Y + Client.Y - Origin.Y) & 0xFFFFFF);
                Ink += pg::GetRValue(C) < 64 && pg::GetGValue(C) < 64 && pg::GetBValue(C) < 64;
            }
        return Ink;
    }
    // The handler's own entry for the child: a sub-item of the frame.
    TdxBarSubItem& HandlerEntry() {
        if (!HandlerItem) {
            HandlerItem = &Form->Own<TdxBarSubItem>();
            HandlerItem->SetCaption("&Window");
        }
        return *HandlerItem;
    }

    struct Merge {
        TdxBarManager* Frame;
        TdxBarManager* Child;
        bool AddItems;
        bool operator==(const Merge&) const = default;
    };
    pf::TForm* Child = nullptr;
    TdxBarManager* ChildManager = nullptr;
    TdxBar* ChildBar = nullptr;
    std::vector<Merge> Merges;
    bool HandlerMerges = false;
    TdxBarSubItem* HandlerItem = nullptr;
};

// New system colours reach the managers of the children too: the frame's manager passes the
// change on, and the child's manager makes the brushes its painters draw with again.
TEST_F(MDIChildMainMenuTest, NewSystemColoursReachTheChildsManager) {
    ShowChild(pf::wsNormal);
    const auto BrushColor = [](pg::HBRUSH Brush) {
        pg::LOGBRUSH Log;
        pg::GetObject(Brush, sizeof(Log), &Log);
        return Log.lbColor;
    };
    const int Index = pg::COLOR_BTNFACE;
    const pg::COLORREF Old = pg::GetSysColor(Index);
    const pg::COLORREF New = pg::RGB(200, 120, 40);
    pg::SetSysColors(1, &Index, &New);
    testsupport::PumpUntilIdle();
    const auto Expected = static_cast<pg::COLORREF>(ChildManager->GetLightFaceColor());
    const pg::COLORREF Frame = BrushColor(Manager->FlatBrush(1));
    const pg::COLORREF Child = BrushColor(ChildManager->FlatBrush(1));
    pg::SetSysColors(1, &Index, &Old);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Frame, Expected);
    EXPECT_EQ(Child, Expected);
    EXPECT_NE(Expected, BrushColor(ChildManager->FlatBrush(1)));
}

TEST_F(MDIChildMainMenuTest, AMaximisedChildsMenuJoinsTheFramesBarUntilItIsRestored) {
    Manager->OnMenuMerge = nullptr;
    ShowChild(pf::wsNormal);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    EXPECT_TRUE(ChildBarShown());
    const pg::TRect ChildBounds = Child->BoundsRect();

    SetState(pf::wsMaximized);
    ASSERT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File", "&Edit", "&View"}));
    EXPECT_EQ(Bar->ItemLinks().Items(2)->Item()->BarManager(), ChildManager);
    EXPECT_FALSE(ChildBarShown());
    // The merged entries are drawn in the frame's bar, after "&File".
    EXPECT_GT(Bar->ItemLinks().Items(2)->ItemRect.Left, Bar->ItemLinks().Items(1)->ItemRect.Left);
    EXPECT_GT(InkOf(2), 10);
    EXPECT_GT(InkOf(3), 10);
    EXPECT_TRUE(
        testsupport::SaveWindowPng(Form->Handle(), ::testing::TempDir() + "mdi_merged.png"));
    // A click on a merged entry opens the child's menu.
    auto& Edit = *dynamic_cast<TdxBarSubItem*>(ChildBar->ItemLinks().Items(0)->Item());
    auto& Cut = Child->Own<TdxBarButton>();
    Cut.SetCaption("Cu&t");
    Edit.ItemLinks().Add(&Cut);
    Input.Click(CentreOf(Bar->ItemLinks(), 2));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Edit.ItemLinks().BarControl(), nullptr);
    Input.Key(Qt::Key_Escape);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();

    SetState(pf::wsNormal);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    EXPECT_TRUE(ChildBarShown());
    EXPECT_EQ(Child->BoundsRect().Left, ChildBounds.Left);
    EXPECT_EQ(Child->BoundsRect().Top, ChildBounds.Top);
    EXPECT_EQ(Child->BoundsRect().Width(), ChildBounds.Width());
    EXPECT_EQ(Child->BoundsRect().Height(), ChildBounds.Height());
}

// OnMenuMerge does the merge in place of the manager: it is told to add when the child is
// maximised and to take away when it is restored; the child's bar hides and comes back.
TEST_F(MDIChildMainMenuTest, OnMenuMergeIsToldToAddThenToRemove) {
    HandlerMerges = true;
    ShowChild(pf::wsNormal);
    EXPECT_TRUE(Merges.empty());
    SetState(pf::wsMaximized);
    EXPECT_EQ(Merges, (std::vector<Merge>{{Manager, ChildManager, true}}));
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File", "&Window"}));
    EXPECT_FALSE(ChildBarShown());
    SetState(pf::wsNormal);
    EXPECT_EQ(Merges,
              (std::vector<Merge>{{Manager, ChildManager, true}, {Manager, ChildManager, false}}));
    EXPECT_TRUE(ChildBarShown());
}

// With AlwaysMerge the child's menu is in the frame's bar whenever the child is active, whatever
// its size, and leaves when another child takes over.
TEST_F(MDIChildMainMenuTest, WithAlwaysMergeTheActiveChildsMenuIsAlwaysInTheFramesBar) {
    Manager->AlwaysMerge = true;
    Manager->OnMenuMerge = nullptr;
    ShowChild(pf::wsNormal);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File", "&Edit", "&View"}));
    EXPECT_FALSE(ChildBarShown());
    SetState(pf::wsMaximized);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File", "&Edit", "&View"}));
    SetState(pf::wsNormal);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File", "&Edit", "&View"}));

    auto& Other = Form->Own<pf::TForm>(pf::fsMDIChild);
    Other.SetBounds(60, 60, 200, 150);
    Other.Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    Child->Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File", "&Edit", "&View"}));
}

// A menu of the child's own main menu bar open when the user leaves the program closes: back in
// the frame, no menu is open and no menu bar is in use.
TEST_F(MDIChildMainMenuTest, LeavingTheProgramClosesAMenuOfTheChildsOwnBar) {
    Manager->OnMenuMerge = nullptr;
    auto& Edit = *dynamic_cast<TdxBarSubItem*>(ChildBar->ItemLinks().Items(0)->Item());
    auto& Cut = Child->Own<TdxBarButton>();
    Cut.SetCaption("Cu&t");
    Edit.ItemLinks().Add(&Cut);
    ShowChild(pf::wsNormal);
    ASSERT_TRUE(ChildBarShown());
    Input.Click(CentreOf(ChildBar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(Edit), nullptr);
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(Edit), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(Edit), nullptr);
    EXPECT_FALSE(ChildManager->IsInMenuMode());
}

// The user closes a maximised child whose menu is merged into the frame's bar.
TEST_F(MDIChildMainMenuTest, ClosingAMergedChildLeavesTheFramesBarWithItsOwnEntries) {
    Manager->OnMenuMerge = nullptr;
    auto& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    ShowChild(pf::wsMaximized);
    ASSERT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File", "&Edit", "&View"}));
    CloseTheMergedChild(File);
}

// The same with AlwaysMerge and the child in its frame.
TEST_F(MDIChildMainMenuTest, ClosingAChildMergedAlwaysLeavesTheFramesBarWithItsOwnEntries) {
    Manager->OnMenuMerge = nullptr;
    Manager->AlwaysMerge = true;
    auto& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    ShowChild(pf::wsNormal);
    ASSERT_EQ(FrameEntries(), (std::vector<std::string>{"&File", "&Edit", "&View"}));
    CloseTheMergedChild(File);
}

// The child's entries merged into the frame's bar keep what their links on the child's bar say:
// a separator before "&View" there stands before it in the frame's bar too.
TEST_F(MDIChildMainMenuTest, MergedEntriesKeepTheirLinksSeparator) {
    Manager->OnMenuMerge = nullptr;
    ChildBar->ItemLinks().Items(1)->SetBeginGroup(true);
    ShowChild(pf::wsNormal);
    SetState(pf::wsMaximized);
    ASSERT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File", "&Edit", "&View"}));
    EXPECT_FALSE(Bar->ItemLinks().Items(2)->BeginGroup());
    EXPECT_TRUE(Bar->ItemLinks().Items(3)->BeginGroup());
    SetState(pf::wsNormal);
    EXPECT_TRUE(ChildBar->ItemLinks().Items(1)->BeginGroup());
}

// Only the child's links that may be shown join the frame's bar.
TEST_F(MDIChildMainMenuTest, AHiddenLinkOfTheChildsMenuDoesNotJoinTheFramesBar) {
    Manager->OnMenuMerge = nullptr;
    ChildBar->ItemLinks().Items(1)->SetVisible(false);
    ShowChild(pf::wsNormal);
    SetState(pf::wsMaximized);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File", "&Edit"}));
    SetState(pf::wsNormal);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
}

// A child's main menu bar the program had hidden stays hidden after the merge.
TEST_F(MDIChildMainMenuTest, AChildsHiddenMainMenuBarStaysHiddenWhenTheChildIsRestored) {
    Manager->OnMenuMerge = nullptr;
    ShowChild(pf::wsNormal);
    ChildBar->SetVisible(false);
    testsupport::PumpUntilIdle();
    SetState(pf::wsMaximized);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File", "&Edit", "&View"}));
    SetState(pf::wsNormal);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    EXPECT_FALSE(ChildBar->Visible());
}

// A child whose manager has no main menu bar keeps its bar: only its system-menu entry comes.
TEST_F(MDIChildMainMenuTest, AChildWithoutAMainMenuBarIsNotMerged) {
    Manager->OnMenuMerge = nullptr;
    ChildBar->SetIsMainMenu(false);
    ShowChild(pf::wsNormal);
    SetState(pf::wsMaximized);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File"}));
    EXPECT_TRUE(ChildBarShown());
    SetState(pf::wsNormal);
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    EXPECT_TRUE(ChildBarShown());
}

// With AlwaysMerge the child's own bar stays hidden when another child takes over: its menu
// went to the frame's bar and leaves it, and the child's bar is not brought back.
TEST_F(MDIChildMainMenuTest, WithAlwaysMergeTheChildsBarStaysHiddenWhenAnotherChildTakesOver) {
    Manager->AlwaysMerge = true;
    Manager->OnMenuMerge = nullptr;
    ShowChild(pf::wsNormal);
    ASSERT_FALSE(ChildBarShown());
    auto& Other = Form->Own<pf::TForm>(pf::fsMDIChild);
    Other.SetBounds(60, 60, 200, 150);
    Other.Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    EXPECT_FALSE(ChildBar->Visible());
}

// A program's OnMenuMerge that brings the child's own entries into the frame's bar finds them
// gone from it when it is told to take away: the entries of the child's manager leave the
// frame's bar as the child is restored, and the child's bar comes back.
TEST_F(MDIChildMainMenuTest,
       TheChildsEntriesAHandlerMergedLeaveTheFramesBarWhenTheChildIsRestored) {
    std::vector<std::vector<std::string>> WhenToldToTakeAway;
    Manager->OnMenuMerge = [this, &WhenToldToTakeAway](TdxBarManager* Sender, TdxBarManager* From,
                                                       bool Add) {
        if (!Add) {
            WhenToldToTakeAway.push_back(FrameEntries());
            return;
        }
        TdxBarItemLinks& Own = From->MainMenuBar()->ItemLinks();
        for (int I = 0; I < Own.Count(); ++I)
            Sender->MainMenuBar()->ItemLinks().Add(Own.Items(I)->Item());
    };
    ShowChild(pf::wsNormal);
    SetState(pf::wsMaximized);
    ASSERT_EQ(FrameEntries(), (std::vector<std::string>{"[-]", "&File", "&Edit", "&View"}));
    EXPECT_FALSE(ChildBarShown());
    SetState(pf::wsNormal);
    ASSERT_FALSE(WhenToldToTakeAway.empty());
    EXPECT_EQ(WhenToldToTakeAway.front(), (std::vector<std::string>{"&File"}));
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    EXPECT_TRUE(ChildBarShown());
}

// A frame whose manager has no main menu bar takes nothing of a maximised child: the child keeps
// its own menu bar shown, and the program is not asked to merge.
TEST_F(MDIChildMainMenuTest, AFrameWithoutAMainMenuBarLeavesTheChildsMenuWithTheChild) {
    Bar->SetIsMainMenu(false);
    ShowChild(pf::wsNormal);
    SetState(pf::wsMaximized);
    EXPECT_TRUE(Merges.empty());
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    EXPECT_TRUE(ChildBarShown());
    SetState(pf::wsNormal);
    EXPECT_TRUE(Merges.empty());
    EXPECT_EQ(FrameEntries(), (std::vector<std::string>{"&File"}));
    EXPECT_TRUE(ChildBarShown());
}

// Alt or F10 with a child active that has a main menu bar of its own, merged into the frame's bar
// (always) or not: the bar put in use is one the user sees, the frame's when the child's menu is
// in it, the child's own when the child shows it; a minimised child's own bar, not shown, is not
// put in use, so Down and Enter run nothing from it. Restored, the child's menu is the one in use.
TEST_F(MDIChildMainMenuTest, AltOrF10PutsTheMenuBarShownInUseInEachStateOfTheChild) {
    Manager->OnMenuMerge = nullptr;
    auto& Edit = *dynamic_cast<TdxBarSubItem*>(ChildBar->ItemLinks().Items(0)->Item());
    auto& Cut = Child->Own<TdxBarButton>();
    Cut.SetCaption("Cu&t");
    int Cuts = 0;
    Cut.OnClick = [&Cuts](pc::TObject*) { ++Cuts; };
    Edit.ItemLinks().Add(&Cut);
    enum class InUse { Child, Frame, NoneOfThem, NotTheChilds };
    struct Step {
        pf::TWindowState State;
        InUse Expected;
    };
    struct Case {
        const char* Name;
        bool AlwaysMerge;
        std::vector<Step> Steps;
    };
    const Case Cases[] = {
        {"own bar",
         false,
         {{pf::wsMinimized, InUse::NotTheChilds},
          {pf::wsNormal, InUse::Child},
          {pf::wsMaximized, InUse::Frame}}},
        {"always merged",
         true,
         {{pf::wsMinimized, InUse::Frame},
          {pf::wsNormal, InUse::Frame},
          {pf::wsMaximized, InUse::Frame}}},
    };
    bool Shown = false;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Manager->AlwaysMerge = C.AlwaysMerge;
        if (!Shown) {
            ShowChild(pf::wsNormal);
            Shown = true;
        }
        SetState(pf::wsNormal);
        for (const Step& S : C.Steps) {
            SCOPED_TRACE(S.State == pf::wsMinimized   ? "minimised"
                         : S.State == pf::wsMaximized ? "maximised"
                                                      : "restored");
            SetState(S.State);
            ASSERT_EQ(Form->ActiveMDIChild(), Child);
            for (const int MenuKey : {int(Qt::Key_Alt), int(Qt::Key_F10)}) {
                SCOPED_TRACE(MenuKey == Qt::Key_Alt ? "Alt" : "F10");
                Cuts = 0;
                Input.Key(MenuKey);
                testsupport::PumpUntilIdle();
                const bool ChildInUse = ChildManager->IsInMenuMode();
                const bool FrameInUse = Manager->IsInMenuMode();
                switch (S.Expected) {
                case InUse::Child:
                    EXPECT_TRUE(ChildInUse);
                    EXPECT_FALSE(FrameInUse);
                    break;
                case InUse::Frame:
                    EXPECT_TRUE(FrameInUse);
                    EXPECT_FALSE(ChildInUse);
                    break;
                case InUse::NoneOfThem:
                    EXPECT_FALSE(FrameInUse);
                    EXPECT_FALSE(ChildInUse);
                    break;
                case InUse::NotTheChilds:
                    EXPECT_FALSE(ChildInUse) << "the child's bar is not shown";
                    break;
                }
                if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl()) {
                    EXPECT_TRUE(pw::IsWindowVisible(Active->Handle()));
                }
                if (S.Expected == InUse::NotTheChilds) {
                    Input.Key(Qt::Key_Down);
                    Input.Key(Qt::Key_Return);
                    testsupport::PumpUntilIdle();
                    EXPECT_EQ(Cuts, 0);
                }
                if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                    Active->HideAll();
                testsupport::PumpUntilIdle();
            }
        }
    }
    SetState(pf::wsNormal);
}

// A child's field with a menu bound to it, the menu open by a right click: one click on the
// child's minimise button closes the menu and minimises the child; nothing runs from the menu, and
// the child restored shows no menu, its field having the keys.
TEST_F(MDIChildMainMenuTest, TheChildsMinimiseButtonClosesTheMenuBoundToItsField) {
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 60, 100, 21);
    auto& Menu = Child->Own<TdxBarPopupMenu>();
    Menu.ReturnAtOnce = true;
    auto& Paste = Child->Own<TdxBarButton>();
    Paste.SetCaption("&Paste");
    int Pastes = 0;
    Paste.OnClick = [&Pastes](pc::TObject*) { ++Pastes; };
    Menu.ItemLinks().Add(&Paste);
    TdxBarPopupMenuLink* Link = ChildManager->PopupMenuLinks()->Add();
    Link->SetControl(&Field);
    Link->SetPopupMenu(&Menu);
    ShowChild(pf::wsNormal);
    Input.Click(Field.ClientToScreen({10, 10}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Field.Handle());
    Input.Click(Field.ClientToScreen({10, 10}), Qt::RightButton);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Menu.Shown());
    pg::TRect Window;
    pw::GetWindowRect(Child->Handle(), &Window);
    const pg::TRect Button = Child->CaptionButtonRect(pf::TCustomForm::cbMinimize);
    Input.Click({Window.Left + (Button.Left + Button.Right) / 2,
                 Window.Top + (Button.Top + Button.Bottom) / 2});
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Menu.Shown());
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    EXPECT_EQ(Child->WindowState(), pf::wsMinimized) << "the click reached the button";
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Pastes, 0);
    SetState(pf::wsNormal);
    EXPECT_FALSE(Menu.Shown());
    EXPECT_EQ(Menu.ItemLinks().BarControl(), nullptr);
    EXPECT_EQ(pw::GetFocus(), Field.Handle());
    Field.SetText("");
    Input.Key(Qt::Key_Y, "y");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Field.Text(), "y");
    EXPECT_EQ(Pastes, 0);
}

// A menu of the child's own main menu bar, open when the user clicks the child's minimise
// button, closes with the click, which minimises the child: the keys that follow run none of its
// entries, and once the child is restored its field has the keys.
TEST_F(MDIChildMainMenuTest, TheChildsMinimiseButtonClosesAMenuOfItsOwnMainMenuBar) {
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 100, 100, 20);
    auto* EditMenu = dynamic_cast<TdxBarSubItem*>(ChildBar->ItemLinks().Items(0)->Item());
    ASSERT_NE(EditMenu, nullptr);
    auto& Paste = Child->Own<TdxBarButton>();
    Paste.SetCaption("&Paste");
    int Pastes = 0;
    Paste.OnClick = [&Pastes](pc::TObject*) { ++Pastes; };
    EditMenu->ItemLinks().Add(&Paste);
    ShowChild(pf::wsNormal);
    Input.Click(Field.ClientToScreen({10, 10}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Field.Handle());
    Input.Click(CentreOf(ChildBar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(*EditMenu), nullptr);
    pg::TRect Window;
    pw::GetWindowRect(Child->Handle(), &Window);
    const pg::TRect Button = Child->CaptionButtonRect(pf::TCustomForm::cbMinimize);
    const pg::TPoint At{Window.Left + (Button.Left + Button.Right) / 2,
                        Window.Top + (Button.Top + Button.Bottom) / 2};
    Input.MoveTo(At);
    Input.Click(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(*EditMenu), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    EXPECT_EQ(Child->WindowState(), pf::wsMinimized) << "the click reached the button";
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Pastes, 0);
    SetState(pf::wsNormal);
    EXPECT_EQ(MenuOf(*EditMenu), nullptr);
    EXPECT_EQ(pw::GetFocus(), Field.Handle());
    Input.Key(Qt::Key_Y, "y");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Field.Text(), "y");
    EXPECT_EQ(Pastes, 0);
}

// A frame with a docked main menu and a toolbar floating by the program.
class FloatingBarActivationTest : public MenuFormFixture {
protected:
    FloatingBarActivationTest() {
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        ShowMainMenu();
        Floating = Manager->Bars()->Add();
        Floating->SetCaption("ToolBar");
        Button(Floating->ItemLinks(), "Open");
        Floating->SetFloatLeft(300);
        Floating->SetFloatTop(200);
        Floating->SetDockingStyle(dsNone);
        Input.ActivateWindow(Form->Handle());
        Floating->SetVisible(true);
        testsupport::PumpUntilIdle();
    }
    pw::HWND FloatingWnd() { return dynamic_cast<TdxBarControl*>(Floating->Control())->Handle(); }
    // Pixels of Colour in the floating bar's frame above its client area.
    int AboveClient(pg::COLORREF Colour) {
        auto& Window = *dynamic_cast<TdxBarControl*>(Floating->Control());
        const auto Surface = pw::WindowSurface(Window.Handle());
        const pg::TPoint Client = Window.ClientToScreen({0, 0});
        const pg::TPoint Origin = Window.WindowToScreen({0, 0});
        pw::TRect R;
        pw::GetWindowRect(Window.Handle(), &R);
        int Count = 0;
        for (int Y = 0; Y < Client.Y - Origin.Y; ++Y)
            for (int X = 0; X < R.Right - R.Left; ++X)
                Count += pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF) == Colour;
        return Count;
    }
    TdxBar* Floating = nullptr;
};

TEST_F(FloatingBarActivationTest, DeactivatingTheApplicationHidesFloatingBarsUntilItComesBack) {
    ASSERT_NE(Floating->Control(), nullptr);
    ASSERT_TRUE(pw::IsWindowVisible(FloatingWnd()));
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(pw::IsWindowVisible(FloatingWnd()));
    EXPECT_TRUE(Floating->Visible());
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(pw::IsWindowVisible(FloatingWnd()));
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
}

TEST_F(FloatingBarActivationTest, WithoutHidingTheBarsStayAndAMinimisedFormShowsNone) {
    Manager->SetHideFloatingBarsWhenInactive(false);
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(pw::IsWindowVisible(FloatingWnd()));
    Manager->SetHideFloatingBarsWhenInactive(true);
    UpdateFloatingBars(*Manager, false, false, pw::NullHWnd);
    EXPECT_FALSE(pw::IsWindowVisible(FloatingWnd()));
    pw::ShowWindow(Form->Handle(), pw::SW_MINIMIZE);
    UpdateFloatingBars(*Manager, true, false, pw::NullHWnd);
    EXPECT_FALSE(pw::IsWindowVisible(FloatingWnd()));
}

// A close the form refuses leaves it up, and the floating bars that stay up while it is
// inactive come back with its next activation, as those that hide do.
TEST_F(FloatingBarActivationTest, ACloseRefusedBringsTheFloatingBarsBackWithTheNextActivation) {
    for (const bool Hides : {true, false}) {
        SCOPED_TRACE(Hides ? "hiding while inactive" : "staying up while inactive");
        Manager->SetHideFloatingBarsWhenInactive(Hides);
        Form->OnCloseQuery = [](pc::TObject*, bool& CanClose) { CanClose = false; };
        pc::SendMessage(Form->Handle(), pw::WM_SYSCOMMAND, pw::SC_CLOSE, 0);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(pw::IsWindowVisible(Form->Handle()));
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(pw::IsWindowVisible(FloatingWnd()));
        EXPECT_TRUE(Floating->Visible());
        Form->OnCloseQuery = nullptr;
    }
}

// Floating bars left up while the program is inactive show in their captions whether their
// form is active: the active caption colour while it is, the inactive one while it is not.
TEST_F(FloatingBarActivationTest, ALeftUpFloatingBarsCaptionFollowsTheFormsActivation) {
    Manager->SetHideFloatingBarsWhenInactive(false);
    testsupport::PumpUntilIdle();
    const pg::COLORREF Active = pg::GetSysColor(pg::COLOR_ACTIVECAPTION);
    const pg::COLORREF Inactive = pg::GetSysColor(pg::COLOR_INACTIVECAPTION);
    ASSERT_NE(Active, Inactive);
    EXPECT_GT(AboveClient(Active), 20);
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(pw::IsWindowVisible(FloatingWnd()));
    EXPECT_GT(AboveClient(Inactive), 20);
    EXPECT_EQ(AboveClient(Active), 0);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_GT(AboveClient(Active), 20);
    EXPECT_EQ(AboveClient(Inactive), 0);
}

// New system colours reach a floating bar's frame at once: its caption takes the new active
// caption colour, and the old one again when it comes back.
TEST_F(FloatingBarActivationTest, NewSystemColoursRepaintTheFloatingBarsCaption) {
    const int Index = pg::COLOR_ACTIVECAPTION;
    const pg::COLORREF Old = pg::GetSysColor(Index);
    const pg::COLORREF New = pg::RGB(200, 120, 40);
    ASSERT_GT(AboveClient(Old), 20);
    pg::SetSysColors(1, &Index, &New);
    testsupport::PumpUntilIdle();
    const int InNew = AboveClient(New);
    pg::SetSysColors(1, &Index, &Old);
    testsupport::PumpUntilIdle();
    EXPECT_GT(InNew, 20);
    EXPECT_GT(AboveClient(Old), 20);
}

// Another form of the program taking the activation while a menu of the form is open closes the
// menu and ends the menu bar's use, whether the floating bars hide or stay.
TEST_F(FloatingBarActivationTest, AnotherFormTakingTheActivationClosesTheFormsOpenMenu) {
    auto& File = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(0)->Item());
    Button(File.ItemLinks(), "&Open");
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(700, 400, 200, 150);
    for (const bool Hide : {true, false}) {
        SCOPED_TRACE(Hide ? "floating bars hiding" : "floating bars staying");
        Manager->SetHideFloatingBarsWhenInactive(Hide);
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        // A click of its own, not the second of a double click.
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        Input.Click(CentreOf(Bar->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        ASSERT_NE(MenuOf(File), nullptr);
        Other.Show();
        Input.ActivateWindow(Other.Handle());
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(File), nullptr);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    }
}

// Another form of the program taking the activation hides the floating bars as leaving the
// program does; coming back to the form shows them again.
TEST_F(FloatingBarActivationTest, AnotherFormOfTheProgramTakingTheActivationHidesFloatingBars) {
    ASSERT_TRUE(pw::IsWindowVisible(FloatingWnd()));
    auto& Other = FRoot->Own<pf::TForm>();
    Other.SetBounds(700, 400, 200, 150);
    Other.Show();
    Input.ActivateWindow(Other.Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetActiveWindow(), Other.Handle());
    EXPECT_FALSE(pw::IsWindowVisible(FloatingWnd()));
    EXPECT_TRUE(Floating->Visible());
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(pw::IsWindowVisible(FloatingWnd()));
}

// A child's toolbar edit being typed in when the user clicks into the field of another child: the
// other child becomes the active one and its field has the focus and the keys; the edit's text is
// stored.
// Alt alone, or Alt and the minus key, typed in an edit of a toolbar docked on a child that has
// a menu bar of its own, entered from the child's field: the typing in the edit ends, the minus
// goes into no field. Alt alone puts the menu bar shown in use: the child's own (not the frame's)
// while the child is in its frame, the frame's with the child's entries merged while it is
// maximised. Alt and minus opens the child's window menu (for a maximised child, its own or its
// entry first in the frame's menu bar). Esc (twice at most) ends that, and then the keys are in
// the child's field.
TEST_F(MDIChildMainMenuTest, AltKeysInAChildsToolbarEditActForThatChild) {
    Manager->OnMenuMerge = nullptr;
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 100, 100, 20);
    auto& Name = Child->Own<TdxBarEdit>();
    TdxBarEditControl* Control = ClickChildToolbarEdit(Field, Name, false);
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(ChildBarShown());
    TdxBar* ChildTools = ChildManager->Bars()->Items(ChildManager->Bars()->Count() - 1);
    for (const bool Maximised : {false, true}) {
        SetState(Maximised ? pf::wsMaximized : pf::wsNormal);
        ASSERT_EQ(ChildBarShown(), !Maximised);
        ASSERT_EQ(FrameEntries().size(), Maximised ? 4u : 1u);
        for (const bool Minus : {false, true}) {
            SCOPED_TRACE(testing::Message() << (Maximised ? "maximised" : "in its frame")
                                            << (Minus ? ", Alt and minus" : ", Alt alone"));
            Input.Click(Field.ClientToScreen({10, 10}));
            testsupport::PumpUntilIdle();
            ASSERT_EQ(pw::GetFocus(), Field.Handle());
            Field.SetText("");
            Name.SetText("");
            Input.Click(CentreOf(ChildTools->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Control->Focused());
            const bool ChildMenuOpened = TypeAlt(Minus, *Child);
            auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Bar->ItemLinks().Items(0)->Item());
            const bool EntryMenuOpened = Entry && Entry->ItemLinks().BarControl() != nullptr;
            EXPECT_FALSE(Control->Focused()) << "the typing in it ended";
            if (Minus) {
                EXPECT_TRUE(ChildMenuOpened || EntryMenuOpened) << "the child's window menu opened";
                EXPECT_FALSE(ChildManager->IsInMenuMode());
                EXPECT_EQ(Manager->IsInMenuMode(), EntryMenuOpened);
            } else if (Maximised) {
                EXPECT_TRUE(Manager->IsInMenuMode()) << "the frame's menu bar, shown, is in use";
                EXPECT_FALSE(ChildManager->IsInMenuMode()) << "not the child's hidden one";
            } else {
                EXPECT_TRUE(ChildManager->IsInMenuMode()) << "the child's own menu bar is in use";
                EXPECT_FALSE(Manager->IsInMenuMode()) << "not the frame's";
            }
            for (int I = 0; I < 2 && (ChildManager->IsInMenuMode() || Manager->IsInMenuMode());
                 ++I) {
                Input.Key(Qt::Key_Escape);
                testsupport::PumpUntilIdle();
            }
            EXPECT_FALSE(ChildManager->IsInMenuMode());
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(Name.Text(), "");
            EXPECT_EQ(pw::GetFocus(), Field.Handle());
            Input.Key(Qt::Key_X, "x");
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Field.Text(), "x") << "the keys are in the child's field";
            EXPECT_EQ(Name.Text(), "");
        }
    }
    SetState(pf::wsNormal);
}

// A combo on the toolbar of a child with a menu bar of its own, typed in with its list open: Alt
// alone puts in use the menu bar that is shown (the child's own while the child is in its frame,
// the frame's while the child is maximised and its menu is merged there), and F10 does the same;
// the typing ends and the list closes, and Esc gives the keys back to the child's field.
TEST_F(MDIChildMainMenuTest, MenuKeysInAChildsToolbarComboWithItsListOpenPutTheShownMenuBarInUse) {
    Manager->OnMenuMerge = nullptr;
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 100, 100, 20);
    TdxBar* ChildTools = ChildManager->Bars()->Add();
    ChildTools->SetCaption("Child Tools");
    auto& Kind = Child->Own<TdxBarCombo>();
    Kind.Items().Add("Patch");
    Kind.Items().Add("Performance");
    ChildTools->ItemLinks().Add(&Kind);
    ChildTools->SetDockingStyle(dsTop);
    ChildTools->SetRow(1);
    ShowChild(pf::wsNormal);
    ChildTools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* Control =
        dynamic_cast<TCustomdxBarComboControl*>(ChildTools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    for (const bool Maximised : {false, true}) {
        SetState(Maximised ? pf::wsMaximized : pf::wsNormal);
        for (const int MenuKey : {Qt::Key_Alt, Qt::Key_F10}) {
            SCOPED_TRACE(testing::Message() << (Maximised ? "maximised" : "in its frame")
                                            << (MenuKey == Qt::Key_Alt ? ", Alt" : ", F10"));
            Input.Click(Field.ClientToScreen({10, 10}));
            testsupport::PumpUntilIdle();
            ASSERT_EQ(pw::GetFocus(), Field.Handle());
            Input.Click(CentreOf(ChildTools->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Control->Focused());
            Input.Key(Qt::Key_P, "p");
            Input.Key(Qt::Key_F4);
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Control->DroppedDown());
            Input.Key(MenuKey);
            testsupport::PumpUntilIdle();
            EXPECT_FALSE(Control->Focused()) << "the typing in it ended";
            EXPECT_FALSE(Control->DroppedDown()) << "the list closed";
            EXPECT_EQ(Manager->IsInMenuMode(), Maximised) << "the frame's menu bar";
            EXPECT_EQ(ChildManager->IsInMenuMode(), !Maximised) << "the child's own menu bar";
            for (int I = 0; I < 2 && (ChildManager->IsInMenuMode() || Manager->IsInMenuMode());
                 ++I) {
                Input.Key(Qt::Key_Escape);
                testsupport::PumpUntilIdle();
            }
            EXPECT_FALSE(ChildManager->IsInMenuMode());
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(pw::GetFocus(), Field.Handle());
            Field.SetText("");
            Input.Key(Qt::Key_X, "x");
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Field.Text(), "x") << "the keys are in the child's field";
            if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                Active->HideAll();
            Clock.Advance(1000);
            testsupport::PumpUntilIdle();
        }
    }
    SetState(pf::wsNormal);
}

TEST_F(MDIChildMainMenuTest, ClickingAnotherChildWhileTypingInAChildsToolbarEditActivatesIt) {
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 100, 100, 20);
    TdxBar* Tools = ChildManager->Bars()->Add();
    Tools->SetCaption("Child Tools");
    Tools->SetDockingStyle(dsTop);
    Tools->SetRow(1);
    auto& Name = Child->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    auto& Other = Form->Own<pf::TForm>(pf::fsMDIChild);
    Other.SetBounds(320, 10, 250, 200);
    auto& OtherField = Other.Own<pf::TEdit>();
    OtherField.SetParent(&Other);
    OtherField.SetBounds(10, 10, 100, 20);
    Other.Show();
    testsupport::PumpUntilIdle();
    ShowChild(pf::wsNormal);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    Input.Click(Field.ClientToScreen({10, 10}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    ASSERT_EQ(pw::GetFocus(), Field.Handle());
    auto* Control = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    Input.Click(CentreOf(Tools->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Control->Focused());
    Input.Key(Qt::Key_A, "a");
    testsupport::PumpUntilIdle();
    Input.Click(OtherField.ClientToScreen({10, 10}));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_EQ(Form->ActiveMDIChild(), &Other);
    EXPECT_EQ(pw::GetFocus(), OtherField.Handle());
    Input.Key(Qt::Key_X, "x");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(OtherField.Text(), "x");
    EXPECT_EQ(Field.Text(), "");
}

// A child's toolbar edit being typed in when the application is left: back in the frame, the
// child's field the typing came from (not its first in tab order) has the focus and the keys.
TEST_F(MDIChildMainMenuTest, AChildsFieldHasTheFocusBackAfterTheApplicationReturns) {
    auto& First = Child->Own<pf::TEdit>();
    First.SetParent(Child);
    First.SetBounds(10, 70, 100, 20);
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 100, 100, 20);
    auto& Name = Child->Own<TdxBarEdit>();
    TdxBarEditControl* Control = ClickChildToolbarEdit(Field, Name, false);
    ASSERT_NE(Control, nullptr);
    ASSERT_TRUE(Control->Focused());
    Input.Key(Qt::Key_A, "a");
    testsupport::PumpUntilIdle();
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(pw::GetActiveWindow(), pc::NullHWnd);
    EXPECT_FALSE(Control->Focused());
    EXPECT_EQ(Name.Text(), "a");
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Form->ActiveMDIChild(), Child);
    EXPECT_EQ(pw::GetFocus(), Field.Handle());
    Input.Key(Qt::Key_X, "x");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Field.Text(), "x");
    EXPECT_EQ(First.Text(), "");
}

// A click on an edit in a menu of the child's own main menu bar opens it for typing: the menu
// stays open, what is typed goes into the edit, and Enter stores it, closes the menus and gives the
// keys back to the child's field.
TEST_F(MDIChildMainMenuTest, AnEditInAMenuOfTheChildsOwnMainMenuBarTakesAClick) {
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 100, 100, 20);
    auto* EditMenu = dynamic_cast<TdxBarSubItem*>(ChildBar->ItemLinks().Items(0)->Item());
    auto& Name = Child->Own<TdxBarEdit>();
    Name.SetCaption("Name");
    EditMenu->ItemLinks().Add(&Name);
    ShowChild(pf::wsNormal);
    Input.Click(Field.ClientToScreen({10, 10}));
    testsupport::PumpUntilIdle();
    Input.Click(CentreOf(ChildBar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(*EditMenu), nullptr);
    auto* Control = dynamic_cast<TdxBarEditControl*>(EditMenu->ItemLinks().Items(0)->Control());
    Input.Click(CentreOf(EditMenu->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(*EditMenu), nullptr);
    EXPECT_TRUE(Control->Focused());
    Input.Key(Qt::Key_A, "a");
    Input.Key(Qt::Key_Return, "\r");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_EQ(MenuOf(*EditMenu), nullptr);
    EXPECT_EQ(pw::GetFocus(), Field.Handle());
}

// A click on an edit of the child's own floating toolbar opens it for typing: what is typed goes
// into it, and Enter stores it and gives the keys back to the child's field.
TEST_F(MDIChildMainMenuTest, AnEditOfTheChildsOwnFloatingToolbarTakesAClick) {
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 100, 100, 20);
    auto& Name = Child->Own<TdxBarEdit>();
    TdxBarEditControl* Control = ClickChildToolbarEdit(Field, Name, true);
    ASSERT_NE(Control, nullptr);
    EXPECT_TRUE(Control->Focused());
    Input.Key(Qt::Key_A, "a");
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_Return, "\r");
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_EQ(Field.Text(), "");
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    EXPECT_EQ(pw::GetFocus(), Field.Handle());
}

// The child's own floating toolbar goes with the child into its icon and stays away while the
// child is an icon: the user leaving the application and coming back does not bring it back; the
// child restored from its icon's menu shows it again.
TEST_F(MDIChildMainMenuTest, AMinimisedChildsFloatingToolbarStaysAwayUntilTheChildIsRestored) {
    auto& Field = Child->Own<pf::TEdit>();
    Field.SetParent(Child);
    Field.SetBounds(10, 100, 100, 20);
    auto& Name = Child->Own<TdxBarEdit>();
    TdxBarEditControl* Control = ClickChildToolbarEdit(Field, Name, true);
    ASSERT_NE(Control, nullptr);
    Input.Key(Qt::Key_Return, "\r");
    testsupport::PumpUntilIdle();
    TdxBar* Tools = ChildManager->Bars()->Items(ChildManager->Bars()->Count() - 1);
    auto* Window = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Window, nullptr);
    ASSERT_TRUE(pw::IsWindowVisible(Window->Handle()));
    const auto CaptionButton = [this](pf::TCustomForm::TCaptionButton Button) {
        pg::TRect R;
        pw::GetWindowRect(Child->Handle(), &R);
        const pg::TRect B = Child->CaptionButtonRect(Button);
        return pg::TPoint{R.Left + (B.Left + B.Right) / 2, R.Top + (B.Top + B.Bottom) / 2};
    };
    Input.Click(CaptionButton(pf::TCustomForm::cbMinimize));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Child->WindowState(), pf::wsMinimized);
    EXPECT_FALSE(pw::IsWindowVisible(Window->Handle()));
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Form->ActiveMDIChild(), Child);
    EXPECT_FALSE(pw::IsWindowVisible(Window->Handle())) << "back in the application";
    // Restore, as the icon's menu gives it.
    pc::SendMessage(Child->Handle(), pw::WM_SYSCOMMAND, pw::SC_RESTORE, 0);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Child->WindowState(), pf::wsNormal);
    EXPECT_TRUE(pw::IsWindowVisible(Window->Handle())) << "restored";
}

// An MDI frame with a main menu ("&File", "&Window" holding "&Next", which brings the next child
// forward), a field of its own in a panel along its bottom, outside the MDI client, and two
// children with a field each; the first child is the active one.
class MDIFrameFocusTest : public MenuFormFixture {
protected:
    MDIFrameFocusTest() : MenuFormFixture(pf::fsMDIForm) {
        pf::Application().SetMainForm(Form);
        auto& Panel = Form->Own<pf::TPanel>();
        Panel.SetParent(Form);
        Panel.SetHeight(30);
        Panel.SetAlign(pf::alBottom);
        FrameField = &Form->Own<pf::TEdit>();
        FrameField->SetParent(&Panel);
        FrameField->SetBounds(4, 4, 100, 20);
        MakeMainMenu();
        Sub(Bar->ItemLinks(), "&File");
        TdxBarSubItem& Window = Sub(Bar->ItemLinks(), "&Window");
        Button(Window.ItemLinks(), "&Next").OnClick = [this](pc::TObject*) { Form->Next(); };
        ShowMainMenu();
        Second = &MakeChild(300, SecondField);
        First = &MakeChild(10, FirstField);
        FirstField->OnEnter = [this](pc::TObject*) { ++FirstEnters; };
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
        // Each child's field has had the keys once, the first child's last.
        ClickInto(*SecondField);
        ClickInto(*FirstField);
    }
    ~MDIFrameFocusTest() override { pf::Application().SetMainForm(nullptr); }

    pf::TForm& MakeChild(int Left, pf::TEdit*& Field) {
        auto& Child = Form->Own<pf::TForm>(pf::fsMDIChild);
        Child.SetBounds(Left, 10, 250, 120);
        Field = &Child.Own<pf::TEdit>();
        Field->SetParent(&Child);
        Field->SetBounds(10, 10, 100, 20);
        Child.Show();
        testsupport::PumpUntilIdle();
        return Child;
    }
    void ClickInto(pf::TEdit& Field) {
        Input.Click(Field.ClientToScreen({10, 10}));
        testsupport::PumpUntilIdle();
    }
    void Key(int QtKey, const QString& Text = {}) {
        Input.Key(QtKey, Text);
        testsupport::PumpUntilIdle();
    }
    void LeaveAndComeBack() {
        Input.DeactivateApplication();
        testsupport::PumpUntilIdle();
        Input.ActivateWindow(Form->Handle());
        testsupport::PumpUntilIdle();
    }
    // The keys reach Field alone.
    void ExpectKeysIn(pf::TEdit& Field) {
        SCOPED_TRACE(FocusName());
        for (pf::TEdit* F : {FrameField, FirstField, SecondField})
            F->SetText("");
        Key(Qt::Key_X, "x");
        for (pf::TEdit* F : {FrameField, FirstField, SecondField})
            EXPECT_EQ(F->Text(), F == &Field ? "x" : "");
    }

    // Where the focus is, by name.
    std::string FocusName() const {
        const pw::HWND Focus = pw::GetFocus();
        if (Focus == pc::NullHWnd) return "focus: none";
        if (Focus == Form->Handle()) return "focus: the frame";
        if (Focus == FrameField->Handle()) return "focus: the frame's field";
        if (First && Focus == First->Handle()) return "focus: the first child";
        if (First && Focus == FirstField->Handle()) return "focus: the first child's field";
        if (Focus == Second->Handle()) return "focus: the second child";
        if (Focus == SecondField->Handle()) return "focus: the second child's field";
        return "focus: another window";
    }

    pf::TEdit* FrameField = nullptr;
    pf::TForm* First = nullptr;
    pf::TEdit* FirstField = nullptr;
    pf::TForm* Second = nullptr;
    pf::TEdit* SecondField = nullptr;
    int FirstEnters = 0;
};

// The frame minimised from the child's field: Alt alone or F10 on the frame's icon puts no
// menu bar in use, so Right, Down and Enter run nothing from a menu not shown, and the frame
// comes back from its icon with its menu bar not in use.
TEST_F(MDIFrameFocusTest, OnTheMinimisedFramesIconTheMenuKeysPutNoMenuBarInUse) {
    int Nexts = 0;
    TdxBarSubItem& Window = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(1)->Item());
    Window.ItemLinks().Items(0)->Item()->OnClick = [&](pc::TObject*) { ++Nexts; };
    for (const int MenuKey : {Qt::Key_Alt, Qt::Key_F10}) {
        SCOPED_TRACE(MenuKey == Qt::Key_Alt ? "Alt" : "F10");
        ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
        ASSERT_NO_FATAL_FAILURE(MinimiseForm());
        Key(MenuKey);
        EXPECT_FALSE(Manager->IsInMenuMode()) << "no bar shown takes the keys";
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        EXPECT_EQ(Nexts, 0);
        ASSERT_NO_FATAL_FAILURE(RestoreFormAndComeBack());
        EXPECT_FALSE(Manager->IsInMenuMode());
        ClickInto(*FirstField);
    }
}

// Alt and the minus key typed in a child's field, or in the frame's own field, open the active
// child's window menu: its own, for a child in its frame, or the entry that stands for it first
// in the frame's menu bar, for a maximised one. The minus goes into no field and the frame's menu
// bar is not put in use; Esc closes the menu and the field has the keys again.
TEST_F(MDIFrameFocusTest, AltMinusOpensTheActiveChildsWindowMenu) {
    for (const bool FromTheFrame : {false, true}) {
        for (const bool Maximised : {false, true}) {
            SCOPED_TRACE(testing::Message() << (FromTheFrame ? "the frame's field" : "the child's")
                                            << (Maximised ? ", maximised" : ", in its frame"));
            First->SetWindowState(Maximised ? pf::wsMaximized : pf::wsNormal);
            testsupport::PumpUntilIdle();
            ClickInto(*FirstField);
            pf::TEdit& Field = FromTheFrame ? *FrameField : *FirstField;
            if (FromTheFrame) ClickInto(Field);
            ASSERT_EQ(pw::GetFocus(), Field.Handle());
            ASSERT_EQ(Form->ActiveMDIChild(), First);
            Field.SetText("");
            TdxBarItemLinks* EntryMenu = nullptr;
            if (auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Bar->ItemLinks().Items(0)->Item()))
                EntryMenu = &Entry->ItemLinks();
            ASSERT_EQ(EntryMenu != nullptr, Maximised);
            bool OwnMenuOpened = false;
            bool AltHeld = true;
            const pc::ManualClock::ActionId Look = Clock.Schedule(Clock.Now() + 100, [&] {
                OwnMenuOpened = First->WindowMenu() != nullptr;
                if (!OwnMenuOpened) return;
                // The user lets Alt go before Esc.
                Input.KeyUp(Qt::Key_Alt);
                AltHeld = false;
                Input.Key(Qt::Key_Escape);
            });
            Input.KeyDown(Qt::Key_Alt);
            Input.Key(Qt::Key_Minus, "-");
            if (AltHeld) Input.KeyUp(Qt::Key_Alt);
            testsupport::PumpUntilIdle();
            Clock.Cancel(Look);
            const bool EntryMenuOpened = EntryMenu && EntryMenu->BarControl() != nullptr;
            EXPECT_TRUE(OwnMenuOpened || EntryMenuOpened) << "the child's window menu opened";
            EXPECT_EQ(Field.Text(), "");
            if (EntryMenuOpened) {
                Key(Qt::Key_Escape);
                Key(Qt::Key_Escape);
            }
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(First->WindowState(), Maximised ? pf::wsMaximized : pf::wsNormal);
            ExpectKeysIn(Field);
        }
    }
    First->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// Alt and the minus key open the active child's window menu; a letter typed there, with Alt
// still held or let go first, runs the entry whose mnemonic it is (Maximize). Alt let go after
// puts the frame's menu bar not in use, the letter goes into no field, and the keys are in the
// child's field, now maximised.
TEST_F(MDIFrameFocusTest,
       ALetterInTheWindowMenuOpenedWithAltMinusRunsItsEntryAndPutsNoMenuBarInUse) {
    for (const bool AltStillHeld : {true, false}) {
        SCOPED_TRACE(AltStillHeld ? "Alt still held" : "Alt let go first");
        First->SetWindowState(pf::wsNormal);
        testsupport::PumpUntilIdle();
        ClickInto(*FirstField);
        ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
        FirstField->SetText("");
        bool Opened = false;
        bool AltHeld = true;
        const pc::ManualClock::ActionId Look = Clock.Schedule(Clock.Now() + 100, [&] {
            Opened = First->WindowMenu() != nullptr;
            if (!Opened) return;
            if (!AltStillHeld) {
                Input.KeyUp(Qt::Key_Alt);
                AltHeld = false;
            }
            Input.Key(Qt::Key_X, "x");
        });
        Input.KeyDown(Qt::Key_Alt);
        Input.Key(Qt::Key_Minus, "-");
        if (AltHeld) Input.KeyUp(Qt::Key_Alt);
        testsupport::PumpUntilIdle();
        Clock.Cancel(Look);
        ASSERT_TRUE(Opened) << "the child's window menu opened";
        EXPECT_EQ(First->WindowState(), pf::wsMaximized);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(FirstField->Text(), "");
        ExpectKeysIn(*FirstField);
    }
    First->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// The child's window menu opened with Alt and minus; F10, or Alt alone, pressed in it: the
// frame's menu bar is not put in use while the window menu is open, so that two menus never take
// the keys at once, and the keys are back in the field after.
TEST_F(MDIFrameFocusTest, F10OrAltInTheWindowMenuPutsNoMenuBarInUseBesideIt) {
    for (const int MenuKey : {Qt::Key_F10, Qt::Key_Alt}) {
        SCOPED_TRACE(MenuKey == Qt::Key_F10 ? "F10" : "Alt");
        ClickInto(*FirstField);
        ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
        bool Opened = false;
        bool BarInUseWithIt = false;
        const pc::ManualClock::ActionId Look = Clock.Schedule(Clock.Now() + 100, [&] {
            Opened = First->WindowMenu() != nullptr;
            if (!Opened) return;
            Input.KeyUp(Qt::Key_Alt);
            Input.Key(MenuKey);
            testsupport::PumpUntilIdle();
            BarInUseWithIt = First->WindowMenu() != nullptr && Manager->IsInMenuMode();
            // Closes what was left open.
            if (First->WindowMenu()) Input.Key(Qt::Key_Escape);
        });
        Input.KeyDown(Qt::Key_Alt);
        Input.Key(Qt::Key_Minus, "-");
        if (!Opened) Input.KeyUp(Qt::Key_Alt);
        testsupport::PumpUntilIdle();
        Clock.Cancel(Look);
        ASSERT_TRUE(Opened);
        EXPECT_FALSE(BarInUseWithIt) << "the menu bar in use while the window menu is open";
        if (Manager->IsInMenuMode()) Key(Qt::Key_Escape);
        ExpectKeysIn(*FirstField);
    }
}

// Alt and the minus key typed in the maximised child's field after the maximised child changed:
// another child maximised in its place, its window menu taken away, given back. The window menu
// that opens is the maximised child's own (or its entry's first in the frame's menu bar), none
// while it has no window menu; the minus goes into no field, and after Esc the keys are in the
// field.
TEST_F(MDIFrameFocusTest, AltMinusOpensTheWindowMenuOfTheChildMaximisedNow) {
    struct Case {
        const char* Name;
        std::function<void()> Change;
        pf::TForm* Child;
        pf::TEdit* Field;
        bool Opens;
    };
    const Case Cases[] = {
        {"another child maximised in its place",
         [&] {
             Second->BringToFront();
             Second->SetWindowState(pf::wsMaximized);
         },
         Second, SecondField, true},
        {"its window menu taken away", [&] { First->SetBorderIcons(0); }, First, FirstField, false},
        {"its window menu given back",
         [&] {
             First->SetBorderIcons(0);
             testsupport::PumpUntilIdle();
             First->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
         },
         First, FirstField, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        First->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
        Second->SetWindowState(pf::wsNormal);
        testsupport::PumpUntilIdle();
        ClickInto(*FirstField);
        First->SetWindowState(pf::wsMaximized);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), First);
        C.Change();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Form->ActiveMDIChild(), C.Child);
        ClickInto(*C.Field);
        ASSERT_EQ(pw::GetFocus(), C.Field->Handle());
        C.Field->SetText("");
        pf::TForm* OwnMenuOf = nullptr;
        bool AltHeld = true;
        const pc::ManualClock::ActionId Look = Clock.Schedule(Clock.Now() + 100, [&] {
            for (pf::TForm* F : {First, Second})
                if (F->WindowMenu() != nullptr) OwnMenuOf = F;
            if (OwnMenuOf == nullptr) return;
            Input.KeyUp(Qt::Key_Alt);
            AltHeld = false;
            Input.Key(Qt::Key_Escape);
        });
        Input.KeyDown(Qt::Key_Alt);
        Input.Key(Qt::Key_Minus, "-");
        if (AltHeld) Input.KeyUp(Qt::Key_Alt);
        testsupport::PumpUntilIdle();
        Clock.Cancel(Look);
        pw::HWND EntryMenuOf = pc::NullHWnd;
        auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Bar->ItemLinks().Items(0)->Item());
        if (Entry && Entry->ItemLinks().BarControl() != nullptr) EntryMenuOf = Entry->Wnd;
        if (C.Opens) {
            EXPECT_TRUE(OwnMenuOf == C.Child || EntryMenuOf == C.Child->Handle())
                << "the maximised child's window menu opened";
        } else {
            EXPECT_EQ(OwnMenuOf, nullptr);
            EXPECT_EQ(EntryMenuOf, pc::NullHWnd);
        }
        EXPECT_FALSE(OwnMenuOf != nullptr && OwnMenuOf != C.Child) << "not another child's";
        if (EntryMenuOf != pc::NullHWnd) {
            Key(Qt::Key_Escape);
            Key(Qt::Key_Escape);
        }
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(C.Field->Text(), "");
        ExpectKeysIn(*C.Field);
    }
    First->SetBorderIcons(pf::biSystemMenu | pf::biMinimize | pf::biMaximize);
    First->SetWindowState(pf::wsNormal);
    Second->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// The maximised child restored by the user's Ctrl+F5 in its field: the child is restored, its
// entry leaves the frame's menu bar, the menu bar is not in use, and the keys stay in the field.
TEST_F(MDIFrameFocusTest, CtrlF5RestoresTheMaximisedChildAndLeavesTheKeysInItsField) {
    ClickInto(*FirstField);
    First->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->ActiveMDIChild(), First);
    ASSERT_NE(dynamic_cast<TSystemMenuSubItem*>(Bar->ItemLinks().Items(0)->Item()), nullptr);
    ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
    Input.KeyDown(Qt::Key_Control);
    Input.Key(Qt::Key_F5);
    Input.KeyUp(Qt::Key_Control);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(First->WindowState(), pf::wsNormal);
    EXPECT_EQ(dynamic_cast<TSystemMenuSubItem*>(Bar->ItemLinks().Items(0)->Item()), nullptr);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    ExpectKeysIn(*FirstField);
}

// The user typing in the frame's own field when the application is left finds the keys there
// when coming back, and the active child's field is not entered meanwhile.
TEST_F(MDIFrameFocusTest, TheFramesOwnFieldHasTheKeysBackWhenTheApplicationReturns) {
    ClickInto(*FrameField);
    ASSERT_EQ(pw::GetFocus(), FrameField->Handle());
    ASSERT_EQ(Form->ActiveMDIChild(), First);
    const int Enters = FirstEnters;
    LeaveAndComeBack();
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    EXPECT_EQ(pw::GetFocus(), FrameField->Handle());
    EXPECT_EQ(FirstEnters, Enters);
    ExpectKeysIn(*FrameField);
}

// The user typing in the active child's field, after typing in the frame's own field, when the
// application is left: coming back, the keys are the child's field's again.
TEST_F(MDIFrameFocusTest,
       AChildsFieldUsedAfterTheFramesOwnHasTheKeysBackWhenTheApplicationReturns) {
    ClickInto(*FrameField);
    ClickInto(*FirstField);
    ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
    LeaveAndComeBack();
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    EXPECT_EQ(Form->ActiveMDIChild(), First);
    EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
    ExpectKeysIn(*FirstField);
}

// The Window menu's "Next", chosen with the keyboard or the mouse while the first child's field
// has the keys, brings the second child forward with the keys in its field.
TEST_F(MDIFrameFocusTest, NextFromTheWindowMenuGivesTheKeysToTheNextChildsField) {
    for (const bool ByMouse : {false, true}) {
        SCOPED_TRACE(ByMouse ? "mouse" : "keyboard");
        First->Show();
        testsupport::PumpUntilIdle();
        ClickInto(*FirstField);
        ASSERT_EQ(Form->ActiveMDIChild(), First);
        ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
        if (ByMouse) {
            Input.Click(CentreOf(Bar->ItemLinks(), 1));
            testsupport::PumpUntilIdle();
            auto& Window = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(1)->Item());
            ASSERT_NE(MenuOf(Window), nullptr);
            Input.Click(CentreOf(Window.ItemLinks(), 0));
        } else {
            Key(Qt::Key_Alt);
            Key(Qt::Key_W, "w");
            Key(Qt::Key_N, "n");
        }
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(Form->ActiveMDIChild(), Second);
        EXPECT_EQ(pw::GetFocus(), SecondField->Handle());
        ExpectKeysIn(*SecondField);
    }
}

// Alt with a child's field or the frame's own field in use, then Escape: the keys are back in
// that field.
TEST_F(MDIFrameFocusTest, EscapeFromMenuModeGivesTheKeysBackToTheFieldInUse) {
    for (const bool FrameOwn : {false, true}) {
        SCOPED_TRACE(FrameOwn ? "the frame's field" : "the child's field");
        pf::TEdit& Field = FrameOwn ? *FrameField : *FirstField;
        ClickInto(Field);
        Key(Qt::Key_Alt);
        ASSERT_TRUE(Manager->IsInMenuMode());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(pw::GetFocus(), Field.Handle());
        ExpectKeysIn(Field);
    }
}

// The active child closing while its field has the keys: the other child comes forward with the
// keys in its field.
TEST_F(MDIFrameFocusTest, TheActiveChildClosingGivesTheKeysToTheNextChildsField) {
    ClickInto(*FirstField);
    First->OnClose = [](pc::TObject*, pf::TCloseAction& Action) { Action = pf::caFree; };
    First->Close();
    First = nullptr;
    FirstField = SecondField;
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Form->ActiveMDIChild(), Second);
    EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
    EXPECT_EQ(pw::GetFocus(), SecondField->Handle());
    ExpectKeysIn(*SecondField);
}

// A maximised child's field has the keys back when the application returns.
TEST_F(MDIFrameFocusTest, AMaximisedChildsFieldHasTheKeysBackWhenTheApplicationReturns) {
    ClickInto(*FirstField);
    First->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
    LeaveAndComeBack();
    EXPECT_EQ(Form->ActiveMDIChild(), First);
    EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
    ExpectKeysIn(*FirstField);
}

// A child whose field has never had the keys comes forward (shown anew, brought forward by the
// Window menu's "Next", or left the active one when the child in use closes): the keys go to that
// child, into its field, not to the field of the child behind it.
TEST_F(MDIFrameFocusTest, AChildComingForwardWhoseFieldNeverHadTheKeysTakesThem) {
    enum class TWay { ShownAnew, NextFromTheMenu, TheActiveChildCloses };
    for (const TWay Way : {TWay::ShownAnew, TWay::NextFromTheMenu, TWay::TheActiveChildCloses}) {
        SCOPED_TRACE(Way == TWay::ShownAnew         ? "shown anew"
                     : Way == TWay::NextFromTheMenu ? "Next from the Window menu"
                                                    : "the active child closes");
        pf::TEdit* NewField = nullptr;
        pf::TForm& Fresh = Way == TWay::ShownAnew ? MakeChild(60, NewField) : [&]() -> pf::TForm& {
            auto& Child = Form->Own<pf::TForm>(pf::fsMDIChild);
            Child.SetBounds(60, 60, 250, 120);
            NewField = &Child.Own<pf::TEdit>();
            NewField->SetParent(&Child);
            NewField->SetBounds(10, 10, 100, 20);
            // Shown behind the child in use, which keeps the keys.
            Child.Show();
            testsupport::PumpUntilIdle();
            return Child;
        }();
        if (Way != TWay::ShownAnew) {
            First->Show();
            testsupport::PumpUntilIdle();
            ClickInto(*FirstField);
            ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
            if (Way == TWay::NextFromTheMenu) {
                Key(Qt::Key_Alt);
                Key(Qt::Key_W, "w");
                Key(Qt::Key_N, "n");
            } else {
                First->OnClose = [](pc::TObject*, pf::TCloseAction& Action) {
                    Action = pf::caHide;
                };
                First->Close();
                testsupport::PumpUntilIdle();
            }
        }
        ASSERT_EQ(Form->ActiveMDIChild(), &Fresh);
        EXPECT_EQ(pw::GetFocus(), NewField->Handle());
        NewField->SetText("");
        FirstField->SetText("");
        Key(Qt::Key_X, "x");
        EXPECT_EQ(NewField->Text(), "x");
        EXPECT_EQ(FirstField->Text(), "");
        Fresh.Hide();
        First->OnClose = nullptr;
        First->Show();
        testsupport::PumpUntilIdle();
        ClickInto(*FirstField);
    }
}

// A toolbar edit of the frame's own manager, docked or floating, typed in while the active child's
// field has the keys and left with Enter, with Escape or by leaving the application and coming
// back: the child stays the active one and its field has the keys.
TEST_F(MDIFrameFocusTest, TheFramesToolbarEditEndedGivesTheKeysBackToTheChildsField) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    enum class TEnd { Enter, Escape, LeaveTheApplication };
    for (const bool Floating : {false, true})
        for (const TEnd End : {TEnd::Enter, TEnd::Escape, TEnd::LeaveTheApplication}) {
            SCOPED_TRACE(Floating ? "floating" : "docked");
            SCOPED_TRACE(End == TEnd::Enter    ? "Enter"
                         : End == TEnd::Escape ? "Escape"
                                               : "the application left");
            if (Floating) {
                Tools->SetFloatLeft(40);
                Tools->SetFloatTop(420);
                Tools->SetDockingStyle(dsNone);
            } else {
                Tools->SetDockingStyle(dsTop);
            }
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
            ClickInto(*FirstField);
            ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
            auto* Control =
                dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
            ASSERT_NE(Control, nullptr);
            Input.Click(CentreOf(Tools->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Control->Focused());
            Key(Qt::Key_A, "a");
            if (End == TEnd::LeaveTheApplication)
                LeaveAndComeBack();
            else
                Key(End == TEnd::Enter ? Qt::Key_Return : Qt::Key_Escape);
            if (TCustomdxBarControl::ActiveBarControl()) Key(Qt::Key_Escape);
            EXPECT_FALSE(Control->Focused());
            EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
            EXPECT_EQ(Form->ActiveMDIChild(), First);
            EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
            ExpectKeysIn(*FirstField);
            Tools->SetVisible(false);
            testsupport::PumpUntilIdle();
        }
}

// A toolbar edit of the frame's own manager reached from the keyboard alone (F10, Ctrl+Tab,
// Enter) while the active child's field has the keys, left with Tab and then Escape: the keys are
// back in the child's field.
TEST_F(MDIFrameFocusTest, TabThenEscapeFromTheFramesToolbarEditReachedByKeysGivesTheChildItsKeys) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    Button(Tools->ItemLinks(), "&Save");
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    ClickInto(*FirstField);
    auto* Control = dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    Key(Qt::Key_F10);
    Input.KeyDown(Qt::Key_Control);
    Key(Qt::Key_Tab);
    Input.KeyUp(Qt::Key_Control);
    Key(Qt::Key_Return);
    ASSERT_TRUE(Control->Focused());
    Key(Qt::Key_A, "a");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Name.Text(), "a");
    EXPECT_FALSE(Control->Focused());
    for (int I = 0; I < 2 && (Manager->IsInMenuMode() || TCustomdxBarControl::ActiveBarControl());
         ++I)
        Key(Qt::Key_Escape);
    EXPECT_FALSE(Manager->IsInMenuMode());
    EXPECT_EQ(Form->ActiveMDIChild(), First);
    EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
    ExpectKeysIn(*FirstField);
}

// Ctrl+F6 in the active child's field, the child maximised or not, brings the next child forward
// with the keys in its field.
TEST_F(MDIFrameFocusTest, CtrlF6GivesTheKeysToTheNextChildsField) {
    for (const bool Maximised : {false, true}) {
        SCOPED_TRACE(Maximised ? "maximised" : "normal");
        First->Show();
        testsupport::PumpUntilIdle();
        if (Maximised) First->SetWindowState(pf::wsMaximized);
        testsupport::PumpUntilIdle();
        ClickInto(*FirstField);
        ASSERT_EQ(Form->ActiveMDIChild(), First);
        ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
        Input.KeyDown(Qt::Key_Control);
        Key(Qt::Key_F6);
        Input.KeyUp(Qt::Key_Control);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Form->ActiveMDIChild(), Second);
        EXPECT_EQ(pw::GetFocus(), SecondField->Handle());
        ExpectKeysIn(*SecondField);
        First->SetWindowState(pf::wsNormal);
        Second->SetWindowState(pf::wsNormal);
        testsupport::PumpUntilIdle();
    }
}

// Alt alone, or Alt and the minus key, typed in an edit or a combo of the frame's floating
// toolbar, entered from the active child's field: the typing in the edit ends and the minus goes
// into no field. Alt alone puts the frame's menu bar in use; Alt and minus open nothing, as the
// floating toolbar is a window of its own that has no window menu to give (on the desktop too).
// Esc (twice at most) ends the menu bar's use, and then the keys are in the child's field.
TEST_F(MDIFrameFocusTest, AltKeysInTheFramesFloatingToolbarFieldEndTheTypingThere) {
    Manager->SetHideFloatingBarsWhenInactive(false);
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    auto& Choice = Form->Own<TdxBarCombo>();
    Choice.Items().Add("one");
    Choice.Items().Add("two");
    Tools->ItemLinks().Add(&Choice);
    Tools->SetFloatLeft(40);
    Tools->SetFloatTop(420);
    Tools->SetDockingStyle(dsNone);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    ASSERT_NE(dynamic_cast<TdxBarControl*>(Tools->Control()), nullptr);
    for (const int Index : {0, 1}) {
        for (const bool Minus : {false, true}) {
            SCOPED_TRACE(testing::Message() << (Index == 0 ? "edit" : "combo")
                                            << (Minus ? ", Alt and minus" : ", Alt alone"));
            ClickInto(*FirstField);
            ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
            Name.SetText("");
            Choice.SetText("");
            auto* Control =
                dynamic_cast<TdxBarWinControl*>(Tools->ItemLinks().Items(Index)->Control());
            ASSERT_NE(Control, nullptr);
            Input.Click(CentreOf(Tools->ItemLinks(), Index));
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Control->Focused());
            const bool ChildMenuOpened = TypeAlt(Minus, *First);
            EXPECT_FALSE(Control->Focused()) << "the typing in it ended";
            if (Minus) {
                EXPECT_FALSE(ChildMenuOpened) << "no window menu opened";
                EXPECT_FALSE(Manager->IsInMenuMode()) << "the frame's menu bar is not in use";
            } else {
                EXPECT_TRUE(Manager->IsInMenuMode()) << "the frame's menu bar is in use";
            }
            for (int I = 0; I < 2 && Manager->IsInMenuMode(); ++I)
                Key(Qt::Key_Escape);
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(Name.Text(), "");
            EXPECT_EQ(Choice.Text(), "");
            EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
            EXPECT_EQ(Form->ActiveMDIChild(), First);
            ExpectKeysIn(*FirstField);
        }
    }
}

// A floating toolbar of the frame, kept shown while the application is inactive, with the active
// child's field having the keys: a modal form its button shows and the program closes, or a click
// on the floating toolbar's caption as the user comes back to the application, leaves the frame
// active with the keys in the child's field, also after the application is left once more.
TEST_F(MDIFrameFocusTest, TheFramesFloatingToolbarUsedLeavesTheKeysInTheChildsField) {
    Manager->SetHideFloatingBarsWhenInactive(false);
    MakeToolbar();
    auto& Dialog = FRoot->Own<pf::TForm>();
    Dialog.SetBounds(300, 300, 200, 100);
    int Result = 0;
    Button(Tools->ItemLinks(), "&Ask").OnClick = [&](pc::TObject*) {
        Clock.Schedule(Clock.Now() + 100, [&] { Dialog.SetModalResult(pf::mrOk); });
        Result = Dialog.ShowModal();
    };
    Tools->SetFloatLeft(40);
    Tools->SetFloatTop(420);
    Tools->SetDockingStyle(dsNone);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* Floating = dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_NE(Floating, nullptr);
    for (const bool Modal : {true, false}) {
        SCOPED_TRACE(Modal ? "a modal form of its button" : "a click on its caption coming back");
        ClickInto(*FirstField);
        ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
        if (Modal) {
            Input.Click(CentreOf(Tools->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Result, pf::mrOk);
        } else {
            Input.DeactivateApplication();
            testsupport::PumpUntilIdle();
            pw::TRect R;
            pw::GetWindowRect(Floating->Handle(), &R);
            Input.Click({R.Left + 6, R.Top + 6});
            testsupport::PumpUntilIdle();
        }
        EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
        EXPECT_EQ(Form->ActiveMDIChild(), First);
        EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
        ExpectKeysIn(*FirstField);
        // The application left and come back to the frame after that: the keys are still the
        // child's field's.
        LeaveAndComeBack();
        EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
        ExpectKeysIn(*FirstField);
    }
}

// A toolbar edit of the frame, typed in while the active child's field has the keys, whose change
// handler shows a modal form with a field or a message box as the edit is left with Enter or as the
// application is left: the user (coming back) types in the form and closes it with Escape, or
// answers the box with Escape; then the frame is active and the keys are in the child's field.
TEST_F(MDIFrameFocusTest, ADialogAToolbarEditsHandlerShowsTakesTheKeysThenTheChildsFieldHasThem) {
    MakeToolbar();
    auto& Name = Form->Own<TdxBarEdit>();
    Tools->ItemLinks().Add(&Name);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    for (const bool Box : {false, true})
        for (const bool Leave : {false, true}) {
            SCOPED_TRACE(Box ? "message box" : "modal form");
            SCOPED_TRACE(Leave ? "the application left" : "Enter");
            auto& Dialog = FRoot->Own<pf::TForm>();
            Dialog.SetBounds(300, 300, 200, 100);
            auto& DialogField = Dialog.Own<pf::TEdit>();
            DialogField.SetParent(&Dialog);
            DialogField.SetBounds(4, 4, 100, 20);
            Dialog.KeyPreview = true;
            Dialog.OnKeyDown = [&](pc::TObject*, std::uint16_t& K, pf::TShiftState) {
                if (K == pw::VK_ESCAPE) Dialog.SetModalResult(pf::mrCancel);
            };
            bool Asked = false;
            int Result = 0;
            std::string Typed;
            Name.SetText("");
            Name.OnChange = [&](pc::TObject*) {
                if (Asked) return;
                Asked = true;
                Clock.Schedule(Clock.Now() + 100, [&] {
                    if (Leave) {
                        Input.ActivateWindow(Form->Handle());
                        testsupport::PumpUntilIdle();
                    }
                    if (!Box) {
                        Key(Qt::Key_Q, "q");
                        Typed = DialogField.Text();
                    }
                    Key(Qt::Key_Escape, "\x1b");
                });
                // Should the keys not reach it, the program closes it as it would at last.
                Clock.Schedule(Clock.Now() + 200, [&] {
                    Dialog.SetModalResult(pf::mrAbort);
                    for (int I = 0; I < pf::Screen().FormCount(); ++I)
                        if (pf::TCustomForm* F = pf::Screen().Forms(I); F->Caption() == "Question")
                            F->SetModalResult(pf::mrIgnore);
                });
                Result = Box ? pf::MessageBox("Keep this name?", "Question", pf::MB_OKCANCEL)
                             : Dialog.ShowModal();
            };
            ClickInto(*FirstField);
            ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
            auto* Control =
                dynamic_cast<TdxBarEditControl*>(Tools->ItemLinks().Items(0)->Control());
            ASSERT_NE(Control, nullptr);
            Input.Click(CentreOf(Tools->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Control->Focused());
            Key(Qt::Key_A, "a");
            if (Leave) {
                Input.DeactivateApplication();
                testsupport::PumpUntilIdle();
            } else {
                Key(Qt::Key_Return, "\r");
            }
            EXPECT_TRUE(Asked);
            EXPECT_EQ(Result, Box ? pf::IDCANCEL : pf::mrCancel);
            if (!Box) {
                EXPECT_EQ(Typed, "q");
            }
            EXPECT_EQ(Name.Text(), "a");
            EXPECT_FALSE(Control->Focused());
            EXPECT_EQ(pw::GetActiveWindow(), Form->Handle());
            EXPECT_EQ(Form->ActiveMDIChild(), First);
            EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
            ExpectKeysIn(*FirstField);
            Name.OnChange = nullptr;
            // What the program would have done at last is done with, before the next case.
            Clock.Advance(1000);
            testsupport::PumpUntilIdle();
        }
}

// The frame's own field having the keys, a click on a child's caption (the other child's, or the
// active child's) brings that child forward with the keys in its field.
TEST_F(MDIFrameFocusTest, AClickOnAChildsCaptionFromTheFramesFieldGivesTheChildTheKeys) {
    for (const bool Active : {false, true}) {
        SCOPED_TRACE(Active ? "the active child" : "the other child");
        ClickInto(*FirstField);
        ClickInto(*FrameField);
        ASSERT_EQ(pw::GetFocus(), FrameField->Handle());
        ASSERT_EQ(Form->ActiveMDIChild(), First);
        pf::TForm& Target = Active ? *First : *Second;
        pf::TEdit& Field = Active ? *FirstField : *SecondField;
        Input.Click(Target.ClientToScreen({120, -8}));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Form->ActiveMDIChild(), &Target);
        EXPECT_EQ(pw::GetFocus(), Field.Handle());
        ExpectKeysIn(Field);
    }
}

// Ctrl+F6 while the frame's menu bar is in use, the window-menu entry of the maximised child open
// or the bar only in use: the keys belong to the bar, which has no use for these, so the same child
// stays forward with the bar still in use; Esc ends it and the keys are in the child's field.
TEST_F(MDIFrameFocusTest, CtrlF6WhileTheMenuBarIsInUseLeavesTheSameChildForward) {
    First->SetWindowState(pf::wsMaximized);
    testsupport::PumpUntilIdle();
    ClickInto(*FirstField);
    for (const bool EntryOpen : {true, false}) {
        SCOPED_TRACE(EntryOpen ? "the window-menu entry open" : "the bar in use");
        ASSERT_EQ(Form->ActiveMDIChild(), First);
        ASSERT_EQ(pw::GetFocus(), FirstField->Handle());
        auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Bar->ItemLinks().Items(0)->Item());
        ASSERT_NE(Entry, nullptr);
        if (EntryOpen)
            Input.Click(CentreOf(Bar->ItemLinks(), 0));
        else
            Input.Key(Qt::Key_F10);
        testsupport::PumpUntilIdle();
        ASSERT_TRUE(Manager->IsInMenuMode());
        ASSERT_EQ(Entry->ItemLinks().BarControl() != nullptr, EntryOpen);
        Input.KeyDown(Qt::Key_Control);
        Key(Qt::Key_F6);
        Input.KeyUp(Qt::Key_Control);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Form->ActiveMDIChild(), First) << "the same child is forward";
        EXPECT_TRUE(Manager->IsInMenuMode()) << "the bar is still in use";
        if (auto* Now = dynamic_cast<TSystemMenuSubItem*>(Bar->ItemLinks().Items(0)->Item()))
            EXPECT_EQ(Now->ItemLinks().BarControl() != nullptr, EntryOpen);
        else
            ADD_FAILURE() << "the window-menu entry is gone";
        for (int I = 0; I < 2 && Manager->IsInMenuMode(); ++I)
            Key(Qt::Key_Escape);
        EXPECT_FALSE(Manager->IsInMenuMode());
        if (Form->ActiveMDIChild() != First) {
            First->Show();
            testsupport::PumpUntilIdle();
            ClickInto(*FirstField);
        }
        EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
        ExpectKeysIn(*FirstField);
    }
    First->SetWindowState(pf::wsNormal);
    Second->SetWindowState(pf::wsNormal);
    testsupport::PumpUntilIdle();
}

// A combo on a toolbar of the active child, typed in, its list closed or open: Alt alone and F10
// put the frame's menu bar in use, and Alt with W opens the frame's Window menu; the typing in
// the combo ends and its list is closed. Esc (twice at most) gives the keys to the child's field.
TEST_F(MDIFrameFocusTest, MenuKeysInAChildsToolbarComboReachTheFramesMenuBar) {
    FirstField->SetBounds(10, 60, 100, 20);
    auto& ChildManager = First->Own<TdxBarManager>();
    TdxBar* ChildTools = ChildManager.Bars()->Add();
    ChildTools->SetCaption("Child Tools");
    ChildTools->SetDockingStyle(dsTop);
    auto& Kind = First->Own<TdxBarCombo>();
    Kind.Items().Add("Patch");
    Kind.Items().Add("Performance");
    ChildTools->ItemLinks().Add(&Kind);
    ChildTools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto* Control =
        dynamic_cast<TCustomdxBarComboControl*>(ChildTools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    TdxBarSubItem& Window = *dynamic_cast<TdxBarSubItem*>(Bar->ItemLinks().Items(1)->Item());
    for (const bool ListOpen : {false, true})
        for (const int MenuKey : {Qt::Key_Alt, Qt::Key_F10, Qt::Key_W}) {
            SCOPED_TRACE(testing::Message() << (ListOpen ? "list open, " : "list closed, ")
                                            << (MenuKey == Qt::Key_Alt   ? "Alt"
                                                : MenuKey == Qt::Key_F10 ? "F10"
                                                                         : "Alt+W"));
            ClickInto(*FirstField);
            ASSERT_EQ(Form->ActiveMDIChild(), First);
            Input.Click(CentreOf(ChildTools->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            ASSERT_TRUE(Control->Focused());
            Key(Qt::Key_P, "p");
            if (ListOpen) {
                Key(Qt::Key_F4);
                ASSERT_TRUE(Control->DroppedDown());
            }
            if (MenuKey == Qt::Key_W) {
                Input.KeyDown(Qt::Key_Alt);
                Input.Key(Qt::Key_W, "w");
                Input.KeyUp(Qt::Key_Alt);
                testsupport::PumpUntilIdle();
            } else {
                Key(MenuKey);
            }
            EXPECT_FALSE(Control->Focused()) << "the typing in the combo ended";
            EXPECT_FALSE(Control->DroppedDown());
            EXPECT_TRUE(Manager->IsInMenuMode()) << "the frame's menu bar is in use";
            EXPECT_FALSE(ChildManager.IsInMenuMode());
            EXPECT_EQ(MenuOf(Window) != nullptr, MenuKey == Qt::Key_W);
            for (int I = 0; I < 2 && Manager->IsInMenuMode(); ++I)
                Key(Qt::Key_Escape);
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(pw::GetFocus(), FirstField->Handle());
            ExpectKeysIn(*FirstField);
            if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                Active->HideAll();
            testsupport::PumpUntilIdle();
        }
}

// "Next" chosen in the maximised child's window-menu entry, by the mouse or by its letter, brings
// the other child forward, maximised in its turn, with the entry now standing for it and the keys
// in its field; no menu stays open and the bar is out of use.
TEST_F(MDIFrameFocusTest, NextInTheMaximisedChildsEntryBringsTheOtherChildForward) {
    for (const bool ByMouse : {true, false}) {
        SCOPED_TRACE(ByMouse ? "by the mouse" : "by its letter");
        First->Show();
        testsupport::PumpUntilIdle();
        First->SetWindowState(pf::wsMaximized);
        testsupport::PumpUntilIdle();
        ClickInto(*FirstField);
        ASSERT_EQ(Form->ActiveMDIChild(), First);
        auto* Entry = dynamic_cast<TSystemMenuSubItem*>(Bar->ItemLinks().Items(0)->Item());
        ASSERT_NE(Entry, nullptr);
        Input.Click(CentreOf(Bar->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        TdxBarItemLinks& Menu = Entry->ItemLinks();
        ASSERT_NE(Menu.BarControl(), nullptr);
        int NextIndex = -1;
        for (int I = 0; I < Menu.VisibleItemCount(); ++I)
            if (Menu.VisibleItems(I)->Item()->Caption() == "Nex&t") NextIndex = I;
        ASSERT_GE(NextIndex, 0);
        if (ByMouse) {
            Input.MoveTo(CentreOf(Menu, NextIndex));
            Input.Click(CentreOf(Menu, NextIndex));
        } else {
            Key(Qt::Key_T, "t");
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Form->ActiveMDIChild(), Second);
        EXPECT_TRUE(pw::IsZoomed(Second->Handle())) << "maximised in its turn";
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no menu stays open";
        EXPECT_EQ(pw::GetFocus(), SecondField->Handle());
        ExpectKeysIn(*SecondField);
        First->SetWindowState(pf::wsNormal);
        Second->SetWindowState(pf::wsNormal);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// An active child form the program minimises and then restores brings its own floating toolbar
// back, whether floating bars hide while inactive or stay up.
TEST_F(MDIChildMainMenuTest, AChildTheProgramMinimisesAndRestoresBringsItsFloatingToolbarBack) {
    TdxBar* Tools = FloatingToolbar(*ChildManager, "Child Tools", 40);
    Button(Tools->ItemLinks(), "Open");
    ShowChild(pf::wsNormal);
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    for (const bool HideWhenInactive : {true, false}) {
        SCOPED_TRACE(HideWhenInactive);
        ChildManager->SetHideFloatingBarsWhenInactive(HideWhenInactive);
        auto* Before = dynamic_cast<TdxBarControl*>(Tools->Control());
        ASSERT_NE(Before, nullptr);
        ASSERT_TRUE(pw::IsWindowVisible(Before->Handle()));
        SetState(pf::wsMinimized);
        ASSERT_TRUE(pw::IsIconic(Child->Handle()));
        SetState(pf::wsNormal);
        ASSERT_FALSE(pw::IsIconic(Child->Handle()));
        auto* After = dynamic_cast<TdxBarControl*>(Tools->Control());
        ASSERT_NE(After, nullptr);
        ASSERT_TRUE(After->HandleAllocated());
        EXPECT_TRUE(pw::IsWindowVisible(After->Handle()));
    }
}

// The frame becoming an icon, by the user's command or by the program, takes down the floating
// toolbars of its children as well as its own, and they stay away while the user leaves the
// application and comes back to the icon; restored, by the user or by the program, it brings
// back those that show now: its own and its active child's, and an inactive child's only where
// floating bars stay up while inactive.
TEST_F(MDIChildMainMenuTest, AMinimisedFrameTakesItsChildrensFloatingToolbarsWithIt) {
    auto& Other = Form->Own<pf::TForm>(pf::fsMDIChild);
    Other.SetBounds(320, 10, 300, 200);
    auto& OtherManager = Other.Own<TdxBarManager>();
    TdxBar* OtherTools = FloatingToolbar(OtherManager, "Other Tools", 640);
    Button(OtherTools->ItemLinks(), "Print");
    Other.Show();
    OtherTools->SetVisible(true);
    testsupport::PumpUntilIdle();
    TdxBar* FrameTools = FloatingToolbar(*Manager, "Frame Tools", 340);
    Button(FrameTools->ItemLinks(), "New");
    TdxBar* ChildTools = FloatingToolbar(*ChildManager, "Child Tools", 40);
    Button(ChildTools->ItemLinks(), "Open");
    ShowChild(pf::wsNormal);
    FrameTools->SetVisible(true);
    ChildTools->SetVisible(true);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    const auto NoneShown = [&](const char* When) {
        EXPECT_FALSE(FloatingShown(FrameTools)) << When;
        EXPECT_FALSE(FloatingShown(ChildTools)) << When;
        EXPECT_FALSE(FloatingShown(OtherTools)) << When;
    };
    const std::vector<FormStep> Minimise = MinimiseWays(), Restore = RestoreWays();
    for (const bool HideWhenInactive : {true, false})
        for (const auto& Down : Minimise)
            for (const auto& Up : Restore) {
                SCOPED_TRACE(
                    std::string(Down.Name) + ", " + Up.Name +
                    (HideWhenInactive ? ", hiding when inactive" : ", staying up when inactive"));
                for (TdxBarManager* Each : {Manager, ChildManager, &OtherManager})
                    Each->SetHideFloatingBarsWhenInactive(HideWhenInactive);
                testsupport::PumpUntilIdle();
                ASSERT_TRUE(FloatingShown(FrameTools));
                ASSERT_TRUE(FloatingShown(ChildTools));
                ASSERT_EQ(FloatingShown(OtherTools), !HideWhenInactive);
                Down.Do();
                ASSERT_TRUE(pw::IsIconic(Form->Handle()));
                NoneShown("the frame an icon");
                Input.DeactivateApplication();
                testsupport::PumpUntilIdle();
                Input.ActivateWindow(Form->Handle());
                testsupport::PumpUntilIdle();
                NoneShown("back in the application");
                Up.Do();
                ASSERT_FALSE(pw::IsIconic(Form->Handle()));
                EXPECT_EQ(Form->ActiveMDIChild(), Child);
                EXPECT_TRUE(FloatingShown(FrameTools)) << "restored";
                EXPECT_TRUE(FloatingShown(ChildTools)) << "restored";
                EXPECT_EQ(FloatingShown(OtherTools), !HideWhenInactive) << "restored";
            }
}

// A child made an icon and then restored while another child is the active one, as the program
// restores it or as the user does from the icon's menu, brings its floating toolbar back where
// floating bars stay up while inactive, and leaves it down where they hide; brought forward
// then, it shows it either way.
TEST_F(MDIChildMainMenuTest, AChildRestoredBehindAnotherBringsItsToolbarBackAsItsHidingDecides) {
    auto& Other = Form->Own<pf::TForm>(pf::fsMDIChild);
    Other.SetBounds(320, 10, 300, 200);
    Other.Own<TdxBarManager>();
    Other.Show();
    TdxBar* Tools = FloatingToolbar(*ChildManager, "Child Tools", 40);
    Button(Tools->ItemLinks(), "Open");
    ShowChild(pf::wsNormal);
    Tools->SetVisible(true);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    // A click on its caption, a click of its own.
    const auto BringForward = [this](pf::TForm& Target) {
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        Input.Click(Target.ClientToScreen({120, -8}));
        testsupport::PumpUntilIdle();
    };
    const struct {
        const char* Name;
        std::function<void()> Do;
    } Restore[] = {{"restored by the program",
                    [this] {
                        Child->SetWindowState(pf::wsNormal);
                        testsupport::PumpUntilIdle();
                    }},
                   {"restored from the icon's menu", [this] {
                        pc::SendMessage(Child->Handle(), pw::WM_SYSCOMMAND, pw::SC_RESTORE, 0);
                        testsupport::PumpUntilIdle();
                    }}};
    for (const bool HideWhenInactive : {true, false})
        for (const auto& Up : Restore) {
            SCOPED_TRACE(std::string(Up.Name) + (HideWhenInactive ? ", hiding when inactive"
                                                                  : ", staying up when inactive"));
            ChildManager->SetHideFloatingBarsWhenInactive(HideWhenInactive);
            BringForward(*Child);
            ASSERT_TRUE(FloatingShown(Tools));
            SetState(pf::wsMinimized);
            ASSERT_TRUE(pw::IsIconic(Child->Handle()));
            ASSERT_FALSE(FloatingShown(Tools)) << "the child an icon";
            BringForward(Other);
            ASSERT_EQ(Form->ActiveMDIChild(), &Other);
            Up.Do();
            ASSERT_FALSE(pw::IsIconic(Child->Handle()));
            if (Form->ActiveMDIChild() == &Other) {
                EXPECT_EQ(FloatingShown(Tools), !HideWhenInactive) << "restored behind";
            }
            BringForward(*Child);
            ASSERT_EQ(Form->ActiveMDIChild(), Child);
            EXPECT_TRUE(FloatingShown(Tools)) << "brought forward";
        }
}

// With the children maximised, the frame becoming an icon and coming back sizes its children
// too: their floating toolbars, left up while inactive, stay away while the frame is an icon and
// are back once it is restored, the active child's and the one behind it alike.
TEST_F(MDIChildMainMenuTest, AMinimisedFrameKeepsItsMaximisedChildrensToolbarsAway) {
    TdxBarManager& OtherManager = ShowOtherChildAndToolbars(pf::wsMaximized);
    TdxBar* OtherTools = OtherManager.Bars()->Items(OtherManager.Bars()->Count() - 1);
    TdxBar* ChildTools = ChildManager->Bars()->Items(ChildManager->Bars()->Count() - 1);
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    ASSERT_TRUE(pw::IsZoomed(Child->Handle()));
    ASSERT_TRUE(FloatingShown(ChildTools));
    ASSERT_TRUE(FloatingShown(OtherTools));
    for (const bool ByTheProgram : {false, true}) {
        SCOPED_TRACE(ByTheProgram ? "by the program" : "by the user");
        if (ByTheProgram) {
            Form->SetWindowState(pf::wsMinimized);
            testsupport::PumpUntilIdle();
        } else {
            MinimiseForm();
        }
        ASSERT_TRUE(pw::IsIconic(Form->Handle()));
        EXPECT_FALSE(FloatingShown(ChildTools)) << "the frame an icon";
        EXPECT_FALSE(FloatingShown(OtherTools)) << "the frame an icon";
        if (ByTheProgram) {
            Form->SetWindowState(pf::wsNormal);
            testsupport::PumpUntilIdle();
        } else {
            RestoreFormAndComeBack();
        }
        ASSERT_FALSE(pw::IsIconic(Form->Handle()));
        EXPECT_TRUE(FloatingShown(ChildTools)) << "restored";
        EXPECT_TRUE(FloatingShown(OtherTools)) << "restored";
    }
}

// Pixels of Colour in a floating bar's frame above its client area: its caption.
int CaptionPixels(TdxBar& Floating, pg::COLORREF Colour) {
    auto* Window = dynamic_cast<TdxBarControl*>(Floating.Control());
    if (Window == nullptr || !Window->HandleAllocated()) return 0;
    const auto Surface = pw::WindowSurface(Window->Handle());
    const pg::TPoint Client = Window->ClientToScreen({0, 0});
    const pg::TPoint Origin = Window->WindowToScreen({0, 0});
    pw::TRect R;
    pw::GetWindowRect(Window->Handle(), &R);
    int Count = 0;
    for (int Y = 0; Y < Client.Y - Origin.Y; ++Y)
        for (int X = 0; X < R.Right - R.Left; ++X)
            Count += pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF) == Colour;
    return Count;
}

// Two children, each with a floating toolbar of its own left up while inactive, in the active
// frame: whichever child the user brings forward (a click on its caption, or Ctrl+F6), its
// toolbar's caption is drawn as an active one and the other child's as an inactive one. Turning
// on the hiding of floating bars while inactive then keeps the active child's toolbar up and
// takes the other child's down.
TEST_F(MDIChildMainMenuTest, TheActiveChildsFloatingToolbarAloneHasAnActiveCaption) {
    TdxBarManager& OtherManager = ShowOtherChildAndToolbars(pf::wsNormal);
    pf::TForm& Other = *static_cast<pf::TForm*>(OtherManager.Form());
    TdxBar* OtherTools = OtherManager.Bars()->Items(OtherManager.Bars()->Count() - 1);
    TdxBar* ChildTools = ChildManager->Bars()->Items(ChildManager->Bars()->Count() - 1);
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    const pg::COLORREF Active = pg::GetSysColor(pg::COLOR_ACTIVECAPTION);
    const pg::COLORREF Inactive = pg::GetSysColor(pg::COLOR_INACTIVECAPTION);
    ASSERT_NE(Active, Inactive);

    const struct {
        const char* Name;
        std::function<void(pf::TForm&)> BringForward;
    } Ways[] = {{"a click on its caption",
                 [this](pf::TForm& Target) {
                     Input.Click(Target.ClientToScreen({120, -8}));
                     testsupport::PumpUntilIdle();
                 }},
                {"Ctrl+F6", [this](pf::TForm&) {
                     Input.KeyDown(Qt::Key_Control);
                     Input.Key(Qt::Key_F6);
                     Input.KeyUp(Qt::Key_Control);
                     testsupport::PumpUntilIdle();
                 }}};
    for (const auto& Way : Ways)
        for (const bool ToOther : {true, false}) {
            pf::TForm& Target = ToOther ? Other : *Child;
            TdxBarManager& TargetManager = ToOther ? OtherManager : *ChildManager;
            TdxBarManager& BehindManager = ToOther ? *ChildManager : OtherManager;
            TdxBar* TargetTools = ToOther ? OtherTools : ChildTools;
            TdxBar* BehindTools = ToOther ? ChildTools : OtherTools;
            SCOPED_TRACE(std::string(Way.Name) + (ToOther ? ", the other child" : ", the child"));
            // A click of its own, not the second of a double click.
            Clock.Advance(pw::GetDoubleClickTime() + 1);
            Way.BringForward(Target);
            ASSERT_EQ(Form->ActiveMDIChild(), &Target);
            ASSERT_EQ(pw::GetActiveWindow(), Form->Handle());
            ASSERT_TRUE(FloatingShown(TargetTools));
            ASSERT_TRUE(FloatingShown(BehindTools));
            EXPECT_GT(CaptionPixels(*TargetTools, Active), 20) << "the active child's";
            EXPECT_EQ(CaptionPixels(*TargetTools, Inactive), 0) << "the active child's";
            EXPECT_GT(CaptionPixels(*BehindTools, Inactive), 20) << "the child behind's";
            EXPECT_EQ(CaptionPixels(*BehindTools, Active), 0) << "the child behind's";

            TargetManager.SetHideFloatingBarsWhenInactive(true);
            BehindManager.SetHideFloatingBarsWhenInactive(true);
            testsupport::PumpUntilIdle();
            EXPECT_TRUE(FloatingShown(TargetTools)) << "the active child's stays up";
            EXPECT_FALSE(FloatingShown(BehindTools)) << "the child behind's goes down";
            TargetManager.SetHideFloatingBarsWhenInactive(false);
            BehindManager.SetHideFloatingBarsWhenInactive(false);
            testsupport::PumpUntilIdle();
        }
}

// An MDI frame without bars of its own, as the program's main form, and one child with a bar
// manager.
class MDIFrameWithoutBarsTest : public MenuFormFixture {
protected:
    MDIFrameWithoutBarsTest() : MenuFormFixture(pf::fsMDIForm) {
        pf::Application().SetMainForm(Form);
        Child = &Form->Own<pf::TForm>(pf::fsMDIChild);
        Child->SetBounds(10, 10, 300, 200);
        ChildManager = &Child->Own<TdxBarManager>();
    }
    ~MDIFrameWithoutBarsTest() override { pf::Application().SetMainForm(nullptr); }

    pf::TForm* Child = nullptr;
    TdxBarManager* ChildManager = nullptr;
};

// The child's floating toolbar, left up while the program is inactive, has an active caption
// while the frame is active and an inactive one while the user is in another application;
// hiding while inactive turned on meanwhile takes it down, until the user comes back.
TEST_F(MDIFrameWithoutBarsTest, TheActiveChildsFloatingToolbarFollowsTheFramesActivation) {
    ChildManager->SetHideFloatingBarsWhenInactive(false);
    TdxBar* Tools = FloatingToolbar(*ChildManager, "Child Tools", 40);
    Button(Tools->ItemLinks(), "Open");
    Form->Show();
    Child->Show();
    Tools->SetVisible(true);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    const auto Shown = [Tools] { return FloatingShown(Tools); };
    const pg::COLORREF Active = pg::GetSysColor(pg::COLOR_ACTIVECAPTION);
    const pg::COLORREF Inactive = pg::GetSysColor(pg::COLOR_INACTIVECAPTION);
    ASSERT_NE(Active, Inactive);
    ASSERT_TRUE(Shown());
    EXPECT_GT(CaptionPixels(*Tools, Active), 20) << "the frame active";
    EXPECT_EQ(CaptionPixels(*Tools, Inactive), 0) << "the frame active";

    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Shown());
    EXPECT_GT(CaptionPixels(*Tools, Inactive), 20) << "in another application";
    EXPECT_EQ(CaptionPixels(*Tools, Active), 0) << "in another application";
    ChildManager->SetHideFloatingBarsWhenInactive(true);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Shown()) << "hiding while inactive";

    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Shown()) << "back in the application";
    EXPECT_GT(CaptionPixels(*Tools, Active), 20) << "back in the application";
    EXPECT_EQ(CaptionPixels(*Tools, Inactive), 0) << "back in the application";
}

// The frame without bars of its own becoming an icon, by the user's command or by the program,
// takes its child's floating toolbar down with it, and it stays away while the user leaves the
// application and comes back to the icon; restored, by the user or by the program, the frame
// brings it back.
TEST_F(MDIFrameWithoutBarsTest, AMinimisedFrameTakesTheChildsFloatingToolbarWithIt) {
    TdxBar* Tools = FloatingToolbar(*ChildManager, "Child Tools", 40);
    Button(Tools->ItemLinks(), "Open");
    Form->Show();
    Child->Show();
    Tools->SetVisible(true);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    const std::vector<FormStep> Minimise = MinimiseWays(), Restore = RestoreWays();
    for (const bool HideWhenInactive : {true, false})
        for (const auto& Down : Minimise)
            for (const auto& Up : Restore) {
                SCOPED_TRACE(
                    std::string(Down.Name) + ", " + Up.Name +
                    (HideWhenInactive ? ", hiding when inactive" : ", staying up when inactive"));
                ChildManager->SetHideFloatingBarsWhenInactive(HideWhenInactive);
                testsupport::PumpUntilIdle();
                ASSERT_TRUE(FloatingShown(Tools));
                Down.Do();
                ASSERT_TRUE(pw::IsIconic(Form->Handle()));
                EXPECT_FALSE(FloatingShown(Tools)) << "the frame an icon";
                Input.DeactivateApplication();
                testsupport::PumpUntilIdle();
                Input.ActivateWindow(Form->Handle());
                testsupport::PumpUntilIdle();
                EXPECT_FALSE(FloatingShown(Tools)) << "back in the application";
                Up.Do();
                ASSERT_FALSE(pw::IsIconic(Form->Handle()));
                EXPECT_EQ(Form->ActiveMDIChild(), Child);
                EXPECT_TRUE(FloatingShown(Tools)) << "restored";
            }
}

// With a child maximised and others behind it, one of them an icon, the frame without bars of its
// own takes all their floating toolbars into its icon; restored, it brings back the active
// child's and the one left up behind it, while the minimised child's stays away with its icon.
TEST_F(MDIFrameWithoutBarsTest,
       AMinimisedFrameTakesEveryChildsFloatingToolbarAndBringsBackTheShownOnes) {
    const auto ChildWithToolbar = [this](int Left, const char* Caption) {
        auto& Other = Form->Own<pf::TForm>(pf::fsMDIChild);
        Other.SetBounds(Left, 10, 200, 150);
        auto& OtherManager = Other.Own<TdxBarManager>();
        OtherManager.SetHideFloatingBarsWhenInactive(false);
        TdxBar* Tools = FloatingToolbar(OtherManager, Caption, Left + 20);
        Button(Tools->ItemLinks(), "Print");
        Other.Show();
        Tools->SetVisible(true);
        testsupport::PumpUntilIdle();
        return std::pair<pf::TForm*, TdxBar*>{&Other, Tools};
    };
    Form->Show();
    testsupport::PumpUntilIdle();
    const auto [Iconic, IconicTools] = ChildWithToolbar(420, "Iconic Tools");
    Iconic->SetWindowState(pf::wsMinimized);
    const auto [Behind, BehindTools] = ChildWithToolbar(220, "Behind Tools");
    TdxBar* Tools = FloatingToolbar(*ChildManager, "Child Tools", 40);
    Button(Tools->ItemLinks(), "Open");
    Child->Show();
    Child->SetWindowState(pf::wsMaximized);
    Tools->SetVisible(true);
    Input.ActivateWindow(Form->Handle());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Form->ActiveMDIChild(), Child);
    ASSERT_TRUE(pw::IsIconic(Iconic->Handle()));
    ASSERT_TRUE(FloatingShown(Tools));
    ASSERT_TRUE(FloatingShown(BehindTools));
    ASSERT_FALSE(FloatingShown(IconicTools));
    for (const auto& Down : MinimiseWays())
        for (const auto& Up : RestoreWays()) {
            SCOPED_TRACE(std::string(Down.Name) + ", " + Up.Name);
            Down.Do();
            ASSERT_TRUE(pw::IsIconic(Form->Handle()));
            EXPECT_FALSE(FloatingShown(Tools)) << "the frame an icon";
            EXPECT_FALSE(FloatingShown(BehindTools)) << "the frame an icon";
            EXPECT_FALSE(FloatingShown(IconicTools)) << "the frame an icon";
            Up.Do();
            ASSERT_FALSE(pw::IsIconic(Form->Handle()));
            EXPECT_EQ(Form->ActiveMDIChild(), Child);
            EXPECT_TRUE(FloatingShown(Tools)) << "restored";
            EXPECT_TRUE(FloatingShown(BehindTools)) << "restored";
            EXPECT_FALSE(FloatingShown(IconicTools)) << "restored, its child an icon";
        }
}

} // namespace
} // namespace toolkit::bars
