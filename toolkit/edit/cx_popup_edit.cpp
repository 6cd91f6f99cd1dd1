/*
 * Implements popup edit properties, the popup window and the editor whose drop-down shows a
 * control the properties name. On drop-down, InternalDropDown saves the control's parent, bounds,
 * alignment, visibility and form border, moves the control into the popup window and fills it.
 * Closing the popup or destroying the editor puts the control back. Two free-notification links
 * are kept: the properties forget a freed PopupControl, and the editor forgets a freed hosted
 * control. The hosted control can therefore differ from the current PopupControl. Published values
 * are stored only when they differ from the constructor defaults.
 */
#include "toolkit/edit/cx_popup_edit.h"

#include "toolkit/edit/editor_strings.h"

#include "toolkit/base/free_notificator.h"
#include "toolkit/base/resource_strings.h"

#include "platform/core/filer.h"

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

// ---- properties ----

const TcxCustomEditPropertiesClass& TcxCustomPopupEditProperties::ClassRef() {
    // Built once on first call, with the class name, parent class and constructor; the other
    // ClassRef functions follow the same pattern.
    static const TcxCustomEditPropertiesClass Class(
        "TcxCustomPopupEditProperties", &TcxCustomDropDownEditProperties::ClassRef(),
        pc::ConstructorOf<TcxCustomPopupEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxCustomPopupEditProperties::TcxCustomPopupEditProperties(pc::TPersistent* AOwner)
    : TcxCustomDropDownEditProperties(AOwner) {
    // DefinePublishedProperties compares against these values to decide what to store.
    FPopupAutoSize = true;
    FPopupMinHeight = 100;
    FPopupMinWidth = 100;
    FPopupHeight = 200;
    FPopupWidth = 250;
    FPopupSizeable = true;
}

TcxCustomPopupEditProperties::~TcxCustomPopupEditProperties() {
    // Drops the link so that a later free of the control does not reach destroyed properties.
    toolkit::base::cxRemoveFreeNotification(&FreeNotificator(), FPopupControl);
}

void TcxCustomPopupEditProperties::Assign(const pc::TPersistent* Source) {
    const auto* S = dynamic_cast<const TcxCustomPopupEditProperties*>(Source);
    // WithinUpdate groups the base copy and the control copy. A source that is not popup
    // properties copies only the base part.
    WithinUpdate([&] {
        TcxCustomDropDownEditProperties::Assign(Source);
        if (S) SetPopupControl(S->FPopupControl);
    });
}

std::unique_ptr<TcxCustomEditPopupWindow>
TcxCustomPopupEditProperties::CreatePopupWindow(TcxCustomDropDownEdit* AEdit) const {
    return std::make_unique<TcxPopupEditPopupWindow>(AEdit);
}

const pc::TComponentClass& TcxCustomPopupEditProperties::GetContainerClass() const {
    return TcxPopupEdit::ClassRef();
}

void TcxCustomPopupEditProperties::SetPopupControl(pf::TControl* Value) {
    // Setting the same control is a no-op and raises no Changed. Otherwise the notification link
    // moves from the old control to the new one.
    if (FPopupControl == Value) return;
    toolkit::base::cxRemoveFreeNotification(&FreeNotificator(), FPopupControl);
    FPopupControl = Value;
    toolkit::base::cxAddFreeNotification(&FreeNotificator(), FPopupControl);
    Changed();
}

void TcxCustomPopupEditProperties::FreeNotification(pc::TComponent* AComponent) {
    TcxCustomDropDownEditProperties::FreeNotification(AComponent);
    // A freed popup control is forgotten, and Changed tells observers.
    if (AComponent == FPopupControl) {
        FPopupControl = nullptr;
        Changed();
    }
}

const TcxCustomEditPropertiesClass& TcxPopupEditProperties::ClassRef() {
    static const TcxCustomEditPropertiesClass Class(
        "TcxPopupEditProperties", &TcxCustomPopupEditProperties::ClassRef(),
        pc::ConstructorOf<TcxPopupEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxPopupEditProperties::TcxPopupEditProperties(pc::TPersistent* AOwner)
    : TcxCustomPopupEditProperties(AOwner) {
    // Both flags default to true, so only false is stored.
    FImmediateDropDown = true;
    FImmediatePopup = true;
}

bool TcxPopupEditProperties::PublishesProperty(const std::string& Name) const {
    return IsMaskPublishedProperty(Name) || TcxCustomPopupEditProperties::PublishesProperty(Name);
}

void TcxPopupEditProperties::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomPopupEditProperties::DefinePublishedProperties(Filer);
    DefineDropDownPublishedProperties(Filer);
    // The last argument of each Define call says whether to store the value: true when it differs
    // from its default.
    Filer.DefineBoolean(
        "ImmediatePopup", ImmediatePopup(), [this](bool Value) { SetImmediatePopup(Value); },
        !ImmediatePopup());
    Filer.DefineBoolean(
        "PopupAutoSize", PopupAutoSize(), [this](bool Value) { SetPopupAutoSize(Value); },
        !PopupAutoSize());
    // PopupClientEdge and PopupSysPanelStyle are stored only when true.
    Filer.DefineBoolean(
        "PopupClientEdge", PopupClientEdge(), [this](bool Value) { SetPopupClientEdge(Value); },
        PopupClientEdge());
    // The reference is read back as a control; a component that is not a TControl becomes null.
    Filer.DefineReference(
        "PopupControl", PopupControl(),
        [this](pc::TComponent* Value) { SetPopupControl(dynamic_cast<pf::TControl*>(Value)); },
        PopupControl() != nullptr);
    // A size read before its minimum would be raised to the default minimum.
    Filer.DefineInteger(
        "PopupMinHeight", PopupMinHeight(),
        [this](std::int32_t Value) { SetPopupMinHeight(Value); }, PopupMinHeight() != 100);
    Filer.DefineInteger(
        "PopupMinWidth", PopupMinWidth(), [this](std::int32_t Value) { SetPopupMinWidth(Value); },
        PopupMinWidth() != 100);
    Filer.DefineInteger(
        "PopupHeight", PopupHeight(), [this](std::int32_t Value) { SetPopupHeight(Value); },
        PopupHeight() != 200);
    Filer.DefineBoolean(
        "PopupSizeable", PopupSizeable(), [this](bool Value) { SetPopupSizeable(Value); },
        !PopupSizeable());
    Filer.DefineBoolean(
        "PopupSysPanelStyle", PopupSysPanelStyle(),
        [this](bool Value) { SetPopupSysPanelStyle(Value); }, PopupSysPanelStyle());
    Filer.DefineInteger(
        "PopupWidth", PopupWidth(), [this](std::int32_t Value) { SetPopupWidth(Value); },
        PopupWidth() != 250);
    DefineMaskPublishedProperties(Filer);
}

// ---- popup window ----

void TcxPopupEditPopupWindowViewInfo::DrawBorder(TcxCanvas& Canvas, TRect R) {
    // The custom frame is drawn only for the flat style with no native style, painter or custom
    // draw handler. It has two one-pixel frames: the outer in the inactive border colour and the
    // inner in the button face colour.
    if (BorderStyle != epbsFlat || NativeStyle || Painter || OnCustomDrawBorder) {
        TcxCustomEditPopupWindowViewInfo::DrawBorder(Canvas, R);
        return;
    }
    Canvas.DrawComplexFrame(R, pg::clInactiveBorder, pg::clInactiveBorder);
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    Canvas.DrawComplexFrame(R, pg::clBtnFace, pg::clBtnFace);
}

TcxPopupEditPopupWindow::TcxPopupEditPopupWindow(TcxCustomEdit* AOwnerControl)
    : TcxCustomEditPopupWindow(AOwnerControl) {
    // The base made its own view info before this class's could be asked for.
    RecreateViewInfo();
}

TcxContainerViewInfoClass TcxPopupEditPopupWindow::GetViewInfoClass() {
    // The factory makes this class's view info, which carries the flat border drawing above.
    return [] { return std::make_unique<TcxPopupEditPopupWindowViewInfo>(); };
}

TSize TcxPopupEditPopupWindow::GetClientPreferredSize() {
    TSize Size{0, 0};
    // An owner that is not a popup edit, or an edit with no popup control, yields a size of 0 by
    // 0.
    if (auto* Edit = dynamic_cast<TcxCustomPopupEdit*>(OwnerControl()))
        Edit->GetPopupWindowClientPreferredSize(Size);
    return Size;
}

// ---- editor ----

const pc::TComponentClass& TcxCustomPopupEdit::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxCustomPopupEdit", &TcxCustomDropDownEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCustomPopupEdit>(AOwner); });
    return Class;
}

TcxCustomPopupEdit::TcxCustomPopupEdit(pc::TComponent* AOwner, bool AIsInplace,
                                       const TcxCustomEditPropertiesClass* APropertiesClass)
    : TcxCustomDropDownEdit(AOwner, AIsInplace,
                            APropertiesClass ? APropertiesClass
                                             : &TcxCustomPopupEditProperties::ClassRef()) {
    // A notificator separate from the properties' one, tracking only the hosted control.
    FHostedNotificator = std::make_unique<toolkit::base::TcxFreeNotificator>(nullptr);
    FHostedNotificator->OnFreeNotification = [this](pc::TComponent* AComponent) {
        if (AComponent == FHostedControl) FHostedControl = nullptr;
    };
}

TcxCustomPopupEdit::~TcxCustomPopupEdit() {
    // An editor destroyed while its popup shows first returns the control to its saved place, then
    // unlinks it.
    if (PopupWindow() && PopupWindow()->IsVisible()) RestorePopupControl();
    SetHostedControl(nullptr);
}

void TcxCustomPopupEdit::SetHostedControl(pf::TControl* Value) {
    if (FHostedControl == Value) return;
    toolkit::base::cxRemoveFreeNotification(FHostedNotificator.get(), FHostedControl);
    FHostedControl = Value;
    toolkit::base::cxAddFreeNotification(FHostedNotificator.get(), FHostedControl);
}

TcxCustomPopupEditProperties& TcxCustomPopupEdit::Properties() const {
    return static_cast<TcxCustomPopupEditProperties&>(TcxCustomDropDownEdit::Properties());
}

TcxCustomPopupEditProperties& TcxCustomPopupEdit::ActiveProperties() const {
    return static_cast<TcxCustomPopupEditProperties&>(TcxCustomDropDownEdit::ActiveProperties());
}

void TcxCustomPopupEdit::ClosePopupWithReason(pc::TObject*, TcxEditCloseUpReason AReason) {
    CloseUp(AReason);
}

void TcxCustomPopupEdit::GetPopupWindowClientPreferredSize(pg::TSize& Size) {
    if (pf::TControl* C = ActiveProperties().PopupControl()) Size = {C->Width(), C->Height()};
}

void TcxCustomPopupEdit::DoInitPopup() {
    pf::TControl* C = ActiveProperties().PopupControl();
    // Circular when the popup control is the popup window, the edit itself or any of the edit's
    // parents. In that case the call throws before the base setup.
    bool Circular = C && (C == PopupWindow() || C == this);
    for (pf::TWinControl* P = Parent(); C && P && !Circular; P = P->Parent())
        Circular = P == C;
    if (Circular)
        throw EcxEditError(
            toolkit::base::cxGetResourceString(cxSEditPopupCircularReferencingError));
    TcxCustomDropDownEdit::DoInitPopup();
}

pf::TWinControl* TcxCustomPopupEdit::GetPopupFocusedControl() {
    // Only a windowed popup control can take focus; any other gives null.
    return dynamic_cast<pf::TWinControl*>(ActiveProperties().PopupControl());
}

// The control in the popup, which PopupControl may no longer name by the time the popup shows.
void TcxCustomPopupEdit::PositionPopupWindowChilds(const TRect& R) {
    // Nothing is positioned when no control is hosted.
    if (pf::TControl* C = FHostedControl)
        C->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

void TcxCustomPopupEdit::SavePopupControlState() {
    pf::TControl* C = ActiveProperties().PopupControl();
    // PopupControl must be non-null here, as it is dereferenced. The saved state feeds
    // RestorePopupControl, and a form loses its border while hosted.
    SetHostedControl(C);
    FSavedAlign = C->Align();
    FSavedBounds = C->BoundsRect();
    FSavedParent = C->Parent();
    FSavedVisible = C->Visible();
    if (auto* Form = dynamic_cast<pf::TCustomForm*>(C)) {
        FSavedBorderStyle = Form->BorderStyle();
        Form->SetBorderStyle(pf::bsNone);
    }
}

void TcxCustomPopupEdit::RestorePopupControl() {
    pf::TControl* C = FHostedControl;
    // Cleared first so that a second call does nothing. The control is hidden before it is moved
    // back, then shown per its saved visibility.
    SetHostedControl(nullptr);
    if (!C) return;
    C->SetVisible(false);
    C->SetParent(FSavedParent);
    C->SetAlign(FSavedAlign);
    C->SetBoundsRect(FSavedBounds);
    C->SetVisible(FSavedVisible);
    if (auto* Form = dynamic_cast<pf::TCustomForm*>(C)) Form->SetBorderStyle(FSavedBorderStyle);
}

void TcxCustomPopupEdit::InternalDropDown() {
    pf::TControl* C = ActiveProperties().PopupControl();
    // State is saved before re-parenting so the original parent is recorded; client alignment is
    // set only after the base drop-down.
    SavePopupControlState();
    C->SetParent(PopupWindow());
    C->SetVisible(true);
    TcxCustomDropDownEdit::InternalDropDown();
    C->SetAlign(pf::alClient);
}

void TcxCustomPopupEdit::PopupWindowClosed() {
    // The control is put back before the base closing steps run.
    RestorePopupControl();
    TcxCustomDropDownEdit::PopupWindowClosed();
}

const pc::TComponentClass& TcxPopupEdit::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxPopupEdit", &TcxCustomPopupEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxPopupEdit>(AOwner); });
    return Class;
}

TcxPopupEdit::TcxPopupEdit(pc::TComponent* AOwner, bool AIsInplace)
    : TcxCustomPopupEdit(AOwner, AIsInplace, &TcxPopupEditProperties::ClassRef()) {}

TcxPopupEditProperties& TcxPopupEdit::Properties() const {
    return static_cast<TcxPopupEditProperties&>(TcxCustomPopupEdit::Properties());
}

void TcxPopupEdit::DefinePublishedProperties(platform::core::TFiler& Filer) {
    TcxCustomPopupEdit::DefinePublishedProperties(Filer);
    // After the base, publishes the control properties, the text and visibility.
    DefineControlProperties(Filer, false);
    DefineTextProperty(Filer);
    DefineVisible(Filer);
}

} // namespace toolkit::edit
