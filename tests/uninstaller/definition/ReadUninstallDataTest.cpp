// Reading the uninstall definition file as the installer writes it, its failures and
// the language of the uninstaller's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "InstallRunFixture.h"
#include "installer/common/Impersonation.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/StartCheckValues.h"
#include "installer/run/UninstallDataFile.h"
#include "uninstaller/definition/ReadUninstallData.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/definition/UninstallerLanguage.h"
#include "uninstaller/state/Notice2.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"
#include "win32/Registry.h"

namespace {

using installer::InstallRecords;
using installer::RunState;
using runtest::kProgram;
using uninstaller::Definition;

// Filled by RecordNotice, which SetUp hooks in as the notice form, so a test sees the text of a
// notice without a window. Texts add up over several reads within one test, in the order shown.
std::vector<std::string> shownNotices;
void RecordNotice(const std::string& text, const std::string&) { shownNotices.push_back(text); }

// A round trip: the tests set the installer's global records, let installer::UninstallFileText
// turn them into text, and have ReadUninstallData parse that text into the global Definition. Run
// gives nullopt when the reader simply returns and the exit code when it ends the program, so
// nullopt stands for a file that was accepted.
class ReadUninstallDataTest : public runtest::InstallRunFixture {
protected:
    // The base state is a plain application install. Tests change it before calling WriteAndRead,
    // because the text is made from the globals at that moment.
    void SetUp() override {
        uninstaller::ResetUninstallerState();
        uninstaller::Definition = {};
        uninstaller::SetNotice2Form(&RecordNotice);
        shownNotices.clear();
        installer::Setup.NAME = "Velquin";
        installer::Setup.VERSION = " 1.62";
        installer::Setup.InstallType = "Application";
        installer::Setup.UninstallerFileName = "Uninstall-Velquin.exe";
        RunState.UninstallerPath = kProgram + "\\Uninstall-Velquin.exe";
        RunState.EffectiveType = "Application";
        installer::Globals.LanguageBase = 100;
        installer::StartChecks.UsedInstallMode = 1;
        // The two accounts differ, so the check of LOGGEDON_USER_ACCOUNT can tell which of them
        // reached the file.
        installer::Impersonation.ProcessUser = "PC\\Admin";
        installer::Impersonation.LoggedOnUser = "PC\\User";
        installer::Install.ProgramPathMade = true;
        // The order matters: the definition lists these two the other way round, Fenlo.dll first,
        // and the markers after the name stay part of the entry.
        InstallRecords.InstalledFiles = {kProgram + "\\Velquin.exe", kProgram + "\\Fenlo.dll<32BIT><YESREG>"};
    }
    // The notice hook, the state and Definition are globals that outlive the fixture, so they are
    // put back for whatever test runs next in the process.
    void TearDown() override {
        uninstaller::SetNotice2Form(nullptr);
        uninstaller::ResetUninstallerState();
        uninstaller::Definition = {};
    }

    // Writes the installer's file for the state set up and reads it back.
    std::optional<int> WriteAndRead(const std::string& text) {
        // The path is the same at every call, so a second call in one test replaces the first
        // file.
        const std::string file = kProgram + "\\Qormun.dat";
        machine_.WriteFile(file, text);
        // Set after the writing, since a read-only file cannot be opened for writing. The plain
        // install test then checks that the reader has removed the read-only bit.
        SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
        uninstaller::Question.UninstallSettingsFile = file;
        return Run(uninstaller::ReadUninstallData);
    }
    // Takes the text from the records as they stand now; the other overload is for texts a test
    // has cut or made up.
    std::optional<int> WriteAndRead() { return WriteAndRead(installer::UninstallFileText()); }
};

TEST_F(ReadUninstallDataTest, APlainInstallReadsBackIntoTheSameRecords) {
    InstallRecords.ExtraUninstallFiles = {"C:\\Users\\User\\Desktop\\Velquin.lnk"};
    // These come back in reverse after the --SETUPCREATEDFOLDERSFLAG-- entry, Fenlo and then
    // kProgram, whereas CreatedProgramFolders below keeps its order.
    InstallRecords.CreatedFolders = {kProgram, "C:\\Program Files (x86)\\Fenlo"};
    // The word before the first colon decides the list a line ends up in: DeleteKeys, SetKeyValues
    // or DeleteValues. The rest is split at its markers, so <TO>7<TYPE>DWORD gives the data "7"
    // and the type "DWORD".
    installer::Setup.UninstallRegistryLines = {
        "DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo",
        "SETKEYVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<VALUE>Count<TO>7<TYPE>DWORD",
        "DELETEVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<VALUE>Path"};
    // The marker is taken off the command line and comes back as Wait being false.
    installer::Setup.UninstallRunPrograms = {"C:\\P\\tidy.exe<NOWAIT>"};
    InstallRecords.CreatedProgramFolders = {kProgram, "C:\\Program Files (x86)\\Fenlo"};
    installer::Setup.OPENURLUNINSTALL = "http://fenlo.example/bye";

    ASSERT_EQ(WriteAndRead(), std::nullopt) << shownNotices.size();
    EXPECT_EQ(Definition.NAME, "Velquin");
    EXPECT_EQ(Definition.VERSION, " 1.62");
    EXPECT_EQ(Definition.TYPE, "Application");
    EXPECT_TRUE(Definition.REMPROGFOLDER);
    EXPECT_TRUE(Definition.ADMINREQ);
    EXPECT_EQ(Definition.USEDINSTALLMODE, 1);
    EXPECT_EQ(Definition.SixtyFourBitMode, 0);
    EXPECT_EQ(Definition.LOGGEDON_USER_ACCOUNT, "PC\\User");
    EXPECT_EQ(Definition.LANGUAGE, 100);
    EXPECT_EQ(Definition.OPENURLUNINSTALL, "http://fenlo.example/bye");
    // The whole order is checked: installed files reversed, then the uninstaller itself, the extra
    // files, the flag entry, and the created folders reversed.
    EXPECT_EQ(Definition.Files,
              (std::vector<std::string>{kProgram + "\\Fenlo.dll<32BIT><YESREG>", kProgram + "\\Velquin.exe",
                                        kProgram + "\\Uninstall-Velquin.exe", "C:\\Users\\User\\Desktop\\Velquin.lnk",
                                        "--SETUPCREATEDFOLDERSFLAG--", "C:\\Program Files (x86)\\Fenlo", kProgram}));
    EXPECT_EQ(Definition.DeleteKeys, std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo"});
    // ASSERT and not EXPECT, because the next lines index the list and would read past its end if
    // it were empty.
    ASSERT_EQ(Definition.SetKeyValues.size(), 1u);
    EXPECT_EQ(Definition.SetKeyValues[0].Data, "7");
    EXPECT_EQ(Definition.SetKeyValues[0].ValueType, "DWORD");
    ASSERT_EQ(Definition.DeleteValues.size(), 1u);
    EXPECT_EQ(Definition.DeleteValues[0].ValueName, "Path");
    ASSERT_EQ(Definition.RunPrograms.size(), 1u);
    EXPECT_EQ(Definition.RunPrograms[0].CommandLine, "C:\\P\\tidy.exe");
    EXPECT_FALSE(Definition.RunPrograms[0].Wait);
    EXPECT_EQ(Definition.RemoveProgramFolders, InstallRecords.CreatedProgramFolders);
    // For a file that is gone GetFileAttributes returns INVALID_FILE_ATTRIBUTES, which has all
    // bits set, so this also fails if the reader deleted the file.
    EXPECT_EQ(GetFileAttributes((kProgram + "\\Qormun.dat").c_str()) & FILE_ATTRIBUTE_READONLY, 0u)
        << "the reader clears the file's attributes";
}

// With both settings on, the mode reads back as 1; with the registry setting off it is 2. The
// plain install, which sets neither, reads 0.
TEST_F(ReadUninstallDataTest, A64BitInstallReadsItsMode) {
    installer::Setup.INSTALLAS64BIT = true;
    installer::Setup.PROCESSREGISTRYAS64BIT = true;
    installer::OsInfo.Is64BitWindows = true;
    ASSERT_EQ(WriteAndRead(), std::nullopt);
    EXPECT_EQ(Definition.SixtyFourBitMode, 1);
    // Definition is not reset between the two reads, so the 2 below also shows that a second read
    // replaces the earlier value.
    installer::Setup.PROCESSREGISTRYAS64BIT = false;
    ASSERT_EQ(WriteAndRead(), std::nullopt);
    EXPECT_EQ(Definition.SixtyFourBitMode, 2);
}

// A patch names the older definition file in ADDEDAUTORUNUNINSTALLTO. Its file list holds just the
// fixture's two installed files, where the plain install adds the uninstaller as a third.
TEST_F(ReadUninstallDataTest, APatchReadsAsPatchWithThePatchedFile) {
    installer::Setup.InstallType = "Patch";
    RunState.EffectiveType = "Patch";
    RunState.OldUninstallDataFile = "C:\\Old\\Qormun.dat";
    installer::Install.ProgramPathMade = false;
    ASSERT_EQ(WriteAndRead(), std::nullopt);
    EXPECT_TRUE(Definition.IsPatch());
    EXPECT_FALSE(Definition.REMPROGFOLDER);
    EXPECT_EQ(Definition.ADDEDAUTORUNUNINSTALLTO, "C:\\Old\\Qormun.dat");
    EXPECT_EQ(Definition.Files.size(), 2u) << "no uninstaller for a patch";
}

TEST_F(ReadUninstallDataTest, TasksPermissionsAndRightsReadBack) {
    // The kind comes back in capitals and the PW: line under the label PWPROTECTED:. The check
    // below looks for that label and does not compare the value after it.
    installer::Setup.TaskItems = {{"UninstallRun", "\r\nTaskName:Clean\r\nAppliesTo:NONADMIN\r\nPW:s3cret", 0, 0}};
    // A task the installer created turns into an UNINSTALLDELETE task, listed after the one from
    // the setup. Its leading true becomes the line NADoWhere:NON-ADMIN, which the reader parses
    // into NaDoWhere as well as keeping it in Text.
    InstallRecords.CreatedTasks = {{true, "Helper", "Velquin\\"}};
    // The recorded change is turned round for the uninstaller: true here reads back as
    // RightChange::Remove.
    InstallRecords.RightChanges = {{"PC\\User", "SeServiceLogonRight", true}};
    // <IMP> is cut from the arguments and comes back as AsLoggedOnUser. AclDoneAsLoggedOnUser is
    // set although the second record has no such marker.
    InstallRecords.PermissionRecords = {{true, "-on C:\\P -rec cont<IMP>"}, {false, "-on C:\\P -ot file"}};
    ASSERT_EQ(WriteAndRead(), std::nullopt);
    ASSERT_EQ(Definition.Tasks.size(), 2u);
    EXPECT_EQ(Definition.Tasks[0].Kind, "UNINSTALLRUN");
    EXPECT_EQ(Definition.Tasks[0].AppliesTo, uninstaller::TaskAudience::NonAdministrators);
    EXPECT_NE(Definition.Tasks[0].Text.find("\r\nPWPROTECTED:"), std::string::npos) << Definition.Tasks[0].Text;
    EXPECT_EQ(Definition.Tasks[1].Kind, "UNINSTALLDELETE");
    EXPECT_EQ(Definition.Tasks[1].Text, "\r\nNADoWhere:NON-ADMIN\r\nTaskName:Helper\r\nTaskFolder:Velquin\\");
    EXPECT_EQ(Definition.Tasks[1].NaDoWhere, uninstaller::TaskAudience::NonAdministrators);
    ASSERT_EQ(Definition.Rights.size(), 1u);
    EXPECT_EQ(Definition.Rights[0].Change, uninstaller::RightChange::Remove);
    EXPECT_EQ(Definition.Rights[0].Right, "SeServiceLogonRight");
    ASSERT_EQ(Definition.AclLines.size(), 2u);
    EXPECT_EQ(Definition.AclLines[0].Arguments, "-on C:\\P -rec cont");
    EXPECT_TRUE(Definition.AclLines[0].AsLoggedOnUser);
    EXPECT_EQ(Definition.AclLines[1].Arguments, "-on C:\\P -ot file");
    EXPECT_TRUE(Definition.AclDoneAsLoggedOnUser);
}

// ---- Failures ----------------------------------------------------------------------------

const char* const kUnreadable =
    "Qorm Setup Uninstall Module error. The Uninstall definition file for the program you wish to uninstall could not "
    "be found or accessed.  Your program cannot be uninstalled.";
// Shown for a file with a complete <UNINSTALLFILES> section but no <PROGRAMINFO>.
const char* const kSectionsMissing =
    "Uninstall Error: The Uninstall definition file for your program is missing the <PROGRAMINFO> and/or "
    "<UNINSTALLFILES> sections.  Uninstall aborted.";
// Shown for a file that has its program information but breaks off before </UNINSTALLFILES>.
const char* const kInformationMissing =
    "Uninstall Error: The Uninstall definition file for the program is missing some of the information needed to "
    "uninstall it.  Uninstall aborted.";

// Automatic mode silences the notice but leaves the exit code at 2, so a calling program can still
// tell that the uninstall did not happen.
TEST_F(ReadUninstallDataTest, AMissingFileIsShownUnlessAutomaticAndEndsWith2) {
    uninstaller::Question.UninstallSettingsFile = kProgram + "\\Qormun.dat";
    EXPECT_EQ(Run(uninstaller::ReadUninstallData), 2);
    EXPECT_EQ(shownNotices, std::vector<std::string>{kUnreadable});
    shownNotices.clear();
    uninstaller::Question.AutoUninstallMode = true;
    EXPECT_EQ(Run(uninstaller::ReadUninstallData), 2);
    EXPECT_TRUE(shownNotices.empty());
}

// Unlike the missing file, a file that can be read but is incomplete is reported in automatic mode
// too.
TEST_F(ReadUninstallDataTest, RefusedFilesShowTheirMessageEvenWhenAutomatic) {
    uninstaller::Question.AutoUninstallMode = true;
    const std::string text = installer::UninstallFileText();
    // Everything before the closing tag is kept, so the list's entries are there and just its end
    // is lacking.
    EXPECT_EQ(WriteAndRead(text.substr(0, text.find("</UNINSTALLFILES>"))), 2);
    EXPECT_EQ(WriteAndRead("<UNINSTALLFILES>\r\nC:\\a\r\n</UNINSTALLFILES>\r\n"), 2);
    // The list is not cleared between the two reads, so one comparison covers both messages and
    // their order.
    EXPECT_EQ(shownNotices, (std::vector<std::string>{kInformationMissing, kSectionsMissing}));
}

// A chance of one in one makes the outcome certain, so the test does not depend on the random
// draw. The <RANDOM> part is cut from the address.
TEST_F(ReadUninstallDataTest, AnAddressWithAChanceOfOneInOneIsKept) {
    installer::Setup.OPENURLUNINSTALL = "http://fenlo.example/bye<RANDOM>1";
    ASSERT_EQ(WriteAndRead(), std::nullopt);
    EXPECT_EQ(Definition.OPENURLUNINSTALL, "http://fenlo.example/bye");
}

// ---- Language ----------------------------------------------------------------------------

struct LanguageCase {
    const char* name;
    WORD systemLanguage;  // 0: the id cannot be read
    const char* locale;   // HKU\.DEFAULT's Locale; null: none
    int LANGUAGE;
    const char* UNINSTDIAG;
    // The base already in State before the choice; it shows in the result when LANGUAGE is
    // negative.
    int before;
    int base;
};

class UninstallerLanguage : public ::testing::TestWithParam<LanguageCase> {
protected:
    win32::TestSystem machine_;
};

TEST_P(UninstallerLanguage, FollowsTheSystemThenTheFile) {
    const LanguageCase& c = GetParam();
    win32::EditSystemProfile([&](win32::SystemProfile& p) { p.systemLanguage = c.systemLanguage; });
    if (c.locale) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_USERS, ".DEFAULT\\Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating null, as REG_SZ data requires.
        RegSetValueEx(key, "Locale", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.locale),
                      static_cast<DWORD>(std::strlen(c.locale) + 1));
        RegCloseKey(key);
    }
    // The reset has to come before LanguageBase is set below, or it would wipe the starting value.
    uninstaller::ResetUninstallerState();
    uninstaller::Definition = {};
    Definition.LANGUAGE = static_cast<std::int16_t>(c.LANGUAGE);
    Definition.UNINSTDIAG = c.UNINSTDIAG;
    uninstaller::State.LanguageBase = c.before;
    uninstaller::ChooseUninstallerLanguage();
    EXPECT_EQ(uninstaller::State.LanguageBase, c.base);
    uninstaller::ResetUninstallerState();
    uninstaller::Definition = {};
}

// A negative LANGUAGE keeps the base, and "lang" makes the file win over a German system.
// Otherwise a known system language decides, then the file, then English. The whole id counts:
// 0x0404 and 0x1004 are both Chinese but give 1000 and 1100. The registry locale stands in for an
// unreadable id, yet 00001004 is not recognised there and falls through to the file's 500.
const LanguageCase kLanguageCases[] = {
    {"EnglishSystem", 0x0409, nullptr, 400, "", 0, 100},
    {"GermanSystemBeatsTheFile", 0x0407, nullptr, 100, "", 0, 400},
    {"SwedishSystemFollowsTheFile", 0x041D, nullptr, 300, "", 0, 300},
    {"SwedishSystemWithoutLanguageIsEnglish", 0x041D, nullptr, 0, "", 0, 100},
    {"TaiwanChinese", 0x0404, nullptr, 0, "", 0, 1000},
    {"SingaporeChinese", 0x1004, nullptr, 0, "", 0, 1100},
    {"Russian", 0x0419, nullptr, 0, "", 0, 1200},
    {"ForcedByDiag", 0x0407, nullptr, 600, "lang", 0, 600},
    {"NegativeKeepsTheBase", 0x0407, nullptr, -1, "", 300, 300},
    {"IdUnreadableUsesTheLocale", 0, "00000407", 0, "", 0, 400},
    {"IdUnreadableLocaleSingaporeIsNoneOfThem", 0, "00001004", 500, "", 0, 500},
    {"IdAndLocaleUnreadableUseTheFile", 0, nullptr, 700, "", 0, 700},
    {"NothingReadableIsEnglish", 0, nullptr, 0, "", 0, 100},
};

// The names become part of the test names, where gtest accepts letters and digits and needs them
// unique.
INSTANTIATE_TEST_SUITE_P(Cases, UninstallerLanguage, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
