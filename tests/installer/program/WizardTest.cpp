// The install wizard as a user goes through it: the folder page and its folder rules,
// the information page, the run with its minimum display, the finish page, and a run
// that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "MachineSnapshot.h"
#include "WizardFixture.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbError.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/UninstallEntry.h"
#include "installer/ui/CreateDir.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/InstallForm.h"
#include "win32/Clock.h"
#include "win32/Input.h"
#include "win32/Processes.h"
#include "win32/Restart.h"
#include "win32/SystemProfile.h"

namespace {

using installertest::SectionLines;

// Takes the wizard from its start to its exit code by clicking its controls, and checks pages,
// captions, files and recorded state on the way. StartWizard and Click return an empty optional
// while the installer goes on, and the exit code once it has ended. Clicking Next can carry out
// the whole install before Click returns, so dialog answers and step line observers have to be
// registered before that click. An observer can also throw, which is how the last tests make a run
// fail halfway.
class WizardTest : public installertest::WizardFixture {};

TEST_F(WizardTest, TheFolderPageOffersTheDefaultFolderAndTheLinkBoxes) {
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_TRUE(IsWindowVisible(wizard.hWnd()));
    EXPECT_FALSE(installer::FadeWelcome().Loaded()) << "the first activation unloads the start form";
    EXPECT_FALSE(IsWindowVisible(installer::InstallFormObject().hWnd()));
    EXPECT_EQ(win32test::Text(wizard.hWnd()), "Velquin 1.62 Install");
    EXPECT_EQ(wizard.lblMainTitle.Caption(), "Welcome to the install wizard for Velquin 1.62");
    const std::string folder = installer::StartChecks.ProgramFilesFolder + "\\Velquin 1.62";
    EXPECT_EQ(wizard.lblInstallPath.Caption(), folder);
    EXPECT_EQ(wizard.RealCaption, folder);
    // Programs and Desktop by default, Start Menu not: two boxes, moved down 200.
    EXPECT_TRUE(Shows(wizard.chkPrograms));
    EXPECT_FALSE(Shows(wizard.chkStartMenu));
    EXPECT_TRUE(Shows(wizard.chkDesktop));
    EXPECT_EQ(wizard.chkPrograms.Top(), 3320);
    EXPECT_EQ(wizard.chkDesktop.Top(), 3800);
    EXPECT_TRUE(Shows(wizard.cmdGoNext));
    EXPECT_TRUE(Shows(wizard.cmdGoEnd));
    // Cancel stands at 5880 while Back is hidden; on the information page, where Back is shown, it
    // moves to 4680.
    EXPECT_EQ(wizard.cmdGoEnd.Left(), 5880);
    EXPECT_FALSE(Shows(wizard.cmdGoBack));
    EXPECT_EQ(installer::Setup.HIRESOLUTIONSCALE, 0) << "an 800-pixel screen gets the design layout";
    EXPECT_TRUE(installer::RunState.WizardPresent);
}

// The folder rules: what Next does with the folder chosen through Change....
struct FolderCase {
    const char* name;
    // A function and not a string, because the Program Files folder is looked up in StartChecks:
    // the table is built before the wizard starts, and the test calls this afterwards.
    std::function<std::string()> chosen;  // empty: the default folder is kept
    std::vector<std::string> existing;    // folders made before the start
    std::optional<bool> createAnswer;     // CreateDir's Yes or No; none: never asked
    std::optional<int> afterNext;         // the exit code of Next; none: the wizard stays
    // The folder expected in Install.ProgramPath; when empty, the test ends after checking the
    // recorded folders.
    std::function<std::string()> programPath;
    std::vector<std::string> recorded;  // CreatedProgramFolders
};

std::string ProgramFiles() { return installer::StartChecks.ProgramFilesFolder; }

// EnumProcesses reports bytes, not entries: three processes fill 12 bytes, and 12 / 4 gives 3. The
// array limits the count to 256.
std::size_t RunningProcesses() {
    DWORD ids[256] = {};
    DWORD bytes = 0;
    EnumProcesses(ids, sizeof ids, &bytes);
    return bytes / sizeof(DWORD);
}

class WizardFolderTest : public installertest::WizardFixture, public ::testing::WithParamInterface<FolderCase> {};

// One body serves every rule. It leaves early where a case has no program path, where the
// installer has ended, or where the user said No; the remaining cases go on to the finish page and
// look for the installed program.
TEST_P(WizardFolderTest, NextAppliesTheFolderRules) {
    const FolderCase& c = GetParam();
    WriteWizardDefinition();
    // Writing a file is what makes the folder. It is not called Velquin.exe, because a program
    // file already there would start the wizard over.
    for (const std::string& folder : c.existing) machine_.WriteFile(folder + "\\keep.txt", "");
    ASSERT_EQ(StartWizard(), std::nullopt);
    if (c.chosen) {
        ASSERT_EQ(ChooseFolder(c.chosen()), std::nullopt);
    }
    // Registered before Next is clicked, as CreateDir opens and has to be answered inside that
    // click. Command1 is Yes and Command2 is No.
    if (c.createAnswer)
        win32test::RunDialog([answer = *c.createAnswer](HWND) {
            (answer ? installer::CreateDir().Command1 : installer::CreateDir().Command2).Press();
        });
    EXPECT_EQ(Click(Wizard().cmdGoNext), c.afterNext);
    const auto dialogs = win32test::Dialogs();
    // Picks out CreateDir by its caption, so another dialog shown in the same test does not count
    // as the question.
    const auto asked = std::count_if(dialogs.begin(), dialogs.end(), [](const auto& shown) {
        return shown.request.caption == installer::UiText(installer::UI_TEXT_CREATE_FOLDER_CAPTION);
    });
    EXPECT_EQ(asked, c.createAnswer ? 1 : 0) << "CreateDir asked or not";
    EXPECT_EQ(installer::InstallRecords.CreatedProgramFolders, c.recorded);
    if (!c.programPath) return;
    EXPECT_EQ(installer::Install.ProgramPath, c.programPath());
    if (c.afterNext) return;
    // True only for an answer of No: an optional without a value does not equal false, so cases
    // that are never asked go on to the finish page.
    if (c.createAnswer == false) {
        EXPECT_TRUE(OnFolderPage());
        EXPECT_FALSE(Exists(c.programPath()));
        return;
    }
    ASSERT_TRUE(OnFinishPage());
    EXPECT_EQ(Click(Wizard().cmdFinish), 0);
    EXPECT_TRUE(Exists(c.programPath() + "\\Velquin.exe"));
}

// With three levels missing, one Yes makes them all. The record then lists the levels above the
// program folder, the deepest first: C:\Tools\Fenlo, then C:\Tools, but not C:\Tools\Fenlo\Velquin
// itself. Removing them in that order empties each folder before its parent. Bare Program Files
// gets "\Velquin 1.62" added and is not recorded. On the missing drive Q: the question is still
// asked and answered with Yes before the installer ends with 28.
INSTANTIATE_TEST_SUITE_P(
    Rules, WizardFolderTest,
    ::testing::Values(FolderCase{"DefaultFolderIsMadeWithoutAsking",
                                 {},
                                 {},
                                 std::nullopt,
                                 std::nullopt,
                                 [] { return ProgramFiles() + "\\Velquin 1.62"; },
                                 {}},
                      FolderCase{"TrailingBackslashIsDropped",
                                 [] { return std::string("C:\\Apps\\Velquin\\"); },
                                 {"C:\\Apps\\Velquin"},
                                 std::nullopt,
                                 std::nullopt,
                                 [] { return std::string("C:\\Apps\\Velquin"); },
                                 {}},
                      FolderCase{"BareProgramFilesGetsTheProgramsFolder",
                                 [] { return ProgramFiles(); },
                                 {},
                                 std::nullopt,
                                 std::nullopt,
                                 [] { return ProgramFiles() + "\\Velquin 1.62"; },
                                 {}},
                      FolderCase{"ThreeMissingLevelsAfterOneYes",
                                 [] { return std::string("C:\\Tools\\Fenlo\\Velquin"); },
                                 {},
                                 true,
                                 std::nullopt,
                                 [] { return std::string("C:\\Tools\\Fenlo\\Velquin"); },
                                 {"C:\\Tools\\Fenlo", "C:\\Tools"}},
                      FolderCase{"NoToCreatingReturnsToTheFolderPage",
                                 [] { return std::string("C:\\Tools\\Velquin"); },
                                 {},
                                 false,
                                 std::nullopt,
                                 [] { return std::string("C:\\Tools\\Velquin"); },
                                 {}},
                      FolderCase{
                          "AMissingDriveFailsWith28", [] { return std::string("Q:\\Velquin"); }, {}, true, 28, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, FilesAlreadyInTheFolderStartTheWizardOverWithCancelOffered) {
    WriteWizardDefinition();
    // A program file in the chosen folder is what sends the wizard back; its content "older" shows
    // later that nothing was copied over it.
    machine_.WriteFile("C:\\Apps\\Velquin\\Velquin.exe", "older");
    ASSERT_EQ(StartWizard(), std::nullopt);
    ASSERT_EQ(ChooseFolder("C:\\Apps\\Velquin"), std::nullopt);
    EXPECT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
    // Nothing has ended: the install into the next folder ends with its own code.
    EXPECT_EQ(installer::Globals.ExitCode, 0);
    EXPECT_TRUE(OnFolderPage());
    EXPECT_TRUE(Shows(Wizard().cmdGoEnd)) << "the user can still leave";
    EXPECT_TRUE(installer::InstallFormObject().Loaded());
    EXPECT_EQ(machine_.ReadFile("C:\\Apps\\Velquin\\Velquin.exe"), "older");
    // Leaving through Cancel has a code of its own, 22, which also shows that the wizard started
    // over still answers its buttons.
    EXPECT_EQ(Click(Wizard().cmdGoEnd), 22);
}

TEST_F(WizardTest, TheEnglishWizardSaysSoWhileTheRunMakesARestorePoint) {
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    std::string title;
    // Starts as true, and the title starts empty, so the test fails if the restore point's line
    // never comes.
    bool barsShown = true;
    installer::SetStepLineObserver([&](const std::string& line) {
        // rfind with position 0 can match at the start of the line only, which makes this a test
        // for a prefix.
        if (line.rfind(" - Restore Point created", 0) != 0) return;
        title = Wizard().lblMainTitle.Caption();
        barsShown = Wizard().picProgress0.Visible() || Wizard().NewProgressBar.Visible();
    });
    EXPECT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
    // An empty function takes the observer away before the locals it refers to are gone.
    installer::SetStepLineObserver({});
    EXPECT_EQ(title, "Please wait...\r\nCreating a restore point.");
    EXPECT_FALSE(barsShown) << "hidden while the restore point is made";
    EXPECT_TRUE(OnFinishPage());
}

TEST_F(WizardTest, WithoutAnAnimationControlTheRunShowsItsProgress) {
    // Asks for the animation and switches the progress bar off; the checks at the end find both
    // settings turned round, so the run still has something to show.
    WriteWizardDefinition({}, {}, {"SHOWANIMATION:1", "SHOWPROGRESSBAR:0"});
    // What the animation helper leaves: the start-up keeps the animation on.
    for (const char* system : {"C:\\Windows\\System32", "C:\\Windows\\SysWOW64"})
        machine_.WriteFile(std::string(system) + "\\Gif89.dll", "");
    machine_.WriteFile("C:\\Users\\User\\AppData\\Local\\Temp\\QORMTEMP.GIF", "GIF89a");
    ASSERT_EQ(StartWizard(), std::nullopt);
    EXPECT_TRUE(installer::Setup.AnimationOff);
    EXPECT_TRUE(installer::Setup.SHOWPROGRESSBAR);
}

TEST_F(WizardTest, AnUpgradeMayNotInstallIntoTheFolderOfTheVersionItKeeps) {
    // UPGRADELEAVEOLD:1 keeps the old version installed, so its folder has to stay out of bounds
    // for the new one.
    WriteWizardDefinition({}, {"TYPE:APPWITHUPGRADE", "UPGRADETHIS:Velquin 1.5", "UPGRADELEAVEOLD:1"});
    InstallOldVersion();

    ASSERT_EQ(StartWizard(), std::nullopt);
    EXPECT_EQ(Wizard().lblMainInstructions.Caption(),
              "This wizard found Velquin 1.5 on your computer. It will be upgraded and located in:");
    ASSERT_EQ(ChooseFolder("C:\\Apps\\Velquin"), std::nullopt);
    // The refusal does not end the installer: Click returns no code and the folder page is there
    // again.
    EXPECT_EQ(Click(Wizard().cmdGoNext), std::nullopt) << "the user chooses again";
    EXPECT_EQ(installer::Install.TheCaptionLine, installer::UiText(installer::UI_TEXT_FOLDER_HOLDS_OLD_VERSION));
    EXPECT_TRUE(OnFolderPage());
    EXPECT_FALSE(Exists("C:\\Apps\\Velquin\\Velquin.exe"));
    // Without a user to choose again the installer ends.
    EXPECT_EQ(StartWizard("/SILENT /D=C:\\Apps\\Velquin"), 27);
    EXPECT_FALSE(Exists("C:\\Apps\\Velquin\\Velquin.exe"));
}

TEST_F(WizardTest, ABlankPathInTheBrowserIsRefusedAndTheFolderStays) {
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    // A first choice that differs from the default folder shows that the refused one leaves the
    // last choice in place and does not bring the default back.
    ASSERT_EQ(ChooseFolder("C:\\Apps"), std::nullopt);
    EXPECT_EQ(Wizard().RealCaption, "C:\\Apps");
    ASSERT_EQ(ChooseFolder("   "), std::nullopt);
    EXPECT_EQ(installer::Install.TheCaptionLine, "You must select a folder.");
    // The chosen folder is held both in RealCaption and in the label, and the refusal must change
    // neither.
    EXPECT_EQ(Wizard().RealCaption, "C:\\Apps");
    EXPECT_EQ(Wizard().lblInstallPath.Caption(), "C:\\Apps");
}

TEST_F(WizardTest, TheInformationPageHoldsNextUntilTheUserAgrees) {
    WriteWizardDefinition({{"DISCLAIMER", {"Use at your own risk."}}});
    ASSERT_EQ(StartWizard(), std::nullopt);
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_EQ(Click(wizard.cmdGoNext), std::nullopt);
    EXPECT_EQ(wizard.WhichScreen, 2);
    EXPECT_EQ(wizard.lblMainTitle.Caption(), "Velquin 1.62 Information");
    EXPECT_TRUE(Shows(wizard.txtInfoText));
    // A line typed in the DISCLAIMER section is shown with a line break added.
    EXPECT_EQ(wizard.txtInfoText.Text(), "Use at your own risk.\r\n");
    EXPECT_FALSE(Shows(wizard.lblInstallPath));
    EXPECT_TRUE(Shows(wizard.cmdGoBack));
    EXPECT_EQ(wizard.cmdGoEnd.Left(), 4680);
    EXPECT_EQ(wizard.InfoDisagree.Value(), 1);
    // Asks the window and not NextLocked, because the lock and the look of the button are two
    // things that have to change together.
    const auto nextLooksEnabled = [&] { return IsWindowEnabled(wizard.cmdGoNext.hWnd()) != FALSE; };
    EXPECT_FALSE(nextLooksEnabled()) << "a locked Next is drawn disabled";

    EXPECT_EQ(Click(wizard.cmdGoNext), std::nullopt);
    EXPECT_EQ(wizard.WhichScreen, 2) << "Next does nothing before the agreement";
    // A click that does nothing and a click that runs the install both return no code, so the page
    // and this flag have to tell them apart.
    EXPECT_FALSE(installer::Install.DoingTheInstall);
    ASSERT_EQ(Click(wizard.InfoAgree), std::nullopt);
    EXPECT_FALSE(wizard.NextLocked);
    EXPECT_TRUE(nextLooksEnabled());
    // Locks a Next that was already unlocked, which the page's opening state alone would not
    // cover.
    ASSERT_EQ(Click(wizard.InfoDisagree), std::nullopt);
    EXPECT_TRUE(wizard.NextLocked) << "choosing not to agree locks it again";
    EXPECT_FALSE(nextLooksEnabled());
    EXPECT_EQ(Click(wizard.cmdGoNext), std::nullopt);
    EXPECT_EQ(wizard.WhichScreen, 2);

    ASSERT_EQ(Click(wizard.InfoAgree), std::nullopt);
    // From the information page Next runs the whole install, so the finish page is up when Click
    // returns.
    ASSERT_EQ(Click(wizard.cmdGoNext), std::nullopt);
    ASSERT_TRUE(OnFinishPage());
    EXPECT_EQ(wizard.lblMainTitle.Caption(), "Velquin 1.62 has been successfully installed on your computer!");
    EXPECT_EQ(Click(wizard.cmdFinish), 0);
    EXPECT_TRUE(Exists(ProgramFiles() + "\\Velquin 1.62\\Velquin.exe"));
}

TEST_F(WizardTest, BackReturnsToTheFolderPageWithTheAgreementTakenBack) {
    WriteWizardDefinition({{"DISCLAIMER", {"Use at your own risk."}}});
    ASSERT_EQ(StartWizard(), std::nullopt);
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_EQ(Click(wizard.cmdGoNext), std::nullopt);
    // Agreeing first makes the checks after Back mean something: Disagree is selected when the
    // page opens anyway.
    ASSERT_EQ(Click(wizard.InfoAgree), std::nullopt);
    ASSERT_EQ(Click(wizard.cmdGoBack), std::nullopt);
    EXPECT_TRUE(OnFolderPage());
    EXPECT_EQ(wizard.InfoDisagree.Value(), 1);
    EXPECT_EQ(wizard.InfoAgree.Value(), 0);
    EXPECT_FALSE(Shows(wizard.txtInfoText));
    EXPECT_FALSE(Shows(wizard.cmdGoBack));
    EXPECT_EQ(wizard.cmdGoEnd.Left(), 5880);
    ASSERT_EQ(Click(wizard.cmdGoNext), std::nullopt);
    EXPECT_EQ(wizard.WhichScreen, 2);
    // The second visit has to start locked again, or an agreement that was taken back would still
    // count.
    EXPECT_TRUE(wizard.NextLocked);
}

// Information files: the language's or the default one, its first two bytes skipped;
// one that is missing or too short to read ends the installer with 26.
struct InformationFileCase {
    const char* name;
    // Names the language, or DEFAULT, and after <USE> the file to show in place of typed text.
    std::string line;                     // the DISCLAIMER section's line
    std::optional<std::string> contents;  // C:\Setup\licence.txt; none: missing
    std::optional<std::string> shown;     // none: the installer ends with 26
};

class WizardInformationFileTest : public installertest::WizardFixture,
                                  public ::testing::WithParamInterface<InformationFileCase> {};

TEST_P(WizardInformationFileTest, TheFileIsShownWithoutItsFirstTwoBytes) {
    const InformationFileCase& c = GetParam();
    WriteWizardDefinition({{"DISCLAIMER", {c.line}}});
    if (c.contents) machine_.WriteFile("C:\\Setup\\licence.txt", *c.contents);
    // The start succeeds even when the file is missing, since it is read when Next opens the
    // information page; that click returns the 26.
    ASSERT_EQ(StartWizard(), std::nullopt);
    const std::optional<int> code = Click(Wizard().cmdGoNext);
    if (!c.shown) {
        EXPECT_EQ(code, 26);
        return;
    }
    ASSERT_EQ(code, std::nullopt);
    EXPECT_EQ(Wizard().txtInfoText.Text(), *c.shown);
}

// Two bytes go whatever they are: "xyTerms" shows as "Terms". A file of exactly two bytes gives an
// empty page and is no error, while one of a single byte ends with 26. A backslash before the file
// name still means the setup folder.
INSTANTIATE_TEST_SUITE_P(
    Files, WizardInformationFileTest,
    ::testing::Values(InformationFileCase{"English", "ENGLISH<USE>licence.txt", "\xFF\xFELicence", "Licence"},
                      InformationFileCase{"DefaultForAnotherLanguage", "DEFAULT<USE>\\licence.txt", "xyTerms", "Terms"},
                      InformationFileCase{"OnlyTheMark", "ENGLISH<USE>licence.txt", "\xFF\xFE", ""},
                      InformationFileCase{"Missing", "ENGLISH<USE>licence.txt", std::nullopt, std::nullopt},
                      InformationFileCase{"TooShort", "ENGLISH<USE>licence.txt", "x", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, AShortRunIsHeldOnScreenOnTheMonotonicClockEvenAtMidnight) {
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    // The local time reads 23:59:58 when Next is clicked.
    win32::EditSystemProfile(
        [](win32::SystemProfile& p) { p.localTimeAtClockStart = 1767657598 - win32::NowMicros() / 1000000; });
    // Timed on the clock that the change of local time does not touch. Midnight comes two seconds
    // after the click, inside the three seconds the run is held, so a wait reckoned by the time of
    // day would go wrong here.
    const std::int64_t before = win32::NowMillis();
    ASSERT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
    const std::int64_t shown = win32::NowMillis() - before;
    // Under 1.5 s: 1 + 1 s, then 1 s after the last progress step.
    EXPECT_GE(shown, 3000);
    // The waits make up 3 s, which leaves the run itself less than one second.
    EXPECT_LT(shown, 4000);
    EXPECT_TRUE(OnFinishPage());
}

TEST_F(WizardTest, TheThemedBarFillsInStepsOfFiveAndStaysFull) {
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_EQ(wizard.OwnerDrawnBar(), nullptr) << "visual styles on Windows 7: the themed bar";
    // Twenty steps of five reach 100; the five steps after that must neither pass it nor start
    // again from 0.
    for (int i = 0; i < 25; ++i) wizard.UpdateProgBar();
    EXPECT_EQ(wizard.ThemedBar()->Value(), 100);
    EXPECT_EQ(wizard.lblNewProgPercent.Caption(), "100%");
    wizard.ResetProgBar(false);
    EXPECT_EQ(wizard.ThemedBar()->Value(), 0);
    EXPECT_EQ(wizard.lblNewProgPercent.Caption(), "0%");
}

TEST_F(WizardTest, TheOwnerDrawnBarRunsBackAndForth) {
    WriteWizardDefinition({}, {}, {"FORCEOLDPROGRESSBAR:1"});
    ASSERT_EQ(StartWizard(), std::nullopt);
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_NE(wizard.OwnerDrawnBar(), nullptr);
    std::vector<long> values;
    // Step 20 reaches 100 at index 19, then the bar turns round: step 21 gives 95 and step 23
    // gives 85.
    for (int i = 0; i < 23; ++i) {
        wizard.UpdateProgBar();
        values.push_back(wizard.OwnerDrawnBar()->Value());
    }
    EXPECT_EQ(values[19], 100);
    EXPECT_EQ(values[20], 95);
    EXPECT_EQ(values[22], 85);
    EXPECT_EQ(wizard.OwnerDrawnBar()->Text(), "85%");
    wizard.ResetProgBar(false);
    EXPECT_EQ(wizard.OwnerDrawnBar()->Value(), 0);
    EXPECT_EQ(wizard.OwnerDrawnBar()->Text(), "0%");
}

TEST_F(WizardTest, RebootOneAsksOnlyAboutTheRestart) {
    WriteWizardDefinition({{"MISCELLANEOUS", {"REBOOT:1", "OPENPROGRAM:<PROGRAMFOLDER>\\Velquin.exe"}}});
    // The first pass ticks the box, which puts the restart off; the second leaves it alone, so
    // Finish asks for one restart.
    for (const bool later : {true, false}) {
        ASSERT_EQ(StartWizard(), std::nullopt);
        installer::Wizard1Form& wizard = Wizard();
        ASSERT_EQ(Click(wizard.cmdGoNext), std::nullopt);
        ASSERT_TRUE(OnFinishPage());
        EXPECT_TRUE(Shows(wizard.lblRestart));
        EXPECT_TRUE(Shows(wizard.chkReboot));
        EXPECT_EQ(wizard.chkReboot.Value(), 0);
        // Hidden although the definition has an OPENPROGRAM line: with REBOOT:1 the page is about
        // the restart alone.
        EXPECT_FALSE(Shows(wizard.chkFinish));
        EXPECT_FALSE(Shows(wizard.chkReadme));
        // Requests add up over both passes, so the count before Finish is the one to compare with.
        const std::size_t restarts = win32::RestartRequests().size();
        if (later) {
            ASSERT_EQ(Click(wizard.chkReboot), std::nullopt);
        }
        EXPECT_EQ(Click(wizard.cmdFinish), 0) << "the wizard never reports 3010";
        EXPECT_EQ(win32::RestartRequests().size(), restarts + (later ? 0 : 1));
        // Takes the installed program away, or the second pass would find files in its folder and
        // start the wizard over.
        std::filesystem::remove_all(machine_.Host(installer::Install.ProgramPath));
    }
}

TEST_F(WizardTest, TheCloseBoxOnTheFinishPageEndsWithZeroAndStartsNothing) {
    WriteWizardDefinition({{"MISCELLANEOUS", {"OPENPROGRAM:<PROGRAMFOLDER>\\Velquin.exe"}}});
    ASSERT_EQ(StartWizard(), std::nullopt);
    installer::Wizard1Form& wizard = Wizard();
    ASSERT_EQ(Click(wizard.cmdGoNext), std::nullopt);
    ASSERT_TRUE(OnFinishPage());
    EXPECT_TRUE(Shows(wizard.chkFinish));
    EXPECT_EQ(wizard.chkFinish.Caption(), "Open the Velquin program when you click OK");
    // Counted on the finish page, so the comparison covers just what closing it does.
    const std::size_t running = RunningProcesses();
    EXPECT_EQ(CloseBox(), 0);
    EXPECT_EQ(RunningProcesses(), running) << "neither the program nor the README";
}

TEST_F(WizardTest, AltF12BeforeTheRunKeepsTheLog) {
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    // The key brings up a message box, so its answer has to be waiting before the key is pressed.
    win32test::AnswerMessageBox(IDOK);
    win32test::PressKey(Wizard().hWnd(), VK_F12, MOD_ALT);
    EXPECT_TRUE(installer::Globals.ShowLogAtExit);
    ASSERT_EQ(Click(Wizard().cmdGoNext), std::nullopt);
    EXPECT_EQ(Click(Wizard().cmdFinish), 0);
    // Looked for after Finish has ended the installer, as the question is whether the log outlives
    // it.
    EXPECT_TRUE(Exists(installer::InstallLogFiles.LogFilePath));
}

// A run-time error inside the run: text 37, the critical-error block, the rollback, 28.
TEST_F(WizardTest, AFailedRunRollsBackAndEndsWith28) {
    WriteWizardDefinition();
    // Taken after the definition is written, so that the test's own files do not count as changes
    // made by the run.
    const win32test::MachineSnapshot before = win32test::MachineSnapshot::Take();
    ASSERT_EQ(StartWizard(), std::nullopt);
    bool raised = false;
    installer::SetStepLineObserver([&](const std::string& line) {
        // By this line the files are copied, so the rollback has something to undo. The flag makes
        // the error come once, even if a matching line should follow.
        if (!raised && line.rfind(" - END Copying Files", 0) == 0) {
            raised = true;
            throw installer::VbError{5, "Invalid procedure call or argument"};
        }
    });
    EXPECT_EQ(Click(Wizard().cmdGoNext), 28);
    installer::SetStepLineObserver(nullptr);
    ASSERT_TRUE(raised);
    EXPECT_EQ(installer::Install.TheCaptionLine, installer::UiText(installer::UI_TEXT_INSTALL_ERROR));
    std::vector<std::string> changed;
    // The log is left out because it records the failed run and is not part of what the rollback
    // undoes.
    for (const std::string& difference : before.Differences(win32test::MachineSnapshot::Take()))
        if (difference.find("Install Log-Velquin.txt") == std::string::npos) changed.push_back(difference);
    EXPECT_EQ(changed, std::vector<std::string>{}) << "the made program folder goes too";
}

TEST_F(WizardTest, AFailedRunTakesEveryMadeLevelAway) {
    WriteWizardDefinition();
    ASSERT_EQ(StartWizard(), std::nullopt);
    // Three levels are missing here, so the rollback has to remove the recorded parents as well as
    // the program folder.
    ASSERT_EQ(ChooseFolder("C:\\Tools\\Fenlo\\Velquin"), std::nullopt);
    win32test::RunDialog([](HWND) { installer::CreateDir().Command1.Press(); });
    installer::SetStepLineObserver([](const std::string& line) {
        // Fails at the same point as the test above, after the copying, when the folders hold
        // files.
        if (line.rfind(" - END Copying Files", 0) == 0)
            throw installer::VbError{5, "Invalid procedure call or argument"};
    });
    EXPECT_EQ(Click(Wizard().cmdGoNext), 28);
    installer::SetStepLineObserver(nullptr);
    EXPECT_FALSE(Exists("C:\\Tools")) << "the program folder and both levels above it";
}

}  // namespace
