#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_SNAPSHOT_PAGE = 312;
win32::DialogTemplate SnapshotPageTemplate();
