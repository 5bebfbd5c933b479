#pragma once
// Templates of the main dialog (102), the About box (100), the splash (179), the
// busy window (242).

#include "win32/Resources.h"

win32::DialogTemplate MainDialogTemplate();
win32::DialogTemplate AboutBoxTemplate();
win32::DialogTemplate SplashTemplate();
win32::DialogTemplate BusyTemplate();
