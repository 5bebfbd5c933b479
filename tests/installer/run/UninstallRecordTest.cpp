// The uninstall definition file and the uninstall entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "InstallRunFixture.h"
#include "installer/common/BackgroundAudio.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/Impersonation.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/TaskPassword.h"
#include "installer/run/UninstallDataFile.h"
#include "installer/run/UninstallEntry.h"
#include "win32/FileSystem.h"

namespace {

using installer::InstallRecords;
using installer::RunState;

using runtest::kProgram;

// The key name is NAME and VERSION joined, here "Velquin" and " 1.62". The root is not part of it,
// because EntryValue() and CreateRegistryKey() take the root as a separate argument.
const std::string kEntryKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\Velquin 1.62";
const std::string kCredit = "*(Created with Qorm Setup 2.0 - www.qormsetup.example)               *";
// 64 stars, the same width as a name line that is padded to 63 characters and closed with one
// star.
const std::string kStars(64, '*');

// Puts the installer's global state where a finished application install would leave it. Some
// tests then change single fields and compare what UninstallFileText() makes of them, without
// running an install. Others go through Prepare() and Install(), or call the entry functions
// directly, and look at the files, the registry, the notices and the log afterwards.
class UninstallRecordTest : public runtest::InstallRunFixture {
protected:
    void SetUp() override {
        installer::Setup.NAME = "Velquin";
        // The leading space is the separator, since name and version are joined as they stand. The
        // VERSION line of the file still reads "VERSION:1.62", without the space.
        installer::Setup.VERSION = " 1.62";
        installer::Setup.InstallType = "Application";
        installer::Setup.UninstallerFileName = "Uninstall-Velquin.exe";
        RunState.UninstallerPath = kProgram + "\\Uninstall-Velquin.exe";
        RunState.EffectiveType = "Application";
        installer::Globals.LanguageBase = 100;
        installer::StartChecks.UsedInstallMode = 1;
        installer::Impersonation.ProcessUser = "PC\\Admin";
        installer::Impersonation.LoggedOnUser = "PC\\User";
        // With this set the text says REMPROGFOLDER:1; the patch test clears it and expects
        // REMPROGFOLDER:0.
        installer::Install.ProgramPathMade = true;
        machine_.WriteFile(kProgram + "\\Velquin.exe", "program");
    }

    // RegValueExists() leaves what it found in the shared RegistryValue, so type and content must
    // be read before the next registry query. Numbers come back as decimal text, which lets one
    // comparison serve both kinds of value; nullopt means that the value is absent.
    std::optional<std::string> EntryValue(HKEY root, const std::string& name) {
        if (!installer::RegValueExists(root, kEntryKey, name)) return std::nullopt;
        return installer::RegistryValue.Type == REG_DWORD ? std::to_string(installer::RegistryValue.Number)
                                                          : installer::RegistryValue.Text;
    }
};

// Puts CR LF after the last line too, so a text compared with the result must also end in a line
// break.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Compares the whole text at once, so a moved section, a missing blank line or a changed order
// fails here even where the tests that search for fragments would still pass.
TEST_F(UninstallRecordTest, PlainInstallFileListsEverySectionInItsOrder) {
    // The installed files come out last recorded first: Fenlo.dll, then Velquin.exe, with the
    // markers behind the path kept. The uninstaller follows them, and then the extra files.
    InstallRecords.InstalledFiles = {kProgram + "\\Velquin.exe", kProgram + "\\Fenlo.dll<32BIT><YESREG>"};
    InstallRecords.ExtraUninstallFiles = {"C:\\Users\\User\\Desktop\\Velquin.lnk"};
    // The created folders are reversed as well: the Fenlo folder, recorded second, is listed
    // before the program folder. The flag line separates them from the files above.
    InstallRecords.CreatedFolders = {kProgram, "C:\\Program Files (x86)\\Fenlo"};
    installer::Setup.UninstallRegistryLines = {"DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo"};
    // The type is written in upper case, so "UninstallRun" becomes UNINSTALLRUN. The CREATE item
    // leaves no block of its own, as it is no task for the uninstall.
    installer::Setup.TaskItems = {{"UninstallRun", "\r\nTaskName:Clean\r\nTaskFolder:Fenlo\\", 0, 0},
                                  {"CREATE", "\r\nTaskName:Daily", 0, 0}};
    // A task that the install created turns into an UNINSTALLDELETE block, placed after the blocks
    // that come from TaskItems.
    InstallRecords.CreatedTasks = {{false, "Helper", "Velquin\\"}};
    InstallRecords.RightChanges = {{"PC\\User", "SeServiceLogonRight", true}};
    // Records flagged true are written first and in reverse, then the ones flagged false: r1, u1,
    // r2 become r2, r1, u1.
    InstallRecords.PermissionRecords = {{true, "r1"}, {false, "u1"}, {true, "r2"}};
    // The two numbers differ on purpose: OVFOLDERNUM must be 3, the backup number, and not 2, the
    // count of overwritten files.
    RunState.OverwrittenCount = 2;
    RunState.OverwriteBackupNumber = 3;
    installer::Setup.OPENPROGRAM = kProgram + "\\Velquin.exe";

    EXPECT_EQ(installer::UninstallFileText(),
              Joined({kStars,
                      "*UNINSTALL DEFINITION FILE                                     *",
                      "*For Velquin 1.62                                              *",
                      kCredit,
                      kStars,
                      "",
                      "CORRESPONDING_UNINSTALLER_FILENAME:Uninstall-Velquin.exe",
                      "CORRESPONDING_UNINSTALLER_FULLPATH:" + kProgram + "\\Uninstall-Velquin.exe",
                      "",
                      "<PROGRAMINFO>",
                      "NAME:Velquin",
                      "VERSION:1.62",
                      "TYPE:Application",
                      "MANUALUNINSTALLSUPPORT:YES",
                      "REMPROGFOLDER:1",
                      "ADMINREQ:1",
                      "USEDINSTALLMODE:1",
                      "INSTALLED_UNDER_USER:PC\\Admin",
                      "LOGGEDON_USER_ACCOUNT:PC\\User",
                      "64BITMODE:0",
                      "</PROGRAMINFO>",
                      "",
                      "<MISCELLANEOUS>",
                      "LANGUAGE:100",
                      "OVFOLDERNUM:3",
                      "MAINPROG:" + kProgram + "\\Velquin.exe",
                      "REQUIRESELEVATEDADMIN:0",
                      "UNINSTALLSHELLREFRESH:0",
                      "MODIFYRIGHTS:PC\\User<TYPE>REMOVE<RIGHT>SeServiceLogonRight",
                      "",
                      "TASKSCHEDULERITEM:UNINSTALLRUN",
                      "TaskName:Clean",
                      "TaskFolder:Fenlo\\",
                      "/TASKSCHEDULERITEM",
                      "",
                      "TASKSCHEDULERITEM:UNINSTALLDELETE",
                      "NADoWhere:ADMIN",
                      "TaskName:Helper",
                      "TaskFolder:Velquin\\",
                      "/TASKSCHEDULERITEM",
                      "ACLCUSTOMLINE:r2",
                      "ACLCUSTOMLINE:r1",
                      "ACLCUSTOMLINE:u1",
                      "</MISCELLANEOUS>",
                      "",
                      "<UNINSTALLFILES>",
                      kProgram + "\\Fenlo.dll<32BIT><YESREG>",
                      kProgram + "\\Velquin.exe",
                      kProgram + "\\Uninstall-Velquin.exe",
                      "C:\\Users\\User\\Desktop\\Velquin.lnk",
                      "--SETUPCREATEDFOLDERSFLAG--",
                      "C:\\Program Files (x86)\\Fenlo",
                      kProgram,
                      "</UNINSTALLFILES>",
                      "",
                      "<REGISTRY>",
                      "DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo",
                      "</REGISTRY>",
                      "",
                      "*****END OF UNINSTALL DEFINITION FILE FOR Velquin 1.62*****"}));
}

// Switches the fixture's application install to a patch. The text must then point to the patched
// version's data file, and the new uninstaller must stay out of the file list although its name is
// still set.
TEST_F(UninstallRecordTest, PatchFileNamesThePatchedFileAndListsNoUninstaller) {
    installer::Setup.InstallType = "Patch";
    RunState.EffectiveType = "Patch";
    RunState.OldUninstallDataFile = "C:\\Old\\Qormun.dat";
    installer::Install.ProgramPathMade = false;
    installer::Globals.InstallMode = 2;
    installer::StartChecks.UsedInstallMode = 2;
    // Gives RUNPROGRAMS and the line after it, CreatedProgramFolders, one entry each; their
    // sections follow REGISTRY in that order. The plain install, which sets neither, has no such
    // sections in its text.
    installer::Setup.UninstallRunPrograms = {"C:\\Old\\tidy.exe"};
    InstallRecords.CreatedProgramFolders = {kProgram};
    // The task item would be written on a newer Windows, so its absence from the text comes from
    // the major version 5 and not from an empty list.
    installer::OsInfo.OsMajorVersion = 5;
    installer::Setup.TaskItems = {{"UNINSTALLDELETE", "\r\nTaskName:Clean", 0, 0}};
    const std::string text = installer::UninstallFileText();
    EXPECT_NE(text.find("REMPROGFOLDER:0\r\nADMINREQ:0\r\nUSEDINSTALLMODE:2\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ADDEDAUTORUNUNINSTALLTO:C:\\Old\\Qormun.dat\r\n"), std::string::npos);
    // UNINSTALLFILES and REGISTRY keep their opening and closing lines even when nothing stands
    // between them.
    EXPECT_NE(text.find("<UNINSTALLFILES>\r\n</UNINSTALLFILES>\r\n\r\n<REGISTRY>\r\n</REGISTRY>\r\n\r\n"
                        "<RUNPROGRAMS>\r\nC:\\Old\\tidy.exe\r\n</RUNPROGRAMS>\r\n\r\n"
                        "<REMOVEPROGRAMFOLDERS>\r\n" +
                        kProgram + "\r\n</REMOVEPROGRAMFOLDERS>\r\n\r\n*****END"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("TASKSCHEDULERITEM"), std::string::npos) << "no task blocks before Windows 6";
}

TEST_F(UninstallRecordTest, WithoutUninstallSupportNoUninstallerIsNamed) {
    installer::Setup.UninstallerFileName.clear();
    installer::Setup.UNINSTALLSUPPORT = 0;
    InstallRecords.InstalledFiles = {kProgram + "\\Velquin.exe"};
    const std::string text = installer::UninstallFileText();
    // The two CORRESPONDING_UNINSTALLER lines disappear, but the blank lines before and after them
    // stay, hence two blank lines in a row before PROGRAMINFO.
    EXPECT_NE(text.find(kCredit + "\r\n" + kStars + "\r\n\r\n\r\n<PROGRAMINFO>"), std::string::npos) << text;
    EXPECT_NE(text.find("MANUALUNINSTALLSUPPORT:NO\r\n"), std::string::npos);
    EXPECT_NE(text.find("<UNINSTALLFILES>\r\n" + kProgram + "\\Velquin.exe\r\n</UNINSTALLFILES>"), std::string::npos);
    // No created folder and no program to run were recorded, so neither the flag line nor the
    // RUNPROGRAMS section appears.
    EXPECT_EQ(text.find("--SETUPCREATEDFOLDERSFLAG--"), std::string::npos);
    EXPECT_EQ(text.find("<RUNPROGRAMS>"), std::string::npos);
}

// A task password found in the text of the file.
std::optional<std::string> SealedPassword(const std::string& text) {
    // The search includes the line break, so the key matches just at the start of a line. A
    // nullopt result means either that there is no such line or that its value could not be
    // opened.
    const std::size_t at = text.find("\r\nPWPROTECTED:");
    if (at == std::string::npos) return std::nullopt;
    // 14 is the length of the search text: 2 characters for CR LF and 12 for "PWPROTECTED:".
    const std::size_t start = at + 14;
    return installer::UnprotectTaskPassword(text.substr(start, text.find("\r\n", start) - start));
}

// The password line is written the untidy way a setup script might have it: lower case key, blanks
// around the colon and quotes around the value. It must still be recognised, because an overlooked
// line would be copied with its password readable.
TEST_F(UninstallRecordTest, ATaskPasswordIsKeptSealedNeverInTheClear) {
    installer::Setup.TaskItems = {
        {"UninstallCreate", "\r\nTaskName:Svc\r\n pw : \"s3cret pass\" \r\nUserId:PC\\Svc\r\nPW:", 0, 0}};
    const std::string text = installer::UninstallFileText();
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    EXPECT_NE(text.find("TASKSCHEDULERITEM:UNINSTALLCREATE\r\nTaskName:Svc\r\nPWPROTECTED:"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nUserId:PC\\Svc\r\nPW:\r\n/TASKSCHEDULERITEM"), std::string::npos) << "empty: as it was";
    // The uninstaller, elevated with another administrator's account, opens it.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.processUser = {"Other", "PC", "S-1-5-21-1-2-3-1007", true, "C:\\Users\\Other"};
    });
    // The quotes and the outer blanks were removed before sealing, while the blank inside the
    // password is kept.
    EXPECT_EQ(SealedPassword(text), "s3cret pass");
    // Well-formed hex that is no sealed value and text that is no hex at all both give nullopt, so
    // a caller can tell a damaged value from a password.
    EXPECT_EQ(installer::UnprotectTaskPassword("00FF"), std::nullopt);
    EXPECT_EQ(installer::UnprotectTaskPassword("not hex"), std::nullopt);
}

TEST_F(UninstallRecordTest, APasswordThatCannotBeSealedIsLeftOutAndLogged) {
    // The log has to be open before the text is built, since the failure is reported there while
    // UninstallFileText() runs.
    installer::OpenInstallLog({"Velquin", "C:\\Setup", kProgram});
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["CryptProtectData"] = 5; });
    installer::Setup.TaskItems = {{"UNINSTALLCREATE", "\r\nTaskName:Svc\r\nPW:s3cret", 0, 0}};
    const std::string text = installer::UninstallFileText();
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    EXPECT_EQ(text.find("PWPROTECTED"), std::string::npos) << text;
    // The message names the block by its number, counted from 1, so the log tells which task lost
    // its password.
    EXPECT_NE(Log().find("A task password could not be protected and is not kept for the uninstall "
                         "(TaskSchedulerBlock:1)"),
              std::string::npos)
        << Log();
}

// One name length with the expected end and total length of the header line. Both are checked
// because the ending alone would not notice wrong padding further left.
struct PaddingCase {
    std::size_t nameLength;
    std::string ending;
    std::size_t lineLength;
};

class HeaderPaddingTest : public UninstallRecordTest, public ::testing::WithParamInterface<PaddingCase> {};

TEST_P(HeaderPaddingTest, TheNameLineIsPaddedTo63ThenClosed) {
    // "*For " + name + " 1.62" is 10 characters plus the name.
    installer::Setup.NAME = std::string(GetParam().nameLength, 'V');
    const std::string text = installer::UninstallFileText();
    const std::size_t start = text.find("*For ");
    const std::string line = text.substr(start, text.find("\r\n", start) - start);
    EXPECT_TRUE(line.ends_with(GetParam().ending)) << line;
    EXPECT_EQ(line.size(), GetParam().lineLength);
}

// A name of 52 gives 62 characters, so one blank fills up to 63 and the star makes 64. With 53 the
// text is already 63 long and the star follows directly. With 54 it is 64, too long to pad, and
// still gets a blank and a star: 66. With 10 it is 20, so 43 blanks are added.
INSTANTIATE_TEST_SUITE_P(Lengths, HeaderPaddingTest,
                         ::testing::Values(PaddingCase{52, "2 *", 64}, PaddingCase{53, "2*", 64},
                                           PaddingCase{54, "2 *", 66},
                                           PaddingCase{10, "2" + std::string(43, ' ') + "*", 64}),
                         [](const auto& info) { return "Text" + std::to_string(info.param.nameLength + 10); });

// The candidates are Qormun.dat, Qormun1.dat, Qormun2.dat and so on. The second one is a folder,
// which a check that tries to open the name as a file could mistake for a free name. The chosen
// number is kept as text.
TEST_F(UninstallRecordTest, NameChoiceSkipsTakenNamesEvenUnreadableOnes) {
    machine_.WriteFile(kProgram + "\\Qormun.dat", "old");
    std::filesystem::create_directories(machine_.Host(kProgram) + "/Qormun1.dat");  // exists, cannot be read
    installer::ChooseUninstallDataFile();
    EXPECT_EQ(RunState.UninstallDataFile, kProgram + "\\Qormun2.dat");
    EXPECT_EQ(RunState.UninstallDataNumber, "2");
}

// An install without its uninstall definition file could never be removed: it is a
// failed install, rolled back, with its entry.
class UninstallFileFailure : public UninstallRecordTest,
                             public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// Reaches the same failure in two ways: no data file name is left to choose, or the disk fills up
// when the writing begins. In both cases the program was to be installed as usual, so there is
// something to roll back.
TEST_P(UninstallFileFailure, RollsTheInstallBackAndEndsWith28) {
    const bool noFreeName = GetParam().second;
    installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "uninstaller");
    ASSERT_EQ(
        Prepare({{"PROGRAMINFO", {"NAME:Velquin", "VERSION:1.62"}}, {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}}}),
        std::nullopt);
    machine_.WriteFile(runtest::kSetup + "\\Velquin.exe", "program");
    // The fixture's own copy goes first, so that the program folder holds no Velquin.exe before
    // the run. Its absence afterwards then shows that the installed copy was removed.
    std::filesystem::remove(machine_.Host(kProgram + "\\Velquin.exe"));
    // The folder that holds the earlier files was there before the run.
    installer::Install.ProgramPathMade = !noFreeName;
    if (noFreeName)
        for (int n = 0; n <= 999; ++n)
            machine_.WriteFile(kProgram + (n == 0 ? "\\Qormun.dat" : "\\Qormun" + std::to_string(n) + ".dat"), "x");
    // The observer reacts to the step's own log line, so the disk has room for the program files
    // and runs full just when the uninstall file is due. Setting the limit before Install() would
    // fail an earlier step instead.
    installer::SetStepLineObserver([&](const std::string& line) {
        if (!noFreeName && line == " - BEGIN Writing Uninstall Info File")
            win32::EditSystemProfile([](win32::SystemProfile& p) { p.diskFullAfterBytes = 0; });
    });
    EXPECT_EQ(Install(), 28);
    // The observer refers to the local noFreeName, so it must be removed before this function
    // returns.
    installer::SetStepLineObserver(nullptr);
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.diskFullAfterBytes.reset(); });
    EXPECT_FALSE(Exists(kProgram + "\\Velquin.exe"));
    EXPECT_FALSE(Exists(kProgram + "\\Uninstall-Velquin.exe"));
    // A full disk must not leave a half-written file behind under its temporary name.
    EXPECT_FALSE(Exists(kProgram + "\\Qormun.dat.part"));
    EXPECT_FALSE(EntryValue(HKEY_LOCAL_MACHINE, "DisplayName"));
    if (noFreeName) {
        // The rollback removes what this run made; the earlier files that took the names keep
        // their content.
        EXPECT_EQ(machine_.ReadFile(kProgram + "\\Qormun999.dat"), "x");
    }
    EXPECT_EQ(Notices(), std::vector<std::string>{"Error Creating the Uninstall Information file!  The installation "
                                                  "has been undone; nothing was installed."});
    // The log ends as every failed install's does (a full disk holds no more of it).
    if (noFreeName) {
        const std::string log = machine_.ReadFile(runtest::kSetup + "\\Install Log-Velquin.txt");
        EXPECT_NE(log.find("\r\n**CRITICAL ERROR ENCOUNTERED!**\r\nERROR NUMBER: "), std::string::npos) << log;
        EXPECT_TRUE(log.ends_with("\r\n\r\n**INSTALL FAILED!**\r\n")) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, UninstallFileFailure,
                         ::testing::Values(std::pair{"NoFreeName", true}, std::pair{"DiskFull", false}),
                         [](const auto& info) { return std::string(info.param.first); });

// Runs a complete install and follows its result from the data file to the registry entry, each of
// which has to name the other.
TEST_F(UninstallRecordTest, AnInstallWritesTheEntryAndAHiddenReadOnlyFile) {
    installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "uninstaller");
    ASSERT_EQ(Prepare({{"PROGRAMINFO", {"NAME:Velquin", "VERSION:1.62"}},
                       {"PUBLISHERINFO", {"PUBLISHER:Fenlo", "PUBLISHERURL:www.fenlo.example"}},
                       {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}}}),
              std::nullopt);
    machine_.WriteFile(runtest::kSetup + "\\Velquin.exe", "program");
    std::filesystem::remove(machine_.Host(kProgram + "\\Velquin.exe"));
    EXPECT_EQ(Install(), std::nullopt);
    const std::string file = kProgram + "\\Qormun.dat";
    // The mask drops unrelated attributes, and the comparison with both bits fails if just one of
    // them is set.
    EXPECT_EQ(GetFileAttributes(file.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    const std::string text = machine_.ReadFile(file);
    // The uninstall entry's own key is the last line of the REGISTRY section, so the uninstall
    // also removes the entry that started it.
    EXPECT_NE(text.find("DELETEKEY:HKEY_LOCAL_MACHINE\\" + kEntryKey + "\r\n</REGISTRY>"), std::string::npos) << text;
    // The command is the uninstaller's path in quotes, a blank, and the data file's path as its
    // argument.
    EXPECT_EQ(EntryValue(HKEY_LOCAL_MACHINE, "UninstallString"), "\"" + kProgram + "\\Uninstall-Velquin.exe\" " + file);
    EXPECT_EQ(EntryValue(HKEY_LOCAL_MACHINE, "DisplayName"), "Velquin 1.62");
    EXPECT_EQ(EntryValue(HKEY_LOCAL_MACHINE, "Publisher"), "Fenlo");
    // The one PUBLISHERURL line fills both URLInfoAbout and HelpLink.
    EXPECT_EQ(EntryValue(HKEY_LOCAL_MACHINE, "URLInfoAbout"), "www.fenlo.example");
    EXPECT_EQ(EntryValue(HKEY_LOCAL_MACHINE, "HelpLink"), "www.fenlo.example");
    EXPECT_EQ(EntryValue(HKEY_LOCAL_MACHINE, "NoRepair"), "1");
    EXPECT_FALSE(EntryValue(HKEY_LOCAL_MACHINE, "DisplayIcon"));
}

// Calls WriteUninstallEntry() on the prepared state, without an install. The display name puts the
// old version first and the patch after " - Update: ".
TEST_F(UninstallRecordTest, APatchEntryNamesThePatchedVersionAndSkipsNonWebAddresses) {
    installer::Setup.UNINSTALLSUPPORT = 1;
    installer::Setup.InstallType = "Patch";
    RunState.EffectiveType = "Patch";
    RunState.OldVersionName = "Velquin 1.61";
    installer::Setup.PUBLISHERURL = "fenlo.example";
    installer::WriteUninstallEntry();
    EXPECT_EQ(EntryValue(HKEY_LOCAL_MACHINE, "DisplayName"), "Velquin 1.61 - Update: Velquin 1.62");
    EXPECT_FALSE(EntryValue(HKEY_LOCAL_MACHINE, "URLInfoAbout"));
    EXPECT_FALSE(EntryValue(HKEY_LOCAL_MACHINE, "HelpLink"));
}

// What the background sound was doing when it was stopped: the notices shown by then.
std::vector<std::size_t> g_audioStops;
// The audio stopper is a lambda without captures, so it reaches the fixture's notices through this
// global.
std::function<std::size_t()> g_noticeCount;

TEST_F(UninstallRecordTest, AnExistingEntryEndsWith12UnlessClearDeletesItInBothViews) {
    // Creates the key in the 32-bit view and then in the 64-bit view, so that a deletion which
    // reaches just one of them leaves a key to be found.
    for (bool view64 : {false, true}) {
        view64 ? installer::SetRegistryAccess64() : installer::SetRegistryAccess32();
        installer::CreateRegistryKey(kEntryKey, HKEY_LOCAL_MACHINE);
    }
    g_audioStops.clear();
    g_noticeCount = [this] { return Notices().size(); };
    installer::SetAudioStopper([] { g_audioStops.push_back(g_noticeCount()); });
    installer::Globals.AudioState = 1;
    EXPECT_EQ(Run(installer::CheckAlreadyInstalled), installer::EXIT_ALREADY_INSTALLED);
    EXPECT_EQ(Notices().size(), 1u);
    // The sound stops before the notice shows, and the exit path finds it stopped once more.
    EXPECT_EQ(g_audioStops, (std::vector<std::size_t>{0, 1}));
    installer::Globals.AudioState = 2;  // not playing yet: nothing to stop
    g_audioStops.clear();
    EXPECT_EQ(Run(installer::CheckAlreadyInstalled), installer::EXIT_ALREADY_INSTALLED);
    EXPECT_TRUE(g_audioStops.empty());
    // The stopper must go before the test ends, because g_noticeCount still holds the pointer to
    // this fixture.
    installer::SetAudioStopper(nullptr);

    installer::Globals.InstallMode = 2;  // a current-user install looks at its own entries only
    // Both machine-wide keys still exist at this point, so nullopt shows that they are ignored in
    // this mode, not that they are gone.
    EXPECT_EQ(Run(installer::CheckAlreadyInstalled), std::nullopt);

    installer::Globals.InstallMode = 1;
    installer::Globals.CommandSwitches = "/clear";
    EXPECT_EQ(Run(installer::CheckAlreadyInstalled), std::nullopt);
    // Without the switch the check can no longer delete anything, so passing the next call proves
    // that the one before removed the keys.
    installer::Globals.CommandSwitches.clear();
    EXPECT_EQ(Run(installer::CheckAlreadyInstalled), std::nullopt) << "gone from both views";
}

}  // namespace
