// Toolhelp snapshots of the machine's processes.
#include <cstring>

#include "ProcessTable.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/Processes.h"

using namespace win32::system;

namespace {

// Holds copies made when the snapshot was created, so processes that start or end later do not
// disturb a walk. Processes and modules have separate cursors and can be walked independently.
struct SnapshotObject : win32::core::KernelObject {
    std::vector<RunningProcess> processes;
    std::vector<RunningProcess> modules;  // the image of the asked process
    std::size_t nextProcess = 0;          // guarded by KernelMutex
    std::size_t nextModule = 0;           // guarded by KernelMutex
    // Never becomes signaled, so a wait on the handle cannot be satisfied.
    [[nodiscard]] bool SignaledLocked() const override { return false; }
};

// Gives null for an unknown handle and for one of another kind of object. The shared pointer keeps
// the snapshot alive after the lock is released, even if another thread closes the handle.
std::shared_ptr<SnapshotObject> FindSnapshot(HANDLE handle) {
    std::lock_guard lock(win32::core::KernelMutex());
    return std::dynamic_pointer_cast<SnapshotObject>(win32::core::FindKernelObjectLocked(handle));
}

// Accepts both separators; "C:\a/b.exe" gives "b.exe".
std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Copy(char* out, std::size_t size, const std::string& text) {
    // strncpy adds no terminator when the text fills the space, hence the explicit one. Longer
    // text is cut to size - 1 characters.
    std::strncpy(out, text.c_str(), size - 1);
    out[size - 1] = '\0';
}

// First and Next share this code and differ only in rewinding the cursor, so Next on a new
// snapshot also starts with the first process.
BOOL ProcessAt(HANDLE snapshot, LPPROCESSENTRY32 entry, bool first) {
    const auto s = FindSnapshot(snapshot);
    // The caller must fill in dwSize beforehand; it shows that the buffer can hold the whole
    // entry.
    if (!s || !entry || entry->dwSize < sizeof(PROCESSENTRY32)) {
        SetLastError(s ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // FindSnapshot has already released its lock, so it is taken again for the cursor.
    std::lock_guard lock(win32::core::KernelMutex());
    if (first) s->nextProcess = 0;
    if (s->nextProcess >= s->processes.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    // Three processes give entries 0, 1 and 2, then ERROR_NO_MORE_FILES until First rewinds.
    const auto& p = s->processes[s->nextProcess++];
    // Saved because the memset clears the caller's dwSize, which the following call checks again.
    const DWORD size = entry->dwSize;
    std::memset(entry, 0, sizeof *entry);
    entry->dwSize = size;
    entry->th32ProcessID = p.pid;
    entry->th32ParentProcessID = p.parentPid;
    entry->cntThreads = 1;
    entry->pcPriClassBase = 8;
    Copy(entry->szExeFile, sizeof entry->szExeFile, FileName(p.imagePath));
    return TRUE;
}

// Works as ProcessAt does, on the module list and its own cursor. That list holds the process's
// own image and no loaded libraries.
BOOL ModuleAt(HANDLE snapshot, LPMODULEENTRY32 entry, bool first) {
    const auto s = FindSnapshot(snapshot);
    if (!s || !entry || entry->dwSize < sizeof(MODULEENTRY32)) {
        SetLastError(s ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(win32::core::KernelMutex());
    if (first) s->nextModule = 0;
    if (s->nextModule >= s->modules.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    const auto& m = s->modules[s->nextModule++];
    const DWORD size = entry->dwSize;
    std::memset(entry, 0, sizeof *entry);
    entry->dwSize = size;
    entry->th32ModuleID = 1;
    entry->th32ProcessID = m.pid;
    entry->GlblcntUsage = entry->ProccntUsage = 0xFFFF;
    Copy(entry->szModule, sizeof entry->szModule, FileName(m.imagePath));
    Copy(entry->szExePath, sizeof entry->szExePath, m.imagePath);
    return TRUE;
}

}  // namespace

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId) {
    if (Failing("CreateToolhelp32Snapshot")) return INVALID_HANDLE_VALUE;
    auto snapshot = std::make_shared<SnapshotObject>();
    // Listed once, so the process and module parts describe the same moment.
    const auto running = RunningProcesses();
    if (flags & TH32CS_SNAPPROCESS) snapshot->processes = running;
    if (flags & (TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32)) {
        // Zero stands for the calling process.
        const DWORD pid = processId == 0 ? GetCurrentProcessId() : processId;
        bool found = false;
        for (const auto& p : running)
            if (p.pid == pid && pid != 0) {
                snapshot->modules.push_back(p);
                found = true;
            }
        // An unknown process fails the whole call, even when the process list was asked for as
        // well.
        if (!found) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
    }
    return win32::core::AddKernelObject(snapshot);
}

BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry) { return ProcessAt(snapshot, entry, true); }
BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry) { return ProcessAt(snapshot, entry, false); }
BOOL Module32First(HANDLE snapshot, LPMODULEENTRY32 entry) { return ModuleAt(snapshot, entry, true); }
BOOL Module32Next(HANDLE snapshot, LPMODULEENTRY32 entry) { return ModuleAt(snapshot, entry, false); }
