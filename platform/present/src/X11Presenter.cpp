/*
 * Shows the calling thread's visible top-level windows as X11 windows and turns X events into
 * input for them. Update is the drawing path: it paints pending windows, opens or refreshes their
 * X windows and drops those no longer shown; Refresh renders a frame, Copy finds the changed
 * pixels and Put sends them. Events travel the other way, from the FdWatcher's posted message
 * through OnDisplayReadable to Handle and the InputRouter. Two hidden windows receive the
 * wake-ups, one for damage and modal requests, one for input. Both directions share shown_, which
 * keeps each window's X window, area and last image.
 */
#include "X11Presenter.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ShownGeometry.h"
#include "XErrors.h"
#include "Xlib.h"
#include "present/Fonts.h"
#include "win32/CodePage1252.h"
#include "win32/SystemMetrics.h"
#include "win32/TaskbarList.h"
#include "win32/UserInput.h"

namespace present {

namespace {

constexpr char kWakeClass[] = "PresenterWake";
constexpr char kInputClass[] = "PresenterInput";
constexpr UINT kDisplayReadable = WM_APP + 0x100;
constexpr UINT kHandOff = WM_APP + 0x102;  // another thread's modal request waits
constexpr int kIconSize = 32;              // pixels, for the window manager

Modifiers ModifiersOf(unsigned int state) {
    return Modifiers{(state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0};
}

// The callback has no captures, so it can be passed as a plain function pointer; the excluded
// handle and the result list reach it through the LPARAM. Returning TRUE keeps the enumeration
// going.
std::vector<HWND> ShownTopLevels(HWND exclude) {
    struct Walk {
        HWND exclude;
        std::vector<HWND> found;
    } walk{exclude, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM p) {
            auto* w = reinterpret_cast<Walk*>(p);
            if (h != w->exclude && (GetWindowLong(h, GWL_STYLE) & WS_VISIBLE)) w->found.push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

// COLORREF holds red in the low byte, X wants it in the high one: RGB(0x12, 0x34, 0x56) is
// 0x563412 as a COLORREF and becomes 0x123456.
std::uint32_t ToXPixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

// Pixels go to the server as 0x00RRGGBB words: only a 24-bit TrueColor visual
// with that layout shows them right.
bool ShowsOurPixels(::Display* display) {
    const int screen = DefaultScreen(display);
    const Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    return visual->c_class == TrueColor && (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 &&
           visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
}

// The open combo lists of a window, in its window coordinates.
std::vector<RECT> OpenLists(HWND top, const RECT& window) {
    std::vector<RECT> lists;
    for (HWND combo : OpenCombos(top)) {
        RECT list = DroppedListRect(combo);
        OffsetRect(&list, -window.left, -window.top);
        lists.push_back(list);
    }
    return lists;
}

void Include(RECT& area, const RECT& more) {
    if (IsRectEmpty(&more)) return;
    if (IsRectEmpty(&area))
        area = more;
    else
        UnionRect(&area, &area, &more);
}

// The icon as _NET_WM_ICON wants it: width, height, then ARGB rows. Drawn on black
// and on white, a pixel that differs is transparent.
std::vector<unsigned long> IconProperty(HICON icon) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The braces make two elements, the width and the height; parentheses would make 32 copies of
    // 32. Xlib takes format 32 data as an array of long, even where long has 64 bits, hence the
    // element type.
    std::vector<unsigned long> property{kIconSize, kIconSize};
    const win32::Canvas* onBlack = nullptr;
    win32::Canvas black, white;
    for (int pass = 0; pass < 2; ++pass) {
        HBITMAP bitmap = CreateBitmap(kIconSize, kIconSize, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT all{0, 0, kIconSize, kIconSize};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(pass == 0 ? BLACK_BRUSH : WHITE_BRUSH)));
        DrawIconEx(dc, 0, 0, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
        SelectObject(dc, old);
        // The pixels are copied out before the bitmap is deleted. A pass without a canvas leaves
        // its copy unset, and the size check below then gives up with an empty property.
        if ((onBlack = win32::BitmapCanvas(bitmap))) (pass == 0 ? black : white) = *onBlack;
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    if (black.Width() != kIconSize || white.Width() != kIconSize) return {};
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // An opaque red pixel reads 0x0000FF on both backgrounds and becomes 0xFFFF0000. An
            // untouched one reads 0x000000 and 0xFFFFFF and becomes 0. A half-transparent one
            // differs too, so it is dropped entirely.
            const COLORREF b = black.Row(y)[x], w = white.Row(y)[x];
            property.push_back(b == w ? 0xFF000000UL | ToXPixel(b) : 0UL);
        }
    return property;
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Connect(const std::string& displayName) {
    // Without a display named, Xlib is not even loaded.
    const char* named = displayName.empty() ? std::getenv("DISPLAY") : displayName.c_str();
    if (!named || !*named || !TheXlib()) return nullptr;
    ::Display* display = X().OpenDisplay(named);
    if (!display) return nullptr;
    if (!ShowsOurPixels(display)) {
        std::fprintf(stderr, "The display %s is not a 24-bit TrueColor display; running without a window.\n",
                     DisplayString(display));
        X().CloseDisplay(display);
        return nullptr;
    }
    // Installed only once the display is accepted, so the early returns have no fonts to undo. The
    // result goes to the presenter, whose destructor uninstalls them only if this succeeded.
    const bool fonts = InstallRealFonts();
    return std::make_unique<X11Presenter>(display, fonts);
}

X11Presenter::X11Presenter(::Display* display, bool fontsInstalled)
    : errors_(std::make_unique<XErrorScope>()),
      display_(display),
      fontsInstalled_(fontsInstalled),
      screenBefore_{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)} {
    // Windows centre themselves on the screen the metrics describe: the display's.
    const int screen = DefaultScreen(display_);
    win32::SetScreenSize(DisplayWidth(display_, screen), DisplayHeight(display_, screen));
    wmProtocols_ = X().InternAtom(display_, "WM_PROTOCOLS", False);
    wmDeleteWindow_ = X().InternAtom(display_, "WM_DELETE_WINDOW", False);
    netWmName_ = X().InternAtom(display_, "_NET_WM_NAME", False);
    netWmIcon_ = X().InternAtom(display_, "_NET_WM_ICON", False);
    utf8String_ = X().InternAtom(display_, "UTF8_STRING", False);
    WNDCLASS wc{};
    wc.lpfnWndProc = WakeProc;
    wc.lpszClassName = kWakeClass;
    RegisterClass(&wc);  // fails harmlessly when an earlier presenter registered it
    wake_ = CreateWindowEx(0, kWakeClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // Until this is set, messages sent during creation find no presenter and WakeProc hands them
    // to DefWindowProc.
    SetWindowLongPtr(wake_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    wc.lpfnWndProc = InputProc;
    wc.lpszClassName = kInputClass;
    RegisterClass(&wc);
    input_wake_ = CreateWindowEx(0, kInputClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(input_wake_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    win32::SetDisplayInputWindow(input_wake_);
    input_ = std::make_unique<InputRouter>(input_wake_);
    modalHost_ = std::make_unique<ScreenModalHost>(wake_, kHandOff, [this] { Update(); });
    win32::SetDamageWatcher(wake_);
    win32::SetModalHost(modalHost_.get());
    // The watcher captures the handle, not the presenter, so its callback touches no member.
    // PostMessage only queues, and the events are read later, from InputProc on the window's own
    // thread.
    HWND wake = input_wake_;
    watcher_ =
        std::make_unique<FdWatcher>(ConnectionNumber(display_), [wake] { PostMessage(wake, kDisplayReadable, 0, 0); });
    Update();
}

// The order matters. The watcher goes first, because it watches the connection and posts to
// input_wake_. The global hooks are cleared before the objects they point to go away, and
// GWLP_USERDATA is zeroed before each DestroyWindow so that the messages it sends no longer reach
// this object. errors_ outlasts CloseDisplay, so the last requests still run within its scope.
X11Presenter::~X11Presenter() {
    watcher_.reset();
    win32::SetModalHost(nullptr);
    modalHost_.reset();  // threads still waiting for an answer take the default
    win32::SetDamageWatcher(nullptr);
    win32::SetDisplayInputWindow(nullptr);
    SetWindowLongPtr(input_wake_, GWLP_USERDATA, 0);
    DestroyWindow(input_wake_);
    SetWindowLongPtr(wake_, GWLP_USERDATA, 0);
    DestroyWindow(wake_);
    for (auto& [hwnd, shown] : shown_) X().DestroyWindow(display_, shown.window);
    X().CloseDisplay(display_);
    errors_.reset();
    if (fontsInstalled_) UninstallRealFonts();
    win32::SetScreenSize(screenBefore_.cx, screenBefore_.cy);
}

LRESULT CALLBACK X11Presenter::WakeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<X11Presenter*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (self->modalHost_ && self->modalHost_->Serve(msg)) return 0;
    switch (msg) {
        case WM_PAINT:
            // Damage that drawing brings wakes us again.
            ValidateRect(hwnd, nullptr);
            self->Update();
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK X11Presenter::InputProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<X11Presenter*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (InputRouter::Relay(msg, wParam, lParam)) return 0;
    if (msg == kDisplayReadable) {
        self->OnDisplayReadable();
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void X11Presenter::OnDisplayReadable() {
    // The queue is emptied before any handler runs: Rearm can then let the watcher report new
    // input even while a handler sits in a modal loop.
    std::vector<XEvent> events;
    while (X().Pending(display_)) {
        XEvent e;
        X().NextEvent(display_, &e);
        events.push_back(e);
    }
    watcher_->Rearm();
    // Handling may run a modal loop that serves later wake-ups itself. What the
    // input changes is drawn once its messages have been handled.
    for (const XEvent& e : events) {
        Handle(e);
        ++eventsHandled_;
    }
    AnnounceQueuedEvents();
}

// Xlib reads what came meanwhile into its queue whenever it waits for the server (a
// reply, room to write): the socket then holds nothing for the watcher to see.
void X11Presenter::AnnounceQueuedEvents() {
    if (X().EventsQueued(display_, QueuedAlready) > 0) PostMessage(input_wake_, kDisplayReadable, 0, 0);
}

// Searches from X window back to HWND. The result is null for an X window not in shown_ and for an
// HWND that is already destroyed but whose entry Update has not erased yet; Handle drops events
// for both.
HWND X11Presenter::TopOf(::Window window) const {
    for (const auto& [hwnd, shown] : shown_)
        if (shown.window == window) return IsWindow(hwnd) ? hwnd : nullptr;
    return nullptr;
}

POINT X11Presenter::ScreenPoint(HWND top, int x, int y) const {
    const RECT area = DisplayedArea(top);
    return POINT{area.left + x, area.top + y};
}

void X11Presenter::Handle(const XEvent& e) {
    // A keyboard mapping change belongs to no window of ours, so it is dealt with before the
    // lookup that would drop it.
    if (e.type == MappingNotify) {
        XMappingEvent mapping = e.xmapping;
        X().RefreshKeyboardMapping(&mapping);
        return;
    }
    HWND top = TopOf(e.xany.window);
    if (!top) return;
    auto it = shown_.find(top);
    switch (e.type) {
        case Expose:
            // X gives width and height, RECT wants right and bottom. The stored image is sent
            // again without redrawing the window.
            Put(it->second,
                RECT{e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height});
            break;
        case ButtonPress:
        case ButtonRelease: {
            const POINT p = ScreenPoint(top, e.xbutton.x, e.xbutton.y);
            const Modifiers mods = ModifiersOf(e.xbutton.state);
            // X reports each wheel notch as a press and a release of button 4 (up) or 5 (down);
            // acting on the press alone gives one kWheelDelta per notch.
            if (e.xbutton.button == Button4 || e.xbutton.button == Button5) {
                if (e.type == ButtonPress)
                    input_->Wheel(top, p, e.xbutton.button == Button4 ? kWheelDelta : -kWheelDelta, mods);
                break;
            }
            const MouseButton b = e.xbutton.button == Button3   ? MouseButton::Right
                                  : e.xbutton.button == Button2 ? MouseButton::Middle
                                                                : MouseButton::Left;
            if (e.type == ButtonPress)
                input_->Press(top, p, b, mods, e.xbutton.time);
            else
                input_->Release(top, p, b, mods);
            break;
        }
        case MotionNotify:
            input_->Move(top, ScreenPoint(top, e.xmotion.x, e.xmotion.y), ModifiersOf(e.xmotion.state));
            break;
        case KeyPress:
        case KeyRelease: {
            XKeyEvent key = e.xkey;
            char text[8] = {};
            KeySym sym = 0;
            // The count is clamped at 0 below, before it becomes a size_t, where a negative value
            // would turn into a huge length.
            const int n = X().LookupString(&key, text, sizeof text - 1, &sym, nullptr);
            input_->Key(top, MapKey(sym, std::string(text, static_cast<std::size_t>(std::max(n, 0)))),
                        e.type == KeyPress, ModifiersOf(e.xkey.state));
            break;
        }
        case ClientMessage:
            // A disabled window, such as the owner of an open modal dialog, ignores the close
            // request. Posting, unlike sending, returns before the window acts on it.
            if (e.xclient.message_type == wmProtocols_ && static_cast<::Atom>(e.xclient.data.l[0]) == wmDeleteWindow_ &&
                IsWindowEnabled(top))
                PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case ConfigureNotify: Resized(top, it->second, e.xconfigure.width, e.xconfigure.height); break;
        case FocusIn:
            if (IsWindowEnabled(top) && GetActiveWindow() != top) SetActiveWindow(top);
            break;
        default: break;
    }
}

// The user resized a sizeable window: the window follows by the same amount.
void X11Presenter::Resized(HWND top, Shown& shown, int width, int height) {
    // shown.area is the size last given to X, so the notice that echoes our own ResizeWindow
    // yields 0 and 0 and stops here. When 400 pixels become 450, dw is 50, and a window 408 wide,
    // frame included, is set to 458.
    const int dw = width - (shown.area.right - shown.area.left), dh = height - (shown.area.bottom - shown.area.top);
    if ((dw == 0 && dh == 0) || !(GetWindowLong(top, GWL_STYLE) & WS_THICKFRAME)) return;
    RECT r{};
    GetWindowRect(top, &r);
    SetWindowPos(top, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Creates and maps the X window for top; its pixels follow in Refresh. Events are selected and
// hints set before MapWindow, so that the first Expose is not missed and the window manager finds
// the hints when it places the window.
X11Presenter::Shown& X11Presenter::Open(HWND top, const RECT& area) {
    Shown& s = shown_[top];
    const int screen = DefaultScreen(display_);
    // X rejects a window of width or height 0 with BadValue, so an empty area still gets one
    // pixel.
    const int width = std::max<int>(1, area.right - area.left), height = std::max<int>(1, area.bottom - area.top);
    // Pop-ups that never take the focus (menus) are placed exactly and get no frame.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = (GetWindowLong(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE) ? True : False;
    attributes.background_pixel = ToXPixel(GetSysColor(COLOR_3DFACE));
    s.window = X().CreateWindow(display_, RootWindow(display_, screen), area.left, area.top,
                                static_cast<unsigned>(width), static_cast<unsigned>(height), 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    X().SelectInput(display_, s.window,
                    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                        KeyReleaseMask | StructureNotifyMask | FocusChangeMask);
    X().SetWMProtocols(display_, s.window, &wmDeleteWindow_, 1);
    XClassHint cls{const_cast<char*>("fenlo"), const_cast<char*>("Fenlo")};
    X().SetClassHint(display_, s.window, &cls);
    // The count test comes first because shown_[owner] would otherwise insert an empty entry.
    if (HWND owner = GetWindow(top, GW_OWNER); owner && shown_.count(owner))
        X().SetTransientForHint(display_, s.window, shown_[owner].window);
    if (!(GetWindowLong(top, GWL_STYLE) & WS_THICKFRAME)) {
        XSizeHints hints{};
        hints.flags = PMinSize | PMaxSize | PPosition;
        hints.min_width = hints.max_width = width;
        hints.min_height = hints.max_height = height;
        hints.x = area.left;
        hints.y = area.top;
        X().SetWMNormalHints(display_, s.window, &hints);
    }
    SetIcon(top, s);
    X().MapWindow(display_, s.window);
    s.area = area;
    return s;
}

// The title as the window manager shows it: _NET_WM_NAME in UTF-8, and WM_NAME for
// older ones. A taskbar button's progress goes where a Linux taskbar shows the
// window: before the title, "37% - ".
void X11Presenter::SetTitle(HWND top, Shown& s) {
    char text[256] = {};
    GetWindowText(top, text, sizeof text);
    std::string title = text;
    // The quotient is truncated: 3 of 8 gives 37. Testing total first also rules out a division by
    // zero.
    if (const auto progress = win32::TaskbarProgressOf(top); progress && progress->total > 0)
        title = std::to_string(progress->completed * 100 / progress->total) + "% - " + title;
    if (s.title == title) return;
    s.title = title;
    X().StoreName(display_, s.window, title.c_str());
    const std::string utf8 = win32::Cp1252ToUtf8(title);
    X().ChangeProperty(display_, s.window, netWmName_, utf8String_, 8, PropModeReplace,
                       reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

// A flashed caption is X's urgency hint, which window managers and taskbars show.
void X11Presenter::SetUrgency(HWND top, Shown& s) {
    const bool urgent = win32::FlashOf(top).flashed;
    if (s.urgent == urgent) return;
    s.urgent = urgent;
    // The hints are read, changed in one bit and written back, so that other hints on the window
    // survive. GetWMHints returns null when none are set; a zeroed set then takes their place, and
    // only the returned one is freed.
    XWMHints* hints = X().GetWMHints(display_, s.window);
    XWMHints fresh{};
    XWMHints& h = hints ? *hints : fresh;
    h.flags = urgent ? (h.flags | XUrgencyHint) : (h.flags & ~XUrgencyHint);
    X().SetWMHints(display_, s.window, &h);
    if (hints) X().Free(hints);
}

void X11Presenter::SetIcon(HWND top, const Shown& s) {
    auto icon = reinterpret_cast<HICON>(SendMessage(top, WM_GETICON, ICON_BIG, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtr(top, GCLP_HICON));
    if (HWND owner = GetWindow(top, GW_OWNER); !icon && owner)  // a dialog shows its program's icon
        icon = reinterpret_cast<HICON>(SendMessage(GetAncestor(owner, GA_ROOT), WM_GETICON, ICON_BIG, 0));
    if (!icon) return;
    const std::vector<unsigned long> property = IconProperty(icon);
    if (property.empty()) return;
    X().ChangeProperty(display_, s.window, netWmIcon_, XA_CARDINAL, 32, PropModeReplace,
                       reinterpret_cast<const unsigned char*>(property.data()), static_cast<int>(property.size()));
}

// Brings the X window up to date with top. damage arrives in screen coordinates, and area is the
// part of the screen that the X window shows. Everything is drawn again when the size differs from
// the stored image, otherwise only the damage, and nothing if there is none. Title and urgency are
// updated even then.
void X11Presenter::Refresh(HWND top, Shown& s, const RECT& area, RECT damage) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    if (width != s.area.right - s.area.left || height != s.area.bottom - s.area.top)
        X().ResizeWindow(display_, s.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    s.area = area;
    SetTitle(top, s);
    SetUrgency(top, s);
    RECT window{};
    GetWindowRect(top, &window);
    const bool full = width != s.width || height != s.height;
    // Damage and open combo lists (drawn over what lies below them) in window
    // coordinates; a list that closed leaves its place to draw.
    OffsetRect(&damage, -window.left, -window.top);
    std::vector<RECT> lists = OpenLists(top, window);
    const bool listsMoved = !std::equal(lists.begin(), lists.end(), s.lists.begin(), s.lists.end(),
                                        [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; });
    // Old and new lists both count. With damage {0, 0, 10, 10} in window coordinates and a list at
    // {5, 50, 85, 130}, the area to draw becomes {0, 0, 85, 130}.
    if (!IsRectEmpty(&damage) || listsMoved)
        for (const auto* set : {&lists, &s.lists})
            for (const RECT& list : *set) Include(damage, list);
    s.lists = std::move(lists);
    if (!full && IsRectEmpty(&damage)) return;
    const win32::Canvas* drawn = s.frame.Render(top, full ? nullptr : &damage);
    if (!drawn) return;
    const POINT offset{area.left - window.left, area.top - window.top};
    RECT part{offset.x, offset.y, offset.x + width, offset.y + height};
    if (!full) IntersectRect(&part, &part, &damage);
    if (full) {
        s.width = width;
        s.height = height;
        s.image.assign(static_cast<std::size_t>(width) * height, ToXPixel(GetSysColor(COLOR_3DFACE)));
    }
    ++stats_.frames;
    stats_.pixelsDrawn += static_cast<std::uint64_t>(part.right - part.left) * (part.bottom - part.top);
    const RECT changed = Copy(*drawn, offset, part, s);
    if (full)
        Put(s, RECT{0, 0, width, height});
    else if (!IsRectEmpty(&changed))
        Put(s, changed);
}

// Writes the pixels of part into the image and returns the bounds, in image coordinates, of those
// that changed; empty when none did. part is first cut to the canvas.
RECT X11Presenter::Copy(const win32::Canvas& drawn, POINT offset, const RECT& part, Shown& s) const {
    RECT changed{};
    const int x0 = std::max<int>(part.left, 0), x1 = std::min<int>(part.right, drawn.Width());
    for (int y = std::max<int>(part.top, 0); y < part.bottom && y < drawn.Height() && x0 < x1; ++y) {
        const COLORREF* row = drawn.Row(y);
        // out is shifted so that window coordinates index it directly. With offset (4, 23) and a
        // width of 100, pixel (10, 25) is element 2 * 100 - 4 + 10 = 206: row 2, column 6.
        std::uint32_t* out = s.image.data() + static_cast<std::ptrdiff_t>(y - offset.y) * s.width - offset.x;
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t pixel = ToXPixel(row[x]);
            if (out[x] == pixel) continue;
            out[x] = pixel;
            if (first < 0) first = x;
            last = x;
        }
        // last is inclusive and a RECT's right is not: columns 10 to 14 with offset 4 give left 6
        // and right 11.
        if (first >= 0) Include(changed, RECT{first - offset.x, y - offset.y, last + 1 - offset.x, y + 1 - offset.y});
    }
    return changed;
}

void X11Presenter::Put(const Shown& s, const RECT& part) {
    RECT r{};
    const RECT image{0, 0, s.width, s.height};
    if (s.image.empty() || !IntersectRect(&r, &part, &image)) return;
    const int screen = DefaultScreen(display_);
    XImage* picture = X().CreateImage(display_, DefaultVisual(display_, screen),
                                      static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, 0,
                                      reinterpret_cast<char*>(const_cast<std::uint32_t*>(s.image.data())),
                                      static_cast<unsigned>(s.width), static_cast<unsigned>(s.height), 32, 0);
    if (!picture) return;
    X().PutImage(display_, s.window, DefaultGC(display_, screen), picture, r.left, r.top, r.left, r.top,
                 static_cast<unsigned>(r.right - r.left), static_cast<unsigned>(r.bottom - r.top));
    // XDestroyImage frees data as well, which here points into the vector's memory.
    picture->data = nullptr;  // the pixels stay ours
    XDestroyImage(picture);
    stats_.pixelsSent += static_cast<std::uint64_t>(r.right - r.left) * (r.bottom - r.top);
    stats_.lastSent = r;
}

void X11Presenter::Update() {
    // The list is taken once. Painting may destroy windows, so each handle is tested again before
    // use; a window first shown meanwhile waits for the next Update.
    const std::vector<HWND> tops = ShownTopLevels(wake_);
    // What the windows still have to paint belongs to this frame.
    for (HWND top : tops) UpdateWindow(top);
    for (HWND top : tops) {
        if (!IsWindow(top)) continue;
        const RECT area = DisplayedArea(top);
        auto it = shown_.find(top);
        Shown& s = it != shown_.end() ? it->second : Open(top, area);
        Refresh(top, s, area, win32::TakeDamage(top));
    }
    // erase returns the next iterator, so the loop steps forward itself only when it keeps an
    // entry. An entry goes when its window was hidden as well as when it was destroyed; shown
    // again, the window gets a new X window through Open.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (std::find(tops.begin(), tops.end(), it->first) == tops.end() || !IsWindow(it->first)) {
            XErrorScope::Destroyed(it->second.window);
            X().DestroyWindow(display_, it->second.window);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    // Synchronous: once Update returns, the server shows what it drew (other
    // clients, and tests, see the new state).
    X().Sync(display_, False);
    // Sync waits for a reply, and events may have entered Xlib's queue meanwhile.
    AnnounceQueuedEvents();
}

unsigned long X11Presenter::DisplayWindowOf(HWND topLevel) const {
    auto it = shown_.find(topLevel);
    return it == shown_.end() ? 0 : it->second.window;
}

// Reads the stored image, not the server, and undoes ToXPixel: 0x123456 becomes RGB(0x12, 0x34,
// 0x56). A window that is not in shown_ gives a default canvas.
win32::Canvas X11Presenter::ShownPixels(HWND topLevel) const {
    auto it = shown_.find(topLevel);
    if (it == shown_.end()) return {};
    const Shown& s = it->second;
    win32::Canvas pixels(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        std::transform(s.image.begin() + static_cast<std::ptrdiff_t>(y) * s.width,
                       s.image.begin() + static_cast<std::ptrdiff_t>(y + 1) * s.width, pixels.Row(y),
                       [](std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); });
    return pixels;
}

}  // namespace present
