/*
 * Computes the intersection and union of two rectangles; one without positive width and height
 * counts as empty.
 */
#include "mfc/CRect.h"

namespace {
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

bool CRect::IntersectRect(LPCRECT a, LPCRECT b) {
    // {0,0,10,10} and {5,5,20,20} give {5,5,10,10}. Rectangles that only touch give left equal to
    // right, which is empty.
    const RECT result{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                      std::min(a->bottom, b->bottom)};
    if (Empty(result)) {
        SetRectEmpty();
        return false;
    }
    *static_cast<RECT*>(this) = result;
    return true;
}

bool CRect::UnionRect(LPCRECT a, LPCRECT b) {
    if (Empty(*a) && Empty(*b)) {
        SetRectEmpty();
        return false;
    }
    // An empty operand is left out, or its corners would stretch the union.
    if (Empty(*a)) {
        *static_cast<RECT*>(this) = *b;
    } else if (Empty(*b)) {
        *static_cast<RECT*>(this) = *a;
    } else {
        *static_cast<RECT*>(this) = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                                         std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return true;
}
