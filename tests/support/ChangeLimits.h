#pragma once
// A program of the emulated machine run with its changes to the machine counted by the
// file and registry layer (FENLO_WIN32_STOP_AFTER_CHANGE): stopped right after one, or
// counted over a whole run. For test programs that link the Windows stand-in.

#include <filesystem>
#include <functional>
#include <string>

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
