#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_MOVE_SCOPE_PAGE = 280;
win32::DialogTemplate MoveScopePageTemplate();
