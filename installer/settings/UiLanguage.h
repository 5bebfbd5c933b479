#pragma once
// The installer's user-interface language (LanguageBase 100 English ... 1200 Russian):
// USELANGUAGE's fixed language, or for 999 ("CHOOSE") the one chosen before, or the
// system's default language unless DISABLELANGUAGE names it; English otherwise.

namespace installer {

void SelectUiLanguage();

}  // namespace installer
