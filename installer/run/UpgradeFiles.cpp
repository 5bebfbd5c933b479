// The saved upgrade files: TempFolder\QormUpgradeTemp with "1.dat", "2.dat" ... and the
// list "upgfilelist.dat" (the marker NAME + VERSION, then saved<TO>destination
// <ORIGSOURCE>original[<ORIGREM>] per file). The list is written line by line before
// each original goes, so a run that dies midway leaves what the next run needs.
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "installer/common/CreateFolder.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/UninstallDataFileReader.h"
#include "installer/run/Upgrade.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"
#include "win32/Permissions.h"
#include "win32/Processes.h"
#include "win32/Security.h"
#include "win32/Shell.h"

namespace installer {

namespace {

// Starts with a backslash because it is appended directly to a folder path that has none at its
// end.
const char* const kListName = "\\upgfilelist.dat";

struct PathParts {
    std::string folder;  // up to the last backslash
    std::string name;
};

// "C:\App\a.ini" gives "C:\App" and "a.ini". Without a backslash the folder is empty and the whole
// text is the name.
PathParts Split(const std::string& path) {
    const std::size_t at = path.rfind('\\');
    if (at == std::string::npos) return {"", path};
    return {path.substr(0, at), path.substr(at + 1)};
}

// One more line at the list's end; false when it could not be written whole.
bool AppendListLine(const std::string& list, const std::string& line) {
    // The list is opened and closed again for each line, so the earlier lines are already in the
    // file if the installer dies during a later save. Share mode 0 keeps other programs from
    // opening it during the write.
    const HANDLE file =
        CreateFile(list.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    SetFilePointer(file, 0, nullptr, FILE_END);
    const std::string text = line + "\r\n";
    DWORD written = 0;
    // A short write counts as a failure too, and the caller then keeps the original.
    const bool whole =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return whole;
}

// The copy into the temporary location, whole and of the original's length.
bool SavedWhole(const std::string& original, const std::string& saved) {
    try {
        CopyFileWithFallback(original, saved, false);
    } catch (const VbError&) {
        return false;
    }
    // Only the lengths are compared, not the contents.
    return CompareFileSizes(original, saved) == 1;
}

// Numbers the saved files and keeps the list in step with them. Begin has to succeed before the
// first Save: it writes the marker as the first line, which RestoreUpgradeFiles skips. Without it
// the first saved file would take that place and would not be restored.
class Saver {
public:
    explicit Saver(const std::string& folder) : folder_(folder), list_(folder + kListName) {}

    bool Begin() { return WriteWholeFile(list_, Setup.NAME + Setup.VERSION + "\r\n"); }

    // Saves one file; true when it is saved and listed, so its original may go.
    bool Save(const std::string& original, const std::string& destination) {
        // The number goes up before the copy and stays used when the copy fails, so two files of
        // one run cannot share a saved name. The first is "1.dat".
        const std::string saved = folder_ + "\\" + std::to_string(++count_) + ".dat";
        LogStep(" - UpgradeCopy: " + original + "<TO>" + saved);
        const std::string line = saved + "<TO>" + destination + "<ORIGSOURCE>" + original +
                                 (IsOldInstalledFile(original) ? "<ORIGREM>" : "");
        // The line is written only after the copy was checked, so a listed file has a copy of full
        // length behind it. Both steps must succeed before the caller may remove the original.
        if (SavedWhole(original, saved) && AppendListLine(list_, line)) return true;
        // An item the old version never made is no error: nothing of the user's is at stake.
        if (!FileExists(original)) return false;
        LogStep(" - ERROR: The file could not be saved in the temporary location - the original stays in place: " +
                original);
        return false;
    }

private:
    std::string folder_;
    std::string list_;
    int count_ = 0;
};

void RemoveOriginal(const std::string& path, const char* text) {
    LogStep(text + path);
    // Windows refuses to delete a read-only file, so the attributes are cleared first. DeleteFile
    // fails on a folder, which leaves that case to RemoveDirectory, and that removes a folder only
    // when it is empty.
    SetFileAttrib(path, 0);
    if (!DeleteFile(path.c_str())) RemoveDirectory(path.c_str());
}

void SaveSingleFile(Saver& saver, const UpgradeFileItem& item) {
    if (saver.Save(item.FromPath, item.ToPath) && !Setup.UPGRADELEAVEOLD)
        RemoveOriginal(item.FromPath, " - Removing original file: ");
}

// Example: "C:\Old\Data\*.ini<RECURSIVE>" to "D:\New\Data\*.ini" searches C:\Old\Data and its
// subfolders for "*.ini". The found C:\Old\Data\Sub\a.ini has the relative part "\Sub\a.ini", so
// its destination is D:\New\Data\Sub\a.ini. The name part of ToPath is not used.
void SavePattern(Saver& saver, const UpgradeFileItem& item) {
    const PathParts source = Split(item.FromPath);
    std::string pattern = source.name;
    const std::size_t recursiveAt = UCase(pattern).find("<RECURSIVE>");
    const bool recursive = recursiveAt != std::string::npos;
    // 11 is the length of the tag "<RECURSIVE>", which must not reach the search as part of the
    // pattern.
    if (recursive) pattern.erase(recursiveAt, 11);
    const std::string targetFolder = Split(item.ToPath).folder;
    if (FindFiles(source.folder, pattern, FindKind::FilesAndFolders, recursive, false, false) == WalkResult::Truncated)
        LogStep(" - ERROR: Too many files below " + source.folder + " - only the files found first are saved");
    // Works on a copy because FoundFiles is a shared list that another search may fill anew.
    const std::vector<std::string> found = FoundFiles;
    // Remembers for each entry whether it may be removed. Files that could not be saved stay false
    // and are kept.
    std::vector<bool> mayGo(found.size(), false);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string& entry = found[i];
        if (FolderExists(entry)) {
            mayGo[i] = true;  // removed only when empty
            continue;
        }
        const std::string relative = entry.size() > source.folder.size() ? entry.substr(source.folder.size()) : "";
        mayGo[i] = saver.Save(entry, targetFolder + relative);
    }
    if (Setup.UPGRADELEAVEOLD) return;
    // Goes backwards so that entries found later, such as the contents of a folder, are removed
    // before entries found earlier. A folder that still holds an unsaved file is not empty and
    // therefore stays.
    for (std::size_t i = found.size(); i-- > 0;)
        if (mayGo[i]) RemoveOriginal(found[i], " - Removing original file/folder: ");
    LogStep(" - Removing original file/folder: " + source.folder);
    // The source folder itself is tried last and also goes only when nothing is left in it.
    RemoveDirectory(source.folder.c_str());
}

struct ListLine {
    std::string saved;
    std::string destination;
    bool originalInstalled = false;  // "<ORIGREM>": the old version had installed the original
};

std::optional<ListLine> ParseListLine(const std::string& line, RestoreTo mode) {
    const std::size_t to = line.find("<TO>");
    const std::size_t origin = line.find("<ORIGSOURCE>");
    if (to == std::string::npos || origin == std::string::npos || origin < to) return std::nullopt;
    ListLine parsed;
    parsed.saved = line.substr(0, to);
    const std::string original = line.substr(origin + 12);
    parsed.originalInstalled = original.find("<ORIGREM>") != std::string::npos;
    // Without "<ORIGREM>" the search returns npos, and substr then takes the whole rest as the
    // original's path.
    parsed.destination = mode == RestoreTo::NewInstallation ? line.substr(to + 4, origin - to - 4)
                                                            : original.substr(0, original.find("<ORIGREM>"));
    return parsed;
}

// Only the numbered files the saving run made in folder are read: a list can name no
// other file to copy.
bool IsSavedFileOf(const std::string& folder, const std::string& saved) {
    const std::string prefix = UCase(folder) + "\\";
    const std::string upper = UCase(saved);
    // The name must be longer than the four characters of ".DAT", which also keeps the
    // subtractions below from going under zero. "1.DAT" has five and passes.
    if (upper.size() <= prefix.size() + 4 || upper.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string name = upper.substr(prefix.size());
    const std::string number = name.substr(0, name.size() - 4);
    if (name.substr(name.size() - 4) != ".DAT" || number.empty()) return false;
    // Digits alone rule out a further backslash or "..", so the path cannot lead out of the
    // folder.
    for (const char c : number)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

void LogLineError(const ListLine& line, const VbError& error) {
    LogBlankLine();
    LogStep(" - ERROR: Error relating to line: " + line.saved + "<TO>" + line.destination);
    LogStep(" - ERROR NUMBER/DESCRIPTION: " + std::to_string(error.Number) + " - " + error.Description);
    LogStep(" - Resuming control with next statement");
    LogBlankLine();
}

// Puts one saved file in place; true when the line is done with (restored, or its
// saved file is gone), false when it must stay listed.
bool RestoreLine(const std::string& folder, const std::string& text, RestoreTo mode) {
    const auto line = ParseListLine(text, mode);
    // Returning false keeps the line in the list, and with it the list and the folder.
    if (!line || !IsSavedFileOf(folder, line->saved)) {
        LogStep(" - ERROR: The line names no file saved in the temporary upgrade location - it is left alone: " + text);
        return false;
    }
    const std::string target = Split(line->destination).folder;
    if (!FolderExists(target)) {
        LogStep(" - Target folder doesn't exist - creating: " + target);
        // Folders made to put originals back belong to the old installation.
        CreateFolder(target, FolderFor::Other, mode == RestoreTo::OriginalPlaces, false, 0);
    }
    // Only a restore into the new installation takes over folders of the old version; putting
    // originals back does not.
    if (mode == RestoreTo::NewInstallation) AdoptOldCreatedFolders(target);
    if (FileExists(line->destination)) {
        // The copy replaces it whole, so a failed copy keeps it.
        LogStep(" - Target file already exists - deleting current file: " + line->destination);
        // A read-only file at the destination could otherwise block its replacement.
        SetFileAttrib(line->destination, 0);
    }
    LogStep(" - UpgradeCopy: " + line->saved + "<TO>" + line->destination);
    try {
        CopyFileWithFallback(line->saved, line->destination, false);
    } catch (const VbError& error) {
        LogLineError(*line, error);
        // While the saved file exists the line has to stay, because that file may be the only copy
        // left. Once it is gone no later run could restore it, so the line counts as done.
        if (FileExists(line->saved)) return false;
        LogStep(" - Removing temp file (errors ignored): " + line->saved);
        return true;
    }
    if (mode == RestoreTo::NewInstallation) {
        // Looks for the original's path again, because in this mode the parsed line holds only the
        // new destination. ReturnRestoredUpgradeFiles needs both paths. Without "<ORIGREM>" the
        // computed length wraps to a huge number, and substr stops at the end of the text.
        const std::size_t origin = text.find("<ORIGSOURCE>") + 12;
        RunState.RestoredUpgradeFiles.emplace_back(line->destination,
                                                   text.substr(origin, text.find("<ORIGREM>", origin) - origin));
        // Only a file that the old version had installed is recorded as installed by this run;
        // other files are the user's own and stay off the record.
        if (line->originalInstalled) InstallRecords.InstalledFiles.push_back(line->destination);
    }
    LogStep(" - Removing temp file: " + line->saved);
    SetFileAttrib(line->saved, 0);
    // A failed deletion is only logged: the file is already in its place, so the line is done. The
    // leftover then keeps RemoveDirectory from removing the folder at the end.
    if (!DeleteFile(line->saved.c_str())) LogLineError(*line, FileError(GetLastError()));
    return true;
}

}  // namespace

void ReturnRestoredUpgradeFiles() {
    auto& restored = RunState.RestoredUpgradeFiles;
    auto& installed = InstallRecords.InstalledFiles;
    for (auto it = restored.rbegin(); it != restored.rend(); ++it) {
        const auto& [now, original] = *it;
        // When old and new path are the same, the file is already where it belongs and only has to
        // come off the installed list.
        if (UCase(now) != UCase(original)) {
            if (!FolderExists(Split(original).folder))
                CreateFolder(Split(original).folder, FolderFor::Other, true, false, 0);
            try {
                CopyFileWithFallback(now, original, false);
            } catch (const VbError&) {
                continue;  // it stays in the new installation, and with it
            }
            SetFileAttrib(now, 0);
            DeleteFile(now.c_str());
        }
        // Not the new installation's to remove: the user's data.
        const std::string upperNow = UCase(now);
        // The rollback removes the new installation's files after this call, so a file still on
        // the list would be lost with them.
        installed.erase(std::remove_if(installed.begin(), installed.end(),
                                       [&](const std::string& file) { return UCase(file) == upperNow; }),
                        installed.end());
    }
    // Emptied so that a second call finds nothing to move.
    restored.clear();
}

std::string UpgradeTempFolder() { return Folders.TempFolder + "\\QormUpgradeTemp"; }

bool OwnedByThisAccount(const std::string& folder) {
    std::string sddl;
    // An owner that cannot be read counts as a foreign one, so callers leave the folder alone.
    if (win32::GetObjectSecurity(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &sddl) != ERROR_SUCCESS)
        return false;
    const auto descriptor = win32::ParseSddl(sddl);
    if (!descriptor) return false;
    HANDLE token = nullptr;
    win32::Account own;
    const bool known = OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) && win32::TokenAccount(token, &own);
    if (token) CloseHandle(token);
    if (known && UCase(descriptor->owner) == UCase(own.sid)) return true;
    // What an elevated administrator creates can belong to the Administrators group instead of the
    // user; SDDL writes that group as "BA". This test also applies when the process's own account
    // could not be read.
    return descriptor->owner == "BA" && IsUserAnAdmin();
}

std::string ReadUpgradeMarker(const std::string& folder) {
    // Ownership is checked before the list is opened, so a marker from another account's folder is
    // not reported.
    if (!OwnedByThisAccount(folder)) return "";
    const auto lines = FileLines(folder + kListName);
    return lines && !lines->empty() ? Trim(lines->front()) : "";
}

void SaveUpgradeFiles(const std::string& folder) {
    // Has to come first: Saver asks IsOldInstalledFile for each file, and that reads the lists
    // which this call puts into RunState.OldFileList.
    CollectOldUninstallFiles();
    Saver saver(folder);
    const bool listed = saver.Begin();
    LogStep(
        " - Note: No upgrade errors will be shown here - any errors will be shown in the Postcopy Upgrade processing "
        "section below");
    for (const UpgradeFileItem& item : Setup.UpgradeFiles) {
        LogStep(" - UpgradeProcess: " + item.FromPath + "<TO>" + item.ToPath);
        // Without a list nothing could be put back later, so no file is copied or removed. The
        // loop goes on only to log each item.
        if (!listed) {
            LogStep(" - ERROR: The master upgrade file could not be made - the original stays in place");
            continue;
        }
        // A path with "*." in it, such as C:\Old\*.ini, is handled as a pattern; other paths name
        // one file.
        if (item.FromPath.find("*.") == std::string::npos)
            SaveSingleFile(saver, item);
        else
            SavePattern(saver, item);
    }
    ResetFileList();
    // The count stays: the restore after the copy reads it.
    Setup.UpgradeFiles.clear();
}

void RestoreUpgradeFiles(const std::string& folder, RestoreTo mode) {
    const std::string list = folder + kListName;
    if (!OwnedByThisAccount(folder)) {
        LogStep(" - ERROR: The temporary upgrade location belongs to another account - it is left alone: " + folder);
        return;
    }
    const auto lines = FileLines(list);
    if (!lines || lines->empty()) {
        LogStep(" - ERROR: The master upgrade file could not be read: " + list);
        return;
    }
    std::vector<std::string> kept;
    for (std::size_t i = 1; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (!Trim(line).empty() && !RestoreLine(folder, line, mode)) kept.push_back(line);
    }
    if (!kept.empty()) {
        // The marker is written back as the first line, so that a later run of the same NAME +
        // VERSION still recognizes the remaining files as its own.
        std::string text = lines->front() + "\r\n";
        for (const std::string& line : kept) text += line + "\r\n";
        SetFileAttrib(list, 0);
        if (!WriteWholeFileInPlace(list, text)) LogStep(" - ERROR: The master upgrade file could not be rewritten");
        LogStep(" - Files not put back stay in the temporary upgrade folder: " + folder);
        return;
    }
    LogStep(" - Removing the master upgrade file");
    SetFileAttrib(list, 0);
    DeleteFile(list.c_str());
    LogStep(" - Removing the temporary upgrade folder: " + folder);
    // Succeeds only when the folder is empty, so a saved file that could not be deleted keeps it
    // in place.
    RemoveDirectory(folder.c_str());
}

}  // namespace installer
