#pragma once
// The account words that the rights and permission items may use in place of an
// account name, and who "CURRENT USER" is.

#include <string>

namespace installer {

// "ADMINISTRATORS", "USERS", "EVERYONE", "AUTHENTICATED USERS", "GUESTS" and
// "POWER USERS" (any case, outer blanks ignored) give their SID text; any other text "".
std::string WellKnownAccountSid(const std::string& account);

// Whether the account is the word "CURRENT USER" (any case, outer blanks ignored).
bool IsCurrentUserWord(const std::string& account);

// The user "CURRENT USER" means: the logged-on user in an impersonation install that
// knows him, else the installer's own account.
std::string CurrentUserAccount();

// The account an item names: the SID of a well-known word, the current user for
// "CURRENT USER", else the text as written.
std::string ItemAccount(const std::string& account);

}  // namespace installer
