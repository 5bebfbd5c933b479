// GDI calls from several threads at once share the handle table safely.

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GdiTestSupport.h"

namespace {

using namespace gditest;

TEST(GdiThreads, ThreadsDrawOnTheirOwnBitmapsAtTheSameTime) {
    constexpr int kThreads = 4;
    std::vector<int> redPixels(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &redPixels] {
            MemoryCanvas canvas(16, 16);
            for (int round = 0; round < 50; ++round) {
                HBRUSH brush = CreateSolidBrush(kRed);
                HFONT font = CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
                HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
                HGDIOBJ oldFont = SelectObject(canvas.dc(), font);
                Rectangle(canvas.dc(), 0, 0, 16, 16);
                TextOut(canvas.dc(), 0, 0, "x", 1);
                SelectObject(canvas.dc(), oldBrush);
                SelectObject(canvas.dc(), oldFont);
                DeleteObject(brush);
                DeleteObject(font);
            }
            PatBlt(canvas.dc(), 0, 0, 16, 16, WHITENESS);
            Selected brush(canvas.dc(), CreateSolidBrush(kRed));
            Rectangle(canvas.dc(), 0, 0, 16, 16);
            redPixels[t] = canvas.count(kRed);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(redPixels[t], 14 * 14) << t;
}

}  // namespace
