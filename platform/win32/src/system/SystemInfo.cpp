// Machine facts from the profile.
#include "win32/SystemInfo.h"

#include <algorithm>
#include <cstring>

#include "SystemInternal.h"
#include "win32/Processes.h"
#include "win32/Security.h"

using namespace win32::system;

namespace {

// Answers Win32 calls about the machine, its folders, memory, names and network from the profile
// rather than from the host. A call takes the current profile, works out its values from it and
// writes them to the caller's structure or buffer. Many calls ask Failing first, so a profile can
// make them fail with a chosen error code. The two system info calls share one filler, the folder
// calls share FolderOut, and the older memory call caps what GlobalMemoryStatusEx reports. Holding
// the shared pointer keeps one unchanging profile for a whole answer, even if another is set
// meanwhile.
void FillSystemInfo(SYSTEM_INFO* info, WORD architecture, const win32::SystemProfile& p) {
    std::memset(info, 0, sizeof *info);
    info->wProcessorArchitecture = architecture;
    info->dwPageSize = 4096;
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x10000);
    info->lpMaximumApplicationAddress =
        reinterpret_cast<LPVOID>(architecture == PROCESSOR_ARCHITECTURE_INTEL ? 0x7FFEFFFFull : 0x7FFFFFEFFFFull);
    info->dwNumberOfProcessors = p.processorCount;
    // One bit per processor: 4 processors give 0xF. From 32 up the 32-bit mask is simply full,
    // which also keeps the shift within the width of 1ull.
    info->dwActiveProcessorMask = p.processorCount >= 32 ? 0xFFFFFFFF : ((1ull << p.processorCount) - 1);
    info->dwProcessorType = architecture == PROCESSOR_ARCHITECTURE_IA64    ? 2200
                            : architecture == PROCESSOR_ARCHITECTURE_AMD64 ? 8664
                                                                           : 586;
    info->dwAllocationGranularity = 65536;
    info->wProcessorLevel = 6;
}

// Returns 0 with the last error set when the profile fails the call. Otherwise the caller tells
// success by comparing the result with size: "C:\Windows" has 10 characters, so a buffer of 11
// returns 10, while a buffer of 10 returns 11, the size needed with the zero.
UINT FolderOut(const char* api, const std::string& folder, LPSTR buffer, UINT size) {
    if (Failing(api)) return 0;
    return CopyOut(folder, buffer, size);
}

}  // namespace

BOOL GetVersionEx(LPOSVERSIONINFO info) {
    // The caller's size field says which of the two structures it passed, so it must be set before
    // the call; any other size is refused before anything is written.
    if (!info ||
        (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO) && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEX)))
        return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("GetVersionEx")) return FALSE;
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    // A profile may have no version at all; the call then fails and leaves the structure as it
    // was.
    if (!p.version) return Fail(ERROR_INVALID_FUNCTION);
    const auto& v = *p.version;
    info->dwMajorVersion = v.major;
    info->dwMinorVersion = v.minor;
    info->dwBuildNumber = v.build;
    info->dwPlatformId = v.platformId;
    // The array is cleared first and the copy stops one short of its end, so the text always ends
    // in a zero and a longer service pack name is cut.
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    std::strncpy(info->szCSDVersion, v.servicePack.c_str(), sizeof info->szCSDVersion - 1);
    // The extended fields lie beyond the end of the smaller structure, so they may be written only
    // when the caller declared the larger one.
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEX)) {
        auto* ex = static_cast<OSVERSIONINFOEX*>(info);
        ex->wServicePackMajor = v.servicePackMajor;
        ex->wServicePackMinor = v.servicePackMinor;
        ex->wSuiteMask = v.suiteMask;
        ex->wProductType = v.productType;
        ex->wReserved = 0;
    }
    return TRUE;
}

void GetSystemInfo(SYSTEM_INFO* info) {
    if (!info) return;
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    // A 32-bit process on 64-bit Windows is told it runs on an Intel x86 processor; other
    // processes get the profile's own architecture.
    const bool wow = p.windows64 && !p.process64;
    FillSystemInfo(info, wow ? static_cast<WORD>(PROCESSOR_ARCHITECTURE_INTEL) : p.processorArchitecture, p);
}

// Differs from GetSystemInfo only for a 32-bit process on 64-bit Windows, which learns the real
// architecture here.
void GetNativeSystemInfo(SYSTEM_INFO* info) {
    if (!info) return;
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    FillSystemInfo(info, p.processorArchitecture, p);
}

BOOL IsWow64Process(HANDLE process, PBOOL wow64) {
    if (!wow64) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("IsWow64Process")) return FALSE;
    // The handle is only checked for having a process id. The answer itself comes from the current
    // profile, whichever process the handle names.
    if (GetProcessId(process) == 0) return Fail(ERROR_INVALID_HANDLE);
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    *wow64 = p.windows64 && !p.process64 ? TRUE : FALSE;
    return TRUE;
}

LANGID GetSystemDefaultLangID() {
    if (Failing("GetSystemDefaultLangID")) return 0;
    return win32::system::CurrentProfile()->systemLanguage;
}

LANGID GetUserDefaultLangID() {
    if (Failing("GetUserDefaultLangID")) return 0;
    return win32::system::CurrentProfile()->userLanguage;
}

BOOL IsThemeActive() { return win32::system::CurrentProfile()->themeActive ? TRUE : FALSE; }

UINT GetSystemDEPPolicy() { return win32::system::CurrentProfile()->depPolicy; }

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    return FolderOut("GetWindowsDirectory", win32::system::CurrentProfile()->windowsFolder, buffer, size);
}

UINT GetSystemWindowsDirectory(LPSTR buffer, UINT size) {
    return FolderOut("GetSystemWindowsDirectory", win32::system::CurrentProfile()->windowsFolder, buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    return FolderOut("GetSystemDirectory", win32::system::CurrentProfile()->windowsFolder + "\\system32", buffer, size);
}

UINT GetSystemWow64Directory(LPSTR buffer, UINT size) {
    // A 32-bit Windows has no such folder, so this fails before the failingCalls list is asked;
    // the FALSE from Fail becomes a length of 0.
    if (!win32::system::CurrentProfile()->windows64) return Fail(ERROR_CALL_NOT_IMPLEMENTED);
    return FolderOut("GetSystemWow64Directory", win32::system::CurrentProfile()->windowsFolder + "\\SysWOW64", buffer,
                     size);
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
    if (!status) return;
    MEMORYSTATUSEX ex{};
    ex.dwLength = sizeof ex;
    // The result is not checked: if the profile fails the call, ex keeps its zeros and the caller
    // gets zeros, as this older call has no way to report an error.
    GlobalMemoryStatusEx(&ex);
    // A 32-bit program's older call sees at most 2 GB - 1.
    const ULONGLONG cap = 0x7FFFFFFF;
    status->dwMemoryLoad = ex.dwMemoryLoad;
    status->dwTotalPhys = static_cast<SIZE_T>(std::min(ex.ullTotalPhys, cap));
    status->dwAvailPhys = static_cast<SIZE_T>(std::min(ex.ullAvailPhys, cap));
    status->dwTotalPageFile = static_cast<SIZE_T>(std::min(ex.ullTotalPageFile, cap));
    status->dwAvailPageFile = static_cast<SIZE_T>(std::min(ex.ullAvailPageFile, cap));
    status->dwTotalVirtual = static_cast<SIZE_T>(std::min(ex.ullTotalVirtual, cap));
    status->dwAvailVirtual = static_cast<SIZE_T>(std::min(ex.ullAvailVirtual, cap));
}

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
    if (!status || status->dwLength != sizeof(MEMORYSTATUSEX)) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("GlobalMemoryStatusEx")) return FALSE;
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    // Available memory is held to the total, or the load below would drop under 0 and wrap in
    // unsigned arithmetic.
    const ULONGLONG total = p.memoryTotalBytes, available = std::min(p.memoryAvailableBytes, p.memoryTotalBytes);
    // With 8 GB in all and 2 GB available this is 100 - 25 = 75. The division rounds down, so the
    // load rounds up; a total of 0 would divide by zero and gives 0 instead.
    status->dwMemoryLoad = total ? static_cast<DWORD>(100 - available * 100 / total) : 0;
    status->ullTotalPhys = total;
    status->ullAvailPhys = available;
    // The page file counts as twice the physical memory. Since available never exceeds total,
    // available + total stays within it.
    status->ullTotalPageFile = total * 2;
    status->ullAvailPageFile = available + total;
    status->ullTotalVirtual = 0x7FFE0000;
    status->ullAvailVirtual = 0x7F000000;
    status->ullAvailExtendedVirtual = 0;
    return TRUE;
}

BOOL GetComputerName(LPSTR buffer, LPDWORD size) {
    if (!size) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("GetComputerName")) return FALSE;
    const std::string name = win32::system::CurrentProfile()->computerName;
    // For the name "PC" a buffer under 3 bytes fails and size becomes 3, so the caller can retry.
    // On success size becomes 2, without the zero, unlike GetUserName.
    if (!buffer || *size < name.size() + 1) {
        *size = static_cast<DWORD>(name.size() + 1);
        return Fail(ERROR_BUFFER_OVERFLOW);
    }
    *size = CopyOut(name, buffer, *size);
    return TRUE;
}

BOOL GetUserName(LPSTR buffer, LPDWORD size) {
    if (!size) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("GetUserName")) return FALSE;
    const std::string name = win32::ThreadAccount().name;
    if (!buffer || *size < name.size() + 1) {
        *size = static_cast<DWORD>(name.size() + 1);
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // The copy must come before size is overwritten, as size still holds the buffer's capacity
    // here. Afterwards it counts the zero too: 3 for "PC".
    CopyOut(name, buffer, *size);
    *size = static_cast<DWORD>(name.size() + 1);
    return TRUE;
}

BOOL InternetGetConnectedState(LPDWORD flags, DWORD) {
    const auto connection = win32::system::CurrentProfile()->connection;
    DWORD value = INTERNET_CONNECTION_CONFIGURED;
    switch (connection) {
        case win32::Connection::Offline: value |= INTERNET_CONNECTION_OFFLINE; break;
        case win32::Connection::Lan: value |= INTERNET_CONNECTION_LAN; break;
        case win32::Connection::Modem: value |= INTERNET_CONNECTION_MODEM; break;
        case win32::Connection::Proxy: value |= INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_PROXY; break;
    }
    // The profile's extra flags can add bits but not clear any, and they do not change the return
    // value, which follows the connection alone.
    value |= win32::system::CurrentProfile()->internetFlags;
    if (flags) *flags = value;
    return connection == win32::Connection::Offline ? FALSE : TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID value, UINT) {
    // One number holds both answers: 0 means smoothing is off, anything else is the smoothing
    // type. While it is off, the type query still answers with the standard type.
    const UINT smoothing = win32::system::CurrentProfile()->fontSmoothing;
    if (!value) return Fail(ERROR_INVALID_PARAMETER);
    if (action == SPI_GETFONTSMOOTHING) {
        *static_cast<BOOL*>(value) = smoothing != 0;
        return TRUE;
    }
    if (action == SPI_GETFONTSMOOTHINGTYPE) {
        *static_cast<UINT*>(value) = smoothing != 0 ? smoothing : FE_FONTSMOOTHINGSTANDARD;
        return TRUE;
    }
    return Fail(ERROR_INVALID_PARAMETER);
}

BOOL IsNetworkAlive(LPDWORD flags) {
    if (Failing("IsNetworkAlive")) return FALSE;
    const auto pRef = win32::system::CurrentProfile();
    DWORD alive = 0;
    switch (pRef->connection) {
        case win32::Connection::Offline: alive = 0; break;
        case win32::Connection::Modem: alive = NETWORK_ALIVE_WAN; break;
        default: alive = NETWORK_ALIVE_LAN; break;
    }
    // A value set in the profile wins over the one derived from the connection, even a 0: a LAN
    // connection with networkAlive set to 0 answers FALSE.
    alive = pRef->networkAlive.value_or(alive);
    if (flags) *flags = alive;
    // Clearing the last error lets a caller tell a FALSE that means no network from one that means
    // the call failed.
    SetLastError(ERROR_SUCCESS);
    return alive != 0 ? TRUE : FALSE;
}
