/*
 * Writes the opening part of the install log: how the run was started, what is installed where,
 * and the facts about Windows, the user and the hardware. WriteLogHeader calls one function per
 * section in a fixed order, and its mode and the diagnostic state decide where the header ends.
 * The values come from the settings, RunState and the start checks, so these must be filled in
 * beforehand. The hardware section runs its checks itself, and the custom results are emptied as
 * they are written.
 */
#include "installer/run/LogHeader.h"

#include <string>

#include "installer/common/EngineInfo.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/HardwareChecks.h"
#include "installer/settings/SetupSettings.h"
#include "win32/SystemMetrics.h"

namespace installer {

namespace {

void Line(const std::string& text) { WriteLogLine(text); }

void LineAndBlank(const std::string& text) {
    WriteLogLine(text);
    WriteLogLine("");
}

void WriteStartLines(bool diagnostic) {
    Line("INSTALLATION LOG FILE FOR " + Setup.NAME + Setup.VERSION);
    Line(std::string("(Created by Qorm Setup v") + QormVersion + ")");
    if (diagnostic) Line("***DIAGNOSTIC MODE***");
    Line("");
    Line("Date and time log file started: " + StepLineTime());
    const std::string runtime = GetRuntimeVersion();
    LineAndBlank("Using MSVBVM version: " + (runtime == "-1" ? std::string("Unknown") : runtime));
    const std::string switches = UCase(Globals.CommandSwitches);
    // "/IBS" matters only together with "/IU". It does not set off the "/BS" test below, because
    // its slash is followed by an I.
    if (Holds(switches, "/IU"))
        Line(Holds(switches, "/IBS") ? "Started by the Qorm Setup Internet Update Module (with bootstrapper)"
                                     : "Started by the Qorm Setup Internet Update Module");
    if (Holds(switches, "/PS")) LineAndBlank("Run via the patch setup stub");
    if (Holds(switches, "/BS") && !IsDiagnosticRun()) Line("Using the main setup bootstrapper");
    if (Globals.SilentMode == 1) LineAndBlank("SILENT INSTALL!");
    if (Globals.SilentMode == 2) LineAndBlank("VERY SILENT INSTALL!");
}

// The variant flags go before GUITYPE, and the lowest number wins if more than one is set.
std::string GuiTypeText() {
    if (Setup.Wizard4Variant) return "WIZARD4";
    if (Setup.Wizard5Variant) return "WIZARD5";
    if (Setup.Wizard6Variant) return "WIZARD6";
    return Setup.GUITYPE;
}

// A diagnostic run chooses no folder: the one the form offers stands for it.
const std::string& Destination(bool diagnostic) { return diagnostic ? Install.Text1 : Install.ProgramPath; }

void WritePreliminaryInfo(bool diagnostic) {
    LineAndBlank("**PRELIMINARY INFO**");
    Line(Setup.UninstallerFileName.empty() ? "Uninstall Support: DISABLED" : "Uninstall Support: ENABLED");
    Line("Installation Type: " + Setup.InstallType);
    // With TYPE "Patch", InstallType "Patch" means a version to patch, another non-empty value an
    // upgrade. An empty one writes neither pair of lines.
    if (Setup.TYPE == "Patch" && Setup.InstallType == "Patch") {
        Line("Patch Version FOUND: " + RunState.OldVersionName);
        Line("Patch Version location: " + RunState.OldVersionFolder);
    } else if (Setup.TYPE == "Patch" && !Setup.InstallType.empty()) {
        Line("Upgrade Version FOUND: " + RunState.OldVersionName);
        Line("Upgrade Version location: " + RunState.OldVersionFolder);
    }
    if (Setup.TYPE == "Application" && Setup.InstallType != "Application") Line("NO VERSIONS FOUND FOR UPGRADING");
    Line("GUI Type: " + GuiTypeText());
    if (!Setup.WIZARDLEFTIMAGE.empty()) Line("Wizard Left Image: " + Setup.WIZARDLEFTIMAGE);
    if (!Setup.WIZARDSMALLIMAGE.empty()) Line("Wizard Small Image: " + Setup.WIZARDSMALLIMAGE);
    if (!RunState.WizardPictureNote.empty())
        Line("Wizard left picture shown stretched, not enlarged: " + RunState.WizardPictureNote);
    Line("Installation Source: " + Install.InitCurrentDir);
    LineAndBlank("Installation Destination: " + Destination(diagnostic));
}

std::string VersionLine() {
    const std::string numbers = std::to_string(OsInfo.OsMajorVersion) + "." + std::to_string(OsInfo.OsMinorVersion) +
                                "." + std::to_string(OsInfo.OsBuildNumber);
    const std::string servicePack = Trim(OsInfo.OsServicePackText);
    // Without a name the line reads "OS Version: 6.1.7601 Service Pack 1"; with one it reads "OS
    // Version: Windows 7 (6.1.7601 Service Pack 1)", and the blank inside the brackets goes when
    // there is no service pack.
    if (OsInfo.WindowsName.empty()) return "OS Version: " + numbers + " " + servicePack;
    return "OS Version: " + OsInfo.WindowsName + " (" + numbers + (servicePack.empty() ? "" : " " + servicePack) + ")";
}

void WriteWindowsInfo() {
    LineAndBlank("**WINDOWS INFO**");
    Line(VersionLine());
    Line(OsInfo.Is64BitWindows ? "Running Under 64-Bit Windows: Yes" : "Running Under 64-Bit Windows: No");
    if (Holds(UCase(Setup.NOINSTALLOS), "ALL32BIT")) Line("THIS IS A 64-BIT OS ONLY INSTALL!");
    Line("Windows folder detected: " + Folders.WindowsFolder);
    if (OsInfo.Is64BitWindows) {
        Line("System folder detected (64-bit): " + Folders.SystemFolder);
        Line("System folder detected (32-bit): " + Folders.SysWow64Folder);
    } else {
        Line("System folder detected: " + Folders.SystemFolder);
    }
    // The folder from the start checks comes first and the install form's value stands in when
    // that is empty. If both are empty the line says "None detected."
    const std::string& programFiles =
        !StartChecks.ProgramFilesFolder.empty() ? StartChecks.ProgramFilesFolder : Install.progpath;
    LineAndBlank("Program Files folder detected: " + (programFiles.empty() ? "None detected." : programFiles));
}

void WriteUserInfo() {
    LineAndBlank("**USER INFO**");
    // With the checks bypassed the account values are not used at all, and the lines about the
    // starter and impersonation are left out as well. The installation mode follows in each case.
    if (Setup.BYPASSADMINCHECK) {
        Line("Running under account: Unknown (Admin & User Checks Disabled)");
    } else if (OsInfo.IsNtPlatform) {
        // RunningAsAdmin is asked first, so the "treating as Non-Admin" text appears only when it
        // is false.
        const char* status = StartChecks.RunningAsAdmin           ? " (Admin)"
                             : StartChecks.AdminTreatedAsNonAdmin ? " (Admin, but treating as Non-Admin)"
                                                                  : " (Non-Admin)";
        Line("Running under account: " + Trim(StartChecks.CurrentUserAccount) + status);
        const std::string starter = Trim(Impersonation.LoggedOnUser);
        // IsLOAdmin values other than 0, 1 and 2 add no status, so the line then ends with the
        // account name.
        const char* starterStatus = Install.IsLOAdmin == 0   ? " (Non-Admin)"
                                    : Install.IsLOAdmin == 1 ? " (Admin)"
                                    : Install.IsLOAdmin == 2 ? " (Admin status unknown)"
                                                             : "";
        Line("Install started by: " + (starter.empty() ? std::string("Unknown") : starter) + starterStatus);
        Line(Globals.ImpersonationInstall ? "Impersonation Mode: Enabled" : "Impersonation Mode: Disabled");
    } else {
        Line("Running under account: N/A (Admin assumed)");
    }
    LineAndBlank(std::string("Installation Mode: ") + InstallModeText(StartChecks.UsedInstallMode));
}

void WriteHardwareInfo(bool diagnostic) {
    LineAndBlank("**HARDWARE INFO**");
    Line("Video resolution: " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
         std::to_string(GetSystemMetrics(SM_CYSCREEN)));
    const std::int32_t depth = GetColorDepth();
    Line("Video bit depth: " + (depth > 0 ? std::to_string(depth) : std::string("Unknown")));
    // The check is called for the texts it leaves in HardwareTexts as much as for its result, so
    // it has to come before they are read. At -1 they are not used and both lines say "Unknown".
    if (CheckCpuSpeed("1M") != -1) {
        Line("CPU # of processors/cores: " + std::to_string(HardwareTexts.ProcessorCount));
        if (HardwareTexts.ProcessorCount >= 2) {
            Line("CPU speed (first processor/core): " + HardwareTexts.FirstCpuSpeedText);
            Line("CPU speed (all combined): " + HardwareTexts.CpuSpeedText);
        } else {
            Line("CPU speed: " + HardwareTexts.CpuSpeedText);
        }
    } else {
        Line("CPU # of processors/cores: Unknown");
        Line("CPU speed: Unknown");
    }
    const std::string& folder = Destination(diagnostic);
    // The first character is the drive letter, "C" for "C:\Program Files\Paint"; an empty folder
    // gives an empty text rather than an error.
    const std::string drive = folder.substr(0, 1);
    // The result is dropped: the call is there to refresh the disk texts written next. CheckMemory
    // below does the same for the memory texts.
    CheckDriveSpace(folder, "1K");
    Line("Disk space total (" + drive + "): " + HardwareTexts.DiskTotalText);
    Line("Disk space free (" + drive + "): " + HardwareTexts.DiskFreeText);
    CheckMemory("1k", 0);
    Line("Physical memory total: " + HardwareTexts.MemoryTotalText);
    LineAndBlank("Physical memory free: " + HardwareTexts.MemoryFreeText);
}

// Each result once: a later header of the same run leaves it out.
void WriteCustomResults() {
    if (Setup.CustomPrerequisiteCount <= 0) return;
    Line("**CUSTOM PREREQUISITE CHECK RESULTS**");
    // Taken by reference because the log text is cleared in the record itself; a copy would bring
    // the result back in the next header.
    for (CustomPrerequisite& prerequisite : Setup.CustomPrerequisites) {
        if (prerequisite.CheckLog.empty()) continue;
        Line("");
        Line(prerequisite.CheckLog);
        prerequisite.CheckLog.clear();
    }
    Line("");
}

// Existence and size in one text: a file of 5120 bytes gives "True/5120", a missing one "False/0".
// A negative length is written as 0.
std::string FileFacts(const std::string& path) {
    const bool exists = FileExists(path);
    const long long length = exists ? FileLength(path) : 0;
    return std::string(exists ? "True" : "False") + "/" + std::to_string(length < 0 ? 0 : length);
}

void WriteDiagnosticBlock() {
    Line("*DLL INFORMATION*");
    Line("GIF89.DLL in System Folder: " + FileFacts(Folders.SystemFolder + "\\Gif89.dll"));
    Line("psapi.dll in System Folder: " + FileFacts(Folders.SystemFolder + "\\psapi.dll"));
    Line("psapi.dll in Source Folder: " + FileFacts(Install.InitCurrentDir + "\\psapi.dll"));
    Line("");
    Line("END DIAGNOSTIC MODE LOG FILE");
}

}  // namespace

// Turns the number kept in StartChecks.UsedInstallMode into the log's wording; a number not listed
// gives the default text. The results are string literals, so callers may keep the pointer.
const char* InstallModeText(int usedInstallMode) {
    switch (usedInstallMode) {
        case 0: return "Install not allowed (if you see this, there's a bug!)";
        case 1: return "Admin install by non-admin; non-admin profile used";
        case 2: return "Admin install by non-admin; admin/provided profile used";
        case 3: return "Admin install by non-admin; shortcuts for all users";
        case 100: return "Admin/Normal install";
        case 101: return "NON-ADMIN INSTALL";
        case 102: return "NON-ADMIN INSTALL (admin treated as non-admin)";
        default: return "Unknown install mode";
    }
}

void WriteLogHeader(LogHeaderMode mode) {
    // Its lines go out together: nothing in it shows a window or starts a program.
    const HeldLogLines hold;
    // The diagnostic title and closing block belong to a Full header only. The sections that name
    // the destination ask IsDiagnosticRun() directly, because such a run has no chosen folder in
    // either mode.
    const bool diagnostic = IsDiagnosticRun() && mode == LogHeaderMode::Full;
    WriteStartLines(diagnostic);
    WritePreliminaryInfo(IsDiagnosticRun());
    WriteWindowsInfo();
    WriteUserInfo();
    WriteHardwareInfo(IsDiagnosticRun());
    WriteCustomResults();
    // In this mode the log goes on without the program installation heading. The held lines are
    // let go when hold ends, on this return as on the others.
    if (mode == LogHeaderMode::UntilCustomResults) return;
    if (diagnostic) {
        WriteDiagnosticBlock();
        return;
    }
    LineAndBlank("**PROGRAM INSTALLATION**");
    LineAndBlank(StepLineTime() + " - BEGIN Program Installation");
}

}  // namespace installer
