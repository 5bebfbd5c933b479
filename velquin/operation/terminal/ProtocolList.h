#pragma once
// The Command Terminal's protocol list, as both the page and the worker's reply
// reads change it (the worker through sent messages).

#include "win32/Types.h"

// Adds text as the last line; when the list has no room, its first line goes and
// the text is added again. select > 0 selects the new last line (the list scrolls
// to it), select < 0 removes the selection, 0 leaves it.
void AddProtocolListLine(HWND list, const char* text, int select);
