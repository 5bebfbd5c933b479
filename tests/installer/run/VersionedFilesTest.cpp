// Versioned files: version comparison, registration marks and SharedDLLs counts.
#include "installer/run/VersionedFiles.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/CompareVersions.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/cVersion.h"
#include "installer/run/SharedDllCount.h"
#include "win32/TestDlls.h"
#include "win32/VersionInfo.h"

namespace {

using installer::kFirstNewer;
using installer::kFirstOlder;
using installer::kVersionsEqual;

// One row of the comparison table. The name becomes the test's suffix, so it must be unique in the
// table and hold only letters, digits or underscores. The result is told from the first version's
// side: kFirstNewer means first is the higher one.
struct VersionCase {
    const char* name;
    const char* first;
    const char* second;
    std::int16_t result;
};

class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionsTest, PartByPart) {
    EXPECT_EQ(installer::CompareVersions(GetParam().first, GetParam().second, true), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, CompareVersionsTest,
                         ::testing::Values(VersionCase{"TenAfterNine", "1.10", "1.9", kFirstNewer},
                                           VersionCase{"NoDotIsDotZero", "2", "2.0", kVersionsEqual},
                                           VersionCase{"FifthPartTakesTheFourthsPlace", "1.2.3.4.5", "1.2.3.5",
                                                       kVersionsEqual},
                                           VersionCase{"BeyondDoublePrecision", "65535.65535.65535.65535",
                                                       "65535.65535.65535.65534", kFirstNewer},
                                           VersionCase{"Older", "6.1.7600.16385", "6.1.7601.17514", kFirstOlder},
                                           VersionCase{"LeadingZerosAndBlanks", " 01.002", "1.2", kVersionsEqual},
                                           VersionCase{"EmptyFirstPartIsZero", ".5", "0.5", kVersionsEqual}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the mark table: the registration mode, whether the file lies inside the program
// folder, the flag that turns registration off, and the mark expected for the three together.
struct MarkCase {
    int mode;
    bool inside;
    bool flag;
    const char* mark;
};

class RegistrationMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(RegistrationMarkTest, ByModePlaceAndFlag) {
    EXPECT_EQ(installer::RegistrationMark(GetParam().mode, GetParam().inside, GetParam().flag), GetParam().mark);
}

// Mode 0 registers outside the program folder, modes 2 and 3 inside it; modes 1, 4 and 7 give
// <NOREG> in the rows here. The flag wins over the mode: mode 2 inside gives <YESREG>, and the
// same row with the flag gives <NOREG>.
INSTANTIATE_TEST_SUITE_P(Table, RegistrationMarkTest,
                         ::testing::Values(MarkCase{0, true, false, "<NOREG>"}, MarkCase{0, false, false, "<YESREG>"},
                                           MarkCase{0, false, true, "<NOREG>"}, MarkCase{1, false, false, "<NOREG>"},
                                           MarkCase{2, true, false, "<YESREG>"}, MarkCase{2, true, true, "<NOREG>"},
                                           MarkCase{3, true, false, "<YESREG>"}, MarkCase{3, false, false, "<NOREG>"},
                                           MarkCase{4, false, false, "<NOREG>"}, MarkCase{7, false, false, "<NOREG>"}),
                         [](const auto& info) {
                             // The suffix is built from all three inputs, as in
                             // "Mode0OutsideFlagged", so a second row with the same inputs would
                             // clash by name.
                             return "Mode" + std::to_string(info.param.mode) +
                                    (info.param.inside ? "Inside" : "Outside") + (info.param.flag ? "Flagged" : "");
                         });

// The counting tests work on the registry value alone and do not create this file; whether it
// already existed is told to AdjustSharedDllCount by its last argument.
const std::string kSharedFile = "C:\\Shared\\fenlo.dll";

class SharedDllCountTest : public runtest::InstallRunFixture {
protected:
    // RegValueExists leaves what it read in the shared RegistryValue, so Number is taken straight
    // after a successful lookup. A missing value gives nullopt, which keeps "no count" apart from
    // a count of 0.
    std::optional<std::uint32_t> Count() {
        installer::SetRegistryAccess32();
        if (!installer::RegValueExists(HKEY_LOCAL_MACHINE, installer::kSharedDllsKey, kSharedFile)) return std::nullopt;
        return installer::RegistryValue.Number;
    }
};

TEST_F(SharedDllCountTest, CountsUpForTheEarlierInstallToo) {
    // No count exists yet and the last argument says the file does, so the count starts at 1 for
    // the earlier installation and this one makes it 2. The next call finds a count and adds just
    // 1, giving 3.
    EXPECT_EQ(installer::AdjustSharedDllCount(kSharedFile, false, installer::kCountIncrement, true), 1);
    EXPECT_EQ(Count(), 2u) << "an existing file without a count gets one for its earlier installation";
    EXPECT_EQ(installer::AdjustSharedDllCount(kSharedFile, false, installer::kCountIncrement, true), 1);
    EXPECT_EQ(Count(), 3u);
    EXPECT_EQ(installer::AdjustSharedDllCount(kSharedFile, false, installer::kCountDecrement, false), 1);
    EXPECT_EQ(Count(), 2u);
    // 5 is neither of the two known actions; the result 0 tells the caller that no action was
    // done.
    EXPECT_EQ(installer::AdjustSharedDllCount(kSharedFile, false, 5, false), 0);
}

// With the last argument false there is no earlier installation to count, so the first increment
// gives 1. Going down from 1 removes the value instead of storing 0 and returns 2. A further
// decrement finds no value and returns 2 as well, so 2 covers both "just deleted" and "nothing
// there".
TEST_F(SharedDllCountTest, ReachingZeroDeletesTheValue) {
    EXPECT_EQ(installer::AdjustSharedDllCount(kSharedFile, false, installer::kCountIncrement, false), 1);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(installer::AdjustSharedDllCount(kSharedFile, false, installer::kCountDecrement, false), 2);
    EXPECT_EQ(Count(), std::nullopt);
    EXPECT_EQ(installer::AdjustSharedDllCount(kSharedFile, false, installer::kCountDecrement, false), 2);
}

// Installs of DLL/OCX files whose test "libraries" register, fail or unregister.
class VersionedInstallTest : public runtest::InstallRunFixture {
protected:
    void SetUp() override { win32::ResetTestEntries(); }
    void TearDown() override { win32::ReleaseBlockedTestEntries(); }

    // Puts a test library at the path: the file first, then its two entry points, then the version
    // stamp. Tests tell versions apart by the major number alone. An ASSERT that fails here ends
    // only this helper; the calling test goes on with the failure recorded.
    void Library(const std::string& path, WORD major, win32::TestEntry registers, win32::TestEntry unregisters) {
        machine_.WriteFile(path, "");
        ASSERT_TRUE(
            win32::WriteTestDll(path, {{"DllRegisterServer", registers}, {"DllUnregisterServer", unregisters}}));
        win32::FileVersion version;
        version.file[0] = major;
        ASSERT_TRUE(win32::SetFileVersion(path, version));
    }
};

// oldRegisters is how the version 1 file answers when it is registered again after being put back;
// message says whether the user must then be told that the file may be corrupted.
struct ReplaceCase {
    const char* name;
    win32::TestEntry oldRegisters;
    bool message;
};

class NewerOcxTest : public VersionedInstallTest, public ::testing::WithParamInterface<ReplaceCase> {};

// Version 2 replaces version 1 after a backup, its registration fails, the backup returns to the
// target and version 1 is registered anew. Only that last step differs between the rows, so the
// log line and the restored version are checked for both.
TEST_P(NewerOcxTest, ThatWillNotRegisterIsPutBackFromItsBackup) {
    const std::string target = "C:\\Shared\\grid.ocx";
    Library(target, 1, GetParam().oldRegisters, win32::TestEntry::Succeeds);
    Library(runtest::kSetup + "\\grid.ocx", 2, win32::TestEntry::Fails, win32::TestEntry::Succeeds);
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {"grid.ocx <TO> " + target}}}), std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    installer::cVersion reader;
    reader.SetFileName(target);
    EXPECT_EQ(reader.FileMajor, 1) << "the old version is back";
    const std::string log = Log();
    EXPECT_NE(log.find(" - Registration failed but the original file WAS originally registered"), std::string::npos)
        << log;
    EXPECT_FALSE(Exists(runtest::kProgram + "\\SystemFileBackups")) << "the run's only backup went back";
    const std::vector<std::string> expected =
        GetParam().message ? std::vector<std::string>{"ERROR: A serious problem occurred!  The file: " + target +
                                                      " may be corrupted! Installation will now continue."}
                           : std::vector<std::string>{};
    EXPECT_EQ(Notices(), expected);
    // The record keeps <YESREG> in both rows, even where the old file failed to register again.
    EXPECT_EQ(Installed(), std::vector<std::string>{target + "<32BIT><YESREG>"});
}

INSTANTIATE_TEST_SUITE_P(Restored, NewerOcxTest,
                         ::testing::Values(ReplaceCase{"RegistersAgain", win32::TestEntry::Succeeds, false},
                                           ReplaceCase{"FailsToo", win32::TestEntry::Fails, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The record names the 32-bit system folder, and the file really lies in SysWOW64. Equal versions
// stop the copy but neither the registration nor the count, which the checks below follow one by
// one.
TEST_F(VersionedInstallTest, ASameVersionSystemFileIsRegisteredAgainAndCounted) {
    const std::string target = "C:\\Windows\\SysWOW64\\fenlo.dll";
    Library(target, 3, win32::TestEntry::Succeeds, win32::TestEntry::Succeeds);
    Library(runtest::kSetup + "\\fenlo.dll", 3, win32::TestEntry::Succeeds, win32::TestEntry::Succeeds);
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {"fenlo.dll <TO> <SYSTEMFOLDER32BIT>"}}}), std::nullopt);
    machine_.WriteFile(runtest::kProgram + "\\settings.ini", "");  // the program folder, for its uninstall file
    // The counter runs on across calls, so the test compares the difference over Install and not
    // the total.
    const int before = win32::FinishedTestEntryCalls();
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(win32::FinishedTestEntryCalls() - before, 1) << "registered once, nothing unregistered";
    const std::string log = Log();
    EXPECT_NE(log.find(" - The file versions are the same so don't copy"), std::string::npos) << log;
    EXPECT_NE(log.find(" - File registration succeeded"), std::string::npos);
    installer::SetRegistryAccess32();
    ASSERT_TRUE(installer::RegValueExists(HKEY_LOCAL_MACHINE, installer::kSharedDllsKey, target));
    // The file was there without a count: 1 for its earlier installation and 1 for this run.
    EXPECT_EQ(installer::RegistryValue.Number, 2u);
    // Listed as the record names it; counted where the 32-bit installer really wrote it.
    EXPECT_EQ(Installed(), std::vector<std::string>{"C:\\Windows\\System32\\fenlo.dll<32BIT><YESREG>"});
}

struct ModeCase {
    int mode;
    int registrations;  // system file, DLL outside, DLL inside the program folder
};

class RegistrationModeTest : public VersionedInstallTest, public ::testing::WithParamInterface<ModeCase> {};

// Three new libraries, one for each kind of place, all able to register, so the number of finished
// calls depends on the mode alone. Mode 0 registers a.dll and b.dll, mode 1 leaves only the system
// file a.dll, and mode 4 registers none.
TEST_P(RegistrationModeTest, DecidesWhichNewFilesRegister) {
    Library(runtest::kSetup + "\\a.dll", 1, win32::TestEntry::Succeeds, win32::TestEntry::Succeeds);
    Library(runtest::kSetup + "\\b.dll", 1, win32::TestEntry::Succeeds, win32::TestEntry::Succeeds);
    Library(runtest::kSetup + "\\c.dll", 1, win32::TestEntry::Succeeds, win32::TestEntry::Succeeds);
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"MISCELLANEOUS", {"REGISTRATIONMODE:" + std::to_string(GetParam().mode)}},
                       {"INSTALL",
                        {"a.dll <TO> <SYSTEMFOLDER32BIT>", "b.dll <TO> C:\\Shared\\b.dll",
                         "c.dll <TO> <PROGRAMFOLDER>\\c.dll"}}}),
              std::nullopt);
    const int before = win32::FinishedTestEntryCalls();
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(win32::FinishedTestEntryCalls() - before, GetParam().registrations);
    // c.dll stays unregistered in each of the three modes, so this line must be in the log for
    // every row.
    EXPECT_NE(Log().find(" - Skipping registration of file since Registration Mode is not enabled"), std::string::npos);
    // The new DLL in the program folder is listed without a count.
    EXPECT_EQ(Installed().back(), runtest::kProgram + "\\c.dll<32BIT><NOREG>");
}

INSTANTIATE_TEST_SUITE_P(Modes, RegistrationModeTest, ::testing::Values(ModeCase{0, 2}, ModeCase{1, 1}, ModeCase{4, 0}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

}  // namespace
