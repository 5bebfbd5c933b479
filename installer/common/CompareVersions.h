#pragma once
// Comparing two version texts ("6.1.7601.17514"). The results keep the installer's
// numbering: kVersionsEqual, kFirstNewer, kFirstOlder.

#include <cstdint>
#include <string>

namespace installer {

constexpr std::int16_t kVersionsEqual = -1;
constexpr std::int16_t kFirstNewer = 1;
constexpr std::int16_t kFirstOlder = 0;

// Up to four parts split at ".": the first three texts between dots, and the text
// after the last dot in the first empty part (so 1.2.3.4.5 reads 1, 2, 3, 5); a text
// without "." reads as text ".0". Parts are compared one by one as whole numbers of
// their leading digits (empty counts 0), so no length of number loses precision.
// Unless quiet, the two joined numbers are logged (" - Source version compare: ",
// " - Target version compare: ").
std::int16_t CompareVersions(const std::string& first, const std::string& second, bool quiet);

}  // namespace installer
