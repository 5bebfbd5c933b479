// Files in use during the copy step: each waits beside the program for the next
// restart; a versioned one is listed and registered after it by the uninstaller program;
// a request the system refuses is the record's error; a rollback takes it all back.
#include "TestLibraries.h"
#include "installer/run/InUseFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "InstallRunFixture.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/cVersion.h"
#include "installer/settings/SetupSettings.h"
#include "win32/Restart.h"
#include "win32/TestDlls.h"
#include "win32/VersionInfo.h"

namespace {

using runtest::kProgram;
using runtest::kSetup;

// Drives whole install runs, Prepare() and then Install(), whose targets are marked as in use in
// the machine's profile. The new contents must wait in the program folder as numbered copies, each
// with a move queued for the restart. A versioned library also gets a line in the list file, and a
// RunOnce value starts a program with /PROCREG to work through that list. The cases compare the
// queue, list, RunOnce value, log and installed-file records, and some go on to simulate the
// restart, refuse the move or force a rollback.
const std::string kShared = "C:\\Shared";
const std::string kRunOnce = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCE";
const std::string kList = kProgram + "\\Qormregisf.dat";
const std::string kExtra = kProgram + "\\QormExtraProc.exe";
const std::string kProgramRecord = "Velquin.exe <TO> <PROGRAMFOLDER>";

// Numbers start at 1 and follow the order in which the run meets files in use; a number whose file
// already exists is passed over.
std::string Copy(int n) { return kProgram + "\\qormprocren" + std::to_string(n) + ".dat"; }

class InUseFilesTest : public runtest::InstallRunFixture {
protected:
    void SetUp() override {
        win32::ResetTestEntries();
        machine_.WriteFile(kSetup + "\\Velquin.exe", "program");
        // This text stands in the resource the run writes out as its after-restart program, so a
        // case can recognise that file by reading "uninstaller" back.
        installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE, "uninstaller");
    }

    void Library(const std::string& path, WORD major) { fenlo_test::WriteVersionedLibrary(machine_, path, major); }
    // An older library at target, held open, and a newer one in the setup folder.
    void LibraryInUse(const std::string& target) {
        Library(target, 1);
        // The substring keeps its leading backslash: C:\Shared\a.dll gives C:\Setup\a.dll. Major
        // version 2 against 1 makes the setup folder's library the newer one.
        Library(kSetup + target.substr(target.rfind('\\')), 2);
        InUse(target);
    }
    static void InUse(const std::string& path) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.filesInUse.insert(path); });
    }

    // An empty result means the value does not exist, which differs from a value with empty text.
    // The text comes from the shared installer::RegistryValue that the existence check has just
    // filled, so no other registry read may come between the two.
    static std::optional<std::string> RegMod() {
        if (!installer::RegValueExists(HKEY_CURRENT_USER, kRunOnce, "QormRegMod")) return std::nullopt;
        return installer::RegistryValue.Text;
    }
    using Moves = std::vector<std::pair<std::string, std::string>>;
    // Reduces the queue to source and target pairs in queue order, so one comparison also catches
    // an extra, missing or reordered move.
    static Moves Pending() {
        Moves moves;
        for (const auto& op : win32::PendingFileOperations()) moves.emplace_back(op.source, op.target);
        return moves;
    }
    // Counts occurrences of a piece of text, not whole lines, so the start of a log line is enough
    // to look for.
    std::size_t LogCount(const std::string& line) const {
        const std::string log = Log();
        std::size_t count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
};

TEST_F(InUseFilesTest, PlainFilesInUseAreNumberedAndReplacedAtTheRestart) {
    for (const char* name : {"a.txt", "b.txt"}) {
        // The name is part of the contents, so reading Copy(2) as "new b.txt" proves which file
        // received which number.
        machine_.WriteFile(kSetup + "\\" + name, std::string("new ") + name);
        machine_.WriteFile(kShared + "\\" + name, std::string("old ") + name);
        InUse(kShared + "\\" + name);
    }
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL",
                        {kProgramRecord, "OVERWRITE:1", "a.txt <TO> " + kShared + "\\a.txt",
                         "b.txt <TO> " + kShared + "\\b.txt"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(Pending(), (Moves{{Copy(1), kShared + "\\a.txt"}, {Copy(2), kShared + "\\b.txt"}}));
    EXPECT_EQ(machine_.ReadFile(Copy(2)), "new b.txt");
    EXPECT_EQ(installer::Setup.REBOOT, 1) << "the end of the install asks for the restart";
    EXPECT_FALSE(Exists(kList)) << "plain files register nothing";
    EXPECT_EQ(RegMod(), std::nullopt);
    // Plain files are recorded at once, although their new contents still wait; versioned files
    // are left out of this list until after the restart.
    EXPECT_EQ(Installed(),
              (std::vector<std::string>{kProgram + "\\Velquin.exe", kShared + "\\a.txt", kShared + "\\b.txt"}));
    // The restart carries out the queued moves: the target holds the new text afterwards and the
    // numbered copy is gone, because it was moved and not copied.
    const win32::RestartReport report = win32::SimulateRestart();
    EXPECT_TRUE(report.failedOperations.empty());
    EXPECT_EQ(machine_.ReadFile(kShared + "\\a.txt"), "new a.txt");
    EXPECT_FALSE(Exists(Copy(1)));
}

TEST_F(InUseFilesTest, AnEarlierInstallsPendingCopyIsNotOverwritten) {
    // Only the file is put there, with no move queued for it. Its presence on disk alone must make
    // the run choose number 2, since overwriting it would replace what an earlier install still
    // has waiting.
    machine_.WriteFile(Copy(1), "earlier");
    machine_.WriteFile(kSetup + "\\a.txt", "new");
    machine_.WriteFile(kShared + "\\a.txt", "old");
    InUse(kShared + "\\a.txt");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {"OVERWRITE:1", "a.txt <TO> " + kShared + "\\a.txt"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(Copy(1)), "earlier");
    EXPECT_EQ(Pending(), (Moves{{Copy(2), kShared + "\\a.txt"}}));
}

// The expected list file is target, listLine and a line break joined together, for example
// C:\Windows\System32\grid.ocx<64BIT><NOREG>.
struct VersionedCase {
    const char* name;
    const char* record;
    const char* target;
    const char* listLine;  // after the target
    const char* logLine;
};

class VersionedInUseTest : public InUseFilesTest, public ::testing::WithParamInterface<VersionedCase> {};

TEST_P(VersionedInUseTest, IsListedForRegistrationAfterTheRestart) {
    const std::string target = GetParam().target;
    // Where a 64-bit program sees it: the real system folder.
    PVOID redirection = nullptr;
    // With redirection on, a 32-bit process that names System32 reaches SysWOW64, and the library
    // in use would lie in the wrong folder. It is restored before Prepare() so that the run begins
    // in its usual state.
    Wow64DisableWow64FsRedirection(&redirection);
    LibraryInUse(target);
    Wow64RevertWow64FsRedirection(redirection);
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {kProgramRecord, GetParam().record}}}), std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(Pending(), (Moves{{Copy(1), target}}));
    EXPECT_EQ(machine_.ReadFile(kList), target + GetParam().listLine + "\r\n");
    // Only the program's path is quoted; the folder after /PROCREG: stands as it is, spaces
    // included, at the end of the command.
    EXPECT_EQ(RegMod(), "\"" + kExtra + "\" /PROCREG:" + kProgram);
    EXPECT_EQ(LogCount(GetParam().logLine), 1u) << Log();
    EXPECT_EQ(Installed(), std::vector<std::string>{kProgram + "\\Velquin.exe"}) << "listed after the restart";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionedInUseTest,
    ::testing::Values(VersionedCase{"SixtyFourBitOcxNotToRegister", "grid.ocx <TO> <SYSTEMFOLDER64BIT><NOREG>",
                                    "C:\\Windows\\System32\\grid.ocx", "<64BIT><NOREG>",
                                    " - Write to Qormregisf.dat as 64-bit"},
                      VersionedCase{"ThirtyTwoBitDll", "fenlo.dll <TO> C:\\Shared\\fenlo.dll", "C:\\Shared\\fenlo.dll",
                                    "<YESREG>", " - Call InUseProcess (32-bit)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Separates the two programs that can do the work after the restart: a helper placed for this
// purpose when there is no uninstall support, or else the uninstaller that is installed anyway.
struct ProgramCase {
    const char* name;
    bool uninstallSupport;
    const char* program;  // in the program folder
    const char* logLine;  // once per file that sets the value
    std::size_t logCount;
};

class AfterRestartProgramTest : public InUseFilesTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(AfterRestartProgramTest, IsStartedQuotedByTheRunOnceValue) {
    // Two libraries are needed to tell one log line per run from one per file: the helper's line
    // must appear once, the uninstaller's twice.
    LibraryInUse(kShared + "\\a.dll");
    LibraryInUse(kShared + "\\b.dll");
    // ProgramInfo() already holds UNINSTALLSUPPORT:0 and appends the extra line after it, so the
    // second case relies on the later setting winning.
    ASSERT_EQ(
        Prepare(
            {runtest::ProgramInfo({std::string("UNINSTALLSUPPORT:") + (GetParam().uninstallSupport ? "1" : "0")}),
             {"INSTALL", {kProgramRecord, "a.dll <TO> " + kShared + "\\a.dll", "b.dll <TO> " + kShared + "\\b.dll"}}}),
        std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(machine_.ReadFile(kList), kShared + "\\a.dll<YESREG>\r\n" + kShared + "\\b.dll<YESREG>\r\n");
    const std::string program = kProgram + "\\" + GetParam().program;
    EXPECT_EQ(RegMod(), "\"" + program + "\" /PROCREG:" + kProgram);
    EXPECT_EQ(Exists(kExtra), !GetParam().uninstallSupport);
    EXPECT_EQ(machine_.ReadFile(program), "uninstaller");
    EXPECT_EQ(LogCount(GetParam().logLine), GetParam().logCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterRestartProgramTest,
                         ::testing::Values(ProgramCase{"HelperPlacedOnce", false, "QormExtraProc.exe",
                                                       " - Write RunOnce key to uninstaller prog (in prog folder)", 1},
                                           ProgramCase{"TheUninstaller", true, "Uninstall-Velquin.exe",
                                                       " - Write RunOnce key to uninstaller prog which", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InUseFilesTest, ADllInUseIsReplacedAndRegisteredAfterTheRestart) {
    // Here the RunOnce command really has to run, so the built uninstaller program takes the place
    // of the text that SetUp() registered under the same resource number.
    std::ifstream in(QORM_UNINSTALLER_PROGRAM, std::ios::binary);
    installer::RegisterOwnResource(5, installer::RT_RCDATA_TYPE,
                                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    const std::string target = kShared + "\\fenlo.dll";
    LibraryInUse(target);
    ASSERT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", {kProgramRecord, "fenlo.dll <TO> " + target}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_EQ(installer::Setup.REBOOT, 1);
    EXPECT_FALSE(win32::TestDllRegistered(target)) << "the old one was unregistered before the copy";

    const win32::RestartReport report = win32::SimulateRestart();
    EXPECT_TRUE(report.failedOperations.empty());
    // The command that ran must match the RunOnce value character for character, and its exit code
    // must be 0.
    EXPECT_EQ(report.ranCommands, std::vector<std::string>{"\"" + kExtra + "\" /PROCREG:" + kProgram});
    EXPECT_EQ(report.exitCodes, std::vector<DWORD>{0});
    installer::cVersion reader;
    // Major version 2 shows that the move came before the registration, so it is the new library
    // that got registered.
    reader.SetFileName(target);
    EXPECT_EQ(reader.FileMajor, 2);
    EXPECT_TRUE(win32::TestDllRegistered(target));
    // Both the list and the RunOnce value must be gone, or the next restart would start the work
    // again.
    EXPECT_FALSE(Exists(kList));
    EXPECT_EQ(RegMod(), std::nullopt);
}

struct RefusedCase {
    const char* name;
    const char* errorMode;
    // No value means the run goes on to its normal end.
    std::optional<int> exit;
};

class RefusedMoveTest : public InUseFilesTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedMoveTest, IsTheRecordsError) {
    machine_.WriteFile(kSetup + "\\a.txt", "new a");
    machine_.WriteFile(kSetup + "\\b.txt", "new b");
    machine_.WriteFile(kShared + "\\a.txt", "old a");
    InUse(kShared + "\\a.txt");
    // Only the move delayed until the restart is refused; ordinary copies still work, which lets
    // b.txt succeed in the lenient case.
    win32::EditSystemProfile(
        [](win32::SystemProfile& p) { p.failingCalls["MoveFileExDelayUntilReboot"] = ERROR_ACCESS_DENIED; });
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL",
                        {kProgramRecord, GetParam().errorMode, "OVERWRITE:1", "a.txt <TO> " + kShared + "\\a.txt",
                         "b.txt <TO> " + kShared + "\\b.txt"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), GetParam().exit);
    EXPECT_EQ(machine_.ReadFile(kShared + "\\a.txt"), "old a");
    // A copy without a queued move would never be picked up, so it must not stay behind in the
    // program folder.
    EXPECT_FALSE(Exists(Copy(1)));
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(installer::Setup.REBOOT, 0) << "no restart is announced for it";
    if (!GetParam().exit) {
        // a.txt is missing from the records because its target still holds the old text, while the
        // record after it was processed as usual.
        EXPECT_EQ(Installed(), (std::vector<std::string>{kProgram + "\\Velquin.exe", kShared + "\\b.txt"}));
        EXPECT_NE(Log().find(" - ERROR: The file could not be set for replacement at the next restart"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedMoveTest,
                         ::testing::Values(RefusedCase{"Strict", "ERRORGENERATE:1", 3},
                                           RefusedCase{"Lenient", "ERRORGENERATE:0", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last record names a source that does not exist, so the run fails with 3 only after the
// library and a.txt have been set waiting as copies 1 and 2. No ERRORGENERATE line is given, so
// this also shows that a record's error ends the run by default.
TEST_F(InUseFilesTest, ARollbackTakesBackWhatWaitsForTheRestartAndKeepsTheEarlierOnes) {
    const std::string earlierLine = "C:\\Earlier\\x.dll<YESREG>\r\n";
    // An earlier install's list line and RunOnce text are in place beforehand. The rollback has to
    // take out just what this run added; deleting the list or the value would lose the earlier
    // install's registrations.
    machine_.WriteFile(kList, earlierLine);
    installer::CreateRegistryKey(kRunOnce, HKEY_CURRENT_USER);
    installer::SetRegistryValue(HKEY_CURRENT_USER, kRunOnce, "QormRegMod", "earlier", 0, REG_SZ);
    LibraryInUse(kShared + "\\fenlo.dll");
    machine_.WriteFile(kSetup + "\\a.txt", "new a");
    machine_.WriteFile(kShared + "\\a.txt", "old a");
    InUse(kShared + "\\a.txt");
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL",
                        {"fenlo.dll <TO> " + kShared + "\\fenlo.dll", "OVERWRITE:1",
                         "a.txt <TO> " + kShared + "\\a.txt", "missing.txt <TO> <PROGRAMFOLDER>"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), 3);
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(Exists(Copy(1)));
    EXPECT_FALSE(Exists(Copy(2)));
    EXPECT_FALSE(Exists(kExtra));
    EXPECT_EQ(machine_.ReadFile(kList), earlierLine);
    EXPECT_EQ(RegMod(), "earlier");
}

}  // namespace
