/*
 * Reads the controller's settings into the global records in one blocking sequence.
 * ReadAllSettings checks its preconditions, identifies the controller, and hands a single ReadPass
 * to the row readers, which share its axis range, firmware version, protocol list and error count.
 * ReadFullSetup puts the trigger, snapshot and loader reads behind it and merges the results.
 */
#include "velquin/settings/ReadAllSettings.h"

#include <cstdlib>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/texts/TextTables.h"
#include "velquin/settings/ReadAxisCount.h"
#include "velquin/settings/ReadPass.h"
#include "velquin/settings/SnapshotTransfer.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/settings/TriggerTransfer.h"

namespace {

void ReadZOnly(double firmware) {
    // Cleared first, so a failed query or old firmware does not leave the flag of an earlier read
    // standing.
    ControllerState.ConfigZOnly = 0;
    if (firmware <= 1.299) return;
    std::string reply;
    if (Query("?configzonly\r", 128, 250, reply) == 0 && !reply.empty() && std::atoi(reply.c_str()) == 1)
        ControllerState.ConfigZOnly = 1;
}

}  // namespace

int ReadAllSettings(int firstAxis, int lastAxis, int readEts) {
    CControllerLink* link = Link.load();
    if (!ControllerState.Connected || !link || firstAxis < 0 || firstAxis > lastAxis || lastAxis > 3) return 0;
    AbortWorker();
    link->DiscardReplies();
    if (IdentifyForTransfer() != 0) return 0;
    const int axes = ReadAxisCount(nullptr);
    if (axes <= 0) return 0;
    // Stored only when positive: a failed count keeps the previous one.
    ControllerState.AxisCount = axes;

    ReadPass pass;
    pass.first = firstAxis;
    pass.last = lastAxis;
    // Type and firmware are copied after the identification, as the row readers choose their
    // queries by these copies.
    pass.type = ControllerState.ControllerType;
    pass.firmware = ControllerState.FirmwareVersion;
    ReadZOnly(pass.firmware);
    pass.list = CErrorProtocol::Open(nullptr);
    SetConnectionLamp(kLampTransferBitmap);
    ReadAxisRows(pass);
    ReadMotorRows(pass, readEts);
    ReadEncoderRows(pass);
    ReadDeviceRows(pass);
    // Called whatever the error count is, since the reads that succeeded have already changed the
    // records.
    if (const auto& show = GetTransferHooks().showReadSettings) show(firstAxis, lastAxis);
    SetConnectionLamp(kLampIdleBitmap);
    CErrorProtocol::Close(pass.list, pass.errors, UiText(SyncTexts, kSyncTextsCount, 4));
    return pass.errors == 0 ? 1 : 0;
}

bool HasSlideLoader() { return ControllerState.ControllerType == 0x500 && ControllerState.FirmwareVersion >= 1.569989; }

int ReadFullSetup() {
    // The range comes from the count stored before this call; a count of 0 gives 0..-1, which
    // ReadAllSettings refuses.
    const int settings = ReadAllSettings(0, ControllerState.AxisCount - 1, 1);
    // Each result is stored before they are combined, so one failure does not stop the later
    // reads.
    const int trigger = ReadTriggerSettings();
    const int snapshot = ReadSnapshotSettings();
    const TransferHooks& hooks = GetTransferHooks();
    // The results are merged bit by bit and must be 0 or 1: a 2 would give 2 & 1 = 0, a failure.
    const int loader = hooks.readTrayvanceParameters ? hooks.readTrayvanceParameters(1) : 0;
    // Without a slide loader there is nothing to read, and that is no failure.
    return settings & trigger & snapshot & (HasSlideLoader() ? loader : 1);
}
