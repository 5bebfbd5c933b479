/*
 * Builds synthetic button and key events and sends them to one window, and compares a window's
 * name. Button events pass through one helper that only queues them; the public functions flush
 * once their events are queued, so a click leaves as a pair.
 */
#include "XInput.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace present_test {

namespace {

// Does not flush; the caller must.
void QueueButton(_XDisplay* display, unsigned long window, int x, int y, unsigned long time_ms, bool down,
                 unsigned int button) {
    XEvent e{};
    e.xbutton.type = down ? ButtonPress : ButtonRelease;
    e.xbutton.display = display;
    e.xbutton.window = window;
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.time = time_ms;
    e.xbutton.button = button;
    e.xbutton.same_screen = True;
    // False stops propagation to parent windows: only clients that selected this mask on the
    // window itself receive the event.
    XSendEvent(display, window, False, down ? ButtonPressMask : ButtonReleaseMask, &e);
}

}  // namespace

void SendButton(_XDisplay* display, unsigned long window, int x, int y, unsigned long time_ms, bool down,
                unsigned int button) {
    QueueButton(display, window, x, y, time_ms, down, button);
    XFlush(display);
}

void SendClick(_XDisplay* display, unsigned long window, int x, int y, unsigned long time_ms, unsigned int button) {
    for (const bool down : {true, false}) QueueButton(display, window, x, y, time_ms, down, button);
    XFlush(display);
}

// No time is set, so key events carry 0.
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

bool TitleIs(_XDisplay* display, unsigned long window, const std::string& title) {
    char* name = nullptr;
    // A window without a name matches no title, not even an empty one.
    if (!XFetchName(display, window, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

}  // namespace present_test
