/*
 * Cuts DELETEVALUE: and SETKEYVALUE: lines into their parts by finding the markers and taking the
 * trimmed text between them. Both functions only read the line and return a new item, or nothing
 * when a required marker is missing.
 */
#include "installer/settings/RegistryStatements.h"

#include "installer/common/VbText.h"
#include "installer/settings/LineCuts.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

std::string ValueNameOf(std::string name) {
    // Compared without regard to case, so "(Default)" also becomes the empty name.
    if (UCase(name) == "(DEFAULT)") name.clear();
    return name;
}

}  // namespace

std::optional<DeleteValueItem> DeleteValueStatement(const DefinitionLine& line) {
    const std::size_t key = EndOfMarker(line, "DELETEVALUE:");
    const std::size_t value = line.Find("<VALUE>", key);
    if (key == kNowhere || value == kNowhere) return std::nullopt;
    // The 7 skips "<VALUE>". In "DELETEVALUE:Software\App<VALUE>Path" the key starts at 12, the
    // marker at 24 and the name at 31.
    return DeleteValueItem{CutTrimmed(line, key, value), ValueNameOf(CutTrimmed(line, value + 7))};
}

std::optional<SetKeyValueItem> SetKeyValueStatement(const DefinitionLine& line) {
    const std::size_t key = EndOfMarker(line, "SETKEYVALUE:");
    if (key == kNowhere) return std::nullopt;
    const std::size_t to = line.Find("<TO>", key);
    const std::size_t value = line.Find("<VALUE>", key);
    if (to == kNowhere || value == kNowhere || value > to) return std::nullopt;

    SetKeyValueItem item;
    item.Key = CutTrimmed(line, key, value);
    item.ValueName = ValueNameOf(CutTrimmed(line, value + 7, to));
    // The optional markers are searched from "<TO>" onward, so the same text inside the key or
    // value name does not count.
    const std::size_t type = line.Find("<TYPE>", to);
    const std::size_t condition = line.Find("<IF>", to);
    const std::size_t usingFile = line.Find("<USING>", to);
    // For "<TO>1<TYPE>dword<IF>x" the data is "1", the type "DWORD" and the condition "x".
    item.Data = CutTrimmed(line, to + 4, NearestMarker(line, {"<TYPE>", "<IF>", "<USING>"}, to + 4));
    item.ValueType = "STRING";
    // A type counts only when it stands before any "<IF>"; otherwise the type stays STRING.
    if (type != kNowhere && (condition == kNowhere || condition > type))
        item.ValueType = UCase(CutTrimmed(line, type + 6, NearestMarker(line, {"<IF>", "<USING>"}, type)));
    // The marker tells a missing condition from one that is present but empty.
    item.Condition = NoValueMarker;
    if (condition != kNowhere)
        item.Condition = CutTrimmed(line, condition + 4, NearestMarker(line, {"<TYPE>", "<USING>"}, condition));
    item.LineNumber = 1;
    if (usingFile != kNowhere) {
        // "<LINENUM>" is looked for only after "<USING>"; without it the line number stays 1.
        const std::size_t lineNumber = line.Find("<LINENUM>", usingFile);
        item.UsingFile = CutTrimmed(line, usingFile + 7, lineNumber);
        if (lineNumber != kNowhere) item.LineNumber = NumberValue(CutText(line, lineNumber + 9));
    }
    item.SourceLine = line.Trimmed();
    return item;
}

}  // namespace installer
