// The program or document opened at the end of the install, and commands resolved
// against the setup folder.
#include "installer/run/RunAsUser.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"
#include "installer/common/CommandLineParts.h"
#include "installer/common/FileHelpers.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"
#include "win32/Processes.h"
#include "win32/Shell.h"

namespace {

using runtest::kSetup;

std::string CurrentFolder() { return win32::WindowsCurrentDirectory(); }

// Each test hands RunAsUser one command line and then looks at three traces: the arguments file
// the echo program writes, the shell actions recorded by the simulated system, and the current
// folder.
class RunAsUserTest : public runtest::InstallRunFixture {
protected:
    void SetUp() override {
        // The blank in the program's name matters: the tests pass this path unquoted, so the split
        // into program and arguments cannot simply stop at the first blank.
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, "C:\\Tools\\Echo Args.exe");
        CreateDirectory("C:\\Setup", nullptr);
        CreateDirectory("C:\\Docs", nullptr);
        machine_.WriteFile("C:\\Docs\\read me.txt", "text");
        runtest::AssociateTextFiles();
        // Shell actions are recorded outside the fixture, and the document test expects exactly
        // one, so leftovers have to go first.
        win32::ClearShellActions();
        // RunAsUser may change the current folder while it starts something; beginning in the
        // setup folder lets the tests check that it is current again afterwards.
        installer::ChangeToFolder(kSetup);
    }

    // The arguments the echo program got, once every copy it runs as has ended:
    // RunAsUser does not wait, so the test waits on the processes themselves.
    std::string StartedArguments() const {
        // The snapshot is taken after RunAsUser has returned, so a program it started is either
        // listed here or has already ended.
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        // Process32First fails unless dwSize is filled in beforehand, and the loop would then wait
        // for nothing.
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
            if (std::string(entry.szExeFile) != "Echo Args.exe") continue;
            // A null handle means the process could not be opened, for example because it ended
            // after the snapshot; the loop then just moves on.
            if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
                WaitForSingleObject(process, INFINITE);
                CloseHandle(process);
            }
        }
        CloseHandle(snapshot);
        // Reads as an empty string when no program wrote the file, which is what the tests for
        // "nothing started" compare with.
        return machine_.ReadFile("C:\\arguments.txt");
    }
};

TEST_F(RunAsUserTest, AProgramStartsDirectlyWithItsArgumentsAndTheFolderComesBack) {
    runtest::SetUac(0);
    installer::RunAsUser("C:\\Tools\\Echo Args.exe \"a b\" x&y %TEMP%");
    // One argument per line. The quotes around "a b" are gone, while x&y and %TEMP% arrive
    // unchanged; a command interpreter would have split at the ampersand and expanded the
    // variable.
    EXPECT_EQ(StartedArguments(), "a b\nx&y\n%TEMP%\n");
    EXPECT_EQ(CurrentFolder(), kSetup);
}

TEST_F(RunAsUserTest, ADocumentOpensThroughTheShellNotACommandInterpreter) {
    runtest::SetUac(0);
    installer::RunAsUser("C:\\Docs\\read me.txt");
    const auto actions = win32::ShellActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].verb, "open");
    EXPECT_EQ(actions[0].file, "C:\\Docs\\read me.txt");
    // The shell is given the document's own folder to work in, although the installer's current
    // folder is the setup folder again afterwards.
    EXPECT_EQ(actions[0].directory, "C:\\Docs");
    EXPECT_EQ(StartedArguments(), "") << "no program, no cmd.exe";
    EXPECT_EQ(CurrentFolder(), kSetup);
}

TEST_F(RunAsUserTest, ABootstrapperGetsTheCommandBackInstead) {
    const std::string command = "C:\\Tools\\Echo Args.exe /first";
    // The two switches choose different return files: /bs writes QormBSreturn.dat and /IBS writes
    // QormIUBSreturn.dat. Both hold the command unchanged plus a line end, for the bootstrapper to
    // run.
    installer::Globals.CommandSwitches = "/bs";
    installer::RunAsUser(command);
    EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\QormBSreturn.dat"), command + "\r\n");
    installer::Globals.CommandSwitches = "/IBS";
    installer::RunAsUser(command);
    EXPECT_EQ(machine_.ReadFile(installer::Folders.TempFolder + "\\QormIUBSreturn.dat"), command + "\r\n");
    EXPECT_EQ(StartedArguments(), "") << "nothing started here";
}

TEST_F(RunAsUserTest, UnderUacWithoutTheUsersProcessesItFallsBackToADirectStart) {
    // The user's processes are not listed yet (the process step comes later), so the
    // medium-integrity start is not possible and the plain start serves.
    runtest::SetUac(1);
    installer::RunAsUser("C:\\Tools\\Echo Args.exe /late");
    EXPECT_EQ(StartedArguments(), "/late\n");
}

// One row of the table: command and base go in, resolved is the command after it was rewritten in
// place, program and arguments are the returned parts, and currentFolder is where the call leaves
// the process.
struct ResolveCase {
    const char* name;
    const char* command;
    const char* base;
    const char* resolved;
    const char* program;
    const char* arguments;
    const char* currentFolder;
};

class ResolveProgramCommandTest : public runtest::InstallRunFixture,
                                  public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveProgramCommandTest, MadeAbsoluteUnderTheBaseAndTheProgramsFolderMadeCurrent) {
    const ResolveCase& c = GetParam();
    CreateDirectory("C:\\Setup", nullptr);
    CreateDirectory("C:\\Setup\\Tools", nullptr);
    CreateDirectory("C:\\Other", nullptr);
    // Starting outside the setup folder makes a change visible: rows that leave the folder alone
    // end in C:\Other, and the relative ones end in C:\Setup\Tools.
    installer::ChangeToFolder("C:\\Other");
    // A modifiable copy is needed because ResolveProgramCommand writes the absolute command back
    // into its argument.
    std::string command = c.command;
    const installer::CommandParts parts = installer::ResolveProgramCommand(command, c.base);
    EXPECT_EQ(command, c.resolved);
    EXPECT_EQ(parts.Program, c.program);
    EXPECT_EQ(parts.Arguments, c.arguments);
    EXPECT_EQ(CurrentFolder(), c.currentFolder);
}

// "Tools\setup.exe /q" under C:\Setup becomes "C:\Setup\Tools\setup.exe /q", and a single leading
// backslash gives the same path without doubling it. For a network path the base becomes current,
// not the share. With an empty command or an empty base the parts come back empty and the folder
// stays.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolveProgramCommandTest,
    ::testing::Values(ResolveCase{"Relative", "Tools\\setup.exe /q", "C:\\Setup", "C:\\Setup\\Tools\\setup.exe /q",
                                  "C:\\Setup\\Tools\\setup.exe", "/q", "C:\\Setup\\Tools"},
                      ResolveCase{"OneBackslashIsRelativeToo", "\\Tools\\setup.exe", "C:\\Setup",
                                  "C:\\Setup\\Tools\\setup.exe", "C:\\Setup\\Tools\\setup.exe", "", "C:\\Setup\\Tools"},
                      ResolveCase{"NetworkPathStays", "\\\\server\\share\\setup.exe /q", "C:\\Setup",
                                  "\\\\server\\share\\setup.exe /q", "\\\\server\\share\\setup.exe", "/q", "C:\\Setup"},
                      ResolveCase{"DrivePathStays", "C:\\Other\\x.exe -v", "C:\\Setup", "C:\\Other\\x.exe -v",
                                  "C:\\Other\\x.exe", "-v", "C:\\Other"},
                      ResolveCase{"NoCommandChangesNothing", "", "C:\\Setup", "", "", "", "C:\\Other"},
                      ResolveCase{"NoBaseChangesNothing", "Tools\\setup.exe", "", "Tools\\setup.exe", "", "",
                                  "C:\\Other"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
