/*
 * Reads the publisher's name and web addresses from the PUBLISHERINFO block, blanking values left
 * over from the template. Parse calls it in the second pass only.
 */
#include "installer/common/VbText.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

// The definition template's example values mean "not filled in".
void SetPublisher(const std::string& value, const DefinitionLine&) {
    // The whole value must match, in any case, so "My Company Ltd" is kept.
    const std::string upper = UCase(value);
    Setup.PUBLISHER = upper == "SOMEBODY" || upper == "MY COMPANY" ? std::string() : value;
}

KeyAction SetWebAddress(std::string SetupSettings::*field) {
    return [field](const std::string& value, const DefinitionLine&) {
        const std::string lower = LCase(value);
        // Here a match anywhere is enough, so a sample address with a path after the host is
        // blanked too.
        const bool placeholder = Holds(lower, "www.mycompany.com") || Holds(lower, "www.somebody.com");
        Setup.*field = placeholder ? std::string() : value;
    };
}

}  // namespace

void ReadPublisherInfo() {
    const std::vector<KeyRule> rules = {
        {"PUBLISHER:", SetPublisher},
        {"PUBLISHERURL:", SetWebAddress(&SetupSettings::PUBLISHERURL)},
        {"SUPPORTURL:", SetWebAddress(&SetupSettings::SUPPORTURL)},
    };
    // The callback holds the local table by reference, so it may run only while this function is
    // active.
    ReadSection(Block::PUBLISHERINFO, [&rules](int i) {
        ApplyKeyRules(rules, DefinitionLine(Setup.SettingsLines[i]));
        return i;
    });
}

}  // namespace installer
