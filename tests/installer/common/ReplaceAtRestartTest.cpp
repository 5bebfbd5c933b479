// Replacing a file at the next restart: the NT family's delayed moves with full paths,
// Windows 9x's "WinInit.ini" kept whole with the line under [Rename], and taking a
// request back.
#include "installer/common/ReplaceAtRestart.h"

#include <gtest/gtest.h>

#include <optional>

#include "RunFixture.h"
#include "installer/common/WinInit.h"
#include "win32/FileSystem.h"
#include "win32/Restart.h"

namespace {

const std::string kWindows = "C:\\Windows";
const std::string kWinInit = kWindows + "\\WinInit.ini";
const std::string kCopy = "C:\\Program Files (x86)\\Fenlo\\Velquin\\qormprocren1.dat";
const std::string kTarget = "C:\\Windows\\SysWOW64\\fenlo.dll";

// Both files must exist before a request: the Windows 9x way refuses a copy or a target that is
// missing, as a test below shows.
class ReplaceAtRestartTest : public runtest::RunFixture {
protected:
    ReplaceAtRestartTest() {
        machine_.WriteFile(kCopy, "new");
        machine_.WriteFile(kTarget, "old");
    }
};

struct WinInitCase {
    const char* name;
    std::optional<std::string> before;  // none: no file
    const char* after;                  // "@" stands for the new line
};

class WinInitTest : public ReplaceAtRestartTest, public ::testing::WithParamInterface<WinInitCase> {};

TEST_P(WinInitTest, TheLineGoesUnderRenameAndTheRestStays) {
    if (GetParam().before) machine_.WriteFile(kWinInit, *GetParam().before);
    // Platform 1 selects the WinInit.ini way, platform 2 the delayed moves of the NT family.
    ASSERT_TRUE(installer::ScheduleReplaceAtRestart(1, kWindows, kCopy, kTarget));
    const std::string line = kTarget + "=" + kCopy;
    std::string expected = GetParam().after;
    // Each expected text has exactly one "@". A new case without it would make find return npos
    // and replace throw.
    expected.replace(expected.find('@'), 1, line);
    EXPECT_EQ(machine_.ReadFile(kWinInit), expected);
    EXPECT_TRUE(win32::PendingFileOperations().empty()) << "Windows 9x has no delayed move";
}

// The cases fix the rules for editing the file. A missing line end is added before the new line,
// the section name matches in any case, and the line goes to the end of its section, so after
// "X=Y" and before "[Other]". A missing section is appended at the end. In "CutAtNul" the length
// 15 keeps the null and "junk" in the input, and the result drops both.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinInitTest,
    ::testing::Values(WinInitCase{"NoFile", std::nullopt, "[Rename]\r\n@\r\n"},
                      WinInitCase{"EndsWithoutLineEnd", "[Rename]\r\nNUL=C:\\A.TMP",
                                  "[Rename]\r\nNUL=C:\\A.TMP\r\n@\r\n"},
                      WinInitCase{"RenameBeforeAnotherSection", "[rename]\r\nX=Y\r\n[Other]\r\nk=v\r\n",
                                  "[rename]\r\nX=Y\r\n@\r\n[Other]\r\nk=v\r\n"},
                      WinInitCase{"NoRenameSection", "[Other]\r\nk=v\r\n", "[Other]\r\nk=v\r\n[Rename]\r\n@\r\n"},
                      WinInitCase{"CutAtNul", std::string("[Rename]\r\n\0junk", 15), "[Rename]\r\n@\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplaceAtRestartTest, ALargeWinInitIsKeptWhole) {
    // The text is longer than 40,000 characters, so an implementation reading through a fixed 32
    // KB buffer would lose the end of the file, [Rename] included.
    const std::string large = "[Other]\r\n" + std::string(40000, 'x') + "\r\n[Rename]\r\nA=B\r\n";
    machine_.WriteFile(kWinInit, large);
    // An empty target asks for the copy to be deleted at the restart, which WinInit.ini expresses
    // as "NUL=" followed by the path.
    ASSERT_TRUE(installer::ScheduleReplaceAtRestart(1, kWindows, kCopy, ""));
    EXPECT_EQ(machine_.ReadFile(kWinInit), large + "NUL=" + kCopy + "\r\n");
}

TEST_F(ReplaceAtRestartTest, Windows9xRefusesAPathWithoutShortForm) {
    EXPECT_FALSE(installer::ScheduleReplaceAtRestart(1, kWindows, kCopy, "C:\\Windows\\SysWOW64\\missing.dll"));
    EXPECT_FALSE(installer::ScheduleReplaceAtRestart(1, kWindows, "C:\\missing.dat", kTarget));
    // A refused request must not leave a half-written entry or an empty section behind.
    EXPECT_EQ(machine_.ReadFile(kWinInit), "");
    // The path is 303 characters long, beyond MAX_PATH, and names no file. The answer is an empty
    // text, which callers have to treat as a failure.
    EXPECT_EQ(installer::GetShortPath("C:\\" + std::string(300, 'a')), "");
}

TEST_F(ReplaceAtRestartTest, TheNtFamilyRecordsFullPathsAndReportsARefusal) {
    ASSERT_TRUE(installer::ScheduleReplaceAtRestart(2, kWindows, kCopy, kTarget));
    const auto pending = win32::PendingFileOperations();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].source, kCopy);
    EXPECT_EQ(pending[0].target, kTarget);
    EXPECT_TRUE(pending[0].replaceExisting);
    // Delayed moves are recorded machine-wide and need administrator rights, so dropping the
    // elevation makes the next request fail.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    EXPECT_FALSE(installer::ScheduleReplaceAtRestart(2, kWindows, kCopy, ""));
    // The error code has to survive the return from ScheduleReplaceAtRestart, and it is read
    // before any other call can replace it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(win32::PendingFileOperations().size(), 1u);
}

struct CancelCase {
    const char* name;
    std::int32_t platform;
};

class CancelTest : public ReplaceAtRestartTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, TakesBackOnlyThatRequest) {
    const std::string other = "C:\\Other\\keep.dat";
    machine_.WriteFile(other, "");
    const std::int32_t platform = GetParam().platform;
    // The unrelated request comes first and has an empty target, so a cancel that drops the first
    // entry or clears the whole list would be noticed.
    ASSERT_TRUE(installer::ScheduleReplaceAtRestart(platform, kWindows, other, ""));
    ASSERT_TRUE(installer::ScheduleReplaceAtRestart(platform, kWindows, kCopy, kTarget));
    installer::CancelReplaceAtRestart(platform, kWindows, kCopy);
    if (platform == 2) {
        const auto pending = win32::PendingFileOperations();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].source, other);
    } else {
        // The section header stays, and so does the line of the other request, which is a deletion
        // and therefore starts with "NUL=".
        EXPECT_EQ(machine_.ReadFile(kWinInit), "[Rename]\r\nNUL=" + other + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, CancelTest, ::testing::Values(CancelCase{"Nt", 2}, CancelCase{"Windows9x", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
