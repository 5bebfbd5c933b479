#include "present/Fonts.h"

#include <cstring>

#include "FreeTypeTextRenderer.h"
#include "win32/Dialogs.h"

namespace present {

std::shared_ptr<const win32::TextRenderer> MakeFreeTypeTextRenderer() { return FreeTypeTextRenderer::Create(); }

SIZE DialogBaseUnitsOf(const win32::TextRenderer& renderer, const std::string& face, int pointSize) {
    LOGFONTA font{};
    font.lfHeight = -MulDiv(pointSize > 0 ? pointSize : 8, 96, 72);
    font.lfWeight = FW_NORMAL;
    std::strncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    int sum = 0;
    for (char c = 'A'; c <= 'Z'; ++c) sum += renderer.Advance(font, static_cast<unsigned char>(c));
    for (char c = 'a'; c <= 'z'; ++c) sum += renderer.Advance(font, static_cast<unsigned char>(c));
    return SIZE{(sum / 26 + 1) / 2, renderer.Metrics(font).tmHeight};
}

bool InstallRealFonts() {
    std::shared_ptr<const win32::TextRenderer> renderer = MakeFreeTypeTextRenderer();
    if (!renderer) return false;
    win32::SetTextRenderer(renderer);
    win32::SetDialogBaseUnitsProvider(
        [renderer](const std::string& face, int pointSize) { return DialogBaseUnitsOf(*renderer, face, pointSize); });
    return true;
}

void UninstallRealFonts() {
    win32::SetTextRenderer(nullptr);
    win32::SetDialogBaseUnitsProvider({});
}

}  // namespace present
