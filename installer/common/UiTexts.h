#pragma once
// The installer's user-interface texts: string resource LanguageBase + number in the
// chosen language (RegisterInstallerStrings, StringTable.h). Before a language is
// chosen, or when the resources lack the text, the string table's English text.

#include <string>

namespace installer {

constexpr int UI_TEXT_WELCOME = 1;                    // "Welcome to"
constexpr int UI_TEXT_SETUP_PROGRAM = 2;              // "Setup Program"
constexpr int UI_TEXT_SETUP = 3;                      // "Setup"
constexpr int UI_TEXT_CLASSIC_INSTRUCTIONS = 4;       // the classic form's instructions
constexpr int UI_TEXT_DRIVE = 7;                      // "Drive:"
constexpr int UI_TEXT_FOLDER = 8;                     // "Folder:"
constexpr int UI_TEXT_SELECTED_FOLDER = 9;            // "Selected Folder:"
constexpr int UI_TEXT_INSTALL_NOW = 10;               // "Install Now!"
constexpr int UI_TEXT_CANCEL = 11;                    // "Cancel"
constexpr int UI_TEXT_LINK_PROGRAMS = 12;             // "Put in Programs folder"
constexpr int UI_TEXT_LINK_START_MENU = 13;           // "Place shortcut on Start Menu"
constexpr int UI_TEXT_LINK_DESKTOP = 14;              // "Place shortcut on Desktop"
constexpr int UI_TEXT_RESTORE_DEFAULTS = 15;          // "Restore Defaults"
constexpr int UI_TEXT_CREATE_FOLDER_CAPTION = 16;     // "Create Folder?"
constexpr int UI_TEXT_CREATE_FOLDER_QUESTION = 17;    // the folder does not exist: create it?
constexpr int UI_TEXT_YES = 18;                       // "Yes"
constexpr int UI_TEXT_NO = 19;                        // "No"
constexpr int UI_TEXT_INSTALLING = 20;                // "Installing"
constexpr int UI_TEXT_PLEASE_WAIT = 21;               // ".  Please wait..."
constexpr int UI_TEXT_NOTICE = 22;                    // "Notice"
constexpr int UI_TEXT_OK = 23;                        // "OK"
constexpr int UI_TEXT_KEEP_LOG = 24;                  // "Don't remove Installation LOG file"
constexpr int UI_TEXT_INFORMATION = 25;               // "Information"
constexpr int UI_TEXT_DISCLAIMER_AGREEMENT = 27;      // "If you proceed with the install, you are stating ..."
constexpr int UI_TEXT_CANCEL_SETUP = 28;              // "Cancel Setup"
constexpr int UI_TEXT_INSTALL = 29;                   // "Install"
constexpr int UI_TEXT_INSTALL_SUCCESSFUL = 30;        // "Install Successful"
constexpr int UI_TEXT_INSTALL_SUCCESS = 31;           // "has been successfully installed on your computer!"
constexpr int UI_TEXT_OPEN_PROGRAM = 32;              // "Open the program when you click OK"
constexpr int UI_TEXT_SUCCESS_OK = 33;                // "OK"
constexpr int UI_TEXT_FILES_MISSING = 34;             // the setup definition cannot be read
constexpr int UI_TEXT_NO_UNINSTALLER = 35;            // warning: no uninstall support
constexpr int UI_TEXT_FILES_EXIST = 36;               // files to install already exist in the folder
constexpr int UI_TEXT_INSTALL_ERROR = 37;             // "Setup error: An error occurred ..."
constexpr int UI_TEXT_LINKS_NOT_CREATED = 38;         // "Setup error: One or more of the links could not be created."
constexpr int UI_TEXT_LINKS_SUSPENDED = 39;           // a problem with the links; the install goes on
constexpr int UI_TEXT_NOT_VALID = 40;                 // "Not valid" (a drive that cannot be read)
constexpr int UI_TEXT_RESTART_LATER = 41;             // "Do not restart now - I will restart later"
constexpr int UI_TEXT_WIZARD_INSTRUCTIONS = 42;       // the wizard installs the program in the following folder
constexpr int UI_TEXT_WIZARD_MORE = 43;               // "When you are ready to install, click the arrow below"
constexpr int UI_TEXT_CHANGE = 44;                    // "Change"
constexpr int UI_TEXT_AGREE = 45;                     // "I have read this, understand it, and agree to it"
constexpr int UI_TEXT_DISAGREE = 46;                  // "I do not agree to this"
constexpr int UI_TEXT_RESTART_NEEDED = 47;            // the computer must be restarted
constexpr int UI_TEXT_WIZARD_FOUND = 48;              // "This wizard found"
constexpr int UI_TEXT_UPGRADED_LOCATED = 49;          // "... It will be upgraded and located in:"
constexpr int UI_TEXT_WILL_BE_UPGRADED = 50;          // "It will be upgraded."
constexpr int UI_TEXT_FOLDER_HOLDS_OLD_VERSION = 51;  // the old version stays in this folder
constexpr int UI_TEXT_NOTHING_TO_UPGRADE = 52;        // no previous installation to upgrade
constexpr int UI_TEXT_NOT_COMPATIBLE = 53;            // not compatible with this Windows
constexpr int UI_TEXT_PATCH_INSTALLED = 54;           // the patch appears to be installed already
constexpr int UI_TEXT_NOTHING_TO_PATCH = 55;          // "Nothing found to update/patch."
constexpr int UI_TEXT_PATCH_REMOVABLE = 56;           // the patch can be removed later
constexpr int UI_TEXT_PATCH_PERMANENT = 57;           // the patch cannot be removed
constexpr int UI_TEXT_APPLY_PATCH_TO = 58;            // "Click 'Next' to apply this patch to"
constexpr int UI_TEXT_PATCH_INSTALLED_OK = 59;        // the patch was installed
constexpr int UI_TEXT_DESCRIPTION = 60;               // "Description"
constexpr int UI_TEXT_NEXT = 61;                      // "Next"
constexpr int UI_TEXT_BACK = 62;                      // "Back"
constexpr int UI_TEXT_OPEN_README = 63;               // "Open the README file when you click OK"
constexpr int UI_TEXT_NOT_ADMINISTRATOR = 64;         // administrator rights needed
constexpr int UI_TEXT_MUST_HAVE = 66;                 // "Error: To install this program, your computer must have:"
constexpr int UI_TEXT_DISPLAY_RESOLUTION = 67;        // "Display resolution"
constexpr int UI_TEXT_CANCELLED = 72;                 // "You have cancelled the installation.  ..."
constexpr int UI_TEXT_FOR_ME_ONLY = 81;               // "Install this program for only me to use"
constexpr int UI_TEXT_FOR_ALL_USERS = 82;             // "Install this program for all users on this computer"
constexpr int UI_TEXT_CLOSE_PROGRAMS_NEEDED = 83;     // open programs must be closed
constexpr int UI_TEXT_CLOSE_PROGRAMS_ADVICE = 84;     // save now before clicking "Yes."
constexpr int UI_TEXT_CLOSE_PROGRAMS_QUESTION = 85;   // close them automatically?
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
