#pragma once
// The Scope page's command to the worker: the step measurement.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// TM_STEP_MEASURE: wParam 1 distance, 0 time mode; lParam the sample period in ms
// (1..100). The samples go into the page's buffer, UM_SCOPE_DONE ends it.
void MeasureStepResponse(CFenloThread& worker, WPARAM distanceMode, LPARAM periodMs);

inline constexpr WorkerCommand MoveScopeWorkerCommands[] = {{TM_STEP_MEASURE, MeasureStepResponse}};
