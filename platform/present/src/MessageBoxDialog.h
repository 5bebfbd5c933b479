#pragma once
// A message box shown as a real dialog: the icon, the text and the buttons that
// its MB_ type names, laid out around the measured text. Esc answers Cancel where
// there is a Cancel button, and OK in a box with OK alone.

#include "win32/ModalHost.h"
#include "win32/Resources.h"

namespace present {

// The dialog template of a message box (in dialog units of the 8-point font).
win32::DialogTemplate MessageBoxTemplate(const win32::MessageBoxRequest& request);

// Runs it modally over its owner and returns the button id chosen.
int RunMessageBoxDialog(const win32::MessageBoxRequest& request);

}  // namespace present
