#pragma once
// The message boxes of failed moves and runs: one text and caption per controller
// error code, with the error icon, in the current language where the program has the
// text in every language (the word "Error" and "no reply"); the other texts exist in
// English only.

#include "win32/Types.h"

#include <string>

struct MoveErrorMessage {
    std::string text;
    std::string caption;
};

// The old firmware's amplifier check before a run: amplifiers found off.
inline constexpr int kAmplifierOffError = 0x81;

// 29 amplifiers off, 27 stop input active, kAmplifierOffError, kNoReplyError; every
// other code the general text.
MoveErrorMessage MoveErrorText(int error);

// Shows the box for error, owned by owner (any thread), and returns when it is closed;
// nothing for a move that STOP overtook (kStoppedBeforeSent) or Close left
// (kLeftAtClose).
void ShowMoveError(HWND owner, int error);
