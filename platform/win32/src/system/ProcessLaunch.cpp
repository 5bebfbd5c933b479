// Finding and starting programs.
#include "ProcessLaunch.h"

#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <unistd.h>
#include <vector>

#include "ProcessStart.h"
#include "VirtualTimeVariable.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/Clock.h"
#include "win32/Processes.h"
#include "win32/SystemInfo.h"
#include "win32/WindowsPaths.h"

// Resolves a program name or command line to a host file and starts that file as a child process.
// FindProgram fills a Program with the Windows path, host path and remaining arguments;
// StartProgram takes that Program, writes a start file for the child, names the file in the
// child's host environment, and hands the new pid to AddChild, which has it reaped. On failure
// both return an empty result with the last error set.
extern char** environ;

namespace fs = std::filesystem;

namespace win32::system {
namespace {

// A colon counts as a folder, so "C:tool" is tried as it stands and not looked for along the PATH.
bool HasFolder(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// Only a dot after the last slash counts: in "dir.d\tool" the dot is at 3 and the slash at 5, so
// there is no extension.
bool HasExtension(const std::string& name) {
    const auto slash = name.find_last_of("\\/");
    const auto dot = name.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// The error_code overload turns a path that cannot be examined into "not found" instead of an
// exception. The arguments stay empty for FindProgram to fill.
std::optional<Program> Existing(const std::string& windowsPath) {
    const std::string host = HostPath(windowsPath);
    std::error_code error;
    if (host.empty() || !fs::is_regular_file(host, error)) return std::nullopt;
    return Program{NormalizeWindowsPath(windowsPath), host, {}};
}

// A name as Windows looks it up: with ".exe" added when it has no extension, and
// a bare name in the current, system and Windows folders and the PATH.
std::optional<Program> Lookup(const std::string& name) {
    std::vector<std::string> names{name};
    if (!HasExtension(name)) names.push_back(name + ".exe");
    std::vector<std::string> folders;
    if (HasFolder(name)) {
        // An empty folder means the candidate is used without a prefix.
        folders.push_back("");
    } else {
        const auto pRef = win32::system::CurrentProfile();
        const win32::SystemProfile& p = *pRef;
        folders = {WindowsCurrentDirectory(), p.windowsFolder + "\\System32", p.windowsFolder};
        char path[4096] = {};
        const DWORD n = GetEnvironmentVariable("PATH", path, sizeof path);
        // A result of 0, or one that does not fit the buffer, leaves the PATH out altogether, so a
        // cut-off list is never searched.
        std::string entries = n && n < sizeof path ? path : "";
        // Empty entries are skipped: "a;;b" adds a and b. The last entry has no ';' after it and
        // ends the loop.
        for (std::size_t start = 0; start <= entries.size();) {
            const auto end = entries.find(';', start);
            const std::string entry = entries.substr(start, end - start);
            if (!entry.empty()) folders.push_back(entry);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    // Folders are the outer loop, so "tool.exe" in an earlier folder wins over a plain "tool" in a
    // later one.
    for (const auto& folder : folders)
        for (const auto& candidate : names)
            if (auto found = Existing(folder.empty() ? candidate : folder + "\\" + candidate)) return found;
    return std::nullopt;
}

// Windows starts any program image, whoever wrote or copied it: a host program that
// lacks the execute bit (written by a program of the machine) gets it.
void MarkProgramExecutable(const std::string& host) {
    if (access(host.c_str(), X_OK) == 0) return;
    std::FILE* file = std::fopen(host.c_str(), "rb");
    if (!file) return;
    char magic[4] = {};
    // A file shorter than four bytes fails the first test. Files that are not ELF keep their mode,
    // and StartProgram then refuses them.
    const bool image =
        std::fread(magic, 1, 4, file) == 4 && magic[0] == 0x7f && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
    std::fclose(file);
    std::error_code error;
    // A failure to change the mode is ignored here because StartProgram checks the execute bit
    // again afterwards.
    if (image)
        fs::permissions(host, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, error);
}

std::string TrimLeft(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

std::optional<Program> FindProgram(const std::string& applicationName, const std::string& commandLine) {
    const std::string line = TrimLeft(commandLine);
    // A given application name is taken exactly: no ".exe" is added and no folders are searched.
    if (!applicationName.empty()) {
        auto found = Existing(applicationName);
        if (!found) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return std::nullopt;
        }
        // The command line starts with the program's name by convention; the rest are arguments.
        if (!line.empty()) {
            // For "my app" -x in quotes, the closing quote is at 7 and the rest trims to -x; for
            // app -x, the space is at 3. No end found means no arguments.
            const std::size_t skip = line[0] == '"' ? line.find('"', 1) : line.find_first_of(" \t");
            found->arguments = skip == std::string::npos ? std::string() : TrimLeft(line.substr(skip + 1));
        }
        return found;
    }
    if (line.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    if (line[0] == '"') {
        const auto close = line.find('"', 1);
        // The name starts at 1, so its length is close - 1. Without a closing quote the whole rest
        // is the name.
        auto found = Lookup(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        if (!found) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return std::nullopt;
        }
        found->arguments = close == std::string::npos ? std::string() : TrimLeft(line.substr(close + 1));
        return found;
    }
    // Unquoted: the shortest run of words that names a program, as Windows tries them.
    for (std::size_t end = line.find(' ');; end = line.find(' ', end + 1)) {
        // For C:\my app -x this tries C:\my, then C:\my app, then the whole line, each also with
        // ".exe" if it has no extension. An existing C:\my.exe therefore wins, with "app -x" as
        // its arguments.
        if (auto found = Lookup(line.substr(0, end))) {
            found->arguments = end == std::string::npos ? std::string() : TrimLeft(line.substr(end + 1));
            return found;
        }
        if (end == std::string::npos) break;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
}

std::optional<WORD> ChosenShowWindow(const STARTUPINFO* startup) {
    // Without the flag wShowWindow is ignored. With it, even 0 is a choice and differs from an
    // empty result.
    if (!startup || !(startup->dwFlags & STARTF_USESHOWWINDOW)) return std::nullopt;
    return startup->wShowWindow;
}

std::shared_ptr<ProcessObject> StartProgram(const Program& program, const std::string& commandLine,
                                            const std::string& currentDirectory, const SystemProfile& profile,
                                            std::optional<WORD> showWindow) {
    MarkProgramExecutable(program.host);
    // This check and the folder check come before WriteStartFile, so a refused start leaves no
    // start file behind.
    if (access(program.host.c_str(), X_OK) != 0) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    const std::string folder = HostPath(currentDirectory.empty() ? WindowsCurrentDirectory() : currentDirectory);
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) {
        SetLastError(ERROR_DIRECTORY);
        return nullptr;
    }
    StartInfo info;
    info.profile = profile;
    info.commandLine = commandLine;
    info.imagePath = program.windowsPath;
    info.showWindow = showWindow;
    std::string block = EnvironmentBlock();
    for (std::size_t start = 0; start < block.size();) {
        const auto end = block.find('\n', start);
        const std::string entry = block.substr(start, end - start);
        // The first '=' splits the entry, so "A=b=c" gives the name A and the value b=c.
        const auto eq = entry.find('=');
        if (eq != std::string::npos) info.environment.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
        start = end == std::string::npos ? block.size() : end + 1;
    }
    const std::string startFile = WriteStartFile(info);

    std::vector<std::string> args{program.host};
    for (auto& word : SplitCommandLine(program.arguments)) args.push_back(word);
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        // Inherited copies are dropped so that the child does not find this process's own values
        // ahead of those added below. The '=' in each prefix spares longer names that begin the
        // same way.
        if (entry.rfind("FENLO_WIN32_ROOT=", 0) != 0 && entry.rfind("FENLO_WIN32_START=", 0) != 0 &&
            entry.rfind(std::string(detail::kVirtualTimeVariable) + "=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("FENLO_WIN32_ROOT=" + SystemRoot());
    env.push_back("FENLO_WIN32_START=" + startFile);
    if (IsVirtualTime()) env.push_back(std::string(detail::kVirtualTimeVariable) + "=auto");
    std::vector<char*> argv, envp;
    // argv and envp point into the strings of args and env, so neither vector may change before
    // the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the child only; this process keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int result = posix_spawn(&pid, program.host.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        SetLastError(result == ENOEXEC ? ERROR_BAD_EXE_FORMAT : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Even a child that has already ended keeps its pid until it is reaped, so the pid still names
    // it here.
    return AddChild(static_cast<DWORD>(pid), program.windowsPath);
}

}  // namespace win32::system
