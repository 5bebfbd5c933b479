/*
 * Works on the page it is given through control ids alone and keeps no state. CheckStepMode turns
 * the two mode flags into one checked radio, and StepModeChecked and IoModeChecked turn the radios
 * back into 1 or 0. UpdateIoOptionsButton goes by the radio shown, so call it after the radios
 * have changed.
 */
#include "velquin/operation/shared/StepModeControls.h"

#include "velquin/operation/shared/StepModeIds.h"

namespace {

constexpr int kBackIcon = 211;
constexpr int kForwardIcon = 212;

void Enable(CWnd& page, int id, BOOL enable) {
    if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enable);
}

}  // namespace

void EnableStepModeRadios(CWnd& page, int enable) {
    for (int id : {IDC_RUN_PAUSE_MODE, IDC_RUN_STEP_MODE, IDC_RUN_IO_MODE}) Enable(page, id, enable ? TRUE : FALSE);
}

void CheckStepMode(CWnd& page, int waitForKey, int attachIo) {
    // Step mode wins when both flags are set: 1 and 1 check radio 1182, and IoModeChecked then
    // gives 0.
    const int checked = waitForKey ? IDC_RUN_STEP_MODE : attachIo ? IDC_RUN_IO_MODE : IDC_RUN_PAUSE_MODE;
    page.CheckRadioButton(IDC_RUN_PAUSE_MODE, IDC_RUN_IO_MODE, checked);
}

int StepModeChecked(const CWnd& page) { return page.IsDlgButtonChecked(IDC_RUN_STEP_MODE) == BST_CHECKED; }

int IoModeChecked(const CWnd& page) { return page.IsDlgButtonChecked(IDC_RUN_IO_MODE) == BST_CHECKED; }

void UpdateIoOptionsButton(CWnd& page) { Enable(page, IDC_RUN_IO_OPTIONS, IoModeChecked(page) ? TRUE : FALSE); }

void SetStepIcons(CWnd& page, int backId, int forwardId) {
    // Icons 211 and 212 are the ones RegisterStepIcons registers, so it must have run before.
    const HICON back = ::LoadIcon(nullptr, MAKEINTRESOURCE(kBackIcon));
    const HICON forward = ::LoadIcon(nullptr, MAKEINTRESOURCE(kForwardIcon));
    if (CWnd* button = page.GetDlgItem(backId))
        button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(back));
    if (CWnd* button = page.GetDlgItem(forwardId))
        button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(forward));
}
