#pragma once
// The texts of a custom prerequisite's conditions, read without touching the
// computer: a file condition ("C:\x.dll>=1.2"), a registry value's comparison
// (">=5.0 beta") and the version keys an "[ORGREATER]" key stands for.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace installer::custom {

enum class Comparison { None, Equal, AtLeast, AtMost, NotEqual };

// "path", "path=ver", "path>=ver" ("=>" too), "path<=ver" ("=<"), "path!=ver". Of
// the two-character operators the last of >=, <=, =>, =<, != that the text holds
// anywhere wins (at its first place), else the first "="; without any, the whole text
// is the path.
struct FileCondition {
    Comparison comparison = Comparison::None;
    std::string path;
    std::string wanted;  // the version after the operator
};
FileCondition ParseFileCondition(const std::string& text);

// Whether a version order (VersionOrder's result) meets the comparison; None always does.
bool VersionMeets(Comparison comparison, std::int16_t order);

// A registry value's "<IF>" text: ">=x", "=>x", "<=x", "=<x", "!=x", "=x" or "x".
struct ValueCondition {
    Comparison comparison = Comparison::Equal;
    std::string wanted;
};
ValueCondition ParseValueCondition(const std::string& text);

// Equal and NotEqual compare the texts ignoring case. AtLeast and AtMost pass on the
// same text; otherwise both texts' other characters than digits and points must be
// the same (ignoring case) and their numbers compare as versions.
bool ValueMeets(const ValueCondition& condition, const std::string& value);

// Digits and points of text in order, points before the first digit dropped; rest:
// every other character.
std::string NumberPart(const std::string& text, std::string* rest = nullptr);

// The version keys that "...\Tool5.2[ORGREATER]" stands for, from the key's last name
// before the marker ("Tool5.2"): the same text around the number, with majors from the
// given one to 19 above and minors up to 20 above the given one (from the given minor
// in the given major). "5" stands for 5 to 25; "5." for "5." to "24.".
struct OrGreaterCandidates {
    enum class Form { Whole, MajorPoint, MajorMinor } form = Form::Whole;
    unsigned long long major = 0;  // or the whole number
    unsigned long long minor = 0;
    std::string lead, trail;

    [[nodiscard]] std::string Text(unsigned long long a, unsigned long long b) const;
    [[nodiscard]] std::string First() const { return Text(major, minor); }
    [[nodiscard]] std::string Last() const;
    // The (major, minor) of a key name in the set, written as Text writes it; none
    // for any other name.
    [[nodiscard]] std::optional<std::pair<unsigned long long, unsigned long long>> Order(const std::string& name) const;
};
OrGreaterCandidates CandidatesOf(const std::string& lastName);

}  // namespace installer::custom
