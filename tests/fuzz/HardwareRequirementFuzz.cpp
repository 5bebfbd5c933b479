// libFuzzer target: the hardware requirement texts of the setup definition and the
// locale text of the registry, as the installer's checks read them.
// Input: any bytes, as a requirement or locale text and (first 8 bytes) as a byte
// count. Checks: no crash; only the text up to the first unit letter counts, and
// without one there is no requirement; gigahertz become megahertz to a thousandth;
// a scaled amount is the count cut (never more than held to four decimals, never a
// hundredth of its unit less); snapping is idempotent and moves a total by at most
// its nominal band; texts end in their unit letter; a locale text reads as a number
// exactly when it is hexadecimal digits (blanks aside) not all zero.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "installer/common/VbText.h"
#include "installer/settings/HardwareAmounts.h"
#include "installer/settings/LocaleNumber.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "hardware requirement: %s\n", what);
        std::abort();
    }
}

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

bool IsLocaleNumber(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c == ' ') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        digits += c;
    }
    // Only the last eight digits survive in 32 bits; all zero reads as no number.
    const std::string kept = digits.size() > 8 ? digits.substr(digits.size() - 8) : digits;
    return !digits.empty() && std::strtoul(kept.c_str(), nullptr, 16) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto bytes = installer::RequirementBytes(text);
    const std::size_t unit = text.find_first_of("BKMG");
    Check(bytes.has_value() == (unit != std::string::npos), "a requirement without a unit");
    if (bytes)
        Check(Same(*bytes, *installer::RequirementBytes(text.substr(0, unit + 1))), "text after the unit counts");

    const double gigahertz = installer::Val(text);
    if (std::fabs(gigahertz) < 1e9) {
        const double megahertz = installer::Val(installer::GigahertzAsMegahertz(text));
        Check(std::fabs(megahertz - gigahertz * 1000) <= 0.0005 + std::fabs(gigahertz) * 1e-9, "wrong megahertz");
    }

    if (size >= 8) {
        unsigned long long count = 0;
        std::memcpy(&count, data, 8);
        for (const int decimals : {0, 2}) {
            const installer::Amount a = installer::ScaledAmount(count, decimals);
            const double unitBytes = std::ldexp(1.0, 10 * a.unit);
            const double x = static_cast<double>(count);
            Check(installer::AmountBytes(a) <= x + 0.0001 * unitBytes + x * 1e-12, "scaled above the count");
            Check(installer::AmountBytes(a) >= x - (decimals ? 0.0101 : 1.0001) * unitBytes - x * 1e-12,
                  "cut too much");
            const std::string shown = installer::AmountText(a, ",");
            Check(!shown.empty() && shown.back() == "BKMG"[a.unit], "text without its unit");
        }
        const installer::Amount total = installer::MemoryAmount(count);
        const installer::Amount snapped = installer::SnappedMemory(total);
        const installer::Amount again = installer::SnappedMemory(snapped);
        Check(again.value == snapped.value && again.unit == snapped.unit, "snapping twice moved it");
        const double moved = std::fabs(installer::AmountBytes(snapped) - installer::AmountBytes(total));
        Check(moved <= std::ldexp(2.0, 20) + 1 || moved <= 0.0101 * std::ldexp(1.0, 30), "snapped too far");
    }

    Check(installer::LocaleNumber(text).has_value() == IsLocaleNumber(text), "locale text read wrongly");
    return 0;
}
