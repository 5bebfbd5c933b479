#pragma once
// The Scope page's command to the worker: the step measurement.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

#include <cstdint>

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_STEP_MEASURE = 0x8018;  // 1 distance, 0 time mode; sample period ms 1..100
inline constexpr UINT UM_SCOPE_DONE = 0x804F;    // Scope page: 1 normal end, 0 failure or stop; clock ms
inline constexpr UINT UM_SCOPE_SAMPLE = 0x8050;  // Scope page: samples so far; clock ms

// The run's mark (StepSamples.h) rides in the high half of wParam of the command and
// of the messages, beside what the low half carries: the mode, the result, the count.
static_assert(sizeof(WPARAM) >= sizeof(std::uint64_t));
constexpr WPARAM StepWord(std::uint32_t run, std::uint32_t low) { return static_cast<WPARAM>(run) << 32 | low; }
constexpr std::uint32_t StepRun(WPARAM word) { return static_cast<std::uint32_t>(word >> 32); }
constexpr std::uint32_t StepLow(WPARAM word) { return static_cast<std::uint32_t>(word); }

// TM_STEP_MEASURE: wParam the run's mark and 1 distance, 0 time mode; lParam the
// sample period in ms (1..100). The samples of a run still current go into the page's
// buffer; UM_SCOPE_DONE ends the run, also when STOP, the user's abort or a newer
// run cut it short (not when the program ends).
void MeasureStepResponse(CFenloThread& worker, WPARAM modeAndRun, LPARAM periodMs);

inline constexpr WorkerCommand MoveScopeWorkerCommands[] = {{TM_STEP_MEASURE, MeasureStepResponse}};
