#pragma once
// Small setup definitions for the parse tests: named sections around their lines, and
// a fixture that finds the sections and runs the parse passes on a Windows 7 machine.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "InstallerFixture.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/settings/LoadSetupFile.h"
#include "installer/settings/ReadSetupSettings.h"

namespace installertest {

using SectionLines = std::pair<std::string, std::vector<std::string>>;

// The sections in the given order; a PROGRAMINFO naming the program and an INSTALL
// with one copy line are added unless given.
inline std::vector<std::string> Definition(const std::vector<SectionLines>& sections) {
    std::vector<SectionLines> all = sections;
    const auto has = [&](const std::string& name) {
        for (const auto& section : all)
            if (section.first == name) return true;
        return false;
    };
    if (!has("PROGRAMINFO")) all.insert(all.begin(), {"PROGRAMINFO", {"NAME:Velquin"}});
    if (!has("INSTALL")) all.push_back({"INSTALL", {"Velquin.exe <TO> <PROGRAMFOLDER>"}});
    std::vector<std::string> lines;
    for (const auto& [name, body] : all) {
        lines.push_back("<" + name + ">");
        lines.insert(lines.end(), body.begin(), body.end());
        lines.push_back("</" + name + ">");
    }
    return lines;
}

inline std::vector<std::string> Repeat(const std::string& line, int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), line);
}

inline std::vector<std::string> RepeatBlock(const std::vector<std::string>& block, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

class ParseFixture : public InstallerFixture {
protected:
    ParseFixture() {
        installer::OsInfo.OsMajorVersion = 6;
        installer::OsInfo.OsMinorVersion = 1;
        installer::OsInfo.OsPlatformId = 2;
        installer::OsInfo.OsProductType = 1;
        installer::OsInfo.Is64BitWindows = true;
        installer::Install.InitCurrentDir = "D:\\Setup";
    }

    // Both passes over the lines; the exit code when the installer ended.
    std::optional<int> ParseBothPasses(const std::vector<std::string>& lines) {
        SetLines(lines);
        return Run([] {
            installer::FindSections();
            installer::ReadSetupSettings(false);
            installer::ReadSetupSettings(true);
        });
    }
};

inline const std::string kGeneralFault =
    "Setup Error: The Setup definition file is missing some of the values it needs. Setup aborted.";

}  // namespace installertest
