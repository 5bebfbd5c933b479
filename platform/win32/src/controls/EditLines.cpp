/*
 * Finds lines by searching for "\r\n" from the start on each call, so no index has to be kept in
 * step with the text. A lone "\r" or "\n" does not end a line, and a text that ends in a break has
 * an empty last line.
 */
#include "controls/EditLines.h"

#include <algorithm>

namespace win32::detail {

int LineCount(std::string_view text) {
    int lines = 1;
    for (std::size_t i = text.find("\r\n"); i != std::string_view::npos; i = text.find("\r\n", i + 2)) ++lines;
    return lines;
}

int LineOfChar(std::string_view text, int pos) {
    pos = std::clamp(pos, 0, static_cast<int>(text.size()));
    int line = 0;
    for (std::size_t i = text.find("\r\n"); i != std::string_view::npos && static_cast<int>(i) < pos;
         i = text.find("\r\n", i + 2)) {
        if (static_cast<int>(i) + 2 > pos) break;  // pos between "\r" and "\n" stays on the line
        ++line;
    }
    return line;
}

int LineStart(std::string_view text, int line) {
    if (line < 0) return -1;
    std::size_t start = 0;
    for (int l = 0; l < line; ++l) {
        std::size_t brk = text.find("\r\n", start);
        // No further break means the line asked for does not exist.
        if (brk == std::string_view::npos) return -1;
        start = brk + 2;
    }
    return static_cast<int>(start);
}

int LineLength(std::string_view text, int line) {
    int start = LineStart(text, line);
    if (start < 0) return 0;
    std::size_t brk = text.find("\r\n", static_cast<std::size_t>(start));
    std::size_t end = brk == std::string_view::npos ? text.size() : brk;
    return static_cast<int>(end) - start;
}

}  // namespace win32::detail
