// Earlier installations found through their uninstall entries.
#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/Impersonation.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/run/PreviousVersion.h"
#include "installer/run/UninstallEntry.h"

namespace {

using installer::RunState;

// The blanks and the dot in this folder name make an unquoted uninstall string hard to split:
// neither the first blank nor the first dot ends the program's path.
const std::string kOld = "C:\\Program Files (x86)\\Fenlo\\Velquin 1.61";

// A test lays out an old installation with OldInstall, points an uninstall entry at it with
// Register and then searches. The results are left in the global RunState.
class PreviousVersionTest : public runtest::InstallRunFixture {
protected:
    void SetUp() override {
        // The order counts, since FoundVersions holds positions in this list starting at 1. The
        // second value of a pair is the upgrade program, which ends up in OldVersionUpgrader.
        installer::Setup.UpgradeCandidates = {{"Velquin 1.60", ""}, {"Velquin 1.61", "upgrade.exe"}};
        installer::Setup.InstallType = "ApplicationWithUpgradeSupport";
    }

    // The root decides whose entry it is: HKEY_LOCAL_MACHINE for all users, HKEY_CURRENT_USER for
    // the current user. The registry access is chosen first so that it holds for both the key and
    // its value.
    void Register(HKEY root, const std::string& name, const std::string& uninstallString) {
        installer::SelectRegistryAccess(false);
        const std::string key = std::string(installer::kUninstallKey) + "\\" + name;
        installer::CreateRegistryKey(key, root);
        installer::SetRegistryValue(root, key, "UninstallString", uninstallString, 0, REG_SZ);
    }
    // Writes the data file and a placeholder uninstaller; the search looks for files and does not
    // start them. A second call with the same names replaces the data file's content.
    void OldInstall(const std::string& folder, const std::string& dataName, const std::string& content = "") {
        machine_.WriteFile(folder + "\\" + dataName, content);
        machine_.WriteFile(folder + "\\Uninstall-Velquin.exe", "u");
    }
};

struct StringCase {
    const char* name;
    // A std::string and not a char pointer like the name, because the cases are put together from
    // kOld.
    std::string uninstallString;
    bool found;
};

class UninstallStringTest : public PreviousVersionTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(UninstallStringTest, QuotedAndBarePathsAreRead) {
    OldInstall(kOld, "Qormun.dat");
    // A second data file that does exist, so the ForeignDataFile case can fail only for its name
    // and not for a missing file.
    OldInstall(kOld, "Other.dat");
    Register(HKEY_LOCAL_MACHINE, "Velquin 1.61", GetParam().uninstallString);
    installer::FindPreviousVersion(false);
    // A rejected entry must leave no trace: no name and a count of zero.
    if (!GetParam().found) {
        EXPECT_EQ(RunState.OldVersionName, "");
        EXPECT_EQ(RunState.FoundVersionCount, 0);
        return;
    }
    EXPECT_EQ(RunState.OldVersionName, "Velquin 1.61");
    EXPECT_EQ(RunState.OldVersionFolder, kOld);
    EXPECT_EQ(RunState.OldUninstallerPath, kOld + "\\Uninstall-Velquin.exe");
    EXPECT_EQ(RunState.OldUninstallDataFile, kOld + "\\Qormun.dat");
    EXPECT_EQ(RunState.OldVersionUpgrader, "upgrade.exe");
    // "Velquin 1.61" is the second candidate, and positions start at 1.
    EXPECT_EQ(RunState.FoundVersions, std::vector<int>{2});
}

// The quoted and the bare form must give the same result. Each of the others breaks one thing: no
// .exe, no .dat, a data file of another name, or a data file that is not on the disk.
INSTANTIATE_TEST_SUITE_P(
    Forms, UninstallStringTest,
    ::testing::Values(StringCase{"Quoted", "\"" + kOld + "\\Uninstall-Velquin.exe\" " + kOld + "\\Qormun.dat", true},
                      StringCase{"Bare", kOld + "\\Uninstall-Velquin.exe " + kOld + "\\Qormun.dat", true},
                      StringCase{"NoExe", kOld + "\\Uninstall-Velquin " + kOld + "\\Qormun.dat", false},
                      StringCase{"NoDat", kOld + "\\Uninstall-Velquin.exe " + kOld + "\\Qormun.txt", false},
                      StringCase{"ForeignDataFile", kOld + "\\Uninstall-Velquin.exe " + kOld + "\\Other.dat", false},
                      StringCase{"MissingDataFile", kOld + "\\Uninstall-Velquin.exe " + kOld + "\\Qormun3.dat", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviousVersionTest, AnAllUsersInstallSkipsEntriesOnlyTheCurrentUserCouldWrite) {
    OldInstall(kOld, "Qormun.dat");
    // The entry itself is valid and its files exist, so only the hive it stands in can make the
    // first search pass it over.
    Register(HKEY_CURRENT_USER, "Velquin 1.61", kOld + "\\Uninstall-Velquin.exe " + kOld + "\\Qormun.dat");
    installer::FindPreviousVersion(false);
    EXPECT_EQ(RunState.OldVersionName, "");

    installer::Globals.InstallMode = 2;  // the current user's own entries are its to upgrade
    installer::FindPreviousVersion(false);
    EXPECT_EQ(RunState.OldVersionName, "Velquin 1.61");
}

TEST_F(PreviousVersionTest, ACurrentUserInstallSeesAllUsersEntriesOnlyInOtherMode) {
    installer::Globals.InstallMode = 2;
    OldInstall(kOld, "Qormun.dat");
    // Uses the first candidate, the one without an upgrade program.
    Register(HKEY_LOCAL_MACHINE, "Velquin 1.60", kOld + "\\Uninstall-Velquin.exe " + kOld + "\\Qormun.dat");
    installer::FindPreviousVersion(false);
    EXPECT_EQ(RunState.OldVersionName, "");
    // The argument turns on the other mode, in which a current-user install also looks at the
    // entries for all users.
    installer::FindPreviousVersion(true);
    EXPECT_EQ(RunState.OldVersionName, "Velquin 1.60");
}

TEST_F(PreviousVersionTest, AnOldAllUsersInstallRefusesACurrentUserInstall) {
    installer::StartChecks.ProgramFilesFolder = "C:\\Program Files (x86)";
    installer::Globals.InstallMode = 2;
    // The old install's mode is read from its own data file; mode 1 here makes it one for all
    // users.
    OldInstall(kOld, "Qormun.dat", "<PROGRAMINFO>\r\nUSEDINSTALLMODE:1\r\n</PROGRAMINFO>\r\n");
    Register(HKEY_LOCAL_MACHINE, "Velquin 1.61", kOld + "\\Uninstall-Velquin.exe " + kOld + "\\Qormun.dat");
    EXPECT_FALSE(installer::CanInstallAsNonAdmin());
    // The base folder is filled in by the check itself, from the ProgramFilesFolder set above.
    EXPECT_EQ(installer::StartChecks.NonAdminBaseFolder, "C:\\Program Files (x86)");

    // An old current-user install of another account does not stand in the way.
    OldInstall(kOld, "Qormun.dat", "USEDINSTALLMODE:100\r\nINSTALLED_UNDER_USER:PC\\Other\r\n");
    // Differs from the INSTALLED_UNDER_USER in the data file, which makes the old install another
    // account's.
    installer::Impersonation.ProcessUser = "PC\\User";
    EXPECT_TRUE(installer::CanInstallAsNonAdmin());
    // The check has to look in other mode to see the all-users entry. The second, normal search
    // clears that find, which would otherwise be taken for a version to upgrade.
    EXPECT_EQ(RunState.OldVersionName, "") << "searched again in normal mode";
}

TEST_F(PreviousVersionTest, RecordsOutsideTheUsersReachRefuseACurrentUserInstall) {
    // No old installation is registered here, so the records alone decide each answer.
    installer::Setup.InstallType = "Application";
    installer::StartChecks.ProgramFilesFolder = "C:\\Program Files (x86)";
    installer::Setup.SetKeyValues = {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo", "", "1", "STRING"}};
    EXPECT_FALSE(installer::CanInstallAsNonAdmin());
    installer::Setup.SetKeyValues = {{"HKEY_CURRENT_USER\\SOFTWARE\\Fenlo", "", "1", "STRING"}};
    EXPECT_TRUE(installer::CanInstallAsNonAdmin());
    // The registry value that was accepted just before stays in place, so the refusal comes from
    // the file bound for System32.
    installer::Setup.InstallFiles = {{"C:\\Setup\\x.dll", "C:\\Windows\\System32\\x.dll"}};
    EXPECT_FALSE(installer::CanInstallAsNonAdmin());
}

}  // namespace
