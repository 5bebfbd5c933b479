#pragma once
// Fonts that several pages share. The main dialog's start-up creates them before it
// creates the pages.

#include "mfc/Afx.h"

// Courier New, fixed pitch: the font of the Command Terminal's and the Position
// List's lists; empty until CreateSharedFonts.
extern CFont FixedFont;

// Creates the shared fonts; fonts of an earlier start in the same process (tests)
// are replaced.
void CreateSharedFonts();
