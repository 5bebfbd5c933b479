#include "installer/common/DebugPrivilege.h"

#include "win32/Processes.h"
#include "win32/Security.h"

namespace installer {

bool SetPrivilege(bool enable, const std::string& privilegeName) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
    LUID luid{};
    bool done = false;
    if (LookupPrivilegeValue(nullptr, privilegeName.c_str(), &luid)) {
        // Switched off first to learn the earlier state, which keeps the token's other
        // attribute bits when the privilege is set again.
        TOKEN_PRIVILEGES asked{1, {{luid, 0}}};
        TOKEN_PRIVILEGES previous{};
        DWORD length = 0;
        if (AdjustTokenPrivileges(token, FALSE, &asked, sizeof asked, &previous, &length)) {
            TOKEN_PRIVILEGES state{1, {{luid, previous.PrivilegeCount > 0 ? previous.Privileges[0].Attributes : 0u}}};
            if (enable)
                state.Privileges[0].Attributes |= SE_PRIVILEGE_ENABLED;
            else
                state.Privileges[0].Attributes &= ~static_cast<DWORD>(SE_PRIVILEGE_ENABLED);
            done = AdjustTokenPrivileges(token, FALSE, &state, sizeof state, nullptr, nullptr) != FALSE;
        }
    }
    CloseHandle(token);
    return done;
}

}  // namespace installer
