/*
 * Implements the helpers shared by the mask edit modes and the standard mode, which edits text in
 * place over a compiled mask and skips the literal positions. Keys arrive through the Press
 * methods. Each one reads the edit's selection, rewrites the display text through SetDisplayText,
 * then moves the cursor with PressRight or PressLeft. LeaveEdit turns a bare caret back into the
 * one-character block. SetDisplayText reports, through a shared alive flag, whether the edit's
 * handlers destroyed the mode. Paste is bracketed by BeforePaste and AfterPaste, which share
 * PasteStart and PendingInsert.
 */
#include "toolkit/edit/cx_mask_edit_modes.h"

#include "platform/forms/clipbrd.h"
#include "platform/win/messages.h"

#include <algorithm>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;

// Uses the attached edit's active properties when there is an edit, otherwise the properties the
// mode was built with.
IcxMaskEditProperties& TcxMaskEditCustomMode::GetProperties() const {
    return Edit ? Edit->ActiveProperties() : *Properties;
}

void TcxMaskEditCustomMode::BeepOnError() const {
    if (GetProperties().BeepOnError()) pf::MessageBeep(0);
}

// Returns false when the mode was destroyed during the apply, and callers must then touch no
// member. FSettingText is put back to its prior value rather than cleared, so nested calls keep
// the outer flag.
bool TcxMaskEditCustomMode::SetDisplayText(const std::string& Text) {
    const bool Was = FSettingText;
    FSettingText = true;
    // The local copy of the shared flag stays readable after the mode itself is freed.
    const std::shared_ptr<bool> Alive = FAlive;
    // The edit's change handlers may free the mode, or refuse the text by raising.
    try {
        Edit->ApplyDisplayValue(Text);
    } catch (...) {
        if (*Alive) FSettingText = Was;
        throw;
    }
    if (!*Alive) return false;
    FSettingText = Was;
    return true;
}

bool TcxMaskEditCustomMode::ReformatDisplayValue() {
    std::string Text;
    // Text the user changed is reformatted from the display text with its literals; otherwise the
    // display is rebuilt from the edit value.
    if (Edit->ModifiedAfterEnter()) {
        Text = GetFormattedText(Edit->GetDisplayText(), true);
    } else {
        pc::Variant DisplayValue;
        GetProperties().PrepareDisplayValue(Edit->GetEditValue(), DisplayValue, Edit->Focused());
        Text = DisplayValue.AsString();
    }
    return SetDisplayText(Text);
}

std::unique_ptr<TcxMaskEditCustomMode> cxCreateMaskEditMode(TcxEditMaskKind Kind, IcxMaskEdit* Edit,
                                                            IcxMaskEditProperties* Properties) {
    // Any kind other than emkStandard and emkRegExpr gets the extended regular expression mode.
    switch (Kind) {
    case emkStandard:
        return std::make_unique<TcxMaskEditStandardMode>(Edit, Properties);
    case emkRegExpr:
        return std::make_unique<TcxMaskEditRegExprMode>(Edit, Properties);
    default:
        return std::make_unique<TcxMaskEditRegExprExMode>(Edit, Properties);
    }
}

// The standard mode. Its cursor is a block: one character selected at the position typed over.

bool TcxMaskEditStandardMode::IsLiteral(int Position) const {
    // Negative and past-the-mask positions count as not literal, so the skipping loops below stop
    // at the mask ends.
    return Position >= 0 && Position < StandardMask.Count() &&
           dynamic_cast<const TcxStandardMaskLiteralItem*>(&StandardMask.Items(Position));
}

void TcxMaskEditStandardMode::SetMask(const std::string& Text) {
    FMask = Text;
    // FMask is stored either way, but the mask is compiled only when the properties hold a
    // non-empty edit mask.
    if (!GetProperties().EditMask().empty()) StandardMask.Compile(Text);
    // Without a real edit, the value is written later by UpdateEditValue.
    NeedsUpdate = !HasRealEdit();
}

std::string TcxMaskEditStandardMode::GetFormattedText(const std::string& Text,
                                                      bool TextHasLiterals) {
    std::string Result = Text;
    StandardMask.Format(Result, true, TextHasLiterals);
    return Result;
}

void TcxMaskEditStandardMode::GetMaskedText(const std::string& Text, bool TextHasLiterals,
                                            std::string& Result) {
    Result = Text;
    // With no compiled mask items the text passes through unchanged.
    if (StandardMask.Count() == 0) return;
    StandardMask.Format(Result, GetProperties().CharCase() == pf::ecNormal, TextHasLiterals);
    StandardMask.TextToValue(Result);
}

bool TcxMaskEditStandardMode::IsFullValidText(const std::string& Text) {
    std::string Checked = Text;
    if (StandardMask.IsFullValid(Checked)) return true;
    // Otherwise text is accepted only under IgnoreMaskBlank, and only when formatting it leaves it
    // unchanged.
    return GetProperties().IgnoreMaskBlank() && Text == GetFormattedText(Text, true);
}

bool TcxMaskEditStandardMode::IsCursorBegin() const {
    // Counts the leading literals. The cursor is at the start when it sits at or before the first
    // editable slot and is a block or caret, or the caret is at the selection's start.
    int Leading = 0;
    while (IsLiteral(Leading))
        ++Leading;
    return Edit->SelStart() <= Leading &&
           (Edit->SelLength() <= 1 || Edit->CursorPosition() == Edit->SelStart());
}

bool TcxMaskEditStandardMode::IsCursorEnd() const {
    return Edit->SelStart() == TextLength();
}

void TcxMaskEditStandardMode::LeaveEdit() {
    // Restores the block only while the edit is focused, the mask is in force, nothing is selected
    // and the caret is before the text end.
    if (Edit && Edit->Focused() && IsMaskInForce() && Edit->SelLength() == 0 &&
        Edit->SelStart() < TextLength())
        Edit->SetSelLength(1);
}

void TcxMaskEditStandardMode::BeforePaste() {
    PasteStart = Edit->SelStart();
    Edit->SetSelStart(PasteStart);
    // Selects as many characters as will be inserted, clamped to what lies after PasteStart; for
    // example, PendingInsert 5, length 8 and start 6 select 2.
    Edit->SetSelLength(std::min(PendingInsert, std::max(0, TextLength() - PasteStart)));
}

void TcxMaskEditStandardMode::AfterPaste() {
    // Puts the cursor after the inserted text, clamped to the last character and to zero; with the
    // numbers above, 6+5=11 becomes 7.
    int Cursor = PasteStart + PendingInsert;
    if (Cursor >= TextLength()) Cursor = TextLength() - 1;
    Cursor = std::max(Cursor, 0);
    Edit->SetSelStart(Cursor);
    if (IsLiteral(Cursor))
        PressRight();
    else
        LeaveEdit();
}

bool TcxMaskEditStandardMode::PressBackSpace() {
    // A block or caret first moves left so the previous slot is cleared; a wider selection is
    // cleared where it is.
    if (Edit->SelLength() < 2) PressLeft();
    PressDelete();
    return false;
}

bool TcxMaskEditStandardMode::PressDelete() {
    const int Start = Edit->SelStart();
    const int Length = Edit->SelLength();
    if (Length == 0) return false;
    std::string Text = DisplayText();
    // Only positions inside both the text and the mask that are not literals are blanked, and the
    // selection is then restored.
    for (int I = Start; I < Start + Length && I < static_cast<int>(Text.size()); ++I)
        if (I < StandardMask.Count() && !IsLiteral(I)) Text[I] = GetBlankChar();
    SetDisplayText(Text);
    Edit->SetSelStart(Start);
    Edit->SetSelLength(Length);
    return false;
}

bool TcxMaskEditStandardMode::PressHome() {
    // Returning true lets the edit extend the selection itself.
    if (Edit->ShiftDown()) return true;
    Edit->SetSelStart(0);
    if (IsLiteral(0))
        PressRight();
    else
        LeaveEdit();
    return false;
}

bool TcxMaskEditStandardMode::PressEnd() {
    if (Edit->ShiftDown()) return true;
    // Leaves a plain caret after the last character, since LeaveEdit is not called here.
    Edit->SetSelStart(TextLength());
    return false;
}

bool TcxMaskEditStandardMode::PressLeft() {
    const int Start = Edit->SelStart();
    const int Length = Edit->SelLength();
    if (Edit->ShiftDown()) {
        // The block becomes a selection of its character; the key itself takes one more.
        if (Length == 1) {
            Edit->SetSelStart(Start + 1);
            Edit->SendKey(platform::win::VK_LEFT);
        }
        return true;
    }
    int Cursor = Start;
    // A block or caret moves to the nearest editable slot on its left. A wider selection collapses
    // to its first editable slot, or to its last position if all are literals.
    if (Length < 2) {
        Cursor = Start - 1;
        while (Cursor >= 0 && IsLiteral(Cursor))
            --Cursor;
        // When only literals lie to the left, the cursor stays where it was; if slot 0 is editable
        // it goes there.
        if (Cursor < 0) Cursor = IsLiteral(0) ? Start : 0;
    } else {
        while (Cursor < Start + Length - 1 && IsLiteral(Cursor))
            ++Cursor;
    }
    Edit->SetSelStart(Cursor);
    LeaveEdit();
    return false;
}

bool TcxMaskEditStandardMode::PressRight() {
    const int Start = Edit->SelStart();
    const int Length = Edit->SelLength();
    if (Edit->ShiftDown()) {
        if (Length == 1 && Edit->CursorPosition() == Start) Edit->SetSelStart(Start);
        return true;
    }
    int Cursor;
    if (Length < 2) {
        // A block or caret moves one right and skips literals, never past the text length. A wider
        // selection moves to its end, backing off trailing literals.
        Cursor = std::min(Start + 1, TextLength());
        while (Cursor < TextLength() && IsLiteral(Cursor))
            ++Cursor;
    } else {
        Cursor = Start + Length;
        while (Cursor > Start && IsLiteral(Cursor - 1))
            --Cursor;
    }
    Edit->SetSelStart(Cursor);
    LeaveEdit();
    return false;
}

bool TcxMaskEditStandardMode::PressSymbol(char& Key) {
    const int Position = Edit->SelStart();
    // Keys at or past the end of the text or the mask are dropped.
    if (TextLength() <= Position || Position >= StandardMask.Count()) return false;
    // On a literal the cursor first moves past it, and the key is retried at the new slot. The
    // retry happens only if the cursor moved, so the recursion ends at the text end.
    if (IsLiteral(Position)) {
        Edit->SetShiftDown(false);
        if (Edit->SelLength() > 1) PressDelete();
        PressRight();
        if (Edit->SelStart() != Position) PressSymbol(Key);
        return false;
    }
    char Checked = Key;
    // Both checks may rewrite the character in Checked. A zero left after them is refused with a
    // beep.
    if (!StandardMask.Items(Position).Check(Checked)) return false;
    if (!Edit->IsCharValid(Checked, Position + 1)) return false;
    if (Checked == 0) {
        BeepOnError();
        return false;
    }
    // A wider selection is blanked before the typed character takes its first slot.
    if (Edit->SelLength() > 1) PressDelete();
    std::string Text = DisplayText();
    Text[Position] = Checked;
    SetDisplayText(Text);
    Edit->SetSelStart(Position);
    // Shift is cleared so that PressRight moves the block instead of extending a selection.
    Edit->SetShiftDown(false);
    PressRight();
    return false;
}

void TcxMaskEditStandardMode::Reformat() {
    if (!HasRealEdit()) return;
    // Stops when setting the text destroyed the mode.
    if (!ReformatDisplayValue()) return;
    LeaveEdit();
}

void TcxMaskEditStandardMode::UpdateEditValue() {
    // Writes the mask's empty string as the edit value once, after SetMask ran without a real
    // edit. If that write frees the mode, it returns before the flag is touched.
    if (NeedsUpdate && Edit) {
        const std::shared_ptr<bool> Alive = FAlive;
        Edit->SetEditValue(pc::Variant::String(GetEmptyString()));
        if (!*Alive) return;
    }
    NeedsUpdate = false;
}

} // namespace toolkit::edit
