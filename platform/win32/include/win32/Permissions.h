#pragma once
// Permissions of files, folders and registry keys of the emulated machine, as security
// descriptors in their SDDL text form, kept under the root (<root>/system/security:
// one "object <tab> SDDL" line per object whose descriptor is not its default). They are
// recorded, not enforced: what refuses writes is the profile's unwritableFolders and
// the registry's administrator rule.
//
// - Objects: a file or folder by its Windows path (SE_FILE_OBJECT); a registry key
//   (SE_REGISTRY_KEY) as "MACHINE\...", "CURRENT_USER\...", "USERS\...",
//   "CLASSES_ROOT\..." or with the HKEY_ names and their short forms (HKLM, HKCU ...).
//   HKEY_CURRENT_USER is the thread's user's hive, as in the registry calls; the
//   registry's views are not told apart. The object must exist.
// - An object never changed has the default descriptor: owner the user for objects in
//   a user's profile folder or hive, else Administrators (BA); group SYSTEM (SY); full
//   control for SYSTEM, Administrators and the owning user, read and execute for Users;
//   an empty SACL.
// - Changing the DACL needs the object's owner or an elevated administrator; the owner,
//   the group and the SACL an elevated administrator (ERROR_ACCESS_DENIED).
// - Failures: the profile's failingCalls "GetNamedSecurityInfo", "SetNamedSecurityInfo".

#include <optional>
#include <string>

#include "win32/Errors.h"

#define SE_FILE_OBJECT 1
#define SE_REGISTRY_KEY 4

#define OWNER_SECURITY_INFORMATION 0x00000001L
#define GROUP_SECURITY_INFORMATION 0x00000002L
#define DACL_SECURITY_INFORMATION 0x00000004L
#define SACL_SECURITY_INFORMATION 0x00000008L

namespace win32 {

// The four parts of a descriptor's SDDL text, each without its "O:", "G:", "D:", "S:".
struct SecurityDescriptorText {
    std::string owner;  // "BA" or a SID text
    std::string group;
    std::string dacl;  // flags and ACEs: "P(A;OICI;FA;;;SY)(D;;WD;;;WD)"
    std::string sacl;
};

// Empty when the text is not of that form.
std::optional<SecurityDescriptorText> ParseSddl(const std::string& sddl);
// "O:..G:..D:..S:.." with the parts that parts selects.
std::string SddlText(const SecurityDescriptorText& descriptor, DWORD parts);

// The object's descriptor with the parts asked for, in SDDL.
DWORD GetObjectSecurity(const std::string& objectName, int objectType, DWORD parts, std::string* sddl);
// Replaces the parts that parts names with those of sddl.
DWORD SetObjectSecurity(const std::string& objectName, int objectType, DWORD parts, const std::string& sddl);

}  // namespace win32
