/*
 * Looks up a text by number, first in the string resources and then among a few built-in English
 * ones. The resource number depends on Globals.LanguageBase, so the language must be chosen before
 * a text is asked for.
 */
#include "installer/run/UiTexts.h"

#include "installer/run/InstallerGlobals.h"
#include "win32/Resources.h"

namespace installer {

namespace {
std::string EnglishText(int number) {
    switch (number) {
    case UI_TEXT_NOTICE: return "Notice";
    case UI_TEXT_FILES_MISSING:
        return "Setup Error! Did you extract your files?  This setup program could not access one or more of the "
               "files it needed.  If you received this program as a .ZIP file, make sure you EXTRACT all of the "
               "files to the same folder before running Setup.";
    case UI_TEXT_NO_UNINSTALLER:
        return "WARNING: No uninstall program was detected in this setup package.  This means that you will be "
               "unable to uninstall this program if you choose to install it.";
    // A number found in neither place gives an empty text, not an error.
    default: return {};
    }
}
}  // namespace

std::string UiText(int number) {
    if (auto text = win32::FindString(static_cast<UINT>(Globals.LanguageBase + number))) return *text;
    return EnglishText(number);
}

}  // namespace installer
