/*
 * Fills the shell's start record for the "runas" verb and returns the new process's handle.
 */
#include "uninstaller/start/RunElevated.h"

#include "win32/Shell.h"
#include "win32/Window.h"

namespace uninstaller {

HANDLE RunElevated(HWND owner, const std::string& file, const std::string& parameters, const std::string& folder) {
    const std::string directory = folder.empty() ? file.substr(0, file.rfind('\\')) : folder;
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    // Without this flag the shell returns no process handle, and the caller could not wait for the
    // program's end.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = owner;
    info.lpVerb = "runas";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteEx(&info) ? info.hProcess : nullptr;
}

}  // namespace uninstaller
