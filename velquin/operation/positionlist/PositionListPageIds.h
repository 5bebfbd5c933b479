#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_POSITION_LIST_PAGE = 198;
win32::DialogTemplate PositionListPageTemplate();
