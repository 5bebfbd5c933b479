/*
 * Arithmetic on rectangles whose right and bottom edges lie just outside them. Nothing is shared
 * between calls, and a null pointer gives FALSE, except in IsRectEmpty, which counts it as empty.
 * The combining functions read their sources before they write the target, so a caller may pass
 * the same rectangle as both, as Paint.cpp does with its update area.
 */
#include "win32/Rect.h"

#include <algorithm>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Negative amounts shrink the rectangle, and its edges may cross; IsRectEmpty then reports it as
// empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

// Rectangles that only touch do not intersect: (0,0,10,10) and (10,0,20,10) give left 10 and right
// 10, which is empty.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

// An empty source is left out; otherwise (0,0,0,0) would stretch the result to the origin.
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    if (IsRectEmpty(a)) {
        *dst = *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    return TRUE;
}

BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    RECT r = *a;
    RECT cut{};
    if (IntersectRect(&cut, a, b)) {
        // Only a cut that spans a whole side leaves a rectangle.
        if (cut.left <= r.left && cut.right >= r.right) {
            // The cut spans the full width, so it takes the top or the bottom off. A band in the
            // middle matches neither and changes nothing; a cut over everything moves top down to
            // bottom and leaves r empty.
            if (cut.top <= r.top)
                r.top = std::max(r.top, cut.bottom);
            else if (cut.bottom >= r.bottom)
                r.bottom = std::min(r.bottom, cut.top);
        } else if (cut.top <= r.top && cut.bottom >= r.bottom) {
            if (cut.left <= r.left)
                r.left = std::max(r.left, cut.right);
            else if (cut.right >= r.right)
                r.right = std::min(r.right, cut.left);
        }
    }
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dst);
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// (0,0,10,10) holds (9,9) but not (10,10), so neighbours sharing an edge never both claim a point.
BOOL PtInRect(const RECT* rect, POINT p) {
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}
