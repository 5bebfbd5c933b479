#pragma once
// The windows the worker reports to, by what they are for. Each window registers
// itself when it is created; the worker only posts to the handle it finds here,
// so it knows no page or dialog class.

#include "win32/Types.h"

// Stop, Close: the STOP and Close buttons, whose input the window thread handles
// even while it waits for the link (LinkWait.h).
enum class WindowRole { Main, ManualMove, Info, FirmwareUpdate, Stop, Close, Count };

// Registers (or, with null, forgets) the window of a role. Any thread.
void RegisterRoleWindow(WindowRole role, HWND window);
// The role's window; null when none is registered or it is no longer a window.
HWND RoleWindow(WindowRole role);
