/*
 * Works out State.LanguageBase, the number that stands for the language of the uninstaller's
 * texts. The system's default language is mapped first, the registry is asked only when Windows
 * reports none, and a fallback taken from Definition.LANGUAGE fills in where no base is found.
 * Each call works with what Definition holds at that moment.
 */
#include "uninstaller/definition/UninstallerLanguage.h"

#include <cstdint>
#include <optional>

#include "installer/common/LanguageIds.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/settings/LocaleNumber.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/SystemInfo.h"

namespace uninstaller {

namespace {

// The base of a language id; nothing for a language without texts. The registry's
// locale texts only tell Taiwan (1) and the People's Republic (2) apart.
std::optional<int> BaseOfLanguage(std::int32_t languageId, bool fromLocaleText) {
    const std::int32_t sub = installer::SubLangId(languageId);
    switch (installer::PrimaryLangId(languageId)) {
        case 9: return 100;
        case 12: return 200;
        case 10: return 300;
        case 7: return 400;
        case 16: return 500;
        case 19: return 600;
        case 22: return 700;
        case 17: return 800;
        case 18: return 900;
        case 25: return 1200;
        case 4:
            // For a system id, sub-languages 3 and 5 join 1, and 4 joins 2; from a registry text
            // they give nothing and the caller's fallback applies. The id 0x0804, primary 4 with
            // sub-language 2, gives 1100 either way.
            if (sub == 1 || (!fromLocaleText && (sub == 3 || sub == 5))) return 1000;
            if (sub == 2 || (!fromLocaleText && sub == 4)) return 1100;
            return std::nullopt;
        default: return std::nullopt;
    }
}

std::optional<std::int32_t> LocaleFromRegistry() {
    installer::ReadRegistryValueImpersonated(HKEY_USERS, ".DEFAULT\\Control Panel\\International", "Locale");
    // RegistryValue is shared and the next read overwrites it, so it is used at once. The second
    // place is tried only when the first read fails.
    if (installer::RegistryValue.Status == 0) return installer::LocaleNumber(installer::RegistryValue.Text);
    installer::ReadRegistryValueImpersonated(HKEY_CURRENT_USER, "Control Panel\\Desktop", "ResourceLocale");
    if (installer::RegistryValue.Status == 0) return installer::LocaleNumber(installer::RegistryValue.Text);
    return std::nullopt;
}

}  // namespace

void ChooseUninstallerLanguage() {
    const int language = Definition.LANGUAGE;
    // Stands before the test for a negative LANGUAGE, so with LANG even a negative value is taken
    // over.
    if (Definition.Diag("LANG")) {
        State.LanguageBase = language;
        return;
    }
    if (language < 0) return;
    // With LANGUAGE 400, a system language of primary id 9 still gives 100; the 400 counts only
    // when nothing matches.
    const int fallBack = language != 0 ? language : 100;
    const LANGID system = GetSystemDefaultLangID();
    if (system != 0) {
        State.LanguageBase = BaseOfLanguage(installer::LowWord(system), false).value_or(fallBack);
        return;
    }
    const auto locale = LocaleFromRegistry();
    State.LanguageBase = locale ? BaseOfLanguage(*locale, true).value_or(fallBack) : fallBack;
}

}  // namespace uninstaller
