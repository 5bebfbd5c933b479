#pragma once
// The arithmetic of the hardware checks, apart from the system: byte counts scaled
// into a unit and cut, the nominal memory sizes, requirement texts in bytes and the
// megahertz of a gigahertz requirement.

#include <optional>
#include <string>

namespace installer {

// An amount as the checks show it: a number counted in a unit.
struct Amount {
    double value = 0;
    int unit = 0;  // 0 B, 1 K, 2 M, 3 G
};

double AmountBytes(const Amount& amount);
// bytes in the largest unit below them (G at most), held with four decimals, cut to
// decimals.
Amount ScaledAmount(unsigned long long bytes, int decimals);
// Memory: whole numbers in B, K and M, two decimals in G.
Amount MemoryAmount(unsigned long long bytes);
// A total memory moved to the nominal size it lies near (32M, 1G, 4G ...).
Amount SnappedMemory(Amount total);
// "1.5G": the number without grouping or trailing zeros, the separator given, the unit.
std::string AmountText(const Amount& amount, const std::string& decimalSeparator);

// The requirement in bytes: the number before the first of B, K, M, G (1024 per
// step, "512MB" is megabytes), read with "." as decimal point; none without a unit.
std::optional<double> RequirementBytes(const std::string& upperRequirement);
// The megahertz of a gigahertz number ("3.3" gives "3300", "2.4555" gives "2455.5"):
// exact to a thousandth of a megahertz, without trailing zeros.
std::string GigahertzAsMegahertz(const std::string& number);

}  // namespace installer
