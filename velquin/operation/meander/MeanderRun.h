#pragma once
// The Meander page's command to the worker: the meander run.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// TM_RUN_MEANDER: scans the grid of the page's settings (no arguments).
void RunMeander(CFenloThread& worker, WPARAM, LPARAM);

inline constexpr WorkerCommand MeanderWorkerCommands[] = {{TM_RUN_MEANDER, RunMeander}};
