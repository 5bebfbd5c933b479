// Backed-up files back: overwritten files without asking, system files by the user's or
// the switches' choice, with registration, bitness, files in use and failed copies.
#include "RemovalFixture.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/removal/BackupRestore.h"
#include "uninstaller/removal/UninstallWalker.h"
#include "uninstaller/run/RunUninstall.h"
#include "win32/Restart.h"

namespace {

using namespace removaltest;

const std::string kOverwrite = kProgram + "\\OverwriteFileBackups";
const std::string kSystemBackups = kProgram + "\\SystemFileBackups";

class BackupRestoreTest : public RemovalFixture {
protected:
    BackupRestoreTest() {
        // The numbered folder and the count below belong together: one backup folder, named 1. Its
        // parent, kSystemBackups, has to disappear as well once the folder is empty.
        Question.SFBFolder = kSystemBackups + "\\1";
        Definition.SFBFOLDERNUM = 1;
    }

    // An index as the installer leaves it: read-only and hidden.
    void WriteIndex(const std::string& folder, const std::string& text) const {
        machine_.WriteFile(folder + "\\ovindex.dat", text);
        // Windows refuses to delete a read-only file, so the tests that expect the folder gone
        // also prove that the attribute is dealt with.
        SetFileAttributes((folder + "\\ovindex.dat").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    }
    // A system-file backup: a test DLL whose text names the version.
    void WriteSystemBackup(const std::string& name, const std::string& target) const {
        // Prepares both sides of a restore: the backup, carrying the version line, and at the
        // target a library without it, standing for the newer installed file.
        std::filesystem::create_directories(machine_.Host(Question.SFBFolder));
        WriteLibrary(Question.SFBFolder + "\\" + name);
        machine_.WriteFile(Question.SFBFolder + "\\" + name,
                           machine_.ReadFile(Question.SFBFolder + "\\" + name) + "old=version\n");
        WriteLibrary(target);
        // Unregisters the backup's own path, which WriteLibrary had registered. The installed
        // target stays registered.
        installer::UnregisterServer(Question.SFBFolder + "\\" + name);
    }
    bool IsOldVersion(const std::string& path) const {
        return machine_.ReadFile(path).find("old=version") != std::string::npos;
    }
};

// ---- Overwritten files -------------------------------------------------------------------

TEST_F(BackupRestoreTest, OverwrittenFilesComeBackAndTheBackupsGo) {
    machine_.WriteFile(kOverwrite + "\\config.ini", "old settings");
    machine_.WriteFile(kOverwrite + "\\readme.txt", "old readme");
    machine_.WriteFile("C:\\Fenlo\\config.ini", "new settings");
    machine_.WriteFile("C:\\Fenlo\\readme.txt", "new readme");
    // The marker counts in either case, and a line without one is passed over without stopping the
    // lines after it.
    WriteIndex(kOverwrite,
               "config.ini<TO>C:\\Fenlo\\config.ini\r\nno marker here\r\nreadme.txt<to>C:\\Fenlo\\readme.txt\r\n");
    uninstaller::RestoreOverwrittenFiles();
    EXPECT_EQ(machine_.ReadFile("C:\\Fenlo\\config.ini"), "old settings");
    EXPECT_EQ(machine_.ReadFile("C:\\Fenlo\\readme.txt"), "old readme");
    EXPECT_FALSE(Exists(kOverwrite)) << "backups, index and folder gone";
    EXPECT_EQ(State.RestartState, 0);
}

TEST_F(BackupRestoreTest, AMissingBackupIsPassedOverWithoutARestart) {
    // The folder and its index exist but the backup they name does not, so the newer file must
    // stay as it is.
    std::filesystem::create_directories(machine_.Host(kOverwrite));
    machine_.WriteFile("C:\\Fenlo\\config.ini", "new settings");
    WriteIndex(kOverwrite, "config.ini<TO>C:\\Fenlo\\config.ini\r\n");
    uninstaller::RestoreOverwrittenFiles();
    EXPECT_EQ(machine_.ReadFile("C:\\Fenlo\\config.ini"), "new settings");
    EXPECT_EQ(State.RestartState, 0);
    EXPECT_TRUE(win32::PendingFileOperations().empty());
}

TEST_F(BackupRestoreTest, AnOverwrittenFileInUseComesBackAtTheRestart) {
    machine_.WriteFile(kOverwrite + "\\config.ini", "old settings");
    machine_.WriteFile("C:\\Fenlo\\config.ini", "new settings");
    WriteIndex(kOverwrite, "config.ini<TO>C:\\Fenlo\\config.ini\r\n");
    MarkInUse("C:\\Fenlo\\config.ini");
    uninstaller::RestoreOverwrittenFiles();
    // State 1 is what an overwritten file in use leaves; a system file in use raises it to 2.
    EXPECT_EQ(State.RestartState, 1);
    EXPECT_EQ(machine_.ReadFile("C:\\Fenlo\\config.ini"), "new settings");
    win32::SimulateRestart();
    EXPECT_EQ(machine_.ReadFile("C:\\Fenlo\\config.ini"), "old settings");
}

// The installer writes bare backup names; an edited index must not reach other files.
TEST_F(BackupRestoreTest, IndexLinesWithAFolderInTheBackupNameArePassedOver) {
    machine_.WriteFile("C:\\Users\\User\\Documents\\secret.txt", "secret");
    machine_.WriteFile("C:\\Fenlo\\copy.txt", "mine");
    std::filesystem::create_directories(machine_.Host(kOverwrite));
    // Three ways out of the backup folder: climbing with "..", a full path, and ".." alone. If one
    // were followed, copy.txt would change or secret.txt would be moved away.
    WriteIndex(kOverwrite,
               "..\\..\\..\\..\\Users\\User\\Documents\\secret.txt<TO>C:\\Fenlo\\copy.txt\r\n"
               "C:\\Users\\User\\Documents\\secret.txt<TO>C:\\Fenlo\\copy.txt\r\n..<TO>C:\\Fenlo\\copy.txt\r\n");
    uninstaller::RestoreOverwrittenFiles();
    EXPECT_EQ(machine_.ReadFile("C:\\Users\\User\\Documents\\secret.txt"), "secret");
    EXPECT_EQ(machine_.ReadFile("C:\\Fenlo\\copy.txt"), "mine");
}

// ---- System files ---------------------------------------------------------------------------

TEST_F(BackupRestoreTest, SystemFilesComeBackRegisteredWithTheirBitness) {
    WriteSystemBackup("fenlo.dll", kWow64 + "\\fenlo.dll");
    WriteSystemBackup("fenlo64.dll", kRealSystem + "\\fenlo64.dll");
    // Both targets are written with the same system folder. The <64BIT> marker alone decides:
    // without it the file lands in SysWOW64, with it in the real System32.
    WriteIndex(Question.SFBFolder,
               "fenlo.dll<TO>" + kSystem + "\\fenlo.dll\r\nfenlo64.dll<TO>" + kSystem + "\\fenlo64.dll<64BIT>\r\n");
    uninstaller::RestoreSystemFileBackups();
    EXPECT_TRUE(IsOldVersion(kWow64 + "\\fenlo.dll"));
    EXPECT_TRUE(IsOldVersion(kRealSystem + "\\fenlo64.dll")) << "the real system folder";
    EXPECT_TRUE(win32::TestDllRegistered(kWow64 + "\\fenlo.dll"));
    EXPECT_TRUE(win32::TestDllRegistered(kRealSystem + "\\fenlo64.dll"));
    EXPECT_FALSE(Exists(kSystemBackups));
    // Redirection was off for the 64-bit file and must be on again afterwards, or later system
    // paths would reach the wrong folder.
    EXPECT_FALSE(installer::RedirectionOff);
    EXPECT_EQ(State.RestartState, 0);
}

TEST_F(BackupRestoreTest, ASystemFileInUseIsReplacedAndRegisteredAfterTheRestart) {
    WriteSystemBackup("fenlo.dll", kWow64 + "\\fenlo.dll");
    WriteIndex(Question.SFBFolder, "fenlo.dll<TO>" + kSystem + "\\fenlo.dll\r\n");
    MarkInUse(kWow64 + "\\fenlo.dll");
    uninstaller::RestoreSystemFileBackups();
    EXPECT_EQ(State.RestartState, 2) << "a restart is required";
    EXPECT_FALSE(IsOldVersion(kWow64 + "\\fenlo.dll"));
    // The order matters: the file first, then its folder, then the parent, since a folder can only
    // be removed once it is empty.
    EXPECT_EQ(Question.List3,
              (std::vector<std::string>{Question.SFBFolder + "\\fenlo.dll", Question.SFBFolder, kSystemBackups}));
    // The list keeps the target as the index spells it, in the system folder, ready for the pass
    // that registers it after the restart.
    EXPECT_EQ(machine_.ReadFile(uninstaller::OwnAfterRestartList()), kSystem + "\\fenlo.dll\r\n");
    installer::SetRegistryAccess32();
    EXPECT_TRUE(installer::RegValueExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                                          "QormRegMod"));
    // One restart both puts the old version in place and removes the backups, so the copy has to
    // come before the deletion of its source.
    win32::SimulateRestart();
    EXPECT_TRUE(IsOldVersion(kWow64 + "\\fenlo.dll"));
    EXPECT_FALSE(Exists(kSystemBackups));
}

// The copy either replaces the installed file whole or leaves it; its backup goes only
// after a complete copy. A copy that fails for want of room is tried again at the restart.
TEST_F(BackupRestoreTest, AFailedCopyKeepsBothTheInstalledFileAndItsBackup) {
    WriteSystemBackup("fenlo.dll", kWow64 + "\\fenlo.dll");
    WriteSystemBackup("gone.dll", kWow64 + "\\gone.dll");
    // The second target lies in a folder that does not exist, so that line fails for a reason a
    // restart does not cure.
    WriteIndex(Question.SFBFolder,
               "fenlo.dll<TO>" + kSystem + "\\fenlo.dll\r\ngone.dll<TO>C:\\NoSuchFolder\\gone.dll\r\n");
    // Both the copying and the plain writing of data fail, so no other way of writing the file can
    // succeed either.
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.failingCalls["CopyFileData"] = 112;  // the disk is full
        p.failingCalls["WriteFile"] = 112;
    });
    uninstaller::RestoreSystemFileBackups();
    // Cleared before the restart, so that the second attempt has room and can succeed.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls.clear(); });
    EXPECT_FALSE(IsOldVersion(kWow64 + "\\fenlo.dll"));
    EXPECT_TRUE(win32::TestDllRegistered(kWow64 + "\\fenlo.dll")) << "the installed file registered again";
    EXPECT_TRUE(Exists(Question.SFBFolder + "\\fenlo.dll"));
    EXPECT_TRUE(Exists(Question.SFBFolder + "\\gone.dll")) << "no folder to restore into: the backup stays";
    win32::SimulateRestart();
    EXPECT_TRUE(IsOldVersion(kWow64 + "\\fenlo.dll"));
}

// One row of the decision: who is asked, what the switches say and whether the old system file
// should be back at the end.
struct DecisionCase {
    const char* name;
    bool automatic, noSystemRestore;
    bool answer;  // the interactive question's
    bool restored;
};

class SystemFileDecision : public BackupRestoreTest, public ::testing::WithParamInterface<DecisionCase> {};

// Runs the whole uninstall rather than the restore alone, because the choice between restoring and
// deleting the backups is made there.
TEST_P(SystemFileDecision, RestoresOrDeletesTheBackups) {
    const DecisionCase& c = GetParam();
    WriteSystemBackup("fenlo.dll", kWow64 + "\\fenlo.dll");
    WriteIndex(Question.SFBFolder, "fenlo.dll<TO>" + kSystem + "\\fenlo.dll\r\n");
    // Without listed files, what happens to fenlo.dll comes from the backups and not from the
    // removal of files.
    Definition.Files.clear();
    Question.AutoUninstallMode = c.automatic;
    Question.NOSYSRESTMODE = c.noSystemRestore;
    bool asked = false;
    uninstaller::SetUninstallerForms({.ConfirmRestoreSystemFiles = [&] {
        asked = true;
        return c.answer;
    }});
    EXPECT_EQ(Run(uninstaller::RunUninstall), std::nullopt);
    // The question must appear in an interactive run and must not appear in an automatic one.
    EXPECT_EQ(asked, !c.automatic);
    EXPECT_EQ(IsOldVersion(kWow64 + "\\fenlo.dll"), c.restored);
    // Holds for each row: the backups go whether they were restored or turned down.
    EXPECT_FALSE(Exists(kSystemBackups));
}

// In the automatic rows the answer is false and must not count: Rollback restores in spite of it,
// and the upgrade row differs from it just by noSystemRestore. In the interactive rows the result
// follows the answer.
const DecisionCase kDecisionCases[] = {
    {"Rollback", true, false, false, true},
    {"UpgradeRemovesTheOldVersion", true, true, false, false},
    {"UserRestores", false, false, true, true},
    {"UserKeepsTheNewFiles", false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SystemFileDecision, ::testing::ValuesIn(kDecisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
