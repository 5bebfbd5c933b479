#pragma once
// The step-mode controls of the Meander and Position List pages (StepModeIds.h):
// the three radios, the pause edit and the I/O Options box, and the arrow icons of
// the step buttons. The two pages keep them alike through these.

#include "mfc/Afx.h"

// Radios 1181 to 1183 enabled or disabled together.
void EnableStepModeRadios(CWnd& page, int enable);
// Checks the radio of the mode: step (1182) when waitForKey, else I/O (1183) when
// attachIo, else pause (1181).
void CheckStepMode(CWnd& page, int waitForKey, int attachIo);
// The mode the radios show: whether step mode and I/O mode are checked.
int StepModeChecked(const CWnd& page);
int IoModeChecked(const CWnd& page);
// The I/O Options box is usable only in I/O mode.
void UpdateIoOptionsButton(CWnd& page);
// The '<' and '>' buttons' arrow icons (resources 211 and 212).
void SetStepIcons(CWnd& page, int backId, int forwardId);
