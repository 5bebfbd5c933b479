/*
 * Cuts parameter file text into key and value lines for a visitor, and reads and writes whole
 * files. Splitting works in two steps: the text is cut into pieces of limited length, then each
 * piece into its two fields. Reading is capped by a byte limit, and writing goes through
 * SafeFileWriter, which must be committed for the write to count.
 */
#include "velquin/setup/ets/EtsFileLines.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "velquin/settings/SafeFileWriter.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Characters beyond the field length are dropped silently, so a writer must keep its values within
// that limit.
void AssignWithoutLineEnds(std::string& out, std::string_view text) {
    out.clear();
    for (char c : text)
        if (!IsLineEnd(c) && out.size() < kEtsFileFieldLength) out += c;
}

// Strips leading spaces of key and value but no trailing ones, and cuts the value at a bracket: "
// AxLen= 20.5[mm]" gives "AxLen" and "20.5".
void ReadPiece(std::string_view piece, EtsFileLine& line) {
    const std::size_t start = piece.find_first_not_of(' ');
    piece = start == std::string_view::npos ? std::string_view() : piece.substr(start);
    const std::size_t equals = piece.find('=');
    // Without an equals sign the whole piece becomes the key, which is how section headers reach
    // the visitor.
    AssignWithoutLineEnds(line.key, piece.substr(0, equals));
    line.value.clear();
    if (equals != std::string_view::npos) {
        std::string_view value = piece.substr(equals + 1);
        const std::size_t first = value.find_first_not_of(' ');
        value = first == std::string_view::npos ? std::string_view() : value.substr(first);
        AssignWithoutLineEnds(line.value, value.substr(0, value.find('[')));
    }
}

}  // namespace

void ForEachEtsFileLine(std::string_view content, const std::function<void(const EtsFileLine&)>& visit) {
    // Reused for each piece, so a visitor must copy what it wants to keep beyond its call.
    EtsFileLine line;
    std::size_t at = 0;
    while (at < content.size()) {
        // A piece ends after its line feed or at its 127th character; a NUL ends its text.
        std::size_t end = at;
        while (end < content.size() && end - at < kEtsFilePieceLength && content[end] != '\n') ++end;
        if (end < content.size() && content[end] == '\n') ++end;
        std::string_view piece = content.substr(at, end - at);
        // Only the text is cut at the NUL; the next piece still starts after the full length.
        piece = piece.substr(0, piece.find('\0'));
        at = end;
        ReadPiece(piece, line);
        if (!line.key.empty()) visit(line);
    }
}

bool ReadWholeFile(const std::string& path, std::string& content, std::size_t maxBytes) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    content.clear();
    char buffer[4096];
    // Stops at the first block that passes the limit, so at most one buffer more than allowed is
    // held.
    while (content.size() <= maxBytes) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        content.append(buffer, n);
        // A short read means end of file or an error; the check after the loop tells the two
        // apart.
        if (n < sizeof buffer) break;
    }
    return content.size() <= maxBytes && !std::ferror(file.get());
}

FileWriteResult WriteTextFile(const std::string& path, std::string_view text) {
    // Cleared first so that an older EROFS is not taken for the reason of this failure.
    errno = 0;
    SafeFileWriter writer{std::filesystem::path(path)};
    if (!writer.File()) return errno == EROFS ? FileWriteResult::WriteProtected : FileWriteResult::Failed;
    std::fwrite(text.data(), 1, text.size(), writer.File());
    return writer.Commit() ? FileWriteResult::Written : FileWriteResult::Failed;
}
