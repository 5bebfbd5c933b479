// "[ORGREATER]" in a registry key condition: "...\Tool\5.2[ORGREATER]" is met by
// the first existing version key from 5.2 upwards (20 majors, minors up to the
// given one + 20). The prefix's existing sub-keys are matched against that candidate
// set, so the cost stays that of one listing whatever the numbers are.
#include <optional>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/CustomConditions.h"
#include "win32/Registry.h"

namespace installer::custom {

namespace {

constexpr int kMajorSpan = 19;
constexpr int kMinorSpan = 20;
constexpr std::size_t kMaxDigits = 18;  // beyond that no candidate is written

// A whole number as the candidates write it (no leading zeros); none for other text.
std::optional<unsigned long long> Canonical(const std::string& text) {
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    return std::stoull(text);
}

unsigned long long LeadingNumber(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        digits += c;
    }
    digits = digits.substr(0, kMaxDigits);
    return digits.empty() ? 0 : std::stoull(digits);
}

// The candidate set of one search.
struct Candidates {
    enum class Form { Whole, MajorPoint, MajorMinor } form = Form::Whole;
    unsigned long long major = 0;  // or the whole number
    unsigned long long minor = 0;
    std::string lead, trail;

    std::string Text(unsigned long long a, unsigned long long b) const {
        switch (form) {
            case Form::Whole: return lead + std::to_string(a) + trail;
            case Form::MajorPoint: return lead + std::to_string(a) + "." + trail;
            default: return lead + std::to_string(a) + "." + std::to_string(b) + trail;
        }
    }
    std::string First() const { return Text(major, minor); }
    std::string Last() const {
        return form == Form::Whole ? Text(major + kMinorSpan, 0) : Text(major + kMajorSpan, minor + kMinorSpan);
    }
    // The order of a sub-key name in the set (major, minor); none outside it.
    std::optional<std::pair<unsigned long long, unsigned long long>> Order(const std::string& name) const {
        if (name.size() < lead.size() + trail.size()) return std::nullopt;
        const std::string upper = UCase(name);
        if (upper.compare(0, lead.size(), UCase(lead)) != 0 ||
            upper.compare(upper.size() - trail.size(), trail.size(), UCase(trail)) != 0)
            return std::nullopt;
        const std::string middle = name.substr(lead.size(), name.size() - lead.size() - trail.size());
        if (form == Form::Whole) {
            const auto n = Canonical(middle);
            if (!n || *n < major || *n > major + kMinorSpan) return std::nullopt;
            return std::make_pair(*n, 0ull);
        }
        const std::size_t point = middle.find('.');
        if (point == std::string::npos) return std::nullopt;
        const auto a = Canonical(middle.substr(0, point));
        if (!a || *a < major || *a > major + kMajorSpan) return std::nullopt;
        if (form == Form::MajorPoint) {
            if (point + 1 != middle.size()) return std::nullopt;
            return std::make_pair(*a, 0ull);
        }
        const auto b = Canonical(middle.substr(point + 1));
        if (!b || *b > minor + kMinorSpan || (*a == major && *b < minor)) return std::nullopt;
        return std::make_pair(*a, *b);
    }
};

Candidates CandidatesOf(const std::string& last) {
    Candidates c;
    std::string rest;
    const std::string number = NumberPart(last, &rest);
    if (const std::size_t at = number.empty() ? std::string::npos : last.find(number); at != std::string::npos) {
        c.lead = last.substr(0, at);
        c.trail = last.substr(at + number.size());
    } else {
        c.lead = rest;
    }
    const std::size_t point = number.find('.');
    if (point == std::string::npos) {
        c.major = LeadingNumber(number);
        return c;
    }
    c.major = LeadingNumber(number.substr(0, point));
    const std::string minor = number.substr(point + 1);
    c.form = minor.empty() ? Candidates::Form::MajorPoint : Candidates::Form::MajorMinor;
    c.minor = LeadingNumber(minor);
    return c;
}

}  // namespace

bool OrGreaterKeyExists(Evaluation& evaluation, HKEY root, const std::string& rootName, const std::string& keyText,
                        const std::string& keyPath) {
    evaluation.Log("[ORGREATER] found for: '" + keyText + "'.");
    const std::size_t marker = UCase(keyPath).find("[ORGREATER]");
    const std::string before = Trim(keyPath.substr(0, marker));
    const std::string tail = Trim(keyPath.substr(marker + 11));
    const std::size_t slash = before.rfind('\\');
    const std::string prefix = slash == std::string::npos ? "" : before.substr(0, slash + 1);
    const Candidates candidates = CandidatesOf(before.substr(prefix.size()));

    std::optional<std::pair<unsigned long long, unsigned long long>> best;
    std::string found;
    HKEY parent = nullptr;
    const std::string parentPath = prefix.empty() ? "" : prefix.substr(0, prefix.size() - 1);
    if (RegOpenKeyEx(root, parentPath.c_str(), 0, Globals.RegistryReadMask, &parent) == ERROR_SUCCESS) {
        char name[256];
        for (DWORD i = 0; RegEnumKey(parent, i, name, sizeof name) == ERROR_SUCCESS; ++i) {
            const auto order = candidates.Order(name);
            if (!order || (best && *best <= *order)) continue;
            if (!RegKeyExists(root, prefix + name + tail)) continue;
            best = order;
            found = prefix + candidates.Text(order->first, order->second) + tail;
        }
        RegCloseKey(parent);
    }
    const std::string first = prefix + candidates.First() + tail;
    if (found != first) {
        evaluation.Log("Checking possible key: '" + rootName + "\\" + first + "'. The key does not exist.");
        evaluation.Log("Now checking up to: '" + rootName + "\\" + prefix + candidates.Last() + tail + "'.");
    }
    if (best) evaluation.Log("Checking possible key: '" + rootName + "\\" + found + "'. The key DOES exist.");
    return best.has_value();
}

}  // namespace installer::custom
