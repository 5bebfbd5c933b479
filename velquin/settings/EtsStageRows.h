#pragma once
// The per-axis stage data of one ETS slot, read and written field by field in the
// controller's orders, with the conditions that type and firmware set.

struct EtsWriteLog;

// Reads every stage-data field of the slot into EtsStageTable; a failed query makes
// the result 0 and leaves its field. Returns 1 when all were read.
int ReadEtsStageRows(int slot);

// Writes the stage data of one axis: first both assignment words as zeros, then,
// when the axis applies assignment bits, each marked field and the words themselves.
// False as soon as a send fails.
bool WriteEtsStageRows(EtsWriteLog& log, int slot, int axis);

// The decimals an encoder period is written with: more for smaller periods.
int EncoderPeriodDecimals(double period);
