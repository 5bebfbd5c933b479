/*
 * Draws a window with its pop-ups into a DC, or into a fresh bitmap whose pixels come back as a
 * canvas.
 */
#include "present/Renderer.h"

#include "WindowRenderer.h"

namespace present {

void RenderWindowInto(HDC dc, HWND hwnd, const RECT* clip) {
    RECT window{};
    if (!GetWindowRect(hwnd, &window)) return;
    RECT area{0, 0, window.right - window.left, window.bottom - window.top};
    // Both rectangles count from the window's top-left corner; an empty intersection leaves
    // nothing to draw.
    if (clip && !IntersectRect(&area, &area, clip)) return;
    WindowRenderer renderer(dc, POINT{window.left, window.top});
    renderer.Draw(hwnd, area);
    // Pop-ups come last so that they lie over the window.
    renderer.DrawPopups(area);
}

win32::Canvas RenderWindow(HWND hwnd) {
    RECT window{};
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &window)) return {};
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (width <= 0 || height <= 0) return {};
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RenderWindowInto(dc, hwnd);
    SelectObject(dc, old);
    win32::Canvas result;
    // The pixels are taken before DeleteObject ends the bitmap they belong to.
    if (const win32::Canvas* pixels = win32::BitmapCanvas(bitmap)) result = *pixels;
    DeleteDC(dc);
    DeleteObject(bitmap);
    return result;
}

}  // namespace present
