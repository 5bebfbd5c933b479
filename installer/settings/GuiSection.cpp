/*
 * Reads the GUI section into Setup by means of a table of key rules, each pairing a key with the
 * action that stores its value. ReadGui builds the table for the pass it is called for and applies
 * it to the section's lines one by one. Keys that only need a flag, number or text use the shared
 * rule makers; wizard type, images, language and animation have actions of their own here.
 */
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"
#include "installer/common/InstallFormState.h"

namespace installer {

namespace {

// The variants 4, 5 and 6 are stored as WIZARD3 plus a flag: "wizard5" sets Wizard5Variant and
// leaves GUITYPE at "WIZARD3". Code that has to tell them from a plain WIZARD3 must look at the
// flags. The flags are tested before the type is rewritten, as the original word is lost
// afterwards.
void SetGuiType(const std::string& value, const DefinitionLine&) {
    std::string type = UCase(value);
    if (type == "WIZARD") type = "WIZARD1";
    if (type == "WIZARD4") Setup.Wizard4Variant = true;
    if (type == "WIZARD5") Setup.Wizard5Variant = true;
    if (type == "WIZARD6") Setup.Wizard6Variant = true;
    if (type == "WIZARD4" || type == "WIZARD5" || type == "WIZARD6") type = "WIZARD3";
    Setup.GUITYPE = type;
}

// Makes an action bound to one path field of Setup. The value is taken relative to the setup
// folder with or without a leading backslash: "logo.bmp" and "\logo.bmp" both become that folder
// followed by "\LOGO.BMP".
KeyAction SetImage(std::string SetupSettings::*field) {
    return [field](const std::string& value, const DefinitionLine&) {
        const std::string text = UCase(value);
        Setup.*field = Install.InitCurrentDir + (StartsWith(Trim(text), "\\") ? "" : "\\") + text;
    };
}

void SetLanguage(const std::string& value, const DefinitionLine&) {
    static const std::pair<const char*, std::int16_t> languages[] = {
        {"CHOOSE", 999},      {"ENGLISH", 1},       {"FRENCH", 2},    {"SPANISH", 3},  {"GERMAN", 4},
        {"ITALIAN", 5},       {"DUTCH", 6},         {"PORTUGESE", 7}, {"JAPANESE", 8}, {"KOREAN", 9},
        {"CHINESE-TRAD", 10}, {"CHINESE-SIMP", 11}, {"RUSSIAN", 12},
    };
    const std::string word = UCase(value);
    // A word that is not in the table leaves USELANGUAGE as it was.
    for (const auto& [name, number] : languages)
        if (word == name) Setup.USELANGUAGE = number;
}

void SetAnimation(const std::string& value, const DefinitionLine&) {
    // The key says whether to show, the field whether to suppress, so the test is inverted: "1"
    // gives AnimationOff false, "0" gives true. Where animation is unavailable the key is ignored.
    if (!Globals.AnimationUnavailable) Setup.AnimationOff = Val(value) != 1.0;
}

// GUITYPE is taken in the first pass only and SHOWABOUTBUTTON in the second only. The other keys
// are in both tables, so the second pass stores their values again.
std::vector<KeyRule> GuiRules(bool secondPass) {
    std::vector<KeyRule> rules;
    if (!secondPass) rules.push_back({"GUITYPE:", SetGuiType});
    rules.push_back({"WIZARDLEFTIMAGE:", SetImage(&SetupSettings::WIZARDLEFTIMAGE)});
    rules.push_back({"WIZARDSMALLIMAGE:", SetImage(&SetupSettings::WIZARDSMALLIMAGE)});
    if (secondPass) rules.push_back({"SHOWABOUTBUTTON:", SetFlag(&SetupSettings::SHOWABOUTBUTTON)});
    const std::vector<KeyRule> common = {
        {"PROGRAMSCHECKVISIBLE:", SetFlag(&SetupSettings::PROGRAMSCHECKVISIBLE)},
        {"PROGRAMSCHECKVALUE:", SetFlag(&SetupSettings::PROGRAMSCHECKVALUE)},
        {"DESKTOPCHECKVISIBLE:", SetFlag(&SetupSettings::DESKTOPCHECKVISIBLE)},
        {"DESKTOPCHECKVALUE:", SetFlag(&SetupSettings::DESKTOPCHECKVALUE)},
        {"STARTMENUCHECKVISIBLE:", SetFlag(&SetupSettings::STARTMENUCHECKVISIBLE)},
        {"STARTMENUCHECKVALUE:", SetFlag(&SetupSettings::STARTMENUCHECKVALUE)},
        {"SHOWLINKCHANGEOPTION:", SetFlag(&SetupSettings::SHOWLINKCHANGEOPTION)},
        {"SHOWWELCOME:", SetFlag(&SetupSettings::SHOWWELCOME)},
        {"WELCOMEVERSION:", SetFlag(&SetupSettings::WELCOMEVERSION)},
        {"HIRESOLUTIONSCALE:", SetNumber(&SetupSettings::HIRESOLUTIONSCALE)},
        {"USELANGUAGE:", SetLanguage},
        {"SHOWANIMATION:", SetAnimation},
        {"SHOWPROGRESSBAR:", SetFlag(&SetupSettings::SHOWPROGRESSBAR)},
        {"FORCEOLDPROGRESSBAR:", SetFlag(&SetupSettings::FORCEOLDPROGRESSBAR)},
        {"SHOWTASKPROGRESSBAR:", SetFlag(&SetupSettings::SHOWTASKPROGRESSBAR)},
        {"DISABLELANGUAGE:", SetText(&SetupSettings::DISABLELANGUAGE)},
        {"MSGONSTARTUP:", SetText(&SetupSettings::MSGONSTARTUP)},
        {"MSGONFOLDERCHANGE:", SetText(&SetupSettings::MSGONFOLDERCHANGE)},
        {"MSGONSUCCESSEND:", SetText(&SetupSettings::MSGONSUCCESSEND)},
    };
    rules.insert(rules.end(), common.begin(), common.end());
    return rules;
}

}  // namespace

void ReadGui(bool secondPass) {
    const std::vector<KeyRule> rules = GuiRules(secondPass);
    ReadSection(Block::GUI, [&rules](int line) {
        ApplyKeyRules(rules, DefinitionLine(Setup.SettingsLines[line]));
        return line;
    });
}

}  // namespace installer
