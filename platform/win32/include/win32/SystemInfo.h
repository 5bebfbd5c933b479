#pragma once
// Machine facts as Win32 reports them, all from the profile (SystemProfile.h), so a
// test sets and fails each one. The environment is the emulated Windows one (TEMP,
// windir, USERNAME ... follow from the profile), not the host's.

#include <map>
#include <string>

#include "win32/Errors.h"

using LANGID = WORD;
using PBOOL = BOOL*;

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 0x0000001
#define VER_NT_DOMAIN_CONTROLLER 0x0000002
#define VER_NT_SERVER 0x0000003
#define VER_SUITE_SMALLBUSINESS 0x00000001
#define VER_SUITE_ENTERPRISE 0x00000002
#define VER_SUITE_BACKOFFICE 0x00000004
#define VER_SUITE_TERMINAL 0x00000010
#define VER_SUITE_DATACENTER 0x00000080
#define VER_SUITE_SINGLEUSERTS 0x00000100
#define VER_SUITE_PERSONAL 0x00000200
#define VER_SUITE_BLADE 0x00000400

#define PROCESSOR_ARCHITECTURE_INTEL 0
#define PROCESSOR_ARCHITECTURE_IA64 6
#define PROCESSOR_ARCHITECTURE_AMD64 9
#define PROCESSOR_ARCHITECTURE_UNKNOWN 0xFFFF

#define INTERNET_CONNECTION_MODEM 0x01
#define INTERNET_CONNECTION_LAN 0x02
#define INTERNET_CONNECTION_PROXY 0x04
#define INTERNET_CONNECTION_OFFLINE 0x20
#define INTERNET_CONNECTION_CONFIGURED 0x40

#define MAX_COMPUTERNAME_LENGTH 15
#define ERROR_BUFFER_OVERFLOW 111L
#define UNLEN 256

struct OSVERSIONINFO {
    DWORD dwOSVersionInfoSize;  // the caller sets sizeof(OSVERSIONINFO) or (OSVERSIONINFOEX)
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
struct OSVERSIONINFOEX : OSVERSIONINFO {
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};
using LPOSVERSIONINFO = OSVERSIONINFO*;

struct SYSTEM_INFO {
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    DWORD_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};

struct MEMORYSTATUS {  // sizes capped at 2 GB - 1 for a 32-bit program, as on Windows
    DWORD dwLength;
    DWORD dwMemoryLoad;
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};
struct MEMORYSTATUSEX {
    DWORD dwLength;  // the caller sets sizeof(MEMORYSTATUSEX)
    DWORD dwMemoryLoad;
    ULONGLONG ullTotalPhys;
    ULONGLONG ullAvailPhys;
    ULONGLONG ullTotalPageFile;
    ULONGLONG ullAvailPageFile;
    ULONGLONG ullTotalVirtual;
    ULONGLONG ullAvailVirtual;
    ULONGLONG ullAvailExtendedVirtual;
};

// ---- Windows ---------------------------------------------------------------------------
BOOL GetVersionEx(LPOSVERSIONINFO info);  // fills the EX part when the size says so
void GetSystemInfo(SYSTEM_INFO* info);    // as this program sees it (x86 under WOW64)
void GetNativeSystemInfo(SYSTEM_INFO* info);
BOOL IsWow64Process(HANDLE process, PBOOL wow64);
LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultLangID();
BOOL IsThemeActive();
UINT GetSystemDEPPolicy();
// SPI_GETFONTSMOOTHING (a BOOL) and SPI_GETFONTSMOOTHINGTYPE (a UINT): the profile's
// fontSmoothing; other actions fail with ERROR_INVALID_PARAMETER.
#define SPI_GETFONTSMOOTHING 0x004A
#define SPI_GETFONTSMOOTHINGTYPE 0x200A
#define FE_FONTSMOOTHINGSTANDARD 0x0001
#define FE_FONTSMOOTHINGCLEARTYPE 0x0002
BOOL SystemParametersInfo(UINT action, UINT param, LPVOID value, UINT winIni);

// ---- Folders (lengths without the zero; the needed size if the buffer is too small) ---
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);  // <windows>\System32
// <windows>\SysWOW64; fails with ERROR_CALL_NOT_IMPLEMENTED on 32-bit Windows.
UINT GetSystemWow64Directory(LPSTR buffer, UINT size);

// ---- Machine ---------------------------------------------------------------------------
void GlobalMemoryStatus(MEMORYSTATUS* status);
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);
BOOL GetComputerName(LPSTR buffer, LPDWORD size);  // size in: buffer, out: length
BOOL GetUserName(LPSTR buffer, LPDWORD size);      // the thread's user; size counts the zero
BOOL InternetGetConnectedState(LPDWORD flags, DWORD reserved);
#define NETWORK_ALIVE_LAN 0x01
#define NETWORK_ALIVE_WAN 0x02
#define NETWORK_ALIVE_AOL 0x04
BOOL IsNetworkAlive(LPDWORD flags);  // FALSE with ERROR_SUCCESS: not alive

// System Restore. RESTOREPOINTINFO's event: BEGIN_SYSTEM_CHANGE makes a point (its
// sequence number in the status), END_SYSTEM_CHANGE finishes the one named.
#define BEGIN_SYSTEM_CHANGE 100
#define ERROR_SERVICE_DISABLED 1058L
#define END_SYSTEM_CHANGE 101
#define APPLICATION_INSTALL 0
struct RESTOREPOINTINFO {
    DWORD dwEventType;
    DWORD dwRestorePtType;
    LONGLONG llSequenceNumber;
    CHAR szDescription[64];
};
struct STATEMGRSTATUS {
    DWORD nStatus;
    LONGLONG llSequenceNumber;
};
BOOL SRSetRestorePoint(RESTOREPOINTINFO* info, STATEMGRSTATUS* status);
DWORD SRRemoveRestorePoint(DWORD sequenceNumber);  // ERROR_SUCCESS, or ERROR_INVALID_DATA for an unknown one
namespace win32 {
// Restore points made and not removed: sequence number -> description (finished or not).
struct RestorePoint {
    std::string description;
    bool finished = false;
};
std::map<long long, RestorePoint> RestorePoints();
}  // namespace win32

// ---- Environment -----------------------------------------------------------------------
DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size);  // 0: ERROR_ENVVAR_NOT_FOUND
BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value);               // null value removes it
// %NAME% replaced; unknown names stay as written. Returns the size with the zero.
DWORD ExpandEnvironmentStrings(LPCSTR source, LPSTR destination, DWORD size);

namespace win32 {
// The emulated environment of this process as NAME=value lines, in name order.
std::string EnvironmentBlock();
}  // namespace win32
