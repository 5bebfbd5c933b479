#pragma once
// Process objects of this process's handle table, and the machine's list of running
// programs (one file per program under <root>/system/processes, written by the parent
// that started it).

#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/KernelObjects.h"

namespace win32::system {

enum class ProcessKind {
    Self,     // this process
    Child,    // started here: reaped by a waiter thread
    Foreign,  // started by another program of the machine: watched by polling
    Profile,  // one of the profile's otherProcesses: ends only when terminated
};

struct ProcessObject : core::KernelObject {
    ProcessKind kind = ProcessKind::Child;
    DWORD pid = 0;
    DWORD parentPid = 0;
    std::string imagePath;             // Windows path (host path outside the root)
    unsigned long long startTime = 0;  // host start time, against reused ids
    // Guarded by KernelMutex:
    bool ended = false;
    DWORD exitCode = 259;  // STILL_ACTIVE
    [[nodiscard]] bool SignaledLocked() const override;
};

struct RunningProcess {
    DWORD pid = 0;
    DWORD parentPid = 0;
    std::string imagePath;
};

// The object for a process id (shared by every handle to it); null if no such process.
std::shared_ptr<ProcessObject> ProcessById(DWORD pid);
std::shared_ptr<ProcessObject> FindProcess(HANDLE handle);  // also the pseudo handle
// Records a program this process started and begins waiting for its end.
std::shared_ptr<ProcessObject> AddChild(DWORD pid, const std::string& imagePath);
// Every running program: idle, self, started ones, the profile's.
std::vector<RunningProcess> RunningProcesses();
// The Windows image path of this process.
std::string OwnImagePath();
// Ends the process (writing the exit code for its waiters); false if it cannot be.
bool EndProcess(const std::shared_ptr<ProcessObject>& process, DWORD exitCode);
// Kills every still running program this process started (a test machine's end).
void KillChildren();
// A wait is blocked on another program (its end, a mutex it holds): the host gives
// no notice of those, so waiters are woken now and then while such waits go on.
void NoteForeignWait();

// When the waking poller runs: it starts with the first noted wait and stops a
// second after the last one. Kept apart from its thread and clock so that the
// hand-over between a stopping poller and a new wait can be tested.
class ForeignWaitPoll {
public:
    static constexpr std::int64_t kQuietMs = 1000;
    // A wait noted at nowMs; true when the caller must start the poller.
    bool Note(std::int64_t nowMs);
    // The poller's check: no wait noted for kQuietMs.
    [[nodiscard]] bool Quiet(std::int64_t nowMs) const;
    // The poller stops after a quiet check; false when it must go on because a
    // wait was noted since.
    bool Stop(std::int64_t nowMs);
    // The poller's thread: wakes the waiters after each pause until it stops, and once
    // more as it stops, so that a wait still blocked then notes itself again (a poller
    // that got no processor for the quiet time has woken no one yet).
    void Run(const std::function<std::int64_t()>& nowMs, const std::function<void()>& pause,
             const std::function<void()>& wake);

private:
    std::atomic<std::int64_t> last_{0};
    std::atomic<bool> running_{false};
};
// The file in which a program leaves its exit code for its parent.
std::string ExitCodeFile(DWORD pid);

}  // namespace win32::system
