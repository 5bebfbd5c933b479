/*
 * Decides which folders the uninstall must leave alone and whether one path lies inside another.
 * Both answers rest on NormalisedPath, which each side of a comparison goes through first.
 * IsProtectedFolder tests from the general to the particular: malformed paths and roots, then the
 * user profiles, then the folders from State and the shell. It matches only those folders
 * themselves, not what lies below them, so a program's own folder under Program Files is not held
 * back.
 */
#include "uninstaller/removal/ProtectedFolders.h"

#include <algorithm>
#include <vector>

#include "installer/common/SystemQueries.h"
#include "installer/common/VbText.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Shell.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

namespace {

// Every special folder of the shell that holds the system's or the users' own files.
constexpr int kSpecialFolders[] = {
    CSIDL_DESKTOP,
    CSIDL_PROGRAMS,
    CSIDL_PERSONAL,
    CSIDL_FAVORITES,
    CSIDL_STARTUP,
    CSIDL_RECENT,
    CSIDL_SENDTO,
    CSIDL_STARTMENU,
    CSIDL_MYMUSIC,
    CSIDL_MYVIDEO,
    CSIDL_DESKTOPDIRECTORY,
    CSIDL_FONTS,
    CSIDL_TEMPLATES,
    CSIDL_COMMON_STARTMENU,
    CSIDL_COMMON_PROGRAMS,
    CSIDL_COMMON_STARTUP,
    CSIDL_COMMON_DESKTOPDIRECTORY,
    CSIDL_APPDATA,
    CSIDL_LOCAL_APPDATA,
    CSIDL_INTERNET_CACHE,
    CSIDL_COOKIES,
    CSIDL_HISTORY,
    CSIDL_COMMON_APPDATA,
    CSIDL_WINDOWS,
    CSIDL_SYSTEM,
    CSIDL_PROGRAM_FILES,
    CSIDL_MYPICTURES,
    CSIDL_PROFILE,
    CSIDL_SYSTEMX86,
    CSIDL_PROGRAM_FILESX86,
    CSIDL_PROGRAM_FILES_COMMON,
    CSIDL_PROGRAM_FILES_COMMONX86,
    CSIDL_COMMON_TEMPLATES,
    CSIDL_COMMON_DOCUMENTS,
    CSIDL_COMMON_ADMINTOOLS,
    CSIDL_ADMINTOOLS,
    CSIDL_COMMON_MUSIC,
    CSIDL_COMMON_PICTURES,
    CSIDL_COMMON_VIDEO,
    CSIDL_RESOURCES,
    CSIDL_CDBURN_AREA,
};

// "C:\Users\Name" gives "C:\Users"; a path without a backslash gives an empty text.
std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// "C:\" or a share's root "\\server\share".
bool IsDriveRoot(const std::string& path) {
    const bool unc = path.rfind("\\\\", 0) == 0;
    // "\\server\share" holds three backslashes and counts as a root, "\\server\share\docs" holds
    // four and does not.
    return path.size() <= 3 || (unc && std::count(path.begin(), path.end(), '\\') <= 3);
}

// Built anew for each question, so it follows State as it stands then; entries may be empty, and
// the caller skips those.
std::vector<std::string> ProtectedList() {
    std::vector<std::string> folders = {State.WindowsFolder, State.SystemFolder, State.SysWow64Folder, State.TempFolder,
                                        State.ProgramFilesFolder};
    for (const int csidl : kSpecialFolders) folders.push_back(installer::GetSpecialFolder(csidl, 0));
    return folders;
}

}  // namespace

std::string NormalisedPath(const std::string& path) { return win32::NormalizeWindowsPath(installer::Trim(path)); }

bool LiesInside(const std::string& path, const std::string& folder) {
    const std::string p = win32::UpperCase(NormalisedPath(path));
    std::string f = win32::UpperCase(NormalisedPath(folder));
    if (p.empty() || f.empty()) return false;
    if (p == f) return true;
    // A root such as "C:\" keeps its backslash when normalised; a second one would match nothing
    // below it.
    if (f.back() != '\\') f += '\\';
    return p.rfind(f, 0) == 0;
}

bool IsProtectedFolder(const std::string& folder) {
    const std::string path = NormalisedPath(folder);
    if (path.empty() || IsDriveRoot(path)) return true;
    // With the profile at "C:\Users\Name", profiles is "C:\Users": that folder and
    // "C:\Users\Other" are protected, "C:\Users\Other\App" is not by this test.
    const std::string profiles = Parent(NormalisedPath(installer::GetSpecialFolder(CSIDL_PROFILE, 0)));
    if (!profiles.empty() && (win32::EqualsNoCase(path, profiles) || win32::EqualsNoCase(Parent(path), profiles)))
        return true;
    for (const std::string& special : ProtectedList())
        if (!special.empty() && win32::EqualsNoCase(path, NormalisedPath(special))) return true;
    return false;
}

}  // namespace uninstaller
