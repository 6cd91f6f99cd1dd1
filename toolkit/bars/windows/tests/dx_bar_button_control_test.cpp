// Button controls where a user sees them: a menu command with a shortcut is wider by the
// shortcut's text and shows it at the right; a drop-down button opens its menu from its arrow
// part and from the keyboard; a check button set from code, a user caption and a lowered button
// show at once.

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/dx_bar_list_item.h"

#include "toolkit/bars/windows/dx_bar_button_control.h"
#include "toolkit/bars/windows/dx_bar_menu_animation.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_popup_menu.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"

#include "toolkit/base/office11.h"

#include "platform/core/message_loop.h"
#include "platform/forms/screen.h"
#include "platform/forms/shortcuts.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text_out.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <QtCore/Qt>

#include <array>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

class ButtonControlTest : public MenuFormFixture {
protected:
    ButtonControlTest() { MakeOffice11MainMenu(); }

    static TdxBarSubMenuControl* MenuOf(TdxBarItemLinks& Links) {
        return dynamic_cast<TdxBarSubMenuControl*>(Links.BarControl());
    }
    // A drop-down button "Send" on the toolbar whose menu holds the commands Entries.
    TdxBarPopupMenu& SendWithMenu(std::initializer_list<const char*> Entries = {"To &All"}) {
        TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
        Split.SetButtonStyle(bsDropDown);
        auto& Menu = Form->Own<TdxBarPopupMenu>();
        for (const char* Entry : Entries)
            Button(Menu.ItemLinks(), Entry);
        Split.SetDropDownMenu(&Menu);
        return Menu;
    }
    // "&File" on the menu bar and "Send" with its menu on the toolbar, shown: the menu, the
    // toolbar's window and Send's control.
    struct ShownSend {
        TdxBarPopupMenu& Menu;
        TdxBarControl& Window;
        TdxBarButtonControl* Control;
    };
    ShownSend ShowSend() {
        MakeToolbar();
        Sub(Bar->ItemLinks(), "&File");
        TdxBarPopupMenu& Menu = SendWithMenu();
        ShowBars();
        return {Menu, *dynamic_cast<TdxBarControl*>(Tools->Control()),
                dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control())};
    }
    // A click on the arrow part of the toolbar's first button.
    void ClickArrowOfFirstButton() {
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
        const pg::TPoint At =
            W.ClientToScreen({R.Right - C->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
        Input.MoveTo(At);
        Input.Click(At);
        testsupport::PumpUntilIdle();
    }
    // A click on the arrow part of the first button of an open window's links.
    void ClickArrowOfFirstRow(TdxBarItemLinks& Links) {
        auto* C = dynamic_cast<TdxBarButtonControl*>(Links.Items(0)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect R = Links.Items(0)->ItemRect;
        const pg::TPoint At = Links.BarControl()->ClientToScreen(
            {R.Right - C->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
        Input.MoveTo(At);
        Input.Click(At);
        testsupport::PumpUntilIdle();
    }
    // The toolbar's entry clicked a while after the last click, so that it is no double click.
    void OpenToolbarEntry(int Entry) {
        Clock.Advance(1000);
        ClickEntry(Tools->ItemLinks(), Entry);
    }
    static pg::TRect ScreenRectOf(TCustomdxBarControl& Window) {
        pg::TRect R{};
        pw::GetWindowRect(Window.Handle(), &R);
        return R;
    }
    void Open(int Entry) { ClickEntry(Bar->ItemLinks(), Entry); }
};

// Two menus of one command each, alike but for the shortcut: the one with "Ctrl+F4" is wider by
// the text's width plus the row height less 6, and draws the text right-aligned, clear of the
// arrow column at the row's right end.
TEST_F(ButtonControlTest, AMenuCommandWithAShortcutIsWiderByItsTextAndShowsIt) {
    TdxBarSubItem& Plain = Sub(Bar->ItemLinks(), "&Plain");
    Button(Plain.ItemLinks(), "&Close");
    TdxBarSubItem& Keyed = Sub(Bar->ItemLinks(), "&Keyed");
    Button(Keyed.ItemLinks(), "&Close").SetShortCut(pf::ShortCut(pw::VK_F4, pf::scCtrl));
    ShowMainMenu();

    Open(0);
    TdxBarSubMenuControl* PlainMenu = MenuOf(Plain.ItemLinks());
    ASSERT_NE(PlainMenu, nullptr);
    const int PlainWidth = PlainMenu->Width();
    CloseMenus();
    Open(1);
    TdxBarSubMenuControl* KeyedMenu = MenuOf(Keyed.ItemLinks());
    ASSERT_NE(KeyedMenu, nullptr);
    const std::string Keys = pf::ShortCutToText(pf::ShortCut(pw::VK_F4, pf::scCtrl));
    EXPECT_EQ(Keys, "Ctrl+F4");
    EXPECT_EQ(KeyedMenu->Width() - PlainWidth, TextWidth(Keys) + KeyedMenu->TextSize() - 6);

    // The shortcut's ink lies in its column: right-aligned to the row's right less its height
    // and 5.
    const pg::TRect Row = Keyed.ItemLinks().Items(0)->ItemRect;
    const int ColumnRight = Row.Right - Row.Height() - 5;
    int First = Row.Right, Last = -1;
    for (int X = ColumnRight - TextWidth(Keys) - 2; X < Row.Right; ++X)
        for (int Y = Row.Top; Y < Row.Bottom; ++Y)
            if (IsInk(ClientPixel(*KeyedMenu, X, Y))) {
                First = std::min(First, X);
                Last = std::max(Last, X);
            }
    ASSERT_GE(Last, 0) << "the shortcut is drawn";
    EXPECT_GE(First, ColumnRight - TextWidth(Keys));
    EXPECT_LT(Last, ColumnRight);
}

// A shortcut given to a command while its menu is open widens the menu at once by its text; a
// shortcut given to a toolbar command leaves the toolbar as it is.
TEST_F(ButtonControlTest, AShortcutGivenToACommandOfAnOpenMenuWidensItAtOnce) {
    MakeToolbar();
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Close = Button(File.ItemLinks(), "&Close");
    TdxBarButton& Cut = Button(Tools->ItemLinks(), "Cut");
    ShowBars();
    const pg::TRect CutBefore = Tools->ItemLinks().Items(0)->ItemRect;
    Open(0);
    TdxBarSubMenuControl* Menu = MenuOf(File.ItemLinks());
    ASSERT_NE(Menu, nullptr);
    const int Before = Menu->Width();
    Close.SetShortCut(pf::ShortCut(pw::VK_F4, pf::scCtrl));
    Cut.SetShortCut(pf::ShortCut('X', pf::scCtrl));
    testsupport::PumpUntilIdle();
    Menu = MenuOf(File.ItemLinks());
    ASSERT_NE(Menu, nullptr);
    const std::string Keys = pf::ShortCutToText(pf::ShortCut(pw::VK_F4, pf::scCtrl));
    EXPECT_EQ(Menu->Width() - Before, TextWidth(Keys) + Menu->TextSize() - 6);
    const pg::TRect Row = File.ItemLinks().Items(0)->ItemRect;
    const int ColumnRight = Row.Right - Row.Height() - 5;
    int Ink = 0;
    for (int X = ColumnRight - TextWidth(Keys); X < ColumnRight; ++X)
        for (int Y = Row.Top; Y < Row.Bottom; ++Y)
            if (IsInk(ClientPixel(*Menu, X, Y))) ++Ink;
    EXPECT_GT(Ink, 0) << "the shortcut is drawn";
    EXPECT_EQ(Tools->ItemLinks().Items(0)->ItemRect, CutBefore);
    CloseMenus();
}

// On a selected row of a Standard menu the shortcut is written in the highlight-text colour, as
// the row's caption is: on the highlight face the button-text colour would hardly show.
TEST_F(ButtonControlTest, AStandardMenusSelectedRowShowsItsShortcutInHighlightText) {
    Manager->SetStyle(bmsStandard);
    TdxBarSubItem& Keyed = Sub(Bar->ItemLinks(), "&Keyed");
    Button(Keyed.ItemLinks(), "&Close").SetShortCut(pf::ShortCut(pw::VK_F4, pf::scCtrl));
    ShowMainMenu();
    Open(0);
    TdxBarSubMenuControl* Menu = MenuOf(Keyed.ItemLinks());
    ASSERT_NE(Menu, nullptr);
    Input.MoveTo(CentreOf(Keyed.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(Menu->SelectedControl(), nullptr);
    const std::string Keys = pf::ShortCutToText(pf::ShortCut(pw::VK_F4, pf::scCtrl));
    const pg::TRect Row = Keyed.ItemLinks().Items(0)->ItemRect;
    const int ColumnRight = Row.Right - Row.Height() - 5;
    int Light = 0, Dark = 0;
    for (int X = ColumnRight - TextWidth(Keys) - 2; X < ColumnRight; ++X)
        for (int Y = Row.Top; Y < Row.Bottom; ++Y) {
            const pg::COLORREF C = ClientPixel(*Menu, X, Y);
            Light += C == pg::GetSysColor(pg::COLOR_HIGHLIGHTTEXT);
            Dark += C == pg::GetSysColor(pg::COLOR_BTNTEXT);
        }
    EXPECT_GT(Light, 10) << "the shortcut is written in the highlight-text colour";
    EXPECT_EQ(Dark, 0);
    CloseMenus();
}

// A drop-down toolbar button: a press on its arrow part opens its menu below the button; the
// menu's command runs and the menu closes, the button no longer dropped down. Down (the key) on
// the selected button in menu mode opens it again, with its first entry selected.
TEST_F(ButtonControlTest, ADropDownButtonOpensItsMenuFromTheArrowPartAndFromTheKeyboard) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    int Runs = 0;
    auto& Entry = Form->Own<TdxBarButton>();
    Entry.SetCaption("To &All");
    Entry.OnClick = [&](platform::core::TObject*) { ++Runs; };
    Menu.ItemLinks().Add(&Entry);
    Split.SetDropDownMenu(&Menu);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;

    // The body of the button runs no menu: only the arrow part does.
    const pg::TPoint Arrow =
        W.ClientToScreen({R.Right - Control->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
    Input.MoveTo(Arrow);
    Input.Click(Arrow);
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Window->Handle()));
    EXPECT_TRUE(Control->DroppedDown());
    EXPECT_EQ(Window->Left(), W.ClientToScreen({R.Left, R.Bottom}).X);
    EXPECT_EQ(Window->Top(), W.ClientToScreen({R.Left, R.Bottom}).Y);
    EXPECT_EQ(Window->ParentBarControl(), &W);

    ClickEntry(Menu.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
    EXPECT_FALSE(Control->DroppedDown());

    // The keyboard: the toolbar in menu mode with the button selected, then Down.
    W.EnterMenuMode(Control);
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    Window = Menu.GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->SelectedControl(), Menu.ItemLinks().Items(0)->Control());
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
    EXPECT_FALSE(Control->DroppedDown());
    EXPECT_EQ(Runs, 1);
}

// The drop-down menu's close-up handler runs after the button has let go of its menu: it finds
// the button no longer dropped down, whether a command or Escape closed the menu.
TEST_F(ButtonControlTest, TheDropDownMenusCloseUpFindsTheButtonNoLongerDroppedDown) {
    const ShownSend Send = ShowSend();
    ASSERT_NE(Send.Control, nullptr);
    TdxBarPopupMenu& Menu = Send.Menu;
    TdxBarControl& W = Send.Window;
    TdxBarButtonControl* Control = Send.Control;
    std::vector<bool> DroppedAtCloseUp;
    Menu.OnCloseUp = [&](platform::core::TObject*) {
        DroppedAtCloseUp.push_back(Control->DroppedDown());
    };

    ClickArrowOfFirstButton();
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    ClickEntry(Menu.ItemLinks(), 0);

    W.EnterMenuMode(Control);
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();

    EXPECT_EQ(DroppedAtCloseUp, (std::vector<bool>{false, false}));
}

// A timer's handler disables the drop-down button while its menu is open: the menu closes and
// the toolbar's use ends with it, so nothing stays open on a button the user cannot use.
TEST_F(ButtonControlTest, DisabledWhileItsMenuIsOpenTheDropDownButtonClosesIt) {
    const ShownSend Send = ShowSend();
    ASSERT_NE(Send.Control, nullptr);
    TdxBarPopupMenu& Menu = Send.Menu;
    TdxBarControl& W = Send.Window;
    TdxBarButtonControl* Control = Send.Control;
    ClickArrowOfFirstButton();
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);

    Tools->ItemLinks().Items(0)->Item()->SetEnabled(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
    EXPECT_FALSE(Control->DroppedDown());
    EXPECT_FALSE(W.Active());
    EXPECT_EQ(W.SelectedControl(), nullptr);
}

// Send comes to stand for an entry with a menu of its own while its drop-down is open, and the
// drop-down's close-up hides the toolbar's other button: the drop-down closes, as it is none of
// the new entry's, and the toolbar laid out again meanwhile goes on with the entry's new
// control, which opens its own menu.
TEST_F(ButtonControlTest, ADropDownWhoseEntryTurnsToAMenuEntryClosesAndItsCloseUpMayLayOutTheBar) {
    for (const bool Container : {true, false}) {
        SCOPED_TRACE(Container ? "a container" : "a sub-item");
        MakeToolbar();
        TdxBarPopupMenu& Menu = SendWithMenu();
        Button(Tools->ItemLinks(), "Other");
        TdxBarSubItem& Plain = Form->Own<TdxBarSubItem>();
        Plain.SetCaption("&Plain");
        TdxBarContainerItem& Holder = Form->Own<TdxBarContainerItem>();
        Holder.SetCaption("&Holder");
        Button(Container ? Holder.ItemLinks() : Plain.ItemLinks(), "Three");
        ShowBars();
        TdxBarItemLink& OtherLink = *Tools->ItemLinks().Items(1);
        Menu.OnCloseUp = [&](platform::core::TObject*) { OtherLink.SetVisible(false); };
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        const pw::HWND Former = Menu.GetSubMenuControl()->Handle();
        Tools->ItemLinks().Items(0)->SetItem(Container ? static_cast<TdxBarItem*>(&Holder)
                                                       : static_cast<TdxBarItem*>(&Plain));
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(platform::core::IsWindow(Former) && pw::IsWindowVisible(Former));
        EXPECT_EQ(ShownCaptions(Tools->ItemLinks()),
                  (std::vector<std::string>{Container ? "&Holder" : "&Plain"}));
        CloseEveryMenu();
        OpenToolbarEntry(0);
        auto* Entry = dynamic_cast<TdxBarSubItemControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(Entry, nullptr);
        TdxBarSubMenuControl* Shown = Entry->GetSubMenuControl();
        ASSERT_NE(Shown, nullptr);
        EXPECT_EQ(ShownCaptions(*Shown->ItemLinks()), (std::vector<std::string>{"Three"}));
        CloseEveryMenu();
        Menu.OnCloseUp = nullptr;
        Tools->SetVisible(false);
        testsupport::PumpUntilIdle();
    }
}

// A menu whose opening renames the entry it opens from (a count in the caption) opens all
// the same, from the menu bar and from a toolbar's drop-down button, and its command runs.
TEST_F(ButtonControlTest, AMenuWhoseOpeningRenamesItsEntryOpensAndRunsItsCommand) {
    MakeToolbar();
    TdxBarSubItem& Window = Sub(Bar->ItemLinks(), "&Window");
    int Runs = 0, Opens = 0;
    Button(Window.ItemLinks(), "&Tile").OnClick = [&](platform::core::TObject*) { ++Runs; };
    Window.OnPopup = [&](platform::core::TObject*) {
        Window.SetCaption("&Window (" + std::to_string(++Opens) + ")");
    };
    TdxBarPopupMenu& Menu = SendWithMenu();
    Menu.ItemLinks().Items(0)->Item()->OnClick = [&](platform::core::TObject*) { ++Runs; };
    TdxBarItem& Send = *Tools->ItemLinks().Items(0)->Item();
    Menu.OnPopup = [&](platform::core::TObject*) {
        Send.SetCaption("Send (" + std::to_string(++Opens) + ")");
    };
    ShowBars();
    {
        SCOPED_TRACE("the menu bar's entry");
        Open(0);
        ASSERT_NE(MenuOf(Window.ItemLinks()), nullptr);
        EXPECT_TRUE(pw::IsWindowVisible(MenuOf(Window.ItemLinks())->Handle()));
        EXPECT_EQ(Window.Caption(), "&Window (1)");
        ClickEntry(Window.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(MenuOf(Window.ItemLinks()), nullptr);
        EXPECT_FALSE(Manager->IsInMenuMode());
    }
    {
        SCOPED_TRACE("the drop-down button");
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        EXPECT_TRUE(pw::IsWindowVisible(Menu.GetSubMenuControl()->Handle()));
        EXPECT_EQ(Send.Caption(), "Send (2)");
        auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(Control, nullptr);
        EXPECT_TRUE(Control->DroppedDown());
        ClickEntry(Menu.ItemLinks(), 0);
        EXPECT_EQ(Runs, 2);
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        EXPECT_FALSE(Control->DroppedDown());
    }
}

// A timer's handler renames a row of an open menu while the user browses a sub-menu of another
// row: the menu widens, and the sub-menu stays open beside its row, where its command runs.
TEST_F(ButtonControlTest, ARowWhoseSubMenuWidensItsMenuKeepsTheSubMenuBesideIt) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    int Runs = 0;
    Button(Recent.ItemLinks(), "&One").OnClick = [&](platform::core::TObject*) { ++Runs; };
    TdxBarButton& Status = Button(File.ItemLinks(), "Status");
    ShowMainMenu();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    Input.MoveTo(CentreOf(File.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    platform::core::RunFor(Clock, 500);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr);
    const int Before = MenuOf(File.ItemLinks())->Width();

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(
        [&] { Status.SetCaption("Status: every library saved, nothing waiting to be sent"); }));

    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    EXPECT_GT(MenuOf(File.ItemLinks())->Width(), Before);
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr) << "the sub-menu stays open";
    EXPECT_TRUE(pw::IsWindowVisible(MenuOf(Recent.ItemLinks())->Handle()));
    const pg::TRect Row = File.ItemLinks().Items(0)->ItemRect;
    EXPECT_EQ(MenuOf(Recent.ItemLinks())->Left(),
              MenuOf(File.ItemLinks())->ClientToScreen({Row.Right, 0}).X)
        << "beside its row";
    ClickEntry(Recent.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(MenuOf(File.ItemLinks()), nullptr);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// The drop-down's opening lets the queue run (a handler of the menu's does): the release the
// user made meanwhile, over a disabled button, comes while the press on the arrow part still
// runs. The toolbar does not close everything under that press: the menu opens and stays.
TEST_F(ButtonControlTest, AReleaseThatComesWhileTheDropDownOpensLeavesItOpen) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    TdxBarButton& Off = Button(Tools->ItemLinks(), "Off");
    Off.SetEnabled(false);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    auto& Entry = Form->Own<TdxBarButton>();
    Entry.SetCaption("To &All");
    Menu.ItemLinks().Add(&Entry);
    Split.SetDropDownMenu(&Menu);
    int Popups = 0;
    pg::TPoint ReleaseAt{};
    // The user lets go over the disabled button while the handler's loop runs.
    Menu.OnPopup = [&](platform::core::TObject*) {
        ++Popups;
        Input.Release(ReleaseAt);
    };
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    const pg::TPoint Arrow =
        W.ClientToScreen({R.Right - Control->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
    ReleaseAt = CentreOf(Tools->ItemLinks(), 1);
    Input.MoveTo(Arrow);
    Input.Press(Arrow);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Popups, 1);
    TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Window->Handle()));
    EXPECT_TRUE(Control->DroppedDown());
    EXPECT_EQ(W.SelectedControl(), Control);
    CloseMenus();
}

// A second press on the arrow part of an open drop-down button closes its menu: the release
// that follows opens no menu again and runs nothing, and the button is drawn up again, the
// toolbar out of use.
TEST_F(ButtonControlTest, APressOnTheOpenDropDownButtonClosesItsMenuForGood) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    int Clicks = 0;
    Split.OnClick = [&](platform::core::TObject*) { ++Clicks; };
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    auto Face = [&] {
        std::vector<pg::COLORREF> Pixels;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                Pixels.push_back(ClientPixel(W, X, Y));
        return Pixels;
    };
    const pg::TPoint Away = W.ClientToScreen({R.Right + 40, R.Bottom + 60});
    Input.MoveTo(Away);
    testsupport::PumpUntilIdle();
    const std::vector<pg::COLORREF> Up = Face();
    const pg::TPoint Arrow =
        W.ClientToScreen({R.Right - Control->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
    for (int Round = 0; Round < 2; ++Round) {
        SCOPED_TRACE(Round);
        Input.MoveTo(Arrow);
        Input.Click(Arrow);
        testsupport::PumpUntilIdle();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        ASSERT_TRUE(Control->DroppedDown());
        Input.Click(Arrow);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        EXPECT_FALSE(Control->DroppedDown());
        EXPECT_EQ(Clicks, 0);
        EXPECT_FALSE(W.Active());
        EXPECT_FALSE(W.IgnoreNextButtonUp);
        Input.MoveTo(Away);
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Face() == Up) << "drawn up again";
    }
}

// A new paint style of a button reaches the toolbar at once: a link that follows the button
// shows the caption beside the image and widens; a link with a style of its own stays as it is.
TEST_F(ButtonControlTest, ANewPaintStyleWidensTheLinksThatFollowTheButton) {
    MakeToolbar();
    TdxBarButton& Yank = Button(Tools->ItemLinks(), "&Yank");
    Yank.Glyph().SetSize(16, 16);
    Yank.Glyph().Canvas().Brush().SetColor(0x0000FF);
    Yank.Glyph().Canvas().FillRect({0, 0, 16, 16});
    Tools->ItemLinks().Add(&Yank);
    Tools->ItemLinks().Items(1)->SetUserDefine(dxUserDefineBit(udPaintStyle));
    ASSERT_EQ(Tools->ItemLinks().Items(1)->GetPaintStyle(), psStandard);
    Form->Show();
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    const int Following = Tools->ItemLinks().Items(0)->ItemRect.Width();
    const int Own = Tools->ItemLinks().Items(1)->ItemRect.Width();
    ASSERT_EQ(Following, Own);
    Yank.SetPaintStyle(psCaptionGlyph);
    testsupport::PumpUntilIdle();
    EXPECT_GE(Tools->ItemLinks().Items(0)->ItemRect.Width(), Own + TextWidth("Yank"));
    EXPECT_EQ(Tools->ItemLinks().Items(1)->ItemRect.Width(), Own);
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    int Ink = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left + 20; X < R.Right; ++X)
            if (IsInk(ClientPixel(W, X, Y))) ++Ink;
    EXPECT_GT(Ink, 10) << "the caption is written beside the image";
}

// A toolbar button without an image draws its caption though its paint style is the standard
// one, so Alt with the caption's accelerator clicks it; one with an image draws no caption and
// the key passes it by. No main menu shows: the keys search the toolbars.
TEST_F(ButtonControlTest, AnAcceleratorReachesAToolbarButtonThatShowsItsCaption) {
    MakeToolbar();
    int Zaps = 0, Yanks = 0;
    TdxBarButton& Zap = Button(Tools->ItemLinks(), "&Zap");
    Zap.OnClick = [&](platform::core::TObject*) { ++Zaps; };
    TdxBarButton& Yank = Button(Tools->ItemLinks(), "&Yank");
    Yank.Glyph().SetSize(16, 16);
    Yank.Glyph().Canvas().Brush().SetColor(0x0000FF);
    Yank.Glyph().Canvas().FillRect({0, 0, 16, 16});
    Yank.OnClick = [&](platform::core::TObject*) { ++Yanks; };
    Form->Show();
    Tools->SetVisible(true);
    testsupport::PumpUntilIdle();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    // The user sees "Zap" written on the first button, nothing written on the second.
    auto Inked = [&](int Index) {
        const pg::TRect R = Tools->ItemLinks().Items(Index)->ItemRect;
        int Ink = 0;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (IsInk(ClientPixel(W, X, Y))) ++Ink;
        return Ink;
    };
    ASSERT_GT(Inked(0), 0);
    ASSERT_EQ(Inked(1), 0);

    struct Case {
        char Key;
        const char* Text;
        int Zaps;
        int Yanks;
    };
    for (const Case& C : {Case{'Z', "z", 1, 0}, Case{'Y', "y", 1, 0}}) {
        SCOPED_TRACE(C.Text);
        Input.HoldKey(pw::VK_MENU);
        Input.TypeKey(C.Key, C.Text);
        Input.ReleaseKey(pw::VK_MENU);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Zaps, C.Zaps);
        EXPECT_EQ(Yanks, C.Yanks);
        CloseMenus();
    }
}

// A caption-only toolbar button under the mouse: the raised looks show it raised with its
// caption in the button text colour, as before the hover; the flat looks light the button and
// keep the caption dark on the light selection. No look writes it in the highlight-text colour.
TEST_F(ButtonControlTest, AHoveredCaptionButtonKeepsItsCaptionDark) {
    struct Case {
        TdxBarManagerStyle Style;
        const char* Name;
    };
    MakeToolbar();
    Button(Tools->ItemLinks(), "&Zap");
    Button(Tools->ItemLinks(), "&Other");
    for (const Case& C : {Case{bmsStandard, "standard"}, Case{bmsEnhanced, "enhanced"},
                          Case{bmsFlat, "flat"}, Case{bmsOffice11, "office11"}}) {
        SCOPED_TRACE(C.Name);
        Manager->SetStyle(C.Style);
        ShowBars();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto Inked = [&] {
            const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
            int Ink = 0;
            for (int Y = R.Top; Y < R.Bottom; ++Y)
                for (int X = R.Left; X < R.Right; ++X)
                    if (IsInk(ClientPixel(W, X, Y))) ++Ink;
            return Ink;
        };
        Input.MoveTo(CentreOf(Tools->ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        const int Resting = Inked();
        ASSERT_GT(Resting, 0);
        Input.MoveTo(CentreOf(Tools->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), Tools->ItemLinks().Items(0)->Control());
        EXPECT_GE(Inked(), Resting);
        Input.MoveTo(CentreOf(Tools->ItemLinks(), 1));
        testsupport::PumpUntilIdle();
    }
}

// The drop-down menu of a button on a floating toolbar belongs to that toolbar's window, which
// it stays above; the popup menu is left as it was.
TEST_F(ButtonControlTest, TheDropDownMenuOfAFloatingToolbarsButtonBelongsToTheToolbar) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    auto& Menu = SendWithMenu();
    Tools->SetDockingStyle(dsNone);
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(400);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_EQ(W.DockingStyle(), dsNone);
    auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    const pg::TPoint Arrow =
        W.ClientToScreen({R.Right - Control->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
    Input.MoveTo(Arrow);
    Input.Click(Arrow);
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(pw::GetWindow(Window->Handle(), pw::GW_OWNER), W.Handle());
    EXPECT_EQ(Menu.OwnerControl, nullptr);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
}

// A drop-down menu of another form's manager, opened from this form's toolbar with the mouse,
// slides out as the toolbar's manager asks, though its own manager asks for no animation.
TEST_F(ButtonControlTest, ADropDownMenuOpensWithTheAnimationOfTheToolbarsManager) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    auto& OtherForm = FRoot->Own<pf::TForm>();
    auto& Other = OtherForm.Own<TdxBarManager>();
    Other.SetMenuAnimations(maNone);
    auto& Menu = OtherForm.Own<TdxBarPopupMenu>();
    ASSERT_EQ(Menu.BarManager(), &Other);
    auto& Entry = OtherForm.Own<TdxBarButton>();
    Entry.SetCaption("To &All");
    Menu.ItemLinks().Add(&Entry);
    Split.SetDropDownMenu(&Menu);
    Manager->SetMenuAnimations(maSlide);
    ShowBars();
    ClickArrowOfFirstButton();
    TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->Animation, maSlide);
    EXPECT_TRUE(dxBarMenuAnimating(Window));
    platform::core::RunFor(Clock, 1000);
    EXPECT_FALSE(dxBarMenuAnimating(Window));
    EXPECT_TRUE(pw::IsWindowVisible(Window->Handle()));
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
}

// Ctrl+Tab in menu mode moves to the next toolbar with something to select, round the end.
TEST_F(ButtonControlTest, CtrlTabMovesMenuModeToTheNextToolbar) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    Button(Tools->ItemLinks(), "New");
    ShowBars();
    BarWindow().EnterMenuMode(nullptr);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Manager->MenuModeToolbar(), &BarWindow());
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    Input.KeyDown(Qt::Key_Control);
    Input.Key(Qt::Key_Tab);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->MenuModeToolbar(), &W);
    EXPECT_EQ(W.SelectedControl(), Tools->ItemLinks().Items(0)->Control());
    EXPECT_FALSE(BarWindow().Active());
    Input.Key(Qt::Key_Tab);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Manager->MenuModeToolbar(), &BarWindow());
    Input.KeyUp(Qt::Key_Control);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
}

// With three toolbars, Ctrl+Shift+Tab in menu mode goes to the previous toolbar (from the first
// to the last) and Ctrl+Tab to the next (from the last to the first).
TEST_F(ButtonControlTest, CtrlShiftTabMovesMenuModeToThePreviousToolbar) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    Button(Tools->ItemLinks(), "New");
    TdxBar* Edit = Manager->Bars()->Add();
    Edit->SetCaption("Edit");
    Edit->SetDockingStyle(dsTop);
    Edit->SetRow(2);
    Button(Edit->ItemLinks(), "Cut");
    ShowBars();
    Edit->SetVisible(true);
    testsupport::PumpUntilIdle();
    BarWindow().EnterMenuMode(nullptr);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Manager->MenuModeToolbar(), &BarWindow());
    const struct {
        bool Shift;
        TdxBar* Then;
    } Steps[] = {{true, Edit},   {true, Tools}, {true, Bar},
                 {false, Tools}, {false, Edit}, {false, Bar}};
    Input.KeyDown(Qt::Key_Control);
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Then->Caption() + (Step.Shift ? " by Ctrl+Shift+Tab" : " by Ctrl+Tab"));
        if (Step.Shift) Input.KeyDown(Qt::Key_Shift);
        Input.Key(Qt::Key_Tab);
        if (Step.Shift) Input.KeyUp(Qt::Key_Shift);
        testsupport::PumpUntilIdle();
        auto* Expected = dynamic_cast<TdxBarControl*>(Step.Then->Control());
        EXPECT_EQ(Manager->MenuModeToolbar(), Expected);
        EXPECT_EQ(Expected->SelectedControl(), Step.Then->ItemLinks().Items(0)->Control());
    }
    Input.KeyUp(Qt::Key_Control);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
}

// A check button set down from code shows its checked face at once; up again, the plain face.
TEST_F(ButtonControlTest, ACheckButtonSetFromCodeShowsItsStateAtOnce) {
    MakeToolbar();
    TdxBarButton& Check = Button(Tools->ItemLinks(), "Thru");
    Check.SetButtonStyle(bsChecked);
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    const pg::COLORREF Up = ClientPixel(W, R.Left + 2, R.Top + 2);
    Check.SetDown(true);
    testsupport::PumpUntilIdle();
    const pg::COLORREF Down = ClientPixel(W, R.Left + 2, R.Top + 2);
    EXPECT_NE(Down, Up);
    EXPECT_EQ(ClientPixel(W, R.Left, R.Top + 3),
              pg::ColorToRGB(toolkit::base::dxOffice11SelectedBorderColor()))
        << "framed as checked";
    Check.SetDown(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(ClientPixel(W, R.Left + 2, R.Top + 2), Up);
}

// Checked menu commands, each beside an unchecked twin of the same caption and style: a row that
// shows its glyph cell frames it as checked; a row drawn as its caption alone (the button's own
// caption style, or the link's caption-in-menu style) shows the cell as its twin does.
TEST_F(ButtonControlTest, ACheckedMenuRowFramesItsGlyphCellOnlyWhenItShowsOne) {
    TdxBarSubItem& Menu = Sub(Bar->ItemLinks(), "&Options");
    struct Case {
        const char* Caption;
        TdxBarPaintStyle ButtonStyle;
        bool UserCaptionInMenu;
        bool Framed;
    };
    const std::vector<Case> Cases{{"Glyph", psStandard, false, true},
                                  {"Caption", psCaption, false, false},
                                  {"InMenu", psStandard, true, false},
                                  {"Both", psCaptionGlyph, false, true}};
    for (const Case& C : Cases)
        for (const bool Down : {false, true}) {
            TdxBarButton& B = Button(Menu.ItemLinks(), C.Caption);
            B.SetButtonStyle(bsChecked);
            B.SetPaintStyle(C.ButtonStyle);
            B.SetDown(Down);
            if (C.UserCaptionInMenu)
                Menu.ItemLinks()
                    .Items(Menu.ItemLinks().Count() - 1)
                    ->SetUserPaintStyle(psCaptionInMenu);
        }
    ShowMainMenu();
    Open(0);
    TdxBarSubMenuControl* W = MenuOf(Menu.ItemLinks());
    ASSERT_NE(W, nullptr);
    // The glyph cell's pixels, the row's own height square at its left.
    auto Cell = [&](int Index) {
        const pg::TRect R = Menu.ItemLinks().Items(Index)->ItemRect;
        std::vector<pg::COLORREF> Pixels;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Left + R.Height(); ++X)
                Pixels.push_back(ClientPixel(*W, X, Y));
        return Pixels;
    };
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const int Twin = static_cast<int>(2 * I);
        if (Cases[I].Framed) {
            EXPECT_NE(Cell(Twin + 1), Cell(Twin)) << Cases[I].Caption;
        } else {
            EXPECT_EQ(Cell(Twin + 1), Cell(Twin)) << Cases[I].Caption;
        }
    }
    CloseMenus();
}

// A press on a toolbar button counts once the program has taken it: while the press still waits
// in the queue the button is not pressed by the mouse (it would be drawn down before its own
// message came), and once taken it is; the release likewise.
TEST_F(ButtonControlTest, APressCountsOnceTheProgramHasTakenIt) {
    MakeToolbar();
    Button(Tools->ItemLinks(), "Thru");
    ShowBars();
    TdxBarItemControl* Control = Tools->ItemLinks().Items(0)->Control();
    ASSERT_NE(Control, nullptr);
    const pg::TPoint P = CentreOf(Tools->ItemLinks(), 0);
    Input.MoveTo(P);
    Input.HoldDispatch = true;
    Input.Press(P);
    EXPECT_FALSE(Control->IsPressedByMouse()) << "the press waits in the queue";
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Control->IsPressedByMouse());
    Input.Release(P);
    EXPECT_TRUE(Control->IsPressedByMouse()) << "the release waits in the queue";
    Input.HoldDispatch = false;
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Control->IsPressedByMouse());
}

// A drop-down button's DropDownEnabled set from code: the painters that draw a disabled arrow
// (Flat, Office-style) show it at once, and the enabled arrow again when it is set back.
TEST_F(ButtonControlTest, DropDownEnabledSetFromCodeRepaintsTheArrowPartAtOnce) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    for (const auto& [Style, Name] :
         {std::pair{bmsFlat, "Flat"}, std::pair{bmsOffice11, "Office-style"}}) {
        SCOPED_TRACE(Name);
        Manager->SetStyle(Style);
        Split.SetDropDownEnabled(true);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(Control, nullptr);
        const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
        const auto ArrowPart = [&] {
            std::vector<pg::COLORREF> Pixels;
            for (int X = R.Right - Control->GetDropDownWidth(); X < R.Right; ++X)
                for (int Y = R.Top; Y < R.Bottom; ++Y)
                    Pixels.push_back(ClientPixel(W, X, Y));
            return Pixels;
        };
        const std::vector<pg::COLORREF> Enabled = ArrowPart();
        Split.SetDropDownEnabled(false);
        testsupport::PumpUntilIdle();
        EXPECT_NE(ArrowPart(), Enabled) << "the arrow still looks enabled";
        Split.SetDropDownEnabled(true);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(ArrowPart(), Enabled);
    }
}

// A caption the user gives a link is what the menu shows and measures, at once.
TEST_F(ButtonControlTest, AUserCaptionIsDrawnAndMeasuredAtOnce) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    ShowMainMenu();
    Open(0);
    TdxBarSubMenuControl* Menu = MenuOf(File.ItemLinks());
    ASSERT_NE(Menu, nullptr);
    const int Before = Menu->Width();
    const std::string Longer = "&Open the library from a file";
    File.ItemLinks().Items(0)->SetUserCaption(Longer);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(MenuOf(File.ItemLinks()), Menu);
    EXPECT_EQ(Menu->Width() - Before,
              TextWidth("Open the library from a file") - TextWidth("Open"));
    // The item keeps its own caption.
    EXPECT_EQ(File.ItemLinks().Items(0)->Item()->Caption(), "&Open");
}

// A lowered button and a sub-item without caption change their size: the bar lays out again.
TEST_F(ButtonControlTest, LoweredAndShowCaptionReLayTheBarOut) {
    MakeToolbar();
    TdxBarButton& B = Button(Tools->ItemLinks(), "New");
    Sub(Tools->ItemLinks(), "More");
    ShowBars();
    const int Width = Tools->ItemLinks().Items(0)->ItemRect.Width();
    B.SetLowered(true);
    testsupport::PumpUntilIdle();
    EXPECT_GT(Tools->ItemLinks().Items(0)->ItemRect.Width(), Width);
    const int SubWidth = Tools->ItemLinks().Items(1)->ItemRect.Width();
    dynamic_cast<TdxBarSubItem*>(Tools->ItemLinks().Items(1)->Item())->SetShowCaption(false);
    testsupport::PumpUntilIdle();
    EXPECT_LT(Tools->ItemLinks().Items(1)->ItemRect.Width(), SubWidth);
}

// Personalised menus: a command chosen in the drop-down menu of a button that stands in a
// sub-menu is a use of the link that opened that sub-menu.
TEST_F(ButtonControlTest, ACommandOfADropDownInASubMenuCountsAUseOfTheSubMenusLink) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarItemLink* FileLink = Bar->ItemLinks().Items(0);
    TdxBarButton& Split = Button(File.ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Menu.SetUseRecentItems(true);
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowMainMenu();
    ASSERT_TRUE(Bar->ItemLinks().UseRecentItemsEffective());
    const int Uses = FileLink->UseCount;
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ClickArrowOfFirstRow(File.ItemLinks());
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
    EXPECT_EQ(FileLink->UseCount, Uses + 1);
    CloseMenus();
}

// The drop-down menu of a button that stands in a sub-menu stays open while the pointer goes
// into it, and a click there runs its command.
TEST_F(ButtonControlTest, TheDropDownOfAButtonInASubMenuStaysOpenUnderThePointer) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(File.ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    int Runs = 0;
    Button(Menu.ItemLinks(), "To &All").OnClick = [&](platform::core::TObject*) { ++Runs; };
    Split.SetDropDownMenu(&Menu);
    ShowMainMenu();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ClickArrowOfFirstRow(File.ItemLinks());
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    const pg::TPoint Entry = CentreOf(Menu.ItemLinks(), 0);
    Input.MoveTo(Entry);
    testsupport::PumpUntilIdle();
    EXPECT_NE(Menu.GetSubMenuControl(), nullptr) << "the drop-down closed under the pointer";
    if (Menu.GetSubMenuControl()) {
        Input.Click(Entry);
        testsupport::PumpUntilIdle();
    }
    EXPECT_EQ(Runs, 1);
    CloseMenus();
}

// The pointer leaving the dropped-down row for another row of the sub-menu closes the drop-down
// and selects that row; the sub-menu stays open.
TEST_F(ButtonControlTest, TheDropDownOfAButtonInASubMenuClosesWhenThePointerTakesAnotherRow) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(File.ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    Button(File.ItemLinks(), "&Close");
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowMainMenu();
    Open(0);
    TdxBarSubMenuControl* FileMenu = MenuOf(File.ItemLinks());
    ASSERT_NE(FileMenu, nullptr);
    ClickArrowOfFirstRow(File.ItemLinks());
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    Input.MoveTo(CentreOf(File.ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
    EXPECT_EQ(MenuOf(File.ItemLinks()), FileMenu);
    EXPECT_EQ(FileMenu->SelectedControl(), File.ItemLinks().Items(1)->Control());
    CloseMenus();
}

// Left or Escape in the drop-down menu of a button that stands in a sub-menu goes back one
// level: the drop-down closes, the sub-menu stays open with the button's row selected.
TEST_F(ButtonControlTest, LeftOrEscapeInTheDropDownOfAButtonInASubMenuClosesOnlyTheDropDown) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(File.ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    Button(File.ItemLinks(), "&Close");
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowMainMenu();
    for (const int Key : {int(Qt::Key_Left), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(Key == Qt::Key_Left ? "Left" : "Escape");
        Open(0);
        TdxBarSubMenuControl* FileMenu = MenuOf(File.ItemLinks());
        ASSERT_NE(FileMenu, nullptr);
        ClickArrowOfFirstRow(File.ItemLinks());
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        Input.Key(Key);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        EXPECT_EQ(MenuOf(File.ItemLinks()), FileMenu);
        if (MenuOf(File.ItemLinks()) == FileMenu) {
            EXPECT_EQ(FileMenu->SelectedControl(), File.ItemLinks().Items(0)->Control());
        }
        CloseEveryMenu();
        ASSERT_EQ(MenuOf(File.ItemLinks()), nullptr);
    }
}

// "ToolBar" with a long caption, a sub-item "M" and a drop-down button "S", each opening a
// menu of five rows, beside a toolbar "Big" in a large font in the same row: the row is thicker
// than "M" and "S"; docked on the left with unturned captions, the column is wider than they are.
class ThickRowJoinTest : public ButtonControlTest {
protected:
    ThickRowJoinTest() {
        MakeToolbar();
        Big = Manager->Bars()->Add();
        Big->SetCaption("Big");
        Big->SetDockingStyle(dsTop);
        Big->SetRow(1);
        Big->SetDockedLeft(500);
        Big->Font().SetSize(24);
        Big->SetUseOwnFont(true);
        Sub(Big->ItemLinks(), "Big");
        Tools->SetRotateWhenVertical(false);
        Button(Tools->ItemLinks(), "A caption wider than the others").SetPaintStyle(psCaption);
        More = &Sub(Tools->ItemLinks(), "M");
        TdxBarButton& Split = Button(Tools->ItemLinks(), "S");
        Split.SetButtonStyle(bsDropDown);
        Drop = &Form->Own<TdxBarPopupMenu>();
        Split.SetDropDownMenu(Drop);
        for (TdxBarItemLinks* Links : {&More->ItemLinks(), &Drop->ItemLinks()}) {
            Button(*Links, "&Open a rather long file name");
            for (const char* Caption : {"&2", "&3", "&4", "&5"})
                Button(*Links, Caption);
        }
        ShowBars();
        Big->SetVisible(true);
        testsupport::PumpUntilIdle();
    }

    // In the flat looks, docked on top and on the left: the entry at Index opened by a click
    // (on a drop-down button's arrow part) and Check run with the toolbar, the entry's drawn
    // rectangle and the menu; the menus closed after.
    template <class CheckFn> void InEachLookOpen(int Index, CheckFn Check) {
        struct Look {
            TdxBarManagerStyle Style;
            TdxBarDockingStyle Side;
        };
        for (const Look L : {Look{bmsFlat, dsTop}, Look{bmsOffice11, dsTop}, Look{bmsFlat, dsLeft},
                             Look{bmsOffice11, dsLeft}}) {
            SCOPED_TRACE(testing::Message() << (L.Style == bmsFlat ? "flat" : "office")
                                            << (L.Side == dsTop ? ", on top" : ", on the left"));
            Manager->SetStyle(L.Style);
            Tools->SetDockingStyle(L.Side);
            Big->SetDockingStyle(L.Side);
            testsupport::PumpUntilIdle();
            auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
            TdxBarItemControl* Entry = Tools->ItemLinks().Items(Index)->Control();
            const pg::TRect E = W.GetDrawnItemRect(Entry);
            const pg::TRect Row = W.GetItemRect(Entry);
            const bool Across = L.Side == dsLeft;
            ASSERT_LT(Across ? E.Width() : E.Height(), Across ? Row.Width() : Row.Height())
                << "the row is thicker than the entry";
            TCustomdxBarControl* Menu = OpenByClick(W, E, Index);
            ASSERT_NE(Menu, nullptr);
            Check(W, E, Across, *Menu);
            CloseEveryMenu();
        }
    }

    // The entry at Index, drawn at E on W, opened by a click (on a drop-down button's arrow
    // part): its menu, or nil.
    TCustomdxBarControl* OpenByClick(TdxBarControl& W, const pg::TRect& E, int Index) {
        const pg::TPoint At =
            W.ClientToScreen(Index == 1 ? pg::TPoint{(E.Left + E.Right) / 2, (E.Top + E.Bottom) / 2}
                                        : pg::TPoint{E.Right - 3, (E.Top + E.Bottom) / 2});
        // A press of its own, not the second of a double click.
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        Input.MoveTo(At);
        Input.Click(At);
        testsupport::PumpUntilIdle();
        return Index == 1 ? static_cast<TCustomdxBarControl*>(MenuOf(More->ItemLinks()))
                          : Drop->GetSubMenuControl();
    }

    // The menu hangs from the entry as drawn; its edge there is open inside the entry's ends
    // and bordered at and beyond them.
    void ExpectMenuEdgeOpenAlongTheEntry(TdxBarControl& W, const pg::TRect& E, bool Across,
                                         TCustomdxBarControl& Menu) {
        pg::TRect M{};
        pw::GetWindowRect(Menu.Handle(), &M);
        const pg::TPoint O = W.ClientToScreen({E.Left, E.Top});
        const pg::TRect S{O.X, O.Y, O.X + E.Width(), O.Y + E.Height()};
        if (Across) {
            EXPECT_EQ(M.Left, S.Right) << "beside the entry as drawn";
            EXPECT_EQ(M.Top, S.Top);
        } else {
            EXPECT_EQ(M.Top, S.Bottom) << "under the entry as drawn";
            EXPECT_EQ(M.Left, S.Left);
        }
        const auto Surface = pw::WindowSurface(Menu.Handle());
        auto Edge = [&](int Along) {
            const int X = Across ? 0 : Along - M.Left, Y = Across ? Along - M.Top : 0;
            return pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF);
        };
        const int First = Across ? S.Top : S.Left, Last = Across ? S.Bottom : S.Right;
        const int MenuEnd = Across ? M.Bottom : M.Right;
        ASSERT_GT(MenuEnd, Last + 4) << "the menu is longer than the entry";
        const pg::COLORREF Border = Edge(MenuEnd - 3);
        EXPECT_EQ(Edge(First), Border) << "the entry's first pixel";
        for (const int P : {First + 1, (First + Last) / 2, Last - 2})
            EXPECT_NE(Edge(P), Border) << "open along the entry at " << P - First;
        EXPECT_EQ(Edge(Last - 1), Border) << "the entry's last pixel";
        EXPECT_EQ(Edge(Last), Border) << "past the entry";
    }

    // The arrow part of the open drop-down button drawn at E keeps the body's face: the flat
    // look's one colour, or the Office look's toolbar gradient run across the whole button,
    // top to bottom on a bar along the top or bottom and left to right on a bar on a side.
    void ExpectArrowPartHasTheBodysFace(TdxBarControl& W, const pg::TRect& E, bool Across) {
        const pg::TPoint InArrow{E.Right - 3, E.Top + 2};
        if (Manager->Style() != bmsOffice11 || !Across) {
            EXPECT_EQ(ClientPixel(W, InArrow), ClientPixel(W, {E.Left + 2, E.Top + 2}))
                << "the arrow part has the body's face";
            return;
        }
        const pg::COLORREF Face = pg::ColorToRGB(toolkit::base::GetGradientColorAtPos(
            E, InArrow.X, toolkit::base::dxOffice11BarGradientLight(),
            toolkit::base::dxOffice11BarGradientDark(), true));
        const pg::COLORREF Seen = ClientPixel(W, InArrow);
        for (int Shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((Seen >> Shift) & 0xFF) - int((Face >> Shift) & 0xFF)), 4)
                << "the arrow part has the body's face, " << std::hex << Seen << " for " << Face;
        EXPECT_EQ(ClientPixel(W, {InArrow.X, E.Bottom - 3}), ClientPixel(W, InArrow))
            << "the face runs across the bar";
    }

    // Drawn down once its menu is open, the entry's frame starts at the entry's start and is
    // open along its side toward the menu.
    void ExpectFrameOpenTowardTheMenu(TdxBarControl& W, const pg::TRect& E, bool Across) {
        const int Mid = Across ? (E.Top + E.Bottom) / 2 : (E.Left + E.Right) / 2;
        const pg::COLORREF Frame =
            ClientPixel(W, Across ? pg::TPoint{E.Left, Mid} : pg::TPoint{Mid, E.Top});
        auto Near = [&](int Along) {
            return ClientPixel(W, Across ? pg::TPoint{E.Right - 1, Along}
                                         : pg::TPoint{Along, E.Bottom - 1});
        };
        const int First = Across ? E.Top : E.Left, Last = Across ? E.Bottom : E.Right;
        if (!Across) {
            EXPECT_EQ(Near(First), Frame) << "the frame's corner";
        }
        for (const int P : {First + 1, (First + Last) / 2, Last - 2})
            EXPECT_NE(Near(P), Frame) << "the frame open at " << P - First;
    }

    TdxBar* Big = nullptr;
    TdxBarSubItem* More = nullptr;
    TdxBarPopupMenu* Drop = nullptr;
};

// An open toolbar sub-item and its menu look joined, in a row thicker than the entry and in a
// column wider than it: the menu's edge is open along the entry, and the entry, drawn down, is
// open toward the menu.
TEST_F(ThickRowJoinTest, AnOpenSubItemAndItsMenuMeetAlongTheEntry) {
    InEachLookOpen(
        1, [&](TdxBarControl& W, const pg::TRect& E, bool Across, TCustomdxBarControl& Menu) {
            ExpectMenuEdgeOpenAlongTheEntry(W, E, Across, Menu);
            ExpectFrameOpenTowardTheMenu(W, E, Across);
        });
}

// A drop-down button opened from its arrow part, in a row thicker than the button and in a
// column wider than it: its menu hangs from the button as drawn, and the two look joined, the
// button's frame open toward the menu as the menu's edge is open toward the button.
TEST_F(ThickRowJoinTest, AnOpenDropDownButtonAndItsMenuMeetAlongTheButton) {
    InEachLookOpen(
        2, [&](TdxBarControl& W, const pg::TRect& E, bool Across, TCustomdxBarControl& Menu) {
            ExpectMenuEdgeOpenAlongTheEntry(W, E, Across, Menu);
            ExpectFrameOpenTowardTheMenu(W, E, Across);
        });
}

// While its menu is open, a drop-down button is one box with its arrow part, as the menu's
// join runs along the whole button: the frame goes over the arrow part to the button's far end,
// and the arrow part keeps the open face of the body instead of the bare bar.
TEST_F(ThickRowJoinTest, AnOpenDropDownButtonIsFramedWithItsArrowPart) {
    InEachLookOpen(2, [&](TdxBarControl& W, const pg::TRect& E, bool Across, TCustomdxBarControl&) {
        const int MidY = (E.Top + E.Bottom) / 2;
        const pg::COLORREF Frame = ClientPixel(W, {E.Left, MidY});
        EXPECT_EQ(ClientPixel(W, {E.Right - 2, E.Top}), Frame)
            << "the frame's top runs over the arrow part";
        if (Across) {
            EXPECT_EQ(ClientPixel(W, {E.Right - 2, E.Bottom - 1}), Frame)
                << "the frame's bottom runs under the arrow part";
        } else {
            EXPECT_EQ(ClientPixel(W, {E.Right - 1, MidY}), Frame)
                << "the frame's side stands at the button's far end";
        }
        ExpectArrowPartHasTheBodysFace(W, E, Across);
    });
}

// In a row thicker than a drop-down button, in each look: a click on the button's body as drawn
// runs its command and opens no menu; a press on its arrow part opens the menu, which stays open
// after the release, and runs nothing.
TEST_F(ThickRowJoinTest, InAThickRowTheArrowPartOpensTheMenuAndTheBodyRunsTheCommand) {
    auto* Split = dynamic_cast<TdxBarButton*>(Tools->ItemLinks().Items(2)->Item());
    ASSERT_NE(Split, nullptr);
    int Runs = 0;
    Split->OnClick = [&](platform::core::TObject*) { ++Runs; };
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsEnhanced, bmsFlat, bmsXP, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(2)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect E = W.GetDrawnItemRect(C);
        ASSERT_LT(E.Height(), W.GetItemRect(C).Height());
        const int Y = (E.Top + E.Bottom) / 2;
        const pg::TPoint Body = W.ClientToScreen({E.Left + 3, Y});
        const pg::TPoint Arrow = W.ClientToScreen({E.Right - C->GetDropDownWidth() / 2, Y});
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        Input.MoveTo(Body);
        Input.Click(Body);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Drop->GetSubMenuControl(), nullptr);
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        Input.MoveTo(Arrow);
        Input.Press(Arrow);
        testsupport::PumpUntilIdle();
        EXPECT_NE(Drop->GetSubMenuControl(), nullptr) << "the press opens the menu";
        EXPECT_TRUE(C->DroppedDown());
        Input.Release(Arrow);
        testsupport::PumpUntilIdle();
        EXPECT_NE(Drop->GetSubMenuControl(), nullptr) << "the release leaves it open";
        EXPECT_EQ(Runs, 1) << "the arrow part runs nothing";
        CloseEveryMenu();
        Runs = 0;
    }
}

// A floating toolbar in the flat looks, on one line and wrapped so that the sub-item and the
// drop-down button stand on its second line: each opens its menu right under itself as drawn,
// and the two look joined, as when docked: the menu hangs from the entry and the entry's frame
// reaches down to the menu at both its corners.
TEST_F(ThickRowJoinTest, OnAFloatingToolbarOpenEntriesMeetTheirMenus) {
    Tools->SetUseRecentItems(false);
    const int FirstWidth = Tools->ItemLinks().Items(0)->ItemRect.Width();
    for (const bool Wrapped : {false, true}) {
        Tools->SetDockingStyle(dsTop);
        testsupport::PumpUntilIdle();
        Tools->SetFloatClientWidth(Wrapped ? FirstWidth + 2 : 0);
        FloatTools();
        testsupport::PumpUntilIdle();
        for (const TdxBarManagerStyle Style : {bmsFlat, bmsOffice11})
            for (const int Index : {1, 2}) {
                SCOPED_TRACE(testing::Message() << (Wrapped ? "wrapped, " : "one line, ")
                                                << int(Style) << ", entry " << Index);
                Manager->SetStyle(Style);
                testsupport::PumpUntilIdle();
                auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
                ASSERT_EQ(W.DockingStyle(), dsNone);
                const pg::TRect E = W.GetDrawnItemRect(Tools->ItemLinks().Items(Index)->Control());
                if (Wrapped) {
                    ASSERT_GE(E.Top, Tools->ItemLinks().Items(0)->ItemRect.Bottom)
                        << "on the second line";
                }
                TCustomdxBarControl* Menu = OpenByClick(W, E, Index);
                ASSERT_NE(Menu, nullptr);
                ExpectMenuEdgeOpenAlongTheEntry(W, E, false, *Menu);
                ExpectFrameOpenTowardTheMenu(W, E, false);
                CloseEveryMenu();
            }
    }
}

// On a toolbar docked on the left with turned captions, in the Office look, an open drop-down
// button's face runs across the bar as one piece: the shade goes on darkening over the arrow
// part as it does across the body, with no step back to a lighter shade where the arrow part
// begins.
TEST_F(ButtonControlTest, OnATurnedVerticalToolbarTheOpenFaceRunsOnOverTheArrowPart) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    SendWithMenu();
    Tools->SetDockingStyle(dsLeft);
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(C, nullptr);
    ASSERT_EQ(W.ItemPaintType(), ptVert);
    ClickArrowOfFirstButton();
    ASSERT_TRUE(C->DroppedDown());
    const pg::TRect E = W.GetDrawnItemRect(C);
    const int Seam = E.Right - C->GetDropDownWidth();
    const int Y = E.Top + 2;
    // The face darkens across the bar: the arrow part's face is no lighter than the body's
    // last column before it.
    auto Lightness = [&](int X) {
        const pg::COLORREF Pixel = ClientPixel(W, X, Y);
        return int(pg::GetRValue(Pixel)) + pg::GetGValue(Pixel) + pg::GetBValue(Pixel);
    };
    ASSERT_GT(Lightness(E.Left + 2), Lightness(Seam - 2)) << "the face darkens across the body";
    EXPECT_LE(Lightness(Seam + 1), Lightness(Seam - 2) + 2)
        << "body " << std::hex << ClientPixel(W, Seam - 2, Y) << ", arrow part "
        << ClientPixel(W, Seam + 1, Y);
    CloseMenus();
}

// On a toolbar docked on the left, a button showing its image and its caption stands across the
// bar: the image sits at its top end, in a cell of the button's height, and the caption, turned,
// is written below it along the button.
TEST_F(ButtonControlTest, OnAVerticalToolbarTheImageTopsTheButtonAndTheCaptionRunsBelowIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Yank = Button(Tools->ItemLinks(), "&Yank it now");
    // Red inside a green frame (the corner's colour is the transparent one).
    Yank.Glyph().SetSize(16, 16);
    Yank.Glyph().Canvas().Brush().SetColor(0x00FF00);
    Yank.Glyph().Canvas().FillRect({0, 0, 16, 16});
    Yank.Glyph().Canvas().Brush().SetColor(0x0000FF);
    Yank.Glyph().Canvas().FillRect({2, 2, 14, 14});
    Yank.SetPaintStyle(psCaptionGlyph);
    Tools->SetDockingStyle(dsLeft);
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_EQ(W.ItemPaintType(), ptVert);
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    ASSERT_GT(R.Height(), R.Width()) << "the button stands along the bar";
    const int CellBottom = R.Top + Manager->ButtonHeight();
    const pg::COLORREF Red = pg::RGB(255, 0, 0);
    int RedInCell = 0, RedBelow = 0, InkBelow = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X) {
            const pg::COLORREF C = ClientPixel(W, X, Y);
            if (C == Red) ++(Y < CellBottom ? RedInCell : RedBelow);
            if (Y >= CellBottom && IsInk(C)) ++InkBelow;
        }
    EXPECT_GT(RedInCell, 100) << "the image in the cell at the top";
    EXPECT_EQ(RedBelow, 0) << "no image below the cell";
    EXPECT_GT(InkBelow, 20) << "the caption is written below the image";
}

// A lowered drop-down button in the flat looks keeps its sunken frame while its menu is open:
// the open face goes inside that frame, as the button's parts do.
TEST_F(ButtonControlTest, ALoweredDropDownButtonKeepsItsFrameWhileItsMenuIsOpen) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    SendWithMenu();
    dynamic_cast<TdxBarButton*>(Tools->ItemLinks().Items(0)->Item())->SetLowered(true);
    ShowBars();
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect E = W.GetDrawnItemRect(C);
        const int MidY = (E.Top + E.Bottom) / 2;
        const pg::COLORREF Sunken = ClientPixel(W, E.Left, MidY);
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        ClickArrowOfFirstButton();
        ASSERT_TRUE(C->DroppedDown());
        EXPECT_EQ(ClientPixel(W, E.Left, MidY), Sunken) << "the frame's left side";
        EXPECT_EQ(ClientPixel(W, (E.Left + E.Right) / 2 - 4, E.Top), Sunken) << "its top";
        CloseEveryMenu();
    }
}

// On a floating toolbar, from the keyboard: Right to a drop-down button, Down opens its menu
// under the button with the first entry selected, the button drawn open; Escape closes only
// the menu, the button still selected and drawn hot as before; Escape again ends the
// toolbar's use.
TEST_F(ButtonControlTest, AFloatingToolbarsDropDownButtonOpensAndClosesFromTheKeyboard) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    Button(Tools->ItemLinks(), "First");
    auto& Menu = SendWithMenu({"To &All", "To &One"});
    FloatTools();
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(1)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect E = W.GetDrawnItemRect(C);
        auto Face = [&] {
            std::vector<pg::COLORREF> Pixels;
            for (int Y = E.Top; Y < E.Bottom; ++Y)
                for (int X = E.Left; X < E.Right; ++X)
                    Pixels.push_back(ClientPixel(W, X, Y));
            return Pixels;
        };
        const std::vector<pg::COLORREF> Up = Face();
        W.EnterMenuMode(nullptr);
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_Right);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), C);
        const std::vector<pg::COLORREF> Hot = Face();
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
        ASSERT_NE(Window, nullptr);
        EXPECT_TRUE(C->DroppedDown());
        EXPECT_EQ(Window->SelectedControl(), Menu.ItemLinks().Items(0)->Control());
        const pg::TPoint Under = W.ClientToScreen({E.Left, E.Bottom});
        EXPECT_EQ(Window->Left(), Under.X);
        EXPECT_EQ(Window->Top(), Under.Y);
        if (Style != bmsStandard) {
            EXPECT_NE(Face(), Hot) << "drawn open";
        }
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        EXPECT_FALSE(C->DroppedDown());
        EXPECT_TRUE(W.Active());
        EXPECT_EQ(W.SelectedControl(), C);
        EXPECT_TRUE(Face() == Hot) << "drawn hot again";
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(W.Active());
        EXPECT_TRUE(Face() == Up) << "drawn up again";
    }
}

// On a toolbar docked on the left, from the keyboard: Down moves along the bar to a drop-down
// button, Right opens its menu beside the button's top, the first entry selected; Escape closes
// only the menu and the button stays selected; Down then moves on to the next button, and back
// on the button Enter runs its command.
TEST_F(ButtonControlTest, AVerticalToolbarsDropDownButtonOpensBesideItselfFromTheKeyboard) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    Button(Tools->ItemLinks(), "First");
    TdxBarButton& Split = Button(Tools->ItemLinks(), "Send");
    Split.SetButtonStyle(bsDropDown);
    int Runs = 0;
    Split.OnClick = [&](platform::core::TObject*) { ++Runs; };
    Button(Tools->ItemLinks(), "Last");
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    Tools->SetDockingStyle(dsLeft);
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(1)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect E = W.GetDrawnItemRect(C);
        W.EnterMenuMode(nullptr);
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), C);
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr) << "Down only moves along the bar";
        Input.Key(Qt::Key_Right);
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
        ASSERT_NE(Window, nullptr);
        EXPECT_TRUE(C->DroppedDown());
        EXPECT_EQ(Window->SelectedControl(), Menu.ItemLinks().Items(0)->Control());
        const pg::TPoint Beside = W.ClientToScreen({E.Right, E.Top});
        EXPECT_EQ(Window->Left(), Beside.X);
        EXPECT_EQ(Window->Top(), Beside.Y);
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        EXPECT_TRUE(W.Active());
        EXPECT_EQ(W.SelectedControl(), C);
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(W.SelectedControl(), Tools->ItemLinks().Items(2)->Control());
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        // Back up to the button: Enter runs its command and opens no menu.
        Input.Key(Qt::Key_Up);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), C);
        Input.Key(Qt::Key_Return);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        EXPECT_FALSE(W.Active());
        Runs = 0;
    }
}

// In the Office look a hovered drop-down button is hot as a whole: its arrow part, framed with
// the body, takes the hot face of the selection, not the bar's own background, whether the
// pointer is over the body or over the arrow part.
TEST_F(ButtonControlTest, AHoveredOfficeDropDownButtonsArrowPartTakesTheHotFace) {
    const ShownSend Send = ShowSend();
    ASSERT_NE(Send.Control, nullptr);
    TdxBarControl& W = Send.Window;
    TdxBarButtonControl* C = Send.Control;
    const pg::TRect E = W.GetDrawnItemRect(C);
    const int Seam = E.Right - C->GetDropDownWidth();
    const pg::COLORREF Hot = pg::ColorToRGB(toolkit::base::dxOffice11SelectedColor());
    for (const int X : {E.Left + 4, E.Right - 2}) {
        SCOPED_TRACE(X < Seam ? "over the body" : "over the arrow part");
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
        const pg::COLORREF Bare = ClientPixel(W, Seam + 2, E.Top + 2);
        Input.MoveTo(W.ClientToScreen({X, (E.Top + E.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), C);
        EXPECT_EQ(ClientPixel(W, Seam + 2, E.Top + 2), Hot)
            << std::hex << "bare " << Bare << ", hot " << ClientPixel(W, Seam + 2, E.Top + 2);
    }
}

// A disabled drop-down button in the Office look draws its arrow part as an idle enabled one
// does, only its arrow greyed: on a toolbar and in a menu, the part's edge and face show what
// the bar or the menu row shows beside an enabled twin, with no box of another colour.
TEST_F(ButtonControlTest, ADisabledOfficeDropDownButtonsArrowPartShowsNoBoxOfItsOwn) {
    MakeToolbar();
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    for (TdxBarItemLinks* Links : {&Tools->ItemLinks(), &File.ItemLinks()})
        for (const char* Caption : {"Send", "Post"}) {
            TdxBarButton& Split = Button(*Links, Caption);
            Split.SetButtonStyle(bsDropDown);
            auto& Menu = Form->Own<TdxBarPopupMenu>();
            Button(Menu.ItemLinks(), "To &All");
            Split.SetDropDownMenu(&Menu);
        }
    // The second of each pair is disabled.
    Tools->ItemLinks().Items(1)->Item()->SetEnabled(false);
    File.ItemLinks().Items(1)->Item()->SetEnabled(false);
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    // The pixels of the arrow part of the link Index: its top edge and its face, left of the
    // arrow.
    auto ArrowPart = [](TdxBarItemLinks& Links, int Index) {
        auto& W = *Links.BarControl();
        auto* C = dynamic_cast<TdxBarButtonControl*>(Links.Items(Index)->Control());
        EXPECT_NE(C, nullptr);
        const pg::TRect R = Links.Items(Index)->ItemRect;
        const int X = R.Right - C->GetDropDownWidth() + 2;
        return std::pair{ClientPixel(W, X, R.Top), ClientPixel(W, X, R.Top + 2)};
    };
    {
        SCOPED_TRACE("on the toolbar");
        const auto Enabled = ArrowPart(Tools->ItemLinks(), 0);
        const auto Disabled = ArrowPart(Tools->ItemLinks(), 1);
        EXPECT_EQ(Disabled.first, Enabled.first) << std::hex << "the edge";
        EXPECT_EQ(Disabled.second, Enabled.second) << std::hex << "the face";
    }
    {
        SCOPED_TRACE("in a menu");
        Open(0);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
        const auto Enabled = ArrowPart(File.ItemLinks(), 0);
        const auto Disabled = ArrowPart(File.ItemLinks(), 1);
        EXPECT_EQ(Disabled.second, Enabled.second) << std::hex << "the face";
        CloseMenus();
    }
}

// In the Standard look a toolbar's entries stay on the bar's face when selected: the open
// drop-down button's arrow part is sunk, its arrow in the button's text colour, and a hovered
// sub-item's caption and arrow keep that colour too.
TEST_F(ButtonControlTest, InTheStandardLookSelectedToolbarEntriesKeepTheirInk) {
    Manager->SetStyle(bmsStandard);
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    SendWithMenu();
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home");
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    // The ink pixels and the white ones within a rectangle of the toolbar.
    auto Count = [&](const pg::TRect& R) {
        std::pair<int, int> Found{0, 0};
        for (int Y = R.Top + 2; Y < R.Bottom - 2; ++Y)
            for (int X = R.Left + 2; X < R.Right - 2; ++X) {
                const pg::COLORREF C = ClientPixel(W, X, Y);
                if (IsInk(C)) ++Found.first;
                if (C == 0xFFFFFF) ++Found.second;
            }
        return Found;
    };
    auto* Send = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Send, nullptr);
    const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
    const pg::TRect ArrowPart{R.Right - Send->GetDropDownWidth(), R.Top, R.Right, R.Bottom};
    {
        SCOPED_TRACE("the open drop-down button");
        ClickArrowOfFirstButton();
        ASSERT_TRUE(Send->DroppedDown());
        const auto [Ink, White] = Count(ArrowPart);
        EXPECT_GT(Ink, 0);
        EXPECT_EQ(White, 0);
        EXPECT_EQ(ClientPixel(W, ArrowPart.Left, ArrowPart.Top),
                  pg::GetSysColor(pg::COLOR_BTNSHADOW))
            << "the part is sunk";
        CloseEveryMenu();
    }
    {
        SCOPED_TRACE("the hovered sub-item");
        const pg::TRect G = Tools->ItemLinks().Items(1)->ItemRect;
        Input.MoveTo(W.ClientToScreen({(G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2}));
        testsupport::PumpUntilIdle();
        ASSERT_EQ(W.SelectedControl(), Tools->ItemLinks().Items(1)->Control());
        const auto [Ink, White] = Count(G);
        EXPECT_GT(Ink, 0);
        EXPECT_EQ(White, 0);
    }
}

// A floating toolbar near the screen's bottom, in the flat looks: Down on its drop-down button
// opens the menu above the button, ending on the button's top edge, with its first entry
// selected; the button's frame is open along its top toward the menu, closed at its bottom.
TEST_F(ButtonControlTest, NearTheScreensBottomAKeyboardOpenedDropDownHangsAboveTheButton) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarPopupMenu& Menu = SendWithMenu();
    for (const char* Caption : {"&2", "&3", "&4", "&5"})
        Button(Menu.ItemLinks(), Caption);
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(768 - 50);
    Tools->SetDockingStyle(dsNone);
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect E = W.GetDrawnItemRect(C);
        W.EnterMenuMode(C);
        testsupport::PumpUntilIdle();
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        TdxBarSubMenuControl* Window = Menu.GetSubMenuControl();
        ASSERT_NE(Window, nullptr);
        EXPECT_EQ(Window->SelectedControl(), Menu.ItemLinks().Items(0)->Control());
        pg::TRect M{};
        pw::GetWindowRect(Window->Handle(), &M);
        const pg::TPoint Top = W.ClientToScreen({E.Left, E.Top});
        EXPECT_EQ(M.Bottom, Top.Y) << "above the button";
        EXPECT_EQ(M.Left, Top.X);
        const int MidX = (E.Left + E.Right - C->GetDropDownWidth()) / 2;
        const pg::COLORREF Frame = ClientPixel(W, MidX, E.Bottom - 1);
        EXPECT_EQ(ClientPixel(W, E.Left, (E.Top + E.Bottom) / 2), Frame) << "the frame's side";
        EXPECT_NE(ClientPixel(W, MidX, E.Top), Frame) << "open along the top";
        CloseEveryMenu();
    }
}

// Left in a drop-down button's menu opened from the keyboard: on a floating toolbar the menu
// closes and the toolbar's selection steps back to the button before; on a toolbar docked on
// the left the menu closes as with Escape and the button stays selected. The toolbar stays in
// use either way.
TEST_F(ButtonControlTest, LeftInAKeyboardOpenedDropDownMenuStepsBackOnTheToolbar) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    Button(Tools->ItemLinks(), "First");
    auto& Menu = SendWithMenu();
    Tools->SetFloatLeft(Form->ClientToScreen({60, 120}).X);
    Tools->SetFloatTop(Form->ClientToScreen({60, 120}).Y);
    ShowBars();
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    testsupport::PumpUntilIdle();
    for (const TdxBarDockingStyle Side : {dsNone, dsLeft}) {
        SCOPED_TRACE(Side == dsNone ? "floating" : "on the left");
        Tools->SetDockingStyle(Side);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(1)->Control());
        ASSERT_NE(C, nullptr);
        W.EnterMenuMode(C);
        testsupport::PumpUntilIdle();
        Input.Key(Side == dsNone ? Qt::Key_Down : Qt::Key_Right);
        testsupport::PumpUntilIdle();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        Input.Key(Qt::Key_Left);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        EXPECT_FALSE(C->DroppedDown());
        EXPECT_TRUE(W.Active());
        EXPECT_EQ(W.SelectedControl(), Side == dsNone ? Tools->ItemLinks().Items(0)->Control()
                                                      : static_cast<TdxBarItemControl*>(C));
        if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
            Active->HideAll();
        testsupport::PumpUntilIdle();
    }
}

// In the Office look a hovered menu row holding a drop-down button is selected across its whole
// width: its arrow part has the row's hot face, not a bare grey.
TEST_F(ButtonControlTest, AHoveredOfficeMenuRowsArrowPartTakesTheRowsHotFace) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Split = Button(File.ItemLinks(), "Send something");
    Split.SetButtonStyle(bsDropDown);
    auto& Menu = Form->Own<TdxBarPopupMenu>();
    Button(Menu.ItemLinks(), "To &All");
    Split.SetDropDownMenu(&Menu);
    ShowMainMenu();
    Open(0);
    TdxBarSubMenuControl* M = MenuOf(File.ItemLinks());
    ASSERT_NE(M, nullptr);
    auto* C = dynamic_cast<TdxBarButtonControl*>(File.ItemLinks().Items(0)->Control());
    ASSERT_NE(C, nullptr);
    const pg::TRect R = File.ItemLinks().Items(0)->ItemRect;
    Input.MoveTo(M->ClientToScreen({R.Left + 40, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    ASSERT_EQ(M->SelectedControl(), C);
    const pg::COLORREF Row = ClientPixel(*M, R.Left + 40, R.Top + 2);
    EXPECT_EQ(ClientPixel(*M, R.Right - C->GetDropDownWidth() / 2, R.Top + 2), Row)
        << std::hex << "row " << Row;
    CloseMenus();
}

// Docked on the bottom and on the right, in the flat looks: the drop-down button opened from its
// arrow part hangs its menu from itself as drawn, the two joined, and the button is one box with
// its arrow part, the arrow part keeping the body's face.
TEST_F(ThickRowJoinTest, DockedOnTheBottomOrTheRightAnOpenDropDownButtonMeetsItsMenu) {
    struct Look {
        TdxBarManagerStyle Style;
        TdxBarDockingStyle Side;
    };
    for (const Look L : {Look{bmsFlat, dsBottom}, Look{bmsOffice11, dsBottom},
                         Look{bmsFlat, dsRight}, Look{bmsOffice11, dsRight}}) {
        SCOPED_TRACE(testing::Message() << int(L.Style) << ", side " << int(L.Side));
        Manager->SetStyle(L.Style);
        Tools->SetDockingStyle(L.Side);
        Big->SetDockingStyle(L.Side);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        TdxBarItemControl* Entry = Tools->ItemLinks().Items(2)->Control();
        const pg::TRect E = W.GetDrawnItemRect(Entry);
        const bool Across = L.Side == dsRight;
        const pg::TPoint At = W.ClientToScreen({E.Right - 3, (E.Top + E.Bottom) / 2});
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        Input.MoveTo(At);
        Input.Click(At);
        testsupport::PumpUntilIdle();
        TCustomdxBarControl* Menu = Drop->GetSubMenuControl();
        ASSERT_NE(Menu, nullptr);
        ExpectMenuEdgeOpenAlongTheEntry(W, E, Across, *Menu);
        ExpectFrameOpenTowardTheMenu(W, E, Across);
        ExpectArrowPartHasTheBodysFace(W, E, Across);
        CloseEveryMenu();
    }
}

// With large icons and in each caption style, in the flat looks, an open drop-down button is
// one box with its arrow part: the frame runs over the arrow part to the button's far end and
// the arrow part keeps the body's face.
TEST_F(ButtonControlTest, InEachCaptionStyleWithLargeIconsAnOpenDropDownButtonIsOneBox) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    SendWithMenu();
    auto* B = dynamic_cast<TdxBarButton*>(Tools->ItemLinks().Items(0)->Item());
    B->Glyph().SetSize(16, 16);
    B->Glyph().Canvas().Brush().SetColor(0x00FF00);
    B->Glyph().Canvas().FillRect({0, 0, 16, 16});
    B->Glyph().Canvas().Brush().SetColor(0x0000FF);
    B->Glyph().Canvas().FillRect({2, 2, 14, 14});
    ShowBars();
    for (const bool Large : {false, true})
        for (const TdxBarPaintStyle Paint : {psStandard, psCaption, psCaptionGlyph})
            for (const TdxBarManagerStyle Style : {bmsFlat, bmsOffice11}) {
                SCOPED_TRACE(testing::Message() << (Large ? "large, " : "") << "paint "
                                                << int(Paint) << ", look " << int(Style));
                Manager->SetLargeIcons(Large);
                B->SetPaintStyle(Paint);
                Manager->SetStyle(Style);
                Input.MoveTo(Form->ClientToScreen({600, 250}));
                testsupport::PumpUntilIdle();
                auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
                auto* C =
                    dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
                ASSERT_NE(C, nullptr);
                Clock.Advance(pw::GetDoubleClickTime() + 1);
                ClickArrowOfFirstButton();
                ASSERT_TRUE(C->DroppedDown());
                const pg::TRect E = W.GetDrawnItemRect(C);
                const int MidY = (E.Top + E.Bottom) / 2;
                const pg::COLORREF Frame = ClientPixel(W, {E.Left, MidY});
                EXPECT_EQ(ClientPixel(W, {E.Right - 2, E.Top}), Frame) << "the frame's top";
                EXPECT_EQ(ClientPixel(W, {E.Right - 1, MidY}), Frame) << "the frame's far side";
                EXPECT_EQ(ClientPixel(W, {E.Right - 3, E.Top + 2}),
                          ClientPixel(W, {E.Left + 2, E.Top + 2}))
                    << "the arrow part has the body's face";
                CloseMenus();
                if (TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl())
                    Active->HideAll();
                testsupport::PumpUntilIdle();
            }
}

// Three menus deep, a timer's handler widens the outermost menu: the whole chain of sub-menus
// stays open, each beside the row it opened from, and the innermost one's command runs.
TEST_F(ButtonControlTest, AWidenedOuterMenuKeepsEachSubMenuOfTheChainBesideItsRow) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    TdxBarSubItem& Older = Sub(Recent.ItemLinks(), "&Older");
    int Runs = 0;
    Button(Older.ItemLinks(), "&One").OnClick = [&](platform::core::TObject*) { ++Runs; };
    TdxBarButton& Status = Button(File.ItemLinks(), "Status");
    ShowMainMenu();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    for (TdxBarSubItem* Level : {&File, &Recent}) {
        Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        platform::core::RunFor(Clock, 500);
        testsupport::PumpUntilIdle();
    }
    ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr);
    const int Before = MenuOf(File.ItemLinks())->Width();
    ASSERT_EQ(MenuOf(Older.ItemLinks())->Left(),
              MenuOf(Recent.ItemLinks())
                  ->ClientToScreen({Recent.ItemLinks().Items(0)->ItemRect.Right, 0})
                  .X)
        << "opened beside its row";

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(
        [&] { Status.SetCaption("Status: every library saved, nothing waiting to be sent"); }));

    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ASSERT_GT(MenuOf(File.ItemLinks())->Width(), Before);
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr);
    ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr) << "the innermost menu stays open";
    const pg::TRect FileRow = File.ItemLinks().Items(0)->ItemRect;
    EXPECT_EQ(MenuOf(Recent.ItemLinks())->Left(),
              MenuOf(File.ItemLinks())->ClientToScreen({FileRow.Right, 0}).X)
        << "the second menu beside its row";
    const pg::TRect RecentRow = Recent.ItemLinks().Items(0)->ItemRect;
    EXPECT_EQ(MenuOf(Older.ItemLinks())->Left(),
              MenuOf(Recent.ItemLinks())->ClientToScreen({RecentRow.Right, 0}).X)
        << "the third menu beside its row";
    ClickEntry(Older.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A timer's handler renames the button before a toolbar's open sub-item, so the sub-item moves:
// its menu moves with it, docked on top, docked at the left and floating, and its command runs.
TEST_F(ButtonControlTest, AToolbarsOpenMenuFollowsItsEntryMovedByARename) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Before = Button(Tools->ItemLinks(), "Up");
    Before.SetPaintStyle(psCaption);
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    int Runs = 0;
    Button(Go.ItemLinks(), "&Home").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowBars();
    for (const TdxBarDockingStyle Dock : {dsTop, dsLeft, dsNone}) {
        SCOPED_TRACE(testing::Message() << "docking " << int(Dock));
        Before.SetCaption("Up");
        if (Dock == dsNone)
            FloatTools();
        else
            Tools->SetDockingStyle(Dock);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        ClickEntry(Tools->ItemLinks(), 1);
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
        const auto Entry = [&] {
            return W.GetDrawnItemScreenRect(Tools->ItemLinks().Items(1)->Control());
        };
        const pg::TRect Was = Entry();
        const pg::TPoint Offset{MenuOf(Go.ItemLinks())->Left() - Was.Left,
                                MenuOf(Go.ItemLinks())->Top() - Was.Top};

        ASSERT_NO_FATAL_FAILURE(
            ChangeFromATimer([&] { Before.SetCaption("Up one level, to the folder above"); }));

        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "the menu stays open";
        const pg::TRect Now = Entry();
        ASSERT_NE(Now, Was) << "the entry moved";
        EXPECT_EQ(MenuOf(Go.ItemLinks())->Left() - Now.Left, Offset.X);
        EXPECT_EQ(MenuOf(Go.ItemLinks())->Top() - Now.Top, Offset.Y);
        ClickEntry(Go.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        CloseEveryMenu();
    }
}

// A timer's handler hides the drop-down button whose menu is open, removes its link or frees it:
// the menu closes with the toolbar's use, which a button no longer shown cannot go on with, and
// the keys are the form's.
TEST_F(ButtonControlTest, TheOpenDropDownsButtonGoneByATimerEndsTheBarsUse) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    struct Case {
        const char* Name;
        std::function<void(TdxBarItem&)> Goes;
    };
    const Case Cases[] = {
        {"hidden", [](TdxBarItem& Send) { Send.SetVisible(ivNever); }},
        {"link removed", [this](TdxBarItem&) { Tools->ItemLinks().Delete(0); }},
        {"freed", [this](TdxBarItem& Send) { Form->FreeComponent(Send); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        while (Tools->ItemLinks().Count() > 0)
            Tools->ItemLinks().Delete(0);
        TdxBarPopupMenu& Menu = SendWithMenu();
        Button(Tools->ItemLinks(), "Stay");
        ShowBars();
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        TdxBarItem& Send = *Tools->ItemLinks().Items(0)->Item();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { C.Goes(Send); }));

        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr) << "the menu closes";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar is left in use";
        EXPECT_FALSE(Manager->IsInMenuMode());
        EXPECT_EQ(ShownCaptions(Tools->ItemLinks()), (std::vector<std::string>{"Stay"}));
    }
}

// The keyboard opens the drop-down (menu mode, Down); a timer's handler renames the button: the
// menu stays open under the keys, Down and Enter run its second command, and the bar's use
// ends with it.
TEST_F(ButtonControlTest, AKeyboardOpenedDropDownGoesOnUnderTheKeysThroughARename) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarPopupMenu& Menu = SendWithMenu({"To &All", "To &Me"});
    std::vector<int> Runs;
    for (int I = 0; I < 2; ++I)
        Menu.ItemLinks().Items(I)->Item()->OnClick = [&, I](platform::core::TObject*) {
            Runs.push_back(I);
        };
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    W.EnterMenuMode(Tools->ItemLinks().Items(0)->Control());
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    ASSERT_EQ(Menu.GetSubMenuControl()->SelectedControl(), Menu.ItemLinks().Items(0)->Control());

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(
        [&] { Tools->ItemLinks().Items(0)->Item()->SetCaption("Send to everyone"); }));

    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
    ASSERT_NE(Control, nullptr);
    EXPECT_TRUE(Control->DroppedDown());
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, (std::vector<int>{1}));
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
    EXPECT_FALSE(Control->DroppedDown());
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// F10 puts the main menu in menu mode; a timer's handler renames the selected entry: the
// entry stays selected under the keys, and Down opens its menu.
TEST_F(ButtonControlTest, MenuModeByTheKeyboardGoesOnThroughARenameOfTheSelectedEntry) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    Sub(Bar->ItemLinks(), "&Edit");
    ShowMainMenu();
    Input.Key(Qt::Key_F10);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Manager->IsInMenuMode());
    ASSERT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(0)->Control());

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { File.SetCaption("&File (3)"); }));

    EXPECT_TRUE(Manager->IsInMenuMode());
    ASSERT_NE(BarWindow().SelectedControl(), nullptr);
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(0)->Control());
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    EXPECT_EQ(MenuOf(File.ItemLinks())->SelectedControl(), File.ItemLinks().Items(0)->Control());
    CloseEveryMenu();
}

// A sub-item's OnPopup that raises, hides the toolbar, or frees the sub-item: the toolbar is
// left in no use, and nothing is left open.
TEST_F(ButtonControlTest,
       AToolbarEntrysOnPopupThatRaisesHidesTheBarOrFreesTheItemLeavesNothingOpen) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "raises" : Way == 1 ? "hides the toolbar" : "frees the item");
        Tools->ItemLinks().Clear();
        TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
        Button(Go.ItemLinks(), "&Home");
        Go.OnPopup = [&, Way](platform::core::TObject*) {
            Go.SetCaption("&Go (1)");
            if (Way == 0) throw std::runtime_error("no menu now");
            if (Way == 1) Tools->SetVisible(false);
            if (Way == 2) Form->FreeComponent(Go);
        };
        ShowBars();
        ClickEntry(Tools->ItemLinks(), 0);
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        EXPECT_FALSE(Manager->IsInMenuMode());
        CloseEveryMenu();
    }
}

// The Enhanced look draws the toolbar's entries as the Standard one does: the open drop-down
// button's arrow part sunk with its arrow in the button's text colour, a hovered sub-item in
// that colour too; in a menu the selected drop-down row's arrow part shows its arrow in ink on
// the part's own face, not on the highlight.
TEST_F(ButtonControlTest, InTheEnhancedLookSelectedEntriesKeepTheirInkOnToolbarsAndInMenus) {
    MakeToolbar();
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    SendWithMenu();
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home");
    TdxBarButton& Row = Button(File.ItemLinks(), "&Mail");
    Row.SetButtonStyle(bsDropDown);
    auto& RowMenu = Form->Own<TdxBarPopupMenu>();
    Button(RowMenu.ItemLinks(), "To &Me");
    Row.SetDropDownMenu(&RowMenu);
    Button(File.ItemLinks(), "&Close");
    ShowBars();
    for (const TdxBarManagerStyle Look : {bmsStandard, bmsEnhanced}) {
        SCOPED_TRACE(Look == bmsStandard ? "Standard" : "Enhanced");
        Manager->SetStyle(Look);
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        // The ink pixels, the white ones and the highlight ones within a rectangle of a window.
        auto Count = [&](TCustomdxBarControl& In, const pg::TRect& R) {
            std::array<int, 3> Found{0, 0, 0};
            for (int Y = R.Top + 2; Y < R.Bottom - 2; ++Y)
                for (int X = R.Left + 2; X < R.Right - 2; ++X) {
                    const pg::COLORREF C = ClientPixel(In, X, Y);
                    if (IsInk(C)) ++Found[0];
                    if (C == 0xFFFFFF) ++Found[1];
                    if (C == pg::GetSysColor(pg::COLOR_HIGHLIGHT)) ++Found[2];
                }
            return Found;
        };
        auto* Send = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(Send, nullptr);
        const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
        const pg::TRect ArrowPart{R.Right - Send->GetDropDownWidth(), R.Top, R.Right, R.Bottom};
        {
            SCOPED_TRACE("the open drop-down button");
            Clock.Advance(pw::GetDoubleClickTime() + 1);
            ClickArrowOfFirstButton();
            ASSERT_TRUE(Send->DroppedDown());
            const auto Found = Count(W, ArrowPart);
            EXPECT_GT(Found[0], 0);
            EXPECT_EQ(Found[1], 0);
            EXPECT_EQ(ClientPixel(W, ArrowPart.Left, ArrowPart.Top),
                      pg::GetSysColor(pg::COLOR_BTNSHADOW))
                << "the part is sunk";
            CloseEveryMenu();
        }
        {
            SCOPED_TRACE("the hovered sub-item");
            const pg::TRect G = Tools->ItemLinks().Items(1)->ItemRect;
            Input.MoveTo(W.ClientToScreen({(G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2}));
            testsupport::PumpUntilIdle();
            ASSERT_EQ(W.SelectedControl(), Tools->ItemLinks().Items(1)->Control());
            const auto Found = Count(W, G);
            EXPECT_GT(Found[0], 0);
            EXPECT_EQ(Found[1], 0);
        }
        {
            SCOPED_TRACE("the selected drop-down row of a menu");
            Input.MoveTo(Form->ClientToScreen({600, 250}));
            testsupport::PumpUntilIdle();
            Open(0);
            TdxBarSubMenuControl* Menu = MenuOf(File.ItemLinks());
            ASSERT_NE(Menu, nullptr);
            Input.MoveTo(CentreOf(File.ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            auto* C = dynamic_cast<TdxBarButtonControl*>(File.ItemLinks().Items(0)->Control());
            ASSERT_NE(C, nullptr);
            ASSERT_EQ(Menu->SelectedControl(), C);
            const pg::TRect M = File.ItemLinks().Items(0)->ItemRect;
            const pg::TRect Part{M.Right - C->GetDropDownWidth(), M.Top, M.Right, M.Bottom};
            const auto Found = Count(*Menu, Part);
            EXPECT_GT(Found[0], 0) << "the arrow shows in ink";
            EXPECT_EQ(Found[2], 0) << "on the part's own face";
            CloseEveryMenu();
        }
    }
}

// While the user customizes, a menu is open from its main-menu entry when a timer's handler
// renames another entry of the bar: the entry stays selected and its menu stays open beside it.
TEST_F(ButtonControlTest, WhileCustomizingAnOpenMenuStaysOpenThroughARenameOfAnotherEntry) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Copy");
    ShowMainMenu();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    const pg::TPoint Was{MenuOf(File.ItemLinks())->Left(), MenuOf(File.ItemLinks())->Top()};

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Edit.SetCaption("&Edit (2)"); }));

    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "the menu stays open";
    EXPECT_EQ(Manager->SelectedItem(), Bar->ItemLinks().Items(0)->Control());
    EXPECT_EQ((pg::TPoint{MenuOf(File.ItemLinks())->Left(), MenuOf(File.ItemLinks())->Top()}), Was);

    // The user selects the menu's command: the menu stays open through the next rename, with
    // the command selected.
    ClickEntry(File.ItemLinks(), 0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ASSERT_EQ(Manager->SelectedItem(), File.ItemLinks().Items(0)->Control());

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Edit.SetCaption("&Edit (3)"); }));

    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "the menu stays open";
    EXPECT_EQ(Manager->SelectedItem(), File.ItemLinks().Items(0)->Control());
    EndCustomizing();
}

// A timer's handler renames a toolbar's sub-item while its menu is open, docked at the left and
// floating: the menu stays open beside the renamed entry, and its command runs.
TEST_F(ButtonControlTest, AToolbarEntryRenamedWhileItsMenuIsOpenKeepsItBesideIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    int Runs = 0;
    Button(Go.ItemLinks(), "&Home").OnClick = [&](platform::core::TObject*) { ++Runs; };
    Button(Tools->ItemLinks(), "Up").SetPaintStyle(psCaption);
    ShowBars();
    for (const TdxBarDockingStyle Dock : {dsTop, dsLeft, dsNone}) {
        SCOPED_TRACE(testing::Message() << "docking " << int(Dock));
        Go.SetCaption("&Go");
        if (Dock == dsNone)
            FloatTools();
        else
            Tools->SetDockingStyle(Dock);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        ClickEntry(Tools->ItemLinks(), 0);
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
        const auto Entry = [&] {
            return W.GetDrawnItemScreenRect(Tools->ItemLinks().Items(0)->Control());
        };
        const pg::TRect Was = Entry();
        const bool Below = MenuOf(Go.ItemLinks())->Top() >= Was.Bottom;

        ASSERT_NO_FATAL_FAILURE(
            ChangeFromATimer([&] { Go.SetCaption("&Go to a place you were before"); }));

        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "the menu stays open";
        const pg::TRect Now = Entry();
        ASSERT_NE(Now, Was) << "the entry changed";
        if (Below) {
            EXPECT_EQ(MenuOf(Go.ItemLinks())->Top(), Now.Bottom) << "under the entry";
            EXPECT_EQ(MenuOf(Go.ItemLinks())->Left(), Now.Left);
        } else {
            EXPECT_EQ(MenuOf(Go.ItemLinks())->Left(), Now.Right) << "beside the entry";
        }
        ClickEntry(Go.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        CloseEveryMenu();
    }
}

// A timer's handler hides a toolbar's sub-item while its menu is open: the menu closes and the
// toolbar's use ends with it.
TEST_F(ButtonControlTest, AToolbarEntryHiddenWhileItsMenuIsOpenEndsTheBarsUse) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home");
    Button(Tools->ItemLinks(), "Stay");
    ShowBars();
    ClickEntry(Tools->ItemLinks(), 0);
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Go.SetVisible(ivNever); }));

    EXPECT_EQ(MenuOf(Go.ItemLinks()), nullptr) << "the menu closes";
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar is left in use";
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// Three menus deep, a timer's handler hides the second menu's entry of the chain: the menus it
// opened close, the outermost stays open and answers the keys.
TEST_F(ButtonControlTest, AMiddleEntryOfAChainHiddenByATimerClosesTheMenusItOpened) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    TdxBarSubItem& Older = Sub(Recent.ItemLinks(), "&Older");
    Button(Older.ItemLinks(), "&One");
    int Runs = 0;
    Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowMainMenu();
    Open(0);
    for (TdxBarSubItem* Level : {&File, &Recent}) {
        Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        platform::core::RunFor(Clock, 500);
        testsupport::PumpUntilIdle();
    }
    ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr);

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Recent.SetVisible(ivNever); }));

    EXPECT_EQ(MenuOf(Older.ItemLinks()), nullptr);
    EXPECT_EQ(MenuOf(Recent.ItemLinks()), nullptr);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "the outermost menu stays open";
    ClickEntry(File.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// The drop-down menu's OnPopup renames the button and then raises, hides its toolbar or frees
// the button: no menu is left open and no bar is left in use.
TEST_F(ButtonControlTest,
       ADropDownsOnPopupThatRaisesHidesTheToolbarOrFreesTheButtonLeavesNothingOpen) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "raises" : Way == 1 ? "hides the toolbar" : "frees the button");
        Tools->ItemLinks().Clear();
        TdxBarPopupMenu& Menu = SendWithMenu();
        TdxBarItem& Send = *Tools->ItemLinks().Items(0)->Item();
        Menu.OnPopup = [&, Way](platform::core::TObject*) {
            Send.SetCaption("Send (1)");
            if (Way == 0) throw std::runtime_error("no menu now");
            if (Way == 1) Tools->SetVisible(false);
            if (Way == 2) Form->FreeComponent(Send);
        };
        ShowBars();
        ClickArrowOfFirstButton();
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr) << "the menu is not left open";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar is left in use";
        EXPECT_FALSE(Manager->IsInMenuMode());
        CloseEveryMenu();
    }
}

// F10 puts the main menu in menu mode; a timer's handler hides the selected entry: the bar is not
// left in menu mode with nothing selected, so the keys still lead somewhere.
TEST_F(ButtonControlTest, MenuModeByTheKeyboardIsNotLeftWithNothingSelectedWhenTheEntryIsHidden) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Copy");
    ShowMainMenu();
    Input.Key(Qt::Key_F10);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Manager->IsInMenuMode());
    ASSERT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(0)->Control());

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { File.SetVisible(ivNever); }));

    if (Manager->IsInMenuMode()) {
        EXPECT_NE(BarWindow().SelectedControl(), nullptr) << "menu mode with nothing selected";
    }
    CloseEveryMenu();
}

// A drop-down button's menu is open from a row of a menu when a timer's handler widens that
// menu: the drop-down menu stays open beside its row, and its command runs.
TEST_F(ButtonControlTest, ADropDownOpenFromAMenuRowFollowsTheRowWhenTheMenuWidens) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Row = Button(File.ItemLinks(), "&Mail");
    Row.SetButtonStyle(bsDropDown);
    auto& RowMenu = Form->Own<TdxBarPopupMenu>();
    int Runs = 0;
    Button(RowMenu.ItemLinks(), "To &Me").OnClick = [&](platform::core::TObject*) { ++Runs; };
    Row.SetDropDownMenu(&RowMenu);
    TdxBarButton& Status = Button(File.ItemLinks(), "Status");
    ShowMainMenu();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickArrowOfFirstRow(File.ItemLinks()));
    ASSERT_NE(RowMenu.GetSubMenuControl(), nullptr);
    const pg::TRect Was =
        MenuOf(File.ItemLinks())->GetDrawnItemScreenRect(File.ItemLinks().Items(0)->Control());
    const pg::TPoint Offset{RowMenu.GetSubMenuControl()->Left() - Was.Right,
                            RowMenu.GetSubMenuControl()->Top() - Was.Top};

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(
        [&] { Status.SetCaption("Status: every library saved, nothing waiting to be sent"); }));

    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ASSERT_NE(RowMenu.GetSubMenuControl(), nullptr) << "the drop-down stays open";
    const pg::TRect Now =
        MenuOf(File.ItemLinks())->GetDrawnItemScreenRect(File.ItemLinks().Items(0)->Control());
    ASSERT_GT(Now.Right, Was.Right) << "the row widened";
    EXPECT_EQ(RowMenu.GetSubMenuControl()->Left() - Now.Right, Offset.X) << "beside its row";
    EXPECT_EQ(RowMenu.GetSubMenuControl()->Top() - Now.Top, Offset.Y);
    ClickEntry(RowMenu.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A timer's handler changes the look while a toolbar's sub-item has its menu open and while a
// drop-down button has its menu open: the menu stays open where the new look opens it against
// its entry, and its command runs.
TEST_F(ButtonControlTest, AnOpenToolbarMenuGoesOnThroughANewLookWhereTheLookOpensIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarPopupMenu& Menu = SendWithMenu();
    int Runs = 0;
    Menu.ItemLinks().Items(0)->Item()->OnClick = [&](platform::core::TObject*) { ++Runs; };
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowBars();
    // Opens the menu, by a click, in the look given; answers its links.
    auto OpenIn = [&](TdxBarManagerStyle Look, bool DropDown) -> TdxBarItemLinks& {
        Manager->SetStyle(Look);
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        testsupport::PumpUntilIdle();
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        if (DropDown) {
            ClickArrowOfFirstButton();
        } else {
            ClickEntry(Tools->ItemLinks(), 1);
        }
        return DropDown ? Menu.ItemLinks() : Go.ItemLinks();
    };
    // The open menu's corner against its entry's bottom-left corner.
    auto Offset = [&](TdxBarItemLinks& Links, bool DropDown) {
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        const pg::TRect Entry =
            W.GetDrawnItemScreenRect(Tools->ItemLinks().Items(DropDown ? 0 : 1)->Control());
        return pg::TPoint{Links.BarControl()->Left() - Entry.Left,
                          Links.BarControl()->Top() - Entry.Bottom};
    };
    struct Case {
        const char* Name;
        TdxBarManagerStyle From, To;
    };
    for (const Case& C : {Case{"to the flat look", bmsOffice11, bmsFlat},
                          Case{"to the Standard look", bmsFlat, bmsStandard},
                          Case{"to the Office look", bmsStandard, bmsOffice11}})
        for (const bool DropDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << C.Name << (DropDown ? ", drop-down" : ", sub-item"));
            TdxBarItemLinks& Fresh = OpenIn(C.To, DropDown);
            ASSERT_NE(Fresh.BarControl(), nullptr);
            const pg::TPoint Expected = Offset(Fresh, DropDown);
            CloseEveryMenu();
            TdxBarItemLinks& Links = OpenIn(C.From, DropDown);
            ASSERT_NE(Links.BarControl(), nullptr);

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(C.To); }));

            ASSERT_NE(Links.BarControl(), nullptr) << "the menu stays open";
            const pg::TPoint Now = Offset(Links, DropDown);
            EXPECT_EQ(Now.X, Expected.X) << "where the new look opens it";
            EXPECT_EQ(Now.Y, Expected.Y);
            Runs = 0;
            ClickEntry(Links, 0);
            EXPECT_EQ(Runs, 1);
            CloseEveryMenu();
        }
}
// In the Standard and Enhanced looks a toolbar's entries whose menus are open stay on the bar's
// face: the open drop-down button's arrow part is sunk (shadow at its top left, highlight at its
// bottom right) with its arrow in the button's text colour, and a sub-item whose menu is open keeps
// its caption and arrow in that colour too, its cell sunk.
TEST_F(ButtonControlTest, InTheClassicLooksToolbarEntriesWithOpenMenusKeepTheirInk) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    SendWithMenu();
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home");
    ShowBars();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsEnhanced}) {
        SCOPED_TRACE(Style == bmsStandard ? "Standard" : "Enhanced");
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto Count = [&](const pg::TRect& R) {
            std::pair<int, int> Found{0, 0};
            for (int Y = R.Top + 2; Y < R.Bottom - 2; ++Y)
                for (int X = R.Left + 2; X < R.Right - 2; ++X) {
                    const pg::COLORREF C = ClientPixel(W, X, Y);
                    if (IsInk(C)) ++Found.first;
                    if (C == 0xFFFFFF) ++Found.second;
                }
            return Found;
        };
        auto* Send = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(Send, nullptr);
        {
            SCOPED_TRACE("the open drop-down button");
            ClickArrowOfFirstButton();
            ASSERT_TRUE(Send->DroppedDown());
            const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
            const pg::TRect Part{R.Right - Send->GetDropDownWidth(), R.Top, R.Right, R.Bottom};
            const auto [Ink, White] = Count(Part);
            EXPECT_GT(Ink, 0);
            EXPECT_EQ(White, 0);
            EXPECT_EQ(ClientPixel(W, Part.Left, Part.Top), pg::GetSysColor(pg::COLOR_BTNSHADOW));
            EXPECT_EQ(ClientPixel(W, Part.Right - 1, Part.Bottom - 1),
                      pg::GetSysColor(pg::COLOR_BTNHIGHLIGHT));
            CloseEveryMenu();
            Clock.Advance(1000);
            testsupport::PumpUntilIdle();
        }
        {
            SCOPED_TRACE("the sub-item with its menu open");
            const pg::TRect G = Tools->ItemLinks().Items(1)->ItemRect;
            const pg::TPoint At =
                W.ClientToScreen({(G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2});
            Input.MoveTo(At);
            Input.Click(At);
            testsupport::PumpUntilIdle();
            ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
            EXPECT_GT(Count(G).first, 0) << "the caption and the arrow";
            EXPECT_EQ(ClientPixel(W, G.Left, G.Top), pg::GetSysColor(pg::COLOR_BTNSHADOW))
                << "the cell is sunk";
            CloseEveryMenu();
            Clock.Advance(1000);
            testsupport::PumpUntilIdle();
        }
    }
}

// Three menus deep, a timer's handler takes the second menu's row out of the outermost menu,
// removing its link or freeing its item: the menus the row opened go from the screen, the
// outermost stays open and its command runs, and File opens again afterwards.
TEST_F(ButtonControlTest, AMenuRowTakenOutWhileItsSubMenuIsOpenClosesTheMenusItOpened) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    int Runs = 0;
    Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowMainMenu();
    for (const bool Free : {false, true}) {
        SCOPED_TRACE(Free ? "the item freed" : "the link removed");
        TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
        File.ItemLinks().Move(1, 0);
        TdxBarSubItem& Older = Sub(Recent.ItemLinks(), "&Older");
        Button(Older.ItemLinks(), "&One");
        Open(0);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
        for (TdxBarSubItem* Level : {&File, &Recent}) {
            Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            platform::core::RunFor(Clock, 500);
            testsupport::PumpUntilIdle();
        }
        ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr);
        const platform::core::HWND Second = MenuOf(Recent.ItemLinks())->Handle();
        const platform::core::HWND Third = MenuOf(Older.ItemLinks())->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Free)
                Form->FreeComponent(Recent);
            else
                File.ItemLinks().Delete(0);
        }));

        EXPECT_FALSE(platform::core::IsWindow(Third) && pw::IsWindowVisible(Third))
            << "the third menu goes";
        EXPECT_FALSE(platform::core::IsWindow(Second) && pw::IsWindowVisible(Second))
            << "the second menu goes";
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "the outermost menu stays open";
        ASSERT_EQ(ShownCaptions(File.ItemLinks()), (std::vector<std::string>{"&Save"}));
        ClickEntry(File.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        EXPECT_FALSE(Manager->IsInMenuMode());
        CloseEveryMenu();
        Open(0);
        EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "File opens again";
        CloseEveryMenu();
        if (!Free) Form->FreeComponent(Recent);
        Form->FreeComponent(Older);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// The keys open the drop-down of a toolbar's button (menu mode, then Down, or Right on a bar
// docked on the left), docked on top, on the left and floating; a timer's handler hides the
// button, removes its link or frees it: the menu goes, no bar is left in use, and the user opens
// the main menu and runs the toolbar's other command afterwards.
TEST_F(ButtonControlTest, AKeyboardOpenedDropDownWhoseButtonGoesEndsTheBarsUseOnEveryDock) {
    MakeToolbar();
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    ShowBars();
    for (const TdxBarDockingStyle Dock : {dsTop, dsLeft, dsNone})
        for (int Way : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "docking " << int(Dock) << ", "
                                            << (Way == 0   ? "hidden"
                                                : Way == 1 ? "link removed"
                                                           : "freed"));
            Tools->ItemLinks().Clear();
            TdxBarPopupMenu& Menu = SendWithMenu({"To &All", "To &Me"});
            int Runs = 0;
            Button(Tools->ItemLinks(), "Stay").OnClick = [&](platform::core::TObject*) { ++Runs; };
            if (Dock == dsNone)
                FloatTools();
            else
                Tools->SetDockingStyle(Dock);
            testsupport::PumpUntilIdle();
            auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
            W.EnterMenuMode(Tools->ItemLinks().Items(0)->Control());
            testsupport::PumpUntilIdle();
            Input.Key(Dock == dsLeft ? Qt::Key_Right : Qt::Key_Down);
            testsupport::PumpUntilIdle();
            ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
            const platform::core::HWND Open = Menu.GetSubMenuControl()->Handle();
            TdxBarItem* Send = Tools->ItemLinks().Items(0)->Item();

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
                if (Way == 0) Send->SetVisible(ivNever);
                if (Way == 1) Tools->ItemLinks().Delete(0);
                if (Way == 2) Form->FreeComponent(*Send);
            }));

            EXPECT_FALSE(platform::core::IsWindow(Open) && pw::IsWindowVisible(Open))
                << "the menu goes";
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar in use";
            EXPECT_FALSE(Manager->IsInMenuMode());
            EXPECT_EQ(ShownCaptions(Tools->ItemLinks()), (std::vector<std::string>{"Stay"}));
            Input.Key(Qt::Key_F10);
            Input.Key(Qt::Key_Down);
            testsupport::PumpUntilIdle();
            EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "the main menu opens by the keys";
            CloseEveryMenu();
            EXPECT_FALSE(Manager->IsInMenuMode());
            ClickEntry(Tools->ItemLinks(), 0);
            EXPECT_EQ(Runs, 1) << "the other command runs";
            CloseEveryMenu();
            Tools->SetDockingStyle(dsTop);
            testsupport::PumpUntilIdle();
        }
}

// A drop-down button in a row of File's menu has its menu open when a timer's handler removes
// the row's link or frees the button: its menu goes with it, File's menu stays and runs its
// other command.
TEST_F(ButtonControlTest, ADropDownOpenFromAMenuRowGoesWithTheRow) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    int Runs = 0;
    Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowMainMenu();
    for (const bool Free : {false, true}) {
        SCOPED_TRACE(Free ? "the button freed" : "the link removed");
        TdxBarButton& Row = Button(File.ItemLinks(), "&Mail");
        File.ItemLinks().Move(1, 0);
        Row.SetButtonStyle(bsDropDown);
        auto& RowMenu = Form->Own<TdxBarPopupMenu>();
        Button(RowMenu.ItemLinks(), "To &Me");
        Row.SetDropDownMenu(&RowMenu);
        Open(0);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickArrowOfFirstRow(File.ItemLinks()));
        ASSERT_NE(RowMenu.GetSubMenuControl(), nullptr);
        const platform::core::HWND Dropped = RowMenu.GetSubMenuControl()->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Free)
                Form->FreeComponent(Row);
            else
                File.ItemLinks().Delete(0);
        }));

        EXPECT_FALSE(platform::core::IsWindow(Dropped) && pw::IsWindowVisible(Dropped))
            << "its menu goes";
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays";
        ASSERT_EQ(ShownCaptions(File.ItemLinks()), (std::vector<std::string>{"&Save"}));
        ClickEntry(File.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        EXPECT_FALSE(Manager->IsInMenuMode());
        CloseEveryMenu();
        if (!Free) Form->FreeComponent(Row);
        Form->FreeComponent(RowMenu);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// Three menus deep from File, a timer's handler hides File, removes its link or frees it: every
// menu of the chain goes from the screen, the menu bar is out of use, and Edit's command then
// runs from its menu.
TEST_F(ButtonControlTest, AMainMenuEntryThatGoesWhileItsChainIsOpenClosesTheWholeChain) {
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    int Runs = 0;
    Button(Edit.ItemLinks(), "&Undo").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowMainMenu();
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "hidden" : Way == 1 ? "link removed" : "freed");
        TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
        Bar->ItemLinks().Move(1, 0);
        TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
        TdxBarSubItem& Older = Sub(Recent.ItemLinks(), "&Older");
        Button(Older.ItemLinks(), "&One");
        testsupport::PumpUntilIdle();
        Open(0);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
        for (TdxBarSubItem* Level : {&File, &Recent}) {
            Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            platform::core::RunFor(Clock, 500);
            testsupport::PumpUntilIdle();
        }
        ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr);
        const std::array<platform::core::HWND, 3> Chain = {MenuOf(File.ItemLinks())->Handle(),
                                                           MenuOf(Recent.ItemLinks())->Handle(),
                                                           MenuOf(Older.ItemLinks())->Handle()};

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Way == 0) File.SetVisible(ivNever);
            if (Way == 1) Bar->ItemLinks().Delete(0);
            if (Way == 2) Form->FreeComponent(File);
        }));

        for (platform::core::HWND H : Chain)
            EXPECT_FALSE(platform::core::IsWindow(H) && pw::IsWindowVisible(H))
                << "every menu of the chain goes";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar is left in use";
        EXPECT_FALSE(Manager->IsInMenuMode());
        ASSERT_EQ(ShownCaptions(Bar->ItemLinks()), (std::vector<std::string>{"&Edit"}));
        Clock.Advance(1000);
        Open(0);
        ASSERT_NE(MenuOf(Edit.ItemLinks()), nullptr) << "Edit's menu opens";
        ClickEntry(Edit.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        CloseEveryMenu();
        if (Way != 2) Form->FreeComponent(File);
        Form->FreeComponent(Recent);
        Form->FreeComponent(Older);
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// Three menus deep from a toolbar's sub-item, docked on top and floating, a timer's handler
// renames the button before the sub-item, which moves: every menu of the chain moves with it,
// each staying beside its row, and the innermost command runs.
TEST_F(ButtonControlTest, AToolbarsChainOfMenusFollowsItsEntryMovedByARename) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Before = Button(Tools->ItemLinks(), "Up");
    Before.SetPaintStyle(psCaption);
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    TdxBarSubItem& Places = Sub(Go.ItemLinks(), "&Places");
    TdxBarSubItem& Older = Sub(Places.ItemLinks(), "&Older");
    int Runs = 0;
    Button(Older.ItemLinks(), "&Home").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowBars();
    for (const TdxBarDockingStyle Dock : {dsTop, dsNone}) {
        SCOPED_TRACE(testing::Message() << "docking " << int(Dock));
        Before.SetCaption("Up");
        if (Dock == dsNone)
            FloatTools();
        else
            Tools->SetDockingStyle(Dock);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        ClickEntry(Tools->ItemLinks(), 1);
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
        for (TdxBarSubItem* Level : {&Go, &Places}) {
            Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            platform::core::RunFor(Clock, 500);
            testsupport::PumpUntilIdle();
        }
        ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr);
        const std::array<TdxBarSubItem*, 3> Chain = {&Go, &Places, &Older};
        std::vector<pg::TPoint> Was;
        for (TdxBarSubItem* S : Chain)
            Was.push_back({MenuOf(S->ItemLinks())->Left(), MenuOf(S->ItemLinks())->Top()});

        ASSERT_NO_FATAL_FAILURE(
            ChangeFromATimer([&] { Before.SetCaption("Up one level, to the folder above"); }));

        for (TdxBarSubItem* S : Chain)
            ASSERT_NE(MenuOf(S->ItemLinks()), nullptr) << "the chain stays open";
        const int Dx = MenuOf(Go.ItemLinks())->Left() - Was[0].X;
        const int Dy = MenuOf(Go.ItemLinks())->Top() - Was[0].Y;
        ASSERT_NE(Dx, 0) << "the first menu moved with its entry";
        for (int I = 1; I < 3; ++I) {
            SCOPED_TRACE(I);
            EXPECT_EQ(MenuOf(Chain[I]->ItemLinks())->Left() - Was[I].X, Dx);
            EXPECT_EQ(MenuOf(Chain[I]->ItemLinks())->Top() - Was[I].Y, Dy);
        }
        const pg::TRect PlacesRow = Go.ItemLinks().Items(0)->ItemRect;
        EXPECT_EQ(MenuOf(Places.ItemLinks())->Left(),
                  MenuOf(Go.ItemLinks())->ClientToScreen({PlacesRow.Right, 0}).X)
            << "the second menu beside its row";
        ClickEntry(Older.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        EXPECT_FALSE(Manager->IsInMenuMode());
        CloseEveryMenu();
    }
}

// A sub-item's OnPopup frees the sub-item, on the menu bar and as a row of File's menu, opened by
// the mouse and by the keys: no menu of it opens, and the user then runs File's other command.
TEST_F(ButtonControlTest, ASubItemFreedByItsOwnOnPopupOpensNothingInAMenuOrOnTheBar) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    int Runs = 0;
    Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowMainMenu();
    for (const bool ByKeys : {false, true}) {
        SCOPED_TRACE(ByKeys ? "by the keys" : "by the mouse");
        TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
        File.ItemLinks().Move(1, 0);
        Button(Recent.ItemLinks(), "&One");
        Recent.OnPopup = [&](platform::core::TObject*) { Form->FreeComponent(Recent); };
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        if (ByKeys) {
            Input.Key(Qt::Key_F10);
            Input.Key(Qt::Key_Down);
            testsupport::PumpUntilIdle();
            ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
            Input.Key(Qt::Key_Right);
        } else {
            Open(0);
            ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
            Input.MoveTo(CentreOf(File.ItemLinks(), 0));
            Input.Click(CentreOf(File.ItemLinks(), 0));
        }
        testsupport::PumpUntilIdle();
        ASSERT_EQ(ShownCaptions(File.ItemLinks()), (std::vector<std::string>{"&Save"}));
        TdxBarSubMenuControl* Outer = MenuOf(File.ItemLinks());
        if (Outer != nullptr) {
            EXPECT_EQ(Outer->SubMenuControl(), nullptr) << "no menu of the freed row opens";
            ClickEntry(File.ItemLinks(), 0);
        } else {
            CloseEveryMenu();
            Clock.Advance(1000);
            Open(0);
            ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File opens again";
            ClickEntry(File.ItemLinks(), 0);
        }
        EXPECT_EQ(Runs, 1) << "File's other command runs";
        Runs = 0;
        EXPECT_FALSE(Manager->IsInMenuMode());
        CloseEveryMenu();
    }
    for (const bool ByKeys : {false, true}) {
        SCOPED_TRACE(ByKeys ? "on the bar, by the keys" : "on the bar, by the mouse");
        TdxBarSubItem& Help = Sub(Bar->ItemLinks(), "&Help");
        Button(Help.ItemLinks(), "&About");
        Help.OnPopup = [&](platform::core::TObject*) { Form->FreeComponent(Help); };
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        if (ByKeys) {
            Input.KeyDown(Qt::Key_Alt);
            Input.Key(Qt::Key_H, "h");
            Input.KeyUp(Qt::Key_Alt);
        } else {
            Open(1);
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(ShownCaptions(Bar->ItemLinks()), (std::vector<std::string>{"&File"}));
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar in use";
        EXPECT_FALSE(Manager->IsInMenuMode());
        CloseEveryMenu();
        Clock.Advance(1000);
        Open(0);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File opens";
        ClickEntry(File.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        CloseEveryMenu();
    }
}

// The keys open File's menu with "&Open" selected when a timer's handler adds "&New" at the top
// of the menu: Open stays the selected row, and Enter runs it.
TEST_F(ButtonControlTest, ARowAddedAboveTheKeysSelectionInAnOpenMenuKeepsTheSelection) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    int Opens = 0, News = 0;
    Button(File.ItemLinks(), "&Open").OnClick = [&](platform::core::TObject*) { ++Opens; };
    Button(File.ItemLinks(), "&Save");
    ShowMainMenu();
    Input.Key(Qt::Key_F10);
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ASSERT_EQ(MenuOf(File.ItemLinks())->SelectedControl(), File.ItemLinks().Items(0)->Control());
    auto& New = Form->Own<TdxBarButton>();
    New.SetCaption("&New");
    New.OnClick = [&](platform::core::TObject*) { ++News; };

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
        File.ItemLinks().Add(&New);
        File.ItemLinks().Move(2, 0);
    }));

    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "the menu stays open";
    ASSERT_EQ(ShownCaptions(File.ItemLinks()),
              (std::vector<std::string>{"&New", "&Open", "&Save"}));
    EXPECT_EQ(MenuOf(File.ItemLinks())->SelectedControl(), File.ItemLinks().Items(1)->Control())
        << "Open stays selected";
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Opens, 1);
    EXPECT_EQ(News, 0);
    EXPECT_FALSE(Manager->IsInMenuMode());
    CloseEveryMenu();
}

// The drop-down of "Send" is open when a timer's handler gives an empty link before Send its
// item, a button: the menu stays open and moves with its button, and its command runs.
TEST_F(ButtonControlTest, ADropDownFollowsItsButtonMovedByAnEntryGivenTheLinkBeforeIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarItemLink& Empty = *Tools->ItemLinks().Add();
    TdxBarPopupMenu& Menu = SendWithMenu();
    int Runs = 0;
    Menu.ItemLinks().Items(0)->Item()->OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowBars();
    ASSERT_EQ(ShownCaptions(Tools->ItemLinks()), (std::vector<std::string>{"Send"}));
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    auto* Before = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(1)->Control());
    ASSERT_NE(Before, nullptr);
    const pg::TRect R = Tools->ItemLinks().Items(1)->ItemRect;
    const pg::TPoint Arrow =
        W.ClientToScreen({R.Right - Before->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
    Input.MoveTo(Arrow);
    Input.Click(Arrow);
    testsupport::PumpUntilIdle();
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    const pg::TRect Was = W.GetDrawnItemScreenRect(Before);
    const pg::TPoint Offset{Menu.GetSubMenuControl()->Left() - Was.Left,
                            Menu.GetSubMenuControl()->Top() - Was.Top};
    auto& Reply = Form->Own<TdxBarButton>();
    Reply.SetCaption("Reply");
    Reply.SetPaintStyle(psCaption);

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Empty.SetItem(&Reply); }));

    ASSERT_NE(Menu.GetSubMenuControl(), nullptr) << "the menu stays open";
    ASSERT_EQ(ShownCaptions(Tools->ItemLinks()), (std::vector<std::string>{"Reply", "Send"}));
    auto* Control = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(1)->Control());
    ASSERT_NE(Control, nullptr);
    EXPECT_TRUE(Control->DroppedDown());
    const pg::TRect Now = W.GetDrawnItemScreenRect(Control);
    ASSERT_NE(Now, Was) << "the button moved";
    EXPECT_GE(Now.Left, W.GetDrawnItemScreenRect(Tools->ItemLinks().Items(0)->Control()).Right)
        << "Reply stands before Send";
    EXPECT_EQ(Menu.GetSubMenuControl()->Left() - Now.Left, Offset.X);
    EXPECT_EQ(Menu.GetSubMenuControl()->Top() - Now.Top, Offset.Y);
    ClickEntry(Menu.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// The drop-down menu's OnPopup frees the menu itself, opened by a click on the arrow part and by
// the keys, docked and floating: nothing is left open, no bar is left in use, and the button's
// body still runs its command.
TEST_F(ButtonControlTest, ADropDownsOnPopupThatFreesItsMenuLeavesNothingOpen) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    ShowBars();
    for (const bool Floating : {false, true})
        for (const bool ByKeys : {false, true}) {
            SCOPED_TRACE(testing::Message() << (Floating ? "floating, " : "docked, ")
                                            << (ByKeys ? "by the keys" : "by the mouse"));
            Tools->ItemLinks().Clear();
            TdxBarPopupMenu& Menu = SendWithMenu();
            auto& Send = *dynamic_cast<TdxBarButton*>(Tools->ItemLinks().Items(0)->Item());
            int Runs = 0;
            Send.OnClick = [&](platform::core::TObject*) { ++Runs; };
            Menu.OnPopup = [&](platform::core::TObject*) { Form->FreeComponent(Menu); };
            if (Floating)
                FloatTools();
            else
                Tools->SetDockingStyle(dsTop);
            testsupport::PumpUntilIdle();
            Clock.Advance(1000);
            if (ByKeys) {
                auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
                W.EnterMenuMode(Tools->ItemLinks().Items(0)->Control());
                testsupport::PumpUntilIdle();
                Input.Key(Qt::Key_Down);
                testsupport::PumpUntilIdle();
            } else {
                ClickArrowOfFirstButton();
            }
            EXPECT_EQ(Send.DropDownMenu(), nullptr) << "the button knows its menu went";
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar in use";
            EXPECT_FALSE(Manager->IsInMenuMode());
            auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
            ASSERT_NE(C, nullptr);
            EXPECT_FALSE(C->DroppedDown());
            CloseEveryMenu();
            Clock.Advance(1000);
            const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
            const pg::TPoint Body = dynamic_cast<TdxBarControl*>(Tools->Control())
                                        ->ClientToScreen({R.Left + 4, (R.Top + R.Bottom) / 2});
            Input.MoveTo(Body);
            Input.Click(Body);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Runs, 1) << "the body runs the command";
            CloseEveryMenu();
            Tools->SetDockingStyle(dsTop);
            testsupport::PumpUntilIdle();
        }
}

// The keys open File's menu with "&Open" selected when a timer's handler frees Open: the menu
// stays in use by the keys, Down selects Save and Enter runs it.
TEST_F(ButtonControlTest, TheKeysGoOnInAMenuWhoseSelectedRowIsFreed) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Open = Button(File.ItemLinks(), "&Open");
    int Saves = 0;
    Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Saves; };
    ShowMainMenu();
    Input.Key(Qt::Key_F10);
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ASSERT_EQ(MenuOf(File.ItemLinks())->SelectedControl(), File.ItemLinks().Items(0)->Control());

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Form->FreeComponent(Open); }));

    ASSERT_EQ(ShownCaptions(File.ItemLinks()), (std::vector<std::string>{"&Save"}));
    if (MenuOf(File.ItemLinks()) != nullptr) {
        EXPECT_TRUE(Manager->IsInMenuMode()) << "an open menu answers the keys";
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(File.ItemLinks())->SelectedControl(),
                  File.ItemLinks().Items(0)->Control());
        Input.Key(Qt::Key_Return);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Saves, 1) << "Save runs";
    }
    CloseEveryMenu();
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// The drop-down of Send is open, docked and floating, when a timer's handler hides the toolbar or
// deletes it: the menu goes, no bar is left in use, and the main menu then opens by the keys.
TEST_F(ButtonControlTest, ADropDownWhoseToolbarGoesLeavesNothingOpen) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    ShowMainMenu();
    for (const bool Floating : {false, true})
        for (const bool Delete : {false, true}) {
            SCOPED_TRACE(testing::Message() << (Floating ? "floating, " : "docked, ")
                                            << (Delete ? "toolbar deleted" : "toolbar hidden"));
            MakeToolbar();
            TdxBarPopupMenu& Menu = SendWithMenu();
            if (Floating) FloatTools();
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
            Clock.Advance(1000);
            ClickArrowOfFirstButton();
            ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
            const platform::core::HWND Open = Menu.GetSubMenuControl()->Handle();

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
                if (Delete)
                    Manager->Bars()->Delete(Manager->Bars()->Count() - 1);
                else
                    Tools->SetVisible(false);
            }));

            EXPECT_FALSE(platform::core::IsWindow(Open) && pw::IsWindowVisible(Open))
                << "the menu goes";
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar in use";
            EXPECT_FALSE(Manager->IsInMenuMode());
            Input.Key(Qt::Key_F10);
            Input.Key(Qt::Key_Down);
            testsupport::PumpUntilIdle();
            EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "the main menu opens by the keys";
            CloseEveryMenu();
            if (!Delete) Manager->Bars()->Delete(Manager->Bars()->Count() - 1);
            Tools = nullptr;
            testsupport::PumpUntilIdle();
        }
}

// The drop-down of Send is open, docked and floating, when a timer's handler frees its menu: the
// menu goes, the button is no longer dropped down, no bar is left in use, and the main menu then
// opens by the keys.
TEST_F(ButtonControlTest, ADropDownWhoseMenuIsFreedByATimerLeavesNothingOpen) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    MakeToolbar();
    ShowBars();
    for (const bool Floating : {false, true}) {
        SCOPED_TRACE(Floating ? "floating" : "docked");
        Tools->ItemLinks().Clear();
        TdxBarPopupMenu& Menu = SendWithMenu();
        if (Floating) FloatTools();
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        const platform::core::HWND Open = Menu.GetSubMenuControl()->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Form->FreeComponent(Menu); }));

        EXPECT_FALSE(platform::core::IsWindow(Open) && pw::IsWindowVisible(Open))
            << "the menu goes";
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        EXPECT_FALSE(C->DroppedDown()) << "the button is no longer dropped down";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar in use";
        EXPECT_FALSE(Manager->IsInMenuMode());
        Input.Key(Qt::Key_F10);
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "the main menu opens by the keys";
        CloseEveryMenu();
        Tools->SetDockingStyle(dsTop);
        testsupport::PumpUntilIdle();
    }
}

// Recent's sub-menu is open from File's menu when a timer's handler gives the empty link above
// Recent its item: File's menu grows, Recent's row moves down, its sub-menu stays open beside it,
// and the sub-menu's command runs.
TEST_F(ButtonControlTest, ASubMenuFollowsItsRowMovedByAnEntryGivenTheLinkAboveIt) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarItemLink& Empty = *File.ItemLinks().Add();
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    int Runs = 0;
    Button(Recent.ItemLinks(), "&One").OnClick = [&](platform::core::TObject*) { ++Runs; };
    Button(File.ItemLinks(), "&Save");
    ShowMainMenu();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    Input.MoveTo(CentreOf(File.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    platform::core::RunFor(Clock, 500);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr);
    TdxBarSubMenuControl& Outer = *MenuOf(File.ItemLinks());
    const auto Row = [&] {
        return Outer.GetDrawnItemScreenRect(File.ItemLinks().Items(1)->Control());
    };
    const pg::TRect Was = Row();
    const pg::TPoint Offset{MenuOf(Recent.ItemLinks())->Left() - Was.Right,
                            MenuOf(Recent.ItemLinks())->Top() - Was.Top};
    auto& New = Form->Own<TdxBarButton>();
    New.SetCaption("&New");

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Empty.SetItem(&New); }));

    ASSERT_EQ(MenuOf(File.ItemLinks()), &Outer) << "File's menu stays open";
    ASSERT_EQ(ShownCaptions(File.ItemLinks()),
              (std::vector<std::string>{"&New", "&Recent", "&Save"}));
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr) << "Recent's sub-menu stays open";
    const pg::TRect Now = Row();
    ASSERT_GT(Now.Top, Was.Top) << "Recent's row moved down";
    EXPECT_EQ(MenuOf(Recent.ItemLinks())->Left() - Now.Right, Offset.X) << "beside its row";
    EXPECT_EQ(MenuOf(Recent.ItemLinks())->Top() - Now.Top, Offset.Y);
    ClickEntry(Recent.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// The drop-down menu's OnCloseUp frees Send, the menu closed by Esc or by a click on the arrow
// part again: nothing is left open and the toolbar's other command runs by a click.
TEST_F(ButtonControlTest, ADropDownsOnCloseUpThatFreesTheButtonLeavesTheToolbarUsable) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    ShowBars();
    for (const bool ByEsc : {true, false}) {
        SCOPED_TRACE(ByEsc ? "Esc" : "a click on the arrow part");
        Tools->ItemLinks().Clear();
        TdxBarPopupMenu& Menu = SendWithMenu();
        int Runs = 0;
        Button(Tools->ItemLinks(), "Stay").OnClick = [&](platform::core::TObject*) { ++Runs; };
        TdxBarItem& Send = *Tools->ItemLinks().Items(0)->Item();
        Menu.OnCloseUp = [&](platform::core::TObject*) { Form->FreeComponent(Send); };
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        Clock.Advance(1000);
        if (ByEsc) {
            Input.Key(Qt::Key_Escape);
            testsupport::PumpUntilIdle();
        } else {
            ClickArrowOfFirstButton();
        }
        EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
        ASSERT_EQ(ShownCaptions(Tools->ItemLinks()), (std::vector<std::string>{"Stay"}));
        CloseEveryMenu();
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        Clock.Advance(1000);
        ClickEntry(Tools->ItemLinks(), 0);
        EXPECT_EQ(Runs, 1) << "the other command runs";
        Menu.OnCloseUp = nullptr;
        Form->FreeComponent(Menu);
        testsupport::PumpUntilIdle();
    }
}

// Edit's OnCloseUp frees Edit, its menu closed by Esc, opened by the mouse or by Alt and its
// letter: the bar is not left in use on a freed entry, and Right and Down from there or a click
// open File's menu.
TEST_F(ButtonControlTest, ASubItemsOnCloseUpThatFreesItLeavesTheBarUsable) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    ShowMainMenu();
    for (const bool ByMouse : {true, false}) {
        SCOPED_TRACE(ByMouse ? "by the mouse" : "by the keys");
        TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
        Button(Edit.ItemLinks(), "&Undo");
        Edit.OnCloseUp = [&](platform::core::TObject*) { Form->FreeComponent(Edit); };
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        if (ByMouse) {
            Open(1);
        } else {
            Input.KeyDown(Qt::Key_Alt);
            Input.Key(Qt::Key_E, "e");
            Input.KeyUp(Qt::Key_Alt);
            testsupport::PumpUntilIdle();
        }
        ASSERT_NE(MenuOf(Edit.ItemLinks()), nullptr);
        Input.Key(Qt::Key_Escape);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(ShownCaptions(Bar->ItemLinks()), (std::vector<std::string>{"&File"}));
        if (Manager->IsInMenuMode()) {
            EXPECT_NE(BarWindow().SelectedControl(), nullptr) << "menu mode with nothing selected";
            Input.Key(Qt::Key_Right);
            Input.Key(Qt::Key_Down);
            testsupport::PumpUntilIdle();
            EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "the keys open File";
        } else {
            Clock.Advance(1000);
            Open(0);
            EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "a click opens File";
        }
        CloseEveryMenu();
        EXPECT_FALSE(Manager->IsInMenuMode());
    }
}

// The drop-down of Send is open when a timer's handler gives Send another menu, none, or makes
// it a plain button: once the user closes what is open, no menu is left on the screen, the button
// is no longer dropped down, and a click on the arrow part opens the new menu if there is one.
TEST_F(ButtonControlTest, ADropDownWhoseMenuIsChangedByATimerGoesOnWithTheNewOne) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    ShowBars();
    auto& Other = Form->Own<TdxBarPopupMenu>();
    Button(Other.ItemLinks(), "To &Them");
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "no menu" : Way == 1 ? "another menu" : "a plain button");
        Tools->ItemLinks().Clear();
        TdxBarPopupMenu& Menu = SendWithMenu();
        auto& Send = *dynamic_cast<TdxBarButton*>(Tools->ItemLinks().Items(0)->Item());
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        const platform::core::HWND Open = Menu.GetSubMenuControl()->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Way == 0) Send.SetDropDownMenu(static_cast<TdxBarPopupMenu*>(nullptr));
            if (Way == 1) Send.SetDropDownMenu(&Other);
            if (Way == 2) Send.SetButtonStyle(bsDefault);
        }));

        EXPECT_EQ(Other.GetSubMenuControl(), nullptr) << "the other menu does not open by itself";
        CloseEveryMenu();
        EXPECT_FALSE(platform::core::IsWindow(Open) && pw::IsWindowVisible(Open))
            << "the old menu is off the screen";
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        EXPECT_FALSE(C->DroppedDown());
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar in use";
        if (Way == 1) {
            Clock.Advance(1000);
            ClickArrowOfFirstButton();
            EXPECT_NE(Other.GetSubMenuControl(), nullptr) << "the arrow opens the new menu";
            EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
            CloseEveryMenu();
        }
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// Three menus deep from File, a timer's handler gives every bar a new look, which changes the
// menu bar's height: the menus close whole or stay whole, each beside its row, and File then
// opens again and runs its command.
TEST_F(ButtonControlTest, ANewLookWhileAChainOfMenusIsOpenClosesOrKeepsItWhole) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    TdxBarSubItem& Older = Sub(Recent.ItemLinks(), "&Older");
    Button(Older.ItemLinks(), "&One");
    int Runs = 0;
    Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowMainMenu();
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        Clock.Advance(1000);
        Open(0);
        for (TdxBarSubItem* Level : {&File, &Recent}) {
            Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            platform::core::RunFor(Clock, 500);
            testsupport::PumpUntilIdle();
        }
        ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr);
        const std::array<platform::core::HWND, 3> Chain = {MenuOf(File.ItemLinks())->Handle(),
                                                           MenuOf(Recent.ItemLinks())->Handle(),
                                                           MenuOf(Older.ItemLinks())->Handle()};

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

        int Shown = 0;
        for (platform::core::HWND H : Chain)
            Shown += platform::core::IsWindow(H) && pw::IsWindowVisible(H);
        EXPECT_TRUE(Shown == 0 || Shown == 3) << Shown << " of the three menus on the screen";
        if (Shown == 0) {
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        } else if (MenuOf(Older.ItemLinks()) && MenuOf(Recent.ItemLinks())) {
            const pg::TRect Row = Recent.ItemLinks().Items(0)->ItemRect;
            EXPECT_EQ(MenuOf(Older.ItemLinks())->Left(),
                      MenuOf(Recent.ItemLinks())->ClientToScreen({Row.Right, 0}).X)
                << "the third menu beside its row";
        }
        CloseEveryMenu();
        Clock.Advance(1000);
        Open(0);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File opens again";
        ClickEntry(File.ItemLinks(), 1);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        CloseEveryMenu();
    }
}

// Send's drop-down is open, docked and floating, when a timer's handler gives every bar a new
// look: the menu either stays open under its button, the button dropped down, or closes with the
// toolbar's use; and the arrow part then opens it again.
TEST_F(ButtonControlTest, ANewLookWhileADropDownIsOpenKeepsItUnderItsButtonOrClosesIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarPopupMenu& Menu = SendWithMenu();
    ShowBars();
    for (const bool Floating : {false, true})
        for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11}) {
            SCOPED_TRACE(testing::Message()
                         << (Floating ? "floating, " : "docked, ") << int(Style));
            if (Floating) FloatTools();
            testsupport::PumpUntilIdle();
            Clock.Advance(1000);
            ClickArrowOfFirstButton();
            ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
            const platform::core::HWND Open = Menu.GetSubMenuControl()->Handle();
            {
                auto& Was = *dynamic_cast<TdxBarControl*>(Tools->Control());
                const pg::TRect Before =
                    Was.GetDrawnItemScreenRect(Tools->ItemLinks().Items(0)->Control());
                ASSERT_EQ(Menu.GetSubMenuControl()->Left(), Before.Left) << "opened under it";
                ASSERT_EQ(Menu.GetSubMenuControl()->Top(), Before.Bottom);
            }

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

            auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
            auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
            ASSERT_NE(C, nullptr);
            const bool Shown = platform::core::IsWindow(Open) && pw::IsWindowVisible(Open);
            EXPECT_EQ(Shown, C->DroppedDown()) << "a menu on the screen is the button's";
            if (Shown && Menu.GetSubMenuControl()) {
                const pg::TRect Place = W.GetDrawnItemScreenRect(C);
                EXPECT_EQ(Menu.GetSubMenuControl()->Left(), Place.Left) << "under its button";
                EXPECT_EQ(Menu.GetSubMenuControl()->Top(), Place.Bottom);
            } else if (!Shown) {
                EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            }
            CloseEveryMenu();
            Clock.Advance(1000);
            ClickArrowOfFirstButton();
            EXPECT_NE(Menu.GetSubMenuControl(), nullptr) << "the arrow opens the menu again";
            CloseEveryMenu();
            Tools->SetDockingStyle(dsTop);
            testsupport::PumpUntilIdle();
        }
}

// Go's menu is open from a toolbar, docked and floating, when a timer's handler gives every bar a
// new look: the menu either stays open under Go or closes with the toolbar's use; and a click on
// Go then opens it again.
TEST_F(ButtonControlTest, ANewLookWhileAToolbarsMenuIsOpenKeepsItUnderItsEntryOrClosesIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    Button(Tools->ItemLinks(), "Up");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home");
    ShowBars();
    for (const bool Floating : {false, true})
        for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11}) {
            SCOPED_TRACE(testing::Message()
                         << (Floating ? "floating, " : "docked, ") << int(Style));
            if (Floating) FloatTools();
            testsupport::PumpUntilIdle();
            Clock.Advance(1000);
            ClickEntry(Tools->ItemLinks(), 1);
            ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
            const platform::core::HWND Open = MenuOf(Go.ItemLinks())->Handle();
            const auto Entry = [&] {
                return dynamic_cast<TdxBarControl*>(Tools->Control())
                    ->GetDrawnItemScreenRect(Tools->ItemLinks().Items(1)->Control());
            };
            const pg::TRect Before = Entry();
            const pg::TPoint Offset{MenuOf(Go.ItemLinks())->Left() - Before.Left,
                                    MenuOf(Go.ItemLinks())->Top() - Before.Bottom};

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

            const bool Shown = platform::core::IsWindow(Open) && pw::IsWindowVisible(Open);
            if (Shown && MenuOf(Go.ItemLinks())) {
                const pg::TRect Now = Entry();
                EXPECT_EQ(MenuOf(Go.ItemLinks())->Left() - Now.Left, Offset.X) << "under Go";
                EXPECT_EQ(MenuOf(Go.ItemLinks())->Top() - Now.Bottom, Offset.Y);
            } else {
                EXPECT_FALSE(Shown) << "a menu on the screen is Go's";
                EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            }
            CloseEveryMenu();
            Clock.Advance(1000);
            ClickEntry(Tools->ItemLinks(), 1);
            EXPECT_NE(MenuOf(Go.ItemLinks()), nullptr) << "Go opens again";
            CloseEveryMenu();
            Tools->SetDockingStyle(dsTop);
            testsupport::PumpUntilIdle();
        }
}

// Send's drop-down holds "&More", whose sub-menu is open, when a timer's handler hides More,
// removes its link or frees it: More's sub-menu goes, Send's menu stays open and runs its other
// command.
TEST_F(ButtonControlTest, ASubItemOfADropDownThatGoesWhileItsMenuIsOpenClosesOnlyThatMenu) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarPopupMenu& Menu = SendWithMenu({"To &All"});
    int Runs = 0;
    Menu.ItemLinks().Items(0)->Item()->OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowBars();
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "hidden" : Way == 1 ? "link removed" : "freed");
        TdxBarSubItem& More = Sub(Menu.ItemLinks(), "&More");
        Button(More.ItemLinks(), "To &Me");
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        Input.MoveTo(CentreOf(Menu.ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        platform::core::RunFor(Clock, 500);
        testsupport::PumpUntilIdle();
        ASSERT_NE(MenuOf(More.ItemLinks()), nullptr);
        const platform::core::HWND Inner = MenuOf(More.ItemLinks())->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Way == 0) More.SetVisible(ivNever);
            if (Way == 1) Menu.ItemLinks().Delete(1);
            if (Way == 2) Form->FreeComponent(More);
        }));

        EXPECT_FALSE(platform::core::IsWindow(Inner) && pw::IsWindowVisible(Inner))
            << "More's menu goes";
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr) << "Send's menu stays open";
        ASSERT_EQ(ShownCaptions(Menu.ItemLinks()), (std::vector<std::string>{"To &All"}));
        ClickEntry(Menu.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1);
        Runs = 0;
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        CloseEveryMenu();
        if (Way == 0) Menu.ItemLinks().Delete(1);
        if (Way != 2) Form->FreeComponent(More);
        testsupport::PumpUntilIdle();
    }
}

// A drop-down button in a row of File's menu has its menu open when a timer's handler frees that
// menu: the menu goes, the row is no longer dropped down, and File's other command runs.
TEST_F(ButtonControlTest, AMenuRowsDropDownWhoseMenuIsFreedByATimerLeavesTheRowUsable) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Row = Button(File.ItemLinks(), "&Mail");
    Row.SetButtonStyle(bsDropDown);
    auto& RowMenu = Form->Own<TdxBarPopupMenu>();
    Button(RowMenu.ItemLinks(), "To &Me");
    Row.SetDropDownMenu(&RowMenu);
    int Runs = 0;
    Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowMainMenu();
    Open(0);
    ASSERT_NO_FATAL_FAILURE(ClickArrowOfFirstRow(File.ItemLinks()));
    ASSERT_NE(RowMenu.GetSubMenuControl(), nullptr);
    const platform::core::HWND Dropped = RowMenu.GetSubMenuControl()->Handle();

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Form->FreeComponent(RowMenu); }));

    EXPECT_FALSE(platform::core::IsWindow(Dropped) && pw::IsWindowVisible(Dropped))
        << "the menu goes";
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays";
    auto* C = dynamic_cast<TdxBarButtonControl*>(File.ItemLinks().Items(0)->Control());
    ASSERT_NE(C, nullptr);
    EXPECT_FALSE(C->DroppedDown()) << "the row is no longer dropped down";
    ClickEntry(File.ItemLinks(), 1);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
    CloseEveryMenu();
}

// A toolbar's sub-item whose OnPopup hides the toolbar or frees the sub-item, opened by the keys
// (menu mode, then Down, or Right on a bar docked on the left) on a bar docked on the left and on
// a floating one: nothing is left open, no bar is left in use, and the main menu then opens by
// the keys.
TEST_F(ButtonControlTest, AToolbarEntrysOnPopupThatGoesLeavesNothingOpenOnEveryDockByTheKeys) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    MakeToolbar();
    ShowBars();
    for (const TdxBarDockingStyle Dock : {dsLeft, dsNone})
        for (const bool Free : {false, true}) {
            SCOPED_TRACE(testing::Message() << "docking " << int(Dock) << ", "
                                            << (Free ? "frees the item" : "hides the toolbar"));
            Tools->ItemLinks().Clear();
            TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
            Button(Go.ItemLinks(), "&Home");
            Go.OnPopup = [&, Free](platform::core::TObject*) {
                if (Free)
                    Form->FreeComponent(Go);
                else
                    Tools->SetVisible(false);
            };
            if (Dock == dsNone)
                FloatTools();
            else
                Tools->SetDockingStyle(Dock);
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
            Clock.Advance(1000);
            auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
            W.EnterMenuMode(Tools->ItemLinks().Items(0)->Control());
            testsupport::PumpUntilIdle();
            Input.Key(Dock == dsLeft ? Qt::Key_Right : Qt::Key_Down);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr) << "no bar in use";
            EXPECT_FALSE(Manager->IsInMenuMode());
            Input.Key(Qt::Key_F10);
            Input.Key(Qt::Key_Down);
            testsupport::PumpUntilIdle();
            EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "the main menu opens by the keys";
            CloseEveryMenu();
            Tools->SetDockingStyle(dsTop);
            Tools->SetVisible(true);
            testsupport::PumpUntilIdle();
        }
}

// Send's drop-down is open when a timer's handler moves the toolbar: floating it, or docking it on
// the left: the menu either stays open beside its button, the button dropped down, or closes with
// the toolbar's use; and the arrow part then opens it again.
TEST_F(ButtonControlTest, ADropDownWhoseToolbarIsMovedByATimerStaysWithItsButtonOrCloses) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarPopupMenu& Menu = SendWithMenu();
    ShowBars();
    for (const TdxBarDockingStyle Dock : {dsNone, dsLeft}) {
        SCOPED_TRACE(testing::Message() << "to docking " << int(Dock));
        Tools->SetDockingStyle(dsTop);
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        const platform::core::HWND Open = Menu.GetSubMenuControl()->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Dock == dsNone)
                FloatTools();
            else
                Tools->SetDockingStyle(Dock);
        }));

        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        const bool Shown = platform::core::IsWindow(Open) && pw::IsWindowVisible(Open);
        EXPECT_EQ(Shown, C->DroppedDown()) << "a menu on the screen is the button's";
        if (Shown && Menu.GetSubMenuControl()) {
            const pg::TRect Place = W.GetDrawnItemScreenRect(C);
            const pg::TRect M = Menu.GetSubMenuControl()->BoundsRect();
            EXPECT_TRUE(M.Left == Place.Left || M.Left == Place.Right)
                << "beside its button: menu at " << M.Left << ", button " << Place.Left << ".."
                << Place.Right;
        } else if (!Shown) {
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        }
        CloseEveryMenu();
        Clock.Advance(1000);
        if (Dock == dsNone) {
            ClickArrowOfFirstButton();
            EXPECT_NE(Menu.GetSubMenuControl(), nullptr) << "the arrow opens the menu again";
        }
        CloseEveryMenu();
    }
}

// Send's drop-down menu frees itself in its OnCloseUp, closed by Esc, by a second click on the
// arrow part or by its command: nothing is left open, the button is no longer dropped down, no
// bar is left in use, and the button's body then runs its command.
TEST_F(ButtonControlTest, ADropDownsOnCloseUpThatFreesItsMenuLeavesTheToolbarUsable) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    ShowBars();
    for (int Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "Esc" : Way == 1 ? "the arrow part again" : "its command");
        Tools->ItemLinks().Clear();
        TdxBarPopupMenu& Menu = SendWithMenu();
        auto& Send = *dynamic_cast<TdxBarButton*>(Tools->ItemLinks().Items(0)->Item());
        int Runs = 0, Commands = 0;
        Send.OnClick = [&](platform::core::TObject*) { ++Runs; };
        Menu.ItemLinks().Items(0)->Item()->OnClick = [&](platform::core::TObject*) { ++Commands; };
        Menu.OnCloseUp = [&](platform::core::TObject*) { Form->FreeComponent(Menu); };
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        ClickArrowOfFirstButton();
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        const platform::core::HWND Open = Menu.GetSubMenuControl()->Handle();
        Clock.Advance(1000);
        if (Way == 0) {
            Input.Key(Qt::Key_Escape);
            testsupport::PumpUntilIdle();
        } else if (Way == 1) {
            ClickArrowOfFirstButton();
        } else {
            const pg::TPoint At = CentreOf(Menu.ItemLinks(), 0);
            Input.MoveTo(At);
            Input.Click(At);
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Commands, 1) << "the command runs";
        }
        EXPECT_FALSE(platform::core::IsWindow(Open) && pw::IsWindowVisible(Open))
            << "the menu goes";
        EXPECT_EQ(Send.DropDownMenu(), nullptr);
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        EXPECT_FALSE(C->DroppedDown()) << "the button is no longer dropped down";
        if (Way != 0) {
            EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        }
        CloseEveryMenu();
        EXPECT_FALSE(Manager->IsInMenuMode());
        Clock.Advance(1000);
        const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
        const pg::TPoint Body = dynamic_cast<TdxBarControl*>(Tools->Control())
                                    ->ClientToScreen({R.Left + 4, (R.Top + R.Bottom) / 2});
        Input.MoveTo(Body);
        Input.Click(Body);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1) << "the body runs the command";
        CloseEveryMenu();
    }
}

// A command of Send's drop-down menu frees the menu, on the toolbar and in a row of File's menu:
// nothing of the drop-down is left on the screen, the button is no longer dropped down, and the
// toolbar's button, or File's other command, then runs by a click.
TEST_F(ButtonControlTest, ADropDownsCommandThatFreesItsMenuLeavesNothingOfItOpen) {
    MakeToolbar();
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    ShowBars();
    for (const bool InMenu : {false, true}) {
        SCOPED_TRACE(InMenu ? "in File's menu" : "on the toolbar");
        Tools->ItemLinks().Clear();
        File.ItemLinks().Clear();
        TdxBarItemLinks& Links = InMenu ? File.ItemLinks() : Tools->ItemLinks();
        TdxBarButton& Split = Button(Links, "Send");
        Split.SetButtonStyle(bsDropDown);
        auto& Menu = Form->Own<TdxBarPopupMenu>();
        Button(Menu.ItemLinks(), "To &All").OnClick = [&](platform::core::TObject*) {
            Form->FreeComponent(Menu);
        };
        Split.SetDropDownMenu(&Menu);
        int Runs = 0;
        Button(Links, "Stay").OnClick = [&](platform::core::TObject*) { ++Runs; };
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        if (InMenu) {
            Open(0);
            ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
            ClickArrowOfFirstRow(File.ItemLinks());
        } else {
            ClickArrowOfFirstButton();
        }
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        const platform::core::HWND Window = Menu.GetSubMenuControl()->Handle();
        Clock.Advance(1000);
        const pg::TPoint At = CentreOf(Menu.ItemLinks(), 0);
        Input.MoveTo(At);
        Input.Click(At);
        testsupport::PumpUntilIdle();

        EXPECT_FALSE(platform::core::IsWindow(Window) && pw::IsWindowVisible(Window))
            << "the menu goes";
        EXPECT_EQ(Split.DropDownMenu(), nullptr);
        auto* C = dynamic_cast<TdxBarButtonControl*>(Links.Items(0)->Control());
        if (C) {
            EXPECT_FALSE(C->DroppedDown()) << "the button is no longer dropped down";
        }
        CloseEveryMenu();
        Clock.Advance(1000);
        if (InMenu) {
            Open(0);
            ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File opens again";
        }
        ClickEntry(Links, 1);
        EXPECT_EQ(Runs, 1) << "the other command runs";
        CloseEveryMenu();
    }
}

// Send's drop-down is open when a timer's handler gives Send the same menu again: nothing
// changes for the user, the menu stays open under the button, and its command runs.
TEST_F(ButtonControlTest, ADropDownReGivenItsOwnMenuByATimerStaysOpen) {
    auto [Menu, W, C] = ShowSend();
    ASSERT_NE(C, nullptr);
    int Runs = 0;
    Menu.ItemLinks().Items(0)->Item()->OnClick = [&](platform::core::TObject*) { ++Runs; };
    auto& Send = *dynamic_cast<TdxBarButton*>(Tools->ItemLinks().Items(0)->Item());
    Clock.Advance(1000);
    ClickArrowOfFirstButton();
    ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
    const pg::TPoint Was{Menu.GetSubMenuControl()->Left(), Menu.GetSubMenuControl()->Top()};

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Send.SetDropDownMenu(&Menu); }));

    ASSERT_NE(Menu.GetSubMenuControl(), nullptr) << "the menu stays open";
    EXPECT_TRUE(C->DroppedDown());
    EXPECT_EQ((pg::TPoint{Menu.GetSubMenuControl()->Left(), Menu.GetSubMenuControl()->Top()}), Was);
    Clock.Advance(1000);
    const pg::TPoint At = CentreOf(Menu.ItemLinks(), 0);
    Input.MoveTo(At);
    Input.Click(At);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Menu.GetSubMenuControl(), nullptr);
    EXPECT_FALSE(C->DroppedDown());
    CloseEveryMenu();
}

// Go's chain of three menus is open from a toolbar floating and docked on the left when a timer's
// handler gives every bar a new look: the chain closes whole or stays whole, each menu where the
// new look opens it against its entry or row; and Go's command three deep then runs.
TEST_F(ButtonControlTest, ANewLookWhileAToolbarsChainIsOpenKeepsEachMenuBesideItsRow) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    Button(Tools->ItemLinks(), "Up");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    TdxBarSubItem& Places = Sub(Go.ItemLinks(), "&Places");
    TdxBarSubItem& Older = Sub(Places.ItemLinks(), "&Older");
    int Runs = 0;
    Button(Older.ItemLinks(), "&Home").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowBars();
    const std::array<TdxBarSubItem*, 3> Chain = {&Go, &Places, &Older};
    const auto OpenChain = [&] {
        Clock.Advance(1000);
        ClickEntry(Tools->ItemLinks(), 1);
        for (TdxBarSubItem* Level : {&Go, &Places}) {
            if (MenuOf(Level->ItemLinks()) == nullptr) return;
            Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            platform::core::RunFor(Clock, 500);
            testsupport::PumpUntilIdle();
        }
    };
    // Each menu's top left from its entry's top left on the toolbar, or from the top right of
    // its row in the menu before.
    const auto Placement = [&] {
        std::vector<pg::TPoint> Result;
        for (int I = 0; I < 3; ++I) {
            const pg::TRect Row = Chain[I - (I > 0)]->ItemLinks().Items(0)->ItemRect;
            const pg::TPoint From =
                I == 0 ? dynamic_cast<TdxBarControl*>(Tools->Control())
                             ->GetDrawnItemScreenRect(Tools->ItemLinks().Items(1)->Control())
                             .TopLeft()
                       : MenuOf(Chain[I - 1]->ItemLinks())->ClientToScreen({Row.Right, Row.Top});
            Result.push_back({MenuOf(Chain[I]->ItemLinks())->Left() - From.X,
                              MenuOf(Chain[I]->ItemLinks())->Top() - From.Y});
        }
        return Result;
    };
    for (const TdxBarDockingStyle Dock : {dsNone, dsLeft})
        for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11, bmsEnhanced}) {
            SCOPED_TRACE(testing::Message() << "docking " << int(Dock) << ", look " << int(Style));
            if (Dock == dsNone)
                FloatTools();
            else
                Tools->SetDockingStyle(Dock);
            testsupport::PumpUntilIdle();
            OpenChain();
            ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr);
            std::vector<platform::core::HWND> Handles;
            for (TdxBarSubItem* S : Chain)
                Handles.push_back(MenuOf(S->ItemLinks())->Handle());

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

            int Shown = 0;
            for (platform::core::HWND H : Handles)
                Shown += platform::core::IsWindow(H) && pw::IsWindowVisible(H);
            EXPECT_TRUE(Shown == 0 || Shown == 3) << Shown << " of the three menus on the screen";
            if (Shown == 0) {
                EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
            }
            const bool Kept = Shown == 3 && MenuOf(Go.ItemLinks()) && MenuOf(Places.ItemLinks()) &&
                              MenuOf(Older.ItemLinks());
            const std::vector<pg::TPoint> Carried = Kept ? Placement() : std::vector<pg::TPoint>{};
            CloseEveryMenu();
            OpenChain();
            ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr) << "the chain opens again";
            if (Kept) {
                const std::vector<pg::TPoint> Fresh = Placement();
                for (int I = 0; I < 3; ++I) {
                    SCOPED_TRACE(testing::Message() << "menu " << I);
                    EXPECT_EQ(Carried[I].X, Fresh[I].X) << "where the look opens it";
                    EXPECT_EQ(Carried[I].Y, Fresh[I].Y);
                }
            }
            ClickEntry(Older.ItemLinks(), 0);
            EXPECT_EQ(Runs, 1) << "the command three deep runs";
            Runs = 0;
            CloseEveryMenu();
        }
}

// Mail, a drop-down row in File's menu on the main menu and in Go's menu on a toolbar floating
// and docked on the left, has its menu open when a timer's handler gives every bar a new look:
// the menus close or stay, and Mail's menu, kept, stands against its row where the new look
// opens it; its command then runs.
TEST_F(ButtonControlTest, ANewLookKeepsAMenuRowsDropDownWhereTheLookOpensItBesideTheRow) {
    MakeToolbar();
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    auto& RowMenu = Form->Own<TdxBarPopupMenu>();
    int Runs = 0;
    Button(RowMenu.ItemLinks(), "To &Me").OnClick = [&](platform::core::TObject*) { ++Runs; };
    for (TdxBarSubItem* Holder : {&File, &Go}) {
        TdxBarButton& Row = Button(Holder->ItemLinks(), "&Mail");
        Row.SetButtonStyle(bsDropDown);
        Row.SetDropDownMenu(&RowMenu);
        Button(Holder->ItemLinks(), "Status");
    }
    ShowBars();
    // 0: File on the main menu; 1: Go on the toolbar floating; 2: Go docked on the left.
    for (const int Place : {0, 1, 2})
        for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11, bmsEnhanced}) {
            SCOPED_TRACE(testing::Message() << "place " << Place << ", look " << int(Style));
            TdxBarSubItem& Holder = Place == 0 ? File : Go;
            if (Place == 1) FloatTools();
            if (Place == 2) Tools->SetDockingStyle(dsLeft);
            testsupport::PumpUntilIdle();
            const auto OpenMail = [&] {
                Clock.Advance(1000);
                TdxBarItemLinks& Outer = Place == 0 ? Bar->ItemLinks() : Tools->ItemLinks();
                ClickEntry(Outer, 0);
                if (MenuOf(Holder.ItemLinks()) == nullptr) return;
                ClickArrowOfFirstRow(Holder.ItemLinks());
            };
            // Mail's menu's top left from the top right of Mail's row.
            const auto Offset = [&] {
                const pg::TRect Row =
                    MenuOf(Holder.ItemLinks())
                        ->GetDrawnItemScreenRect(Holder.ItemLinks().Items(0)->Control());
                return pg::TPoint{RowMenu.GetSubMenuControl()->Left() - Row.Right,
                                  RowMenu.GetSubMenuControl()->Top() - Row.Top};
            };
            OpenMail();
            ASSERT_NE(MenuOf(Holder.ItemLinks()), nullptr);
            ASSERT_NE(RowMenu.GetSubMenuControl(), nullptr);

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

            const bool Kept = MenuOf(Holder.ItemLinks()) && RowMenu.GetSubMenuControl() &&
                              pw::IsWindowVisible(RowMenu.GetSubMenuControl()->Handle());
            const pg::TPoint Carried = Kept ? Offset() : pg::TPoint{};
            CloseEveryMenu();
            OpenMail();
            ASSERT_NE(RowMenu.GetSubMenuControl(), nullptr) << "Mail's menu opens again";
            if (Kept) {
                const pg::TPoint Fresh = Offset();
                EXPECT_EQ(Carried.X, Fresh.X) << "where the look opens it";
                EXPECT_EQ(Carried.Y, Fresh.Y) << "where the look opens it";
            }
            ClickEntry(RowMenu.ItemLinks(), 0);
            EXPECT_EQ(Runs, 1) << "Mail's command runs";
            Runs = 0;
            CloseEveryMenu();
        }
}

// A toolbar floats near the screen's bottom: Go's menu opens above its entry, and the menu of
// Places, Go's last row, is pushed up to stay on the screen. A timer's handler gives every bar a
// new look while both are open: kept, each menu stands where the new look opens it.
TEST_F(ButtonControlTest, ANewLookKeepsAChainPushedUpByTheScreensBottomWhereTheLookOpensIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    for (const char* Caption : {"&Up", "&Back", "&Forward"})
        Button(Go.ItemLinks(), Caption);
    TdxBarSubItem& Places = Sub(Go.ItemLinks(), "&Places");
    int Runs = 0;
    for (const char* Caption : {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8"})
        Button(Places.ItemLinks(), Caption).OnClick = [&](platform::core::TObject*) { ++Runs; };
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(768 - 60);
    Tools->SetDockingStyle(dsNone);
    ShowBars();
    const auto OpenChain = [&] {
        Clock.Advance(1000);
        ClickEntry(Tools->ItemLinks(), 0);
        if (MenuOf(Go.ItemLinks()) == nullptr) return;
        Input.MoveTo(CentreOf(Go.ItemLinks(), 3));
        testsupport::PumpUntilIdle();
        platform::core::RunFor(Clock, 500);
        testsupport::PumpUntilIdle();
    };
    const auto Rects = [&] {
        std::array<pg::TRect, 2> Result{};
        pw::GetWindowRect(MenuOf(Go.ItemLinks())->Handle(), &Result[0]);
        pw::GetWindowRect(MenuOf(Places.ItemLinks())->Handle(), &Result[1]);
        return Result;
    };
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11, bmsEnhanced}) {
        SCOPED_TRACE(int(Style));
        OpenChain();
        ASSERT_NE(MenuOf(Places.ItemLinks()), nullptr);
        {
            const std::array<pg::TRect, 2> Opened = Rects();
            ASSERT_LE(Opened[1].Bottom, 768) << "on the screen";
            const pg::TRect Row =
                MenuOf(Go.ItemLinks())->GetDrawnItemScreenRect(Go.ItemLinks().Items(3)->Control());
            ASSERT_LT(Opened[1].Top, Row.Top - 3) << "pushed up";
        }

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

        const bool Kept = MenuOf(Go.ItemLinks()) && MenuOf(Places.ItemLinks()) &&
                          pw::IsWindowVisible(MenuOf(Places.ItemLinks())->Handle());
        const std::array<pg::TRect, 2> Carried = Kept ? Rects() : std::array<pg::TRect, 2>{};
        CloseEveryMenu();
        OpenChain();
        ASSERT_NE(MenuOf(Places.ItemLinks()), nullptr) << "the chain opens again";
        if (Kept) {
            const std::array<pg::TRect, 2> Fresh = Rects();
            for (int I = 0; I < 2; ++I) {
                SCOPED_TRACE(testing::Message() << "menu " << I);
                EXPECT_EQ(Carried[I].Left, Fresh[I].Left) << "where the look opens it";
                EXPECT_EQ(Carried[I].Top, Fresh[I].Top);
                EXPECT_EQ(Carried[I].Bottom, Fresh[I].Bottom);
            }
        }
        ClickEntry(Places.ItemLinks(), 7);
        EXPECT_EQ(Runs, 1) << "the last command of Places runs";
        Runs = 0;
        CloseEveryMenu();
    }
}

// A toolbar floats at the screen's right edge: Go's menu is kept on the screen, and the menus of
// Places, a row of Go's menu, and of Mail, a drop-down row there, open on the left of Go's menu.
// A timer's handler gives every bar a new look while one of them is open: kept, each menu
// stands where the new look opens it.
TEST_F(ButtonControlTest, ANewLookKeepsMenusOpenedLeftOfTheirRowsAtTheScreensEdgeWhereItOpensThem) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    TdxBarSubItem& Places = Sub(Go.ItemLinks(), "&Places");
    int Runs = 0;
    for (const char* Caption : {"&1 The first place of all", "&2 The second place"})
        Button(Places.ItemLinks(), Caption).OnClick = [&](platform::core::TObject*) { ++Runs; };
    TdxBarButton& Mail = Button(Go.ItemLinks(), "&Mail");
    Mail.SetButtonStyle(bsDropDown);
    auto& MailMenu = Form->Own<TdxBarPopupMenu>();
    Button(MailMenu.ItemLinks(), "To &Everyone on the list").OnClick =
        [&](platform::core::TObject*) { ++Runs; };
    Mail.SetDropDownMenu(&MailMenu);
    Tools->SetFloatLeft(1024 - 90);
    Tools->SetFloatTop(300);
    Tools->SetDockingStyle(dsNone);
    ShowBars();
    for (const bool ByMail : {false, true})
        for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11, bmsEnhanced}) {
            SCOPED_TRACE(testing::Message()
                         << (ByMail ? "Mail" : "Places") << ", look " << int(Style));
            const auto Second = [&]() -> TdxBarSubMenuControl* {
                return ByMail ? MailMenu.GetSubMenuControl() : MenuOf(Places.ItemLinks());
            };
            const auto OpenSecond = [&] {
                Clock.Advance(1000);
                ClickEntry(Tools->ItemLinks(), 0);
                if (MenuOf(Go.ItemLinks()) == nullptr) return;
                if (ByMail) {
                    // A click on the arrow part of Mail's row.
                    auto* C =
                        dynamic_cast<TdxBarButtonControl*>(Go.ItemLinks().Items(1)->Control());
                    if (C == nullptr) return;
                    const pg::TRect R = Go.ItemLinks().Items(1)->ItemRect;
                    const pg::TPoint At = MenuOf(Go.ItemLinks())
                                              ->ClientToScreen({R.Right - C->GetDropDownWidth() / 2,
                                                                (R.Top + R.Bottom) / 2});
                    Input.MoveTo(At);
                    Input.Click(At);
                    testsupport::PumpUntilIdle();
                    return;
                }
                Input.MoveTo(CentreOf(Go.ItemLinks(), 0));
                testsupport::PumpUntilIdle();
                platform::core::RunFor(Clock, 500);
                testsupport::PumpUntilIdle();
            };
            const auto Rects = [&] {
                std::array<pg::TRect, 2> Result{};
                pw::GetWindowRect(MenuOf(Go.ItemLinks())->Handle(), &Result[0]);
                pw::GetWindowRect(Second()->Handle(), &Result[1]);
                return Result;
            };
            OpenSecond();
            ASSERT_NE(Second(), nullptr);
            {
                const std::array<pg::TRect, 2> Opened = Rects();
                ASSERT_LE(Opened[1].Right, Opened[0].Left + 3) << "left of Go's menu";
            }

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

            const bool Kept =
                MenuOf(Go.ItemLinks()) && Second() && pw::IsWindowVisible(Second()->Handle());
            const std::array<pg::TRect, 2> Carried = Kept ? Rects() : std::array<pg::TRect, 2>{};
            CloseEveryMenu();
            OpenSecond();
            ASSERT_NE(Second(), nullptr) << "it opens again";
            if (Kept) {
                const std::array<pg::TRect, 2> Fresh = Rects();
                for (int I = 0; I < 2; ++I) {
                    SCOPED_TRACE(testing::Message() << "menu " << I);
                    EXPECT_EQ(Carried[I].Left, Fresh[I].Left) << "where the look opens it";
                    EXPECT_EQ(Carried[I].Right, Fresh[I].Right);
                    EXPECT_EQ(Carried[I].Top, Fresh[I].Top);
                }
            }
            TdxBarItemLinks& Commands = ByMail ? MailMenu.ItemLinks() : Places.ItemLinks();
            ClickEntry(Commands, 0);
            EXPECT_EQ(Runs, 1) << "its first command runs";
            Runs = 0;
            CloseEveryMenu();
        }
}

// File's chain of three menus on the main menu, and Mail's drop-down from a row of File's menu,
// are open while timers' handlers give every bar one new look and then another: kept, each menu
// after the first stands against its row where the last look opens it.
TEST_F(ButtonControlTest, TwoNewLooksInARowKeepEachMenuBesideItsRowWhereTheLastLookOpensIt) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    TdxBarSubItem& Older = Sub(Recent.ItemLinks(), "&Older");
    Button(Older.ItemLinks(), "&One");
    TdxBarButton& Mail = Button(File.ItemLinks(), "&Mail");
    Mail.SetButtonStyle(bsDropDown);
    auto& MailMenu = Form->Own<TdxBarPopupMenu>();
    Button(MailMenu.ItemLinks(), "To &Me");
    Mail.SetDropDownMenu(&MailMenu);
    ShowMainMenu();
    const std::array<std::pair<TdxBarManagerStyle, TdxBarManagerStyle>, 4> Changes = {
        std::pair{bmsFlat, bmsStandard}, std::pair{bmsStandard, bmsOffice11},
        std::pair{bmsOffice11, bmsFlat}, std::pair{bmsEnhanced, bmsFlat}};
    for (const bool ByMail : {false, true})
        for (const auto& [First, Then] : Changes) {
            SCOPED_TRACE(testing::Message() << (ByMail ? "Mail" : "chain") << ", looks "
                                            << int(First) << " then " << int(Then));
            const auto Menus = [&] {
                return ByMail ? std::vector<TdxBarSubMenuControl*>{MenuOf(File.ItemLinks()),
                                                                   MailMenu.GetSubMenuControl()}
                              : std::vector<TdxBarSubMenuControl*>{MenuOf(File.ItemLinks()),
                                                                   MenuOf(Recent.ItemLinks()),
                                                                   MenuOf(Older.ItemLinks())};
            };
            const auto OpenAll = [&] {
                Clock.Advance(1000);
                Open(0);
                if (MenuOf(File.ItemLinks()) == nullptr) return;
                if (ByMail) {
                    const pg::TRect R = File.ItemLinks().Items(1)->ItemRect;
                    auto* C =
                        dynamic_cast<TdxBarButtonControl*>(File.ItemLinks().Items(1)->Control());
                    if (C == nullptr) return;
                    const pg::TPoint At = MenuOf(File.ItemLinks())
                                              ->ClientToScreen({R.Right - C->GetDropDownWidth() / 2,
                                                                (R.Top + R.Bottom) / 2});
                    Input.MoveTo(At);
                    Input.Click(At);
                    testsupport::PumpUntilIdle();
                    return;
                }
                for (TdxBarSubItem* Level : {&File, &Recent}) {
                    if (MenuOf(Level->ItemLinks()) == nullptr) return;
                    Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
                    testsupport::PumpUntilIdle();
                    platform::core::RunFor(Clock, 500);
                    testsupport::PumpUntilIdle();
                }
            };
            // Each menu's top left from its entry's bottom left on the main menu, or from the
            // top right of its row in the menu before.
            const auto Rects = [&] {
                std::vector<pg::TPoint> Result;
                const std::vector<TdxBarSubMenuControl*> M = Menus();
                for (std::size_t I = 0; I < M.size(); ++I) {
                    pg::TPoint From{};
                    if (I == 0) {
                        const pg::TRect Entry = BarWindow().GetDrawnItemScreenRect(
                            Bar->ItemLinks().Items(0)->Control());
                        From = {Entry.Left, Entry.Bottom};
                    } else {
                        TdxBarItemLinks& Links = I == 1 ? File.ItemLinks() : Recent.ItemLinks();
                        const int Row = ByMail ? 1 : 0;
                        const pg::TRect R =
                            M[I - 1]->GetDrawnItemScreenRect(Links.Items(Row)->Control());
                        From = {R.Right, R.Top};
                    }
                    Result.push_back({M[I]->Left() - From.X, M[I]->Top() - From.Y});
                }
                return Result;
            };
            const auto AllOpen = [&] {
                const std::vector<TdxBarSubMenuControl*> M = Menus();
                return std::all_of(M.begin(), M.end(), [](TdxBarSubMenuControl* W) {
                    return W != nullptr && pw::IsWindowVisible(W->Handle());
                });
            };
            Manager->SetStyle(First == bmsFlat ? bmsOffice11 : bmsFlat);
            testsupport::PumpUntilIdle();
            OpenAll();
            ASSERT_TRUE(AllOpen());

            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(First); }));
            const bool KeptOnce = AllOpen();
            ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Then); }));

            const bool Kept = KeptOnce && AllOpen();
            const std::vector<pg::TPoint> Carried = Kept ? Rects() : std::vector<pg::TPoint>{};
            CloseEveryMenu();
            OpenAll();
            ASSERT_TRUE(AllOpen()) << "they open again";
            if (Kept) {
                const std::vector<pg::TPoint> Fresh = Rects();
                // The first menu against its entry is another matter; here the rows.
                for (std::size_t I = 1; I < Fresh.size(); ++I) {
                    SCOPED_TRACE(testing::Message() << "menu " << I);
                    EXPECT_EQ(Carried[I].X, Fresh[I].X) << "where the look opens it";
                    EXPECT_EQ(Carried[I].Y, Fresh[I].Y);
                }
            }
            CloseEveryMenu();
        }
}

// File's menu is open under its entry on the main menu when a timer's handler gives every bar a
// new look: kept, it stands under its entry where the new look opens it, from the entry's left.
TEST_F(ButtonControlTest, ANewLookKeepsTheMainMenusOpenMenuUnderItsEntryWhereTheLookOpensIt) {
    Sub(Bar->ItemLinks(), "&Edit");
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    int Runs = 0;
    Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
    ShowMainMenu();
    // File's menu's top left from its entry's bottom left.
    const auto Offset = [&] {
        const pg::TRect Entry =
            BarWindow().GetDrawnItemScreenRect(Bar->ItemLinks().Items(1)->Control());
        return pg::TPoint{MenuOf(File.ItemLinks())->Left() - Entry.Left,
                          MenuOf(File.ItemLinks())->Top() - Entry.Bottom};
    };
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11, bmsEnhanced}) {
        SCOPED_TRACE(int(Style));
        Clock.Advance(1000);
        Open(1);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

        const bool Kept =
            MenuOf(File.ItemLinks()) && pw::IsWindowVisible(MenuOf(File.ItemLinks())->Handle());
        const pg::TPoint Carried = Kept ? Offset() : pg::TPoint{};
        CloseEveryMenu();
        Clock.Advance(1000);
        Open(1);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File opens again";
        if (Kept) {
            const pg::TPoint Fresh = Offset();
            EXPECT_EQ(Carried.X, Fresh.X) << "where the look opens it";
            EXPECT_EQ(Carried.Y, Fresh.Y);
        }
        ClickEntry(File.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1) << "Save runs";
        Runs = 0;
        CloseEveryMenu();
    }
}

// A palette with bars of its own closes and frees itself (OnClose caFree) from a command of its
// bars: a toolbar button, a drop-down button's menu, a sub-item's menu. The palette goes with
// its bars once the click is done, nothing of them is left in use, and the main form's bars
// still open their menu.
TEST_F(ButtonControlTest, APaletteClosedByACommandOfItsOwnBarsGoesWithThem) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Button(File.ItemLinks(), "&Open");
    ShowMainMenu();
    for (int Way = 0; Way < 3; ++Way) {
        SCOPED_TRACE(Way);
        Clock.Advance(1000);
        auto& Palette = FRoot->Own<pf::TForm>();
        Palette.SetBounds(660, 100, 300, 200);
        Palette.OnClose = [](platform::core::TObject*, pf::TCloseAction& Action) {
            Action = pf::caFree;
        };
        auto& PaletteBars = Palette.Own<TdxBarManager>();
        PaletteBars.SetStyle(Manager->Style());
        TdxBar* Row = PaletteBars.Bars()->Add();
        Row->SetCaption("Palette");
        Row->SetDockingStyle(dsTop);
        int Runs = 0;
        const auto Closes = [&](platform::core::TObject*) {
            ++Runs;
            Palette.Close();
        };
        auto& Shut = Palette.Own<TdxBarButton>();
        Shut.SetCaption("Shut");
        Row->ItemLinks().Add(&Shut);
        auto& Send = Palette.Own<TdxBarButton>();
        Send.SetCaption("Send");
        Send.SetButtonStyle(bsDropDown);
        auto& SendMenu = Palette.Own<TdxBarPopupMenu>();
        SendMenu.SetBarManager(&PaletteBars);
        auto& SendAndShut = Palette.Own<TdxBarButton>();
        SendAndShut.SetCaption("Send and &shut");
        SendMenu.ItemLinks().Add(&SendAndShut);
        Send.SetDropDownMenu(&SendMenu);
        Row->ItemLinks().Add(&Send);
        auto& More = Palette.Own<TdxBarSubItem>();
        More.SetCaption("&More");
        auto& MoreShut = Palette.Own<TdxBarButton>();
        MoreShut.SetCaption("&Shut");
        More.ItemLinks().Add(&MoreShut);
        Row->ItemLinks().Add(&More);
        (Way == 0 ? Shut : Way == 1 ? SendAndShut : MoreShut).OnClick = Closes;
        Palette.Show();
        Row->SetVisible(true);
        testsupport::PumpUntilIdle();
        const int Forms = pf::Screen().FormCount();
        if (Way == 0) {
            Input.MoveTo(CentreOf(Row->ItemLinks(), 0));
            Input.Click(CentreOf(Row->ItemLinks(), 0));
        } else {
            TdxBarItemLinks& Commands = Way == 1 ? SendMenu.ItemLinks() : More.ItemLinks();
            if (Way == 1) {
                auto* C = dynamic_cast<TdxBarButtonControl*>(Row->ItemLinks().Items(1)->Control());
                ASSERT_NE(C, nullptr);
                const pg::TRect R = Row->ItemLinks().Items(1)->ItemRect;
                const pg::TPoint At = Row->ItemLinks().BarControl()->ClientToScreen(
                    {R.Right - C->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
                Input.MoveTo(At);
                Input.Click(At);
            } else {
                Input.MoveTo(CentreOf(Row->ItemLinks(), 2));
                Input.Click(CentreOf(Row->ItemLinks(), 2));
            }
            testsupport::PumpUntilIdle();
            ASSERT_NE(Commands.BarControl(), nullptr) << "the menu opened";
            Input.MoveTo(CentreOf(Commands, 0));
            Input.Click(CentreOf(Commands, 0));
        }
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1);
        EXPECT_EQ(pf::Screen().FormCount(), Forms - 1) << "the palette went";
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        Open(0);
        EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "the main form's bars still open File";
        CloseEveryMenu();
    }
}

// A toolbar docked on the right of a form at the screen's right edge: Go's menu opens on the left
// of its entry. A timer's handler gives every bar a new look while it is open: kept, it stands
// where the new look opens it, against its entry.
TEST_F(ButtonControlTest, ANewLookKeepsTheMenuOfAToolbarDockedOnTheRightWhereTheLookOpensIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    int Runs = 0;
    Button(Go.ItemLinks(), "&Home of the whole library").OnClick = [&](platform::core::TObject*) {
        ++Runs;
    };
    Button(Go.ItemLinks(), "&Back");
    Tools->SetDockingStyle(dsRight);
    // The form against the screen's right edge: no room on the right of the toolbar.
    Form->SetBounds(1024 - 640, 0, 640, 300);
    ShowBars();
    const auto OpenGo = [&] {
        Clock.Advance(1000);
        ClickEntry(Tools->ItemLinks(), 0);
    };
    const auto Placed = [&] { return ScreenRectOf(*MenuOf(Go.ItemLinks())); };
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11, bmsEnhanced}) {
        SCOPED_TRACE(int(Style));
        OpenGo();
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
        {
            const pg::TRect Entry =
                dynamic_cast<TdxBarControl*>(Tools->Control())
                    ->GetDrawnItemScreenRect(Tools->ItemLinks().Items(0)->Control());
            ASSERT_LE(Placed().Right, Entry.Left + 3) << "on the left of its entry";
        }

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

        const bool Kept =
            MenuOf(Go.ItemLinks()) && pw::IsWindowVisible(MenuOf(Go.ItemLinks())->Handle());
        const pg::TRect Carried = Kept ? Placed() : pg::TRect{};
        CloseEveryMenu();
        OpenGo();
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "Go opens again";
        if (Kept) {
            const pg::TRect Fresh = Placed();
            EXPECT_EQ(Carried.Left, Fresh.Left) << "where the look opens it";
            EXPECT_EQ(Carried.Right, Fresh.Right);
            EXPECT_EQ(Carried.Top, Fresh.Top);
        }
        ClickEntry(Go.ItemLinks(), 0);
        EXPECT_EQ(Runs, 1) << "Home runs";
        Runs = 0;
        CloseEveryMenu();
    }
}

// A floating toolbar with Go's menu open, high on the screen (the menu hangs below its entry) or
// near its bottom (the menu stands above it): a timer's handler moves the toolbar's window. The
// menu follows its entry and stands where it opens from the entry's new place.
TEST_F(ButtonControlTest, AFloatingToolbarMovedByTheProgramTakesItsOpenMenuAlong) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home of the whole library");
    Button(Go.ItemLinks(), "&Back");
    Button(Go.ItemLinks(), "&Forward");
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(400);
    Tools->SetDockingStyle(dsNone);
    ShowBars();
    Manager->SetStyle(bmsOffice11);
    testsupport::PumpUntilIdle();
    const auto OpenGo = [&] { OpenToolbarEntry(0); };
    const auto Placed = [&] { return ScreenRectOf(*MenuOf(Go.ItemLinks())); };
    const auto Entry = [&] {
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        return W.GetDrawnItemScreenRect(Tools->ItemLinks().Items(0)->Control());
    };
    struct Move {
        const char* What;
        int Top;
        int Dx, Dy;
    };
    for (const Move M : {Move{"high, moved right and down", 200, 120, 60},
                         Move{"near the bottom, moved left", 768 - 40, -150, 0},
                         Move{"near the bottom, moved up a little", 768 - 40, 0, -10}}) {
        SCOPED_TRACE(M.What);
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        ASSERT_EQ(W.DockingStyle(), dsNone);
        pg::TRect Frame{};
        pw::GetWindowRect(W.Handle(), &Frame);
        W.SetBounds(300, M.Top, Frame.Right - Frame.Left, Frame.Bottom - Frame.Top);
        testsupport::PumpUntilIdle();
        OpenGo();
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
        const bool Above = Placed().Bottom <= Entry().Top + 3;
        EXPECT_EQ(Above, M.Top > 500) << "the menu stands above its entry only near the bottom";

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            pg::TRect Now{};
            pw::GetWindowRect(W.Handle(), &Now);
            W.SetBounds(Now.Left + M.Dx, Now.Top + M.Dy, Now.Right - Now.Left,
                        Now.Bottom - Now.Top);
        }));
        pg::TRect Moved{};
        pw::GetWindowRect(W.Handle(), &Moved);
        ASSERT_EQ(Moved.Left, 300 + M.Dx) << "the toolbar moved";

        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "the menu is still open";
        ASSERT_TRUE(pw::IsWindowVisible(MenuOf(Go.ItemLinks())->Handle()));
        const pg::TRect Carried = Placed();
        CloseEveryMenu();
        OpenGo();
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "Go opens again";
        const pg::TRect Fresh = Placed();
        EXPECT_EQ(Carried.Left, Fresh.Left) << "where it opens from the moved entry";
        EXPECT_EQ(Carried.Top, Fresh.Top);
        EXPECT_EQ(Carried.Bottom, Fresh.Bottom);
        CloseEveryMenu();
    }
}

// A floating toolbar near the screen's bottom: Go's menu stands above its entry. A timer's
// handler gives every bar a new look while it is open, with other row heights: kept, the menu
// stands where the new look opens it, its bottom against its entry's top.
TEST_F(ButtonControlTest, ANewLookKeepsAMenuStandingAboveItsEntryWhereTheLookOpensIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home of the whole library");
    Button(Go.ItemLinks(), "&Back");
    Button(Go.ItemLinks(), "&Forward");
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(768 - 40);
    Tools->SetDockingStyle(dsNone);
    ShowBars();
    const auto OpenGo = [&] { OpenToolbarEntry(0); };
    const auto Placed = [&] { return ScreenRectOf(*MenuOf(Go.ItemLinks())); };
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard, bmsOffice11, bmsEnhanced, bmsXP}) {
        SCOPED_TRACE(int(Style));
        OpenGo();
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));

        const bool Kept =
            MenuOf(Go.ItemLinks()) && pw::IsWindowVisible(MenuOf(Go.ItemLinks())->Handle());
        const pg::TRect Carried = Kept ? Placed() : pg::TRect{};
        CloseEveryMenu();
        OpenGo();
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "Go opens again";
        const pg::TRect Fresh = Placed();
        EXPECT_LE(Fresh.Bottom, 768) << "on the screen";
        if (Kept) {
            EXPECT_EQ(Carried.Left, Fresh.Left) << "where the look opens it";
            EXPECT_EQ(Carried.Top, Fresh.Top);
            EXPECT_EQ(Carried.Bottom, Fresh.Bottom);
        }
        CloseEveryMenu();
    }
}

// A toolbar docked on the left of a form at the screen's left edge: Go's menu opens on the right
// of its entry. Through each new look in turn, given by a timer's handler while it is open, the
// menu stands where the look opens it.
TEST_F(ButtonControlTest, ANewLookKeepsTheMenuOfAToolbarDockedOnTheLeftWhereTheLookOpensIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home of the whole library");
    Button(Go.ItemLinks(), "&Back");
    Tools->SetDockingStyle(dsLeft);
    ShowBars();
    const auto OpenGo = [&] { OpenToolbarEntry(0); };
    const auto Placed = [&] { return ScreenRectOf(*MenuOf(Go.ItemLinks())); };
    OpenGo();
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
    for (const TdxBarManagerStyle Style :
         {bmsOffice11, bmsFlat, bmsXP, bmsStandard, bmsEnhanced, bmsOffice11}) {
        SCOPED_TRACE(int(Style));
        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Manager->SetStyle(Style); }));
        if (!MenuOf(Go.ItemLinks()) || !pw::IsWindowVisible(MenuOf(Go.ItemLinks())->Handle())) {
            CloseEveryMenu();
            OpenGo();
            continue;
        }
        const pg::TRect Carried = Placed();
        const pg::TRect Entry =
            dynamic_cast<TdxBarControl*>(Tools->Control())
                ->GetDrawnItemScreenRect(Tools->ItemLinks().Items(0)->Control());
        EXPECT_GE(Carried.Left, Entry.Right - 3) << "on the right of its entry";
        CloseEveryMenu();
        OpenGo();
        ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "Go opens again";
        const pg::TRect Fresh = Placed();
        EXPECT_EQ(Carried.Left, Fresh.Left) << "where the look opens it";
        EXPECT_EQ(Carried.Top, Fresh.Top);
    }
    CloseEveryMenu();
}

// A toolbar docked on the right of a form at the screen's right edge, or at the bottom of a form
// at the screen's bottom: Go's chain of three menus is open, each flipped or pushed back onto the
// screen, when timers' handlers give every bar one new look and then another. Kept, every menu of
// the chain stands where the last look opens it.
TEST_F(ButtonControlTest,
       TwoNewLooksInARowKeepAToolbarsChainAtTheScreensEdgeWhereTheLastLookOpensIt) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    TdxBarSubItem& More = Sub(Go.ItemLinks(), "&More places of the library");
    TdxBarSubItem& Older = Sub(More.ItemLinks(), "&Older places");
    Button(Go.ItemLinks(), "&Back");
    Button(More.ItemLinks(), "&Start");
    Button(Older.ItemLinks(), "&One of the oldest places");
    Button(Older.ItemLinks(), "&Two");
    struct Edge {
        const char* What;
        TdxBarDockingStyle Side;
        pg::TRect Bounds;
    };
    for (const Edge E : {Edge{"right", dsRight, {1024 - 640, 0, 1024, 300}},
                         Edge{"bottom", dsBottom, {200, 768 - 200, 840, 768}}}) {
        SCOPED_TRACE(E.What);
        Tools->SetDockingStyle(E.Side);
        Form->SetBounds(E.Bounds.Left, E.Bounds.Top, E.Bounds.Right - E.Bounds.Left,
                        E.Bounds.Bottom - E.Bounds.Top);
        ShowBars();
        const auto Chain = [&] {
            return std::vector<TdxBarSubMenuControl*>{
                MenuOf(Go.ItemLinks()), MenuOf(More.ItemLinks()), MenuOf(Older.ItemLinks())};
        };
        const auto AllOpen = [&] {
            const std::vector<TdxBarSubMenuControl*> M = Chain();
            return std::all_of(M.begin(), M.end(), [](TdxBarSubMenuControl* W) {
                return W != nullptr && pw::IsWindowVisible(W->Handle());
            });
        };
        const auto OpenAll = [&] {
            Clock.Advance(1000);
            Input.MoveTo(CentreOf(Tools->ItemLinks(), 0));
            Input.Click(CentreOf(Tools->ItemLinks(), 0));
            testsupport::PumpUntilIdle();
            for (TdxBarSubItem* Level : {&Go, &More}) {
                if (MenuOf(Level->ItemLinks()) == nullptr) return;
                Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
                testsupport::PumpUntilIdle();
                platform::core::RunFor(Clock, 500);
                testsupport::PumpUntilIdle();
            }
        };
        const auto Places = [&] {
            std::vector<pg::TRect> Result;
            for (TdxBarSubMenuControl* M : Chain()) {
                pg::TRect R{};
                pw::GetWindowRect(M->Handle(), &R);
                Result.push_back(R);
            }
            return Result;
        };
        const std::array<std::pair<TdxBarManagerStyle, TdxBarManagerStyle>, 3> Changes = {
            std::pair{bmsFlat, bmsOffice11}, std::pair{bmsStandard, bmsFlat},
            std::pair{bmsOffice11, bmsEnhanced}};
        for (const auto& [First, Then] : Changes) {
            SCOPED_TRACE(testing::Message() << "looks " << int(First) << " then " << int(Then));
            Manager->SetStyle(First == bmsStandard ? bmsOffice11 : bmsStandard);
            testsupport::PumpUntilIdle();
            OpenAll();
            ASSERT_TRUE(AllOpen());
            for (const pg::TRect& R : Places()) {
                EXPECT_LE(R.Right, 1024) << "on the screen";
                EXPECT_LE(R.Bottom, 768) << "on the screen";
            }

            ASSERT_NO_FATAL_FAILURE(
                ChangeFromATimer([&, First = First] { Manager->SetStyle(First); }));
            const bool KeptOnce = AllOpen();
            ASSERT_NO_FATAL_FAILURE(
                ChangeFromATimer([&, Then = Then] { Manager->SetStyle(Then); }));

            const bool Kept = KeptOnce && AllOpen();
            const std::vector<pg::TRect> Carried = Kept ? Places() : std::vector<pg::TRect>{};
            CloseEveryMenu();
            OpenAll();
            ASSERT_TRUE(AllOpen()) << "they open again";
            if (Kept) {
                const std::vector<pg::TRect> Fresh = Places();
                for (std::size_t I = 0; I < Fresh.size(); ++I) {
                    SCOPED_TRACE(testing::Message() << "menu " << I);
                    EXPECT_EQ(Carried[I].Left, Fresh[I].Left) << "where the last look opens it";
                    EXPECT_EQ(Carried[I].Top, Fresh[I].Top);
                    EXPECT_EQ(Carried[I].Bottom, Fresh[I].Bottom);
                }
            }
            CloseEveryMenu();
        }
    }
}

// Send's drop-down menu is open from a floating toolbar when a timer's handler moves the
// toolbar's window: the menu follows the button and stands where it opens from the button's new
// place.
TEST_F(ButtonControlTest, AFloatingToolbarMovedByTheProgramTakesItsOpenDropDownMenuAlong) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarPopupMenu& Menu = SendWithMenu({"To &All", "To &Me", "To the &whole library"});
    Tools->SetFloatLeft(300);
    Tools->SetFloatTop(400);
    Tools->SetDockingStyle(dsNone);
    ShowBars();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    ASSERT_EQ(W.DockingStyle(), dsNone);
    const auto OpenSend = [&] {
        Clock.Advance(1000);
        auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        const pg::TRect R = Tools->ItemLinks().Items(0)->ItemRect;
        const pg::TPoint Arrow =
            W.ClientToScreen({R.Right - C->GetDropDownWidth() / 2, (R.Top + R.Bottom) / 2});
        Input.MoveTo(Arrow);
        Input.Click(Arrow);
        testsupport::PumpUntilIdle();
    };
    const auto Placed = [&] {
        pg::TRect R{};
        pw::GetWindowRect(Menu.GetSubMenuControl()->Handle(), &R);
        return R;
    };
    for (const pg::TPoint By : {pg::TPoint{120, 60}, pg::TPoint{-200, -30}}) {
        SCOPED_TRACE(testing::Message() << "moved by " << By.X << ", " << By.Y);
        ASSERT_NO_FATAL_FAILURE(OpenSend());
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr);
        pg::TRect Was{};
        pw::GetWindowRect(W.Handle(), &Was);

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            W.SetBounds(Was.Left + By.X, Was.Top + By.Y, Was.Right - Was.Left,
                        Was.Bottom - Was.Top);
        }));
        pg::TRect Moved{};
        pw::GetWindowRect(W.Handle(), &Moved);
        ASSERT_EQ(Moved.Left, Was.Left + By.X) << "the toolbar moved";

        ASSERT_NE(Menu.GetSubMenuControl(), nullptr) << "the menu is still open";
        ASSERT_TRUE(pw::IsWindowVisible(Menu.GetSubMenuControl()->Handle()));
        const pg::TRect Carried = Placed();
        CloseEveryMenu();
        ASSERT_NO_FATAL_FAILURE(OpenSend());
        ASSERT_NE(Menu.GetSubMenuControl(), nullptr) << "Send opens again";
        const pg::TRect Fresh = Placed();
        EXPECT_EQ(Carried.Left, Fresh.Left) << "where it opens from the moved button";
        EXPECT_EQ(Carried.Top, Fresh.Top);
        CloseEveryMenu();
    }
}

// Go's menu is open from a toolbar docked on the form when a timer's handler moves the form: the
// menu, left open, stands where it opens from the entry's new place.
TEST_F(ButtonControlTest, AFormMovedByTheProgramTakesTheOpenMenuOfItsDockedToolbarAlong) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home of the whole library");
    Button(Go.ItemLinks(), "&Back");
    Form->SetBounds(100, 100, 640, 300);
    ShowBars();
    const auto OpenGo = [&] { OpenToolbarEntry(0); };
    const auto Placed = [&] { return ScreenRectOf(*MenuOf(Go.ItemLinks())); };
    OpenGo();
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Form->SetBounds(250, 180, 640, 300); }));

    const bool Kept =
        MenuOf(Go.ItemLinks()) && pw::IsWindowVisible(MenuOf(Go.ItemLinks())->Handle());
    const pg::TRect Carried = Kept ? Placed() : pg::TRect{};
    CloseEveryMenu();
    OpenGo();
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "Go opens again";
    if (Kept) {
        const pg::TRect Fresh = Placed();
        EXPECT_EQ(Carried.Left, Fresh.Left) << "where it opens from the moved entry";
        EXPECT_EQ(Carried.Top, Fresh.Top);
    }
    CloseEveryMenu();
}

// A drop-down button on the toolbar: in each look, with LargeIcons set and cleared again, its
// arrow part is the look's arrow width (doubled and made odd with large icons, one less in the
// flat looks), and the manager's button grows with the glyph by the look's paddings.
TEST_F(ButtonControlTest, ADropDownButtonsArrowPartFollowsLargeIconsInEachLook) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    SendWithMenu();
    ShowBars();
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsEnhanced, bmsFlat, bmsOffice11}) {
        const bool Flat = Style == bmsFlat || Style == bmsOffice11;
        for (const bool Large : {true, false}) {
            SCOPED_TRACE(testing::Message() << "look " << int(Style) << (Large ? " large" : ""));
            Manager->SetStyle(Style);
            Manager->SetLargeIcons(Large);
            testsupport::PumpUntilIdle();
            auto* C = dynamic_cast<TdxBarButtonControl*>(Tools->ItemLinks().Items(0)->Control());
            ASSERT_NE(C, nullptr);
            const int Arrow = (Large ? 23 : 11) - (Flat ? 1 : 0);
            EXPECT_EQ(C->GetDropDownWidth(), Arrow);
            EXPECT_EQ(Manager->ButtonWidth(), (Large ? 32 : 16) + 7);
            EXPECT_EQ(Manager->ButtonHeight(), (Large ? 32 : 16) + 6);
        }
    }
    Manager->SetLargeIcons(false);
}

// While the user customizes, File's sub-menu Recent is open with its command selected when a
// timer's handler renames another main-menu entry, renames the selected command, or hides it:
// File's and Recent's menus stay open through the renames, the command still selected, and
// through the hiding Recent's menu stays with its other command.
TEST_F(ButtonControlTest, WhileCustomizingASubMenusSelectedCommandRenamedOrHiddenKeepsTheMenus) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    TdxBarButton& One = Button(Recent.ItemLinks(), "&One");
    Button(Recent.ItemLinks(), "&Two");
    TdxBarSubItem& Edit = Sub(Bar->ItemLinks(), "&Edit");
    Button(Edit.ItemLinks(), "&Copy");
    ShowMainMenu();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ClickEntry(File.ItemLinks(), 0);
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr);
    ClickEntry(Recent.ItemLinks(), 0);
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr);
    ASSERT_EQ(Manager->SelectedItem(), Recent.ItemLinks().Items(0)->Control());
    const pg::TPoint Was{MenuOf(Recent.ItemLinks())->Left(), MenuOf(Recent.ItemLinks())->Top()};
    int Step = 0;
    for (const std::function<void()>& Change :
         std::vector<std::function<void()>>{[&] { Edit.SetCaption("&Edit (2)"); },
                                            [&] { One.SetCaption("&One, the first of them"); }}) {
        SCOPED_TRACE(Step++ == 0 ? "another entry renamed" : "the selected command renamed");

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(Change));

        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays open";
        ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr) << "Recent's menu stays open";
        EXPECT_EQ(Manager->SelectedItem(), Recent.ItemLinks().Items(0)->Control());
        EXPECT_EQ(
            (pg::TPoint{MenuOf(Recent.ItemLinks())->Left(), MenuOf(Recent.ItemLinks())->Top()}),
            Was);
    }

    ASSERT_NO_FATAL_FAILURE(
        ChangeFromATimer([&] { Recent.ItemLinks().Items(0)->SetVisible(false); }));

    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays open";
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr) << "Recent's menu stays open";
    EXPECT_EQ(ShownCaptions(Recent.ItemLinks()), (std::vector<std::string>{"&Two"}));
    if (Manager->SelectedItem() != nullptr) {
        EXPECT_NE(Manager->SelectedItem()->Parent(), nullptr) << "a selection in an open window";
    }
    ClickEntry(Recent.ItemLinks(), 0);
    EXPECT_EQ(Manager->SelectedItem(), Recent.ItemLinks().VisibleItems(0)->Control())
        << "the other command is selected by a click";
    EndCustomizing();
}

// File's row "&Mail" has its drop-down open when the drop-down's menu is freed by its OnCloseUp
// after Esc, or when a timer's handler gives the row another menu or makes it a plain button: the
// drop-down goes from the screen, File's menu stays open with the row no longer dropped down, and
// File's other command runs.
TEST_F(ButtonControlTest, AMenuRowsDropDownFreedOrChangedLeavesItsMenuOpenAndUsable) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    auto& Other = Form->Own<TdxBarPopupMenu>();
    Button(Other.ItemLinks(), "To &Them");
    ShowMainMenu();
    for (int Way : {1, 2, 3}) {
        SCOPED_TRACE(Way == 1   ? "freed by its OnCloseUp"
                     : Way == 2 ? "another menu"
                                : "a plain button");
        File.ItemLinks().Clear();
        TdxBarButton& Row = Button(File.ItemLinks(), "&Mail");
        Row.SetButtonStyle(bsDropDown);
        auto& RowMenu = Form->Own<TdxBarPopupMenu>();
        Button(RowMenu.ItemLinks(), "To &Me");
        Row.SetDropDownMenu(&RowMenu);
        int Runs = 0;
        Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
        if (Way == 1)
            RowMenu.OnCloseUp = [&](platform::core::TObject*) { Form->FreeComponent(RowMenu); };
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        Open(0);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickArrowOfFirstRow(File.ItemLinks()));
        {
            ASSERT_NE(RowMenu.GetSubMenuControl(), nullptr);
            const platform::core::HWND Dropped = RowMenu.GetSubMenuControl()->Handle();
            if (Way == 1) {
                Input.Key(Qt::Key_Escape);
                testsupport::PumpUntilIdle();
            } else {
                ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
                    if (Way == 2)
                        Row.SetDropDownMenu(&Other);
                    else
                        Row.SetButtonStyle(bsDefault);
                }));
            }
            if (Way == 1) {
                EXPECT_FALSE(platform::core::IsWindow(Dropped) && pw::IsWindowVisible(Dropped))
                    << "the drop-down goes";
            }
        }
        EXPECT_EQ(Other.GetSubMenuControl(), nullptr) << "the other menu does not open";
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays";
        auto* C = dynamic_cast<TdxBarButtonControl*>(File.ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        if (Way != 2 && Way != 3) {
            EXPECT_FALSE(C->DroppedDown()) << "the row is no longer dropped down";
        }
        Input.MoveTo(CentreOf(File.ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        EXPECT_FALSE(C->DroppedDown()) << "the row is no longer dropped down";
        Input.Click(CentreOf(File.ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Runs, 1) << "File's other command runs";
        EXPECT_EQ(Other.GetSubMenuControl(), nullptr);
        CloseEveryMenu();
        EXPECT_FALSE(Manager->IsInMenuMode());
        if (Way >= 2) {
            Form->FreeComponent(RowMenu);
            testsupport::PumpUntilIdle();
        }
    }
}

// While the user customizes, File's menu and its sub-menu Recent are open when a timer's handler
// hides File or renames it, a command of Recent's selected: File hidden closes both menus, File
// renamed keeps them open, and no selection is left in a closed window.
TEST_F(ButtonControlTest, WhileCustomizingTheEntryAMenuHangsFromGoesOrIsRenamed) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    Sub(Bar->ItemLinks(), "&Edit");
    ShowMainMenu();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    for (int Way : {0, 1}) {
        SCOPED_TRACE(Way == 0 ? "File hidden" : "File renamed");
        File.ItemLinks().Clear();
        TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
        Button(Recent.ItemLinks(), "&One");
        Button(File.ItemLinks(), "&Close");
        testsupport::PumpUntilIdle();
        Open(0);
        ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
        ClickEntry(File.ItemLinks(), 0);
        ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr);
        ClickEntry(Recent.ItemLinks(), 0);
        const platform::core::HWND Inner = MenuOf(Recent.ItemLinks())->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Way == 0) Bar->ItemLinks().Items(0)->SetVisible(false);
            if (Way == 1) File.SetCaption("&File (changed)");
            if (Way == 2) Form->FreeComponent(Recent);
        }));

        if (Way == 0) {
            EXPECT_EQ(MenuOf(File.ItemLinks()), nullptr) << "File's menu goes with File";
        }
        if (Way == 1) {
            EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays";
            EXPECT_TRUE(platform::core::IsWindow(Inner) && pw::IsWindowVisible(Inner))
                << "Recent's menu stays";
        }
        if (Way != 1) {
            EXPECT_FALSE(platform::core::IsWindow(Inner) && pw::IsWindowVisible(Inner))
                << "Recent's menu goes";
        }
        if (Way == 2) {
            EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays";
        }
        if (Manager->SelectedItem() != nullptr) {
            EXPECT_NE(Manager->SelectedItem()->Parent(), nullptr)
                << "a selection in an open window";
        }
        CloseEveryMenu();
        Bar->ItemLinks().Items(0)->SetVisible(true);
        File.SetCaption("&File");
        testsupport::PumpUntilIdle();
    }
    EndCustomizing();
}

// While the user customizes, a command of Recent's menu is selected, Recent open from File's menu,
// when a timer's handler frees Recent: Recent's menu goes, File's menu stays open without the
// row, as it does outside customizing, and no selection is left in a closed window.
TEST_F(ButtonControlTest, WhileCustomizingASubItemFreedWithItsCommandSelectedLeavesTheMenuAbove) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    Button(Recent.ItemLinks(), "&One");
    Button(File.ItemLinks(), "&Close");
    ShowMainMenu();
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    ClickEntry(File.ItemLinks(), 0);
    ASSERT_NE(MenuOf(Recent.ItemLinks()), nullptr);
    ClickEntry(Recent.ItemLinks(), 0);
    const platform::core::HWND Inner = MenuOf(Recent.ItemLinks())->Handle();

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Form->FreeComponent(Recent); }));

    EXPECT_FALSE(platform::core::IsWindow(Inner) && pw::IsWindowVisible(Inner))
        << "Recent's menu goes";
    EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays";
    if (MenuOf(File.ItemLinks()) != nullptr) {
        EXPECT_EQ(ShownCaptions(File.ItemLinks()), (std::vector<std::string>{"&Close"}));
    }
    if (Manager->SelectedItem() != nullptr) {
        EXPECT_NE(Manager->SelectedItem()->Parent(), nullptr) << "a selection in an open window";
    }
    EndCustomizing();
}

// File's row "&Mail" opens its drop-down, by a click on the arrow part or by the keys, and the
// drop-down's menu frees itself in its OnPopup: nothing of the drop-down opens, File's menu stays
// open with the row no longer dropped down, and File's other command runs.
TEST_F(ButtonControlTest, AMenuRowsDropDownFreedByItsOnPopupLeavesItsMenuOpen) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    ShowMainMenu();
    for (const bool ByKeys : {false, true}) {
        SCOPED_TRACE(ByKeys ? "by the keys" : "by the mouse");
        File.ItemLinks().Clear();
        TdxBarButton& Row = Button(File.ItemLinks(), "&Mail");
        Row.SetButtonStyle(bsDropDown);
        auto& RowMenu = Form->Own<TdxBarPopupMenu>();
        Button(RowMenu.ItemLinks(), "To &Me");
        Row.SetDropDownMenu(&RowMenu);
        int Runs = 0;
        Button(File.ItemLinks(), "&Save").OnClick = [&](platform::core::TObject*) { ++Runs; };
        RowMenu.OnPopup = [&](platform::core::TObject*) { Form->FreeComponent(RowMenu); };
        testsupport::PumpUntilIdle();
        Clock.Advance(1000);
        if (ByKeys) {
            Input.Key(Qt::Key_F10);
            Input.Key(Qt::Key_Down);
            testsupport::PumpUntilIdle();
            ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
            Input.Key(Qt::Key_Right);
            testsupport::PumpUntilIdle();
        } else {
            Open(0);
            ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
            ASSERT_NO_FATAL_FAILURE(ClickArrowOfFirstRow(File.ItemLinks()));
        }
        EXPECT_EQ(Row.DropDownMenu(), nullptr) << "the row knows its menu went";
        EXPECT_NE(MenuOf(File.ItemLinks()), nullptr) << "File's menu stays";
        if (MenuOf(File.ItemLinks()) == nullptr) {
            CloseEveryMenu();
            continue;
        }
        auto* C = dynamic_cast<TdxBarButtonControl*>(File.ItemLinks().Items(0)->Control());
        ASSERT_NE(C, nullptr);
        EXPECT_FALSE(C->DroppedDown()) << "the row is no longer dropped down";
        ClickEntry(File.ItemLinks(), 1);
        EXPECT_EQ(Runs, 1) << "File's other command runs";
        CloseEveryMenu();
        EXPECT_FALSE(Manager->IsInMenuMode());
    }
}

// A toolbar docked at the bottom of a form with Go's menu open: a timer's handler makes the form
// taller without moving it, so the bottom dock and the toolbar in it go down on the screen. The
// menu comes along and stands where Go opens it anew.
TEST_F(ButtonControlTest, AToolbarDockedAtTheBottomOfAFormMadeTallerTakesItsOpenMenuAlong) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    Button(Go.ItemLinks(), "&Home of the whole library");
    Button(Go.ItemLinks(), "&Back");
    Tools->SetDockingStyle(dsBottom);
    Form->SetBounds(100, 100, 640, 300);
    ShowBars();
    const auto OpenGo = [&] {
        Clock.Advance(1000);
        ClickEntry(Tools->ItemLinks(), 0);
    };
    const auto Placed = [&] {
        pg::TRect R{};
        pw::GetWindowRect(MenuOf(Go.ItemLinks())->Handle(), &R);
        return R;
    };
    const auto Entry = [&] {
        auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
        return W.GetDrawnItemScreenRect(Tools->ItemLinks().Items(0)->Control());
    };
    OpenGo();
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
    const pg::TRect EntryBefore = Entry();
    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Form->SetBounds(100, 100, 640, 400); }));
    ASSERT_EQ(Entry().Top, EntryBefore.Top + 100) << "the toolbar went down with the bottom dock";
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "the menu is still open";
    const pg::TRect Carried = Placed();
    CloseEveryMenu();
    OpenGo();
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr) << "Go opens again";
    const pg::TRect Fresh = Placed();
    EXPECT_EQ(Carried.Left, Fresh.Left) << "where it opens from the moved entry";
    EXPECT_EQ(Carried.Top, Fresh.Top);
    EXPECT_EQ(Carried.Bottom, Fresh.Bottom);
    CloseEveryMenu();
}

// A docked toolbar's chain of three menus open: a timer's handler moves the form. Every menu of
// the chain moves as far as the form did, and the last one's command still runs when clicked.
TEST_F(ButtonControlTest, AFormMovedWithItsToolbarsChainOfMenusOpenTakesTheWholeChainAlong) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    TdxBarSubItem& Places = Sub(Go.ItemLinks(), "&Places");
    TdxBarSubItem& Older = Sub(Places.ItemLinks(), "&Older");
    int Runs = 0;
    Button(Older.ItemLinks(), "&Home").OnClick = [&](platform::core::TObject*) { ++Runs; };
    Form->SetBounds(100, 100, 500, 300);
    ShowBars();
    Clock.Advance(1000);
    ClickEntry(Tools->ItemLinks(), 0);
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
    for (TdxBarSubItem* Level : {&Go, &Places}) {
        Input.MoveTo(CentreOf(Level->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        platform::core::RunFor(Clock, 500);
        testsupport::PumpUntilIdle();
    }
    ASSERT_NE(MenuOf(Older.ItemLinks()), nullptr);
    const std::array<TdxBarSubItem*, 3> Chain = {&Go, &Places, &Older};
    std::vector<pg::TPoint> Was;
    for (TdxBarSubItem* S : Chain)
        Was.push_back({MenuOf(S->ItemLinks())->Left(), MenuOf(S->ItemLinks())->Top()});

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Form->SetBounds(220, 160, 500, 300); }));

    for (int I = 0; I < 3; ++I) {
        SCOPED_TRACE(I);
        ASSERT_NE(MenuOf(Chain[I]->ItemLinks()), nullptr) << "the chain stays open";
        EXPECT_EQ(MenuOf(Chain[I]->ItemLinks())->Left() - Was[I].X, 120);
        EXPECT_EQ(MenuOf(Chain[I]->ItemLinks())->Top() - Was[I].Y, 60);
    }
    ClickEntry(Older.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
    CloseEveryMenu();
}

// A docked toolbar's chain of two menus open near the right edge of the screen: the first menu
// is kept on the screen and the second opens on its left. A timer's handler moves the form a
// little to the right, its entry still on the screen: the first menu is kept where it was, and
// so is the second, beside the same row.
TEST_F(ButtonControlTest,
       AFormMovedRightWithItsChainOfMenusKeptOnTheScreenLeavesTheChainWhereItWas) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    TdxBarSubItem& Places = Sub(Go.ItemLinks(), "&Places to go to from here");
    Button(Places.ItemLinks(), "&Home page of the whole of the place");
    Form->SetBounds(900, 100, 500, 300);
    ShowBars();
    Clock.Advance(1000);
    ClickEntry(Tools->ItemLinks(), 0);
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
    Input.MoveTo(CentreOf(Go.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    platform::core::RunFor(Clock, 500);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(Places.ItemLinks()), nullptr);
    const pg::TRect First = ScreenRectOf(*MenuOf(Go.ItemLinks()));
    const pg::TRect Second = ScreenRectOf(*MenuOf(Places.ItemLinks()));
    ASSERT_EQ(First.Right, 1024) << "the first menu is kept on the screen";
    ASSERT_LE(Second.Right, First.Left + 4) << "the second opens on the first one's left";

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] { Form->SetBounds(940, 100, 500, 300); }));

    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
    ASSERT_NE(MenuOf(Places.ItemLinks()), nullptr) << "the chain stays open";
    EXPECT_EQ(ScreenRectOf(*MenuOf(Go.ItemLinks())), First);
    EXPECT_EQ(ScreenRectOf(*MenuOf(Places.ItemLinks())), Second);
    CloseEveryMenu();
}

// A docked toolbar's chain of two menus open near the right edge of the screen: the first menu
// is kept on the screen and the second opens on its left. A timer's handler renames a row of the
// first menu, which widens to the left, its rows' right ends staying where they were: the second
// menu moves along to stay on the first one's left, as far from it as before.
TEST_F(ButtonControlTest, AMenuKeptOnTheScreenThatWidensToTheLeftTakesTheSubMenuOnItsLeftAlong) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Go = Sub(Tools->ItemLinks(), "&Go");
    TdxBarSubItem& Places = Sub(Go.ItemLinks(), "&Places to go to from here");
    int Runs = 0;
    Button(Places.ItemLinks(), "&Home page of the whole of the place").OnClick =
        [&](platform::core::TObject*) { ++Runs; };
    TdxBarButton& Status = Button(Go.ItemLinks(), "Status");
    Form->SetBounds(900, 100, 500, 300);
    ShowBars();
    Clock.Advance(1000);
    ClickEntry(Tools->ItemLinks(), 0);
    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
    Input.MoveTo(CentreOf(Go.ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    platform::core::RunFor(Clock, 500);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(Places.ItemLinks()), nullptr);
    const pg::TRect First = ScreenRectOf(*MenuOf(Go.ItemLinks()));
    const pg::TRect Second = ScreenRectOf(*MenuOf(Places.ItemLinks()));
    ASSERT_EQ(First.Right, 1024) << "the first menu is kept on the screen";
    ASSERT_LE(Second.Right, First.Left + 4) << "the second opens on the first one's left";
    const int Gap = First.Left - Second.Right;

    ASSERT_NO_FATAL_FAILURE(ChangeFromATimer(
        [&] { Status.SetCaption("Status: every library saved, nothing waiting to be sent"); }));

    ASSERT_NE(MenuOf(Go.ItemLinks()), nullptr);
    const pg::TRect Wider = ScreenRectOf(*MenuOf(Go.ItemLinks()));
    ASSERT_EQ(Wider.Right, 1024);
    ASSERT_LT(Wider.Left, First.Left) << "the first menu widened to the left";
    ASSERT_NE(MenuOf(Places.ItemLinks()), nullptr) << "the sub-menu stays open";
    const pg::TRect Now = ScreenRectOf(*MenuOf(Places.ItemLinks()));
    EXPECT_EQ(Wider.Left - Now.Right, Gap) << "on the first menu's left, as far from it as before";
    EXPECT_EQ(Now.Top, Second.Top);
    ClickEntry(Places.ItemLinks(), 0);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Manager->IsInMenuMode());
}

// A toolbar command whose click handler frees the form that holds the bar manager (the window's
// own Close command) leaves nothing of the bars to touch.
TEST_F(ButtonControlTest, AToolbarCommandWhoseClickFreesTheManagersFormLeavesNothingToTouch) {
    MakeToolbar();
    Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Close = Button(Tools->ItemLinks(), "Close");
    ShowBars();
    bool Freed = false;
    auto* Test = this;
    Close.OnClick = [Test, &Freed](platform::core::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Manager = nullptr;
        T->Bar = T->Tools = nullptr;
        platform::forms::TForm* Going = std::exchange(T->Form, nullptr);
        T->FRoot->FreeComponent(*Going);
    };
    ClickEntry(Tools->ItemLinks(), 0);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    EXPECT_EQ(pw::GetCapture(), platform::core::NullHWnd);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// A menu command whose click handler frees the form that holds the bar manager (File, Close)
// leaves nothing of the bars or the menu to touch.
TEST_F(ButtonControlTest, AMenuCommandWhoseClickFreesTheManagersFormLeavesNothingToTouch) {
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarButton& Close = Button(File.ItemLinks(), "&Close");
    ShowMainMenu();
    Open(0);
    ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
    bool Freed = false;
    auto* Test = this;
    Close.OnClick = [Test, &Freed](platform::core::TObject*) {
        if (Freed) return;
        Freed = true;
        auto* T = Test;
        T->Manager = nullptr;
        T->Bar = T->Tools = nullptr;
        platform::forms::TForm* Going = std::exchange(T->Form, nullptr);
        T->FRoot->FreeComponent(*Going);
    };
    ClickEntry(File.ItemLinks(), 0);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Freed);
    EXPECT_EQ(pw::GetCapture(), platform::core::NullHWnd);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// A menu command chosen by its accelerator key, or run by its shortcut, whose click handler frees
// the form that holds the bar manager leaves nothing of the bars to touch.
TEST_F(ButtonControlTest, ACommandRunByTheKeysWhoseClickFreesTheManagersFormLeavesNothingToTouch) {
    for (const bool byShortcut : {false, true}) {
        SCOPED_TRACE(byShortcut);
        if (!Form) {
            Form = &FRoot->Own<pf::TForm>();
            Form->SetBounds(0, 0, 640, 300);
            MakeOffice11MainMenu();
        }
        TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
        TdxBarButton& Close = Button(File.ItemLinks(), "&Close");
        Close.SetShortCut(pf::ShortCut('Q', pf::scCtrl));
        ShowMainMenu();
        bool Freed = false;
        auto* Test = this;
        Close.OnClick = [Test, &Freed](platform::core::TObject*) {
            if (Freed) return;
            Freed = true;
            auto* T = Test;
            T->Manager = nullptr;
            T->Bar = T->Tools = nullptr;
            platform::forms::TForm* Going = std::exchange(T->Form, nullptr);
            T->FRoot->FreeComponent(*Going);
        };
        if (byShortcut) {
            Input.ActivateWindow(Form->Handle());
            Input.HoldKey(pw::VK_CONTROL);
            Input.TypeKey('Q');
            Input.ReleaseKey(pw::VK_CONTROL);
        } else {
            Open(0);
            ASSERT_NE(MenuOf(File.ItemLinks()), nullptr);
            Input.Key(Qt::Key_C, "c");
        }
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Freed);
        EXPECT_EQ(pw::GetCapture(), platform::core::NullHWnd);
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    }
}

} // namespace
} // namespace toolkit::bars

namespace toolkit::bars {
namespace {

// Each menu window knows the item control that opened it: a main-menu entry, an entry of another
// menu, a drop-down button; a menu the program opens at a point has none.
TEST_F(ButtonControlTest, AMenuWindowKnowsTheItemControlThatOpenedIt) {
    MakeToolbar();
    TdxBarSubItem& File = Sub(Bar->ItemLinks(), "&File");
    TdxBarSubItem& Recent = Sub(File.ItemLinks(), "&Recent");
    Button(Recent.ItemLinks(), "One");
    TdxBarPopupMenu& Send = SendWithMenu();
    ShowBars();

    Open(0);
    TdxBarSubMenuControl* FileMenu = MenuOf(File.ItemLinks());
    ASSERT_NE(FileMenu, nullptr);
    TdxBarItemControl* FileEntry = Bar->ItemLinks().Items(0)->Control();
    EXPECT_EQ(FileMenu->OwnerControl(), FileEntry);
    EXPECT_EQ(FileMenu->GetOwnerControl(), FileEntry) << "it hangs from its entry";
    EXPECT_EQ(FileMenu->DropDownButtonControl(), nullptr);

    ClickEntry(File.ItemLinks(), 0);
    TdxBarSubMenuControl* RecentMenu = MenuOf(Recent.ItemLinks());
    ASSERT_NE(RecentMenu, nullptr);
    EXPECT_EQ(RecentMenu->OwnerControl(), File.ItemLinks().Items(0)->Control());
    EXPECT_EQ(RecentMenu->GetOwnerControl(), nullptr) << "beside a menu's row it has no owner rect";
    EXPECT_EQ(RecentMenu->DropDownButtonControl(), nullptr);

    // The bar lays itself out anew under the open menu: what the menu answers is a live control.
    Button(Bar->ItemLinks(), "&Help");
    testsupport::PumpUntilIdle();
    if (TdxBarSubMenuControl* Still = MenuOf(File.ItemLinks())) {
        TdxBarItemControl* Now = Bar->ItemLinks().Items(0)->Control();
        EXPECT_TRUE(Still->OwnerControl() == nullptr || Still->OwnerControl() == Now);
    }
    CloseEveryMenu();

    Clock.Advance(1000);
    ClickArrowOfFirstButton();
    TdxBarSubMenuControl* SendMenu = MenuOf(Send.ItemLinks());
    ASSERT_NE(SendMenu, nullptr);
    TdxBarItemControl* SendButton = Tools->ItemLinks().Items(0)->Control();
    EXPECT_EQ(SendMenu->DropDownButtonControl(), SendButton);
    EXPECT_EQ(SendMenu->OwnerControl(), SendButton);
    EXPECT_EQ(SendMenu->GetOwnerControl(), SendButton);
    CloseEveryMenu();
    ASSERT_EQ(MenuOf(Send.ItemLinks()), nullptr);

    Send.ReturnAtOnce = true;
    Send.Popup(300, 200);
    SendMenu = MenuOf(Send.ItemLinks());
    ASSERT_NE(SendMenu, nullptr);
    EXPECT_EQ(SendMenu->OwnerControl(), nullptr);
    EXPECT_EQ(SendMenu->GetOwnerControl(), nullptr);
    EXPECT_EQ(SendMenu->DropDownButtonControl(), nullptr);
    SendMenu->HideAll();
    testsupport::PumpUntilIdle();
}

} // namespace
} // namespace toolkit::bars
