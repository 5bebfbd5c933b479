#pragma once
// Whether the mouse cursor is over a control, for the pages' right-click menus.

#include "mfc/Afx.h"

// Non-zero when the cursor lies inside the control's window rectangle (left and top
// edges inside, right and bottom outside); 0 for a null control.
int IsCursorOverWindow(const CWnd* control);
