// CSIDL folders.
#include "SpecialFolders.h"

#include "win32/Shell.h"

namespace win32::system {

// Composes the paths of the CSIDL folders from a profile and an account, as text only: nothing
// here checks that a folder exists or creates it. SpecialFolderPath asks the profile's own table
// first and otherwise builds the path from the account's profile folder, the Windows folder or the
// drive taken from the first two characters of the latter. That needs a Windows folder that starts
// with a drive letter and colon, as "C:\Windows" gives "C:". FolderCsidls lists the values that
// the switch in SpecialFolderPath handles, so the two must change together.
std::string SystemDrive(const SystemProfile& p) { return p.windowsFolder.substr(0, 2); }

// The x86 flag matters only on 64-bit Windows; on 32-bit Windows both values give the plain
// folder. The width of the process is not looked at here: SpecialFolderPath works it out and
// passes it in.
std::string ProgramFilesFolder(const SystemProfile& p, bool x86) {
    return SystemDrive(p) + (p.windows64 && x86 ? "\\Program Files (x86)" : "\\Program Files");
}

// A CSIDL in this list can still have no path, because the profile may have removed its folder. A
// case added to the switch but not here would be missed by whoever walks the list.
const std::vector<int>& FolderCsidls() {
    static const std::vector<int> all = {CSIDL_DESKTOP,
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
                                         CSIDL_NETHOOD,
                                         CSIDL_FONTS,
                                         CSIDL_TEMPLATES,
                                         CSIDL_COMMON_STARTMENU,
                                         CSIDL_COMMON_PROGRAMS,
                                         CSIDL_COMMON_STARTUP,
                                         CSIDL_COMMON_DESKTOPDIRECTORY,
                                         CSIDL_APPDATA,
                                         CSIDL_PRINTHOOD,
                                         CSIDL_LOCAL_APPDATA,
                                         CSIDL_ALTSTARTUP,
                                         CSIDL_COMMON_ALTSTARTUP,
                                         CSIDL_COMMON_FAVORITES,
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
                                         CSIDL_CDBURN_AREA};
    return all;
}

std::optional<std::string> SpecialFolderPath(int csidl, const Account& user, const SystemProfile& p) {
    // The profile's entry wins over the built-in layout for every user, and can also supply a
    // CSIDL that the switch does not know. It applies to that exact value only: an entry for
    // CSIDL_APPDATA does not move CSIDL_RECENT, which is still built from the account's profile
    // folder, and one for CSIDL_DESKTOP leaves CSIDL_DESKTOPDIRECTORY alone.
    if (const auto it = p.specialFolders.find(csidl); it != p.specialFolders.end()) {
        // An empty entry marks a removed folder, so it must end the search here instead of falling
        // through to the default path.
        if (it->second.empty()) return std::nullopt;
        return it->second;
    }
    // The shared folders hang on the Windows drive, not on the user's: with Windows in
    // "C:\Windows" and a profile folder on D:, programData is still "C:\ProgramData" and pub
    // "C:\Users\Public".
    const std::string drive = SystemDrive(p);
    const std::string profile = user.profileFolder;
    const std::string roaming = profile + "\\AppData\\Roaming";
    const std::string local = profile + "\\AppData\\Local";
    const std::string shell = roaming + "\\Microsoft\\Windows";
    const std::string programData = drive + "\\ProgramData";
    const std::string commonMenu = programData + "\\Microsoft\\Windows\\Start Menu";
    const std::string pub = drive + "\\Users\\Public";
    const std::string windows = p.windowsFolder;
    // True only for a 32-bit process on 64-bit Windows, which sees the x86 folders as its ordinary
    // program folders.
    const bool wow = p.windows64 && !p.process64;
    switch (csidl) {
        // The desktop as a shell object and the directory behind it share one path.
        case CSIDL_DESKTOP:
        case CSIDL_DESKTOPDIRECTORY: return profile + "\\Desktop";
        case CSIDL_PROGRAMS: return shell + "\\Start Menu\\Programs";
        case CSIDL_PERSONAL: return profile + "\\Documents";
        // Unlike the other CSIDL_COMMON_ cases, this one depends on the user: both values give the
        // account's own folder.
        case CSIDL_FAVORITES:
        case CSIDL_COMMON_FAVORITES: return profile + "\\Favorites";
        // The alternate startup values have no folder of their own and share the normal one, here
        // and in the common pair below.
        case CSIDL_STARTUP:
        case CSIDL_ALTSTARTUP: return shell + "\\Start Menu\\Programs\\Startup";
        case CSIDL_RECENT: return shell + "\\Recent";
        case CSIDL_SENDTO: return shell + "\\SendTo";
        case CSIDL_STARTMENU: return shell + "\\Start Menu";
        case CSIDL_MYMUSIC: return profile + "\\Music";
        case CSIDL_MYVIDEO: return profile + "\\Videos";
        case CSIDL_MYPICTURES: return profile + "\\Pictures";
        case CSIDL_NETHOOD: return shell + "\\Network Shortcuts";
        case CSIDL_FONTS: return windows + "\\Fonts";
        case CSIDL_TEMPLATES: return shell + "\\Templates";
        case CSIDL_COMMON_STARTMENU: return commonMenu;
        case CSIDL_COMMON_PROGRAMS: return commonMenu + "\\Programs";
        case CSIDL_COMMON_STARTUP:
        case CSIDL_COMMON_ALTSTARTUP: return commonMenu + "\\Programs\\Startup";
        case CSIDL_COMMON_DESKTOPDIRECTORY: return pub + "\\Desktop";
        case CSIDL_APPDATA: return roaming;
        case CSIDL_PRINTHOOD: return shell + "\\Printer Shortcuts";
        case CSIDL_LOCAL_APPDATA: return local;
        // The internet cache and the history lie under Local, while the cookies lie under Roaming
        // with the other shell folders.
        case CSIDL_INTERNET_CACHE: return local + "\\Microsoft\\Windows\\Temporary Internet Files";
        case CSIDL_COOKIES: return shell + "\\Cookies";
        case CSIDL_HISTORY: return local + "\\Microsoft\\Windows\\History";
        case CSIDL_COMMON_APPDATA: return programData;
        case CSIDL_WINDOWS: return windows;
        // Stays System32 for a 32-bit process too; wow plays no part in it.
        case CSIDL_SYSTEM: return windows + "\\System32";
        // Depends on the width of Windows, not of the process: SysWOW64 on 64-bit Windows, and the
        // one System32 on 32-bit Windows.
        case CSIDL_SYSTEMX86: return windows + (p.windows64 ? "\\SysWOW64" : "\\System32");
        // With Windows on C: and 64-bit, a 64-bit process gets "C:\Program Files" and a 32-bit one
        // "C:\Program Files (x86)".
        case CSIDL_PROGRAM_FILES: return ProgramFilesFolder(p, wow);
        // Asks for the x86 folder whatever the process is; on 32-bit Windows that is again the
        // plain "Program Files".
        case CSIDL_PROGRAM_FILESX86: return ProgramFilesFolder(p, true);
        // The two Common Files cases choose their parent just as the two cases above do, so each
        // pair stays together.
        case CSIDL_PROGRAM_FILES_COMMON: return ProgramFilesFolder(p, wow) + "\\Common Files";
        case CSIDL_PROGRAM_FILES_COMMONX86: return ProgramFilesFolder(p, true) + "\\Common Files";
        case CSIDL_PROFILE: return profile;
        case CSIDL_COMMON_TEMPLATES: return programData + "\\Microsoft\\Windows\\Templates";
        case CSIDL_COMMON_DOCUMENTS: return pub + "\\Documents";
        case CSIDL_COMMON_ADMINTOOLS: return commonMenu + "\\Programs\\Administrative Tools";
        case CSIDL_ADMINTOOLS: return shell + "\\Start Menu\\Programs\\Administrative Tools";
        case CSIDL_COMMON_MUSIC: return pub + "\\Music";
        case CSIDL_COMMON_PICTURES: return pub + "\\Pictures";
        case CSIDL_COMMON_VIDEO: return pub + "\\Videos";
        case CSIDL_RESOURCES: return windows + "\\Resources";
        case CSIDL_CDBURN_AREA: return local + "\\Microsoft\\Windows\\Burn\\Burn";
        // Virtual folders such as CSIDL_DRIVES end here, as they have no directory. So does a
        // value that still carries CSIDL_FLAG_ bits, since the table and the switch both compare
        // the whole number.
        default: return std::nullopt;
    }
}

}  // namespace win32::system
