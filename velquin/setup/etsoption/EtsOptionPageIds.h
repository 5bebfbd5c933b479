#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_ETS_OPTION_PAGE = 271;
win32::DialogTemplate EtsOptionPageTemplate();
