/*
 * Runs the two regular-expression input modes. The base mode keeps FHead fed into RegExpr, so the
 * automaton stands for Head, and keeps FTail unfed. Each key first syncs Head with the caret, then
 * tests the key against the automaton and tests Tail against the new state, cutting Tail out of
 * the edit when it no longer fits. The extended mode answers false for editing keys and changes
 * the text itself with simulated keys, typing the characters the expression forces, which arrive
 * through OnAddChar into AutoText. It also moves, deletes and selects a typed character together
 * with the forced run after it.
 */
#include "toolkit/edit/cx_mask_edit_modes.h"

#include "platform/win/messages.h"

#include <algorithm>
#include <sstream>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pw = platform::win;

namespace {

constexpr std::uint16_t KeyDelete = pw::VK_DELETE;
constexpr std::uint16_t KeyBack = pw::VK_BACK;

// Turns a compile failure into false. Checkers and fresh compiles use their own automaton, so the
// editing automaton keeps standing for Head.
bool CompileInto(TcxRegExpr& RegExpr, const std::string& Mask) {
    std::istringstream Stream(Mask);
    try {
        RegExpr.Compile(&Stream);
    } catch (const pc::Exception&) {
        return false;
    }
    return true;
}

// Simulated keys take the plain edit's handling, whatever Shift the user holds.
class ShiftReleased {
public:
    explicit ShiftReleased(IcxMaskEdit& Edit) : FEdit(Edit), FWas(Edit.ShiftDown()) {
        Edit.SetShiftDown(false);
    }
    ~ShiftReleased() { FEdit.SetShiftDown(FWas); }

private:
    IcxMaskEdit& FEdit;
    bool FWas;
};

} // namespace

// The regular-expression mode.

TcxMaskEditRegExprMode::TcxMaskEditRegExprMode(IcxMaskEdit* AEdit,
                                               IcxMaskEditProperties* AProperties)
    : TcxMaskEditCustomMode(AEdit, AProperties) {
    // The setting is read again in SetMask, since it may change between construction and
    // compiling.
    RegExpr.CaseInsensitive = GetProperties().CaseInsensitive();
}

void TcxMaskEditRegExprMode::SetMask(const std::string& Text) {
    FMask = Text;
    RegExpr.CaseInsensitive = GetProperties().CaseInsensitive();
    // An empty mask is stored but not compiled.
    if (Text.empty()) return;
    std::istringstream Stream(Text);
    RegExpr.Compile(&Stream);
}

void TcxMaskEditRegExprMode::FeedToHead(const std::string& Text) {
    // Each character is appended as given, whatever Next answers. Next works on a copy, so a case
    // it changes does not reach Head.
    for (char Ch : Text) {
        char Checked = Ch;
        RegExpr.Next(Checked);
        FHead += Ch;
    }
}

void TcxMaskEditRegExprMode::StepBack(int Count) {
    for (int I = 0; I < Count; ++I)
        RegExpr.Prev();
}

std::string TcxMaskEditRegExprMode::GetFormattedText(const std::string& Text, bool) {
    // Formatting shares the editing automaton, which is why it is put back to Head before
    // returning.
    if (!RegExpr.Compiled()) return {};
    RegExpr.Reset();
    std::string Result = RegExpr.NextEx(Text);
    // The automaton stands for Head again.
    RegExpr.Reset();
    RegExpr.NextEx(FHead);
    return Result;
}

bool TcxMaskEditRegExprMode::IsFullValidText(const std::string& Text) {
    // An empty text is valid.
    if (Text.empty()) return true;
    TcxRegExpr Checker;
    Checker.CaseInsensitive = GetProperties().CaseInsensitive();
    if (!CompileInto(Checker, FMask)) return false;
    for (char Ch : Text)
        if (!Checker.Next(Ch)) return false;
    // Without IgnoreMaskBlank every character must be accepted and the end state must be final.
    // For a mask of three digits, "12" is accepted character by character but fails here.
    return GetProperties().IgnoreMaskBlank() || Checker.IsFinal();
}

bool TcxMaskEditRegExprMode::IsCursorBegin() const {
    return Edit->SelStart() == 0;
}

bool TcxMaskEditRegExprMode::IsCursorEnd() const {
    return Edit->SelStart() == TextLength();
}

void TcxMaskEditRegExprMode::FeedTail() {
    // Tail is fed whole, so Head then ends at the end of the text.
    FeedToHead(FTail);
    FTail.clear();
}

// Head ends where the selection starts. Besides the cases the mode knows of (nothing held
// yet, a change from outside), any drift between Head + Tail and the edit's text makes it
// start over.
void TcxMaskEditRegExprMode::Sync() {
    SyncHead();
}

bool TcxMaskEditRegExprMode::SyncHead() {
    const std::string Text = DisplayText();
    // Head is rebuilt when told to, when Head + Tail differs from the text, when Head does not end
    // at the clamped caret, or when both are empty but the text is not. Text "abc" with SelStart 2
    // gives Head "ab", fed, and Tail "c".
    const int Cursor = std::min(Edit->SelStart(), static_cast<int>(Text.size()));
    const bool InStep = FHead + FTail == Text && HeadLength() == Cursor;
    if (!NeedsSync && InStep && !(FHead.empty() && FTail.empty() && !Text.empty())) return false;
    NeedsSync = false;
    RegExpr.Reset();
    FHead.clear();
    FTail = Text;
    FeedToHead(FTail.substr(0, Cursor));
    FTail.erase(0, Cursor);
    return true;
}

bool TcxMaskEditRegExprMode::TailFits() {
    int Accepted = 0;
    bool Result = true;
    for (char Ch : FTail) {
        if (!RegExpr.Next(Ch)) {
            Result = false;
            break;
        }
        ++Accepted;
    }
    // The accepted characters are stepped back over, so the automaton again stands for Head
    // whether Tail fit or not.
    StepBack(Accepted);
    return Result;
}

void TcxMaskEditRegExprMode::DropTail() {
    std::string Text = DisplayText();
    const int Cursor = std::min(Edit->CursorPosition(), static_cast<int>(Text.size()));
    // Tail's length is cut at the caret and the caret moves to the new end: "ab|cd" with Tail "cd"
    // becomes "ab" with the caret at 2.
    Text.erase(Cursor, FTail.size());
    SetDisplayText(Text);
    Edit->SetSelStart(static_cast<int>(Text.size()));
    FTail.clear();
}

void TcxMaskEditRegExprMode::DeleteSelection() {
    const int Start = Edit->SelStart();
    const int Length = Edit->SelLength();
    // After Sync, Head ends at SelStart, so the first branch is the usual one. The second covers a
    // selection ending at Head's end. In any other case nothing is cut.
    if (Start == HeadLength()) {
        CutSelection = FTail.substr(0, Length);
        FTail.erase(0, Length);
        SelectionInTail = true;
    } else if (Start + Length == HeadLength()) {
        CutSelection = FHead.substr(Start);
        FHead.erase(Start);
        StepBack(Length);
        SelectionInTail = false;
    }
}

void TcxMaskEditRegExprMode::RestoreSelection() {
    // A cut from Head goes back through the automaton; one from Tail is only reinserted.
    if (SelectionInTail)
        FTail.insert(0, CutSelection);
    else
        FeedToHead(CutSelection);
    CutSelection.clear();
}

bool TcxMaskEditRegExprMode::PressSymbol(char& Key) {
    Sync();
    const bool Cut = HasSelection();
    if (Cut) DeleteSelection();
    bool Result;
    char Checked = Key;
    // The key is tested after the selection is cut, so it is checked at the point where it will
    // stand.
    if (RegExpr.Next(Checked)) {
        Key = Checked;
        FHead += Key;
        Result = true;
        if (!TailFits()) {
            // With a cut, the edit's own handling would not happen in time for DropTail, so Delete
            // and the key are sent and false is returned. Without a cut, true lets the edit type
            // the key after Tail is removed. With a mask of one letter then one digit and text
            // "b1" with the caret at 0, typing "a" leaves "a".
            if (Cut) {
                ShiftReleased Released(*Edit);
                Edit->SendKey(KeyDelete);
                Edit->SendChar(Key);
                Result = false;
            }
            DropTail();
        }
    } else {
        // A refused key puts the cut selection back unchanged.
        if (Cut) RestoreSelection();
        Result = false;
    }
    CutSelection.clear();
    // Every key not taken as pressed sounds, also one that the simulated keys then typed in
    // place of the selection.
    if (!Result) BeepOnError();
    return Result;
}

bool TcxMaskEditRegExprMode::PressBackSpace() {
    Sync();
    if (HasSelection()) {
        DeleteSelection();
        CutSelection.clear();
        // If the rest fits, the edit deletes the selection itself. Otherwise a Backspace is sent
        // to remove it before DropTail cuts the tail, and false keeps the edit from deleting
        // again.
        if (TailFits()) return true;
        {
            ShiftReleased Released(*Edit);
            Edit->SendKey(KeyBack);
        }
        DropTail();
        BeepOnError();
        return false;
    }
    if (FHead.empty()) return true;
    // Stepping back first makes TailFits test Tail after Head without its last character. DropTail
    // runs while the caret is still past that character, which the edit then deletes on true.
    RegExpr.Prev();
    // Whether the tail fits or not, the key takes Head's last character.
    const bool Fits = TailFits();
    if (!Fits) DropTail();
    FHead.pop_back();
    return true;
}

bool TcxMaskEditRegExprMode::PressDelete() {
    Sync();
    if (HasSelection()) {
        DeleteSelection();
        CutSelection.clear();
        if (TailFits()) return true;
        {
            ShiftReleased Released(*Edit);
            Edit->SendKey(KeyDelete);
        }
        DropTail();
        BeepOnError();
        return false;
    }
    if (FTail.empty()) return true;
    FTail.erase(0, 1);
    if (!TailFits()) {
        DropTail();
        // DropTail cut Tail's length, one character short, from the caret. In "ab|cde" whose rest
        // "de" no longer fits, "abe" remains, and the caret before "e" lets the edit's Delete
        // leave "ab".
        Edit->SetSelStart(TextLength() - 1);
    }
    return true;
}

// Where the selection starts once the edit's ordinary handling of a cursor key has run.
namespace {

int SelStartAfter(const IcxMaskEdit& Edit, int Key, int TextLength) {
    const int Start = Edit.SelStart();
    const int Length = Edit.SelLength();
    const int Caret = Edit.CursorPosition();
    // With the caret on the selection's start, the fixed end is the far one. For a selection 2..5
    // with its caret at 5, Shift+Left gives caret 4, fixed end 2, and start 2.
    const int Anchor = Length > 0 && Caret == Start ? Start + Length : Start;
    int NewCaret = Caret;
    switch (Key) {
    case pw::VK_LEFT:
        if (!Edit.ShiftDown()) return Length > 0 ? Start : std::max(Start - 1, 0);
        NewCaret = std::max(Caret - 1, 0);
        break;
    case pw::VK_RIGHT:
        if (!Edit.ShiftDown()) return Length > 0 ? Start + Length : std::min(Start + 1, TextLength);
        NewCaret = std::min(Caret + 1, TextLength);
        break;
    case pw::VK_HOME:
        return 0;
    default:
        // Any other key is taken as End.
        if (!Edit.ShiftDown()) return TextLength;
        NewCaret = TextLength;
    }
    return std::min(Anchor, NewCaret);
}

} // namespace

void TcxMaskEditRegExprMode::MoveHeadTo(int Position) {
    // Going back steps the automaton over each character. Going forward feeds at most all of Tail.
    while (HeadLength() > Position) {
        RegExpr.Prev();
        FTail.insert(FTail.begin(), FHead.back());
        FHead.pop_back();
    }
    if (HeadLength() < Position) {
        const int Count = std::min(Position - HeadLength(), static_cast<int>(FTail.size()));
        const std::string Moved = FTail.substr(0, Count);
        FTail.erase(0, Count);
        FeedToHead(Moved);
    }
}

bool TcxMaskEditRegExprMode::PressLeft() {
    Sync();
    MoveHeadTo(SelStartAfter(*Edit, pw::VK_LEFT, TextLength()));
    return true;
}

bool TcxMaskEditRegExprMode::PressRight() {
    Sync();
    MoveHeadTo(SelStartAfter(*Edit, pw::VK_RIGHT, TextLength()));
    return true;
}

bool TcxMaskEditRegExprMode::PressEnd() {
    Sync();
    MoveHeadTo(SelStartAfter(*Edit, pw::VK_END, TextLength()));
    return true;
}

bool TcxMaskEditRegExprMode::PressHome() {
    // Home always ends at 0, so the whole text goes into Tail and the automaton starts over.
    Sync();
    FTail = FHead + FTail;
    FHead.clear();
    RegExpr.Reset();
    return true;
}

void TcxMaskEditRegExprMode::TextChanged(const std::string& Text) {
    // The mode's own SetDisplayText calls are ignored, as is any change before a mask is compiled.
    if (FSettingText || !RegExpr.Compiled()) return;
    RegExpr.Reset();
    FHead.clear();
    // After a paste, Head is fed up to SelStart plus the inserted length, clamped to the text:
    // "12345" with SelStart 2 and a pending 2 gives Head "1234" and Tail "5". Any other change
    // leaves Head empty for the next Sync to rebuild.
    if (PendingInsert >= 1 && !Text.empty()) {
        const int Count =
            std::min(static_cast<int>(Text.size()), (Edit ? Edit->SelStart() : 0) + PendingInsert);
        FeedToHead(Text.substr(0, Count));
        FTail = Text.substr(Count);
        PendingInsert = 0;
    } else {
        FTail = Text;
    }
}

void TcxMaskEditRegExprMode::AfterPaste() {
    if (Edit && RegExpr.Compiled()) Sync();
}

void TcxMaskEditRegExprMode::Reformat() {
    if (!HasRealEdit() || !RegExpr.Compiled()) return;
    // A false result means the mode may be gone, so no member is touched.
    if (!ReformatDisplayValue()) return;
    // After reformatting, the caret stands at the end and the whole text is Head.
    Edit->SetSelStart(TextLength());
    FTail.clear();
    FHead.clear();
    RegExpr.Reset();
    FeedToHead(DisplayText());
}

// The extended mode. Its automaton completes nothing by itself between operations: the mode
// asks for the forced characters where it types them, so that the automaton always stands for
// Head.

TcxMaskEditRegExprExMode::TcxMaskEditRegExprExMode(IcxMaskEdit* AEdit,
                                                   IcxMaskEditProperties* AProperties)
    : TcxMaskEditRegExprMode(AEdit, AProperties) {
    // StepBackCount counts the automaton's own steps back, and the forced characters it adds are
    // gathered in AutoText.
    RegExpr.OnStepBack = [this] { ++StepBackCount; };
    RegExpr.OnAddChar = [this](char Ch) { AutoText += Ch; };
}

void TcxMaskEditRegExprExMode::SetMask(const std::string& Text) {
    AutoText.clear();
    TcxMaskEditRegExprMode::SetMask(Text);
    // Without a real edit, the forced prefix is owed as the edit value; UpdateEditValue writes it
    // once it runs with an edit.
    NeedsUpdate = !HasRealEdit();
}

void TcxMaskEditRegExprExMode::CompleteHere() {
    if (RegExpr.IsFinal()) return;
    // Switching completion on and off makes the automaton add the characters forced from here
    // once, and leaves later Next calls plain. A final state is left alone.
    RegExpr.SetAutoCompletion(true);
    RegExpr.SetAutoCompletion(false);
}

bool TcxMaskEditRegExprExMode::NextCompleting(char& Ch) {
    // AutoText is cleared first so it holds only what this character forced; a refused character
    // forces nothing.
    AutoText.clear();
    if (!RegExpr.Next(Ch)) return false;
    CompleteHere();
    return true;
}

int TcxMaskEditRegExprExMode::StepBackOverForced(bool& OnlyForced) {
    int Count = 0;
    OnlyForced = true;
    char Literal;
    while (Count < HeadLength()) {
        RegExpr.Prev();
        ++Count;
        // A state that forces one literal means the character just stepped over was typed by the
        // expression, so stepping goes on; the first character typed by hand is stepped over too
        // and ends the loop. With two digits forcing a dash, Head "12-" steps back over "-" and
        // "2", so Count is 2.
        if (RegExpr.IsFinal() || !RegExpr.Automat()->GetNextStates().GetLiteral(Literal)) {
            OnlyForced = false;
            break;
        }
    }
    // StepBackCount holds the forced characters among the steps.
    StepBackCount = Count - 1;
    return Count;
}

std::string TcxMaskEditRegExprExMode::ForcedPrefix() {
    TcxRegExpr Fresh;
    Fresh.CaseInsensitive = GetProperties().CaseInsensitive();
    if (FMask.empty() || !CompileInto(Fresh, FMask)) return {};
    std::string Prefix;
    Fresh.OnAddChar = [&Prefix](char Ch) { Prefix += Ch; };
    // On a freshly compiled automaton, completion types the expression's forced start, gathered by
    // the local OnAddChar.
    Fresh.SetAutoCompletion(true);
    return Prefix;
}

std::string TcxMaskEditRegExprExMode::GetEmptyString() {
    return ForcedPrefix();
}

std::string TcxMaskEditRegExprExMode::GetFormattedText(const std::string& Text, bool) {
    if (!RegExpr.Compiled()) return {};
    RegExpr.Reset();
    std::string Result = RegExpr.NextEx(Text);
    AutoText.clear();
    // The characters forced after Text are appended: with a mask forcing "ID" at the start, an
    // empty text formats as "ID".
    CompleteHere();
    Result += AutoText;
    AutoText.clear();
    RegExpr.Reset();
    RegExpr.NextEx(FHead);
    return Result;
}

bool TcxMaskEditRegExprExMode::IsFullValidText(const std::string& Text) {
    TcxRegExpr Checker;
    Checker.CaseInsensitive = GetProperties().CaseInsensitive();
    if (!CompileInto(Checker, FMask)) return false;
    // The forced prefix alone, the empty value of this mode, counts as valid.
    if (Text == ForcedPrefix()) return true;
    for (char Ch : Text)
        if (!Checker.Next(Ch)) return false;
    return GetProperties().IgnoreMaskBlank() || Checker.IsFinal();
}

// The characters that auto-completion typed belong to the one typed before them: a caret that
// was put inside such a run goes back before that character, and a selection that ends inside
// one takes the rest of it.
void TcxMaskEditRegExprExMode::Sync() {
    // Nothing moves unless Head was just rebuilt, and only a real edit is moved.
    if (!SyncHead() || !HasRealEdit()) return;
    // Only a key moves in units: the caret of an edit without the focus is the program's. It
    // is still owed the move at the first key with the focus, which a return to the edit's
    // window brings without entering the edit anew.
    if (!Edit->Focused()) {
        NeedsSync = true;
        return;
    }
    const int Selected = Edit->SelLength();
    const int SelectionEnd = HeadLength() + Selected;
    const bool Moved = StepOutOfForcedRun();
    if (Selected <= 0) return;
    // A selection ending inside a forced run is stretched past it; a selection that needs no
    // change keeps its caret side.
    const int End = PastForcedRun(FHead + FTail, HeadLength(), SelectionEnd);
    // A selection left as it stands keeps the side its caret is on.
    if (Moved || End != SelectionEnd) Edit->SetSelLength(End - HeadLength());
}

bool TcxMaskEditRegExprExMode::StepOutOfForcedRun() {
    char Forced;
    // Head ends inside a forced run when the current state forces a literal and Tail starts with
    // it. In "12-34" with the caret at 2, Head "1" and Tail "2-34" remain, and the caret goes to
    // 1.
    if (FHead.empty() || FTail.empty() || RegExpr.IsFinal() ||
        !RegExpr.Automat()->GetNextStates().GetLiteral(Forced) || FTail[0] != Forced)
        return false;
    bool OnlyForced;
    const int Count = StepBackOverForced(OnlyForced);
    FTail.insert(0, FHead.substr(FHead.size() - Count));
    FHead.erase(FHead.size() - Count);
    Edit->SetSelStart(HeadLength());
    return true;
}

int TcxMaskEditRegExprExMode::PastForcedRun(const std::string& Text, int From, int Position) {
    const int Size = static_cast<int>(Text.size());
    int Fed = 0;
    auto Feed = [&](char Ch) {
        if (!RegExpr.Next(Ch)) return false;
        ++Fed;
        return true;
    };
    int End = Position;
    bool InStep = true;
    // If any character before Position is refused, the run cannot be judged and Position is
    // returned.
    for (int I = From; I < Position && InStep; ++I)
        InStep = Feed(Text[static_cast<std::size_t>(I)]);
    char Forced;
    while (InStep && End < Size && !RegExpr.IsFinal() &&
           RegExpr.Automat()->GetNextStates().GetLiteral(Forced) &&
           Text[static_cast<std::size_t>(End)] == Forced && Feed(Forced))
        ++End;
    // All fed characters are stepped back over, so the automaton stands for Text's first From
    // characters again.
    StepBack(Fed);
    return InStep ? End : Position;
}

void TcxMaskEditRegExprExMode::BeginKey() {
    // Each key starts from a Head in step with the caret and from empty completion bookkeeping.
    Sync();
    AutoText.clear();
    StepBackCount = 0;
}

void TcxMaskEditRegExprExMode::MergeOrDropTail() {
    if (FTail.empty()) return;
    // A Tail that does not fit is removed from the edit.
    if (!TailFits()) {
        DropTail();
        return;
    }
    // The tail's end may now be owed forced characters: they are typed after it.
    int Fed = 0;
    for (char Ch : FTail) {
        RegExpr.Next(Ch);
        ++Fed;
    }
    AutoText.clear();
    CompleteHere();
    // The forced characters owed after Tail go to the text's end through the edit and into Tail,
    // so Head + Tail stays the text.
    if (!AutoText.empty()) {
        ShiftReleased Released(*Edit);
        Edit->SetSelStart(TextLength());
        for (char Ch : AutoText) {
            FTail += Ch;
            Edit->SendChar(Ch);
        }
    }
    // The automaton is stepped back over Tail and its completion, and the caret returns to Head's
    // end.
    StepBack(Fed + static_cast<int>(AutoText.size()));
    AutoText.clear();
    Edit->SetSelStart(HeadLength());
}

bool TcxMaskEditRegExprExMode::PressSymbol(char& Key) {
    BeginKey();
    TakeForcedRunsIntoSelection();
    const bool Cut = HasSelection();
    if (Cut) DeleteSelection();
    // After restoring the prefix the key is handled again on the narrowed selection; Head then
    // holds the prefix, so this recursion goes only one level.
    if (Cut && FHead.empty() && KeepForcedPrefix()) return PressSymbol(Key);
    char Checked = Key;
    if (NextCompleting(Checked)) {
        Key = Checked;
        // The key and the characters it forced are sent as one string.
        const std::string Typed = std::string(1, Key) + AutoText;
        FHead += Typed;
        {
            ShiftReleased Released(*Edit);
            for (char Ch : Typed)
                Edit->SendChar(Ch);
            // What auto-completion typed may stand at the tail's front already.
            const std::string Forced = Typed.substr(1);
            // Forced characters already at Tail's front would appear twice: with Tail "-34",
            // typing "2" after "1" briefly gives "12--34", and one Delete leaves "12-34".
            if (!Forced.empty() && FTail.compare(0, Forced.size(), Forced) == 0) {
                FTail.erase(0, Forced.size());
                for (std::size_t I = 0; I < Forced.size(); ++I)
                    Edit->SendKey(KeyDelete);
            }
        }
        AutoText.clear();
        MergeOrDropTail();
    } else {
        if (Cut) RestoreSelection();
        BeepOnError();
    }
    CutSelection.clear();
    // False always: the edit must not type the key again.
    return false;
}

bool TcxMaskEditRegExprExMode::KeepForcedPrefix() {
    const std::string Prefix = ForcedPrefix();
    const std::string Text = CutSelection + FTail;
    // With a mask forcing "ID" and text "ID12" wholly selected and cut, Head becomes "ID", Tail
    // "12" and the selection 2..4.
    if (Prefix.empty() || Text.compare(0, Prefix.size(), Prefix) != 0) return false;
    const int Selected = static_cast<int>(CutSelection.size());
    const int PrefixLength = static_cast<int>(Prefix.size());
    RegExpr.Reset();
    FHead.clear();
    FeedToHead(Prefix);
    FTail = Text.substr(Prefix.size());
    CutSelection.clear();
    Edit->SetSelStart(PrefixLength);
    Edit->SetSelLength(std::max(Selected - PrefixLength, 0));
    return true;
}

void TcxMaskEditRegExprExMode::TakeForcedRunsIntoSelection() {
    // Only a selection starting at Head's end was made by keys; any other selection is set right
    // by Sync when Head is rebuilt.
    if (!HasSelection() || Edit->SelStart() != HeadLength()) return;
    const int SelectionEnd = HeadLength() + Edit->SelLength();
    const bool Moved = StepOutOfForcedRun();
    const int End = PastForcedRun(FHead + FTail, HeadLength(), SelectionEnd);
    if (Moved || End != SelectionEnd) Edit->SetSelLength(End - HeadLength());
}

bool TcxMaskEditRegExprExMode::DeleteSelected(std::uint16_t Key) {
    TakeForcedRunsIntoSelection();
    DeleteSelection();
    // The forced start stays, as when a key is typed over such a selection; the prefix alone
    // cannot be deleted.
    if (FHead.empty() && KeepForcedPrefix()) {
        // With more than the prefix selected, the rest is deleted; the prefix alone is refused.
        if (HasSelection()) return DeleteSelected(Key);
        BeepOnError();
        return false;
    }
    CutSelection.clear();
    {
        ShiftReleased Released(*Edit);
        // The edit deletes the selection itself, and Tail is then fitted to the new Head.
        Edit->SendKey(Key);
    }
    MergeOrDropTail();
    return false;
}

bool TcxMaskEditRegExprExMode::PressBackSpace() {
    BeginKey();
    if (HasSelection()) return DeleteSelected(KeyBack);
    if (FHead.empty()) return false;
    bool OnlyForced;
    const int Count = StepBackOverForced(OnlyForced);
    // All of Head was forced, so nothing is deleted and the automaton is fed Head again after
    // StepBackOverForced moved it back.
    if (OnlyForced) {
        // Only the forced start is left: it stays.
        RegExpr.NextEx(FHead);
        BeepOnError();
        return false;
    }
    FHead.erase(FHead.size() - Count);
    {
        ShiftReleased Released(*Edit);
        // One Backspace per character: "12-" with the dash forced becomes "1".
        for (int I = 0; I < Count; ++I)
            Edit->SendKey(KeyBack);
    }
    MergeOrDropTail();
    return false;
}

bool TcxMaskEditRegExprExMode::PressDelete() {
    BeginKey();
    if (HasSelection()) return DeleteSelected(KeyDelete);
    if (FTail.empty()) return false;
    // A caret before the forced prefix cannot delete it.
    if (FHead.empty() && !ForcedPrefix().empty()) {
        BeepOnError();
        return false;
    }
    char First = FTail[0];
    int Pushed = 0;
    // The first Tail character is fed only to learn what it forces; Pushed steps the automaton
    // back afterwards.
    if (NextCompleting(First)) Pushed = 1 + static_cast<int>(AutoText.size());
    // The character and the forced ones after it go together.
    int Count = 1;
    // A forced character counts only while Tail still holds it in place: Head "1" and Tail "2-34"
    // delete "2-" together.
    while (Count < static_cast<int>(FTail.size()) &&
           Count - 1 < static_cast<int>(AutoText.size()) && FTail[Count] == AutoText[Count - 1])
        ++Count;
    StepBack(Pushed);
    AutoText.clear();
    FTail.erase(0, Count);
    {
        ShiftReleased Released(*Edit);
        for (int I = 0; I < Count; ++I)
            Edit->SendKey(KeyDelete);
    }
    MergeOrDropTail();
    return false;
}

void TcxMaskEditRegExprExMode::CaretMayStandInRun() {
    // A selection collapsed onto one of its ends leaves the caret there, which may lie inside a
    // forced run: the next key takes it from there as it takes a caret a click put down.
    NeedsSync = true;
}

bool TcxMaskEditRegExprExMode::PressLeft() {
    BeginKey();
    // A selection collapses to its start, and the caret left there may need moving at the next
    // key.
    if (!Edit->ShiftDown() && HasSelection()) {
        TcxMaskEditRegExprMode::PressLeft();
        CaretMayStandInRun();
        return true;
    }
    // Shift selects through the base mode, and an empty Head has nothing to step over.
    if (Edit->ShiftDown() || FHead.empty()) return TcxMaskEditRegExprMode::PressLeft();
    // A step left also takes the forced characters before the cursor.
    bool OnlyForced;
    int Count = StepBackOverForced(OnlyForced);
    for (int I = 0; I < Count; ++I) {
        FTail.insert(FTail.begin(), FHead.back());
        FHead.pop_back();
    }
    ShiftReleased Released(*Edit);
    // The edit's own Left makes the first move, so Count - 1 extra keys are sent.
    for (int I = 1; I < Count; ++I)
        Edit->SendKey(pw::VK_LEFT);
    return true;
}

bool TcxMaskEditRegExprExMode::PressRight() {
    BeginKey();
    if (!Edit->ShiftDown() && HasSelection()) {
        TcxMaskEditRegExprMode::PressRight();
        CaretMayStandInRun();
        return true;
    }
    if (Edit->ShiftDown() || FTail.empty()) return TcxMaskEditRegExprMode::PressRight();
    char First = FTail[0];
    const bool Accepted = NextCompleting(First);
    FHead += FTail[0];
    FTail.erase(0, 1);
    // A refused character still moves into Head, and no run follows it.
    if (!Accepted) return true;
    // The characters auto-completion typed after it follow.
    std::size_t Count = 0;
    while (Count < AutoText.size() && Count < FTail.size() && FTail[Count] == AutoText[Count])
        ++Count;
    // Forced characters missing from Tail are stepped back over, so the automaton stands for Head
    // again.
    StepBack(static_cast<int>(AutoText.size() - Count));
    FHead += FTail.substr(0, Count);
    FTail.erase(0, Count);
    AutoText.clear();
    ShiftReleased Released(*Edit);
    // The edit's own Right moves over the first character; one extra key follows for each forced
    // one.
    for (std::size_t I = 0; I < Count; ++I)
        Edit->SendKey(pw::VK_RIGHT);
    return true;
}

bool TcxMaskEditRegExprExMode::PressHome() {
    BeginKey();
    return TcxMaskEditRegExprMode::PressHome();
}

bool TcxMaskEditRegExprExMode::PressEnd() {
    BeginKey();
    return TcxMaskEditRegExprMode::PressEnd();
}

void TcxMaskEditRegExprExMode::TextChanged(const std::string& Text) {
    if (FSettingText || !RegExpr.Compiled()) return;
    // A paste ends after the characters the expression forced behind it, as typing them does:
    // a caret left inside that run would be taken back before the pasted text's last character.
    if (PendingInsert >= 1 && Edit) {
        // The paste's end is SelStart plus the inserted length, clamped to the text, and the caret
        // is owed the position past the forced run there, applied in AfterPaste.
        const int End = std::min(static_cast<int>(Text.size()), Edit->SelStart() + PendingInsert);
        RegExpr.Reset();
        PendingCursor = PastForcedRun(Text, 0, End);
        PendingInsert = 0;
    }
    RegExpr.Reset();
    RegExpr.NextEx(Text);
    AutoText.clear();
    CompleteHere();
    // Without a real edit, Head keeps the text with its forced completion for formatting; with
    // one, Sync at once rebuilds Head and Tail from the edit's text and caret.
    FHead = Text + AutoText;
    FTail.clear();
    AutoText.clear();
    if (HasRealEdit()) {
        NeedsSync = true;
        Sync();
    }
}

void TcxMaskEditRegExprExMode::AfterPaste() {
    if (PendingCursor != -1) {
        // The caret moves past the pasted forced run before the base mode syncs to it.
        Edit->SetSelStart(PendingCursor);
        PendingCursor = -1;
    }
    TcxMaskEditRegExprMode::AfterPaste();
}

void TcxMaskEditRegExprExMode::UpdateEditValue() {
    if (NeedsUpdate && Edit) {
        // The edit-value-changed handler may free the edit, and this mode with it.
        const std::shared_ptr<bool> Alive = FAlive;
        Edit->SetEditValue(pc::Variant::String(ForcedPrefix()));
        if (!*Alive) return;
    }
    // NeedsUpdate is cleared only while the mode lives; without an edit it is cleared with nothing
    // written.
    NeedsUpdate = false;
}

} // namespace toolkit::edit
