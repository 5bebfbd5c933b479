#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_AXES_PAGE = 199;
win32::DialogTemplate AxesPageTemplate();
