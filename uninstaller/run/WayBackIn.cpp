/*
 * Schedules the entry files and the program folder for deletion at the restart, deletes the entry
 * and those files, and later cancels the deletions of paths that are gone. RemoveWayBackIn runs
 * first, because it sets the flag that LeaveProgramFolderToRestart reads.
 */
#include "uninstaller/run/WayBackIn.h"

#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/PendingMoves.h"
#include "uninstaller/removal/FileRemoval.h"
#include "uninstaller/removal/RegistryRemoval.h"
#include "uninstaller/removal/RestartScheduling.h"
#include "uninstaller/removal/UninstallRegistry.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

namespace {

// What RemoveWayBackIn writes ahead: the files before their folder, as the restart
// deletes in the written order.
std::vector<std::string> WrittenAhead(const std::string& entryProgram) {
    std::vector<std::string> paths = EntryFiles(entryProgram);
    paths.push_back(Question.ActualCurDir);
    return paths;
}

// Only the NT family's list can be taken back.
bool WritesAhead() { return installer::OsInfo.OsPlatformId == 2; }

// True once the folder's deletion is scheduled. It stays false where nothing is written ahead, so
// LeaveProgramFolderToRestart then schedules the folder itself.
bool g_programFolderAhead = false;

}  // namespace

void RemoveWayBackIn(const std::string& entryProgram, bool programFolderGoes) {
    if (WritesAhead()) {
        for (const std::string& file : EntryFiles(entryProgram))
            if (installer::FileExists(file)) ScheduleDeleteAtRestart(file);
        g_programFolderAhead = programFolderGoes && installer::FolderExists(Question.ActualCurDir);
        if (g_programFolderAhead) ScheduleDeleteAtRestart(Question.ActualCurDir);
    }
    // From here on a cut leaves no entry to start again, so the deletions must already be
    // scheduled.
    DeleteUninstallEntry();
    SelectRegistryViewFor64BitMode();
    RemoveEntryFiles(entryProgram);
}

void LeaveProgramFolderToRestart() {
    if (!g_programFolderAhead) ScheduleDeleteAtRestart(Question.ActualCurDir);
    // The restart is asked for in both cases, since a deletion written ahead did not raise the
    // state.
    RaiseRestartState(1);
}

void TakeBackWrittenAhead(const std::string& entryProgram) {
    for (const std::string& path : WrittenAhead(entryProgram))
        if (!installer::FileExists(path) && !installer::FolderExists(path)) installer::CancelPendingMove(path);
}

}  // namespace uninstaller
