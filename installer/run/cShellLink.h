#pragma once
// Writing a shell link (.lnk) through the system's link object.

#include <string>

namespace installer {

class cShellLink {
public:
    // False when lnkFile or exeFile is empty or the link cannot be written. An empty
    // workDir is filled in with the program's folder. The link's description is its
    // file name up to ".lnk".
    bool CreateShellLink(const std::string& lnkFile, const std::string& exeFile, std::string& workDir,
                         const std::string& exeArgs, const std::string& iconFile, int iconIdx, int showCmd);
    // True when lnkFile is a link exactly as CreateShellLink would write it.
    bool HoldsShellLink(const std::string& lnkFile, const std::string& exeFile, std::string& workDir,
                        const std::string& exeArgs, const std::string& iconFile, int iconIdx, int showCmd);
};

}  // namespace installer
