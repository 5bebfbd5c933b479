#pragma once
// libX11, loaded when a program first looks for a display: a run without one (a silent
// install, a Velquin started without a desktop) never loads it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace present {

// The Xlib entries the presenter calls, named as Xlib names them without the "X".
struct Xlib {
    decltype(&XOpenDisplay) OpenDisplay = nullptr;
    decltype(&XCloseDisplay) CloseDisplay = nullptr;
    decltype(&XInternAtom) InternAtom = nullptr;
    decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
    decltype(&XGetErrorText) GetErrorText = nullptr;
    decltype(&XCreateWindow) CreateWindow = nullptr;
    decltype(&XDestroyWindow) DestroyWindow = nullptr;
    decltype(&XMapWindow) MapWindow = nullptr;
    decltype(&XResizeWindow) ResizeWindow = nullptr;
    decltype(&XSelectInput) SelectInput = nullptr;
    decltype(&XStoreName) StoreName = nullptr;
    decltype(&XChangeProperty) ChangeProperty = nullptr;
    decltype(&XSetWMProtocols) SetWMProtocols = nullptr;
    decltype(&XSetWMNormalHints) SetWMNormalHints = nullptr;
    decltype(&XSetTransientForHint) SetTransientForHint = nullptr;
    decltype(&XSetClassHint) SetClassHint = nullptr;
    decltype(&XGetWMHints) GetWMHints = nullptr;
    decltype(&XSetWMHints) SetWMHints = nullptr;
    decltype(&XFree) Free = nullptr;
    decltype(&XCreateImage) CreateImage = nullptr;
    decltype(&XPutImage) PutImage = nullptr;
    decltype(&XPending) Pending = nullptr;
    decltype(&XNextEvent) NextEvent = nullptr;
    decltype(&XEventsQueued) EventsQueued = nullptr;
    decltype(&XSync) Sync = nullptr;
    decltype(&XRefreshKeyboardMapping) RefreshKeyboardMapping = nullptr;
    decltype(&XLookupString) LookupString = nullptr;
};

// Null when libX11 cannot be loaded (said once on standard error): no display then.
const Xlib* TheXlib();
// The entries, once TheXlib has given them (a display is open).
inline const Xlib& X() { return *TheXlib(); }

}  // namespace present
