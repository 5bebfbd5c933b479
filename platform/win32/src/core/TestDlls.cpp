// Test DLLs: a text file whose first line is the marker, then one "entry=behaviour"
// line per entry point.
#include "win32/TestDlls.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "TestDllTable.h"
#include "win32/WindowsPaths.h"

namespace {

constexpr const char* kMarker = "FENLO-TEST-DLL";

struct Blocking {
    std::mutex mutex;  // guards released
    std::condition_variable changed;
    bool released = false;
};

Blocking& B() {
    static auto* blocking = new Blocking;
    return *blocking;
}

std::atomic<int> g_finished{0};

HRESULT Finish(HRESULT result) {
    ++g_finished;
    return result;
}

HRESULT WINAPI EntrySucceeds() { return Finish(S_OK); }
HRESULT WINAPI EntryFails() { return Finish(E_FAIL); }
HRESULT WINAPI EntryBlocks() {
    std::unique_lock lock(B().mutex);
    B().changed.wait(lock, [] { return B().released; });
    return Finish(E_FAIL);
}

const char* Name(win32::TestEntry entry) {
    switch (entry) {
        case win32::TestEntry::Succeeds: return "succeeds";
        case win32::TestEntry::Fails: return "fails";
        case win32::TestEntry::Blocks: return "blocks";
    }
    return "";
}

FARPROC Function(const std::string& behaviour) {
    if (behaviour == "succeeds") return reinterpret_cast<FARPROC>(&EntrySucceeds);
    if (behaviour == "fails") return reinterpret_cast<FARPROC>(&EntryFails);
    if (behaviour == "blocks") return reinterpret_cast<FARPROC>(&EntryBlocks);
    return nullptr;
}

}  // namespace

namespace win32 {

bool WriteTestDll(const std::string& windowsPath, const std::map<std::string, TestEntry>& entries) {
    std::ofstream out(HostPath(windowsPath), std::ios::binary | std::ios::trunc);
    out << kMarker << '\n';
    for (const auto& [name, entry] : entries) out << name << '=' << Name(entry) << '\n';
    return static_cast<bool>(out.flush());
}

void ReleaseBlockedTestEntries() {
    {
        std::lock_guard lock(B().mutex);
        B().released = true;
    }
    B().changed.notify_all();
}

void ResetTestEntries() {
    std::lock_guard lock(B().mutex);
    B().released = false;
}

int FinishedTestEntryCalls() { return g_finished.load(); }

}  // namespace win32

namespace win32::core {

std::optional<std::map<std::string, FARPROC>> TestDllEntries(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kMarker) return std::nullopt;
    std::map<std::string, FARPROC> entries;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (FARPROC f = Function(line.substr(equals + 1))) entries[line.substr(0, equals)] = f;
    }
    return entries;
}

}  // namespace win32::core
