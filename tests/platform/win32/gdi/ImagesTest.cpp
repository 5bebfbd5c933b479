// Bitmaps and icons from the resource registry and from files; drawing icons.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "TestFiles.h"
#include "win32/Resources.h"

namespace {

using namespace gditest;

// Loads bitmaps and icons from the resource registry, from a file and from the system set, then
// reads pixels back to check what was loaded or drawn. The registry is shared by the whole
// process, so the fixture empties it after every test, even one stopped by a failed assertion;
// that is why tests can reuse a number such as 139. Bitmaps returned by a load belong to the test
// and must be deleted. Icons from LoadIcon are shared and outlive DestroyIcon, while copied or
// newly created ones do not.
class Images : public testing::Test {
protected:
    void TearDown() override { win32::ClearResources(); }
};

TEST_F(Images, LoadBitmapFromTheRegistry) {
    win32::RegisterBitmap(win32::BitmapResource{139, 2, 2, {kRed, kGreen, kBlue, kBlack}});
    HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(139));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 2);
    MemoryCanvas canvas(4, 4);
    // The pixel list runs row by row from the top, so green (index 1) sits at (1, 0) and blue
    // (index 2) at (0, 1). Shown at (1, 1), they land at (2, 1) and (1, 2).
    canvas.show(bitmap, 1, 1, 2, 2);
    EXPECT_EQ(canvas.at(2, 1), kGreen);
    EXPECT_EQ(canvas.at(1, 2), kBlue);
    DeleteObject(bitmap);
    // Number 140 was not registered, so the load must fail instead of returning some other bitmap.
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(140)), nullptr);
}

// Draws into bitmap through a memory DC, as a program draws into a loaded picture.
void DrawThroughDc(HBITMAP bitmap, void (*draw)(HDC)) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    // The bitmap has to leave the DC before the caller loads, reads or deletes it further; a
    // bitmap still selected is not free for another DC.
    SelectObject(dc, old);
    DeleteDC(dc);
}

// A loaded bitmap is the program's own: drawing into it changes neither the resource
// nor another load of it, whichever way the drawing goes in.
TEST_F(Images, DrawingIntoALoadedBitmapLeavesTheResourceAlone) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*draw)(HBITMAP bitmap);
    };
    const Case cases[] = {
        {"SetPixel", [](HBITMAP b) { DrawThroughDc(b, [](HDC dc) { SetPixel(dc, 0, 0, kBlack); }); }},
        {"FillRect",
         [](HBITMAP b) {
             DrawThroughDc(b, [](HDC dc) {
                 const RECT all{0, 0, 2, 2};
                 FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
             });
         }},
        {"SetBitmapBits",
         [](HBITMAP b) {
             // Four bytes for each of the 2 x 2 pixels make 16, so one call overwrites the whole
             // bitmap.
             const std::uint8_t black[16] = {};
             SetBitmapBits(b, sizeof black, black);
         }},
    };
    const std::vector<COLORREF> picture = {kRed, kGreen, kBlue, kWhite};
    win32::RegisterBitmap(win32::BitmapResource{139, 2, 2, picture});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both loads come before the drawing. The second would show pixels shared between handles,
        // the registry entry would show a write to the resource, and the load made afterwards
        // would show a damaged source.
        HBITMAP drawn = LoadBitmap(nullptr, MAKEINTRESOURCE(139));
        HBITMAP other = LoadBitmap(nullptr, MAKEINTRESOURCE(139));
        ASSERT_NE(drawn, nullptr);
        c.draw(drawn);
        EXPECT_EQ(win32::BitmapCanvas(drawn)->Pixel(0, 0), kBlack);
        EXPECT_EQ(win32::BitmapCanvas(other)->Pixels(), picture);
        EXPECT_EQ(win32::FindBitmap(139)->pixels, picture);
        HBITMAP later = LoadBitmap(nullptr, MAKEINTRESOURCE(139));
        EXPECT_EQ(win32::BitmapCanvas(later)->Pixels(), picture);
        // Every load gave a handle of its own, so all three are deleted in each round, before the
        // next way of drawing starts from the same untouched resource.
        for (HBITMAP b : {drawn, other, later}) DeleteObject(b);
    }
}

// A bitmap registered as a drawing is drawn when its pixels are first read, once,
// however often it is loaded; its size is known before.
TEST_F(Images, ADrawnBitmapIsDrawnWhenFirstShown) {
    static int drawings = 0;
    // The counter is static so that the lambda can reach it without a capture. It is reset here
    // because a repeated run in the same process would otherwise start from the old count.
    drawings = 0;
    win32::RegisterBitmap(160, 2, 2, [] {
        ++drawings;
        return std::vector<COLORREF>{kRed, kGreen, kBlue};  // one short: filled up with white
    });
    HBITMAP first = LoadBitmap(nullptr, MAKEINTRESOURCE(160));
    HBITMAP second = LoadBitmap(nullptr, MAKEINTRESOURCE(160));
    ASSERT_NE(first, nullptr);
    BITMAP info{};
    // Asking for the size must not run the drawing; the count is checked after this and before
    // anything reads a pixel.
    GetObject(first, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(drawings, 0);
    for (HBITMAP shown : {first, second}) {
        // A black ground makes the white check meaningful: (1, 1) is the fourth pixel, the one the
        // drawing left out, and white there can only have come from the bitmap.
        MemoryCanvas canvas(2, 2, kBlack);
        canvas.show(shown, 0, 0, 2, 2);
        EXPECT_EQ(canvas.at(1, 0), kGreen);
        EXPECT_EQ(canvas.at(1, 1), kWhite);
    }
    // Two handles were shown but the drawing ran once, so both loads use the same result.
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(win32::FindBitmap(160)->pixels, (std::vector<COLORREF>{kRed, kGreen, kBlue, kWhite}));
    // Looking up the resource and reading its pixels must not draw again either.
    EXPECT_EQ(drawings, 1);
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(Images, LoadImageScalesAndRefusesBrokenResources) {
    win32::RegisterBitmap(win32::BitmapResource{150, 1, 1, {kRed}});
    // Scaling to 3 x 2 spreads the single red pixel over the whole result, hence six red pixels
    // below.
    HBITMAP scaled = static_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(150), IMAGE_BITMAP, 3, 2, 0));
    ASSERT_NE(scaled, nullptr);
    const win32::Canvas* pixels = win32::BitmapCanvas(scaled);
    EXPECT_EQ(pixels->Width(), 3);
    EXPECT_EQ(win32::CountPixels(*pixels, RECT{0, 0, 3, 2}, kRed), 6);
    DeleteObject(scaled);
    win32::RegisterBitmap(win32::BitmapResource{151, 4, 4, {kRed}});  // too few pixels
    // A 4 x 4 bitmap needs 16 pixels and this one has a single one. Pixels given directly are
    // refused when short, unlike those of a bitmap registered as a drawing, which are filled up.
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(151)), nullptr);
}

TEST_F(Images, LoadImageReadsABmpFile) {
    const fenlo_test::TemporaryFolder folder("gdi-images");
    const auto path = folder / "two-pixels.bmp";
    {
        // 2 x 1, 24 bpp, bottom-up: red then green, padded to 8 bytes.
        std::vector<std::uint8_t> file = {'B', 'M', 62, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0, 0, 40,  0, 0,   0, 2, 0, 0,
                                          0,   1,   0,  0, 0, 1, 0, 24, 0, 0, 0,  0, 0, 8, 0,   0, 0,   0, 0, 0, 0,
                                          0,   0,   0,  0, 0, 0, 0, 0,  0, 0, 0,  0, 0, 0, 255, 0, 255, 0, 0, 0};
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadImage opens the file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    }
    // Zero for width and height, without a default-size flag, asks for the picture's own size.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(win32::BitmapCanvas(bitmap)->Pixel(0, 0), kRed);
    EXPECT_EQ(win32::BitmapCanvas(bitmap)->Pixel(1, 0), kGreen);
    DeleteObject(bitmap);
    // Cut short: refused.
    std::filesystem::resize_file(path, 60);
    // The file goes from 62 to 60 bytes. Both pixels are still complete and just the row's two
    // padding bytes are gone, yet the load must fail.
    EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    std::filesystem::remove(path);
    EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    // A folder named as the file: refused as one that cannot be read.
    EXPECT_EQ(LoadImage(nullptr, folder.Path().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

TEST_F(Images, IconsDrawThroughTheirMask) {
    // 2 x 1: the left pixel is red, the right one transparent.
    win32::RegisterIcon(win32::IconResource{211, 2, 1, {kRed, kGreen}, {0, 1}});
    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(211));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(211)), icon);  // shared
    MemoryCanvas canvas(4, 1, kBlue);
    // The icon covers x = 1 and x = 2. The masked pixel is green in the colour data, so blue at
    // (2, 0) shows that the mask kept it from being drawn.
    ASSERT_TRUE(DrawIcon(canvas.dc(), 1, 0, icon));
    EXPECT_EQ(canvas.at(1, 0), kRed);
    EXPECT_EQ(canvas.at(2, 0), kBlue);
    EXPECT_TRUE(DestroyIcon(icon));  // shared icons stay
    // Stretched to four pixels wide, each icon pixel covers two: x = 0 and 1 turn red, x = 2 and 3
    // keep the ground. That this draws at all shows the handle survived DestroyIcon.
    EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 4, 1, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.at(0, 0), kRed);
    EXPECT_EQ(canvas.at(3, 0), kBlue);
}

TEST_F(Images, CopiedIconsAreDestroyedForGood) {
    HICON copy = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
    ASSERT_NE(copy, nullptr);
    // A copy is the caller's own, so destroying it really ends it, although the icon it came from
    // is shared. The second destroy and the drawing must then fail.
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_FALSE(DestroyIcon(copy));
    MemoryCanvas canvas(2, 2);
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, copy));
}

TEST_F(Images, SystemIconsHaveTransparentCorners) {
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        HICON icon = LoadIcon(nullptr, id);
        ASSERT_NE(icon, nullptr);
        MemoryCanvas canvas(32, 32, kGreen);
        DrawIcon(canvas.dc(), 0, 0, icon);
        EXPECT_EQ(canvas.at(0, 31), kGreen);
        // The canvas has 1024 pixels and more than 200 must have changed, so an icon that draws
        // nothing, or next to nothing, fails.
        EXPECT_GT(32 * 32 - canvas.count(kGreen), 200);
    }
}

TEST_F(Images, IconInfoRoundTrip) {
    HBITMAP color = CreateBitmap(2, 1, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, nullptr);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, color);
        SetPixel(dc, 0, 0, kRed);
        // Selecting the mask pushes the colour bitmap out of the DC, so the one saved object is
        // enough to free both bitmaps at the end.
        SelectObject(dc, mask);
        SetPixel(dc, 1, 0, kWhite);  // right pixel transparent
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    // The icon keeps its own copies, so the two source bitmaps can go before it is used.
    DeleteObject(color);
    DeleteObject(mask);
    ASSERT_NE(icon, nullptr);
    ICONINFO back{};
    ASSERT_TRUE(GetIconInfo(icon, &back));
    EXPECT_EQ(win32::BitmapCanvas(back.hbmColor)->Pixel(0, 0), kRed);
    EXPECT_EQ(win32::BitmapCanvas(back.hbmMask)->Pixel(1, 0), kWhite);
    // GetIconInfo creates new bitmaps for the caller, who has to delete them; the icon still draws
    // afterwards.
    DeleteObject(back.hbmColor);
    DeleteObject(back.hbmMask);
    MemoryCanvas canvas(2, 1, kBlue);
    DrawIcon(canvas.dc(), 0, 0, icon);
    EXPECT_EQ(canvas.at(0, 0), kRed);
    EXPECT_EQ(canvas.at(1, 0), kBlue);
    DestroyIcon(icon);
}

}  // namespace
