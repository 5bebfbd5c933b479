#pragma once
// The install forms' hidden keys (shift 4: Alt alone): Alt+F12 keeps the install log
// and opens it when the installer ends; Alt+F11 asks for a restore point before the
// install (or, on a Windows without System Restore, says so). Each tells the user in a
// message box owned by owner.

#include "win32/Types.h"

namespace installer {

void HandleHiddenKey(HWND owner, int key, int shift);

}  // namespace installer
