/*
 * Keeps an off-screen bitmap selected into a memory context, to be drawn on and copied from.
 * Changes of size go through Make, which frees the old pair first, so the earlier contents are
 * lost.
 */
#include "installer/ui/pcMemDC.h"

#include <algorithm>

#include "win32/Gdi.h"

namespace installer::ui {

pcMemDC::~pcMemDC() { Free(); }

void pcMemDC::Free() {
    if (!dc_) return;
    // A bitmap cannot be deleted while selected, so the original goes back in first.
    SelectObject(dc_, replaced_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    replaced_ = nullptr;
}

void pcMemDC::Make(int width, int height) {
    Free();
    // Sizes are kept even without a context: on a new object SetWidth(200) only stores 200, and
    // SetHeight(20) then makes 200 by 20.
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0) return;
    const HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made from the screen's context, since a new memory context would give a monochrome bitmap.
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    replaced_ = SelectObject(dc_, bitmap_);
    ReleaseDC(nullptr, screen);
}

HDC pcMemDC::hdc(int wantedWidth, int wantedHeight) {
    if (!dc_ || width_ < wantedWidth || height_ < wantedHeight) Make(wantedWidth, wantedHeight);
    return dc_;
}

void pcMemDC::SetWidth(int width) {
    if (width != width_) Make(width, height_);
}

void pcMemDC::SetHeight(int height) {
    if (height != height_) Make(width_, height);
}

void pcMemDC::CreateFromPicture(const forms::Picture& picture) {
    const SIZE size = picture.Pixels();
    Make(size.cx, size.cy);
    if (dc_) picture.Draw(dc_, 0, 0);
}

void pcMemDC::Draw(HDC target, int sourceX, int sourceY, int width, int height, int destX, int destY) const {
    if (!dc_) return;
    BitBlt(target, destX, destY, width > 0 ? width : width_, height > 0 ? height : height_, dc_, sourceX, sourceY,
           SRCCOPY);
}

void TileBlt(HDC target, const RECT& destination, HDC source, int sourceWidth, int sourceHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0) return;
    for (int y = destination.top; y < destination.bottom; y += sourceHeight) {
        const int h = std::min<int>(sourceHeight, destination.bottom - y);
        for (int x = destination.left; x < destination.right; x += sourceWidth) {
            // A width of 100 with a 30 pixel source takes copies of 30, 30, 30 and 10.
            const int w = std::min<int>(sourceWidth, destination.right - x);
            BitBlt(target, x, y, w, h, source, 0, 0, SRCCOPY);
        }
    }
}

}  // namespace installer::ui
