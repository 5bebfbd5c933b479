#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_EMPTY_PAGE = 203;
win32::DialogTemplate EmptyPageTemplate();
