#pragma once
// The language of the uninstaller's texts (State.LanguageBase): the system's default
// language when it is one of the twelve, else the definition's LANGUAGE, else English.
// UNINSTDIAG "LANG" forces LANGUAGE; a negative LANGUAGE leaves the base as it is.
// Run before the definition is read (LANGUAGE 0) and again after.

namespace uninstaller {

void ChooseUninstallerLanguage();

}  // namespace uninstaller
