#pragma once
// The Velquin setup on a test machine, and what a user does with it afterwards: the
// setup folder filled as `make setup` fills it, the installed Velquin started in its
// program folder, the uninstall entry's command run as a script runs it, and the whole
// machine compared with how it was: every file with its attributes, content and mode,
// every registry key and value, the layer's records of the machine's state.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "win32/Registry.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

namespace chaintest {

constexpr const char* kSetup = "C:\\Setup";
constexpr const char* kProgramFolder = "C:\\Program Files (x86)\\Fenlo\\Velquin";
constexpr const char* kUninstaller = "Uninstall-Velquin.exe";

// What stays on the machine after the removal by design, each by name.
constexpr const char* kKeptByDesign[] = {
    // The uninstaller's working copy removes itself at the next restart, which the
    // stand-in machine never makes; its deletion waits among the pending operations.
    "Temp\\Uninstall-Velquin.exe",
    "PendingFileRenameOperations",
    // The installer writes the process-list library into the system folders when the
    // machine lacks it; it is the system's from then on.
    "\\psapi.dll",
    // The install's restore point is the user's.
    "restore point",
};

// The folder of the setup filled from packaging/velquin/ and the built programs by
// the script behind `make setup`.
inline void FillSetup(const win32::TestSystem& machine, const std::string& folder) {
    std::filesystem::current_path(machine.Root());  // an installer run here may have left a removed folder current
    const std::string command =
        std::string("bash '") + FILL_SETUP_SCRIPT + "' '" + PROGRAMS_FOLDER + "' '" + machine.Host(folder) + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The host mode of every file and folder of the machine's drives: what the snapshot
// does not hold, and what decides whether a program can start.
inline std::map<std::string, unsigned> Modes() {
    namespace fs = std::filesystem;
    std::map<std::string, unsigned> modes;
    const fs::path root = win32::SystemRoot();
    std::error_code error;
    for (const fs::directory_entry& drive : fs::directory_iterator(root, error)) {
        if (drive.path().filename().string().size() != 1) continue;  // registry, the layer's records
        for (auto it = fs::recursive_directory_iterator(drive.path(), error); it != fs::recursive_directory_iterator();
             it.increment(error))
            modes[fs::relative(it->path(), root).generic_string()] = static_cast<unsigned>(it->status().permissions());
    }
    return modes;
}

// The machine as it is, to compare with later.
struct MachineState {
    win32test::MachineSnapshot snapshot = win32test::MachineSnapshot::Take();
    std::map<std::string, unsigned> modes = Modes();
};

// What differs from before, less what stays by design and the parts named in `kept`.
inline std::vector<std::string> ChangedSince(const MachineState& before, std::span<const char* const> kept = {}) {
    const auto keptPart = [&](const std::string& line) {
        for (const std::span<const char* const> parts : {std::span<const char* const>(kKeptByDesign), kept})
            for (const char* part : parts)
                if (line.find(part) != std::string::npos) return true;
        return false;
    };
    std::vector<std::string> changed;
    for (const std::string& line : before.snapshot.Differences(win32test::MachineSnapshot::Take()))
        if (!keptPart(line)) changed.push_back(line.substr(0, 200));
    const std::map<std::string, unsigned> now = Modes();
    for (const auto& [path, mode] : now)
        if (const auto was = before.modes.find(path); was != before.modes.end() && was->second != mode) {
            const std::string line =
                "~ mode " + path + ": " + std::to_string(was->second) + " -> " + std::to_string(mode);
            if (!keptPart(line)) changed.push_back(line);
        }
    return changed;
}

// Ambrel.exe of the setup folder started there with the switches; its exit code.
inline DWORD RunLauncher(const std::string& setup, const std::string& switches) {
    return fenlo_test::RunAndWait(setup + "\\Ambrel.exe " + switches, setup);
}

// The installed Velquin started in its program folder, as its links start it; without
// a display it prints its window tree (not shown here), writes its settings and ends.
inline DWORD RunInstalledVelquin() {
    std::fflush(stdout);
    const int output = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    const DWORD code = fenlo_test::RunAndWait(std::string(kProgramFolder) + "\\Velquin.exe", kProgramFolder);
    dup2(output, STDOUT_FILENO);
    close(nowhere);
    close(output);
    return code;
}

// The installed programs a Linux shell starts by their host paths, as the README does:
// the stand-in gives a program the run bit when a program of the machine starts it, a
// shell does not.
inline void ExpectStartableFromAShell(const win32::TestSystem& machine) {
    for (const char* program : {"Velquin.exe", kUninstaller}) {
        const std::string host = machine.Host(std::string(kProgramFolder) + "\\" + program);
        EXPECT_EQ(access(host.c_str(), X_OK), 0) << program << " has no run bit";
    }
}

// The uninstall entry's command as Windows keeps it; empty when there is no entry.
inline std::string UninstallString(const std::string& entry) {
    HKEY key = nullptr;
    const std::string path = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + entry;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) return {};
    char command[1024] = {};
    DWORD size = sizeof command;
    RegQueryValueEx(key, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(command), &size);
    RegCloseKey(key);
    return command;
}

// The entry's command with "/AUTO", as a script removes the program, then the wait
// until the working copy that the first copy started has ended; the first copy's code.
inline DWORD RunUninstallEntry(const std::string& entry) {
    const std::string command = UninstallString(entry);
    EXPECT_FALSE(command.empty()) << "no uninstall entry " << entry;
    const DWORD code = fenlo_test::RunAndWait(command + " /AUTO", "C:\\Windows\\System32");
    fenlo_test::AwaitProcessesNamed(kUninstaller);
    return code;
}

}  // namespace chaintest
