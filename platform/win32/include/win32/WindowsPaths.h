#pragma once
// Windows paths on the host. "C:\Program Files\App" (any drive letter, '/' accepted as
// separator), "\\server\share\x" and paths relative to the current folder map onto
// <root>/<drive letter in lower case>/... and <root>/unc/server/share/...
// Each component is matched case-insensitively against what exists (Windows-1252
// letters fold); what does not exist yet keeps the case given. Names that Windows
// forbids (with ':' '*' '?' '"' '<' '>' '|') never show: the layer keeps its side
// files under such names.
//
// A 32-bit program on 64-bit Windows sees <windows>\SysWOW64 when it names
// <windows>\System32 (and the real System32 through <windows>\Sysnative), unless the
// thread turned redirection off (Wow64DisableWow64FsRedirection).

#include <optional>
#include <string>
#include <string_view>

#include "win32/Types.h"

namespace win32 {

// "C:\A\..\B\.\c.txt" -> "C:\B\c.txt"; relative paths against the current folder; a
// trailing separator dropped except on "C:\". Empty for a malformed path.
std::string NormalizeWindowsPath(const std::string& path);
// The host path (see above), with WOW64 file-system redirection applied. Empty for a
// malformed path or a drive that the profile does not have.
std::string HostPath(const std::string& windowsPath);
// The Windows path of a host path inside the root; empty outside it.
std::string WindowsPathOf(const std::string& hostPath);

// The current folder for relative Windows paths: the Windows form of the process's
// working folder when that lies inside the root, else "C:\".
std::string WindowsCurrentDirectory();

// The Windows path of the running program's image: the profile's programImagePath
// when set, else the real program's path when it lies inside the root, else empty.
std::string ProgramWindowsPath();
// The host path of the running program's image (outside the root too).
std::string ProgramHostPath();

// Case-insensitive comparison of ANSI (Windows-1252) text, as Windows compares names.
bool EqualsNoCase(const std::string& a, const std::string& b);
std::string UpperCase(const std::string& text);
// The same into out, whose storage a caller that upper-cases often reuses.
void UpperCaseInto(std::string_view text, std::string& out);
// Whether a's upper case comes before b's, byte by byte (no upper-cased copy is made).
bool BeforeInUpperCase(std::string_view a, std::string_view b);

}  // namespace win32

// WOW64 file-system redirection of the calling thread (on by default).
BOOL Wow64DisableWow64FsRedirection(PVOID* oldValue);
BOOL Wow64RevertWow64FsRedirection(PVOID oldValue);
