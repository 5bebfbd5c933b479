/*
 * Finds the process that started this one and lets it go through a mutex named after the working
 * copy's process id. LetGoOfStartingCopy holds that mutex until the first copy has ended, and
 * LetGoBy is the first copy's look at it. Both sides must build the name with LetGoMutexName, or
 * the signal is never seen.
 */
#include "uninstaller/state/StartingCopy.h"

#include <string>

#include "forms/DoEvents.h"
#include "uninstaller/state/HeldMutexes.h"
#include "uninstaller/state/OwnProgram.h"
#include "win32/Processes.h"
#include "win32/Threads.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

namespace {

std::string LetGoMutexName(DWORD workingCopyId) { return "QORMUNINSTALLLETGO" + std::to_string(workingCopyId); }

std::string ImagePath(DWORD processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return "";
    char path[MAX_PATH] = {};
    DWORD size = sizeof path;
    const bool read = QueryFullProcessImageName(process, 0, path, &size) != FALSE;
    CloseHandle(process);
    return read ? std::string(path, size) : std::string();
}

}  // namespace

DWORD StartingCopy() {
    DWORD parent = 0;
    std::string parentName;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == GetCurrentProcessId()) parent = entry.th32ParentProcessID;
    // A second pass, because the parent's entry may come before this process's own in the
    // snapshot.
    for (BOOL more = Process32First(snapshot, &entry); more && parent != 0; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == parent) parentName = entry.szExeFile;
    CloseHandle(snapshot);
    // No parent found leaves parentName empty, which cannot match, so the answer is 0.
    if (!win32::EqualsNoCase(parentName, OwnProgramName() + ".exe")) return 0;
    const std::string own = OwnProgramPath();
    // An unreadable image path counts as a different file, so the parent is still returned.
    return !own.empty() && win32::EqualsNoCase(ImagePath(parent), own) ? 0 : parent;
}

void LetGoOfStartingCopy() {
    const DWORD first = StartingCopy();
    if (first == 0) return;
    // The open handle keeps the wait on this very process, even if its id is used again later.
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, first);
    if (!process) return;
    // Without the word a first copy that waits for this one would never end.
    if (const HANDLE word = TakeNamedMutex(LetGoMutexName(GetCurrentProcessId()))) {
        while (WaitForSingleObject(process, 100) == WAIT_TIMEOUT) forms::DoEvents();
        ReleaseMutex(word);
        CloseHandle(word);
    }
    CloseHandle(process);
}

bool LetGoBy(DWORD workingCopyId) { return HeldElsewhere(LetGoMutexName(workingCopyId)); }

}  // namespace uninstaller
