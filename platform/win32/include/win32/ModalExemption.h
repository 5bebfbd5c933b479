#pragma once
// The one exemption from the modal rule. A modal window (a message box, a modal
// dialog, a file chooser) disables its owner's top-level window, and a press there
// only beeps. A program whose window holds an emergency stop marks that button here:
// it takes the mouse whatever modal window holds its top-level window, as a
// system-wide hot key takes its key. The press needs the button itself visible and
// enabled; it neither activates the held window nor moves the focus out of the
// modal one. Everything else in the held window stays out of reach.

#include "win32/Types.h"

namespace win32 {

// Marks control (exempt) or unmarks it; the mark goes with the window.
void SetExemptFromModal(HWND control, bool exempt);
[[nodiscard]] bool IsExemptFromModal(HWND control);

}  // namespace win32
