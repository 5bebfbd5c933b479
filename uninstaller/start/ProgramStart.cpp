/*
 * Builds the Windows command line from the host's arguments and runs Main with it. Strings and
 * forms are registered first, and the forms Main leaves showing are then run, all inside
 * RunUntilExit, which turns an exit request into the process's code.
 */
#include "uninstaller/start/ProgramStart.h"

#include <filesystem>

#include "installer/common/ExitInstaller.h"
#include "installer/common/HostPaths.h"
#include "installer/ui/RunShownForms.h"
#include "uninstaller/forms/InstallForms.h"
#include "uninstaller/start/UninstallStart.h"
#include "uninstaller/texts/UninstallerStrings.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

// A first argument that names an existing host file is a host path (a switch such as
// "/GETSETACL" names none).
std::string UninstallerCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string word = arguments[i];
        std::error_code error;
        // The error code overload keeps a path that cannot be examined from throwing; it then
        // counts as no file and the word stays as given.
        if (i == 0 && !installer::IsWindowsPath(word) && word.find('/') != std::string::npos &&
            std::filesystem::is_regular_file(installer::HostAbsolute(word), error)) {
            const std::string windows = win32::WindowsPathOf(installer::HostAbsolute(word));
            if (!windows.empty()) word = windows;
        }
        // Words are joined without quotes, so a path with blanks stands bare in the line.
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

std::int32_t RunQormUninstaller(const std::vector<std::string>& arguments, bool withDisplay) {
    RegisterUninstallerStrings();
    InstallUninstallerForms();
    const std::string commandLine = UninstallerCommandLine(arguments);
    const auto ended = installer::RunUntilExit([&] {
        Main(commandLine);
        installer::ui::RunShownForms(withDisplay, "add /AUTO to remove the program without one.");
    });
    // No exit request means the forms ended normally, which counts as success.
    return ended ? *ended : 0;
}

}  // namespace uninstaller
