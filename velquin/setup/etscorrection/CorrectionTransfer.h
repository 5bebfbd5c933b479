#pragma once
// The correction tables between the controller and the correction data file:
// read from the controller's tables, and programmed into the ETS from a file's
// plan. UI thread; each exchange waits for its time-out.

#include <vector>

#include "velquin/settings/AxisSettings.h"
#include "velquin/setup/etscorrection/CorrectionFile.h"

struct CorrectionQuery {
    bool ok = true;                       // every query answered as it must be
    std::vector<CorrectionTable> tables;  // the axes with a count above 0
};

// The tables of the axes whose flag is set (the slot's CorrTables flags). Stops at
// the first count, scale, distance or value that is not answered with one number.
CorrectionQuery QueryCorrectionTables(const int (&corrFlags)[kAxisCount]);

// Sends the plan's commands. counts (X, Y, Z, A; the caller sets them to -1) become
// 0 when the axis' CorrCount is read and its count when its table was saved. A
// value or save the controller refuses or does not confirm leaves the axis
// unsaved: its remaining values and its save are not sent.
void ProgramCorrectionPlan(const CorrectionPlan& plan, int (&counts)[kAxisCount]);
