#include "installer/common/CompareVersions.h"

#include <array>
#include <cctype>

#include "installer/common/InstallLog.h"
#include "installer/common/VbText.h"

namespace installer {

namespace {

using Parts = std::array<std::string, 4>;

Parts Split(std::string text) {
    if (text.find('.') == std::string::npos) text += ".0";
    Parts parts;
    const std::size_t last = text.rfind('.');
    std::size_t start = 0;
    for (int index = 0; index < 3; ++index) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string::npos || dot > last) break;
        parts[index] = Trim(text.substr(start, dot - start));
        if (index == 0 && parts[0].empty()) parts[0] = "0";
        start = dot + 1;
    }
    const std::string tail = Trim(text.substr(last + 1));
    for (std::string& part : parts)
        if (part.empty()) {
            part = tail;
            break;
        }
    return parts;
}

// The part's leading digits without leading zeros ("" for none or zero).
std::string Digits(const std::string& part) {
    std::size_t end = 0;
    while (end < part.size() && std::isdigit(static_cast<unsigned char>(part[end]))) ++end;
    std::size_t start = 0;
    while (start < end && part[start] == '0') ++start;
    return part.substr(start, end - start);
}

int CompareNumbers(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// The parts padded pairwise and joined, as the log shows the compared number.
std::string Joined(const Parts& own, const Parts& other) {
    std::string joined;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const std::size_t width = std::max(own[i].size(), other[i].size());
        joined += std::string(width - own[i].size(), '0') + own[i];
    }
    const std::string digits = Digits(joined);
    return digits.empty() ? "0" : digits;
}

}  // namespace

std::int16_t CompareVersions(const std::string& first, const std::string& second, bool quiet) {
    const Parts a = Split(first);
    const Parts b = Split(second);
    if (!quiet) {
        LogStep(" - Source version compare: " + Joined(a, b));
        LogStep(" - Target version compare: " + Joined(b, a));
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int order = CompareNumbers(Digits(a[i]), Digits(b[i]));
        if (order != 0) return order > 0 ? kFirstNewer : kFirstOlder;
    }
    return kVersionsEqual;
}

}  // namespace installer
