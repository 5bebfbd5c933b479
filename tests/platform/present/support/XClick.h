#pragma once
// A left click (press and release) sent to an X window at a point of it, as a
// user's pointer would; Xlib's names stay out of the header.

struct _XDisplay;

namespace present_test {

// time_ms is the server time the events carry: two clicks count as a double click
// only when their times are close.
void SendClick(_XDisplay* display, unsigned long window, int x, int y, unsigned long time_ms = 0);

}  // namespace present_test
