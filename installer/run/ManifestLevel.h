#pragma once
// The execution level a program asks for in its manifest: a manifest file beside it
// first, else the manifest it carries (resource RT_MANIFEST 1, 1 to 64,000 bytes).

#include <string>

namespace installer {

// "asInvoker", "highestAvailable", "requireAdministrator" or "" (none found or
// unreadable).
std::string GetManifestExecutionLevel(const std::string& program);

}  // namespace installer
