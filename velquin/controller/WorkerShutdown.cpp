#include "velquin/controller/WorkerShutdown.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "win32/Clock.h"

#include <vector>

bool JoinWorkerThread(CWinThread& worker, DWORD timeoutMs) {
    if (!worker.m_hThread) return true;
    worker.PostThreadMessage(WM_QUIT, 0, 0);
    // Only shortens a waiting call; the join below decides.
    if (CControllerLink* link = Link.load()) static_cast<void>(link->SetAbortFlag());

    const std::int64_t deadline = win32::NowMillis() + timeoutMs;
    for (;;) {
        const std::int64_t left = deadline - win32::NowMillis();
        if (left < 0) return false;
        const DWORD result =
            MsgWaitForMultipleObjects(1, &worker.m_hThread, FALSE, static_cast<DWORD>(left), QS_SENDMESSAGE | QS_PAINT);
        if (result == WAIT_OBJECT_0) return true;
        if (result != WAIT_OBJECT_0 + 1) return false;  // time-out or failure
        MSG msg{};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // serves what was sent
        if (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
    }
}

void LeaveToTheProcess(std::unique_ptr<CControllerLink> link, std::unique_ptr<CWinThread> worker) {
    struct Left {
        std::unique_ptr<CControllerLink> link;
        std::unique_ptr<CWinThread> worker;
    };
    // Never destroyed: the thread may come back from its call while statics go.
    static auto* left = new std::vector<Left>;
    left->push_back({std::move(link), std::move(worker)});
}
