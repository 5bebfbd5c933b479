#include "installer/settings/SettingsText.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace installer {

std::vector<std::string> SplitLines(std::string_view text) {
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    // Room for every line at once: growing the list line by line cost more than the split.
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isBreak)) + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isBreak(text[i])) continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file, std::size_t maxLines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    auto lines = SplitLines(text);
    if (lines.size() > maxLines) return std::nullopt;
    return lines;
}

}  // namespace installer
