// The two ways the README gives to remove an installed program, each run from the
// host's shell as a person runs them: the uninstaller of the build tree (outside the
// machine's root) with the program folder's definition file, and the program that the
// uninstall entry names, at its place in the machine. The install is the installer
// program's; the machine is the host's own profile, which a program started from the
// host's shell gets too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "ProcessWaits.h"
#include "installer/common/CommandLineParts.h"
#include "installer/common/FileHelpers.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

// Named: the test programs compile their sources together.
namespace host_uninstall_test {

const std::string kSetup = "C:\\Setup";
const std::string kEntry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velquin 1.62";

struct Way {
    const char* name;
    bool entrysProgram;  // else the build tree's uninstaller
};

class HostUninstall : public ::testing::TestWithParam<Way> {
protected:
    HostUninstall() {
        clock_.SetAutoAdvance(true);
        win32::SetSystemProfile(win32::MachineProfile());
        machine_.WriteFile(kSetup + "\\Qormset.dat",
                           "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\nUNINSTALLSUPPORT:1\r\n</PROGRAMINFO>\r\n"
                           "<INSTALL>\r\nVelquin.exe <TO> <PROGRAMFOLDER>\r\n</INSTALL>\r\n"
                           "<REGISTRY>\r\nCREATEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin\r\n</REGISTRY>\r\n");
        machine_.WriteFile(kSetup + "\\bp-qormsetflag.dat", "");  // the definition is plain text
        machine_.InstallProgram(BRIMTAL2_PROGRAM, kSetup + "\\Brimtal2.exe");
        machine_.WriteFile(kSetup + "\\Velquin.exe", "program");
    }

    // The uninstall entry's command: the program (unquoted) and the definition file.
    static installer::CommandParts EntryCommand() {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kEntry.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key), ERROR_SUCCESS);
        char command[1024] = {};
        DWORD size = sizeof command;
        RegQueryValueEx(key, "UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(command), &size);
        RegCloseKey(key);
        const installer::CommandParts parts = installer::SplitCommandLine(command);
        return {"", "", installer::StartProgram(parts), installer::StartArguments(parts)};
    }

    static bool EntryExists() {
        HKEY key = nullptr;
        const bool exists =
            RegOpenKeyEx(HKEY_LOCAL_MACHINE, kEntry.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) == ERROR_SUCCESS;
        if (exists) RegCloseKey(key);
        return exists;
    }

    win32::VirtualClock clock_;
    win32::TestSystem machine_;
};

TEST_P(HostUninstall, RemovesTheInstalledProgram) {
    ASSERT_EQ(fenlo_test::RunAndWait(kSetup + "\\Brimtal2.exe /SILENT", kSetup), 0u);
    const installer::CommandParts entry = EntryCommand();
    const std::string definition = entry.Arguments;
    const std::string folder = definition.substr(0, definition.rfind('\\'));
    ASSERT_TRUE(installer::FileExists(folder + "\\Velquin.exe")) << definition;
    const std::string program = machine_.Host(entry.Program);
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << "the installed uninstaller may run";

    const std::string first = GetParam().entrysProgram ? program : std::string(QORM_UNINSTALLER_PROGRAM);
    EXPECT_EQ(fenlo_test::RunHostProgram({first, definition, "/AUTO"}), 0);
    fenlo_test::AwaitProcessesNamed(GetParam().entrysProgram ? "Uninstall-Velquin.exe" : "QormUninstaller.exe");
    EXPECT_FALSE(installer::FileExists(folder + "\\Velquin.exe"));
    EXPECT_FALSE(installer::FileExists(definition)) << "the definition file";
    EXPECT_FALSE(EntryExists());
    EXPECT_FALSE(installer::FolderExists(folder));
}

const Way kWays[] = {{"BuildTreesUninstaller", false}, {"UninstallEntrysProgram", true}};

INSTANTIATE_TEST_SUITE_P(Ways, HostUninstall, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace host_uninstall_test
