#pragma once
// What the start and the removal run ask of the uninstaller's forms. The forms lie on
// top and install these at start-up (SetUninstallerForms); a hook not installed acts as
// the form's close box would: nothing is shown and nothing is confirmed.

#include <functional>
#include <string>
#include <vector>

namespace uninstaller {

struct UninstallerForms {
    std::function<void()> DressQuestion{};  // the start form's picture and fonts, after the file is read
    std::function<void()> ShowQuestion{};   // the start form on top; returns at once, its buttons drive the rest
    std::function<void()> PleaseWait{};     // the start form's text becomes "Please wait...", its buttons hide
    std::function<void(bool busy)> Hourglass{};
    // UninstallRemainingFiles with these entries (and its confirmation): remove them?
    std::function<bool(const std::vector<std::string>& entries)> ConfirmRemoveFiles{};
    std::function<bool()> ConfirmRestoreSystemFiles{};  // SysBackupFiles: restore the old system files?
    std::function<void()> ShowComplete{};               // hides the start form, shows UninstallComplete modally
};

void SetUninstallerForms(UninstallerForms forms);
const UninstallerForms& Forms();

}  // namespace uninstaller
