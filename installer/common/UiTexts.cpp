#include "installer/common/UiTexts.h"

#include "installer/common/InstallerGlobals.h"
#include "installer/common/StringTable.h"
#include "win32/Resources.h"

namespace installer {

std::string UiText(int number) {
    // Before a language is chosen the texts are English.
    const int base = Globals.LanguageBase == 0 ? 100 : Globals.LanguageBase;
    if (auto text = win32::FindString(static_cast<UINT>(base + number))) return *text;
    return EnglishTableText(number).value_or(std::string());
}

}  // namespace installer
