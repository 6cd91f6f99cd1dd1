#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_button_control.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_hint_window.h"
#include "toolkit/bars/windows/dx_bar_sub_item_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"
#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/base/office11.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/visual_styles.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

class BarControlTest : public ::testing::Test {
protected:
    BarControlTest() : FRoot(std::make_unique<pc::TComponent>(nullptr)) {
        pg::SetVisualStyleScheme(pg::VisualStyleScheme::Blue);
        Form = &FRoot->Own<pf::TForm>();
        Form->SetBounds(0, 0, 400, 200);
        Manager = &Form->Own<TdxBarManager>();
        Manager->SetStyle(bmsOffice11);
        Bar = Manager->Bars()->Add();
        Bar->SetCaption("Tools");
        Bar->SetDockingStyle(dsTop);
        Links = &Bar->ItemLinks();
        pf::Application().OnException = [this](pc::TObject*, const std::exception_ptr&) {
            ++Exceptions;
        };
    }
    ~BarControlTest() override {
        pf::Application().OnException = nullptr;
        FRoot.reset();
        testsupport::PumpUntilIdle();
    }

    TdxBarButton& Button(const std::string& Caption) {
        auto& B = Form->Own<TdxBarButton>();
        B.SetCaption(Caption);
        B.UnclickAfterDoing = true;
        Links->Add(&B);
        return B;
    }
    void Show() {
        Form->Show();
        Bar->SetVisible(true);
        testsupport::PumpUntilIdle();
        Toolbar = dynamic_cast<TdxBarControl*>(Bar->Control());
        ASSERT_NE(Toolbar, nullptr);
    }
    TdxBarItemControl* ControlOf(int Index) { return Links->Items(Index)->Control(); }
    // What the toolbar shows of the first button's face, just inside its edge.
    pg::COLORREF FaceOf() {
        const pg::TRect R = Links->Items(0)->ItemRect;
        const pg::HDC DC = platform::win::GetDC(Toolbar->Handle());
        const pg::COLORREF Face = pg::GetPixel(DC, R.Left + 3, R.Top + 3);
        platform::win::ReleaseDC(Toolbar->Handle(), DC);
        return Face;
    }
    pg::TPoint Centre(int Index) {
        const pg::TRect R = Links->Items(Index)->ItemRect;
        return Toolbar->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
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
    TdxBarItemLinks* Links = nullptr;
    TdxBarControl* Toolbar = nullptr;
    testsupport::InputDriver Input;
    int Exceptions = 0;
};

TEST_F(BarControlTest, EachShownLinkGetsTheControlOfItsItemsClass) {
    Button("&Open");
    auto& Sub = Form->Own<TdxBarSubItem>();
    Sub.SetCaption("&File");
    Links->Add(&Sub);
    Show();
    EXPECT_NE(dynamic_cast<TdxBarButtonControl*>(ControlOf(0)), nullptr);
    EXPECT_NE(dynamic_cast<TdxBarSubItemControl*>(ControlOf(1)), nullptr);
    EXPECT_EQ(ControlOf(0)->Parent(), Toolbar);
    Bar->SetVisible(false);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Links->Items(0)->Control(), nullptr);
    EXPECT_EQ(Links->BarControl(), nullptr);
}

// A link whose item class has no control gets none and is not drawn; the buttons after it stand
// right after the one before it and run when clicked.
TEST_F(BarControlTest, ALinkWithoutAControlClassLeavesTheButtonsAfterItInPlaceAndRunning) {
    Button("&Open");
    auto& Odd = Form->Own<TUnregisteredButton>();
    Odd.SetCaption("Odd");
    Links->Add(&Odd);
    TdxBarButton& Save = Button("&Save");
    int Saves = 0;
    Save.OnClick = [&Saves](pc::TObject*) { ++Saves; };
    Show();
    EXPECT_EQ(ControlOf(1), nullptr);
    ASSERT_NE(ControlOf(2), nullptr);
    const pg::TRect First = Links->Items(0)->ItemRect;
    const pg::TRect Last = Links->Items(2)->ItemRect;
    EXPECT_FALSE(pg::IsRectEmpty(Last));
    EXPECT_EQ(Last.Left, First.Right);
    Input.Click(Centre(2));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Saves, 1);
}

// A button's handler that returns, and one that throws.
struct HandlerCase {
    const char* Name;
    bool Throws;
};
const HandlerCase kHandlerCases[] = {{"returns", false}, {"throws", true}};

TEST_F(BarControlTest, ClickingAButtonRunsItsHandlerOncePressedAndInItsClick) {
    for (const HandlerCase& C : kHandlerCases) {
        SCOPED_TRACE(C.Name);
        Bar->SetVisible(false);
        Links->Clear();
        auto& B = Button("Save");
        Show();
        auto* Control = dynamic_cast<TdxBarButtonControl*>(ControlOf(0));
        ASSERT_NE(Control, nullptr);
        int Runs = 0;
        bool InClickDuring = false, SelectedDuring = false;
        B.OnClick = [&](pc::TObject*) {
            ++Runs;
            InClickDuring = Control->InClick();
            SelectedDuring = Control->IsSelected();
            if (C.Throws) throw std::runtime_error("handler fails");
        };
        const int ExceptionsBefore = Exceptions;
        Input.Click(Centre(0));
        EXPECT_EQ(Runs, 1);
        EXPECT_TRUE(InClickDuring);
        EXPECT_TRUE(SelectedDuring);
        EXPECT_FALSE(Control->InClick());
        EXPECT_EQ(Toolbar->DownControl(), nullptr);
        EXPECT_FALSE(Toolbar->Active());
        EXPECT_EQ(platform::win::GetCapture(), platform::win::NullHWnd);
        EXPECT_EQ(Exceptions - ExceptionsBefore, C.Throws ? 1 : 0);
    }
}

// The user sees the button pressed for as long as its command runs, and no longer: the look
// of a button held down is on the screen while the handler works, then the hot look again.
TEST_F(BarControlTest, AButtonThatUnclicksAfterDoingLooksPressedWhileItsCommandRuns) {
    toolkit::base::dxOffice11RefreshColors();
    for (const HandlerCase& C : kHandlerCases) {
        SCOPED_TRACE(C.Name);
        Bar->SetVisible(false);
        Links->Clear();
        auto& B = Button("Save");
        Button("Open");
        Show();
        Input.MoveTo(Centre(0));
        testsupport::PumpUntilIdle();
        const pg::COLORREF Hot = FaceOf();
        // Held down, then let go away from it, which runs nothing.
        Input.Press(Centre(0));
        testsupport::PumpUntilIdle();
        const pg::COLORREF Pressed = FaceOf();
        ASSERT_NE(Pressed, Hot);
        Input.MoveTo({600, 400});
        Input.Release({600, 400});
        testsupport::PumpUntilIdle();

        int Runs = 0;
        pg::COLORREF During = 0;
        B.OnClick = [&](pc::TObject*) {
            ++Runs;
            During = FaceOf();
            if (C.Throws) throw std::runtime_error("handler fails");
        };
        Input.Click(Centre(0));
        ASSERT_EQ(Runs, 1);
        EXPECT_EQ(During, Pressed);
        testsupport::PumpUntilIdle();
        EXPECT_NE(FaceOf(), Pressed);
        // The pointer stirred over it: hot again.
        Input.MoveTo({Centre(0).X + 1, Centre(0).Y});
        testsupport::PumpUntilIdle();
        EXPECT_EQ(FaceOf(), Hot);
    }
}

// A button held down looks pressed only while the pointer is over it: dragged off it looks
// raised again, and pressed once more when the pointer comes back.
TEST_F(BarControlTest, AHeldButtonLooksPressedOnlyWhileThePointerIsOverIt) {
    toolkit::base::dxOffice11RefreshColors();
    Button("Cut");
    Button("Copy");
    Show();
    const pg::COLORREF Cold = FaceOf();
    Input.MoveTo(Centre(0));
    Input.Press(Centre(0));
    testsupport::PumpUntilIdle();
    const pg::COLORREF Pressed = FaceOf();
    ASSERT_NE(Pressed, Cold);
    Input.MoveTo({600, 400});
    testsupport::PumpUntilIdle();
    EXPECT_NE(FaceOf(), Pressed) << "dragged off";
    Input.MoveTo(Centre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(FaceOf(), Pressed) << "back over it";
    Input.MoveTo({600, 400});
    Input.Release({600, 400});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(FaceOf(), Cold);
}

// In a personalised menu a command counts a use and stands first in its menu's recent list by
// the time it runs.
TEST_F(BarControlTest, AMenuCommandClickedIsFirstInTheRecentListWhenItRuns) {
    Bar->SetUseRecentItems(true);
    auto& File = Form->Own<TdxBarSubItem>();
    File.SetCaption("&File");
    Links->Add(&File);
    TdxBarButton* Save = nullptr;
    for (const char* Caption : {"&New", "&Open", "&Save"}) {
        Save = &Form->Own<TdxBarButton>();
        Save->SetCaption(Caption);
        File.ItemLinks().Add(Save);
    }
    Show();
    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    TCustomdxBarControl* Menu = ControlOf(0)->GetSubBarControl();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(File.ItemLinks().UseRecentItemsEffective());
    // The command furthest down the recent list.
    TdxBarItemLink* SaveLink = File.ItemLinks().Items(0);
    for (int I = 1; I < File.ItemLinks().Count(); ++I)
        if (File.ItemLinks().Items(I)->GetRecentIndex() > SaveLink->GetRecentIndex())
            SaveLink = File.ItemLinks().Items(I);
    ASSERT_GT(SaveLink->GetRecentIndex(), 0);
    Save = dynamic_cast<TdxBarButton*>(SaveLink->Item());
    ASSERT_NE(Save, nullptr);
    ASSERT_GE(SaveLink->GetVisibleIndex(), 0);
    const int Uses = SaveLink->UseCount;
    int RecentDuring = -1, UsesDuring = -1;
    Save->OnClick = [&](pc::TObject*) {
        RecentDuring = SaveLink->GetRecentIndex();
        UsesDuring = SaveLink->UseCount;
    };
    const pg::TRect R = SaveLink->ItemRect;
    Input.Click(Menu->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(RecentDuring, 0);
    EXPECT_EQ(UsesDuring, Uses + 1);
    EXPECT_EQ(SaveLink->GetRecentIndex(), 0);
}

// A command shown on the toolbar and in a menu: its handler learns from the item which of the
// two the user clicked, and outside a click there is none.
TEST_F(BarControlTest, TheHandlerKnowsWhichLinkTheUserClicked) {
    auto& Print = Button("Print");
    auto& File = Form->Own<TdxBarSubItem>();
    File.SetCaption("&File");
    Links->Add(&File);
    File.ItemLinks().Add(&Print);
    Show();
    TdxBarItemLink* OnToolbar = Links->Items(0);
    TdxBarItemLink* InMenu = File.ItemLinks().Items(0);
    std::vector<TdxBarItemLink*> Seen;
    Print.OnClick = [&](pc::TObject*) { Seen.push_back(Print.ClickedLink); };
    Input.Click(Centre(0));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Print.ClickedLink, nullptr);
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    TCustomdxBarControl* Menu = ControlOf(1)->GetSubBarControl();
    ASSERT_NE(Menu, nullptr);
    const pg::TRect R = InMenu->ItemRect;
    Input.Click(Menu->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Print.ClickedLink, nullptr);
    EXPECT_EQ(Seen, (std::vector<TdxBarItemLink*>{OnToolbar, InMenu}));
}

// What a control shows comes from its link: without one it has no caption, no glyph, no
// shortcut, no hint, and it is disabled, so a click does nothing.
TEST_F(BarControlTest, AControlWithoutALinkShowsNothingAndIsDisabled) {
    TdxBarItemControl Control(nullptr);
    EXPECT_EQ(Control.Parent(), nullptr);
    EXPECT_EQ(Control.BarManager(), nullptr);
    EXPECT_EQ(Control.GetCaption(), "");
    EXPECT_FALSE(Control.GetEnabled());
    EXPECT_EQ(Control.GetGlyph(), nullptr);
    EXPECT_EQ(static_cast<int>(Control.GetShortCut()), 0);
    EXPECT_EQ(Control.GetHint(), "");
    EXPECT_FALSE(Control.HasToolbarHint());
    EXPECT_FALSE(Control.HasImage());
    EXPECT_FALSE(Control.IsSelected());
    EXPECT_FALSE(Control.CanHit());
    EXPECT_EQ(Control.GetAlign(), iaLeft);
    EXPECT_EQ(Control.GetMenuIndent(), 0);
    Control.Click(true);
    EXPECT_FALSE(Control.InClick());
}

TEST_F(BarControlTest, APressHeldOnAButtonCapturesAndTracksTheMouse) {
    Button("Cut");
    Button("Copy");
    Show();
    Input.MoveTo(Centre(0));
    Input.Press(Centre(0));
    EXPECT_EQ(Toolbar->DownControl(), ControlOf(0));
    EXPECT_EQ(platform::win::GetCapture(), Toolbar->Handle());
    EXPECT_TRUE(Toolbar->DownInside());
    Input.MoveTo(Centre(1));
    EXPECT_FALSE(Toolbar->DownInside());
    Input.MoveTo(Centre(0));
    EXPECT_TRUE(Toolbar->DownInside());
    EXPECT_EQ(platform::win::GetCapture(), Toolbar->Handle());
    // Released outside the form: the capturing toolbar gets it, and nothing runs.
    int Runs = 0;
    Links->Items(0)->Item()->OnClick = [&](pc::TObject*) { ++Runs; };
    Input.MoveTo({600, 400});
    Input.Release({600, 400});
    EXPECT_EQ(Runs, 0);
    EXPECT_EQ(Toolbar->DownControl(), nullptr);
    EXPECT_EQ(platform::win::GetCapture(), platform::win::NullHWnd);
}

// The selection remembers how it came: hovering selects by the mouse, the keys of menu mode
// select by the keyboard, and each way takes the other's mark away.
TEST_F(BarControlTest, TheSelectionKnowsWhetherTheMouseMadeIt) {
    Button("Cut");
    Button("Copy");
    Button("Paste");
    Show();
    Input.MoveTo(Centre(1));
    ASSERT_EQ(Toolbar->SelectedControl(), ControlOf(1));
    EXPECT_TRUE(ControlOf(1)->SelectedByMouse);
    Toolbar->EnterMenuMode(ControlOf(0));
    testsupport::PumpUntilIdle();
    Input.Key(Qt::Key_Right);
    ASSERT_EQ(Toolbar->SelectedControl(), ControlOf(1));
    EXPECT_FALSE(ControlOf(1)->SelectedByMouse);
    Toolbar->HideAll();
    Input.MoveTo(Centre(2));
    Input.MoveTo(Centre(1));
    ASSERT_EQ(Toolbar->SelectedControl(), ControlOf(1));
    EXPECT_TRUE(ControlOf(1)->SelectedByMouse);
}

// With nothing selected in an active bar, an arrow either way starts at the first link; Home
// and End go to the ends.
TEST_F(BarControlTest, WithNothingSelectedAnArrowSelectsTheFirstLink) {
    Button("Cut");
    Button("Copy");
    Button("Paste");
    Show();
    struct Case {
        const char* Name;
        int Key;
        int Expected;
    };
    for (const Case& C : {Case{"left", Qt::Key_Left, 0}, Case{"right", Qt::Key_Right, 0},
                          Case{"home", Qt::Key_Home, 0}, Case{"end", Qt::Key_End, 2}}) {
        SCOPED_TRACE(C.Name);
        Toolbar->EnterMenuMode(ControlOf(1));
        testsupport::PumpUntilIdle();
        Toolbar->SetSelectedControl(nullptr);
        ASSERT_TRUE(Toolbar->Active());
        Input.Key(C.Key);
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Toolbar->SelectedControl(), ControlOf(C.Expected));
        Toolbar->HideAll();
        testsupport::PumpUntilIdle();
    }
}

// A bar that takes the keys takes no tooltip along: the hint of the button under the resting
// mouse goes.
TEST_F(BarControlTest, ABarEnteringMenuModeHidesTheHint) {
    Button("Cut").Hint = "Cut the selection";
    Button("Copy");
    Show();
    Input.MoveTo(Centre(0));
    testsupport::PumpUntilIdle();
    pc::RunFor(Clock, pc::Millis(1100));
    TdxBarHintWindow& Hint = dxBarHintWindow();
    ASSERT_TRUE(Hint.HandleAllocated() && platform::win::IsWindowVisible(Hint.Handle()));
    Toolbar->EnterMenuMode(ControlOf(0));
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(platform::win::IsWindowVisible(Hint.Handle()));
}

TEST_F(BarControlTest, ADisabledItemLosesItsSelectionAndIgnoresClicks) {
    auto& B = Button("Print");
    Show();
    Input.MoveTo(Centre(0));
    EXPECT_EQ(Toolbar->SelectedControl(), ControlOf(0));
    B.SetEnabled(false);
    EXPECT_EQ(Toolbar->SelectedControl(), nullptr);
    int Runs = 0;
    B.OnClick = [&](pc::TObject*) { ++Runs; };
    Input.Click(Centre(0));
    EXPECT_EQ(Runs, 0);
    EXPECT_EQ(Toolbar->DownControl(), nullptr);
}

TEST_F(BarControlTest, AWindowWithoutLinksIgnoresTheLeftButton) {
    Show();
    Input.Click(Toolbar->ClientToScreen({5, 5}));
    EXPECT_EQ(platform::win::GetCapture(), platform::win::NullHWnd);
    EXPECT_FALSE(Toolbar->Active());
}

TEST_F(BarControlTest, ACheckButtonTogglesDownOnceThenRunsItsClick) {
    auto& B = Button("Bold");
    B.SetButtonStyle(bsChecked);
    Show();
    bool DownInHandler = false;
    B.OnClick = [&](pc::TObject*) { DownInHandler = B.Down(); };
    Input.Click(Centre(0));
    EXPECT_TRUE(B.Down());
    EXPECT_TRUE(DownInHandler);
}

TEST_F(BarControlTest, ABarWithButtonsInTheOffice2003BlueScheme) {
    toolkit::base::dxOffice11RefreshColors();
    Button("New");
    Button("Open");
    Button("Save");
    Show();
    Input.MoveTo(Centre(1));
    testsupport::PumpUntilIdle();
    testsupport::TempFolder Temp("bar_control_");
    const auto Path = std::filesystem::path(Temp.Path()) / "office2003_blue_toolbar.png";
    ASSERT_TRUE(testsupport::SaveWindowPng(Toolbar->Handle(), Path.string()));
    EXPECT_TRUE(std::filesystem::exists(Path));
    // The hot button's face is orange, the others lie on the blue bar.
    const pg::HDC DC = platform::win::GetDC(Toolbar->Handle());
    const pg::TRect Hot = Links->Items(1)->ItemRect;
    const pg::COLORREF Face = pg::GetPixel(DC, (Hot.Left + Hot.Right) / 2, Hot.Top + 2);
    const pg::TRect Cold = Links->Items(0)->ItemRect;
    const pg::COLORREF Bar = pg::GetPixel(DC, (Cold.Left + Cold.Right) / 2, Cold.Top + 2);
    platform::win::ReleaseDC(Toolbar->Handle(), DC);
    EXPECT_GT(pg::GetRValue(Face), pg::GetBValue(Face));
    EXPECT_GT(pg::GetBValue(Bar), pg::GetRValue(Bar));
}

// A double click is two clicks the platform pairs: here the second comes at once, where the
// first did. In the standard look the window takes no double clicks: the second is a press
// like the first, which closes the menu the first opened. In the other looks a sub-item keeps
// it (its menu stays open). A button has no use for it: the second press runs it again.
TEST_F(BarControlTest, InTheStandardLookADoubleClickIsASecondPress) {
    struct Case {
        const char* Name;
        TdxBarManagerStyle Style;
        int ButtonRuns;
        bool MenuOpen;
    };
    for (const Case& C :
         {Case{"standard", bmsStandard, 2, false}, Case{"office11", bmsOffice11, 2, true}}) {
        SCOPED_TRACE(C.Name);
        Bar->SetVisible(false);
        Links->Clear();
        Manager->SetStyle(C.Style);
        auto& Save = Button("Save");
        auto& File = Form->Own<TdxBarSubItem>();
        File.SetCaption("&File");
        auto& Open = Form->Own<TdxBarButton>();
        Open.SetCaption("Open");
        File.ItemLinks().Add(&Open);
        Links->Add(&File);
        Show();
        int Runs = 0;
        Save.OnClick = [&Runs](pc::TObject*) { ++Runs; };
        for (int Index : {0, 1}) {
            Clock.Advance(platform::win::GetDoubleClickTime() + 1);
            Input.MoveTo(Centre(Index));
            Input.Click(Centre(Index));
            Input.Click(Centre(Index));
            testsupport::PumpUntilIdle();
        }
        EXPECT_EQ(Runs, C.ButtonRuns);
        EXPECT_EQ(File.ItemLinks().BarControl() != nullptr, C.MenuOpen);
        Toolbar->HideAll();
        testsupport::PumpUntilIdle();
    }
}

// Every menu opened from a toolbar, however deep, has that toolbar at its root; so do the entries
// of those menus. A toolbar docked on a side is vertical, and rotated when its bar turns its
// captions there.
TEST_F(BarControlTest, TheRootOfAMenuIsTheToolbarItWasOpenedFrom) {
    Button("&Open");
    auto& File = Form->Own<TdxBarSubItem>();
    File.SetCaption("&File");
    Links->Add(&File);
    auto& Recent = Form->Own<TdxBarSubItem>();
    Recent.SetCaption("&Recent");
    File.ItemLinks().Add(&Recent);
    auto& Doc = Form->Own<TdxBarButton>();
    Doc.SetCaption("Doc");
    Recent.ItemLinks().Add(&Doc);
    Show();
    EXPECT_EQ(GetRootBarControl(Toolbar), Toolbar);
    EXPECT_EQ(GetRootToolbarControl(Toolbar), Toolbar);
    EXPECT_EQ(GetParentToolbarControl(ControlOf(0)), Toolbar);
    EXPECT_EQ(GetItemControlRootBarControl(nullptr), nullptr);
    EXPECT_EQ(GetRootBarControl(nullptr), nullptr);
    EXPECT_FALSE(IsVerticalBarControl(Toolbar));
    Input.Click(Centre(1));
    testsupport::PumpUntilIdle();
    TCustomdxBarControl* FileMenu = File.ItemLinks().BarControl();
    ASSERT_NE(FileMenu, nullptr);
    const pg::TRect R = File.ItemLinks().Items(0)->ItemRect;
    Input.Click(FileMenu->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    testsupport::PumpUntilIdle();
    TCustomdxBarControl* RecentMenu = Recent.ItemLinks().BarControl();
    ASSERT_NE(RecentMenu, nullptr);
    EXPECT_EQ(GetRootBarControl(FileMenu), Toolbar);
    EXPECT_EQ(GetRootBarControl(RecentMenu), Toolbar);
    EXPECT_EQ(GetRootToolbarControl(RecentMenu), Toolbar);
    TdxBarItemControl* DocControl = Recent.ItemLinks().Items(0)->Control();
    ASSERT_NE(DocControl, nullptr);
    EXPECT_EQ(GetItemControlRootBarControl(DocControl), Toolbar);
    EXPECT_EQ(GetParentToolbarControl(DocControl), Toolbar);
    EXPECT_FALSE(IsVerticalBarControl(RecentMenu));
    Toolbar->HideAll();
    testsupport::PumpUntilIdle();
    Bar->SetDockingStyle(dsLeft);
    testsupport::PumpUntilIdle();
    Toolbar = dynamic_cast<TdxBarControl*>(Bar->Control());
    ASSERT_NE(Toolbar, nullptr);
    EXPECT_TRUE(IsVerticalBarControl(Toolbar));
    EXPECT_TRUE(IsRotatedBarControl(Toolbar));
    Bar->SetRotateWhenVertical(false);
    testsupport::PumpUntilIdle();
    Toolbar = dynamic_cast<TdxBarControl*>(Bar->Control());
    ASSERT_NE(Toolbar, nullptr);
    EXPECT_TRUE(IsVerticalBarControl(Toolbar));
    EXPECT_FALSE(IsRotatedBarControl(Toolbar));
}

} // namespace
} // namespace toolkit::bars
