/*
 * Implements a numeric spin editor on top of the mask edit. The value lives in FValue, always
 * passed through the properties' PrepareSpinValue, and is shown as text through the display value.
 * Up and down buttons, fast buttons, the arrow and page keys and the wheel all reach Spin, the
 * single stepping path: it reads the current value, steps it with cxSpinStep within the spin
 * bounds, writes the new text as the user's change and may post it at once. FPressedSpinButton
 * (spin index plus one, zero for none), FPressedIndex and the repeat timer are shared by keys,
 * buttons and the timer, and StopSpinning resets them all. The view data places every spin button
 * in one pass and sets its native part; the view info draws the vertical column's shared row and
 * the native separator.
 */
#include "toolkit/edit/cx_spin_edit.h"

#include "toolkit/edit/cx_edit_paint_utils.h"
#include "toolkit/edit/desktop_composition.h"
#include "toolkit/edit/regional_separators.h"

#include "toolkit/base/core_routines.h"
#include "toolkit/base/cx_canvas.h"

#include "platform/core/filer.h"

#include "platform/win/input_state.h"
#include "platform/win/message_beep.h"
#include "platform/win/messages.h"

#include <algorithm>
#include <string>
#include <vector>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {

// The repeat timer first fires after cxSpinFirstDelay, and each tick then sets the interval to
// cxSpinRepeatInterval. A held button therefore steps once on the press, once after the longer
// delay, and then at the shorter rate.
constexpr std::uint32_t cxSpinFirstDelay = 400;
constexpr std::uint32_t cxSpinRepeatInterval = 100;

// The editor's own canvas holds a device only while it paints, and a layout runs outside
// painting too; the screen's canvas answers for the font at any time.
int EditorTextHeight(const pg::TFont& Font, const std::string& Sample) {
    toolkit::base::TcxCanvas& Canvas = toolkit::base::cxScreenCanvas();
    Canvas.SetFont(Font);
    return Canvas.TextHeight(Sample);
}

} // namespace

// ---- TcxCustomSpinEdit ----

const pc::TComponentClass& TcxCustomSpinEdit::ClassRef() {
    // Registers the class by name under the mask edit's class, with a factory that creates the
    // editor with its default properties; the function-local static is built on the first call.
    static const pc::TComponentClass Class(
        "TcxCustomSpinEdit", &TcxCustomMaskEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxCustomSpinEdit>(AOwner); });
    return Class;
}

// Uses the spin properties class unless a derived one is given. The starting value is zero passed
// through PrepareSpinValue, so its type follows the properties before it becomes the edit value.
TcxCustomSpinEdit::TcxCustomSpinEdit(pc::TComponent* AOwner, bool AIsInplace,
                                     const TcxCustomEditPropertiesClass* APropertiesClass)
    : TcxCustomMaskEdit(AOwner, AIsInplace,
                        APropertiesClass ? APropertiesClass
                                         : &TcxCustomSpinEditProperties::ClassRef()) {
    RecreateViewInfo();
    FPressedSpinButton = 0;
    FValue = ActiveProperties().PrepareSpinValue(Variant::Int64(0));
    SetEditValue(FValue);
}

TcxCustomSpinEdit::~TcxCustomSpinEdit() = default;

// The cast relies on the properties class given to the constructor deriving from the spin
// properties, as the default one does.
TcxCustomSpinEditProperties& TcxCustomSpinEdit::Properties() const {
    return static_cast<TcxCustomSpinEditProperties&>(TcxCustomMaskEdit::Properties());
}

TcxCustomSpinEditProperties& TcxCustomSpinEdit::ActiveProperties() const {
    return static_cast<TcxCustomSpinEditProperties&>(TcxCustomMaskEdit::ActiveProperties());
}

// ---- value ----

double TcxCustomSpinEdit::GetIncrement(int Button) {
    TcxCustomSpinEditProperties& P = ActiveProperties();
    double Inc = Button >= 2 ? P.LargeIncrement() : P.Increment();
    if (P.ValueType() == vtInt) Inc = static_cast<double>(cxSpinDoubleToInt64(Inc));
    return Button == 0 || Button == 2 ? -Inc : Inc;
}

Variant TcxCustomSpinEdit::GetValue() {
    TcxCustomSpinEditProperties& P = ActiveProperties();
    Variant Result;
    // Unfocused, the value is read from the edit value: a number as it is, or a non-empty string
    // parsed by the properties. Null, an empty string or unparsable text gives the zero value
    // clamped.
    if (!InternalFocused()) {
        const Variant E = GetEditValue();
        if (E.IsNumeric()) {
            Result = E;
        } else if (E.IsStr() && !E.AsString().empty()) {
            const std::optional<Variant> Parsed = P.ParseText(E.AsString());
            Result = Parsed ? *Parsed : ZeroClamped();
        } else {
            Result = ZeroClamped();
        }
    } else {
        // Focused, typed text is parsed with Raise set, so this may throw when
        // ExceptionOnInvalidInput is on; otherwise the last stepped or set FValue is used without
        // reparsing the text.
        Result = FIsTextTyped ? TextToValue(Text(), true) : FValue;
        if (!Result.IsNumeric()) Result = ZeroClamped();
    }
    return P.PrepareSpinValue(Result);
}

// The focused flag is passed to the properties, so the same value may show different text while
// the editor has focus.
std::string TcxCustomSpinEdit::GetDisplayTextOf(const Variant& Value) {
    Variant D;
    ActiveProperties().PrepareDisplayValue(Value, D, InternalFocused());
    return D.AsString();
}

// Clearing FIsTextTyped makes a focused GetValue return this value rather than reparse text typed
// earlier.
void TcxCustomSpinEdit::DoSetValue(const Variant& Value) {
    FValue = ActiveProperties().PrepareSpinValue(Value);
    FIsTextTyped = false;
    SetEditValue(FValue);
}

Variant TcxCustomSpinEdit::TextToValue(const std::string& Text, bool Raise) {
    std::string ErrorText;
    bool Error = false;
    Variant Result = TextToValue(Text, ErrorText, Error);
    // Raises only when the caller asks for it and the properties' ExceptionOnInvalidInput is also
    // set; otherwise the fallback value is returned quietly.
    if (Error && Raise && ActiveProperties().ExceptionOnInvalidInput())
        throw EcxEditError(ErrorText);
    return Result;
}

Variant TcxCustomSpinEdit::TextToValue(const std::string& Text, std::string& ErrorText,
                                       bool& Error) {
    TcxCustomSpinEditProperties& P = ActiveProperties();
    Error = false;
    // Empty text gives a null value, unless a default values provider requires a value; then the
    // result is the zero value clamped.
    if (Text.empty()) {
        IcxEditDefaultValuesProvider* Provider = P.DefaultValuesProvider();
        return Provider && Provider->IsValueRequired() ? ZeroClamped() : Variant();
    }
    if (std::optional<Variant> Parsed = P.ParseText(Text)) return P.PrepareSpinValue(*Parsed);
    Variant V = Variant::Null();
    Error = true;
    // Unparsable text goes first to the OnGetValue handler of the editor's own properties. If the
    // text is still in error and a repository item is set, it then goes to the active properties'
    // handler. Either handler can supply V and clear Error.
    if (Properties().OnGetValue) Properties().OnGetValue(this, Text, V, ErrorText, Error);
    if (Error && RepositoryItem() && ActiveProperties().OnGetValue)
        ActiveProperties().OnGetValue(this, Text, V, ErrorText, Error);
    // Still in error, the value falls back to the current FValue. The message defaults to the
    // resource string but is cleared when no exception is wanted, so callers then see an empty
    // ErrorText.
    if (Error) {
        if (ErrorText.empty())
            ErrorText = toolkit::base::cxGetResourceString(cxSEditInvalidNumericValue);
        if (!P.ExceptionOnInvalidInput()) ErrorText.clear();
        V = FValue;
    }
    return P.PrepareSpinValue(V);
}

void TcxCustomSpinEdit::Spin(int Button) {
    // The validation a step posted at once runs may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    // Change events stay locked for the whole step. Nothing is stepped unless DoEditing allows
    // editing.
    LockChangeEvents(true);
    try {
        if (DoEditing()) {
            TcxCustomSpinEditProperties& P = ActiveProperties();
            const Variant Current = GetValue();
            // Indexes 1 and 3 step up. Wrap is passed only for sbbWrap. When cxSpinStep yields no
            // value, the text, selection and modified state stay as they were.
            const bool Up = Button == 1 || Button == 3;
            const bool Wrap = P.GetBoundBehaviour() == sbbWrap;
            const Variant Min = P.GetMinValueForSpin(), Max = P.GetMaxValueForSpin();
            std::optional<Variant> New;
            // Integer values are stepped in Int64 arithmetic instead of passing through double.
            if (P.ValueType() == vtInt) {
                if (auto R =
                        cxSpinStep(Current.AsInt64(), cxSpinDoubleToInt64(GetIncrement(Button)),
                                   Min.AsInt64(), Max.AsInt64(), Up, Wrap))
                    New = Variant::Int64(*R);
            } else if (auto R = cxSpinStep(Current.AsDouble(), GetIncrement(Button), Min.AsDouble(),
                                           Max.AsDouble(), Up, Wrap)) {
                New = Variant::Double(*R);
            }
            if (New) {
                // The old text is kept to detect whether the step changed anything, and the old
                // selection is kept to restore it under KeepSelectionAfterSpin.
                const std::string OldText = Text();
                const int OldStart = SelStart(), OldLength = SelLength();
                FValue = P.PrepareSpinValue(*New);
                FIsTextTyped = false;
                const std::string NewText = GetDisplayTextOf(FValue);
                // The text is set as the user's change so the edit value follows it, but a
                // step that leaves the text as it was (a clamped bound) modifies nothing.
                const bool Saved = FUserAction;
                FUserAction = true;
                SaveModified();
                try {
                    InternalSetDisplayValue(Variant::String(NewText));
                } catch (...) {
                    // The flags are put back only while the editor still exists, and the exception
                    // still propagates.
                    if (Link->Ref) {
                        FUserAction = Saved;
                        RestoreModified();
                    }
                    throw;
                }
                // If setting the text freed the editor, nothing further may touch it.
                if (!Link->Ref) return;
                FUserAction = Saved;
                RestoreModified();
                // Only a visible change marks the editor modified and moves the selection: the old
                // selection is kept, or the caret goes to the end of the new text.
                if (NewText != OldText) {
                    MarkModifiedAfterEnter(true);
                    if (P.KeepSelectionAfterSpin())
                        SetSelection(OldStart, OldLength);
                    else
                        SetSelection(static_cast<int>(NewText.size()), 0);
                    // ImmediatePost posts each step at once, but only when validation passes and
                    // the editor survives it. The display is then resynchronised from the posted
                    // edit value.
                    if (P.ImmediatePost() && ValidateEdit(false) && Link->Ref) {
                        PostEditValue();
                        if (Link->Ref) SynchronizeDisplayValue();
                    }
                }
            }
        }
    } catch (...) {
        // Change events are unlocked on both the normal and the exceptional path, so a throwing
        // step does not leave them locked.
        if (Link->Ref) LockChangeEvents(false);
        throw;
    }
    if (Link->Ref) LockChangeEvents(false);
}

void TcxCustomSpinEdit::ClampValueToBounds() {
    TcxCustomSpinEditProperties& P = ActiveProperties();
    // Nothing happens when ClampSpinValue returns the value unchanged; otherwise the clamped value
    // is set through DoSetValue.
    const Variant V = GetValue();
    const Variant C = P.ClampSpinValue(V);
    if (C == V) return;
    // Clamping what the user typed keeps it the user's change, to be validated, posted or
    // taken back with Esc; on an editor the user has not changed it is the program's.
    const bool Saved = FUserAction;
    FUserAction = ModifiedAfterEnter();
    // The change handlers told of the clamped value may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        DoSetValue(C);
    } catch (...) {
        if (Link->Ref) FUserAction = Saved;
        throw;
    }
    if (Link->Ref) FUserAction = Saved;
}

void TcxCustomSpinEdit::SynchronizeDisplayValue() {
    Variant V = GetEditValue();
    // An edit value the properties reject for the current focus state is replaced by the zero
    // value clamped, so FValue never keeps a rejected value.
    FValue = ActiveProperties().IsEditValueValid(V, InternalFocused()) ? V : ZeroClamped();
    FIsTextTyped = false;
    TcxCustomMaskEdit::SynchronizeDisplayValue();
}

void TcxCustomSpinEdit::SynchronizeEditValue() {
    // Records whether this edit-value update came from typing, then clears the typing flag so it
    // covers one update only. A focused GetValue reparses the text only after such an update.
    FIsTextTyped = FIsTyping;
    FIsTyping = false;
    TcxCustomMaskEdit::SynchronizeEditValue();
}

// ---- clipboard ----

// A change the operation makes is typed; one that changes nothing (no selection, a password
// text) must not leave the flag set for a later change by the program. A change made takes the
// flag with it, also one a held key raised, so it is not raised again after it.
void TcxCustomSpinEdit::AsTyped(const std::function<void()>& Operation) {
    const bool Was = FIsTyping;
    FIsTyping = true;
    // The change handlers may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    try {
        Operation();
    } catch (...) {
        if (Link->Ref && FIsTyping) FIsTyping = Was;
        throw;
    }
    // The old flag comes back only if the flag is still set. If the operation's change already
    // consumed it in SynchronizeEditValue, restoring it would mark a later change by the program
    // as typed.
    if (Link->Ref && FIsTyping) FIsTyping = Was;
}

void TcxCustomSpinEdit::CutToClipboard() {
    // A focused editor whose properties forbid editing ignores the operation. An unfocused editor
    // always runs the base operation.
    if (InternalFocused() && !ActiveProperties().CanEdit()) return;
    AsTyped([this] { TcxCustomMaskEdit::CutToClipboard(); });
}

void TcxCustomSpinEdit::PasteFromClipboard() {
    if (InternalFocused() && !ActiveProperties().CanEdit()) return;
    AsTyped([this] { TcxCustomMaskEdit::PasteFromClipboard(); });
}

void TcxCustomSpinEdit::DeleteSelectedText() {
    if (InternalFocused() && !ActiveProperties().CanEdit()) return;
    AsTyped([this] { TcxCustomMaskEdit::DeleteSelectedText(); });
}

// ---- keys ----

void TcxCustomSpinEdit::DoEditKeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    TcxCustomSpinEditProperties& P = ActiveProperties();
    const bool SpinKey =
        Key == pw::VK_UP || Key == pw::VK_DOWN || Key == pw::VK_PRIOR || Key == pw::VK_NEXT;
    // Up, Down, PageUp and PageDown spin; under UseCtrlIncrement they spin only while Ctrl is
    // held, and otherwise they reach the base as ordinary keys.
    if (SpinKey && (!P.UseCtrlIncrement() || (Shift & pf::ssCtrl))) {
        // If the binding is not already editing and editing cannot start, the key is swallowed
        // without a step.
        if (!DataBinding().IsEditing() && !DoEditing()) {
            Key = 0;
            return;
        }
        // PageUp is fast up (3), Up is 1, Down is 0 and PageDown is fast down (2).
        const int Button = Key == pw::VK_PRIOR  ? 3
                           : Key == pw::VK_UP   ? 1
                           : Key == pw::VK_DOWN ? 0
                                                : 2;
        // Marking the button pressed shows it pressed while the key is held and keeps DoButtonDown
        // from starting a mouse repeat. DoEditKeyUp clears it through StopSpinning.
        FPressedSpinButton = Button + 1;
        ReleaseEditorCapture();
        // The change handler may free the editor.
        auto Link = toolkit::base::cxAddObjectLink(this);
        Spin(Button);
        if (!Link->Ref) return;
        ShortRefreshContainer(false);
        Key = 0;
        return;
    }
    // Any other key ends a pending spin. Every key but Esc marks the coming change as typed.
    StopSpinning();
    if (Key != pw::VK_ESCAPE) FIsTyping = true;
    // An editor that cannot edit beeps and swallows keys that would modify the text.
    if (!P.CanEdit() && CanKeyDownModifyEdit(Key, Shift)) {
        pw::MessageBeep(0);
        Key = 0;
        return;
    }
    TcxCustomMaskEdit::DoEditKeyDown(Key, Shift);
}

void TcxCustomSpinEdit::DoEditKeyUp(pf::WORD& Key, pf::TShiftState Shift) {
    FIsTyping = false;
    if (Key == pw::VK_UP || Key == pw::VK_DOWN || Key == pw::VK_PRIOR || Key == pw::VK_NEXT)
        StopSpinning();
    TcxCustomMaskEdit::DoEditKeyUp(Key, Shift);
}

void TcxCustomSpinEdit::DoEditKeyPress(char& Key) {
    // Both '.' and ',' are entered as the current decimal separator, whatever the locale. For
    // example, with ',' as the separator, '.' becomes ','.
    if (Key == '.' || Key == ',') Key = CurrentDecimalSeparator();
    const auto C = static_cast<unsigned char>(Key);
    // Printable characters and backspace are checked; other control characters pass to the base
    // unchecked and do not mark typing.
    if (C >= 32 || Key == '\b') {
        if (!IsValidChar(Key)) {
            Key = 0;
            pw::MessageBeep(0);
            return;
        }
        FIsTyping = true;
    }
    TcxCustomMaskEdit::DoEditKeyPress(Key);
}

bool TcxCustomSpinEdit::IsValidChar(char Key) {
    TcxCustomSpinEditProperties& P = ActiveProperties();
    const auto C = static_cast<unsigned char>(Key);
    // An editor that cannot edit accepts only control characters other than backspace.
    if (!P.CanEdit()) return C < 32 && Key != '\b';
    // With an OnGetValue handler any character is accepted, since the handler may take text the
    // parser cannot.
    if (P.OnGetValue) return true;
    if (C < 32) return true;
    // Otherwise the editor accepts digits, signs, exponent letters, the decimal separator for
    // vtFloat, and anything in ValidChars.
    if (Key == '+' || Key == '-' || (Key >= '0' && Key <= '9') || Key == 'e' || Key == 'E')
        return true;
    if (P.ValueType() == vtFloat && Key == CurrentDecimalSeparator()) return true;
    return P.ValidChars().test(C);
}

// ---- buttons, mouse and wheel ----

void TcxCustomSpinEdit::DoButtonDown(int AButtonVisibleIndex) {
    TcxCustomMaskEdit::DoButtonDown(AButtonVisibleIndex);
    // Visible indexes outside the button list are left to the base.
    if (AButtonVisibleIndex < 0 || AButtonVisibleIndex >= EditViewInfo().ButtonCount()) return;
    // A spin is pending while a button repeats or a spin key is held. Without the capture
    // (the press lost it, say, to a focus that stayed elsewhere) no release would reach the
    // editor to end the repeating.
    if (FRepeatTimer || FPressedSpinButton != 0) return;
    // Only a press that holds the mouse capture starts a spin.
    if (!HandleAllocated() || pw::GetCapture() != Handle()) return;
    // The visible index is turned into the button's spin index (0 down, 1 up, 2 fast down, 3 fast
    // up), which Spin and the timer use.
    FPressedIndex = EditViewInfo().ButtonsInfo[static_cast<std::size_t>(AButtonVisibleIndex)].Index;
    FPressedSpinButton = FPressedIndex + 1;
    // The change handler may free the editor.
    auto Link = toolkit::base::cxAddObjectLink(this);
    Spin(FPressedIndex);
    if (!Link->Ref) return;
    // The first step is always attempted, but no repeat timer starts when the editor is read-only
    // or the binding cannot modify.
    if (IsReadOnly() || !DataBinding().CanModify()) return;
    // The timer is owned through FRepeatTimer and destroyed by StopSpinning.
    FRepeatTimer = std::make_unique<toolkit::base::TcxTimer>(this);
    FRepeatTimer->SetInterval(cxSpinFirstDelay);
    FRepeatTimer->SetOnTimer([this](pc::TObject*) { RepeatTimerTick(); });
}

void TcxCustomSpinEdit::RepeatTimerTick() {
    // Each tick shortens the interval and steps again. After StopSpinning, FPressedIndex is -1, so
    // a tick then makes no step.
    FRepeatTimer->SetInterval(cxSpinRepeatInterval);
    if (FPressedIndex >= 0) Spin(FPressedIndex);
}

void TcxCustomSpinEdit::DoButtonUp(int AButtonVisibleIndex) {
    // Stopping before the base handles the release ends the repeat and the capture first.
    StopSpinning();
    TcxCustomMaskEdit::DoButtonUp(AButtonVisibleIndex);
}

void TcxCustomSpinEdit::MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    auto Link = toolkit::base::cxAddObjectLink(this);
    TcxCustomMaskEdit::MouseDown(Button, Shift, X, Y);
    // The base handler may free the editor. A press outside every button stops any spin that a key
    // started.
    if (!Link->Ref) return;
    const std::vector<TcxEditButtonViewInfo>& Buttons = EditViewInfo().ButtonsInfo;
    if (std::none_of(Buttons.begin(), Buttons.end(), [X, Y](const TcxEditButtonViewInfo& B) {
            return pg::PtInRect(B.Bounds, {X, Y});
        }))
        StopSpinning();
}

bool TcxCustomSpinEdit::RefreshContainer(pg::TPoint P, int Button, pf::TShiftState Shift,
                                         bool IsMouseEvent) {
    // A locked refresh calculates nothing: its view info is an old one.
    const bool Calculates = !IsDestroyingOrLocked();
    const bool Result = TcxCustomMaskEdit::RefreshContainer(P, Button, Shift, IsMouseEvent);
    // Only a refresh that calculated is trusted: a spin still marked pressed while the view info
    // shows no pressed button is stopped.
    if (Calculates && FPressedSpinButton != 0 && EditViewInfo().PressedButton < 0) StopSpinning();
    return Result;
}

void TcxCustomSpinEdit::StopSpinning() {
    // FPressedIndex -1 makes a pending timer tick a no-op even before the timer is reset.
    FPressedIndex = -1;
    bool Repaint = FPressedSpinButton != 0;
    FPressedSpinButton = 0;
    // The up and down buttons stop looking pressed at once, before the pointer moves.
    TcxCustomEditViewInfo& V = EditViewInfo();
    // Only the first two view entries are checked.
    for (int I = 0; I < std::min(2, V.ButtonCount()); ++I) {
        TcxEditButtonViewInfo& B = V.ButtonsInfo[static_cast<std::size_t>(I)];
        if (B.State == ebsPressed) {
            B.State = ebsSelected;
            Repaint = true;
        }
    }
    // Repaints when a spin was pending or a button's look changed, and only when a window handle
    // exists.
    if (Repaint && HandleAllocated()) ShortRefreshContainer(false);
    FRepeatTimer.reset();
    ReleaseEditorCapture();
}

void TcxCustomSpinEdit::ReleaseEditorCapture() {
    // Releases the capture only when this editor holds it, so another control's capture is left
    // alone.
    if (HandleAllocated() && pw::GetCapture() == Handle()) pw::ReleaseCapture();
}

bool TcxCustomSpinEdit::DoMouseWheel(pf::TShiftState Shift, int WheelDelta, pg::TPoint MousePos) {
    // When the modifier state lets the editor process keys, each wheel message steps exactly once:
    // a negative delta goes down (0), any other goes up (1). For example, a delta of 240 still
    // steps once.
    if (!CanProcessEditKey(Shift))
        return TcxCustomMaskEdit::DoMouseWheel(Shift, WheelDelta, MousePos);
    Spin(WheelDelta < 0 ? 0 : 1);
    return true;
}

void TcxCustomSpinEdit::DoExit() {
    // Leaving the editor ends any spin, so no timer keeps stepping an editor without focus.
    StopSpinning();
    TcxCustomMaskEdit::DoExit();
}

// ---- TcxSpinEdit ----

const pc::TComponentClass& TcxSpinEdit::ClassRef() {
    static const pc::TComponentClass Class(
        "TcxSpinEdit", &TcxCustomSpinEdit::ClassRef(),
        [](pc::TComponent* AOwner) { return std::make_unique<TcxSpinEdit>(AOwner); });
    return Class;
}

TcxSpinEdit::TcxSpinEdit(pc::TComponent* AOwner, bool AIsInplace)
    : TcxCustomSpinEdit(AOwner, AIsInplace, &TcxSpinEditProperties::ClassRef()) {}

TcxSpinEditProperties& TcxSpinEdit::Properties() const {
    return static_cast<TcxSpinEditProperties&>(TcxCustomSpinEdit::Properties());
}

void TcxSpinEdit::DefinePublishedProperties(pc::TFiler& Filer) {
    TcxCustomSpinEdit::DefinePublishedProperties(Filer);
    DefineControlProperties(Filer, false);
    // The value and its kind are captured when the properties are defined, so the writer stores
    // the value as it was then. Ordinal values are written as integers and others as floats, and a
    // zero value is not written.
    const Variant V = Value();
    const bool Whole = V.IsOrdinal();
    Filer.DefineProperty(
        "Value",
        [this](pc::TReader& Reader) {
            // Reading takes a float when the stream's next value is extended, and an Int64
            // otherwise.
            SetValue(Reader.NextValue() == pc::vaExtended ? Variant::Double(Reader.ReadFloat())
                                                          : Variant::Int64(Reader.ReadInt64()));
        },
        [V, Whole](pc::TWriter& Writer) {
            if (Whole)
                Writer.WriteInteger(V.AsInt64());
            else
                Writer.WriteFloat(V.AsDouble());
        },
        Whole ? V.AsInt64() != 0 : V.AsDouble() != 0);
    DefineVisible(Filer);
}

// ---- TcxSpinEditViewData ----

int cxSpinButtonNativePart(TcxSpinEditButtonsPosition Position, int SpinIndex, int ButtonCount) {
    // Maps a spin index and the button position to a native part. The fast indexes 2 and 3 get one
    // only when there are more than two buttons, and any other index gets 0.
    switch (SpinIndex) {
    case 0:
        return Position == sbpVert ? 2 : 4;
    case 1:
        return Position == sbpVert ? 1 : 3;
    case 2:
        return ButtonCount > 2 ? 4 : 0;
    case 3:
        return ButtonCount > 2 ? 3 : 0;
    default:
        return 0;
    }
}

void TcxSpinEditViewData::Calculate(TcxCanvas& Canvas, const TRect& B, const TPoint& P,
                                    TcxMouseButton Button, pf::TShiftState Shift,
                                    TcxCustomEditViewInfo& V, bool IsMouseEvent) {
    auto& Props = static_cast<TcxCustomSpinEditProperties&>(Properties);
    // Before the base calculation, a spin view info takes the position, the fast-button setting,
    // the arrow size and the editor's pressed spin button (0 when the edit is not a spin editor).
    if (auto* SV = dynamic_cast<TcxSpinEditViewInfo*>(&V)) {
        SV->Position = Props.SpinButtons().Position();
        SV->ShowFastButtons = Props.SpinButtons().ShowFastButtons();
        SV->ArrowSize = ArrowSize(Canvas);
        const auto* Spin = dynamic_cast<TcxCustomSpinEdit*>(Edit);
        SV->PressedSpinButton = Spin ? Spin->PressedSpinButton() : 0;
    }
    TcxCustomTextEditViewData::Calculate(Canvas, B, P, Button, Shift, V, IsMouseEvent);
    // A button the editor is too small for shows only its part within the editor.
    for (TcxEditButtonViewInfo& Info : V.ButtonsInfo) {
        TRect Inside{};
        // A button lying wholly outside the editor gets an empty visible rectangle.
        if (!pg::IntersectRect(Inside, Info.VisibleBounds, B)) Inside = {};
        Info.VisibleBounds = Inside;
    }
    // Native parts are set last, after the base has built the button list.
    CalculateNativeInfo(V);
}

bool TcxSpinEditViewData::CanPressButton(TcxCustomEditViewInfo& V, int Index) {
    const auto* SV = dynamic_cast<TcxSpinEditViewInfo*>(&V);
    // While a spin is pending, only the button with the matching spin index may be pressed, so the
    // pointer cannot press another button mid-spin. With no spin, or an index out of range, any
    // press is allowed.
    if (!SV || SV->PressedSpinButton == 0 || Index < 0 || Index >= V.ButtonCount()) return true;
    return SV->PressedSpinButton == V.ButtonsInfo[static_cast<std::size_t>(Index)].Index + 1;
}

bool TcxSpinEditViewData::IsButtonPressed(TcxCustomEditViewInfo& V, int Index) {
    const auto* SV = dynamic_cast<TcxSpinEditViewInfo*>(&V);
    // Out-of-range indexes and view info that is not a spin view info never count as pressed.
    if (!SV || Index < 0 || Index >= V.ButtonCount()) return false;
    return SV->PressedSpinButton == V.ButtonsInfo[static_cast<std::size_t>(Index)].Index + 1;
}

bool TcxSpinEditViewData::IsButtonHidden(TcxCustomEditViewInfo& V, int Index) {
    if (Index < 0 || Index >= V.ButtonCount()) return true;
    const TcxSpinEditButtons& Spin =
        static_cast<TcxCustomSpinEditProperties&>(Properties).SpinButtons();
    // Invisible spin buttons give a count of 0, and without fast buttons the count is 2. For
    // example, without fast buttons the button with spin index 3 is hidden, while 0 and 1 show.
    const int SpinCount = !Spin.Visible() ? 0 : Spin.ShowFastButtons() ? 4 : 2;
    return V.ButtonsInfo[static_cast<std::size_t>(Index)].Index >= SpinCount;
}

void TcxSpinEditViewData::CalculateButtonViewInfo(TcxCanvas& Canvas, TcxCustomEditViewInfo& V,
                                                  int ButtonIndex, TRect& R) {
    TcxCustomTextEditViewData::CalculateButtonViewInfo(Canvas, V, ButtonIndex, R);
    // The spin buttons' side is their position's, not the edit buttons' own setting; the
    // framework asks for the buttons after the one that placed them all.
    TcxEditButtonViewInfo& B = V.ButtonsInfo[static_cast<std::size_t>(ButtonIndex)];
    // Only sbpHorzLeftRight puts the down (0) and fast down (2) buttons on the left; every other
    // button stays right-aligned.
    B.LeftAlignment =
        static_cast<TcxCustomSpinEditProperties&>(Properties).SpinButtons().Position() ==
            sbpHorzLeftRight &&
        (B.Index == 0 || B.Index == 2);
}

void TcxSpinEditViewData::CalculateNativeInfo(TcxCustomEditViewInfo& V) {
    const TcxSpinEditButtonsPosition Position =
        static_cast<TcxCustomSpinEditProperties&>(Properties).SpinButtons().Position();
    for (TcxEditButtonViewInfo& B : V.ButtonsInfo)
        B.NativePart =
            IsNativeStyle ? cxSpinButtonNativePart(Position, B.Index, V.ButtonCount()) : 0;
}

int TcxSpinEditViewData::ArrowSize(TcxCanvas&) const {
    // The arrow is two fifths of the font's text height, at least 2. For example, a height of 16
    // gives 16*2/5 = 6, and a height of 4 gives 1, raised to 2.
    return std::max(2, EditorTextHeight(Style->GetVisibleFont(), "Qq") * 2 / 5);
}

int TcxSpinEditViewData::SpinButtonWidth(TcxCanvas& Canvas, TcxCustomEditViewInfo& V) {
    // A non-native button is four arrow sizes less 3 wide; an arrow of 6 gives 21.
    if (!IsNativeStyle) return 4 * ArrowSize(Canvas) - 3;
    // A native button is as wide as half the text row it sits beside.
    const TRect Client = GetClientExtent(Canvas, V);
    const TRect Buttons = GetButtonsExtent();
    // The content offsets include the extra margin an in-place native editor with buttons keeps.
    const int Height = GetEditContentOffsetsSize().cy +
                       EditorTextHeight(Style->GetVisibleFont(), "Zg") + Client.Top +
                       Client.Bottom - Buttons.Top - Buttons.Bottom - 1;
    // The half is rounded up: a height of 21 gives 11.
    return (Height + 1) / 2;
}

int TcxSpinEditViewData::FastButtonWidth(int SpinButtonWidth) {
    // Fast buttons are one and a half spin buttons wide; a width of 20 gives 30.
    return toolkit::base::MulDiv(SpinButtonWidth, 3, 2);
}

// Carves the spin buttons off R's sides and shrinks R to what is left for the text. Each placed
// button's rectangle is returned at its spin index, and an unplaced one stays empty. For example,
// with R.Right 100, sbpHorzRight, no fast buttons, W 20 and Gap 0: up takes 80..100 and down takes
// 60..80, leaving R.Right at 60.
std::array<std::optional<TRect>, 4> cxCalculateSpinButtonBounds(TRect& R,
                                                                TcxSpinEditButtonsPosition Position,
                                                                bool ShowFastButtons, int W, int WF,
                                                                int WV, int Gap, int Lift) {
    std::array<std::optional<TRect>, 4> Result;
    if (ShowFastButtons) {
        // The fast up button goes rightmost and, like the other horizontal buttons, stops Lift
        // pixels above the bottom.
        Result[3] = TRect{R.Right - WF, R.Top, R.Right, R.Bottom - Lift};
        R.Right -= WF;
    }
    if (Position == sbpVert) {
        // The vertical column splits the height less the gap: with Top 0, Bottom 21 and Gap 1, up
        // takes 0..10 and down takes 11..21.
        const TRect Up{R.Right - WV, R.Top, R.Right, R.Top + (R.Bottom - R.Top - Gap) / 2};
        Result[1] = Up;
        Result[0] = TRect{R.Right - WV, Up.Bottom + Gap, R.Right, R.Bottom};
        R.Right -= WV;
    } else {
        Result[1] = TRect{R.Right - W, R.Top, R.Right, R.Bottom - Lift};
        R.Right -= W + Gap;
    }
    // Under sbpHorzLeftRight, fast down and then down are carved from the left edge instead.
    if (Position == sbpHorzLeftRight) {
        if (ShowFastButtons) {
            Result[2] = TRect{R.Left, R.Top, R.Left + WF, R.Bottom - Lift};
            R.Left += WF;
        }
        Result[0] = TRect{R.Left, R.Top, R.Left + W, R.Bottom - Lift};
        R.Left += W;
        return Result;
    }
    if (Position == sbpHorzRight) {
        Result[0] = TRect{R.Right - W, R.Top, R.Right, R.Bottom};
        R.Right -= W;
    }
    // In the other horizontal positions and in the vertical one, fast down sits left of the
    // buttons already placed on the right.
    if (ShowFastButtons) {
        Result[2] = TRect{R.Right - WF, R.Top, R.Right, R.Bottom - Lift};
        R.Right -= WF;
    }
    return Result;
}

void TcxSpinEditViewData::CalculateButtonBounds(TcxCanvas& Canvas, TcxCustomEditViewInfo& V,
                                                TcxEditButtonViewInfo& B, TRect& R) {
    auto& P = static_cast<TcxCustomSpinEditProperties&>(Properties);
    // Every spin button is placed with the last one, the first the framework asks for.
    if (&B != &V.ButtonsInfo.back()) return;
    const int W = SpinButtonWidth(Canvas, V);
    // Natively drawn buttons keep a pixel between them; under composition they also leave the
    // bottom row to the edit's frame.
    const int Gap = IsNativeStyle && !V.IsRepaintOnStateChangingNeeded() ? 1 : 0;
    const int Lift = Gap == 1 && IsCompositionEnabled() ? 1 : 0;
    const std::array<std::optional<TRect>, 4> Bounds = cxCalculateSpinButtonBounds(
        R, P.SpinButtons().Position(), P.SpinButtons().ShowFastButtons(), W, FastButtonWidth(W),
        CalculateEditDefaultButtonWidth(Canvas, B), Gap, Lift);
    // The spin buttons are all visible: a button's view index is its spin index (the
    // framework has not yet numbered the ones before the last).
    for (int Index = 0; Index < std::min(4, V.ButtonCount()); ++Index) {
        const std::optional<TRect>& Placed = Bounds[static_cast<std::size_t>(Index)];
        if (!Placed) continue;
        TcxEditButtonViewInfo& I = V.ButtonsInfo[static_cast<std::size_t>(Index)];
        I.Bounds = *Placed;
        I.VisibleBounds = *Placed;
    }
    // Wide buttons on a narrow editor can push R.Right past R.Left; holding it at R.Left leaves an
    // empty text area instead of an inverted one.
    if (R.Right < R.Left) R.Right = R.Left;
}

// ---- TcxSpinEditViewInfo ----

void TcxSpinEditViewInfo::Assign(const TcxContainerViewInfo& Source) {
    TcxCustomTextEditViewInfo::Assign(Source);
    // Spin fields are copied only from another spin view info; any other source gives just the
    // base fields.
    if (const auto* S = dynamic_cast<const TcxSpinEditViewInfo*>(&Source)) {
        Position = S->Position;
        ShowFastButtons = S->ShowFastButtons;
        ArrowSize = S->ArrowSize;
        PressedSpinButton = S->PressedSpinButton;
    }
}

// Returns the view position of the button with the given spin index, or -1 when it is hidden or
// absent.
int TcxSpinEditViewInfo::ViewIndexOf(int SpinIndex) const {
    for (int I = 0; I < ButtonCount(); ++I)
        if (ButtonsInfo[static_cast<std::size_t>(I)].Index == SpinIndex) return I;
    return -1;
}

TRect TcxSpinEditViewInfo::NativeSeparatorRect() const {
    const int Down = ViewIndexOf(0);
    // No separator without native style, under sbpHorzLeftRight, or without a shown down button.
    if (!NativeStyle || Down < 0 || Position == sbpHorzLeftRight) return {};
    const TRect& D = ButtonsInfo[static_cast<std::size_t>(Down)].Bounds;
    // Under sbpHorzRight the separator is the down button's left column; otherwise it is its top
    // row, which in the vertical column lies against the up button.
    if (Position == sbpHorzRight) return {D.Left, D.Top, D.Left + 1, D.Bottom};
    return {D.Left, D.Top, D.Right, D.Top + 1};
}

void TcxSpinEditViewInfo::InternalPaint(TcxCanvas& Canvas) {
    TcxCustomTextEditViewInfo::InternalPaint(Canvas);
    const TRect Separator = NativeSeparatorRect();
    if (pg::IsRectEmpty(Separator)) return;
    // The separator is painted after the base, clipped to the editor's bounds, and the clip region
    // is restored afterwards.
    Canvas.SaveClipRegion();
    Canvas.IntersectClipRect(Bounds);
    Canvas.FillRect(Separator, pg::clBtnShadow);
    Canvas.RestoreClipRegion();
}

bool TcxSpinEditViewInfo::IsStacked(const TcxEditButtonViewInfo& B) const {
    // Only the vertical column with both the down and up buttons shown shares a row between them.
    return Position == sbpVert && (B.Index == 0 || B.Index == 1) && ViewIndexOf(0) >= 0 &&
           ViewIndexOf(1) >= 0;
}

TcxEditButtonViewInfo TcxSpinEditViewInfo::StackedButton(const TcxEditButtonViewInfo& B) const {
    TcxEditButtonViewInfo Result = B;
    if (!IsStacked(B)) return Result;
    const TcxEditButtonViewInfo& Lower = ButtonsInfo[static_cast<std::size_t>(ViewIndexOf(0))];
    const TcxEditButtonViewInfo& Upper = ButtonsInfo[static_cast<std::size_t>(ViewIndexOf(1))];
    // The view data marks one of the column's two buttons as its end; the column's left edge
    // is both buttons' left edge.
    Result.LeftEnd = Lower.LeftEnd || Upper.LeftEnd;
    Result.RightEnd = Lower.RightEnd || Upper.RightEnd;
    const bool LowerShows = Lower.State == ebsPressed || Lower.State == ebsSelected;
    const bool UpperShows = Upper.State == ebsPressed || Upper.State == ebsSelected;
    // The down button's top is raised one pixel onto the up button's bottom when they touch, so
    // its frame covers the shared row.
    if (B.Index == 0 && Lower.Bounds.Top == Upper.Bounds.Bottom)
        --Result.Bounds.Top;
    else if (B.Index == 1 && LowerShows && !UpperShows)
        // The shared row is the hot lower button's; the upper one, drawn after it, leaves it.
        --Result.Bounds.Bottom;
    return Result;
}

void TcxSpinEditViewInfo::DrawButtonBorderHotFlat(TcxCanvas& C, const TcxEditButtonViewInfo& B,
                                                  TColor& Back, TColor& Text, TRect& R) {
    const TcxEditButtonViewInfo Drawn = StackedButton(B);
    // The hot-flat frame has one colour in every state: the shared row needs no owner.
    TRect Frame = R;
    if (IsStacked(B) && B.Index == 0) Frame.Top = Drawn.Bounds.Top;
    TcxCustomTextEditViewInfo::DrawButtonBorderHotFlat(C, Drawn, Back, Text, Frame);
    R = Frame;
}

void TcxSpinEditViewInfo::DrawButtonBorderUltraFlat(TcxCanvas& C, const TcxEditButtonViewInfo& B,
                                                    bool Office11, TColor& Back, TColor& Text,
                                                    TRect& BackgroundRect, TRect& ContentRect) {
    // Ultra-flat borders draw the stacked form of the button, so the column keeps the shared ends
    // and row.
    TcxCustomTextEditViewInfo::DrawButtonBorderUltraFlat(C, StackedButton(B), Office11, Back, Text,
                                                         BackgroundRect, ContentRect);
}

void TcxSpinEditViewInfo::DrawButtonContent(TcxCanvas& Canvas, int Index, const TRect& R,
                                            bool Pressed, TColor TextColor) {
    if (Index < 0 || Index >= ButtonCount()) return;
    const int Kind = ButtonsInfo[static_cast<std::size_t>(Index)].Index;
    const bool Up = Kind == 1 || Kind == 3;
    // Vertical down and up buttons point down and up; horizontal and fast buttons point left for
    // down and right for up.
    const TcxArrowDirection Direction = Position == sbpVert && Kind < 2
                                            ? (Up ? toolkit::base::adUp : toolkit::base::adDown)
                                        : Up ? toolkit::base::adRight
                                             : toolkit::base::adLeft;
    const TSize Size = GetArrowSize({R.Right - R.Left, R.Bottom - R.Top}, Direction);
    // The arrow takes the largest size that fits R, at least 1, and is capped by ArrowSize when it
    // is set. A disabled editor draws it in clBtnShadow, and fast buttons pass 1 instead of 0 to
    // cxDrawArrow.
    int S = std::max(1, std::min(Size.cx, Size.cy));
    if (ArrowSize > 0) S = std::min(S, ArrowSize);
    cxDrawArrow(Canvas, S, R, Enabled ? TextColor : platform::gdi::clBtnShadow, Pressed,
                Kind >= 2 ? 1 : 0, Direction);
}

} // namespace toolkit::edit
