/*
 * Ends the program on the paths that skip the removal. The attributes and the deletion must come
 * first, because ExitUninstaller does not return.
 */
#include "uninstaller/run/EndWithoutRemoval.h"

#include "uninstaller/removal/OwnDeletion.h"
#include "uninstaller/state/ExitUninstaller.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"

namespace uninstaller {

void EndWithoutRemoval(bool restoreDefinitionAttributes) {
    if (restoreDefinitionAttributes)
        SetFileAttributes(Question.UninstallSettingsFile.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    ScheduleOwnDeletion();
    ExitUninstaller(0);
}

}  // namespace uninstaller
