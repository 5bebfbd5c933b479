/*
 * Decides whether setup may go on, with which rights, and which folder it proposes.
 * RunPreInstallChecks takes the steps in a fixed order: Windows version, administrator rights and
 * install mode, then hardware, folders, settings, prerequisites, and last the base folder it
 * returns. The steps pass their findings on mostly through the shared globals (Setup, Globals,
 * StartChecks, Install, Impersonation), and several change a setting that a later one reads, so
 * they cannot be reordered freely. A refusal ends the program with an exit code instead of
 * returning an error.
 */
#include "installer/ui/PreInstallChecks.h"

#include <cstdlib>
#include <string>

#include "installer/common/AdminTests.h"
#include "installer/common/DownloadHelper.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/UiTexts.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/OwnResources.h"
#include "installer/common/ProgramFilesFolders.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/ServerRegistration.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UserEnvironment.h"
#include "installer/common/UserToken.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/common/ProcessLists.h"
#include "installer/run/CustomPrerequisiteChecks.h"
#include "installer/run/LinkLocations.h"
#include "installer/run/MissingPrerequisites.h"
#include "installer/run/PreviousVersion.h"
#include "installer/run/RefusedOsList.h"
#include "installer/settings/FolderErrors.h"
#include "installer/settings/HardwareChecks.h"
#include "installer/settings/IsOsInList.h"
#include "installer/settings/ReadSetupSettings.h"
#include "installer/settings/RegistryView.h"
#include "installer/settings/ResolvePathMacros.h"
#include "installer/settings/SetupSettings.h"
#include "installer/settings/SystemFacts.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/modAudioPlayer.h"
#include "win32/Errors.h"
#include "win32/FileSystem.h"
#include "win32/MessageBox.h"
#include "win32/SystemInfo.h"
#include "win32/SystemMetrics.h"

namespace installer {

namespace {

const char* const kNotSupported = "Your version of Windows is not supported.";
const char* const kAdminRequired = "Administrator account required to install this.";

// Callers rely on this not returning: code after a Fail may assume that the condition did not
// hold, and the handler at the end of RunPreInstallChecks has no return value of its own.
[[noreturn]] void Fail(const std::string& message, const std::string& silentText, int exitCode) {
    EndWithFolderError(message, silentText, exitCode);
}

[[noreturn]] void AdminFailure() { Fail(UiText(UI_TEXT_NOT_ADMINISTRATOR), kAdminRequired, 30); }

// A standard user started the installer with another account's administrator rights.
bool ElevatedByOtherAccount() {
    // Both parts are needed: level 0 for the logged-on user, and account names that differ in more
    // than case. The level 2 that DecideAdministrator starts with therefore counts as the same
    // account.
    return Install.IsLOAdmin == 0 && UCase(Impersonation.LoggedOnUser) != UCase(Impersonation.ProcessUser);
}

std::string EnvironmentValue(const char* name) {
    char buffer[256] = {};
    return GetEnvironmentVariable(name, buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// 3 and 4.
void CheckWindowsVersion() {
    // Tested before the switches are looked at, so neither NOLIMITOS nor /BYPASSCHECKS lets a
    // major version below 4 through.
    if (OsInfo.OsMajorVersion < 4) Fail(UiText(UI_TEXT_NOT_COMPATIBLE), kNotSupported, 29);
    if (Setup.NOLIMITOS || SwitchGiven("/BYPASSCHECKS")) return;
    // 6.9 still passes; 6.10 and 10.0 count as newer.
    const bool newer = OsInfo.OsMajorVersion > 6 || (OsInfo.OsMajorVersion == 6 && OsInfo.OsMinorVersion > 9);
    if (!newer) return;
    // Silent mode 2 leaves the reason in a file, as no one is there to close a message box.
    if (Globals.SilentMode != 2) {
        ShowNotice(UiText(UI_TEXT_NOT_COMPATIBLE));
        MessageBox(nullptr,
                   "Your Operating System is not supported by this installer version. Please check with the provider "
                   "of this program for an update.",
                   "Error", MB_OK);
    } else {
        WriteSilentErrorFile(kNotSupported);
    }
    Globals.ExitCode = 29;
    ExitInstaller();
}

// 5 to 8.
void CheckRefusedSystems() {
    // The added entry means the list is not empty for a 64-bit setup, so the early return for an
    // empty list further down does not apply to it.
    if (Setup.INSTALLAS64BIT) Setup.NOINSTALLOS += ",ALL32BIT";
    if (Setup.INSTALLAS64BIT && OsInfo.Is64BitWindows) {
        // Both calls are made whatever the first returns, which tries the two directions and
        // leaves redirection on again before any real use.
        const bool off = DisableFsRedirection() != 0;
        const bool on = RevertFsRedirection() != 0;
        if (!off || !on)
            Fail("Error: 64-Bit file redirection not working correctly. You cannot install this program.",
                 "64-Bit file redirection is not working correctly.", 15);
    }
    MergePrerequisiteNoInstallOs();
    if (SwitchGiven("/BYPASSCHECKS") || Setup.NOINSTALLOS.empty()) return;
    // A 32-bit process on 64-bit Windows sees its emulated architecture in the first variable and
    // the real one in the second, so both are read. An unset variable comes back empty and does
    // not match.
    const bool itanium = UCase(EnvironmentValue("PROCESSOR_ARCHITECTURE")) == "IA64" ||
                         UCase(EnvironmentValue("PROCESSOR_ARCHITEW6432")) == "IA64";
    if (IsOsInList(Setup.NOINSTALLOS) || itanium) Fail(UiText(UI_TEXT_NOT_COMPATIBLE), kNotSupported, 29);
}

// The logged-on user's token for an elevation by another account: whether per-user
// items can be written as that user.
void ChooseImpersonation() {
    std::vector<std::string> names, ids;  // the form's hidden lists List6 and List7
    bool usable = false;
    // When the process list cannot be had, usable stays false and the backup setting below takes
    // over.
    if (ListProcessesMediumIL(names, ids, OsInfo.OsPlatformId, OsInfo.OsMajorVersion, OsInfo.OsMinorVersion)) {
        switch (AcquireUserToken(names, ids)) {
            case 0: Globals.ImpersonationInstall = false; break;
            case 1: {
                // The lookups and the write test must lie between Begin and End: they are to
                // answer for the logged-on user, not for the administrator account the installer
                // runs under.
                BeginImpersonation();
                const std::string profile = GetUserEnvVar("USERPROFILE");
                // The write test is skipped when there is no profile path, since the lookup then
                // returns a marker and not a folder.
                const bool profileWritable = profile != kUserEnvVarNotFound && CanWriteToFolder(profile);
                const bool tempFound = GetUserEnvVar("TEMP") != kUserEnvVarNotFound;
                EndImpersonation();
                Globals.ImpersonationInstall = profileWritable && tempFound;
                break;
            }
            default:
                // With /DIAG the error is passed over and ImpersonationInstall keeps the value it
                // had.
                if (!DiagnosticsOnly())
                    Fail(
                        "ERROR: An unexpected error occurred trying to run install as an Administrator under your "
                        "Non-Admin (i.e. Standard) account.  Please re-run Setup from within an actual Administrator "
                        "account.  (Revert error: " +
                            std::to_string(GetLastError()) + ")",
                        std::string(kAdminRequired) + " (Revert error under non-admin account)", 30);
        }
        usable = Globals.ImpersonationInstall;
    }
    // DecideAdministrator tests ADMINBYNONADMIN again after this call, so the backup value is
    // judged by the rules for 3, 2 or 0 in the same run.
    if (!usable) Setup.ADMINBYNONADMIN = Setup.ADMINBYNONADMINBACKUP;
}

// 10: returns whether links go to all users with the option hidden.
bool DecideAdministrator() {
    // A reference: what is assigned here is what the later steps read from StartChecks.
    bool& isAdmin = StartChecks.RunningAsAdmin;
    if (Setup.BYPASSADMINCHECK || SwitchGiven("/BYPASSADMINCHECK")) {
        // The switch is written into the setting, so later code has one place to ask. From here on
        // the user counts as administrator without any test.
        Setup.BYPASSADMINCHECK = true;
        Globals.InstallMode = 1;
        isAdmin = true;
        if (Setup.ALLOWNONADMIN == 1) {
            ShowNotice(
                "QORMSET.DAT ERROR: You cannot use the BYPASSADMINCHECK:1 setting if you also use the "
                "ALLOWNONADMIN:1 setting.  If you want to allow a non-admin to install, just use the "
                "ALLOWNONADMIN:1 setting and remove the BYPASSADMINCHECK:1 setting.");
            Globals.ExitCode = 2;
            ExitInstaller();
        }
        return false;
    }
    // 2 stands until a level is found, and remains on systems that are not NT.
    Install.IsLOAdmin = 2;
    if (!OsInfo.IsNtPlatform) {
        isAdmin = true;
        return false;
    }
    isAdmin = IsInAdministratorsGroup();
    if (OsInfo.OsMajorVersion < 5) {
        Impersonation.LoggedOnUser.clear();
    } else if (!GetLoggedOnUserName()) {
        Install.IsLOAdmin = 2;
    } else if (!Impersonation.LoggedOnUser.empty()) {
        Install.IsLOAdmin = GetUserPrivilegeLevel();
    } else {
        // The lookup worked but gave no name. On 5.0 an administrator then gets level 0, and as an
        // empty name differs from a real one, ElevatedByOtherAccount becomes true.
        Install.IsLOAdmin = OsInfo.OsMajorVersion == 5 && OsInfo.OsMinorVersion == 0 && isAdmin ? 0 : 2;
    }
    // An administrator who is not the logged-on user gets no non-admin install: clearing the
    // setting sends the case on to the ADMINBYNONADMIN rules below.
    if (Setup.ALLOWNONADMIN == 1 && isAdmin && ElevatedByOtherAccount()) Setup.ALLOWNONADMIN = 0;
    if (Setup.ALLOWNONADMIN != 0) return false;
    auto adminFailure = [] {
        if (!DiagnosticsOnly()) AdminFailure();
    };
    bool allUsersLinks = false;
    // The order of these three tests matters, as the first can change the value the others see. 1
    // becomes 2 when no other account is involved, or the backup value when impersonation is not
    // usable; if it stays 1, the later tests do not apply.
    if (Setup.ADMINBYNONADMIN == 1) {
        if (!isAdmin)
            adminFailure();
        else if (!ElevatedByOtherAccount())
            Setup.ADMINBYNONADMIN = 2;
        else
            ChooseImpersonation();
    }
    if (Setup.ADMINBYNONADMIN == 3) {
        if (!isAdmin)
            adminFailure();
        else if (ElevatedByOtherAccount())
            allUsersLinks = true;
    }
    if (Setup.ADMINBYNONADMIN == 2 || Setup.ADMINBYNONADMIN == 0) {
        // 2 asks for administrator rights alone; 0 also refuses rights that came from another
        // account.
        if (!isAdmin || (Setup.ADMINBYNONADMIN == 0 && ElevatedByOtherAccount())) adminFailure();
    }
    return allUsersLinks;
}

// 11 to 14.
void DecideInstallMode() {
    bool& isAdmin = StartChecks.RunningAsAdmin;
    StartChecks.UacSessionClass = GetUacSessionClass();
    if (Setup.ALLOWNONADMIN == 1 && Setup.TREATADMINASNONADMIN && OsInfo.OsMajorVersion > 5) {
        const int uac = StartChecks.UacSessionClass;
        // The session class matters for a user who is an administrator; the flag is cleared in
        // this reference, so the rest of the run takes the non-admin path.
        if (isAdmin && (uac == 3 || uac == 5 || uac == 6)) {
            StartChecks.AdminTreatedAsNonAdmin = true;
            isAdmin = false;
        } else {
            // Cleared when it has no effect, so that the setting later tells what was done and not
            // what was asked for.
            Setup.TREATADMINASNONADMIN = false;
            StartChecks.AdminTreatedAsNonAdmin = false;
        }
    }
    // A mode that is already set is kept. Otherwise 102 is an administrator treated as non-admin,
    // 101 a non-admin, 100 an administrator on the same account; with another account it is the
    // ADMINBYNONADMIN value itself. If neither branch fits, it stays 0.
    if (StartChecks.UsedInstallMode == 0) {
        if (!isAdmin && Setup.ALLOWNONADMIN == 1)
            StartChecks.UsedInstallMode = StartChecks.AdminTreatedAsNonAdmin ? 102 : 101;
        else if (isAdmin)
            StartChecks.UsedInstallMode = ElevatedByOtherAccount() ? Setup.ADMINBYNONADMIN : 100;
    }
    if (isAdmin) Globals.InstallMode = 1;
}

std::string Number(long value) { return std::to_string(value); }

// 17: every condition first, then the first failure in the table's order.
void CheckHardware() {
    const bool english = ui::LanguageBaseInUse() == 100;
    const std::string prefix = "Error: To install this program, your computer ";
    const bool ramFails = !Setup.RAM.empty() && CheckMemory(Setup.RAM, 0) == 0;
    const bool cpuFails = !Setup.CPU.empty() && CheckCpuSpeed(Setup.CPU) == 0;
    // Called for its side effect, the processor count read on the next line, when no speed is
    // demanded. The result is ignored.
    if (Setup.CPU.empty() && Setup.CPUCOUNT > 0) CheckCpuSpeed("1M");
    const int count = HardwareTexts.ProcessorCount;
    // A count of 0 means it could not be found and does not fail.
    const bool countFails = Setup.CPUCOUNT > 0 && count > 0 && count < Setup.CPUCOUNT;
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // The height needs no test for a missing setting: a limit of 0 is not above any screen height.
    const bool screenFails = (Setup.VIDEORESWIDTH > 0 && w < Setup.VIDEORESWIDTH) || h < Setup.VIDEORESHEIGHT;
    const int depth = GetColorDepth();
    const bool depthFails = Setup.VIDEOBIT > 0 && depth > 0 && depth < Setup.VIDEOBIT;
    // Left after the measuring and before the first refusal, so a diagnostic run still has
    // HardwareTexts filled.
    if (DiagnosticsOnly()) return;
    const std::string W = Number(Setup.VIDEORESWIDTH), H = Number(Setup.VIDEORESHEIGHT);
    if (ramFails) {
        // The text begins with the B that completes the unit of the setting: 512M reads as 512MB.
        const std::string detail =
            "B of memory (RAM). Your computer only has " + HardwareTexts.MemoryTotalText + "B of memory.";
        Fail(english ? prefix + "must have " + Setup.RAM + detail
                     : UiText(UI_TEXT_MUST_HAVE) + " " + Setup.RAM + "B RAM (memory).",
             "Not enough memory (RAM). Your computer must have " + Setup.RAM + detail, 31);
    }
    if (cpuFails) {
        const std::string detail = "must be at least " + HardwareTexts.RequiredCpuSpeedText +
                                   ". Your computer's CPU speed is " + HardwareTexts.CpuSpeedText + ".";
        Fail(english
                 ? "Error: To install this program, your computer's CPU speed (total of all processors/cores) " + detail
                 : UiText(UI_TEXT_MUST_HAVE) + " " + HardwareTexts.RequiredCpuSpeedText + " CPU.",
             "Not enough CPU speed. Your computer's CPU speed (total of all processors/cores) " + detail, 32);
    }
    // Shares exit code 32 with the speed check; the text tells the two apart.
    if (countFails)
        Fail("Error: To install this program, you must have at least " + Number(Setup.CPUCOUNT) +
                 " CPU cores/processors. You only have " + Number(count) + ".",
             "Not enough CPU cores/processors. You must have at least " + Number(Setup.CPUCOUNT) + ". You only have " +
                 Number(count) + ".",
             32);
    if (screenFails) {
        const std::string detail = "a display resolution of at least " + W + "x" + H +
                                   ". Your computer's display resolution is " + Number(w) + "x" + Number(h) + ".";
        Fail(english ? prefix + "must have " + detail
                     : UiText(UI_TEXT_MUST_HAVE) + " " + W + "x" + H + " " + UiText(UI_TEXT_DISPLAY_RESOLUTION),
             "Display resolution inadequate. Your computer must have " + detail, 33);
    }
    if (depthFails) {
        const std::string detail = "a display resolution with at least " + Number(Setup.VIDEOBIT) +
                                   " bits. Your computer's display resolution only has " + Number(depth) + " bits.";
        Fail(english ? prefix + "must have " + detail
                     : UiText(UI_TEXT_MUST_HAVE) + " " + W + "x" + H + "x" + Number(Setup.VIDEOBIT) + " " +
                           UiText(UI_TEXT_DISPLAY_RESOLUTION),
             "Display color depth inadequate. Your computer must have " + detail, 34);
    }
}

// 18: errors ignored.
void PlacePsapi() {
    if (!OsInfo.IsNtPlatform) return;
    const std::string path = Folders.SystemFolder + "\\psapi.dll";
    // A copy that is already in the system folder is left alone, whatever its version.
    if (FileExists(path)) return;
    const auto bytes = LoadOwnResource(ui::kPsapiDll.id, ui::kPsapiDll.type);
    if (!bytes) return;
    WriteWholeFile(path, *bytes);
    // If registration fails, for instance because the first write did not succeed, a second copy
    // goes beside the setup. InitCurrentDir has no trailing backslash, hence the one here.
    if (!RegisterServer(path)) WriteWholeFile(Install.InitCurrentDir + "\\psapi.dll", *bytes);
}

// 20: the setup definition with the real folders.
void ResolveFolders() {
    DetectProgramFilesFolders(Setup.INSTALLAS64BIT);
    SelectRegistryItemAccess(Setup.INSTALLAS64BIT, Setup.PROCESSREGISTRYAS64BIT);
    // Macros for per-user folders must resolve to the logged-on user's, so they are resolved as
    // that user. The folders and registry view chosen above have to be in place first.
    if (Globals.ImpersonationInstall) BeginImpersonation();
    ResolvePathMacros();
    // Impersonation may not have started, so its state is asked before it is ended.
    if (Globals.ImpersonationInstall && Impersonation.Impersonating) EndImpersonation();
    SelectRegistryAccess();
}

// 23.
std::string ChooseBaseFolder() {
    const std::string& base = Setup.INITIALBASEPATH;
    // An administrator gets the preset folder if it exists, else Program Files. So does a setup
    // that does not allow non-admins.
    if (Setup.ALLOWNONADMIN != 1 || StartChecks.RunningAsAdmin)
        return !base.empty() && FolderExists(base) ? base : StartChecks.ProgramFilesFolder;
    // Must be set before ChooseLinkLocation, which takes its choices and the registry root from
    // it.
    Globals.InstallMode = 2;
    if (!CanInstallAsNonAdmin()) AdminFailure();
    if (base.empty()) return StartChecks.NonAdminBaseFolder;
    const std::string upper = UCase(base);
    // A preset folder that is missing or lies under Program Files is quietly replaced by the
    // non-admin folder. One under the Windows or system folder is refused instead, and that test
    // comes before the result is used.
    const bool usable = FolderExists(base) && upper.find(UCase(StartChecks.ProgramFilesFolder)) == std::string::npos;
    if (upper.find(UCase(Folders.WindowsFolder)) != std::string::npos ||
        upper.find(UCase(Folders.SystemFolder)) != std::string::npos)
        AdminFailure();
    return usable ? base : StartChecks.NonAdminBaseFolder;
}

// 24.
void ChooseLinkLocation(bool allUsersLinks) {
    if (allUsersLinks) {
        // 2 places links for all users, 1 for the current user. Clearing the option also skips
        // CheckLinkLocations below.
        ApplyLinkLocationChoice(2);
        Setup.SHOWLINKCHANGEOPTION = false;
    } else if (Globals.InstallMode == 1) {
        // The switches count for an administrator install. /ALLUSERS is applied last, so it wins
        // when both are given.
        if (SwitchGiven("/CURRENTUSER")) ApplyLinkLocationChoice(1);
        if (SwitchGiven("/ALLUSERS")) ApplyLinkLocationChoice(2);
    }
    if (Globals.InstallMode == 1 && Setup.SHOWLINKCHANGEOPTION) CheckLinkLocations();
    SetInstallRootKey(Globals.InstallMode);
}

}  // namespace

// The switch must stand alone: case and outer spaces do not matter, but /DIAG with another switch
// beside it is not a diagnostic run.
bool DiagnosticsOnly() { return UCase(Trim(Globals.CommandSwitches)) == "/DIAG"; }

std::string RunPreInstallChecks() {
    Install.InitCurrentDir = WithoutTrailingBackslash(Globals.SetupFolder);
    CheckWindowsVersion();
    CheckRefusedSystems();
    SelectRegistryAccess();
    // "<CURRENTUSER>" and the log header name this account.
    GetCurrentUserAccount();
    const bool allUsersLinks = DecideAdministrator();
    DecideInstallMode();
    // Kept because ReadSetupSettings reads the settings again further down, which would undo what
    // the two Decide steps settled. They are put back right after it.
    const std::int16_t treatAdmin = Setup.TREATADMINASNONADMIN, allowNonAdmin = Setup.ALLOWNONADMIN,
                       adminByNonAdmin = Setup.ADMINBYNONADMIN;
    DetectSystemFolders(1);
    PlaceDownloadHelper();
    try {
        if (!SwitchGiven("/BYPASSCHECKS")) CheckHardware();
        PlacePsapi();
        ResolveFolders();
        ReadSetupSettings(true);
        Setup.TREATADMINASNONADMIN = treatAdmin != 0;
        Setup.ALLOWNONADMIN = allowNonAdmin;
        Setup.ADMINBYNONADMIN = adminByNonAdmin;
        if (!SwitchGiven("/BYPASSCHECKS")) {
            // Redirection is switched off so that the prerequisite checks see the real 64-bit
            // system folder, and goes back on before anything else runs.
            const bool redirect = Setup.INSTALLAS64BIT && OsInfo.Is64BitWindows;
            if (redirect) DisableFsRedirection();
            CheckCustomPrerequisites(0);
            if (!DiagnosticsOnly()) HandleMissingPrerequisites();
            if (redirect) RevertFsRedirection();
        }
        // State 2 is audio waiting to be played; setting 1 keeps it from being started here again.
        if (Globals.AudioState == 2) {
            PlayAudio();
            Globals.AudioState = 1;
        }
        // The base folder comes first because it can change InstallMode to 2, which the link
        // choice and the registry root depend on.
        const std::string base = ChooseBaseFolder();
        ChooseLinkLocation(allUsersLinks);
        return base;
    } catch (const VbError& error) {
        // A VbError from the steps inside the try ends here with exit code 28; the ones before it
        // are not covered.
        const std::string text =
            "An unknown error occurred. The program cannot be installed. Error #" + std::to_string(error.Number) + ".";
        Fail(text, text, 28);
    }
}

}  // namespace installer
