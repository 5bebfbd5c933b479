// The rollback's registry step: the undo lines the run recorded, carried out from the
// last to the first, so that a value changed twice ends as it was before the first
// change and a key goes after the values set in it.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbError.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/RegistryUndo.h"
#include "installer/run/Rollback.h"
#include "installer/run/RollbackSteps.h"
#include "installer/run/UninstallEntry.h"
#include "installer/settings/DefinitionLine.h"
#include "installer/settings/RegistryStatements.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

namespace {

enum class UndoKind { CreateKey, DeleteKey, DeleteValue, SetValue, kCount };

struct Keyword {
    const char* text;
    UndoKind kind;
};

constexpr Keyword kKeywords[] = {{"CREATEKEY:", UndoKind::CreateKey},
                                 {"DELETEKEY:", UndoKind::DeleteKey},
                                 {"DELETEVALUE:", UndoKind::DeleteValue},
                                 {"SETKEYVALUE:", UndoKind::SetValue}};

struct UndoStatement {
    UndoKind kind = UndoKind::CreateKey;
    UndoKey key;
    std::string valueName;
    std::optional<SetKeyValueItem> setValue;
};

// The keyword that comes first in the line decides its kind, as the uninstaller reads it.
std::optional<UndoKind> KindOf(const DefinitionLine& line) {
    std::optional<UndoKind> kind;
    std::size_t first = std::string::npos;
    for (const Keyword& keyword : kKeywords) {
        const std::size_t at = line.Find(keyword.text);
        if (at < first) {
            first = at;
            kind = keyword.kind;
        }
    }
    return kind;
}

// The lines read in their order, so that a key path without a root takes the root of
// the line of its kind before it, as in the definition file.
std::vector<UndoStatement> ReadStatements(const std::vector<std::string>& lines) {
    std::vector<UndoStatement> statements;
    HKEY roots[static_cast<int>(UndoKind::kCount)] = {HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE,
                                                      HKEY_LOCAL_MACHINE};
    bool classesRoot = false;
    for (const std::string& text : lines) {
        const DefinitionLine line(text);
        const std::optional<UndoKind> kind = KindOf(line);
        if (!kind) continue;
        UndoStatement statement;
        statement.kind = *kind;
        if (*kind == UndoKind::CreateKey || *kind == UndoKind::DeleteKey) {
            statement.key.Path = Trim(*line.Value(*kind == UndoKind::CreateKey ? "CREATEKEY:" : "DELETEKEY:"));
        } else if (*kind == UndoKind::DeleteValue) {
            const std::optional<DeleteValueItem> item = DeleteValueStatement(line);
            if (!item) continue;
            statement.key.Path = item->Key;
            statement.valueName = item->ValueName;
        } else {
            statement.setValue = SetKeyValueStatement(line);
            if (!statement.setValue) continue;
            statement.key.Path = statement.setValue->Key;
        }
        HKEY& root = roots[static_cast<int>(*kind)];
        root = TakeUndoRoot(statement.key.Path, root, classesRoot);
        statement.key.Root = root;
        statements.push_back(std::move(statement));
    }
    return statements;
}

const UndoRegistryHelpers& InstallerRegistryHelpers() {
    static const UndoRegistryHelpers helpers{
        &RegValueExists,      [](HKEY root, const std::string& key) { CreateRegistryKey(key, root); },
        &DeleteRegistryValue, &DeleteRegistryKey,
        &SetRegistryValue,
    };
    return helpers;
}

// The uninstall entry was written in the install's view, the registry items in theirs.
void DeleteKey(const UndoKey& key) {
    const auto [parent, subkey] = SplitSubkey(key.Path);
    const bool entry = UCase(parent) == kUninstallKey;
    if (entry) SelectRegistryAccess(Setup.INSTALLAS64BIT);
    DeleteRegistryKey(key.Root, parent, subkey);
    if (entry) SelectRegistryItemAccess(Setup.INSTALLAS64BIT, Setup.PROCESSREGISTRYAS64BIT);
}

void CarryOut(const UndoStatement& statement) {
    switch (statement.kind) {
        case UndoKind::CreateKey: CreateRegistryKey(statement.key.Path, statement.key.Root); break;
        case UndoKind::DeleteKey: DeleteKey(statement.key); break;
        case UndoKind::DeleteValue:
            DeleteRegistryValue(statement.key.Root, statement.key.Path, statement.valueName);
            break;
        case UndoKind::SetValue: {
            DWORD kind = REG_NONE;
            SetValueBack(InstallerRegistryHelpers(), statement.key.Root, statement.key.Path, *statement.setValue, kind);
            break;
        }
        case UndoKind::kCount: break;
    }
}

}  // namespace

void TakeBackRegistryUndoLines(std::size_t from) {
    std::vector<std::string>& lines = Setup.UninstallRegistryLines;
    if (from >= lines.size()) return;
    const std::vector<UndoStatement> statements =
        ReadStatements(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()));
    lines.resize(from);
    Setup.UninstallRegistryCount = static_cast<std::int16_t>(lines.size());
    const REGSAM read = Globals.RegistryReadMask;
    const REGSAM write = Globals.RegistryWriteMask;
    SelectRegistryItemAccess(Setup.INSTALLAS64BIT, Setup.PROCESSREGISTRYAS64BIT);
    for (auto it = statements.rbegin(); it != statements.rend(); ++it) {
        try {
            CarryOut(*it);
        } catch (const VbError&) {
        }
    }
    Globals.RegistryReadMask = read;
    Globals.RegistryWriteMask = write;
}

void RollBackRegistryLines() {
    if (RunState.RunUndoLinesFrom) TakeBackRegistryUndoLines(*RunState.RunUndoLinesFrom);
}

}  // namespace installer
