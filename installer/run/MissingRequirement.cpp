/*
 * Presents the offer prepared in the Install.Requirement fields and provides the endings for an
 * offer that did not supply the component. ShowMissingRequirement adjusts the offer to the
 * account's rights and then calls the registered form. The endings set the exit code first, then
 * write the one-line log and leave the installer, so they do not return.
 */
#include "installer/run/MissingRequirement.h"

#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/common/WebAddress.h"
#include "installer/run/LogSingleLine.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace installer {

namespace {

MissingRequirementFormHook g_form = nullptr;

[[noreturn]] void EndWithLogLine() {
    LogSingleLine("A required component, " + Install.RequirementProgram +
                  ", does not exist on the machine and was not installed. Therefore program installation cannot "
                  "proceed and will now end.");
    ExitInstaller();
}

void KeepOrSetExitCode(std::int32_t code) {
    // The first code set wins, so a more specific one is not replaced by the general one.
    if (Globals.ExitCode == 0) Globals.ExitCode = code;
}

bool Online() {
    std::string connection;
    return GetConnectionState(connection);
}

void OpenInInternetExplorer(HWND owner, const std::string& address) {
    const std::string folder = StartChecks.ProgramFilesFolder + "\\Internet Explorer";
    // Without the folder, the bare name leaves it to the shell to find the program.
    const std::string program = FolderExists(folder) ? folder + "\\IExplore.exe" : "IExplore.exe";
    // The address is the browser's one argument, whatever it holds.
    const std::string parameters = "\"" + address + "\"";
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecute(owner, "Open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
    // ShellExecute reports failure by a value of 32 or less; the address then goes the ordinary
    // browser way.
    if (result <= 32) OpenUrlWithBrowser(address, Folders.TempFolder, false);
}

}  // namespace

void SetMissingRequirementForm(MissingRequirementFormHook form) { g_form = form; }

void ShowMissingRequirement() {
    const std::int16_t offer = Install.RequirementDownload;
    // From Windows major version 6 on, an offer that would install something needs administrator
    // rights; kinds 0 and 2 are exempt.
    if (OsInfo.OsMajorVersion > 5 && !StartChecks.RunningAsAdmin && StartChecks.UacSessionClass == 0 && offer != 0 &&
        offer != 2) {
        if (!Install.RequirementWebpage.empty()) {
            // Opening a page needs no such rights, so the offer is turned into a page offer when
            // there is an address.
            Install.RequirementDownload = 2;
        } else {
            Install.TheCaptionLine = UiText(UI_TEXT_NOT_ADMINISTRATOR);
            ShowNoticeOrSilentError(Install.TheCaptionLine, "Administrator account required to install this.");
            Globals.ExitCode = EXIT_ADMIN_REQUIRED;
            ExitInstaller();
        }
    }
    // With no form registered, this returns without showing anything.
    if (g_form != nullptr) g_form();
}

void OpenRequirementPage(HWND owner) {
    std::string address = Install.RequirementWebpage;
    // The 64-bit address replaces the general one only when it is filled.
    if (OsInfo.Is64BitWindows && !Install.RequirementWebpage64.empty()) address = Install.RequirementWebpage64;
    if (address.empty()) return;
    if (Holds(UCase(Install.RequirementProgram), "FLASH"))
        OpenInInternetExplorer(owner, address);
    else
        OpenUrlWithBrowser(address, Folders.TempFolder, false);
}

void OpenRequirementWebpage(HWND owner) {
    OpenRequirementPage(owner);
    KeepOrSetExitCode(EXIT_COMPONENT_MISSING);
    EndWithLogLine();
}

void EndRequirementOffer(bool keepExitCode) {
    if (keepExitCode)
        KeepOrSetExitCode(EXIT_COMPONENT_MISSING);
    else
        Globals.ExitCode = EXIT_COMPONENT_MISSING;
    EndWithLogLine();
}

void EndStillMissing(const std::string& message, HWND owner) {
    Install.TheCaptionLine = message;
    ShowNotice(message);
    // Set before the page is opened, because OpenRequirementWebpage keeps a code that is already
    // there; otherwise the result would be 17 and not 18.
    Globals.ExitCode = EXIT_COMPONENT_STILL_MISSING;
    if (Online()) OpenRequirementWebpage(owner);
    // Reached only when offline, since OpenRequirementWebpage writes the log line and ends the
    // installer itself.
    EndWithLogLine();
}

}  // namespace installer
