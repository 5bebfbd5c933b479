// The launcher started as a program of the test machine from its setup folder, with
// a recording program as the run-time package and as the installer.

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "forms/Picture.h"
#include "launcher/AmbrelStart.h"
#include "win32/Processes.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"
#include "win32/WindowsPaths.h"

namespace {

constexpr const char* kSetup = "C:\\Setup";
// The recording program writes its command line as it received it, so this is the exact text the
// launcher has to start the package with.
constexpr const char* kPackageLine = "vbrun60sp6.exe /q /R:N";

// Place puts the recording program under the name of the package or the installer. Each start of
// it appends a line to C:\starts.txt, so the text from Starts() shows what was started, in which
// order and how.
class AmbrelTest : public ::testing::Test {
protected:
    AmbrelTest() { machine_.InstallProgram(AMBREL_PROGRAM, "C:\\Setup\\Ambrel.exe"); }

    void Place(const std::string& windowsPath) const { machine_.InstallProgram(RECORD_START_PROGRAM, windowsPath); }
    // The recording program looks up this file by its own name and ends with the number in it;
    // without the file it ends with 0.
    void ExitCode(const std::string& program, DWORD code) const {
        machine_.WriteFile("C:\\" + program + ".exitcode", std::to_string(code));
    }
    // Starts the launcher in `folder` with the switches and waits for it; its exit code.
    DWORD RunLauncher(const std::string& folder = kSetup, const std::string& switches = "") const {
        // The switches are appended without a blank, so a caller passes the leading one. The
        // string must be writable, since CreateProcess takes the command line as a non-const
        // buffer.
        std::string command = "C:\\Setup\\Ambrel.exe" + switches;
        STARTUPINFO startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        EXPECT_TRUE(CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                  &startup, &process));
        // The exit code is final only once the process has ended; before that GetExitCodeProcess
        // reports it as still active.
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return code;
    }
    std::string Starts() const { return machine_.ReadFile("C:\\starts.txt"); }

    win32::TestSystem machine_;
};

TEST_F(AmbrelTest, ThePackageRunsSilentlyAndHasEndedBeforeTheInstallerStarts) {
    Place("C:\\Setup\\vbrun60sp6.exe");
    Place("C:\\Setup\\Brimtal2.exe");
    EXPECT_EQ(RunLauncher(), 0u);
    // Had the package still been running, the installer's line would contain "package running".
    // Its absence shows that the launcher waited.
    EXPECT_EQ(Starts(),
              std::string(kPackageLine) + " | elevated | in C:\\Setup\n" + "Brimtal2.exe | elevated | in C:\\Setup\n");
}

TEST_F(AmbrelTest, WithoutThePackageTheInstallerStartsAtOnce) {
    Place("C:\\Setup\\Brimtal2.exe");
    EXPECT_EQ(RunLauncher(), 0u);
    EXPECT_EQ(Starts(), "Brimtal2.exe | elevated | in C:\\Setup\n");
}

// A script runs the chain silently through the launcher; the package keeps its own switches.
TEST_F(AmbrelTest, TheLaunchersSwitchesGoToTheInstallerAsWritten) {
    Place("C:\\Setup\\vbrun60sp6.exe");
    Place("C:\\Setup\\Brimtal2.exe");
    // The two leading blanks are not passed on, but the quotes and the blank inside the path must
    // arrive unchanged.
    EXPECT_EQ(RunLauncher(kSetup, "  /SILENT /D=\"C:\\My Stages\\Velquin\" /NORESTART"), 0u);
    EXPECT_EQ(Starts(),
              std::string(kPackageLine) + " | elevated | in C:\\Setup\n" +
                  "Brimtal2.exe /SILENT /D=\"C:\\My Stages\\Velquin\" /NORESTART | elevated | in C:\\Setup\n");
}

TEST_F(AmbrelTest, TheInstallersExitCodeIsTheLaunchersAndThePackagesIsNot) {
    Place("C:\\Setup\\vbrun60sp6.exe");
    Place("C:\\Setup\\Brimtal2.exe");
    // The package ends with 5 in every round, so a launcher that passed on the wrong code, or gave
    // up after it, would show at once.
    ExitCode("vbrun60sp6.exe", 5);
    for (DWORD code : {0u, 22u, 3010u}) {
        SCOPED_TRACE(code);
        ExitCode("Brimtal2.exe", code);
        EXPECT_EQ(RunLauncher(), code);
    }
}

// The installer is only ever the one of the folder the launcher was started in.
TEST_F(AmbrelTest, AnInstallerThatCannotStartGivesOne) {
    Place("C:\\Tools\\Brimtal2.exe");
    // This installer can be found by a search along PATH, but it is not in the start folder and so
    // must not run.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.environment["PATH"] = "C:\\Tools"; });
    EXPECT_EQ(RunLauncher(), 1u);
    Place("C:\\Setup\\Brimtal2.exe");
    // The path leads to C:\Users, which has no installer. The one lying next to Ambrel.exe does
    // not count either, because the start folder decides.
    EXPECT_EQ(RunLauncher("C:\\Tools\\..\\Users"), 1u);
    EXPECT_EQ(Starts(), "");
}

TEST_F(AmbrelTest, ChildrenRunWithTheLaunchersElevation) {
    Place("C:\\Setup\\vbrun60sp6.exe");
    Place("C:\\Setup\\Brimtal2.exe");
    // The recording program asks for its own elevation, so the lines below show what the children
    // were given, not what the launcher says.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevated = false; });
    EXPECT_EQ(RunLauncher(), 0u);
    EXPECT_EQ(Starts(), std::string(kPackageLine) + " | not elevated | in C:\\Setup\n" +
                            "Brimtal2.exe | not elevated | in C:\\Setup\n");
}

// In-process: the refusal is said on the error stream.
TEST_F(AmbrelTest, AMissingInstallerIsSaid) {
    std::filesystem::create_directories(machine_.Host("C:\\Empty"));
    // The current folder belongs to the whole test process. It is put back before the checks, so
    // that the tests that follow do not run in the empty folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(machine_.Host("C:\\Empty"));
    std::ostringstream errors;
    const std::int32_t code = launcher::RunAmbrel("", errors);
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 1);
    EXPECT_NE(errors.str().find("Brimtal2.exe cannot be started"), std::string::npos) << errors.str();
}

// An unquoted program name ends at the first blank and a quoted one at its closing quote, which
// lets a path contain blanks. The blanks after the name are dropped, and the rest stays as it is,
// quotes included.
TEST(AmbrelSwitches, AreWhatFollowsTheProgramsNameAsWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ambrel.exe", ""},
        {"  Ambrel.exe   ", ""},
        {"Ambrel.exe /SILENT", "/SILENT"},
        {"C:\\Setup\\Ambrel.exe   /SILENT /D=\"C:\\My Stages\" /NORESTART", "/SILENT /D=\"C:\\My Stages\" /NORESTART"},
        {"\"C:\\My Setups\\Ambrel.exe\" /PASSIVE", "/PASSIVE"},
        {"\"C:\\My Setups\\Ambrel.exe\"", ""},
    };
    for (const auto& [line, switches] : cases) EXPECT_EQ(launcher::SwitchesOf(line), switches) << line;
}

TEST(AmbrelIcon, TheIconGroupsFirstImageIs32Pixels) {
    win32::TestSystem machine;
    machine.InstallProgram(AMBREL_ICON_FILE, "C:\\Setup\\IDI_ICON1.ico");
    // The name is written in lower case although the file was installed in upper case, as Windows
    // paths ignore case.
    const forms::StdPicture icon = forms::LoadPicture("C:\\Setup\\idi_icon1.ico");
    ASSERT_FALSE(icon.Empty());
    EXPECT_EQ(icon.Get().type, forms::Picture::Type::Icon);
    EXPECT_EQ(icon.Get().Pixels().cx, 32);
}

}  // namespace
