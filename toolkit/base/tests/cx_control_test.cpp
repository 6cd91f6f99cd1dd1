/*
 * Exercises TcxControl through gtest cases that build controls on the fixture's form, drive them
 * with pointer and key input, and check the events, menus, focus, mouse capture and drag state
 * that result. TTestControl opens protected members to the tests, records AfterMouseDown points
 * and lets each test decide whether a press may start the control's own drag. Other small
 * subclasses log bounds, hooks, look-and-feel notices and cursor choices. Fake and recording menus
 * stand in for popup menus, so a test can read where a menu would have opened. Many cases free the
 * control from inside one of its own handlers and then check that no window still holds the mouse
 * capture.
 */
#include "toolkit/base/cx_control.h"
#include "toolkit/base/cx_drag_and_drop.h"
#include "toolkit/base/cx_look_and_feel_painters.h"
#include "toolkit/base/tests/controls_unit_fixture.h"
#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/message_loop.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "testsupport/win/input_driver.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace toolkit::base::test {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

// Widens access to protected members so tests can call them, and routes StartDragAndDrop through a
// per-test callback.
class TTestControl : public TcxControl {
public:
    using TcxControl::GetClientBounds;
    using TcxControl::RecreateWnd;
    using TcxControl::SetDesigning;
    using TcxControl::TcxControl;

    // Empty by default, so StartDragAndDrop answers false until a test assigns it.
    std::function<bool(const TPoint&)> OnStartDragAndDrop;
    // One entry per AfterMouseDown call, holding the client coordinates the control itself passed;
    // the sixteen-bit test reads it.
    std::vector<TPoint> AfterMouseDownPoints;

protected:
    // The empty-function check makes the default a refusal; calling an empty std::function would
    // throw std::bad_function_call instead.
    bool StartDragAndDrop(const TPoint& P) override {
        return OnStartDragAndDrop && OnStartDragAndDrop(P);
    }
    // Logs the point before forwarding, so the base behaviour is kept and the log shows what the
    // control received.
    void AfterMouseDown(pf::TMouseButton Button, int X, int Y) override {
        AfterMouseDownPoints.push_back({X, Y});
        TcxControl::AfterMouseDown(Button, X, Y);
    }
};

// Counts what the drag-and-drop object is told.
struct TDragLog {
    // Incremented in BeginDragAndDrop; tests expect 0 when a press never leaves the drag detect
    // area.
    int Begins = 0;
    // One entry per EndDragAndDrop, holding whether the drop was accepted: the tests expect true
    // on release and false on Escape, cancel mode or a right press.
    std::vector<bool> Ends;
    // Points passed to DragAndDrop in client coordinates; a test reads the last one after a known
    // move.
    std::vector<TPoint> Moves;
};

// Records begin, move and end while still calling the base begin and move, so cursor and state
// handling keep running.
class TLoggingDragObject : public TcxDragAndDropObject {
public:
    // Keeps a reference to the log, which must outlive the object; in the drag fixture the fixture
    // owns the log.
    TLoggingDragObject(TcxControl& AControl, TDragLog& ALog)
        : TcxDragAndDropObject(AControl), Log(ALog) {}

protected:
    void BeginDragAndDrop() override {
        ++Log.Begins;
        TcxDragAndDropObject::BeginDragAndDrop();
    }
    void DragAndDrop(const TPoint& P, bool& Accepted) override {
        Log.Moves.push_back(P);
        TcxDragAndDropObject::DragAndDrop(P, Accepted);
    }
    // The base end is not called, so only the accepted flag is observed.
    void EndDragAndDrop(bool Accepted) override { Log.Ends.push_back(Accepted); }

private:
    // Reference member: the log must outlive the object.
    TDragLog& Log;
};

// A component that implements the popup-menu interface but is no class library menu, so tests can
// read from Shown where the control asked it to open.
class TFakePopupMenu : public pc::TComponent, public IcxPopupMenu {
public:
    using pc::TComponent::TComponent;
    // Claims no shortcut, so every key still reaches the control.
    bool IsShortCut(pc::TMessage&) override { return false; }
    // Records the screen point instead of opening anything.
    void Popup(int X, int Y) override { Shown.push_back({X, Y}); }
    // Screen points in the order Popup was called.
    std::vector<TPoint> Shown;
};

// Adds helpers that make a windowed control on the fixture's form and turn client points into the
// screen points the input driver needs.
class CxControlTest : public ControlsUnitTest {
protected:
    // The form owns the control, so tests free it through Form().FreeComponent; HandleNeeded makes
    // the window now, so messages and capture work straight away.
    TTestControl& MakeCxControl(const TRect& R) {
        TTestControl& Control = Form().Own<TTestControl>();
        Control.SetParent(&Form());
        Control.SetBoundsRect(R);
        Control.HandleNeeded();
        return Control;
    }
    // ClientToScreen uses the control's current position, so a point taken before the control
    // moves stays at the old screen place.
    TPoint Screen(const pf::TControl& Control, TPoint Client) {
        return Control.ClientToScreen(Client);
    }
    // Sends presses, releases, moves and keys at screen points; these are the inputs the control
    // and the platform capture see.
    testsupport::InputDriver Input;
};

// One WM_GETDLGCODE row: the wanted keys, whether Ctrl is held, and the answer expected.
struct DialogCodeCase {
    // Becomes the generated test name, so it must be unique and made only of characters gtest
    // accepts.
    const char* Name;
    TcxControlKeys Keys;
    bool CtrlDown;
    pw::LRESULT Expected;
};

class CxControlDialogCodeTest : public CxControlTest,
                                public ::testing::WithParamInterface<DialogCodeCase> {};

// Sets Keys directly and asks the control through Perform, without the form's own key routing.
TEST_P(CxControlDialogCodeTest, AnswersTheSumOfTheWantedKeys) {
    const DialogCodeCase& Case = GetParam();
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    Control.Keys = Case.Keys;
    // EXPECT rather than ASSERT between hold and release, so a failing row still releases Ctrl and
    // later tests do not see it held.
    if (Case.CtrlDown) Input.HoldKey(pw::VK_CONTROL);
    EXPECT_EQ(Control.Perform(pw::WM_GETDLGCODE, 0, 0), Case.Expected);
    if (Case.CtrlDown) Input.ReleaseKey(pw::VK_CONTROL);
}

// The Every rows expect the sum of the single-key rows, and with Ctrl held that sum without the
// Tab row's answer, as TabWithCtrl shows that Ctrl withholds Tab.
INSTANTIATE_TEST_SUITE_P(
    Keys, CxControlDialogCodeTest,
    ::testing::Values(
        DialogCodeCase{"None", 0, false, 0},
        DialogCodeCase{"All", cxKeys({ckAll}), false, pw::DLGC_WANTALLKEYS},
        DialogCodeCase{"Arrows", cxKeys({ckArrows}), false, pw::DLGC_WANTARROWS},
        DialogCodeCase{"Chars", cxKeys({ckChars}), false, pw::DLGC_WANTCHARS},
        DialogCodeCase{"Tab", cxKeys({ckTab}), false, pw::DLGC_WANTTAB},
        DialogCodeCase{"TabWithCtrl", cxKeys({ckTab}), true, 0},
        DialogCodeCase{"Every", cxKeys({ckAll, ckArrows, ckChars, ckTab}), false, 0x87},
        DialogCodeCase{"EveryWithCtrl", cxKeys({ckAll, ckArrows, ckChars, ckTab}), true, 0x85}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A right click opens the menu at the screen point of the click; the menu key carries no point, so
// the menu opens at the client origin turned to screen coordinates.
TEST_F(CxControlTest, RightClickShowsThePopupMenuAtThePointAndTheMenuKeyAtTheClientOrigin) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TFakePopupMenu>();
    Control.SetPopupMenu(&Menu);
    // ASSERT stops here if SetPopupMenu refused the fake, since every later count would then be
    // meaningless.
    ASSERT_EQ(Control.PopupMenu(), &Menu);

    Input.Click(Screen(Control, {30, 20}), Qt::RightButton);
    ASSERT_EQ(Menu.Shown.size(), 1u);
    EXPECT_EQ(Menu.Shown[0], Screen(Control, {30, 20}));

    // The menu key reaches only the focused control.
    Control.SetFocus();
    Input.TypeKey(pw::VK_APPS);
    ASSERT_EQ(Menu.Shown.size(), 2u);
    EXPECT_EQ(Menu.Shown[1], Screen(Control, {0, 0}));
}

// SetPopupMenu keeps only components that are popup menus: a plain component leaves the property
// null, and freeing a set menu clears it again.
TEST_F(CxControlTest, OnlyAPopupMenuCanBecomeThePopupMenuAndAFreedOneIsForgotten) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& NotAMenu = Form().Own<pc::TComponent>();
    Control.SetPopupMenu(&NotAMenu);
    EXPECT_EQ(Control.PopupMenu(), nullptr);

    auto& Menu = Form().Own<TFakePopupMenu>();
    Control.SetPopupMenu(&Menu);
    // Freed through the form that owns it; the control is expected to forget the menu.
    Form().FreeComponent(Menu);
    EXPECT_EQ(Control.PopupMenu(), nullptr);
}

// A class library menu that records where it would open instead of opening.
class TRecordingMenu : public pf::TPopupMenu {
public:
    using pf::TPopupMenu::TPopupMenu;
    // Overrides only Popup, so the class library still records PopupComponent, which the tests
    // read after the click.
    void Popup(int X, int Y) override { Shown.push_back({X, Y}); }
    std::vector<TPoint> Shown;
};

// The panel is no cx control; its right click finds the class library menu of the cx control it
// sits on, and the menu records the panel as its caller.
TEST_F(CxControlTest, ARightClickOnAPlainChildOpensTheControlsClassLibraryMenu) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Child = Form().Own<pf::TPanel>();
    Child.SetParent(&Control);
    Child.SetBounds(10, 10, 40, 30);
    auto& Menu = Form().Own<TRecordingMenu>();
    Control.SetPopupMenu(&Menu);
    // Client (5,5) of the panel, which sits at (10,10) in the control, is client (15,15) of the
    // control.
    Input.Click(Screen(Child, {5, 5}), Qt::RightButton);
    ASSERT_EQ(Menu.Shown.size(), 1u);
    EXPECT_EQ(Menu.Shown[0], Screen(Child, {5, 5}));
    EXPECT_EQ(Menu.PopupComponent(), &Child);

    // A menu of another kind is no class library menu: the child finds none.
    auto& Other = Form().Own<TFakePopupMenu>();
    // With a menu of another kind set, the panel's lookup finds no class library menu, and the
    // other kind is not opened for it either.
    Control.SetPopupMenu(&Other);
    Input.Click(Screen(Child, {6, 6}), Qt::RightButton);
    // Still one: the first menu is no longer the control's.
    EXPECT_EQ(Menu.Shown.size(), 1u);
    EXPECT_TRUE(Other.Shown.empty());
}

struct MenuShortCutCase {
    const char* Name;
    bool CtrlDown;
    bool ItemEnabled;
    // Whether the item's handler should run; when it does the key is taken and OnKeyDown never
    // sees Q, otherwise the control gets Q once.
    bool Runs;
};

class CxControlMenuShortCutTest : public CxControlTest,
                                  public ::testing::WithParamInterface<MenuShortCutCase> {};

// The item sits in a submenu: the shortcut reaches it there as well.
TEST_P(CxControlMenuShortCutTest, TheClassLibraryMenusShortCutRunsItsItemAndTakesTheKey) {
    const MenuShortCutCase& Case = GetParam();
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<pf::TPopupMenu>();
    int Clicks = 0;
    // Add returns the new item, so the chain builds File and puts Quit under it.
    pf::TMenuItem& Quit = Menu.Items().Add("File").Add("Quit", [&](pc::TObject*) { ++Clicks; });
    // Ctrl+Q; a plain Q or a disabled item must fall through to OnKeyDown.
    Quit.ShortCut = pf::ShortCut('Q', pf::scCtrl);
    Quit.Enabled = Case.ItemEnabled;
    Control.SetPopupMenu(&Menu);
    int ControlKeys = 0;
    // Counts only Q, so the Ctrl key's own key-down is not counted.
    Control.OnKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) {
        if (Key == 'Q') ++ControlKeys;
    };
    Control.SetFocus();

    if (Case.CtrlDown) Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('Q', "q");
    if (Case.CtrlDown) Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Clicks, Case.Runs ? 1 : 0);
    EXPECT_EQ(ControlKeys, Case.Runs ? 0 : 1);
    // Cleared before teardown, since the handler captures test locals by reference.
    Control.OnKeyDown = nullptr;
}

// The disabled row shows that a matching shortcut on a disabled item leaves the key to the
// control.
INSTANTIATE_TEST_SUITE_P(Keys, CxControlMenuShortCutTest,
                         ::testing::Values(MenuShortCutCase{"CtrlQ", true, true, true},
                                           MenuShortCutCase{"PlainQ", false, true, false},
                                           MenuShortCutCase{"CtrlQOnADisabledItem", true, false,
                                                            false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Logs the resize event and BoundsChanged in the order they come.
class TBoundsLoggingControl : public TTestControl {
public:
    using TTestControl::TTestControl;
    // Shared by OnResize and BoundsChanged, so the order of entries is the order the two were
    // called.
    std::vector<std::string> Log;

protected:
    // Logs the size at the time of the call, which shows BoundsChanged already sees the new size.
    void BoundsChanged() override {
        Log.push_back("bounds " + std::to_string(Width()) + "x" + std::to_string(Height()));
        TTestControl::BoundsChanged();
    }
};

// A move without a size change logs nothing; a size change logs the resize event before
// BoundsChanged, whether it comes through SetBounds or straight through the window.
TEST_F(CxControlTest, BoundsChangedFollowsTheResizeEventOfEverySizeChangeAndNoMove) {
    auto& Control = Form().Own<TBoundsLoggingControl>();
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 110, 60});
    Control.HandleNeeded();
    // Assigned after HandleNeeded, so the first sizing is not logged.
    Control.OnResize = [&](pc::TObject*) { Control.Log.push_back("resize"); };
    // Cases run in order on one control, so each depends on the size the one before left: Move
    // keeps 100x50, Size makes 120x50, MoveAndSize 90x40, WindowMoved keeps 90x40, WindowSized
    // 70x45.
    const struct {
        const char* Name;
        std::function<void()> Act;
        std::vector<std::string> Log;
    } Cases[] = {
        {"Move", [&] { Control.SetBounds(20, 30, 100, 50); }, {}},
        {"Size", [&] { Control.SetBounds(20, 30, 120, 50); }, {"resize", "bounds 120x50"}},
        {"MoveAndSize", [&] { Control.SetBounds(5, 5, 90, 40); }, {"resize", "bounds 90x40"}},
        {"WindowMoved", [&] { pw::MoveWindow(Control.Handle(), 15, 15, 90, 40, 1); }, {}},
        {"WindowSized",
         [&] { pw::MoveWindow(Control.Handle(), 15, 15, 70, 45, 1); },
         {"resize", "bounds 70x45"}},
    };
    // The log is cleared per case and the case name is streamed into any failure message.
    for (const auto& Case : Cases) {
        Control.Log.clear();
        Case.Act();
        EXPECT_EQ(Control.Log, Case.Log) << Case.Name;
    }
}

// Each handler frees the control while the press is being handled; nothing may touch it after.
enum class FreeingHandler { MouseDown, Enter, FocusChanged };

class CxControlFreedTest : public CxControlTest,
                           public ::testing::WithParamInterface<FreeingHandler> {};

// After the free, no window may still hold the capture that the press took.
TEST_P(CxControlFreedTest, APressWhoseHandlerFreesTheControlTouchesItNoMore) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    // Taken before the free; Control must not be used afterwards, only P.
    const TPoint P = Screen(Control, {20, 20});
    bool Freed = false;
    // The Freed guard frees the control once, because more than one handler on the press path may
    // reach it.
    auto Free = [&](pc::TObject*) {
        if (Freed) return;
        Freed = true;
        Form().FreeComponent(Control);
    };
    switch (GetParam()) {
    case FreeingHandler::MouseDown:
        Control.OnMouseDown = [&](pc::TObject* Sender, pf::TMouseButton, pf::TShiftState, int,
                                  int) { Free(Sender); };
        break;
    case FreeingHandler::Enter:
        Control.OnEnter = Free;
        break;
    case FreeingHandler::FocusChanged:
        Control.OnFocusChanged = Free;
        break;
    }
    // Press alone: the press handlers run here, and the release then goes to whatever is under P.
    Input.Press(P);
    EXPECT_TRUE(Freed);
    Input.Release(P);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

INSTANTIATE_TEST_SUITE_P(Handlers, CxControlFreedTest,
                         ::testing::Values(FreeingHandler::MouseDown, FreeingHandler::Enter,
                                           FreeingHandler::FocusChanged),
                         [](const auto& Info) {
                             // The default arm names FocusChanged, the last value.
                             switch (Info.param) {
                             case FreeingHandler::MouseDown:
                                 return "MouseDown";
                             case FreeingHandler::Enter:
                                 return "Enter";
                             default:
                                 return "FocusChanged";
                             }
                         });

// Each handler frees the control while a release or a context menu is being handled; nothing
// may touch it after.
enum class FreeingReleaseHandler { Click, LeftMouseUp, RightMouseUp, ContextPopup, MouseLeave };

class CxControlFreedOnReleaseTest : public CxControlTest,
                                    public ::testing::WithParamInterface<FreeingReleaseHandler> {};

// The fake menu is set so the right-button cases would open it if handling went on past the free;
// the test expects it to stay empty.
TEST_P(CxControlFreedOnReleaseTest, AHandlerThatFreesTheControlLeavesItUntouched) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TFakePopupMenu>();
    Control.SetPopupMenu(&Menu);
    const TPoint P = Screen(Control, {20, 20});
    bool Freed = false;
    auto Free = [&] {
        if (Freed) return;
        Freed = true;
        Form().FreeComponent(Control);
    };
    // Left by default; only the right-button cases change it.
    Qt::MouseButton Button = Qt::LeftButton;
    switch (GetParam()) {
    case FreeingReleaseHandler::Click:
        Control.OnClick = [&](pc::TObject*) { Free(); };
        break;
    case FreeingReleaseHandler::LeftMouseUp:
        Control.OnMouseUp = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int, int) {
            Free();
        };
        break;
    case FreeingReleaseHandler::RightMouseUp:
        Button = Qt::RightButton;
        Control.OnMouseUp = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int, int) {
            Free();
        };
        break;
    case FreeingReleaseHandler::ContextPopup:
        Button = Qt::RightButton;
        Control.OnContextPopup = [&](pc::TObject*, TPoint, bool&) { Free(); };
        break;
    case FreeingReleaseHandler::MouseLeave:
        Control.OnMouseLeave = [&](pc::TObject*) { Free(); };
        break;
    }
    // Moving in first gives the control its enter, so the MouseLeave case has something to leave.
    Input.MoveTo(P);
    Input.Click(P, Button);
    // Only the leave case needs the pointer taken 300 pixels right, outside the 100-wide control.
    if (GetParam() == FreeingReleaseHandler::MouseLeave) Input.MoveTo({P.X + 300, P.Y});
    EXPECT_TRUE(Freed);
    EXPECT_TRUE(Menu.Shown.empty());
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

INSTANTIATE_TEST_SUITE_P(Handlers, CxControlFreedOnReleaseTest,
                         ::testing::Values(FreeingReleaseHandler::Click,
                                           FreeingReleaseHandler::LeftMouseUp,
                                           FreeingReleaseHandler::RightMouseUp,
                                           FreeingReleaseHandler::ContextPopup,
                                           FreeingReleaseHandler::MouseLeave),
                         [](const auto& Info) {
                             switch (Info.param) {
                             case FreeingReleaseHandler::Click:
                                 return "Click";
                             case FreeingReleaseHandler::LeftMouseUp:
                                 return "LeftMouseUp";
                             case FreeingReleaseHandler::RightMouseUp:
                                 return "RightMouseUp";
                             case FreeingReleaseHandler::ContextPopup:
                                 return "ContextPopup";
                             default:
                                 return "MouseLeave";
                             }
                         });

// Each handler frees the control while a double click, a key or a wheel turn is being handled;
// nothing may touch it after.
enum class FreeingInputHandler { DblClick, KeyDown, KeyPress, KeyUp, MouseWheel, Exit };

class CxControlFreedByInputTest : public CxControlTest,
                                  public ::testing::WithParamInterface<FreeingInputHandler> {};

// The second control gives the Exit case somewhere to move the focus.
TEST_P(CxControlFreedByInputTest, AHandlerThatFreesTheControlLeavesItUntouched) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    TTestControl& Other = MakeCxControl({10, 70, 110, 120});
    const TPoint P = Screen(Control, {20, 20});
    bool Freed = false;
    auto Free = [&] {
        if (Freed) return;
        Freed = true;
        Form().FreeComponent(Control);
    };
    // Shared by the key-down and key-up cases, whose handlers have the same signature.
    auto FreeOnKey = [&](pc::TObject*, pf::WORD&, pf::TShiftState) { Free(); };
    // Focus first so the key cases reach the control; the pointer is placed over it for every
    // case.
    Control.SetFocus();
    Input.MoveTo(P);
    switch (GetParam()) {
    case FreeingInputHandler::DblClick:
        Control.OnDblClick = [&](pc::TObject*) { Free(); };
        // Two clicks with no clock advance between them, so the second press counts as a double
        // click.
        Input.Click(P);
        Input.Click(P);
        break;
    case FreeingInputHandler::KeyDown:
        Control.OnKeyDown = FreeOnKey;
        Input.TypeKey('A', "a");
        break;
    case FreeingInputHandler::KeyPress:
        Control.OnKeyPress = [&](pc::TObject*, char&) { Free(); };
        Input.TypeKey('A', "a");
        break;
    case FreeingInputHandler::KeyUp:
        Control.OnKeyUp = FreeOnKey;
        Input.TypeKey('A', "a");
        break;
    case FreeingInputHandler::MouseWheel:
        Control.OnMouseWheel = [&](pc::TObject*, pf::TShiftState, int, TPoint, bool&) { Free(); };
        // The handler frees the control while the wheel message is handled; no button is involved.
        Input.Wheel(P, -120);
        break;
    case FreeingInputHandler::Exit:
        Control.OnExit = [&](pc::TObject*) { Free(); };
        // Clicking the other control takes the focus away, so OnExit runs inside the focus change
        // that the click started.
        Input.Click(Screen(Other, {20, 20}));
        break;
    }
    EXPECT_TRUE(Freed);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, CxControlFreedByInputTest,
    ::testing::Values(FreeingInputHandler::DblClick, FreeingInputHandler::KeyDown,
                      FreeingInputHandler::KeyPress, FreeingInputHandler::KeyUp,
                      FreeingInputHandler::MouseWheel, FreeingInputHandler::Exit),
    [](const auto& Info) {
        switch (Info.param) {
        case FreeingInputHandler::DblClick:
            return "DblClick";
        case FreeingInputHandler::KeyDown:
            return "KeyDown";
        case FreeingInputHandler::KeyPress:
            return "KeyPress";
        case FreeingInputHandler::KeyUp:
            return "KeyUp";
        case FreeingInputHandler::MouseWheel:
            return "MouseWheel";
        default:
            return "Exit";
        }
    });

// Each handler frees the control as the pointer comes, moves or the middle button goes down;
// nothing may touch it after.
enum class FreeingPointerHandler { MouseEnter, MouseMove, MiddleDown, RightDown };

class CxControlFreedByPointerTest : public CxControlTest,
                                    public ::testing::WithParamInterface<FreeingPointerHandler> {};

// The pointer starts at client x 300, outside the 100-wide control, so the first move onto P is an
// enter.
TEST_P(CxControlFreedByPointerTest, AHandlerThatFreesTheControlLeavesItUntouched) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    const TPoint P = Screen(Control, {20, 20});
    bool Freed = false;
    auto Free = [&] {
        if (Freed) return;
        Freed = true;
        Form().FreeComponent(Control);
    };
    // Shared by the middle and right button cases; the left button is covered by the press test.
    auto FreeOnDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int, int) { Free(); };
    Input.MoveTo(Screen(Control, {300, 20}));
    switch (GetParam()) {
    case FreeingPointerHandler::MouseEnter:
        Control.OnMouseEnter = [&](pc::TObject*) { Free(); };
        Input.MoveTo(P);
        break;
    case FreeingPointerHandler::MouseMove:
        Control.OnMouseMove = [&](pc::TObject*, pf::TShiftState, int, int) { Free(); };
        Input.MoveTo(P);
        break;
    case FreeingPointerHandler::MiddleDown:
        Control.OnMouseDown = FreeOnDown;
        Input.MoveTo(P);
        Input.Click(P, Qt::MiddleButton);
        break;
    case FreeingPointerHandler::RightDown:
        Control.OnMouseDown = FreeOnDown;
        Input.MoveTo(P);
        Input.Click(P, Qt::RightButton);
        break;
    }
    // Takes the pointer out afterwards, so leave handling also runs after the free.
    Input.MoveTo({P.X + 300, P.Y});
    EXPECT_TRUE(Freed);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

INSTANTIATE_TEST_SUITE_P(Handlers, CxControlFreedByPointerTest,
                         ::testing::Values(FreeingPointerHandler::MouseEnter,
                                           FreeingPointerHandler::MouseMove,
                                           FreeingPointerHandler::MiddleDown,
                                           FreeingPointerHandler::RightDown),
                         [](const auto& Info) {
                             switch (Info.param) {
                             case FreeingPointerHandler::MouseEnter:
                                 return "MouseEnter";
                             case FreeingPointerHandler::MouseMove:
                                 return "MouseMove";
                             case FreeingPointerHandler::MiddleDown:
                                 return "MiddleDown";
                             default:
                                 return "RightDown";
                             }
                         });

// A menu whose command frees the control it was opened on.
class TFreeingPopupMenu : public TFakePopupMenu {
public:
    using TFakePopupMenu::TFakePopupMenu;
    // Records first and then runs the command, so Shown counts the opening even though the control
    // is gone when Popup returns.
    void Popup(int X, int Y) override {
        TFakePopupMenu::Popup(X, Y);
        if (OnPopup) OnPopup();
    }
    // Cleared by the test after use, since it captures the test's locals by reference.
    std::function<void()> OnPopup;
};

TEST_F(CxControlTest, AMenuCommandThatFreesTheControlLeavesItUntouched) {
    // Both ways of opening are tried; each round makes its own control and menu, because the first
    // round frees its control.
    for (const bool ByKey : {false, true}) {
        SCOPED_TRACE(ByKey ? "menu key" : "right click");
        TTestControl& Control = MakeCxControl({10, 10, 110, 60});
        auto& Menu = Form().Own<TFreeingPopupMenu>();
        Control.SetPopupMenu(&Menu);
        bool Freed = false;
        Menu.OnPopup = [&] {
            if (Freed) return;
            Freed = true;
            Form().FreeComponent(Control);
        };
        if (ByKey) {
            Control.SetFocus();
            Input.TypeKey(pw::VK_APPS);
        } else {
            Input.Click(Screen(Control, {20, 20}), Qt::RightButton);
        }
        EXPECT_TRUE(Freed);
        // One opening per round, since each round has its own menu.
        EXPECT_EQ(Menu.Shown.size(), 1u);
        Menu.OnPopup = nullptr;
    }
}

// A drag-and-drop object whose end frees the control, as a drop that removes what it dragged.
class TFreeingDragObject : public TcxDragAndDropObject {
public:
    // The callback runs in place of the base end, so both an accepted drop and a cancel reach it.
    TFreeingDragObject(TcxControl& AControl, std::function<void()> AOnEnd)
        : TcxDragAndDropObject(AControl), OnEnd(std::move(AOnEnd)) {}

protected:
    // Ignores whether the drop was accepted; both the release round and the Escape round free the
    // control here.
    void EndDragAndDrop(bool) override { OnEnd(); }

private:
    std::function<void()> OnEnd;
};

// Escape ends the drag refused while the button is still down, a release ends it accepted; either
// end frees the control, and afterwards no capture may remain.
TEST_F(CxControlTest, ADropThatFreesTheControlLeavesItUntouched) {
    for (const bool ByEscape : {false, true}) {
        SCOPED_TRACE(ByEscape ? "escape" : "release");
        TTestControl& Control = MakeCxControl({10, 10, 210, 110});
        Control.OnStartDragAndDrop = [](const TPoint&) { return true; };
        bool Freed = false;
        // The control builds its drag object through this factory, passing itself.
        Control.DragAndDropObjectClass = [&](TcxControl& C) {
            return std::make_unique<TFreeingDragObject>(C, [&] {
                if (Freed) return;
                Freed = true;
                Form().FreeComponent(Control);
            });
        };
        // Moves the clock on from the previous round's press, so the second round's press is not
        // read as a double click.
        Clock.Advance(1000);
        const TPoint P = Screen(Control, {50, 50});
        Input.Press(P);
        // Twenty pixels right leaves the drag detect area, so the drag begins here.
        Input.MoveTo({P.X + 20, P.Y});
        if (ByEscape) Input.TypeKey(pw::VK_ESCAPE);
        Input.Release({P.X + 20, P.Y});
        EXPECT_TRUE(Freed);
        EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
        // Puts the screen cursor back, because the drag may have changed it and the screen cursor
        // outlives the round.
        pf::Screen().SetCursor(pf::crDefault);
    }
}

// The click on First focuses it and fires OnFocusChanged once; the click on Second, whose
// FocusOnClick is off, leaves the focus where it was and fires nothing more.
TEST_F(CxControlTest, AClickFocusesTheControlUnlessFocusOnClickIsOff) {
    TTestControl& First = MakeCxControl({10, 10, 110, 60});
    TTestControl& Second = MakeCxControl({10, 70, 110, 120});
    Second.FocusOnClick = false;
    int FocusChanges = 0;
    First.OnFocusChanged = [&](pc::TObject*) { ++FocusChanges; };
    Input.Click(Screen(First, {5, 5}));
    EXPECT_TRUE(First.Focused());
    EXPECT_EQ(FocusChanges, 1);
    Input.Click(Screen(Second, {5, 5}));
    EXPECT_TRUE(First.Focused());
    First.OnFocusChanged = nullptr;
}

// A control 40000 pixels tall has points past the sixteen-bit range; the handler must use the
// message's point (12,34), not the cursor set far away at (900,700).
TEST_F(CxControlTest, AControlLargerThanSixteenBitsTakesTheMessagesPoint) {
    TTestControl& Control = MakeCxControl({0, 0, 100, 40000});
    pw::SetCursorPos(900, 700);
    // Sent straight to the control; PointToLParam packs the client point the way the message
    // carries it.
    Control.Perform(pw::WM_RBUTTONDOWN, 0, pw::PointToLParam({12, 34}));
    ASSERT_EQ(Control.AfterMouseDownPoints.size(), 1u);
    EXPECT_EQ(Control.AfterMouseDownPoints[0], (TPoint{12, 34}));
}

// With no border the client bounds equal the 100x50 size; with a single border each side shrinks
// by the painter's border size, so a border of 1 gives {1,1,99,49}.
TEST_F(CxControlTest, TheSingleBorderNarrowsTheClientBounds) {
    // Kept alive for the whole test, around the control whose painter is used.
    TcxLookAndFeelPaintersUnit Painters;
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    EXPECT_EQ(Control.GetClientBounds(), (TRect{0, 0, 100, 50}));
    Control.SetBorderStyle(cbsSingle);
    const int Border = Control.Painter()->BorderSize();
    // A zero border would make the second expectation equal the first and prove nothing.
    ASSERT_GT(Border, 0);
    EXPECT_EQ(Control.GetClientBounds(), (TRect{Border, Border, 100 - Border, 50 - Border}));
}

// A control that may keep the mouse when the press could not focus it, and shows its own cursor
// over its left half.
class TKeepingControl : public TTestControl {
public:
    using TTestControl::TTestControl;
    // The answer of KeepMouseCaptureUnfocused; false until a test sets it.
    bool Keep = false;

protected:
    bool KeepMouseCaptureUnfocused() override { return Keep; }
    // X below 50, the left half of the 100-wide control, asks for the hand cursor; the right half
    // takes the base choice.
    pf::TCursor GetCurrentCursor(int X, int Y) override {
        return X < 50 ? pf::crHandPoint : TTestControl::GetCurrentCursor(X, Y);
    }
};

// Members start in declaration order: Other is made first by MakeCxControl, then Control by
// Form().Own, and the body gives Control its parent, bounds and window.
class CxControlPressTest : public CxControlTest {
protected:
    CxControlPressTest() : Other(MakeCxControl({10, 70, 110, 120})) {
        Control.SetParent(&Form());
        Control.SetBoundsRect({10, 10, 110, 60});
        Control.HandleNeeded();
    }
    TTestControl& Other;
    TKeepingControl& Control = Form().Own<TKeepingControl>();
};

// The control hands the focus on as it gets it, so the press cannot focus it: the press is not
// the control's unless it keeps the mouse unfocused.
TEST_F(CxControlPressTest, APressThatCannotFocusTheControlReachesItOnlyWhenItKeepsTheMouse) {
    // Entering hands the focus straight to Other, so the press can never leave the control
    // focused.
    Control.OnEnter = [&](pc::TObject*) { Other.SetFocus(); };
    int Downs = 0;
    Control.OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int, int) {
        ++Downs;
    };
    const TPoint P = Screen(Control, {30, 20});
    Input.Press(P);
    EXPECT_FALSE(Control.Focused());
    EXPECT_EQ(Downs, 0);
    // A refused press leaves neither the pressed flag nor the capture set.
    EXPECT_FALSE(Control.MouseButtonPressed());
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    Input.Release(P);

    // Now the control keeps the mouse unfocused, so the press reaches OnMouseDown while the focus
    // still ends at Other.
    Control.Keep = true;
    Clock.Advance(1000); // not a double click
    Input.Press(P);
    EXPECT_FALSE(Control.Focused());
    EXPECT_EQ(Downs, 1);
    Input.Release(P);
    Control.OnEnter = nullptr;
    Control.OnMouseDown = nullptr;
}

// OnEnter moves the control from (10,10) to (20,15) during the press at old client (30,20), so
// OnMouseDown gets (30-10, 20-5) = (20,15).
TEST_F(CxControlPressTest, ThePointIsCorrectedByHowFarTheControlMovedWhileTakingTheFocus) {
    Control.OnEnter = [&](pc::TObject*) { Control.SetBounds(20, 15, 100, 50); };
    std::vector<TPoint> Downs;
    Control.OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int X, int Y) {
        Downs.push_back({X, Y});
    };
    const TPoint P = Screen(Control, {30, 20});
    Input.Press(P);
    EXPECT_TRUE(Control.Focused());
    ASSERT_EQ(Downs.size(), 1u);
    EXPECT_EQ(Downs[0], (TPoint{20, 15}));
    Input.Release(P);
    Control.OnEnter = nullptr;
    Control.OnMouseDown = nullptr;
}

// Control.Cursor() is read at each step: the left half shows crHandPoint, the right half the
// crCross set here, and after going left and right again it is crCross once more, so the hand
// cursor never replaces the stored one.
TEST_F(CxControlPressTest, ThePointersCursorComesAndGoesWhileTheControlsCursorStays) {
    Control.SetCursor(pf::crCross);
    Input.MoveTo(Screen(Control, {20, 20}));
    EXPECT_EQ(Control.Cursor(), pf::crHandPoint);
    Input.MoveTo(Screen(Control, {80, 20}));
    EXPECT_EQ(Control.Cursor(), pf::crCross);
    Input.MoveTo(Screen(Control, {20, 25}));
    Input.MoveTo(Screen(Control, {81, 25}));
    EXPECT_EQ(Control.Cursor(), pf::crCross);
}

// A menu of another kind that tells, as it opens, what the control says of its right button.
class TAskingPopupMenu : public TFakePopupMenu {
public:
    using TFakePopupMenu::TFakePopupMenu;
    // Asks before recording, so the flag is read while the control is still inside its
    // right-button release.
    void Popup(int X, int Y) override {
        if (OnPopup) OnPopup();
        TFakePopupMenu::Popup(X, Y);
    }
    std::function<void()> OnPopup;
};

// RightButtonUpInProgress is true only during the release that opens the menu, and false once the
// click is over.
TEST_F(CxControlTest, TheRightButtonsReleaseIsInProgressWhileItsMenuOpens) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TAskingPopupMenu>();
    std::vector<bool> InProgress;
    Menu.OnPopup = [&] { InProgress.push_back(Control.RightButtonUpInProgress()); };
    Control.SetPopupMenu(&Menu);
    Input.Click(Screen(Control, {30, 20}), Qt::RightButton);
    EXPECT_EQ(InProgress, std::vector<bool>{true});
    EXPECT_FALSE(Control.RightButtonUpInProgress());
}

// The handler receives client (30,20); setting Handled keeps the menu from opening.
TEST_F(CxControlTest, AContextPopupHandlerThatTakesTheClickKeepsTheMenuShut) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TFakePopupMenu>();
    Control.SetPopupMenu(&Menu);
    std::vector<TPoint> Asked;
    Control.OnContextPopup = [&](pc::TObject*, TPoint P, bool& Handled) {
        Asked.push_back(P);
        Handled = true;
    };
    Input.Click(Screen(Control, {30, 20}), Qt::RightButton);
    EXPECT_EQ(Asked, (std::vector<TPoint>{TPoint{30, 20}}));
    EXPECT_TRUE(Menu.Shown.empty());
    Control.OnContextPopup = nullptr;
}

// With AutoPopup off, a right click opens nothing.
TEST_F(CxControlTest, AClassLibraryMenuWithoutAutomaticPopupStaysShut) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TRecordingMenu>();
    Menu.AutoPopup = false;
    Control.SetPopupMenu(&Menu);
    Input.Click(Screen(Control, {30, 20}), Qt::RightButton);
    EXPECT_TRUE(Menu.Shown.empty());
}

// WM_CONTEXTMENU carries a screen point: client x 150 is past the 100-wide control and opens
// nothing, while client (50,20) opens the menu at that same screen point.
TEST_F(CxControlTest, AMouseContextMenuOutsideTheClientAreaShowsNoMenu) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TFakePopupMenu>();
    Control.SetPopupMenu(&Menu);
    const TPoint Outside = Screen(Control, {150, 20});
    Control.Perform(pw::WM_CONTEXTMENU, 0, pw::PointToLParam(Outside));
    EXPECT_TRUE(Menu.Shown.empty());
    const TPoint Inside = Screen(Control, {50, 20});
    Control.Perform(pw::WM_CONTEXTMENU, 0, pw::PointToLParam(Inside));
    EXPECT_EQ(Menu.Shown, std::vector<TPoint>{Inside});
}

// Inner is a cx control inside Outer with no menu of its own; Ctrl+Q typed while it has the focus
// runs the item of Outer's menu.
TEST_F(CxControlTest, AParentControlsMenuShortCutReachesItFromAFocusedChild) {
    TTestControl& Outer = MakeCxControl({10, 10, 210, 160});
    auto& Inner = Form().Own<TTestControl>();
    Inner.SetParent(&Outer);
    Inner.SetBoundsRect({10, 10, 110, 60});
    Inner.HandleNeeded();
    auto& Menu = Form().Own<pf::TPopupMenu>();
    int Clicks = 0;
    pf::TMenuItem& Quit = Menu.Items().Add("Quit", [&](pc::TObject*) { ++Clicks; });
    Quit.ShortCut = pf::ShortCut('Q', pf::scCtrl);
    Outer.SetPopupMenu(&Menu);
    Inner.SetFocus();
    ASSERT_TRUE(Inner.Focused());
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('Q', "q");
    Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Clicks, 1);
}

// VK_MENU is the Alt key; holding it makes Q match the scAlt shortcut.
TEST_F(CxControlTest, AnAltShortCutOfTheMenuRunsItsItem) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<pf::TPopupMenu>();
    int Clicks = 0;
    pf::TMenuItem& Quit = Menu.Items().Add("Quit", [&](pc::TObject*) { ++Clicks; });
    Quit.ShortCut = pf::ShortCut('Q', pf::scAlt);
    Control.SetPopupMenu(&Menu);
    Control.SetFocus();
    Input.HoldKey(pw::VK_MENU);
    Input.TypeKey('Q', "q");
    Input.ReleaseKey(pw::VK_MENU);
    EXPECT_EQ(Clicks, 1);
}

// An object that holds the mouse for the control and hears when it loses it.
class TMouseHolder : public pc::TComponent, public IcxMouseCaptureObject {
public:
    using pc::TComponent::TComponent;
    // Counted each time the control takes the mouse from this holder.
    void DoCancelMode() override { ++Cancels; }
    int Cancels = 0;
};

// Three ways of losing the mouse: the release ends the press and cancels the holder, setting a
// second holder cancels the first, and WM_CANCELMODE cancels the current one; freeing a holder
// also clears the control's pointer to it.
TEST_F(CxControlTest, TheObjectHoldingTheMouseLosesItAtTheReleaseAtCancelModeAndToAnother) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& First = Form().Own<TMouseHolder>();
    auto& Second = Form().Own<TMouseHolder>();
    Control.OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int, int) {
        // Set inside the press, so the holder keeps the mouse for the rest of that press.
        Control.SetMouseCaptureObject(&First);
    };
    const TPoint P = Screen(Control, {30, 20});
    Input.Press(P);
    EXPECT_EQ(Control.MouseCaptureObject(), &First);
    EXPECT_EQ(pw::GetCapture(), Control.Handle());
    EXPECT_TRUE(Control.MouseButtonPressed());
    Input.Release(P);
    EXPECT_EQ(First.Cancels, 1);
    EXPECT_EQ(Control.MouseCaptureObject(), nullptr);
    EXPECT_FALSE(Control.MouseButtonPressed());
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    Control.OnMouseDown = nullptr;

    Control.SetMouseCaptureObject(&First);
    Control.SetMouseCaptureObject(&Second);
    // Two cancels: the release earlier and now the handover to Second.
    EXPECT_EQ(First.Cancels, 2);
    EXPECT_EQ(pw::GetCapture(), Control.Handle());
    Control.Perform(pw::WM_CANCELMODE, 0, 0);
    EXPECT_EQ(Second.Cancels, 1);
    EXPECT_EQ(Control.MouseCaptureObject(), nullptr);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);

    Control.SetMouseCaptureObject(&Second);
    Form().FreeComponent(Second);
    EXPECT_EQ(Control.MouseCaptureObject(), nullptr);
    // Setting Second again took the capture, so it is let go here before the fixture ends.
    pw::ReleaseCapture();
}

// Tells what fonts it hears of, and from whom.
class TFontLog : public IcxFontListener {
public:
    // Records the sender and the font's size at the moment of the notice.
    void Changed(pc::TObject* Sender, platform::gdi::TFont& Font) override {
        Heard.push_back({Sender, Font.Size()});
    }
    std::vector<std::pair<pc::TObject*, int>> Heard;
};

// Size 20 is heard once, with the control as sender; after RemoveFontListener the change to 12 is
// not heard.
TEST_F(CxControlTest, FontListenersHearTheControlsNewFontUntilTheyLeave) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    // A local listener, removed before it goes out of scope.
    TFontLog Log;
    Control.AddFontListener(&Log);
    Control.Font().SetSize(20);
    ASSERT_EQ(Log.Heard.size(), 1u);
    EXPECT_EQ(Log.Heard[0].first, &Control);
    EXPECT_EQ(Log.Heard[0].second, 20);
    Control.RemoveFontListener(&Log);
    Control.Font().SetSize(12);
    EXPECT_EQ(Log.Heard.size(), 1u);
}

// Moves go outside (client x 150), inside, inside again, then outside; only the crossings fire, so
// the log is exactly enter then leave.
TEST_F(CxControlTest, ThePointerEnteringAndLeavingFiresTheEvents) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    std::vector<std::string> Events;
    Control.OnMouseEnter = [&](pc::TObject* Sender) {
        Events.push_back(Sender == &Control ? "enter" : "enter other");
    };
    Control.OnMouseLeave = [&](pc::TObject* Sender) {
        Events.push_back(Sender == &Control ? "leave" : "leave other");
    };
    Input.MoveTo(Screen(Control, {150, 20}));
    Input.MoveTo(Screen(Control, {50, 20}));
    Input.MoveTo(Screen(Control, {60, 25}));
    Input.MoveTo(Screen(Control, {150, 25}));
    EXPECT_EQ(Events, (std::vector<std::string>{"enter", "leave"}));
    Control.OnMouseEnter = nullptr;
    Control.OnMouseLeave = nullptr;
}

// CanFocusEx follows the form's enabled state both ways.
TEST_F(CxControlTest, AControlOnADisabledFormCannotTakeTheFocus) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    EXPECT_TRUE(Control.CanFocusEx());
    Form().SetEnabled(false);
    EXPECT_FALSE(Control.CanFocusEx());
    Form().SetEnabled(true);
    EXPECT_TRUE(Control.CanFocusEx());
}

// With automatic drag mode the platform's drag waits for the pointer to leave the press point.
TEST_F(CxControlTest, AnAutomaticDragStartsWhenThePointerLeavesThePressPoint) {
    TTestControl& Control = MakeCxControl({10, 10, 210, 110});
    Control.SetDragMode(pf::dmAutomatic);
    int Starts = 0;
    Control.OnStartDrag = [&](pc::TObject*) { ++Starts; };
    const TPoint P = Screen(Control, {50, 50});
    // The first press is released at the same point before any move, so no platform drag starts.
    Input.MoveTo(P);
    // Scheduled before Press, so it can run while the press is still being handled.
    Clock.Schedule(Clock.Now() + 10, [&] { Input.Release(P); });
    Input.Press(P);
    EXPECT_EQ(Starts, 0);
    EXPECT_FALSE(Control.Dragging());

    Clock.Advance(1000); // not a double click
    // This time the scheduled action moves the pointer 20 pixels off, so the drag starts and is
    // still running when Press returns.
    Clock.Schedule(Clock.Now() + 10, [&] { Input.MoveTo({P.X + 20, P.Y}); });
    Input.Press(P);
    EXPECT_EQ(Starts, 1);
    EXPECT_TRUE(Control.Dragging());
    Input.Release({P.X + 20, P.Y});
    EXPECT_FALSE(Control.Dragging());
    Control.OnStartDrag = nullptr;
}

// A window made anew while the button is down forgets the press: its release is no click.
TEST_F(CxControlTest, AWindowMadeAnewDuringAPressForgetsTheClick) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    int Clicks = 0;
    Control.OnClick = [&](pc::TObject*) { ++Clicks; };
    const TPoint P = Screen(Control, {30, 20});
    Input.Click(P);
    ASSERT_EQ(Clicks, 1);
    Clock.Advance(1000); // not a double click
    Input.Press(P);
    // Recreating the window mid-press drops the press state, so the release that follows is no
    // click.
    Control.RecreateWnd();
    Control.HandleNeeded();
    Input.Release(P);
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Control.MouseButtonPressed());
    Control.OnClick = nullptr;
}

// Logs what the control's own hooks hear.
class THookingControl : public TTestControl {
public:
    using TTestControl::TTestControl;
    std::vector<std::string> Log;

protected:
    // None of the three hooks call the base, so only the hook calls are recorded.
    void ColorChanged() override { Log.push_back("color"); }
    void VisibleChanged() override { Log.push_back("visible"); }
    void TextChanged() override { Log.push_back("text"); }
};

TEST_F(CxControlTest, TheColourVisibilityAndTextHooksHearTheirChanges) {
    auto& Control = Form().Own<THookingControl>();
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 110, 60});
    Control.HandleNeeded();
    // Cleared after HandleNeeded, so changes made during setup are not counted.
    Control.Log.clear();
    Control.SetColor(platform::gdi::clRed);
    EXPECT_EQ(Control.Log, std::vector<std::string>{"color"});
    Control.Log.clear();
    Control.SetVisible(false);
    EXPECT_EQ(Control.Log, std::vector<std::string>{"visible"});
    Control.Log.clear();
    Control.SetText("Hello");
    EXPECT_EQ(Control.Log, std::vector<std::string>{"text"});
}

// OnFocusChanged fires when First gains the focus and again when Second takes it away.
TEST_F(CxControlTest, TheFocusEventHearsTheFocusGoAsWellAsCome) {
    TTestControl& First = MakeCxControl({10, 10, 110, 60});
    TTestControl& Second = MakeCxControl({10, 70, 110, 120});
    int Heard = 0;
    First.OnFocusChanged = [&](pc::TObject*) { ++Heard; };
    First.SetFocus();
    EXPECT_EQ(Heard, 1);
    Second.SetFocus();
    EXPECT_EQ(Heard, 2);
    First.OnFocusChanged = nullptr;
}

// A click on the control itself makes the control the menu's PopupComponent, just as the panel
// became it in the child case.
TEST_F(CxControlTest, ARightClickGivesTheClassLibraryMenuTheControlAsItsCaller) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TRecordingMenu>();
    Control.SetPopupMenu(&Menu);
    Input.Click(Screen(Control, {30, 20}), Qt::RightButton);
    ASSERT_EQ(Menu.Shown.size(), 1u);
    EXPECT_EQ(Menu.Shown[0], Screen(Control, {30, 20}));
    EXPECT_EQ(Menu.PopupComponent(), &Control);
}

// No parent and no window: client bounds still come from the 100x50 size, and invalidating does
// not make a window.
TEST_F(CxControlTest, WithoutAWindowTheControlDrawsIntoItsSizeAndInvalidatesNothing) {
    auto& Control = Form().Own<TTestControl>();
    Control.SetBoundsRect({10, 10, 110, 60});
    EXPECT_EQ(Control.GetClientBounds(), (TRect{0, 0, 100, 50}));
    Control.InvalidateRect({0, 0, 10, 10}, true);
    EXPECT_FALSE(Control.HandleAllocated());
}

// The source freed while its platform drag runs: the drag ends there and nothing is dropped.
TEST_F(CxControlTest, ASourceFreedDuringItsDragDropsNothing) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    Control.SetDragMode(pf::dmAutomatic);
    auto& Target = Form().Own<pf::TPanel>();
    Target.SetParent(&Form());
    Target.SetBounds(200, 10, 100, 100);
    int Drops = 0;
    // Target accepts every drag over it, so a drop would be counted if the freed source's drag
    // reached it.
    Target.OnDragOver = [](pc::TObject*, pc::TObject*, int, int, pf::TDragState, bool& Accept) {
        Accept = true;
    };
    Target.OnDragDrop = [&](pc::TObject*, pc::TObject*, int, int) { ++Drops; };
    const TPoint P = Screen(Control, {50, 20});
    Input.MoveTo(P);
    // Moves 20 pixels off during the press, so the platform drag is running when Press returns.
    Clock.Schedule(Clock.Now() + 10, [&] { Input.MoveTo({P.X + 20, P.Y}); });
    Input.Press(P);
    ASSERT_TRUE(Control.Dragging());
    Input.MoveTo(Screen(Target, {50, 50}));
    // Freed while dragging over the target; the next move and the release must neither drop nor
    // leave a capture.
    Form().FreeComponent(Control);
    Input.MoveTo(Screen(Target, {55, 50}));
    Input.Release(Screen(Target, {55, 50}));
    EXPECT_EQ(Drops, 0);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    Target.OnDragOver = nullptr;
    Target.OnDragDrop = nullptr;
}

// The keys the control asks for reach it; the others move the focus as on any form.
TEST_F(CxControlTest, TheWantedKeysReachTheControlAndTheOthersMoveTheFocus) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    TTestControl& Next = MakeCxControl({10, 70, 110, 120});
    std::vector<pf::WORD> Keys;
    Control.OnKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) { Keys.push_back(Key); };

    Control.SetFocus();
    // Keys is still empty, so the form handles Tab and moves the focus to Next.
    Input.TypeKey(pw::VK_TAB);
    EXPECT_TRUE(Next.Focused()) << "Tab not wanted";

    Keys.clear();
    // Now Tab and arrows are wanted: both arrive at OnKeyDown and the focus stays.
    Control.Keys = cxKeys({ckTab, ckArrows});
    Control.SetFocus();
    Input.TypeKey(pw::VK_TAB);
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_TRUE(Control.Focused());
    EXPECT_EQ(Keys, (std::vector<pf::WORD>{pw::VK_TAB, pw::VK_DOWN}));
    Control.OnKeyDown = nullptr;
}

// While designing, WM_CONTEXTMENU opens no menu and a Ctrl+Q shortcut of a class library menu does
// not run.
TEST_F(CxControlTest, AtDesignTimeNoMenuShowsAndNoShortCutIsTaken) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Fake = Form().Own<TFakePopupMenu>();
    Control.SetPopupMenu(&Fake);
    Control.SetDesigning(true);
    Control.Perform(pw::WM_CONTEXTMENU, 0, pw::PointToLParam(Screen(Control, {30, 20})));
    EXPECT_TRUE(Fake.Shown.empty());

    auto& Menu = Form().Own<pf::TPopupMenu>();
    int Clicks = 0;
    pf::TMenuItem& Quit = Menu.Items().Add("Quit", [&](pc::TObject*) { ++Clicks; });
    Quit.ShortCut = pf::ShortCut('Q', pf::scCtrl);
    Control.SetPopupMenu(&Menu);
    Control.SetFocus();
    Input.HoldKey(pw::VK_CONTROL);
    Input.TypeKey('Q', "q");
    Input.ReleaseKey(pw::VK_CONTROL);
    EXPECT_EQ(Clicks, 0);
    // Reset so the flag does not carry into teardown.
    Control.SetDesigning(false);
}

// WM_ERASEBKGND answers 1, telling the sender the background is done, yet the surface keeps its
// fill.
TEST_F(CxControlTest, TheBackgroundIsLeftUnerasedButTheMessageTaken) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    // Filled with one colour, so any painting by the control would change the pixel read back.
    toolkit::base::testing_support::TestSurface Surface(20, 20, platform::gdi::RGB(1, 2, 3));
    EXPECT_EQ(Control.Perform(pw::WM_ERASEBKGND, static_cast<pw::WPARAM>(Surface.DC()), 0), 1);
    EXPECT_EQ(Surface.At(5, 5), platform::gdi::RGB(1, 2, 3));
}

// A menu of another kind whose shortcut is Q.
class TShortCutPopupMenu : public TFakePopupMenu {
public:
    using TFakePopupMenu::TFakePopupMenu;
    // WParam holds the key code; only Q is counted, and returning true tells the control the key
    // is taken.
    bool IsShortCut(pc::TMessage& Message) override {
        if (Message.WParam != 'Q') return false;
        ++Taken;
        return true;
    }
    int Taken = 0;
};

// Q is taken by the menu and never reaches OnKeyDown; W is no shortcut and arrives.
TEST_F(CxControlTest, AnotherKindOfMenuTakesTheKeysItCallsItsShortCuts) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TShortCutPopupMenu>();
    Control.SetPopupMenu(&Menu);
    std::vector<pf::WORD> Keys;
    Control.OnKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) { Keys.push_back(Key); };
    Control.SetFocus();
    Input.TypeKey('Q', "q");
    Input.TypeKey('W', "w");
    EXPECT_EQ(Menu.Taken, 1);
    EXPECT_EQ(Keys, std::vector<pf::WORD>{'W'});
    Control.OnKeyDown = nullptr;
}

// The menu key passes (-1,-1) to OnContextPopup, meaning no point, and the menu still opens at the
// client origin.
TEST_F(CxControlTest, TheMenuKeyAsksTheContextPopupEventWithNoPoint) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    auto& Menu = Form().Own<TFakePopupMenu>();
    Control.SetPopupMenu(&Menu);
    std::vector<TPoint> Asked;
    Control.OnContextPopup = [&](pc::TObject*, TPoint P, bool&) { Asked.push_back(P); };
    Control.SetFocus();
    Input.TypeKey(pw::VK_APPS);
    EXPECT_EQ(Asked, (std::vector<TPoint>{TPoint{-1, -1}}));
    EXPECT_EQ(Menu.Shown, (std::vector<TPoint>{Screen(Control, {0, 0})}));
    Control.OnContextPopup = nullptr;
}

// The form comes back to the front by a click on the control it last had focused: the control
// takes the focus and the press.
TEST_F(CxControlTest, AClickOnTheFormerlyFocusedControlOfAnInactiveFormFocusesIt) {
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    int Downs = 0;
    Control.OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int, int) {
        ++Downs;
    };
    Control.SetFocus();
    ASSERT_EQ(Form().ActiveControl(), &Control);
    auto& Other = Form().Own<pf::TForm>();
    Other.SetBounds(600, 100, 200, 150);
    Other.Show();
    // Activating the second form takes the focus from the control while the first form still names
    // it as its active control.
    Input.ActivateWindow(Other.Handle());
    ASSERT_FALSE(Control.Focused());
    ASSERT_EQ(Form().ActiveControl(), &Control);
    const TPoint P = Screen(Control, {20, 20});
    // The press brings the form back; the control takes the focus and OnMouseDown still sees the
    // press.
    Input.Press(P);
    EXPECT_TRUE(Control.Focused());
    EXPECT_EQ(Downs, 1);
    Input.Release(P);
    Control.OnMouseDown = nullptr;
}

// The single border is the painter's, drawn round the control's bounds when it paints.
TEST_F(CxControlTest, TheSingleBorderIsDrawnByThePainterRoundTheBounds) {
    TcxLookAndFeelPaintersUnit Painters;
    TTestControl& Control = MakeCxControl({10, 10, 110, 60});
    Control.SetBorderStyle(cbsSingle);
    // Update paints the control now, so its window surface holds the border before the pixels are
    // read.
    Control.Update();
    // The expected border is drawn by the same painter on a separate 100x50 surface.
    toolkit::base::testing_support::TestSurface Expected(100, 50, platform::gdi::RGB(1, 2, 3));
    TcxCanvas Canvas(&Expected.Canvas());
    Control.Painter()->DrawBorder(Canvas, {0, 0, 100, 50});
    // Checks the painter really changed the left edge; otherwise matching pixels would prove
    // nothing.
    ASSERT_NE(Expected.At(0, 25), platform::gdi::RGB(1, 2, 3));
    const auto Window = pw::WindowSurface(Control.Handle());
    ASSERT_TRUE(Window);
    // The window surface is in window coordinates, so a client point is shifted by the client
    // origin minus the window origin: if the client area starts 2 pixels in, client (0,25) reads
    // window pixel (2,27).
    const platform::gdi::TPoint Client = Control.ClientToScreen({0, 0});
    TRect WindowRect;
    pw::GetWindowRect(Control.Handle(), &WindowRect);
    const platform::gdi::TPoint Origin{WindowRect.Left, WindowRect.Top};
    auto At = [&](int X, int Y) {
        // The mask keeps the low 24 bits of the pixel before turning it into a colour.
        return platform::gdi::PixelToColor(
            Window->Pixel(X + Client.X - Origin.X, Y + Client.Y - Origin.Y) & 0xFFFFFF);
    };
    // One point on each edge of the 100x50 bounds: left, top, right and bottom.
    for (const TPoint P : {TPoint{0, 25}, TPoint{50, 0}, TPoint{99, 25}, TPoint{50, 49}})
        EXPECT_EQ(At(P.X, P.Y), Expected.At(P.X, P.Y)) << P.X << "," << P.Y;
}

// Logs what the control hears of its look-and-feel.
class TLookLoggingControl : public TTestControl {
public:
    using TTestControl::TTestControl;
    std::vector<std::pair<TcxLookAndFeel*, TcxLookAndFeelValues>> Heard;

protected:
    // Does not call the base, so only the notification is observed.
    void LookAndFeelChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues Values) override {
        Heard.push_back({Sender, Values});
    }
};

TEST_F(CxControlTest, TheControlHearsItsLookAndFeelChangeAndThatOfItsMaster) {
    TcxLookAndFeelPaintersUnit Painters;
    auto& Control = Form().Own<TLookLoggingControl>();
    Control.SetParent(&Form());
    Control.SetBoundsRect({10, 10, 110, 60});
    Control.HandleNeeded();
    // Picks a kind other than the current one, so SetKind is a real change and must be heard.
    const TcxLookAndFeelKind Other =
        Control.LookAndFeel().GetKind() == lfFlat ? lfOffice11 : lfFlat;
    Control.LookAndFeel().SetKind(Other);
    ASSERT_EQ(Control.Heard.size(), 1u);
    EXPECT_EQ(Control.Heard[0].first, &Control.LookAndFeel());
    // lfvKind among the changed values shows the kind was part of the change.
    EXPECT_NE(Control.Heard[0].second & lfvKind, 0);

    TcxLookAndFeel Master(nullptr);
    Control.LookAndFeel().SetMasterLookAndFeel(&Master);
    // No value assigned on the control's own look-and-feel, so its kind follows the master's.
    Control.LookAndFeel().SetAssignedValues(0);
    Control.Heard.clear();
    Master.SetKind(Master.GetKind() == lfStandard ? lfUltraFlat : lfStandard);
    ASSERT_FALSE(Control.Heard.empty());
    EXPECT_NE(Control.Heard.back().second & lfvKind, 0);
    EXPECT_EQ(Control.LookAndFeel().GetKind(), Master.GetKind());
    // Detached before Master, a local, goes out of scope.
    Control.LookAndFeel().SetMasterLookAndFeel(nullptr);
}

// On a control that drags by itself, a press on a graphic child is the child's.
TEST_F(CxControlTest, OnAnAutomaticallyDraggingControlAGraphicChildKeepsItsClicks) {
    TTestControl& Control = MakeCxControl({10, 10, 210, 110});
    Control.SetDragMode(pf::dmAutomatic);
    auto& Shape = Form().Own<pf::TShape>();
    Shape.SetParent(&Control);
    // The shape covers control client (10,10) to (50,40), so a press at its (5,5) lies inside it.
    Shape.SetBounds(10, 10, 40, 30);
    int ShapeDowns = 0;
    int ControlDowns = 0;
    Shape.OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int, int) {
        ++ShapeDowns;
    };
    Control.OnMouseDown = [&](pc::TObject*, pf::TMouseButton, pf::TShiftState, int, int) {
        ++ControlDowns;
    };
    const TPoint P = Screen(Shape, {5, 5});
    Input.MoveTo(P);
    // The shape gets this press and the control gets none.
    Input.Click(P);
    EXPECT_EQ(ShapeDowns, 1);
    EXPECT_EQ(ControlDowns, 0);
    Clock.Advance(1000);
    const TPoint Q = Screen(Control, {150, 80});
    Input.MoveTo(Q);
    // The release is scheduled so a press on the control itself, which the platform may hold while
    // waiting for a drag, still ends.
    Clock.Schedule(Clock.Now() + 10, [&] { Input.Release(Q); });
    Input.Press(Q);
    EXPECT_EQ(ControlDowns, 1);
    Control.OnMouseDown = nullptr;
    Shape.OnMouseDown = nullptr;
}

// A control that never takes the focus.
class TUnfocusableControl : public TTestControl {
public:
    using TTestControl::TTestControl;

protected:
    // Always false; the tab-stop tests rely on it.
    bool MayFocus() override { return false; }
};

// With MayFocus false the control is no tab stop, and Tab from First does not land on it.
TEST_F(CxControlTest, AControlThatMayNotFocusIsNoTabStop) {
    TTestControl& First = MakeCxControl({10, 10, 110, 60});
    auto& Unfocusable = Form().Own<TUnfocusableControl>();
    Unfocusable.SetParent(&Form());
    Unfocusable.SetBoundsRect({10, 70, 110, 120});
    Unfocusable.HandleNeeded();
    EXPECT_FALSE(Unfocusable.TabStop);
    First.SetFocus();
    Input.TypeKey(pw::VK_TAB);
    EXPECT_FALSE(Unfocusable.Focused());
}

// Each test gets a 200x100 control that always agrees to start its own drag and builds a logging
// object; the destructor resets the screen cursor the drag may change.
class CxControlDragTest : public CxControlTest {
protected:
    CxControlDragTest() : Control(MakeCxControl({10, 10, 210, 110})) {
        Control.OnStartDragAndDrop = [](const TPoint&) { return true; };
        // Captures this, so every object logs into the fixture's Log.
        Control.DragAndDropObjectClass = [this](TcxControl& C) {
            return std::make_unique<TLoggingDragObject>(C, Log);
        };
    }
    ~CxControlDragTest() override { pf::Screen().SetCursor(pf::crDefault); }

    TTestControl& Control;
    // Declared after Control; the factory reaches it only when a drag object is made, after
    // construction.
    TDragLog Log;
};

// A press puts the control in ddsStarting; a move of (2,1) stays inside the detect area, so the
// release ends it with no begin and no end.
TEST_F(CxControlDragTest, APressAndReleaseWithoutAMoveNeverStartsADrag) {
    const TPoint P = Screen(Control, {50, 50});
    Input.Press(P);
    EXPECT_EQ(Control.DragAndDropState(), ddsStarting);
    Input.MoveTo({P.X + 2, P.Y + 1});
    Input.Release({P.X + 2, P.Y + 1});
    EXPECT_EQ(Log.Begins, 0);
    EXPECT_TRUE(Log.Ends.empty());
    EXPECT_EQ(Control.DragAndDropState(), ddsNone);
}

// Moving 20 pixels begins the drag; the next move is to client (50+30, 50+5) = (80,55), the last
// point logged.
TEST_F(CxControlDragTest, LeavingTheDetectAreaStartsTheDragAndTheReleaseAcceptsIt) {
    const TPoint P = Screen(Control, {50, 50});
    Input.Press(P);
    Input.MoveTo({P.X + 20, P.Y});
    EXPECT_EQ(Log.Begins, 1);
    EXPECT_EQ(Control.DragAndDropState(), ddsInProcess);
    Input.MoveTo({P.X + 30, P.Y + 5});
    EXPECT_EQ(Log.Moves.back(), (TPoint{80, 55}));
    Input.Release({P.X + 30, P.Y + 5});
    EXPECT_EQ(Log.Ends, std::vector<bool>{true});
    EXPECT_EQ(Control.DragAndDropState(), ddsNone);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

// Escape ends the drag refused, brings back the hourglass set before it, and reaches neither the
// previewing form nor the Cancel button.
TEST_F(CxControlDragTest, EscapeCancelsTheDragRestoresTheCursorAndIsSwallowed) {
    pf::Screen().SetCursor(pf::crHourGlass);
    int FormKeys = 0;
    Form().KeyPreview = true;
    Form().OnKeyDown = [&](pc::TObject*, pf::WORD&, pf::TShiftState) { ++FormKeys; };
    auto& Cancel = Form().Own<pf::TButton>();
    Cancel.SetParent(&Form());
    Cancel.SetBounds(300, 10, 60, 20);
    Cancel.Cancel = true;
    int CancelClicks = 0;
    Cancel.OnClick = [&](pc::TObject*) { ++CancelClicks; };

    const TPoint P = Screen(Control, {50, 50});
    Input.Press(P);
    Input.MoveTo({P.X + 20, P.Y});
    ASSERT_EQ(Control.DragAndDropState(), ddsInProcess);
    Input.MoveTo({P.X + 25, P.Y});
    // No drop is accepted here, so the screen shows crNoDrop.
    EXPECT_EQ(pf::Screen().Cursor(), pf::crNoDrop);

    Input.TypeKey(pw::VK_ESCAPE);
    EXPECT_EQ(Log.Ends, std::vector<bool>{false});
    EXPECT_EQ(Control.DragAndDropState(), ddsNone);
    EXPECT_EQ(pf::Screen().Cursor(), pf::crHourGlass);
    EXPECT_EQ(FormKeys, 0);
    EXPECT_EQ(CancelClicks, 0);
    // The release after the cancel adds no second end.
    Input.Release({P.X + 25, P.Y});
    EXPECT_EQ(Log.Ends.size(), 1u);
    Form().OnKeyDown = nullptr;
    Cancel.OnClick = nullptr;
}

// Tells what the object hears of its dirty flag and where it stands, and may begin at the press.
class TWatchingDragObject : public TcxDragAndDropObject {
public:
    // Logs create in the constructor, so the factory call itself shows in the order.
    TWatchingDragObject(TcxControl& AControl, bool AImmediate, std::vector<std::string>& ALog)
        : TcxDragAndDropObject(AControl), Immediate(AImmediate), Log(ALog) {
        Log.push_back("create");
    }
    // True makes the drag begin at the press without waiting for the pointer to leave the detect
    // area.
    bool GetImmediateStart() override { return Immediate; }

protected:
    // Logs dirty or clean at each change of the flag.
    void DirtyChanged() override { Log.push_back(Dirty() ? "dirty" : "clean"); }
    // Logs CurMousePos: the press point for an immediate start, otherwise the point that left the
    // detect area.
    void BeginDragAndDrop() override {
        Log.push_back("begin " + std::to_string(CurMousePos.X) + "," +
                      std::to_string(CurMousePos.Y));
        TcxDragAndDropObject::BeginDragAndDrop();
    }
    // Logs where the previous move stood, then accepts, so the drag cursor is shown.
    void DragAndDrop(const TPoint& P, bool& Accepted) override {
        Log.push_back("move from " + std::to_string(PrevMousePos.X) + "," +
                      std::to_string(PrevMousePos.Y));
        Accepted = true;
        TcxDragAndDropObject::DragAndDrop(P, Accepted);
    }
    void EndDragAndDrop(bool Accepted) override {
        Log.push_back(Accepted ? "end accepted" : "end refused");
    }

private:
    bool Immediate;
    std::vector<std::string>& Log;
};

// With an immediate start, create, begin at client (50,50) and clean all happen within the press.
TEST_F(CxControlDragTest, AnObjectThatStartsAtOnceBeginsAtThePress) {
    std::vector<std::string> Events;
    Control.DragAndDropObjectClass = [&](TcxControl& C) {
        return std::make_unique<TWatchingDragObject>(C, true, Events);
    };
    const TPoint P = Screen(Control, {50, 50});
    Input.MoveTo(P);
    Input.Press(P);
    EXPECT_EQ(Control.DragAndDropState(), ddsInProcess);
    EXPECT_EQ(Events, (std::vector<std::string>{"create", "begin 50,50", "clean"}));
    Input.Release(P);
    EXPECT_EQ(Control.DragAndDropState(), ddsNone);
}

// The object starts clean, is made clean by every move and dirty before the end; it stands at the
// point the drag began from until the first move, and a new drag gets a new object.
TEST_F(CxControlDragTest, TheObjectFollowsThePointerAndIsDirtiedBeforeTheEnd) {
    std::vector<std::string> Events;
    Control.DragAndDropObjectClass = [&](TcxControl& C) {
        return std::make_unique<TWatchingDragObject>(C, false, Events);
    };
    const TPoint P = Screen(Control, {50, 50});
    Input.MoveTo(P);
    Input.Press(P);
    Input.MoveTo({P.X + 20, P.Y});
    Input.MoveTo({P.X + 30, P.Y});
    EXPECT_EQ(pf::Screen().Cursor(), pf::crDrag) << "an accepting point shows the drag cursor";
    Input.Release({P.X + 30, P.Y});
    std::vector<std::string> Moves;
    std::vector<std::string> Others;
    // Moves are split from the rest because their number is not fixed.
    for (const std::string& E : Events)
        (E.starts_with("move") ? Moves : Others).push_back(E);
    // Begin at client (50+20, 50) = (70,50), the move that left the detect area; the last move, to
    // (80,50), came from that same point.
    EXPECT_EQ(Others, (std::vector<std::string>{"create", "begin 70,50", "clean", "dirty",
                                                "end accepted"}));
    ASSERT_FALSE(Moves.empty());
    EXPECT_EQ(Moves.back(), "move from 70,50");
    Events.clear();
    Clock.Advance(1000); // not a double click
    // A second drag logs create first, so it gets a fresh object.
    Input.Press(P);
    Input.MoveTo({P.X, P.Y + 20});
    Input.Release({P.X, P.Y + 20});
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.front(), "create");
}

// WM_CANCELMODE ends the drag refused and frees the capture; the later release adds no second end.
TEST_F(CxControlDragTest, CancelModeEndsTheDragRefused) {
    const TPoint P = Screen(Control, {50, 50});
    Input.Press(P);
    Input.MoveTo({P.X + 20, P.Y});
    ASSERT_EQ(Control.DragAndDropState(), ddsInProcess);
    Control.Perform(pw::WM_CANCELMODE, 0, 0);
    EXPECT_EQ(Log.Ends, std::vector<bool>{false});
    EXPECT_EQ(Control.DragAndDropState(), ddsNone);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    Input.Release({P.X + 20, P.Y});
    EXPECT_EQ(Log.Ends.size(), 1u);
}

// A right press mid-drag ends it refused; neither release afterwards adds an end.
TEST_F(CxControlDragTest, ARightPressWhileDraggingEndsItRefused) {
    const TPoint P = Screen(Control, {50, 50});
    Input.Press(P);
    Input.MoveTo({P.X + 20, P.Y});
    ASSERT_EQ(Control.DragAndDropState(), ddsInProcess);
    Input.Press({P.X + 20, P.Y}, Qt::RightButton);
    EXPECT_EQ(Log.Ends, std::vector<bool>{false});
    EXPECT_EQ(Control.DragAndDropState(), ddsNone);
    Input.Release({P.X + 20, P.Y}, Qt::RightButton);
    Input.Release({P.X + 20, P.Y});
    EXPECT_EQ(Log.Ends.size(), 1u);
}

// The object that held the mouse letting it go before the pointer left the press point cancels
// the drag that was starting.
TEST_F(CxControlDragTest, TheCaptureObjectLettingGoWhileStartingCancelsTheDrag) {
    // A plain component is enough: it is only set and cleared as the holder.
    auto& Holder = Form().Own<pc::TComponent>();
    const TPoint P = Screen(Control, {50, 50});
    Input.Press(P);
    ASSERT_EQ(Control.DragAndDropState(), ddsStarting);
    // Taking the mouse and giving it back while starting drops the state to ddsNone, so the later
    // 20-pixel move starts nothing.
    Control.SetMouseCaptureObject(&Holder);
    Control.SetMouseCaptureObject(nullptr);
    EXPECT_EQ(Control.DragAndDropState(), ddsNone);
    Input.MoveTo({P.X + 20, P.Y});
    Input.Release({P.X + 20, P.Y});
    EXPECT_EQ(Log.Begins, 0);
    EXPECT_TRUE(Log.Ends.empty());
}

// While dragging, A and Down never reach OnKeyDown and do not end the drag; the release still
// accepts it.
TEST_F(CxControlDragTest, NoOtherKeyReachesTheControlWhileItDrags) {
    std::vector<pf::WORD> Keys;
    Control.OnKeyDown = [&](pc::TObject*, pf::WORD& Key, pf::TShiftState) { Keys.push_back(Key); };
    Control.SetFocus();
    const TPoint P = Screen(Control, {50, 50});
    Input.Press(P);
    Input.MoveTo({P.X + 20, P.Y});
    ASSERT_EQ(Control.DragAndDropState(), ddsInProcess);
    Input.TypeKey('A', "a");
    Input.TypeKey(pw::VK_DOWN);
    EXPECT_TRUE(Keys.empty());
    EXPECT_EQ(Control.DragAndDropState(), ddsInProcess);
    Input.Release({P.X + 20, P.Y});
    EXPECT_EQ(Log.Ends, std::vector<bool>{true});
    Control.OnKeyDown = nullptr;
}

// The control's own drag, once starting, keeps the platform's automatic drag away.
TEST_F(CxControlDragTest, TheOwnDragKeepsTheAutomaticPlatformDragAway) {
    Control.SetDragMode(pf::dmAutomatic);
    int PlatformStarts = 0;
    Control.OnStartDrag = [&](pc::TObject*) { ++PlatformStarts; };
    const TPoint P = Screen(Control, {50, 50});
    Input.MoveTo(P);
    Input.Press(P);
    EXPECT_EQ(Control.DragAndDropState(), ddsStarting);
    Input.MoveTo({P.X + 20, P.Y});
    EXPECT_EQ(Control.DragAndDropState(), ddsInProcess);
    // Dragging reports the platform drag, which stays off while the control's own drag runs.
    EXPECT_FALSE(Control.Dragging());
    Input.Release({P.X + 20, P.Y});
    EXPECT_EQ(PlatformStarts, 0);
    EXPECT_EQ(Log.Ends, std::vector<bool>{true});
    Control.OnStartDrag = nullptr;
    // Restores manual mode before teardown.
    Control.SetDragMode(pf::dmManual);
}

struct DragDetectCase {
    const char* Name;
    // Run by the clock while cxDragDetect is waiting, with the driver and the start point.
    std::function<void(testsupport::InputDriver&, TPoint)> Act;
    TcxDragDetect Expected;
};

class CxDragDetectTest : public CxControlTest,
                         public ::testing::WithParamInterface<DragDetectCase> {};

// cxDragDetect is called before any press; the scheduled gesture runs while it waits, its result
// tells how the gesture ended, and no capture may remain.
TEST_P(CxDragDetectTest, EndsAsTheUserDoes) {
    TTestControl& Control = MakeCxControl({10, 10, 210, 110});
    const TPoint P = Screen(Control, {50, 50});
    Input.MoveTo(P);
    Clock.Schedule(Clock.Now() + 10, [&] { GetParam().Act(Input, P); });
    EXPECT_EQ(cxDragDetect(Control.Handle()), GetParam().Expected);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
}

// The program told to end while the drag is being told from a click: the loop ends cancelled
// with the mouse given back, and the quit goes on, with its exit code, to the loop outside.
TEST_F(CxControlTest, TheProgramEndingEndsDragDetectAndTheQuitGoesOn) {
    TTestControl& Control = MakeCxControl({10, 10, 210, 110});
    const TPoint P = Screen(Control, {50, 50});
    Input.MoveTo(P);
    Clock.Schedule(Clock.Now() + 10, [&] {
        Input.Press(P);
        // The quit message is posted after the press, so cxDragDetect meets it while waiting.
        platform::core::PostMessage(Control.Handle(), pw::WM_QUIT, 7, 0);
    });
    EXPECT_EQ(cxDragDetect(Control.Handle()), ddCancel);
    EXPECT_EQ(pw::GetCapture(), pw::NullHWnd);
    pw::MSG Msg;
    // PM_REMOVE takes the WM_QUIT off the queue again; its exit code 7 shows the quit went on
    // unchanged.
    ASSERT_TRUE(platform::core::PeekMessage(Msg, pw::NullHWnd, pw::WM_QUIT, pw::WM_QUIT,
                                            platform::core::PM_REMOVE));
    EXPECT_EQ(Msg.wParam, 7u);
    // Releases the button the scheduled action left pressed.
    Input.Release(P);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, CxDragDetectTest,
    ::testing::Values(DragDetectCase{"ReleaseInside",
                                     [](testsupport::InputDriver& I, TPoint P) {
                                         I.Press(P);
                                         // A move of (1,1) stays inside the detect area, so no
                                         // drag is reported.
                                         I.Release({P.X + 1, P.Y + 1});
                                     },
                                     ddNone},
                      DragDetectCase{"MoveOut",
                                     [](testsupport::InputDriver& I, TPoint P) {
                                         I.Press(P);
                                         // Ten pixels right is far enough to report a drag.
                                         I.MoveTo({P.X + 10, P.Y});
                                         I.Release({P.X + 10, P.Y});
                                     },
                                     ddDrag},
                      DragDetectCase{"RightRelease",
                                     [](testsupport::InputDriver& I, TPoint P) {
                                         // A right-button press and release reports no drag.
                                         I.Press(P, Qt::RightButton);
                                         I.Release(P, Qt::RightButton);
                                     },
                                     ddNone},
                      DragDetectCase{"AnotherKeyGoesOnToTheRelease",
                                     [](testsupport::InputDriver& I, TPoint P) {
                                         I.Press(P);
                                         // Shift does not end the wait; the release that follows
                                         // does.
                                         I.TypeKey(pw::VK_SHIFT);
                                         I.Release(P);
                                     },
                                     ddNone},
                      DragDetectCase{"CaptureTakenAway",
                                     [](testsupport::InputDriver& I, TPoint P) {
                                         I.Press(P);
                                         // Taking the capture away ends the wait cancelled.
                                         pw::ReleaseCapture();
                                         I.Release(P);
                                     },
                                     ddCancel},
                      DragDetectCase{
                          "Escape",
                          [](testsupport::InputDriver& I, TPoint) { I.TypeKey(pw::VK_ESCAPE); },
                          ddCancel}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A tab stop the program gives a control that may not take the focus, before its window is
// made, is the program's choice and stays.
TEST_F(CxControlTest, ATabStopTheProgramGivesAControlThatMayNotFocusStaysWithItsWindow) {
    auto& Unfocusable = Form().Own<TUnfocusableControl>();
    Unfocusable.SetParent(&Form());
    Unfocusable.SetBoundsRect({10, 70, 110, 120});
    // Set before HandleNeeded; making the window keeps it.
    Unfocusable.TabStop = true;
    Unfocusable.HandleNeeded();
    EXPECT_TRUE(Unfocusable.TabStop);
}

} // namespace
} // namespace toolkit::base::test
