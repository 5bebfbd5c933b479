/*
 * Puts a form in the middle of the screen and raises it through its window's place in the z-order.
 * The move comes before the window is shown, so the form doesn't appear in one place and jump to
 * another. When both flags are set, stayOnTop runs last and wins over bringToFront.
 */
#include "uninstaller/forms/ShowFormOnTop.h"

#include "forms/Form.h"
#include "installer/common/InstallerGlobals.h"
#include "win32/SystemMetrics.h"
#include "win32/Window.h"

namespace uninstaller {

void CentreForm(forms::Form& form) {
    RECT place{};
    GetWindowRect(form.hWnd(), &place);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - (place.right - place.left)) / 2;
    // A 300-pixel form on a 1080-pixel screen gets top 390; a taller form than the screen gets a
    // negative one.
    const int top = (GetSystemMetrics(SM_CYSCREEN) - (place.bottom - place.top)) / 2;
    SetWindowPos(form.hWnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowFormOnTop(forms::Form& form, bool bringToFront, bool stayOnTop, bool centre, int showCommand) {
    if (installer::OsInfo.OsMajorVersion < 5) {
        form.Show();
        return;
    }
    form.Load();
    const HWND window = form.hWnd();
    if (centre) CentreForm(form);
    ShowWindow(window, showCommand);
    constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE;
    if (bringToFront) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
    }
    if (stayOnTop) SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
}

}  // namespace uninstaller
