/*
 * Serializes installs and uninstalls through two named mutexes and one environment value.
 * TakeInstallerTurn creates the install mutex, keeps its handle in g_turn and then polls until the
 * uninstaller's mutex is gone; when either step fails, Refuse ends the process. A set g_turn marks
 * ownership, so a repeated take returns at once, and ReleaseInstallerTurn does nothing in a nested
 * installer.
 */
#include "installer/common/InstallerTurn.h"

#include <string>

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/Notices.h"
#include "win32/Processes.h"
#include "win32/SystemInfo.h"

namespace installer {

namespace {

constexpr const char* kInstallMutex = "QORMSETUPINSTALL";
constexpr const char* kUninstallerMutex = "QORMUNINSTALL";
constexpr const char* kRunningValue = "QORMSETUPRUNNING";
constexpr int kUninstallerWait_s = 120;

HANDLE g_turn = nullptr;

[[noreturn]] void Refuse(const std::string& text, std::int32_t code) {
    ShowNoticeOrSilentError(text, text);
    Globals.ExitCode = code;
    ExitInstaller();
}

// Whether another process holds a handle to the mutex; this process's own counts too.
bool Held(const char* name) {
    const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, name);
    if (!mutex) return false;
    CloseHandle(mutex);
    return true;
}

bool UninstallerFinished() {
    // The name is tested before each wait, so a free one costs no time and the limit is reached
    // after 120 waits of one second.
    for (int waited_s = 0; Held(kUninstallerMutex); ++waited_s) {
        if (waited_s == kUninstallerWait_s) return false;
        WaitSeconds(1);
    }
    return true;
}

bool StartedByRunningInstall() {
    char value[32] = {};
    return GetEnvironmentVariable(kRunningValue, value, sizeof value) != 0;
}

}  // namespace

// The install's mutex first: an uninstaller that starts meanwhile sees it and leaves
// the unfinished runs to this installer (InstallRunning).
Turn TakeInstallerTurn() {
    if (g_turn) return Turn::Own;
    const HANDLE mutex = CreateMutex(nullptr, TRUE, kInstallMutex);
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
        // CreateMutex gives a handle even when the mutex exists already; keeping it would hold the
        // name alive after the running install has ended.
        if (mutex) CloseHandle(mutex);
        if (StartedByRunningInstall()) return Turn::Nested;
        Refuse("Another installation is in progress. Please wait until it has finished, then run Setup again.",
               EXIT_INSTALL_RUNNING);
    }
    g_turn = mutex;
    // Processes created from here on inherit the value, which is how their own call comes out as
    // Nested.
    SetEnvironmentVariable(kRunningValue, std::to_string(GetCurrentProcessId()).c_str());
    if (!UninstallerFinished())
        Refuse("An uninstall is still in progress. Please wait until it has finished, then run Setup again.",
               EXIT_OLD_UNINSTALLER_TIMEOUT);
    return Turn::Own;
}

bool InstallRunning() { return Held(kInstallMutex); }

void AwaitUninstallerEnd() {
    const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, kUninstallerMutex);
    if (!mutex) return;
    // A successful wait makes this thread the mutex's owner, so it gives it back before closing
    // the handle.
    if (WaitServingMessages(mutex)) ReleaseMutex(mutex);
    CloseHandle(mutex);
}

void ReleaseInstallerTurn() {
    if (!g_turn) return;
    SetEnvironmentVariable(kRunningValue, nullptr);
    ReleaseMutex(g_turn);
    CloseHandle(g_turn);
    g_turn = nullptr;
}

}  // namespace installer
