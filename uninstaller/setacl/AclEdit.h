#pragma once
// A DACL in its SDDL text form ("P(A;OICI;FA;;;SY)(D;;FW;;;S-1-5-21-1)") changed by one
// ACE of the helper's command line: set replaces the trustee's own ACEs with an allow
// ACE, grant adds an allow ACE, deny puts a deny ACE in front of the allow ACEs, revoke
// removes the trustee's own ACEs. Inherited ACEs (flag "ID") are left as they are.
// Trustees compare by SID, whether written as a SID or as an SDDL alias ("BA").

#include <optional>
#include <string>

#include "uninstaller/setacl/SetAclOptions.h"

namespace setacl {

// The access rights of a permission word for the kind of object, in SDDL ("FA",
// "0x1301bf", "KR"); none for a word the kind does not know (registry keys know full,
// read and write).
std::optional<std::string> PermissionRights(const std::string& permission, ObjectType type);

// The ACE's inheritance flags: a folder's "OICI" ("CI" for list_folder), a key's "CI",
// a file's none.
std::string InheritanceFlags(const std::string& permission, ObjectType type, bool container);

// The DACL with the ACE applied; none when the DACL text cannot be read.
// sid: the trustee's SID text; rights and flags as above.
std::optional<std::string> ApplyAce(const std::string& dacl, AceMode mode, const std::string& sid,
                                    const std::string& rights, const std::string& flags);

// The parts an SDDL text holds ("O:", "G:", "D:", "S:" outside an ACE).
DescriptorParts PartsOfSddl(const std::string& sddl);

}  // namespace setacl
