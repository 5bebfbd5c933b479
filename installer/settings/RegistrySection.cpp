/*
 * Collects the REGISTRY block into four lists in Setup: keys to create, keys to delete, values to
 * delete and values to set. The value statements are taken apart by the shared statement parsers,
 * and all entries go through AddListEntry with the same limit. The lists are emptied before
 * reading, and the counts are set once the whole block has been read.
 */
#include "installer/common/VbText.h"
#include "installer/settings/InstallListReaders.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/LineCuts.h"
#include "installer/settings/RegistryStatements.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/Notices.h"

namespace installer {

namespace {

const char* const kIncompleteStatement =
    "Install Error: One of the registry statements does not have a <VALUE> statement or does not have a <TO> "
    "statement. Both of these are required. If you want to set the value data of a value to nothing, then leave the "
    "text after the <TO> statement blank. Installation will now continue.";

// A faulty statement is reported and skipped; the install goes on without it.
void ReadSetKeyValue(const DefinitionLine& line) {
    // An empty result means the statement lacks a marker or has them in the wrong order; otherwise
    // the item is moved into the list.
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
        // An incomplete DELETEVALUE: gives no item and is passed over without a notice.
        if (auto item = DeleteValueStatement(line))
            AddListEntry(Setup.DeleteValues, std::move(*item), kMaxRegistryItems);
        // Tested first because the parser also returns nothing for a line without this statement,
        // which would otherwise bring up the notice.
        if (line.Has("SETKEYVALUE:")) ReadSetKeyValue(line);
        return number;
    });
    // The counts mirror the list sizes, so they must be set after the last entry is added.
    Setup.CreateKeyCount = static_cast<std::int16_t>(Setup.CreateKeys.size());
    Setup.DeleteKeyCount = static_cast<std::int16_t>(Setup.DeleteKeys.size());
    Setup.DeleteValueCount = static_cast<std::int16_t>(Setup.DeleteValues.size());
    Setup.SetKeyValueCount = static_cast<std::int16_t>(Setup.SetKeyValues.size());
}

}  // namespace installer
