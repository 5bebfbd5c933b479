#pragma once
// The page's dialog template id and its maker.

#include "win32/Resources.h"

inline constexpr int IDD_ENCODER_SCOPE_PAGE = 231;
win32::DialogTemplate EncoderScopePageTemplate();
