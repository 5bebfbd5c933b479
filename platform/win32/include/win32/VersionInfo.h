#pragma once
// File version resources. Files built here carry no Windows resources, so a file's
// version description is a side file beside it (moved, copied and deleted with it),
// written by win32::SetFileVersion. GetFileVersionInfo packs it into a block that
// VerQueryValue reads: "\" gives VS_FIXEDFILEINFO, "\VarFileInfo\Translation" the
// language and code page pairs, "\StringFileInfo\<lang><cp>\<Name>" the strings.

#include <map>
#include <string>

#include "win32/Errors.h"

#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L
#define VS_FF_DEBUG 0x00000001L
#define VS_FF_PRERELEASE 0x00000002L
#define VOS_NT_WINDOWS32 0x00040004L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;  // major << 16 | minor
    DWORD dwFileVersionLS;  // build << 16 | revision
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

// 0 (ERROR_RESOURCE_TYPE_NOT_FOUND) when the file has no version description.
DWORD GetFileVersionInfoSize(LPCSTR fileName, LPDWORD handle);
BOOL GetFileVersionInfo(LPCSTR fileName, DWORD handle, DWORD size, LPVOID data);
BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);

namespace win32 {

struct FileVersion {
    WORD file[4] = {0, 0, 0, 0};  // 1.2.3.4 -> {1, 2, 3, 4}
    WORD product[4] = {0, 0, 0, 0};
    DWORD flags = 0;  // VS_FF_*
    DWORD fileType = VFT_APP;
    WORD language = 0x0409;  // the one translation
    WORD codePage = 1252;
    std::map<std::string, std::string> strings;  // "FileDescription" -> "..."
};

// Gives the file (which must exist) a version description; false with GetLastError.
bool SetFileVersion(const std::string& windowsPath, const FileVersion& version);

}  // namespace win32
