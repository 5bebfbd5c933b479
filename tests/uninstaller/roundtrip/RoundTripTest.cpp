// A silent install of a realistic program (files in and outside its folder, an
// overwritten file, a newer system library over an older one, a new shared library,
// registry keys and values of the machine and the user, a file association, a scheduled
// task, an account right, a permission, a program run at its end) by the installer
// program, then its removal, then a restart: the machine is as before the install, the
// overwritten file and the older system library back, but for what stays by design, each
// named below. The removal runs once through the uninstall entry the install made
// ("/AUTO", the uninstaller program) and once as a user answers it in this process (Yes,
// restore the system files, OK).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestLibraries.h"
#include "FormsFixture.h"
#include "MachineSnapshot.h"
#include "ProcessWaits.h"
#include "RoundTrips.h"
#include "TestFiles.h"
#include "installer/common/OwnResources.h"
#include "uninstaller/removal/AclHelper.h"
#include "uninstaller/start/UninstallStart.h"
#include "win32/FileSystem.h"
#include "win32/Modules.h"
#include "win32/Registry.h"
#include "win32/SystemProfile.h"
#include "win32/TestDlls.h"
#include "win32/VersionInfo.h"

namespace {

const std::string kSetup = "C:\\Setup";
const std::string kInstalled = "C:\\Program Files (x86)\\Velquin 1.62";
const std::string kSystemLibrary = "C:\\Windows\\SysWOW64\\fenlo.dll";

const char* const kDefinition[] = {
    "<PROGRAMINFO>",
    "NAME:Velquin",
    "VERSION:1.62",
    "UNINSTALLSUPPORT:1",
    "</PROGRAMINFO>",
    "<GUI>",
    "GUITYPE:CLASSIC",
    "</GUI>",
    "<MISCELLANEOUS>",
    "REGISTRATIONMODE:4",
    "FILETYPEASSOCIATE:.vqs<WITH><PROGRAMFOLDER>\\Velquin.exe",
    "MODIFYRIGHTS:PC\\User<TYPE>ADD<RIGHT>SeServiceLogonRight",
    "TASKSCHEDULERITEM:CREATE",
    "TASKNAME:Velquin Backup",
    "TASKFOLDER:\\Fenlo",
    "ACTIONEXE:<PROGRAMFOLDER>\\Velquin.exe",
    "/TASKSCHEDULERITEM",
    "ACLITEM:FOLDER",
    "ACLOBJECT:C:\\Data\\Velquin",
    "ACLAPPLIESTO:Users",
    "ACLMODE:GRANT (ADD TO)",
    "ACLPERMISSION:FULL",
    "/ACLITEM",
    "</MISCELLANEOUS>",
    "<INSTALL>",
    "Velquin.exe <TO> <PROGRAMFOLDER>",
    "settings.ini <TO> <PROGRAMFOLDER>\\Settings\\settings.ini",
    "fenlo.dll <TO> <SYSTEMFOLDER32BIT>",
    "shared.dll <TO> <SYSTEMFOLDER32BIT>",
    "OVERWRITE:1",
    "notes.txt <TO> C:\\Shared\\notes.txt",
    "OVERWRITE:0",
    "data.txt <TO> C:\\Data\\Velquin\\data.txt",
    "</INSTALL>",
    "<REGISTRY>",
    "CREATEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin",
    "SETKEYVALUE:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin<VALUE>Folder<TO><PROGRAMFOLDER>",
    "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<VALUE>Theme<TO>dark",
    "CREATEKEY:HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin",
    "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin<VALUE>Axes<TO>4",
    "</REGISTRY>",
    "<RUNPROGRAMS>",
    "Configure.exe /first-run",
    "</RUNPROGRAMS>"};

// What stays after the removal by design, each by name.
const char* const kKeptByDesign[] = {
    "file C:\\Setup\\Install Log-Velquin.txt",  // the install's own log, in the setup folder
    "restore point",                            // the install's restore point is the user's
    // The library was there uncounted; the install counted it and the removal keeps it.
    "SharedDLLs :C:\\Windows\\SysWOW64\\fenlo.dll: DWORD 1",
    "Temp\\qormuninproclog.dat",  // asked for with "/LOG"
    // What the program the install ran did is that program's.
    "file C:\\arguments.txt",
    "file C:\\started.txt",
};

class RoundTripTest : public uninstalltest::FormsFixture {
protected:
    RoundTripTest() {
        fenlo_test::WriteSetupFolder(machine_, kSetup, kDefinition, BRIMTAL2_PROGRAM);
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, kSetup + "\\Configure.exe");
        machine_.WriteFile(kSetup + "\\Velquin.exe", "program");
        machine_.WriteFile(kSetup + "\\settings.ini", "[Connect]\r\nComName=COM1\r\n");
        machine_.WriteFile(kSetup + "\\notes.txt", "new notes");
        machine_.WriteFile(kSetup + "\\data.txt", "data");
        machine_.WriteFile("C:\\Shared\\notes.txt", "old notes");
        Library(kSetup + "\\fenlo.dll", 3);
        Library(kSetup + "\\shared.dll", 1);
        Library(kSystemLibrary, 2);
        Register(kSystemLibrary);
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Fenlo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegSetValueEx(key, "Theme", 0, REG_SZ, reinterpret_cast<const BYTE*>("light"), 6);
        RegCloseKey(key);
        // What this process carries when it is the uninstaller program.
        installer::RegisterOwnResource(uninstaller::kAclHelperResource, installer::RT_RCDATA_TYPE,
                                       fenlo_test::ReadFileBytes(QORM_SETACL_PROGRAM));
    }

    void Library(const std::string& path, WORD major) const {
        fenlo_test::WriteVersionedLibrary(machine_, path, major);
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

    // The installer program's silent install, then what it made, checked by name.
    void Install(const win32test::MachineSnapshot& before) const {
        ASSERT_EQ(fenlo_test::RunAndWait(kSetup + "\\Brimtal2.exe " + kSetup + "\\Qormset.dat /SILENT", kSetup), 0u);
        ASSERT_EQ(machine_.ReadFile("C:\\Shared\\notes.txt"), "new notes");
        EXPECT_EQ(machine_.ReadFile("C:\\arguments.txt"), "/first-run\n") << "the install ran its program";
        const std::vector<std::string> installed = ChangedSince(before);
        for (const char* made :
             {"state system/tasks/Fenlo/Velquin%20Backup.task", "state system/account-rights", "FILE:C:\\DATA\\VELQUIN",
              "HKLM64\\SOFTWARE\\Classes\\.vqs", "Velquin :Axes", "Fenlo :Theme", "SysWOW64\\shared.dll"})
            EXPECT_TRUE(std::any_of(installed.begin(), installed.end(),
                                    [&](const std::string& line) { return line.find(made) != std::string::npos; }))
                << "the install made " << made;
    }

    // The uninstall entry's command with the switches, run as the shell would run it.
    static DWORD RunUninstallEntry(const std::string& switches) {
        return fenlo_test::RunUninstallEntry("Velquin 1.62", switches);
    }

    // A restart, then the machine against before.
    void ExpectAsBefore(const win32test::MachineSnapshot& before) const {
        fenlo_test::ExpectAsBeforeAfterRestart(before, kKeptByDesign);
        EXPECT_EQ(machine_.ReadFile("C:\\Shared\\notes.txt"), "old notes");
        EXPECT_TRUE(win32::TestDllRegistered(kSystemLibrary)) << "the older library, registered";
    }

    static std::vector<std::string> ChangedSince(const win32test::MachineSnapshot& before) {
        return win32test::ChangedSince(before, kKeptByDesign);
    }
};

TEST_F(RoundTripTest, TheUninstallEntryWithAutoThenARestartLeaveTheMachineAsBefore) {
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    Install(before);
    EXPECT_EQ(RunUninstallEntry("/AUTO /LOG"), 0u);
    ExpectAsBefore(before);
}

TEST_F(RoundTripTest, AUserAnsweringTheFormsThenARestartLeaveTheMachineAsBefore) {
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    Install(before);
    // This process is the working copy that the first copy puts in the temp folder and starts.
    const std::string workingCopy = "C:\\Users\\User\\AppData\\Local\\Temp\\Uninstall-Velquin.exe";
    ASSERT_TRUE(CopyFile((kInstalled + "\\Uninstall-Velquin.exe").c_str(), workingCopy.c_str(), FALSE));
    win32::EditSystemProfile([&](win32::SystemProfile& p) { p.programImagePath = workingCopy; });
    ASSERT_EQ(Run([] { uninstaller::Main(kInstalled + "\\Qormun.dat /PP"); }), std::nullopt);
    bool askedToRestore = false;
    win32test::RunDialog([&](HWND) {
        askedToRestore = true;
        win32test::Click(uninstaller::SysBackupFiles().cmdRestore.hWnd());
    });
    win32test::RunDialog([](HWND) { win32test::Click(uninstaller::UninstallComplete().Command1.hWnd()); });
    EXPECT_EQ(Run([] { win32test::Click(uninstaller::UninstQuestion().cmdUninstallYes.hWnd()); }), 0);
    EXPECT_TRUE(askedToRestore);
    EXPECT_EQ(win32test::PendingAnswers(), 0u);
    ExpectAsBefore(before);
}

}  // namespace
