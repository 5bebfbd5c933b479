#pragma once
// The start form's load: checks the computer, reads the setup definition and
// dispatches to the forms or the silent install.

namespace installer {

void LoadStartForm();

}  // namespace installer
