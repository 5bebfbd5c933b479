#pragma once
// libX11, loaded when a program first looks for a display: a run without one (a silent
// install, a Velquin started without a desktop) never loads it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace present {

// The Xlib entries the presenter calls, named as Xlib names them without the "X".
struct Xlib {
    decltype(&XOpenDisplay) OpenDisplay;
    decltype(&XCloseDisplay) CloseDisplay;
    decltype(&XInternAtom) InternAtom;
    decltype(&XSetErrorHandler) SetErrorHandler;
    decltype(&XGetErrorText) GetErrorText;
    decltype(&XCreateWindow) CreateWindow;
    decltype(&XDestroyWindow) DestroyWindow;
    decltype(&XMapWindow) MapWindow;
    decltype(&XResizeWindow) ResizeWindow;
    decltype(&XSelectInput) SelectInput;
    decltype(&XStoreName) StoreName;
    decltype(&XChangeProperty) ChangeProperty;
    decltype(&XSetWMProtocols) SetWMProtocols;
    decltype(&XSetWMNormalHints) SetWMNormalHints;
    decltype(&XSetTransientForHint) SetTransientForHint;
    decltype(&XSetClassHint) SetClassHint;
    decltype(&XCreateImage) CreateImage;
    decltype(&XPutImage) PutImage;
    decltype(&XPending) Pending;
    decltype(&XNextEvent) NextEvent;
    decltype(&XEventsQueued) EventsQueued;
    decltype(&XSync) Sync;
    decltype(&XRefreshKeyboardMapping) RefreshKeyboardMapping;
    decltype(&XLookupString) LookupString;
};

// Null when libX11 cannot be loaded (said once on standard error): no display then.
const Xlib* TheXlib();
// The entries, once TheXlib has given them (a display is open).
inline const Xlib& X() { return *TheXlib(); }

}  // namespace present
