#include "X11Presenter.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "ShownGeometry.h"
#include "present/Fonts.h"
#include "present/Renderer.h"

namespace present {

namespace {

constexpr char kWakeClass[] = "PresenterWake";
constexpr UINT kDisplayReadable = WM_APP + 0x100;
constexpr UINT kUpdateSoon = WM_APP + 0x101;
constexpr UINT kHandOff = WM_APP + 0x102;  // another thread's modal request waits
constexpr UINT_PTR kRedrawTimer = 1;
constexpr UINT kRedraw_ms = 40;

// Windows that vanish while requests are on their way are expected; no X error
// ends the program.
int IgnoreXError(::Display*, XErrorEvent*) { return 0; }

Modifiers ModifiersOf(unsigned int state) {
    return Modifiers{(state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0};
}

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

std::uint32_t ToXPixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

// The part of a full-window render that the display window shows, as X pixels;
// what lies off the render shows the dialog face.
void Crop(const win32::Canvas& full, POINT offset, int width, int height, std::vector<std::uint32_t>& out) {
    out.assign(static_cast<std::size_t>(width) * height, ToXPixel(GetSysColor(COLOR_3DFACE)));
    const int x0 = std::max(0, -offset.x), x1 = std::min(width, full.Width() - offset.x);
    if (x0 >= x1) return;
    for (int y = std::max(0, -offset.y); y < height && y + offset.y < full.Height(); ++y) {
        const COLORREF* row = full.Row(y + offset.y);
        std::transform(row + offset.x + x0, row + offset.x + x1,
                       out.begin() + static_cast<std::ptrdiff_t>(y) * width + x0, ToXPixel);
    }
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Connect(const std::string& displayName) {
    ::Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display) return nullptr;
    XSetErrorHandler(IgnoreXError);
    const bool fonts = InstallRealFonts();
    return std::make_unique<X11Presenter>(display, fonts);
}

X11Presenter::X11Presenter(::Display* display, bool fontsInstalled)
    : display_(display), fontsInstalled_(fontsInstalled) {
    wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    wmDeleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    WNDCLASS wc{};
    wc.lpfnWndProc = WakeProc;
    wc.lpszClassName = kWakeClass;
    RegisterClass(&wc);  // fails harmlessly when an earlier presenter registered it
    wake_ = CreateWindowEx(0, kWakeClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(wake_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    input_ = std::make_unique<InputRouter>(wake_);
    modalHost_ = std::make_unique<ScreenModalHost>(wake_, kHandOff, [this] { Update(); });
    SetTimer(wake_, kRedrawTimer, kRedraw_ms, nullptr);
    win32::SetModalHost(modalHost_.get());
    HWND wake = wake_;
    watcher_ =
        std::make_unique<FdWatcher>(ConnectionNumber(display_), [wake] { PostMessage(wake, kDisplayReadable, 0, 0); });
    Update();
}

X11Presenter::~X11Presenter() {
    watcher_.reset();
    win32::SetModalHost(nullptr);
    modalHost_.reset();  // threads still waiting for an answer take the default
    KillTimer(wake_, kRedrawTimer);
    SetWindowLongPtr(wake_, GWLP_USERDATA, 0);
    DestroyWindow(wake_);
    for (auto& [hwnd, shown] : shown_) XDestroyWindow(display_, shown.window);
    XCloseDisplay(display_);
    if (fontsInstalled_) UninstallRealFonts();
}

LRESULT CALLBACK X11Presenter::WakeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<X11Presenter*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProc(hwnd, msg, wParam, lParam);
    if (InputRouter::Relay(msg, wParam, lParam) || (self->modalHost_ && self->modalHost_->Serve(msg))) return 0;
    switch (msg) {
        case kDisplayReadable: self->OnDisplayReadable(); return 0;
        case kUpdateSoon:
        case WM_TIMER: self->Update(); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void X11Presenter::OnDisplayReadable() {
    std::vector<XEvent> events;
    while (XPending(display_)) {
        XEvent e;
        XNextEvent(display_, &e);
        events.push_back(e);
    }
    watcher_->Rearm();
    // Handling may run a modal loop that serves later wake-ups itself.
    for (const XEvent& e : events) Handle(e);
    // After the messages the input caused have been handled.
    PostMessage(wake_, kUpdateSoon, 0, 0);
}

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
    if (e.type == MappingNotify) {
        XMappingEvent mapping = e.xmapping;
        XRefreshKeyboardMapping(&mapping);
        return;
    }
    HWND top = TopOf(e.xany.window);
    if (!top) return;
    auto it = shown_.find(top);
    switch (e.type) {
        case Expose:
            if (e.xexpose.count == 0) Put(it->second);
            break;
        case ButtonPress:
        case ButtonRelease: {
            const POINT p = ScreenPoint(top, e.xbutton.x, e.xbutton.y);
            const Modifiers mods = ModifiersOf(e.xbutton.state);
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
            const int n = XLookupString(&key, text, sizeof text - 1, &sym, nullptr);
            input_->Key(top, MapKey(sym, std::string(text, static_cast<std::size_t>(std::max(n, 0)))),
                        e.type == KeyPress, ModifiersOf(e.xkey.state));
            break;
        }
        case ClientMessage:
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
    const int dw = width - (shown.area.right - shown.area.left), dh = height - (shown.area.bottom - shown.area.top);
    if ((dw == 0 && dh == 0) || !(GetWindowLong(top, GWL_STYLE) & WS_THICKFRAME)) return;
    RECT r{};
    GetWindowRect(top, &r);
    SetWindowPos(top, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

X11Presenter::Shown& X11Presenter::Open(HWND top, const RECT& area) {
    Shown& s = shown_[top];
    const int screen = DefaultScreen(display_);
    const int width = std::max<int>(1, area.right - area.left), height = std::max<int>(1, area.bottom - area.top);
    // Pop-ups that never take the focus (menus) are placed exactly and get no frame.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = (GetWindowLong(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE) ? True : False;
    attributes.background_pixel = GetSysColor(COLOR_3DFACE);
    s.window = XCreateWindow(display_, RootWindow(display_, screen), area.left, area.top, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixel, &attributes);
    XSelectInput(display_, s.window,
                 ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                     KeyReleaseMask | StructureNotifyMask | FocusChangeMask);
    XSetWMProtocols(display_, s.window, &wmDeleteWindow_, 1);
    XClassHint cls{const_cast<char*>("fenlo"), const_cast<char*>("Fenlo")};
    XSetClassHint(display_, s.window, &cls);
    if (HWND owner = GetWindow(top, GW_OWNER); owner && shown_.count(owner))
        XSetTransientForHint(display_, s.window, shown_[owner].window);
    if (!(GetWindowLong(top, GWL_STYLE) & WS_THICKFRAME)) {
        XSizeHints hints{};
        hints.flags = PMinSize | PMaxSize | PPosition;
        hints.min_width = hints.max_width = width;
        hints.min_height = hints.max_height = height;
        hints.x = area.left;
        hints.y = area.top;
        XSetWMNormalHints(display_, s.window, &hints);
    }
    XMapWindow(display_, s.window);
    s.area = area;
    return s;
}

void X11Presenter::Refresh(HWND top, Shown& s, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    if (width != s.area.right - s.area.left || height != s.area.bottom - s.area.top)
        XResizeWindow(display_, s.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    s.area = area;
    char title[256] = {};
    GetWindowText(top, title, sizeof title);
    if (s.title != title) {
        s.title = title;
        XStoreName(display_, s.window, title);
    }
    RECT window{};
    GetWindowRect(top, &window);
    const win32::Canvas* full = s.frame.Render(top);
    if (!full) return;
    Crop(*full, POINT{area.left - window.left, area.top - window.top}, width, height, s.next);
    if (width == s.width && height == s.height && s.next == s.image) return;
    s.image.swap(s.next);
    s.width = width;
    s.height = height;
    Put(s);
}

void X11Presenter::Put(const Shown& s) {
    if (s.image.empty()) return;
    const int screen = DefaultScreen(display_);
    XImage* image =
        XCreateImage(display_, DefaultVisual(display_, screen), static_cast<unsigned>(DefaultDepth(display_, screen)),
                     ZPixmap, 0, reinterpret_cast<char*>(const_cast<std::uint32_t*>(s.image.data())),
                     static_cast<unsigned>(s.width), static_cast<unsigned>(s.height), 32, 0);
    if (!image) return;
    XPutImage(display_, s.window, DefaultGC(display_, screen), image, 0, 0, 0, 0, static_cast<unsigned>(s.width),
              static_cast<unsigned>(s.height));
    image->data = nullptr;  // the pixels stay ours
    XDestroyImage(image);
}

void X11Presenter::Update() {
    const std::vector<HWND> tops = ShownTopLevels(wake_);
    for (HWND top : tops) {
        const RECT area = DisplayedArea(top);
        auto it = shown_.find(top);
        Shown& s = it != shown_.end() ? it->second : Open(top, area);
        Refresh(top, s, area);
    }
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (std::find(tops.begin(), tops.end(), it->first) == tops.end()) {
            XDestroyWindow(display_, it->second.window);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    // Synchronous: once Update returns, the server shows what it drew (other
    // clients, and tests, see the new state).
    XSync(display_, False);
    // Events that Xlib read meanwhile would not wake the watcher.
    if (XEventsQueued(display_, QueuedAlready) > 0) PostMessage(wake_, kDisplayReadable, 0, 0);
}

unsigned long X11Presenter::DisplayWindowOf(HWND topLevel) const {
    auto it = shown_.find(topLevel);
    return it == shown_.end() ? 0 : it->second.window;
}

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
