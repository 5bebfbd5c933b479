/*
 * Measures and draws text from the LOGFONT alone, keeping no state between calls. ScaleOf turns
 * the font into a few pixel sizes, and metrics, widths and drawing all start from that result.
 * Width and Draw both step by AdvanceAt, so measured text ends where the drawn pen does; a change
 * to spacing belongs there. Draw enlarges each set bit of a glyph into a small rectangle and plots
 * it pixel by pixel inside the clip.
 */
#include "BuiltinTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <strings.h>

#include "BuiltinGlyphs.h"

namespace win32::gdi {
namespace {

constexpr int kDefaultHeight = 16;  // lfHeight 0

// Asked for every character measured: no copy of the face.
bool IsFixedPitch(const LOGFONTA& font) {
    if ((font.lfPitchAndFamily & 0x3) == FIXED_PITCH) return true;
    // The length is bounded because a face name may fill the array without a terminator. Comparing
    // lengths first makes the match exact, so a longer name that merely begins with "courier" does
    // not count.
    const std::size_t length = strnlen(font.lfFaceName, LF_FACESIZE);
    for (const char* fixed : {"courier new", "courier", "lucida console", "consolas", "fixedsys", "terminal"}) {
        if (std::strlen(fixed) == length && strncasecmp(font.lfFaceName, fixed, length) == 0) return true;
    }
    return false;
}

bool IsBold(const LOGFONTA& font) { return font.lfWeight >= FW_SEMIBOLD; }

struct Scale {
    int height;           // cell height
    int internalLeading;  // above the capitals
    int ascent;
    int aveWidth;
    bool fixed;
    int bold;  // extra pixels per character
};

// A positive lfHeight is the whole cell, a negative one the characters without the leading, and 0
// the default. For -12 the leading is 14 / 5 = 2, the cell 14, the descent 3 and the ascent 11.
// For 0 the characters are 13 high and the leading 3, which gives the default cell of 16.
Scale ScaleOf(const LOGFONTA& font) {
    Scale s{};
    if (font.lfHeight > 0) {
        s.height = font.lfHeight;
        s.internalLeading = (s.height + 2) / 6;
    } else {
        const int charHeight = font.lfHeight < 0 ? -font.lfHeight : kDefaultHeight * 5 / 6;
        s.internalLeading = (charHeight + 2) / 5;
        s.height = charHeight + s.internalLeading;
    }
    s.height = std::clamp(s.height, 1, 2000);
    // Has to follow the clamp of the height: it leaves at least one pixel for the characters below
    // the leading.
    s.internalLeading = std::min(s.internalLeading, s.height - 1);
    const int descent = std::max(1, static_cast<int>(std::lround(s.height * 0.2)));
    s.ascent = std::max(1, s.height - descent);
    s.fixed = IsFixedPitch(font);
    const int charHeight = s.height - s.internalLeading;
    s.aveWidth = font.lfWidth != 0 ? std::min(std::abs(font.lfWidth), 2000)
                                   : std::max(1, static_cast<int>(std::lround(charHeight * (s.fixed ? 0.6 : 0.45))));
    s.bold = IsBold(font) ? 1 : 0;
    return s;
}

int GlyphColumns(const Glyph& glyph) { return glyph.right - glyph.left + 1; }

int AdvanceAt(const Scale& s, unsigned char ch) {
    if (s.fixed) return s.aveWidth + s.bold;
    // Glyph columns plus one column of spacing; five columns make the average width.
    // columns * aveWidth / 5 rounded half up, in integers (text is measured a lot).
    const int columns = GlyphColumns(BuiltinGlyph(ch)) + 1;
    // With aveWidth 7 and a glyph of three used columns, columns is 4 and the result (56 + 5) / 10
    // = 6, for 5.6. The minimum of 1 keeps the pen moving in tiny fonts.
    return std::max(1, (2 * columns * s.aveWidth + 5) / 10) + s.bold;
}

}  // namespace

TEXTMETRICA BuiltinTextRenderer::Metrics(const LOGFONTA& font) const {
    const Scale s = ScaleOf(font);
    TEXTMETRICA tm{};
    tm.tmHeight = s.height;
    tm.tmAscent = s.ascent;
    tm.tmDescent = s.height - s.ascent;
    tm.tmInternalLeading = s.internalLeading;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = s.aveWidth + s.bold;
    // Five glyph columns plus the spacing one are 6/5 of the average, rounded up here so that the
    // value is not below what AdvanceAt gives: for 7 it is 9, while AdvanceAt yields 8.
    tm.tmMaxCharWidth = (s.fixed ? s.aveWidth : (s.aveWidth * 6 + 4) / 5) + s.bold;
    tm.tmWeight = font.lfWeight ? font.lfWeight : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x7F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.lfItalic ? 1 : 0;
    tm.tmUnderlined = font.lfUnderline ? 1 : 0;
    tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    // The flag works against its name: in Win32 a set TMPF_FIXED_PITCH bit means variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>((font.lfPitchAndFamily & 0xF0) | (s.fixed ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = font.lfCharSet;
    return tm;
}

int BuiltinTextRenderer::Advance(const LOGFONTA& font, unsigned char ch) const { return AdvanceAt(ScaleOf(font), ch); }

int BuiltinTextRenderer::Width(const LOGFONTA& font, std::string_view text) const {
    const Scale s = ScaleOf(font);
    if (s.fixed) return static_cast<int>(text.size()) * (s.aveWidth + s.bold);
    int width = 0;
    for (const char c : text) width += AdvanceAt(s, static_cast<unsigned char>(c));
    return width;
}

void BuiltinTextRenderer::Draw(Canvas& canvas, const RECT& clip, const LOGFONTA& font, int x, int y,
                               std::string_view text, COLORREF color) const {
    const Scale s = ScaleOf(font);
    // The seven rows of a capital fill the space between the leading and the baseline. The two
    // descender rows continue below at the same scale.
    const double rowScale = (s.ascent - s.internalLeading) / 7.0;
    const int capTop = y + s.ascent - static_cast<int>(std::lround(7 * rowScale));
    auto plot = [&](int px, int py) {
        if (px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom) canvas.SetPixel(px, py, color);
    };
    int penX = x;
    for (unsigned char ch : text) {
        const Glyph& glyph = BuiltinGlyph(ch);
        const int advance = Advance(font, ch);
        // Fixed pitch keeps the glyph's place within its five columns; proportional text drops the
        // unused columns on the left.
        const int firstColumn = s.fixed ? 0 : glyph.left;
        const int columns = s.fixed ? 5 : GlyphColumns(glyph);
        const double colScale = s.fixed ? std::max(1, advance - 1 - s.bold) / 5.0 : s.aveWidth / 5.0;
        for (int row = 0; row < 9; ++row) {
            if (!glyph.rows[row]) continue;
            const int top = capTop + static_cast<int>(std::floor(row * rowScale));
            // A row ends where the next begins, so strokes have no gaps. At a rowScale of 9/7, row
            // 2 covers one pixel line and row 3 two. Below a scale of 1 rows would vanish, hence
            // the minimum of one line.
            const int bottom = std::max(top + 1, capTop + static_cast<int>(std::floor((row + 1) * rowScale)));
            // Leans around the baseline row: with aveWidth 5, row 0 moves 3 pixels right, row 6
            // stays and row 8 moves 1 left.
            const int slant = font.lfItalic ? (6 - row) * s.aveWidth / 10 : 0;
            for (int col = 0; col < columns; ++col) {
                if (!(glyph.rows[row] & (0x10 >> (firstColumn + col)))) continue;
                const int left = penX + slant + static_cast<int>(std::floor(col * colScale));
                const int right = std::max(left + 1, penX + slant + static_cast<int>(std::floor((col + 1) * colScale)));
                for (int py = top; py < bottom; ++py) {
                    // Bold widens each rectangle to the right by the extra pixel that the advance
                    // already includes.
                    for (int px = left; px < right + s.bold; ++px) plot(px, py);
                }
            }
        }
        penX += advance;
    }
}

}  // namespace win32::gdi
