/*
 * Turns byte counts into amounts with a unit, moves memory sizes to nominal ones and reads
 * requirement texts back into bytes or megahertz. An Amount carries its unit as a power of 1024,
 * which lets AmountBytes undo the scaling and AmountText pick the letter. Cutting and snapping
 * change the value itself, so a comparison made afterwards works with the adjusted figure and not
 * with the raw count.
 */
#include "installer/settings/HardwareAmounts.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>

#include "installer/common/VbText.h"

namespace installer {

namespace {

// A letter's position is its unit number, both when writing an amount and when reading a
// requirement, so the order must stay.
constexpr char kUnits[] = "BKMG";

double UnitBytes(int unit) { return std::ldexp(1.0, 10 * unit); }

// The extra 1e-9 lets values exactly on the edge count as near despite binary rounding.
bool Near(double value, double nominal, double below, double above) {
    return value >= nominal - below - 1e-9 && value <= nominal + above + 1e-9;
}

}  // namespace

double AmountBytes(const Amount& amount) { return amount.value * UnitBytes(amount.unit); }

Amount ScaledAmount(unsigned long long bytes, int decimals) {
    Amount a;
    while (a.unit < 3 && static_cast<double>(bytes) >= UnitBytes(a.unit + 1)) ++a.unit;
    // Rounding to four decimals comes first, then the cut. The 1e-9 makes up for products that
    // fall just short: 1.15 * 100 is slightly below 115 in binary and would otherwise be cut to
    // 1.14.
    const double held = std::round(static_cast<double>(bytes) / UnitBytes(a.unit) * 1e4) / 1e4;
    const double scale = std::pow(10.0, decimals);
    a.value = std::floor(held * scale + 1e-9) / scale;
    return a;
}

Amount MemoryAmount(unsigned long long bytes) {
    const Amount whole = ScaledAmount(bytes, 0);
    // The first scaling only settles the unit; gigabytes are scaled again from the bytes, since
    // the whole number has already lost its decimals.
    return whole.unit == 3 ? ScaledAmount(bytes, 2) : whole;
}

Amount SnappedMemory(Amount total) {
    if (total.unit == 2) {
        for (const double nominal : {32.0, 64.0, 96.0, 128.0, 256.0, 512.0, 768.0})
            if (Near(total.value, nominal, 2, 2)) return {nominal, 2};
        // 1022M and 1023M count as 1G; other sizes between the listed ones stay as measured.
        return total.value >= 1022 ? Amount{1, 3} : total;
    }
    if (total.unit != 3) return total;
    // 4G is snapped from below only: 3.99 becomes 4, while 4.01 stays, which is why the loop below
    // leaves out 4.
    if (Near(total.value, 4, 0.01, 0)) return {4, 3};
    for (const auto& [from, to, step] : {std::tuple{1.5, 16.0, 0.5}, std::tuple{17.0, 32.0, 1.0},
                                         std::tuple{34.0, 100.0, 2.0}, std::tuple{112.0, 256.0, 16.0}})
        for (double v = from; v <= to + 1e-9; v += step)
            if (v != 4 && Near(total.value, v, 0.01, 0.01)) return {v, 3};
    return total;
}

std::string AmountText(const Amount& amount, const std::string& decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", amount.value);
    // The four decimals guarantee a point in the text, which stops this loop: "512.0000" becomes
    // "512." and then "512". Without a point the zeros of "100" would go too.
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
    return text + kUnits[amount.unit];
}

std::optional<double> RequirementBytes(const std::string& upperRequirement) {
    const std::size_t at = upperRequirement.find_first_of(kUnits);
    if (at == std::string::npos) return std::nullopt;
    const int unit = static_cast<int>(std::string_view(kUnits).find(upperRequirement[at]));
    return Val(Trim(upperRequirement.substr(0, at))) * UnitBytes(unit);
}

std::string GigahertzAsMegahertz(const std::string& number) {
    const double thousandths = std::round(Val(number) * 1e6);
    // Within this limit the value fits a long long and a double still holds whole numbers exactly.
    if (!std::isfinite(thousandths) || std::fabs(thousandths) > 9e15) return "0";
    const long long whole = static_cast<long long>(thousandths);
    std::string text = std::to_string(whole / 1000);
    // Integer division turns -500 thousandths into 0 and loses the sign, so it is put back here:
    // "-0", later "-0.5".
    if (whole < 0 && whole > -1000) text = "-" + text;
    if (const long long fraction = std::llabs(whole % 1000); fraction != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, ".%03lld", fraction);
        text += digits;
        while (text.back() == '0') text.pop_back();
    }
    return text;
}

}  // namespace installer
