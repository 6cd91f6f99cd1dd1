/*
 * Implements the sub-item component: its class registry entries, the streaming of its published
 * properties, its tie to a detaching toolbar, and the guarded opening of its menu. The item links
 * are created with the sub-item and follow it when its manager changes. The detaching bar and the
 * sub-item each keep a reference to the other, so SetDetachingBar, DetachingBarGoing and the
 * destructor keep both sides in step. Activate runs the popup, click and opening steps in order
 * and stops as soon as the item is freed.
 */
#include "toolkit/bars/model/dx_bar_sub_item.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/base/object_links.h"

#include "platform/core/filer.h"

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pg = platform::gdi;

const pc::TComponentClass& TCustomdxBarSubItem::ClassRef() {
    // Built once, on first use, as a function-local static; its parent is the item's class entry.
    static const pc::TComponentClass cls(
        "TCustomdxBarSubItem", &TdxBarItem::ClassRef(),
        pc::ConstructorOf<TCustomdxBarSubItem, pc::TComponent, pc::TComponent*>());
    return cls;
}

const pc::TComponentClass& TdxBarSubItem::ClassRef() {
    static const pc::TComponentClass cls(
        "TdxBarSubItem", &TCustomdxBarSubItem::ClassRef(),
        pc::ConstructorOf<TdxBarSubItem, pc::TComponent, pc::TComponent*>());
    return cls;
}

TCustomdxBarSubItem::TCustomdxBarSubItem(pc::TComponent* AOwner)
    : TdxBarItem(AOwner), FItemLinks(std::make_unique<TdxBarItemLinks>(BarManager(), this)) {}

TCustomdxBarSubItem::~TCustomdxBarSubItem() {
    // A control that goes with its link closes the menu it opened, which it finds through the
    // sub-item's links: they go while the sub-item and its links are still there.
    Dismantle();
    // The bar drops its back reference first, so it never reaches a freed sub-item.
    if (FDetachingBar) FDetachingBar->RemoveDetachingSubItem(this);
    FDetachingBar = nullptr;
    FItemLinks.reset();
}

void TCustomdxBarSubItem::DefinePublishedProperties(pc::TFiler& Filer) {
    TdxBarItem::DefinePublishedProperties(Filer);
    // Written only when nonzero; reading goes through SetBarSize, so a negative stored value
    // becomes 0.
    Filer.DefineProperty(
        "BarSize", [this](pc::TReader& Reader) { SetBarSize(Reader.ReadInteger()); },
        [this](pc::TWriter& Writer) { Writer.WriteInteger(FBarSize); }, FBarSize != 0);
    Filer.DefineProperty(
        "Detachable", [this](pc::TReader& Reader) { Detachable = Reader.ReadBoolean(); },
        [this](pc::TWriter& Writer) { Writer.WriteBoolean(Detachable); }, Detachable);
    // Streamed as a bar index and written only when a bar is set; reading goes through
    // SetDetachingBar, which registers the sub-item with that bar.
    Filer.DefineProperty(
        "DetachingBar", [this](pc::TReader& Reader) { SetDetachingBar(Reader.ReadInteger()); },
        [this](pc::TWriter& Writer) { Writer.WriteInteger(DetachingBar()); }, DetachingBar() != -1);
    DefineGlyph(Filer);
    DefineImageIndex(Filer);
    // Written only when false, since true is the default.
    Filer.DefineProperty(
        "ShowCaption", [this](pc::TReader& Reader) { SetShowCaption(Reader.ReadBoolean()); },
        [this](pc::TWriter& Writer) { Writer.WriteBoolean(FShowCaption); }, !FShowCaption);
}

void TdxBarSubItem::DefinePublishedProperties(pc::TFiler& Filer) {
    TCustomdxBarSubItem::DefinePublishedProperties(Filer);
    Filer.DefineProperty(
        "AllowCustomizing",
        [this](pc::TReader& Reader) { AllowCustomizing = Reader.ReadBoolean(); },
        [this](pc::TWriter& Writer) { Writer.WriteBoolean(AllowCustomizing); }, !AllowCustomizing);
    DefineItemLinks(Filer);
}

void TCustomdxBarSubItem::DefineItemLinks(pc::TFiler& Filer) {
    Filer.DefineProperty(
        "ItemLinks", [this](pc::TReader& Reader) { ItemLinks().ReadLinks(Reader); },
        [this](pc::TWriter& Writer) { ItemLinks().WriteLinks(Writer); }, ItemLinks().Count() > 0);
}

int TCustomdxBarSubItem::DetachingBar() const {
    return FDetachingBar ? FDetachingBar->Index() : -1;
}

void TCustomdxBarSubItem::SetDetachingBar(int Value) {
    // With no manager or no bars, New is null and any current bar is released.
    TdxBars* Bars = BarManager() ? BarManager()->Bars() : nullptr;
    TdxBar* New = Bars ? Bars->Items(Value) : nullptr;
    // An unchanged bar returns here, which avoids a needless remove and add on that bar.
    if (New == FDetachingBar) return;
    if (FDetachingBar) FDetachingBar->RemoveDetachingSubItem(this);
    FDetachingBar = New;
    if (FDetachingBar) FDetachingBar->AddDetachingSubItem(this);
}

void TCustomdxBarSubItem::DetachingBarGoing(TdxBar* Bar) {
    // Called by the bar itself, so it clears the pointer without calling back into
    // RemoveDetachingSubItem.
    if (Bar == FDetachingBar) FDetachingBar = nullptr;
}

void TCustomdxBarSubItem::BarManagerChanged() {
    // FItemLinks is null once the destructor has reset it.
    if (FItemLinks) FItemLinks->SetBarManager(BarManager());
}

bool TCustomdxBarSubItem::CanContainItem(const TdxBarItem* Item) const {
    // Refuses this item and any sub-item whose links already hold this one, so menus cannot
    // contain themselves.
    if (const auto* Sub = dynamic_cast<const TCustomdxBarSubItem*>(Item))
        return Sub != this && !Sub->ItemLinks().ContainsItem(this);
    if (const auto* Button = dynamic_cast<const TdxBarButton*>(Item))
        return !Button->DropDownLinks() || !Button->DropDownLinks()->ContainsItem(this);
    return true;
}

void TCustomdxBarSubItem::Activate(const std::function<void()>& Open) {
    // A nested call made while an opening runs is ignored.
    if (FActivationPending) return;
    FActivationPending = true;
    // The menu is told it pops up before the entry's click is reported to the manager and the
    // item; a raise from either ends the opening, and so does a handler that frees the item.
    auto Self = toolkit::base::cxAddObjectLink(this);
    RunGuarded([&] {
        // A close-up still owed for the last opening is heard before this one's popup.
        dxBarUnit().PayCloseUp(*this);
        if (Self->Ref == nullptr) return;
        DoPopup();
        if (Self->Ref == nullptr) return;
        // The click is reported to the manager before the item, and only when the item is enabled
        // and its click is not held.
        if (Enabled() && !ClickHeld()) {
            if (BarManager()) BarManager()->DoClickItem(this);
            DoClick();
        }
        if (Self->Ref && Open) Open();
    });
    // When the item is freed, no member may be touched, so the flag is left as it is.
    if (Self->Ref) FActivationPending = false;
}

void TCustomdxBarSubItem::DoPaintBar(pf::TCanvas& Canvas, const pg::TRect& R) {
    if (OnPaintBar) OnPaintBar(this, Canvas, R);
}

void TCustomdxBarSubItem::DoCloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomdxBarSubItem::DoDetaching() {
    if (OnDetaching) OnDetaching(this);
}

void TCustomdxBarSubItem::DoPopup() {
    if (OnPopup) OnPopup(this);
}

void TCustomdxBarSubItem::SetShowCaption(bool Value) {
    if (FShowCaption == Value) return;
    FShowCaption = Value;
    // While loading, the relayout is skipped.
    if (!IsLoading()) UpdateBarWindows();
}

void TCustomdxBarSubItem::ClearEventHandlers() {
    // Clears the base item's handlers, then this item's four events.
    TdxBarItem::ClearEventHandlers();
    OnCloseUp = nullptr;
    OnDetaching = nullptr;
    OnPaintBar = nullptr;
    OnPopup = nullptr;
}

} // namespace toolkit::bars
