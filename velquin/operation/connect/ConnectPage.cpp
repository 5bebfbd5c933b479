// CConnectPage: controls, texts, the port list and the connection states.
#include "velquin/operation/connect/ConnectPage.h"

#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/controller/ControllerFeatures.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/page/PageHost.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/controller/SerialPortProbe.h"
#include "velquin/texts/TextTables.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/ProgramSettings.h"

#include <cstdio>
#include <string>

namespace {

// StopActivity stops this timer by the plain number 1, so the two must stay equal.
constexpr UINT_PTR kBlinkTimer = 1;
constexpr UINT kBlinkIntervalMs = 1500;
constexpr DWORD kPortProbeSettleMs = 70;

// Main window bitmaps of the connection states.
constexpr int kMainLampGrey = 197;
constexpr int kMainLampYellow = 234;
constexpr int kMainLampGreen = 195;
constexpr int kAxisStateUnknown = 311;
constexpr int kLimitBarUnknown = 300;

// An index within one language's block of the table, not into the whole table.
constexpr int kNotConnectedText = 5;  // MainWindowTexts
constexpr int kOfflineText = 20;      // ConnectTexts

// The controls that ApplyLanguage labels, by ConnectTexts entry 0..10.
constexpr int kLabelledControls[] = {IDC_PORT_LABEL,       IDC_BAUD_LABEL,      IDC_CONNECT_BOX,
                                     IDC_BAUD_SEARCH_BOX,  IDC_DISCONNECT_BOX,  IDC_START_OPTIONS_GROUP,
                                     IDC_AUTO_CONNECT_BOX, IDC_PROTOCOL_BOX,    IDC_SCAN_ETS_BOX,
                                     IDC_READ_SETUP_RADIO, IDC_SEND_SETUP_RADIO};

// The table holds one block of kConnectTextsCount entries per language, end to end: language 1,
// entry 5 is element kConnectTextsCount + 5. Neither number is checked against a range.
std::string ConnectText(int entry) { return ConnectTexts[ProgramSettings.Language * kConnectTextsCount + entry]; }

// Selects the item equal to text, else the first one.
void SelectItemOrFirst(CComboBox& list, const char* text) {
    // Compares whole items from the start of the list, so "COM1" does not match "COM10".
    const int found = list.FindStringExact(-1, text);
    list.SetCurSel(found == CB_ERR ? 0 : found);
}

}  // namespace

// Both set-up radios share one handler, and opening the port list rescans the ports, so the list
// is fresh whenever it drops down.
BEGIN_MESSAGE_MAP(CConnectPage, CPage)
ON_MESSAGE(UM_CONNECT, &CConnectPage::OnConnect)
ON_BN_CLICKED(IDC_CONNECT_BOX, &CConnectPage::OnConnectBox)
ON_BN_CLICKED(IDC_BAUD_SEARCH_BOX, &CConnectPage::OnBaudSearchBox)
ON_BN_CLICKED(IDC_DISCONNECT_BOX, &CConnectPage::OnDisconnectBox)
ON_BN_CLICKED(IDC_PROTOCOL_BOX, &CConnectPage::OnProtocolBox)
ON_BN_CLICKED(IDC_AUTO_CONNECT_BOX, &CConnectPage::OnAutoConnectBox)
ON_BN_CLICKED(IDC_SCAN_ETS_BOX, &CConnectPage::OnScanEtsBox)
ON_BN_CLICKED(IDC_READ_SETUP_RADIO, &CConnectPage::OnSetupRadio)
ON_BN_CLICKED(IDC_SEND_SETUP_RADIO, &CConnectPage::OnSetupRadio)
ON_STN_CLICKED(IDC_CONNECT_LAMP, &CConnectPage::EnterOfflineMode)
ON_CBN_SELENDOK(IDC_CONNECT_PORT_LIST, &CConnectPage::OnPortSelected)
ON_CBN_DROPDOWN(IDC_CONNECT_PORT_LIST, &CConnectPage::ScanComPorts)
ON_CBN_SELENDOK(IDC_CONNECT_BAUD_LIST, &CConnectPage::OnBaudSelected)
ON_WM_TIMER()
END_MESSAGE_MAP()

CConnectPage::CConnectPage() : CPage(IDD_CONNECT_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

// Ties the members to their controls; until this has run, a member has no window to act on.
void CConnectPage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CONNECT_PORT_LIST, m_PortList);
    DDX_Control(dx, IDC_CONNECT_BAUD_LIST, m_BaudList);
    DDX_Control(dx, IDC_CONNECT_BOX, m_ConnectBox);
    DDX_Control(dx, IDC_BAUD_SEARCH_BOX, m_BaudSearchBox);
    DDX_Control(dx, IDC_DISCONNECT_BOX, m_DisconnectBox);
    DDX_Control(dx, IDC_AUTO_CONNECT_BOX, m_AutoConnectBox);
    DDX_Control(dx, IDC_PROTOCOL_BOX, m_ProtocolBox);
    DDX_Control(dx, IDC_SCAN_ETS_BOX, m_ScanEtsBox);
    DDX_Control(dx, IDC_READ_SETUP_RADIO, m_ReadSetupRadio);
    DDX_Control(dx, IDC_SEND_SETUP_RADIO, m_SendSetupRadio);
    DDX_Control(dx, IDC_PORT_LABEL, m_PortLabel);
    DDX_Control(dx, IDC_BAUD_LABEL, m_BaudLabel);
    DDX_Control(dx, IDC_CONNECT_LAMP, m_Lamp);
}

// The base call comes first because it runs DoDataExchange, and the lists and boxes below are used
// through their members.
BOOL CConnectPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // A newly created window has no timer yet, whatever an earlier one left here.
    m_TimerId = 0;
    m_GreyLamp.LoadBitmap(183);
    m_YellowLamp.LoadBitmap(235);
    m_GreenLamp.LoadBitmap(184);
    m_BaudList.ResetContent();
    for (const char* rate : kBaudRateItems) m_BaudList.AddString(rate);
    m_BaudList.SetCurSel(kDefaultBaudItem);
    // The other start options are reloaded by OnPageShown; this box is set from the settings only
    // here.
    Check(m_ProtocolBox, ProgramSettings.ShowProt != 0);
    return TRUE;
}

// The ids in kLabelledControls take the texts by position: the fifth, IDC_DISCONNECT_BOX, gets
// entry 4. Reordering one side without the other mislabels the controls.
void CConnectPage::ApplyLanguage() {
    int entry = 0;
    for (int id : kLabelledControls) SetDlgItemText(id, ConnectText(entry++).c_str());
    // A stored port that is not in the list leaves the selection alone, where OnPageShown falls
    // back to the first item.
    const int port = m_PortList.FindStringExact(-1, ProgramSettings.ComName);
    if (port != CB_ERR) m_PortList.SetCurSel(port);
    // Redraws the state text in the new language. While Connected is 0 this also ends a running
    // offline blink, since SetConnectState stops the timer.
    if (!ControllerState.Connected) SetConnectState(kStateNotConnected);
}

// Reloads the controls from the settings. The two radios are set as opposites, so SendPars 0 marks
// reading and any other value marks sending.
void CConnectPage::OnPageShown() {
    SelectItemOrFirst(m_PortList, ProgramSettings.ComName);
    SelectItemOrFirst(m_BaudList, std::to_string(ProgramSettings.BaudRate).c_str());
    Check(m_ReadSetupRadio, ProgramSettings.SendPars == 0);
    Check(m_SendSetupRadio, ProgramSettings.SendPars != 0);
    Check(m_AutoConnectBox, ProgramSettings.AutoConnect != 0);
    Check(m_ScanEtsBox, ProgramSettings.ScanEts != 0);
}

// In service mode the B key, with or without Alt, starts a boot loader connection. It is posted,
// so the key's handling ends before the blocking sequence begins.
BOOL CConnectPage::PreTranslateMessage(MSG* msg) {
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (keyDown && msg->wParam == 'B' && ProgramSettings.ServiceMode) {
        ControllerState.BootLoaderMode = 1;
        PostMessage(UM_CONNECT, 1, 1);
        // The key is used up here and does not reach the focused control.
        return TRUE;
    }
    return CPage::PreTranslateMessage(msg);
}

// --- Port and baud lists --------------------------------------------------------------

void CConnectPage::ScanComPorts() {
    // The port list is disabled by a successful OnConnect, so its drop-down cannot start this
    // reset to the unconnected look during a connection.
    Check(m_ConnectBox, false);
    SetConnectState(kStateNotConnected);
    Check(m_BaudSearchBox, false);
    Check(m_DisconnectBox, false);
    // The start options stay as the settings say: connecting copies these controls
    // into the settings, and a rescan must not change what the user chose.
    Check(m_AutoConnectBox, ProgramSettings.AutoConnect != 0);
    Check(m_ReadSetupRadio, ProgramSettings.SendPars == 0);
    Check(m_SendSetupRadio, ProgramSettings.SendPars != 0);

    // Everything that could start or end a connection is off during the probe and the pause. It
    // comes back below only when a port was found, and Disconnect stays off in either case.
    EnablePortControls(false);
    for (CButton* box : {&m_ConnectBox, &m_BaudSearchBox, &m_DisconnectBox}) box->EnableWindow(FALSE);
    m_PortList.ResetContent();
    for (const std::string& port : ProbeSerialPorts()) m_PortList.AddString(port.c_str());
    PauseAnsweringUser(kPortProbeSettleMs);

    if (m_PortList.GetCount() > 0) {
        EnablePortControls(true);
        m_ConnectBox.EnableWindow(TRUE);
        m_BaudSearchBox.EnableWindow(TRUE);
        // Moves the list to 57600 but leaves BaudRate as it is; setting a selection from code
        // sends no notification, so OnBaudSelected does not run.
        m_BaudList.SetCurSel(kDefaultBaudItem);
    }
    // The first port is preselected without touching ComName, which changes when the user picks a
    // port or a connection is tried.
    m_PortList.SetCurSel(0);
    SetLastError(0);
}

void CConnectPage::EnablePortControls(bool enable) {
    const BOOL state = enable ? TRUE : FALSE;
    m_PortList.EnableWindow(state);
    m_BaudList.EnableWindow(state);
    m_PortLabel.EnableWindow(state);
    m_BaudLabel.EnableWindow(state);
}

void CConnectPage::OnPortSelected() {
    const int item = m_PortList.GetCurSel();
    // With nothing selected the stored port stays.
    if (item == CB_ERR) return;
    CString text;
    m_PortList.GetLBText(item, text);
    StoreComName(text.str());
}

void CConnectPage::OnBaudSelected() {
    const int item = m_BaudList.GetCurSel();
    if (item == CB_ERR) return;
    CString text;
    m_BaudList.GetLBText(item, text);
    // The item's text is the value itself: "19200" is stored as 19200.
    ProgramSettings.BaudRate = ParseInteger(text.str());
}

// With 19200 the list moves to its second item. A rate the list lacks, such as 14400, selects 9600
// in the list while BaudRate and the main text take 14400.
void CConnectPage::SelectBaudRate(long baud) {
    const std::string text = std::to_string(baud);
    SelectItemOrFirst(m_BaudList, text.c_str());
    ProgramSettings.BaudRate = ParseInteger(text);
    SetConnectState(kStateRateChanged);
}

void CConnectPage::StoreComName(const std::string& name) {
    // snprintf cuts a name that is too long for the field and still ends it with a zero.
    std::snprintf(ProgramSettings.ComName, sizeof ProgramSettings.ComName, "%s", name.c_str());
}

// --- Start options ---------------------------------------------------------------------

void CConnectPage::OnProtocolBox() {
    const int show = Checked(m_ProtocolBox) ? 1 : 0;
    // Compared before the setting is overwritten. The link is told only of a real change during a
    // connection; otherwise the value goes along with the next ConnectSimple.
    const bool changed = show != ProgramSettings.ShowProt;
    ProgramSettings.ShowProt = show;
    if (ControllerState.Connected && changed)
        // Only the library's own protocol window depends on it.
        if (CControllerLink* link = Link.load()) static_cast<void>(link->SetShowProt(show));
}

void CConnectPage::OnAutoConnectBox() { ProgramSettings.AutoConnect = Checked(m_AutoConnectBox) ? 1 : 0; }

void CConnectPage::OnScanEtsBox() { ProgramSettings.ScanEts = Checked(m_ScanEtsBox) ? 1 : 0; }

// Either radio's click lands here, so the send radio alone decides both cases.
void CConnectPage::OnSetupRadio() { ProgramSettings.SendPars = Checked(m_SendSetupRadio) ? 1 : 0; }

// --- Connection states -----------------------------------------------------------------

void CConnectPage::SetConnectState(int state) {
    // Each state change stops the blink first, and only the offline state starts it again. Without
    // this, ticks would paint over the lamps of the new state.
    if (m_TimerId) KillTimer(m_TimerId);
    m_TimerId = 0;
    switch (state) {
        case kStateNotConnected:
            ShowLamps(kMainLampGrey, m_GreyLamp);
            ShowMainText(
                std::string(MainWindowTexts[ProgramSettings.Language * kMainWindowTextsCount + kNotConnectedText])
                    .c_str());
            ShowUnknownAxisStates();
            break;
        case kStateConnecting:
            ShowLamps(kMainLampYellow, m_YellowLamp);
            ShowMainText("...");
            break;
        case kStateConnected:
            ShowLamps(kMainLampGreen, m_GreenLamp);
            ShowConnectedRate();
            break;
        case kStateOffline:
            ShowMainText(ConnectText(kOfflineText).c_str());
            ShowUnknownAxisStates();
            // The lamps keep their last picture until the first tick: yellow after 1500 ms, grey
            // after 3000 ms, and so on.
            m_BlinkYellow = true;
            m_TimerId = SetTimer(kBlinkTimer, kBlinkIntervalMs);
            break;
        // Serves kStateRateChanged, which leaves the lamps as they are.
        default: ShowConnectedRate(); break;
    }
}

void CConnectPage::OnTimer(UINT_PTR id) {
    if (id != kBlinkTimer) return;
    if (m_BlinkYellow)
        ShowLamps(kMainLampYellow, m_YellowLamp);
    else
        ShowLamps(kMainLampGrey, m_GreyLamp);
    // The flag names the next picture, so it flips after drawing.
    m_BlinkYellow = !m_BlinkYellow;
}

// The page's lamp takes a handle to a bitmap this object owns, so the CBitmap members must outlive
// its display. The main window's lamp takes a resource number instead.
void CConnectPage::ShowLamps(int mainBitmap, CBitmap& pageBitmap) {
    m_Lamp.SetBitmap(static_cast<HBITMAP>(pageBitmap));
    ShowMainImage(IDC_LAMP, mainBitmap);
}

void CConnectPage::ShowMainImage(int controlId, int bitmapId) {
    // Without a host the main window's part is skipped, while the page's own lamp still changes.
    if (m_pHost) m_pHost->ShowStatusBitmap(controlId, bitmapId);
}

void CConnectPage::ShowUnknownAxisStates() {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        ShowMainImage(kAxisStateIds[axis], kAxisStateUnknown);
        ShowMainImage(kLimitBarIds[axis], kLimitBarUnknown);
    }
}

void CConnectPage::ShowMainText(const char* text) {
    if (m_pHost) m_pHost->MainWindow().SetDlgItemText(IDC_CONNECT_TEXT, text);
}

// Built from the settings, not the lists, for example "COM3: 57600 Baud". A caller must store port
// and rate before it shows the connected state.
void CConnectPage::ShowConnectedRate() {
    char text[64];
    std::snprintf(text, sizeof text, "%s: %d Baud", ProgramSettings.ComName, ProgramSettings.BaudRate);
    ShowMainText(text);
}

void CConnectPage::SetInfoLine(const char* text) {
    if (m_pHost) m_pHost->MainWindow().SetDlgItemText(IDC_INFO_LINE, text);
}

// Holds the caller until the user answers and returns the button pressed, such as IDYES.
int CConnectPage::ShowMessage(int entry, const char* caption, UINT type) {
    return MessageBox(ConnectText(entry).c_str(), caption, type);
}

// Gives the text the closed list shows, which is empty when nothing is selected.
std::string CConnectPage::SelectedText(const CComboBox& list) {
    CString text;
    list.GetWindowText(text);
    return text.str();
}

// --- Offline mode ----------------------------------------------------------------------

void CConnectPage::EnterOfflineMode() {
    // The lamp can be clicked in any state, so a real connection is left untouched.
    if (ControllerState.Connected) return;
    ApplyOfflineState();
    if (m_pHost) {
        if (CWnd* encoder = m_pHost->MainWindow().GetDlgItem(IDC_ENCODER)) encoder->ShowWindow(SW_SHOW);
        m_pHost->UpdateLanguage(1);
        m_pHost->EnablePageTree(true);
    }
    if (m_pHost) m_pHost->NotifyConnectionChange();
    // Comes last because it starts the blink: an ApplyLanguage after it with Connected at 0 would
    // stop the timer and show grey.
    SetConnectState(kStateOffline);
}

void CConnectPage::StopActivity() {
    // Without a window there is no timer to stop.
    if (!m_hWnd) return;
    KillTimer(1);
}
