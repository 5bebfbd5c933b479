#pragma once
// The licence or disclaimer file of the <DISCLAIMER> section that the install forms
// show: the entry of the language in use, else the DEFAULT entry.

#include <string>

namespace installer {

class InstallForm;

// The trimmed file entry; empty when the section names none for the language.
std::string LanguageDisclaimerFile();

// The entry's full path: the setup folder joined with it.
std::string DisclaimerFilePath(const std::string& entry);

// The file's text without its first two bytes (a mark of its editor, never shown). A
// file that cannot be read ends the installer with exit code 26 after telling the user.
std::string ReadDisclaimerFileOrEnd(const std::string& path);

// What a file entry that does not exist does: the classic and wizard runs end (exit
// code 26), a patch goes on without a disclaimer.
enum class MissingDisclaimerFile { EndsTheInstaller, PassedOver };

// Before an install run: the disclaimer text or file (form.DisclaimerUseBy 0 or 1,
// form.DFullFileToOpen) is shown unless the install is passive or silent.
void ShowDisclaimerIfAny(InstallForm& form, MissingDisclaimerFile missing);

}  // namespace installer
