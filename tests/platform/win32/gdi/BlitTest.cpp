// BitBlt, StretchBlt, PatBlt and TransparentBlt between memory DCs.

#include <gtest/gtest.h>

#include "GdiTestSupport.h"

namespace {

using namespace gditest;

// Each case gets two fresh canvases, so no result feeds into the next. The expected colours come
// from the same bitwise arithmetic on the COLORREF values: SRCAND gives 0xF0 & 0x3C = 0x30, 0x0F &
// 0x3C = 0x0C and 0x55 & 0xFF = 0x55. The complements are masked with 0xFFFFFF because ~ also sets
// the top byte, which a colour read back does not have.
TEST(Blit, RasterOperations) {
    const COLORREF src = RGB(0xF0, 0x0F, 0x55), dst = RGB(0x3C, 0x3C, 0xFF);
    const struct {
        const char* name;
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, src},
        {"SRCAND", SRCAND, src & dst},
        {"SRCPAINT", SRCPAINT, src | dst},
        {"SRCINVERT", SRCINVERT, src ^ dst},
        {"NOTSRCCOPY", NOTSRCCOPY, ~src & 0xFFFFFF},
        {"DSTINVERT", DSTINVERT, ~dst & 0xFFFFFF},
        {"SRCERASE", SRCERASE, src & ~dst & 0xFFFFFF},
        {"BLACKNESS", BLACKNESS, RGB(0, 0, 0)},
        {"WHITENESS", WHITENESS, RGB(255, 255, 255)},
        {"PATCOPY", PATCOPY, kGreen},
        {"PATINVERT", PATINVERT, kGreen ^ dst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas from(4, 4, src), to(4, 4, dst);
        // PATCOPY and PATINVERT take their pattern from the brush in the destination DC; the other
        // operations ignore it.
        Selected brush(to.dc(), CreateSolidBrush(kGreen));
        ASSERT_TRUE(BitBlt(to.dc(), 0, 0, 4, 4, from.dc(), 0, 0, c.rop));
        EXPECT_EQ(to.at(2, 2), c.expected);
    }
}

TEST(Blit, CopiesTheRightPartToTheRightPlace) {
    MemoryCanvas from(10, 10), to(10, 10);
    SetPixel(from.dc(), 3, 4, kRed);
    // The red pixel (3, 4) is one right of and one below the source corner (2, 3), so it lands at
    // (6 + 1, 1 + 1).
    ASSERT_TRUE(BitBlt(to.dc(), 6, 1, 3, 3, from.dc(), 2, 3, SRCCOPY));
    EXPECT_EQ(to.at(7, 2), kRed);
    EXPECT_EQ(to.count(kRed), 1);
    EXPECT_FALSE(BitBlt(to.dc(), 0, 0, 3, 3, nullptr, 0, 0, SRCCOPY));  // needs a source
}

TEST(Blit, OverlappingCopyWithinOneCanvas) {
    MemoryCanvas canvas(10, 1);
    for (int x = 0; x < 5; ++x) SetPixel(canvas.dc(), x, 0, RGB(x * 10, 0, 0));
    // Columns 2 to 4 are both source and destination. A plain left-to-right copy would read them
    // after overwriting them and give 0, 10, 0, 10, 0 instead of 0, 10, 20, 30, 40.
    BitBlt(canvas.dc(), 2, 0, 5, 1, canvas.dc(), 0, 0, SRCCOPY);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(canvas.at(x + 2, 0), RGB(x * 10, 0, 0)) << x;
}

TEST(Blit, StretchByNearestPixelAndMirror) {
    MemoryCanvas from(2, 1), to(4, 2);
    SetPixel(from.dc(), 0, 0, kRed);
    SetPixel(from.dc(), 1, 0, kBlue);
    ASSERT_TRUE(StretchBlt(to.dc(), 0, 0, 4, 2, from.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(to.picture(kRed), "##??\n##??\n");
    // A negative width runs leftwards from x = 4, so the same columns 0 to 3 are covered, but
    // mirrored.
    ASSERT_TRUE(StretchBlt(to.dc(), 4, 0, -4, 2, from.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(to.picture(kRed), "??##\n??##\n");
}

TEST(Blit, PatBltUsesTheSelectedBrush) {
    MemoryCanvas canvas(6, 6);
    Selected brush(canvas.dc(), CreateSolidBrush(kBlue));
    ASSERT_TRUE(PatBlt(canvas.dc(), 1, 1, 3, 2, PATCOPY));
    EXPECT_EQ(canvas.count(kBlue), 6);
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 1, 1, SRCCOPY));  // no source in a PatBlt
}

TEST(Blit, MonochromeSourceTakesTheDestinationColours) {
    // White source pixels become the destination's background colour, black ones its text colour.
    HDC monoDc = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    // Only the first pixel is painted; the check at (1, 0) relies on the second one being black
    // from the start.
    SetPixel(monoDc, 0, 0, kWhite);
    MemoryCanvas to(2, 1);
    SetTextColor(to.dc(), kRed);
    SetBkColor(to.dc(), kGreen);
    BitBlt(to.dc(), 0, 0, 2, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(to.at(0, 0), kGreen);
    EXPECT_EQ(to.at(1, 0), kRed);
    // And back: source pixels of the source's background colour become white.
    MemoryCanvas colour(2, 1);
    SetPixel(colour.dc(), 0, 0, kBlue);
    // The second pixel is the canvas's white, yet it turns black below: only a match with the
    // source DC's background colour counts, not brightness.
    SetBkColor(colour.dc(), kBlue);
    BitBlt(monoDc, 0, 0, 2, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(monoDc, 1, 0), kBlack);
    // A bitmap cannot be deleted while a DC has it selected, so the old one goes back first.
    SelectObject(monoDc, old);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

TEST(Blit, TransparentBltSkipsTheKeyColour) {
    MemoryCanvas from(3, 1, kGreen), to(3, 1, kBlue);
    SetPixel(from.dc(), 1, 0, kRed);
    ASSERT_TRUE(TransparentBlt(to.dc(), 0, 0, 3, 1, from.dc(), 0, 0, 3, 1, kGreen));
    EXPECT_EQ(to.at(0, 0), kBlue);
    EXPECT_EQ(to.at(1, 0), kRed);
}

TEST(Blit, ClippedToTheDestination) {
    MemoryCanvas from(10, 10, kRed), to(10, 10);
    IntersectClipRect(to.dc(), 0, 0, 5, 5);
    // The destination's (0, 0) reads source pixel (3, 3), and the clip ends at (4, 4), which reads
    // (7, 7). That is inside the source, so all 5 x 5 pixels turn red.
    BitBlt(to.dc(), -3, -3, 20, 20, from.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(to.count(kRed), 25);
}

}  // namespace
