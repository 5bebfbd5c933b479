#pragma once
// Changing an account's user rights (privileges and logon rights) on this computer
// through the Local Security Authority, and refreshing the security policy so that
// the change takes effect. The install run's rights step and the uninstaller's undo of
// it share these.

#include <cstdint>
#include <string>

namespace installer {

// The Windows spelling of a known right name written in any case; any other name as
// it is.
std::string NormalizeRightName(const std::string& name);

// Adds (add) or removes one right for an account of this computer. account: a SID
// text (looked up first, then used by its domain\name), "domain\name" or a bare name.
// False when the account cannot be resolved, the policy cannot be opened or the LSA
// refuses the change.
bool SetAccountRight(bool add, const std::string& account, const std::string& right);

// Refreshes the user's (forUser) or the computer's security policy, forced when force
// and the system knows the forced refresh (Windows 5.1 and later, except 6.0 without a
// service pack). Non-zero on success.
std::int32_t RefreshSecurityPolicy(bool forUser, bool force);

// This computer's name; the environment's COMPUTERNAME when it cannot be asked.
std::string GetComputerNameText();

// The text of a character buffer up to its first NUL, CR or LF, at most 258 bytes.
std::string AnsiBytesToText(const char* bytes, std::size_t size);

}  // namespace installer
