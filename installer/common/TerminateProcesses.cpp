#include "installer/common/TerminateProcesses.h"

#include <cstring>
#include <string>

#include "installer/common/DebugPrivilege.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/ProcessLists.h"
#include "installer/common/VbText.h"
#include "win32/Processes.h"

namespace installer {

namespace {

enum class Outcome { Ended, Gone, Failed };

// Windows 6.0 on query the image with the limited right; earlier ones read the first
// module, which needs the full query and read rights.
DWORD CheckAccess() {
    return OsInfo.OsMajorVersion >= 6 ? PROCESS_QUERY_LIMITED_INFORMATION : PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;
}

std::string ImagePath(HANDLE process) {
    char path[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    const bool read = OsInfo.OsMajorVersion >= 6 ? QueryFullProcessImageName(process, 0, path, &size) != FALSE
                                                 : GetModuleFileNameEx(process, nullptr, path, MAX_PATH) > 0;
    return read ? std::string(path, strnlen(path, sizeof path)) : "";
}

std::string FileNamePart(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

// The listed name is a full path or, where the platform lists them so, a file name.
bool RunsListedProgram(const std::string& image, const std::string& listedName) {
    const std::string listed = UCase(Trim(listedName));
    const std::string now = UCase(image);
    return listed.find('\\') == std::string::npos ? FileNamePart(now) == listed : now == listed;
}

Outcome EndOne(const ProcessToClose& entry) {
    const HANDLE process = OpenProcess(PROCESS_TERMINATE | CheckAccess(), FALSE, entry.Id);
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER ? Outcome::Gone : Outcome::Failed;
    Outcome outcome = Outcome::Failed;
    DWORD exitCode = 0;
    if (GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE) {
        outcome = Outcome::Gone;
    } else if (const std::string image = ImagePath(process); !image.empty()) {
        if (!RunsListedProgram(image, entry.Name))
            outcome = Outcome::Gone;  // its id now belongs to another program
        else if (TerminateProcess(process, 0))
            outcome = Outcome::Ended;
    }
    CloseHandle(process);
    return outcome;
}

}  // namespace

bool TerminateListedProcesses() {
    SetPrivilege(true, kDebugPrivilege);
    bool allEnded = true;
    for (const ProcessToClose& entry : ProcessesToClose)
        if (EndOne(entry) == Outcome::Failed) allEnded = false;
    SetPrivilege(false, kDebugPrivilege);
    return allEnded;
}

}  // namespace installer
