#pragma once
// Switching one privilege of the program's own process token, as the process lists and
// the ending of processes need the debug privilege to reach other accounts' processes.

#include <string>

namespace installer {

inline constexpr const char* kDebugPrivilege = "SeDebugPrivilege";

// Enables or disables the named privilege of this process's token; false when the
// token cannot be opened or adjusted. Never raises.
bool SetPrivilege(bool enable, const std::string& privilegeName);

}  // namespace installer
