#pragma once
// The Position List page's command to the worker: the list run.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_RUN_POSITION_LIST = 0x800C;  // 0; 0

// TM_RUN_POSITION_LIST: visits the rows of the page's table (no arguments).
void RunPositionList(CFenloThread& worker, WPARAM, LPARAM);

inline constexpr WorkerCommand PositionListWorkerCommands[] = {{TM_RUN_POSITION_LIST, RunPositionList}};
