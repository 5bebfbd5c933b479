// What the system does with a token and an account: starts as the token's account,
// its environment, its names, its privileges, and the console user as the management
// query reports it.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "ProcessLaunch.h"
#include "SystemInternal.h"
#include "core/KernelObjects.h"
#include "win32/Processes.h"
#include "win32/Security.h"
#include "win32/SystemInfo.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

// Null gives an empty string. Characters below 256 become one byte with the same value, so é stays
// 0xE9, and higher ones such as the euro sign turn into "?".
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) out += static_cast<char>(*text < 256 ? *text : '?');
    return out;
}

// Privileges every account holds; the rest only an elevated administrator's token.
const std::map<std::string, DWORD> kPrivileges = {
    {"SeShutdownPrivilege", 19}, {"SeChangeNotifyPrivilege", 23}, {"SeUndockPrivilege", 25},
    {"SeDebugPrivilege", 20},    {"SeBackupPrivilege", 17},       {"SeRestorePrivilege", 18},
    {"SeSecurityPrivilege", 8},  {"SeTakeOwnershipPrivilege", 9},
};
// The values of shutdown, change notify and undock in the table above.
bool EveryonesPrivilege(DWORD luid) { return luid == 19 || luid == 23 || luid == 25; }
constexpr DWORD kChangeNotify = 23;  // the one privilege a token starts with enabled

// The enabled privileges of the tokens of this process, by the token's account.
std::mutex g_privilegeMutex;
// The key is the account's SID, so all tokens of one account share a set, whether elevated or not.
std::map<std::string, std::set<DWORD>> g_enabledPrivileges;  // guarded by g_privilegeMutex

}  // namespace

namespace win32::system {

// Returns a copy, which stays valid when the profile is replaced later.
std::optional<OtherProcess> FindOtherProcess(DWORD pid) {
    const auto pRef = CurrentProfile();
    for (const auto& other : pRef->otherProcesses)
        if (other.pid == pid) return other;
    return std::nullopt;
}

}  // namespace win32::system

// Starts the program under a copy of the current profile in which the user and the elevation are
// the token's. The profile of the calling process is not touched. Token and rights are checked
// before the program is looked up.
BOOL CreateProcessWithTokenW(HANDLE token, DWORD, const wchar_t* applicationName, wchar_t* commandLine, DWORD, LPVOID,
                             const wchar_t* currentDirectory, STARTUPINFO* startup, PROCESS_INFORMATION* info) {
    win32::Account account;
    if (!info || !win32::TokenAccount(token, &account)) return Fail(ERROR_INVALID_HANDLE);
    if (Failing("CreateProcessWithTokenW")) return FALSE;
    auto profile = *CurrentProfile();
    // The process's own account needs no special right; starting as anyone else takes an
    // administrator's thread.
    if (account.sid != profile.processUser.sid && !ThreadIsAdmin()) return Fail(ERROR_PRIVILEGE_NOT_HELD);
    const std::string line = Narrow(commandLine);
    const auto program = FindProgram(Narrow(applicationName), line);
    if (!program) return FALSE;
    // A token that gives no answer about elevation counts as not elevated.
    const bool elevated = TokenIsElevated(token).value_or(false);
    profile.processUser = account;
    profile.elevated = elevated;
    const auto process = StartProgram(*program, line, Narrow(currentDirectory), profile, ChosenShowWindow(startup));
    if (!process) return FALSE;
    // Both handles stand for the same process object and the thread id repeats the process id.
    // They are added separately, so the caller closes each of them.
    info->hProcess = win32::core::AddKernelObject(process);
    info->hThread = win32::core::AddKernelObject(process);
    info->dwProcessId = process->pid;
    info->dwThreadId = process->pid;
    return TRUE;
}

// Expands against the standard environment of the token's account, not the environment of this
// process. Inserted values are not scanned again, so a percent sign inside one stays as it is.
BOOL ExpandEnvironmentStringsForUser(HANDLE token, LPCSTR source, LPSTR destination, DWORD size) {
    win32::Account account;
    if (!source || !win32::TokenAccount(token, &account)) return Fail(ERROR_INVALID_HANDLE);
    if (Failing("ExpandEnvironmentStringsForUser")) return FALSE;
    auto profile = *CurrentProfile();
    profile.processUser = account;
    std::map<std::string, std::string> values;
    // Names are stored in upper case and looked up the same way, which makes %Path% and %PATH%
    // equal.
    for (const auto& [name, value] : StandardEnvironment(profile)) values[win32::UpperCase(name)] = value;
    std::string text = source, out;
    for (std::size_t i = 0; i < text.size();) {
        // For an unknown name just the opening percent sign is copied, so its closing one may open
        // the next name. "%NO%TEMP%" copies "%NO" and then replaces "%TEMP%". A percent sign
        // without a partner is kept.
        const auto close = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
        const auto it = close == std::string::npos ? values.end()
                                                   : values.find(win32::UpperCase(text.substr(i + 1, close - i - 1)));
        if (it != values.end()) {
            out += it->second;
            i = close + 1;
        } else {
            out += text[i++];
        }
    }
    // The size counts the terminator: a result of three characters needs four bytes. On failure
    // the destination is left unwritten.
    if (!destination || out.size() + 1 > size) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(destination, out.c_str(), out.size() + 1);
    return TRUE;
}

BOOL GetUserNameEx(EXTENDED_NAME_FORMAT format, LPSTR buffer, ULONG* size) {
    if (!size) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("GetUserNameEx")) return FALSE;
    const win32::Account account = win32::ThreadAccount();
    std::string name;
    if (format == NameSamCompatible)
        name = account.domain + "\\" + account.name;
    else if (format == NameDisplay)
        name = account.name;
    else
        return Fail(ERROR_INVALID_PARAMETER);
    // The size means two things. On failure it is the room needed with the terminator, on success
    // the length without it: "PC\ann" needs 7 and then reports 6.
    if (!buffer || *size < name.size() + 1) {
        *size = static_cast<ULONG>(name.size() + 1);
        return Fail(ERROR_MORE_DATA);
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<ULONG>(name.size());
    return TRUE;
}

// The machine name is ignored. The privilege name must match the table's case exactly, and a null
// name or null luid gives the same error as an unknown privilege.
BOOL LookupPrivilegeValue(LPCSTR, LPCSTR name, LUID* luid) {
    const auto it = name ? kPrivileges.find(name) : kPrivileges.end();
    if (it == kPrivileges.end() || !luid) return Fail(ERROR_NO_SUCH_PRIVILEGE);
    *luid = LUID{it->second, 0};
    return TRUE;
}

// previous, when given, receives the asked privileges that the token holds, with their
// attributes before the change (room for newState's count is assumed, as Windows does
// when the length suffices).
BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* newState, DWORD, TOKEN_PRIVILEGES* previous,
                           DWORD* returnLength) {
    const auto elevated = TokenIsElevated(token);
    win32::Account account;
    if (!elevated || !win32::TokenAccount(token, &account)) return Fail(ERROR_INVALID_HANDLE);
    if (Failing("AdjustTokenPrivileges")) return FALSE;
    std::lock_guard lock(g_privilegeMutex);
    // The set is made on the account's first adjustment, and change notify is put in only then.
    // Once disabled it stays so until asked for again.
    auto [entry, fresh] = g_enabledPrivileges.try_emplace(account.sid);
    std::set<DWORD>& enabled = entry->second;
    if (fresh) enabled.insert(kChangeNotify);
    bool all = true;
    DWORD reported = 0;
    // Disabling everything, or passing no new state, asks for no single privilege, so the loop is
    // skipped and previous reports a count of zero.
    const DWORD count = disableAll || !newState ? 0 : newState->PrivilegeCount;
    for (DWORD i = 0; i < count; ++i) {
        const LUID_AND_ATTRIBUTES& asked = newState->Privileges[i];
        const DWORD luid = asked.Luid.LowPart;
        // A privilege the token lacks is passed over while the others still take effect; the final
        // error code tells the caller.
        if (!*elevated && !EveryonesPrivilege(luid)) {
            all = false;
            continue;
        }
        // Must precede the change below, as it records the old attributes. Entries are packed: if
        // the second of three is not held, the first and third land in slots 0 and 1.
        if (previous) previous->Privileges[reported++] = {asked.Luid, enabled.count(luid) ? SE_PRIVILEGE_ENABLED : 0u};
        if (asked.Attributes & SE_PRIVILEGE_ENABLED)
            enabled.insert(luid);
        else
            enabled.erase(luid);
    }
    // Clears change notify as well.
    if (disableAll) enabled.clear();
    if (previous) previous->PrivilegeCount = reported;
    if (returnLength)
        *returnLength = static_cast<DWORD>(sizeof(TOKEN_PRIVILEGES) + sizeof(LUID_AND_ATTRIBUTES) * reported);
    // The call succeeds even when some privileges were refused, so callers have to read the last
    // error. It is set on full success too, to wipe out an older value.
    SetLastError(all ? ERROR_SUCCESS : ERROR_NOT_ALL_ASSIGNED);
    return TRUE;
}

namespace win32 {

// The return value tells whether the query worked; a missing console user is a success with an
// empty name. A configured spelling takes precedence over the domain and name put together.
bool ConsoleUserName(std::optional<std::string>* name) {
    if (!name || Failing("Win32_ComputerSystem")) return false;
    const auto pRef = CurrentProfile();
    if (pRef->noConsoleUser)
        name->reset();
    else if (!pRef->consoleUserReportedAs.empty())
        *name = pRef->consoleUserReportedAs;
    else
        *name = pRef->loggedOnUser.domain + "\\" + pRef->loggedOnUser.name;
    return true;
}

}  // namespace win32

DWORD NetUserGetInfo(const wchar_t* serverName, const wchar_t* userName, DWORD level, BYTE** buffer) {
    if (!buffer || level != 2) return ERROR_INVALID_PARAMETER;
    if (Failing("NetUserGetInfo")) return GetLastError();
    const auto pRef = CurrentProfile();
    // "\\PC" is reduced to "PC". A null or empty server means this machine.
    std::string server = Narrow(serverName);
    while (server.starts_with("\\")) server.erase(0, 1);
    if (!server.empty() && !win32::EqualsNoCase(server, pRef->computerName)) return ERROR_BAD_NETPATH;
    // The first match wins, so the process user and the logged-on user come before the listed
    // accounts. Only the name is compared, not the domain.
    std::vector<win32::Account> known = {pRef->processUser, pRef->loggedOnUser};
    known.insert(known.end(), pRef->accounts.begin(), pRef->accounts.end());
    const std::string user = Narrow(userName);
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const win32::Account& a) { return win32::EqualsNoCase(a.name, user); });
    if (it == known.end()) return NERR_UserNotFound;
    // Zero-filled with just the privilege level set, so the string fields stay null. The caller
    // owns the record and frees it with NetApiBufferFree.
    auto* info = new USER_INFO_2{};
    info->usri2_priv = it->administrator ? USER_PRIV_ADMIN : USER_PRIV_USER;
    *buffer = reinterpret_cast<BYTE*>(info);
    return NERR_Success;
}

// Deletes the memory as USER_INFO_2, so it takes only what NetUserGetInfo returned. Null does
// nothing.
DWORD NetApiBufferFree(void* buffer) {
    delete static_cast<USER_INFO_2*>(buffer);
    return NERR_Success;
}
