/*
 * Maps this system's file names onto shell item-id lists and fills a shared table of special
 * folders from them. PathToPidl splits an absolute path into items, each a 16-bit byte count
 * followed by the name, with a zero count at the end; the reading functions step through a list by
 * those counts. SHGetSpecialFolderLocation turns a special-folder number into a path through
 * SpecialFolderPath and then encodes it. InitializeShellSpecialFolders stores each folder's list,
 * names and attributes in the table. Paired Initialize and Finalize calls share a reference count,
 * and the last Finalize empties the table and stops the registered workers.
 */
#include "toolkit/edit/shell_folders.h"

#include "platform/core/folders.h"
#include "platform/core/text.h"

#include <algorithm>

namespace toolkit::edit {

namespace {

// Counts Initialize calls not yet matched by Finalize. Only the step from 0 to 1 fills the table,
// and only the step from 1 to 0 empties it.
int ReferenceCount = 0;

std::vector<std::unique_ptr<TcxShellFolderWorker>>& Workers() {
    static std::vector<std::unique_ptr<TcxShellFolderWorker>> workers;
    return workers;
}

TcxShellSpecialFolderInfoTable& Table() {
    static TcxShellSpecialFolderInfoTable table;
    return table;
}

// Low byte first, and the count includes its own two bytes. For example, the bytes 6, 0 give an
// item of 6 bytes.
int ItemSize(PItemIDList Item) {
    return Item[0] | (Item[1] << 8);
}

// The name is the bytes after the count, so an item of 6 bytes holds a 4-character name such as
// "home".
std::string ItemName(PItemIDList Item) {
    return std::string(reinterpret_cast<const char*>(Item) + 2,
                       static_cast<std::size_t>(ItemSize(Item) - 2));
}

// The user folder Name of the XDG user-dirs file; empty when the file leaves it at the home
// folder, which is how a folder that is not set up reads there.
std::string UserFolder(const char* Name) {
    const std::string folder = platform::core::GetXdgUserDir(Name);
    return folder == platform::core::GetHomeFolder() ? "" : folder;
}

// Keeps an unknown base folder empty, so it yields no path rather than a root-relative "/fonts".
std::string Below(const std::string& Folder, const char* Name) {
    return Folder.empty() ? "" : Folder + Name;
}

// The folder that stands for CSIDL on this system; empty when it has none.
std::string SpecialFolderPath(int CSIDL) {
    using platform::core::GetSpecialFolderPath;
    using platform::core::SpecialFolder;
    // Numbers not listed here give an empty path, which makes SHGetSpecialFolderLocation return
    // false. The desktop is handled there before this point.
    switch (CSIDL) {
    case CSIDL_PROGRAMS:
        return Below(GetSpecialFolderPath(SpecialFolder::AppData), "/applications");
    case CSIDL_PERSONAL:
    case CSIDL_MYDOCUMENTS:
        return UserFolder("DOCUMENTS");
    case CSIDL_MYMUSIC:
        return UserFolder("MUSIC");
    case CSIDL_MYVIDEO:
        return UserFolder("VIDEOS");
    case CSIDL_DESKTOPDIRECTORY:
        return UserFolder("DESKTOP");
    case CSIDL_FONTS:
        return Below(GetSpecialFolderPath(SpecialFolder::AppData), "/fonts");
    case CSIDL_TEMPLATES:
        return UserFolder("TEMPLATES");
    case CSIDL_COMMON_PROGRAMS:
        return "/usr/share/applications";
    case CSIDL_APPDATA:
        return GetSpecialFolderPath(SpecialFolder::AppData);
    case CSIDL_LOCAL_APPDATA:
        return GetSpecialFolderPath(SpecialFolder::LocalAppData);
    default:
        return "";
    }
}

} // namespace

TItemIDList PathToPidl(const std::string& Path) {
    TItemIDList pidl;
    if (platform::core::IsAbsolutePath(Path)) {
        // Starts after the leading slash. Empty components from "//" or a trailing slash fail end
        // > start and add no item, so "/" gives just the terminator.
        std::size_t start = 1;
        // The <= test takes a last component that has no slash after it: end becomes Path.size(),
        // and start then passes it, which ends the loop.
        while (start <= Path.size()) {
            std::size_t end = Path.find('/', start);
            if (end == std::string::npos) end = Path.size();
            if (end > start) {
                // A name longer than a count can hold is no file name this system accepts.
                const std::size_t size = std::min<std::size_t>(end - start + 2, 0xFFFF);
                // The count is written low byte first, as ItemSize reads it. For example,
                // "/home/user" gives 6,0,"home",6,0,"user",0,0.
                pidl.push_back(static_cast<std::uint8_t>(size & 0xFF));
                pidl.push_back(static_cast<std::uint8_t>(size >> 8));
                pidl.insert(pidl.end(), Path.begin() + static_cast<std::ptrdiff_t>(start),
                            Path.begin() + static_cast<std::ptrdiff_t>(start + size - 2));
            }
            start = end + 1;
        }
    }
    // The zero count ends every list. A path that is not absolute gets only this terminator.
    pidl.push_back(0);
    pidl.push_back(0);
    return pidl;
}

int GetItemCount(PItemIDList Pidl) {
    if (Pidl == nullptr) return 0;
    int count = 0;
    // Steps through the list by each item's count. Past 260 items it returns -1 instead of a
    // count.
    for (PItemIDList item = Pidl; ItemSize(item) != 0; item += ItemSize(item))
        if (++count > 260) return -1;
    return count;
}

PItemIDList GetNextItem(PItemIDList Item) {
    // Returns nullptr only on the terminator itself. From the last real item it returns the
    // terminator, which the callers' ItemSize(item) != 0 tests then stop on.
    if (Item == nullptr || ItemSize(Item) == 0) return nullptr;
    return Item + ItemSize(Item);
}

PItemIDList GetLastItem(PItemIDList Pidl) {
    PItemIDList last = Pidl;
    // If the list is empty the loop never runs, and the list itself is returned.
    for (PItemIDList item = Pidl; item != nullptr && ItemSize(item) != 0; item = GetNextItem(item))
        last = item;
    return last;
}

std::string GetPidlPath(PItemIDList Pidl) {
    if (Pidl == nullptr) return "";
    // The empty list is the desktop, so its path is the XDG desktop folder.
    if (ItemSize(Pidl) == 0) return platform::core::GetXdgUserDir("DESKTOP");
    std::string path;
    for (PItemIDList item = Pidl; ItemSize(item) != 0; item = GetNextItem(item))
        path += "/" + ItemName(item);
    return path;
}

std::string GetPidlDisplayName(PItemIDList Pidl, bool UsePath) {
    if (Pidl == nullptr) return "";
    if (UsePath) {
        const std::string path = GetPidlPath(Pidl);
        if (!path.empty()) return path;
        std::string names;
        for (PItemIDList item = Pidl; ItemSize(item) != 0; item = GetNextItem(item))
            names += (names.empty() ? "" : "\\") + ItemName(item);
        return names;
    }
    if (ItemSize(Pidl) == 0)
        return platform::core::ExtractFileName(platform::core::GetXdgUserDir("DESKTOP"));
    return ItemName(GetLastItem(Pidl));
}

bool SHGetSpecialFolderLocation(int CSIDL, TItemIDList& Pidl) {
    // Cleared first, so a false return leaves an empty vector rather than an earlier list.
    Pidl.clear();
    if (CSIDL == CSIDL_DESKTOP) {
        if (platform::core::GetHomeFolder().empty()) return false;
        Pidl = {0, 0};
        return true;
    }
    const std::string path = SpecialFolderPath(CSIDL);
    // A folder that is named but not on disk counts as unknown.
    if (path.empty() || !platform::core::DirectoryExists(path)) return false;
    Pidl = PathToPidl(path);
    return true;
}

const TcxShellSpecialFolderInfoTable& cxShellSpecialFolderInfoTable() {
    return Table();
}

void InitializeShellSpecialFolders() {
    if (ReferenceCount++ != 0) return;
    for (int number = 0; number < cxShellSpecialFolderCount; ++number) {
        TcxShellSpecialFolderInfo& info = Table()[static_cast<std::size_t>(number)];
        // Resets the entry first, so a number with no folder leaves it empty.
        info = {};
        if (!SHGetSpecialFolderLocation(number, info.Pidl)) continue;
        info.DisplayName = GetPidlDisplayName(info.Pidl.data(), false);
        info.UpperDisplayName = platform::core::UpperCase(info.DisplayName);
        const std::string path = GetPidlPath(info.Pidl.data());
        info.UpperPath = platform::core::UpperCase(path);
        if (platform::core::DirectoryExists(path)) info.Attributes |= SFGAO_FOLDER;
        // A name that starts with a dot is marked hidden.
        if (platform::core::ExtractFileName(path).starts_with('.')) info.Attributes |= SFGAO_HIDDEN;
    }
}

void FinalizeShellSpecialFolders() {
    // A Finalize with no Initialize to match is ignored.
    if (ReferenceCount == 0) return;
    if (--ReferenceCount != 0) return;
    Table().fill({});
    // A worker still enumerating would touch what the program is taking down.
    std::vector<std::unique_ptr<TcxShellFolderWorker>> workers = std::move(Workers());
    Workers().clear();
    for (const auto& worker : workers)
        worker->Stop();
}

// FThread is declared after the mutex, the event and the flag, so those already exist when the
// thread starts running Body with *this.
TcxShellFolderWorker::TcxShellFolderWorker(std::function<void(TcxShellFolderWorker&)> Body)
    : FThread([this, Body = std::move(Body)] { Body(*this); }) {}

// Destroying a joinable std::thread would call std::terminate, so the worker stops and joins
// first.
TcxShellFolderWorker::~TcxShellFolderWorker() {
    Stop();
}

bool TcxShellFolderWorker::StopRequested() const {
    const std::lock_guard<std::mutex> lock(FMutex);
    return FStopSet;
}

void TcxShellFolderWorker::WaitForStop() {
    std::unique_lock<std::mutex> lock(FMutex);
    // The predicate covers a stop set before the wait began, and spurious wake-ups.
    FStopEvent.wait(lock, [this] { return FStopSet; });
}

void TcxShellFolderWorker::Stop() {
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        // The flag is set under the lock, and the notify comes after the lock is released, so
        // woken waiters find it true.
        FStopSet = true;
    }
    FStopEvent.notify_all();
    // After the first join the thread is no longer joinable, so later calls only set the flag
    // again.
    if (FThread.joinable()) FThread.join();
}

void cxAddShellFolderWorker(std::unique_ptr<TcxShellFolderWorker> Worker) {
    // A null worker is dropped.
    if (Worker) Workers().push_back(std::move(Worker));
}

int cxShellFolderWorkerCount() {
    return static_cast<int>(Workers().size());
}

} // namespace toolkit::edit
