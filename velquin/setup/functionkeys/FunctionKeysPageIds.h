#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_FUNCTION_KEYS_PAGE = 223;
win32::DialogTemplate FunctionKeysPageTemplate();
