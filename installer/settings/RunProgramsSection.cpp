/*
 * Fills Setup.RunPrograms with one item per non-blank line of the RUNPROGRAMS section. The list is
 * emptied first, so reading the section again does not add its programs twice, and the count is
 * taken from the finished list.
 */
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/InstallListReaders.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/LineCuts.h"

namespace installer {

namespace {

const char* const kUpgraderRefused =
    "Qormset.dat ERROR: It appears that you have the upgrader program running in the <RUNPROGRAMS> section.  "
    "Starting with version 3.0 of Qorm Setup, the upgrader program is NO LONGER USED! See the help file. Qorm Setup "
    "will now end.";

// command[<NOWAIT>]; a single leading backslash goes, a network path keeps both.
RunProgramItem RunProgram(const DefinitionLine& line) {
    // A missing marker makes the second field true. For example, "\tools\a.exe<NOWAIT>" gives the
    // command "tools\a.exe" and false, while "\\server\a.exe" keeps its backslashes and gives
    // true.
    const std::size_t noWait = line.Find("<NOWAIT>");
    RunProgramItem item{CutTrimmed(line, 0, noWait), noWait == kNowhere};
    if (item.CommandLine.starts_with('\\') && !item.CommandLine.starts_with("\\\\")) item.CommandLine.erase(0, 1);
    return item;
}

}  // namespace

void ReadRunProgramsSection() {
    Setup.RunPrograms.clear();
    ReadSection(Block::RUNPROGRAMS, [](int number) {
        const DefinitionLine line(Setup.SettingsLines[number]);
        if (line.Trimmed().empty()) return number;
        if (line.Has("QORMUPGRADER.EXE")) EndWithNotice(kUpgraderRefused, 2);
        AddListEntry(Setup.RunPrograms, RunProgram(line), kMaxRunPrograms);
        return number;
    });
    Setup.RunProgramCount = static_cast<std::int16_t>(Setup.RunPrograms.size());
}

}  // namespace installer
