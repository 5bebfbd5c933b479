#include "velquin/controller/LinkWait.h"

#include "velquin/controller/WindowRoles.h"
#include "win32/MessageQueue.h"
#include "win32/Processes.h"
#include "win32/Threads.h"
#include "win32/Windows.h"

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

}  // namespace

void WaitForLink(HANDLE mutex) {
    if (WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0) return;
    const HWND stop = RoleWindow(WindowRole::Stop);
    if (!stop || GetWindowThreadProcessId(stop, nullptr) != GetCurrentThreadId()) {
        MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE, 0);
        return;
    }
    std::vector<MSG> kept;
    while (MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE, QS_POSTMESSAGE | QS_PAINT) != WAIT_OBJECT_0) {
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
    PostAgain(kept);
}
