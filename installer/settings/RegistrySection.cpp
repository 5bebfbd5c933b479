#include "installer/common/VbText.h"
#include "installer/settings/InstallListReaders.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/LineCuts.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/Notices.h"

namespace installer {

namespace {

const char* const kIncompleteStatement =
    "Install Error: One of the registry statements does not have a <VALUE> statement or does not have a <TO> "
    "statement. Both of these are required. If you want to set the value data of a value to nothing, then leave the "
    "text after the <TO> statement blank. Installation will now continue.";

std::string ValueNameOf(std::string name) {
    if (UCase(name) == "(DEFAULT)") name.clear();
    return name;
}

// key<VALUE>name; without "<VALUE>" the line names nothing to delete.
void ReadDeleteValue(const DefinitionLine& line) {
    const std::size_t key = EndOfMarker(line, "DELETEVALUE:");
    const std::size_t value = line.Find("<VALUE>", key);
    if (value == kNowhere) return;
    AddListEntry(Setup.DeleteValues,
                 DeleteValueItem{CutTrimmed(line, key, value), ValueNameOf(CutTrimmed(line, value + 7))},
                 kMaxRegistryItems);
}

// key<VALUE>name<TO>data[<TYPE>type][<IF>condition][<USING>file[<LINENUM>n]]. Each
// optional part ends where the next of the later markers begins.
std::optional<SetKeyValueItem> SetKeyValueStatement(const DefinitionLine& line) {
    const std::size_t key = EndOfMarker(line, "SETKEYVALUE:");
    const std::size_t to = line.Find("<TO>", key);
    const std::size_t value = line.Find("<VALUE>", key);
    if (to == kNowhere || value == kNowhere || value > to) return std::nullopt;

    SetKeyValueItem item;
    item.Key = CutTrimmed(line, key, value);
    item.ValueName = ValueNameOf(CutTrimmed(line, value + 7, to));
    const std::size_t type = line.Find("<TYPE>", to);
    const std::size_t condition = line.Find("<IF>", to);
    const std::size_t usingFile = line.Find("<USING>", to);
    item.Data = CutTrimmed(line, to + 4, NearestMarker(line, {"<TYPE>", "<IF>", "<USING>"}, to + 4));
    item.ValueType = "STRING";
    if (type != kNowhere && (condition == kNowhere || condition > type))
        item.ValueType = UCase(CutTrimmed(line, type + 6, NearestMarker(line, {"<IF>", "<USING>"}, type)));
    item.Condition = NoValueMarker;
    if (condition != kNowhere)
        item.Condition = CutTrimmed(line, condition + 4, NearestMarker(line, {"<TYPE>", "<USING>"}, condition));
    if (usingFile != kNowhere) {
        const std::size_t lineNumber = line.Find("<LINENUM>", usingFile);
        item.UsingFile = CutTrimmed(line, usingFile + 7, lineNumber);
        item.LineNumber = lineNumber == kNowhere ? 1 : NumberValue(CutText(line, lineNumber + 9));
    }
    item.SourceLine = line.Trimmed();
    return item;
}

// A faulty statement is reported and skipped; the install goes on without it.
void ReadSetKeyValue(const DefinitionLine& line) {
    if (auto item = SetKeyValueStatement(line)) {
        AddListEntry(Setup.SetKeyValues, std::move(*item), kMaxRegistryItems);
        return;
    }
    Install.TheCaptionLine = kIncompleteStatement;
    ShowNotice(Install.TheCaptionLine);
}

}  // namespace

// Each statement is looked for on its own, so one line can make two entries.
void ReadRegistrySection() {
    Setup.CreateKeys.clear();
    Setup.DeleteKeys.clear();
    Setup.DeleteValues.clear();
    Setup.SetKeyValues.clear();
    ReadSection(Block::REGISTRY, [](int number) {
        const DefinitionLine line(Setup.SettingsLines[number]);
        if (auto v = line.Value("CREATEKEY:")) AddListEntry(Setup.CreateKeys, Trim(*v), kMaxRegistryItems);
        if (auto v = line.Value("DELETEKEY:")) AddListEntry(Setup.DeleteKeys, Trim(*v), kMaxRegistryItems);
        if (line.Has("DELETEVALUE:")) ReadDeleteValue(line);
        if (line.Has("SETKEYVALUE:")) ReadSetKeyValue(line);
        return number;
    });
    Setup.CreateKeyCount = static_cast<std::int16_t>(Setup.CreateKeys.size());
    Setup.DeleteKeyCount = static_cast<std::int16_t>(Setup.DeleteKeys.size());
    Setup.DeleteValueCount = static_cast<std::int16_t>(Setup.DeleteValues.size());
    Setup.SetKeyValueCount = static_cast<std::int16_t>(Setup.SetKeyValues.size());
}

}  // namespace installer
