/*
 * Goes through the run's program items in list order and starts each one in one of two ways. A
 * command that counts as program text is started as a process and waited for or let go, and other
 * text is handed to the Windows shell. The result of each start only picks the log line, so a
 * failed item never keeps the next one from its turn.
 */
#include "installer/run/RunProgramItems.h"

#include "installer/common/CommandLineParts.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/run/ConsoleProgram.h"
#include "installer/run/ProgramRuns.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace installer {

namespace {

// Both handles are closed at once because nobody waits here; closing them does not end the
// process.
bool StartWithoutWaiting(const ProgramStart& start, int windowStyle) {
    PROCESS_INFORMATION process{};
    if (!StartProgram(start, windowStyle, process)) return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return process.dwProcessId != 0;
}

bool OpenThroughShell(const std::string& command, const CommandParts& parts) {
    LogStep(" - RUN PROGRAM (NO WAIT, ShellExecute): " + command);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecute(nullptr, nullptr, command.c_str(), nullptr, StartFolder(parts).c_str(), SW_SHOWNORMAL));
    // ShellExecute reports success as a value above 32; a missing file, for example, gives 2 and
    // so false.
    return result > 32;
}

bool RunItem(RunProgramItem& item) {
    const CommandParts parts = ResolveProgramCommand(item.CommandLine, Install.InitCurrentDir);
    const std::string& command = item.CommandLine;
    if (!IsProgramText(command)) {
        // Changes the item in Setup itself, since the loop hands it over by reference.
        item.Wait = false;
        return OpenThroughShell(command, parts);
    }
    const ProgramStart start = StartOf(parts);
    const bool console = IsConsoleProgram(start.Program);
    const int windowStyle = console ? SW_HIDE : SW_SHOWNORMAL;
    if (item.Wait) {
        LogStep((console ? " - RUN PROGRAM (runmode 0): " : " - RUN PROGRAM: ") + command);
        return RunAndWait(start, windowStyle);
    }
    LogStep((console ? " - RUN PROGRAM (NO WAIT, runmode 0): " : " - RUN PROGRAM (NO WAIT): ") + command);
    return StartWithoutWaiting(start, windowStyle);
}

}  // namespace

void ProcessRunPrograms() {
    for (RunProgramItem& item : Setup.RunPrograms) {
        LogStep(RunItem(item) ? " - RUN PROGRAM SUCCESSFUL" : " - RUN PROGRAM FAILED!");
        ChangeToFolder(Install.InitCurrentDir);
    }
}

}  // namespace installer
