#pragma once
// A HEX file's text line by line, as the image reader and the file check both
// take it: a line ends at CR LF, LF or CR, the last one may have no end, empty
// lines are skipped. Stops for good at a line that is too long or holds a zero
// byte, so that no half record is ever read as a whole one.

#include <cstddef>
#include <string_view>

// The longest line the image takes, without its line end.
inline constexpr std::size_t kMaxHexLineLength = 253;

enum class ImageResult {
    Loaded,
    NoLines,      // the file holds no record line
    LineTooLong,  // a line over kMaxHexLineLength characters
    NulInLine,    // a line holds a zero byte
};

class HexLineReader {
public:
    explicit HexLineReader(std::string_view text) : text_(text) {}

    // The next non-empty line without its end; false at the end of the text or on an error.
    bool ReadHexLine(std::string_view& line);
    // Loaded while no line was refused.
    [[nodiscard]] ImageResult Error() const { return error_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    ImageResult error_ = ImageResult::Loaded;
};
