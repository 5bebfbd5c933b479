/*
 * Applies the configured security permissions by running a helper program once per item. The
 * helper is first written to the temp folder by the uninstaller; then each item is turned into a
 * command line, what is needed to undo it is fetched, and the helper runs.
 * InstallRecords.PermissionRecords collects both the undo data and the items meant for the
 * uninstall. Problems are logged per item and do not stop the install; the user gets at most one
 * notice.
 */
#include "installer/run/PermissionsStep.h"

#include <array>
#include <utility>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/VbText.h"
#include "installer/run/AclBackup.h"
#include "installer/run/AclHelperRun.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/WellKnownAccounts.h"
#include "win32/Window.h"

namespace installer {

namespace {

using WordTable = std::initializer_list<std::pair<const char*, const char*>>;

// The word of a named value (compared upper-cased), else the text in lower case.
std::string WordFor(const std::string& text, WordTable table) {
    // Table names must be in upper case to match. " Full " gives "full", while a value outside the
    // table, such as "READ_EX", goes through as "read_ex", so the helper's own words can be given
    // directly.
    const std::string upper = UCase(Trim(text));
    for (const auto& [name, word] : table)
        if (upper == name) return word;
    return LCase(text);
}

std::string ObjectTypeWord(const std::string& type) {
    return WordFor(
        type, {{"FILE/FOLDER", "file"}, {"FILE", "file"}, {"FOLDER", "file"}, {"REGISTRY", "reg"}, {"REG", "reg"}});
}

std::string PermissionWord(const std::string& permission) {
    return WordFor(permission, {{"FULL", "full"},
                                {"READ", "read"},
                                {"READ & EXECUTE", "read_ex"},
                                {"WRITE", "write"},
                                {"CHANGE", "change"},
                                {"PROFILE", "profile"},
                                {"LIST FOLDER", "list_folder"}});
}

std::string OperationWord(const std::string& operation) {
    return WordFor(
        operation,
        {{"SET (REPLACE WITH)", "set"}, {"GRANT (ADD TO)", "grant"}, {"DENY", "deny"}, {"REVOKE", "revoke"}});
}

// The helper's exit codes that the step knows, with their log texts.
const char* ExitCodeText(std::uint32_t code) {
    // Code 99 is also set by ApplyItem itself, when the helper returns 0 but its output tells of
    // denied access. A code outside the table gives null, which callers must test before using the
    // text.
    static constexpr std::array<std::pair<std::uint32_t, const char*>, 16> kTexts = {{
        {2, "(General Error)"},
        {3, "(Parameters incorrect)"},
        {4, "(Object could not be set)"},
        {5, "(access is denied / call to GetNamedSecurityInfo failed)"},
        {6, "(The SID for a trustee could not be found)"},
        {7, "(permissions specified are invalid)"},
        {8, "(permissions specified are invalid)"},
        {9, "(permissions specified are invalid)"},
        {10, "(permissions specified are invalid)"},
        {11, "(permissions specified are invalid)"},
        {12, "(privilege could not be enabled)"},
        {13, "(privilege could not be disabled)"},
        {20, "(registry path is incorrect)"},
        {22, "(registry key could not be opened)"},
        {23, "(enumeration of registry keys failed)"},
        {99, "(access is denied)"},
    }};
    for (const auto& [known, text] : kTexts)
        if (known == code) return text;
    return nullptr;
}

constexpr const char* kPreparationNotice =
    "Notice: Be advised that there was a problem setting security permissions on your computer.  Install will "
    "continue, but it may or may not install correctly and even if it does, it may not operate as intended.";
constexpr const char* kProblemNotice =
    "Notice: There was a problem setting security permissions on your computer. Install will continue, but be "
    "advised that the program may not be installed correctly or operate as intended.";

void Notify(const char* text) {
    // Set in every silent mode; mode 2 only leaves out the notice.
    Install.TheCaptionLine = text;
    if (Globals.SilentMode != 2) ShowNotice(Install.TheCaptionLine);
}

// The uninstaller writes the helper into the temp folder; true when it is there.
bool PrepareHelper() {
    // A patch run uses the patched program's uninstaller.
    const std::string uninstaller = PatchRun() ? RunState.OldUninstallerPath : RunState.UninstallerPath;
    RunAndWait(QuotedArgument(uninstaller) + " /GETSETACL", SW_HIDE);
    // The presence of the file decides, not the outcome of the run above.
    if (FileExists(AclHelperPath())) return true;
    LogStep(
        " - ERROR: ACLITEM preparation failed.  The uninstaller was unable to extract the Qorm-SetACL.exe program to "
        "the temp folder.  Further ACLITEM processing suspended.");
    Notify(kPreparationNotice);
    return false;
}

// Applies the item's arguments; true when a problem is to be reported.
bool ApplyItem(const std::string& arguments, const std::string& restore, int number) {
    const bool asUser = AclHelperRunsAsUser(arguments);
    const AclHelperRun run = RunAclHelper(arguments, arguments, number, asUser, "");
    // In this case and the next nothing was changed, so no undo record is made, and the log line
    // is the only report.
    if (run.start == AclHelperStart::NoUserCopy) {
        LogStep(" - Unable to work with non-admin folders/files for impersonation. Skipping item.");
        return false;
    }
    if (run.start == AclHelperStart::NotStarted) {
        LogStep(" - ERROR: Could not find/run Qorm-SetACL. No permissions have been changed.");
        return false;
    }
    std::uint32_t code = run.exitCode;
    // An exit code of 0 does not prove success, so the output is searched as well. The 99 then
    // takes the error branch, and a code other than 0 is kept.
    if (FileHasAccessDenied(AclOutputFile(number)) && code == 0) code = 99;
    bool warned = false;
    if (code == 0) {
        // Codes 0, 12 and 13 go on to the undo record, the latter two with a warning. Every other
        // code returns before it.
        LogStep(" - Success modifying security permissions");
    } else if (code == 12 || code == 13) {
        LogStep(" - ERROR: Unable to modify security permissions - return error code: " + std::to_string(code) + " " +
                ExitCodeText(code));
        warned = true;
    } else {
        const char* text = ExitCodeText(code);
        LogStep(text ? " - ERROR: Unable to modify security permissions - return error code: " + std::to_string(code) +
                           " " + text
                     : " - ERROR: Possible problem modifying security permissions - return error code: " +
                           std::to_string(code));
        return true;
    }
    // Recorded only after the helper ran, and only when there is something to restore. True marks
    // undo data, false in ProcessPermissionItem marks an item to apply at uninstall.
    if (!restore.empty()) InstallRecords.PermissionRecords.push_back({true, restore});
    return warned;
}

// One item; true when a problem is to be reported.
bool ProcessPermissionItem(const AclItem& item, int number) {
    const bool custom = UCase(Trim(item.Name)) == "CUSTOM";
    const bool atUninstall = UCase(Trim(item.ACLWHEN)) == "UNINSTALL";
    std::string arguments = custom ? item.ACLCUSTOMLINE : PermissionItemArguments(item);
    // An empty text from PermissionItemArguments means it refused the item. An empty custom line
    // is no error and simply ends further down, before the helper is run.
    if (!custom && arguments.empty()) {
        LogStep(" - ERROR: The path or trustee of a security permissions item holds a double quote.  Item skipped.");
        return true;
    }
    // Such items are only recorded, not applied now.
    if (atUninstall) {
        InstallRecords.PermissionRecords.push_back({false, arguments});
        return false;
    }
    // Must come before ApplyItem, because afterwards the permissions to go back to have already
    // been changed.
    const std::string restore = Setup.ACLNOAUTORESTORE ? std::string() : ProcessAclItem(arguments);
    LogStep(std::string(" - Attempting to modify security permissions with these ") + (custom ? "custom " : "") +
            "settings: " + arguments);
    if (arguments.empty()) return false;
    return ApplyItem(arguments, restore, number);
}

}  // namespace

// For a registry item with trustee S-1-5-32-545, permission "Full" and mode "Grant (add to)", the
// type is "reg" and the entry reads "n:S-1-5-32-545;p:full;m:grant;s:y;w:dacl". The s part tells
// the helper whether the trustee is a SID or a name.
std::string PermissionItemArguments(const AclItem& item) {
    const std::string trustee = ItemAccount(item.ACLAPPLIESTO);
    // A double quote inside would end the quoted argument early and shift the rest of the command
    // line.
    if (Holds(item.ACLOBJECT, "\"") || Holds(trustee, "\"")) return "";
    const std::string ace = "n:" + trustee + ";p:" + PermissionWord(item.ACLPERMISSION) +
                            ";m:" + OperationWord(item.ACLMODE) + ";s:" + (Holds(UCase(trustee), "S-1-") ? "y" : "n") +
                            ";w:dacl";
    return "-on " + QuotedArgument(item.ACLOBJECT) + " -ot " + ObjectTypeWord(item.Name) + " -actn ace -ace " +
           QuotedArgument(ace);
}

void ProcessPermissions() {
    LogStep(" - BEGIN ACLITEM (Security Permissions) Processing");
    // Major version 5 begins with Windows 2000.
    if (OsInfo.OsMajorVersion < 5) {
        LogStep(
            " - ERROR: ACLITEM (Security Permissions) processing requires Windows 2000 or greater.  All Security "
            "Permissions processing skipped.");
    } else if (PrepareHelper()) {
        bool warned = false;
        int number = 0;
        // The call stands left of the ||, so it runs for each item even after a warning; the other
        // way round, the first warning would skip the rest. Numbers start at 1 and count skipped
        // items too, and each run's output file is found by its number.
        for (const AclItem& item : Setup.AclItems) warned = ProcessPermissionItem(item, ++number) || warned;
        if (warned) Notify(kProblemNotice);
    }
    LogStep(" - END ACLITEM (Security Permissions) Processing");
    LogBlankLine();
}

}  // namespace installer
