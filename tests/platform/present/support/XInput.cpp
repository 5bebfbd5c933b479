#include "XInput.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace present_test {

void SendClick(_XDisplay* display, unsigned long window, int x, int y, unsigned long time_ms, unsigned int button) {
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = display;
        e.xbutton.window = window;
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.time = time_ms;
        e.xbutton.button = button;
        e.xbutton.same_screen = True;
        XSendEvent(display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XFlush(display);
}

void SendKey(_XDisplay* display, unsigned long window, unsigned int keycode, unsigned int state) {
    for (int type : {KeyPress, KeyRelease}) {
        XEvent e{};
        e.xkey.type = type;
        e.xkey.display = display;
        e.xkey.window = window;
        e.xkey.keycode = keycode;
        e.xkey.state = state;
        e.xkey.same_screen = True;
        XSendEvent(display, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    XFlush(display);
}

}  // namespace present_test
