/*
 * Keeps one cached theme handle per class kind, tracks whether visual styles are active, and tells
 * registered notificators when the style changes. All state lives in one function-local static
 * unit created on first use: the handle table, the active flag, a receiver window and the
 * notificator list. The receiver and the list exist only when the theme library is loaded.
 * OpenTheme fills table slots lazily, and CloseTheme empties a slot but keeps its name. When the
 * receiver gets WM_THEMECHANGED, it closes every handle, rereads the active flag and calls the
 * notificators in registration order, stopping at the first one that throws.
 */
#include "toolkit/base/theme_manager.h"

#include "platform/core/message_loop.h"
#include "platform/core/text.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <exception>
#include <vector>

namespace toolkit::base {

namespace pg = platform::gdi;
using platform::core::TMessage;

namespace {

// Indexed by TdxThemeClassKind ordinal, so this order must match the enum: dxThemeClassName and
// the kind bit mask both go by ordinal.
const std::array<std::wstring, dxThemeClassKindCount> DefaultClassNames{
    L"Button",   L"Clock",    L"ComboBox",   L"Edit",     L"ExplorerBar",
    L"Header",   L"ListBox",  L"ListView",   L"Menu",     L"Page",
    L"Progress", L"Rebar",    L"ScrollBar",  L"Spin",     L"StartPanel",
    L"Status",   L"Tab",      L"TaskBand",   L"TaskBar",  L"ToolBar",
    L"ToolTip",  L"TrackBar", L"TrayNotify", L"TreeView", L"Window"};

// ClassName survives CloseTheme so that the next plain open reuses it; it is cleared only when an
// open fails.
struct TThemeEntry {
    HTHEME Handle = NullTheme;
    std::wstring ClassName;
};

// The unit: the theme table, the active flag, the receiver and the notificator list, from the
// first use to the end of the process.
struct TThemeManagerUnit {
    TThemeManagerUnit() {
        // Without the theme library the receiver and the list stay null. Notificators then skip
        // registering, and broadcasts return at once.
        if (!IsThemeLibraryLoaded()) return;
        Active = IsThemeActive() != 0;
        Receiver = std::make_unique<TdxThemeChangedEventReceiver>();
        Notificators = std::make_unique<std::vector<TdxThemeChangedNotificator*>>();
    }
    // Works on its own fields only: the unit is on its way out.
    ~TThemeManagerUnit() {
        if (!IsThemeLibraryLoaded()) return;
        Active = false;
        Receiver.reset();
        for (TThemeEntry& Entry : Table)
            if (Entry.Handle != NullTheme) CloseThemeData(Entry.Handle);
        Notificators.reset();
    }
    TThemeManagerUnit(const TThemeManagerUnit&) = delete;
    TThemeManagerUnit& operator=(const TThemeManagerUnit&) = delete;

    std::array<TThemeEntry, dxThemeClassKindCount> Table;
    bool Active = false;
    std::unique_ptr<TdxThemeChangedEventReceiver> Receiver;
    std::unique_ptr<std::vector<TdxThemeChangedNotificator*>> Notificators;
};

// Built on the first call from any function below and destroyed at process exit.
TThemeManagerUnit& Unit() {
    static TThemeManagerUnit TheUnit;
    return TheUnit;
}

// Upper-cases each wide character with towupper so that class names compare without case.
std::wstring UpperCase(const std::wstring& S) {
    std::wstring Result = S;
    std::transform(Result.begin(), Result.end(), Result.begin(),
                   [](wchar_t C) { return static_cast<wchar_t>(std::towupper(C)); });
    return Result;
}

void BroadcastThemeChanged() {
    auto* List = Unit().Notificators.get();
    // Null when the theme library is not loaded, since the unit never created the list.
    if (!List) return;
    // A listener may free notificators, its own included: each is called only while it is
    // still listed, and one that leaves makes the walk skip no other.
    const std::vector<TdxThemeChangedNotificator*> Snapshot = *List;
    for (TdxThemeChangedNotificator* Notificator : Snapshot) {
        if (std::find(List->begin(), List->end(), Notificator) == List->end()) continue;
        if (!Notificator->OnThemeChanged) continue;
        try {
            Notificator->OnThemeChanged();
        } catch (...) {
            // Hands the exception to the platform handler and ends the broadcast, so later
            // notificators do not hear this change.
            platform::core::HandleException(std::current_exception());
            return;
        }
    }
}

} // namespace

const std::wstring& dxThemeClassName(TdxThemeClassKind Kind) {
    // at throws std::out_of_range for an ordinal outside the table.
    return DefaultClassNames.at(static_cast<std::size_t>(Kind));
}

bool dxThemeActive() {
    return Unit().Active;
}

HTHEME OpenTheme(TdxThemeClassKind Kind, const std::wstring& ClassName) {
    // While styles are unavailable this returns NullTheme and leaves the table untouched.
    if (!AreVisualStylesAvailable()) return NullTheme;
    TThemeEntry& Entry = Unit().Table.at(static_cast<std::size_t>(Kind));
    if (Entry.Handle != NullTheme) {
        // If L"Explorer::Button" is cached, a request for L"EXPLORER::BUTTON" or for an empty name
        // returns the same handle, while L"Button" closes it and opens anew.
        if (ClassName.empty() || UpperCase(ClassName) == UpperCase(Entry.ClassName))
            return Entry.Handle;
        CloseTheme(Kind);
    }
    std::wstring Name = ClassName;
    // An empty request uses the remembered name, falling back to the kind's default. After
    // Explorer::Button is closed, OpenTheme(tcButton) therefore reopens Explorer::Button.
    if (Name.empty()) Name = Entry.ClassName.empty() ? dxThemeClassName(Kind) : Entry.ClassName;
    Entry.Handle = OpenThemeData(platform::core::NullHWnd, Name.c_str());
    if (Entry.Handle != NullTheme)
        Entry.ClassName = Name;
    else
        Entry.ClassName.clear();
    return Entry.Handle;
}

HRESULT CloseTheme(TdxThemeClassKind Kind) {
    // Returns 1 when the library is not loaded, 0 when the slot holds no handle, and otherwise the
    // library's result.
    if (!IsThemeLibraryLoaded()) return 1;
    TThemeEntry& Entry = Unit().Table.at(static_cast<std::size_t>(Kind));
    if (Entry.Handle == NullTheme) return 0;
    const HRESULT Result = CloseThemeData(Entry.Handle);
    // Only the handle is cleared; the slot's ClassName stays for the next open.
    Entry.Handle = NullTheme;
    return Result;
}

void CloseAllThemes() {
    for (int Kind = 0; Kind < dxThemeClassKindCount; ++Kind)
        CloseTheme(static_cast<TdxThemeClassKind>(Kind));
}

bool IsThemePartAvailable(TdxThemeClassKind Kind) {
    // Opens the kind as a side effect, so a true result leaves its handle cached.
    return dxThemeActive() && IsThemeLibraryLoaded() && OpenTheme(Kind) != NullTheme;
}

bool AreVisualStylesAvailable(TdxThemeClassKinds Kinds) {
    if (!dxThemeActive() || !IsThemeLibraryLoaded()) return false;
    // Walks the bits from ordinal 0 upward and returns at the first kind that fails to open; kinds
    // opened before it stay open.
    for (int Kind = 0; Kind < dxThemeClassKindCount; ++Kind)
        if ((Kinds & (1u << Kind)) && OpenTheme(static_cast<TdxThemeClassKind>(Kind)) == NullTheme)
            return false;
    return true;
}

TdxThemeChangedNotificator::TdxThemeChangedNotificator() {
    // Joins the list in construction order, which is the order the broadcast calls them in.
    // Without the library nothing is listed.
    if (auto* List = Unit().Notificators.get()) List->push_back(this);
}

TdxThemeChangedNotificator::~TdxThemeChangedNotificator() {
    // Leaving the list on destruction keeps dangling pointers out of it. A broadcast in progress
    // then skips this notificator through its membership check.
    if (auto* List = Unit().Notificators.get()) std::erase(*List, this);
}

TdxThemeChangedEventReceiver::TdxThemeChangedEventReceiver()
    : FWindow([this](TMessage& Message) { WndProc(Message); }) {}

void TdxThemeChangedEventReceiver::WndProc(TMessage& Message) {
    Message.Result = 0;
    if (Message.Msg != pg::WM_THEMECHANGED) return;
    // Handles are closed before the flag is reread and listeners are called, so a listener that
    // opens a theme gets a new handle under the new style.
    CloseAllThemes();
    Unit().Active = IsThemeActive() != 0;
    BroadcastThemeChanged();
}

TdxThemeChangedEventReceiver* dxThemeChangedEventReceiver() {
    return Unit().Receiver.get();
}

} // namespace toolkit::base
