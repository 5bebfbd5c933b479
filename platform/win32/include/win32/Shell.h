#pragma once
// Shell services: special folders, shell execution with elevation, shell links, and
// the shell's administrator test.
//
// Special folders follow Windows 7's layout (C:\Users\<name>\AppData\Roaming,
// C:\ProgramData, C:\Program Files and C:\Program Files (x86) ...) from the profile's
// Windows folder and accounts; the profile's specialFolders override any of them (an
// empty override: the folder does not exist). Per-user folders belong to the thread's
// user (the logged-on user while impersonating).
//
// ShellExecute(Ex) starts programs (".exe", ".com", ".bat" files of the machine) as
// CreateProcess does; "runas" first asks for elevation and takes the profile's
// elevationAnswer (declined: ERROR_CANCELLED). What it opens with another program
// (documents, URLs, folders) is only recorded: win32::ShellActions lists it. A document
// opens only when it exists (SE_ERR_FNF) and its extension's class has an open command
// (HKCR\.ext, HKCR\<class>\shell\open\command; else SE_ERR_NOASSOC); a relative name
// is looked up in the directory given. A shell link (".lnk") opens its target with its
// arguments, working folder and show command.

#include <optional>
#include <string>
#include <vector>

#include "win32/Errors.h"

using HRESULT = LONG;
#define S_OK (static_cast<HRESULT>(0L))
#define S_FALSE (static_cast<HRESULT>(1L))
#define E_FAIL (static_cast<HRESULT>(0x80004005L))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057L))

// DllGetVersion's answer (a library's "DllGetVersion" entry point).
#define DLLVER_PLATFORM_WINDOWS 0x00000001
#define DLLVER_PLATFORM_NT 0x00000002
struct DLLVERSIONINFO {
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};
using DLLGETVERSIONPROC = HRESULT (*)(DLLVERSIONINFO*);
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define HRESULT_FROM_WIN32(x)                               \
    (static_cast<HRESULT>(x) <= 0 ? static_cast<HRESULT>(x) \
                                  : static_cast<HRESULT>((static_cast<DWORD>(x) & 0x0000FFFF) | 0x80070000))

#define CSIDL_DESKTOP 0x0000
#define CSIDL_INTERNET 0x0001
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_CONTROLS 0x0003
#define CSIDL_PRINTERS 0x0004
#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS 0x0005
#define CSIDL_FAVORITES 0x0006
#define CSIDL_STARTUP 0x0007
#define CSIDL_RECENT 0x0008
#define CSIDL_SENDTO 0x0009
#define CSIDL_BITBUCKET 0x000a
#define CSIDL_STARTMENU 0x000b
#define CSIDL_MYMUSIC 0x000d
#define CSIDL_MYVIDEO 0x000e
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_DRIVES 0x0011
#define CSIDL_NETWORK 0x0012
#define CSIDL_NETHOOD 0x0013
#define CSIDL_FONTS 0x0014
#define CSIDL_TEMPLATES 0x0015
#define CSIDL_COMMON_STARTMENU 0x0016
#define CSIDL_COMMON_PROGRAMS 0x0017
#define CSIDL_COMMON_STARTUP 0x0018
#define CSIDL_COMMON_DESKTOPDIRECTORY 0x0019
#define CSIDL_APPDATA 0x001a
#define CSIDL_PRINTHOOD 0x001b
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_ALTSTARTUP 0x001d
#define CSIDL_COMMON_ALTSTARTUP 0x001e
#define CSIDL_COMMON_FAVORITES 0x001f
#define CSIDL_INTERNET_CACHE 0x0020
#define CSIDL_COOKIES 0x0021
#define CSIDL_HISTORY 0x0022
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_SYSTEM 0x0025
#define CSIDL_PROGRAM_FILES 0x0026
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028
#define CSIDL_SYSTEMX86 0x0029
#define CSIDL_PROGRAM_FILESX86 0x002a
#define CSIDL_PROGRAM_FILES_COMMON 0x002b
#define CSIDL_PROGRAM_FILES_COMMONX86 0x002c
#define CSIDL_COMMON_TEMPLATES 0x002d
#define CSIDL_COMMON_DOCUMENTS 0x002e
#define CSIDL_COMMON_ADMINTOOLS 0x002f
#define CSIDL_ADMINTOOLS 0x0030
#define CSIDL_COMMON_MUSIC 0x0035
#define CSIDL_COMMON_PICTURES 0x0036
#define CSIDL_COMMON_VIDEO 0x0037
#define CSIDL_RESOURCES 0x0038
#define CSIDL_CDBURN_AREA 0x003b
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_DONT_VERIFY 0x4000
#define CSIDL_FLAG_MASK 0xFF00
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

#define SEE_MASK_DEFAULT 0x00000000
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_NOASYNC 0x00000100
#define SEE_MASK_FLAG_NO_UI 0x00000400
#define SEE_MASK_UNICODE 0x00004000
#define SEE_MASK_NO_CONSOLE 0x00008000
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31
#define ERROR_NO_ASSOCIATION 1155L

// A button message: lParam non-zero shows the elevation shield on it.
#define BCM_SETSHIELD 0x160C

#define SHCNE_ASSOCCHANGED 0x08000000L
#define SHCNF_IDLIST 0x0000

struct SHELLEXECUTEINFO {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCSTR lpVerb;  // null or "open", "runas"
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;  // > 32 on success, else an SE_ERR_ code
    LPVOID lpIDList;
    LPCSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;  // with SEE_MASK_NOCLOSEPROCESS, for a started program
};
using LPSHELLEXECUTEINFO = SHELLEXECUTEINFO*;

// path: at least MAX_PATH chars. E_FAIL (or HRESULT of the error) when the folder does
// not exist; CSIDL_FLAG_CREATE makes it.
HRESULT SHGetFolderPath(HWND owner, int csidl, HANDLE token, DWORD flags, LPSTR path);
BOOL SHGetSpecialFolderPath(HWND owner, LPSTR path, int csidl, BOOL create);
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showCommand);
BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info);
// A program names itself (> 32); a document the program of its extension's class's
// open command (HKCR\.ext, HKCR\<class>\shell\open\command); SE_ERR_NOASSOC without.
HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result);
// Nothing to refresh; recorded for win32::ShellNotifications.
void SHChangeNotify(LONG eventId, UINT flags, LPCVOID item1, LPCVOID item2);
BOOL IsUserAnAdmin();  // an elevated administrator; failingCalls can make it unavailable

namespace win32 {

// What the shell was asked to open with another program, in order.
struct ShellAction {
    std::string verb;  // "open" for a null verb
    std::string file;
    std::string parameters;
    std::string directory;
};
std::vector<ShellAction> ShellActions();
void ClearShellActions();  // and the elevation prompts

// The SHChangeNotify calls of every process of the machine (root), in order.
struct ShellNotification {
    LONG eventId = 0;
    UINT flags = 0;
};
std::vector<ShellNotification> ShellNotifications();

// The elevation prompts shown so far by every process of the machine (each "runas"),
// in order: the programs named.
std::vector<std::string> ElevationPrompts();

// A shell link (.lnk), kept as a small text file with these fields.
struct ShellLink {
    std::string target;  // Windows path of the program or document
    std::string arguments;
    std::string workingDirectory;
    std::string description;
    std::string iconPath;
    int iconIndex = 0;
    int showCommand = 1;  // SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE
};
// Writes (replaces) the link file; false with GetLastError.
bool SaveShellLink(const std::string& linkPath, const ShellLink& link);
// Empty when the file is missing or not a link (GetLastError says which).
std::optional<ShellLink> LoadShellLink(const std::string& linkPath);

}  // namespace win32
