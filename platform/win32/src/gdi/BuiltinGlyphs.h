#pragma once
// The built-in bitmap font: 5 columns by 9 rows per character. Rows 0-6 stand on
// the baseline (row 6 is the lowest row of a capital), rows 7-8 hold descenders.
// Characters without a design of their own show a box.

#include <array>
#include <cstdint>

namespace win32::gdi {

struct Glyph {
    std::array<std::uint8_t, 9> rows{};  // bit 4 = leftmost column
    int left = 0;                        // first and last used column, for
    int right = 4;                       // proportional spacing
};

const Glyph& BuiltinGlyph(unsigned char ch);

}  // namespace win32::gdi
