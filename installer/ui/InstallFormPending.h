#pragma once
// What the install form calls of the forms and steps that are built later. Each is
// defined in InstallFormPending.cpp until it is built.

namespace installer {

// The disclaimer form, modal (DisclaimerUseBy chooses text or file).
void ShowDisclaimer();

}  // namespace installer
