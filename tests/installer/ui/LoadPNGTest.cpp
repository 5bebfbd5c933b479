/*
 * Loads small PNGs through LoadPNG into picture boxes backed by real device contexts, then checks
 * the pixels, the box size and the counts of clears and kept pictures. TestPictureBox stands in
 * for the form's control: it measures in twips, draws into a bitmap in a memory DC and replaces
 * that bitmap whenever its size changes. The tests set the target box, background and flags first
 * and call OpenPNGfromBytes last. Most images are built from chunks so that a single pixel or a
 * missing chunk decides the result.
 */
#include "installer/ui/LoadPNG.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BitWriter.h"
#include "PngPeer.h"
#include "ZlibPeer.h"
#include "win32/Canvas.h"
#include "win32/Gdi.h"
#include "win32/Dialogs.h"
#include "win32/MessageBox.h"
#include "win32/TestDriver.h"

namespace installer::ui {
namespace {

using test::Blend;
using test::Bytes;
using test::Chunk;
using test::HeaderChunk;
using test::PngFromChunks;

// The horizontal value serves for heights too, so the tests rely on both directions having the
// same scale.
int TwipsPerPixel() { return CBitmap::PixelsToTwips(1, 1).width; }

// A picture box over a memory DC: sizes in twips, an optional border, a back
// colour that Cls paints, and a record of the kept picture.
class TestPictureBox : public PictureBox {
public:
    // The DC must exist before Resize, which selects a bitmap into it, and the bitmap before Cls
    // paints. This Cls counts as the first clear, so a box that was never loaded into has clears
    // == 1.
    TestPictureBox(int widthPx, int heightPx, COLORREF back, int borderPx = 0)
        : back_(back), borderTwips_(borderPx * TwipsPerPixel()) {
        dc_ = CreateCompatibleDC(nullptr);
        Resize(widthPx * TwipsPerPixel(), heightPx * TwipsPerPixel());
        Cls();
    }
    ~TestPictureBox() override {
        // GDI does not delete a bitmap that is still selected into a DC, so the DC's first bitmap
        // goes back in before the box's own is deleted.
        SelectObject(dc_, original_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC hDC() override { return dc_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetWidth(int twips) override { Resize(twips, height_); }
    void SetHeight(int twips) override { Resize(width_, twips); }
    // The border lies on both sides, so a width of 14 pixels with a border of 2 leaves 10 inside.
    int ScaleWidth() const override { return width_ - 2 * borderTwips_; }
    int ScaleHeight() const override { return height_ - 2 * borderTwips_; }
    void Cls() override {
        ++clears;
        HBRUSH brush = CreateSolidBrush(back_);
        const RECT all{0, 0, PixelWidth(), PixelHeight()};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    void KeepImageAsPicture() override { ++keeps; }

    COLORREF Pixel(int x, int y) { return win32::DcCanvas(dc_)->Pixel(x, y); }
    void Paint(int x, int y, COLORREF c) { SetPixel(dc_, x, y, c); }
    int PixelWidth() const { return width_ / TwipsPerPixel(); }
    int PixelHeight() const { return height_ / TwipsPerPixel(); }

    int clears = 0;
    int keeps = 0;

private:
    // The drawing keeps its top-left part, as a picture box's image does.
    void Resize(int widthTwips, int heightTwips) {
        width_ = widthTwips;
        height_ = heightTwips;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        // CreateDIBSection fails for an empty bitmap, so a box of zero size still gets one pixel.
        info.bmiHeader.biWidth = std::max(1, PixelWidth());
        // A negative height makes the bitmap top-down, with row 0 at the top.
        info.bmiHeader.biHeight = -std::max(1, PixelHeight());
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP next = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC copy = CreateCompatibleDC(dc_);
        HGDIOBJ before = SelectObject(copy, next);
        const RECT all{0, 0, PixelWidth(), PixelHeight()};
        HBRUSH brush = CreateSolidBrush(back_);
        // Fills before copying the old drawing, so that the area a larger box gains shows the back
        // colour; the test of the narrow background depends on it.
        FillRect(copy, &all, brush);
        DeleteObject(brush);
        if (bitmap_ != nullptr) BitBlt(copy, 0, 0, PixelWidth(), PixelHeight(), dc_, 0, 0, SRCCOPY);
        // A bitmap can be selected into only one DC at a time, so it must leave copy before dc_
        // can take it.
        SelectObject(copy, before);
        DeleteDC(copy);
        HGDIOBJ previous = SelectObject(dc_, next);
        // The first call gets the DC's own bitmap back and keeps it for the destructor. Later
        // calls get the box's former bitmap, which is no longer selected and can be deleted.
        if (bitmap_ == nullptr) {
            original_ = previous;
        } else {
            DeleteObject(bitmap_);
        }
        bitmap_ = next;
    }

    COLORREF back_;
    int borderTwips_;
    int width_ = 0;
    int height_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
};

struct LoadPNGTest : ::testing::Test {
    // The message box test counts the boxes shown, so each test starts from reset modal state.
    void SetUp() override { win32test::ResetModals(); }
};

TEST_F(LoadPNGTest, DrawsAnIconBlendedOverItsOwnBox) {
    // As the question form does: PicBox and BackgroundPicture are the same box.
    test::PngSpec spec;
    spec.width = spec.height = 48;
    const Bytes png = test::WritePng(spec);
    const test::PeerImage peer = test::ReadWithLibpng(png, false);
    const COLORREF back = RGB(236, 233, 216);
    // Larger than the 48 by 48 icon in both directions, so the load has to shrink the box.
    TestPictureBox box(60, 50, back);

    LoadPNG loader;
    loader.SetPicBox(&box);
    loader.SetBackgroundPicture(&box);
    loader.SetAlpha(true);
    loader.SetTrans(true);
    loader.OpenPNGfromBytes(png);

    EXPECT_EQ(loader.ErrorNumber(), 0);
    EXPECT_EQ(box.Width(), 48 * TwipsPerPixel());
    EXPECT_EQ(box.Height(), 48 * TwipsPerPixel());
    EXPECT_EQ(box.keeps, 1);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // The peer image holds four samples per pixel, with alpha last, in rows without
            // padding.
            const std::uint8_t* s = &peer.samples[(y * 48 + x) * 4];
            const COLORREF want = RGB(Blend(s[0], GetRValue(back), s[3]), Blend(s[1], GetGValue(back), s[3]),
                                      Blend(s[2], GetBValue(back), s[3]));
            ASSERT_EQ(box.Pixel(x, y), want) << x << "," << y;
        }
    }
}

TEST_F(LoadPNGTest, TransparentPixelsShowExactlyTheBackgroundUnderThem) {
    // Two pixels: fully transparent over a marked background pixel, fully opaque.
    const Bytes rows = {0, 1, 2, 3, 0, 200, 100, 50, 255};
    const Bytes png = PngFromChunks({HeaderChunk(2, 1, 8, 6), Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))});
    TestPictureBox background(10, 10, RGB(0, 0, 255));
    background.Paint(3, 4, RGB(7, 8, 9));
    TestPictureBox box(10, 10, RGB(255, 255, 255));
    LoadPNG loader;
    loader.SetPicBox(&box);
    loader.SetBackgroundPicture(&background);
    loader.SetAlpha(true);
    // The offset applies to the box and to the background alike: the image's first pixel lands at
    // (3, 4) and must show the marked pixel there, not its own colour 1, 2, 3.
    loader.SetToBkgrnd(1, 3, 4);  // the box keeps its size, so the image lies inside
    loader.OpenPNGfromBytes(png);
    EXPECT_EQ(box.Pixel(3, 4), RGB(7, 8, 9));
    EXPECT_EQ(box.Pixel(4, 4), RGB(200, 100, 50));
}

TEST_F(LoadPNGTest, NarrowBackgroundPictureIsWidenedBeforeItsPixelsAreTaken) {
    // A filter byte and 20 pixels of zeros, all fully transparent, so the box shows nothing but
    // background.
    const Bytes rows(1 + 20 * 4, 0);
    const Bytes png = PngFromChunks({HeaderChunk(20, 1, 8, 6), Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))});
    TestPictureBox background(5, 5, RGB(1, 2, 3));
    TestPictureBox box(5, 5, RGB(0, 0, 0));
    LoadPNG loader;
    loader.SetPicBox(&box);
    loader.SetBackgroundPicture(&background);
    loader.SetAlpha(true);
    loader.OpenPNGfromBytes(png);
    EXPECT_EQ(background.Width(), 20 * TwipsPerPixel() + 100);
    EXPECT_EQ(background.Height(), 5 * TwipsPerPixel()) << "tall enough already";
    // Pixel 19 lies outside the 5 pixels the background started with, so it has the right colour
    // only if the background grew before it was read.
    EXPECT_EQ(box.Pixel(19, 0), RGB(1, 2, 3));
}

TEST_F(LoadPNGTest, WithoutBackgroundPictureTheOwnColourOrBkgdFills) {
    const Bytes rows = {0, 9, 9, 9, 0};
    // An own colour of 0 counts as not set, so the second round falls back to bKGD. Its samples
    // are 16 bits with the high byte first: 0, 70 is 70.
    for (COLORREF own : {RGB(40, 50, 60), COLORREF{0}}) {
        const Bytes png = PngFromChunks({HeaderChunk(1, 1, 8, 6), Chunk("bKGD", {0, 70, 0, 80, 0, 90}),
                                         Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))});
        TestPictureBox box(4, 4, RGB(0, 0, 0));
        LoadPNG loader;
        loader.SetPicBox(&box);
        loader.SetAlpha(true);
        loader.SetOwnBkgndColor(0, own);
        loader.OpenPNGfromBytes(png);
        EXPECT_EQ(box.Pixel(0, 0), own != 0 ? own : RGB(70, 80, 90));
    }
}

TEST_F(LoadPNGTest, BorderedBoxGrowsSoThatItsInsideHoldsTheImage) {
    const Bytes rows(1 + 10 * 3, 0);
    const Bytes png = PngFromChunks({HeaderChunk(10, 1, 8, 2), Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))});
    // Starts at 30 pixels with a border of 2 on each side. For an inside of 10 by 1 the outside
    // must end at 14 by 5.
    TestPictureBox box(30, 30, RGB(0, 0, 0), 2);
    LoadPNG loader;
    loader.SetPicBox(&box);
    loader.OpenPNGfromBytes(png);
    EXPECT_EQ(box.ScaleWidth(), 10 * TwipsPerPixel());
    EXPECT_EQ(box.ScaleHeight(), 1 * TwipsPerPixel());
}

TEST_F(LoadPNGTest, KeepSizeFlagLeavesTheBoxSize) {
    const Bytes rows(1 + 10 * 3, 0);
    const Bytes png = PngFromChunks({HeaderChunk(10, 1, 8, 2), Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))});
    TestPictureBox box(30, 30, RGB(0, 0, 0));
    LoadPNG loader;
    loader.SetPicBox(&box);
    // The 1 keeps the box at 30 pixels although the image is only 10 wide; the zeros put the image
    // in the corner.
    loader.SetToBkgrnd(1, 0, 0);
    loader.OpenPNGfromBytes(png);
    EXPECT_EQ(box.Width(), 30 * TwipsPerPixel());
}

TEST_F(LoadPNGTest, PaletteWithoutTrnsOnlyClearsAndSizesTheBox) {
    const Bytes rows = {0, 0, 1};
    const Bytes png = PngFromChunks({HeaderChunk(2, 1, 8, 3), Chunk("PLTE", {255, 0, 0, 0, 255, 0}),
                                     Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))});
    TestPictureBox box(8, 8, RGB(9, 9, 9));
    // Marks a pixel that the image covers. Afterwards it must show the back colour: not the mark,
    // so the box was cleared, and not the palette's red, so nothing was drawn.
    box.Paint(0, 0, RGB(1, 1, 1));
    LoadPNG loader;
    loader.SetPicBox(&box);
    loader.SetTrans(true);
    loader.OpenPNGfromBytes(png);
    EXPECT_EQ(box.Width(), 2 * TwipsPerPixel());
    EXPECT_EQ(box.Pixel(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(box.keeps, 1);
}

TEST_F(LoadPNGTest, FailuresLeaveTheBoxAsItWas) {
    // Too short for the 8-byte PNG signature, so loading must end before the box is cleared or
    // resized.
    const Bytes bad = {1, 2, 3, 4};
    TestPictureBox box(8, 8, RGB(9, 9, 9));
    box.Paint(0, 0, RGB(1, 1, 1));
    LoadPNG loader;
    loader.SetPicBox(&box);
    loader.OpenPNGfromBytes(bad);
    EXPECT_EQ(loader.ErrorNumber(), kPngNoSignature);
    EXPECT_EQ(box.clears, 1) << "only the constructor's";
    EXPECT_EQ(box.Width(), 8 * TwipsPerPixel());
    EXPECT_EQ(box.Pixel(0, 0), RGB(1, 1, 1));
    EXPECT_EQ(box.keeps, 0);
}

TEST_F(LoadPNGTest, TableFailureShowsTheMessageBoxAndDrawsNothing) {
    // Goes into IDAT as it is, since it already has its zlib header.
    const Bytes deflate = test::ZlibStreamWithTreeError();
    const Bytes png = PngFromChunks({HeaderChunk(1, 1, 8, 6), Chunk("IDAT", deflate)});
    TestPictureBox box(8, 8, RGB(9, 9, 9));
    LoadPNG loader;
    loader.SetPicBox(&box);
    // The answer is set before the load because the message box opens inside OpenPNGfromBytes,
    // which returns only after it is closed.
    win32test::AnswerMessageBox(IDOK);
    loader.OpenPNGfromBytes(png);
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.text, "Error in tree creation (Static)");
    // The low four bits of the type hold the button set; the mask leaves out icon and other flags.
    EXPECT_EQ(boxes[0].request.type & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(box.keeps, 0);
}

}  // namespace
}  // namespace installer::ui
