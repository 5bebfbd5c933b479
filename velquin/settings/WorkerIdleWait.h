#pragma once
// Keeping the worker's polls out of a settings transfer. The worker stops its
// command when asked, but only at its next check; until then its exchange with the
// controller runs. A transfer on the UI thread therefore asks and then waits,
// bounded, for the worker to be idle.

#include <functional>

#include "mfc/Afx.h"

class CFenloThread;

// Long enough for the worker's longest single poll exchange to end.
inline constexpr DWORD kTransferWorkerWaitMs = 2000;

// Waits until idle() holds or timeoutMs has passed. Messages sent to the calling
// thread are served meanwhile: the worker writes into the UI's windows with sent
// messages and would otherwise never get idle. On the window thread it answers the
// user as a wait for the link does (Esc, STOP, Close: LinkWait.h). idle() runs under
// the clock's waiters' lock (win32::WaitUntil): it only reads flags. True when idle
// was seen.
bool WaitForIdle(const std::function<bool()>& idle, DWORD timeoutMs);

// A worker that is not idle, or has commands waiting, is asked to abort and waited
// for (kTransferWorkerWaitMs);
// after that the transfer goes on either way. Nothing happens without a worker or
// on the worker's own thread.
void StopWorkerForTransfer(CFenloThread* worker);
