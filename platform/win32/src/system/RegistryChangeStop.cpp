#include "RegistryChangeStop.h"

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "win32/SystemInfo.h"
#include "win32/WindowsPaths.h"

namespace win32::system {

namespace {

constexpr const char* kStopVariable = "FENLO_TEST_STOP_AFTER_REGISTRY_CHANGE";

struct StopPoint {
    long changesLeft = 0;  // 0: no stop (any more)
    std::string keyText;   // upper-cased
};

std::mutex g_stopMutex;           // guards g_stop
std::optional<StopPoint> g_stop;  // read at the first change

StopPoint StopPointOfTest() {
    char text[512] = {};
    const DWORD size = GetEnvironmentVariable(kStopVariable, text, sizeof text);
    if (size == 0 || size >= sizeof text) return {};
    const std::string value(text, size);
    const std::size_t colon = value.find(':');
    return {std::atol(value.substr(0, colon).c_str()),
            colon == std::string::npos ? std::string() : UpperCase(value.substr(colon + 1))};
}

}  // namespace

void AfterRegistryChange(const KeyPath& key) {
    {
        std::lock_guard lock(g_stopMutex);
        if (!g_stop) g_stop = StopPointOfTest();
        if (g_stop->changesLeft <= 0) return;
        if (!g_stop->keyText.empty()) {
            std::string path;
            for (const std::string& name : key) path += (path.empty() ? "" : "\\") + name;
            if (UpperCase(path).find(g_stop->keyText) == std::string::npos) return;
        }
        if (--g_stop->changesLeft > 0) return;
    }
    // Programs this one starts from here on (an uninstaller the cancel runs) are not stopped.
    SetEnvironmentVariable(kStopVariable, nullptr);
    std::raise(SIGSTOP);
}

}  // namespace win32::system
