#pragma once
// Security identifiers and account names of the emulated machine. The accounts are
// the profile's (process user, logged-on user, elevation account, further accounts)
// and the well-known ones (Everyone, the BUILTIN groups, SYSTEM and the service
// accounts), with Windows 7's English names. A PSID points to a SID in Windows'
// binary layout; the ones the layer hands out are freed with LocalFree.

#include <optional>
#include <string>

#include "win32/Errors.h"

using PSID = void*;
using HLOCAL = void*;

enum SID_NAME_USE {
    SidTypeUser = 1,
    SidTypeGroup,
    SidTypeDomain,
    SidTypeAlias,
    SidTypeWellKnownGroup,
    SidTypeDeletedAccount,
    SidTypeInvalid,
    SidTypeUnknown,
    SidTypeComputer,
    SidTypeLabel,
};

#define SECURITY_MAX_SID_SIZE 68
#define ERROR_NONE_MAPPED 1332L
#define ERROR_INVALID_SID 1337L
#define RPC_S_SERVER_UNAVAILABLE 1722L

// "S-1-5-32-544" -> a SID (LocalFree); ERROR_INVALID_SID for a malformed text.
BOOL ConvertStringSidToSid(LPCSTR text, PSID* sid);
BOOL ConvertSidToStringSid(PSID sid, LPSTR* text);  // the text: LocalFree
HLOCAL LocalFree(HLOCAL memory);                    // the layer's allocations; null
BOOL IsValidSid(PSID sid);
DWORD GetLengthSid(PSID sid);
BOOL EqualSid(PSID a, PSID b);
BOOL CopySid(DWORD size, PSID destination, PSID source);

// systemName: null, "" or this computer's name (with or without "\\"); another
// computer: RPC_S_SERVER_UNAVAILABLE. Sizes count characters with the zero on the way
// in, without it on success, with it when too small (ERROR_INSUFFICIENT_BUFFER).
// A well-known account without a domain (Everyone) has an empty domain.
BOOL LookupAccountSid(LPCSTR systemName, PSID sid, LPSTR name, LPDWORD nameSize, LPSTR domain, LPDWORD domainSize,
                      SID_NAME_USE* use);
// accountName: "domain\name" or a bare name (well-known and BUILTIN names first, then
// the machine's accounts). ERROR_NONE_MAPPED when unknown.
BOOL LookupAccountName(LPCSTR systemName, LPCSTR accountName, PSID sid, LPDWORD sidSize, LPSTR domain,
                       LPDWORD domainSize, SID_NAME_USE* use);

namespace win32 {

struct KnownAccount {
    std::string sid;     // "S-1-5-32-544"
    std::string domain;  // "BUILTIN"; the computer name for local users; "" for Everyone
    std::string name;    // "Administrators"
    SID_NAME_USE use = SidTypeUser;
};

std::optional<KnownAccount> AccountBySid(const std::string& sid);
std::optional<KnownAccount> AccountByName(const std::string& accountName);

// The text form of a binary SID; empty when it is not a valid one.
std::string SidText(PSID sid);

}  // namespace win32
