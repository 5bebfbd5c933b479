#include "present/FrameCanvas.h"

#include "present/Renderer.h"

namespace present {

FrameCanvas::~FrameCanvas() { Release(); }

void FrameCanvas::Release() {
    if (!dc_) return;
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    size_ = SIZE{};
}

const win32::Canvas* FrameCanvas::Render(HWND hwnd, const RECT* clip) {
    RECT window{};
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &window)) return nullptr;
    const SIZE size{window.right - window.left, window.bottom - window.top};
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    if (size.cx != size_.cx || size.cy != size_.cy) {
        Release();
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
        if (!dc_ || !bitmap_) {
            if (bitmap_) DeleteObject(bitmap_);
            if (dc_) DeleteDC(dc_);
            dc_ = nullptr;
            bitmap_ = nullptr;
            return nullptr;
        }
        oldBitmap_ = SelectObject(dc_, bitmap_);
        size_ = size;
        clip = nullptr;  // nothing of the last frame is left
    } else {
        // Whatever the last frame left where nothing draws now would show again:
        // start from the black of a new bitmap, as RenderWindow does.
        const RECT all{0, 0, size.cx, size.cy};
        FillRect(dc_, clip ? clip : &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    RenderWindowInto(dc_, hwnd, clip);
    return win32::BitmapCanvas(bitmap_);
}

}  // namespace present
