/*
 * Runs one complete transfer of the settings table into the connected controller and, on request,
 * has the controller store it. A SendPass carries the error list, the working units, gear and
 * pitch and the identified type and firmware through the axis, encoder and device steps.
 * Identification has to come before them, because they choose their commands by type and firmware.
 * The save follows only a pass that was really sent.
 */
#include "velquin/settings/SendAllSettings.h"

#include "mfc/Afx.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/texts/TextTables.h"
#include "velquin/settings/ReadAxisCount.h"
#include "velquin/settings/SendPass.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"

int SendAllSettings(int stopWorker) {
    CControllerLink* link = Link.load();
    if (!ControllerState.Connected || !link) return -1;
    if (stopWorker) AbortWorker();
    link->DiscardReplies();
    SendPass pass;
    pass.list = CErrorProtocol::Open(nullptr);
    for (int a = 0; a < kAxisCount; ++a) {
        pass.unit[a] = AxisSettingsTable[a].Dimension;
        pass.gear[a] = AxisSettingsTable[a].Gear;
        pass.pitch[a] = AxisSettingsTable[a].Pitch;
    }
    const int axes = IdentifyForTransfer() == 0 ? ReadAxisCount(nullptr) : 0;
    if (axes <= 0) {
        // The list was opened before identification, so this exit has to close it too.
        CErrorProtocol::Close(pass.list, 0, "");
        return -1;
    }
    ControllerState.AxisCount = axes;
    pass.axisCount = axes;
    pass.type = ControllerState.ControllerType;
    pass.firmware = ControllerState.FirmwareVersion;
    pass.encoders = ControllerState.EncoderKind != 0;
    SetConnectionLamp(kLampTransferBitmap);
    pass.Clear();
    SendAxisSteps(pass);
    SendEncoderSteps(pass);
    SendDeviceSteps(pass);
    CErrorProtocol::Close(pass.list, pass.errors, UiText(SyncTexts, kSyncTextsCount, 5));
    SetConnectionLamp(kLampIdleBitmap);
    return pass.errors;
}

int SendAndSaveSettings(int ask, int stopWorker) {
    if (!ControllerState.Connected) return -1;
    if (ask) {
        const std::string text = UiText(AxisSetupTexts, kAxisSetupTextsCount, 5);
        const std::string caption = UiText(AxisSetupTexts, kAxisSetupTextsCount, 6);
        CWnd* owner = AfxGetMainWnd();
        if (MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text.c_str(), caption.c_str(),
                       MB_OKCANCEL | MB_ICONWARNING) != IDOK)
            return -1;
    }
    const int rejected = SendAllSettings(stopWorker);
    // Nothing was sent: nothing to store.
    if (rejected < 0) return -1;
    CheckControllerError(nullptr, "");
    // Rejections don't stop the save: with 3 rejected settings the rest is still stored, and 3 is
    // returned once the save succeeds.
    return SaveInController(16) == 0 ? rejected : -1;
}
