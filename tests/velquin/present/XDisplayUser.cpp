/*
 * Acts on windows of an X display from a connection of its own: it sends clicks, reads titles and
 * copies pixels into a Canvas. The connection opened by the constructor serves every call and is
 * closed by the destructor, so the display must have opened before the other methods are used.
 */
#include "XDisplayUser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velquin_present {

XDisplayUser::XDisplayUser(const std::string& displayName) : m_display(XOpenDisplay(displayName.c_str())) {}

XDisplayUser::~XDisplayUser()
{
    if (m_display) XCloseDisplay(m_display);
}

void XDisplayUser::Click(unsigned long window, POINT at)
{
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = m_display;
        e.xbutton.window = window;
        e.xbutton.x = at.x;
        e.xbutton.y = at.y;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        XSendEvent(m_display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    // Xlib only queues the two events; without the flush they could wait in the buffer until a
    // later call.
    XFlush(m_display);
}

std::string XDisplayUser::Title(unsigned long window)
{
    char* name = nullptr;
    if (!XFetchName(m_display, window, &name) || !name) return {};
    std::string title = name;
    XFree(name);
    return title;
}

win32::Canvas XDisplayUser::Screenshot(unsigned long window, int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    win32::Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Red sits in bits 16 to 23 of the pixel but in the low byte of a COLORREF, hence the
            // unpacking: 0xFF8000 becomes RGB(255, 128, 0).
            canvas.SetPixel(x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    XDestroyImage(image);
    return canvas;
}

}  // namespace velquin_present
