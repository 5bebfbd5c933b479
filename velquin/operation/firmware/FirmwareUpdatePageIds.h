#pragma once
// Control ids of the Firmware Update page (template 268).

#include "win32/Resources.h"

// The page's dialog template.
inline constexpr int IDD_FIRMWARE_UPDATE_PAGE = 268;
win32::DialogTemplate FirmwareUpdatePageTemplate();

inline constexpr int IDC_FW_STATUS = 1061;           // status line of the update
inline constexpr int IDC_FW_REDETECT = 1559;         // push-like "[Re-Detect Controller]"
inline constexpr int IDC_FW_SELECT_FILE = 1560;      // push-like "Select Firmware File": choose, load, start
inline constexpr int IDC_FW_UPDATE = 1561;           // push-like "Update!": start, or abort while running
inline constexpr int IDC_FW_MODEL = 1562;            // model name of the controller type
inline constexpr int IDC_FW_FILE_NAME = 1563;        // name of the chosen firmware file
inline constexpr int IDC_FW_PROGRESS = 1564;         // progress of loading, waiting and sending
inline constexpr int IDC_FW_GROUP = 1565;            // frame of the page
inline constexpr int IDC_FW_ASSIGN_INI = 1566;       // program the assigned INI file after the update
inline constexpr int IDC_FW_SELECT_INI = 1567;       // push-like "Select INI File"
inline constexpr int IDC_FW_INI_NAME = 1568;         // name of the assigned INI file
inline constexpr int IDC_FW_MULTI = 1569;            // "Multi Controller Update!"
inline constexpr int IDC_FW_RESET_USER_DATA = 1570;  // reset user data with the update (firmware above 1.526)

// The 14 result lines of the multi-controller update: line 0 is 1656, line n 1659 + n.
inline constexpr int kMultiUpdateLines = 14;
constexpr int MultiUpdateLineId(int line) { return line == 0 ? 1656 : 1659 + line; }
