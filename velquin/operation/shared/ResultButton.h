#pragma once
// The Read, Write and Store buttons of the trigger and snapshot pages tell the
// exchange's result on themselves for a moment: "OK" for 500 ms or "ERROR!" for
// 750 ms, disabled meanwhile. The page's timer ends it (EndResultFlash).

#include "mfc/Afx.h"

// Shows the result on the button and starts the page's timer of that id.
void StartResultFlash(CWnd& page, int buttonId, bool ok, UINT_PTR timerId);
// The button's own text back, enabled; the timer stopped.
void EndResultFlash(CWnd& page, int buttonId, const char* text, UINT_PTR timerId);
