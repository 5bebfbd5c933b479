/*
 * Adds geometry to RECT without adding data, so a CRect can stand wherever Win32 expects a RECT.
 * Moving, inflating and deflating all come down to adding offsets to the four edges, and nothing
 * is clamped or reordered on the way. Edges may therefore cross, and the tests treat such a
 * rectangle as empty until NormalizeRect is called. The set operators build on IntersectRect and
 * UnionRect.
 */
#pragma once
// CRect: a RECT with MFC's members. Right and bottom are exclusive, as in Win32.

#include <algorithm>

#include "mfc/CPoint.h"
#include "mfc/CSize.h"
#include "win32/Types.h"

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    // Point (10,20) with size (30,40) gives the edges (10,20,40,60).
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Lets a CRect be passed without & to functions that take a RECT pointer; they then write
    // straight into this object.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    [[nodiscard]] int Width() const { return right - left; }
    [[nodiscard]] int Height() const { return bottom - top; }
    [[nodiscard]] CSize Size() const { return CSize(Width(), Height()); }
    [[nodiscard]] CPoint TopLeft() const { return CPoint(left, top); }
    [[nodiscard]] CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction: edges 0 and 5 give 2.
    [[nodiscard]] CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Crossed edges count as empty too. IsRectNull is stricter: (5,5,5,9) is empty but not null.
    [[nodiscard]] bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    [[nodiscard]] bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    [[nodiscard]] bool PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }

    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT rect) { *static_cast<RECT*>(this) = *rect; }
    bool EqualRect(LPCRECT rect) const {
        return left == rect->left && top == rect->top && right == rect->right && bottom == rect->bottom;
    }

    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // The size is kept: with left 10 and right 30, moving to x = 50 shifts both by 40, giving 50
    // and 70.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }
    // Both sides move, so the width grows by twice dx: 10 wide with dx 3 becomes 16.
    void InflateRect(int dx, int dy) {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
    }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Deflating by more than half the size crosses the edges: a width of 10 with dx 6 becomes -2.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Call this on a rectangle dragged out leftwards or upwards before PtInRect, which finds no
    // point inside crossed edges.
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // Both return whether the result is non-empty; an empty result becomes (0,0,0,0).
    bool IntersectRect(LPCRECT a, LPCRECT b);
    bool UnionRect(LPCRECT a, LPCRECT b);

    bool operator==(const RECT& rect) const { return EqualRect(&rect); }
    bool operator!=(const RECT& rect) const { return !EqualRect(&rect); }
    CRect& operator+=(POINT pt) {
        OffsetRect(pt);
        return *this;
    }
    CRect& operator-=(POINT pt) {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    CRect operator+(POINT pt) const {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    // This object is both operand and destination, so IntersectRect must finish reading its inputs
    // before writing the result. The same holds for UnionRect in |= below.
    CRect& operator&=(const RECT& rect) {
        IntersectRect(this, &rect);
        return *this;
    }
    CRect& operator|=(const RECT& rect) {
        UnionRect(this, &rect);
        return *this;
    }
    CRect operator&(const RECT& rect) const {
        CRect r;
        r.IntersectRect(this, &rect);
        return r;
    }
    CRect operator|(const RECT& rect) const {
        CRect r;
        r.UnionRect(this, &rect);
        return r;
    }
};
