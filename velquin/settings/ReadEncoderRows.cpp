// Reading: encoder types and directions, reference runs, signal periods, closed loop.

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ReadPass.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/UnitConversion.h"

namespace {

// An all-axes integer query ("?enctype" ...) that counts only when it names every
// axis of the range; store(axis, value). false when the exchange failed.
template <class Store>
bool ReadAxisWords(const ReadPass& pass, const char* command, int timeoutMs, Store store) {
    std::string reply;
    if (Query(command, 127, timeoutMs, reply) != 0) return false;
    // The reply is indexed by axis number, not by position in the range: for axes 1..2 it must
    // hold at least three numbers, and v[1] and v[2] are stored. A shorter reply stores nothing
    // but still returns true, so the caller adds no line.
    int v[4] = {};
    if (ScanInts(reply, 4, v) > pass.last)
        for (int a = pass.first; a <= pass.last; ++a) store(a, v[a]);
    return true;
}

void ReadEncoderTypes(ReadPass& pass) {
    // Either bit of 0x110 makes the type queries available from firmware 1.587; without them they
    // start at 1.6.
    const bool withTypes = (pass.Has(0x110) && pass.firmware >= 1.587) || pass.firmware >= 1.6;
    if (withTypes) {
        if (!ReadAxisWords(pass, "?enctype\r", 150, [](int a, int v) { AxisSettingsTable[a].EncType = v; }))
            pass.Fail(-1, "EncType read error");
        if (!ReadAxisWords(pass, "?enctype 1\r", 150, [](int a, int v) { ControllerState.EncType1[a] = v; }))
            pass.Fail(-1, "EncType 1 read error");
    } else {
        // Older firmware only tells TTL or not, so EncType becomes 1 for a reply of 1 and 0 for
        // any other number. The results of this query and of the next two are not checked: a
        // failure leaves the old values and adds no line.
        ReadAxisWords(pass, "?encttl\r", 150, [](int a, int v) { AxisSettingsTable[a].EncType = v == 1 ? 1 : 0; });
    }
    ReadAxisWords(pass, "?encdir\r", 100, [](int a, int v) { AxisSettingsTable[a].EncDir = v; });
    ReadAxisWords(pass, "?encnas\r", 100, [](int a, int v) { AxisSettingsTable[a].EncNas = v; });
    if (!pass.Has(0x11000) && pass.firmware < 1.14) return;
    // Newer firmware gets a second argument in the command. The format is chosen once, outside the
    // loop, and both variants take the axis letter.
    const char* command = pass.firmware > 1.5699901 ? "?secvel %c 9\r" : "?secvel %c\r";
    pass.EachAxis([&](int a, AxisSettings& s) {
        double v = 0;
        if (pass.AskReals(Format(command, AxisCommandLetter(a)), 127, 100, 2, 1, &v, -1, "SecVel read error",
                          "SecVel read error"))
            s.SecVel = SecVelFromController(v, s.Dimension);
    });
}

void ReadReferenceDirections(ReadPass& pass) {
    std::string reply;
    if (Query("?refdir\r", 128, 200, reply) != 0) {
        pass.Fail(-1, "RefDir read error");
        return;
    }
    int v[4] = {};
    // Records are filled as far as the reply reaches, so four numbers also set axes beyond last.
    const int count = ScanInts(reply, 4, v);
    for (int a = pass.first; a < count; ++a) AxisSettingsTable[a].EncoderRefDir = v[a];
    // A short reply is an error only if it misses an axis of the range and also names fewer than
    // the controller has. With last 3 and AxisCount 3, three numbers pass and two add a line.
    if (count <= pass.last && count < ControllerState.AxisCount) pass.Fail(-1, "RefDir insufficient arguments");
}

void ReadReferenceSpeed(ReadPass& pass, CControllerLink& link) {
    // Asks the speed per axis and scales it. One number is enough and a second is ignored, which
    // is why AskReals with its exact count is not used; failures are reported without an axis tag.
    const auto perAxis = [&](const char* command, const char* label, double factor) {
        const std::string readError = std::string(label) + " read error";
        const std::string countError = std::string(label) + " insufficient arguments";
        pass.EachAxis([&](int a, AxisSettings& s) {
            double v[2];
            std::string reply;
            if (Query(Format(command, AxisCommandLetter(a)), 128, 200, reply) != 0)
                pass.Fail(-1, readError);
            else if (ScanReals(reply, 2, v) < 1)
                pass.Fail(-1, countError);
            else
                s.EncoderRefSpeed = v[0] * factor;
        });
    };
    // The newest query is taken as it stands, the other two sources are scaled by 0.01, so a reply
    // of 50 is stored as 0.5. Type one goes to the library call whatever its firmware.
    if (!pass.TypeOne() && pass.firmware > 1.5099) {
        perAxis("?encrefvel %c\r", "EncRefVel", 1.0);
    } else if (!pass.TypeOne() && pass.firmware >= 1.504) {
        perAxis("?calrefspeed %c\r", "CalRefSpeed", 0.01);
    } else {
        // The library gives a single speed for the controller, which is copied to the axes of the
        // range.
        int speed = 0;
        if (pass.Check(link.GetRefSpeed(&speed), "GetRefSpeed read error"))
            pass.EachAxis([&](int, AxisSettings& s) { s.EncoderRefSpeed = speed * 0.01; });
    }
}

// Asked with 12 decimals, then again with more while the value is too small for them.
void ReadEncoderPeriod(ReadPass& pass, int axis, AxisSettings& s) {
    // A period of 0.004 asks for 13 decimals, so the query is repeated with 13; the second answer
    // asks for 13 again and the loop ends. A repeat needs a higher count than the last and 16 is
    // the highest, so the loop cannot run forever.
    for (int decimals = 12;;) {
        double v = 0;
        if (!pass.AskReals(Format("?encperiod %c %d\r", AxisCommandLetter(axis), decimals), 128, 200, 2, 1, &v, -1,
                           "EncPeriod read error", "EncPeriod insufficient arguments"))
            return;
        // Stored before a finer query is tried, so if that one fails the coarser value remains.
        s.EncoderPeriod = v;
        // Zero and negative values would pass the tests below and ask for 16 decimals in vain.
        if (v <= 0) return;
        int next = 0;
        if (v <= 0.00001)
            next = 16;
        else if (v <= 0.0001)
            next = 15;
        else if (v <= 0.001)
            next = 14;
        else if (v <= 0.01)
            next = 13;
        if (next <= decimals) return;
        decimals = next;
    }
}

// A controller-wide integer of the library, kept in every record of the range.
template <class Get>
void ReadShared(ReadPass& pass, Get get, int AxisSettings::*field, const char* error) {
    // One read serves the whole range; on failure a single line is added and no record changes.
    int value = 0;
    if (pass.Check(get(&value), error)) pass.EachAxis([&](int, AxisSettings& s) { s.*field = value; });
}

void ReadClosedLoop(ReadPass& pass, CControllerLink& link) {
    pass.ReadFour<double>([&](double* v) { return link.GetTargetWindow(&v[0], &v[1], &v[2], &v[3]); },
                          "TargetWindow read error", [](AxisSettings& s, double v) { s.TargetWindow = v; });
    pass.ReadFour<int>([&](int* v) { return link.GetController(&v[0], &v[1], &v[2], &v[3]); },
                       "GetController read error", [](AxisSettings& s, int v) { s.ControllerMode = v; });
    pass.EachAxis([&](int a, AxisSettings& s) {
        double v[2];
        // Newer firmware has two factors and must return exactly two; the third conversion is
        // there to catch a surplus number.
        if (pass.firmware >= 1.327 && !pass.TypeOne()) {
            if (pass.AskReals(Format("?ctrff %c\r", AxisCommandLetter(a)), 127, 200, 3, 2, v, a, "Ctrff")) {
                s.ControllerFactor = v[0];
                s.ControllerFactor2 = v[1];
            }
        } else if (pass.AskReals(Format("?ctrf %c\r", AxisCommandLetter(a)), 127, 200, 2, 1, v, a, "Ctrf")) {
            // The older query knows one factor, so both fields get it and stay consistent.
            s.ControllerFactor = s.ControllerFactor2 = v[0];
        }
    });
    // Type one passes through bit 0x1 of the mask, whatever its firmware. Controllers that are not
    // asked keep their stored delay.
    if (pass.firmware > 1.309 || pass.Has(0x11001))
        ReadShared(
            pass, [&](int* v) { return link.GetControllerTWDelay(v); }, &AxisSettings::ControllerTWDelay,
            "TwDelay read error");
    ReadShared(
        pass, [&](int* v) { return link.GetControllerTimeout(v); }, &AxisSettings::ControllerTimeout,
        "ControllerTimeout read error");
    ReadShared(
        pass, [&](int* v) { return link.GetControllerCall(v); }, &AxisSettings::ControllerCall,
        "ControllerCall read error");
    pass.ReadFour<double>([&](double* v) { return link.GetControllerSteps(&v[0], &v[1], &v[2], &v[3]); },
                          "ControllerSteps read error", [](AxisSettings& s, double v) { s.ControllerSteps = v; });
    // Below this firmware CtrSM is not reset but keeps what the records hold.
    if (pass.firmware > 1.566)
        pass.EachAxis([&](int a, AxisSettings& s) {
            pass.AskInt(Format("?ctrsm %c\r", AxisCommandLetter(a)), 127, 150, s.CtrSM, a, "CtrSM");
        });
}

}  // namespace

void ReadEncoderRows(ReadPass& pass) {
    CControllerLink& link = *Link.load();
    // Type one has no such queries; ReadMotorRows gives it fixed values for EncType, EncDir,
    // EncNas and SecVel.
    if (!pass.TypeOne()) ReadEncoderTypes(pass);
    pass.ReadFour<int>([&](int* v) { return link.GetEncoderRefSignal(&v[0], &v[1], &v[2], &v[3]); },
                       "EncoderRefSignal read error", [](AxisSettings& s, int v) { s.EncoderRefSignal = v; });
    ReadReferenceDirections(pass);
    ReadReferenceSpeed(pass, link);
    // The text query lets the number of decimals grow for small periods; the fallback reads four
    // periods in one library call.
    if (!pass.TypeOne() && pass.firmware >= 1.327)
        pass.EachAxis([&](int a, AxisSettings& s) { ReadEncoderPeriod(pass, a, s); });
    else
        pass.ReadFour<double>([&](double* v) { return link.GetEncoderPeriod(&v[0], &v[1], &v[2], &v[3]); },
                              "EncPeriod read error", [](AxisSettings& s, double v) { s.EncoderPeriod = v; });
    ReadClosedLoop(pass, link);
}
