/*
 * Waits on a handle while window messages go on being handled. WaitLoop wakes for the object or
 * for new input, runs the messages through LetMessagesRun and waits again. WaitSeconds feeds it a
 * timer, WaitServingMessages the caller's handle. Handlers run inside the wait, so state that a
 * caller read before it may have changed afterwards.
 */
#include "installer/common/MessageWaits.h"

#include <string>

#include "forms/DoEvents.h"
#include "installer/common/FileHelpers.h"
#include "win32/Clock.h"
#include "win32/MessageQueue.h"
#include "win32/Threads.h"
#include "win32/WaitableTimers.h"

namespace installer {

namespace {

// The wait's time-out: the object's own due time when it has one, so virtual time
// moves to it.
bool WaitLoop(HANDLE object, DWORD timeoutMs) {
    const std::int64_t deadline = timeoutMs == INFINITE ? win32::kForever : win32::NowMillis() + timeoutMs;
    for (;;) {
        const std::int64_t left = deadline == win32::kForever ? -1 : deadline - win32::NowMillis();
        const DWORD result =
            MsgWaitForMultipleObjects(1, &object, FALSE, left < 0 ? INFINITE : static_cast<DWORD>(left), QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) return true;
        if (result == WAIT_FAILED) return false;
        LetMessagesRun();
        // The last look with a zero time-out catches an object signalled just as the time ran out.
        if (result == WAIT_TIMEOUT && deadline != win32::kForever && win32::NowMillis() >= deadline)
            return WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
    }
}

}  // namespace

void LetMessagesRun() { forms::DoEvents(); }

bool WaitServingMessages(HANDLE object) { return WaitLoop(object, INFINITE); }

void WaitSeconds(int seconds) {
    const std::string name = "Timer" + OwnProgramBaseName();
    const HANDLE timer = CreateWaitableTimer(nullptr, TRUE, name.c_str());
    if (timer == nullptr) return;
    LARGE_INTEGER due{};
    // A negative due time is relative, in units of 100 ns: one second is -10000000. The cast comes
    // first because 300 * 10000000 would overflow 32 bits.
    due.QuadPart = -static_cast<LONGLONG>(seconds) * 10000000;
    if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) WaitLoop(timer, static_cast<DWORD>(seconds) * 1000);
    CloseHandle(timer);
}

void SleepSeconds(float seconds) { Sleep(static_cast<DWORD>(seconds * 1000)); }

}  // namespace installer
