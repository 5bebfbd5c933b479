#pragma once
// The installer's user-interface texts: string resource LanguageBase + number in the
// chosen language (RegisterInstallerStrings, StringTable.h). Before a language is
// chosen, or when the resources lack the text, the string table's English text.

#include <string>

namespace installer {

constexpr int UI_TEXT_WELCOME = 1;              // "Welcome to"
constexpr int UI_TEXT_INSTALL_NOW = 10;         // "Install Now!"
constexpr int UI_TEXT_CANCEL = 11;              // "Cancel"
constexpr int UI_TEXT_INSTALLING = 20;          // "Installing"
constexpr int UI_TEXT_PLEASE_WAIT = 21;         // ".  Please wait..."
constexpr int UI_TEXT_NOTICE = 22;              // "Notice"
constexpr int UI_TEXT_INFORMATION = 25;         // "Information"
constexpr int UI_TEXT_CANCEL_SETUP = 28;        // "Cancel Setup"
constexpr int UI_TEXT_FILES_MISSING = 34;       // the setup definition cannot be read
constexpr int UI_TEXT_NO_UNINSTALLER = 35;      // warning: no uninstall support
constexpr int UI_TEXT_FILES_EXIST = 36;         // files to install already exist in the folder
constexpr int UI_TEXT_INSTALL_ERROR = 37;       // "Setup error: An error occurred ..."
constexpr int UI_TEXT_NOTHING_TO_UPGRADE = 52;  // no previous installation to upgrade
constexpr int UI_TEXT_NOT_ADMINISTRATOR = 64;   // administrator rights needed
constexpr int UI_TEXT_MUST_HAVE = 66;           // "Error: To install this program, your computer must have:"
// The missing-requirement form: caption, first line, the lines of the web-page and
// download offers, the download's success and failure, the run offer's line.
constexpr int UI_TEXT_MISSING_REQUIREMENT = 73;
constexpr int UI_TEXT_REQUIREMENT_NEEDED = 74;
constexpr int UI_TEXT_WEBPAGE_OFFER = 75;
constexpr int UI_TEXT_WEBPAGE_ENDS = 76;
constexpr int UI_TEXT_DOWNLOAD_OFFER = 77;
constexpr int UI_TEXT_DOWNLOAD_TAKES_LONG = 78;
constexpr int UI_TEXT_DOWNLOAD_SUCCEEDED = 79;
constexpr int UI_TEXT_DOWNLOAD_FAILED = 80;
constexpr int UI_TEXT_RUN_OFFER = 86;

std::string UiText(int number);

}  // namespace installer
