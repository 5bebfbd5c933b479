#include "installer/run/CancelRun.h"

#include <atomic>

#include "installer/common/ClearedEntries.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerTurn.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/RestorePoint.h"
#include "installer/common/UiTexts.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/Rollback.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Processes.h"

namespace installer {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// A very silent install tells its caller in the silent error file.
void TellCancelled() { ShowNoticeOrSilentError(UiText(UI_TEXT_CANCELLED), UiText(UI_TEXT_CANCELLED)); }

[[noreturn]] void EndCancelled(bool noticeFirst) {
    if (noticeFirst) TellCancelled();
    Globals.ExitCode = EXIT_USER_CANCELLED;
    ExitInstaller();
}

// Lock-free, so the signal may set them.
std::atomic<bool> g_runUnderWay{false};
std::atomic<bool> g_shutdown{false};
bool g_cancelling = false;

BOOL WINAPI OnControl(DWORD) {
    if (!g_runUnderWay.load()) return FALSE;
    g_shutdown.store(true);
    return TRUE;
}

}  // namespace

void CancelRun() {
    Install.TheCaptionLine = UiText(UI_TEXT_CANCELLED);
    WriteLogLine("**USER CANCELLED INSTALLATION!**");
    WriteLogLine("");
    WriteLogLine("**INSTALL FAILED!**");
    if (RunState.UninstallDataWritten) {
        // Paths with blanks start the right program with the right file.
        const std::string command = Quoted(Install.ProgramPath + "\\" + Setup.UninstallerFileName) + " " +
                                    Quoted(RunState.UninstallDataFile) + " /AUTO";
        CloseInstallLog();
        DeleteInstallLog();
        // An uninstaller that cannot start leaves the run going, its log gone.
        if (!RunAndWait(command, -1)) return;
        // The cancel ends when the removal has: a caller that looks at the exit code
        // finds the machine as it was. The removal took what a lost install left, which
        // "/CLEAR" made the run's own: that install's entry is not written back.
        AwaitUninstallerEnd();
        ForgetClearedEntries();
        // The uninstaller takes back what the run recorded; the run's open restore
        // point goes as a rollback's does.
        CancelRestorePoint();
        EndCancelled(true);
    }
    RollbackInstall();
    CloseInstallLog();
    TellCancelled();
    DeleteInstallLog();
    EndCancelled(false);
}

CancelOnShutdown::CancelOnShutdown() {
    g_shutdown = false;
    g_cancelling = false;
    g_runUnderWay = true;
    SetConsoleCtrlHandler(&OnControl, TRUE);
}

CancelOnShutdown::~CancelOnShutdown() {
    g_runUnderWay = false;
    SetConsoleCtrlHandler(&OnControl, FALSE);
}

void CancelOnShutdown::AtStepLine() {
    if (!g_shutdown.load() || g_cancelling || RollbackUnderWay() || !RunState.CancelAllowed) return;
    g_cancelling = true;
    CancelRun();
    g_cancelling = false;
}

}  // namespace installer
