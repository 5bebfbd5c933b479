#pragma once
#include "Core.h"

namespace win32::core {
// Must be called with the core mutex held. The window and all its parents are visible.
bool VisibleLocked(const WindowObject& w);
}  // namespace win32::core
