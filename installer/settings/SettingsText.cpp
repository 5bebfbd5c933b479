#include "installer/settings/SettingsText.h"

#include <algorithm>

#include "win32/HostFiles.h"

namespace installer {

namespace {

std::size_t CountOf(std::string_view text, char c) {
    std::size_t count = 0;
    for (auto at = text.find(c); at != text.npos; at = text.find(c, at + 1)) ++count;
    return count;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    // The breaks are found by searching for each kind, not by testing every character,
    // and the list gets room for every line at once: growing it line by line cost more
    // than the split.
    std::vector<std::string> lines;
    lines.reserve(CountOf(text, '\r') + CountOf(text, '\n') + 1);
    std::size_t start = 0;
    std::size_t cr = text.find('\r');
    std::size_t lf = text.find('\n');
    for (std::size_t at = std::min(cr, lf); at != text.npos; at = std::min(cr, lf)) {
        lines.emplace_back(text.substr(start, at - start));
        start = at == cr && lf == at + 1 ? at + 2 : at + 1;  // "\r\n" is one break
        if (cr < start) cr = text.find('\r', start);
        if (lf < start) lf = text.find('\n', start);
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file, std::size_t maxLines) {
    const auto text = win32::ReadHostFile(file.string());
    if (!text) return std::nullopt;
    auto lines = SplitLines(*text);
    if (lines.size() > maxLines) return std::nullopt;
    return lines;
}

}  // namespace installer
