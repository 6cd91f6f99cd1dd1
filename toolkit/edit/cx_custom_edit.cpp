/*
 * Implements the base editor, which keeps an edit value, a display text, modified flags and a
 * validation state, and its data binding, which forwards stored and display values between the
 * editor and whatever holds its data. Values come in through InternalSetEditValue, which brings
 * the display in line and then raises the edit-value-changed and change events. Changes the user
 * makes are checked by ValidateEdit, on focus moves, on exit and before posting, and
 * InternalPostEditValue hands the result to the binding or to the in-place host. Change events can
 * be held by LockChangeEvents and fired once at the outermost unlock. Any handler may free the
 * editor, so each step after a handler first checks an object link.
 */
#include "toolkit/edit/cx_custom_edit.h"

#include "toolkit/edit/cx_edit_repository.h"
#include "toolkit/edit/cx_edit_view_data.h"
#include "toolkit/edit/cx_variants.h"
#include "toolkit/edit/editor_strings.h"

#include "toolkit/base/cx_focus_listener.h"
#include "toolkit/base/resource_strings.h"

#include "platform/core/exception.h"
#include "platform/core/filer.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/win/input_state.h"
#include "platform/win/message_beep.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

#include <cctype>
#include <climits>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// ---- data binding ----

const TcxEditDataBindingClass& TcxEditDataBinding::ClassRef() {
    // Built once on first use; the factory makes a binding for the given editor, and the class
    // names no parent class.
    static const TcxEditDataBindingClass Class(
        "TcxEditDataBinding", nullptr,
        pc::ConstructorOf<TcxEditDataBinding, TcxEditDataBinding, TcxCustomEdit&>());
    return Class;
}

// Until replaced, the binding answers defaults from a provider that was built with no data source.
TcxEditDataBinding::TcxEditDataBinding(TcxCustomEdit& AEdit)
    : Edit(AEdit), FProvider(std::make_unique<TcxCustomEditDefaultValuesProvider>(nullptr)) {}

TcxEditDataBinding::~TcxEditDataBinding() = default;

// Without a repository item, Changed on the editor's own properties reaches it through
// OnPropertiesChanged. With an item, Changed runs inside BeginUpdate and EndUpdate(false), and
// this editor then refreshes itself by calling PropertiesChanged directly.
void TcxEditDataBinding::DefaultValuesChanged() {
    TcxCustomEditProperties& Properties = Edit.ActiveProperties();
    if (!Edit.RepositoryItem()) {
        Properties.Changed();
        return;
    }
    Properties.BeginUpdate();
    Properties.Changed();
    Properties.EndUpdate(false);
    Edit.PropertiesChanged(&Properties);
}

Variant TcxEditDataBinding::GetDisplayValue() {
    // The display value is always the current display text, wrapped as a string variant.
    return Variant::String(Edit.GetDisplayText());
}

void TcxEditDataBinding::SetDisplayValue(const Variant& Value) {
    Edit.ApplyDisplayValue(Value);
}

bool TcxEditDataBinding::IsEditorValueUnchanged() {
    // At design time the value always counts as unchanged; otherwise it is unchanged until the
    // user modifies it after entering.
    return (Edit.ComponentState() & pc::csDesigning) || !Edit.ModifiedAfterEnter();
}

bool TcxEditDataBinding::CanPostEditorValue() {
    // Posting and editing both follow the same flag, so an editor untouched since entering posts
    // nothing.
    return Edit.ModifiedAfterEnter();
}

bool TcxEditDataBinding::IsEditing() {
    return Edit.ModifiedAfterEnter();
}

void TcxEditDataBinding::MarkEditorModified() {
    // An editor without focus is left unmarked.
    if (Edit.Focused()) Edit.MarkModifiedAfterEnter(true);
}

void TcxEditDataBinding::Reset() {
    Edit.AbandonChanges();
}

bool TcxEditDataBinding::SetEditMode() {
    // Never refuses; marking the editor modified after enter also sets Modified and clears the
    // validated flag.
    Edit.MarkModifiedAfterEnter(true);
    return true;
}

Variant TcxEditDataBinding::GetStoredValue() {
    return Edit.EditValue();
}

void TcxEditDataBinding::UpdateDisplayValue() {
    Edit.SynchronizeDisplayValue();
}

// ---- construction ----

const pc::TComponentClass& TcxCustomEdit::ClassRef() {
    // Built once on first use; the factory makes a standalone, non-in-place editor for the given
    // owner.
    static const pc::TComponentClass Class(
        "TcxCustomEdit", &pc::TComponent::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCustomEdit>(AOwner); });
    return Class;
}

TcxCustomEdit::TcxCustomEdit(pc::TComponent* AOwner, bool AIsInplace,
                             const TcxCustomEditPropertiesClass* APropertiesClass)
    : TcxContainer(AOwner), FIsInplace(AIsInplace) {
    // Properties come first because the view-info class and the data binding below both depend on
    // them; with no class given, TcxCustomEditProperties is used.
    FProperties = (APropertiesClass ? *APropertiesClass : TcxCustomEditProperties::ClassRef())
                      .CreateProperties(this);
    RecreateStyles();
    // GetViewInfoClass reads FProperties, so the view info must be made after the properties.
    RecreateViewInfo();
    TabStop = true;
    FDataBinding = GetDataBindingClass().Create(*this);
    // Only a standalone editor sizes itself; an in-place editor takes the bounds its host gives
    // it.
    FAutoSize = !FIsInplace;
    // In place, every key is the host's to answer, not the form's; an editor without an inner
    // edit of its own takes Tab on its window as well (TcxCustomTextEdit gives that back).
    if (FIsInplace)
        Keys = toolkit::base::cxKeys(
            {toolkit::base::ckAll, toolkit::base::ckArrows, toolkit::base::ckTab});
    // Property changes reach the editor through PropertiesChangedHandler, which ignores them while
    // a stream is loading.
    FProperties->OnPropertiesChanged = [this](TcxCustomEditProperties* Sender) {
        PropertiesChangedHandler(Sender);
    };
    // The timer only switches itself off when it fires, so while enabled it marks one double-click
    // time since it was started; Deactivate stops it.
    FClickTimer = std::make_unique<toolkit::base::TcxTimer>(this);
    FClickTimer->SetEnabled(false);
    FClickTimer->SetInterval(pw::GetDoubleClickTime());
    FClickTimer->SetOnTimer([this](pc::TObject*) { FClickTimer->SetEnabled(false); });
    // An in-place editor leaves the properties' defaults provider alone.
    if (!FIsInplace) FProperties->SetIDefaultValuesProvider(&FDataBinding->DefaultValuesProvider());
}

void TcxCustomEdit::RecreateDataBinding() {
    // The old binding's provider, freed last, leaves the properties still answering from it.
    std::unique_ptr<TcxEditDataBinding> Old =
        std::exchange(FDataBinding, GetDataBindingClass().Create(*this));
    // Old is freed when the function returns, after the properties already point at the new
    // binding's provider.
    if (!FIsInplace) FProperties->SetIDefaultValuesProvider(&FDataBinding->DefaultValuesProvider());
}

// Order matters: the focus listener forgets the editor, the timer goes before it can fire, a
// subclassed inner edit gets its window procedure back, and the repository item gives up this
// editor's provider before the listener and free notification are removed.
TcxCustomEdit::~TcxCustomEdit() {
    if (auto* Listener = toolkit::base::cxGetGlobalFocusListener())
        Listener->ControlDestroying(this);
    FClickTimer.reset();
    if (FLockedInnerEdit != pc::HWND{}) UnlockInnerEditRepainting();
    if (FRepositoryItem) {
        LeaveRepositoryItemProvider();
        FRepositoryItem->RemoveListener(&FItemListener);
        FRepositoryItem->RemoveFreeNotification(this);
    }
    FProperties->OnPropertiesChanged = nullptr;
    // The properties outlive this call, so they must not keep pointing at the binding's provider.
    if (!FIsInplace) FProperties->SetIDefaultValuesProvider(nullptr);
}

TcxContainerViewInfoClass TcxCustomEdit::GetViewInfoClass() {
    // With no properties, or properties that name no class, a plain TcxCustomEditViewInfo is made.
    TcxCustomEditViewInfoClass Class =
        FProperties ? FProperties->GetViewInfoClass() : TcxCustomEditViewInfoClass{};
    if (!Class) return [] { return std::make_unique<TcxCustomEditViewInfo>(); };
    return [Class] { return std::unique_ptr<TcxContainerViewInfo>(Class()); };
}

TcxCustomEditViewInfo& TcxCustomEdit::EditViewInfo() const {
    // Valid because every view info GetViewInfoClass makes is a TcxCustomEditViewInfo or derives
    // from it.
    return static_cast<TcxCustomEditViewInfo&>(ViewInfo());
}

bool TcxCustomEdit::IsDataAvailable() const {
    return FDataBinding->DefaultValuesProvider().IsDataAvailable();
}

bool TcxCustomEdit::IsPaintCopyDrawing() const {
    // Set while the control is painting a copy of itself rather than its live window.
    return ControlState & pf::csPaintCopy;
}

bool TcxCustomEdit::IsDataPaintCopy() {
    return IsDataAvailable() && IsPaintCopyDrawing();
}

void TcxCustomEdit::PaintCopy(TcxCanvas& Canvas) {
    EditViewInfo().Paint(Canvas);
}

TcxCustomEditProperties& TcxCustomEdit::ActiveProperties() const {
    if (!FRepositoryItem) return *FProperties;
    // A repository item's properties answer the defaults of the editor that fetched them last.
    TcxCustomEditProperties& Item = FRepositoryItem->Properties();
    // A standalone editor takes over the shared item's provider whenever it reads the item's
    // properties; an in-place editor leaves it as it is.
    if (!FIsInplace && FDataBinding &&
        Item.DefaultValuesProvider() != &FDataBinding->DefaultValuesProvider())
        Item.SetIDefaultValuesProvider(&FDataBinding->DefaultValuesProvider());
    return Item;
}

void TcxCustomEdit::LeaveRepositoryItemProvider() {
    if (!FRepositoryItem || !FDataBinding) return;
    TcxCustomEditProperties& Item = FRepositoryItem->Properties();
    // The provider is released only while it is still this editor's, so a claim another editor
    // made later stays.
    if (Item.DefaultValuesProvider() == &FDataBinding->DefaultValuesProvider())
        Item.SetIDefaultValuesProvider(nullptr);
}

void TcxCustomEdit::SetRepositoryItem(TcxEditRepositoryItem* Value) {
    if (Value == FRepositoryItem) return;
    // An item whose properties do not derive from this editor's properties class is refused with
    // an exception before anything changes.
    if (Value && !Value->Properties().ClassType().InheritsFrom(&FProperties->ClassType()))
        throw EcxEditError(toolkit::base::cxGetResourceString(cxSEditInvalidRepositoryItem));
    // RepositoryItemAssigning and RepositoryItemAssigned bracket the whole switch, and the old
    // item is fully detached before the new one is attached.
    RepositoryItemAssigning();
    if (FRepositoryItem) {
        LeaveRepositoryItemProvider();
        FRepositoryItem->RemoveListener(&FItemListener);
        FRepositoryItem->RemoveFreeNotification(this);
    }
    FRepositoryItem = Value;
    if (FRepositoryItem) {
        FRepositoryItem->AddListener(&FItemListener);
        FRepositoryItem->FreeNotification(this);
    }
    // The refresh goes through the handler, so while a stream is loading it waits for Loaded.
    PropertiesChangedHandler(&ActiveProperties());
    RepositoryItemAssigned();
}

void TcxCustomEdit::TItemListener::ItemRemoved(TcxEditRepositoryItem* Sender) {
    // Notices from any item other than the current one are ignored.
    if (Sender != Edit.FRepositoryItem) return;
    Edit.LeaveRepositoryItemProvider();
    Sender->RemoveListener(this);
    Sender->RemoveFreeNotification(&Edit);
    Edit.FRepositoryItem = nullptr;
    // Without an item, the editor falls back to its own properties.
    Edit.PropertiesChanged(Edit.FProperties.get());
}

void TcxCustomEdit::TItemListener::PropertiesChanged(TcxEditRepositoryItem* Sender) {
    if (Sender == Edit.FRepositoryItem) Edit.PropertiesChangedHandler(&Sender->Properties());
}

void TcxCustomEdit::Loaded() {
    TcxContainer::Loaded();
    // Change events and clicks are held through the whole load, so reading the stored state fires
    // neither.
    LockChangeEvents(true);
    LockClick(true);
    try {
        FDataBinding->EditorLoaded();
        ShortRefreshContainer(false);
        // Only an editor without a repository item re-hooks its own properties.
        if (!FRepositoryItem)
            FProperties->OnPropertiesChanged = [this](TcxCustomEditProperties* Sender) {
                PropertiesChangedHandler(Sender);
            };
        // The properties change that PropertiesChangedHandler skipped during loading runs here,
        // once, with all settings read.
        PropertiesChanged(&ActiveProperties());
        ContainerStyleChanged(&ActiveStyle());
    } catch (...) {
        LockClick(false);
        LockChangeEvents(false, false);
        throw;
    }
    LockClick(false);
    // What loading set off is not news to the program.
    LockChangeEvents(false, false);
}

void TcxCustomEdit::Notification(pc::TComponent* AComponent, pc::TOperation Operation) {
    TcxContainer::Notification(AComponent, Operation);
    // The freed item needs no detaching; the editor drops the pointer and falls back to its own
    // properties.
    if (Operation == pc::opRemove && AComponent == FRepositoryItem) {
        FRepositoryItem = nullptr;
        PropertiesChanged(FProperties.get());
    }
}

TcxCustomEditStyle& TcxCustomEdit::ActiveEditStyle(TcxContainerState State) {
    TcxContainerStyle* Result = &Style();
    // Precedence is disabled, then focused, then hot, then normal, and the hot style applies only
    // when the normal style has HotTrack. For example, cstFocused | cstHot picks StyleFocused.
    if (State & cstDisabled)
        Result = &StyleDisabled();
    else if (State & cstFocused)
        Result = &StyleFocused();
    else if (Style().HotTrack() && (State & cstHot))
        Result = &StyleHot();
    return static_cast<TcxCustomEditStyle&>(*Result);
}

std::unique_ptr<TcxCustomEditViewData> TcxCustomEdit::CreateViewData() {
    // The style is chosen from the container state of the last layout.
    auto Result =
        ActiveProperties().CreateViewData(ActiveEditStyle(ViewInfo().ContainerState), FIsInplace);
    Result->Edit = this;
    return Result;
}

void TcxCustomEdit::CheckSizeConstraints(pg::TSize& Size) {
    Size.cx = Constraints().ConstrainWidth(Size.cx);
    Size.cy = Constraints().ConstrainHeight(Size.cy);
}

// ---- layout ----

void TcxCustomEdit::CalculateEditViewInfo(pg::TPoint P, TcxMouseButton Button,
                                          pf::TShiftState Shift, bool IsMouseEvent) {
    // A new view data is made for each layout; in the designer the editor is never drawn focused,
    // and Calculate fills EditViewInfo from the control's rectangle.
    auto Data = CreateViewData();
    Data->Enabled = Enabled();
    Data->Focused = !IsDesigning() && IsContainerFocused();
    toolkit::base::TcxCanvas& C = Canvas();
    Data->Calculate(C, GetControlRect(*this), P, Button, Shift, EditViewInfo(), IsMouseEvent);
}

void TcxCustomEdit::CalculateViewInfo(pg::TPoint P, bool /*Hot*/) {
    // The hot flag is not passed on; the layout is computed as if no mouse button were pressed.
    CalculateEditViewInfo(P, cxmbNone, 0, false);
}

bool TcxCustomEdit::RefreshContainer(pg::TPoint P, int Button, pf::TShiftState Shift,
                                     bool IsMouseEvent) {
    // A destroyed or locked editor reports success without laying out anything.
    if (IsDestroyingOrLocked()) return true;
    TcxCustomEditViewInfo Old;
    // Old keeps what Assign copies plus the button colour flag, which is enough for Repaint to
    // compare against.
    Old.Assign(EditViewInfo());
    Old.UseEditColorForButtons = EditViewInfo().UseEditColorForButtons;
    // On the first layout, with no handle or empty bounds, there is nothing shown to compare
    // against, so Repaint gets no old view info.
    const bool HadOld = HandleAllocated() && !pg::IsRectEmpty(EditViewInfo().Bounds);
    CalculateEditViewInfo(P, static_cast<TcxMouseButton>(Button), Shift, IsMouseEvent);
    AdjustInnerControlBounds();
    AdjustInnerControl();
    SetShadowRegion();
    EditViewInfo().Repaint(*this, HadOld ? &Old : nullptr);
    // A different button count changes the whole layout, so the entire control is invalidated.
    if (HadOld && Old.ButtonCount() != EditViewInfo().ButtonCount()) Invalidate();
    if (EditViewInfo().ContainerState & cstHot)
        toolkit::base::BeginMouseTracking(this, GetMouseTrackingBounds(), this);
    return true;
}

TRect TcxCustomEdit::GetVisibleBounds() {
    // The container pulls ClientRect out by the border; an editor's ClientRect also leaves out
    // the button columns, and a window region cut to it would hide the buttons from the mouse.
    const TcxCustomEditViewInfo& V = EditViewInfo();
    TRect Covered = V.ClientRect;
    for (const TcxEditButtonViewInfo& B : V.ButtonsInfo)
        if (!pg::IsRectEmpty(B.Bounds)) pg::UnionRect(Covered, Covered, B.Bounds);
    TRect R = TcxContainer::GetVisibleBounds();
    // Each side grows by how far the buttons reach beyond ClientRect. For example,
    // ClientRect.Right 80 and a button ending at 100 add 20 to R.Right.
    R.Left -= V.ClientRect.Left - Covered.Left;
    R.Top -= V.ClientRect.Top - Covered.Top;
    R.Right += Covered.Right - V.ClientRect.Right;
    R.Bottom += Covered.Bottom - V.ClientRect.Bottom;
    return R;
}

// ---- messages ----

int TcxCustomEdit::VisibleButtonOfAccelerator(char Key) const {
    // Accelerators are matched in lower case; a key that lowers to 0 never matches.
    const char Lower = static_cast<char>(std::tolower(static_cast<unsigned char>(Key)));
    const TcxCustomEditViewInfo& V = EditViewInfo();
    // The result indexes the view info's buttons in display order; each entry's Index finds the
    // button in the properties.
    for (int I = 0; I < V.ButtonCount(); ++I) {
        const TcxEditButton& B =
            ActiveProperties().Buttons().Items(V.ButtonsInfo[static_cast<std::size_t>(I)].Index);
        if (B.Visible() && Lower != 0 && pf::CaptionAccelerator(B.Caption()) == Lower) return I;
    }
    return -1;
}

void TcxCustomEdit::WndProc(pc::TMessage& Message) {
    switch (Message.Msg) {
    case pf::CM_DIALOGCHAR:
        // A visible button with a matching accelerator is clicked, and the message is reported as
        // handled.
        if (const int I = VisibleButtonOfAccelerator(static_cast<char>(Message.WParam)); I >= 0) {
            DoButtonClick(I);
            Message.Result = 1;
            return;
        }
        break;
    case pf::CM_HINTSHOW:
        // Hints are handled entirely by HintShow, and the container never sees the message.
        HintShow(*reinterpret_cast<pf::THintInfo*>(Message.LParam), Message);
        return;
    case pw::WM_CONTEXTMENU:
        // The host of an in-place editor offers its own menu.
        if (FIsInplace) return;
        break;
    case pw::WM_NCCALCSIZE:
        // Sizing itself, the editor keeps its whole window as client area.
        if (FIsAdjustingSize) {
            Message.Result = 0;
            return;
        }
        break;
    case pw::WM_LBUTTONUP:
        // A press the editor saw, released on it, is the platform's click already.
        FReleaseIsClick =
            PressedInside() && pg::PtInRect(ClientRect(), pw::LParamToPoint(Message.LParam));
        break;
    case pw::WM_COPY:
        // The container never sees WM_COPY.
        CopyToClipboard();
        return;
    case pw::WM_CUT:
        // A read-only editor, or one whose binding is not a data storage, copies instead of
        // cutting.
        AsUserAction([this] {
            if (!ActiveProperties().ReadOnly() && FDataBinding->IsDataStorage())
                CutToClipboard();
            else
                CopyToClipboard();
        });
        return;
    case pw::WM_PASTE:
        // The paste is dropped without a word when the editor cannot be written to.
        if (!ActiveProperties().ReadOnly() && FDataBinding->IsDataStorage())
            AsUserAction([this] { PasteFromClipboard(); });
        return;
    case pw::WM_KILLFOCUS:
        // Handed to the inner control, the focus stays in the editor.
        if (InnerControl() && InnerControl()->HandleAllocated() &&
            static_cast<pc::HWND>(Message.WParam) == InnerControl()->Handle())
            break;
        // The base handling runs while the window gaining the focus is passed along.
        WhileLosingFocusTo(static_cast<pc::HWND>(Message.WParam),
                           [&] { TcxContainer::WndProc(Message); });
        return;
    default:
        break;
    }
    TcxContainer::WndProc(Message);
}

void TcxCustomEdit::InnerControlFocusChanged(pc::UINT Msg, pc::HWND Other) {
    if (IsDestroyingOrLocked()) return;
    if (Msg == pw::WM_SETFOCUS) {
        // Focus arriving from the editor's own window only moves inside the editor and is not
        // treated as a focus change.
        if (HandleAllocated() && Other == Handle()) return;
        FocusChanged();
    } else {
        WhileLosingFocusTo(Other, [this] { FocusChanged(); });
    }
}

int TcxCustomEdit::ButtonAt(pg::TPoint P) const {
    const TcxCustomEditViewInfo& V = EditViewInfo();
    // The first button whose bounds hold the point wins, and -1 means no button.
    for (int I = 0; I < V.ButtonCount(); ++I)
        if (pg::PtInRect(V.ButtonsInfo[static_cast<std::size_t>(I)].Bounds, P)) return I;
    return -1;
}

void TcxCustomEdit::HintShow(pf::THintInfo& Info, pc::TMessage& Message) {
    // A result of 0 lets the hint show; 1 stops it.
    Message.Result = 0;
    if (const int I = ButtonAt(Info.CursorPos); I >= 0) {
        const TcxEditButtonViewInfo& B = EditViewInfo().ButtonsInfo[static_cast<std::size_t>(I)];
        Info.HintStr = ActiveProperties().Buttons().Items(B.Index).Hint();
        // A button without its own hint falls back to the editor's hint, but only while hints are
        // being shown.
        if (Info.HintStr.empty() && HintShowing()) Info.HintStr = Hint;
        // The hint stays only while the pointer is over this button.
        Info.CursorRect = B.Bounds;
        return;
    }
    // Off the frame and its buttons (the shadow, say) there is no hint; over the rest of the
    // editor, the editor's own, for the area up to the buttons.
    if (EditViewInfo().GetHotButtonIndex(Info.CursorPos) == -2) {
        // A 1-pixel cursor rectangle makes the next mouse move ask again.
        Info.CursorRect = {Info.CursorPos.X, Info.CursorPos.Y, Info.CursorPos.X + 1,
                           Info.CursorPos.Y + 1};
        Message.Result = 1;
        return;
    }
    // Part -1 covers the editor's own area outside the buttons.
    Info.CursorRect = EditViewInfo().GetPartRect(-1);
}

// ---- size ----

void TcxCustomEdit::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxContainer::DefinePublishedProperties(Filer);
    // AutoSize is written only when off, the repository item only when set, and Transparent only
    // when true; a reference to anything other than a repository item is read as none.
    Filer.DefineBoolean(
        "AutoSize", FAutoSize, [this](bool Value) { SetAutoSize(Value); }, !FAutoSize);
    Filer.DefineNested("Properties", *FProperties);
    Filer.DefineReference(
        "RepositoryItem", FRepositoryItem,
        [this](pc::TComponent* Value) {
            SetRepositoryItem(dynamic_cast<TcxEditRepositoryItem*>(Value));
        },
        FRepositoryItem != nullptr);
    Filer.DefineNested("Style", Style());
    Filer.DefineNested("StyleDisabled", StyleDisabled());
    Filer.DefineNested("StyleFocused", StyleFocused());
    Filer.DefineNested("StyleHot", StyleHot());
    Filer.DefineBoolean(
        "Transparent", Transparent, [this](bool Value) { Transparent = Value; }, Transparent);
}

void TcxCustomEdit::DefineProperties(pc::TFiler& Filer) {
    TcxContainer::DefineProperties(Filer);
    Filer.DefineInteger(
        "Height", Height(), [this](std::int32_t Value) { SetHeight(Value); }, !CanAutoSize());
    Filer.DefineInteger(
        "Width", Width(), [this](std::int32_t Value) { SetWidth(Value); }, true);
}

void TcxCustomEdit::DefineControlProperties(pc::TFiler& Filer, bool WithCaption,
                                            bool WithActionAndAlign) {
    // Action and Align are written only when asked for.
    if (WithActionAndAlign) {
        DefineAction(Filer);
        DefineAlign(Filer);
    }
    DefineAnchors(Filer);
    if (WithCaption) DefineCaption(Filer);
    DefineConstraints(Filer);
    DefineDragCursor(Filer);
    DefineDragKind(Filer);
    DefineDragMode(Filer);
    DefineEnabled(Filer);
    DefineParentColor(Filer, UsesParentColorByDefault());
    DefineParentFont(Filer);
    DefineParentShowHint(Filer);
    // An editor's menu is its own: the class library's, or one that shows itself.
    pc::TComponent* Menu = PopupMenu();
    // An unnamed menu cannot be written as a reference, so it is left out of the stream.
    Filer.DefineReference(
        "PopupMenu", Menu, [this](pc::TComponent* Value) { SetPopupMenu(Value); },
        Menu != nullptr && !Menu->Name.empty());
    DefineShowHint(Filer);
    DefineTabOrder(Filer);
}

void TcxCustomEdit::SetAutoSize(bool Value) {
    // Turning AutoSize off keeps the current size; turning it on resizes the editor and refreshes
    // it at once.
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    if (!Value) return;
    AdjustSize();
    ShortRefreshContainer(false);
}

bool TcxCustomEdit::CanAutoWidth() {
    // Width follows content only with the auto-width button style.
    return ActiveProperties().ButtonsViewStyle() == bvsButtonsAutoWidth;
}

TcxEditSizeProperties TcxCustomEdit::GetEditSizeProperties() {
    TcxEditSizeProperties Result;
    Result.MaxLineCount = 1;
    // With auto width, the width is left unbounded at INT_MAX so the measurement finds the natural
    // width; the editor is always measured as one line.
    Result.Width = CanAutoWidth() ? INT_MAX : Width();
    return Result;
}

void TcxCustomEdit::AdjustEditSize(int& ALeft, int& AWidth, int& AHeight) {
    auto Data = CreateViewData();
    TcxEditSizeProperties SizeProperties = GetEditSizeProperties();
    // The size asked for is the one at the width being given, not the one being left.
    if (!CanAutoWidth()) SizeProperties.Width = AWidth;
    // The control's canvas has a device context only while it paints; the screen's measures
    // the same font.
    const TSize Size =
        Data->GetEditSize(toolkit::base::cxScreenCanvas(), GetEditValue(), SizeProperties);
    AHeight = Size.cy;
    if (CanAutoWidth()) {
        // For example, Left 10, Width 100 and a measured width of 60 give Left 50, keeping the
        // right edge at 110.
        if (AutoSizeKeepsRightEdge()) ALeft += AWidth - Size.cx;
        AWidth = Size.cx;
    }
}

void TcxCustomEdit::AdjustSize() {
    // Nothing is resized while loading, destroying, locked, or when auto size does not apply.
    if (!CanAutoSize() || (ComponentState() & pc::csLoading) || IsDestroyingOrLocked()) return;
    int L = Left(), W = Width(), H = Height();
    AdjustEditSize(L, W, H);
    // The previous flag is kept so nested sizing restores it, and it is restored on an exception
    // too; while it is set, WM_NCCALCSIZE leaves the whole window as client area.
    const bool Saved = FIsAdjustingSize;
    FIsAdjustingSize = true;
    try {
        SetBounds(L, Top(), W, H);
    } catch (...) {
        FIsAdjustingSize = Saved;
        throw;
    }
    FIsAdjustingSize = Saved;
}

void TcxCustomEdit::SetName(const std::string& NewName) {
    TcxContainer::SetName(NewName);
    // The binding runs EditorLoaded again after each rename.
    FDataBinding->EditorLoaded();
}

void TcxCustomEdit::SetParent(pf::TWinControl* Value) {
    TcxContainer::SetParent(Value);
    // This runs only once, and only for a real parent; later reparenting does nothing more.
    if (!FFirstParentPending || !Value) return;
    // Made in code, the editor is "loaded" when it first stands somewhere.
    FFirstParentPending = false;
    FDataBinding->EditorLoaded();
    PropertiesChanged(FProperties.get());
    FDataBinding->UpdateDisplayValue();
}

void TcxCustomEdit::CreateHandle() {
    TcxContainer::CreateHandle();
    // A window made again while the editor has the focus hands it on to the inner edit.
    if (HandleAllocated() && InnerControl() && InnerControl()->HandleAllocated() &&
        pw::GetFocus() == Handle())
        InnerControl()->SetFocus();
}

// ---- inner edit repainting ----

void TcxCustomEdit::LockInnerEditRepainting() {
    // Locking twice is a no-op, as is locking when there is no inner window. Each lock must be
    // paired with an unlock, which the destructor also does.
    if (FLockedInnerEdit != pc::HWND{} || !InnerControl() || !InnerControl()->HandleAllocated())
        return;
    FLockedInnerEdit = InnerControl()->Handle();
    // The inner edit's window procedure is replaced, and the old one is kept for restoring and for
    // passing messages on.
    FSavedInnerEditWndProc = pw::SetWindowLongPtr(
        FLockedInnerEdit, pw::GWLP_WNDPROC,
        [this](pc::HWND Wnd, pc::UINT Msg, pc::WPARAM WParam, pc::LPARAM LParam) {
            return LockedInnerEditWindowProc(Wnd, Msg, WParam, LParam);
        });
}

void TcxCustomEdit::UnlockInnerEditRepainting() {
    if (FLockedInnerEdit == pc::HWND{}) return;
    const pc::HWND Wnd = FLockedInnerEdit;
    // The handle is cleared before the old procedure is restored.
    FLockedInnerEdit = pc::HWND{};
    pw::SetWindowLongPtr(Wnd, pw::GWLP_WNDPROC, std::move(FSavedInnerEditWndProc));
    FSavedInnerEditWndProc = nullptr;
    // Erasing and redrawing the whole window makes up for every paint that was swallowed while
    // locked.
    pw::InvalidateRect(Wnd, nullptr, true);
}

pc::LRESULT TcxCustomEdit::LockedInnerEditWindowProc(pc::HWND Wnd, pc::UINT Msg, pc::WPARAM WParam,
                                                     pc::LPARAM LParam) {
    switch (Msg) {
    case pw::WM_PAINT: {
        // The paint is owed, not lost: unlocking invalidates the whole window again.
        pw::PAINTSTRUCT Paint{};
        // BeginPaint and EndPaint validate the update region without drawing, so the edit does not
        // paint again at once.
        pw::BeginPaint(Wnd, &Paint);
        pw::EndPaint(Wnd, &Paint);
        return 0;
    }
    case pw::WM_ERASEBKGND:
        // Reporting the background as erased stops the edit from clearing it to its own colour.
        return 1;
    default:
        // Everything other than painting reaches the saved procedure unchanged.
        return pw::CallWindowProc(FSavedInnerEditWndProc, Wnd, Msg, WParam, LParam);
    }
}

bool TcxCustomEdit::InternalFocused() {
    // A conversion that does not depend on the focus is the focused one; the editor is focused
    // when its inner control is (the container's own window seldom holds the focus).
    if (!ActiveProperties().IsEditValueConversionDependOnFocused()) return true;
    return IsContainerFocused();
}

// ---- edit data ----

TcxCustomEditData::TcxCustomEditData(TcxCustomEdit* AEdit)
    : FEditLink(toolkit::base::cxAddObjectLink(AEdit)) {}

TcxCustomEditData::~TcxCustomEditData() {
    // Once the editor is freed, the link's Ref becomes null, and Edit then returns null.
    toolkit::base::cxRemoveObjectLink(FEditLink);
}

TcxCustomEdit* TcxCustomEditData::Edit() const {
    return FEditLink ? static_cast<TcxCustomEdit*>(FEditLink->Ref) : nullptr;
}

void TcxCustomEditData::Clear() {
    // Cleared stays set unless this is the editor's current data, which is rebuilt at once and so
    // is not left cleared.
    Cleared = true;
    if (TcxCustomEdit* E = Edit(); E && E->EditData() == this) {
        E->InitializeEditData();
        Cleared = false;
    }
}

// ---- modified flags ----

void TcxCustomEdit::SetModified(bool Value) {
    FModified = Value;
    // Clearing Modified also clears the after-enter mark; setting it leaves that mark as it was.
    if (!Value) FModifiedAfterEnter = false;
}

void TcxCustomEdit::MarkModifiedAfterEnter(bool Value) {
    // Setting the mark also sets Modified and calls for new validation; clearing it touches
    // nothing else.
    FModifiedAfterEnter = Value;
    if (Value) {
        FIsEditValidated = false;
        FModified = true;
    }
}

void TcxCustomEdit::RestoreModified() {
    // An empty stack leaves the flags as they are; otherwise the last saved pair is popped and
    // both flags take its values.
    if (FModifiedStack.empty()) return;
    std::tie(FModified, FModifiedAfterEnter) = FModifiedStack.back();
    FModifiedStack.pop_back();
}

void TcxCustomEdit::EditModified() {
    MarkModifiedAfterEnter(true);
    // While SetEditValueLocked holds the click lock, the value changes without firing Click.
    if (FClickLockCount <= 0) Click();
}

// ---- value ----

bool TcxCustomEdit::IsReadOnly() {
    // A binding that is not a data storage makes the editor read only even when the properties
    // allow writing.
    return ActiveProperties().ReadOnly() || !FDataBinding->IsDataStorage();
}

bool TcxCustomEdit::CanModify() {
    return ActiveProperties().CanModify();
}

void TcxCustomEdit::InternalSetEditValue(const Variant& Value, bool /*AValidateEditValue*/) {
    // A change the user makes needs the editing check to pass, or the value is dropped.
    if (FUserAction && !DoEditing()) return;
    bool Changed = false;
    if (ActiveProperties().CanCompareEditValue()) {
        // Numbers of different types still count as comparable, while other mixed types always
        // count as changed. For example, "5" against the integer 5 is a change, while 5 against
        // 5.0 is left to VarEqualsExact.
        const bool Comparable = (Value.IsNumeric() && FEditValue.IsNumeric()) ||
                                Value.VarType() == FEditValue.VarType();
        // When the properties cannot compare values, Changed stays false here, and DoChange
        // reports the value change instead.
        Changed = !(Comparable && VarEqualsExact(Value, FEditValue));
    }
    FEditValue = Value;
    // The change handlers, told as the text follows the value, may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    SynchronizeDisplayValue();
    if (!Link->Ref) return;
    // A value the user sets marks the editor modified; one the program sets clears both modified
    // flags.
    if (FUserAction)
        MarkModifiedAfterEnter(true);
    else
        SetModified(false);
    if (Changed) {
        DoEditValueChanged();
        // The editor may have been freed by the value-changed handlers, so the link is checked
        // again before DoChange.
        if (Link->Ref && !ActiveProperties().NoChangeOnSetEditValue()) DoChange();
    }
}

void TcxCustomEdit::SetEditValueChecked(const Variant& Value) {
    // While DoEditing is running OnEditing, its lock count makes any value set from the handler be
    // dropped.
    if (FEditValueChangingLockCount == 0 && (!FUserAction || DoEditing()))
        InternalSetEditValue(Value, true);
}

void TcxCustomEdit::SetEditValueLocked(const Variant& Value) {
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // Holding the click lock stops EditModified from firing Click for this change.
    ++FClickLockCount;
    try {
        SetEditValueChecked(Value);
    } catch (...) {
        if (Link->Ref) --FClickLockCount;
        throw;
    }
    if (Link->Ref) --FClickLockCount;
}

void TcxCustomEdit::SetInternalDisplayValue(const Variant& Value) {
    // The flags are saved and restored around the change, so a change to the display alone leaves
    // them as they were.
    SaveModified();
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    InternalSetDisplayValue(Value);
    if (Link->Ref) RestoreModified();
}

bool TcxCustomEdit::DoEditing() {
    // A binding that is already editing returns true without asking OnEditing; otherwise the
    // editor must be modifiable before the handler is asked.
    bool Result = CanStartEditing();
    if (!Result) return false;
    if (FDataBinding->CanPostEditorValue()) return true;
    Result = CanModify();
    if (!Result) return false;
    FIsEditingStarting = true;
    ++FEditValueChangingLockCount;
    // The editing check may free the editor: one freed has nothing left to edit.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        if (!FIsInplace) {
            // OnEditing may turn Result to false. A standalone editor whose binding is already
            // editing is then only marked modified, while one that is not must still be put into
            // edit mode by the binding.
            if (FDataBinding->IsEditing()) {
                if (OnEditing) OnEditing(this, Result);
                if (!Link->Ref) return false;
                if (Result) FDataBinding->MarkEditorModified();
            } else {
                if (OnEditing) OnEditing(this, Result);
                if (!Link->Ref) return false;
                if (Result) Result = FDataBinding->SetEditMode();
            }
        } else if (OnEditing) {
            OnEditing(this, Result);
            if (!Link->Ref) return false;
        }
    } catch (...) {
        // The editor's fields are reset only while it still exists.
        if (Link->Ref) {
            --FEditValueChangingLockCount;
            FIsEditingStarting = false;
        }
        throw;
    }
    --FEditValueChangingLockCount;
    FIsEditingStarting = false;
    return Result;
}

// ---- validation ----

bool TcxCustomEdit::HasValidateHandlers() {
    // The item's handler counts only with an item assigned; without one, ActiveProperties is
    // FProperties, which was already tested.
    return FProperties->OnValidate || (FRepositoryItem && ActiveProperties().OnValidate);
}

void TcxCustomEdit::DoOnValidate(Variant& DisplayValue, std::string& ErrorText, bool& Error) {
    // A validate handler may free the editor: a value no editor shows any more has nothing
    // left to refuse, and the validation stops there.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // Both handlers may change the display value, the error text and the error flag; the item's
    // handler runs second and sees what the first left.
    if (FProperties->OnValidate) FProperties->OnValidate(this, DisplayValue, ErrorText, Error);
    if (Link->Ref && FRepositoryItem && ActiveProperties().OnValidate)
        ActiveProperties().OnValidate(this, DisplayValue, ErrorText, Error);
    if (!Link->Ref) Error = false;
}

Variant TcxCustomEdit::GetValidationEditValue(const Variant& DisplayValue) {
    Variant Result = DisplayValue;
    // The display value is converted as focus requires; InternalFocused answers true when the
    // conversion does not depend on focus.
    PrepareEditValue(DisplayValue, Result, InternalFocused());
    return Result;
}

bool TcxCustomEdit::ValidateEdit(bool ARaiseExceptionOnError) {
    // Nothing to check when the user has not modified the value since entering, when it is already
    // validated, or while validation is locked; each counts as valid.
    if (!FModifiedAfterEnter || FIsEditValidated || FValidationLockCount > 0) return true;
    FIsEditValidating = true;
    // The current display text is what gets checked, and the properties may correct it in place.
    Variant DisplayValue = Variant::String(GetDisplayText());
    std::string ErrorText;
    bool Error = false;
    bool Result = false;
    // The validate and change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // A refused value stays shown as it was given back, selected for the user to mend.
    auto ShowRefused = [&] {
        if (!Link->Ref) return;
        if (DisplayValue.AsString() != GetDisplayText()) {
            ApplyDisplayValue(DisplayValue);
            if (!Link->Ref) return;
            if (Visible()) SelectAll();
            if (!HasPopupWindowEx()) UpdateDrawValue();
        }
    };
    try {
        ActiveProperties().ValidateDisplayValue(DisplayValue, ErrorText, Error, this);
        if (!Link->Ref) return true;
        Result = !Error;
        if (Error) {
            if (ARaiseExceptionOnError) {
                try {
                    // With abort allowed, HandleValidationError throws, aborts, or returns only
                    // after accepting the value because the editor cannot take focus, in which
                    // case FIsEditValidated is set.
                    HandleValidationError(ErrorText, true);
                } catch (...) {
                    ShowRefused();
                    throw;
                }
                // Taking the focus back may free the editor: nothing is left to refuse.
                if (!Link->Ref) return true;
            }
            ShowRefused();
            if (!Link->Ref) return Result;
            // An editor that cannot take the focus keeps the value it was given.
            if (FIsEditValidated) Result = true;
        } else if (FUserAction && !DoEditing()) {
            // A valid value the editing check refuses ends the operation silently through Abort.
            pc::Abort();
        } else {
            // The corrected value tells the change handlers, which may free the editor.
            SetInternalDisplayValue(DisplayValue);
            if (!Link->Ref) return Result;
            // A standalone editor the focus has already left drops its after-enter mark, so the
            // value is not checked again.
            if (!FIsInplace && !Focused()) FModifiedAfterEnter = false;
            FIsEditValidated = true;
        }
    } catch (...) {
        if (Link->Ref) FIsEditValidating = false;
        throw;
    }
    if (!Link->Ref) return Result;
    FIsEditValidating = false;
    return Result;
}

bool TcxCustomEdit::HandleValidationError(const std::string& AErrorText, bool ACanAbortExecution) {
    // An editor that cannot take the focus accepts the value as valid.
    if (!CanFocusEx()) {
        // Nothing could take the user back to the value: it is accepted as it stands.
        FIsEditValidated = true;
        return true;
    }
    if (Visible()) {
        if (!Focused()) {
            // What the focus moving runs (the exit of the control it leaves) may free the editor:
            // a value no editor shows any more has nothing left to refuse.
            auto Link = toolkit::base::cxAddObjectLink(this);
            FIsFocusingByValidation = true;
            try {
                SetFocus();
            } catch (...) {
                if (Link->Ref) FIsFocusingByValidation = false;
                throw;
            }
            if (!Link->Ref) return true;
            FIsFocusingByValidation = false;
        }
        // The whole text is selected, ready to be replaced.
        SelectAll();
    }
    if (ActiveProperties().BeepOnError()) pw::MessageBeep(0);
    // A non-empty error text is raised as a validation error; with an empty one, the call aborts
    // silently, or returns false when aborting is not allowed.
    if (!AErrorText.empty()) throw EcxEditValidationError(AErrorText);
    if (ACanAbortExecution) pc::Abort();
    return false;
}

// ---- posting ----

void TcxCustomEdit::InternalPostEditValue(bool AValidateEdit) {
    // Validation runs with FUserAction off, so the editing check is not asked again. The flag is
    // restored afterwards, and an invalid value aborts the post.
    if (AValidateEdit) {
        const bool Saved = FUserAction;
        FUserAction = false;
        bool Valid = false;
        // A validate handler may free the editor: nothing is left to post.
        auto Link = toolkit::base::cxAddObjectLink(this);
        try {
            Valid = ValidateEdit(true);
        } catch (...) {
            if (Link->Ref) FUserAction = Saved;
            throw;
        }
        if (!Link->Ref) return;
        FUserAction = Saved;
        if (!Valid) pc::Abort();
    }
    // The host's post handler, or what storing the value runs, may free the editor; a failure
    // in place is kept from the host all the same.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // Kept in a local because the fields cannot be read once a handler has freed the editor.
    const bool Inplace = FIsInplace;
    try {
        BeforePosting();
        // An in-place editor hands the value to its host and then clears its modified flags. A
        // standalone editor stores the value through the binding only when the binding can post
        // it.
        if (FIsInplace) {
            if (OnPostEditValue) OnPostEditValue(this);
            if (!Link->Ref) return;
            SetModified(false);
        } else if (FDataBinding->CanPostEditorValue()) {
            FDataBinding->SetStoredValue(GetEditValue());
            if (!Link->Ref) return;
        }
        AfterPosting();
    } catch (...) {
        // If the editor was freed, an in-place failure is swallowed and a standalone one is passed
        // on.
        if (!Link->Ref) {
            if (Inplace) return;
            throw;
        }
        // AfterPosting runs even on failure. A standalone editor then takes the focus back and
        // passes the failure on, while an in-place one swallows it.
        AfterPosting();
        if (FIsInplace) return;
        HandleValidationError({}, false);
        throw;
    }
}

bool TcxCustomEdit::Deactivate() {
    FClickTimer->SetEnabled(false);
    FUserAction = false;
    auto Link = toolkit::base::cxAddObjectLink(this);
    // Validation may raise; if it succeeds, the display is synchronized again and the value counts
    // as validated.
    const bool Result = ValidateEdit(true);
    // A validate handler may free the editor.
    if (!Link->Ref) return Result;
    if (Result) {
        SynchronizeDisplayValue();
        if (!Link->Ref) return Result;
        FIsEditValidated = true;
    }
    return Result;
}

// ---- change events ----

void TcxCustomEdit::DoChange() {
    // Nothing fires while destroying, locked or loading.
    if (IsDestroyingOrLocked() || (ComponentState() & pc::csLoading)) return;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (FProperties->OnChange || ActiveProperties().OnChange) {
        // While change events are held, the change is only remembered, and LockChangeEvents fires
        // it at the outermost unlock.
        if (FCatcher.IsLocked()) {
            FCatcher.OnChangeEvent = true;
        } else if (FIsInplace) {
            // For the in-place host's handler, both modified flags are set and then restored
            // afterwards.
            SaveModified();
            FModified = true;
            FModifiedAfterEnter = true;
            DoOnChange();
            if (!Link->Ref) return;
            RestoreModified();
        } else {
            DoOnChange();
            if (!Link->Ref) return;
        }
    }
    // When values cannot be compared, every change also counts as an edit value change, whether or
    // not any change handler exists.
    if (!ActiveProperties().NoChangeOnSetEditValue() && !ActiveProperties().CanCompareEditValue())
        DoEditValueChanged();
}

void TcxCustomEdit::DoEditValueChanged() {
    if (IsDestroyingOrLocked() || (ComponentState() & pc::csLoading)) return;
    // Without any handler there is nothing to fire or to remember.
    if (!FProperties->OnEditValueChanged && !ActiveProperties().OnEditValueChanged) return;
    if (FCatcher.IsLocked()) {
        FCatcher.OnEditValueChangedEvent = true;
    } else if (FIsInplace) {
        SaveModified();
        FModified = true;
        FModifiedAfterEnter = true;
        auto Link = toolkit::base::cxAddObjectLink(this);
        DoOnEditValueChanged();
        if (!Link->Ref) return;
        RestoreModified();
    } else {
        DoOnEditValueChanged();
    }
}

void TcxCustomEdit::DoOnChange() {
    // An editor its own handler freed hears no more handlers.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // The editor's own handler runs first; the item's runs only with an item assigned, so one set
    // of properties is never called twice.
    if (FProperties->OnChange) FProperties->OnChange(this);
    if (Link->Ref && FRepositoryItem && ActiveProperties().OnChange)
        ActiveProperties().OnChange(this);
}

void TcxCustomEdit::DoOnEditValueChanged() {
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (FProperties->OnEditValueChanged) FProperties->OnEditValueChanged(this);
    if (!Link->Ref) return;
    if (FRepositoryItem && ActiveProperties().OnEditValueChanged)
        ActiveProperties().OnEditValueChanged(this);
}

void TcxCustomEdit::LockChangeEvents(bool ALock, bool AInvokeChangedOnUnlock) {
    if (ALock) {
        // Only the first lock clears what is pending; nested locks are counted.
        if (FCatcher.LockCount == 0)
            FCatcher.OnChangeEvent = FCatcher.OnEditValueChangedEvent = false;
        ++FCatcher.LockCount;
        return;
    }
    // An unlock without a matching lock is ignored.
    if (FCatcher.LockCount < 1) return;
    // Only the outermost unlock fires held events, and only when asked. Otherwise the pending
    // flags stay until the next first lock clears them.
    if (--FCatcher.LockCount > 0 || !AInvokeChangedOnUnlock) return;
    if (IsDestroyingOrLocked() || (ComponentState() & pc::csLoading)) return;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (FCatcher.OnChangeEvent && (FProperties->OnChange || ActiveProperties().OnChange))
        DoOnChange();
    if (!Link->Ref) return;
    if (FCatcher.OnEditValueChangedEvent &&
        (FProperties->OnEditValueChanged || ActiveProperties().OnEditValueChanged))
        DoOnEditValueChanged();
    if (!Link->Ref) return;
    // The pending flags are cleared only after both events have fired with the editor still alive.
    FCatcher.OnChangeEvent = FCatcher.OnEditValueChangedEvent = false;
}

void TcxCustomEdit::ChangeHandler(pc::TObject* /*Sender*/) {
    // A focused editor is marked modified after enter; in either case the change is then reported
    // through DoChange.
    if (Focused())
        MarkModifiedAfterEnter(true);
    else if (!ActiveProperties().IsChanging())
        FDataBinding->MarkEditorModified();
    DoChange();
}

void TcxCustomEdit::PropertiesChangedHandler(TcxCustomEditProperties* Sender) {
    // Properties read from a form stream are taken in at once by Loaded: one by one, they would
    // show (and tell OnClick of) states and texts that only half the settings make.
    if (ComponentState() & pc::csLoading) return;
    PropertiesChanged(Sender);
}

void TcxCustomEdit::PropertiesChanged(TcxCustomEditProperties* /*Sender*/) {
    // A property change calls for new validation, and read-only properties drop the after-enter
    // mark.
    FIsEditValidated = false;
    if (FModifiedAfterEnter && IsReadOnly()) FModifiedAfterEnter = false;
    // Transparent properties make the control transparent, but never turn transparency back off.
    if (ActiveProperties().Transparent()) Transparent = true;
    ShortRefreshContainer(false);
}

void TcxCustomEdit::ContainerStyleChanged(TcxContainerStyle* Sender) {
    TcxContainer::ContainerStyleChanged(Sender);
    // The style's font sets the text row an auto-sized editor is as high as.
    AdjustSize();
}

// ---- enter and exit ----

void TcxCustomEdit::DoEnter() {
    if (IsDestroyingOrLocked()) return;
    // What entering runs may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // When the focus is returned by validation, the refused text is kept rather than being
    // reloaded from the binding.
    if (!FIsFocusingByValidation) SynchronizeOnEnter();
    if (!Link->Ref) return;
    ShortRefreshContainer(false);
    if (auto* Listener = toolkit::base::cxGetGlobalFocusListener())
        Listener->FocusChanged(this, true);
}

void TcxCustomEdit::FocusChanged() {
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxContainer::FocusChanged();
    // DoFocusChanged is skipped if the base handling freed the editor or left it destroying or
    // locked.
    if (Link->Ref && !IsDestroyingOrLocked()) DoFocusChanged();
}

void TcxCustomEdit::DoFocusChanged() {
    UpdateDrawValue();
    // A refused value that takes the focus back is checked by the validation that moves it.
    if (FIsFocusingByValidation || FIsEditValidating) return;
    // When focus is being lost, the target is the window that was passed along; otherwise it is
    // the window that now has focus.
    const pc::HWND Target = FLosingFocus ? FFocusTarget : pw::GetFocus();
    pf::TCustomForm* Form = ParentForm();
    if (Target == pc::HWND{} || !Form || !Form->Active() || !HandleAllocated()) return;
    // Validation runs only when the form is active and the focus stays under the same top-level
    // window. Focus moving to another application or top-level window leaves the value unchecked,
    // and ValidateEdit(false) never raises.
    if (pw::GetAncestor(Target, pw::GA_ROOT) != pw::GetAncestor(Handle(), pw::GA_ROOT)) return;
    ValidateEdit(false);
}

void TcxCustomEdit::SynchronizeOnEnter() {
    // The modified flags are saved across the whole entry and restored at its end; the after-enter
    // mark then always starts cleared.
    SaveModified();
    // The enter handler, and the change handlers told as the text shows the value anew, may free
    // the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxContainer::DoEnter();
    if (!Link->Ref) return;
    if (SynchronizesWithBinding()) FDataBinding->UpdateDisplayValue();
    if (!Link->Ref) return;
    // The value on entering is kept for AbandonChanges, but only when the properties can restore
    // one.
    if (ActiveProperties().IsEditValueRestorable()) FEditValueOnEnter = GetEditValue();
    if (SynchronizesWithBinding()) SynchronizeDisplayValue();
    if (!Link->Ref) return;
    RestoreModified();
    FModifiedAfterEnter = false;
}

void TcxCustomEdit::DoExit() {
    const bool Saved = FUserAction;
    // Validation on exit is not a user action, so the editing check is skipped; the flag is
    // restored afterwards.
    FUserAction = false;
    // The validate and exit handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        if (auto* Listener = toolkit::base::cxGetGlobalFocusListener())
            Listener->FocusChanged(this, false);
        ValidateAndPostOnExit(true);
    } catch (...) {
        if (Link->Ref) FUserAction = Saved;
        throw;
    }
    if (Link->Ref) FUserAction = Saved;
}

void TcxCustomEdit::ValidateAndPostOnExit(bool ACallExitEvent) {
    // When validation is returning the focus, exit processing is skipped.
    if (IsDestroyingOrLocked() || FIsFocusingByValidation) return;
    SaveModified();
    // Change events are held through validation and posting, and LockChangeEvents(false) releases
    // them.
    LockChangeEvents(true);
    bool Valid = false;
    // A validate handler may free the editor: nothing is left to post or to tell.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        Valid = ValidateEdit(true);
        // Only a standalone editor with a valid value and a binding that can modify data posts on
        // exit.
        if (Link->Ref && Valid && !FIsInplace && FDataBinding->CanModify())
            InternalPostEditValue(false);
    } catch (...) {
        if (Link->Ref) {
            LockChangeEvents(false);
            RestoreModified();
        }
        throw;
    }
    if (!Link->Ref) return;
    LockChangeEvents(false);
    if (!Link->Ref) return;
    if (Valid) {
        if (SynchronizesWithBinding()) FDataBinding->UpdateDisplayValue();
        if (!Link->Ref) return;
        UpdateDrawValue();
        ShortRefreshContainer(false);
        // This pops the pair saved on entering this call.
        RestoreModified();
        if (ACallExitEvent) {
            TcxContainer::DoExit();
            if (!Link->Ref) return;
        }
        FModifiedAfterEnter = false;
        // The flags are pushed again with the after-enter mark cleared, so the final
        // RestoreModified leaves them as they now stand; without this, the final pop would restore
        // the flags saved before the exit.
        SaveModified();
    }
    RestoreModified();
}

void TcxCustomEdit::AbandonChanges() {
    // Nothing to undo unless the user modified the value since entering and the properties can
    // restore it.
    if (!FModifiedAfterEnter || !ActiveProperties().IsEditValueRestorable()) return;
    WithChangeEventsLocked([&] {
        FModifiedAfterEnter = false;
        // With data available, the binding's stored value is restored; otherwise the value kept on
        // entering is restored.
        const Variant Value = FDataBinding->DefaultValuesProvider().IsDataAvailable()
                                  ? FDataBinding->GetStoredValue()
                                  : FEditValueOnEnter;
        SetEditValueChecked(Value);
        // The editor stays marked modified after the undo, with change events held throughout.
        SetModified(true);
        SelectAll();
        // With ImmediatePost, the restored value is posted at once without validating it first.
        if (ActiveProperties().ImmediatePost() && FDataBinding->CanModify())
            InternalPostEditValue(false);
    });
}

} // namespace toolkit::edit
