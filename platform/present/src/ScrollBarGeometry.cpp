/*
 * Turns a scroll range into pixel rectangles, and mouse positions back into scroll positions.
 * LayOutScrollBar makes the layout that ScrollPartAt and ScrollPosForThumbAt read, so they need
 * one made from the current bar and range. Vertical and horizontal bars share the arithmetic
 * through helpers that measure along or across the bar.
 */
#include "ScrollBarGeometry.h"

#include <algorithm>

namespace present {

namespace {

constexpr int kMinThumb = 8;

// Lengths along the bar: the arrows are square.
int Along(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }
int Across(const RECT& r, bool vertical) { return vertical ? r.right - r.left : r.bottom - r.top; }
int Start(const RECT& r, bool vertical) { return vertical ? r.top : r.left; }

// A piece of the bar from a to b along it.
RECT Piece(const RECT& bar, bool vertical, int a, int b) {
    return vertical ? RECT{bar.left, a, bar.right, b} : RECT{a, bar.top, b, bar.bottom};
}

}  // namespace

// With min 0, max 99 and page 10 the last position is 90. A page larger than the range gives min,
// which keeps Clamp's bounds in order.
int ScrollRange::Last() const { return std::max(min, max - std::max(page - 1, 0)); }

int ScrollRange::Clamp(int p) const { return std::clamp(p, min, Last()); }

ScrollBarLayout LayOutScrollBar(const RECT& bar, bool vertical, const ScrollRange& range) {
    ScrollBarLayout l;
    l.vertical = vertical;
    l.bar = bar;
    const int length = Along(bar, vertical);
    // A bar too short for two square arrows gives each half its length: 20 long and 16 across
    // makes arrows of 10 and no track.
    const int arrow = std::min(Across(bar, vertical), length / 2);
    const int start = Start(bar, vertical);
    l.back = Piece(bar, vertical, start, start + arrow);
    l.forward = Piece(bar, vertical, start + length - arrow, start + length);
    const int track = length - 2 * arrow;
    const int span = range.Last() - range.min;
    const int count = range.max - range.min + 1;
    if (span <= 0 || count <= 0) return l;
    // For a bar 16 by 100 starting at 0, with range 0 to 99, page 10 and position 45, the track is
    // 68 and the thumb 68 * 10 / 100 = 6, raised to 8. The offset is 45 * (68 - 8) / 90 = 30, so
    // the thumb runs from 46 to 54.
    int thumb = range.page > 0 ? static_cast<int>(static_cast<long long>(track) * range.page / count) : arrow;
    thumb = std::max(thumb, kMinThumb);
    if (thumb >= track) return l;
    const int offset =
        static_cast<int>(static_cast<long long>(range.Clamp(range.pos) - range.min) * (track - thumb) / span);
    l.thumb = Piece(bar, vertical, start + arrow + offset, start + arrow + offset + thumb);
    return l;
}

ScrollPart ScrollPartAt(const ScrollBarLayout& l, POINT p) {
    if (!PtInRect(&l.bar, p)) return ScrollPart::None;
    if (PtInRect(&l.back, p)) return ScrollPart::LineBack;
    if (PtInRect(&l.forward, p)) return ScrollPart::LineForward;
    // Without a thumb the track does not page, though the arrows still answer.
    if (IsRectEmpty(&l.thumb)) return ScrollPart::None;
    if (PtInRect(&l.thumb, p)) return ScrollPart::Thumb;
    const int at = l.vertical ? p.y : p.x;
    return at < Start(l.thumb, l.vertical) ? ScrollPart::PageBack : ScrollPart::PageForward;
}

int ScrollPosForThumbAt(const ScrollBarLayout& l, const ScrollRange& range, int edge) {
    const int thumb = Along(l.thumb, l.vertical);
    const int first = Start(l.back, l.vertical) + Along(l.back, l.vertical);
    const int room = Start(l.forward, l.vertical) - first - thumb;
    if (room <= 0) return range.Clamp(range.pos);
    const int span = range.Last() - range.min;
    // The inverse of the layout's offset, rounded to the nearest position by room / 2. In the
    // example there, edge 46 gives offset 30 and (30 * 90 + 30) / 60 = 45 again.
    const int offset = std::clamp(edge - first, 0, room);
    return range.Clamp(range.min + (offset * span + room / 2) / room);
}

int ScrollPosAfter(const ScrollRange& range, int code, int thumbPos) {
    // With a page of 0 the page requests still move by one.
    const int page = std::max(range.page, 1);
    switch (code) {
        case SB_LINEUP: return range.Clamp(range.pos - 1);
        case SB_LINEDOWN: return range.Clamp(range.pos + 1);
        case SB_PAGEUP: return range.Clamp(range.pos - page);
        case SB_PAGEDOWN: return range.Clamp(range.pos + page);
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return range.Clamp(thumbPos);
        case SB_TOP: return range.min;
        case SB_BOTTOM: return range.Last();
        default: return range.pos;
    }
}

}  // namespace present
