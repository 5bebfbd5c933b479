#include "win32/Clock.h"
#include "win32/PromptWork.h"

#include "Internal.h"
#include "VirtualTimeVariable.h"
#include "NeverDestroyed.h"

#include <atomic>
#include <optional>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <string_view>
#include <mutex>
#include <thread>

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
std::atomic<int> g_promptWork{0};

// How long an auto-advancing wait lets prompt work of other threads finish first.
constexpr std::chrono::milliseconds kPromptWorkGrace{200};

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

}  // namespace

std::int64_t NowMicros() { return g_virtual.load() ? g_virtualNow.load() : RealNow(); }

bool WaitUntil(std::int64_t deadline_us, const std::function<bool()>& ready) {
    std::unique_lock lock(g_waitMutex);
    std::optional<Steady::time_point> graceEnd;
    for (;;) {
        if (ready && ready()) return true;
        const std::int64_t now = NowMicros();
        if (now >= deadline_us) return false;
        if (!g_virtual.load()) {
            if (deadline_us == kForever)
                g_wake.wait(lock);
            else
                g_wake.wait_until(lock, g_origin + std::chrono::microseconds(deadline_us));
        } else if (g_autoAdvance.load() && deadline_us != kForever &&
                   g_keptWaiting.load() != std::this_thread::get_id()) {
            if (g_promptWork.load() > 0) {
                if (!graceEnd) graceEnd = Steady::now() + kPromptWorkGrace;
                if (Steady::now() < *graceEnd) {
                    g_wake.wait_until(lock, *graceEnd);
                    continue;
                }
            }
            SetVirtualNowLocked(deadline_us);
            g_wake.notify_all();
        } else {
            g_wake.wait(lock);
        }
    }
}

void BeginPromptWork() { ++g_promptWork; }

void EndPromptWork() {
    --g_promptWork;
    WakeWaiters();
}

void WakeWaiters() {
    std::lock_guard lock(g_waitMutex);
    g_wake.notify_all();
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
