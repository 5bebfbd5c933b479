#pragma once
// Text through the current TextRenderer: measuring, backgrounds, underline and
// strike-out. Must be used with the GDI lock held.

#include <memory>
#include <string_view>

#include "DrawTarget.h"

namespace win32::gdi {

class TextPainter {
public:
    enum class Ink { TextAndMarks, MarksOnly };  // MarksOnly: just the prefix underlines (DT_PREFIXONLY)

    TextPainter(const GdiState& gdi, const Dc& dc);

    [[nodiscard]] const TEXTMETRICA& Metrics() const { return metrics_; }
    [[nodiscard]] const LOGFONTA& Font() const { return font_; }
    // Tabs jump to the next multiple of eight average characters when expanding.
    void ExpandTabs(bool on) { expandTabs_ = on; }
    int Width(std::string_view text, const INT* dx = nullptr) const;

    // Draws text with its cell's top-left at `origin` (canvas pixels), inside clip
    // (canvas pixels). Opaque fills the cells with the background colour first.
    // `underline` (same length as text, may be empty) marks characters to underline.
    void Draw(DrawTarget& target, POINT origin, std::string_view text, const RECT& clip, bool opaque,
              std::string_view underline = {}, const INT* dx = nullptr, Ink ink = Ink::TextAndMarks) const;

private:
    [[nodiscard]] int Advance(unsigned char ch, int x) const;  // at pen position x from the run's start

    const Dc& dc_;
    std::shared_ptr<const TextRenderer> renderer_;
    LOGFONTA font_{};
    TEXTMETRICA metrics_{};
    bool expandTabs_ = false;
};

}  // namespace win32::gdi
