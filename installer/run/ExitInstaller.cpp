/*
 * Ends the run by deleting two helper files from the temp folder, if one is set, and throwing
 * InstallerExit with whatever Globals.ExitCode holds at that moment.
 */
#include "installer/run/ExitInstaller.h"

#include "installer/run/InstallerGlobals.h"
#include "win32/FileSystem.h"

namespace installer {

void ExitInstaller() {
    if (!Folders.TempFolder.empty()) {
        for (const char* helper : {"QormIU.exe", "qormiuinterproc.dat"}) {
            const std::string path = Folders.TempFolder + "\\" + helper;
            DeleteFile(path.c_str());  // errors ignored: most runs never placed them
        }
    }
    throw InstallerExit{Globals.ExitCode};
}

}  // namespace installer
