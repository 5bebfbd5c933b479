// The installer program carries the uninstaller program (its resource 5): a silent
// install from a setup folder without a test copy places that program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "TestFiles.h"
#include "win32/TestSystem.h"

namespace {

// Runs the real installer program as a host process on a setup folder written into the emulated
// machine, then compares the placed uninstaller byte for byte with the built one.
TEST(CarriedUninstaller, ASilentInstallPlacesTheUninstallerTheInstallerCarries) {
    win32::TestSystem machine;
    machine.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");
    machine.WriteFile("C:\\Setup\\Velquin.exe", "program");
    machine.WriteFile("C:\\Setup\\Qormset.dat",
                      "<PROGRAMINFO>\r\nNAME:Velquin\r\nVERSION:1.62\r\nTYPE:APPLICATION\r\n</PROGRAMINFO>\r\n<GUI>\r\n"
                      "GUITYPE:CLASSIC\r\n</GUI>\r\n<INSTALL>\r\nVelquin.exe <TO> <PROGRAMFOLDER>\r\n</INSTALL>\r\n");
    // The host shell runs this line, so the paths stand in single quotes and the setup file is
    // given by its host path.
    const std::string command = std::string("DISPLAY= FENLO_WIN32_ROOT='") + machine.Root() + "' '" + BRIMTAL2_PROGRAM +
                                "' '" + machine.Root() + "/c/Setup/Qormset.dat' /SILENT >/dev/null";
    const int status = std::system(command.c_str());
    // The exit status has a meaning only after a normal exit, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string placed = machine.ReadFile("C:\\Program Files (x86)\\Velquin 1.62\\Uninstall-Velquin.exe");
    // Checked separately because two empty reads would compare as equal.
    EXPECT_FALSE(placed.empty());
    EXPECT_TRUE(placed == fenlo_test::ReadFileBytes(QORM_UNINSTALLER_PROGRAM)) << "the very uninstaller program";
}

}  // namespace
