// Reading the ETS memories into the ETS records.
#include <cstdio>

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsExchange.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/EtsStageRows.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"

namespace {

constexpr int kInfoReplyLength = 64;
constexpr int kInfoTimeoutMs = 150;
constexpr int kHoursTimeoutMs = 500;
constexpr double kSlotInfoFirmware = 1.396;      // above: ETS firmware and operating hours
constexpr double kParStructFirmware = 1.569989;  // from: slide-loader structure flags
constexpr int kTypesWithoutParStruct = 0x15001;
constexpr double kOptionHwStartupFirmware = 1.52;

// "%d %lf" (or "%lf %lf") must read exactly one value.
bool OneInteger(const std::string& reply, int& value) {
    // The second conversion is there to fail. "12" gives 1 and passes; "12 3" gives 2, and so does
    // "12.5", whose ".5" is read as the extra number.
    double extra = 0;
    return std::sscanf(reply.c_str(), "%d %lf", &value, &extra) == 1;
}
bool OneReal(const std::string& reply, double& value) {
    double extra = 0;
    return std::sscanf(reply.c_str(), "%lf %lf", &value, &extra) == 1;
}

// A per-axis flag row: 1 when the value is 1. sets also raises the Use flag.
bool ReadFlags(const char* query, int slot, int (&flags)[kAxisCount], bool setsUse) {
    int v[4];
    // A failed query returns before the row is touched, so the flags keep their earlier values.
    if (!QueryIntegers(4, Format(query, slot), v)) return false;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // A reply of 1 0 2 1 is stored as 1 0 0 1. The Use flag is only raised here, not cleared.
        flags[axis] = v[axis] == 1 ? 1 : 0;
        if (setsUse && flags[axis]) EtsSettings.Use[slot][axis] = 1;
    }
    return true;
}

bool ReadSerialNumber(int slot) {
    std::string reply;
    if (Query(Format("?stagesn %d\r", slot), kInfoReplyLength, kInfoTimeoutMs, reply) != 0) return false;
    // Fewer than 8 characters count as no serial number; of a longer reply the first 9 are kept,
    // as far as StageSN has room.
    if (reply.size() < 8) return false;
    std::snprintf(EtsSettings.SlotInfo[slot].StageSN, sizeof EtsSettings.SlotInfo[slot].StageSN, "%s",
                  reply.substr(0, 9).c_str());
    return true;
}

// One slot's content; false when any read failed.
bool ReadSlot(int slot) {
    const int type = ControllerState.ControllerType;
    const double firmware = ControllerState.FirmwareVersion;
    EtsSlotInfo& info = EtsSettings.SlotInfo[slot];
    bool ok = true;
    std::string reply;

    // Stays 0 when the controller is too old or the query fails, which also rules out the
    // operating hours query further down.
    info.EtsFirmware = 0;
    if (firmware > kSlotInfoFirmware) {
        int value = 0;
        if (Query(Format("?etsfirmware %d\r", slot), kInfoReplyLength, kInfoTimeoutMs, reply) == 0 &&
            OneInteger(reply, value))
            info.EtsFirmware = value;
        else
            ok = false;
    }
    // The ETS is read into the controller first and "?err" polled until it answers; the queries
    // below come after that. Its result does not enter ok.
    TransferEtsToController(slot);
    // The read stands left of && so that it runs even after an earlier failure; with ok first, one
    // failed query would skip all the later ones.
    ok = ReadSerialNumber(slot) && ok;
    ok = ReadFlags("?etsfix %d\r", slot, info.EtsFix, false) && ok;

    // Where the controller does not qualify, the flags are zeroed without a query, and ok is left
    // as it is.
    if ((type & kTypesWithoutParStruct) || firmware < kParStructFirmware)
        for (int& flag : info.EtsParStruct) flag = 0;
    else
        ok = ReadFlags("?etsparstruct %d\r", slot, info.EtsParStruct, true) && ok;
    if (firmware < kEtsOptionFirmware)
        for (int& flag : info.EtsOpt) flag = 0;
    else
        ok = ReadFlags("?etsopt %d\r", slot, info.EtsOpt, true) && ok;
    ok = ReadFlags("?etsparam %d\r", slot, info.EtsParam, false) && ok;
    ok = ReadFlags("?etscorr %d\r", slot, info.EtsCorr, false) && ok;

    // Needs the EtsOpt flags read just above. Ostrel and compact types between 1.464 and 1.527 get
    // here too, but ReadEtsOptionData then returns 1 without a query.
    if (firmware >= kEtsOptionFirmware)
        for (int axis = 0; axis < 3; ++axis)
            if (info.EtsOpt[axis]) ok = ReadEtsOptionData(slot, axis) && ok;
    if (!(type & kTypesOstrelOrCompact)) ok = ReadEtsStageRows(slot) && ok;

    info.OpHours = 0;
    if (firmware > kSlotInfoFirmware && info.EtsFirmware >= 2) {
        double hours = 0;
        if (Query(Format("?etsophours %d\r", slot), kInfoReplyLength, kHoursTimeoutMs, reply) == 0 &&
            OneReal(reply, hours))
            info.OpHours = hours;
        else
            ok = false;
    }
    return ok;
}

}  // namespace

// Returns 1 when the gate is closed, with the mask cleared and the records untouched, and 0 for a
// bad slot, for no ETS at all or for any failed read.
int ReadEtsData(int slot) {
    ControllerState.EtsPresentMask = 0;
    if (!EtsGateOpen()) return 1;
    StopWorkerAndFlush();
    const EtsRange range = RangeOfSlot(slot);
    if (!range.Valid()) return 0;
    // Defaults go in before the presence is known, so absent slots in the range receive them as
    // well.
    for (int s = range.first; s <= range.last; ++s) {
        SetEtsDataDefaults(s);
        SetEtsOptionDefaults(s);
    }
    int result = QueryModeAndPresence(nullptr) ? 1 : 0;
    // Tests all four slots, not just the requested one. If slot 0 is asked for and only slot 2 is
    // present, the loop below reads nothing and the result stays that of the mode and presence
    // queries.
    if ((ControllerState.EtsPresentMask & 0xF) == 0) return 0;

    ShowTransferBusy("Reading ETS Data from Controller...");
    for (int s = range.first; s <= range.last; ++s)
        if (SlotPresent(s) && !ReadSlot(s)) result = 0;
    HideBusyWindow(nullptr);
    return result;
}

int ReadEtsOptionData(int slot, int axis) {
    if (slot < 0 || slot >= kEtsSlotCount || axis < 0 || axis >= kAxisCount) return 0;
    // Having no option data to read is a success, and Use is not raised for it.
    if (!EtsOptionDataSupported() || !EtsSettings.SlotInfo[slot].EtsOpt[axis]) return 1;
    const int type = ControllerState.ControllerType;
    const double firmware = ControllerState.FirmwareVersion;

    EtsSettings.Use[slot][axis] = 1;
    EtsOptionData& option = EtsOptionTable[slot][axis];
    const char letter = AxisCommandLetter(axis);
    bool ok = true;
    int i[4];
    double r[4];
    // Both helpers note a failure in ok and let the reading go on; the field of a failed query
    // keeps its old value. They share the scratch arrays i and r with the direct queries below.
    const auto integer = [&](const std::string& command, int& field) {
        if (QueryIntegers(1, command, i))
            field = i[0];
        else
            ok = false;
    };
    const auto real = [&](const std::string& command, double& field) {
        if (QueryReals(1, command, r))
            field = r[0];
        else
            ok = false;
    };

    // From firmware 1.52 the value is asked for per axis. Older firmware returns a row of four,
    // from which axis 2, for example, takes i[2].
    if (firmware >= kOptionHwStartupFirmware)
        integer(Format("?etsrqhwstartup %c %d\r", letter, slot), option.HwStartup);
    else if (QueryIntegers(4, Format("?etsrqhwstartup %d\r", slot), i))
        option.HwStartup = i[axis];
    else
        ok = false;
    integer(Format("?etsrqaxismode %c %d\r", letter, slot), option.AxisMode);
    real(Format("?etsrqvelaccel %c %d\r", letter, slot), option.VelAccel);
    real(Format("?etsrqhwfactor %c %d\r", letter, slot), option.HwFactor);
    real(Format("?etsrqhwfactorb %c %d\r", letter, slot), option.HwFactorB);
    real(Format("?etsrqtbfactor %c %d\r", letter, slot), option.TbFactor);
    if (QueryReals(1, Format("?etsrqjoyvel %c %d\r", letter, slot), r)) {
        // The older compact firmware keeps the joystick velocity in motor units.
        if ((type & kTypesOstrelOrCompact) && firmware < kJoyVelConversionFirmware)
            r[0] = r[0] * AxisSettingsTable[axis].Pitch / AxisSettingsTable[axis].Gear;
        option.JoyVel = r[0];
    } else {
        ok = false;
    }
    // Both speeds come in one reply, so they are stored together or not at all.
    if (QueryReals(2, Format("?etsrqkeyspeed %c %d\r", letter, slot), r)) {
        option.KeySpeed0 = r[0];
        option.KeySpeed1 = r[1];
    } else {
        ok = false;
    }
    // m goes out as the command's last parameter and also selects the fields; mode refers into
    // option, so each value lands in the table directly.
    for (int m = 0; m < 3; ++m) {
        const EtsOptionMode mode = OptionMode(option, m);
        real(Format("?etsrqvel %c %d %d\r", letter, slot, m), mode.vel);
        real(Format("?etsrqaccel %c %d %d\r", letter, slot, m), mode.accel);
        real(Format("?etsrqstopaccel %c %d %d\r", letter, slot, m), mode.stopAccel);
        real(Format("?etsrqtwi %c %d %d\r", letter, slot, m), mode.twi);
        integer(Format("?etsrqctrd %c %d %d\r", letter, slot, m), mode.ctrD);
    }
    return ok ? 1 : 0;
}

// Returns 1 once "?err" was answered, whatever number it gave; EtsConfirmed is the stricter test.
// Twenty polls with a 250 ms time-out can take about 5 seconds.
int TransferEtsToController(int slot) {
    constexpr int kErrReplyLength = 16;
    constexpr int kErrSends = 20;
    // Leaves before the busy window is shown, so there is nothing to take down.
    if (SendCommand(Format("!etsread %d\r", slot), 150) != 0) return 0;
    ShowTransferBusy("Transfering ETS Data to Controller...");
    const std::string reply = PollEtsError(kErrReplyLength, kErrSends);
    HideBusyWindow(nullptr);
    return reply.empty() ? 0 : 1;
}
