#pragma once
// The Position List page's command to the worker: the list run.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// TM_RUN_POSITION_LIST: visits the rows of the page's table (no arguments).
void RunPositionList(CFenloThread& worker, WPARAM, LPARAM);

inline constexpr WorkerCommand PositionListWorkerCommands[] = {{TM_RUN_POSITION_LIST, RunPositionList}};
