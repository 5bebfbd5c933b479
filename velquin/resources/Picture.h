#pragma once
// Picture: draws one of the program's built-in bitmaps from rectangles, frames,
// discs, arrows and block letters, all clipped to the image, then hands it over as a resource.

#include <string_view>
#include <utility>

#include "win32/Resources.h"
#include "win32/Windows.h"

class Picture {
public:
    Picture(int id, int width, int height, COLORREF background);

    Picture& Fill(int x, int y, int cx, int cy, COLORREF color);
    Picture& Frame(int x, int y, int cx, int cy, COLORREF color);
    // A disc (ring when fill is false) centred in the picture.
    Picture& Disc(int radius, COLORREF color, bool fill);
    // A horizontal arrow from x0 to x1 at height y; the head sits at x1.
    Picture& Arrow(int x0, int x1, int y, COLORREF color);
    // Capital letters in a 5 x 7 block font, each block scale pixels square, the
    // first letter's top-left at (x, y); letters the font lacks leave a gap.
    Picture& Letters(int x, int y, int scale, std::string_view text, COLORREF color);

    win32::BitmapResource Take() { return std::move(m_bitmap); }

private:
    void Set(int x, int y, COLORREF color);

    win32::BitmapResource m_bitmap;
};
