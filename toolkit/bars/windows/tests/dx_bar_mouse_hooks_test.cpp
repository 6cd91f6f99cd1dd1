/*
 * Tests how the bar manager's mouse and activation hooks treat an open main menu. A press outside
 * the menu closes it and still reaches the window beneath. A right or middle release with no press
 * there is swallowed while a menu is open. Deactivating the application clears the menu, the
 * hovered item and the form-active flag. The fixture builds a form with a "&File" sub-menu on a
 * main-menu bar above a recording child window, and each test drives input through the fixture's
 * input driver. Further tests cover saving the layout when the form is freed, and the manager list
 * installing hooks with its first manager and removing them with its last.
 */
#include "toolkit/bars/windows/dx_bar_mouse_hooks.h"

#include "toolkit/bars/windows/tests/dx_bar_menu_form_fixture.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "platform/core/clock.h"
#include "platform/core/mem_ini_file.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/monitors.h"
#include "platform/win/window.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// A window of the form's client area (as an MDI client would be) that records the mouse
// buttons it receives.
class TRecorder : public pf::TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Message ids in arrival order; tests clear it before a step and read front() as the first
    // button message the client got.
    std::vector<pw::UINT> Buttons;

    void WndProc(pf::TMessage& Message) override {
        // The range from WM_LBUTTONDOWN to WM_MBUTTONDBLCLK holds the down, up and double-click
        // messages of the left, right and middle buttons.
        if ((Message.Msg >= pw::WM_LBUTTONDOWN && Message.Msg <= pw::WM_MBUTTONDBLCLK) ||
            Message.Msg == pw::WM_CONTEXTMENU)
            Buttons.push_back(Message.Msg);
        // Recording does not consume the message: the control still handles it as usual.
        TCustomControl::WndProc(Message);
    }
};

// A form with a main-menu bar ("&File" holding "&Open") and a recording client window below it.
class MouseHooksTest : public MenuFormFixture {
protected:
    // Style is passed on so the MDI fixture can reuse this setup with fsMDIForm.
    explicit MouseHooksTest(pf::TFormStyle Style = pf::fsNormal) : MenuFormFixture(Style) {
        Client = &Form->Own<TRecorder>();
        Client->SetParent(Form);
        // At 0,100 and 600 by 150 in the form, the client holds the point (500, 100) that InClient
        // uses, below the menu bar.
        Client->SetBounds(0, 100, 600, 150);
        MakeMainMenu();
        File = &Sub(Bar->ItemLinks(), "&File");
        Button(File->ItemLinks(), "&Open");
        ShowMainMenu();
    }

    // The sub-menu window exists only while "&File" is open, so nullptr here means the menu is
    // closed.
    TdxBarSubMenuControl* FileMenu() const {
        return dynamic_cast<TdxBarSubMenuControl*>(File->ItemLinks().BarControl());
    }
    pg::TPoint FilePoint() const { return CentreOf(Bar->ItemLinks(), 0); }
    // The cursor is moved onto "&File" before the click, and the asserts make each caller start
    // from a visible open menu.
    void OpenFile() {
        const pg::TPoint P = FilePoint();
        Input.MoveTo(P);
        Input.Click(P);
        testsupport::PumpUntilIdle();
        ASSERT_NE(FileMenu(), nullptr);
        ASSERT_TRUE(FileMenu()->Visible());
    }
    pg::TPoint InClient() const { return Client->ClientToScreen({500, 100}); }

    TRecorder* Client = nullptr;
    TdxBarSubItem* File = nullptr;
};

TEST_F(MouseHooksTest, APressOnTheClientAreaClosesTheMenuAndStillReachesTheClient) {
    struct Case {
        const char* Name;
        Qt::MouseButton Button;
        pw::UINT Down;
    };
    // Each pass reopens the menu and clears the record, and releases its button at the end so the
    // next pass starts with no button held.
    for (const Case& C : {Case{"left", Qt::LeftButton, pw::WM_LBUTTONDOWN},
                          Case{"right", Qt::RightButton, pw::WM_RBUTTONDOWN},
                          Case{"middle", Qt::MiddleButton, pw::WM_MBUTTONDOWN}}) {
        SCOPED_TRACE(C.Name);
        OpenFile();
        Client->Buttons.clear();
        Input.Press(InClient(), C.Button);
        // Both the sub-menu and the active bar control must be gone: the press closes the whole
        // menu chain, not just the window.
        EXPECT_EQ(FileMenu(), nullptr);
        EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
        ASSERT_FALSE(Client->Buttons.empty());
        // The first message the client got must be this button's down, so the press that closed
        // the menu was passed on, not swallowed.
        EXPECT_EQ(Client->Buttons.front(), C.Down);
        Input.Release(InClient(), C.Button);
    }
}

TEST_F(MouseHooksTest, ARightOrMiddleReleaseOutsideTheMenusIsSwallowed) {
    for (const Qt::MouseButton Button : {Qt::RightButton, Qt::MiddleButton}) {
        OpenFile();
        Client->Buttons.clear();
        // Released over the client without a press there: the menus stay as they are.
        Input.Release(InClient(), Button);
        // No message reached the client, and the menu is still open on the next line.
        EXPECT_TRUE(Client->Buttons.empty());
        ASSERT_NE(FileMenu(), nullptr);
        // A full click on the client closes the menu so the next pass can open it afresh.
        Input.Click(InClient());
        ASSERT_EQ(FileMenu(), nullptr);
    }
    // With no menu open the release passes.
    Client->Buttons.clear();
    // The loop's last click closed the menu, so this release goes to the client as WM_RBUTTONUP.
    Input.Release(InClient(), Qt::RightButton);
    ASSERT_FALSE(Client->Buttons.empty());
    EXPECT_EQ(Client->Buttons.front(), pw::WM_RBUTTONUP);
}

TEST_F(MouseHooksTest, APressInsideTheOpenMenuKeepsItOpen) {
    OpenFile();
    TdxBarSubMenuControl* Menu = FileMenu();
    // A point just inside the menu's top left corner, in screen coordinates.
    const pg::TPoint InMenu = Menu->ClientToScreen({3, 3});
    Input.Press(InMenu);
    EXPECT_EQ(FileMenu(), Menu);
    EXPECT_TRUE(Menu->Visible());
}

TEST_F(MouseHooksTest, DeactivatingTheApplicationClosesEveryMenu) {
    OpenFile();
    Input.DeactivateApplication();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(FileMenu(), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
    EXPECT_EQ(Manager->SelectedItem(), nullptr);
    EXPECT_FALSE(Manager->FormActive());
}

TEST_F(MouseHooksTest, ALeftReleaseOutsideTheMenusAfterADragClosesThem) {
    Input.MoveTo(FilePoint());
    // The press starts on "&File" and the button goes up over the client; no click on the client
    // is sent.
    Input.Drag(FilePoint(), InClient());
    testsupport::PumpUntilIdle();
    EXPECT_EQ(FileMenu(), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

TEST_F(MouseHooksTest, DeactivatingTheApplicationClearsTheHoveredItem) {
    // The form is activated first so that hovering "&File" selects it in the manager.
    Input.ActivateWindow(Form->Handle());
    Input.MoveTo(FilePoint());
    testsupport::PumpUntilIdle();
    ASSERT_NE(Manager->SelectedItem(), nullptr);
    Input.DeactivateApplication();
    EXPECT_EQ(Manager->SelectedItem(), nullptr);
}

TEST_F(MouseHooksTest, TheFormStaysActiveForItsOwnBarWindow) {
    Input.ActivateWindow(Form->Handle());
    ASSERT_TRUE(Manager->FormActive());
    const pw::HWND BarWindow = Bar->ItemLinks().BarControl()->Handle();
    // With WA_INACTIVE, lParam names the window taking activation; here it is the form's own bar
    // window, so the manager keeps the form active.
    pc::SendMessage(Form->Handle(), pw::WM_ACTIVATE, pw::WA_INACTIVE,
                    static_cast<pw::LPARAM>(BarWindow));
    EXPECT_TRUE(Manager->FormActive());
    // With no window named, the deactivation counts and the flag drops.
    pc::SendMessage(Form->Handle(), pw::WM_ACTIVATE, pw::WA_INACTIVE, 0);
    EXPECT_FALSE(Manager->FormActive());
}

TEST_F(MouseHooksTest, TheFormsActivationReachesItsManager) {
    Input.ActivateWindow(Form->Handle());
    EXPECT_TRUE(Manager->FormActive());
    Input.DeactivateApplication();
    EXPECT_FALSE(Manager->FormActive());
    Input.ActivateWindow(Form->Handle());
    EXPECT_TRUE(Manager->FormActive());
}

class MdiMouseHooksTest : public MouseHooksTest {
protected:
    // The recording client is hidden so the MDI client's centre is hit-tested to the MDI client
    // itself.
    MdiMouseHooksTest() : MouseHooksTest(pf::fsMDIForm) { Client->SetVisible(false); }
};

TEST_F(MdiMouseHooksTest, APressOnTheMdiClientAreaClosesTheMenu) {
    const pw::HWND MdiClient = Form->ClientHandle();
    ASSERT_NE(MdiClient, pw::NullHWnd);
    pg::TRect R;
    pw::GetWindowRect(MdiClient, &R);
    const pg::TPoint P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    // Guards that nothing covers the centre, so the click below lands on the MDI client.
    ASSERT_EQ(pw::WindowFromPoint(P), MdiClient);
    OpenFile();
    Input.Click(P);
    EXPECT_EQ(FileMenu(), nullptr);
    EXPECT_EQ(TCustomdxBarControl::ActiveBarControl(), nullptr);
}

// The layout the user made outlives the form: freeing the form destroys its window, and the
// manager stores the layout then, as it would by the program's own call.
TEST_F(MouseHooksTest, FreeingTheFormSavesTheLayoutToItsIniFile) {
    testsupport::TempFolder Folder("quintaron-bar-layout-");
    const std::string Path = Folder.Path() + "/layout.ini";
    const std::string ByCall = Folder.Path() + "/by-call.ini";
    Manager->StoreInIniFile = true;
    Manager->IniFileName = Path;
    // The explicit save writes a reference file to compare the automatic save against.
    Manager->SaveToIniFile(ByCall);
    // Freeing the fixture's root frees the form and its manager, which writes IniFileName because
    // StoreInIniFile is set.
    FRoot.reset();
    testsupport::PumpUntilIdle();
    const std::vector<std::string> Expected = pc::TMemIniFile(ByCall).ReadSections();
    // A non-empty reference keeps two empty files from passing as equal.
    ASSERT_FALSE(Expected.empty());
    EXPECT_EQ(pc::TMemIniFile(Path).ReadSections(), Expected);
}

TEST(BarManagerRegistrationTest, TheFirstManagerBringsTheHooksAndTheLastTakesThem) {
    TdxBarUnit Unit;
    auto Root = std::make_unique<pc::TComponent>(nullptr);
    TdxBarManagerList& List = Unit.BarManagerList();
    auto& FormA = Root->Own<pf::TForm>();
    auto& FormB = Root->Own<pf::TForm>();
    auto& A = FormA.Own<TdxBarManager>();
    EXPECT_TRUE(List.HooksInstalled());
    // Kept to show that the second manager shares the hook the first one installed.
    const pw::HHOOK Mouse = List.MouseHook();
    auto& B = FormB.Own<TdxBarManager>();
    EXPECT_EQ(List.MouseHook(), Mouse);
    EXPECT_EQ(List.GetCount(), 2);
    // With one manager left the hooks stay; freeing the last one clears them.
    FormA.FreeComponent(A);
    EXPECT_TRUE(List.HooksInstalled());
    FormB.FreeComponent(B);
    EXPECT_FALSE(List.HooksInstalled());
    EXPECT_EQ(List.KeyboardHook(), pw::NullHook);
    EXPECT_EQ(List.CallWndProcHook(), pw::NullHook);
}

// A manager made without an owner serves the main form but is not freed with it: the form may
// go first, and the manager then goes without it.
TEST(BarManagerRegistrationTest, AManagerWithoutAnOwnerOutlivesTheMainFormItServed) {
    TdxBarUnit Unit;
    auto Main = std::make_unique<pf::TForm>(nullptr);
    pf::Application().SetMainForm(Main.get());
    auto Manager = std::make_unique<TdxBarManager>(nullptr);
    TdxBar* Bar = Manager->Bars()->Add();
    Bar->SetIsMainMenu(true);
    Bar->SetDockingStyle(dsTop);
    Main->Show();
    Bar->SetVisible(true);
    testsupport::PumpUntilIdle();
    // The main form is cleared from the application before the form is freed, so the manager is
    // left serving no form.
    pf::Application().SetMainForm(nullptr);
    Main.reset();
    testsupport::PumpUntilIdle();
    auto Other = std::make_unique<pf::TForm>(nullptr);
    Other->Show();
    testsupport::PumpUntilIdle();
    // The new form must not be matched to the owner-less manager, whose form has gone.
    EXPECT_NE(GetBarManagerByControl(Other.get()), Manager.get());
    testsupport::InputDriver Input;
    // Alt runs through the keyboard hook while that manager still lives; the test then passes if
    // freeing the manager afterwards completes.
    Input.Key(Qt::Key_Alt);
    testsupport::PumpUntilIdle();
    Manager.reset();
    testsupport::PumpUntilIdle();
}

} // namespace
} // namespace toolkit::bars
