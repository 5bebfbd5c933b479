/*
 * Reads the MISCELLANEOUS section into Setup. ReadMiscellaneous resets the item lists and a few
 * settings, then runs each line it is given through the key table and after that through the item
 * tests. A task or ACL block is consumed whole, so its inner lines never meet the key table.
 * CheckAclItemsHaveUninstaller relies on the ACL count stored at the end and so has to come after
 * it.
 */
#include <chrono>
#include <cmath>
#include <random>

#include "installer/common/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

// OPENPROGRAM: and OPENREADME: with an optional "<UNCHECKED>" after the file.
KeyAction SetOpenFile(const char* key, std::string SetupSettings::*file, bool SetupSettings::*checked) {
    // The captures are copies, because the action outlives this call in the static table. checked
    // is only ever set to false here; without the mark it keeps its value.
    return [key, file, checked](const std::string& value, const DefinitionLine& line) {
        if (auto before = line.Between(key, "<UNCHECKED>")) {
            Setup.*file = *before;
            Setup.*checked = false;
        } else {
            Setup.*file = Trim(value);
        }
    };
}

// With "<RANDOM>n" the address stays with a chance of one in n.
void SetOpenUrlInstall(const std::string& value, const DefinitionLine&) {
    // The position comes from the upper-cased copy but is applied to value itself, so the address
    // keeps its case.
    const auto random = UCase(value).find("<RANDOM>");
    if (random == std::string::npos) {
        Setup.OPENURLINSTALL = value;
        return;
    }
    Setup.OPENURLINSTALL = value.substr(0, random);
    const double n = Val(std::string_view(value).substr(random + 8));
    // Zero or a negative number sets no odds, and the address stays.
    if (n <= 0) return;
    std::mt19937 generator(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    // For n = 4 the result is 1 only while r is below 0.25; from there up the address is cleared.
    // For n = 1 it is 1 throughout, since r stays below 1.
    if (std::floor(n * r + 1) != 1) Setup.OPENURLINSTALL.clear();
}

void SetAlwaysRegister(const std::string& value, const DefinitionLine&) {
    // Numbers other than 0 and 1 leave the setting as it was.
    const std::int16_t number = NumberValue(value);
    if (number == 0) Setup.ALWAYSREGISTER = false;
    if (number == 1) Setup.ALWAYSREGISTER = true;
}

// The whole value is the number here, not its leading part.
void SetAutoKeepExtraFiles(const std::string& value, const DefinitionLine&) {
    const auto number = WholeNumber(value);
    const auto rounded = number ? RoundToInt16(*number) : std::nullopt;
    // Reached both by text that is not a number and by a number that gives no 16-bit value; either
    // one fails the parse.
    if (!rounded) throw ParseFault{kFaultGeneral};
    Setup.AUTOKEEPEXTRAFILES = *rounded;
}

const std::vector<KeyRule>& Rules() {
    // Built at the first call and kept for later ones. The colon belongs to each key: without it
    // SETINSTALLEDPATCH would also be found in a SETINSTALLEDPATCHIFEXIST line.
    static const std::vector<KeyRule> rules = {
        {"OPENPROGRAM:", SetOpenFile("OPENPROGRAM:", &SetupSettings::OPENPROGRAM, &SetupSettings::OpenProgramChecked)},
        {"OPENREADME:", SetOpenFile("OPENREADME:", &SetupSettings::OPENREADME, &SetupSettings::OpenReadmeChecked)},
        {"OPENURLINSTALL:", SetOpenUrlInstall},
        {"OPENURLUNINSTALL:", SetText(&SetupSettings::OPENURLUNINSTALL)},
        {"SETINSTALLEDPATCH:", SetText(&SetupSettings::SETINSTALLEDPATCH)},
        {"SETINSTALLEDPATCHIFEXIST:", SetText(&SetupSettings::SETINSTALLEDPATCHIFEXIST)},
        {"KEEPLOGFILE:", SetFlag(&SetupSettings::KEEPLOGFILE)},
        {"SHOWSUCCESSFUL:", SetFlag(&SetupSettings::SHOWSUCCESSFUL)},
        {"REGISTRATIONMODE:", SetNumber(&SetupSettings::REGISTRATIONMODE)},
        {"ALWAYSREGISTER:", SetAlwaysRegister},
        {"AUTOKEEPEXTRAFILES:", SetAutoKeepExtraFiles},
        {"UNINSTDIAG:", SetText(&SetupSettings::UNINSTDIAG)},
        {"REBOOT:", SetNumber(&SetupSettings::REBOOT)},
        {"FORCESHELLUPDATE:", SetFlag(&SetupSettings::FORCESHELLUPDATE)},
        {"ARPICON:", SetText(&SetupSettings::ARPICON)},
        {"UNINSTALLSHELLREFRESH:", SetNumber(&SetupSettings::UNINSTALLSHELLREFRESH)},
        {"NOVIRTUALSTOREPROCESS:", SetFlag(&SetupSettings::NOVIRTUALSTOREPROCESS)},
        {"NOSYSTEMRESTORE:", SetFlag(&SetupSettings::NOSYSTEMRESTORE)},
        {"INSTALLIU:", SetFlag(&SetupSettings::INSTALLIU)},
        {"INSTALLINTERMEDIARY:", SetFlag(&SetupSettings::INSTALLINTERMEDIARY)},
        {"ACLNOAUTORESTORE:", SetFlag(&SetupSettings::ACLNOAUTORESTORE)},
    };
    return rules;
}

}  // namespace

void ReadMiscellaneous() {
    // The item readers append, so old entries have to go before a new parse. Settings that are not
    // reset here keep their former value when no line names them.
    Setup.FileTypes.clear();
    Setup.AccountRights.clear();
    Setup.TaskItems.clear();
    Setup.AclItems.clear();
    Setup.OPENPROGRAM.clear();
    Setup.OPENREADME.clear();
    Setup.INSTALLIU = true;
    Setup.INSTALLINTERMEDIARY = false;
    ReadSection(Block::MISCELLANEOUS, [](int line) {
        const DefinitionLine text(Setup.SettingsLines[line]);
        ApplyKeyRules(Rules(), text);
        if (text.Has("FILETYPEASSOCIATE:")) ReadFileTypeItem(text);
        if (text.Has("MODIFYRIGHTS:")) ReadAccountRightItem(text);
        // The returned closing line makes ReadSection go on below the block. A line that opens a
        // task block is not tested for ACLITEM: any more.
        if (text.Has("TASKSCHEDULERITEM:")) return ReadTaskBlock(line);
        if (text.Has("ACLITEM:")) return ReadAclBlock(line);
        return line;
    });
    // The counts are copies of the list sizes, taken once the whole section is read.
    Setup.FileTypeCount = static_cast<std::int16_t>(Setup.FileTypes.size());
    Setup.AccountRightCount = static_cast<std::int16_t>(Setup.AccountRights.size());
    Setup.TaskItemCount = static_cast<std::int16_t>(Setup.TaskItems.size());
    Setup.AclItemCount = static_cast<std::int16_t>(Setup.AclItems.size());
}

void CheckAclItemsHaveUninstaller() {
    // A patch is exempt, and "Patch" is compared with its case. UninstallerFileName and TYPE must
    // have their final values by now.
    if (Setup.AclItemCount > 0 && Setup.UninstallerFileName.empty() && Setup.TYPE != "Patch")
        EndWithErrorBox(
            "QORMSET.DAT ERROR: You must enable Uninstall Support in order to use ACLITEM (Security "
            "Permissions).");
}

}  // namespace installer
