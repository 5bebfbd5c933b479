// Settings read and written through the library: each is a value of the
// controller's parameter store, the same one the text commands reach.

#include "Exports.h"

#include <cstdio>
#include <string>

using namespace fenlo::dll;

// Four axes at once.
#define FENLO_AXES_REAL(SetName, GetName, keyword)                                 \
    FENLO_EXPORT int SetName(VXID h, double x, double y, double z, double a) {     \
        return SetAxes(h, keyword, {x, y, z, a});                                  \
    }                                                                              \
    FENLO_EXPORT int GetName(VXID h, double* x, double* y, double* z, double* a) { \
        return GetAxes(h, keyword, x, y, z, a);                                    \
    }
// The setter must convert each int itself: inside braces a plain int to double conversion is a
// narrowing one and would not compile. A double holds every 32-bit int exactly, so nothing is lost
// on the way in.
#define FENLO_AXES_INT(SetName, GetName, keyword)                                 \
    FENLO_EXPORT int SetName(VXID h, int x, int y, int z, int a) {                \
        return SetAxes(h, keyword, {double(x), double(y), double(z), double(a)}); \
    }                                                                             \
    FENLO_EXPORT int GetName(VXID h, int* x, int* y, int* z, int* a) { return GetAxesInt(h, keyword, x, y, z, a); }
// One value of the controller.
#define FENLO_VALUE_INT(SetName, GetName, keyword)                                      \
    FENLO_EXPORT int SetName(VXID h, int value) { return SetValue(h, keyword, value); } \
    FENLO_EXPORT int GetName(VXID h, int* value) { return GetValueInt(h, keyword, value); }

// Each line of this table expands to two complete function definitions, hence no semicolon.
// Writing the keyword once keeps a setter and its getter on the same parameter: VXX_SetVel(h, 10,
// 10, 5, 0) becomes SetAxes(h, "vel", {10, 10, 5, 0}), and VXX_GetVel asks for "vel" again.
FENLO_AXES_REAL(VXX_SetPitch, VXX_GetPitch, "pitch")
FENLO_AXES_REAL(VXX_SetGear, VXX_GetGear, "gear")
FENLO_AXES_REAL(VXX_SetVel, VXX_GetVel, "vel")
FENLO_AXES_REAL(VXX_SetAccel, VXX_GetAccel, "accel")
FENLO_AXES_REAL(VXX_SetStopAccel, VXX_GetStopAccel, "stopaccel")
FENLO_AXES_REAL(VXX_SetReduction, VXX_GetReduction, "reduction")
FENLO_AXES_REAL(VXX_SetMotorCurrent, VXX_GetMotorCurrent, "cur")
FENLO_AXES_REAL(VXX_SetTargetWindow, VXX_GetTargetWindow, "twi")
FENLO_AXES_REAL(VXX_SetDistance, VXX_GetDistance, "distance")
FENLO_AXES_REAL(VXX_SetCalibOffset, VXX_GetCalibOffset, "caloffset")
FENLO_AXES_REAL(VXX_SetRMOffset, VXX_GetRMOffset, "rmoffset")
FENLO_AXES_REAL(VXX_SetEncoderPeriod, VXX_GetEncoderPeriod, "encperiod")
FENLO_AXES_REAL(VXX_SetControllerSteps, VXX_GetControllerSteps, "ctrs")

FENLO_AXES_INT(VXX_SetJoystickDir, VXX_GetJoystickDir, "joydir")
FENLO_AXES_INT(VXX_SetController, VXX_GetController, "ctr")
FENLO_AXES_INT(VXX_SetEncoderRefSignal, VXX_GetEncoderRefSignal, "encref")
FENLO_AXES_INT(VXX_SetAxisDirection, VXX_GetAxisDirection, "axisdir")
FENLO_AXES_INT(VXX_SetCalibrateDir, VXX_GetCalibrateDir, "caldir")
FENLO_AXES_INT(VXX_SetCurrentDelay, VXX_GetCurrentDelay, "curdelay")
FENLO_AXES_INT(VXX_SetDimensions, VXX_GetDimensions, "dim")

FENLO_VALUE_INT(VXX_SetDelay, VXX_GetDelay, "delay")
FENLO_VALUE_INT(VXX_SetControllerCall, VXX_GetControllerCall, "ctrcall")
FENLO_VALUE_INT(VXX_SetControllerTWDelay, VXX_GetControllerTWDelay, "ctrtwdelay")
FENLO_VALUE_INT(VXX_SetControllerTimeout, VXX_GetControllerTimeout, "ctrtimeout")
FENLO_VALUE_INT(VXX_SetEncoderActive, VXX_GetEncoderActive, "encactive")
FENLO_VALUE_INT(VXX_SetJoystickWindow, VXX_GetJoystickWindow, "joywindow")
FENLO_VALUE_INT(VXX_SetRefSpeed, VXX_GetRefSpeed, "refspeed")
FENLO_VALUE_INT(VXX_SetTrigger, VXX_GetTrigger, "trig")
FENLO_VALUE_INT(VXX_SetTrigCount, VXX_GetTrigCount, "trigcount")
FENLO_VALUE_INT(VXX_JoyChangeAxis, VXX_GetJoyChangeAxis, "joychangeaxis")
FENLO_VALUE_INT(VXX_SetStopPolarity, VXX_GetStopPolarity, "stoppol")
FENLO_VALUE_INT(VXX_SetAutoLimitAfterCalibRM, VXX_GetAutoLimitAfterCalibRM, "autolimit")
FENLO_VALUE_INT(VXX_SetSnapshot, VXX_GetSnapshot, "sns")
FENLO_VALUE_INT(VXX_SetSnapshotFilter, VXX_GetSnapshotFilter, "snsf")

// The back-off speed of calibration, one value for every axis.
FENLO_EXPORT int VXX_SetCalibBackSpeed(VXID h, int value) {
    // The one value is repeated for all four axes, so 10 goes out as {10, 10, 10, 10}. The getter
    // below depends on this, as it looks at a single axis.
    return SetAxes(h, "calbspeed", {double(value), double(value), double(value), double(value)});
}
// Axis 1 answers for all four. If the axes were given different speeds by another route, those of
// axes 2 to 4 do not show here.
FENLO_EXPORT int VXX_GetCalibBackSpeed(VXID h, int* value) {
    double v = 0;
    const int result = GetAxis(h, "calbspeed", 1, &v);
    // The caller's int is written only on success, and a null pointer is skipped. The cast cuts
    // towards zero: 12.7 is returned as 12.
    if (result == 0 && value) *value = static_cast<int>(v);
    return result;
}

// Per axis (1-4).
FENLO_EXPORT int VXX_SetVelSingleAxis(VXID h, int axis, double value) { return SetAxis(h, "vel", axis, value); }
// The axis number is passed on as it came; unlike VXX_SetLimit, these one-line forms do no range
// check of their own.
FENLO_EXPORT int VXX_SetAccelSingleAxis(VXID h, int axis, double value) { return SetAxis(h, "accel", axis, value); }
FENLO_EXPORT int VXX_SetHVNJoyspeed(VXID h, int axis, double value) { return SetAxis(h, "joyvel", axis, value); }
FENLO_EXPORT int VXX_GetHVNJoyspeed(VXID h, int axis, double* value) { return GetAxis(h, "joyvel", axis, value); }
FENLO_EXPORT int VXX_SetLimitControl(VXID h, int axis, int value) { return SetAxis(h, "limctr", axis, value); }
// GetAxis delivers a double, so the value goes through a local and is cut to an int, and on
// failure the caller's variable keeps what it held.
FENLO_EXPORT int VXX_GetLimitControl(VXID h, int axis, int* value) {
    double v = 0;
    const int result = GetAxis(h, "limctr", axis, &v);
    if (result == 0 && value) *value = static_cast<int>(v);
    return result;
}

// The soft limits travel as "!lim"/"?lim" lines, as the real library sends them:
// a rejection by the controller leaves the result 0 and its code for GetError; a
// controller that does not answer is the library's time-out.
FENLO_EXPORT int VXX_SetLimit(VXID h, int axis, double minimum, double maximum) {
    // The lambda holds axis and both limits by reference, so it may only run while this call is
    // still on the stack.
    return WithController(h, [&](fenlo::sim::Controller& c) {
        // Silence is tested ahead of the axis number: with a silent controller even axis 9 gives
        // kTimeout, not kNoValidAxis.
        if (c.Silent()) return kTimeout;
        // This check has to stay before the letter is picked from "xyza": axis 0 would index in
        // front of the string, and axis 5 would pick its terminating zero.
        if (axis < 1 || axis > 4) return fenlo::sim::error::kNoValidAxis;
        char line[96];
        // Axis 2 with -10 and 50.5 gives "!lim y -10 50.5". Twelve significant digits take at most
        // 19 characters with sign and exponent, so the line stays well below 96.
        std::snprintf(line, sizeof line, "!lim %c %.12g %.12g", "xyza"[axis - 1], minimum, maximum);
        c.Ask(line);
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetLimit(VXID h, int axis, double* minimum, double* maximum) {
    return WithController(h, [&](fenlo::sim::Controller& c) {
        if (c.Silent()) return kTimeout;
        if (axis < 1 || axis > 4) return fenlo::sim::error::kNoValidAxis;
        // The std::string on the left makes the plus append a character; a bare literal plus a
        // char would move a pointer instead. Axis 3 asks "?lim z".
        const std::string reply = c.Ask(std::string("?lim ") + "xyza"[axis - 1]);
        double low = 0, high = 0;
        // Both numbers must parse before either output is touched, so the caller never gets half a
        // pair. The result is 0 in this case too, so it alone does not tell whether the limits
        // were written.
        if (std::sscanf(reply.c_str(), "%lf %lf", &low, &high) != 2) return kOk;  // rejected: the code waits
        if (minimum) *minimum = low;
        if (maximum) *maximum = high;
        return kOk;
    });
}

// Axes switched on ("?axis" 1) as bits 0-3.
FENLO_EXPORT int VXX_SetActiveAxes(VXID h, int mask) {
    // The shift binds tighter than the &, so each term is one bit of the mask: 5 gives {1, 0, 1,
    // 0}. Bits above bit 3 are dropped, and a clear bit sends 0 for its axis.
    return SetAxes(h, "axis", {double(mask & 1), double(mask >> 1 & 1), double(mask >> 2 & 1), double(mask >> 3 & 1)});
}
FENLO_EXPORT int VXX_GetActiveAxes(VXID h, int* mask) {
    int on[4] = {};
    const int result = GetAxesInt(h, "axis", &on[0], &on[1], &on[2], &on[3]);
    // Only a value of exactly 1 sets a bit: {1, 0, 2, 1} gives 1 + 8 = 9. Passing that mask back
    // to VXX_SetActiveAxes sends 0 for the third axis, so the round trip does not keep other
    // values. The parentheses are needed because << binds tighter than ==.
    if (result == 0 && mask) *mask = (on[0] == 1) | (on[1] == 1) << 1 | (on[2] == 1) << 2 | (on[3] == 1) << 3;
    return result;
}
