// Reading: ETS data, motor, velocities and accelerations, joystick, encoders on/off.

#include <cmath>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/settings/ReadPass.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/settings/UnitConversion.h"

namespace {

// "?motorsteps"/"?motortable": the whole reply is the number; the first failed
// exchange ends the row.
void ReadMotorWord(ReadPass& pass, const char* keyword, int AxisSettings::*field, const std::string& label) {
    // Stopping at the first failure gives one error line instead of one per axis. Axes before it
    // already hold new values, the failed axis and those after it keep the old ones.
    for (int a = pass.first; a <= pass.last; ++a) {
        std::string reply;
        if (Query(Format("?%s %c\r", keyword, AxisCommandLetter(a)), 128, 200, reply) != 0) {
            pass.Fail(a, label + " read error");
            return;
        }
        AxisSettingsTable[a].*field = ParseInteger(reply);
    }
}

// "?accel"/"?stopaccel": exactly one value; any failure is one untagged line.
void ReadAcceleration(ReadPass& pass, const char* command, double AxisSettings::*field, const char* error) {
    // The second conversion makes a reply with two numbers fail. The same text is passed for both
    // kinds of failure, and the conversion relies on Dimension, Gear and Pitch of the record,
    // which must be current by then.
    pass.EachAxis([&](int a, AxisSettings& s) {
        double v = 0;
        if (pass.AskReals(Format(command, AxisCommandLetter(a)), 127, 100, 2, 1, &v, -1, error, error))
            s.*field = AccelFromController(v, s.Dimension, s.Gear, s.Pitch);
    });
}

void ReadJoystick(ReadPass& pass, CControllerLink& link) {
    // Mode and window belong to the controller, so they go into the whole table, while the
    // direction is kept per axis and only for the range.
    std::string reply;
    if (Query("?joy\r", 128, 250, reply) == 0)
        for (AxisSettings& s : AxisSettingsTable) s.JoystickMode = ParseInteger(reply);
    else
        pass.Fail(-1, "Joy read error");
    pass.ReadFour<int>([&](int* v) { return link.GetJoystickDir(&v[0], &v[1], &v[2], &v[3]); },
                       "JoystickDir read error", [](AxisSettings& s, int v) { s.JoystickDir = v; });
    int window = 0;
    if (pass.Check(link.GetJoystickWindow(&window), "JoystickWindow read error"))
        for (AxisSettings& s : AxisSettingsTable) s.JoyWindow = window;
    // Record 0 serves as the source that is copied to the others at the end. If the read fails,
    // its previous value is what gets spread, so the records still agree with each other.
    AxisSettings& x = AxisSettingsTable[0];
    if (pass.TypeOne() || pass.firmware > 1.56996) {
        int change = 0;
        // Any non-zero answer is stored as 1.
        if (pass.Check(link.GetJoyChangeAxis(&change), "JoyChangeAxis read error")) x.JoyChangeAxis = change != 0;
    } else {
        x.JoyChangeAxis = 0;
    }
    for (AxisSettings& s : AxisSettingsTable) s.JoyChangeAxis = x.JoyChangeAxis;
}

}  // namespace

void ReadMotorRows(ReadPass& pass, int readEts) {
    CControllerLink& link = *Link.load();
    // The hook is optional and is called only for a readEts of exactly 1, before the motor values
    // are read.
    if (readEts == 1 && GetTransferHooks().readEtsData) GetTransferHooks().readEtsData(-1);
    pass.ReadFour<int>([&](int* v) { return link.GetAxisDirection(&v[0], &v[1], &v[2], &v[3]); },
                       "AxisDirection read error", [](AxisSettings& s, int v) { s.AxisDirection = v; });
    int status = 0;
    // One answer for the controller fills the whole table; a failed query leaves the records
    // unchanged.
    if (pass.AskInts("?autostatus\r", 128, 250, 1, 1, &status, -1, "AutoStatus"))
        for (AxisSettings& s : AxisSettingsTable) s.Autostatus = status;
    pass.ReadFour<double>([&](double* v) { return link.GetMotorCurrent(&v[0], &v[1], &v[2], &v[3]); },
                          "MotorCurrent read error", [](AxisSettings& s, double v) { s.MotorCurrent = v; });
    // Rounded: a truncated 0.29 * 100 would come back as 28.
    pass.ReadFour<double>(
        [&](double* v) { return link.GetReduction(&v[0], &v[1], &v[2], &v[3]); }, "Reduction read error",
        [](AxisSettings& s, double v) { s.CurrentReduction = static_cast<int>(std::lround(v * 100)); });
    pass.ReadFour<int>([&](int* v) { return link.GetCurrentDelay(&v[0], &v[1], &v[2], &v[3]); }, "CurDelay read error",
                       [](AxisSettings& s, int v) { s.CurrentDelay = v; });
    // Type one is not asked for these two, so its records keep what they hold.
    if (!pass.TypeOne()) {
        ReadMotorWord(pass, "motorsteps", &AxisSettings::MotorSteps, "MotorSteps");
        ReadMotorWord(pass, "motortable", &AxisSettings::MotorTable, "MotorTable");
    }
    pass.ReadFour<double>(
        [&](double* v) { return link.GetVel(&v[0], &v[1], &v[2], &v[3]); }, "GetVel read error",
        [](AxisSettings& s, double v) { s.Vel = VelocityFromController(v, s.Dimension, s.Gear, s.Pitch); });
    // From 1.4593 the command carries an extra argument; the stop acceleration has its own, later
    // limit, so the two formats are chosen separately.
    ReadAcceleration(pass, pass.firmware >= 1.4593 ? "?accel %c 8\r" : "?accel %c\r", &AxisSettings::Accel,
                     "Accel read error");
    ReadAcceleration(pass, pass.firmware > 1.5699901 ? "?stopaccel %c 8\r" : "?stopaccel %c\r",
                     &AxisSettings::StopAccel, "StopAccel read error");
    pass.EachAxis([&](int a, AxisSettings& s) {
        // Without the query the field is set to 0 rather than kept.
        if (pass.TypeOne() || pass.firmware <= 1.458) {
            s.AccelFunc = 0;
            return;
        }
        int v = 0;
        if (!pass.AskInt(Format("?accelfunc %c\r", AxisCommandLetter(a)), 128, 100, v, a, "AccelFunc")) return;
        // A negative answer is reported and not stored, so the record keeps its previous function.
        if (v < 0)
            pass.Fail(a, "AccelFunc value");
        else
            s.AccelFunc = v;
    });
    ReadJoystick(pass, link);
    int mask = 0;
    if (pass.Check(link.GetEncoderActive(&mask), "EncoderActive read error"))
        pass.EachAxis([&](int a, AxisSettings& s) { s.Encoder = mask >> a & 1; });
    // ReadEncoderRows skips these encoder queries for type one, so the fields get fixed values
    // here instead of leftovers from another controller.
    if (pass.TypeOne())
        pass.EachAxis([](int, AxisSettings& s) {
            s.EncType = s.EncDir = s.EncNas = 0;
            s.SecVel = 10.0;
            s.AccelFunc = 0;
        });
}
