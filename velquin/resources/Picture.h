#pragma once
// Picture: draws one of the program's built-in bitmaps from rectangles, frames,
// discs and arrows, all clipped to the image, then hands it over as a resource.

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

    win32::BitmapResource Take() { return std::move(m_bitmap); }

private:
    void Set(int x, int y, COLORREF color);

    win32::BitmapResource m_bitmap;
};
