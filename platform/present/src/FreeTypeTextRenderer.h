#pragma once
// The layer's TextRenderer backed by FreeType and the Liberation fonts: metrics as
// GetTextMetrics reports them for the matching Windows font, glyphs with hinted
// whole-pixel advances, so that every measured width is the width drawn. Text is
// crisp (one colour, the classic look) unless the font asks for ANTIALIASED_QUALITY
// or CLEARTYPE_QUALITY.

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/TextRenderer.h"

namespace present {

class FreeTypeTextRenderer final : public win32::TextRenderer {
public:
    // Null when FreeType cannot start or no font file is installed.
    static std::shared_ptr<FreeTypeTextRenderer> Create();
    ~FreeTypeTextRenderer() override;
    FreeTypeTextRenderer(const FreeTypeTextRenderer&) = delete;
    FreeTypeTextRenderer& operator=(const FreeTypeTextRenderer&) = delete;

    TEXTMETRICA Metrics(const LOGFONTA& font) const override;
    int Advance(const LOGFONTA& font, unsigned char ch) const override;
    void Draw(win32::Canvas& canvas, const RECT& clip, const LOGFONTA& font, int x, int y, std::string_view text,
              COLORREF color) const override;

private:
    struct Glyph {
        bool loaded = false;
        int advance = 0;  // pixels
        int left = 0;     // bitmap offset from the pen position
        int top = 0;      // bitmap top above the baseline
        int width = 0;
        int rows = 0;
        std::vector<unsigned char> coverage;  // rows * width, 0..255
    };
    // One face at one pixel size.
    struct SizedFont {
        void* face = nullptr;  // FT_Face, owned by faces_
        int ppem = 0;
        bool smooth = false;  // anti-aliased
        TEXTMETRICA metrics{};
        std::array<Glyph, 256> glyphs{};
    };

    FreeTypeTextRenderer() = default;
    // Must be called with mutex_ held.
    SizedFont* FontLocked(const LOGFONTA& font) const;
    const Glyph& GlyphLocked(SizedFont& font, unsigned char ch) const;
    void* FaceLocked(const std::string& path) const;

    mutable std::mutex mutex_;                    // guards library_, faces_ and fonts_ (FreeType is not thread-safe)
    void* library_ = nullptr;                     // FT_Library
    mutable std::map<std::string, void*> faces_;  // by file path; FT_Face
    mutable std::map<std::string, std::unique_ptr<SizedFont>> fonts_;  // by file path and size
    // The font of the last request: text is measured a character at a time, so the
    // same LOGFONT comes thousands of times in a row.
    mutable LOGFONTA lastRequest_{};
    mutable SizedFont* lastFont_ = nullptr;
};

}  // namespace present
