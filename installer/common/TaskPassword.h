#pragma once
// A task item's password ("PW:") as the uninstall definition file keeps it: sealed
// with the machine's data-protection key (any administrator who runs the uninstaller
// on this machine opens it; a copy of the file elsewhere does not) and written as hex
// under the key "PWPROTECTED:", so the hidden file never holds the password in the clear.

#include <optional>
#include <string>

namespace installer {

// The sealed password as hex; none when the system cannot seal it.
std::optional<std::string> ProtectTaskPassword(const std::string& password);
// The password again; none for text that is not such a seal or was changed.
std::optional<std::string> UnprotectTaskPassword(const std::string& hex);

// A task item text with each password line replaced by its sealed line (see
// SealTaskPasswordLines); a password that cannot be sealed is left out, and false
// is returned.
bool ProtectTaskItemPasswords(std::string& text);

// The password an item text keeps sealed; none when it keeps none or the seal does not
// open (then a task that needs it cannot be registered).
std::optional<std::string> OpenTaskItemPassword(const std::string& text);

}  // namespace installer
