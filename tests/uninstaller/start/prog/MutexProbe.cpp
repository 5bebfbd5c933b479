// Tells its starter whether another process holds the uninstaller's mutex: exit code 1
// when "QORMUNINSTALL" exists, 0 when not.
#include "win32/Processes.h"
#include "win32/Threads.h"

int main() {
    const HANDLE mutex = OpenMutex(SYNCHRONIZE, FALSE, "QORMUNINSTALL");
    if (!mutex) return 0;
    CloseHandle(mutex);
    return 1;
}
