/*
 * Routes a masked text edit's keys, typed characters, pastes, cuts and property changes through an
 * input mode object made for the mask kind in its properties, while the edit itself applies the
 * plain one-line edits that the mode lets through. TModeSite is the mode's view of the editor and
 * forwards text, selection and simulated keys back into it. The edit remembers the last selection
 * it set, so any other selection change makes the mode leave its edit. Each mode step runs with
 * change events locked. Methods hold an object link across handlers that may free the editor, and
 * touch no members once the link reports it gone.
 */
#include "toolkit/edit/cx_mask_edit.h"

#include "toolkit/edit/cx_mask_edit_modes.h"

#include "platform/core/text.h"
#include "platform/forms/clipbrd.h"
#include "platform/win/edit_class.h"
#include "platform/win/messages.h"

#include <algorithm>
#include <cctype>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

// The edit as its mode sees it.
class TcxCustomMaskEdit::TModeSite final : public IcxMaskEdit {
public:
    // Holds a reference and not ownership: the editor owns the site through FSite, so the site
    // lives as long as the editor does.
    explicit TModeSite(TcxCustomMaskEdit& AEdit) : E(AEdit) {}
    // The mode reads the mode properties held by the active properties, so it follows a repository
    // item's settings whenever the editor shows those.
    IcxMaskEditProperties& ActiveProperties() override {
        return E.ActiveProperties().ModeProperties();
    }
    std::string GetDisplayText() const override { return E.Text(); }
    void ApplyDisplayValue(const std::string& Text) override { E.SetTextAsIs(Text); }
    // Calls TcxCustomEdit's versions directly, past the text and mask edits' overrides, so the
    // mode reads and writes the raw edit value without this class's masking pass.
    pc::Variant GetEditValue() override { return E.TcxCustomEdit::GetEditValue(); }
    void SetEditValue(const pc::Variant& Value) override { E.TcxCustomEdit::SetEditValue(Value); }
    int SelStart() const override { return E.InnerTextEdit().SelStart(); }
    int SelLength() const override { return E.InnerTextEdit().SelLength(); }
    // Sets a caret with no selection, clamped to 0..TextLength: a mode asking for position 12 in
    // an 8-character text lands at 8.
    void SetSelStart(int Value) override {
        E.SetInnerSelection(std::clamp(Value, 0, E.TextLength()), 0, false);
    }
    // Keeps the current start and clamps the length to what remains after it; with start 3 in a
    // text of 8, a request for 10 becomes 5.
    void SetSelLength(int Value) override {
        const int Start = E.InnerTextEdit().SelStart();
        E.SetInnerSelection(Start, std::clamp(Value, 0, E.TextLength() - Start), false);
    }
    int CursorPosition() const override { return E.CursorPosition(); }
    // FKeySimulating is set around the plain key, so DoEditKeyDown and DoEditKeyPress, if reached
    // from inside it, take the text edit's path rather than asking the mode again.
    void SendKey(std::uint16_t Key) override {
        E.FKeySimulating = true;
        // Passes the edit's current shift state, so a simulated arrow extends the selection while
        // FShiftDown is set.
        E.PlainKey(Key, E.FShiftDown);
        E.FKeySimulating = false;
    }
    void SendChar(char Ch) override {
        E.FKeySimulating = true;
        E.PlainChar(Ch);
        E.FKeySimulating = false;
    }
    bool ShiftDown() const override { return E.FShiftDown; }
    void SetShiftDown(bool Value) override { E.FShiftDown = Value; }
    // The mode's character check defers to the editor's virtual IsCharValid, so a derived edit
    // gets the last word.
    bool IsCharValid(char& Key, int Position) override { return E.IsCharValid(Key, Position); }
    bool Focused() const override { return E.IsContainerFocused(); }
    bool IsPaintCopyDrawing() const override { return E.IsPaintCopyDrawing(); }
    bool ModifiedAfterEnter() const override { return E.ModifiedAfterEnter(); }

private:
    TcxCustomMaskEdit& E;
};

// ---- TcxCustomMaskEdit ----

const pc::TComponentClass& TcxCustomMaskEdit::ClassRef() {
    // A function-local static, built once on first use, that registers the class name, the parent
    // class and a factory making a TcxCustomMaskEdit.
    static const pc::TComponentClass Class(
        "TcxCustomMaskEdit", &TcxCustomTextEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCustomMaskEdit>(AOwner); });
    return Class;
}

// Without a properties class the mask edit's own is used. FSite is made in the initializer list,
// so CreateMode below can hand it to the mode.
TcxCustomMaskEdit::TcxCustomMaskEdit(pc::TComponent* AOwner, bool AIsInplace,
                                     const TcxCustomEditPropertiesClass* APropertiesClass)
    : TcxCustomTextEdit(AOwner, AIsInplace,
                        APropertiesClass ? APropertiesClass
                                         : &TcxCustomMaskEditProperties::ClassRef()),
      FSite(std::make_unique<TModeSite>(*this)) {
    // CreateMode runs first, so PropertiesChanged takes its full path with a mode in place instead
    // of only the text edit's.
    CreateMode();
    PropertiesChanged(&ActiveProperties());
}

// Members are destroyed in reverse order of declaration, so FMode goes before FSite and the mode
// never outlives the site it points to.
TcxCustomMaskEdit::~TcxCustomMaskEdit() = default;

TcxCustomMaskEditProperties& TcxCustomMaskEdit::Properties() const {
    // The downcast holds as long as the properties class passed to the constructor derives from
    // TcxCustomMaskEditProperties, as the default does.
    return static_cast<TcxCustomMaskEditProperties&>(TcxCustomTextEdit::Properties());
}

TcxCustomMaskEditProperties& TcxCustomMaskEdit::ActiveProperties() const {
    return static_cast<TcxCustomMaskEditProperties&>(TcxCustomTextEdit::ActiveProperties());
}

// False while FMode is unset (during construction before CreateMode) and whenever the properties
// report no mask.
bool TcxCustomMaskEdit::IsMaskInForce() const {
    return FMode && ActiveProperties().IsMasked();
}

// Replaces any previous mode, which the unique_ptr frees. It gives the new mode the current mask
// and records char case and echo mode as memos, so PropertiesChanged can detect later changes. The
// properties then take the mode's empty string.
void TcxCustomMaskEdit::CreateMode() {
    TcxCustomMaskEditProperties& P = ActiveProperties();
    FMode = cxCreateMaskEditMode(P.MaskKind(), FSite.get(), &P.ModeProperties());
    FMode->SetMask(P.EditMask());
    FMode->CharCaseMemo = static_cast<std::uint8_t>(P.CharCase());
    FMode->EchoModeMemo = static_cast<std::uint8_t>(P.EchoMode());
    P.SetEmptyString(FMode->GetEmptyString());
}

// The base accepts every character at every position and leaves Key as it is.
bool TcxCustomMaskEdit::IsCharValid(char&, int) {
    return true;
}

// Stores the text's edit value straight into TcxCustomEdit's value, bypassing the text edit's
// SetEditValue.
void TcxCustomMaskEdit::SetEditValueFromText() {
    TcxCustomEdit::SetEditValue(Variant::String(PrepareEditValue(Text())));
}

// Wraps the text in a variant and runs the variant overload with the current focus. If the result
// is not a string, it falls back to the text as given.
std::string TcxCustomMaskEdit::PrepareEditValue(const std::string& DisplayText) {
    const Variant Display = Variant::String(DisplayText);
    Variant Result = Display;
    PrepareEditValue(Display, Result, IsContainerFocused());
    return Result.IsStr() ? Result.AsString() : DisplayText;
}

void TcxCustomMaskEdit::PrepareEditValue(const Variant& DisplayValue, Variant& EditValue,
                                         bool AEditFocused) {
    // Standard is null for non-standard modes, so the unfocused exemption below applies only to
    // standard masks.
    const auto* Standard = dynamic_cast<const TcxMaskEditStandardMode*>(FMode.get());
    if (!IsMaskInForce() || (!AEditFocused && Standard &&
                             (Standard->StandardMask.SaveLiteralChars ||
                              !ActiveProperties().AlwaysShowBlanksAndLiterals()))) {
        TcxCustomTextEdit::PrepareEditValue(DisplayValue, EditValue, AEditFocused);
        return;
    }
    std::string Result;
    // A display value that is not a string is masked as an empty text.
    FMode->GetMaskedText(DisplayValue.IsStr() ? DisplayValue.AsString() : std::string(), true,
                         Result);
    EditValue = Variant::String(Result);
}

// FMaskedText is what GetInnerEditDisplayText returns while masked; without a mask it is simply
// the text.
void TcxCustomMaskEdit::RefreshMaskedText() {
    if (!IsMaskInForce()) {
        FMaskedText = Text();
        return;
    }
    FMode->GetMaskedText(Text(), true, FMaskedText);
}

// ---- properties ----

void TcxCustomMaskEdit::PropertiesChanged(TcxCustomEditProperties* Sender) {
    if (!FMode) {
        TcxCustomTextEdit::PropertiesChanged(Sender);
        return;
    }
    TcxCustomMaskEditProperties& P = ActiveProperties();
    // The echo comparison and the selection are captured before the base handler, which may show
    // the text anew and move the selection. The saved selection is restored below when echo mode
    // changed.
    const bool EchoChanged = static_cast<std::uint8_t>(P.EchoMode()) != FMode->EchoModeMemo;
    const int SavedStart = InnerTextEdit().SelStart();
    const int SavedLength = InnerTextEdit().SelLength();
    // The value shown anew tells the change handlers, which may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // The handlers, told here and at each step below, may free the repository item whose
    // properties these were; the editor has shown its own since.
    const auto Gone = [&] { return !Link->Ref || &ActiveProperties() != &P; };
    // Each Gone check after a call stops the method once the editor is freed or shows other
    // properties, so nothing below touches a freed object.
    TcxCustomTextEdit::PropertiesChanged(Sender);
    if (Gone() || !FMode) return;

    bool Refresh = false;
    if (FMode->GetMaskKind() != P.MaskKind()) {
        // Crossing is true only when exactly one side is the standard kind, for example standard
        // to regular expression. Between two non-standard kinds the stored mask is kept.
        const bool Crossing =
            (FMode->GetMaskKind() == emkStandard) != (P.MaskKind() == emkStandard);
        // The old language's mask means nothing in the new one; a mask set together with the
        // new kind is not the old mode's and stays.
        if (Crossing && P.StoredEditMask() == FMode->Mask()) P.ClearStoredEditMask();
        CreateMode();
        // Only a non-empty mask reformats the text; clearing the mask leaves the text as it
        // stands.
        if (P.IsMasked()) FMode->Reformat();
        if (Gone()) return;
        Refresh = true;
    } else if (P.EditMask() != FMode->Mask()) {
        // The mask decides the length from now on. The mode takes the mask first, so that the
        // change this makes finds the mask in place.
        FMode->SetMask(P.EditMask());
        P.SetMaxLength(0);
        if (Gone()) return;
        P.SetEmptyString(FMode->GetEmptyString());
        if (Gone()) return;
        // With the mask cleared, a focused standard mode's one-character block selection collapses
        // to a caret at its start, because a plain edit shows no block cursor.
        if (P.IsMasked())
            FMode->Reformat();
        else if (IsContainerFocused() && FMode->GetMaskKind() == emkStandard &&
                 InnerTextEdit().SelLength() == 1)
            SetInnerSelection(InnerTextEdit().SelStart(), 0, false);
        if (Gone()) return;
        Refresh = true;
    }
    if (static_cast<std::uint8_t>(P.CharCase()) != FMode->CharCaseMemo) {
        // Only a switch back to ecNormal under a mask reformats here. The memo is updated in every
        // case, so the next call sees no change.
        if (P.CharCase() == pf::ecNormal && P.IsMasked()) FMode->Reformat();
        if (Gone()) return;
        FMode->CharCaseMemo = static_cast<std::uint8_t>(P.CharCase());
        Refresh = true;
    }
    if (EchoChanged) {
        // Puts back the selection saved before the base handler, which showing the text anew may
        // have moved.
        if (IsContainerFocused()) SetInnerSelection(SavedStart, SavedLength, false);
        FMode->EchoModeMemo = static_cast<std::uint8_t>(P.EchoMode());
    }
    // The mode recomputes the edit value only when a mask is set, the editor is not drawing a
    // paint copy, and there is a non-null, non-empty value.
    const Variant V = TcxCustomEdit::GetEditValue();
    if (P.IsMasked() && !IsPaintCopyDrawing() && !V.IsNull() && !V.IsEmpty())
        FMode->UpdateEditValue();
    if (Gone()) return;
    // The regular-expression mode takes CaseInsensitive on every call, whether or not anything
    // else changed.
    if (auto* RegExprMode = dynamic_cast<TcxMaskEditRegExprMode*>(FMode.get()))
        RegExprMode->RegExpr.CaseInsensitive = P.CaseInsensitive();
    if (Refresh) {
        // Without a mask the edit is a plain text edit: the mode, which may still hold the mask
        // it had, keeps its hands off the text and the selection.
        if (IsMaskInForce()) FMode->TextChanged(Text());
        RefreshMaskedText();
    }
    // Records the selection as known, so the next CheckSelection does not mistake it for an
    // outside change.
    RememberSelection();
}

// ---- text ----

void TcxCustomMaskEdit::SetTextAsIs(const std::string& Text) {
    // Both flags are saved, then restored on return and on exception, but only while the editor
    // still exists.
    const bool Saved = FUserAction;
    const bool SavedInternal = FInternalCursorChange;
    // A focused change counts as the user's: SynchronizeEditValue then marks the editor modified
    // after enter instead of clearing Modified.
    if (IsContainerFocused()) FUserAction = true;
    // The inner edit puts its selection back after the new text: the edit's own move.
    FInternalCursorChange = true;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        TcxCustomTextEdit::InternalSetDisplayValue(Variant::String(Text));
    } catch (...) {
        if (Link->Ref) {
            FUserAction = Saved;
            FInternalCursorChange = SavedInternal;
        }
        throw;
    }
    if (!Link->Ref) return;
    FUserAction = Saved;
    FInternalCursorChange = SavedInternal;
}

// Change events are locked for Body and unlocked exactly once, also when Body throws, provided the
// editor still exists.
void TcxCustomMaskEdit::AsOneModeEdit(const std::function<void()>& Body) {
    // The mode goes on with the text after each of its steps, and its own state goes with the
    // editor: the change handlers, which may free the editor, hear of the edit once the mode is
    // done with it.
    auto Link = toolkit::base::cxAddObjectLink(this);
    LockChangeEvents(true);
    try {
        Body();
    } catch (...) {
        if (Link->Ref) LockChangeEvents(false);
        throw;
    }
    if (Link->Ref) LockChangeEvents(false);
}

void TcxCustomMaskEdit::InternalSetDisplayValue(const Variant& Value) {
    // Without a mask, or while loading from a stream, the value is shown unchanged; Loaded
    // rebuilds the edit value afterwards.
    if (!IsMaskInForce() || (ComponentState() & pc::csLoading)) {
        TcxCustomTextEdit::InternalSetDisplayValue(Value);
        return;
    }
    // Null and empty variants are formatted as an empty string.
    const std::string Text = Value.IsNull() || Value.IsEmpty() ? std::string() : Value.AsString();
    std::string Shown;
    // An unfocused standard mask that hides blanks and literals shows the text with mask blanks
    // trimmed; otherwise the mode's formatted text is shown.
    if (!IsContainerFocused() && FMode->GetMaskKind() == emkStandard &&
        !ActiveProperties().AlwaysShowBlanksAndLiterals())
        Shown = cxTrimMaskBlanks(*FMode, Text, true);
    else
        Shown = FMode->GetFormattedText(Text, true);
    const bool SavedInternal = FInternalCursorChange;
    FInternalCursorChange = true;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        TcxCustomTextEdit::InternalSetDisplayValue(Variant::String(Shown));
    } catch (...) {
        if (Link->Ref) FInternalCursorChange = SavedInternal;
        throw;
    }
    if (!Link->Ref) return;
    FInternalCursorChange = SavedInternal;
    // Once the text is shown, the mode hears the new text and the resulting selection is recorded
    // as known.
    FMode->TextChanged(this->Text());
    RememberSelection();
}

void TcxCustomMaskEdit::SynchronizeDisplayValue() {
    // The change handler may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomTextEdit::SynchronizeDisplayValue();
    if (!Link->Ref) return;
    // The masked text is refreshed even without a mask; only a masked edit tells the mode and
    // records the selection.
    RefreshMaskedText();
    if (IsMaskInForce()) {
        FMode->TextChanged(Text());
        RememberSelection();
    }
}

void TcxCustomMaskEdit::SynchronizeEditValue() {
    // Runs first on both paths, so FMaskedText matches the text before the value is computed.
    RefreshMaskedText();
    if (!IsMaskInForce()) {
        TcxCustomTextEdit::SynchronizeEditValue();
        return;
    }
    const Variant Old = FEditValue;
    const std::string New = PrepareEditValue(Text());
    // Values that cannot be compared are told of by the change itself (DoChange).
    const bool Changed =
        ActiveProperties().CanCompareEditValue() && !(Old.IsStr() && Old.AsString() == New);
    FEditValue = Variant::String(New);
    // A user action marks the editor modified after enter; a programmatic change clears Modified
    // instead.
    if (FUserAction)
        MarkModifiedAfterEnter(true);
    else
        SetModified(false);
    // The inner edit's change notification tells OnChange; a text editor's new edit value
    // adds no second one.
    if (!Changed) return;
    // The value-changed handler may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    DoEditValueChanged();
    // DoChange runs only if the editor survived DoEditValueChanged and the properties do not
    // suppress change on set.
    if (Link->Ref && !ActiveProperties().NoChangeOnSetEditValue()) DoChange();
}

void TcxCustomMaskEdit::Loaded() {
    TcxCustomTextEdit::Loaded();
    if (!IsMaskInForce()) return;
    // InternalSetDisplayValue showed the text unchanged while loading, so the edit value is
    // rebuilt from it once here, without change events.
    WithChangeEventsLocked([&] { SetEditValueFromText(); });
}

bool TcxCustomMaskEdit::IsPlainTextModifiable() {
    // A masked edit is never modifiable as plain text, whatever the text edit reports.
    return !IsMaskInForce() && TcxCustomTextEdit::IsPlainTextModifiable();
}

void TcxCustomMaskEdit::UndoHook() {
    // After an undo the text changed outside the mode, so the mode hears the restored text.
    if (IsMaskInForce()) FMode->TextChanged(Text());
}

void TcxCustomMaskEdit::LockInnerEditRepainting() {
    if (!IsMaskInForce() || !InnerTextEdit().HandleAllocated()) {
        TcxCustomTextEdit::LockInnerEditRepainting();
        return;
    }
    // With a mask and a window, repainting is paused by sending WM_SETREDRAW off directly to the
    // inner edit.
    pc::SendMessage(InnerTextEdit().Handle(), pw::WM_SETREDRAW, 0, 0);
}

void TcxCustomMaskEdit::UnlockInnerEditRepainting() {
    if (!IsMaskInForce() || !InnerTextEdit().HandleAllocated()) {
        TcxCustomTextEdit::UnlockInnerEditRepainting();
        return;
    }
    pc::SendMessage(InnerTextEdit().Handle(), pw::WM_SETREDRAW, 1, 0);
    // After redraw is turned back on, the inner edit is invalidated so the area frozen meanwhile
    // gets painted.
    InnerTextEdit().Invalidate();
}

std::string TcxCustomMaskEdit::GetInnerEditDisplayText() {
    if (!IsMaskInForce()) return TcxCustomTextEdit::GetInnerEditDisplayText();
    return FMaskedText;
}

bool TcxCustomMaskEdit::SetInnerEditDisplayText(const std::string& Value) {
    if (!IsMaskInForce()) return TcxCustomTextEdit::SetInnerEditDisplayText(Value);
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // Returns true even when the editor was freed. Otherwise the stored edit value is then set to
    // the current masked text.
    SetEditValueChecked(Variant::String(Value));
    if (!Link->Ref) return true;
    FEditValue = Variant::String(FMaskedText);
    return true;
}

// ---- selection and the plain edit ----

void TcxCustomMaskEdit::RememberSelection() {
    // Both known fields start at -1, which no real selection matches, so the first CheckSelection
    // before any RememberSelection counts as a change.
    FKnownSelStart = InnerTextEdit().SelStart();
    FKnownSelLength = InnerTextEdit().SelLength();
}

void TcxCustomMaskEdit::CheckSelection() {
    if (!IsMaskInForce()) return;
    if (InnerTextEdit().SelStart() == FKnownSelStart &&
        InnerTextEdit().SelLength() == FKnownSelLength)
        return;
    // Any difference from the last known start or length makes the mode leave its edit.
    // FCaretAtStart is reset because which end holds the caret is no longer known.
    FCaretAtStart = false;
    FMode->LeaveEdit();
    RememberSelection();
}

void TcxCustomMaskEdit::InnerEditWindowMessage(pc::TMessage& Message) {
    // The base handles the message first, so the inner edit's selection is already updated when it
    // is compared.
    TcxCustomTextEdit::InnerEditWindowMessage(Message);
    // A selection set from outside (a program's SelStart, SelLength) is heard at once: the
    // standard mode shows its block cursor there.
    if (Message.Msg == pw::EM_SETSEL && !FInternalCursorChange) CheckSelection();
    if (Message.Msg == pw::WM_LBUTTONUP ||
        (Message.Msg == pw::WM_MOUSEMOVE && (Message.WParam & pw::MK_LBUTTON))) {
        const bool Saved = FShiftDown;
        // A drag with the button held is treated as a shifted selection while the mode hears of
        // it; the real shift state is restored afterwards.
        if (Message.Msg == pw::WM_MOUSEMOVE) FShiftDown = true;
        CheckSelection();
        FShiftDown = Saved;
    }
}

// FInternalCursorChange marks the move as the edit's own, so the EM_SETSEL it may cause does not
// trigger CheckSelection.
void TcxCustomMaskEdit::SetInnerSelection(int Start, int Length, bool CaretAtStart) {
    const bool SavedInternal = FInternalCursorChange;
    FInternalCursorChange = true;
    TcxCustomInnerTextEdit& Inner = InnerTextEdit();
    // To put the caret at the start of a selection, EM_SETSEL is sent with its ends swapped: Start
    // 2 and Length 3 send (5, 2), leaving the caret at 2. Otherwise the caret is at the end and
    // FCaretAtStart is false.
    if (CaretAtStart && Length > 0 && Inner.HandleAllocated()) {
        pc::SendMessage(Inner.Handle(), pw::EM_SETSEL, static_cast<pc::WPARAM>(Start + Length),
                        static_cast<pc::LPARAM>(Start));
    } else {
        Inner.SetSelStart(Start);
        Inner.SetSelLength(Length);
        CaretAtStart = false;
    }
    FCaretAtStart = CaretAtStart;
    FInternalCursorChange = SavedInternal;
}

int TcxCustomMaskEdit::CursorPosition() {
    const int Start = InnerTextEdit().SelStart();
    // For a selection 2..5 this gives 5, or 2 when FCaretAtStart is set.
    return FCaretAtStart ? Start : Start + InnerTextEdit().SelLength();
}

void TcxCustomMaskEdit::PlainChar(char Ch) {
    // Backspace goes to PlainKey. Any other character replaces the clamped selection and the caret
    // goes after it: "abcd" with start 1 and length 2 plus 'x' gives "axd" with the caret at 2.
    if (Ch == '\b') return PlainKey(pw::VK_BACK, false);
    const std::string Current = Text();
    const int Start = std::min(InnerTextEdit().SelStart(), TextLength());
    const int Length = std::min(InnerTextEdit().SelLength(), TextLength() - Start);
    std::string NewText = Current;
    NewText.replace(static_cast<std::size_t>(Start), static_cast<std::size_t>(Length), 1, Ch);
    SetTextAsIs(NewText);
    SetInnerSelection(Start + 1, 0, false);
}

void TcxCustomMaskEdit::PlainKey(std::uint16_t Key, bool Shift) {
    const int Length = TextLength();
    const int Start = std::min(InnerTextEdit().SelStart(), Length);
    const int SelLength = std::min(InnerTextEdit().SelLength(), Length - Start);
    // Caret is the moving end and Anchor the fixed one. For Start 2, SelLength 3 with the caret at
    // the end, Caret is 5 and Anchor 2, and Shift+Left selects (2, 2).
    const int Caret = FCaretAtStart ? Start : Start + SelLength;
    const int Anchor = FCaretAtStart ? Start + SelLength : Start;
    int NewCaret = Caret;
    switch (Key) {
    case pw::VK_BACK:
    case pw::VK_DELETE: {
        int From = Start;
        int Count = SelLength;
        // With no selection, Backspace takes the character before the caret and Delete the one
        // after; at the text's start or end respectively nothing is removed and the method
        // returns.
        if (Count == 0 && Key == pw::VK_BACK && Start > 0) {
            From = Start - 1;
            Count = 1;
        } else if (Count == 0 && Key == pw::VK_DELETE && Start < Length) {
            Count = 1;
        }
        if (Count == 0) return;
        std::string NewText = Text();
        NewText.erase(static_cast<std::size_t>(From), static_cast<std::size_t>(Count));
        SetTextAsIs(NewText);
        SetInnerSelection(From, 0, false);
        return;
    }
    case pw::VK_LEFT:
        // Without Shift, an existing selection collapses to its left end; otherwise the caret
        // moves one place, never below 0. Right mirrors this, capped at Length.
        NewCaret = !Shift && SelLength > 0 ? Start : std::max(Caret - 1, 0);
        break;
    case pw::VK_RIGHT:
        NewCaret = !Shift && SelLength > 0 ? Start + SelLength : std::min(Caret + 1, Length);
        break;
    case pw::VK_HOME:
        NewCaret = 0;
        break;
    case pw::VK_END:
        NewCaret = Length;
        break;
    // Any other key is ignored here and leaves text and selection as they are.
    default:
        return;
    }
    if (!Shift)
        SetInnerSelection(NewCaret, 0, false);
    else
        SetInnerSelection(std::min(Anchor, NewCaret), std::abs(NewCaret - Anchor),
                          NewCaret < Anchor);
}

// ---- keys ----

void TcxCustomMaskEdit::DoEditKeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    // Simulated keys from the site and unmasked edits get the text edit's handling, so the mode is
    // not asked twice about one key.
    if (!IsMaskInForce() || FKeySimulating) {
        TcxCustomTextEdit::DoEditKeyDown(Key, Shift);
        return;
    }
    TcxCustomEdit::DoEditKeyDown(Key, Shift); // the clear and click keys, Enter, Escape, Tab
    // A Key of 0 means the base consumed it; Tab is left to focus handling.
    if (Key == 0 || Key == pw::VK_TAB) return;
    CheckSelection();
    // Only Delete and Shift+Insert change text at this stage and need the editing check. A refused
    // one still reaches the after-key-down handlers and is then swallowed.
    const bool Modifies = Key == pw::VK_DELETE || (Key == pw::VK_INSERT && (Shift & pf::ssShift));
    // The editing check, and the change and after-key-down handlers, may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    if (Modifies && (!CanModify() || !DoEditing())) {
        if (Link->Ref) DoAfterKeyDown(Key, Shift);
        Key = 0;
        return;
    }
    // FShiftDown records Shift for the mode and for PlainKey inside the mode edit below.
    FShiftDown = (Shift & pf::ssShift) != 0;
    const bool SavedUserAction = FUserAction;
    FUserAction = true;
    bool Plain = true;
    bool Handled = true;
    try {
        AsOneModeEdit([&] {
            switch (Key) {
            case pw::VK_UP:
            case pw::VK_DOWN:
                // Up and Down are not the mode's concern. Without a popup window they are reported
                // and swallowed; with one, Key passes on.
                if (!HasPopupWindowEx()) {
                    DoAfterKeyDown(Key, Shift);
                    Key = 0;
                }
                Handled = false;
                break;
            case pw::VK_LEFT:
            case pw::VK_RIGHT: {
                const bool Left = Key == pw::VK_LEFT;
                if (Shift & pf::ssCtrl) {
                    // A word jump is a jump to the end the mode knows: the edit goes there itself
                    // first, then the mode hears of it as a Home or an End.
                    FSite->SendKey(Left ? pw::VK_HOME : pw::VK_END);
                    RememberSelection();
                    // Each Press call reports in Plain whether PlainKey should then apply the key
                    // itself.
                    Plain = Left ? FMode->PressHome() : FMode->PressEnd();
                    if (Plain) Key = Left ? pw::VK_HOME : pw::VK_END;
                } else {
                    Plain = Left ? FMode->PressLeft() : FMode->PressRight();
                }
                // When the mode took the key and the caret already sits at the start (Left) or the
                // end (Right), the after-key-down handlers hear of it.
                if (!Plain && (Left ? FMode->IsCursorBegin() : FMode->IsCursorEnd()))
                    DoAfterKeyDown(Key, Shift);
                break;
            }
            case pw::VK_HOME:
                Plain = FMode->PressHome();
                break;
            case pw::VK_END:
                Plain = FMode->PressEnd();
                break;
            case pw::VK_DELETE:
                if ((Shift & pf::ssShift) && InnerTextEdit().SelLength() > 0) {
                    Handled = false; // a cut
                    break;
                }
                // Shift+Delete with no selection acts as Backspace; when plain, Key becomes
                // VK_BACK so PlainKey deletes before the caret.
                Plain = (Shift & pf::ssShift) ? FMode->PressBackSpace() : FMode->PressDelete();
                if (Plain && (Shift & pf::ssShift)) Key = pw::VK_BACK;
                break;
            default:
                Handled = false;
                break;
            }
            // Handled keys are cleared to 0 so the inner edit does not act on them again.
            if (Handled) {
                if (Plain) PlainKey(Key, FShiftDown);
                Key = 0;
            }
        });
    } catch (...) {
        // If the editor is gone, the exception is rethrown without touching any member.
        if (!Link->Ref) throw;
        FUserAction = SavedUserAction;
        RememberSelection();
        throw;
    }
    if (!Link->Ref) return;
    FUserAction = SavedUserAction;
    RememberSelection();
}

void TcxCustomMaskEdit::DoEditKeyPress(char& Key) {
    if (!IsMaskInForce() || FKeySimulating) {
        TcxCustomTextEdit::DoEditKeyPress(Key);
        return;
    }
    // Tab and Escape are swallowed while a mask is in force.
    if (Key == '\t' || Key == 27) {
        Key = 0;
        return;
    }
    if (!CanKeyPressModifyEdit(Key)) return;
    // Enter and the three control codes listed here pass on with Key unchanged, as do the other
    // control characters below 32 except Backspace.
    if (Key == '\r' || Key == 3 || Key == 0x16 || Key == 0x18) return;
    const auto C = static_cast<unsigned char>(Key);
    if (Key != '\b' && C < 32) return;
    if (!CanModify() || !DoEditing()) {
        Key = 0;
        return;
    }
    CheckSelection();
    const pf::TEditCharCase Case = ActiveProperties().CharCase();
    // The typed character follows the locale's case rules, as the text edit's CharCase does.
    if (Case == pf::ecUpperCase) Key = pc::AnsiUpperChar(Key);
    if (Case == pf::ecLowerCase) Key = pc::AnsiLowerChar(Key);
    const bool SavedUserAction = FUserAction;
    FUserAction = true;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        AsOneModeEdit([&] {
            // Backspace goes to PressBackSpace and other characters to PressSymbol, which may
            // clear Key. PlainChar inserts only when the mode allows it and Key is still set.
            const bool Plain = Key == '\b' ? FMode->PressBackSpace() : FMode->PressSymbol(Key);
            if (Plain && Key != 0) PlainChar(Key);
        });
    } catch (...) {
        if (!Link->Ref) throw;
        FUserAction = SavedUserAction;
        RememberSelection();
        throw;
    }
    if (!Link->Ref) {
        Key = 0;
        return;
    }
    FUserAction = SavedUserAction;
    RememberSelection();
    // Key is cleared, so the inner edit does not insert the character a second time.
    Key = 0;
}

// ---- clipboard ----

void TcxCustomMaskEdit::CutToClipboard() {
    // When the text is hidden, the text edit's cut is used.
    if (!IsMaskInForce() || IsTextHidden()) {
        TcxCustomTextEdit::CutToClipboard();
        return;
    }
    if (!DoEditing()) return;
    CheckSelection();
    // The copy is taken before the deletion changes the selection.
    CopyToClipboard();
    // The mode deletes the selection, or with none the character after the caret; a Backspace
    // there would take the one before it, so the Delete key carries that deletion out.
    const bool Selected = InnerTextEdit().SelLength() > 0;
    const bool SavedUserAction = FUserAction;
    FUserAction = true;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        AsOneModeEdit([&] {
            // Shift is cleared, so the mode treats the cut's deletion as unshifted.
            FShiftDown = false;
            if (FMode->PressDelete()) PlainKey(Selected ? pw::VK_BACK : pw::VK_DELETE, false);
        });
    } catch (...) {
        if (Link->Ref) FUserAction = SavedUserAction;
        throw;
    }
    if (!Link->Ref) return;
    FUserAction = SavedUserAction;
    RememberSelection();
}

void TcxCustomMaskEdit::PasteFromClipboard() {
    if (!IsMaskInForce()) {
        TcxCustomTextEdit::PasteFromClipboard();
        return;
    }
    if (!pf::Clipboard().HasText()) return;
    // Clipboard text goes through cxClipboardTextForOneLine before it replaces the selection.
    ReplaceSelectedText(cxClipboardTextForOneLine(pf::Clipboard().AsText()));
}

void TcxCustomMaskEdit::ReplaceSelectedText(const std::string& S) {
    if (!IsMaskInForce()) {
        TcxCustomTextEdit::ReplaceSelectedText(S);
        return;
    }
    // Only a focused edit runs the editing check and counts as the user's action; a programmatic
    // replace skips both.
    if (IsContainerFocused() && !DoEditing()) return;
    CheckSelection();
    const bool SavedUserAction = FUserAction;
    if (IsContainerFocused()) FUserAction = true;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        AsOneModeEdit([&] {
            // The mode learns the insert length before BeforePaste. The text is then spliced and
            // formatted, and the mode hears it with the caret at the old start. Finally the caret
            // moves past the paste, clamped: Start 6 with "abc" in a 7-character result ends at 7.
            FMode->PendingInsert = static_cast<int>(S.size());
            FMode->BeforePaste();
            std::string NewText = Text();
            const int Start = std::min(InnerTextEdit().SelStart(), TextLength());
            const int Length = std::min(InnerTextEdit().SelLength(), TextLength() - Start);
            NewText.replace(static_cast<std::size_t>(Start), static_cast<std::size_t>(Length), S);
            SetTextAsIs(FMode->GetFormattedText(NewText, true));
            SetInnerSelection(std::min(Start, TextLength()), 0, false);
            FMode->TextChanged(Text());
            SetInnerSelection(std::min(Start + static_cast<int>(S.size()), TextLength()), 0, false);
            FMode->AfterPaste();
        });
    } catch (...) {
        if (!Link->Ref) throw;
        FUserAction = SavedUserAction;
        RememberSelection();
        throw;
    }
    if (!Link->Ref) return;
    FUserAction = SavedUserAction;
    RememberSelection();
}

// ---- focus and mouse ----

void TcxCustomMaskEdit::DoEnter() {
    // On entry with AutoSelect, and on each double click below, the mode gets FeedTail before the
    // base handler runs.
    if (IsMaskInForce() && ActiveProperties().AutoSelect()) FMode->FeedTail();
    TcxCustomTextEdit::DoEnter();
}

void TcxCustomMaskEdit::DblClick() {
    if (IsMaskInForce()) FMode->FeedTail();
    TcxCustomTextEdit::DblClick();
}

// ---- TcxMaskEdit ----

const pc::TComponentClass& TcxMaskEdit::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxMaskEdit", &TcxCustomMaskEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxMaskEdit>(AOwner); });
    return Class;
}

// The published edit passes its own properties class, so Properties can downcast to
// TcxMaskEditProperties.
TcxMaskEdit::TcxMaskEdit(pc::TComponent* AOwner, bool AIsInplace)
    : TcxCustomMaskEdit(AOwner, AIsInplace, &TcxMaskEditProperties::ClassRef()) {}

TcxMaskEditProperties& TcxMaskEdit::Properties() const {
    return static_cast<TcxMaskEditProperties&>(TcxCustomMaskEdit::Properties());
}

void TcxMaskEdit::DefinePublishedProperties(platform::core::TFiler& Filer) {
    // The inherited properties are defined first, then the control properties, BeepOnEnter, Text
    // and Visible, in that order.
    TcxCustomMaskEdit::DefinePublishedProperties(Filer);
    // The mask edit lists neither Action nor Align.
    DefineControlProperties(Filer, false, false);
    DefineBeepOnEnter(Filer);
    DefineTextProperty(Filer);
    DefineVisible(Filer);
}

} // namespace toolkit::edit
