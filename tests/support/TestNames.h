#pragma once
// Readable names for parameterised tests, so that `ctest -R` can select a case.

#include <string>
#include <string_view>

namespace fenlo_test {

// The text with every character that a test name cannot hold replaced by '_'
// (leading ones dropped): "/home/u/Old.INI" -> "home_u_Old_INI".
inline std::string NameFrom(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (kept)
            name += c;
        else if (!name.empty())
            name += '_';
    }
    return name.empty() ? "_" : name;
}

}  // namespace fenlo_test
