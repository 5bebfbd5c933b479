// libFuzzer target: the condition texts of a custom prerequisite (a file condition,
// a registry value's comparison, the key name before "[ORGREATER]").
// Input: any bytes; the first byte's low bits pick a split of the rest into a value
// and a wanted text. Checks: no crash; a file condition falls apart into its path, an
// operator spelled for its comparison and the wanted version, which join to the text,
// and it has an operator exactly when the text holds "="; a value meets ">=w" exactly
// when w meets "<=value", "!=" is the opposite of "=", and a text meets every
// comparison with itself (any case); every version key the [ORGREATER] set writes
// reads back as its own major and minor, the first is the given version and keys just
// outside the set are not in it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "installer/common/VbText.h"
#include "installer/run/CustomConditionTexts.h"

namespace {

using installer::custom::Comparison;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "condition text: %s\n", what);
        std::abort();
    }
}

bool SpelledFor(const std::string& op, Comparison comparison) {
    switch (comparison) {
        case Comparison::Equal: return op == "=";
        case Comparison::AtLeast: return op == ">=" || op == "=>";
        case Comparison::AtMost: return op == "<=" || op == "=<";
        case Comparison::NotEqual: return op == "!=";
        default: return op.empty();
    }
}

void CheckFileCondition(const std::string& text) {
    const auto parsed = installer::custom::ParseFileCondition(text);
    Check(parsed.path.size() + parsed.wanted.size() <= text.size(), "longer than the text");
    Check(text.compare(0, parsed.path.size(), parsed.path) == 0, "path is not the text's start");
    Check(text.compare(text.size() - parsed.wanted.size(), parsed.wanted.size(), parsed.wanted) == 0,
          "wanted version is not the text's end");
    const std::string op = text.substr(parsed.path.size(), text.size() - parsed.path.size() - parsed.wanted.size());
    Check(SpelledFor(op, parsed.comparison), "operator does not spell its comparison");
    Check((parsed.comparison == Comparison::None) == (text.find('=') == std::string::npos), "operator missed");
}

bool Meets(Comparison comparison, const std::string& wanted, const std::string& value) {
    return installer::custom::ValueMeets({comparison, wanted}, value);
}

void CheckValueCondition(const std::string& value, const std::string& wanted) {
    Check(Meets(Comparison::AtLeast, wanted, value) == Meets(Comparison::AtMost, value, wanted),
          "at least and at most disagree");
    Check(Meets(Comparison::NotEqual, wanted, value) == !Meets(Comparison::Equal, wanted, value),
          "not equal is not the opposite of equal");
    const std::string upper = installer::UCase(value);
    for (const Comparison c : {Comparison::Equal, Comparison::AtLeast, Comparison::AtMost})
        Check(Meets(c, upper, value), "a text fails against itself");
    const auto parsed = installer::custom::ParseValueCondition(wanted);
    Check(wanted.size() >= parsed.wanted.size() &&
              wanted.compare(wanted.size() - parsed.wanted.size(), parsed.wanted.size(), parsed.wanted) == 0,
          "the compared text is not the condition's end");
}

void CheckCandidates(const std::string& lastName) {
    const auto candidates = installer::custom::CandidatesOf(lastName);
    using Form = installer::custom::OrGreaterCandidates::Form;
    const auto first = candidates.Order(candidates.First());
    Check(first && first->first == candidates.major &&
              first->second == (candidates.form == Form::MajorMinor ? candidates.minor : 0),
          "the first key is not the given version");
    Check(candidates.Order(candidates.Last()).has_value(), "the last key is outside");
    const unsigned long long majorSpan = candidates.form == Form::Whole ? 20 : 19;
    for (unsigned long long a : {candidates.major, candidates.major + 1, candidates.major + majorSpan}) {
        for (unsigned long long b : {candidates.minor, candidates.minor + 20}) {
            const unsigned long long minor = candidates.form == Form::MajorMinor ? b : 0;
            const auto order = candidates.Order(candidates.Text(a, minor));
            Check(order && order->first == a && order->second == minor, "a key does not read back");
        }
    }
    Check(!candidates.Order(candidates.Text(candidates.major + majorSpan + 1, candidates.minor)),
          "a key above the majors is in the set");
    if (candidates.form == Form::MajorMinor) {
        Check(!candidates.Order(candidates.Text(candidates.major, candidates.minor + 21)),
              "a key above the minors is in the set");
        if (candidates.minor > 0)
            Check(!candidates.Order(candidates.Text(candidates.major, candidates.minor - 1)),
                  "a key below the given version is in the set");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckFileCondition(text);
    const std::size_t split = text.empty() ? 0 : data[0] % (text.size() + 1);
    CheckValueCondition(text.substr(0, split), text.substr(split));
    CheckCandidates(text);
    return 0;
}
