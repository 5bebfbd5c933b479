/*
 * Splits a whole file into lines and finds a single value among them; both functions tell an
 * unreadable file by an empty optional.
 */
#include "installer/run/UninstallDataFileReader.h"

#include <sstream>

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"

namespace installer {

std::optional<std::string> UninstallFileValue(const std::string& path, const std::string& key) {
    const auto lines = FileLines(path);
    if (!lines) return std::nullopt;
    const std::string upperKey = UCase(key);
    for (const std::string& line : *lines) {
        const std::string trimmed = Trim(line);
        // The key may stand anywhere in the line. The position found in the upper-cased copy is
        // used on the original, so UCase must keep the length.
        const std::size_t at = UCase(trimmed).find(upperKey);
        if (at != std::string::npos) return Trim(trimmed.substr(at + upperKey.size()));
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> FileLines(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream in(*bytes);
    for (std::string line; std::getline(in, line);) {
        // getline cuts at LF only, so the CR of a CR LF end is taken off here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace installer
