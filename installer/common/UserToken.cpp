/*
 * Borrows the token of a process in the console session, either to learn about its user or to
 * start programs as that user. Candidates narrows the caller's process lists to a table, and
 * TryInOrder walks it, calling TryUserToken or RunAsProcessUser for each entry until one succeeds.
 * AcquireUserToken leaves its result in the shared Impersonation state, which RunWithUserToken
 * reads, so a token must have been obtained before that call. RunAsProcessUser and RunMediumIL
 * work with a token duplicated for each try and leave UserToken alone.
 */
#include "installer/common/UserToken.h"

#include <algorithm>
#include <functional>

#include "installer/common/CommandLineParts.h"
#include "installer/common/Impersonation.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/SystemQueries.h"
#include "installer/common/UserEnvironment.h"
#include "installer/common/VbText.h"
#include "win32/Processes.h"
#include "win32/Security.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace installer {

namespace {

constexpr DWORD kMediumIntegrity = 0x2000;

struct Candidate {
    std::string Name;
    DWORD Id = 0;
};

bool IsExplorer(const std::string& name) { return Holds(UCase(name), "EXPLORER.EXE"); }

// The console session's processes whose token opens (and passes filter), at most 98;
// when the table is full an Explorer replaces the first entry that is not one.
std::vector<Candidate> Candidates(const std::vector<std::string>& names, const std::vector<std::string>& ids,
                                  const std::function<bool(HANDLE token)>& filter) {
    std::vector<Candidate> table;
    const DWORD console = WTSGetActiveConsoleSessionId();
    for (std::size_t i = 0; i < names.size() && i < ids.size(); ++i) {
        const DWORD id = static_cast<DWORD>(Val(ids[i]));
        const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
        if (process == nullptr) continue;
        HANDLE token = nullptr;
        DWORD session = 0;
        // The token is opened first because filter needs it; the session test keeps out processes
        // of services and of other sessions. Both handles are closed whatever the outcome, since
        // the table keeps only name and id.
        const bool usable = OpenProcessToken(process, TOKEN_QUERY, &token) && ProcessIdToSessionId(id, &session) &&
                            session == console && filter(token);
        if (token != nullptr) CloseHandle(token);
        CloseHandle(process);
        if (!usable) continue;
        // With 98 entries held, a further Explorer overwrites the earliest entry of another
        // program, and other programs are dropped. Where it lands does not matter, because
        // TryInOrder picks Explorer's entries out by name.
        if (table.size() < kMaxUserTokenCandidates) {
            table.push_back({names[i], id});
        } else if (IsExplorer(names[i])) {
            const auto other =
                std::find_if(table.begin(), table.end(), [](const Candidate& c) { return !IsExplorer(c.Name); });
            if (other != table.end()) *other = {names[i], id};
        }
    }
    return table;
}

// Explorer's entries first, then the others; stops at the first try that succeeds or
// that says to stop.
bool TryInOrder(const std::vector<Candidate>& table, const std::function<bool(const Candidate&)>& attempt,
                const std::function<bool()>& stop) {
    // stop is asked only after a failed attempt, and its answer also gives true. A caller with a
    // real stop condition must therefore check that condition before it reads the result as
    // success, as AcquireUserToken does with RevertFailed.
    for (bool explorers : {true, false})
        for (const Candidate& candidate : table)
            if (IsExplorer(candidate.Name) == explorers && (attempt(candidate) || stop())) return true;
    return false;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Returns a primary token, the kind CreateProcessWithTokenW needs, or null when a step fails. The
// caller owns the handle and has to close it.
HANDLE DuplicateProcessToken(DWORD processId) {
    const HANDLE process = OpenProcess(MAXIMUM_ALLOWED, FALSE, processId);
    if (process == nullptr) return nullptr;
    HANDLE token = nullptr;
    HANDLE primary = nullptr;
    if (OpenProcessToken(process, TOKEN_DUPLICATE, &token))
        DuplicateTokenEx(token, MAXIMUM_ALLOWED, nullptr, SecurityIdentification, TokenPrimary, &primary);
    if (token != nullptr) CloseHandle(token);
    CloseHandle(process);
    return primary;
}

// Starts command with token, no shell: the program as SplitCommandLine finds it, with
// each of its arguments whole.
bool StartWithToken(HANDLE token, const std::string& command, std::string folder, bool hidden,
                    PROCESS_INFORMATION& started) {
    const CommandParts parts = SplitCommandLine(command);
    const ProgramStart start = StartOf(parts);
    if (!SafeBatchStart(start)) {
        SetLastError(ERROR_BAD_ARGUMENTS);
        return false;
    }
    if (Trim(folder).empty()) folder = StartFolder(parts);
    // Kept in a modifiable string because CreateProcessWithTokenW may write into its command line
    // buffer.
    std::wstring line = Wide(CommandLineOf(start));
    const std::wstring currentFolder = Wide(folder);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = hidden ? SW_HIDE : SW_SHOWNORMAL;
    return CreateProcessWithTokenW(token, 0, nullptr, line.data(), 0, nullptr,
                                   currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup,
                                   &started) != FALSE;
}

std::string ProfileFolder() { return GetSpecialFolder(CSIDL_PROFILE, 0); }

// TMP goes before TEMP, and one trailing backslash is cut off. When the user has neither variable,
// UserTempFolder keeps the value it had.
void SetUserTempFolder() {
    std::string folder = GetUserEnvVar("TMP");
    if (folder == kUserEnvVarNotFound) folder = GetUserEnvVar("TEMP");
    if (folder == kUserEnvVarNotFound) return;
    if (folder.ends_with('\\')) folder.pop_back();
    Impersonation.UserTempFolder = folder;
}

}  // namespace

// Impersonates just long enough to read the user's profile folder, then reverts and reads the
// installer's own. The token is dropped when either path is empty or when both are equal without
// regard to case.
bool TryUserToken(unsigned long processId) {
    Impersonation.CanWriteUserProfile = false;
    CloseUserToken();
    Impersonation.UserToken = DuplicateProcessToken(static_cast<DWORD>(processId));
    if (Impersonation.UserToken == nullptr) return false;
    std::string userProfile;
    std::string ownProfile;
    if (ImpersonateUser()) {
        userProfile = ProfileFolder();
        if (!RevertImpersonation()) {
            // The thread may still be running as the user here, so the flag makes TryInOrder stop
            // instead of trying the next candidate.
            Impersonation.RevertFailed = true;
            CloseUserToken();
            return false;
        }
        ownProfile = ProfileFolder();
    }
    if (userProfile.empty() || ownProfile.empty() || UCase(userProfile) == UCase(ownProfile)) {
        CloseUserToken();
        return false;
    }
    // The impersonation has ended by now, so this tells whether the installer's own account can
    // write to the user's profile.
    Impersonation.CanWriteUserProfile = CanWriteToFolder(userProfile);
    SetUserTempFolder();
    return true;
}

std::int16_t AcquireUserToken(const std::vector<std::string>& names, const std::vector<std::string>& ids) {
    const auto table = Candidates(names, ids, [](HANDLE) { return true; });
    if (table.empty()) return 0;
    const bool found = TryInOrder(
        table, [](const Candidate& c) { return TryUserToken(c.Id); }, [] { return Impersonation.RevertFailed; });
    if (Impersonation.RevertFailed) return 2;
    return found ? 1 : 0;
}

bool RunAsProcessUser(const std::string& command, unsigned long processId, bool hidden) {
    const HANDLE token = DuplicateProcessToken(static_cast<DWORD>(processId));
    if (token == nullptr) return false;
    PROCESS_INFORMATION started{};
    const bool ok = StartWithToken(token, command, "", hidden, started);
    if (ok) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    CloseHandle(token);
    return ok;
}

bool RunMediumIL(const std::string& command, const std::vector<std::string>& names, const std::vector<std::string>& ids,
                 bool hidden) {
    const auto table = Candidates(names, ids, [](HANDLE token) {
        DWORD level = 0;
        DWORD size = 0;
        return GetTokenInformation(token, TokenIntegrityLevel, &level, sizeof level, &size) &&
               level == kMediumIntegrity;
    });
    return TryInOrder(
        table, [&](const Candidate& c) { return RunAsProcessUser(command, c.Id, hidden); }, [] { return false; });
}

bool RunWithUserToken(const std::string& command, const std::string& folder, bool hidden, bool wait) {
    PROCESS_INFORMATION started{};
    if (!StartWithToken(Impersonation.UserToken, command, folder, hidden, started)) return false;
    if (wait) {
        WaitServingMessages(started.hProcess);
        DWORD code = 0;
        // UserRunExitCode changes only after a wait whose exit code could be read; otherwise it
        // keeps its earlier value.
        if (GetExitCodeProcess(started.hProcess, &code)) Impersonation.UserRunExitCode = code;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

}  // namespace installer
