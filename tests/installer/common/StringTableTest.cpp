// The installer's string table in its twelve languages, as an ANSI program sees it.

#include <gtest/gtest.h>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/StringTable.h"
#include "installer/common/UiTexts.h"
#include "win32/Resources.h"

namespace {

// Both the constructor and the destructor clear the globals and the registered resources, because
// the language base and the strings are process-wide and would otherwise carry over into the next
// test. The constructor registers the strings last, since clearing the resources afterwards would
// drop them again.
class StringTableTest : public ::testing::Test {
protected:
    StringTableTest() {
        installer::ResetInstallerGlobals();
        win32::ClearResources();
        installer::RegisterInstallerStrings();
    }
    ~StringTableTest() override {
        win32::ClearResources();
        installer::ResetInstallerGlobals();
    }
};

TEST_F(StringTableTest, EachLanguageHasItsTextsInTheAnsiCodePage) {
    const struct {
        // The base picks the language and the number picks the text within it, so base 400 with
        // number 22 gives "Hinweis".
        int base;
        int number;
        std::string text;
    } cases[] = {
        {100, 22, "Notice"},
        {400, 22, "Hinweis"},
        {200, 1, "Bienvenue dans"},
        {300, 11, "Cancelar"},
        {300, 10, "Install Now!"} /* only the English text is known */,
        {400, 64,
         "FEHLER: Sie sind offenbar kein Administrator.  Zum Installieren dieses Programms ben\xF6tigen Sie "
         "Administratorrechte.  F\xFChren Sie dieses Programm als Administrator aus, um es zu installieren."},
        {800, 1, "????"} /* no Japanese characters in Windows-1252 */,
        {1200, 22, "???????????"},
        {1100, 22, "??"},
    };
    // Each round sets the global base before it asks for a text, as the lookup takes no language
    // argument.
    for (const auto& c : cases) {
        installer::Globals.LanguageBase = c.base;
        EXPECT_EQ(installer::UiText(c.number), c.text) << c.base << "+" << c.number;
    }
}

// After the reset no language has been chosen, and the lookup still answers in English. With the
// resources cleared, even base 400 falls back to an English text, while a number without any text
// gives an empty string.
TEST_F(StringTableTest, EnglishBeforeALanguageIsChosenAndWithoutResources) {
    EXPECT_EQ(installer::UiText(installer::UI_TEXT_NOTICE), "Notice");
    win32::ClearResources();
    installer::Globals.LanguageBase = 400;
    EXPECT_EQ(installer::UiText(installer::UI_TEXT_NO_UNINSTALLER).substr(0, 8), "WARNING:");
    EXPECT_EQ(installer::UiText(999), "");
}

// One question mark stands for each character that has no counterpart, even one of four bytes. A
// sequence that is cut short or invalid also becomes a question mark and does not end the
// conversion with an error.
TEST(AnsiFromUtf8, MapsOntoWindows1252) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "abc"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},      // é
        {"\xE2\x82\xAC \xC5\x92", "\x80 \x8C"},  // € and Œ sit in 0x80 to 0x9F
        {"\xD0\x96", "?"},                       // Ж
        {"\xF0\x9F\x98\x80", "?"},               // outside the basic plane
        {"\xC3", "?"},                           // cut short
        {"\xFF", "?"},
    };
    for (const auto& [utf8, ansi] : cases) EXPECT_EQ(installer::AnsiFromUtf8(utf8), ansi) << utf8;
}

}  // namespace
