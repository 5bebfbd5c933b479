#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_CLOSED_LOOP_PAGE = 202;
win32::DialogTemplate ClosedLoopPageTemplate();
