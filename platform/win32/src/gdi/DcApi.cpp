// Device contexts: window DCs, BeginPaint, memory DCs, saving and restoring.

#include <algorithm>
#include <mutex>

#include "DcOps.h"
#include "DeviceFormat.h"
#include "DrawTarget.h"
#include "SystemPalette.h"
#include "Internal.h"
#include "win32/Paint.h"
#include "win32/ScreenDamage.h"
#include "win32/SystemMetrics.h"
#include "win32/SystemProfile.h"
#include "win32/Window.h"

using namespace win32::gdi;

namespace {

// The pixels of a window are forgotten with the window.
void InstallDestroyHookOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        win32::detail::AddDestroyHook([](HWND hwnd) {
            GdiState& gdi = GdiState::Instance();
            std::lock_guard lock(gdi.mutex);
            gdi.windowCanvases.erase(hwnd);
        });
    });
}

// A DC on the window's canvas, resized to the client size first. A window without one
// gets it when the DC first draws or reads pixels: a DC that only measures text (a
// combo box's drop-down width) costs no canvas.
HDC WindowDc(HWND hwnd, DcTarget target, POINT surfaceOffset, const RECT* systemClip) {
    RECT client{};
    if (!IsWindow(hwnd) || !GetClientRect(hwnd, &client)) return nullptr;
    InstallDestroyHookOnce();
    // A window far larger than any screen keeps only its top-left part.
    constexpr LONG kLargest = 8192;
    const int width = std::clamp<LONG>(client.right, 0, kLargest),
              height = std::clamp<LONG>(client.bottom, 0, kLargest);
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    // An empty canvas stands for one not made yet; it goes with the window.
    auto [it, made] = gdi.windowCanvases.try_emplace(hwnd, 0, 0);
    if (!made && it->second.Width() > 0) it->second.Resize(width, height);
    HDC handle = CreateDcLocked(gdi, target, hwnd);
    if (Dc* dc = gdi.FindDc(handle)) {
        dc->surfaceOffset = surfaceOffset;
        dc->canvasSize = SIZE{width, height};
        if (systemClip) dc->systemClip = *systemClip;
    }
    return handle;
}

}  // namespace

namespace win32::gdi {

HDC CreateDcLocked(GdiState& gdi, DcTarget target, HWND hwnd) {
    auto dc = std::make_unique<Dc>();
    dc->target = target;
    dc->hwnd = hwnd;
    dc->state.pen = static_cast<HPEN>(gdi.stock[BLACK_PEN]);
    dc->state.brush = static_cast<HBRUSH>(gdi.stock[WHITE_BRUSH]);
    dc->state.font = static_cast<HFONT>(gdi.stock[SYSTEM_FONT]);
    dc->state.palette = static_cast<HPALETTE>(gdi.stock[DEFAULT_PALETTE]);
    if (target == DcTarget::Memory) dc->state.bitmap = gdi.defaultBitmap;
    gdi.Hold(dc->state);
    return static_cast<HDC>(gdi.Add(std::move(dc)));
}

}  // namespace win32::gdi

HDC GetDC(HWND hwnd) {
    if (!hwnd) {
        GdiState& gdi = GdiState::Instance();
        std::lock_guard lock(gdi.mutex);
        return CreateDcLocked(gdi, DcTarget::Screen, nullptr);
    }
    return WindowDc(hwnd, DcTarget::Window, POINT{0, 0}, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    RECT window{};
    POINT client{0, 0};
    if (!hwnd || !GetWindowRect(hwnd, &window) || !ClientToScreen(hwnd, &client)) return GetDC(hwnd);
    return WindowDc(hwnd, DcTarget::WindowWhole, POINT{window.left - client.x, window.top - client.y}, nullptr);
}

namespace {

struct ReleasedDc {
    bool released = false;
    HWND drawnOn = nullptr;  // the window, when something was drawn through the DC
};

ReleasedDc ReleaseWindowDc(HDC handle) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc || dc->target == DcTarget::Memory) return {};
    const ReleasedDc released{true, dc->drew ? dc->hwnd : nullptr};
    gdi.RemoveDc(handle);
    return released;
}

}  // namespace

int ReleaseDC(HWND, HDC handle) {
    const ReleasedDc released = ReleaseWindowDc(handle);
    if (!released.released) return 0;
    // What was drawn through it shows on the screen now (painting through
    // BeginPaint draws only where the window was invalid, already damaged). A DC
    // only read from, as the presenter reads a window's own pixels, changed nothing.
    if (released.drawnOn) win32::DamageWindow(released.drawnOn);
    return 1;
}

HWND WindowFromDC(HDC handle) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    return dc ? dc->hwnd : nullptr;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    if (!paint || !IsWindow(hwnd)) return nullptr;
    *paint = PAINTSTRUCT{};
    RECT update{};
    // Painting outside the invalid part is clipped away, as in Win32.
    if (!GetUpdateRect(hwnd, &update, FALSE)) {
        update = RECT{0, 0, 0, 0};
    } else {
        GetUpdateRect(hwnd, nullptr, TRUE);  // sends WM_ERASEBKGND if the invalidation asked for it
    }
    ValidateRect(hwnd, nullptr);
    HDC dc = WindowDc(hwnd, DcTarget::Window, POINT{0, 0}, &update);
    if (!dc) return nullptr;
    paint->hdc = dc;
    paint->rcPaint = update;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    ReleaseWindowDc(paint->hdc);
    return TRUE;
}

HDC CreateCompatibleDC(HDC source) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    if (source && !gdi.FindDc(source)) return nullptr;
    return CreateDcLocked(gdi, DcTarget::Memory, nullptr);
}

BOOL DeleteDC(HDC handle) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    if (!gdi.FindDc(handle)) return FALSE;
    gdi.RemoveDc(handle);
    return TRUE;
}

int SaveDC(HDC handle) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    gdi.Hold(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    const int target = saved > 0 ? saved : depth + saved + 1;
    if (saved == 0 || target < 1 || target > depth) return FALSE;
    gdi.Drop(dc->state);
    while (static_cast<int>(dc->saved.size()) > target) {
        gdi.Drop(dc->saved.back());
        dc->saved.pop_back();
    }
    dc->state = dc->saved.back();  // its holds pass to the current state
    dc->saved.pop_back();
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
    const DeviceFormat display = DisplayFormat();
    DeviceFormat format;
    {
        GdiState& gdi = GdiState::Instance();
        std::lock_guard lock(gdi.mutex);
        Dc* dc = gdi.FindDc(handle);
        if (!dc) return 0;
        format = DcFormat(gdi, *dc, display);
    }
    const bool palette = format.bits == 8;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        case BITSPIXEL: return format.bits;
        case PLANES: return 1;
        case NUMCOLORS: return palette ? kReservedColors : -1;
        case SIZEPALETTE: return palette ? 256 : 0;
        case NUMRESERVED: return palette ? kReservedColors : 0;
        case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
        case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | (palette ? RC_PALETTE : 0);
        default: return 0;
    }
}

namespace win32 {

const Canvas* WindowCanvas(HWND hwnd) {
    gdi::GdiState& gdi = gdi::GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    auto it = gdi.windowCanvases.find(hwnd);
    return it == gdi.windowCanvases.end() ? nullptr : &it->second;
}

const Canvas* DcCanvas(HDC handle) {
    gdi::GdiState& gdi = gdi::GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    gdi::Dc* dc = gdi.FindDc(handle);
    if (!dc) return nullptr;
    gdi::DrawTarget target(gdi, *dc, gdi::DrawTarget::Access::Read);
    return target.surface().canvas;
}

const Canvas* BitmapCanvas(HBITMAP handle) {
    gdi::GdiState& gdi = gdi::GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    gdi::Bitmap* bitmap = gdi.Find<gdi::Bitmap>(handle, gdi::Kind::Bitmap);
    if (!bitmap) return nullptr;
    if (bitmap->dibBitCount) gdi::LoadDibSection(*bitmap);
    return &bitmap->pixels;
}

}  // namespace win32
