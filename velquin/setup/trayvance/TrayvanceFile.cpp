#include "velquin/setup/trayvance/TrayvanceFile.h"

#include <fstream>
#include <iterator>

#include "velquin/settings/IniTokenizer.h"
#include "velquin/settings/IniValueWriter.h"
#include "velquin/texts/NumberHelpers.h"

namespace {

constexpr std::size_t kLineLength = 127;
constexpr std::size_t kFieldLength = 63;
constexpr std::string_view kSection = "[TRAYVANCE]";

std::string_view WithoutLeadingSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

struct KeyValue {
    std::string_view key;
    std::string value;
};

KeyValue SplitLine(std::string_view piece) {
    const std::string_view line = WithoutLeadingSpaces(piece);
    const auto equals = line.find('=');
    KeyValue result{line.substr(0, equals).substr(0, kFieldLength), {}};
    if (equals == std::string_view::npos) return result;
    std::string_view rest = WithoutLeadingSpaces(line.substr(equals + 1));
    rest = rest.substr(0, rest.find('['));
    for (const char c : rest)
        if (c != '\r' && c != '\n') result.value += c;
    result.value = std::string(WithoutLeadingSpaces(result.value).substr(0, kFieldLength));
    return result;
}

void TakeLine(const KeyValue& line, TrayvanceFileContent& content, bool& inSection) {
    if (line.key.find(kSection) != std::string_view::npos) {
        inSection = true;
        ++content.sections;
        return;
    }
    if (line.key.find('[') != std::string_view::npos) {
        inSection = false;
        return;
    }
    if (line.value.empty() || !inSection) return;
    for (int n = 0; n < kTrayvanceParameterCount; ++n) {
        if (line.key != TrayvanceParameterKey(n)) continue;
        const double value = IsTrayvanceCount(n) ? ParseInteger(line.value) : ParseNumber(line.value);
        SetTrayvanceParameter(content.parameters, n, value);
    }
}

}  // namespace

std::string FormatTrayvanceFile(const TrayvanceParametersRecord& parameters) {
    std::string text = "FileVersion=1.62\r\n\r\n[TRAYVANCE]\r\n\r\n";
    for (int n = 0; n < kTrayvanceParameterCount; ++n) {
        const auto format = IsTrayvanceCount(n) ? IniNumberFormat::Integer : IniNumberFormat::Real;
        text += TrayvanceParameterKey(n);
        text += '=';
        text += FormatIniNumber(TrayvanceParameter(parameters, n), format);
        text += "\r\n";
    }
    return text + "\r\n";
}

TrayvanceFileContent ParseTrayvanceFile(std::string_view text) {
    TrayvanceFileContent content;
    bool inSection = false;
    for (const std::string_view piece : SplitIniPieces(text, kLineLength)) {
        const KeyValue line = SplitLine(piece);
        if (!line.key.empty()) TakeLine(line, content, inSection);
    }
    return content;
}

std::optional<TrayvanceParametersRecord> LoadTrayvanceFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const TrayvanceFileContent content = ParseTrayvanceFile(text);
    if (content.sections == 0) return std::nullopt;
    return content.parameters;
}

SaveResult SaveTrayvanceFile(const std::string& path, const TrayvanceParametersRecord& parameters) {
    return SaveTextFile(path, FormatTrayvanceFile(parameters));
}
