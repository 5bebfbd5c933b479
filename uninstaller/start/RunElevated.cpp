#include "uninstaller/start/RunElevated.h"

#include "forms/DoEvents.h"
#include "win32/Processes.h"
#include "win32/Shell.h"
#include "win32/Threads.h"
#include "win32/Window.h"

namespace uninstaller {

ElevatedStart RunElevated(HWND owner, const std::string& file, const std::string& parameters, const std::string& folder,
                          bool wait) {
    const std::string directory = folder.empty() ? file.substr(0, file.rfind('\\')) : folder;
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = owner;
    info.lpVerb = "runas";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    ElevatedStart result;
    result.started = ShellExecuteEx(&info) != FALSE;
    if (!result.started || !info.hProcess) return result;
    if (wait) {
        do forms::DoEvents();
        while (WaitForSingleObject(info.hProcess, 1000) == WAIT_TIMEOUT);
        DWORD code = 0;
        if (GetExitCodeProcess(info.hProcess, &code)) result.exitCode = code;
    }
    CloseHandle(info.hProcess);
    return result;
}

}  // namespace uninstaller
