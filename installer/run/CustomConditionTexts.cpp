/*
 * Splits condition texts into an operator and an operand, decides whether a value or a version
 * order meets them, and turns a version key name into a range of names. ParseFileCondition only
 * splits; its caller orders the versions and hands the order to VersionMeets.
 * ParseValueCondition's result goes to ValueMeets, which compares the texts first and falls back
 * to versions through NumberPart and VersionMeets. CandidatesOf fills the range that Text writes
 * out and Order reads back, so those two must agree on the spelling. The functions keep no state
 * between calls.
 */
#include "installer/run/CustomConditionTexts.h"

#include "installer/common/VbText.h"
#include "installer/common/VersionOrder.h"

namespace installer::custom {

namespace {

constexpr unsigned long long kMajorSpan = 19;
// Also the span of the Whole form, whose number is held in major.
constexpr unsigned long long kMinorSpan = 20;
// A given number keeps its first 18 digits; the candidates above it have at most 19,
// which an unsigned 64-bit number holds.
constexpr std::size_t kMaxGivenDigits = 18;
constexpr std::size_t kMaxCandidateDigits = 19;

// A whole number as the candidates write it (no leading zeros); none for other text.
std::optional<unsigned long long> Canonical(const std::string& text) {
    // The two length checks keep std::stoull from throwing, on empty text and on a number too
    // large for 64 bits.
    if (text.empty() || text.size() > kMaxCandidateDigits) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Text never writes "05", so taking it would make two key names stand for the same number; "0"
    // itself passes.
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    return std::stoull(text);
}

// Stops at the first other character, so the minor text "2.3" of "5.2.3" gives 2; without a
// leading digit the result is 0.
unsigned long long LeadingNumber(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        digits += c;
    }
    digits = digits.substr(0, kMaxGivenDigits);
    return digits.empty() ? 0 : std::stoull(digits);
}

}  // namespace

FileCondition ParseFileCondition(const std::string& text) {
    struct Operator {
        const char* text;
        Comparison comparison;
    };
    static constexpr Operator kOperators[] = {{">=", Comparison::AtLeast},
                                              {"<=", Comparison::AtMost},
                                              {"=>", Comparison::AtLeast},
                                              {"=<", Comparison::AtMost},
                                              {"!=", Comparison::NotEqual}};
    FileCondition parsed;
    std::size_t at = std::string::npos, length = 0;
    // No break: a later table entry overrides an earlier one, so the table's order matters.
    // "x=>=2" holds ">=" at 2 and "=>" at 1; "=>" wins and leaves "x" as the path and "=2" as
    // wanted.
    for (const Operator& o : kOperators)
        if (const std::size_t found = text.find(o.text); found != std::string::npos) {
            parsed.comparison = o.comparison;
            at = found;
            length = 2;
        }
    // Tried last because each two-character operator holds a "=" itself.
    if (parsed.comparison == Comparison::None)
        if (const std::size_t found = text.find('='); found != std::string::npos) {
            parsed.comparison = Comparison::Equal;
            at = found;
            length = 1;
        }
    if (parsed.comparison == Comparison::None) {
        parsed.path = text;
        return parsed;
    }
    parsed.path = text.substr(0, at);
    parsed.wanted = text.substr(at + length);
    return parsed;
}

// The order is that of the found version against the wanted one, so callers must pass the found
// version to VersionOrder first.
bool VersionMeets(Comparison comparison, std::int16_t order) {
    switch (comparison) {
        case Comparison::Equal: return order == kVersionsEqual;
        case Comparison::AtLeast: return order == kFirstNewer || order == kVersionsEqual;
        case Comparison::AtMost: return order == kFirstOlder || order == kVersionsEqual;
        case Comparison::NotEqual: return order != kVersionsEqual;
        default: return true;
    }
}

ValueCondition ParseValueCondition(const std::string& c) {
    if (c.size() < 2) return {Comparison::Equal, c == "=" ? "" : c};
    const std::string start = c.substr(0, 2);
    // The two-character operators come before the single "=", or "=>5" would ask for the text
    // ">5".
    if (start == ">=" || start == "=>") return {Comparison::AtLeast, c.substr(2)};
    if (start == "<=" || start == "=<") return {Comparison::AtMost, c.substr(2)};
    if (start == "!=") return {Comparison::NotEqual, c.substr(2)};
    if (c[0] == '=') return {Comparison::Equal, c.substr(1)};
    return {Comparison::Equal, c};
}

bool ValueMeets(const ValueCondition& condition, const std::string& value) {
    const bool same = UCase(value) == UCase(condition.wanted);
    if (condition.comparison == Comparison::Equal) return same;
    if (condition.comparison == Comparison::NotEqual) return !same;
    if (same) return true;
    std::string valueRest, wantedRest;
    const std::string valueNumber = NumberPart(value, &valueRest);
    const std::string wantedNumber = NumberPart(condition.wanted, &wantedRest);
    // Numbers are compared only between texts of the same make: "5.2 beta" can meet ">=5.0 beta",
    // while a plain "5.2" fails it.
    if (valueRest.empty() != wantedRest.empty()) return false;
    if (!valueRest.empty() && UCase(valueRest) != UCase(wantedRest)) return false;
    const std::int16_t order =
        valueRest.empty() ? VersionOrder(value, condition.wanted) : VersionOrder(valueNumber, wantedNumber);
    return VersionMeets(condition.comparison, order);
}

// Digits on both sides of other text run together: "5.2b3" gives "5.23" and the rest "b". rest is
// appended to, so callers pass an empty string.
std::string NumberPart(const std::string& text, std::string* rest) {
    std::string number;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit || (c == '.' && !number.empty()))
            number += c;
        else if (c != '.' && rest)
            *rest += c;
    }
    return number;
}

std::string OrGreaterCandidates::Text(unsigned long long a, unsigned long long b) const {
    switch (form) {
        case Form::Whole: return lead + std::to_string(a) + trail;
        case Form::MajorPoint: return lead + std::to_string(a) + "." + trail;
        default: return lead + std::to_string(a) + "." + std::to_string(b) + trail;
    }
}

std::string OrGreaterCandidates::Last() const {
    return form == Form::Whole ? Text(major + kMinorSpan, 0) : Text(major + kMajorSpan, minor + kMinorSpan);
}

std::optional<std::pair<unsigned long long, unsigned long long>> OrGreaterCandidates::Order(
    const std::string& name) const {
    // Keeps lead and trail from overlapping in a short name, and the lengths subtracted below from
    // going under zero.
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
    // minor is a lower bound in the given major only: for "5.2" the name "5.1" is out, "6.0" is in
    // and "6.23" is out.
    if (!b || *b > minor + kMinorSpan || (*a == major && *b < minor)) return std::nullopt;
    return std::make_pair(*a, *b);
}

OrGreaterCandidates CandidatesOf(const std::string& last) {
    OrGreaterCandidates c;
    std::string rest;
    const std::string number = NumberPart(last, &rest);
    // Without digits the name becomes lead and the number is 0: "Tool" stands for "Tool0" to
    // "Tool20".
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
    c.form = minor.empty() ? OrGreaterCandidates::Form::MajorPoint : OrGreaterCandidates::Form::MajorMinor;
    c.minor = LeadingNumber(minor);
    return c;
}

}  // namespace installer::custom
