#pragma once
// What the install form calls of the forms and steps that are built later. Each is
// defined in InstallFormPending.cpp until it is built.

namespace installer {

// The link locations of a per-machine install, with the option to change them.
void CheckLinkLocations();
// The disclaimer form, modal (DisclaimerUseBy chooses text or file).
void ShowDisclaimer();

}  // namespace installer
