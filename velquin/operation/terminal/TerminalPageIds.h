#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_TERMINAL_PAGE = 152;
win32::DialogTemplate TerminalPageTemplate();
