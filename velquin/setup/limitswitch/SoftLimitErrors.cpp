/*
 * Translates a controller error code into fixed English text by searching a small table from the
 * top. The codes have gaps, so the table is searched by code and not indexed. A code without an
 * entry yields a general text, so the caller gets a printable string and never null.
 */
#include "velquin/setup/limitswitch/SoftLimitErrors.h"

namespace {

struct ErrorText {
    int code;
    const char* text;
};

constexpr ErrorText kErrors[] = {
    {1, "No valid axis"},
    {2, "No executable function"},
    {3, "Command line too long"},
    {4, "Unknown keyword"},
    {5, "Number outside range"},
    {6, "Wrong number of arguments"},
    {7, "Missing '!' or '?'"},
    {8, "TVR is not possible while axis is moving"},
    {9, "Switching axis on/off not possible while TVR is active"},
    {10, "Function not implemented"},
    {11, "Automatic move not possible while jogging manual"},
    {12, "Limit switch activated"},
    {13, "Function not executable because encoder detected"},
    {27, "STOP input active"},
    {29, "Servo amplifier off"},
    {70, "Wrong CPLD data"},
    {71, "ETS error"},
    {72, "Parameter is write protected"},
};

}  // namespace

const char* SoftLimitErrorText(int code) {
    for (const ErrorText& e : kErrors)
        if (e.code == code) return e.text;
    return "Unspecified error";
}
