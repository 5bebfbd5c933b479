/*
 * Runs the permissions helper once for each usable ACLCUSTOMLINE text, either as the logged-on
 * user or under the uninstaller's own account. ProcessAclCustomLines writes the helper into the
 * temp folder, chooses account and program for each line, and deletes the helper at the end. Lines
 * run in the order of the definition file.
 */
#include "uninstaller/removal/AclLines.h"

#include <string>

#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "installer/common/UserToken.h"
#include "installer/common/VbText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/removal/UninstallPrograms.h"
#include "uninstaller/removal/AclHelper.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"
#include "win32/Window.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

namespace {

constexpr const char* kHelperName = "\\Qorm-SetACL.exe";

bool CanActAsUser() {
    return State.ActForUser && !installer::Trim(installer::Impersonation.LoggedOnUser).empty() &&
           !installer::Impersonation.UserTempFolder.empty();
}

// The helper where the logged-on user can run it; empty when it is not there.
std::string UsersHelper(const std::string& helper) {
    const std::string& folder = installer::Impersonation.UserTempFolder;
    const std::string copy = folder + kHelperName;
    // When the user's temp folder is State.TempFolder, the helper already lies there and nothing
    // is copied. CopyFile's result is not looked at; the check below decides whether the line can
    // run.
    if (!win32::EqualsNoCase(folder, State.TempFolder) && !installer::FileExists(copy))
        CopyFile(helper.c_str(), copy.c_str(), FALSE);
    return installer::FileExists(copy) ? copy : std::string();
}

void DeleteHelper(const std::string& helper) {
    SetFileAttributes(helper.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(helper.c_str());
}

}  // namespace

void ProcessAclCustomLines() {
    if (Definition.AclLines.empty()) return;
    WriteAclHelper();
    const std::string helper = State.TempFolder + kHelperName;
    for (const AclItem& item : Definition.AclLines) {
        if (installer::Trim(item.Arguments).empty()) continue;
        const std::string upper = installer::UCase(item.Arguments);
        // Two reasons lead to the user's account, but they differ when CanActAsUser is false: a
        // line that merely names HKCU then runs under the uninstaller's own account, while one
        // with AsLoggedOnUser set is skipped.
        const bool forUser =
            item.AsLoggedOnUser || installer::Holds(upper, "HKEY_CURRENT_USER") || installer::Holds(upper, "HKCU");
        std::string program = helper;
        const bool asUser = forUser && CanActAsUser();
        if (asUser) {
            program = UsersHelper(helper);
            if (program.empty()) continue;
        } else if (item.AsLoggedOnUser) {
            continue;
        }
        const std::string command = "\"" + program + "\" " + item.Arguments;
        if (asUser)
            installer::RunWithUserToken(command, "", true, true);
        else
            RunCommandAndWait(command, SW_HIDE);
    }
    DeleteHelper(helper);
    // If both temp folders are the same, this second deletion finds nothing and has no effect.
    if (!installer::Impersonation.UserTempFolder.empty())
        DeleteHelper(installer::Impersonation.UserTempFolder + kHelperName);
}

}  // namespace uninstaller
