#include "velquin/settings/WorkerIdleWait.h"

#include <cstdint>

#include "velquin/controller/FenloThread.h"
#include "win32/Clock.h"

bool WaitForIdle(const std::function<bool()>& idle, DWORD timeoutMs) {
    const std::int64_t deadline = win32::NowMicros() + static_cast<std::int64_t>(timeoutMs) * 1000;
    for (;;) {
        if (idle()) return true;
        if (win32::NowMicros() >= deadline) return false;
        win32::WaitUntil(deadline, [&] { return idle() || HIWORD(GetQueueStatus(QS_SENDMESSAGE)) != 0; });
        MSG msg{};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // serves what was sent
    }
}

void StopWorkerForTransfer(CFenloThread* worker) {
    if (!worker || worker->m_nThreadID == GetCurrentThreadId()) return;  // it cannot wait for itself
    // A command posted a moment ago may not have started yet: Idle alone misses it.
    const auto idle = [worker] { return worker->Idle.load() != 0 && worker->PendingCommands() == 0; };
    if (idle()) return;
    worker->RequestAbort();
    WaitForIdle(idle, kTransferWorkerWaitMs);
}
