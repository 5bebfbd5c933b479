#pragma once
// The installer's user-interface texts: string resource LanguageBase + number in the
// chosen language. The English texts of the numbers the settings and checks use are
// built in, for a language table that lacks them.

#include <string>

namespace installer {

constexpr int UI_TEXT_NOTICE = 22;              // "Notice"
constexpr int UI_TEXT_FILES_MISSING = 34;       // the setup definition cannot be read
constexpr int UI_TEXT_NO_UNINSTALLER = 35;      // warning: no uninstall support

std::string UiText(int number);

}  // namespace installer
