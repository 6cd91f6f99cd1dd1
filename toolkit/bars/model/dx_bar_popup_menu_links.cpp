/*
 * Binds windowed controls on the bar manager's form to bar popup menus, so that a key pressed in a
 * control is matched against the shortcuts of the menu's item links. Each link holds a control and
 * three menu parts. The collection owns its links, routes shortcuts to them and clears references
 * to removed components. Copying a link finds its control and menu again by name on the target's
 * own form.
 */
#include "toolkit/bars/model/dx_bar_popup_menu_links.h"

#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "platform/forms/forms.h"

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;

namespace {

// Names must match exactly, and only the form's own components are searched. A null or unnamed
// source, or no manager, finds nothing.
pc::TComponent* FindFormComponent(TdxBarManager* Manager, const pc::TComponent* Like) {
    if (!Like || !Manager || Like->Name.empty()) return nullptr;
    pf::TCustomForm* Form = Manager->Form();
    for (int I = 0; I < Form->ComponentCount(); ++I)
        if (Form->Components(I)->Name == Like->Name) return Form->Components(I);
    return nullptr;
}

} // namespace

const pc::TClass& TdxBarPopupMenuLink::ClassRef() {
    static const pc::TClass cls("TdxBarPopupMenuLink", &pc::TPersistent::ClassRef());
    return cls;
}

// Both references go through the setters, so a stored control from another form is dropped. A menu
// component that window services do not resolve leaves the current menu as it was.
void TdxBarPopupMenuLink::DefinePublishedProperties(pc::TFiler& Filer) {
    pc::TPersistent::DefinePublishedProperties(Filer);
    Filer.DefineReference(
        "Control", FControl,
        [this](pc::TComponent* Value) { SetControl(dynamic_cast<pf::TWinControl*>(Value)); },
        FControl != nullptr);
    Filer.DefineReference(
        "PopupMenu", FPopupMenuComponent,
        [this](pc::TComponent* Value) {
            TdxBarPopupMenu* Menu = nullptr;
            TdxBarItemLinks* Links = nullptr;
            if (dxBarWindowServices().PopupMenuOf(Value, Menu, Links))
                SetPopupMenuParts(Menu, Value, Links);
        },
        FPopupMenuComponent != nullptr);
    Filer.DefineBoolean(
        "ProcessChildren", ProcessChildren, [this](bool Value) { ProcessChildren = Value; },
        !ProcessChildren);
}

// A control whose parent form is not the manager's form is stored as none. With no manager, any
// control is stored as none.
void TdxBarPopupMenuLink::SetControl(pf::TWinControl* Value) {
    TdxBarManager* Manager = FCollection->BarManager();
    if (Value && (!Manager || Value->ParentForm() != Manager->Form())) Value = nullptr;
    FControl = Value;
    if (Value && Manager) Manager->FreeNotification(Value);
}

void TdxBarPopupMenuLink::SetPopupMenuParts(TdxBarPopupMenu* Menu, pc::TComponent* Component,
                                            TdxBarItemLinks* Links) {
    FPopupMenu = Menu;
    FPopupMenuComponent = Component;
    FPopupMenuLinks = Links;
    if (Component && FCollection->BarManager())
        FCollection->BarManager()->FreeNotification(Component);
}

void TdxBarPopupMenuLink::Assign(const TdxBarPopupMenuLink& Source) {
    TdxBarManager* Manager = FCollection->BarManager();
    SetControl(dynamic_cast<pf::TWinControl*>(FindFormComponent(Manager, Source.FControl)));
    // The menu of that name on this form, not the source's: a link copied from another form
    // must open (and run the shortcuts of) a menu of its own form.
    pc::TComponent* Component = FindFormComponent(Manager, Source.FPopupMenuComponent);
    TdxBarPopupMenu* Menu = nullptr;
    TdxBarItemLinks* Links = nullptr;
    // If a component of that name is not a popup menu, all three parts are cleared rather than the
    // old menu being kept.
    if (Component && dxBarWindowServices().PopupMenuOf(Component, Menu, Links))
        SetPopupMenuParts(Menu, Component, Links);
    else
        SetPopupMenuParts(nullptr, nullptr, nullptr);
    ProcessChildren = Source.ProcessChildren;
}

// OnAction receives -1 for both coordinates and may change AllowPopup, which starts as whether a
// menu is set. The shortcut counts only if popping up stays allowed and one of the menu's links
// owns it.
bool TdxBarPopupMenuLink::HandleShortCut(pf::TShortCut ShortCut) {
    bool AllowPopup = FPopupMenu != nullptr;
    if (OnAction) {
        int X = -1;
        int Y = -1;
        OnAction(this, X, Y, false, AllowPopup);
    }
    return AllowPopup && FPopupMenuLinks && FPopupMenuLinks->IsShortCut(ShortCut);
}

TdxBarPopupMenuLink* TdxBarPopupMenuLinks::Add() {
    FItems.push_back(std::make_unique<TdxBarPopupMenuLink>(this));
    return FItems.back().get();
}

void TdxBarPopupMenuLinks::Delete(int Index) {
    if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

TdxBarPopupMenuLink* TdxBarPopupMenuLinks::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[static_cast<std::size_t>(Index)].get();
}

// Links bound to the control itself are tried first. Then its ancestors are tried, nearest first,
// through links with ProcessChildren set only. Within one level the collection's order holds, and
// the first link that handles the key ends the search.
bool TdxBarPopupMenuLinks::ProcessShortCut(pf::TWinControl* Control, pf::TShortCut ShortCut) {
    if (!Control) return false;
    for (const auto& Link : FItems)
        if (Link->FControl == Control && Link->HandleShortCut(ShortCut)) return true;
    for (pf::TWinControl* Parent = Control->Parent(); Parent; Parent = Parent->Parent())
        for (const auto& Link : FItems)
            if (Link->ProcessChildren && Link->FControl == Parent && Link->HandleShortCut(ShortCut))
                return true;
    return false;
}

void TdxBarPopupMenuLinks::WriteLinks(pc::TWriter& Writer) const {
    Writer.WriteCollectionOf(FItems);
}

// Existing links are dropped first. Each streamed entry is then read into a fresh link made by
// Add.
void TdxBarPopupMenuLinks::ReadLinks(pc::TReader& Reader) {
    FItems.clear();
    Reader.ReadCollection([this]() -> pc::TPersistent& { return *Add(); });
}

// Control and menu are cleared separately, so a link may lose one and keep the other. The menu's
// three parts are always cleared together.
void TdxBarPopupMenuLinks::ComponentRemoved(pc::TComponent* Component) {
    for (const auto& Link : FItems) {
        if (Link->FControl == Component) Link->FControl = nullptr;
        if (Link->FPopupMenuComponent == Component) {
            Link->FPopupMenu = nullptr;
            Link->FPopupMenuComponent = nullptr;
            Link->FPopupMenuLinks = nullptr;
        }
    }
}

} // namespace toolkit::bars
