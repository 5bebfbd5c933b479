#include "uninstaller/removal/FileRemoval.h"

#include <optional>
#include <string>
#include <vector>

#include "forms/DoEvents.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/ServerRegistration.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/VbText.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/SharedDllCount.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/FileDeletion.h"
#include "uninstaller/removal/ProtectedFolders.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"

namespace uninstaller {

namespace {

bool SixtyFourBitInstall() { return Definition.SixtyFourBitMode == 1 || Definition.SixtyFourBitMode == 2; }

struct FileEntry {
    std::string path;  // normalised, markers cut off; empty for a malformed entry
    bool unregister = true;
    bool is64 = false;
    bool wildcard = false;
};

// Cuts text at marker when it holds it; true when it did.
bool CutAt(std::string& text, const char* marker) {
    const std::size_t at = installer::UCase(text).find(marker);
    if (at == std::string::npos) return false;
    text.erase(at);
    return true;
}

FileEntry ParseEntry(std::string text) {
    FileEntry entry;
    entry.is64 = SixtyFourBitInstall();
    if (CutAt(text, "<YESREG>")) entry.unregister = true;
    if (CutAt(text, "<NOREG>")) entry.unregister = false;
    if (CutAt(text, "<32BIT>")) entry.is64 = false;
    if (CutAt(text, "<64BIT>")) entry.is64 = true;
    entry.wildcard = installer::Holds(text, "*.");
    if (entry.wildcard) {
        const std::size_t slash = text.rfind('\\');
        if (slash == std::string::npos) return entry;
        const std::string folder = NormalisedPath(text.substr(0, slash));
        if (!folder.empty()) entry.path = folder + text.substr(slash);
    } else {
        entry.path = NormalisedPath(text);
    }
    return entry;
}

// The redirection an entry's bitness needs for the time it is processed: a 32-bit file
// of a 64-bit install with redirection on, a 64-bit file of a 32-bit install with it off.
class EntryRedirection {
public:
    explicit EntryRedirection(const FileEntry& entry) {
        if (!entry.is64 && SixtyFourBitInstall() && installer::RedirectionOff)
            switchedOn_ = installer::RevertFsRedirection() != 0;
        else if (entry.is64 && Definition.SixtyFourBitMode == 0 && installer::IsWow64() && !installer::RedirectionOff)
            switchedOff_ = installer::DisableFsRedirection() != 0;
    }
    ~EntryRedirection() {
        if (switchedOn_) installer::DisableFsRedirection();
        if (switchedOff_) installer::RevertFsRedirection();
    }
    EntryRedirection(const EntryRedirection&) = delete;
    EntryRedirection& operator=(const EntryRedirection&) = delete;

private:
    bool switchedOn_ = false;
    bool switchedOff_ = false;
};

bool IsLibrary(const std::string& path) {
    const std::string upper = installer::UCase(path);
    return installer::Holds(upper, ".DLL") || installer::Holds(upper, ".OCX");
}

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('\\')); }

// The Windows, system and Program Files folders and every other protected folder keep
// their files whatever a wildcard entry says.
bool ProtectedWildcard(const std::string& path) {
    const std::string folder = Folder(path);
    return IsProtectedFolder(folder) || LiesInside(folder, State.WindowsFolder) ||
           LiesInside(folder, State.SystemFolder) || LiesInside(folder, State.SysWow64Folder);
}

void Unregister(const std::string& path, bool is64) {
    if (is64)
        installer::RegSvr32Unregister(State.SystemFolder, path);
    else
        installer::UnregisterServer(path);
}

void RemovePath(const std::string& path) {
    if (installer::Holds(path, "*.")) {
        DeleteMatchingOrLeaveToRestart(path);
        return;
    }
    SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (installer::FolderExists(path))
        RemoveFolderOrLeaveToRestart(path);
    else
        DeleteOrLeaveToRestart(path);
}

void RemoveUnregistered(const FileEntry& entry) {
    SetFileAttributes(entry.path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (entry.unregister) Unregister(entry.path, entry.is64);
    forms::DoEvents();
    RemovePath(entry.path);
}

// The path the installer counted a system-folder library under: the real system
// folder for a 64-bit file, SysWOW64 for a 32-bit one.
std::string CountedPath(const FileEntry& entry) {
    if (!installer::OsInfo.Is64BitWindows || State.SysWow64Folder.empty()) return entry.path;
    const std::string system = NormalisedPath(State.SystemFolder);
    return (entry.is64 ? system : NormalisedPath(State.SysWow64Folder)) + entry.path.substr(system.size());
}

void RemoveSystemFolderEntry(const FileEntry& entry) {
    if (!IsLibrary(entry.path)) {
        RemoveUnregistered(entry);
        return;
    }
    // An uncounted system library is not the install's to take: the installer lists
    // one only after counting it.
    if (ReleaseSharedDll(CountedPath(entry), entry.is64) == SharedDllRelease::Released) RemoveUnregistered(entry);
}

std::string TwinFolder() {
    return State.VirtualStoreBase.empty() ? std::string() : State.VirtualStoreBase + "\\" + State.ProgramFolderName;
}

// Windows' file virtualisation may have copied a program-folder file into the user's
// VirtualStore; that copy goes too.
void RemoveTwinOf(const std::string& path) {
    const std::string twin = TwinFolder();
    const std::string& program = Question.ActualCurDir;
    if (twin.empty() || !LiesInside(path, program) || !LiesInside(program, State.ProgramFilesFolder) ||
        path.size() <= program.size() || !installer::FolderExists(twin))
        return;
    RemovePath(twin + path.substr(program.size()));
    State.TwinUsed = true;
}

void RemoveEntry(const FileEntry& entry) {
    const EntryRedirection redirection(entry);
    if (!entry.wildcard && LiesInside(entry.path, State.SystemFolder)) {
        RemoveSystemFolderEntry(entry);
    } else if (!entry.wildcard && IsLibrary(entry.path)) {
        if (LiesInside(entry.path, Question.ActualCurDir) ||
            ReleaseSharedDll(entry.path, entry.is64) != SharedDllRelease::StillUsed)
            RemoveUnregistered(entry);
    } else {
        RemovePath(entry.path);
        RemoveTwinOf(entry.path);
    }
}

bool InProgramFolderOrTwin(const std::string& path) {
    const std::string twin = TwinFolder();
    return LiesInside(path, Question.ActualCurDir) || (!twin.empty() && LiesInside(path, twin));
}

void RemoveBookkeepingFiles() {
    std::vector<std::string> files = {Question.UninstallSettingsFile, Question.ActualCurDir + "\\Qormregisf.dat"};
    for (int n = 1; n <= 5; ++n) files.push_back(Question.ActualCurDir + "\\qormprocren" + std::to_string(n) + ".dat");
    files.push_back(Question.ActualCurDir + "\\QormExtraProc.exe");
    for (const std::string& file : files) {
        SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteOrLeaveToRestart(file);
    }
}

// Walked from the last entry, so an outer folder comes before the folders inside it.
void ListCreatedOuterFolders(const std::vector<std::string>& files, std::size_t start) {
    for (std::size_t i = files.size(); i-- > start;) {
        const std::string& folder = files[i];
        if (folder.empty()) continue;
        bool listed = false;
        for (const std::string& outer : Question.List2) listed = listed || LiesInside(folder, outer);
        if (!listed) Question.List2.push_back(folder);
    }
}

}  // namespace

SharedDllRelease ReleaseSharedDll(const std::string& path, bool is64) {
    if (is64)
        installer::SetRegistryAccess64();
    else
        installer::SetRegistryAccess32();
    const bool counted = installer::RegValueExists(HKEY_LOCAL_MACHINE, installer::kSharedDllsKey, path);
    if (installer::AdjustSharedDllCount(path, is64, installer::kCountDecrement, false) != 2)
        return SharedDllRelease::StillUsed;
    return counted ? SharedDllRelease::Released : SharedDllRelease::NotCounted;
}

void RemoveInstalledFiles() {
    std::vector<std::string>& files = Definition.Files;
    std::optional<std::size_t> createdStart;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (installer::Trim(files[i]) == kCreatedFoldersMarker) {
            createdStart = i + 1;
            files[i].clear();
            continue;
        }
        const FileEntry entry = ParseEntry(files[i]);
        const bool createdFolder = createdStart.has_value();
        if (entry.path.empty() || (entry.wildcard && ProtectedWildcard(entry.path)) ||
            (createdFolder && IsProtectedFolder(entry.path))) {
            files[i].clear();
            continue;
        }
        RemoveEntry(entry);
        if (!createdFolder || InProgramFolderOrTwin(entry.path))
            files[i].clear();
        else
            files[i] = entry.path;
    }
    RemoveBookkeepingFiles();
    if (createdStart) ListCreatedOuterFolders(files, *createdStart);
    files.clear();
}

}  // namespace uninstaller
