/*
 * Fills three uninstall lists in Setup from their sections of the settings lines: files, registry
 * statements and programs to run. Each reader empties its list, walks its section through
 * ReadSection, passes entries to AddListEntry with that list's own maximum, and last stores the
 * list's size in the matching 16-bit count.
 */
#include <array>

#include "installer/settings/InstallListReaders.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/LineCuts.h"

namespace installer {

namespace {

// Every non-empty content line of a section, trimmed.
void ReadLines(Block block, const std::function<void(const DefinitionLine&)>& take) {
    ReadSection(block, [&](int number) {
        const DefinitionLine line(Setup.SettingsLines[number]);
        if (!line.Trimmed().empty()) take(line);
        return number;
    });
}

}  // namespace

void ReadUninstallFilesSection() {
    Setup.UninstallFiles.clear();
    ReadLines(Block::UNINSTALLFILES, [](const DefinitionLine& line) {
        // A recursive entry throws out of the whole read instead of being skipped, so no later
        // line of the section is looked at.
        if (line.Has("<RECURSIVE")) throw ParseFault{kFaultRecursiveUninstallFile};
        AddListEntry(Setup.UninstallFiles, line.Trimmed(), kMaxUninstallFiles);
    });
    Setup.UninstallFileCount = static_cast<std::int16_t>(Setup.UninstallFiles.size());
}

// Each statement found adds the line from its key on; one line can add several.
void ReadUninstallRegistrySection() {
    static constexpr std::array<std::string_view, 4> kStatements = {
        "DELETEKEY:", "SETKEYVALUE:", "DELETEVALUE:", "CREATEKEY:"};
    Setup.UninstallRegistryLines.clear();
    ReadSection(Block::UNINSTALLREGISTRY, [](int number) {
        const DefinitionLine line(Setup.SettingsLines[number]);
        // Entries follow the order of kStatements, not their place in the line: "CREATEKEY:a
        // SETKEYVALUE:b" adds "SETKEYVALUE:b" first and then the whole line. A line with none of
        // the four adds nothing.
        for (const std::string_view statement : kStatements)
            if (const std::size_t at = line.Find(statement); at != kNowhere)
                AddListEntry(Setup.UninstallRegistryLines, CutText(line, at), kMaxUninstallRegistryLines);
        return number;
    });
    Setup.UninstallRegistryCount = static_cast<std::int16_t>(Setup.UninstallRegistryLines.size());
}

void ReadUninstallRunProgramsSection() {
    Setup.UninstallRunPrograms.clear();
    ReadLines(Block::UNINSTALLRUNPROGRAMS, [](const DefinitionLine& line) {
        AddListEntry(Setup.UninstallRunPrograms, line.Trimmed(), kMaxRunPrograms);
    });
    Setup.UninstallRunProgramCount = static_cast<std::int16_t>(Setup.UninstallRunPrograms.size());
}

}  // namespace installer
