// Sending: units, gear and pitch, motor, limit switches, calibration, velocities,
// accelerations, joystick.

#include <algorithm>
#include <cmath>

#include "velquin/controller/ControllerLink.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/settings/SendPass.h"
#include "velquin/settings/TransferExchange.h"

namespace {

// S2: the unit codes the controller really uses.
void ReadBackUnits(SendPass& pass) {
    // An axis keeps the unit from its record unless ScanInts returns 1 and the code lies within 0
    // to 9. Only a failed query gets a line in the list, and pass.errors isn't raised for it.
    for (int a = 0; a < kAxisCount; ++a) {
        std::string reply;
        int v[2];
        if (Query(Format("?dim %c\r", AxisCommandLetter(a)), 128, 150, reply) != 0)
            AddErrorLine(pass.list, -1, "GetDimensions read error");
        else if (ScanInts(reply, 2, v) == 1 && v[0] >= 0 && v[0] <= 9)
            pass.unit[a] = v[0];
    }
}

// S4, S5: after a rejection, the working values become what the controller holds.
template <class Get>
void ReadBackWorking(SendPass& pass, Get get, double AxisSettings::*field, double* working, const char* error) {
    // The zeros matter: an axis that the getter leaves unset stays below the 1e-6 limit in the
    // loop and keeps its working value.
    double v[4] = {};
    if (get(v) != 0) {
        AddErrorLine(pass.list, -1, error);
        return;
    }
    // With 2.0 in the table, an answer of 2.00005 counts as the same, while 2.5 becomes the
    // working value. The table itself isn't changed. Skipping answers below 1e-6 also keeps a zero
    // pitch from being stored here, which BackSpeed would divide by.
    for (int a = 0; a < pass.Counted(); ++a)
        if (v[a] >= 1e-6 && std::fabs(v[a] - AxisSettingsTable[a].*field) > 0.0001) working[a] = v[a];
}

// Runs before the other axis steps because gear and pitch may be corrected here, and BackSpeed
// scales by the corrected values. Check returns true on a rejection, so the read-backs inside its
// if blocks are skipped for accepted settings.
void SendMechanics(SendPass& pass, CControllerLink& link) {
    pass.Check(link.SetDimensions(AxisSettingsTable[0].Dimension, AxisSettingsTable[1].Dimension,
                                  AxisSettingsTable[2].Dimension, AxisSettingsTable[3].Dimension),
               "SetDimensions");
    // Unlike gear and pitch, the units are read back even when SetDimensions was accepted.
    ReadBackUnits(pass);
    // Axis 0 holds this flag for the whole controller. SendCalibration tests the same field before
    // it sends the separate calibration, reference and joystick velocities.
    if (!pass.TypeOne() && pass.firmware >= 1.323)
        pass.Send(AxisSettingsTable[0].ExtMode ? "!extmode 1\r" : "!extmode 0\r", "ExtMode", 10);
    if (pass.Check(link.SetGear(AxisSettingsTable[0].Gear, AxisSettingsTable[1].Gear, AxisSettingsTable[2].Gear,
                                AxisSettingsTable[3].Gear),
                   "SetGear"))
        ReadBackWorking(
            pass, [&](double* v) { return link.GetGear(&v[0], &v[1], &v[2], &v[3]); }, &AxisSettings::Gear, pass.gear,
            "GetGear read error");
    if (pass.Check(link.SetPitch(AxisSettingsTable[0].Pitch, AxisSettingsTable[1].Pitch, AxisSettingsTable[2].Pitch,
                                 AxisSettingsTable[3].Pitch),
                   "SetPitch"))
        ReadBackWorking(
            pass, [&](double* v) { return link.GetPitch(&v[0], &v[1], &v[2], &v[3]); }, &AxisSettings::Pitch,
            pass.pitch, "GetPitch read error");
    // After a rejection the controller's directions overwrite the settings table itself, not a
    // working copy as with gear and pitch. If reading them fails, the table stays as it is.
    const int directionResult =
        link.SetAxisDirection(AxisSettingsTable[0].AxisDirection, AxisSettingsTable[1].AxisDirection,
                              AxisSettingsTable[2].AxisDirection, AxisSettingsTable[3].AxisDirection);
    int dirs[4];
    if (pass.Check(directionResult, "SetAxisDirection") &&
        link.GetAxisDirection(&dirs[0], &dirs[1], &dirs[2], &dirs[3]) == 0)
        for (int a = 0; a < pass.Counted(); ++a) AxisSettingsTable[a].AxisDirection = dirs[a];
    pass.Check(link.SetMotorCurrent(AxisSettingsTable[0].MotorCurrent, AxisSettingsTable[1].MotorCurrent,
                                    AxisSettingsTable[2].MotorCurrent, AxisSettingsTable[3].MotorCurrent),
               "SetMotorCurrent");
    // The table holds the reduction in hundredths: 50 is passed on as 0.5.
    pass.Check(
        link.SetReduction(AxisSettingsTable[0].CurrentReduction * 0.01, AxisSettingsTable[1].CurrentReduction * 0.01,
                          AxisSettingsTable[2].CurrentReduction * 0.01, AxisSettingsTable[3].CurrentReduction * 0.01),
        "SetReduction");
    pass.Check(link.SetCurrentDelay(AxisSettingsTable[0].CurrentDelay, AxisSettingsTable[1].CurrentDelay,
                                    AxisSettingsTable[2].CurrentDelay, AxisSettingsTable[3].CurrentDelay),
               "SetCurrentDelay");
    if (!pass.TypeOne()) {
        // These go to all kAxisCount axes, not only the counted ones, and each is sent under its
        // own name, so that a rejection shows which axis it belongs to.
        for (int a = 0; a < kAxisCount; ++a)
            pass.Send(Format("!motorsteps %c %d\r", AxisCommandLetter(a), AxisSettingsTable[a].MotorSteps),
                      Format("MotorSteps %c", CheckLetter(a)));
        if (pass.firmware >= 1.149)
            for (int a = 0; a < kAxisCount; ++a)
                pass.Send(Format("!motortable %c %d\r", AxisCommandLetter(a), AxisSettingsTable[a].MotorTable),
                          Format("MotorTable %c", CheckLetter(a)));
    }
    // The single check after the loop lists a rejection as SetActiveAxes, without saying which
    // axis caused it.
    for (int a = 0; a < pass.Counted(); ++a)
        pass.SendUnchecked(Format("!axis %c %d\r", AxisCommandLetter(a), AxisSettingsTable[a].Active));
    pass.Check("SetActiveAxes");
}

// In each three-number command the order is Sw0, Ref, End. Swapping two of the arguments would
// still give a well-formed command, but would configure the wrong switch.
void SendSwitches(SendPass& pass) {
    for (int a = 0; a < kAxisCount; ++a) {
        const AxisSettings& s = AxisSettingsTable[a];
        const char c = AxisCommandLetter(a);
        pass.Send(Format("!swact %c %d %d %d\r", c, s.LimitSw0Active, s.LimitSwRefActive, s.LimitSwEndActive),
                  Format("SetSwitchActive %c", CheckLetter(a)));
        pass.Send(Format("!swpol %c %d %d %d\r", c, s.LimitSw0Polarity, s.LimitSwRefPolarity, s.LimitSwEndPolarity),
                  Format("SetSwitchPolarity %c", CheckLetter(a)));
        // A type one controller gets only the activity and polarity of its switches; type and
        // direction are left out for it.
        if (pass.TypeOne()) continue;
        pass.Send(Format("!swtyp %c %d %d %d\r", c, s.LimitSw0Type, s.LimitSwRefType, s.LimitSwEndType),
                  Format("SetSwitchType %c", CheckLetter(a)));
        // Either condition is enough: with firmware 1.2 the direction is sent only if Has(0x11000)
        // holds.
        if (pass.firmware >= 1.3 || pass.Has(0x11000))
            pass.Send(Format("!swdir %c %d\r", c, s.LimitSwDirection), Format("SetSwitchDirection %c", CheckLetter(a)));
    }
}

// Each counted axis gets the command, and one check follows them all.
template <class Make>
void SendCounted(SendPass& pass, Make make, const char* name) {
    for (int a = 0; a < pass.Counted(); ++a) pass.SendUnchecked(make(a, AxisSettingsTable[a]));
    pass.Check(name);
}

// S18: in the terms of the controller's real gear and pitch.
double BackSpeed(const SendPass& pass, int a) {
    // The table's speed fits the table's gear and pitch, so it is rescaled when the controller
    // kept others. With speed 10, a gear of 2 in the table and 4 in the controller gives 10 * 4 /
    // 2 = 20; a pitch of 1 in the table and 2 in the controller then halves that to 10.
    // Differences up to 0.0001 leave the speed unscaled, matching the tolerance of
    // ReadBackWorking.
    double speed = AxisSettingsTable[a].CalBSpeed;
    if (std::fabs(pass.gear[a] - AxisSettingsTable[a].Gear) > 0.0001) speed *= pass.gear[a] / AxisSettingsTable[a].Gear;
    if (std::fabs(pass.pitch[a] - AxisSettingsTable[a].Pitch) > 0.0001)
        speed *= AxisSettingsTable[a].Pitch / pass.pitch[a];
    return speed;
}

// Needs the gear and pitch that SendMechanics read back. The commands are ordered by what the
// controller supports: those after the early return go only to controllers that know calmode, and
// the last group also needs ExtMode.
void SendCalibration(SendPass& pass, CControllerLink& link) {
    if (!pass.TypeOne() && pass.firmware > 1.526)
        SendCounted(
            pass,
            [](int a, const AxisSettings& s) {
                return Format("!calrequired %c %d\r", AxisCommandLetter(a), s.CalRequired);
            },
            "CalRequired");
    pass.Check(link.SetCalibrateDir(AxisSettingsTable[0].CalDirection, AxisSettingsTable[1].CalDirection,
                                    AxisSettingsTable[2].CalDirection, AxisSettingsTable[3].CalDirection),
               "SetCalibrateDir");
    pass.Check(link.SetCalibOffset(AxisSettingsTable[0].CalibOffset, AxisSettingsTable[1].CalibOffset,
                                   AxisSettingsTable[2].CalibOffset, AxisSettingsTable[3].CalibOffset),
               "SetCalibOffset");
    pass.Check(link.SetRMOffset(AxisSettingsTable[0].RmOffset, AxisSettingsTable[1].RmOffset,
                                AxisSettingsTable[2].RmOffset, AxisSettingsTable[3].RmOffset),
               "SetRMOffset");
    for (int a = 0; a < kAxisCount; ++a) {
        // SetLimitControl numbers the axes from 1, the table from 0.
        pass.Check(link.SetLimitControl(a + 1, AxisSettingsTable[a].SoftLimit),
                   Format("SetLimitControl %c", CheckLetter(a)));
        // The text without its carriage return doubles as the name for the check, so the name also
        // holds the value that was sent. Any nonzero setting goes out as 1.
        const std::string command =
            Format("!NoSetLimit %c %d", CheckLetter(a), AxisSettingsTable[a].NoSetLimit != 0 ? 1 : 0);
        pass.Send(command + "\r", command);
    }
    // Newer firmware takes a speed for each counted axis, scaled to the controller's gear and
    // pitch. The older call takes one whole number for all axes, from axis 0 and without scaling;
    // max keeps it at 1 or more, so 0.3 rounds to 0 and is sent as 1.
    if (!pass.TypeOne() && pass.firmware >= 1.51) {
        for (int a = 0; a < pass.Counted(); ++a)
            pass.Send(Format("!calbspeed %c %.6f\r", AxisCommandLetter(a), BackSpeed(pass, a)), "CalBSpeed");
    } else {
        pass.Check(
            link.SetCalibBackSpeed(std::max(1, static_cast<int>(RoundDigits(AxisSettingsTable[0].CalBSpeed, 0)))),
            "SetCalibBackSpeed");
    }
    // Only the firmware decides here: a type one controller gets this command as well, unlike
    // calrequired and calbspeed.
    if (pass.firmware > 1.289)
        SendCounted(
            pass,
            [](int a, const AxisSettings& s) {
                return Format("!caltimeout %c %d\r", AxisCommandLetter(a), s.CalTimeout);
            },
            "CalTimeout");
    // This return also ends the function for joycurve and the ExtMode velocities below, not only
    // for calmode. A command that older controllers need must stand above it.
    if (!((!pass.TypeOne() && pass.firmware > 1.318) || pass.Has(0x11000))) return;
    SendCounted(
        pass, [](int a, const AxisSettings& s) { return Format("!calmode %c %d\r", AxisCommandLetter(a), s.CalMode); },
        "CalMode");
    SendCounted(
        pass,
        [](int a, const AxisSettings& s) { return Format("!joycurve %c %d\r", AxisCommandLetter(a), s.JoyCurve); },
        "JoyCurve");
    // Axis 0 decides for all axes, as it did when extmode was sent.
    if (AxisSettingsTable[0].ExtMode == 0) return;
    for (int a = 0; a < kAxisCount; ++a) {
        const AxisSettings& s = AxisSettingsTable[a];
        pass.Send(Format("!calvel %c %.6f %.6f\r", AxisCommandLetter(a), pass.Velocity(a, s.CalVel1),
                         pass.Velocity(a, s.CalVel2)),
                  "CalVel", 10);
        pass.Send(Format("!rmvel %c %.6f %.6f\r", AxisCommandLetter(a), pass.Velocity(a, s.RmVel1),
                         pass.Velocity(a, s.RmVel2)),
                  "RmVel", 10);
    }
    // One command carries all four axes, so a rejection can't be assigned to one of them.
    pass.Send(Format("!joyvel %.6f %.6f %.6f %.6f\r", pass.Velocity(0, AxisSettingsTable[0].JoyVel),
                     pass.Velocity(1, AxisSettingsTable[1].JoyVel), pass.Velocity(2, AxisSettingsTable[2].JoyVel),
                     pass.Velocity(3, AxisSettingsTable[3].JoyVel)),
              "JoyVel", 10);
}

// Smaller speeds get more decimals so that their leading digits survive: 5 gets 6, 0.5 gets 7,
// 0.05 gets 8 and 0.0005 gets 10. The sign is ignored, zero gets 10, and exactly 1 gets 6.
int SecVelDecimals(double v) {
    const double size = std::fabs(v);
    if (size < 0.001) return 10;
    if (size < 0.01) return 9;
    if (size < 0.1) return 8;
    if (size < 1) return 7;
    return 6;
}

void SendMotion(SendPass& pass) {
    if (!pass.TypeOne() && (pass.firmware >= 1.14 || pass.Has(0x11000)))
        for (int a = 0; a < pass.Counted(); ++a) {
            // The number of decimals follows from the converted value that is sent, not from the
            // one in the table, which may be of another size.
            const double v = pass.SecondaryVelocity(a, AxisSettingsTable[a].SecVel);
            pass.SendValue(v, Format("!secvel %c", AxisCommandLetter(a)), SecVelDecimals(v),
                           Format("SecVel %c", CheckLetter(a)), false);
        }
    // Velocities and accelerations go to all kAxisCount axes with a fixed 12 in place of decimals
    // chosen by size; only secvel is limited to the counted axes.
    for (int a = 0; a < kAxisCount; ++a)
        pass.SendValue(pass.Velocity(a, AxisSettingsTable[a].Vel), Format("!vel %c", AxisCommandLetter(a)), 12,
                       Format("Vel %c", CheckLetter(a)), false);
    for (int a = 0; a < kAxisCount; ++a)
        pass.SendValue(pass.Acceleration(a, AxisSettingsTable[a].Accel), Format("!accel %c", AxisCommandLetter(a)), 12,
                       Format("Accel %c", CheckLetter(a)), false);
    for (int a = 0; a < kAxisCount; ++a)
        pass.SendValue(pass.Acceleration(a, AxisSettingsTable[a].StopAccel),
                       Format("!stopaccel %c", AxisCommandLetter(a)), 12, Format("StopAccel %c", CheckLetter(a)),
                       false);
    // All counted axes share one command: three axes with the values 1, 0 and 1 give "!accelfunc 1
    // 0 1".
    if (!pass.TypeOne() && pass.firmware >= 1.458) {
        std::string command = "!accelfunc";
        for (int a = 0; a < pass.Counted(); ++a) command += Format(" %d", AxisSettingsTable[a].AccelFunc);
        pass.Send(command + "\r", "AccelFunc");
    }
}

// S26: automatic status messages stay off only while "!joy" goes out.
void SendJoystick(SendPass& pass, CControllerLink& link) {
    std::string reply;
    int status[2];
    // Without exactly one number in the reply there is no value to restore later, so the status
    // setting is then left alone and "!joy" goes out directly.
    const bool known = Query("?autostatus\r", 128, 250, reply) == 0 && ScanInts(reply, 2, status) == 1;
    if (known) pass.SendUnchecked("!autostatus 0\r");
    pass.Send(Format("!joy %d\r", AxisSettingsTable[0].JoystickMode), "Joy");
    // Restores the value that was read, so a controller that had the messages off before keeps
    // them off.
    if (known) pass.SendUnchecked(Format("!autostatus %d\r", status[0]));
    pass.Check(link.SetJoystickDir(AxisSettingsTable[0].JoystickDir, AxisSettingsTable[1].JoystickDir,
                                   AxisSettingsTable[2].JoystickDir, AxisSettingsTable[3].JoystickDir),
               "SetJoystickDir");
    pass.Check(link.SetJoystickWindow(AxisSettingsTable[0].JoyWindow), "SetJoystickWindow");
    // Type one controllers always get this call, the others only above the firmware limit.
    if (pass.TypeOne() || pass.firmware > 1.56996) {
        pass.Check(link.JoyChangeAxis(AxisSettingsTable[0].JoyChangeAxis), "SetJoyChangeAxis");
    }
    // Bit a stands for axis a: encoders on axes 0 and 2 give 1 + 4 = 5. With no encoder set, 0 is
    // still sent, which switches them all off.
    int mask = 0;
    for (int a = 0; a < kAxisCount; ++a)
        if (AxisSettingsTable[a].Encoder) mask |= 1 << a;
    pass.Check(link.SetEncoderActive(mask), "SetEncoderActive");
}

}  // namespace

// Link must be set: SendAllSettings returns before this point when it is null. Mechanics has to
// stay ahead of calibration, which uses the gear and pitch read back there.
void SendAxisSteps(SendPass& pass) {
    CControllerLink& link = *Link.load();
    SendMechanics(pass, link);
    SendSwitches(pass);
    SendCalibration(pass, link);
    SendMotion(pass);
    SendJoystick(pass, link);
}
