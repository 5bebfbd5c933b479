#pragma once
// A program of the emulated machine run with its changes to the machine counted by the
// file and registry layer (FENLO_WIN32_STOP_AFTER_CHANGE): stopped right after one, or
// counted over a whole run. For test programs that link the Windows stand-in.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "ProcessWaits.h"
#include "TestFiles.h"
#include "win32/SystemInfo.h"
#include "win32/WindowsPaths.h"

namespace fenlo_test {

// The program (its Windows path) run by command in folder, its changes counted as how
// says ("kill", "term", "count"), only those of items holding itemText when given; its
// exit code once it ended.
inline DWORD RunStoppedAfter(long long change, const char* how, const std::string& program, const std::string& command,
                             const std::string& folder, const std::string& itemText = "") {
    std::string limit = std::to_string(change) + " " + how + " " + program;
    if (!itemText.empty()) limit += "|" + itemText;
    SetEnvironmentVariable("FENLO_WIN32_STOP_AFTER_CHANGE", limit.c_str());
    const DWORD code = RunAndWait(command, folder);
    SetEnvironmentVariable("FENLO_WIN32_STOP_AFTER_CHANGE", nullptr);
    return code;
}

// The program (its Windows path) run by command in folder and held right after its nth
// change (of items holding itemText when given), as FENLO_WIN32_STOP_AFTER_CHANGE's
// "hold" does: act runs at each hold, as a second process would, and returns the limit
// the program goes on with ("1 hold" holds it at its next change, "<N> kill|<text>",
// "" for none). The program's exit code once it ended.
inline DWORD RunHeldAfter(long long change, const std::string& program, const std::string& command,
                          const std::string& folder, const std::string& itemText,
                          const std::function<std::string()>& act) {
    const std::string tests = win32::SystemRoot() + "/system/tests";
    std::filesystem::create_directories(tests);
    const std::string held = tests + "/change-held";
    const std::string go = tests + "/change-go";
    for (const std::string& pipe : {held, go}) {
        std::filesystem::remove(pipe);
        mkfifo(pipe.c_str(), 0600);
    }
    // Open both ways, the pipe needs no writer to open; its lines say "held" until the
    // program's end says "ended".
    const int heard = open(held.c_str(), O_RDWR | O_CLOEXEC);
    if (heard < 0) {
        ADD_FAILURE() << "no pipe " << held;
        return 0xFFFFFFFF;
    }
    std::string limit = std::to_string(change) + " hold " + program;
    if (!itemText.empty()) limit += "|" + itemText;
    SetEnvironmentVariable("FENLO_WIN32_STOP_AFTER_CHANGE", limit.c_str());
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = command;
    const bool started = CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                       &startup, &process) != FALSE;
    SetEnvironmentVariable("FENLO_WIN32_STOP_AFTER_CHANGE", nullptr);
    if (!started) {
        close(heard);
        return 0xFFFFFFFF;
    }
    std::thread ended([&] {
        WaitForSingleObject(process.hProcess, INFINITE);
        const int tell = open(held.c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_EQ(write(tell, "ended\n", 6), 6);
        close(tell);
    });
    for (std::string said;;) {
        char c = 0;
        if (const ssize_t got = read(heard, &c, 1); got != 1) {
            if (got < 0 && errno == EINTR) continue;
            ADD_FAILURE() << "the pipe " << held << " failed";
            TerminateProcess(process.hProcess, 1);  // it may wait for an answer
            break;
        }
        if (c != '\n') {
            said += c;
            continue;
        }
        if (said != "held") break;
        said.clear();
        const std::string answer = act();
        const int answering = open(go.c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_EQ(write(answering, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
        close(answering);
    }
    ended.join();
    close(heard);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Where "count" keeps its number.
inline std::string ChangeCountFile() { return win32::SystemRoot() + "/system/tests/change-count"; }

// The changes counted over run (a run with "count"), the count's file gone again.
inline long long ChangesOfWholeRun(const std::function<void()>& run) {
    std::filesystem::remove(ChangeCountFile());
    run();
    const std::string text = ReadFileBytes(ChangeCountFile());
    std::filesystem::remove(ChangeCountFile());
    return text.empty() ? 0 : std::stoll(text);
}

}  // namespace fenlo_test
