/*
 * Measures and paints one run of text for a DC through the renderer that was current when the
 * painter was built. The constructor picks the font and its metrics once, and Width and Draw both
 * step a pen through Advance or the caller's dx, so measured and painted text agree. The painter
 * keeps a reference to the Dc and reads its colours at each Draw, so the Dc must outlive it.
 */
#include "TextPainter.h"

#include <algorithm>

namespace win32::gdi {

TextPainter::TextPainter(const GdiState& state, const Dc& dc) : dc_(dc), renderer_(state.textRenderer) {
    const gdi::Font* font = state.table.Find<gdi::Font>(dc.state.font, Kind::Font);
    // A font handle that is not in the table falls back to the stock system font.
    if (!font) font = state.table.Find<gdi::Font>(state.stock[SYSTEM_FONT], Kind::Font);
    font_ = font->log;
    metrics_ = renderer_->Metrics(font_);
}

int TextPainter::Advance(unsigned char ch, int x) const {
    if (ch == '\t' && expandTabs_) {
        // At least 1, since the next line divides by it.
        const int tab = std::max(1, 8 * metrics_.tmAveCharWidth);
        // With an average width of 7 a stop comes every 56 pixels: from x = 60 the advance is 2 *
        // 56 - 60 = 52, and from exactly 56 it is a full 56.
        return (x / tab + 1) * tab - x;
    }
    return renderer_->Advance(font_, ch);
}

int TextPainter::Width(std::string_view text, const INT* dx) const {
    // A tab's advance depends on where it falls, so only a run without one is the
    // renderer's sum.
    if (!dx && !(expandTabs_ && text.find('\t') != std::string_view::npos)) return renderer_->Width(font_, text);
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) x += dx ? dx[i] : Advance(static_cast<unsigned char>(text[i]), x);
    return x;
}

void TextPainter::Draw(DrawTarget& target, POINT origin, std::string_view text, const RECT& clip, bool opaque,
                       std::string_view underline, const INT* dx, Ink ink) const {
    if (!target.HasPixels()) return;
    Surface& s = target.surface();
    const RECT area = Intersect(clip, s.clip);
    const COLORREF color = s.mono ? ToMono(dc_.state.textColor) : dc_.state.textColor;
    const COLORREF background = s.mono ? ToMono(dc_.state.bkColor) : dc_.state.bkColor;
    const int width = Width(text, dx);
    const int height = metrics_.tmHeight;
    if (opaque) {
        s.canvas->Fill(Intersect(area, RECT{origin.x, origin.y, origin.x + width, origin.y + height}), background);
    }
    // One pixel for heights up to 27, two from 28, and so on.
    const int lineHeight = std::max(1, height / 14);
    auto line = [&](int left, int right, int top) {
        s.canvas->Fill(Intersect(area, RECT{left, top, right, top + lineHeight}), color);
    };
    const int underlineTop = origin.y + metrics_.tmAscent + 1;
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        const int advance = dx ? dx[i] : Advance(ch, x);
        // An expanded tab has no glyph to draw, but it still moves the pen and can be underlined.
        if (ink == Ink::TextAndMarks && !(ch == '\t' && expandTabs_)) {
            renderer_->Draw(*s.canvas, area, font_, origin.x + x, origin.y, text.substr(i, 1), color);
        }
        if (i < underline.size() && underline[i] == '_') line(origin.x + x, origin.x + x + advance, underlineTop);
        x += advance;
    }
    if (ink == Ink::MarksOnly) return;
    if (font_.lfUnderline) line(origin.x, origin.x + width, underlineTop);
    if (font_.lfStrikeOut) {
        // With an ascent of 13 and an internal leading of 3 the bar lies 13 - 10 * 2 / 5 = 9
        // pixels below the cell's top.
        line(origin.x, origin.x + width,
             origin.y + metrics_.tmAscent - (metrics_.tmAscent - metrics_.tmInternalLeading) * 2 / 5);
    }
}

}  // namespace win32::gdi
