/*
 * Reads one custom prerequisite block of the setup definition into a record and adds that record
 * to Setup.CustomPrerequisites. ReadCustomPrerequisiteBlock finds the closing line, then walks the
 * lines between while a gate, driven by the IFCONDITION lines, decides which of them count. Each
 * line let through goes to ReadFields, which tries every key on it. A full list raises a
 * ParseFault, whereas a block that is not closed ends the installer.
 */
#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/IsOsInList.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

constexpr int kMaxBlockLines = 100;

void AddEntry(std::vector<std::string>& list, const std::string& value) {
    if (list.size() >= static_cast<std::size_t>(kMaxCustomEntries)) throw ParseFault{kFaultGeneral};
    list.push_back(value);
}

// key path[<VALUE>name[<TYPE>type][<IF>condition]]; each part runs to the next marker.
void AddRegistryItem(CustomPrerequisite& record, const std::string& value) {
    if (record.RegistryKey.size() >= static_cast<std::size_t>(kMaxCustomEntries)) throw ParseFault{kFaultGeneral};
    const std::string upper = UCase(value);
    const auto valueAt = upper.find("<VALUE>");
    std::string key = value;
    // Without "<VALUE>" the whole text is the key; "<TYPE>" and "<IF>" are then not looked for.
    std::string name = NoValueMarker;
    std::string type;
    std::string condition;
    if (valueAt != std::string::npos) {
        key = value.substr(0, valueAt);
        type = "STRING";
        condition = NoValueMarker;
        const auto typeAt = upper.find("<TYPE>", valueAt);
        const auto ifAt = upper.find("<IF>", valueAt);
        // Returns the nearest of the two markers at or after from, or the end of the text, so
        // "<TYPE>" and "<IF>" may come in either order. In "HKLM\Soft<VALUE>Ver<TYPE>DWORD<IF>=1"
        // the name starts at 16 and ends at 19, the type runs from 25 to 30, and the condition
        // starts at 34.
        const auto partEnd = [&](std::size_t from) {
            std::size_t end = value.size();
            for (auto at : {typeAt, ifAt})
                if (at != std::string::npos && at >= from && at < end) end = at;
            return end;
        };
        const std::size_t nameFrom = valueAt + 7;
        name = value.substr(nameFrom, partEnd(nameFrom) - nameFrom);
        if (typeAt != std::string::npos) type = value.substr(typeAt + 6, partEnd(typeAt + 6) - (typeAt + 6));
        if (ifAt != std::string::npos) condition = value.substr(ifAt + 4, partEnd(ifAt + 4) - (ifAt + 4));
        // "(DEFAULT)", in any case, is stored as an empty name.
        if (UCase(name) == "(DEFAULT)") name.clear();
    }
    record.RegistryKey.push_back(key);
    record.RegistryValueName.push_back(name);
    record.RegistryValueType.push_back(type);
    record.RegistryCondition.push_back(condition);
}

// The IFCONDITION list without its "OS-" prefixes: OS-XP, OS-VISTA gives XP,VISTA.
std::string ConditionList(const std::string& text) {
    std::string joined;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find("OS-", from);
        // For "OS-XP, OS-VISTA" the pieces are an empty one, "XP, " and "VISTA". Trimming each
        // drops the blank after the comma, while the comma stays as separator. On the last piece
        // at is npos, which makes substr take the rest.
        joined += Trim(std::string_view(text).substr(from, at == std::string::npos ? at : at - from));
        if (at == std::string::npos) return joined;
        from = at + 3;
    }
}

// The keys are not exclusive: every test runs on every line. A repeated list key adds an entry, a
// repeated single key overwrites the earlier value.
void ReadFields(CustomPrerequisite& record, std::string& runFile64, const DefinitionLine& line) {
    using Number = std::int16_t CustomPrerequisite::*;
    using Text = std::string CustomPrerequisite::*;
    using Flag = bool CustomPrerequisite::*;
    if (auto v = line.ValueAtStart("REQUIRES:")) AddEntry(record.REQUIRES, *v);
    // Must stand at the start of the line, because "RUNFILE:" and "IUFILE:" also end in "FILE:"
    // and would otherwise land in this list.
    if (auto v = line.ValueAtStart("FILE:")) AddEntry(record.FILE, *v);
    if (auto v = line.ValueAtStart("RUNCHECKEXE:")) AddEntry(record.RUNCHECKEXE, *v);
    if (auto v = line.Value("REGISTRY:")) AddRegistryItem(record, *v);
    const std::pair<const char*, Number> numbers[] = {
        {"MODETOUSE:", &CustomPrerequisite::MODETOUSE},       {"SPECIALFLAG:", &CustomPrerequisite::SPECIALFLAG},
        {"REGISTRYVIEW:", &CustomPrerequisite::REGISTRYVIEW}, {"SYSFOLDERMODE:", &CustomPrerequisite::SYSFOLDERMODE},
        {"ACTIONTOTAKE:", &CustomPrerequisite::ACTIONTOTAKE},
    };
    for (const auto& [key, field] : numbers)
        if (auto v = line.Value(key)) record.*field = NumberValue(*v);
    const std::pair<const char*, Flag> flags[] = {
        {"IULONGERWAIT:", &CustomPrerequisite::IULONGERWAIT},
        {"RUNFILENOW:", &CustomPrerequisite::RUNFILENOW},
    };
    for (const auto& [key, field] : flags)
        if (auto v = line.Value(key)) record.*field = FlagValue(*v);
    const std::pair<const char*, Text> texts[] = {
        {"NOINSTALLOS:", &CustomPrerequisite::NOINSTALLOS}, {"IUNAME:", &CustomPrerequisite::IUNAME},
        {"IUNAME64:", &CustomPrerequisite::IUNAME64},       {"IUFILE:", &CustomPrerequisite::IUFILE},
        {"WEBPAGE:", &CustomPrerequisite::WEBPAGE},         {"WEBPAGE64:", &CustomPrerequisite::WEBPAGE64},
        {"RUNFILE:", &CustomPrerequisite::RUNFILE},
    };
    for (const auto& [key, field] : texts)
        if (auto v = line.Value(key)) record.*field = *v;
    // Kept apart from RUNFILE so that the order of the two keys in the block does not matter; the
    // caller lets it win after the last line.
    if (auto v = line.Value("RUNFILE64:"); v && OsInfo.Is64BitWindows) runFile64 = *v;
}

}  // namespace

// openLine is the index of the opening line in Setup.SettingsLines; the result is the index of the
// closing line. The record is added only after the whole block has been read, so a ParseFault on
// the way leaves no partial record behind.
int ReadCustomPrerequisiteBlock(int openLine) {
    if (Setup.CustomPrerequisites.size() >= static_cast<std::size_t>(kMaxCustomPrerequisites))
        throw ParseFault{kFaultGeneral};
    const auto closing = FindBlockEnd(openLine, "/CUSTOMPREREQUISITE", kMaxBlockLines);
    if (!closing)
        EndWithErrorBox(
            "QORMSET.DAT ERROR: You are missing a closing /CUSTOMPREREQUISITE line in the "
            "<PREREQUISITES> section.");

    CustomPrerequisite record;
    record.Name = DefinitionLine(Setup.SettingsLines[openLine]).Value("CUSTOMPREREQUISITE:").value_or("");
    std::string runFile64;
    bool gateOpen = true;
    for (int i = openLine + 1; i < *closing; ++i) {
        const DefinitionLine line(Setup.SettingsLines[i]);
        if (line.Begins("IFCONDITION:")) {
            // 12 is the length of "IFCONDITION:".
            const std::string list = ConditionList(line.Upper().substr(12));
            // A list that matches does not open the gate, it merely leaves it as it is. Once shut,
            // the gate stays shut until a line with "/IFCONDITION", even if another condition in
            // between matches.
            if (!list.empty() && !IsOsInList(list)) gateOpen = false;
        }
        if (line.Has("/IFCONDITION")) gateOpen = true;
        if (gateOpen) ReadFields(record, runFile64, line);
    }
    if (!runFile64.empty()) record.RUNFILE = runFile64;
    Setup.CustomPrerequisites.push_back(std::move(record));
    return *closing;
}

}  // namespace installer
