#include "toolkit/bars/windows/dx_bar_sub_item_control.h"

#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_control.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"
#include "toolkit/bars/windows/dx_bar_toolbar_control.h"

#include "toolkit/base/cx_timer.h"
#include "toolkit/base/object_links.h"

#include "platform/win/messages.h"

#include <memory>
#include <utility>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pg = platform::gdi;
namespace pw = platform::win;

namespace {
// The one delayed open or close: its control and its timer.
TdxBarSubItemControl* GPendingControl = nullptr;
std::unique_ptr<toolkit::base::TcxTimer> GPendingTimer;

void CancelPending() {
    GPendingControl = nullptr;
    GPendingTimer.reset();
}

void StartPending(TdxBarSubItemControl* Control, bool Open) {
    CancelPending();
    GPendingControl = Control;
    GPendingTimer = std::make_unique<toolkit::base::TcxTimer>(nullptr);
    GPendingTimer->SetInterval(400);
    GPendingTimer->SetOnTimer([Open](pc::TObject*) {
        TdxBarSubItemControl* C = GPendingControl;
        // The handler frees the timer: nothing of it is touched afterwards.
        CancelPending();
        if (C == nullptr) return;
        // A raise from the program's handlers is not kept from the application: the opening
        // hands OnPopup's and OnClick's to it, and whatever else raises reaches it through
        // the message loop, as a click's opening or closing does.
        if (Open)
            C->ControlActivate(true);
        else
            C->ControlInactivate(true);
    });
}

// The open menu that hangs from Control, looked for among the live windows: the control's link
// may have come to stand for another item since, and its item then knows nothing of the menu.
TdxBarSubMenuControl* MenuHangingFrom(const TdxBarSubItemControl* Control) {
    for (int I = 0; I < dxBarUnit().BarControlCount(); ++I)
        if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(dxBarUnit().BarControls(I));
            Menu && Menu->SubItemControl == Control && !Menu->Closing())
            return Menu;
    return nullptr;
}

TCustomdxBarSubItem* MenuSubItem(TdxBarSubMenuControl& Menu);

// A control being freed closes the menu it opened. Its sub-item's close-up is not told here,
// where its handler would run while the control, and perhaps the sub-item, goes: the bar unit
// owes it and tells it from the message queue, if the sub-item still lives then.
void CloseMenuOfGoingControl(TdxBarSubMenuControl& Menu) {
    TCustomdxBarSubItem* Sub = MenuSubItem(Menu);
    // A sub-item going itself hears nothing, and is linked to no more.
    auto SubAlive = toolkit::base::cxAddObjectLink(Sub && !Sub->Going() ? Sub : nullptr);
    Menu.SubItemControl = nullptr;
    Menu.HideAndFree();
    if (SubAlive && SubAlive->Ref) dxBarUnit().OweCloseUp(*Sub);
}
} // namespace

void dxBarCloseChildMenu(TdxBarSubMenuControl& Menu) {
    if (Menu.Closing()) return;
    // A menu no control holds any more was let go of by its opener, whose sub-item is told
    // by whoever took it.
    if (Menu.SubItemControl == nullptr) {
        Menu.HideAndFree();
        return;
    }
    // Its opener's close timer, if one runs, goes with the opener and tells nothing.
    CloseMenuOfGoingControl(Menu);
}

const TdxBarItemControlClass& TdxBarSubItemControl::ClassRef() {
    static const TdxBarItemControlClass Class(
        "TdxBarSubItemControl", &TdxBarItemControl::ClassRef(),
        pc::ConstructorOf<TdxBarSubItemControl, TdxBarItemControl, TdxBarItemLink*>());
    return Class;
}

TdxBarSubItemControl::~TdxBarSubItemControl() {
    if (GPendingControl == this) CancelPending();
    if (FMenuLetGo) return;
    TdxBarSubMenuControl* Menu = GetSubMenuControl();
    if (Menu == nullptr) Menu = MenuHangingFrom(this);
    if (Menu) CloseMenuOfGoingControl(*Menu);
}

void TdxBarSubItemControl::LetGoOfUse(TdxBarItemControlUse& Use) {
    TdxBarItemControl::LetGoOfUse(Use);
    if (GPendingControl == this) CancelPending();
    TdxBarSubMenuControl* Menu = GetSubMenuControl();
    if (Menu == nullptr || Menu->SubItemControl != this) Menu = MenuHangingFrom(this);
    if (Menu == nullptr) return;
    Menu->SubItemControl = nullptr;
    Use.Menu = Menu;
    FMenuLetGo = true;
}

void TdxBarSubItemControl::TakeOverUse(TdxBarItemControlUse& Use) {
    // Only a menu of this control's own item is taken over. Another's (the link came to stand
    // for another item, or a button's drop-down was handed on) shows nothing of this entry: it
    // closes rather than hang from a control that does not know it, and would leave it pointing
    // at the control when it goes. The control opened no menu of its own: it is not active.
    if (auto* Handed = dynamic_cast<TdxBarSubMenuControl*>(Use.Menu);
        Handed && dxBarUnit().BarControlExists(Handed) && Handed != GetSubMenuControl() &&
        !(SubItem() && Handed->ItemLinks() == &SubItem()->ItemLinks())) {
        Use.Active = false;
        TdxBarItemControl::TakeOverUse(Use);
        Use.Menu = nullptr;
        // Its close-up may lay the window out again and free this control: nothing of it is
        // touched afterwards.
        dxBarCloseHandedMenu(*Handed);
        return;
    }
    TdxBarItemControl::TakeOverUse(Use);
    TdxBarSubMenuControl* Menu = KeepMenuBeside(Use.Menu);
    if (Menu == nullptr) return;
    Menu->SubItemControl = this;
    Menu->SetOwnerControl(this);
    Repaint();
}

TdxBarSubMenuControl* TdxBarSubItemControl::GetSubMenuControl() const {
    TCustomdxBarSubItem* Sub = SubItem();
    if (Sub == nullptr) return nullptr;
    auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Sub->ItemLinks().BarControl());
    return Menu && !Menu->Closing() ? Menu : nullptr;
}

TCustomdxBarControl* TdxBarSubItemControl::GetSubBarControl() const {
    return GetSubMenuControl();
}

TdxBarSubMenuControl* TdxBarSubItemControl::CreateSubMenuControl() {
    TdxBarManager* Manager = BarManager();
    TCustomdxBarSubItem* Sub = SubItem();
    if (Manager == nullptr || Sub == nullptr) return nullptr;
    auto Owned = std::make_unique<TdxBarSubMenuControl>(Manager);
    TdxBarSubMenuControl& Menu = *Owned;
    Manager->InsertComponent(std::move(Owned));
    Menu.SetItemLinks(&Sub->ItemLinks());
    return &Menu;
}

void TdxBarSubItemControl::ControlActivate(bool Immediately) {
    if (!CanOpenMenu()) return;
    if (TdxBarSubMenuControl* Open = GetSubMenuControl()) {
        TdxBarSubItemControl* Other = Open->SubItemControl;
        if (Other && Other != this && Other->Active()) {
            Other->ControlInactivate(true);
        } else {
            if (GPendingControl == this) CancelPending();
            return;
        }
    }
    TdxBarItemControl::ControlActivate(Immediately);
    TdxBarManager* Manager = BarManager();
    if (!GetEnabled() && !(Manager && Manager->IsDesigning())) return;
    TCustomdxBarControl* Window = Parent();
    if (Window == nullptr) return;
    const bool Customizing = Window->IsCustomizing();
    // The quick-customise bar is a toolbar window that acts as a menu: hovering its entry opens
    // the sub-menu after the menu delay.
    if (auto* Bar = dynamic_cast<TdxBarControl*>(Window);
        Bar && !Customizing && !Bar->IsQuickCustomizeMenu()) {
        // Hovering a main-menu entry only highlights it until a menu was opened by a click.
        if (!Bar->MenusOpen) return;
        Immediately = true;
    }
    if (!Immediately && !Customizing) {
        if (GPendingControl && GPendingControl != this &&
            GPendingControl->Parent() != Window->ParentBarControl()) {
            TdxBarSubItemControl* Pending = GPendingControl;
            CancelPending();
            Pending->ControlInactivate(true);
        }
        StartPending(this, true);
        return;
    }
    // A delayed open of this entry, left by the hover before the click, is done now: left
    // pending, it would make the next leave close the menu at once.
    if (GPendingControl == this) CancelPending();
    // The sub-item's OnClick and OnPopup run first; a raise from them ends the opening. What
    // they change of the window is laid out once the menu is open.
    TLayoutHold Hold(*Window);
    auto Self = toolkit::base::cxAddObjectLink(this);
    auto Open = [this, &Self, Window] {
        if (Self->Ref && dxBarUnit().BarControlExists(Window)) OpenMenu(Window);
    };
    if (TCustomdxBarSubItem* Sub = SubItem())
        Sub->Activate(Open);
    else
        Open();
}

void TdxBarSubItemControl::OpenMenu(TCustomdxBarControl* Window) {
    auto Self = toolkit::base::cxAddObjectLink(this);
    TdxBarSubMenuControl* Menu = CreateSubMenuControl();
    if (Menu == nullptr) return;
    const TRect R = Window->GetDrawnItemRect(this);
    pg::TPoint P{};
    if (Window->IsSubMenuControl()) {
        Menu->OwnerRowBorder = Menu->GetBorderSize();
        P = {R.Right, R.Top - Menu->OwnerRowBorder};
        Menu->OwnerWidth = R.Right - R.Left;
    } else if (Window->DockingStyle() == dsLeft || Window->DockingStyle() == dsRight) {
        P = {R.Right, R.Top};
        Menu->OwnerWidth = R.Right - R.Left;
    } else {
        P = {R.Left, R.Bottom};
        Menu->OwnerHeight = R.Bottom - R.Top;
    }
    Menu->SubItemControl = this;
    Menu->SetOwnerControl(this);
    Menu->OwnerScreenRect = Window->GetDrawnItemScreenRect(this);
    // A toolbar's menu hangs from its item: the two cast one shadow.
    if (!Window->IsSubMenuControl()) Menu->OwnerItemRect = Menu->OwnerScreenRect;
    P = Window->ClientToScreen(P);
    Menu->SetBounds(P.X, P.Y, Menu->Width(), Menu->Height());
    Window->SetSubMenuControl(Menu);
    Menu->SetParentBarControl(Window);
    if (!Window->IsSubMenuControl()) Repaint();
    Menu->Animating = OpenedByMouse;
    OpenedByMouse = false;
    Menu->Show();
    if (Self->Ref && Painter().RepaintAfterMenuOpened()) Repaint();
}

void TdxBarSubItemControl::ControlInactivate(bool Immediately) {
    if (!CanOpenMenu()) return;
    TCustomdxBarControl* Window = Parent();
    if (Window && Window->IsSubMenuControl() && !Immediately && GPendingControl == nullptr &&
        dxBarUnit().BarControlExists(Window) && !Window->DestroyingControls() &&
        !Window->IsCustomizing()) {
        StartPending(this, false);
        return;
    }
    TdxBarSubMenuControl* Menu = GetSubMenuControl();
    if (Menu) Menu->SubItemControl = nullptr;
    TdxBarItemControl::ControlInactivate(Immediately);
    if (GPendingControl == this) CancelPending();
    auto Self = toolkit::base::cxAddObjectLink(this);
    if (Menu) {
        if (Window && Window->SubMenuControl() == Menu) Window->SetSubMenuControl(nullptr);
        Menu->HideAndFree();
    }
    if (Self->Ref == nullptr) return;
    if (Window && !Window->IsSubMenuControl() && dxBarUnit().BarControlExists(Window)) Repaint();
    if (Menu)
        if (TCustomdxBarSubItem* Sub = SubItem()) Sub->DoCloseUp();
}

void TdxBarSubItemControl::MouseDown(bool ByMouse) {
    TdxBarManager* Manager = BarManager();
    if (GetSubMenuControl()) {
        const bool Standard = Manager && Manager->GetPaintStyle() == 0;
        if ((Parent() && Parent()->IsCustomizing()) || Standard) ControlInactivate(true);
        return;
    }
    // Only a bar in use opens its menus: the press that has just put the bar away leaves its
    // entry closed.
    if (auto* Bar = dynamic_cast<TdxBarControl*>(Parent()); Bar && Bar->Active())
        Bar->MenusOpen = true;
    TCustomdxBarSubItem* Sub = SubItem();
    if (Sub == nullptr) return;
    auto SubAlive = toolkit::base::cxAddObjectLink(Sub);
    ControlActivate(true);
    // The window may have made this control anew meanwhile (the opening renamed the entry):
    // the menu is found through the sub-item.
    if (SubAlive->Ref == nullptr || ByMouse) return;
    if (auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(Sub->ItemLinks().BarControl());
        Menu && !Menu->Closing())
        if (TdxBarItemControl* First = Menu->FirstSelectableControl())
            Menu->SetSelectedControl(First);
}

void TdxBarSubItemControl::KeyDown(std::uint16_t Key) {
    if (Key == pw::VK_RIGHT) Click(false);
}

bool TdxBarSubItemControl::WantsKey(std::uint16_t Key) const {
    return TdxBarItemControl::WantsKey(Key) ||
           (Key == pw::VK_RIGHT && Parent() && Parent()->IsSubMenuControl());
}

int TdxBarSubItemControl::GetSubItemHeight() const {
    return Painter().CalcSubItemHeight(PaintedItem());
}

int TdxBarSubItemControl::GetSubItemWidth() const {
    return Painter().CalcSubItemWidth(PaintedItem());
}

int TdxBarSubItemControl::GetDefaultHeight() const {
    if (Parent() && Parent()->ItemPaintType() == ptVert) return GetSubItemWidth();
    return GetSubItemHeight();
}

int TdxBarSubItemControl::GetDefaultWidth() const {
    if (Parent() && Parent()->ItemPaintType() == ptVert) return GetSubItemHeight();
    return GetSubItemWidth();
}

bool TdxBarSubItemControl::HandlesDblClick() const {
    TdxBarManager* Manager = BarManager();
    if (Manager && Manager->IsDesigning()) return false;
    return TdxBarItemControl::HandlesDblClick();
}

void TdxBarSubItemControl::Paint(const TRect& R, TdxBarPaintType Kind) {
    if (pg::IsRectEmpty(R) || Parent() == nullptr) return;
    TdxBarItemStates S = PaintStates(Kind);
    S.OpensMenu = true;
    // Open: active with its menu window shown (the menu windows come later).
    S.Down = Active() && GetSubBarControl() != nullptr;
    Painter().DrawSubItem(PaintedItem(), Parent()->PaintDC(), S, S.Selected, R);
}

void TdxBarSubItemControl::FillPaintedItem(TdxBarItemControlState& State) const {
    TdxBarItemControl::FillPaintedItem(State);
    if (TCustomdxBarSubItem* Sub = SubItem()) State.ShowsCaption = Sub->ShowCaption();
}

// --- Container items ---

// The menu of a container item's control: it shows the entries the item generates, in links of
// its own, and is never customizing.
class TContainerItemSubMenuControl : public TdxBarSubMenuControl {
public:
    TContainerItemSubMenuControl(TdxBarManager* Manager, TdxBarContainerItemControl& Owner)
        : TdxBarSubMenuControl(Manager), FOwner(&Owner), FItem(Owner.ContainerItem()),
          FLinks(std::make_unique<TdxBarItemLinks>(Manager, FItem)) {
        FLinks->UseRecentItems = false;
    }
    ~TContainerItemSubMenuControl() override {
        if (FOwner && FOwner->FMenu == this) FOwner->FMenu = nullptr;
        SetItemLinks(nullptr);
        if (FItem) FItem->MarkSubMenuClosed();
    }
    TdxBarItemLinks& Entries() { return *FLinks; }
    TCustomdxBarContainerItem* Item() const { return FItem; }
    // Puts the item's entries into the menu's links.
    void Fill(TdxBarItemLink* ContainerLink, bool GetData) {
        if (FItem == nullptr) return;
        FItem->AddEntries(*FLinks, 0, ContainerLink, GetData);
        FLinks->RefreshVisibleLists();
        FFilledVersion = FItem->ContentsVersion();
    }
    // The entries changed since the menu filled its copies, and it is still open to show them.
    bool Stale() const { return FItem && FItem->ContentsVersion() != FFilledVersion && !Closing(); }
    // The copies are taken out and put in anew between the layout's taking the rows down and
    // making them again: no row stands on a copy that goes.
    // A row selected on a copy is left first: its copy goes, and a use kept on it would find
    // nothing to go on from and end the menus.
    void ShowAnew() {
        if (SelectedControl()) SetSelectedControl(nullptr);
        if (!dxBarUnit().BarControlExists(this) || Closing()) return;
        FRefill = true;
        RefreshLayout();
    }
    bool IsCustomizing() const override { return false; }
    // The owner control goes first: the menu forgets it.
    void OwnerGoing() { FOwner = nullptr; }
    // The container goes first, its entries taken out as the menu closed: the menu forgets it.
    void ItemGoing() { FItem = nullptr; }
    void OwnerIs(TdxBarContainerItemControl& Owner) { FOwner = &Owner; }

protected:
    void DoCloseUp() override {
        if (FItem) FItem->RemoveEntries(*FLinks, 0);
        TdxBarSubMenuControl::DoCloseUp();
    }
    void CreateControls() override {
        if (std::exchange(FRefill, false) && FItem && FOwner && !Closing()) {
            FItem->RemoveEntries(*FLinks, 0);
            Fill(FOwner->ItemLink(), false);
        }
        TdxBarSubMenuControl::CreateControls();
    }

private:
    TdxBarContainerItemControl* FOwner;
    TCustomdxBarContainerItem* FItem;
    std::unique_ptr<TdxBarItemLinks> FLinks;
    int FFilledVersion = 0;
    bool FRefill = false;
};

const TdxBarItemControlClass& TdxBarContainerItemControl::ClassRef() {
    static const TdxBarItemControlClass Class(
        "TdxBarContainerItemControl", &TdxBarSubItemControl::ClassRef(),
        pc::ConstructorOf<TdxBarContainerItemControl, TdxBarItemControl, TdxBarItemLink*>());
    return Class;
}

TdxBarContainerItemControl::~TdxBarContainerItemControl() {
    if (auto* Menu = dynamic_cast<TContainerItemSubMenuControl*>(FMenu)) {
        Menu->OwnerGoing();
        FMenu = nullptr;
        CloseMenuOfGoingControl(*Menu);
    }
}

TCustomdxBarContainerItem* TdxBarContainerItemControl::ContainerItem() const {
    return dynamic_cast<TCustomdxBarContainerItem*>(Item());
}

std::string TdxBarContainerItemControl::GetCaption() const {
    const std::string Caption = TdxBarSubItemControl::GetCaption();
    TCustomdxBarContainerItem* Container = ContainerItem();
    if (Parent() && Parent()->IsSubMenuControl() && Container && Container->ExpandsInPlace())
        return "(" + Caption + ")";
    return Caption;
}

bool TdxBarContainerItemControl::WantsDblClick() const {
    return !(Parent() && Parent()->IsCustomizing());
}

TdxBarSubMenuControl* TdxBarContainerItemControl::GetSubMenuControl() const {
    return FMenu && !FMenu->Closing() ? FMenu : nullptr;
}

TdxBarSubMenuControl* TdxBarContainerItemControl::CreateSubMenuControl() {
    TdxBarManager* Manager = BarManager();
    TCustomdxBarContainerItem* Container = ContainerItem();
    if (Manager == nullptr || Container == nullptr || (Parent() && Parent()->IsCustomizing()))
        return nullptr;
    auto Owned = std::make_unique<TContainerItemSubMenuControl>(Manager, *this);
    TContainerItemSubMenuControl& Menu = *Owned;
    Manager->InsertComponent(std::move(Owned));
    Menu.Fill(ItemLink(), true);
    Menu.SetItemLinks(&Menu.Entries());
    FMenu = &Menu;
    return &Menu;
}

void TdxBarContainerItemControl::LetGoOfUse(TdxBarItemControlUse& Use) {
    TdxBarSubItemControl::LetGoOfUse(Use);
    auto* Menu = dynamic_cast<TContainerItemSubMenuControl*>(FMenu);
    if (Menu == nullptr || Use.Menu != Menu) return;
    Menu->OwnerGoing();
    FMenu = nullptr;
}

void TdxBarContainerItemControl::TakeOverUse(TdxBarItemControlUse& Use) {
    // Only a menu still standing is looked at.
    if (Use.Menu && !dxBarUnit().BarControlExists(Use.Menu)) Use.Menu = nullptr;
    auto* Menu = dynamic_cast<TContainerItemSubMenuControl*>(Use.Menu);
    // Only one of this control's own item is taken over. Another's (the link came to stand for
    // another item) shows nothing of this entry: it closes rather than hang from a control that
    // does not know it, and would leave it pointing at it when it goes.
    if (Use.Menu && (Menu == nullptr || Menu->Item() != ContainerItem())) {
        auto* Other = dynamic_cast<TdxBarSubMenuControl*>(Use.Menu);
        Use.Menu = nullptr;
        // The control opened no menu of its own: it is not active, and holds no click of its item.
        Use.Active = false;
        Menu = nullptr;
        if (Other && !Other->Closing()) {
            // Its close-up may lay the window out again, and free this control with the layout.
            auto Self = toolkit::base::cxAddObjectLink(this);
            dxBarCloseHandedMenu(*Other);
            if (Self->Ref == nullptr) return;
        }
    }
    // A closing one is let go of as it goes.
    if (Menu && Menu->Closing()) {
        Use.Menu = nullptr;
        Menu = nullptr;
    }
    if (Menu) {
        Menu->OwnerIs(*this);
        FMenu = Menu;
    }
    TdxBarSubItemControl::TakeOverUse(Use);
    // The layout that made this control may come of the entries' change: the open menu shows
    // them as they are now.
    if (Menu && FMenu == Menu && Menu->Stale()) Menu->ShowAnew();
}

namespace {
// The sub-item whose opening made the menu (whose OnPopup was heard): the container for the
// menu of its entries, else the owner of the menu's links.
TCustomdxBarSubItem* MenuSubItem(TdxBarSubMenuControl& Menu) {
    if (auto* Entries = dynamic_cast<TContainerItemSubMenuControl*>(&Menu)) return Entries->Item();
    // A drop-down's popup menu is no sub-item's: its own close-up tells its owner.
    if (TdxBarItemLinks* Links = Menu.ItemLinks())
        return dynamic_cast<TCustomdxBarSubItem*>(Links->Owner());
    return nullptr;
}
} // namespace

void dxBarCloseHandedMenu(TdxBarSubMenuControl& Menu) {
    if (Menu.Closing()) return;
    TCustomdxBarSubItem* Sub = MenuSubItem(Menu);
    const auto SubAlive = toolkit::base::cxAddObjectLink(Sub);
    Menu.HideAndFree();
    if (SubAlive && SubAlive->Ref) Sub->DoCloseUp();
}

void dxBarContainerItemGoing(const TCustomdxBarContainerItem& Item) {
    // Each close may free other windows: the list is looked at afresh after each.
    for (bool Again = true; Again;) {
        Again = false;
        for (int I = 0; I < dxBarUnit().BarControlCount() && !Again; ++I) {
            auto* Menu = dynamic_cast<TContainerItemSubMenuControl*>(dxBarUnit().BarControls(I));
            if (Menu == nullptr || Menu->Item() != &Item) continue;
            if (!Menu->Closing()) Menu->HideAndFree();
            // One its owner frees later (the form is going) forgets the container.
            if (dxBarUnit().BarControlExists(Menu)) Menu->ItemGoing();
            Again = true;
        }
    }
}

void TdxBarContainerItemControl::Paint(const TRect& R, TdxBarPaintType Kind) {
    TCustomdxBarContainerItem* Container = ContainerItem();
    if (Kind == ptMenu && Container && Container->ExpandsInPlace() && Parent() &&
        !pg::IsRectEmpty(R)) {
        // In a menu the entries stand for it: the row is only its background.
        TdxBarItemStates S = PaintStates(Kind);
        S.Selected = false;
        Painter().DrawMenuButton(PaintedItem(), Parent()->PaintDC(), R, S);
        return;
    }
    TdxBarSubItemControl::Paint(R, Kind);
}

} // namespace toolkit::bars
