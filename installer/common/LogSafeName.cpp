/*
 * Copies a name without the characters of a fixed list: "My App (2.0)" becomes "MyApp20".
 */
#include "installer/common/LogSafeName.h"

namespace installer {

std::string GetLogSafeName(std::string_view name) {
    constexpr std::string_view removed = " .<>{}[]()!@#$%^&*;:,?/\\'+~`\"";
    std::string safe;
    for (char c : name)
        if (removed.find(c) == std::string_view::npos) safe += c;
    return safe;
}

}  // namespace installer
