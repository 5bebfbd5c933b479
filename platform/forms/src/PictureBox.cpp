/*
 * Gives callers a window to draw into and keeps its background picture, snapshot and palette as
 * GDI objects of its own. Cls repaints the back colour and then the picture, so a new colour or
 * picture also wipes whatever was drawn. KeepImageAsPicture turns the present drawing into the
 * picture, which lets it survive Cls. Image copies the box into a bitmap, and Refresh puts that
 * bitmap back. These methods take their DC through hDC(), which releases the previous one, so a DC
 * obtained earlier must not be used after them.
 */
#include "forms/PictureBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "forms/Form.h"
#include "win32/Gdi.h"
#include "win32/Paint.h"
#include "win32/SystemMetrics.h"
#include "win32/Window.h"

namespace forms {

// No painter of its own, so the window shows what was drawn into it.
const char* PictureBox::WindowClass() {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FormsPictureBox";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return "FormsPictureBox";
}

// A fresh DC each time: taking one fits the drawing to the box's current size.
HDC PictureBox::hDC() {
    const HWND hwnd = hWnd();
    if (!hwnd) return nullptr;
    if (dc_) ReleaseDC(hwnd, dc_);
    dc_ = GetDC(hwnd);
    return dc_;
}

// Handles are set to null once freed, so a second call finds nothing to free, and Palette() builds
// a new palette if asked again.
void PictureBox::Released() {
    if (dc_) ReleaseDC(nullptr, dc_);
    dc_ = nullptr;
    const auto drop = [](auto& owned) {
        if (owned) DeleteObject(owned);
        owned = nullptr;
    };
    drop(picture_);
    drop(image_);
    drop(palette_);
}

// The inner width in the form's units, less one pixel of border on each side. At 15 twips a pixel,
// a bordered box 1500 wide has 1470 inside.
int PictureBox::ScaleWidth() const { return Width() - (border_ ? 2 * form_.UnitsFromPixelsX(1) : 0); }

int PictureBox::ScaleHeight() const { return Height() - (border_ ? 2 * form_.UnitsFromPixelsY(1) : 0); }

void PictureBox::SetBorder(bool border) {
    border_ = border;
    if (HWND hwnd = hWnd()) {
        const LONG style = GetWindowLong(hwnd, GWL_STYLE);
        SetWindowLong(hwnd, GWL_STYLE, border ? style | WS_BORDER : style & ~WS_BORDER);
        // Windows keeps using the old frame after a style change until SWP_FRAMECHANGED makes it
        // work out the client area again.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
}

COLORREF PictureBox::ShownBackColor() const { return BackColor() ? *BackColor() : GetSysColor(COLOR_3DFACE); }

void PictureBox::SetBackColor(COLORREF color) {
    Control::SetBackColor(color);
    Cls();
}

void PictureBox::Cls() {
    const HDC dc = hDC();
    if (!dc) return;
    RECT client{};
    GetClientRect(hWnd(), &client);
    const HBRUSH brush = CreateSolidBrush(ShownBackColor());
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    // The picture goes over the back colour at its own size from the top-left corner; it is not
    // stretched to the box.
    if (picture_) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ before = SelectObject(source, picture_);
        BITMAP info{};
        GetObject(picture_, sizeof info, &info);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, before);
        DeleteDC(source);
    }
    InvalidateRect(hWnd(), nullptr, FALSE);
}

void PictureBox::KeepImageAsPicture() {
    const HDC dc = hDC();
    if (!dc) return;
    RECT client{};
    GetClientRect(hWnd(), &client);
    const HBITMAP kept = CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HDC copy = CreateCompatibleDC(dc);
    const HGDIOBJ before = SelectObject(copy, kept);
    BitBlt(copy, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one DC at a time, so it must leave this one before Cls
    // can select it later.
    SelectObject(copy, before);
    DeleteDC(copy);
    // The old picture goes only after the copy has been taken.
    if (picture_) DeleteObject(picture_);
    picture_ = kept;
    InvalidateRect(hWnd(), nullptr, FALSE);
}

void PictureBox::SetPicture(const forms::Picture& picture) {
    // Without a window the call does nothing, and the picture is not remembered for later.
    if (!hWnd()) return;
    const SIZE size = picture.Pixels();
    // The box is resized before hDC() is called, so the new DC already has the final size. The
    // frame adds one pixel a side.
    if (autoSize_ && !picture.Empty()) {
        const int frame = border_ ? 2 : 0;
        Move(Left(), Top(), form_.UnitsFromPixelsX(size.cx + frame), form_.UnitsFromPixelsY(size.cy + frame));
    }
    if (picture_) DeleteObject(picture_);
    picture_ = nullptr;
    if (!picture.Empty()) {
        const HDC dc = hDC();
        // The box draws the picture into a bitmap of its own, so picture_ is its to delete, and an
        // icon becomes a bitmap as well.
        picture_ = CreateCompatibleBitmap(dc, size.cx, size.cy);
        const HDC copy = CreateCompatibleDC(dc);
        const HGDIOBJ before = SelectObject(copy, picture_);
        picture.Draw(copy, 0, 0);
        SelectObject(copy, before);
        DeleteDC(copy);
    }
    Cls();
}

// The bitmap returned stays the box's property and is deleted by the next call, so callers must
// fetch it anew and never delete it.
HBITMAP PictureBox::Image() {
    const HDC dc = hDC();
    if (!dc) return nullptr;
    RECT client{};
    GetClientRect(hWnd(), &client);
    // At least one pixel each way, since a zero size would make CreateCompatibleBitmap return a
    // monochrome bitmap.
    const int width = std::max<int>(client.right, 1);
    const int height = std::max<int>(client.bottom, 1);
    // A new bitmap each time, so that it has the box's size and the display's format now.
    if (image_) DeleteObject(image_);
    image_ = CreateCompatibleBitmap(dc, width, height);
    if (!image_) return nullptr;
    const HDC copy = CreateCompatibleDC(dc);
    const HGDIOBJ before = SelectObject(copy, image_);
    BitBlt(copy, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    SelectObject(copy, before);
    DeleteDC(copy);
    return image_;
}

void PictureBox::Refresh() {
    const HDC dc = hDC();
    // Does nothing until Image() has made a bitmap. A caller who drew into that bitmap must take
    // it out of their own DC first, or it cannot be selected here.
    if (!dc || !image_) return;
    BITMAP info{};
    GetObject(image_, sizeof info, &info);
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ before = SelectObject(source, image_);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, before);
    DeleteDC(source);
    InvalidateRect(hWnd(), nullptr, FALSE);
}

// Built once and then reused until Released frees it.
HPALETTE PictureBox::Palette() {
    if (palette_) return palette_;
    std::vector<std::uint8_t> memory(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(memory.data());
    log->palVersion = 0x300;
    const HDC screen = GetDC(nullptr);
    UINT count = GetSystemPaletteEntries(screen, 0, 256, log->palPalEntry);
    ReleaseDC(nullptr, screen);
    // A display without a palette reports no entries, so the stock default palette supplies them
    // instead.
    if (count == 0) {
        count = GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 256, log->palPalEntry);
    }
    // Only the entries really read are counted, though the buffer has room for 256.
    log->palNumEntries = static_cast<WORD>(count);
    palette_ = CreatePalette(log);
    return palette_;
}

}  // namespace forms
