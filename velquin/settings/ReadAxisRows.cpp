// Reading: axes, units, gear and pitch, limit switches, calibration.

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ReadPass.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/UnitConversion.h"

namespace {

constexpr int kMaxResolution = 17;  // the most decimals a number is ever shown with

void ReadUnitDecimals(const ReadPass& pass) {
    // The defaults go in first, so that old firmware or a refused reply does not leave the
    // decimals of an earlier read.
    for (int code = 0; code < kUnitCodeCount; ++code) ControllerState.UnitDecimals[code] = kDefaultUnitDecimals[code];
    if (pass.firmware < 1.345) return;
    std::string reply;
    // There is room for two numbers although one is wanted: ScanInts must return exactly 1, so a
    // reply with a second number is refused.
    int r[2] = {};
    // A resolution beyond what a number can be shown with is not taken.
    if (Query("?resolution\r", 128, 150, reply) != 0 || ScanInts(reply, 2, r) != 1 || r[0] > kMaxResolution) return;
    // Code 1 shows three decimals fewer than codes 2 and 9: a resolution of 4 gives 1 decimal for
    // code 1 and 4 for the others. With 2, code 1 keeps its default, as 2 - 3 would be negative.
    if (r[0] > 2) ControllerState.UnitDecimals[1] = r[0] - 3;
    if (r[0] >= 0) {
        ControllerState.UnitDecimals[2] = r[0];
        ControllerState.UnitDecimals[9] = r[0];
    }
}

// GetGear / GetPitch: four outputs, each preset to -1; only real values count.
template <class Get, class Field>
void ReadGearOrPitch(ReadPass& pass, Get get, Field field, const char* error) {
    // An output that the call leaves at -1 fails the test against 1e-9 below, as does a reported
    // 0, and that axis keeps its old value.
    double v[4] = {-1.0, -1.0, -1.0, -1.0};
    if (!pass.Check(get(v), error)) return;
    pass.EachAxis([&](int a, AxisSettings& s) {
        if (v[a] > 1e-9) s.*field = v[a];
    });
}

void ReadSwitches(ReadPass& pass) {
    pass.EachAxis([&](int a, AxisSettings& s) {
        // Has no initial values and is reused by three queries, so it may be read only after
        // AskInts has returned true.
        int v[3];
        if (pass.AskInts(Format("?swact %c\r", AxisCommandLetter(a)), 128, 200, 3, 3, v, a, "SwAct")) {
            s.LimitSw0Active = v[0];
            s.LimitSwRefActive = v[1];
            s.LimitSwEndActive = v[2];
        }
        if (pass.AskInts(Format("?swpol %c\r", AxisCommandLetter(a)), 128, 200, 3, 3, v, a, "SwPol")) {
            s.LimitSw0Polarity = v[0];
            s.LimitSwRefPolarity = v[1];
            s.LimitSwEndPolarity = v[2];
        }
        // Type-one controllers are not asked for switch type and direction; fixed values replace
        // whatever the record held. The return leaves only this axis's callback, and the next axis
        // still follows.
        if (pass.TypeOne()) {
            s.LimitSw0Type = s.LimitSwRefType = s.LimitSwEndType = 1;
            s.LimitSwDirection = 0;
            return;
        }
        if (pass.AskInts(Format("?swtyp %c\r", AxisCommandLetter(a)), 128, 200, 3, 3, v, a, "SwTyp")) {
            s.LimitSw0Type = v[0];
            s.LimitSwRefType = v[1];
            s.LimitSwEndType = v[2];
        }
        // Where neither condition holds, the direction keeps its previous value without an error.
        if (pass.firmware > 1.309 || pass.Has(0x11000))
            pass.AskInt(Format("?swdir %c\r", AxisCommandLetter(a)), 128, 200, s.LimitSwDirection, a, "SwDir");
    });
}

// The lower bounds are included and the upper ones are not: gear 1 with pitch 4 qualifies, pitch
// 11 does not.
bool SlowAxis(const AxisSettings& s) { return s.Gear >= 0.5 && s.Gear < 2 && s.Pitch >= 0.1 && s.Pitch < 11; }

void WarnLowBackSpeed(ReadPass& pass, int axis) {
    // Goes into the protocol like a failed read, so a mere warning also makes ReadAllSettings
    // return 0.
    pass.Fail(-1, Format("Warning - Low CalibBackSpeed %c value", kAxisLetters[axis]));
}

// Newer firmware is asked axis by axis for a real number; otherwise one link call gives a single
// whole number for all axes. Both ways judge the speed by Gear and Pitch, which must have been
// read before.
void ReadBackSpeed(ReadPass& pass, CControllerLink& link) {
    // ReadCalibrationModes, which refreshes ExtMode, runs after this function, so the decision to
    // warn rests on the value held until then.
    const bool warn = AxisSettingsTable[0].ExtMode == 0;
    if (!pass.TypeOne() && pass.firmware >= 1.51) {
        pass.EachAxis([&](int a, AxisSettings& s) {
            double v = 0;
            if (!pass.AskReals(Format("?calbspeed %c\r", AxisCommandLetter(a)), 128, 150, 2, 1, &v, a, "CalBSpeed"))
                return;
            s.CalBSpeed = v;
            if (warn && SlowAxis(s) && v < 0.1) WarnLowBackSpeed(pass, a);
        });
        return;
    }
    int speed = 0;
    if (!pass.Check(link.GetCalibBackSpeed(&speed), "CalibBackSpeed read error")) return;
    // The single speed goes to the whole table, including axes outside the range of the pass.
    for (AxisSettings& s : AxisSettingsTable) s.CalBSpeed = speed;
    // The speed is whole here, so 0 and 1 count as low, while the query for single axes warns
    // below 0.1.
    if (!warn || speed > 1) return;
    for (int a = 0; a < ControllerState.AxisCount && a < kAxisCount; ++a)
        if (SlowAxis(AxisSettingsTable[a])) WarnLowBackSpeed(pass, a);
}

// Calibration modes and, with the extended mode, the calibration, range and
// joystick velocities.
void ReadCalibrationModes(ReadPass& pass) {
    pass.EachAxis([&](int a, AxisSettings& s) {
        pass.AskInt(Format("?calmode %c\r", AxisCommandLetter(a)), 128, 100, s.CalMode, a, "CalMode");
    });
    pass.EachAxis([&](int a, AxisSettings& s) {
        pass.AskInt(Format("?joycurve %c\r", AxisCommandLetter(a)), 128, 100, s.JoyCurve, a, "JoyCurve");
    });
    // The mode is asked once without an axis and copied to all axes. If the query fails, the
    // velocities below are not read either.
    int ext = AxisSettingsTable[0].ExtMode;
    if (pass.AskInt("?extmode\r", 128, 100, ext, -1, "ExtMode"))
        for (AxisSettings& s : AxisSettingsTable) s.ExtMode = ext;
    else
        return;
    if (ext == 0) return;
    pass.EachAxis([&](int a, AxisSettings& s) {
        // Converts with the axis's unit, gear and pitch, so those must already be current; stale
        // ones would give wrong velocities without any error.
        const auto velocity = [&](double v) { return VelocityFromController(v, s.Dimension, s.Gear, s.Pitch); };
        double v[2];
        if (pass.AskReals(Format("?calvel %c\r", AxisCommandLetter(a)), 128, 150, 2, 2, v, a, "CalVel")) {
            s.CalVel1 = velocity(v[0]);
            s.CalVel2 = velocity(v[1]);
        }
        if (pass.AskReals(Format("?rmvel %c\r", AxisCommandLetter(a)), 128, 150, 2, 2, v, a, "RmVel")) {
            s.RmVel1 = velocity(v[0]);
            s.RmVel2 = velocity(v[1]);
        }
        if (pass.AskReals(Format("?joyvel %c\r", AxisCommandLetter(a)), 128, 150, 1, 1, v, a, "JoyVel"))
            s.JoyVel = velocity(v[0]);
    });
}

}  // namespace

// The order matters: unit, gear and pitch come first, because the back speed warning and the
// velocity conversion at the end depend on them. The link is used without a test, so the caller
// must have made sure that it exists, as ReadAllSettings does.
void ReadAxisRows(ReadPass& pass) {
    CControllerLink& link = *Link.load();
    pass.EachAxis([&](int a, AxisSettings& s) {
        // Read into a local so that a value outside -1..1 is reported and never reaches the
        // record.
        int v = 0;
        if (!pass.AskInt(Format("?axis %c\r", AxisCommandLetter(a)), 128, 100, v, a, "Axis")) return;
        if (v < -1 || v > 1)
            pass.Fail(a, "Axis value");
        else
            s.Active = v;
    });
    pass.EachAxis([&](int a, AxisSettings& s) {
        int v = 0;
        if (!pass.AskInt(Format("?dim %c\r", AxisCommandLetter(a)), 128, 150, v, a, "Dimensions")) return;
        // Only 0..9 is accepted; otherwise the axis keeps its old unit, which the later velocity
        // conversion then uses.
        if (v < 0 || v > 9)
            pass.Fail(a, "Dimensions value");
        else
            s.Dimension = v;
    });
    ReadUnitDecimals(pass);
    ReadGearOrPitch(
        pass, [&](double* v) { return link.GetGear(&v[0], &v[1], &v[2], &v[3]); }, &AxisSettings::Gear,
        "GetGear read error");
    ReadGearOrPitch(
        pass, [&](double* v) { return link.GetPitch(&v[0], &v[1], &v[2], &v[3]); }, &AxisSettings::Pitch,
        "GetPitch read error");
    ReadSwitches(pass);
    pass.EachAxis([&](int a, AxisSettings& s) {
        // Controllers that are not asked get 0 rather than keeping a value from an earlier read.
        if (pass.TypeOne() || pass.firmware <= 1.526) {
            s.CalRequired = 0;
            return;
        }
        pass.AskInt(Format("?calrequired %c\r", AxisCommandLetter(a)), 128, 100, s.CalRequired, a, "CalRequired");
    });

    pass.ReadFour<int>([&](int* v) { return link.GetCalibrateDir(&v[0], &v[1], &v[2], &v[3]); },
                       "CalibrateDir read error", [](AxisSettings& s, int v) { s.CalDirection = v; });
    pass.ReadFour<double>([&](double* v) { return link.GetCalibOffset(&v[0], &v[1], &v[2], &v[3]); },
                          "CalibOffset read error", [](AxisSettings& s, double v) { s.CalibOffset = v; });
    pass.ReadFour<double>([&](double* v) { return link.GetRMOffset(&v[0], &v[1], &v[2], &v[3]); },
                          "RmOffset read error", [](AxisSettings& s, double v) { s.RmOffset = v; });

    pass.EachAxis([&](int a, AxisSettings& s) {
        int control = 0;
        // The link calls number the axes from 1, so table index 0 is passed as 1.
        if (pass.Check(link.GetLimitControl(a + 1, &control), "LimitControl read error", a)) s.SoftLimit = control;
        int noSet = 0;
        if (pass.AskInt(Format("?NoSetLimit %c\r", kAxisLetters[a]), 128, 150, noSet, a, "NoSetLimit"))
            s.NoSetLimit = noSet != 0 ? 1 : 0;
        // Both limits pass through locals, so a failed call leaves the stored pair unchanged.
        double low = 0;
        double high = 0;
        if (pass.Check(link.GetLimit(a + 1, &low, &high), "Limit read error", a)) {
            s.LimitMin = low;
            s.LimitMax = high;
        }
    });

    ReadBackSpeed(pass, link);
    if (pass.firmware > 1.289)
        pass.EachAxis([&](int a, AxisSettings& s) {
            pass.AskInt(Format("?caltimeout %c\r", AxisCommandLetter(a)), 128, 100, s.CalTimeout, a, "CalTimeout");
        });
    // Type-one controllers get here only through Has(0x11000), whatever their firmware; the others
    // also qualify with firmware above 1.318.
    if ((!pass.TypeOne() && pass.firmware > 1.318) || pass.Has(0x11000)) ReadCalibrationModes(pass);
}
