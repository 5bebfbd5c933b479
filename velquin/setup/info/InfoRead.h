#pragma once
// The Info page's command to the worker: the read of the controller information.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// TM_READ_INFO: wParam 0 the identification, 1 the diagnosis into the page's fields
// ("-" in all of them after a failed exchange); then the status poll.
void ReadInfo(CFenloThread& worker, WPARAM part, LPARAM);

inline constexpr WorkerCommand InfoWorkerCommands[] = {{TM_READ_INFO, ReadInfo}};
