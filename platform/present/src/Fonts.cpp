#include "present/Fonts.h"

#include <cstring>

#include "FontFiles.h"
#include "FreeTypeTextRenderer.h"
#include "win32/Dialogs.h"

namespace present {

std::shared_ptr<const win32::TextRenderer> MakeFreeTypeTextRenderer() { return FreeTypeTextRenderer::Create(); }

SIZE DialogBaseUnitsOf(const win32::TextRenderer& renderer, const std::string& face, int pointSize) {
    LOGFONTA font{};
    font.lfHeight = -MulDiv(pointSize > 0 ? pointSize : 8, 96, 72);
    font.lfWeight = FW_NORMAL;
    // The raster face's capitals are as wide as Arial's and outweigh its narrower small
    // letters in the mean: Windows gives it Arial's units (6 x 13 at 8 points), which
    // its narrow stand-in would miss by one.
    const std::string measured = IsRasterDialogFace(face) ? "Arial" : face;
    std::strncpy(font.lfFaceName, measured.c_str(), LF_FACESIZE - 1);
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
