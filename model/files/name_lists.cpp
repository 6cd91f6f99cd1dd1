/*
 * Keeps the instrument's name lists in text files in the default data folder. In these files a
 * line beginning with NameListSeparator moves on to the next list, and empty lines are skipped.
 * TNameLists reads the shipped names file from list 1, then the user-card file from the list after
 * the last one reached, all into one numbered table. TUserCardNames reads and writes the user-card
 * file alone, numbering its lists from 0. InstallNamesFile writes generated files only where none
 * exist yet.
 */
#include "model/files/name_lists.h"

#include "model/files/data_folders.h"
#include "platform/core/atomic_file.h"
#include "platform/core/exception.h"
#include "platform/core/folders.h"

#include <functional>
#include <optional>

namespace model {

namespace {

using platform::core::TStringList;

// Hands each entry of the file to add with its list number, starting at number; the number
// reached at the end. A file that is not there is nothing when it may be missing, and the file
// error naming it when it may not.
std::optional<int> ReadListFile(const std::string& fileName, int number,
                                const std::function<void(int, const std::string&)>& add,
                                bool mayBeMissing) {
    const std::string path = NameListPath(fileName);
    if (mayBeMissing && !platform::core::FileExists(path)) return std::nullopt;
    TStringList lines;
    lines.LoadFromFile(path);
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (line.front() == NameListSeparator) {
            // A separator holds no name and only moves on, so three separators in a row leave two
            // lists empty.
            ++number;
            continue;
        }
        add(number, line);
    }
    return number;
}

} // namespace

std::string WritableName(std::string name) {
    // Control bytes below 20H and 7FH become blanks, so a name cannot split across lines; "" is
    // written as " ".
    for (char& ch : name)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '\x7F') ch = ' ';
    // An empty line would be skipped and a leading separator byte would end the list: either
    // would move every later name up one place.
    if (name.empty() || name.front() == NameListSeparator) name.insert(name.begin(), ' ');
    return name;
}

namespace {

// Zeros are added in front up to digits, and longer numbers stay as they are: ("Int-A ", 7, 3)
// gives "Int-A 007".
std::string Numbered(const std::string& prefix, int n, int digits) {
    std::string number = std::to_string(n);
    if (static_cast<int>(number.size()) < digits)
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return prefix + number;
}

struct ShippedList {
    std::string Prefix;
    int Count;
    int Digits;
};

constexpr int WaveCount = 256;
constexpr int PatchCount = 128;
constexpr int PerformanceCount = 32;
constexpr int ExpansionBoards = 17;
constexpr int PcmCards = 8;

// Lists 3 to 36 pair up per expansion board, odd numbers for waves and even numbers for patches: 3
// gives "Exp01 W " with 256 entries, and 36 gives board 17's patches. Lists 41 to 56 do the same
// per PCM card, where 41 gives "PCM1 W ". Number 57 is Perf A, and every number above it is Perf
// B.
ShippedList ShippedListOf(int number) {
    if (number == 1) return {"Int-A ", WaveCount, 3};
    if (number == 2) return {"Int-B ", WaveCount, 3};
    if (number <= 2 * ExpansionBoards + 2) {
        const int board = (number - 1) / 2;
        const bool waves = number % 2 == 1;
        return {Numbered("Exp", board, 2) + (waves ? " W " : " P "), waves ? WaveCount : PatchCount,
                3};
    }
    if (number == 37) return {"Preset A ", PatchCount, 3};
    if (number == 38) return {"Preset B ", PatchCount, 3};
    if (number == 39) return {"Preset C ", PatchCount, 3};
    if (number == 40) return {"GM ", PatchCount, 3};
    if (number <= 2 * PcmCards + 40) {
        const int card = (number - 39) / 2;
        const bool waves = number % 2 == 1;
        return {"PCM" + std::to_string(card) + (waves ? " W " : " P "),
                waves ? WaveCount : PatchCount, 3};
    }
    if (number == 57) return {"Perf A ", PerformanceCount, 2};
    return {"Perf B ", PerformanceCount, 2};
}

} // namespace

TUserCardList PatchNameList(bool userMemory) {
    return userMemory ? TUserCardList::UserPatches : TUserCardList::CardPatches;
}

TUserCardList PerformanceNameList(bool userMemory) {
    return userMemory ? TUserCardList::UserPerformances : TUserCardList::CardPerformances;
}

std::string NameListPath(const std::string& fileName) {
    const std::string folder = GetDefaultDataFolder();
    if (folder.empty()) return {};
    return platform::core::IncludeTrailingPathDelimiter(folder) + fileName;
}

TNameLists::TNameLists() : lists_(NameListCount) {}

void TNameLists::Load() {
    for (TStringList& list : lists_)
        list.Clear();
    auto add = [this](int number, const std::string& entry) {
        // Entries of lists numbered outside 1..NameListCount are dropped.
        if (number >= 1 && number <= NameListCount) lists_[number - 1].Add(entry);
    };
    // ReadListFile returns none only for a file that may be missing, which this one may not. The
    // default file ends on list FixedNameListCount, so the user-card lists are numbered from the
    // one after it.
    const int reached = ReadListFile(NamesFileName, 1, add, false).value_or(FixedNameListCount);
    ReadListFile(UserCardFileName, reached + 1, add, false);
}

const TStringList& TNameLists::List(int number) const {
    return lists_.at(static_cast<std::size_t>(number - 1));
}

void TUserCardNames::Load() {
    for (TStringList& list : lists_)
        list.Clear();
    // The user-card file may be missing, which leaves every list empty; numbering from 0 matches
    // the enum used as the index.
    ReadListFile(
        UserCardFileName, 0,
        [this](int number, const std::string& entry) {
            if (number >= 0 && number < UserCardListCount) lists_[number].Add(entry);
        },
        true);
}

void TUserCardNames::Save() const {
    TStringList lines;
    for (const TStringList& list : lists_) {
        for (const std::string& name : list)
            lines.Add(WritableName(name));
        // Each list ends with a separator, the last one too, so Load, numbering from 0, finds the
        // lists in the same order.
        lines.Add(std::string(1, NameListSeparator));
    }
    std::string error;
    if (!platform::core::WriteTextFileAtomically(NameListPath(UserCardFileName), lines.Text(),
                                                 &error))
        throw platform::core::Exception("Unable to Write UserCard.Txt: " + error);
}

TStringList& TUserCardNames::List(TUserCardList which) {
    return lists_[static_cast<std::size_t>(which)];
}

const TStringList& TUserCardNames::List(TUserCardList which) const {
    return lists_[static_cast<std::size_t>(which)];
}

void TUserCardNames::SetName(TUserCardList which, int index, const std::string& name) {
    TStringList& list = List(which);
    // An index past the end appends the name as the last entry instead of placing it at that
    // index.
    if (index >= 0 && index < list.Count())
        list.SetStrings(index, name);
    else
        list.Add(name);
}

std::string DefaultNamesText() {
    TStringList lines;
    for (int number = 1; number <= FixedNameListCount; ++number) {
        // Separators go only between lists, so text read from list 1 ends on list
        // FixedNameListCount.
        if (number > 1) lines.Add(std::string(1, NameListSeparator));
        const ShippedList list = ShippedListOf(number);
        for (int n = 1; n <= list.Count; ++n)
            lines.Add(Numbered(list.Prefix, n, list.Digits));
    }
    return lines.Text();
}

namespace {

// Writes text as fileName unless a file of that name is there; false when it could not.
bool InstallListFile(const char* fileName, const std::string& text) {
    const std::string path = NameListPath(fileName);
    // An existing file is kept as it is and counts as success.
    if (platform::core::FileExists(path)) return true;
    TStringList lines;
    lines.SetText(text);
    try {
        lines.SaveToFile(path);
    } catch (const platform::core::Exception&) {
        return false;
    }
    return true;
}

} // namespace

std::string EmptyUserCardText() {
    TStringList lines;
    for (int i = 0; i < UserCardListCount; ++i)
        lines.Add(std::string(1, NameListSeparator));
    return lines.Text();
}

bool InstallNamesFile() {
    // Both files are tried before the results are combined, so a failure with the first file does
    // not stop the second.
    const bool names = InstallListFile(NamesFileName, DefaultNamesText());
    const bool userCard = InstallListFile(UserCardFileName, EmptyUserCardText());
    return names && userCard;
}

} // namespace model
