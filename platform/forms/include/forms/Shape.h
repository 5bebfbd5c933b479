#pragma once
// A form's rectangle shape (VB's Shape control, rectangle kind): a border of
// BorderWidth pixels drawn inside its bounds, its inside transparent unless it has a
// fill colour (VB's opaque back style). Drawn by the form onto its own background; it
// is no window. Owned by its form.

#include <optional>

#include "forms/Forward.h"
#include "win32/Types.h"

namespace forms {

class Shape {
public:
    Shape(Form& form, RECT bounds) : form_(form), bounds_(bounds) {}
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    [[nodiscard]] const RECT& Bounds() const { return bounds_; }  // the form's units
    void MoveBy(int dx, int dy);
    void Move(int x, int y, int width, int height);  // the form's units
    void SetHeight(int height);                      // the form's units, the top kept
    [[nodiscard]] int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int pixels);
    [[nodiscard]] COLORREF BorderColor() const { return borderColor_; }
    void SetBorderColor(COLORREF color);
    [[nodiscard]] std::optional<COLORREF> FillColor() const { return fillColor_; }  // empty: transparent
    void SetFillColor(std::optional<COLORREF> color);
    [[nodiscard]] bool Visible() const { return visible_; }
    void SetVisible(bool visible);

private:
    Form& form_;
    RECT bounds_;
    int borderWidth_ = 1;
    COLORREF borderColor_ = 0;  // black, VB's window-text default
    std::optional<COLORREF> fillColor_;
    bool visible_ = true;
};

}  // namespace forms
