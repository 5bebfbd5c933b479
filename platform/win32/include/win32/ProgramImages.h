#pragma once
// What the shell and the loader read from a program's image: its kind (SHGetFileInfo
// with SHGFI_EXETYPE) and its embedded manifest (resource RT_MANIFEST 1). Programs of
// the machine are host programs without Windows headers, so a file's image is
// described in a side file beside it (moved, copied and deleted with it), written by
// win32::SetProgramImage, as version descriptions are. A file without a description is
// no program to the shell and carries no manifest.
//
// Resources are read from a module that LoadLibraryEx mapped, usually with
// LOAD_LIBRARY_AS_DATAFILE; the pointers LockResource gives stay valid until the
// module is freed.

#include <optional>
#include <string>

#include "win32/Modules.h"

#define SHGFI_EXETYPE 0x000002000

struct SHFILEINFO {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    CHAR szDisplayName[MAX_PATH];
    CHAR szTypeName[80];
};

// With SHGFI_EXETYPE: 0 for no program; else the low word "PE" (0x4550) or "MZ"
// (0x5A4D) and the high word the Windows version a windowed program asks for (0 for a
// console or MS-DOS program). Other requests are not served (0).
DWORD_PTR SHGetFileInfo(LPCSTR path, DWORD fileAttributes, SHFILEINFO* info, UINT infoSize, UINT flags);

struct HRSRC__;
using HRSRC = HRSRC__*;
#define RT_MANIFEST MAKEINTRESOURCE(24)
using HGLOBAL = HANDLE;

// name and type: MAKEINTRESOURCE(n) or "#n". ERROR_RESOURCE_TYPE_NOT_FOUND or
// ERROR_RESOURCE_NAME_NOT_FOUND when the module has no such resource.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
DWORD SizeofResource(HMODULE module, HRSRC resource);  // bytes; 0 for an unknown handle
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);

namespace win32 {

enum class ProgramKind { Windowed, Console, MsDos };

struct ProgramImage {
    ProgramKind kind = ProgramKind::Windowed;
    WORD windowsVersion = 0x0400;         // a windowed program's (major << 8 | minor), not 0
    std::optional<std::string> manifest;  // RT_MANIFEST 1, as its bytes
};

// Describes the file's (which must exist) image; false with GetLastError.
bool SetProgramImage(const std::string& windowsPath, const ProgramImage& image);

}  // namespace win32
