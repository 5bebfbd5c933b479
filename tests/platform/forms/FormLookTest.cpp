// Twips forms, timers, moving and hiding controls, back colours and shapes.
#include <gtest/gtest.h>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Shape.h"
#include "forms/Timer.h"
#include "forms/Units.h"
#include "win32/Canvas.h"
#include "win32/Clock.h"
#include "win32/Gdi.h"
#include "win32/Paint.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace {

// At 15 twips per pixel, the scale the fixture restores, the 3000 by 1500 twip form has a client
// area of 200 by 100 pixels.
class TimedForm : public forms::Form {
public:
    // The base form is built first, so the Add calls can already create controls on it; the
    // members keep references to what they return.
    TimedForm()
        : Form("", 3000, 1500, forms::Units::Twips),
          label(AddLabel("text", 150, 300, 1500, 300)),
          fast(AddTimer(100, true)),
          slow(AddTimer(250, false)),
          frame(AddShape(0, 0, 1500, 750)) {}

    forms::Label& label;
    forms::Timer& fast;
    forms::Timer& slow;
    forms::Shape& frame;
    int fastTicks = 0;
    int slowTicks = 0;

protected:
    // One handler serves both timers, so the sender is told apart by its address.
    void OnTimer(forms::Timer& timer) override {
        if (&timer == &fast) ++fastTicks;
        if (&timer == &slow) ++slowTicks;
    }
};

class FormLookTest : public ::testing::Test {
protected:
    // This body runs while form_ and clock_ still exist, so the form unloads before the thread
    // state is reset.
    ~FormLookTest() override {
        form_.Unload();
        forms::SetTwipsPerPixel(15);
        win32test::ResetThread();
    }
    // Declared before form_, so the clock is built first and destroyed last.
    win32::VirtualClock clock_;
    TimedForm form_;
};

TEST_F(FormLookTest, TwipsPlaceTheFrameAndControlsInPixels) {
    form_.SetLook({.captionBar = false, .controlBox = false, .showInTaskbar = false, .centred = true});
    form_.Load();
    // The designed size is the client area's; the frame comes around it.
    RECT client{};
    // 3000 / 15 = 200 and 1500 / 15 = 100.
    GetClientRect(form_.hWnd(), &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    RECT window{};
    GetWindowRect(form_.hWnd(), &window);
    EXPECT_GT(window.bottom - window.top, 100);
    // Centring halves the space left beside the whole window, frame included, not beside the
    // client area.
    EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - (window.right - window.left)) / 2);
    RECT label{};
    GetWindowRect(form_.label.hWnd(), &label);
    // GetWindowRect answers in screen coordinates, so the client origin is mapped to the screen
    // and subtracted: 150 / 15 = 10 and 300 / 15 = 20.
    POINT origin{0, 0};
    ClientToScreen(form_.hWnd(), &origin);
    EXPECT_EQ(label.left - origin.x, 10);
    EXPECT_EQ(label.top - origin.y, 20);
    EXPECT_EQ(label.right - label.left, 100);

    // Move takes twips too: left 300 / 15 = 20 and height 150 / 15 = 10. The form has not moved,
    // so origin still holds.
    form_.label.Move(300, 0, 750, 150);
    GetWindowRect(form_.label.hWnd(), &label);
    EXPECT_EQ(label.left - origin.x, 20);
    EXPECT_EQ(label.bottom - label.top, 10);
    form_.label.SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(form_.label.hWnd()));
}

TEST_F(FormLookTest, TimersRunOnlyWhileLoadedAndEnabled) {
    form_.Load();
    // 1000 ms at an interval of 100 gives 10 ticks; slow was added disabled and stays at 0.
    win32test::Advance(1000);
    EXPECT_EQ(form_.fastTicks, 10);
    EXPECT_EQ(form_.slowTicks, 0);
    form_.fast.SetEnabled(false);
    form_.slow.SetEnabled(true);
    // Now only slow runs: 1000 / 250 = 4 ticks.
    win32test::Advance(1000);
    EXPECT_EQ(form_.fastTicks, 10);
    EXPECT_EQ(form_.slowTicks, 4);
    form_.Unload();
    form_.slow.SetInterval(100);  // kept for the next load
    win32test::Advance(1000);
    EXPECT_EQ(form_.slowTicks, 4);
    form_.Load();
    // slow is still enabled after the reload and uses its new interval: 300 / 100 = 3 more ticks,
    // 4 + 3 = 7.
    win32test::Advance(300);
    EXPECT_EQ(form_.slowTicks, 7);
}

TEST_F(FormLookTest, BackColourAndShapeArePaintedBehindTransparentLabels) {
    form_.label.SetTransparent(true);
    form_.frame.SetBorderWidth(2);
    form_.frame.SetBorderColor(RGB(255, 0, 0));
    form_.Load();
    form_.Show();
    // The colour changes after the form is shown, so UpdateWindow has to carry out the pending
    // paint before pixels are read.
    form_.SetBackColor(RGB(10, 20, 30));
    UpdateWindow(form_.hWnd());
    const win32::Canvas* canvas = win32::WindowCanvas(form_.hWnd());
    ASSERT_NE(canvas, nullptr);
    // The shape is 1500 by 750 twips, so it covers pixels 0 to 99 across and 0 to 49 down. Its
    // border of 2 lies inside that area: (1, 1) is still red, (2, 2) shows the form's colour, and
    // (100, 50) is the first pixel beyond the corner.
    EXPECT_EQ(canvas->Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(canvas->Pixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas->Pixel(2, 2), RGB(10, 20, 30));
    EXPECT_EQ(canvas->Pixel(99, 49), RGB(255, 0, 0));
    EXPECT_EQ(canvas->Pixel(100, 50), RGB(10, 20, 30));
    HDC dc = GetDC(form_.hWnd());
    // A static control asks its parent for colours with this message. The null brush erases
    // nothing, so what the form painted stays visible behind the label's text.
    const HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessage(
        form_.hWnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(form_.label.hWnd())));
    EXPECT_EQ(brush, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    ReleaseDC(form_.hWnd(), dc);
}

}  // namespace
