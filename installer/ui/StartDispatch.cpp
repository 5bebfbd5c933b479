// The start dispatch: which form the user sees, or which silent run starts, by the
// install type, the interface style and the silent mode.
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/UiTexts.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/LogHeader.h"
#include "installer/run/PreviousVersion.h"
#include "installer/run/SilentInstall.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/Notice1.h"
#include "installer/ui/FormEntries.h"

namespace installer {

namespace {

// The result comes back through shared state: an empty RunState.OldVersionName after the search
// means no earlier version.
bool FoundPreviousVersion() {
    FindPreviousVersion(false);
    return !RunState.OldVersionName.empty();
}

// An upgrade-only install without an earlier version to upgrade.
[[noreturn]] void EndNothingToUpgrade(bool interactive) {
    Install.TheCaptionLine = UiText(UI_TEXT_NOTHING_TO_UPGRADE);
    // The error file is written only when the dispatch did not come from the timer and SilentMode
    // is 2; SilentMode 1 still shows the notice.
    if (interactive || Globals.SilentMode != 2)
        Notice1::Show();
    else
        WriteSilentErrorFile(
            "No previous installation could be found to upgrade.  This installation is an upgrade for prior "
            "versions.  One of these prior versions could not be found on your computer and thus there is "
            "nothing to upgrade.");
    Globals.ExitCode = EXIT_NOTHING_TO_UPGRADE;
    ExitInstaller();
}

// Ends the program after writing a full log header, so no install follows. The log is closed
// before Notepad is given its path.
[[noreturn]] void RunDiagnosis() {
    OpenInstallLog(LogPlace{Setup.NAME, Install.InitCurrentDir, Install.ProgramPath});
    WriteLogHeader(LogHeaderMode::Full);
    CloseInstallLog();
    const std::string notepad = Folders.SystemFolder + "\\notepad.exe";
    if (FileExists(notepad)) StartNotepad(notepad, InstallLogFiles.LogFilePath);
    ExitInstaller();
}

// Relies on TYPE as StartDispatch has already rewritten it. For example, InstallType
// ApplicationWithUpgradeSupport gives 2 when an earlier version turned TYPE into Patch, but 4 when
// TYPE became Application.
std::int16_t SilentInstallMode() {
    if (Setup.TYPE != "Patch") return 4;
    if (Setup.InstallType == "ApplicationWithUpgradeSupport") return 2;
    if (Setup.InstallType == "UpgradeOnly") return 3;
    return 0;
}

}  // namespace

void FadeWelcomeForm::StartDispatch(bool fromTimer) {
    // ShowSplashOrDispatch passes false because it has already run the load itself.
    if (fromTimer) LoadInstallForm();
    // Must come before the two tests below, which write Patch into TYPE for upgrades; those go on
    // to the diagnosis and the choice by GUITYPE instead of ending here.
    if (Setup.TYPE == "Patch") {
        AFormLoaded = true;
        if (Globals.SilentMode == 0)
            ShowPatchForm();
        else
            RunSilentInstall(1);
        return;
    }
    if (Setup.TYPE == "ApplicationWithUpgradeSupport") Setup.TYPE = FoundPreviousVersion() ? "Patch" : "Application";
    if (Setup.TYPE == "UpgradeOnly") {
        if (!FoundPreviousVersion()) EndNothingToUpgrade(fromTimer);
        Setup.TYPE = "Patch";
    }
    if (IsDiagnosticRun()) RunDiagnosis();
    if (Globals.SilentMode == 0) {
        const std::string& style = Setup.GUITYPE;
        if (style == "WIZARD1" || style == "WIZARD2" || style == "WIZARD3") {
            AFormLoaded = true;
            ShowWizardForm();
        } else if (style == "CLASSIC") {
            AFormLoaded = true;
            ShowInstallForm();
        }
    } else if (!fromTimer) {
        AFormLoaded = true;
        RunSilentInstall(SilentInstallMode());
    }
    // The flag is still false when no form or silent run was started, for instance when GUITYPE
    // matches none of the names, whose case counts; the program then ends.
    if (!AFormLoaded) ExitInstaller();
}

}  // namespace installer
