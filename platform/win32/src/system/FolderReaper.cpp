// The helper thread that ends what kept folders leave behind.
#include "FolderReaper.h"

#include <sys/inotify.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "KeptFolders.h"

namespace win32::system {

namespace {

// Enough to make the helper's wake-up worth it, few enough that what waits stays a
// small share of the descriptors and watches the kept folders hold.
constexpr std::size_t kBatch = 32;

std::uint64_t Key(int changes, int watch) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(changes)) << 32 | static_cast<std::uint32_t>(watch);
}

struct Reaper {
    std::mutex mutex;  // guards everything below; never held over a system call
    std::condition_variable batchReady;
    std::unordered_set<std::uint64_t> waiting;  // the watches still to be removed
    std::vector<std::uint64_t> watches;         // in the order they were let go of; some called off
    std::vector<std::shared_ptr<const FolderHandle>> folders;
    bool running = false;
    // Held by the helper from taking a batch to its last removal, so that no removal
    // reaches an instance closed meanwhile (its number may be a new instance's).
    std::mutex removing;
};

// Never destroyed: the helper runs until the process ends.
Reaper& g_reaper = *new Reaper;

// Removes the watches of one batch; gives its folders, to be let go of.
std::vector<std::shared_ptr<const FolderHandle>> RemoveBatch() {
    const std::lock_guard removing(g_reaper.removing);
    std::vector<std::uint64_t> watches;
    std::vector<std::shared_ptr<const FolderHandle>> folders;
    {
        const std::lock_guard lock(g_reaper.mutex);
        watches = std::exchange(g_reaper.watches, {});
        folders = std::exchange(g_reaper.folders, {});
    }
    for (const std::uint64_t key : watches) {
        bool waiting = false;
        {
            const std::lock_guard lock(g_reaper.mutex);
            waiting = g_reaper.waiting.erase(key) > 0;
        }
        if (waiting) inotify_rm_watch(static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFF));
    }
    return folders;
}

[[noreturn]] void Run() {
    for (;;) {
        {
            std::unique_lock lock(g_reaper.mutex);
            g_reaper.batchReady.wait(lock, [] { return g_reaper.folders.size() >= kBatch; });
        }
        RemoveBatch();  // closes the batch's folders on the way out
    }
}

}  // namespace

void ReapLater(int changes, int watch, std::shared_ptr<const FolderHandle> folder) {
    const std::lock_guard lock(g_reaper.mutex);
    if (watch >= 0) {
        g_reaper.waiting.insert(Key(changes, watch));
        g_reaper.watches.push_back(Key(changes, watch));
    }
    g_reaper.folders.push_back(std::move(folder));
    if (g_reaper.folders.size() < kBatch) return;
    if (!g_reaper.running) {
        std::thread(Run).detach();
        g_reaper.running = true;
    }
    g_reaper.batchReady.notify_one();
}

void WatchInUse(int changes, int watch) {
    const std::lock_guard lock(g_reaper.mutex);
    g_reaper.waiting.erase(Key(changes, watch));
}

void ForgetWatchesOf(int changes) {
    const std::lock_guard removing(g_reaper.removing);
    const std::lock_guard lock(g_reaper.mutex);
    std::erase_if(g_reaper.waiting, [changes](std::uint64_t key) { return static_cast<int>(key >> 32) == changes; });
}

}  // namespace win32::system
