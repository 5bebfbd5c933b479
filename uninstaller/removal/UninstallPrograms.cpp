/*
 * Runs the programs the definition file lists, one after the other. Each line is split once, and
 * its parts give the working folder, the window style and, for another uninstall, the arguments of
 * the replacement command. A program that fails to start is passed over and the next one follows.
 */
#include "uninstaller/removal/UninstallPrograms.h"

#include "installer/common/CommandLineParts.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/ConsoleProgram.h"
#include "installer/run/ProgramRuns.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/OwnProgram.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Processes.h"
#include "win32/Window.h"

namespace uninstaller {

namespace {

bool StartCommand(const std::string& command, int windowStyle) {
    PROCESS_INFORMATION process{};
    if (!installer::StartProgram(command, windowStyle, process)) return false;
    // Closing the handles does not end the program; it only gives up this process's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Another uninstall's line runs this program's temp copy with the line's arguments.
std::string NestedUninstall(const installer::CommandParts& parts) {
    const std::string arguments = installer::StartArguments(parts);
    // Arguments "/X" give the quoted program followed by "/X /PP /RUNFROMUN"; ScheduleOwnDeletion
    // looks for the last switch.
    return "\"" + State.TempFolder + "\\" + OwnProgramName() + ".exe\"" + (arguments.empty() ? "" : " " + arguments) +
           " /PP /RUNFROMUN";
}

}  // namespace

bool RunCommandAndWait(const std::string& command, int windowStyle) {
    return installer::RunAndWait(command, windowStyle);
}

void RunUninstallPrograms() {
    for (const installer::RunProgramItem& item : Definition.RunPrograms) {
        const installer::CommandParts parts = installer::SplitCommandLine(installer::Trim(item.CommandLine));
        installer::ChangeToFolder(OwnProgramFolder());
        const std::string folder = installer::StartFolder(parts);
        // Only a folder with a drive letter, like "C:\Tools", is changed to; for others the
        // uninstaller's own folder stays current.
        if (folder.size() > 1 && folder[1] == ':') installer::ChangeToFolder(folder);
        const std::string command =
            installer::Holds(installer::UCase(item.CommandLine), "QORMUN") ? NestedUninstall(parts) : item.CommandLine;
        // A console program is hidden so that no console window shows.
        const int style = installer::IsConsoleProgram(installer::StartProgram(parts)) ? SW_HIDE : SW_SHOWNORMAL;
        if (item.Wait)
            RunCommandAndWait(command, style);
        else
            StartCommand(command, style);
        // Windows does not remove a folder that is a process's current one, so the program's
        // folder is left again at once.
        installer::ChangeToFolder(OwnProgramFolder());
    }
}

}  // namespace uninstaller
