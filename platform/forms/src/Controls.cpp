#include "forms/Controls.h"

#include "forms/Form.h"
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

void CommandButton::Press() {
    const HWND hwnd = hWnd();
    if (hwnd && IsWindowEnabled(hwnd)) form_.OnClick(*this);
}

}  // namespace forms
