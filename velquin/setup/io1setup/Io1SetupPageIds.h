#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_IO1_SETUP_PAGE = 290;
win32::DialogTemplate Io1SetupPageTemplate();
