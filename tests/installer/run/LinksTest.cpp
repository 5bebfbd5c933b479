// The links step on the test machine: where each link goes, which links the user's
// choices suppress, what is recorded for the uninstall and how failures are reported.
#include "installer/run/Links.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/CreateFolder.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/VbError.h"
#include "installer/run/LinkLocations.h"
#include "win32/Security.h"
#include "win32/Shell.h"
#include "win32/SystemProfile.h"

namespace {

// Checks how the requested links become shortcut files. Most cases fill Setup.Links through
// AddLink(), call ProcessLinks() directly and then compare the files recorded for the uninstall,
// the log and the notices shown. Others cover the steps around it: CheckLinkLocations() decides
// between all users and one user, ApplyLinkLocationChoice() rewrites the locations, and
// AddPatchUninstallLink() adds a patch's own link before the links are processed. The last case
// takes a definition through a complete install.
const std::string kProgramExe = runtest::kProgram + "\\Velquin.exe";
const std::string kCommonPrograms = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
const std::string kCommonStartup = kCommonPrograms + "\\Startup";
const std::string kCommonDocuments = "C:\\Users\\Public\\Documents";

class LinksTest : public runtest::InstallRunFixture {
protected:
    // ProcessLinks() is called here without DoInstall(), so the constructor supplies what it needs
    // from a run: an existing target, the program's name and version, and an open install log.
    LinksTest() {
        machine_.WriteFile(kProgramExe, "program");
        installer::Setup.NAME = "Velquin";
        // The version carries its own leading space, so that name and version joined give the
        // group folder "Velquin 1.62".
        installer::Setup.VERSION = " 1.62";
        installer::OpenInstallLog({"Velquin", runtest::kSetup, runtest::kProgram});
    }
    ~LinksTest() override {
        // The observer is global and would outlast the case that set it; clearing it here also
        // covers a case that ends early.
        installer::SetStepLineObserver(nullptr);
        installer::CloseInstallLog();
    }

    static void AddLink(const std::string& target, const std::string& location, const std::string& name = "Velquin") {
        installer::LinkItem link;
        link.Target = target;
        link.Location = location;
        link.LinkName = name;
        if (target.rfind("www.", 0) != 0) {
            link.IconFile = target;
            link.IconIndex = "0";
        }
        link.WindowState = "5";
        installer::Setup.Links.push_back(link);
    }
    // Taken from the account the setup process runs as. The impersonation case changes the
    // logged-on account instead and therefore spells out its folder.
    static std::string Desktop() { return win32::GetSystemProfile().processUser.profileFolder + "\\Desktop"; }
    static const std::vector<std::string>& Recorded() { return installer::InstallRecords.ExtraUninstallFiles; }
};

// Where one link goes, or that none is made, by location and the user's choices.
struct PlaceCase {
    const char* name;
    const char* location;
    const char* linkFile;  // "" none; "~" stands for the logged-on user's desktop folder
    // By default both boxes are ticked and the desktop box is shown, so a case names only the
    // choices it is about, plus those before them in the order of the fields.
    bool desktopChecked = true;
    bool desktopVisible = true;
    bool programsChecked = true;
    const char* logLine = "";
};

// gtest appends this name to the test's name, so each one must be unique within the suite and made
// of letters and digits.
std::string PlaceCaseName(const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; }

class LinkPlaceTest : public LinksTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LinkPlaceTest, PutsTheLinkWhereItsLocationSays) {
    const PlaceCase& c = GetParam();
    // The choices are read while the links are processed, so they have to be set before
    // ProcessLinks() is called.
    installer::Install.DesktopLinkChecked = c.desktopChecked;
    installer::Install.ProgramsLinkChecked = c.programsChecked;
    installer::Setup.DESKTOPCHECKVISIBLE = c.desktopVisible;
    AddLink(kProgramExe, c.location);
    installer::ProcessLinks();
    std::string expected = c.linkFile;
    // The user's folder comes from the machine's profile and is known only at run time, so the
    // table writes "~\Velquin.lnk" and the mark is replaced by Desktop() here.
    if (!expected.empty() && expected[0] == '~') expected = Desktop() + expected.substr(1);
    if (expected.empty()) {
        EXPECT_TRUE(Recorded().empty());
    } else {
        EXPECT_EQ(Recorded(), std::vector<std::string>{expected});
        const auto link = win32::LoadShellLink(expected);
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->target, kProgramExe);
        // The link does not state a working directory; it is derived from the folder of the
        // target. The description is the link's name.
        EXPECT_EQ(link->workingDirectory, runtest::kProgram);
        EXPECT_EQ(link->description, "Velquin");
    }
    EXPECT_TRUE(runtest::Holds(Log(), c.logLine)) << Log();
    EXPECT_TRUE(Notices().empty()) << "no error for a choice the user made";
}

INSTANTIATE_TEST_SUITE_P(
    Locations, LinkPlaceTest,
    ::testing::Values(PlaceCase{"ProgramsAllGetsTheProgramGroup", "PROGRAMSALL",
                                "C:\\ProgramData\\Microsoft\\Windows\\Start "
                                "Menu\\Programs\\Velquin 1.62\\Velquin.lnk",
                                true, true, true, " - Folder does not exist so creating it: "},
                      PlaceCase{"ProgramsAllWithSubfolder", "ProgramsALL\\Fenlo\\",
                                "C:\\ProgramData\\Microsoft\\Windows\\Start "
                                "Menu\\Programs\\Fenlo\\Velquin.lnk"},
                      PlaceCase{"DesktopUserDirectly", "DESKTOPUSER", "~\\Velquin.lnk", true, true, true,
                                " - Link is for DesktopUser"},
                      PlaceCase{"DesktopUncheckedAndShownMakesNone", "DESKTOPUSER", "", false, true, true,
                                " - Link not created because the user chose not to allow links to this location"},
                      PlaceCase{"DesktopUncheckedButHiddenStillMade", "DESKTOPUSER", "~\\Velquin.lnk", false, false},
                      PlaceCase{"StartupAllNeverSuppressed", "STARTUPALL",
                                "C:\\ProgramData\\Microsoft\\Windows\\Start "
                                "Menu\\Programs\\Startup\\Velquin.lnk",
                                false, true, false, " - Link is for StartupALL"},
                      PlaceCase{"LaterKeywordWins", "DESKTOPUSER PROGRAMSALL\\Tools",
                                "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tools\\Velquin.lnk", true,
                                true, true, " - Link is for ProgramsALL"},
                      PlaceCase{"PlainFolderUnderStartMenuProgramsFollowsTheProgramsBox",
                                "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Fenlo",
                                "", true, true, false, " - Link not created because the user chose not to allow links"},
                      PlaceCase{"PlainFolder", "C:\\Tools\\", "C:\\Tools\\Velquin.lnk", true, true, true,
                                " - Link is for non-predefined/<&Hx> location"}),
    PlaceCaseName);

TEST_F(LinksTest, AWebLinkWithoutIconIsAUrlFileWithTwoLines) {
    AddLink("www.fenlo.example/velquin", "C:\\Tools", "Fenlo");
    // Cleared first, so that the check at the end proves it was the step that asked for the shell
    // update.
    installer::Setup.FORCESHELLUPDATE = false;
    installer::ProcessLinks();
    // The address is written exactly as given, with no scheme put in front, and both lines end
    // with a carriage return and line feed.
    EXPECT_EQ(machine_.ReadFile("C:\\Tools\\Fenlo.url"), "[InternetShortcut]\r\nURL=www.fenlo.example/velquin\r\n");
    EXPECT_EQ(Recorded(), std::vector<std::string>{"C:\\Tools\\Fenlo.url"});
    EXPECT_TRUE(installer::Setup.FORCESHELLUPDATE);
}

// A link of the same name is someone else's: it stays as it was, the user hears of it,
// and the uninstall does not take it away.
TEST_F(LinksTest, AnExistingLinkIsNeitherReplacedNorRecorded) {
    machine_.WriteFile("C:\\Tools\\Velquin.lnk", "theirs");
    AddLink(kProgramExe, "C:\\Tools");
    // A second link to the same folder shows that the clash costs one link and not the rest of the
    // step.
    AddLink(kProgramExe, "C:\\Tools", "Second");
    installer::ProcessLinks();
    EXPECT_EQ(machine_.ReadFile("C:\\Tools\\Velquin.lnk"), "theirs");
    EXPECT_EQ(Recorded(), std::vector<std::string>{"C:\\Tools\\Second.lnk"});
    EXPECT_TRUE(runtest::Holds(Log(), " - Link cannot be created because a link with the same name already exists"));
    EXPECT_EQ(Notices(), std::vector<std::string>{"Setup error: One or more of the links could not be created."});
}

// Three links fail, each for its own reason, and the good one comes last to prove that the step
// carries on past them. The log explains each failure, but the user sees a single notice.
TEST_F(LinksTest, FailuresAreCountedOnceAndTheRestAreMade) {
    // An empty uninstaller file name is how the step recognises that uninstall support is off, so
    // there is nothing for the first link to point to.
    installer::Setup.UninstallerFileName.clear();
    AddLink("<UNINSTALLPROGRAM>", "C:\\Tools", "Uninstall");
    AddLink(runtest::kProgram + "\\Missing.exe", "C:\\Tools", "Missing");
    AddLink(kProgramExe, "PROGRAMSALL<FOLDERNOTFOUND>", "NoFolder");
    AddLink(kProgramExe, "C:\\Tools");
    installer::ProcessLinks();
    EXPECT_EQ(Recorded(), std::vector<std::string>{"C:\\Tools\\Velquin.lnk"});
    const std::string log = Log();
    EXPECT_TRUE(runtest::Holds(log, " - Uninstall support is not enabled so we can't create this link"));
    EXPECT_TRUE(runtest::Holds(log, " - ERROR: Link path is not valid - link not created"));
    EXPECT_TRUE(runtest::Holds(log, "location couldn't be located on this computer"));
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(LinksTest, TheUninstallerLinkStartsTheUninstallerWithItsDataFile) {
    installer::Setup.UninstallerFileName = "Uninstall-Velquin.exe";
    // The marker in the link is replaced by this path, which must exist on disk as any link target
    // must. The data file is only passed on as the argument and is not created here.
    installer::RunState.UninstallerPath = runtest::kProgram + "\\Uninstall-Velquin.exe";
    installer::RunState.UninstallDataFile = runtest::kProgram + "\\Qormun.dat";
    machine_.WriteFile(installer::RunState.UninstallerPath, "uninstaller");
    AddLink("<UNINSTALLPROGRAM>", "C:\\Tools", "Uninstall");
    installer::Setup.Links[0].IconFile = "<UNINSTALLPROGRAM>";
    installer::Setup.Links[0].WindowState = "3";
    installer::ProcessLinks();
    const auto link = win32::LoadShellLink("C:\\Tools\\Uninstall.lnk");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->target, installer::RunState.UninstallerPath);
    EXPECT_EQ(link->arguments, installer::RunState.UninstallDataFile);
    EXPECT_EQ(link->iconPath, installer::RunState.UninstallerPath);
    // The window state of a link is not the shell's show command: "3" in the link has to arrive as
    // 5.
    EXPECT_EQ(link->showCommand, 5);
}

// A run-time error stops the step: the remaining links are not made, the run goes on.
TEST_F(LinksTest, ARunTimeErrorSuspendsTheRemainingLinks) {
    AddLink(kProgramExe, "C:\\Tools", "First");
    AddLink(kProgramExe, "C:\\Tools", "Second");
    // The observer sees each line the step logs. Throwing at the success line raises the error
    // inside the step, right after the first link was made and before the second is begun.
    installer::SetStepLineObserver([](const std::string& line) {
        if (line == " - Link created successfully") throw installer::VbError(5, "Invalid procedure call");
    });
    installer::ProcessLinks();
    installer::SetStepLineObserver(nullptr);
    // Unlike a link that merely fails, a run-time error gives up the links that are left.
    // ProcessLinks() still returns normally, so the install can continue.
    EXPECT_FALSE(Exists("C:\\Tools\\Second.lnk"));
    const std::string log = Log();
    EXPECT_TRUE(runtest::Holds(log,
                               "**MAJOR LINK ERROR ENCOUNTERED!**\r\nERROR NUMBER: 5\r\nERROR DESCRIPTION: "
                               "Invalid procedure call\r\n\r\n"));
    EXPECT_TRUE(runtest::Holds(log, " - Link processing suspended - Installation will now continue."));
    EXPECT_EQ(Notices(), std::vector<std::string>{"Setup error: There was a problem in setting one or more of the "
                                                  "links.  Installation will now continue."});
}

TEST_F(LinksTest, AnIconIndexThatIsNoNumberIsARunTimeError) {
    AddLink(kProgramExe, "C:\\Tools");
    // Turning this text into a number raises error 13, type mismatch. It happens before the link
    // is recorded, so nothing is left for the uninstall to remove.
    installer::Setup.Links[0].IconIndex = "first";
    installer::ProcessLinks();
    EXPECT_TRUE(runtest::Holds(Log(), "ERROR NUMBER: 13"));
    EXPECT_TRUE(Recorded().empty());
}

// For another user the keyword folders are that user's, looked up while impersonating.
TEST_F(LinksTest, AnImpersonatedInstallPutsTheLinkOnTheUsersDesktop) {
    // Only the logged-on user changes; the process keeps its own account. A link on Operator's
    // desktop therefore proves that the folder was looked up as that user.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.loggedOnUser.name = "Operator";
        p.loggedOnUser.profileFolder = "C:\\Users\\Operator";
    });
    installer::Globals.ImpersonationInstall = true;
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &installer::Impersonation.UserToken));
    AddLink(kProgramExe, "DESKTOPUSER");
    installer::ProcessLinks();
    EXPECT_EQ(Recorded(), std::vector<std::string>{"C:\\Users\\Operator\\Desktop\\Velquin.lnk"});
    EXPECT_TRUE(runtest::Holds(Log(), " - Starting Impersonation"));
    EXPECT_TRUE(runtest::Holds(Log(), " - Ending Impersonation"));
    // Impersonation must be over when the step returns, or whatever follows would run with the
    // user's rights instead of the installer's.
    EXPECT_FALSE(installer::Impersonation.Impersonating);
    installer::CloseUserToken();
}

TEST_F(LinksTest, AnImpersonationFailureInTheStepEndsTheRunWith30) {
    installer::Globals.ImpersonationInstall = true;
    ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &installer::Impersonation.UserToken));
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["ImpersonateLoggedOnUser"] = 1314; });
    AddLink(kProgramExe, "DESKTOPUSER");
    // An impersonation failure is not caught as a link error: it leaves the step and ends the run
    // with 30, where a run-time error would only suspend the links. Run() turns that ending into a
    // value to compare.
    EXPECT_EQ(Run(installer::ProcessLinks), 30);
    EXPECT_TRUE(Recorded().empty());
    installer::CloseUserToken();
}

// Links of a patch go into the group of the version they patch.
TEST_F(LinksTest, APatchsUninstallerLinkGoesUnderInstalledUpdates) {
    installer::Setup.InstallType = "Patch";
    installer::RunState.EffectiveType = "Patch";
    installer::RunState.OldVersionName = "Velquin 1.61";
    installer::Setup.UninstallerFileName = "Uninstall-Velquin.exe";
    installer::RunState.UninstallerPath = runtest::kProgram + "\\Uninstall-Velquin.exe";
    machine_.WriteFile(installer::RunState.UninstallerPath, "uninstaller");
    // The group of the version being patched has to exist before AddPatchUninstallLink() is
    // called; without it no link is added.
    installer::CreateFolder(kCommonPrograms + "\\Velquin 1.61", installer::FolderFor::Other, true, false, 0);
    installer::AddPatchUninstallLink();
    ASSERT_EQ(installer::Setup.Links.size(), 1u);
    // The added link carries just the plain keyword. ProcessLinks() chooses the old version's
    // group and, for this link alone, the "Installed Updates" folder inside it, as the second link
    // shows by landing directly in the group.
    EXPECT_EQ(installer::Setup.Links[0].Location, "ProgramsALL");
    EXPECT_EQ(installer::Setup.Links[0].LinkName, "Uninstall Update - Velquin 1.62");
    AddLink(kProgramExe, "PROGRAMSALL");
    installer::ProcessLinks();
    EXPECT_EQ(Recorded(),
              (std::vector<std::string>{kCommonPrograms + "\\Velquin 1.61\\Installed Updates\\Uninstall Update - "
                                                          "Velquin 1.62.lnk",
                                        kCommonPrograms + "\\Velquin 1.61\\Velquin.lnk"}));
}

// The first call finds no old group. The group is then created, so that in the second call only
// PATCHNOUNINSTALLLINK can be the reason for adding nothing.
TEST_F(LinksTest, NoPatchUninstallLinkWithoutTheOldGroupOrWhenTurnedOff) {
    installer::RunState.OldVersionName = "Velquin 1.61";
    installer::AddPatchUninstallLink();
    EXPECT_TRUE(installer::Setup.Links.empty());
    installer::CreateFolder(kCommonPrograms + "\\Velquin 1.61", installer::FolderFor::Other, true, false, 0);
    installer::Setup.PATCHNOUNINSTALLLINK = true;
    installer::AddPatchUninstallLink();
    EXPECT_TRUE(installer::Setup.Links.empty());
}

// The all-users / only-me choice moves locations between the twins.
TEST_F(LinksTest, TheOnlyMeChoiceMovesAllUsersLocationsToTheUsersAndBack) {
    AddLink(kProgramExe, "PROGRAMSALL\\Tools");
    AddLink(kProgramExe, kCommonDocuments + "\\Fenlo");
    AddLink(kProgramExe, "C:\\Tools");
    // 1 moves locations to the user and 2 moves them back to all users. Keywords change only their
    // ending, PROGRAMSALL\Tools to PROGRAMSUSER\Tools; a written-out public folder is exchanged
    // for the user's own and keeps its subfolder. A folder with no counterpart, such as C:\Tools,
    // stays as it is.
    installer::ApplyLinkLocationChoice(1);
    const std::string documents = win32::GetSystemProfile().processUser.profileFolder + "\\Documents";
    EXPECT_EQ(installer::Setup.Links[0].Location, "PROGRAMSUSER\\Tools");
    EXPECT_EQ(installer::Setup.Links[1].Location, documents + "\\Fenlo");
    EXPECT_EQ(installer::Setup.Links[2].Location, "C:\\Tools");
    // The locations are rewritten in place, so this call starts from the result of the first one
    // and must lead back to the original text.
    installer::ApplyLinkLocationChoice(2);
    EXPECT_EQ(installer::Setup.Links[0].Location, "PROGRAMSALL\\Tools");
    EXPECT_EQ(installer::Setup.Links[1].Location, kCommonDocuments + "\\Fenlo");
}

struct LocationCheckCase {
    const char* name;
    std::vector<const char*> locations;
    bool showOption;
    std::optional<int> exitCode;
    // Compared only when the check lets the run go on; where it ends the run, this field has no
    // meaning.
    const char* linkLocation;
};

std::string LocationCheckName(const ::testing::TestParamInfo<LocationCheckCase>& info) { return info.param.name; }

class LinkLocationCheckTest : public LinksTest, public ::testing::WithParamInterface<LocationCheckCase> {};

TEST_P(LinkLocationCheckTest, DecidesAllOrUser) {
    const LocationCheckCase& c = GetParam();
    for (const char* location : c.locations) AddLink(kProgramExe, location);
    installer::Setup.SHOWLINKCHANGEOPTION = c.showOption;
    // When the user may change the location, the links must agree on one side, and mixed keywords
    // or none at all end the run with 2 and one notice.
    EXPECT_EQ(Run(installer::CheckLinkLocations), c.exitCode);
    if (!c.exitCode) {
        EXPECT_EQ(installer::Install.LinkLocation, c.linkLocation);
    }
    EXPECT_EQ(Notices().size(), c.exitCode ? 1u : 0u);
}

// Letter case does not matter, and a plain folder beside a keyword has no say: DesktopALL with
// C:\Tools still gives ALL. Without the option nothing is refused: DESKTOPALL with STARTMENUUSER
// gives USER, and plain folders alone leave the location undecided.
INSTANTIATE_TEST_SUITE_P(
    Keywords, LinkLocationCheckTest,
    ::testing::Values(LocationCheckCase{"AllUsers", {"DesktopALL", "C:\\Tools"}, true, std::nullopt, "ALL"},
                      LocationCheckCase{"User", {"startupuser"}, true, std::nullopt, "USER"},
                      LocationCheckCase{"MixedWithOptionEnds", {"DESKTOPALL", "STARTMENUUSER"}, true, 2, ""},
                      LocationCheckCase{
                          "MixedWithoutOptionUserWins", {"DESKTOPALL", "STARTMENUUSER"}, false, std::nullopt, "USER"},
                      LocationCheckCase{"NoKeywordWithOptionEnds", {"C:\\Tools"}, true, 2, ""},
                      LocationCheckCase{"NoKeywordWithoutOption", {"C:\\Tools"}, false, std::nullopt, ""}),
    LocationCheckName);

// In a whole run the links step makes the definition's links and a failing one only
// costs its link.
class LinksRunTest : public runtest::InstallRunFixture {};

// The definition passes through parsing and macro resolution here, so the links reach the step as
// a real install delivers them. Missing.exe is never installed, yet the exit code stays 0, whereas
// a missing source file in the copy step ends a run with 3.
TEST_F(LinksRunTest, ALinkThatFailsLeavesNothingAndTheRunEndsWell) {
    machine_.WriteFile(runtest::kSetup + "\\Velquin.exe", "program");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}},
                       {"LINKS",
                        {"<PROGRAMFOLDER>\\Velquin.exe<LOCATION>PROGRAMSALL<NAME>Velquin",
                         "<PROGRAMFOLDER>\\Missing.exe<LOCATION>PROGRAMSALL<NAME>Missing"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_TRUE(Exists(kCommonPrograms + "\\Velquin 1.62\\Velquin.lnk"));
    EXPECT_FALSE(Exists(kCommonPrograms + "\\Velquin 1.62\\Missing.lnk"));
    EXPECT_EQ(installer::Globals.ExitCode, 0);
}

}  // namespace
