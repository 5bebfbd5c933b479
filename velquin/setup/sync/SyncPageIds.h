#pragma once
// Control ids and pictures of the Load/Save/Transmit page (template 205).

#include "win32/Resources.h"

// The page's dialog template.
inline constexpr int IDD_SYNC_PAGE = 205;
win32::DialogTemplate SyncPageTemplate();

inline constexpr int IDC_SYNC_FRAME = 1138;             // group box, the page frame
inline constexpr int IDC_SYNC_CONTROLLER_GROUP = 1139;  // group box "Controller"
inline constexpr int IDC_SYNC_FILE_GROUP = 1141;        // group box "File I/O"
inline constexpr int IDC_READ_CONTROLLER = 1378;        // push-like "Read Controller"
inline constexpr int IDC_SEND_CONTROLLER = 1379;        // push-like "Send Controller"
inline constexpr int IDC_SAVE_CONTROLLER = 1380;        // push-like "Save Controller"
inline constexpr int IDC_RESET_DEFAULTS = 1381;         // push-like "Reset to Defaults"
inline constexpr int IDC_SHOW_ERROR_PROTOCOL = 1383;    // check box, ShowErrorProtocol
inline constexpr int IDC_LOAD_INI = 1126;               // button "Load INI"
inline constexpr int IDC_SAVE_INI = 1053;               // button "Save INI"
inline constexpr int IDC_EXPORT_VX = 1055;              // button "Export VX Setup", service mode only
inline constexpr int IDC_CONTROLLER_PICTURE = 1747;     // picture of the controller group
inline constexpr int IDC_FILE_PICTURE = 1748;           // picture of the file group
inline constexpr int IDC_SYNC_STATUS = 1143;            // the page's status line

// Pictures: each group's picture at rest and while the pointer is over one of its buttons.
inline constexpr int kControllerRestBitmap = 206;
inline constexpr int kReadHoverBitmap = 291;
inline constexpr int kSendHoverBitmap = 292;
inline constexpr int kSaveHoverBitmap = 293;
inline constexpr int kFileRestBitmap = 207;
inline constexpr int kLoadIniHoverBitmap = 220;
inline constexpr int kSaveIniHoverBitmap = 221;
inline constexpr int kExportHoverBitmap = 299;
inline constexpr int kResetHoverBitmap = 309;
