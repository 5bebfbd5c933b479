#pragma once
// What the installer family's round trips share: a setup folder made from a
// definition's lines, the uninstall entry's command run as a script runs it, a registry
// text read back, and the machine after a restart compared with how it was. For test programs that link the
// Windows stand-in and the machine snapshot.

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "win32/Registry.h"
#include "win32/Restart.h"
#include "win32/TestSystem.h"

namespace fenlo_test {

// What stays of a round trip by design, each by name: the install log of a run that
// ended, the silent caller's error file of one that failed, the restore points (the
// user's).
inline constexpr const char* kKeptByDesign[] = {
    "file C:\\Setup\\Install Log-Velquin.txt",
    "Temp\\qormreturnerror.dat",
    "restore point",
};

// A round trip's setup definition of Velquin 1.62: its program information and GUI
// type, the given lines (which leave <INSTALL> open), then the user's file replaced by
// the setup's (OVERWRITE:1) and the registry items: a key of the program's, a value
// naming its folder, and the user's value set.
inline std::vector<const char*> VelquinDefinition(std::initializer_list<const char*> lines) {
    std::vector<const char*> definition = {"<PROGRAMINFO>",  "NAME:Velquin", "VERSION:1.62",    "UNINSTALLSUPPORT:1",
                                           "</PROGRAMINFO>", "<GUI>",        "GUITYPE:CLASSIC", "</GUI>"};
    definition.insert(definition.end(), lines);
    definition.insert(definition.end(),
                      {"OVERWRITE:1", "notes.txt <TO> C:\\Shared\\notes.txt", "</INSTALL>", "<REGISTRY>",
                       "CREATEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin",
                       "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin<VALUE>Folder<TO><PROGRAMFOLDER>",
                       "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<VALUE>Theme<TO>dark", "</REGISTRY>"});
    return definition;
}

// The definition's lines, each ended by CR LF.
inline std::string DefinitionText(std::span<const char* const> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// A setup folder: Qormset.dat of the lines, the marker file, and the installer (a host
// program) as Brimtal2.exe.
inline void WriteSetupFolder(const win32::TestSystem& machine, const std::string& folder,
                             std::span<const char* const> definition, const std::string& installer) {
    machine.WriteFile(folder + "\\Qormset.dat", DefinitionText(definition));
    machine.WriteFile(folder + "\\bp-qormsetflag.dat", "");
    machine.InstallProgram(installer, folder + "\\Brimtal2.exe");
}

// The command that removes the program: the "UninstallString" of its uninstall entry
// (a 32-bit setup's, under HKEY_LOCAL_MACHINE); empty when there is none.
inline std::string UninstallEntryCommand(const std::string& entryName) {
    const std::string entry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + entryName;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, entry.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return "";
    char command[1024] = {};
    DWORD size = sizeof command;
    RegQueryValueEx(key, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(command), &size);
    RegCloseKey(key);
    return command;
}

// The text value name of the key under root as a test reads it back, "<no key>" or
// "<no value>" where there is none.
inline std::string RegistryText(HKEY root, const std::string& key, const char* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyEx(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return "<no key>";
    char text[256] = {};
    DWORD size = sizeof text;
    const LSTATUS status = RegQueryValueEx(opened, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS ? std::string(text) : "<no value>";
}

// That command with the switches, run as a script runs it, and the working copy that
// the uninstaller leaves running in the temp folder awaited. Its exit code; 0xFFFFFFFF
// without an entry.
inline DWORD RunUninstallEntry(const std::string& entryName, const std::string& switches) {
    const std::string command = UninstallEntryCommand(entryName);
    if (command.empty()) return 0xFFFFFFFF;
    const DWORD code = RunAndWait(command + " " + switches, "C:\\Windows\\System32");
    // The uninstaller is the quoted program at the command's start.
    const std::string program = command.substr(0, command.find('"', 1));
    AwaitProcessesNamed(program.substr(program.rfind('\\') + 1));
    return code;
}

// The files of VelquinDefinition's setup folder (the program and the replacement of
// the user's file), and the user's file and value as they are before the install.
inline void WriteVelquinSetupAndUserData(const win32::TestSystem& machine, const std::string& setupFolder) {
    machine.WriteFile(setupFolder + "\\Velquin.exe", "program");
    machine.WriteFile(setupFolder + "\\notes.txt", "new notes");
    machine.WriteFile("C:\\Shared\\notes.txt", "old notes");
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Fenlo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueEx(key, "Theme", 0, REG_SZ, reinterpret_cast<const BYTE*>("light"), 6);
    RegCloseKey(key);
}

// The user's file and value as they were before the install, or as it left them.
inline void ExpectUserData(const win32::TestSystem& machine, bool installed) {
    EXPECT_EQ(machine.ReadFile("C:\\Shared\\notes.txt"), installed ? "new notes" : "old notes");
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, "Software\\Fenlo", "Theme"), installed ? "dark" : "light");
}

// After a restart (the uninstaller's working copy goes then): no pending operation
// failed, and nothing changed since before but what stays by design.
inline void ExpectAsBeforeAfterRestart(const win32test::MachineSnapshot& before,
                                       std::span<const char* const> keptByDesign) {
    EXPECT_EQ(win32::SimulateRestart().failedOperations, std::vector<std::string>{});
    EXPECT_EQ(win32test::ChangedSince(before, keptByDesign), std::vector<std::string>{});
}

}  // namespace fenlo_test
