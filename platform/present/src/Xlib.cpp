#include "Xlib.h"

#include <optional>

#include "win32/LibraryOnUse.h"

namespace present {

const Xlib* TheXlib() {
    static const std::optional<Xlib> xlib = []() -> std::optional<Xlib> {
        static win32::LibraryOnUse library("libX11.so.6", "no display");
        Xlib x{};
        const bool bound =
            library.Bind(x.OpenDisplay, "XOpenDisplay") && library.Bind(x.CloseDisplay, "XCloseDisplay") &&
            library.Bind(x.InternAtom, "XInternAtom") && library.Bind(x.SetErrorHandler, "XSetErrorHandler") &&
            library.Bind(x.GetErrorText, "XGetErrorText") && library.Bind(x.CreateWindow, "XCreateWindow") &&
            library.Bind(x.DestroyWindow, "XDestroyWindow") && library.Bind(x.MapWindow, "XMapWindow") &&
            library.Bind(x.ResizeWindow, "XResizeWindow") && library.Bind(x.SelectInput, "XSelectInput") &&
            library.Bind(x.StoreName, "XStoreName") && library.Bind(x.ChangeProperty, "XChangeProperty") &&
            library.Bind(x.SetWMProtocols, "XSetWMProtocols") &&
            library.Bind(x.SetWMNormalHints, "XSetWMNormalHints") &&
            library.Bind(x.SetTransientForHint, "XSetTransientForHint") &&
            library.Bind(x.SetClassHint, "XSetClassHint") && library.Bind(x.GetWMHints, "XGetWMHints") &&
            library.Bind(x.SetWMHints, "XSetWMHints") && library.Bind(x.Free, "XFree") &&
            library.Bind(x.CreateImage, "XCreateImage") && library.Bind(x.PutImage, "XPutImage") &&
            library.Bind(x.Pending, "XPending") && library.Bind(x.NextEvent, "XNextEvent") &&
            library.Bind(x.EventsQueued, "XEventsQueued") && library.Bind(x.Sync, "XSync") &&
            library.Bind(x.RefreshKeyboardMapping, "XRefreshKeyboardMapping") &&
            library.Bind(x.LookupString, "XLookupString");
        return bound ? std::optional<Xlib>(x) : std::nullopt;
    }();
    return xlib ? &*xlib : nullptr;
}

}  // namespace present
