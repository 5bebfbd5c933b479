/*
 * Shows the user why the setup definition cannot be used and then ends the installer, by a notice
 * or by a message box. The exit code is stored in Globals before ExitInstaller, which does not
 * return.
 */
#include "installer/settings/DefinitionErrors.h"

#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/InstallFormState.h"
#include "win32/MessageBox.h"

namespace installer {

void EndWithNotice(const std::string& text, int exitCode) {
    StopFadeTimer();
    Install.TheCaptionLine = text;
    ShowNotice(Install.TheCaptionLine);
    Globals.ExitCode = exitCode;
    ExitInstaller();
}

namespace {
// Shared by both box variants; the text is also kept in Globals.LastNoticeText.
[[noreturn]] void EndWithBox(const std::string& text, const char* caption) {
    Globals.LastNoticeText = text;
    MessageBox(nullptr, text.c_str(), caption, MB_OK);
    Globals.ExitCode = 2;
    ExitInstaller();
}
}  // namespace

void EndWithErrorBox(const std::string& text) { EndWithBox(text, "Error"); }

void EndWithTitledBox(const std::string& text) { EndWithBox(text, kInstallerTitle); }

}  // namespace installer
