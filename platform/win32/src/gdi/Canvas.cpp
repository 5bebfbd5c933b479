/*
 * Stores a picture as rows of COLORREFs and offers clipped drawing, resizing and inspection of it.
 * A canvas either has pixels of its own or refers to SharedPixels, which several canvases can use
 * and which may be drawn only when first needed. Own turns the shared state into a private copy,
 * so changes to one canvas do not reach the others. The free functions at the end only read,
 * counting colours, finding the used area or turning pixels into text.
 */
#include "win32/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace win32 {

Canvas::Canvas(int width, int height, COLORREF fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Canvas::Canvas(int width, int height, std::vector<COLORREF> pixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(pixels)) {
    // A vector of the wrong length is cut or filled up with white, so the rows match the stated
    // size.
    pixels_.resize(static_cast<std::size_t>(width_) * height_, RGB(255, 255, 255));
}

// Members are initialised in the order the class declares them, so count_ has to stay declared
// before pixels_; otherwise the size would be read from a vector already moved from.
SharedPixels::SharedPixels(std::vector<COLORREF> pixels) : count_(pixels.size()), pixels_(std::move(pixels)) {}

SharedPixels::SharedPixels(std::size_t count, std::function<std::vector<COLORREF>()> draw)
    : count_(count), drawn_(false), draw_(std::move(draw)) {}

// Runs the drawing function once, even when several threads ask together: the later ones wait on
// the lock and then find drawn_ set. If the function throws, drawn_ stays false and the next call
// tries again.
void SharedPixels::Draw() const {
    std::lock_guard lock(drawing_);
    if (drawn_.load(std::memory_order_relaxed)) return;
    pixels_ = draw_();
    // Count() has been answered from count_ before any drawing, so the result is made to fit that
    // promise.
    pixels_.resize(count_, RGB(255, 255, 255));
    draw_ = nullptr;
    // Stored last and with release order, so a thread that sees true through an acquire load also
    // sees the finished pixels.
    drawn_.store(true, std::memory_order_release);
}

Canvas::Canvas(int width, int height, std::shared_ptr<const SharedPixels> shared)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), shared_(std::move(shared)) {
    // Comparing Count() avoids drawing a picture whose size fits; only a mismatch fetches the
    // pixels here.
    if (!shared_ || shared_->Count() != static_cast<std::size_t>(width_) * height_) {
        // Not the size it claims: a canvas of its own, filled up with white as above.
        *this = Canvas(width_, height_, shared_ ? shared_->Get() : std::vector<COLORREF>());
    }
}

// The pixels are copied before the reference is dropped, since this canvas may be the last holder.
// Row pointers taken from the shared pixels must not be used afterwards.
std::vector<COLORREF>& Canvas::Own() {
    if (shared_) {
        pixels_ = shared_->Get();
        shared_.reset();
    }
    return pixels_;
}

COLORREF Canvas::Pixel(int x, int y) const { return Contains(x, y) ? Row(y)[x] : kOutside; }

void Canvas::SetPixel(int x, int y, COLORREF color) {
    if (Contains(x, y)) Row(y)[x] = color;
}

void Canvas::Fill(const RECT& rect, COLORREF color) {
    const int left = std::max<int>(rect.left, 0);
    const int right = std::min<int>(rect.right, width_);
    for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, height_); ++y) {
        // An inverted rectangle, or one wholly beside the canvas, leaves left at or past right,
        // which std::fill must not be given.
        if (left < right) std::fill(Row(y) + left, Row(y) + right, color);
    }
}

void Canvas::Resize(int width, int height, COLORREF fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size returns early, so shared pixels stay shared.
    if (width == width_ && height == height_) return;
    Canvas resized(width, height, fill);
    const int keepWidth = std::min(width, width_);
    const Canvas& old = *this;
    for (int y = 0; y < std::min(height, height_); ++y) {
        std::copy(old.Row(y), old.Row(y) + keepWidth, resized.Row(y));
    }
    *this = std::move(resized);
}

namespace {

template <class Predicate>
int CountIf(const Canvas& canvas, const RECT& rect, Predicate predicate) {
    int count = 0;
    for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, canvas.Height()); ++y) {
        for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, canvas.Width()); ++x) {
            if (predicate(canvas.Row(y)[x])) ++count;
        }
    }
    return count;
}

}  // namespace

int CountPixels(const Canvas& canvas, const RECT& rect, COLORREF color) {
    return CountIf(canvas, rect, [color](COLORREF c) { return c == color; });
}

int CountOtherPixels(const Canvas& canvas, const RECT& rect, COLORREF color) {
    return CountIf(canvas, rect, [color](COLORREF c) { return c != color; });
}

// Right and bottom are exclusive: a single pixel at (3, 2) gives {3, 2, 4, 3}. The bounds start
// inside out so that the first inked pixel sets all four sides.
RECT BoundsOfInk(const Canvas& canvas, COLORREF background) {
    RECT bounds{canvas.Width(), canvas.Height(), 0, 0};
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Row(y)[x] == background) continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    // Ink makes right at least 1, so 0 means that none was found.
    if (bounds.right == 0) return RECT{0, 0, 0, 0};
    return bounds;
}

bool SameColor(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::vector<std::string> Picture(const Canvas& canvas, const RECT& rect, COLORREF background, COLORREF ink) {
    std::vector<std::string> rows;
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::string row;
        for (int x = rect.left; x < rect.right; ++x) {
            // Pixel answers kOutside beyond the edges, so rect may reach past the canvas and the
            // rows keep its full width.
            const COLORREF c = canvas.Pixel(x, y);
            row += c == background ? '.' : c == ink ? '#' : '?';
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace win32
