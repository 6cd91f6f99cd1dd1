/*
 * Saves and restores a bar manager's layout either under a registry key or in a settings file: its
 * options, each bar's place and visibility, and the item links of bars and sub-items. Both targets
 * sit behind TLayoutStore, whose sections are registry subkeys or prefixed file sections, so the
 * shared save and load routines address sections only by name. Loading runs options first, then
 * bars, then sub-item links, all under a locked update. The registry fails a bar on a missing
 * value, while the file keeps current values. Dock sites are stored as dotted component-name paths
 * and resolved again on load.
 */
#include "toolkit/bars/model/dx_bar_storage.h"

#include "toolkit/bars/model/dx_bar.h"
#include "toolkit/bars/model/dx_bar_item.h"
#include "toolkit/bars/model/dx_bar_item_link.h"
#include "toolkit/bars/model/dx_bar_manager.h"
#include "toolkit/bars/model/dx_bar_sub_item.h"
#include "toolkit/bars/model/dx_bar_window_services.h"

#include "platform/core/exception.h"
#include "platform/core/mem_ini_file.h"
#include "platform/core/registry.h"
#include "platform/core/streams.h"
#include "platform/core/text.h"
#include "platform/forms/graphics.h"
#include "platform/forms/screen.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit::bars {

namespace pc = platform::core;
namespace pf = platform::forms;

namespace {

// A value that is missing, unreadable or out of its range, while a bar's values are applied.
struct TBarValueFailure {};

// What the two stores share: sections named by path, values read as text or numbers (nothing
// when missing or unreadable) and written by kind.
class TLayoutStore {
public:
    virtual ~TLayoutStore() = default;
    // The registry fails a bar on a missing value; the settings file reads defaults instead.
    virtual bool IsRegistry() const = 0;
    virtual bool SectionExists(const std::string& Section) = 0;
    virtual std::optional<std::string> ReadStr(const std::string& Section,
                                               const std::string& Name) = 0;
    virtual std::optional<int> ReadInt(const std::string& Section, const std::string& Name) = 0;
    // The UserDefine set: one binary byte in the registry, an integer in the settings file.
    virtual std::optional<int> ReadSet(const std::string& Section, const std::string& Name) = 0;
    virtual void BeginSection(const std::string& Section) = 0;
    virtual void WriteStr(const std::string& Name, const std::string& Value) = 0;
    virtual void WriteInt(const std::string& Name, int Value) = 0;
    virtual void WriteSet(const std::string& Name, int Value) = 0;
    // A glyph, as a bitmap stream: binary in the registry, its bytes in hexadecimal in the
    // settings file. Reading fails on a value that is missing or holds no bitmap.
    virtual void WriteGlyph(const std::string& Name, const pf::TBitmap& Glyph) = 0;
    virtual bool ReadGlyph(const std::string& Section, const std::string& Name,
                           pf::TBitmap& Glyph) = 0;
    void WriteBool(const std::string& Name, bool Value) { WriteInt(Name, Value ? 1 : 0); }
    // Where a bar's or sub-item's link k lies.
    virtual std::string LinkSection(const std::string& Owner, int K) const = 0;
};

// Reads go through Open, which remembers the last opened key, so consecutive reads of one section
// open it once. Any registry exception makes a read count as missing.
class TRegistryStore : public TLayoutStore {
public:
    bool IsRegistry() const override { return true; }
    bool SectionExists(const std::string& Section) override { return Reg.KeyExists(Section); }
    std::optional<std::string> ReadStr(const std::string& Section,
                                       const std::string& Name) override {
        try {
            if (Open(Section) && Reg.ValueExists(Name)) return Reg.ReadString(Name);
        } catch (const pc::ERegistryException&) {
        }
        return std::nullopt;
    }
    std::optional<int> ReadInt(const std::string& Section, const std::string& Name) override {
        try {
            if (Open(Section) && Reg.ValueExists(Name)) return Reg.ReadInteger(Name);
        } catch (const pc::ERegistryException&) {
        }
        return std::nullopt;
    }
    // Only the first byte of the binary value counts; an empty value reads as missing.
    std::optional<int> ReadSet(const std::string& Section, const std::string& Name) override {
        try {
            if (Open(Section) && Reg.ValueExists(Name)) {
                const std::vector<std::uint8_t> Bytes = Reg.ReadBinaryData(Name);
                if (!Bytes.empty()) return Bytes[0];
            }
        } catch (const pc::ERegistryException&) {
        }
        return std::nullopt;
    }
    // Creates the key if needed. If it cannot be opened, every write until the next BeginSection
    // is dropped. Recording it as the open section also lets a later read of that section skip
    // reopening it.
    void BeginSection(const std::string& Section) override {
        FWritable = Reg.OpenKey(Section, true);
        FOpenSection = FWritable ? Section : std::string();
    }
    void WriteStr(const std::string& Name, const std::string& Value) override {
        if (FWritable) Reg.WriteString(Name, Value);
    }
    void WriteInt(const std::string& Name, int Value) override {
        if (FWritable) Reg.WriteInteger(Name, Value);
    }
    void WriteSet(const std::string& Name, int Value) override {
        // Only the low eight bits of the set are kept.
        if (FWritable) Reg.WriteBinaryData(Name, {static_cast<std::uint8_t>(Value)});
    }
    void WriteGlyph(const std::string& Name, const pf::TBitmap& Glyph) override {
        if (!FWritable) return;
        pc::TMemoryStream Stream;
        Glyph.SaveToStream(Stream);
        Reg.WriteBinaryData(Name, Stream.Bytes());
    }
    bool ReadGlyph(const std::string& Section, const std::string& Name,
                   pf::TBitmap& Glyph) override {
        // Any exception from the stream or bitmap, not only the registry's, reads as no glyph.
        try {
            if (!Open(Section) || !Reg.ValueExists(Name)) return false;
            pc::TMemoryStream Stream(Reg.ReadBinaryData(Name));
            Glyph.LoadFromStream(Stream);
            return true;
        } catch (const pc::Exception&) {
            return false;
        }
    }
    std::string LinkSection(const std::string& Owner, int K) const override {
        return Owner + "\\ItemLink" + std::to_string(K);
    }

    pc::TRegistry Reg;

private:
    // A failed open forgets the cached section, so the next read of any section tries to open it
    // again.
    bool Open(const std::string& Section) {
        if (FOpenSection == Section) return true;
        FOpenSection.clear();
        if (!Reg.OpenKey(Section, false)) return false;
        FOpenSection = Section;
        return true;
    }
    std::string FOpenSection;
    bool FWritable = false;
};

class TIniStore : public TLayoutStore {
public:
    explicit TIniStore(const std::string& FileName) : Ini(FileName) {}
    bool IsRegistry() const override { return false; }
    bool SectionExists(const std::string& Section) override { return Ini.SectionExists(Section); }
    std::optional<std::string> ReadStr(const std::string& Section,
                                       const std::string& Name) override {
        if (!Ini.ValueExists(Section, Name)) return std::nullopt;
        return Ini.ReadString(Section, Name, "");
    }
    std::optional<int> ReadInt(const std::string& Section, const std::string& Name) override {
        if (!Ini.ValueExists(Section, Name)) return std::nullopt;
        // A value that is no number reads as missing: the default applies.
        const std::string Text = Ini.ReadString(Section, Name, "");
        // Converting with two different defaults tells a failure apart from a stored number. "12"
        // gives 12 both times, while "abc" gives 0 and then 1, so it reads as missing.
        const int Value = pc::StrToIntDef(Text, 0);
        if (Value != pc::StrToIntDef(Text, 1)) return std::nullopt;
        return Value;
    }
    std::optional<int> ReadSet(const std::string& Section, const std::string& Name) override {
        return ReadInt(Section, Name);
    }
    // Later writes go to the section named here.
    void BeginSection(const std::string& Section) override {
        FSection = Section;
        Ini.AddSection(Section);
    }
    void WriteStr(const std::string& Name, const std::string& Value) override {
        Ini.WriteString(FSection, Name, Value);
    }
    void WriteInt(const std::string& Name, int Value) override {
        Ini.WriteInteger(FSection, Name, Value);
    }
    void WriteSet(const std::string& Name, int Value) override { WriteInt(Name, Value); }
    // Each byte becomes two upper-case digits, high half first: the byte 200 becomes "C8".
    void WriteGlyph(const std::string& Name, const pf::TBitmap& Glyph) override {
        pc::TMemoryStream Stream;
        Glyph.SaveToStream(Stream);
        static constexpr char Digits[] = "0123456789ABCDEF";
        std::string Text;
        for (const std::uint8_t Byte : Stream.Bytes()) {
            Text += Digits[Byte >> 4];
            Text += Digits[Byte & 15];
        }
        WriteStr(Name, Text);
    }
    // An odd length or any character that is not a hexadecimal digit fails before a bitmap is
    // built. Lower-case digits are accepted too.
    bool ReadGlyph(const std::string& Section, const std::string& Name,
                   pf::TBitmap& Glyph) override {
        const std::optional<std::string> Text = ReadStr(Section, Name);
        if (!Text || Text->size() % 2 != 0) return false;
        std::vector<std::uint8_t> Bytes;
        Bytes.reserve(Text->size() / 2);
        for (std::size_t I = 0; I < Text->size(); I += 2) {
            const int High = HexDigit((*Text)[I]), Low = HexDigit((*Text)[I + 1]);
            if (High < 0 || Low < 0) return false;
            Bytes.push_back(static_cast<std::uint8_t>(High * 16 + Low));
        }
        try {
            pc::TMemoryStream Stream(std::move(Bytes));
            Glyph.LoadFromStream(Stream);
            return true;
        } catch (const pc::Exception&) {
            return false;
        }
    }
    // In the file, link sections sit beside their owner's section, joined with a dot; the registry
    // nests them as subkeys instead.
    std::string LinkSection(const std::string& Owner, int K) const override {
        return Owner + ".ItemLink" + std::to_string(K);
    }

    pc::TMemIniFile Ini;

private:
    static int HexDigit(char C) {
        if (C >= '0' && C <= '9') return C - '0';
        if (C >= 'A' && C <= 'F') return C - 'A' + 10;
        if (C >= 'a' && C <= 'f') return C - 'a' + 10;
        return -1;
    }
    std::string FSection;
};

// Links are stored by the name of their item's component. An item without a named component yields
// an empty name, which SaveLinks skips.
std::string ItemName(const TdxBarManager& Manager, const TdxBarItem* Item) {
    const int Index = Item ? Manager.IndexOfItem(Item) : -1;
    const pc::TComponent* Component = Manager.GetItemComponent(Index);
    return Component ? Component->Name : std::string();
}

// Use counts and recent positions are kept only when the manager's style is not the standard one
// and the links use recent items, on save and load alike.
bool UsesRecent(const TdxBarManager& Manager, const TdxBarItemLinks& Links) {
    return Manager.IsNotStandardStyle() && Links.UseRecentItems;
}

// ItemLinkCount counts every link, skipped ones too, and each link keeps its own index K in its
// section name, so a skipped link leaves a gap that LoadLinks steps over. Example: three links
// whose middle item has no name write ItemLink0 and ItemLink2 with a count of 3.
void SaveLinks(TdxBarManager& Manager, TLayoutStore& Store, const std::string& Section,
               TdxBarItemLinks& Links, bool OfBar) {
    Store.BeginSection(Section);
    Store.WriteInt("ItemLinkCount", Links.Count());
    for (int K = 0; K < Links.Count(); ++K) {
        TdxBarItemLink& Link = *Links.Items(K);
        const std::string Name = ItemName(Manager, Link.Item());
        if (Name.empty()) continue;
        Store.BeginSection(Store.LinkSection(Section, K));
        Store.WriteStr("ItemName", Name);
        Store.WriteBool("BeginGroup", Link.BeginGroup());
        const TdxBarUserDefines Defines = Link.UserDefine();
        Store.WriteSet("UserDefine", Defines);
        if (Defines & dxUserDefineBit(udCaption)) Store.WriteStr("UserCaption", Link.UserCaption());
        // The glyph goes with its flag in both stores, or the flag would come back naming a
        // picture the store does not have: a link whose own glyph is none keeps showing none.
        if (Defines & dxUserDefineBit(udGlyph)) {
            const pf::TBitmap None;
            Store.WriteGlyph("UserGlyph", Link.UserGlyph() ? *Link.UserGlyph() : None);
        }
        if (Defines & dxUserDefineBit(udPaintStyle))
            Store.WriteInt("UserPaintStyle", Link.UserPaintStyle());
        if (Defines & dxUserDefineBit(udWidth)) Store.WriteInt("UserWidth", Link.UserWidth());
        if (OfBar) Store.WriteBool("Visible", Link.Visible());
        if (UsesRecent(Manager, Links)) {
            Store.WriteInt("UseCount", Link.UseCount);
            Store.WriteInt("RecentIndex", Link.GetRecentIndex());
        }
    }
}

// Replaces the links with the stored ones. A link is left out when its section is missing, its
// item name is empty or unknown to the manager, or Add refuses it, so the result may be shorter
// than the count. A count below zero or above MaxStoredLinkCount loads no links at all.
void LoadLinks(TdxBarManager& Manager, TLayoutStore& Store, const std::string& Section,
               TdxBarItemLinks& Links, bool OfBar) {
    Links.Clear();
    int Count = Store.ReadInt(Section, "ItemLinkCount").value_or(0);
    if (Count < 0 || Count > MaxStoredLinkCount) Count = 0;
    const bool Recent = UsesRecent(Manager, Links);
    for (int K = 0; K < Count; ++K) {
        const std::string LinkSection = Store.LinkSection(Section, K);
        if (!Store.SectionExists(LinkSection)) continue;
        const std::string Name = Store.ReadStr(LinkSection, "ItemName").value_or("");
        TdxBarItem* Item = Name.empty() ? nullptr : Manager.GetItemByName(Name);
        if (!Item) continue;
        TdxBarItemLink* Link = nullptr;
        try {
            Link = Links.Add(Item);
        } catch (const pc::Exception&) {
            continue; // an item that would hold its own owner
        }
        Link->SetBeginGroup(Store.ReadInt(LinkSection, "BeginGroup").value_or(0) != 0);
        // Only the four bits of the set.
        const int Defines = Store.ReadSet(LinkSection, "UserDefine").value_or(0) & 0x0F;
        if (Defines & dxUserDefineBit(udCaption))
            Link->SetUserCaption(Store.ReadStr(LinkSection, "UserCaption").value_or(""));
        // A glyph that is missing or no bitmap leaves the item's own.
        if (Defines & dxUserDefineBit(udGlyph)) {
            pf::TBitmap Glyph;
            if (Store.ReadGlyph(LinkSection, "UserGlyph", Glyph)) Link->SetUserGlyph(Glyph);
        }
        if (Defines & dxUserDefineBit(udPaintStyle)) {
            const int Style = Store.ReadInt(LinkSection, "UserPaintStyle").value_or(0);
            // A paint style outside psStandard..psCaptionGlyph is ignored and leaves the link's
            // style unset.
            if (Style >= psStandard && Style <= psCaptionGlyph)
                Link->SetUserPaintStyle(static_cast<TdxBarPaintStyle>(Style));
        }
        if (Defines & dxUserDefineBit(udWidth))
            Link->SetUserWidth(Store.ReadInt(LinkSection, "UserWidth").value_or(100));
        if (OfBar)
            if (const std::optional<int> Visible = Store.ReadInt(LinkSection, "Visible"))
                Link->SetPendingVisible(*Visible != 0);
        if (Recent) {
            // Negative use counts become 0. Recent indexes must run from -1 (none) to one below
            // the stored count; anything else becomes -1.
            const int UseCount = std::max(0, Store.ReadInt(LinkSection, "UseCount").value_or(0));
            int RecentIndex = Store.ReadInt(LinkSection, "RecentIndex").value_or(-1);
            if (RecentIndex < -1 || RecentIndex >= Count) RecentIndex = -1;
            Link->SetStoredRecent(RecentIndex, UseCount);
        }
    }
    Links.Loaded(true);
}

// The six options and the bar count. Ordinals outside their enumeration keep the option.
void SaveMain(TdxBarManager& Manager, TLayoutStore& Store, const std::string& Section) {
    Store.BeginSection(Section);
    if (Manager.IsNotStandardStyle()) {
        Store.WriteBool("MenusShowRecentItemsFirst", Manager.MenusShowRecentItemsFirst());
        Store.WriteBool("ShowFullMenusAfterDelay", Manager.ShowFullMenusAfterDelay());
    }
    Store.WriteBool("LargeIcons", Manager.LargeIcons());
    Store.WriteInt("MenuAnimations", Manager.MenuAnimations());
    Store.WriteBool("ShowHint", Manager.ShowHint());
    Store.WriteBool("ShowShortCutInHint", Manager.ShowShortCutInHint());
    Store.WriteInt("BarCount", Manager.Bars()->Count());
}

// Each option keeps its current value when the store lacks it or cannot read it. BarCount in the
// same section is read by LoadBars, not here.
void LoadMain(TdxBarManager& Manager, TLayoutStore& Store, const std::string& Section) {
    const auto Flag = [&](const char* Name, bool Current) {
        const std::optional<int> Value = Store.ReadInt(Section, Name);
        return Value ? *Value != 0 : Current;
    };
    if (Manager.IsNotStandardStyle()) {
        Manager.SetMenusShowRecentItemsFirst(
            Flag("MenusShowRecentItemsFirst", Manager.MenusShowRecentItemsFirst()));
        Manager.SetShowFullMenusAfterDelay(
            Flag("ShowFullMenusAfterDelay", Manager.ShowFullMenusAfterDelay()));
    }
    Manager.SetLargeIcons(Flag("LargeIcons", Manager.LargeIcons()));
    if (const std::optional<int> Animations = Store.ReadInt(Section, "MenuAnimations"))
        if (*Animations >= maNone && *Animations <= maFade)
            Manager.SetMenuAnimations(static_cast<TdxBarMenuAnimations>(*Animations));
    Manager.SetShowHint(Flag("ShowHint", Manager.ShowHint()));
    Manager.SetShowShortCutInHint(Flag("ShowShortCutInHint", Manager.ShowShortCutInHint()));
}

// Dock sites are written as name paths, and only when the bar has one. On load a missing path
// reads as empty, which finds no site.
void SaveBar(TdxBarManager& Manager, TLayoutStore& Store, const std::string& Section, TdxBar& Bar) {
    Store.BeginSection(Section);
    const pc::TComponent* Form = Manager.Form();
    Store.WriteStr("Caption", Bar.Caption());
    if (Bar.DockedDockControl())
        Store.WriteStr(
            "DockedDockControl",
            GetComponentNamePath(
                dxBarWindowServices().PlacedDockSiteComponent(*Bar.DockedDockControl()), Form));
    Store.WriteInt("DockedDockingStyle", Bar.DockedDockingStyle);
    Store.WriteInt("DockedLeft", Bar.DockedLeft());
    Store.WriteInt("DockedTop", Bar.DockedTop());
    Store.WriteBool("OneOnRow", Bar.OneOnRow);
    Store.WriteInt("Row", Bar.Row());
    Store.WriteInt("FloatLeft", Bar.FloatLeft());
    Store.WriteInt("FloatTop", Bar.FloatTop());
    Store.WriteInt("FloatClientWidth", Bar.FloatClientWidth());
    Store.WriteInt("FloatClientHeight", Bar.FloatClientHeight());
    if (Bar.DockControl())
        Store.WriteStr(
            "DockControl",
            GetComponentNamePath(dxBarWindowServices().PlacedDockSiteComponent(*Bar.DockControl()),
                                 Form));
    Store.WriteInt("DockingStyle", Bar.DockingStyle());
    Store.WriteBool("Visible", Bar.Visible());
    SaveLinks(Manager, Store, Section, Bar.ItemLinks(), true);
}

// Applies a bar's stored values in the order of the table; TBarValueFailure or an exception
// leaves the rest unread.
void ApplyBar(TdxBarManager& Manager, TLayoutStore& Store, const std::string& Section, TdxBar& Bar,
              int BarCount) {
    // With the registry, a missing caption, number or visibility fails the bar. With the settings
    // file, the bar keeps its current value.
    const bool Strict = Store.IsRegistry();
    const auto Int = [&](const char* Name, int Current) {
        const std::optional<int> Value = Store.ReadInt(Section, Name);
        if (!Value && Strict) throw TBarValueFailure{};
        return Value.value_or(Current);
    };
    // A docking-style ordinal outside dsNone..dsBottom fails the bar in either store.
    const auto Style = [&](const char* Name, TdxBarDockingStyle Current) {
        const int Value = Int(Name, Current);
        if (Value < dsNone || Value > dsBottom) throw TBarValueFailure{};
        return static_cast<TdxBarDockingStyle>(Value);
    };
    // A missing path becomes an empty one and so clears the site. A path naming something that is
    // not a dock site throws from FindDockControlByPath.
    const auto Site = [&](const char* Name) {
        const std::optional<std::string> Path = Store.ReadStr(Section, Name);
        return FindDockControlByPath(Manager, Path.value_or(""));
    };
    const std::optional<std::string> Caption = Store.ReadStr(Section, "Caption");
    if (!Caption && Strict) throw TBarValueFailure{};
    if (Caption) Bar.SetCaption(*Caption);
    Bar.SetDockedDockControl(Site("DockedDockControl"));
    Bar.DockedDockingStyle = Style("DockedDockingStyle", Bar.DockedDockingStyle);
    Bar.SetDockedLeft(Int("DockedLeft", Bar.DockedLeft()));
    Bar.SetDockedTop(Int("DockedTop", Bar.DockedTop()));
    Bar.OneOnRow = Int("OneOnRow", Bar.OneOnRow) != 0;
    // The row is kept between 0 and BarCount, the number of bars LoadBars expects. For example,
    // with 4 expected bars a stored row of 9 becomes 4.
    Bar.SetRow(std::clamp(Int("Row", Bar.Row()), 0, BarCount));
    Bar.SetFloatLeft(Int("FloatLeft", Bar.FloatLeft()));
    Bar.SetFloatTop(Int("FloatTop", Bar.FloatTop()));
    // Floating sizes below zero become zero.
    Bar.SetFloatClientWidth(std::max(0, Int("FloatClientWidth", Bar.FloatClientWidth())));
    Bar.SetFloatClientHeight(std::max(0, Int("FloatClientHeight", Bar.FloatClientHeight())));
    TdxBarDockControl* DockControl = Site("DockControl");
    const TdxBarDockingStyle CurrentStyle = Bar.DockingStyle();
    // The site is the bar's before its style is read: a style that fails leaves the bar shown
    // there, as every value before the failing one holds.
    Bar.SetDockControl(DockControl);
    // The style is read, and may fail the bar, even when a site was found, but it is applied only
    // when there is no site.
    const TdxBarDockingStyle DockingStyle = Style("DockingStyle", CurrentStyle);
    if (!DockControl) Bar.SetDockingStyle(DockingStyle);
    const std::optional<int> Visible = Store.ReadInt(Section, "Visible");
    if (!Visible && Strict) throw TBarValueFailure{};
    // The new place is no docking-style change the program should hear of.
    TdxBarEvent Notify = std::move(Manager.OnBarDockingStyleChange);
    Manager.OnBarDockingStyleChange = nullptr;
    // The handler is put back whether SetVisible returns or throws.
    try {
        Bar.SetVisible(Visible.value_or(0) != 0);
    } catch (...) {
        Manager.OnBarDockingStyleChange = std::move(Notify);
        throw;
    }
    Manager.OnBarDockingStyleChange = std::move(Notify);
}

// A missing, negative or too large bar count loads nothing and leaves every bar as it is.
// Otherwise all existing bars are hidden first, so bars without a stored section stay hidden, and
// each stored bar is rebuilt from its section.
void LoadBars(TdxBarManager& Manager, TLayoutStore& Store, const std::string& MainSection,
              const std::string& BarPrefix) {
    std::optional<int> Stored = Store.ReadInt(MainSection, "BarCount");
    if (!Stored || *Stored < 0 || *Stored > MaxStoredBarCount) return;
    const int BarCount = *Stored;
    TdxBars& Bars = *Manager.Bars();
    // In the registry a bar is present when its key exists. In the file it is present when its Row
    // reads as a number above -1000, the default used when Row is missing.
    const auto Present = [&](const std::string& Section) {
        return Store.IsRegistry() ? Store.SectionExists(Section)
                                  : Store.ReadInt(Section, "Row").value_or(-1000) > -1000;
    };
    // The stored count may name bars that have no section: rows are clamped to the bars there
    // will be, known only once every section has been looked for.
    int Loaded = Bars.Count();
    // Example: two bars exist, the count is 5 and sections are stored for bars 0, 1 and 3. The
    // scan from 4 down stops at 3, so Loaded is 4 and rows are clamped to 0..4. With no stored
    // section above the existing bars, Loaded stays at their count.
    for (int I = BarCount - 1; I >= Loaded; --I)
        if (Present(BarPrefix + std::to_string(I))) {
            Loaded = I + 1;
            break;
        }
    for (int I = 0; I < Bars.Count(); ++I)
        Bars.Items(I)->SetVisible(false);
    for (int I = 0; I < BarCount; ++I) {
        const std::string Section = BarPrefix + std::to_string(I);
        if (!Present(Section)) continue;
        // Bars are added up to index I, so a gap in the stored sections still gets a bar in its
        // place, which stays hidden.
        while (Bars.Count() < I + 1)
            Bars.Add();
        TdxBar& Bar = *Bars.Items(I);
        // Links are loaded before the bar's values, so they hold even when ApplyBar fails
        // part-way.
        LoadLinks(Manager, Store, Section, Bar.ItemLinks(), true);
        try {
            ApplyBar(Manager, Store, Section, Bar, Loaded);
        } catch (const TBarValueFailure&) {
            Bar.SetVisible(true);
        } catch (const pc::Exception&) {
            Bar.SetVisible(true);
        }
    }
}

// Sub-items are matched to sections by their component's name. Unnamed sub-items, and those
// without a stored section, keep their links.
void LoadSubItems(TdxBarManager& Manager, TLayoutStore& Store, const std::string& Prefix) {
    for (int I = 0; I < Manager.GetItemCount(); ++I) {
        auto* SubItem = dynamic_cast<TCustomdxBarSubItem*>(Manager.GetItem(I));
        const pc::TComponent* Component = Manager.GetItemComponent(I);
        if (!SubItem || Component->Name.empty()) continue;
        const std::string Section = Prefix + Component->Name;
        if (Store.SectionExists(Section))
            LoadLinks(Manager, Store, Section, SubItem->ItemLinks(), false);
    }
}

// Only named sub-items are saved, each under the prefix followed by its component's name.
void SaveSubItems(TdxBarManager& Manager, TLayoutStore& Store, const std::string& Prefix) {
    for (int I = 0; I < Manager.GetItemCount(); ++I) {
        auto* SubItem = dynamic_cast<TCustomdxBarSubItem*>(Manager.GetItem(I));
        const pc::TComponent* Component = Manager.GetItemComponent(I);
        if (SubItem && !Component->Name.empty())
            SaveLinks(Manager, Store, Prefix + Component->Name, SubItem->ItemLinks(), false);
    }
}

// "\" in front, one trailing "\" off.
std::string RegistryKey(std::string Path) {
    // Example: "Layouts\Main\" becomes "\Layouts\Main", and an empty path becomes "\".
    if (Path.empty() || Path.front() != '\\') Path.insert(Path.begin(), '\\');
    if (Path.size() > 1 && Path.back() == '\\') Path.pop_back();
    return Path;
}

// Each section name starts with the form's name and then the manager's own, which keeps one
// manager's sections apart from another's in the same file.
std::string IniPrefix(const TdxBarManager& Manager) {
    return Manager.Form()->Name + "." + Manager.Name + ".";
}

// Painting waits until the whole layout is in place.
class TLockedUpdate {
public:
    explicit TLockedUpdate(TdxBarManager& Manager)
        : FManager(Manager), FPrevious(Manager.LockUpdate()) {
        FManager.SetLockUpdate(true);
    }
    ~TLockedUpdate() { FManager.SetLockUpdate(FPrevious); }
    TLockedUpdate(const TLockedUpdate&) = delete;
    TLockedUpdate& operator=(const TLockedUpdate&) = delete;

private:
    TdxBarManager& FManager;
    bool FPrevious;
};

} // namespace

// A null component gives an empty path, and one owned directly by the form gives its bare name.
// Example: site Dock1 owned by Frame1, owned by the manager's form Form1, whose owner has no name,
// gives "Form1.Frame1.Dock1".
std::string GetComponentNamePath(const pc::TComponent* Component, const pc::TComponent* Form) {
    if (!Component) return {};
    std::string Path = Component->Name;
    if (Component->Owner() == Form) return Path;
    // Every named owner up to the first without a name, the manager's form too when the climb
    // passes it: reading takes the first name for a form, so a holder inside the manager's form
    // must come after that form's name.
    for (const pc::TComponent* Owner = Component->Owner(); Owner && !Owner->Name.empty();
         Owner = Owner->Owner())
        Path = Owner->Name + "." + Path;
    return Path;
}

namespace {

// Walks the path one dot-separated name at a time, matching each name without regard to case among
// the current component's own components. An empty name or a step not found ends in null. For
// example, "Frame1.Dock1" finds Frame1 under Root, then Dock1 under Frame1.
pc::TComponent* FindNested(pc::TComponent* Root, const std::string& Path) {
    pc::TComponent* Current = Root;
    std::size_t Start = 0;
    while (Current) {
        const std::size_t Dot = Path.find('.', Start);
        const std::string Name = Path.substr(Start, Dot == std::string::npos ? Dot : Dot - Start);
        pc::TComponent* Found = nullptr;
        for (int I = 0; I < Current->ComponentCount() && !Found; ++I)
            if (!Name.empty() && pc::SameText(Current->Components(I)->Name, Name))
                Found = Current->Components(I);
        if (Dot == std::string::npos) return Found;
        Current = Found;
        Start = Dot + 1;
    }
    return nullptr;
}

} // namespace

// With a dot, the first name is a form looked for among the screen's forms, and the rest is found
// inside it; forms sharing that name are tried in turn. Without a dot, the path names a direct
// component of the manager's form. A component found that is not a placed dock site throws, which
// fails the bar being loaded.
TdxBarDockControl* FindDockControlByPath(const TdxBarManager& Manager, const std::string& Path) {
    if (Path.empty()) return nullptr;
    pc::TComponent* Found = nullptr;
    if (const std::size_t Dot = Path.find('.'); Dot != std::string::npos) {
        const std::string FormName = Path.substr(0, Dot);
        for (int I = 0; I < pf::Screen().FormCount() && !Found; ++I)
            if (pc::SameText(pf::Screen().Forms(I)->Name, FormName))
                Found = FindNested(pf::Screen().Forms(I), Path.substr(Dot + 1));
    } else {
        Found = FindNested(Manager.Form(), Path);
    }
    if (!Found) return nullptr;
    TdxBarDockControl* Site = dxBarWindowServices().PlacedDockSiteOf(Found);
    if (!Site) throw pc::Exception("Invalid class typecast");
    return Site;
}

// Nothing is saved when the key can neither be opened nor created. Every subkey is deleted first,
// so bars and sub-items that no longer exist leave nothing behind. The options are then written as
// values of the key itself, each bar under Bar plus its index, and each sub-item under SubItem_
// plus its name.
void TdxBarManager::SaveToRegistry(const std::string& ARegistryPath) {
    TRegistryStore Store;
    const std::string Key = RegistryKey(ARegistryPath);
    if (!Store.Reg.OpenKey(Key, true)) return;
    // Two levels: bars and sub-items, and their links.
    for (const std::string& Name : Store.Reg.GetKeyNames())
        Store.Reg.DeleteKey(Key + "\\" + Name);
    Store.Reg.CloseKey();
    SaveMain(*this, Store, Key);
    for (int I = 0; I < FBars->Count(); ++I)
        SaveBar(*this, Store, Key + "\\Bar" + std::to_string(I), *FBars->Items(I));
    SaveSubItems(*this, Store, Key + "\\SubItem_");
    Store.Reg.CloseKey();
    try {
        // A failed flush is ignored, so the caller is not told whether the layout reached the
        // registry.
        Store.Reg.Flush();
    } catch (const pc::Exception&) {
        // Registry write failures skip silently.
    }
}

// A missing key leaves the layout untouched. The lock holds until all three steps are done and is
// released even if one of them throws.
void TdxBarManager::LoadFromRegistry(const std::string& ARegistryPath) {
    TRegistryStore Store;
    const std::string Key = RegistryKey(ARegistryPath);
    if (!Store.Reg.KeyExists(Key)) return;
    TLockedUpdate Lock(*this);
    LoadMain(*this, Store, Key);
    LoadBars(*this, Store, Key, Key + "\\Bar");
    LoadSubItems(*this, Store, Key + "\\SubItem_");
}

// An empty file name does nothing. This manager's sections, matched by prefix without regard to
// case, are erased before writing, so removed bars and sub-items leave no stale sections while
// other managers' sections stay. The file is written once, at the end.
void TdxBarManager::SaveToIniFile(const std::string& AIniFileName) {
    if (AIniFileName.empty()) return;
    TIniStore Store(AIniFileName);
    const std::string Prefix = IniPrefix(*this);
    for (const std::string& Section : Store.Ini.ReadSections())
        if (Section.size() >= Prefix.size() &&
            pc::SameText(Section.substr(0, Prefix.size()), Prefix))
            Store.Ini.EraseSection(Section);
    SaveMain(*this, Store, Prefix + "Main");
    for (int I = 0; I < FBars->Count(); ++I)
        SaveBar(*this, Store, Prefix + "Bar" + std::to_string(I), *FBars->Items(I));
    SaveSubItems(*this, Store, Prefix + "SubItem_");
    Store.Ini.UpdateFile();
}

// An empty file name does nothing. The Main section carries both the options and BarCount, so it
// is passed to LoadMain and LoadBars alike.
void TdxBarManager::LoadFromIniFile(const std::string& AIniFileName) {
    if (AIniFileName.empty()) return;
    TIniStore Store(AIniFileName);
    const std::string Prefix = IniPrefix(*this);
    TLockedUpdate Lock(*this);
    LoadMain(*this, Store, Prefix + "Main");
    LoadBars(*this, Store, Prefix + "Main", Prefix + "Bar");
    LoadSubItems(*this, Store, Prefix + "SubItem_");
}

} // namespace toolkit::bars
