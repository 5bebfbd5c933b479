#include "win32/Clock.h"
#include "win32/PromptWork.h"

#include "Internal.h"
#include "VirtualTimeVariable.h"
#include "NeverDestroyed.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <string_view>
#include <mutex>
#include <thread>
#include <vector>

namespace win32 {
namespace {

using Steady = std::chrono::steady_clock;

const Steady::time_point g_origin = Steady::now();

// Guards the virtual time's changes against lost wake-ups; g_wake is notified
// whenever anything a waiter may wait for changes. Both are never destroyed:
// threads still ending while the process exits may wake waiters.
std::mutex& g_waitMutex = win32::NeverDestroyed<std::mutex>();
std::condition_variable& g_wake = win32::NeverDestroyed<std::condition_variable>();

std::atomic<bool> g_virtual{false};
std::atomic<bool> g_autoAdvance{false};
std::atomic<std::int64_t> g_virtualNow{0};
std::atomic<std::thread::id> g_keptWaiting{};  // the thread whose waits never auto-advance
std::atomic<int> g_promptWork{0};              // begun and not yet ended
// Guarded by g_waitMutex: the prompt workers blocked in a wait since the last wake-up.
// A wake-up clears it, as each woken worker runs until it blocks again.
std::vector<std::thread::id>& g_promptBlocked = win32::NeverDestroyed<std::vector<std::thread::id>>();
thread_local bool t_promptWorker = false;

constexpr std::int64_t kVirtualOrigin = 1'000'000'000;  // 1000 s: stamps never start at 0

// A program its starter put on virtual time runs on it from its first instruction.
const bool g_startedOnVirtualTime = [] {
    const char* value = std::getenv(detail::kVirtualTimeVariable);
    const bool on = value && std::string_view(value) == "auto";
    if (on) {
        g_virtualNow.store(kVirtualOrigin);
        g_autoAdvance.store(true);
        g_virtual.store(true);
    }
    return on;
}();

std::int64_t RealNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - g_origin).count();
}

// Must be called with g_waitMutex held.
void SetVirtualNowLocked(std::int64_t us) {
    if (us > g_virtualNow.load()) g_virtualNow.store(us);
}

// Must be called with g_waitMutex held.
void WakeAllLocked() {
    g_promptBlocked.clear();
    g_wake.notify_all();
}

// Must be called with g_waitMutex held.
bool PromptBlocked(std::thread::id thread) {
    return std::find(g_promptBlocked.begin(), g_promptBlocked.end(), thread) != g_promptBlocked.end();
}

// Must be called with g_waitMutex held: whether prompt work runs on a thread other
// than the caller's, which is about to block.
bool OtherPromptWorkRuns() {
    int running = g_promptWork.load() - static_cast<int>(g_promptBlocked.size());
    if (t_promptWorker && !PromptBlocked(std::this_thread::get_id())) --running;
    return running > 0;
}

// Blocks in wait(lock), lock holding g_waitMutex. A prompt worker counts as blocked
// from here until the next wake-up or the end of its wait, and tells the waits that
// hold time for it.
template <typename Wait>
void Block(std::unique_lock<std::mutex>& lock, Wait wait) {
    if (t_promptWorker && !PromptBlocked(std::this_thread::get_id())) {
        g_promptBlocked.push_back(std::this_thread::get_id());
        g_wake.notify_all();
    }
    wait(lock);
}

}  // namespace

std::int64_t NowMicros() { return g_virtual.load() ? g_virtualNow.load() : RealNow(); }

bool WaitUntil(std::int64_t deadline_us, const std::function<bool()>& ready) {
    std::unique_lock lock(g_waitMutex);
    struct Unblock {
        ~Unblock() {
            if (t_promptWorker) std::erase(g_promptBlocked, std::this_thread::get_id());
        }
    } unblock;  // declared after lock: runs with it still held
    const auto waitForWake = [](std::unique_lock<std::mutex>& held) { g_wake.wait(held); };
    for (;;) {
        if (ready && ready()) return true;
        const std::int64_t now = NowMicros();
        if (now >= deadline_us) return false;
        if (!g_virtual.load()) {
            if (deadline_us == kForever)
                Block(lock, waitForWake);
            else
                Block(lock, [deadline_us](std::unique_lock<std::mutex>& held) {
                    g_wake.wait_until(held, g_origin + std::chrono::microseconds(deadline_us));
                });
        } else if (g_autoAdvance.load() && deadline_us != kForever &&
                   g_keptWaiting.load() != std::this_thread::get_id() && !OtherPromptWorkRuns()) {
            SetVirtualNowLocked(deadline_us);
            WakeAllLocked();
        } else {
            Block(lock, waitForWake);
        }
    }
}

void BeginPromptWork() { ++g_promptWork; }

void RunPromptWork(const std::function<void()>& work) {
    t_promptWorker = true;
    work();
    t_promptWorker = false;
    --g_promptWork;
    WakeWaiters();
}

void WakeWaiters() {
    std::lock_guard lock(g_waitMutex);
    WakeAllLocked();
}

void SleepMicros(std::int64_t us) {
    if (us <= 0) return;
    if (!g_virtual.load()) {
        WaitUntil(RealNow() + us, nullptr);
        return;
    }
    {
        std::lock_guard lock(g_waitMutex);
        SetVirtualNowLocked(g_virtualNow.load() + us);
    }
    WakeWaiters();
}

bool IsVirtualTime() { return g_virtual.load(); }

void detail::AdvanceVirtualClock(std::int64_t us) {
    assert(g_virtual.load() && "advancing needs an installed VirtualClock");
    if (us <= 0) return;
    {
        std::lock_guard lock(g_waitMutex);
        SetVirtualNowLocked(g_virtualNow.load() + us);
    }
    WakeWaiters();
}

VirtualClock::VirtualClock() {
    std::lock_guard lock(g_waitMutex);
    assert(!g_virtual.load() && "one virtual clock at a time");
    g_virtualNow.store(kVirtualOrigin);
    g_autoAdvance.store(false);
    g_virtual.store(true);
}

VirtualClock::~VirtualClock() {
    {
        std::lock_guard lock(g_waitMutex);
        g_virtual.store(false);
        g_autoAdvance.store(false);
        g_keptWaiting.store(std::thread::id{});
    }
    WakeWaiters();
}

void VirtualClock::Advance(std::int64_t us) { detail::AdvanceVirtualClock(us); }

void VirtualClock::KeepCallerWaiting(bool on) {
    g_keptWaiting = on ? std::this_thread::get_id() : std::thread::id{};
    WakeWaiters();
}

void VirtualClock::SetAutoAdvance(bool on) {
    g_autoAdvance.store(on);
    WakeWaiters();
}

}  // namespace win32
