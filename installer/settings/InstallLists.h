#pragma once
// The records of the install lists that the second parse pass reads from the INSTALL,
// UPGRADEFILES, LINKS, REGISTRY, RUNPROGRAMS and uninstall sections, with their fixed
// capacities. The lists themselves live in SetupSettings.

#include <cstdint>
#include <string>

namespace installer {

struct InstallFileItem {
    std::string Source;              // the installation source folder + the source text
    std::string Target;              // completed by the source's file name for a folder target
    std::int16_t ErrorMode = 0;      // ERRORGENERATE: carried from the lines above
    std::int16_t OverwriteMode = 0;  // OVERWRITE: carried from the lines above
    std::int16_t RegisterMode = 0;   // 0 default, 1 no registration, 2 32-bit, 3 64-bit
};
constexpr int kMaxInstallFiles = 4000;

struct UpgradeFileItem {
    std::string FromPath;
    std::string ToPath;
};
constexpr int kMaxUpgradeFiles = 2000;

struct LinkItem {
    std::string Target;
    std::string Location;
    std::string LinkName;
    std::string Arguments;
    std::string IconFile;
    std::string IconIndex;
    std::string WindowState;  // shell show command: "5" normal, "3" maximised, "7" minimised
    bool NoUac = false;
};
constexpr int kMaxLinks = 500;

struct DeleteValueItem {
    std::string Key;
    std::string ValueName;  // empty: the key's default value
};

struct SetKeyValueItem {
    std::string Key;
    std::string ValueName;  // empty: the key's default value
    std::string Data;
    std::string ValueType;    // upper-cased; "STRING" unless given
    std::string Condition{};  // NoValueMarker: none
    std::string UsingFile{};
    std::int16_t LineNumber = 0;
    std::string SourceLine{};  // the whole trimmed statement
};
constexpr int kMaxRegistryItems = 600;  // each of the four registry lists

constexpr int kMaxUninstallFiles = 3500;
constexpr int kMaxUninstallRegistryLines = 2500;

struct RunProgramItem {
    std::string CommandLine;
    bool Wait = true;
};
constexpr int kMaxRunPrograms = 100;  // each of the two run lists

}  // namespace installer
