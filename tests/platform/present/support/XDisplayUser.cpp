/*
 * Drives windows over an Xlib connection of its own: a test waits for a window, takes its id and
 * passes it to the input methods, which send synthetic events to it. Clicks share one invented
 * clock, m_time_ms, which only moves forward, so the gaps between event times do not depend on how
 * fast the test runs. The waits and listings ask about windows that may vanish, so they run under
 * a guard that swallows X errors. The functions at the end turn Windows client coordinates into
 * the points the clicks take.
 */
#include "XDisplayUser.h"

#include "Await.h"
#include "XInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace present_test {

// XOpenDisplay answers null when it cannot connect; Connected() tells, and must be true before the
// other methods are used.
XDisplayUser::XDisplayUser(const std::string& displayName) : m_display(XOpenDisplay(displayName.c_str())) {}

XDisplayUser::~XDisplayUser() {
    if (m_display) XCloseDisplay(m_display);
}

void XDisplayUser::Click(unsigned long window, POINT at) {
    // Each click starts 10000 ms after the last event time: two Click calls on a new object carry
    // 10000 and 20000.
    m_time_ms += kApart_ms;
    SendClick(m_display, window, at.x, at.y, m_time_ms);
}

void XDisplayUser::DoubleClick(unsigned long window, POINT at, const std::function<void()>& between) {
    m_time_ms += kApart_ms;
    SendClick(m_display, window, at.x, at.y, m_time_ms);
    if (between) between();
    // Only the event time decides the gap, however long between takes: on a new object the clicks
    // carry 10000 and 10150.
    m_time_ms += kDoubleClickGap_ms;
    SendClick(m_display, window, at.x, at.y, m_time_ms);
}

void XDisplayUser::SlowClick(unsigned long window, POINT at, const std::function<void()>& held) {
    m_time_ms += kApart_ms;
    SendButton(m_display, window, at.x, at.y, m_time_ms, true);
    // Unlike between in DoubleClick, held is called unchecked, so it must not be empty. Press and
    // release carry the same time.
    held();
    SendButton(m_display, window, at.x, at.y, m_time_ms, false);
}

void XDisplayUser::Key(unsigned long window, const std::string& keyName, bool alt) {
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keyName.c_str()));
    // Alt is only a bit in the event's state; no press of the Alt key itself is sent.
    present_test::SendKey(m_display, window, code, alt ? Mod1Mask : 0);
}

void XDisplayUser::Close(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = m_display;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    // Format 32 makes the server read the data as longs, so the atom goes into data.l.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, whatever events it selected.
    XSendEvent(m_display, window, False, NoEventMask, &e);
    XFlush(m_display);
}

namespace {

// The code points of UTF-8 text; a malformed byte stands for itself.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the payload bits of the lead byte: for C3 A9 the length is 2, the mask
        // 0x1F, and 3 shifted by 6 with 0x29 added gives 0xE9. A sequence cut off by the end of
        // the text yields the bits read so far.
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// X's key symbol of a character: Latin-1 ones are their code point, the rest are
// the code point in X's Unicode range.
KeySym SymbolOf(char32_t point) { return point < 0x100 ? point : 0x01000000 | point; }

}  // namespace

void XDisplayUser::Type(unsigned long window, const std::string& text) {
    for (char32_t point : CodePoints(text)) {
        const KeySym sym = SymbolOf(point);
        KeyCode code = XKeysymToKeycode(m_display, sym);
        // A letter the layout lacks goes onto a free key, as a person's own layout has it.
        if (!code) code = MapOntoFreeKey(sym);
        int perCode = 0;
        KeySym* symbols = XGetKeyboardMapping(m_display, code, 1, &perCode);
        // Column 0 is the plain symbol of the key and column 1 the one with Shift: on a key with a
        // and A, only A needs ShiftMask.
        const bool shifted = symbols && perCode > 1 && symbols[0] != sym && symbols[1] == sym;
        if (symbols) XFree(symbols);
        present_test::SendKey(m_display, window, code, shifted ? ShiftMask : 0);
    }
}

// Looks for a key without symbols from the highest code down and writes sym to it; answers 0 when
// none is free.
unsigned char XDisplayUser::MapOntoFreeKey(unsigned long sym) {
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(m_display, &first, &last);
    KeySym* symbols = XGetKeyboardMapping(m_display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    int free = 0;
    for (int code = last; code >= first && !free && symbols; --code) {
        // The mapping is one flat array with perCode symbols for each key, starting at key code
        // first.
        const KeySym* row = symbols + (code - first) * perCode;
        if (std::all_of(row, row + perCode, [](KeySym s) { return s == NoSymbol; })) free = code;
    }
    if (symbols) XFree(symbols);
    if (!free) return 0;  // a full layout: the character cannot be typed
    // The symbol fills both the plain and the Shift column, so Type finds it in column 0 and sends
    // no Shift.
    KeySym both[2] = {sym, sym};
    XChangeKeyboardMapping(m_display, free, 2, both, 1);
    // Waits until the server has handled the new mapping before a key event uses it; False keeps
    // queued events.
    XSync(m_display, False);
    return static_cast<unsigned char>(free);
}

namespace {

// Another program's window may go between listing it and asking about it: the
// question then fails, instead of Xlib's default ending the test program.
class WindowsMayGo {
public:
    explicit WindowsMayGo(::Display* d) : m_display(d), m_previous(XSetErrorHandler(Ignore)) {}
    ~WindowsMayGo() {
        // Errors arrive late: the sync brings in those of requests already sent while Ignore is
        // still in place, before the previous handler returns.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    WindowsMayGo(const WindowsMayGo&) = delete;
    WindowsMayGo& operator=(const WindowsMayGo&) = delete;

private:
    static int Ignore(::Display*, XErrorEvent*) { return 0; }
    ::Display* m_display;
    XErrorHandler m_previous;
};

std::vector<::Window> TopLevels(::Display* d) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    // If the query fails, children stays null and count 0, which gives an empty list.
    std::vector<::Window> windows(children, children + count);
    if (children) XFree(children);
    return windows;
}

// The first top-level window that matches, polling the server until one does (or
// stop is requested: 0).
::Window WaitFor(::Display* d, const std::string& what, const std::function<bool(::Window)>& matches,
                 std::stop_token stop = {}) {
    ::Window found = 0;
    fenlo_test::Await(
        what,
        [&] {
            // A new guard for each poll covers both the listing and matches, and puts the old
            // handler back between polls.
            const WindowsMayGo guard(d);
            for (::Window w : TopLevels(d))
                if (matches(w)) {
                    found = w;
                    break;
                }
            // Stop is looked at after the search, so a window found in the same pass still wins
            // over the request.
            return found || stop.stop_requested();
        },
        std::chrono::milliseconds(25));  // an external server's pace
    return found;
}

}  // namespace

unsigned long XDisplayUser::WaitForTitled(const std::string& title, std::stop_token stop) {
    return WaitFor(
        m_display, "a window titled \"" + title + "\" on the display",
        [this, &title](::Window w) { return present_test::TitleIs(m_display, w, title); }, std::move(stop));
}

unsigned long XDisplayUser::WaitForPopup(RECT* where) {
    XWindowAttributes a{};
    // The search ends at the first match, so a still holds that window's attributes when the wait
    // returns.
    const ::Window popup = WaitFor(m_display, "a pop-up on the display", [this, &a](::Window w) {
        return XGetWindowAttributes(m_display, w, &a) && a.override_redirect && a.map_state == IsViewable;
    });
    // A top-level window's x and y are relative to the root, hence screen coordinates: 100 x 50 at
    // (10, 20) becomes {10, 20, 110, 70}.
    if (popup && where) *where = RECT{a.x, a.y, a.x + a.width, a.y + a.height};
    return popup;
}

std::vector<unsigned long> XDisplayUser::ShownTopLevels() {
    std::vector<unsigned long> shown;
    const WindowsMayGo guard(m_display);
    for (::Window w : TopLevels(m_display)) {
        XWindowAttributes a{};
        // A window that has gone since the listing fails the query and is left out.
        if (XGetWindowAttributes(m_display, w, &a) && !a.override_redirect && a.map_state == IsViewable)
            shown.push_back(w);
    }
    return shown;
}

std::string XDisplayUser::Title(unsigned long window) {
    char* name = nullptr;
    const WindowsMayGo guard(m_display);
    // A window that has gone and one without a name both give an empty string.
    if (!XFetchName(m_display, window, &name) || !name) return {};
    std::string title = name;
    XFree(name);
    return title;
}

win32::Canvas XDisplayUser::Screenshot(unsigned long window, int width, int height) {
    // Checked before the casts below, which would turn a negative size into a huge unsigned one.
    if (width <= 0 || height <= 0) return {};
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    win32::Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Reads the pixel as 0xRRGGBB, while RGB() puts red in the low byte: 0x112233 becomes
            // the COLORREF 0x332211.
            const unsigned long p = XGetPixel(image, x, y);
            canvas.SetPixel(x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    XDestroyImage(image);
    return canvas;
}

// Takes both points to the screen and subtracts: with top's client origin at (100, 50) and the
// control's at (130, 90), client point (5, 5) gives (35, 45).
POINT OnDisplay(HWND top, HWND window, POINT client) {
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    ClientToScreen(window, &client);
    return POINT{client.x - origin.x, client.y - origin.y};
}

RECT OnDisplay(HWND top, HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    const POINT topLeft = OnDisplay(top, control, POINT{0, 0});
    // A client rectangle starts at (0, 0), so moving it by the control's origin keeps its size.
    OffsetRect(&r, topLeft.x, topLeft.y);
    return r;
}

POINT CentreOnDisplay(HWND top, HWND control) {
    const RECT r = OnDisplay(top, control);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace present_test
