#include "ChangeLimit.h"

#include <fcntl.h>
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

enum class ChangeEnding { None, Kill, Term, Count, Hold };

struct ChangeLimit {
    long long after = 0;
    ChangeEnding ending = ChangeEnding::None;
    std::string itemText;  // upper-cased; empty: every change
};

// "<N> <ending>[ <program's path>][|<text>]": the limit, the path into program.
ChangeLimit ParsedLimit(const std::string& text, std::string& program) {
    std::istringstream in(text);
    long long after = -1;
    std::string rest;
    in >> after;
    std::getline(in >> std::ws, rest);
    // No Windows path holds '|'.
    const std::size_t bar = rest.find('|');
    const std::string head = rest.substr(0, bar);
    const std::size_t blank = head.find(' ');
    const std::string how = head.substr(0, blank);
    const std::size_t path = head.find_first_not_of(' ', blank);
    program = path == std::string::npos ? "" : head.substr(path);
    ChangeLimit limit;
    if (after < 0) return limit;
    limit.after = after;
    if (bar != std::string::npos) limit.itemText = UpperCase(rest.substr(bar + 1));
    limit.ending = how == "kill"    ? ChangeEnding::Kill
                   : how == "term"  ? ChangeEnding::Term
                   : how == "count" ? ChangeEnding::Count
                   : how == "hold"  ? ChangeEnding::Hold
                                    : ChangeEnding::None;
    return limit;
}

// Read from the start file, not the process's environment: reading that may set up the
// machine, whose changes would count here again.
ChangeLimit ReadChangeLimit() {
    const auto& start = ProcessStartInfo();
    if (!start) return {};
    for (const auto& [name, value] : start->environment) {
        if (!EqualsNoCase(name, "FENLO_WIN32_STOP_AFTER_CHANGE")) continue;
        std::string program;
        const ChangeLimit limit = ParsedLimit(value, program);
        return EqualsNoCase(program, start->imagePath) ? limit : ChangeLimit{};
    }
    return {};
}

std::atomic<long long> g_changesMade{0};
std::mutex g_changeCountMutex;  // the count file's writes in their order
std::mutex g_limitMutex;        // a held process's next limit against other threads' changes
thread_local int g_uncounted = 0;

// Changed only under g_limitMutex, by a held process's answer.
ChangeLimit& Limit() {
    static ChangeLimit limit = ReadChangeLimit();
    return limit;
}

// The limit's ending at the start: a process that counts nothing or only counts keeps it,
// and needs no lock.
ChangeEnding StartEnding() {
    static const ChangeEnding ending = Limit().ending;
    return ending;
}

// Tells the test that the process holds, and reads its answer: the limit from here on.
// The test made both pipes before the start; it reads the first and writes the second.
ChangeLimit HeldLimit() {
    const UncountedChanges layers;
    const int held = open(BookkeepingPath("tests/change-held").c_str(), O_WRONLY | O_CLOEXEC);
    if (held >= 0) {
        // Lost, the test takes the process's end for its answer.
        (void)!write(held, "held\n", 5);
        close(held);
    }
    std::string answer;
    const int go = open(BookkeepingPath("tests/change-go").c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[256];
    for (ssize_t got = 0; go >= 0 && (got = read(go, buffer, sizeof buffer)) > 0;) answer.append(buffer, got);
    if (go >= 0) close(go);
    std::string program;
    return ParsedLimit(answer, program);
}

}  // namespace

void CountChange(std::string_view item) {
    const ChangeEnding ending = StartEnding();
    if (ending == ChangeEnding::None || g_uncounted > 0) return;
    std::unique_lock lock(g_limitMutex, std::defer_lock);
    if (ending != ChangeEnding::Count) lock.lock();
    ChangeLimit& limit = Limit();
    if (limit.ending == ChangeEnding::None) return;
    if (!limit.itemText.empty() && UpperCase(std::string(item)).find(limit.itemText) == std::string::npos) return;
    if (limit.ending == ChangeEnding::Count) {
        const std::lock_guard count(g_changeCountMutex);
        WriteWholeFile(BookkeepingPath("tests/change-count"), std::to_string(++g_changesMade));
        return;
    }
    if (++g_changesMade != limit.after) return;
    if (limit.ending == ChangeEnding::Hold) {
        limit = HeldLimit();
        g_changesMade = 0;
        return;
    }
    const bool killed = limit.ending == ChangeEnding::Kill;
    // A SIGTERM's handler may make a change itself.
    if (lock.owns_lock()) lock.unlock();
    // The process, not this thread: a signal a thread sends itself stays with that thread.
    kill(getpid(), killed ? SIGKILL : SIGTERM);
    if (killed) pause();
}

void CountChange(const std::vector<std::string>& key) {
    if (StartEnding() == ChangeEnding::None || g_uncounted > 0) return;
    std::string path;
    for (const std::string& name : key) path += (path.empty() ? "" : "\\") + name;
    CountChange(path);
}

UncountedChanges::UncountedChanges() { ++g_uncounted; }

UncountedChanges::~UncountedChanges() { --g_uncounted; }

}  // namespace win32::system
