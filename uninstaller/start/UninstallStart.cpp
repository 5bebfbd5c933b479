#include "uninstaller/start/UninstallStart.h"

#include "forms/DoEvents.h"
#include "installer/common/AdminTests.h"
#include "installer/common/DisplayStates.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/InstallerTurn.h"
#include "installer/common/TestStop.h"
#include "installer/run/RunJournal.h"
#include "installer/common/VbText.h"
#include "installer/settings/SystemFacts.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/run/PatchRemoval.h"
#include "uninstaller/run/RunUninstall.h"
#include "uninstaller/removal/AclHelper.h"
#include "uninstaller/run/EndWithoutRemoval.h"
#include "uninstaller/state/OwnProgram.h"
#include "uninstaller/state/StartingCopy.h"
#include "uninstaller/start/QuestionLoad.h"
#include "uninstaller/start/RunElevated.h"
#include "uninstaller/state/UninstallCommandLine.h"
#include "uninstaller/state/UninstallerFolders.h"
#include "uninstaller/state/ErrorReport.h"
#include "uninstaller/state/ExitUninstaller.h"
#include "uninstaller/state/FormHooks.h"
#include "uninstaller/state/HeldMutexes.h"
#include "uninstaller/state/Notice2.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Controls.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Threads.h"
#include "win32/Timers.h"
#include "win32/Window.h"

namespace uninstaller {

namespace {

constexpr const char* kMutexName = "QORMUNINSTALL";

// The relaunch must elevate when the definition asks for an administrator (Windows 6 and
// later) and this process is no unrestricted one.
bool NeedsElevation() {
    const auto& os = installer::OsInfo;
    if (!Definition.ADMINREQ || os.OsMajorVersion < 6 || os.OsPlatformId != 2) return false;
    if (!installer::IsInAdministratorsGroup()) return true;
    const int uac = installer::GetUacSessionClass();
    return uac < 0 || uac % 3 == 0;
}

// How long the first copy waits for the working copy it started.
enum class FirstCopyWait {
    ToItsEnd,        // elevated: its refusal's code is passed on
    UntilTurnTaken,  // "/AUTO": the installer then waits for the mutex to go
};

// The working copy's code once it has ended; 0 as soon as it lets this copy go (its
// removal is done but for the way back in, which holds this copy's file) and, waiting
// until its turn is taken, as soon as another process holds the mutex.
DWORD AwaitWorkingCopy(HANDLE process, FirstCopyWait wait) {
    const DWORD workingCopy = GetProcessId(process);
    for (;;) {
        if (WaitForSingleObject(process, 100) != WAIT_TIMEOUT) {
            DWORD code = 0;
            GetExitCodeProcess(process, &code);
            return code;
        }
        if (LetGoBy(workingCopy)) return 0;
        if (wait == FirstCopyWait::UntilTurnTaken && HeldElsewhere(kMutexName)) return 0;
        forms::DoEvents();
    }
}

// An install into the definition file's folder that was cut short (killed, a power
// cut) is rolled back first, under the mutex, so that no installer starts meanwhile; an
// install that runs takes care of it itself. Whether one was rolled back.
bool RolledBackUnfinishedInstall(const std::string& definitionFile) {
    const std::size_t slash = definitionFile.rfind('\\');
    if (slash == std::string::npos) return false;
    const HANDLE mutex = TakeNamedMutex(kMutexName);
    bool rolledBack = false;
    if (!installer::InstallRunning()) {
        const installer::SystemFolderValues folders = installer::Folders;
        installer::DetectSystemFolders(0);
        rolledBack = installer::RollBackUnfinishedRuns(definitionFile.substr(0, slash)) > 0;
        installer::Folders = folders;
    }
    if (mutex) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    return rolledBack;
}

// Tests hold the first copy here, as a busy machine may, to see the removal wait for
// its end.
[[noreturn]] void EndFirstCopy(int code) {
    installer::StopHereForTests("uninstaller: first copy ends");
    ExitUninstaller(code);
}

[[noreturn]] void Relaunch(const std::string& commandLine) {
    const UninstallSwitches switches = ReadUninstallSwitches(commandLine);
    const bool automatic = switches.Auto;
    const int failed = automatic ? 2 : 0;
    // What is left to remove of an install taken back whole: nothing.
    if (RolledBackUnfinishedInstall(switches.DefinitionFile) && !installer::FileExists(switches.DefinitionFile))
        ExitUninstaller(0);
    DetectUninstallerFolders();
    const std::string copy = State.TempFolder + "\\" + OwnProgramName() + ".exe";
    if (installer::FileExists(copy)) {
        SetFileAttributes(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFile(copy.c_str());
    }
    const bool copied = CopyOwnProgram(copy);
    forms::DoEvents();
    if (!copied) ExitUninstaller(failed);

    std::string line = installer::Trim(commandLine);
    const std::string folderFile = OwnProgramFolder() + "\\qormun.dat";
    if (!installer::Holds(installer::UCase(line), "QORMUN") && !OwnProgramFolder().empty() &&
        installer::FileExists(folderFile))
        line = folderFile + " " + line;
    State.CommandText = line;
    State.RelaunchPhase = true;
    LoadQuestion();
    line += " /PP";
    const bool elevate = NeedsElevation();
    installer::ChangeToFolder(State.TempFolder);

    if (elevate) {
        const HANDLE process = RunElevated(nullptr, copy, line, State.TempFolder);
        if (!process) ExitUninstaller(failed);
        const DWORD code = AwaitWorkingCopy(process, FirstCopyWait::ToItsEnd);
        CloseHandle(process);
        EndFirstCopy(automatic ? static_cast<int>(code) : 0);
    }
    std::string command = "\"" + copy + "\" " + line;
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, State.TempFolder.c_str(), &startup,
                       &process))
        ExitUninstaller(failed);
    CloseHandle(process.hThread);
    const DWORD code = automatic ? AwaitWorkingCopy(process.hProcess, FirstCopyWait::UntilTurnTaken) : 0;
    CloseHandle(process.hProcess);
    EndFirstCopy(static_cast<int>(code));
}

// A patch that a later patch of the same program depends on stays.
void RefuseBlockedPatch() {
    const std::string& patched = Definition.ADDEDAUTORUNUNINSTALLTO;
    if (installer::Trim(patched).empty() || CanRemovePatch(patched)) return;
    const std::string& blocking = BlockingPatchName();
    if (blocking == "*")
        ShowNotice2(
            "This patch can no longer be removed. If you want to remove it, you must remove the entire "
            "program.");
    else if (blocking.empty())
        ShowNotice2("You cannot remove this patch without first removing one of the other patches that exists.");
    else
        ShowNotice2("You cannot remove this patch without first removing the following patch: " + blocking);
    SetFileAttributes(Question.UninstallSettingsFile.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    ExitUninstaller(0);
}

void WorkingCopy(const std::string& commandLine, const UninstallSwitches& switches) {
    if (!switches.RunFromUninstall) {
        State.MutexHandle = TakeNamedMutex(kMutexName);
        forms::DoEvents();
    }
    State.CommandText = commandLine;
    LoadQuestion();
    if (!Question.AutoUninstallMode) {
        Sleep(250);
        forms::DoEvents();
        RefuseBlockedPatch();
        if (!Forms().ShowQuestion) EndWithoutRemoval(false);
        Forms().ShowQuestion();
        return;
    }
    if (!switches.RunFromUninstall) Sleep(3000);
    forms::DoEvents();
    RunUninstall();
    ExitUninstaller(0);
}

}  // namespace

void Main(const std::string& commandLine) {
    // An unexpected error ends the start as a failed removal would: "/AUTO" callers (the
    // installer's upgrade and rollback) read 2 as "not removed".
    const int failed = ReadUninstallSwitches(commandLine).Auto ? 2 : 0;
    try {
        INITCOMMONCONTROLSEX controls{8, ICC_USEREX_CLASSES};
        InitCommonControlsEx(&controls);
        installer::GetOsVersionInfo();
        installer::DetectClearType();
        const UninstallSwitches switches = ReadUninstallSwitches(commandLine);
        if (switches.GetSetAcl) {
            DetectUninstallerFolders();
            WriteAclHelper();
            ExitUninstaller(0);
        }
        if (switches.AfterRestart) {
            RunAfterRestartPass(switches.AfterRestartFolder, switches.OwnList);
            ExitUninstaller(0);
        }
        if (installer::UCase(OwnProgramName()) == "QORMEXTRAPROC") ExitUninstaller(0);
        if (!switches.WorkingCopy) Relaunch(commandLine);
        WorkingCopy(commandLine, switches);
    } catch (const installer::InstallerExit&) {
        throw;
    } catch (...) {
        ReportCaughtError("an unexpected error ended the start");
        ExitUninstaller(failed);
    }
}

}  // namespace uninstaller
