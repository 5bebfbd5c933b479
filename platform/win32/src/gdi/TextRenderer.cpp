/*
 * Supplies the default width sum for renderers and switches the process's current renderer under
 * the GDI lock.
 */
#include "win32/TextRenderer.h"

#include "BuiltinTextRenderer.h"
#include "GdiState.h"

namespace win32 {

int TextRenderer::Width(const LOGFONTA& font, std::string_view text) const {
    int width = 0;
    for (const char c : text) width += Advance(font, static_cast<unsigned char>(c));
    return width;
}

std::shared_ptr<const TextRenderer> BuiltinTextRenderer() {
    static const auto builtin = std::make_shared<const gdi::BuiltinTextRenderer>();
    return builtin;
}

void SetTextRenderer(std::shared_ptr<const TextRenderer> renderer) {
    gdi::GdiState& gdi = gdi::GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    // Null puts the built-in renderer back, so the pointer is not left empty for TextPainter,
    // which uses it unchecked.
    gdi.textRenderer = renderer ? std::move(renderer) : BuiltinTextRenderer();
}

}  // namespace win32
