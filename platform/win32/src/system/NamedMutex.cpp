// Mutexes; named ones span the processes of the machine through file locks:
// "<name>.exists" is share-locked by every process holding a handle, "<name>.owner"
// is exclusively locked by the owning process, "<name>.guard" makes the existence test
// and the share lock one step. The kernel drops a dead holder's locks.
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

#include "ProcessTable.h"
#include "SystemInternal.h"
#include "core/KernelObjects.h"
#include "win32/Clock.h"
#include "win32/Processes.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

struct MutexObject : win32::core::KernelObject {
    ~MutexObject() override {
        if (ownerFd >= 0) close(ownerFd);
        if (existsFd >= 0) close(existsFd);
    }
    std::string name;  // as given (kernel names are case-sensitive); empty: unnamed
    int existsFd = -1;
    int ownerFd = -1;
    // Guarded by KernelMutex:
    DWORD ownerThread = 0;
    int recursion = 0;
    mutable bool fileLocked = false;  // this process holds "<name>.owner"
    bool abandoned = false;           // its owner ended holding it; the next taker is told

    // Free again, also for the other processes.
    void DisownLocked() {
        ownerThread = 0;
        recursion = 0;
        if (fileLocked) flock(ownerFd, LOCK_UN);
        fileLocked = false;
    }

    bool SignaledLocked() const override {
        if (ownerThread == GetCurrentThreadId()) return true;
        if (ownerThread != 0) return false;
        if (ownerFd < 0 || fileLocked) return true;
        if (flock(ownerFd, LOCK_EX | LOCK_NB) == 0) {
            fileLocked = true;
            return true;
        }
        NoteForeignWait();
        return false;
    }
    void ConsumeLocked() override {
        ownerThread = GetCurrentThreadId();
        ++recursion;
    }
    bool TakeAbandonedLocked() override { return std::exchange(abandoned, false); }
    void OwnerEndedLocked(DWORD threadId) override {
        if (ownerThread != threadId) return;
        DisownLocked();
        abandoned = true;
    }
};

std::mutex g_namesMutex;  // guards g_names
std::map<std::string, std::weak_ptr<MutexObject>> g_names;

std::string LockFile(const std::string& name, const char* suffix) {
    return BookkeepingPath("mutex/" + Escape(name, "/\\:") + suffix);
}

// Opens the lock files; whether the mutex existed in another process before. One that
// did not and may not be made is let go of under the guard: a look for a name that no
// one holds must never make it exist for another process meanwhile. One made with its
// owner is owned under the guard too: once it exists, another process may take it.
bool OpenNamed(MutexObject& m, bool mayCreate, bool takeOwner, bool* existedElsewhere) {
    const int guard = open(LockFile(m.name, ".guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    m.existsFd = open(LockFile(m.name, ".exists").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    m.ownerFd = open(LockFile(m.name, ".owner").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (guard < 0 || m.existsFd < 0 || m.ownerFd < 0) {
        if (guard >= 0) close(guard);
        return false;
    }
    flock(guard, LOCK_EX);
    *existedElsewhere = flock(m.existsFd, LOCK_EX | LOCK_NB) != 0;
    flock(m.existsFd, *existedElsewhere || mayCreate ? LOCK_SH : LOCK_UN);
    if (!*existedElsewhere && mayCreate && takeOwner) m.fileLocked = flock(m.ownerFd, LOCK_EX | LOCK_NB) == 0;
    flock(guard, LOCK_UN);
    close(guard);
    return true;
}

std::shared_ptr<MutexObject> FindMutex(HANDLE handle) {
    std::lock_guard lock(win32::core::KernelMutex());
    return std::dynamic_pointer_cast<MutexObject>(win32::core::FindKernelObjectLocked(handle));
}

// The object for a name: this process's, else a new one (owned by this process when
// takeOwner and it is new); null on failure.
std::shared_ptr<MutexObject> Named(const std::string& name, bool mayCreate, bool takeOwner, bool* existed) {
    std::lock_guard lock(g_namesMutex);
    if (const auto it = g_names.find(name); it != g_names.end())
        if (auto m = it->second.lock()) {
            *existed = true;
            return m;
        }
    auto m = std::make_shared<MutexObject>();
    m->name = name;
    if (!OpenNamed(*m, mayCreate, takeOwner, existed) || (!*existed && !mayCreate)) return nullptr;
    g_names[name] = m;
    return m;
}

}  // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
    if (Failing("CreateMutex")) return nullptr;
    std::shared_ptr<MutexObject> m;
    bool existed = false;
    if (name && *name) {
        m = Named(name, true, initialOwner != FALSE, &existed);
        if (!m) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
    } else {
        m = std::make_shared<MutexObject>();
    }
    if (initialOwner && !existed) {
        std::lock_guard lock(win32::core::KernelMutex());
        if (m->SignaledLocked()) m->ConsumeLocked();
    }
    const HANDLE handle = win32::core::AddKernelObject(m);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE OpenMutex(DWORD, BOOL, LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (Failing("OpenMutex")) return nullptr;
    bool existed = false;
    const auto m = Named(name, false, false, &existed);
    if (!m) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return win32::core::AddKernelObject(m);
}

BOOL ReleaseMutex(HANDLE mutex) {
    const auto m = FindMutex(mutex);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard lock(win32::core::KernelMutex());
        if (m->ownerThread != GetCurrentThreadId()) {
            SetLastError(ERROR_NOT_OWNER);
            return FALSE;
        }
        if (--m->recursion == 0) m->DisownLocked();
    }
    win32::WakeWaiters();
    return TRUE;
}
