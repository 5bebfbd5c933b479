/*
 * Carries the trigger settings between the controller and TriggerSettings, partly by direct link
 * calls and partly by text commands. Controller type and firmware version decide which settings
 * exist: a read fills in fixed values for those the controller lacks, and a send leaves them out,
 * so neither counts as a failure. Both directions go on after an error, and both finish with the
 * trigger count and then the trigger state. The count lives in ControllerState, not in the
 * settings record.
 */
#include "velquin/settings/TriggerTransfer.h"

#include <type_traits>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TriggerSettings.h"

namespace {

bool NoTrigger() { return ControllerState.TriggerFeature == 0; }

// True for controller type 1 whatever its firmware, otherwise for firmware below the given
// version; the version itself already counts as new.
bool OldTrigger(double below) { return ControllerState.ControllerType == 1 || ControllerState.FirmwareVersion < below; }

// Any one of the masked type bits rules the TriggerB settings out; type 1 is among them, since bit
// 0 is in the mask.
bool Precise() { return (ControllerState.ControllerType & 0x115001) == 0 && ControllerState.FirmwareVersion >= 1.568; }

// Exactly one number in a 23-byte reply.
template <class T>
bool AskOne(const char* command, T& field) {
    std::string reply;
    if (Query(command, 23, 250, reply) != 0) return false;
    // The second place exists to notice a surplus value: "5 6" scans as 2 and is refused, and
    // field keeps its old value.
    T v[2] = {};
    int count = 0;
    // Chosen at compile time because each scan function accepts a pointer to its own type only.
    if constexpr (std::is_same_v<T, double>)
        count = ScanReals(reply, 2, v);
    else
        count = ScanInts(reply, 2, v);
    if (count != 1) return false;
    field = v[0];
    return true;
}

// One setting: sent, then its error checked; false when either failed.
bool Setting(const std::string& command, CErrorProtocol* list, const char* label) {
    const int sent = SendCommand(command, 100);
    // Asked even when sending failed, so the list can still receive an entry for this label.
    const int error = CheckControllerError(list, label);
    return sent == 0 && error == 0;
}

}  // namespace

int ReadTriggerCount() {
    if (NoTrigger()) return 1;
    CControllerLink* link = Link.load();
    // A local takes the answer, so TriggerCounter keeps its value when the call fails.
    int count = 0;
    if (!link || link->GetTrigCount(&count) != 0) return 0;
    ControllerState.TriggerCounter = count;
    return 1;
}

int ReadTriggerState() {
    if (NoTrigger()) return 1;
    CControllerLink* link = Link.load();
    int on = 0;
    if (!link || link->GetTrigger(&on) != 0) return 0;
    TriggerSettings.Trigger = on;
    return 1;
}

int ReadTriggerSettings() {
    if (NoTrigger()) return 1;
    TriggerSettingsRecord& t = TriggerSettings;
    bool ok = true;
    // The four values go through locals and are stored together, so a failed call changes none of
    // them.
    int axis = 0;
    int mode = 0;
    int signal = 0;
    double distance = 0;
    CControllerLink* link = Link.load();
    if (link && link->GetTriggerPar(&axis, &mode, &signal, &distance) == 0) {
        t.TriggerAxis = axis;
        t.TriggerMode = mode;
        t.TriggerSignal = signal;
        t.TriggerDistance = distance;
    } else {
        ok = false;
    }
    // Each query below is skipped where the firmware is too old for it, and the field gets a fixed
    // value without clearing ok. Firmware 1.53 on a type other than 1 is asked for output and
    // frequency, while encoder and compensation become 0.
    if (OldTrigger(1.519))
        t.TriggerOutput = 1;
    else
        ok &= AskOne("?trigo\r", t.TriggerOutput);
    if (OldTrigger(1.12))
        t.TriggerFreq = 2500.0;
    else
        ok &= AskOne("?trigf\r", t.TriggerFreq);
    if (OldTrigger(1.534)) {
        t.TriggerEncoder = 0;
    } else {
        // Read into a local so that any nonzero answer is stored as 1.
        int encoder = 0;
        if (AskOne("?trigenc\r", encoder))
            t.TriggerEncoder = encoder != 0;
        else
            ok = false;
    }
    // Version 1.5671 itself is still excluded, unlike the limits above; the send uses the matching
    // firmware > 1.5671.
    if (ControllerState.ControllerType == 1 || ControllerState.FirmwareVersion <= 1.5671)
        t.TriggerComp = 0;
    else
        ok &= AskOne("?trigcomp\r", t.TriggerComp);
    if (!Precise()) {
        t.TriggerBDelay = 0;
        t.TriggerBWidth = 40.0;
        t.TriggerBFrequ = 100.0;
    } else {
        ok &= AskOne("?trigbdelay\r", t.TriggerBDelay);
        ok &= AskOne("?trigbwidth\r", t.TriggerBWidth);
        ok &= AskOne("?trigbf\r", t.TriggerBFrequ);
    }
    // Both calls are made whatever happened before, as &= evaluates its right side every time.
    ok &= ReadTriggerCount() == 1;
    ok &= ReadTriggerState() == 1;
    return ok ? 1 : 0;
}

int SendTriggerCount() {
    if (NoTrigger()) return 1;
    CControllerLink* link = Link.load();
    return link && link->SetTrigCount(ControllerState.TriggerCounter) == 0 ? 1 : 0;
}

int SendTriggerState() {
    if (NoTrigger()) return 1;
    CControllerLink* link = Link.load();
    return link && link->SetTrigger(TriggerSettings.Trigger) == 0 ? 1 : 0;
}

namespace {

// The commands of a send; returns how many failed or were rejected.
int SendTriggerList(CErrorProtocol* list) {
    const TriggerSettingsRecord& t = TriggerSettings;
    const int type = ControllerState.ControllerType;
    const double firmware = ControllerState.FirmwareVersion;
    int failed = 0;
    const auto send = [&](const std::string& command, const char* label) { failed += !Setting(command, list, label); };
    // The limits here and below mirror those in ReadTriggerSettings and have to be changed
    // together with them.
    if (type != 1 && firmware >= 1.519) send(Format("!trigo %d\r", t.TriggerOutput), "TriggerOutput");
    // An axis number beyond the table names no letter; it is not sent.
    if (t.TriggerAxis >= 0 && t.TriggerAxis <= 4) {
        // The axis counts from 1 here: 1 gives x and 4 gives a, while 0 gives a blank.
        // AxisCommandLetter counts from 0 instead.
        send(Format("!triga %c\r", " xyza"[t.TriggerAxis]), "TriggerAxis");
    } else {
        AddErrorLine(list, -1, "TriggerAxis value");
        ++failed;
    }
    send(Format("!trigm %d\r", t.TriggerMode), "TriggerMode");
    // The three-value form needs type bit 0x100, firmware from 1.5779 and a nonzero second width.
    // Otherwise only the signal is sent, and a nonzero TriggerDelayWidth1 is left out with it.
    if ((type & 0x100) && firmware >= 1.5779 && t.TriggerDelayWidth2 != 0)
        send(Format("!trigs %d %d %d\r", t.TriggerSignal, t.TriggerDelayWidth1, t.TriggerDelayWidth2), "TriggerWidth");
    else
        send(Format("!trigs %d\r", t.TriggerSignal), "TriggerWidth");
    // The carriage return is added after trimming, because TrimZeros works from the end of the
    // text: 0.5 goes out as "!trigd 0.5" and 0 as "!trigd 0".
    send(TrimZeros(Format("!trigd %.10f", t.TriggerDistance)) + "\r", "TriggerDistance");
    if (type != 1) {
        if (firmware >= 1.12) send(Format("!trigf %.6f\r", t.TriggerFreq), "TriggerFrequency");
        if (firmware >= 1.534) send(t.TriggerEncoder ? "!trigenc 1\r" : "!trigenc 0\r", "TriggerEncoder");
        if (firmware > 1.5671) send(Format("!trigcomp %d\r", t.TriggerComp), "TriggerCompensation");
    }
    if (Precise()) {
        send(Format("!trigbdelay %.3f\r", t.TriggerBDelay), "TriggerB Delay");
        send(Format("!trigbwidth %.3f\r", t.TriggerBWidth), "TriggerB Width");
        send(Format("!trigbf %.3f\r", t.TriggerBFrequ), "TriggerB Frequency");
    }
    // Stored first so that the count is sent before the error check that belongs to it; the state
    // below follows the same order.
    const bool counted = SendTriggerCount() == 1;
    failed += CheckControllerError(list, "TriggerCounter") != 0 || !counted;
    const bool switched = SendTriggerState() == 1;
    failed += CheckControllerError(list, "SetTrigger") != 0 || !switched;
    return failed;
}

}  // namespace

int SendTriggerCommands(CErrorProtocol* list) { return NoTrigger() ? 0 : SendTriggerList(list); }

int SendTriggerSettings(int save, CErrorProtocol* list) {
    if (NoTrigger()) return 1;
    // One failed or rejected setting is enough to skip the save, though the accepted ones have
    // already been sent.
    if (SendTriggerList(list) != 0) return 0;
    if (!save) return 1;
    CheckControllerError(nullptr, "");
    return SaveInController(63) == 0 ? 1 : 0;
}
