/*
 * Builds the data of a shell link in memory and either saves it or compares it with the link
 * already on disk. Both paths fill in the link through LinkOf, so what counts as an up-to-date
 * link is what a save would write. Both also refuse an empty link or program path before anything
 * else happens.
 */
#include "installer/run/cShellLink.h"

#include <optional>
#include <tuple>

#include "installer/common/VbText.h"
#include "win32/Shell.h"

namespace installer {

namespace {

// "C:\Menu\Tool.lnk" gives "Tool". Without a backslash rfind returns npos, and npos + 1 wraps to
// 0, so the whole string is taken as the name.
std::string LinkDescription(const std::string& lnkFile) {
    const std::string name = lnkFile.substr(lnkFile.rfind('\\') + 1);
    const std::size_t extension = UCase(name).find(".LNK");
    return extension == std::string::npos ? name : name.substr(0, extension);
}

// workDir is also an output: when empty, the caller's string receives the folder part of exeFile.
win32::ShellLink LinkOf(const std::string& lnkFile, const std::string& exeFile, std::string& workDir,
                        const std::string& exeArgs, const std::string& iconFile, int iconIdx, int showCmd) {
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
    return link;
}

// The tuple holds references into link, so it must be used before link goes away.
auto Fields(const win32::ShellLink& link) {
    return std::tie(link.target, link.arguments, link.workingDirectory, link.description, link.iconPath, link.iconIndex,
                    link.showCommand);
}

}  // namespace

bool cShellLink::CreateShellLink(const std::string& lnkFile, const std::string& exeFile, std::string& workDir,
                                 const std::string& exeArgs, const std::string& iconFile, int iconIdx, int showCmd) {
    if (lnkFile.empty() || exeFile.empty()) return false;
    return win32::SaveShellLink(lnkFile, LinkOf(lnkFile, exeFile, workDir, exeArgs, iconFile, iconIdx, showCmd));
}

bool cShellLink::HoldsShellLink(const std::string& lnkFile, const std::string& exeFile, std::string& workDir,
                                const std::string& exeArgs, const std::string& iconFile, int iconIdx, int showCmd) {
    if (lnkFile.empty() || exeFile.empty()) return false;
    const std::optional<win32::ShellLink> held = win32::LoadShellLink(lnkFile);
    // The temporary from LinkOf lives until the end of this full expression, long enough for the
    // comparison.
    return held && Fields(*held) == Fields(LinkOf(lnkFile, exeFile, workDir, exeArgs, iconFile, iconIdx, showCmd));
}

}  // namespace installer
