#pragma once
// Comparing two version texts ("6.1.7601.17514") as VersionOrder does, with the
// compared numbers in the install log on request.

#include <cstdint>
#include <string>

#include "installer/common/VersionOrder.h"

namespace installer {

// VersionOrder(first, second). Unless quiet, the two joined numbers are logged
// (" - Source version compare: ", " - Target version compare: ").
std::int16_t CompareVersions(const std::string& first, const std::string& second, bool quiet);

}  // namespace installer
