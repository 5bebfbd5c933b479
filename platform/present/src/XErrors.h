#pragma once
// X errors while a presenter is connected. Requests still on their way to a window
// that was just destroyed fail harmlessly and are ignored; any other error is
// reported once on stderr and the program goes on (Xlib's default would end it).
// The handler before ours comes back when the presenter goes.

#include <X11/Xlib.h>

namespace present {

class XErrorScope {
public:
    XErrorScope();
    ~XErrorScope();
    XErrorScope(const XErrorScope&) = delete;
    XErrorScope& operator=(const XErrorScope&) = delete;

    // Errors about this window are expected from now on.
    static void Destroyed(::Window window);
};

}  // namespace present
