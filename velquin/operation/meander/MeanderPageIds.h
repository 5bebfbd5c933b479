#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_MEANDER_PAGE = 153;
win32::DialogTemplate MeanderPageTemplate();
