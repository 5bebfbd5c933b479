/*
 * Turns an account text into a SID and looks for that SID among the holders the Local Security
 * Authority lists for one right. Resolve takes either a SID text or a name and then goes back from
 * the SID to the name, so both forms end in the same spelling. AccountHasRight hands that name
 * back to its caller, opens the policy, lists the holders and compares. A failed lookup, policy
 * open, listing or release gives kRightUnknown, which keeps it apart from a plain no.
 */
#include "installer/common/AccountHasRight.h"

#include <cstring>
#include <optional>
#include <vector>

#include "installer/common/VbText.h"
#include "win32/SystemInfo.h"

namespace installer {

namespace {

struct ResolvedAccount {
    std::vector<BYTE> sid;
    std::string name;  // domain\name; the bare name of a well-known account without a domain
};

// The account's SID in its binary form and its resolved name; none when it names no
// account.
std::optional<ResolvedAccount> Resolve(const std::string& account) {
    const std::string text = Trim(account);
    std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
    if (Holds(UCase(text), "S-1-")) {
        PSID given = nullptr;
        if (!ConvertStringSidToSid(text.c_str(), &given)) return std::nullopt;
        // The converted SID lies in memory the system allocated, so its bytes are copied before
        // LocalFree releases it.
        sid.assign(static_cast<BYTE*>(given), static_cast<BYTE*>(given) + GetLengthSid(given));
        LocalFree(given);
    } else {
        DWORD sidSize = static_cast<DWORD>(sid.size());
        char domain[100] = {};
        DWORD domainSize = sizeof domain;
        SID_NAME_USE use{};
        if (!LookupAccountName(nullptr, text.c_str(), sid.data(), &sidSize, domain, &domainSize, &use))
            return std::nullopt;
        // Cuts the buffer from the largest possible size to the SID's own: S-1-5-32-544 has two
        // subauthorities, so 8 + 2 * 4 = 16 bytes stay.
        sid.resize(GetLengthSid(sid.data()));
    }
    // A SID that names no account here cannot be asked about.
    char name[100] = {}, domain[100] = {};
    DWORD nameSize = sizeof name, domainSize = sizeof domain;
    SID_NAME_USE use{};
    if (!LookupAccountSid(nullptr, sid.data(), name, &nameSize, domain, &domainSize, &use)) return std::nullopt;
    const std::string domainText = domain;
    return ResolvedAccount{std::move(sid), domainText.empty() ? std::string(name) : domainText + "\\" + name};
}

}  // namespace

std::string GetComputerNameStr() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    // On success size holds the length without the closing NUL.
    return GetComputerName(name, &size) ? std::string(name, size) : "";
}

// The result points into buffer, so buffer must outlive it and stay unchanged. Both lengths count
// bytes, and only the second includes the NUL: "PC01" gives 8 and 10.
LSA_UNICODE_STRING InitLsaString(std::u16string& buffer, const std::string& text) {
    buffer.assign(text.begin(), text.end());
    LSA_UNICODE_STRING string{};
    string.Buffer = buffer.data();
    string.Length = static_cast<USHORT>(buffer.size() * sizeof(char16_t));
    string.MaximumLength = static_cast<USHORT>(string.Length + sizeof(char16_t));
    return string;
}

std::int16_t AccountHasRight(std::string& account, const std::string& right) {
    auto resolved = Resolve(account);
    if (!resolved) return kRightUnknown;
    // Rewritten before the LSA is asked, so the caller gets the resolved name even when the answer
    // is kRightUnknown.
    account = resolved->name;
    std::u16string computerBuffer, rightBuffer;
    LSA_UNICODE_STRING computer = InitLsaString(computerBuffer, Trim(GetComputerNameStr()));
    LSA_OBJECT_ATTRIBUTES attributes{};
    LSA_HANDLE policy = nullptr;
    if (LsaOpenPolicy(&computer, &attributes, POLICY_ALL_ACCESS, &policy) != STATUS_SUCCESS) return kRightUnknown;
    LSA_UNICODE_STRING rightName = InitLsaString(rightBuffer, right);
    PVOID buffer = nullptr;
    ULONG count = 0;
    const NTSTATUS status = LsaEnumerateAccountsWithUserRight(policy, &rightName, &buffer, &count);
    // Closed before status is looked at, so the early returns below leave no handle open. The list
    // is separate memory and stays valid until LsaFreeMemory.
    LsaClose(policy);
    if (status == STATUS_NO_MORE_ENTRIES) return kRightNotHeld;
    if (status != STATUS_SUCCESS) return kRightUnknown;
    const auto* holders = static_cast<const LSA_ENUMERATION_INFORMATION*>(buffer);
    bool found = false;
    for (ULONG i = 0; i < count && !found; ++i) found = EqualSid(holders[i].Sid, resolved->sid.data());
    if (LsaFreeMemory(buffer) != STATUS_SUCCESS) return kRightUnknown;
    return found ? kRightHeld : kRightNotHeld;
}

}  // namespace installer
