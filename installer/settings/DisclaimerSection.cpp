/*
 * Rebuilds the disclaimer settings from the DISCLAIMER lines of the setup definition. A line goes
 * one of three ways: a language word before "<USE>" names the file for that language's slot,
 * "DISCLAIMERTYPE:" sets the type, and any other line is added to the disclaimer text. Text and
 * type are reset first, so a definition without these lines leaves an empty text and type -1.
 */
#include "installer/common/VbText.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

int DisclaimerSlot(const std::string& language) {
    static const std::pair<const char*, int> slots[] = {
        {"DEFAULT", 29},      {"ENGLISH", 1},       {"FRENCH", 2},    {"SPANISH", 3},  {"GERMAN", 4},
        {"ITALIAN", 5},       {"DUTCH", 6},         {"PORTUGESE", 7}, {"JAPANESE", 8}, {"KOREAN", 9},
        {"CHINESE-TRAD", 10}, {"CHINESE-SIMP", 11}, {"RUSSIAN", 12},
    };
    for (const auto& [name, slot] : slots)
        if (language == name) return slot;
    return 0;
}

}  // namespace

void ReadDisclaimer() {
    Setup.DisclaimerText.clear();
    Setup.DISCLAIMERTYPE = -1;
    ReadSection(Block::DISCLAIMER, [](int i) {
        const DefinitionLine line(Setup.SettingsLines[i]);
        const auto use = line.Find("<USE>");
        if (use != std::string::npos) {
            // Slot 0 stands for an unknown word, so such a line is dropped and does not end up in
            // the text. The 5 is the length of "<USE>".
            if (const int slot = DisclaimerSlot(line.Upper().substr(0, use)))
                Setup.DisclaimerFiles[slot] = line.Trimmed().substr(use + 5);
        } else if (auto v = line.Value("DISCLAIMERTYPE:")) {
            Setup.DISCLAIMERTYPE = NumberValue(*v);
        } else {
            Setup.DisclaimerText += line.Trimmed() + "\r\n";
        }
        return i;
    });
}

}  // namespace installer
