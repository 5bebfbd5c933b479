/*
 * Measures and draws Windows-style text with FreeType. Each request starts from a LOGFONTA:
 * FontLocked turns it into a font file, a pixel size and a smooth or crisp mode, and keeps one
 * cached SizedFont for each such combination. GlyphLocked fills that font's 256 glyph slots on
 * first use, and both Advance and Draw read the slots, so measured and drawn widths agree. The
 * caches are mutable state behind const methods, so the public calls take mutex_ first and the
 * Locked helpers rely on it being held. FreeType must be bound, through Create, before any of this
 * runs.
 */
#include "FreeTypeTextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include <optional>

#include "Cp1252.h"
#include "FontFiles.h"
#include "win32/Canvas.h"
#include "win32/LibraryOnUse.h"

namespace present {

namespace {

// FreeType's entries, loaded when the real fonts are first installed: a run without a
// display measures with the built-in metric and never loads FreeType.
struct FreeType {
    decltype(&FT_Init_FreeType) Init_FreeType = nullptr;
    decltype(&FT_Done_FreeType) Done_FreeType = nullptr;
    decltype(&FT_New_Face) New_Face = nullptr;
    decltype(&FT_Done_Face) Done_Face = nullptr;
    decltype(&FT_Get_Sfnt_Table) Get_Sfnt_Table = nullptr;
    decltype(&FT_Set_Pixel_Sizes) Set_Pixel_Sizes = nullptr;
    decltype(&FT_Get_Char_Index) Get_Char_Index = nullptr;
    decltype(&FT_Load_Glyph) Load_Glyph = nullptr;
    decltype(&FT_Render_Glyph) Render_Glyph = nullptr;
};

// Null when FreeType cannot be loaded: the built-in metric stays.
const FreeType* TheFreeType() {
    using win32::LibraryEntry;
    // Function-local statics bind once, and a failed attempt is remembered as well. The returned
    // pointer refers to the static optional, so it stays valid after the call.
    static win32::LibraryOnUse library("libfreetype.so.6", "no real fonts");
    static const std::optional<FreeType> freeType = library.BindAll(
        LibraryEntry{&FreeType::Init_FreeType, "FT_Init_FreeType"},
        LibraryEntry{&FreeType::Done_FreeType, "FT_Done_FreeType"}, LibraryEntry{&FreeType::New_Face, "FT_New_Face"},
        LibraryEntry{&FreeType::Done_Face, "FT_Done_Face"},
        LibraryEntry{&FreeType::Get_Sfnt_Table, "FT_Get_Sfnt_Table"},
        LibraryEntry{&FreeType::Set_Pixel_Sizes, "FT_Set_Pixel_Sizes"},
        LibraryEntry{&FreeType::Get_Char_Index, "FT_Get_Char_Index"},
        LibraryEntry{&FreeType::Load_Glyph, "FT_Load_Glyph"}, LibraryEntry{&FreeType::Render_Glyph, "FT_Render_Glyph"});
    return freeType ? &*freeType : nullptr;
}

// The entries, once a renderer exists.
const FreeType& FT() { return *TheFreeType(); }

constexpr int kDefaultPixelHeight = 11;  // lfHeight 0: the 8-point dialog size
constexpr BYTE kTrueTypeFlag = 0x04;     // TMPF_TRUETYPE

FT_Face AsFace(void* p) { return static_cast<FT_Face>(p); }

// Font units to pixels at ppem, rounded up: a cell never cuts a glyph.
int CeilScale(long units, int ppem, int upem) {
    return static_cast<int>(std::ceil(static_cast<double>(units) * ppem / upem));
}
// Rounds to the nearest pixel, for widths and gaps where rounding up would make the text too wide.
int RoundScale(long units, int ppem, int upem) {
    return static_cast<int>(std::lround(static_cast<double>(units) * ppem / upem));
}

// The em size in pixels that Windows picks: a negative height is the character
// height (the em), a positive one the cell (ascent + descent).
int PixelsPerEm(FT_Face face, const LOGFONTA& font) {
    if (font.lfHeight < 0) return static_cast<int>(-font.lfHeight);
    if (font.lfHeight == 0) return kDefaultPixelHeight;
    // A positive height is scaled by em over cell: with a 2048-unit em and a 2288-unit cell,
    // height 16 gives 16 * 2048 / 2288 = 14.3, so 14 pixels. Without an OS/2 table the face's own
    // ascender and descender define the cell.
    const auto* os2 = static_cast<const TT_OS2*>(FT().Get_Sfnt_Table(face, FT_SFNT_OS2));
    const long cell = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
    return std::max(1, RoundScale(font.lfHeight, face->units_per_EM, static_cast<int>(cell)));
}

// The cell comes from cellFace, the character widths from face (they differ for the
// raster dialog face).
TEXTMETRICA MetricsOf(FT_Face face, FT_Face cellFace, int ppem, const LOGFONTA& font, bool mono) {
    const int upem = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT().Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* cellOs2 = static_cast<const TT_OS2*>(FT().Get_Sfnt_Table(cellFace, FT_SFNT_OS2));
    const long ascent = cellOs2 ? cellOs2->usWinAscent : cellFace->ascender;
    // FreeType's descender is negative below the baseline while usWinDescent is positive, hence
    // the sign change.
    const long descent = cellOs2 ? cellOs2->usWinDescent : -cellFace->descender;
    TEXTMETRICA m{};
    const int cellUpem = cellFace->units_per_EM;
    // Ascent and descent are rounded up separately and then added, so the height is the exact sum
    // of the two: 1854 and 434 units of 2048 at 11 pixels give 10 + 3 = 13.
    m.tmAscent = CeilScale(ascent, ppem, cellUpem);
    m.tmDescent = CeilScale(descent, ppem, cellUpem);
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max<LONG>(0, m.tmHeight - ppem);
    m.tmExternalLeading =
        std::max(0, RoundScale(cellFace->height - (cellFace->ascender - cellFace->descender), ppem, cellUpem));
    m.tmAveCharWidth = std::max(1, RoundScale(os2 ? os2->xAvgCharWidth : face->max_advance_width / 2, ppem, upem));
    m.tmMaxCharWidth = std::max(1, RoundScale(face->max_advance_width, ppem, upem));
    // Any weight collapses to one of two values, with the switch at FW_SEMIBOLD.
    m.tmWeight = font.lfWeight >= FW_SEMIBOLD ? FW_BOLD : FW_NORMAL;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    m.tmFirstChar = 0x20;
    m.tmLastChar = 0xFF;
    m.tmDefaultChar = 0x1F;
    m.tmBreakChar = 0x20;
    m.tmItalic = font.lfItalic ? 1 : 0;
    m.tmUnderlined = font.lfUnderline ? 1 : 0;
    m.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    // TMPF_FIXED_PITCH is inverted in Windows: the bit set means variable pitch, so a monospaced
    // font leaves it clear.
    m.tmPitchAndFamily =
        static_cast<BYTE>((mono ? 0 : TMPF_FIXED_PITCH) | kTrueTypeFlag | (mono ? FF_MODERN : FF_SWISS));
    m.tmCharSet = ANSI_CHARSET;
    return m;
}

// Straight alpha blend of color over the pixel at coverage a (0..255).
COLORREF Blend(COLORREF under, COLORREF color, int a) {
    // Adding 127 before dividing by 255 rounds to nearest: 200 over 100 at coverage 128 gives
    // 38427 / 255 = 150. Coverage 0 returns the old value and 255 the new one exactly.
    auto mix = [a](int u, int c) { return static_cast<BYTE>((c * a + u * (255 - a) + 127) / 255); };
    return RGB(mix(GetRValue(under), GetRValue(color)), mix(GetGValue(under), GetGValue(color)),
               mix(GetBValue(under), GetBValue(color)));
}

}  // namespace

std::shared_ptr<FreeTypeTextRenderer> FreeTypeTextRenderer::Create() {
    LOGFONTA probe{};
    // The font file is looked up first, so FreeType is not loaded when there is nothing to open
    // with it.
    if (FontFileFor(probe).empty() || !TheFreeType()) return nullptr;
    std::shared_ptr<FreeTypeTextRenderer> renderer(new FreeTypeTextRenderer());
    FT_Library library = nullptr;
    if (FT().Init_FreeType(&library) != 0) return nullptr;
    renderer->library_ = library;
    return renderer;
}

FreeTypeTextRenderer::~FreeTypeTextRenderer() {
    // Faces belong to the library, so they are released before it. The SizedFonts only borrow
    // them.
    for (auto& [path, face] : faces_) FT().Done_Face(AsFace(face));
    if (library_) FT().Done_FreeType(static_cast<FT_Library>(library_));
}

void* FreeTypeTextRenderer::FaceLocked(const std::string& path) const {
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (FT().New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0) face = nullptr;
    // A failed open is stored as null too, so a bad file is not opened again for every request.
    faces_[path] = face;
    return face;
}

namespace {

// Whether two requests pick the same sized font (the fields FontLocked reads).
bool SameRequest(const LOGFONTA& a, const LOGFONTA& b) {
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

FreeTypeTextRenderer::SizedFont* FreeTypeTextRenderer::FontLocked(const LOGFONTA& font) const {
    // Only successful lookups are remembered here. The pointer stays valid because fonts_ holds
    // each SizedFont by unique_ptr and no entry is erased.
    if (lastFont_ && SameRequest(font, lastRequest_)) return lastFont_;
    std::string path = FontFileFor(font);
    if (path.empty()) path = FontFileFor(LOGFONTA{});
    FT_Face face = AsFace(FaceLocked(path));
    if (!face) return nullptr;
    // Windows' raster dialog face has Arial's cell; its narrow stand-in draws in that cell.
    FT_Face cellFace = face;
    // lfFaceName may fill its whole array without a terminator, so the length is bounded.
    if (IsRasterDialogFace(std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)))) {
        LOGFONTA arial = font;
        std::strncpy(arial.lfFaceName, "Arial", LF_FACESIZE - 1);
        if (FT_Face found = AsFace(FaceLocked(FontFileFor(arial)))) cellFace = found;
    }
    // The size is taken from cellFace, so a positive height is measured against Arial's cell for
    // the raster face, not the narrow one's.
    const int ppem = std::clamp(PixelsPerEm(cellFace, font), 1, 1000);
    const bool smooth = font.lfQuality == ANTIALIASED_QUALITY || font.lfQuality == CLEARTYPE_QUALITY;
    // Smoothness is part of the key because the cached coverage differs between the two modes.
    const std::string key = path + "@" + std::to_string(ppem) + (smooth ? "a" : "m");
    auto& slot = fonts_[key];
    if (!slot) {
        slot = std::make_unique<SizedFont>();
        slot->face = face;
        slot->ppem = ppem;
        slot->smooth = smooth;
        slot->metrics = MetricsOf(face, cellFace, ppem, font, IsMonospacedRequest(font));
    }
    lastRequest_ = font;
    lastFont_ = slot.get();
    return slot.get();
}

const FreeTypeTextRenderer::Glyph& FreeTypeTextRenderer::GlyphLocked(SizedFont& font, unsigned char ch) const {
    Glyph& g = font.glyphs[ch];
    if (g.loaded) return g;
    // Set before loading, so a glyph that fails stays empty and is not tried again.
    g.loaded = true;
    FT_Face face = AsFace(font.face);
    // Fonts of different sizes share one face, which may still hold another font's size; it has to
    // be set before each load.
    FT().Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.ppem));
    FT_UInt index = FT().Get_Char_Index(face, Cp1252ToUnicode(ch));
    if (ch < 0x20) index = FT().Get_Char_Index(face, U' ');
    const FT_Int32 target = font.smooth ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
    if (FT().Load_Glyph(face, index, FT_LOAD_DEFAULT | target) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    // Advances are in 1/64 pixel; adding 32 rounds to nearest: 416 (6.5 pixels) becomes 448 >> 6 =
    // 7.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // Spaces and control characters keep their advance but get no bitmap, as does a glyph that
    // fails to render.
    if (ch <= 0x20 || FT().Render_Glyph(slot, font.smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
    for (int r = 0; r < g.rows; ++r) {
        // Source rows step by pitch, which can include padding, while coverage is packed to width.
        // Mono bitmaps hold eight pixels per byte, leftmost in the high bit: column 10 is byte 1
        // shifted right by 5.
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
        unsigned char* dst = g.coverage.data() + static_cast<std::ptrdiff_t>(r) * g.width;
        for (int c = 0; c < g.width; ++c)
            dst[c] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[c / 8] >> (7 - c % 8)) & 1) * 255 : src[c];
    }
    return g;
}

TEXTMETRICA FreeTypeTextRenderer::Metrics(const LOGFONTA& font) const {
    std::lock_guard lock(mutex_);
    SizedFont* f = FontLocked(font);
    return f ? f->metrics : TEXTMETRICA{};
}

int FreeTypeTextRenderer::Advance(const LOGFONTA& font, unsigned char ch) const {
    std::lock_guard lock(mutex_);
    SizedFont* f = FontLocked(font);
    // Measuring renders the glyph as well, so a later Draw finds it cached.
    return f ? GlyphLocked(*f, ch).advance : 0;
}

void FreeTypeTextRenderer::Draw(win32::Canvas& canvas, const RECT& clip, const LOGFONTA& font, int x, int y,
                                std::string_view text, COLORREF color) const {
    std::lock_guard lock(mutex_);
    SizedFont* f = FontLocked(font);
    if (!f) return;
    // y is the top of the cell, not the baseline: with y 20, ascent 10 and a glyph top of 8, the
    // baseline is 30 and the first row lands on 22.
    const int baseline = y + f->metrics.tmAscent;
    int pen = x;
    for (unsigned char ch : text) {
        const Glyph& g = GlyphLocked(*f, ch);
        const int left = pen + g.left, top = baseline - g.top;
        for (int r = 0; r < g.rows; ++r) {
            const int py = top + r;
            // The clip is the only bound on rows and columns here, so it must lie within the
            // canvas.
            if (py < clip.top || py >= clip.bottom) continue;
            COLORREF* row = canvas.Row(py);
            const unsigned char* cov = g.coverage.data() + static_cast<std::ptrdiff_t>(r) * g.width;
            for (int c = 0; c < g.width; ++c) {
                const int px = left + c;
                if (cov[c] == 0 || px < clip.left || px >= clip.right) continue;
                // Crisp glyphs hold just 0 and 255, so they are written in the plain colour and
                // blending happens for smooth fonts alone.
                row[px] = cov[c] == 255 ? color : Blend(row[px], color, cov[c]);
            }
        }
        pen += g.advance;
    }
}

}  // namespace present
