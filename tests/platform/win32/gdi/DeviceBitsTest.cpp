// Bitmaps in the display's format: their description, their bits at every depth,
// and the 256-colour display's palettes.

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "win32/Palettes.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

namespace {

using namespace gditest;

// A display of one depth, a bitmap compatible with it selected into a memory DC.
class DisplayBitmap {
public:
    // The bitmap is made from the screen DC because a new memory DC holds a 1 x 1 monochrome
    // bitmap, and a bitmap compatible with that would be monochrome too. The format is fixed here,
    // so SetDisplay has to run before construction.
    DisplayBitmap(int width, int height) {
        const HDC screen = GetDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        dc_ = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
    }
    // The order matters: the bitmap has to leave the DC before it can be deleted.
    ~DisplayBitmap() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would release the same DC and bitmap a second time.
    DisplayBitmap(const DisplayBitmap&) = delete;
    DisplayBitmap& operator=(const DisplayBitmap&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    BITMAP info() const {
        BITMAP out{};
        GetObject(bitmap_, sizeof out, &out);
        return out;
    }
    // The first call, without a buffer, only asks for the size; the second fetches the bytes, row
    // padding included. EXPECT is used because ASSERT returns without a value and so cannot stand
    // in a function that returns one.
    std::vector<std::uint8_t> bits() const {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(GetBitmapBits(bitmap_, 0, nullptr)));
        EXPECT_EQ(GetBitmapBits(bitmap_, static_cast<LONG>(out.size()), out.data()), static_cast<LONG>(out.size()));
        return out;
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// Both 16-bit layouts have colorBits 16; rgb555 tells 5-5-5 from 5-6-5. Bitmaps take their format
// when they are created, so call this first.
void SetDisplay(int bits, bool rgb555 = false) {
    win32::EditSystemProfile([&](win32::SystemProfile& p) {
        p.colorBits = bits;
        p.rgb555 = rgb555;
    });
}

// One display format and what a bitmap 3 pixels wide should look like in it. Rows are rounded up
// to whole 16-bit words: at 24 bits, 9 bytes become 10; at 4 bits, 12 bits become 2 bytes.
struct DepthCase {
    const char* name;
    int colorBits;
    bool rgb555;
    int bitsPixel;                           // GetObject's
    int rowBytes;                            // for 3 pixels, padded to 16 bits
    std::vector<std::uint8_t> whiteThenRed;  // the first two pixels' bytes
};

// 16-bit pixels are stored low byte first: red is 0x7C00 in 5-5-5, hence 0x00, 0x7C, and 0xF800 in
// 5-6-5, hence 0x00, 0xF8. The 24-bit and 32-bit formats store blue, green, red. At 4 bits the
// left pixel is the high nibble, so one byte holds both colours.
const DepthCase kDepths[] = {
    {"depth4", 4, false, 4, 2, {0xF9}},  // white is colour 15, red colour 9 (nibbles)
    {"depth8", 8, false, 8, 4, {255, 249}},
    {"depth15", 16, true, 16, 6, {0xFF, 0x7F, 0x00, 0x7C}},
    {"depth16", 16, false, 16, 6, {0xFF, 0xFF, 0x00, 0xF8}},
    {"depth24", 24, false, 24, 10, {255, 255, 255, 0, 0, 255}},
    {"depth32", 32, false, 32, 12, {255, 255, 255, 0, 0, 0, 255, 0}},
};

TEST(DeviceBits, CompatibleBitmapsTakeTheDisplayFormat) {
    win32::TestSystem machine;
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(c.name);
        SetDisplay(c.colorBits, c.rgb555);
        DisplayBitmap bitmap(3, 2);
        EXPECT_EQ(bitmap.info().bmBitsPixel, c.bitsPixel);
        EXPECT_EQ(bitmap.info().bmWidthBytes, c.rowBytes);
        EXPECT_EQ(GetDeviceCaps(bitmap.dc(), BITSPIXEL), c.bitsPixel);
        SetPixel(bitmap.dc(), 0, 0, kWhite);
        SetPixel(bitmap.dc(), 1, 0, kRed);
        const std::vector<std::uint8_t> bits = bitmap.bits();
        ASSERT_EQ(bits.size(), static_cast<std::size_t>(c.rowBytes * 2));
        // Only the two painted pixels are compared; the third pixel and the padding are left out.
        EXPECT_EQ(std::vector<std::uint8_t>(bits.begin(), bits.begin() + c.whiteThenRed.size()), c.whiteThenRed);
    }
}

TEST(DeviceBits, BitsRoundTripAtEveryDepth) {
    win32::TestSystem machine;
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(c.name);
        SetDisplay(c.colorBits, c.rgb555);
        DisplayBitmap bitmap(3, 2);
        // Every pixel a colour the format holds exactly: the first row's pixels read back.
        std::vector<std::uint8_t> written(static_cast<std::size_t>(c.rowBytes * 2), 0);
        // The remaining pixels and the padding stay zero, so the whole buffer can be compared
        // after the round trip.
        std::copy(c.whiteThenRed.begin(), c.whiteThenRed.end(), written.begin());
        EXPECT_EQ(SetBitmapBits(bitmap.bitmap(), static_cast<DWORD>(written.size()), written.data()),
                  static_cast<LONG>(written.size()));
        EXPECT_EQ(bitmap.bits(), written);
        EXPECT_EQ(GetPixel(bitmap.dc(), 0, 0), kWhite);
        EXPECT_EQ(GetPixel(bitmap.dc(), 1, 0), kRed);
    }
}

TEST(DeviceBits, SixteenBitsKeepTheirTopBitsAndExpandToFullColours) {
    win32::TestSystem machine;
    SetDisplay(16);
    DisplayBitmap bitmap(1, 1);
    // 5-6-5 with green 32 of 63: about half green.
    const std::uint16_t value = 32 << 5;
    SetBitmapBits(bitmap.bitmap(), 2, &value);
    // 32 x 255 / 63 is 129.5, rounded to 130. Shifting left by two would give only 128, and full
    // green, 63, would end at 252 instead of 255.
    EXPECT_EQ(GetPixel(bitmap.dc(), 0, 0), RGB(0, 130, 0));
}

TEST(DeviceBits, AShortBufferSetsOnlyTheRowsItReaches) {
    win32::TestSystem machine;
    SetDisplay(24);
    DisplayBitmap bitmap(1, 2);
    SetPixel(bitmap.dc(), 0, 1, RGB(1, 2, 3));
    const std::uint8_t blue[] = {255, 0, 0};
    // A row takes 4 bytes here, 3 for the pixel and 1 of padding. Three bytes still reach the
    // first pixel, the return value counts the bytes used, and the second row keeps its colour.
    EXPECT_EQ(SetBitmapBits(bitmap.bitmap(), sizeof blue, blue), 3);
    EXPECT_EQ(GetPixel(bitmap.dc(), 0, 0), kBlue);
    EXPECT_EQ(GetPixel(bitmap.dc(), 0, 1), RGB(1, 2, 3));
}

TEST(DeviceBits, MemoryBitmapsStayThirtyTwoBitsOnAnyDisplay) {
    win32::TestSystem machine;
    SetDisplay(8);
    MemoryCanvas canvas(2, 2);
    BITMAP info{};
    GetObject(canvas.bitmap(), sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // 2 x 2 pixels of 4 bytes each, whatever the display's depth.
    EXPECT_EQ(GetBitmapBits(canvas.bitmap(), 0, nullptr), 16);
}

// ---- Palettes --------------------------------------------------------------------

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
    // LOGPALETTE ends in an array declared with one entry, so the real entries need memory behind
    // it. The buffer lasts only for this call; the caller owns the palette returned and has to
    // delete it.
    std::vector<std::uint8_t> memory(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(memory.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), log->palPalEntry);
    return CreatePalette(log);
}

std::array<PALETTEENTRY, 256> SystemPalette(HDC dc) {
    std::array<PALETTEENTRY, 256> out{};
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, out.data()), 256u);
    return out;
}

TEST(Palettes, OnlyA256ColourDisplayHasOne) {
    win32::TestSystem machine;
    // One DC serves for both displays: its capabilities are looked up at each call, so they follow
    // the profile as it changes.
    const HDC screen = GetDC(nullptr);
    SetDisplay(32);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 0);
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, nullptr), 0u);
    SetDisplay(8);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
    // Windows keeps ten colours at each end of the system palette, which is why black is entry 0,
    // white is entry 255 and the first free entry is 10.
    EXPECT_EQ(GetDeviceCaps(screen, NUMRESERVED), 20);
    EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE);
    const auto system = SystemPalette(screen);
    EXPECT_EQ(RGB(system[0].peRed, system[0].peGreen, system[0].peBlue), kBlack);
    EXPECT_EQ(RGB(system[255].peRed, system[255].peGreen, system[255].peBlue), kWhite);
    ReleaseDC(nullptr, screen);
}

TEST(Palettes, RealisingPlacesNewColoursAndCollapsesKnownOnes) {
    win32::TestSystem machine;
    SetDisplay(8);
    DisplayBitmap target(2, 1);
    // Black collapses onto the reserved black; the odd colour takes the first free entry;
    // a colour the system has, marked PC_NOCOLLAPSE, takes an entry of its own.
    const HPALETTE palette = MakePalette({{0, 0, 0, 0}, {1, 2, 3, 0}, {255, 255, 255, PC_NOCOLLAPSE}});
    // Selecting only attaches the palette to the DC; the system palette changes when it is
    // realised.
    SelectPalette(target.dc(), palette, FALSE);
    // The result counts the entries that were placed. Black was matched to an existing one, so two
    // of the three remain.
    EXPECT_EQ(RealizePalette(target.dc()), 2u);
    const auto system = SystemPalette(target.dc());
    EXPECT_EQ(RGB(system[10].peRed, system[10].peGreen, system[10].peBlue), RGB(1, 2, 3));
    EXPECT_EQ(RGB(system[11].peRed, system[11].peGreen, system[11].peBlue), kWhite);
    // The 8-bit bitmap's indices follow the system palette.
    SetPixel(target.dc(), 0, 0, RGB(1, 2, 3));
    EXPECT_EQ(target.bits()[0], 10);
    // Palette-relative colours name the DC's palette.
    SetPixel(target.dc(), 1, 0, PALETTEINDEX(1));
    EXPECT_EQ(GetPixel(target.dc(), 1, 0), RGB(1, 2, 3));
    // PALETTERGB picks the nearest entry of the DC's palette: (2, 2, 2) is at a squared distance
    // of 2 from (1, 2, 3) but 12 from black.
    SetPixel(target.dc(), 1, 0, PALETTERGB(2, 2, 2));
    EXPECT_EQ(GetPixel(target.dc(), 1, 0), RGB(1, 2, 3));
    // The stock palette replaces ours first, so that it is no longer selected when it is deleted.
    SelectPalette(target.dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST(Palettes, EntriesResizeAndNearestIndex) {
    win32::TestSystem machine;
    const HPALETTE palette = MakePalette({{255, 0, 0, 0}, {0, 0, 255, 0}});
    // The squared distance to blue is 10² + 55² = 3125, against 100025 to red.
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(10, 0, 200)), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(palette, PALETTERGB(200, 0, 10)), 0u);
    ASSERT_TRUE(ResizePalette(palette, 256));
    // Without a buffer the call returns the number of entries.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
    // The ones make sure that the zeros checked below were written by the call: entries added by
    // growing are black without flags.
    PALETTEENTRY added{1, 1, 1, 1};
    // Five entries are asked for, but only number 255 is left. The request is cut to one, which is
    // why a single PALETTEENTRY is enough room.
    EXPECT_EQ(GetPaletteEntries(palette, 255, 5, &added), 1u);
    EXPECT_EQ(added.peRed + added.peGreen + added.peBlue + added.peFlags, 0);
    EXPECT_FALSE(ResizePalette(palette, 0));
    WORD count = 0;
    // For a palette, GetObject gives just a WORD with the number of entries.
    EXPECT_EQ(GetObject(palette, sizeof count, &count), static_cast<int>(sizeof count));
    EXPECT_EQ(count, 256);
    EXPECT_EQ(GetObjectType(palette), static_cast<DWORD>(OBJ_PAL));
    // Makes ResizePalette fail on request, although 128 is a size it would otherwise accept.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["ResizePalette"] = 8; });
    EXPECT_FALSE(ResizePalette(palette, 128));
    DeleteObject(palette);
    // The handle is dead after DeleteObject, so the lookup has no index to return.
    EXPECT_EQ(GetNearestPaletteIndex(palette, 0), CLR_INVALID);
}

}  // namespace
