// The pass after a restart: the registered-files lists of the installer and of the
// uninstaller, its own deletion, and a whole removal whose system file was in use.
#include "RemovalFixture.h"
#include "installer/run/ProgramRuns.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/run/RunUninstall.h"
#include "win32/Restart.h"

namespace {

using namespace removaltest;

// Runs the pass that follows a restart, first directly on prepared lists, then as the end of a
// whole removal. A list names libraries to register, with optional markers, and folders to delete;
// the pass works through it, deletes it and queues the running program's own file for deletion at
// the next restart. The last test lets RunUninstall leave such a list, and two simulated restarts
// carry the work to its end.
const std::string kRunOnce = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

class AfterRestartTest : public RemovalFixture {
protected:
    // Gives the sources in queue order, so a comparison with a one-element vector also proves that
    // nothing else is pending.
    static std::vector<std::string> PendingSources() {
        std::vector<std::string> sources;
        for (const auto& op : win32::PendingFileOperations()) sources.push_back(op.source);
        return sources;
    }
};

TEST_F(AfterRestartTest, TheInstallersListIsRegisteredFolderByFolderAndDeleted) {
    for (const std::string& library :
         {kProgram + "\\plain.dll", kProgram + "\\said.dll", kProgram + "\\not.dll", kProgram + "\\notboth.dll"}) {
        WriteLibrary(library);
        // WriteLibrary leaves its file registered, so each library is unregistered first;
        // otherwise a pass that did nothing would go unnoticed.
        installer::UnregisterServer(library);
    }
    WriteLibrary(kRealSystem + "\\wide.dll");
    // With redirection off, the system folder's path reaches the real 64-bit folder, where
    // wide.dll was written. It is switched back before the pass runs, which has to manage
    // redirection for itself.
    installer::DisableFsRedirection();
    installer::RegSvr32Unregister(kSystem, kSystem + "\\wide.dll");
    installer::RevertFsRedirection();
    // Writing a file and removing it again leaves an empty folder behind for the DELETE: line.
    machine_.WriteFile(kProgram + "\\Old\\Empty\\.keep", "");
    std::filesystem::remove(machine_.Host(kProgram + "\\Old\\Empty\\.keep"));
    // The lines cover no marker, a blank line, <YESREG>, <NOREG>, both markers in either order and
    // a folder to delete.
    machine_.WriteFile(kProgram + "\\Qormregisf.dat",
                       kProgram + "\\plain.dll\r\n\r\n" + kProgram + "\\said.dll<YESREG>\r\n" + kProgram +
                           "\\not.dll<NOREG>\r\n" + kProgram + "\\notboth.dll<NOREG><64BIT>\r\n" + kSystem +
                           "\\wide.dll<64BIT><YESREG>\r\nDELETE:" + kProgram + "\\Old\\Empty\r\n");
    uninstaller::RunAfterRestartPass(kProgram, false);
    EXPECT_TRUE(win32::TestDllRegistered(kProgram + "\\plain.dll"));
    EXPECT_TRUE(win32::TestDllRegistered(kProgram + "\\said.dll"));
    EXPECT_FALSE(win32::TestDllRegistered(kProgram + "\\not.dll"));
    EXPECT_FALSE(win32::TestDllRegistered(kProgram + "\\notboth.dll")) << "cut at <NOREG>, <64BIT> with it";
    EXPECT_TRUE(win32::TestDllRegistered(kRealSystem + "\\wide.dll")) << "the system folder's regsvr32";
    EXPECT_FALSE(Exists(kProgram + "\\Old\\Empty"));
    EXPECT_FALSE(Exists(kProgram + "\\Qormregisf.dat"));
    EXPECT_EQ(PendingSources(), std::vector<std::string>{kOwnProgram}) << "the temp copy deletes itself";
}

TEST_F(AfterRestartTest, NothingHappensWithoutAFolderOrAList) {
    uninstaller::RunAfterRestartPass("", false);
    uninstaller::RunAfterRestartPass(kProgram, true);
    EXPECT_TRUE(win32::PendingFileOperations().empty());
}

TEST_F(AfterRestartTest, TheInstallersExtraCopyDeletesItselfFromTheProgramFolder) {
    // The pass queues the running program's own file, so changing the image path changes what is
    // expected among the pending sources.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.programImagePath = kProgram + "\\QormExtraProc.exe"; });
    machine_.WriteFile(kProgram + "\\QormExtraProc.exe", "copy");
    // A list with nothing but an empty line registers nothing, yet it is enough for the pass to
    // reach its own deletion.
    machine_.WriteFile(kProgram + "\\Qormregisf.dat", "\r\n");
    uninstaller::RunAfterRestartPass(kProgram, false);
    EXPECT_EQ(PendingSources(), std::vector<std::string>{kProgram + "\\QormExtraProc.exe"});
}

// A removal whose system file is in use: the completion form asks for the restart, the
// restart replaces the file and runs the uninstaller's pass, which registers it and
// leaves its own deletion to the next restart.
TEST_F(AfterRestartTest, ASystemFileInUseIsFinishedByTwoRestarts) {
    // The restart really runs the registered command, so the uninstaller has to exist at its own
    // path.
    machine_.InstallProgram(QORM_UNINSTALLER_PROGRAM, kOwnProgram);
    const std::string backups = kProgram + "\\SystemFileBackups";
    std::filesystem::create_directories(machine_.Host(backups));
    WriteLibrary(backups + "\\fenlo.dll");
    // The added line tells the backup from the installed file, which is otherwise written the same
    // way.
    machine_.WriteFile(backups + "\\fenlo.dll", machine_.ReadFile(backups + "\\fenlo.dll") + "old=version\n");
    installer::UnregisterServer(backups + "\\fenlo.dll");
    WriteLibrary(kWow64 + "\\fenlo.dll");
    machine_.WriteFile(backups + "\\ovindex.dat", "fenlo.dll<TO>" + kSystem + "\\fenlo.dll\r\n");
    MarkInUse(kSystem + "\\fenlo.dll");
    Definition.Files.clear();
    // No restart state used here is negative, so -1 would show that the completion form never
    // opened.
    int restartStateShown = -1;
    uninstaller::SetUninstallerForms({.ConfirmRestoreSystemFiles = [] { return true; },
                                      .ShowComplete = [&] { restartStateShown = State.RestartState; }});
    EXPECT_EQ(Run(uninstaller::RunUninstall), std::nullopt);
    EXPECT_EQ(restartStateShown, 2) << "the completion form says the restart is needed";

    const win32::RestartReport first = win32::SimulateRestart();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(first.failedOperations.empty()) << first.failedOperations.front();
    ASSERT_EQ(first.ranCommands.size(), 1u);
    // The folder after /PROCREG: is where the uninstaller's own list lies, the file checked as
    // deleted below.
    EXPECT_EQ(first.ranCommands[0], "\"" + kOwnProgram + "\" /PROCUN /PROCREG:" + kTemp);
    EXPECT_EQ(first.exitCodes[0], 0u);
    EXPECT_NE(machine_.ReadFile(kWow64 + "\\fenlo.dll").find("old=version"), std::string::npos);
    EXPECT_TRUE(win32::TestDllRegistered(kWow64 + "\\fenlo.dll"));
    EXPECT_FALSE(Exists(kTemp + "\\Qormregisf-QormUninstaller.dat"));
    EXPECT_FALSE(Exists(kProgram)) << "the program folder went with the restart";
    EXPECT_EQ(PendingSources(), std::vector<std::string>{kOwnProgram});

    // The command ran once at the first restart and does not come back; this restart just carries
    // out the pending deletion.
    EXPECT_TRUE(win32::SimulateRestart().ranCommands.empty());
    EXPECT_FALSE(Exists(kOwnProgram));
}

}  // namespace
