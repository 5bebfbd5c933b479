/*
 * Starts programs and, where asked, waits for their end while window messages keep being served.
 * Both RunAndWait forms and the text form of StartProgram come down to StartProgram with a
 * ProgramStart, which checks batch files before CreateProcess. ShellExecuteAndWait takes the same
 * route for a plain waiting program start and uses the shell for the rest. A wait goes through
 * AwaitExit, which shares its result through LastExitCode and turns 3010 into a restart request.
 */
#include "installer/run/ProgramRuns.h"

#include "installer/common/CommandLineParts.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/VbText.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/run/ConsoleProgram.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace installer {

std::uint32_t LastExitCode = 0;

namespace {

constexpr std::uint32_t kRestartRequired = 3010;

// Waits for the process and keeps its exit code.
void AwaitExit(HANDLE process) {
    WaitServingMessages(process);
    DWORD code = 0;
    if (GetExitCodeProcess(process, &code)) LastExitCode = code;
    // REBOOT is only set here, not cleared, so a later program ending with 0 keeps the restart
    // request.
    if (LastExitCode == kRestartRequired) Setup.REBOOT = 1;
}

// The old version's uninstaller has started: the wizard's progress moves on once,
// after a pause that lets the user see the upgrade begin.
void UpgradeProgressRound() {
    LetMessagesRun();
    if (OsInfo.OsMajorVersion < 5)
        SleepSeconds(2);
    else
        WaitSeconds(3);
    LetMessagesRun();
    AdvanceProgressBar();
    LetMessagesRun();
    // RunAndWait calls this only at tick 1, so moving to 2 keeps later runs from pausing again.
    RunState.UpgradeProgressTick = 2;
}

bool RunRegSvr32(const std::string& folder, const std::string& switches, const std::string& library) {
    const std::string program = folder + "\\regsvr32.exe";
    if (!FileExists(program)) return false;
    // LastExitCode is read only after a successful start; without that order the code of an
    // earlier program could pass for this one's.
    return RunAndWait(program + " " + switches + " \"" + library + "\"", SW_SHOWNORMAL) && LastExitCode == 0;
}

}  // namespace

bool StartProgram(const ProgramStart& start, int windowStyle, PROCESS_INFORMATION& process) {
    if (!SafeBatchStart(start)) {
        SetLastError(ERROR_BAD_ARGUMENTS);
        return false;
    }
    // CreateProcess takes the command line as a writable buffer, so the text must be a local,
    // non-const string.
    std::string line = CommandLineOf(start);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(windowStyle == -1 ? SW_SHOWNORMAL : windowStyle);
    return CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                         &startup, &process) != FALSE;
}

bool StartProgram(const std::string& commandLine, int windowStyle, PROCESS_INFORMATION& process) {
    return StartProgram(StartOf(SplitCommandLine(Trim(commandLine))), windowStyle, process);
}

bool RunAndWait(const ProgramStart& start, int windowStyle) {
    PROCESS_INFORMATION process{};
    if (!StartProgram(start, windowStyle, process)) return false;
    if (RunState.UpgradeProgressTick == 1) UpgradeProgressRound();
    AwaitExit(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool RunAndWait(const std::string& commandLine, int windowStyle) {
    return RunAndWait(StartOf(SplitCommandLine(Trim(commandLine))), windowStyle);
}

bool ShellExecuteAndWait(HWND owner, const std::string& file, const std::string& parameters, std::string folder,
                         bool wait, bool elevate, int& showCommand, bool shellOnly) {
    // For C:\Tools\a.exe this gives C:\Tools; a name without a backslash gives an empty folder.
    if (folder.empty()) folder = file.substr(0, file.rfind('\\') == std::string::npos ? 0 : file.rfind('\\'));
    if (showCommand == 999) showCommand = IsProgramText(file) && IsConsoleProgram(file) ? SW_HIDE : SW_SHOWNORMAL;
    if (!shellOnly && IsProgramText(file) && !elevate && wait)
        return RunAndWait("\"" + file + "\"" + (parameters.empty() ? "" : " " + parameters), showCommand);
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = owner;
    info.lpVerb = elevate ? "runas" : "open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = folder.c_str();
    info.nShow = showCommand;
    const bool started = ShellExecuteEx(&info) != FALSE;
    // The shell can succeed without a process handle, for example when a running program opens the
    // document; there is then nothing to wait for and LastExitCode stays as it was.
    if (started && wait && info.hProcess != nullptr) AwaitExit(info.hProcess);
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
    return started;
}

bool RegSvr32Register(const std::string& folder, const std::string& library) {
    return RunRegSvr32(folder, "/s", library);
}

bool RegSvr32Unregister(const std::string& folder, const std::string& library) {
    return RunRegSvr32(folder, "/u /s", library);
}

}  // namespace installer
