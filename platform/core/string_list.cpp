/*
 * Keeps the lines in lines_ and their objects in objects_, two vectors of the same length with
 * matching indexes; every method that changes either keeps them aligned and then calls Changed.
 * Changed either calls OnChange at once or, inside a BeginUpdate batch, only marks a change that
 * the outermost EndUpdate reports. A sorted list places new lines with SortedIndex and refuses
 * index placement through CheckUnsorted. LoadFromFile and SaveToFile go through SetText and Text,
 * so files are split and joined exactly as those two do.
 */
#include "platform/core/string_list.h"

#include "platform/core/atomic_file.h"
#include "platform/core/byte_file.h"
#include "platform/core/exception.h"
#include "platform/core/text.h"

#include <algorithm>
#include <numeric>

namespace platform::core {

// OnChange, sorted_ and the update state keep their defaults, so a copy starts unsorted, with no
// handler and outside any batch.
TStringList::TStringList(const TStringList& other)
    : lines_(other.lines_), objects_(other.objects_) {}

// Through Assign the target keeps its own OnChange and Sorted, so a sorted target places each
// copied line in its own order.
TStringList& TStringList::operator=(const TStringList& other) {
    Assign(other);
    return *this;
}

void TStringList::Assign(const TStringList& other) {
    // Without this, Clear would empty the source before anything was copied from it.
    if (&other == this) return;
    // Clear and every AddObject then reach OnChange as one call, at the EndUpdate below.
    BeginUpdate();
    try {
        Clear();
        for (int i = 0; i < other.Count(); ++i)
            AddObject(other.lines_[static_cast<std::size_t>(i)],
                      other.objects_[static_cast<std::size_t>(i)]);
    } catch (...) {
        // Closes the batch before rethrowing, so a failed add does not leave the list stuck with
        // updateCount_ above zero.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStringList::Add(std::string s) {
    return AddObject(std::move(s), nullptr);
}

int TStringList::AddObject(std::string s, TObject* object) {
    // Sorted: after every line not greater than s. Unsorted: appended at the end.
    const int index = sorted_ ? SortedIndex(s) : Count();
    InsertItem(index, std::move(s), object);
    return index;
}

void TStringList::Insert(int index, std::string s) {
    InsertObject(index, std::move(s), nullptr);
}

void TStringList::InsertObject(int index, std::string s, TObject* object) {
    // Checked before the index, so on a sorted list the sorted error is raised even for a bad
    // index.
    CheckUnsorted();
    // The limit Count()+1 lets index equal Count, which appends.
    CheckIndex(index, Count() + 1);
    InsertItem(index, std::move(s), object);
}

// Does no checks; callers have already validated index.
void TStringList::InsertItem(int index, std::string s, TObject* object) {
    lines_.insert(lines_.begin() + index, std::move(s));
    objects_.insert(objects_.begin() + index, object);
    Changed();
}

int TStringList::SortedIndex(std::string_view s) const {
    // Binary search for the first line greater than s.
    const auto it = std::upper_bound(
        lines_.begin(), lines_.end(), s,
        [](std::string_view a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
    // upper_bound gives the first line that compares greater, so equal lines stay ahead. With
    // lines "a", "B", "c" and s "b", "B" is not greater, so the index is 2, between "B" and "c".
    return static_cast<int>(it - lines_.begin());
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count());
    lines_.erase(lines_.begin() + index);
    objects_.erase(objects_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // An already empty list reports no change.
    if (lines_.empty()) return;
    lines_.clear();
    objects_.clear();
    Changed();
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index, Count());
    return objects_[static_cast<std::size_t>(index)];
}

void TStringList::SetObjects(int index, TObject* object) {
    CheckIndex(index, Count());
    objects_[static_cast<std::size_t>(index)] = object;
    Changed();
}

int TStringList::IndexOfObject(const TObject* object) const {
    const auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? -1 : static_cast<int>(it - objects_.begin());
}

void TStringList::CustomSort(
    const std::function<bool(const std::string&, const std::string&)>& less) {
    // A sorted list returns here without calling less; a list of 0 or 1 lines has nothing to
    // reorder and reports no change.
    if (sorted_ || lines_.size() < 2) return;
    // Indexes are sorted instead of lines so each object can follow its line; stable_sort keeps
    // equal lines in their old order.
    std::vector<std::size_t> order(lines_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return less(lines_[a], lines_[b]); });
    std::vector<std::string> lines;
    std::vector<TObject*> objects;
    lines.reserve(order.size());
    objects.reserve(order.size());
    for (const std::size_t i : order) {
        // Moving out of lines_ is harmless, since lines_ is replaced as a whole below.
        lines.push_back(std::move(lines_[i]));
        objects.push_back(objects_[i]);
    }
    lines_ = std::move(lines);
    objects_ = std::move(objects);
    // Reported even when the order came out the same.
    Changed();
}

void TStringList::SetSorted(bool value) {
    if (value == sorted_) return;
    // CustomSort has to run before sorted_ becomes true, because it returns at once on a sorted
    // list.
    if (value)
        CustomSort(
            [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
    sorted_ = value;
}

void TStringList::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored instead of taking the count below
    // zero.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0 && changedInUpdate_) {
        // Cleared first; with updateCount_ now 0, Changed calls OnChange directly.
        changedInUpdate_ = false;
        Changed();
    }
}

void TStringList::Changed() {
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnChange) OnChange(nullptr);
}

int TStringList::IndexOf(std::string_view s) const {
    // A linear scan even in a sorted list.
    for (int i = 0; i < Count(); ++i)
        if (SameText(lines_[static_cast<std::size_t>(i)], s)) return i;
    return -1;
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index, Count());
    return lines_[static_cast<std::size_t>(index)];
}

void TStringList::SetStrings(int index, std::string s) {
    CheckUnsorted();
    CheckIndex(index, Count());
    lines_[static_cast<std::size_t>(index)] = std::move(s);
    Changed();
}

std::string TStringList::Text() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + "\r\n";
    return text;
}

void TStringList::SetText(std::string_view text) {
    // In a sorted list Add places each line by order, so the lines end up sorted instead of in the
    // text's order.
    BeginUpdate();
    Clear();
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        Add(std::string(text.substr(i, end - i)));
        i = end;
        // CR and LF are each consumed at most once, so "a\r\n\r\nb" gives "a", "" and "b", and
        // "a\n\rb" gives "a", "" and "b" as well, the LF and CR being two breaks.
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    EndUpdate();
}

void TStringList::LoadFromFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The message ends with the error text that ReadFileBytes reports.
    if (!ReadFileBytes(path, bytes, &error)) throw Exception("Cannot open file " + error);
    // The bytes are taken as they are, with no decoding.
    SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TStringList::SaveToFile(const std::string& path) const {
    std::string error;
    if (!WriteTextFileAtomically(path, Text(), &error))
        throw Exception("Cannot create file " + error);
}

void TStringList::CheckUnsorted() const {
    if (sorted_) throw Exception("Operation not allowed on sorted list");
}

void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace platform::core
