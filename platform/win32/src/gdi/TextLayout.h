#pragma once
// DrawText's line layout, apart from drawing: '&' prefixes, line ends, word
// breaking and end ellipsis. Plain code over a measuring function.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/Types.h"

namespace win32::gdi {

struct TextLine {
    std::string text;
    std::string underline;  // same length as text; '_' under a prefixed character
};

// Width in pixels of a piece of one line (measured from the line's start).
using MeasureFn = std::function<int(std::string_view)>;

// Lines of text for DrawText format flags (DT_SINGLELINE, DT_WORDBREAK,
// DT_NOPREFIX, DT_HIDEPREFIX, DT_PREFIXONLY, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS) in a
// box `width` wide.
std::vector<TextLine> LayoutText(std::string_view text, UINT format, int width, const MeasureFn& measure);

}  // namespace win32::gdi
