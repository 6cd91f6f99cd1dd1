/*
 * Implements the text items of a bar: TdxBarWindowItem keeps the committed text and fires its
 * change and key events, and TdxBarEdit adds a length limit, read-only state, caption and width. A
 * link's control becomes an editor host only through the window services, so the current text, the
 * editing link and editor activation are all looked up through the active link's control at each
 * call. Each class writes its stream properties after its base class's.
 */
#include "toolkit/bars/model/dx_bar_edit.h"

#include "toolkit/bars/model/dx_bar_frame_painter.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_window_item_control.h"
#include "toolkit/bars/model/dx_bar_window_services.h"
#include "toolkit/base/object_links.h"

#include "platform/core/filer.h"

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;

// Each ClassRef registers its class under its parent's ClassRef; the function-local static is
// built once, on the first call.
const pc::TComponentClass& TdxBarWindowItem::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarWindowItem", &TdxBarItem::ClassRef(),
        pc::ConstructorOf<TdxBarWindowItem, pc::TComponent, pc::TComponent*>());
    return cls;
}

const pc::TComponentClass& TdxBarEdit::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarEdit", &TdxBarWindowItem::ClassRef(),
        pc::ConstructorOf<TdxBarEdit, pc::TComponent, pc::TComponent*>());
    return cls;
}

void TdxBarWindowItem::RepaintControls() {
    for (int I = 0; I < LinkCount(); ++I)
        if (TdxBarItemControl* Control = Links(I)->Control())
            dxBarWindowServices().RepaintControl(*Control);
}

// Gives nil when there is no active link, when it has no control, or when the services do not
// treat the control as an editor host.
TdxBarWindowItemControl* TdxBarWindowItem::ActiveEditorControl() const {
    TdxBarItemLink* Link = GetActiveLink();
    TdxBarItemControl* Control = Link ? Link->Control() : nullptr;
    return Control ? dxBarWindowServices().WindowItemControl(*Control) : nullptr;
}

// A host whose editor window is not up counts as not editing, so callers fall back to the
// committed text.
TdxBarWindowItemControl* TdxBarWindowItem::EditingControl(TdxBarItemControl* LinkControl) {
    TdxBarWindowItemControl* Control =
        LinkControl ? dxBarWindowServices().WindowItemControl(*LinkControl) : nullptr;
    return Control && Control->HasEditor() ? Control : nullptr;
}

std::string TdxBarWindowItem::GetCurText() const {
    if (TdxBarWindowItemControl* Control = ActiveEditorControl()) return Control->GetCurText();
    return FText;
}

TdxBarItemLink* TdxBarWindowItem::GetEditingLink() const {
    TdxBarItemLink* Link = GetActiveLink();
    return Link && EditingControl(Link->Control()) ? Link : nullptr;
}

// Stops at the first link that qualifies, so at most one editor opens; links with no control or no
// host are skipped.
void TdxBarWindowItem::ActivateEditor(bool VisibleOnly) {
    for (int I = 0; I < LinkCount(); ++I) {
        TdxBarItemControl* Control = Links(I)->Control();
        TdxBarWindowItemControl* Editor =
            Control ? dxBarWindowServices().WindowItemControl(*Control) : nullptr;
        if (Editor == nullptr || (VisibleOnly && !Editor->BarWindowVisible())) continue;
        Editor->ActivateEditor();
        return;
    }
}

void TdxBarWindowItem::SetText(const std::string& Value) {
    if (Value == FText) return;
    FText = Value;
    RepaintControls();
    // The change handler may free the item (with the form that holds its manager).
    auto Link = toolkit::base::cxAddObjectLink(this);
    Change();
    // The second repaint shows what the handler left, and is skipped when the handler freed the
    // item.
    if (Link->Ref) RepaintControls();
}

void TdxBarWindowItem::Change() {
    // Suppressed while loading, so text read from a stream fires no OnChange.
    if (OnChange && !IsLoading()) OnChange(this);
}
void TdxBarWindowItem::CurChange() {
    if (OnCurChange) OnCurChange(this);
}
void TdxBarWindowItem::DoEnter() {
    if (OnEnter) OnEnter(this);
}
void TdxBarWindowItem::DoExit() {
    if (OnExit) OnExit(this);
}
void TdxBarWindowItem::KeyDown(std::uint16_t& Key, pf::TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TdxBarWindowItem::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}
void TdxBarWindowItem::KeyUp(std::uint16_t& Key, pf::TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TdxBarEdit::SetShowCaption(bool Value) {
    if (Value == FShowCaption) return;
    FShowCaption = Value;
    if (!IsLoading()) UpdateBarWindows();
}

bool TdxBarEdit::HasAccessibleCaption(const TdxBarItemLink* Link) const {
    if (!TdxBarWindowItem::HasAccessibleCaption(Link)) return false;
    if (FShowCaption) return true;
    // With ShowCaption off, a link on a bar gives false; a link in a menu, or one with no owner,
    // gives true.
    const TdxBarItemLinksOwner* Owner = Link ? Link->Links()->Owner() : nullptr;
    return Owner == nullptr || Owner->LinksOwnerKind() != TdxBarLinksOwnerKind::Bar;
}

void TdxBarEdit::DrawEditorArea(platform::gdi::TCanvas& Canvas, const platform::gdi::TRect& R,
                                TdxBarItemControl* LinkControl) {
    TdxBarManager* Manager = BarManager();
    if (Manager == nullptr) return;
    TdxBarItemControlState State;
    State.Item = this;
    State.Text = Text();
    // Only the control being edited shows the editor's uncommitted text; others show Text.
    if (TdxBarWindowItemControl* Editor = EditingControl(LinkControl))
        State.Text = Editor->GetCurText();
    Manager->FramePainter().DrawEditItemText(State, Canvas, R, State.ItemIndex, State.Text);
}

void TdxBarEdit::SetWidth(int Value) {
    // SetWidth(5) stores 20; when FWidth is already 20 it returns without notifying.
    if (Value < 20) Value = 20;
    if (Value == FWidth) return;
    FWidth = Value;
    // While loading, the links are not told of the new width.
    if (!IsLoading()) WidthChanged();
}

void TdxBarEdit::WidthChanged() {
    // A link with the udWidth bit set keeps its own width, so its control is not laid out again.
    for (int I = 0; I < LinkCount(); ++I)
        if (TdxBarItemControl* Control = Links(I)->Control();
            Control && !(Links(I)->UserDefine() & dxUserDefineBit(udWidth)))
            dxBarWindowServices().ControlChanged(*Control, TdxBarControlChange::Layout);
}

// --- Form streams ---

void TdxBarWindowItem::DefinePublishedProperties(pc::TFiler& Filer) {
    TdxBarItem::DefinePublishedProperties(Filer);
    // Text is written only when non-empty; reading goes through SetText, whose Change is skipped
    // while loading.
    Filer.DefineString(
        "Text", FText, [this](const std::string& Value) { SetText(Value); }, !FText.empty());
}

void TdxBarEdit::DefinePublishedProperties(pc::TFiler& Filer) {
    TdxBarWindowItem::DefinePublishedProperties(Filer);
    DefineGlyph(Filer);
    DefineImageIndex(Filer);
    // MaxLength is written only when non-zero, and a value read back is clamped by SetMaxLength.
    Filer.DefineInteger(
        "MaxLength", FMaxLength, [this](std::int32_t Value) { SetMaxLength(Value); },
        FMaxLength != 0);
    Filer.DefineBoolean(
        "ReadOnly", ReadOnly, [this](bool Value) { ReadOnly = Value; }, ReadOnly);
    Filer.DefineBoolean(
        "ShowCaption", FShowCaption, [this](bool Value) { SetShowCaption(Value); }, FShowCaption);
    // Set by the constructor, without a default: always written.
    Filer.DefineInteger(
        "Width", FWidth, [this](std::int32_t Value) { SetWidth(Value); }, true);
}

void TdxBarWindowItem::ClearEventHandlers() {
    // The base class's handlers are cleared first, then the seven handlers of the window item.
    TdxBarItem::ClearEventHandlers();
    OnChange = nullptr;
    OnCurChange = nullptr;
    OnEnter = nullptr;
    OnExit = nullptr;
    OnKeyDown = nullptr;
    OnKeyPress = nullptr;
    OnKeyUp = nullptr;
}

} // namespace toolkit::bars
