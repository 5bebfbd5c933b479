#pragma once
// The uninstaller's string table: text n (1 to 19) of a language has the string id
// LanguageBase + n (bases 100 English ... 1200 Russian, as the installer's). Window
// texts are Windows-1252 bytes: the texts are kept in UTF-8 and registered as the ANSI
// calls of a Western Windows hand them out, as the installer's are. A character the
// code page lacks becomes "?", so the Russian and Far-East texts read as they would on
// such a machine ("?????? ... ????"), their layout and the Russian "..." intact.

#include <string>

namespace uninstaller {

constexpr int kUninstallerTextCount = 19;

void RegisterUninstallerStrings();

// Text n in State.LanguageBase's language; English when that language has none.
std::string UninstallerText(int number);

}  // namespace uninstaller
