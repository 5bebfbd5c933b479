#pragma once
// The uninstaller's string table: text n (1 to 19) of a language has the string id
// LanguageBase + n (bases 100 English ... 1200 Russian, as the installer's). The texts
// are registered in the system's ANSI code page as the installer's are.

#include <string>

namespace uninstaller {

constexpr int kUninstallerTextCount = 19;

void RegisterUninstallerStrings();

// Text n in State.LanguageBase's language; English when that language has none.
std::string UninstallerText(int number);

}  // namespace uninstaller
