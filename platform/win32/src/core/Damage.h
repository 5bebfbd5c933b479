#pragma once
// The layer's side of win32/ScreenDamage.h.

#include "Core.h"

namespace win32::core {

// Must be called with the core mutex held. A part of the screen (screen
// coordinates) that shows w or its descendants; recorded on w's top-level window.
// Nothing for hidden windows.
void DamageLocked(const WindowObject& w, RECT screen);
// Must be called with the core mutex held. All of w's window rectangle.
void DamageWindowLocked(const WindowObject& w);
// Must be called with the core mutex held, as w is hidden or destroyed. A top-level
// window leaves the screen before its thread takes its next message, as it does on
// Windows: a box that closed is not left on show, taking the keys meant for the next.
void LeavesScreenLocked(const WindowObject& w);

}  // namespace win32::core
