// Backups of replaced files and their indexes.
#include "installer/run/FileBackups.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "InstallRunFixture.h"
#include "installer/common/VbError.h"
#include "win32/FileSystem.h"

namespace {

using installer::RunState;
using runtest::kProgram;

// Each area holds one numbered folder per run, with the backups and their ovindex.dat inside.
const std::string kOverwrite = kProgram + "\\OverwriteFileBackups";
const std::string kSystem = kProgram + "\\SystemFileBackups";

class FileBackupsTest : public runtest::InstallRunFixture {
protected:
    // A missing path yields INVALID_FILE_ATTRIBUTES, which has every bit set, so a flag test means
    // something only for a path known to exist. The file reads before these checks settle that.
    DWORD Attributes(const std::string& path) { return GetFileAttributes(path.c_str()); }
};

TEST_F(FileBackupsTest, ARunTakesTheFirstFreeNumberedFolderAndRenamesCollisions) {
    // Folders 1 and 2 are taken, so this run has to use 3.
    std::filesystem::create_directories(machine_.Host(kOverwrite + "\\1"));
    std::filesystem::create_directories(machine_.Host(kOverwrite + "\\2"));
    machine_.WriteFile("C:\\A\\x.dll", "first");
    machine_.WriteFile("C:\\B\\x.dll", "second");
    installer::BackupOverwrittenFile("C:\\A\\x.dll", "x.dll");
    // Same file name from another folder: the backup gets a digit at its end, x.dll1, and the
    // index line ties that name to its own original path.
    installer::BackupOverwrittenFile("C:\\B\\x.dll", "x.dll");
    installer::CloseBackupIndexes();
    EXPECT_EQ(RunState.OverwriteBackupNumber, 3);
    EXPECT_EQ(machine_.ReadFile(kOverwrite + "\\3\\x.dll"), "first");
    EXPECT_EQ(machine_.ReadFile(kOverwrite + "\\3\\x.dll1"), "second");
    EXPECT_EQ(machine_.ReadFile(kOverwrite + "\\3\\ovindex.dat"),
              "x.dll<TO>C:\\A\\x.dll\r\nx.dll1<TO>C:\\B\\x.dll\r\n");
    EXPECT_TRUE(Attributes(kOverwrite + "\\3\\ovindex.dat") & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(Attributes(kOverwrite + "\\3") & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(Attributes(kOverwrite) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(Exists(kSystem)) << "nothing versioned was replaced";
}

TEST_F(FileBackupsTest, SystemBackupsMarkSixtyFourBitFilesAndRestoreTheLatest) {
    machine_.WriteFile("C:\\Windows\\System32\\a.dll", "64-bit a");
    machine_.WriteFile("C:\\Windows\\SysWOW64\\a.dll", "32-bit a");
    // The third argument adds the <64BIT> mark to the index line. The last one turns the call
    // round: false makes a backup, true puts the backup back.
    installer::BackupSystemFile("C:\\Windows\\System32\\a.dll", "a.dll", true, false);
    installer::BackupSystemFile("C:\\Windows\\SysWOW64\\a.dll", "a.dll", false, false);
    EXPECT_EQ(RunState.SystemBackupCount, 2);
    machine_.WriteFile("C:\\Windows\\SysWOW64\\a.dll", "new 32-bit a");
    // Two backups carry this file name, so the restore has to pick a.dll1, which came from
    // SysWOW64, and not the 64-bit a.dll. The backup file is used up by this.
    installer::BackupSystemFile("C:\\Windows\\SysWOW64\\a.dll", "a.dll", false, true);
    EXPECT_EQ(machine_.ReadFile("C:\\Windows\\SysWOW64\\a.dll"), "32-bit a");
    EXPECT_FALSE(Exists(kSystem + "\\1\\a.dll1"));

    // The restored backup's name stays taken: its index line keeps naming that file.
    machine_.WriteFile("C:\\Other\\a.dll", "other a");
    installer::BackupSystemFile("C:\\Other\\a.dll", "a.dll", false, false);
    installer::CloseBackupIndexes();
    EXPECT_EQ(machine_.ReadFile(kSystem + "\\1\\a.dll2"), "other a");
    EXPECT_EQ(machine_.ReadFile(kSystem + "\\1\\ovindex.dat"),
              "a.dll<TO>C:\\Windows\\System32\\a.dll<64BIT>\r\na.dll1<TO>C:\\Windows\\SysWOW64\\a.dll\r\n"
              "a.dll2<TO>C:\\Other\\a.dll\r\n");
    // Two backups, less the restored one, plus the one from C:\Other.
    EXPECT_EQ(RunState.SystemBackupCount, 2);
}

TEST_F(FileBackupsTest, RestoringTheRunsOnlyBackupRemovesItsIndexAndFolders) {
    machine_.WriteFile("C:\\Windows\\System32\\b.ocx", "old");
    installer::BackupSystemFile("C:\\Windows\\System32\\b.ocx", "b.ocx", false, false);
    machine_.WriteFile("C:\\Windows\\System32\\b.ocx", "new");
    installer::BackupSystemFile("C:\\Windows\\System32\\b.ocx", "b.ocx", false, true);
    EXPECT_EQ(machine_.ReadFile("C:\\Windows\\System32\\b.ocx"), "old");
    // With the count back at zero nothing is left to index, so the numbered folder and the area
    // above it can go as well.
    EXPECT_EQ(RunState.SystemBackupCount, 0);
    EXPECT_FALSE(Exists(kSystem)) << "folder 1 and the area go";
}

TEST_F(FileBackupsTest, ABackupThatFailsRaisesForTheCopyStep) {
    // A plain file holding the folder's name keeps the folder from being created, which makes the
    // backup fail.
    machine_.WriteFile(kOverwrite, "a file where the folder should be");
    machine_.WriteFile("C:\\A\\x.dll", "first");
    EXPECT_THROW(installer::BackupOverwrittenFile("C:\\A\\x.dll", "x.dll"), installer::VbError);
}

TEST_F(FileBackupsTest, WithoutABackupALenientRecordKeepsTheOriginal) {
    const std::string target = "C:\\Shared\\Velquin.exe";
    machine_.WriteFile(runtest::kSetup + "\\Velquin.exe", "program");
    machine_.WriteFile(target, "old");
    std::filesystem::create_directories(machine_.Host(kProgram));
    machine_.WriteFile(kOverwrite, "a file where the folder should be");
    // Mode 1 must have a backup before it replaces anything. ERRORGENERATE:0 lets the run go on
    // when that fails, so the target is skipped and not recorded.
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL", {"ERRORGENERATE:0", "OVERWRITE:1", "Velquin.exe <TO> " + target}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(target), "old");
    EXPECT_TRUE(Installed().empty());
    EXPECT_NE(Log().find(" - ERROR: The original file could not be backed up - it is NOT replaced"), std::string::npos);

    // Under strict handling the install fails instead.
    installer::ResetInstallRunState();
    // The same record without ERRORGENERATE:0 is strict. The blocking file is still in place, so
    // the backup fails again and the run ends with 3, the target still untouched.
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {"OVERWRITE:1", "Velquin.exe <TO> " + target}}}),
              std::nullopt);
    EXPECT_EQ(Install(), 3);
    EXPECT_EQ(machine_.ReadFile(target), "old");
}

}  // namespace
