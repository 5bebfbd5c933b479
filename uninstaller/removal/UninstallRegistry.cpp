/*
 * Puts the installer's registry functions to work for the uninstaller. TakeRoot splits a key path
 * into root and rest, and the helpers pass both on through ForUser, which swaps HKEY_CURRENT_USER
 * for the user's hive where needed. The view chosen by a Select function is shared state that
 * holds for the calls after it, so it must be selected before the helpers are used. Outcomes land
 * in the installer's shared status fields, which the helpers read back straight after the call.
 */
#include "uninstaller/removal/UninstallRegistry.h"

#include "installer/common/Impersonation.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/RegistryUndo.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/UninstallerState.h"

namespace uninstaller {

namespace {

// Runs call(root) with HKEY_CURRENT_USER as the logged-on user's hive when the
// uninstaller acts for that user.
template <typename Call>
auto ForUser(HKEY root, Call call) {
    if (root != HKEY_CURRENT_USER || !State.ActForUser) return call(root);
    // When a caller already impersonates, this call neither starts nor ends it; otherwise the
    // caller would lose its user halfway through its work.
    const bool begin = !installer::Impersonation.Impersonating;
    if (begin) installer::ImpersonateUser();
    const HKEY hive = installer::OpenUserHive();
    // If the hive cannot be opened, the call still runs, on the process's own HKEY_CURRENT_USER.
    const auto result = call(hive != nullptr ? hive : HKEY_CURRENT_USER);
    // The hive is closed only after the call, so a result must not hold on to a key handle taken
    // from it.
    if (hive != nullptr) RegCloseKey(hive);
    if (begin && installer::Impersonation.Impersonating) installer::RevertImpersonation();
    return result;
}

}  // namespace

// Differs from SelectRegistryViewFor64BitMode only for mode 2, which gets the default view here
// and the 64-bit one there.
void SelectRegistryItemView() {
    if (Definition.SixtyFourBitMode == 1)
        installer::SetRegistryAccess64();
    else
        installer::SetRegistryAccess32();
}

void SelectRegistryViewFor64BitMode() {
    if (Definition.SixtyFourBitMode == 1 || Definition.SixtyFourBitMode == 2)
        installer::SetRegistryAccess64();
    else
        installer::SetRegistryAccess32();
}

HKEY TakeRoot(std::string& keyPath, HKEY previous) {
    return installer::TakeUndoRoot(keyPath, previous, State.ClassesRootTouched);
}

const installer::UndoRegistryHelpers& UninstallerRegistryHelpers() {
    // Built once and kept for the program's life, so callers may hold the reference. The lambdas
    // drop the LONG results, as the replay passes over failures.
    static const installer::UndoRegistryHelpers helpers{
        &RegistryValueExists, &CreateRegistryKey,
        [](HKEY root, const std::string& key, const std::string& name) { DeleteRegistryValue(root, key, name); },
        [](HKEY root, const std::string& parent, const std::string& subkey) {
            DeleteRegistryKey(root, parent, subkey);
        },
        [](HKEY root, const std::string& key, const std::string& name, const std::string& text, std::uint32_t number,
           DWORD type) { WriteRegistryValueAt(root, key, name, text, number, type); }};
    return helpers;
}

bool RegistryValueExists(HKEY root, const std::string& keyPath, const std::string& valueName) {
    return ForUser(root, [&](HKEY hive) { return installer::RegValueExists(hive, keyPath, valueName); });
}

bool RegistryKeyExists(HKEY root, const std::string& keyPath) {
    return ForUser(root, [&](HKEY hive) { return installer::RegKeyExists(hive, keyPath); });
}

void CreateRegistryKey(HKEY root, const std::string& keyPath) {
    ForUser(root, [&](HKEY hive) {
        installer::CreateRegistryKey(keyPath, hive);
        // ForUser stores what the call returns, which a void call would not allow, hence the 0
        // nobody reads.
        return 0;
    });
}

LONG DeleteRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName) {
    return ForUser(root, [&](HKEY hive) {
        installer::DeleteRegistryValue(hive, keyPath, valueName);
        // Read inside the call, before another registry action can overwrite the shared status.
        return installer::RegistryStatus.DeleteValue;
    });
}

LONG DeleteRegistryKey(HKEY root, const std::string& parentPath, const std::string& subkeyName) {
    return ForUser(root, [&](HKEY hive) {
        installer::DeleteRegistryKey(hive, parentPath, subkeyName);
        return installer::RegistryStatus.DeleteKey;
    });
}

LONG WriteRegistryValueAt(HKEY root, const std::string& keyPath, const std::string& valueName, const std::string& text,
                          std::uint32_t number, DWORD type) {
    return ForUser(root, [&](HKEY hive) {
        installer::SetRegistryValue(hive, keyPath, valueName, text, number, type);
        return installer::RegistryStatus.Set;
    });
}

}  // namespace uninstaller
