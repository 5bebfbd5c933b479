#pragma once
// The emulated Windows machine for the installer family: where its drives, registry
// and bookkeeping live on the host (the root folder), and every machine fact that the
// system calls report. One profile per process; a program started through the layer
// (CreateProcess, ShellExecuteEx) sees the same root and the same profile.
//
// Programs start with the facts of the real machine where Linux has an equivalent
// (memory, processors, disk space, computer and user name); tests install
// StandardProfile() (fixed values) through win32::TestSystem and change any fact.
//
// Failures: every function of the system area that can fail on Windows checks
// failingCalls for its own name ("GetVersionEx", "GetWindowsDirectory",
// "ImpersonateLoggedOnUser" ...) and, when listed, fails with that error code.
// The layer's own store (registry values, permissions, rights, bookkeeping) fails
// its writes for "store:create" (no file can be made), "store:write" (the disk
// fills halfway) and "store:replace" (the new file may not replace the old one);
// the call that wrote then fails and the stored data stay as they were.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "win32/Types.h"

namespace win32 {

// ---- The root ---------------------------------------------------------------------
// "C:\x" lives at <root>/c/x, "\\srv\share\x" at <root>/unc/srv/share/x, the registry
// at <root>/registry, the layer's own bookkeeping at <root>/system. Default: the
// environment variable FENLO_WIN32_ROOT, else ~/.fenlo-win32 (or /tmp/fenlo-win32-<uid>).
std::string SystemRoot();
void SetSystemRoot(const std::string& hostFolder);  // its folders are made when used

// ---- Facts ------------------------------------------------------------------------
struct OsVersion {  // OSVERSIONINFOEX
    DWORD major = 6;
    DWORD minor = 1;
    DWORD build = 7601;
    DWORD platformId = 2;                        // VER_PLATFORM_WIN32_NT; 1 for Windows 9x
    std::string servicePack = "Service Pack 1";  // szCSDVersion
    WORD servicePackMajor = 1;
    WORD servicePackMinor = 0;
    WORD suiteMask = 0x0100;  // VER_SUITE_SINGLEUSERTS
    BYTE productType = 1;     // VER_NT_WORKSTATION
};

struct Account {
    std::string name;            // "User"
    std::string domain;          // the computer name for a local account
    std::string sid;             // "S-1-5-21-...-1001"; names the account's hive under HKU
    bool administrator = false;  // member of the Administrators group
    std::string profileFolder;   // "C:\Users\User"
};

enum class ElevationAnswer { Accept, Decline };  // the user's answer to an elevation prompt
enum class Connection { Offline, Lan, Modem, Proxy };

struct Drive {
    UINT type = 3;             // GetDriveType value: DRIVE_FIXED
    ULONGLONG totalBytes = 0;  // 0: measured on the host (the root's file system)
    ULONGLONG freeBytes = 0;   // with totalBytes 0: measured too
    bool ready = true;         // false: no medium (a CD drive without its disc); every path fails, ERROR_NOT_READY
};

// A process of the emulated machine that this layer did not start (explorer.exe, an
// old version of the program ...): listed by snapshots, openable and terminable.
struct OtherProcess {
    DWORD pid = 0;
    std::string imagePath;  // "C:\Windows\explorer.exe"
    std::string user;       // account name; the logged-on user if empty
    DWORD parentPid = 0;
    bool terminable = true;    // false: TerminateProcess fails with ERROR_ACCESS_DENIED
    DWORD session = 1;         // 1 is the console session
    DWORD integrity = 0x2000;  // its token's integrity level: 0x2000 medium, 0x3000 high
    DWORD refusedAccess = 0;   // OpenProcess access bits refused (ERROR_ACCESS_DENIED)
    // When it started (any count): a process that later takes over the same id has
    // another, so a handle to the ended one never reaches its successor.
    unsigned long long startTime = 0;
};

struct SystemProfile {
    // Windows
    std::optional<OsVersion> version = OsVersion{};  // empty: GetVersionEx fails
    bool windows64 = true;                           // 64-bit Windows (WOW64 for this 32-bit program)
    bool process64 = false;                          // this program is 64-bit (the programs are 32-bit)
    WORD processorArchitecture = 9;                  // PROCESSOR_ARCHITECTURE_AMD64; 0 x86, 6 IA64
    WORD systemLanguage = 0x0409;                    // GetSystemDefaultLangID
    WORD userLanguage = 0x0409;                      // GetUserDefaultLangID
    std::string windowsFolder = "C:\\Windows";
    // CSIDL -> folder, overriding the standard layout; an empty folder: not available.
    std::map<int, std::string> specialFolders;
    // The Windows path the program runs from ("C:\\Setup\\Brimtal2.exe"); empty: where
    // the real program lies, when inside the root (ProgramWindowsPath, WindowsPaths.h).
    std::string programImagePath;
    // Regional settings: GetDateFormat's short date and GetTimeFormat's time pattern.
    std::string shortDateFormat = "M/d/yyyy";
    std::string timeFormat = "h:mm:ss tt";
    // The local date and time when the process clock (Clock.h) read 0, in seconds since
    // 1970-01-01 00:00; empty: the host's local time.
    std::optional<long long> localTimeAtClockStart;
    bool themeActive = true;
    DWORD depPolicy = 2;     // GetSystemDEPPolicy: OptIn
    UINT fontSmoothing = 2;  // 0 off, FE_FONTSMOOTHINGSTANDARD, FE_FONTSMOOTHINGCLEARTYPE
    // Font faces the machine lacks (any case; Windows XP has no "Segoe UI"): a font asking
    // for one is made in the font mapper's substitute, whose face GetTextFace reports.
    std::set<std::string> missingFontFaces;

    // Machine
    ULONGLONG memoryTotalBytes = 4ull << 30;
    ULONGLONG memoryAvailableBytes = 2ull << 30;
    DWORD processorCount = 2;
    DWORD processorMhz = 2400;
    int colorBits = 32;                               // colour depth of the screen
    bool rgb555 = false;                              // 16-bit pixels are 5-5-5 (else 5-6-5)
    std::map<char, Drive> drives = {{'C', Drive{}}};  // upper-case letters
    std::string computerName = "PC";
    Connection connection = Connection::Lan;
    DWORD internetFlags = 0;  // INTERNET_CONNECTION_ flags added to the connection's own (0x20 offline)
    // IsNetworkAlive's NETWORK_ALIVE_ flags (1 LAN, 2 WAN, 4 AOL; 0 not alive); empty:
    // from the connection.
    std::optional<DWORD> networkAlive;
    // System Restore: the next restore point's sequence number; 0: restore points fail
    // (ERROR_SERVICE_DISABLED).
    long long nextRestorePoint = 1;

    // Accounts and elevation
    Account processUser;   // the account this program runs as
    Account loggedOnUser;  // the account of the desktop session
    bool elevated = true;  // the process token is a full administrator token
    bool uacEnabled = true;
    ElevationAnswer elevationAnswer = ElevationAnswer::Accept;
    // The account an accepted "runas" runs as (an administrator's credentials typed in by
    // a standard user); empty: the process user itself, elevated.
    std::optional<Account> elevationAccount;
    // What the management query (Win32_ComputerSystem.UserName) reports for the console:
    // empty: the logged-on user as domain\name; noConsoleUser: a null name.
    std::string consoleUserReportedAs;
    bool noConsoleUser = false;
    // Further accounts that name and SID lookups know (other local users, domain users).
    std::vector<Account> accounts;

    // Environment values beyond the standard ones (TEMP, windir, USERNAME ...), which
    // follow from the facts above; an entry here wins.
    std::map<std::string, std::string> environment;

    // Other programs running on the machine.
    std::vector<OtherProcess> otherProcesses;

    // Injected failures
    std::map<std::string, DWORD> failingCalls;  // API name -> error code
    std::set<std::string> filesInUse;           // Windows paths another program holds open,
                                                // shared for reading only
    std::set<std::string> unwritableFolders;    // nothing can be created, written,
                                                // renamed or deleted inside (recursively)
    std::set<std::string> unreadableFiles;      // Windows paths on a damaged medium: their
                                                // data cannot be read (ERROR_CRC)
    // The disk is full once a process has written this many bytes of file data
    // (WriteFile, copies; each process counts its own): a write past it stops where the
    // disk ends, a copy fails whole, both with ERROR_DISK_FULL.
    std::optional<ULONGLONG> diskFullAfterBytes;
};

// Fixed, machine-independent values: Windows 7 SP1 64-bit, user "User" on "PC", an
// elevated administrator who is also the logged-on user, 4 GB, 2 x 2400 MHz, drive C.
SystemProfile StandardProfile();
// The real machine's facts where Linux has them, the rest as StandardProfile.
SystemProfile MachineProfile();

SystemProfile GetSystemProfile();  // a copy
void SetSystemProfile(const SystemProfile& profile);
void EditSystemProfile(const std::function<void(SystemProfile&)>& edit);

}  // namespace win32
