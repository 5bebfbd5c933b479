/*
 * Reads the PROGRAMINFO block, which supplies the name, version, install type, starting folders
 * and the earlier installs to patch or upgrade. Each line is applied to Setup through a key table;
 * plain values use shared setters, the others the small functions here that normalise them first.
 * The candidate list is emptied at the start because both passes fill it. Parse sets the candidate
 * count afterwards.
 */
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

void SetVersion(const std::string& value, const DefinitionLine&) {
    // A version carries a leading space, "2.0" becoming " 2.0", while a blank one stays empty.
    // Parse trims that space when the version takes the place of the name.
    Setup.VERSION = Trim(value).empty() ? std::string() : " " + value;
}

void SetInitialFolder(const std::string& value, const DefinitionLine&) {
    // Removes one leading backslash, so "\Tools\App" becomes "Tools\App".
    Setup.INITIALFOLDER = StartsWith(value, "\\") ? value.substr(1) : value;
}

void SetInitialBasePath(const std::string& value, const DefinitionLine&) {
    // Removes one trailing backslash: "C:\Apps\" becomes "C:\Apps".
    Setup.INITIALBASEPATH = value.ends_with('\\') ? value.substr(0, value.size() - 1) : value;
}

void SetType(const std::string& value, const DefinitionLine&) {
    // An unknown word changes nothing, which leaves the default that Parse restored before this
    // section. APPWITHUPGRADE also depends on the command switches, so these must be set before
    // parsing.
    const std::string word = UCase(value);
    if (word == "PATCH") Setup.TYPE = "Patch";
    if (word == "APPLICATION") Setup.TYPE = "Application";
    if (word == "APPWITHUPGRADE")
        Setup.TYPE = Holds(UCase(Globals.CommandSwitches), "/UO") ? "UpgradeOnly" : "ApplicationWithUpgradeSupport";
    if (word == "UPGRADEONLY") Setup.TYPE = "UpgradeOnly";
}

void AddCandidate(UpgradeCandidate candidate) {
    // The limit is tested before adding, so the list never exceeds it; one entry too many ends the
    // parse with the general fault.
    if (Setup.UpgradeCandidates.size() >= static_cast<std::size_t>(kMaxUpgradeCandidates))
        throw ParseFault{kFaultGeneral};
    Setup.UpgradeCandidates.push_back(std::move(candidate));
}

void AddPatchCandidate(const std::string& value, const DefinitionLine&) { AddCandidate({Trim(value), {}}); }

void AddUpgradeCandidate(const std::string& value, const DefinitionLine&) {
    const auto run = UCase(value).find("<RUN>");
    if (run == std::string::npos) return AddCandidate({Trim(value), {}});
    std::string program = Trim(std::string_view(value).substr(run + 5));
    // A single leading backslash is dropped, but two mark a network path and must stay.
    if (StartsWith(program, "\\") && !StartsWith(program, "\\\\")) program.erase(0, 1);
    AddCandidate({Trim(std::string_view(value).substr(0, run)), program});
}

void SetUpgradeFolderMode(const std::string& value, const DefinitionLine&) {
    const std::int16_t mode = NumberValue(value);
    // Modes run from 1 to 3; 0 or 4, for example, becomes 1.
    Setup.UPGRADEFOLDERMODE = mode < 1 || mode > 3 ? std::int16_t{1} : mode;
}

void SetInstallAs64Bit(const std::string& value, const DefinitionLine&) {
    Setup.INSTALLAS64BIT = FlagValue(value);
    // Turning this on also turns on 64-bit registry processing; turning it off leaves that flag as
    // it was.
    if (Setup.INSTALLAS64BIT) Setup.PROCESSREGISTRYAS64BIT = true;
}

const std::vector<KeyRule>& Rules() {
    static const std::vector<KeyRule> rules = {
        {"NAME:", SetText(&SetupSettings::NAME), true},
        {"VERSION:", SetVersion, true},
        {"INITIALFOLDER:", SetInitialFolder},
        {"INITIALBASEPATH:", SetInitialBasePath},
        {"UNINSTALLSUPPORT:", SetNumber(&SetupSettings::UNINSTALLSUPPORT)},
        {"TYPE:", SetType},
        {"PATCHINFO:", SetText(&SetupSettings::PATCHINFO)},
        {"PATCHTHIS:", AddPatchCandidate},
        {"UPGRADETHIS:", AddUpgradeCandidate},
        {"PATCHNOUNINSTALLLINK:", SetFlag(&SetupSettings::PATCHNOUNINSTALLLINK)},
        {"NOINSTALL:", SetText(&SetupSettings::NOINSTALLOS)},
        {"UPGRADELEAVEOLD:", SetFlag(&SetupSettings::UPGRADELEAVEOLD)},
        {"UPGRADELEAVEOLDREGISTRY:", SetFlag(&SetupSettings::UPGRADELEAVEOLDREGISTRY)},
        {"UPGRADEFOLDERMODE:", SetUpgradeFolderMode},
        {"INSTALLAS64BIT:", SetInstallAs64Bit},
        {"PROCESSREGISTRYAS64BIT:", SetFlag(&SetupSettings::PROCESSREGISTRYAS64BIT)},
        {"PATCH5XFORMATFLAG:", SetFlag(&SetupSettings::PATCH5XFORMATFLAG)},
    };
    return rules;
}

}  // namespace

void ReadProgramInfo() {
    Setup.UpgradeCandidates.clear();
    ReadSection(Block::PROGRAMINFO, [](int line) {
        ApplyKeyRules(Rules(), DefinitionLine(Setup.SettingsLines[line]));
        return line;
    });
}

}  // namespace installer
