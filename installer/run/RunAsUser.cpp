/*
 * Splits one command line into its parts, decides whether it names a program or a document, and
 * takes one of three routes: a line left in a file, a start without elevation, or a direct start.
 * The direct start is also the fallback when the second route reports false, so a command is not
 * dropped there.
 */
#include "installer/run/RunAsUser.h"

#include <vector>

#include "installer/common/CommandLineParts.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/UserToken.h"
#include "installer/common/VbText.h"
#include "installer/common/ProcessLists.h"
#include "installer/run/InstallRunHelpers.h"
#include "installer/run/ProgramRuns.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace installer {

namespace {

// Takes at most one quote from each end, after trimming: "C:\My Docs\a.txt" in quotes loses both,
// and a lone quote becomes empty text, which the second test accepts.
std::string Unquoted(const std::string& text) {
    std::string result = Trim(text);
    if (result.starts_with("\"")) result.erase(0, 1);
    if (result.ends_with("\"")) result.pop_back();
    return result;
}

void OpenDocument(const CommandParts& parts) {
    ShellExecute(nullptr, nullptr, Unquoted(parts.Program).c_str(), parts.Arguments.c_str(),
                 Unquoted(parts.Folder).c_str(), SW_SHOWNORMAL);
}

// A document opens through the shell acting as the logged-on user.
bool OpenDocumentAsUser(const CommandParts& parts) {
    // The token is tested first, so no impersonation is tried without one.
    if (Impersonation.UserToken == nullptr || !ImpersonateUser()) return false;
    OpenDocument(parts);
    RevertImpersonation();
    // True even if the shell could not open the document: its result is not looked at, so
    // RunAsUser makes no second, direct attempt.
    return true;
}

bool StartWithoutElevation(const std::string& command, const CommandParts& parts, bool program) {
    std::vector<std::string> names, ids;
    // The lists filled here are what RunMediumIL works from; without them even a document goes to
    // the direct start.
    if (!ListProcessesMediumIL(names, ids, OsInfo.OsPlatformId, OsInfo.OsMajorVersion, OsInfo.OsMinorVersion))
        return false;
    return program ? RunMediumIL(command, names, ids, false) : OpenDocumentAsUser(parts);
}

void StartDirectly(const std::string& command, const CommandParts& parts, bool program) {
    // Set first so that a relative folder in the command counts from the installer's initial
    // folder.
    ChangeToFolder(Install.InitCurrentDir);
    ChangeToFolder(Unquoted(parts.Folder));
    if (program) {
        PROCESS_INFORMATION process{};
        if (StartProgram(command, SW_SHOWNORMAL, process)) {
            // Closing the handles does not end the program; nothing here waits for it.
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    } else {
        OpenDocument(parts);
    }
    // The current folder belongs to the whole process, so it is set back for the code that
    // follows.
    ChangeToFolder(Install.InitCurrentDir);
}

}  // namespace

void RunAsUser(const std::string& command) {
    const CommandParts parts = SplitCommandLine(command);
    const bool program = IsProgramText(command);
    switch (ChooseOpenProgramLaunchMode()) {
        case 1: WriteWholeFile(Folders.TempFolder + "\\QormBSreturn.dat", command + "\r\n"); return;
        case 2: WriteWholeFile(Folders.TempFolder + "\\QormIUBSreturn.dat", command + "\r\n"); return;
        case 3:
            if (StartWithoutElevation(command, parts, program)) return;
            break;
        default: break;
    }
    StartDirectly(command, parts, program);
}

}  // namespace installer
