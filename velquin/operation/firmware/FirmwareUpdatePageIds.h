#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_FIRMWARE_UPDATE_PAGE = 268;
win32::DialogTemplate FirmwareUpdatePageTemplate();
