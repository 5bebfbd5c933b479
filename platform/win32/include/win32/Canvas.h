#pragma once
// A pixel canvas: what a device context draws into and what tests and the presenter
// read back. Plain data: width x height pixels, row by row from the top, each a
// COLORREF (0x00BBGGRR, the value GetPixel returns). Writes outside the canvas are
// dropped; reads outside it return kOutside.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/Types.h"

namespace win32 {

// Pixels that canvases share and nobody changes, such as a resource's. Given as a
// drawing, they are drawn when first read (from any thread, once): a program's
// pictures cost nothing until something shows them.
class SharedPixels {
public:
    explicit SharedPixels(std::vector<COLORREF> pixels);
    // draw makes count pixels, row by row; a short answer is filled up with white.
    SharedPixels(std::size_t count, std::function<std::vector<COLORREF>()> draw);

    [[nodiscard]] std::size_t Count() const { return count_; }
    [[nodiscard]] const std::vector<COLORREF>& Get() const {
        if (!drawn_.load(std::memory_order_acquire)) Draw();
        return pixels_;
    }

private:
    void Draw() const;

    std::size_t count_ = 0;
    mutable std::atomic<bool> drawn_{true};
    mutable std::mutex drawing_;  // guards draw_ and pixels_ until drawn_
    mutable std::function<std::vector<COLORREF>()> draw_;
    mutable std::vector<COLORREF> pixels_;
};

class Canvas {
public:
    static constexpr COLORREF kOutside = 0xFFFFFFFF;  // CLR_INVALID, as GetPixel off the canvas

    Canvas() = default;
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
    // Takes the pixels as they are, row by row; a short vector is filled up with white.
    Canvas(int width, int height, std::vector<COLORREF> pixels);
    // Reads shared pixels (width x height of them; else a canvas of its own as above);
    // the first write makes a copy of its own. So a loaded picture that is only shown
    // costs no copy, and one never shown is never drawn.
    Canvas(int width, int height, std::shared_ptr<const SharedPixels> shared);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    [[nodiscard]] COLORREF Pixel(int x, int y) const;  // kOutside off the canvas
    void SetPixel(int x, int y, COLORREF color);       // ignored off the canvas
    void Fill(const RECT& rect, COLORREF color);       // right/bottom exclusive, clipped

    // Keeps the overlapping top-left part; new pixels get fill.
    void Resize(int width, int height, COLORREF fill = RGB(255, 255, 255));

    // Row y (0 = top) as a span of Width() pixels, for fast readers (presenter, blits).
    [[nodiscard]] const COLORREF* Row(int y) const { return Pixels().data() + static_cast<std::size_t>(y) * width_; }
    COLORREF* Row(int y) { return Own().data() + static_cast<std::size_t>(y) * width_; }

    [[nodiscard]] const std::vector<COLORREF>& Pixels() const { return shared_ ? shared_->Get() : pixels_; }

private:
    std::vector<COLORREF>& Own();  // the pixels, copied first while shared

    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;                // unless shared
    std::shared_ptr<const SharedPixels> shared_;  // null: pixels_ holds them
};

// ---- Helpers for tests -------------------------------------------------------------

// Pixels of exactly `color` inside rect (clipped to the canvas).
int CountPixels(const Canvas& canvas, const RECT& rect, COLORREF color);
// Pixels inside rect that are NOT `color`.
int CountOtherPixels(const Canvas& canvas, const RECT& rect, COLORREF color);
// The smallest rectangle holding every pixel that differs from `background`;
// empty (all zero) when there is none.
RECT BoundsOfInk(const Canvas& canvas, COLORREF background);
// Whether two colours match within `tolerance` per channel.
bool SameColor(COLORREF a, COLORREF b, int tolerance = 0);
// The canvas as rows of characters for a failing test: '.' for `background`,
// '#' for `ink`, '?' for any other colour.
std::vector<std::string> Picture(const Canvas& canvas, const RECT& rect, COLORREF background, COLORREF ink);

}  // namespace win32
