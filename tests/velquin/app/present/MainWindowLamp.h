#pragma once
// The colours by which a person tells the main window's connection lamp apart.

#include "win32/Windows.h"

namespace velquin_present {

inline constexpr COLORREF kLampNotConnected = RGB(128, 128, 128);  // a grey disc
inline constexpr COLORREF kLampConnected = RGB(0, 255, 0);         // a bright green disc

}  // namespace velquin_present
