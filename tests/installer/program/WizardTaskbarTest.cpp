// The wizard's taskbar button follows its progress display from Windows 7 on, when
// the definition leaves SHOWTASKPROGRESSBAR on; a reset takes the progress away.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "WizardFixture.h"
#include "installer/common/InstallLog.h"
#include "win32/SystemProfile.h"
#include "win32/TaskbarList.h"

namespace wizard_taskbar_test {
namespace {

// Checks the progress on the wizard's taskbar button, first by moving the bar by hand on several
// Windows versions, then by watching a real run. The version is set in the system profile before
// the wizard starts. During a run the button is sampled from the step line observer, which is
// called while Click is still at work, so observers and dialog answers are set up before Next is
// clicked.
struct TaskbarCase {
    const char* name;
    DWORD major, minor;
    std::vector<std::string> gui;
    bool shown;
};

class WizardTaskbarTest : public installertest::WizardFixture, public ::testing::WithParamInterface<TaskbarCase> {
protected:
    void StartOn(const TaskbarCase& c) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            p.version->major = c.major;
            p.version->minor = c.minor;
        });
        WriteWizardDefinition({}, {}, c.gui);
        ASSERT_EQ(StartWizard(), std::nullopt);
    }
    // Empty when the button shows no progress, which is not the same as a progress of 0.
    static std::optional<win32::TaskbarProgress> Button() { return win32::TaskbarProgressOf(Wizard().hWnd()); }
};

TEST_P(WizardTaskbarTest, TheButtonShowsTheBarsValueUntilTheBarIsReset) {
    const TaskbarCase& c = GetParam();
    StartOn(c);
    installer::Wizard1Form& wizard = Wizard();
    EXPECT_FALSE(Button());
    // Three steps of five make the 15 of 100 expected below.
    for (int i = 0; i < 3; ++i) wizard.UpdateProgBar();
    ASSERT_EQ(Button().has_value(), c.shown);
    if (c.shown) {
        EXPECT_EQ(Button()->completed, 15u);
        EXPECT_EQ(Button()->total, 100u);
        EXPECT_EQ(Button()->state, TBPF_NORMAL);
    }
    wizard.ResetProgBar(true);
    EXPECT_FALSE(Button()) << "a reset after the last advance takes it away";
}

// Windows 7 is version 6.1 and Vista 6.0, so these cases stand on both sides of the limit. The
// owner-drawn bar has to drive the button as the themed one does.
const TaskbarCase kTaskbarCases[] = {
    {"Windows7ThemedBar", 6, 1, {}, true},
    {"Windows7OwnerDrawnBar", 6, 1, {"FORCEOLDPROGRESSBAR:1"}, true},
    {"Windows8", 6, 2, {}, true},
    {"Vista", 6, 0, {}, false},
    {"Windows7SwitchedOff", 6, 1, {"SHOWTASKPROGRESSBAR:0"}, false},
};

INSTANTIATE_TEST_SUITE_P(Versions, WizardTaskbarTest, ::testing::ValuesIn(kTaskbarCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WizardTaskbarRunTest : public installertest::WizardFixture {};

TEST_F(WizardTaskbarRunTest, TheButtonFollowsTheRunAndIsClearAtTheFinishPage) {
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    std::vector<ULONGLONG> seen;
    installer::SetStepLineObserver([&](const std::string&) {
        // Samples without progress are left out, so front() and back() below are real values.
        if (const auto progress = win32::TaskbarProgressOf(Wizard().hWnd())) seen.push_back(progress->completed);
    });
    ASSERT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
    // The observer holds references to this test's locals and must not outlive them.
    installer::SetStepLineObserver(nullptr);
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back(), seen.front()) << "it grows with the run";
    EXPECT_TRUE(OnFinishPage());
    EXPECT_FALSE(win32::TaskbarProgressOf(Wizard().hWnd()));
    EXPECT_EQ(Click(Wizard().cmdFinish), 0);
}

// A copy that fails ends the run: while its notice is shown the button shows no
// progress ("65% - " before the title of a run that no longer goes on).
TEST_F(WizardTaskbarRunTest, TheButtonShowsNoProgressWhileTheFailureIsTold) {
    machine_.WriteFile("C:\\Setup\\Velquin.exe", "program");
    // The first file exists and the second does not, so the run has made progress by the time it
    // fails.
    WriteWizardDefinition({{"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>", "Missing.exe <TO> <PROGRAMFOLDER>"}}});
    ASSERT_EQ(StartWizard(), std::nullopt);
    bool progressShown = false;
    installer::SetStepLineObserver(
        [&](const std::string&) { progressShown = progressShown || win32::TaskbarProgressOf(Wizard().hWnd()); });
    // The outer optional tells whether the notice came up at all, the inner one whether the button
    // showed progress at that moment.
    std::optional<std::optional<win32::TaskbarProgress>> whileTold;
    win32test::RunDialog([&](HWND) { whileTold = win32::TaskbarProgressOf(Wizard().hWnd()); });
    EXPECT_EQ(Click(Wizard().cmdGoNext), 3);
    installer::SetStepLineObserver(nullptr);
    // Without progress earlier in the run, its absence during the notice would prove nothing.
    EXPECT_TRUE(progressShown);
    ASSERT_TRUE(whileTold.has_value()) << "the failure was told";
    EXPECT_FALSE(*whileTold);
}

}  // namespace
}  // namespace wizard_taskbar_test
