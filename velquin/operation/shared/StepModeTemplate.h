#pragma once
// The step-mode controls of a run page's template, the same on both run pages:
// the "Pause" radio with its seconds, "Step through", "Attach I/O" with its
// "I/O Options" box. One radio group, ended by the box.

#include <vector>

#include "win32/Resources.h"

// The controls with the "Pause" radio's top left at (x, y), in dialog units; the
// edit and the box stand right of the radios' first column, radioWidth wide.
std::vector<win32::DialogItemTemplate> StepModeItems(int x, int y, int radioWidth);
