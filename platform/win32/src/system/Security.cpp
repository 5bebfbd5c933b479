// Tokens and per-thread impersonation.
#include "win32/Security.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "SystemInternal.h"
#include "core/KernelObjects.h"
#include "win32/Processes.h"
#include "win32/Sids.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

// Models access tokens and the identity a thread acts under. A token stores which of the profile's
// two users it stands for and perhaps an integrity level, not the account itself, so accounts and
// elevation are read from the current profile at each query. Handles come from OpenProcessToken,
// WTSQueryUserToken or DuplicateTokenEx and are resolved by FindToken. ImpersonateLoggedOnUser
// turns such a handle into a per-thread flag, which CurrentAccount and ThreadIsAdmin consult until
// RevertToSelf clears it.
enum class TokenOwner { ProcessUser, LoggedOnUser };

struct TokenObject : win32::core::KernelObject {
    TokenOwner owner = TokenOwner::ProcessUser;
    std::optional<DWORD> integrity;  // a profile process's own level
    [[nodiscard]] bool SignaledLocked() const override { return false; }
};

thread_local bool t_impersonating = false;

// Gives null for an unknown handle and also for a handle of another kind of kernel object, because
// of the cast. The shared pointer keeps the token alive after the mutex is released, even if the
// handle is closed meanwhile.
std::shared_ptr<TokenObject> FindToken(HANDLE handle) {
    std::lock_guard lock(win32::core::KernelMutex());
    return std::dynamic_pointer_cast<TokenObject>(win32::core::FindKernelObjectLocked(handle));
}

HANDLE NewToken(TokenOwner owner, std::optional<DWORD> integrity = std::nullopt) {
    auto token = std::make_shared<TokenObject>();
    token->owner = owner;
    token->integrity = integrity;
    return win32::core::AddKernelObject(token);
}

// A token of the logged-on user is a limited one while UAC is on.
bool TokenElevated(TokenOwner owner, const win32::SystemProfile& p) {
    // The profile's elevated flag alone is not enough: a process user who is no administrator is
    // never elevated.
    if (owner == TokenOwner::ProcessUser) return p.elevated && p.processUser.administrator;
    return p.loggedOnUser.administrator && !p.uacEnabled;
}

// Everyone, Users and, for an administrator, Administrators: deny-only when filtered.
BOOL TokenGroupList(bool admin, bool elevated, LPVOID info, DWORD size, LPDWORD needed) {
    std::vector<std::pair<std::string, DWORD>> groups = {{"S-1-1-0", SE_GROUP_ENABLED},
                                                         {"S-1-5-32-545", SE_GROUP_ENABLED}};
    if (admin) groups.push_back({"S-1-5-32-544", elevated ? SE_GROUP_ENABLED : SE_GROUP_USE_FOR_DENY_ONLY});
    std::vector<std::vector<BYTE>> sids;
    // The size is the header, one array entry per group and then the SIDs themselves. For an
    // administrator the SIDs take 12 + 16 + 16 = 44 bytes, as a SID is 8 bytes plus 4 for each
    // subauthority.
    DWORD total = offsetof(TOKEN_GROUPS, Groups) + static_cast<DWORD>(groups.size() * sizeof(SID_AND_ATTRIBUTES));
    for (const auto& group : groups) {
        PSID sid = nullptr;
        ConvertStringSidToSid(group.first.c_str(), &sid);
        const BYTE* bytes = static_cast<const BYTE*>(sid);
        sids.emplace_back(bytes, bytes + GetLengthSid(sid));
        LocalFree(sid);
        total += static_cast<DWORD>(sids.back().size());
    }
    // Set before the buffer is checked, so that a caller can ask with a null buffer first,
    // allocate this many bytes and call again.
    if (needed) *needed = total;
    if (!info || size < total) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* list = static_cast<TOKEN_GROUPS*>(info);
    list->GroupCount = static_cast<DWORD>(groups.size());
    // The SIDs are packed right behind the array and each Sid points into the caller's own buffer.
    // The list therefore needs no freeing of its own, but its pointers do not follow if the bytes
    // are copied elsewhere.
    BYTE* next = static_cast<BYTE*>(info) + offsetof(TOKEN_GROUPS, Groups) + groups.size() * sizeof(SID_AND_ATTRIBUTES);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::memcpy(next, sids[i].data(), sids[i].size());
        list->Groups[i].Sid = next;
        list->Groups[i].Attributes = groups[i].second;
        next += sids[i].size();
    }
    return TRUE;
}

}  // namespace

namespace win32::system {

Account CurrentAccount() {
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    return t_impersonating ? p.loggedOnUser : p.processUser;
}

bool ThreadIsAdmin() {
    return TokenElevated(t_impersonating ? TokenOwner::LoggedOnUser : TokenOwner::ProcessUser,
                         *win32::system::CurrentProfile());
}

}  // namespace win32::system

namespace win32 {

Account ThreadAccount() { return CurrentAccount(); }

// On failure the account is left untouched and no error is set here. SHGetFolderPath relies on the
// former to keep the thread's account when the token is not usable.
bool TokenAccount(HANDLE token, Account* account) {
    const auto t = FindToken(token);
    if (!t || !account) return false;
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    *account = t->owner == TokenOwner::ProcessUser ? p.processUser : p.loggedOnUser;
    return true;
}

}  // namespace win32

BOOL OpenProcessToken(HANDLE process, DWORD, HANDLE* token) {
    if (!token) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (Failing("OpenProcessToken")) return FALSE;
    const DWORD pid = GetProcessId(process);
    if (pid == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    TokenOwner owner = TokenOwner::ProcessUser;
    // Stays empty for a process the profile does not list, this one included; GetTokenInformation
    // then derives the level from elevation.
    std::optional<DWORD> integrity;
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    for (const auto& other : p.otherProcesses)
        if (other.pid == pid) {
            integrity = other.integrity;
            if (other.user.empty() || win32::EqualsNoCase(other.user, p.loggedOnUser.name))
                owner = TokenOwner::LoggedOnUser;
        }
    *token = NewToken(owner, integrity);
    return TRUE;
}

BOOL WTSQueryUserToken(ULONG sessionId, HANDLE* token) {
    if (!token) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (Failing("WTSQueryUserToken")) return FALSE;
    // Just the console session has a user here, so any session other than 1 yields ERROR_NO_TOKEN.
    if (sessionId != WTSGetActiveConsoleSessionId()) {
        SetLastError(ERROR_NO_TOKEN);
        return FALSE;
    }
    *token = NewToken(TokenOwner::LoggedOnUser);
    return TRUE;
}

DWORD WTSGetActiveConsoleSessionId() { return 1; }

BOOL ProcessIdToSessionId(DWORD processId, DWORD* sessionId) {
    if (!sessionId) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto other = FindOtherProcess(processId);
    *sessionId = other ? other->session : WTSGetActiveConsoleSessionId();
    return TRUE;
}

BOOL ImpersonateLoggedOnUser(HANDLE token) {
    const auto t = FindToken(token);
    if (!t) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (Failing("ImpersonateLoggedOnUser")) return FALSE;
    // Assigned rather than set to true: impersonating a token of the process user puts the thread
    // back on that user, as RevertToSelf does. Other threads keep their own state.
    t_impersonating = t->owner == TokenOwner::LoggedOnUser;
    return TRUE;
}

BOOL RevertToSelf() {
    if (Failing("RevertToSelf")) return FALSE;
    t_impersonating = false;
    return TRUE;
}

BOOL GetTokenInformation(HANDLE token, int infoClass, LPVOID info, DWORD size, LPDWORD needed) {
    const auto t = FindToken(token);
    if (!t) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (Failing("GetTokenInformation")) return FALSE;
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    const bool elevated = TokenElevated(t->owner, p);
    const bool admin = (t->owner == TokenOwner::ProcessUser ? p.processUser : p.loggedOnUser).administrator;
    // Groups are of varying length and do their own size check; the classes below all answer with
    // a single DWORD.
    if (infoClass == TokenGroups) return TokenGroupList(admin, elevated, info, size, needed);
    DWORD value = 0;
    switch (infoClass) {
        case TokenElevationType:
            // With UAC off, or for a user who is no administrator, there is no split token and the
            // type is the default one. With UAC on, an administrator's token is full or limited;
            // the logged-on user's is then limited, since TokenElevated denies it elevation.
            value = !p.uacEnabled || !admin ? TokenElevationTypeDefault
                    : elevated              ? TokenElevationTypeFull
                                            : TokenElevationTypeLimited;
            break;
        case TokenElevation: value = elevated ? 1 : 0; break;
        // A level taken from a listed process wins over the one derived from elevation.
        case TokenIntegrityLevel: value = t->integrity.value_or(elevated ? 0x3000 : 0x2000); break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
    }
    if (needed) *needed = sizeof value;
    if (!info || size < sizeof value) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(info, &value, sizeof value);
    return TRUE;
}

BOOL DuplicateTokenEx(HANDLE token, DWORD, void*, SECURITY_IMPERSONATION_LEVEL, TOKEN_TYPE, HANDLE* newToken) {
    const auto t = FindToken(token);
    if (!t || !newToken) {
        // When both arguments are bad, the invalid handle is the error reported.
        SetLastError(t ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (Failing("DuplicateTokenEx")) return FALSE;
    *newToken = NewToken(t->owner, t->integrity);
    return TRUE;
}

namespace win32::system {

// An empty result means the handle is no token, which a plain false would hide.
std::optional<bool> TokenIsElevated(HANDLE token) {
    const auto t = FindToken(token);
    if (!t) return std::nullopt;
    return TokenElevated(t->owner, *CurrentProfile());
}

}  // namespace win32::system
