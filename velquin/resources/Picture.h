#pragma once
// Picture: one of the program's built-in bitmaps, made of rectangles, frames, discs,
// arrows and block letters, all clipped to the image. The steps are kept, not drawn:
// a registered picture is drawn when something first shows it.

#include <string_view>
#include <vector>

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

    // The picture drawn now.
    [[nodiscard]] win32::BitmapResource Take() const;
    // Registers it as the bitmap resource of its id, drawn when first read.
    void Register() const;

    // One drawing step: a filled rectangle, or a disc or ring of radius cx.
    struct Step {
        bool disc = false;
        int x = 0;
        int y = 0;
        int cx = 0;
        int cy = 0;
        COLORREF color = 0;
        bool fill = true;
    };
    struct Plan {
        int width = 0;
        int height = 0;
        COLORREF background = 0;
        std::vector<Step> steps;
    };

private:
    int m_id;
    Plan m_plan;
};
