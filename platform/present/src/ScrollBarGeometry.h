#pragma once
// A scroll bar's parts in pixels: the two arrow buttons, the track and the thumb,
// whose length shows the page and whose place the position. Plain arithmetic,
// shared by the painter and the mouse.

#include "win32/Windows.h"

namespace present {

enum class ScrollPart { None, LineBack, PageBack, Thumb, PageForward, LineForward };

// As SCROLLINFO holds it: positions run from min to max - page + 1 (to max when
// page is 0).
struct ScrollRange {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;

    [[nodiscard]] int Last() const;  // the largest position
    [[nodiscard]] int Clamp(int p) const;
};

struct ScrollBarLayout {
    bool vertical = true;
    RECT bar{};
    RECT back{};     // the up or left arrow
    RECT forward{};  // the down or right arrow
    RECT thumb{};    // empty when there is no room or nothing to scroll
};

ScrollBarLayout LayOutScrollBar(const RECT& bar, bool vertical, const ScrollRange& range);
ScrollPart ScrollPartAt(const ScrollBarLayout& layout, POINT p);
// The position for the thumb's leading edge at `edge` (x or y in the bar's
// coordinates), as a drag puts it.
int ScrollPosForThumbAt(const ScrollBarLayout& layout, const ScrollRange& range, int edge);
// The position a request (SB_LINEUP .. SB_BOTTOM) leads to; thumbPos for
// SB_THUMBTRACK and SB_THUMBPOSITION.
int ScrollPosAfter(const ScrollRange& range, int code, int thumbPos);

}  // namespace present
