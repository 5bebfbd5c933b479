// The owner-drawn progress bar pixel by pixel, and the system bar's control.
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "TestImages.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "installer/common/VbError.h"
#include "installer/ui/cProgressBar.h"
#include "installer/ui/ctlProgressBar.h"
#include "installer/ui/pcMemDC.h"
#include "present/Png.h"
#include "win32/Controls.h"
#include "win32/Gdi.h"
#include "win32/MessageQueue.h"
#include "win32/SystemProfile.h"
#include "win32/Themes.h"

namespace {

using installer::ui::cProgressBar;
using installer::ui::ctlProgressBar;

// Neither colour is pure black or pure white, so the text test can count those two without picking
// up bar or background pixels.
constexpr COLORREF kBack = RGB(240, 240, 240);
constexpr COLORREF kBar = RGB(0, 0, 200);

// A memory target of width x height that a bar draws into.
class Target {
public:
    // The bitmap is made compatible with the screen DC, not with dc_: a new memory DC holds a
    // monochrome bitmap, and one made to match it would have no colours to compare. before_ keeps
    // the bitmap the DC came with, because the destructor has to put it back.
    Target(int width, int height) : width_(width), height_(height) {
        const HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        before_ = SelectObject(dc_, bitmap_);
        ReleaseDC(nullptr, screen);
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the old
    // one goes back in first and the DC goes last.
    ~Target() {
        SelectObject(dc_, before_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    void Draw(cProgressBar& bar) { bar.DrawToDC(nullptr, dc_, 0, 0, width_, height_); }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    // The x positions of one row that hold colour.
    std::string Row(int y, COLORREF colour) const {
        // One character per pixel makes a failed comparison show where the fill starts and stops,
        // not just that it is wrong.
        std::string row;
        for (int x = 0; x < width_; ++x) row += Pixel(x, y) == colour ? '#' : '.';
        return row;
    }
    HDC dc() const { return dc_; }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ before_;
};

// bar_ gets no draw object; these tests paint it by calling Target::Draw after the setters. They
// leave the range alone unless they are about it, and count on 0 to 100, so a value is also a
// percentage.
class ProgressBarsTest : public installertest::FormsFixture {
protected:
    ProgressBarsTest() {
        bar_.SetBackColor(kBack);
        bar_.SetBarColor(kBar);
    }
    cProgressBar bar_;
};

TEST_F(ProgressBarsTest, HalfFillsTheLeft99PixelsOfTheInner198) {
    Target target(200, 20);
    bar_.SetValue(50);
    target.Draw(bar_);
    // The border takes one pixel on each side, so 198 of 200 are left and 50% fills x = 1 to 99.
    // The 100 dots are the 99 empty inner pixels and the right border.
    EXPECT_EQ(target.Row(10, kBar), "." + std::string(99, '#') + std::string(100, '.'));
    EXPECT_EQ(target.Pixel(0, 10), GetSysColor(COLOR_3DSHADOW)) << "the thin sunken border";
    EXPECT_EQ(target.Pixel(199, 10), GetSysColor(COLOR_3DHIGHLIGHT));
}

TEST_F(ProgressBarsTest, SegmentsAreWholeBlocksOfEightWithGapsOfTwo) {
    Target target(102, 12);
    bar_.SetSegments(true);
    bar_.SetValue(55);
    target.Draw(bar_);
    // The inner width is 100, so 55% reaches 55 pixels. Blocks start every 10 pixels; five of them
    // end at 48, and the sixth would need 58, so it is left out instead of being cut at 55.
    const std::string blocks = "########..########..########..########..########";
    EXPECT_EQ(target.Row(6, kBar), "." + blocks + std::string(102 - 1 - blocks.size(), '.'));
}

// One range and value with the fill and percentage they must give; name becomes the suffix of the
// test's name.
struct FillCase {
    const char* name;
    long min, max, value;
    int filled;  // of the inner 98 pixels
    double percent;
};

class ProgressFillTest : public ProgressBarsTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ProgressFillTest, TheBarStaysWithinItsRange) {
    const FillCase& c = GetParam();
    Target target(100, 10);
    bar_.SetMin(c.min);
    bar_.SetMax(c.max);
    bar_.SetValue(c.value);
    target.Draw(bar_);
    // The row is the left border, the filled part, then the rest of the 98 inner pixels together
    // with the right border, which is why the dots count down from 99.
    EXPECT_EQ(target.Row(5, kBar), "." + std::string(c.filled, '#') + std::string(99 - c.filled, '.'));
    EXPECT_DOUBLE_EQ(bar_.Percent(), c.percent);
}

// Values outside the range are held at its ends, in the drawing as well as in Percent(): 5 in
// 10..20 gives 0 and 25 gives 100. With max equal to min the range is zero wide, and the answer
// has to be 0 rather than a division by zero.
INSTANTIATE_TEST_SUITE_P(Ranges, ProgressFillTest,
                         ::testing::Values(FillCase{"BelowMin", 10, 20, 5, 0, 0},
                                           FillCase{"AboveMax", 10, 20, 25, 98, 100},
                                           FillCase{"Quarter", 0, 4, 1, 24, 25},  // 24.5 pixels round to even
                                           FillCase{"MaxEqualsMin", 7, 7, 7, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// No direction is set here; the target being taller than wide is what makes the bar vertical. Of
// the 100 inner rows 30% fills 30, and counted from the bottom these are y = 71 to 100. Rows 0 and
// 101 are border and are not checked.
TEST_F(ProgressBarsTest, AVerticalBarFillsFromTheBottom) {
    Target target(10, 102);
    bar_.SetValue(30);
    target.Draw(bar_);
    for (int y = 1; y < 71; ++y) ASSERT_EQ(target.Pixel(5, y), kBack) << y;
    for (int y = 71; y < 101; ++y) ASSERT_EQ(target.Pixel(5, y), kBar) << y;
}

// The text changes colour at the edge of the fill, even in the middle of a character: BarForeColor
// over the bar, ForeColor beyond it.
TEST_F(ProgressBarsTest, TextChangesColourWhereTheBarCoversIt) {
    Target target(60, 20);
    bar_.SetShowText(true);
    bar_.SetForeColor(RGB(0, 0, 0));
    bar_.SetBarForeColor(RGB(255, 255, 255));
    bar_.SetText("55%");
    bar_.SetValue(55);
    target.Draw(bar_);
    int whiteInBar = 0, blackInBar = 0, whiteOutside = 0, blackOutside = 0;
    // The border is left out of the count because its highlight side can be white. Pixels that are
    // neither pure black nor pure white are ignored.
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 59; ++x) {
            const bool inBar = x < 1 + 32;  // 58 x 0.55 = 31.9
            const COLORREF c = target.Pixel(x, y);
            (inBar ? whiteInBar : whiteOutside) += c == RGB(255, 255, 255);
            (inBar ? blackInBar : blackOutside) += c == RGB(0, 0, 0);
        }
    EXPECT_GT(whiteInBar, 0);
    EXPECT_EQ(blackInBar, 0);
    EXPECT_GT(blackOutside, 0);
    EXPECT_EQ(whiteOutside, 0);
}

TEST_F(ProgressBarsTest, TheThemeDrawsChunksOfItsOwnSize) {
    Target target(52, 10);
    bar_.SetXpStyle(true);
    bar_.SetValue(100);
    target.Draw(bar_);
    // Inner 50 pixels: five steps of 8 + 2; each chunk drawn as a whole.
    EXPECT_EQ(target.Row(5, win32::kThemeProgressChunk), "." + std::string(50, '#') + ".");
    // No property of the bar changes between the two draws, so the second one shows that the theme
    // is looked up at drawing time and that XpStyle alone does not force the themed look.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.themeActive = false; });
    target.Draw(bar_);
    EXPECT_EQ(target.Row(5, kBar), "." + std::string(50, '#') + ".") << "no theme: the plain look";
}

TEST_F(ProgressBarsTest, TagDoesNotRedrawButOtherPropertiesDo) {
    forms::Form form("Bar", 3000, 900, forms::Units::Twips);
    forms::PictureBox& box = form.AddPictureBox(0, 0, 1500, 300);
    box.SetBorder(false);
    form.Show();
    // This colour serves as a marker: as long as it can be read from the box, the bar has not
    // painted there.
    box.SetBackColor(RGB(1, 2, 3));
    cProgressBar bar;
    bar.SetBackColor(kBack);
    bar.Tag = "5";
    // The box is 100 x 20 pixels at 15 twips each, so this is a point in its middle. The bar's
    // value is not set, so a painted bar shows its back colour there.
    const auto pixel = [&] { return win32::WindowCanvas(box.hWnd())->Pixel(50, 10); };
    EXPECT_EQ(pixel(), RGB(1, 2, 3));
    // Setting the draw object paints at once, with no further call.
    bar.SetDrawObject(&box);
    EXPECT_EQ(pixel(), kBack);
    // Clearing brings the marker colour back, so that the next paint can be noticed.
    box.Cls();
    bar.Tag = "10";
    EXPECT_EQ(pixel(), RGB(1, 2, 3));
    bar.SetText("x");
    EXPECT_EQ(pixel(), kBack);
    EXPECT_TRUE(present::SavePng(present::RenderWindow(form.hWnd()), fenlo_test::ImagePath("cprogressbar.png")));
    form.Unload();
}

// Each source pixel holds its own position as a colour, so a target pixel tells which source pixel
// it came from: (5, 3) must show (2, 1), which is RGB(200, 100, 0). The target fits two whole
// copies each way, and one column and one row are left over for the cut ones.
TEST_F(ProgressBarsTest, TileBltRepeatsTheSourceAndCutsTheLastCopies) {
    Target source(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(source.dc(), x, y, RGB(x * 100, y * 100, 0));
    Target target(7, 5);
    installer::ui::TileBlt(target.dc(), RECT{0, 0, 7, 5}, source.dc(), 3, 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(target.Pixel(x, y), RGB(x % 3 * 100, y % 2 * 100, 0)) << x << "," << y;
}

// host_ refers to a box that form_ owns, so form_ has to be declared first. The bar in a test is a
// local of the test body and is gone before the destructor unloads the form.
class ControlTest : public installertest::FormsFixture {
protected:
    ControlTest() : form_("Wizard", 3000, 900, forms::Units::Twips), host_(form_.AddPictureBox(0, 0, 3000, 300)) {
        host_.SetBorder(false);
        form_.Show();
    }
    ~ControlTest() override { form_.Unload(); }
    forms::Form form_;
    forms::PictureBox& host_;
};

// A refused value must change neither the property nor the progress window, so both are read
// afterwards. SetMax(-1) fails because it lies below the minimum of 0, and SetMin(101) because it
// lies above the maximum of 100.
TEST_F(ControlTest, InvalidValuesRaise380AndKeepTheOldValue) {
    ctlProgressBar bar(host_.hWnd());
    bar.SetValue(40);
    try {
        bar.SetValue(101);
        FAIL() << "no error";
    } catch (const installer::VbError& error) {
        EXPECT_EQ(error.Number, 380);
        EXPECT_EQ(error.Source, "Brimtal2.ctlProgressBar");
    }
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_EQ(SendMessage(bar.hWnd(), PBM_GETPOS, 0, 0), 40);
    EXPECT_THROW(bar.SetMax(-1), installer::VbError);
    EXPECT_THROW(bar.SetMin(101), installer::VbError);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Min(), 0);
}

TEST_F(ControlTest, TheProgressWindowFollowsTheSettings) {
    // The names are stored in a different case on purpose: reading ignores case, and writing at
    // the end uses the control's own spelling.
    installer::ui::PropertyBag stored{{"appearance", 0}, {"SCROLLING", 1}, {"Value", 30}};
    ctlProgressBar bar(host_.hWnd(), &stored);
    EXPECT_EQ(bar.Appearance(), 0);
    RECT inner{};
    GetClientRect(host_.hWnd(), &inner);
    RECT window{};
    GetWindowRect(bar.hWnd(), &window);
    // The control takes the full client width of its host without being given a size.
    EXPECT_EQ(window.right - window.left, inner.right);
    EXPECT_TRUE(GetWindowLong(bar.hWnd(), GWL_STYLE) & PBS_SMOOTH);
    EXPECT_TRUE(GetWindowLong(bar.hWnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(SendMessage(bar.hWnd(), PBM_GETPOS, 0, 0), 30);
    bar.SetState(PBST_ERROR);
    EXPECT_EQ(bar.State(), PBST_ERROR);
    // The turn to vertical makes a new window, so an hWnd read earlier no longer counts and is
    // asked for again below.
    bar.SetAlign(installer::ui::ControlAlign::Left);
    EXPECT_TRUE(GetWindowLong(bar.hWnd(), GWL_STYLE) & PBS_VERTICAL);
    EXPECT_EQ(bar.State(), PBST_ERROR) << "kept across a new window";
    installer::ui::PropertyBag written;
    bar.WriteProperties(written);
    // Align and State were changed as well, yet they are not among the written properties.
    EXPECT_EQ(written, (installer::ui::PropertyBag{{"Appearance", 0}, {"Scrolling", 1}, {"Value", 30}}));
}

}  // namespace
