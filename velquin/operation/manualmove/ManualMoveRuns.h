#pragma once
// The Manual Move page's commands to the worker: calibration, range measurement and
// the move to the centre.

#include "velquin/controller/FenloThread.h"
#include "velquin/controller/WorkerCommand.h"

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
