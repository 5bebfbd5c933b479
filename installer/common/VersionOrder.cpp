/*
 * Orders two version texts by splitting each into four parts and comparing these from the left,
 * where the first difference decides. Parts are compared as digit strings and are not converted,
 * so large numbers cannot overflow.
 */
#include "installer/common/VersionOrder.h"

#include <cctype>

#include "installer/common/VbText.h"

namespace installer {

namespace {

int CompareNumbers(const std::string& a, const std::string& b) {
    // Without leading zeros the longer string is the larger number: "10" beats "9" by length,
    // while "19" and "17" are settled as text.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

VersionParts SplitVersion(std::string text) {
    if (text.find('.') == std::string::npos) text += ".0";
    VersionParts parts;
    const std::size_t last = text.rfind('.');
    std::size_t start = 0;
    for (int index = 0; index < 3; ++index) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string::npos || dot > last) break;
        parts[index] = Trim(text.substr(start, dot - start));
        // A leading dot gives "0" here, or the tail below would take the first part: ".5" reads 0,
        // 5.
        if (index == 0 && parts[0].empty()) parts[0] = "0";
        start = dot + 1;
    }
    const std::string tail = Trim(text.substr(last + 1));
    // "1.2" has only "1" in front of its last dot, so the tail "2" becomes the second part.
    for (std::string& part : parts)
        if (part.empty()) {
            part = tail;
            break;
        }
    return parts;
}

std::string VersionPartDigits(const std::string& part) {
    std::size_t end = 0;
    while (end < part.size() && std::isdigit(static_cast<unsigned char>(part[end]))) ++end;
    std::size_t start = 0;
    while (start < end && part[start] == '0') ++start;
    return part.substr(start, end - start);
}

std::int16_t VersionOrder(const std::string& first, const std::string& second) {
    const VersionParts a = SplitVersion(first);
    const VersionParts b = SplitVersion(second);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int order = CompareNumbers(VersionPartDigits(a[i]), VersionPartDigits(b[i]));
        if (order != 0) return order > 0 ? kFirstNewer : kFirstOlder;
    }
    return kVersionsEqual;
}

}  // namespace installer
