#include "toolkit/bars/model/dx_bar_item_classes.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "toolkit/base/tests/cx_test_surface.h"

#include "platform/core/class_reference.h"
#include "platform/core/message_loop.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/win/messages.h"
#include "platform/win/monitors.h"
#include "platform/win/play_sound.h"
#include "platform/win/window.h"
#include "testsupport/win/input_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {
namespace {

namespace pc = platform::core;

TEST(BarItemClasses, OnlyPublicRecordsAreCountedAndUnregisteringAnUnknownClassChangesNothing) {
    static const pc::TClass Item("TBarsTestItem", &pc::TObject::ClassRef());
    static const pc::TClass Button("TBarsTestButton", &Item);
    static const pc::TClass Internal("TBarsTestInternal", &Item);
    static const pc::TClass Unknown("TBarsTestUnknown", &Item);
    static const pc::TClass Control("TBarsTestControl", &pc::TObject::ClassRef());
    static const pc::TClass ButtonControl("TBarsTestButtonControl", &Control);
    TdxBarItemClasses Registry;
    Registry.RegisterItemClass(&Item, &Control, true);
    Registry.RegisterItemClass(&Internal, &Control, false);
    Registry.RegisterItemClass(&Button, &ButtonControl, true);
    EXPECT_EQ(Registry.GetRegisteredItemClassCount(), 2);
    EXPECT_EQ(Registry.GetRegisteredItemClass(0), &Item);
    EXPECT_EQ(Registry.GetRegisteredItemClass(1), &Button);
    EXPECT_EQ(Registry.GetRegisteredItemClass(2), nullptr);
    EXPECT_EQ(pc::GetClass("TBarsTestButton"), &Button) << "streamable";
    EXPECT_EQ(Registry.GetItemControlClass(&Button), &ButtonControl);
    EXPECT_EQ(Registry.GetItemControlClass(&Unknown), &Control) << "nearest ancestor";

    Registry.UnregisterItemClass(&Unknown);
    EXPECT_EQ(Registry.Count(), 3);
    Registry.UnregisterItemClass(&Button);
    EXPECT_EQ(Registry.Count(), 2);
    EXPECT_EQ(pc::GetClass("TBarsTestButton"), nullptr);
    Registry.UnregisterItemClass(&Item);
    Registry.UnregisterItemClass(&Internal);
}

// A class registered twice keeps its later record when unregistered once; the records keep
// their order.
TEST(BarItemClasses, UnregisteringRemovesTheFirstRecordOfTheClassOnly) {
    static const pc::TClass Item("TBarsTwiceItem", &pc::TObject::ClassRef());
    static const pc::TClass Other("TBarsTwiceOther", &pc::TObject::ClassRef());
    static const pc::TClass First("TBarsTwiceFirstControl", &pc::TObject::ClassRef());
    static const pc::TClass Second("TBarsTwiceSecondControl", &pc::TObject::ClassRef());
    TdxBarItemClasses Registry;
    Registry.RegisterItemClass(&Item, &First, true);
    Registry.RegisterItemClass(&Other, &First, true);
    Registry.RegisterItemClass(&Item, &Second, false);
    Registry.UnregisterItemClass(&Item);
    ASSERT_EQ(Registry.Count(), 2);
    EXPECT_EQ(Registry.Records(0).ItemClass, &Other);
    EXPECT_EQ(Registry.Records(1).ItemClass, &Item);
    EXPECT_EQ(Registry.Records(1).ControlClass, &Second);
    EXPECT_EQ(Registry.GetItemControlClass(&Item), &Second);
    EXPECT_EQ(Registry.GetRegisteredItemClassCount(), 1);
    EXPECT_EQ(Registry.GetRegisteredItemClass(0), &Other);
    EXPECT_EQ(Registry.GetRegisteredItemClass(-1), nullptr);
    Registry.UnregisterItemClass(&Item);
    Registry.UnregisterItemClass(&Other);
    EXPECT_EQ(Registry.Count(), 0);
}

TEST(BarUnit, TheInnermostUnitIsInForce) {
    TdxBarUnit Outer;
    EXPECT_EQ(&dxBarUnit(), &Outer);
    {
        TdxBarUnit Inner;
        EXPECT_EQ(&dxBarUnit(), &Inner);
    }
    EXPECT_EQ(&dxBarUnit(), &Outer);
}

// A form read while the outer unit is in force again still finds the classes of its bars.
TEST(BarUnit, AUnitEndingInsideAnotherLeavesTheClassesRegistered) {
    TdxBarUnit Outer;
    { TdxBarUnit Inner; }
    EXPECT_NE(pc::GetClass("TdxBarManager"), nullptr);
    EXPECT_NE(pc::GetClass("TdxBarGroup"), nullptr);
}

// Units that end in another order than they started: the one in force is always the innermost
// still alive, never one that has ended.
TEST(BarUnit, UnitsEndingOutOfOrderLeaveTheInnermostAliveInForce) {
    TdxBarUnit Base;
    auto First = std::make_unique<TdxBarUnit>();
    auto Second = std::make_unique<TdxBarUnit>();
    First.reset();
    EXPECT_EQ(&dxBarUnit(), Second.get());
    Second.reset();
    EXPECT_EQ(&dxBarUnit(), &Base);
    EXPECT_NE(pc::GetClass("TdxBarManager"), nullptr);
}

// A start that fails at its last step leaves no half-made unit in force: the one before it is
// in force again, with the classes still registered.
TEST(BarUnit, AStartThatFailsLeavesTheUnitBeforeItInForce) {
    class TCursorsMissing : public TdxBarWindowServices {
    public:
        void RegisterDragCursors() override { throw std::runtime_error("no cursors"); }
    };
    TdxBarUnit Outer;
    TCursorsMissing Missing;
    TdxBarWindowServices* Previous = SetdxBarWindowServices(&Missing);
    EXPECT_THROW(TdxBarUnit Failed, std::runtime_error);
    SetdxBarWindowServices(Previous);
    EXPECT_EQ(&dxBarUnit(), &Outer);
    EXPECT_NE(pc::GetClass("TdxBarGroup"), nullptr);
}

TEST(BarUnit, StartUpMakesTheCheckerBrushAndRegistersTheUnitsItemClasses) {
    TdxBarUnit Unit;
    EXPECT_NE(Unit.CheckerBrush(), platform::gdi::HBRUSH{});
    EXPECT_GT(Unit.ScreenColorDepth(), 0);
    EXPECT_EQ(Unit.ItemClasses().Count(), static_cast<int>(dxBarUnitItemClasses().size()));
    EXPECT_EQ(Unit.BarManagerList().GetCount(), 0);
}

// The checker brush is the 3-D highlight with the pixels whose x and y are both even or both odd
// in the button face.
TEST(BarUnit, TheCheckerBrushHasTheButtonFaceWhereXAndYAreBothEvenOrBothOdd) {
    namespace pg = platform::gdi;
    toolkit::base::testing_support::ClassicColors Colors;
    TdxBarUnit Unit;
    toolkit::base::testing_support::TestSurface S(8, 8);
    const pg::TRect All{0, 0, 8, 8};
    pg::FillRect(S.DC(), &All, Unit.CheckerBrush());
    const pg::COLORREF Face = pg::GetSysColor(pg::COLOR_BTNFACE);
    const pg::COLORREF Highlight = pg::GetSysColor(pg::COLOR_3DHILIGHT);
    ASSERT_NE(Face, Highlight);
    for (int Y = 0; Y < 8; ++Y)
        EXPECT_EQ(S.Row(Y, {{'f', Face}, {'h', Highlight}}), Y % 2 == 0 ? "fhfhfhfh" : "hfhfhfhf")
            << Y;
}

// The system colours changed after start-up: the checker brush is made again in the new ones.
TEST(BarUnit, TheCheckerBrushFollowsAChangeOfTheSystemColours) {
    namespace pg = platform::gdi;
    toolkit::base::testing_support::ClassicColors Colors;
    TdxBarUnit Unit;
    const int Indices[] = {pg::COLOR_BTNFACE, pg::COLOR_3DHILIGHT};
    const pg::COLORREF Values[] = {pg::RGB(10, 120, 30), pg::RGB(200, 40, 90)};
    pg::SetSysColors(2, Indices, Values);
    toolkit::base::testing_support::TestSurface S(8, 8);
    const pg::TRect All{0, 0, 8, 8};
    pg::FillRect(S.DC(), &All, Unit.CheckerBrush());
    for (int Y = 0; Y < 2; ++Y)
        EXPECT_EQ(S.Row(Y, {{'f', Values[0]}, {'h', Values[1]}}),
                  Y % 2 == 0 ? "fhfhfhfh" : "hfhfhfhf")
            << Y;
}

TEST(BarUnit, InternalItemsAreOwnedByTheUnit) {
    TdxBarUnit Unit;
    pc::TComponent& Item = Unit.AddInternalItem(std::make_unique<pc::TComponent>(nullptr));
    EXPECT_EQ(Unit.InternalItemCount(), 1);
    EXPECT_TRUE(Unit.FreeInternalItem(&Item));
    EXPECT_FALSE(Unit.FreeInternalItem(&Item));
    Unit.AddInternalItem(std::make_unique<pc::TComponent>(nullptr));
    // The unit frees what is left when it shuts down.
}

// Close-ups owed to sub-items (their menus closed as their entries' controls were freed) are
// told from the queue, once however often owed; a sub-item opening again hears its own before
// its popup; one freed meanwhile, or owed by a unit that has ended, hears nothing.
TEST(BarUnit, AnOwedCloseUpIsToldOnceFromTheQueueWhileItsSubItemLives) {
    TdxBarUnit Unit;
    std::vector<std::string> Heard;
    auto Make = [&Heard](const std::string& Name) {
        auto Sub = std::make_unique<TdxBarSubItem>(nullptr);
        Sub->OnPopup = [&Heard, Name](pc::TObject*) { Heard.push_back(Name + " popup"); };
        Sub->OnCloseUp = [&Heard, Name](pc::TObject*) { Heard.push_back(Name + " close-up"); };
        return Sub;
    };
    auto Told = Make("told"), Reopened = Make("reopened"), Freed = Make("freed");
    pc::ProcessMessages();
    Unit.OweCloseUp(*Told);
    Unit.OweCloseUp(*Reopened);
    Unit.OweCloseUp(*Freed);
    Unit.OweCloseUp(*Told);
    EXPECT_TRUE(Heard.empty()) << "nothing is told where it is owed";
    EXPECT_EQ(Unit.OwedCloseUpCount(), 3);

    Freed.reset();
    Reopened->Activate(nullptr);
    EXPECT_EQ(Heard, (std::vector<std::string>{"reopened close-up", "reopened popup"}));
    pc::ProcessMessages();
    EXPECT_EQ(Heard,
              (std::vector<std::string>{"reopened close-up", "reopened popup", "told close-up"}));
    EXPECT_EQ(Unit.OwedCloseUpCount(), 0);

    Heard.clear();
    {
        TdxBarUnit Ending;
        Ending.OweCloseUp(*Told);
    }
    pc::ProcessMessages();
    EXPECT_TRUE(Heard.empty());
}

TEST(BarUnit, BarControlListAnswersFalseForNil) {
    TdxBarUnit Unit;
    EXPECT_FALSE(Unit.BarControlExists(nullptr));
    auto* Control = reinterpret_cast<TCustomdxBarControl*>(&Unit);
    Unit.AddBarControl(Control);
    EXPECT_TRUE(Unit.BarControlExists(Control));
    Unit.RemoveBarControl(Control);
    EXPECT_FALSE(Unit.BarControlExists(Control));
}

// The program told to end while the waiting mouse (paint) messages are taken: taking them ends
// there, what waits behind the quit stays, and the quit, with its exit code, is left for the
// loop that ends the program.
TEST(BarUnitRoutines, TakingWaitingMessagesEndsOnTheProgramsQuit) {
    struct Case {
        const char* Name;
        void (*Take)();
        pc::UINT Message;
    };
    const Case Cases[] = {{"mouse", ProcessMouseMessages, 0x0200},
                          {"paint", ProcessPaintMessages, 0x000F}};
    std::vector<pc::WPARAM> Dispatched;
    const pc::HWND Wnd =
        pc::RegisterWindowHandle([&](pc::HWND, pc::UINT, pc::WPARAM W, pc::LPARAM) {
            Dispatched.push_back(W);
            return pc::LRESULT{0};
        });
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        pc::ProcessMessages();
        Dispatched.clear();
        pc::PostMessage(Wnd, C.Message, 1, 0);
        pc::PostMessage(Wnd, pc::WM_QUIT, 7, 0);
        pc::PostMessage(Wnd, C.Message, 2, 0);
        C.Take();
        EXPECT_EQ(std::count(Dispatched.begin(), Dispatched.end(), pc::WPARAM{2}), 0);
        std::vector<std::pair<pc::UINT, pc::WPARAM>> Left;
        for (pc::MSG Msg; pc::PeekMessage(Msg, Wnd, 0, 0, pc::PM_REMOVE);)
            Left.emplace_back(Msg.message, Msg.wParam);
        EXPECT_NE(std::find(Left.begin(), Left.end(), std::make_pair(C.Message, pc::WPARAM{2})),
                  Left.end());
        EXPECT_EQ(std::count(Left.begin(), Left.end(), std::make_pair(pc::WM_QUIT, pc::WPARAM{7})),
                  1);
    }
    pc::UnregisterWindowHandle(Wnd);
}

TEST(BarUnitRoutines, RemoveAccelChars) {
    const struct {
        const char* Caption;
        const char* Expected;
    } Cases[] = {
        {"&Open", "Open"},        {"Save &As", "Save As"}, {"Fish && Chips", "Fish & Chips"},
        {"End&", "End&"},         {"&&&File", "&File"},    {"", ""},
        {"No marks", "No marks"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(RemoveAccelChars(C.Caption), C.Expected) << C.Caption;
}

TEST(BarUnitRoutines, SmallHelpers) {
    EXPECT_EQ(BoolToItemVisible(true), ivAlways);
    EXPECT_EQ(BoolToItemVisible(false), ivNever);
    int Width = 5;
    CheckMinEditWidth(Width);
    EXPECT_EQ(Width, 20);
    Width = 40;
    CheckMinEditWidth(Width);
    EXPECT_EQ(Width, 40);
    EXPECT_EQ(GetBarManagerByControl(nullptr), nullptr);
    DesignerModifiedIfAssigned(nullptr);
}

TEST(BarUnitRoutines, BarSoundsAskForTheirAliases) {
    platform::win::ClearPlayedSounds();
    PlayBarSound(dxBarSoundMenuPopup);
    PlayBarSound(dxBarSoundMenuCommand);
    PlayBarSound(dxBarSoundNone);
    EXPECT_EQ(platform::win::PlayedSounds(),
              (std::vector<std::string>{"MenuPopup", "MenuCommand", ""}));
}

// The look-ups from a window: the first window of the framework from it upward, its ancestors,
// and the deepest shown child under a point, skipping the hidden ones.
TEST(BarUnitRoutines, WindowLookUpsFollowTheParentsAndSkipHiddenChildren) {
    namespace pf = platform::forms;
    TdxBarUnit Unit;
    auto Root = std::make_unique<pc::TComponent>(nullptr);
    auto& Form = Root->Own<pf::TForm>();
    Form.SetBounds(100, 100, 300, 200);
    auto& Panel = Form.Own<pf::TPanel>();
    Panel.SetParent(&Form);
    Panel.SetBounds(10, 10, 200, 100);
    auto& Field = Form.Own<pf::TEdit>();
    Field.SetParent(&Panel);
    Field.SetBounds(10, 10, 100, 20);
    auto& Hidden = Form.Own<pf::TEdit>();
    Hidden.SetParent(&Panel);
    Hidden.SetBounds(10, 50, 100, 20);
    Hidden.SetVisible(false);
    Form.Show();
    testsupport::PumpUntilIdle();
    EXPECT_EQ(FindControlUp(Field.Handle()), &Field);
    EXPECT_EQ(FindControlUp(pc::NullHWnd), nullptr);
    EXPECT_TRUE(IsChildWindowOf(Field.Handle(), Panel.Handle()));
    EXPECT_TRUE(IsChildWindowOf(Field.Handle(), Form.Handle()));
    EXPECT_FALSE(IsChildWindowOf(Form.Handle(), Field.Handle()));
    EXPECT_FALSE(IsChildWindowOf(Field.Handle(), Field.Handle()));
    EXPECT_EQ(GetWindowAtPoint(Field.ClientToScreen({5, 5})), Field.Handle());
    EXPECT_EQ(GetWindowAtPoint(Hidden.ClientToScreen({5, 5})), Panel.Handle());
    EXPECT_EQ(GetWindowAtPoint(Panel.ClientToScreen({150, 80})), Panel.Handle());
    Root.reset();
    testsupport::PumpUntilIdle();
}

// Below full opacity a window is made layered with that alpha; at 255 or more it is opaque
// again, and one never made layered stays as it is.
TEST(BarUnitRoutines, AWindowSeeThroughBelowFullAlphaAndOpaqueAgainAtFull) {
    namespace pf = platform::forms;
    namespace pw = platform::win;
    TdxBarUnit Unit;
    auto Root = std::make_unique<pc::TComponent>(nullptr);
    auto& Form = Root->Own<pf::TForm>();
    Form.SetBounds(100, 100, 200, 100);
    Form.Show();
    testsupport::PumpUntilIdle();
    const pc::HWND Wnd = Form.Handle();
    const auto Layered = [Wnd] {
        return (pw::GetWindowLong(Wnd, pw::GWL_EXSTYLE) & pw::WS_EX_LAYERED) != 0;
    };
    ASSERT_FALSE(Layered());
    SetWindowAlpha(Wnd, 300);
    EXPECT_FALSE(Layered());
    SetWindowAlpha(Wnd, 128);
    EXPECT_TRUE(Layered());
    std::uint8_t Alpha = 0;
    pw::DWORD Flags = 0;
    ASSERT_TRUE(pw::GetLayeredWindowAttributes(Wnd, nullptr, &Alpha, &Flags));
    EXPECT_EQ(Alpha, 128);
    EXPECT_EQ(Flags & pw::LWA_ALPHA, pw::LWA_ALPHA);
    SetWindowAlpha(Wnd, 200);
    ASSERT_TRUE(pw::GetLayeredWindowAttributes(Wnd, nullptr, &Alpha, &Flags));
    EXPECT_EQ(Alpha, 200);
    SetWindowAlpha(Wnd, 255);
    EXPECT_FALSE(Layered());
    Root.reset();
    testsupport::PumpUntilIdle();
}

// A copied font handle is a handle of its own with the same description.
TEST(BarUnitRoutines, ACopiedFontHandleHasTheSameDescription) {
    namespace pg = platform::gdi;
    pg::LOGFONT Log;
    Log.lfHeight = -13;
    Log.lfWeight = 700;
    Log.lfItalic = 1;
    pg::SetFaceName(Log, "Tahoma");
    const pg::HFONT Font = pg::CreateFontIndirect(Log);
    const pg::HFONT Copy = CopyFontHandle(Font);
    ASSERT_NE(Copy, pg::HFONT{});
    EXPECT_NE(Copy, Font);
    pg::LOGFONT Copied;
    ASSERT_GT(pg::GetObject(Copy, sizeof(Copied), &Copied), 0);
    EXPECT_EQ(Copied.lfHeight, -13);
    EXPECT_EQ(Copied.lfWeight, 700);
    EXPECT_EQ(Copied.lfItalic, 1);
    EXPECT_STREQ(Copied.lfFaceName, "Tahoma");
    pg::DeleteObject(Font);
    pg::LOGFONT Again;
    EXPECT_GT(pg::GetObject(Copy, sizeof(Again), &Again), 0) << "the copy outlives the original";
    pg::DeleteObject(Copy);
}

// The work area of the monitor nearest to a point, also for a point off every monitor.
TEST(BarUnitRoutines, TheWorkAreaIsTheNearestMonitors) {
    namespace pw = platform::win;
    pw::SetMonitors(
        {{{0, 0, 1024, 768}, {0, 0, 1024, 740}}, {{1024, 0, 2048, 768}, {1024, 30, 2048, 768}}});
    EXPECT_EQ(GetMonitorWorkArea({500, 500}), (platform::gdi::TRect{0, 0, 1024, 740}));
    EXPECT_EQ(GetMonitorWorkArea({1500, 10}), (platform::gdi::TRect{1024, 30, 2048, 768}));
    EXPECT_EQ(GetMonitorWorkArea({3000, 100}), (platform::gdi::TRect{1024, 30, 2048, 768}));
    EXPECT_EQ(GetMonitorWorkArea({-200, 900}), (platform::gdi::TRect{0, 0, 1024, 740}));
    pw::SetMonitors({});
}

} // namespace
} // namespace toolkit::bars
