#include "installer/common/VbText.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

// A block runs from its key line to the line before its end marker; its lines join
// with CR LF, and it replaces the one-line form of the message.
void ReadMessageBlock(Block block, const char* key, std::string SetupSettings::*message) {
    const SectionBound& bound = Setup.Bounds(block);
    if (bound.StartLine == 0 || bound.EndLine == 0 || bound.EndLine <= bound.StartLine) return;
    std::string text;
    const int last = bound.EndLine - 1;
    for (int i = bound.StartLine; i <= last; ++i) {
        const DefinitionLine line(Setup.SettingsLines[i]);
        const auto value = line.Value(key);
        text = value ? *value : text + line.Trimmed();
        if (i != last) text += "\r\n";
    }
    Setup.*message = text;
}

}  // namespace

void ReadMessageBlocks() {
    ReadMessageBlock(Block::MSGONSTARTUP, "MSGONSTARTUP:", &SetupSettings::MSGONSTARTUP);
    ReadMessageBlock(Block::MSGONFOLDERCHANGE, "MSGONFOLDERCHANGE:", &SetupSettings::MSGONFOLDERCHANGE);
    ReadMessageBlock(Block::MSGONSUCCESSEND, "MSGONSUCCESSEND:", &SetupSettings::MSGONSUCCESSEND);
}

void ReadAudioSwitches() {
    const std::vector<KeyRule> rules = {
        {"AUDIOLOOP:", SetFlag(&SetupSettings::AUDIOLOOP)},
        {"AUDIOPLAY:", SetFlag(&SetupSettings::AUDIOPLAY)},
    };
    const LineRange range = ContentLines(Block::MISCELLANEOUS);
    for (int i = range.first; i <= range.last; ++i) ApplyKeyRules(rules, DefinitionLine(Setup.SettingsLines[i]));
}

}  // namespace installer
