/*
 * Gathers helpers that hand their results on through the shared settings and run state. Their one
 * order rule concerns OPENPROGRAM: DetectOpenProgramLevel can turn on Setup.REQUIRESELEVATEDADMIN,
 * and ChooseOpenProgramLaunchMode weighs that flag in its decisions, so detection has to come
 * first.
 */
#include "installer/run/InstallRunHelpers.h"

#include <algorithm>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/OwnResources.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbText.h"
#include "installer/run/ManifestLevel.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

// The count is taken from the list's size after the append, which keeps the two equal up to 32767
// records, the limit of its 16-bit type.
void AddFileToCopyList(const std::string& source, const std::string& target) {
    Setup.InstallFiles.push_back(InstallFileItem{source, target, 0, 0, 0});
    Setup.InstallFileCount = static_cast<std::int16_t>(Setup.InstallFiles.size());
}

bool ExtractIntermediary() {
    const std::string path = Install.ProgramPath + "\\QormIntermediary.exe";
    // An old copy goes first, because success is judged below by the file being there and a
    // leftover would pass that test.
    if (FileExists(path)) DeleteFiles(path);
    LogStep(" - Extract the QormIntermediary program to the program folder");
    if (const auto bytes = LoadOwnResource(INTERMEDIARY_RESOURCE, INTERMEDIARY_RESOURCE_TYPE))
        WriteWholeFile(path, *bytes);
    if (FileExists(path)) {
        LogStep(" - Success extracting QormIntermediary program to program folder");
        // INSTALLINTERMEDIARY: and the no-prompt links each extract it: listed once.
        auto& extra = InstallRecords.ExtraUninstallFiles;
        if (std::find(extra.begin(), extra.end(), path) == extra.end()) extra.push_back(path);
        return true;
    }
    LogStep(
        " - ERROR: Extracting QormIntermediary program to program folder. Any <NOUAC> Links/Shortcuts will NOT "
        "point to task scheduler items.");
    return false;
}

void DetectOpenProgramLevel() {
    if (Setup.OPENPROGRAM.empty()) return;
    const std::string upper = UCase(Setup.OPENPROGRAM);
    std::string program = Setup.OPENPROGRAM;
    // Cuts the arguments off behind the extension: in "C:\App\Run.exe /x" the match is at 10, so
    // the first 14 characters remain. The upper-cased copy serves only for the search, and a
    // command with none of these extensions is passed on whole.
    for (const char* extension : {".EXE", ".COM", ".BAT", ".PIF"}) {
        const std::size_t at = upper.find(extension);
        if (at != std::string::npos) program = Setup.OPENPROGRAM.substr(0, at + 4);
    }
    RunState.OpenProgramLevel = GetManifestExecutionLevel(program);
    const std::string level = UCase(RunState.OpenProgramLevel);
    // The flag is only ever raised here; a level that needs no elevation leaves the setting as it
    // was.
    if (!Setup.REQUIRESELEVATEDADMIN && (level == "REQUIREADMINISTRATOR" || level == "HIGHESTAVAILABLE"))
        Setup.REQUIRESELEVATEDADMIN = true;
}

int ChooseOpenProgramLaunchMode() {
    const std::string switches = UCase(Globals.CommandSwitches);
    // Tested first, so it wins when both switches are given; neither counts once the program needs
    // elevation.
    if (Holds(switches, "/IBS") && !Setup.REQUIRESELEVATEDADMIN) return 2;
    if (Holds(switches, "/BS") && !Setup.REQUIRESELEVATEDADMIN) return 1;
    // The two settings contradict each other: the message is stored in any case, shown unless
    // SilentMode is 2, and the program falls back to a direct start.
    if (StartChecks.AdminTreatedAsNonAdmin && Setup.REQUIRESELEVATEDADMIN) {
        Install.TheCaptionLine =
            "QORMSET.DAT SETTINGS ERROR: You have specified that your install is to be treated as a non-admin install "
            "when run by an admin, but yet your program to run at the end of install requires elevated admin rights.  "
            "If your program requires elevated admin rights, then you should not be treating an admin as a "
            "non-admin.  Please adjust your settings accordingly.";
        if (Globals.SilentMode != 2) ShowNotice(Install.TheCaptionLine);
        return 0;
    }
    // Mode 3 is considered only above major version 5 and for an administrator, including one
    // treated as a non-admin.
    if (Setup.REQUIRESELEVATEDADMIN || OsInfo.OsMajorVersion <= 5 ||
        !(StartChecks.RunningAsAdmin || StartChecks.AdminTreatedAsNonAdmin))
        return 0;
    SelectRegistryAccess(Setup.INSTALLAS64BIT);
    const char* policies = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    // EnableLUA tells whether User Account Control is on. A DWORD is compared as a number and any
    // other type by the value of its text, so the text "0" also means off; a missing key or value
    // gives mode 0.
    if (RegKeyExists(HKEY_LOCAL_MACHINE, policies) && RegValueExists(HKEY_LOCAL_MACHINE, policies, "EnableLUA") &&
        !(RegistryValue.Type == REG_DWORD ? RegistryValue.Number == 0 : Val(RegistryValue.Text) == 0))
        return 3;
    return 0;
}

}  // namespace installer
