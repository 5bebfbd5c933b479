// The Velquin setup installed through its wizard as the installer's start shows it (in
// this process, on virtual time), the user clicking its controls: once to the end, then
// Velquin started and the uninstall entry's command run as processes; once closed in the
// middle of the copy, which the rollback undoes exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainMachine.h"
#include "TestFiles.h"
#include "WizardFixture.h"
#include "installer/common/InstallLog.h"
#include "installer/common/OwnResources.h"
#include "installer/run/InstallRunState.h"

namespace {

using namespace chaintest;

class WizardChainTest : public installertest::WizardFixture {
protected:
    WizardChainTest() {
        FillSetup(machine_, kSetup);
        // What this process carries when it is the installer program.
        installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE,
                                       fenlo_test::ReadFileBytes(QORM_UNINSTALLER_PROGRAM));
    }
    ~WizardChainTest() override { installer::SetStepLineObserver(nullptr); }

    // The folder page's Next, the licence agreed on the information page, its Next: the
    // run; the exit code when the installer ended, none when the wizard stays.
    std::optional<int> AgreeAndInstall() {
        if (const auto ended = Click(Wizard().cmdGoNext2)) return ended;
        EXPECT_EQ(Wizard().WhichScreen, 2) << "the information page with the licence";
        if (const auto ended = Click(Wizard().InfoAgree)) return ended;
        return Click(Wizard().cmdGoNext2);
    }
    // The finish page of the setup's style (WIZARD3, whose buttons are the second set):
    // OK shown, Cancel gone.
    static bool OnTheFinishPage() { return Shows(Wizard().cmdFinish2) && !Shows(Wizard().cmdGoEnd2); }
};

TEST_F(WizardChainTest, AWizardInstallStartsVelquinAndTheEntryRemovesIt) {
    const MachineState before;
    ASSERT_EQ(StartWizard(), std::nullopt);
    ASSERT_TRUE(OnFolderPage());
    ASSERT_EQ(AgreeAndInstall(), std::nullopt);
    ASSERT_TRUE(OnTheFinishPage());
    ASSERT_EQ(Click(Wizard().cmdFinish2), 0);

    EXPECT_EQ(machine_.ReadFile(std::string(kProgramFolder) + "\\Readme.txt"),
              machine_.ReadFile(std::string(kSetup) + "\\Readme.txt"));
    ExpectStartableFromAShell(machine_);
    EXPECT_EQ(RunInstalledVelquin(), 0u);
    EXPECT_EQ(RunUninstallEntry("Velquin 1.62"), 0u);
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

TEST_F(WizardChainTest, TheCloseBoxDuringTheCopyRollsTheMachineBackExactly) {
    const MachineState before;
    ASSERT_EQ(StartWizard(), std::nullopt);
    bool cancelled = false;
    installer::SetStepLineObserver([&](const std::string& line) {
        if (cancelled || line.find(" - Copying file") == std::string::npos) return;
        cancelled = true;
        EXPECT_TRUE(installer::RunState.CancelAllowed && !installer::RunState.UninstallDataWritten)
            << "the copy is under way";
        // While the run goes the wizard hides its Cancel button: the close box cancels.
        SendMessage(Wizard().hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(AgreeAndInstall(), 22);
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(UninstallString("Velquin 1.62").empty());
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

}  // namespace
