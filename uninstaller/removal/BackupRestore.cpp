#include "uninstaller/removal/BackupRestore.h"

#include <optional>
#include <string>
#include <vector>

#include "forms/DoEvents.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/ServerRegistration.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/ProgramRuns.h"
#include "installer/settings/SettingsText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/removal/UninstallWalker.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"

namespace uninstaller {

namespace {

struct IndexLine {
    std::string backup;  // the backup's full path
    std::string target;  // the path to restore, markers kept
};

bool BareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// The index's lines with "<TO>" and a bare backup name; nothing when the index cannot
// be made writable or read.
std::optional<std::vector<IndexLine>> ReadIndex(const std::string& folder) {
    const std::string index = folder + "\\ovindex.dat";
    if (!SetFileAttributes(index.c_str(), FILE_ATTRIBUTE_NORMAL)) return std::nullopt;
    const std::optional<std::string> text = installer::ReadWholeFile(index);
    if (!text) return std::nullopt;
    std::vector<IndexLine> lines;
    for (const std::string& line : installer::SplitLines(*text)) {
        const std::size_t to = installer::UCase(line).find("<TO>");
        if (to == std::string::npos || !BareName(line.substr(0, to))) continue;
        lines.push_back({folder + "\\" + line.substr(0, to), line.substr(to + 4)});
    }
    return lines;
}

void DeleteIndex(const std::string& folder) {
    const std::string index = folder + "\\ovindex.dat";
    SetFileAttributes(index.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(index.c_str());
}

bool InUse(const installer::VbError& error) { return error.Number == 70 || error.Number == 75; }

// Copies the backup over the target; the error when it fails. The copy replaces the
// target whole or not at all.
std::optional<installer::VbError> CopyBack(const std::string& backup, const std::string& target) {
    try {
        installer::CopyFileWithFallback(backup, target, false);
    } catch (const installer::VbError& error) {
        return error;
    }
    if (installer::CompareFileSizes(backup, target) != 1) return installer::VbError{75, "Path/File access error"};
    return std::nullopt;
}

void DeleteBackup(const std::string& backup) {
    SetFileAttributes(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(backup.c_str());
}

// A folder that will not go now goes at the next restart.
void RemoveOrSchedule(const std::string& folder) {
    if (RemoveDirectory(folder.c_str()) || !installer::FolderExists(folder)) return;
    ScheduleDeleteAtRestart(folder);
    Question.List3.push_back(folder);
    RaiseRestartState(1);
}

// The redirection a system file's bitness needs while it is restored.
class LineRedirection {
public:
    explicit LineRedirection(bool is64) {
        if (!installer::OsInfo.Is64BitWindows) return;
        if (is64 && !installer::RedirectionOff)
            switchedOff_ = installer::DisableFsRedirection() != 0;
        else if (!is64 && installer::RedirectionOff)
            switchedOn_ = installer::RevertFsRedirection() != 0;
    }
    ~LineRedirection() {
        if (switchedOff_) installer::RevertFsRedirection();
        if (switchedOn_) installer::DisableFsRedirection();
    }
    LineRedirection(const LineRedirection&) = delete;
    LineRedirection& operator=(const LineRedirection&) = delete;

private:
    bool switchedOff_ = false;
    bool switchedOn_ = false;
};

void Register(const std::string& file, bool is64, bool registering) {
    if (is64)
        registering ? installer::RegSvr32Register(State.SystemFolder, file)
                    : installer::RegSvr32Unregister(State.SystemFolder, file);
    else
        registering ? installer::RegisterServer(file) : installer::UnregisterServer(file);
}

void RestoreSystemFile(const IndexLine& line) {
    std::string target = line.target;
    const std::size_t marker = installer::UCase(target).find("<64BIT>");
    const bool is64 = marker != std::string::npos;
    if (is64) target.erase(marker);
    const LineRedirection redirection(is64);
    if (!installer::FileExists(line.backup)) return;
    SetFileAttributes(line.backup.c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributes(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    Register(target, is64, false);
    forms::DoEvents();
    const std::optional<installer::VbError> error = CopyBack(line.backup, target);
    // Registered again either way: the restored file, or the installed one it could not
    // replace yet (its backup stays).
    Register(target, is64, true);
    if (!error) {
        DeleteBackup(line.backup);
    } else if (InUse(*error)) {
        ScheduleDeleteAtRestart(line.backup, target);
        Question.List3.push_back(line.backup);
        RaiseRestartState(2);
        AddToOwnAfterRestartList(target + (is64 ? "<64BIT>" : ""));
    }
}

}  // namespace

void RestoreOverwrittenFiles() {
    std::string folder = Question.ActualCurDir + "\\OverwriteFileBackups";
    if (Definition.OVFOLDERNUM != 0) folder += "\\" + std::to_string(Definition.OVFOLDERNUM);
    if (!installer::FolderExists(folder)) return;
    const std::optional<std::vector<IndexLine>> lines = ReadIndex(folder);
    if (!lines) return;
    SetFileAttributes(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    for (const IndexLine& line : *lines) {
        const std::optional<installer::VbError> error = CopyBack(line.backup, line.target);
        if (error) {
            if (InUse(*error)) {
                ScheduleDeleteAtRestart(line.backup, line.target);
                RaiseRestartState(1);
            }
            continue;
        }
        forms::DoEvents();
        DeleteBackup(line.backup);
    }
    DeleteIndex(folder);
    RemoveDirectory(folder.c_str());
    RemoveDirectory((Question.ActualCurDir + "\\OverwriteFileBackups").c_str());
}

void RestoreSystemFileBackups() {
    const std::string& folder = Question.SFBFolder;
    if (const std::optional<std::vector<IndexLine>> lines = ReadIndex(folder))
        for (const IndexLine& line : *lines) RestoreSystemFile(line);
    forms::DoEvents();
    DeleteIndex(folder);
    forms::DoEvents();
    RemoveOrSchedule(folder);
    if (Definition.SFBFOLDERNUM == 1) RemoveOrSchedule(Question.ActualCurDir + "\\SystemFileBackups");
}

void DeleteSystemFileBackups() {
    for (const std::string& file : FoundList) DeleteBackup(file);
    const std::string& folder = Question.SFBFolder;
    installer::DeleteFiles(folder + "\\*.*");
    RemoveDirectory(folder.c_str());
    if (Definition.SFBFOLDERNUM == 1) {
        const std::string area = Question.ActualCurDir + "\\SystemFileBackups";
        installer::DeleteFiles(area + "\\*.*");
        RemoveDirectory(area.c_str());
    }
}

}  // namespace uninstaller
