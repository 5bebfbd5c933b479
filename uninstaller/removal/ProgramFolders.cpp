/*
 * Finds the Program Files folder and the VirtualStore copy of the program folder, and removes the
 * extra folders the definition file lists. The two finders leave their results in State, which the
 * rest of the removal reads: FindVirtualStoreTwin has to run before TwinFolder and
 * InProgramFolderOrTwin can tell of a copy, and DetectProgramFilesFolder before IsProtectedFolder
 * can count its result among the protected folders. RemoveProgramFolders asks that guard about
 * each folder before it touches it.
 */
#include "uninstaller/removal/ProgramFolders.h"

#include <string>

#include "forms/DoEvents.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/VbText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/ProtectedFolders.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"
#include "win32/Shell.h"
#include "win32/Timers.h"

namespace uninstaller {

namespace {

// The limit of 3 keeps a drive root whole: "C:\Apps\" becomes "C:\Apps", but "C:\" stays, since
// "C:" alone means the drive's current folder.
std::string WithoutTrailingBackslash(std::string folder) {
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    return folder;
}

// The registry's ProgramFilesDir when it names an existing folder.
std::string RegistryProgramFiles() {
    if (!installer::RegValueExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                   "ProgramFilesDir"))
        return {};
    // The text comes from the shared RegistryValue that the check above leaves behind, so no other
    // registry call may come between the two.
    const std::string folder = installer::RegistryValue.Text;
    return !folder.empty() && installer::FolderExists(folder) ? WithoutTrailingBackslash(folder) : std::string();
}

}  // namespace

void DetectProgramFilesFolder() {
    const std::string special = installer::GetSpecialFolder(CSIDL_PROGRAM_FILES, 0);
    std::string folder = special;
    if (Definition.SixtyFourBitMode == 1 || Definition.SixtyFourBitMode == 2) {
        if (installer::Holds(folder, "86"))
            if (const std::string registry = RegistryProgramFiles(); !registry.empty()) folder = registry;
        if (installer::Holds(folder, "86") || folder.empty()) {
            // "C:\Program Files (x86)" has "(X86)" at 17, so the first 17 characters are kept and
            // Trim drops the space at their end. Without "(X86)" the whole of special is kept.
            const std::size_t x86 = installer::UCase(special).find("(X86)");
            const std::string cut = installer::Trim(special.substr(0, x86));
            if (!cut.empty() && installer::FolderExists(cut)) folder = WithoutTrailingBackslash(cut);
        }
    } else if (folder.empty()) {
        folder = RegistryProgramFiles();
    }
    State.ProgramFilesFolder = folder;
}

void FindVirtualStoreTwin() {
    // Cleared before the early returns, so that a run without a copy leaves no earlier result
    // standing.
    State.VirtualStoreBase.clear();
    State.ProgramFolderName.clear();
    const std::string& program = Question.ActualCurDir;
    const std::string name = program.substr(program.rfind('\\') + 1);
    if (Definition.NOVIRTUALSTOREPROCESS || installer::OsInfo.OsMajorVersion < 6) return;
    const std::string local = installer::GetSpecialFolder(CSIDL_LOCAL_APPDATA, 0);
    // An empty name, as from a path ending in a backslash, would make the whole VirtualStore base
    // pass for the program's copy.
    if (local.empty() || name.empty()) return;
    for (const char* base : {"\\VirtualStore\\Program Files", "\\VirtualStore\\Program Files (x86)"}) {
        if (!installer::FolderExists(local + base + "\\" + name)) continue;
        State.VirtualStoreBase = local + base;
        State.ProgramFolderName = name;
        return;
    }
}

std::string TwinFolder() {
    return State.VirtualStoreBase.empty() ? std::string() : State.VirtualStoreBase + "\\" + State.ProgramFolderName;
}

bool InProgramFolderOrTwin(const std::string& path) {
    const std::string twin = TwinFolder();
    return LiesInside(path, Question.ActualCurDir) || (!twin.empty() && LiesInside(path, twin));
}

void RemoveProgramFolders() {
    const std::vector<std::string>& folders = Definition.RemoveProgramFolders;
    if (folders.empty()) return;
    forms::DoEvents();
    Sleep(500);
    forms::DoEvents();
    // RemoveDirectory fails on a read-only folder, so the attributes are reset first.
    for (const std::string& folder : folders)
        if (!IsProtectedFolder(folder)) SetFileAttributes(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    for (const std::string& folder : folders) {
        if (IsProtectedFolder(folder)) continue;
        forms::DoEvents();
        // RemoveDirectory also fails for a folder that is already gone; only one that still exists
        // is left to the restart.
        if (!RemoveDirectory(folder.c_str()) && installer::FolderExists(folder)) {
            ScheduleDeleteAtRestart(folder);
            RaiseRestartState(1);
        }
    }
}

}  // namespace uninstaller
