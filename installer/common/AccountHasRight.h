#pragma once
// Whether an account or group of this computer holds a user right (a privilege or a
// logon right), asked of the Local Security Authority. The installer and the
// uninstaller share it.

#include <cstdint>
#include <string>

#include "win32/Lsa.h"

namespace installer {

constexpr std::int16_t kRightNotHeld = 0;
constexpr std::int16_t kRightHeld = 1;
constexpr std::int16_t kRightUnknown = 2;

// account: a SID text ("S-1-5-32-544"), "domain\name" or a bare name (as Windows
// resolves it: well-known and BUILTIN names first, then this computer's accounts).
// The holders are compared by SID, so a group or a domain account given by its bare
// name is found. 2 when the account cannot be resolved or the LSA cannot be asked.
// A resolved account is rewritten to "domain\name" (a well-known account without a
// domain, such as Everyone, to its bare name).
std::int16_t AccountHasRight(std::string& account, const std::string& right);

// This computer's name; "" when it cannot be read.
std::string GetComputerNameStr();

// An LSA string over text (its buffer holds the UTF-16 code units, kept by the caller).
LSA_UNICODE_STRING InitLsaString(std::u16string& buffer, const std::string& text);

}  // namespace installer
