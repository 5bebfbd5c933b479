// The installer's start: the start form's load on the test machine, its fade on
// virtual time, the dispatch, and the pure rules beside it.
#include "installer/ui/FadeWelcome.h"

#include <gtest/gtest.h>

#include "DefinitionBuilder.h"
#include "InstallerFixture.h"
#include "TestImages.h"
#include "installer/common/InstallLog.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/SilentInstall.h"
#include "installer/ui/InstallForm.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Clock.h"
#include "win32/Paint.h"
#include "win32/Registry.h"

namespace {

using installertest::SectionLines;

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class StartFormTest : public installertest::InstallerFixture {
protected:
    StartFormTest() {
        installer::ResetInstallRunState();
        installer::SetSilentInstallForms(
            {[this] { silentRuns_.push_back("patch"); }, [this] { silentRuns_.push_back("install"); }});
    }
    ~StartFormTest() override {
        installer::ResetInstallFormObject();
        installer::FadeWelcome().Unload();
        installer::SetSilentInstallForms({});
        installer::ResetInstallRunState();
    }

    void WriteDefinition(const std::vector<SectionLines>& sections) {
        std::string text;
        for (const std::string& line : installertest::Definition(sections)) text += line + "\r\n";
        machine_.WriteFile("C:\\Setup\\Qormset.dat", text);
        // A plain definition file is read beside its marker (else only from the resources).
        machine_.WriteFile("C:\\Setup\\bp-qormsetflag.dat", "");
    }

    // The start with these switches; nothing when the installer did not end.
    std::optional<int> Start(const std::string& switches) {
        installer::ResetInstallFormObject();  // one start per program run, from its program-start values
        installer::FadeWelcome().Unload();
        installer::ResetInstallerGlobals();
        installer::Setup = {};
        return Run([&] { installer::LoadStartForm("C:\\Setup\\Qormset.dat " + switches); });
    }

    std::vector<std::string> silentRuns_;
    win32::VirtualClock clock_;
};

SectionLines Program(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> lines = {"NAME:Velquin", "VERSION:1.62"};
    lines.insert(lines.end(), extra.begin(), extra.end());
    return {"PROGRAMINFO", lines};
}

const SectionLines kInstall{"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}};

TEST_F(StartFormTest, HelpSwitchShowsTheHelpBoxAndEndsWithoutReadingTheDefinition) {
    EXPECT_EQ(Start("/SILENT /?"), 0);
    const auto boxes = win32test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.caption, "Installer Command-Line Help");
    EXPECT_TRUE(Holds(boxes[0].request.text,
                      "This installer was created with Qorm Setup.\r\nPlease visit www.qormsetup.example for more "
                      "information.\r\n\r\nCommand-line switches:\r\n\r\n/PASSIVE - "));
    EXPECT_TRUE(Holds(boxes[0].request.text, "\r\n/DIAG - Create and show a diagnostic log"));
    EXPECT_EQ(installer::Setup.SettingsLineCount, 0);
}

TEST_F(StartFormTest, SplashFadesInElevenTicksThenDispatchesAfterThePause) {
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC", "SHOWWELCOME:1", "WELCOMEVERSION:1"}}, kInstall});
    ASSERT_EQ(Start(""), std::nullopt);
    installer::FadeWelcomeForm& form = installer::FadeWelcome();
    ASSERT_TRUE(form.Loaded());
    EXPECT_TRUE(IsWindowVisible(form.hWnd()));
    EXPECT_EQ(form.Label1.Caption(), "Velquin 1.62");
    EXPECT_EQ(form.Label2.Caption(), "Welcome to");
    EXPECT_TRUE(form.Timer1.Enabled());
    win32test::Advance(1000);
    EXPECT_TRUE(form.Timer1.Enabled());
    win32test::Advance(100);
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(form.BackColor(), RGB(96, 158, 237));
    EXPECT_FALSE(form.AFormLoaded);
    win32test::Advance(1499);
    EXPECT_FALSE(form.AFormLoaded);
    win32test::Advance(1);
    EXPECT_TRUE(form.AFormLoaded);
    EXPECT_FALSE(form.DispatchPending());
    EXPECT_FALSE(IsWindowVisible(form.hWnd()));
}

TEST_F(StartFormTest, WithoutTheWelcomeTheDispatchComesAtOnceAndHidesTheForm) {
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstall});
    ASSERT_EQ(Start(""), std::nullopt);
    EXPECT_TRUE(installer::FadeWelcome().AFormLoaded);
    EXPECT_FALSE(IsWindowVisible(installer::FadeWelcome().hWnd()));
    EXPECT_FALSE(installer::FadeWelcome().DispatchPending());
}

TEST_F(StartFormTest, SilentStartsTheClassicFormsInstallNowAndNeverShowsTheSplash) {
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC", "SHOWWELCOME:1"}}, kInstall});
    ASSERT_EQ(Start("/SILENT"), std::nullopt);
    EXPECT_EQ(silentRuns_, std::vector<std::string>{"install"});
    EXPECT_FALSE(IsWindowVisible(installer::FadeWelcome().hWnd()));
}

TEST_F(StartFormTest, SilentPatchPressesThePatchFormsNext) {
    WriteDefinition({Program({"TYPE:PATCH", "PATCHTHIS:Velquin 1.5"}), {"GUI", {"GUITYPE:CLASSIC"}}, kInstall});
    ASSERT_EQ(Start("/PASSIVE"), std::nullopt);
    EXPECT_EQ(silentRuns_, std::vector<std::string>{"patch"});
}

TEST_F(StartFormTest, UpgradeOnlyWithoutAnEarlierVersionEndsWith20) {
    WriteDefinition({Program({"TYPE:UPGRADEONLY", "UPGRADETHIS:Velquin 1.5"}), {"GUI", {"GUITYPE:CLASSIC"}}, kInstall});
    EXPECT_EQ(Start("/SILENT"), 20);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(Holds(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
                      "No previous installation could be found to upgrade."));
    EXPECT_TRUE(silentRuns_.empty());

    ForgetNotices();
    EXPECT_EQ(Start(""), 20);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Holds(Notices()[0], "Error: No previous installation could be found to upgrade."));
}

TEST_F(StartFormTest, DiagnosticRunWritesItsLogAndEnds) {
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstall});
    EXPECT_EQ(Start("/diag"), 0);
    const std::string log = machine_.ReadFile(installer::InstallLogFiles.LogFilePath);
    EXPECT_TRUE(Holds(log,
                      "INSTALLATION LOG FILE FOR Velquin 1.62\r\n(Created by Qorm Setup v2.0)\r\n"
                      "***DIAGNOSTIC MODE***\r\n"))
        << log;
    EXPECT_TRUE(Holds(log, "END DIAGNOSTIC MODE LOG FILE\r\n"));
}

TEST_F(StartFormTest, DiagnosticSwitchWithAnotherIsAnOrdinaryStart) {
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC"}}, kInstall});
    EXPECT_EQ(Start("/DIAG /SILENT"), std::nullopt);
    EXPECT_EQ(silentRuns_, std::vector<std::string>{"install"});
}

TEST_F(StartFormTest, StartMessageShowsBeforeTheDispatchOnlyInteractively) {
    WriteDefinition(
        {Program(), {"GUI", {"GUITYPE:CLASSIC", "MSGONSTARTUP:", "Read this first.", "/ENDMSGONSTARTUP"}}, kInstall});
    ASSERT_EQ(Start("/SILENT"), std::nullopt);
    EXPECT_TRUE(Notices().empty());
    ASSERT_EQ(Start(""), std::nullopt);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Holds(Notices()[0], "Read this first."));
}

TEST_F(StartFormTest, AnimationWithoutAWorkingHelperIsSwitchedOff) {
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC", "SHOWANIMATION:1"}}, kInstall});
    ASSERT_EQ(Start(""), std::nullopt);
    EXPECT_TRUE(installer::Setup.AnimationOff);
    EXPECT_TRUE(installer::Globals.AnimationUnavailable);
}

TEST_F(StartFormTest, SplashDrawsTheFadedBackgroundTheFrameAndYellowText) {
    ASSERT_TRUE(present::InstallRealFonts());
    WriteDefinition({Program(), {"GUI", {"GUITYPE:CLASSIC", "SHOWWELCOME:1"}}, kInstall});
    ASSERT_EQ(Start(""), std::nullopt);
    win32test::Advance(1100);
    const HWND hwnd = installer::FadeWelcome().hWnd();
    UpdateWindow(hwnd);
    const win32::Canvas canvas = present::RenderWindow(hwnd);
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("fade_welcome.png")));
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 425);  // 6375 x 2655 twips
    EXPECT_EQ(client.bottom, 177);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    EXPECT_EQ(canvas.Pixel(dx + 1, dy + 1), RGB(0, 0, 0));  // Shape1's border
    EXPECT_EQ(canvas.Pixel(dx + client.right - 2, dy + client.bottom / 2), RGB(0, 0, 0)) << "along the right edge";
    EXPECT_EQ(canvas.Pixel(dx + client.right / 2, dy + client.bottom - 2), RGB(0, 0, 0)) << "along the bottom edge";
    EXPECT_EQ(canvas.Pixel(dx + 5, dy + 5), RGB(96, 158, 237));  // the faded background
    int yellow = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) yellow += canvas.Pixel(x, y) == RGB(255, 255, 0);
    EXPECT_GT(yellow, 200);
    present::UninstallRealFonts();
}

// ---- The rules beside the form -------------------------------------------------------

TEST(FadeStep, ReachesItsEndColourOnTheEleventhTick) {
    installer::FadeColour colour;
    int ticks = 0;
    while (!installer::FadeStep(colour) && ticks < 100) ++ticks;
    EXPECT_EQ(ticks + 1, 11);
    EXPECT_EQ(colour.red, 96);
    EXPECT_EQ(colour.green, 158);
    EXPECT_EQ(colour.blue, 237);
}

TEST(WelcomeFontSize, FollowsTheNamesLength) {
    const struct {
        std::size_t length;
        int base;
        float size;
    } cases[] = {{23, 100, 24}, {24, 100, 20}, {27, 100, 20}, {28, 100, 18},
                 {31, 100, 18}, {32, 100, 16}, {40, 800, 24}, {40, 1200, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(installer::WelcomeFontSize(c.length, c.base), c.size) << c.length << " " << c.base;
}

TEST(TitleFromDescription, KeepsAShortOwnNameOnly) {
    EXPECT_EQ(installer::TitleFromDescription("  Velquin Setup "), "Velquin Setup");
    EXPECT_EQ(installer::TitleFromDescription(std::string(39, 'x')), std::string(39, 'x'));
    EXPECT_EQ(installer::TitleFromDescription(std::string(40, 'x')), "Setup");
    EXPECT_EQ(installer::TitleFromDescription("qorm setup installer"), std::nullopt);
    EXPECT_EQ(installer::TitleFromDescription("   "), std::nullopt);
}

}  // namespace
