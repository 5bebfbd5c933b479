/*
 * Turns the loader's parameter record into text and back, and loads or saves that text at a path.
 * Both directions take their keys from TrayvanceParameterKey, so the lines of a file may come in
 * another order than they were written. Parsing hands one line at a time to TakeLine, while
 * ParseTrayvanceFile holds the section state between lines.
 */
#include "velquin/setup/trayvance/TrayvanceFile.h"

#include "velquin/settings/EtsFileLines.h"
#include "velquin/settings/IniValueWriter.h"
#include "velquin/settings/WholeFileRead.h"
#include "velquin/texts/NumberHelpers.h"

namespace {

constexpr std::string_view kSection = "[TRAYVANCE]";
constexpr std::size_t kMaxFileBytes = 1 << 20;  // far above any Trayvance file

void TakeLine(const EtsFileLine& line, TrayvanceFileContent& content, bool& inSection) {
    if (line.key.find(kSection) != std::string_view::npos) {
        inSection = true;
        ++content.sections;
        return;
    }
    if (line.key.find('[') != std::string_view::npos) {
        inSection = false;
        return;
    }
    // A key with nothing after '=' is skipped, so its parameter keeps 0 or the value of an earlier
    // line.
    if (line.value.empty() || !inSection) return;
    // The key is compared with each parameter's; an unknown one changes nothing, and one given
    // twice takes its last value.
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
    ForEachEtsFileLine(text, [&](const EtsFileLine& line) { TakeLine(line, content, inSection); });
    return content;
}

std::optional<TrayvanceParametersRecord> LoadTrayvanceFile(const std::string& path) {
    std::string text;
    if (ReadWholeFile(path, text, kMaxFileBytes) != WholeFileRead::Read) return std::nullopt;
    const TrayvanceFileContent content = ParseTrayvanceFile(text);
    // Only the section line is required: a file with "[TRAYVANCE]" and no keys loads as all zeros.
    if (content.sections == 0) return std::nullopt;
    return content.parameters;
}

SaveResult SaveTrayvanceFile(const std::string& path, const TrayvanceParametersRecord& parameters) {
    return SaveTextFile(path, FormatTrayvanceFile(parameters));
}
