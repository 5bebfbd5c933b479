// The RUNPROGRAMS items: how each kind starts, what is logged, the exact arguments a
// program gets and the batch files that are refused.
#include "installer/run/RunProgramItems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "InstallRunFixture.h"
#include "ProcessWaits.h"
#include "StepLog.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallLog.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/run/ConsoleProgram.h"
#include "installer/run/ProgramRuns.h"
#include "win32/FileSystem.h"
#include "win32/ProgramImages.h"
#include "win32/Processes.h"
#include "win32/Shell.h"

namespace {

using runtest::kSetup;

// None means that no image description is registered for the file, which is different from
// describing it as Windowed.
enum class Image { None, Windowed, Console, MsDos };

// Tells the simulated system what kind of image a file is. The ASSERT ends only this helper, not
// the test that called it, though the test is still marked as failed.
void Describe(const std::string& program, Image image) {
    if (image == Image::None) return;
    win32::ProgramImage description;
    description.kind = image == Image::Console ? win32::ProgramKind::Console
                       : image == Image::MsDos ? win32::ProgramKind::MsDos
                                               : win32::ProgramKind::Windowed;
    ASSERT_TRUE(win32::SetProgramImage(program, description)) << program;
}

// A test places files, passes RUNPROGRAMS lines to RunItems, and compares the returned step lines
// with what the echo program recorded. Started and Arguments wait for the program by name first,
// because a NOWAIT item may still be running when the step returns.
class RunProgramItemsTest : public runtest::InstallRunFixture {
protected:
    RunProgramItemsTest() {
        CreateDirectory("C:\\Setup", nullptr);
        installer::OpenInstallLog({"Velquin", "C:\\Logs", ""});
        win32::ClearShellActions();
        runtest::AssociateTextFiles();
    }

    // The same echo program is installed under whatever name is given, so even run.bat and old.com
    // record their arguments; the name and the description decide how the installer treats them.
    void Place(const std::string& name, Image image) {
        machine_.InstallProgram(ECHO_ARGUMENTS_PROGRAM, kSetup + "\\" + name);
        Describe(kSetup + "\\" + name, image);
    }
    // The echo program takes its exit code from this file, so it has to be written before the
    // start.
    void ExitWith(int code) { machine_.WriteFile("C:\\exitcode.txt", std::to_string(code)); }

    // The run-program step over these lines; the step lines it logged.
    std::vector<std::string> RunItems(const std::vector<std::string>& lines) {
        // EXPECT is used because an ASSERT cannot return from a function that has a result; no
        // value from Prepare means that the run may go on.
        EXPECT_EQ(Prepare({runtest::ProgramInfo(), {"RUNPROGRAMS", lines}}), std::nullopt);
        // Moves away from the setup folder on purpose, so that finding it current afterwards is
        // the work of the step and not of the preparation.
        installer::ChangeToFolder("C:\\");
        installer::ProcessRunPrograms();
        // The log is closed before it is read, so that the lines of the step are all in the file.
        installer::CloseInstallLog();
        return runtest::StepTexts(Log());
    }

    // What the echo program recorded, once every copy of it has ended (a start that is
    // not waited for leaves it running): its arguments and "user;show command".
    std::string Started(const std::string& name) const {
        fenlo_test::AwaitProcessesNamed(name);
        return ReadIfThere("C:\\started.txt");
    }
    std::string Arguments(const std::string& name) const {
        fenlo_test::AwaitProcessesNamed(name);
        return ReadIfThere("C:\\arguments.txt");
    }

private:
    std::string ReadIfThere(const std::string& path) const {
        // The marker separates a program that never ran from one that ran without arguments and
        // left an empty file.
        return std::filesystem::exists(machine_.Host(path)) ? machine_.ReadFile(path) : "(not started)";
    }
};

// One item line and its expected traces. An empty file name places nothing, which is how the
// missing program is set up.
struct ItemCase {
    const char* name;
    const char* file;  // placed in the setup folder (a program unless it is a .txt)
    Image image;
    const char* line;
    const char* startLog;  // the step line before the outcome
    bool succeeds;
    const char* started;  // "user;show command" of the program, or "(not started)"
    bool waited;          // its exit code 3010 reached REBOOT
};

class RunProgramItemTable : public RunProgramItemsTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(RunProgramItemTable, StartsLogsAndWaitsByKind) {
    const ItemCase& c = GetParam();
    const std::string file = c.file;
    // Documents are plain text files and get no image; .xyz stands for a type that has no
    // association.
    if (file.ends_with(".txt") || file.ends_with(".xyz"))
        machine_.WriteFile(kSetup + "\\" + file, "text");
    else if (!file.empty())
        Place(file, c.image);
    // Each row uses 3010, so REBOOT tells whether the exit code was collected: it becomes 1 after
    // a wait and stays 0 for a NOWAIT item, a shell open or a failed start.
    ExitWith(3010);
    const auto steps = RunItems({c.line});
    // One item logs two lines, the start and its outcome; stopping here keeps the indexing below
    // within bounds.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], c.startLog);
    EXPECT_EQ(steps[1], c.succeeds ? " - RUN PROGRAM SUCCESSFUL" : " - RUN PROGRAM FAILED!");
    EXPECT_EQ(Started(file), c.started);
    EXPECT_EQ(installer::Setup.REBOOT, c.waited ? 1 : 0);
    EXPECT_EQ(win32::WindowsCurrentDirectory(), kSetup) << "the setup folder is current again";
}

// The NOWAIT mark is cut off with or without a blank before it: "tool.exe -x <NOWAIT>" logs
// "tool.exe -x" and "run.bat go<NOWAIT>" logs "run.bat go". Console and MS-DOS images start hidden
// (show command 0) and log runmode 0; windowed programs and batch files start with show command 1.
// A refused batch file still logs its start line before the failure.
INSTANTIATE_TEST_SUITE_P(
    Table, RunProgramItemTable,
    ::testing::Values(
        ItemCase{"TextFileOpensThroughTheShell", "readme.txt", Image::None, "readme.txt",
                 " - RUN PROGRAM (NO WAIT, ShellExecute): C:\\Setup\\readme.txt", true, "(not started)", false},
        ItemCase{"DocumentWithoutAssociationFails", "notes.xyz", Image::None, "notes.xyz",
                 " - RUN PROGRAM (NO WAIT, ShellExecute): C:\\Setup\\notes.xyz", false, "(not started)", false},
        ItemCase{"ConsoleProgramIsWaitedForHidden", "tool.exe", Image::Console, "tool.exe /q \"a b\"",
                 " - RUN PROGRAM (runmode 0): C:\\Setup\\tool.exe /q \"a b\"", true, "User;0", true},
        ItemCase{"MsDosProgramIsWaitedForHidden", "old.com", Image::MsDos, "\\old.com",
                 " - RUN PROGRAM (runmode 0): C:\\Setup\\old.com", true, "User;0", true},
        ItemCase{"WindowedProgramIsWaitedForNormal", "app.exe", Image::Windowed, "app.exe",
                 " - RUN PROGRAM: C:\\Setup\\app.exe", true, "User;1", true},
        ItemCase{"ConsoleProgramNotWaitedFor", "tool.exe", Image::Console, "tool.exe -x <NOWAIT>",
                 " - RUN PROGRAM (NO WAIT, runmode 0): C:\\Setup\\tool.exe -x", true, "User;0", false},
        ItemCase{"BatchFileIsNoConsoleProgram", "run.bat", Image::None, "run.bat go<NOWAIT>",
                 " - RUN PROGRAM (NO WAIT): C:\\Setup\\run.bat go", true, "User;1", false},
        ItemCase{"MissingProgramFails", "", Image::None, "missing.exe /q", " - RUN PROGRAM: C:\\Setup\\missing.exe /q",
                 false, "(not started)", false},
        ItemCase{"BatchFileWithAnAmpersandIsRefused", "run.bat", Image::None, "run.bat a&b",
                 " - RUN PROGRAM: C:\\Setup\\run.bat a&b", false, "(not started)", false},
        ItemCase{"BatchFileWithAQuoteIsRefused", "run.bat", Image::None, "run.bat say\\\"hi\\\"<NOWAIT>",
                 " - RUN PROGRAM (NO WAIT): C:\\Setup\\run.bat say\\\"hi\\\"", false, "(not started)", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunProgramItemsTest, AProgramGetsItsArgumentsExactlyWhateverTheRegistryHolds) {
    // A value a user controls, brought into the line by a registry macro.
    installer::CreateRegistryKey("SOFTWARE\\Fenlo", HKEY_CURRENT_USER);
    // The value is put into the line before the line is split, so its blanks separate arguments:
    // it becomes the five arguments C:\Data, &, del, C:\* and 100%.
    installer::SetRegistryValue(HKEY_CURRENT_USER, "SOFTWARE\\Fenlo", "Data", "C:\\Data & del C:\\* 100%", 0, REG_SZ);
    Place("tool.exe", Image::Console);
    Place("run.bat", Image::None);
    const auto steps =
        RunItems({"tool.exe \"a b\" say\\\"hi\\\" x&y 50% <REGVAL:HKEY_CURRENT_USER\\SOFTWARE\\Fenlo\\Data>",
                  "run.bat <REGVAL:HKEY_CURRENT_USER\\SOFTWARE\\Fenlo\\Data>", "run.bat C:\\Data plain"});
    // With two step lines per item, the outcomes are at indexes 1, 3 and 5. The same registry
    // value passes for the executable and is refused for the batch file.
    EXPECT_EQ(steps[1], " - RUN PROGRAM SUCCESSFUL");
    EXPECT_EQ(steps[2], " - RUN PROGRAM: C:\\Setup\\run.bat C:\\Data & del C:\\* 100%");
    EXPECT_EQ(steps[3], " - RUN PROGRAM FAILED!") << "the command interpreter would run \"del\"";
    EXPECT_EQ(steps[5], " - RUN PROGRAM SUCCESSFUL") << "a batch file with plain words runs";
    // The file holds only the last start's arguments, so the ones of tool.exe cannot be checked
    // here and need the second run below.
    EXPECT_EQ(Arguments("run.bat"), "C:\\Data\nplain\n");

    // Without removing the file, a tool.exe that failed to start would leave the batch file's
    // arguments to be read.
    std::filesystem::remove(machine_.Host("C:\\arguments.txt"));
    RunItems({"tool.exe \"a b\" say\\\"hi\\\" x&y 50% <REGVAL:HKEY_CURRENT_USER\\SOFTWARE\\Fenlo\\Data>"});
    EXPECT_EQ(Arguments("tool.exe"), "a b\nsay\"hi\"\nx&y\n50%\nC:\\Data\n&\ndel\nC:\\*\n100%\n");
}

TEST_F(RunProgramItemsTest, ExitCode3010OfAWaitedProgramAsksForARestart) {
    Place("setup.exe", Image::Windowed);
    // Exit code 0 goes first to show that waiting alone does not set REBOOT; only then can the 1
    // after the second run be put down to 3010.
    ExitWith(0);
    RunItems({"setup.exe"});
    EXPECT_EQ(installer::Setup.REBOOT, 0);
    ExitWith(3010);
    RunItems({"setup.exe"});
    EXPECT_EQ(installer::Setup.REBOOT, 1);
    EXPECT_EQ(installer::LastExitCode, 3010u);
}

TEST_F(RunProgramItemsTest, ABatchFileIsRefusedWhereverItStarts) {
    Place("run.bat", Image::None);
    PROCESS_INFORMATION process{};
    // StartProgram is called directly, without the item step, to show that the refusal sits in the
    // start itself and protects other callers too. A single percent sign is enough for it.
    EXPECT_FALSE(installer::StartProgram("C:\\Setup\\run.bat 100%", -1, process));
    // The error code has to be read straight after the refused start, since a later Win32 call may
    // overwrite it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));
    // Each argument brings in a character that the command interpreter treats specially, and the
    // capitals in RUN.BAT show that the extension is matched without regard to case.
    for (const char* argument : {"a|b", "<in", ">out", "x^y", "!v!", "%P%"})
        EXPECT_FALSE(installer::SafeBatchStart({"C:\\Setup\\RUN.BAT", {argument}})) << argument;
    EXPECT_TRUE(installer::SafeBatchStart({"C:\\Setup\\tool.exe", {"a&b", "%P%"}})) << "no interpreter reads it";
    // Blanks, backslashes, colons, dashes and equals signs are accepted, so ordinary paths and
    // options still reach a batch file.
    EXPECT_TRUE(installer::SafeBatchStart({"C:\\Setup\\run.bat", {"C:\\a b", "-x=1"}}));
}

struct KindCase {
    const char* name;
    Image image;
    bool console;
};

class ConsoleProgramTest : public RunProgramItemsTest, public ::testing::WithParamInterface<KindCase> {};

// MS-DOS images count as console programs. A file without a description does not, which is why a
// batch file in the item table starts without runmode 0.
TEST_P(ConsoleProgramTest, ByTheShellsReadingOfTheImage) {
    Place("x.exe", GetParam().image);
    EXPECT_EQ(installer::IsConsoleProgram("C:\\Setup\\x.exe"), GetParam().console);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsoleProgramTest,
                         ::testing::Values(KindCase{"Console", Image::Console, true},
                                           KindCase{"MsDos", Image::MsDos, true},
                                           KindCase{"Windowed", Image::Windowed, false},
                                           KindCase{"Undescribed", Image::None, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
