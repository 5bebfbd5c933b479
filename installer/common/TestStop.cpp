/*
 * Compares each named point with one environment value and suspends the process at the first
 * match.
 */
#include "installer/common/TestStop.h"

#include <csignal>
#include <optional>

#include "win32/SystemInfo.h"

namespace installer {

namespace {

std::optional<std::string> g_stopAt;  // read at the first point

std::string StopPointOfTest() {
    char text[512] = {};
    const DWORD size = GetEnvironmentVariable("FENLO_TEST_STOP_AT_STEP_LINE", text, sizeof text);
    return size < sizeof text ? std::string(text, size) : std::string();
}

}  // namespace

void StopHereForTests(const std::string& point) {
    if (!g_stopAt) g_stopAt = StopPointOfTest();
    if (g_stopAt->empty() || point != *g_stopAt) return;
    // Cleared before the stop, so a process that is continued passes the same point without
    // stopping again.
    g_stopAt->clear();
    std::raise(SIGSTOP);
}

}  // namespace installer
