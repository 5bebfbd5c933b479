/*
 * Turns the command line into global settings that the switch queries below test afterwards, so
 * ReadCommandLine has to run before any of them. It also registers the installer with the
 * compatibility assistant, which needs OsInfo filled in beforehand. The installer's own folder and
 * name come from the program's image path, not from the command line.
 */
#include "installer/common/ReadCommandLine.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "win32/Modules.h"
#include "win32/WindowsPaths.h"

namespace installer {

namespace {

constexpr const char* kCompatibilityKey =
    "SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION\\APPCOMPATFLAGS\\COMPATIBILITY ASSISTANT\\PERSISTED";

// Windows 7 without a service pack asks whether the installer ran correctly unless
// told so beforehand.
void TellCompatibilityAssistant() {
    if (OsInfo.OsMajorVersion != 6 || OsInfo.OsMinorVersion != 1 || OsInfo.OsServicePackMajor != 0) return;
    SelectRegistryAccess(false);
    // The key has to be made first, because SetRegistryValue fails on a missing key.
    CreateRegistryKey(kCompatibilityKey, HKEY_CURRENT_USER);
    SetRegistryValue(HKEY_CURRENT_USER, kCompatibilityKey, InstallerOwnFolder() + "\\" + InstallerOwnName() + ".exe",
                     "", 1, REG_DWORD);
}

}  // namespace

std::string InstallerOwnFolder() {
    const std::string image = win32::ProgramWindowsPath();
    const std::size_t slash = image.rfind('\\');
    return slash == std::string::npos ? std::string() : image.substr(0, slash);
}

std::string InstallerOwnName() {
    const std::string image = win32::ProgramWindowsPath();
    // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the
    // name.
    std::string name = image.substr(image.rfind('\\') + 1);
    // The length must exceed 4, so a file called just ".exe" keeps its name instead of ending up
    // empty.
    if (UCase(name).size() > 4 && UCase(name).substr(name.size() - 4) == ".EXE") name.resize(name.size() - 4);
    return name;
}

void ReadCommandLine(const std::string& commandLine) {
    TellCompatibilityAssistant();
    const std::size_t at = UCase(commandLine).find("QORMSET.DAT");
    if (at == std::string::npos) {
        Globals.SetupFolder = InstallerOwnFolder();
        Globals.InstallerFolder.clear();
        Globals.CommandSwitches = commandLine;
        return;
    }
    std::string folder = Trim(commandLine.substr(0, at));
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    Globals.SetupFolder = folder;
    // 11 is the length of "QORMSET.DAT". For "C:\Setup\Qormset.dat /SILENT" the match is at 9,
    // which gives the folder "C:\Setup" and, from 20 on, the switches "/SILENT".
    Globals.CommandSwitches = Trim(commandLine.substr(at + 11));
    Globals.InstallerFolder = InstallerOwnFolder();
    ChangeToFolder(folder);
}

bool IsDiagnosticRun() { return UCase(Globals.CommandSwitches) == "/DIAG"; }

bool SwitchGiven(const char* name) { return Holds(UCase(Globals.CommandSwitches), name); }

std::int16_t SilentModeOfSwitches() {
    // "/VERYSILENT" needs its own test, since its text does not contain "/SILENT" with the slash.
    // Mode 2 is tested first and so wins when "/PASSIVE" is given as well.
    if (SwitchGiven("/SILENT") || SwitchGiven("/VERYSILENT") || SwitchGiven("/QUIET")) return 2;
    return SwitchGiven("/PASSIVE") ? 1 : 0;
}

}  // namespace installer
