/*
 * Implements the drop-down editor on top of the mask edit. Its properties hold the popup settings.
 * Its view data decides when the drop-down button is drawn pressed. The editor opens and closes a
 * TcxCustomEditPopupWindow. Opening takes two steps: DropDown runs the init events, sizes and
 * places the popup, and posts CXM_POPUPWINDOW; PopupWindowShowed finishes once the popup is up.
 * Closing also takes two steps: CloseUp picks the lookup item and posts the value;
 * PopupWindowClosed stores a user-made size and then runs the finalize, close-up and post steps.
 * FIsPopupPressedHot keeps the press that closed the popup from opening it again. Handlers may
 * free the editor, so an object link is checked after each handler call.
 */
#include "toolkit/edit/cx_drop_down_edit.h"

#include "toolkit/edit/cx_inner_list_box.h"
#include "toolkit/edit/desktop_composition.h"

#include "platform/core/filer.h"
#include "platform/core/message_loop.h"
#include "platform/forms/graphics.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <algorithm>
#include <array>
#include <utility>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// The two tables undo each other. For example, taRightJustify (ordinal 1) maps to horizontal index
// 2, and HorzToAlignment[2] gives taRightJustify back; taCenter (2) maps to 1 and back.
constexpr std::uint8_t AlignmentToHorz[] = {0, 2, 1}; // taLeftJustify, taRightJustify, taCenter
constexpr pf::TAlignment HorzToAlignment[] = {pf::taLeftJustify, pf::taCenter, pf::taRightJustify};

// The unsigned cast makes bytes above 127 count as text. Enter (13), Escape (27) and Backspace (8)
// fall below 32, so they never open the popup by typing.
bool IsTextChar(char C) {
    return static_cast<unsigned char>(C) >= 32;
}

} // namespace

// ---- properties ----

const TcxCustomEditPropertiesClass& TcxCustomDropDownEditProperties::ClassRef() {
    // A function-local static, so the class record with its name, parent class and constructor is
    // built once, on the first call.
    static const TcxCustomEditPropertiesClass Class(
        "TcxCustomDropDownEditProperties", &TcxCustomMaskEditProperties::ClassRef(),
        pc::ConstructorOf<TcxCustomDropDownEditProperties, toolkit::base::TcxInterfacedPersistent,
                          pc::TPersistent*>());
    return Class;
}

TcxCustomDropDownEditProperties::TcxCustomDropDownEditProperties(pc::TPersistent* AOwner)
    : TcxCustomMaskEditProperties(AOwner) {
    // The update bracket keeps the button list from raising Changed mid-construction. The
    // drop-down index is read before the down button is added.
    BeginUpdate();
    FDropDownButtonIndex = GetDropDownButtonIndex();
    Buttons().Add().SetKind(bkDown);
    EndUpdate(false);
}

void TcxCustomDropDownEditProperties::Assign(const pc::TPersistent* Source) {
    // A source of another class gets only the mask-edit assignment. A drop-down source also has
    // its popup settings and events copied into the fields directly, bypassing the setters and
    // their clamping, inside one update.
    const auto* S = dynamic_cast<const TcxCustomDropDownEditProperties*>(Source);
    if (!S) {
        TcxCustomMaskEditProperties::Assign(Source);
        return;
    }
    WithinUpdate([&] {
        TcxCustomMaskEditProperties::Assign(Source);
        FDropDownButtonIndex = S->FDropDownButtonIndex;
        FImmediateDropDown = S->FImmediateDropDown;
        FImmediatePopup = S->FImmediatePopup;
        FShowDropDownButtonPressed = S->FShowDropDownButtonPressed;
        FPopupAutoSize = S->FPopupAutoSize;
        FPopupClientEdge = S->FPopupClientEdge;
        FPopupDirectionVertical = S->FPopupDirectionVertical;
        FPopupHorzAlignment = S->FPopupHorzAlignment;
        FPopupVertAlignment = S->FPopupVertAlignment;
        // The minimums first: the sizes are clamped to them.
        FPopupMinHeight = S->FPopupMinHeight;
        FPopupMinWidth = S->FPopupMinWidth;
        FPopupHeight = S->FPopupHeight;
        FPopupWidth = S->FPopupWidth;
        FPopupSizeable = S->FPopupSizeable;
        FPopupSysPanelStyle = S->FPopupSysPanelStyle;
        FPostPopupValueOnTab = S->FPostPopupValueOnTab;
        OnCloseQuery = S->OnCloseQuery;
        OnCloseUp = S->OnCloseUp;
        OnPopupClosed = S->OnPopupClosed;
        OnInitPopup = S->OnInitPopup;
        OnPopup = S->OnPopup;
    });
}

void TcxCustomDropDownEditProperties::Changed() {
    // FIsChanging makes a nested call return at once, so a change raised while the button's kind
    // is set here does not loop back.
    if (FIsChanging) return;
    FIsChanging = true;
    try {
        // The rule: a drop-down button with a glyph becomes bkGlyph, and a glyph button whose
        // glyph is gone goes back to bkDown. Other kinds are left as they are. An index out of
        // range skips all of it.
        if (FDropDownButtonIndex >= 0 && FDropDownButtonIndex < Buttons().Count()) {
            TcxEditButton& B = Buttons().Items(FDropDownButtonIndex);
            if (B.HasGlyph())
                B.SetKind(bkGlyph);
            else if (B.Kind() == bkGlyph)
                B.SetKind(bkDown);
        }
    } catch (...) {
        // The flag is cleared before rethrowing, so later calls to Changed are not shut out for
        // good.
        FIsChanging = false;
        throw;
    }
    FIsChanging = false;
    // The base Changed runs after the guard is lifted, so changes it raises are handled normally.
    TcxCustomMaskEditProperties::Changed();
}

std::unique_ptr<TcxCustomEditPopupWindow>
TcxCustomDropDownEditProperties::CreatePopupWindow(TcxCustomDropDownEdit* AEdit) const {
    // The factory for the popup. The editor calls it through its active properties when it creates
    // the popup.
    return std::make_unique<TcxCustomEditPopupWindow>(AEdit);
}

std::unique_ptr<TcxCustomEditViewData>
TcxCustomDropDownEditProperties::CreateViewData(TcxCustomEditStyle& AStyle, bool AIsInplace) {
    return std::make_unique<TcxCustomDropDownEditViewData>(*this, AStyle, AIsInplace);
}

const pc::TComponentClass& TcxCustomDropDownEditProperties::GetContainerClass() const {
    return TcxCustomDropDownEdit::ClassRef();
}

pf::TBitmap* TcxCustomDropDownEditProperties::ButtonGlyph() const {
    // Null when the index is out of range, for example -1 or after buttons were removed.
    if (FDropDownButtonIndex < 0 || FDropDownButtonIndex >= Buttons().Count()) return nullptr;
    return &Buttons().Items(FDropDownButtonIndex).Glyph();
}

void TcxCustomDropDownEditProperties::SetButtonGlyph(const pf::TBitmap* Value) {
    // Out of range, the glyph is dropped silently. Otherwise Changed turns the button into a glyph
    // button.
    if (FDropDownButtonIndex < 0 || FDropDownButtonIndex >= Buttons().Count()) return;
    Buttons().Items(FDropDownButtonIndex).SetGlyph(Value);
    Changed();
}

bool TcxCustomDropDownEditProperties::PublishesProperty(const std::string& Name) const {
    // Adds ImmediatePost to the names the base publishes.
    return Name == "ImmediatePost" || TcxCustomMaskEditProperties::PublishesProperty(Name);
}

void TcxCustomDropDownEditProperties::DefineDropDownPublishedProperties(pc::TFiler& Filer) {
    // The names follow the TAlignment ordinals (left 0, right 1, center 2). The chosen ordinal is
    // cast straight back to TAlignment.
    static constexpr std::array<const char*, 3> AlignmentNames{"taLeftJustify", "taRightJustify",
                                                               "taCenter"};
    // The glyph is read whole and then set, so that the button turns into a glyph button.
    const pf::TBitmap* Glyph = ButtonGlyph();
    // The last argument of each definition says whether the value is written. The glyph is written
    // only when present and non-empty, ImmediateDropDown only when false, PopupAlignment only when
    // not left-justified, and PostPopupValueOnTab only when true.
    Filer.DefineBinaryProperty(
        "ButtonGlyph.Data",
        [this](pc::TStream& Stream) {
            // The stream is read into a local bitmap and then passed to SetButtonGlyph. That call
            // runs Changed, which sets the button kind to bkGlyph.
            pf::TBitmap Read;
            Read.LoadFromStream(Stream);
            SetButtonGlyph(&Read);
        },
        [Glyph](pc::TStream& Stream) { Glyph->SaveToStream(Stream); }, Glyph && !Glyph->Empty());
    Filer.DefineBoolean(
        "ImmediateDropDown", FImmediateDropDown,
        [this](bool Value) { SetImmediateDropDown(Value); }, !FImmediateDropDown);
    Filer.DefineEnum(
        "PopupAlignment", PopupAlignment(), AlignmentNames,
        [this](int Value) { SetPopupAlignment(static_cast<pf::TAlignment>(Value)); },
        PopupAlignment() != pf::taLeftJustify);
    Filer.DefineBoolean(
        "PostPopupValueOnTab", FPostPopupValueOnTab,
        [this](bool Value) { SetPostPopupValueOnTab(Value); }, FPostPopupValueOnTab);
}

void TcxCustomDropDownEditProperties::SetShowDropDownButtonPressed(bool Value) {
    if (FShowDropDownButtonPressed == Value) return;
    FShowDropDownButtonPressed = Value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupAutoSize(bool Value) {
    if (FPopupAutoSize == Value) return;
    FPopupAutoSize = Value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupClientEdge(bool Value) {
    if (FPopupClientEdge == Value) return;
    FPopupClientEdge = Value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupDirectionVertical(bool Value) {
    if (FPopupDirectionVertical == Value) return;
    FPopupDirectionVertical = Value;
    Changed();
}

pf::TAlignment TcxCustomDropDownEditProperties::PopupAlignment() const {
    // Stored values above 2 are clamped to 2. For example, FPopupHorzAlignment 3 reads as
    // taRightJustify.
    return HorzToAlignment[std::min<int>(FPopupHorzAlignment, 2)];
}

void TcxCustomDropDownEditProperties::SetPopupAlignment(pf::TAlignment Value) {
    // The alignment ordinal indexes the table directly, so only values 0 to 2 are expected.
    const std::uint8_t Horz = AlignmentToHorz[Value];
    if (FPopupHorzAlignment == Horz) return;
    FPopupHorzAlignment = Horz;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupVertAlignment(std::uint8_t Value) {
    if (FPopupVertAlignment == Value) return;
    FPopupVertAlignment = Value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupHeight(int Value) {
    // Height is raised to the minimum. For example, with PopupMinHeight 100, setting 80 stores
    // 100.
    Value = std::max(Value, FPopupMinHeight);
    if (FPopupHeight == Value) return;
    FPopupHeight = Value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupMinHeight(int Value) {
    // A negative minimum becomes 0, and the height is raised along with it. For example, height
    // 150 with a new minimum of 200 becomes 200.
    Value = std::max(Value, 0);
    if (FPopupMinHeight == Value) return;
    FPopupMinHeight = Value;
    FPopupHeight = std::max(FPopupHeight, Value);
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupMinWidth(int Value) {
    Value = std::max(Value, 0);
    if (FPopupMinWidth == Value) return;
    FPopupMinWidth = Value;
    // A width of 0 is left alone: unlike the height, 0 is a meaning here, not a size.
    if (FPopupWidth != 0) FPopupWidth = std::max(FPopupWidth, Value);
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupWidth(int Value) {
    // 0 keeps its meaning (the editor's width); below it nothing is a width.
    Value = Value <= 0 ? 0 : std::max(Value, FPopupMinWidth);
    if (FPopupWidth == Value) return;
    FPopupWidth = Value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupSizeable(bool Value) {
    if (FPopupSizeable == Value) return;
    FPopupSizeable = Value;
    Changed();
}

void TcxCustomDropDownEditProperties::SetPopupSysPanelStyle(bool Value) {
    if (FPopupSysPanelStyle == Value) return;
    FPopupSysPanelStyle = Value;
    Changed();
}

// ---- view data ----

void TcxCustomDropDownEditViewData::Calculate(TcxCanvas& Canvas, const TRect& B, const TPoint& P,
                                              TcxMouseButton Button, pf::TShiftState Shift,
                                              TcxCustomEditViewInfo& V, bool IsMouseEvent) {
    // A container that is not a drop-down edit leaves IsDroppedDown and IsPopupPressedHot as they
    // were.
    if (auto* E = dynamic_cast<TcxCustomDropDownEdit*>(Edit)) {
        IsDroppedDown = E->DroppedDown();
        IsPopupPressedHot = E->IsPopupPressedHot();
    }
    auto& Props = static_cast<TcxCustomDropDownEditProperties&>(Properties);
    // The native drop-down button of a composed desktop stays down while its list is open.
    IsButtonPressedWhenOpen =
        Props.ShowDropDownButtonPressed() || (IsNativeStyleUsed() && IsCompositionEnabled());
    // The drop-down state is set before the base calculation, so everything it computes sees this
    // call's values.
    TcxCustomTextEditViewData::Calculate(Canvas, B, P, Button, Shift, V, IsMouseEvent);
    auto& TV = static_cast<TcxCustomTextEditViewInfo&>(V);
    TV.HasPopupWindow = IsDroppedDown;
    // The text is drawn inverted only for a focused, editable fixed list with an opaque background
    // and not in native composed style.
    TV.Inverted = Props.GetEditingStyle() == tesFixedList && Focused && !Props.ReadOnly() &&
                  !TV.TransparentBackground && !(IsNativeStyle && IsCompositionEnabled());
}

bool TcxCustomDropDownEditViewData::IsDropDownButton(TcxCustomEditViewInfo& V, int Index) const {
    const auto& P = static_cast<TcxCustomDropDownEditProperties&>(Properties);
    // ButtonsInfo is indexed by visible position, and its Index is the button's index in the
    // properties. That Index is compared with DropDownButtonIndex; a visible index out of range
    // gives false.
    return Index >= 0 && Index < V.ButtonCount() &&
           V.ButtonsInfo[static_cast<std::size_t>(Index)].Index == P.DropDownButtonIndex();
}

bool TcxCustomDropDownEditViewData::CanPressButton(TcxCustomEditViewInfo& V, int Index) {
    // While the popup is pressed-hot, the drop-down button cannot be pressed. This keeps the click
    // that closes the popup from reopening it.
    return !(IsPopupPressedHot && IsDropDownButton(V, Index));
}

bool TcxCustomDropDownEditViewData::IsButtonPressed(TcxCustomEditViewInfo& V, int Index) {
    if (TcxCustomTextEditViewData::IsButtonPressed(V, Index)) return true;
    // Besides a real press, the drop-down button shows pressed while the popup is open or
    // pressed-hot, when IsButtonPressedWhenOpen allows it.
    return Edit && (IsDroppedDown || IsPopupPressedHot) && IsButtonPressedWhenOpen &&
           IsDropDownButton(V, Index);
}

// ---- editor ----

const pc::TComponentClass& TcxCustomDropDownEdit::ClassRef() {
    // The component class record, with a factory that builds a standalone (not in-place) editor.
    static const pc::TComponentClass Class(
        "TcxCustomDropDownEdit", &TcxCustomMaskEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCustomDropDownEdit>(AOwner); });
    return Class;
}

TcxCustomDropDownEdit::TcxCustomDropDownEdit(pc::TComponent* AOwner, bool AIsInplace,
                                             const TcxCustomEditPropertiesClass* APropertiesClass)
    : TcxCustomMaskEdit(AOwner, AIsInplace,
                        APropertiesClass ? APropertiesClass
                                         : &TcxCustomDropDownEditProperties::ClassRef()) {
    // The popup look-and-feel must exist before CreatePopupWindow, which makes it the popup's
    // master. At design time no popup is created at all.
    RecreateViewInfo();
    FPopupControlsLookAndFeel = std::make_unique<TcxEditPopupControlLookAndFeel>(*this);
    FPopupControlsLookAndFeel->OnChanged = [this](toolkit::base::TcxLookAndFeel*,
                                                  toolkit::base::TcxLookAndFeelValues) {
        PopupControlsLookAndFeelChanged();
    };
    if (!(ComponentState() & pc::csDesigning)) CreatePopupWindow();
    // Seeds FEditData with the popup size from the active properties.
    InitializeEditData();
}

TcxCustomDropDownEdit::~TcxCustomDropDownEdit() {
    // Set first, so IsLookupNavigationAllowed refuses navigation during teardown.
    FDestroying = true;
    if (FPopupWindow) {
        // A queued opening that never showed still owes its closing.
        if (FPopupWindow->HandleAllocated() && IsShowMessageQueued()) {
            // The queued show message is removed, and PopupWindowClosed stands in for the closing
            // that will never come. This pairs the finished DoInitPopup with its finalize.
            KillMessages(FPopupWindow->Handle(), CXM_POPUPWINDOW, CXM_POPUPWINDOW);
            PopupWindowClosed();
        }
        // The handlers are cleared before CloseUp, so closing the popup cannot call back into the
        // editor being destroyed.
        FPopupWindow->OnClosed = nullptr;
        FPopupWindow->OnShowed = nullptr;
        FPopupWindow->CloseUp();
        FPopupWindow.reset();
    }
}

TcxCustomDropDownEditProperties& TcxCustomDropDownEdit::Properties() const {
    return static_cast<TcxCustomDropDownEditProperties&>(TcxCustomMaskEdit::Properties());
}

TcxCustomDropDownEditProperties& TcxCustomDropDownEdit::ActiveProperties() const {
    return static_cast<TcxCustomDropDownEditProperties&>(TcxCustomMaskEdit::ActiveProperties());
}

bool TcxCustomDropDownEdit::DroppedDown() {
    // True only while the popup is visible; a created popup or a queued show does not count.
    return FPopupWindow && FPopupWindow->IsVisible();
}

bool TcxCustomDropDownEdit::IsShowMessageQueued() {
    if (!FPopupWindow || !FPopupWindow->HandleAllocated()) return false;
    pw::MSG Pending{};
    // PM_NOREMOVE only looks: the show message stays queued for the popup to handle.
    return pc::PeekMessage(Pending, FPopupWindow->Handle(), CXM_POPUPWINDOW, CXM_POPUPWINDOW,
                           pc::PM_NOREMOVE);
}

void TcxCustomDropDownEdit::SetDroppedDown(bool Value) {
    if (DroppedDown() == Value) return;
    if (Value) {
        // A show already queued is not posted again, so repeated requests before the popup appears
        // open it once.
        if (!IsShowMessageQueued()) DropDown();
    } else {
        CloseUp(CloseReasonNone);
    }
}

void TcxCustomDropDownEdit::InitializeEditData() {
    // FEditData holds the in-place popup size and whether the user changed it. Here it resets to
    // the properties' sizes.
    FEditData.SizeChanged = false;
    FEditData.Width = ActiveProperties().PopupWidth();
    FEditData.Height = ActiveProperties().PopupHeight();
}

void TcxCustomDropDownEdit::CreatePopupWindow() {
    FPopupWindow = ActiveProperties().CreatePopupWindow(this);
    // The editor runs the popup from its own keys and the popup hooks: no loop of its own.
    FPopupWindow->ModalMode = false;
    FPopupWindow->Style().LookAndFeel().SetMasterLookAndFeel(FPopupControlsLookAndFeel.get());
    FPopupWindow->OnClosed = [this](pc::TObject*) { PopupWindowClosed(); };
    FPopupWindow->OnShowed = [this](pc::TObject*) { PopupWindowShowed(); };
    FPopupWindow->OnCloseQuery = [this](pc::TObject*, bool& CanClose) {
        CanClose = DoCloseQuery();
    };
}

bool TcxCustomDropDownEdit::DoCloseQuery() {
    // Both handlers may veto by clearing CanClose. The repository's handler is called only when
    // its properties differ from the editor's own.
    bool CanClose = true;
    // The popup handlers may free the editor: one freed hears no more of them.
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (Properties().OnCloseQuery) Properties().OnCloseQuery(this, CanClose);
    if (!Link->Ref) return CanClose;
    if (RepositoryItem() && &ActiveProperties() != &Properties() && ActiveProperties().OnCloseQuery)
        ActiveProperties().OnCloseQuery(this, CanClose);
    return CanClose;
}

// ---- opening ----

void TcxCustomDropDownEdit::DoInitPopup() {
    // Set before the handlers, so a DoFinalizePopup that follows, even when CanDropDown refuses,
    // has an opening to pair with.
    FIsPopupInitialized = true;
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (Properties().OnInitPopup) Properties().OnInitPopup(this);
    if (!Link->Ref) return;
    if (RepositoryItem() && ActiveProperties().OnInitPopup) ActiveProperties().OnInitPopup(this);
    if (!Link->Ref) return;
    // Lookup data is told of the drop-down only after both handlers ran and the editor survived
    // them.
    if (ActiveProperties().UseLookupData()) ILookupData().DropDown();
}

void TcxCustomDropDownEdit::DoFinalizePopup() {
    // Runs once per initialization. The flag is cleared before the handlers, so a reentrant call
    // from them returns at once.
    if (!FIsPopupInitialized) return;
    FIsPopupInitialized = false;
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (Properties().OnPopupClosed) Properties().OnPopupClosed(this);
    if (!Link->Ref) return;
    if (RepositoryItem() && ActiveProperties().OnPopupClosed)
        ActiveProperties().OnPopupClosed(this);
    if (!Link->Ref) return;
    if (ActiveProperties().UseLookupData()) ILookupData().CloseUp();
}

void TcxCustomDropDownEdit::PopupWindowShowing() {
    const TcxCustomDropDownEditProperties& P = ActiveProperties();
    // Only lookup popup editors at run time move their list box into the popup window.
    if (!P.UseLookupData() || !P.IsPopupEditor() || (ComponentState() & pc::csDesigning)) return;
    if (TcxCustomInnerListBox* List = ILookupData().GetListBox())
        List->SetParent(FPopupWindow.get());
}

void TcxCustomDropDownEdit::PositionPopupWindowChilds(const TRect& R) {
    // Lays out the lookup list in the given client rectangle of the popup.
    if (ActiveProperties().UseLookupData()) ILookupData().PositionList(R);
}

void TcxCustomDropDownEdit::DoPopup() {
    // Reset at each opening, so a close that sets no reason reports CloseReasonNone.
    FCloseReason = CloseReasonNone;
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (Properties().OnPopup) Properties().OnPopup(this);
    if (Link->Ref && RepositoryItem() && ActiveProperties().OnPopup)
        ActiveProperties().OnPopup(this);
}

void TcxCustomDropDownEdit::DoCloseUp() {
    // The edit framework hears the reason first (OnClosePopup), then the drop-down's own event.
    const int Reason = static_cast<int>(FCloseReason);
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (Properties().OnClosePopup) Properties().OnClosePopup(this, Reason);
    if (!Link->Ref) return;
    if (RepositoryItem() && &ActiveProperties() != &Properties() && ActiveProperties().OnClosePopup)
        ActiveProperties().OnClosePopup(this, Reason);
    if (!Link->Ref) return;
    if (Properties().OnCloseUp) Properties().OnCloseUp(this);
    if (!Link->Ref) return;
    if (RepositoryItem() && ActiveProperties().OnCloseUp) ActiveProperties().OnCloseUp(this);
}

void TcxCustomDropDownEdit::DropDown() {
    // Nothing opens without a visible editor window and a popup.
    if (!HandleAllocated() || !pw::IsWindowVisible(Handle()) || !FPopupWindow) return;
    auto Link = toolkit::base::cxAddObjectLink(this);
    DoInitPopup();
    if (!Link->Ref) return;
    // A refused drop-down still gets its finalize, which pairs the DoInitPopup above.
    if (!CanDropDown()) {
        DoFinalizePopup();
        return;
    }
    InternalDropDown();
    // The handle must exist before the post. Until the popup handles CXM_POPUPWINDOW,
    // IsShowMessageQueued reports the opening as pending and DroppedDown stays false.
    FPopupWindow->HandleNeeded();
    FPopupWindow->SetPopupFocusedControl(GetPopupFocusedControl());
    pc::PostMessage(FPopupWindow->Handle(), CXM_POPUPWINDOW, 0, 0);
}

pf::TWinControl* TcxCustomDropDownEdit::GetPopupFocusedControl() {
    // The popup is told to focus the inner text edit.
    return &InnerTextEdit();
}

void TcxCustomDropDownEdit::SetupPopupWindow() {
    TcxCustomDropDownEditProperties& P = ActiveProperties();
    TcxCustomEditPopupWindow& W = *FPopupWindow;
    W.OwnerParent = Parent();
    W.Direction =
        P.PopupDirectionVertical() ? toolkit::base::psVertical : toolkit::base::psHorizontal;
    // The alignment indexes are cast straight to the popup's enums, so both must keep the same
    // order.
    W.AlignHorz = static_cast<toolkit::base::TcxPopupHorzAlign>(P.PopupHorzAlignment());
    W.AlignVert = static_cast<toolkit::base::TcxPopupVertAlign>(P.PopupVertAlignment());
    W.ClientEdge = P.PopupClientEdge();
    W.MinHeight = P.PopupMinHeight();
    W.MinWidth = P.PopupMinWidth();
    W.AutoSize = P.PopupAutoSize();
    W.Sizeable = P.PopupSizeable();
    W.SysPanelStyle = P.PopupSysPanelStyle();
    // An in-place sizeable editor reopens at the size kept in FEditData from its last opening. All
    // others use the properties' sizes.
    if (IsInplace() && P.PopupSizeable()) {
        W.PreferredWidth = FEditData.Width;
        W.PreferredHeight = FEditData.Height;
    } else {
        W.PreferredWidth = P.PopupWidth();
        W.PreferredHeight = P.PopupHeight();
    }
    W.CloseButton = static_cast<TcxCustomEditStyle&>(Style()).PopupCloseButton();
    W.BorderStyle = EditViewInfo().PopupBorderStyle;
    W.NativeStyle = ViewInfo().NativeStyle;
    W.Shadow = ViewInfo().Shadow;
}

void TcxCustomDropDownEdit::InternalDropDown() {
    // Order matters: the list is moved into the popup, the settings are copied, and the size is
    // computed. The position is computed last because it depends on the size.
    FPopupWindow->SetCaptureFocus(ActiveProperties().PopupWindowCapturesFocus());
    PopupWindowShowing();
    SetupPopupWindow();
    // The popup's layout flag is held only across the size and position calculation and is cleared
    // before SetBounds applies the result.
    FPopupWindow->IsLayoutLocked = true;
    FPopupWindow->CalculateSize();
    const TPoint P = FPopupWindow->CalculatePosition();
    FPopupWindow->IsLayoutLocked = false;
    FPopupWindow->SetBounds(P.X, P.Y, FPopupWindow->Width(), FPopupWindow->Height());
    // The lookup list is placed in the client area of the popup's final bounds.
    PositionPopupWindowChilds(FPopupWindow->GetClientBounds());
}

void TcxCustomDropDownEdit::PopupWindowShowed() {
    // Placed again now that the popup is shown, since its client bounds may have changed while
    // showing.
    PositionPopupWindowChilds(FPopupWindow->GetClientBounds());
    auto Link = toolkit::base::cxAddObjectLink(this);
    DoPopup();
    if (!Link->Ref) return;
    UpdateDrawValue();
    Invalidate();
    // A popup that takes the keyboard from a search in progress opens its list on the item the
    // typed part (the text before the caret) begins.
    const TcxCustomDropDownEditProperties& P = ActiveProperties();
    if (P.UseLookupData() && LookupCompletionActive() && P.ImmediateDropDown() &&
        P.PopupWindowCapturesFocus()) {
        // The typed part runs up to the caret, so SelStart counts characters. For example, text
        // "Lond" with the caret at 4 searches "Lond"; a negative SelStart gives an empty string.
        std::string Typed = Text().substr(0, static_cast<std::size_t>(std::max(SelStart(), 0)));
        std::string Tail;
        ILookupData().Locate(Typed, Tail, false);
    }
    // Cleared at each showing, so the flag reports only sizing done during this opening.
    FPopupSizeChangedNow = false;
}

// ---- closing ----

void TcxCustomDropDownEdit::CloseUp(TcxEditCloseUpReason AReason) {
    // Closing a popup that is not open does nothing, not even setting the reason.
    if (!DroppedDown()) return;
    // The picked item's change handlers may free the editor with its popup.
    auto Link = toolkit::base::cxAddObjectLink(this);
    WithChangeEventsLocked([&] {
        // Tab, Toggle and Accept pick the lookup item and may post the value. Cancel and None
        // close without either.
        const bool Accepts = AReason == CloseReasonTab || AReason == CloseReasonToggle ||
                             AReason == CloseReasonAccept;
        if (Accepts && ActiveProperties().UseLookupData()) {
            const Variant OldKey = ILookupData().GetCurrentKey();
            const bool WasModified = Modified();
            {
                TLookupDrivenScope Driven(*this);
                ILookupData().SelectItem();
            }
            if (!Link->Ref) return;
            // A value-changed event fires only when the editor was already modified and the
            // selected key differs from the old one; VarEqualsExact compares them exactly.
            if (WasModified && !VarEqualsExact(OldKey, ILookupData().GetCurrentKey()))
                DoEditValueChanged();
            if (!Link->Ref) return;
        }
        // Immediate posting needs an accepting reason, a modified value and a data binding that
        // can take it.
        if (Accepts && ActiveProperties().ImmediatePost() && Modified() &&
            DataBinding().CanPostEditorValue())
            InternalPostEditValue(true);
    });
    if (!Link->Ref) return;
    // Set just before the popup closes, so the close-up events that follow report this reason.
    FCloseReason = AReason;
    FPopupWindow->CloseUp();
}

void TcxCustomDropDownEdit::PopupWindowClosed() {
    TcxCustomDropDownEditProperties& P = ActiveProperties();
    // A size the user dragged during this opening is kept. An in-place editor keeps it in
    // FEditData. A standalone one writes it through the property setters, so the size is clamped
    // to the minimums again.
    if (P.PopupSizeable() && FPopupSizeChangedNow) {
        if (IsInplace()) {
            FEditData.SizeChanged = true;
            FEditData.Width = FPopupWindow->Width();
            FEditData.Height = FPopupWindow->Height();
        } else {
            P.BeginUpdate();
            P.SetPopupWidth(FPopupWindow->Width());
            P.SetPopupHeight(FPopupWindow->Height());
            P.EndUpdate(false);
        }
    }
    // The close-up handlers may free the editor (with its popup).
    auto Link = toolkit::base::cxAddObjectLink(this);
    DoFinalizePopup();
    if (!Link->Ref) return;
    // A fixed list shows its whole text selected after closing.
    if (EditingStyle() == tesFixedList) SelectAll();
    DoCloseUp();
    if (!Link->Ref) return;
    WithChangeEventsLocked([&] {
        // ValidateEdit runs before the post and may free the editor, so the link is checked once
        // more before posting.
        if (ActiveProperties().ImmediatePost() && Modified() &&
            DataBinding().CanPostEditorValue() && ValidateEdit(false) && Link->Ref)
            InternalPostEditValue(false);
    });
    if (!Link->Ref) return;
    // With the focus gone, the pressed-hot state is recomputed now. A focused editor leaves that
    // to its mouse-up or key handling.
    if (!IsContainerFocused()) RecomputePopupPressedHot();
    Invalidate();
}

void TcxCustomDropDownEdit::PopupWindowSized() {
    // FPopupSizeChanged lasts across openings and reaches FEditData in Deactivate.
    // FPopupSizeChangedNow is reset at each showing.
    FPopupSizeChanged = true;
    FPopupSizeChangedNow = true;
}

TRect TcxCustomDropDownEdit::GetPopupOwnerBounds() {
    TRect R = BoundsRect();
    // The shadow adds 3 pixels on the right, so the popup lines up with the editor's painted
    // extent.
    if (ViewInfo().Shadow) R.Right += 3;
    return R;
}

void TcxCustomDropDownEdit::RecomputePopupPressedHot() {
    // Pressed-hot needs an open popup and a hot container. Once closed, it is always false.
    FIsPopupPressedHot = DroppedDown() && (ViewInfo().ContainerState & cstHot) != 0;
}

void TcxCustomDropDownEdit::RecomputePopupPressedHotAfterKey() {
    const bool Was = FIsPopupPressedHot;
    RecomputePopupPressedHot();
    // The container is repainted only when the state actually changed.
    if (FIsPopupPressedHot != Was) ShortRefreshContainer(false);
}

// ---- keys ----

void TcxCustomDropDownEdit::DoEditKeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    const bool Alt = (Shift & pf::ssAlt) != 0;
    // Alt+Up, Alt+Down and F4 without Alt toggle the popup. Closing this way uses
    // CloseReasonToggle, which accepts the value. The key is consumed either way.
    if (((Key == pw::VK_UP || Key == pw::VK_DOWN) && Alt) || (Key == pw::VK_F4 && !Alt)) {
        if (DroppedDown()) {
            // The close-up handlers may free the editor.
            auto Link = toolkit::base::cxAddObjectLink(this);
            CloseUp(CloseReasonToggle);
            if (!Link->Ref) {
                Key = 0;
                return;
            }
            // No press closed it: the next press on the drop-down button opens it again.
            RecomputePopupPressedHotAfterKey();
        } else {
            SetDroppedDown(true);
        }
        Key = 0;
        return;
    }
    if ((Key == pw::VK_RETURN || Key == pw::VK_ESCAPE) && !Alt && DroppedDown()) {
        // Remembers the character the key will also produce, so DoEditKeyPress drops the matching
        // character instead of typing it.
        FKeyClosedPopup = Key == pw::VK_RETURN ? '\r' : '\x1B';
        auto Link = toolkit::base::cxAddObjectLink(this);
        if (Key == pw::VK_ESCAPE) {
            CloseUp(CloseReasonCancel);
        } else {
            // The editing check may free the editor, popup and all.
            const bool Accepts = DoEditing();
            // Enter accepts only if DoEditing allows editing. Otherwise the popup closes as a
            // cancel.
            if (Link->Ref) CloseUp(Accepts ? CloseReasonAccept : CloseReasonCancel);
        }
        if (!Link->Ref) {
            Key = 0;
            return;
        }
        // The popup may stay open, for example after a close query vetoed the close. Then the
        // remembered key is forgotten and the key goes to the base handler.
        if (!DroppedDown()) {
            // No press closed it: the next press on the drop-down button opens it again.
            RecomputePopupPressedHotAfterKey();
            if (Key == pw::VK_ESCAPE) pw::ReleaseCapture();
            Key = 0;
            return;
        }
        FKeyClosedPopup = 0;
    }
    TcxCustomMaskEdit::DoEditKeyDown(Key, Shift);
}

void TcxCustomDropDownEdit::DoEditKeyPress(char& Key) {
    // The character of the key that closed the popup is swallowed once. Any other key clears the
    // memory.
    if (FKeyClosedPopup != 0 && Key == FKeyClosedPopup) {
        FKeyClosedPopup = 0;
        Key = 0;
        return;
    }
    FKeyClosedPopup = 0;
    TcxCustomDropDownEditProperties& P = ActiveProperties();
    // With ImmediateDropDown, a printable character opens the popup first.
    if (IsTextChar(Key) && P.ImmediateDropDown() && !DroppedDown()) {
        // The popup handlers may free the editor as it opens: the character goes nowhere.
        auto Link = toolkit::base::cxAddObjectLink(this);
        SetDroppedDown(true);
        if (!Link->Ref) {
            Key = 0;
            return;
        }
    }
    // A popup that takes the focus gets the character by a post. Both messages go to the same
    // window, so it arrives after the queued show message. Enter is never forwarded.
    if (P.PopupWindowCapturesFocus() && Key != '\r' && CanDropDown() && GetPopupFocusedControl() &&
        FPopupWindow && FPopupWindow->HandleAllocated()) {
        pc::PostMessage(FPopupWindow->Handle(), CM_POPUPPROCESSCHAR,
                        static_cast<unsigned char>(Key), 0);
        Key = 0;
        return;
    }
    TcxCustomMaskEdit::DoEditKeyPress(Key);
}

void TcxCustomDropDownEdit::DoEditProcessTab(pf::TShiftState Shift) {
    // With PostPopupValueOnTab, Tab accepts the popup value before the base moves the focus.
    if (DroppedDown() && ActiveProperties().PostPopupValueOnTab()) {
        auto Link = toolkit::base::cxAddObjectLink(this);
        CloseUp(CloseReasonTab);
        if (!Link->Ref) return;
    }
    TcxCustomMaskEdit::DoEditProcessTab(Shift);
}

bool TcxCustomDropDownEdit::TabsNeeded() {
    // While the popup is open and Tab posts its value, the editor asks to receive Tab.
    return TcxCustomMaskEdit::TabsNeeded() ||
           (DroppedDown() && ActiveProperties().PostPopupValueOnTab());
}

bool TcxCustomDropDownEdit::CanSendActivationKey(char Key) {
    const TcxCustomDropDownEditProperties& P = ActiveProperties();
    // Returns false only when both ImmediateDropDown and focus capture are on and the key is not
    // Enter. Such a key goes to the popup instead of the editor.
    if (!P.ImmediateDropDown() || !P.PopupWindowCapturesFocus()) return true;
    return Key == '\r';
}

bool TcxCustomDropDownEdit::IsClickKey(pf::WORD Key, pf::TShiftState Shift) {
    if (TcxCustomMaskEdit::IsClickKey(Key, Shift)) return true;
    if (!IsInplace() || !DroppedDown()) return false;
    // In place with the popup open, Alt and Ctrl chords always count as click keys.
    if (Shift & (pf::ssAlt | pf::ssCtrl)) return true;
    // Keys that type no character belong to the popup.
    const bool Types = (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z') ||
                       Key == pw::VK_SPACE || (Key >= 0xBA && Key <= 0xE2);
    return !Types;
}

// ---- activation, mouse and focus ----

void TcxCustomDropDownEdit::Activate() {
    // The change handlers told as the editor activates may free it.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomMaskEdit::Activate();
    if (!Link->Ref) return;
    // Restores the flag from FEditData, but only while the popup is sizeable.
    FPopupSizeChanged = FEditData.SizeChanged && ActiveProperties().PopupSizeable();
    if (ActiveProperties().ImmediatePopup()) SetDroppedDown(true);
}

void TcxCustomDropDownEdit::ActivateByKey(char Key) {
    // The change handlers told as the editor activates may free it.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomMaskEdit::ActivateByKey(Key);
    if (!Link->Ref) return;
    const TcxCustomDropDownEditProperties& P = ActiveProperties();
    // The popup opens here only without ImmediatePopup. Then, for example, 'a' with
    // ImmediateDropDown and focus capture opens the popup and is posted to it below.
    if (IsTextChar(Key) && P.ImmediateDropDown() && !P.ImmediatePopup() &&
        !CanSendActivationKey(Key)) {
        // The popup handlers may free the editor as it opens.
        SetDroppedDown(true);
        if (!Link->Ref) return;
    }
    if (!CanSendActivationKey(Key) && CanDropDown() && GetPopupFocusedControl() && FPopupWindow &&
        FPopupWindow->HandleAllocated())
        pc::PostMessage(FPopupWindow->Handle(), CM_POPUPPROCESSCHAR,
                        static_cast<unsigned char>(Key), 0);
}

void TcxCustomDropDownEdit::ActivateByMouse(pf::TShiftState Shift, int X, int Y) {
    // The change handlers told as the editor activates may free it.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // While the base activates the editor by mouse, DropDownOnClickAt returns at once, so the
    // activating click does not also drop the popup.
    FIsActivatingByMouse = true;
    try {
        TcxCustomMaskEdit::ActivateByMouse(Shift, X, Y);
    } catch (...) {
        // The flag is reset only on a live editor, even when an exception passes through.
        if (Link->Ref) FIsActivatingByMouse = false;
        throw;
    }
    if (Link->Ref) FIsActivatingByMouse = false;
}

bool TcxCustomDropDownEdit::Deactivate() {
    // Deactivation closes without accepting and hands the sizing flag to FEditData, where Activate
    // reads it back.
    CloseUp(CloseReasonNone);
    FEditData.SizeChanged = FPopupSizeChanged;
    RecomputePopupPressedHot();
    return TcxCustomMaskEdit::Deactivate();
}

void TcxCustomDropDownEdit::DoButtonDown(int AButtonVisibleIndex) {
    TcxCustomMaskEdit::DoButtonDown(AButtonVisibleIndex);
    // A button shown pressed while the popup was open counts as pressed by the press that closed
    // the popup on its way: that press opens nothing.
    const TcxCustomEditViewInfo& V = EditViewInfo();
    // Only a press on the drop-down button opens the popup. A visible index out of range opens
    // nothing.
    if (AButtonVisibleIndex >= 0 && AButtonVisibleIndex < V.ButtonCount() &&
        V.ButtonsInfo[static_cast<std::size_t>(AButtonVisibleIndex)].Index ==
            ActiveProperties().DropDownButtonIndex() &&
        !FIsPopupPressedHot)
        SetDroppedDown(true);
}

void TcxCustomDropDownEdit::MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X,
                                      int Y) {
    TcxCustomMaskEdit::MouseDown(Button, Shift, X, Y);
    // A left press anywhere may open the popup through DropDownOnClickAt.
    if (Button == pf::mbLeft) DropDownOnClickAt({X, Y});
}

void TcxCustomDropDownEdit::MouseUp(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomMaskEdit::MouseUp(Button, Shift, X, Y);
    if (!Link->Ref || Button != pf::mbLeft) return;
    // The press that closed the popup is over: the drop-down button shows as it is now, and the
    // next press on a closed editor opens it.
    const bool Was = FIsPopupPressedHot;
    RecomputePopupPressedHot();
    if (FIsPopupPressedHot != Was) ShortRefreshContainer(false);
}

void TcxCustomDropDownEdit::DropDownOnClickAt(TPoint P) {
    if (FIsActivatingByMouse) return;
    // Needs DropDownOnClick, a point inside the client rectangle, a closed and not pressed-hot
    // popup, and an editor that takes a click.
    if (ActiveProperties().DropDownOnClick() && pg::PtInRect(ViewInfo().ClientRect, P) &&
        !DroppedDown() && !FIsPopupPressedHot && MayFocusOnClick())
        SetDroppedDown(true);
}

bool TcxCustomDropDownEdit::MayFocusOnClick() {
    // The container's own answer is false once its inner edit has the focus or the click; the
    // editor as a whole may still take a click.
    return toolkit::base::TcxControl::CanFocusOnClick();
}

bool TcxCustomDropDownEdit::DoMouseWheel(pf::TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // The mouse-wheel handlers and the editing check may free the editor: it took the turn.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // A turn the base took, or one that freed the editor, reports as handled.
    if (TcxCustomMaskEdit::DoMouseWheel(Shift, WheelDelta, MousePos) || !Link->Ref) return true;
    if (!IsLookupNavigationAllowed(lnkWheel) || !DroppedDown() ||
        !ActiveProperties().UseLookupData() || ILookupData().IsEmpty())
        return false;
    if (TcxCustomInnerListBox* List = ILookupData().GetListBox(); List && List->HandleAllocated())
        pc::SendMessage(List->Handle(), pw::WM_MOUSEWHEEL, pw::MAKEWPARAM(0, WheelDelta),
                        pw::MAKELPARAM(MousePos.X, MousePos.Y));
    return true;
}

bool TcxCustomDropDownEdit::RefreshContainer(TPoint P, int Button, pf::TShiftState Shift,
                                             bool IsMouseEvent) {
    const bool Result = TcxCustomMaskEdit::RefreshContainer(P, Button, Shift, IsMouseEvent);
    // A left press keeps what the popup's state was before it: the press that closed the popup
    // on its way to the editor must not count as one on a closed editor and open it again.
    if (!(IsMouseEvent && Button == cxmbLeft)) RecomputePopupPressedHot();
    // Keeps the popup's look-and-feel in step with the editor's after every refresh.
    if (FPopupControlsLookAndFeel) FPopupControlsLookAndFeel->Synchronize();
    return Result;
}

void TcxCustomDropDownEdit::ContainerStyleChanged(TcxContainerStyle* Sender) {
    TcxCustomMaskEdit::ContainerStyleChanged(Sender);
    // Called while the base is made and freed too, when the popup's look-and-feel is not there.
    if (FPopupControlsLookAndFeel) FPopupControlsLookAndFeel->Synchronize();
}

bool TcxCustomDropDownEdit::IsLookupNavigationAllowed(TcxLookupNavigationKind Kind) {
    // False during destruction; a standalone editor always allows navigation.
    if (FDestroying) return false;
    if (!IsInplace()) return true;
    // In a host's cell the arrows move between cells once the host has activated the editor;
    // the wheel is the editor's.
    return Kind == lnkWheel || !IsActivated() || DroppedDown();
}

void TcxCustomDropDownEdit::FocusChanged() {
    // The validation the focus leaving runs may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomMaskEdit::FocusChanged();
    if (!Link->Ref) return;
    // Closing on a focus lost is the inner edit's (InnerEditWindowMessage) and DoExit's.
    if (!IsContainerFocused()) RecomputePopupPressedHot();
}

void TcxCustomDropDownEdit::InnerEditWindowMessage(pc::TMessage& Message) {
    TcxCustomMaskEdit::InnerEditWindowMessage(Message);
    if (Message.Msg == pf::CM_HINTSHOW) {
        // No hint over the inner edit while the popup is open.
        if (DroppedDown()) Message.Result = 1;
        return;
    }
    if (Message.Msg == pw::WM_LBUTTONDOWN) {
        // The inner edit keeps the click: the editor sees it where the text lies.
        const TPoint P = pw::LParamToPoint(Message.LParam);
        const pf::TWinControl& Inner = InnerTextEdit();
        // The click point is turned from inner-edit to editor coordinates. For example, (5, 3) in
        // an inner edit at (2, 2) becomes (7, 5).
        DropDownOnClickAt({P.X + Inner.Left(), P.Y + Inner.Top()});
        return;
    }
    if (Message.Msg != pw::WM_KILLFOCUS || !DroppedDown() || (ComponentState() & pc::csDestroying))
        return;
    // For WM_KILLFOCUS, wParam is the window gaining the focus. The popup stays open when that
    // window is null, inside the popup, or the editor itself.
    const HWND Focus = static_cast<HWND>(Message.WParam);
    if (Focus == pw::NullHWnd || FPopupWindow->HasWindow(Focus) ||
        (HandleAllocated() && Focus == Handle()))
        return;
    CloseUp(CloseReasonNone);
    RecomputePopupPressedHot();
}

void TcxCustomDropDownEdit::DoExit() {
    const HWND Focus = pw::GetFocus();
    // Leaving closes the popup without accepting, unless the focus moved into the popup.
    if (DroppedDown() && !(Focus != pw::NullHWnd && FPopupWindow->HasWindow(Focus))) {
        // The picked item's change handlers may free the editor.
        auto Link = toolkit::base::cxAddObjectLink(this);
        CloseUp(CloseReasonNone);
        if (!Link->Ref) return;
    }
    TcxCustomMaskEdit::DoExit();
}

void TcxCustomDropDownEdit::DestroyWnd() {
    // The popup goes before the window it drops from; a queued opening goes with its handle.
    if (FPopupWindow) {
        // Closed and finalized first. Destroying the popup's handle also drops a show message
        // still queued for it.
        CloseUp(CloseReasonNone);
        DoFinalizePopup();
        if (FPopupWindow->HandleAllocated()) FPopupWindow->DestroyPopupHandle();
    }
    TcxCustomMaskEdit::DestroyWnd();
}

void TcxCustomDropDownEdit::PropertiesChanged(TcxCustomEditProperties* Sender) {
    // A popup that is no longer sizeable forgets its user-made size.
    if (!ActiveProperties().PopupSizeable()) FPopupSizeChanged = false;
    // An open popup takes the new settings at once.
    if (DroppedDown()) SetupPopupWindow();
    TcxCustomMaskEdit::PropertiesChanged(Sender);
}

void TcxCustomDropDownEdit::PasteFromClipboard() {
    // An unfocused editor pastes without opening anything.
    if (!IsContainerFocused()) {
        TcxCustomMaskEdit::PasteFromClipboard();
        return;
    }
    const std::string Before = Text();
    TcxCustomMaskEdit::PasteFromClipboard();
    // A paste that changed the text opens the popup under ImmediateDropDown. The lookup sync is
    // posted, so it runs after the paste and the opening are done.
    if (Text() != Before && ActiveProperties().ImmediateDropDown() && !DroppedDown()) {
        SetDroppedDown(true);
        if (ActiveProperties().UseLookupData() && HandleAllocated())
            pc::PostMessage(Handle(), CM_DROPDOWNLOOKUPSYNC, 0, 0);
    }
}

void TcxCustomDropDownEdit::WndProc(pc::TMessage& Message) {
    if (Message.Msg == CM_DROPDOWNLOOKUPSYNC) {
        // The list follows the pasted text; the text stays as pasted.
        if (ActiveProperties().UseLookupData()) ILookupData().TextChanged();
        return;
    }
    TcxCustomMaskEdit::WndProc(Message);
    // The open popup is what the user looks at: no hint over its editor.
    if (Message.Msg == pf::CM_HINTSHOW && DroppedDown()) Message.Result = 1;
}

platform::forms::TWinControl* TcxCustomDropDownEdit::GetPopupWindowControl() {
    // Null while closed, so callers see the popup only when it is shown.
    return DroppedDown() ? FPopupWindow.get() : nullptr;
}

} // namespace toolkit::edit
