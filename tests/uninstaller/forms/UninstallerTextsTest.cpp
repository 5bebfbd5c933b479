// The uninstaller's string table in its twelve languages, as the forms read it.
#include <gtest/gtest.h>

#include <string>

#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"
#include "win32/Resources.h"

namespace {

// Checks the uninstaller's string table by reading it in two ways. LoadString shows that an id
// holds text at all, and UninstallerText, after State.LanguageBase is set, gives the exact bytes a
// form would get. A text's id is its language's base plus its number, so base 400 and number 2
// make id 402. State and Definition are shared by the whole test program, so the fixture resets
// both before registering the strings and again when a test ends.
class UninstallerTextsTest : public ::testing::Test {
protected:
    UninstallerTextsTest() {
        uninstaller::ResetUninstallerState();
        uninstaller::Definition = {};
        uninstaller::RegisterUninstallerStrings();
    }
    ~UninstallerTextsTest() override {
        uninstaller::ResetUninstallerState();
        uninstaller::Definition = {};
    }

    // The base stays set after the call, until the next TextIn or the destructor's reset.
    static std::string TextIn(int base, int number) {
        uninstaller::State.LanguageBase = base;
        return uninstaller::UninstallerText(number);
    }
};

TEST_F(UninstallerTextsTest, EveryLanguageHoldsAllNineteenTexts) {
    for (int base = 100; base <= 1200; base += 100)
        for (int n = 1; n <= uninstaller::kUninstallerTextCount; ++n) {
            char buffer[1024] = {};
            EXPECT_GT(LoadString(nullptr, static_cast<UINT>(base + n), buffer, sizeof buffer), 0) << "id " << base + n;
        }
}

// A hex escape takes in each hex digit that follows it. A text in bytes must therefore be split
// where the next letter is a to f: "\xF6" directly before "chten" would swallow the c.
struct TextCase {
    const char* name;
    int base;
    int number;
    const char* bytes;  // Windows-1252, as a window shows it
};

// Western texts keep their accented letters as Windows-1252 bytes; the Russian and
// Far-East ones read "?" for every character a Western Windows cannot show.
const TextCase kTextCases[] = {
    {"EnglishQuestion", 100, 2, "Are you sure you want to remove the program from your computer?"},
    {"EnglishPleaseWait", 100, 19, "Please wait..."},
    {"GermanQuestionWithoutName", 400, 2,
     "M\xF6"
     "chten Sie das Programm wirklich von Ihrem Computer entfernen?"},
    {"FrenchCaption", 200, 1, "D\xE9sinstaller"},
    {"SpanishYes", 300, 3, "S\xED"},
    {"PortugueseNo", 700, 4, "N\xE3o"},
    {"RussianRemovedKeepsDots", 1200, 6, "????????? ... ??????? ? ?????? ??????????."},
    {"JapaneseYes", 800, 3, "??"},
    {"KoreanOk", 900, 7, "??"},
    {"ChineseSimplifiedNo", 1100, 4, "?"},
};

class UninstallerTextCaseTest : public UninstallerTextsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(UninstallerTextCaseTest, ReadsAsWindows1252) {
    EXPECT_EQ(TextIn(GetParam().base, GetParam().number), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Languages, UninstallerTextCaseTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UninstallerTextsTest, NoLanguageChosenReadsEnglish) {
    EXPECT_EQ(TextIn(0, 5), "Uninstalled");
    // Compares just the first 16 characters, the length of "Uninstall Error:", and leaves the rest
    // of the text open.
    EXPECT_EQ(TextIn(0, 17).substr(0, 16), "Uninstall Error:");
}

}  // namespace
