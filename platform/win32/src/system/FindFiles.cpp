// FindFirstFile / FindNextFile over one folder, and one entry's data without a search.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

#include "FileTargets.h"
#include "FolderNames.h"
#include "KeptFolders.h"
#include "SideData.h"
#include "SystemInternal.h"
#include "core/KernelObjects.h"
#include "win32/FileSystem.h"
#include "win32/FolderListing.h"
#include "win32/HostNames.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;
using namespace win32::system;

namespace {

struct FindObject : win32::core::KernelObject {
    std::vector<WIN32_FIND_DATA> entries;
    std::size_t next = 0;  // guarded by KernelMutex
    [[nodiscard]] bool SignaledLocked() const override { return false; }
};

void SetTime(FILETIME* out, ULONGLONG t) {
    out->dwLowDateTime = static_cast<DWORD>(t & 0xFFFFFFFF);
    out->dwHighDateTime = static_cast<DWORD>(t >> 32);
}

// An entry of status st whose attributes are known; name as the host names it.
WIN32_FIND_DATA Described(const std::string& name, const struct stat& st, DWORD attributes) {
    WIN32_FIND_DATA data{};
    data.dwFileAttributes = attributes;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        const auto size = static_cast<ULONGLONG>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
        SetTime(&data.ftCreationTime, FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec));
        SetTime(&data.ftLastAccessTime, FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec));
        SetTime(&data.ftLastWriteTime, FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec));
    }
    // The rest of the name's room is zeros already.
    const std::string ansi = win32::AnsiName(name);
    std::memcpy(data.cFileName, ansi.data(), std::min<std::size_t>(std::strlen(ansi.c_str()), MAX_PATH - 1));
    return data;
}

// known: the entry's status when the caller has just read it.
WIN32_FIND_DATA Describe(const std::string& host, const std::string& name, const struct stat* known = nullptr) {
    struct stat st {};
    if (known) st = *known;
    const bool exists = known || stat(host.c_str(), &st) == 0;
    return Described(name, st, exists ? EntryAttributes(host, st) : INVALID_FILE_ATTRIBUTES);
}

// Adds the entry name of the folder open as folderFd when it matches.
void AddListed(std::vector<WIN32_FIND_DATA>& found, int folderFd, const char* name, const std::string& wanted,
               const std::map<std::string, DWORD>& stored) {
    if (IsLayerName(name) || !WildcardMatch(wanted, win32::AnsiName(name))) return;
    struct stat st {};
    if (fstatat(folderFd, name, &st, 0) != 0) return;
    const auto bits = stored.find(name);
    found.push_back(
        Described(name, st, EntryAttributes(st, bits == stored.end() ? std::nullopt : std::optional(bits->second))));
}

// The folder's entries that match the pattern (folders only: only those). A listing
// reads the folder's attribute store once and each entry's status relative to the open
// folder: a folder of thousands of files costs no more than the entries themselves.
// A kept folder's names come from its listing, which the change events keep exact. A
// listing keeps no folder: a walk passes through many folders once each, and keeping
// them would push out the folders in use (a lookup in the folder keeps it).
std::vector<WIN32_FIND_DATA> Listing(const std::string& folder, const std::string& wanted, bool foldersOnly) {
    std::vector<WIN32_FIND_DATA> found;
    if (const auto kept = ListKept(folder, false)) {
        const std::map<std::string, DWORD> stored = StoredAttributesIn(folder);
        found.reserve(kept->entries.size());
        for (const KeptEntry& entry : kept->entries)
            if (!foldersOnly || MayBeFolder(entry.type))
                AddListed(found, kept->folder->Fd(), entry.name.c_str(), wanted, stored);
        return found;
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return found;
    std::vector<std::string> names;
    bool layerNames = false;  // without them the folder has no attribute store to read
    ReadFolderNames(fd, [&](const char* name, EntryType type, ino_t) {
        layerNames = layerNames || IsLayerName(name);
        if (!foldersOnly || MayBeFolder(type)) names.emplace_back(name);
    });
    const std::map<std::string, DWORD> stored =
        layerNames ? StoredAttributesIn(folder) : std::map<std::string, DWORD>{};
    found.reserve(names.size());
    for (const std::string& name : names) AddListed(found, fd, name.c_str(), wanted, stored);
    close(fd);
    return found;
}

// Whether the folder that would hold host exists, from what the lookup saw where it can.
bool FolderOf(const std::string& host, const HostEntry& entry) {
    if (entry.folder) return true;  // kept
    struct stat st {};
    return stat(host.substr(0, host.rfind('/')).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool SearchKnown(FINDEX_SEARCH_OPS searchOp) {
    return searchOp == FindExSearchNameMatch || searchOp == FindExSearchLimitToDirectories;
}

// A search pattern taken apart: the folder, and the last part that names match.
struct Pattern {
    ParsedPath folder;
    std::string wanted;
    bool oneName = false;  // the last part holds no wildcard
};

// Two searches for one character each: find_first_of looks each character up in its set.
bool HasWildcard(std::string_view part) {
    return part.find('*') != std::string_view::npos || part.find('?') != std::string_view::npos;
}

// None, with the error set, for a pattern FindFirstFileEx refuses.
std::optional<Pattern> SplitPattern(LPCSTR pattern) {
    auto path = ParseWindowsPath(pattern, true);
    if (!path || path->parts.empty()) {
        SetLastError(path ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_NAME);
        return std::nullopt;
    }
    Pattern split;
    split.wanted = std::move(path->parts.back());
    path->parts.pop_back();
    for (const auto& part : path->parts)
        if (HasWildcard(part)) {
            SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
    split.oneName = !HasWildcard(split.wanted);
    split.folder = std::move(*path);
    return split;
}

// What a listing reuses on its thread: a walk lists thousands of folders of a few names
// each, and would otherwise allocate these anew for every one.
struct ListingScratch {
    std::vector<win32::ListedEntry> found;  // emptied by each listing
    std::vector<std::string> upper;         // its first entries serve; the rest keep their room
    std::vector<std::uint32_t> order;
};
thread_local ListingScratch t_scratch;

// The positions of count entries in the order NTFS lists names: by their upper case,
// ties as found; kept until the thread's next call. Each name is upper-cased once, not
// again at each comparison. Positions break ties, so any sort gives that one order: a
// listing's few entries need no merge buffer.
template <typename NameAt>
const std::vector<std::uint32_t>& ListedOrder(std::size_t count, NameAt nameAt) {
    std::vector<std::string>& upper = t_scratch.upper;
    if (upper.size() < count) upper.resize(count);
    for (std::size_t at = 0; at < count; ++at) win32::UpperCaseInto(nameAt(at), upper[at]);
    std::vector<std::uint32_t>& order = t_scratch.order;
    order.resize(count);
    for (std::uint32_t at = 0; at < order.size(); ++at) order[at] = at;
    std::sort(order.begin(), order.end(), [&upper](std::uint32_t a, std::uint32_t b) {
        const int compared = upper[a].compare(upper[b]);
        return compared < 0 || (compared == 0 && a < b);
    });
    return order;
}

// A search's entries (hundreds of bytes each) appended to out in that order, each
// moved once: the order is found on their positions.
void AppendAsListed(std::vector<WIN32_FIND_DATA>& out, const std::vector<WIN32_FIND_DATA>& entries) {
    const std::vector<std::uint32_t>& order =
        ListedOrder(entries.size(), [&entries](std::size_t at) { return std::string_view(entries[at].cFileName); });
    out.reserve(out.size() + entries.size());
    for (const std::uint32_t at : order) out.push_back(entries[at]);
}

// The host folder a pattern's folder names, when it is a folder; else empty, with
// ERROR_PATH_NOT_FOUND set. status (optional): set to the folder's.
std::string ListedFolder(const ParsedPath& path, struct stat* status) {
    HostEntry seen;
    const std::string folder = HostPathOf(path, &seen);
    const bool isFolder = !folder.empty() && (status ? EntryStatus(folder, seen, *status) && S_ISDIR(status->st_mode)
                                                     : EntryIsFolder(folder, seen).value_or(false));
    if (isFolder) return folder;
    SetLastError(ERROR_PATH_NOT_FOUND);
    return {};
}

// The names of the folder that match the pattern (folders only: only those), without
// a status read where the folder tells an entry's type and no length is asked for. An
// entry whose status cannot be read is left out, as a listing leaves it out.
std::vector<win32::ListedEntry> NamesListing(const std::string& folder, const std::string& wanted, bool foldersOnly,
                                             win32::ListedLengths lengths) {
    const bool withLengths = lengths == win32::ListedLengths::Yes;
    const bool everyName = MatchesEveryName(wanted);  // asked once, not for each name
    std::vector<win32::ListedEntry>& found = t_scratch.found;
    found.clear();
    const auto add = [&](int folderFd, const char* hostName, EntryType type) {
        const std::string_view name = hostName;
        if (IsLayerName(name) || (foldersOnly && !MayBeFolder(type))) return;
        std::string ansi = win32::AnsiName(name);
        if (!everyName && !WildcardMatch(wanted, ansi)) return;
        bool isFolder = type == EntryType::Folder;
        unsigned long long bytes = 0;
        if (type == EntryType::Unknown || withLengths) {
            struct stat st {};
            if (fstatat(folderFd, hostName, &st, 0) != 0) return;
            isFolder = S_ISDIR(st.st_mode);
            if (withLengths && !isFolder) bytes = static_cast<unsigned long long>(st.st_size);
        }
        if (!foldersOnly || isFolder) found.push_back({std::move(ansi), isFolder, bytes});
    };
    if (const auto kept = ListKept(folder, !foldersOnly && !withLengths)) {
        found.reserve(kept->entries.size());
        for (const KeptEntry& entry : kept->entries) add(kept->folder->Fd(), entry.name.c_str(), entry.type);
    } else if (const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ReadFolderNames(fd, [&](const char* name, EntryType type, ino_t) { add(fd, name, type); });
        close(fd);
    }
    const std::vector<std::uint32_t>& order =
        ListedOrder(found.size(), [&found](std::size_t at) { return std::string_view(found[at].name); });
    std::vector<win32::ListedEntry> listed;
    listed.reserve(found.size());
    for (const std::uint32_t at : order) listed.push_back(std::move(found[at]));
    return listed;
}

std::shared_ptr<FindObject> FindSearch(HANDLE handle) {
    std::lock_guard lock(win32::core::KernelMutex());
    return std::dynamic_pointer_cast<FindObject>(win32::core::FindKernelObjectLocked(handle));
}

// Must be called with KernelMutex held.
bool NextLocked(FindObject& search, LPWIN32_FIND_DATA data) {
    if (search.next >= search.entries.size()) return false;
    *data = search.entries[search.next++];
    return true;
}

}  // namespace

BOOL GetFileAttributesEx(LPCSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID out) {
    if (level != GetFileExInfoStandard || !out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto target = ResolveTarget(fileName);
    if (!target) return FALSE;
    struct stat status {};
    if (!EntryStatus(target->host, target->entry, status)) {
        SetNotFound(*target);
        return FALSE;
    }
    const WIN32_FIND_DATA found = Describe(target->host, "", &status);
    auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(out);
    data->dwFileAttributes = found.dwFileAttributes;
    data->ftCreationTime = found.ftCreationTime;
    data->ftLastAccessTime = found.ftLastAccessTime;
    data->ftLastWriteTime = found.ftLastWriteTime;
    data->nFileSizeHigh = found.nFileSizeHigh;
    data->nFileSizeLow = found.nFileSizeLow;
    return TRUE;
}

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data) {
    return FindFirstFileEx(pattern, FindExInfoStandard, data, FindExSearchNameMatch, nullptr, 0);
}

HANDLE FindFirstFileEx(LPCSTR pattern, FINDEX_INFO_LEVELS level, LPVOID out, FINDEX_SEARCH_OPS searchOp, LPVOID filter,
                       DWORD flags) {
    auto* data = static_cast<LPWIN32_FIND_DATA>(out);
    const bool levelKnown = level == FindExInfoStandard || level == FindExInfoBasic;
    if (!pattern || !data || !levelKnown || !SearchKnown(searchOp) || filter || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto split = SplitPattern(pattern);
    if (!split) return INVALID_HANDLE_VALUE;
    ParsedPath& path = split->folder;
    const std::string& wanted = split->wanted;
    const bool oneName = split->oneName;
    const bool foldersOnly = searchOp == FindExSearchLimitToDirectories;
    auto search = std::make_shared<FindObject>();
    std::vector<WIN32_FIND_DATA> found;
    if (oneName && !path.parts.empty()) {
        // One name below a folder: looked up whole, as any file function does.
        ParsedPath whole = path;
        whole.parts.push_back(wanted);
        HostEntry entry;
        const std::string host = HostPathOf(whole, &entry);
        struct stat status {};
        if (!host.empty() && EntryStatus(host, entry, status)) {
            found.push_back(Describe(host, host.substr(host.rfind('/') + 1), &status));
        } else if (host.empty() || !FolderOf(host, entry)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
    } else {
        struct stat folderStatus {};
        const std::string folder = ListedFolder(path, &folderStatus);
        if (folder.empty()) return INVALID_HANDLE_VALUE;
        if (!path.parts.empty()) {
            // "." and ".." both stand for the folder itself.
            std::optional<WIN32_FIND_DATA> self;
            for (const char* dots : {".", ".."}) {
                if (!WildcardMatch(wanted, dots)) continue;
                if (!self) self = Describe(folder, dots, &folderStatus);
                std::strncpy(self->cFileName, dots, MAX_PATH - 1);
                search->entries.push_back(*self);
            }
        }
        if (!oneName) {
            found = Listing(folder, wanted, foldersOnly);
        } else {
            // One name in a drive's root: looked up in the root's kept listing.
            const std::string name = ListedName(folder, win32::HostName(wanted));
            struct stat st {};
            if (stat((folder + "/" + name).c_str(), &st) == 0)
                found.push_back(Describe(folder + "/" + name, name, &st));
        }
    }
    if (foldersOnly)
        std::erase_if(
            found, [](const WIN32_FIND_DATA& entry) { return !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY); });
    AppendAsListed(search->entries, found);
    if (search->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    {
        std::lock_guard lock(win32::core::KernelMutex());
        NextLocked(*search, data);
    }
    return win32::core::AddKernelObject(search);
}

BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data) {
    const auto search = FindSearch(find);
    if (!search || !data) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(win32::core::KernelMutex());
    if (NextLocked(*search, data)) return TRUE;
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
}

BOOL FindClose(HANDLE find) {
    if (!FindSearch(find)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(find);
}

std::vector<win32::ListedEntry> win32::ListFolder(LPCSTR pattern, FINDEX_SEARCH_OPS searchOp, ListedLengths lengths) {
    if (!pattern || !SearchKnown(searchOp)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return {};
    }
    const auto split = SplitPattern(pattern);
    if (!split) return {};
    const bool foldersOnly = searchOp == FindExSearchLimitToDirectories;
    if (split->oneName) {
        // At most one entry: as the search finds it.
        std::vector<ListedEntry> found;
        WIN32_FIND_DATA data{};
        const HANDLE find = FindFirstFileEx(pattern, FindExInfoBasic, &data, searchOp, nullptr, 0);
        if (find == INVALID_HANDLE_VALUE) return found;
        do {
            const std::string name = data.cFileName;
            const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            const unsigned long long bytes =
                lengths == ListedLengths::Yes ? (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow : 0;
            if (name != "." && name != "..") found.push_back({name, isFolder, bytes});
        } while (FindNextFile(find, &data));
        FindClose(find);
        return found;
    }
    const std::string folder = ListedFolder(split->folder, nullptr);
    if (folder.empty()) return {};
    auto found = NamesListing(folder, split->wanted, foldersOnly, lengths);
    if (found.empty()) SetLastError(ERROR_FILE_NOT_FOUND);
    return found;
}
