#include "uninstaller/removal/Win9xRestart.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"
#include "uninstaller/removal/AfterRestart.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"

namespace uninstaller {

namespace {

// The 8.3 form Windows 9x needs in "WinInit.ini"; the path itself when it has none.
std::string ShortPath(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathName(path.c_str(), buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
}

bool IsSectionLine(const std::string& line) { return installer::StartsWith(installer::Trim(line), "["); }

}  // namespace

std::string WinInitWithRenameLine(const std::string& text, const std::string& line) {
    std::string result;
    bool inRename = false;
    bool added = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string current = text.substr(start, end - start);
        if (inRename && !added && IsSectionLine(current)) {
            result += line + "\r\n";
            added = true;
        }
        if (IsSectionLine(current)) inRename = installer::UCase(installer::Trim(current)).rfind("[RENAME]", 0) == 0;
        result += current;
        start = end;
    }
    if (!result.empty() && result.back() != '\n') result += "\r\n";
    if (!added) result += (inRename ? "" : "[Rename]\r\n") + line + "\r\n";
    return result;
}

void ScheduleDeleteAtRestartWin9x(const std::string& source, const std::string& target) {
    const std::string shortSource = ShortPath(source);
    if (installer::FolderExists(source)) {
        AddToOwnAfterRestartList("DELETE:" + shortSource);
        return;
    }
    const std::string iniFile = State.WindowsFolder + "\\WinInit.ini";
    const std::string line = (target.empty() ? std::string("NUL") : ShortPath(target)) + "=" + shortSource;
    const std::string text = installer::ReadWholeFile(iniFile).value_or("");
    installer::WriteWholeFile(iniFile, WinInitWithRenameLine(text.substr(0, text.find('\0')), line));
}

}  // namespace uninstaller
