/*
 * Keeps the lists of links through which bar items appear in bars and menus. A TdxBarItemLink puts
 * one item into one TdxBarItemLinks list and carries the user's own caption, glyph, paint style
 * and width, each in force only while its bit is set in UserDefine. It makes or frees its control
 * through the window services while the list's bar window exists. The list owns its links and
 * rebuilds its available, can-visible and visible lists whenever links, visibility or recent-use
 * order change. A recent-use list and per-link use counts decide how many links a collapsed menu
 * shows. While the manager loads or a list is assigned, link visibility is held and applied
 * afterwards by Loaded or Assign.
 */
#include "toolkit/bars/model/dx_bar_item_link.h"

#include "toolkit/bars/model/dx_bar_button.h"
#include "toolkit/bars/model/dx_bar_edit.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_list_item.h"
#include "toolkit/bars/model/dx_bar_strings.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_unit.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "toolkit/base/object_links.h"
#include "toolkit/base/resource_strings.h"

#include "platform/core/exception.h"
#include "platform/win/keyboard_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;

namespace {

// The platform's rounding multiply-divide.
int MulDiv(int Number, int Numerator, int Denominator) {
    // A zero denominator gives -1. The 64-bit product cannot overflow for int inputs, and halves
    // round away from zero: MulDiv(7, 50, 100) = (350 + 50) / 100 = 4, and MulDiv(-7, 50, 100) =
    // -4.
    if (Denominator == 0) return -1;
    const std::int64_t Product = static_cast<std::int64_t>(Number) * Numerator;
    const std::int64_t Half = std::abs(static_cast<std::int64_t>(Denominator)) / 2;
    const bool Negative = (Product < 0) != (Denominator < 0);
    const std::int64_t Magnitude = (std::abs(Product) + Half) / std::abs(Denominator);
    return static_cast<int>(Negative ? -Magnitude : Magnitude);
}

// A null component counts as not loading.
bool ComponentLoading(pc::TComponent* Component) {
    return Component && (Component->ComponentState() & pc::csLoading) != 0;
}

} // namespace

// TdxBarItemLink

const pc::TClass& TdxBarItemLink::ClassRef() {
    static const pc::TClass cls("TdxBarItemLink", &pc::TPersistent::ClassRef());
    return cls;
}

TdxBarItemLink::TdxBarItemLink(TdxBarItemLinks* Collection) : FCollection(Collection) {
    // Counted as used as often as a link freshly put on top, so that a new link does not fall
    // out of a collapsed menu before it is ever used.
    if (TdxBarManager* Manager = FCollection->BarManager())
        UseCount = Manager->MostRecentItemsStep();
    // The link joins the end of the recent list, the least recently used place, until SetItem or
    // the list's Loaded places it.
    FCollection->FRecentItems.push_back(this);
}

TdxBarItemLink::~TdxBarItemLink() {
    // Every object link to this link is cleared first, so a guard that Delete holds around its
    // handler sees the link as gone.
    toolkit::base::cxClearObjectLinks(this);
    dxBarWindowServices().LinkGoing(*this);
    SetOriginalLink(nullptr);
    // Copies of this link keep no pointer to it once it is freed.
    for (TdxBarItemLink* Copy : FCopies)
        Copy->FOriginalLink = nullptr;
    DestroyControl();
    // The control goes before the item lets go of the link, and the link then leaves every list of
    // its collection, so none of them keeps a pointer to it.
    if (FItem) FItem->RemoveLink(this);
    FCollection->RemoveFromRecent(this);
}

void TdxBarItemLink::CreateControl() {
    // Only a bar window that shows the list holds controls (the windows make none for a menu
    // that is closing).
    TCustomdxBarControl* Window = GetBarControl();
    // Does nothing when a control exists already, when the link has no item, or when the bar
    // window is not a live bar control.
    if (FControl || !FItem || Window == nullptr || !dxBarUnit().BarControlExists(Window)) return;
    FControl = dxBarWindowServices().CreateControl(*this);
}

void TdxBarItemLink::SetOriginalLink(TdxBarItemLink* Value) {
    // A link cannot be its own original. The FCopies of the old and the new original are kept in
    // step with FOriginalLink.
    if (Value == this) Value = nullptr;
    if (FOriginalLink == Value) return;
    if (FOriginalLink) std::erase(FOriginalLink->FCopies, this);
    FOriginalLink = Value;
    if (FOriginalLink) FOriginalLink->FCopies.push_back(this);
}

void TdxBarItemLink::DestroyControl() {
    // The control is gone from Control() before its destructor runs.
    TdxBarWindowOwn<TdxBarItemControl> Control = std::move(FControl);
    Control.reset();
}

TCustomdxBarControl* TdxBarItemLink::GetBarControl() const {
    return FCollection->BarControl();
}

TdxBarManager* TdxBarItemLink::BarManager() const {
    return FCollection->BarManager();
}

int TdxBarItemLink::Index() const {
    return FCollection->IndexOf(this);
}

bool TdxBarItemLink::BeginGroup() const {
    // A hidden link (visible index -1) that has the flag reports true, which lets the loop below
    // hand its separator on. The first shown link never shows one. Example: A shown, B hidden with
    // BeginGroup, C shown. For C, V = 1 and Previous = 0, and B at index 1 answers true, so C
    // draws the separator.
    const int V = GetVisibleIndex();
    if (FBeginGroup && V != 0) return true;
    if (V <= 0) return false;
    // A hidden link hands its separator on to the next shown one.
    const int Previous = FCollection->VisibleItems(V - 1)->Index();
    for (int I = Previous + 1; I < Index(); ++I)
        if (FCollection->Items(I)->BeginGroup()) return true;
    return false;
}

void TdxBarItemLink::SetBeginGroup(bool Value) {
    if (FBeginGroup == Value) return;
    FBeginGroup = Value;
    // The control is told its look changed, so it is measured and drawn again.
    if (FControl) dxBarWindowServices().ControlChanged(*FControl, TdxBarControlChange::Changed);
    Changed();
}

void TdxBarItemLink::SetItem(TdxBarItem* Value) {
    if (FItem == Value) return;
    // A null item deletes this link from its collection. The link is freed then, so the caller
    // must not touch it after the call.
    if (!Value) {
        FCollection->Delete(Index());
        return;
    }
    // The old item is let go before the check below. A refused item therefore leaves the link with
    // no item at all, and the exception carries the dxSBAR_RECURSIVESUBITEMS string.
    if (FItem) FItem->RemoveLink(this);
    FItem = Value;
    if (FCollection->FOwner && !FCollection->FOwner->CanContainItem(Value)) {
        FItem = nullptr;
        throw pc::Exception(toolkit::base::cxGetResourceString(dxSBAR_RECURSIVESUBITEMS));
    }
    FItem->AddLink(this);
    FCollection->RefreshVisibleLists();
    pc::TComponent* Owner =
        FCollection->FOwner ? FCollection->FOwner->LinksOwnerComponent() : nullptr;
    // While the owner loads, the recent-use place is left to the list's Loaded.
    if (Owner && !ComponentLoading(Owner)) UpdateMostRecentlyUsed();
    Changed();
    // A link of a container that now has its item is new contents of the container.
    FCollection->ContentsChanged();
    // An open window shows the new entry at once.
    TdxBarManager* Manager = BarManager();
    // The layout is not refreshed while the list's owner or the manager is going, or while the
    // manager loads.
    if (TCustomdxBarControl* Window = GetBarControl();
        Window && dxBarUnit().BarControlExists(Window) && !FCollection->OwnerDestroying() &&
        !(Manager && (Manager->IsDestroying() || Manager->IsLoading())))
        dxBarWindowServices().RefreshLayout(*Window);
}

void TdxBarItemLink::SetMostRecentlyUsed(bool Value) {
    if (FMostRecentlyUsed == Value) return;
    FMostRecentlyUsed = Value;
    // Resets the use count and moves the link to the top or the bottom of the recent list; see
    // UpdateMostRecentlyUsed.
    UpdateMostRecentlyUsed();
    if (TCustomdxBarControl* Window = GetBarControl()) dxBarWindowServices().RefreshLayout(*Window);
    Changed();
}

void TdxBarItemLink::SetUserCaption(const std::string& Value) {
    // There is no check for an unchanged value: setting the caption always marks it user-defined,
    // even to the item's own caption.
    FUserCaption = Value;
    FUserDefine |= dxUserDefineBit(udCaption);
    // The control measures and draws the new caption at once.
    if (FControl) dxBarWindowServices().ControlChanged(*FControl, TdxBarControlChange::Caption);
    Changed();
}

void TdxBarItemLink::SetUserDefine(TdxBarUserDefines Value) {
    // Clearing a bit drops the stored override to its default, so the link follows its item again
    // for that property.
    FUserDefine = Value;
    if (!(Value & dxUserDefineBit(udCaption))) FUserCaption.clear();
    if (!(Value & dxUserDefineBit(udGlyph))) FUserGlyph.reset();
    if (!(Value & dxUserDefineBit(udPaintStyle))) FUserPaintStyle = psStandard;
    if (!(Value & dxUserDefineBit(udWidth))) FUserWidth = 0;
    if (FControl) dxBarWindowServices().ControlChanged(*FControl, TdxBarControlChange::Caption);
    if (FControl) dxBarWindowServices().ControlChanged(*FControl, TdxBarControlChange::Glyph);
    Changed();
}

void TdxBarItemLink::SetUserGlyph(const pf::TBitmap& Value) {
    // The bitmap is made on first use and the value is copied into it.
    if (!FUserGlyph) FUserGlyph = std::make_unique<pf::TBitmap>();
    FUserGlyph->Assign(Value);
    FUserDefine |= dxUserDefineBit(udGlyph);
    if (FControl) dxBarWindowServices().ControlChanged(*FControl, TdxBarControlChange::Glyph);
    Changed();
}

void TdxBarItemLink::SetUserPaintStyle(TdxBarPaintStyle Value) {
    // The item's own style leaves the link following the item.
    if (GetPaintStyle() == Value) return;
    // Only a style that differs from the effective one is stored and marked user-defined.
    FUserPaintStyle = Value;
    FUserDefine |= dxUserDefineBit(udPaintStyle);
    // A button measures itself by its paint style.
    if (FControl && dynamic_cast<TdxBarButton*>(FItem))
        dxBarWindowServices().ControlChanged(*FControl, TdxBarControlChange::Changed);
    Changed();
}

void TdxBarItemLink::SetUserWidth(int Value) {
    // The width is at least 20, so 5 is taken as 20. It is compared with the effective width (the
    // user's, an edit's own width, or 0). Only a control that is a window of its own is told to
    // re-measure.
    Value = std::max(Value, 20);
    if (GetWidth() == Value) return;
    FUserWidth = Value;
    FUserDefine |= dxUserDefineBit(udWidth);
    if (FControl && dxBarWindowServices().IsWindowControl(*FControl))
        dxBarWindowServices().ControlChanged(*FControl, TdxBarControlChange::Changed);
    Changed();
}

void TdxBarItemLink::SetVisible(bool Value) {
    TdxBarManager* Manager = BarManager();
    // While the manager loads or the list is being assigned, the value is only held.
    // ApplyPendingVisible passes it on later, from the list's Loaded or Assign.
    if ((Manager && Manager->IsLoading()) || FCollection->FInAssign) {
        FPendingVisible = Value;
        FPendingVisibleSet = true;
        return;
    }
    if (FVisible == Value) return;
    FVisible = Value;
    // In design mode the lists take every link with an item whatever its visibility, so they need
    // no refresh here.
    if (!Manager || !Manager->IsDesigning()) FCollection->RefreshVisibleLists();
    // A shown bar makes or frees the link's control and lays itself out again at once, as it
    // does when the item itself is shown or hidden: no hole is left where the link was.
    if (Value) {
        // Showing moves the link to the top of the recent list without counting a use. Hiding,
        // below, sends it to the bottom.
        BringToTopInRecentList(false);
        CreateControl();
        if (FControl) dxBarWindowServices().ControlChanged(*FControl, TdxBarControlChange::Layout);
    } else {
        SendToBottomInRecentList();
        if (TCustomdxBarControl* Window = GetBarControl(); FControl && Window) {
            DestroyControl();
            dxBarWindowServices().RefreshLayout(*Window);
        }
    }
    Changed();
}

void TdxBarItemLink::ApplyPendingVisible() {
    if (!FPendingVisibleSet) return;
    // The flag is cleared before the call. Should the manager still be loading, SetVisible holds
    // the value again rather than losing it.
    FPendingVisibleSet = false;
    SetVisible(FPendingVisible);
}

void TdxBarItemLink::Changed() {
    TdxBarManager* Manager = BarManager();
    // A link with no manager reports nothing. OnItemLinkChange is not fired while the manager
    // loads.
    if (Manager == nullptr) return;
    // A change made in an open bar while customizing is the designer's too.
    if (GetBarControl() && Manager->IsCustomizing()) {
        if (TdxBarItemLinksOwner* Owner = FCollection->FOwner)
            Owner->LinksDesignerModified(*Manager);
        else
            Manager->DesignerModified();
    }
    if (!Manager->IsLoading() && Manager->OnItemLinkChange)
        Manager->OnItemLinkChange(Manager, this);
}

std::string TdxBarItemLink::GetCaption() const {
    // With the caption user-defined or no item, the user's caption is returned, which may be
    // empty.
    if ((FUserDefine & dxUserDefineBit(udCaption)) || !FItem) return FUserCaption;
    return FItem->Caption();
}

pf::TBitmap* TdxBarItemLink::GetGlyph() const {
    // Null when the glyph is user-defined but no user bitmap exists.
    if ((FUserDefine & dxUserDefineBit(udGlyph)) || !FItem) return FUserGlyph.get();
    return &FItem->Glyph();
}

TdxBarPaintStyle TdxBarItemLink::GetPaintStyle() const {
    if (FUserDefine & dxUserDefineBit(udPaintStyle)) return FUserPaintStyle;
    if (const auto* Button = dynamic_cast<const TdxBarButton*>(FItem)) return Button->PaintStyle();
    return psStandard;
}

int TdxBarItemLink::GetWidth() const {
    // 0 stands for no width of its own: the link has no user width and its item is not an edit.
    if (FUserDefine & dxUserDefineBit(udWidth)) return FUserWidth;
    if (const auto* Edit = dynamic_cast<const TdxBarEdit*>(FItem)) return Edit->Width();
    return 0;
}

int TdxBarItemLink::GetIndex() const {
    // This is the position among the can-visible links, not in the collection, and -1 when the
    // link is not there. RefreshVisibleLists sorts the visible links by it.
    const auto& L = FCollection->FCanVisibleItems;
    const auto It = std::find(L.begin(), L.end(), this);
    return It == L.end() ? -1 : static_cast<int>(It - L.begin());
}

int TdxBarItemLink::GetVisibleIndex() const {
    const auto& L = FCollection->FVisibleItems;
    const auto It = std::find(L.begin(), L.end(), this);
    return It == L.end() ? -1 : static_cast<int>(It - L.begin());
}

int TdxBarItemLink::GetRecentIndex() const {
    const auto& L = FCollection->FRecentItems;
    const auto It = std::find(L.begin(), L.end(), this);
    return It == L.end() ? -1 : static_cast<int>(It - L.begin());
}

bool TdxBarItemLink::CanVisible() const {
    // A link can show only with an item that is itself actually visible and with its own Visible
    // set.
    return FItem && FItem->ActuallyVisible() && FVisible;
}

bool TdxBarItemLink::HasItem(const TdxBarItem* Item) const {
    if (FItem == Item) return true;
    // ContainsItem calls HasItem again for each of the sub-item's links, so the search goes as
    // deep as sub-items nest.
    const auto* Sub = dynamic_cast<const TCustomdxBarSubItem*>(FItem);
    return Sub && Sub->ItemLinks().ContainsItem(Item);
}

char TdxBarItemLink::AccelChar() const {
    const std::string Caption = GetCaption();
    char Result = 0;
    // The last single "&" wins, and a trailing "&" marks nothing. Example: "Sa&ve && &Exit" takes
    // 'v', skips the "&&" pair, then takes 'E', and the result is 'E'.
    for (std::size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        if (Caption[I + 1] != '&') Result = Caption[I + 1];
        ++I; // "&&" is a literal ampersand; the character after a marker is taken as it is.
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Result)));
}

bool TdxBarItemLink::IsAccel(std::uint16_t Key, pf::TShiftState Shift) const {
    const char C = AccelChar();
    if (C == 0) return false;
    // A digit matches its own key code, and only with no modifier.
    if (C >= '0' && C <= '9') return Key == static_cast<std::uint16_t>(C) && Shift == 0;
    // VkKeyScan gives the virtual key in the low byte and the shift state in the high byte (bit 1
    // Shift, bit 2 Ctrl). It gives -1 for a character the layout cannot type. Any other modifier
    // bit is not matched.
    const std::int16_t Scan = platform::win::VkKeyScan(C);
    if (Scan == -1 || (Scan & 0xFF) != Key) return false;
    int ScanShift = (Scan >> 8) & 0xFF;
    // A letter matches without Shift: its upper case is only how the caption is compared.
    if (std::tolower(static_cast<unsigned char>(C)) != C) ScanShift &= ~1;
    pf::TShiftState Expected = 0;
    if (ScanShift & 1) Expected |= pf::ssShift;
    if (ScanShift & 2) Expected |= pf::ssCtrl;
    return Expected == Shift;
}

void TdxBarItemLink::PostToolbarRelayout(bool DockedOnly) {
    TCustomdxBarControl* Window = GetBarControl();
    TdxBarManager* Manager = BarManager();
    // Only a manager that does not use the standard style relays its toolbars out this way.
    if (Window && Manager && Manager->IsNotStandardStyle())
        dxBarWindowServices().PostToolbarRelayout(*Window, DockedOnly);
}

void TdxBarItemLink::BringToTopInRecentList(bool IncCount) {
    // Does nothing for a link that cannot show, or where recent items are not in effect. IncCount
    // counts one use.
    if (!CanVisible()) return;
    if (!FCollection->UseRecentItemsEffective()) return;
    const bool WasShown = GetVisibleIndex() >= 0;
    auto& Recent = FCollection->FRecentItems;
    std::erase(Recent, this);
    Recent.insert(Recent.begin(), this);
    if (IncCount) ++UseCount;
    FCollection->RefreshVisibleLists();
    // A docked toolbar lays out again to take the link it did not show.
    if (!WasShown) PostToolbarRelayout(true);
    // The link that opens this menu is used with it: the link of its sub-item that shows, or for
    // a popup menu, that of the sub-item whose menu opened it.
    TCustomdxBarSubItem* Sub = nullptr;
    if (TdxBarItemLinksOwner* Owner = FCollection->FOwner) {
        Sub = Owner->LinksOwnerSubItem();
        if (Sub == nullptr && Owner->LinksOwnerKind() == TdxBarLinksOwnerKind::PopupMenu &&
            FCollection->FBarControl) {
            TdxBarWindowServices& Windows = dxBarWindowServices();
            const TCustomdxBarControl* Opener = Windows.ParentBarControl(*FCollection->FBarControl);
            const TdxBarItemLinks* OpenerLinks =
                Opener ? Windows.WindowItemLinks(*Opener) : nullptr;
            if (OpenerLinks && OpenerLinks->FOwner) Sub = OpenerLinks->FOwner->LinksOwnerSubItem();
        }
    }
    // The walk goes up the chain of opening links, one sub-item at a time. It stops at a list
    // whose owner has no sub-item, or at a sub-item with no link that has a control.
    if (Sub)
        for (int I = 0; I < Sub->LinkCount(); ++I)
            if (Sub->Links(I)->Control()) {
                Sub->Links(I)->BringToTopInRecentList(IncCount);
                break;
            }
}

void TdxBarItemLink::SendToBottomInRecentList() {
    // Unlike bringing to the top, this is done whatever the link's visibility.
    const bool WasShown = GetVisibleIndex() >= 0;
    auto& Recent = FCollection->FRecentItems;
    std::erase(Recent, this);
    Recent.push_back(this);
    FCollection->RefreshVisibleLists();
    // A toolbar that showed the link lays out again without it.
    if (WasShown) PostToolbarRelayout(false);
}

void TdxBarItemLink::MoveInRecentList(int Position) {
    auto& Recent = FCollection->FRecentItems;
    std::erase(Recent, this);
    // The position is clamped after the link is taken out. With three links and a position of 5,
    // the list holds two entries, so the position becomes 2 and the link goes to the end.
    Position = std::clamp(Position, 0, static_cast<int>(Recent.size()));
    Recent.insert(Recent.begin() + Position, this);
    FCollection->RefreshVisibleLists();
}

void TdxBarItemLink::UpdateMostRecentlyUsed() {
    // A link that is not marked loses its count and goes to the bottom. A marked one starts at the
    // manager's step and goes to the top.
    if (!FMostRecentlyUsed) {
        UseCount = 0;
        SendToBottomInRecentList();
        return;
    }
    TdxBarManager* Manager = BarManager();
    UseCount = Manager ? Manager->MostRecentItemsStep() : 0;
    BringToTopInRecentList(false);
}

void TdxBarItemLink::CopyRecentData(const TdxBarItemLink& Source) {
    FMostRecentlyUsed = Source.FMostRecentlyUsed;
    UseCount = Source.UseCount;
    // The recent-list place is copied only within the same collection.
    if (Source.FCollection == FCollection && FCollection != nullptr)
        if (const int Position = Source.GetRecentIndex(); Position >= 0) MoveInRecentList(Position);
}

void TdxBarItemLink::Assign(const TdxBarItemLink& Source) {
    Data = Source.Data;
    FUserCaption = Source.FUserCaption;
    if (Source.FUserGlyph) {
        if (!FUserGlyph) FUserGlyph = std::make_unique<pf::TBitmap>();
        FUserGlyph->Assign(*Source.FUserGlyph);
    } else {
        FUserGlyph.reset();
    }
    FUserPaintStyle = Source.FUserPaintStyle;
    FUserWidth = Source.FUserWidth;
    const TdxBarUserDefines Define = Source.FUserDefine;
    // The effective separator is taken, including one handed on from hidden links before the
    // source.
    const bool Group = Source.BeginGroup();
    const bool Shown = Source.FVisible;
    // A source with no item makes this link delete itself, and it is freed then.
    if (!Source.FItem) {
        // A link without item does not stay.
        FCollection->Delete(Index());
        return;
    }
    SetItem(Source.FItem);
    // Set directly, not through SetUserDefine, so the overrides copied above stay as they are and
    // no control is told.
    FUserDefine = Define;
    SetBeginGroup(Group);
    // Inside a list's Assign this only holds the value; the list applies it once every link
    // exists.
    SetVisible(Shown);
}

void TdxBarItemLink::DefinePublishedProperties(pc::TFiler& Filer) {
    // The last argument of each definition decides whether the property is written.
    pc::TPersistent::DefinePublishedProperties(Filer);
    Filer.DefineBoolean(
        "BeginGroup", FBeginGroup, [this](bool Value) { SetBeginGroup(Value); }, FBeginGroup);
    // Found once the whole form is read; a link left without one goes when its list is loaded.
    Filer.DefineReference(
        "Item", FItem,
        [this](pc::TComponent* Value) {
            // A reference to a component that is not a TdxBarItem is ignored.
            if (auto* Item = dynamic_cast<TdxBarItem*>(Value)) SetItem(Item);
        },
        FItem != nullptr);
    Filer.DefineBoolean(
        "MostRecentlyUsed", FMostRecentlyUsed, [this](bool Value) { SetMostRecentlyUsed(Value); },
        !FMostRecentlyUsed);
    Filer.DefineString(
        "UserCaption", FUserCaption, [this](const std::string& Value) { SetUserCaption(Value); },
        !FUserCaption.empty());
    Filer.DefineSet(
        "UserDefine", FUserDefine, dxBarUserDefineNames,
        [this](unsigned Value) { SetUserDefine(static_cast<TdxBarUserDefines>(Value)); },
        FUserDefine != 0);
    Filer.DefineBinaryProperty(
        "UserGlyph.Data",
        [this](pc::TStream& Stream) {
            pf::TBitmap Glyph;
            Glyph.LoadFromStream(Stream);
            SetUserGlyph(Glyph);
        },
        [this](pc::TStream& Stream) { FUserGlyph->SaveToStream(Stream); },
        FUserGlyph && !FUserGlyph->Empty());
    Filer.DefineEnum(
        "UserPaintStyle", FUserPaintStyle, dxBarPaintStyleNames,
        [this](int Value) { SetUserPaintStyle(static_cast<TdxBarPaintStyle>(Value)); },
        FUserPaintStyle != psStandard);
    Filer.DefineInteger(
        "UserWidth", FUserWidth, [this](int Value) { SetUserWidth(Value); }, FUserWidth != 0);
    // No default: always written, as the value that comes after loading.
    Filer.DefineBoolean(
        "Visible", FPendingVisibleSet ? FPendingVisible : FVisible,
        [this](bool Value) { SetVisible(Value); }, true);
}

// TdxBarItemLinks

TdxBarItemLinks::TdxBarItemLinks(TdxBarManager* Manager, TdxBarItemLinksOwner* Owner)
    : FBarManager(Manager), FOwner(Owner) {}

// The bar window is detached and told first. FDestroying then stops Delete from refreshing layout
// or calling Update as the links go from the end.
TdxBarItemLinks::~TdxBarItemLinks() {
    if (TCustomdxBarControl* Window = FBarControl) {
        FBarControl = nullptr;
        dxBarWindowServices().ItemLinksGoing(*Window);
    }
    FDestroying = true;
    while (!FItems.empty())
        Delete(Count() - 1);
}

TdxBarItemLink* TdxBarItemLinks::At(const std::vector<TdxBarItemLink*>& List, int Index) {
    // Null outside the range.
    if (Index < 0 || Index >= static_cast<int>(List.size())) return nullptr;
    return List[static_cast<std::size_t>(Index)];
}

bool TdxBarItemLinks::OwnerLoading() const {
    return FOwner && ComponentLoading(FOwner->LinksOwnerComponent());
}

bool TdxBarItemLinks::OwnerDestroying() const {
    // True while the list itself or its owner component is being destroyed.
    if (FDestroying) return true;
    pc::TComponent* C = FOwner ? FOwner->LinksOwnerComponent() : nullptr;
    return C && (C->ComponentState() & pc::csDestroying) != 0;
}

TdxBarItemLink* TdxBarItemLinks::Add() {
    FItems.push_back(std::make_unique<TdxBarItemLink>(this));
    TdxBarItemLink* Link = FItems.back().get();
    // OnItemLinkAdd is not fired while the manager loads.
    if (FBarManager && !FBarManager->IsLoading() && FBarManager->OnItemLinkAdd)
        FBarManager->OnItemLinkAdd(FBarManager, Link);
    Update();
    return Link;
}

TdxBarItemLink* TdxBarItemLinks::Add(TdxBarItem* Item) {
    TdxBarItemLink* Link = Add();
    try {
        Link->SetItem(Item);
    } catch (...) {
        Delete(Link->Index());
        throw;
    }
    return Link;
}

void TdxBarItemLinks::Delete(int Index) {
    // An index outside the range is ignored.
    if (Index < 0 || Index >= Count()) return;
    TdxBarItemLink* Link = Items(Index);
    if (FBarManager && !FBarManager->IsDestroying() && FBarManager->OnItemLinkDelete &&
        !Link->FDeleteHeard) {
        // The handler may change the list, a menu closing there may take this very link out:
        // it is then gone, and the one now at Index is another's that must stay.
        const std::unique_ptr<toolkit::base::TcxObjectLink> Alive =
            toolkit::base::cxAddObjectLink(Link);
        // FDeleteHeard tells the handler of each link's going only once, even when Delete is
        // entered again from inside the handler.
        Link->FDeleteHeard = true;
        try {
            FBarManager->OnItemLinkDelete(FBarManager, Link);
        } catch (...) {
            // The link stays: its going later is told again.
            if (Alive->Ref != nullptr) Link->FDeleteHeard = false;
            throw;
        }
        // The handler may have freed the link or moved others, so its index is looked up again.
        if (Alive->Ref == nullptr) return;
        Index = IndexOf(Link);
        if (Index < 0) return;
    }
    // The link leaves FItems before its destructor runs, so a walk of the list from its callbacks
    // does not meet a half-freed link.
    std::unique_ptr<TdxBarItemLink> Gone = std::move(FItems[static_cast<std::size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    Gone.reset();
    if (FDestroying) return;
    // An open window closes the gap the link leaves at once.
    if (TCustomdxBarControl* Window = FBarControl; Window && dxBarUnit().BarControlExists(Window) &&
                                                   !OwnerDestroying() &&
                                                   !(FBarManager && FBarManager->IsDestroying()))
        dxBarWindowServices().RefreshLayout(*Window);
    Update();
}

void TdxBarItemLinks::Clear() {
    // Deletes from the end, so each link's delete handler runs in turn.
    while (!FItems.empty())
        Delete(Count() - 1);
}

void TdxBarItemLinks::Move(int CurIndex, int NewIndex) {
    // Indices outside the range or equal ones are ignored. NewIndex is the final place: [A, B, C]
    // with Move(0, 2) gives [B, C, A].
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count() ||
        CurIndex == NewIndex)
        return;
    auto Moved = std::move(FItems[static_cast<std::size_t>(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(Moved));
    Update();
}

TdxBarItemLink* TdxBarItemLinks::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[static_cast<std::size_t>(Index)].get();
}

int TdxBarItemLinks::IndexOf(const TdxBarItemLink* Link) const {
    for (std::size_t I = 0; I < FItems.size(); ++I)
        if (FItems[I].get() == Link) return static_cast<int>(I);
    return -1;
}

void TdxBarItemLinks::RemoveFromRecent(TdxBarItemLink* Link) {
    // Despite the name, the link leaves all four derived lists.
    std::erase(FRecentItems, Link);
    std::erase(FAvailableItems, Link);
    std::erase(FCanVisibleItems, Link);
    std::erase(FVisibleItems, Link);
}

void TdxBarItemLinks::EndUpdate() {
    // A surplus EndUpdate is ignored, and Update runs once, when the outer level closes.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Update();
}

void TdxBarItemLinks::Update() {
    // Nothing is recomputed while an update is counted or while the owner is going.
    if (FUpdateCount > 0 || OwnerDestroying()) return;
    // The lists of their own (the toolbar list, the customising popups) are nobody's design.
    if (FOwner && FBarManager) FOwner->LinksDesignerModified(*FBarManager);
    RefreshVisibleLists();
    ContentsChanged();
    if (OnChange) OnChange();
}

void TdxBarItemLinks::ContentsChanged() {
    // A container's links are its contents: the menus that show them show them anew.
    if (FOwner == nullptr || OwnerLoading() || OwnerDestroying()) return;
    // Only its own: a menu's list of the copies it shows names the container as owner too, and
    // filling that is no change of the container.
    if (auto* Container = dynamic_cast<TdxBarContainerItem*>(FOwner->LinksOwnerSubItem());
        Container && &Container->ItemLinks() == this)
        Container->ItemsChanged();
}

// The lists are rebuilt in collection order. Available links have an item that is not hidden by a
// container and is actually visible (or the manager is in design mode). Can-visible links are also
// visible themselves. A count of -1 shows every can-visible link; any other count below 1 leaves
// the visible list empty. Otherwise the first FRecentItemCount can-visible links in recent order
// are taken and sorted back into menu order. Example: can-visible [A, B, C, D], recent [C, A, D,
// B] and a count of 2 give [A, C].
void TdxBarItemLinks::RefreshVisibleLists() {
    FAvailableItems.clear();
    FCanVisibleItems.clear();
    FVisibleItems.clear();
    const bool Design = FBarManager && FBarManager->IsDesigning();
    for (const auto& Owned : FItems) {
        TdxBarItemLink* Link = Owned.get();
        if (!Link->FItem || Link->HiddenByContainer) continue;
        if (!Design && !Link->FItem->ActuallyVisible()) continue;
        FAvailableItems.push_back(Link);
        if (Design || Link->FVisible) FCanVisibleItems.push_back(Link);
        if (Design || FRecentItemCount == -1) {
            if (Design || Link->FVisible) FVisibleItems.push_back(Link);
        }
    }
    if (Design || FRecentItemCount < 1) return;
    for (TdxBarItemLink* Link : FRecentItems) {
        if (static_cast<int>(FVisibleItems.size()) >= FRecentItemCount) break;
        if (std::find(FCanVisibleItems.begin(), FCanVisibleItems.end(), Link) !=
            FCanVisibleItems.end())
            FVisibleItems.push_back(Link);
    }
    std::sort(FVisibleItems.begin(), FVisibleItems.end(),
              [](const TdxBarItemLink* A, const TdxBarItemLink* B) {
                  return A->GetIndex() < B->GetIndex();
              });
}

void TdxBarItemLinks::SetRecentItemCount(int Value) {
    // Where recent items are not in effect, the count becomes -1 and every can-visible link shows.
    FPrevRecentItemCount = FRecentItemCount;
    FRecentItemCount = UseRecentItemsEffective() ? Value : -1;
    RefreshVisibleLists();
}

bool TdxBarItemLinks::UseRecentItemsEffective() const {
    // Recent items apply only to a manager that does not use the standard style.
    if (!FBarManager || !FBarManager->IsNotStandardStyle()) return false;
    // A sub-menu follows the window that opened it, up to the toolbar or popup menu the chain
    // of open menus hangs from: a bar that does not personalise does not in its menus either.
    const TdxBarItemLinks* Links = this;
    while (Links->FOwner && Links->FOwner->LinksOwnerKind() == TdxBarLinksOwnerKind::SubItem) {
        TdxBarWindowServices& Windows = dxBarWindowServices();
        const TCustomdxBarControl* Window = Links->FBarControl;
        const TCustomdxBarControl* Opener = Window ? Windows.ParentBarControl(*Window) : nullptr;
        // The climb stops at the first list not owned by a sub-item, or where the opening window
        // or its links are not known. The flag of that list decides.
        if (Opener == nullptr || Windows.WindowItemLinks(*Opener) == nullptr) break;
        Links = Windows.WindowItemLinks(*Opener);
    }
    return Links->UseRecentItems;
}

// The threshold is Min + MulDiv(Max - Min, 100 - percent, 100). With counts from 2 to 12 and 25
// percent, it is 2 + MulDiv(10, 75, 100) = 2 + 8 = 10.
int TdxBarItemLinks::GetRecentItemCount() const {
    if (!UseRecentItemsEffective() || FCanVisibleItems.empty()) return -1;
    int Min = FCanVisibleItems.front()->UseCount;
    int Max = Min;
    for (const TdxBarItemLink* Link : FCanVisibleItems) {
        Min = std::min(Min, Link->UseCount);
        Max = std::max(Max, Link->UseCount);
    }
    const int Threshold =
        Min + MulDiv(Max - Min, 100 - FBarManager->MostRecentItemsPercents(), 100);
    const int CanVisible = static_cast<int>(FCanVisibleItems.size());
    int Result = 0;
    // Searches back from the deepest recent place for the last own link at or above the threshold.
    // With counts [12, 3, 10, 2] in recent order, I = 2 qualifies, so 3 links show. A result equal
    // to the can-visible count gives -1, and none found gives 0.
    for (int I = std::min(CanVisible, RecentItemListCount()) - 1; I >= 0; --I) {
        const TdxBarItemLink* Link = FRecentItems[static_cast<std::size_t>(I)];
        if (Link->UseCount >= Threshold && Link->FCollection == this) {
            Result = I + 1;
            break;
        }
    }
    return Result == CanVisible ? -1 : Result;
}

void TdxBarItemLinks::UpdateActions() {
    // An update may change what the links show, and so the lists: the items are taken first.
    std::vector<TdxBarItem*> Items;
    // The distinct items that have action links are gathered first, since an update may change the
    // lists being walked.
    for (const auto& Link : FItems)
        if (TdxBarItem* Item = Link->FItem;
            Item && Item->ActionLink() &&
            std::find(Items.begin(), Items.end(), Item) == Items.end())
            Items.push_back(Item);
    for (TdxBarItem* Item : Items)
        if (TdxBarItemActionLink* ActionLink = Item->ActionLink()) ActionLink->Update();
}

bool TdxBarItemLinks::IsShortCut(pf::TShortCut ShortCut) {
    // A zero shortcut never matches. The actions are updated first, so the enabled states are
    // current.
    if (ShortCut == 0) return false;
    UpdateActions();
    // The links may change under a click: walk a copy.
    const std::vector<TdxBarItemLink*> Available = FAvailableItems;
    for (TdxBarItemLink* Link : Available) {
        TdxBarItem* Item = Link->FItem;
        if (!Item || !Item->Enabled()) continue;
        // A sub-item is searched through its own links and is never clicked itself.
        if (auto* Sub = dynamic_cast<TCustomdxBarSubItem*>(Item)) {
            if (Sub->ItemLinks().IsShortCut(ShortCut)) return true;
            continue;
        }
        // The first clickable, enabled item with the shortcut is clicked, and the search ends
        // there.
        if (Item->CanBeClicked() && Item->ShortCut() == ShortCut) {
            Item->Click();
            return true;
        }
        if (auto* Button = dynamic_cast<TdxBarButton*>(Item))
            if (Button->ButtonStyle() == bsDropDown && Button->DropDownLinks() &&
                Button->DropDownLinks()->IsShortCut(ShortCut))
                return true;
    }
    return false;
}

TdxBarItemLink* TdxBarItemLinks::FindAccel(std::uint16_t Key, pf::TShiftState Shift,
                                           const TdxBarItemLink* Start) const {
    // Alt is dropped, so Alt with a key is compared as the key alone.
    Shift &= ~pf::ssAlt;
    auto Matches = [&](const TdxBarItemLink* Link) {
        return Link->FItem && Link->FItem->HasAccessibleCaption(Link) && Link->IsAccel(Key, Shift);
    };
    // In a toolbar window only the links a key may select there take part, round from the
    // start link; elsewhere the links that may be shown, in menu order.
    std::vector<TdxBarItemLink*> Selectable;
    if (dxBarWindowServices().ToolbarSelectableLinks(*this, Selectable)) {
        const int Count = static_cast<int>(Selectable.size());
        const auto At = std::find(Selectable.begin(), Selectable.end(), Start);
        const int StartIndex =
            At == Selectable.end() ? -1 : static_cast<int>(At - Selectable.begin());
        // The search starts at the link after Start and wraps round, meeting Start last. A Start
        // that is not found gives -1, so the search begins at 0. With 4 links and Start at 2, it
        // checks 3, 0, 1 and 2.
        for (int Step = 1; Step <= Count; ++Step)
            if (TdxBarItemLink* Link = Selectable[(StartIndex + Step) % Count]; Matches(Link))
                return Link;
        return nullptr;
    }
    const int Count = CanVisibleItemCount();
    if (Count == 0) return nullptr;
    const int StartIndex = Start ? Start->GetIndex() : -1;
    // Adding Count keeps the sum non-negative: with StartIndex -1 and Step 1, (-1 + 1 + 4) % 4 =
    // 0.
    for (int Step = 1; Step <= Count; ++Step)
        if (TdxBarItemLink* Link = CanVisibleItems((StartIndex + Step + Count) % Count);
            Matches(Link))
            return Link;
    return nullptr;
}

bool TdxBarItemLinks::ContainsItem(const TdxBarItem* Item) const {
    for (const auto& Link : FItems)
        if (Link->HasItem(Item)) return true;
    return false;
}

void TdxBarItemLinks::WriteLinks(pc::TWriter& Writer) const {
    Writer.WriteCollectionOf(FItems);
}

void TdxBarItemLinks::ReadLinks(pc::TReader& Reader) {
    // The old links are cleared, and each entry read becomes a link added through Add.
    Clear();
    Reader.ReadCollection([this]() -> pc::TPersistent& { return *Add(); });
}

void TdxBarItemLinks::Loaded(bool ApplyVisible) {
    // Runs from the last link back, so the marked links that move to the top end there in menu
    // order.
    for (int I = Count() - 1; I >= 0; --I)
        if (Items(I)->FItem) Items(I)->UpdateMostRecentlyUsed();
    if (ApplyVisible)
        for (const auto& Link : FItems)
            Link->ApplyPendingVisible();
    // Stored recent places are applied from the smallest position up. Each is then cleared to -1,
    // so a later Loaded leaves the link where it is.
    for (int Position = 0; Position < Count(); ++Position)
        for (const auto& Link : FItems)
            if (Link->FStoredRecentIndex == Position) {
                Link->UseCount = Link->FStoredUseCount;
                Link->MoveInRecentList(Position);
                Link->FStoredRecentIndex = -1;
            }
}

void TdxBarItemLinks::CopyMostRecentlyUsed(const TdxBarItemLinks& Source) {
    // The flags are copied pair by pair, up to the shorter list. They are then ranked without
    // applying held visibility.
    for (int I = 0; I < std::min(Count(), Source.Count()); ++I)
        Items(I)->FMostRecentlyUsed = Source.Items(I)->FMostRecentlyUsed;
    Loaded(false);
    // This list's own links move ahead of other lists' links in the recent list, each group
    // keeping its order.
    std::stable_partition(FRecentItems.begin(), FRecentItems.end(),
                          [this](const TdxBarItemLink* L) { return L->FCollection == this; });
}

void TdxBarItemLinks::ClearItemRects() {
    for (const auto& Link : FItems)
        Link->ItemRect = {};
}

TdxBarItem* TdxBarItemLinks::SystemMenuItem() const {
    TdxBarItem* First = Count() > 0 ? Items(0)->FItem : nullptr;
    // The first link's item is returned only when the window services take it for the system-menu
    // item.
    return First && dxBarWindowServices().IsSystemMenuItem(*First) ? First : nullptr;
}

void TdxBarItemLinks::RestoreSystemMenuItem(TdxBarItem* Item) {
    // Nothing happens for null, or for an item that is first already. Otherwise the item is added
    // at the end and moved to the front.
    if (Item == nullptr || SystemMenuItem() == Item) return;
    Add(Item);
    Move(Count() - 1, 0);
}

void TdxBarItemLinks::Assign(const TdxBarItemLinks& Source) {
    if (&Source == this) return;
    // The maximised MDI child's system-menu entry is the frame's own, not the source's.
    TdxBarItem* SystemMenu = SystemMenuItem();
    // FInAssign makes link visibility held, not applied, while the links are rebuilt. The flag is
    // reset even when an exception passes.
    FInAssign = true;
    try {
        Clear();
        for (int I = 0; I < Source.Count(); ++I)
            Add()->Assign(*Source.Items(I));
    } catch (...) {
        FInAssign = false;
        throw;
    }
    FInAssign = false;
    // The held visibility is applied only once every link exists, so separators and recent lists
    // see the whole list.
    for (const auto& Link : FItems)
        Link->ApplyPendingVisible();
    RestoreSystemMenuItem(SystemMenu);
}

} // namespace toolkit::bars
