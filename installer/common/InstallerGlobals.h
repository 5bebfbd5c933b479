#pragma once
// Installer-wide values shared by the installer's modules (and the uninstaller's):
// the command line's parts, the exit code, the silent mode, the language base, the
// registry access masks, the Windows version and the system folders. One thread (the
// user interface's) reads and writes them.

#include <cstdint>
#include <string>

#include "win32/Registry.h"

namespace installer {

// Written only by GetOsVersionInfo.
struct WindowsVersionValues {
    std::int32_t OsMajorVersion = 0;  // 0 until known
    std::int32_t OsMinorVersion = 0;  // 90 for Windows ME also when it reports 4.10
    std::int32_t OsBuildNumber = 0;
    std::int32_t OsPlatformId = 0;  // 1 Windows 95 family, 2 NT family
    bool IsNtPlatform = false;
    std::string OsServicePackText;
    std::int16_t OsServicePackMajor = 0;
    std::int16_t OsServicePackMinor = 0;
    std::int16_t OsSuiteMask = 0;
    std::uint8_t OsProductType = 0;  // 1 workstation, other values server
    bool Is64BitWindows = false;
    std::string WindowsName;  // with its service-pack suffix; empty if unknown
    std::int16_t NewestKnownOsMajor = 0;
    std::int16_t NewestKnownOsMinor = 0;
};

// Written by DetectSystemFolders; none ends with a backslash.
struct SystemFolderValues {
    std::string WindowsFolder;
    std::string SystemFolder;
    std::string SysWow64Folder;  // empty on 32-bit Windows
    std::string TempFolder;
};

// The start form's fade timer, which failure paths stop before a message shows.
class FadeTimerControl {
public:
    virtual ~FadeTimerControl() = default;
    [[nodiscard]] virtual bool IsRunning() const = 0;
    virtual void SetRunning(bool running) = 0;
};

struct InstallerGlobals {
    std::string CommandSwitches;  // the switch part of the command line
    std::string SetupFolder;
    std::string StartFolder;
    std::int32_t ExitCode = 0;
    std::int16_t SilentMode = 0;   // 0 interactive, 1 passive, 2 silent
    std::int16_t InstallMode = 0;  // 0 unset, 1 all users, 2 the current user
    std::int16_t AudioState = 0;   // 0 no background audio, 1 playing, 2 the install form's load starts it
    int LanguageBase = 0;          // string id base of the user-interface language
    bool AnimationUnavailable = false;
    REGSAM RegistryWriteMask = 0x3F;  // default view
    REGSAM RegistryReadMask = 0x20019;
    FadeTimerControl* FadeTimer = nullptr;   // not owned; null while no start form runs
    bool ImpersonationInstall = false;       // an administrator installs for the logged-on user
    bool ShowLogAtExit = false;              // the forms' keep-log key: the exit path opens the log
    bool LogActive = false;                  // an install run is going: the registry helpers log impersonation
    bool CriticalErrorLogged = false;        // a failure notice after the critical-error block is showing
    bool RemoveLogChosen = false;            // the notice's keep-log box was shown and left unchecked
    bool SilentErrorWritten = false;         // this run wrote the silent error file
    std::string LastNoticeText;              // the last failure text shown (or that no one saw)
    std::string InstallerFolder;             // the installer's folder when the setup definition is external
    std::string WelcomeLabelText;            // the start form's welcome label, whose font failure means English
    std::string ApplicationTitle = "Setup";  // the name Windows shows for the installer (VB's App.Title)
};

extern WindowsVersionValues OsInfo;
extern SystemFolderValues Folders;
extern InstallerGlobals Globals;

// Tests: everything back to its program-start value (the log closed, no user token).
void ResetInstallerGlobals();

// Stops the fade timer; true when it was running.
bool StopFadeTimer();
void StartFadeTimer();

}  // namespace installer
