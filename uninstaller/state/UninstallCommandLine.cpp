/*
 * Reads the command line by substring searches in an upper-cased copy. Paths are cut from the line
 * as given, which keeps their case. Offsets fit both only while upper-casing keeps the length.
 */
#include "uninstaller/state/UninstallCommandLine.h"

#include "installer/common/VbText.h"

namespace uninstaller {

using installer::Holds;

UninstallSwitches ReadUninstallSwitches(const std::string& commandLine) {
    const std::string upper = installer::UCase(commandLine);
    UninstallSwitches s;
    s.DefinitionFile = installer::Trim(commandLine);
    for (const char* marker : {"/AUTO", "/NR", "/LOG", "/PP"}) {
        const std::size_t at = upper.find(marker);
        if (at == std::string::npos) continue;
        s.DefinitionFile = installer::Trim(commandLine.substr(0, at));
        break;
    }
    // A quoted file (the installer's Cancel quotes it) is the file without its quotes.
    std::string& file = s.DefinitionFile;
    // The size test keeps a lone quote, which is both front and back, from being cut.
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
    s.Auto = Holds(upper, "/AUTO");
    s.NoSystemRestore = Holds(upper, "/NS");
    s.PromptRemaining = Holds(upper, "/PR");
    s.NoRegistry = Holds(upper, "/NR");
    s.ProcessLog = Holds(upper, "/LOG");
    s.WorkingCopy = Holds(upper, " /PP");
    s.RunFromUninstall = Holds(upper, "/RUNFROMUN");
    const std::size_t procReg = upper.find("/PROCREG:");
    s.AfterRestart = procReg != std::string::npos;
    // 9 is the length of "/PROCREG:", so "/PROCREG:C:\App" gives "C:\App".
    if (s.AfterRestart) s.AfterRestartFolder = commandLine.substr(procReg + 9);
    s.OwnList = Holds(upper, "/PROCUN");
    s.GetSetAcl = Holds(upper, "/GETSETACL");
    return s;
}

}  // namespace uninstaller
