// Attribute stores and version side files.
#include "SideData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "KeptFolders.h"
#include "PathMapping.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace win32::system {
namespace {

constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

// A folder's attribute store: one line per change ("name<TAB>hex bits", or
// "name<TAB>-" for a removal; the last line of a name wins), appended, so a change
// costs one short write however many entries the folder has. The store is rewritten
// whole only when old lines outnumber the live ones. Parsed stores are kept while
// the file (inode, size, time) stays as this process last saw it.
struct Store {
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    std::map<std::string, DWORD> entries;  // names as stored (their case on disk)
    std::size_t lines = 0;
};

std::mutex g_storeMutex;  // guards g_stores and serialises this process's store changes
std::unordered_map<std::string, Store> g_stores;
constexpr std::size_t kMaxStores = 512;

// Host paths are absolute: the folder is all before the last '/', the name all after.
std::string FolderPart(const std::string& entry) { return entry.substr(0, entry.rfind('/')); }
std::string NamePart(const std::string& entry) { return entry.substr(entry.rfind('/') + 1); }

std::string StoreOf(const std::string& entry) { return FolderPart(entry) + "/:attributes"; }

bool SameFile(const Store& store, const struct stat& status) {
    return store.inode == status.st_ino && store.size == status.st_size &&
           store.modified.tv_sec == status.st_mtim.tv_sec && store.modified.tv_nsec == status.st_mtim.tv_nsec;
}

void Remember(Store& store, const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        store.inode = 0;
        store.size = 0;
        store.modified = {};
        return;
    }
    store.inode = status.st_ino;
    store.size = status.st_size;
    store.modified = status.st_mtim;
}

// The store's whole lines. Another process may be appending: a read can end inside its
// line (where a page of the file ends), which counts once it is whole.
void ParseLines(std::string_view text, Store& store) {
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
        const std::string_view line = text.substr(0, end);
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        ++store.lines;
        const std::string name = Unescape(std::string(line.substr(0, tab)));
        const std::string_view value = line.substr(tab + 1);
        DWORD bits = 0;
        if (value == "-")
            store.entries.erase(name);
        else if (std::from_chars(value.data(), value.data() + value.size(), bits, 16).ec == std::errc{})
            store.entries[name] = bits;
    }
}

// Must be called with g_storeMutex held.
Store& Load(const std::string& path) {
    auto it = g_stores.find(path);
    // A store this process has not seen, in a kept folder whose listing lacks it, is not there.
    const bool unseen = it == g_stores.end() || it->second.inode == 0;
    if (unseen && KeptHolds(FolderPart(path), NamePart(path)) == std::optional(false)) {
        if (it != g_stores.end()) return it->second;
        if (g_stores.size() >= kMaxStores) g_stores.clear();
        return g_stores[path];
    }
    struct stat status {};
    const bool exists = stat(path.c_str(), &status) == 0;
    if (it != g_stores.end() && (exists ? SameFile(it->second, status) : it->second.inode == 0)) return it->second;
    if (g_stores.size() >= kMaxStores) g_stores.clear();
    Store store;
    if (exists) {
        // Known as it was before the read: a line appended meanwhile makes the next look read again.
        store.inode = status.st_ino;
        store.size = status.st_size;
        store.modified = status.st_mtim;
        if (const auto text = ReadHostFile(path)) ParseLines(*text, store);
    }
    return g_stores.insert_or_assign(path, std::move(store)).first->second;
}

std::string Line(const std::string& name, std::optional<DWORD> bits) {
    std::ostringstream out;
    out << Escape(name) << '\t';
    if (bits)
        out << std::hex << *bits;
    else
        out << '-';
    out << '\n';
    return out.str();
}

bool Append(const std::string& path, const std::string& line) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(fd);
    return written;
}

std::optional<DWORD> Stored(const std::string& entry) {
    std::lock_guard lock(g_storeMutex);
    const Store& store = Load(StoreOf(entry));
    const auto it = store.entries.find(NamePart(entry));
    if (it == store.entries.end()) return std::nullopt;
    return it->second;
}

void SetStored(const std::string& entry, std::optional<DWORD> bits) {
    std::lock_guard lock(g_storeMutex);
    const std::string path = StoreOf(entry);
    Store& store = Load(path);
    const std::string name = NamePart(entry);
    const auto it = store.entries.find(name);
    if (bits ? (it != store.entries.end() && it->second == *bits) : it == store.entries.end()) return;
    if (bits)
        store.entries[name] = *bits;
    else
        store.entries.erase(name);
    std::error_code error;
    if (store.entries.empty()) {
        fs::remove(path, error);
        store = Store{};
        return;
    }
    if (store.lines + 1 > 2 * store.entries.size() + 16) {
        std::string whole;
        for (const auto& [kept, value] : store.entries) whole += Line(kept, value);
        WriteWholeFile(path, whole);
        store.lines = store.entries.size();
    } else {
        Append(path, Line(name, bits));
        ++store.lines;
    }
    Remember(store, path);
}

}  // namespace

DWORD EntryAttributes(const std::string& hostPath, const struct stat& status) {
    return EntryAttributes(status, Stored(hostPath));
}

std::map<std::string, DWORD> StoredAttributesIn(const std::string& hostFolder) {
    std::lock_guard lock(g_storeMutex);
    return Load(hostFolder + "/:attributes").entries;
}

DWORD EntryAttributes(const struct stat& status, std::optional<DWORD> stored) {
    const bool folder = S_ISDIR(status.st_mode);
    DWORD bits = stored ? *stored : (folder ? 0 : FILE_ATTRIBUTE_ARCHIVE);
    if (folder) bits |= FILE_ATTRIBUTE_DIRECTORY;
    return bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits;
}

void StoreAttributes(const std::string& hostPath, bool folder, DWORD attributes) {
    const DWORD bits = attributes & kSettable;
    // Only what differs from a fresh entry is stored.
    SetStored(hostPath, bits == (folder ? 0 : FILE_ATTRIBUTE_ARCHIVE) ? std::nullopt : std::optional<DWORD>(bits));
}

std::string VersionSideFile(const std::string& hostPath) { return hostPath + ":version"; }

std::string ImageSideFile(const std::string& hostPath) { return hostPath + ":image"; }

namespace {

// The side files that describe one file, each as (from, to) for a copy or a move.
std::vector<std::pair<std::string, std::string>> DescriptionFiles(const std::string& fromHost,
                                                                  const std::string& toHost) {
    return {{VersionSideFile(fromHost), VersionSideFile(toHost)}, {ImageSideFile(fromHost), ImageSideFile(toHost)}};
}

}  // namespace

void CopySideData(const std::string& fromHost, const std::string& toHost, bool targetWasThere) {
    // A setup's folders mostly hold no side files at all: one look at the folder
    // stands for a look at each of the source's.
    const auto folderOf = [](const std::string& host) { return std::string_view(host).substr(0, host.rfind('/')); };
    const bool fromHas = MayHoldSideFiles(folderOf(fromHost));
    const auto stored = fromHas ? Stored(fromHost) : std::nullopt;
    // Nor has a new target's folder mostly: then it stores no bits to clear.
    if (stored || targetWasThere || MayHoldSideFiles(folderOf(toHost)))
        SetStored(toHost, stored ? std::optional<DWORD>(*stored | FILE_ATTRIBUTE_ARCHIVE) : std::nullopt);
    // A new target has no descriptions to remove.
    if (!fromHas && !targetWasThere) return;
    std::error_code error;
    for (const auto& [from, to] : DescriptionFiles(fromHost, toHost)) {
        if (targetWasThere) fs::remove(to, error);
        if (fromHas && fs::exists(from, error)) fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    }
}

void MoveSideData(const std::string& fromHost, const std::string& toHost) {
    const auto stored = Stored(fromHost);
    SetStored(fromHost, std::nullopt);
    SetStored(toHost, stored);
    std::error_code error;
    for (const auto& [from, to] : DescriptionFiles(fromHost, toHost)) {
        fs::remove(to, error);
        if (fs::exists(from, error)) fs::rename(from, to, error);
    }
}

void RemoveSideData(const std::string& hostPath) {
    SetStored(hostPath, std::nullopt);
    std::error_code error;
    fs::remove(VersionSideFile(hostPath), error);
    fs::remove(ImageSideFile(hostPath), error);
}

}  // namespace win32::system
