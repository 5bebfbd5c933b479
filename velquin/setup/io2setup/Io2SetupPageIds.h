#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_IO2_SETUP_PAGE = 307;
win32::DialogTemplate Io2SetupPageTemplate();
