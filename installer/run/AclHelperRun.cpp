/*
 * Starts the permissions helper either directly or with the logged-on user's token, and leaves its
 * output in the installer's temp folder both ways. AclHelperRunsAsUser is the test for which way
 * applies, and RunAclHelper takes the answer as asUser. The user's way needs a copy of the helper
 * in his temp folder, and his output file is taken over when the run is done. FileHasAccessDenied
 * reads such a file once, since it deletes what it has read.
 */
#include "installer/run/AclHelperRun.h"

#include "installer/common/CommandLineParts.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/UserToken.h"
#include "installer/common/VbText.h"
#include "installer/run/ProgramRuns.h"
#include "win32/FileSystem.h"
#include "win32/Window.h"
#include "win32/WindowsPaths.h"

namespace installer {

namespace {

constexpr const char* kHelperName = "\\Qorm-SetACL.exe";

std::string OutputName(int number) { return "\\Qorm-SetACLoutput" + std::to_string(number) + ".dat"; }

}  // namespace

void TakeOverUserFile(const std::string& from, const std::string& to) {
    // When both temp folders are the same, the delete below would remove the only copy.
    if (win32::EqualsNoCase(from, to)) return;
    CopyFile(from.c_str(), to.c_str(), FALSE);
    // DeleteFile fails on a read-only file, so the attributes go first.
    SetFileAttributes(from.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(from.c_str());
}

std::string QuotedArgument(const std::string& value) { return QuotedWord(value); }

std::string AclHelperPath() { return Folders.TempFolder + kHelperName; }

bool AclUserKnown() {
    // The name is trimmed, so one made of blanks counts as unknown.
    return Globals.ImpersonationInstall && !Trim(Impersonation.LoggedOnUser).empty() &&
           !Impersonation.UserTempFolder.empty();
}

bool AclHelperRunsAsUser(const std::string& arguments) {
    const std::string upper = UCase(arguments);
    return (Holds(upper, "HKEY_CURRENT_USER") || Holds(upper, "HKCU")) && AclUserKnown();
}

std::string UsersAclHelper() {
    const std::string copy = Impersonation.UserTempFolder + kHelperName;
    if (!FileExists(copy) && !win32::EqualsNoCase(Impersonation.UserTempFolder, Folders.TempFolder))
        CopyFile(AclHelperPath().c_str(), copy.c_str(), FALSE);
    // Judged by the file and not by CopyFile's result, so a copy that was there before counts too.
    return FileExists(copy) ? copy : std::string();
}

std::string AclOutputFile(int number) { return Folders.TempFolder + OutputName(number); }
std::string UsersAclOutputFile(int number) { return Impersonation.UserTempFolder + OutputName(number); }

bool FileHasAccessDenied(const std::string& path) {
    const auto text = ReadWholeFile(path);
    SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFile(path.c_str());
    return text && Holds(UCase(*text), "ACCESS IS DENIED");
}

AclHelperRun RunAclHelper(const std::string& arguments, const std::string& userArguments, int number, bool asUser,
                          const std::string& announce) {
    // Starts out as NotStarted with exit code 0, which is what both ways return when the start
    // fails. A helper that ran and failed is still Ran, with its own code in exitCode.
    AclHelperRun run;
    if (!asUser) {
        if (!announce.empty()) LogStep(announce + arguments);
        const std::string command =
            QuotedArgument(AclHelperPath()) + " " + arguments + " -log " + QuotedArgument(AclOutputFile(number));
        if (RunAndWait(command, SW_HIDE)) run = {AclHelperStart::Ran, LastExitCode};
        return run;
    }
    const std::string helper = UsersAclHelper();
    if (helper.empty()) return {AclHelperStart::NoUserCopy, 0};
    LogStep(" - Performing as non-admin");
    if (!announce.empty()) LogStep(announce + userArguments);
    const std::string command =
        QuotedArgument(helper) + " " + userArguments + " -log " + QuotedArgument(UsersAclOutputFile(number));
    if (!RunWithUserToken(command, "", true, true)) return run;
    TakeOverUserFile(UsersAclOutputFile(number), AclOutputFile(number));
    return {AclHelperStart::Ran, Impersonation.UserRunExitCode};
}

}  // namespace installer
