// The design-mode entries of the customising popup: they add a new item to the right-clicked
// bar, after the link when one was clicked, or delete the toolbar itself.

#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/customizing/dx_bar_customizing_popup.h"
#include "toolkit/bars/customizing/dx_bar_customizing_refresh.h"
#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_categories.h"
#include "toolkit/bars/model/dx_bar_item_classes.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "toolkit/base/resource_strings.h"

#include "platform/forms/forms.h"

#include <algorithm>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace tb = toolkit::base;

namespace {

// 65246, 65247, 65216, 65217
const tb::TResStringRec dxSBAR_CP_ADDSUBITEM{"Add &SubItem"};
const tb::TResStringRec dxSBAR_CP_ADDBUTTON{"Add &Button"};
const tb::TResStringRec dxSBAR_CP_ADDDXITEM{"Add &Item"};
const tb::TResStringRec dxSBAR_CP_DELETEBAR{"Delete Bar"};

// The design commands use negative Tags, so EntryClick can tell them apart from the link's own
// entries, whose Tags are their places in the table (0 and up).
constexpr int kAddSubItem = -4;
constexpr int kAddButton = -3;
// This Tag belongs to the "Add &Item" holder, which only opens its list of classes, so
// DesignCommand ignores it.
constexpr int kAddItem = -2;
constexpr int kDeleteBar = -1;
// "Add &Item"'s entries: -100 - the class's position among the public ones.
constexpr int kFirstClass = -100;

// Set while DesignCommand runs and reported by Adding(). A second command that arrives meanwhile
// returns at once instead of nesting.
bool GAdding = false;

// Gives the toolbar window of Links, or nil when Links is nil or its bar control is any other kind
// of control.
TdxBarControl* ToolbarOf(TdxBarItemLinks* Links) {
    return Links ? dynamic_cast<TdxBarControl*>(Links->BarControl()) : nullptr;
}

} // namespace

bool TdxBarCustomizingPopup::Adding() {
    return GAdding;
}

void TdxBarCustomizingPopup::AddDesignEntries() {
    FDesignEntryCount = 4;
    AddButton(tb::cxGetResourceString(dxSBAR_CP_ADDSUBITEM), false, kAddSubItem);
    AddButton(tb::cxGetResourceString(dxSBAR_CP_ADDBUTTON), false, kAddButton);
    // The holder and its class entries are the unit's internal items, not the popup's, so they
    // outlive the popup that closes during their click.
    auto& Classes = dxBarUnit().AddInternalItem(std::make_unique<TdxBarSubItem>(nullptr));
    // Its menu runs its entries even while the manager customizes.
    Classes.AddItemMarker = true;
    AddEntry(Classes, tb::cxGetResourceString(dxSBAR_CP_ADDDXITEM), false, kAddItem);
    const TdxBarItemClasses& Registered = dxBarUnit().ItemClasses();
    for (int I = 0; I < Registered.GetRegisteredItemClassCount(); ++I) {
        auto& Entry = dxBarUnit().AddInternalItem(std::make_unique<TdxBarButton>(nullptr));
        Entry.SetBarManager(BarManager());
        Entry.SetCaption(std::string(Registered.GetRegisteredItemClass(I)->ClassName()));
        Entry.Tag = kFirstClass - I;
        Entry.OnClick = EntryClick;
        Classes.ItemLinks().Add(&Entry);
    }
    if (ToolbarOf(Target().Links))
        AddButton(tb::cxGetResourceString(dxSBAR_CP_DELETEBAR), true, kDeleteBar);
}

void TdxBarCustomizingPopup::DesignCommand(int Tag) {
    TTarget& Aim = Target();
    TdxBarManager* Manager = Aim.Manager;
    // Without a manager, or with the links gone, there is nothing to act on. The link itself is
    // checked separately: when it is gone, the new item is appended at the end instead.
    if (Manager == nullptr || Tag == kAddItem || GAdding || !Aim.LinksAlive()) return;
    TdxBarItemLinks* Links = Aim.Links;
    TdxBarItemLink* After = Aim.LinkAlive() ? Aim.Link : nullptr;
    GAdding = true;
    if (Tag == kDeleteBar) {
        if (TdxBarControl* Window = ToolbarOf(Links)) {
            TdxBar* Bar = Window->Bar();
            // The target is cleared before the bar goes, because the links and the link go with
            // it, and a later command then stops at LinksAlive.
            Aim.Link = nullptr;
            Aim.Item = nullptr;
            Aim.Links = nullptr;
            RemoveCustomizingBar(Bar);
            Manager->Bars()->Delete(Bar->Index());
        }
        GAdding = false;
        return;
    }
    const pc::TComponentClass* Class = nullptr;
    if (Tag == kAddSubItem)
        Class = &TdxBarSubItem::ClassRef();
    else if (Tag == kAddButton)
        Class = &TdxBarButton::ClassRef();
    else
        Class = dynamic_cast<const pc::TComponentClass*>(
            dxBarUnit().ItemClasses().GetRegisteredItemClass(kFirstClass - Tag));
    pf::TCustomForm* Owner = Manager->Form();
    // Nothing is made when the class is unknown or the manager has no form. A made component that
    // is not a bar item is destroyed with Made.
    std::unique_ptr<pc::TComponent> Made = Class && Owner ? Class->Create(Owner) : nullptr;
    auto* Item = dynamic_cast<TdxBarItem*>(Made.get());
    if (Item == nullptr) {
        GAdding = false;
        return;
    }
    Owner->InsertComponent(std::move(Made));
    Item->SetBarManager(Manager);
    // Uses the "Default" category when there is one. When it is missing, IndexOf gives -1 and max
    // turns that into 0.
    Item->SetCategory(std::max(Manager->Categories().IndexOf("Default"), 0));
    Item->Name = GetUniqueItemName(Manager, Item->ClassType());
    Item->SetCaption("New Item");
    // The bar hears of its new link once, where it stands.
    Links->BeginUpdate();
    TdxBarItemLink* Link = nullptr;
    // If Add or Move throws, EndUpdate still balances BeginUpdate and GAdding is cleared so later
    // commands still run. The exception then goes on. For example, a link at index 2 puts the new
    // link at 3.
    try {
        Link = Links->Add(Item);
        if (After) Links->Move(Link->Index(), After->Index() + 1);
    } catch (...) {
        Links->EndUpdate();
        GAdding = false;
        throw;
    }
    Links->EndUpdate();
    UpdateCustomizingBarItemCategory(Item);
    if (TCustomdxBarControl* Window = Links->BarControl()) {
        Window->RefreshLayout();
        // The new control is selected only when the refreshed layout gives it a non-empty
        // rectangle on the bar.
        if (TdxBarItemControl* Control = Link->Control();
            Control && !platform::gdi::IsRectEmpty(Window->GetItemRect(Control)))
            Window->SetSelectedControl(Control);
        Window->Invalidate();
    }
    Manager->DesignerModified();
    GAdding = false;
}

} // namespace toolkit::bars
