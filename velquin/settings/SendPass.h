#pragma once
// One run of SendAllSettings: the controller it talks to, the working unit
// values (what the controller really holds of unit, gear and pitch), the error
// protocol and the count of rejected settings. The step groups (in the order
// they run) send the settings records through it.

#include <string>

#include "velquin/settings/AxisSettings.h"

class CErrorProtocol;

// How an encoder setting's rejection is looked at on a controller without an
// encoder interface.
enum class EncoderCheck {
    Skipped,  // no error query at all
    Silent,   // the error is queried (and so cleared), nothing listed or counted
};

struct SendPass {
    int type = 0;                    // ControllerType at the start
    double firmware = 0;             // FirmwareVersion at the start
    int axisCount = 4;               // counted axes 0..axisCount - 1
    bool encoders = true;            // the controller has an encoder interface
    CErrorProtocol* list = nullptr;  // may be null: lines are dropped, still counted
    int errors = 0;                  // rejected settings
    int unit[kAxisCount] = {};       // working unit codes, gears and pitches
    double gear[kAxisCount] = {};
    double pitch[kAxisCount] = {};

    [[nodiscard]] bool TypeOne() const { return type == 1; }
    [[nodiscard]] bool Has(int bits) const { return (type & bits) != 0; }
    [[nodiscard]] int Counted() const { return axisCount < kAxisCount ? axisCount : kAxisCount; }

    // The library's last error: a rejection adds its line and counts one.
    // Returns true when there was one.
    bool Check(const std::string& name);
    // The check after a library call: as Check(name), and a failed result counts
    // even when the library keeps no error for it.
    bool Check(int result, const std::string& name);
    // Clears the library's last error, listing nothing.
    void Clear();
    // The check of an encoder setting: as Check with an encoder interface, else
    // as the mode says.
    void CheckEncoder(const std::string& name, EncoderCheck withoutEncoder);
    // The same after a library call; with an encoder interface as Check(result, name).
    void CheckEncoder(int result, const std::string& name, EncoderCheck withoutEncoder);
    // A command without reply, then Check(name).
    void Send(const std::string& command, const std::string& name, int timeoutMs = 100);
    // A command without reply and no check.
    void SendUnchecked(const std::string& command, int timeoutMs = 100);
    // A value command (SendValueCommand): a failed send counts one and skips the
    // check; with encoder set, the check is CheckEncoder(name, Skipped).
    void SendValue(double value, const std::string& command, int decimals, const std::string& name, bool encoder);

    // Program velocity, acceleration, secondary velocity of an axis in the
    // controller's terms, by the working unit values.
    [[nodiscard]] double Velocity(int axis, double v) const;
    [[nodiscard]] double Acceleration(int axis, double v) const;
    [[nodiscard]] double SecondaryVelocity(int axis, double v) const;
};

// Upper-case letter of an axis, for check names.
inline char CheckLetter(int axis) { return kAxisLetters[axis]; }

// The step groups, in sending order.
void SendAxisSteps(SendPass& pass);     // units, gear, motor, switches, calibration, velocities, joystick
void SendEncoderSteps(SendPass& pass);  // encoder types, references, periods, closed loop
void SendDeviceSteps(SendPass& pass);   // hand input, axis extras, I/O, delays, trigger, snapshot, ETS mode
