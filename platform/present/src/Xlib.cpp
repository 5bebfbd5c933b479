/*
 * Loads libX11 at run time and binds the members of Xlib to its exported names, so the code here
 * refers to no libX11 symbol directly. The first call of TheXlib does the work; later calls give
 * the same table, or the same null.
 */
#include "Xlib.h"

#include <optional>

#include "win32/LibraryOnUse.h"

namespace present {

const Xlib* TheXlib() {
    using win32::LibraryEntry;
    static win32::LibraryOnUse library("libX11.so.6", "no display");
    // A function-local static is initialised once even when threads race, so a failed load is not
    // tried again. A new member of Xlib needs its pair in this list, or it stays null.
    static const std::optional<Xlib> xlib = library.BindAll(
        LibraryEntry{&Xlib::OpenDisplay, "XOpenDisplay"}, LibraryEntry{&Xlib::CloseDisplay, "XCloseDisplay"},
        LibraryEntry{&Xlib::InternAtom, "XInternAtom"}, LibraryEntry{&Xlib::SetErrorHandler, "XSetErrorHandler"},
        LibraryEntry{&Xlib::GetErrorText, "XGetErrorText"}, LibraryEntry{&Xlib::CreateWindow, "XCreateWindow"},
        LibraryEntry{&Xlib::DestroyWindow, "XDestroyWindow"}, LibraryEntry{&Xlib::MapWindow, "XMapWindow"},
        LibraryEntry{&Xlib::ResizeWindow, "XResizeWindow"}, LibraryEntry{&Xlib::SelectInput, "XSelectInput"},
        LibraryEntry{&Xlib::StoreName, "XStoreName"}, LibraryEntry{&Xlib::ChangeProperty, "XChangeProperty"},
        LibraryEntry{&Xlib::SetWMProtocols, "XSetWMProtocols"},
        LibraryEntry{&Xlib::SetWMNormalHints, "XSetWMNormalHints"},
        LibraryEntry{&Xlib::SetTransientForHint, "XSetTransientForHint"},
        LibraryEntry{&Xlib::SetClassHint, "XSetClassHint"}, LibraryEntry{&Xlib::GetWMHints, "XGetWMHints"},
        LibraryEntry{&Xlib::SetWMHints, "XSetWMHints"}, LibraryEntry{&Xlib::Free, "XFree"},
        LibraryEntry{&Xlib::CreateImage, "XCreateImage"}, LibraryEntry{&Xlib::PutImage, "XPutImage"},
        LibraryEntry{&Xlib::Pending, "XPending"}, LibraryEntry{&Xlib::NextEvent, "XNextEvent"},
        LibraryEntry{&Xlib::EventsQueued, "XEventsQueued"}, LibraryEntry{&Xlib::Sync, "XSync"},
        LibraryEntry{&Xlib::RefreshKeyboardMapping, "XRefreshKeyboardMapping"},
        LibraryEntry{&Xlib::LookupString, "XLookupString"});
    // Points into the static optional: callers do not free it.
    return xlib ? &*xlib : nullptr;
}

}  // namespace present
