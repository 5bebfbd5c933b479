/*
 * Winds up an install that failed with an error and ends the program. The error is written and the
 * log closed before the rollback starts; the user hears of it only after the rollback.
 */
#include "installer/ui/InstallFailure.h"

#include "forms/Form.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/Rollback.h"
#include "win32/FileSystem.h"

namespace installer {

void EndFailedInstall(forms::Form& form, const VbError& error, std::int32_t exitCode) {
    Install.TheCaptionLine = UiText(UI_TEXT_INSTALL_ERROR);
    if (InstallLogIsOpen()) {
        LogCriticalError(error.Number, error.Description);
        CloseInstallLog();
        // Stays set through the rollback and the message, and is cleared right after them.
        Globals.CriticalErrorLogged = true;
    }
    TellRunStopped();
    RollbackInstall();
    form.SetMousePointer(forms::MousePointer::Default);
    ShowNoticeOrSilentError(Install.TheCaptionLine, "An error occurred while trying to install.");
    Globals.CriticalErrorLogged = false;
    if (Globals.RemoveLogChosen) {
        // As the fatal-error tail: the log goes with a program folder the run made.
        SetFileAttrib(InstallLogFiles.LogFilePath, FILE_ATTRIBUTE_NORMAL);
        RollbackInstall();
    }
    // Must be set before ExitInstaller: this function is declared noreturn, so nothing can follow
    // that call.
    Globals.ExitCode = exitCode;
    ExitInstaller();
}

}  // namespace installer
