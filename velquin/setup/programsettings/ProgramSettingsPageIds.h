#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_PROGRAM_SETTINGS_PAGE = 213;
win32::DialogTemplate ProgramSettingsPageTemplate();
