/*
 * Carries out the setup definition's registry statements and collects the lines that undo them. A
 * delete or set step normally puts the undo line in the journal, makes the change and, on status
 * 0, adds the line to Setup.UninstallRegistryLines. Results pass through shared globals:
 * RegistryValue holds the last read and RegistryStatus the last change, so the order of calls
 * inside a step matters. EachItem runs the steps and contains their run-time errors.
 * AddFileTypeAssociations only appends statements, so it takes effect only when called before the
 * create and set steps.
 */
#include "installer/run/RegistryItems.h"

#include <algorithm>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/LostInstallRegistry.h"
#include "installer/run/Rollback.h"
#include "installer/run/RunJournal.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

void AddUndoLine(const std::string& line) {
    Setup.UninstallRegistryLines.push_back(line);
    Setup.UninstallRegistryCount = static_cast<std::int16_t>(Setup.UninstallRegistryLines.size());
}

// The undo line of a change, in the journal before the change: on the disk when it
// puts back what was there (false: it could not be, and the change is not made).
bool UndoLineAhead(const std::string& line, Flush flush) {
    // An old value that SetBackLine cannot express yields no line; the change still goes ahead,
    // and AddSetBackLine logs the warning afterwards.
    if (line.empty()) return true;
    // A new key's or value's line lost costs a stray entry after a crash, never the user's.
    return JournalAhead("undo", line, flush) || flush == Flush::No;
}

// What a lost install left goes with the removal and stays through a rollback; its keys
// are levels of several items.
void TakeOverLine(const std::string& line) {
    auto& lines = InstallRecords.CarriedRegistryLines;
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

void LogOutcome(LONG status) {
    LogStep(status == 0 ? std::string(" - Success") : " - Failed (Error #" + std::to_string(status) + ")");
}

// Text that a statement line can carry unchanged: one line, no statement markers.
bool FitsStatement(const std::string& text) {
    if (text.find_first_of("\r\n", 0) != std::string::npos || text.find('\0') != std::string::npos) return false;
    // Markers are sought in upper case, so "<to>" inside old data also rules the line out; it
    // could be taken for the statement's own marker.
    const std::string upper = UCase(text);
    for (const char* marker : {"<VALUE>", "<TO>", "<TYPE>", "<IF>", "<USING>", "<LINENUM>"})
        if (Holds(upper, marker)) return false;
    return true;
}

// Undo lines are only written when they restore exactly what was there; otherwise
// the log says why there is none.
void AddSetBackLine(const std::string& path, const std::string& valueName) {
    // The line is built from RegistryValue as it stands, so callers put the saved old value back
    // there first.
    const std::string line = SetBackLine(path, valueName);
    if (line.empty())
        LogStep(" - WARNING: The previous value cannot be recorded for the uninstall; it will not be restored");
    else
        AddUndoLine(line);
}

// Each item in turn. A run-time error inside an item is passed over as the item's
// failure: logged, and what the item changed before it is taken back. An item records
// its undo lines the moment its change succeeds, before it logs the outcome.
template <class Item, class Step>
void EachItem(const std::vector<Item>& items, Step step) {
    for (const Item& item : items) {
        // Marks where this item's lines begin: with 4 lines before it, an error takes back those
        // from the fifth on. Only VbError is caught; another exception ends the whole list.
        const std::size_t before = Setup.UninstallRegistryLines.size();
        try {
            step(item);
        } catch (const VbError& error) {
            TakeBackRegistryUndoLines(before);
            LogStep(" - Failed (Error #" + std::to_string(error.Number) + ")");
        }
    }
}

std::string CurrentText() {
    return RegistryValue.Type == REG_DWORD ? std::to_string(RegistryValue.Number) : RegistryValue.Text;
}

}  // namespace

RegistryKeyPath SplitRegistryKeyPath(const std::string& path, const RegistryKeyPath& previous) {
    RegistryKeyPath out{previous.Root, previous.RootName, path};
    for (const auto& [name, root] : kRegistryRootNames) {
        // The name is found anywhere in the path and the text before it is dropped.
        // HKEY_CURRENT_USER\Software\X has a 17-character name at 0, so the key starts at 18:
        // Software\X. Without a name the loop changes nothing and the previous root stays.
        const std::size_t at = UCase(out.Key).find(name);
        if (at == std::string::npos) continue;
        out.Root = root;
        out.RootName = name;
        const std::size_t from = at + std::string(name).size() + 1;
        out.Key = from < out.Key.size() ? out.Key.substr(from) : std::string();
        if (root == HKEY_CLASSES_ROOT) Setup.FORCESHELLUPDATE = true;
    }
    return out;
}

std::string SetBackLine(const std::string& path, const std::string& valueName) {
    const std::string head = "SETKEYVALUE:" + path + "<VALUE>" + valueName + "<TO>";
    switch (RegistryValue.Type) {
        case REG_DWORD: return head + std::to_string(RegistryValue.Number) + "<TYPE>DWORD";
        case REG_SZ: return FitsStatement(RegistryValue.Text) ? head + RegistryValue.Text : std::string();
        case REG_EXPAND_SZ: {
            // Restored as REG_EXPAND_SZ only when it holds two "%", as it is written back.
            const bool expands = std::count(RegistryValue.Text.begin(), RegistryValue.Text.end(), '%') >= 2;
            return expands && FitsStatement(RegistryValue.Text) ? head + RegistryValue.Text : std::string();
        }
        default: return {};
    }
}

void AddFileTypeAssociations() {
    const std::string base =
        StartChecks.RunningAsAdmin ? "HKEY_CLASSES_ROOT\\" : "HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\";
    for (const FileTypeItem& type : Setup.FileTypes) {
        const std::string extension = UCase(type.Extension);
        // Extensions containing these are left alone; a new association would change how Windows
        // opens programs and help files.
        if (Holds(extension, "EXE") || Holds(extension, "DLL") || Holds(extension, "COM") || Holds(extension, "CHM"))
            continue;
        // ".abc" gives "fileabc"; without a dot, find returns npos and npos + 1 wraps to 0, so the
        // whole extension is used.
        const std::string progId = "file" + type.Extension.substr(type.Extension.find('.') + 1);
        const std::string command = Holds(type.Program, "%1") ? type.Program : type.Program + " \"%1\"";
        const std::pair<std::string, std::string> statements[] = {{base + type.Extension, progId},
                                                                  {base + progId + "\\shell\\open\\command", command},
                                                                  {base + progId + "\\DefaultIcon", type.Icon}};
        for (const auto& [key, data] : statements) {
            Setup.CreateKeys.push_back(key);
            SetKeyValueItem item;
            item.Key = key;
            item.Data = data;
            item.ValueType = "STRING";
            item.Condition = NoValueMarker;
            item.LineNumber = 1;
            item.SourceLine = key + "<VALUE><TO>" + data;
            Setup.SetKeyValues.push_back(item);
        }
    }
    Setup.CreateKeyCount = static_cast<std::int16_t>(Setup.CreateKeys.size());
    Setup.SetKeyValueCount = static_cast<std::int16_t>(Setup.SetKeyValues.size());
}

void ProcessDeleteValueItems() {
    RegistryKeyPath path;
    EachItem(Setup.DeleteValues, [&](const DeleteValueItem& item) {
        LogStep(" - DELETEVALUE:" + item.Key + "<VALUE>" + item.ValueName);
        path = SplitRegistryKeyPath(item.Key, path);
        ReadRegistryValueImpersonated(path.Root, path.Key, item.ValueName);
        // A value of another type reads as -1: present, though not as a text or number.
        const bool present = RegistryValue.Status == 0 || RegistryValue.Status == -1;
        // The read result is global and may be replaced before the undo line is built, so it is
        // copied here and put back after the deletion.
        const SharedRegistryValue old = RegistryValue;
        // The journal comes first: if the old value's line cannot be stored, the value stays
        // undeleted.
        if (present && !UndoLineAhead(SetBackLine(item.Key, item.ValueName), Flush::Yes)) {
            LogStep(" - Failed (the value's undo line could not be recorded)");
            return;
        }
        DeleteRegistryValue(path.Root, path.Key, item.ValueName);
        const LONG status = RegistryStatus.DeleteValue;
        if (status == 0) {
            RegistryValue = old;
            if (present)
                AddSetBackLine(item.Key, item.ValueName);
            else
                AddUndoLine("SETKEYVALUE:" + item.Key + "<VALUE>" + item.ValueName + "<TO>");
        }
        LogOutcome(status);
    });
}

void ProcessDeleteKeyItems() {
    RegistryKeyPath path;
    EachItem(Setup.DeleteKeys, [&](const std::string& key) {
        LogStep(" - DELETEKEY:" + key);
        path = SplitRegistryKeyPath(key, path);
        // "Software\A\Old" splits into the parent "Software\A" and the name "Old"; a key without a
        // backslash gets an empty parent.
        const std::size_t slash = path.Key.rfind('\\');
        const std::string parent = slash == std::string::npos ? std::string() : path.Key.substr(0, slash);
        const std::string name = slash == std::string::npos ? path.Key : path.Key.substr(slash + 1);
        if (!UndoLineAhead("CREATEKEY:" + key, Flush::Yes)) {
            LogStep(" - Failed (the key's undo line could not be recorded)");
            return;
        }
        DeleteRegistryKey(path.Root, parent, name);
        const LONG status = RegistryStatus.DeleteKey;
        if (status == 0) AddUndoLine("CREATEKEY:" + key);
        LogOutcome(status);
    });
}

void ProcessCreateKeyItems() {
    RegistryKeyPath path;
    EachItem(Setup.CreateKeys, [&](const std::string& key) {
        LogStep(" - CREATEKEY:" + key);
        path = SplitRegistryKeyPath(key, path);
        // Each level gets its own entry: "Software\A\B" gives "Software", "Software\A" and
        // "Software\A\B". The undo lines can then name just the levels that this install added.
        std::vector<std::string> levels;
        for (std::size_t at = path.Key.find('\\'); at != std::string::npos; at = path.Key.find('\\', at + 1))
            levels.push_back(path.Key.substr(0, at));
        levels.push_back(path.Key);
        // With only "Software" present, firstNew is 1. If "Software\A" exists too but was left by
        // a lost install, firstNew is 2 and firstOwn steps back to 1, so levels from 1 on get a
        // delete line and those before it stay.
        std::size_t firstNew = 0;
        while (firstNew < levels.size() && RegKeyExists(path.Root, levels[firstNew])) ++firstNew;
        std::size_t firstOwn = firstNew;
        while (firstOwn > 0 && KeyLeftByLostInstall(path.Root, levels[firstOwn - 1])) --firstOwn;
        // Nothing to create and nothing to take over: no undo line is added, so the uninstall is
        // not told to delete a key that was there before.
        if (firstNew == levels.size() && firstOwn == firstNew) {
            LogStep(" - Failed (key already exists)");
            return;
        }
        if (firstNew < levels.size()) CreateRegistryKey(path.Key, path.Root);
        // RegistryStatus.Create can still hold an earlier result when nothing was created, so a
        // pure takeover is given 0 itself.
        const LONG status = firstNew < levels.size() ? RegistryStatus.Create : 0;
        if (status == 0)
            for (std::size_t i = firstOwn; i < levels.size(); ++i) {
                const std::string line = "DELETEKEY:" + path.RootName + "\\" + levels[i];
                if (i < firstNew)
                    TakeOverLine(line);
                else
                    AddUndoLine(line);
            }
        if (firstOwn < firstNew) LogStep(" - Keys left by the earlier install of this program taken over");
        LogOutcome(status);
    });
}

void ProcessSetKeyValueItems() {
    RegistryKeyPath path;
    // Like the path's root, the kind outlives the item: an unknown ValueType uses the kind of the
    // item before, and with REG_NONE nothing is written.
    DWORD kind = REG_NONE;
    EachItem(Setup.SetKeyValues, [&](const SetKeyValueItem& item) {
        LogStep(" - " + item.SourceLine);
        path = SplitRegistryKeyPath(item.Key, path);
        std::string condition = item.Condition;
        long long conditionNumber = 0;
        if (item.ValueType == "STRING") {
            kind = REG_SZ;
        } else if (item.ValueType == "DWORD") {
            kind = REG_DWORD;
            const std::string upper = UCase(condition);
            // A DWORD condition that is not one of the markers is compared as a number; "5"
            // becomes conditionNumber 5, and the emptied text falls through to the comparison
            // below.
            if (upper != "<EXIST>" && upper != "<NOTEXIST>" && condition != NoValueMarker) {
                conditionNumber = static_cast<long long>(Val(condition));
                condition.clear();
            }
        }
        const std::string data = DataOfItem(item);

        // Preset so that an item whose condition fails ends with status -1: it is logged as failed
        // and leaves no undo line, instead of inheriting the last write's success.
        RegistryStatus.Set = -1;
        ReadRegistryValueImpersonated(path.Root, path.Key, item.ValueName);
        // A value of another type does not meet "<EXIST>" but must still count as present, or its
        // undo line would be a DELETEVALUE.
        const bool existed = RegistryValue.Status == 0;
        const bool present = existed || RegistryValue.Status == -1;  // -1: a value of another type
        const SharedRegistryValue old = RegistryValue;
        const bool lostInstalls = ValueLeftByLostInstall(path.Root, path.Key, kind, data);

        bool ignoreCase = false;
        const std::size_t macro = UCase(condition).find("<UPGRADEPATH>");
        if (macro != std::string::npos && !RunState.OldVersionFolder.empty()) {
            // 13 is the length of "<UPGRADEPATH>": with the old folder C:\Old, "<UPGRADEPATH>\bin"
            // becomes C:\Old\bin. Windows paths ignore case, so the comparison does too. Without
            // an old version the marker stays as literal text.
            condition = condition.substr(0, macro) + RunState.OldVersionFolder + condition.substr(macro + 13);
            ignoreCase = true;
        }
        const std::string upperCondition = UCase(condition);
        bool write = false;
        if (kind == REG_NONE) {
            write = false;
        } else if (condition == NoValueMarker) {
            write = true;
        } else if (!existed) {
            // A missing value is written only for "<NOTEXIST>"; the conditions left at this point
            // need something to compare with.
            write = upperCondition == "<NOTEXIST>";
        } else if (upperCondition == "<EXIST>") {
            write = true;
        } else if (upperCondition != "<NOTEXIST>") {
            const std::string current = CurrentText();
            if (kind == REG_SZ)
                write = ignoreCase ? Holds(UCase(current), upperCondition) : Holds(current, condition);
            else
                write = (RegistryValue.Type == REG_DWORD &&
                         static_cast<long long>(RegistryValue.Number) == conditionNumber) ||
                        Holds(current, std::to_string(conditionNumber));
        }
        if (write && !lostInstalls) {
            const std::string undo = present ? SetBackLine(item.Key, item.ValueName)
                                             : "DELETEVALUE:" + item.Key + "<VALUE>" + item.ValueName;
            // A failed journal write for an existing value cancels the change, and the status
            // stays -1.
            write = UndoLineAhead(undo, present ? Flush::Yes : Flush::No);
        }
        if (write) SetRegistryValue(path.Root, path.Key, item.ValueName, data, DwordOfData(data), kind);
        const LONG status = RegistryStatus.Set;
        if (status == 0) {
            RegistryValue = old;
            const std::string deleteLine = "DELETEVALUE:" + item.Key + "<VALUE>" + item.ValueName;
            // What a lost install wrote is not the user's data, so its undo deletes the value
            // instead of setting it back.
            if (lostInstalls)
                TakeOverLine(deleteLine);
            else if (present)
                AddSetBackLine(item.Key, item.ValueName);
            else
                AddUndoLine(deleteLine);
        }
        LogOutcome(status);
    });
}

}  // namespace installer
