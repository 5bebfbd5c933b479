#include "ChangeLimit.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ProcessStart.h"
#include "SystemInternal.h"
#include "win32/WindowsPaths.h"

namespace win32::system {

namespace {

enum class ChangeEnding { None, Kill, Term, Count };

struct ChangeLimit {
    long long after = 0;
    ChangeEnding ending = ChangeEnding::None;
    std::string itemText;  // upper-cased; empty: every change
};

// Read from the start file, not the process's environment: reading that may set up the
// machine, whose changes would count here again.
ChangeLimit ReadChangeLimit() {
    const auto& start = ProcessStartInfo();
    if (!start) return {};
    for (const auto& [name, value] : start->environment) {
        if (!EqualsNoCase(name, "FENLO_WIN32_STOP_AFTER_CHANGE")) continue;
        std::istringstream in(value);
        ChangeLimit limit;
        std::string how, program;
        in >> limit.after >> how;
        std::getline(in >> std::ws, program);
        // No Windows path holds '|'.
        if (const std::size_t bar = program.find('|'); bar != std::string::npos) {
            limit.itemText = UpperCase(program.substr(bar + 1));
            program.erase(bar);
        }
        if (limit.after < 0 || !EqualsNoCase(program, start->imagePath)) return {};
        limit.ending = how == "kill"    ? ChangeEnding::Kill
                       : how == "term"  ? ChangeEnding::Term
                       : how == "count" ? ChangeEnding::Count
                                        : ChangeEnding::None;
        return limit;
    }
    return {};
}

std::atomic<long long> g_changesMade{0};
std::mutex g_changeCountMutex;  // the count file's writes in their order
thread_local int g_uncounted = 0;

const ChangeLimit& Limit() {
    static const ChangeLimit limit = ReadChangeLimit();
    return limit;
}

}  // namespace

void CountChange(std::string_view item) {
    const ChangeLimit& limit = Limit();
    if (limit.ending == ChangeEnding::None || g_uncounted > 0) return;
    if (!limit.itemText.empty() && UpperCase(std::string(item)).find(limit.itemText) == std::string::npos) return;
    if (limit.ending == ChangeEnding::Count) {
        const std::lock_guard lock(g_changeCountMutex);
        WriteWholeFile(BookkeepingPath("tests/change-count"), std::to_string(++g_changesMade));
        return;
    }
    if (++g_changesMade != limit.after) return;
    // The process, not this thread: a signal a thread sends itself stays with that thread.
    kill(getpid(), limit.ending == ChangeEnding::Kill ? SIGKILL : SIGTERM);
    if (limit.ending == ChangeEnding::Kill) pause();
}

void CountChange(const std::vector<std::string>& key) {
    if (Limit().ending == ChangeEnding::None || g_uncounted > 0) return;
    std::string path;
    for (const std::string& name : key) path += (path.empty() ? "" : "\\") + name;
    CountChange(path);
}

UncountedChanges::UncountedChanges() { ++g_uncounted; }

UncountedChanges::~UncountedChanges() { --g_uncounted; }

}  // namespace win32::system
