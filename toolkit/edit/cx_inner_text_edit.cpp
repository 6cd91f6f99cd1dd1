#include "toolkit/edit/cx_inner_text_edit.h"

#include "toolkit/edit/cx_text_edit.h"

#include "toolkit/base/cx_timer.h"

#include "platform/core/message_loop.h"
#include "platform/core/text.h"
#include "platform/win/caret.h"
#include "platform/win/edit_class.h"
#include "platform/win/input_state.h"
#include "platform/win/messages.h"

#include <cstdint>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;
namespace pw = platform::win;

// ---- TcxCustomInnerTextEdit ----

TcxCustomInnerTextEdit::TcxCustomInnerTextEdit(pc::TComponent* AOwner,
                                               TcxCustomTextEdit& AContainer)
    : pf::TEdit(AOwner), FContainer(AContainer) {
    BorderStyle = pf::bsNoBorder;
    AutoSelect = false;
    // The outer editor gives the colour; the font is set from its style, never from the parent.
    SetParentColor(true);
    SetParentFont(false);
    FClickTimer = std::make_unique<toolkit::base::TcxTimer>(this);
    FClickTimer->SetEnabled(false);
    FClickTimer->SetInterval(pw::GetDoubleClickTime());
    FClickTimer->SetOnTimer([this](pc::TObject*) { FClickTimer->SetEnabled(false); });
    FHelper = std::make_unique<TcxCustomInnerTextEditHelper>(*this);
}

TcxCustomInnerTextEdit::~TcxCustomInnerTextEdit() = default;

namespace {

pw::DWORD AlignmentStyle(pf::TAlignment Value) {
    switch (Value) {
    case pf::taRightJustify:
        return pw::ES_RIGHT;
    case pf::taCenter:
        return pw::ES_CENTER;
    default:
        return pw::ES_LEFT;
    }
}

} // namespace

bool TcxCustomInnerTextEdit::UsesLeftAlignmentOnEditing() {
    TcxCustomTextEditProperties& P = FContainer.ActiveProperties();
    return P.UseLeftAlignmentOnEditing() && P.Alignment().Horz() != pf::taLeftJustify;
}

void TcxCustomInnerTextEdit::SetAlignment(pf::TAlignment Value) {
    FAlignment = Value;
    ApplyFocusAlignment(FContainer.IsContainerFocused());
}

void TcxCustomInnerTextEdit::ApplyFocusAlignment(bool AFocused) {
    const pf::TAlignment Shown =
        AFocused && UsesLeftAlignmentOnEditing() ? pf::taLeftJustify : FAlignment;
    if (Shown == FShownAlignment) return;
    FShownAlignment = Shown;
    UpdateAlignmentStyle();
}

// The platform's edit reads its style at every paint and hit test, so the style changes in
// place: recreating the window under a click or a focus change would lose them.
void TcxCustomInnerTextEdit::UpdateAlignmentStyle() {
    if (!HandleAllocated()) return;
    auto Style = static_cast<pw::DWORD>(pw::GetWindowLong(Handle(), pw::GWL_STYLE));
    Style = (Style & ~(pw::ES_RIGHT | pw::ES_CENTER)) | AlignmentStyle(FShownAlignment);
    pw::SetWindowLong(Handle(), pw::GWL_STYLE, static_cast<std::intptr_t>(Style));
    Invalidate();
}

bool TcxCustomInnerTextEdit::ClickTimerRunning() const {
    return FClickTimer->Enabled();
}

int TcxCustomInnerTextEdit::EditSelStart() const {
    return FImeState > 0 ? FImeSelStart : SelStart();
}

int TcxCustomInnerTextEdit::EditSelLength() const {
    return FImeState > 0 ? FImeSelLength : SelLength();
}

void TcxCustomInnerTextEdit::StartClickTimer() {
    FClickTimer->SetEnabled(false);
    FClickTimer->SetEnabled(true);
}

void TcxCustomInnerTextEdit::CreateParams(TCreateParams& Params) {
    pf::TEdit::CreateParams(Params);
    Params.style |= AlignmentStyle(FShownAlignment);
    Params.style &= ~(pw::WS_BORDER | pw::WS_DLGFRAME | pw::WS_THICKFRAME);
    Params.style |= pw::ES_AUTOHSCROLL;
    Params.exStyle &= ~pw::WS_EX_CLIENTEDGE;
}

void TcxCustomInnerTextEdit::SetEchoMode(int Value) {
    FEchoMode = Value;
    UpdatePasswordChar();
}

void TcxCustomInnerTextEdit::SetEditPasswordChar(char Value) {
    FPasswordChar = Value;
    if (FEchoMode == 1) UpdatePasswordChar();
}

void TcxCustomInnerTextEdit::UpdatePasswordChar() {
    SetPasswordChar(FEchoMode == 0 ? '\0' : FPasswordChar ? FPasswordChar : '*');
}

pc::LRESULT TcxCustomInnerTextEdit::CallDefWndProc(pc::UINT Msg, pc::WPARAM WParam,
                                                   pc::LPARAM LParam) {
    pc::TMessage Message{Msg, WParam, LParam, 0};
    pf::TEdit::Dispatch(Message);
    return Message.Result;
}

void TcxCustomInnerTextEdit::Dispatch(pc::TMessage& Message) {
    if (FContainer.ProcessInnerControlMessage(Message)) return;
    // The outer editor's handlers, run by what the window does, may free it with this edit.
    const auto life = LifeToken();
    switch (Message.Msg) {
    case pw::WM_ERASEBKGND:
        // The outer editor paints the background; erasing would only flicker.
        Message.Result = 1;
        break;
    case pw::WM_NCPAINT:
        // The outer editor draws the frame.
        Message.Result = 0;
        break;
    case pw::WM_IME_CHAR:
        FImeState = static_cast<unsigned>(Message.WParam) > 0xFF ? 2 : 1;
        FImeLeadByte = static_cast<char>((static_cast<unsigned>(Message.WParam) >> 8) & 0xFF);
        FImeSelStart = SelStart();
        FImeSelLength = SelLength();
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        // Bytes the window did not type (a refused character) leave nothing pending.
        FImeState = 0;
        break;
    case pw::WM_IME_COMPOSITION:
        if (FContainer.LookupDoEditing()) pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        break;
    case pw::WM_CUT:
    case pw::WM_PASTE:
    case pw::WM_CLEAR:
        // The outer editor decides: the window never changes its text by itself here.
        FContainer.InnerClipboardMessage(Message.Msg);
        Message.Result = 0;
        return;
    case pw::WM_UNDO:
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        FContainer.UndoHook();
        return;
    case pw::EM_SETSEL:
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        // What the outer editor selects while an input method's character is being typed (its
        // completion) is what the end of that character restores.
        if (FImeState > 0) {
            FImeSelStart = SelStart();
            FImeSelLength = SelLength();
        }
        if (OnSelChange) OnSelChange();
        break;
    case pw::WM_KEYDOWN: {
        if (FContainer.PassKeyToPopup(Message)) return;
        const TcxInnerTextEditPrevState Prev = SaveState();
        FKeyHandled = false;
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        // A key that went through without moving the caret or changing the text (Left at the
        // start, Home at the start) is the outer editor's after-key-down.
        if (!FKeyHandled && SameState(Prev)) {
            pf::WORD Key = static_cast<pf::WORD>(Message.WParam);
            FContainer.InnerAfterKeyDown(Key, pf::KeyboardShiftState());
        }
        break;
    }
    case pw::WM_CHAR: {
        const TcxInnerTextEditPrevState Prev = SaveState();
        FKeyHandled = false;
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        if (FImeState > 0 && --FImeState == 0 && FContainer.LookupCompletionActive()) {
            // The completion the input method's character made stays selected.
            SetSelStart(FImeSelStart);
            SetSelLength(FImeSelLength);
        }
        FContainer.InnerCharProcessed(!FKeyHandled && !SameState(Prev));
        break;
    }
    case pw::WM_LBUTTONDOWN:
    case pw::WM_LBUTTONDBLCLK: {
        const bool Double = Message.Msg == pw::WM_LBUTTONDBLCLK;
        const bool Focusing =
            !Double && UsesLeftAlignmentOnEditing() && FShownAlignment != pf::taLeftJustify;
        if ((Focusing || Double) && FContainer.DragMode() == pf::dmAutomatic &&
            !(FContainer.ComponentState() & pc::csDesigning)) {
            FContainer.BeginDrag(false);
            return;
        }
        if (Focusing) {
            // The text moves to the left under the click that focuses: the click lands where
            // it now points, and the next one within the double-click time is a double click.
            SetFocus();
            pf::TEdit::Dispatch(Message);
            if (life.expired()) return;
            StartClickTimer();
            FClickToFocus = true;
        } else if (ClickTimerRunning() && (!Double || FClickToFocus)) {
            // The window stays the same across the alignment change, so the platform may report
            // the click the focusing click waits for as a double click itself.
            pc::TMessage AsDouble{pw::WM_LBUTTONDBLCLK, Message.WParam, Message.LParam, 0};
            pf::TEdit::Dispatch(AsDouble);
            if (life.expired()) return;
            Message.Result = AsDouble.Result;
            StartClickTimer();
            FClickToFocus = false;
        } else if (Double && ClickTimerRunning()) {
            // The click before was made a double click already.
            Message.Result = 0;
        } else {
            FClickToFocus = false;
            pf::TEdit::Dispatch(Message);
            if (life.expired()) return;
        }
        break;
    }
    case pw::WM_SIZE:
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        SetMargins();
        break;
    case pw::WM_GETDLGCODE:
        Message.Result = FContainer.InnerEditDialogCode();
        break;
    case pf::CM_MOUSELEAVE:
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        // The pointer may leave the editor through the window without touching the frame: the
        // editor stops being hot at once, not at the next tracking tick.
        FContainer.ShortRefreshContainer(true);
        break;
    case pw::WM_SETFOCUS:
    case pw::WM_KILLFOCUS:
        if (Message.Msg == pw::WM_KILLFOCUS) {
            FClickTimer->SetEnabled(false);
            FClickToFocus = false;
        }
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
        ApplyFocusAlignment(Message.Msg == pw::WM_SETFOCUS);
        if (!(ComponentState() & pc::csDestroying))
            FContainer.InnerControlFocusChanged(Message.Msg, static_cast<pc::HWND>(Message.WParam));
        // The validation a loss of the focus runs may free the outer editor with this edit.
        if (life.expired()) return;
        break;
    default:
        pf::TEdit::Dispatch(Message);
        if (life.expired()) return;
    }
    FContainer.InnerEditWindowMessage(Message);
}

void TcxCustomInnerTextEdit::WndProc(pc::TMessage& Message) {
    if ((Message.Msg == pw::WM_LBUTTONDOWN || Message.Msg == pw::WM_LBUTTONDBLCLK) &&
        FContainer.DragMode() == pf::dmAutomatic &&
        !(FContainer.ComponentState() & pc::csDesigning) && !FContainer.Dragging() &&
        EnabledWithParents()) {
        // The focus the press gives runs the editor's handlers, which may free it.
        const auto life = LifeToken();
        if (!Focused() && CanFocus()) SetFocus();
        if (life.expired()) return;
        FContainer.BeginDrag(false);
        return;
    }
    pf::TEdit::WndProc(Message);
}

TcxInnerTextEditPrevState TcxCustomInnerTextEdit::SaveState() {
    return {true, Text(), SelLength(), SelStart()};
}

bool TcxCustomInnerTextEdit::SameState(const TcxInnerTextEditPrevState& Prev) {
    return Prev.SelectionKnown && Prev.SelStart == SelStart() && Prev.SelLength == SelLength() &&
           pc::AnsiSameText(Prev.Text, Text());
}

void TcxCustomInnerTextEdit::KeyDown(pf::WORD& Key, pf::TShiftState Shift) {
    FClickTimer->SetEnabled(false);
    FKeyHandled = false;
    // The outer editor's key handlers may free it with this edit.
    const auto life = LifeToken();
    FContainer.InnerKeyDown(Key, Shift);
    if (life.expired()) return;
    if (Key == 0) {
        FKeyHandled = true;
        return;
    }
    pf::TEdit::KeyDown(Key, Shift);
}

void TcxCustomInnerTextEdit::FilterOuterKey(char& Key) {
    if (Key != '\r' && Key != 27) return;
    if (FContainer.IsInplace() || FContainer.EscapeFlag()) {
        // The host (or the closed popup) had Enter and Escape.
        FContainer.SetEscapeFlag(false);
        Key = 0;
    } else if (Key == '\r' && !FContainer.BeepOnEnter) {
        // The window beeps on Enter: only with BeepOnEnter.
        Key = 0;
    }
}

void TcxCustomInnerTextEdit::KeyPress(char& Key) {
    FKeyHandled = false;
    // Tab never reaches the window.
    if (Key == '\t') Key = 0;
    const auto life = LifeToken();
    if (Key != 0) FContainer.InnerKeyPress(Key);
    if (life.expired()) return;
    FilterOuterKey(Key);
    if (Key == 0) {
        FKeyHandled = true;
        return;
    }
    pf::TEdit::KeyPress(Key);
}

void TcxCustomInnerTextEdit::KeyUp(pf::WORD& Key, pf::TShiftState Shift) {
    FKeyHandled = false;
    if (Key == pw::VK_TAB) Key = 0;
    const auto life = LifeToken();
    if (Key != 0) FContainer.InnerKeyUp(Key, Shift);
    if (life.expired()) return;
    if (Key == pw::VK_RETURN || Key == pw::VK_ESCAPE) {
        char AsChar = static_cast<char>(Key);
        FilterOuterKey(AsChar);
        Key = static_cast<unsigned char>(AsChar);
    }
    if (Key == 0) {
        FKeyHandled = true;
        return;
    }
    pf::TEdit::KeyUp(Key, Shift);
}

void TcxCustomInnerTextEdit::Change() {
    ++FChangeCount;
    const auto life = LifeToken();
    pf::TEdit::Change();
    if (!life.expired()) FContainer.InnerTextChanged();
}

void TcxCustomInnerTextEdit::LockBounds(bool Lock) {
    if (Lock)
        ++FBoundsLockCount;
    else if (FBoundsLockCount > 0)
        --FBoundsLockCount;
}

// The base class's constructor sizes the window before this class exists, so there is no
// creating state to test here.
void TcxCustomInnerTextEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (FBoundsLockCount > 0) return;
    TcxContainer& Container = Outer();
    const bool WasLocked = Container.FInnerControlBoundsLock;
    Container.FInnerControlBoundsLock = true;
    pf::TEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    Container.FInnerControlBoundsLock = WasLocked;
}

void TcxCustomInnerTextEdit::DoWithoutAutoSelect() {
    const bool WasAutoSelect = AutoSelect;
    AutoSelect = false;
    DoEnter();
    AutoSelect = WasAutoSelect;
}

void TcxCustomInnerTextEdit::CreateWnd() {
    pf::TEdit::CreateWnd();
    SetMargins();
}

void TcxCustomInnerTextEdit::SetMargins() {
    if (!HandleAllocated()) return;
    pc::SendMessage(Handle(), pw::EM_SETMARGINS, pw::EC_LEFTMARGIN | pw::EC_RIGHTMARGIN,
                    pw::MAKELPARAM(0, 1));
}

namespace {

// Marks a press or release as the inner control's: the outer editor takes no focus for it and
// hands the release back to no child.
// The editor's handlers may free it, and the inner edit with it: the flag is then left alone.
class TInnerMouseScope {
public:
    TInnerMouseScope(const pf::TControl& Inner, bool& AFlag)
        : FLife(Inner.LifeToken()), FFlag(AFlag), FSaved(AFlag) {
        AFlag = true;
    }
    ~TInnerMouseScope() {
        if (!FLife.expired()) FFlag = FSaved;
    }
    TInnerMouseScope(const TInnerMouseScope&) = delete;
    TInnerMouseScope& operator=(const TInnerMouseScope&) = delete;

private:
    std::weak_ptr<const int> FLife;
    bool& FFlag;
    bool FSaved;
};

} // namespace

TcxContainer& TcxCustomInnerTextEdit::Outer() {
    return FContainer;
}

// This edit's own mouse handlers may free the editor, and this edit with it: nothing is handed on
// then.
void TcxCustomInnerTextEdit::MouseDown(pf::TMouseButton Button, pf::TShiftState Shift, int X,
                                       int Y) {
    const auto life = LifeToken();
    pf::TEdit::MouseDown(Button, Shift, X, Y);
    if (life.expired()) return;
    TInnerMouseScope Scope(*this, FContainer.FInnerControlMouseDown);
    Outer().MouseDown(Button, Shift, X + Left(), Y + Top());
}

void TcxCustomInnerTextEdit::MouseMove(pf::TShiftState Shift, int X, int Y) {
    const auto life = LifeToken();
    pf::TEdit::MouseMove(Shift, X, Y);
    if (life.expired()) return;
    Outer().MouseMove(Shift, X + Left(), Y + Top());
}

void TcxCustomInnerTextEdit::MouseUp(pf::TMouseButton Button, pf::TShiftState Shift, int X, int Y) {
    const auto life = LifeToken();
    pf::TEdit::MouseUp(Button, Shift, X, Y);
    if (life.expired()) return;
    TInnerMouseScope Scope(*this, FContainer.FInnerControlMouseDown);
    Outer().MouseUp(Button, Shift, X + Left(), Y + Top());
}

void TcxCustomInnerTextEdit::DoContextPopup(pg::TPoint MousePos, bool& Handled) {
    const auto life = LifeToken();
    pf::TEdit::DoContextPopup(MousePos, Handled);
    if (Handled || life.expired()) return;
    // The editor's menu lock and its own OnContextPopup decide, in its coordinates; (-1, -1)
    // (asked by the keyboard) stays as it is.
    if (MousePos.X != -1 || MousePos.Y != -1) MousePos = {MousePos.X + Left(), MousePos.Y + Top()};
    Outer().DoContextPopup(MousePos, Handled);
}

int TcxCustomInnerTextEdit::CaretCharIndex() {
    pg::TPoint Caret;
    if (!HandleAllocated() || !pw::GetCaretPos(&Caret)) return 0;
    const int Length = static_cast<int>(Text().size());
    if (Length == 0) return 0;
    const auto XOf = [this](int Index) {
        const auto Pos =
            pc::SendMessage(Handle(), pw::EM_POSFROMCHAR, static_cast<pc::WPARAM>(Index), 0);
        return static_cast<int>(static_cast<std::int16_t>(Pos & 0xFFFF));
    };
    int Low = 0, High = Length - 1;
    while (High - Low > 1) {
        const int Middle = (Low + High) / 2;
        if (XOf(Middle) <= Caret.X)
            Low = Middle;
        else
            High = Middle;
    }
    if (XOf(Low) >= Caret.X) return Low;
    if (XOf(High) >= Caret.X) return High;
    // Past the last character's left edge: the caret stands at the end of the text.
    return Length;
}

void TcxCustomInnerTextEdit::Click() {
    // This edit's own handler may free the editor, and this edit with it.
    const auto life = LifeToken();
    pf::TEdit::Click();
    if (life.expired()) return;
    Outer().Click();
}

void TcxCustomInnerTextEdit::DblClick() {
    const auto life = LifeToken();
    pf::TEdit::DblClick();
    if (life.expired()) return;
    Outer().DblClick();
}

// ---- the inner edit's actions ----

bool TcxCustomInnerTextEdit::ExecuteAction(pf::TBasicAction* Action) {
    return pf::TEdit::ExecuteAction(Action) || FContainer.ExecuteAction(Action);
}

bool TcxCustomInnerTextEdit::UpdateAction(pf::TBasicAction* Action) {
    return pf::TEdit::UpdateAction(Action) || FContainer.UpdateAction(Action);
}

// ---- TcxCustomInnerTextEditHelper ----

pf::TWinControl* TcxCustomInnerTextEditHelper::GetControl() {
    return &Edit;
}

TcxContainer* TcxCustomInnerTextEditHelper::GetControlContainer() {
    return &Edit.Container();
}

pc::LRESULT TcxCustomInnerTextEditHelper::CallDefWndProc(pc::UINT Msg, pc::WPARAM WParam,
                                                         pc::LPARAM LParam) {
    return Edit.CallDefWndProc(Msg, WParam, LParam);
}

pc::Variant TcxCustomInnerTextEditHelper::GetEditValue() {
    return pc::Variant::String(Edit.Text());
}

void TcxCustomInnerTextEditHelper::SetEditValue(const pc::Variant& Value) {
    const std::string Old = Edit.Text();
    const std::string New = Value.IsNull() || Value.IsEmpty() ? std::string() : Value.AsString();
    const int ChangesBefore = Edit.FChangeCount;
    const auto life = Edit.LifeToken();
    Edit.SetText(New);
    if (life.expired()) return;
    // A designer's form hears of a real change once: from the window when it told one, else here.
    if ((Edit.ComponentState() & pc::csDesigning) && New != Old &&
        Edit.FChangeCount == ChangesBefore && Edit.OnChange)
        Edit.OnChange(&Edit);
}

pc::TNotifyEvent TcxCustomInnerTextEditHelper::GetOnChange() {
    return Edit.OnChange;
}

void TcxCustomInnerTextEditHelper::SetOnChange(pc::TNotifyEvent Value) {
    Edit.OnChange = std::move(Value);
}

bool TcxCustomInnerTextEditHelper::GetReadOnly() {
    return Edit.ReadOnly();
}

void TcxCustomInnerTextEditHelper::SetReadOnly(bool Value) {
    Edit.SetReadOnly(Value);
}

void TcxCustomInnerTextEditHelper::SetParent(pf::TWinControl* Value) {
    Edit.SetParent(Value);
}

void TcxCustomInnerTextEditHelper::LockBounds(bool Lock) {
    Edit.LockBounds(Lock);
}

void TcxCustomInnerTextEditHelper::DoWithoutAutoSelect() {
    Edit.DoWithoutAutoSelect();
}

bool TcxCustomInnerTextEditHelper::CanUndo() {
    return Edit.HandleAllocated() && Edit.CallDefWndProc(pw::EM_CANUNDO, 0, 0) != 0;
}

void TcxCustomInnerTextEditHelper::CopyToClipboard() {
    if (Edit.HandleAllocated()) Edit.CallDefWndProc(pw::WM_COPY, 0, 0);
}

pf::TAlignment TcxCustomInnerTextEditHelper::GetAlignment() {
    return Edit.ShownAlignment();
}

void TcxCustomInnerTextEditHelper::SetAlignment(pf::TAlignment Value) {
    if (FChangingAlignment) return;
    FChangingAlignment = true;
    try {
        Edit.SetAlignment(Value);
    } catch (...) {
        FChangingAlignment = false;
        throw;
    }
    FChangingAlignment = false;
}

bool TcxCustomInnerTextEditHelper::GetAutoSelect() {
    return Edit.AutoSelect;
}

void TcxCustomInnerTextEditHelper::SetAutoSelect(bool Value) {
    Edit.AutoSelect = Value;
}

pf::TEditCharCase TcxCustomInnerTextEditHelper::GetCharCase() {
    return Edit.CharCase();
}

void TcxCustomInnerTextEditHelper::SetCharCase(pf::TEditCharCase Value) {
    Edit.SetCharCase(Value);
}

int TcxCustomInnerTextEditHelper::GetEchoMode() {
    return Edit.EchoMode();
}

void TcxCustomInnerTextEditHelper::SetEchoMode(int Value) {
    Edit.SetEchoMode(Value);
}

bool TcxCustomInnerTextEditHelper::GetHideSelection() {
    return Edit.HideSelection();
}

void TcxCustomInnerTextEditHelper::SetHideSelection(bool Value) {
    Edit.SetHideSelection(Value);
}

pf::TImeMode TcxCustomInnerTextEditHelper::GetImeMode() {
    return Edit.ImeMode;
}

void TcxCustomInnerTextEditHelper::SetImeMode(pf::TImeMode Value) {
    Edit.ImeMode = Value;
}

std::string TcxCustomInnerTextEditHelper::GetImeName() {
    return Edit.ImeName;
}

void TcxCustomInnerTextEditHelper::SetImeName(const std::string& Value) {
    Edit.ImeName = Value;
}

int TcxCustomInnerTextEditHelper::GetMaxLength() {
    return Edit.MaxLength();
}

void TcxCustomInnerTextEditHelper::SetMaxLength(int Value) {
    Edit.SetMaxLength(Value);
}

bool TcxCustomInnerTextEditHelper::GetOEMConvert() {
    return Edit.OEMConvert();
}

void TcxCustomInnerTextEditHelper::SetOEMConvert(bool Value) {
    Edit.SetOEMConvert(Value);
}

char TcxCustomInnerTextEditHelper::GetPasswordChar() {
    return Edit.EditPasswordChar();
}

void TcxCustomInnerTextEditHelper::SetPasswordChar(char Value) {
    Edit.SetEditPasswordChar(Value);
}

int TcxCustomInnerTextEditHelper::GetFirstVisibleCharIndex() {
    if (!Edit.HandleAllocated()) return 0;
    return pw::LOWORD(
        static_cast<std::uintptr_t>(pc::SendMessage(Edit.Handle(), pw::EM_CHARFROMPOS, 0, 0)));
}

char TcxCustomInnerTextEditHelper::GetImeLastChar() {
    return Edit.ImeLastChar();
}

bool TcxCustomInnerTextEditHelper::GetInternalUpdating() {
    return Edit.InternalUpdating();
}

void TcxCustomInnerTextEditHelper::SetInternalUpdating(bool Value) {
    Edit.SetInternalUpdating(Value);
}

std::function<void()> TcxCustomInnerTextEditHelper::GetOnSelChange() {
    return Edit.OnSelChange;
}

void TcxCustomInnerTextEditHelper::SetOnSelChange(std::function<void()> Value) {
    Edit.OnSelChange = std::move(Value);
}

int TcxCustomInnerTextEditHelper::GetSelStart() {
    return Edit.EditSelStart();
}

void TcxCustomInnerTextEditHelper::SetSelStart(int Value) {
    Edit.SetSelStart(Value);
}

int TcxCustomInnerTextEditHelper::GetSelLength() {
    return Edit.EditSelLength();
}

void TcxCustomInnerTextEditHelper::SetSelLength(int Value) {
    Edit.SetSelLength(Value);
}

std::string TcxCustomInnerTextEditHelper::GetSelText() {
    return Edit.SelText();
}

void TcxCustomInnerTextEditHelper::SetSelText(const std::string& Value) {
    if (!Edit.HandleAllocated()) return;
    Edit.CallDefWndProc(pw::EM_REPLACESEL, 1, reinterpret_cast<pc::LPARAM>(Value.c_str()));
}

} // namespace toolkit::edit
