// Writing into the ETS memories: stage and option data, user data, saving, erasing.
#include <cstring>

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/settings/EtsExchange.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/EtsStageRows.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/SendAllSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"

namespace {

constexpr int kProgramEtsTitle = 18;     // EtsTexts "Program ETS"
constexpr int kWriteUserDataTitle = 19;  // EtsTexts "Write User Data to ETS"
constexpr int kSaveErrReplyLength = 32;
constexpr int kClearErrReplyLength = 64;
constexpr int kErrSends = 21;
constexpr int kSendTimeoutMs = 10;

// Start of a write: the worker stopped, the busy window, a fresh list, no old error.
EtsWriteLog StartWrite() {
    StopWorkerAndFlush();
    ShowTransferBusy("Writing to ETS...");
    EtsWriteLog log;
    // The caller holds this list through the log and ends its write by AbandonWrite or
    // FinishEtsWrite.
    log.list = CErrorProtocol::Open(nullptr);
    CheckControllerError(nullptr, "");
    return log;
}

// Ends a write that stops early: the list goes, whatever it holds.
int AbandonWrite(EtsWriteLog& log) {
    HideBusyWindow(log.list);
    // HideBusyWindow has destroyed the list, so the pointer must not stay.
    log.list = nullptr;
    return 0;
}

// The serial number goes out as typed, but never with a line end that would make
// the rest of it a command of its own.
bool SendSerialNumber(EtsWriteLog& log, int slot) {
    const char* serial = EtsSettings.SlotInfo[slot].StageSN;
    // Nothing is sent then; WriteEtsData marks the result as failed and goes on with the slot's
    // other data.
    if (std::strpbrk(serial, "\r\n")) return false;
    return log.Send(Format("!configstagesn %d %s\r", slot, serial), "Stage SN must have 8 or 9 digits");
}

// With options used on X and Z the mask is 0x2 | 0x10 | 0x100 | 0x400 = 0x512. The option bit is
// shared, and the axis bits tell which axes are meant; only the first three axes have one.
int SaveMask(int slot) {
    int mask = kEtsSaveStage;
    if (ControllerState.FirmwareVersion < kEtsOptionFirmware) return mask;
    for (int axis = 0; axis < 3; ++axis)
        if (EtsSettings.Use[slot][axis]) mask |= kEtsOptionData | kEtsOptionAxis << axis;
    return mask;
}

}  // namespace

int WriteEtsData(int slot) {
    if (!EtsGateOpen()) return 0;
    EtsWriteLog log = StartWrite();
    // A failed query makes the result 0 but does not by itself stop the write; an empty presence
    // mask or a bad slot does.
    int result = QueryModeAndPresence(&log) ? 1 : 0;
    const EtsRange range = RangeOfSlot(slot);
    if ((ControllerState.EtsPresentMask & 0xF) == 0 || !range.Valid()) return AbandonWrite(log);

    for (int s = range.first; s <= range.last; ++s) {
        // A slot asked for by number but absent is passed over here, and SaveEtsData then refuses
        // it, which makes the result 0. With kAllEtsSlots, absent slots do not count against the
        // result.
        if (!SlotPresent(s)) continue;
        if (!SendSerialNumber(log, s)) result = 0;
        if (EtsOptionDataSupported())
            for (int axis = 0; axis < kAxisCount; ++axis) {
                // An axis whose Use flag is off has its option data erased, so that the slot keeps
                // none from an earlier write. A failure here only marks the result, while a failed
                // stage write below ends everything before any slot is saved.
                const int sent = EtsSettings.Use[s][axis] ? WriteEtsOptionData(log.list, log.errors, s, axis)
                                                          : ClearEtsData(s, AxisCommandLetter(axis), kEtsOptionData);
                if (!sent) result = 0;
            }
        if (!(ControllerState.ControllerType & kTypesOstrelOrCompact))
            for (int axis = 0; axis < kAxisCount; ++axis)
                if (!WriteEtsStageRows(log, s, axis)) return AbandonWrite(log);
    }
    // Only present slots are saved when all are written: an absent one would refuse
    // and fail every write on a bus with fewer than four stages.
    for (int s = range.first; s <= range.last; ++s)
        if ((slot != kAllEtsSlots || SlotPresent(s)) && !SaveEtsData(s, SaveMask(s))) result = 0;

    // Errors the controller reports are only counted while sending, so they have to be turned into
    // a failed result here.
    if (log.errors) result = 0;
    FinishEtsWrite(log, kProgramEtsTitle);
    return result;
}

int WriteEtsOptionData(CErrorProtocol* list, int& errors, int slot, int axis) {
    if (slot < 0 || slot >= kEtsSlotCount || axis < 0 || axis >= kAxisCount) return 0;
    if (!EtsOptionDataSupported() || !EtsSettings.Use[slot][axis]) return 1;
    EtsOptionData& option = EtsOptionTable[slot][axis];
    const char c = AxisCommandLetter(axis);
    // The conversion works on a copy, so the table keeps its own unit: a JoyVel of 25.0 with Gear
    // 2 and Pitch 5 goes out as 10.0.
    double joyVel = option.JoyVel;
    if ((ControllerState.ControllerType & kTypesOstrelOrCompact) &&
        ControllerState.FirmwareVersion < kJoyVelConversionFirmware)
        joyVel = joyVel * AxisSettingsTable[axis].Gear / AxisSettingsTable[axis].Pitch;

    // A local log shares the caller's list but counts from 0, so that its errors can be added to
    // the caller's total even when a send failed.
    EtsWriteLog log{list, 0};
    const auto send = [&](const std::string& command, const char* label) { return log.Send(command, label); };
    bool ok = send(Format("!etsrqhwstartup %c %d %d\r", c, slot, option.HwStartup), "RqHwStartup") &&
              send(Format("!etsrqaxismode %c %d %d\r", c, slot, option.AxisMode), "RqAxisMode") &&
              send(Format("!etsrqvelaccel %c %d %lf\r", c, slot, option.VelAccel), "RqVelAccel") &&
              send(Format("!etsrqhwfactor %c %d %lf\r", c, slot, option.HwFactor), "RqHwFactor") &&
              send(Format("!etsrqhwfactorb %c %d %lf\r", c, slot, option.HwFactorB), "RqHwFactorB") &&
              send(Format("!etsrqtbfactor %c %d %lf\r", c, slot, option.TbFactor), "RqTbFactor") &&
              send(Format("!etsrqjoyvel %c %d %lf\r", c, slot, joyVel), "RqJoyVel") &&
              send(Format("!etsrqkeyspeed %c %d %lf %lf\r", c, slot, option.KeySpeed0, option.KeySpeed1), "RqJoyVel");
    for (int m = 0; m < 3 && ok; ++m) {
        const EtsOptionMode mode = OptionMode(option, m);
        ok = send(Format("!etsrqvel %c %d %d %lf\r", c, slot, m, mode.vel), "RqVel") &&
             send(Format("!etsrqaccel %c %d %d %lf\r", c, slot, m, mode.accel), "RqAccel") &&
             send(Format("!etsrqstopaccel %c %d %d %lf\r", c, slot, m, mode.stopAccel), "RqStopAccel") &&
             send(Format("!etsrqtwi %c %d %d %lf\r", c, slot, m, mode.twi), "RqTwi") &&
             send(Format("!etsrqctrd %c %d %d %d\r", c, slot, m, mode.ctrD), "RqCtrd");
    }
    errors += log.errors;
    return ok ? 1 : 0;
}

int WriteEtsUserData(int slot) {
    if (!EtsGateOpen()) return 0;
    EtsWriteLog log = StartWrite();
    const bool queried = QueryModeAndPresence(&log);
    const EtsRange range = RangeOfSlot(slot);
    if ((ControllerState.EtsPresentMask & 0xF) == 0 || !range.Valid()) return AbandonWrite(log);

    // A negative result means that the settings were not sent, a positive one that some were
    // refused. Both add an error, yet the slots are still saved, with the result 0 at the end.
    const int rejected = SendAllSettings(1);
    if (rejected < 0) {
        AddErrorLine(log.list, -1, "Error: User Data not sent to Fenlo");
        ++log.errors;
    } else if (rejected > 0) {
        AddErrorLine(log.list, -1, "Warning: Some User Data not accepted by Fenlo");
        ++log.errors;
    }
    for (int s = range.first; s <= range.last; ++s)
        if (SlotPresent(s) && !SaveEtsData(s, kEtsSaveUser)) {
            AddErrorLine(log.list, -1, "Error while saving User Data to ETS");
            ++log.errors;
        }
    const int result = queried && log.errors == 0 ? 1 : 0;
    FinishEtsWrite(log, kWriteUserDataTitle);
    return result;
}

int SaveEtsData(int slot, int mask) {
    // The range is tested before SlotPresent, so kAllEtsSlots gives 0 here; the callers loop over
    // the slots themselves.
    if (slot < 0 || slot >= kEtsSlotCount || !SlotPresent(slot)) return 0;
    ShowTransferBusy("Saving ETS Data...");
    if (SendCommand(Format("!etssave %d %d\r", slot, mask), kSendTimeoutMs) != 0) {
        HideBusyWindow(nullptr);
        return 0;
    }
    // SendCommand only tells that the command went out; whether the ETS stored the data shows in
    // the polled error reply.
    const std::string reply = PollEtsError(kSaveErrReplyLength, kErrSends);
    HideBusyWindow(nullptr);
    return EtsConfirmed(reply) ? 1 : 0;
}

int ClearEtsData(int slot, char axisLetter, int mask) {
    // A closed gate counts as success here, unlike in the writes, which return 0.
    if (!EtsGateOpen()) return 1;
    StopWorkerAndFlush();
    const int result = QueryModeAndPresence(nullptr) ? 1 : 0;
    const EtsRange range = RangeOfSlot(slot);
    if ((ControllerState.EtsPresentMask & 0xF) == 0 || !range.Valid()) return 0;

    ShowTransferBusy("Erasing ETS Data...");
    for (int s = range.first; s <= range.last; ++s) {
        if (!SlotPresent(s)) continue;
        // A negative mask leaves out letter and mask: slot 2 gives "!etsclear 2", while a mask of
        // 16 gives the letter, then 2 and 16.
        const std::string command =
            mask < 0 ? Format("!etsclear %d\r", s) : Format("!etsclear %c %d %d\r", axisLetter, s, mask);
        // The first slot that fails ends the run, so slots before it are already erased and later
        // ones are untouched.
        if (SendCommand(command, kSendTimeoutMs) != 0 || !EtsConfirmed(PollEtsError(kClearErrReplyLength, kErrSends))) {
            HideBusyWindow(nullptr);
            return 0;
        }
    }
    HideBusyWindow(nullptr);
    return result;
}
