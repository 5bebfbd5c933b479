/*
 * Holds at most one GDI bitmap between two steps: CreateBitmapFromBits builds it from raw pixels,
 * and DrawBitmapToPicture copies it into a picture box and deletes it. The object owns the handle
 * in between, and the destructor frees one never drawn. Box sizes are in twips and image sizes in
 * pixels, converted with the screen's resolution.
 */
#include "CBitmap.h"

#include <cmath>
#include <cstring>

#include "win32/Gdi.h"

namespace installer::ui {
namespace {

constexpr int kTwipsPerInch = 1440;

struct TwipsPerPixel {
    int x;
    int y;
};

TwipsPerPixel ScreenTwipsPerPixel() {
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A resolution not above zero is taken as 96, which also avoids a division by zero. 96 dpi
    // gives 1440 / 96 = 15 twips per pixel, 120 dpi gives 12.
    return {kTwipsPerInch / (dpiX > 0 ? dpiX : 96), kTwipsPerInch / (dpiY > 0 ? dpiY : 96)};
}

}  // namespace

CBitmap::~CBitmap() { DeletePending(); }

// Clearing the handle makes repeated calls harmless.
void CBitmap::DeletePending() {
    if (pending_ != nullptr) DeleteObject(pending_);
    pending_ = nullptr;
}

void CBitmap::CreateBitmapFromBits(std::span<const std::uint8_t> pixels, int width, int height, RowOrder order,
                                   int bitsPerPixel) {
    DeletePending();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height tells GDI that the first row in memory is the top one, so the copy below
    // needs no reversal for either order.
    info.bmiHeader.biHeight = order == RowOrder::TopDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;

    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    pending_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (pending_ == nullptr || bits == nullptr) {
        // After a failure nothing is pending, and a later draw only clears, sizes and keeps the
        // box.
        DeletePending();
        return;
    }
    // DIB rows are padded to a multiple of 4 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (bitsPerPixel / 8);
    // Five 24-bit pixels take 15 bytes and a stride of 16. The source rows have no padding, so the
    // two offsets advance differently; pixels must hold height * rowBytes bytes.
    const std::size_t stride = (rowBytes + 3) & ~std::size_t{3};
    auto* dest = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        std::memcpy(dest + y * stride, pixels.data() + y * rowBytes, rowBytes);
    }
}

void CBitmap::DrawBitmapToPicture(int width, int height, PictureBox& box, int x, int y, bool keepSize) {
    box.Cls();
    if (!keepSize) {
        const TwipSize size = PixelsToTwips(width, height);
        box.SetWidth(size.width);
        box.SetHeight(size.height);
        if (box.ScaleHeight() != box.Height()) {
            // A border: grow the box so that its inner area holds the image.
            box.SetWidth(size.width + (box.Width() - box.ScaleWidth()));
            box.SetHeight(size.height + (box.Height() - box.ScaleHeight()));
        }
    }
    if (pending_ != nullptr) {
        HDC target = box.hDC();
        HDC source = CreateCompatibleDC(target);
        HGDIOBJ previous = SelectObject(source, pending_);
        BitBlt(target, x, y, width, height, source, 0, 0, SRCCOPY);
        // The bitmap must be out of the device context before DeletePending, since GDI does not
        // delete a selected one.
        SelectObject(source, previous);
        DeleteDC(source);
        DeletePending();
    }
    box.KeepImageAsPicture();
}

TwipSize CBitmap::PixelsToTwips(int width, int height) {
    const TwipsPerPixel t = ScreenTwipsPerPixel();
    return {width * t.x, height * t.y};
}

TwipSize CBitmap::TwipsToPixels(int width, int height) {
    const TwipsPerPixel t = ScreenTwipsPerPixel();
    return {static_cast<int>(std::lround(static_cast<double>(width) / t.x)),
            static_cast<int>(std::lround(static_cast<double>(height) / t.y))};
}

}  // namespace installer::ui
