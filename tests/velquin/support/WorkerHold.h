#pragma once
// The worker held at one library call of a command until the test lets it go on:
// how a test puts the user's clicks at an exact point of a run. One hold at a time;
// the next may be set while the worker waits at the last.

#include <atomic>

#include "Await.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/FenloThread.h"
#include "win32/Clock.h"

namespace operation_test {

class WorkerHold {
public:
    using Counts = bool (*)();

    // The worker waits at the call-th library call it makes from now on while it runs
    // command, counting only the calls for which counts() holds (every one when null).
    static void At(UINT command, int call, Counts counts = nullptr) {
        s_command = command;
        s_counts = counts;
        s_calls = 0;
        s_call = call;
        ++s_armed;
        CControllerLink::SetCallHook(&OnCall);
    }
    // Whether the worker waits at the hold set last.
    static bool Reached() { return s_held.load() == s_armed.load(); }
    // Lets the worker go on from where it waits.
    static void LetGo() {
        s_letGoUpTo = s_held.load();
        win32::WakeWaiters();
    }
    // No hold any more, and none waiting.
    static void Remove() {
        CControllerLink::SetCallHook(nullptr);
        s_call = 0;
        s_letGoUpTo = s_armed.load();
        win32::WakeWaiters();
    }

    // The worker's command that posted last is the one running: the calls of a command
    // posted after others that are still queued or under way.
    static bool LastPostedRuns() {
        const CFenloThread* worker = WorkerThread.load();
        return worker && worker->PendingCommands() == 1;
    }

private:
    static void OnCall() {
        const CFenloThread* worker = WorkerThread.load();
        if (!worker || GetCurrentThreadId() != worker->m_nThreadID || s_call.load() == 0 ||
            static_cast<UINT>(worker->CurrentCommand.load()) != s_command.load())
            return;
        if (const Counts counts = s_counts.load(); counts && !counts()) return;
        if (++s_calls != s_call.load()) return;
        s_call = 0;
        const int hold = s_armed.load();
        s_held = hold;
        win32::WakeWaiters();
        static_cast<void>(
            fenlo_test::Await("the test to let the worker go on", [hold] { return s_letGoUpTo.load() >= hold; }));
    }

    inline static std::atomic<UINT> s_command{0};
    inline static std::atomic<Counts> s_counts{nullptr};
    inline static std::atomic<int> s_call{0};  // 0: no hold set
    inline static std::atomic<int> s_calls{0};
    inline static std::atomic<int> s_armed{0};  // holds set so far
    inline static std::atomic<int> s_held{0};   // the hold the worker reached last
    inline static std::atomic<int> s_letGoUpTo{0};
};

}  // namespace operation_test
