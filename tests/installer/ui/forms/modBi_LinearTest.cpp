// The wizard's pixel access to a picture box at every display depth.

#include <string>

#include "FormsFixture.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "installer/common/VbError.h"
#include "installer/ui/modBi_Linear.h"
#include "win32/Gdi.h"
#include "win32/Palettes.h"
#include "win32/SystemProfile.h"

namespace {

using installer::ui::GetBitmapPixels;
using installer::ui::PixelArray;
using installer::ui::PixelBGR;
using installer::ui::SetBitmapPixels;

constexpr COLORREF kCorner = RGB(0, 0, 255);  // exact at every depth the helpers read

class PixelsTest : public installertest::FormsFixture {
protected:
    // A box of 3 x 2 pixels (15 twips each), no border.
    PixelsTest() : form_("Pictures", 3000, 2000, forms::Units::Twips), box_(form_.AddPictureBox(0, 0, 45, 30)) {
        box_.SetBorder(false);
        form_.Show();
    }
    ~PixelsTest() override { form_.Unload(); }

    // A 5-5-5 display is described as 16 bits with rgb555 set, and GetBitmapPixels is expected to
    // report it as 15. Leaving the second argument out switches back from 5-5-5.
    void Display(int bits, bool rgb555 = false) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            p.colorBits = bits;
            p.rgb555 = rgb555;
        });
    }
    // The reference to an array fixes two rows of three at compile time, matching the box. Rows
    // come first, so a pixel is colors[y][x].
    void Paint(const COLORREF (&colors)[2][3]) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) SetPixel(box_.hDC(), x, y, colors[y][x]);
        }
    }
    COLORREF Shown(int x, int y) { return GetPixel(box_.hDC(), x, y); }

    forms::Form form_;
    forms::PictureBox& box_;
};

bool Same(const PixelBGR& a, const PixelBGR& b) { return a.Blue == b.Blue && a.Green == b.Green && a.Red == b.Red; }

struct DepthCase {
    const char* name;
    int colorBits;
    bool rgb555;
    int bitsPerPixel;  // as GetBitmapPixels reports it
    PixelBGR corner;   // kCorner in that depth's values
};

// The values stand in the order blue, green, red, so {255, 0, 0} is blue. Blue has five bits at
// depths 15 and 16, which makes full blue 31 there; the other depths give eight-bit values.
const DepthCase kDepths[] = {
    {"depth8", 8, false, 8, {255, 0, 0}},    {"depth15", 16, true, 15, {31, 0, 0}},
    {"depth16", 16, false, 16, {31, 0, 0}},  {"depth24", 24, false, 24, {255, 0, 0}},
    {"depth32", 32, false, 32, {255, 0, 0}},
};

TEST_F(PixelsTest, EveryDepthReadsAndWritesBackWhatTheBoxShows) {
    // Each channel is either 0 or 255, so that five bits per channel lose nothing and the same
    // colours can be expected at every depth.
    const COLORREF colors[2][3] = {{kCorner, RGB(255, 0, 0), RGB(0, 255, 0)},
                                   {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 0)}};
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(c.name);
        // The depth is set before painting, so that the box is drawn at the depth under test.
        Display(c.colorBits, c.rgb555);
        Paint(colors);
        PixelArray pixels;
        int bits = 0;
        GetBitmapPixels(box_, pixels, bits);
        EXPECT_EQ(bits, c.bitsPerPixel);
        // The size is asserted, not just expected, because the lines below index into the array.
        ASSERT_EQ(pixels.Width, 3);
        ASSERT_EQ(pixels.Height, 2);
        EXPECT_TRUE(Same(pixels.At(0, 0), c.corner));
        // The 5-5-5 test leaves the top-left pixel as it was.
        EXPECT_EQ(Shown(0, 0), kCorner);

        // Written back into a cleared box, the same pixels show the same picture.
        box_.Cls();
        SetBitmapPixels(box_, bits, pixels);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) EXPECT_EQ(Shown(x, y), colors[y][x]) << x << "," << y;
        }
        // The second read goes into a fresh array, so the raw values are compared too and not only
        // what the box shows.
        PixelArray again;
        GetBitmapPixels(box_, again, bits);
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(Same(again.Pixels[i], pixels.Pixels[i])) << i;
    }
}

TEST_F(PixelsTest, ValuesBeyondTheDepthAreClamped) {
    Display(16, true);
    // Green 40 and red 200 do not fit into five bits. Cutting off the upper bits would turn both
    // into 8, so reading 31 proves that they are clamped.
    PixelArray pixels{3, 2, std::vector<PixelBGR>(6, PixelBGR{0, 40, 200})};
    SetBitmapPixels(box_, 15, pixels);
    PixelArray read;
    int bits = 0;
    GetBitmapPixels(box_, read, bits);
    EXPECT_EQ(read.At(2, 1).Green, 31);  // green 40 is stored as 31
    EXPECT_EQ(read.At(2, 1).Red, 31);

    Display(16);
    // At 5-6-5 green has six bits and goes up to 63, the others up to 31. Masking would give 35
    // and 3 for a 99.
    pixels.Pixels.assign(6, PixelBGR{99, 99, 99});
    SetBitmapPixels(box_, 16, pixels);
    GetBitmapPixels(box_, read, bits);
    EXPECT_TRUE(Same(read.At(1, 1), PixelBGR{31, 63, 31}));
}

TEST_F(PixelsTest, OddWidthRowsAtTwentyFourBitsKeepTheSecondRowInPlace) {
    // Three pixels take 9 bytes; rows of 10 keep row two where the bitmap expects it.
    Display(24);
    PixelArray pixels{3, 2, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}}};
    SetBitmapPixels(box_, 24, pixels);
    // Pixel (0, 1) is the fourth entry, {10, 11, 12}, and blue comes first, hence RGB(12, 11, 10).
    // Without the padding byte the second row would start one byte off and its channels would be
    // mixed up.
    EXPECT_EQ(Shown(0, 1), RGB(12, 11, 10));
    EXPECT_EQ(Shown(2, 1), RGB(18, 17, 16));
}

TEST_F(PixelsTest, OtherDepthsRaiseTheBitsPerPixelError) {
    // Reading takes the depth from the display, so the unsupported one is set there; writing takes
    // it as an argument, hence the 12 passed further down.
    Display(4);
    PixelArray pixels;
    int bits = 0;
    try {
        GetBitmapPixels(box_, pixels, bits);
        FAIL() << "no error";
    } catch (const installer::VbError& error) {
        // The number is vbObjectError, 0x80040000, plus 1001. The literal is too large for a
        // signed 32-bit value, so it is cast to compare with Number.
        EXPECT_EQ(error.Number, static_cast<std::int32_t>(0x800403E9));
        EXPECT_EQ(error.Source, "DDBHelper.GetBitmapPixels");
        EXPECT_EQ(error.Description, "Invalid number of bits per pixel: 4");
    }
    try {
        SetBitmapPixels(box_, 12, pixels);
        FAIL() << "no error";
    } catch (const installer::VbError& error) {
        EXPECT_EQ(error.Number, static_cast<std::int32_t>(0x800403E9));
        EXPECT_EQ(error.Source, "DDBHelper.GetBitmapPixels");
        EXPECT_EQ(error.Description, "Invalid number of bits per pixel: 12");
    }
}

// Reading at 256 colours has a side effect on the box: its palette is made equal to the system
// palette.
TEST_F(PixelsTest, At256ColoursThePicturePaletteBecomesTheSystemPalette) {
    Display(8);
    PixelArray pixels;
    int bits = 0;
    GetBitmapPixels(box_, pixels, bits);
    PALETTEENTRY picture[256] = {};
    PALETTEENTRY system[256] = {};
    ASSERT_EQ(GetPaletteEntries(box_.Palette(), 0, 256, picture), 256u);
    ASSERT_EQ(GetSystemPaletteEntries(box_.hDC(), 0, 256, system), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(RGB(picture[i].peRed, picture[i].peGreen, picture[i].peBlue),
                  RGB(system[i].peRed, system[i].peGreen, system[i].peBlue))
            << i;
        // The first ten and last ten entries are the static system colours and carry no flag. The
        // 236 between them are marked PC_NOCOLLAPSE, so that Windows gives each an entry of its
        // own instead of matching it to an existing colour.
        EXPECT_EQ(picture[i].peFlags, i >= 10 && i < 246 ? PC_NOCOLLAPSE : 0) << i;
    }
}

TEST_F(PixelsTest, APaletteThatCannotBeResizedRaisesTheMatchError) {
    Display(8);
    // The failure is injected by the name of the API call, which makes matching the palette fail
    // in the middle of a read.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["ResizePalette"] = 8; });
    PixelArray pixels;
    int bits = 0;
    try {
        GetBitmapPixels(box_, pixels, bits);
        FAIL() << "no error";
    } catch (const installer::VbError& error) {
        // vbObjectError plus 1002, one above the error for an unsupported depth, so a caller can
        // tell the two apart.
        EXPECT_EQ(error.Number, static_cast<std::int32_t>(0x800403EA));
        EXPECT_EQ(error.Source, "DDBHelper.MatchColorPalette");
        EXPECT_EQ(error.Description, "Error matching bitmap palette");
    }
}

}  // namespace
