#pragma once
// The platform's edit window inside every text editor: it does the caret and the selection, and
// passes each key to the outer editor first. It never changes its text by itself for the
// clipboard: cut, paste and clear arriving from anywhere (its keys, other senders) go to the
// outer editor, which computes, validates and sets the new text. Tab never reaches the window.
//
// Alignment is a window style (ES_RIGHT, ES_CENTER), changed in place. When the outer properties
// ask for left alignment while editing, the window is left-aligned while the editor has the
// focus; a click that focuses such an editor starts the click timer (the system double-click
// time), and the next click while it runs is a double click, though the text moved under it.
//
// A key down that leaves caret, selection and text as they were fires the outer editor's
// after-key-down; a character that changed them ends the outer editor's completion. Tab never
// reaches the window; Enter and Escape reach it only where the outer editor lets them (Enter
// with BeepOnEnter, Escape outside a host and without a pending escape). While the outer
// editor's popup is open, the keys its properties name for the popup go to the popup's window.
//
// The outer editor sees every message first (a context menu, its buffered repaints). The window
// erases no background and paints no frame: the outer editor draws both. While an input method's
// character is typed (its one or two bytes), the selection reads as it was when it came.
//
// The mouse is the outer editor's too: presses, moves, releases, clicks and double clicks reach
// it in its own coordinates after the window has handled them. The window keeps no left margin
// and one pixel on the right, so the caret at the end of the text stays visible.
//
// Its bounds are the outer editor's to give: while the bounds lock is held, SetBounds does
// nothing, and a change that goes through holds the outer editor's guard, so the outer editor
// does not lay itself out again from within it.

#include "platform/core/variant.h"
#include "platform/forms/std_ctrls.h"

#include <functional>
#include <memory>
#include <string>

namespace toolkit::base {
class TcxTimer;
}

namespace toolkit::edit {

class TcxContainer;
class TcxCustomTextEdit;

// The inner edit before a key, compared with after it: the caret, the selection and the text
// (without case).
struct TcxInnerTextEditPrevState {
    bool SelectionKnown = false;
    std::string Text;
    int SelLength = 0;
    int SelStart = 0;
};

class TcxCustomInnerTextEdit;

// What the outer editor reaches its inner edit through: each operation forwards to the edit.
// The selection reads, while an input method's character is still being typed, as it was when
// the character came.
class IcxInnerTextEdit {
public:
    virtual platform::forms::TWinControl* GetControl() = 0;
    virtual TcxContainer* GetControlContainer() = 0;
    virtual platform::core::LRESULT CallDefWndProc(platform::core::UINT Msg,
                                                   platform::core::WPARAM WParam,
                                                   platform::core::LPARAM LParam) = 0;
    // The text as a string.
    virtual platform::core::Variant GetEditValue() = 0;
    // Sets the text; while designing, a text that really changed fires the change event.
    virtual void SetEditValue(const platform::core::Variant& Value) = 0;
    virtual platform::core::TNotifyEvent GetOnChange() = 0;
    virtual void SetOnChange(platform::core::TNotifyEvent Value) = 0;
    virtual bool GetReadOnly() = 0;
    virtual void SetReadOnly(bool Value) = 0;
    virtual void SetParent(platform::forms::TWinControl* Value) = 0;
    virtual void LockBounds(bool Lock) = 0;
    virtual void DoWithoutAutoSelect() = 0;
    virtual bool CanUndo() = 0;
    virtual void CopyToClipboard() = 0;

    // The alignment the window shows.
    virtual platform::forms::TAlignment GetAlignment() = 0;
    // Left while the outer editor is focused and its properties ask for left alignment while
    // editing.
    virtual void SetAlignment(platform::forms::TAlignment Value) = 0;
    virtual bool GetAutoSelect() = 0;
    virtual void SetAutoSelect(bool Value) = 0;
    virtual platform::forms::TEditCharCase GetCharCase() = 0;
    virtual void SetCharCase(platform::forms::TEditCharCase Value) = 0;
    // 0 normal, 1 password.
    virtual int GetEchoMode() = 0;
    virtual void SetEchoMode(int Value) = 0;
    virtual bool GetHideSelection() = 0;
    virtual void SetHideSelection(bool Value) = 0;
    virtual platform::forms::TImeMode GetImeMode() = 0;
    virtual void SetImeMode(platform::forms::TImeMode Value) = 0;
    virtual std::string GetImeName() = 0;
    virtual void SetImeName(const std::string& Value) = 0;
    virtual int GetMaxLength() = 0;
    virtual void SetMaxLength(int Value) = 0;
    virtual bool GetOEMConvert() = 0;
    virtual void SetOEMConvert(bool Value) = 0;
    // #0 echoes "*".
    virtual char GetPasswordChar() = 0;
    virtual void SetPasswordChar(char Value) = 0;
    // The first character the window shows.
    virtual int GetFirstVisibleCharIndex() = 0;
    // The lead byte of a double-byte character whose trail byte is still to come, else #0.
    virtual char GetImeLastChar() = 0;
    // The outer editor swallowed the current key.
    virtual bool GetInternalUpdating() = 0;
    virtual void SetInternalUpdating(bool Value) = 0;
    virtual bool GetIsMultiLine() = 0;
    virtual std::function<void()> GetOnSelChange() = 0;
    virtual void SetOnSelChange(std::function<void()> Value) = 0;
    virtual int GetSelStart() = 0;
    virtual void SetSelStart(int Value) = 0;
    virtual int GetSelLength() = 0;
    virtual void SetSelLength(int Value) = 0;
    virtual std::string GetSelText() = 0;
    // Replaces the selection as the window does, past the outer editor.
    virtual void SetSelText(const std::string& Value) = 0;

protected:
    ~IcxInnerTextEdit() = default;
};

// The inner edit's side of IcxInnerTextEdit, owned by the inner edit.
class TcxCustomInnerTextEditHelper final : public IcxInnerTextEdit {
public:
    explicit TcxCustomInnerTextEditHelper(TcxCustomInnerTextEdit& AEdit) : Edit(AEdit) {}

    platform::forms::TWinControl* GetControl() override;
    TcxContainer* GetControlContainer() override;
    platform::core::LRESULT CallDefWndProc(platform::core::UINT Msg, platform::core::WPARAM WParam,
                                           platform::core::LPARAM LParam) override;
    platform::core::Variant GetEditValue() override;
    void SetEditValue(const platform::core::Variant& Value) override;
    platform::core::TNotifyEvent GetOnChange() override;
    void SetOnChange(platform::core::TNotifyEvent Value) override;
    bool GetReadOnly() override;
    void SetReadOnly(bool Value) override;
    void SetParent(platform::forms::TWinControl* Value) override;
    void LockBounds(bool Lock) override;
    void DoWithoutAutoSelect() override;
    bool CanUndo() override;
    void CopyToClipboard() override;
    platform::forms::TAlignment GetAlignment() override;
    void SetAlignment(platform::forms::TAlignment Value) override;
    bool GetAutoSelect() override;
    void SetAutoSelect(bool Value) override;
    platform::forms::TEditCharCase GetCharCase() override;
    void SetCharCase(platform::forms::TEditCharCase Value) override;
    int GetEchoMode() override;
    void SetEchoMode(int Value) override;
    bool GetHideSelection() override;
    void SetHideSelection(bool Value) override;
    platform::forms::TImeMode GetImeMode() override;
    void SetImeMode(platform::forms::TImeMode Value) override;
    std::string GetImeName() override;
    void SetImeName(const std::string& Value) override;
    int GetMaxLength() override;
    void SetMaxLength(int Value) override;
    bool GetOEMConvert() override;
    void SetOEMConvert(bool Value) override;
    char GetPasswordChar() override;
    void SetPasswordChar(char Value) override;
    int GetFirstVisibleCharIndex() override;
    char GetImeLastChar() override;
    bool GetInternalUpdating() override;
    void SetInternalUpdating(bool Value) override;
    bool GetIsMultiLine() override { return false; }
    std::function<void()> GetOnSelChange() override;
    void SetOnSelChange(std::function<void()> Value) override;
    int GetSelStart() override;
    void SetSelStart(int Value) override;
    int GetSelLength() override;
    void SetSelLength(int Value) override;
    std::string GetSelText() override;
    void SetSelText(const std::string& Value) override;

private:
    TcxCustomInnerTextEdit& Edit;
    // An alignment change re-entered from the one being made is dropped.
    bool FChangingAlignment = false;
};

class TcxCustomInnerTextEdit : public platform::forms::TEdit {
public:
    TcxCustomInnerTextEdit(platform::core::TComponent* AOwner, TcxCustomTextEdit& AContainer);
    ~TcxCustomInnerTextEdit() override;

    TcxCustomTextEdit& Container() const { return FContainer; }
    // The alignment asked for (the properties').
    platform::forms::TAlignment Alignment() const { return FAlignment; }
    // The alignment the window shows: left while focused where the properties ask for it.
    platform::forms::TAlignment ShownAlignment() const { return FShownAlignment; }
    // Left while the outer editor is focused and its properties ask for left alignment while
    // editing.
    void SetAlignment(platform::forms::TAlignment Value);
    // The properties' alignment, or left while focused when they ask for it.
    void ApplyFocusAlignment(bool AFocused);
    bool ClickTimerRunning() const;
    // The selection, or the one saved when an input method's character came while its bytes
    // are still being typed.
    int EditSelStart() const;
    int EditSelLength() const;
    // The lead byte of a double-byte character whose trail byte is still to come, else #0.
    char ImeLastChar() const { return FImeState == 2 ? FImeLeadByte : '\0'; }
    // 0 normal, 1 password.
    int EchoMode() const { return FEchoMode; }
    void SetEchoMode(int Value);
    // #0 echoes "*".
    char EditPasswordChar() const { return FPasswordChar; }
    void SetEditPasswordChar(char Value);
    // The outer editor swallowed the current key.
    bool InternalUpdating() const { return FKeyHandled; }
    // Nests: every lock wants its unlock; an unlock without a lock does nothing.
    void LockBounds(bool Lock);
    bool BoundsLocked() const { return FBoundsLockCount > 0; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The focus step of the platform's edit without its select-all: the outer editor decides
    // what is selected on entry.
    void DoWithoutAutoSelect();
    // Runs the text's default procedure for a message, past the outer editor.
    platform::core::LRESULT CallDefWndProc(platform::core::UINT Msg, platform::core::WPARAM WParam,
                                           platform::core::LPARAM LParam);

    // The index of the character the caret stands before (the text's length at its end), found
    // from the caret's place in the window.
    int CaretCharIndex();

    void Dispatch(platform::core::TMessage& Message) override;
    // Asked of the outer editor too, in its coordinates, unless the window's own handler took it.
    void DoContextPopup(platform::gdi::TPoint MousePos, bool& Handled) override;
    // Lets the window go while the outer editor is still whole: the focus it loses as it goes
    // would otherwise be told to an editor partly gone.
    void ReleaseWindow() { DestroyHandle(); }

    // After EM_SETSEL.
    std::function<void()> OnSelChange;
    // How the outer editor reaches this edit.
    IcxInnerTextEdit& Helper() const { return *FHelper; }
    // The outer editor sets it while it handles a key it swallowed.
    void SetInternalUpdating(bool Value) { FKeyHandled = Value; }

    // An action is asked of this edit first, then of the outer editor.
    bool ExecuteAction(platform::forms::TBasicAction* Action) override;
    bool UpdateAction(platform::forms::TBasicAction* Action) override;

protected:
    // An editor that drags by itself is picked up by a press in its text: the editor, not this
    // window, is what is dragged.
    void WndProc(platform::core::TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyDown(platform::forms::WORD& Key, platform::forms::TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void KeyUp(platform::forms::WORD& Key, platform::forms::TShiftState Shift) override;
    void Change() override;
    void MouseDown(platform::forms::TMouseButton Button, platform::forms::TShiftState Shift, int X,
                   int Y) override;
    void MouseMove(platform::forms::TShiftState Shift, int X, int Y) override;
    void MouseUp(platform::forms::TMouseButton Button, platform::forms::TShiftState Shift, int X,
                 int Y) override;
    void Click() override;
    void DblClick() override;

private:
    TcxInnerTextEditPrevState SaveState();
    bool SameState(const TcxInnerTextEditPrevState& Prev);
    void UpdatePasswordChar();
    void UpdateAlignmentStyle();
    bool UsesLeftAlignmentOnEditing();
    void StartClickTimer();
    void SetMargins();
    // The outer editor as the container whose mouse handlers the window calls.
    TcxContainer& Outer();

    TcxCustomTextEdit& FContainer;
    std::unique_ptr<toolkit::base::TcxTimer> FClickTimer;
    std::unique_ptr<TcxCustomInnerTextEditHelper> FHelper;
    platform::forms::TAlignment FAlignment = platform::forms::taLeftJustify;
    platform::forms::TAlignment FShownAlignment = platform::forms::taLeftJustify;
    int FBoundsLockCount = 0;
    int FEchoMode = 0;
    char FPasswordChar = '\0';
    bool FKeyHandled = false;
    // The pending click timer was started by the click that focused the control.
    bool FClickToFocus = false;
    // Bytes of an input method's character still to be typed (0 none, 1 or 2).
    int FImeState = 0;
    char FImeLeadByte = '\0';
    int FImeSelStart = 0;
    int FImeSelLength = 0;
    // Changes the window has told, so that a text set on a designer's form is told once.
    int FChangeCount = 0;
    friend class TcxCustomInnerTextEditHelper;
    // Enter, Escape and Tab as the outer editor lets them through KeyPress and KeyUp.
    void FilterOuterKey(char& Key);
};

} // namespace toolkit::edit
