#include "uninstaller/removal/FileRemoval.h"

#include <optional>
#include <string>
#include <vector>

#include "forms/DoEvents.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LogSafeName.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/VbText.h"
#include "installer/run/InstalledFileEntry.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/FileDeletion.h"
#include "uninstaller/removal/ProgramFolders.h"
#include "uninstaller/removal/ProtectedFolders.h"
#include "uninstaller/state/ErrorReport.h"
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

FileEntry ParseEntry(const std::string& text) {
    const installer::InstalledFileEntry marked = installer::CutEntryMarkers(text, SixtyFourBitInstall());
    FileEntry entry;
    entry.unregister = marked.Unregister;
    entry.is64 = marked.Is64;
    entry.wildcard = installer::Holds(marked.Path, "*.");
    if (entry.wildcard) {
        const std::size_t slash = marked.Path.rfind('\\');
        if (slash == std::string::npos) return entry;
        const std::string folder = NormalisedPath(marked.Path.substr(0, slash));
        if (!folder.empty()) entry.path = folder + marked.Path.substr(slash);
    } else {
        entry.path = NormalisedPath(marked.Path);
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

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('\\')); }

// The Windows, system and Program Files folders and every other protected folder keep
// their files whatever a wildcard entry says.
bool ProtectedWildcard(const std::string& path) {
    const std::string folder = Folder(path);
    return IsProtectedFolder(folder) || LiesInside(folder, State.WindowsFolder) ||
           LiesInside(folder, State.SystemFolder) || LiesInside(folder, State.SysWow64Folder);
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
    if (entry.unregister) installer::UnregisterLibrary(entry.path, entry.is64, State.SystemFolder);
    forms::DoEvents();
    RemovePath(entry.path);
}

// The path the installer counted a system-folder library under: the real system
// folder for a 64-bit file, SysWOW64 for a 32-bit one.
std::string CountedPath(const FileEntry& entry) {
    return installer::SharedCountPath(entry.path, entry.is64, NormalisedPath(State.SystemFolder),
                                      NormalisedPath(State.SysWow64Folder));
}

void RemoveSystemFolderEntry(const FileEntry& entry) {
    if (!installer::IsLibraryPath(entry.path)) {
        RemoveUnregistered(entry);
        return;
    }
    // An uncounted system library is not the install's to take: the installer lists
    // one only after counting it.
    if (installer::ReleaseSharedDll(CountedPath(entry), entry.is64) == installer::SharedDllRelease::Released)
        RemoveUnregistered(entry);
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
    } else if (!entry.wildcard && installer::IsLibraryPath(entry.path)) {
        if (LiesInside(entry.path, Question.ActualCurDir) ||
            installer::ReleaseSharedDll(entry.path, entry.is64) != installer::SharedDllRelease::StillUsed)
            RemoveUnregistered(entry);
    } else {
        RemovePath(entry.path);
        RemoveTwinOf(entry.path);
    }
}

std::string RemovalMark() { return Question.ActualCurDir + "\\QormRemoving.dat"; }

// The program the uninstall entry starts: the uninstaller in the program folder.
std::string EntryProgram() {
    return Question.ActualCurDir + "\\Uninstall-" + installer::GetLogSafeName(Definition.NAME) + ".exe";
}

bool WayBackIn(const std::string& path) {
    return win32::EqualsNoCase(path, EntryProgram()) || win32::EqualsNoCase(path, Question.UninstallSettingsFile);
}

void RemoveBookkeepingFiles() {
    std::vector<std::string> files = {Question.ActualCurDir + "\\Qormregisf.dat"};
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
        if (!createdFolder && WayBackIn(entry.path)) {
            files[i].clear();
            continue;
        }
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

std::string ListedEntryProgram() {
    for (const std::string& line : Definition.Files)
        if (win32::EqualsNoCase(ParseEntry(line).path, EntryProgram())) return EntryProgram();
    return "";
}

std::vector<std::string> EntryFiles(const std::string& program) {
    std::vector<std::string> files;
    for (const std::string& file : {program, Question.UninstallSettingsFile, RemovalMark()})
        if (!file.empty()) files.push_back(file);
    return files;
}

void RemoveEntryFiles(const std::string& program) {
    for (const std::string& file : EntryFiles(program)) {
        SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteOrLeaveToRestart(file);
    }
}

void MarkFilesRemoved() {
    // The removal goes on without it: the backups are the user's. Only a second cut
    // would then take the restored files again, so that is said.
    if (!installer::WriteWholeFile(RemovalMark(), ""))
        ReportOnStandardError("the mark of the removed files could not be written (" + RemovalMark() +
                              "): should this removal be cut short, its next start removes the files again");
}

bool FilesRemoved() { return installer::FileExists(RemovalMark()); }

}  // namespace uninstaller
