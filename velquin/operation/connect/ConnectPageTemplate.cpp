/*
 * Builds the Connect page's dialog template: a blank page under IDD_CONNECT_PAGE is filled with a
 * fixed list of controls and returned by value. It reads no settings and touches no window, so
 * states that depend on the running program have to be set after the dialog exists.
 */
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Layout: port and baud rate on the left, the three boxes and the lamp beside
// them, the start options below, the logo at the bottom. The baud list's items
// are added when the page starts.
win32::DialogTemplate ConnectPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible;
    // BS_PUSHLIKE makes a check box look like a button that stays pressed while checked, so the
    // box itself shows the state.
    constexpr DWORD kPushBox = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | kVisible;
    constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_CONNECT_PAGE);
    // Order matters here: the Tab key follows template order, and WS_GROUP on the first radio
    // button opens the group the second one joins, so that checking one clears the other. A title
    // such as "#183" on an SS_BITMAP static names a bitmap resource by number.
    page.items = {
        Item("Static", "Serial Port:", IDC_PORT_LABEL, kVisible, 20, 22, 60, 8),
        Item("ComboBox", "", IDC_CONNECT_PORT_LIST, kList, 84, 20, 70, 120),
        Item("Static", "Baudrate:", IDC_BAUD_LABEL, kVisible, 20, 42, 60, 8),
        Item("ComboBox", "", IDC_CONNECT_BAUD_LIST, kList, 84, 40, 70, 90),
        Item("Button", "Connect", IDC_CONNECT_BOX, kPushBox, 174, 18, 96, 14),
        Item("Button", "Baud Auto Detect", IDC_BAUD_SEARCH_BOX, kPushBox, 174, 38, 96, 14),
        Item("Button", "Disconnect", IDC_DISCONNECT_BOX, kPushBox | WS_DISABLED, 174, 58, 96, 14),
        Item("Static", "#183", IDC_CONNECT_LAMP, SS_BITMAP | SS_NOTIFY | kVisible, 278, 19, 11, 11),
        Item("Button", "Program Start Options", IDC_START_OPTIONS_GROUP, BS_GROUPBOX | kVisible, 14, 86, 298, 96),
        Item("Button", "Automatically connect at program start", IDC_AUTO_CONNECT_BOX, kCheckBox, 24, 100, 270, 10),
        Item("Button", "Show protocol window", IDC_PROTOCOL_BOX, kCheckBox, 24, 114, 270, 10),
        Item("Button", "Scan for ETS when connecting", IDC_SCAN_ETS_BOX, kCheckBox, 24, 128, 270, 10),
        Item("Button", "Read setup from controller", IDC_READ_SETUP_RADIO,
             BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kVisible, 24, 146, 270, 10),
        Item("Button", "Send setup to controller", IDC_SEND_SETUP_RADIO, BS_AUTORADIOBUTTON | kVisible, 24, 160, 270,
             10),
        Item("Static", "#337", IDC_CONNECT_LOGO, SS_BITMAP | kVisible, 43, 200, 160, 53),
    };
    return page;
}
