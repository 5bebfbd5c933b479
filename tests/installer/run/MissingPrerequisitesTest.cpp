// The failed custom prerequisites: the offer each gets, dependencies folded into it or
// offered on their own, the endings, and the installer programs kept for the install.
// The form is a stand-in here that notes each offer and supplies what it was asked to.
#include "installer/run/MissingPrerequisites.h"

#include <gtest/gtest.h>

#include <map>

#include "InstallRunFixture.h"
#include "installer/common/InstallLog.h"
#include "installer/common/StartCheckValues.h"
#include "installer/run/CustomPrerequisiteChecks.h"
#include "installer/run/MissingRequirement.h"
#include "installer/run/RequirementOffer.h"
#include "win32/VersionInfo.h"

namespace {

using runtest::Holds;
using runtest::kSetup;

// An offer as the form found it.
struct Offer {
    // The fields are copies of the form's state when it was shown, because the next offer
    // overwrites that state.
    std::string program;
    // The kind of offer: 2 shows the web page, 3 downloads and 4 runs an installer program.
    std::int16_t download;
    // The download name, followed by " /DL:" and the name of a dependency folded into the offer,
    // as in "VCA /DL:VCB".
    std::string names;
    // The programs to run, joined by "<RUN>" with those of the dependencies first.
    std::string runFile;
    bool operator==(const Offer&) const = default;
};

// Lets GoogleTest print the offers when a comparison fails; it has to be in Offer's namespace to
// be found.
std::ostream& operator<<(std::ostream& out, const Offer& o) {
    return out << "{" << o.program << ", " << o.download << ", '" << o.names << "', '" << o.runFile << "'}";
}

class MissingPrerequisitesTest : public runtest::InstallRunFixture {
protected:
    MissingPrerequisitesTest() {
        current_ = this;
        installer::SetMissingRequirementForm(&FormStandIn);
    }
    ~MissingPrerequisitesTest() override {
        installer::SetMissingRequirementForm(nullptr);
        current_ = nullptr;
    }

    // A prerequisite that is met by C:\Components\<component>.dll.
    installer::CustomPrerequisite& Add(const std::string& name, std::int16_t action, const std::string& component) {
        installer::CustomPrerequisite p;
        p.Name = name;
        p.ACTIONTOTAKE = action;
        p.FILE = {"C:\\Components\\" + component + ".dll"};
        installer::Setup.CustomPrerequisites.push_back(p);
        // The installer keeps the count apart from the vector, so both are updated together.
        installer::Setup.CustomPrerequisiteCount =
            static_cast<std::int16_t>(installer::Setup.CustomPrerequisites.size());
        return installer::Setup.CustomPrerequisites.back();
    }
    // Makes the prerequisite a download from the default server and hands the same reference back,
    // so that REQUIRES can be set in the same statement.
    static installer::CustomPrerequisite& Downloaded(installer::CustomPrerequisite& p, const std::string& name) {
        p.IUNAME = name;
        p.IUFILE = "QORM SETUP";
        return p;
    }
    void Supply(const std::string& component) const {
        machine_.WriteFile("C:\\Components\\" + component + ".dll", "installed");
    }
    // Gives the exit code if the run ended, or nullopt if it went on. The check with 0 covers the
    // whole list and has to come first, as it finds the failed prerequisites that are then
    // handled.
    static std::optional<int> Handle() {
        return Run([] {
            installer::CheckCustomPrerequisites(0);
            installer::HandleMissingPrerequisites();
        });
    }
    // Counts from 0, while the installer numbers prerequisites from 1: the 2 in FoldedIn is At(1).
    static const installer::CustomPrerequisite& At(int i) { return installer::Setup.CustomPrerequisites[i]; }

    std::vector<Offer> offers_;
    // What the stand-in supplies when it shows an offer for a component (by name): the
    // components written; none leaves it missing.
    std::map<std::string, std::vector<std::string>> supplies_;

private:
    static void FormStandIn() {
        const installer::InstallFormState& f = installer::Install;
        current_->offers_.push_back(
            {f.RequirementProgram, f.RequirementDownload, f.RequirementIUName, f.RequirementRunFile});
        // A program without an entry in supplies_ gets an empty list from operator[], so nothing
        // is written and its component stays missing.
        for (const std::string& component : current_->supplies_[f.RequirementProgram]) current_->Supply(component);
        // The form returns only when its component is present.
        if (installer::CheckCustomPrerequisites(f.RequirementNumber) == -1) {
            installer::Globals.ExitCode = 18;
            installer::ExitInstaller();
        }
    }
    static inline MissingPrerequisitesTest* current_ = nullptr;
};

// Beta comes after Alpha in the list and is a download too, so its name travels with Alpha's
// offer. REQUIRES says "beta" and the prerequisite is named "Beta", so the match ignores letter
// case.
TEST_F(MissingPrerequisitesTest, DownloadsOfDependenciesGoWithTheOfferAndAreNotOfferedAgain) {
    Downloaded(Add("Alpha", 3, "a"), "VCA").REQUIRES = {"beta"};
    Downloaded(Add("Beta", 3, "b"), "VCB");
    supplies_["Alpha"] = {"a", "b"};
    ASSERT_EQ(Handle(), std::nullopt);
    EXPECT_EQ(offers_, (std::vector<Offer>{{"Alpha", 3, "VCA /DL:VCB", ""}}));
    EXPECT_FALSE(At(1).Failed);
}

TEST_F(MissingPrerequisitesTest, AFoldedDependencyStillMissingAfterTheOfferEnds) {
    Downloaded(Add("Alpha", 3, "a"), "VCA").REQUIRES = {"Beta"};
    Downloaded(Add("Beta", 3, "b"), "VCB");
    supplies_["Alpha"] = {"a"};
    EXPECT_EQ(Handle(), 18);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], "Error: To install this program, your computer must have:\r\nBeta");
    EXPECT_TRUE(Holds(Log(), "A required component, Beta, does not exist on the machine and was not installed."));
}

// Without RUNFILENOW nothing is offered at this stage. Beta's program is put in front of Alpha's,
// as the dependency must be there first.
TEST_F(MissingPrerequisitesTest, InstallerProgramsOfDependenciesRunFirstDuringTheInstall) {
    auto& alpha = Add("Alpha", 4, "a");
    alpha.RUNFILE = "a.exe";
    alpha.REQUIRES = {"Beta"};
    Add("Beta", 4, "b").RUNFILE = "b.exe";
    ASSERT_EQ(Handle(), std::nullopt);
    EXPECT_TRUE(offers_.empty()) << "kept for the install";
    EXPECT_EQ(At(0).RUNFILE, "b.exe<RUN>a.exe");
    EXPECT_TRUE(At(0).Failed);
    // Alpha now carries Beta's program, so Beta's own mark is cleared to keep it from running
    // twice; FoldedIn remembers Beta so that it can be checked later.
    EXPECT_FALSE(At(1).Failed);
    EXPECT_EQ(At(0).FoldedIn, std::vector<std::int16_t>{2});
}

TEST_F(MissingPrerequisitesTest, ADependencyThatRunsAtOnceRunsTheWholeListAtOnce) {
    auto& alpha = Add("Alpha", 4, "a");
    alpha.RUNFILE = "a.exe";
    alpha.REQUIRES = {"Beta"};
    auto& beta = Add("Beta", 4, "b");
    beta.RUNFILE = "b.exe";
    // Set on the dependency alone, yet Alpha's whole list is offered at once, because Beta has to
    // run before Alpha.
    beta.RUNFILENOW = true;
    supplies_["Alpha"] = {"a", "b"};
    ASSERT_EQ(Handle(), std::nullopt);
    EXPECT_EQ(offers_, (std::vector<Offer>{{"Alpha", 4, "", "b.exe<RUN>a.exe"}}));
    // Emptied after the offer, so the programs do not run again during the install.
    EXPECT_EQ(At(0).RUNFILE, "") << "run";
    EXPECT_FALSE(At(0).Failed);
}

// Beta stands before Alpha, so it has been offered and installed by the time Alpha is reached.
// Gamma is later in the list but already present. Neither is added to Alpha's names, which stay
// "VCA".
TEST_F(MissingPrerequisitesTest, AnEarlierDependencyIsOfferedByTheWalkAndAPassedOneIsIgnored) {
    Downloaded(Add("Beta", 3, "b"), "VCB");
    Downloaded(Add("Alpha", 3, "a"), "VCA").REQUIRES = {"Beta", "Gamma"};
    Downloaded(Add("Gamma", 3, "g"), "VCG");
    Supply("g");
    supplies_["Beta"] = {"b"};
    supplies_["Alpha"] = {"a"};
    ASSERT_EQ(Handle(), std::nullopt);
    EXPECT_EQ(offers_, (std::vector<Offer>{{"Beta", 3, "VCB", ""}, {"Alpha", 3, "VCA", ""}}));
}

// A download offer cannot carry an installer program. Beta is therefore offered separately and
// before Alpha, although it stands later in the list. Alpha's offer is then filled in afresh, with
// none of Beta's run file left in it.
TEST_F(MissingPrerequisitesTest, ADependencyTheOfferCannotCarryIsOfferedOnItsOwnFirst) {
    auto& alpha = Downloaded(Add("Alpha", 3, "a"), "VCA");
    alpha.REQUIRES = {"Beta"};
    auto& beta = Add("Beta", 4, "b");
    beta.RUNFILE = "b.exe";
    supplies_["Beta"] = {"b"};
    supplies_["Alpha"] = {"a"};
    ASSERT_EQ(Handle(), std::nullopt);
    EXPECT_EQ(offers_, (std::vector<Offer>{{"Beta", 4, "", "b.exe"}, {"Alpha", 3, "VCA", ""}}))
        << "Alpha's offer comes back after Beta's";
}

TEST_F(MissingPrerequisitesTest, WindowsInstallerIsAddedOnWindows5AndFoldedIntoADownload) {
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.version = win32::OsVersion{5, 1, 2600, 2, "Service Pack 2", 2, 0, 0x0100, 1};
        p.windows64 = false;
    });
    // Picks up the changed system profile before the system folder is used for msi.dll below.
    Reload();
    machine_.WriteFile(installer::Folders.SystemFolder + "\\msi.dll", "old");
    win32::FileVersion old;
    // Version 2 is below the 3.0 asked for, so the check of msi.dll fails even though the file
    // exists.
    old.file[0] = 2;
    ASSERT_TRUE(win32::SetFileVersion(installer::Folders.SystemFolder + "\\msi.dll", old));
    auto& alpha = Downloaded(Add("Alpha", 3, "a"), "VCA");
    // This flag is what makes the installer add Windows Installer to the list as a requirement of
    // Alpha.
    alpha.SPECIALFLAG = 1;
    supplies_["Alpha"] = {"a"};
    EXPECT_EQ(Handle(), 18) << "the stand-in does not update msi.dll";
    ASSERT_EQ(installer::Setup.CustomPrerequisites.size(), 2u);
    // The added prerequisite goes to the end of the list. Being a download that Alpha requires, it
    // is folded into Alpha's offer as "/DL:MSI31".
    const auto& msi = At(1);
    EXPECT_EQ(msi.Name, "Windows Installer 3.0");
    // The ">=3.0" after the path asks for a minimum file version, not just for the file.
    EXPECT_EQ(msi.FILE, std::vector<std::string>{installer::Folders.SystemFolder + "\\msi.dll>=3.0"});
    EXPECT_EQ(msi.IUNAME, "MSI31");
    EXPECT_EQ(At(0).REQUIRES, std::vector<std::string>{"Windows Installer 3.0"});
    EXPECT_EQ(offers_, (std::vector<Offer>{{"Alpha", 3, "VCA /DL:MSI31", ""}}));
    ASSERT_FALSE(Notices().empty());
    EXPECT_TRUE(Holds(Notices().back(), "Windows Installer 3.0"));
}

// When a prerequisite has nothing that could be offered, the run ends with 17 before any form is
// shown, and both the notice and the log name that prerequisite.
TEST_F(MissingPrerequisitesTest, NothingToOfferEndsWith17) {
    struct Case {
        const char* name;
        std::int16_t action;
        std::string webpage, webpage64, downloadName;
        std::string ending;  // whose name the notice gives
    };
    // A 64-bit page alone does not serve a prerequisite whose action is the web page. In the last
    // case Alpha has a page of its own, but Beta, which it requires, has neither name nor page, so
    // the run ends over Beta and Alpha is not offered either.
    const Case cases[] = {
        {"ActionZero", 0, "", "", "", "Alpha"},
        {"WebPageWithoutItsAddress", 2, "", "https://x.example/64", "", "Alpha"},
        {"DownloadWithoutAName", 3, "", "", "", "Alpha"},
        {"DependencyWithNothing", 2, "https://x.example/a", "", "", "Beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test and the installer's state is global, so prerequisites, exit
        // code, notices and offers of the case before have to be cleared first.
        installer::Setup = {};
        installer::Globals.ExitCode = 0;
        ForgetNotices();
        offers_.clear();
        auto& alpha = Add("Alpha", c.action, "a");
        alpha.WEBPAGE = c.webpage;
        alpha.WEBPAGE64 = c.webpage64;
        if (!c.downloadName.empty()) Downloaded(alpha, c.downloadName);
        if (c.ending == "Beta") {
            alpha.REQUIRES = {"Beta"};
            Add("Beta", 1, "b");  // a download without a name and no page
        }
        EXPECT_EQ(Handle(), 17);
        EXPECT_TRUE(offers_.empty());
        ASSERT_EQ(Notices().size(), 1u);
        EXPECT_EQ(Notices()[0], "Error: To install this program, your computer must have:\r\n" + c.ending);
        EXPECT_TRUE(Holds(Log(), "A required component, " + c.ending +
                                     ", does not exist on the machine. Therefore program installation cannot "
                                     "proceed and will now end."));
    }
}

// In silent mode 2 the exit code is still 17, but the message goes to a file in the temporary
// folder in place of a notice.
TEST_F(MissingPrerequisitesTest, SilentlyTheEndingGoesToTheErrorFileWithoutAnyForm) {
    installer::Globals.SilentMode = 2;
    Add("Alpha", 0, "a");
    EXPECT_EQ(Handle(), 17);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
              "Alpha is required but has not been installed on this system.\r\n");
}

// The fields up to action describe the prerequisite and the machine; those from offer on are what
// the form's state must hold afterwards.
struct OfferCase {
    const char* name;
    bool win64;
    bool admin;
    std::string iuName, iuName64, iuFile, webpage, webpage64;
    std::int16_t action;
    // Can differ from the action: a download (3) becomes the web page (2) when the download is not
    // possible for this user or machine.
    std::int16_t offer;
    std::string linkList, page, page64, names;
};

class OfferCases : public MissingPrerequisitesTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferCases, FillsTheOffer) {
    const OfferCase& c = GetParam();
    win32::EditSystemProfile([&](win32::SystemProfile& p) {
        p.windows64 = c.win64;
        p.version = win32::OsVersion{5, 1, 2600, 2, "Service Pack 3", 3, 0, 0x0100, 1};
    });
    Reload();
    installer::StartChecks.RunningAsAdmin = c.admin;
    installer::Setup.ALLOWNONADMIN = 1;
    auto& p = Add("Tool", c.action, "t");
    p.IUNAME = c.iuName;
    p.IUNAME64 = c.iuName64;
    p.IUFILE = c.iuFile;
    p.WEBPAGE = c.webpage;
    p.WEBPAGE64 = c.webpage64;
    // Prerequisites are numbered from 1, so this is the one just added.
    ASSERT_EQ(Run([] { installer::PrepareRequirementOffer(1); }), std::nullopt);
    const auto& f = installer::Install;
    EXPECT_EQ(f.RequirementDownload, c.offer);
    EXPECT_EQ(f.RequirementIUFile, c.linkList);
    EXPECT_EQ(f.RequirementWebpage, c.page);
    EXPECT_EQ(f.RequirementWebpage64, c.page64);
    EXPECT_EQ(f.RequirementIUName, c.names);
    EXPECT_EQ(f.RequirementNumber, 1);
    EXPECT_EQ(f.RequirementProgram, "Tool");
}

// The server behind the setting "Qorm Setup", which is recognised in any letter case both as a
// link list and as a web page.
const std::string kServer = "https://www.qormsetup.example/";

// For the page address the name is trimmed and put in lower case: " Net4 " gives reqnet4.html, and
// reqnet4-64.html for 64-bit, while the offer keeps the name as written. A separate 64-bit name
// replaces the other on 64-bit Windows and gets no "-64" in its page. With only a 64-bit page and
// no 64-bit name, action 3 turns into offer 2. A run offer stays 4 even for a standard user.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferCases,
    ::testing::Values(
        OfferCase{"DefaultServerPages", false, true, " Net4 ", "", "Qorm Setup", "qorm setup", "QORM SETUP", 3, 3,
                  kServer + "reqlinks2.dat", kServer + "reqnet4.html", kServer + "reqnet4-64.html", " Net4 "},
        OfferCase{"SixtyFourBitName", true, true, "net4", "net4x64", "https://own.example/links", "", "QORM SETUP", 1,
                  1, "https://own.example/links", "", kServer + "reqnet4x64.html", "net4x64"},
        OfferCase{"SixtyFourBitPageWithoutItsNameIsThePage", true, true, "net4", "", "https://own.example/links", "",
                  "https://own.example/64", 3, 2, "https://own.example/links", "", "https://own.example/64", "net4"},
        OfferCase{"StandardUserOnWindows5GetsThePage", false, false, "net4", "", "https://own.example/links",
                  "https://own.example/page", "", 3, 2, "https://own.example/links", "https://own.example/page", "",
                  "net4"},
        OfferCase{"RunOfferStaysWhateverTheRest", false, false, "", "", "", "https://own.example/page", "", 4, 4, "",
                  "https://own.example/page", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Such a user cannot be raised to administrator, so a download turns into the web page; with no
// page to fall back on, the run ends with 30.
TEST_F(MissingPrerequisitesTest, AStandardUserWithoutUacGetsThePageOrEndsWith30) {
    installer::StartChecks.RunningAsAdmin = false;
    installer::StartChecks.UacSessionClass = 0;
    installer::Install.RequirementDownload = 3;
    installer::Install.RequirementWebpage = "https://own.example/page";
    ASSERT_EQ(Run(installer::ShowMissingRequirement), std::nullopt);
    EXPECT_EQ(installer::Install.RequirementDownload, 2);
    // Set again because the first call changed the field to 2.
    installer::Install.RequirementDownload = 4;
    installer::Install.RequirementWebpage.clear();
    EXPECT_EQ(Run(installer::ShowMissingRequirement), 30);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Holds(Notices()[0], "ERROR: It appears that you are not an administrator."));
}

// ---- Installer programs kept for the install -----------------------------------------

class PreinstallTest : public MissingPrerequisitesTest {
protected:
    // Places a real program as inst.exe in the setup folder. It notes its first argument in
    // C:\ran.txt and, when given a path as the second, writes that component, so a test decides by
    // the arguments whether the installation succeeds.
    void SetUp() override {
        machine_.InstallProgram(INSTALL_COMPONENT_PROGRAM, kSetup + "\\inst.exe");
        // Brings the C:\Components folder into being before a kept program writes a component into
        // it.
        machine_.WriteFile("C:\\Components\\readme.txt", "");
        installer::OpenInstallLog({"Velquin", kSetup, ""});
    }
    static std::optional<int> RunKept() { return Run(installer::RunPreinstallPrerequisites); }
};

// Handle must come first, as it folds Beta's program into Alpha's list; RunKept then works through
// that list. This is why beta runs before alpha although Alpha was added first.
TEST_F(PreinstallTest, RunsTheKeptProgramsInOrderAndChecksAgain) {
    auto& alpha = Add("Alpha", 4, "a");
    alpha.REQUIRES = {"Beta"};
    alpha.RUNFILE = "inst.exe alpha C:\\Components\\a.dll";
    Add("Beta", 4, "b").RUNFILE = "inst.exe beta C:\\Components\\b.dll";
    ASSERT_EQ(Handle(), std::nullopt);
    ASSERT_EQ(RunKept(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile("C:\\ran.txt"), "beta\nalpha\n");
    const std::string log = Log();
    for (const char* line :
         {" - BEGIN Preinstall Prerequisite installations\r\n", " - Running all .EXE's needed to install Alpha\r\n",
          " - Running C:\\Setup\\inst.exe beta C:\\Components\\b.dll\r\n", " - Success\r\n",
          " - Now retrying Alpha to see if it now exists.\r\n",
          " - Success on Alpha - it was successfully installed and now exists.\r\n",
          " - END Preinstall Prerequisite installations\r\n\r\n"})
        EXPECT_TRUE(Holds(log, line)) << line << "\n" << log;
}

// The first program in the list starts and the second does not exist. The run ends with 19, naming
// the full path in the setup folder, and not with the 18 of a component still missing.
TEST_F(PreinstallTest, ALastProgramThatDoesNotStartEndsWith19) {
    Add("Alpha", 4, "a").RUNFILE = "inst.exe alpha<RUN>missing.exe";
    ASSERT_EQ(Handle(), std::nullopt);
    EXPECT_EQ(RunKept(), 19);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0],
              "Error: The installation program C:\\Setup\\missing.exe could not be started. This was needed to "
              "install the Alpha missing requirement. Because it could not run, this program can not be installed.");
    EXPECT_TRUE(Holds(Log(), " - Failed\r\n"));
    EXPECT_TRUE(Holds(Log(),
                      " - Failure on Alpha - it was NOT successfully installed because the .EXE program could "
                      "not be run.\r\n"));
}

TEST_F(PreinstallTest, AComponentStillMissingEndsWith18AndKeepsTheLog) {
    auto& alpha = Add("Alpha", 4, "a");
    // There is no path after "alpha", so the program runs without error but leaves the component
    // missing, and only the check afterwards notices.
    alpha.RUNFILE = "inst.exe alpha";
    alpha.WEBPAGE = "https://own.example/alpha";
    ASSERT_EQ(Handle(), std::nullopt);
    EXPECT_EQ(RunKept(), 18);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], "Error: To install this program, your computer must have:\r\nAlpha");
    const std::string log = Log();
    EXPECT_TRUE(Holds(log, " - Failure on Alpha - it was NOT successfully installed and does NOT exist.\r\n")) << log;
    EXPECT_TRUE(Holds(log, " - Running all .EXE's needed to install Alpha")) << "the run's lines stay";
}

// Alpha's component is written and Beta's is not. Beta is no longer marked as failed once folded,
// yet it is checked again after the run, and the log names it rather than Alpha.
TEST_F(PreinstallTest, AFoldedDependencyStillMissingAfterTheRunEndsWith18) {
    auto& alpha = Add("Alpha", 4, "a");
    alpha.REQUIRES = {"Beta"};
    alpha.RUNFILE = "inst.exe alpha C:\\Components\\a.dll";
    Add("Beta", 4, "b").RUNFILE = "inst.exe beta";
    ASSERT_EQ(Handle(), std::nullopt);
    EXPECT_EQ(RunKept(), 18);
    EXPECT_TRUE(Holds(Log(), " - Failure on Beta - it was NOT successfully installed and does NOT exist.")) << Log();
}

}  // namespace
