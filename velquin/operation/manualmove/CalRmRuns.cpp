/*
 * Holds the rules of the calibration, range and centre runs as plain functions of their arguments,
 * with no shared state. Step masks are merged into one axis mask, from which the first axis and
 * its command letter follow. Controller replies are parsed into numbers, limit letters decide the
 * centre move, and the remaining functions decide when to ask the user and build the texts.
 */
#include "velquin/operation/manualmove/CalRmRuns.h"

#include "velquin/operation/shared/AxisUnits.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kUpperLetters[] = "XYZA";

// Reads "%lf %lf" as the controller's replies are read; the count of numbers read.
int ScanTwo(std::string_view reply, double* first, double* second) {
    const std::string text(reply);
    return std::sscanf(text.c_str(), "%lf %lf", first, second);
}

}  // namespace

// Steps 1, 2, 0 and 4 give 7, that is X, Y and Z.
int SequenceMask(const int steps[4]) { return steps[0] | steps[1] | steps[2] | steps[3]; }

// Mask 6 (Y and Z) gives 1, the lowest bit set.
int FirstAxisOf(int mask) {
    for (int axis = 0; axis < 4; ++axis)
        if (mask & (1 << axis)) return axis;
    return -1;
}

// The & 3 keeps the index inside the string, but it also turns -1 into 'a', so FirstAxisOf's
// "none" has to be ruled out beforehand.
char CommandLetter(int axis) { return "xyza"[axis & 3]; }

CalibrationResult ParseCalibrationResult(std::string_view calPosReply, std::string_view learnPosReply) {
    CalibrationResult result;
    const std::string calPos(calPosReply);
    const std::string learnPos(learnPosReply);
    // The second reply is parsed only if the first gave a number; otherwise learnPos keeps its 0.
    result.valid = std::sscanf(calPos.c_str(), "%lf", &result.calPos) == 1 &&
                   std::sscanf(learnPos.c_str(), "%d", &result.learnPos) == 1;
    return result;
}

bool ParseRange(std::string_view reply, double* range) {
    double minimum = 0.0;
    double maximum = 0.0;
    // On failure *range is left untouched. "-1.5 98.5" gives 100.
    if (ScanTwo(reply, &minimum, &maximum) != 2) return false;
    *range = maximum - minimum;
    return true;
}

std::string CenterMoveCommand(std::string_view limitText, int axes) {
    // A text too short to hold the letter counts as not matching, so an empty limit text moves
    // nothing. "AA--D-" with axes 3 gives only "!moc x\r", as Y lacks its 'D'.
    const auto at = [&](std::size_t i, char letter) { return limitText.size() > i && limitText[i] == letter; };
    const bool x = (axes & 1) && at(0, 'A') && at(4, 'D');
    const bool y = (axes & 2) && at(1, 'A') && at(5, 'D');
    std::string command;
    if (x) command += "!moc x\r";
    if (y) command += "!moc y\r";
    return command;
}

std::string NoAxisSelectedText(CalRmRun run, int checked) {
    std::string text =
        run == CalRmRun::Calibrate ? "No axis selected for Calibrate." : "No axis selected for Range Measure.";
    if (checked != 0) text += "\n\nPlease check settings of CAL/RM Sequence below.";
    return text;
}

// 0xC covers bits 2 and 3. Mask 5 asks on a three-axis controller but not on a two-axis one.
bool AsksForZOrA(int mask, int axisCount) { return mask != 0 && axisCount > 2 && (mask & 0xC) != 0; }

std::string ZOrAQuestionText(CalRmRun run, int checked) {
    std::string text = run == CalRmRun::Calibrate ? "Are you sure to Calibrate " : "Are you sure to Range Measure ";
    if (checked & 4) text += "Z ";
    if (checked & 8) text += "A ";
    return text + "axis?";
}

bool CalRmVelocityTooHigh(const double vcal[4], int axisCount) {
    // The second bound protects the four-element array if axisCount is larger. A value of exactly
    // 20.0 does not warn.
    for (int axis = 0; axis < axisCount && axis < 4; ++axis)
        if (vcal[axis] > kCalRmVelocityLimit) return true;
    return false;
}

std::string CalRmVelocityWarning(std::string_view intro, const double vcal[4], int axisCount,
                                 std::string_view question) {
    std::string text(intro);
    char line[64];
    for (int axis = 0; axis < axisCount && axis < 4; ++axis) {
        std::snprintf(line, sizeof line, " %c: %.1lf mm/s\n", kUpperLetters[axis], vcal[axis]);
        text += line;
    }
    std::snprintf(line, sizeof line, "\n Limit: %.1lf mm/s\n", kCalRmVelocityLimit);
    text += line;
    text += question;
    return text;
}
