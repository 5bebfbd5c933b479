/*
 * Shows an exchange's result on the button itself. The page's OnTimer must call EndResultFlash
 * with the same timer id, or the button stays disabled.
 */
#include "velquin/operation/shared/ResultButton.h"

namespace {

constexpr UINT kOkShowMs = 500;
constexpr UINT kErrorShowMs = 750;

}  // namespace

void StartResultFlash(CWnd& page, int buttonId, bool ok, UINT_PTR timerId) {
    CWnd* button = page.GetDlgItem(buttonId);
    if (!button) return;
    button->EnableWindow(FALSE);
    button->SetWindowText(ok ? "OK" : "ERROR!");
    page.SetTimer(timerId, ok ? kOkShowMs : kErrorShowMs, nullptr);
}

void EndResultFlash(CWnd& page, int buttonId, const char* text, UINT_PTR timerId) {
    // A window timer repeats until killed, so the restore would run again each period.
    page.KillTimer(timerId);
    if (CWnd* button = page.GetDlgItem(buttonId)) {
        button->SetWindowText(text);
        button->EnableWindow(TRUE);
    }
}
