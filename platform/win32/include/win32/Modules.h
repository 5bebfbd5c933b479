#pragma once
// Run-time loading of shared libraries, the program's own module, and the current
// directory.
//
// LoadLibrary looks up a bare file name in the current working directory, then in the
// program's own folder, and nowhere else; a name with a '/' or '\' is used as given
// (backslashes become slashes); a Windows path (C:\... or \\server\...) names a file of the
// emulated machine, which may be a test DLL (TestDlls.h). A bare name that names no file
// may be one of the system's own libraries: "comctl32.dll" (DllGetVersion, version 6). A missing file sets
// ERROR_MOD_NOT_FOUND, a missing entry point ERROR_PROC_NOT_FOUND. Module handles are table entries: a freed handle is
// detected.

#include "win32/Types.h"

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008

HMODULE LoadLibrary(LPCSTR fileName);
HMODULE LoadLibraryEx(LPCSTR fileName, HANDLE reserved, DWORD flags);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);            // unloads when the last reference goes
HMODULE GetModuleHandle(LPCSTR moduleName);  // null: the program itself
// The program's real path (/proc/self/exe) for null or the program's handle, else the
// library's path.
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);  // needed size if too small
BOOL SetCurrentDirectory(LPCSTR path);                // a host path, or a Windows path of the machine

// Help files do not exist here; WinHelp does nothing and succeeds.
#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_HELPONHELP 0x0004L
#define HELP_FINDER 0x000BL
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, ULONG_PTR data);
