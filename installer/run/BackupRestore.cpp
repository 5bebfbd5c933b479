#include "installer/run/BackupRestore.h"

#include <optional>
#include <vector>

#include "forms/DoEvents.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/InstalledFileEntry.h"
#include "installer/settings/SettingsText.h"
#include "win32/FileSystem.h"

namespace installer {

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
    const std::optional<std::string> text = ReadWholeFile(index);
    if (!text) return std::nullopt;
    std::vector<IndexLine> lines;
    for (const std::string& line : SplitLines(*text)) {
        const std::size_t to = UCase(line).find("<TO>");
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

bool InUse(const VbError& error) { return error.Number == 70 || error.Number == 75; }

// Copies the backup over the target; the error when it fails. The copy replaces the
// target whole or not at all.
std::optional<VbError> CopyBack(const std::string& backup, const std::string& target) {
    try {
        CopyFileWithFallback(backup, target, false);
    } catch (const VbError& error) {
        return error;
    }
    if (CompareFileSizes(backup, target) != 1) return VbError{75, "Path/File access error"};
    return std::nullopt;
}

bool NeverReplaced(const std::string& target, const BackupRestoreSite& site) {
    return site.NeverReplaced && site.NeverReplaced(target) && FileExists(target);
}

// The target keeps its file: the backup's attributes go back and the backup goes. Only
// for a target that is there: a backup whose target is missing is the only copy left.
void KeepUnreplaced(const std::string& backup, const std::string& target) {
    const DWORD attributes = GetFileAttributes(backup.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributes(target.c_str(), attributes);
    DeleteBackupFile(backup);
}

void RestoreSystemFile(const IndexLine& line, const BackupRestoreSite& site) {
    std::string target = line.target;
    const std::size_t marker = UCase(target).find("<64BIT>");
    const bool is64 = marker != std::string::npos;
    if (is64) target.erase(marker);
    const BitnessRedirection redirection(is64);
    if (!FileExists(line.backup)) return;
    if (NeverReplaced(target, site)) {
        KeepUnreplaced(line.backup, target);
        if (site.RegistrationTaken && site.RegistrationTaken(target)) RegisterLibrary(target, is64, site.SystemFolder);
        return;
    }
    SetFileAttributes(line.backup.c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributes(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    UnregisterLibrary(target, is64, site.SystemFolder);
    forms::DoEvents();
    const std::optional<VbError> error = CopyBack(line.backup, target);
    // Registered again either way: the restored file, or the installed one it could not
    // replace yet (its backup stays).
    RegisterLibrary(target, is64, site.SystemFolder);
    if (!error)
        DeleteBackupFile(line.backup);
    else if (InUse(*error))
        site.SystemFileAtRestart(line.backup, target, is64);
}

}  // namespace

void DeleteBackupFile(const std::string& backup) {
    SetFileAttributes(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(backup.c_str());
}

void RestoreOverwrittenBackups(const std::string& folder, const std::string& area, const BackupRestoreSite& site) {
    const std::optional<std::vector<IndexLine>> lines =
        FolderExists(folder) ? ReadIndex(folder) : std::optional<std::vector<IndexLine>>();
    // A restore cut short after its index went leaves empty folders: they go (only
    // empty ones do).
    if (!lines) {
        RemoveDirectory(folder.c_str());
        RemoveDirectory(area.c_str());
        return;
    }
    SetFileAttributes(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    for (const IndexLine& line : *lines) {
        if (NeverReplaced(line.target, site)) {
            KeepUnreplaced(line.backup, line.target);
            continue;
        }
        const std::optional<VbError> error = CopyBack(line.backup, line.target);
        if (error) {
            if (InUse(*error)) site.OverwrittenAtRestart(line.backup, line.target);
            continue;
        }
        forms::DoEvents();
        DeleteBackupFile(line.backup);
    }
    DeleteIndex(folder);
    RemoveDirectory(folder.c_str());
    RemoveDirectory(area.c_str());
}

void RestoreSystemBackups(const std::string& folder, const BackupRestoreSite& site) {
    if (const std::optional<std::vector<IndexLine>> lines = ReadIndex(folder))
        for (const IndexLine& line : *lines) RestoreSystemFile(line, site);
    forms::DoEvents();
    DeleteIndex(folder);
    forms::DoEvents();
}

}  // namespace installer
