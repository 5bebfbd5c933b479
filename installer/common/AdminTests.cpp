/*
 * Gathers facts about two accounts, the one the process runs under and the one logged on at the
 * console, and leaves the names in the shared Impersonation and StartChecks records.
 * GetLoggedOnUserName must run before GetUserPrivilegeLevel, which reads the name it stored.
 * GetUacSessionClass builds on IsUserAdmin and falls back on a write test when the shell has no
 * answer.
 */
#include "installer/common/AdminTests.h"

#include <optional>
#include <vector>

#include "installer/common/Impersonation.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UserEnvironment.h"
#include "installer/common/VbText.h"
#include "win32/Processes.h"
#include "win32/Security.h"
#include "win32/Shell.h"
#include "win32/Sids.h"
#include "win32/SystemInfo.h"

namespace installer {

namespace {

std::string Environment(const char* name) {
    char value[256] = {};
    const DWORD n = GetEnvironmentVariable(name, value, sizeof value);
    // For a value that does not fit, n is the size needed including the NUL. Up to 255 characters
    // are therefore accepted, and a longer value reads like a missing one.
    return n > 0 && n < sizeof value ? std::string(value, n) : "";
}

// There is at least one part, so parts[0] exists even for an empty text. "PC\PC\ann" gives three
// parts, and a text without a backslash gives itself.
std::vector<std::string> SplitAtBackslashes(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\\', start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Domain\user of the process's account; empty when neither source names it.
std::string OwnAccountName() {
    char name[256] = {};
    ULONG size = sizeof name;
    if (GetUserNameEx(NameSamCompatible, name, &size)) return TextBeforeNul(std::string(name, size));
    if (!Environment("USERDOMAIN").empty() && !Environment("USERNAME").empty())
        return Environment("USERDOMAIN") + "\\" + Environment("USERNAME");
    return "";
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::string TextBeforeNul(const std::string& text) { return text.substr(0, text.find('\0')); }

bool IsInAdministratorsGroup() {
    GetOwnAccountName();
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    DWORD size = 0;
    // This call has no buffer and only reports the size needed; the next one fills the buffer.
    GetTokenInformation(token, TokenGroups, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    bool member = false;
    PSID administrators = nullptr;
    if (size > 0 && GetTokenInformation(token, TokenGroups, buffer.data(), size, &size) &&
        ConvertStringSidToSid("S-1-5-32-544", &administrators)) {
        // The group SIDs are pointers into buffer, so it has to live until the loop is done.
        const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
        // Whatever the group's attributes: a deny-only group of a filtered token counts.
        for (DWORD i = 0; i < groups->GroupCount && !member; ++i)
            member = IsValidSid(groups->Groups[i].Sid) && EqualSid(groups->Groups[i].Sid, administrators);
        LocalFree(administrators);
    }
    CloseHandle(token);
    return member;
}

std::int16_t IsUserAdmin() {
    // IsUserAnAdmin returns only yes or no, so the last error tells whether the test exists. It is
    // cleared first because a value left by an earlier call would read as "not available".
    SetLastError(ERROR_SUCCESS);
    const BOOL admin = IsUserAnAdmin();
    if (GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) return 2;
    return admin ? 1 : 0;
}

void GetOwnAccountName() { Impersonation.ProcessUser = OwnAccountName(); }

void GetCurrentUserAccount() { StartChecks.CurrentUserAccount = OwnAccountName(); }

bool GetLoggedOnUserName() {
    // Cleared first, so after a failed query the name is empty and GetUserPrivilegeLevel answers
    // 2.
    Impersonation.LoggedOnUser.clear();
    std::optional<std::string> reported;
    if (!win32::ConsoleUserName(&reported)) return false;
    if (!reported) return true;
    std::string name = TextBeforeNul(*reported);
    const auto parts = SplitAtBackslashes(name);
    // A doubled first part is dropped, whatever its case: "PC\pc\ann" becomes "pc\ann". A name of
    // two parts stays as it is.
    if (parts.size() == 3 && UCase(parts[0]) == UCase(parts[1])) name = parts[1] + "\\" + parts[2];
    Impersonation.LoggedOnUser = name;
    return true;
}

std::int16_t GetUserPrivilegeLevel() {
    if (Impersonation.LoggedOnUser.empty()) return 2;
    const auto parts = SplitAtBackslashes(Impersonation.LoggedOnUser);
    if (parts.size() < 2) return 2;
    BYTE* buffer = nullptr;
    // The part before the backslash is passed as the server to ask, the second part as the user.
    // Level 2 selects USER_INFO_2, whose memory the call allocates and NetApiBufferFree returns.
    if (NetUserGetInfo(Wide(parts[0]).c_str(), Wide(parts[1]).c_str(), 2, &buffer) != NERR_Success) return 2;
    const std::int16_t level = reinterpret_cast<USER_INFO_2*>(buffer)->usri2_priv == USER_PRIV_ADMIN ? 1 : 0;
    NetApiBufferFree(buffer);
    return level;
}

std::int16_t GetUacSessionClass() {
    if (OsInfo.OsMajorVersion < 6) return -1;
    const char* policies = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    // Stays 2 when the policy key or its EnableLUA value is missing.
    int uac = 2;
    if (RegKeyExists(HKEY_LOCAL_MACHINE, policies) && RegValueExists(HKEY_LOCAL_MACHINE, policies, "EnableLUA"))
        uac = RegistryValue.Number != 0 ? 1 : 0;
    int admin = IsUserAdmin();
    // Without an answer from the shell, being able to write to the Program Files folder counts as
    // administrator; otherwise the state stays unknown.
    if (admin == 2 && CanWriteToFolder(StartChecks.ProgramFilesFolder)) admin = 1;
    if (uac == 2 && admin == 2) return -1;
    // UAC on with an administrator gives 3 * 1 + 1 = 4, UAC off without one gives 0. The highest
    // result is 7, because 8 (both unknown) has already left as -1.
    return static_cast<std::int16_t>(3 * uac + admin);
}

std::string GetUserNameText() {
    char name[512] = {};
    DWORD size = sizeof name;
    if (!GetUserName(name, &size)) return "";
    const std::string text(name, sizeof name);
    const std::size_t nul = text.find('\0');
    return nul == std::string::npos ? "" : text.substr(0, nul);
}

}  // namespace installer
