/*
 * Runs the run-time package to its end, then the installer with the given switches, and returns
 * the installer's exit code, or 1 when it cannot be started.
 */
#include "launcher/AmbrelStart.h"

#include <optional>
#include <string>

#include "win32/Errors.h"
#include "win32/Processes.h"

namespace launcher {

namespace {

// Starts the program of the current folder with the command line and waits for its
// end; its exit code, none when it could not be started.
std::optional<DWORD> SpawnAndWait(const char* program, std::string commandLine) {
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcess may write into the command line, so it gets this function's own copy.
    if (!CreateProcess(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return std::nullopt;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

}  // namespace

std::string SwitchesOf(const std::string& commandLine) {
    std::size_t at = commandLine.find_first_not_of(' ');
    // A quoted program path may hold blanks, so the search resumes at its closing quote: "C:\My
    // Setup\Ambrel.exe" /s gives /s. With nothing after the program the result is empty.
    if (at != std::string::npos && commandLine[at] == '"') at = commandLine.find('"', at + 1);
    at = commandLine.find_first_not_of(' ', commandLine.find(' ', at));
    return at == std::string::npos ? std::string() : commandLine.substr(at);
}

std::int32_t RunAmbrel(const std::string& switches, std::ostream& errors) {
    (void)SpawnAndWait(kRuntimePackage, std::string(kRuntimePackage) + " /q /R:N");  // whatever it did
    const std::optional<DWORD> installer =
        SpawnAndWait(kInstaller, switches.empty() ? kInstaller : std::string(kInstaller) + " " + switches);
    if (!installer) {
        errors << "Ambrel: " << kInstaller << " cannot be started from the current folder (error " << GetLastError()
               << ")\n";
        return 1;
    }
    // The cast keeps the bits, so 3010 arrives unchanged.
    return static_cast<std::int32_t>(*installer);
}

}  // namespace launcher
