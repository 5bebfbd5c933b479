// Folders kept open and watched.
#include "KeptFolders.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "FilePaths.h"
#include "FolderNames.h"
#include "PathMapping.h"
#include "ReadableSignal.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"
#include "NeverDestroyed.h"

namespace win32::system {

FolderHandle::~FolderHandle() { close(fd_); }

namespace {

constexpr std::uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Descriptors and watches are limited per process and per user: past this many kept
// folders the one used longest ago is let go (with what is kept below it).
constexpr std::size_t kMaxKept = 256;
// Kept folders let go of at once when room is made: the kernel frees removed watches
// on a worker thread that it wakes once per burst of removals, not once per removal.
constexpr std::size_t kLetGoAtOnce = 32;

struct Kept;
// The kept folders, the one used longest ago first.
using UseOrder = std::list<Kept*>;

struct Kept {
    const std::string* path = nullptr;  // its key in g_kept
    Kept* parent = nullptr;             // null: a folder right below the root
    // The kept folders in it by name: a change to a name reaches what was kept under it
    // with no path made and looked up.
    std::map<std::string, Kept*, std::less<>> below;
    std::shared_ptr<const FolderHandle> handle;
    int watch = -1;
    std::unordered_multimap<std::string, KeptEntry> byUpperName;  // upper-cased name -> name on disk
    std::size_t layerNames = 0;
    UseOrder::iterator used;  // its place in g_useOrder
};

// Never destroyed: a child's reaper thread may still look up a file while the
// process exits.
std::mutex& g_keptMutex = NeverDestroyed<std::mutex>();  // guards everything below
int g_changes = -1;                  // the inotify descriptor; -1: not opened yet, -2: none to be had
ReadableSignal* g_queued = nullptr;  // whether g_changes may hold changes; with it
// Found by a view of the path, with no string made for it.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
using KeptMap = std::unordered_map<std::string, Kept, PathHash, std::equal_to<>>;
KeptMap& g_kept = NeverDestroyed<KeptMap>();
// Each watch's kept folder, which leaves both maps at once.
std::unordered_map<int, Kept*>& g_keptOfWatch = NeverDestroyed<std::unordered_map<int, Kept*>>();
UseOrder& g_useOrder = NeverDestroyed<UseOrder>();
std::uint64_t g_letGo = 0;  // counts the kept folders let go

// The folders found last (copies' sources and targets take turns, and the copies in
// flight span a few folders), found again without a search while no kept folder has
// been let go since.
struct Recent {
    Kept* kept = nullptr;
    std::uint64_t letGo = 0;  // g_letGo when found
};
Recent g_recent[8];
std::size_t g_recentNext = 0;
std::size_t g_recentHit = 0;                           // the slot found last, looked at first
std::string& g_upper = NeverDestroyed<std::string>();  // a name's upper case, made without a new string each time

int ChangesLocked() {
    if (g_changes == -1) {
        g_changes = FilePathsInUse() == FilePaths::Plain ? -2 : inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (g_changes < 0) g_changes = -2;
        if (g_changes >= 0) g_queued = new ReadableSignal(g_changes);
    }
    return g_changes;
}

// The upper case of the host name in g_upper. Must be called with g_keptMutex held.
const std::string& UpperLocked(std::string_view name) {
    UpperHostNameInto(name, g_upper);
    return g_upper;
}

// A name the listing does not hold yet, under its upper case.
void InsertName(Kept& kept, const std::string& upper, std::string_view name, EntryType type, ino_t inode) {
    if (IsLayerName(name)) ++kept.layerNames;
    kept.byUpperName.emplace(upper, KeptEntry{std::string(name), type, inode});
}

void AddName(Kept& kept, std::string_view name, EntryType type, ino_t inode) {
    const std::string& upper = UpperLocked(name);
    const auto [first, last] = kept.byUpperName.equal_range(upper);
    for (auto it = first; it != last; ++it)
        if (it->second.name == name) {
            it->second.type = type;
            it->second.inode = inode;
            return;
        }
    InsertName(kept, upper, name, type, inode);
}

void RemoveName(Kept& kept, std::string_view name) {
    const auto [first, last] = kept.byUpperName.equal_range(UpperLocked(name));
    for (auto it = first; it != last; ++it)
        if (it->second.name == name) {
            kept.byUpperName.erase(it);
            if (IsLayerName(name)) --kept.layerNames;
            return;
        }
}

std::string_view NameOf(const Kept& kept) { return std::string_view(*kept.path).substr(kept.path->rfind('/') + 1); }

// Must be called with g_keptMutex held.
void UsedLocked(Kept& kept) { g_useOrder.splice(g_useOrder.end(), g_useOrder, kept.used); }

// The kept folder and every one below it. Must be called with g_keptMutex held.
// watchAlive: the kernel still watches it.
void DropLocked(Kept& kept, bool watchAlive) {
    while (!kept.below.empty()) DropLocked(*kept.below.begin()->second, true);
    if (watchAlive) inotify_rm_watch(g_changes, kept.watch);
    g_keptOfWatch.erase(kept.watch);
    g_useOrder.erase(kept.used);
    if (kept.parent) kept.parent->below.erase(kept.parent->below.find(NameOf(kept)));
    g_kept.erase(g_kept.find(*kept.path));
    ++g_letGo;
}

// Closing the watching instance ends all its watches and the changes still queued at once.
void DropAllLocked() {
    g_kept.clear();
    g_useOrder.clear();
    ++g_letGo;
    g_keptOfWatch.clear();
    delete g_queued;
    g_queued = nullptr;
    if (g_changes >= 0) close(g_changes);
    if (g_changes != -2) g_changes = -1;
}

void ApplyLocked(const inotify_event& event) {
    if (event.mask & IN_Q_OVERFLOW) {
        DropAllLocked();
        return;
    }
    const auto watched = g_keptOfWatch.find(event.wd);
    if (watched == g_keptOfWatch.end()) return;
    Kept& kept = *watched->second;
    if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
        DropLocked(kept, (event.mask & IN_MOVE_SELF) != 0);
        return;
    }
    if (event.len == 0) return;
    const std::string_view name = event.name;
    // Whatever was kept under the name is no longer what the name stands for. (The
    // watch's own path stays: only folders below it go.) A new file's name stood for
    // nothing just before, and what was kept under it left with that name's removal.
    const bool newFile = (event.mask & IN_CREATE) && !(event.mask & IN_ISDIR);
    if (!newFile)
        if (const auto below = kept.below.find(name); below != kept.below.end()) DropLocked(*below->second, true);
    // A new name that is no folder may be a link to one: only a listing tells that it is none.
    if (event.mask & (IN_CREATE | IN_MOVED_TO))
        AddName(kept, name, (event.mask & IN_ISDIR) ? EntryType::Folder : EntryType::Unknown, 0);
    if (event.mask & (IN_DELETE | IN_MOVED_FROM)) RemoveName(kept, name);
}

// Starts keeping path, a folder of parent (null: right below the root): watched first,
// then opened and listed, so that no change after the listing goes unseen. Must be
// called with g_keptMutex held.
Kept* KeepLocked(const std::string& path, Kept* parent) {
    if (ChangesLocked() < 0) return nullptr;
    const int watch = inotify_add_watch(g_changes, path.c_str(), kWatchedChanges);
    if (watch < 0) return nullptr;
    // The same folder kept under another path has moved there since the last look: it
    // goes, and with it maybe this path's parent, so this path is kept at the next look.
    if (const auto other = g_keptOfWatch.find(watch); other != g_keptOfWatch.end()) {
        DropLocked(*other->second, false);
        inotify_rm_watch(g_changes, watch);
        return nullptr;
    }
    // Relative to its kept parent: a move above since the watch was added drops both
    // at the next look.
    constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    const int fd = parent ? openat(parent->handle->Fd(), path.c_str() + path.rfind('/') + 1, kFolderFlags)
                          : open(path.c_str(), kFolderFlags);
    Kept kept;
    kept.watch = watch;
    kept.parent = parent;
    if (fd >= 0) kept.handle = std::make_shared<FolderHandle>(fd);
    // A listing holds each name once.
    const auto add = [&kept](const char* name, EntryType type, ino_t inode) {
        InsertName(kept, UpperLocked(name), name, type, inode);
    };
    if (fd < 0 || !ReadFolderNames(fd, add)) {
        inotify_rm_watch(g_changes, watch);
        return nullptr;
    }
    const auto it = g_kept.emplace(path, std::move(kept)).first;
    Kept& added = it->second;
    added.path = &it->first;
    added.used = g_useOrder.insert(g_useOrder.end(), &added);
    if (parent) parent->below.emplace(NameOf(added), &added);
    g_keptOfWatch[watch] = &added;
    return &added;
}

// Makes room for one more kept folder. Must be called with g_keptMutex held.
void MakeRoomLocked() {
    if (g_kept.size() < kMaxKept) return;
    while (g_kept.size() > kMaxKept - kLetGoAtOnce) DropLocked(*g_useOrder.front(), true);
}

// The entry of the name in exactly that case, else one in another case; null when the
// folder holds the name in no case. Must be called with g_keptMutex held.
const KeptEntry* FindNameLocked(const Kept& kept, std::string_view name) {
    const auto [first, last] = kept.byUpperName.equal_range(UpperLocked(name));
    for (auto it = first; it != last; ++it)
        if (it->second.name == name) return &it->second;
    return first == last ? nullptr : &first->second;
}

// The kept folder at path when it is kept already, else null. Must be called with
// g_keptMutex held.
Kept* FoundKeptLocked(std::string_view path) {
    for (std::size_t n = 0; n < std::size(g_recent); ++n) {
        const std::size_t at = (g_recentHit + n) % std::size(g_recent);
        const Recent& recent = g_recent[at];
        // Paths of one tree differ mostly at their ends.
        if (!recent.kept || recent.letGo != g_letGo) continue;
        const std::string_view known = *recent.kept->path;
        if (known.size() != path.size() || known.back() != path.back() || known != path) continue;
        g_recentHit = at;
        UsedLocked(*recent.kept);
        return recent.kept;
    }
    const auto it = g_kept.find(path);
    if (it == g_kept.end()) return nullptr;
    UsedLocked(it->second);
    g_recentHit = g_recentNext;
    g_recent[g_recentNext] = {&it->second, g_letGo};
    g_recentNext = (g_recentNext + 1) % std::size(g_recent);
    return &it->second;
}

// The kept folder at path, kept with its parents from now on if it is not yet; null
// when it is outside the root, no folder, or cannot be watched. Must be called with
// g_keptMutex held.
Kept* EnsureKeptLocked(const std::string& path, const std::string& root) {
    if (Kept* kept = FoundKeptLocked(path)) return kept;
    if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/')
        return nullptr;
    const std::size_t slash = path.rfind('/');
    Kept* parent = nullptr;
    if (slash > root.size()) {
        parent = EnsureKeptLocked(path.substr(0, slash), root);
        // A name the parent does not hold in this case is no kept folder of this path.
        if (!parent) return nullptr;
        const std::string_view last = std::string_view(path).substr(slash + 1);
        const KeptEntry* entry = FindNameLocked(*parent, last);
        if (!entry || entry->name != last) return nullptr;
        // The parents are used last, so that making room lets go of none of them.
        for (Kept* above = parent; above; above = above->parent) UsedLocked(*above);
    }
    MakeRoomLocked();
    return KeepLocked(path, parent);
}

// Reads and applies the queued changes; whether the queue was read empty.
bool ReadChangesLocked() {
    alignas(inotify_event) char buffer[65536];
    constexpr std::size_t kLargestEvent = sizeof(inotify_event) + NAME_MAX + 1;
    for (;;) {
        if (g_changes < 0) return false;  // let go of on an overflow
        const ssize_t got = read(g_changes, buffer, sizeof buffer);
        if (got <= 0) return got < 0 && errno == EAGAIN;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            ApplyLocked(*event);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        // A read that left room for another event emptied the queue.
        if (static_cast<std::size_t>(got) + kLargestEvent <= sizeof buffer) return g_changes >= 0;
    }
}

}  // namespace

void CatchUpWithChanges() {
    std::lock_guard lock(g_keptMutex);
    if (g_changes < 0) return;
    // Most calls come when nothing has changed: the signal tells so without a read.
    if (!g_queued->MayBeReadable()) return;
    if (ReadChangesLocked()) g_queued->Emptied();
}

namespace {

// The kept folder at hostFolder, kept from now on when it is not yet (see
// EnsureKeptLocked); the lock is g_keptMutex's, held on return. Most lookups are in
// folders kept already, which need not read the root.
const Kept* EnsureKept(const std::string& hostFolder, std::unique_lock<std::mutex>& lock) {
    if (const Kept* kept = FoundKeptLocked(hostFolder)) return kept;
    // The root's own lock is never taken under g_keptMutex.
    lock.unlock();
    const std::string root = SystemRoot();
    lock.lock();
    return EnsureKeptLocked(hostFolder, root);
}

}  // namespace

std::optional<KeptName> LookUpKept(const std::string& hostFolder, const std::string& name) {
    std::unique_lock lock(g_keptMutex);
    const Kept* kept = EnsureKept(hostFolder, lock);
    if (!kept) return std::nullopt;
    KeptName out{kept->handle, std::nullopt};
    if (const KeptEntry* found = FindNameLocked(*kept, name)) {
        out.entry = *found;
        out.keptFolder = kept->below.contains(found->name);
    }
    return out;
}

std::optional<KeptListing> ListKept(const std::string& hostFolder, bool keep) {
    std::unique_lock lock(g_keptMutex);
    const Kept* kept = keep ? EnsureKept(hostFolder, lock) : FoundKeptLocked(hostFolder);
    if (!kept) return std::nullopt;
    KeptListing out{kept->handle, {}, kept->layerNames > 0};
    out.entries.reserve(kept->byUpperName.size());
    for (const auto& [upper, entry] : kept->byUpperName) out.entries.push_back(entry);
    return out;
}

std::shared_ptr<const FolderHandle> KeptHandle(const std::string& hostFolder) {
    std::lock_guard lock(g_keptMutex);
    const Kept* kept = FoundKeptLocked(hostFolder);
    return kept ? kept->handle : nullptr;
}

std::optional<bool> KeptHolds(const std::string& hostFolder, const std::string& exactName) {
    std::lock_guard lock(g_keptMutex);
    const Kept* kept = FoundKeptLocked(hostFolder);
    if (!kept) return std::nullopt;
    if (kept->layerNames == 0 && IsLayerName(exactName)) return false;
    const KeptEntry* found = FindNameLocked(*kept, exactName);
    return found && found->name == exactName;
}

std::optional<bool> KeptHoldsLayerNames(std::string_view hostFolder) {
    std::lock_guard lock(g_keptMutex);
    const Kept* kept = FoundKeptLocked(hostFolder);
    if (!kept) return std::nullopt;
    return kept->layerNames > 0;
}

void ForgetKeptFolders() {
    std::lock_guard lock(g_keptMutex);
    DropAllLocked();
}

}  // namespace win32::system
