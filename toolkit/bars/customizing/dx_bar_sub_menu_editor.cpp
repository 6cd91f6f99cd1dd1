/*
 * A small caption-only tool window that edits a set of item links by showing their submenu
 * directly beneath itself. There is at most one editor: the constructor records it in
 * GSubMenuEditor and the destructor clears it. ShowSubMenuEditor creates it on demand, under the
 * Customize dialog or else the manager's form, and hands it the links. Setting links closes the
 * old menu and watches the new links' owner component. Activation opens a menu owned by the
 * manager, moves keep it attached, and removing the watched owner or passing nil links releases
 * the editor.
 */
#include "toolkit/bars/customizing/dx_bar_sub_menu_editor.h"

#include "toolkit/bars/customizing/dx_bar_customizing_form.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_strings.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_menu_control.h"

#include "toolkit/base/resource_strings.h"

#include "platform/win/window.h"

#include <memory>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;
namespace pw = platform::win;

namespace {

TdxBarSubMenuEditor* GSubMenuEditor = nullptr;

// Empty until SetdxBarSelectLinksOwner installs a handler, and ShowSubMenuEditor calls it only
// when set.
TdxBarSelectLinksOwner& SelectLinksOwner() {
    static TdxBarSelectLinksOwner Select;
    return Select;
}

} // namespace

// Returns the handler it replaces, so a caller can put it back.
TdxBarSelectLinksOwner SetdxBarSelectLinksOwner(TdxBarSelectLinksOwner Select) {
    TdxBarSelectLinksOwner Previous = std::move(SelectLinksOwner());
    SelectLinksOwner() = std::move(Select);
    return Previous;
}

TdxBarSubMenuEditor::TdxBarSubMenuEditor(pc::TComponent* AOwner) : pf::TForm(AOwner) {
    Tag = 100;
    SetBorderStyle(pf::bsToolWindow);
    SetBorderIcons(pf::biSystemMenu);
    SetCaption(toolkit::base::cxGetResourceString(dxSBAR_SUBMENUEDITORCAPTION));
    // Only the caption bar shows. The submenu hangs just below it.
    SetClientHeight(0);
    OnActivate = [this](pc::TObject*) { Activated(); };
    OnClose = [this](pc::TObject*, pf::TCloseAction& Action) {
        CloseSubMenu();
        // Closing frees the form, and its destructor then closes the menu and clears
        // GSubMenuEditor.
        Action = pf::caFree;
    };
    GSubMenuEditor = this;
}

TdxBarSubMenuEditor::~TdxBarSubMenuEditor() {
    CloseSubMenu();
    // Stops the owner from notifying a freed editor.
    if (FWatched != nullptr) FWatched->RemoveFreeNotification(this);
    if (GSubMenuEditor == this) GSubMenuEditor = nullptr;
}

void TdxBarSubMenuEditor::CreateParams(TCreateParams& Params) {
    pf::TForm::CreateParams(Params);
    Params.style = pw::WS_POPUP | pw::WS_CAPTION | pw::WS_BORDER | pw::WS_DLGFRAME | pw::WS_SYSMENU;
    Params.exStyle |= pw::WS_EX_DLGMODALFRAME | pw::WS_EX_WINDOWEDGE;
    // It moves over the menus it edits: what it covers comes back without a repaint.
    Params.classStyle |= pw::CS_SAVEBITS | pw::CS_OWNDC;
    // The Customize dialog's owner window holds it, so it stays above the edited form.
    if (TdxBarCustomizingForm* Dialog = GetCustomizingForm(); Dialog && Dialog->HandleAllocated())
        Params.parent = pw::GetParent(Dialog->Handle());
}

TdxBarSubMenuControl* TdxBarSubMenuEditor::SubMenuControl() const {
    if (FItemLinks == nullptr) return nullptr;
    auto* Menu = dynamic_cast<TdxBarSubMenuControl*>(FItemLinks->BarControl());
    // Yields the menu only while the unit still knows it and it is not closing, so callers never
    // touch a freed or closing menu.
    return Menu && dxBarUnit().BarControlExists(Menu) && !Menu->Closing() ? Menu : nullptr;
}

void TdxBarSubMenuEditor::SetItemLinks(TdxBarItemLinks* Value) {
    if (Value == FItemLinks) return;
    CloseSubMenu();
    if (FWatched != nullptr) FWatched->RemoveFreeNotification(this);
    FWatched = nullptr;
    FItemLinks = Value;
    if (Value == nullptr) {
        // Nil links leave nothing to edit, so the editor frees itself.
        Release();
        return;
    }
    if (TdxBarItemLinksOwner* Owner = Value->Owner()) FWatched = Owner->LinksOwnerComponent();
    // The notification makes the owner's removal reach Notification before the links disappear.
    if (FWatched != nullptr) FWatched->FreeNotification(this);
    // A visible editor opens the menu of its new links at once.
    if (Visible() && Active()) Activated();
}

void TdxBarSubMenuEditor::Activated() {
    // Opens a menu only when none is live, so repeated activation keeps the same menu.
    if (FItemLinks == nullptr || SubMenuControl() != nullptr) return;
    TdxBarManager* Manager = FItemLinks->BarManager();
    if (Manager == nullptr) return;
    auto Owned = std::make_unique<TdxBarSubMenuControl>(Manager);
    TdxBarSubMenuControl& Menu = *Owned;
    Manager->InsertComponent(std::move(Owned));
    Menu.SetItemLinks(FItemLinks);
    Menu.SetBounds(Left(), Top() + Height(), Menu.Width(), Menu.Height());
    Menu.Show();
    FSubMenuWidth = Menu.Width();
    // The editor takes the menu's width, so the caption bar lines up with the menu below it.
    if (FSubMenuWidth > 0 && Width() != FSubMenuWidth) SetWidth(FSubMenuWidth);
    FollowEditor();
}

void TdxBarSubMenuEditor::FollowEditor() {
    TdxBarSubMenuControl* Menu = SubMenuControl();
    if (Menu == nullptr || !Menu->HandleAllocated()) return;
    // Only moves the menu: its size and z-order stay, and the editor keeps the focus.
    pw::SetWindowPos(Menu->Handle(), pw::NullHWnd, Left(), Top() + Height(), 0, 0,
                     pw::SWP_NOSIZE | pw::SWP_NOZORDER | pw::SWP_NOACTIVATE);
}

void TdxBarSubMenuEditor::CloseSubMenu() {
    if (TdxBarSubMenuControl* Menu = SubMenuControl()) Menu->HideAndFree();
}

void TdxBarSubMenuEditor::Dispatch(pc::TMessage& Message) {
    pf::TForm::Dispatch(Message);
    // Re-places the menu after each move of the editor, once the form itself has handled the
    // message.
    if (Message.Msg == pw::WM_MOVE) FollowEditor();
}

void TdxBarSubMenuEditor::Notification(pc::TComponent* AComponent, pc::TOperation Operation) {
    pf::TForm::Notification(AComponent, Operation);
    if (Operation != pc::opRemove || AComponent != FWatched) return;
    // The links go with their owner: nothing of them is touched again.
    FWatched = nullptr;
    FItemLinks = nullptr;
    Release();
}

void ShowSubMenuEditor(TdxBarItemLinks* ItemLinks) {
    if (ItemLinks == nullptr) {
        // Nil links close the existing editor, which releases itself.
        if (GSubMenuEditor != nullptr) GSubMenuEditor->SetItemLinks(nullptr);
        return;
    }
    if (SelectLinksOwner()) SelectLinksOwner()(*ItemLinks);
    if (GSubMenuEditor == nullptr) {
        pc::TComponent* Owner = GetCustomizingForm();
        if (Owner == nullptr && ItemLinks->BarManager() != nullptr)
            Owner = ItemLinks->BarManager()->Form();
        if (Owner == nullptr) return;
        // The new editor's constructor sets GSubMenuEditor, which the next line relies on.
        Owner->Own<TdxBarSubMenuEditor>();
    }
    GSubMenuEditor->SetItemLinks(ItemLinks);
    GSubMenuEditor->Show();
}

TdxBarSubMenuEditor* GetSubMenuEditor() {
    return GSubMenuEditor;
}

} // namespace toolkit::bars
