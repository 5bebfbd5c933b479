#pragma once
// A command that a page gives the worker: the routine the worker runs for one TM_
// code. Pages list theirs in their entries (<Page>Entry.h); the app joins them into
// the worker's command table, so a page's routine lives in its folder and the
// worker knows only the table.

#include "mfc/Afx.h"

class CFenloThread;

// Runs on the worker with the command's arguments; returns when the command ends.
using WorkerRoutine = void (*)(CFenloThread& worker, WPARAM wParam, LPARAM lParam);

struct WorkerCommand {
    UINT code = 0;
    WorkerRoutine run = nullptr;
};
