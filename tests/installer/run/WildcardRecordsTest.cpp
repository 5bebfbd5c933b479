// Wildcard and recursive file records: the tree made again under the destination, the
// overwrite rules, a file already in the program folder, the subfolder limit and the
// progress steps spread over the folders.
#include "installer/run/WildcardRecords.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/InstallFormState.h"
#include "installer/run/CopyStep.h"
#include "installer/run/InstallRunHooks.h"
#include "installer/settings/SetupSettings.h"
#include "win32/TestDlls.h"
#include "win32/VersionInfo.h"

namespace {

using runtest::kProgram;
using runtest::kSetup;

// Most tests put this plain record first. It then takes entry 0 of the installed list, and the
// wildcard record's files follow from entry 1.
const std::string kProgramRecord = "Velquin.exe <TO> <PROGRAMFOLDER>";
const std::string kFolder = "<folder>";  // an expected folder, not a file
const std::string kMissing = "<missing>";

// The markers are compared by value and mean something only in an expected list. In a "before"
// list the content is written to the file as it stands, so a marker there would become plain text.
struct Entry {
    std::string path;
    std::string content;  // kFolder, kMissing or the file's content
};

// Only the paths named in "after" are checked; a file that must not appear needs its own kMissing
// entry.
struct WildcardCase {
    const char* name;
    std::vector<Entry> before;  // besides the source tree
    std::vector<std::string> records;
    std::vector<Entry> after;
};

class WildcardRecordsTest : public runtest::InstallRunFixture {
protected:
    // Makes a source tree with three subfolders below Data: Empty, Sub and Sub\Deep. The limit
    // test counts on that number, and other tests add their own files to the tree.
    void SetUp() override {
        machine_.WriteFile(kSetup + "\\Velquin.exe", "program");
        machine_.WriteFile(kSetup + "\\Data\\a.txt", "new a");
        machine_.WriteFile(kSetup + "\\Data\\Sub\\b.txt", "new b");
        machine_.WriteFile(kSetup + "\\Data\\Sub\\Deep\\c.txt", "new c");
        machine_.WriteFile(kSetup + "\\Data\\Empty\\.keep", "");
        // Writing the file made its folder; removing only the file leaves an empty folder, which a
        // recursive record must make again too.
        std::filesystem::remove(machine_.Host(kSetup + "\\Data\\Empty\\.keep"));
    }
    // The limits and the progress hook are global and would carry over into the next test. The
    // hooks also capture local variables of a test by reference. Clearing them in the destructor
    // works even when an ASSERT ended the test early.
    ~WildcardRecordsTest() override {
        installer::SetSubfolderLimitForTests(0);
        installer::SetFoundFilesCapacityForTests(0);
        installer::SetProgressBarHook(nullptr);
    }

    void Expect(const Entry& entry) const {
        SCOPED_TRACE(entry.path);
        if (entry.content == kMissing) {
            EXPECT_FALSE(Exists(entry.path));
        } else if (entry.content == kFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(machine_.Host(entry.path)));
        } else {
            EXPECT_EQ(machine_.ReadFile(entry.path), entry.content);
        }
    }
};

class WildcardCaseTest : public WildcardRecordsTest, public ::testing::WithParamInterface<WildcardCase> {};

// The extra files come after SetUp's tree and before the run, so they can stand for files already
// on the machine as well as for more source files.
TEST_P(WildcardCaseTest, LeavesTheFilesAsExpected) {
    for (const Entry& entry : GetParam().before) machine_.WriteFile(entry.path, entry.content);
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", GetParam().records}}), std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    for (const Entry& entry : GetParam().after) Expect(entry);
}

// The program folder's path with one more character. A plain prefix comparison would take it for a
// place inside the program folder, where an existing file stops the record instead of being
// replaced.
const std::string kApp2 = kProgram + "2";

// Without an OVERWRITE record the existing C:\Shared\a.txt keeps "old a"; with OVERWRITE:1 it
// becomes "new a" and the old content goes to OverwriteFileBackups\1. In the log case "*.txt" also
// matches the name of the install log, so notes.txt must arrive while the log must not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardCaseTest,
    ::testing::Values(
        WildcardCase{"RecursiveMakesTheWholeTree",
                     {},
                     {kProgramRecord, "Data\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Data"},
                     {{kProgram + "\\Data\\a.txt", "new a"},
                      {kProgram + "\\Data\\Sub\\b.txt", "new b"},
                      {kProgram + "\\Data\\Sub\\Deep\\c.txt", "new c"},
                      {kProgram + "\\Data\\Empty", kFolder}}},
        WildcardCase{"WithoutRecursiveTheTopFolderOnly",
                     {},
                     {kProgramRecord, "Data\\*.txt <TO> <PROGRAMFOLDER>"},
                     {{kProgram + "\\a.txt", "new a"}, {kProgram + "\\Sub", kMissing}}},
        WildcardCase{
            "TheInstallLogIsNeverCopied",
            {{kSetup + "\\notes.txt", "notes"}},
            {kProgramRecord, "*.txt <TO> <PROGRAMFOLDER>\\Texts"},
            {{kProgram + "\\Texts\\notes.txt", "notes"}, {kProgram + "\\Texts\\Install Log-Velquin.txt", kMissing}}},
        WildcardCase{"AFolderNamedLikeTheProgramFolderIsAnother",
                     {{kApp2 + "\\a.txt", "old a"}},
                     {kProgramRecord, "OVERWRITE:1", "Data\\*.txt <TO> " + kApp2},
                     {{kApp2 + "\\a.txt", "new a"}, {kProgram + "\\OverwriteFileBackups\\1\\a.txt", "old a"}}},
        WildcardCase{"OverwriteZeroKeepsAFileElsewhere",
                     {{"C:\\Shared\\a.txt", "old a"}},
                     {kProgramRecord, "Data\\*.txt <TO> C:\\Shared"},
                     {{"C:\\Shared\\a.txt", "old a"}}},
        WildcardCase{"OverwriteOneReplacesItAfterABackup",
                     {{"C:\\Shared\\a.txt", "old a"}},
                     {kProgramRecord, "OVERWRITE:1", "Data\\*.txt <TO> C:\\Shared"},
                     {{"C:\\Shared\\a.txt", "new a"}, {kProgram + "\\OverwriteFileBackups\\1\\a.txt", "old a"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WildcardRecordsTest, AFileAlreadyInTheProgramFolderSkipsItsFolderThenAbortsWith35) {
    machine_.WriteFile(kProgram + "\\Data\\Sub\\b.txt", "old b");
    // Comes after b.txt in the same folder, to show that the rest of a folder is skipped once an
    // existing file is met.
    machine_.WriteFile(kSetup + "\\Data\\Sub\\z.txt", "new z");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {"Data\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Data"}}}),
              std::nullopt);
    std::vector<std::string> seen;
    // Keeps the file name of each copy line, the part after the last backslash. b.txt is missing
    // from the result because the run stops there before it writes that line.
    installer::SetStepLineObserver([&](const std::string& line) {
        if (line.rfind(" - Copy file: ", 0) == 0) seen.push_back(line.substr(line.rfind('\\') + 1));
    });
    // The abort does not show in Install's return value, which is nullopt here; it shows in
    // Globals.ExitCode.
    EXPECT_EQ(Install(), std::nullopt);
    // The observer holds a reference to the local list, so it is taken away as soon as the run is
    // over.
    installer::SetStepLineObserver(nullptr);
    EXPECT_EQ(installer::Globals.ExitCode, 35);
    // Data, Data\Empty, Data\Sub (stops at b.txt), Data\Sub\Deep.
    EXPECT_EQ(seen, (std::vector<std::string>{"a.txt", "c.txt"}));
    // Rolling back takes away what this run copied, a.txt and the Deep folder, but leaves the file
    // that was there before it.
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\Data\\Sub\\b.txt"), "old b");
    EXPECT_FALSE(Exists(kProgram + "\\Data\\a.txt")) << "rolled back";
    EXPECT_FALSE(Exists(kProgram + "\\Data\\Sub\\Deep"));
}

// exit is what Install must return, with nullopt for a run that goes on after the error; box tells
// whether the error is also shown to the user.
struct LimitCase {
    const char* name;
    const char* errorMode;
    int silentMode;
    std::optional<int> exit;
    bool box;
};

class SubfolderLimitTest : public WildcardRecordsTest, public ::testing::WithParamInterface<LimitCase> {};

// The limit is lowered to 2 so that the three subfolders exceed it. The message still speaks of
// 32,760, since its number is fixed text and does not follow the limit set here.
TEST_P(SubfolderLimitTest, MoreFoldersThanTheLimitAreTheRecordsError) {
    installer::SetSubfolderLimitForTests(2);  // the tree has 3
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL",
                        {kProgramRecord, GetParam().errorMode, "Data\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Data"}}}),
              std::nullopt);
    installer::Globals.SilentMode = static_cast<std::int16_t>(GetParam().silentMode);
    // What the log holds while the box shows.
    struct LogAtBox : installertest::FormRecorder {
        std::function<std::string()> log;
        std::string seen;
        // Takes the log at the moment the box opens. Read after the run, the log could not show
        // whether the line had been written before the user saw the message.
        std::optional<int> RunMessageBox(const win32::MessageBoxRequest&) override {
            seen = log();
            return std::nullopt;
        }
    } atBox;
    atBox.log = [&] { return Log(); };
    win32::SetModalHost(&atBox);
    EXPECT_EQ(Install(), GetParam().exit);
    // atBox is local to this test, so the fixture's own recorder must be the host again before
    // atBox goes out of scope.
    win32::SetModalHost(&recorder_);
    const std::string text = "CRITICAL ERROR: More than 32,760 subfolders were found in " + kSetup +
                             "\\Data. This is more than Qorm Setup can handle.";
    EXPECT_EQ(ErrorBoxes(), GetParam().box ? std::vector<std::string>{text} : std::vector<std::string>{});
    if (GetParam().box) {
        EXPECT_NE(atBox.seen.find(" - " + text), std::string::npos) << "the box shows a written log";
    }
    // The folders are counted before the first copy. The lenient rows show this best: their run
    // goes on, and still no file of the record was copied.
    EXPECT_FALSE(Exists(kProgram + "\\Data\\a.txt")) << "not even the top folder";
    if (!GetParam().exit) {
        EXPECT_NE(Log().find(" - " + text), std::string::npos);
    }
}

// ERRORGENERATE:1 turns the record's error into exit code 3; with 0 the run continues. Silent mode
// 2 drops the box but not the log line.
INSTANTIATE_TEST_SUITE_P(Cases, SubfolderLimitTest,
                         ::testing::Values(LimitCase{"Strict", "ERRORGENERATE:1", 0, 3, true},
                                           LimitCase{"Lenient", "ERRORGENERATE:0", 0, std::nullopt, true},
                                           LimitCase{"LenientSilent", "ERRORGENERATE:0", 2, std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileLimitCase {
    const char* name;
    const char* errorMode;
    std::optional<int> exit;
};

class FileLimitTest : public WildcardRecordsTest, public ::testing::WithParamInterface<FileLimitCase> {};

// Data\Sub holds b.txt and z.txt, one more than the walker may hold. Neither is copied: a partly
// filled list would otherwise look like the whole folder. Unlike the subfolder message, this one
// names the limit in force, here 1.
TEST_P(FileLimitTest, AFolderWithMoreFilesThanTheWalkerHoldsIsTheRecordsError) {
    machine_.WriteFile(kSetup + "\\Data\\Sub\\z.txt", "new z");
    installer::SetFoundFilesCapacityForTests(1);  // Data\Sub holds 2
    ASSERT_EQ(
        Prepare({runtest::ProgramInfo(),
                 {"INSTALL", {kProgramRecord, GetParam().errorMode, "Data\\Sub\\*.* <TO> <PROGRAMFOLDER>\\Sub"}}}),
        std::nullopt);
    const auto code = Install();
    installer::SetFoundFilesCapacityForTests(0);
    EXPECT_EQ(code, GetParam().exit);
    EXPECT_FALSE(Exists(kProgram + "\\Sub\\b.txt")) << "no part of the folder passes for all of it";
    EXPECT_FALSE(Exists(kProgram + "\\Sub\\z.txt"));
    if (!GetParam().exit) {
        EXPECT_NE(Log().find(" - CRITICAL ERROR: More than 1 files were found in " + kSetup + "\\Data\\Sub. This"),
                  std::string::npos);
        // The lenient run keeps the record before the failed one, and the wildcard record adds no
        // entry.
        EXPECT_EQ(Installed(), std::vector<std::string>{kProgram + "\\Velquin.exe"});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileLimitTest,
                         ::testing::Values(FileLimitCase{"Strict", "ERRORGENERATE:1", 3},
                                           FileLimitCase{"Lenient", "ERRORGENERATE:0", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WildcardRecordsTest, TheRemainingProgressStepsGoToTheFolders) {
    std::filesystem::remove_all(machine_.Host(kSetup + "\\Data"));
    // 17 folders of one file each: the top and 16 below it.
    machine_.WriteFile(kSetup + "\\Data\\f.txt", "");
    // Two-digit numbers, F10 to F25, keep the order by name the same as the order by number.
    for (int i = 0; i < 16; ++i) machine_.WriteFile(kSetup + "\\Data\\F" + std::to_string(10 + i) + "\\f.txt", "");
    // A third record after the wildcard one, so that one step comes when all 17 files are in.
    machine_.WriteFile(kSetup + "\\b.txt", "b");
    ASSERT_EQ(
        Prepare({runtest::ProgramInfo(),
                 {"INSTALL",
                  {kProgramRecord, "Data\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Data", "b.txt <TO> <PROGRAMFOLDER>"}}}),
        std::nullopt);
    // Progress moves in other stages of the run too. The flag limits the samples to the time
    // between the copy stage's start line and the next END line.
    bool copying = false;
    installer::SetStepLineObserver([&](const std::string& line) {
        if (line == " - Start looping through files to install") copying = true;
        if (line.rfind(" - END ", 0) == 0) copying = false;
    });
    installer::RunState.WizardPresent = true;
    std::vector<std::size_t> installedAtTick;
    installer::SetProgressBarHook([&] {
        // The number of installed entries tells how far the copying was at each step.
        if (copying) installedAtTick.push_back(Installed().size());
    });
    EXPECT_EQ(Install(), std::nullopt);
    installer::SetStepLineObserver(nullptr);
    // The three records, and 8 steps at the folders 0, 2 ... 14 (each before its file).
    EXPECT_EQ(installedAtTick, (std::vector<std::size_t>{0, 1, 1, 3, 5, 7, 9, 11, 13, 15, 18}));
}

// Copy lines may wait to be written together, but never while the run shows itself:
// at each progress step the log names every file copied so far.
TEST_F(WildcardRecordsTest, TheLogNamesEveryCopiedFileWheneverTheProgressMoves) {
    namespace fs = std::filesystem;
    fs::remove_all(machine_.Host(kSetup + "\\Data"));
    // Six folders of three files make the 18 copy lines expected at the end.
    for (int folder = 0; folder < 6; ++folder)
        for (int file = 0; file < 3; ++file)
            machine_.WriteFile(kSetup + "\\Data\\F" + std::to_string(folder) + "\\f" + std::to_string(file) + ".txt",
                               "x");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {"Data\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Data"}}}),
              std::nullopt);
    installer::RunState.WizardPresent = true;
    const auto copyLines = [&] {
        const std::string log = Log();
        std::size_t lines = 0;
        for (std::size_t at = log.find(" - Copy file: "); at != std::string::npos;
             at = log.find(" - Copy file: ", at + 1))
            ++lines;
        return lines;
    };
    // The first steps come before the destination folder exists. The error code turns that into a
    // count of 0 instead of an exception, and folders themselves are not counted.
    const auto copiedFiles = [&] {
        std::size_t files = 0;
        std::error_code error;
        for (fs::recursive_directory_iterator it(machine_.Host(kProgram + "\\Data"), error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file()) ++files;
        return files;
    };
    std::vector<std::size_t> logged, copied;
    // Both numbers are taken within the same step, so comparing the two lists compares log and
    // disk pair by pair.
    installer::SetProgressBarHook([&] {
        logged.push_back(copyLines());
        copied.push_back(copiedFiles());
    });
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(logged, copied);
    // Guards against an empty proof: if all steps came before the first copy, the lists would
    // agree on zeros alone. The last step but one must already see copied files.
    EXPECT_GT(copied.size() > 1 ? copied[copied.size() - 2] : 0, 0u) << "some steps come after copies";
    EXPECT_EQ(copyLines(), 18u);
}

// A file goes the versioned way when ".DLL" or ".OCX" stands anywhere in its path.
TEST(NamesVersionedFile, FindsTheMarkAfterAnyDotInAnyCase) {
    // The search goes on past dots that do not start the mark, as in "App.v2\a.b.DLL", and does
    // not stop at the file name: "Lib.DLLs" counts although readme.txt is no library. "dll.txt"
    // lacks the dot before the letters, and the blank in "a.d ll" breaks the mark.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\App\\a.dll", true},     {"C:\\App\\a.Ocx", true},           {"C:\\App.v2\\a.b.DLL", true},
        {"C:\\App\\a.dll.txt", true}, {"C:\\Lib.DLLs\\readme.txt", true}, {"C:\\App\\a.dl", false},
        {"C:\\App\\dll.txt", false},  {"C:\\App\\a.d ll", false},         {"", false},
    };
    for (const auto& [path, versioned] : cases)
        EXPECT_EQ(installer::copystep::NamesVersionedFile(path), versioned) << path;
}

// One wildcard record meets both special ways. x.dll is registered and gets its marks in the list,
// while a.txt is in use and cannot be replaced now, so its new content waits in the program folder
// as qormprocren1.dat. It is listed as installed all the same.
TEST_F(WildcardRecordsTest, ALibraryGoesToTheVersionedFilesAndAFileInUseToTheRestart) {
    machine_.WriteFile(kSetup + "\\Data\\x.dll", "");
    ASSERT_TRUE(win32::WriteTestDll(kSetup + "\\Data\\x.dll", {{"DllRegisterServer", win32::TestEntry::Succeeds}}));
    machine_.WriteFile("C:\\Shared\\a.txt", "old a");
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.filesInUse.insert("C:\\Shared\\a.txt"); });
    ASSERT_EQ(
        Prepare({runtest::ProgramInfo(), {"INSTALL", {kProgramRecord, "OVERWRITE:1", "Data\\*.* <TO> C:\\Shared"}}}),
        std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(Installed(), (std::vector<std::string>{kProgram + "\\Velquin.exe", "C:\\Shared\\a.txt",
                                                     "C:\\Shared\\x.dll<32BIT><YESREG>"}));
    EXPECT_EQ(machine_.ReadFile(kProgram + "\\qormprocren1.dat"), "new a");
    EXPECT_TRUE(win32::TestDllRegistered("C:\\Shared\\x.dll"));
    // Entry 1 is the third line of the section, so the OVERWRITE line takes no entry of its own.
    // While the files are copied the record stands for single files; afterwards its target must be
    // the wildcard again.
    EXPECT_EQ(installer::Setup.InstallFiles[1].Target, "C:\\Shared\\*.*") << "for the steps after the copy";
}

// The mark in a folder's name sends each of its files the versioned way, as in a name.
TEST_F(WildcardRecordsTest, AMarkInAFolderNameMakesItsFilesVersioned) {
    // p.txt is plain text, and only the ".Ocx" in its folder's name sends it the versioned way. It
    // gets <32BIT><NOREG>, like a new library inside the program folder, while the files in the
    // neighbouring folders carry no marks.
    machine_.WriteFile(kSetup + "\\Data\\Plugins.Ocx\\p.txt", "p");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL", {kProgramRecord, "Data\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Data"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    const std::string data = kProgram + "\\Data";
    EXPECT_EQ(Installed(), (std::vector<std::string>{kProgram + "\\Velquin.exe", data + "\\a.txt",
                                                     data + "\\Plugins.Ocx\\p.txt<32BIT><NOREG>", data + "\\Sub\\b.txt",
                                                     data + "\\Sub\\Deep\\c.txt"}));
}

}  // namespace
