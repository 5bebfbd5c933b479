/*
 * Swaps entries of a link's function table for wrappers that note the stop count and a running
 * call number as each call enters. When the original returns, the records the motion log gained
 * meanwhile are tagged with that note, and EnteredAt looks them up by index. WatchMotionCalls has
 * to run before ClearMotionLog or any wrapped call, as both use the pointers it stores.
 */
#include "MotionCalls.h"

#include "fenlo/Controller.h"
#include "velquin/controller/ControllerLink.h"

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace stop_soak {
namespace {

const CControllerLink* g_link = nullptr;
fenlo::sim::Controller* g_controller = nullptr;
std::array<FARPROC, kControllerApiCount> g_original{};
void (*g_afterCall)() = nullptr;
std::atomic<std::uint64_t> g_callsEntered{0};

// Guards the two below.
std::mutex g_mutex;
// Lets a call notice that the log was cleared while it ran, which makes its starting index void.
unsigned g_clears = 0;
std::vector<std::optional<Entry>> g_entered;  // per motion record since the last clear

// One call inside the library. The program sends one call at a time on the link,
// and only StopAxes passes beside it, so the motions logged meanwhile are its own.
class LibraryCall {
public:
    // The entry is taken before the original runs, so a STOP counted while the call hangs does not
    // show in it.
    LibraryCall() : m_entry{g_link->StopCount(), ++g_callsEntered} {
        const std::lock_guard lock(g_mutex);
        m_clears = g_clears;
        m_from = g_controller->MotionLog().size();
    }
    ~LibraryCall() {
        const std::lock_guard lock(g_mutex);
        const std::size_t to = g_controller->MotionLog().size();
        if (g_entered.size() < to) g_entered.resize(to);
        // With 5 records at entry and 7 now, indices 5 and 6 get this entry. After a clear in
        // between, all records now in the log do.
        for (std::size_t i = m_clears == g_clears ? m_from : 0; i < to; ++i) g_entered[i] = m_entry;
    }
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;

private:
    const Entry m_entry;
    unsigned m_clears = 0;
    std::size_t m_from = 0;
};

// Slot makes each wrapper a separate function, so a plain table pointer is enough to find its
// original.
template <std::size_t Slot, class... Args>
int Watched(VXID handle, Args... args) {
    int result = 0;
    {
        const LibraryCall call;
        result = reinterpret_cast<int (*)(VXID, Args...)>(g_original[Slot])(handle, args...);
    }
    // The inner block has ended, so the records are tagged and the mutex is free when the callback
    // runs.
    g_afterCall();
    return result;
}

// Args as the program passes them to the entry.
template <std::size_t Slot, class... Args>
void Watch(CControllerLink& link) {
    // Watch a table once only: a second pass would save the wrapper as its own original, and it
    // would call itself without end.
    g_original[Slot] = link.ControllerApiTable[Slot];
    link.ControllerApiTable[Slot] = reinterpret_cast<FARPROC>(&Watched<Slot, Args...>);
}

}  // namespace

void WatchMotionCalls(CControllerLink& link, fenlo::sim::Controller& controller, void (*afterCall)()) {
    g_afterCall = afterCall;
    g_link = &link;
    g_controller = &controller;
    Watch<ControllerApiSlot("VXX_MoveEx"), double, double, double, double, int, int, int>(link);
    Watch<ControllerApiSlot("VXX_MoveRel"), double, double, double, double, int>(link);
    Watch<ControllerApiSlot("VXX_MoveRelSingleAxis"), int, double, int>(link);
    Watch<ControllerApiSlot("VXX_MoveAbsSingleAxis"), int, double, int>(link);
    Watch<ControllerApiSlot("VXX_MoveRelShort")>(link);
    Watch<ControllerApiSlot("VXX_CalibrateEx"), int>(link);
    Watch<ControllerApiSlot("VXX_RMeasureEx"), int>(link);
    Watch<ControllerApiSlot("VXX_SetDigJoySpeed"), double, double, double, double>(link);
    Watch<ControllerApiSlot("VXX_SendString"), const char*, char*, int, int, int>(link);
}

void ClearMotionLog() {
    // Log, clear count and tags change under one lock, so a call that is just finishing never
    // mixes old indices with the new log.
    const std::lock_guard lock(g_mutex);
    g_controller->ClearMoveLog();
    ++g_clears;
    g_entered.clear();
}

std::uint64_t CallsEntered() { return g_callsEntered.load(); }

std::optional<Entry> EnteredAt(std::size_t index) {
    const std::lock_guard lock(g_mutex);
    return index < g_entered.size() ? g_entered[index] : std::nullopt;
}

}  // namespace stop_soak
