#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_AUX_IO_PAGE = 287;
win32::DialogTemplate AuxIoPageTemplate();
