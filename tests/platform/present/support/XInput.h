#pragma once
// A click (press and release) or a key (press and release) sent to an X window, as a
// user's pointer or keyboard would, and what a user reads of a window; Xlib's names
// stay out of the header.

#include <string>

struct _XDisplay;

namespace present_test {

// At a point of the window, with button (1 left, 3 right). time_ms is the server time
// the events carry: two clicks count as a double click only when their times are close.
void SendClick(_XDisplay* display, unsigned long window, int x, int y, unsigned long time_ms = 0,
               unsigned int button = 1);
// The press alone (down) or the release alone, as a hand that holds the button.
void SendButton(_XDisplay* display, unsigned long window, int x, int y, unsigned long time_ms, bool down,
                unsigned int button = 1);
// The key with that key code, with the modifier state (Xlib's masks) held.
void SendKey(_XDisplay* display, unsigned long window, unsigned int keycode, unsigned int state = 0);
// Whether the window's title is title.
bool TitleIs(_XDisplay* display, unsigned long window, const std::string& title);

}  // namespace present_test
