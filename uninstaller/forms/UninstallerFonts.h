#pragma once
// The uninstaller forms' fonts: the face of the Windows look (XP: Arial; Vista with
// ClearType: Segoe UI; 7 and later with ClearType: Segoe UI, or Segoe UI Semibold for
// a bold face), which UNINSTDIAG's "FONTXP", "FONTVISTA" and "FONT7" choose instead;
// and the fonts of the Far-East and Cyrillic languages by State.LanguageBase.

#include <string>

#include "forms/Forward.h"

namespace uninstaller {

// Sets the control's face (DEFAULT_CHARSET) and, unless size is 0, its size in points.
// A face the machine does not have falls back: to Arial, or to MS Sans Serif when
// Arial itself is missing; from Segoe UI Semibold to Segoe UI and then Arial.
// Errors are ignored.
void ApplyUninstallerFont(forms::Control& control, float size, bool boldFace, const std::string& face = {});

// The language's character set and, for the East Asian languages, its face and the
// size (0 keeps the size); false (the font unchanged) when the font cannot be made.
bool ApplyCjkFont(forms::Control& control, float size);
bool ApplyCjkFont(forms::Form& form, float size);

// Language bases 800 to 1200 (Japanese to Russian) draw in their language's font.
bool UsesCjkFonts();

}  // namespace uninstaller
