// The install log: its name and place, its lines, and the exit path around it.

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallLog.h"
#include "win32/Clock.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

namespace {

// Drives the install log on a simulated machine: a test says which folders refuse writing, opens
// the log for a source and a program folder, lets the installer write or fail, and reads the files
// back. The folders, switches and exit code sit in globals of the installer, which the constructor
// and the tests fill before the calls that use them. Where the log's text is compared, the log is
// closed first. The later tests follow the log to its end: the error block, lines held back and
// written later, and an exit that may start Notepad.
class InstallLogTest : public runtest::RunFixture {
protected:
    InstallLogTest() {
        for (const char* folder : {"C:\\Temp", "C:\\Windows", "C:\\Setup", "C:\\Program Files\\App"})
            machine_.WriteFile(std::string(folder) + "\\keep.txt", "");
        installer::Folders.TempFolder = "C:\\Temp";
        installer::Folders.WindowsFolder = "C:\\Windows";
    }
    // The product name is fixed because the file name is built from it: blanks, brackets and the
    // dot fall out, so "My App (Beta) 1.0" gives "Install Log-MyAppBeta10.txt".
    static installer::LogPlace Place(const std::string& source, const std::string& program = "C:\\Program Files\\App") {
        return {"My App (Beta) 1.0", source, program};
    }
};

// From the third case on, one more folder refuses the log each time, which fixes the order:
// source, program folder, Temp, Windows. In the second case nothing refuses, yet a source below
// Temp puts the log in Temp itself.
TEST_F(InstallLogTest, NameAndPlaceFollowTheFolderThatCanBeWritten) {
    struct Case {
        const char* source;
        const char* unwritable;  // the folders that refuse the log, ';'-separated
        const char* expected;
    } const cases[] = {
        {"C:\\Setup", "", "C:\\Setup"},
        {"C:\\Temp\\unpacked", "", "C:\\Temp"},
        {"C:\\Setup", "C:\\Setup", "C:\\Program Files\\App"},
        {"C:\\Setup", "C:\\Setup;C:\\Program Files\\App", "C:\\Temp"},
        {"C:\\Setup", "C:\\Setup;C:\\Program Files\\App;C:\\Temp", "C:\\Windows"},
    };
    for (const auto& c : cases) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) {
            p.unwritableFolders.clear();
            // Takes one folder per turn: "C:\Setup;C:\Temp" would insert C:\Setup, then C:\Temp.
            // Without a semicolon, find gives npos, substr takes the whole rest, and the empty
            // rest ends the loop. An empty list never enters it.
            for (std::string rest = c.unwritable; !rest.empty();) {
                const auto semicolon = rest.find(';');
                p.unwritableFolders.insert(rest.substr(0, semicolon));
                rest = semicolon == std::string::npos ? "" : rest.substr(semicolon + 1);
            }
        });
        installer::OpenInstallLog(Place(c.source));
        installer::WriteLogLine("line");
        installer::CloseLogFile();
        const std::string expected = std::string(c.expected) + "\\Install Log-MyAppBeta10.txt";
        EXPECT_EQ(installer::InstallLogFiles.LogFilePath, expected) << c.source << " / " << c.unwritable;
        EXPECT_EQ(machine_.ReadFile(expected), "line\r\n");
    }
}

TEST_F(InstallLogTest, StaleLogsAreDeletedBeforeTheNewOneOpens) {
    for (const char* folder : {"C:\\Temp", "C:\\Windows", "C:\\Program Files\\App"}) {
        const std::string stale = std::string(folder) + "\\Install Log-MyAppBeta10.txt";
        machine_.WriteFile(stale, "old");
        // Windows does not delete a read-only file, so the attribute has to be taken off before
        // the old log can go.
        SetFileAttributes(stale.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    installer::OpenInstallLog(Place("C:\\Setup"));
    for (const char* folder : {"C:\\Temp", "C:\\Windows", "C:\\Program Files\\App"})
        EXPECT_FALSE(installer::FileExists(std::string(folder) + "\\Install Log-MyAppBeta10.txt")) << folder;
}

TEST_F(InstallLogTest, NoWritableFolderEndsWithExitCode6) {
    // The candidate folders all lie below C:\, so refusing the root leaves no place for the log.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders = {"C:\\"}; });
    EXPECT_EQ(Run([] { installer::OpenInstallLog(Place("C:\\Setup")); }), 6);
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"Setup Error: The Installation Log file cannot be created.  The program "
                                       "cannot be installed."});

    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.unwritableFolders = {"C:\\Setup", "C:\\Program Files", "C:\\Windows"};
    });
    // Temp itself must stay writable, since the error file goes there. A directory that already
    // has the log's name stops just the log.
    CreateDirectory("C:\\Temp\\Install Log-MyAppBeta10.txt", nullptr);
    installer::Globals.SilentMode = 2;
    // The message of the first run is still in the list and would hide whether the silent run
    // showed one.
    Shown().clear();
    EXPECT_EQ(Run([] { installer::OpenInstallLog(Place("C:\\Setup")); }), 6);
    EXPECT_TRUE(Shown().empty()) << "a silent install shows nothing";
    EXPECT_EQ(machine_.ReadFile("C:\\Temp\\qormreturnerror.dat"), "The Installation Log file cannot be created.\r\n");
}

TEST_F(InstallLogTest, CriticalErrorBlockAndClosingInTheProgramFolder) {
    // Refusing the source moves the log to the program folder, where it is expected to be
    // read-only after closing.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.unwritableFolders = {"C:\\Setup"}; });
    machine_.WriteFile("C:\\Temp\\Qorm-SetACL.exe", "x");
    machine_.WriteFile("C:\\Temp\\S-Uninstall-App.exe", "x");
    // This test registers one of the two helper files by name and not the other; closing has to
    // delete both.
    installer::AddTemporaryHelperFile("S-Uninstall-App.exe");
    installer::OpenInstallLog(Place("C:\\Setup"));
    installer::LogCriticalError(53, "  File not found ");
    installer::CloseInstallLog();
    const std::string log = "C:\\Program Files\\App\\Install Log-MyAppBeta10.txt";
    EXPECT_EQ(machine_.ReadFile(log),
              "**CRITICAL ERROR ENCOUNTERED!**\r\nERROR NUMBER: 53\r\nERROR DESCRIPTION: File not found\r\n\r\n"
              "**INSTALL FAILED!**\r\n");
    EXPECT_NE(GetFileAttributes(log.c_str()) & FILE_ATTRIBUTE_READONLY, 0u)
        << "a log in the program folder stays read-only";
    EXPECT_FALSE(installer::FileExists("C:\\Temp\\Qorm-SetACL.exe"));
    EXPECT_FALSE(installer::FileExists("C:\\Temp\\S-Uninstall-App.exe"));

    // The log is read-only by now, so deleting it must cope with that attribute.
    installer::DeleteInstallLog();
    EXPECT_FALSE(installer::FileExists(log));
}

// Held step lines carry the time each was told at, in the formats of that moment.
TEST_F(InstallLogTest, HeldStepLinesTellTheirOwnTime) {
    win32::VirtualClock clock;
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        // The profile wants the local time at clock start, so the seconds already run are
        // subtracted. With the clock at 5 s the start is 1765843194, and the local time now is
        // 1765843199.
        p.localTimeAtClockStart = 1'765'843'199 - win32::NowMicros() / 1'000'000;  // 23:59:59, 15 Dec 2025
        p.shortDateFormat = "M/d/yyyy";
        p.timeFormat = "h:mm:ss tt";
    });
    installer::OpenInstallLog(Place("C:\\Setup"));
    {
        const installer::HeldLogLines held;
        installer::LogStep(" - a");
        installer::LogStep(" - b");
        // One second crosses midnight while the lines are held: a and b must keep 11:59:59 PM of
        // the 15th, and c gets 12:00:00 AM of the 16th.
        clock.Advance(1'000'000);
        installer::LogStep(" - c");
    }
    // The first block has ended, so the new format may show in d alone.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.timeFormat = "HH:mm:ss"; });
    {
        const installer::HeldLogLines held;
        installer::LogStep(" - d");
    }
    installer::CloseLogFile();
    EXPECT_EQ(machine_.ReadFile("C:\\Setup\\Install Log-MyAppBeta10.txt"),
              "12/15/2025 11:59:59 PM - a\r\n12/15/2025 11:59:59 PM - b\r\n12/16/2025 12:00:00 AM - c\r\n"
              "12/16/2025 00:00:00 - d\r\n");
}

// The programs of the machine that still run with this image name, waited for.
void WaitForPrograms(const std::string& imageName) {
    // A snapshot shows one moment: a program started after it is not waited for, so call this once
    // the start has been made.
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    // Process32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (!win32::EqualsNoCase(entry.szExeFile, imageName)) continue;
        if (const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
}

TEST_F(InstallLogTest, ExitPathShowsTheLogInNotepadOnlyWhenAsked) {
    machine_.InstallProgram(RECORD_ARGUMENTS_PROGRAM, "C:\\Windows\\notepad.exe");
    struct Case {
        const char* switches;
        bool showLogAtExit;
        bool opened;
    } const cases[] = {{"", false, false}, {"/silent /showlog", false, true}, {"", true, true}};
    for (const auto& c : cases) {
        // A record left by the case before would be read as this one's; where Notepad must stay
        // closed, the text has to be empty.
        DeleteFile("C:\\started.txt");
        installer::Globals.CommandSwitches = c.switches;
        installer::Globals.ShowLogAtExit = c.showLogAtExit;
        installer::OpenInstallLog(Place("C:\\Setup"));
        installer::Globals.ExitCode = 3010;
        EXPECT_EQ(Run(installer::ExitInstaller), 3010);
        EXPECT_FALSE(installer::InstallLogIsOpen());
        // Notepad runs as a process of its own, so its record is read after it has ended.
        WaitForPrograms("notepad.exe");
        EXPECT_EQ(machine_.ReadFile("C:\\started.txt"),
                  // Quoted: the log's folder may hold blanks.
                  c.opened ? "\"C:\\Windows\\notepad.exe\" \"C:\\Setup\\Install Log-MyAppBeta10.txt\"" : "")
            << c.switches;
    }
}

}  // namespace
