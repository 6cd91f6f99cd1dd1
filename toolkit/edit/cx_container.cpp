/*
 * Wraps an optional inner windowed control in a frame drawn from a set of container styles, and
 * keeps the frame's look in step with focus, hover, enabled state, colour and font. Most events
 * end in ShortRefreshContainer, which reads the cursor and shift state and calls RefreshContainer.
 * That runs CalculateViewInfo to fill the shared view info (state, border, rects, colours), then
 * places and colours the inner control, sets the window region, invalidates and starts mouse
 * tracking. Paint draws from the same view info and calculates it first if no refresh has. Flags
 * such as FIsCreating, FStyleChanging, FRefreshLock and FInnerControlBoundsLock block re-entry and
 * stop the control and its style from writing back into each other. A window hook on the inner
 * control posts DXM_CONTAINERSETFOCUS so that its focus changes reach the container.
 */
#include "toolkit/edit/cx_container.h"

#include "toolkit/edit/cx_inner_list_box.h"
#include "toolkit/edit/desktop_composition.h"

#include "toolkit/base/core_routines.h"
#include "toolkit/base/cx_graphics.h"
#include "toolkit/base/cx_hooks.h"
#include "toolkit/base/object_links.h"
#include "toolkit/base/office11.h"
#include "toolkit/base/theme_manager.h"
#include "toolkit/base/ux_theme.h"

#include "platform/core/filer.h"
#include "platform/forms/forms.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/region_handles.h"
#include "platform/win/cursors.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;
using toolkit::base::cxBorder;

namespace {

// The shift state of the last mouse press or release over any container.
pf::TShiftState LastMouseShift = 0;

// Used to tell whether the cursor is over the container itself or any window inside it, such as
// the inner control; a null window never counts.
bool WindowIsOrIsInside(pc::HWND Parent, pc::HWND Wnd) {
    return Wnd != pc::HWND{} && (Wnd == Parent || pw::IsChild(Parent, Wnd));
}

} // namespace

// Styles are built before the view info; no window exists yet, so any refresh reached from the
// colour setting returns at once on HandleAllocated.
TcxContainer::TcxContainer(pc::TComponent* AOwner) : TcxControl(AOwner) {
    // A container shows its name as its text until it is given one of its own.
    SetControlStyle(ControlStyle() | pf::csCaptureMouse | pf::csSetCaption);
    // Agrees with the default passed to DefineTabStop when properties are streamed.
    TabStop = true;
    RecreateStyles();
    RecreateViewInfo();
}

// Tracking and the focus hook are stopped first so that neither calls back into the container
// while it is being torn down.
TcxContainer::~TcxContainer() {
    toolkit::base::EndMouseTracking(this);
    ReleaseFocusHook();
    // From here Focused answers false and IsDestroyingOrLocked answers true, so refreshes and
    // focus queries stop.
    FIsDestroying = true;
    // The list box outlives this part of the container (it is freed with the components, after
    // the window goes): the capture and focus it loses then have no container to go to.
    if (auto* List = dynamic_cast<TcxCustomInnerListBox*>(FInnerControl);
        List && List->Container == this)
        List->Container = nullptr;
    if (FInnerControl) FInnerControl->RemoveFreeNotification(this);
    FViewInfo.reset();
    // The change callback is cleared before the styles are freed so that freeing them cannot run
    // ContainerStyleChanged.
    FStyles->SetOnChanged(nullptr);
    FStyles.reset();
}

// The constructor and a descendant's constructor make the styles the same way, so that the
// descendant's style class, and its answers on parent colour, take effect.
void TcxContainer::RecreateStyles() {
    // Holds off ContainerStyleChanged, AlignControls and the refresh in Resize while the styles
    // are rebuilt.
    FIsCreating = true;
    // The master look-and-feel belongs to the old styles, which the next assignment frees; it is
    // detached first so no pointer to it remains.
    TcxControl::LookAndFeel().SetMasterLookAndFeel(nullptr);
    if (FStyles) FStyles->SetOnChanged(nullptr);
    FStyles = std::make_unique<TcxContainerStyles>(this, GetStyleClass());
    FStyles->SetOnChanged([this](TcxContainerStyle* Sender) { ContainerStyleChanged(Sender); });
    // The active-style cache is reset to the base style for the normal state;
    // InternalGetActiveStyle recalculates only once the view info's state differs.
    FActiveStyle = &Style();
    FActiveStyleState = cstNormal;
    TcxControl::LookAndFeel().SetMasterLookAndFeel(&Style().LookAndFeel());
    // Parent colour is followed only when the class asks for it, the control is not in place and
    // the style has no colour of its own; for example, an in-place editor always keeps its own
    // colour.
    SetParentColor(UsesParentColorByDefault() && !IsInplace() && !Style().IsValueAssigned(svColor));
    if (!ParentColor()) SetColor(pg::clWindow);
    ResetInnerControlBounds();
    FIsCreating = false;
}

// A fresh view info is not calculated yet, so Paint calculates it before drawing; the active-style
// cache is keyed to the new view info's state.
void TcxContainer::RecreateViewInfo() {
    FViewInfo = GetViewInfoClass()();
    FViewInfoCalculated = false;
    FActiveStyle = &Style();
    FActiveStyleState = FViewInfo->ContainerState;
}

// RecreateViewInfo builds the view info through the factory returned here.
TcxContainerViewInfoClass TcxContainer::GetViewInfoClass() {
    return [] { return std::make_unique<TcxContainerViewInfo>(); };
}

// Forgets pointers to components being freed so that later refreshes and alignment never touch
// them.
void TcxContainer::Notification(pc::TComponent* AComponent, pc::TOperation Operation) {
    TcxControl::Notification(AComponent, Operation);
    if (Operation == pc::opRemove && AComponent == FInnerControlBoundsControl) {
        FInnerControlBoundsControl = nullptr;
        // With the clipped control gone its saved bounds no longer apply.
        ResetInnerControlBounds();
    }
    if (Operation == pc::opRemove && AComponent == FInnerControl) {
        FInnerControl = nullptr;
        // With no inner control the hook has nothing left to watch.
        ReleaseFocusHook();
    }
}

// ---- inner control ----

void TcxContainer::SetInnerControl(pf::TWinControl* Value) {
    // Assigning the same control again changes nothing, not even its notifications.
    if (Value == FInnerControl) return;
    // Free notification follows the current inner control only, so Notification clears exactly
    // this pointer.
    if (FInnerControl) FInnerControl->RemoveFreeNotification(this);
    FInnerControl = Value;
    if (FInnerControl) {
        FInnerControl->FreeNotification(this);
        InstallFocusHook();
    } else {
        ReleaseFocusHook();
    }
    // Sizes, colours and sets the font of the new inner control from the current view info.
    ShortRefreshContainer(false);
}

// Returns true when the inner control's message has been dealt with here. A context menu is handed
// to the container and counts as handled only when the container's handler answered nonzero; a
// buffered repaint on glass is always handled, and the pending flag is cleared whether or not a
// repaint ran.
bool TcxContainer::ProcessInnerControlMessage(pc::TMessage& Message) {
    switch (Message.Msg) {
    case pw::WM_CONTEXTMENU:
        Message.Result = Perform(Message.Msg, Message.WParam, Message.LParam);
        return Message.Result != 0;
    case DXM_BUFFEREDPAINTONGLASS:
        if (FInnerRepaintPending && HasInnerHandle())
            RepaintWindowBuffered(FInnerControl->Handle());
        FInnerRepaintPending = false;
        return true;
    default:
        // The platform's edit and list-box windows ask their parent for no colours, so no
        // repaint of the inner control on glass is ever requested.
        return false;
    }
}

// Only a key press that matches the popup menu's shortcut is marked handled, with a result of 1.
bool TcxContainer::HandleInnerControlShortCut(pc::TMessage& Message) {
    // The platform hands key messages to the focused control itself, not reflected.
    if (Message.Msg != pw::WM_KEYDOWN && Message.Msg != pw::WM_SYSKEYDOWN) return false;
    if (!IsPopupMenuShortCut(Message)) return false;
    Message.Result = 1;
    return true;
}

// Gives callers one target: the inner control when there is one, else the container.
pf::TWinControl& TcxContainer::GetInnerControlOrSelf() {
    return FInnerControl ? *FInnerControl : static_cast<pf::TWinControl&>(*this);
}

bool TcxContainer::HasInnerHandle() const {
    return FInnerControl && FInnerControl->HandleAllocated();
}

// A non-null hook handle means the hook is already in place, so it is never installed twice.
void TcxContainer::InstallFocusHook() {
    if (FFocusHook != pw::HHOOK{}) return;
    // The inner control does not know its container: its focus changes reach the container
    // here, as a posted refresh, once the focus has settled.
    toolkit::base::cxSetHook(
        FFocusHook, pw::WH_CALLWNDPROC, [this](int Code, pc::WPARAM WParam, pc::LPARAM LParam) {
            const auto* Call = reinterpret_cast<const pw::CWPSTRUCT*>(LParam);
            // The container's own handle is checked too, as the posted message needs a window to
            // go to.
            if ((Call->message == pw::WM_SETFOCUS || Call->message == pw::WM_KILLFOCUS) &&
                HasInnerHandle() && Call->hwnd == FInnerControl->Handle() && HandleAllocated())
                pc::PostMessage(Handle(), DXM_CONTAINERSETFOCUS, 0, 0);
            // Every call is passed on down the chain, whether or not it concerned the inner
            // control.
            return pw::CallNextHookEx(FFocusHook, Code, WParam, LParam);
        });
}

void TcxContainer::ReleaseFocusHook() {
    toolkit::base::cxReleaseHook(FFocusHook);
}

// ---- state ----

bool TcxContainer::Focused() const {
    // While designing or being destroyed the container never reports focus.
    if (FIsDestroying || (ComponentState() & (pc::csDesigning | pc::csDestroying))) return false;
    // Focus on the container window or on the inner control both count as the container being
    // focused.
    if (HandleAllocated() && pw::GetFocus() == handle_) return true;
    return HasInnerHandle() && FInnerControl->Focused();
}

// When there is a parent form it must also be focusable and enabled; with no form CanFocus alone
// decides.
bool TcxContainer::CanFocusEx() {
    if (!CanFocus()) return false;
    if (pf::TCustomForm* Form = ParentForm()) return Form->CanFocus() && Form->Enabled();
    return true;
}

// A click does not pull focus onto the container when the inner control already holds it or the
// mouse went down on the inner control.
bool TcxContainer::CanFocusOnClick() {
    return TcxControl::CanFocusOnClick() && !(HasInnerHandle() && FInnerControl->Focused()) &&
           !FInnerControlMouseDown;
}

// True from the start of the destructor, or once the component is marked as being destroyed.
bool TcxContainer::IsDestroyingOrLocked() const {
    return FIsDestroying || (ComponentState() & pc::csDestroying);
}

void TcxContainer::SetFocus() {
    // In design mode, or when focus is already on the container or its inner control, nothing is
    // done.
    if (IsDesigning() || IsContainerFocused()) return;
    // What entering runs may free the control.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxControl::SetFocus();
    if (!Link->Ref) return;
    // Focus that landed on the container window is passed on to the inner control, and the form is
    // told the inner control is now active.
    if (HasInnerHandle() && pw::GetFocus() == Handle()) {
        SetInnerControlFocus();
        if (pf::TCustomForm* Form = ParentForm()) Form->FocusControl(FInnerControl);
    }
}

void TcxContainer::SetInnerControlFocus() {
    FInnerControl->SetFocus();
}

// The active style is recalculated only when the view info's state has changed since the last
// call; otherwise the cached one is returned.
TcxContainerStyle& TcxContainer::InternalGetActiveStyle() {
    if (FViewInfo->ContainerState != FActiveStyleState) {
        FActiveStyleState = FViewInfo->ContainerState;
        FActiveStyle = &CalculateActiveStyle();
    }
    return *FActiveStyle;
}

// Order of priority: disabled, focused, then hot (only when the base style hot-tracks), else the
// base style. For example, a state that is both focused and hot gives StyleFocused.
TcxContainerStyle& TcxContainer::CalculateActiveStyle() {
    const TcxContainerState State = FViewInfo->ContainerState;
    if (State & cstDisabled) return StyleDisabled();
    if (State & cstFocused) return StyleFocused();
    if (Style().HotTrack() && (State & cstHot)) return StyleHot();
    return Style();
}

// Native drawing needs both the look-and-feel's native setting and visual styles being in use for
// the edit theme class.
bool TcxContainer::IsNativeStyle() {
    return AreVisualStylesMustBeUsed(Style().LookAndFeel().GetNativeStyle(),
                                     GetBackgroundThemedObjectType());
}

toolkit::base::TdxThemeClassKind TcxContainer::GetBackgroundThemedObjectType() {
    return toolkit::base::tcEdit;
}

int TcxContainer::GetBackgroundNativePart() {
    // The part number depends only on whether desktop composition is on.
    return IsCompositionEnabled() ? 3 : 1;
}

int TcxContainer::GetBackgroundNativeState() {
    // States are tried in order: disabled, read-only, focused, then hot, with a default when none
    // applies.
    if (!Enabled()) return 4;
    if (IsReadOnly()) return 6;
    if (Focused()) return 5;
    if (FViewInfo->ContainerState & cstHot) return 2;
    return 1;
}

// A shadow is never drawn under native style, whatever the active style asks for.
bool TcxContainer::HasShadow() {
    return ActiveStyle().Shadow() && !FViewInfo->NativeStyle;
}

// With no parent it returns false and leaves Color untouched.
bool TcxContainer::StyleOwnerParentControlColor(TColor& Color) {
    if (!Parent()) return false;
    Color = Parent()->Color();
    return true;
}

void TcxContainer::DefinePublishedProperties(platform::core::TFiler& Filer) {
    TcxControl::DefinePublishedProperties(Filer);
    // The reference is stored by name; when it is read back the component is cast to a style
    // controller, and any other kind becomes null.
    Filer.DefineReference(
        "FakeStyleController", FakeStyleController(),
        [this](platform::core::TComponent* Value) {
            SetFakeStyleController(dynamic_cast<TcxStyleController*>(Value));
        },
        false);
    // An editor stops on Tab unless told otherwise.
    DefineTabStop(Filer, true);
}

bool TcxContainer::IsStylePropertyPublished(const std::string& PropertyName,
                                            bool CheckStateDependence) {
    // When state dependence is checked, a name that is not state-dependent is never published.
    if (CheckStateDependence && !Style().IsStateDependentValueName(PropertyName)) return false;
    const TcxContainerStyleValue Value = Style().FindStyleValueByName(PropertyName);
    // A name the style does not know is published; a known one only when it is not in the
    // not-published mask.
    if (Value < 0) return true;
    return (InternalGetNotPublishedStyleValues() & cxStyleValue(Value)) == 0;
}

// ---- layout ----

TRect TcxContainer::GetBorderExtent() {
    TcxContainerStyle& Active = ActiveStyle();
    TRect Result{0, 0, 0, 0};
    // A transparent border without a skin painter reserves 2 pixels on each side, even when the
    // style has no border.
    if (Active.TransparentBorder() && !FViewInfo->Painter) {
        Result = {2, 2, 2, 2};
    } else if (Active.HasBorder()) {
        if (FViewInfo->NativeStyle) {
            // Under native style the width is 2 on every side unless the border style is none, and
            // the style's edges are not consulted.
            const int W = FViewInfo->BorderStyle == cbsNone ? 0 : 2;
            Result = {W, W, W, W};
        } else {
            const int W = GetContainerBorderWidth(FViewInfo->BorderStyle);
            const TcxBorders Edges = Active.Edges();
            Result = {Edges & cxBorder(toolkit::base::bLeft) ? W : 0,
                      Edges & cxBorder(toolkit::base::bTop) ? W : 0,
                      Edges & cxBorder(toolkit::base::bRight) ? W : 0,
                      Edges & cxBorder(toolkit::base::bBottom) ? W : 0};
        }
    }
    // The shadow takes 3 pixels along the right and bottom only.
    if (HasShadow()) {
        Result.Right += 3;
        Result.Bottom += 3;
    }
    return Result;
}

// Adding the extent back to the client rect gives the control rect that CalculateViewInfo started
// from; it is then grown by the border width and handed to TrimRectByEdges with the active edges.
// The window region and the paint clip are both built from this rect.
TRect TcxContainer::GetVisibleBounds() {
    const TRect Extent = GetBorderExtent();
    TRect R = FViewInfo->ClientRect;
    R = {R.Left - Extent.Left, R.Top - Extent.Top, R.Right + Extent.Right,
         R.Bottom + Extent.Bottom};
    const int W = GetContainerBorderWidth(FViewInfo->BorderStyle);
    pg::InflateRect(R, W, W);
    TrimRectByEdges(R, W, ActiveStyle().Edges());
    return R;
}

// In place the whole client area is used; otherwise the shadow and any transparent border margin
// are taken off, so hovering over them does not make the control hot.
TRect TcxContainer::GetMouseTrackingBounds() {
    TRect R{0, 0, Width(), Height()};
    if (!IsInplace()) {
        if (FViewInfo->Shadow) {
            R.Right -= 3;
            R.Bottom -= 3;
        }
        TcxContainerStyle& Active = ActiveStyle();
        const bool Transparent = Active.TransparentBorder();
        if (!Active.HasBorder() && Transparent) {
            pg::InflateRect(R, -2, -2);
        } else if (FViewInfo->NativeStyle) {
            if (Transparent && FViewInfo->BorderStyle == cbsNone) pg::InflateRect(R, -2, -2);
        } else if (Transparent) {
            const int W = GetContainerBorderWidth(FViewInfo->BorderStyle);
            // A border width of 1 shrinks each side by 1 here, a width of 2 leaves the rect as it
            // is, before the edges trim it.
            pg::InflateRect(R, W - 2, W - 2);
            TrimRectByEdges(R, W, Active.Edges());
        }
    }
    // On a control too short for its margins the rect becomes empty, so no point falls inside it.
    if (R.Top > R.Bottom) R = {R.Left, 0, R.Right, 0};
    return R;
}

// The inner rect is where the inner control is placed and where children are aligned.
TRect TcxContainer::GetClientBounds() {
    return FViewInfo->InnerRect;
}

// P is in client coordinates; Hot says whether the hover test should run at all. The border width
// of the previous pass is kept to spot a narrower border.
void TcxContainer::CalculateViewInfo(pg::TPoint P, bool Hot) {
    TcxContainerViewInfo& V = *FViewInfo;
    V.NativeStyle = IsNativeStyle();
    V.Painter = Style().LookAndFeel().SkinPainter();
    const int OldBorderWidth = GetContainerBorderWidth(V.BorderStyle);
    auto CalculateState = [&] {
        TcxContainerState State;
        // Disabled wins over everything; in design mode the state is always normal, never focused.
        if (!Enabled())
            State = cstDisabled;
        else if (IsDesigning())
            State = cstNormal;
        else
            State = IsContainerFocused() ? cstFocused : cstNormal;
        // Stored before the hover test, so GetMouseTrackingBounds reads the view info with the
        // state that does not include hot.
        V.ContainerState = State;
        if (Hot && pg::PtInRect(GetMouseTrackingBounds(), P)) State |= cstHot;
        V.ContainerState = State;
        TcxContainerStyle& Active = InternalGetActiveStyle();
        // HotState is 0 when the active style does not hot-track, 2 when focused or hot, and 1
        // otherwise.
        V.HotState = !Active.HotTrack() ? 0 : (State & (cstFocused | cstHot)) ? 2 : 1;
        TcxContainerBorderStyle Border =
            V.NativeStyle ? Style().BorderStyle() : Active.BorderStyle();
        // Outside native style these two border styles are measured as single; the colour below
        // still reads the style's own border style.
        if (!V.NativeStyle && (Border == cbsUltraFlat || Border == cbsOffice11)) Border = cbsSingle;
        V.BorderStyle = Border;
    };
    CalculateState();
    // The active style may change with a narrower border: the hot bounds grew.
    if (!V.NativeStyle && GetContainerBorderWidth(V.BorderStyle) < OldBorderWidth) CalculateState();
    // Theme part and state are filled only under native style; otherwise they keep earlier values.
    if (V.NativeStyle) {
        V.ThemedObjectType = GetBackgroundThemedObjectType();
        V.NativePart = GetBackgroundNativePart();
        V.NativeState = GetBackgroundNativeState();
    }
    TcxContainerStyle& Active = InternalGetActiveStyle();
    V.Bounds = GetControlRect(*this);
    const TRect Extent = GetBorderExtent();
    // The client rect is the control rect minus the border extent; the inner rect starts out the
    // same.
    V.ClientRect = {V.Bounds.Left + Extent.Left, V.Bounds.Top + Extent.Top,
                    V.Bounds.Right - Extent.Right, V.Bounds.Bottom - Extent.Bottom};
    V.InnerRect = V.ClientRect;
    // A skin painter draws a one-pixel border whatever the style's width.
    V.BorderWidth = V.Painter ? 1 : GetContainerBorderWidth(V.BorderStyle);
    V.Edges = Active.Edges();
    V.Shadow = HasShadow();
    const TcxContainerBorderStyle StyleBorder = Active.BorderStyle();
    if (V.Painter) {
        V.BorderColor = V.Painter->DefaultEditorBorderColor();
    } else if (StyleBorder == cbsUltraFlat || StyleBorder == cbsOffice11) {
        // The highlight colour is used when focused, when hot with hot tracking, or in design mode
        // on an enabled control; otherwise the shadow colour.
        const bool Highlighted = (V.ContainerState & cstFocused) ||
                                 ((V.ContainerState & cstHot) && Active.HotTrack()) ||
                                 (IsDesigning() && Enabled());
        V.BorderColor = !Highlighted ? pg::clBtnShadow
                        : StyleBorder == cbsUltraFlat
                            ? pg::clHighlight
                            : toolkit::base::dxOffice11SelectedBorderColor();
    } else {
        V.BorderColor = Active.BorderColor();
    }
    // A disabled editor under visual styles is filled as the theme fills it, unless its style
    // was given a colour of its own.
    pg::COLORREF ThemeFill = 0;
    // The theme is asked only for a disabled native editor with no colour of its own; if the call
    // fails, the style's colour is used.
    if (V.NativeStyle && !Enabled() && !Active.IsValueAssigned(svColor) &&
        toolkit::base::GetThemeColor(
            toolkit::base::OpenTheme(
                static_cast<toolkit::base::TdxThemeClassKind>(V.ThemedObjectType)),
            V.NativePart, V.NativeState, TMT_FILLCOLOR, &ThemeFill) == pg::S_OK)
        V.SetBackgroundColor(static_cast<TColor>(ThemeFill));
    else
        V.SetBackgroundColor(Active.GetColor());
}

// Gives the inner control the calculated background colour and the active style's visible font.
void TcxContainer::AdjustInnerControl() {
    if (!FInnerControl) return;
    FInnerControl->SetColor(FViewInfo->BackgroundColor);
    FInnerControl->Font().Assign(ActiveStyle().GetVisibleFont());
}

// Nothing is moved when the inner control already has the inner rect.
void TcxContainer::AdjustInnerControlBounds() {
    if (!FInnerControl) return;
    const TRect R = FViewInfo->InnerRect;
    if (FInnerControl->BoundsRect() == R) return;
    // While the lock is set RefreshContainer returns at once, so moving the inner control cannot
    // start a nested refresh.
    FInnerControlBoundsLock = true;
    FInnerControl->SetBoundsRect(R);
    FInnerControlBoundsLock = false;
}

void TcxContainer::SetShadowRegion() {
    // Without a window there is nothing to give a region to.
    if (!HandleAllocated()) return;
    SetWindowShadowRegion(Handle(), GetVisibleBounds(), !CanHaveTransparentBorder(), TRect{},
                          FViewInfo->Shadow);
}

// ---- refreshing ----

bool TcxContainer::RefreshContainer(pg::TPoint P, int /*Button*/, pf::TShiftState Shift,
                                    bool /*IsMouseEvent*/) {
    // It always returns true, also when it is skipped while the bounds lock is held or while
    // destroying.
    if (FInnerControlBoundsLock || IsDestroyingOrLocked()) return true;
    // Marked first so that Paint does not recalculate without the hover point.
    FViewInfoCalculated = true;
    // Any key or mouse button in Shift turns hover off for this pass; for example, dragging with
    // the left button held never shows the hot style.
    CalculateViewInfo(P, Shift == 0 && ActiveStyle().HotTrack());
    AdjustInnerControlBounds();
    AdjustInnerControl();
    SetShadowRegion();
    if (HandleAllocated()) {
        // With an inner control InternalInvalidate is used rather than Invalidate, which also
        // invalidates the inner control.
        if (FInnerControl)
            InternalInvalidate(Handle(), GetControlRect(*this), FViewInfo->ClientRect, false);
        else
            Invalidate();
    }
    // Tracking starts only when hot, so that the container notices the mouse leaving it.
    if (FViewInfo->ContainerState & cstHot)
        toolkit::base::BeginMouseTracking(this, GetMouseTrackingBounds(), this);
    return true;
}

void TcxContainer::ShortRefreshContainer(bool IsMouseEvent) {
    // FRefreshLock keeps a refresh from starting inside another one.
    if (!HandleAllocated() || IsDestroyingOrLocked() || FRefreshLock) return;
    FRefreshLock = true;
    // (-1,-1) lies outside any tracking rect starting at 0, so a cursor that is elsewhere never
    // makes the control hot.
    pg::TPoint P{-1, -1};
    pg::TPoint Cursor;
    pw::GetCursorPos(&Cursor);
    if (WindowIsOrIsInside(Handle(), pw::WindowFromPoint(Cursor))) P = ScreenToClient(Cursor);
    // The last mouse shift is added so that a button still held from a press keeps hot tracking
    // off.
    RefreshContainer(P, 0, pf::KeyboardShiftState() | LastMouseShift, IsMouseEvent);
    FRefreshLock = false;
}

void TcxContainer::ContainerStyleChanged(TcxContainerStyle* /*Sender*/) {
    // Nothing is done while styles are rebuilt or while loading; Loaded runs it once afterwards.
    if (FIsCreating || (ComponentState() & pc::csLoading)) return;
    ShortRefreshContainer(false);
    // While set, ColorChanged and the font-change message do not write the values below back into
    // the style.
    FStyleChanging = true;
    // The style's colour is pushed unless the control follows its parent's colour and the style
    // has none of its own.
    if (!(ParentColor() && !Style().IsValueAssigned(svColor)))
        SetColor(Style().GetContainerColor());
    // Only a font of the style's own makes the control's font its own: another change of the
    // style (its border, say) leaves it following its parent.
    const bool WasParentFont = ParentFont();
    Font().Assign(Style().Font());
    FStyleChanging = false;
    if (Style().IsValueAssigned(svFont))
        SetParentFont(false);
    else if (WasParentFont && !ParentFont())
        SetParentFont(true);
}

// A colour set on the control itself goes into the style, whose change notice then refreshes the
// container.
void TcxContainer::ColorChanged() {
    // The platform hands the parent's colour down straight, with ParentColor still on: that
    // colour is not the style's own either.
    if (FStyleChanging || ParentColor()) {
        TcxControl::ColorChanged();
        ShortRefreshContainer(false);
    } else {
        Style().SetColor(Color());
    }
}

// Focus changes reach the container both here and through the posted message from the focus hook.
void TcxContainer::FocusChanged() {
    // The focus handler may free the container.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxControl::FocusChanged();
    if (!Link->Ref) return;
    ShortRefreshContainer(false);
}

void TcxContainer::Resize() {
    TcxControl::Resize();
    if (FIsCreating) return;
    // Clearing the lock lets this refresh run even when the resize arrives while a refresh is
    // under way.
    FRefreshLock = false;
    ShortRefreshContainer(false);
}

// The refresh is posted, so the first view calculation with a window runs once the message loop
// handles it.
void TcxContainer::CreateWnd() {
    TcxControl::CreateWnd();
    pc::PostMessage(Handle(), DXM_CONTAINERSETFOCUS, 0, 0);
}

// Clips the canvas to the same shape as the window region; when no region comes back the canvas is
// left unclipped.
void TcxContainer::SetVisibleBoundsClipRect() {
    if (std::unique_ptr<toolkit::base::TcxRegion> Region = CreateShadowRegion(
            GetVisibleBounds(), !CanHaveTransparentBorder(), TRect{}, FViewInfo->Shadow))
        Canvas().SetClipRegion(std::move(Region), toolkit::base::rgnIntersect);
}

void TcxContainer::Paint() {
    // A copy painted into another device context has no window region to clip it.
    const bool Copy = ControlState & pf::csPaintCopy;
    if (Copy) {
        Canvas().SaveClipRegion();
        SetVisibleBoundsClipRect();
    }
    // If nothing has calculated the view info yet, it is calculated here with no hover point.
    if (!FViewInfoCalculated) {
        FViewInfoCalculated = true;
        CalculateViewInfo({-1, -1}, false);
    }
    // A skin draws a border of one pixel, whatever the frame's width: the parent shows through
    // the rest of the frame.
    if (FViewInfo->Painter && ActiveStyle().HasBorder()) {
        toolkit::base::TcxCanvas& C = Canvas();
        TRect Inside = FViewInfo->ClientRect;
        pg::InflateRect(Inside, 1, 1);
        C.SaveClipRegion();
        C.ExcludeClipRect(Inside);
        toolkit::base::cxDrawTransparentControlBackground(this, C.Handle(), FViewInfo->Bounds);
        C.RestoreClipRegion();
    }
    // The view info draws the frame and background into the canvas.
    FViewInfo->Paint(Canvas());
    if (Copy) Canvas().RestoreClipRegion();
}

// ---- keys and focus ----

void TcxContainer::KeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    // The key handlers, and the validation the focus leaving by Tab runs, may free the container.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxControl::KeyDown(Key, Shift);
    if (!Link->Ref) return;
    // Only an unmodified or Shift+Tab, while the container has focus and MovesFocusOnTab allows
    // it, moves focus here.
    if (Key != pw::VK_TAB || (Shift & (pf::ssAlt | pf::ssCtrl)) || !IsContainerFocused() ||
        !MovesFocusOnTab())
        return;
    // The key is consumed so the inherited handling does not move focus a second time.
    Key = 0;
    // The inner control stands in the tab order for the container while it has the focus.
    if (pf::TCustomForm* Form = ParentForm()) {
        pf::TWinControl* Current =
            FInnerControl && Form->ActiveControl() == FInnerControl ? FInnerControl : this;
        Form->SelectNext(Current, !(Shift & pf::ssShift));
        // Selecting the next control runs validation and exit handlers, which may free the
        // container.
        if (!Link->Ref) return;
    }
    // If focus came back to the container window, it is passed on to the inner control.
    if (HandleAllocated() && pw::GetFocus() == Handle() && HasInnerHandle()) SetInnerControlFocus();
}

void TcxContainer::WndProc(pc::TMessage& Message) {
    switch (Message.Msg) {
    // Nothing is drawn in the non-client area; the frame is painted by the view info in the client
    // area.
    case pw::WM_NCPAINT:
        Message.Result = 0;
        return;
    case pw::WM_SETFOCUS:
        // An invisible container ignores focus.
        if (!Visible()) return;
        // Focus handed back from the inner control stays where the user put it.
        if (HandleAllocated() && HasInnerHandle() &&
            static_cast<pc::HWND>(Message.WParam) == FInnerControl->Handle()) {
            Message.Result = 0;
            return;
        }
        {
            // Entering tells the change handlers as the value shows anew; they may free the
            // control.
            auto Link = toolkit::base::cxAddObjectLink(this);
            TcxControl::WndProc(Message);
            if (!Link->Ref) return;
        }
        // After the inherited handling, focus is passed straight on to the inner control when it
        // can take it.
        if (HasInnerHandle() && FInnerControl->CanFocus()) FInnerControl->SetFocus();
        return;
    case pw::WM_KILLFOCUS:
        // Focus going to the container's own inner control is not treated as the container losing
        // focus.
        if (HasInnerHandle() && static_cast<pc::HWND>(Message.WParam) == FInnerControl->Handle()) {
            Message.Result = 0;
            return;
        }
        break;
    case pw::WM_KEYDOWN:
    case pw::WM_KEYUP:
    case pw::WM_CHAR:
        // Key messages sent to the container go to the inner control and return its result.
        if (HasInnerHandle()) {
            Message.Result = FInnerControl->Perform(Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        break;
    // Posted by the focus hook and by CreateWnd.
    case DXM_CONTAINERSETFOCUS:
        ShortRefreshContainer(false);
        return;
    case pw::WM_SETCURSOR:
        // The frame around the inner control shows the arrow, not the inner control's cursor.
        if (FInnerControl && HandleAllocated() &&
            static_cast<pc::HWND>(Message.WParam) == Handle() &&
            static_cast<std::int16_t>(Message.LParam & 0xFFFF) == pw::HTCLIENT) {
            pg::TPoint Cursor;
            pw::GetCursorPos(&Cursor);
            if (!pg::PtInRect(FViewInfo->InnerRect, ScreenToClient(Cursor))) {
                pw::SetCursor(pw::LoadCursor(pw::IDC_ARROW));
                Message.Result = 1;
                return;
            }
        }
        break;
    case pw::WM_WINDOWPOSCHANGING:
        // While destroying, window moves are answered without the inherited handling.
        if (IsDestroyingOrLocked()) {
            Message.Result = 0;
            return;
        }
        TcxControl::WndProc(Message);
        // If the container window holds focus after a move, the form is given the inner control as
        // its focused control.
        if (HandleAllocated() && pw::GetFocus() == Handle() && FInnerControl &&
            FInnerControl->CanFocus())
            if (pf::TCustomForm* Form = ParentForm()) Form->FocusControl(FInnerControl);
        return;
    case pw::WM_WINDOWPOSCHANGED:
        TcxControl::WndProc(Message);
        // A background that shows the parent must be redrawn wherever the control moves.
        if (!IsDestroyingOrLocked() && HasParentDependentBackground()) ShortRefreshContainer(false);
        return;
    case pw::WM_PAINT:
        // Under composition the window is painted through a buffer and the normal paint path is
        // skipped.
        if (BufferedPaintOnComposition && IsCompositionEnabled()) {
            PaintWindowBuffered(Handle());
            Message.Result = 0;
            return;
        }
        break;
    case DXM_BUFFEREDPAINTONGLASS:
        // Repaints only when a buffered repaint was asked for, then clears the request.
        if (FRepaintPending) {
            RepaintWindowBuffered(Handle());
            FRepaintPending = false;
        }
        return;
    case pf::CM_FONTCHANGED:
        // The font came from the style itself, so only the inner bounds and the view info need
        // updating.
        if (FStyleChanging) {
            TcxControl::WndProc(Message);
            AdjustInnerControlBounds();
            ShortRefreshContainer(false);
            return;
        }
        {
            // A font that reaches the container from its parent is not the style's own. One set
            // on the control itself (ParentFont is then off) is: left unassigned, the style would
            // fall back to the default font and throw it away.
            const bool WasAssigned = Style().AssignedValues() & cxStyleValue(svFont);
            Style().BeginUpdate();
            // SetFont marks the font as assigned; the mark is taken back when the font was not
            // assigned before and the control follows its parent's font.
            Style().SetFont(&Font());
            if (!WasAssigned && ParentFont())
                Style().SetAssignedValues(Style().AssignedValues() & ~cxStyleValue(svFont));
            Style().EndUpdate();
        }
        break;
    case pf::CM_PARENTFONTCHANGED: {
        const bool WasAssigned = Style().AssignedValues() & cxStyleValue(svFont);
        TcxControl::WndProc(Message);
        // A control with a font of its own has the style's font updated; the assigned mark is
        // cleared unless it was set before and the parent font is off.
        if (!ParentFont()) Style().UpdateFont();
        if (!WasAssigned || ParentFont())
            Style().SetAssignedValues(Style().AssignedValues() & ~cxStyleValue(svFont));
        return;
    }
    case pf::CM_PARENTCOLORCHANGED: {
        const bool WasAssigned = Style().AssignedValues() & cxStyleValue(svColor);
        TcxControl::WndProc(Message);
        // The colour's assigned mark is kept only when it was set before and the parent colour is
        // off; the container is refreshed if the style's colour now differs from the control's.
        if (!WasAssigned || ParentColor())
            Style().SetAssignedValues(Style().AssignedValues() & ~cxStyleValue(svColor));
        if (Style().GetColor() != Color()) ContainerStyleChanged(&Style());
        if (HasParentDependentBackground() && !ParentColor()) Invalidate();
        return;
    }
    case DXM_UPDATESCROLLBARS:
        // The system's scroll-bar information is not offered, so there is nothing to copy.
        return;
    case pf::CM_ENABLEDCHANGED:
        TcxControl::WndProc(Message);
        // Scroll bars laid over the inner control's (an inner list box's) follow the editor.
        for (int I = 0; I < ControlCount(); ++I)
            if (auto* Bar = dynamic_cast<toolkit::base::TcxScrollBar*>(Controls(I)))
                Bar->SetEnabled(Enabled());
        ShortRefreshContainer(false);
        return;
    case pf::CM_SYSCOLORCHANGE:
        TcxControl::WndProc(Message);
        ShortRefreshContainer(false);
        return;
    default:
        break;
    }
    TcxControl::WndProc(Message);
}

// ---- popup menu, cursor and scaling ----

// ---- child windows, tab order and dragging ----

void TcxContainer::LockAlignControls(bool Lock) {
    // The count never goes below zero, so an extra unlock is ignored.
    if (Lock)
        ++FAlignControlsLockCount;
    else if (FAlignControlsLockCount > 0)
        --FAlignControlsLockCount;
}

void TcxContainer::AdjustClientRect(TRect& Rect) {
    // Aligned children are placed inside the inner rect; while destroying, the rect is left as
    // given.
    if (!IsDestroyingOrLocked()) Rect = FViewInfo->InnerRect;
}

// Gives, in the control's own coordinates, the part of it that lies inside Region; IsEmpty is set
// when no side had to be cut. For example, bounds {0,0,100,20} in region {2,2,98,18} give
// {2,2,98,18} with IsEmpty false.
TcxContainer::TcxContainerInnerControlBounds
TcxContainer::GetInnerControlBounds(const TRect& Region, pf::TControl* Control) {
    TcxContainerInnerControlBounds Result;
    if (!Control) return Result;
    const TRect Bounds = Control->BoundsRect();
    const TRect Own{0, 0, Bounds.Width(), Bounds.Height()};
    Result.Rect = Own;
    if (Bounds.Left < Region.Left) Result.Rect.Left += Region.Left - Bounds.Left;
    if (Bounds.Top < Region.Top) Result.Rect.Top += Region.Top - Bounds.Top;
    if (Bounds.Right > Region.Right) Result.Rect.Right -= Bounds.Right - Region.Right;
    if (Bounds.Bottom > Region.Bottom) Result.Rect.Bottom -= Bounds.Bottom - Region.Bottom;
    Result.IsEmpty = Result.Rect == Own;
    return Result;
}

void TcxContainer::AlignControls(pf::TControl* AControl, TRect& Rect) {
    // A container that hosts child controls aligns them the usual way.
    if (HostsChildControls()) {
        TcxControl::AlignControls(AControl, Rect);
        return;
    }
    if (FAlignControlsLockCount > 0 || FIsCreating) return;
    if (!AControl) {
        TcxControl::AlignControls(AControl, Rect);
        return;
    }
    auto* Child = dynamic_cast<pf::TWinControl*>(AControl);
    if (!Child || !Child->HandleAllocated()) return;
    const TcxContainerInnerControlBounds Bounds = GetInnerControlBounds(Rect, Child);
    // The window region is left alone when the same control gives the same result as last time.
    if (Child == FInnerControlBoundsControl && Bounds.IsEmpty == FInnerControlBounds.IsEmpty &&
        (Bounds.IsEmpty || Bounds.Rect == FInnerControlBounds.Rect))
        return;
    // A null region takes the window region off the child; the last argument asks for a redraw.
    pg::HRGN Region = Bounds.IsEmpty ? pg::HRGN{} : pg::CreateRectRgnIndirect(Bounds.Rect);
    pw::SetWindowRgn(Child->Handle(), Region, 1);
    // Free notification follows the one control that was last clipped, so Notification can clear
    // it.
    if (FInnerControlBoundsControl && FInnerControlBoundsControl != Child)
        FInnerControlBoundsControl->RemoveFreeNotification(this);
    if (Child != FInnerControlBoundsControl) Child->FreeNotification(this);
    FInnerControlBoundsControl = Child;
    FInnerControlBounds = Bounds;
}

void TcxContainer::GetTabOrderList(std::vector<pf::TWinControl*>& List) {
    if (HostsChildControls()) {
        TcxControl::GetTabOrderList(List);
        return;
    }
    pf::TCustomForm* Form = ParentForm();
    // While the inner control is the form's active control it stands in the tab order in the
    // container's place.
    if (FInnerControl && Form && Form->ActiveControl() == FInnerControl && CanFocus()) {
        List.push_back(FInnerControl);
        std::erase(List, static_cast<pf::TWinControl*>(this));
    }
}

void TcxContainer::SetDragMode(pf::TDragMode Value) {
    // Drag mode and kind are copied to the inner control so that dragging starts from either one.
    TcxControl::SetDragMode(Value);
    if (FInnerControl) FInnerControl->SetDragMode(Value);
}

void TcxContainer::SetDragKind(pf::TDragKind Value) {
    TcxControl::SetDragKind(Value);
    if (FInnerControl) FInnerControl->SetDragKind(Value);
}

pf::drag::TDragImageList* TcxContainer::GetDragImages() {
    // Drag images come from the inner control when there is one.
    return FInnerControl ? FInnerControl->GetDragImages() : TcxControl::GetDragImages();
}

void TcxContainer::LockPopupMenu(bool Lock) {
    // Counts nested locks; while any is held DoContextPopup shows no menu.
    if (Lock)
        ++FPopupMenuLockCount;
    else if (FPopupMenuLockCount > 0)
        --FPopupMenuLockCount;
}

void TcxContainer::DoContextPopup(pg::TPoint MousePos, bool& Handled) {
    // A position of (-1,-1) skips the CanShowPopupMenu check; any other position must pass it.
    if (FPopupMenuLockCount > 0 ||
        (!(MousePos.X == -1 && MousePos.Y == -1) && !CanShowPopupMenu(MousePos))) {
        Handled = true;
        return;
    }
    TcxControl::DoContextPopup(MousePos, Handled);
}

void TcxContainer::CursorChanged() {
    TcxControl::CursorChanged();
    // The inner control shows the container's cursor.
    if (FInnerControl) FInnerControl->SetCursor(Cursor());
}

void TcxContainer::ChangeScale(int M, int D) {
    // Read before the inherited scaling, which clears the flags.
    const bool ScaleFont = M != D && M > 0 && D > 0 && Style().IsValueAssigned(svFont) &&
                           (!(ComponentState() & pc::csLoading) || (ScalingFlags & pf::sfFont));
    // The control's own font scaled there is not a font of the style's own: the style's is
    // scaled below.
    const bool WasStyleChanging = FStyleChanging;
    // With FStyleChanging set, the font change from the inherited scaling is not written into the
    // style.
    if (!ParentFont()) FStyleChanging = true;
    // A resize handler on the way may free the container.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxControl::ChangeScale(M, D);
    if (!Link->Ref) return;
    FStyleChanging = WasStyleChanging;
    if (ScaleFont) {
        if (Style().AssignedValues() & cxStyleValue(svFont)) {
            // The style's own font is scaled by M/D; for example, size 8 with M 144 and D 96
            // becomes 12.
            Style().Font().SetSize(toolkit::base::MulDiv(Style().Font().Size(), M, D));
        } else if (ComponentState() & pc::csLoading) {
            // While loading, a style without its own font has its style controller scaled instead.
            if (TcxStyleController* Controller = Style().StyleController())
                Controller->ChangeScale(M, D);
        }
        if (!Link->Ref) return;
    }
    // The inner control was scaled above as any child, its font too; it is the container's part,
    // with the container's font and in the place the container gives it.
    if (FInnerControl && M != D && M > 0 && D > 0 && !(ComponentState() & pc::csLoading)) {
        AdjustInnerControl();
        ShortRefreshContainer(false);
    }
}

void TcxContainer::Loaded() {
    TcxControl::Loaded();
    // Applies the loaded style once, since style changes are skipped while loading.
    ContainerStyleChanged(&Style());
}

void TcxContainer::Invalidate() {
    // Invalidating or updating the container also does so for the inner control.
    TcxControl::Invalidate();
    if (FInnerControl) FInnerControl->Invalidate();
}

void TcxContainer::Update() {
    TcxControl::Update();
    if (FInnerControl) FInnerControl->Update();
}

// ---- mouse ----

void TcxContainer::MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    // The mouse handlers may free the container.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // The inherited handler may free the container, so the link is checked before anything else is
    // touched.
    TcxControl::MouseDown(Button, Shift, X, Y);
    if (!Link->Ref) return;
    // Stored for ShortRefreshContainer, so the buttons held affect later refreshes too.
    LastMouseShift = Shift;
    // The button is passed offset by one so that 0 can mean no button, as MouseMove passes.
    RefreshContainer({X, Y}, static_cast<int>(Button) + 1, Shift, true);
}

void TcxContainer::MouseUp(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxControl::MouseUp(Button, Shift, X, Y);
    if (!Link->Ref) return;
    LastMouseShift = Shift;
    RefreshContainer({X, Y}, static_cast<int>(Button) + 1, Shift, true);
}

void TcxContainer::MouseMove(pf::TShiftState Shift, int X, int Y) {
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxControl::MouseMove(Shift, X, Y);
    if (!Link->Ref) return;
    RefreshContainer({X, Y}, 0, Shift, true);
    // The refresh may also free the container, so the link is checked again before tracking.
    if (!Link->Ref) return;
    toolkit::base::BeginMouseTracking(this, GetMouseTrackingBounds(), this);
}

void TcxContainer::MouseEnter(pf::TControl* AControl) {
    TcxControl::MouseEnter(AControl);
    // Tracking starts so that the mouse leaving is noticed and the hot look is cleared.
    ShortRefreshContainer(true);
    toolkit::base::BeginMouseTracking(this, GetMouseTrackingBounds(), this);
}

void TcxContainer::MouseLeave(pf::TControl* AControl) {
    TcxControl::MouseLeave(AControl);
    // No button is assumed held once the mouse has left.
    LastMouseShift = 0;
    ShortRefreshContainer(true);
    toolkit::base::EndMouseTracking(this);
}

void TcxContainer::MouseLeave() {
    // Leaving with no control named is treated the same as leaving through any control.
    MouseLeave(nullptr);
}

} // namespace toolkit::edit
