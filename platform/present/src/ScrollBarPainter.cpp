/*
 * Paints scroll bars from the rectangles that LayOutScrollBar works out. PaintScrollBars finds
 * which of a window's two standard bars have a rectangle and passes each to PaintScrollBar, which
 * lays the dithered track over the whole bar and then covers parts of it with the arrows and the
 * thumb.
 */
#include "ScrollBarPainter.h"

#include "ControlScroll.h"
#include "PaintSupport.h"

namespace present {

namespace {

enum class Direction { Up, Down, Left, Right };

void Arrow(HDC dc, RECT button, Direction d, bool enabled) {
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
    // Draws the triangle as four strips one pixel thick, with lengths of 1, 3, 5 and 7. Up and
    // Left start at the tip and grow; Down and Right start at the base and shrink. Down covers cx
    // - 3 to cx + 3 at i = 0 and just cx at i = 3.
    auto triangle = [&](COLORREF ink, int shift) {
        for (int i = 0; i < 4; ++i) {
            switch (d) {
                case Direction::Up:
                    FillSolid(dc, RECT{cx - i + shift, cy - 2 + i + shift, cx + i + 1 + shift, cy - 1 + i + shift},
                              ink);
                    break;
                case Direction::Down:
                    FillSolid(dc, RECT{cx - 3 + i + shift, cy - 1 + i + shift, cx + 4 - i + shift, cy + i + shift},
                              ink);
                    break;
                case Direction::Left:
                    FillSolid(dc, RECT{cx - 2 + i + shift, cy - i + shift, cx - 1 + i + shift, cy + i + 1 + shift},
                              ink);
                    break;
                case Direction::Right:
                    FillSolid(dc, RECT{cx - 1 + i + shift, cy - 3 + i + shift, cx + i + shift, cy + 4 - i + shift},
                              ink);
                    break;
            }
        }
    };
    // A disabled arrow is embossed, as disabled text is.
    if (!enabled) triangle(GetSysColor(COLOR_3DHIGHLIGHT), 1);
    // Drawn second, so that the grey lies over the highlight shifted by one pixel.
    triangle(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), 0);
}

}  // namespace

void PaintScrollBar(HDC dc, const RECT& rect, bool vertical, const ScrollRange& range, bool enabled) {
    const ScrollBarLayout l = LayOutScrollBar(rect, vertical, range);
    FillDither(dc, rect, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DHIGHLIGHT));
    Arrow(dc, l.back, vertical ? Direction::Up : Direction::Left, enabled);
    Arrow(dc, l.forward, vertical ? Direction::Down : Direction::Right, enabled);
    if (enabled && !IsRectEmpty(&l.thumb)) {
        RECT thumb = l.thumb;
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

void PaintScrollBars(HDC dc, HWND hwnd) {
    const RECT vertical = ScrollBarRect(hwnd, SB_VERT), horizontal = ScrollBarRect(hwnd, SB_HORZ);
    // An empty rectangle means there is no bar to draw, so its range is not asked for.
    if (!IsRectEmpty(&vertical)) {
        const ScrollBarInfo info = ScrollBarOf(hwnd, SB_VERT);
        PaintScrollBar(dc, vertical, true, info.range, info.enabled);
    }
    if (!IsRectEmpty(&horizontal)) {
        const ScrollBarInfo info = ScrollBarOf(hwnd, SB_HORZ);
        PaintScrollBar(dc, horizontal, false, info.range, info.enabled);
    }
    // With both bars shown, the square where they meet belongs to neither. A vertical bar from x
    // 184 to 200 and a horizontal one from y 84 to 100 give the corner 184, 84, 200, 100.
    if (!IsRectEmpty(&vertical) && !IsRectEmpty(&horizontal))
        FillSolid(dc, RECT{vertical.left, horizontal.top, vertical.right, horizontal.bottom},
                  GetSysColor(COLOR_3DFACE));
}

}  // namespace present
