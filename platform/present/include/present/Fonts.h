#pragma once
// Real fonts for the Windows stand-in: FreeType text for every GDI call and dialog
// base units from the template's font, so that measured text (auto-sized labels,
// fitted combo widths, dialog layouts) matches what is drawn.

#include <memory>
#include <string>

#include "win32/TextRenderer.h"

namespace present {

// A renderer over the Liberation fonts; null when they are not installed.
std::shared_ptr<const win32::TextRenderer> MakeFreeTypeTextRenderer();

// Dialog base units of a template font as Windows computes them: cx from the mean
// width of the 52 Latin letters, (sum / 26 + 1) / 2; cy the font's cell height.
SIZE DialogBaseUnitsOf(const win32::TextRenderer& renderer, const std::string& face, int pointSize);

// Installs the FreeType renderer and the base-units provider for the whole process;
// false (and nothing changed) when the fonts are missing. Call at start-up, before
// the first window is made; UninstallRealFonts brings back the built-in metric.
bool InstallRealFonts();
void UninstallRealFonts();

}  // namespace present
