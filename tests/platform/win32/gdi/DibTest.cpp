// Device-independent bitmaps: drawing them, reading them back, DIB sections.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "GdiTestSupport.h"

namespace {

using namespace gditest;

// Describes an uncompressed bitmap without a colour table. A negative height means that the rows
// are stored top-down, a positive one bottom-up.
BITMAPINFO Info(int width, int height, int bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Two rows of 32-bit pixels: the first in memory is red, the second blue.
const std::vector<std::uint8_t> kRedThenBlue = {0,   0, 255, 0, 0,   0, 255, 0,   // red, red
                                                255, 0, 0,   0, 255, 0, 0,   0};  // blue, blue

TEST(Dib, SetDIBitsToDeviceTopDownAndBottomUp) {
    for (int sign : {-1, 1}) {
        SCOPED_TRACE(sign);
        MemoryCanvas canvas(4, 4);
        const BITMAPINFO info = Info(2, 2 * sign, 32);
        // The result is the number of rows drawn.
        EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 1, 1, 2, 2, 0, 0, 0, 2, kRedThenBlue.data(), &info, DIB_RGB_COLORS),
                  2);
        // Top-down: the first row in memory is the top; bottom-up: it is the bottom.
        EXPECT_EQ(canvas.at(1, 1), sign < 0 ? kRed : kBlue);
        EXPECT_EQ(canvas.at(2, 2), sign < 0 ? kBlue : kRed);
        EXPECT_EQ(canvas.count(kWhite), 12);
    }
}

TEST(Dib, TwentyFourBitRowsArePadded) {
    // 1 pixel per row: 3 bytes plus one byte of padding.
    const std::vector<std::uint8_t> bits = {0, 255, 0, 0xAA, 255, 255, 255, 0xAA};
    MemoryCanvas canvas(1, 2, kBlack);
    const BITMAPINFO info = Info(1, -2, 24);
    // If the padding were not skipped, the second row would begin at the 0xAA byte and come out as
    // RGB(255, 255, 0xAA) instead of white.
    SetDIBitsToDevice(canvas.dc(), 0, 0, 1, 2, 0, 0, 0, 2, bits.data(), &info, DIB_RGB_COLORS);
    EXPECT_EQ(canvas.at(0, 0), kGreen);
    EXPECT_EQ(canvas.at(0, 1), kWhite);
}

TEST(Dib, PaletteBitmaps) {
    // BITMAPINFO has room for only one colour. This struct has the same layout, the header
    // followed directly by the table, with space for the two a 1-bit bitmap needs.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header = Info(8, 1, 1).bmiHeader;
    info.colors[0] = RGBQUAD{0, 0, 255, 0};  // red
    info.colors[1] = RGBQUAD{255, 0, 0, 0};  // blue
    // The highest bit is the leftmost pixel, so 0xF0 gives four pixels of colour 1, blue, and then
    // four of colour 0. The other three bytes pad the row to 32 bits.
    const std::uint8_t bits[4] = {0xF0, 0, 0, 0};
    MemoryCanvas canvas(8, 1);
    SetDIBitsToDevice(canvas.dc(), 0, 0, 8, 1, 0, 0, 0, 1, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    EXPECT_EQ(canvas.count(kBlue), 4);
    EXPECT_EQ(canvas.count(kRed), 4);
    EXPECT_EQ(canvas.at(0, 0), kBlue);
}

TEST(Dib, MalformedHeadersAreRefused) {
    MemoryCanvas canvas(4, 4);
    // Zero bytes are black pixels, so anything drawn by mistake would show as ink on the white
    // canvas.
    const std::uint8_t bits[64] = {};
    // Each header breaks one rule. The huge one is there because 2^30 x 2^30 pixels of 4 bytes
    // overflow even a 64-bit size; the short one claims fewer bytes than a BITMAPINFOHEADER has.
    const struct {
        const char* name;
        BITMAPINFO info;
    } cases[] = {
        {"zero width", Info(0, 2, 32)},
        {"odd depth", Info(2, 2, 17)},
        {"huge", Info(1 << 30, 1 << 30, 32)},
        {"short header",
         [] {
             auto i = Info(2, 2, 32);
             i.bmiHeader.biSize = 12;
             return i;
         }()},
        {"compressed",
         [] {
             auto i = Info(2, 2, 32);
             i.bmiHeader.biCompression = 1;
             return i;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, 2, bits, &c.info, DIB_RGB_COLORS), 0);
        EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &c.info, DIB_RGB_COLORS, SRCCOPY), 0);
    }
    EXPECT_EQ(canvas.ink(), 0);
}

TEST(Dib, StretchDIBitsScalesAndKeepsOrientation) {
    for (int sign : {-1, 1}) {
        SCOPED_TRACE(sign);
        MemoryCanvas canvas(4, 4);
        const BITMAPINFO info = Info(2, 2 * sign, 32);
        // The result counts the rows of the source, 2, not the 4 rows they are stretched to.
        ASSERT_EQ(
            StretchDIBits(canvas.dc(), 0, 0, 4, 4, 0, 0, 2, 2, kRedThenBlue.data(), &info, DIB_RGB_COLORS, SRCCOPY), 2);
        EXPECT_EQ(canvas.at(0, 0), sign < 0 ? kRed : kBlue);
        EXPECT_EQ(canvas.at(3, 3), sign < 0 ? kBlue : kRed);
        EXPECT_EQ(canvas.count(kRed), 8);
    }
}

TEST(Dib, GetDIBitsReadsBackWhatWasDrawn) {
    MemoryCanvas canvas(3, 2);
    SetPixel(canvas.dc(), 0, 0, RGB(1, 2, 3));
    SetPixel(canvas.dc(), 2, 1, RGB(4, 5, 6));
    BITMAPINFO info = Info(0, 0, 0);
    // With a bit count of 0 and no buffer, GetDIBits only fills in the header from the bitmap.
    ASSERT_NE(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, nullptr, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 3);
    EXPECT_EQ(info.bmiHeader.biHeight, 2);
    // The query has overwritten the header with the bitmap's own description, so the wanted format
    // is set afterwards, before the pixels are fetched.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biHeight = -2;  // top-down, please
    std::vector<std::uint8_t> bits(3 * 2 * 4);
    ASSERT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(bits[0], 3);  // blue first
    EXPECT_EQ(bits[2], 1);
    // Pixel (2, 1) is number 1 * 3 + 2 = 5 and starts at byte 20; byte 21 is its green.
    EXPECT_EQ(bits[(1 * 3 + 2) * 4 + 1], 5);
    // A request past the last row is cut, not overrun.
    EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 1, 0xFFFFFFFF, bits.data(), &info, DIB_RGB_COLORS), 1);
}

TEST(Dib, DibSectionSharesItsMemoryWithDrawing) {
    for (int sign : {-1, 1}) {
        SCOPED_TRACE(sign);
        BITMAPINFO info = Info(2, 2 * sign, 32);
        void* memory = nullptr;
        // The section allocates the pixel memory itself and returns its address. That memory
        // belongs to the bitmap and is gone once the section is deleted.
        HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        ASSERT_NE(section, nullptr);
        ASSERT_NE(memory, nullptr);
        auto* bytes = static_cast<std::uint8_t*>(memory);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, section);
        SetPixel(dc, 0, 0, kRed);  // the top-left pixel
        // A row is 2 x 4 = 8 bytes. Bottom-up, the top row is the second one, so it starts at byte
        // 8.
        const int topRow = sign < 0 ? 0 : 1;
        // The bytes of a pixel are blue, green, red, unused, so offset 2 is the red of the
        // top-left pixel.
        EXPECT_EQ(bytes[topRow * 8 + 2], 255);
        // The program writes the memory; GDI reads it.
        std::memset(bytes, 0, 16);
        // Offset 4 is the first byte, the blue one, of the row's second pixel.
        bytes[topRow * 8 + 4] = 255;  // top-right blue
        EXPECT_EQ(GetPixel(dc, 1, 0), kBlue);
        EXPECT_EQ(GetPixel(dc, 0, 0), kBlack);
        BITMAP bm{};
        GetObject(section, sizeof bm, &bm);
        EXPECT_EQ(bm.bmBits, memory);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        // The section has to leave the DC before it is deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(section);
    }
}

}  // namespace
