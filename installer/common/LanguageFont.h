#pragma once
// The fonts of the Far-East and Cyrillic user-interface languages: a form or control
// gets the character set of LanguageBase (800 Japanese, 900 Korean, 1000 Chinese
// traditional, 1100 Chinese simplified, 1200 Russian; every other base DEFAULT_CHARSET)
// and, for the East Asian ones, their face in the given size (0 keeps the size).
// A font that cannot be made leaves the target as it was; when the target is the
// start form's welcome label, the language falls back to English (base 100) with
// DEFAULT_CHARSET.

#include <cstdint>

#include "forms/Font.h"
#include "forms/Forward.h"

namespace installer {

// The font in the language of languageBase (the character set, and for the East Asian
// languages the face and, unless 0, the size).
forms::Font LanguageFontFor(int languageBase, forms::Font font, float size);

void ApplyLanguageFont(forms::Control& control, std::int16_t size);
void ApplyLanguageFont(forms::Form& form, std::int16_t size);

}  // namespace installer
