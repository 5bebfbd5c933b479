#pragma once
// What the parts of the system area share with each other and with nothing else.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/Errors.h"
#include "win32/HostFiles.h"
#include "win32/SystemProfile.h"

namespace win32::system {

// The profile as it is now, shared and never changed (a change makes a new one).
std::shared_ptr<const SystemProfile> CurrentProfile();
// Appends SystemRoot() to out, with room for extra more bytes: a path built on the root
// is then made with one allocation.
void AppendSystemRoot(std::string& out, std::size_t extra);

// For TestSystem: the process's profile state, to put back later without setting up
// the machine again (empty: not loaded yet).
std::shared_ptr<const SystemProfile> SavedProfileState();
void RestoreProfileState(std::shared_ptr<const SystemProfile> state);

// Sets the thread's last error and answers FALSE, as a failing Win32 call does.
inline BOOL Fail(DWORD code) {
    SetLastError(code);
    return FALSE;
}

// The profile's diskFullAfterBytes: whether one is set, and how many of bytes this
// process may still write (fewer than asked: the disk is full), counted as written.
bool DiskFullSet();
ULONGLONG TakeDiskBytes(ULONGLONG bytes);

// When the profile lists api in failingCalls: sets its error code and returns true.
bool Failing(const char* api);
// The error code the profile lists for api in failingCalls, without setting it.
std::optional<DWORD> FailingError(const char* api);

// The elevated administrator test that guards machine-wide writes (HKLM, other
// users' hives): the thread's token, so an impersonating thread has the user's rights.
bool ThreadIsAdmin();

// <root>/system/<name>, its folders made.
std::string BookkeepingPath(const std::string& name);

// Copies text into a caller's buffer as the ANSI Win32 calls do: the length without
// the zero when it fits, else the needed size with the zero (and ERROR_INSUFFICIENT_BUFFER
// if setError).
DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size, bool setError = false);

// Replaces a host file atomically (temp + rename): a failed write (failingCalls
// "store:create", "store:write", "store:replace") keeps the old file whole and leaves
// no temporary file. Reads: ReadHostFile (win32/HostFiles.h).
using win32::ReadHostFile;
bool WriteWholeFile(const std::string& hostPath, const std::string& content);

// "%41" style escaping of bytes outside printable ASCII, '%', and the given extras.
std::string Escape(const std::string& text, const std::string& extra = "");
std::string Unescape(const std::string& text);

// Wildcard match of a name against a pattern with * and ?, case-insensitively.
bool WildcardMatch(const std::string& pattern, const std::string& name);
// Whether the pattern is one of a whole listing's, which WildcardMatch finds every name matches.
bool MatchesEveryName(std::string_view pattern);

// The standard environment of the profile for the thread's account, before the
// process's own changes.
std::vector<std::pair<std::string, std::string>> StandardEnvironment(const SystemProfile& p);

// Creates the profile's drive, Windows, program and user folders and writes its
// machine keys into the registry (idempotent).
void SetUpMachine(const SystemProfile& p);

// The account whose hive is HKEY_CURRENT_USER for the calling thread.
Account CurrentAccount();
// The profile's process of that id (a copy); none for the programs the layer started.
std::optional<OtherProcess> FindOtherProcess(DWORD pid);
// Whether a token is a full administrator's; none for a handle that is not a token.
std::optional<bool> TokenIsElevated(HANDLE token);

}  // namespace win32::system
