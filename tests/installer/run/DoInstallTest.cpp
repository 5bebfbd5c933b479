/*
 * Runs whole installs on a simulated machine and checks what they leave behind. A test puts files
 * in the setup folder, hands definition sections to Prepare, calls Install, and then compares
 * target files, log text, notices and the installer's global state. Prepare has to succeed before
 * Install, and a second run in the same test first resets the run state, which is global. Install
 * gives no value when the run returns to its caller, and an exit code when the run ends the
 * program, so code 35 is looked up in Globals.ExitCode instead. The last test does no install and
 * checks only how the launch mode is chosen.
 */
#include "installer/run/DoInstall.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "InstallRunFixture.h"
#include "TestFiles.h"
#include "installer/common/LanguageIds.h"
#include "installer/common/UiTexts.h"
#include "installer/run/InstallRunHelpers.h"
#include "win32/Registry.h"

namespace {

using runtest::Holds;
using runtest::kProgram;
using runtest::kSetup;

class DoInstallTest : public runtest::InstallRunFixture {
protected:
    // The two files hold different texts, so reading a target shows which source was copied there.
    // Tests that need a missing source name a file not written here, such as Missing.dat.
    void SetUp() override {
        machine_.WriteFile(kSetup + "\\Velquin.exe", "program");
        machine_.WriteFile(kSetup + "\\Docs\\Manual.txt", "manual text");
    }
};

// The first record names only a folder as its target and the file name comes from the source. The
// second names a full path two levels below the program folder, so one copy has to make both Docs
// and Docs\Help.
TEST_F(DoInstallTest, PlainInstallCopiesTheFilesAndLogsEveryPhase) {
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL",
                        {"Velquin.exe <TO> <PROGRAMFOLDER>",
                         "Docs\\Manual.txt <TO> <PROGRAMFOLDER>\\Docs\\Help\\Manual.txt"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\Velquin.exe"), "program");
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\Docs\\Help\\Manual.txt"), "manual text");
    EXPECT_EQ(Installed(),
              (std::vector<std::string>{kProgram + "\\Velquin.exe", kProgram + "\\Docs\\Help\\Manual.txt"}));
    // Each call's new levels deepest first; Program Files (x86) existed.
    EXPECT_EQ(installer::InstallRecords.CreatedFolders,
              (std::vector<std::string>{kProgram, "C:\\Program Files (x86)\\Fenlo", kProgram + "\\Docs\\Help",
                                        kProgram + "\\Docs"}));
    const std::string log = Log();
    // The step lines carry the machine's date and the time the process has run (real time here).
    EXPECT_TRUE(Holds(log, "\r\n1/5/2026 9:")) << log;
    // The stamp is checked in two pieces, up to the hour and from AM onward, because the minutes
    // and seconds between them depend on how long the process has run.
    EXPECT_TRUE(Holds(log, " AM - BEGIN Copying Files\r\n")) << log;
    for (const char* line :
         {" - END Copying Files\r\n\r\n", " - Processing file (ERROR MODE 1): C:\\Setup\\Velquin.exe<TO>",
          " - The target folder does not exist\r\n", " - File copied successfully\r\n",
          " - BEGIN Processing Registry DeleteValue Statements\r\n", " - Processing Registry as 32-Bit\r\n",
          " - END Program Installation\r\n\r\n**PROGRAM INSTALLATION COMPLETE!**\r\n"})
        EXPECT_TRUE(Holds(log, line)) << line;
    // A finished run closes the log and marks the uninstall data as written. The run that stops
    // with code 35 leaves that mark unset.
    EXPECT_FALSE(installer::Globals.LogActive);
    EXPECT_TRUE(installer::RunState.UninstallDataWritten);
    EXPECT_TRUE(installer::RunState.CancelAllowed);
}

// The definition is Windows-1252; the host names files in UTF-8, as its programs do:
// a name with umlauts finds the file made on the host and installs under UTF-8 names.
TEST_F(DoInstallTest, ANameIn1252FindsTheFileTheHostNamesInUtf8) {
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows. Written in one piece, the f of "fung" and the e of "e.txt" would become part of the
    // escape.
    const std::string utf8Name =
        "Pr\xC3\xBC"
        "fung_Gr\xC3\xB6\xC3\x9F"
        "e.txt";
    // Written through the host path and not through machine_.WriteFile, so the name on disk is
    // exactly these UTF-8 bytes. The installer has to get from the single byte FC in the
    // definition to the pair C3 BC on disk.
    fenlo_test::WriteFileBytes(std::filesystem::path(machine_.Host(kSetup)) / utf8Name, "test data");
    const std::string ansiName =
        "Pr\xFC"
        "fung_Gr\xF6\xDF"
        "e.txt";
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL", {ansiName + " <TO> <PROGRAMFOLDER>\\\xC4nderungen\\" + ansiName}}}),
              std::nullopt);
    // Both the source lookup and the new folder need the conversion: the folder's first letter is
    // C4 in the definition and C3 84 on the host.
    EXPECT_EQ(Install(), std::nullopt);
    const std::filesystem::path installed =
        std::filesystem::path(machine_.Host(kProgram)) / "\xC3\x84nderungen" / utf8Name;
    EXPECT_EQ(fenlo_test::ReadFileBytes(installed), "test data") << Log();
    // The install record keeps the definition's 1252 bytes, although the file on disk carries the
    // UTF-8 name.
    EXPECT_EQ(Installed(), std::vector<std::string>{kProgram + "\\\xC4nderungen\\" + ansiName});
}

// Runs the same definition twice and tells the uninstaller's source by its content. With only a
// PROGRAMINFO section the run still installs Velquin.exe, which is why that file is the one record
// expected.
TEST_F(DoInstallTest, TheUninstallerComesFromTheResourcesOrTheSetupFolder) {
    installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "uninstaller from the resources");
    ASSERT_EQ(Prepare({{"PROGRAMINFO", {"NAME:Velquin (Beta)", "VERSION:1.62"}}}), std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    // The uninstaller's name comes from NAME without the space and the parentheses: "Velquin
    // (Beta)" gives VelquinBeta.
    const std::string uninstaller = kProgram + "\\Uninstall-VelquinBeta.exe";
    EXPECT_EQ(machine_.ReadFile(uninstaller), "uninstaller from the resources");
    // The resource is first unpacked under an S- name in the temp folder, and that copy must be
    // gone once the install is done.
    EXPECT_FALSE(Exists(installer::Folders.TempFolder + "\\S-Uninstall-VelquinBeta.exe"));
    EXPECT_EQ(Installed(), std::vector<std::string>{kProgram + "\\Velquin.exe"});  // not the uninstaller
    EXPECT_TRUE(Holds(Log(), " - Extract the uninstall program and temporarily place in user's temp folder"));

    // Test mode: the setup folder's own uninstaller.
    std::filesystem::remove_all(machine_.Host(kProgram));
    // The program folder was emptied just before, since a Velquin.exe left by the first run would
    // stop this one with code 35. The resource is not withdrawn by the test, so the text read
    // below shows which source was used.
    machine_.WriteFile(kSetup + "\\QormUninstaller.exe", "test uninstaller");
    installer::ResetInstallRunState();
    ASSERT_EQ(Prepare({{"PROGRAMINFO", {"NAME:Velquin (Beta)", "VERSION:1.62"}}}), std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(uninstaller), "test uninstaller");
    EXPECT_TRUE(Holds(Log(), " - Uninstaller TEST mode - using QormUninstaller.exe in current path"));
}

// Velquin.exe comes first and nothing is in its way, yet it must not be copied: the check has to
// go through the records before the first copy starts, or a stopped run would leave part of the
// program behind.
TEST_F(DoInstallTest, FilesAlreadyInTheProgramFolderGive35BeforeAnythingIsCopied) {
    machine_.WriteFile(kProgram + "\\Docs\\Manual.txt", "the user's own");
    ASSERT_EQ(
        Prepare({runtest::ProgramInfo(),
                 {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>", "Docs\\Manual.txt <TO> <PROGRAMFOLDER>\\Docs"}}}),
        std::nullopt);
    const std::string logPath = kSetup + "\\Install Log-Velquin.txt";
    EXPECT_EQ(Install(), std::nullopt);  // the run returns; the form lets the user choose again
    // The code is only stored here. Install itself returned no value, unlike the failures that end
    // with 3 or 6.
    EXPECT_EQ(installer::Globals.ExitCode, 35);
    EXPECT_FALSE(installer::RunState.CopyAborted);
    EXPECT_FALSE(Exists(kProgram + "\\Velquin.exe"));
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\Docs\\Manual.txt"), "the user's own");
    EXPECT_EQ(Notices(), std::vector<std::string>{installer::UiText(installer::UI_TEXT_FILES_EXIST)});
    EXPECT_FALSE(Exists(logPath));  // interactive: the log goes too
    EXPECT_FALSE(installer::RunState.UninstallDataWritten);
}

// The target <PROGRAMFOLDER>\..\Manual.txt means Fenlo\Manual.txt, one level above the program
// folder. A lookup that walks through the missing program folder before taking the dots would not
// find the file and would overwrite it.
TEST_F(DoInstallTest, AFileReachedThroughDotsFromAProgramFolderNotThereStillGives35) {
    const std::string beside = "C:\\Program Files (x86)\\Fenlo\\Manual.txt";
    machine_.WriteFile(beside, "the user's own");
    // The case depends on the program folder being absent, so the test stops here if something has
    // already made it.
    ASSERT_FALSE(Exists(kProgram));
    ASSERT_EQ(
        Prepare({runtest::ProgramInfo(),
                 {"INSTALL",
                  {"Velquin.exe <TO> <PROGRAMFOLDER>", "Docs\\Manual.txt <TO> <PROGRAMFOLDER>\\..\\Manual.txt"}}}),
        std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(installer::Globals.ExitCode, 35);
    EXPECT_FALSE(Exists(kProgram + "\\Velquin.exe"));
    EXPECT_EQ(machine_.ReadFile(beside), "the user's own");
}

// Same stop as in the interactive case, but with nobody to read a notice the message goes to a
// file in the temp folder, no notice is shown and the log stays.
TEST_F(DoInstallTest, SilentFilesExistWritesTheErrorFileAndKeepsTheLog) {
    machine_.WriteFile(kProgram + "\\Velquin.exe", "old");
    ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
    installer::Globals.SilentMode = 2;
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(installer::Globals.ExitCode, 35);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
              "One or more of the files that need to be installed already exist in the target folder.\r\n");
    EXPECT_TRUE(Exists(kSetup + "\\Install Log-Velquin.txt"));
}

// OVERWRITE: 0 leaves an existing file, 1 replaces it (a backup first), 2 copies over it.
struct OverwriteCase {
    // Becomes the last part of the test's name, as in ExistingSharedFile/KeepsTheFile, so it must
    // be unique and made of letters and digits.
    const char* name;
    int mode;
    const char* expected;
    // Whether the run lists the target among its installed files. A file left alone in mode 0 must
    // not be listed, as it is not the run's own.
    bool recorded;
};

class OverwriteTest : public DoInstallTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, ExistingSharedFile) {
    const OverwriteCase& c = GetParam();
    // Lies outside the program folder, so the existing file does not stop the run with code 35 and
    // the record's OVERWRITE mode decides.
    const std::string target = "C:\\Shared\\Velquin.exe";
    machine_.WriteFile(target, "old");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL", {"OVERWRITE:" + std::to_string(c.mode), "Velquin.exe <TO> " + target}}}),
              std::nullopt);
    machine_.WriteFile(kProgram + "\\settings.ini", "");  // the program folder, for its uninstall file
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(target), c.expected);
    EXPECT_EQ(Installed().size(), c.recorded ? 1u : 0u);
    // Only mode 1 counts as an overwrite. Mode 2 also replaces the content, but without a backup
    // and without raising the count.
    EXPECT_EQ(installer::RunState.OverwrittenCount, c.mode == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, OverwriteTest,
                         ::testing::Values(OverwriteCase{"KeepsTheFile", 0, "old", false},
                                           OverwriteCase{"ReplacesWithBackup", 1, "program", true},
                                           OverwriteCase{"CopiesOver", 2, "program", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without an ERRORGENERATE line a record is strict. The good file comes before the missing one so
// that there is a copied file and new folders to roll back.
TEST_F(DoInstallTest, StrictFailureEndsWithExitCode3AndTheCriticalErrorBlock) {
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>", "Missing.dat <TO> <PROGRAMFOLDER>"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), 3);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Setup error: An error occurred while trying to install."});
    const std::string log = Log();
    EXPECT_TRUE(Holds(log,
                      "**CRITICAL ERROR ENCOUNTERED!**\r\nERROR NUMBER: 53\r\nERROR DESCRIPTION: File not found\r\n"
                      "\r\n**INSTALL FAILED!**\r\n"))
        << log;
    // The rollback took the copied file and the folders the run made.
    EXPECT_TRUE(Installed().empty());
    EXPECT_FALSE(Exists(kProgram + "\\Velquin.exe"));
    EXPECT_FALSE(Exists("C:\\Program Files (x86)\\Fenlo"));
}

// The missing file comes first here, so finding Velquin.exe installed proves that the run went
// past the failure.
TEST_F(DoInstallTest, LenientFailureIsLoggedAndTheRunGoesOn) {
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL",
                        {"ERRORGENERATE:0", "Missing.dat <TO> <PROGRAMFOLDER>", "Velquin.exe <TO> <PROGRAMFOLDER>"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_TRUE(Holds(Log(), " - WARNING: Seemingly unsuccessful file copy - error mode is 0\r\n"));
    EXPECT_EQ(Installed(), std::vector<std::string>{kProgram + "\\Velquin.exe"});
    EXPECT_EQ(installer::Globals.ExitCode, 0);
}

TEST_F(DoInstallTest, UnresolvedFolderFailsStrictRecordsAndSkipsLenientOnes) {
    for (const int errorMode : {1, 0}) {
        installer::ResetInstallRunState();
        std::filesystem::remove_all(machine_.Host(kProgram));
        ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
        // Added straight to the list after Prepare, so the unresolved folder mark reaches the copy
        // step as it stands. The third value is the error mode, 1 for strict and 0 for lenient.
        installer::Setup.InstallFiles.push_back(
            {kSetup + "\\Velquin.exe", "<FOLDERNOTFOUND>\\Velquin.exe", static_cast<std::int16_t>(errorMode), 0, 0});
        // The explicit optional gives both branches a common type; a plain 3 beside nullopt would
        // not compile.
        EXPECT_EQ(Install(), errorMode == 1 ? std::optional<int>(3) : std::nullopt) << errorMode;
        EXPECT_TRUE(Holds(Log(), " - ERROR: The folder could not be located - NOT copied.\r\n"));
    }
}

TEST_F(DoInstallTest, NoWritableLogFolderEndsWithExitCode6) {
    ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
    // Done after Prepare so that only the install meets the unwritable drive. The log belongs in
    // C:\Setup, below the folder named here.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders = {"C:\\"}; });
    installer::Globals.SilentMode = 0;
    EXPECT_EQ(Install(), 6);
    EXPECT_EQ(Notices(),
              std::vector<std::string>{
                  "Setup Error: The Installation Log file cannot be created.  The program cannot be installed."});
}

TEST_F(DoInstallTest, AFailureMidCopyLeavesTheOldTargetWhole) {
    const std::string target = "C:\\Shared\\Velquin.exe";
    machine_.WriteFile(target, "old");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {"OVERWRITE:2", "Velquin.exe <TO> " + target}}}),
              std::nullopt);
    // The system copy stops half-way; the plain fall-back copy cannot write the folder.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.failingCalls["CopyFileData"] = 112;
        p.unwritableFolders = {"C:\\Shared"};
    });
    EXPECT_EQ(Install(), 3);
    // Mode 2 makes no backup, so the old text can only survive if the target is left untouched
    // until a complete copy is ready.
    EXPECT_EQ(machine_.ReadFile(target), "old");
    EXPECT_TRUE(Installed().empty());
    EXPECT_TRUE(Holds(Log(), "ERROR NUMBER: 70\r\n"));
}

TEST_F(DoInstallTest, TheFallBackCopyFinishesWhatTheSystemCopyCouldNot) {
    ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
    // Only the system copy fails and the folder stays writable, so the plain copy can finish. In
    // the test above both ways are blocked.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["CopyFileData"] = 112; });
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\Velquin.exe"), "program");
}

TEST_F(DoInstallTest, TheSetupProgramIsKeptAsQormexecForLaterPatches) {
    machine_.WriteFile(kSetup + "\\Setup.exe", std::string(150 * 1024, 's'));
    machine_.WriteFile(kSetup + "\\Brimtal2.exe", std::string(300 * 1024, 'b'));
    machine_.WriteFile(kSetup + "\\SetupProgram.exe", std::string(100 * 1024, 'p'));  // not above 100 KB
    ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
    // Taken before Install because the run itself appends the records for qormexec.dat. Of the
    // three candidates, 150 KB and 300 KB qualify and exactly 100 KB does not, hence two more.
    const std::size_t before = installer::Setup.InstallFiles.size();
    EXPECT_EQ(Install(), std::nullopt);
    ASSERT_EQ(installer::Setup.InstallFiles.size(), before + 2);
    EXPECT_EQ(installer::Setup.InstallFiles[before].Source, kSetup + "\\Setup.exe");
    EXPECT_EQ(installer::Setup.InstallFiles[before + 1].Source, kSetup + "\\Brimtal2.exe");
    // The first is copied; the second finds the target there and does not overwrite.
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\qormexec.dat"), std::string(150 * 1024, 's'));
    EXPECT_NE(Log().find(" - File already exists. Overwrite mode is not enabled"), std::string::npos);
}

// Sizes are KB with their fraction: half a KB past 100 KB is above it.
TEST_F(DoInstallTest, ASetupProgramHalfAKbAbove100KbIsKept) {
    // 102912 bytes are 100.5 KB. Whole-number division would give 100, which is not above the
    // limit, and the program would not be kept.
    const std::string program(100 * 1024 + 512, 's');
    machine_.WriteFile(kSetup + "\\Setup.exe", program);
    ASSERT_EQ(Prepare({runtest::ProgramInfo()}), std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\qormexec.dat"), program);
}

TEST_F(DoInstallTest, LaunchModeOfTheProgramOpenedAtTheEnd) {
    struct Case {
        // "/IBS" must give 2 although it also contains BS, and the lower-case "/bs" gives 1 where
        // an empty string with the same settings gives 3, so case does not matter.
        const char* switches;
        bool requiresAdmin;
        bool treatedAsNonAdmin;
        bool uacOn;
        int mode;
    } const cases[] = {{"/IBS", false, false, true, 2}, {"/bs", false, false, true, 1}, {"/BS", true, false, true, 0},
                       {"", false, false, true, 3},     {"", false, false, false, 0},   {"", true, true, true, 0}};
    // Each pass sets all the inputs again, because they are global and would otherwise carry over
    // from the row before.
    for (const Case& c : cases) {
        installer::Globals.CommandSwitches = c.switches;
        installer::Setup.REQUIRESELEVATEDADMIN = c.requiresAdmin;
        installer::StartChecks.AdminTreatedAsNonAdmin = c.treatedAsNonAdmin;
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", 0, nullptr,
                       0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        // RegSetValueEx reads the value as raw bytes from an address, so the number needs a DWORD
        // variable of its own.
        const DWORD lua = c.uacOn ? 1 : 0;
        RegSetValueEx(key, "EnableLUA", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&lua), sizeof lua);
        RegCloseKey(key);
        EXPECT_EQ(installer::ChooseOpenProgramLaunchMode(), c.mode) << c.switches << " " << c.requiresAdmin;
    }
    EXPECT_EQ(Notices().size(), 1u);  // the contradicting settings are shown
    // A Windows language id holds the sublanguage above its low ten bits: 0x0809 shifted right by
    // ten is 2, and 0x0407 gives 1.
    EXPECT_EQ(installer::SubLangId(0x0809), 2);
    EXPECT_EQ(installer::SubLangId(0x0407), 1);
}

}  // namespace
