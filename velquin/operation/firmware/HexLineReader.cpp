/*
 * Cuts text into lines by moving pos_ past one line per pass; an error is kept and ends this and
 * later calls.
 */
#include "velquin/operation/firmware/HexLineReader.h"

bool HexLineReader::ReadHexLine(std::string_view& line) {
    const std::size_t size = text_.size();
    while (error_ == ImageResult::Loaded && pos_ < size) {
        const std::size_t start = pos_;
        std::size_t at = start;
        for (; at < size; ++at) {
            const char c = text_[at];
            if (c == '\r' || c == '\n') break;
            if (c == '\0') error_ = ImageResult::NulInLine;
        }
        // CR LF counts as one end. At the end of the text pos_ lands one past the size, which the
        // loop condition accepts.
        pos_ = at + (at + 1 < size && text_[at] == '\r' && text_[at + 1] == '\n' ? 2 : 1);
        if (at - start > kMaxHexLineLength) error_ = ImageResult::LineTooLong;
        if (error_ != ImageResult::Loaded || at == start) continue;
        line = text_.substr(start, at - start);
        return true;
    }
    return false;
}
