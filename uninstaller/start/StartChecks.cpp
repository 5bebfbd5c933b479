/*
 * Decides whether this process may remove the program, and for whom it acts. RunStartChecks tests
 * the 64-bit need, then administrator rights, then whether the logged-on user differs from the
 * account that runs the process. The results stay in State.InAdminGroup and State.ActForUser. The
 * checks read Definition, Question and the system's version, so these must be filled first. A
 * refusal ends the process and does not return here.
 */
#include "uninstaller/start/StartChecks.h"

#include <cstdint>
#include <string>

#include "installer/common/AdminTests.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/UserEnvironment.h"
#include "installer/common/UserToken.h"
#include "installer/common/VbText.h"
#include "installer/common/ProcessLists.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/ExitUninstaller.h"
#include "uninstaller/state/Notice2.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Dialogs.h"
#include "win32/MessageBox.h"

namespace uninstaller {

namespace {

// Unknown is kept apart from Standard because only Standard can lead to acting for the user or to
// refusing the administrator.
enum class Privilege { Unknown, Administrator, Standard };

const char* const kAdministratorRequired =
    "Error: To uninstall this program, you must have Administrator rights (you must run this as an Administrator).";

[[noreturn]] void Refuse(const std::string& text, const std::string& caption) {
    ShowNotice2(text, caption);
    ExitUninstaller(2);
}

// The administrator that runs this for a standard user is told to run it as that user.
void RefuseAdministrator() {
    // Returns in automatic mode, so callers must be ready to go on after this call.
    if (Question.AutoUninstallMode) return;
    Refuse(
        "Error: You cannot run this uninstall as an Administrator user. To uninstall this program, please re-run "
        "the uninstall under your account in the normal fashion (without running as administrator).",
        "Error: Administrator Not Allowed");
}

// When the shell's test gives neither 1 nor 0, being able to write to the program files folder
// decides instead.
bool IsAdministratorByShell() {
    switch (installer::IsUserAdmin()) {
        case 1: return true;
        case 0: return false;
        default: return installer::CanWriteToFolder(State.ProgramFilesFolder);
    }
}

// Reads State.InAdminGroup, so RunStartChecks must set that first.
Privilege LoggedOnUserPrivilege() {
    const auto& os = installer::OsInfo;
    if (os.OsMajorVersion < 5) return Privilege::Unknown;
    if (!installer::GetLoggedOnUserName()) return Privilege::Unknown;
    // With no logged-on name, only version 5.0 with an administrator running is taken as Standard;
    // otherwise the answer stays Unknown.
    if (installer::Impersonation.LoggedOnUser.empty())
        return os.OsMajorVersion == 5 && os.OsMinorVersion == 0 && State.InAdminGroup ? Privilege::Standard
                                                                                      : Privilege::Unknown;
    switch (installer::GetUserPrivilegeLevel()) {
        case 1: return Privilege::Administrator;
        case 0: return Privilege::Standard;
        default: return Privilege::Unknown;
    }
}

// Case and outer blanks do not count: " Admin" and "ADMIN" are the same account.
bool DifferentAccounts(const std::string& a, const std::string& b) {
    return installer::UCase(installer::Trim(a)) != installer::UCase(installer::Trim(b));
}

// Acting for the logged-on user needs his token, a folder of his that is writable, and
// his temp folder.
void TryToActForUser() {
    State.ActForUser = false;
    // The tests run from left to right: the token is asked for only when the process lists could
    // be made, and the profile and temp folder count only once the token was acquired.
    if (installer::ListProcessesMediumIL(Question.List4, Question.List5, installer::OsInfo.OsPlatformId,
                                         installer::OsInfo.OsMajorVersion, installer::OsInfo.OsMinorVersion))
        State.ActForUser = installer::AcquireUserToken(Question.List4, Question.List5) == 1 &&
                           installer::Impersonation.CanWriteUserProfile &&
                           !installer::Trim(installer::Impersonation.UserTempFolder).empty();
    // The lists only serve the token search and are emptied whether it succeeded or not.
    Question.List4.clear();
    Question.List5.clear();
}

void WarnOfOtherInstallingUser() {
    const std::string installedBy = installer::Trim(Definition.LOGGEDON_USER_ACCOUNT);
    const std::string user = installer::Trim(installer::Impersonation.LoggedOnUser);
    // With either name empty there is nothing to compare, so no warning is shown.
    if (!Definition.AclDoneAsLoggedOnUser || installedBy.empty() || user.empty() ||
        !DifferentAccounts(installedBy, user))
        return;
    const std::string text =
        "WARNING: This program was originally installed by the following user: " + installedBy +
        ", but you are user: " + user +
        ". If these accounts are the same (just a name change) you can disregard this warning and proceed with "
        "uninstall. Otherwise, due to the way it was installed, it is strongly recommended that you instead uninstall "
        "it from the same user account as the one that installed by running uninstall as an administrator from within "
        "that account. If you do not do this, some items may not be uninstalled correctly. Do you want to continue "
        "with the uninstall anyway?";
    // "No" is the default button, so pressing Enter alone does not continue; any answer but "Yes"
    // ends the run.
    if (MessageBox(nullptr, text.c_str(), "Warning!", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        ExitUninstaller(2);
}

}  // namespace

void RunStartChecks() {
    const auto& os = installer::OsInfo;
    if ((Definition.SixtyFourBitMode == 1 || Definition.SixtyFourBitMode == 2) && !os.Is64BitWindows)
        Refuse(
            "Error: This program was installed under a 64-bit OS, but this uninstaller could not detect running "
            "under a 64-bit OS, specifically under WOW64. This program cannot be uninstalled.",
            "Error: 64-bit OS required");
    // Platform 2 is the Windows NT family; the account checks below do not apply to others.
    if (os.OsPlatformId != 2) return;

    State.InAdminGroup = installer::IsInAdministratorsGroup();
    if (!State.InAdminGroup && Definition.ADMINREQ) Refuse(kAdministratorRequired, "Error: Administrator Required");
    if (os.OsMajorVersion >= 5 && Definition.ADMREQTHREAD && !IsAdministratorByShell())
        Refuse(kAdministratorRequired, "Error: Administrator Required");

    const Privilege privilege = LoggedOnUserPrivilege();
    const auto& user = installer::Impersonation;
    const bool otherUser = privilege == Privilege::Standard && DifferentAccounts(user.LoggedOnUser, user.ProcessUser);
    const bool adminRequired = Definition.ADMINREQ || Definition.ADMREQTHREAD;
    bool warn = true;
    // An administrator process is running while a standard user is logged on. Mode 0 leaves it at
    // that, mode 1 tries to act for the user and goes on if that fails, and mode 2 refuses if it
    // fails.
    if (os.OsMajorVersion >= 6 && State.InAdminGroup && otherUser) {
        int mode = 0;
        if (Definition.USEDINSTALLMODE == 1) mode = 1;
        // Overrides the line above: USEDINSTALLMODE 1 gives mode 1 only when the definition
        // requires an administrator; without that requirement the mode is 2 in either case.
        if (!adminRequired) mode = 2;
        if (mode != 0) {
            TryToActForUser();
            if (mode == 2 && !State.ActForUser) RefuseAdministrator();
            // A failed try in mode 1 also skips the different-user warning.
            if (mode == 1 && !State.ActForUser) warn = false;
        }
    }
    if (os.OsMajorVersion >= 6 && !Question.AutoUninstallMode && warn) WarnOfOtherInstallingUser();
    // Version 5 makes no try to act for the user: the administrator is refused at once unless the
    // definition requires one.
    if (os.OsMajorVersion == 5 && State.InAdminGroup && privilege == Privilege::Standard &&
        DifferentAccounts(user.LoggedOnUser, user.ProcessUser) && !adminRequired)
        RefuseAdministrator();
}

}  // namespace uninstaller
