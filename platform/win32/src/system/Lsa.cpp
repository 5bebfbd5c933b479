// Account rights in a plain file under the root, behind LSA policy handles.
#include "win32/Lsa.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "SystemInternal.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

using Assignment = std::pair<std::string, std::string>;  // SID text, right

// The only names a caller may use: KnownRight refuses anything not listed here, so a new right
// must be added to this table before it can be given, removed or looked up. The table is built on
// the first call and shared afterwards.
const std::vector<std::string>& KnownRights() {
    static const std::vector<std::string> rights = {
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
        "SeDenyRemoteInteractiveLogonRight",
        "SeDenyServiceLogonRight",
        "SeEnableDelegationPrivilege",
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
        "SeRemoteInteractiveLogonRight",
        "SeRemoteShutdownPrivilege",
        "SeRestorePrivilege",
        "SeSecurityPrivilege",
        "SeServiceLogonRight",
        "SeShutdownPrivilege",
        "SeSyncAgentPrivilege",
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
    return rights;
}

// Windows 7's defaults for the accounts this layer knows.
std::vector<Assignment> DefaultAssignments() {
    const char* admins = "S-1-5-32-544";
    const char* users = "S-1-5-32-545";
    const char* backup = "S-1-5-32-551";
    const char* everyone = "S-1-1-0";
    const char* localService = "S-1-5-19";
    const char* networkService = "S-1-5-20";
    const char* service = "S-1-5-6";
    std::vector<Assignment> list;
    // The call names the right first, but each stored pair has the SID first, as in the file.
    // Giving SeBatchLogonRight to admins and backup appends two pairs, one for each SID.
    const auto give = [&](const char* right, std::initializer_list<const char*> sids) {
        for (const char* sid : sids) list.emplace_back(sid, right);
    };
    give("SeNetworkLogonRight", {everyone, admins, users, backup});
    give("SeInteractiveLogonRight", {admins, users, backup});
    give("SeBatchLogonRight", {admins, backup});
    give("SeBackupPrivilege", {admins, backup});
    give("SeRestorePrivilege", {admins, backup});
    give("SeShutdownPrivilege", {admins, users, backup});
    give("SeChangeNotifyPrivilege", {everyone, localService, networkService, admins, users, backup});
    give("SeImpersonatePrivilege", {localService, networkService, admins, service});
    give("SeCreateGlobalPrivilege", {localService, networkService, admins, service});
    for (const char* right : {"SeDebugPrivilege", "SeSecurityPrivilege", "SeTakeOwnershipPrivilege",
                              "SeLoadDriverPrivilege", "SeSystemtimePrivilege", "SeSystemEnvironmentPrivilege",
                              "SeRemoteShutdownPrivilege", "SeManageVolumePrivilege"})
        give(right, {admins});
    return list;
}

std::mutex g_rightsMutex;  // serialises this process's read-modify-write of the rights file

std::string RightsFile() { return BookkeepingPath("account-rights"); }

// Takes no lock itself, so callers hold g_rightsMutex. Without a file the defaults apply; once
// there is a file it is the whole truth and no default is merged in, which is how a removed
// default right stays removed.
std::vector<Assignment> ReadAssignments() {
    const auto text = ReadHostFile(RightsFile());
    if (!text) return DefaultAssignments();
    std::vector<Assignment> list;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        // The split is at the first tab: "S-1-5-6", a tab and "SeImpersonatePrivilege" give the
        // SID and the right. A line with no tab is skipped.
        const auto tab = line.find('\t');
        if (tab != std::string::npos) list.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return list;
}

// A machine back at its default assignments keeps no file, as one that never changed them.
void WriteAssignments(const std::vector<Assignment>& list) {
    // Sorted copies are compared because a change moves pairs: taking SeDebugPrivilege from the
    // administrators and giving it back puts that pair at the end of the list, yet the set is the
    // default one again and the file goes.
    auto sorted = list, defaults = DefaultAssignments();
    std::sort(sorted.begin(), sorted.end());
    std::sort(defaults.begin(), defaults.end());
    if (sorted == defaults) {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the LSA call.
        std::error_code error;
        std::filesystem::remove(RightsFile(), error);
        return;
    }
    std::string text;
    // The full list is written in its own order, not just the differences from the defaults, since
    // ReadAssignments adds nothing to what it reads.
    for (const auto& [sid, right] : list) text += sid + '\t' + right + '\n';
    WriteWholeFile(RightsFile(), text);
}

// What an LSA_HANDLE points at. It holds the access asked for at opening, which Check compares
// with what each later call needs.
struct Policy {
    ACCESS_MASK access = 0;
};
std::mutex g_policiesMutex;  // guards g_policies
std::set<const Policy*> g_policies;

// The address is looked up in the set before it is dereferenced, so a handle that was closed or
// never opened gives none without its memory being read. The access is returned by value, so the
// caller needs no lock and the policy may be closed meanwhile.
std::optional<ACCESS_MASK> PolicyAccess(LSA_HANDLE handle) {
    std::lock_guard lock(g_policiesMutex);
    const auto* policy = static_cast<const Policy*>(handle);
    if (!g_policies.contains(policy)) return std::nullopt;
    return policy->access;
}

// The status of a call on a policy that needs the given access.
NTSTATUS Check(LSA_HANDLE policy, ACCESS_MASK needed, const char* api) {
    // The order decides which status a caller sees: a bad handle comes before missing access, and
    // Failing is asked only when both are in order.
    const auto access = PolicyAccess(policy);
    if (!access) return STATUS_INVALID_HANDLE;
    // Every needed bit must have been granted. A handle opened with POLICY_LOOKUP_NAMES alone is
    // denied where POLICY_VIEW_LOCAL_INFORMATION is needed as well.
    if ((*access & needed) != needed) return STATUS_ACCESS_DENIED;
    if (Failing(api)) return static_cast<NTSTATUS>(GetLastError());
    return STATUS_SUCCESS;
}

// The comparison is exact, case included: "SeDebugPrivilege" is found, "sedebugprivilege" is not.
std::optional<std::string> KnownRight(const LSA_UNICODE_STRING& text) {
    const std::string name = win32::LsaStringText(text);
    for (const auto& right : KnownRights())
        if (right == name) return right;
    return std::nullopt;
}

// A buffer that LsaFreeMemory releases, holding count records and the data after them.
template <typename Record>
Record* AllocateRecords(std::size_t count, std::size_t extraBytes) {
    // The memory must come from the calloc family because LsaFreeMemory hands it to free. The
    // extra byte keeps the request above zero even with no records and no data.
    return static_cast<Record*>(std::calloc(1, sizeof(Record) * count + extraBytes + 1));
}

std::mutex g_refreshMutex;  // serialises this process's appends to the refresh record

std::string RefreshFile() { return BookkeepingPath("policy-refreshes"); }

}  // namespace

namespace win32 {

// Returns a copy taken under the lock, so callers can go through it while rights change. Code that
// already holds g_rightsMutex must call ReadAssignments instead, as the mutex cannot be locked
// twice by one thread.
std::vector<std::pair<std::string, std::string>> AccountRightAssignments() {
    std::lock_guard lock(g_rightsMutex);
    return ReadAssignments();
}

std::vector<PolicyRefresh> PolicyRefreshes() {
    std::lock_guard lock(g_refreshMutex);
    std::vector<PolicyRefresh> refreshes;
    const auto text = ReadHostFile(RefreshFile());
    // No record yet means no refresh so far, so the list is empty.
    if (!text) return refreshes;
    std::istringstream in(*text);
    // Reads back the lines that Refresh appends, oldest first: "MF" becomes {true, true} and "UP"
    // becomes {false, false}. Lines of any other length are skipped.
    for (std::string line; std::getline(in, line);)
        if (line.size() == 2) refreshes.push_back({line[0] == 'M', line[1] == 'F'});
    return refreshes;
}

// The result points into holder and owns nothing, so holder must outlive it and stay unchanged
// while it is in use.
LSA_UNICODE_STRING MakeLsaString(const std::string& text, std::u16string& holder) {
    holder.clear();
    for (unsigned char c : text) holder.push_back(c);  // Windows-1252's letters in the Latin-1 range
    LSA_UNICODE_STRING lsa{};
    // Lengths are in bytes, and Length leaves out the terminator: a text of 14 characters gives
    // Length 28 and MaximumLength 30.
    lsa.Length = static_cast<USHORT>(holder.size() * 2);
    lsa.MaximumLength = static_cast<USHORT>(lsa.Length + 2);
    lsa.Buffer = holder.data();
    return lsa;
}

// Goes by Length, in bytes, and not by a terminator, which such strings need not have. A unit of
// 0x100 or more becomes '?', so a name with such a letter matches no known right.
std::string LsaStringText(const LSA_UNICODE_STRING& text) {
    std::string out;
    if (!text.Buffer) return out;
    for (USHORT i = 0; i < text.Length / 2; ++i)
        out.push_back(text.Buffer[i] < 0x100 ? static_cast<char>(text.Buffer[i]) : '?');
    return out;
}

}  // namespace win32

NTSTATUS LsaOpenPolicy(PLSA_UNICODE_STRING systemName, PLSA_OBJECT_ATTRIBUTES, ACCESS_MASK access, PLSA_HANDLE policy) {
    if (!policy) return STATUS_INVALID_PARAMETER;
    // No name, or an empty one, means this machine. Otherwise the name must be the profile's
    // computer name in any case, with or without the two leading backslashes.
    if (systemName && systemName->Length > 0) {
        std::string name = win32::LsaStringText(*systemName);
        if (name.rfind("\\\\", 0) == 0) name = name.substr(2);
        if (!win32::EqualsNoCase(name, CurrentProfile()->computerName)) return RPC_NT_SERVER_UNAVAILABLE;
    }
    if (Failing("LsaOpenPolicy")) return static_cast<NTSTATUS>(GetLastError());
    // Asking for POLICY_LOOKUP_NAMES alone, or for no access, is open to any thread; one further
    // bit requires an administrator.
    if ((access & ~static_cast<ACCESS_MASK>(POLICY_LOOKUP_NAMES)) != 0 && !ThreadIsAdmin()) return STATUS_ACCESS_DENIED;
    auto* created = new Policy{access};
    std::lock_guard lock(g_policiesMutex);
    // The policy is registered before the caller receives the handle, as Check turns away any
    // address that is not in the set.
    g_policies.insert(created);
    *policy = created;
    return STATUS_SUCCESS;
}

NTSTATUS LsaClose(LSA_HANDLE policy) {
    // The lock is held over both the erase and the delete, so PolicyAccess cannot read a policy
    // while it is going away.
    std::lock_guard lock(g_policiesMutex);
    auto* p = static_cast<Policy*>(policy);
    // Erasing first makes the set decide: closing the same handle twice, or closing null, ends
    // here and nothing is deleted a second time.
    if (!g_policies.erase(p)) return STATUS_INVALID_HANDLE;
    delete p;
    return STATUS_SUCCESS;
}

NTSTATUS LsaEnumerateAccountsWithUserRight(LSA_HANDLE policy, PLSA_UNICODE_STRING right, PVOID* buffer, PULONG count) {
    if (!buffer || !count) return STATUS_INVALID_PARAMETER;
    *buffer = nullptr;
    *count = 0;
    if (const NTSTATUS status =
            Check(policy, POLICY_VIEW_LOCAL_INFORMATION | POLICY_LOOKUP_NAMES, "LsaEnumerateAccountsWithUserRight"))
        return status;
    // A null right is answered like an unknown one.
    const auto name = right ? KnownRight(*right) : std::nullopt;
    if (!name) return STATUS_NO_SUCH_PRIVILEGE;
    std::vector<PSID> holders;
    for (const auto& [sid, held] : win32::AccountRightAssignments()) {
        PSID binary = nullptr;
        // The right is compared first, so a SID is converted, and memory allocated for it, only
        // for a real holder. A SID text that does not convert is left out of the result.
        if (held == *name && ConvertStringSidToSid(sid.c_str(), &binary)) holders.push_back(binary);
    }
    if (holders.empty()) return STATUS_NO_MORE_ENTRIES;
    // One block: the records, then the SIDs they point at.
    auto* records =
        AllocateRecords<LSA_ENUMERATION_INFORMATION>(holders.size(), holders.size() * SECURITY_MAX_SID_SIZE);
    // The SID area starts right behind the last record.
    auto* sids = reinterpret_cast<BYTE*>(records + holders.size());
    for (std::size_t i = 0; i < holders.size(); ++i) {
        // Each SID gets a slot of the largest size whatever its real length, so slot i is found by
        // multiplication alone: with three holders the slots start at 0, 1 and 2 times
        // SECURITY_MAX_SID_SIZE.
        records[i].Sid = sids + i * SECURITY_MAX_SID_SIZE;
        CopySid(SECURITY_MAX_SID_SIZE, records[i].Sid, holders[i]);
        // The converted SID was only needed for the copy; the caller frees just the one block.
        LocalFree(holders[i]);
    }
    *buffer = records;
    *count = static_cast<ULONG>(holders.size());
    return STATUS_SUCCESS;
}

NTSTATUS LsaEnumerateAccountRights(LSA_HANDLE policy, PSID account, PLSA_UNICODE_STRING* rights, PULONG count) {
    if (!rights || !count) return STATUS_INVALID_PARAMETER;
    *rights = nullptr;
    *count = 0;
    if (const NTSTATUS status = Check(policy, POLICY_LOOKUP_NAMES, "LsaEnumerateAccountRights")) return status;
    const std::string sid = win32::SidText(account);
    if (sid.empty()) return STATUS_INVALID_SID;
    std::vector<std::string> held;
    for (const auto& [holder, right] : win32::AccountRightAssignments())
        if (win32::EqualsNoCase(holder, sid)) held.push_back(right);
    // An account without rights is reported as a name not found, not as an empty list, and the
    // outputs stay null and 0.
    if (held.empty()) return STATUS_OBJECT_NAME_NOT_FOUND;
    std::size_t characters = 0;
    // One more per right for its terminator: "SeTcbPrivilege" takes 14 + 1 = 15 characters. This
    // sum must match what the loop below writes, or the texts would run past the block.
    for (const auto& right : held) characters += right.size() + 1;
    auto* records = AllocateRecords<LSA_UNICODE_STRING>(held.size(), characters * sizeof(WCHAR));
    auto* text = reinterpret_cast<WCHAR*>(records + held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        records[i].Buffer = text;
        records[i].Length = static_cast<USHORT>(held[i].size() * 2);
        records[i].MaximumLength = static_cast<USHORT>(records[i].Length + 2);
        // Going through unsigned char keeps a byte above 0x7F from being sign-extended into a
        // different character.
        for (char c : held[i]) *text++ = static_cast<WCHAR>(static_cast<unsigned char>(c));
        *text++ = 0;
    }
    *rights = records;
    *count = static_cast<ULONG>(held.size());
    return STATUS_SUCCESS;
}

namespace {

// Adds or removes rights of account; allRights removes every one it holds.
NTSTATUS ChangeRights(LSA_HANDLE policy, PSID account, bool add, bool allRights, PLSA_UNICODE_STRING rights,
                      ULONG count, ACCESS_MASK needed, const char* api) {
    if (const NTSTATUS status = Check(policy, needed, api)) return status;
    const std::string sid = win32::SidText(account);
    if (sid.empty()) return STATUS_INVALID_SID;
    std::vector<std::string> names;
    // All names are checked before anything changes, so one unknown name refuses the whole call
    // and leaves the file as it was. This holds with allRights too. A null array counts as no
    // names.
    for (ULONG i = 0; i < count && rights; ++i) {
        const auto name = KnownRight(rights[i]);
        if (!name) return STATUS_NO_SUCH_PRIVILEGE;
        names.push_back(*name);
    }
    // Held from the read to the write; otherwise two threads could start from the same list and
    // the later write would lose the other's change.
    std::lock_guard lock(g_rightsMutex);
    auto list = ReadAssignments();
    const auto named = [&](const Assignment& a) {
        return win32::EqualsNoCase(a.first, sid) &&
               (allRights || std::find(names.begin(), names.end(), a.second) != names.end());
    };
    // Adding also begins by taking the named rights away, so a right the account already holds is
    // moved to the end and not listed a second time.
    list.erase(std::remove_if(list.begin(), list.end(), named), list.end());
    if (add)
        for (const auto& name : names) list.emplace_back(sid, name);
    WriteAssignments(list);
    return STATUS_SUCCESS;
}

}  // namespace

// POLICY_CREATE_ACCOUNT is more than name lookup, so only a handle that an administrator's thread
// opened can pass the check.
NTSTATUS LsaAddAccountRights(LSA_HANDLE policy, PSID account, PLSA_UNICODE_STRING rights, ULONG count) {
    return ChangeRights(policy, account, true, false, rights, count, POLICY_LOOKUP_NAMES | POLICY_CREATE_ACCOUNT,
                        "LsaAddAccountRights");
}

NTSTATUS LsaRemoveAccountRights(LSA_HANDLE policy, PSID account, BOOLEAN allRights, PLSA_UNICODE_STRING rights,
                                ULONG count) {
    return ChangeRights(policy, account, false, allRights != 0, rights, count, POLICY_LOOKUP_NAMES,
                        "LsaRemoveAccountRights");
}

NTSTATUS LsaFreeMemory(PVOID buffer) {
    // One free releases records and data together, as both enumerations return a single block.
    // Null is accepted.
    std::free(buffer);
    return STATUS_SUCCESS;
}

// Translates the statuses this layer returns by name; any other status becomes ERROR_GEN_FAILURE.
ULONG LsaNtStatusToWinError(NTSTATUS status) {
    switch (status) {
        case STATUS_SUCCESS: return ERROR_SUCCESS;
        case STATUS_NO_MORE_ENTRIES: return ERROR_NO_MORE_ITEMS;
        case STATUS_INVALID_HANDLE: return ERROR_INVALID_HANDLE;
        case STATUS_INVALID_PARAMETER: return ERROR_INVALID_PARAMETER;
        case STATUS_ACCESS_DENIED: return ERROR_ACCESS_DENIED;
        case STATUS_OBJECT_NAME_NOT_FOUND: return ERROR_FILE_NOT_FOUND;
        case STATUS_NO_SUCH_PRIVILEGE: return ERROR_NO_SUCH_PRIVILEGE;
        case STATUS_INVALID_SID: return ERROR_INVALID_SID;
        case RPC_NT_SERVER_UNAVAILABLE: return RPC_S_SERVER_UNAVAILABLE;
        default: return ERROR_GEN_FAILURE;
    }
}

namespace {
// A refresh applies no policy here: it only adds a line to the record that PolicyRefreshes reads.
// When Failing says so, nothing is recorded.
BOOL Refresh(bool machine, bool forced, const char* api) {
    if (Failing(api)) return FALSE;
    std::lock_guard lock(g_refreshMutex);
    // The first letter tells machine (M) from user (U), the second forced (F) from plain (P): a
    // forced machine refresh is "MF".
    const std::string line = std::string(machine ? "M" : "U") + (forced ? "F" : "P") + "\n";
    // Appending is done by rewriting the whole file, which is why the lock covers both the read
    // and the write. A missing file counts as empty text.
    WriteWholeFile(RefreshFile(), ReadHostFile(RefreshFile()).value_or("") + line);
    return TRUE;
}
}  // namespace

BOOL RefreshPolicy(BOOL machine) { return Refresh(machine != 0, false, "RefreshPolicy"); }

// Only the RP_FORCE bit matters; other options are accepted and leave no trace in the record.
BOOL RefreshPolicyEx(BOOL machine, DWORD options) {
    return Refresh(machine != 0, (options & RP_FORCE) != 0, "RefreshPolicyEx");
}
