#pragma once
// File attributes, copies and small path helpers of the installer's file module. In
// long-path mode the attribute calls take the path with the long-path prefix.

#include <cstdint>
#include <string>

#include "win32/Types.h"

namespace installer {

// Windows 5 and later take long-path prefixes (set at start).
extern bool LongPathMode;

// "\\?\" + path; "\\?\UNC\server\..." for a UNC path; a prefixed path unchanged.
std::string LongPathPrefixed(const std::string& path);

// The attributes, FILE_ATTRIBUTE_NORMAL alone reading as 0. Raises VbError 53 for a
// missing path.
DWORD GetFileAttrib(const std::string& path);
// True when the attributes were set.
bool SetFileAttrib(const std::string& path, DWORD attributes);

// CopyFile; true on success.
bool ApiCopyFile(const std::string& source, const std::string& target, bool failIfExists);
enum class OverTarget {
    Replaced,  // the target's file, if any, is replaced
    Kept,      // a copy to a name found free: a file made there since stays (error 58)
};
// The plain copy alone (bytes only, through a part file beside the target); its failure
// raises VbError (53, 58, 70, 75, 76).
void PlainCopy(const std::string& source, const std::string& target, OverTarget over = OverTarget::Replaced);
// ApiCopyFile over an existing target, unless cdFlagPresent; when that fails (or is
// skipped) a plain copy, whose failure raises VbError (53, 58, 70, 75, 76). Both copies
// are atomic: the target is the old file or the whole new one. Kept, neither replaces a
// file made under a name found free (58).
void CopyFileWithFallback(const std::string& source, const std::string& target, bool cdFlagPresent,
                          OverTarget over = OverTarget::Replaced);

// 1 when both lengths are equal, 0 when they differ, -1 when one cannot be read.
int CompareFileSizes(const std::string& first, const std::string& second);

std::string AddBackslash(const std::string& path);
std::string CutAtNul(const std::string& text);
// A negative 32-bit value as unsigned; above 2147483647 gives 2147483647.
double LongToUnsigned(double value);

}  // namespace installer
