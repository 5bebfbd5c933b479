/*
 * Gives POINT constructors, comparison and arithmetic without adding data. Compound operators
 * change the object through Offset, while the plain ones return a new point.
 */
#pragma once
// CPoint: a POINT with arithmetic.

#include "win32/Types.h"

class CSize;

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(POINT pt) : POINT(pt) {}
    // Each 16-bit half is sign-extended, so a low word of 0xFFFF gives x = -1, as happens when a
    // captured mouse leaves the window to the left.
    explicit CPoint(LPARAM lParam)  // from a mouse message's packed coordinates
        : POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)} {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(POINT pt) { Offset(pt.x, pt.y); }
    void SetPoint(int x0, int y0) {
        x = x0;
        y = y0;
    }

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    CPoint& operator+=(POINT pt) {
        Offset(pt);
        return *this;
    }
    CPoint& operator-=(POINT pt) {
        Offset(-pt.x, -pt.y);
        return *this;
    }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    CPoint operator-(POINT pt) const { return CPoint(x - pt.x, y - pt.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};
