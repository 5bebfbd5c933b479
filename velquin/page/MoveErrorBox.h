#pragma once
// The message boxes of failed moves and runs: one text and caption per controller
// error code, in English whatever the UI language, with the error icon.

#include "win32/Types.h"

struct MoveErrorMessage {
    const char* text;
    const char* caption;
};

// 29 amplifiers off, 27 stop input active, 0x81 amplifiers found off before a run,
// -1 no reply; every other code the general text.
MoveErrorMessage MoveErrorText(int error);

// Shows the box for error, owned by owner (any thread), and returns when it is closed;
// nothing for a move that STOP overtook (kStoppedBeforeSent) or Close left
// (kLeftAtClose).
void ShowMoveError(HWND owner, int error);
