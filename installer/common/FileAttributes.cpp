/*
 * Copies files, compares their sizes, and reads or sets their attributes for the installer.
 * CopyFileWithFallback tries the system's copy first and turns to PlainCopy, which moves the bytes
 * itself, when that is skipped or fails. LongPathMode affects the attribute calls alone, through
 * ForAttributes; the copies use their paths as given.
 */
#include "installer/common/FileAttributes.h"

#include <memory>

#include "installer/common/FileHelpers.h"
#include "installer/common/VbError.h"
#include "win32/FileSystem.h"

namespace installer {

bool LongPathMode = false;

// The prefixed form is tested first because it too begins with two backslashes and would otherwise
// be taken for a UNC path.
std::string LongPathPrefixed(const std::string& path) {
    if (path.rfind("\\\\?\\", 0) == 0) return path;
    if (path.rfind("\\\\", 0) == 0) return "\\\\?\\UNC\\" + path.substr(2);
    return "\\\\?\\" + path;
}

namespace {
std::string ForAttributes(const std::string& path) { return LongPathMode ? LongPathPrefixed(path) : path; }

}  // namespace

void PlainCopy(const std::string& source, const std::string& target, OverTarget over) {
    const HANDLE in = CreateFile(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE) throw FileError(GetLastError());
    const std::string part = target + ".qormpart";
    const HANDLE out =
        CreateFile(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        // Read before CloseHandle, which may replace the thread's last error.
        const DWORD error = GetLastError();
        CloseHandle(in);
        throw FileError(error);
    }
    // Made on use: a buffer of every thread's own would be zeroed at each thread's start.
    constexpr DWORD kBufferSize = 1 << 20;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    DWORD read = 0;
    DWORD error = 0;
    while (error == 0) {
        if (!ReadFile(in, buffer.get(), kBufferSize, &read, nullptr)) error = GetLastError();
        if (error != 0 || read == 0) break;
        DWORD written = 0;
        if (!WriteFile(out, buffer.get(), read, &written, nullptr) || written != read) error = GetLastError();
    }
    // Both handles are closed before the rename: the part file was opened without sharing, so
    // moving it while open would fail.
    CloseHandle(in);
    CloseHandle(out);
    if (error == 0 &&
        !MoveFileEx(part.c_str(), target.c_str(), over == OverTarget::Replaced ? MOVEFILE_REPLACE_EXISTING : 0))
        error = GetLastError();
    if (error != 0) {
        DeleteFile(part.c_str());
        // A move without the replace flag reports an occupied name as ERROR_ALREADY_EXISTS,
        // whereas CopyFile reports ERROR_FILE_EXISTS; hence the different codes here and in
        // CopyFileWithFallback.
        throw over == OverTarget::Kept && error == ERROR_ALREADY_EXISTS ? FileExistsError() : FileError(error);
    }
}

DWORD GetFileAttrib(const std::string& path) {
    const DWORD attributes = GetFileAttributes(ForAttributes(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw VbError{53, "File not found"};
    return attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes;
}

bool SetFileAttrib(const std::string& path, DWORD attributes) {
    return SetFileAttributes(ForAttributes(path).c_str(), attributes) != 0;
}

bool ApiCopyFile(const std::string& source, const std::string& target, bool failIfExists) {
    return CopyFile(source.c_str(), target.c_str(), failIfExists ? TRUE : FALSE) != 0;
}

void CopyFileWithFallback(const std::string& source, const std::string& target, bool cdFlagPresent, OverTarget over) {
    const bool kept = over == OverTarget::Kept;
    if (!cdFlagPresent && ApiCopyFile(source, target, kept)) return;
    // Relies on the last error ApiCopyFile left, so no other system call may come between.
    // Stopping here spares a full plain copy that could only fail at its rename.
    if (!cdFlagPresent && kept && GetLastError() == ERROR_FILE_EXISTS) throw FileExistsError();
    PlainCopy(source, target, over);
}

int CompareFileSizes(const std::string& first, const std::string& second) {
    const long long a = FileLength(first);
    const long long b = FileLength(second);
    if (a < 0 || b < 0) return -1;
    return a == b ? 1 : 0;
}

std::string AddBackslash(const std::string& path) { return !path.empty() && path.back() == '\\' ? path : path + "\\"; }

std::string CutAtNul(const std::string& text) { return text.substr(0, text.find('\0')); }

// For example, -1 gives 4294967295 and -2147483648 gives 2147483648, so only values that came in
// positive are held to the upper limit.
double LongToUnsigned(double value) {
    if (value < 0) return value + 4294967296.0;
    return value > 2147483647.0 ? 2147483647.0 : value;
}

}  // namespace installer
