#include "velquin/settings/WorkerIdleWait.h"

#include <atomic>
#include <cstdint>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/controller/LinkWait.h"

bool WaitForIdle(const std::function<bool()>& idle, DWORD timeoutMs) {
    if (const CControllerLink* link = Link.load()) return link->WaitAnswering(idle, timeoutMs);
    static const std::atomic<std::uint64_t> noStops{0};  // without a link nothing is stopped
    return WaitAnsweringUntil(idle, timeoutMs, noStops);
}

void StopWorkerForTransfer(CFenloThread* worker) {
    if (!worker || worker->m_nThreadID == GetCurrentThreadId()) return;  // it cannot wait for itself
    // A command posted a moment ago may not have started yet: Idle alone misses it.
    const auto idle = [worker] { return worker->Idle.load() != 0 && worker->PendingCommands() == 0; };
    if (idle()) return;
    worker->RequestAbort();
    static_cast<void>(WaitForIdle(idle, kTransferWorkerWaitMs));
}
