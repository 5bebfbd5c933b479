/*
 * Derives the running program's folder, name and copy from its Windows path; the name and the copy
 * fall back to the host path when that is empty.
 */
#include "uninstaller/state/OwnProgram.h"

#include <fstream>
#include <sstream>

#include "installer/common/FileHelpers.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace uninstaller {

std::string OwnProgramPath() { return win32::ProgramWindowsPath(); }

std::string OwnProgramFolder() {
    const std::string path = OwnProgramPath();
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string OwnProgramName() {
    std::string path = OwnProgramPath();
    if (path.empty()) path = win32::ProgramHostPath();
    const std::string file = path.substr(path.find_last_of("\\/") + 1);
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

bool CopyOwnProgram(const std::string& target) {
    const std::string own = OwnProgramPath();
    if (!own.empty()) {
        // FALSE lets the copy overwrite an existing target.
        CopyFile(own.c_str(), target.c_str(), FALSE);
    } else {
        std::ifstream in(win32::ProgramHostPath(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in) installer::WriteWholeFile(target, bytes.str());
    }
    return installer::FileExists(target);
}

}  // namespace uninstaller
