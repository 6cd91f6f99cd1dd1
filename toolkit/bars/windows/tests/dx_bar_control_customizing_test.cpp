#include "toolkit/bars/windows/dx_bar_control.h"

#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_item_drag.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/gdi/colors.h"
#include "platform/win/input_state.h"

#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pw = platform::win;
using toolkit::base::testing_support::TestSurface;

constexpr pg::COLORREF White = 0xFFFFFF;

// Customizing, with a main menu whose "&File" holds "&Open", the cascading "&Recent" (one
// command) and, in a group of its own, "&Save"; and a toolbar of B1, B2 and, in a group of its
// own, B3.
class BarControlCustomizingTest : public MenuFormFixture {
protected:
    BarControlCustomizingTest() {
        MakeMainMenu();
        File = &Sub(Bar->ItemLinks(), "&File");
        Button(File->ItemLinks(), "&Open");
        Recent = &Sub(File->ItemLinks(), "&Recent");
        Button(Recent->ItemLinks(), "&1 a.lib");
        Button(File->ItemLinks(), "&Save");
        File->ItemLinks().Items(2)->SetBeginGroup(true);
        MakeToolbar();
        for (const char* Caption : {"B1", "B2", "B3"})
            Button(Tools->ItemLinks(), Caption);
        Tools->ItemLinks().Items(2)->SetBeginGroup(true);
        ShowBars();
        Manager->Customizing(true);
        testsupport::PumpUntilIdle();
    }
    ~BarControlCustomizingTest() override { EndCustomizing(); }

    void Click(pg::TPoint P) {
        Input.Click(P);
        testsupport::PumpUntilIdle();
    }
    // Presses at From, leaves the drag rectangle, moves to To and lets go there.
    void Drag(pg::TPoint From, pg::TPoint To) {
        Input.Press(From);
        Input.MoveTo({From.X + 6, From.Y});
        testsupport::PumpUntilIdle();
        ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
        Input.MoveTo(To);
        Input.Release(To);
        testsupport::PumpUntilIdle();
    }
    void OpenFile() {
        Click(CentreOf(Bar->ItemLinks(), 0));
        ASSERT_NE(MenuOf(*File), nullptr);
    }
    TdxBarItemControl* FileControl() { return Bar->ItemLinks().Items(0)->Control(); }
    TdxBarItemControl* RecentControl() { return File->ItemLinks().Items(1)->Control(); }

    TdxBarSubItem* File = nullptr;
    TdxBarSubItem* Recent = nullptr;
};

// A press on a menu's empty face (the separator before a group) keeps the link the user
// selected there; a press on a link selects that link.
TEST_F(BarControlCustomizingTest, APressOnAMenusEmptyFaceKeepsTheSelection) {
    OpenFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    const pg::TRect Recent = File->ItemLinks().Items(1)->ItemRect;
    const pg::TRect Save = File->ItemLinks().Items(2)->ItemRect;
    const pg::TPoint Gap{(Save.Left + Save.Right) / 2, (Recent.Bottom + Save.Top) / 2};
    ASSERT_LT(Recent.Bottom, Save.Top);
    ASSERT_EQ(Menu->ItemAtPos(Gap), nullptr);
    Click(CentreOf(File->ItemLinks(), 0));
    TdxBarItemControl* Selected = File->ItemLinks().Items(0)->Control();
    ASSERT_EQ(Manager->SelectedItem(), Selected);
    Click(Menu->ClientToScreen(Gap));
    ASSERT_EQ(MenuOf(*File), Menu);
    EXPECT_EQ(Manager->SelectedItem(), Selected);
    EXPECT_EQ(Menu->SelectedControl(), Selected);
    Click(CentreOf(File->ItemLinks(), 2));
    EXPECT_EQ(Manager->SelectedItem(), File->ItemLinks().Items(2)->Control());
}

// The user's selection in a menu goes back to the entry that opened the menu when the menu
// closes, and the entry shows closed, also when nothing is selected; a selection the user moved
// elsewhere stays there.
TEST_F(BarControlCustomizingTest, AClosingMenuGivesTheSelectionBackToItsEntry) {
    struct Case {
        const char* name;
        std::function<void()> close;
        std::function<TdxBarItemControl*()> expected;
        bool entry; // the selection goes back to an entry, shown closed
    };
    const Case Cases[] = {
        {"the bar's menu closes",
         [this] {
             Click(CentreOf(File->ItemLinks(), 0));
             FileControl()->ControlInactivate(true);
         },
         [this] { return FileControl(); }, true},
        {"a cascading menu closes",
         [this] {
             Click(CentreOf(File->ItemLinks(), 1));
             ASSERT_NE(MenuOf(*Recent), nullptr);
             Click(CentreOf(Recent->ItemLinks(), 0));
             ASSERT_EQ(Manager->SelectedItem(), Recent->ItemLinks().Items(0)->Control());
             RecentControl()->ControlInactivate(true);
         },
         [this] { return RecentControl(); }, true},
        {"the menu closes with nothing selected",
         [this] {
             Click(CentreOf(File->ItemLinks(), 0));
             Manager->SetSelectedItem(nullptr);
             FileControl()->ControlInactivate(true);
         },
         [this] { return FileControl(); }, true},
        {"the user selects a toolbar button",
         [this] {
             Click(CentreOf(File->ItemLinks(), 0));
             Click(CentreOf(Tools->ItemLinks(), 0));
         },
         [this] { return Tools->ItemLinks().Items(0)->Control(); }, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.name);
        OpenFile();
        C.close();
        testsupport::PumpUntilIdle();
        TdxBarItemControl* Expected = C.expected();
        ASSERT_NE(Expected, nullptr);
        EXPECT_EQ(Manager->SelectedItem(), Expected);
        EXPECT_EQ(Expected->Parent()->SelectedControl(), Expected);
        if (C.entry) {
            EXPECT_FALSE(Expected->Active());
            // The screen shows the entry closed at once: painting its window anew changes none
            // of its pixels.
            TCustomdxBarControl& W = *Expected->Parent();
            const pg::TRect R = Expected->ItemLink()->ItemRect;
            const auto Pixels = [&] {
                std::vector<pg::COLORREF> Row;
                for (const int Y : {R.Top + 1, (R.Top + R.Bottom) / 2, R.Bottom - 2})
                    for (int X = R.Left; X < R.Right; ++X)
                        Row.push_back(ClientPixel(W, X, Y));
                return Row;
            };
            const std::vector<pg::COLORREF> Shown = Pixels();
            W.Invalidate();
            testsupport::PumpUntilIdle();
            EXPECT_EQ(Shown, Pixels());
        }
        // Closed all the way for the next case.
        if (MenuOf(*File)) FileControl()->ControlInactivate(true);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(MenuOf(*File), nullptr);
    }
}

TEST_F(BarControlCustomizingTest, ADragStartsOnlyOutsideTheSystemDragRectangle) {
    struct Case {
        pg::TPoint offset;
        bool drags;
    };
    // The system's rectangle is 4 x 4 centred on the press: two pixels before it, one after.
    ASSERT_EQ(pg::GetSystemMetrics(pg::SM_CXDRAG), 4);
    ASSERT_EQ(pg::GetSystemMetrics(pg::SM_CYDRAG), 4);
    for (const Case& C : {Case{{1, 1}, false}, Case{{-2, -2}, false}, Case{{2, 0}, true},
                          Case{{0, 2}, true}, Case{{-3, 0}, true}}) {
        SCOPED_TRACE(testing::Message() << C.offset.X << "," << C.offset.Y);
        const pg::TPoint Start = CentreOf(Tools->ItemLinks(), 0);
        const pg::TPoint To{Start.X + C.offset.X, Start.Y + C.offset.Y};
        Input.Press(Start);
        Input.MoveTo(To);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(TdxBarItemDragging::Current() != nullptr, C.drags);
        if (TdxBarItemDragging::Current()) Input.Key(Qt::Key_Escape);
        Input.Release(To);
        testsupport::PumpUntilIdle();
        ASSERT_EQ(TdxBarItemDragging::Current(), nullptr);
    }
}

TEST_F(BarControlCustomizingTest, DraggingAnEntryClosesItsMenu) {
    const pg::TPoint Start = CentreOf(Bar->ItemLinks(), 0);
    Input.Press(Start);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(*File), nullptr);
    Input.MoveTo({Start.X + 6, Start.Y});
    testsupport::PumpUntilIdle();
    ASSERT_NE(TdxBarItemDragging::Current(), nullptr);
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_FALSE(FileControl()->Active());
    Input.Key(Qt::Key_Escape);
    Input.Release({Start.X + 6, Start.Y});
    testsupport::PumpUntilIdle();
}

// The frame as drawn onto white: a cascading entry of a menu gets two inverted rings, anything
// else two window-text frames, both on the entry's edge and one pixel inside it.
TEST_F(BarControlCustomizingTest, TheSelectionFrameRingsStandWhereTheEntryKindSays) {
    struct Case {
        const char* name;
        int index;
        pg::COLORREF ink;
        std::vector<int> rings; // distances from the edge
    };
    const pg::COLORREF Text = pg::GetSysColor(pg::COLOR_WINDOWTEXT) & 0xFFFFFF;
    for (const Case& C :
         {Case{"cascading entry", 1, 0x000000, {0, 1}}, Case{"command", 0, Text, {0, 1}}}) {
        SCOPED_TRACE(C.name);
        OpenFile();
        Click(CentreOf(File->ItemLinks(), C.index));
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        TdxBarItemControl* Control = File->ItemLinks().Items(C.index)->Control();
        ASSERT_EQ(Menu->SelectedControl(), Control);
        ASSERT_EQ(Manager->SelectedItem(), Control);
        TestSurface S(Menu->ClientWidth(), Menu->ClientHeight(), White);
        Menu->DrawSelectionFrame(S.DC());
        const pg::TRect R = Menu->GetItemRect(Control);
        const int MidX = (R.Left + R.Right) / 2, MidY = (R.Top + R.Bottom) / 2;
        for (int D = 0; D < 4; ++D) {
            const bool Ring = std::find(C.rings.begin(), C.rings.end(), D) != C.rings.end();
            const pg::COLORREF Want = Ring ? C.ink : White;
            EXPECT_EQ(S.At(R.Left + D, MidY), Want) << "left " << D;
            EXPECT_EQ(S.At(R.Right - 1 - D, MidY), Want) << "right " << D;
            EXPECT_EQ(S.At(MidX, R.Top + D), Want) << "top " << D;
            EXPECT_EQ(S.At(MidX, R.Bottom - 1 - D), Want) << "bottom " << D;
        }
        FileControl()->ControlInactivate(true);
        testsupport::PumpUntilIdle();
    }
}

// The selected entry's frame lies on the entry itself, also for an entry that begins a group:
// the separator above "&Save" stays outside it.
TEST_F(BarControlCustomizingTest, TheSelectionFrameOfAnEntryBeginningAGroupLeavesItsSeparatorOut) {
    OpenFile();
    Click(CentreOf(File->ItemLinks(), 2));
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    TdxBarItemControl* Control = File->ItemLinks().Items(2)->Control();
    ASSERT_EQ(Manager->SelectedItem(), Control);
    TestSurface S(Menu->ClientWidth(), Menu->ClientHeight(), White);
    Menu->DrawSelectionFrame(S.DC());
    const pg::TRect Entry = File->ItemLinks().Items(2)->ItemRect;
    const int MidX = (Entry.Left + Entry.Right) / 2;
    const pg::COLORREF Text = pg::GetSysColor(pg::COLOR_WINDOWTEXT) & 0xFFFFFF;
    EXPECT_EQ(S.At(MidX, Entry.Top), Text);
    EXPECT_EQ(S.At(MidX, Entry.Top + 1), Text);
    for (int Y = 0; Y < Entry.Top; ++Y)
        EXPECT_EQ(S.At(MidX, Y), White) << "above the entry at " << Y;
    FileControl()->ControlInactivate(true);
    testsupport::PumpUntilIdle();
}

// A drop on the separator before a group's first link puts the item before that link, not at
// the end of the bar or menu.
TEST_F(BarControlCustomizingTest, AnItemDroppedOnASeparatorGoesBeforeTheLinkAfterIt) {
    // The toolbar: B1 onto the separator before B3.
    {
        TdxBarItemControl* B3 = Tools->ItemLinks().Items(2)->Control();
        ASSERT_NE(B3, nullptr);
        const pg::TRect Sep = B3->SeparatorRect;
        ASSERT_FALSE(pg::IsRectEmpty(Sep));
        const pg::TPoint To = Tools->ItemLinks().BarControl()->ClientToScreen(
            {(Sep.Left + Sep.Right) / 2, (Sep.Top + Sep.Bottom) / 2});
        Drag(CentreOf(Tools->ItemLinks(), 0), To);
        EXPECT_EQ(ItemCaptions(Tools->ItemLinks()), (std::vector<std::string>{"B2", "B1", "B3"}));
    }
    // The menu: "&Open" onto the separator above "&Save".
    {
        OpenFile();
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        TdxBarItemLink* Save = File->ItemLinks().Items(2);
        const pg::TRect Row = Save->ItemRect;
        const pg::TRect WithSeparator = Menu->GetItemRectEx(Save->Control());
        ASSERT_LT(WithSeparator.Top, Row.Top);
        const pg::TPoint To =
            Menu->ClientToScreen({(Row.Left + Row.Right) / 2, (WithSeparator.Top + Row.Top) / 2});
        Drag(CentreOf(File->ItemLinks(), 0), To);
        EXPECT_EQ(ItemCaptions(File->ItemLinks()),
                  (std::vector<std::string>{"&Recent", "&Open", "&Save"}));
    }
}

// While customizing, a press on a disabled command takes the bar out of its active state (the
// keys and the mouse go where they would without it), and still selects the command.
TEST_F(BarControlCustomizingTest, APressOnADisabledCommandLeavesTheActiveStateAndSelectsIt) {
    Tools->ItemLinks().Items(1)->Item()->SetEnabled(false);
    testsupport::PumpUntilIdle();
    auto& W = *dynamic_cast<TdxBarControl*>(Tools->Control());
    Click(CentreOf(Tools->ItemLinks(), 0));
    ASSERT_TRUE(W.Active());
    Click(CentreOf(Tools->ItemLinks(), 1));
    EXPECT_FALSE(W.Active());
    EXPECT_EQ(Manager->SelectedItem(), Tools->ItemLinks().Items(1)->Control());
}

// While customizing, File's menu and the cascading Recent's are open when a timer's handler
// removes Recent's link or frees Recent: Recent's menu goes from the screen, what the manager
// holds selected is a control still shown, and the toolbar's button is then selected by a click.
TEST_F(BarControlCustomizingTest, ACascadingEntryThatGoesWhileItsMenuIsOpenLeavesNothingBehind) {
    for (const bool Free : {false, true}) {
        SCOPED_TRACE(Free ? "the item freed" : "the link removed");
        if (Recent == nullptr) {
            Recent = &Sub(File->ItemLinks(), "&Recent");
            Button(Recent->ItemLinks(), "&2 b.lib");
            File->ItemLinks().Move(File->ItemLinks().Count() - 1, 1);
            testsupport::PumpUntilIdle();
        }
        OpenFile();
        Click(CentreOf(File->ItemLinks(), 1));
        ASSERT_NE(MenuOf(*Recent), nullptr);
        const platform::core::HWND Opened = MenuOf(*Recent)->Handle();

        ASSERT_NO_FATAL_FAILURE(ChangeFromATimer([&] {
            if (Free)
                Form->FreeComponent(*Recent);
            else
                File->ItemLinks().Delete(1);
        }));

        EXPECT_FALSE(platform::core::IsWindow(Opened) && pw::IsWindowVisible(Opened))
            << "Recent's menu goes";
        if (TdxBarItemControl* Selected = Manager->SelectedItem()) {
            TCustomdxBarControl* W = Selected->Parent();
            ASSERT_NE(W, nullptr);
            EXPECT_TRUE(dxBarUnit().BarControlExists(W));
            EXPECT_TRUE(W->HasItemControl(Selected)) << "the selection is a control shown";
        }
        Click(CentreOf(Tools->ItemLinks(), 0));
        EXPECT_EQ(Manager->SelectedItem(), Tools->ItemLinks().Items(0)->Control());
        if (MenuOf(*File)) FileControl()->ControlInactivate(true);
        testsupport::PumpUntilIdle();
        if (!Free) Form->FreeComponent(*Recent);
        Recent = nullptr;
        Clock.Advance(1000);
        testsupport::PumpUntilIdle();
    }
}

// While customizing, File's menu is open when a timer's handler hides File's entry: the menu
// goes, and File, which heard of its opening, hears of its closing too.
TEST_F(BarControlCustomizingTest, AMenuWhoseEntryIsHiddenTellsItsSubItemItClosed) {
    int Popups = 0, CloseUps = 0;
    File->OnPopup = [&](platform::core::TObject*) { ++Popups; };
    File->OnCloseUp = [&](platform::core::TObject*) { ++CloseUps; };
    OpenFile();
    ASSERT_EQ(Popups, 1);
    ASSERT_EQ(CloseUps, 0);

    ASSERT_NO_FATAL_FAILURE(
        ChangeFromATimer([&] { Bar->ItemLinks().Items(0)->SetVisible(false); }));

    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_EQ(CloseUps, Popups) << "the menu closed unheard";
    Bar->ItemLinks().Items(0)->SetVisible(true);
    testsupport::PumpUntilIdle();
}

// A link without an item on a toolbar being customised: the links around it still drag and
// drop where the user lets them go, and the one without an item stays as it was.
TEST_F(BarControlCustomizingTest, ALinkWithoutAnItemLeavesTheOthersToDragAroundIt) {
    TdxBarItemLinks& Links = Tools->ItemLinks();
    Links.Add();
    Links.Loaded(true);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Links.Count(), 4);
    ASSERT_EQ(Links.VisibleItemCount(), 3);
    TdxBarItem* B3 = Links.Items(2)->Item();
    const pg::TRect First = Links.Items(0)->ItemRect;
    Drag(CentreOf(Links, 2),
         Links.BarControl()->ClientToScreen({First.Left + 2, (First.Top + First.Bottom) / 2}));
    ASSERT_EQ(Links.VisibleItemCount(), 3);
    EXPECT_EQ(Links.VisibleItems(0)->Item(), B3);
    EXPECT_EQ(Links.VisibleItems(1)->Item()->Caption(), "B1");
    EXPECT_EQ(Links.VisibleItems(2)->Item()->Caption(), "B2");
    int Empty = 0;
    for (int I = 0; I < Links.Count(); ++I)
        if (Links.Items(I)->Item() == nullptr) ++Empty;
    EXPECT_EQ(Empty, 1);
    Click(CentreOf(Links, 1));
    Manager->Customizing(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Links.VisibleItemCount(), 3);
}

// While customizing, Escape typed with the mouse held down on a toolbar's link lets the mouse go:
// the toolbar holds it no longer.
TEST_F(BarControlCustomizingTest, EscapeWithTheMouseHeldOnALinkLetsTheMouseGo) {
    const pg::TPoint Start = CentreOf(Tools->ItemLinks(), 0);
    Input.Press(Start);
    testsupport::PumpUntilIdle();
    TCustomdxBarControl* Active = TCustomdxBarControl::ActiveBarControl();
    ASSERT_NE(Active, nullptr);
    ASSERT_EQ(pw::GetCapture(), Active->Handle());
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_NE(pw::GetCapture(), Active->Handle());
    EXPECT_EQ(TdxBarItemDragging::Current(), nullptr);
    Input.Release(Start);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Manager->IsCustomizing());
}

} // namespace
} // namespace toolkit::bars
