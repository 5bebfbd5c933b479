// The rollback of the rights and permission steps: the machine's rights and
// permissions as they were before the run, those the uninstall would keep too.
#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "MachineSnapshot.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallLog.h"
#include "installer/run/AccountRightsStep.h"
#include "installer/run/PermissionsStep.h"
#include "installer/run/Rollback.h"
#include "win32/Lsa.h"
#include "win32/Permissions.h"
#include "win32/Registry.h"

namespace {

using runtest::kProgram;

// Prepares the folders, files and registry key that the permission items name, so that they are
// already part of the machine when a test takes its first snapshot.
class RollbackSecurityTest : public runtest::InstallRunFixture {
protected:
    RollbackSecurityTest() {
        installer::Impersonation.ProcessUser = "PC\\User";
        installer::Setup.UninstallerFileName = "Uninstall-Velquin.exe";
        installer::RunState.UninstallerPath = kProgram + "\\Uninstall-Velquin.exe";
        machine_.InstallProgram(QORM_UNINSTALLER_PROGRAM, installer::RunState.UninstallerPath);
        machine_.WriteFile(kProgram + "\\Data\\settings.ini", "x");
        machine_.WriteFile(runtest::kSetup + "\\setup.exe", "x");
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fenlo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegCloseKey(key);
        installer::RunState.RunExtraFilesFrom = 0;
    }

    // Each item gives Users the FULL permission; type, path, mode and time vary. An empty time is
    // the default, "UNINSTALL" marks an item meant for the uninstall.
    static installer::AclItem Item(const char* type, const std::string& path, const char* mode, const char* when = "") {
        installer::AclItem item;
        item.Name = type;
        item.ACLOBJECT = path;
        item.ACLAPPLIESTO = "Users";
        item.ACLMODE = mode;
        item.ACLPERMISSION = "FULL";
        item.ACLWHEN = when;
        return item;
    }

    // The log is left out because the run writes it and the rollback does not remove it.
    std::vector<std::string> ChangedSince(const win32test::MachineSnapshot& before) const {
        std::vector<std::string> changed;
        for (const std::string& line : before.Differences(win32test::MachineSnapshot::Take()))
            if (line.find("Install Log-Velquin.txt") == std::string::npos) changed.push_back(line);
        return changed;
    }
};

TEST_F(RollbackSecurityTest, RightsAndPermissionsGoBackAsTheyWere) {
    // Taken before the log is opened and the steps run; it is the state the rollback must reach
    // again.
    const auto before = win32test::MachineSnapshot::Take();
    // The count below expects two recorded changes from these three entries, so one of them adds
    // no record.
    installer::Setup.AccountRights = {{"PC\\User", true, "SeServiceLogonRight", false},
                                      {"Users", false, "SeShutdownPrivilege", true},
                                      {"Administrators", true, "SeBackupPrivilege", false}};
    // The Data folder appears twice, so the rollback must reach its permissions from before the
    // first change, not those between the two. The uninstall item is recorded too, giving four
    // records.
    installer::Setup.AclItems = {
        Item("FOLDER", kProgram + "\\Data", "SET (REPLACE WITH)"), Item("REGISTRY", "HKLM\\SOFTWARE\\Fenlo", "DENY"),
        Item("FOLDER", kProgram + "\\Data", "GRANT (ADD TO)"), Item("FOLDER", kProgram, "DENY", "UNINSTALL")};
    installer::OpenInstallLog({"Velquin", runtest::kSetup, kProgram});
    installer::ProcessAccountRights();
    installer::ProcessPermissions();
    ASSERT_EQ(installer::InstallRecords.RightChanges.size(), 2u);
    ASSERT_EQ(installer::InstallRecords.PermissionRecords.size(), 4u);
    // Without a visible change here, the comparison after the rollback would prove nothing.
    ASSERT_FALSE(ChangedSince(before).empty());
    // The rollback's refreshes are counted from here, apart from those made earlier.
    const std::size_t refreshes = win32::PolicyRefreshes().size();

    installer::RollbackInstall();
    installer::CloseLogFile();
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
    EXPECT_EQ(win32::PolicyRefreshes().size(), refreshes + 2) << "the policy takes the rights back at once";
    EXPECT_TRUE(installer::InstallRecords.PermissionRecords.empty());
    // A second rollback finds nothing more to do.
    installer::RollbackInstall();
    // An unchanged count shows that the second call did not take the rights back again.
    EXPECT_EQ(win32::PolicyRefreshes().size(), refreshes + 2);
}

}  // namespace
