// The user-interface language from the setup definition or the system's language.
#include "installer/settings/UiLanguage.h"

#include <gtest/gtest.h>

#include "InstallerFixture.h"
#include "installer/common/RegistryHelpers.h"

namespace {

// One row holds the system language, the two setup settings and the LanguageBase expected from
// them; name becomes the suffix of the generated test.
struct LanguageCase {
    const char* name;
    WORD systemLanguage;
    std::int16_t useLanguage;
    const char* disabled;
    int before;  // LanguageBase from the first pass
    int base;
};

class UiLanguageTest : public installertest::InstallerFixture, public ::testing::WithParamInterface<LanguageCase> {};

// SelectUiLanguage reads its inputs from globals and writes its answer to one, so everything has
// to be set before the call.
TEST_P(UiLanguageTest, ChosenBase) {
    const LanguageCase& c = GetParam();
    win32::EditSystemProfile([&](win32::SystemProfile& p) { p.systemLanguage = c.systemLanguage; });
    installer::Setup.USELANGUAGE = c.useLanguage;
    installer::Setup.DISABLELANGUAGE = c.disabled;
    // Seeds the result with an earlier pass, to tell a kept value from one chosen anew.
    installer::Globals.LanguageBase = c.before;
    installer::SelectUiLanguage();
    EXPECT_EQ(installer::Globals.LanguageBase, c.base);
}

// The low ten bits of a language identifier are the primary language: 0x100C gives 0x0C, French,
// so Swiss French ends at 200. Chinese also needs the sublanguage, with 0x0804 and 0x1004 going to
// 1100 and the other three to 1000. Disabled names match whole entries without regard to case, so
// "CHINESE" disables nothing. A disabled or unlisted language falls back to 100. A fixed 5 gives
// 500 even when disabled, and 999 keeps the earlier 400.
INSTANTIATE_TEST_SUITE_P(
    Table, UiLanguageTest,
    ::testing::Values(
        LanguageCase{"German", 0x0407, 0, "", 0, 400},
        LanguageCase{"GermanDisabled", 0x0407, 0, "french, German", 400, 100},
        LanguageCase{"SwissFrench", 0x100C, 0, "", 0, 200}, LanguageCase{"BrazilianPortuguese", 0x0416, 0, "", 0, 700},
        LanguageCase{"ChineseTaiwan", 0x0404, 0, "", 0, 1000}, LanguageCase{"ChinesePrc", 0x0804, 0, "", 0, 1100},
        LanguageCase{"ChineseHongKong", 0x0C04, 0, "", 0, 1000},
        LanguageCase{"ChineseSingapore", 0x1004, 0, "", 0, 1100}, LanguageCase{"ChineseMacau", 0x1404, 0, "", 0, 1000},
        LanguageCase{"SingaporeWithoutSimplified", 0x1004, 0, "CHINESE-SIMP", 0, 100},
        LanguageCase{"ChineseAloneDisablesNothing", 0x0804, 0, "CHINESE", 0, 1100},
        LanguageCase{"Polish", 0x0415, 0, "", 0, 100}, LanguageCase{"Russian", 0x0419, 0, "", 0, 1200},
        LanguageCase{"FixedItalian", 0x0407, 5, "ITALIAN", 400, 500},
        LanguageCase{"ChooseKeepsTheFirstPass", 0x0407, 999, "GERMAN", 400, 400}),
    [](const auto& info) { return std::string(info.param.name); });

struct FallBackCase {
    const char* name;
    const char* locale;          // HKU\.DEFAULT ... Locale
    const char* resourceLocale;  // HKCU ... ResourceLocale; null: none
    int base;
};

class UiLanguageFallBackTest : public installertest::InstallerFixture,
                               public ::testing::WithParamInterface<FallBackCase> {};

// With the system call failing, the language has to come from locale strings in the registry,
// which are read as hexadecimal digits.
TEST_P(UiLanguageFallBackTest, FromTheLocaleSettingsWhenTheSystemCallFails) {
    const FallBackCase& c = GetParam();
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["GetSystemDefaultLangID"] = 5; });
    const char* international = ".DEFAULT\\Control Panel\\International";
    installer::CreateRegistryKey(international, HKEY_USERS);
    installer::SetRegistryValue(HKEY_USERS, international, "Locale", c.locale, 0, REG_SZ);
    // The key is created only when the row has a value, so the null rows also cover a missing key.
    if (c.resourceLocale) {
        installer::CreateRegistryKey("Control Panel\\Desktop", HKEY_CURRENT_USER);
        installer::SetRegistryValue(HKEY_CURRENT_USER, "Control Panel\\Desktop", "ResourceLocale", c.resourceLocale, 0,
                                    REG_SZ);
    }
    installer::SelectUiLanguage();
    EXPECT_EQ(installer::Globals.LanguageBase, c.base);
}

// Blanks are skipped, so " 0000 0c0c" reads as 0x0C0C, French, and gives 200. ResourceLocale
// 0x0411 beats Locale 0x0407. On this path 0x0C04 gives 100, unlike the 1000 it gives when the
// system call works. Text that is not a number and zero both end at 100.
INSTANTIATE_TEST_SUITE_P(Table, UiLanguageFallBackTest,
                         ::testing::Values(FallBackCase{"GermanLocale", "00000407", nullptr, 400},
                                           FallBackCase{"BlanksAndLowerCase", " 0000 0c0c", nullptr, 200},
                                           FallBackCase{"ResourceLocaleWins", "00000407", "00000411", 800},
                                           FallBackCase{"HongKongIsEnglishHere", "00000C04", nullptr, 100},
                                           FallBackCase{"PrcStays", "00000804", nullptr, 1100},
                                           FallBackCase{"Unreadable", "de-DE", nullptr, 100},
                                           FallBackCase{"Zero", "00000000", nullptr, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
