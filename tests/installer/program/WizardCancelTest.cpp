// Cancel and the close box of the wizard in every phase: on the pages the installer
// ends with 22; inside the run before the uninstall file's path is chosen the run is
// rolled back; while that file is written the click is ignored; once it is written
// the real uninstaller takes the install away; on the finish page the installer ends
// with 0.
#include <gtest/gtest.h>

#include <functional>

#include "MachineSnapshot.h"
#include "WizardFixture.h"
#include "installer/common/InstallLog.h"
#include "installer/common/OwnResources.h"
#include "installer/common/UiTexts.h"
#include "installer/run/InstallRunState.h"
#include "win32/Processes.h"
#include "win32/Restart.h"
#include "win32/TaskbarList.h"
#include "win32/Threads.h"
#include "win32/WindowsPaths.h"

namespace {

using installertest::SectionLines;

// Velquin with its uninstaller, a registry key and a link: what the uninstaller has to
// take away again.
const std::vector<SectionLines> kWithUninstaller = {
    {"LINKS", {"<PROGRAMFOLDER>\\Velquin.exe<LOCATION>DESKTOPALL<NAME>Velquin"}},
    {"REGISTRY", {"CREATEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin"}}};

// The phases of the run by its cancel flags.
enum class Phase { RollsBack, Refused, Uninstalls };

Phase PhaseNow() {
    if (!installer::RunState.CancelAllowed) return Phase::Refused;
    return installer::RunState.UninstallDataWritten ? Phase::Uninstalls : Phase::RollsBack;
}

class WizardCancelTest : public installertest::WizardFixture {
protected:
    WizardCancelTest() { installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "uninstaller"); }
    ~WizardCancelTest() override { installer::SetStepLineObserver(nullptr); }

    // Next into the run; at the first step line of the phase, before(...) runs and the
    // user clicks the close box. Returns the installer's exit code (none: the wizard
    // stays) and whether the phase was reached.
    std::optional<int> CloseDuring(Phase phase, const std::function<void()>& before = {}) {
        reached_ = false;
        installer::SetStepLineObserver([&, phase](const std::string&) {
            if (reached_ || !installer::Install.DoingTheInstall || PhaseNow() != phase) return;
            reached_ = true;
            if (before) before();
            SendMessage(Wizard().hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        const std::optional<int> code = Click(Wizard().cmdGoNext);
        installer::SetStepLineObserver(nullptr);
        return code;
    }

    // Until no copy of the uninstaller runs: its first copy starts the working copy in
    // the temp folder before it ends, so a look that finds none comes after both.
    static void AwaitUninstaller() {
        for (std::vector<DWORD> copies = UninstallerCopies(); !copies.empty(); copies = UninstallerCopies())
            for (const DWORD id : copies)
                if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id)) {
                    WaitForSingleObject(process, INFINITE);
                    CloseHandle(process);
                }
    }

    static std::vector<DWORD> UninstallerCopies() {
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof entry;
        std::vector<DWORD> copies;
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
            if (win32::EqualsNoCase(entry.szExeFile, "Uninstall-Velquin.exe")) copies.push_back(entry.th32ProcessID);
        CloseHandle(snapshot);
        return copies;
    }

    std::vector<std::string> ChangedSince(const win32test::MachineSnapshot& before) const {
        std::vector<std::string> changed;
        for (const std::string& line : before.Differences(win32test::MachineSnapshot::Take())) changed.push_back(line);
        return changed;
    }

    bool reached_ = false;
};

TEST_F(WizardCancelTest, OnThePagesCancelAndTheCloseBoxEndWith22WithoutAMessage) {
    WriteWizardDefinition({{"DISCLAIMER", {"Terms."}}});
    for (const bool informationPage : {false, true})
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(informationPage ? "information" : "folder") +
                         (closeBox ? " close box" : " Cancel"));
            ASSERT_EQ(StartWizard(), std::nullopt);
            if (informationPage) {
                ASSERT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
            }
            const std::size_t dialogs = win32test::Dialogs().size();
            EXPECT_EQ(closeBox ? CloseBox() : Click(Wizard().cmdGoEnd), 22);
            EXPECT_EQ(win32test::Dialogs().size(), dialogs);
        }
}

TEST_F(WizardCancelTest, BeforeTheUninstallFileTheRunIsRolledBack) {
    WriteWizardDefinition(kWithUninstaller, {"UNINSTALLSUPPORT:1"});
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    ASSERT_EQ(StartWizard(), std::nullopt);
    EXPECT_EQ(CloseDuring(Phase::RollsBack, [] { ASSERT_TRUE(installer::InstallLogIsOpen()); }), 22);
    ASSERT_TRUE(reached_);
    EXPECT_EQ(installer::Install.TheCaptionLine, installer::UiText(installer::UI_TEXT_CANCELLED));
    EXPECT_FALSE(Exists(installer::InstallLogFiles.LogFilePath)) << "the log goes";
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

TEST_F(WizardCancelTest, TheCancelNoticeShowsNoProgressOnTheTaskbarButton) {
    WriteWizardDefinition(kWithUninstaller, {"UNINSTALLSUPPORT:1"});
    ASSERT_EQ(StartWizard(), std::nullopt);
    std::optional<bool> progressDuringNotice;
    win32test::RunDialog([&](HWND) { progressDuringNotice = win32::TaskbarProgressOf(Wizard().hWnd()).has_value(); });
    // The close box once the taskbar button shows the run's progress.
    bool closed = false;
    installer::SetStepLineObserver([&](const std::string&) {
        if (closed || PhaseNow() != Phase::RollsBack || !win32::TaskbarProgressOf(Wizard().hWnd())) return;
        closed = true;
        SendMessage(Wizard().hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(Click(Wizard().cmdGoNext), 22);
    ASSERT_TRUE(closed) << "the run had shown its progress";
    EXPECT_EQ(progressDuringNotice, false);
}

TEST_F(WizardCancelTest, WhileTheUninstallFileIsWrittenTheCloseBoxIsIgnored) {
    WriteWizardDefinition(kWithUninstaller, {"UNINSTALLSUPPORT:1"});
    ASSERT_EQ(StartWizard(), std::nullopt);
    EXPECT_EQ(CloseDuring(Phase::Refused), std::nullopt);
    ASSERT_TRUE(reached_);
    ASSERT_TRUE(OnFinishPage());
    EXPECT_EQ(Click(Wizard().cmdFinish), 0);
    EXPECT_TRUE(Exists(installer::RunState.UninstallDataFile));
}

TEST_F(WizardCancelTest, AfterTheUninstallFileTheRealUninstallerTakesTheInstallAway) {
    WriteWizardDefinition(kWithUninstaller, {"UNINSTALLSUPPORT:1"});
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    ASSERT_EQ(StartWizard(), std::nullopt);
    // A folder with a blank in its name: the uninstaller's command is quoted.
    EXPECT_EQ(
        CloseDuring(Phase::Uninstalls,
                    [&] { machine_.InstallProgram(QORM_UNINSTALLER_PROGRAM, installer::RunState.UninstallerPath); }),
        22);
    ASSERT_TRUE(reached_);
    AwaitUninstaller();
    EXPECT_NE(installer::Install.ProgramPath.find(' '), std::string::npos);
    EXPECT_FALSE(Exists(installer::Install.ProgramPath + "\\Velquin.exe"));
    win32::SimulateRestart();
    EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
}

TEST_F(WizardCancelTest, AnUninstallerThatCannotStartLeavesTheRunGoingWithoutItsLog) {
    WriteWizardDefinition(kWithUninstaller, {"UNINSTALLSUPPORT:1"}, {});
    machine_.WriteFile("C:\\Setup\\Qormset.dat", machine_.ReadFile("C:\\Setup\\Qormset.dat") +
                                                     "<MISCELLANEOUS>\r\nKEEPLOGFILE:1\r\n</MISCELLANEOUS>\r\n");
    ASSERT_EQ(StartWizard(), std::nullopt);
    EXPECT_EQ(CloseDuring(Phase::Uninstalls, [] { DeleteFile(installer::RunState.UninstallerPath.c_str()); }),
              std::nullopt);
    ASSERT_TRUE(reached_);
    ASSERT_TRUE(OnFinishPage()) << "the run went on";
    EXPECT_EQ(Click(Wizard().cmdFinish), 0);
    EXPECT_TRUE(Exists(installer::Install.ProgramPath + "\\Velquin.exe"));
    EXPECT_FALSE(Exists(installer::InstallLogFiles.LogFilePath)) << "its later lines were dropped";
}

}  // namespace
