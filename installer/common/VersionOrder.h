#pragma once
// The order of two version texts ("6.1.7601.17514") without any logging: the part of
// CompareVersions that needs nothing but the texts. The results keep the installer's
// numbering: kVersionsEqual, kFirstNewer, kFirstOlder.

#include <array>
#include <cstdint>
#include <string>

namespace installer {

constexpr std::int16_t kVersionsEqual = -1;
constexpr std::int16_t kFirstNewer = 1;
constexpr std::int16_t kFirstOlder = 0;

using VersionParts = std::array<std::string, 4>;

// Up to four parts split at ".": the first three texts between dots, and the text
// after the last dot in the first empty part (so 1.2.3.4.5 reads 1, 2, 3, 5); a text
// without "." reads as text ".0".
VersionParts SplitVersion(std::string text);

// A part's leading digits without leading zeros ("" for none or zero).
std::string VersionPartDigits(const std::string& part);

// Parts compared one by one as whole numbers of their leading digits (empty counts
// 0), so no length of number loses precision.
std::int16_t VersionOrder(const std::string& first, const std::string& second);

}  // namespace installer
