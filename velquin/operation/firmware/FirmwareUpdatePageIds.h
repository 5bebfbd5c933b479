#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_FIRMWARE_UPDATE_PAGE = 268;
win32::DialogTemplate FirmwareUpdatePageTemplate();

// Controls a download locks, and the status text a new connection clears.
inline constexpr int kReDetectButton = 1559;
inline constexpr int kFirmwareFileButton = 1560;
inline constexpr int kFirmwareStatusText = 1061;
inline constexpr int kAssignIniBox = 1566;
inline constexpr int kIniFileButton = 1567;
inline constexpr int kMultiUpdateBox = 1569;
inline constexpr int kResetUserDataBox = 1570;
