#pragma once
// The one seam between the device contexts and fonts. Every measurement and every
// glyph that GDI draws goes through the current TextRenderer: the layer's own one
// is a small built-in bitmap font with metrics from the LOGFONT; the presenter
// installs one backed by real fonts, and from then on measured text matches what
// is drawn.
//
// The DC does the rest itself: alignment, background, clipping rectangles,
// underline and strike-out, line breaking and prefixes in DrawText.

#include <memory>
#include <string_view>

#include "win32/Canvas.h"
#include "win32/Gdi.h"

namespace win32 {

class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    // Metrics of the font as GetTextMetrics reports them.
    [[nodiscard]] virtual TEXTMETRICA Metrics(const LOGFONTA& font) const = 0;
    // Advance of one character (a Windows-1252 byte) in pixels.
    [[nodiscard]] virtual int Advance(const LOGFONTA& font, unsigned char ch) const = 0;
    // Sum of the run's advances; a renderer overrides it where it works out the font's
    // scale once per run instead of once per character.
    [[nodiscard]] virtual int Width(const LOGFONTA& font, std::string_view text) const;
    // Draws a run with its cell's top-left corner at (x, y); characters step by
    // Advance. Only pixels inside clip (device coordinates, already within the
    // canvas) change.
    virtual void Draw(Canvas& canvas, const RECT& clip, const LOGFONTA& font, int x, int y, std::string_view text,
                      COLORREF color) const = 0;
};

// Installs the renderer for all later text calls; null brings back the built-in one.
// Call it at start-up, before windows draw.
void SetTextRenderer(std::shared_ptr<const TextRenderer> renderer);
// The built-in renderer, for a replacement that falls back on it.
std::shared_ptr<const TextRenderer> BuiltinTextRenderer();

}  // namespace win32
