#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_TRAYVANCE_PAGE = 289;
win32::DialogTemplate TrayvancePageTemplate();
