// Special folders, shell execution and the shell's administrator test.
#include "win32/Shell.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>

#include "ProcessLaunch.h"
#include "SpecialFolders.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/Security.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;
using namespace win32::system;

namespace {

// Resolves special folders, opens files as the shell does and records what was asked of it.
// ShellExecuteEx is the centre: links are resolved and sent through it again, programs are
// started, and documents and addresses are noted in g_actions without anything being launched.
// Elevation prompts and change notifications go to text files shared by the machine's processes,
// while the actions stay in this process's memory. ElevationPrompts, ShellNotifications and
// ShellActions read these records back, each under the mutex.
std::mutex g_shellMutex;  // guards g_actions and this process's use of the shell's files
std::vector<win32::ShellAction> g_actions;

const char* const kPromptsFile = "shell/prompts.txt";  // the elevation prompts, a line each

// Adds a line to a file the shell keeps for every process of the machine (root).
void AppendShellLine(const char* name, const std::string& line) {
    std::lock_guard lock(g_shellMutex);
    const std::string file = BookkeepingPath(name);
    WriteWholeFile(file, ReadHostFile(file).value_or("") + line + "\n");
}

HINSTANCE ShellResult(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

INT_PTR ShellError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND: return SE_ERR_FNF;
        case ERROR_PATH_NOT_FOUND: return SE_ERR_PNF;
        case ERROR_ACCESS_DENIED: return SE_ERR_ACCESSDENIED;
        case ERROR_NO_ASSOCIATION: return SE_ERR_NOASSOC;
        default: return SE_ERR_ACCESSDENIED;
    }
}

// Returns the extension with its dot and in upper case, so "C:\a\Setup.exe" gives ".EXE"; callers
// compare against upper-case literals. Without a dot the result is empty.
std::string Extension(const std::string& file) {
    const auto dot = file.rfind('.');
    return dot == std::string::npos ? std::string() : win32::UpperCase(file.substr(dot));
}

bool IsProgram(const std::string& file) { return Extension(file) == ".EXE" || Extension(file) == ".COM"; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::optional<std::string> DefaultValue(const std::string& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    char data[1024] = {};
    // One byte is held back so that the zeroed buffer stays terminated even when the stored string
    // has no terminator.
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    const bool read =
        RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(data), &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ);
    RegCloseKey(key);
    if (!read) return std::nullopt;
    return std::string(data);
}

// The program of the extension's class's open command (its first word, or the quoted path).
std::optional<std::string> AssociatedProgram(const std::string& extension) {
    const auto fileClass = DefaultValue(extension);
    if (!fileClass || fileClass->empty()) return std::nullopt;
    const auto command = DefaultValue(*fileClass + "\\shell\\open\\command");
    if (!command || command->empty()) return std::nullopt;
    // "C:\My App\app.exe" in quotes, followed by "%1", gives just the path between the first two
    // quotes. If the closing quote is missing, the rest of the command is taken.
    if ((*command)[0] == '"') return command->substr(1, command->find('"', 1) - 1);
    const std::string upper = win32::UpperCase(*command);
    const auto exe = upper.find(".EXE");
    // Cutting after ".EXE" keeps an unquoted path with spaces whole: C:\My App\app.exe %1 gives
    // C:\My App\app.exe. The search uses the upper-cased copy, but the cut is made in the original
    // to keep its case. Without ".EXE" the first space ends the program.
    return exe == std::string::npos ? command->substr(0, command->find(' ')) : command->substr(0, exe + 4);
}

// An address ("http://...", "mailto:...") rather than a path: a scheme of two or more
// characters before the first ':'.
bool IsAddress(const std::string& file) {
    const auto colon = file.find(':');
    // A single character before the colon is a drive letter, as in "C:\Docs", not a scheme.
    if (colon == std::string::npos || colon < 2) return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(file[i])) && file[i] != '+' && file[i] != '-' && file[i] != '.')
            return false;
    return true;
}

// Why the shell cannot open a document (0 when it can): a missing file, or a file whose
// extension no program is registered to open. Folders open; addresses go to their
// handlers.
DWORD DocumentOpenError(const std::string& file, const std::string& directory) {
    if (IsAddress(file)) return 0;
    // A name with neither a drive nor a leading backslash is looked up in the caller's directory:
    // "readme.txt" with "C:\Docs" becomes "C:\Docs\readme.txt".
    const bool relative = !(file.size() > 1 && file[1] == ':') && !file.starts_with("\\");
    const std::string path = relative && !directory.empty() ? directory + "\\" + file : file;
    const DWORD attributes = GetFileAttributes(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return ERROR_FILE_NOT_FOUND;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('\\');
    // A dot before the last backslash belongs to a folder: "C:\v1.2\readme" has no extension and
    // so ends in ERROR_NO_ASSOCIATION.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension && AssociatedProgram(path.substr(dot)) ? 0 : ERROR_NO_ASSOCIATION;
}

// A shell link opens what it points at, with its arguments (the caller's after them),
// its working folder and its show command.
BOOL OpenShellLink(LPSHELLEXECUTEINFO info, const std::string& file, const std::string& parameters) {
    const auto link = win32::LoadShellLink(file);
    if (!link) {
        const DWORD error = GetLastError();
        info->hInstApp = ShellResult(ShellError(error));
        SetLastError(error);
        return FALSE;
    }
    const std::string arguments =
        link->arguments + (link->arguments.empty() || parameters.empty() ? "" : " ") + parameters;
    // Working on a copy keeps the caller's verb, mask and window and leaves its strings unchanged.
    // The copy points into link and arguments, which must outlive the call below; only the two
    // results are copied back.
    SHELLEXECUTEINFO target = *info;
    target.lpFile = link->target.c_str();
    target.lpParameters = arguments.c_str();
    if (!link->workingDirectory.empty()) target.lpDirectory = link->workingDirectory.c_str();
    target.nShow = link->showCommand;
    const BOOL opened = ShellExecuteEx(&target);
    info->hInstApp = target.hInstApp;
    info->hProcess = target.hProcess;
    return opened;
}

}  // namespace

HRESULT SHGetFolderPath(HWND, int csidl, HANDLE token, DWORD, LPSTR path) {
    if (!path) return E_INVALIDARG;
    path[0] = '\0';
    if (Failing("SHGetFolderPath")) return E_FAIL;
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    win32::Account user = win32::ThreadAccount();
    // A null token, the value -1 and a handle that is no token all leave the thread's account in
    // place, so an impersonating thread gets the logged-on user's folders.
    if (token && token != reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1))) win32::TokenAccount(token, &user);
    const auto folder = SpecialFolderPath(csidl & ~CSIDL_FLAG_MASK, user, p);
    if (!folder) return E_FAIL;
    const DWORD attributes = GetFileAttributes(folder->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A folder that does not exist is an error unless the caller asked for it to be created.
        if (!(csidl & CSIDL_FLAG_CREATE)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        std::error_code error;
        fs::create_directories(win32::HostPath(*folder), error);
        if (error) return E_FAIL;
    }
    // The path and its terminator must fit in the caller's MAX_PATH bytes, so 259 characters is
    // the longest accepted.
    if (folder->size() >= MAX_PATH) return E_FAIL;
    std::memcpy(path, folder->c_str(), folder->size() + 1);
    return S_OK;
}

BOOL SHGetSpecialFolderPath(HWND owner, LPSTR path, int csidl, BOOL create) {
    return SUCCEEDED(SHGetFolderPath(owner, csidl | (create ? CSIDL_FLAG_CREATE : 0), nullptr, 0, path)) ? TRUE : FALSE;
}

BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info) {
    if (!info || !info->lpFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Cleared before anything can fail, so that the caller never finds a stale handle after an
    // error.
    info->hProcess = nullptr;
    const std::string verb = info->lpVerb && *info->lpVerb ? info->lpVerb : "open";
    const std::string file = info->lpFile;
    const std::string parameters = info->lpParameters ? info->lpParameters : "";
    const std::string directory = info->lpDirectory ? info->lpDirectory : "";
    auto fail = [&](DWORD error) {
        info->hInstApp = ShellResult(ShellError(error));
        SetLastError(error);
        return FALSE;
    };
    if (Failing("ShellExecuteEx")) return fail(GetLastError());
    // Links come first because they are not programs and would otherwise be treated as documents
    // of class ".LNK".
    if (Extension(file) == ".LNK") return OpenShellLink(info, file, parameters);
    if (!IsProgram(file)) {
        if (const DWORD error = DocumentOpenError(file, directory)) return fail(error);
        std::lock_guard lock(g_shellMutex);
        g_actions.push_back({verb, file, parameters, directory});
        // Callers of this API take any value above 32 as success; smaller ones are error codes,
        // such as those ShellError returns.
        info->hInstApp = ShellResult(42);
        return TRUE;
    }
    const bool runas = win32::EqualsNoCase(verb, "runas");
    // Programs accept just these two verbs, while a document is recorded above with whatever verb
    // was given.
    if (!runas && !win32::EqualsNoCase(verb, "open")) return fail(ERROR_NO_ASSOCIATION);
    const std::string line = Quoted(file) + (parameters.empty() ? "" : " " + parameters);
    const auto program = FindProgram("", line);
    if (!program) return fail(GetLastError());
    // A copy of the profile: the changes made for elevation below reach the started program
    // through StartProgram and leave this process's own profile as it was.
    auto profile = win32::GetSystemProfile();
    if (runas) {
        // The prompt is recorded before the answer is looked at, so a declined one is listed as
        // well.
        AppendShellLine(kPromptsFile, program->windowsPath);
        if (profile.elevationAnswer == win32::ElevationAnswer::Decline) return fail(ERROR_CANCELLED);
        // Models a prompt answered with another account's credentials: the program then runs as
        // that account. Without one, the process user stays and is merely made an elevated
        // administrator.
        if (profile.elevationAccount) profile.processUser = *profile.elevationAccount;
        profile.processUser.administrator = true;
        profile.elevated = true;
    }
    const auto process = StartProgram(*program, line, directory, profile, static_cast<WORD>(info->nShow));
    if (!process) return fail(GetLastError());
    info->hInstApp = ShellResult(42);
    // The caller gets a process handle, which it must close, only when it asked for one by the
    // mask.
    if (info->fMask & SEE_MASK_NOCLOSEPROCESS) info->hProcess = win32::core::AddKernelObject(process);
    return TRUE;
}

HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showCommand) {
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = owner;
    info.lpVerb = verb;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.lpDirectory = directory;
    info.nShow = showCommand;
    // The BOOL can be ignored because hInstApp carries the outcome. A null file is rejected before
    // that field is set, leaving the zero from info{}, which also reads as failure.
    ShellExecuteEx(&info);
    return info.hInstApp;
}

HINSTANCE FindExecutable(LPCSTR file, LPCSTR, LPSTR result) {
    if (!file || !result) return ShellResult(SE_ERR_FNF);
    result[0] = '\0';
    if (GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES) return ShellResult(SE_ERR_FNF);
    if (IsProgram(file)) {
        // The buffer must hold MAX_PATH bytes even for a short name, since strncpy pads the rest
        // of its count with zeros.
        std::strncpy(result, file, MAX_PATH - 1);
        return ShellResult(42);
    }
    // Documents open with the program their extension's class names in HKCR.
    const std::string name = file;
    const auto dot = name.rfind('.');
    const auto program = dot == std::string::npos ? std::nullopt : AssociatedProgram(name.substr(dot));
    if (!program || program->size() >= MAX_PATH) return ShellResult(SE_ERR_NOASSOC);
    std::memcpy(result, program->c_str(), program->size() + 1);
    return ShellResult(42);
}

// Nothing to refresh here; each notification is kept (for every process of the
// machine) so that tests see it.
void SHChangeNotify(LONG eventId, UINT flags, LPCVOID, LPCVOID) {
    AppendShellLine("shell/notifications.txt", std::to_string(eventId) + " " + std::to_string(flags));
}

BOOL IsUserAnAdmin() {
    if (Failing("IsUserAnAdmin")) return FALSE;  // ERROR_CALL_NOT_IMPLEMENTED: the shell lacks it
    return ThreadIsAdmin() ? TRUE : FALSE;
}

namespace win32 {

std::vector<ShellAction> ShellActions() {
    std::lock_guard lock(g_shellMutex);
    return g_actions;
}

// Forgets the elevation prompts too, for every process that shares the file, but keeps the
// notifications. A prompts file that does not exist is no error.
void ClearShellActions() {
    std::lock_guard lock(g_shellMutex);
    g_actions.clear();
    std::error_code error;
    fs::remove(BookkeepingPath(kPromptsFile), error);
}

std::vector<ShellNotification> ShellNotifications() {
    std::lock_guard lock(g_shellMutex);
    std::vector<ShellNotification> notifications;
    // Each line holds two decimal numbers, so "134217728 0" becomes one notification with that
    // event and flags 0. Reading stops at the first text that is not a number.
    std::istringstream lines(ReadHostFile(BookkeepingPath("shell/notifications.txt")).value_or(""));
    ShellNotification notification;
    while (lines >> notification.eventId >> notification.flags) notifications.push_back(notification);
    return notifications;
}

std::vector<std::string> ElevationPrompts() {
    std::lock_guard lock(g_shellMutex);
    std::vector<std::string> prompts;
    std::istringstream lines(ReadHostFile(BookkeepingPath(kPromptsFile)).value_or(""));
    for (std::string line; std::getline(lines, line);) prompts.push_back(line);
    return prompts;
}

}  // namespace win32
