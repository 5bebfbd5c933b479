#pragma once
// The layer's own text: metrics from the LOGFONT alone and glyphs from the built-in
// 5 x 9 bitmap font, scaled to the font's height. Fixed pitch for the usual
// monospaced faces ("Courier New" ...) and FIXED_PITCH; bold draws each stroke twice.

#include "win32/TextRenderer.h"

namespace win32::gdi {

class BuiltinTextRenderer final : public TextRenderer {
public:
    [[nodiscard]] TEXTMETRICA Metrics(const LOGFONTA& font) const override;
    [[nodiscard]] int Advance(const LOGFONTA& font, unsigned char ch) const override;
    [[nodiscard]] int Width(const LOGFONTA& font, std::string_view text) const override;
    void Draw(Canvas& canvas, const RECT& clip, const LOGFONTA& font, int x, int y, std::string_view text,
              COLORREF color) const override;
};

}  // namespace win32::gdi
