/*
 * Sets Globals.LanguageBase, a multiple of 100 that stands for the interface language. A fixed
 * choice in the definition wins; otherwise the system's default language is looked up in the
 * table, with the registry as the source when Windows reports none. Setup must already hold
 * USELANGUAGE and DISABLELANGUAGE.
 */
#include "installer/settings/UiLanguage.h"

#include <cstdint>
#include <string>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageIds.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/settings/LocaleNumber.h"
#include "installer/settings/SetupSettings.h"
#include "win32/SystemInfo.h"

namespace installer {

namespace {

// Lies below every base in the table, so it cannot be mistaken for a match.
constexpr int kNoLanguageYet = 99;

struct LanguageRow {
    std::int32_t primary;
    std::int32_t sub;  // -1: any
    const char* word;
    int base;
};

// Bases follow the USELANGUAGE numbers: 2 and the FRENCH row both give 200.
constexpr LanguageRow kRows[] = {
    {9, -1, "ENGLISH", 100},      {12, -1, "FRENCH", 200},      {10, -1, "SPANISH", 300},
    {7, -1, "GERMAN", 400},       {16, -1, "ITALIAN", 500},     {19, -1, "DUTCH", 600},
    {22, -1, "PORTUGESE", 700},   {17, -1, "JAPANESE", 800},    {18, -1, "KOREAN", 900},
    {4, 1, "CHINESE-TRAD", 1000}, {4, 2, "CHINESE-SIMP", 1100}, {4, 3, "CHINESE-TRAD", 1000},
    {4, 4, "CHINESE-SIMP", 1100}, {4, 5, "CHINESE-TRAD", 1000}, {25, -1, "RUSSIAN", 1200},
};

// The base of the table's last row that applies; English when none does. The
// registry fall-back knows no Hong Kong, Singapore or Macau rows.
int BaseOfLanguage(std::int32_t languageId, bool fallBack) {
    const std::int32_t primary = PrimaryLangId(languageId);
    const std::int32_t sub = SubLangId(languageId);
    const std::string disabled = UCase(Setup.DISABLELANGUAGE);
    int base = kNoLanguageYet;
    for (const LanguageRow& row : kRows) {
        // Language 0x0C04 splits into primary 4 and sub 3: normally base 1000, but here the row is
        // skipped and English, 100, results.
        if (fallBack && row.primary == 4 && row.sub >= 3) continue;
        if (row.primary == primary && (row.sub < 0 || row.sub == sub) && !Holds(disabled, row.word)) base = row.base;
    }
    return base == kNoLanguageYet ? 100 : base;
}

// The system language from the users' locale settings.
int BaseFromRegistry() {
    std::string locale;
    ReadRegistryValueImpersonated(HKEY_USERS, ".DEFAULT\\Control Panel\\International", "Locale");
    if (RegistryValue.Status == 0) locale = RegistryValue.Text;
    // Both reads share RegistryValue, so each result is taken before the next call; a successful
    // second read replaces the first.
    ReadRegistryValueImpersonated(HKEY_CURRENT_USER, "Control Panel\\Desktop", "ResourceLocale");
    if (RegistryValue.Status == 0) locale = RegistryValue.Text;
    const auto number = LocaleNumber(locale);
    return number ? BaseOfLanguage(*number, true) : 100;
}

}  // namespace

void SelectUiLanguage() {
    if (Setup.USELANGUAGE >= 1 && Setup.USELANGUAGE <= 12) {
        Globals.LanguageBase = 100 * Setup.USELANGUAGE;
        return;
    }
    // With CHOOSE the base is left as it was.
    if (Setup.USELANGUAGE == 999) return;
    const LANGID language = GetSystemDefaultLangID();
    Globals.LanguageBase = language != 0 ? BaseOfLanguage(LowWord(language), false) : BaseFromRegistry();
}

}  // namespace installer
