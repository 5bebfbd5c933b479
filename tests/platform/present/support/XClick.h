#pragma once
// A left click (press and release) sent to an X window at a point of it, as a
// user's pointer would; Xlib's names stay out of the header.

struct _XDisplay;

namespace present_test {

void SendClick(_XDisplay* display, unsigned long window, int x, int y);

}  // namespace present_test
