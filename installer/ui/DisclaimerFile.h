#pragma once
// The licence or disclaimer file of the <DISCLAIMER> section that the install forms
// show: the entry of the language in use, else the DEFAULT entry.

#include <string>

namespace installer {

// The trimmed file entry; empty when the section names none for the language.
std::string LanguageDisclaimerFile();

// The entry's full path: the setup folder joined with it.
std::string DisclaimerFilePath(const std::string& entry);

// The file's text without its first two bytes (a mark of its editor, never shown). A
// file that cannot be read ends the installer with exit code 26 after telling the user.
std::string ReadDisclaimerFileOrEnd(const std::string& path);

}  // namespace installer
