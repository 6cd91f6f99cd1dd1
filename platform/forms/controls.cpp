/*
 * Gives every control its place, painting and mouse handling, and windowed controls their platform
 * window and keys. Messages reach a window through WindowProcedure, or any control through
 * Perform. They pass WndProc, which drops input to a disabled control and starts automatic drags,
 * then Dispatch, which turns mouse and key messages into MouseDown, Click, KeyDown and the like
 * and change notices into repaints; DefaultHandler gets the rest. A window hands mouse messages to
 * its windowless child under the pointer, or to the one whose press holds the mouse, and paints
 * those children itself. Handlers may free a control, so LifeTokens are checked after them.
 */
#include "platform/forms/controls.h"

#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/control_action_link.h"
#include "platform/forms/drag_drop.h"
#include "platform/forms/forms.h"
#include "platform/forms/graphics.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_ctrls.h"
#include "platform/gdi/drawing.h"
#include "platform/win/input_state.h"
#include "platform/win/list_box_class.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace platform::forms {

using namespace win;

// Mouse-message key flags carry no Alt, so Alt is read from the keyboard state.
TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

TShiftState KeyboardShiftState() {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
    return s;
}

TShiftState KeyboardStateToShiftState(const std::uint8_t* state256) {
    TShiftState s = 0;
    if (!state256) return s;
    // A key is down when the high bit of its byte is set; a null table gives no keys.
    const auto down = [&](int key) { return (state256[key] & 0x80) != 0; };
    if (down(VK_SHIFT)) s |= ssShift;
    if (down(VK_CONTROL)) s |= ssCtrl;
    if (down(VK_MENU)) s |= ssAlt;
    if (down(VK_LBUTTON)) s |= ssLeft;
    if (down(VK_RBUTTON)) s |= ssRight;
    if (down(VK_MBUTTON)) s |= ssMiddle;
    return s;
}

namespace {

bool IsMouseMessage(UINT msg) {
    // WM_MOUSEWHEEL lies inside the mouse range but is kept out, so a disabled control's WndProc
    // does not drop it and RouteMouse does not hand it to a windowless child.
    return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL;
}

bool IsInputMessage(UINT msg) {
    return IsMouseMessage(msg) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST);
}

void FillWithColor(gdi::HDC dc, const TRect& r, TColor color) {
    // The brush is made and deleted around each fill.
    gdi::HBRUSH brush = gdi::CreateSolidBrush(gdi::ColorToRGB(color));
    gdi::FillRect(dc, &r, brush);
    gdi::DeleteObject(brush);
}

// The window classes of our controls; a window of another class is none of ours.
std::set<std::string>& RegisteredClasses() {
    // Filled by CreateHandle on first registering a class, and read by FindControl.
    static std::set<std::string> names;
    return names;
}

// The platform class procedure of each of our classes made by CreateSubClass.
std::map<std::string, core::WNDPROC>& SubClassProcs() {
    // Read by WindowProcedure for a window whose control has let it go.
    static std::map<std::string, core::WNDPROC> procs;
    return procs;
}

} // namespace

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner) {
    font_.OnChange = [this](TObject*) {
        // A font change from outside ends ParentFont; ApplyParentFont sets fontFromParent_ around
        // its own change so an inherited font keeps it.
        if (!fontFromParent_) parentFont_ = false;
        Perform(CM_FONTCHANGED, 0, 0);
    };
    // A constraint change applies itself by setting the current bounds again.
    constraints_.OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
    drag::Forget(this);
    Application().ControlGoing(this);
    // Unlinking from the parent also lets go of a mouse the parent held for this control and
    // repaints where it stood.
    if (parent_) parent_->RemoveControl(this);
    parent_ = nullptr;
}

void TControl::SetParent(TWinControl* value) {
    if (value == parent_) return;
    // The old parent lets go first; InsertControl sets parent_ to the new one.
    if (parent_) parent_->RemoveControl(this);
    parent_ = nullptr;
    if (value) {
        value->InsertControl(this);
        if (parentFont_) ApplyParentFont();
        if (parentColor_) ApplyParentColor();
    }
    // Anchor rules are taken again against the new parent's client area, or cleared with no
    // parent.
    UpdateAnchorRules();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Constraints apply before the no-change test, so a request the constraints bring back to the
    // current bounds changes nothing.
    ConstrainSize(width, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    // The old area is invalidated before the move and the new one after, so both repaint.
    if (parent_ && visible_) parent_->Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    UpdateAnchorRules();
    if (parent_ && visible_) {
        Invalidate();
        // The parent may lay this control out again; for a control with alNone that does nothing.
        parent_->AlignControl(this);
    }
    // Resize runs only for a change of size.
    if (resized) Resize();
}

void TControl::SetClientWidth(int value) {
    // The frame stays the same: a control 100 wide with a client 96 wide, asked for a client of
    // 200, becomes 204 wide.
    SetWidth(width_ - ClientWidth() + value);
}

void TControl::SetClientHeight(int value) {
    SetHeight(height_ - ClientHeight() + value);
}

TPoint TControl::ClientOrigin() const {
    // Without a parent the control's own place is taken as its screen position; otherwise it adds
    // to the parent's origin, which a windowed parent reads from its window.
    if (!parent_) return {left_, top_};
    TPoint p = parent_->ClientOrigin();
    return {p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

void TControl::ConstrainSize(int& width, int& height) const {
    width = constraints_.ConstrainWidth(width);
    height = constraints_.ConstrainHeight(height);
}

namespace {

// One axis of a control's anchor rule: the size while anchored to both edges, the place while
// anchored to the far edge only, and the centre while anchored to neither.
int AnchorRule(bool nearEdge, bool farEdge, int place, int size) {
    // On the horizontal axis: anchored left and right, the rule is the width; right only, the left
    // edge; neither, the centre, left + width/2.
    if (farEdge) return nearEdge ? size : place;
    return place + size / 2;
}

// One axis of a parent's resize: a control keeps its distance to the far edge it is anchored
// to (growing when anchored to both), or its centre in proportion when anchored to neither.
void ApplyAnchorAxis(bool nearEdge, bool farEdge, int rule, int originalParent, int parent,
                     int& place, int& size) {
    // The distance to the far edge stays: a control at left 150 in a parent 200 wide keeps 50 from
    // the right, so at 300 wide it moves to 250; anchored both sides, a width of 100 grows to 200.
    if (farEdge) {
        (nearEdge ? size : place) = parent - (originalParent - rule);
    } else if (!nearEdge) {
        // The centre moves in proportion: a centre of 100 in 200 becomes 150 in 300, minus half
        // the size. The product is taken in 64 bits so it does not overflow int.
        place = static_cast<int>(static_cast<long long>(rule) * parent / originalParent) - size / 2;
    }
}

} // namespace

void TControl::SetAnchors(TAnchors value) {
    if (value == anchors_) return;
    anchors_ = value;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
    // Moves made by the anchors themselves keep the rules taken against the original parent size.
    if (anchorMove_) return;
    if (anchors_ == DefaultAnchors || !parent_) {
        // A zero parent size turns ApplyAnchors off.
        originalParentSize_ = {0, 0};
        return;
    }
    anchorRules_ = {AnchorRule(anchors_ & akLeft, anchors_ & akRight, left_, width_),
                    AnchorRule(anchors_ & akTop, anchors_ & akBottom, top_, height_)};
    const TRect client = parent_->ClientRect();
    originalParentSize_ = {client.Width(), client.Height()};
}

void TControl::ApplyAnchors(TPoint parentSize) {
    // The zero test also keeps the proportional division off a zero size.
    if (anchors_ == DefaultAnchors || originalParentSize_.X == 0 || originalParentSize_.Y == 0)
        return;
    int left = left_, top = top_, width = width_, height = height_;
    ApplyAnchorAxis(anchors_ & akLeft, anchors_ & akRight, anchorRules_.X, originalParentSize_.X,
                    parentSize.X, left, width);
    ApplyAnchorAxis(anchors_ & akTop, anchors_ & akBottom, anchorRules_.Y, originalParentSize_.Y,
                    parentSize.Y, top, height);
    // Moved by its anchors, the control keeps the rules it had.
    struct TAnchorMove {
        bool& flag;
        // The flag stays set across the SetBounds below and is cleared on the way out, by
        // exception too.
        explicit TAnchorMove(bool& f) : flag(f) { flag = true; }
        ~TAnchorMove() { flag = false; }
    } move(anchorMove_);
    // A parent shrunk below the margins gives a negative size, clamped to 0.
    SetBounds(left, top, std::max(0, width), std::max(0, height));
}

void TControl::SetAlign(TAlign value) {
    if (value == align_) return;
    align_ = value;
    if (parent_) parent_->AlignControls();
}

void TControl::SetVisible(bool value) {
    if (value == visible_) return;
    VisibleChanging();
    // Invalidate does nothing for a hidden control, so the area is marked while the control is
    // still visible when hiding, and after the change when showing.
    if (!value && parent_) Invalidate();
    visible_ = value;
    // A hidden control's press lets the mouse go.
    if (!value) LetCaptureGo();
    Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
    if (value && parent_) Invalidate();
    // Aligned controls take space only while visible, so the parent lays out again.
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

bool TControl::Showing() const {
    // Needs this control and each parent up the chain visible, and a parent.
    return visible_ && parent_ && parent_->Showing();
}

void TControl::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    if (!value) LetCaptureGo();
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

// A control without a window of its own that is disabled or hidden while its press holds the
// mouse lets the mouse go, as a window does; it hears WM_CAPTURECHANGED through its parent.
void TControl::LetCaptureGo() {
    if (parent_ && parent_->captureControl_ == this && parent_->handle_ != NullHWnd &&
        win::GetCapture() == parent_->handle_)
        win::ReleaseCapture();
}

bool TControl::EnabledWithParents() const {
    // Any disabled control up the chain disables this one.
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

void TControl::SetColor(TColor value) {
    // Setting a colour ends ParentColor even when the value is the same.
    parentColor_ = false;
    if (value == color_) return;
    color_ = value;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
    parentColor_ = value;
    if (value) ApplyParentColor();
}

void TControl::ApplyParentColor() {
    // Only a real change notifies.
    if (!parent_ || parent_->color_ == color_) return;
    color_ = parent_->color_;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value) {
    parentFont_ = value;
    if (value) ApplyParentFont();
}

void TControl::ApplyParentFont() {
    if (!parent_) return;
    fontFromParent_ = true;
    font_.Assign(parent_->font_);
    fontFromParent_ = false;
}

void TControl::SetText(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    Perform(CM_TEXTCHANGED, 0, 0);
}

std::string TControl::GetText() {
    // The text is asked for through messages so a window class can answer with its own. The buffer
    // is one byte longer for the terminator, and the copied count is clamped to the length: for
    // "abc", length 3, buffer 4, copied 3.
    const auto length = Perform(WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied = Perform(WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

void TControl::SetName(const std::string& NewName) {
    const auto* owner = dynamic_cast<const TControl*>(Owner());
    // The caption follows a new name only for csSetCaption controls outside loading, while the
    // text still equals the old name: a button named and captioned Button1, renamed OK, shows OK;
    // one captioned Save keeps Save.
    const bool changeText =
        (controlStyle_ & csSetCaption) && !(ComponentState() & core::csLoading) &&
        (!owner || !(owner->ComponentState() & core::csLoading)) && Name == GetText();
    TComponent::SetName(NewName);
    if (changeText) SetText(NewName);
}

bool TControl::HintShowing() const {
    // The first control up the chain with ShowHint set decides yes; one that neither shows hints
    // nor takes its parent's setting decides no.
    for (const TControl* c = this; c; c = c->parent_) {
        if (c->ShowHint) return true;
        if (!c->ParentShowHint) return false;
    }
    return false;
}

void TControl::SetPopupMenu(TPopupMenu* value) {
    if (popupMenu_ == value) return;
    if (popupMenu_) RemoveFreeNotification(popupMenu_);
    popupMenu_ = value;
    // The free notification lets Notification clear the pointer when the menu goes.
    if (value) FreeNotification(value);
}

void TControl::Notification(TComponent* component, core::TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == core::opRemove && component == popupMenu_) popupMenu_ = nullptr;
    // An action freed by its owner is still whole here; one deleted outright has already let
    // the link go.
    if (operation == core::opRemove && actionLink_ &&
        (component == actionLink_->Action() || !actionLink_->Action()))
        actionLink_.reset();
}

TBasicAction* TControl::Action() const {
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* value) {
    TBasicAction* old = Action();
    if (value == old) return;
    if (old) old->RemoveFreeNotification(this);
    if (!value) {
        // Removing the action frees the link.
        actionLink_.reset();
        return;
    }
    if (!actionLink_) {
        actionLink_ = CreateActionLink();
        // The link is made once and reused; its change notice is passed on only while the sender
        // is still the linked action.
        actionLink_->OnChange = [this](core::TObject* sender) {
            if (sender && sender == Action()) ActionChange(sender, false);
        };
    }
    actionLink_->SetAction(value);
    // While the action is still loading, only the control's properties still at their defaults
    // take the action's values.
    ActionChange(value, (value->ComponentState() & core::csLoading) != 0);
    value->FreeNotification(this);
}

void TControl::ActionChange(core::TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    // With checkDefaults each value is taken only over a default: empty caption, enabled, help
    // context 0, empty hint, visible, no OnClick.
    if (!checkDefaults || Caption().empty()) SetCaption(action->Caption());
    if (!checkDefaults || Enabled()) SetEnabled(action->Enabled());
    if (!checkDefaults || HelpContext == 0) HelpContext = action->HelpContext();
    if (!checkDefaults || Hint.empty()) Hint = action->Hint();
    if (!checkDefaults || Visible()) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) OnClick = action->OnExecute();
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() {
    return std::make_unique<TControlActionLink>(this);
}

void TControl::SetCursor(TCursor value) {
    if (value == cursor_) return;
    cursor_ = value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::BeginDrag(bool immediate, int threshold) {
    drag::Begin(this, immediate, threshold);
}

void TControl::EndDrag(bool drop) {
    drag::End(this, drop);
}

bool TControl::Dragging() const {
    return drag::IsDragging(this);
}

HWND TControl::PaintWindow() const {
    // A control without a window paints on its parent's window, in the parent's client
    // coordinates.
    return parent_ ? parent_->handle_ : NullHWnd;
}

TRect TControl::PaintRect() const {
    return BoundsRect();
}

void TControl::Invalidate() {
    HWND wnd = PaintWindow();
    // Nothing is marked for a hidden control or one with no window to paint on.
    if (wnd == NullHWnd || !visible_) return;
    TRect r = PaintRect();
    InvalidateRect(wnd, &r, 1);
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (!parent_) return;
    // The order of controls_ is the stacking order: PaintControls paints from the front of the
    // list and ControlAtPos searches from the back, so the last control is on top.
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.push_back(this);
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->handle_ != NullHWnd)
        SetWindowPos(w->handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.insert(list.begin(), this);
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->handle_ != NullHWnd)
        SetWindowPos(w->handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The parent repaints because other controls now cover this one.
    parent_->Invalidate();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The message runs at once through WndProc, and its Result is returned.
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& message) {
    // Input to a control disabled by itself or by any parent is dropped here.
    if (IsInputMessage(message.Msg) && !EnabledWithParents()) return;
    // With automatic dragging, a left press starts a drag instead of reaching the control's press
    // handling.
    if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) &&
        dragMode_ == dmAutomatic && !Dragging()) {
        BeginDrag(false);
        return;
    }
    Dispatch(message);
}

namespace {

// Marks a control as letting the mouse go by its own release until it ends; what the release
// runs may free the control.
class TOwnRelease {
public:
    TOwnRelease(bool& releasing, std::weak_ptr<const int> life)
        : releasing_(releasing), was_(std::exchange(releasing, true)), life_(std::move(life)) {}
    TOwnRelease(const TOwnRelease&) = delete;
    TOwnRelease& operator=(const TOwnRelease&) = delete;
    ~TOwnRelease() {
        // A freed window's flag is gone, so it is left untouched.
        if (!life_.expired()) releasing_ = was_;
    }

private:
    bool& releasing_;
    bool was_;
    std::weak_ptr<const int> life_;
};

} // namespace

void TControl::Dispatch(TMessage& message) {
    // The point and shift are decoded for every message but mean something only for mouse ones.
    const TPoint p = LParamToPoint(message.LParam);
    const TShiftState shift = KeysToShiftState(message.WParam);
    // The mouse a release lets go (the platform's, or the control's own in MouseUp) is heard as
    // no loss by the window that held it: the control's, or its parent's for a control without
    // one. What runs may free either.
    auto asOwnRelease = [this](auto&& letGo) {
        // The window is this control when it has one, else its parent.
        TControl* window = dynamic_cast<TWinControl*>(this) ? this : parent_;
        if (!window) {
            letGo();
            return;
        }
        const TOwnRelease own(window->releasingCapture_, window->LifeToken());
        letGo();
    };
    auto release = [&](TMouseButton button) {
        asOwnRelease([&] { MouseUp(button, shift, p.X, p.Y); });
    };
    auto press = [&](TMouseButton button, bool dbl) {
        // Without csDoubleClicks a double click is taken as a plain press.
        if (dbl && !(controlStyle_ & csDoubleClicks)) dbl = false;
        if (button == mbLeft) {
            if (controlStyle_ & csCaptureMouse) {
                if (auto* self = dynamic_cast<TWinControl*>(this)) {
                    // A left press holds the mouse: a windowed control for its own window, a
                    // windowless one for its parent's, which records it so RouteMouse keeps
                    // sending it the mouse until the release.
                    win::SetCapture(self->Handle());
                } else if (parent_) {
                    win::SetCapture(parent_->Handle());
                    parent_->captureControl_ = this;
                }
            }
            // clicked_ marks a press that may become a click on release.
            if (controlStyle_ & csClickEvents) clicked_ = true;
        }
        // The platform's order: the double-click handler before the second press's mouse-down.
        if (dbl) {
            const auto life = LifeToken();
            DblClick();
            if (life.expired()) return;
        }
        // The second press of a double click carries ssDouble.
        MouseDown(button, shift | (dbl ? ssDouble : 0), p.X, p.Y);
    };
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
        press(mbLeft, false);
        return;
    case WM_LBUTTONDBLCLK:
        press(mbLeft, true);
        return;
    case WM_RBUTTONDOWN:
        press(mbRight, false);
        return;
    case WM_RBUTTONDBLCLK:
        press(mbRight, true);
        return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        press(mbMiddle, message.Msg == WM_MBUTTONDBLCLK);
        return;
    case WM_MOUSEMOVE:
        MouseMove(shift, p.X, p.Y);
        return;
    case WM_LBUTTONUP: {
        // Letting the capture go sends WM_CAPTURECHANGED, which forgets the press.
        const bool wasClicked = clicked_;
        clicked_ = false;
        if (controlStyle_ & csCaptureMouse) {
            // Forgotten first: a release is no lost press for the control to hear of.
            if (parent_ && parent_->captureControl_ == this) parent_->captureControl_ = nullptr;
            HWND capture = PaintWindow();
            if (win::GetCapture() == capture && capture != NullHWnd)
                asOwnRelease([] { win::ReleaseCapture(); });
        }
        // A click needs a press that started one and was not lost, and a release inside the client
        // area; it runs before MouseUp.
        if (wasClicked && gdi::PtInRect(ClientRect(), p)) {
            const auto life = LifeToken();
            Click();
            if (life.expired()) return;
        }
        release(mbLeft);
        return;
    }
    case WM_RBUTTONUP: {
        const auto life = LifeToken();
        release(mbRight);
        if (life.expired()) return;
        // MouseUp has run; OnContextPopup may now handle the request itself.
        bool handled = false;
        DoContextPopup(p, handled);
        if (handled || life.expired()) return;
        // The first popup menu with AutoPopup from this control up the chain opens at the
        // pointer's screen place; its popup component is this control even when the menu belongs
        // to a parent.
        for (TControl* c = this; c; c = c->parent_) {
            if (TPopupMenu* menu = c->GetPopupMenu(); menu && menu->AutoPopup) {
                menu->SetPopupComponent(this);
                menu->Popup(ClientToScreen(p).X, ClientToScreen(p).Y);
                break;
            }
        }
        return;
    }
    case WM_MBUTTONUP:
        release(mbMiddle);
        return;
    case WM_CAPTURECHANGED:
        // A lost press makes no click.
        clicked_ = false;
        // A loss caused by this window's own release (releasingCapture_) is not reported to
        // MouseCaptureLost.
        if (!releasingCapture_) {
            const auto life = LifeToken();
            MouseCaptureLost();
            if (life.expired()) return;
        }
        break;
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        // These changes show only in painting.
        Invalidate();
        return;
    case CM_PARENTFONTCHANGED:
        if (parentFont_) ApplyParentFont();
        return;
    case CM_PARENTCOLORCHANGED:
        if (parentColor_) ApplyParentColor();
        return;
    case CM_HINTSHOW:
        if (actionLink_) {
            auto& info = *reinterpret_cast<THintInfo*>(message.LParam);
            // A nonzero Result tells the sender the action refused the hint.
            message.Result = actionLink_->DoShowHint(info.HintStr) ? 0 : 1;
            return;
        }
        break;
    default:
        break;
    }
    DefaultHandler(message);
}

// What every control answers of its text when no window answers for it.
void TControl::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
    case WM_GETTEXTLENGTH:
        message.Result = static_cast<LRESULT>(text_.size());
        return;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(message.LParam);
        const auto size = static_cast<std::size_t>(message.WParam);
        if (!buffer || size == 0) {
            message.Result = 0;
            return;
        }
        // At most size-1 characters are copied and a terminator follows: "hello" into a buffer of
        // 4 copies "hel" and answers 3.
        const std::size_t count = std::min(size - 1, text_.size());
        text_.copy(buffer, count);
        buffer[count] = '\0';
        message.Result = static_cast<LRESULT>(count);
        return;
    }
    default:
        return;
    }
}

TCustomForm* TControl::ParentForm() const {
    const TControl* c = this;
    // The topmost control of the chain, or null when that is not a form.
    while (c->parent_)
        c = c->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::Click() {
    // An OnClick other than the action's execute routine runs instead of the action; otherwise the
    // link executes the action, except at design time; with no link a plain OnClick runs.
    if (OnClick && Action() && !SameRoutine(OnClick, Action()->OnExecute()))
        OnClick(this);
    else if (actionLink_ && !(ComponentState() & core::csDesigning))
        actionLink_->Execute(this);
    else if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
    if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    const auto life = LifeToken();
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    // A control its handler freed took the turn.
    if (handled || life.expired()) return true;
    // A delta of 0 counts as up.
    return wheelDelta < 0 ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::Changed() {
    Perform(CM_CHANGED, 0, 0);
}

namespace {

bool ScalesAnything(int m, int d) {
    // Equal factors, or either one not positive, scale nothing.
    return m != d && m > 0 && d > 0;
}

// value * m / d rounded to the nearest, halves away from zero; m and d are positive.
int Scaled(int value, int m, int d) {
    const long long product = static_cast<long long>(value) * m;
    // Adding half of d away from zero before the truncating division rounds halves away from zero:
    // 10*3/2 gives 15, 5*1/2 = 2.5 gives 3, and -5*3/2 = -7.5 gives (-15-1)/2 = -8.
    const long long result = (product < 0 ? product - d / 2 : product + d / 2) / d;
    // A result beyond the range of int is clamped to it.
    return static_cast<int>(std::clamp<long long>(result, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

void TControl::ChangeScale(int M, int D) {
    // While loading, only the parts named in ScalingFlags scale; otherwise all of them do. The
    // flags are cleared on every call, even one that scales nothing.
    const TScalingFlags flags = (ComponentState() & core::csLoading)
                                    ? ScalingFlags
                                    : sfLeft | sfTop | sfWidth | sfHeight | sfFont;
    ScalingFlags = 0;
    if (!ScalesAnything(M, D)) return;
    const auto scaled = [&](TScalingFlags flag, int value) {
        return (flags & flag) ? Scaled(value, M, D) : value;
    };
    SetBounds(scaled(sfLeft, left_), scaled(sfTop, top_), scaled(sfWidth, width_),
              scaled(sfHeight, height_));
    // An inherited font follows its parent's instead.
    if ((flags & sfFont) && !parentFont_) font_.SetSize(Scaled(font_.Size(), M, D));
}

bool TControl::DragOver(TObject* source, int x, int y, TDragState state) {
    bool accept = false;
    if (OnDragOver) {
        // With a handler the drop is accepted unless the handler refuses it; without one it is
        // refused.
        accept = true;
        OnDragOver(this, source, x, y, state, accept);
    }
    return accept;
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void TControl::DoStartDrag() {
    if (OnStartDrag) OnStartDrag(this);
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // The form stops naming this control as focused; children are only unlinked here, not freed.
    if (TCustomForm* form = ParentForm(); form && form != this) form->DefocusControl(this);
    for (TControl* c : controls_)
        c->parent_ = nullptr;
    controls_.clear();
    captureControl_ = nullptr;
    DestroyHandle();
}

LRESULT TWinControl::WindowProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The control arrives from CreateWindowEx's last argument with the window's first message,
        // and handle_ is set at once so messages sent during creation find it.
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        auto* control = static_cast<TWinControl*>(cs->lpCreateParams);
        control->handle_ = wnd;
        SetWindowLong(wnd, GWL_USERDATA, reinterpret_cast<std::intptr_t>(control));
    }
    // The user data set above names the control; before WM_NCCREATE and after WM_NCDESTROY it is
    // null.
    auto* control = reinterpret_cast<TWinControl*>(GetWindowLong(wnd, GWL_USERDATA));
    if (!control) {
        // A window whose control has let it go still ends as its platform class does.
        auto proc = SubClassProcs().find(GetClassName(wnd));
        if (proc != SubClassProcs().end())
            return CallWindowProc(proc->second, wnd, msg, wParam, lParam);
        return DefWindowProc(wnd, msg, wParam, lParam);
    }
    TMessage m{msg, wParam, lParam, 0};
    // An exception from the control's handling is caught here and handed to the application's
    // handler.
    try {
        control->WndProc(m);
    } catch (...) {
        Application().HandleException(std::current_exception());
    }
    // After its last message the window is unlinked from the control.
    if (msg == WM_NCDESTROY) {
        SetWindowLong(wnd, GWL_USERDATA, 0);
        control->handle_ = NullHWnd;
    }
    return m.Result;
}

TWinControl* FindControl(HWND wnd) {
    if (wnd == NullHWnd || !core::IsWindow(wnd)) return nullptr;
    // A window of a class not registered here gives null.
    if (!RegisteredClasses().count(GetClassName(wnd))) return nullptr;
    return reinterpret_cast<TWinControl*>(GetWindowLong(wnd, GWL_USERDATA));
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.x = left_;
    params.y = top_;
    params.width = width_;
    params.height = height_;
    // A top-level control gets no parent window.
    if (parent_) params.parent = parent_->handle_;
    if (visible_) params.style |= WS_VISIBLE;
    if (!enabled_) params.style |= WS_DISABLED;
    if (TabStop) params.style |= WS_TABSTOP;
}

void TWinControl::CreateHandle() {
    if (handle_ != NullHWnd) return;
    // A child waits for its parent's window; the parent's CreateHandle makes the child's then.
    if (parent_ && parent_->handle_ == NullHWnd) return;
    TCreateParams params;
    CreateParams(params);
    auto& registered = RegisteredClasses();
    // A class is registered once per name, with WindowProcedure as its procedure.
    if (!registered.count(params.className)) {
        WNDCLASS cls;
        cls.style = params.classStyle;
        cls.lpfnWndProc = &TWinControl::WindowProcedure;
        cls.hCursor = LoadCursor(IDC_ARROW);
        cls.lpszClassName = params.className;
        RegisterClass(cls);
        registered.insert(params.className);
    }
    // A control built on a platform class through CreateSubClass passes unhandled messages to that
    // class's procedure.
    defWndProc_ = params.defWndProc;
    if (params.defWndProc) SubClassProcs()[params.className] = params.defWndProc;
    // Without a window the client area was taken as the whole control.
    const TRect assumedClient = ClientRect();
    const int assumedWidth = width_, assumedHeight = height_;
    CreateWindowEx(params.exStyle, params.className, text_, params.style, params.x, params.y,
                   params.width, params.height, params.parent, params.id, this);
    // A failed creation throws.
    if (handle_ == NullHWnd) throw core::Exception("Error creating window");
    // The window may have adjusted the bounds, which are read back.
    SyncBoundsFromWindow();
    // The new window's frame takes its share of the size: the control hears its real client
    // area, as the platform tells a window its size when it is made, so that what it laid out
    // in the assumed one fits.
    if (width_ == assumedWidth && height_ == assumedHeight) {
        const TRect client = ClientRect();
        if (client.Width() != assumedClient.Width() || client.Height() != assumedClient.Height()) {
            AlignControls();
            Resize();
        }
    }
    CreateWnd();
    // A child that came with a window of its own (moved here from another parent before this
    // window existed) moves its window in; the others make theirs.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            if (w->handle_ != NullHWnd)
                win::SetParent(w->handle_, handle_);
            else
                w->CreateHandle();
        }
    // The children, now in their windows, are laid out once more.
    AlignControls();
}

void TWinControl::CreateSubClass(TCreateParams& params, const std::string& className) {
    WNDCLASS cls;
    // Takes the style and procedure of an existing class; an unknown name throws.
    if (!GetClassInfo(className, &cls)) throw core::Exception("Unknown window class " + className);
    params.classStyle = cls.style;
    params.defWndProc = cls.lpfnWndProc;
}

void TWinControl::DestroyHandle() {
    if (handle_ == NullHWnd) return;
    HWND wnd = handle_;
    // destroyingHandle_ marks the teardown while DestroyWnd and the destruction run.
    destroyingHandle_ = true;
    if (core::IsWindow(wnd)) DestroyWnd();
    // The window stays linked to this control until its last message (WM_NCDESTROY): those
    // watching the window's messages still find whose window it was when it goes.
    if (core::IsWindow(wnd)) DestroyWindow(wnd);
    // A window that outlived DestroyWindow is unlinked, so WindowProcedure passes its messages to
    // the class procedure.
    if (core::IsWindow(wnd)) SetWindowLong(wnd, GWL_USERDATA, 0);
    handle_ = NullHWnd;
    destroyingHandle_ = false;
}

void TWinControl::RecreateWnd() {
    if (handle_ == NullHWnd) return;
    // The new window gets the focus if the old one had it.
    const bool hadFocus = Focused();
    DestroyHandle();
    CreateHandle();
    if (hadFocus) SetFocus();
}

HWND TWinControl::Handle() {
    // A window is made on first use.
    if (handle_ == NullHWnd) CreateHandle();
    return handle_;
}

void TWinControl::InsertControl(TControl* control) {
    control->parent_ = this;
    controls_.push_back(control);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        // A windowed child gets a window here only once this control has one; otherwise this
        // control's CreateHandle makes it later.
        if (handle_ != NullHWnd) {
            if (w->handle_ != NullHWnd)
                win::SetParent(w->handle_, handle_);
            else
                w->CreateHandle();
        }
    } else {
        // A windowless child repaints on its new parent.
        control->Invalidate();
    }
    if (control->align_ != alNone) AlignControls();
}

void TWinControl::RemoveControl(TControl* control) {
    // A child holding this window's mouse lets it go.
    if (captureControl_ == control) {
        captureControl_ = nullptr;
        if (GetCapture() == handle_ && handle_ != NullHWnd) ReleaseCapture();
    }
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        if (TCustomForm* form = ParentForm()) form->DefocusControl(w);
    } else {
        // Invalidated while still parented, since a windowless control paints on its parent's
        // window.
        control->Invalidate();
    }
    std::erase(controls_, control);
    control->parent_ = nullptr;
    if (control->align_ != alNone) AlignControls();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // True for this control itself too.
    for (const TControl* c = control; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) {
    // Searched from the top of the stacking order. Windowed children are skipped unless asked for,
    // hidden ones always, disabled ones unless allowed; p is in this control's client coordinates.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        const bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
        if (windowed && !allowWinControls) continue;
        if (!c->visible_ || (!c->enabled_ && !allowDisabled)) continue;
        if (gdi::PtInRect(c->BoundsRect(), p)) return c;
    }
    return nullptr;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    ConstrainSize(width, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Three paths: a minimised child's window, any other live window, and no window or a call
    // during SyncBoundsFromWindow (syncing_), which only records the bounds.
    if (handle_ != NullHWnd && !syncing_ && IsIconic(handle_) &&
        (GetWindowLong(handle_, GWL_STYLE) & WS_CHILD)) {
        // A minimised child keeps its icon; the bounds are where it goes back to.
        const bool resized = width != width_ || height != height_;
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        UpdateAnchorRules();
        WINDOWPLACEMENT placement;
        GetWindowPlacement(handle_, &placement);
        // The normal placement takes the bounds so the child restores to them.
        placement.rcNormalPosition = gdi::Bounds(left, top, width, height);
        SetWindowPlacement(handle_, &placement);
        if (resized) {
            AlignControls();
            Resize();
        }
        return;
    }
    if (handle_ != NullHWnd && !syncing_) {
        // The fields are set before MoveWindow, so the WM_WINDOWPOSCHANGED it sends finds no
        // change of size and Resize runs once, here.
        left_ = left;
        top_ = top;
        const bool resized = width != width_ || height != height_;
        width_ = width;
        height_ = height;
        UpdateAnchorRules();
        MoveWindow(handle_, left, top, width, height, 1);
        // The parent may lay this control out again.
        if (parent_) parent_->AlignControl(this);
        if (resized) {
            AlignControls();
            Resize();
        }
        return;
    }
    TControl::SetBounds(left, top, width, height);
    // Children are laid out for the new size.
    AlignControls();
}

void TWinControl::SyncBoundsFromWindow() {
    if (handle_ == NullHWnd) return;
    TRect r;
    // The window rectangle is in screen coordinates.
    GetWindowRect(handle_, &r);
    WINDOWPLACEMENT placement;
    // A minimised child's icon bounds are not its own, so its normal placement is used.
    if (IsIconic(handle_) && (GetWindowLong(handle_, GWL_STYLE) & WS_CHILD) &&
        GetWindowPlacement(handle_, &placement)) {
        // A minimised child keeps its bounds (in its parent's client area) while its icon
        // stands in for it.
        r = placement.rcNormalPosition;
    } else if (parent_ && parent_->handle_ != NullHWnd) {
        TPoint corners[2] = {r.TopLeft(), r.BottomRight()};
        // Screen corners are mapped into the parent's client coordinates; for a window without a
        // parent control, into its platform parent's when it is a child of it.
        MapWindowPoints(NullHWnd, parent_->handle_, corners, 2);
        r = {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
    } else if (HWND owner = GetParent(handle_); owner != NullHWnd && IsChild(owner, handle_)) {
        TPoint corners[2] = {r.TopLeft(), r.BottomRight()};
        MapWindowPoints(NullHWnd, owner, corners, 2);
        r = {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
    }
    const bool resized = r.Width() != width_ || r.Height() != height_;
    left_ = r.Left;
    top_ = r.Top;
    width_ = r.Width();
    height_ = r.Height();
    UpdateAnchorRules();
    // A size change lays out the children and tells Resize.
    if (resized) {
        AlignControls();
        Resize();
    }
}

TRect TWinControl::ClientRect() const {
    // With a window the client area is the window's; without one the base takes the whole control.
    if (handle_ != NullHWnd) {
        TRect r;
        GetClientRect(handle_, &r);
        return r;
    }
    return TControl::ClientRect();
}

TPoint TWinControl::ClientOrigin() const {
    if (handle_ != NullHWnd) {
        TPoint p{0, 0};
        win::ClientToScreen(handle_, &p);
        return p;
    }
    return TControl::ClientOrigin();
}

void TWinControl::SetText(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    if (handle_ != NullHWnd) {
        // A class that tells the change runs the change handler, which may free the control.
        const auto life = LifeToken();
        SetWindowText(handle_, value);
        if (life.expired()) return;
    }
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TWinControl::SetEnabled(bool value) {
    TControl::SetEnabled(value);
}

void TWinControl::Update() {
    if (handle_ != NullHWnd) UpdateWindow(handle_);
}

bool TWinControl::Focused() const {
    return handle_ != NullHWnd && GetFocus() == handle_;
}

bool TWinControl::CanFocus() const {
    // Needs a window, each control up the chain visible and enabled, and a window the platform
    // reports visible.
    if (handle_ == NullHWnd) return false;
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return IsWindowVisible(handle_);
}

void TWinControl::SetFocus() {
    // The form records the focus before the platform moves it; Handle makes a window if there is
    // none.
    if (TCustomForm* form = ParentForm(); form && form != this) form->FocusControl(this);
    win::SetFocus(Handle());
}

void TWinControl::EnableAlign() {
    // Pairs with DisableAlign; the count reaching zero lays out once.
    if (--alignDisabled_ == 0) AlignControls();
}

void TWinControl::AlignControl(TControl* control) {
    if (alignDisabled_ > 0) return;
    // The rectangle is the client area as this control adjusts it.
    TRect rect = ClientRect();
    AdjustClientRect(rect);
    AlignControls(control, rect);
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
    // A control with no alignment needs no layout. A count above zero means layout is off or
    // already running, so the child SetBounds calls below, which reach AlignControl, do not start
    // it again.
    if (alignDisabled_ > 0 || (control && control->align_ == alNone)) return;
    ++alignDisabled_;
    // The controls that are not aligned follow their anchors within the whole client area.
    const TRect client = ClientRect();
    for (TControl* c : controls_)
        if (c->align_ == alNone) c->ApplyAnchors({client.Width(), client.Height()});
    TRect rest = rect;
    // Kinds are placed in this order, each taking its strip of what is left. In a 200 by 100
    // client a top control 20 high gets left 0, top 0, 200 by 20; a left one 50 wide then left 0,
    // top 20, 50 by 80; a client one left 50, top 20, 150 by 80. Hidden controls take no space.
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : controls_) {
            if (c->align_ != kind || !c->visible_) continue;
            switch (kind) {
            case alTop:
                c->SetBounds(rest.Left, rest.Top, rest.Width(), c->height_);
                rest.Top += c->height_;
                break;
            case alBottom:
                c->SetBounds(rest.Left, rest.Bottom - c->height_, rest.Width(), c->height_);
                rest.Bottom -= c->height_;
                break;
            case alLeft:
                c->SetBounds(rest.Left, rest.Top, c->width_, rest.Height());
                rest.Left += c->width_;
                break;
            case alRight:
                c->SetBounds(rest.Right - c->width_, rest.Top, c->width_, rest.Height());
                rest.Right -= c->width_;
                break;
            case alClient:
                c->SetBounds(rest.Left, rest.Top, std::max(0, rest.Width()),
                             std::max(0, rest.Height()));
                break;
            default:
                break;
            }
        }
    }
    --alignDisabled_;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
    std::vector<TWinControl*> children;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
    // Children are ordered by TabOrder, equal orders keeping their order in controls_; every
    // windowed descendant joins, depth first, whatever its TabStop.
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
    for (TWinControl* w : children) {
        list.push_back(w);
        w->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextTabStop(const TWinControl* current, bool forward) {
    std::vector<TWinControl*> order;
    GetTabOrderList(order);
    std::erase_if(order, [](const TWinControl* w) { return !w->TabStop; });
    if (order.empty()) return nullptr;
    const auto it = std::find(order.begin(), order.end(), current);
    const int n = static_cast<int>(order.size());
    // A control not in the list starts forward at the first stop and backward at the last.
    const int start = it == order.end() ? (forward ? -1 : n) : static_cast<int>(it - order.begin());
    for (int step = 1; step <= n; ++step) {
        // Wraps: with 4 stops, forward from index 3 tries 0 next. The current control itself is
        // tried last; when none can take the focus the result is null.
        const int i = ((start + (forward ? step : -step)) % n + n) % n;
        if (TWinControl* w = order[static_cast<std::size_t>(i)]; w->CanFocus()) return w;
    }
    return nullptr;
}

void TWinControl::ApplyVisible() {
    if (handle_ == NullHWnd) return;
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(handle_, visible_ ? SW_SHOWNA : SW_HIDE);
}

bool TWinControl::RouteMouse(TMessage& message) {
    if (!IsMouseMessage(message.Msg)) return false;
    TControl* target = nullptr;
    // While this window holds the mouse for a control, mouse messages go to that control;
    // otherwise the record is dropped and the control under the pointer gets them.
    if (captureControl_ && GetCapture() == handle_) {
        target = captureControl_;
    } else {
        captureControl_ = nullptr;
        target = ControlAtPos(LParamToPoint(message.LParam));
    }
    if (!target) return false;
    TPoint p = LParamToPoint(message.LParam);
    // The point moves into the target's coordinates: (30, 40) for a child at (10, 20) becomes (20,
    // 20).
    TMessage m{message.Msg, message.WParam,
               PointToLParam({p.X - target->left_, p.Y - target->top_}), 0};
    target->WndProc(m);
    message.Result = m.Result;
    return true;
}

void TWinControl::WndProc(TMessage& message) {
    if (drag::HandleMessage(handle_, message)) return;
    if (RouteMouse(message)) return;
    // focusOnClick_ controls take the focus on a left press before handling it.
    if (focusOnClick_ && (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) &&
        EnabledWithParents() && !Focused() && CanFocus()) {
        // The Enter and Exit handlers the focus runs may free the control clicked.
        const auto life = LifeToken();
        SetFocus();
        if (life.expired()) return;
    }
    TControl::WndProc(message);
}

void TWinControl::ChangeScale(int M, int D) {
    if (!ScalesAnything(M, D)) {
        TControl::ChangeScale(M, D);
        return;
    }
    // Layout is off while the children and this control scale, and runs once at the end.
    DisableAlign();
    // A child's handlers may free a sibling on the way.
    for (TControl* c : std::vector<TControl*>(controls_))
        if (std::find(controls_.begin(), controls_.end(), c) != controls_.end())
            c->ChangeScale(M, D);
    TControl::ChangeScale(M, D);
    // The children's anchors were taken against the parent's size before it was scaled.
    for (TControl* c : controls_)
        c->UpdateAnchorRules();
    EnableAlign();
}

void TWinControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TControl::MouseDown(button, shift, x, y);
}

void TWinControl::HandlePaint(gdi::HDC dc) {
    // A device context in the message: paint a copy into it, the window's own state untouched.
    if (dc != gdi::NullDC) {
        PaintWindow(dc);
        PaintControls(dc);
        return;
    }
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint bracket the painting of the window's update region.
    dc = BeginPaint(handle_, &ps);
    PaintWindow(dc);
    PaintControls(dc);
    EndPaint(handle_, &ps);
}

void TWinControl::PaintWindow(gdi::HDC) {}

void TWinControl::PaintControls(gdi::HDC dc) {
    // Each visible graphic child within the update area paints clipped to its bounds, with the
    // origin moved to its top left.
    for (TControl* c : controls_) {
        auto* graphic = dynamic_cast<TGraphicControl*>(c);
        if (!graphic || !c->visible_) continue;
        TRect r = c->BoundsRect();
        if (!gdi::RectVisible(dc, &r)) continue;
        const int saved = gdi::SaveDC(dc);
        gdi::IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
        gdi::OffsetViewportOrgEx(dc, r.Left, r.Top, nullptr);
        // The child's canvas holds the device context only while it paints, and gives it back when
        // Paint throws too.
        graphic->canvas_.SetHandle(dc);
        graphic->canvas_.Refresh();
        graphic->canvas_.Font().Assign(graphic->font_);
        // A copy of this window is a copy of its graphic children too.
        const TControlState state = graphic->ControlState;
        if (ControlState & csPaintCopy) graphic->ControlState |= csPaintCopy;
        try {
            graphic->Paint();
        } catch (...) {
            graphic->ControlState = state;
            graphic->canvas_.SetHandle(gdi::NullDC);
            gdi::RestoreDC(dc, saved);
            throw;
        }
        graphic->ControlState = state;
        graphic->canvas_.SetHandle(gdi::NullDC);
        gdi::RestoreDC(dc, saved);
    }
}

bool TWinControl::WantsKey(WORD) const {
    return false;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

// For a key down the order is: form shortcuts, the form's previewing OnKeyDown, KeyDown, dialog
// keys unless the control wants the key, then the platform's handling; a handler that sets key to
// 0 stops the rest.
void TWinControl::HandleKey(TMessage& message) {
    TCustomForm* form = ParentForm();
    const TShiftState shift = KeyboardShiftState();
    // A key handler may free the control (and its form): nothing runs on for a control gone.
    const auto life = LifeToken();
    if (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN) {
        if (form && form->IsShortCut(message)) return;
        if (life.expired()) return;
        WORD key = static_cast<WORD>(message.WParam);
        if (form && form != this && form->KeyPreview && form->OnKeyDown)
            form->OnKeyDown(form, key, shift);
        if (life.expired()) return;
        if (key) KeyDown(key, shift);
        if (life.expired()) return;
        // A dialog key the form handles goes no further.
        if (key && form && !WantsKey(key) && form->DialogKey(key, shift)) key = 0;
        if (key && !life.expired()) DefaultHandler(message);
        return;
    }
    if (message.Msg == WM_KEYUP || message.Msg == WM_SYSKEYUP) {
        WORD key = static_cast<WORD>(message.WParam);
        if (form && form != this && form->KeyPreview && form->OnKeyUp)
            form->OnKeyUp(form, key, shift);
        if (life.expired()) return;
        if (key) KeyUp(key, shift);
        if (key && !life.expired()) DefaultHandler(message);
        return;
    }
    if (message.Msg == WM_SYSCHAR) {
        // Alt with a character may be a form accelerator.
        if (form && form->DialogChar(static_cast<char>(message.WParam))) return;
        DefaultHandler(message);
        return;
    }
    if (message.Msg == WM_CHAR) {
        char c = static_cast<char>(message.WParam);
        // Where the focus takes no typing, a plain letter may be an accelerator.
        const bool typing = !(dynamic_cast<TButton*>(this) || dynamic_cast<TCheckBox*>(this) ||
                              dynamic_cast<TRadioButton*>(this) || this == form);
        // Codes up to 32, space and control characters, are not tried as accelerators.
        if (form && !typing && static_cast<unsigned char>(c) > 32 && form->DialogChar(c)) return;
        // Enter, Tab and Escape typed as characters are dropped unless the control wants the key,
        // since as key downs they already went to the form's dialog handling.
        if ((c == '\r' || c == '\x1b' || c == '\t') &&
            !WantsKey(static_cast<WORD>(c == '\r'   ? VK_RETURN
                                        : c == '\t' ? VK_TAB
                                                    : VK_ESCAPE)))
            return;
        if (form && form != this && form->KeyPreview && form->OnKeyPress) form->OnKeyPress(form, c);
        if (life.expired()) return;
        if (c) KeyPress(c);
        if (life.expired()) return;
        // A platform class types what the key handlers leave.
        if (c && defWndProc_ && handle_ != NullHWnd) {
            message.WParam = static_cast<unsigned char>(c);
            DefaultHandler(message);
        }
        return;
    }
    DefaultHandler(message);
}

bool TWinControl::ReflectNotification(TMessage& message) {
    // A notification sent here by a direct child, or by a pop-up this window owns, goes back to
    // that control as the matching CN_ message.
    TWinControl* child = nullptr;
    UINT reflected = 0;
    switch (message.Msg) {
    case WM_COMMAND:
        child = FindControl(static_cast<HWND>(message.LParam));
        reflected = CN_COMMAND;
        break;
    case WM_DRAWITEM:
        child = FindControl(reinterpret_cast<const win::DRAWITEMSTRUCT*>(message.LParam)->hwndItem);
        reflected = CN_DRAWITEM;
        break;
    case WM_MEASUREITEM: {
        // The record names the control by its id alone.
        const auto id = static_cast<std::intptr_t>(
            reinterpret_cast<const win::MEASUREITEMSTRUCT*>(message.LParam)->CtlID);
        for (TControl* c : controls_) {
            auto* w = dynamic_cast<TWinControl*>(c);
            // Zero ids are not matched; the last child with the id wins.
            if (w && w->handle_ != NullHWnd && id != 0 && GetWindowLong(w->handle_, GWL_ID) == id)
                child = w;
        }
        // A pop-up this window owns names itself the same way.
        for (HWND popup : TopLevelWindows())
            if (!child && id != 0 && handle_ != NullHWnd && GetWindow(popup, GW_OWNER) == handle_ &&
                GetWindowLong(popup, GWL_ID) == id)
                child = FindControl(popup);
        reflected = CN_MEASUREITEM;
        break;
    }
    default:
        return false;
    }
    // Only a direct child's, or a pop-up's this window owns (a drop-down list that stands on
    // its own): a control's own window may send itself a notification (a painter telling an
    // edit of a change), which is not to come back to it.
    if (!child || child == this) return false;
    const bool ownedPopup = child->parent_ == nullptr && child->handle_ != NullHWnd &&
                            handle_ != NullHWnd && GetWindow(child->handle_, GW_OWNER) == handle_;
    if (child->parent_ != this && !ownedPopup) return false;
    // The child's answer becomes the notification's result.
    message.Result = child->Perform(reflected, message.WParam, message.LParam);
    return true;
}

namespace {

// Help on a window goes to the first control from it upward with a topic, and only there: the
// window that gets the request answers it whole. Help about a window that answers its own (or
// a window inside one) goes on up to the form, whose watchers answer it; false then.
bool AnswerHelp(const TMessage& message) {
    // A request without details, or about something other than a window, counts as answered with
    // nothing more done.
    if (message.LParam == 0) return true;
    const auto& info = *reinterpret_cast<const HELPINFO*>(message.LParam);
    if (info.iContextType != HELPINFO_WINDOW) return true;
    for (TControl* control = FindControl(info.hItemHandle); control != nullptr;
         control = control->Parent()) {
        if (control->AnswersItsOwnHelp()) return false;
        if (control->HelpContext != 0) {
            Application().HelpContext(control->HelpContext);
            return true;
        }
    }
    return true;
}

} // namespace

void TWinControl::Dispatch(TMessage& message) {
    if (ReflectNotification(message)) return;
    switch (message.Msg) {
    case WM_MOUSEWHEEL:
        // A handled wheel turn answers 1; otherwise the platform's default handling runs.
        if (DoMouseWheel(KeysToShiftState(LOWORD(static_cast<std::uintptr_t>(message.WParam))),
                         GET_WHEEL_DELTA_WPARAM(message.WParam), LParamToPoint(message.LParam))) {
            message.Result = 1;
            return;
        }
        DefaultHandler(message);
        return;
    case WM_PAINT:
        HandlePaint(static_cast<gdi::HDC>(message.WParam));
        return;
    case WM_ERASEBKGND: {
        // Without a device context nothing is erased and Result stays 0.
        if (message.WParam == 0) return;
        TRect r = ClientRect();
        FillWithColor(static_cast<gdi::HDC>(message.WParam), r, color_);
        message.Result = 1;
        return;
    }
    case WM_WINDOWPOSCHANGED:
        DefaultHandler(message);
        // syncing_ keeps SetBounds from moving the window again while its place is read.
        if (!syncing_) {
            syncing_ = true;
            SyncBoundsFromWindow();
            syncing_ = false;
        }
        return;
    case WM_SETFOCUS:
        DefaultHandler(message);
        // The form tells each control the focus leaves or reaches, when the focus moves within
        // it; a window outside any form is entered and left by nobody.
        if (TCustomForm* form = ParentForm()) form->SetFocusedControl(this);
        return;
    case WM_KILLFOCUS:
        DefaultHandler(message);
        return;
    case WM_HELP:
        if (!AnswerHelp(message)) DefaultHandler(message);
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        HandleKey(message);
        return;
    case WM_SETCURSOR:
        // In the client area the screen's cursor overrides; otherwise the cursor of the windowless
        // child under the pointer is used, else this control's. crDefault left over falls to the
        // platform's handling.
        if (static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(message.LParam))) ==
            HTCLIENT) {
            TCursor cursor = Screen().Cursor();
            if (cursor == crDefault) {
                TPoint p;
                GetCursorPos(&p);
                TControl* c = ControlAtPos(ScreenToClient(p), true);
                cursor = c && c->cursor_ != crDefault ? c->cursor_ : cursor_;
            }
            if (cursor != crDefault) {
                win::SetCursor(ScreenCursor(cursor));
                message.Result = 1;
                return;
            }
        }
        break;
    case CM_CURSORCHANGED: {
        // Under the pointer the new cursor shows at once, not at the next move.
        TPoint p;
        // A WM_SETCURSOR made up as from the client area applies the new cursor.
        if (handle_ != NullHWnd && GetCursorPos(&p) && WindowFromPoint(p) == handle_)
            Perform(WM_SETCURSOR, static_cast<WPARAM>(handle_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return;
    }
    case WM_CAPTURECHANGED:
        // The press of a control without a window, that the window held the mouse for, is lost:
        // the loss is that control's to hear, not the window's.
        if (TControl* holder = std::exchange(captureControl_, nullptr)) {
            const auto life = LifeToken();
            holder->Perform(WM_CAPTURECHANGED, message.WParam, message.LParam);
            if (life.expired()) return;
            clicked_ = false;
            DefaultHandler(message);
            return;
        }
        break;
    case CM_ENABLEDCHANGED:
        // The platform window follows, and the children repaint since their grey look depends on
        // this control's state.
        if (handle_ != NullHWnd) EnableWindow(handle_, enabled_);
        Invalidate();
        for (TControl* c : controls_)
            c->Invalidate();
        return;
    case CM_VISIBLECHANGED:
        ApplyVisible();
        return;
    case CM_FONTCHANGED:
        Invalidate();
        // A copy of the list is walked so a child that changes controls_ in response does not
        // upset the walk.
        for (TControl* c : std::vector<TControl*>(controls_))
            c->Perform(CM_PARENTFONTCHANGED, 0, 0);
        return;
    case CM_COLORCHANGED:
        Invalidate();
        for (TControl* c : std::vector<TControl*>(controls_))
            c->Perform(CM_PARENTCOLORCHANGED, 0, 0);
        return;
    case WM_SYSCOLORCHANGE:
        // The desktop tells top-level windows only; every control inside hears it from here.
        Perform(CM_SYSCOLORCHANGE, 0, 0);
        DefaultHandler(message);
        return;
    case CM_SYSCOLORCHANGE:
        for (TControl* c : std::vector<TControl*>(controls_))
            c->Perform(CM_SYSCOLORCHANGE, 0, 0);
        return;
    default:
        break;
    }
    TControl::Dispatch(message);
}

void TWinControl::DefaultHandler(TMessage& message) {
    if (handle_ == NullHWnd) {
        TControl::DefaultHandler(message);
        return;
    }
    // A window of a platform class falls back to that class's procedure, any other to the platform
    // default.
    if (defWndProc_) {
        message.Result =
            CallWindowProc(defWndProc_, handle_, message.Msg, message.WParam, message.LParam);
        return;
    }
    message.Result = DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
}

// ---- TGraphicControl, TCustomControl ----

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::PaintWindow(gdi::HDC dc) {
    // The canvas holds the device context only for the paint, and gives it back when Paint throws
    // too.
    canvas_.SetHandle(dc);
    canvas_.Refresh();
    canvas_.Font().Assign(font_);
    try {
        Paint();
    } catch (...) {
        canvas_.SetHandle(gdi::NullDC);
        throw;
    }
    canvas_.SetHandle(gdi::NullDC);
}

TCustomControl::TDrawingNow::TDrawingNow(TCustomControl& control) : control_(control) {
    // Takes a device context only when the canvas has none, as outside a paint, and the window
    // exists; the destructor releases only one it took, so drawing can happen outside WM_PAINT.
    if (control_.canvas_.HandleAllocated() || !control_.HandleAllocated()) return;
    dc_ = GetDC(control_.handle_);
    control_.canvas_.SetHandle(dc_);
    control_.canvas_.Refresh();
    control_.canvas_.Font().Assign(control_.font_);
}

TCustomControl::TDrawingNow::~TDrawingNow() {
    if (dc_ == gdi::NullDC) return;
    control_.canvas_.SetHandle(gdi::NullDC);
    ReleaseDC(control_.handle_, dc_);
}

// ---- finding controls ----

TControl* FindDragTarget(TPoint screen, bool allowDisabled) {
    // Climbs from the window under the point to the first window of a control here, then prefers
    // its windowless child at that point.
    HWND wnd = WindowFromPoint(screen);
    TWinControl* control = nullptr;
    while (wnd != NullHWnd && !(control = FindControl(wnd)))
        wnd = GetParent(wnd);
    if (!control) return nullptr;
    if (TControl* graphic = control->ControlAtPos(control->ScreenToClient(screen), allowDisabled))
        return graphic;
    return control;
}

// --- Form streams ---

namespace {

// Indexed by TAlign value, so the order must follow the enum.
constexpr const char* AlignNames[] = {"alNone", "alTop",   "alBottom",
                                      "alLeft", "alRight", "alClient"};
// In the order of the flags' bits.
constexpr const char* AnchorNames[] = {"akLeft", "akTop", "akRight", "akBottom"};
constexpr const char* DragKindNames[] = {"dkDrag", "dkDock"};
constexpr const char* DragModeNames[] = {"dmManual", "dmAutomatic"};

struct TCursorIdent {
    TCursor cursor;
    const char* name;
};
// Names for the screen's standard cursors in streams.
constexpr TCursorIdent CursorIdents[] = {
    {crDefault, "crDefault"},
    {crNone, "crNone"},
    {crArrow, "crArrow"},
    {crCross, "crCross"},
    {crIBeam, "crIBeam"},
    {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"},
    {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},
    {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"},
    {crNo, "crNo"},
    {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

// A cursor of the screen's table by its identifier, any other by its number.
void DefineCursorProperty(core::TFiler& filer, const std::string& name, TCursor value,
                          const std::function<void(TCursor)>& set, bool stored) {
    filer.DefineProperty(
        name,
        [set](core::TReader& reader) {
            // A cursor written as a number is read back as a number.
            if (reader.NextValue() != core::vaIdent) {
                set(reader.ReadInteger());
                return;
            }
            // ReadEnum gives the index of the name read, which picks the cursor from the same
            // table.
            std::vector<const char*> names;
            for (const TCursorIdent& ident : CursorIdents)
                names.push_back(ident.name);
            set(CursorIdents[static_cast<std::size_t>(reader.ReadEnum(names))].cursor);
        },
        [value](core::TWriter& writer) {
            for (const TCursorIdent& ident : CursorIdents)
                if (ident.cursor == value) {
                    writer.WriteIdent(ident.name);
                    return;
                }
            // A cursor with no name is written as its number.
            writer.WriteInteger(value);
        },
        stored);
}

} // namespace

void TControl::DefinePublishedProperties(core::TFiler& filer) {
    TComponent::DefinePublishedProperties(filer);
    filer.DefineInteger(
        "Left", left_, [this](std::int32_t value) { SetLeft(value); }, true);
    filer.DefineInteger(
        "Top", top_, [this](std::int32_t value) { SetTop(value); }, true);
    filer.DefineInteger(
        "Width", width_, [this](std::int32_t value) { SetWidth(value); }, IsSizeStored());
    filer.DefineInteger(
        "Height", height_, [this](std::int32_t value) { SetHeight(value); }, IsSizeStored());
    DefineCursorProperty(
        filer, "Cursor", cursor_, [this](TCursor value) { SetCursor(value); },
        cursor_ != crDefault);
    // Hint and help context are not written while the action supplies them.
    filer.DefineString(
        "Hint", Hint, [this](const std::string& value) { Hint = value; },
        !Hint.empty() && !(actionLink_ && actionLink_->IsHintLinked()));
    filer.DefineInteger(
        "HelpContext", HelpContext, [this](std::int32_t value) { HelpContext = value; },
        HelpContext != 0 && !(actionLink_ && actionLink_->IsHelpContextLinked()));
}

// A component without a name cannot be found again on reading, so it is not written.
void TControl::DefineAction(core::TFiler& filer) {
    TBasicAction* action = Action();
    filer.DefineReference(
        "Action", action,
        [this](TComponent* value) { SetAction(dynamic_cast<TBasicAction*>(value)); },
        action != nullptr && !action->Name.empty());
}

void TControl::DefineAlign(core::TFiler& filer) {
    // Properties are written only when they differ from their defaults: Align when not alNone,
    // Enabled and Visible only when false.
    filer.DefineEnum(
        "Align", align_, AlignNames, [this](int value) { SetAlign(static_cast<TAlign>(value)); },
        align_ != alNone);
}

void TControl::DefineAnchors(core::TFiler& filer) {
    filer.DefineSet(
        "Anchors", anchors_, AnchorNames,
        [this](unsigned value) { SetAnchors(static_cast<TAnchors>(value)); },
        anchors_ != DefaultAnchors);
}

void TControl::DefineConstraints(core::TFiler& filer) {
    filer.DefineNested("Constraints", constraints_);
}

void TControl::DefineCaption(core::TFiler& filer) {
    filer.DefineString(
        "Caption", text_, [this](const std::string& value) { SetCaption(value); },
        !text_.empty() && !(actionLink_ && actionLink_->IsCaptionLinked()));
}

void TControl::DefineText(core::TFiler& filer) {
    filer.DefineString(
        "Text", text_, [this](const std::string& value) { SetText(value); }, !text_.empty());
}

void TControl::DefineColor(core::TFiler& filer) {
    // The colour is written only when not inherited from the parent.
    filer.DefineInteger(
        "Color", static_cast<std::int32_t>(color_),
        [this](std::int32_t value) { SetColor(static_cast<TColor>(value)); }, !parentColor_);
}

void TControl::DefineDragCursor(core::TFiler& filer) {
    DefineCursorProperty(
        filer, "DragCursor", DragCursor, [this](TCursor value) { DragCursor = value; },
        DragCursor != crDrag);
}

void TControl::DefineDragKind(core::TFiler& filer) {
    filer.DefineEnum(
        "DragKind", dragKind_, DragKindNames,
        [this](int value) { SetDragKind(static_cast<TDragKind>(value)); }, dragKind_ != dkDrag);
}

void TControl::DefineDragMode(core::TFiler& filer) {
    filer.DefineEnum(
        "DragMode", dragMode_, DragModeNames,
        [this](int value) { SetDragMode(static_cast<TDragMode>(value)); }, dragMode_ != dmManual);
}

void TControl::DefineEnabled(core::TFiler& filer) {
    filer.DefineBoolean(
        "Enabled", enabled_, [this](bool value) { SetEnabled(value); },
        !enabled_ && !(actionLink_ && actionLink_->IsEnabledLinked()));
}

void TControl::DefineFont(core::TFiler& filer) {
    DefineFontProperties(filer, "Font", font_, !parentFont_);
}

void TControl::DefineParentColor(core::TFiler& filer, bool defaultValue) {
    filer.DefineBoolean(
        "ParentColor", parentColor_, [this](bool value) { SetParentColor(value); },
        parentColor_ != defaultValue);
}

void TControl::DefineParentFont(core::TFiler& filer) {
    // ParentFont is written only when off, as is the font itself.
    filer.DefineBoolean(
        "ParentFont", parentFont_, [this](bool value) { SetParentFont(value); }, !parentFont_);
}

void TControl::DefineParentShowHint(core::TFiler& filer) {
    filer.DefineBoolean(
        "ParentShowHint", ParentShowHint, [this](bool value) { ParentShowHint = value; },
        !ParentShowHint);
}

void TControl::DefinePopupMenu(core::TFiler& filer) {
    filer.DefineReference(
        "PopupMenu", popupMenu_,
        [this](TComponent* value) { SetPopupMenu(dynamic_cast<TPopupMenu*>(value)); },
        popupMenu_ != nullptr && !popupMenu_->Name.empty());
}

void TControl::DefineShowHint(core::TFiler& filer) {
    // ShowHint is written only when it does not follow the parent.
    filer.DefineBoolean(
        "ShowHint", ShowHint, [this](bool value) { ShowHint = value; }, !ParentShowHint);
}

void TControl::DefineVisible(core::TFiler& filer) {
    filer.DefineBoolean(
        "Visible", visible_, [this](bool value) { SetVisible(value); },
        !visible_ && !(actionLink_ && actionLink_->IsVisibleLinked()));
}

void TWinControl::DefineTabOrder(core::TFiler& filer) {
    // -1 is the default, which is not written.
    filer.DefineInteger(
        "TabOrder", TabOrder, [this](std::int32_t value) { TabOrder = value; }, TabOrder != -1);
}

void TWinControl::DefineTabStop(core::TFiler& filer, bool defaultValue) {
    filer.DefineBoolean(
        "TabStop", TabStop, [this](bool value) { TabStop = value; }, TabStop != defaultValue);
}

} // namespace platform::forms
