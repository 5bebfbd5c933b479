#pragma once
// The logged-on user's environment and the test whether a folder can be written.

#include <string>

namespace installer {

// What GetUserEnvVar answers for a variable the user's environment does not hold.
inline constexpr const char* kUserEnvVarNotFound = "-999999999";

// The variable's value in the logged-on user's environment: with UserToken, expanded
// for that token; without one, the user's own variables
// (the Environment key of the user's hive, read through HKEY_CURRENT_USER, so the
// caller impersonates the user in an impersonation install), else the machine's
// environment; kUserEnvVarNotFound when neither holds it.
std::string GetUserEnvVar(const std::string& name);

// True when a test sub-folder and a test file can be made in the folder. Both are
// removed again; a missing folder is made for the test and removed as well.
bool CanWriteToFolder(const std::string& folder);

}  // namespace installer
