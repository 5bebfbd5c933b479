#pragma once
// The numbers of the forms' texts (UiText(n); FormTexts.cpp holds them).

namespace installer {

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
constexpr int UI_TEXT_OK = 23;                        // "OK"
constexpr int UI_TEXT_INSTALL_SUCCESSFUL = 30;        // "Install Successful"
constexpr int UI_TEXT_INSTALL_SUCCESS = 31;           // "has been successfully installed on your computer!"
constexpr int UI_TEXT_OPEN_PROGRAM = 32;              // "Open the program when you click OK"
constexpr int UI_TEXT_SUCCESS_OK = 33;                // "OK"
constexpr int UI_TEXT_KEEP_LOG = 24;                  // "Don't remove Installation LOG file"
constexpr int UI_TEXT_RESTART_LATER = 41;             // "Do not restart now - I will restart later"
constexpr int UI_TEXT_RESTART_NEEDED = 47;            // the computer must be restarted
constexpr int UI_TEXT_WIZARD_FOUND = 48;              // "This wizard found"
constexpr int UI_TEXT_UPGRADED_LOCATED = 49;          // "... It will be upgraded and located in:"
constexpr int UI_TEXT_WILL_BE_UPGRADED = 50;          // "It will be upgraded."
constexpr int UI_TEXT_FOLDER_HOLDS_OLD_VERSION = 51;  // the old version stays in this folder
constexpr int UI_TEXT_OPEN_README = 63;               // "Open the README file when you click OK"
constexpr int UI_TEXT_NOT_COMPATIBLE = 53;            // not compatible with this Windows
constexpr int UI_TEXT_HARDWARE_NEEDED = 66;           // "Error: To install this program, your computer must have:"
constexpr int UI_TEXT_DISPLAY_RESOLUTION = 67;        // "Display resolution"
constexpr int UI_TEXT_FOR_ME_ONLY = 81;               // "Install this program for only me to use"
constexpr int UI_TEXT_FOR_ALL_USERS = 82;             // "Install this program for all users on this computer"
constexpr int UI_TEXT_CLOSE_PROGRAMS_NEEDED = 83;     // open programs must be closed
constexpr int UI_TEXT_CLOSE_PROGRAMS_ADVICE = 84;     // save now before clicking "Yes."
constexpr int UI_TEXT_CLOSE_PROGRAMS_QUESTION = 85;   // close them automatically?

}  // namespace installer
