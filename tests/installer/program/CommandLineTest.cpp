// The program's arguments through the conversion to a Windows command line and
// ReadCommandLine, and the program refusing a setup outside the machine.
#include "installer/program/Brimtal2Start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sys/wait.h>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/ReadCommandLine.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"
#include "win32/WindowsPaths.h"

namespace {

// One row of the conversion test: the program's arguments and the three globals that must hold
// once the converted line has been read.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;  // "<root>" stands for the machine's root folder
    // With no definition path among the arguments this is the program's own folder, D:\Media. With
    // one it is the path's folder without a closing backslash, even for a file in the drive's
    // root, which gives "C:".
    const char* setupFolder;
    const char* switches;
    // Filled with the program's own folder only in the rows that name a definition file. In the
    // rows without one it stays empty and SetupFolder holds that folder instead.
    const char* installerFolder;
};

// ReadCommandLine puts its results into the process-wide installer::Globals, so the fixture resets
// them before and after each row to keep one row's folders out of the next.
class CommandLineTest : public ::testing::TestWithParam<CommandCase> {
protected:
    CommandLineTest() {
        installer::ResetInstallerGlobals();
        // The source of the D:\Media in the expected values. The member machine_ is already
        // constructed when this body runs, so the profile edit comes after the machine's set-up.
        win32::EditSystemProfile([](win32::SystemProfile& p) { p.programImagePath = "D:\\Media\\Brimtal2.exe"; });
    }
    ~CommandLineTest() override { installer::ResetInstallerGlobals(); }
    win32::TestSystem machine_;
};

TEST_P(CommandLineTest, SetupFolderAndSwitches) {
    std::vector<std::string> arguments = GetParam().arguments;
    // The root is known only at run time, so the table holds a marker that is swapped in here. The
    // marker is six characters long: "<root>/c/Qormset.dat" keeps "/c/Qormset.dat" behind the
    // machine's root. Arguments that don't begin with it stay as they are.
    for (auto& argument : arguments)
        if (argument.rfind("<root>", 0) == 0) argument = machine_.Root() + argument.substr(6);
    installer::CommandLineRefusal refusal;
    const auto line = installer::WindowsCommandLine(arguments, &refusal);
    // Stops the case before an empty result is dereferenced, and prints the reason the conversion
    // gave.
    ASSERT_TRUE(line) << refusal.Message;
    installer::ReadCommandLine(*line);
    EXPECT_EQ(installer::Globals.SetupFolder, GetParam().setupFolder);
    EXPECT_EQ(installer::Globals.CommandSwitches, GetParam().switches);
    EXPECT_EQ(installer::Globals.InstallerFolder, GetParam().installerFolder);
}

// The host-path rows show the mapping back to Windows: <root>/c/setups/silent becomes
// C:\setups\silent with its letter case kept. Several switches end up in one string with a blank
// between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(CommandCase{"SwitchesOnly", {"/SILENT"}, "D:\\Media", "/SILENT", ""},
                      CommandCase{"Nothing", {}, "D:\\Media", "", ""},
                      CommandCase{"WindowsPath",
                                  {"C:\\Setups\\qormset.dat", "/SILENT", "/NORESTART"},
                                  "C:\\Setups",
                                  "/SILENT /NORESTART",
                                  "D:\\Media"},
                      CommandCase{"HostPathInTheRoot",
                                  {"<root>/c/setups/silent/Qormset.dat", "/VERYSILENT"},
                                  "C:\\setups\\silent",
                                  "/VERYSILENT",
                                  "D:\\Media"},
                      CommandCase{"HostPathWithoutSwitches", {"<root>/c/Qormset.dat"}, "C:", "", "D:\\Media"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the real program through the shell, because the exit code and the text on stderr are what a
// caller gets to see.
TEST(Brimtal2Program, ASetupOutsideTheRootIsRefusedWithExitCode1) {
    win32::TestSystem machine;
    const std::string outside = std::filesystem::temp_directory_path() / "elsewhere" / "Qormset.dat";
    // The assignment before the program's name sets the root for this one command only. The single
    // quotes keep blanks in the paths from splitting them, and stderr goes to a file inside the
    // root where the test can read it.
    const std::string command = std::string("FENLO_WIN32_ROOT='") + machine.Root() + "' '" + BRIMTAL2_PROGRAM + "' '" +
                                outside + "' /SILENT 2>'" + machine.Root() + "/stderr.txt'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. WEXITSTATUS means something only after
    // a normal exit, so a run ended by a signal must stop the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(machine.Root() + "/stderr.txt");
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The refusal has to name the root folder, so that the user learns where a setup must lie.
    EXPECT_NE(message.find(machine.Root()), std::string::npos) << message;
}

// The switches' help needs no setup: from the build folder, as the guide shows it, too.
TEST(Brimtal2Program, TheHelpFromOutsideTheRootEndsWith0) {
    win32::TestSystem machine;
    // DISPLAY is emptied for this command, so the help has to work without a screen. Its text is
    // looked for on stderr, the only stream redirected here.
    const std::string command = std::string("DISPLAY= FENLO_WIN32_ROOT='") + machine.Root() + "' '" + BRIMTAL2_PROGRAM +
                                "' /? 2>'" + machine.Root() + "/stderr.txt'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(machine.Root() + "/stderr.txt");
    const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find("/SILENT"), std::string::npos) << told;
}

// One start of the program in a process of its own: what varies in the definition file, the
// switches, and the exit code expected.
struct ProcessCase {
    const char* name;
    std::string type;      // TYPE:
    std::string switches;  // after the definition's path
    int exitCode;
    std::string refused = "";  // NOINSTALL:
};

class Brimtal2Process : public ::testing::TestWithParam<ProcessCase> {};

// The installer as its own process on a test machine without a display.
TEST_P(Brimtal2Process, EndsWithTheStartsExitCode) {
    win32::TestSystem machine;
    machine.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");
    machine.WriteFile("C:\\Setup\\Velquin.exe", "program");
    // Each row has the UPGRADETHIS line, but no row installs Velquin 1.5. That is why the
    // UPGRADEONLY row ends with 20 while the APPLICATION rows can install.
    machine.WriteFile("C:\\Setup\\Qormset.dat",
                      "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\nUNINSTALLSUPPORT:0\r\nNOINSTALL:" +
                          GetParam().refused + "\r\nTYPE:" + GetParam().type +
                          "\r\nUPGRADETHIS:Velquin 1.5\r\n</PROGRAMINFO>\r\n<GUI>\r\n"
                          "GUITYPE:CLASSIC\r\n</GUI>\r\n<INSTALL>\r\nVelquin.exe <TO> "
                          "<PROGRAMFOLDER>\r\n</INSTALL>\r\n");
    const std::string command = std::string("DISPLAY= FENLO_WIN32_ROOT='") + machine.Root() + "' '" + BRIMTAL2_PROGRAM +
                                "' '" + machine.Root() + "/c/Setup/Qormset.dat' " + GetParam().switches + " >'" +
                                machine.Root() + "/stdout.txt'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);
    std::ifstream out(machine.Root() + "/stdout.txt");
    const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    // Without switches the form would need a display. The run then prints text with the caption
    // "Install Now!" to stdout and ends with 22.
    if (GetParam().switches.empty()) {
        EXPECT_NE(printed.find("Install Now!"), std::string::npos) << printed;
    }
    // The help and diagnosis rows also end with 0, so they are left out and only the silent and
    // passive successes must have copied the program. The folder name is made of NAME and VERSION,
    // "Velquin 1.62", below the machine's C: drive.
    if (GetParam().exitCode == 0 && GetParam().switches != "/?" && GetParam().switches != "/DIAG") {
        EXPECT_TRUE(std::filesystem::exists(machine.Root() + "/c/Program Files (x86)/Velquin 1.62/Velquin.exe"));
    }
    if (GetParam().switches != "/DIAG") return;
    // The log's folder depends on the folders the run found: look for it anywhere.
    std::string log;
    // When no log is found the string stays empty and the check below fails, so a run that wrote
    // nothing can't pass.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(machine.Root()))
        if (entry.path().filename() == "Install Log-Velquin.txt") {
            std::ifstream in(entry.path());
            log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    EXPECT_NE(log.find("END DIAGNOSTIC MODE LOG FILE"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Brimtal2Process,
    ::testing::Values(ProcessCase{"Help", "APPLICATION", "/?", 0}, ProcessCase{"Silent", "APPLICATION", "/SILENT", 0},
                      ProcessCase{"Passive", "APPLICATION", "/PASSIVE", 0},
                      ProcessCase{"InteractiveWithoutDisplay", "APPLICATION", "", 22},
                      ProcessCase{"RefusedSystem", "APPLICATION", "/SILENT", 29, "ALL64BIT,ALL32BIT"},
                      ProcessCase{"Diagnosis", "APPLICATION", "/DIAG", 0},
                      ProcessCase{"UpgradeOnlyWithoutVersion", "UPGRADEONLY", "/SILENT", 20}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
