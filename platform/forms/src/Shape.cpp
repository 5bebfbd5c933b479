/*
 * Each setter stores its new value first and then invalidates the whole form window, so the next
 * paint draws the shape in its new state.
 */
#include "forms/Shape.h"

#include "forms/Form.h"
#include "win32/Paint.h"
#include "win32/Rect.h"

namespace forms {

namespace {
void Repaint(const Form& form) {
    // A null window handle would make InvalidateRect repaint every window, so a form without one
    // is skipped.
    if (form.hWnd()) InvalidateRect(form.hWnd(), nullptr, TRUE);
}
}  // namespace

void Shape::MoveBy(int dx, int dy) {
    OffsetRect(&bounds_, dx, dy);
    Repaint(form_);
}

void Shape::Move(int x, int y, int width, int height) {
    // RECT holds edges: x 10 with width 30 gives right 40.
    bounds_ = RECT{x, y, x + width, y + height};
    Repaint(form_);
}

void Shape::SetHeight(int height) {
    bounds_.bottom = bounds_.top + height;
    Repaint(form_);
}

void Shape::SetFillColor(std::optional<COLORREF> color) {
    fillColor_ = color;
    Repaint(form_);
}

void Shape::SetBorderWidth(int pixels) {
    borderWidth_ = pixels;
    Repaint(form_);
}

void Shape::SetBorderColor(COLORREF color) {
    borderColor_ = color;
    Repaint(form_);
}

void Shape::SetVisible(bool visible) {
    visible_ = visible;
    Repaint(form_);
}

}  // namespace forms
