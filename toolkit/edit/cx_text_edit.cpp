#include "toolkit/edit/cx_text_edit.h"

#include "toolkit/edit/cx_text_edit_view.h"
#include "toolkit/edit/regional_separators.h"

#include "toolkit/base/cx_canvas.h"

#include "platform/core/filer.h"
#include "platform/core/message_loop.h"
#include "platform/core/text.h"
#include "platform/forms/clipbrd.h"
#include "platform/win/edit_class.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// ---- TcxCustomTextEdit ----

const pc::TComponentClass& TcxCustomTextEdit::ClassRef() {
    // Function-local static: the class record (name, ancestor, factory) is built once, on first
    // use, and shared by every later call.
    static const pc::TComponentClass Class(
        "TcxCustomTextEdit", &TcxCustomEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCustomTextEdit>(AOwner); });
    return Class;
}

// A null properties class falls back to the text edit's own; the view info is made before
// Initialize, which ends by applying the properties.
TcxCustomTextEdit::TcxCustomTextEdit(pc::TComponent* AOwner, bool AIsInplace,
                                     const TcxCustomEditPropertiesClass* APropertiesClass)
    : TcxCustomEdit(AOwner, AIsInplace,
                    APropertiesClass ? APropertiesClass
                                     : &TcxCustomTextEditProperties::ClassRef()) {
    RecreateViewInfo();
    Initialize();
}

// The last text stays in FSavedText for Text(), and the selection-change handler is detached
// before the window is released, so the inner edit does not call back into this editor while it
// goes.
TcxCustomTextEdit::~TcxCustomTextEdit() {
    if (FInnerEdit) {
        FSavedText = FInnerEdit->Text();
        FInnerEdit->OnSelChange = nullptr;
        FInnerEdit->ReleaseWindow();
    }
}

// BeepOnEnter starts true, which is why DefineBeepOnEnter stores it only when false.
void TcxCustomTextEdit::Initialize() {
    BeepOnEnter = true;
    FLookupCompletionActive = false;
    // The inner edit is owned by this editor, parented to it and registered as its inner control
    // before any property is applied.
    FInnerEdit = &Own<TcxCustomInnerTextEdit>(*this);
    FInnerEdit->SetColor(pg::clWindow);
    FInnerEdit->SetParent(this);
    SetInnerControl(FInnerEdit);
    // Tab in place reaches the editor through its inner edit.
    if (IsInplace()) Keys &= ~toolkit::base::cxKeys({toolkit::base::ckTab});
    // Keeps the position and gives the default size of 121 by 21.
    SetBounds(Left(), Top(), 121, 21);
    // FInnerEdit is already set here, so PropertiesChanged takes its full path and copies the
    // settings into the inner edit rather than only calling the base.
    PropertiesChanged(&ActiveProperties());
}

// The inner edit gets its window as soon as the editor has one, rather than when first needed.
void TcxCustomTextEdit::CreateWnd() {
    TcxCustomEdit::CreateWnd();
    FInnerEdit->HandleNeeded();
}

// The cast holds while the properties class given to the constructor is a text edit properties
// class; a null class gives the text edit's own.
TcxCustomTextEditProperties& TcxCustomTextEdit::Properties() const {
    return static_cast<TcxCustomTextEditProperties&>(TcxCustomEdit::Properties());
}

TcxCustomTextEditProperties& TcxCustomTextEdit::ActiveProperties() const {
    return static_cast<TcxCustomTextEditProperties&>(TcxCustomEdit::ActiveProperties());
}

TcxCustomTextEditViewInfo& TcxCustomTextEdit::TextViewInfo() const {
    return static_cast<TcxCustomTextEditViewInfo&>(EditViewInfo());
}

// ---- text and selection ----

std::string TcxCustomTextEdit::Text() {
    // Without an inner edit, the text last saved from it.
    return FInnerEdit ? FInnerEdit->Text() : FSavedText;
}

void TcxCustomTextEdit::SetText(const std::string& Value) {
    InternalSetText(Value);
}

// Stored only when the edit value is storable and the text is not empty; reading it back goes
// through SetText, so the properties validate it again.
void TcxCustomTextEdit::DefineTextProperty(pc::TFiler& Filer) {
    const std::string Value = Text();
    Filer.DefineString(
        "Text", Value, [this](const std::string& S) { SetText(S); },
        IsEditValueStored() && !Value.empty());
}

void TcxCustomTextEdit::DefineBeepOnEnter(pc::TFiler& Filer) {
    Filer.DefineBoolean(
        "BeepOnEnter", BeepOnEnter, [this](bool Value) { BeepOnEnter = Value; }, !BeepOnEnter);
}

// What is shown is the inner edit's text itself, with no formatting.
std::string TcxCustomTextEdit::GetDisplayText() {
    return Text();
}

// A fixed list without lookup completion, or a style with no editing, reports no selection (0),
// whatever the inner edit holds.
int TcxCustomTextEdit::SelStart() {
    const TcxTextEditingStyle Style = EditingStyle();
    if (Style == tesNoEdit || (Style == tesFixedList && !FLookupCompletionActive)) return 0;
    return InnerEdit().GetSelStart();
}

// Unlike the getter, a fixed list still moves the inner edit's selection; only tesNoEdit is
// skipped.
void TcxCustomTextEdit::SetSelStart(int Value) {
    if (EditingStyle() != tesNoEdit) InnerEdit().SetSelStart(Value);
}

int TcxCustomTextEdit::SelLength() {
    const TcxTextEditingStyle Style = EditingStyle();
    if (Style == tesNoEdit || (Style == tesFixedList && !FLookupCompletionActive)) return 0;
    return InnerEdit().GetSelLength();
}

void TcxCustomTextEdit::SetSelLength(int Value) {
    if (EditingStyle() != tesNoEdit) InnerEdit().SetSelLength(Value);
}

std::string TcxCustomTextEdit::SelText() {
    return InnerEdit().GetSelText();
}

// The start first, then the length counted from it.
void TcxCustomTextEdit::SetSelection(int Start, int Length) {
    SetSelStart(Start);
    SetSelLength(Length);
}

void TcxCustomTextEdit::SelectAll() {
    FInnerEdit->SelectAll();
}

// ---- text to edit value ----

bool TcxCustomTextEdit::InternalSetText(const std::string& Text) {
    // False when the properties reject the text or, for a user action, DoEditing refuses;
    // IsDisplayValueValid may rewrite V, and the rewritten value is what gets shown.
    Variant V = Variant::String(Text);
    if (!ActiveProperties().IsDisplayValueValid(V, InternalFocused())) return false;
    if (FUserAction && !DoEditing()) return false;
    InternalSetDisplayValue(V);
    return true;
}

void TcxCustomTextEdit::InternalSetDisplayValue(const Variant& Value) {
    // A null or empty value shows as empty text.
    const std::string Text = Value.IsNull() || Value.IsEmpty() ? std::string() : Value.AsString();
    // While set, InnerTextChanged only marks the inner edit's change notification pending;
    // FlushInnerChange below tells it after the edit value follows.
    FSettingText = true;
    FInnerEdit->SetText(Text);
    FSettingText = false;
    // The value-changed and change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // A text set by program ends any lookup completion in progress.
    if (!FUserAction) ResetLookupCompletion();
    SynchronizeEditValue();
    if (!Link->Ref) return;
    FlushInnerChange();
    if (!Link->Ref) return;
    // Repeated after the change handlers ran: a program-set text leaves the editor unmodified.
    if (!FUserAction) SetModified(false);
    UpdateDrawValue();
}

void TcxCustomTextEdit::SetInternalDisplayValue(const Variant& Value) {
    // With lookup data and an editable style, a text that is no item's raises
    // OnNewLookupDisplayText before the base takes the value.
    if (EditingStyle() != tesNoEdit && ActiveProperties().UseLookupData()) {
        const std::string Shown =
            Value.IsNull() || Value.IsEmpty() ? std::string() : Value.AsString();
        if (!ILookupData().IsItemText(Shown)) DoOnNewLookupDisplayText(Shown);
    }
    TcxCustomEdit::SetInternalDisplayValue(Value);
}

// Outside SynchronizeDisplayValue this is a full display-value set; inside it only the inner text
// changes, and the pending change is flushed by SynchronizeDisplayValue.
void TcxCustomTextEdit::ApplyDisplayValue(const Variant& Value) {
    if (!FSynchronizing) {
        InternalSetDisplayValue(Value);
        return;
    }
    // The edit value is shown: it stays as it is, whatever text shows it.
    const bool Saved = FUserAction;
    FUserAction = false;
    FSettingText = true;
    FInnerEdit->SetText(Value.IsNull() || Value.IsEmpty() ? std::string() : Value.AsString());
    FSettingText = false;
    FUserAction = Saved;
}

// The edit value is always the inner text as a string. Example: old "12", new "12" gives no change
// and no events; an old value that is not a string (say null) counts as changed even when the new
// text is empty.
void TcxCustomTextEdit::SynchronizeEditValue() {
    const Variant Old = FEditValue;
    const Variant New = Variant::String(Text());
    // Values that cannot be compared are told of by the change itself (DoChange).
    const bool Changed = ActiveProperties().CanCompareEditValue() &&
                         !(Old.IsStr() && Old.AsString() == New.AsString());
    FEditValue = New;
    if (FUserAction)
        MarkModifiedAfterEnter(true);
    else
        SetModified(false);
    // The inner edit's change notification tells OnChange (ChangeHandler), for typed texts and
    // texts set by program alike.
    if (!Changed) return;
    // The value-changed handler may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    DoEditValueChanged();
    // DoChange is skipped when the properties say setting the edit value raises no change.
    if (Link->Ref && !ActiveProperties().NoChangeOnSetEditValue()) DoChange();
}

// The display value comes from one of three cases: a valid edit value prepared for display; an
// invalid one while the container is unfocused, shown as its value text; an invalid one while
// focused, replaced by the default display value.
void TcxCustomTextEdit::SynchronizeDisplayValue() {
    Variant D;
    TcxCustomTextEditProperties& P = ActiveProperties();
    Variant V = FEditValue;
    if (P.IsEditValueValid(V, InternalFocused()))
        P.PrepareDisplayValue(V, D, InternalFocused());
    else if (!IsContainerFocused())
        D = P.PrepareValueText(FEditValue, false);
    else
        P.GetDefaultDisplayValue(D, true);
    // The modified flag is saved here and restored after the data binding shows the value, so
    // showing it does not count as an edit.
    SaveModified();
    // The change handler may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // While set, ApplyDisplayValue only rewrites the inner text and InnerTextChanged defers its
    // notification.
    FSynchronizing = true;
    try {
        DataBinding().SetDisplayValue(D);
    } catch (...) {
        // The flag is cleared only if the editor still exists, then the exception goes on.
        if (Link->Ref) FSynchronizing = false;
        throw;
    }
    if (!Link->Ref) return;
    FSynchronizing = false;
    FlushInnerChange();
    if (!Link->Ref) return;
    RestoreModified();
    ResetLookupCompletion();
    UpdateDrawValue();
}

void TcxCustomTextEdit::InnerTextChanged() {
    // A text this editor sets is told once its edit value follows it, so that OnChange reads
    // the new value.
    if (FSettingText || FSynchronizing) {
        FInnerChangePending = true;
        return;
    }
    // The window changed its text itself: typing, Backspace, Delete, undo.
    // The value-changed handler may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    AsUserAction([this] { SynchronizeEditValue(); });
    // ChangeHandler runs only if the value-changed handler left the editor alive.
    if (Link->Ref) ChangeHandler(this);
}

// Runs the deferred ChangeHandler at most once per pending mark; the mark is cleared first, so a
// change made during the handler marks a new one.
void TcxCustomTextEdit::FlushInnerChange() {
    if (!FInnerChangePending) return;
    FInnerChangePending = false;
    ChangeHandler(this);
}

void TcxCustomTextEdit::ChangeHandler(pc::TObject* Sender) {
    // The change handler may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomEdit::ChangeHandler(Sender);
    if (!Link->Ref) return;
    UpdateDrawValue();
    // While focused, numeric properties that ask for normalized text (told whether this is a
    // synchronization) get their thousands separators regrouped.
    if (IsContainerFocused() && ActiveProperties().HasNumericValue() &&
        ActiveProperties().IsNumericTextNormalized(FSynchronizing))
        RegroupNumericText();
}

void TcxCustomTextEdit::UpdateDrawValue() {
    // Nothing to redraw without a window.
    if (!HandleAllocated()) return;
    // The recalculation takes the inner edit's selection; the fixed list's record comes after.
    ShortRefreshContainer(false);
    UpdateFixedListSelection();
    Invalidate();
}

// Clears the drawn selection, then draws one only for a fixed list with lookup completion and
// ShowFixedListSelection. Inverted example: text "Apple" (5) with 2 characters selected draws
// characters 0..2 (length 3) in swapped colours.
void TcxCustomTextEdit::UpdateFixedListSelection() {
    TcxCustomTextEditViewInfo& V = TextViewInfo();
    V.Selection.Length = 0;
    const TcxTextEditingStyle Style = EditingStyle();
    if (Style != tesFixedList && Style != tesNoEdit) return;
    if (Style == tesFixedList && FLookupCompletionActive &&
        ActiveProperties().ShowFixedListSelection()) {
        const int Start = FInnerEdit->SelStart();
        const int Length = FInnerEdit->SelLength();
        if (!V.Inverted)
            V.Selection = {Start, Length, pg::clHighlightText, pg::clHighlight};
        else
            V.Selection = {0, static_cast<int>(Text().size()) - Length, pg::clHighlight,
                           pg::clHighlightText};
    }
}

namespace {

// Six font attributes compared, enough to decide whether the inner edit needs a new font.
bool SameFont(const pg::TFont& A, const pg::TFont& B) {
    return A.Name() == B.Name() && A.Height() == B.Height() && A.Style() == B.Style() &&
           A.Color() == B.Color() && A.Charset() == B.Charset() && A.Pitch() == B.Pitch();
}

} // namespace

void TcxCustomTextEdit::AdjustInnerControl() {
    UpdateInnerEditColors();
}

void TcxCustomTextEdit::UpdateInnerEditColors() {
    if (!FInnerEdit || IsStyleChanging()) return;
    // The style's font in the colour the view info gives the text (disabled, hot, focused).
    pg::TFont Font;
    Font.Assign(ActiveStyle().GetVisibleFont());
    Font.SetColor(EditViewInfo().TextColor);
    const TColor Color = EditViewInfo().BackgroundColor;
    // Only a real change repaints the inner edit: a refresh comes with every hover.
    if (FInnerEdit->Color() == Color && SameFont(FInnerEdit->Font(), Font)) return;
    // The colour and font change between one lock and unlock of the inner edit's repainting.
    LockInnerEditRepainting();
    FInnerEdit->SetColor(Color);
    FInnerEdit->Font().Assign(Font);
    UnlockInnerEditRepainting();
}

// A lookup that drives the text itself (FLookupDriven) is not told of it again.
void TcxCustomTextEdit::ResetLookupCompletion() {
    FLookupCompletionActive = false;
    // A text set from outside moves the current item with it.
    if (!FLookupDriven && ActiveProperties().UseLookupData()) ILookupData().TextChanged();
}

// Both handlers may run: the editor's own properties' handler, then, with a repository item, the
// active properties' handler.
void TcxCustomTextEdit::DoOnNewLookupDisplayText(const std::string& Text) {
    if (Properties().OnNewLookupDisplayText) Properties().OnNewLookupDisplayText(this, Text);
    if (RepositoryItem() && ActiveProperties().OnNewLookupDisplayText)
        ActiveProperties().OnNewLookupDisplayText(this, Text);
}

int TcxCustomTextEdit::GetTextBaseLine() {
    toolkit::base::TcxScreenCanvas Canvas;
    return TextViewInfo().GetTextBaseLine(Canvas);
}

// The height of a line of the inner edit's font, measured on "Qq" for a capital and a descender.
int TcxCustomTextEdit::GetInnerEditHeight() {
    toolkit::base::TcxScreenCanvas Canvas;
    Canvas.SetFont(FInnerEdit->Font());
    return Canvas.TextHeight("Qq");
}

// Clamps only when the binding is editable, the value numeric with a bound defined, and no paint
// copy is being drawn.
void TcxCustomTextEdit::ClampValueIfNeeded() {
    if (IsDataBindingEditable() && ActiveProperties().HasNumericValue() &&
        ActiveProperties().IsAnyValueBoundDefined() && !IsPaintCopyDrawing())
        ClampValueToBounds();
}

// DoEditing is asked first; the text is marked modified only if setting it left the editor alive.
void TcxCustomTextEdit::SetTextChecked(const std::string& Text) {
    if (!DoEditing()) return;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    SetText(Text);
    if (Link->Ref) MarkModifiedAfterEnter(true);
}

// Only normal echo with modifiable properties lets the plain text be changed.
bool TcxCustomTextEdit::IsPlainTextModifiable() {
    return ActiveProperties().EchoMode() == eemNormal && ActiveProperties().CanModify();
}

// Properties applied first, so the redisplay uses them.
void TcxCustomTextEdit::RefreshFromProperties() {
    ActiveProperties().Changed();
    SynchronizeDisplayValue();
}

bool TcxCustomTextEdit::HasPopupWindowEx() {
    // Editors whose text the user edits leave Up, Down and the page keys to the window, as a
    // drop-down would with its list open; the drop-downs answer for their own popup.
    const TcxTextEditingStyle Style = EditingStyle();
    return (Style == tesEdit || Style == tesEditList) && !IsPaintCopyDrawing() && !IsDesigning();
}

// Forwards the key message to the popup window only for a popup key with a popup window that has a
// handle; the popup's answer is kept in Message.Result, and true means that answer was 0.
bool TcxCustomTextEdit::PassKeyToPopup(pc::TMessage& Message) {
    if (!HasPopupWindowEx()) return false;
    const auto Key = static_cast<pf::WORD>(Message.WParam);
    if (!ActiveProperties().IsPopupKey(Key, pf::KeyboardShiftState())) return false;
    pf::TWinControl* Popup = GetPopupWindowControl();
    if (!Popup || !Popup->HandleAllocated()) return false;
    Message.Result = pc::SendMessage(Popup->Handle(), Message.Msg, Message.WParam, Message.LParam);
    return Message.Result == 0;
}

void TcxCustomTextEdit::KeyPress(char& Key) {
    // Escape (27) clears FEscapeFlag before the base sees the key, unless the style leaves keys to
    // a popup.
    if (Key == 27 && FEscapeFlag && !HasPopupWindowEx()) FEscapeFlag = false;
    TcxCustomEdit::KeyPress(Key);
}

// ---- inserting ----

bool TcxCustomTextEdit::GetTextAfterInsertion(const std::string& S, std::string& NewText,
                                              int& NewSelStart) {
    // A user action on a style with no editing inserts nothing.
    const TcxTextEditingStyle Style = EditingStyle();
    if (FUserAction && Style == tesNoEdit) return false;
    // In a fixed list or with no editing the whole text is selected, so an insertion replaces it
    // all.
    if (Style == tesFixedList || Style == tesNoEdit) FInnerEdit->SelectAll();
    const std::string Current = Text();
    // Start and length are clamped to the text, so substr never starts past its end.
    const int Start = std::min(FInnerEdit->SelStart(), static_cast<int>(Current.size()));
    const int Length = std::min(FInnerEdit->SelLength(), static_cast<int>(Current.size()) - Start);
    const std::string Before = Current.substr(0, static_cast<std::size_t>(Start));
    const std::string After = Current.substr(static_cast<std::size_t>(Start + Length));
    const int MaxLength = ActiveProperties().MaxLength();
    // Without a user action, in list styles or with no MaxLength (0), the text is spliced in full;
    // a fixed list takes S alone.
    if (!FUserAction || Style == tesEditList || Style == tesFixedList || MaxLength == 0) {
        NewText = Style == tesFixedList ? S : Before + S + After;
        NewSelStart = Start + static_cast<int>(S.size());
    } else {
        // Typing with MaxLength: example MaxLength 5, text "abcd", caret at 2, S "XYZ": "abXYZ"
        // fits (5), caret 5, then "cd" appended and cut back to "abXYZ".
        NewText = Before + S;
        NewSelStart = std::min(static_cast<int>(NewText.size()), MaxLength);
        NewText.resize(static_cast<std::size_t>(NewSelStart));
        // Refused when the selection starts past MaxLength, since the truncated text would no
        // longer reach it.
        if (Start > NewSelStart) return false;
        NewText += After;
        if (static_cast<int>(NewText.size()) > MaxLength)
            NewText.resize(static_cast<std::size_t>(MaxLength));
    }
    Variant V = Variant::String(NewText);
    // The properties may rewrite the text; the rewritten one is returned.
    if (!ActiveProperties().IsDisplayValueValid(V, true)) return false;
    if (FUserAction && !DoEditing()) return false;
    NewText = V.AsString();
    return true;
}

// Counts as a user action when focused or setting an editing value; FUserAction is restored on
// every path while the editor is alive, and the caret goes after the inserted text.
void TcxCustomTextEdit::ReplaceSelectedText(const std::string& S) {
    const bool Saved = FUserAction;
    if (IsContainerFocused() || FEditingValue) FUserAction = true;
    std::string NewText;
    int NewSelStart = 0;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        if (GetTextAfterInsertion(S, NewText, NewSelStart)) {
            InternalSetDisplayValue(Variant::String(NewText));
            if (Link->Ref) FInnerEdit->SetSelStart(NewSelStart);
        }
    } catch (...) {
        if (Link->Ref) FUserAction = Saved;
        throw;
    }
    if (Link->Ref) FUserAction = Saved;
}

// Nothing to do with an empty selection; the caret returns to the selection start only when the
// shortened text is taken.
void TcxCustomTextEdit::DeleteSelectedText() {
    if (FInnerEdit->SelLength() <= 0) return;
    const bool Saved = FUserAction;
    if (IsContainerFocused() || FEditingValue) FUserAction = true;
    const int Start = FInnerEdit->SelStart();
    std::string NewText = Text();
    NewText.erase(static_cast<std::size_t>(Start),
                  static_cast<std::size_t>(FInnerEdit->SelLength()));
    bool Taken = false;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        Taken = InternalSetText(NewText);
    } catch (...) {
        if (Link->Ref) FUserAction = Saved;
        throw;
    }
    if (!Link->Ref) return;
    FUserAction = Saved;
    if (Taken) FInnerEdit->SetSelStart(Start);
}

// ---- clipboard ----

void TcxCustomTextEdit::CopyToClipboard() {
    const TcxTextEditingStyle Style = EditingStyle();
    // A fixed list or no-edit style copies its whole text.
    if (Style == tesFixedList || Style == tesNoEdit) FInnerEdit->SelectAll();
    if (FInnerEdit->SelLength() > 0 && !IsTextHidden())
        pf::Clipboard().SetAsText(FInnerEdit->SelText());
}

bool TcxCustomTextEdit::IsTextHidden() const {
    return FInnerEdit->PasswordChar() != '\0';
}

void TcxCustomTextEdit::CutToClipboard() {
    // A hidden text is neither copied nor, since it could not be pasted back, cut.
    if (FInnerEdit->SelLength() <= 0 || IsTextHidden()) return;
    std::string NewText;
    int NewSelStart = 0;
    const bool Saved = FUserAction;
    // A focused editor checks, as a user action, whether removing the selection is accepted before
    // the clipboard changes; an unfocused one is not checked.
    FUserAction = IsContainerFocused();
    // The editing check may free the editor, or refuse by raising: nothing is cut then.
    auto Link = toolkit::base::cxAddObjectLink(this);
    bool Accepted = false;
    try {
        Accepted = !IsContainerFocused() || GetTextAfterInsertion({}, NewText, NewSelStart);
    } catch (...) {
        if (Link->Ref) FUserAction = Saved;
        throw;
    }
    if (!Link->Ref) return;
    FUserAction = Saved;
    if (!Accepted) return;
    // The clipboard gets the selection before it is removed.
    pf::Clipboard().SetAsText(FInnerEdit->SelText());
    ReplaceSelectedText({});
}

// Text up to the first CR or LF, or all of it when there is none. Example: "ab\r\ncd" gives "ab".
std::string cxClipboardTextForOneLine(const std::string& Text) {
    return Text.substr(0, Text.find_first_of("\r\n"));
}

void TcxCustomTextEdit::PasteFromClipboard() {
    if (!pf::Clipboard().HasText()) return;
    ReplaceSelectedText(cxClipboardTextForOneLine(pf::Clipboard().AsText()));
}

// Characters always; Tab only when tabs are needed and Ctrl is up (GetKeyState is negative while
// the key is down); arrows for navigation or popup-style editing.
pc::LRESULT TcxCustomTextEdit::InnerEditDialogCode() {
    pc::LRESULT Result = pw::DLGC_WANTCHARS;
    if (TabsNeeded() && pw::GetKeyState(pw::VK_CONTROL) >= 0) Result |= pw::DLGC_WANTTAB;
    if (WantNavigationKeys() || HasPopupWindowEx()) Result |= pw::DLGC_WANTARROWS;
    return Result;
}

// Treated as a user action. Cutting a read-only text only copies; pasting and the remaining
// messages (deleting) do nothing when read-only.
void TcxCustomTextEdit::InnerClipboardMessage(pc::UINT Msg) {
    const bool Saved = FUserAction;
    FUserAction = true;
    // Cutting, pasting and deleting run the change handlers, which may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        if (Msg == pw::WM_CUT) {
            if (FInnerEdit->ReadOnly())
                CopyToClipboard();
            else
                CutToClipboard();
        } else if (!FInnerEdit->ReadOnly()) {
            if (Msg == pw::WM_PASTE)
                PasteFromClipboard();
            else
                DeleteSelectedText();
        }
    } catch (...) {
        if (Link->Ref) FUserAction = Saved;
        throw;
    }
    if (Link->Ref) FUserAction = Saved;
}

// ---- keys: cx_text_edit_keys.cpp ----

bool TcxCustomTextEdit::IsValidChar(char Key) {
    // The properties' ValidChars is indexed by the character's unsigned byte, so bytes above 127
    // map to 128..255.
    return TcxCustomEdit::IsValidChar(Key) ||
           ActiveProperties().ValidChars().test(static_cast<unsigned char>(Key));
}

// ---- properties ----

void TcxCustomTextEdit::PropertiesChanged(TcxCustomEditProperties* Sender) {
    // Before the inner edit exists only the base runs.
    if (!FInnerEdit) {
        TcxCustomEdit::PropertiesChanged(Sender);
        return;
    }
    // The value clamped to new bounds or shown anew tells the change handlers, which may free the
    // editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomTextEditProperties& P = ActiveProperties();
    IcxInnerTextEdit& Inner = InnerEdit();
    Inner.SetAlignment(P.Alignment().Horz());
    // Lookup settings first; their handlers may free this editor or its repository item, checked
    // next.
    LookupPropertiesChanged();
    // The handlers may free the repository item whose properties these were; the editor has
    // shown its own since.
    if (!Link->Ref || &ActiveProperties() != &P) return;
    ImeMode = P.ImeMode();
    ImeName = P.ImeName();
    // Auto select only outside in-place use.
    Inner.SetAutoSelect(P.AutoSelect() && !IsInplace());
    Inner.SetCharCase(P.CharCase());
    Inner.SetEchoMode(P.EchoMode() == eemPassword ? 1 : 0);
    Inner.SetHideSelection(P.HideSelection());
    Inner.SetImeMode(P.ImeMode());
    Inner.SetImeName(P.ImeName());
    Inner.SetMaxLength(P.MaxLength());
    Inner.SetOEMConvert(P.OEMConvert());
    Inner.SetPasswordChar(P.PasswordChar());
    // Read-only also when the style allows no editing.
    Inner.SetReadOnly(!P.CanModify() || EditingStyle() == tesNoEdit);
    ClampValueIfNeeded();
    if (!Link->Ref) return;
    if (!(ComponentState() & pc::csDestroying)) ValidateLookupText();
    if (!Link->Ref) return;
    TcxCustomEdit::PropertiesChanged(Sender);
    UpdateDrawValue();
    FInnerEdit->Invalidate();
}

// ---- in place, editing value, numeric text ----

void TcxCustomTextEdit::Activate() {
    // The change handlers told as the editor activates may free it.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // After the base, the caret goes to the start and, with AutoSelect, the whole text is
    // selected.
    TcxCustomEdit::Activate();
    if (!Link->Ref || !HandleAllocated()) return;
    SetSelStart(0);
    if (ActiveProperties().AutoSelect()) SelectAll();
}

void TcxCustomTextEdit::InternalSetEditingValue(const std::string& Text, bool Validate) {
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // Makes ReplaceSelectedText count this as a user action.
    FEditingValue = true;
    try {
        ReplaceSelectedText(Text);
        if (!Link->Ref) return;
        // A standalone, unfocused editor whose binding can be modified posts the new text at once,
        // with change events locked.
        if (Validate && !IsInplace() && DataBinding().CanModify() && !IsContainerFocused()) {
            WithChangeEventsLocked([&] {
                SetEditValue(Variant::String(GetDisplayText()));
                if (Link->Ref) InternalPostEditValue(false);
            });
            if (!Link->Ref) return;
        }
        MarkModifiedAfterEnter(true);
    } catch (...) {
        if (Link->Ref) FEditingValue = false;
        throw;
    }
    FEditingValue = false;
}

// Regroups the integer digits of the mantissa into threes. Example with '.' and ',': "-1234567.5"
// keeps "-", walks the digits leftwards from the point and inserts before every third, giving
// "-1,234,567.5"; an exponent such as "e3" is kept unchanged.
std::string cxRegroupNumericText(const std::string& Text, char DecimalSeparator,
                                 char ThousandSeparator) {
    std::size_t MantissaStart = 0;
    // The prefix (sign and the like) ends at the first digit or separator.
    while (MantissaStart < Text.size() &&
           !std::isdigit(static_cast<unsigned char>(Text[MantissaStart])) &&
           Text[MantissaStart] != DecimalSeparator && Text[MantissaStart] != ThousandSeparator)
        ++MantissaStart;
    std::size_t ExponentStart = Text.find_first_of("eE", MantissaStart);
    if (ExponentStart == std::string::npos) ExponentStart = Text.size();
    std::string Mantissa = Text.substr(MantissaStart, ExponentStart - MantissaStart);
    // Old separators are removed, so regrouping twice gives the same text.
    std::erase(Mantissa, ThousandSeparator);
    while (!Mantissa.empty() && Mantissa.front() == ' ')
        Mantissa.erase(0, 1);
    while (!Mantissa.empty() && Mantissa.back() == ' ')
        Mantissa.pop_back();
    std::size_t Point = Mantissa.find(DecimalSeparator);
    if (Point == std::string::npos) Point = Mantissa.size();
    int Digits = 0;
    // Walking right to left means each insertion only shifts characters already passed.
    for (std::size_t I = Point; I > 0; --I) {
        if (!std::isdigit(static_cast<unsigned char>(Mantissa[I - 1]))) continue;
        if (Digits > 0 && Digits % 3 == 0) Mantissa.insert(I, 1, ThousandSeparator);
        ++Digits;
    }
    return Text.substr(0, MantissaStart) + Mantissa + Text.substr(ExponentStart);
}

namespace {

// Whether Text is a number as the regional settings write it: the class library's conversion
// reads it once its decimal separator is a point. A C conversion would take hexadecimal, "inf"
// and a point that is no separator here.
bool IsRegionalNumberText(std::string Text) {
    const char Decimal = CurrentDecimalSeparator();
    // Empty text is no number; with another decimal separator a point is refused, since after the
    // replacement below it would read as a decimal point.
    if (Text.empty() || (Decimal != '.' && Text.find('.') != std::string::npos)) return false;
    std::replace(Text.begin(), Text.end(), Decimal, '.');
    try {
        Variant::String(Text).AsDouble();
        return true;
    } catch (const pc::EVariantError&) {
        return false;
    }
}

} // namespace

// Applied only when the regrouped text, without separators, is a regional number. The caret keeps
// its count of non-separator characters: "1234" with caret 4 becomes "1,234" with caret 5.
void TcxCustomTextEdit::RegroupNumericText() {
    const char Thousand = CurrentThousandSeparator();
    const std::string Current = Text();
    const std::string Regrouped =
        cxRegroupNumericText(Current, CurrentDecimalSeparator(), Thousand);
    if (Regrouped == Current) return;
    std::string Plain = Regrouped;
    std::erase(Plain, Thousand);
    if (!IsRegionalNumberText(Plain)) return;
    const int Caret = std::min(FInnerEdit->SelStart(), static_cast<int>(Current.size()));
    const auto Kept = std::count_if(Current.begin(), Current.begin() + Caret,
                                    [Thousand](char C) { return C != Thousand; });
    ApplyDisplayValue(Variant::String(Regrouped));
    int NewCaret = 0;
    for (std::ptrdiff_t Seen = 0; NewCaret < static_cast<int>(Regrouped.size()) && Seen < Kept;
         ++NewCaret)
        if (Regrouped[static_cast<std::size_t>(NewCaret)] != Thousand) ++Seen;
    FInnerEdit->SetSelStart(NewCaret);
}

// ---- hooks and the inner edit's messages ----

std::function<void(pw::HWND, TcxTextEditHookEvent)>& TcxCustomTextEdit::ControlHook() {
    // One hook shared by every text editor; empty means none.
    static std::function<void(pw::HWND, TcxTextEditHookEvent)> Hook;
    return Hook;
}

void TcxCustomTextEdit::CallControlHook(TcxTextEditHookEvent Event) {
    // Called only with a hook set and an inner window.
    if (ControlHook() && FInnerEdit->HandleAllocated()) ControlHook()(FInnerEdit->Handle(), Event);
}

// EM_CHARFROMPOS at point (0,0): the low word is the index of the character at the top-left, the
// first visible one.
int TcxCustomTextEdit::InnerEditFirstVisibleChar() {
    if (!FInnerEdit->HandleAllocated()) return 0;
    return pw::LOWORD(static_cast<std::uintptr_t>(
        pc::SendMessage(FInnerEdit->Handle(), pw::EM_CHARFROMPOS, 0, 0)));
}

void TcxCustomTextEdit::HookDeferredColorNotify() {
    CallControlHook(thDeferredColorNotify);
}

void TcxCustomTextEdit::HookInnerEditScrolled() {
    FInnerEditScrollPos = InnerEditFirstVisibleChar();
    CallControlHook(thInnerEditScrolled);
}

void TcxCustomTextEdit::HookSelectionChanged() {
    CallControlHook(thSelectionChanged);
}

void TcxCustomTextEdit::HookTextChanged() {
    CallControlHook(thTextChanged);
}

void TcxCustomTextEdit::CheckSelectionChange() {
    if (!FInnerEdit->HandleAllocated()) return;
    // A scroll is reported instead of a selection check, and the cached selection then stays as it
    // was.
    if (InnerEditFirstVisibleChar() != FInnerEditScrollPos) {
        HookInnerEditScrolled();
        return;
    }
    const int Start = FInnerEdit->SelStart();
    const int Length = FInnerEdit->SelLength();
    // A selection change is reported only when start or length differ from the cached ones.
    if (Start == FCachedSelStart && Length == FCachedSelLength) return;
    FCachedSelStart = Start;
    FCachedSelLength = Length;
    HookSelectionChanged();
}

void TcxCustomTextEdit::InnerEditWindowMessage(pc::TMessage& Message) {
    switch (Message.Msg) {
    case pw::WM_SIZE:
    case pw::WM_SETFONT:
        HookInnerEditScrolled();
        break;
    case pw::WM_KEYUP:
    case pw::WM_LBUTTONUP:
    case pw::WM_RBUTTONUP:
    case pw::WM_MBUTTONUP:
        CheckSelectionChange();
        break;
    case pw::WM_PAINT:
        // The platform's edit asks its parent for no colours; its paint is the moment the
        // system would, so the deferred notification follows each paint.
        if (FInnerEdit->HandleAllocated())
            pc::PostMessage(FInnerEdit->Handle(), DeferredColorMessage, 0, 0);
        break;
    case DeferredColorMessage:
        HookDeferredColorNotify();
        break;
    default:
        break;
    }
}

std::string TcxCustomTextEdit::GetInnerEditDisplayText() {
    // Both paths read the inner text or, without an inner edit, the saved one.
    return FInnerEdit ? Text() : FSavedText;
}

bool TcxCustomTextEdit::SetInnerEditDisplayText(const std::string& Value) {
    return InternalSetText(Value);
}

void TcxCustomTextEdit::WndProc(pc::TMessage& Message) {
    switch (Message.Msg) {
    case pw::WM_GETTEXT: {
        const std::string Shown = GetInnerEditDisplayText();
        const auto Size = static_cast<std::int64_t>(Message.WParam);
        auto* Buffer = reinterpret_cast<char*>(Message.LParam);
        // No buffer or no room for even the terminating NUL copies nothing.
        if (Size < 1 || !Buffer) {
            Message.Result = 0;
            return;
        }
        // At most Size - 1 characters plus a NUL: a buffer of 4 for "hello" receives "hel" and the
        // result 3.
        const auto Count =
            std::min<std::int64_t>(Size - 1, static_cast<std::int64_t>(Shown.size()));
        std::memcpy(Buffer, Shown.data(), static_cast<std::size_t>(Count));
        Buffer[Count] = '\0';
        Message.Result = static_cast<pc::LRESULT>(Count);
        return;
    }
    case pw::WM_GETTEXTLENGTH:
        Message.Result = static_cast<pc::LRESULT>(GetInnerEditDisplayText().size());
        return;
    case pw::WM_SETTEXT: {
        // A WM_SETTEXT arriving while one is handled here goes straight to the base.
        if (FWindowTextGuard) break;
        FWindowTextGuard = true;
        // The change handlers may free the editor.
        auto Link = toolkit::base::cxAddObjectLink(this);
        try {
            const char* NewText = reinterpret_cast<const char*>(Message.LParam);
            // Result 1 when the text was taken, 0 when refused.
            Message.Result = SetInnerEditDisplayText(NewText ? NewText : "") ? 1 : 0;
        } catch (...) {
            if (Link->Ref) FWindowTextGuard = false;
            throw;
        }
        if (Link->Ref) FWindowTextGuard = false;
        return;
    }
    case pw::WM_CLEAR:
        // As a cut that keeps the clipboard: only where the text may change.
        if (!IsReadOnly()) DeleteSelectedText();
        return;
    case pw::WM_COMMAND:
        // Only notifications from this editor's own inner edit feed the hooks; the message still
        // goes on to the base.
        if (FInnerEdit && FInnerEdit->HandleAllocated() &&
            static_cast<pw::HWND>(Message.LParam) == FInnerEdit->Handle()) {
            const auto Code = pw::HIWORD(static_cast<std::uintptr_t>(Message.WParam));
            if (Code == pw::EN_CHANGE) HookTextChanged();
            if (Code == EN_HSCROLL || Code == EN_VSCROLL) HookInnerEditScrolled();
        }
        break;
    default:
        break;
    }
    TcxCustomEdit::WndProc(Message);
}

// ---- inner edit placement ----

void TcxCustomTextEdit::AdjustInnerControlBounds() {
    // FAdjustingInnerEdit guards against being re-entered while the bounds are set.
    if (!FInnerEdit || FAdjustingInnerEdit) return;
    FAdjustingInnerEdit = true;
    const TRect R = EditViewInfo().InnerRect;
    const int H = GetInnerEditHeight();
    const int TopMargin = 0;
    const int BottomMargin = 0;
    int Top = R.Top + TopMargin;
    // Example: InnerRect 2..19 (height 17) with a line of 13 centred gives top 2 + (17 - 13) / 2 =
    // 4 and bounds 4..17.
    switch (ActiveProperties().Alignment().Vert()) {
    case taBottomJustify:
        Top = R.Bottom - H - BottomMargin;
        break;
    case taVCenter:
        Top = R.Top + TopMargin + (R.Height() - H - TopMargin - BottomMargin) / 2;
        break;
    default:
        break;
    }
    // The inner edit never starts above the inner rectangle nor reaches below it.
    Top = std::max(Top, R.Top + TopMargin);
    const TRect Bounds{R.Left, Top, R.Right, std::min(R.Bottom, Top + H)};
    if (FInnerEdit->BoundsRect() != Bounds) FInnerEdit->SetBoundsRect(Bounds);
    // Whether the inner edit is shown may change with its bounds unchanged; the container keeps
    // the window region it last gave and only sets a different one.
    if (FInnerEdit->HandleAllocated()) AlignControl(FInnerEdit);
    FAdjustingInnerEdit = false;
}

TcxContainer::TcxContainerInnerControlBounds
TcxCustomTextEdit::GetInnerControlBounds(const TRect& Region, pf::TControl* Control) {
    // A hidden or unshown inner edit gets no bounds (false).
    if (Control && Control == FInnerEdit && (!FInnerEdit->Visible() || !IsInnerEditShown()))
        return {false, TRect{}};
    return TcxCustomEdit::GetInnerControlBounds(Region, Control);
}

// ---- TcxTextEdit ----

const pc::TComponentClass& TcxTextEdit::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxTextEdit", &TcxCustomTextEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxTextEdit>(AOwner); });
    return Class;
}

// The published text edit uses its own published properties class.
TcxTextEdit::TcxTextEdit(pc::TComponent* AOwner, bool AIsInplace)
    : TcxCustomTextEdit(AOwner, AIsInplace, &TcxTextEditProperties::ClassRef()) {}

TcxTextEditProperties& TcxTextEdit::Properties() const {
    return static_cast<TcxTextEditProperties&>(TcxCustomTextEdit::Properties());
}

void TcxTextEdit::DefinePublishedProperties(pc::TFiler& Filer) {
    // Base, control properties, BeepOnEnter, Text, then Visible.
    TcxCustomTextEdit::DefinePublishedProperties(Filer);
    DefineControlProperties(Filer, false);
    DefineBeepOnEnter(Filer);
    DefineTextProperty(Filer);
    DefineVisible(Filer);
}

} // namespace toolkit::edit
