/*
 * Builds and runs the context popup that edits one item link on a bar: reset, delete, rename,
 * paint style, begin group, and at design time visibility and most-recently-used. ShowAt closes
 * any earlier popup and creates a new one owned by the manager. Its constructor fills FEntries
 * with internal buttons and an edit whose tags EntryClick switches on. What the entries act on is
 * kept in a static TTarget rather than in the popup, because EntryClick and Rename can run after
 * the popup is freed; LinkAlive and LinksAlive check the target against the manager before it is
 * used. GCurrent tracks the live popup, and a blank rename hides it and posts kCloseMessage so
 * that it frees itself later in WndProc.
 */
#include "toolkit/bars/customizing/dx_bar_customizing_popup.h"

#include "toolkit/bars/customizing/dx_bar_customizing_refresh.h"
#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/windows/dx_bar_mdi.h"

#include "toolkit/base/resource_strings.h"

#include "platform/forms/dialogs.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace toolkit::bars {

namespace pc = platform::core;
namespace pw = platform::win;
namespace tb = toolkit::base;

namespace {

// 65218 .. 65226, 65242
const tb::TResStringRec dxSBAR_CP_RESET{"&Reset"};
const tb::TResStringRec dxSBAR_CP_DELETE{"&Delete"};
const tb::TResStringRec dxSBAR_CP_NAME{"&Name:"};
const tb::TResStringRec dxSBAR_CP_CAPTION{"&Caption:"};
const tb::TResStringRec dxSBAR_CP_DEFAULTSTYLE{"Defa&ult style"};
const tb::TResStringRec dxSBAR_CP_TEXTONLYALWAYS{"&Text Only (Always)"};
const tb::TResStringRec dxSBAR_CP_TEXTONLYINMENUS{"Text &Only (in Menus)"};
const tb::TResStringRec dxSBAR_CP_IMAGEANDTEXT{"Image &and Text"};
const tb::TResStringRec dxSBAR_CP_BEGINAGROUP{"Begin a &Group"};
const tb::TResStringRec dxSBAR_CP_VISIBLE{"&Visible"};
const tb::TResStringRec dxSBAR_CP_MOSTRECENTLYUSED{"&Most recently used"};
const tb::TResStringRec dxSBAR_COMMANDNAMECANNOTBEBLANK{
    "A command name cannot be blank. Please enter a name."};

// The popup closes itself after the handler that asked for it has returned: the handler runs
// inside one of the entries the popup owns.
constexpr pw::UINT kCloseMessage = pw::WM_USER + 0x31;
// The four paint-style buttons share one group index, so checking one releases the others.
constexpr int kPaintStyleGroup = -1000;

// Points to the popup constructed last; its destructor clears it only while it still points to
// that popup.
TdxBarCustomizingPopup* GCurrent = nullptr;

} // namespace

TdxBarCustomizingPopup::TdxBarCustomizingPopup(TdxBarManager* ABarManager, TdxBarItemLink* ALink,
                                               TdxBarItemLinks* ALinks)
    : TdxBarSubMenuControl(ABarManager),
      FEntries(std::make_unique<TdxBarItemLinks>(ABarManager, nullptr)) {
    FEntries->UseRecentItems = false;
    GCurrent = this;
    // The target is shared by all popups and overwritten by each new one; Item comes from the link
    // and is null without one.
    Target() = TTarget{ABarManager, ALink ? ALink->Item() : nullptr, ALink, ALinks};
    const bool Design = ABarManager->IsDesigning();
    if (Design) AddDesignEntries();
    TdxBarItemLink* const Opened = ALink;
    // Without a link, only the design entries and whatever the application adds remain; if that is
    // nothing, ShowAt discards the popup.
    if (Opened == nullptr) {
        // The application may fill a popup that has no entries of its own.
        ABarManager->DoShowCustomizingPopup(FEntries.get());
        return;
    }
    // Tags name the actions EntryClick switches on: 0 reset, 1 delete, 3 to 6 paint styles, 7
    // begin group, 8 visible, 9 most recently used; the edit's tag 2 has no case there.
    AddButton(tb::cxGetResourceString(dxSBAR_CP_RESET), true, 0);
    AddButton(tb::cxGetResourceString(dxSBAR_CP_DELETE), false, 1);
    auto& Name = static_cast<TdxBarEdit&>(
        AddEntry(dxBarUnit().AddInternalItem(std::make_unique<TdxBarEdit>(nullptr)),
                 tb::cxGetResourceString(Design ? dxSBAR_CP_CAPTION : dxSBAR_CP_NAME), true, 2));
    Name.SetShowCaption(true);
    Name.SetText(Opened->GetCaption());
    // Each change renames at once; Rename is static and works from the target, not from this
    // popup.
    Name.OnChange = [&Name](pc::TObject*) { Rename(Name.Text()); };
    FNameEdit = &Name;

    auto* Item = dynamic_cast<TdxBarButton*>(Opened->Item());
    const bool StyleEnabled = Item && Item->CanChangePaintStyle();
    // A button that cannot change style shows style 0 checked and all four entries disabled; a
    // masked style outside 0..3 leaves none checked.
    const int Style = StyleEnabled ? (Opened->GetPaintStyle() & 0x7F) : 0;
    const tb::TResStringRec* StyleCaptions[] = {&dxSBAR_CP_DEFAULTSTYLE, &dxSBAR_CP_TEXTONLYALWAYS,
                                                &dxSBAR_CP_TEXTONLYINMENUS,
                                                &dxSBAR_CP_IMAGEANDTEXT};
    for (int I = 0; I < 4; ++I) {
        TdxBarButton& B = AddButton(tb::cxGetResourceString(*StyleCaptions[I]), I == 0, 3 + I);
        B.SetButtonStyle(bsChecked);
        B.SetGroupIndex(kPaintStyleGroup);
        B.SetDown(I == Style);
        B.SetEnabled(StyleEnabled);
    }
    TdxBarButton& Group = AddButton(tb::cxGetResourceString(dxSBAR_CP_BEGINAGROUP), true, 7);
    Group.SetButtonStyle(bsChecked);
    Group.SetDown(Opened->OwnBeginGroup());
    // The first link of its collection cannot begin a group.
    Group.SetEnabled(Opened->Index() > 0);
    if (Design) {
        TdxBarButton& Shown = AddButton(tb::cxGetResourceString(dxSBAR_CP_VISIBLE), false, 8);
        Shown.SetButtonStyle(bsChecked);
        Shown.SetDown(Opened->Visible());
        if (ABarManager->Style() != bmsStandard) {
            TdxBarButton& Recent =
                AddButton(tb::cxGetResourceString(dxSBAR_CP_MOSTRECENTLYUSED), false, 9);
            Recent.SetButtonStyle(bsChecked);
            Recent.SetDown(Opened->MostRecentlyUsed());
        }
    }
    ABarManager->DoShowCustomizingPopup(FEntries.get());
}

TdxBarCustomizingPopup::~TdxBarCustomizingPopup() {
    // A newer popup may already be current; it is left in place.
    if (GCurrent == this) GCurrent = nullptr;
    ReleaseLinkSelection();
    // The popup's links are detached before the entries they point at are freed.
    SetItemLinks(nullptr);
    // The entries' items stay until unused items are next freed (or their manager goes): the
    // click of the entry that closed the popup is still running.
    FEntries.reset();
}

bool TdxBarCustomizingPopup::TTarget::LinkAlive() const {
    // The item is used only once the manager still lists it, and the link is only compared with
    // the item's links, so a freed link is never dereferenced.
    if (Manager == nullptr || Link == nullptr || Item == nullptr || Manager->IsDestroying() ||
        Manager->IndexOfItem(Item) < 0)
        return false;
    for (int I = 0; I < Item->LinkCount(); ++I)
        if (Item->Links(I) == Link) return true;
    return false;
}

bool TdxBarCustomizingPopup::TTarget::LinksAlive() const {
    if (Manager == nullptr || Links == nullptr || Manager->IsDestroying()) return false;
    // A live link decides which collection is the target's; otherwise Links must still be a bar's
    // links or a sub item's.
    if (LinkAlive()) return Link->Links() == Links;
    if (TdxBars* Bars = Manager->Bars())
        for (int I = 0; I < Bars->Count(); ++I)
            if (&Bars->Items(I)->ItemLinks() == Links) return true;
    for (int I = 0; I < Manager->GetItemCount(); ++I)
        if (auto* Sub = dynamic_cast<TCustomdxBarSubItem*>(Manager->GetItem(I)))
            if (&Sub->ItemLinks() == Links) return true;
    return false;
}

void TdxBarCustomizingPopup::ReleaseLinkSelection() {
    TdxBarManager* Manager = BarManager();
    const TTarget& Aim = Target();
    // While customizing, the selection is left alone.
    if (Manager == nullptr || Manager->IsCustomizing() || !Aim.LinkAlive()) return;
    // Outside customizing the link was selected only for this popup: the selection goes with it.
    TCustomdxBarControl* Window = Aim.Link->Links()->BarControl();
    TdxBarItemControl* Control = Aim.Link->Control();
    // The selection is cleared only if the bar control still exists and still has this link's
    // control selected.
    if (Window == nullptr || Control == nullptr || !dxBarUnit().BarControlExists(Window) ||
        Window->SelectedControl() != Control)
        return;
    Manager->SetSelectedItem(nullptr);
    // The check is repeated because SetSelectedItem runs between the check above and this call.
    if (dxBarUnit().BarControlExists(Window)) Window->SetSelectedControl(nullptr);
}

TdxBarCustomizingPopup* TdxBarCustomizingPopup::Current() {
    return GCurrent;
}

TdxBarCustomizingPopup::TTarget& TdxBarCustomizingPopup::Target() {
    // It outlives every popup, so clicks that run after a popup is freed still find their target.
    static TTarget Aim;
    return Aim;
}

TdxBarItem& TdxBarCustomizingPopup::AddEntry(TdxBarItem& Result, const std::string& Caption,
                                             bool BeginGroup, int Tag) {
    Result.SetBarManager(BarManager());
    Result.SetCaption(Caption);
    Result.Tag = Tag;
    // The entry only links the item; the item itself was handed to dxBarUnit by AddInternalItem.
    TdxBarItemLink* Entry = FEntries->Add(&Result);
    Entry->SetBeginGroup(BeginGroup);
    return Result;
}

TdxBarButton& TdxBarCustomizingPopup::AddButton(const std::string& Caption, bool BeginGroup,
                                                int Tag) {
    auto& Button = static_cast<TdxBarButton&>(
        AddEntry(dxBarUnit().AddInternalItem(std::make_unique<TdxBarButton>(nullptr)), Caption,
                 BeginGroup, Tag));
    Button.OnClick = EntryClick;
    return Button;
}

TdxBarCustomizingPopup* TdxBarCustomizingPopup::ShowAt(TdxBarManager& Manager, TdxBarItemLink* Link,
                                                       TdxBarItemLinks* Links, TPoint Screen) {
    // At most one popup stays open; one that is already closing is left to finish.
    if (GCurrent && !GCurrent->Closing()) GCurrent->HideAndFree();
    // The entries of the popups closed since then are linked nowhere any more.
    FreeUnusedInternalItems();
    auto Owned = std::make_unique<TdxBarCustomizingPopup>(&Manager, Link, Links);
    TdxBarCustomizingPopup& Popup = *Owned;
    Manager.InsertComponent(std::move(Owned));
    // With nothing to show, such as no link and no entries added by the application, the popup is
    // freed at once and nullptr is returned.
    if (Popup.FEntries->Count() == 0) {
        Popup.HideAndFree();
        return nullptr;
    }
    Popup.SetItemLinks(Popup.FEntries.get());
    Popup.SetBounds(Screen.X, Screen.Y, Popup.Width(), Popup.Height());
    Popup.Show();
    // Showing may already have closed and freed the popup, so it is returned only if it still
    // exists.
    return dxBarUnit().BarControlExists(&Popup) ? &Popup : nullptr;
}

// The popup is gone when this runs from a click of the user (the entry closed the menus first):
// only the target is touched, and only while it lives.
void TdxBarCustomizingPopup::EntryClick(pc::TObject* Sender) {
    auto* Entry = dynamic_cast<TdxBarItem*>(Sender);
    TTarget& Aim = Target();
    // Only an entry of the popup that was opened last acts on its target.
    if (Entry == nullptr || Entry->BarManager() != Aim.Manager) return;
    const int Tag = static_cast<int>(Entry->Tag);
    // Negative tags are design commands and run without the link check.
    if (Tag < 0) {
        DesignCommand(Tag);
        return;
    }
    if (!Aim.LinkAlive()) return;
    TdxBarItemLink* Link = Aim.Link;
    // Taken before the switch, because after tag 1 deletes the link its bar control can no longer
    // be reached through it.
    TCustomdxBarControl* Window = Link->Links()->BarControl();
    switch (Tag) {
    case 0:
        Link->SetUserDefine(0);
        break;
    case 1:
        Link->Links()->Delete(Link->Index());
        // Cleared so that later entries acting on this target find no link.
        Aim.Link = nullptr;
        Aim.Item = nullptr;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        // Tag 3 gives style 0 and tag 6 gives style 3, in the order of the four buttons.
        Link->SetUserPaintStyle(static_cast<TdxBarPaintStyle>(Tag - 3));
        break;
    case 7:
        Link->SetBeginGroup(!Link->OwnBeginGroup());
        break;
    case 8:
        Link->SetVisible(!Link->Visible());
        break;
    case 9:
        Link->SetMostRecentlyUsed(!Link->MostRecentlyUsed());
        break;
    default:
        break;
    }
    if (Window && dxBarUnit().BarControlExists(Window)) {
        Window->RefreshLayout();
        Window->Invalidate();
    }
}

void TdxBarCustomizingPopup::Rename(const std::string& Text) {
    const TTarget& Aim = Target();
    if (!Aim.LinkAlive()) return;
    // A blank name is refused: the popup hides now and frees itself through kCloseMessage after
    // this handler and the message box have returned.
    if (Text.empty()) {
        if (TdxBarCustomizingPopup* Popup = GCurrent; Popup && Popup->HandleAllocated()) {
            pw::ShowWindow(Popup->Handle(), pw::SW_HIDE);
            pc::PostMessage(Popup->Handle(), kCloseMessage, 0, 0);
        }
        platform::forms::MessageBox(tb::cxGetResourceString(dxSBAR_COMMANDNAMECANNOTBEBLANK), "",
                                    platform::forms::MB_ICONERROR);
        return;
    }
    TdxBarItemLink* Link = Aim.Link;
    // At design time the item's caption changes for every link; at run time only this link's user
    // caption changes.
    if (Aim.Manager->IsDesigning()) {
        Link->Item()->SetCaption(Text);
        Aim.Manager->DesignerModified();
        // The Customize dialog lists commands by caption.
        UpdateCustomizingBarItemCategory(Link->Item());
    } else {
        Link->SetUserCaption(Text);
    }
    if (TCustomdxBarControl* Window = Link->Links()->BarControl();
        Window && dxBarUnit().BarControlExists(Window)) {
        Window->RefreshLayout();
        Window->Invalidate();
    }
}

void TdxBarCustomizingPopup::WndProc(TMessage& Message) {
    if (Message.Msg == kCloseMessage) {
        HideAndFree();
        return;
    }
    TdxBarSubMenuControl::WndProc(Message);
}

} // namespace toolkit::bars
