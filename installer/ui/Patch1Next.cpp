// Next: the patch goes into the found program's folder behind the waiting window, then
// the success message (with the restart it asks for), or the restart code 3010.
#include "forms/DoEvents.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/RebootWindows.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/DoInstall.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/DisclaimerFile.h"
#include "installer/ui/InstallFailure.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/InstallMSG.h"
#include "installer/ui/Notice1.h"
#include "installer/ui/Patch1.h"
#include "win32/Clock.h"

namespace installer {

namespace {

constexpr std::int64_t kShortRunMs = 3000;
constexpr std::int64_t kVeryShortRunMs = 1500;

}  // namespace

void Patch1Form::NextClick() {
    if (Install.DoingTheInstall) return;
    Install.DoingTheInstall = true;
    Globals.LogActive = false;
    const bool silent = Globals.SilentMode == 2;
    try {
        // The classic run ends without its disclaimer file; a patch goes on without it.
        ShowDisclaimerIfAny(InstallFormObject(), MissingDisclaimerFile::PassedOver);
        Install.ProgramPath = RunState.OldVersionFolder;
        SetMousePointer(forms::MousePointer::Hourglass);
        if (!silent) InstallMSG().Show();
        forms::DoEvents();
        // The layer's monotonic clock: a run begun just before midnight ends its wait.
        const std::int64_t started = win32::NowMillis();
        DoInstall();
        Globals.LogActive = false;
        const std::int64_t took = win32::NowMillis() - started;
        if (!silent && took < kShortRunMs) WaitSeconds(took < kVeryShortRunMs ? 4 : 3);
    } catch (const VbError& error) {
        EndFailedInstall(*this, error, EXIT_PATCH_FAILED);
    }
    if (!silent) InstallMSG().Unload();
    CloseInstallLog();
    if (!Setup.KEEPLOGFILE && !SwitchGiven("/SHOWLOG")) DeleteInstallLog();
    SetMousePointer(forms::MousePointer::Default);
    Install.PatchReboot = Setup.REBOOT == 1;
    Install.TheCaptionLine = UiText(UI_TEXT_PATCH_INSTALLED_OK);
    if (Install.PatchReboot) Install.TheCaptionLine += "\r\n" + UiText(UI_TEXT_RESTART_NEEDED);
    if (Globals.SilentMode > 0) {
        if (Setup.REBOOT != 0) {
            if (SwitchGiven("/IU") || SwitchGiven("/NORESTART")) {
                Install.RestartNeeded = true;
                Globals.ExitCode = EXIT_RESTART_NEEDED;
            } else {
                RebootWindows();
            }
        }
    } else {
        Notice1::Show();
    }
    Install.PatchReboot = false;
    if (Install.RestartNeeded) Globals.ExitCode = EXIT_RESTART_NEEDED;
    ExitInstaller();
}

}  // namespace installer
