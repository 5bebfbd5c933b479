/*
 * Grants or removes a single account right through the LSA and triggers a policy refresh.
 * SetAccountRight turns a SID text into an account name if need be, resolves that name to a binary
 * SID, opens the local policy and makes the change; a failure at any of these steps ends it with
 * false. The change and the refresh are separate calls, and SetAccountRight does not start a
 * refresh itself. AnsiBytesToText cuts the fixed buffers that the Windows calls fill.
 */
#include "installer/common/LsaPrivileges.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "installer/common/AccountHasRight.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "win32/Lsa.h"
#include "win32/SystemInfo.h"

namespace installer {

namespace {

// Spellings that NormalizeRightName hands back; a right missing here still works but keeps the
// caller's upper and lower case.
constexpr std::array kRightNames = {
    "SeAssignPrimaryTokenPrivilege",
    "SeAuditPrivilege",
    "SeBackupPrivilege",
    "SeBatchLogonRight",
    "SeChangeNotifyPrivilege",
    "SeCreateGlobalPrivilege",
    "SeCreatePagefilePrivilege",
    "SeCreatePermanentPrivilege",
    "SeCreateSymbolicLinkPrivilege",
    "SeCreateTokenPrivilege",
    "SeDebugPrivilege",
    "SeDenyBatchLogonRight",
    "SeDenyInteractiveLogonRight",
    "SeDenyNetworkLogonRight",
    "SeDenyServiceLogonRight",
    "SeImpersonatePrivilege",
    "SeIncreaseBasePriorityPrivilege",
    "SeIncreaseQuotaPrivilege",
    "SeIncreaseWorkingSetPrivilege",
    "SeInteractiveLogonRight",
    "SeLoadDriverPrivilege",
    "SeLockMemoryPrivilege",
    "SeMachineAccountPrivilege",
    "SeManageVolumePrivilege",
    "SeNetworkLogonRight",
    "SeProfileSingleProcessPrivilege",
    "SeRelabelPrivilege",
    "SeRemoteShutdownPrivilege",
    "SeRestorePrivilege",
    "SeSecurityPrivilege",
    "SeServiceLogonRight",
    "SeShutdownPrivilege",
    "SeSystemEnvironmentPrivilege",
    "SeSystemProfilePrivilege",
    "SeSystemtimePrivilege",
    "SeTakeOwnershipPrivilege",
    "SeTcbPrivilege",
    "SeTimeZonePrivilege",
    "SeTrustedCredManAccessPrivilege",
    "SeUndockPrivilege",
    "SeUnsolicitedInputPrivilege",
};

constexpr std::size_t kMaxBufferText = 258;

// A SID text's account as "domain\name" ("name" for a well-known account without a
// domain); none when it names no account here.
std::optional<std::string> AccountOfSid(const std::string& text) {
    PSID sid = nullptr;
    if (!ConvertStringSidToSid(text.c_str(), &sid)) return std::nullopt;
    char name[100] = {}, domain[100] = {};
    // In and out values: the buffer sizes go in, and the lookup fails when a name does not fit.
    DWORD nameSize = sizeof name, domainSize = sizeof domain;
    SID_NAME_USE use{};
    const bool found = LookupAccountSid(nullptr, sid, name, &nameSize, domain, &domainSize, &use);
    // ConvertStringSidToSid allocates the SID, and the caller has to free it with LocalFree. It is
    // freed before the result is tested, so both outcomes release it.
    LocalFree(sid);
    if (!found) return std::nullopt;
    const std::string domainText = AnsiBytesToText(domain, sizeof domain);
    const std::string nameText = AnsiBytesToText(name, sizeof name);
    return domainText.empty() ? nameText : domainText + "\\" + nameText;
}

}  // namespace

std::string NormalizeRightName(const std::string& name) {
    const std::string upper = UCase(name);
    for (const char* known : kRightNames)
        if (UCase(known) == upper) return known;
    return name;
}

std::string AnsiBytesToText(const char* bytes, std::size_t size) {
    // The bound is tested before each byte is read, so a buffer without a terminator is not
    // overrun. "PC1" followed by CR LF gives "PC1".
    const std::size_t limit = std::min(size, kMaxBufferText);
    std::size_t end = 0;
    while (end < limit && bytes[end] != '\0' && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    return std::string(bytes, end);
}

std::string GetComputerNameText() {
    char name[512] = {};
    DWORD size = sizeof name;
    if (GetComputerName(name, &size)) return AnsiBytesToText(name, sizeof name);
    const DWORD length = GetEnvironmentVariable("COMPUTERNAME", name, sizeof name);
    // For a value that does not fit, the call returns the size it needs, so a length of 512 or
    // more means the buffer holds no usable text and the result is empty.
    return length > 0 && length < sizeof name ? std::string(name, length) : std::string();
}

bool SetAccountRight(bool add, const std::string& account, const std::string& right) {
    std::string name = account;
    if (Holds(UCase(name), "S-1-")) {
        const auto resolved = AccountOfSid(Trim(name));
        if (!resolved) return false;
        name = *resolved;
    }
    // A Windows SID takes at most 68 bytes, so 128 has room for any account.
    std::vector<BYTE> sid(128);
    DWORD sidSize = static_cast<DWORD>(sid.size());
    char domain[64] = {};
    DWORD domainSize = sizeof domain;
    SID_NAME_USE use{};
    if (!LookupAccountName(nullptr, name.c_str(), sid.data(), &sidSize, domain, &domainSize, &use)) return false;
    // An LSA string points to its characters instead of owning them, so these buffers are declared
    // here to outlive the policy calls.
    std::u16string computerBuffer, rightBuffer;
    LSA_UNICODE_STRING computer = InitLsaString(computerBuffer, GetComputerNameText());
    LSA_OBJECT_ATTRIBUTES attributes{};
    LSA_HANDLE policy = nullptr;
    if (LsaOpenPolicy(&computer, &attributes, POLICY_ALL_ACCESS, &policy) != STATUS_SUCCESS) return false;
    LSA_UNICODE_STRING rightName = InitLsaString(rightBuffer, right);
    // The FALSE limits the removal to the one right named; TRUE would strip the account of all its
    // rights.
    const NTSTATUS status = add ? LsaAddAccountRights(policy, sid.data(), &rightName, 1)
                                : LsaRemoveAccountRights(policy, sid.data(), FALSE, &rightName, 1);
    LsaClose(policy);
    return status == STATUS_SUCCESS;
}

std::int32_t RefreshSecurityPolicy(bool forUser, bool force) {
    // Versions 5.1, 5.2 and 6.1 qualify for the forced call, 5.0 does not, and 6.0 does from its
    // first service pack on. Where it is not available, a forced request becomes an ordinary
    // refresh instead of failing.
    const bool knowsForced = OsInfo.OsMajorVersion > 5 || (OsInfo.OsMajorVersion == 5 && OsInfo.OsMinorVersion >= 1);
    const bool vistaWithoutServicePack =
        OsInfo.OsMajorVersion == 6 && OsInfo.OsMinorVersion == 0 && OsInfo.OsServicePackMajor == 0;
    const BOOL machine = forUser ? FALSE : TRUE;
    if (force && knowsForced && !vistaWithoutServicePack) return RefreshPolicyEx(machine, RP_FORCE);
    return RefreshPolicy(machine);
}

}  // namespace installer
