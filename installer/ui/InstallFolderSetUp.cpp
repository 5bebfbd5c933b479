// The classic form's folder set-up, the end of its load: drive and folder lists, the
// write test and the default install folder.
#include "forms/ListControls.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/settings/FolderErrors.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/InstallFolders.h"
#include "installer/ui/InstallForm.h"
#include "win32/FileSystem.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

[[noreturn]] void UnknownError(long number) {
    const std::string text =
        "An unknown error occurred. The program cannot be installed. Error #" + std::to_string(number) + ".";
    EndWithFolderError(text, text, 28);
}

}  // namespace

// Step 3: the folder list's drive must take a test folder; C and D are tried once each.
void InstallForm::WriteTest() {
    Install.thelet = za.substr(0, 1);
    const std::string first = Dir1.Path();
    if (FolderTakesTestFolder(first)) return;
    const std::string other = UCase(Install.thelet) == "C" ? "D" : "C";
    if (Drive1.SetDrive(other) && OpenFolder(other + ":\\")) {
        za = Drive1.Drive();
        Install.thelet = za.substr(0, 1);
        if (FolderTakesTestFolder(Dir1.Path())) return;
    }
    // An administrator has the rights: what failed is the folder itself.
    if (StartChecks.RunningAsAdmin) {
        const std::string text = "Setup cannot write to the folder " + first +
                                 " (a test folder cannot be made in it), nor to drive " + other +
                                 ":. The program cannot be installed.";
        EndWithFolderError("Error: " + text, text, 30);
    }
    EndWithFolderError(
        "Error: Insufficient user rights.  This program can only be installed through an Administrator "
        "account.",
        "Insufficient user rights. This program can only be installed through an Administrator account.", 30);
}

// The folder list's Path: its Change event puts the path into the folder text.
bool InstallForm::OpenFolder(const std::string& path) {
    if (!Dir1.SetPath(path)) return false;
    Text1.SetText(Dir1.Path());
    return true;
}

void InstallForm::FolderSetUp(const std::string& initialBase) {
    // 1 and 2. A folder the lists cannot show is an unexpected error (76 path not found).
    const std::string start = initialBase.empty() ? Install.InitCurrentDir : initialBase;
    if (!Drive1.SetDrive(start)) UnknownError(68);
    if (!OpenFolder(start)) UnknownError(76);
    FinalDirPath = Dir1.Path();
    za = Drive1.Drive();
    zb = Dir1.Path();
    if (zb.size() == 3 && zb.back() == '\\') zb = zb.substr(0, 2);
    // 3 to 5.
    WriteTest();
    if (!IType.empty()) Setup.TYPE = IType;
    SetCaptionsandOptions();
    // 6.
    Install.progpath = initialBase;
    if (Install.progpath.empty()) {
        const std::string programFiles = Install.thelet + ":\\Program Files";
        if (FolderCanBeMade(programFiles)) {
            if (UCase(Install.thelet) != UCase(zb.substr(0, 1))) OpenFolder(UCase(Install.thelet) + ":\\");
            Install.InitText1 = Text1.Text();
            return;
        }
        Install.progpath = programFiles;
    }
    // 7 to 11.
    Install.dlpath = FolderCanBeMade(DefaultFolderBelow(Install.progpath)) ? "false" : "true";
    const std::string& base = Install.progpath;
    OpenFolder(base.size() <= 2 ? base + "\\" : base);
    FinalDirPath = Dir1.Path();
    const std::string& path = Dir1.Path();
    const std::string below = !Setup.INITIALFOLDER.empty() ? Setup.INITIALFOLDER : Setup.NAME + Setup.VERSION;
    std::string text = path + (path.back() == '\\' ? "" : "\\") + below;
    if (const auto chosen = FolderSwitchValue(Globals.CommandSwitches)) text = *chosen;
    Text1.SetText(text);
    Install.InitText1 = text;
}

}  // namespace installer
