#pragma once
// The Scope page's command to the worker: the step measurement.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_STEP_MEASURE = 0x8018;  // 1 distance, 0 time mode; sample period ms 1..100
inline constexpr UINT UM_SCOPE_DONE = 0x804F;    // Scope page: 1 normal end, 0 failure or stop; clock ms
inline constexpr UINT UM_SCOPE_SAMPLE = 0x8050;  // Scope page: samples so far; clock ms

// TM_STEP_MEASURE: wParam 1 distance, 0 time mode; lParam the sample period in ms
// (1..100). The samples go into the page's buffer, UM_SCOPE_DONE ends it, also when
// STOP or the user's abort cut it short (not when the program ends).
void MeasureStepResponse(CFenloThread& worker, WPARAM distanceMode, LPARAM periodMs);

inline constexpr WorkerCommand MoveScopeWorkerCommands[] = {{TM_STEP_MEASURE, MeasureStepResponse}};
