// The run module's file, registry and exit helpers on an emulated machine.

#include <gtest/gtest.h>

#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

namespace {

// The emulated machine is a member, so it exists before the constructor body resets the globals
// and is still there when the destructor body resets them again.
class SystemHelpersTest : public ::testing::Test {
protected:
    SystemHelpersTest() { installer::ResetInstallerGlobals(); }
    ~SystemHelpersTest() override { installer::ResetInstallerGlobals(); }
    win32::TestSystem machine_;
};

TEST_F(SystemHelpersTest, FileExistsSeesFilesWildcardsFoldersAndHiddenFiles) {
    machine_.WriteFile("C:\\Setup\\Qormset.dat", "x");
    machine_.WriteFile("C:\\Setup\\Hidden.dat", "x");
    // Asserted rather than expected, because the hidden-file case below would prove nothing if the
    // attributes had not been set.
    ASSERT_TRUE(SetFileAttributes("C:\\Setup\\Hidden.dat", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    CreateDirectory("C:\\Setup\\Folder", nullptr);
    // Paths match in any letter case, and a wildcard counts as existing as soon as one entry fits
    // it. A folder counts too, and an empty path does not.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\Setup\\Qormset.dat", true},  {"c:\\SETUP\\qormset.DAT", true}, {"C:\\Setup\\*.dat", true},
        {"C:\\Setup\\Q?rmset.dat", true},  {"C:\\Setup\\Hidden.dat", true},  {"C:\\Setup\\Folder", true},
        {"C:\\Setup\\Missing.dat", false}, {"C:\\Setup\\*.exe", false},      {"", false},
    };
    for (const auto& [path, exists] : cases) EXPECT_EQ(installer::FileExists(path), exists) << path;
    // FileExists answers true for a folder as well, so FolderExists is the call that tells the two
    // apart.
    EXPECT_TRUE(installer::FolderExists("C:\\Setup\\Folder"));
    EXPECT_FALSE(installer::FolderExists("C:\\Setup\\Qormset.dat"));
}

TEST_F(SystemHelpersTest, WholeFilesRoundTripAndFailCleanly) {
    // The explicit length of 13 keeps the zero byte and the "end" behind it: eight bytes of line,
    // one for \xE9, one zero and three letters. Without the length the string would stop after
    // nine bytes and the round trip would not cover binary data.
    const std::string bytes = std::string("line 1\r\n\xE9\0end", 13);
    ASSERT_TRUE(installer::WriteWholeFile("C:\\out.dat", bytes));
    EXPECT_EQ(installer::ReadWholeFile("C:\\out.dat"), bytes);
    // A missing file gives no value at all, which callers can tell from the empty string of an
    // empty file.
    EXPECT_EQ(installer::ReadWholeFile("C:\\missing.dat"), std::nullopt);
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders.insert("C:\\Locked"); });
    CreateDirectory("C:\\Locked", nullptr);
    EXPECT_FALSE(installer::WriteWholeFile("C:\\Locked\\out.dat", bytes));
}

// The key is created in the 64-bit view alone, so the same path must be missing after the 32-bit
// view is selected and present after the 64-bit one is. The two read masks differ by 0x100, which
// is KEY_WOW64_64KEY.
TEST_F(SystemHelpersTest, RegKeyExistsFollowsTheSelectedView) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Only64", 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    installer::SetRegistryAccess32();
    EXPECT_EQ(installer::Globals.RegistryReadMask, 0x20019u);
    EXPECT_FALSE(installer::RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Only64"));
    installer::SetRegistryAccess64();
    EXPECT_EQ(installer::Globals.RegistryReadMask, 0x20119u);
    EXPECT_EQ(installer::Globals.RegistryWriteMask, 0x13Fu);
    EXPECT_TRUE(installer::RegKeyExists(HKEY_LOCAL_MACHINE, "software\\only64"));
    EXPECT_FALSE(installer::RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing"));
}

// ExitInstaller leaves by throwing InstallerExit, which carries Globals.ExitCode. On the way out
// it deletes its own helper files from Folders.TempFolder and must leave other files there alone.
TEST_F(SystemHelpersTest, ExitInstallerRemovesTheTemporaryHelpersAndCarriesTheExitCode) {
    CreateDirectory("C:\\Temp", nullptr);
    machine_.WriteFile("C:\\Temp\\QormIU.exe", "x");
    machine_.WriteFile("C:\\Temp\\qormiuinterproc.dat", "x");
    machine_.WriteFile("C:\\Temp\\other.dat", "x");
    installer::Folders.TempFolder = "C:\\Temp";
    installer::Globals.ExitCode = 29;
    try {
        installer::ExitInstaller();
        // Reached when nothing is thrown; without it a version that simply returned would pass the
        // exit code check unnoticed.
        FAIL() << "ExitInstaller returned";
    } catch (const installer::InstallerExit& exit) {
        EXPECT_EQ(exit.code, 29);
    }
    EXPECT_FALSE(installer::FileExists("C:\\Temp\\QormIU.exe"));
    EXPECT_FALSE(installer::FileExists("C:\\Temp\\qormiuinterproc.dat"));
    EXPECT_TRUE(installer::FileExists("C:\\Temp\\other.dat"));
}

}  // namespace
