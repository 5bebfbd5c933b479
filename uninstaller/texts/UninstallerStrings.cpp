#include "uninstaller/texts/UninstallerStrings.h"

#include <array>

#include "installer/common/StringTable.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Resources.h"

namespace uninstaller {

namespace {

using Texts = std::array<const char*, installer::kLanguageCount>;

#define ENGLISH_ONLY(text) \
    { text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr }

// Texts 1 to 19 in the order of the bases; null: the English text stands in.
const Texts kTexts[kUninstallerTextCount] = {
    ENGLISH_ONLY("Uninstall"),
    ENGLISH_ONLY("Are you sure you want to remove the program from your computer?"),
    ENGLISH_ONLY("Yes"),
    ENGLISH_ONLY("No"),
    ENGLISH_ONLY("Uninstalled"),
    ENGLISH_ONLY("has been removed from your computer."),
    ENGLISH_ONLY("OK"),
    ENGLISH_ONLY("Notice"),
    ENGLISH_ONLY("When the program was installed, some of your system files were replaced with newer versions of "
                 "those files.  Usually you do not want to restore these to your previous versions.  Only do this if "
                 "you have been having problems with other programs that worked fine before you installed this "
                 "program."),
    ENGLISH_ONLY("Under most circumstances, It is highly recommended that you DO NOT RESTORE THESE FILES!"),
    ENGLISH_ONLY("Restore OLD system files"),
    ENGLISH_ONLY("DO NOT RESTORE OLD SYSTEM FILES!"),
    ENGLISH_ONLY("The program itself has been removed, but some files still exist in the place where the program "
                 "was installed.  The files are shown below.  If you want to delete these, click the 'Yes' button.  "
                 "You will permanently lose the files.  Do you want to delete them?"),
    ENGLISH_ONLY("Yes - Remove"),
    ENGLISH_ONLY("No - Do not remove them"),
    ENGLISH_ONLY("Are you sure that you want to remove these files?  They cannot be restored once they have been "
                 "removed."),
    ENGLISH_ONLY("Uninstall Error: An error occurred while trying to remove the program from your computer.  The "
                 "folder where it was originally installed may no longer exist.  The program may or may not be "
                 "completely removed."),
    ENGLISH_ONLY("Do NOT delete this program as it is most likely used by one or more programs on your computer for "
                 "uninstall functionality."),
    ENGLISH_ONLY("Please wait..."),
};

}  // namespace

void RegisterUninstallerStrings() {
    for (int n = 1; n <= kUninstallerTextCount; ++n)
        for (int language = 0; language < installer::kLanguageCount; ++language) {
            const char* utf8 = kTexts[n - 1][language] ? kTexts[n - 1][language] : kTexts[n - 1][0];
            win32::RegisterString(static_cast<UINT>(100 * (language + 1) + n), installer::AnsiFromUtf8(utf8));
        }
}

std::string UninstallerText(int number) {
    char buffer[1024] = {};
    const int base = State.LanguageBase > 0 ? State.LanguageBase : 100;
    if (LoadString(nullptr, static_cast<UINT>(base + number), buffer, sizeof buffer) > 0) return buffer;
    if (number >= 1 && number <= kUninstallerTextCount) return installer::AnsiFromUtf8(kTexts[number - 1][0]);
    return {};
}

}  // namespace uninstaller
