/*
 * Carries out the shared ending of a failed step from one FatalFailure record and leaves through
 * the exception ExitInstaller throws, so the caller never gets control back.
 */
#include "installer/run/FatalErrorTail.h"

#include "installer/common/ExitInstaller.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/Rollback.h"

namespace installer {

void EndWithFatalError(const FatalFailure& failure) {
    if (failure.LoggedError) {
        LogCriticalError(failure.LoggedError->Number, failure.LoggedError->Description);
        CloseInstallLog();
    }
    TellRunStopped();
    if (failure.Rollback) RollbackInstall();
    Globals.CriticalErrorLogged = true;
    Install.TheCaptionLine = failure.Message;
    ShowNoticeOrSilentError(failure.Message, failure.SilentText);
    Globals.CriticalErrorLogged = false;
    // Read only after the notice has returned, so a choice made while it was open still counts.
    if (Globals.RemoveLogChosen) {
        // The rollback removes a program folder the run made, the log in it included.
        SetFileAttrib(InstallLogFiles.LogFilePath, 0);
        RollbackInstall();
    }
    // Must be set before the next call, which throws this value as the installer's result.
    Globals.ExitCode = failure.ExitCode;
    ExitInstaller();
}

}  // namespace installer
