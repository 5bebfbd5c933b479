// CMainDlg: what the firmware update needs of the Connect and Load/Save/Transmit pages.
#include "velquin/app/MainDlg.h"

#include "velquin/app/PageObjects.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/firmware/FirmwareUpdateHooks.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "velquin/operation/connect/ConnectPage.h"

namespace {

// Hands the firmware update a set of callbacks, so that it can work the port list, the connection,
// the controller save and the error protocol box without knowing the pages behind them. The port
// callbacks share the combo box on the Connect page: probePorts scans and lists its entries,
// selectPort picks one by its text, and openSelectedPort and reconnect leave the connecting to
// that page.
HWND PortList() { return ::GetDlgItem(ConnectPage.m_hWnd, IDC_CONNECT_PORT_LIST); }

std::string PortText(int item) {
    const HWND list = PortList();
    const auto length = ::SendMessage(list, CB_GETLBTEXTLEN, item, 0);
    // An item that does not exist gives CB_ERR. That covers the -1 of CB_GETCURSEL when nothing is
    // selected, so selectedPort then returns an empty string.
    if (length == CB_ERR) return {};
    // CB_GETLBTEXT also writes a NUL, which the length leaves out: "COM3" has length 4 and needs 5
    // characters here. The resize below drops the fifth.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessage(list, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

void CMainDlg::InstallFirmwareUpdateHooks() {
    FirmwareUpdateHooks hooks;
    hooks.probePorts = [] {
        ConnectPage.ScanComPorts();
        ::CheckDlgButton(ConnectPage.m_hWnd, IDC_CONNECT_BOX, BST_CHECKED);
        std::vector<std::string> ports;
        const auto count = ::SendMessage(PortList(), CB_GETCOUNT, 0, 0);
        for (int item = 0; item < count; ++item) ports.push_back(PortText(item));
        return ports;
    };
    hooks.selectedPort = [] { return PortText(static_cast<int>(::SendMessage(PortList(), CB_GETCURSEL, 0, 0))); };
    hooks.selectPort = [](const std::string& port) {
        // The -1 searches the list from its top. Only a whole entry matches, so "COM1" cannot pick
        // "COM10".
        const auto item = ::SendMessage(PortList(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(port.c_str()));
        if (item != CB_ERR) ::SendMessage(PortList(), CB_SETCURSEL, item, 0);
    };
    hooks.openSelectedPort = [] { return ConnectPage.OpenControllerPort(0); };
    hooks.reconnect = [](int withSetup) {
        // Posted, not sent: the hook returns before the page has begun to reconnect.
        if (ConnectPage.m_hWnd) ::PostMessage(ConnectPage.m_hWnd, UM_CONNECT, withSetup, 0);
    };
    hooks.saveController = [] { return SyncPage.SaveController(0, 0); };
    hooks.errorProtocolShown = [] {
        return ::IsDlgButtonChecked(SyncPage.m_hWnd, IDC_SHOW_ERROR_PROTOCOL) == BST_CHECKED;
    };
    hooks.showErrorProtocol = [](bool shown) {
        ProgramSettings.ShowErrorProtocol = shown ? 1 : 0;
        ::CheckDlgButton(SyncPage.m_hWnd, IDC_SHOW_ERROR_PROTOCOL, shown ? BST_CHECKED : BST_UNCHECKED);
    };
    SetFirmwareUpdateHooks(std::move(hooks));
}
