#include "installer/run/cShellLink.h"

#include "installer/common/VbText.h"
#include "win32/Shell.h"

namespace installer {

namespace {

std::string LinkDescription(const std::string& lnkFile) {
    const std::string name = lnkFile.substr(lnkFile.rfind('\\') + 1);
    const std::size_t extension = UCase(name).find(".LNK");
    return extension == std::string::npos ? name : name.substr(0, extension);
}

}  // namespace

bool cShellLink::CreateShellLink(const std::string& lnkFile, const std::string& exeFile, std::string& workDir,
                                 const std::string& exeArgs, const std::string& iconFile, int iconIdx, int showCmd) {
    if (lnkFile.empty() || exeFile.empty()) return false;
    if (workDir.empty()) {
        const std::size_t slash = exeFile.rfind('\\');
        if (slash != std::string::npos) workDir = exeFile.substr(0, slash);
    }
    win32::ShellLink link;
    link.target = exeFile;
    link.workingDirectory = workDir;
    link.arguments = exeArgs;
    if (!iconFile.empty()) {
        link.iconPath = iconFile;
        link.iconIndex = iconIdx;
    }
    link.description = LinkDescription(lnkFile);
    link.showCommand = showCmd;
    return win32::SaveShellLink(lnkFile, link);
}

}  // namespace installer
