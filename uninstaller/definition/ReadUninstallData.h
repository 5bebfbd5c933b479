#pragma once
// Reading the uninstall definition file named by Question.UninstallSettingsFile into
// Definition, in both phases of the uninstaller. A file that cannot be used ends the
// uninstaller with exit code 2 after its message; nothing has been changed then.

namespace uninstaller {

// Clears the file's attributes and reads it. The failures' messages show in Notice2:
// an unreadable file's unless automatic, the others' in every mode.
void ReadUninstallData();

}  // namespace uninstaller
