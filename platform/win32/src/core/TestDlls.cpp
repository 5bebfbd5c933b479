// Test DLLs: a text file whose first line is the marker, then one "entry=behaviour"
// line per entry point.
#include "win32/TestDlls.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "TestDllTable.h"
#include "win32/Clock.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"
#include "NeverDestroyed.h"

namespace {

constexpr const char* kMarker = "FENLO-TEST-DLL";

// Set by ReleaseBlockedTestEntries. Never destroyed: a blocked entry's thread may
// still run while the process exits.
std::atomic<bool>& Released() {
    static auto& released = win32::NeverDestroyed<std::atomic<bool>>(false);
    return released;
}

std::atomic<int> g_finished{0};

HRESULT Finish(HRESULT result) {
    ++g_finished;
    return result;
}

HRESULT WINAPI EntrySucceeds() { return Finish(S_OK); }
HRESULT WINAPI EntryFails() { return Finish(E_FAIL); }
// Blocks in a wait of the clock, as a test's virtual time then moves on without it.
HRESULT WINAPI EntryBlocks() {
    win32::WaitUntil(win32::kForever, [] { return Released().load(); });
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

// ---- Registration state ------------------------------------------------------------
// A succeeding DllRegisterServer marks its library registered, DllUnregisterServer
// unmarks it, as a real library's registry entries come and go. The marks are the
// machine's (a file in its root), so a regsvr32 of the machine shares them. An entry
// function takes no arguments, so each library's two entries are bound to a slot of
// a fixed table of functions.

std::string RegisteredListPath() { return win32::SystemRoot() + "/system/registered-test-dlls"; }

std::mutex g_registeredMutex;  // guards the list file of this process's writers

std::set<std::string> ReadRegistered() {
    std::set<std::string> paths;
    std::ifstream in(RegisteredListPath());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) paths.insert(line);
    return paths;
}

void MarkRegistered(const std::string& hostPath, bool registered) {
    std::lock_guard lock(g_registeredMutex);
    std::set<std::string> paths = ReadRegistered();
    if (registered)
        paths.insert(hostPath);
    else
        paths.erase(hostPath);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(RegisteredListPath()).parent_path(), error);
    std::ofstream out(RegisteredListPath(), std::ios::trunc);
    for (const auto& path : paths) out << path << '\n';
}

struct RegistrationSlot {
    std::string hostPath;
    bool registering = false;
};

constexpr std::size_t kSlots = 256;
std::mutex g_slotMutex;  // guards g_slots
std::vector<RegistrationSlot> g_slots;

template <std::size_t N>
HRESULT WINAPI SlotEntry() {
    RegistrationSlot slot;
    {
        std::lock_guard lock(g_slotMutex);
        slot = g_slots[N];
    }
    MarkRegistered(slot.hostPath, slot.registering);
    return Finish(S_OK);
}

template <std::size_t... N>
constexpr std::array<FARPROC, sizeof...(N)> SlotTable(std::index_sequence<N...>) {
    return {reinterpret_cast<FARPROC>(&SlotEntry<N>)...};
}

const std::array<FARPROC, kSlots> kSlotEntries = SlotTable(std::make_index_sequence<kSlots>());

// The succeeding registration entry of a library, bound to its path; the plain one when
// the table is full.
FARPROC RegistrationEntry(const std::string& hostPath, bool registering) {
    std::lock_guard lock(g_slotMutex);
    for (std::size_t i = 0; i < g_slots.size(); ++i)
        if (g_slots[i].hostPath == hostPath && g_slots[i].registering == registering) return kSlotEntries[i];
    if (g_slots.size() < kSlots) {
        g_slots.push_back({hostPath, registering});
        return kSlotEntries[g_slots.size() - 1];
    }
    // A slot of an earlier machine (another root) is free again.
    const std::string root = win32::SystemRoot() + "/";
    for (std::size_t i = 0; i < g_slots.size(); ++i)
        if (g_slots[i].hostPath.rfind(root, 0) != 0) {
            g_slots[i] = {hostPath, registering};
            return kSlotEntries[i];
        }
    return reinterpret_cast<FARPROC>(&EntrySucceeds);
}

FARPROC EntryFor(const std::string& hostPath, const std::string& name, const std::string& behaviour) {
    if (behaviour == "succeeds" && (name == "DllRegisterServer" || name == "DllUnregisterServer"))
        return RegistrationEntry(hostPath, name == "DllRegisterServer");
    return Function(behaviour);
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
    Released() = true;
    win32::WakeWaiters();
}

void ResetTestEntries() { Released() = false; }

int FinishedTestEntryCalls() { return g_finished.load(); }

bool TestDllRegistered(const std::string& windowsPath) {
    std::lock_guard lock(g_registeredMutex);
    return ReadRegistered().count(HostPath(windowsPath)) != 0;
}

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
        const std::string name = line.substr(0, equals);
        if (FARPROC f = EntryFor(hostPath, name, line.substr(equals + 1))) entries[name] = f;
    }
    return entries;
}

}  // namespace win32::core
