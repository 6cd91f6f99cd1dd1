/*
 * Converts shortcut codes to and from text, and builds a code from a key-down message. KeyToText
 * names a key by rule (letters, digits, F and Num keys) or from the table. ShortCutToText puts
 * modifier prefixes before that name. TextToShortCut strips the prefixes, then tries every key
 * from 0x08 to 0xFF for a name that matches without regard to case.
 */
#include "platform/forms/shortcuts.h"

#include "platform/win/input_state.h"

#include <array>
#include <cctype>
#include <utility>

namespace platform::forms {

namespace {

struct KeyName {
    std::uint16_t key;
    const char* name;
};

// The keys whose names are the class library's own; letters, digits and function keys are
// named by rule below. The others carry the names of the keyboard's (US) key caps.
constexpr std::array<KeyName, 35> kKeyNames{{
    {0x08, "BkSp"},  {0x09, "Tab"},   {0x0D, "Enter"},    {0x1B, "Esc"},         {0x20, "Space"},
    {0x21, "PgUp"},  {0x22, "PgDn"},  {0x23, "End"},      {0x24, "Home"},        {0x25, "Left"},
    {0x26, "Up"},    {0x27, "Right"}, {0x28, "Down"},     {0x2D, "Ins"},         {0x2E, "Del"},
    {0x6A, "Num *"}, {0x6B, "Num +"}, {0x6D, "Num -"},    {0x6E, "Num Del"},     {0x6F, "Num /"},
    {0x13, "Pause"}, {0x2C, "Print"}, {0x90, "Num Lock"}, {0x91, "Scroll Lock"}, {0xBA, ";"},
    {0xBB, "="},     {0xBC, ","},     {0xBD, "-"},        {0xBE, "."},           {0xBF, "/"},
    {0xC0, "`"},     {0xDB, "["},     {0xDC, "\\"},       {0xDD, "]"},           {0xDE, "'"},
}};

// Letter and digit keys share their character's code, so they name themselves. For example, 0x72
// gives 0x72 - 0x70 + 1 = 3, so "F3", and 0x65 gives "Num 5". Any other unlisted key gives empty
// text.
std::string KeyToText(std::uint16_t key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x70 + 1);
    if (key >= 0x60 && key <= 0x69) return "Num " + std::to_string(key - 0x60);
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    return {};
}

// Casts to unsigned char before toupper, because toupper is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Strips one modifier prefix ("Ctrl+") off text; false when text does not start with it.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    // The strict "<=" requires something to remain after the prefix. Text of just "Ctrl+" is left
    // whole, matches no key name and yields scNone.
    if (text.size() <= prefix.size() || !SameText(text.substr(0, prefix.size()), prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

TShortCut ShortCut(std::uint16_t Key, TShortCut Shift) {
    // A key with high-byte bits would overlap the modifier bits, so it is refused.
    if (Key & 0xFF00) return scNone;
    // For example, 'S' (0x53) with scCtrl gives 0x4053.
    return static_cast<TShortCut>(Key | Shift);
}

void ShortCutToKey(TShortCut ShortCut, std::uint16_t& Key, TShortCut& Shift) {
    Key = ShortCut & 0xFF;
    // Only the three modifier bits are kept; any other high bits are dropped.
    Shift = ShortCut & (scShift | scCtrl | scAlt);
}

std::string ShortCutToText(TShortCut ShortCut) {
    std::string name = KeyToText(ShortCut & 0xFF);
    // A key with no name gives empty text even when modifiers are set.
    if (name.empty()) return {};
    std::string result;
    if (ShortCut & scShift) result += "Shift+";
    if (ShortCut & scCtrl) result += "Ctrl+";
    if (ShortCut & scAlt) result += "Alt+";
    return result + name;
}

TShortCut TextToShortCut(std::string_view Text) {
    TShortCut shift = 0;
    // Passes repeat until one strips nothing, which allows prefixes in any order. "Alt+Ctrl+Del"
    // loses "Alt+" in the first pass and "Ctrl+" in the second, leaving "Del" with scCtrl | scAlt.
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, flag] :
             {std::pair<std::string_view, TShortCut>{"Shift+", scShift},
              {"Ctrl+", scCtrl},
              {"Alt+", scAlt}})
            if (TakePrefix(Text, prefix)) {
                shift |= flag;
                more = true;
            }
    }
    if (Text.empty()) return scNone;
    // The first key whose name matches wins. "Del" and "Num Del" are different names, so each
    // keeps its own key.
    for (unsigned key = 0x08; key <= 0xFF; ++key) {
        const std::string name = KeyToText(static_cast<std::uint16_t>(key));
        if (!name.empty() && SameText(name, Text))
            return ShortCut(static_cast<std::uint16_t>(key), shift);
    }
    return scNone;
}

TShortCut KeyMessageShortCut(const core::TMessage& Message) {
    // Only the low byte of wParam is the key. A zero key means the message carries none.
    const auto Key = static_cast<TShortCut>(Message.WParam & 0xFF);
    if (Key == 0) return scNone;
    TShortCut Result = Key;
    // GetKeyState returns a negative value while the key is held down.
    if (win::GetKeyState(win::VK_SHIFT) < 0) Result |= scShift;
    if (win::GetKeyState(win::VK_CONTROL) < 0) Result |= scCtrl;
    // Bit 29 of a key message's lParam is the context code, which Windows sets when Alt is held.
    if (Message.LParam & (core::LPARAM{1} << 29)) Result |= scAlt;
    return Result;
}

} // namespace platform::forms
