/*
 * Implements the behaviour of the base custom-drawn control: window message routing, mouse and
 * keyboard handling, its own drag-and-drop gesture, the platform's object drag, popup menus and
 * wheel scrolling. WndProc sees every message first. It sends a left press meant for an automatic
 * drag straight to Dispatch. After the class library's handling it calls FocusChanged and
 * AfterMouseDown. Own drag and drop moves through FDragAndDropState: MouseDown sets ddsStarting or
 * begins at once, MouseMove begins it once the pointer leaves the drag-detect area and then feeds
 * DragAndDrop, and FinishDragAndDrop ends it from a release, Escape or WM_CANCELMODE. Every path
 * that calls out to handlers holds a cxAddObjectLink link and stops once its Ref is cleared, as
 * the destructor's cxClearObjectLinks does.
 */
#include "toolkit/base/cx_control.h"

#include "toolkit/base/cx_control_child_component.h"
#include "toolkit/base/cx_control_cursors.h"
#include "toolkit/base/cx_control_scroll_bars.h"
#include "toolkit/base/cx_drag_and_drop.h"
#include "toolkit/base/cx_drag_objects.h"
#include "toolkit/base/cx_panning_mark.h"
#include "toolkit/base/cx_timer.h"
#include "toolkit/base/object_links.h"
#include "toolkit/base/settings_controller.h"

#include "platform/core/message_loop.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/win/input_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace toolkit::base {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// Lines the wheel scrolls per notch (the platform's default).
constexpr int WheelScrollLines = 3;

// Tests bit Key of the set: for cxKeys({ckArrows, ckTab}) = 2 + 8 = 10, ckTab (bit value 8) is in
// and ckChars (4) is not.
bool IsControlKey(TcxControlKeys Keys, TcxControlKey Key) {
    return (Keys & (1u << Key)) != 0;
}

} // namespace

// The interface is tried first, so a component that is both kinds pops up through IcxPopupMenu. A
// TPopupMenu without AutoPopup gives false, and the caller then passes the message on unhandled.
bool cxShowPopupMenu(pc::TComponent* Caller, pc::TComponent* Menu, int X, int Y) {
    if (auto* Popup = dynamic_cast<IcxPopupMenu*>(Menu)) {
        Popup->Popup(X, Y);
        return true;
    }
    if (auto* Popup = dynamic_cast<pf::TPopupMenu*>(Menu); Popup && Popup->AutoPopup) {
        Popup->SetPopupComponent(Caller);
        Popup->Popup(X, Y);
        return true;
    }
    return false;
}

// A null Menu fails both casts and gives false; a class library menu with no items never takes a
// shortcut.
bool cxIsPopupMenuShortCut(pc::TComponent* Menu, pc::TMessage& Message) {
    if (auto* Popup = dynamic_cast<IcxPopupMenu*>(Menu)) return Popup->IsShortCut(Message);
    if (auto* Popup = dynamic_cast<pf::TPopupMenu*>(Menu))
        return Popup->Items().Count() > 0 && Popup->IsShortCut(Message);
    return false;
}

// The look-and-feel's change callback is silenced by FDestroying, so the destructor's reset of
// FLookAndFeel never reaches LookAndFeelChanged.
TcxControl::TcxControl(pc::TComponent* AOwner) : TCustomControl(AOwner) {
    FCanvas = std::make_unique<TcxCanvas>(&canvas_);
    FDefaultCursor = Cursor();
    FLookAndFeel = std::make_unique<TcxLookAndFeel>(this);
    FLookAndFeel->OnChanged = [this](TcxLookAndFeel* Sender, TcxLookAndFeelValues ChangedValues) {
        if (!FDestroying) LookAndFeelChanged(Sender, ChangedValues);
    };
    TabStop = MayFocus();
    cxRegisterControlCursors();
    CreateScrollBars();
}

void TcxControl::AddChildComponent(TcxControlChildComponent* AComponent) {
    AComponent->SetControl(this);
}

void TcxControl::RemoveChildComponent(TcxControlChildComponent* AComponent) {
    AComponent->SetControl(nullptr);
}

// FDestroying is set first and the links are cleared before anything is torn down: callers up the
// stack stop touching the control, and drags, panning and bars end while the objects they use
// still exist.
TcxControl::~TcxControl() {
    FDestroying = true;
    // A handler still running on this control sees its link cleared.
    cxClearObjectLinks(this);
    if (Dragging()) EndDrag(false);
    StopPanning();
    DestroyScrollBars();
    FDragAndDropObject.reset();
    FFontListeners.clear();
    FLookAndFeel.reset();
}

// The border width enters GetClientBounds, so BoundsChanged lays out the scroll bars again.
void TcxControl::SetBorderStyle(TcxControlBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    BoundsChanged();
    Invalidate();
}

// Anything that is neither menu kind becomes nullptr. The old menu keeps its free notification
// while it is also the mouse capture object, because that pointer still needs the removal notice.
void TcxControl::SetPopupMenu(pc::TComponent* Value) {
    if (Value && !dynamic_cast<IcxPopupMenu*>(Value) && !dynamic_cast<pf::TPopupMenu*>(Value))
        Value = nullptr;
    if (FPopupMenu == Value) return;
    if (FPopupMenu && FPopupMenu != FMouseCaptureObject) RemoveFreeNotification(FPopupMenu);
    FPopupMenu = Value;
    if (FPopupMenu) FreeNotification(FPopupMenu);
}

pf::TPopupMenu* TcxControl::GetPopupMenu() const {
    return dynamic_cast<pf::TPopupMenu*>(FPopupMenu);
}

// The field changes before the old object's DoCancelMode runs, so a re-entrant call from that
// handler sees the new value and returns at the equality test. Releasing the capture object while
// a drag is only starting cancels it through WM_CANCELMODE.
void TcxControl::SetMouseCaptureObject(pc::TComponent* Value) {
    if (FMouseCaptureObject == Value) return;
    pc::TComponent* Old = FMouseCaptureObject;
    FMouseCaptureObject = Value;
    if (auto* Capture = dynamic_cast<IcxMouseCaptureObject*>(Old)) Capture->DoCancelMode();
    if (Old && Old != FPopupMenu) RemoveFreeNotification(Old);
    if (Value) FreeNotification(Value);
    if (Value) {
        pw::SetCapture(Handle());
    } else {
        // Capture is released only when this window holds it, so another window's capture is left
        // alone.
        if (HandleAllocated() && pw::GetCapture() == handle_) pw::ReleaseCapture();
        if (FDragAndDropState == ddsStarting) Perform(pw::WM_CANCELMODE, 0, 0);
    }
}

// A listener already present is not added twice, so each one hears a font change once.
void TcxControl::AddFontListener(IcxFontListener* Listener) {
    if (std::find(FFontListeners.begin(), FFontListeners.end(), Listener) == FFontListeners.end())
        FFontListeners.push_back(Listener);
}

void TcxControl::RemoveFontListener(IcxFontListener* Listener) {
    std::erase(FFontListeners, Listener);
}

// Made lazily by the class factory. FinishDragAndDrop frees it, so each gesture gets a fresh
// object.
TcxDragAndDropObject& TcxControl::DragAndDropObject() {
    if (!FDragAndDropObject) FDragAndDropObject = GetDragAndDropObjectClass()(*this);
    return *FDragAndDropObject;
}

// Dropping to ddsNone outside FinishDragAndDrop also cancels the mouse mode; inside it the flag
// leaves that to the finishing path.
void TcxControl::SetDragAndDropState(TcxDragAndDropState Value) {
    if (FDragAndDropState == Value) return;
    FDragAndDropState = Value;
    if (Value == ddsNone && !FFinishingDragAndDrop) DoCancelMode();
}

// The flag makes nested calls, for example from the drag object's end handler, return at once.
// TLeave clears it on every exit, but only while the control still exists.
void TcxControl::FinishDragAndDrop(bool Accepted) {
    if (FFinishingDragAndDrop) return;
    FFinishingDragAndDrop = true;
    // The drag's end may free the control: nothing of it is touched after that.
    struct TLeave {
        TcxControl& Control;
        std::unique_ptr<TcxObjectLink> Link;
        ~TLeave() {
            if (Link->Ref) Control.FFinishingDragAndDrop = false;
        }
    } Leave{*this, cxAddObjectLink(this)};
    // A drag only starting never reached BeginDragAndDrop, so it just returns to ddsNone; from
    // ddsNone nothing changes.
    if (FDragAndDropState == ddsInProcess)
        EndDragAndDrop(Accepted);
    else
        SetDragAndDropState(ddsNone);
    // Freed during the end: FDragAndDropObject belongs to a destroyed control and must not be
    // touched.
    if (!Leave.Link->Ref) return;
    FDragAndDropObject.reset();
}

bool TcxControl::StartDragAndDrop(const TPoint&) {
    return false;
}

// The screen cursor saved here is put back by EndDragAndDrop. The state changes last, after the
// object is ready.
void TcxControl::BeginDragAndDrop() {
    DragAndDropObject().Init();
    pw::SetCapture(Handle());
    FSavedScreenCursor = pf::Screen().Cursor();
    SetDragAndDropState(ddsInProcess);
}

void TcxControl::DragAndDrop(const TPoint& P, bool& Accepted) {
    DragAndDropObject().DoDragAndDrop(P, Accepted);
}

// The state falls to ddsNone first; when called through FinishDragAndDrop the flag keeps that from
// cancelling mode. Cursor and capture are restored before the object hears the result, which comes
// last.
void TcxControl::EndDragAndDrop(bool Accepted) {
    SetDragAndDropState(ddsNone);
    pf::Screen().SetCursor(FSavedScreenCursor);
    if (HandleAllocated() && pw::GetCapture() == handle_) pw::ReleaseCapture();
    SetMouseCaptureObject(nullptr);
    DragAndDropObject().DoEndDragAndDrop(Accepted);
}

TcxDragAndDropObjectClass TcxControl::GetDragAndDropObjectClass() {
    // An assigned DragAndDropObjectClass wins; otherwise the plain TcxDragAndDropObject is made.
    if (DragAndDropObjectClass) return DragAndDropObjectClass;
    return [](TcxControl& Control) { return std::make_unique<TcxDragAndDropObject>(Control); };
}

bool TcxControl::IsCopyDragDrop() {
    // GetKeyState is negative while the key is held down.
    return pw::GetKeyState(pw::VK_CONTROL) < 0;
}

// ---- the platform's object drag ----

TcxDragControlObjectClass TcxControl::GetDragObjectClass() {
    // Used by DoStartDrag only when no handler has set a drag object.
    return [](TcxControl& Control) { return std::make_unique<TcxDragControlObject>(&Control); };
}

TcxDragImageListClass TcxControl::GetDragImagesClass() {
    return [] { return std::make_unique<TcxDragImageList>(); };
}

// Built at most once per drag, because DoEndDrag frees it. A list sized {0, 0} keeps zero images,
// so every call of that drag returns nullptr without rebuilding it.
pf::drag::TDragImageList* TcxControl::GetDragImages() {
    if (!HasDragImages()) return nullptr;
    if (!FDragImages) {
        FDragImages = GetDragImagesClass()();
        InitDragImages(*FDragImages);
    }
    return FDragImages->Count() == 0 ? nullptr : FDragImages.get();
}

void TcxControl::InitDragImages(TcxDragImageList& ADragImages) {
    const pg::TSize Size = GetDragImagesSize();
    ADragImages.SetSize(Size.cx, Size.cy);
    // A zero width or height leaves the list sized but empty, so GetDragImages reports no image.
    if (Size.cx == 0 || Size.cy == 0) return;
    TcxBitmap Bitmap(Size.cx, Size.cy);
    DrawDragImage(Bitmap.cxCanvas(), {0, 0, Size.cx, Size.cy});
    // The bitmap's transparent colour: its bottom-left pixel, as the class library takes it.
    const TColor Transparent =
        static_cast<TColor>(pg::GetPixel(Bitmap.Canvas().Handle(), 0, Size.cy - 1));
    ADragImages.AddMasked(Bitmap, Transparent);
}

void TcxControl::DoStartDrag() {
    // The source shows what it looks like now, before the image is taken.
    Update();
    // The link is taken after Update, because the class library's start and its OnStartDrag
    // handlers may free the control or cancel the drag.
    auto Link = cxAddObjectLink(this);
    TCustomControl::DoStartDrag();
    if (!Link->Ref || !Dragging()) return;
    // Our object is added only when no handler supplied one and the class gives a factory.
    // CanBeginDrag can then veto the drag, which clears the object and ends the drag.
    if (!pf::drag::CurrentDragObject())
        if (TcxDragControlObjectClass Class = GetDragObjectClass())
            pf::drag::SetDragObject(Class(*this));
    if (!CanBeginDrag(pf::drag::CurrentDragObject())) {
        pf::drag::SetDragObject(nullptr);
        EndDrag(false);
    }
}

void TcxControl::DoEndDrag(pc::TObject* Target, int X, int Y) {
    auto Link = cxAddObjectLink(this);
    TCustomControl::DoEndDrag(Target, X, Y);
    // The images are freed only while the control exists; the next drag builds them again.
    if (!Link->Ref) return;
    FDragImages.reset();
}

bool TcxControl::DragOver(pc::TObject* Source, int X, int Y, pf::TDragState State) {
    // The current drag object is recorded so WM_PAINT can hide its image; leaving clears it.
    cxSetDragObject(State == pf::dsDragLeave ? nullptr : pf::drag::CurrentDragObject());
    return TCustomControl::DragOver(Source, X, Y, State);
}

bool TcxControl::IsMouseDownPointNear(int X, int Y) {
    // In manual drag mode the press counts as near wherever the pointer is.
    return DragMode() == pf::dmManual || cxIsPointInDragDetectArea(FMouseDownPos, X, Y);
}

void TcxControl::InvalidateRect(const TRect& R, bool Erase) {
    if (HandleAllocated()) pw::InvalidateRect(handle_, &R, Erase);
}

bool TcxControl::CanFocusEx() {
    if (!CanFocus()) return false;
    pf::TCustomForm* Form = ParentForm();
    // A control that is itself its parent form counts as focusable without the form checks.
    return !Form || static_cast<pf::TControl*>(Form) == this ||
           (Form->CanFocus() && Form->Enabled() && Form->Visible());
}

bool TcxControl::IsFocused() {
    return Focused();
}

// A non-empty Bounds wins. Without a window the rectangle comes from Width and Height, because
// ClientRect needs the window.
TRect TcxControl::GetBounds() {
    if (!platform::gdi::IsRectEmpty(Bounds)) return Bounds;
    if (!HandleAllocated()) return {0, 0, Width(), Height()};
    return ClientRect();
}

TRect TcxControl::GetClientBounds() {
    TRect R = GetBounds();
    const int Border = GetBorderSize();
    // For example, on 200×100 with a border of 1 and both bars 17 thick, {1,1,199,99} becomes
    // {1,1,182,82}.
    R = {R.Left + Border, R.Top + Border, R.Right - Border, R.Bottom - Border};
    if (GetHScrollBarVisible()) R.Bottom -= GetHScrollBarHeight();
    if (GetVScrollBarVisible()) R.Right -= GetVScrollBarWidth();
    return R;
}

int TcxControl::GetBorderSize() {
    if (FBorderStyle == cbsNone) return 0;
    TcxLookAndFeelPainterClass Painter = GetPainter();
    return Painter ? Painter->BorderSize() : 0;
}

void TcxControl::ScrollContent(TcxDirection Direction) {
    if (Direction == dirNone) return;
    // Without bars a descendant may still scroll a direction through CanScrollWithoutScrollBars;
    // then the position passed is 0.
    if (!HasScrollBars() && !CanScrollWithoutScrollBars(Direction)) return;
    const TcxScrollBarKind Kind =
        Direction == dirUp || Direction == dirDown ? sbVertical : sbHorizontal;
    // Line up (0) towards the start, line down (1) towards the end.
    const int Code = Direction == dirLeft || Direction == dirUp ? 0 : 1;
    int Position = HasScrollBars() ? GetScrollBarPosition(Kind) : 0;
    // The descendant's handlers may free the control as it scrolls.
    auto Link = cxAddObjectLink(this);
    // Scroll takes Position by reference, but this call discards whatever it writes back.
    Scroll(Kind, Code, Position);
    if (Link->Ref) Update();
}

// ---- messages ----

void TcxControl::WndProc(pc::TMessage& Message) {
    // The link outlives every handler call below; each later step checks it first.
    auto Link = cxAddObjectLink(this);
    const pw::UINT Msg = Message.Msg;
    bool Handled = false;
    // The press on a child control or on a disabled control chain takes the normal path.
    if ((Msg == pw::WM_LBUTTONDOWN || Msg == pw::WM_LBUTTONDBLCLK) && !Dragging()) {
        const TPoint P = pw::LParamToPoint(Message.LParam);
        const bool Take =
            IsDesigning() ? GetDesignHitTest(P.X, P.Y, pf::ssLeft) : DragMode() == pf::dmAutomatic;
        // Straight to the handlers: the class library would start its drag at the press, and
        // ours waits for the mouse to leave the drag-detect area (AfterMouseDown).
        if (Take && !ControlAtPos(P) && EnabledWithParents()) {
            Dispatch(Message);
            Handled = true;
        }
    }
    if (!Handled) {
        // Set only while the class library handles the release, so code it calls can ask
        // RightButtonUpInProgress; the switch below clears it.
        if (Msg == pw::WM_RBUTTONUP) FRightButtonUpInProgress = true;
        TCustomControl::WndProc(Message);
    }
    if (!Link->Ref) return;
    switch (Msg) {
    case pw::WM_SETFOCUS:
    case pw::WM_KILLFOCUS:
        FocusChanged();
        break;
    case pw::WM_RBUTTONUP:
        FRightButtonUpInProgress = false;
        break;
    default:
        break;
    }
    if (!Link->Ref) return;
    // Runs after the class library's handling, which has set the mouse capture that AfterMouseDown
    // tests.
    if (Msg == pw::WM_LBUTTONDOWN || Msg == pw::WM_RBUTTONDOWN || Msg == pw::WM_MBUTTONDOWN) {
        // Our points are 32-bit, so the message's point holds however large the control is.
        const TPoint P = pw::LParamToPoint(Message.LParam);
        const pf::TMouseButton Button = Msg == pw::WM_LBUTTONDOWN   ? pf::mbLeft
                                        : Msg == pw::WM_RBUTTONDOWN ? pf::mbRight
                                                                    : pf::mbMiddle;
        AfterMouseDown(Button, P.X, P.Y);
    }
}

void TcxControl::Dispatch(pc::TMessage& Message) {
    switch (Message.Msg) {
    // The class library handles the message first, then the own drag ends unaccepted and the
    // capture object is dropped.
    case pw::WM_CANCELMODE:
        TCustomControl::Dispatch(Message);
        FinishDragAndDrop(false);
        DoCancelMode();
        // Panning lasts only while the control holds the mouse.
        StopPanning();
        return;
    case pw::WM_CONTEXTMENU:
        HandleContextMenu(Message);
        return;
    case pw::WM_ERASEBKGND:
        if (!NeedsEraseBackground()) {
            // A result of 1 reports the background as erased, so nothing is wiped before Paint
            // draws.
            Message.Result = 1;
            return;
        }
        break;
    case pw::WM_GETDLGCODE:
        // The answer is built only from Keys and the Ctrl state; the class library's own answer is
        // not asked.
        Message.Result = DialogCode();
        return;
    case pw::WM_PAINT:
        // The drag image over this control must not be painted into it.
        if (pf::drag::TDragObject* Object = cxDragObject()) Object->HideDragImage();
        TCustomControl::Dispatch(Message);
        if (pf::drag::TDragObject* Object = cxDragObject()) Object->ShowDragImage();
        return;
    case pw::WM_NCCALCSIZE:
        TCustomControl::Dispatch(Message);
        // Posted rather than handled here, so the scroll-bar metrics are read after the size
        // calculation is over.
        if (HandleAllocated()) pc::PostMessage(handle_, cxNCSizeChangedMessage, 0, 0);
        return;
    case pw::WM_KEYDOWN:
    case pw::WM_SYSKEYDOWN:
        // A taken key stops here and reaches no key handler or form.
        if (TakeKeyDown(Message)) return;
        break;
    case pw::WM_RBUTTONUP: {
        // The class library shows its own menu here; ours comes through WM_CONTEXTMENU, which
        // the window's default handling makes of the release.
        const TPoint P = pw::LParamToPoint(Message.LParam);
        // MouseUp may free the control, so the default handling that turns the release into
        // WM_CONTEXTMENU runs only while it exists.
        auto Link = cxAddObjectLink(this);
        MouseUp(pf::mbRight, pf::KeysToShiftState(Message.WParam), P.X, P.Y);
        if (Link->Ref) TWinControl::DefaultHandler(Message);
        return;
    }
    case pf::CM_COLORCHANGED:
        ColorChanged();
        break;
    case pf::CM_CURSORCHANGED:
        CursorChanged();
        break;
    case pf::CM_DESIGNHITTEST:
        TCustomControl::Dispatch(Message);
        // A non-zero answer from the class library stands; only a zero one is replaced by
        // GetDesignHitTest.
        if (Message.Result == 0) {
            const TPoint P = pw::LParamToPoint(Message.LParam);
            Message.Result = GetDesignHitTest(P.X, P.Y, pf::KeysToShiftState(Message.WParam));
        }
        return;
    case pf::CM_FONTCHANGED:
        TCustomControl::Dispatch(Message);
        FontChanged();
        return;
    case pf::CM_MOUSEENTER:
    case pf::CM_MOUSELEAVE: {
        // Both values are read before the class library handles the message. A null LParam means
        // the pointer entered or left this control itself.
        const pc::UINT Msg = Message.Msg;
        auto* Control = reinterpret_cast<pf::TControl*>(Message.LParam);
        TCustomControl::Dispatch(Message);
        if (!Control) Control = this;
        if (Msg == pf::CM_MOUSEENTER)
            MouseEnter(Control);
        else
            MouseLeave(Control);
        return;
    }
    case cxNCSizeChangedMessage:
        // Bars that do not exist have no metrics to update.
        if (HasScrollBars()) ScrollBarMetricsChanged();
        return;
    case pf::CM_TEXTCHANGED:
        TCustomControl::Dispatch(Message);
        TextChanged();
        return;
    case pf::CM_VISIBLECHANGED:
        TCustomControl::Dispatch(Message);
        VisibleChanged();
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

pw::LRESULT TcxControl::DialogCode() const {
    pw::LRESULT Result = 0;
    // The flags are distinct bits, so adding them is the same as or-ing them.
    if (IsControlKey(Keys, ckAll)) Result += pw::DLGC_WANTALLKEYS;
    if (IsControlKey(Keys, ckArrows)) Result += pw::DLGC_WANTARROWS;
    if (IsControlKey(Keys, ckChars)) Result += pw::DLGC_WANTCHARS;
    // Ctrl+Tab stays the form's, to move between pages.
    if (IsControlKey(Keys, ckTab) && pw::GetKeyState(pw::VK_CONTROL) >= 0)
        Result += pw::DLGC_WANTTAB;
    return Result;
}

// Everything is wanted under DLGC_WANTALLKEYS; otherwise only Tab and the four arrows can be
// wanted.
bool TcxControl::WantsKey(pf::WORD Key) const {
    const pw::LRESULT Code = DialogCode();
    if (Code & pw::DLGC_WANTALLKEYS) return true;
    switch (Key) {
    case pw::VK_TAB:
        return (Code & pw::DLGC_WANTTAB) != 0;
    case pw::VK_LEFT:
    case pw::VK_RIGHT:
    case pw::VK_UP:
    case pw::VK_DOWN:
        return (Code & pw::DLGC_WANTARROWS) != 0;
    default:
        return false;
    }
}

bool TcxControl::IsPopupMenuShortCut(pc::TMessage& Message) {
    if (IsDesigning()) return false;
    // Each TcxControl up the parent chain offers its own menu; the first that takes the shortcut
    // ends the search.
    for (pf::TControl* Control = this; Control; Control = Control->Parent())
        if (auto* CxControl = dynamic_cast<TcxControl*>(Control))
            if (cxIsPopupMenuShortCut(CxControl->FPopupMenu, Message)) return true;
    return false;
}

bool TcxControl::TakeKeyDown(pc::TMessage& Message) {
    if (IsPopupMenuShortCut(Message)) {
        Message.Result = 1;
        return true;
    }
    // WM_SYSKEYDOWN is never swallowed here; WM_KEYDOWN is swallowed whenever an own drag is
    // starting or running.
    if (Message.Msg != pw::WM_KEYDOWN || FDragAndDropState == ddsNone) return false;
    // During drag and drop no key reaches the form; Escape only cancels the drag.
    if (Message.WParam == static_cast<pw::WPARAM>(pw::VK_ESCAPE)) {
        pf::WORD Key = pw::VK_ESCAPE;
        // KeyDown's Escape branch finishes the drag unaccepted.
        KeyDown(Key, pf::KeyboardShiftState());
    }
    return true;
}

void TcxControl::HandleContextMenu(pc::TMessage& Message) {
    // A message already answered, or one at design time, goes to the class library unchanged.
    if (Message.Result != 0 || IsDesigning()) {
        TCustomControl::Dispatch(Message);
        return;
    }
    TPoint P = pw::LParamToPoint(Message.LParam);
    const bool FromKeyboard = P.X == -1 && P.Y == -1;
    if (!FromKeyboard) {
        P = ScreenToClient(P);
        // A mouse point outside the client area, such as on the border, is left to the class
        // library.
        if (!platform::gdi::PtInRect(ClientRect(), P)) {
            TCustomControl::Dispatch(Message);
            return;
        }
    }
    bool Handled = false;
    DoContextPopup(P, Handled);
    if (Handled)
        Message.Result = 1;
    else
        TCustomControl::Dispatch(Message);
}

void TcxControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    auto Link = cxAddObjectLink(this);
    TCustomControl::DoContextPopup(MousePos, Handled);
    // A handler that freed the control has had the turn.
    if (!Link->Ref) Handled = true;
    if (Handled) return;
    // A keyboard request opens the menu at the client origin.
    if (MousePos.X == -1 && MousePos.Y == -1) MousePos = {0, 0};
    const TPoint P = ClientToScreen(MousePos);
    Handled = DoShowPopupMenu(FPopupMenu, P.X, P.Y);
}

bool TcxControl::DoShowPopupMenu(pc::TComponent* Menu, int X, int Y) {
    return cxShowPopupMenu(this, Menu, X, Y);
}

bool TcxControl::DoMouseWheel(pf::TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const TcxMouseWheelScrollingKind Kind = GetMouseWheelScrollingKind();
    if (Kind == mwskNone) return false;
    TcxDirection Direction;
    if (Kind == mwskHorizontal)
        Direction = WheelDelta > 0 ? dirLeft : dirRight;
    else
        Direction = WheelDelta > 0 ? dirUp : dirDown;
    auto Link = cxAddObjectLink(this);
    // Each notch gives three lines whatever the delta's size: 120 and 240 both scroll three. True
    // is returned even when nothing moves, and the loop stops if the control is freed.
    for (int I = 0; I < WheelScrollLines && Link->Ref; ++I)
        ScrollContent(Direction);
    return true;
}

// ---- the platform's operations ----

void TcxControl::Notification(pc::TComponent* AComponent, pc::TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != pc::opRemove) return;
    // Both pointers may name the same component, so each is checked on its own.
    if (AComponent == FPopupMenu) FPopupMenu = nullptr;
    if (AComponent == FMouseCaptureObject) FMouseCaptureObject = nullptr;
}

void TcxControl::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // The children's areas, the scroll bars among them, are left out of the control's own
    // painting.
    Params.style |= pw::WS_CLIPCHILDREN;
}

void TcxControl::CreateWnd() {
    FCreatingWindow = true;
    // MayFocus is asked once, at the first window, where the descendant's override is in force; it
    // only clears TabStop and never sets it.
    if (!std::exchange(FTabStopAsked, true) && !MayFocus()) TabStop = false;
    TCustomControl::CreateWnd();
    // HasScrollBars is asked again at every window creation, so the bars follow the descendant's
    // current answer.
    if (HasScrollBars()) {
        CreateScrollBars();
        SetScrollBarsParent();
    } else {
        DestroyScrollBars();
    }
    FCreatingWindow = false;
}

void TcxControl::Paint() {
    // The border is drawn only for cbsSingle with a painter; the clip keeps the content inside it.
    if (TcxLookAndFeelPainterClass Painter = GetPainter(); Painter && FBorderStyle == cbsSingle) {
        Painter->DrawBorder(*FCanvas, GetBounds());
        FCanvas->IntersectClipRect(GetClientBounds());
    }
    TCustomControl::Paint();
    UpdateInternalControlsState();
}

void TcxControl::MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    FMouseDownPos = {X, Y};
    auto Link = cxAddObjectLink(this);
    // A double click never moves focus.
    if (CanFocusOnClickAt(X, Y) && !(Shift & pf::ssDouble)) {
        const TPoint Before = ClientOrigin();
        SetFocus();
        // SetFocus runs focus handlers that may free the control.
        if (!Link->Ref) return;
        pf::TCustomForm* Form = ParentForm();
        // The form names this control as active but the window has no focus: the window takes it
        // directly.
        if (Form && Form->ActiveControl() == this && !IsFocused() && HandleAllocated())
            pw::SetFocus(handle_);
        // A press that could not take focus drops the mouse capture and goes no further, unless
        // KeepMouseCaptureUnfocused says otherwise.
        if (!IsFocused() && !KeepMouseCaptureUnfocused()) {
            if (HandleAllocated() && pw::GetCapture() == handle_) pw::ReleaseCapture();
            return;
        }
        const TPoint After = ClientOrigin();
        // Focusing may move the control: if the client origin goes from (100,200) to (100,150), Y
        // grows by 50, so the point stays under the pointer.
        X -= After.X - Before.X;
        Y -= After.Y - Before.Y;
    }
    // A press that starts no own drag ends any gesture left over from an earlier one.
    if (Button == pf::mbLeft && !(Shift & pf::ssDouble) && StartDragAndDrop({X, Y})) {
        if (DragAndDropObject().GetImmediateStart())
            BeginDragAndDrop();
        else
            SetDragAndDropState(ddsStarting);
    } else {
        FinishDragAndDrop(false);
    }
    if (!Link->Ref) return;
    BeforeMouseDown(Button, Shift, X, Y);
    if (!Link->Ref) return;
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!Link->Ref) return;
    // Pressed counts only when the class library's handling captured the mouse for this window.
    if (HandleAllocated() && pw::GetCapture() == handle_) FMouseButtonPressed = true;
}

void TcxControl::MouseMove(pf::TShiftState Shift, int X, int Y) {
    // The flag keeps CursorChanged from taking the per-point cursor as the default one.
    FSettingCurrentCursor = true;
    SetCursor(GetCurrentCursor(X, Y));
    FSettingCurrentCursor = false;
    auto Link = cxAddObjectLink(this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (!Link->Ref) return;
    if (FDragAndDropState == ddsStarting) {
        // The drag begins only after the pointer leaves the drag-detect area around the press.
        if (!cxIsPointInDragDetectArea(FMouseDownPos, X, Y)) BeginDragAndDrop();
    } else if (FDragAndDropState == ddsInProcess) {
        bool Accepted = false;
        DragAndDrop({X, Y}, Accepted);
    }
}

void TcxControl::MouseUp(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    FMouseButtonPressed = false;
    auto Link = cxAddObjectLink(this);
    // The own drag and capture end before OnMouseUp handlers run.
    FinishMouseAction();
    if (!Link->Ref) return;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TcxControl::KeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    // Escape finishes an own drag unaccepted; the class library's KeyDown still receives the key.
    if (Key == pw::VK_ESCAPE) {
        auto Link = cxAddObjectLink(this);
        FinishDragAndDrop(false);
        if (!Link->Ref) return;
    }
    TCustomControl::KeyDown(Key, Shift);
}

// ---- the base's answers ----

void TcxControl::AfterMouseDown(pf::TMouseButton Button, int X, int Y) {
    // The platform drag starts only on a left press this window captured, while no own drag is
    // running (AllowAutoDragAtPoint), and at design time only where AllowAutoDragAndDropAtPoint
    // agrees.
    if (DragMode() == pf::dmAutomatic && Button == pf::mbLeft && HandleAllocated() &&
        pw::GetCapture() == handle_ && (!IsDesigning() || AllowAutoDragAndDropAtPoint(X, Y)) &&
        AllowAutoDragAtPoint(X, Y)) {
        if (cxDragDetect(handle_) == ddDrag) BeginDrag(true);
    }
    // Panning is tried after any drag; StartPanning itself decides whether bars allow it.
    if (Button == pf::mbMiddle) StartPanning();
}

bool TcxControl::AllowAutoDragAndDropAtPoint(int, int) {
    return true;
}

void TcxControl::BeforeMouseDown(pf::TMouseButton, pf::TShiftState, int, int) {}

void TcxControl::BringInternalControlsToFront() {
    // A child placed later would cover the bars and the grip otherwise.
    for (pf::TControl* C : std::initializer_list<pf::TControl*>{FHScrollBar.get(),
                                                                FVScrollBar.get(), FSizeGrip.get()})
        if (C) C->BringToFront();
}

void TcxControl::FinishMouseAction() {
    auto Link = cxAddObjectLink(this);
    // A release counts the own drag as accepted.
    FinishDragAndDrop(true);
    if (Link->Ref) SetMouseCaptureObject(nullptr);
}

bool TcxControl::CanFocusOnClick() {
    // Never at design time, and only when FocusOnClick, MayFocus and CanFocus all agree.
    return !IsDesigning() && FocusOnClick && MayFocus() && CanFocus();
}

bool TcxControl::CanFocusOnClickAt(int, int) {
    return CanFocusOnClick();
}

bool TcxControl::FocusWhenChildIsClicked(pf::TControl*) {
    return CanFocusOnClick();
}

pf::TCursor TcxControl::GetCurrentCursor(int, int) {
    return FDefaultCursor;
}

bool TcxControl::IsDesigning() {
    return (ComponentState() & pc::csDesigning) != 0;
}

TcxMouseWheelScrollingKind TcxControl::GetMouseWheelScrollingKind() {
    // The wheel scrolls only vertically, and only while the vertical bar shows.
    return GetVScrollBarVisible() ? mwskVertical : mwskNone;
}

bool TcxControl::NeedsEraseBackground() {
    return false;
}

bool TcxControl::IsInternalControl(pf::TControl* Control) {
    // A null Control never matches, even when bars are absent.
    return Control && (Control == FHScrollBar.get() || Control == FVScrollBar.get() ||
                       Control == FSizeGrip.get());
}

TcxLookAndFeel& TcxControl::GetLookAndFeel() {
    return *FLookAndFeel;
}

TcxLookAndFeelPainterClass TcxControl::GetPainter() {
    return FLookAndFeel->GetPainter();
}

void TcxControl::LookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues) {}

bool TcxControl::CanScrollWithoutScrollBars(TcxDirection) {
    return false;
}

bool TcxControl::HasScrollBars() {
    return true;
}

TRect TcxControl::GetHScrollBarBounds() {
    // The bar fills the band under the client bounds: with client {1,1,182,82} and height 17 it is
    // {1,82,182,99}.
    TRect R = GetClientBounds();
    R.Top = R.Bottom;
    R.Bottom = R.Top + GetHScrollBarHeight();
    return R;
}

TRect TcxControl::GetVScrollBarBounds() {
    // The vertical bar fills the band to the right: {182,1,199,82} in the same example.
    TRect R = GetClientBounds();
    R.Left = R.Right;
    R.Right = R.Left + GetVScrollBarWidth();
    return R;
}

TRect TcxControl::GetSizeGripBounds() {
    const TRect H = GetHScrollBarBounds();
    const TRect V = GetVScrollBarBounds();
    // The grip takes the corner where both bands meet: {182,82,199,99} in the example.
    return {V.Left, H.Top, V.Right, H.Bottom};
}

bool TcxControl::IsPixelScrollBar(TcxScrollBarKind) {
    return false;
}

bool TcxControl::KeepScrollBarsOnTop() {
    // At design time the bars may be covered by other children.
    return !IsDesigning();
}

void TcxControl::Scroll(TcxScrollBarKind, int, int&) {}

bool TcxControl::KeepMouseCaptureUnfocused() {
    return false;
}

void TcxControl::BoundsChanged() {
    UpdateScrollBars();
}

void TcxControl::Resize() {
    // BoundsChanged runs only if the resize handlers left the control alive.
    auto Link = cxAddObjectLink(this);
    TCustomControl::Resize();
    if (Link->Ref) BoundsChanged();
}

bool TcxControl::AllowAutoDragAtPoint(int, int) {
    // No platform drag begins while the own drag is starting or running.
    return FDragAndDropState == ddsNone;
}

void TcxControl::CursorChanged() {
    // Cursors that MouseMove sets are skipped, so only a cursor set by program becomes the
    // default.
    if (!FSettingCurrentCursor) FDefaultCursor = Cursor();
}

void TcxControl::DoCancelMode() {
    // Clearing the capture object also makes the old one hear DoCancelMode.
    FMouseButtonPressed = false;
    SetMouseCaptureObject(nullptr);
}

void TcxControl::FocusChanged() {
    if (OnFocusChanged) OnFocusChanged(this);
}

void TcxControl::FontChanged() {
    // A copy is walked, so a listener that removes itself in Changed does not break the loop.
    for (IcxFontListener* Listener : std::vector<IcxFontListener*>(FFontListeners))
        Listener->Changed(this, Font());
    Invalidate();
}

bool TcxControl::GetDesignHitTest(int, int, pf::TShiftState) {
    // At design time the control takes the mouse only while its own drag or a press is in
    // progress.
    return FDragAndDropState != ddsNone || FMouseButtonPressed;
}

bool TcxControl::MayFocus() {
    return true;
}

void TcxControl::MouseEnter(pf::TControl*) {
    // The event's sender is always this control, whichever control LParam named.
    if (OnMouseEnter) OnMouseEnter(this);
}

void TcxControl::MouseLeave(pf::TControl*) {
    if (OnMouseLeave) OnMouseLeave(this);
}

} // namespace toolkit::base
