#include "installer/run/FileBackups.h"

#include <set>
#include <vector>

#include "forms/DoEvents.h"
#include "installer/common/CreateFolder.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

struct Backup {
    std::string Name;        // the original's file name
    std::string BackupName;  // its name in the numbered folder
    bool Restored = false;
};

// One area's state in this run.
struct Area {
    const char* Name;
    const char* IndexLabel;  // how the log names the index ("overwrite index file")
    std::int16_t* Number;
    HANDLE Index = INVALID_HANDLE_VALUE;
    std::set<std::string> UsedNames{};  // upper-cased, from the index and this run
    std::vector<Backup> Backups{};

    [[nodiscard]] std::string Folder() const { return Install.ProgramPath + "\\" + Name; }
    [[nodiscard]] std::string Numbered() const { return Folder() + "\\" + std::to_string(*Number); }
    [[nodiscard]] std::string IndexPath() const { return Numbered() + "\\ovindex.dat"; }
};

Area g_overwrite{"OverwriteFileBackups", "overwrite index file", &RunState.OverwriteBackupNumber};
Area g_system{"SystemFileBackups", "SystemFileBackups index file", &RunState.SystemBackupNumber};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void Check(bool done) {
    if (!done) throw FileError(GetLastError());
}

void MakeFolder(const std::string& path) { Check(CreateDirectory(path.c_str(), nullptr) != FALSE); }

void ChooseFolder(Area& area) {
    const std::string name = area.Name;
    // Every file of the run may have gone elsewhere: the program folder is made (and
    // recorded) for its backups.
    if (!FolderExists(Install.ProgramPath)) CreateFolder(Install.ProgramPath, FolderFor::Other, false, false, 0);
    if (!FolderExists(area.Folder())) {
        // Numbered before the step line, which puts the number in the run's journal: the
        // rollback of a run cut short right after removes the folders.
        *area.Number = 1;
        LogStep(" - Make " + name + " folder");
        MakeFolder(area.Folder());
        forms::DoEvents();
        MakeFolder(area.Numbered());
        LogStep(" - " + name + " folder created");
        return;
    }
    std::int16_t n = 1;
    while (FolderExists(area.Folder() + "\\" + std::to_string(n))) ++n;
    *area.Number = n;
    LogStep(" - Make " + name + " #" + std::to_string(n) + " folder");
    MakeFolder(area.Numbered());
    LogStep(" - " + name + " #" + std::to_string(n) + " folder created");
}

void CloseIndex(Area& area) {
    if (area.Index != INVALID_HANDLE_VALUE) CloseHandle(area.Index);
    area.Index = INVALID_HANDLE_VALUE;
}

void OpenIndex(Area& area) {
    if (area.Index != INVALID_HANDLE_VALUE) return;
    const std::string path = area.IndexPath();
    const std::string name = area.Name;
    if (!FileExists(path)) {
        LogStep(" - Start " + name + " index file in folder " + std::to_string(*area.Number));
    } else {
        LogStep(" - Open " + name + " index file for append");
        SetFileAttrib(path, FILE_ATTRIBUTE_NORMAL);
        for (const std::string& line : SplitLines(ReadWholeFile(path).value_or("")))
            area.UsedNames.insert(UCase(line.substr(0, line.find("<TO>"))));
    }
    // Others may read it: a rollback inside the step reads the index it restores from.
    area.Index =
        CreateFile(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(area.Index != INVALID_HANDLE_VALUE);
    Check(SetFilePointer(area.Index, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER);
}

// name, else name followed by the smallest number that is neither on the disk nor
// used in this run's index.
std::string BackupName(Area& area, const std::string& name) {
    auto free = [&](const std::string& candidate) {
        return !area.UsedNames.count(UCase(candidate)) && !FileExists(area.Numbered() + "\\" + candidate);
    };
    if (free(name)) return name;
    LogStep(" - A file with that name already exists in the backup folder - renaming");
    for (int k = 1;; ++k)
        if (free(name + std::to_string(k))) return name + std::to_string(k);
}

void AppendLine(Area& area, const std::string& line) {
    const std::string text = line + "\r\n";
    DWORD written = 0;
    Check(WriteFile(area.Index, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
          written == text.size());
}

// The backup's data on the disk before its index line, the line before the original goes.
void FlushBackup(const std::string& backup) {
    const HANDLE file = CreateFile(backup.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(file != INVALID_HANDLE_VALUE);
    const bool flushed = FlushFileBuffers(file) != FALSE;
    CloseHandle(file);
    Check(flushed);
}

// Copies the file into the area's folder and writes its index line.
void BackUp(Area& area, const std::string& path, const std::string& name, const std::string& marker) {
    OpenIndex(area);
    LogStep(std::string(" - Back up original file to ") + area.Name + " folder");
    const std::string backupName = BackupName(area, name);
    const std::string backup = area.Numbered() + "\\" + backupName;
    // Named before it is made: a run cut short between the two leaves no backup that its
    // rollback cannot find. An index line whose backup is missing restores nothing.
    AppendLine(area, backupName + "<TO>" + path + marker);
    area.UsedNames.insert(UCase(backupName));
    try {
        CopyFileWithFallback(path, backup, RunState.CdFlagPresent);
        FlushBackup(backup);
        Check(FlushFileBuffers(area.Index) != FALSE);
    } catch (const VbError&) {
        // No backup, no replacement (a full disk): nothing of it stays.
        DeleteFile(backup.c_str());
        throw;
    }
    area.Backups.push_back({name, backupName});
}

void Restore(const std::string& path, const std::string& name) {
    Area& area = g_system;
    LogStep(" - Restoring file from SystemFileBackups folder to original location");
    Backup* latest = nullptr;
    for (Backup& backup : area.Backups)
        if (!backup.Restored && UCase(backup.Name) == UCase(name)) latest = &backup;
    if (latest == nullptr) throw VbError{53, "File not found"};
    const std::string backupPath = area.Numbered() + "\\" + latest->BackupName;
    CopyFileWithFallback(backupPath, path, RunState.CdFlagPresent);
    LogStep(" - Deleting file from SystemFileBackups folder");
    SetFileAttrib(backupPath, FILE_ATTRIBUTE_NORMAL);
    Check(DeleteFile(backupPath.c_str()) != FALSE);
    latest->Restored = true;
    if (RunState.SystemBackupCount-- != 1) return;
    // No backup of this run is left: its index and folder go again.
    CloseIndex(area);
    DeleteFile(area.IndexPath().c_str());
    RemoveDirectory(area.Numbered().c_str());
    if (*area.Number == 1) RemoveDirectory(area.Folder().c_str());
    area.UsedNames.clear();
    area.Backups.clear();
}

void LogClosed(const Area& area) {
    LogBlankLine();
    LogStep(std::string(" - Close ") + area.IndexLabel);
}

void MarkClosed(const Area& area) {
    LogStep(std::string(" - Make ") + area.IndexLabel + " read-only");
    SetFileAttrib(area.IndexPath(), FILE_ATTRIBUTE_READONLY);
    LogStep(std::string(" - Make ") + area.Name + " folder hidden");
    SetFileAttrib(area.Numbered(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttrib(area.Folder(), FILE_ATTRIBUTE_HIDDEN);
}

}  // namespace

void BackupOverwrittenFile(const std::string& path, const std::string& name) {
    // The folder is chosen by the first backup that gets this far, so a first backup
    // that failed before does not leave the later ones without a folder.
    if (RunState.OverwriteBackupNumber == 0) ChooseFolder(g_overwrite);
    BackUp(g_overwrite, path, name, "");
}

void BackupSystemFile(const std::string& path, const std::string& name, bool is64, bool restore) {
    if (restore) {
        Restore(path, name);
        return;
    }
    if (RunState.SystemBackupCount == 0 && g_system.Index == INVALID_HANDLE_VALUE) ChooseFolder(g_system);
    BackUp(g_system, path, name, is64 ? "<64BIT>" : "");
    ++RunState.SystemBackupCount;
}

void CloseBackupIndexes() {
    const bool overwrite = g_overwrite.Index != INVALID_HANDLE_VALUE;
    const bool system = g_system.Index != INVALID_HANDLE_VALUE;
    // Both before any line: a rollback after a failure here reads the indexes.
    CloseIndex(g_overwrite);
    CloseIndex(g_system);
    if (overwrite) LogClosed(g_overwrite);
    if (system) LogClosed(g_system);
    if (RunState.CopyAborted) return;
    // Every error of the marking is passed over: the backups are whole without it.
    try {
        if (overwrite) MarkClosed(g_overwrite);
        if (system) MarkClosed(g_system);
    } catch (const VbError&) {
        LogStep(" - WARNING: the backup areas could not all be marked: " + CaughtErrorText());
    }
}

void ResetFileBackups() {
    for (Area* area : {&g_overwrite, &g_system}) {
        CloseIndex(*area);
        area->UsedNames.clear();
        area->Backups.clear();
    }
}

}  // namespace installer
