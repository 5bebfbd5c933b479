// Window device contexts: the window's own canvas, BeginPaint, erasing, lifetime.

#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace {

using namespace gditest;

// What the test window's WM_PAINT does, and what it saw.
struct PaintLog {
    int paints = 0;
    RECT rcPaint{};
    // The test that sets this brush also deletes it.
    HBRUSH fill = nullptr;  // fills the whole client when set
};
// The window procedure gets no pointer to the fixture, so it finds the log of the running test
// here. It dereferences the pointer unchecked on WM_PAINT, so this must be set whenever the window
// can be painted.
PaintLog* g_log = nullptr;

LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        // BeginPaint also marks the invalid area as valid. Without it WM_PAINT would keep coming
        // back.
        HDC dc = BeginPaint(hwnd, &ps);
        ++g_log->paints;
        g_log->rcPaint = ps.rcPaint;
        if (g_log->fill) {
            RECT client{};
            GetClientRect(hwnd, &client);
            // The whole client is filled on purpose: only the clipping of the paint DC limits what
            // changes.
            FillRect(dc, &client, g_log->fill);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class WindowDc : public testing::Test {
protected:
    void SetUp() override {
        g_log = &log_;
        // The static initialiser registers the class on the first test only, since a class name
        // cannot be registered twice. The result is kept, so each later test checks it too.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = PaintProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
            wc.lpszClassName = "GdiTestWindow";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        hwnd_ = CreateWindowEx(0, "GdiTestWindow", "", WS_POPUP, 10, 10, 40, 30, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        // Showing the window causes a first paint. It is let through here and the counter is then
        // reset, so a test counts only the paints it causes itself.
        win32test::Pump();
        log_.paints = 0;
    }
    void TearDown() override {
        // A test may already have destroyed the window itself. Messages still waiting are pumped
        // out before the log pointer is cleared.
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
        win32test::Pump();
        g_log = nullptr;
    }
    // Draws through an ordinary window DC, outside WM_PAINT, so it neither counts as a paint nor
    // is limited to an invalid area.
    void FillClient(COLORREF color) {
        HDC dc = GetDC(hwnd_);
        HBRUSH brush = CreateSolidBrush(color);
        RECT client{};
        GetClientRect(hwnd_, &client);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd_, dc);
    }
    // The canvas is dereferenced without a check, so something must have been drawn in the window
    // before this is called.
    int Count(COLORREF color) const {
        const win32::Canvas* canvas = win32::WindowCanvas(hwnd_);
        return win32::CountPixels(*canvas, RECT{0, 0, canvas->Width(), canvas->Height()}, color);
    }

    PaintLog log_;
    HWND hwnd_ = nullptr;
};

TEST_F(WindowDc, GetDcDrawsIntoTheWindowsClientSizedCanvas) {
    HDC dc = GetDC(hwnd_);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), hwnd_);
    SetPixel(dc, 3, 4, kRed);
    EXPECT_EQ(ReleaseDC(hwnd_, dc), 1);
    const win32::Canvas* canvas = win32::WindowCanvas(hwnd_);
    ASSERT_NE(canvas, nullptr);
    RECT client{};
    GetClientRect(hwnd_, &client);
    EXPECT_EQ(canvas->Width(), client.right);
    EXPECT_EQ(canvas->Height(), client.bottom);
    EXPECT_EQ(canvas->Pixel(3, 4), kRed);
    EXPECT_FALSE(SetPixelV(dc, 0, 0, kRed));  // released
}

// A combo box's drop-down width is measured through a window DC: that costs the
// window no pixels until something draws.
TEST_F(WindowDc, ADcThatOnlyMeasuresMakesNoCanvasUntilItDraws) {
    HWND child = CreateWindowEx(0, "GdiTestWindow", "", WS_CHILD, 0, 0, 30, 20, hwnd_, nullptr, nullptr, nullptr);
    HDC dc = GetDC(child);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32(dc, "Velquin", 7, &size));
    EXPECT_GT(size.cx, 0);
    ReleaseDC(child, dc);
    const win32::Canvas* canvas = win32::WindowCanvas(child);
    EXPECT_TRUE(!canvas || canvas->Width() == 0) << "a canvas for a measurement";

    dc = GetDC(child);
    // (29, 19) is the last pixel of the 30 by 20 client, so the canvas must have its full size as
    // soon as the first pixel is drawn.
    SetPixel(dc, 29, 19, kRed);
    ReleaseDC(child, dc);
    canvas = win32::WindowCanvas(child);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Width(), 30);
    EXPECT_EQ(canvas->Height(), 20);
    EXPECT_EQ(canvas->Pixel(29, 19), kRed);
    DestroyWindow(child);
}

TEST_F(WindowDc, BeginPaintClipsToTheInvalidPartAndValidates) {
    FillClient(kBlue);
    log_.fill = CreateSolidBrush(kRed);
    const RECT part{5, 5, 15, 10};
    // FALSE asks for no erasing, so the blue outside the painted part comes through unchanged.
    InvalidateRect(hwnd_, &part, FALSE);
    // UpdateWindow delivers WM_PAINT directly, so no pumping is needed before the log is read.
    UpdateWindow(hwnd_);
    EXPECT_EQ(log_.paints, 1);
    EXPECT_EQ(log_.rcPaint.left, 5);
    EXPECT_EQ(log_.rcPaint.bottom, 10);
    // The handler filled the whole 40 by 30 client, yet only the invalid 10 by 5 pixels may turn
    // red.
    EXPECT_EQ(Count(kRed), 10 * 5);
    EXPECT_FALSE(GetUpdateRect(hwnd_, nullptr, FALSE));
    DeleteObject(log_.fill);
}

TEST_F(WindowDc, InvalidationWithEraseFillsTheClassBackground) {
    FillClient(kBlue);
    // The null rectangle invalidates the whole client and TRUE asks for erasing. The log has no
    // fill brush here, so the handler draws nothing and the new colour can only come from the
    // class background.
    InvalidateRect(hwnd_, nullptr, TRUE);
    win32test::Pump();
    EXPECT_GE(log_.paints, 1);
    EXPECT_EQ(Count(kBlue), 0);
    RECT client{};
    GetClientRect(hwnd_, &client);
    EXPECT_EQ(Count(GetSysColor(COLOR_3DFACE)), client.right * client.bottom);
}

TEST_F(WindowDc, BitBltFromAMemoryDcToTheWindow) {
    MemoryCanvas picture(4, 4, kGreen);
    HDC dc = GetDC(hwnd_);
    ASSERT_TRUE(BitBlt(dc, 10, 10, 4, 4, picture.dc(), 0, 0, SRCCOPY));
    ReleaseDC(hwnd_, dc);
    EXPECT_EQ(Count(kGreen), 16);
    EXPECT_EQ(win32::WindowCanvas(hwnd_)->Pixel(10, 10), kGreen);
    // The copy covers 10..13 both ways, so (14, 14) is the first pixel diagonally past it.
    EXPECT_NE(win32::WindowCanvas(hwnd_)->Pixel(14, 14), kGreen);
}

TEST_F(WindowDc, CanvasFollowsTheSizeAndGoesWithTheWindow) {
    FillClient(kRed);
    MoveWindow(hwnd_, 10, 10, 60, 20, FALSE);
    HDC dc = GetDC(hwnd_);
    ReleaseDC(hwnd_, dc);
    const win32::Canvas* canvas = win32::WindowCanvas(hwnd_);
    EXPECT_EQ(canvas->Width(), 60);
    EXPECT_EQ(canvas->Height(), 20);
    // The client went from 40 by 30 to 60 by 20, and (39, 19) is the last pixel that both sizes
    // share.
    EXPECT_EQ(canvas->Pixel(39, 19), kRed);  // the old part is kept
    // This DC is taken while the window lives and is kept past its destruction, to show what
    // drawing through it does then.
    HDC stale = GetDC(hwnd_);
    DestroyWindow(hwnd_);
    EXPECT_EQ(win32::WindowCanvas(hwnd_), nullptr);
    EXPECT_TRUE(Rectangle(stale, 0, 0, 5, 5));  // harmless: nothing left to draw on
    ReleaseDC(hwnd_, stale);
    EXPECT_EQ(GetDC(hwnd_), nullptr);
}

TEST_F(WindowDc, WindowDcStartsAtTheWindowCorner) {
    HWND framed = CreateWindowEx(0, "GdiTestWindow", "Framed", WS_OVERLAPPED | WS_CAPTION, 0, 0, 80, 60, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(framed, nullptr);
    RECT window{};
    GetWindowRect(framed, &window);
    POINT client{0, 0};
    ClientToScreen(framed, &client);
    HDC dc = GetWindowDC(framed);
    // A window DC counts from the outer corner, with caption and border included. The screen
    // distance from that corner to the client origin is therefore the point that lands on pixel
    // (0, 0) of the canvas, which holds only the client.
    SetPixel(dc, client.x - window.left, client.y - window.top, kRed);
    ReleaseDC(framed, dc);
    EXPECT_EQ(win32::WindowCanvas(framed)->Pixel(0, 0), kRed);
    DestroyWindow(framed);
}

TEST_F(WindowDc, ScreenDcMeasuresButKeepsNoPixels) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32(screen, "abc", 3, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    // Drawing on the screen DC reports success although there is no canvas behind it, while
    // reading a pixel back has nothing to return and gives CLR_INVALID.
    EXPECT_TRUE(Rectangle(screen, 0, 0, 10, 10));
    EXPECT_EQ(GetPixel(screen, 1, 1), CLR_INVALID);
    EXPECT_EQ(win32::DcCanvas(screen), nullptr);
    ReleaseDC(nullptr, screen);
}

}  // namespace
