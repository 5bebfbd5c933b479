// Programs of the emulated machine: real host programs started by command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "Await.h"
#include "system/ProcessTable.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"
#include "win32/Window.h"

namespace {

class Processes : public ::testing::Test {
protected:
    Processes() { machine.InstallProgram(SYSTEM_TEST_PROGRAM, "C:\\Program Files\\Test Tools\\probe.exe"); }

    // The exit code of the command line, or -1 when it does not start.
    static long long Run(const std::string& commandLine) {
        std::string line = commandLine;
        STARTUPINFO startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            return -1;
        EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return code;
    }

    // The probe started with its arguments; no process when it did not start.
    static PROCESS_INFORMATION StartProbe(const std::string& arguments) {
        std::string line = "\"C:\\Program Files\\Test Tools\\probe.exe\" " + arguments;
        STARTUPINFO startup{};
        PROCESS_INFORMATION info{};
        EXPECT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            << line;
        return info;
    }

    // Terminates the probe with code; the code its waiters see.
    static DWORD EndProbe(const PROCESS_INFORMATION& info, UINT code) {
        EXPECT_TRUE(TerminateProcess(info.hProcess, code));
        EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
        DWORD seen = 0;
        GetExitCodeProcess(info.hProcess, &seen);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        return seen;
    }

    // The running programs' image names by process id, as a snapshot lists them.
    static std::map<DWORD, std::string> SnapshotNames() {
        std::map<DWORD, std::string> names;
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry))
            names[entry.th32ProcessID] = entry.szExeFile;
        CloseHandle(snapshot);
        return names;
    }

    win32::TestSystem machine;
};

TEST_F(Processes, CommandLinesFindTheProgramAndKeepTheFullExitCode) {
    struct Case {
        const char* commandLine;
        long long exitCode;
    } cases[] = {
        {"\"C:\\Program Files\\Test Tools\\probe.exe\" exit 3010", 3010},
        {"C:\\Program Files\\Test Tools\\probe.exe exit 7", 7},  // unquoted, with blanks
        {"c:\\program files\\test tools\\PROBE exit 0", 0},      // ".exe" added, any case
        {"C:\\Program Files\\Test Tools\\missing.exe exit 1", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.commandLine), c.exitCode) << c.commandLine;
    EXPECT_EQ(Run("\"C:\\Program Files\\Test Tools\\probe.exe\" write C:\\out.txt done"), 0);
    EXPECT_EQ(machine.ReadFile("C:\\out.txt"), "done") << "the program works on the same machine";
}

// A program written through the file layer (an installer writes its uninstaller from its
// resources) may be run as the host runs programs, from a shell too; other files not.
TEST_F(Processes, AProgramImageWrittenIntoTheMachineMayBeRunFromTheHost) {
    std::string image = machine.ReadFile("C:\\Program Files\\Test Tools\\probe.exe");
    ASSERT_GT(image.size(), 4u);
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"C:\\Written\\probe.exe", image},
                                      {"C:\\Written\\notes.txt", "\x7f" + std::string("notes")}}) {
        CreateDirectory("C:\\Written", nullptr);
        const HANDLE file =
            CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        CloseHandle(file);
        struct stat status {};
        ASSERT_EQ(stat(machine.Host(name).c_str(), &status), 0);
        EXPECT_EQ((status.st_mode & S_IXUSR) != 0, bytes == image) << name;
    }
}

TEST_F(Processes, SplitsCommandLinesAsTheRunTimeDoes) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"a b  c", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"a\\\\\"b c\" d", {"a\\b c", "d"}},
        {"a\\\"b", {"a\"b"}},
        {"C:\\dir\\x \"\"", {"C:\\dir\\x", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(win32::SplitCommandLine(c.line), c.words) << c.line;
}

TEST_F(Processes, SnapshotsListRunningProgramsWithTheirImages) {
    // A started program's id is its host process id: the others' lie above any the host gives.
    constexpr DWORD kExplorer = 5000000, kOldApp = 5000004;
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        p.otherProcesses.push_back({kExplorer, "C:\\Windows\\explorer.exe", "", 0, true});
        p.otherProcesses.push_back({kOldApp, "C:\\Program Files\\Old\\OldApp.exe", "", kExplorer, false});
    });
    const PROCESS_INFORMATION info = StartProbe("hold Holder C:\\held.txt");
    ASSERT_NE(info.hProcess, nullptr);

    std::map<DWORD, std::string> names = SnapshotNames();
    EXPECT_EQ(names[0], "[System Process]");
    EXPECT_EQ(names[kExplorer], "explorer.exe");
    EXPECT_EQ(names[info.dwProcessId], "probe.exe");

    const HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, info.dwProcessId);
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    ASSERT_TRUE(Module32First(modules, &module));
    EXPECT_EQ(std::string(module.szExePath), "C:\\Program Files\\Test Tools\\probe.exe");
    CloseHandle(modules);

    // Terminating: the code given is the one waiters see; some programs refuse.
    EXPECT_EQ(EndProbe(info, 3010), 3010u);
    const HANDLE old = OpenProcess(PROCESS_TERMINATE, FALSE, kOldApp);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(TerminateProcess(old, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(old);
    const HANDLE explorer = OpenProcess(PROCESS_TERMINATE, FALSE, kExplorer);
    EXPECT_TRUE(TerminateProcess(explorer, 1));
    EXPECT_EQ(WaitForSingleObject(explorer, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(explorer);
    EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, kExplorer), nullptr);
}

// A program that ends by another's hand, with a file of another's in its place in the
// process table: the waiter gets the host's code and the program goes on.
TEST_F(Processes, AForeignExitCodeFileLeavesTheHostsCode) {
    const PROCESS_INFORMATION info = StartProbe("hold Foreign C:\\held.txt");
    ASSERT_NE(info.hProcess, nullptr);
    std::ofstream(win32::system::ExitCodeFile(info.dwProcessId)) << "not a number";
    kill(static_cast<pid_t>(info.dwProcessId), SIGKILL);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 1u) << "killed by a signal";
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

// A file of another's in the process table, named by a number too large for an id, is
// no program: the snapshot goes on without it.
TEST_F(Processes, AForeignFileWithTooLargeANumberIsNoProgram) {
    const std::filesystem::path file =
        std::filesystem::path(win32::system::ExitCodeFile(1)).replace_filename("99999999999999999999");
    ASSERT_TRUE(std::ofstream(file) << "1 0 x\n");
    EXPECT_EQ(SnapshotNames()[0], "[System Process]");
    std::filesystem::remove(file);
}

// A snapshot taken just after another is taken anew when a program starts in the same
// tick of the file system's clock as the list's last change.
TEST_F(Processes, SnapshotsSeeAProgramStartedInTheSameTickAsTheLastChange) {
    ASSERT_EQ(Run("C:\\Program Files\\Test Tools\\probe.exe exit 0"), 0);  // the list's folder exists
    const std::string folder = win32::SystemRoot() + "/system/processes";
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), nullptr, 0), 0);
    struct stat before {};
    ASSERT_EQ(stat(folder.c_str(), &before), 0);
    SnapshotNames();

    const PROCESS_INFORMATION info = StartProbe("hold Holder C:\\held.txt");
    ASSERT_NE(info.hProcess, nullptr);
    const struct timespec sameTick[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), sameTick, 0), 0);
    EXPECT_EQ(SnapshotNames()[info.dwProcessId], "probe.exe");

    EndProbe(info, 0);
}

// Waits for a file that a started program writes when it is ready.
bool Appears(const char* path) {
    return fenlo_test::Await(std::string("the started program to write ") + path,
                             [path] { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; });
}

TEST_F(Processes, MutexHeldByAnotherProgramIsFreedWhenItDies) {
    const PROCESS_INFORMATION info = StartProbe("hold QORMUNINSTALL C:\\held.txt");
    ASSERT_NE(info.hProcess, nullptr);
    ASSERT_TRUE(Appears("C:\\held.txt"));

    const HANDLE opened = OpenMutex(SYNCHRONIZE, FALSE, "QORMUNINSTALL");
    ASSERT_NE(opened, nullptr);
    const HANDLE mutex = CreateMutex(nullptr, TRUE, "QORMUNINSTALL");
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));

    ASSERT_TRUE(TerminateProcess(info.hProcess, 1));
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(mutex));
    CloseHandle(mutex);
    CloseHandle(opened);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, "QORMUNINSTALL"), nullptr) << "gone with its last handle";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A look for a mutex that nobody made finds nothing, however often another program
// looks for it meanwhile: a look found would leave a maker of that name without it (the
// uninstaller's working copy, while its first copy looks for it).
TEST_F(Processes, MutexNobodyMadeIsNotFoundWhileAnotherProgramLooksForIt) {
    const PROCESS_INFORMATION info = StartProbe("look Sought C:\\looking.txt");
    ASSERT_NE(info.hProcess, nullptr);
    ASSERT_TRUE(Appears("C:\\looking.txt"));
    int found = 0;
    for (int i = 0; i < 5000; ++i) {
        if (const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, "Sought")) {
            ++found;
            CloseHandle(mutex);
        }
    }
    EXPECT_EQ(found, 0);
    EXPECT_EQ(EndProbe(info, 1), 1u) << "the other program found a mutex nobody made";
}

// A mutex made with its owner is owned, however often another program takes and lets
// go of it the moment it exists (the uninstaller's first copy, asking whether its
// working copy holds its turn, left the working copy without it).
TEST_F(Processes, MutexMadeWithItsOwnerIsOwnedWhileAnotherProgramTakesAndLetsGoOfIt) {
    const PROCESS_INFORMATION info = StartProbe("peek Peeked C:\\peeking.txt");
    ASSERT_NE(info.hProcess, nullptr);
    ASSERT_TRUE(Appears("C:\\peeking.txt"));
    int notOwned = 0;
    for (int i = 0; i < 5000; ++i) {
        const HANDLE mutex = CreateMutex(nullptr, TRUE, "Peeked");
        ASSERT_NE(mutex, nullptr);
        if (GetLastError() == ERROR_SUCCESS && !ReleaseMutex(mutex)) ++notOwned;
        CloseHandle(mutex);
    }
    EXPECT_EQ(notOwned, 0);
    EndProbe(info, 0);
}

TEST_F(Processes, MutexWithinOneProgramCountsItsOwner) {
    const HANDLE mutex = CreateMutex(nullptr, TRUE, "Local\\One");
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "the owner enters again";
    DWORD otherResult = 0;
    std::thread other([&] { otherResult = WaitForSingleObject(mutex, 0); });
    other.join();
    EXPECT_EQ(otherResult, static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
    std::thread taker([&] {
        otherResult = WaitForSingleObject(mutex, 0);
        ReleaseMutex(mutex);
    });
    taker.join();
    EXPECT_EQ(otherResult, static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(mutex);
}

// A thread that ends holding a mutex abandons it: the next waiter owns it and is
// told, once, whatever kind of wait it uses; the owner's nested entries go with it.
TEST_F(Processes, MutexLeftByAnEndedThreadIsAbandonedToTheNextWaiter) {
    for (const char* name : {"", "Local\\Left"}) {
        SCOPED_TRACE(*name ? name : "unnamed");
        const HANDLE mutex = CreateMutex(nullptr, FALSE, *name ? name : nullptr);
        ASSERT_NE(mutex, nullptr);
        std::thread holder([&] {
            WaitForSingleObject(mutex, INFINITE);
            WaitForSingleObject(mutex, INFINITE);
        });
        holder.join();
        const HANDLE other = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        const HANDLE both[] = {other, mutex};
        EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, 0), static_cast<DWORD>(WAIT_ABANDONED_0 + 1));
        EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "told once";
        EXPECT_TRUE(ReleaseMutex(mutex));
        EXPECT_TRUE(ReleaseMutex(mutex));
        EXPECT_FALSE(ReleaseMutex(mutex)) << "the ended owner's entries are not counted";
        DWORD takerResult = 0;
        std::thread taker([&] {
            takerResult = WaitForSingleObject(mutex, 0);
            ReleaseMutex(mutex);
        });
        taker.join();
        EXPECT_EQ(takerResult, static_cast<DWORD>(WAIT_OBJECT_0)) << "released, not left";
        CloseHandle(other);
        CloseHandle(mutex);
    }
}

TEST_F(Processes, RunAsAsksForElevation) {
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "runas";
    info.lpFile = "C:\\Program Files\\Test Tools\\probe.exe";
    info.lpParameters = "exit 5";
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevationAnswer = win32::ElevationAnswer::Decline; });
    EXPECT_FALSE(ShellExecuteEx(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANCELLED));
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.elevationAnswer = win32::ElevationAnswer::Accept; });
    ASSERT_TRUE(ShellExecuteEx(&info));
    EXPECT_GT(reinterpret_cast<INT_PTR>(info.hInstApp), 32);
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    EXPECT_EQ(code, 5u);
    CloseHandle(info.hProcess);
    EXPECT_EQ(win32::ElevationPrompts().size(), 2u);
    // Documents and addresses are handed to other programs: only recorded.
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", "http://example.com/", nullptr, nullptr, 1)), 32);
    ASSERT_EQ(win32::ShellActions().size(), 1u);
    EXPECT_EQ(win32::ShellActions()[0].file, "http://example.com/");
}

TEST_F(Processes, ALinkOpensItsTargetWithItsArgumentsFolderAndShowCommand) {
    win32::ShellLink link;
    link.target = "C:\\Program Files\\Test Tools\\probe.exe";
    link.arguments = "token out.txt from-link";
    link.workingDirectory = "C:\\Work";
    link.showCommand = SW_SHOWMINNOACTIVE;
    ASSERT_TRUE(CreateDirectory("C:\\Work", nullptr));
    ASSERT_TRUE(win32::SaveShellLink("C:\\Work\\Probe.lnk", link));
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "C:\\Work\\Probe.lnk";
    info.lpParameters = "dropped.txt";
    info.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteEx(&info));
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hProcess);
    EXPECT_EQ(machine.ReadFile("C:\\Work\\out.txt"), "User elevated\nfrom-link\ndropped.txt\n");
    EXPECT_TRUE(win32::ElevationPrompts().empty());

    link.arguments = "show";
    ASSERT_TRUE(win32::SaveShellLink("C:\\Work\\Probe.lnk", link));
    info.lpParameters = nullptr;
    ASSERT_TRUE(ShellExecuteEx(&info));
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    EXPECT_EQ(code, static_cast<DWORD>(SW_SHOWMINNOACTIVE)) << "the link's show command, not the caller's";

    info.lpFile = "C:\\Work\\Missing.lnk";
    EXPECT_FALSE(ShellExecuteEx(&info));
}

}  // namespace
