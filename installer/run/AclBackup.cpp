#include "installer/run/AclBackup.h"

#include "installer/common/CreateFolder.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/VbText.h"
#include "installer/run/AclHelperRun.h"
#include "installer/run/InstallRunState.h"
#include "win32/FileSystem.h"

namespace installer {

namespace {

constexpr std::uint32_t kAccessDenied = 99;

// The value after "-rec": from the blank behind the option to the next blank at least
// two characters on, or to the end of the command.
std::string RecursionValue(const std::string& command, const std::string& upper) {
    const std::size_t rec = upper.find("-REC");
    if (rec == std::string::npos || rec + 4 >= command.size()) return "";
    const std::size_t blank = command.find(' ', rec + 6);
    return Trim(command.substr(rec + 4, blank == std::string::npos ? std::string::npos : blank - rec - 4));
}

// Which parts of the descriptor the change may touch: "d", "s" or both, with the owner
// and the group when the command sets them.
std::string PartsToBackUp(const std::string& upper) {
    const std::size_t dacl = upper.find("DACL");
    const bool hasDacl = dacl != std::string::npos, hasSacl = Holds(upper, "SACL");
    std::string parts = "d,s";
    if (hasDacl && !hasSacl && !(dacl > 0 && upper[dacl - 1] == '_')) parts = "d";
    if (hasSacl && !hasDacl) parts = "s";
    if (Holds(upper, "SETOWNER")) parts += ",o";
    if (Holds(upper, "SETGROUP")) parts += ",g";
    return parts;
}

std::string ListCommand(const std::string& object, const std::string& type, const std::string& parts,
                        const std::string& recursion, const std::string& backup) {
    return "-on " + object + " -ot " + type + " -actn list -lst \"f:sddl;w:" + parts + "\"" +
           (recursion.empty() ? "" : " -rec " + recursion) + " -bckp " + QuotedArgument(backup);
}

}  // namespace

std::string ProcessAclItem(const std::string& command) {
    const std::string upper = UCase(command);
    const bool file = Holds(upper, "-OT FILE"), registry = Holds(upper, "-OT REG");
    if (!file && !registry) return "";
    const std::size_t on = upper.find("-ON"), ot = upper.find("-OT");
    if (on == std::string::npos || on >= ot) return "";
    const std::string object = Trim(command.substr(on + 3, ot - on - 3));
    const std::string type = registry ? "reg" : "file";
    const std::string parts = PartsToBackUp(upper);
    const std::string recursion = RecursionValue(command, upper);

    const int n = ++RunState.AclBackupCount;
    const std::string name = "\\qormaclrest" + std::to_string(n) + ".dat";
    const std::string folder = Install.ProgramPath + "\\UninstData";
    const std::string restoreFile = folder + name;
    const std::string usersRestoreFile = Impersonation.UserTempFolder + name;
    if (!FolderExists(folder)) CreateFolder(folder, FolderFor::Other, false, false, 0);
    InstallRecords.ExtraUninstallFiles.push_back(restoreFile);

    const std::string list = ListCommand(object, type, parts, recursion, restoreFile);
    const std::string usersList = ListCommand(object, type, parts, recursion, usersRestoreFile);
    std::string restore = "-on \"dummy entry\" -ot file -actn restore -bckp " + QuotedArgument(restoreFile);
    const bool asUser = AclHelperRunsAsUser(list);
    const AclHelperRun run = RunAclHelper(list, usersList, n, asUser,
                                          " - Attempting to back up security permissions using these settings: ");
    if (run.start == AclHelperStart::NoUserCopy) {
        LogStep(" - Unable to work with non-admin folders/files for impersonation. Skipping item.");
        return "";
    }
    if (run.start == AclHelperStart::NotStarted) {
        LogStep(" - ERROR: Could not find/run Qorm-SetACL. No permissions have been changed.");
        return "";
    }
    if (asUser) {
        TakeOverUserFile(usersRestoreFile, restoreFile);
        restore.insert(0, "<IMP>");
    }
    std::uint32_t code = run.exitCode;
    const std::string output = AclOutputFile(n);
    if (FileHasAccessDenied(output) && code == 0) code = kAccessDenied;
    if (code == 0) {
        LogStep(" - Success backing up security permissions");
        return restore;
    }
    if (code == kAccessDenied) {
        LogStep(
            " - Failure or possible failure backing up security permissions - return error code: 99 (access is "
            "denied)");
        return "";
    }
    LogStep(" - Failure or possible failure backing up security permissions - return error code: " +
            std::to_string(code));
    return restore;
}

}  // namespace installer
