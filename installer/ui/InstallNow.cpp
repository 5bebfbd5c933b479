// Install Now: the chosen folder becomes the program folder, the install run works
// behind the waiting window, and the installer ends with the success form, a restart
// or its exit code. Also the trigger of passive and silent installs.
#include "forms/Controls.h"
#include "forms/DoEvents.h"
#include "forms/ListControls.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/UiTexts.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/Notices.h"
#include "installer/common/RebootWindows.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/CheckDiskSpace.h"
#include "installer/run/DoInstall.h"
#include "installer/run/FinishActions.h"
#include "installer/run/LinkLocations.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/Rollback.h"
#include "installer/run/UninstallEntry.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/CreateDir.h"
#include "installer/ui/DisclaimerFile.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/InstSuccess.h"
#include "installer/ui/InstallFailure.h"
#include "installer/ui/InstallFolders.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Disclaimer.h"
#include "installer/ui/InstallMSG.h"
#include "installer/ui/Notice1.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

// Limits for how long the waiting window stays up after a quick run: a run of 1000 ms waits 4 more
// seconds, one of 2000 ms waits 3, and one of 3000 ms does not wait.
constexpr std::int64_t kShortRunMs = 3000;
constexpr std::int64_t kVeryShortRunMs = 1500;

// Returns to the form: the user chooses again.
void BackToForm(InstallForm& form) {
    form.SetMousePointer(forms::MousePointer::Default);
    Install.DoingTheInstall = false;
}

}  // namespace

// DoingTheInstall serves twice: it turns away a second click while a run is on, and after
// DoInstall a cleared flag means the run failed. Each path back to the form must therefore clear
// it, or Install Now would stay dead.
void InstallForm::InstallNowClick() {
    // 1 to 5.
    if (Install.DoingTheInstall) return;
    Install.DoingTheInstall = true;
    Globals.LogActive = false;
    CheckAlreadyInstalled();
    ShowDisclaimerIfAny(*this, MissingDisclaimerFile::EndsTheInstaller);
    Install.ProgramPath = Trim(Text1.Text());
    // One closing backslash is dropped: "C:\Tools\" becomes "C:\Tools" and "C:\" becomes "C:". A
    // lone "\" becomes empty, so the empty test has to come after this line.
    if (!Install.ProgramPath.empty() && Install.ProgramPath.back() == '\\') Install.ProgramPath.pop_back();
    if (Install.ProgramPath.empty()) {
        ShowNotice("Error: You have not selected a folder to install to.");
        BackToForm(*this);
        return;
    }
    // A true result means stop, not enough room confirmed or not; the form takes over again before
    // a folder is made.
    if (CheckDiskSpace()) {
        BackToForm(*this);
        return;
    }
    try {
        // 6 and 7.
        if (!MakeProgramFolder(CreatedLevels::Every, Globals.SilentMode == 0) || OldVersionFolderRefused()) {
            BackToForm(*this);
            return;
        }
        // 8 to 10.
        SetMousePointer(forms::MousePointer::Hourglass);
        // Silent mode 2 gets no waiting window. Setting NoAnimation there also skips the closing
        // wait further down, which has nothing to keep visible.
        if (Globals.SilentMode == 2)
            Install.NoAnimation = true;
        else
            InstallMSG().Show();
        forms::DoEvents();
        Install.ProgramsLinkChecked = chkPrograms.Value() != 0;
        Install.StartMenuLinkChecked = chkStartMenu.Value() != 0;
        Install.DesktopLinkChecked = chkDesktop.Value() != 0;
        if (Setup.SHOWLINKCHANGEOPTION) {
            // The location changes only when the box that matches the current one is cleared:
            // "ALL" with chkAllUsers at 0 applies choice 1. The second test reads LinkLocation
            // again, after the first call.
            if (Install.LinkLocation == "ALL" && chkAllUsers.Value() == 0) ApplyLinkLocationChoice(1);
            if (Install.LinkLocation == "USER" && chkCurrentUser.Value() == 0) ApplyLinkLocationChoice(2);
        }
        // The layer's monotonic clock: a run begun just before midnight ends its wait.
        const std::int64_t started = win32::NowMillis();
        DoInstall();
        Globals.LogActive = false;
        // 11.
        if (!Install.DoingTheInstall || RunState.CopyAborted) {
            Install.DoingTheInstall = false;
            if (Globals.SilentMode == 0) {
                // FinishInstall is not reached on this path, so the waiting window has to be
                // unloaded here.
                InstallMSG().Unload();
                SetMousePointer(forms::MousePointer::Default);
                // Loaded again, the form shows again: the user chooses another folder, and
                // the install into it ends with its own code.
                Globals.ExitCode = 0;
                Unload();
                Load();
                Show();
                return;
            }
            // Code 35 is passed on as it is and without this message; any other code, 0 included,
            // is replaced by 28.
            if (Globals.ExitCode != 35) {
                ShowNoticeOrSilentError("Error: A critical error occurred which prevents this program from installing.",
                                        "A critical error occurred which prevents this program from installing.");
                Globals.ExitCode = 28;
            }
            CloseInstallLog();
            ExitInstaller();
        }
        // 12.
        const std::int64_t took = win32::NowMillis() - started;
        if (took < kShortRunMs && !Install.NoAnimation) WaitSeconds(took < kVeryShortRunMs ? 4 : 3);
    } catch (const VbError& error) {
        // Catches a VbError from making the folder up to the closing wait. Control would run on
        // into FinishInstall if this call came back.
        EndFailedInstall(*this, error);
    }
    FinishInstall();
}

// Steps 13 to 15.
void InstallForm::FinishInstall() {
    if (Globals.SilentMode != 2) InstallMSG().Unload();
    // The log is closed before it may be deleted. It survives when either KEEPLOGFILE or /SHOWLOG
    // asks for it.
    CloseInstallLog();
    if (!Setup.KEEPLOGFILE && !SwitchGiven("/SHOWLOG")) DeleteInstallLog();
    SetMousePointer(forms::MousePointer::Default);
    if (Globals.SilentMode > 0) {
        // A restart goes before the finish program: with REBOOT set, OPENPROGRAM is not run from
        // here. /IU or /NORESTART turns the restart into exit code 3010, the Windows code for a
        // success that still needs one.
        if (Setup.REBOOT != 0) {
            if (SwitchGiven("/IU") || SwitchGiven("/NORESTART")) {
                Install.RestartNeeded = true;
                Globals.ExitCode = 3010;
            } else {
                RebootWindows();
            }
        } else if (!Setup.OPENPROGRAM.empty() && !SwitchGiven("/NOAUTORUN")) {
            RunFinishProgram();
            forms::DoEvents();
        }
    } else if (!SwitchGiven("/NOINSTSUCCESSMSG") && Setup.SHOWSUCCESSFUL) {
        // Modal, so ExitInstaller below waits until the success form is closed.
        InstSuccess().Show(forms::ShowMode::Modal);
    }
    // Tested last, so that a needed restart replaces whatever exit code was set before.
    if (Install.RestartNeeded) Globals.ExitCode = 3010;
    ExitInstaller();
}

}  // namespace installer
