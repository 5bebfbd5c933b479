// The program drive's free space against HD: when the install starts.
#include "installer/run/CheckDiskSpace.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "InstallRunFixture.h"
#include "installer/common/FolderWalker.h"

namespace {

class CheckDiskSpaceTest : public runtest::InstallRunFixture {
protected:
    // Drive C has 300MB free and drive D 2GB, so a demand of 500MB fails on the first and fits on
    // the second.
    CheckDiskSpaceTest() {
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.drives['C'] = win32::Drive{3, 10ull << 30, 300ull << 20};
            p.drives['D'] = win32::Drive{3, 10ull << 30, 2ull << 30};
        });
        installer::Globals.LanguageBase = 100;
    }
    // Returns the code the install ended with, or nullopt when the check came back normally. In
    // the first case short_ keeps the value the caller gave it, so it means something only after
    // nullopt.
    static std::optional<int> Check(bool& short_) {
        return Run([&] { short_ = installer::CheckDiskSpace(); });
    }
};

// The 500MB is taken from HD: and the 300MB from the fixture's drive C; changing either means
// changing this text.
const char* const kMessage =
    "Error: The drive you selected does not have enough disk space to install this program. This program requires "
    "500MB of space.  The drive you selected has 300MB of space. Please select a different drive.";

// The flag starts as true, so the first EXPECT_FALSE shows that the check really wrote its answer.
// The second half moves ProgramPath to D:, which shows that the program's drive is the one
// measured.
TEST_F(CheckDiskSpaceTest, EnoughOrNothingAskedIsNoShortage) {
    bool shortage = true;
    ASSERT_EQ(Check(shortage), std::nullopt);
    EXPECT_FALSE(shortage) << "HD: asks for nothing";
    installer::Setup.HD = "500M";
    installer::Install.ProgramPath = "D:\\Velquin";
    ASSERT_EQ(Check(shortage), std::nullopt);
    EXPECT_FALSE(shortage);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(CheckDiskSpaceTest, AShortageIsToldAndEndsPassiveAndSilentInstalls) {
    installer::Setup.HD = "500M";
    struct Case {
        std::int16_t silentMode;
        std::optional<int> ending;
        bool notice;
    };
    // Mode 0 tells the user and returns true, mode 1 tells and ends with 14, and mode 2 ends with
    // 14 without a notice.
    for (const Case& c : {Case{0, std::nullopt, true}, Case{1, 14, true}, Case{2, 14, false}}) {
        SCOPED_TRACE(c.silentMode);
        // Notices gather across runs, so they are dropped before each case to keep the comparison
        // exact.
        ForgetNotices();
        installer::Globals.SilentMode = c.silentMode;
        bool shortage = false;
        EXPECT_EQ(Check(shortage), c.ending);
        if (!c.ending) {
            EXPECT_TRUE(shortage);
        }
        EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{kMessage} : std::vector<std::string>{});
    }
    // The file's whole content is compared, so the runs above must leave one message and not one
    // for each.
    EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
              "Not enough disk space to install. 500MB of space is required, but your default drive only has 300MB "
              "of space.\r\n");
}

// Files that hold more than HD: asks for are what is needed, told in the unit the free
// space is told in. A tree is walked whole, however many files it holds.
TEST_F(CheckDiskSpaceTest, FilesAboveHdAreToldInTheUnitOfTheFreeSpace) {
    installer::Setup.HD = "1M";
    for (const char* file : {"\\Data\\a.bin", "\\Data\\Sub\\b.bin"}) {
        machine_.WriteFile(runtest::kSetup + file, "");
        // Each file is given a length of 200.25MB without writing that much data. The two add up
        // to 400.5MB, which is above both the 1MB in HD: and the 300MB free.
        std::filesystem::resize_file(machine_.Host(runtest::kSetup + file), (200u << 20) + (256u << 10));
    }
    installer::Setup.InstallFiles = {{runtest::kSetup + "\\Data\\*.*<RECURSIVE>", "C:\\Velquin\\Data\\"}};
    installer::Install.ProgramPath = "C:\\Velquin";
    installer::Globals.SilentMode = 2;
    // With room for a single found file, the second one forces the walker past its starting
    // capacity. If it stopped there, the total would be 200.25MB and no shortage would show.
    installer::SetFoundFilesCapacityForTests(1);
    bool shortage = false;
    EXPECT_EQ(Check(shortage), 14);
    // Put back to 0 at once, so that the tiny capacity does not carry over to other walks.
    installer::SetFoundFilesCapacityForTests(0);
    EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\qormreturnerror.dat"),
              "Not enough disk space to install. 400.5MB of space is required, but your default drive only has 300MB "
              "of space.\r\n");
}

// The short text names the required amount but not the free one, so only the 500MB appears.
TEST_F(CheckDiskSpaceTest, OtherLanguagesGetTheirShortText) {
    installer::Setup.HD = "500M";
    installer::Globals.LanguageBase = 400;
    bool shortage = false;
    ASSERT_EQ(Check(shortage), std::nullopt);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], "Error: To install this program, your computer must have: 500MB HD disk space.");
}

}  // namespace
