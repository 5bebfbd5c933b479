#include "installer/ui/InstallFolders.h"

#include "installer/common/VbText.h"
#include "installer/settings/SetupSettings.h"
#include "win32/FileSystem.h"

namespace installer {

std::optional<std::string> FolderSwitchValue(const std::string& switches) {
    const std::size_t p = UCase(switches).find("/D=");
    if (p == std::string::npos) return std::nullopt;
    if (p + 3 < switches.size() && switches[p + 3] == '"') {
        const std::size_t close = switches.find('"', p + 4);
        if (close != std::string::npos) return Trim(switches.substr(p + 4, close - p - 4));
    }
    const std::size_t slash = switches.find('/', p + 1);
    return Trim(switches.substr(p + 3, slash == std::string::npos ? std::string::npos : slash - p - 3));
}

std::vector<std::string> FolderLevels(const std::string& path) {
    std::vector<std::string> levels;
    for (std::size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1))
        if (slash > 0) levels.push_back(path.substr(0, slash));
    if (levels.empty() || levels.back() != path) levels.push_back(path);
    return levels;
}

std::string DefaultFolderBelow(const std::string& base) {
    return base + "\\" + (!Setup.INITIALFOLDER.empty() ? Setup.INITIALFOLDER : Setup.NAME + Setup.VERSION);
}

bool FolderCanBeMade(const std::string& folder) {
    if (!CreateDirectory(folder.c_str(), nullptr)) return false;
    RemoveDirectory(folder.c_str());
    return true;
}

}  // namespace installer
