// Two patches of an installed program, end to end with the programs themselves: Velquin
// 1.62, then the patches Fix1 and Fix2, each installed silently by the installer
// program. Each patch puts its uninstall command at the head of Velquin's run-program
// list and lists itself in "qormpatch.dat"; the older patch may not go while the newer
// one is there; removing the newer, then the older, takes away only each patch; removing
// Velquin removes both patches first and leaves the machine as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "uninstaller/start/UninstallStart.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/Restart.h"
#include "win32/SystemProfile.h"

namespace {
namespace patched {

const std::string kFolder = "C:\\Program Files (x86)\\Velquin 1.62";
const std::string kUninstaller = kFolder + "\\Uninstall-Velquin.exe";
const std::string kVelquinFile = kFolder + "\\Qormun.dat";
const std::string kList = kFolder + "\\qormpatch.dat";
const std::string kEntries = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const DWORD kHiddenReadOnly = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;

// What stays after the removal by design, each by name.
const char* const kKeptByDesign[] = {
    "Install Log-",   // each install's own log, in its setup folder
    "restore point",  // the installs' restore points are the user's
};

std::string Definition(const std::vector<std::string>& programInfo, const std::string& installLine) {
    std::string text = "<PROGRAMINFO>\r\n";
    for (const std::string& line : programInfo) text += line + "\r\n";
    return text + "UNINSTALLSUPPORT:1\r\n</PROGRAMINFO>\r\n<GUI>\r\nGUITYPE:CLASSIC\r\n</GUI>\r\n<INSTALL>\r\n" +
           installLine + "\r\n</INSTALL>\r\n";
}

class PatchRoundTripTest : public uninstalltest::FormsFixture {
protected:
    PatchRoundTripTest() {
        WriteSetupFolder("C:\\Setup", Definition({"NAME:Velquin", "VERSION:1.62"}, "Velquin.exe <TO> <PROGRAMFOLDER>"));
        machine_.WriteFile("C:\\Setup\\Velquin.exe", "program");
        for (const char* fix : {"Fix1", "Fix2"}) {
            const std::string folder = std::string("C:\\") + fix;
            WriteSetupFolder(
                folder, Definition({std::string("NAME:") + fix, "VERSION:1.0", "TYPE:PATCH", "PATCHTHIS:Velquin 1.62"},
                                   std::string(fix) + ".txt <TO> <PROGRAMFOLDER>\\" + fix + ".txt"));
            machine_.WriteFile(folder + "\\" + fix + ".txt", fix);
        }
    }

    void WriteSetupFolder(const std::string& folder, const std::string& definition) const {
        machine_.WriteFile(folder + "\\Qormset.dat", definition);
        machine_.WriteFile(folder + "\\bp-qormsetflag.dat", "");
        machine_.InstallProgram(BRIMTAL2_PROGRAM, folder + "\\Brimtal2.exe");
    }

    // The installer program's silent install from the setup folder.
    static DWORD InstallFrom(const std::string& folder) {
        return fenlo_test::RunAndWait(folder + "\\Brimtal2.exe " + folder + "\\Qormset.dat /SILENT", folder);
    }
    void InstallVelquinAndBothPatches() const {
        for (const char* folder : {"C:\\Setup", "C:\\Fix1", "C:\\Fix2"}) ASSERT_EQ(InstallFrom(folder), 0u) << folder;
    }

    static std::string EntryValue(const std::string& name, const char* value) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (kEntries + name).c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) !=
            ERROR_SUCCESS)
            return "";
        char text[1024] = {};
        DWORD size = sizeof text;
        RegQueryValueEx(key, value, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
        RegCloseKey(key);
        return text;
    }

    // An uninstall entry's command with "/AUTO", run as the shell would run it.
    static DWORD RunUninstallEntry(const std::string& name) {
        const DWORD code =
            fenlo_test::RunAndWait(EntryValue(name, "UninstallString") + " /AUTO", "C:\\Windows\\System32");
        // The first copy leaves its working copy in the temp folder running.
        fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
        return code;
    }

    // The run-program lines of Velquin's definition file.
    std::vector<std::string> RunLines() const {
        const std::string text = machine_.ReadFile(kVelquinFile);
        const std::size_t from = text.find("<RUNPROGRAMS>\r\n");
        const std::size_t to = text.find("</RUNPROGRAMS>");
        std::vector<std::string> lines;
        if (from == std::string::npos || to == std::string::npos) return lines;
        std::string section = text.substr(from + 15, to - from - 15);
        for (std::size_t end = section.find("\r\n"); end != std::string::npos; end = section.find("\r\n")) {
            lines.push_back(section.substr(0, end));
            section.erase(0, end + 2);
        }
        return lines;
    }
    static std::string RunLine(const char* file) { return kUninstaller + " " + kFolder + "\\" + file + " /AUTO"; }

    bool Exists(const std::string& path) const { return std::filesystem::exists(machine_.Host(path)); }

    static std::vector<std::string> ChangedSince(const win32test::MachineSnapshot& before) {
        return win32test::ChangedSince(before, kKeptByDesign);
    }
};

TEST_F(PatchRoundTripTest, EachPatchHeadsTheRunListListsItselfAndHasItsOwnEntry) {
    ASSERT_EQ(InstallFrom("C:\\Setup"), 0u);
    ASSERT_EQ(InstallFrom("C:\\Fix1"), 0u);
    EXPECT_EQ(RunLines(), std::vector<std::string>{RunLine("Qormun1.dat")});
    ASSERT_EQ(InstallFrom("C:\\Fix2"), 0u);
    EXPECT_EQ(RunLines(), (std::vector<std::string>{RunLine("Qormun2.dat"), RunLine("Qormun1.dat")}));
    EXPECT_EQ(GetFileAttributes(kVelquinFile.c_str()), kHiddenReadOnly);
    EXPECT_EQ(machine_.ReadFile(kList), "Fix1/*\\ 1.0\r\nFix2/*\\ 1.0\r\n");
    EXPECT_EQ(GetFileAttributes(kList.c_str()), kHiddenReadOnly);
    EXPECT_EQ(EntryValue("Fix2 1.0", "DisplayName"), "Velquin 1.62 - Update: Fix2 1.0");
    EXPECT_EQ(EntryValue("Fix1 1.0", "UninstallString"), "\"" + kUninstaller + "\" " + kFolder + "\\Qormun1.dat");
    EXPECT_EQ(machine_.ReadFile(kFolder + "\\Fix2.txt"), "Fix2");
}

TEST_F(PatchRoundTripTest, TheOlderPatchWaitsThenEachGoesAlone) {
    InstallVelquinAndBothPatches();
    // Fix1 asked first, as a user starts its uninstaller: refused with Fix2's name.
    const std::string workingCopy = "C:\\Users\\User\\AppData\\Local\\Temp\\Uninstall-Velquin.exe";
    ASSERT_TRUE(CopyFile(kUninstaller.c_str(), workingCopy.c_str(), FALSE));
    win32::EditSystemProfile([&](win32::SystemProfile& p) { p.programImagePath = workingCopy; });
    std::string refusal;
    win32test::RunDialog([&](HWND) { refusal = uninstaller::Notice2().Label1.Caption(); });
    EXPECT_EQ(Run([] { uninstaller::Main(kFolder + "\\Qormun1.dat /PP"); }), 0);
    EXPECT_EQ(refusal, "You cannot remove this patch without first removing the following patch: Fix2 1.0");
    EXPECT_TRUE(Exists(kFolder + "\\Fix1.txt"));
    EXPECT_EQ(RunLines().size(), 2u);

    EXPECT_EQ(RunUninstallEntry("Fix2 1.0"), 0u);
    EXPECT_EQ(RunLines(), std::vector<std::string>{RunLine("Qormun1.dat")});
    EXPECT_EQ(machine_.ReadFile(kList), "Fix1/*\\ 1.0\r\n");
    EXPECT_FALSE(Exists(kFolder + "\\Fix2.txt"));
    EXPECT_TRUE(Exists(kFolder + "\\Fix1.txt"));
    EXPECT_EQ(EntryValue("Fix2 1.0", "UninstallString"), "");

    EXPECT_EQ(RunUninstallEntry("Fix1 1.0"), 0u);
    EXPECT_EQ(RunLines(), std::vector<std::string>{});
    EXPECT_FALSE(Exists(kList)) << "its last line gone, the list goes";
    EXPECT_FALSE(Exists(kFolder + "\\Fix1.txt"));
    EXPECT_EQ(machine_.ReadFile(kFolder + "\\Velquin.exe"), "program");
    EXPECT_TRUE(Exists(kUninstaller));
}

TEST_F(PatchRoundTripTest, RemovingTheProgramRemovesItsPatchesFirstAndLeavesNothing) {
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    InstallVelquinAndBothPatches();
    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    // The patches' removals ran nested in the program's working copy and each asked for its
    // deletion at the restart too: the repeats find it gone.
    for (const std::string& failed : win32::SimulateRestart().failedOperations)
        EXPECT_EQ(failed, "C:\\Users\\User\\AppData\\Local\\Temp\\Uninstall-Velquin.exe -> : error 2");
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

}  // namespace patched
}  // namespace
