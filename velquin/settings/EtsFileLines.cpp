/*
 * Cuts file text into pieces through string views and copies just the key and value into one
 * reused line object. ForEachEtsFileLine finds the pieces and ReadPiece splits them.
 */
#include "velquin/settings/EtsFileLines.h"

#include "velquin/settings/SafeFileWriter.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

void AssignWithoutLineEnds(std::string& out, std::string_view text) {
    out.clear();
    for (char c : text)
        if (!IsLineEnd(c) && out.size() < kEtsFileFieldLength) out += c;
}

void ReadPiece(std::string_view piece, EtsFileLine& line) {
    const std::size_t start = piece.find_first_not_of(' ');
    piece = start == std::string_view::npos ? std::string_view() : piece.substr(start);
    const std::size_t equals = piece.find('=');
    AssignWithoutLineEnds(line.key, piece.substr(0, equals));
    line.value.clear();
    if (equals != std::string_view::npos) {
        std::string_view value = piece.substr(equals + 1);
        const std::size_t first = value.find_first_not_of(' ');
        value = first == std::string_view::npos ? std::string_view() : value.substr(first);
        // "  Vel = 10 [mm]" gives the key "Vel " and the value "10 ", both with their trailing
        // blank.
        AssignWithoutLineEnds(line.value, value.substr(0, value.find('[')));
    }
}

}  // namespace

void ForEachEtsFileLine(std::string_view content, const std::function<void(const EtsFileLine&)>& visit) {
    EtsFileLine line;
    std::size_t at = 0;
    while (at < content.size()) {
        // A piece ends after its line feed or at its 127th character; a NUL ends its text.
        std::size_t end = at;
        while (end < content.size() && end - at < kEtsFilePieceLength && content[end] != '\n') ++end;
        // Taking the line feed along keeps a line of exactly 127 characters from leaving an empty
        // piece behind. It also moves at forward on an empty line, so the loop ends.
        if (end < content.size() && content[end] == '\n') ++end;
        std::string_view piece = content.substr(at, end - at);
        // Only this piece's text is cut at the NUL; reading goes on after the whole piece.
        piece = piece.substr(0, piece.find('\0'));
        at = end;
        ReadPiece(piece, line);
        if (!line.key.empty()) visit(line);
    }
}

FileWriteResult WriteTextFile(const std::string& path, std::string_view text) {
    switch (SaveTextFile(path, text)) {
        case SaveResult::Saved: return FileWriteResult::Written;
        case SaveResult::WriteProtected: return FileWriteResult::WriteProtected;
        default: return FileWriteResult::Failed;
    }
}
