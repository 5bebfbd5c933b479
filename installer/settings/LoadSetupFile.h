#pragma once
// Bringing the setup definition into Setup.SettingsLines, and finding its sections.
// Both run on the user-interface thread at start-up and leave through ExitInstaller
// when the definition cannot be used.

namespace installer {

// Loads the lines from "Qormset.dat" or from resource 17 (RCDATA) of the installer,
// deciphers an enciphered definition, and with "/DATDIAG" writes the plain lines to
// "Qormset-noenc.dat". Failures: UI text 34, exit code 1.
void LoadSetupFile();

// Fills Setup.SectionBounds; a missing PROGRAMINFO or INSTALL ends with exit code 2.
void FindSections();

}  // namespace installer
