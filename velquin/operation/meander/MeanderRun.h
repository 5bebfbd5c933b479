#pragma once
// The Meander page's command to the worker: the meander run.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_RUN_MEANDER = 0x800B;  // 0; 0

// TM_RUN_MEANDER: scans the grid of the page's settings (no arguments).
void RunMeander(CFenloThread& worker, WPARAM, LPARAM);

inline constexpr WorkerCommand MeanderWorkerCommands[] = {{TM_RUN_MEANDER, RunMeander}};
