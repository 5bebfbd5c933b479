#pragma once
// Without a display nobody sees a form: the programs of the installer family then tell
// each message box and each modal form (a notice, a question) on standard error, its
// caption and its texts, and take the answer a close box gives.

namespace installer {

// Installs the telling host for the rest of the process (a program's entry point, when
// it found no display).
void TellModalFormsOnStandardError();
// True once the telling host is installed: no form's picture is ever seen.
bool FormsAreTold();

}  // namespace installer
