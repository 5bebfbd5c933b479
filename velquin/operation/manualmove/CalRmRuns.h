#pragma once
// The decisions of the calibration and range runs and of the centre move, apart
// from the controller and the windows: which sequence steps a run makes, the run
// speed of an axis, the centre move's command from the limit letters, and the texts
// the page asks the user with.
//
// Axis masks: bit 0 X, bit 1 Y, bit 2 Z, bit 3 A.

#include <string>
#include <string_view>

enum class CalRmRun { Calibrate, RangeMeasure };

// The OR of the four sequence step masks.
int SequenceMask(const int steps[4]);
// The axis the one-axis commands of a run use: the first of mask in the order X, Y,
// Z, A; -1 when mask holds none.
int FirstAxisOf(int mask);
// 'x', 'y', 'z', 'a' for axis 0..3.
char CommandLetter(int axis);

// What "?calpos %c" and "?callrnpos %c" answered, ready to report.
struct CalibrationResult {
    bool valid = false;  // both replies read a number
    double calPos = 0.0;
    int learnPos = 0;
};
CalibrationResult ParseCalibrationResult(std::string_view calPosReply, std::string_view learnPosReply);
// The range from a "?lim %c" reply ("%lf %lf": minimum and maximum); false when the
// reply does not give both.
bool ParseRange(std::string_view reply, double* range);

// The centre move for the axes asked (bit 0 X, bit 1 Y): an axis goes only when it
// is calibrated ('A' at letter 1 or 2 of the limit text) and range-measured ('D' at
// letter 5 or 6). Empty when none goes.
std::string CenterMoveCommand(std::string_view limitText, int axes);

// --- The page's texts -------------------------------------------------------------------
// "No axis selected for Calibrate." (or "... Range Measure."), with the hint on the
// CAL/RM sequence when some axis was checked.
std::string NoAxisSelectedText(CalRmRun run, int checked);
// Whether the run must ask before it moves Z or A.
bool AsksForZOrA(int mask, int axisCount);
// "Are you sure to Calibrate Z A axis?" with the checked ones of Z and A.
std::string ZOrAQuestionText(CalRmRun run, int checked);

// The limit of VCal above which the page warns, in mm/s.
inline constexpr double kCalRmVelocityLimit = 20.0;
// Whether any of the first axisCount VCal values is above the limit.
bool CalRmVelocityTooHigh(const double vcal[4], int axisCount);
// The warning: intro, every axis's VCal, the limit, the question (the texts of the
// current language come in).
std::string CalRmVelocityWarning(std::string_view intro, const double vcal[4], int axisCount,
                                 std::string_view question);
