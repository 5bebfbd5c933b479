#pragma once
// Control ids of the Connect page (template 170).

#include "win32/Resources.h"

// The page's dialog template.
inline constexpr int IDD_CONNECT_PAGE = 170;
win32::DialogTemplate ConnectPageTemplate();

inline constexpr int IDC_CONNECT_PORT_LIST = 1055;    // drop-down list COM1..COM16
inline constexpr int IDC_CONNECT_BAUD_LIST = 1056;    // drop-down list of the baud rates
inline constexpr int IDC_CONNECT_BOX = 1064;          // push-like "Connect"
inline constexpr int IDC_BAUD_SEARCH_BOX = 1065;      // push-like "Baud Auto Detect"
inline constexpr int IDC_DISCONNECT_BOX = 1066;       // push-like "Disconnect"
inline constexpr int IDC_PORT_LABEL = 1067;           // "Serial Port:"
inline constexpr int IDC_BAUD_LABEL = 1068;           // "Baudrate:"
inline constexpr int IDC_CONNECT_LOGO = 1069;         // bitmap 337
inline constexpr int IDC_READ_SETUP_RADIO = 1070;     // SendPars 0
inline constexpr int IDC_SEND_SETUP_RADIO = 1023;     // SendPars 1
inline constexpr int IDC_AUTO_CONNECT_BOX = 1071;     // AutoConnect
inline constexpr int IDC_CONNECT_LAMP = 1072;         // the page's lamp; a click enters offline mode
inline constexpr int IDC_PROTOCOL_BOX = 1073;         // ShowProt
inline constexpr int IDC_SCAN_ETS_BOX = 1074;         // ScanEts
inline constexpr int IDC_START_OPTIONS_GROUP = 1080;  // "Program Start Options"

// The baud list's items, in order.
inline constexpr const char* kBaudRateItems[] = {"9600", "19200", "38400", "57600", "115200"};
inline constexpr int kDefaultBaudItem = 3;  // 57600
