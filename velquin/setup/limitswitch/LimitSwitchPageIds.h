#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_LIMIT_SWITCH_PAGE = 296;
win32::DialogTemplate LimitSwitchPageTemplate();
