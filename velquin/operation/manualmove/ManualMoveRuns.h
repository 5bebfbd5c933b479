#pragma once
// The Manual Move page's commands to the worker: calibration, range measurement and
// the move to the centre.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

// The codes of this page's worker commands and of the messages its routines post.
inline constexpr UINT TM_MOVE_CENTER = 0x8002;         // axis flags: bit 0 X, bit 1 Y; 0
inline constexpr UINT TM_CALIBRATE = 0x800D;           // axis mask; 0 plain, 1 with report, 2 learn
inline constexpr UINT TM_RANGE_MEASURE = 0x800E;       // axis mask; 0 plain, 1 with report
inline constexpr UINT UM_OPEN_CAL_LEARN = 0x8051;      // Manual Move page
inline constexpr UINT UM_CALIBRATE_DONE = 0x8052;      // Manual Move page: error code; learn value
inline constexpr UINT UM_RANGE_MEASURE_DONE = 0x8053;  // Manual Move page: 0; 0

// TM_CALIBRATE: the CAL sequence's steps that meet the axis mask (wParam); lParam 0
// plain, 1 with the report, 2 learning.
void Calibrate(CFenloThread& worker, WPARAM axisMask, LPARAM mode);
// TM_RANGE_MEASURE: the RM sequence's steps that meet the axis mask; lParam 1 with
// the range report.
void RangeMeasure(CFenloThread& worker, WPARAM axisMask, LPARAM mode);
// TM_MOVE_CENTER: the axes of wParam (bit 0 X, bit 1 Y) to the middle of their limits.
void MoveToCenter(CFenloThread& worker, WPARAM axes, LPARAM);

inline constexpr WorkerCommand ManualMoveWorkerCommands[] = {
    {TM_MOVE_CENTER, MoveToCenter},
    {TM_CALIBRATE, Calibrate},
    {TM_RANGE_MEASURE, RangeMeasure},
};
