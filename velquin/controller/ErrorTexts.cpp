/*
 * Maps two separate sets of error codes to English text. Library results go through a switch and
 * are wrapped with the caller's name for the operation; controller codes are searched in a table.
 * An unlisted library result still gets a general message, whereas an unlisted controller code
 * gets an empty text.
 */
#include "velquin/controller/ErrorTexts.h"

#include "velquin/controller/LibraryResults.h"

#include <array>
#include <utility>

namespace {

const char* LibraryFailure(int result) {
    namespace lr = library_result;
    // The range is tested ahead of the switch, so a code inside it never reaches the cases.
    if (result >= lr::kDllErrorFirst && result <= lr::kDllErrorLast) return "DLL reported an error";
    switch (result) {
        case lr::kNotConnected: return "Controller not connected";
        case lr::kTimeout: return "Timeout";
        case lr::kTransmitFailed: return "Transmitting data failed";
        case lr::kAborted: return "DLL instruction aborted";
        case lr::kNotSupported: return "Instruction not supported";
        default: return "Communication Error";  // kPortNotFound, kNoController and everything unknown
    }
}

// The codes have gaps, so they are searched for and not used as an index. The count must match the
// lines: one set too high would add pairs of code 0 with a null text, and ControllerErrorText(0)
// would return null.
constexpr std::array<std::pair<int, const char*>, 28> kControllerTexts = {{
    {1, "no valid axis"},
    {2, "no executable function"},
    {3, "command line too long"},
    {4, "unknown keyword"},
    {5, "number outside range"},
    {6, "wrong number of arguments"},
    {7, "missing '!' or '?'"},
    {8, "TVR is not possible while axis is moving"},
    {9, "switching axis on/off not possible while TVR is active"},
    {10, "function not implemented"},
    {11, "automatic move not possible while jogging manual"},
    {12, "limit switch activated"},
    {13, "function not executable because encoder detected"},
    {14, "error during calibration: limit switch not released"},
    {27, "STOP input active"},
    {29, "servo amplifier off"},
    {50, "one argument only expected"},
    {51, "argument is not a number"},
    {52, "keyword BEGIN or EOF missing"},
    {53, "unexpected geo type"},
    {58, "unexpected sequence"},
    {59, "alpha and beta must not be equal"},
    {70, "wrong CPLD data"},
    {71, "ETS error"},
    {72, "parameter is write protected"},
    {73, "internal controller error"},
    {74, "closed loop disabled due to parameter change"},
    {75, "axis correction was disabled or not enabled"},
}};

}  // namespace

std::string LibraryErrorText(int result, std::string_view name) {
    return "Error " + std::string(name) + ": " + LibraryFailure(result);
}

const char* ControllerErrorText(int code) {
    for (const auto& [known, text] : kControllerTexts)
        if (known == code) return text;
    // An empty string and not null, so the result can be printed without a test.
    return "";
}
