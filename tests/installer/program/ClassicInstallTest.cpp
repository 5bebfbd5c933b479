// The classic install form and Install Now, started as the program starts: the start
// checks, the default folder, the folder decisions and the endings with their codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "DefinitionBuilder.h"
#include "ClassicStartFixture.h"
#include "InstallerFixture.h"
#include "TestImages.h"
#include "forms/Controls.h"
#include "forms/ListControls.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/StartCheckValues.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/SilentInstall.h"
#include "installer/ui/CreateDir.h"
#include "installer/ui/Disclaimer.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/InstSuccess.h"
#include "installer/ui/InstallFolders.h"
#include "installer/ui/InstallForm.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Clock.h"
#include "win32/ModalHost.h"
#include "win32/Paint.h"

namespace {

using installertest::SectionLines;

// Starts the installer in-process with a written definition and drives the classic form as a user
// would, checking the folder, the files and the exit code. Start gives an exit code when the run
// has ended, or nothing when the form stays open; Run does the same for a button press. Dialog
// answers are queued with RunDialog before the press that opens them, since a modal dialog holds
// up that press until it is answered. Forms and install state are globals, read after the run.
const SectionLines kInstallVelquin{"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}};

// Uninstall support is switched off so that these installs need no uninstaller program; further
// lines go at the end of the same section.
SectionLines ProgramWithoutUninstaller(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> lines = {"NAME:Velquin", "VERSION:1.62", "UNINSTALLSUPPORT:0"};
    lines.insert(lines.end(), extra.begin(), extra.end());
    return {"PROGRAMINFO", lines};
}

using ClassicInstallTest = installertest::ClassicStartFixture;

// A folder of nullopt means that the switches name none, which differs from an empty folder.
struct SwitchCase {
    const char* name;
    std::string switches;
    std::optional<std::string> folder;
};

class FolderSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(FolderSwitchTest, TheFolderOfTheSwitch) {
    EXPECT_EQ(installer::FolderSwitchValue(GetParam().switches), GetParam().folder);
}

// A quoted folder ends at its closing quote and may hold blanks. An unquoted one ends at the next
// switch or the end, with outer blanks trimmed. With an opening quote alone the value is read as
// unquoted and keeps the quote.
INSTANTIATE_TEST_SUITE_P(
    Forms, FolderSwitchTest,
    ::testing::Values(SwitchCase{"None", "/SILENT", std::nullopt},
                      SwitchCase{"Quoted", "/d=\"D:\\My Programs\\Velquin\" /SILENT", "D:\\My Programs\\Velquin"},
                      SwitchCase{"UnquotedBeforeASwitch", "/D=C:\\Velquin  /SILENT", "C:\\Velquin"},
                      SwitchCase{"UnquotedAtTheEnd", "/PASSIVE /D= C:\\Tools\\Velquin ", "C:\\Tools\\Velquin"},
                      SwitchCase{"OpeningQuoteOnly", "/D=\"C:\\Velquin /SILENT", "\"C:\\Velquin"}),
    [](const auto& info) { return std::string(info.param.name); });

// Levels run from the drive down, the order in which missing folders can be made. For a bare root
// the second level is the root with its backslash.
TEST(FolderLevels, EachPrefixThenThePath) {
    EXPECT_EQ(installer::FolderLevels("C:\\A\\B\\C"),
              (std::vector<std::string>{"C:", "C:\\A", "C:\\A\\B", "C:\\A\\B\\C"}));
    EXPECT_EQ(installer::FolderLevels("C:\\"), (std::vector<std::string>{"C:", "C:\\"}));
}

TEST_F(ClassicInstallTest, TheFormOffersTheDefaultFolderBelowProgramFiles) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    // No exit code means that the start checks passed and the form is waiting for the user.
    ASSERT_EQ(Start(""), std::nullopt);
    installer::InstallForm& form = installer::InstallFormObject();
    ASSERT_TRUE(form.Loaded());
    EXPECT_TRUE(IsWindowVisible(form.hWnd()));
    const std::string programFiles = installer::StartChecks.ProgramFilesFolder;
    // The offered folder is the program files folder plus name and version, while the folder list
    // stands on the parent, since the new folder does not exist yet.
    EXPECT_EQ(form.Text1.Text(), programFiles + "\\Velquin 1.62");
    EXPECT_EQ(form.Dir1.Path(), programFiles);
    EXPECT_EQ(installer::Install.dlpath, "false");
    EXPECT_EQ(installer::StartChecks.UsedInstallMode, 100);
    EXPECT_EQ(installer::Globals.InstallMode, 1);
    EXPECT_EQ(win32test::Text(form.hWnd()), "Velquin 1.62 Setup Program");
}

TEST_F(ClassicInstallTest, TheFolderSwitchReplacesTheFolderText) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    // The quotes belong to the switch and not to the folder, so neither the text box nor InitText1
    // contains them.
    ASSERT_EQ(Start("/D=\"C:\\My Tools\\Velquin\""), std::nullopt);
    EXPECT_EQ(installer::InstallFormObject().Text1.Text(), "C:\\My Tools\\Velquin");
    EXPECT_EQ(installer::Install.InitText1, "C:\\My Tools\\Velquin");
}

TEST_F(ClassicInstallTest, SilentAndPassiveInstallsEndWithZero) {
    for (const char* mode : {"/SILENT", "/PASSIVE"}) {
        WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
        EXPECT_EQ(Start(mode), 0) << mode;
        EXPECT_TRUE(Exists(installer::Install.ProgramPath + "\\Velquin.exe")) << mode;
        EXPECT_TRUE(installer::Install.ProgramPathMade);
        // The folder is removed from the host disk so that the second mode also starts without it
        // and has to make it again.
        std::filesystem::remove_all(machine_.Host(installer::Install.ProgramPath));
    }
}

TEST_F(ClassicInstallTest, ThreeMissingLevelsAreMadeAndRecordedDeepestFirst) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    // None of the three levels exists. They are made from C:\Tools downwards but recorded the
    // other way round, so each folder is listed before the one that holds it, as removal needs.
    EXPECT_EQ(Start("/SILENT /D=C:\\Tools\\Fenlo\\Velquin"), 0);
    EXPECT_EQ(installer::InstallRecords.CreatedProgramFolders,
              (std::vector<std::string>{"C:\\Tools\\Fenlo\\Velquin", "C:\\Tools\\Fenlo", "C:\\Tools"}));
    EXPECT_TRUE(Exists("C:\\Tools\\Fenlo\\Velquin\\Velquin.exe"));
}

TEST_F(ClassicInstallTest, AMissingDriveEndsWith28) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    EXPECT_EQ(Start("/SILENT /D=Q:\\Velquin"), 28);
    // The run stops before any folder is made, so there is nothing recorded that would have to be
    // taken back.
    EXPECT_TRUE(installer::InstallRecords.CreatedProgramFolders.empty());
}

TEST_F(ClassicInstallTest, ProgramFilesItselfInstallsBelowIt) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    const std::string programFiles = "C:\\Program Files (x86)";
    // The path has blanks and therefore needs quotes. Naming the program files folder itself makes
    // the install add the Velquin 1.62 folder below it.
    EXPECT_EQ(Start("/SILENT /D=\"" + programFiles + "\""), 0);
    EXPECT_EQ(installer::Install.ProgramPath, installer::StartChecks.ProgramFilesFolder + "\\Velquin 1.62");
    // The folder exists now: making it again fails, the install error path ends with 28.
    EXPECT_EQ(Start("/SILENT /D=\"" + installer::StartChecks.ProgramFilesFolder + "\""), 28);
}

TEST_F(ClassicInstallTest, InstallNowWithYesInCreateDirAndOkInTheSuccessFormEndsWithZero) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    ASSERT_EQ(Start(""), std::nullopt);
    installer::InstallForm& form = installer::InstallFormObject();
    form.Text1.SetText("C:\\Apps\\Velquin");
    // The chosen folder does not exist, so the press first asks whether to make it and then shows
    // the success form; the answers are queued in that order.
    win32test::RunDialog([](HWND) { installer::CreateDir().Command1.Press(); });
    win32test::RunDialog([](HWND) { installer::InstSuccess().cmdOK.Press(); });
    EXPECT_EQ(Run([&] { form.Command1.Press(); }), 0);
    EXPECT_TRUE(Exists("C:\\Apps\\Velquin\\Velquin.exe"));
    EXPECT_TRUE(installer::InstSuccess().FinishStarted);
}

TEST_F(ClassicInstallTest, NoInCreateDirReturnsToTheForm) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    ASSERT_EQ(Start(""), std::nullopt);
    installer::InstallForm& form = installer::InstallFormObject();
    form.Text1.SetText("C:\\Apps\\Velquin");
    win32test::RunDialog([](HWND) { installer::CreateDir().Command2.Press(); });
    EXPECT_EQ(Run([&] { form.Command1.Press(); }), std::nullopt);
    EXPECT_FALSE(installer::Install.DoingTheInstall);
    // The upper level C:\Apps is checked, so a partly made path would fail the test too.
    EXPECT_FALSE(Exists("C:\\Apps"));
}

TEST_F(ClassicInstallTest, CancelAndTheCloseBoxEndWith22) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    ASSERT_EQ(Start(""), std::nullopt);
    EXPECT_EQ(Run([] { installer::InstallFormObject().Command2.Press(); }), 22);
    // The first ending closed the run, so the close box needs a fresh start.
    ASSERT_EQ(Start(""), std::nullopt);
    EXPECT_EQ(Run([] { SendMessage(installer::InstallFormObject().hWnd(), WM_CLOSE, 0, 0); }), 22);
}

// The answer given in the disclaimer and the exit code that must follow from it.
struct DisclaimerAnswerCase {
    const char* name;
    bool install;
    int code;
};

class ClassicDisclaimerTest : public ClassicInstallTest, public ::testing::WithParamInterface<DisclaimerAnswerCase> {};

TEST_P(ClassicDisclaimerTest, TheDisclaimerComesBeforeAnythingIsInstalled) {
    WriteDefinition({ProgramWithoutUninstaller(),
                     {"GUI", {"GUITYPE:CLASSIC"}},
                     {"DISCLAIMER", {"Use at your own risk."}},
                     kInstallVelquin});
    ASSERT_EQ(Start(""), std::nullopt);
    const std::string folder = installer::InstallFormObject().Text1.Text();
    // Starts as true, so the test fails if the dialog does not open and the check inside it does
    // not run.
    bool folderBefore = true;
    win32test::RunDialog([&](HWND dlg) {
        folderBefore = Exists(folder);
        EXPECT_EQ(win32test::Text(installer::Disclaimer().lblDisclaimer.hWnd()), "Use at your own risk.\r\n");
        EXPECT_TRUE(IsWindowVisible(dlg));
        if (GetParam().install)
            installer::Disclaimer().cmdInstall.Press();
        else
            installer::Disclaimer().cmdCancel.Press();
    });
    // Queued for both answers; after Cancel the success form does not open and this one stays
    // unused.
    win32test::RunDialog([](HWND) { installer::InstSuccess().cmdOK.Press(); });
    EXPECT_EQ(Run([] { installer::InstallFormObject().Command1.Press(); }), GetParam().code);
    EXPECT_FALSE(folderBefore);
    // The program file must exist exactly when the answer was Install.
    EXPECT_EQ(Exists(folder + "\\Velquin.exe"), GetParam().install);
}

INSTANTIATE_TEST_SUITE_P(Disclaimer, ClassicDisclaimerTest,
                         ::testing::Values(DisclaimerAnswerCase{"Install", true, 0},
                                           DisclaimerAnswerCase{"Cancel", false, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassicInstallTest, TheMinimumDisplayFollowsTheRunsLengthOnVirtualTime) {
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    ASSERT_EQ(Start(""), std::nullopt);
    // The waiting window's minimum time is tested with animation on, so the flag is cleared after
    // Start and before the press.
    installer::Setup.AnimationOff = false;  // as with a working animation helper
    win32test::RunDialog([](HWND) { installer::InstSuccess().cmdOK.Press(); });
    const std::int64_t before = win32::NowMillis();
    EXPECT_EQ(Run([] { installer::InstallFormObject().Command1.Press(); }), 0);
    // Time is virtual, so the 4000 ms are counted on the emulated clock and not waited for in full
    // by the test.
    EXPECT_GE(win32::NowMillis() - before, 4000) << "a fast run keeps the waiting window 4 s more";
    // The silent run below installs to the default folder again, so that folder has to be gone
    // first.
    std::filesystem::remove_all(machine_.Host(installer::Install.ProgramPath));
    const std::int64_t silent = win32::NowMillis();
    EXPECT_EQ(Start("/SILENT"), 0);
    EXPECT_LT(win32::NowMillis() - silent, 1000) << "a silent run never waits";
}

TEST_F(ClassicInstallTest, TheClassicFormIsSavedForALook) {
    // Real fonts are installed before the form is created, so its text is rendered with them in
    // the saved image, and are removed at the end so that later tests do not run with them.
    ASSERT_TRUE(present::InstallRealFonts());
    WriteDefinition({ProgramWithoutUninstaller(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstallVelquin});
    ASSERT_EQ(Start(""), std::nullopt);
    const HWND hwnd = installer::InstallFormObject().hWnd();
    // Paints the window at once, since no message loop runs before the image is taken.
    UpdateWindow(hwnd);
    EXPECT_TRUE(present::SavePng(present::RenderWindow(hwnd), fenlo_test::ImagePath("classic_form.png")));
    present::UninstallRealFonts();
}

}  // namespace
