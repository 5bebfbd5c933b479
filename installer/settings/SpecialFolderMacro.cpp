/*
 * Turns a CSIDL into a folder path for the special-folder macros. A value passes through up to
 * three stages: the Program Files folders found at start-up, the shell's answer, then a substitute
 * built from the Windows folder, the install drive or the program path. Only the substitute is
 * checked for existence here. Folders, StartChecks and Install must be filled before the first
 * call, because the substitutes are built from them.
 */
#include "installer/settings/SpecialFolderMacro.h"

#include <map>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/InstallFormState.h"
#include "win32/Shell.h"

namespace installer {

namespace {

// Passed with each shell query here; DetectSystemFolders takes the same kind of owner number,
// where 1 stands for the start form.
constexpr std::int16_t kInstallFormOwner = 2;

std::string ShellFolder(int csidl) { return GetSpecialFolder(csidl, kInstallFormOwner); }

// The shell's folder, else the text under the Windows folder.
std::string ShellFolderOr(int csidl, const char* underWindows) {
    const std::string folder = ShellFolder(csidl);
    return folder.empty() ? Folders.WindowsFolder + underWindows : folder;
}

// Tests for empty text only, not for existence; the caller checks the one candidate that wins.
std::string FirstSet(std::initializer_list<std::string> candidates) {
    for (const std::string& candidate : candidates)
        if (!candidate.empty()) return candidate;
    return {};
}

// Empty stays empty, so that FirstSet can pass over it instead of taking a bare "\Common Files".
std::string CommonFilesUnder(const std::string& folder) { return folder.empty() ? "" : folder + "\\Common Files"; }

// For a folder the shell does not give; empty when there is none.
std::string FallBack(int csidl) {
    // The all-users cases try the matching per-user folder of the shell before a fixed path. If
    // the shell has neither desktop and Windows is in C:\WINDOWS, the common desktop becomes
    // C:\WINDOWS\Desktop.
    const StartCheckValues& v = StartChecks;
    const std::string& progpath = Install.progpath;
    switch (csidl) {
        case CSIDL_DESKTOP: return Folders.WindowsFolder + "\\Desktop";
        case CSIDL_COMMON_DESKTOPDIRECTORY: return ShellFolderOr(CSIDL_DESKTOP, "\\Desktop");
        case CSIDL_STARTMENU: return Folders.WindowsFolder + "\\Start Menu";
        case CSIDL_COMMON_STARTMENU: return ShellFolderOr(CSIDL_STARTMENU, "\\Start Menu");
        case CSIDL_PROGRAMS: return Folders.WindowsFolder + "\\Start Menu\\Programs";
        case CSIDL_COMMON_PROGRAMS: return ShellFolderOr(CSIDL_PROGRAMS, "\\Start Menu\\Programs");
        case CSIDL_STARTUP: return Folders.WindowsFolder + "\\Start Menu\\Programs\\Startup";
        case CSIDL_COMMON_STARTUP: return ShellFolderOr(CSIDL_STARTUP, "\\Start Menu\\Programs\\Startup");
        case CSIDL_COMMON_FAVORITES: return ShellFolder(CSIDL_FAVORITES);
        case CSIDL_COMMON_TEMPLATES: return ShellFolder(CSIDL_TEMPLATES);
        case CSIDL_FONTS: return Folders.WindowsFolder + "\\Fonts";
        case CSIDL_PROGRAM_FILES: return FirstSet({progpath, v.ProgramFilesFolder});
        case CSIDL_PROGRAM_FILES_COMMON:
            return FirstSet({CommonFilesUnder(progpath), CommonFilesUnder(v.ProgramFilesFolder)});
        // The x86 kinds have no early return in SpecialFolderMacroValue, so the start-up folders
        // come into play here, after the shell has given nothing.
        case CSIDL_PROGRAM_FILESX86: return FirstSet({v.ProgramFilesFolder, progpath});
        case CSIDL_PROGRAM_FILES_COMMONX86:
            return FirstSet({v.CommonFilesFolder, CommonFilesUnder(v.ProgramFilesFolder), CommonFilesUnder(progpath)});
        case CSIDL_SYSTEMX86: return FirstSet({Folders.SysWow64Folder, Folders.SystemFolder});
        case CSIDL_PERSONAL: return Install.thelet + ":\\My Documents";
        case CSIDL_COMMON_DOCUMENTS: return ShellFolder(CSIDL_PERSONAL);
        // The folder in the drive's root is used only when it exists; otherwise the path is built
        // under the user's documents folder.
        case CSIDL_MYPICTURES: {
            const std::string pictures = Install.thelet + ":\\My Pictures";
            return FolderExists(pictures) ? pictures : ShellFolder(CSIDL_PERSONAL) + "\\My Pictures";
        }
        default: return {};
    }
}

}  // namespace

int PerUserFolder(int csidl) {
    // No per-user value is also a key, so mapping a CSIDL twice gives the same result as mapping
    // it once.
    static const std::map<int, int> perUser = {
        {CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOP}, {CSIDL_COMMON_STARTMENU, CSIDL_STARTMENU},
        {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS},        {CSIDL_COMMON_STARTUP, CSIDL_STARTUP},
        {CSIDL_COMMON_FAVORITES, CSIDL_FAVORITES},      {CSIDL_COMMON_DOCUMENTS, CSIDL_PERSONAL},
        {CSIDL_COMMON_TEMPLATES, CSIDL_TEMPLATES},      {CSIDL_COMMON_APPDATA, CSIDL_APPDATA},
    };
    const auto it = perUser.find(csidl);
    return it == perUser.end() ? csidl : it->second;
}

std::string SpecialFolderMacroValue(int csidl) {
    // The Program Files folders found at start-up win over the shell's.
    if (csidl == CSIDL_PROGRAM_FILES && !StartChecks.ProgramFilesFolder.empty()) return StartChecks.ProgramFilesFolder;
    if (csidl == CSIDL_PROGRAM_FILES_COMMON && !StartChecks.CommonFilesFolder.empty())
        return StartChecks.CommonFilesFolder;
    // The shell's answer is returned as it is, without a test that the folder exists.
    if (std::string folder = ShellFolder(csidl); !folder.empty()) return folder;
    const std::string fallBack = FallBack(csidl);
    // A substitute is only a guess at a path, so one that does not exist becomes the not-found
    // marker.
    return !fallBack.empty() && FolderExists(fallBack) ? fallBack : kFolderNotFound;
}

}  // namespace installer
