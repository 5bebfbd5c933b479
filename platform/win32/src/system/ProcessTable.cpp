// Process objects and the machine's process list.
#include "ProcessTable.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "FolderStamps.h"
#include "ProcessStart.h"
#include "SystemInternal.h"
#include "NeverDestroyed.h"
#include "win32/Clock.h"
#include "win32/Processes.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace win32::system {
namespace {

// Reapers run detached and may still reach the table as the program exits.
struct Table {
    std::mutex mutex;
    std::map<DWORD, std::weak_ptr<ProcessObject>> objects;
    std::vector<std::shared_ptr<ProcessObject>> children;  // kept until reaped
};

Table& TheTable() {
    static auto& table = NeverDestroyed<Table>();
    return table;
}

std::string ListFile(DWORD pid) { return BookkeepingPath("processes/" + std::to_string(pid)); }

unsigned long long HostStartTime(DWORD pid, bool* zombie) {
    // A process that ends while it is read gives no text, as one already gone.
    const std::string text = ReadHostFile("/proc/" + std::to_string(pid) + "/stat").value_or("");
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    fields >> field;
    if (zombie) *zombie = field == "Z" || field == "X";
    for (int i = 4; i <= 22 && fields >> field; ++i) {
        if (i == 22) return std::stoull(field);
    }
    return 0;
}

bool HostAlive(DWORD pid, unsigned long long startTime) {
    bool zombie = false;
    const unsigned long long now = HostStartTime(pid, &zombie);
    return now != 0 && !zombie && (startTime == 0 || now == startTime);
}

// The table's files may be anyone's: what is not a number is none, never an exception
// (the reaper runs detached, where one would end the program).
std::optional<DWORD> NumberOf(std::string_view text) {
    DWORD number = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || rest != end) return std::nullopt;
    return number;
}

std::optional<DWORD> ReadExitCode(DWORD pid) {
    const auto text = ReadHostFile(ExitCodeFile(pid));
    return text ? NumberOf(*text) : std::nullopt;
}

ForeignWaitPoll g_foreignWaits;

std::int64_t RealMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A child's id stays its own until it is reaped, so it leaves the list of children
// (under the lock every kill of a child holds) before the final wait frees the id.
void Reap(std::shared_ptr<ProcessObject> process) {
    const auto pid = static_cast<pid_t>(process->pid);
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    {
        Table& table = TheTable();
        std::lock_guard lock(table.mutex);
        std::erase(table.children, process);
    }
    DWORD code = info.si_code == CLD_EXITED ? static_cast<DWORD>(info.si_status) : 1;
    if (const auto written = ReadExitCode(process->pid)) code = *written;
    std::error_code error;
    fs::remove(ExitCodeFile(process->pid), error);
    fs::remove(ListFile(process->pid), error);
    {
        std::lock_guard lock(core::KernelMutex());
        process->ended = true;
        process->exitCode = code;
    }
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    WakeWaiters();
}

// Kills a child not yet reaped; false once it has ended.
bool KillChild(const std::shared_ptr<ProcessObject>& process, DWORD exitCode) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    if (std::find(table.children.begin(), table.children.end(), process) == table.children.end()) return false;
    WriteWholeFile(ExitCodeFile(process->pid), std::to_string(exitCode));
    kill(static_cast<pid_t>(process->pid), SIGKILL);
    return true;
}

struct ListEntry {
    DWORD pid = 0, parentPid = 0;
    std::string imagePath;
    unsigned long long startTime = 0;
};

std::optional<ListEntry> ReadListEntry(DWORD pid) {
    const auto text = ReadHostFile(ListFile(pid));
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    ListEntry e;
    e.pid = pid;
    std::string image;
    in >> e.parentPid >> e.startTime >> image;
    e.imagePath = Unescape(image);
    return e;
}

}  // namespace

bool ForeignWaitPoll::Note(std::int64_t nowMs) {
    last_ = nowMs;
    return !running_.exchange(true);
}

bool ForeignWaitPoll::Quiet(std::int64_t nowMs) const { return nowMs - last_.load() >= kQuietMs; }

bool ForeignWaitPoll::Stop(std::int64_t nowMs) {
    running_ = false;
    // A wait noted after the quiet check found the poller still running and
    // started none: this poller goes on for it, unless a new one has started.
    return Quiet(nowMs) || running_.exchange(true);
}

void ForeignWaitPoll::Run(const std::function<std::int64_t()>& nowMs, const std::function<void()>& pause,
                          const std::function<void()>& wake) {
    for (;;) {
        if (Quiet(nowMs()) && Stop(nowMs())) break;
        pause();
        wake();
    }
    wake();
}

void NoteForeignWait() {
    if (!g_foreignWaits.Note(RealMillis())) return;
    std::thread([] {
        g_foreignWaits.Run(
            &RealMillis, [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }, &WakeWaiters);
    }).detach();
}

bool ProcessObject::SignaledLocked() const {
    if (ended) return true;
    if (kind != ProcessKind::Foreign) return false;
    if (!HostAlive(pid, startTime)) return true;
    NoteForeignWait();
    return false;
}

std::string ExitCodeFile(DWORD pid) { return BookkeepingPath("processes/" + std::to_string(pid) + ".exit"); }

std::string OwnImagePath() {
    if (const auto& start = ProcessStartInfo(); start && !start->imagePath.empty()) return start->imagePath;
    // The executable stays the same while the process runs; the machine's root may not.
    static const std::string exe = [] {
        std::error_code error;
        return fs::read_symlink("/proc/self/exe", error).string();
    }();
    const std::string inside = WindowsPathOf(exe);
    return inside.empty() ? exe : inside;
}

std::shared_ptr<ProcessObject> AddChild(DWORD pid, const std::string& imagePath) {
    auto process = std::make_shared<ProcessObject>();
    process->kind = ProcessKind::Child;
    process->pid = pid;
    process->parentPid = static_cast<DWORD>(getpid());
    process->imagePath = imagePath;
    process->startTime = HostStartTime(pid, nullptr);
    WriteWholeFile(ListFile(pid), std::to_string(process->parentPid) + " " + std::to_string(process->startTime) + " " +
                                      Escape(imagePath) + "\n");
    {
        Table& table = TheTable();
        std::lock_guard lock(table.mutex);
        table.objects[pid] = process;
        table.children.push_back(process);
    }
    std::thread(Reap, process).detach();
    return process;
}

std::shared_ptr<ProcessObject> ProcessById(DWORD pid) {
    Table& table = TheTable();
    {
        std::lock_guard lock(table.mutex);
        if (const auto it = table.objects.find(pid); it != table.objects.end())
            if (auto existing = it->second.lock()) return existing;
    }
    auto process = std::make_shared<ProcessObject>();
    process->pid = pid;
    if (pid == static_cast<DWORD>(getpid())) {
        process->kind = ProcessKind::Self;
        process->imagePath = OwnImagePath();
        process->parentPid = static_cast<DWORD>(getppid());
    } else if (const auto entry = ReadListEntry(pid); entry && HostAlive(pid, entry->startTime)) {
        process->kind = ProcessKind::Foreign;
        process->imagePath = entry->imagePath;
        process->parentPid = entry->parentPid;
        process->startTime = entry->startTime;
    } else {
        const auto pRef = win32::system::CurrentProfile();
        const win32::SystemProfile& p = *pRef;
        const auto it = std::find_if(p.otherProcesses.begin(), p.otherProcesses.end(),
                                     [&](const OtherProcess& o) { return o.pid == pid; });
        if (it == p.otherProcesses.end()) return nullptr;
        process->kind = ProcessKind::Profile;
        process->imagePath = it->imagePath;
        process->parentPid = it->parentPid;
        process->startTime = it->startTime;
    }
    std::lock_guard lock(table.mutex);
    table.objects[pid] = process;
    return process;
}

std::shared_ptr<ProcessObject> FindProcess(HANDLE handle) {
    if (handle == GetCurrentProcess()) return ProcessById(static_cast<DWORD>(getpid()));
    std::lock_guard lock(core::KernelMutex());
    return std::dynamic_pointer_cast<ProcessObject>(core::FindKernelObjectLocked(handle));
}

namespace {

// The list's entries as last read, kept while its folder stays as it was then: an
// entry comes by a rename into the folder and goes by its removal, and either changes
// the folder (when its time tells: see FolderStamps.h). Whether each program still runs
// is asked every time.
struct ListedEntries {
    std::string folder;
    ino_t inode = 0;
    struct timespec modified {};
    bool settled = false;
    std::vector<ListEntry> entries;
};

std::mutex g_listedMutex;  // guards g_listed
ListedEntries g_listed;

std::vector<ListEntry> ListEntries() {
    const std::string folder = fs::path(BookkeepingPath("processes/x")).parent_path().string();
    // The folder's state is read before its entries, so a change while they are read
    // makes the next call read them again.
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) return {};
    std::lock_guard lock(g_listedMutex);
    if (g_listed.settled && g_listed.folder == folder && g_listed.inode == status.st_ino &&
        g_listed.modified.tv_sec == status.st_mtim.tv_sec && g_listed.modified.tv_nsec == status.st_mtim.tv_nsec)
        return g_listed.entries;
    g_listed = {folder, status.st_ino, status.st_mtim, ChangedLongAgo(status.st_mtim), {}};
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto pid = NumberOf(it->path().filename().string());
        if (!pid) continue;
        if (const auto entry = ReadListEntry(*pid)) g_listed.entries.push_back(*entry);
    }
    return g_listed.entries;
}

}  // namespace

std::vector<RunningProcess> RunningProcesses() {
    std::vector<RunningProcess> list;
    list.push_back({0, 0, "[System Process]"});
    list.push_back({static_cast<DWORD>(getpid()), static_cast<DWORD>(getppid()), OwnImagePath()});
    for (const ListEntry& entry : ListEntries())
        if (entry.pid != static_cast<DWORD>(getpid()) && HostAlive(entry.pid, entry.startTime))
            list.push_back({entry.pid, entry.parentPid, entry.imagePath});
    for (const auto& o : win32::system::CurrentProfile()->otherProcesses)
        list.push_back({o.pid, o.parentPid, o.imagePath});
    return list;
}

bool EndProcess(const std::shared_ptr<ProcessObject>& process, DWORD exitCode) {
    switch (process->kind) {
        case ProcessKind::Self: ExitProcess(exitCode);
        case ProcessKind::Profile: {
            const auto pRef = win32::system::CurrentProfile();
            const win32::SystemProfile& p = *pRef;
            // The same process, not one that took over its id since.
            const auto same = [&](const OtherProcess& o) {
                return o.pid == process->pid && o.startTime == process->startTime;
            };
            const auto it = std::find_if(p.otherProcesses.begin(), p.otherProcesses.end(), same);
            if (it == p.otherProcesses.end() || !it->terminable) {
                SetLastError(ERROR_ACCESS_DENIED);
                return false;
            }
            EditSystemProfile([&](SystemProfile& q) { std::erase_if(q.otherProcesses, same); });
            std::lock_guard lock(core::KernelMutex());
            process->ended = true;
            process->exitCode = exitCode;
            break;
        }
        case ProcessKind::Child:
            if (!KillChild(process, exitCode)) {
                SetLastError(ERROR_ACCESS_DENIED);
                return false;
            }
            break;
        case ProcessKind::Foreign: {
            {
                std::lock_guard lock(core::KernelMutex());
                if (process->ended) {
                    SetLastError(ERROR_ACCESS_DENIED);
                    return false;
                }
            }
            WriteWholeFile(ExitCodeFile(process->pid), std::to_string(exitCode));
            kill(static_cast<pid_t>(process->pid), SIGKILL);
            std::lock_guard lock(core::KernelMutex());
            process->ended = true;
            process->exitCode = exitCode;
            break;
        }
    }
    WakeWaiters();
    return true;
}

void KillChildren() {
    std::vector<std::shared_ptr<ProcessObject>> children;
    {
        Table& table = TheTable();
        std::lock_guard lock(table.mutex);
        children = table.children;
        for (const auto& child : children) kill(static_cast<pid_t>(child->pid), SIGKILL);
    }
    // Their reapers finish the bookkeeping; wait for them so nothing outlives the root.
    for (const auto& child : children)
        WaitUntil(kForever, [&] {
            std::lock_guard lock(core::KernelMutex());
            return child->ended;
        });
}

}  // namespace win32::system
