#pragma once
// What the start form calls of the forms. The classic form's two are in
// InstallFormEntry.cpp, the wizard's in Wizard1Load.cpp; the others are defined in
// StartFormPending.cpp until their form is built.

namespace installer {

void LoadInstallForm();  // the classic form's load: the installer's start checks
void ShowInstallForm();  // the classic form, modeless
void ShowWizardForm();   // frmWizard1, modeless
void ShowPatchForm();    // Patch1, modeless

}  // namespace installer
