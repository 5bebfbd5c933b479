#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_HDI_PARAMETERS_PAGE = 239;
win32::DialogTemplate HdiParametersPageTemplate();
