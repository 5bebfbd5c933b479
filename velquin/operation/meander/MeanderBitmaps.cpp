#include "velquin/operation/meander/MeanderBitmaps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "win32/Resources.h"
#include "win32/Windows.h"

namespace {

constexpr int kSize = 56;  // square, so that swapping is a transposition
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kPath = RGB(0, 0, 160);
constexpr COLORREF kReturn = RGB(160, 160, 160);
constexpr COLORREF kStart = RGB(0, 160, 0);

class PathPicture {
public:
    explicit PathPicture(bool swapped) : m_swapped(swapped), m_pixels(kSize * kSize, kBack) {}

    // A line along the fast direction (horizontal before swapping), dotted when faint.
    void Fast(int x0, int x1, int y, COLORREF color, bool dotted = false) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            if (!dotted || x % 3 != 0) Set(x, y, color);
    }
    void Slow(int x, int y0, int y1, COLORREF color) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) Set(x, y, color);
    }
    // A small arrow head on a fast line at x pointing by direction (+1 or -1).
    void Head(int x, int y, int direction, COLORREF color) {
        for (int i = 1; i <= 3; ++i) Slow(x - direction * i, y - i, y + i, color);
    }
    void Dot(int x, int y, COLORREF color) {
        for (int dy = -2; dy <= 2; ++dy) Fast(x - 2, x + 2, y + dy, color);
    }
    std::vector<COLORREF> Take() { return std::move(m_pixels); }

private:
    void Set(int x, int y, COLORREF color) {
        if (m_swapped) std::swap(x, y);
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) m_pixels[y * kSize + x] = color;
    }

    bool m_swapped;
    std::vector<COLORREF> m_pixels;
};

constexpr int kLeft = 10;
constexpr int kRight = 46;
constexpr int kLines[] = {10, 22, 34, 46};

std::vector<COLORREF> Standard(bool swapped) {
    PathPicture p(swapped);
    for (int i = 0; i < 4; ++i) {
        const int direction = i % 2 == 0 ? 1 : -1;
        p.Fast(kLeft, kRight, kLines[i], kPath);
        p.Head((kLeft + kRight) / 2 + 3 * direction, kLines[i], direction, kPath);
        if (i < 3) p.Slow(direction > 0 ? kRight : kLeft, kLines[i], kLines[i + 1], kPath);
    }
    p.Dot(kLeft, kLines[0], kStart);
    return p.Take();
}

// Each line from left to right; the way back to the next line's start, beyond it
// by Position B, is faint.
std::vector<COLORREF> Unidirectional(bool swapped) {
    PathPicture p(swapped);
    for (int i = 0; i < 4; ++i) {
        p.Fast(kLeft, kRight, kLines[i], kPath);
        p.Head((kLeft + kRight) / 2 + 3, kLines[i], 1, kPath);
        if (i < 3) {
            p.Fast(kLeft - 6, kRight, (kLines[i] + kLines[i + 1]) / 2, kReturn, true);
            p.Slow(kLeft - 6, (kLines[i] + kLines[i + 1]) / 2, kLines[i + 1], kReturn);
            p.Fast(kLeft - 6, kLeft, kLines[i + 1], kReturn);
        }
    }
    p.Dot(kLeft, kLines[0], kStart);
    return p.Take();
}

}  // namespace

void RegisterMeanderBitmaps() {
    // Drawn when the page first shows them.
    for (const bool swapped : {false, true}) {
        win32::RegisterBitmap(swapped ? 226 : 209, kSize, kSize, [swapped] { return Standard(swapped); });
        win32::RegisterBitmap(swapped ? 227 : 210, kSize, kSize, [swapped] { return Unidirectional(swapped); });
    }
}
