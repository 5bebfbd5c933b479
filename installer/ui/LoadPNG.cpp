/*
 * Turns PNG bytes into a picture in a picture box. The inherited decoder does the reading; an
 * image that needs blending is then mixed with background pixels, taken from a background picture
 * box or made from one fill colour, and the result is drawn through bitmap_. The boxes, colour and
 * position are kept as members, so they must be set before OpenPNGfromBytes, which uses them at
 * once.
 */
#include "LoadPNG.h"

#include <cstring>
#include <string>

#include "win32/Gdi.h"
#include "win32/MessageBox.h"

namespace installer::ui {
namespace {

// Twips added to a background picture that is too small for the image.
constexpr int kBackgroundGrowTwips = 100;

}  // namespace

LoadPNG::LoadPNG() {
    SetMessageHandler([](std::string_view text) {
        // The view need not end in a null character, which MessageBox requires, hence the copy.
        const std::string message(text);
        MessageBox(nullptr, message.c_str(), "", MB_OK);
    });
}

void LoadPNG::SetOwnBkgndColor(std::int16_t flag, COLORREF colour) {
    ownBkgndFlag_ = flag;
    ownBkgndColor_ = colour;
}

void LoadPNG::SetToBkgrnd(std::int16_t flag, std::int32_t x, std::int32_t y) {
    keepSize_ = flag != 0;
    drawX_ = x;
    drawY_ = y;
}

void LoadPNG::OpenPNGfromBytes(std::span<const std::uint8_t> bytes) {
    if (!Decode(bytes)) return;
    // Blending comes before the bitmap is built, because the bitmap is made from the blended bits.
    if (Picture().toBlend) BlendOver(BackgroundPixels());
    if (picBox_ == nullptr) return;
    const DecodedPicture& picture = Picture();
    if (picture.bitsPerPixel != 0) {
        bitmap_.CreateBitmapFromBits(picture.bits, picture.width, picture.height, RowOrder::TopDown,
                                     picture.bitsPerPixel);
    }
    bitmap_.DrawBitmapToPicture(picture.width, picture.height, *picBox_, drawX_, drawY_, keepSize_);
}

// Both sources give the same layout, three bytes per pixel in the order blue, green, red, without
// padding between rows.
std::vector<std::uint8_t> LoadPNG::BackgroundPixels() {
    if (backgroundPicture_ != nullptr) return PixelsOfBackgroundPicture(*backgroundPicture_);
    const COLORREF fill = ownBkgndColor_ != 0 ? ownBkgndColor_ : BkgdColor();
    const std::size_t pixels = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    std::vector<std::uint8_t> bgr(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        // A COLORREF keeps red in its lowest byte, so pure red, 0x0000FF, is stored as 0, 0, 255.
        bgr[i * 3] = GetBValue(fill);
        bgr[i * 3 + 1] = GetGValue(fill);
        bgr[i * 3 + 2] = GetRValue(fill);
    }
    return bgr;
}

std::vector<std::uint8_t> LoadPNG::PixelsOfBackgroundPicture(PictureBox& box) {
    const int width = Width(), height = Height();
    const TwipSize image = CBitmap::PixelsToTwips(width, height);
    // Grows the box only when it is too small: for an image 1500 twips wide, a box of 1200 becomes
    // 1600, while one of 1500 stays.
    if (box.Width() < image.width) box.SetWidth(image.width + kBackgroundGrowTwips);
    if (box.Height() < image.height) box.SetHeight(image.height + kBackgroundGrowTwips);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, so row 0 of the copy is the top row
    // of the image.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC source = box.hDC();
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width) * height * 3);
    if (copy == nullptr || bits == nullptr) return bgr;

    HDC memory = CreateCompatibleDC(source);
    HGDIOBJ previous = SelectObject(memory, copy);
    // Copies from the drawing position, so the image is blended with the part of the background it
    // will cover.
    BitBlt(memory, 0, 0, width, height, source, drawX_, drawY_, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a
    // stride of 16. The loop drops the padding.
    const std::size_t stride = (rowBytes + 3) & ~std::size_t{3};
    for (int y = 0; y < height; ++y) {
        std::memcpy(&bgr[y * rowBytes], static_cast<const std::uint8_t*>(bits) + y * stride, rowBytes);
    }
    // The bits belong to the bitmap, so it is deleted only after the rows are copied out.
    DeleteObject(copy);
    return bgr;
}

}  // namespace installer::ui
