// The file module: folder creation with its record, the walker's patterns, attributes,
// versions and the copy with its fall-back.
#include <gtest/gtest.h>

#include <algorithm>

#include "RunFixture.h"
#include "installer/common/CreateFolder.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/FolderWalker.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/VbError.h"
#include "installer/common/cVersion.h"
#include "win32/FileSystem.h"
#include "win32/VersionInfo.h"

namespace {

// The records, the folder creation state and the found files list are globals, so they are cleared
// around each test to keep one test's entries out of the next.
class FileModuleTest : public runtest::RunFixture {
protected:
    FileModuleTest() { installer::InstallRecords = {}; }
    ~FileModuleTest() override {
        installer::InstallRecords = {};
        installer::FolderCreation = {};
        installer::ResetFileList();
    }
};

struct CreateCase {
    const char* name;
    std::vector<std::string> existing;
    const char* path;
    std::vector<std::string> recorded;
};

class CreateFolderTest : public FileModuleTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateFolderTest, CreatesAndRecordsTheMissingLevelsDeepestFirst) {
    // CreateDirectory makes one level only, so a row has to list a parent before its child.
    for (const auto& folder : GetParam().existing) CreateDirectory(folder.c_str(), nullptr);
    installer::CreateFolder(GetParam().path, installer::FolderFor::StrictFileRecord, false, false, 0);
    EXPECT_FALSE(installer::FolderCreation.CreateFolderFailed);
    EXPECT_TRUE(installer::FolderExists(GetParam().path));
    EXPECT_EQ(installer::InstallRecords.CreatedFolders, GetParam().recorded);
}

// Only levels that the call made are recorded: with "C:\A" present, "C:\A\B\C" records C and then
// B, but not A. Deepest first is also the order in which nested empty folders can be removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateFolderTest,
    ::testing::Values(CreateCase{"TwoNewLevels", {"C:\\A"}, "C:\\A\\B\\C", {"C:\\A\\B\\C", "C:\\A\\B"}},
                      CreateCase{"AllNew", {}, "C:\\X\\Y", {"C:\\X\\Y", "C:\\X"}},
                      CreateCase{"Existing", {"C:\\A", "C:\\A\\B"}, "C:\\A\\B", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileModuleTest, AStrictFailureKeepsTheLevelsItMadeRecorded) {
    CreateDirectory("C:\\A", nullptr);
    // The refusal comes in the middle of the path: B can be made, C cannot, and D is never
    // reached. B stays on disk and has to stay in the record.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders = {"C:\\A\\B\\C"}; });
    installer::CreateFolder("C:\\A\\B\\C\\D", installer::FolderFor::StrictFileRecord, false, true,
                            FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(installer::FolderCreation.CreateFolderFailed);
    // 70 is the Visual Basic error number for "Permission denied".
    EXPECT_EQ(installer::FolderCreation.CreateFolderErrorNumber, 70);
    EXPECT_EQ(installer::InstallRecords.CreatedFolders, std::vector<std::string>{"C:\\A\\B"});
    // The requested attributes are put on a level that was made even though the whole call failed
    // later.
    EXPECT_EQ(GetFileAttributes("C:\\A\\B"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
    installer::InstallRecords = {};
    // The folder is still refused, but with FolderFor::Other the failure is not reported and
    // nothing is recorded. The failed flag left by the strict call is cleared as well.
    installer::CreateFolder("C:\\A\\B\\C\\D", installer::FolderFor::Other, true, false, 0);
    EXPECT_FALSE(installer::FolderCreation.CreateFolderFailed);
    EXPECT_TRUE(installer::InstallRecords.CreatedFolders.empty());
}

TEST_F(FileModuleTest, AFileInTheWayOfTheFolderIsNotAFolder) {
    machine_.WriteFile("C:\\A\\B", "x");
    installer::CreateFolder("C:\\A\\B", installer::FolderFor::StrictFileRecord, false, true, FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(installer::FolderCreation.CreateFolderFailed);
    // 75 is Visual Basic's "Path/File access error", so a file in the way can be told from a
    // refused folder, which gives 70.
    EXPECT_EQ(installer::FolderCreation.CreateFolderErrorNumber, 75);
    installer::CreateFolder("C:\\A\\B", installer::FolderFor::Other, false, false, 0);
    EXPECT_FALSE(installer::FolderCreation.CreateFolderFailed);
    EXPECT_TRUE(installer::InstallRecords.CreatedFolders.empty());
    EXPECT_EQ(machine_.ReadFile("C:\\A\\B"), "x");
}

struct PatternCase {
    const char* pattern;
    const char* file;
    bool matches;
};

// The text between the stars may stand anywhere in the name, in any case, and is not tied to its
// start or end. So "ab*.txt" finds "xab1.txt" and "*.dll" finds "fenlo.dllx", while "*.*" takes
// even a name without a dot.
TEST_F(FileModuleTest, WalkerPatterns) {
    const PatternCase cases[] = {{"ab*.txt", "xab1.txt", true}, {"ab*.txt", "ab.txt", true},
                                 {"ab*.txt", "b.txt", false},   {"log", "catalog.txt", true},
                                 {"*.*", "anything", true},     {"*.DLL", "fenlo.dll", true},
                                 {"*.dll", "fenlo.dllx", true}, {"*.dll", "fenlo.ocx", false}};
    for (const auto& c : cases)
        EXPECT_EQ(installer::WalkerPatternMatches(c.pattern, c.file), c.matches) << c.pattern << " " << c.file;
}

TEST_F(FileModuleTest, WalkerListsByKindRecursivelyAndSkipsBackups) {
    for (const char* file : {"C:\\W\\a.dll", "C:\\W\\b.txt", "C:\\W\\Sub\\c.dll", "C:\\W\\DISTRIBUTIONS\\d.dll",
                             "C:\\W\\_$BACKUPS$_\\Deep\\e.dll"})
        machine_.WriteFile(file, "x");
    using installer::FindKind;
    // The recursive walk goes into Sub but not into DISTRIBUTIONS or _$BACKUPS$_, so d.dll and
    // e.dll are missing from the result.
    ASSERT_EQ(installer::FindFiles("C:\\W", "*.dll", FindKind::Files, true, false, true),
              installer::WalkResult::Complete);
    // The list is copied and sorted because the order of the walk is not part of the check. The
    // sort goes by character code, which puts "Sub" before "a.dll".
    auto found = installer::FoundFiles;
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"C:\\W\\Sub\\c.dll", "C:\\W\\a.dll"}));
    // The ending backslash must not be doubled in the results. The two folders that the walk does
    // not enter are still listed as folders.
    ASSERT_EQ(installer::FindFiles("C:\\W\\", "*.*", FindKind::Folders, false, false, true),
              installer::WalkResult::Complete);
    found = installer::FoundFiles;
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"C:\\W\\DISTRIBUTIONS", "C:\\W\\Sub", "C:\\W\\_$BACKUPS$_"}));
    // Appending keeps what was found.
    ASSERT_EQ(installer::FindFiles("C:\\W", "b", FindKind::Files, false, true, false), installer::WalkResult::Complete);
    // Three folders from the walk before plus b.txt make four.
    EXPECT_EQ(installer::FoundFiles.size(), 4u);
}

TEST_F(FileModuleTest, AWalkBeyondTheCapacityKeepsTheFirstEntriesAndSaysSo) {
    for (const char* file : {"C:\\W\\a.txt", "C:\\W\\b.txt", "C:\\W\\Sub\\c.txt"}) machine_.WriteFile(file, "x");
    using installer::FindKind;
    // The top folder holds two files, which fills the list exactly and counts as complete. The
    // whole tree has three, so that walk is cut and keeps two.
    installer::SetFoundFilesCapacityForTests(2);
    const auto filesOfTop = installer::FindFiles("C:\\W", "*.*", FindKind::Files, false, false, false);
    const auto wholeTree = installer::FindFiles("C:\\W", "*.*", FindKind::Files, true, false, false);
    const auto kept = installer::FoundFiles.size();
    // An appending walk counts what the list held before.
    installer::ResetFileList();
    // The earlier entry takes one of the two places. a.txt fills the second, so adding b.txt is
    // already over the limit.
    installer::FoundFiles.push_back("C:\\earlier");
    const auto appended = installer::FindFiles("C:\\W", "a*.txt", FindKind::Files, false, true, false);
    const auto appendedOver = installer::FindFiles("C:\\W", "b*.txt", FindKind::Files, false, true, false);
    // 0 brings back the normal capacity, which the last walk of this test and the tests after it
    // rely on.
    installer::SetFoundFilesCapacityForTests(0);
    EXPECT_EQ(filesOfTop, installer::WalkResult::Complete) << "exactly full is not cut";
    EXPECT_EQ(wholeTree, installer::WalkResult::Truncated);
    EXPECT_EQ(kept, 2u);
    EXPECT_EQ(appended, installer::WalkResult::Complete);
    EXPECT_EQ(appendedOver, installer::WalkResult::Truncated);
    EXPECT_EQ(installer::FindFiles("C:\\W", "*.*", FindKind::Files, true, false, false),
              installer::WalkResult::Complete)
        << "the capacity is back";
}

TEST_F(FileModuleTest, AttributesRaise53ForAMissingPathAndReadNormalAsZero) {
    machine_.WriteFile("C:\\f.txt", "x");
    // Windows reports a file without attributes as FILE_ATTRIBUTE_NORMAL, which is not zero.
    // GetFileAttrib turns it into 0, so callers can test single bits.
    SetFileAttributes("C:\\f.txt", FILE_ATTRIBUTE_NORMAL);
    installer::LongPathMode = true;
    EXPECT_EQ(installer::GetFileAttrib("C:\\f.txt"), 0u);
    EXPECT_TRUE(installer::SetFileAttrib("C:\\f.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(installer::GetFileAttrib("C:\\f.txt"),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    try {
        installer::GetFileAttrib("C:\\missing.txt");
        ADD_FAILURE() << "no error raised";
    } catch (const installer::VbError& error) {
        // 53 is Visual Basic's "File not found". A missing path raises it instead of returning a
        // value that could be taken for attributes.
        EXPECT_EQ(error.Number, 53);
    }
    installer::LongPathMode = false;
    // A share path loses its two leading backslashes and gets "\\?\UNC\" in their place, and a
    // path that already has the prefix stays as it is. The function adds the prefix even with
    // LongPathMode off.
    EXPECT_EQ(installer::LongPathPrefixed("\\\\srv\\share\\x"), "\\\\?\\UNC\\srv\\share\\x");
    EXPECT_EQ(installer::LongPathPrefixed("\\\\?\\C:\\x"), "\\\\?\\C:\\x");
}

TEST_F(FileModuleTest, ACopyFailingHalfWayLeavesTheOldTarget) {
    machine_.WriteFile("C:\\new.bin", std::string(4096, 'n'));
    machine_.WriteFile("C:\\target.bin", "old");
    // The injected failure is not taken back, so CopyFileWithFallback below has to succeed by
    // another way of writing.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["CopyFileData"] = 112; });
    EXPECT_FALSE(installer::ApiCopyFile("C:\\new.bin", "C:\\target.bin", false));
    EXPECT_EQ(machine_.ReadFile("C:\\target.bin"), "old");
    // The fall-back copy then writes the whole file.
    installer::CopyFileWithFallback("C:\\new.bin", "C:\\target.bin", false);
    EXPECT_EQ(machine_.ReadFile("C:\\target.bin"), std::string(4096, 'n'));
    // A fall-back that cannot write raises the error and leaves the target.
    CreateDirectory("C:\\Locked", nullptr);
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders = {"C:\\Locked"}; });
    try {
        installer::CopyFileWithFallback("C:\\new.bin", "C:\\Locked\\x.bin", true);
        ADD_FAILURE() << "no error raised";
    } catch (const installer::VbError& error) {
        EXPECT_EQ(error.Number, 70);
    }
    // 1 stands for equal sizes, here 4096 bytes each, and -1 for a file that is not there.
    EXPECT_EQ(installer::CompareFileSizes("C:\\new.bin", "C:\\target.bin"), 1);
    EXPECT_EQ(installer::CompareFileSizes("C:\\new.bin", "C:\\missing"), -1);
}

TEST_F(FileModuleTest, VersionNumbersAndStrings) {
    machine_.WriteFile("C:\\v.dll", "x");
    win32::FileVersion version;
    version.file[0] = 1;
    // 65535 is the largest value of a 16-bit version part. Read as a signed number it would show
    // as -1.
    version.file[1] = 65535;
    version.file[2] = 2;
    version.file[3] = 3;
    version.flags = 0x03;
    version.strings["FileDescription"] = "Fenlo library";
    ASSERT_TRUE(win32::SetFileVersion("C:\\v.dll", version));
    installer::cVersion reader;
    reader.SetFileName("C:\\v.dll");
    EXPECT_TRUE(reader.VersionInfoSuccess);
    EXPECT_EQ(installer::VersionText(reader), "1.65535.2.3");
    // Each flag name is followed by a blank, so the text also ends with one.
    EXPECT_EQ(reader.FileFlagsString, "Debug PreRelease ");
    EXPECT_EQ(installer::GetVersionString("C:\\v.dll", "FileDescription"), "Fenlo library");
    machine_.WriteFile("C:\\plain.txt", "x");
    // The same reader is used again on purpose: the numbers of v.dll must not remain after a file
    // without version data.
    reader.SetFileName("C:\\plain.txt");
    EXPECT_FALSE(reader.VersionInfoSuccess);
    EXPECT_EQ(reader.FileMajor, 0);
    EXPECT_EQ(installer::GetVersionString("C:\\plain.txt", "FileDescription"), "");
}

}  // namespace
