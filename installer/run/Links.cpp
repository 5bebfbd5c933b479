/*
 * Turns the link records of the setup definition into shortcut files and notes them for the
 * uninstall. ProcessLinks passes each record to ProcessLink, which fills in the uninstaller's
 * path, checks the target, settles the folder through PlaceOfLink and KeywordFolder, and then
 * takes over a matching link or writes a new one through CreateLink. A record that fails only sets
 * a flag that is reported once at the end, while a VbError stops the records that remain.
 * AddPatchUninstallLink merely appends a record to Setup.Links, so it must run before ProcessLinks
 * to have an effect.
 */
#include "installer/run/Links.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "forms/DoEvents.h"
#include "installer/common/ClearedEntries.h"
#include "installer/common/CreateFolder.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/RunJournal.h"
#include "installer/run/cShellLink.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Shell.h"

namespace installer {

namespace {

enum class LinkChoice { None, Programs, StartMenu, Desktop };

struct LinkKeyword {
    const char* word;
    int csidl;
    int userCsidl;  // the current-user twin whose folder an all-users keyword falls back to; -1 none
    const char* logLine;
    LinkChoice choice;
    const char* fallback;  // below the Windows folder
};

// In test order: a later match overrides an earlier one.
constexpr std::array<LinkKeyword, 8> kKeywords = {{
    {"DESKTOPUSER", CSIDL_DESKTOP, -1, " - Link is for DesktopUser", LinkChoice::Desktop, "\\Desktop"},
    {"DESKTOPALL", CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOP, " - Link is for DesktopALL", LinkChoice::Desktop,
     "\\Desktop"},
    {"STARTMENUUSER", CSIDL_STARTMENU, -1, " - Link is for StartMenuUser", LinkChoice::StartMenu, "\\Start Menu"},
    {"STARTMENUALL", CSIDL_COMMON_STARTMENU, CSIDL_STARTMENU, " - Link is for StartMenuALL", LinkChoice::StartMenu,
     "\\Start Menu"},
    {"PROGRAMSUSER", CSIDL_PROGRAMS, -1, " - Link is for ProgramsUser", LinkChoice::Programs, "\\Start Menu\\Programs"},
    {"PROGRAMSALL", CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS, " - Link is for ProgramsALL", LinkChoice::Programs,
     "\\Start Menu\\Programs"},
    {"STARTUPUSER", CSIDL_STARTUP, -1, " - Link is for StartupUser", LinkChoice::None,
     "\\Start Menu\\Programs\\Startup"},
    {"STARTUPALL", CSIDL_COMMON_STARTUP, CSIDL_STARTUP, " - Link is for StartupALL", LinkChoice::None,
     "\\Start Menu\\Programs\\Startup"},
}};

// A choice suppresses links only through a box the user could see and cleared.
bool Suppresses(LinkChoice choice) {
    switch (choice) {
        case LinkChoice::Programs: return Setup.PROGRAMSCHECKVISIBLE && !Install.ProgramsLinkChecked;
        case LinkChoice::StartMenu: return Setup.STARTMENUCHECKVISIBLE && !Install.StartMenuLinkChecked;
        case LinkChoice::Desktop: return Setup.DESKTOPCHECKVISIBLE && !Install.DesktopLinkChecked;
        // Startup links have no check box here, so the user's choices do not hold them back.
        case LinkChoice::None: return false;
    }
    return false;
}

// "C:\..." or "\\server\...": a folder that does not hang on the current folder.
bool IsFullFolder(const std::string& folder) {
    if (folder.size() >= 2 && folder[0] == '\\' && folder[1] == '\\') return true;
    // "C:\Tools" passes. "C:Tools" fails, since it depends on the current folder of drive C, and
    // so does a bare word such as "Desktop".
    return folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
           folder[2] == '\\';
}

bool IsWebTarget(const std::string& target) {
    const std::string start = UCase(target.substr(0, 4));
    return start == "HTTP" || start == "WWW.";
}

// Special folders of the logged-on user's profile are looked up as that user.
void BeginUserLookup() {
    // Both functions do nothing outside an impersonation install, so callers can put them around a
    // lookup without asking first. They must stay paired, or later steps would go on under the
    // user's account.
    if (!Globals.ImpersonationInstall) return;
    LogStep(" - Starting Impersonation");
    BeginImpersonation();
}
void EndUserLookup() {
    if (!Globals.ImpersonationInstall) return;
    LogStep(" - Ending Impersonation");
    EndImpersonation();
}

// Tries up to three places. DesktopALL gives the common desktop, failing that the user's own
// desktop, and failing that "\Desktop" below the Windows folder. A USER keyword has no twin (-1)
// and goes straight from the first to the last.
std::string KeywordFolder(const LinkKeyword& keyword) {
    BeginUserLookup();
    std::string folder = GetSpecialFolder(keyword.csidl, 0);
    if (folder.empty() && keyword.userCsidl >= 0) folder = GetSpecialFolder(keyword.userCsidl, 0);
    if (folder.empty()) folder = Folders.WindowsFolder + keyword.fallback;
    EndUserLookup();
    return folder;
}

// Where a record's link goes, or why it is not made.
struct LinkPlace {
    const LinkKeyword* keyword = nullptr;
    std::string subfolder;  // "\..." after the keyword
    bool skipped = false;
};

LinkPlace PlaceOfLink(const std::string& location) {
    LinkPlace place;
    const std::string trimmed = Trim(location);
    const std::string upper = UCase(trimmed);
    // The loop does not stop at a match: the last one decides keyword and subfolder, but skipped
    // stays set once any matching keyword's choice was cleared.
    for (const LinkKeyword& keyword : kKeywords) {
        const std::size_t at = upper.find(keyword.word);
        if (at == std::string::npos) continue;
        LogStep(keyword.logLine);
        place.keyword = &keyword;
        // Cut from the trimmed text rather than from upper, so the subfolder keeps its letter
        // case: "DesktopUser\My Tools" gives "\My Tools". A single character after the keyword
        // counts as no subfolder.
        const std::string rest = trimmed.substr(at + std::string(keyword.word).size());
        place.subfolder = rest.size() > 1 ? rest : std::string();
        if (Suppresses(keyword.choice)) place.skipped = true;
    }
    // A folder written out in full still follows the check boxes, judged by its wording: "Start
    // Menu" together with "Programs" goes by the programs box, "Start Menu" alone by the start
    // menu box.
    if (place.keyword == nullptr) {
        if (Holds(upper, "START MENU"))
            place.skipped = Suppresses(Holds(upper, "PROGRAMS") ? LinkChoice::Programs : LinkChoice::StartMenu);
        if (Holds(upper, "DESKTOP") && Suppresses(LinkChoice::Desktop)) place.skipped = true;
    }
    return place;
}

// The group for a programs link that names no subfolder. With NAME "Paint" and VERSION " 2.1" it
// is "\Paint 2.1". A patch run uses the old version's group instead, and its uninstaller link goes
// one level deeper into "\Installed Updates".
std::string ProgramGroup(bool uninstallerLink) {
    if (!PatchRun()) return "\\" + Setup.NAME + Setup.VERSION;
    return "\\" + RunState.OldVersionName + (uninstallerLink ? "\\Installed Updates" : "");
}

int LinkNumber(const std::string& text) {
    const auto number = WholeNumber(text);
    // The error leaves ProcessLink and ends up in ProcessLinks, so one bad number in a shell link
    // record suspends all the links after it.
    if (!number) throw VbError(13, "Type mismatch");
    return static_cast<int>(*number);
}

// Both writes a web link and serves as the pattern LeftByLostInstall compares a whole file with.
// Any change to the text, even to the order of its lines, means that links written before it are
// no longer recognised.
std::string WebLinkText(const std::string& url, const std::string& iconFile, const std::string& iconIdx) {
    std::string text = "[InternetShortcut]\r\nURL=" + url + "\r\n";
    if (!iconIdx.empty()) text += "IconIndex=" + iconIdx + "\r\n";
    if (!iconFile.empty()) text += "IconFile=" + iconFile + "\r\n";
    return text;
}

// The link file is exactly what this record makes, left by an install whose record
// "/CLEAR" found lost.
bool LeftByLostInstall(const std::string& linkFile, const LinkItem& link, bool web) {
    // Unless a lost record was cleared in this run, an identical link is treated like any other
    // existing file.
    if (!ClearedAnEntry()) return false;
    if (web) return ReadWholeFile(linkFile) == WebLinkText(link.Target, link.IconFile, link.IconIndex);
    // Empty like the work folder ProcessLink passes to CreateLink; the two have to agree for the
    // comparison to succeed.
    std::string folder;
    return cShellLink().HoldsShellLink(linkFile, link.Target, folder, link.Arguments, link.IconFile,
                                       LinkNumber(link.IconIndex), LinkNumber(link.WindowState));
}

// A link folder that holds nothing but links of this definition's records, all left by
// the lost install, goes with the links.
void TakeOverFolder(const std::string& folder, const LinkPlace& place) {
    // Without a subfolder the link lies directly in a keyword's folder, such as the desktop, or in
    // a folder the definition names in full. Neither is put on the list.
    if (place.subfolder.empty()) return;
    for (const std::string& name : FolderEntryNames(folder)) {
        const bool ours = std::any_of(Setup.Links.begin(), Setup.Links.end(), [&](const LinkItem& link) {
            const std::string made = link.LinkName + (IsWebTarget(link.Target) ? ".url" : ".lnk");
            return UCase(made) == UCase(name);
        });
        // A single entry that no record accounts for keeps the folder off the list. Only names are
        // compared here, not contents.
        if (!ours) return;
    }
    // Several links can share a folder, so it is added once, whatever the letter case.
    auto& taken = InstallRecords.TakenOverFolders;
    if (std::none_of(taken.begin(), taken.end(), [&](const std::string& made) { return UCase(made) == UCase(folder); }))
        taken.push_back(folder);
}

// One record; false when its link was not made for an error the user is told about.
bool ProcessLink(LinkItem link) {
    LogBlankLine();
    LogStep(" - Processing link: " + link.Target + "<TO>" + link.Location);
    const bool uninstallerLink = UCase(link.Target) == kUninstallProgram;
    if (uninstallerLink) {
        LogStep(" - Link item points to the Uninstall program");
        if (!Setup.UninstallerFileName.empty()) {
            // Works on this function's own copy of the record; Setup.Links keeps the placeholder,
            // which TakeOverFolder still reads as a ".lnk" target.
            link.Target = RunState.UninstallerPath;
            link.Arguments = RunState.UninstallDataFile;
            if (UCase(link.IconFile) == kUninstallProgram) {
                link.IconFile = RunState.UninstallerPath;
                link.IconIndex = "0";
            }
            link.WindowState = "5";
        } else {
            LogStep(" - Uninstall support is not enabled so we can't create this link");
        }
    }
    // Judged only now, because the target may just have been replaced by the uninstaller's path. A
    // web address is no file, so the existence test leaves it out.
    const bool web = IsWebTarget(link.Target);
    if (!web && !FileExists(link.Target)) {
        LogStep(" - ERROR: Link path is not valid - link not created");
        return false;
    }
    LogStep(" - Preparing to create link");
    LinkPlace place = PlaceOfLink(link.Location);
    // Tested before skipped, so the missing folder counts as an error even where the user cleared
    // the box for that place.
    const bool folderNotFound = Holds(link.Location, "<FOLDERNOTFOUND>");
    if (folderNotFound) {
        LogStep(
            " - Link not created because the special folder code (i.e. <&Hx> ) location couldn't be located on "
            "this computer");
        return false;
    }
    // The user's own choice is no error, so the result is true and no notice follows.
    if (place.skipped) {
        LogStep(" - Link not created because the user chose not to allow links to this location");
        return true;
    }
    std::string folder;
    if (place.keyword == nullptr) {
        LogStep(" - Link is for non-predefined/<&Hx> location");
        folder = Trim(link.Location);
        // A misspelt keyword would make a folder below whatever folder is current.
        if (!IsFullFolder(folder)) {
            LogStep(" - ERROR: The location is neither a link keyword nor a full folder path - link not created");
            return false;
        }
    } else {
        folder = KeywordFolder(*place.keyword);
    }
    folder = WithoutTrailingBackslash(folder);
    if (place.subfolder.size() > 1) place.subfolder = WithoutTrailingBackslash(place.subfolder);
    const bool programsKeyword = place.keyword != nullptr && (place.keyword->csidl == CSIDL_PROGRAMS ||
                                                              place.keyword->csidl == CSIDL_COMMON_PROGRAMS);
    // Only the two programs keywords get a group of their own; a desktop or startup link without a
    // subfolder lies directly in that folder. The group is set before the folder is created, and
    // TakeOverFolder later sees it as the subfolder.
    if (place.subfolder.empty() && programsKeyword) place.subfolder = ProgramGroup(uninstallerLink);
    const std::string linkFolder = folder + place.subfolder;
    if (!FolderExists(linkFolder)) {
        LogStep(" - Folder does not exist so creating it: " + linkFolder);
        CreateFolder(linkFolder, FolderFor::Other, false, false, 0);
    }
    // Stays set for the rest of the run once one web link got this far.
    if (web) Setup.FORCESHELLUPDATE = true;
    const std::string linkFile = linkFolder + "\\" + link.LinkName + (web ? ".url" : ".lnk");
    // Has to come before the plain existence test below, which would treat the program's own
    // earlier link as a foreign one. A link taken over goes into TakenOverFiles and not into
    // ExtraUninstallFiles.
    if (FileExists(linkFile) && LeftByLostInstall(linkFile, link, web)) {
        LogStep(" - Link left by the earlier install of this program taken over");
        TakeOverFolder(linkFolder, place);
        InstallRecords.TakenOverFiles.push_back(linkFile);
        return true;
    }
    // A link of the same name belongs to someone else: it is neither replaced nor
    // recorded, so the uninstall leaves it alone.
    if (FileExists(linkFile)) {
        LogStep(" - Link cannot be created because a link with the same name already exists");
        return false;
    }
    LogStep(" - Ready to create link");
    // A new link's line lost costs a stray link after a crash, never the user's.
    (void)JournalAhead("extra", linkFile, Flush::No);
    CreateLink(linkFile, link.Target, "", link.Arguments, link.IconFile, link.IconIndex, link.WindowState, web);
    // CreateLink returns nothing, so the file itself shows whether it worked. Only a link that is
    // really there gets recorded.
    if (!FileExists(linkFile)) {
        LogStep(" - ERROR: The link was supposed to be created, but an error occurred and it was not.");
        return false;
    }
    // Recorded the moment it exists, so that nothing of it stays unrecorded.
    InstallRecords.ExtraUninstallFiles.push_back(linkFile);
    LogStep(" - Link created successfully");
    forms::DoEvents();
    return true;
}

void ReportLinkErrors() {
    LogBlankLine();
    LogStep(" - An error occurred trying to set one or more links so show message to user and then continue");
    Install.TheCaptionLine = UiText(UI_TEXT_LINKS_NOT_CREATED);
    // At SilentMode 2 the notice is left out, except when EffectiveType is "Patch". The caption is
    // set in either case.
    if (Globals.SilentMode != 2 || RunState.EffectiveType == "Patch") ShowNotice(Install.TheCaptionLine);
}

void SuspendLinks(const VbError& error) {
    // The error may have come between BeginUserLookup and EndUserLookup. Going back to the
    // installer's own account comes first, so that the log, the notice and the rest of the
    // installation do not run as the user.
    if (Impersonation.Impersonating) RevertImpersonation();
    WriteLogLine("**MAJOR LINK ERROR ENCOUNTERED!**");
    WriteLogLine("ERROR NUMBER: " + std::to_string(error.Number));
    WriteLogLine("ERROR DESCRIPTION: " + error.Description);
    WriteLogLine("");
    LogStep(" - Link processing suspended - Installation will now continue.");
    Install.TheCaptionLine = UiText(UI_TEXT_LINKS_SUSPENDED);
    ShowNotice(Install.TheCaptionLine);
}

}  // namespace

void CreateLink(const std::string& lnkFile, const std::string& exeFile, const std::string& workDir,
                const std::string& exeArgs, const std::string& iconFile, const std::string& iconIdx,
                const std::string& showCmd, bool web) {
    // The icon index of a web link is written as text and not converted, so one that is no number
    // raises nothing here.
    if (web) {
        WriteWholeFile(lnkFile, WebLinkText(exeFile, iconFile, iconIdx));
        return;
    }
    std::string folder = workDir;
    cShellLink().CreateShellLink(lnkFile, exeFile, folder, exeArgs, iconFile, LinkNumber(iconIdx), LinkNumber(showCmd));
}

void ProcessLinks() {
    bool failed = false;
    try {
        // A failed record does not end the loop; the links after it are still tried.
        for (const LinkItem& link : Setup.Links)
            if (!ProcessLink(link)) failed = true;
    } catch (const VbError& error) {
        SuspendLinks(error);
        // Leaves without ReportLinkErrors, so the user sees the suspension notice alone, even if
        // earlier records had failed. Links already made stay recorded.
        return;
    }
    if (failed) ReportLinkErrors();
}

void AddPatchUninstallLink() {
    if (Setup.PATCHNOUNINSTALLLINK) return;
    BeginUserLookup();
    std::string programs = GetSpecialFolder(CSIDL_PROGRAMS, 0);
    std::string common = GetSpecialFolder(CSIDL_COMMON_PROGRAMS, 0);
    EndUserLookup();
    if (programs.empty()) programs = Folders.WindowsFolder + "\\Start Menu\\Programs";
    // With no common programs folder both tests below look in the same place, and the user's
    // keyword wins.
    if (common.empty()) common = programs;
    std::string location;
    // The link joins a group the old version already has. The user's group is tested last and
    // therefore wins when both exist; with neither, no link is added.
    if (FolderExists(common + "\\" + RunState.OldVersionName)) location = "ProgramsALL";
    if (FolderExists(programs + "\\" + RunState.OldVersionName)) location = "ProgramsUser";
    if (location.empty()) return;
    LinkItem link;
    link.Target = kUninstallProgram;
    // Just the keyword without a subfolder, so that ProcessLink appends the old version's group
    // and "\Installed Updates" through ProgramGroup.
    link.Location = location;
    link.LinkName = "Uninstall Update - " + Setup.NAME + Setup.VERSION;
    link.IconFile = kUninstallProgram;
    link.IconIndex = "0";
    link.WindowState = "5";
    Setup.Links.push_back(link);
}

}  // namespace installer
