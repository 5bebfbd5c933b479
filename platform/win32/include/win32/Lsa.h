#pragma once
// The Local Security Authority's account rights (privileges and logon rights) of the
// emulated machine, kept under the root as plain text (<root>/system/account-rights:
// one "SID <tab> right" line per assignment). A machine that never changed them has
// Windows 7's default assignments for the BUILTIN groups and service accounts.
//
// - A policy opens with POLICY_LOOKUP_NAMES for anyone; any further access needs an
//   elevated administrator (the thread's token): else STATUS_ACCESS_DENIED.
// - Enumerating needs POLICY_VIEW_LOCAL_INFORMATION, adding POLICY_CREATE_ACCOUNT,
//   removing POLICY_LOOKUP_NAMES. A right that Windows does not know gives
//   STATUS_NO_SUCH_PRIVILEGE.
// - Failures: the profile's failingCalls entry of an Lsa function is the NTSTATUS it
//   returns.
// - Buffers the functions return are freed with LsaFreeMemory.

#include <string>
#include <utility>
#include <vector>

#include "win32/Sids.h"

using NTSTATUS = LONG;
using LSA_HANDLE = PVOID;
using PLSA_HANDLE = LSA_HANDLE*;
using WCHAR = char16_t;
using PWSTR = WCHAR*;
using BOOLEAN = BYTE;
using ACCESS_MASK = DWORD;
using PULONG = ULONG*;

struct LSA_UNICODE_STRING {
    USHORT Length;         // bytes, without a terminating zero
    USHORT MaximumLength;  // bytes
    PWSTR Buffer;
};
using PLSA_UNICODE_STRING = LSA_UNICODE_STRING*;

struct LSA_OBJECT_ATTRIBUTES {
    ULONG Length;
    HANDLE RootDirectory;
    PLSA_UNICODE_STRING ObjectName;
    ULONG Attributes;
    PVOID SecurityDescriptor;
    PVOID SecurityQualityOfService;
};
using PLSA_OBJECT_ATTRIBUTES = LSA_OBJECT_ATTRIBUTES*;

struct LSA_ENUMERATION_INFORMATION {
    PSID Sid;
};

#define STATUS_SUCCESS (static_cast<NTSTATUS>(0x00000000L))
#define STATUS_NO_MORE_ENTRIES (static_cast<NTSTATUS>(0x8000001AL))
#define STATUS_UNSUCCESSFUL (static_cast<NTSTATUS>(0xC0000001L))
#define STATUS_INVALID_HANDLE (static_cast<NTSTATUS>(0xC0000008L))
#define STATUS_INVALID_PARAMETER (static_cast<NTSTATUS>(0xC000000DL))
#define STATUS_ACCESS_DENIED (static_cast<NTSTATUS>(0xC0000022L))
#define STATUS_OBJECT_NAME_NOT_FOUND (static_cast<NTSTATUS>(0xC0000034L))
#define STATUS_NO_SUCH_PRIVILEGE (static_cast<NTSTATUS>(0xC0000060L))
#define STATUS_INVALID_SID (static_cast<NTSTATUS>(0xC0000078L))
#define RPC_NT_SERVER_UNAVAILABLE (static_cast<NTSTATUS>(0xC0020017L))
#define ERROR_NO_SUCH_PRIVILEGE 1313L

#define POLICY_VIEW_LOCAL_INFORMATION 0x00000001L
#define POLICY_CREATE_ACCOUNT 0x00000010L
#define POLICY_LOOKUP_NAMES 0x00000800L
#define POLICY_ALL_ACCESS 0x000F0FFFL

#define RP_FORCE 1

// systemName: null, empty or this computer's name.
NTSTATUS LsaOpenPolicy(PLSA_UNICODE_STRING systemName, PLSA_OBJECT_ATTRIBUTES attributes, ACCESS_MASK access,
                       PLSA_HANDLE policy);
NTSTATUS LsaClose(LSA_HANDLE policy);
// The holders of a right: an array of LSA_ENUMERATION_INFORMATION (LsaFreeMemory);
// STATUS_NO_MORE_ENTRIES when nobody holds it.
NTSTATUS LsaEnumerateAccountsWithUserRight(LSA_HANDLE policy, PLSA_UNICODE_STRING right, PVOID* buffer, PULONG count);
// An account's rights; STATUS_OBJECT_NAME_NOT_FOUND when it holds none.
NTSTATUS LsaEnumerateAccountRights(LSA_HANDLE policy, PSID account, PLSA_UNICODE_STRING* rights, PULONG count);
NTSTATUS LsaAddAccountRights(LSA_HANDLE policy, PSID account, PLSA_UNICODE_STRING rights, ULONG count);
NTSTATUS LsaRemoveAccountRights(LSA_HANDLE policy, PSID account, BOOLEAN allRights, PLSA_UNICODE_STRING rights,
                                ULONG count);
NTSTATUS LsaFreeMemory(PVOID buffer);
ULONG LsaNtStatusToWinError(NTSTATUS status);

// Policy refreshes are only recorded, under the root (win32::PolicyRefreshes), so a
// program's refreshes are seen by the process that started it.
BOOL RefreshPolicy(BOOL machine);
BOOL RefreshPolicyEx(BOOL machine, DWORD options);

namespace win32 {

// Every assignment as (SID text, right name), in the store's order.
std::vector<std::pair<std::string, std::string>> AccountRightAssignments();

struct PolicyRefresh {
    bool machine = false;
    bool forced = false;
};
std::vector<PolicyRefresh> PolicyRefreshes();

// LSA_UNICODE_STRING of ANSI text and back (the text's buffer lives in holder).
LSA_UNICODE_STRING MakeLsaString(const std::string& text, std::u16string& holder);
std::string LsaStringText(const LSA_UNICODE_STRING& text);

}  // namespace win32
