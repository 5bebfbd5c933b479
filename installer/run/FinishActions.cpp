#include "installer/run/FinishActions.h"

#include "installer/common/CommandLineParts.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/run/RunAsUser.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

void RunFinishProgram() { RunAsUser(Setup.OPENPROGRAM); }

void OpenReadme() {
    std::string command = Setup.OPENREADME;
    // Quoted, the file reaches notepad as one argument whatever blanks its path holds.
    if (Holds(UCase(command), ".TXT")) command = Folders.WindowsFolder + "\\notepad.exe " + QuotedWord(command);
    RunAsUser(command);
}

}  // namespace installer
