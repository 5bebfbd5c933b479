#include "installer/run/UninstallDataFileReader.h"

#include <sstream>

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"

namespace installer {

std::optional<std::string> UninstallFileValue(const std::string& path, const std::string& key) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    std::istringstream lines(*bytes);
    const std::string upperKey = UCase(key);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trim(line);
        const std::size_t at = UCase(trimmed).find(upperKey);
        if (at != std::string::npos) return Trim(trimmed.substr(at + upperKey.size()));
    }
    return std::nullopt;
}

}  // namespace installer
