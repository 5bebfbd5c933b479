#pragma once
// What the finish page and the success form offer once the install is done, each
// started as the logged-on user (RunAsUser).

namespace installer {

// The OPENPROGRAM: command.
void RunFinishProgram();
// The OPENREADME: file: a text file in the Windows folder's notepad, anything else
// through the shell.
void OpenReadme();

}  // namespace installer
