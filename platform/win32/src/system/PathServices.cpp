// Temp names, full and short paths, drives and disk space.
#include <cstring>
#include <filesystem>
#include <sys/statvfs.h>

#include "FileTargets.h"
#include "SideData.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/SystemInfo.h"
#include "win32/Timers.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;
using namespace win32::system;

namespace {

// Answers queries about temp names, paths and drives from the environment, the profile and the
// host's file systems, and keeps no state between calls. Paths are parsed or resolved first, and
// most text results leave through CopyOut. Drive types and the drive mask come from the profile's
// drive table, while disk space falls back to the host where the table gives no size. Environment
// returns an empty string for a variable that is unset, empty or too long for its buffer, which
// lets GetTempPath move on to its next candidate.
std::string Environment(const char* name) {
    char buffer[2048] = {};
    const DWORD n = GetEnvironmentVariable(name, buffer, sizeof buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

// A null or empty path stands for the current directory. Only a drive of the form "C:" has two
// characters; a share such as "\\server\share" has no letter and gives none.
std::optional<char> DriveLetterOf(LPCSTR path) {
    const auto parsed = ParseWindowsPath(path && *path ? path : win32::WindowsCurrentDirectory());
    if (!parsed || parsed->drive.size() != 2) return std::nullopt;
    return parsed->drive[0];
}

}  // namespace

DWORD GetTempPath(DWORD size, LPSTR buffer) {
    if (Failing("GetTempPath")) return 0;
    // The first variable with a value wins, whether or not its folder exists.
    std::string temp = Environment("TMP");
    if (temp.empty()) temp = Environment("TEMP");
    if (temp.empty()) temp = Environment("USERPROFILE");
    if (temp.empty()) temp = win32::system::CurrentProfile()->windowsFolder;
    temp = win32::NormalizeWindowsPath(temp);
    if (temp.back() != '\\') temp += '\\';
    return CopyOut(temp, buffer, size);
}

UINT GetTempFileName(LPCSTR pathName, LPCSTR prefix, UINT unique, LPSTR tempFileName) {
    const auto folder = ResolveTarget(pathName);
    if (!folder) return 0;
    std::error_code error;
    if (!fs::is_directory(folder->host, error)) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    const std::string start = std::string(prefix ? prefix : "").substr(0, 3);
    // The text of a root already ends in a backslash ("C:\"), that of a folder does not
    // ("C:\Temp").
    const std::string base = folder->path.Text() + (folder->path.parts.empty() ? "" : "\\") + start;
    auto nameFor = [&](UINT number) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
        return base + hex + ".tmp";
    };
    // A number given by the caller only forms a name: no file is made and none is looked for. With
    // prefix "abc", 0x1002A keeps its low 16 bits and gives "abc2A.tmp". The caller's buffer must
    // hold MAX_PATH characters, as strncpy fills the rest with zeros.
    if (unique != 0) {
        const std::string name = nameFor(unique);
        std::strncpy(tempFileName, name.c_str(), MAX_PATH - 1);
        tempFileName[MAX_PATH - 1] = '\0';
        return unique & 0xFFFF;
    }
    const UINT first = (GetTickCount() & 0xFFFF) | 1;
    for (UINT n = 0; n < 0xFFFF; ++n) {
        // Runs through 1 to 0xFFFF once each, starting at first, and skips 0, which would mean
        // failure to the caller. With first 0xFFFF, n = 0 gives 0xFFFF and n = 1 wraps to 1.
        const UINT number = ((first + n - 1) % 0xFFFF) + 1;
        const std::string name = nameFor(number);
        // CREATE_NEW tests and creates in one step, so two callers cannot get the same name. The
        // empty file stays behind to reserve it.
        const HANDLE file =
            CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            std::strncpy(tempFileName, name.c_str(), MAX_PATH - 1);
            tempFileName[MAX_PATH - 1] = '\0';
            return number;
        }
        // Only a taken name is worth another number; other errors end the search and stay as the
        // last error.
        if (GetLastError() != ERROR_FILE_EXISTS) return 0;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetFullPathName(LPCSTR fileName, DWORD size, LPSTR buffer, LPSTR* filePart) {
    const auto parsed = fileName && *fileName ? ParseWindowsPath(fileName, true) : std::nullopt;
    if (!parsed) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    const std::string full = parsed->Text();
    const DWORD n = CopyOut(full, buffer, size);
    // Only when n is below size does the buffer hold the whole text. For "C:\a\b.txt" the last
    // backslash is at 4, so the file part starts at buffer + 5; a root has none.
    if (filePart && n < size) {
        const auto slash = full.rfind('\\');
        *filePart = parsed->parts.empty() ? nullptr : buffer + slash + 1;
    }
    return n;
}

DWORD GetShortPathName(LPCSTR longPath, LPSTR shortPath, DWORD size) {
    if (GetFileAttributes(longPath) == INVALID_FILE_ATTRIBUTES) return 0;
    return CopyOut(longPath, shortPath, size);
}

DWORD GetLongPathName(LPCSTR shortPath, LPSTR longPath, DWORD size) {
    if (GetFileAttributes(shortPath) == INVALID_FILE_ATTRIBUTES) return 0;
    return CopyOut(shortPath, longPath, size);
}

BOOL GetDiskFreeSpaceEx(LPCSTR directory, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                        PULARGE_INTEGER totalFree) {
    if (Failing("GetDiskFreeSpaceEx")) return FALSE;
    const auto target = ResolveTarget(directory && *directory ? directory : win32::WindowsCurrentDirectory().c_str());
    if (!target) return FALSE;
    std::error_code error;
    if (!target->path.parts.empty() && !fs::is_directory(target->host, error)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    ULONGLONG totalBytes = 0, freeBytes = 0;
    const auto profileRef = win32::system::CurrentProfile();
    const win32::SystemProfile& profile = *profileRef;
    const auto drive =
        target->path.drive.size() == 2 ? profile.drives.find(target->path.drive[0]) : profile.drives.end();
    // A drive listed with a total of 0 takes its figures from the host, as does a share or an
    // unlisted drive.
    if (drive != profile.drives.end() && drive->second.totalBytes != 0) {
        totalBytes = drive->second.totalBytes;
        freeBytes = drive->second.freeBytes;
    } else {
        // The folder's own file system: a folder may be another volume's mount point.
        struct statvfs st {};
        if (statvfs(target->host.c_str(), &st) != 0 && statvfs(win32::SystemRoot().c_str(), &st) != 0) {
            SetLastError(ERROR_NOT_READY);
            return FALSE;
        }
        // statvfs counts blocks in units of f_frsize; the cast makes the product 64 bits wide.
        // f_bavail leaves out the blocks reserved for the superuser.
        totalBytes = static_cast<ULONGLONG>(st.f_blocks) * st.f_frsize;
        freeBytes = static_cast<ULONGLONG>(st.f_bavail) * st.f_frsize;
    }
    if (freeToCaller) freeToCaller->QuadPart = freeBytes;
    if (total) total->QuadPart = totalBytes;
    if (totalFree) totalFree->QuadPart = freeBytes;
    return TRUE;
}

UINT GetDriveType(LPCSTR rootPathName) {
    if (rootPathName && rootPathName[0] == '\\' && rootPathName[1] == '\\') return DRIVE_REMOTE;
    const auto letter = DriveLetterOf(rootPathName);
    if (!letter) return DRIVE_NO_ROOT_DIR;
    const auto profileRef = win32::system::CurrentProfile();
    const win32::SystemProfile& profile = *profileRef;
    const auto it = profile.drives.find(*letter);
    return it == profile.drives.end() ? DRIVE_NO_ROOT_DIR : it->second.type;
}

DWORD GetLogicalDrives() {
    // Bit 0 is A, so drives A and C give 1 + 4 = 5.
    DWORD mask = 0;
    for (const auto& [letter, drive] : win32::system::CurrentProfile()->drives)
        if (letter >= 'A' && letter <= 'Z') mask |= 1u << (letter - 'A');
    return mask;
}
