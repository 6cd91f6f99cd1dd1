#include "toolkit/edit/cx_custom_edit_popup_window.h"
#include "toolkit/edit/tests/edit_test_fixture.h"

#include "toolkit/base/cx_controls_routines.h"

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/message_loop.h"
#include "platform/core/window_handle.h"
#include "platform/forms/ext_ctrls.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/colors.h"
#include "platform/win/input_state.h"
#include "platform/win/monitors.h"
#include "testsupport/temp_folder.h"
#include "testsupport/win/input_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace toolkit::edit {
namespace {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// What the drop-down edit will do with its popup, as far as the window asks it: the size the
// user gave is kept when the popup closes and copied in at the next opening.
class TDropDownStub : public TcxCustomEdit, public IcxEditPopupWindowOwner {
public:
    explicit TDropDownStub(pc::TComponent* AOwner) : TcxCustomEdit(AOwner) {}
    TcxCustomEditPopupWindow* Popup = nullptr;
    bool SizeChangedNow = false;
    int PopupWidth = 200;
    int PopupHeight = 150;
    int Finalized = 0;
    int CloseReason = -1;

    void DropDown() {
        Popup->PreferredWidth = PopupWidth;
        Popup->PreferredHeight = PopupHeight;
        SizeChangedNow = false;
        Popup->Popup(nullptr);
        testsupport::PumpUntilIdle();
    }
    void PopupCloseUp(TcxEditCloseUpReason AReason) override {
        CloseReason = AReason;
        Popup->CloseUp();
    }
    void PopupWindowSized() override { SizeChangedNow = true; }
    void DoFinalizePopup() override {
        ++Finalized;
        if (!SizeChangedNow) return;
        PopupWidth = Popup->Width();
        PopupHeight = Popup->Height();
    }
    TRect GetPopupOwnerBounds() override { return BoundsRect(); }
    bool IsPopupOwnerDestroying() override { return Destroying; }
    bool Destroying = false;
};

// The editor (200 x 21) lies at (10, 10) of a form's client; its sizeable popup has a system
// panel with a close button and a minimum of 120 x 80.
class CustomEditPopupWindowTest : public ::testing::Test {
protected:
    CustomEditPopupWindowTest() {
        Form = &test::MakeTestForm(*Owner);
        Edit = &Form->Own<TDropDownStub>();
        Edit->SetParent(Form);
        Edit->SetBoundsRect({10, 10, 210, 31});
        Form->Show();
        Edit->HandleNeeded();
        Popup = std::make_unique<TcxCustomEditPopupWindow>(Edit);
        Popup->ModalMode = false;
        Popup->SetCaptureFocus(false);
        Popup->Sizeable = true;
        Popup->SysPanelStyle = true;
        Popup->CloseButton = true;
        Popup->BorderStyle = epbsSingle;
        Popup->MinWidth = 120;
        Popup->MinHeight = 80;
        Edit->Popup = Popup.get();
        testsupport::PumpUntilIdle();
    }
    ~CustomEditPopupWindowTest() override {
        Popup.reset();
        test::FreeTestForm(Owner);
    }
    TRect EditScreenRect() {
        const TPoint P = Edit->ClientToScreen({0, 0});
        return {P.X, P.Y, P.X + Edit->Width(), P.Y + Edit->Height()};
    }
    TPoint GripCentre() {
        const TRect& G = Popup->EditViewInfo().GripRect;
        return Popup->ClientToScreen({(G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2});
    }
    // The popup opened, its grip pressed at From and dragged 40 right and 30 down, the button
    // still held: sizing, its frame up. Before is where the popup lay until then.
    void StartSizingByTheGrip(TRect& Before, TPoint& From) {
        Edit->DropDown();
        Before = Popup->BoundsRect();
        From = GripCentre();
        Input.Press(From);
        Input.MoveTo({From.X + 40, From.Y + 30});
        ASSERT_NE(Popup->SizeFrame(), nullptr);
    }

    pc::ManualClock Clock{1000};
    pc::ClockOverride ClockOverride{Clock};
    // Time stamps move with the clock, never with the wall clock.
    pc::NowOverride ClockDate{Clock, pc::EncodeDate(2026, 3, 7) + pc::EncodeTime(9, 0, 0, 0)};
    std::unique_ptr<pc::TComponent> Owner = std::make_unique<pc::TComponent>(nullptr);
    pf::TForm* Form = nullptr;
    TDropDownStub* Edit = nullptr;
    std::unique_ptr<TcxCustomEditPopupWindow> Popup;
    testsupport::InputDriver Input;
};

TEST_F(CustomEditPopupWindowTest, OpensBelowWithTheGripAtTheBottomRight) {
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    const TRect E = EditScreenRect();
    EXPECT_EQ(Popup->BoundsRect(), (TRect{E.Left, E.Bottom, E.Left + 200, E.Bottom + 150}));
    const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
    EXPECT_EQ(V.GripCorner, gcBottomRight);
    EXPECT_EQ(V.GripRect.Right, Popup->Width() - 1 - 2);
    EXPECT_EQ(V.GripRect.Bottom, Popup->Height() - 1 - 2);
    // The panel lies under the client area, the close button at its left.
    EXPECT_EQ(V.PanelRect.Bottom, Popup->Height() - 1);
    EXPECT_LT(V.ClientRect.Bottom, V.PanelRect.Top);
    EXPECT_EQ(V.CloseButtonRect.Left, V.PanelRect.Left + 3);
}

TEST_F(CustomEditPopupWindowTest, OpensAboveWithoutRoomBelowAndPutsTheGripOnTop) {
    Form->SetBounds(100, 600, 400, 120);
    testsupport::PumpUntilIdle();
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    const TRect E = EditScreenRect();
    EXPECT_EQ(Popup->BoundsRect(), (TRect{E.Left, E.Top - 150, E.Left + 200, E.Top}));
    const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
    EXPECT_EQ(V.GripCorner, gcTopRight);
    EXPECT_EQ(V.GripRect.Top, 1 + 2);
    EXPECT_EQ(V.PanelRect.Top, 1);
    EXPECT_GT(V.ClientRect.Top, V.PanelRect.Bottom);
    // The grip sizes the window upwards: its bottom stays on the editor.
    const TPoint From = GripCentre();
    Input.Press(From);
    Input.MoveTo({From.X + 20, From.Y - 30});
    Input.Release({From.X + 20, From.Y - 30});
    EXPECT_EQ(Popup->BoundsRect(), (TRect{E.Left, E.Top - 180, E.Left + 220, E.Top}));
}

TEST_F(CustomEditPopupWindowTest, TheGripResizesWithTheMouseAndTheSizeIsRemembered) {
    Edit->DropDown();
    const TRect Before = Popup->BoundsRect();
    const TPoint From = GripCentre();
    EXPECT_EQ(Popup->Cursor(), pf::crDefault);
    Input.Press(From);
    ASSERT_TRUE(Popup->IsSizing());
    ASSERT_NE(Popup->SizeFrame(), nullptr);
    Input.MoveTo({From.X + 40, From.Y + 30});
    // While dragging only the size frame follows.
    EXPECT_EQ(Popup->BoundsRect(), Before);
    EXPECT_EQ(Popup->SizeFrame()->BoundsRect(),
              (TRect{Before.Left, Before.Top, Before.Right + 40, Before.Bottom + 30}));
    // The frame is seen: its hatch alternates along its edge, past the window too.
    testsupport::PumpUntilIdle();
    const TPoint Corner{Before.Right + 40 - 1, Before.Bottom + 30 - 1};
    EXPECT_NE(testsupport::ScreenPixel(Corner), testsupport::ScreenPixel({Corner.X - 1, Corner.Y}));
    Input.Release({From.X + 40, From.Y + 30});
    EXPECT_FALSE(Popup->IsSizing());
    EXPECT_EQ(Popup->SizeFrame(), nullptr);
    EXPECT_EQ(Popup->BoundsRect(),
              (TRect{Before.Left, Before.Top, Before.Right + 40, Before.Bottom + 30}));
    EXPECT_TRUE(Edit->SizeChangedNow);

    Edit->PopupCloseUp(CloseReasonAccept);
    EXPECT_EQ(Edit->Finalized, 1);
    EXPECT_EQ(Edit->PopupWidth, 240);
    EXPECT_EQ(Edit->PopupHeight, 180);
    Edit->DropDown();
    EXPECT_EQ(Popup->Width(), 240);
    EXPECT_EQ(Popup->Height(), 180);
}

// The frame shown while the grip is dragged takes nothing from the popup: the popup keeps the
// mouse, the activation and the focus, stays open, and takes the size at the release.
TEST_F(CustomEditPopupWindowTest, TheSizeFrameTakesNeitherTheMouseNorTheActivationNorTheFocus) {
    for (const bool CapturesFocus : {false, true}) {
        SCOPED_TRACE(CapturesFocus ? "popup takes the focus" : "focus stays in the editor");
        Popup->SetCaptureFocus(CapturesFocus);
        Edit->DropDown();
        ASSERT_TRUE(Popup->IsVisible());
        const TRect Before = Popup->BoundsRect();
        const auto Active = pw::GetActiveWindow();
        const auto Focus = pw::GetFocus();
        const TPoint From = GripCentre();
        Input.Press(From);
        Input.MoveTo({From.X + 40, From.Y + 30});
        testsupport::PumpUntilIdle();
        ASSERT_NE(Popup->SizeFrame(), nullptr);
        EXPECT_TRUE(Popup->SizeFrame()->Visible());
        EXPECT_EQ(pw::GetCapture(), Popup->Handle());
        EXPECT_EQ(pw::GetActiveWindow(), Active);
        EXPECT_EQ(pw::GetFocus(), Focus);
        EXPECT_TRUE(Popup->IsVisible());
        Input.MoveTo({From.X + 50, From.Y + 40});
        Input.Release({From.X + 50, From.Y + 40});
        testsupport::PumpUntilIdle();
        EXPECT_EQ(Popup->SizeFrame(), nullptr);
        EXPECT_EQ(Popup->BoundsRect(),
                  (TRect{Before.Left, Before.Top, Before.Right + 50, Before.Bottom + 40}));
        Edit->PopupCloseUp(CloseReasonCancel);
        testsupport::PumpUntilIdle();
    }
}

// Sizing that loses the mouse to another window ends there: the frame goes, the popup keeps
// its size, and the pointer moving over it afterwards, no button held, sizes nothing.
TEST_F(CustomEditPopupWindowTest, SizingThatLosesTheMouseEndsAndTheFrameGoes) {
    TRect Before;
    TPoint From;
    ASSERT_NO_FATAL_FAILURE(StartSizingByTheGrip(Before, From));
    pw::SetCapture(Form->Handle());
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsSizing());
    EXPECT_EQ(Popup->SizeFrame(), nullptr);
    pw::ReleaseCapture();
    Input.Release({From.X + 40, From.Y + 30});
    Input.MoveTo(From);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsSizing());
    EXPECT_EQ(Popup->SizeFrame(), nullptr);
    EXPECT_EQ(Popup->BoundsRect(), Before);
    EXPECT_EQ(Popup->Cursor(), pf::crSizeNWSE);
}

// Esc typed while the grip is dragged ends the sizing: the frame goes, the popup stays open at
// the size it had, and the release that follows sizes nothing.
TEST_F(CustomEditPopupWindowTest, EscWhileTheGripIsDraggedEndsTheSizingAndKeepsTheSize) {
    Popup->SetCaptureFocus(true);
    Edit->DropDown();
    const TRect Before = Popup->BoundsRect();
    const TPoint From = GripCentre();
    Input.Press(From);
    Input.MoveTo({From.X + 40, From.Y + 30});
    ASSERT_NE(Popup->SizeFrame(), nullptr);
    Input.Key(Qt::Key_Escape);
    testsupport::PumpUntilIdle();
    EXPECT_FALSE(Popup->IsSizing());
    EXPECT_EQ(Popup->SizeFrame(), nullptr);
    EXPECT_TRUE(Popup->IsVisible());
    Input.MoveTo({From.X + 60, From.Y + 50});
    Input.Release({From.X + 60, From.Y + 50});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Popup->BoundsRect(), Before);
    EXPECT_TRUE(Popup->IsVisible());
}

TEST_F(CustomEditPopupWindowTest, DraggingBelowTheMinimumStopsThereAndANonSizeablePopupHasNoGrip) {
    Edit->DropDown();
    const TPoint From = GripCentre();
    Input.Drag(From, {From.X - 150, From.Y - 120});
    EXPECT_EQ(Popup->Width(), 120);
    EXPECT_EQ(Popup->Height(), 80);

    Popup->CloseUp();
    Popup->Sizeable = false;
    Edit->DropDown();
    int DX = 0, DY = 0;
    EXPECT_FALSE(Popup->GetSizingDirection({Popup->Width() - 4, Popup->Height() - 4}, DX, DY));
    const TSize Was{Popup->Width(), Popup->Height()};
    Input.Drag(Popup->ClientToScreen({Popup->Width() - 4, Popup->Height() - 4}),
               Popup->ClientToScreen({Popup->Width() + 40, Popup->Height() + 40}));
    EXPECT_EQ(Popup->Width(), Was.cx);
    EXPECT_EQ(Popup->Height(), Was.cy);
}

TEST_F(CustomEditPopupWindowTest, TheCloseButtonClosesWithoutAReason) {
    Edit->DropDown();
    const TRect& B = Popup->EditViewInfo().CloseButtonRect;
    Input.Click(Popup->ClientToScreen({(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2}));
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_EQ(Edit->CloseReason, CloseReasonNone);
    EXPECT_EQ(Edit->Finalized, 1);
}

TEST_F(CustomEditPopupWindowTest,
       TheCloseButtonIsHotUnderTheCursorPressedUnderTheButtonAndNormalAway) {
    Edit->DropDown();
    const TRect B = Popup->EditViewInfo().CloseButtonRect;
    const TPoint On = Popup->ClientToScreen({(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2});
    const TPoint Away = Popup->ClientToScreen({Popup->Width() / 2, 20});
    EXPECT_EQ(Popup->EditViewInfo().CloseButtonState, 1);
    Input.MoveTo(On);
    EXPECT_EQ(Popup->EditViewInfo().CloseButtonState, 2);
    Input.MoveTo(Away);
    EXPECT_EQ(Popup->EditViewInfo().CloseButtonState, 1);
    Input.MoveTo(On);
    Input.Press(On);
    EXPECT_EQ(Popup->EditViewInfo().CloseButtonState, 3);
    // Released away from it, the button closes nothing.
    Input.MoveTo(Away);
    Input.Release(Away);
    EXPECT_TRUE(Popup->IsVisible());
    EXPECT_EQ(Popup->EditViewInfo().CloseButtonState, 1);
    EXPECT_EQ(Edit->CloseReason, -1);
}

TEST_F(CustomEditPopupWindowTest, TheCursorShowsTheSizingDirectionOnTheGripsSidesOnly) {
    Edit->DropDown();
    const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
    ASSERT_EQ(V.GripCorner, gcBottomRight);
    const struct {
        const char* Where;
        TPoint At;
        pf::TCursor Cursor;
    } Cases[] = {
        {"grip",
         {(V.GripRect.Left + V.GripRect.Right) / 2, (V.GripRect.Top + V.GripRect.Bottom) / 2},
         pf::crSizeNWSE},
        {"right frame", {Popup->Width() - 1, 40}, pf::crSizeWE},
        {"system panel",
         {Popup->Width() / 2 + 10, (V.PanelRect.Top + V.PanelRect.Bottom) / 2},
         pf::crSizeNS},
        {"client area", {Popup->Width() / 2, 40}, pf::crDefault},
        {"left frame", {0, 40}, pf::crDefault},
        {"top frame", {Popup->Width() / 2, 0}, pf::crDefault},
    };
    for (const auto& C : Cases) {
        Input.MoveTo(Popup->ClientToScreen(C.At));
        EXPECT_EQ(Popup->Cursor(), C.Cursor) << C.Where;
    }
}

TEST_F(CustomEditPopupWindowTest, TheMinimumSizeHoldsTheFramePanelCloseButtonAndGrip) {
    const int Panel =
        std::max(pg::GetSystemMetrics(pg::SM_CYHSCROLL), pg::GetSystemMetrics(pg::SM_CYSIZE));
    Popup->MinWidth = 0;
    Popup->MinHeight = 0;
    const TSize Min = Popup->GetMinSize();
    // A single frame of 1, the panel one more than its height.
    EXPECT_EQ(Min.cx, 2 + (Panel - 4) + (Panel - 2) + 10);
    EXPECT_EQ(Min.cy, 2 + Panel + 1);
    Popup->CloseButton = false;
    EXPECT_EQ(Popup->GetMinSize().cx, 2 + (Panel - 2) + 10);
    Popup->Sizeable = false;
    EXPECT_EQ(Popup->GetMinSize().cx, 2);
}

TEST_F(CustomEditPopupWindowTest, EachBorderStyleHasItsFrameWidthAndTheClientEdgeAddsItsBorder) {
    Popup->Sizeable = false;
    Popup->SysPanelStyle = false;
    const struct {
        TcxEditPopupBorderStyle Style;
        bool ClientEdge;
        int Frame;
    } Cases[] = {{epbsDefault, false, 0}, {epbsDefault, true, 0},  {epbsSingle, false, 1},
                 {epbsSingle, true, 3},   {epbsFrame3D, false, 4}, {epbsFrame3D, true, 6},
                 {epbsFlat, false, 2},    {epbsFlat, true, 3}};
    for (const auto& C : Cases) {
        Popup->BorderStyle = C.Style;
        Popup->ClientEdge = C.ClientEdge;
        Popup->GetMinSize(); // lays the view info out
        EXPECT_EQ(Popup->EditViewInfo().GetClientExtents(),
                  (TRect{C.Frame, C.Frame, C.Frame, C.Frame}))
            << static_cast<int>(C.Style) << " " << C.ClientEdge;
        Popup->Shadow = true;
        Popup->GetMinSize(); // lays the view info out
        EXPECT_EQ(Popup->EditViewInfo().GetClientExtents(),
                  (TRect{C.Frame, C.Frame, C.Frame + 3, C.Frame + 3}))
            << static_cast<int>(C.Style) << " " << C.ClientEdge << " with a shadow";
        Popup->Shadow = false;
    }
}

TEST_F(CustomEditPopupWindowTest,
       WithoutPreferredSizesThePopupTakesTheEditorsWidthAndItsMinimumHeight) {
    Edit->PopupWidth = 0;
    Edit->PopupHeight = 0;
    Popup->Sizeable = false;
    Edit->DropDown();
    EXPECT_EQ(Popup->Width(), 200);
    EXPECT_EQ(Popup->Height(), 80);
}

TEST_F(CustomEditPopupWindowTest, APopupWithAShadowOpeningAboveMovesDownByTheShadow) {
    Form->SetBounds(100, 600, 400, 120);
    testsupport::PumpUntilIdle();
    Popup->Shadow = true;
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    const TRect E = EditScreenRect();
    EXPECT_EQ(Popup->EditViewInfo().GripCorner, gcTopRight);
    EXPECT_EQ(Popup->Top(), E.Top - Popup->Height() + 3);
}

TEST_F(CustomEditPopupWindowTest, SizingStopsAtTheWorkAreaAndLaysTheChildrenOutAnew) {
    auto Owned = std::make_unique<pf::TPanel>(nullptr);
    pf::TPanel& Child = *Owned;
    Child.SetParent(Popup.get());
    Child.SetAlign(pf::alClient);
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    EXPECT_EQ(Child.BoundsRect(), Popup->EditViewInfo().ClientRect);
    const TRect Work = toolkit::base::cxGetWorkAreaFromPoint(Popup->BoundsRect().TopLeft());
    const TPoint From = GripCentre();
    Input.Press(From);
    Input.MoveTo({Work.Right + 300, Work.Bottom + 300});
    Input.Release({Work.Right + 300, Work.Bottom + 300});
    EXPECT_EQ(Popup->BoundsRect().Right, Work.Right);
    EXPECT_EQ(Popup->BoundsRect().Bottom, Work.Bottom);
    EXPECT_EQ(Child.BoundsRect(), Popup->EditViewInfo().ClientRect);
}

TEST_F(CustomEditPopupWindowTest, TheSpaceAvailableIsTheLargerSideOfTheEditorLessTheExtents) {
    Form->SetBounds(100, 300, 400, 120);
    testsupport::PumpUntilIdle();
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    const TRect E = EditScreenRect();
    const TRect Work = toolkit::base::cxGetWorkAreaFromPoint(E.TopLeft());
    const TRect X = Popup->EditViewInfo().GetClientExtents();
    const int ExtentsX = X.Left + X.Right;
    const int ExtentsY = X.Top + X.Bottom;
    Popup->Direction = toolkit::base::psVertical;
    EXPECT_EQ(Popup->GetMaxClientSize(),
              (TSize{Work.Width() - ExtentsX,
                     std::max(Work.Bottom - E.Bottom, E.Top - Work.Top) - ExtentsY}));
    Popup->Direction = toolkit::base::psHorizontal;
    EXPECT_EQ(Popup->GetMaxClientSize(),
              (TSize{std::max(Work.Right - E.Right, E.Left - Work.Left) + 1 - ExtentsX,
                     Work.Height() - ExtentsY}));
}

// A modal popup closes with the reason of its modal result: OK accepts, Cancel cancels, any
// other result gives no reason.
TEST_F(CustomEditPopupWindowTest, AModalResultClosesWithItsReason) {
    const struct {
        pf::TModalResult Result;
        int Reason;
    } Cases[] = {{pf::mrOk, CloseReasonAccept},
                 {pf::mrCancel, CloseReasonCancel},
                 {pf::mrAbort, CloseReasonNone}};
    Popup->ModalMode = true;
    Popup->SetCaptureFocus(true);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Result);
        Edit->CloseReason = -1;
        pc::MessageWindow Answer([&](pc::TMessage& Message) {
            Popup->SetModalResult(C.Result);
            Message.Result = 0;
        });
        pc::PostMessage(Answer.Handle(), pw::WM_APP + 7, 0, 0);
        Edit->DropDown();
        EXPECT_FALSE(Popup->IsVisible());
        EXPECT_EQ(Edit->CloseReason, C.Reason);
    }
}

// Whatever the border, a line separates the system panel from the client area.
TEST_F(CustomEditPopupWindowTest, ALineSeparatesTheSystemPanelFromTheClientAreaInEveryBorderStyle) {
    testsupport::TempFolder Folder("quintaron-edit-popup-panel-");
    ASSERT_FALSE(Folder.Path().empty());
    for (const TcxEditPopupBorderStyle Style : {epbsSingle, epbsFlat, epbsFrame3D, epbsDefault}) {
        SCOPED_TRACE(static_cast<int>(Style));
        Popup->BorderStyle = Style;
        Edit->DropDown();
        ASSERT_TRUE(Popup->IsVisible());
        const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
        const std::string Png = Folder.PathOf("panel-" + std::to_string(Style) + ".png");
        ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
        const QImage Image(QString::fromStdString(Png));
        // Between the close button and the grip, from the middle of the client area down
        // through the panel.
        const int X = (V.CloseButtonRect.Right + V.GripRect.Left) / 2;
        const QColor Face = Image.pixelColor(X, (V.ClientRect.Top + V.ClientRect.Bottom) / 2);
        bool Line = false;
        for (int Y = (V.ClientRect.Top + V.ClientRect.Bottom) / 2; Y < V.PanelRect.Bottom; ++Y)
            Line = Line || Image.pixelColor(X, Y) != Face;
        EXPECT_TRUE(Line);
        Popup->CloseUp();
        testsupport::PumpUntilIdle();
    }
}

// The 3D frame: raised outer and inner edges, a frame in the inactive border colour where the
// client edge follows (else in the button face), then the sunken client edge; the flat frame: a
// flat edge, then the button face.
TEST_F(CustomEditPopupWindowTest, TheFramesOfTheBorderStylesFromOutsideIn) {
    testsupport::TempFolder Folder("quintaron-edit-popup-frames-");
    ASSERT_FALSE(Folder.Path().empty());
    Popup->Sizeable = false;
    Popup->SysPanelStyle = false;
    auto Colour = [](pg::TColor C) {
        const pg::COLORREF Rgb = pg::ColorToRGB(C);
        return QColor(Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF);
    };
    const struct {
        TcxEditPopupBorderStyle Style;
        bool ClientEdge;
        int Depth;
        pg::TColor Expected;
    } Cases[] = {{epbsFrame3D, true, 2, pg::clInactiveBorder},
                 {epbsFrame3D, false, 2, pg::clBtnFace},
                 {epbsFrame3D, false, 3, pg::clBtnFace},
                 {epbsFlat, false, 1, pg::clBtnFace}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Style) + (C.ClientEdge ? " with client edge" : "") +
                     " at depth " + std::to_string(C.Depth));
        Popup->BorderStyle = C.Style;
        Popup->ClientEdge = C.ClientEdge;
        Edit->DropDown();
        ASSERT_TRUE(Popup->IsVisible());
        const std::string Png = Folder.PathOf("frame.png");
        ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
        const QImage Image(QString::fromStdString(Png));
        const int Middle = Popup->Height() / 2;
        EXPECT_EQ(Image.pixelColor(C.Depth, Middle), Colour(C.Expected));
        EXPECT_EQ(Image.pixelColor(Popup->Width() / 2, C.Depth), Colour(C.Expected));
        if (C.Style == epbsFrame3D && C.ClientEdge) {
            // The sunken client edge is darker than the face.
            EXPECT_NE(Image.pixelColor(C.Depth + 1, Middle), Colour(pg::clBtnFace));
        }
        Popup->CloseUp();
        testsupport::PumpUntilIdle();
    }
}

// The grip's ridges point into the corner it sits in: more of them there than in the corner
// across, whether the popup opens below or above.
TEST_F(CustomEditPopupWindowTest, TheGripsRidgesPointIntoItsCorner) {
    testsupport::TempFolder Folder("quintaron-edit-popup-ridges-");
    ASSERT_FALSE(Folder.Path().empty());
    for (const bool Above : {false, true}) {
        SCOPED_TRACE(Above ? "above" : "below");
        if (Above) {
            Form->SetBounds(100, 600, 400, 120);
            testsupport::PumpUntilIdle();
        }
        Edit->DropDown();
        ASSERT_TRUE(Popup->IsVisible());
        const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
        ASSERT_EQ(V.GripCorner, Above ? gcTopRight : gcBottomRight);
        const std::string Png = Folder.PathOf(Above ? "above.png" : "below.png");
        ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
        const QImage Image(QString::fromStdString(Png));
        const TRect& G = V.GripRect;
        const QColor Face = Image.pixelColor(V.ClientRect.Left + 5, V.ClientRect.Top + 5);
        const int W = G.Right - G.Left;
        const int H = G.Bottom - G.Top;
        int InCorner = 0, Across = 0;
        for (int X = 0; X < W / 2; ++X)
            for (int Y = 0; Y < H / 2; ++Y) {
                // The quarter at the grip's corner and the one diagonally across.
                const int CornerY = Above ? G.Top + Y : G.Bottom - 1 - Y;
                const int AcrossY = Above ? G.Bottom - 1 - Y : G.Top + Y;
                InCorner += Image.pixelColor(G.Right - 1 - X, CornerY) != Face;
                Across += Image.pixelColor(G.Left + X, AcrossY) != Face;
            }
        EXPECT_GT(InCorner, Across);
        Popup->CloseUp();
        testsupport::PumpUntilIdle();
    }
}

// Right-aligned and wider than its editor, the popup extends to the left: the grip goes to the
// bottom left, the close button to the panel's right, and sizing keeps the right edge.
TEST_F(CustomEditPopupWindowTest, APopupExtendingLeftHasItsGripBottomLeftAndSizesLeftwards) {
    Form->SetBounds(300, 100, 400, 300);
    testsupport::PumpUntilIdle();
    Popup->AlignHorz = toolkit::base::phaRight;
    Edit->PopupWidth = 300;
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    const TRect E = EditScreenRect();
    EXPECT_EQ(Popup->BoundsRect(), (TRect{E.Right - 300, E.Bottom, E.Right, E.Bottom + 150}));
    const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
    ASSERT_EQ(V.GripCorner, gcBottomLeft);
    const int Panel =
        std::max(pg::GetSystemMetrics(pg::SM_CYHSCROLL), pg::GetSystemMetrics(pg::SM_CYSIZE));
    EXPECT_EQ(V.GripRect, (TRect{1 + 2, Popup->Height() - 1 - 2 - (Panel - 2), 1 + 2 + Panel - 2,
                                 Popup->Height() - 1 - 2}));
    EXPECT_EQ(V.CloseButtonRect.Right, V.PanelRect.Right - 3);
    EXPECT_EQ(V.CloseButtonRect.Bottom, V.PanelRect.Bottom - 2);
    EXPECT_EQ(V.CloseButtonRect.Right - V.CloseButtonRect.Left, Panel - 4);
    EXPECT_EQ(V.CloseButtonRect.Bottom - V.CloseButtonRect.Top, Panel - 4);

    int DX = 0, DY = 0;
    // The left edge sizes, the right one does not.
    EXPECT_TRUE(Popup->GetSizingDirection({0, 40}, DX, DY));
    EXPECT_EQ(DX, -1);
    EXPECT_EQ(DY, 0);
    EXPECT_FALSE(Popup->GetSizingDirection({Popup->Width() - 1, 40}, DX, DY));

    const TRect Before = Popup->BoundsRect();
    const TPoint From = GripCentre();
    Input.Press(From);
    Input.MoveTo({From.X - 40, From.Y + 30});
    Input.Release({From.X - 40, From.Y + 30});
    EXPECT_EQ(Popup->BoundsRect(),
              (TRect{Before.Left - 40, Before.Top, Before.Right, Before.Bottom + 30}));
}

// A custom border that handles the drawing gives the frame its width: the client area starts
// inside it, and the border shows whole from the first painting on.
TEST_F(CustomEditPopupWindowTest, AHandledCustomBorderGivesTheFrameItsWidth) {
    Popup->Sizeable = false;
    Popup->SysPanelStyle = false;
    int Asked = 0;
    Popup->EditViewInfo().OnCustomDrawBorder = [&](pc::TObject*, TcxCanvas& Canvas, const TRect& R,
                                                   int& Width, bool& Handled) {
        ++Asked;
        Canvas.FillRect(R, pg::clRed);
        Width = 5;
        Handled = true;
    };
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    testsupport::PumpUntilIdle();
    EXPECT_GE(Asked, 1);
    testsupport::TempFolder Folder("quintaron-edit-popup-custom-");
    ASSERT_FALSE(Folder.Path().empty());
    const std::string Png = Folder.PathOf("custom.png");
    ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
    const QImage Image(QString::fromStdString(Png));
    const int Middle = Popup->Height() / 2;
    for (int Depth = 0; Depth < 5; ++Depth)
        EXPECT_EQ(Image.pixelColor(Depth, Middle), QColor(Qt::red)) << Depth;
    EXPECT_NE(Image.pixelColor(5, Middle), QColor(Qt::red));
    EXPECT_EQ(Popup->GetClientBounds(), (TRect{5, 5, Popup->Width() - 5, Popup->Height() - 5}));
    // Painted again, it stays so.
    Popup->Invalidate();
    testsupport::PumpUntilIdle();
    ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
    const QImage Again(QString::fromStdString(Png));
    EXPECT_EQ(Again.pixelColor(3, Middle), QColor(Qt::red));
}

// With a client edge too, and with the grip in each corner, a line separates the system panel
// from the client area, whatever the border.
TEST_F(CustomEditPopupWindowTest, ALineSeparatesThePanelWithAClientEdgeAndTheGripInEachCorner) {
    testsupport::TempFolder Folder("quintaron-edit-popup-corners-");
    ASSERT_FALSE(Folder.Path().empty());
    const struct {
        const char* Name;
        bool Above;
        bool Left;
        TcxEditPopupGripCorner Corner;
    } Corners[] = {{"bottom right", false, false, gcBottomRight},
                   {"top right", true, false, gcTopRight},
                   {"bottom left", false, true, gcBottomLeft},
                   {"top left", true, true, gcTopLeft}};
    for (const auto& C : Corners) {
        Form->SetBounds(C.Left ? 300 : 100, C.Above ? 600 : 100, 400, 120);
        testsupport::PumpUntilIdle();
        Popup->AlignHorz = C.Left ? toolkit::base::phaRight : toolkit::base::phaLeft;
        Edit->PopupWidth = C.Left ? 300 : 200;
        for (const bool ClientEdge : {false, true})
            for (const TcxEditPopupBorderStyle Style :
                 {epbsSingle, epbsFlat, epbsFrame3D, epbsDefault}) {
                SCOPED_TRACE(std::string(C.Name) + ", style " + std::to_string(Style) +
                             (ClientEdge ? ", client edge" : ""));
                Popup->BorderStyle = Style;
                Popup->ClientEdge = ClientEdge;
                Edit->DropDown();
                ASSERT_TRUE(Popup->IsVisible());
                const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
                ASSERT_EQ(V.GripCorner, C.Corner);
                const std::string Png = Folder.PathOf("corner.png");
                ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
                const QImage Image(QString::fromStdString(Png));
                // Between the close button and the grip, from the middle of the client area
                // through the panel.
                const int X = C.Left ? (V.GripRect.Right + V.CloseButtonRect.Left) / 2
                                     : (V.CloseButtonRect.Right + V.GripRect.Left) / 2;
                const int Middle = (V.ClientRect.Top + V.ClientRect.Bottom) / 2;
                const QColor Face = Image.pixelColor(X, Middle);
                bool Line = false;
                if (C.Above)
                    for (int Y = Middle; Y >= V.PanelRect.Top; --Y)
                        Line = Line || Image.pixelColor(X, Y) != Face;
                else
                    for (int Y = Middle; Y < V.PanelRect.Bottom; ++Y)
                        Line = Line || Image.pixelColor(X, Y) != Face;
                EXPECT_TRUE(Line);
                Popup->CloseUp();
                testsupport::PumpUntilIdle();
            }
    }
}

// A custom border whose width changes between paintings lays the popup out by the width it
// told last: the client area, a child aligned to fill it, the system panel and the grip move
// inside the new border, wider or narrower, and the border shows whole.
TEST_F(CustomEditPopupWindowTest, ACustomBorderChangingItsWidthLaysThePopupAndItsChildrenOutAnew) {
    testsupport::TempFolder Folder("quintaron-edit-popup-custom-width-");
    ASSERT_FALSE(Folder.Path().empty());
    pf::TPanel& Child = Popup->Own<pf::TPanel>();
    Child.SetParent(Popup.get());
    Child.SetAlign(pf::alClient);
    int BorderWidth = 5;
    Popup->EditViewInfo().OnCustomDrawBorder = [&](pc::TObject*, TcxCanvas& Canvas, const TRect& R,
                                                   int& Width, bool& Handled) {
        Canvas.FillRect(R, pg::clRed);
        Width = BorderWidth;
        Handled = true;
    };
    for (const bool Sizeable : {false, true}) {
        SCOPED_TRACE(Sizeable ? "sizeable with a panel" : "plain");
        Popup->Sizeable = Sizeable;
        Popup->SysPanelStyle = Sizeable;
        BorderWidth = 5;
        Edit->DropDown();
        ASSERT_TRUE(Popup->IsVisible());
        testsupport::PumpUntilIdle();
        for (const int Width : {8, 2, 6}) {
            SCOPED_TRACE(Width);
            BorderWidth = Width;
            Popup->Invalidate();
            testsupport::PumpUntilIdle();
            const TRect Client = Popup->GetClientBounds();
            const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
            EXPECT_EQ(Client.Left, Width);
            EXPECT_EQ(Client.Right, Popup->Width() - Width);
            EXPECT_EQ(Child.BoundsRect(), Client) << "the child fills the client area";
            if (Sizeable) {
                EXPECT_EQ(V.PanelRect.Left, Width);
                EXPECT_EQ(V.PanelRect.Bottom, Popup->Height() - Width);
                EXPECT_EQ(V.GripRect.Right, Popup->Width() - Width - 2);
            } else {
                EXPECT_EQ(Client.Top, Width);
                EXPECT_EQ(Client.Bottom, Popup->Height() - Width);
            }
            const std::string Png = Folder.PathOf("width.png");
            ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
            const QImage Image(QString::fromStdString(Png));
            const int Middle = Popup->Height() / 2;
            for (int Depth = 0; Depth < Width; ++Depth)
                EXPECT_EQ(Image.pixelColor(Depth, Middle), QColor(Qt::red)) << Depth;
            EXPECT_NE(Image.pixelColor(Width, Middle), QColor(Qt::red));
            EXPECT_NE(Image.pixelColor(Popup->Width() / 2, Width), QColor(Qt::red));
        }
        Popup->CloseUp();
        testsupport::PumpUntilIdle();
    }
}

// The popup sized by its grip after its custom border told another width keeps that width: the
// grip still sizes it, and the client area, its child, the panel and the grip lie inside the
// border the handler tells.
TEST_F(CustomEditPopupWindowTest, APopupSizedByItsGripKeepsTheWidthItsCustomBorderToldLast) {
    pf::TPanel& Child = Popup->Own<pf::TPanel>();
    Child.SetParent(Popup.get());
    Child.SetAlign(pf::alClient);
    int BorderWidth = 3;
    Popup->EditViewInfo().OnCustomDrawBorder = [&](pc::TObject*, TcxCanvas& Canvas, const TRect& R,
                                                   int& Width, bool& Handled) {
        Canvas.FillRect(R, pg::clRed);
        Width = BorderWidth;
        Handled = true;
    };
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    testsupport::PumpUntilIdle();
    BorderWidth = 7;
    Popup->Invalidate();
    testsupport::PumpUntilIdle();
    const TRect Before = Popup->BoundsRect();
    const TPoint From = GripCentre();
    Input.Press(From);
    Input.MoveTo({From.X + 40, From.Y + 30});
    Input.Release({From.X + 40, From.Y + 30});
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Popup->BoundsRect(),
              (TRect{Before.Left, Before.Top, Before.Right + 40, Before.Bottom + 30}));
    const TRect Client = Popup->GetClientBounds();
    const TcxCustomEditPopupWindowViewInfo& V = Popup->EditViewInfo();
    EXPECT_EQ(Client.Left, 7);
    EXPECT_EQ(Client.Top, 7);
    EXPECT_EQ(Client.Right, Popup->Width() - 7);
    EXPECT_EQ(Child.BoundsRect(), Client);
    EXPECT_EQ(V.PanelRect.Bottom, Popup->Height() - 7);
    EXPECT_EQ(V.GripRect.Right, Popup->Width() - 7 - 2);
    EXPECT_EQ(V.GripRect.Bottom, Popup->Height() - 7 - 2);
}

// A custom border handler that stops handling the drawing gives the frame back to the border
// style: the single frame's one pixel, the client area and its child inside it.
TEST_F(CustomEditPopupWindowTest, ACustomBorderThatStopsHandlingGivesTheFrameBackToTheStyle) {
    Popup->Sizeable = false;
    Popup->SysPanelStyle = false;
    pf::TPanel& Child = Popup->Own<pf::TPanel>();
    Child.SetParent(Popup.get());
    Child.SetAlign(pf::alClient);
    bool Handle = true;
    Popup->EditViewInfo().OnCustomDrawBorder = [&](pc::TObject*, TcxCanvas& Canvas, const TRect& R,
                                                   int& Width, bool& Handled) {
        if (!Handle) return;
        Canvas.FillRect(R, pg::clRed);
        Width = 6;
        Handled = true;
    };
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    testsupport::PumpUntilIdle();
    ASSERT_EQ(Popup->GetClientBounds().Left, 6);
    Handle = false;
    Popup->Invalidate();
    testsupport::PumpUntilIdle();
    const TRect Client = Popup->GetClientBounds();
    EXPECT_EQ(Client, (TRect{1, 1, Popup->Width() - 1, Popup->Height() - 1}));
    EXPECT_EQ(Child.BoundsRect(), Client);
    testsupport::TempFolder Folder("quintaron-edit-popup-custom-back-");
    ASSERT_FALSE(Folder.Path().empty());
    const std::string Png = Folder.PathOf("back.png");
    ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
    const QImage Image(QString::fromStdString(Png));
    const int Middle = Popup->Height() / 2;
    for (int Depth = 0; Depth < 6; ++Depth)
        EXPECT_NE(Image.pixelColor(Depth, Middle), QColor(Qt::red)) << Depth;
}

TEST_F(CustomEditPopupWindowTest, PictureOfAnOpenPopupWithItsGrip) {
    Edit->DropDown();
    testsupport::TempFolder Folder("quintaron-edit-popup-grip-");
    ASSERT_FALSE(Folder.Path().empty());
    const std::string Png = Folder.PathOf("popup-with-grip.png");
    ASSERT_TRUE(testsupport::SaveWindowPng(Popup->Handle(), Png));
    const QImage Image(QString::fromStdString(Png));
    ASSERT_EQ(Image.width(), Popup->Width());
    // The single frame in the button text colour, the grip's ridges in shadow and highlight.
    EXPECT_EQ(Image.pixelColor(0, 0), QColor(Qt::black));
    const TRect& G = Popup->EditViewInfo().GripRect;
    bool Ridge = false;
    for (int X = G.Left; X < G.Right; ++X)
        for (int Y = G.Top; Y < G.Bottom; ++Y)
            Ridge = Ridge || Image.pixelColor(X, Y) != Image.pixelColor(G.Left, G.Top);
    EXPECT_TRUE(Ridge);
}

TEST_F(CustomEditPopupWindowTest, APopupHiddenWhileItsGripIsDraggedStopsSizingAndKeepsItsBounds) {
    TRect Before;
    TPoint From;
    ASSERT_NO_FATAL_FAILURE(StartSizingByTheGrip(Before, From));
    Popup->CloseUp();
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_FALSE(Popup->IsSizing());
    EXPECT_EQ(Popup->SizeFrame(), nullptr);
    Input.Release({From.X + 40, From.Y + 30});
    EXPECT_EQ(Popup->BoundsRect(), Before);
    // Opened again, a move over the grip without a press sizes nothing.
    Edit->DropDown();
    Input.MoveTo(GripCentre());
    Input.MoveTo({GripCentre().X + 20, GripCentre().Y + 20});
    EXPECT_FALSE(Popup->IsSizing());
    EXPECT_EQ(Popup->SizeFrame(), nullptr);
    EXPECT_EQ(Popup->Width(), Before.Width());
    EXPECT_EQ(Popup->Height(), Before.Height());
}

// The editor hands a typed character on to the open popup, which gives it to the window with
// the focus; a hidden popup gives nothing.
TEST_F(CustomEditPopupWindowTest, AHandedOnCharacterReachesTheFocusedWindowOnlyWhileOpen) {
    pf::TEdit& Hosted = Popup->Own<pf::TEdit>();
    Hosted.SetParent(Popup.get());
    Hosted.SetBounds(10, 10, 100, 21);
    Edit->DropDown();
    ASSERT_TRUE(Popup->IsVisible());
    Hosted.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), Hosted.Handle());
    pc::PostMessage(Popup->Handle(), CM_POPUPPROCESSCHAR, 'b', 0);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(Hosted.Text(), "b");

    Popup->CloseUp();
    pf::TEdit& OnTheForm = Form->Own<pf::TEdit>();
    OnTheForm.SetParent(Form);
    OnTheForm.SetBounds(10, 40, 100, 21);
    OnTheForm.SetFocus();
    testsupport::PumpUntilIdle();
    ASSERT_EQ(pw::GetFocus(), OnTheForm.Handle());
    pc::PostMessage(Popup->Handle(), CM_POPUPPROCESSCHAR, 'a', 0);
    testsupport::PumpUntilIdle();
    EXPECT_EQ(OnTheForm.Text(), "");
    EXPECT_EQ(Hosted.Text(), "b");
}
// An editor on its way out is not finalised by its closing popup; one that stays is, each time.
TEST_F(CustomEditPopupWindowTest, AClosingPopupFinalisesItsEditorOnlyWhileTheEditorStays) {
    Edit->DropDown();
    Popup->CloseUp();
    EXPECT_EQ(Edit->Finalized, 1);
    Edit->DropDown();
    Edit->Destroying = true;
    Popup->CloseUp();
    EXPECT_FALSE(Popup->IsVisible());
    EXPECT_EQ(Edit->Finalized, 1);
}

// A popup beside the editor touches it without covering it; sizing by its grip keeps the edge
// that lies against the editor where it is, on either side.
TEST_F(CustomEditPopupWindowTest, APopupBesideItsEditorKeepsItsEdgeAgainstTheEditorWhenSized) {
    Popup->Direction = toolkit::base::psHorizontal;
    for (const bool Left : {false, true}) {
        SCOPED_TRACE(Left ? "left of the editor" : "right of the editor");
        if (Left) {
            // No room right of the editor.
            const TRect Work = toolkit::base::cxGetWorkAreaFromPoint({0, 0});
            Form->SetBounds(Work.Right - 260, 100, 250, 120);
            testsupport::PumpUntilIdle();
        }
        Edit->DropDown();
        ASSERT_TRUE(Popup->IsVisible());
        const TRect E = EditScreenRect();
        const TRect Before = Popup->BoundsRect();
        ASSERT_EQ(Left ? Before.Right : Before.Left, Left ? E.Left : E.Right);
        const int DX = Left ? -40 : 40;
        const TPoint From = GripCentre();
        Input.Press(From);
        Input.MoveTo({From.X + DX, From.Y + 30});
        Input.Release({From.X + DX, From.Y + 30});
        EXPECT_EQ(Popup->BoundsRect(),
                  (Left ? TRect{Before.Left - 40, Before.Top, Before.Right, Before.Bottom + 30}
                        : TRect{Before.Left, Before.Top, Before.Right + 40, Before.Bottom + 30}));
        Popup->CloseUp();
    }
}
// A popup pushed along by the screen's edge so that it sticks out past its editor is sized from
// that far side; the moving edge may come back over the editor but stops a pixel inside it, on
// either side, while the anchored edge stays where it is.
TEST_F(CustomEditPopupWindowTest, TheMovingEdgeStopsAPixelOverTheEditor) {
    const TRect Work = toolkit::base::cxGetWorkAreaFromPoint({0, 0});
    for (const bool AtRight : {true, false}) {
        SCOPED_TRACE(AtRight ? "popup pushed left by the right edge"
                             : "popup pushed right by the left edge");
        Edit->PopupWidth = 600;
        Popup->AlignHorz = AtRight ? toolkit::base::phaLeft : toolkit::base::phaRight;
        Form->SetBounds(AtRight ? Work.Right - 400 : Work.Left + 140, 100, 380, 200);
        testsupport::PumpUntilIdle();
        Edit->DropDown();
        ASSERT_TRUE(Popup->IsVisible());
        const TRect E = EditScreenRect();
        const TRect Before = Popup->BoundsRect();
        ASSERT_EQ(AtRight ? Before.Right : Before.Left, AtRight ? Work.Right : Work.Left);
        ASSERT_GT(AtRight ? Work.Right - E.Right : E.Left - Work.Left, Popup->MinWidth);
        const TPoint From = GripCentre();
        const int DX = AtRight ? 1000 : -1000;
        Input.Press(From);
        Input.MoveTo({From.X + DX, From.Y});
        Input.Release({From.X + DX, From.Y});
        EXPECT_EQ(Popup->BoundsRect(),
                  (AtRight ? TRect{E.Right - 1, Before.Top, Before.Right, Before.Bottom}
                           : TRect{Before.Left, Before.Top, E.Left + 1, Before.Bottom}));
        Popup->CloseUp();
    }
}

} // namespace
} // namespace toolkit::edit
