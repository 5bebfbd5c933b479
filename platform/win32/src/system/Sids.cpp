// SIDs in Windows' binary layout and the accounts they name.
#include "win32/Sids.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "SystemInternal.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

// Converts SIDs between text and binary form and maps them to account names and back. ParseSid
// builds a SidBytes from text, which NewSid or LookupAccountName then copies out at its used
// length; SidText does the reverse from raw bytes. Both account lookups search the list that
// MachineAccounts rebuilds from the fixed table and the current profile on each call, so they
// follow a profile change. The API functions at the end validate first, set the last error on
// failure and hand out malloc memory that LocalFree releases.
constexpr int kMaxSubAuthorities = 15;

// Revision, count, 48-bit authority (big-endian), then the sub-authorities.
struct SidBytes {
    BYTE revision;
    BYTE count;
    BYTE authority[6];
    // Only the first count entries belong to the SID; LengthOf leaves the unused tail out of every
    // copy.
    DWORD sub[kMaxSubAuthorities];
};

// The table comes first in MachineAccounts, so these entries win over a profile account with the
// same name or SID.
const std::vector<win32::KnownAccount>& WellKnown() {
    static const std::vector<win32::KnownAccount> accounts = {
        {"S-1-1-0", "", "Everyone", SidTypeWellKnownGroup},
        {"S-1-3-0", "", "CREATOR OWNER", SidTypeWellKnownGroup},
        {"S-1-5-4", "NT AUTHORITY", "INTERACTIVE", SidTypeWellKnownGroup},
        {"S-1-5-6", "NT AUTHORITY", "SERVICE", SidTypeWellKnownGroup},
        {"S-1-5-11", "NT AUTHORITY", "Authenticated Users", SidTypeWellKnownGroup},
        {"S-1-5-18", "NT AUTHORITY", "SYSTEM", SidTypeWellKnownGroup},
        {"S-1-5-19", "NT AUTHORITY", "LOCAL SERVICE", SidTypeWellKnownGroup},
        {"S-1-5-20", "NT AUTHORITY", "NETWORK SERVICE", SidTypeWellKnownGroup},
        {"S-1-5-32-544", "BUILTIN", "Administrators", SidTypeAlias},
        {"S-1-5-32-545", "BUILTIN", "Users", SidTypeAlias},
        {"S-1-5-32-546", "BUILTIN", "Guests", SidTypeAlias},
        {"S-1-5-32-547", "BUILTIN", "Power Users", SidTypeAlias},
        {"S-1-5-32-551", "BUILTIN", "Backup Operators", SidTypeAlias},
    };
    return accounts;
}

std::vector<win32::KnownAccount> MachineAccounts() {
    std::vector<win32::KnownAccount> all = WellKnown();
    const auto p = CurrentProfile();
    // The same account may appear here twice, for example as process user and as logged-on user.
    // That does no harm, because the lookups return the first match.
    std::vector<win32::Account> users = {p->processUser, p->loggedOnUser};
    if (p->elevationAccount) users.push_back(*p->elevationAccount);
    users.insert(users.end(), p->accounts.begin(), p->accounts.end());
    // An account without a SID is left out, so it can be found neither by SID nor by name.
    for (const auto& user : users)
        if (!user.sid.empty()) all.push_back({user.sid, user.domain, user.name, SidTypeUser});
    return all;
}

// "S-1-5-32-544" gives the numbers 1, 5, 32, 544: revision 1, authority 5 and two sub-authorities,
// so count is 2 and the length 16 bytes. Any malformed part rejects the whole text.
std::optional<SidBytes> ParseSid(const std::string& text) {
    if (text.size() < 2 || (text[0] != 'S' && text[0] != 's') || text[1] != '-') return std::nullopt;
    std::vector<unsigned long long> numbers;
    std::size_t at = 2;
    // The bound includes text.size() so that a trailing dash yields one more, empty part and is
    // rejected.
    while (at <= text.size()) {
        const std::size_t dash = text.find('-', at);
        const std::string part = text.substr(at, dash == std::string::npos ? std::string::npos : dash - at);
        // Fifteen digits are enough for the largest 48-bit authority, 281474976710655, and keep
        // std::stoull from overflowing and throwing.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 15)
            return std::nullopt;
        numbers.push_back(std::stoull(part));
        if (dash == std::string::npos) break;
        at = dash + 1;
    }
    // The size test must come first: with fewer than two numbers, size() - 2 would wrap around and
    // numbers[1] would not exist.
    if (numbers.size() < 2 || numbers[0] != 1 || numbers.size() - 2 > kMaxSubAuthorities || numbers[1] >= (1ull << 48))
        return std::nullopt;
    SidBytes sid{};
    sid.revision = 1;
    sid.count = static_cast<BYTE>(numbers.size() - 2);
    // Most significant byte first: authority 5 is stored as 0, 0, 0, 0, 0, 5.
    for (int i = 0; i < 6; ++i) sid.authority[i] = static_cast<BYTE>(numbers[1] >> (8 * (5 - i)));
    for (std::size_t i = 2; i < numbers.size(); ++i) {
        if (numbers[i] > 0xFFFFFFFFull) return std::nullopt;
        sid.sub[i - 2] = static_cast<DWORD>(numbers[i]);
    }
    return sid;
}

DWORD LengthOf(const SidBytes& sid) { return 8 + 4 * static_cast<DWORD>(sid.count); }

// The struct can be copied as it stands because its first three fields fill exactly 8 bytes,
// leaving no padding before sub. The caller owns the block.
PSID NewSid(const SidBytes& sid) {
    void* memory = std::malloc(LengthOf(sid));
    std::memcpy(memory, &sid, LengthOf(sid));
    return memory;
}

// Looks at the first two bytes only. The caller must still make sure that the memory holds the 8 +
// 4 * count bytes that the count promises.
bool ValidSid(PSID sid) {
    if (!sid) return false;
    const auto* bytes = static_cast<const BYTE*>(sid);
    return bytes[0] == 1 && bytes[1] <= kMaxSubAuthorities;
}

// Accepts null, an empty name or this computer's name, with or without the leading backslashes.
// For another name it sets the last error itself, so callers just return FALSE.
bool LocalSystem(LPCSTR systemName) {
    if (!systemName || !*systemName) return true;
    std::string name = systemName;
    if (name.rfind("\\\\", 0) == 0) name = name.substr(2);
    if (win32::EqualsNoCase(name, CurrentProfile()->computerName)) return true;
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return false;
}

// Copies text into a sized buffer as the lookups do; false when it does not fit.
bool CopySized(const std::string& text, LPSTR buffer, LPDWORD size) {
    if (!size) return false;
    // On failure the size includes the terminator, on success it does not: "SYSTEM" with room for
    // 4 sets 7 and fails, with room for 7 it is copied and sets 6.
    if (!buffer || *size < text.size() + 1) {
        *size = static_cast<DWORD>(text.size() + 1);
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *size = static_cast<DWORD>(text.size());
    return true;
}

}  // namespace

namespace win32 {

// Empty means an invalid SID, since a valid one gives at least "S-1-" and its authority. The
// revision can be fixed text because ValidSid accepts only 1.
std::string SidText(PSID sid) {
    if (!ValidSid(sid)) return {};
    const auto* bytes = static_cast<const BYTE*>(sid);
    unsigned long long authority = 0;
    for (int i = 0; i < 6; ++i) authority = (authority << 8) | bytes[2 + i];
    std::string text = "S-1-" + std::to_string(authority);
    for (int i = 0; i < bytes[1]; ++i) {
        DWORD sub = 0;
        // Copied rather than read through a DWORD pointer, as the caller's bytes may not be
        // aligned.
        std::memcpy(&sub, bytes + 8 + 4 * i, 4);
        text += "-" + std::to_string(sub);
    }
    return text;
}

std::optional<KnownAccount> AccountBySid(const std::string& sid) {
    for (const auto& account : MachineAccounts())
        if (EqualsNoCase(account.sid, sid)) return account;
    return std::nullopt;
}

// A name without a domain matches the first account of that name in any domain; "BUILTIN\Users"
// must match in both parts.
std::optional<KnownAccount> AccountByName(const std::string& accountName) {
    const auto slash = accountName.find('\\');
    const std::string name = slash == std::string::npos ? accountName : accountName.substr(slash + 1);
    for (const auto& account : MachineAccounts()) {
        if (!EqualsNoCase(account.name, name)) continue;
        if (slash == std::string::npos || EqualsNoCase(account.domain, accountName.substr(0, slash))) return account;
    }
    return std::nullopt;
}

}  // namespace win32

BOOL ConvertStringSidToSid(LPCSTR text, PSID* sid) {
    // Parsing comes before any allocation, so a failed call leaves nothing to free and *sid
    // untouched.
    const auto parsed = text ? ParseSid(text) : std::nullopt;
    if (!parsed || !sid) {
        SetLastError(ERROR_INVALID_SID);
        return FALSE;
    }
    *sid = NewSid(*parsed);
    return TRUE;
}

BOOL ConvertSidToStringSid(PSID sid, LPSTR* text) {
    const std::string form = win32::SidText(sid);
    if (form.empty() || !text) {
        SetLastError(ERROR_INVALID_SID);
        return FALSE;
    }
    *text = static_cast<LPSTR>(std::malloc(form.size() + 1));
    std::memcpy(*text, form.c_str(), form.size() + 1);
    return TRUE;
}

// Must stay paired with the std::malloc in NewSid and ConvertSidToStringSid. Null is accepted, and
// the null result means success.
HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}

BOOL IsValidSid(PSID sid) { return ValidSid(sid) ? TRUE : FALSE; }

DWORD GetLengthSid(PSID sid) { return ValidSid(sid) ? 8 + 4 * static_cast<const BYTE*>(sid)[1] : 0; }

BOOL EqualSid(PSID a, PSID b) {
    // The lengths are compared first so that memcmp never reads past the shorter SID. An invalid
    // SID equals nothing, not even itself.
    if (!ValidSid(a) || !ValidSid(b) || GetLengthSid(a) != GetLengthSid(b)) return FALSE;
    return std::memcmp(a, b, GetLengthSid(a)) == 0 ? TRUE : FALSE;
}

BOOL CopySid(DWORD size, PSID destination, PSID source) {
    if (!ValidSid(source) || !destination || size < GetLengthSid(source)) {
        // A null destination with a valid source is reported as a buffer that is too small.
        SetLastError(ValidSid(source) ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_SID);
        return FALSE;
    }
    std::memcpy(destination, source, GetLengthSid(source));
    return TRUE;
}

BOOL LookupAccountSid(LPCSTR systemName, PSID sid, LPSTR name, LPDWORD nameSize, LPSTR domain, LPDWORD domainSize,
                      SID_NAME_USE* use) {
    if (!ValidSid(sid)) {
        SetLastError(ERROR_INVALID_SID);
        return FALSE;
    }
    // Both helpers have already set the last error when they end the call here.
    if (!LocalSystem(systemName) || Failing("LookupAccountSid")) return FALSE;
    const auto account = win32::AccountBySid(win32::SidText(sid));
    if (!account) {
        SetLastError(ERROR_NONE_MAPPED);
        return FALSE;
    }
    // Both copies run before either result is tested, so one call reports both sizes: for
    // BUILTIN\Administrators, 15 and 8. One buffer may therefore be filled although the call
    // fails.
    const bool nameFits = CopySized(account->name, name, nameSize);
    const bool domainFits = CopySized(account->domain, domain, domainSize);
    if (!nameFits || !domainFits) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (use) *use = account->use;
    return TRUE;
}

BOOL LookupAccountName(LPCSTR systemName, LPCSTR accountName, PSID sid, LPDWORD sidSize, LPSTR domain,
                       LPDWORD domainSize, SID_NAME_USE* use) {
    if (!accountName || !sidSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!LocalSystem(systemName) || Failing("LookupAccountName")) return FALSE;
    const auto account = win32::AccountByName(accountName);
    // An account whose SID text does not parse counts as not mapped.
    const auto parsed = account ? ParseSid(account->sid) : std::nullopt;
    if (!parsed) {
        SetLastError(ERROR_NONE_MAPPED);
        return FALSE;
    }
    const DWORD needed = LengthOf(*parsed);
    // Must be decided before *sidSize is overwritten, as it compares the caller's capacity. A null
    // sid asks for the size only.
    const bool sidFits = sid && *sidSize >= needed;
    *sidSize = needed;
    if (sidFits) std::memcpy(sid, &*parsed, needed);
    const bool domainFits = CopySized(account->domain, domain, domainSize);
    if (!sidFits || !domainFits) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (use) *use = account->use;
    return TRUE;
}
