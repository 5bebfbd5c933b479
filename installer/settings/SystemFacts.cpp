/*
 * Collects the Windows version and the system folders into the globals OsInfo and Folders.
 * GetOsVersionInfo gathers the numbers in a local record, derives the readable name from them and
 * publishes the record in one assignment at the end. DetectSystemFolders must run after it,
 * because the 64-bit flag decides whether the SysWow64 folder is asked for. Each folder then goes
 * from the shell or system query to a fixed path if nothing was found.
 */
#include "installer/settings/SystemFacts.h"

#include <cstring>

#include "installer/common/FileHelpers.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/VbText.h"
#include "win32/Shell.h"
#include "win32/SystemInfo.h"

namespace installer {

namespace {

constexpr DWORD kWindowsMeBuild = 0x045A0BB8;

// Platform 2 is the NT family; other platforms are named as Windows 9x, where a letter in the
// service-pack text tells the releases apart. From version 6.0 on, product type 1 gives the
// workstation name and any other value the server name.
std::string BaseName(const WindowsVersionValues& os) {
    const int major = os.OsMajorVersion;
    const int minor = os.OsMinorVersion;
    const bool workstation = os.OsProductType == 1;
    if (os.OsPlatformId != 2) {
        const std::string text = UCase(os.OsServicePackText);
        const bool b = Holds(text, " B");
        const bool c = Holds(text, " C");
        if (major == 4 && minor == 0) {
            if (!b && !c) return "Windows 95 A";
            if (b && !c) return "Windows 95 B";
            if (c && !b) return "Windows 95 C";
            return {};
        }
        if (major == 4 && minor == 10) return Holds(text, " A") ? "Windows 98 SE" : "Windows 98";
        if (major == 4 && minor == 90) return "Windows ME";
        return {};
    }
    if (major == 3 && minor == 51) return "Windows NT 3.51";
    if (major == 4) return "Windows NT 4.0";
    if (major == 5 && minor == 0) return "Windows 2000";
    if (major == 5 && minor == 1) return "Windows XP";
    if (major == 5 && minor == 2) return "Windows Server 2003";
    if (major == 6 && minor == 0) return workstation ? "Windows Vista" : "Windows Server 2008";
    if (major == 6 && minor == 1) return workstation ? "Windows 7" : "Windows Server 2008 R2";
    if (major == 6 && minor == 2) return workstation ? "Windows 8" : "Windows Server 2012";
    return {};
}

std::string Nt4Suffix(const std::string& servicePackText) {
    const std::string text = UCase(servicePackText);
    if (!Holds(text, "SERVICE PACK")) return " RTM";
    std::string level = "Unknown SP Level";
    // Text naming "Service Pack 6a" also matches level 6 in this loop, so the 6A test has to
    // follow it to replace "SP6" with "SP6a".
    for (char n = '1'; n <= '6'; ++n)
        if (Holds(text, std::string("SERVICE PACK ") + n)) level = std::string("SP") + n;
    if (Holds(text, "SERVICE PACK 6A")) level = "SP6a";
    return " " + level;
}

std::string Suffix(const WindowsVersionValues& os) {
    if (os.OsPlatformId != 2) return {};
    // NT 4 is judged by its text because GetOsVersionInfo fills the service-pack numbers only
    // above major version 4.
    if (os.OsMajorVersion == 4) return Nt4Suffix(os.OsServicePackText);
    if (os.OsMajorVersion < 5) return {};
    if (os.OsServicePackMajor == 0) return " RTM";
    // Major 2 with minor 0 gives " SP2"; major 3 with minor 1 gives " SP3.1".
    std::string suffix = " SP" + std::to_string(os.OsServicePackMajor);
    if (os.OsServicePackMinor != 0) suffix += "." + std::to_string(os.OsServicePackMinor);
    return suffix;
}

// The 128-character field up to its first NUL, whole when it has none.
std::string ServicePackField(const char (&field)[128]) { return std::string(field, strnlen(field, sizeof field)); }

std::string Directory(UINT (*query)(LPSTR, UINT)) {
    char buffer[256] = {};
    const UINT length = query(buffer, sizeof buffer);
    // These queries return 0 on failure and the needed size when the buffer is too small, so a
    // length of 256 or more means that no path was written.
    if (length == 0 || length >= sizeof buffer) return {};
    return Trim(buffer).empty() ? std::string() : std::string(buffer);
}

}  // namespace

std::string WindowsNameOf(const WindowsVersionValues& os) {
    // An unknown version gets no suffix either: 6.1 on a workstation with service pack 1.0 gives
    // "Windows 7 SP1", but 6.3 gives an empty name.
    const std::string name = BaseName(os);
    return name.empty() ? name : name + Suffix(os);
}

void GetOsVersionInfo(std::string_view commandLine) {
    WindowsVersionValues os;
    OSVERSIONINFOEX info{};
    // The first query states the basic structure's size, which older systems that reject the
    // extended one also accept.
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
    if (GetVersionEx(&info)) {
        os.IsNtPlatform = info.dwPlatformId == 2;
        DWORD minor = info.dwMinorVersion;
        // Needs the full build number, so it compares the value from the query and not the masked
        // one stored below.
        if (info.dwMajorVersion == 4 && minor == 10 && info.dwBuildNumber == kWindowsMeBuild) minor = 90;
        os.OsMajorVersion = static_cast<std::int32_t>(info.dwMajorVersion);
        os.OsMinorVersion = static_cast<std::int32_t>(minor);
        os.OsBuildNumber = static_cast<std::int32_t>(info.dwBuildNumber);
        // Windows 9x packs the version into the high word of the build number; the mask turns
        // 0x045A0BB8 into 0x0BB8, which is 3000.
        if (info.dwPlatformId == 1 && info.dwMajorVersion == 4 && info.dwBuildNumber > 5000)
            os.OsBuildNumber = static_cast<std::int32_t>(info.dwBuildNumber & 0xFFFF);
        os.OsServicePackText = ServicePackField(info.szCSDVersion);
        os.OsPlatformId = static_cast<std::int32_t>(info.dwPlatformId);
    }
    os.Is64BitWindows = IsWow64();
    if (os.OsMajorVersion > 4) {
        OSVERSIONINFOEX extended{};
        extended.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEX);
        if (GetVersionEx(&extended)) {
            os.OsServicePackMajor = static_cast<std::int16_t>(extended.wServicePackMajor);
            os.OsServicePackMinor = static_cast<std::int16_t>(extended.wServicePackMinor);
            os.OsSuiteMask = static_cast<std::int16_t>(extended.wSuiteMask);
            os.OsProductType = extended.wProductType;
        }
    }
    // Applied after the queries, so the service pack stays that of the real system: on Windows 7
    // SP1 the name becomes "Windows XP SP1". It must come before WindowsNameOf.
    if (Holds(UCase(commandLine), "/TESTXP64")) {
        os.OsMajorVersion = 5;
        os.OsMinorVersion = 1;
        os.Is64BitWindows = true;
    }
    os.NewestKnownOsMajor = 6;
    os.NewestKnownOsMinor = 9;
    os.WindowsName = WindowsNameOf(os);
    OsInfo = os;
}

void DetectSystemFolders(std::int16_t owner) {
    Folders = {};
    if (OsInfo.Is64BitWindows) Folders.SysWow64Folder = GetSystemWow64Folder();
    Folders.TempFolder = GetTempFolder();
    Folders.WindowsFolder = GetSpecialFolder(CSIDL_WINDOWS, owner);
    Folders.SystemFolder = GetSpecialFolder(CSIDL_SYSTEM, owner);
    // If either folder is missing, both are asked for again, so that the pair comes from the same
    // source.
    if (Trim(Folders.WindowsFolder).empty() || Trim(Folders.SystemFolder).empty()) {
        Folders.WindowsFolder = Directory(GetWindowsDirectory);
        Folders.SystemFolder = Directory(GetSystemDirectory);
    }
    if (Folders.WindowsFolder.empty()) Folders.WindowsFolder = "C:\\WINDOWS";
    if (Folders.SystemFolder.empty()) Folders.SystemFolder = "C:\\WINDOWS\\SYSTEM";
    if (Folders.TempFolder.empty()) Folders.TempFolder = "C:\\WINDOWS\\TEMP";
    // Done last so that it covers every source; other code appends text such as "\Desktop", which
    // would otherwise double the backslash.
    Folders.WindowsFolder = WithoutTrailingBackslash(Folders.WindowsFolder);
    Folders.SystemFolder = WithoutTrailingBackslash(Folders.SystemFolder);
    Folders.TempFolder = WithoutTrailingBackslash(Folders.TempFolder);
}

}  // namespace installer
