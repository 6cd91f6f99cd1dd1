#include "toolkit/bars/windows/dx_bar_menu_control.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_backgrounds.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_item_control.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "toolkit/base/office11.h"

#include "platform/core/clock.h"
#include "platform/core/message_loop.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/graphics.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/input_state.h"
#include "platform/win/monitors.h"
#include "platform/win/painting.h"
#include "platform/win/play_sound.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// A form with a main-menu bar: "&File" holds "&Open", "&Save", a cascading "&Recent" (after a
// separator) and "E&xit"; "&Window" holds "&Tile".
class MenuControlTest : public MenuFormFixture {
protected:
    MenuControlTest() {
        MakeOffice11MainMenu();
        File = &Sub(Bar->ItemLinks(), "&File");
        Open = &Button(File->ItemLinks(), "&Open");
        Button(File->ItemLinks(), "&Save");
        Recent = &Sub(File->ItemLinks(), "&Recent");
        File->ItemLinks().Items(2)->SetBeginGroup(true);
        Button(Recent->ItemLinks(), "One");
        Button(File->ItemLinks(), "E&xit");
        Window = &Sub(Bar->ItemLinks(), "&Window");
        Button(Window->ItemLinks(), "&Tile");
        ShowMainMenu();
        pw::ClearPlayedSounds();
    }

    // The open menu windows, as the manager owns them.
    std::vector<TdxBarSubMenuControl*> Menus() const {
        std::vector<TdxBarSubMenuControl*> Result;
        for (int I = 0; I < Manager->ComponentCount(); ++I)
            if (auto* M = dynamic_cast<TdxBarSubMenuControl*>(Manager->Components(I)))
                Result.push_back(M);
        return Result;
    }
    void ClickFile() { ClickEntry(Bar->ItemLinks(), 0); }
    // File's menu opened by a click.
    void OpenFile() {
        ClickFile();
        ASSERT_NE(MenuOf(*File), nullptr);
    }
    // The pointer rests on "&Recent" in the open File menu for Ms milliseconds.
    void HoverRecent(int Ms) {
        Input.MoveTo(CentreOf(File->ItemLinks(), 2));
        testsupport::PumpUntilIdle();
        Wait(Ms);
    }
    // File's menu opened by a click and Recent's menu by the pointer resting on its entry.
    void OpenRecent() {
        ASSERT_NO_FATAL_FAILURE(OpenFile());
        HoverRecent(400);
        ASSERT_NE(MenuOf(*Recent), nullptr);
    }
    void Wait(int Ms) {
        Clock.Advance(Ms);
        testsupport::PumpUntilIdle();
    }
    // The program frees the sub-item File, or Recent, and the fixture forgets it.
    void FreeFile() {
        Form->FreeComponent(*std::exchange(File, nullptr));
        testsupport::PumpUntilIdle();
    }
    void FreeRecent() {
        Form->FreeComponent(*std::exchange(Recent, nullptr));
        testsupport::PumpUntilIdle();
    }
    // Open's command counted in Opens, with the number of menus open while it runs.
    void CountOpens() {
        Open->OnClick = [this](pc::TObject*) {
            ++Opens;
            MenusInside = Menus().size();
        };
    }
    // A menu window of the manager's, made by hand, showing Links at a point beside an owner of
    // the given size.
    TdxBarSubMenuControl& ShowMenuAt(TdxBarItemLinks& Links, pg::TPoint At, int OwnerWidth,
                                     int OwnerHeight) {
        auto Owned = std::make_unique<TdxBarSubMenuControl>(Manager);
        TdxBarSubMenuControl& Menu = *Owned;
        Manager->InsertComponent(std::move(Owned));
        Menu.SetItemLinks(&Links);
        Menu.OwnerWidth = OwnerWidth;
        Menu.OwnerHeight = OwnerHeight;
        Menu.SetBounds(At.X, At.Y, 0, 0);
        Menu.Show();
        testsupport::PumpUntilIdle();
        return Menu;
    }

    TdxBarSubItem* File = nullptr;
    TdxBarSubItem* Recent = nullptr;
    TdxBarSubItem* Window = nullptr;
    TdxBarButton* Open = nullptr;
    int Opens = 0;
    std::size_t MenusInside = 99;
};

TEST_F(MenuControlTest, ClickingFileThenOpenRunsTheCommandOnceWithTheMenuClosed) {
    CountOpens();
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
    // Opened below its entry.
    const pg::TRect Entry = BarWindow().GetItemScreenRect(Bar->ItemLinks().Items(0)->Control());
    EXPECT_EQ(Menu->Left(), Entry.Left);
    EXPECT_EQ(Menu->Top(), Entry.Bottom);

    ClickEntry(File->ItemLinks(), 0);
    EXPECT_EQ(Opens, 1);
    EXPECT_EQ(MenusInside, 0u);
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(pw::PlayedSounds(), (std::vector<std::string>{"MenuPopup", "MenuCommand"}));
    EXPECT_FALSE(BarWindow().Active());
}

TEST_F(MenuControlTest, PressingFileDraggingToOpenAndReleasingRunsTheCommandOnce) {
    CountOpens();
    Input.MoveTo(CentreOf(Bar->ItemLinks(), 0));
    Input.Press(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(*File), nullptr) << "the menu opens on the press";
    Input.MoveTo(CentreOf(File->ItemLinks(), 0));
    Input.Release(CentreOf(File->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Opens, 1);
    EXPECT_EQ(MenusInside, 0u);
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(pw::PlayedSounds(), (std::vector<std::string>{"MenuPopup", "MenuCommand"}));
}

// The form goes with a menu open: its sub-item's links go before the manager that owns the menu
// window, and neither may leave the other pointing at freed memory (the sanitizer watches).
TEST_F(MenuControlTest, FreeingTheFormWithAMenuOpenFreesEverythingOnce) {
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    // The menu goes with its entry: only its window is asked about afterwards.
    const pc::HWND MenuWindow = Menu->Handle();
    Form->FreeComponent(*File);
    EXPECT_FALSE(pw::IsWindowVisible(MenuWindow)) << "a menu whose links went hides";
    FRoot.reset();
    Bar = nullptr;
    testsupport::PumpUntilIdle();
}

TEST_F(MenuControlTest, HoveringTheBarOnlyHighlightsUntilAClickThenMovesTheOpenMenu) {
    Input.MoveTo(CentreOf(Bar->ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menus().empty());
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    EXPECT_TRUE(BarWindow().Active());
    EXPECT_TRUE(BarWindow().MenusOpen);
    Input.MoveTo(CentreOf(Bar->ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_TRUE(BarWindow().Active());
    EXPECT_TRUE(BarWindow().MenusOpen);
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(1)->Control());
    ASSERT_NE(MenuOf(*Window), nullptr);
    EXPECT_EQ(Menus().size(), 1u);
}

TEST_F(MenuControlTest, ANestedMenuOpensAfter400MsOfHoverAndLeavingFirstCancelsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    HoverRecent(399);
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    Wait(1);
    TdxBarSubMenuControl* Nested = MenuOf(*Recent);
    ASSERT_NE(Nested, nullptr);
    EXPECT_EQ(Nested->ParentBarControl(), MenuOf(*File));
    EXPECT_EQ(MenuOf(*File)->SubMenuControl(), Nested);
    // Beside its entry, on the right.
    const pg::TRect Entry = MenuOf(*File)->GetItemScreenRect(File->ItemLinks().Items(2)->Control());
    EXPECT_EQ(Nested->Left(), Entry.Right);

    // Away to Open and back before the delay: the close was immediate and no open waits.
    Input.MoveTo(CentreOf(File->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    Wait(400);
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    HoverRecent(200);
    Input.MoveTo(CentreOf(File->ItemLinks(), 3));
    testsupport::PumpUntilIdle();
    Wait(1000);
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    EXPECT_EQ(Menus().size(), 1u);
}

TEST_F(MenuControlTest, EscapeClosesOnlyTheMenuAndKeepsItsEntrySelected) {
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    pc::SendMessage(Menu->Handle(), pw::WM_KEYDOWN, pw::VK_ESCAPE, 0);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(0)->Control());
}

// A second press on the entry whose menu is open puts the menu away and the bar out of use, in
// every look: the keys go back to the form and the mouse only highlights the entries again.
TEST_F(MenuControlTest, ASecondPressOnTheOpenEntryClosesItsMenuAndEndsTheBarsUse) {
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsOffice11}) {
        SCOPED_TRACE(static_cast<int>(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        ASSERT_NO_FATAL_FAILURE(OpenFile());
        ASSERT_TRUE(BarWindow().Active());
        // Later than a double click.
        pc::RunFor(Clock, pc::Millis(pw::GetDoubleClickTime() + 1));
        Input.Click(CentreOf(Bar->ItemLinks(), 0));
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Menus().empty());
        EXPECT_FALSE(BarWindow().Active());
        EXPECT_FALSE(BarWindow().MenusOpen);
        EXPECT_EQ(Manager->MenuModeToolbar(), nullptr);
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        // Hovering the next entry opens nothing now.
        Input.MoveTo(CentreOf(Bar->ItemLinks(), 1));
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Menus().empty());
        // A third press opens the menu again.
        pc::RunFor(Clock, pc::Millis(pw::GetDoubleClickTime() + 1));
        ClickFile();
        EXPECT_NE(MenuOf(*File), nullptr);
        CloseMenus();
        ASSERT_TRUE(Menus().empty());
    }
}

// The work area is set small; the menu of "&Recent" opens at a corner with an owner of the
// given size.
struct PlacementCase {
    const char* Name;
    pg::TRect Work;
    pg::TPoint At;
    int OwnerWidth, OwnerHeight;
    bool FlipsHorz, FlipsVert;
};

TEST_F(MenuControlTest, PlacementFlipsToTheSideWithMoreRoomAndStaysInTheWorkArea) {
    const PlacementCase Cases[] = {
        {"right edge, more room left", {0, 0, 400, 700}, {350, 100}, 120, 0, true, false},
        {"right edge, no owner", {0, 0, 400, 700}, {350, 100}, 0, 0, false, false},
        {"bottom, more room above", {0, 0, 800, 300}, {100, 280}, 0, 20, false, true},
        {"bottom, more room below", {0, 0, 800, 300}, {100, 60}, 0, 20, false, false},
        {"middle", {0, 0, 800, 700}, {100, 100}, 120, 0, false, false},
    };
    for (const PlacementCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        pw::SetMonitors({{C.Work, C.Work}});
        TdxBarSubMenuControl& Menu =
            ShowMenuAt(File->ItemLinks(), C.At, C.OwnerWidth, C.OwnerHeight);
        const pg::TSize Size = Menu.MeasureSize();
        ASSERT_LT(Size.cy, 200);
        if (C.FlipsHorz) {
            EXPECT_EQ(Menu.Left(), C.At.X - C.OwnerWidth - Size.cx);
        } else {
            EXPECT_EQ(Menu.Left(), std::min(C.At.X, C.Work.Right - Size.cx));
        }
        if (C.FlipsVert) {
            EXPECT_EQ(Menu.Top(), C.At.Y - C.OwnerHeight - Size.cy);
        } else {
            EXPECT_EQ(Menu.Top(), C.At.Y);
        }
        EXPECT_LE(Menu.Left() + Menu.Width(), C.Work.Right);
        EXPECT_LE(Menu.Top() + Menu.Height(), C.Work.Bottom);
        EXPECT_GE(Menu.Left(), C.Work.Left);
        Menu.HideAndFree();
        testsupport::PumpUntilIdle();
        EXPECT_TRUE(Menus().empty());
    }
}

// A menu that would start above the work area moves down into it whole; only one that flipped
// upward over its owner keeps its bottom there and loses the rows above the work area.
TEST_F(MenuControlTest, AMenuAboveTheWorkAreaLosesHeightOnlyWhenItFlipped) {
    const auto Open = [this](pg::TPoint At, int OwnerHeight) -> TdxBarSubMenuControl& {
        return ShowMenuAt(File->ItemLinks(), At, 0, OwnerHeight);
    };
    {
        pw::SetMonitors({{{0, 100, 800, 700}, {0, 100, 800, 700}}});
        TdxBarSubMenuControl& Menu = Open({100, 90}, 0);
        const int Height = Menu.MeasureSize().cy;
        EXPECT_EQ(Menu.Top(), 100);
        EXPECT_EQ(Menu.Height(), Height);
        Menu.HideAndFree();
        testsupport::PumpUntilIdle();
    }
    {
        // Too little room below the owner: the menu flips above it and pokes 10 pixels out of
        // the top of the work area.
        const int Height = [&] {
            pw::SetMonitors({{{0, 0, 800, 700}, {0, 0, 800, 700}}});
            TdxBarSubMenuControl& Probe = Open({100, 100}, 0);
            const int H = Probe.MeasureSize().cy;
            Probe.HideAndFree();
            testsupport::PumpUntilIdle();
            return H;
        }();
        const pg::TRect Work{0, 400 - 20 - Height + 10, 800, 410};
        pw::SetMonitors({{Work, Work}});
        TdxBarSubMenuControl& Menu = Open({100, 400}, 20);
        EXPECT_EQ(Menu.Top(), Work.Top);
        EXPECT_EQ(Menu.Top() + Menu.Height(), 400 - 20);
        EXPECT_EQ(Menu.Height(), Height - 10);
        Menu.HideAndFree();
        testsupport::PumpUntilIdle();
    }
    EXPECT_TRUE(Menus().empty());
}

TEST_F(MenuControlTest, ASubMenuNearTheRightEdgeOpensOnItsOwnersLeft) {
    pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 460, 768}}});
    Form->SetBounds(300, 0, 160, 300);
    testsupport::PumpUntilIdle();
    ClickFile();
    TdxBarSubMenuControl* FileMenu = MenuOf(*File);
    ASSERT_NE(FileMenu, nullptr);
    Input.MoveTo(CentreOf(File->ItemLinks(), 2));
    Wait(400);
    TdxBarSubMenuControl* Nested = MenuOf(*Recent);
    ASSERT_NE(Nested, nullptr);
    EXPECT_LE(Nested->Left() + Nested->Width(), FileMenu->Left() + FileMenu->Width());
    const pg::TRect Entry = FileMenu->GetItemScreenRect(File->ItemLinks().Items(2)->Control());
    EXPECT_EQ(Nested->Left() + Nested->Width(), Entry.Left);
}

// While customizing, the selected entry of a menu that opens a menu of its own wears two
// inverted outlines, which show on whatever face the entry has; a command keeps the plain frame.
TEST_F(MenuControlTest, WhileCustomizingASelectedCascadingEntryIsFramedInverted) {
    Manager->Customizing(true);
    testsupport::PumpUntilIdle();
    Bar->ItemLinks().Items(0)->Control()->ControlActivate(true);
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    TdxBarItemControl* RecentControl = File->ItemLinks().VisibleItems(2)->Control();
    auto Select = [&](TdxBarItemControl* Control) {
        Menu->SetSelectedControl(Control);
        Menu->Repaint();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(Manager->SelectedItem(), Control);
    };
    Select(RecentControl);
    // The inner ring, one pixel inside the entry's edge, inverts the selected face, which goes
    // on inside it: across the entry's right end (above the arrow, which lies on the face next
    // to the ring at mid-height) and down from its top.
    const pg::TRect R = Menu->GetItemRect(RecentControl);
    const int Y = (R.Top + R.Bottom) / 2, X = R.Left + (R.Right - R.Left) * 3 / 4;
    const int AboveArrow = R.Top + 3;
    EXPECT_EQ(ClientPixel(*Menu, R.Right - 2, AboveArrow),
              ~ClientPixel(*Menu, R.Right - 3, AboveArrow) & 0xFFFFFF);
    // Down from its top, beside the glyph: further right, the row's group line runs along the
    // ring's row of the 5-pixel gap.
    const int Beside = R.Left + 5;
    EXPECT_EQ(ClientPixel(*Menu, Beside, R.Top + 1),
              ~ClientPixel(*Menu, Beside, R.Top + 2) & 0xFFFFFF);
    // The outer ring is no frame in the text colour either.
    const pg::COLORREF Text = pg::GetSysColor(pg::COLOR_WINDOWTEXT);
    EXPECT_NE(ClientPixel(*Menu, R.Right - 1, Y), Text);
    EXPECT_NE(ClientPixel(*Menu, X, R.Top), Text);
    // A command selected instead has the plain frame, and the entry none.
    Select(File->ItemLinks().VisibleItems(0)->Control());
    const pg::TRect O = Menu->GetItemRect(File->ItemLinks().VisibleItems(0)->Control());
    EXPECT_EQ(ClientPixel(*Menu, O.Right - 1, (O.Top + O.Bottom) / 2), Text);
    EXPECT_NE(ClientPixel(*Menu, R.Right - 2, AboveArrow),
              ~ClientPixel(*Menu, R.Right - 3, AboveArrow) & 0xFFFFFF);
    EndCustomizing();
}

// A menu is as wide as its widest row and as high as its rows: the rows fill the area inside
// the frame, with the same margin below the last row as above the first, in each look.
TEST_F(MenuControlTest, TheMenuFitsItsRowsExactly) {
    struct Case {
        TdxBarManagerStyle Style;
        int Margin;
    };
    for (const Case& C : {Case{bmsStandard, 2}, Case{bmsFlat, 1}, Case{bmsOffice11, 1}}) {
        SCOPED_TRACE(static_cast<int>(C.Style));
        Manager->SetStyle(C.Style);
        testsupport::PumpUntilIdle();
        Input.MoveTo({600, 250});
        ClickFile();
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        TdxBarItemLinks& Links = File->ItemLinks();
        int Widest = 0;
        for (int I = 0; I < Links.VisibleItemCount(); ++I)
            Widest = std::max(Widest, Links.VisibleItems(I)->Control()->GetWidth());
        const pg::TRect First = Links.VisibleItems(0)->ItemRect;
        const pg::TRect Last = Links.VisibleItems(Links.VisibleItemCount() - 1)->ItemRect;
        EXPECT_EQ(First.Width(), Widest);
        EXPECT_EQ(First.Left, C.Margin);
        EXPECT_EQ(Menu->ClientWidth() - First.Right, C.Margin);
        EXPECT_EQ(First.Top, C.Margin);
        EXPECT_EQ(Menu->ClientHeight() - Last.Bottom, C.Margin);
        // Within the one-pixel frame of the window.
        EXPECT_EQ(Menu->Width(), Menu->ClientWidth() + 2);
        EXPECT_EQ(Menu->Height(), Menu->ClientHeight() + 2);
        // The last row is drawn: the caption "E&xit" leaves its ink inside it.
        int Ink = 0;
        for (int Y = Last.Top; Y < Last.Bottom; ++Y)
            for (int X = Last.Left; X < Last.Right; ++X)
                Ink += IsInk(ClientPixel(*Menu, X, Y));
        EXPECT_GT(Ink, 10);
        CloseMenus();
    }
}

TEST_F(MenuControlTest, AnEmptyMenuIs100PixelsWide) {
    auto& Empty = Sub(Bar->ItemLinks(), "&Empty");
    auto Owned = std::make_unique<TdxBarSubMenuControl>(Manager);
    TdxBarSubMenuControl& Menu = *Owned;
    Manager->InsertComponent(std::move(Owned));
    Menu.SetItemLinks(&Empty.ItemLinks());
    Menu.SetBounds(10, 10, 0, 0);
    Menu.Show();
    EXPECT_EQ(Menu.MeasureSize().cx, 100);
    EXPECT_EQ(Menu.Width(), 100);
    Menu.HideAndFree();
}

// A menu that flipped to the other side of its owner for lack of room stays there when it is
// laid out again with a longer entry: it grows away from its owner, never over it.
TEST_F(MenuControlTest, AFlippedMenuStaysOnItsSideWhenItGrows) {
    struct Case {
        const char* Name;
        pg::TRect Work;
        pg::TPoint At;
        int OwnerWidth, OwnerHeight;
    };
    const Case Cases[] = {
        {"flipped left", {0, 0, 600, 700}, {550, 100}, 120, 0},
        {"flipped up", {0, 0, 800, 300}, {100, 280}, 0, 20},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        pw::SetMonitors({{C.Work, C.Work}});
        TdxBarSubMenuControl& Menu =
            ShowMenuAt(File->ItemLinks(), C.At, C.OwnerWidth, C.OwnerHeight);
        const pg::TRect Before = Menu.BoundsRect();
        TdxBarButton& Longer = Button(File->ItemLinks(), "A much longer entry than the others");
        Menu.RefreshLayout();
        testsupport::PumpUntilIdle();
        const pg::TRect After = Menu.BoundsRect();
        ASSERT_GT(After.Width(), Before.Width());
        ASSERT_GT(After.Height(), Before.Height());
        if (C.OwnerWidth != 0) {
            EXPECT_EQ(After.Right, C.At.X - C.OwnerWidth);
            EXPECT_EQ(After.Top, C.At.Y);
        } else {
            EXPECT_EQ(After.Bottom, C.At.Y - C.OwnerHeight);
            EXPECT_EQ(After.Left, C.At.X);
        }
        Menu.HideAndFree();
        testsupport::PumpUntilIdle();
        Form->FreeComponent(Longer);
    }
}

// The rows' metrics come from the painter for menus and follow the menu's font.
TEST_F(MenuControlTest, TheRowMetricsComeFromThePainterAndFollowTheFont) {
    struct Case {
        const char* Name;
        TdxBarManagerStyle Style;
        int Grown;
        int ReferenceGlyphSize;
    };
    const Case Cases[] = {{"standard", bmsStandard, 0, 19}, {"office 2003", bmsOffice11, 1, 20}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Manager->SetStyle(C.Style);
        testsupport::PumpUntilIdle();
        ClickFile();
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        const auto TextHeight = [&] {
            pf::TBitmap B;
            B.Canvas().Font().Assign(Menu->Font());
            return B.Canvas().TextHeight("0");
        };
        for (const int Size : {0, 20}) {
            if (Size != 0) Menu->Font().SetSize(Size);
            EXPECT_EQ(Menu->TextSize(), TextHeight() + 6 + C.Grown) << Size;
            EXPECT_EQ(Menu->WidthMetric(), Menu->TextSize() / 4 * 3 + 1) << Size;
            EXPECT_EQ(Menu->ReferenceGlyphSize(), C.ReferenceGlyphSize);
            EXPECT_GT(Menu->ExpandButtonHeight(), 0);
        }
        CloseMenus();
    }
}

// The menu window is of its own class, which saves what it covers and takes double clicks.
TEST_F(MenuControlTest, MenusAndToolbarsAreOfTheirOwnWindowClasses) {
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    const std::pair<pw::HWND, pw::UINT> Cases[] = {
        {Menu->Handle(), 0x082B},
        {BarWindow().Handle(), 0x000B},
    };
    for (const auto& [Window, Style] : Cases) {
        pw::WNDCLASS Class;
        ASSERT_TRUE(pw::GetClassInfo(pw::GetClassName(Window), &Class));
        EXPECT_EQ(Class.style, Style) << pw::GetClassName(Window);
    }
    const auto Style =
        pw::GetWindowLong(Menu->Handle(), pw::GWL_STYLE) & ~std::intptr_t{pw::WS_VISIBLE};
    EXPECT_EQ(Style & 0xFFFF0000, 0x86000000);
    CloseMenus();
}

TEST_F(MenuControlTest, AnOpenFileMenuIsPaintedInTheBlueScheme) {
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    testsupport::PumpUntilIdle();
    testsupport::TempFolder Temp("menu_control_");
    const auto Path = std::filesystem::path(Temp.Path()) / "office2003_blue_file_menu.png";
    ASSERT_TRUE(testsupport::SaveWindowPng(Menu->Handle(), Path.string()));
    EXPECT_TRUE(std::filesystem::exists(Path));
    const auto Surface = pw::WindowSurface(Menu->Handle());
    auto At = [&](int X, int Y) { return pg::PixelToColor(Surface->Pixel(X, Y) & 0xFFFFFF); };
    const pg::TPoint Client = Menu->ClientToScreen({0, 0}), Origin = Menu->WindowToScreen({0, 0});
    const int DX = Client.X - Origin.X, DY = Client.Y - Origin.Y;
    // Some text ink in the Open row, and a light menu face right of the captions.
    const pg::TRect Row = File->ItemLinks().Items(0)->ItemRect;
    bool Ink = false;
    for (int X = Row.Left; X < Row.Right && !Ink; ++X)
        for (int Y = Row.Top; Y < Row.Bottom && !Ink; ++Y) {
            const pg::COLORREF C = At(X + DX, Y + DY);
            Ink = pg::GetRValue(C) < 64 && pg::GetGValue(C) < 64 && pg::GetBValue(C) < 64;
        }
    EXPECT_TRUE(Ink);
    const pg::COLORREF Face = At(Row.Right - 4 + DX, (Row.Top + Row.Bottom) / 2 + DY);
    EXPECT_GT(pg::GetRValue(Face), 200);
    EXPECT_GT(pg::GetGValue(Face), 200);
    // The frame is not the face.
    EXPECT_NE(At(0, Menu->Height() / 2), Face);
}

// A command row draws its caption once, in the caption column: the glyph cell of a command
// without a glyph stays clear of text.
TEST_F(MenuControlTest, AMenuCommandShowsItsCaptionOnlyInTheCaptionColumn) {
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    testsupport::PumpUntilIdle();
    const auto Surface = pw::WindowSurface(Menu->Handle());
    const pg::TPoint Client = Menu->ClientToScreen({0, 0}), Origin = Menu->WindowToScreen({0, 0});
    const int DX = Client.X - Origin.X, DY = Client.Y - Origin.Y;
    // The columns of a row's text ink (near black), in client coordinates.
    auto InkColumns = [&](const pg::TRect& Row) {
        std::vector<int> Columns;
        for (int X = Row.Left; X < Row.Right; ++X)
            for (int Y = Row.Top; Y < Row.Bottom; ++Y) {
                const pg::COLORREF C = pg::PixelToColor(Surface->Pixel(X + DX, Y + DY) & 0xFFFFFF);
                if (pg::GetRValue(C) < 64 && pg::GetGValue(C) < 64 && pg::GetBValue(C) < 64) {
                    Columns.push_back(X);
                    break;
                }
            }
        return Columns;
    };
    for (int I : {0, 1, 3}) {
        const pg::TRect Row = File->ItemLinks().Items(I)->ItemRect;
        const std::vector<int> Ink = InkColumns(Row);
        ASSERT_FALSE(Ink.empty()) << "row " << I;
        EXPECT_GT(Ink.front(), Row.Left + Row.Height()) << "row " << I;
    }
}

// A hot menu entry and the menu-bar entry whose menu is open or that is hot show their captions
// in the normal text colour: the selection colours of the scheme are light, and white text on
// them is hard to read. Each case leaves one selected row; its caption column must hold dark
// ink and nothing near white (no face of the blue scheme is). The pictures stay with
// QUINTARON_KEEP_TEST_FILES.
enum class Selection { HotMenuEntry, FileOpenedByClick, FileHeldPressed, FileHovered };
struct SelectionCase {
    const char* Name;
    Selection What;
};
void PrintTo(const SelectionCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SelectedCaptionTest : public MenuControlTest,
                            public ::testing::WithParamInterface<SelectionCase> {
protected:
    // The links that hold the selected row, its first.
    TdxBarItemLinks& Select(Selection What) {
        const pg::TPoint FileEntry = CentreOf(Bar->ItemLinks(), 0);
        switch (What) {
        case Selection::HotMenuEntry:
            ClickFile();
            Input.MoveTo(CentreOf(File->ItemLinks(), 0));
            break;
        case Selection::FileOpenedByClick:
            ClickFile();
            break;
        case Selection::FileHeldPressed:
            Input.MoveTo(FileEntry);
            Input.Press(FileEntry);
            break;
        case Selection::FileHovered:
            Input.MoveTo(FileEntry);
            break;
        }
        testsupport::PumpUntilIdle();
        return What == Selection::HotMenuEntry ? File->ItemLinks() : Bar->ItemLinks();
    }
};

TEST_P(SelectedCaptionTest, IsDarkOnTheLightSelectionColours) {
    TdxBarItemLinks& Links = Select(GetParam().What);
    const bool InMenu = GetParam().What == Selection::HotMenuEntry;
    TCustomdxBarControl* Window = Links.BarControl();
    ASSERT_NE(Window, nullptr);
    ASSERT_EQ(Window->SelectedControl(), Links.Items(0)->Control());
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    EXPECT_EQ(Menu != nullptr, GetParam().What != Selection::FileHovered);

    testsupport::TempFolder Temp("menu_colors_");
    ASSERT_FALSE(Temp.Path().empty());
    const std::string Name = std::string("office2003_blue_") + GetParam().Name;
    ASSERT_TRUE(testsupport::SaveWindowPng(Form->Handle(), Temp.PathOf(Name + "_form.png")));
    if (Menu != nullptr) {
        ASSERT_TRUE(testsupport::SaveWindowPng(Menu->Handle(), Temp.PathOf(Name + "_menu.png")));
    }

    const auto Surface = pw::WindowSurface(Window->Handle());
    const pg::TPoint Client = Window->ClientToScreen({0, 0});
    const pg::TPoint Origin = Window->WindowToScreen({0, 0});
    // The caption column inside the row's frame: right of the glyph square in a menu.
    const pg::TRect Row = Links.Items(0)->ItemRect;
    const int Left = InMenu ? Row.Left + Row.Height() + 2 : Row.Left + 2;
    int Dark = 0, White = 0;
    for (int X = Left; X < Row.Right - 2; ++X)
        for (int Y = Row.Top + 2; Y < Row.Bottom - 2; ++Y) {
            const pg::COLORREF P = pg::PixelToColor(
                Surface->Pixel(X + Client.X - Origin.X, Y + Client.Y - Origin.Y) & 0xFFFFFF);
            const int R = pg::GetRValue(P), G = pg::GetGValue(P), B = pg::GetBValue(P);
            if (R < 64 && G < 64 && B < 64) ++Dark;
            if (R > 245 && G > 245 && B > 245) ++White;
        }
    EXPECT_GT(Dark, 10);
    EXPECT_EQ(White, 0);
    Input.Release(CentreOf(Bar->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Office2003, SelectedCaptionTest,
    ::testing::Values(SelectionCase{"hot_menu_entry", Selection::HotMenuEntry},
                      SelectionCase{"file_opened_by_click", Selection::FileOpenedByClick},
                      SelectionCase{"file_held_pressed", Selection::FileHeldPressed},
                      SelectionCase{"file_hovered", Selection::FileHovered}),
    [](const ::testing::TestParamInfo<SelectionCase>& Info) {
        return std::string(Info.param.Name);
    });

} // namespace
} // namespace toolkit::bars

namespace toolkit::bars {
namespace {

namespace pg = platform::gdi;
namespace pw = platform::win;

// The arrow of a cascading row is as large as the painter makes arrows for the menu's row
// height: in the classic look (row height less 6, halved) it reaches that many pixels from its
// tip to its base, not the toolbar's small arrow.
TEST_F(MenuControlTest, ACascadingRowDrawsItsArrowAtTheMenusArrowSize) {
    Manager->SetStyle(bmsStandard);
    testsupport::PumpUntilIdle();
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    const int Size = Menu->GetArrowSize();
    ASSERT_EQ(Size, (Menu->TextSize() - 6) / 2);
    ASSERT_GT(Size, 4);
    const pg::TRect Row = File->ItemLinks().Items(2)->ItemRect;
    // The ink of the arrow in the row's arrow column: its width is the arrow's size.
    int Left = Row.Right, Right = Row.Left - 1;
    for (int Y = Row.Top; Y < Row.Bottom; ++Y)
        for (int X = Row.Right - Menu->WidthMetric(); X < Row.Right; ++X)
            if (IsInk(ClientPixel(*Menu, X, Y))) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
            }
    EXPECT_EQ(Right - Left + 1, Size);
}

// A menu over a background bitmap paints double-buffered; one without paints straight.
TEST_F(MenuControlTest, AMenuOverTheManagersSubMenuBitmapPaintsDoubleBuffered) {
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    EXPECT_FALSE(MenuOf(*File)->DoubleBuffered);
    // Escape keeps "File" selected in menu mode; Down opens its menu anew.
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    ASSERT_EQ(MenuOf(*File), nullptr);
    Manager->Backgrounds()->SubMenu().SetSize(8, 8);
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    ASSERT_NE(MenuOf(*File), nullptr);
    EXPECT_TRUE(MenuOf(*File)->DockHasBackground());
    EXPECT_TRUE(MenuOf(*File)->DoubleBuffered);
}

// On the left with its captions unturned, the menu bar's entries are as wide as their captions
// and stand centred in its column: the menu of the narrower "&File" opens right beside the entry
// as drawn, as it opens right under it on top.
TEST_F(MenuControlTest, OnTheLeftAnUnturnedMenuBarOpensAMenuRightBesideItsEntry) {
    Bar->SetRotateWhenVertical(false);
    Bar->SetDockingStyle(dsLeft);
    testsupport::PumpUntilIdle();
    ASSERT_LT(Bar->ItemLinks().VisibleItems(0)->ItemRect.Width(),
              Bar->ItemLinks().VisibleItems(1)->ItemRect.Width());
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    // Where the open entry's face ends, as drawn: in from the bar's right edge across its
    // middle, the first pixel that is not the bar's own face.
    TdxBarControl& W = BarWindow();
    const pg::TRect Entry = Bar->ItemLinks().VisibleItems(0)->ItemRect;
    const int Y = (Entry.Top + Entry.Bottom) / 2;
    int Right = W.ClientWidth() - 1;
    const pg::COLORREF Face = ClientPixel(W, Right, Y);
    while (Right > 0 && ClientPixel(W, Right - 1, Y) == Face)
        --Right;
    ASSERT_LT(Right, W.ClientWidth());
    EXPECT_EQ(Menu->Left(), W.ClientToScreen({Right, 0}).X);
    CloseMenus();
}

// A nested menu opens with its first row level with its entry's row, whether or not the entry
// begins a group: the separator drawn above "&Recent" does not lift the menu.
TEST_F(MenuControlTest, ANestedMenuOpensLevelWithItsEntrysRow) {
    for (const bool Group : {false, true}) {
        SCOPED_TRACE(Group ? "beginning a group" : "no group");
        File->ItemLinks().Items(2)->SetBeginGroup(Group);
        Clock.Advance(pw::GetDoubleClickTime() + 1);
        ClickFile();
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        HoverRecent(400);
        TdxBarSubMenuControl* Nested = MenuOf(*Recent);
        ASSERT_NE(Nested, nullptr);
        const pg::TRect Entry = File->ItemLinks().Items(2)->ItemRect;
        const pg::TRect First = Recent->ItemLinks().Items(0)->ItemRect;
        EXPECT_EQ(Nested->ClientToScreen({0, First.Top}).Y, Menu->ClientToScreen({0, Entry.Top}).Y);
        Menu->HideAll();
        testsupport::PumpUntilIdle();
        ASSERT_EQ(MenuOf(*File), nullptr);
    }
}

// In the Standard and Enhanced looks a menu row whose sub-menu is open shows the highlight over
// its text area, from just after its glyph column to its right end, and the glyph column beside it
// stays unhighlighted; the caption is in the highlight text's colour, and the arrow stands out.
TEST_F(MenuControlTest, InTheClassicLooksAnOpenSubMenuRowHighlightsItsTextAreaOnly) {
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsEnhanced}) {
        SCOPED_TRACE(Style == bmsStandard ? "Standard" : "Enhanced");
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        ClickFile();
        TdxBarSubMenuControl* Menu = MenuOf(*File);
        ASSERT_NE(Menu, nullptr);
        Input.MoveTo(CentreOf(File->ItemLinks(), 2));
        testsupport::PumpUntilIdle();
        pc::RunFor(Clock, 500);
        testsupport::PumpUntilIdle();
        ASSERT_NE(MenuOf(*Recent), nullptr);
        const pg::TRect R = File->ItemLinks().Items(2)->ItemRect;
        const int H = R.Bottom - R.Top;
        const pg::COLORREF Highlight = pg::GetSysColor(pg::COLOR_HIGHLIGHT);
        const pg::COLORREF HighlightText = pg::GetSysColor(pg::COLOR_HIGHLIGHTTEXT);
        EXPECT_NE(ClientPixel(*Menu, R.Left + H / 2, R.Top + H / 2), Highlight)
            << "the glyph column";
        EXPECT_EQ(ClientPixel(*Menu, R.Left + H + 2, R.Top + 1), Highlight) << "the text area";
        EXPECT_EQ(ClientPixel(*Menu, R.Right - 2, R.Top + 1), Highlight) << "its right end";
        int Caption = 0, Arrow = 0;
        for (int Y = R.Top + 1; Y < R.Bottom - 1; ++Y) {
            for (int X = R.Left + H + 2; X < R.Right - H; ++X)
                Caption += ClientPixel(*Menu, X, Y) == HighlightText;
            for (int X = R.Right - H; X < R.Right - 1; ++X)
                Arrow += ClientPixel(*Menu, X, Y) != Highlight;
        }
        EXPECT_GE(Caption, 10) << "the caption in the highlight text's colour";
        EXPECT_GE(Arrow, 3) << "the arrow";
        CloseEveryMenu();
        // The next click on File is a click of its own, not the second of a double click.
        Wait(1000);
    }
}

// Escape out of a menu of the menu bar leaves the bar with its entry selected but no menu open:
// pointing at the next entry then opens nothing.
TEST_F(MenuControlTest, AfterEscapeOutOfAMenuPointingAtTheNextEntryOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(Menus().empty());
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(0)->Control());
    EXPECT_FALSE(BarWindow().MenusOpen);
    Input.MoveTo(CentreOf(Bar->ItemLinks(), 1));
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menus().empty());
    CloseEveryMenu();
}

// Left in a nested menu goes back one level: the nested menu closes, the menu it hangs from
// stays open with the cascading entry still selected.
TEST_F(MenuControlTest, LeftInANestedMenuClosesOnlyItAndKeepsItsEntrySelected) {
    ASSERT_NO_FATAL_FAILURE(OpenRecent());
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Left);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    ASSERT_NE(MenuOf(*File), nullptr);
    EXPECT_EQ(MenuOf(*File)->SelectedControl(), File->ItemLinks().Items(2)->Control());
    EXPECT_EQ(Menus().size(), 1u);
    CloseEveryMenu();
}

// Escape in a nested menu closes only it: the menu it hangs from stays open with the cascading
// entry selected, and a second Escape closes that one, leaving the bar's entry selected.
TEST_F(MenuControlTest, EscapeInANestedMenuClosesOnlyItAndKeepsItsEntrySelected) {
    ASSERT_NO_FATAL_FAILURE(OpenRecent());
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    ASSERT_NE(MenuOf(*File), nullptr);
    EXPECT_EQ(MenuOf(*File)->SelectedControl(), File->ItemLinks().Items(2)->Control());
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(0)->Control());
    CloseEveryMenu();
}

// Right on a command of a nested menu moves along the menu bar: the open menus close and the
// next entry's menu opens.
TEST_F(MenuControlTest, RightOnACommandOfANestedMenuOpensTheNextEntrysMenu) {
    ASSERT_NO_FATAL_FAILURE(OpenRecent());
    Input.Key(Qt::Key_Down);
    ASSERT_NE(MenuOf(*Recent)->SelectedControl(), nullptr);
    Input.Key(Qt::Key_Right);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    EXPECT_EQ(MenuOf(*File), nullptr);
    EXPECT_NE(MenuOf(*Window), nullptr);
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(1)->Control());
    CloseEveryMenu();
}

// On a menu bar docked on a side, Left in its first-level menu closes the menu as Escape does
// and keeps the entry selected.
TEST_F(MenuControlTest, LeftInTheMenuOfABarDockedOnTheLeftClosesItAndKeepsItsEntrySelected) {
    Bar->SetDockingStyle(dsLeft);
    testsupport::PumpUntilIdle();
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    Input.Key(Qt::Key_Left);
    testsupport::PumpUntilIdle();
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(BarWindow().SelectedControl(), Bar->ItemLinks().Items(0)->Control());
    CloseEveryMenu();
}

// A menu of the menu bar does not take the right button as the left: a right click on a
// command runs nothing.
TEST_F(MenuControlTest, ARightClickOnACommandOfTheMenuBarsMenuRunsNothing) {
    CountOpens();
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    Input.MoveTo(CentreOf(File->ItemLinks(), 0));
    Input.Click(CentreOf(File->ItemLinks(), 0), Qt::RightButton);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Opens, 0);
    CloseEveryMenu();
}

// A nested menu with no room below its row on the work area opens upward from the place it was
// asked to open at (the row's top, less the menu's border), when it fits above it.
TEST_F(MenuControlTest, ANestedMenuWithoutRoomBelowItsRowOpensUpwardFromIt) {
    for (int I = 0; I < 9; ++I)
        Button(Recent->ItemLinks(), "More " + std::to_string(I));
    Form->SetBounds(0, 300, 640, 300);
    testsupport::PumpUntilIdle();
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    const int FileBottom = MenuOf(*File)->Top() + MenuOf(*File)->Height();
    CloseEveryMenu();
    ASSERT_TRUE(Menus().empty());
    pw::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, FileBottom + 10}}});
    Clock.Advance(pw::GetDoubleClickTime() + 1);
    ClickFile();
    TdxBarSubMenuControl* FileMenu = MenuOf(*File);
    ASSERT_NE(FileMenu, nullptr);
    ASSERT_EQ(FileMenu->Top() + FileMenu->Height(), FileBottom);
    HoverRecent(400);
    TdxBarSubMenuControl* Nested = MenuOf(*Recent);
    ASSERT_NE(Nested, nullptr);
    const int RowTop = FileMenu->ClientToScreen({0, File->ItemLinks().Items(2)->ItemRect.Top}).Y;
    ASSERT_GT(Nested->Height(), FileBottom + 10 - RowTop) << "no room below the row";
    EXPECT_EQ(Nested->Top() + Nested->Height(), RowTop - Nested->GetBorderSize())
        << "top " << Nested->Top() << " file bottom " << FileBottom << " row top " << RowTop;
    EXPECT_EQ(Nested->Height(), Nested->MeasureSize().cy);
    EXPECT_GE(Nested->Top(), 0);
    CloseEveryMenu();
}

// A menu whose sub-item went hides; a new look of the bars afterwards, which lays every bar
// window out again, finds it hidden and leaves it so, touching nothing of the sub-item's.
TEST_F(MenuControlTest, AMenuWhoseSubItemWentStaysHiddenThroughANewLook) {
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    FreeFile();
    for (const TdxBarManagerStyle Style : {bmsFlat, bmsStandard}) {
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        if (dxBarUnit().BarControlExists(Menu) && Menu->HandleAllocated()) {
            EXPECT_FALSE(pw::IsWindowVisible(Menu->Handle()));
        }
    }
}

// A menu whose sub-item the program freed while it was open hides; the user then going on to
// the next entry of the menu bar opens that entry's menu, and Escape puts it away.
TEST_F(MenuControlTest, AfterTheOpenMenusSubItemWentTheNextEntryOpensItsMenu) {
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    FreeFile();
    ASSERT_EQ(Bar->ItemLinks().VisibleItemCount(), 1);
    Clock.Advance(pw::GetDoubleClickTime() + 1);
    ClickEntry(Bar->ItemLinks(), 0);
    TdxBarSubMenuControl* Menu = MenuOf(*Window);
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(Menu->Handle()));
    CloseEveryMenu();
    EXPECT_EQ(MenuOf(*Window), nullptr);
}

// A menu whose sub-item the program freed while it was open hides; the user's keys then still
// reach the menu bar: Escape leaves it, and Alt+W opens the Window menu.
TEST_F(MenuControlTest, AfterTheOpenMenusSubItemWentTheKeysStillReachTheMenuBar) {
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    FreeFile();
    Input.Key(Qt::Key_Down);
    Input.Key(Qt::Key_Escape);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(BarWindow().Active());
    Input.KeyDown(Qt::Key_Alt);
    Input.Key(Qt::Key_W, "w");
    Input.KeyUp(Qt::Key_Alt);
    testsupport::PumpUntilIdle();
    EXPECT_NE(MenuOf(*Window), nullptr);
    CloseEveryMenu();
}

// The program freeing a sub-item whose menu has a nested menu open hides both menus; the user's
// pointer and click where the nested menu stood then reach no freed control.
TEST_F(MenuControlTest, FreeingASubItemWithANestedMenuOpenHidesBothMenus) {
    int Ones = 0;
    Recent->ItemLinks().Items(0)->Item()->OnClick = [&](pc::TObject*) { ++Ones; };
    ASSERT_NO_FATAL_FAILURE(OpenRecent());
    const pg::TPoint One = CentreOf(Recent->ItemLinks(), 0);
    FreeFile();
    for (TdxBarSubMenuControl* M : Menus()) {
        EXPECT_FALSE(M->HandleAllocated() && pw::IsWindowVisible(M->Handle()));
    }
    Input.MoveTo(One);
    testsupport::PumpUntilIdle();
    Clock.Advance(pw::GetDoubleClickTime() + 1);
    Input.Click(One);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Ones, 0);
    CloseEveryMenu();
}

// Leaving the row of a cascading entry whose menu is open does not close that menu at once: it
// stays for the menu delay, then closes and tells the entry's OnCloseUp. An entry whose menu
// never opened tells nothing.
TEST_F(MenuControlTest, TheMenuOfACascadingEntryLeftByTheMouseClosesAfter400Ms) {
    int RecentCloseUps = 0, FileCloseUps = 0;
    Recent->OnCloseUp = [&](pc::TObject* Sender) {
        EXPECT_EQ(Sender, Recent);
        ++RecentCloseUps;
    };
    File->OnCloseUp = [&](pc::TObject*) { ++FileCloseUps; };
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    // Hovered, then left before its delay: nothing opened, nothing to tell.
    HoverRecent(100);
    Input.MoveTo(CentreOf(File->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    Wait(1000);
    ASSERT_EQ(MenuOf(*Recent), nullptr);
    EXPECT_EQ(RecentCloseUps, 0);
    // Hovered long enough: it opens; left for Open, it stays 399 ms and goes at the 400th.
    HoverRecent(400);
    ASSERT_NE(MenuOf(*Recent), nullptr);
    Input.MoveTo(CentreOf(File->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    Wait(399);
    EXPECT_NE(MenuOf(*Recent), nullptr) << "the menu stays for the delay";
    EXPECT_EQ(RecentCloseUps, 0);
    Wait(1);
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    EXPECT_EQ(RecentCloseUps, 1);
    EXPECT_EQ(FileCloseUps, 0);
    EXPECT_NE(MenuOf(*File), nullptr);
    CloseEveryMenu();
    EXPECT_EQ(FileCloseUps, 1);
    EXPECT_EQ(RecentCloseUps, 1);
}

// Back on a cascading entry before its menu's close delay ends, the menu stays open, the same
// window, and its entry's OnPopup is not heard again.
TEST_F(MenuControlTest, ComingBackToACascadingEntryBeforeTheDelayKeepsItsMenu) {
    int Popups = 0, CloseUps = 0;
    Recent->OnPopup = [&](pc::TObject*) { ++Popups; };
    Recent->OnCloseUp = [&](pc::TObject*) { ++CloseUps; };
    ASSERT_NO_FATAL_FAILURE(OpenRecent());
    TdxBarSubMenuControl* Nested = MenuOf(*Recent);
    ASSERT_EQ(Popups, 1);
    Input.MoveTo(CentreOf(File->ItemLinks(), 0));
    testsupport::PumpUntilIdle();
    Wait(200);
    HoverRecent(1000);
    EXPECT_EQ(MenuOf(*Recent), Nested);
    EXPECT_EQ(Popups, 1);
    EXPECT_EQ(CloseUps, 0);
    EXPECT_EQ(MenuOf(*File)->SelectedControl(), File->ItemLinks().Items(2)->Control());
    CloseEveryMenu();
    EXPECT_EQ(CloseUps, 1);
}

// A cascading entry whose OnPopup raises when the hover delay opens its menu: the exception
// reaches the application once, as every opening's does, and nothing opens; the menu above
// stays usable.
TEST_F(MenuControlTest,
       AnExceptionFromTheDelayedOpeningOfAMenuReachesTheApplicationAsEveryOpeningsDoes) {
    std::vector<std::string> Reported;
    // The handler goes with the test, whichever way it ends.
    struct HandlerReset {
        ~HandlerReset() { pf::Application().OnException = nullptr; }
    } Reset;
    pf::Application().OnException = [&](pc::TObject*, const std::exception_ptr& E) {
        try {
            std::rethrow_exception(E);
        } catch (const std::exception& Error) {
            Reported.emplace_back(Error.what());
        }
    };
    Recent->OnPopup = [](pc::TObject*) { throw std::runtime_error("popup failed"); };
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    HoverRecent(400);
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    EXPECT_EQ(Reported, (std::vector<std::string>{"popup failed"}));
    ASSERT_NE(MenuOf(*File), nullptr);
    CountOpens();
    ClickEntry(File->ItemLinks(), 0);
    EXPECT_EQ(Opens, 1);
    EXPECT_TRUE(Menus().empty());
}

// A disabled cascading entry opens nothing however long it is hovered, and its OnPopup is not
// heard.
TEST_F(MenuControlTest, HoveringADisabledCascadingEntryOpensNothing) {
    int Popups = 0;
    Recent->OnPopup = [&](pc::TObject*) { ++Popups; };
    Recent->SetEnabled(false);
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    HoverRecent(1000);
    EXPECT_EQ(MenuOf(*Recent), nullptr);
    EXPECT_EQ(Popups, 0);
    EXPECT_EQ(Menus().size(), 1u);
    CloseEveryMenu();
}

// A cascading entry freed while its menu is open takes the menu with it: the menu's window
// goes, and the keys reach the menu above, where Down and Enter run a command.
TEST_F(MenuControlTest, AnEntryFreedWithItsMenuOpenTakesTheMenuAlong) {
    CountOpens();
    ASSERT_NO_FATAL_FAILURE(OpenRecent());
    TdxBarSubMenuControl* Nested = MenuOf(*Recent);
    const pc::HWND NestedWindow = Nested->Handle();
    FreeRecent();
    Wait(1000);
    EXPECT_FALSE(pw::IsWindowVisible(NestedWindow));
    EXPECT_FALSE(pc::IsWindow(NestedWindow)) << "the menu's window is freed";
    EXPECT_EQ(Menus().size(), 1u);
    TdxBarSubMenuControl* Above = MenuOf(*File);
    ASSERT_NE(Above, nullptr);
    EXPECT_EQ(Above->SubMenuControl(), nullptr);
    Input.MoveTo(Form->ClientToScreen({600, 250}));
    Input.Key(Qt::Key_Down);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Above->SelectedControl(), File->ItemLinks().VisibleItems(0)->Control());
    Input.Key(Qt::Key_Return);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Opens, 1);
    EXPECT_TRUE(Menus().empty());
    CloseEveryMenu();
}

// A cascading entry taken out of its menu, or hidden, while its own menu is open takes that
// menu along; the keys go on reaching the menu above, where Down and Enter run a command.
TEST_F(MenuControlTest, AnEntryTakenOutOrHiddenWithItsMenuOpenTakesTheMenuAlong) {
    CountOpens();
    for (const bool TakenOut : {false, true}) {
        SCOPED_TRACE(TakenOut ? "taken out" : "hidden");
        ASSERT_NO_FATAL_FAILURE(OpenFile());
        int At = 0;
        while (At < File->ItemLinks().Count() && File->ItemLinks().Items(At)->Item() != Recent)
            ++At;
        ASSERT_LT(At, File->ItemLinks().Count());
        HoverRecent(400);
        TdxBarSubMenuControl* Nested = MenuOf(*Recent);
        ASSERT_NE(Nested, nullptr);
        const pc::HWND NestedWindow = Nested->Handle();
        if (TakenOut)
            File->ItemLinks().Delete(At);
        else
            Recent->SetVisible(ivNever);
        testsupport::PumpUntilIdle();
        Wait(1000);
        EXPECT_FALSE(pc::IsWindow(NestedWindow));
        EXPECT_EQ(Menus().size(), 1u);
        TdxBarSubMenuControl* Above = MenuOf(*File);
        ASSERT_NE(Above, nullptr);
        EXPECT_EQ(Above->SubMenuControl(), nullptr);
        Input.MoveTo(Form->ClientToScreen({600, 250}));
        Above->SetSelectedControl(nullptr);
        Input.Key(Qt::Key_Down);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Above->SelectedControl(), File->ItemLinks().VisibleItems(0)->Control());
        Input.Key(Qt::Key_Return);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Opens, TakenOut ? 2 : 1);
        EXPECT_TRUE(Menus().empty());
        CloseEveryMenu();
        Recent->SetVisible(ivAlways);
        Wait(1000);
    }
}

// A main-menu entry freed while its menu is open takes the menu off the screen, and the bar
// goes on opening the other entries' menus.
TEST_F(MenuControlTest, AMainMenuEntryFreedWithItsMenuOpenTakesTheMenuAlong) {
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    const pc::HWND MenuWindow = Menu->Handle();
    FreeFile();
    EXPECT_FALSE(pw::IsWindowVisible(MenuWindow));
    EXPECT_FALSE(pc::IsWindow(MenuWindow)) << "the menu's window is freed";
    EXPECT_EQ(BarWindow().SubMenuControl(), nullptr);
    CloseEveryMenu();
    Wait(1000);
    ClickEntry(Bar->ItemLinks(), 0);
    ASSERT_NE(MenuOf(*Window), nullptr);
    EXPECT_TRUE(pw::IsWindowVisible(MenuOf(*Window)->Handle()));
    EXPECT_EQ(Menus().size(), 1u);
    CloseEveryMenu();
    EXPECT_TRUE(Menus().empty());
}

// A press on a cascading entry whose menu is open closes that menu in the standard look only;
// in the other looks the menu stays open.
TEST_F(MenuControlTest, APressOnAnOpenCascadingEntryClosesItsMenuOnlyInTheStandardLook) {
    for (const TdxBarManagerStyle Style : {bmsStandard, bmsFlat, bmsOffice11}) {
        SCOPED_TRACE(static_cast<int>(Style));
        Manager->SetStyle(Style);
        testsupport::PumpUntilIdle();
        ASSERT_NO_FATAL_FAILURE(OpenRecent());
        Input.Press(CentreOf(File->ItemLinks(), 2));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(*Recent) != nullptr, Style != bmsStandard);
        Input.Release(CentreOf(File->ItemLinks(), 2));
        testsupport::PumpUntilIdle();
        EXPECT_EQ(MenuOf(*Recent) != nullptr, Style != bmsStandard);
        EXPECT_NE(MenuOf(*File), nullptr) << "the press runs no command";
        CloseEveryMenu();
        // The next click on File is a click of its own, not the second of a double click.
        Wait(1000);
    }
}

// Right on a selected cascading entry opens its menu at once, with its first entry selected.
TEST_F(MenuControlTest, RightOnASelectedCascadingEntryOpensItsMenuWithItsFirstEntrySelected) {
    ClickFile();
    TdxBarSubMenuControl* Menu = MenuOf(*File);
    ASSERT_NE(Menu, nullptr);
    Menu->SetSelectedControl(File->ItemLinks().Items(2)->Control());
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_Right);
    testsupport::PumpUntilIdle();
    TdxBarSubMenuControl* Nested = MenuOf(*Recent);
    ASSERT_NE(Nested, nullptr);
    EXPECT_EQ(Nested->SelectedControl(), Recent->ItemLinks().Items(0)->Control());
    EXPECT_TRUE(pw::IsWindowVisible(Nested->Handle()));
    CloseEveryMenu();
}

// An entry freed while its menu waits for the delay opens nothing when the delay ends.
TEST_F(MenuControlTest, AnEntryFreedWhileItsMenuWaitsToOpenOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenFile());
    HoverRecent(200);
    FreeRecent();
    Wait(1000);
    EXPECT_EQ(Menus().size(), 1u);
    EXPECT_NE(MenuOf(*File), nullptr);
    CloseEveryMenu();
    EXPECT_TRUE(Menus().empty());
}

// A link whose item class has no control is not drawn, and the rows after it stand, show and
// run as in any menu: no scroll area takes the last of them.
TEST_F(MenuControlTest, ALinkWithoutAControlClassLeavesTheRowsAfterItShownAndRunning) {
    auto& Odd = Form->Own<TUnregisteredButton>();
    Odd.SetCaption("Odd");
    Window->ItemLinks().Add(&Odd);
    TdxBarButton& Cascade = Button(Window->ItemLinks(), "&Cascade");
    int Runs = 0;
    Cascade.OnClick = [&Runs](pc::TObject*) { ++Runs; };
    ClickEntry(Bar->ItemLinks(), 1);
    TdxBarSubMenuControl* Menu = MenuOf(*Window);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Window->ItemLinks().Items(1)->Control(), nullptr);
    const TdxBarItemLink* Last = Window->ItemLinks().Items(2);
    ASSERT_NE(Last->Control(), nullptr);
    EXPECT_FALSE(pg::IsRectEmpty(Last->ItemRect));
    EXPECT_FALSE(Menu->CanScrollDown());
    EXPECT_TRUE(pg::IsRectEmpty(Menu->ScrollDownArea()));
    // The menu is as tall as its two rows need.
    const pg::TRect Tile = Window->ItemLinks().Items(0)->ItemRect;
    EXPECT_EQ(Last->ItemRect.Top, Tile.Bottom);
    ClickEntry(Window->ItemLinks(), 2);
    EXPECT_EQ(Runs, 1);
    EXPECT_TRUE(Menus().empty());
}

} // namespace
} // namespace toolkit::bars
