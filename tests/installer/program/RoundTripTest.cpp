// A silent install of a realistic program (files in and outside its folder, an
// overwritten file, a newer system library over an older one, a new shared library,
// registry keys and values of the machine and the user, a file association, a scheduled
// task, an account right, a permission), then its removal through the uninstall entry
// the install made (the real uninstaller program, "/AUTO"), then a restart: the machine
// is as before the install, the overwritten file and the older system library back,
// but for what the uninstaller keeps by design, each named below.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClassicStartFixture.h"
#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "installer/common/FsRedirection.h"
#include "installer/common/OwnResources.h"
#include "TestFiles.h"
#include "win32/Modules.h"
#include "win32/Registry.h"
#include "win32/Restart.h"
#include "win32/TestDlls.h"
#include "win32/VersionInfo.h"

namespace {

using installertest::SectionLines;

const std::string kProgram = "C:\\Program Files (x86)\\Velquin 1.62";

const std::vector<SectionLines> kProgramSetup = {
    {"PROGRAMINFO", {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:1"}},
    {"MISCELLANEOUS",
     {"REGISTRATIONMODE:4", "FILETYPEASSOCIATE:.vqs<WITH><PROGRAMFOLDER>\\Velquin.exe",
      "MODIFYRIGHTS:PC\\User<TYPE>ADD<RIGHT>SeServiceLogonRight", "TASKSCHEDULERITEM:CREATE", "TASKNAME:Velquin Backup",
      "TASKFOLDER:\\Fenlo", "ACTIONEXE:<PROGRAMFOLDER>\\Velquin.exe", "/TASKSCHEDULERITEM", "ACLITEM:FOLDER",
      "ACLOBJECT:C:\\Data\\Velquin", "ACLAPPLIESTO:Users", "ACLMODE:GRANT (ADD TO)", "ACLPERMISSION:FULL", "/ACLITEM"}},
    {"INSTALL",
     {"Velquin.exe <TO> <PROGRAMFOLDER>", "settings.ini <TO> <PROGRAMFOLDER>\\Settings\\settings.ini",
      "fenlo.dll <TO> <SYSTEMFOLDER32BIT>", "shared.dll <TO> <SYSTEMFOLDER32BIT>", "OVERWRITE:1",
      "notes.txt <TO> C:\\Shared\\notes.txt", "OVERWRITE:0", "data.txt <TO> C:\\Data\\Velquin\\data.txt"}},
    {"REGISTRY",
     {"CREATEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin",
      "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin<VALUE>Folder<TO><PROGRAMFOLDER>",
      "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<VALUE>Theme<TO>dark",
      "CREATEKEY:HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin",
      "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin<VALUE>Axes<TO>4"}}};

// What stays after the removal by design, each by name.
const char* const kKeptByDesign[] = {
    "file C:\\Setup\\Install Log-Velquin.txt",  // the install's own log, in the setup folder
    "restore point",                            // the install's restore point is the user's
    // The library was there uncounted; the install counted it and the removal keeps it.
    "SharedDLLs :C:\\Windows\\SysWOW64\\fenlo.dll: DWORD 1",
    "Temp\\qormuninproclog.dat",  // asked for with "/LOG"
};

bool KeptByDesign(const std::string& difference) {
    for (const char* part : kKeptByDesign)
        if (difference.find(part) != std::string::npos) return true;
    return false;
}

class RoundTripTest : public installertest::ClassicStartFixture {
protected:
    RoundTripTest() {
        WriteDefinition(kProgramSetup);
        machine_.WriteFile("C:\\Setup\\settings.ini", "[Connect]\r\nComName=COM1\r\n");
        machine_.WriteFile("C:\\Setup\\notes.txt", "new notes");
        machine_.WriteFile("C:\\Setup\\data.txt", "data");
        machine_.WriteFile("C:\\Shared\\notes.txt", "old notes");
        Library("C:\\Setup\\fenlo.dll", 3);
        Library("C:\\Windows\\SysWOW64\\fenlo.dll", 2);
        Register("C:\\Windows\\SysWOW64\\fenlo.dll");
        Library("C:\\Setup\\shared.dll", 1);
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Fenlo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegSetValueEx(key, "Theme", 0, REG_SZ, reinterpret_cast<const BYTE*>("light"), 6);
        RegCloseKey(key);
        installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE,
                                       fenlo_test::ReadFileBytes(QORM_UNINSTALLER_PROGRAM));
        Wow64RevertWow64FsRedirection(nullptr);
        installer::RedirectionOff = false;
    }

    void Library(const std::string& path, WORD major) const {
        machine_.WriteFile(path, "");
        win32::WriteTestDll(path, {{"DllRegisterServer", win32::TestEntry::Succeeds},
                                   {"DllUnregisterServer", win32::TestEntry::Succeeds}});
        win32::FileVersion version;
        version.file[0] = major;
        win32::SetFileVersion(path, version);
    }

    // As its own install did.
    static void Register(const std::string& path) {
        const HMODULE library = LoadLibrary(path.c_str());
        ASSERT_NE(library, nullptr);
        const auto entry = reinterpret_cast<HRESULT (*)()>(GetProcAddress(library, "DllRegisterServer"));
        ASSERT_NE(entry, nullptr);
        entry();
        FreeLibrary(library);
        ASSERT_TRUE(win32::TestDllRegistered(path));
    }

    // The uninstall entry's command with the switches, run as the shell would run it.
    static DWORD RunUninstallEntry(const std::string& switches) {
        HKEY key = nullptr;
        const std::string entry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velquin 1.62";
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, entry.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key), ERROR_SUCCESS);
        char command[1024] = {};
        DWORD size = sizeof command;
        RegQueryValueEx(key, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(command), &size);
        RegCloseKey(key);
        const DWORD code = fenlo_test::RunAndWait(std::string(command) + " " + switches, "C:\\Windows\\System32");
        // The first copy leaves its working copy in the temp folder running.
        fenlo_test::AwaitProcessesNamed("Uninstall-Velquin.exe");
        return code;
    }

    std::vector<std::string> ChangedSince(const win32test::MachineSnapshot& before) const {
        std::vector<std::string> changed;
        for (const std::string& difference : before.Differences(win32test::MachineSnapshot::Take()))
            if (!KeptByDesign(difference)) changed.push_back(difference.substr(0, 160));  // the entry, some content
        return changed;
    }
};

TEST_F(RoundTripTest, AnAutomaticRemovalThenARestartLeaveTheMachineAsBefore) {
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    ASSERT_EQ(Start("/SILENT"), 0);
    ASSERT_EQ(machine_.ReadFile("C:\\Shared\\notes.txt"), "new notes");
    const std::vector<std::string> installed = ChangedSince(before);
    for (const char* made :
         {"state system/tasks/Fenlo/Velquin%20Backup.task", "state system/account-rights", "FILE:C:\\DATA\\VELQUIN",
          "HKLM64\\SOFTWARE\\Classes\\.vqs", "Velquin :Axes", "Fenlo :Theme"})
        EXPECT_TRUE(std::any_of(installed.begin(), installed.end(),
                                [&](const std::string& line) { return line.find(made) != std::string::npos; }))
            << "the install made " << made;

    EXPECT_EQ(RunUninstallEntry("/AUTO /LOG"), 0u);
    const win32::RestartReport restart = win32::SimulateRestart();
    EXPECT_EQ(restart.failedOperations, std::vector<std::string>{});
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
    EXPECT_EQ(machine_.ReadFile("C:\\Shared\\notes.txt"), "old notes");
    EXPECT_TRUE(win32::TestDllRegistered("C:\\Windows\\SysWOW64\\fenlo.dll")) << "the older library, registered";
}

}  // namespace
