#pragma once
// The installer's user-interface texts: string resource LanguageBase + number in the
// chosen language (RegisterInstallerStrings, StringTable.h). Before a language is
// chosen, or when the resources lack the text, the string table's English text.

#include <string>

namespace installer {

constexpr int UI_TEXT_WELCOME = 1;              // "Welcome to"
constexpr int UI_TEXT_NOTICE = 22;              // "Notice"
constexpr int UI_TEXT_FILES_MISSING = 34;       // the setup definition cannot be read
constexpr int UI_TEXT_NO_UNINSTALLER = 35;      // warning: no uninstall support
constexpr int UI_TEXT_FILES_EXIST = 36;         // files to install already exist in the folder
constexpr int UI_TEXT_INSTALL_ERROR = 37;       // "Setup error: An error occurred ..."
constexpr int UI_TEXT_NOTHING_TO_UPGRADE = 52;  // no previous installation to upgrade
constexpr int UI_TEXT_NOT_ADMINISTRATOR = 64;   // administrator rights needed

std::string UiText(int number);

}  // namespace installer
