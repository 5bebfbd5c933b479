// The WIZARD3 buttons drawn by the themed-button painter with their styles, and the
// hover looks: the button under the mouse is hot (its picture not brightened), the
// Change link turns purple, and the form itself clears both.
#include "forms/DoEvents.h"
#include "installer/common/XPButtons.h"
#include "installer/ui/Wizard1.h"
#include "win32/Paint.h"
#include "win32/Window.h"

namespace installer {

namespace {

constexpr COLORREF kLinkHover = RGB(192, 0, 192);
constexpr int kNext = 4;

}  // namespace

forms::CommandButton* Wizard1Form::StyledButton(int index) {
    switch (index) {
        case 1: return &cmdGoBack2;
        case 2: return &cmdFinish2;
        case 3: return &cmdGoEnd2;
        case 4: return &cmdGoNext2;
        default: return nullptr;
    }
}

void Wizard1Form::DrawStyledButtons() {
    for (int index = 1; index <= kStyledButtons; ++index)
        if (forms::CommandButton* button = StyledButton(index)) {
            AttachXPButton(*button, ButtonStyles[index - 1]);
            RedrawStyledButton(index);
        }
}

// The painter reads the flag of the button it draws now.
void Wizard1Form::RedrawStyledButton(int index) {
    HotButtonIndex = static_cast<std::int16_t>(index);
    XPButtonWizard.PictureButtonHovered = HotButtons[index - 1];
    forms::CommandButton* button = StyledButton(index);
    const HWND hwnd = button ? button->hWnd() : nullptr;
    if (!hwnd) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void Wizard1Form::ClearHotButtons(int except) {
    for (int index = 1; index <= kStyledButtons; ++index) {
        if (index == except || !HotButtons[index - 1]) continue;
        HotButtons[index - 1] = false;
        RedrawStyledButton(index);
        forms::DoEvents();
    }
}

void Wizard1Form::OnMouseMove(forms::Control* control) {
    if (!control) {
        XPButtonWizard.SuppressDisabledLook = false;
        if (lblChangeSelFolder.ForeColor() != kLinkBlue) lblChangeSelFolder.SetForeColor(kLinkBlue);
        ClearHotButtons(0);
        return;
    }
    if (control == &lblChangeSelFolder) {
        if (lblChangeSelFolder.ForeColor() != kLinkHover) lblChangeSelFolder.SetForeColor(kLinkHover);
        return;
    }
    for (int index = 1; index <= kStyledButtons; ++index) {
        if (control != StyledButton(index) || HotButtons[index - 1]) continue;
        ClearHotButtons(index);
        HotButtons[index - 1] = true;
        RedrawStyledButton(index);
    }
}

void Wizard1Form::ClearNextHover() {
    HotButtons[kNext - 1] = false;
    RedrawStyledButton(kNext);
}

}  // namespace installer
