/*
 * Takes and probes named mutexes by waiting on them, because a mutex's mere existence does not
 * tell whether it is held.
 */
#include "uninstaller/state/HeldMutexes.h"

#include "win32/Errors.h"
#include "win32/Processes.h"
#include "win32/Threads.h"

namespace uninstaller {

HANDLE TakeNamedMutex(const std::string& name) {
    const HANDLE mutex = CreateMutex(nullptr, TRUE, name.c_str());
    // The initial-owner flag is ignored for an existing mutex, hence the wait; an abandoned one
    // ends it owned as well.
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS && WaitForSingleObject(mutex, INFINITE) == WAIT_FAILED) {
        CloseHandle(mutex);
        return nullptr;
    }
    return mutex;
}

bool HeldElsewhere(const std::string& name) {
    const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, name.c_str());
    if (!mutex) return false;
    const DWORD taken = WaitForSingleObject(mutex, 0);
    // A look that gets the mutex owns it and must give it back.
    if (taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED) ReleaseMutex(mutex);
    CloseHandle(mutex);
    return taken == WAIT_TIMEOUT;
}

}  // namespace uninstaller
