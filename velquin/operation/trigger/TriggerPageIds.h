#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_TRIGGER_PAGE = 250;
win32::DialogTemplate TriggerPageTemplate();
