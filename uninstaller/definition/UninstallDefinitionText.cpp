/*
 * Turns the text of an uninstall definition file into an UninstallDefinition. The text is first
 * split into file entries and remaining lines; section markers are then looked up in the remaining
 * lines only, so line indexes refer to that shortened list. After the checks for damage,
 * ForEachLine walks the sections, and in those with keys ApplyFirstKey picks at most one rule per
 * line, whose action writes straight into the definition. A ParseFault thrown on the way becomes
 * InformationMissing and leaves the definition partly filled.
 */
#include "uninstaller/definition/UninstallDefinitionText.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "installer/common/VbText.h"
#include "installer/settings/DefinitionLine.h"
#include "installer/settings/LineCuts.h"
#include "installer/settings/RegistryStatements.h"
#include "installer/settings/SettingsText.h"

namespace uninstaller {

using installer::DefinitionLine;
using installer::Holds;
using installer::Trim;
using installer::UCase;

// Only UNINSTDIAG is upper-cased here, so word must be passed in capitals.
bool UninstallDefinition::Diag(const char* word) const { return Holds(UCase(UNINSTDIAG), word); }

namespace {

const char* const kEndLine = "*****END OF UNINSTALL DEFINITION FILE";

// The values index kSectionNames, the tags and the found sections, so a new section needs its name
// at the same position in the array below and must stand before kSectionCount.
enum Section { PROGRAMINFO, REGISTRY, MISCELLANEOUS, REMOVEPROGRAMFOLDERS, RUNPROGRAMS, kSectionCount };
constexpr std::array<const char*, kSectionCount> kSectionNames = {"PROGRAMINFO", "REGISTRY", "MISCELLANEOUS",
                                                                  "REMOVEPROGRAMFOLDERS", "RUNPROGRAMS"};

// Line numbers (0-based here) of a section's markers; -1 when missing.
struct SectionLines {
    int start = -1;
    int end = -1;
    [[nodiscard]] bool Closed() const { return start >= 0 && end > start; }
};

struct SplitFile {
    std::vector<std::string> lines;  // every line that is no file entry
    bool filesOpened = false;
    bool filesClosed = false;
};

// Moves the entries into files and hands back the other lines, markers included. An opening marker
// is looked for only outside a list and a closing one only inside, so several lists add up in
// files and a stray closing marker is kept as an ordinary line.
SplitFile SplitOffFileList(std::string_view text, std::vector<std::string>& files) {
    SplitFile split;
    bool inFiles = false;
    for (std::string& raw : installer::SplitLines(text)) {
        const std::string upper = UCase(Trim(raw));
        if (!inFiles && Holds(upper, "<UNINSTALLFILES>")) {
            inFiles = split.filesOpened = true;
        } else if (inFiles && Holds(upper, "</UNINSTALLFILES>")) {
            inFiles = false;
            split.filesClosed = true;
        } else if (inFiles) {
            std::string entry = Trim(raw);
            if (entry.empty()) continue;
            if (entry.back() == '\\') entry += "*.*";
            files.push_back(std::move(entry));
            continue;
        }
        split.lines.push_back(std::move(raw));
    }
    // A later list left open cancels the closed state that an earlier list had set, so the parse
    // counts the file as damaged.
    if (inFiles) split.filesClosed = false;
    return split;
}

struct SectionTags {
    std::string open;   // "<NAME>"
    std::string close;  // "</NAME>"
};

// Made once: building them for every line and section cost most of a read.
const std::array<SectionTags, kSectionCount>& SectionTagsOf() {
    static const std::array<SectionTags, kSectionCount> tags = [] {
        std::array<SectionTags, kSectionCount> made;
        for (int s = 0; s < kSectionCount; ++s)
            made[s] = {std::string("<") + kSectionNames[s] + ">", std::string("</") + kSectionNames[s] + ">"};
        return made;
    }();
    return tags;
}

// Each line is tested against each tag, and a later hit overwrites an earlier one. An opening tag
// cannot match inside a closing one, because the slash stands between "<" and the name.
std::array<SectionLines, kSectionCount> FindSections(const std::vector<std::string>& lines) {
    const auto& tags = SectionTagsOf();
    std::array<SectionLines, kSectionCount> sections;
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
        const std::string upper = UCase(Trim(lines[n]));
        for (int s = 0; s < kSectionCount; ++s) {
            if (Holds(upper, tags[s].open)) sections[s].start = n;
            if (Holds(upper, tags[s].close)) sections[s].end = n;
        }
    }
    return sections;
}

// Blank lines at the end are passed over and the last line with text decides. Other text after the
// end line, or a file without text, gives false, which is how a file cut short is noticed.
bool EndsWithEndLine(const std::vector<std::string>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (!Trim(*it).empty()) return Holds(UCase(Trim(*it)), kEndLine);
    return false;
}

// ---- Keys ------------------------------------------------------------------------------

using KeyAction = std::function<void(const std::string& value, const DefinitionLine& line)>;
// The action gets the text after the key, not yet trimmed at its front, and the whole line for
// statements that are parsed from it.
struct KeyRule {
    const char* key;
    KeyAction action;
};

// The rule whose key comes first in the line acts; none when no key is there.
void ApplyFirstKey(const std::vector<KeyRule>& rules, const DefinitionLine& line) {
    const KeyRule* first = nullptr;
    std::size_t firstAt = std::string::npos;
    for (const KeyRule& rule : rules) {
        const std::size_t at = line.Find(rule.key);
        if (at < firstAt) {
            firstAt = at;
            first = &rule;
        }
    }
    if (first) first->action(line.Trimmed().substr(firstAt + std::string_view(first->key).size()), line);
}

// The actions made here and below hold a reference to their field, so the field must outlive the
// rules. This one keeps blanks that follow the key, while TrimmedText drops them.
KeyAction Text(std::string& field) {
    return [&field](const std::string& value, const DefinitionLine&) { field = value; };
}
KeyAction TrimmedText(std::string& field) {
    return [&field](const std::string& value, const DefinitionLine&) { field = Trim(value); };
}
KeyAction Number(std::int16_t& field) {
    return [&field](const std::string& value, const DefinitionLine&) { field = installer::NumberValue(value); };
}
KeyAction Flag(bool& field) {
    return [&field](const std::string& value, const DefinitionLine&) { field = installer::FlagValue(value); };
}

// The reader returns the last line it used and the walk goes on after it, so it can take in
// several lines by returning a higher number. It must never return less than n, or the same lines
// would be read again without end. A missing or unclosed section is passed over without a fault.
void ForEachLine(const std::vector<std::string>& lines, SectionLines section,
                 const std::function<int(int n, const DefinitionLine& line)>& read) {
    if (!section.Closed()) return;
    for (int n = section.start + 1; n < section.end;) n = read(n, DefinitionLine(lines[n])) + 1;
}

// An absent key keeps its default from UninstallDefinition, for example true for REMPROGFOLDER. A
// TYPE value other than PATCH becomes Application.
void ReadProgramInfo(const std::vector<std::string>& lines, SectionLines section, UninstallDefinition& d) {
    const std::vector<KeyRule> rules = {
        {"NAME:", Text(d.NAME)},
        {"VERSION:",
         [&d](const std::string& value, const DefinitionLine&) {
             d.VERSION = Trim(value).empty() ? std::string() : " " + Trim(value);
         }},
        {"TYPE:", [&d](const std::string& value,
                       const DefinitionLine&) { d.TYPE = UCase(Trim(value)) == "PATCH" ? "Patch" : "Application"; }},
        {"REMPROGFOLDER:", Flag(d.REMPROGFOLDER)},
        {"ADMINREQ:", Flag(d.ADMINREQ)},
        {"ADMREQTHREAD:", Flag(d.ADMREQTHREAD)},
        {"USEDINSTALLMODE:", Number(d.USEDINSTALLMODE)},
        {"64BITMODE:", Number(d.SixtyFourBitMode)},
        {"LOGGEDON_USER_ACCOUNT:", Text(d.LOGGEDON_USER_ACCOUNT)},
    };
    ForEachLine(lines, section, [&rules](int n, const DefinitionLine& line) {
        ApplyFirstKey(rules, line);
        return n;
    });
}

// The audience values are read from the line's text after its tenth character: the
// value when the key opens the line, as the installer writes it. Each test in turn may
// change what the ones before found.
TaskAudience AppliesToValue(const std::string& upper) {
    TaskAudience audience = TaskAudience::Everyone;
    if (Holds(upper, "ALL") || Holds(upper, "0")) audience = TaskAudience::Everyone;
    if (Holds(upper, "NONADMIN") || Holds(upper, "NON-ADMIN") || Holds(upper, "2"))
        audience = TaskAudience::NonAdministrators;
    // NONADMIN contains ADMIN, so without the second condition this test would turn the result of
    // the one above into Administrators.
    if (Holds(upper, "ADMIN") && audience != TaskAudience::NonAdministrators) audience = TaskAudience::Administrators;
    // Comes last and overrides: a 1 anywhere in the text gives Administrators, whatever the tests
    // above found.
    if (Holds(upper, "1")) audience = TaskAudience::Administrators;
    return audience;
}

TaskAudience NaDoWhereValue(const std::string& upper) {
    TaskAudience audience = TaskAudience::Everyone;
    if (Holds(upper, "NONADMIN") || Holds(upper, "NON-ADMIN") || Holds(upper, "2"))
        audience = TaskAudience::NonAdministrators;
    // StartsWith, unlike Holds, does not take NONADMIN for ADMIN, so no check of the earlier
    // result is needed.
    if (installer::StartsWith(upper, "ADMIN")) audience = TaskAudience::Administrators;
    if (Holds(upper, "1")) audience = TaskAudience::Administrators;
    return audience;
}

// The task block from the line after its key to its closing line (or the section's
// end); returns the last line it consumed.
int ReadTaskBlock(const std::vector<std::string>& lines, int keyLine, int sectionEnd, TaskItem& item) {
    int n = keyLine + 1;
    for (; n < sectionEnd; ++n) {
        const DefinitionLine line(lines[n]);
        if (line.Has("/TASKSCHEDULERITEM")) return n;
        item.Text += "\r\n" + line.Trimmed();
        // The ten fits both keys, APPLIESTO: and NADOWHERE:. The size test keeps substr from
        // throwing on a shorter line.
        const std::string tail = line.Upper().size() > 10 ? line.Upper().substr(10) : std::string();
        if (line.Has("APPLIESTO:")) item.AppliesTo = AppliesToValue(tail);
        if (line.Has("NADOWHERE:")) item.NaDoWhere = NaDoWhereValue(tail);
    }
    return n - 1;
}

// In "Users<TYPE>ADD<RIGHT>X" the markers are at 5 and 14, so the account is Users, the change is
// cut from 11 to 14 and the right begins at 21. The caller must have checked that <TYPE> is
// present, as type + 6 relies on it. Without <RIGHT>, Right stays empty.
RightItem RightOf(const std::string& value) {
    const DefinitionLine rest(value);
    RightItem item;
    const std::size_t type = rest.Find("<TYPE>");
    const std::size_t right = rest.Find("<RIGHT>", type);
    item.Account = installer::CutTrimmed(rest, 0, type);
    const std::string change = UCase(installer::CutTrimmed(rest, type + 6, right));
    // Change stays Unknown when neither word occurs, and REM wins when both do.
    if (Holds(change, "ADD")) item.Change = RightChange::Add;
    if (Holds(change, "REM")) item.Change = RightChange::Remove;
    if (right != installer::kNowhere) item.Right = installer::CutTrimmed(rest, right + 7);
    return item;
}

void ReadMiscellaneous(const std::vector<std::string>& lines, SectionLines section, UninstallDefinition& d) {
    int line = 0;  // the line the rules look at, for the task blocks
    int consumed = 0;
    const std::vector<KeyRule> rules = {
        {"LANGUAGE:", Number(d.LANGUAGE)},
        {"AUTOKEEPEXTRAFILES:", Number(d.AUTOKEEPEXTRAFILES)},
        {"UNINSTDIAG:", Text(d.UNINSTDIAG)},
        {"OVFOLDERNUM:", Number(d.OVFOLDERNUM)},
        {"SFBFOLDERNUM:", Number(d.SFBFOLDERNUM)},
        {"ADDEDAUTORUNUNINSTALLTO:", TrimmedText(d.ADDEDAUTORUNUNINSTALLTO)},
        {"UNINSTALLSHELLREFRESH:", Number(d.UNINSTALLSHELLREFRESH)},
        {"NOVIRTUALSTOREPROCESS:", Flag(d.NOVIRTUALSTOREPROCESS)},
        {"OPENURLUNINSTALL:",
         [&d](const std::string& value, const DefinitionLine&) {
             const DefinitionLine rest(value);
             const std::size_t random = rest.Find("<RANDOM>");
             d.OPENURLUNINSTALL = installer::CutTrimmed(rest, 0, random);
             d.OpenUrlChance = 1;
             // The count begins 8 characters after the marker's start, the length of <RANDOM>.
             // Zero and negative counts become 1, which means that no draw is made.
             if (random != installer::kNowhere)
                 d.OpenUrlChance =
                     std::max<std::int32_t>(1, installer::NumberValue(installer::CutText(rest, random + 8)));
         }},
        {"MODIFYRIGHTS:",
         [&d](const std::string& value, const DefinitionLine&) {
             if (Holds(UCase(value), "<TYPE>")) d.Rights.push_back(RightOf(value));
         }},
        {"ACLCUSTOMLINE:",
         [&d](const std::string& value, const DefinitionLine&) {
             const DefinitionLine rest(value);
             const std::size_t impersonated = rest.Find("<IMP>");
             // The installer writes the marker in front of the command.
             std::string arguments = installer::CutTrimmed(rest, 0, impersonated);
             // "<IMP>cmd" has the marker at 0, so the cut before it is empty and the command is
             // taken from 5 on. In "cmd<IMP>" the first cut already holds the command.
             if (arguments.empty() && impersonated != installer::kNowhere)
                 arguments = installer::CutTrimmed(rest, impersonated + 5);
             d.AclLines.push_back({arguments, impersonated != installer::kNowhere});
             if (impersonated != installer::kNowhere) d.AclDoneAsLoggedOnUser = true;
         }},
        {"TASKSCHEDULERITEM:",
         [&](const std::string& value, const DefinitionLine&) {
             TaskItem item;
             item.Kind = Trim(value);
             consumed = ReadTaskBlock(lines, line, section.end, item);
             d.Tasks.push_back(std::move(item));
         }},
    };
    ForEachLine(lines, section, [&](int n, const DefinitionLine& text) {
        // Both must be set before the rules run. Only the task rule changes consumed, to the last
        // line of its block, so that the lines inside the block are not read as statements of the
        // section.
        line = consumed = n;
        ApplyFirstKey(rules, text);
        return consumed;
    });
}

// The key lists take the trimmed value, while the value items are made from the whole line. A line
// for which the statement function returns nothing is dropped without a fault.
void ReadRegistry(const std::vector<std::string>& lines, SectionLines section, UninstallDefinition& d) {
    const std::vector<KeyRule> rules = {
        {"DELETEKEY:", [&d](const std::string& value, const DefinitionLine&) { d.DeleteKeys.push_back(Trim(value)); }},
        {"CREATEKEY:", [&d](const std::string& value, const DefinitionLine&) { d.CreateKeys.push_back(Trim(value)); }},
        {"DELETEVALUE:",
         [&d](const std::string&, const DefinitionLine& line) {
             if (auto item = installer::DeleteValueStatement(line)) d.DeleteValues.push_back(std::move(*item));
         }},
        {"SETKEYVALUE:",
         [&d](const std::string&, const DefinitionLine& line) {
             if (auto item = installer::SetKeyValueStatement(line)) d.SetKeyValues.push_back(std::move(*item));
         }},
    };
    ForEachLine(lines, section, [&rules](int n, const DefinitionLine& line) {
        ApplyFirstKey(rules, line);
        return n;
    });
}

// These two sections have no keys: each line that is not blank is one entry.
void ReadPlainSections(const std::vector<std::string>& lines, const std::array<SectionLines, kSectionCount>& sections,
                       UninstallDefinition& d) {
    ForEachLine(lines, sections[RUNPROGRAMS], [&d](int n, const DefinitionLine& line) {
        if (line.Trimmed().empty()) return n;
        const std::size_t noWait = line.Find("<NOWAIT>");
        // Text after <NOWAIT> is dropped, and the second member is true when the marker is absent.
        d.RunPrograms.push_back({installer::CutTrimmed(line, 0, noWait), noWait == installer::kNowhere});
        return n;
    });
    ForEachLine(lines, sections[REMOVEPROGRAMFOLDERS], [&d](int n, const DefinitionLine& line) {
        if (!line.Trimmed().empty()) d.RemoveProgramFolders.push_back(line.Trimmed());
        return n;
    });
}

}  // namespace

DefinitionFault ParseUninstallDefinition(std::string_view text, UninstallDefinition& definition) {
    // Without this reset a second read would append to the lists of the first, and keys absent
    // from the file would keep their old values.
    definition = {};
    const SplitFile split = SplitOffFileList(text, definition.Files);
    const auto sections = FindSections(split.lines);
    const SectionLines info = sections[PROGRAMINFO];
    // A single PROGRAMINFO marker gets past this test, but then counts as damage below because the
    // section is not closed.
    if (info.start < 0 && info.end < 0) return DefinitionFault::SectionsMissing;
    const bool damaged = (split.filesOpened && !split.filesClosed) || !EndsWithEndLine(split.lines) || !info.Closed();
    if (damaged) return DefinitionFault::InformationMissing;
    // Also catches a file without a file list, which the damage test lets pass because filesOpened
    // is false.
    if (definition.Files.empty()) return DefinitionFault::InformationMissing;
    try {
        ReadProgramInfo(split.lines, info, definition);
        ReadRegistry(split.lines, sections[REGISTRY], definition);
        ReadMiscellaneous(split.lines, sections[MISCELLANEOUS], definition);
        ReadPlainSections(split.lines, sections, definition);
    } catch (const installer::ParseFault&) {
        return DefinitionFault::InformationMissing;
    }
    return DefinitionFault::None;
}

}  // namespace uninstaller
