#pragma once
// Processes and named mutexes of the emulated machine.
//
// Programs of the machine are real host executables stored under the root (tests copy
// small programs they build there). CreateProcess splits the command line as Windows
// does, maps the program's Windows path and runs it with the same root and profile.
// A program ends with ExitProcess(code): its full 32-bit code reaches the parent
// (3010 stays 3010); a program that just returns from main gives its 8-bit status.
// Handles are kernel objects (Threads.h): WaitForSingleObject on a process handle
// waits for its end; CloseHandle closes it.
//
// Snapshots list the processes this machine started that still run, the calling
// process, the profile's otherProcesses, and the idle process (id 0).
//
// Named mutexes span processes (locks on files under <root>/system/mutex): a mutex
// exists while any process holds a handle to it and is released when its owner ends.

#include <string>
#include <vector>

#include "win32/Threads.h"

#define PROCESS_TERMINATE 0x0001
#define PROCESS_CREATE_THREAD 0x0002
#define PROCESS_VM_OPERATION 0x0008
#define PROCESS_VM_READ 0x0010
#define PROCESS_VM_WRITE 0x0020
#define PROCESS_DUP_HANDLE 0x0040
#define PROCESS_CREATE_PROCESS 0x0080
#define PROCESS_SET_INFORMATION 0x0200
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#define SYNCHRONIZE 0x00100000L
#define PROCESS_ALL_ACCESS 0x001FFFFF
#define MUTEX_ALL_ACCESS 0x001F0001
#define MUTEX_MODIFY_STATE 0x0001

#define CREATE_NEW_CONSOLE 0x00000010
#define CREATE_NO_WINDOW 0x08000000
#define NORMAL_PRIORITY_CLASS 0x00000020
#define STARTF_USESHOWWINDOW 0x00000001

#define TH32CS_SNAPPROCESS 0x00000002
#define TH32CS_SNAPTHREAD 0x00000004
#define TH32CS_SNAPMODULE 0x00000008
#define TH32CS_SNAPMODULE32 0x00000010

struct STARTUPINFO {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
using LPSTARTUPINFO = STARTUPINFO*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;  // its main thread; signalled when the process ends
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

struct PROCESSENTRY32 {
    DWORD dwSize;
    DWORD cntUsage;
    DWORD th32ProcessID;
    ULONG_PTR th32DefaultHeapID;
    DWORD th32ModuleID;
    DWORD cntThreads;
    DWORD th32ParentProcessID;
    LONG pcPriClassBase;
    DWORD dwFlags;
    CHAR szExeFile[MAX_PATH];  // the image's file name ("App.exe")
};
using LPPROCESSENTRY32 = PROCESSENTRY32*;

struct MODULEENTRY32 {
    DWORD dwSize;
    DWORD th32ModuleID;
    DWORD th32ProcessID;
    DWORD GlblcntUsage;
    DWORD ProccntUsage;
    BYTE* modBaseAddr;
    DWORD modBaseSize;
    HMODULE hModule;
    char szModule[256];
    char szExePath[MAX_PATH];  // the image's full Windows path
};
using LPMODULEENTRY32 = MODULEENTRY32*;

// applicationName may be null: the program is the command line's first word (quoted,
// or the shortest run of words naming an existing file, trying ".exe" as Windows does).
// The environment is ignored, and of the startup details only the show command
// (STARTF_USESHOWWINDOW), which the program reads back with GetStartupInfo.
BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                   LPCSTR currentDirectory, LPSTARTUPINFO startupInfo, LPPROCESS_INFORMATION processInformation);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);  // STILL_ACTIVE while running
BOOL TerminateProcess(HANDLE process, UINT exitCode);
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
DWORD GetProcessId(HANDLE process);
// Ends this program with the code its waiting parent reads.
[[noreturn]] void ExitProcess(UINT exitCode);
LPSTR GetCommandLine();  // as the parent passed it; the host's arguments joined otherwise
// The show command the parent chose (dwFlags STARTF_USESHOWWINDOW); else all zero.
void GetStartupInfo(LPSTARTUPINFO startup);
BOOL QueryFullProcessImageName(HANDLE process, DWORD flags, LPSTR name, LPDWORD size);
DWORD GetModuleFileNameEx(HANDLE process, HMODULE module, LPSTR name, DWORD size);
// The process's modules, its program first (the emulated processes load no others);
// *needed is the bytes all of them take. ERROR_PARTIAL_COPY while the process is
// still starting or already gone, as Windows reports it.
BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, LPDWORD needed);
BOOL EnumProcesses(DWORD* processIds, DWORD bytes, LPDWORD bytesReturned);

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);  // close with CloseHandle
BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry);
BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry);  // ERROR_NO_MORE_FILES at the end
BOOL Module32First(HANDLE snapshot, LPMODULEENTRY32 entry);   // the image of processId
BOOL Module32Next(HANDLE snapshot, LPMODULEENTRY32 entry);

// An existing name gives a handle to that mutex with ERROR_ALREADY_EXISTS (not owned).
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCSTR name);
HANDLE OpenMutex(DWORD access, BOOL inheritHandle, LPCSTR name);  // ERROR_FILE_NOT_FOUND
BOOL ReleaseMutex(HANDLE mutex);                                  // ERROR_NOT_OWNER unless the calling thread owns it

// Console control: the host's signals reach the handlers as Windows' events do, each
// handler in turn until one returns TRUE (SIGINT as CTRL_C_EVENT, SIGHUP as
// CTRL_CLOSE_EVENT, SIGTERM, which a shutdown sends, as CTRL_SHUTDOWN_EVENT). A handler
// runs inside the signal, so it may only set flags. When none takes the event the
// process ends as the signal would have ended it.
#define CTRL_C_EVENT 0
#define CTRL_CLOSE_EVENT 2
#define CTRL_SHUTDOWN_EVENT 6
typedef BOOL(WINAPI* PHANDLER_ROUTINE)(DWORD controlType);
BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add);

namespace win32 {
// Splits a command line as the Windows C run-time does (quotes, backslashes).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
}  // namespace win32
