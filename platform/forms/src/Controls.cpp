#include "forms/Controls.h"

#include "forms/Form.h"
#include "win32/Paint.h"
#include "win32/Window.h"

namespace forms {

bool FontCanBeMade(const Font& font) { return font.Size >= 1 && font.Size <= 2048 && font.Name.size() <= 31; }

void Control::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    if (HWND hwnd = hWnd()) SetWindowText(hwnd, caption_.c_str());
}

bool Control::SetFont(const forms::Font& font) {
    if (!FontCanBeMade(font)) return false;
    font_ = font;
    if (HWND hwnd = hWnd()) form_.GiveFont(id_, hwnd, font_);
    return true;
}

HWND Control::hWnd() const { return form_.Loaded() ? GetDlgItem(form_.hWnd(), id_) : nullptr; }

void Control::Move(int x, int y, int width, int height) {
    for (auto& p : form_.placements_)
        if (p.id == id_) {
            p.x = x;
            p.y = y;
            p.width = width;
            p.height = height;
        }
    form_.PlaceControl(id_);
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    if (HWND hwnd = hWnd()) ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void Label::SetTransparent(bool transparent) {
    transparent_ = transparent;
    if (HWND hwnd = hWnd()) InvalidateRect(hwnd, nullptr, TRUE);
}

void Label::SetForeColor(COLORREF color) {
    foreColor_ = color;
    if (HWND hwnd = hWnd()) InvalidateRect(hwnd, nullptr, TRUE);
}

void Label::SetAlignment(Alignment alignment) { alignment_ = alignment; }

void CommandButton::Press() {
    const HWND hwnd = hWnd();
    if (hwnd && IsWindowEnabled(hwnd)) form_.OnClick(*this);
}

}  // namespace forms
