// GDI calls from several threads at once share the handle table safely.

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "win32/Resources.h"

namespace {

using namespace gditest;

TEST(GdiThreads, ThreadsDrawOnTheirOwnBitmapsAtTheSameTime) {
    constexpr int kThreads = 4;
    std::vector<int> redPixels(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value, because the loop goes on changing t while the thread
        // runs. The vector already has its full size, and each thread writes only its own element,
        // so no lock is needed.
        threads.emplace_back([t, &redPixels] {
            MemoryCanvas canvas(16, 16);
            // The repeated creating, selecting and deleting makes the threads take and give back
            // handles at the same time.
            for (int round = 0; round < 50; ++round) {
                HBRUSH brush = CreateSolidBrush(kRed);
                HFONT font = CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
                HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
                HGDIOBJ oldFont = SelectObject(canvas.dc(), font);
                Rectangle(canvas.dc(), 0, 0, 16, 16);
                TextOut(canvas.dc(), 0, 0, "x", 1);
                // Both old objects are selected back before the new ones are deleted, so nothing
                // is deleted while in use.
                SelectObject(canvas.dc(), oldBrush);
                SelectObject(canvas.dc(), oldFont);
                DeleteObject(brush);
                DeleteObject(font);
            }
            // This wipes what the rounds drew, so the count depends only on the last rectangle: 16
            // by 16 less its frame leaves 14 * 14 = 196 red pixels.
            PatBlt(canvas.dc(), 0, 0, 16, 16, WHITENESS);
            Selected brush(canvas.dc(), CreateSolidBrush(kRed));
            Rectangle(canvas.dc(), 0, 0, 16, 16);
            redPixels[t] = canvas.count(kRed);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(redPixels[t], 14 * 14) << t;
}

// A bitmap registered as a drawing, shown by several threads at once, is drawn once
// and shows the same pixels to each.
TEST(GdiThreads, ThreadsShowingOneDrawnBitmapDrawItOnce) {
    // The counter is atomic because the drawing callback may run on any of the threads.
    std::atomic<int> drawings{0};
    win32::RegisterBitmap(161, 8, 8, [&drawings] {
        ++drawings;
        return std::vector<COLORREF>(64, kRed);
    });
    constexpr int kThreads = 4;
    std::vector<int> redPixels(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &redPixels] {
            // Each thread loads and deletes a handle of its own, while the drawing behind them
            // must be made only once.
            HBITMAP picture = LoadBitmap(nullptr, MAKEINTRESOURCE(161));
            MemoryCanvas canvas(8, 8);
            canvas.show(picture, 0, 0, 8, 8);
            DeleteObject(picture);
            redPixels[t] = canvas.count(kRed);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(redPixels[t], 64) << t;
    EXPECT_EQ(drawings, 1);
    // The registered callback refers to the local counter, so it is dropped before the counter
    // goes out of scope.
    win32::ClearResources();
}

}  // namespace
