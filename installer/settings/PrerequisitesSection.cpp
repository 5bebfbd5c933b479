/*
 * Reads the PREREQUISITES block into Setup. Each line goes through one table that pairs a key with
 * the action storing its value, then the admin backup mode is checked, and a custom prerequisite
 * line is handed to a block reader. Values that break their format end in an error box naming the
 * key. Both parser passes run this, so the custom list is emptied first and its count is taken
 * from the finished list.
 */
#include "installer/common/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

// Starts with a space because the key, such as "HD:", is put directly in front of it.
const char* const kUnitsMessage =
    " setting must specify B,K,M, or G (for bytes, kilobytes, megabytes, gigabytes) after number";

bool HoldsAny(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (Holds(text, part)) return true;
    return false;
}

// Builds the action for one size field. Only the upper-case text is stored, so "512m" becomes
// "512M"; the number is not converted here.
KeyAction SizeRequirement(std::string SetupSettings::*field, const char* name) {
    return [field, name](const std::string& value, const DefinitionLine&) {
        Setup.*field = UCase(value);
        if (!HoldsAny(Setup.*field, {"B", "K", "M", "G"})) EndWithErrorBox(std::string(name) + kUnitsMessage);
    };
}

void SetCpu(const std::string& value, const DefinitionLine&) {
    Setup.CPU = UCase(value);
    if (!HoldsAny(Setup.CPU, {"M", "G"}))
        EndWithErrorBox("CPU: setting must specify M or G (for megahertz or gigahertz) after number");
}

// Upper-casing first lets one search for 'X' serve both "800x600" and "800X600". There x is 3, so
// the width comes from "800" and the height from "600"; spaces around either number are trimmed.
void SetVideoResolution(const std::string& value, const DefinitionLine&) {
    const std::string text = UCase(value);
    const auto x = text.find('X');
    if (x == std::string::npos) EndWithErrorBox("VIDEORES: setting must be in format like 800x600, etc.");
    Setup.VIDEORESWIDTH = NumberValue(Trim(std::string_view(text).substr(0, x)));
    Setup.VIDEORESHEIGHT = NumberValue(Trim(std::string_view(text).substr(x + 1)));
}

// Retired keys stay in the table so that a definition still using one gets this message.
KeyAction Unsupported(const char* name) {
    return [name](const std::string&, const DefinitionLine&) {
        EndWithErrorBox(std::string(name) +
                        " is no longer supported in Qorm Setup. Its functionality is implemented elsewhere. Please "
                        "read the Version Changes section of Qorm Setup Help for v6.0.");
    };
}

const std::vector<KeyRule>& PrerequisiteRules() {
    // Built on the first call and kept, so the returned reference stays valid for every line of
    // both passes.
    static const std::vector<KeyRule> rules = {
        {"BYPASSADMINCHECK:", SetFlag(&SetupSettings::BYPASSADMINCHECK)},
        {"ALLOWNONADMIN:", SetNumber(&SetupSettings::ALLOWNONADMIN)},
        {"ADMINBYNONADMIN:", SetNumber(&SetupSettings::ADMINBYNONADMIN)},
        {"ADMINBYNONADMINBACKUP:", SetNumber(&SetupSettings::ADMINBYNONADMINBACKUP)},
        {"TREATADMINASNONADMIN:", SetFlag(&SetupSettings::TREATADMINASNONADMIN)},
        {"REQUIRESELEVATEDADMIN:", SetFlag(&SetupSettings::REQUIRESELEVATEDADMIN)},
        {"NOINSTALLOS:", SetText(&SetupSettings::NOINSTALLOS)},
        {"HD:", SizeRequirement(&SetupSettings::HD, "HD:")},
        {"RAM:", SizeRequirement(&SetupSettings::RAM, "RAM:")},
        {"CPU:", SetCpu},
        {"CPUCOUNT:", SetNumber(&SetupSettings::CPUCOUNT)},
        {"VIDEORES:", SetVideoResolution},
        {"VIDEOBIT:", SetNumber(&SetupSettings::VIDEOBIT)},
        {"NOLIMITOS:", SetFlag(&SetupSettings::NOLIMITOS)},
        {"DOTNETVERSION:", Unsupported("DOTNETVERSION")},
        {"IEVERSION:", Unsupported("IEVERSION")},
        {"FLASHOCXVERSION:", Unsupported("FLASHOCXVERSION")},
    };
    return rules;
}

void CheckAdminBackup() {
    // Runs after each line of the block, whichever key it held. A 1 is rejected although it lies
    // between accepted values.
    const auto mode = Setup.ADMINBYNONADMINBACKUP;
    if (mode != 0 && mode != 2 && mode != 3)
        EndWithErrorBox(
            "QormSet.dat error: The ADMINBYNONADMINBACKUP setting can only be a 0, 2, or 3. See help for "
            "further info.");
}

}  // namespace

void ReadPrerequisites() {
    Setup.CustomPrerequisites.clear();
    Setup.CustomPrerequisiteCount = 0;
    ReadSection(Block::PREREQUISITES, [](int line) {
        const DefinitionLine text(Setup.SettingsLines[line]);
        ApplyKeyRules(PrerequisiteRules(), text);
        CheckAdminBackup();
        // An ordinary line returns its own number, while a custom prerequisite returns the number
        // its block reader gives.
        return text.Has("CUSTOMPREREQUISITE:") ? ReadCustomPrerequisiteBlock(line) : line;
    });
    Setup.CustomPrerequisiteCount = static_cast<std::int16_t>(Setup.CustomPrerequisites.size());
}

}  // namespace installer
