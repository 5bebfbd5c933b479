// The root and the one profile of this process.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <thread>
#include <unistd.h>

#include "KeptFolders.h"
#include "ProcessStart.h"
#include "SystemInternal.h"
#include "win32/WindowsPaths.h"
#include "NeverDestroyed.h"

namespace fs = std::filesystem;

namespace win32 {
namespace {

// Never destroyed: a child's reaper thread may still ask for the root while the
// process exits.
std::mutex& g_rootMutex = NeverDestroyed<std::mutex>();  // guards g_root
std::string& g_root = NeverDestroyed<std::string>();

std::mutex g_profileMutex;  // guards g_profile; null until first used
std::shared_ptr<const SystemProfile> g_profile;
std::atomic<std::uint64_t> g_profileVersion{0};  // raised with each change of g_profile

// Must be called with g_profileMutex held.
void SetProfileLocked(std::shared_ptr<const SystemProfile> profile) {
    g_profile = std::move(profile);
    g_profileVersion.fetch_add(1, std::memory_order_release);
}

// g_profile as this thread saw it last, while no other has been set since: a file call
// asks several times, and taking the mutex cost more than the rest of the asking.
const std::shared_ptr<const SystemProfile>& SeenProfile() {
    thread_local std::shared_ptr<const SystemProfile> t_profile;
    thread_local std::uint64_t t_version = ~std::uint64_t{0};
    if (g_profileVersion.load(std::memory_order_acquire) != t_version) {
        std::lock_guard lock(g_profileMutex);
        t_profile = g_profile;
        t_version = g_profileVersion.load(std::memory_order_relaxed);
    }
    return t_profile;
}

std::string DefaultRoot() {
    if (const char* env = std::getenv("FENLO_WIN32_ROOT"); env && *env) return env;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.fenlo-win32";
    return "/tmp/fenlo-win32-" + std::to_string(getuid());
}

Account UserAccount(const std::string& name, const std::string& computer, int rid, bool admin) {
    Account a;
    a.name = name;
    a.domain = computer;
    a.sid = "S-1-5-21-1004336348-1177238915-682003330-" + std::to_string(rid);
    a.administrator = admin;
    a.profileFolder = "C:\\Users\\" + name;
    return a;
}

// The login shell's name first, as Python's getpass does: the account database's lookup
// costs every start a millisecond or more (the name service's socket, its files).
std::string HostUserName() {
    for (const char* variable : {"LOGNAME", "USER"})
        if (const char* name = std::getenv(variable); name && *name) return name;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return pw->pw_name;
    return "User";
}

struct MemoryBytes {
    ULONGLONG total = 0;
    ULONGLONG available = 0;
};

// Both in one reading of the file, which the kernel makes up anew for each.
MemoryBytes MeminfoBytes() {
    MemoryBytes bytes;
    std::ifstream in("/proc/meminfo");
    for (std::string name; (bytes.total == 0 || bytes.available == 0) && in >> name;) {
        unsigned long long kb = 0;
        in >> kb;
        if (name == "MemTotal:") bytes.total = kb * 1024;
        if (name == "MemAvailable:") bytes.available = kb * 1024;
        in.ignore(256, '\n');
    }
    return bytes;
}

DWORD HostProcessorMhz() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("cpu MHz", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) return static_cast<DWORD>(std::lround(std::stod(line.substr(colon + 1))));
        }
    return 0;
}

SystemProfile LoadInitialProfile() {
    if (const auto& start = system::ProcessStartInfo()) return start->profile;
    return MachineProfile();
}

}  // namespace

std::string SystemRoot() {
    std::string root;
    system::AppendSystemRoot(root, 0);
    return root;
}

void system::AppendSystemRoot(std::string& out, std::size_t extra) {
    std::lock_guard lock(g_rootMutex);
    if (g_root.empty()) g_root = DefaultRoot();
    out.reserve(out.size() + g_root.size() + extra);
    out += g_root;
}

void SetSystemRoot(const std::string& hostFolder) {
    std::error_code error;
    std::lock_guard lock(g_rootMutex);
    g_root = fs::absolute(hostFolder, error).lexically_normal().string();
    if (g_root.size() > 1 && g_root.back() == '/') g_root.pop_back();
    system::ForgetKeptFolders();
}

SystemProfile StandardProfile() {
    SystemProfile p;
    p.processUser = UserAccount("User", p.computerName, 1001, true);
    p.loggedOnUser = p.processUser;
    p.localTimeAtClockStart = 1767603600;  // 2026-01-05 09:00:00
    return p;
}

SystemProfile MachineProfile() {
    SystemProfile p = StandardProfile();
    p.localTimeAtClockStart.reset();
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
        std::string name = host;
        name = name.substr(0, name.find('.'));
        p.computerName = UpperCase(name.substr(0, 15));
    }
    p.processUser = UserAccount(HostUserName(), p.computerName, 1001, true);
    p.loggedOnUser = p.processUser;
    const MemoryBytes memory = MeminfoBytes();
    if (memory.total) p.memoryTotalBytes = memory.total;
    if (memory.available) p.memoryAvailableBytes = memory.available;
    if (const unsigned n = std::thread::hardware_concurrency()) p.processorCount = n;
    if (const DWORD mhz = HostProcessorMhz()) p.processorMhz = mhz;
    return p;
}

SystemProfile GetSystemProfile() { return *system::CurrentProfile(); }

void SetSystemProfile(const SystemProfile& profile) {
    {
        std::lock_guard lock(g_profileMutex);
        SetProfileLocked(std::make_shared<const SystemProfile>(profile));
    }
    system::SetUpMachine(profile);
}

namespace system {

std::shared_ptr<const SystemProfile> CurrentProfile() {
    if (const auto& seen = SeenProfile()) return seen;
    std::shared_ptr<const SystemProfile> loaded;
    {
        std::lock_guard lock(g_profileMutex);
        if (g_profile) return g_profile;
        loaded = std::make_shared<const SystemProfile>(LoadInitialProfile());
        SetProfileLocked(loaded);
    }
    SetUpMachine(*loaded);
    return loaded;
}

std::shared_ptr<const SystemProfile> SavedProfileState() { return SeenProfile(); }

void RestoreProfileState(std::shared_ptr<const SystemProfile> state) {
    std::lock_guard lock(g_profileMutex);
    SetProfileLocked(std::move(state));
}

}  // namespace system

void EditSystemProfile(const std::function<void(SystemProfile&)>& edit) {
    SystemProfile p = GetSystemProfile();
    edit(p);
    SetSystemProfile(p);
}

}  // namespace win32
