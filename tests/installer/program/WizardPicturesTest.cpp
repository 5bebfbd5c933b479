// The wizard's pictures: each style's own, the picture files a definition names, the
// fallback when its photograph does not load, and the photograph enlarged smoothly for
// the larger layouts at every display depth the pixel helpers read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "WizardFixture.h"
#include "forms/Picture.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/Wizard2Image.h"
#include "installer/ui/WizardBitmaps.h"
#include "win32/Gdi.h"
#include "win32/Resources.h"
#include "win32/SystemProfile.h"

// Named, so that its helpers stay apart from other files' in a unity batch.
namespace wizard_pictures_test {
namespace {

using installertest::SectionLines;

// Starts the wizard on a chosen screen width, colour depth and set of GUI lines, then reads the
// pictures of its left and small image controls back as pixels or sizes. The expected pixels come
// from the program's own bitmap resources or from a separate calculation of the enlargement.
// StartOn sets the screen, writes the definition and starts the wizard in one go, so whatever else
// a test changes (picture files, a replaced photograph, the colour depth) has to be in place
// before it is called. The fixture puts the real photograph back when a test ends.
struct Rgb {
    int red, green, blue;
};

// A bitmap's pixels, read through a 32-bit device-independent copy.
std::vector<Rgb> PixelsOf(HBITMAP bitmap, SIZE size) {
    std::vector<Rgb> pixels;
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HGDIOBJ before = SelectObject(dc, bitmap);
    // Goes row by row from the top, so pixel (x, y) lands at index y * width + x, which is the
    // order Enlarged relies on when it looks up its source.
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            pixels.push_back({GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    // The bitmap belongs to the caller. It has to leave the context before that is deleted, as a
    // bitmap that is still selected cannot be deleted, which SamePixels does next with its own.
    SelectObject(dc, before);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The handle is cast without a check, so the picture has to hold a bitmap.
std::vector<Rgb> PixelsOf(const forms::Picture& picture) {
    return PixelsOf(static_cast<HBITMAP>(picture.handle), picture.Pixels());
}

// Loads the resource afresh and compares colours, not handles, so it does not matter how the
// wizard came by its copy.
bool SamePixels(const forms::Picture& shown, int bitmapId) {
    const HBITMAP own = LoadBitmap(nullptr, MAKEINTRESOURCE(bitmapId));
    BITMAP info{};
    GetObject(own, sizeof info, &info);
    const std::vector<Rgb> expected = PixelsOf(own, SIZE{info.bmWidth, info.bmHeight});
    DeleteObject(own);
    const std::vector<Rgb> seen = PixelsOf(shown);
    // An unequal count ends the comparison before the loop uses one index for both vectors: 164 x
    // 313 pixels against 164 x 314 is 51332 against 51496.
    if (seen.size() != expected.size()) return false;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].red != expected[i].red || seen[i].green != expected[i].green || seen[i].blue != expected[i].blue)
            return false;
    return true;
}

// The screen heights that go with the widths.
int ScreenHeight(int width) { return width < 1024 ? 600 : 768; }

class WizardPicturesTest : public installertest::WizardFixture {
protected:
    // Runs after a failed test too, so bytes that a test registered in place of the photograph do
    // not reach the next one.
    ~WizardPicturesTest() override {
        installer::RegisterOwnResource(installer::ui::kWizard2Image.id, installer::ui::kWizard2Image.type,
                                       installer::ui::Wizard2ImageJpeg());
    }
    // The height follows from the width: 800 gives 600, while 1024 and 1280 give 768. The screen
    // is set before the start because the wizard picks its layout from it.
    void StartOn(int screenWidth, const std::vector<std::string>& gui, const std::vector<SectionLines>& extra = {}) {
        win32::SetScreenSize(screenWidth, ScreenHeight(screenWidth));
        WriteWizardDefinition(extra, {}, gui);
        ASSERT_EQ(StartWizard(), std::nullopt);
    }
    // Has to come before StartOn: by the time StartWizard returns, the left picture is already
    // enlarged or the reason against it noted.
    static void Display(int bits) {
        win32::EditSystemProfile([bits](win32::SystemProfile& p) { p.colorBits = bits; });
    }
    // The inside of the left picture's frame, in pixels.
    static SIZE LeftInside() {
        // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
        RECT inside{};
        GetClientRect(Wizard().imgLeft.hWnd(), &inside);
        return SIZE{inside.right, inside.bottom};
    }
};

// ---- Each style's pictures ------------------------------------------------------------

struct StyleCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> gui;
    bool photograph;  // the JPEG on the left (else the bitmap "MODERN05")
    int smallId;
};

class WizardStylePicturesTest : public WizardPicturesTest, public ::testing::WithParamInterface<StyleCase> {};

// The 800-pixel screen leaves the photograph at its own 164 x 314 pixels. The built-in bitmap is
// 164 x 313, so the height tells the two apart.
TEST_P(WizardStylePicturesTest, EachStyleShowsItsOwnPictures) {
    const StyleCase& c = GetParam();
    StartOn(800, c.gui);
    const installer::Wizard1Form& wizard = Wizard();
    const forms::Picture left = wizard.imgLeft.Picture();
    ASSERT_FALSE(left.Empty());
    EXPECT_EQ(left.Pixels().cx, 164);
    EXPECT_EQ(left.Pixels().cy, c.photograph ? 314 : 313);
    if (!c.photograph) {
        EXPECT_TRUE(SamePixels(left, installer::ui::kModern05Id));
    }
    EXPECT_TRUE(SamePixels(wizard.imgSmall.Picture(), c.smallId));
}

// The styles fall into two groups: 2, 5 and 6 pair the photograph with one small bitmap, and 1, 3
// and 4 pair the left bitmap with the other.
const StyleCase kStyles[] = {
    {"Wizard1", {"GUITYPE:WIZARD1"}, false, installer::ui::kModernSmall25Id},
    {"Wizard2", {"GUITYPE:WIZARD2"}, true, installer::ui::kModernSmall16Id},
    {"Wizard3", {"GUITYPE:WIZARD3"}, false, installer::ui::kModernSmall25Id},
    {"Wizard4", {"GUITYPE:WIZARD4"}, false, installer::ui::kModernSmall25Id},
    {"Wizard5", {"GUITYPE:WIZARD5"}, true, installer::ui::kModernSmall16Id},
    {"Wizard6", {"GUITYPE:WIZARD6"}, true, installer::ui::kModernSmall16Id},
};

INSTANTIATE_TEST_SUITE_P(Styles, WizardStylePicturesTest, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardPicturesTest, PictureFilesOfTheSetupFolderWinAndAFileWithoutAPictureLeavesTheStylesOwn) {
    const std::vector<std::uint8_t> gif = fenlo_test::GifTwoFrames();
    const std::vector<std::uint8_t> bmp = fenlo_test::BmpOneBit();
    machine_.WriteFile("C:\\Setup\\left.gif", std::string(gif.begin(), gif.end()));
    machine_.WriteFile("C:\\Setup\\Pictures\\small.bmp", std::string(bmp.begin(), bmp.end()));
    // Both forms of path start from the setup folder: "left.gif" is C:\Setup\left.gif, and
    // "\Pictures\small.bmp", in spite of its leading backslash, is C:\Setup\Pictures\small.bmp.
    StartOn(800, {"GUITYPE:WIZARD2", "WIZARDLEFTIMAGE:left.gif", "WIZARDSMALLIMAGE:\\Pictures\\small.bmp"});
    EXPECT_EQ(Wizard().imgLeft.Picture().Pixels().cx, 4);
    EXPECT_EQ(Wizard().imgLeft.Picture().Pixels().cy, 3);
    EXPECT_EQ(Wizard().imgSmall.Picture().Pixels().cx, 5);

    // Covers two failures in one start: a left picture that exists but cannot be decoded, and a
    // small one that does not exist.
    machine_.WriteFile("C:\\Setup\\broken.jpg", "not a picture");
    StartOn(800, {"GUITYPE:WIZARD1", "WIZARDLEFTIMAGE:broken.jpg", "WIZARDSMALLIMAGE:missing.bmp"});
    EXPECT_TRUE(SamePixels(Wizard().imgLeft.Picture(), installer::ui::kModern05Id));
    EXPECT_TRUE(SamePixels(Wizard().imgSmall.Picture(), installer::ui::kModernSmall25Id));
    // A folder named as a picture file cannot be read: the style's own pictures too.
    StartOn(800, {"GUITYPE:WIZARD1", "WIZARDLEFTIMAGE:Pictures", "WIZARDSMALLIMAGE:\\Pictures"});
    EXPECT_TRUE(SamePixels(Wizard().imgLeft.Picture(), installer::ui::kModern05Id));
    EXPECT_TRUE(SamePixels(Wizard().imgSmall.Picture(), installer::ui::kModernSmall25Id));
}

TEST_F(WizardPicturesTest, APhotographThatDoesNotLoadIsTriedOnceMoreFromATempFile) {
    // Registered before the start, since the wizard loads the photograph while starting. The bytes
    // begin like a GIF but hold no image.
    installer::RegisterOwnResource(installer::ui::kWizard2Image.id, installer::ui::kWizard2Image.type,
                                   "GIF89a but not really");
    StartOn(800, {"GUITYPE:WIZARD2"});
    const std::string file = installer::Folders.TempFolder + "\\QORMTICA5.GIF";
    ASSERT_TRUE(Exists(file));
    // The same bytes in the temp file show that the second attempt was made with the resource's
    // own content.
    EXPECT_EQ(machine_.ReadFile(file), "GIF89a but not really");
    EXPECT_TRUE(Wizard().imgLeft.Picture().Empty()) << "nothing loads it";
    EXPECT_TRUE(IsWindowVisible(Wizard().hWnd())) << "the wizard goes on without it";
}

// ---- The enlargement -----------------------------------------------------------------

// What the enlargement must give, computed pixel by pixel from the photograph.
std::vector<Rgb> Enlarged(const std::vector<Rgb>& source, int sw, int sh, int tw, int th) {
    std::vector<Rgb> target;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // The scale is (sw - 1) / tw, so sx stays below sw - 1 and the neighbour ix + 1 is
            // still inside the row. With sw 164 and tw 328 the last x, 327, gives 162.503: ix is
            // 162 and its neighbour is 163, the last column. The source has to be at least 2 x 2.
            const double sx = static_cast<double>(x) * (sw - 1) / tw;
            const double sy = static_cast<double>(y) * (sh - 1) / th;
            const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
            const double dx = sx - ix, dy = sy - iy;
            auto at = [&](int px, int py) { return source[static_cast<std::size_t>(py) * sw + px]; };
            // Weighs the four neighbours by their nearness; the weights add up to 1. The sum is
            // rounded to the nearest whole number, halves upwards: 10 and 13 with dx 0.5 and dy 0
            // give 11.5, so 12. Cutting off instead would give 11.
            auto mix = [&](int Rgb::*channel) {
                return static_cast<int>(
                    std::lround(at(ix, iy).*channel * (1 - dx) * (1 - dy) + at(ix, iy + 1).*channel * (1 - dx) * dy +
                                at(ix + 1, iy).*channel * dx * (1 - dy) + at(ix + 1, iy + 1).*channel * dx * dy));
            };
            target.push_back({mix(&Rgb::red), mix(&Rgb::green), mix(&Rgb::blue)});
        }
    return target;
}

TEST_F(WizardPicturesTest, TheLargerLayoutShowsThePhotographEnlargedPixelByPixel) {
    StartOn(1024, {"GUITYPE:WIZARD2"});
    const forms::Picture shown = Wizard().imgLeft.Picture();
    ASSERT_FALSE(shown.Empty());
    const SIZE inside = LeftInside();
    ASSERT_EQ(shown.Pixels().cx, inside.cx) << "the enlargement fills the frame exactly";
    ASSERT_EQ(shown.Pixels().cy, inside.cy);
    // Without this a frame as wide as the photograph would pass with nothing enlarged.
    ASSERT_GT(inside.cx, 164);

    const std::string jpeg = installer::ui::Wizard2ImageJpeg();
    // Decodes the same JPEG through the program's own loader, so a difference found below comes
    // from the enlargement and not from the decoding.
    const forms::StdPicture photograph = forms::LoadPictureFromMemory(jpeg.data(), jpeg.size());
    const std::vector<Rgb> expected = Enlarged(PixelsOf(photograph.Get()), 164, 314, inside.cx, inside.cy);
    const std::vector<Rgb> seen = PixelsOf(shown);
    ASSERT_EQ(seen.size(), expected.size());
    // Counts the differing pixels, so that a failure reports one number and not a message for each
    // of them.
    int different = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        different +=
            seen[i].red != expected[i].red || seen[i].green != expected[i].green || seen[i].blue != expected[i].blue;
    EXPECT_EQ(different, 0);
}

struct EnlargeCase {
    const char* name;
    int screenWidth;
    std::vector<std::string> gui;
    // Whether the picture's size equals the inside of the frame in both directions.
    bool enlarged;
};

class WizardEnlargeWhenTest : public WizardPicturesTest, public ::testing::WithParamInterface<EnlargeCase> {};

TEST_P(WizardEnlargeWhenTest, OnlyPhotographsAreEnlargedAndOnlyInTheLargerLayouts) {
    const EnlargeCase& c = GetParam();
    const std::vector<std::uint8_t> gif = fenlo_test::GifTwoFrames();
    // Written for every case, but it takes effect only where the GUI lines name it.
    machine_.WriteFile("C:\\Setup\\left.gif", std::string(gif.begin(), gif.end()));
    StartOn(c.screenWidth, c.gui);
    const SIZE shown = Wizard().imgLeft.Picture().Pixels();
    const SIZE inside = LeftInside();
    EXPECT_EQ(shown.cx == inside.cx && shown.cy == inside.cy, c.enlarged);
}

// Three things have to meet: a larger screen, a style other than Wizard1, and a picture that is
// not the built-in bitmap. Wizard2 at 800 lacks the first, Wizard1 with left.gif the second, and
// Wizard3 without a file the third.
const EnlargeCase kEnlargeCases[] = {
    {"Wizard2Larger", 1024, {"GUITYPE:WIZARD2"}, true},
    {"Wizard2Design", 800, {"GUITYPE:WIZARD2"}, false},
    {"Wizard5LayoutThree", 1280, {"GUITYPE:WIZARD5"}, true},
    {"Wizard6Larger", 1024, {"GUITYPE:WIZARD6"}, true},
    {"Wizard3WithItsOwnPicture", 1024, {"GUITYPE:WIZARD3", "WIZARDLEFTIMAGE:left.gif"}, true},
    {"Wizard3Bitmap", 1024, {"GUITYPE:WIZARD3"}, false},
    {"Wizard4Bitmap", 1280, {"GUITYPE:WIZARD4"}, false},
    {"Wizard1WithItsOwnPicture", 1024, {"GUITYPE:WIZARD1", "WIZARDLEFTIMAGE:left.gif"}, false},
};

INSTANTIATE_TEST_SUITE_P(Styles, WizardEnlargeWhenTest, ::testing::ValuesIn(kEnlargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DepthCase {
    // Goes into the system profile and also into the test's name, as in "8Bits".
    int bits;
    bool enlarged;
};

class WizardDisplayDepthTest : public WizardPicturesTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(WizardDisplayDepthTest, EveryDepthTheHelpersReadIsEnlargedAndAnotherKeepsTheStretchedPicture) {
    const DepthCase& c = GetParam();
    Display(c.bits);
    StartOn(1024, {"GUITYPE:WIZARD2"}, {{"MISCELLANEOUS", {"KEEPLOGFILE:1"}}});
    const SIZE shown = Wizard().imgLeft.Picture().Pixels();
    const SIZE inside = LeftInside();
    if (c.enlarged) {
        EXPECT_EQ(shown.cx, inside.cx);
        EXPECT_EQ(shown.cy, inside.cy);
        EXPECT_TRUE(installer::RunState.WizardPictureNote.empty());
        return;
    }
    // The photograph as loaded, stretched by the image control; the run says why.
    EXPECT_EQ(shown.cx, 164);
    EXPECT_EQ(shown.cy, 314);
    // The note names the depth, so with 4 bits it ends in "per pixel: 4"; the log line must repeat
    // it word for word.
    const std::string why = "Invalid number of bits per pixel: " + std::to_string(c.bits);
    EXPECT_EQ(installer::RunState.WizardPictureNote, why);
    // The log is searched after Next has carried the run through to the finish page.
    ASSERT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
    EXPECT_NE(machine_.ReadFile(installer::InstallLogFiles.LogFilePath)
                  .find("Wizard left picture shown stretched, not enlarged: " + why),
              std::string::npos);
    EXPECT_EQ(Click(Wizard().cmdFinish), 0);
}

const DepthCase kDepths[] = {{8, true}, {16, true}, {24, true}, {32, true}, {4, false}, {1, false}};

INSTANTIATE_TEST_SUITE_P(Depths, WizardDisplayDepthTest, ::testing::ValuesIn(kDepths),
                         [](const auto& info) { return std::to_string(info.param.bits) + "Bits"; });

}  // namespace
}  // namespace wizard_pictures_test
