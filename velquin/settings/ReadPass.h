#pragma once
// One run of ReadAllSettings: the axis range, the controller it talks to, the
// error protocol and the count of its lines. The row groups of the read (in the
// order they run) fill the settings records through it.

#include <string>

#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/TransferExchange.h"

class CErrorProtocol;

struct ReadPass {
    int first = 0;  // axes first..last, 0..3
    int last = 3;
    int type = 0;                    // ControllerType at the start
    double firmware = 0;             // FirmwareVersion at the start
    CErrorProtocol* list = nullptr;  // may be null: lines are dropped, still counted
    int errors = 0;                  // counted protocol lines

    [[nodiscard]] bool TypeOne() const { return type == 1; }
    [[nodiscard]] bool Has(int bits) const { return (type & bits) != 0; }
    // f(axis, record) for every axis of the range.
    template <class F>
    void EachAxis(F f) const {
        for (int a = first; a <= last; ++a) f(a, AxisSettingsTable[a]);
    }

    // Adds a line (axis 0..3: tagged) and counts it.
    void Fail(int axis, const std::string& text);
    // A library read of four outputs (X..A) into the range: store(record, value).
    template <class T, class Get, class Store>
    void ReadFour(Get get, const char* error, Store store) {
        T v[4] = {};
        if (!Check(get(v), error)) return;
        EachAxis([&](int a, AxisSettings& s) { store(s, v[a]); });
    }
    // A library read: non-zero result adds text (tagged with axis 0..3); true on success.
    bool Check(int result, const char* text, int axis = -1);

    // A query whose reply must scan to exactly count values with conversions "%d"
    // ("%lf"). A failed exchange adds readError, another count countError (each
    // skipped when null); returns true when the values were taken.
    bool AskInts(const std::string& command, int length, int timeoutMs, int conversions, int count, int* values,
                 int axis, const char* readError, const char* countError);
    bool AskReals(const std::string& command, int length, int timeoutMs, int conversions, int count, double* values,
                  int axis, const char* readError, const char* countError);
    // The usual labels: "<label> read error", "<label> number of arguments".
    bool AskInts(const std::string& command, int length, int timeoutMs, int conversions, int count, int* values,
                 int axis, const std::string& label);
    bool AskReals(const std::string& command, int length, int timeoutMs, int conversions, int count, double* values,
                  int axis, const std::string& label);
    // Exactly one "%d %d" value.
    bool AskInt(const std::string& command, int length, int timeoutMs, int& value, int axis, const std::string& label);
};

// The row groups, in reading order.
void ReadAxisRows(ReadPass& pass);                // axes, units, gear, pitch, switches, calibration
void ReadMotorRows(ReadPass& pass, int readEts);  // ETS, motor, velocities, joystick, encoder on/off
void ReadEncoderRows(ReadPass& pass);             // encoder types, references, closed loop
void ReadDeviceRows(ReadPass& pass);              // hand input, axis extras, I/O, delays
