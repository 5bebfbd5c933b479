/*
 * Drives an X server as an Xlib client of its own: the constructor opens one connection, over
 * which clicks, title reads and screenshots go until the destructor closes it. A failed open
 * leaves the pointer null, so callers check Connected() before they use the other methods.
 */
#include "XDisplayUser.h"

#include "XClick.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velquin_present {

XDisplayUser::XDisplayUser(const std::string& displayName) : m_display(XOpenDisplay(displayName.c_str())) {}

XDisplayUser::~XDisplayUser() {
    if (m_display) XCloseDisplay(m_display);
}

void XDisplayUser::Click(unsigned long window, POINT at) { present_test::SendClick(m_display, window, at.x, at.y); }

std::string XDisplayUser::Title(unsigned long window) {
    char* name = nullptr;
    if (!XFetchName(m_display, window, &name) || !name) return {};
    std::string title = name;
    XFree(name);
    return title;
}

win32::Canvas XDisplayUser::Screenshot(unsigned long window, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    win32::Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Red is taken from bits 16 to 23, green from 8 to 15, blue from 0 to 7: 0x112233
            // becomes RGB(0x11, 0x22, 0x33).
            const unsigned long p = XGetPixel(image, x, y);
            canvas.SetPixel(x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    XDestroyImage(image);
    return canvas;
}

}  // namespace velquin_present
