#pragma once
// The crash tests' machine: a setup that replaces a user's file and a user's registry
// value, copies a folder tree and makes links, registry items and its uninstall entry;
// the installer and the uninstaller run as processes on it, their changes counted by the
// file and registry layer when a test asks (FENLO_WIN32_STOP_AFTER_CHANGE).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChangeLimits.h"
#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "RoundTrips.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Registry.h"
#include "win32/Restart.h"
#include "win32/SystemInfo.h"
#include "win32/Threads.h"
#include "win32/TestSystem.h"

namespace crash_test {

using fenlo_test::ChangesOfWholeRun;
using fenlo_test::kKeptByDesign;
using fenlo_test::RunStoppedAfter;

const std::string kSetup = "C:\\Setup";
const std::string kInstaller = kSetup + "\\Brimtal2.exe";
const std::string kInstalled = "C:\\Program Files (x86)\\Velquin 1.62";
const std::string kWorkingCopy = "C:\\Users\\User\\AppData\\Local\\Temp\\Uninstall-Velquin.exe";
const std::string kInstall = kInstaller + " " + kSetup + "\\Qormset.dat /SILENT";

// The links come first: the shared definition's end leaves <INSTALL> open.
inline const std::vector<const char*> kDefinition = fenlo_test::VelquinDefinition({
    "<LINKS>",
    "<PROGRAMFOLDER>\\Velquin.exe<LOCATION>PROGRAMSALL<NAME>Velquin",
    "<UNINSTALLPROGRAM><LOCATION>PROGRAMSALL<NAME>Uninstall Velquin",
    "</LINKS>",
    "<INSTALL>",
    "Velquin.exe <TO> <PROGRAMFOLDER>",
    "tree\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Tree\\",
});

inline std::string EntryCommand() { return fenlo_test::UninstallEntryCommand("Velquin 1.62"); }

// The uninstall entry's command with "/AUTO", as a script runs it; its working copy
// awaited, its changes (those of items holding itemText when given) counted as how says.
inline DWORD Uninstall(long long change = 0, const char* how = "none", const std::string& itemText = "") {
    const std::string command = EntryCommand();
    if (command.empty()) return 0xFFFFFFFF;
    const DWORD code =
        RunStoppedAfter(change, how, kWorkingCopy, command + " /AUTO", "C:\\Windows\\System32", itemText);
    // The first process ends as soon as its working copy holds the uninstaller's turn,
    // which the copy keeps to its removal's end.
    if (const HANDLE turn = OpenMutex(SYNCHRONIZE, FALSE, "QORMUNINSTALL")) {
        if (WaitForSingleObject(turn, INFINITE) != WAIT_FAILED) ReleaseMutex(turn);
        CloseHandle(turn);
    }
    fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
    return code;
}

// A fresh machine with the setup folder, the user's file and the user's value.
class SetupMachine {
public:
    SetupMachine() {
        fenlo_test::WriteSetupFolder(machine_, kSetup, kDefinition, BRIMTAL2_PROGRAM);
        fenlo_test::WriteVelquinSetupAndUserData(machine_, kSetup);
        for (const char* file : {"a.txt", "b.txt", "sub\\c.txt", "sub\\deeper\\d.txt"})
            machine_.WriteFile(kSetup + "\\tree\\" + file, std::string("tree ") + file);
        before_ = win32test::MachineSnapshot::Take();
    }

    [[nodiscard]] const win32::TestSystem& Machine() const { return machine_; }

    // Whether the install is whole: its uninstall definition is written and its journal
    // gone (until then the next installer takes the run back).
    [[nodiscard]] bool Whole() const {
        const std::string journals = machine_.Host("C:\\ProgramData\\QormRunJournals");
        return std::filesystem::exists(machine_.Host(kInstalled + "\\Qormun.dat")) &&
               (!std::filesystem::exists(journals) || std::filesystem::is_empty(journals));
    }

    // After a restart (the uninstaller's working copy goes then): the machine as before.
    void ExpectAsBefore() const {
        fenlo_test::ExpectAsBeforeAfterRestart(before_, kKeptByDesign);
        fenlo_test::ExpectUserData(machine_, false);
    }

    // Whole: as a whole install leaves the machine.
    void ExpectInstalled(const win32test::MachineSnapshot& whole) const {
        EXPECT_EQ(win32test::ChangedSince(whole, kKeptByDesign), std::vector<std::string>{});
        fenlo_test::ExpectUserData(machine_, true);
    }

private:
    win32::TestSystem machine_;
    win32test::MachineSnapshot before_;
};

}  // namespace crash_test
