/*
 * Carries the steps that ETS reads and writes have in common. An operation tests the gate, stops
 * the worker, queries mode and presence, and then works through its slot range. Errors of a write
 * gather in EtsWriteLog until FinishEtsWrite closes the list. The mode and the presence mask are
 * kept in the shared EtsSettings and ControllerState.
 */
#include "velquin/settings/EtsExchange.h"

#include <cstdlib>

#include "mfc/Afx.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/texts/TextTables.h"

namespace {

constexpr double kEtsFirmware = 1.347;
constexpr double kEtsFirmwareOstrelOrCompact = 1.508;
constexpr int kSettingTimeoutMs = 10;
constexpr int kStatusReplyLength = 64;
constexpr int kStatusTimeoutMs = 150;
constexpr int kErrTimeoutMs = 250;

}  // namespace

EtsRange RangeOfSlot(int slot) {
    if (slot == kAllEtsSlots) return {0, kEtsSlotCount - 1};
    // First 0 and last -1 make Valid() false and let a loop from first to last run zero times.
    if (slot < 0 || slot >= kEtsSlotCount) return {0, -1};
    return {slot, slot};
}

bool EtsGateOpen() {
    const int type = ControllerState.ControllerType;
    const double firmware = ControllerState.FirmwareVersion;
    if (type == 1 || firmware < kEtsFirmware) return false;
    // With firmware 1.4 a plain type passes, while an Ostrel or compact type is refused until
    // 1.508.
    return !(type & kTypesOstrelOrCompact) || firmware >= kEtsFirmwareOstrelOrCompact;
}

bool EtsOptionDataSupported() {
    const double firmware = ControllerState.FirmwareVersion;
    const double needed = (ControllerState.ControllerType & kTypesOstrelOrCompact) ? kEtsOptionFirmwareOstrelOrCompact
                                                                                   : kEtsOptionFirmware;
    return firmware >= needed;
}

void EtsWriteLog::Check(const char* label) {
    if (CheckControllerError(list, label) != 0) ++errors;
}

bool EtsWriteLog::Send(const std::string& command, const char* label) {
    // A failed send leaves errors unchanged, so the caller has to act on the false result.
    if (SendCommand(command, kSettingTimeoutMs) != 0) return false;
    Check(label);
    return true;
}

void StopWorkerAndFlush() {
    AbortWorker();
    if (CControllerLink* link = Link.load()) link->DiscardReplies();
}

bool QueryModeAndPresence(EtsWriteLog* log) {
    bool ok = true;
    std::string reply;
    int mode = 0;
    if (Query("?etsmode\r", kStatusReplyLength, kStatusTimeoutMs, reply) == 0 && ScanInts(reply, 1, &mode) == 1)
        EtsSettings.Mode = mode;
    else
        ok = false;
    if (log) log->Check("?etsmode");

    // Cleared before the query, so that a failed one leaves no slot marked present from an earlier
    // run.
    ControllerState.EtsPresentMask = 0;
    if (Query("?etspresent\r", kStatusReplyLength, kStatusTimeoutMs, reply) == 0 && reply.size() >= 4) {
        int mask = 0;
        // Character n stands for slot n: "1010" sets bits 0 and 2, giving a mask of 5.
        for (int slot = 0; slot < kEtsSlotCount; ++slot)
            if (reply[static_cast<std::size_t>(slot)] == '1') mask |= 1 << slot;
        ControllerState.EtsPresentMask = mask;
    } else {
        ok = false;
    }
    if (log) log->Check("?etspresent");
    return ok;
}

bool SlotPresent(int slot) { return (ControllerState.EtsPresentMask >> slot & 1) != 0; }

std::string PollEtsError(int replyLength, int sends) {
    std::string reply;
    for (int n = 0; n < sends; ++n)
        if (Query("?err\r", replyLength, kErrTimeoutMs, reply) == 0 && !reply.empty()) break;
    if (CControllerLink* link = Link.load()) link->DiscardReplies();
    // The polls that went unanswered while the ETS worked are no error of the next
    // command, whose check would otherwise report their time-out.
    CheckControllerError(nullptr, "");
    return reply;
}

// Any error number fails, not only the ETS's own (71): a write-protected ETS (72)
// has stored nothing either.
bool EtsConfirmed(const std::string& reply) { return !reply.empty() && std::atoi(reply.c_str()) == 0; }

void HideBusyWindow(CErrorProtocol* list) {
    HideTransferBusy();
    // The count of 0 makes Close destroy the list without showing it, whatever lines it holds.
    if (list) CErrorProtocol::Close(list, 0, "");
}

void FinishEtsWrite(EtsWriteLog& log, int titleEntry) {
    CErrorProtocol::Close(log.list, log.errors, UiText(EtsTexts, kEtsTextsCount, titleEntry));
    // After Close the list is either destroyed or the user's to close at any moment, so the log
    // must not keep the pointer.
    log.list = nullptr;
    HideTransferBusy();
}

// The result holds references into o: writing through it changes the record, and it must not
// outlive it. Any mode other than 1 or 2 selects the mode 0 fields.
EtsOptionMode OptionMode(EtsOptionData& o, int mode) {
    if (mode == 1) return {o.Vel1, o.Accel1, o.StopAccel1, o.Twi1, o.CtrD1};
    if (mode == 2) return {o.Vel2, o.Accel2, o.StopAccel2, o.Twi2, o.CtrD2};
    return {o.Vel0, o.Accel0, o.StopAccel0, o.Twi0, o.CtrD0};
}
