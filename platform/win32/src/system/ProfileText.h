#pragma once
// The profile as text, so that a program started on the emulated machine sees the
// same machine as its parent.

#include <string>

#include "win32/SystemProfile.h"

namespace win32::system {

std::string ProfileToText(const SystemProfile& profile);
// Unknown lines are skipped; missing ones keep StandardProfile's values.
SystemProfile ProfileFromText(const std::string& text);

}  // namespace win32::system
