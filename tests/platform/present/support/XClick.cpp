/*
 * Queues a synthetic press and release of the left button with one point and one time, then
 * flushes once, so both leave for the server without waiting for a later Xlib call.
 */
#include "XClick.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace present_test {

void SendClick(_XDisplay* display, unsigned long window, int x, int y, unsigned long time_ms) {
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = display;
        e.xbutton.window = window;
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.time = time_ms;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        XSendEvent(display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XFlush(display);
}

}  // namespace present_test
