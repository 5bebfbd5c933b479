/*
 * Deals with what remains after the listed files are gone, in stages that share FoundList.
 * ScanLeftovers fills the list, blanks the entries handled elsewhere, then deletes junk and the
 * folders it emptied; ShownLeftovers copies out the rest, and RemoveLeftovers works on that copy.
 * The backward loops rely on the walker listing a folder before its contents, so that contents go
 * first.
 */
#include "uninstaller/run/Leftovers.h"

#include <algorithm>
#include <iterator>

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/ProgramFolders.h"
#include "uninstaller/removal/ProtectedFolders.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/removal/UninstallWalker.h"
#include "uninstaller/run/RunUninstall.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Errors.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

namespace {

// Junk is told by a file's own name: its extension, or its whole name. Matched anywhere
// in the path, the words took user files along ("Scans\sample.ftsx", a folder
// "My.Gideon Data", "desktop.ini.txt").
constexpr const char* kJunkExtensions[] = {".GID", ".FTS", ".CHW"};
constexpr const char* kJunkNames[] = {"THUMBS.DB", "DESKTOP.INI", "QORMPATCH.DAT", "QORMINTUPDRET.DAT"};

// Example: "C:\App\Help.gid" gives the name "HELP.GID" and the extension ".GID". Without a
// backslash, npos + 1 wraps to 0 and the whole entry is the name. The disk is asked last, and only
// to keep folders with such a name from counting as junk.
bool IsJunk(const std::string& entry) {
    const std::string name = installer::UCase(entry.substr(entry.rfind('\\') + 1));
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    const auto named = [](const std::string& text, const auto& words) {
        return std::any_of(std::begin(words), std::end(words), [&](const char* word) { return text == word; });
    };
    if (!named(name, kJunkNames) && !named(extension, kJunkExtensions)) return false;
    return !installer::FolderExists(entry);
}

std::string Parent(const std::string& path) { return path.substr(0, path.rfind('\\')); }

bool InCreatedOuterFolder(const std::string& entry) {
    if (Question.List2.empty()) return true;
    for (const std::string& folder : Question.List2)
        if (LiesInside(entry, folder)) return true;
    return false;
}

// Deletion errors that mean "in use": the entry is left to the next restart.
bool InUse(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Tries both calls without asking for the kind: each fails on the other kind, and RemoveDirectory
// takes only an empty folder. The attributes are cleared first because DeleteFile refuses a
// read-only file.
void DeleteEntry(const std::string& entry) {
    SetFileAttributes(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(entry.c_str());
    RemoveDirectory(entry.c_str());
}

// The first walk empties the list and the others append to it. A folder reached by two walks has
// its contents listed twice.
void WalkLeftovers() {
    FindFiles(Question.ActualCurDir, "*.*", WalkKind::FilesAndFolders, true, false, false);
    const std::string twin = TwinFolder();
    if (!twin.empty() && installer::FolderExists(twin))
        FindFiles(twin, "*.*", WalkKind::FilesAndFolders, true, true, false);
    for (const std::string& folder : Question.List2)
        if (!IsProtectedFolder(folder)) FindFiles(folder, "*.*", WalkKind::FilesAndFolders, true, true, false);
}

// Compares whole paths, so blanking a folder leaves the entries inside it.
void BlankEntriesOf(const std::vector<std::string>& paths) {
    for (std::string& entry : FoundList)
        for (const std::string& path : paths)
            if (!entry.empty() && win32::EqualsNoCase(entry, path)) entry.clear();
}

// The junk goes; the folders it lay in are noted for step two.
std::vector<std::string> DeleteJunk() {
    std::vector<std::string> emptiedFolders;
    const std::string twin = TwinFolder();
    for (auto it = FoundList.rbegin(); it != FoundList.rend(); ++it) {
        std::string& entry = *it;
        if (entry.empty() || !IsJunk(entry)) continue;
        // In the program folder and its twin, junk goes only if the definition removes the program
        // folder.
        const bool junk = InProgramFolderOrTwin(entry) ? Definition.REMPROGFOLDER : InCreatedOuterFolder(entry);
        if (!junk) continue;
        DeleteEntry(entry);
        const std::string parent = Parent(entry);
        // The two top folders are not noted: with either of them in the list, step two would try
        // every empty folder below it, not just those that held junk.
        if (!win32::EqualsNoCase(parent, Question.ActualCurDir) &&
            !(!twin.empty() && win32::EqualsNoCase(parent, twin)))
            emptiedFolders.push_back(parent);
        entry.clear();
    }
    return emptiedFolders;
}

// Folders the junk emptied go (and folders only they held); files stay as they are,
// and so does a folder that still holds one.
void RemoveEmptiedFolders(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders)
        for (auto it = FoundList.rbegin(); it != FoundList.rend(); ++it) {
            std::string& entry = *it;
            if (entry.empty() || !LiesInside(entry, folder) || !installer::FolderExists(entry)) continue;
            // Kept so that a folder that cannot be removed gets its own attributes back.
            const DWORD attributes = GetFileAttributes(entry.c_str());
            SetFileAttributes(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (RemoveDirectory(entry.c_str()))
                entry.clear();
            else
                SetFileAttributes(entry.c_str(), attributes);
        }
}

}  // namespace

// Both blankings must come before DeleteJunk, or junk-named files that are scheduled or belong to
// the way back in would be deleted here.
void ScanLeftovers(const std::vector<std::string>& wayBackIn) {
    WalkLeftovers();
    BlankEntriesOf(Question.List3);
    BlankEntriesOf(wayBackIn);
    RemoveEmptiedFolders(DeleteJunk());
}

std::vector<std::string> ShownLeftovers() {
    const std::size_t room = kShownLeftovers - (Definition.Diag("REM") ? kLeftoverSamples : 0);
    std::vector<std::string> shown;
    for (const std::string& entry : FoundList) {
        // Entries past the room are not shown, and so not removed either: RemoveLeftovers gets
        // only this list.
        if (shown.size() >= room) break;
        if (!entry.empty()) shown.push_back(entry);
    }
    return shown;
}

void RemoveLeftovers(const std::vector<std::string>& shown) {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const std::string& entry = *it;
        SetFileAttributes(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (installer::FolderExists(entry)) {
            // A folder that still holds something fails with another error than the three of
            // InUse, so it simply stays.
            if (!RemoveDirectory(entry.c_str()) && InUse(GetLastError())) ScheduleEntryAtRestart(entry);
        } else if (!DeleteFile(entry.c_str()) && InUse(GetLastError())) {
            ScheduleDeleteAtRestart(entry);
            RaiseRestartState(1);
        }
    }
}

}  // namespace uninstaller
