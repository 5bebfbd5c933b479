// CConnectPage: the connection sequence, identification, features and disconnect.
#include "velquin/operation/connect/ConnectPage.h"

#include "velquin/operation/connect/ConnectionSteps.h"

#include "velquin/controller/ControllerDetection.h"
#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/controller/LinkWait.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/page/PageHost.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/controller/OrvisCommandSet.h"
#include "velquin/controller/PortName.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/SendAllSettings.h"
#include "velquin/settings/TransferHooks.h"

#include <string>

namespace {

// The link kinds handed to ConnectSimple as its first argument.
constexpr int kNormalLink = 1;
constexpr int kBootLoaderLink = 5;
// Used for the boot loader whatever the baud list shows.
constexpr int kBootLoaderBaud = 115200;

// ConnectTexts entries of the connection's messages.
constexpr int kLibraryMissingMessage = 11;
constexpr int kLibraryInvalidMessage = 12;
constexpr int kConnectFailedMessage = 13;
constexpr int kOrvisActiveMessage = 15;
constexpr int kOrvisSwitchedMessage = 16;
constexpr int kOrvisSwitchBackMessage = 17;
constexpr int kOrvisSwitchedBackMessage = 18;
constexpr int kOrvisNotSwitchedBackMessage = 19;

constexpr const char* kProgramCaption = "Velquin";
constexpr const char* kOrvisCaption = "ORVIS INTERPRETER";

}  // namespace

// --- Connecting ------------------------------------------------------------------------

void CConnectPage::OnConnectBox() {
    // The box is push-like and also reports the click that releases it; only the one that presses
    // it in starts a connection.
    if (!Checked(m_ConnectBox)) return;
    // Clears what the service key may have set, so this is a normal connection.
    ControllerState.BootLoaderMode = 0;
    OnConnect(1, 0);
}

void CConnectPage::ConnectAtStart() {
    if (ControllerState.Connected) return;
    // OnConnectBox does nothing while its box is unchecked, so the click is imitated in full.
    Check(m_ConnectBox, true);
    OnConnectBox();
}

LRESULT CConnectPage::OnConnect(WPARAM wParam, LPARAM lParam) {
    const bool bootLoader = lParam != 0;
    // Set before the port is opened, because OpenControllerPort picks link kind and rate by it and
    // ReportConnectFailure reads it too.
    ControllerState.BootLoaderMode = bootLoader ? 1 : 0;
    ControllerState.ControllerType = 0;
    if (m_pHost) m_pHost->NotifyConnectionChange();
    // After the Info page's refresh, which ends by clearing Busy.
    const BusyScope busy;

    // Opening and identifying share one result: 0 goes on, anything else ends in
    // ReportConnectFailure. Identification is skipped when the port did not open.
    int result = OpenControllerPort(0);
    if (result == 0) {
        CControllerLink* link = Link.load();
        result = bootLoader ? DetectBootLoader(*link) : IdentifyController();
    }
    if (result != 0) {
        ReportConnectFailure(result);
        return 0;
    }

    if (m_pHost) m_pHost->EnablePageTree(true);
    m_PortList.EnableWindow(FALSE);
    m_BaudList.EnableWindow(FALSE);
    // Port and rate are stored before SetConnectState, which builds the main window's text from
    // the settings.
    StoreComName(SelectedText(m_PortList));
    ProgramSettings.BaudRate = ParseInteger(SelectedText(m_BaudList));
    SetConnectState(kStateConnected);
    m_ConnectBox.EnableWindow(FALSE);
    Check(m_BaudSearchBox, false);
    m_BaudSearchBox.EnableWindow(FALSE);
    m_DisconnectBox.EnableWindow(TRUE);

    if (CControllerLink* link = Link.load()) LearnFeaturesAndConnect(*link, bootLoader);
    SetConnectState(kStateConnected);

    // The bus scan precedes the set-up transfer. A boot loader connection skips both, and the
    // first polls as well.
    if (!bootLoader && ProgramSettings.ScanEts) ScanEtsBus(0, 0);
    if (!bootLoader && wParam) TransferSetup();
    if (m_pHost) m_pHost->UpdateLanguage(1);
    if (!bootLoader) PostFirstPolls();
    ShowPageAfterConnect(bootLoader);
    return 0;
}

void CConnectPage::TransferSetup() {
    // The transfer's error protocol stays hidden; the user sees the result as it is.
    const int showErrorProtocol = ProgramSettings.ShowErrorProtocol;
    // Switched off for the transfer only; the saved value returns after either branch.
    ProgramSettings.ShowErrorProtocol = 0;
    if (ProgramSettings.SendPars) {
        // The hook may be unset, so it is tested first. It runs ahead of SendAllSettings, and only
        // when the set-up is sent rather than read.
        if (const auto& readEtsData = GetTransferHooks().readEtsData) readEtsData(-1);
        SendAllSettings(1);
    } else {
        ReadFullSetup();
    }
    ProgramSettings.ShowErrorProtocol = showErrorProtocol;
}

void CConnectPage::PostFirstPolls() {
    CFenloThread* worker = WorkerThread.load();
    // Without a worker thread nothing is polled and the connection still stands.
    if (!worker) return;
    worker->PostCommand(TM_POLL_POSITIONS);
    worker->PostCommand(TM_POLL_STATUS);
}

void CConnectPage::ShowPageAfterConnect(bool bootLoader) {
    // A boot loader connection opens the firmware update page, any other the page stored in
    // LastDialog.
    if (m_pHost) m_pHost->SelectPageSlot(bootLoader ? kFirmwareUpdateSlot : ProgramSettings.LastDialog);
}

void CConnectPage::ReportConnectFailure(int result) {
    // Cleared before the messages below, so whatever runs while a box is open finds the controller
    // unconnected.
    ControllerState.Connected = 0;
    Check(m_ConnectBox, false);
    SetConnectState(kStateNotConnected);
    // Close gave up on the connection: the program ends, and a box would hold it.
    if (ProgramClosing()) return;
    if (result == kLinkLibraryMissing) {
        ShowMessage(kLibraryMissingMessage, kProgramCaption, MB_OK | MB_ICONERROR);
    } else if (result == kLinkLibraryInvalid) {
        ShowMessage(kLibraryInvalidMessage, kProgramCaption, MB_OK | MB_ICONERROR);
    } else {
        // A boot loader knows no command sets.
        CControllerLink* link = Link.load();
        // The controller is asked over the link, so CloseLink has to wait until the end. A true
        // result also means link is not null, which the switch below relies on.
        const bool orvis = !ControllerState.BootLoaderMode && link && RunsOrvisCommandSet(*link);
        if (!orvis) {
            // For an active Orvis set the box asks first, with No as the default button. No, or a
            // switch that fails, ends the attempt without a further message.
            ShowMessage(kConnectFailedMessage, kProgramCaption, MB_OK | MB_ICONERROR);
        } else if (ShowMessage(kOrvisActiveMessage, kOrvisCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
                       IDYES &&
                   SwitchToNativeCommandSet(*link)) {
            // Makes DisconnectController offer the way back later.
            ControllerState.OrvisWasActive = 1;
            ShowMessage(kOrvisSwitchedMessage, kOrvisCaption, MB_OK | MB_ICONWARNING);
            // Posted rather than called: the new attempt starts after this one has closed the
            // link, reset the boxes and left its busy scope.
            PostMessage(UM_CONNECT, 1, 0);
        }
    }
    CloseLink();
    ShowBoxesDisconnected();
    if (m_pHost) m_pHost->ShowConnectPage();
}

// Covers the three boxes only; the port and baud lists are given back by CloseLink.
void CConnectPage::ShowBoxesDisconnected() {
    Check(m_DisconnectBox, false);
    m_DisconnectBox.EnableWindow(FALSE);
    m_ConnectBox.EnableWindow(TRUE);
    Check(m_ConnectBox, false);
    Check(m_BaudSearchBox, false);
    m_BaudSearchBox.EnableWindow(TRUE);
}

int CConnectPage::OpenControllerPort(int probeOnly) {
    CControllerLink* link = Link.load();
    if (!link) return kLinkLibraryMissing;
    // A negative status, such as -2 for an invalid library, is passed on as the result before any
    // setting changes.
    if (link->Status < 0) return link->Status;
    SetConnectState(kStateConnecting);
    SetInfoLine("");

    // An empty port list leaves the stored port as it is for the next start.
    const std::string portText = SelectedText(m_PortList);
    if (!portText.empty()) StoreComName(portText);
    // Connecting copies the controls into the settings, so they must already show the user's
    // choice, even when the attempt then fails.
    ProgramSettings.BaudRate = ParseInteger(SelectedText(m_BaudList));
    ProgramSettings.SendPars = Checked(m_SendSetupRadio) ? 1 : 0;
    ProgramSettings.AutoConnect = Checked(m_AutoConnectBox) ? 1 : 0;

    const int port = ComPortNumber(portText);
    // Gives the same result as a missing library, so the user gets the same message. The settings
    // above are stored by then.
    if (port <= 0) return kLinkLibraryMissing;
    const bool bootLoader = ControllerState.BootLoaderMode != 0;
    // A normal attempt passes 1, the rate from the list and ShowProt; a boot loader attempt passes
    // 5 and 115200. A probe passes 0 for the protocol window, which keeps it away during the baud
    // search.
    const int result = link->ConnectSimple(bootLoader ? kBootLoaderLink : kNormalLink, PortName(port).c_str(),
                                           bootLoader ? kBootLoaderBaud : ProgramSettings.BaudRate,
                                           probeOnly ? 0 : ProgramSettings.ShowProt);
    if (probeOnly) static_cast<void>(link->Disconnect());  // the probe's answer is result
    return result;
}

int CConnectPage::IdentifyController() {
    // Runs inside the connection's scope too: Busy stays as it was found.
    const BusyScope busy(BusyEnd::Restore);
    CControllerLink* link = Link.load();
    // Stays the answer when there is no link.
    int result = kLinkLibraryMissing;
    if (link && ControllerState.BootLoaderMode) {
        SetInfoLine("-");
        result = DetectBootLoader(*link);
    } else if (link) {
        // The chosen firmware file stays: the Firmware Update page forgets it when it
        // is shown for another type than the file was checked for, so a port scan of
        // other models leaves it alone.
        const Identification identified = IdentifyConnectedController(*link, [this](const TypeDetection& detection) {
            // Passed in as a callback, so the host gets the model type from within the
            // identification, ahead of the info line.
            if (m_pHost) m_pHost->ShowControllerModel(detection.modelType);
        });
        SetInfoLine(identified.infoLine.c_str());
        result = identified.result;
    }
    return result;
}

int CConnectPage::DetectBootLoader(CControllerLink& link) {
    // The leading :: picks the free function; without it the name would mean this member.
    const BootLoaderDetection found = ::DetectBootLoader(link);
    if (m_pHost) m_pHost->ShowControllerModel(found.detection.modelType);
    return found.result;
}

// Frees the port and the two lists but leaves Connected, the lamps and the boxes to the callers.
void CConnectPage::CloseLink() {
    if (CControllerLink* link = Link.load()) static_cast<void>(link->Disconnect());  // closed either way
    if (m_pHost) m_pHost->EnablePageTree(false);
    m_PortList.EnableWindow(TRUE);
    m_BaudList.EnableWindow(TRUE);
}

// --- Baud rate search ------------------------------------------------------------------

void CConnectPage::OnBaudSearchBox() {
    if (!Checked(m_BaudSearchBox)) return;
    if (m_pHost) m_pHost->EnablePageTree(false);
    m_BaudSearchBox.EnableWindow(FALSE);
    bool found = false;
    // Tries the rates upwards from 9600 and stops at the first that opens. If 38400 is that rate,
    // items 0 and 1 fail, item 2 opens and the list stays on it.
    for (int item = 0; item < m_BaudList.GetCount() && !found; ++item) {
        SetConnectState(kStateConnecting);
        m_BaudList.SetCurSel(item);
        // The loop blocks the message queue, so the new rate is painted at once.
        UpdateWindow();
        found = OpenControllerPort(1) == 0;
    }
    if (!found) {
        Check(m_BaudSearchBox, false);
        m_BaudSearchBox.EnableWindow(TRUE);
        SetConnectState(kStateNotConnected);
        UpdateWindow();
    }
    // Connect follows in both cases. After a hit it opens the found rate for real; without one it
    // tries the last rate of the list, and ReportConnectFailure tells the user if that fails.
    Check(m_ConnectBox, true);
    OnConnectBox();
}

// --- Disconnecting ---------------------------------------------------------------------

void CConnectPage::OnDisconnectBox() {
    if (Checked(m_DisconnectBox)) DisconnectController();
}

void CConnectPage::DisconnectController() {
    const BusyScope busy;
    // Polling ends before the questions and the disconnect.
    ControllerState.PollingMode = 0;
    if (ControllerState.OrvisWasActive) {
        // Cleared before asking, so the switch back is offered once per switch. It needs the open
        // link and therefore comes before CloseLink.
        ControllerState.OrvisWasActive = 0;
        if (SwitchBackOnDisconnect())
            ShowMessage(kOrvisSwitchedBackMessage, kOrvisCaption, MB_OK | MB_ICONINFORMATION);
        else
            ShowMessage(kOrvisNotSwitchedBackMessage, kOrvisCaption, MB_OK | MB_ICONERROR);
    }

    if (m_pHost) m_pHost->EnablePageTree(false);
    // Cleared ahead of the notification at the end, so its receivers find the controller
    // unconnected.
    ControllerState.Connected = 0;
    CloseLink();
    SetConnectState(kStateNotConnected);
    ShowBoxesDisconnected();
    SetInfoLine("");
    if (m_pHost) m_pHost->NotifyConnectionChange();
}

bool CConnectPage::SwitchBackOnDisconnect() {
    const int answer = ShowMessage(kOrvisSwitchBackMessage, kOrvisCaption, MB_OKCANCEL | MB_ICONINFORMATION);
    CControllerLink* link = Link.load();
    // Tested in this order, Cancel or a missing link sends nothing to the controller. Both count
    // as not switched back, and the caller shows that message.
    return answer == IDOK && link && SwitchBackToOrvisCommandSet(*link);
}
