#include "velquin/controller/LinkWait.h"

#include "velquin/controller/WindowRoles.h"
#include "win32/MessageQueue.h"
#include "win32/Processes.h"
#include "win32/Threads.h"
#include "win32/Windows.h"

#include <optional>
#include <vector>

namespace {

bool IsStopInput(const MSG& msg, HWND stop) {
    if (msg.message == WM_HOTKEY || msg.message == WM_PAINT) return true;
    return msg.hwnd && (msg.hwnd == stop || ::IsChild(stop, msg.hwnd));
}

// Puts the kept messages back, oldest first, for the thread's own loop.
void PostAgain(const std::vector<MSG>& kept) {
    for (const MSG& msg : kept) {
        if (msg.message == WM_QUIT)
            PostQuitMessage(static_cast<int>(msg.wParam));
        else if (msg.hwnd)
            PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        else
            PostThreadMessage(GetCurrentThreadId(), msg.message, msg.wParam, msg.lParam);
    }
}

// What a wait on the mutex alone gave; nothing when it has not ended.
std::optional<LinkWaitResult> ResultOf(DWORD wait) {
    switch (wait) {
        case WAIT_OBJECT_0: return LinkWaitResult::Taken;
        case WAIT_ABANDONED_0: return LinkWaitResult::Abandoned;
        case WAIT_FAILED: return LinkWaitResult::Failed;
        default: return std::nullopt;
    }
}

}  // namespace

LinkWaitResult WaitForLink(HANDLE mutex) {
    if (const auto result = ResultOf(WaitForSingleObject(mutex, 0))) return *result;
    const HWND stop = RoleWindow(WindowRole::Stop);
    if (!stop || GetWindowThreadProcessId(stop, nullptr) != GetCurrentThreadId())
        return ResultOf(MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE, 0)).value_or(LinkWaitResult::Failed);
    std::vector<MSG> kept;
    for (;;) {
        // Anything but input (WAIT_OBJECT_0 + 1) ends the wait: a failed one must not spin.
        const auto result = ResultOf(MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE, QS_POSTMESSAGE | QS_PAINT));
        if (result) {
            PostAgain(kept);
            return *result;
        }
        // Timers are left where they are: they stay due and come after the wait.
        MSG msg{};
        while (PeekMessage(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
               PeekMessage(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE)) {
            if (IsStopInput(msg, stop))
                win32::ProcessMessage(msg);
            else
                kept.push_back(msg);
        }
    }
}
