/*
 * Turns backup entries into lines and lines back into entries. BackupLine quotes the two free-text
 * fields; ReadBackup cuts the text into lines and has ReadLine take each apart with QuotedField,
 * which moves a shared position along the line. A line that does not fit is counted and skipped.
 */
#include "uninstaller/setacl/SetAclBackup.h"

#include <optional>

namespace setacl {

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// A quoted field from position at; none when it is not one. at moves past it.
std::optional<std::string> QuotedField(const std::string& line, std::size_t& at) {
    // On failure at stays where it was.
    if (at >= line.size() || line[at] != '"') return std::nullopt;
    std::string field;
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            // Two quotes in a row stand for one: "a""b" reads as a"b. The extra step skips the
            // second, which would otherwise end the field.
            field += '"';
            ++i;
        } else {
            at = i + 1;
            return field;
        }
    }
    // The line ended before the closing quote.
    return std::nullopt;
}

std::optional<BackupEntry> ReadLine(const std::string& line) {
    std::size_t at = 0;
    BackupEntry entry;
    const auto object = QuotedField(line, at);
    if (!object || object->empty()) return std::nullopt;
    entry.object = *object;
    // at stands on the separating comma, so the search for the next one starts behind it.
    const std::size_t comma = line.find(',', at + 1);
    if (at >= line.size() || line[at] != ',' || comma == std::string::npos) return std::nullopt;
    const std::string type = line.substr(at + 1, comma - at - 1);
    if (type == "file")
        entry.type = ObjectType::File;
    else if (type == "reg")
        entry.type = ObjectType::Registry;
    else
        return std::nullopt;
    at = comma + 1;
    const auto sddl = QuotedField(line, at);
    // Text after the closing quote makes the line a bad one.
    if (!sddl || at != line.size()) return std::nullopt;
    entry.sddl = *sddl;
    return entry;
}

}  // namespace

std::string BackupLine(const BackupEntry& entry) {
    return Quoted(entry.object) + "," + (entry.type == ObjectType::File ? "file" : "reg") + "," + Quoted(entry.sddl) +
           "\r\n";
}

BackupContent ReadBackup(const std::string& text) {
    BackupContent content;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end is read as well.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Accepts lines ending in LF alone as well as CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (const auto entry = ReadLine(line))
            content.entries.push_back(*entry);
        else
            ++content.badLines;
    }
    return content;
}

}  // namespace setacl
