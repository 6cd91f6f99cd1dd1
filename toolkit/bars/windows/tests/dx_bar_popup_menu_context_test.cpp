/*
 * Tests for binding a popup menu to a control: a TdxBarPopupMenuLink from the manager's
 * PopupMenuLinks ties Panel to Menu, and the tests drive right clicks and context-menu keys
 * through Input. After each input the message queue is pumped until idle, then MenuAt or Shown
 * reports whether the menu opened and where. Link cases cover a child of the bound control, an
 * unbound sibling, controls or menus freed under a live link, the link's OnAction hook, and the
 * bound control's own OnContextPopup handler, which runs before the menu.
 */
#include "toolkit/bars/model/dx_bar_popup_menu_links.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/windows/dx_bar_menu_control.h"

#include "platform/forms/ext_ctrls.h"
#include "platform/forms/std_ctrls.h"
#include "platform/win/caret.h"
#include "platform/win/input_state.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// A panel bound to a popup menu, with an edit inside it and a second panel beside it.
class ContextPopupTest : public MenuFormFixture {
protected:
    // Panel and Other both sit on the form, with Edit inside Panel. Only Panel is bound, so Other
    // tests an unbound control and Edit tests a child.
    ContextPopupTest() {
        MakeMainMenu();
        Panel = &Form->Own<pf::TPanel>();
        Panel->SetParent(Form);
        Panel->SetBounds(20, 80, 240, 120);
        Edit = &Form->Own<pf::TEdit>();
        Edit->SetParent(Panel);
        Edit->SetBounds(20, 20, 120, 21);
        Other = &Form->Own<pf::TPanel>();
        Other->SetParent(Form);
        Other->SetBounds(300, 80, 120, 120);
        ShowMainMenu();
        Menu = &Form->Own<TdxBarPopupMenu>();
        // With ReturnAtOnce set, a right click returns to the test with the menu still open, so
        // MenuAt can be read afterwards.
        Menu->ReturnAtOnce = true;
        Button(Menu->ItemLinks(), "&Copy");
        Link = Manager->PopupMenuLinks()->Add();
        Link->SetControl(Panel);
        Link->SetPopupMenu(Menu);
        // Pumping here lets the new windows come up before any test sends input at screen points.
        testsupport::PumpUntilIdle();
    }
    ~ContextPopupTest() override {
        // Some tests free or never open the menu. Any window a test left open is hidden here so it
        // does not outlive the form.
        if (Menu == nullptr) return;
        if (TdxBarSubMenuControl* Window = Menu->GetSubMenuControl()) Window->HideAll();
    }

    // Turns a client point of Control into the screen point that Input clicks at.
    static pg::TPoint Inside(pf::TControl& Control, pg::TPoint Client) {
        return Control.ClientToScreen(Client);
    }
    void RightClick(pg::TPoint Screen) {
        Input.Click(Screen, Qt::RightButton);
        // The click is only queued by Input. Pumping lets the link see it and open the menu before
        // the caller checks.
        testsupport::PumpUntilIdle();
    }
    // The menu's top-left corner, or (-1, -1) when it is not shown.
    pg::TPoint MenuAt() const {
        TdxBarSubMenuControl* Window = Menu->GetSubMenuControl();
        // A window that exists but is hidden also gives (-1, -1). Tests compare against that value
        // to mean "closed".
        if (Window == nullptr || !Menu->Shown()) return {-1, -1};
        return {Window->Left(), Window->Top()};
    }

    pf::TPanel* Panel = nullptr;
    pf::TEdit* Edit = nullptr;
    pf::TPanel* Other = nullptr;
    TdxBarPopupMenu* Menu = nullptr;
    TdxBarPopupMenuLink* Link = nullptr;
};

TEST_F(ContextPopupTest, ARightClickOnTheBoundControlOpensTheMenuAtThePoint) {
    const pg::TPoint At = Inside(*Panel, {180, 90});
    RightClick(At);
    // The menu's top-left corner lands exactly on the clicked screen point.
    EXPECT_EQ(MenuAt(), At);
}

// A bound control on another form, or a menu made by another owner, going while the link
// stays: the link forgets it, and a right click on what is left opens nothing.
TEST_F(ContextPopupTest, ALinkForgetsTheControlOrTheMenuThatGoes) {
    auto& Elsewhere = FRoot->Own<pf::TForm>();
    Elsewhere.SetBounds(660, 40, 200, 200);
    auto& Remote = Elsewhere.Own<pf::TPanel>();
    Remote.SetParent(&Elsewhere);
    Remote.SetBounds(10, 10, 150, 150);
    Elsewhere.Show();
    TdxBarPopupMenuLink* RemoteLink = Manager->PopupMenuLinks()->Add();
    RemoteLink->SetControl(&Remote);
    RemoteLink->SetPopupMenu(Menu);
    testsupport::PumpUntilIdle();
    FRoot->FreeComponent(Elsewhere);
    testsupport::PumpUntilIdle();
    // Freeing the other form clears RemoteLink's control while keeping its menu.
    EXPECT_EQ(RemoteLink->Control(), nullptr);
    EXPECT_EQ(RemoteLink->PopupMenu(), Menu);

    auto& Loose = FRoot->Own<TdxBarPopupMenu>();
    Loose.ReturnAtOnce = true;
    Button(Loose.ItemLinks(), "&Paste");
    // Loose is owned by FRoot, not the form. Freeing it must clear the fixture's own Link while
    // leaving Link bound to Panel.
    Link->SetPopupMenu(&Loose);
    FRoot->FreeComponent(Loose);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Link->PopupMenu(), nullptr);
    EXPECT_EQ(Link->Control(), Panel);
    RightClick(Inside(*Panel, {30, 60}));
    // With no menu on the link, the click leaves no bar control active.
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    EXPECT_EQ(MenuAt(), (pg::TPoint{-1, -1}));
}

TEST_F(ContextPopupTest, ARightClickElsewhereOpensNothing) {
    // Other has no link, so its click must not open Menu.
    RightClick(Inside(*Other, {50, 50}));
    EXPECT_FALSE(Menu->Shown());
}

TEST_F(ContextPopupTest, AChildOpensItsParentsMenuOnlyWhenTheLinkServesChildren) {
    struct Case {
        bool ProcessChildren;
        bool Opens;
    };
    // The same right click on Edit opens Panel's menu only when ProcessChildren is true.
    for (const Case C : {Case{true, true}, Case{false, false}}) {
        Link->ProcessChildren = C.ProcessChildren;
        const pg::TPoint At = Inside(*Edit, {10, 10});
        RightClick(At);
        EXPECT_EQ(Menu->Shown(), C.Opens) << C.ProcessChildren;
        if (C.Opens) {
            EXPECT_EQ(MenuAt(), At);
        }
        // Closing between cases is required, since an open menu would make the next case's Shown
        // check meaningless.
        if (TdxBarSubMenuControl* Window = Menu->GetSubMenuControl()) Window->HideAll();
        testsupport::PumpUntilIdle();
    }
}

// The window clicked takes the focus before the menu bound to it opens.
TEST_F(ContextPopupTest, ARightClickedWindowTakesTheFocusBeforeItsMenuOpens) {
    // A second edit inside Other takes the focus first, so a focus move caused by the click can be
    // seen.
    auto& Elsewhere = Form->Own<pf::TEdit>();
    Elsewhere.SetParent(Other);
    Elsewhere.SetBounds(10, 10, 80, 21);
    testsupport::PumpUntilIdle();
    Elsewhere.SetFocus();
    testsupport::PumpUntilIdle();
    pw::HWND FocusAtPopup = pw::NullHWnd;
    // Records the focused window at the moment the menu opens.
    Menu->OnPopup = [&](pc::TObject*) { FocusAtPopup = pw::GetFocus(); };
    RightClick(Inside(*Edit, {10, 10}));
    EXPECT_TRUE(Menu->Shown());
    // Focus goes to the clicked Edit itself, not to Panel, the bound control.
    EXPECT_EQ(FocusAtPopup, Edit->Handle());
    if (TdxBarSubMenuControl* Window = Menu->GetSubMenuControl()) Window->HideAll();
    testsupport::PumpUntilIdle();
}

TEST_F(ContextPopupTest, OnActionMovesOrCancelsTheMenu) {
    bool Allow = true;
    bool ByMouse = false;
    pg::TPoint Seen{};
    // X and Y arrive in Panel's client coordinates and may be moved. Clearing AllowPopup cancels
    // the opening.
    Link->OnAction = [&](TdxBarPopupMenuLink*, int& X, int& Y, bool ClickedByMouse,
                         bool& AllowPopup) {
        Seen = {X, Y};
        ByMouse = ClickedByMouse;
        X += 10;
        Y += 5;
        AllowPopup = Allow;
    };
    RightClick(Inside(*Panel, {100, 60}));
    EXPECT_EQ(Seen, (pg::TPoint{100, 60}));
    EXPECT_TRUE(ByMouse);
    // The click at client (100, 60) plus the handler's (10, 5) places the menu at client (110,
    // 65).
    EXPECT_EQ(MenuAt(), Inside(*Panel, {110, 65}));
    Menu->GetSubMenuControl()->HideAll();
    testsupport::PumpUntilIdle();

    // Same click, now refused by the handler: the menu stays closed.
    Allow = false;
    RightClick(Inside(*Panel, {100, 60}));
    EXPECT_FALSE(Menu->Shown());
}

// The context-menu key and Shift+F10 open the menu at the caret of the focused edit: after
// typed text the caret stands past it; a control without a caret gets its top-left corner.
TEST_F(ContextPopupTest, TheMenuKeyOpensTheMenuAtTheCaretOfTheFocusedEdit) {
    struct Case {
        int Key;
        bool Shift;
    };
    Edit->SetFocus();
    testsupport::PumpUntilIdle();
    // Typing "abc" moves the caret right, so a caret position can be told apart from the edit's
    // corner.
    Input.Key(Qt::Key_A, "a");
    Input.Key(Qt::Key_B, "b");
    Input.Key(Qt::Key_C, "c");
    testsupport::PumpUntilIdle();
    pg::TPoint Caret{};
    // GetCaretPos gives the caret in Edit's client coordinates.
    ASSERT_TRUE(pw::GetCaretPos(&Caret));
    EXPECT_EQ(pw::GetCaretOwner(), Edit->Handle());
    EXPECT_GT(Caret.X, 0) << "past the typed text";
    for (const Case C : {Case{Qt::Key_Menu, false}, Case{Qt::Key_F10, true}}) {
        Edit->SetFocus();
        testsupport::PumpUntilIdle();
        // Shift is held only around F10, making Shift+F10. The menu key is sent alone.
        if (C.Shift) Input.KeyDown(Qt::Key_Shift);
        Input.Key(C.Key);
        if (C.Shift) Input.KeyUp(Qt::Key_Shift);
        testsupport::PumpUntilIdle();
        // The menu's corner is the caret mapped to the screen through Edit.
        EXPECT_EQ(MenuAt(), Inside(*Edit, Caret)) << C.Key;
        if (TdxBarSubMenuControl* Window = Menu->GetSubMenuControl()) Window->HideAll();
        testsupport::PumpUntilIdle();
    }
    // The panel itself has no caret.
    Panel->SetFocus();
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_Menu);
    testsupport::PumpUntilIdle();
    // Panel shows no caret, so the menu opens at the screen point of Panel's client (0, 0).
    EXPECT_EQ(MenuAt(), Inside(*Panel, {0, 0}));
}

// The bound control's own context-popup handler is asked first, at the point in its own
// coordinates (for a child's request too, and for the context-menu key at the caret); when it
// handles the request the bound menu stays closed, else the menu opens after it. Once per
// request either way.
TEST_F(ContextPopupTest, TheControlsOwnHandlerComesBeforeTheBoundMenu) {
    std::vector<std::string> Events;
    bool Handle = true;
    pg::TPoint Seen{};
    // The handler is on Panel only. Sender shows whether Panel, rather than Edit, is named when
    // the request starts at the child.
    Panel->OnContextPopup = [&](pc::TObject* Sender, pg::TPoint MousePos, bool& Handled) {
        Events.push_back(Sender == Panel ? "panel's handler" : "someone else's handler");
        Seen = MousePos;
        Handled = Handle;
    };
    Menu->OnPopup = [&](pc::TObject*) { Events.push_back("menu"); };
    struct Case {
        const char* Way;
        bool Handles;
    };
    // Each of the three ways is run once with the handler taking the request and once without.
    for (const Case C : {Case{"panel", true}, Case{"panel", false}, Case{"edit", true},
                         Case{"edit", false}, Case{"key", true}, Case{"key", false}}) {
        Handle = C.Handles;
        Events.clear();
        const std::string Way = C.Way;
        pg::TPoint Expected{};
        if (Way == "key") {
            Edit->SetFocus();
            testsupport::PumpUntilIdle();
            pg::TPoint Caret{};
            ASSERT_TRUE(pw::GetCaretPos(&Caret));
            // For the key, the expected point is Edit's caret carried through screen coordinates
            // into Panel's client coordinates.
            Expected = Panel->ScreenToClient(Edit->ClientToScreen(Caret));
            Input.Key(Qt::Key_Menu);
            testsupport::PumpUntilIdle();
        } else {
            // The cast gives both branches of the conditional the common type TControl&.
            pf::TControl& Target = Way == "panel" ? static_cast<pf::TControl&>(*Panel) : *Edit;
            const pg::TPoint At = Inside(Target, {12, 9});
            // For a click on Edit too, the handler gets the point relative to Panel, not to Edit.
            Expected = Panel->ScreenToClient(At);
            RightClick(At);
        }
        // A handled request logs only the handler. Otherwise the handler runs, then the menu
        // opens, each once.
        const std::vector<std::string> Want =
            C.Handles ? std::vector<std::string>{"panel's handler"}
                      : std::vector<std::string>{"panel's handler", "menu"};
        EXPECT_EQ(Events, Want) << C.Way << " " << C.Handles;
        EXPECT_EQ(Seen, Expected) << C.Way;
        EXPECT_EQ(Menu->Shown(), !C.Handles) << C.Way;
        // The menu is closed so the next case starts with nothing open.
        if (TdxBarSubMenuControl* Window = Menu->GetSubMenuControl()) Window->HideAll();
        testsupport::PumpUntilIdle();
    }
}

} // namespace
} // namespace toolkit::bars
