#pragma once
// Running the permissions helper "Qorm-SetACL.exe" from the temp folder for the
// permission step: directly, or as the logged-on user from his temp folder when the
// object lies in his hive. The helper gets its arguments as separate words: a value is
// put in double quotes with Windows' quoting rules, so the helper reads it back whole;
// a value holding a double quote is never put together into a command.

#include <cstdint>
#include <string>

namespace installer {

// The value in double quotes, its backslashes before the closing quote doubled.
// Callers refuse values holding a double quote.
std::string QuotedArgument(const std::string& value);

// TempFolder\Qorm-SetACL.exe.
std::string AclHelperPath();

// "HKEY_CURRENT_USER" or "HKCU" in the arguments, in an impersonation install that
// knows the logged-on user and his temp folder: the helper runs as that user.
bool AclHelperRunsAsUser(const std::string& arguments);

// The helper in the user's temp folder, copied there when missing (when that folder is
// not the temp folder itself); empty when it is still not there.
std::string UsersAclHelper();

// TempFolder\Qorm-SetACLoutput<n>.dat and the user's twin.
std::string AclOutputFile(int number);
std::string UsersAclOutputFile(int number);

// True when the file says "ACCESS IS DENIED" (any case); the file is deleted either way.
// False when it cannot be read.
bool FileHasAccessDenied(const std::string& path);

enum class AclHelperStart { Ran, NotStarted, NoUserCopy };

struct AclHelperRun {
    AclHelperStart start = AclHelperStart::NotStarted;
    std::uint32_t exitCode = 0;
};

// Runs the helper with the arguments and " -log" + the output file, hidden, and waits;
// announce + the arguments is logged first (nothing when announce is empty). asUser:
// with userArguments, from the user's copy, logging " - Performing as non-admin" before;
// his output file then becomes the output file. The output file is left for the caller.
AclHelperRun RunAclHelper(const std::string& arguments, const std::string& userArguments, int number, bool asUser,
                          const std::string& announce);

// Copies a file the helper wrote in the user's temp folder over the installer's and
// deletes it (nothing when both are the same file).
void TakeOverUserFile(const std::string& from, const std::string& to);

}  // namespace installer
