#include "toolkit/edit/cx_inner_text_edit.h"

#include "toolkit/edit/cx_text_edit.h"

#include "platform/win/edit_class.h"
#include "platform/win/messages.h"

#include <cstdint>

namespace toolkit::edit {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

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
    Edit.SetText(New);
    // A designer's window tells no change of its own.
    if ((Edit.ComponentState() & pc::csDesigning) && New != Old && Edit.OnChange)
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
    return Edit.Alignment();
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
