#include "forms/Controls.h"

#include "forms/Form.h"
#include "win32/Window.h"

namespace forms {

void Label::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    if (HWND hwnd = hWnd()) SetWindowText(hwnd, caption_.c_str());
}

HWND Label::hWnd() const { return form_.Loaded() ? GetDlgItem(form_.hWnd(), id_) : nullptr; }

void CommandButton::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    if (HWND hwnd = hWnd()) SetWindowText(hwnd, caption_.c_str());
}

HWND CommandButton::hWnd() const { return form_.Loaded() ? GetDlgItem(form_.hWnd(), id_) : nullptr; }

void CommandButton::Press() {
    const HWND hwnd = hWnd();
    if (hwnd && IsWindowEnabled(hwnd)) form_.OnClick(*this);
}

}  // namespace forms
