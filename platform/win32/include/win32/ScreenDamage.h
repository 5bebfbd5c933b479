#pragma once
// What a screen showing the windows must draw again. Every change that can alter a
// window's pixels (an invalidated part, showing, hiding, moving, a new text, focus
// or activation, a style, drawing through a window DC) marks that part of its
// top-level window as damaged, in screen coordinates. A presenter takes the damage
// and redraws only that, and only when there is some: an untouched program costs
// nothing.
//
// Not part of Win32; the presenter's side of the invalid-region model.

#include "win32/Types.h"

namespace win32 {

// The calling thread's watcher: a window of this thread that gets WM_PAINT (when the
// queue holds nothing else, after the windows' own WM_PAINT) whenever new damage
// arrives for a top-level window of this thread. Null: none. Its procedure should
// validate itself before taking the damage, so that damage arriving meanwhile
// wakes it again.
void SetDamageWatcher(HWND watcher);

// The part of a top-level window damaged since the last take, in screen
// coordinates, and forgets it; empty if none.
RECT TakeDamage(HWND topLevel);

// Marks a window's whole rectangle as damaged (a change the layer cannot see, such
// as a presenter's own state).
void DamageWindow(HWND hwnd);

}  // namespace win32
