#pragma once
// What the start form calls of the forms: the classic form's two are in
// InstallFormEntry.cpp, the wizard's in Wizard1Load.cpp, the patch form's in
// Patch1Load.cpp.

namespace installer {

void LoadInstallForm();  // the classic form's load: the installer's start checks
void ShowInstallForm();  // the classic form, modeless
void ShowWizardForm();   // frmWizard1, modeless
void ShowPatchForm();    // Patch1, modeless

}  // namespace installer
