/*
 * Turns one failed prerequisite record into the Install.Requirement* fields that the offer is made
 * from. The record's settings are copied first and default server names are replaced by real
 * addresses; then a chain of checks overrides the download kind, so a later check wins over an
 * earlier one. The chain can also end the installer, or add a further prerequisite record to
 * Setup.
 */
#include "installer/run/RequirementOffer.h"

#include "installer/common/EngineInfo.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/run/CustomPrerequisiteChecks.h"
#include "installer/run/LogSingleLine.h"

namespace installer {

// Read afresh whenever an address is built, so a changed value holds for addresses built after the
// change.
std::string DefaultDownloadServer = std::string("https://") + QormWebAddress + "/";

namespace {

constexpr const char* kWindowsInstaller = "Windows Installer 3.0";

// Matches in any letter case and anywhere in the text, so a longer text that contains the words
// counts too.
bool NamesDefaultServer(const std::string& text) { return Holds(UCase(text), "QORM SETUP"); }

// Gives number the "Windows Installer 3.0" dependency in its first free REQUIRES
// entry; false when it has one already or all entries are taken.
bool AddWindowsInstallerDependency(std::int16_t number) {
    std::vector<std::string>& entries = Prerequisite(number).REQUIRES;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMaxCustomEntries); ++i) {
        // REQUIRES may be shorter than the limit: the entry just past its end is appended, while
        // an empty entry inside it is filled. With {"A", ""} the name lands at index 1 and the
        // size stays 2.
        if (i == entries.size()) {
            entries.push_back(kWindowsInstaller);
            return true;
        }
        if (entries[i].empty()) {
            entries[i] = kWindowsInstaller;
            return true;
        }
        if (UCase(entries[i]) == UCase(kWindowsInstaller)) return false;
    }
    return false;
}

bool WindowsInstallerRecordExists() {
    for (const CustomPrerequisite& p : Setup.CustomPrerequisites)
        if (UCase(p.Name) == UCase(kWindowsInstaller)) return true;
    return false;
}

void AddWindowsInstallerRecord() {
    if (WindowsInstallerRecordExists() || Setup.CustomPrerequisites.size() >= kMaxCustomPrerequisites) return;
    CustomPrerequisite record;
    record.Name = kWindowsInstaller;
    record.FILE = {Folders.SystemFolder + "\\msi.dll>=3.0"};
    record.SYSFOLDERMODE = 0;
    record.ACTIONTOTAKE = 3;
    record.IUNAME = "MSI31";
    record.IUFILE = DefaultLinkList();
    Setup.CustomPrerequisites.push_back(std::move(record));
    // Set before the check below, which takes the count as the 1-based number of the record just
    // added.
    Setup.CustomPrerequisiteCount = static_cast<std::int16_t>(Setup.CustomPrerequisites.size());
    CheckCustomPrerequisites(Setup.CustomPrerequisiteCount);
}

}  // namespace

std::string DefaultLinkList() { return DefaultDownloadServer + "reqlinks2.dat"; }

std::string DefaultRequirementPage(const std::string& downloadName, const char* suffix) {
    return DefaultDownloadServer + "req" + LCase(Trim(downloadName)) + suffix;
}

// The number is checked by at(): 0 or one past the last record throws instead of reaching a wrong
// record.
CustomPrerequisite& Prerequisite(std::int16_t number) { return Setup.CustomPrerequisites.at(number - 1); }

void PrepareRequirementOffer(std::int16_t number) {
    const CustomPrerequisite& p = Prerequisite(number);
    if (p.ACTIONTOTAKE == 0) return;
    const bool win64 = OsInfo.Is64BitWindows;
    Install.RequirementProgram = p.Name;
    Install.RequirementDownload = p.ACTIONTOTAKE;
    Install.RequirementLongerWait = p.IULONGERWAIT;
    Install.RequirementWebpage = p.WEBPAGE;
    Install.RequirementWebpage64 = p.WEBPAGE64;
    Install.RequirementIUFile = NamesDefaultServer(p.IUFILE) ? DefaultLinkList() : p.IUFILE;
    if (NamesDefaultServer(p.WEBPAGE) && !p.IUNAME.empty())
        Install.RequirementWebpage = DefaultRequirementPage(p.IUNAME);
    // IUNAME64 has a page of its own; without it the page comes from IUNAME with another suffix,
    // so "MSI31" gives "reqmsi31-64.html".
    if (NamesDefaultServer(p.WEBPAGE64)) {
        if (!p.IUNAME64.empty())
            Install.RequirementWebpage64 = DefaultRequirementPage(p.IUNAME64);
        else if (!p.IUNAME.empty())
            Install.RequirementWebpage64 = DefaultRequirementPage(p.IUNAME, "-64.html");
    }
    Install.RequirementIUName = win64 && !p.IUNAME64.empty() ? p.IUNAME64 : p.IUNAME;
    Install.RequirementNumber = number;
    // What this computer and account allow instead.
    if (win64 && !p.WEBPAGE64.empty() && p.IUNAME64.empty()) Install.RequirementDownload = 2;
    if (!StartChecks.RunningAsAdmin && Setup.ALLOWNONADMIN == 1 && OsInfo.OsMajorVersion < 6)
        Install.RequirementDownload = 2;
    // A download needs both a name and a link list. Without them a web page takes its place; with
    // no page either, only action 4 goes on, and the call for the others does not return.
    if (p.IUNAME.empty() || p.IUFILE.empty()) {
        if (!p.WEBPAGE.empty())
            Install.RequirementDownload = 2;
        else if (p.ACTIONTOTAKE != 4)
            EndForMissingComponent(number);
    }
    // The order of the conditions matters: the dependency is entered as the last of them, and a
    // record is added only when that entry was new.
    if (p.SPECIALFLAG == 1 && OsInfo.OsMajorVersion == 5 && AddWindowsInstallerDependency(number))
        AddWindowsInstallerRecord();
    // Comes last so that action 4 wins over every 2 set above. The record is looked up again
    // because adding one may have moved the records and left p dangling.
    if (Prerequisite(number).ACTIONTOTAKE == 4) Install.RequirementDownload = 4;
}

void EndForMissingComponent(std::int16_t number) {
    const std::string name = Prerequisite(number).Name;
    Install.TheCaptionLine = UiText(UI_TEXT_MUST_HAVE) + "\r\n" + name;
    Install.TheCaptionFrmCapt = Setup.NAME + " - " + UiText(UI_TEXT_NOTICE);
    ShowNoticeOrSilentError(Install.TheCaptionLine, name + " is required but has not been installed on this system.");
    Install.TheCaptionFrmCapt.clear();
    LogSingleLine("A required component, " + name +
                  ", does not exist on the machine. Therefore program installation cannot proceed and will now end.");
    // Set before the call below, which does not come back.
    Globals.ExitCode = EXIT_COMPONENT_MISSING;
    ExitInstaller();
}

}  // namespace installer
