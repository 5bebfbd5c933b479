/*
 * Reads a file's shared count from the registry view it selects, works out the new one, then
 * writes it back or deletes the value. CurrentCount passes on what RegValueExists leaves in the
 * shared RegistryValue, so no other registry read may come between.
 */
#include "installer/run/SharedDllCount.h"

#include <optional>

#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"

namespace installer {

namespace {

// found is told apart from the result: a value with blank text gives found true and no number.
std::optional<long long> CurrentCount(const std::string& path, bool& found) {
    found = RegValueExists(HKEY_LOCAL_MACHINE, kSharedDllsKey, path);
    if (!found) return std::nullopt;
    if (RegistryValue.Type == REG_DWORD) return RegistryValue.Number;
    if (Trim(RegistryValue.Text).empty()) return std::nullopt;
    return static_cast<long long>(Val(RegistryValue.Text));
}

}  // namespace

std::int16_t AdjustSharedDllCount(const std::string& path, bool is64, std::int16_t mode, bool existed) {
    if (is64)
        SetRegistryAccess64();
    else
        SetRegistryAccess32();
    bool found = false;
    const long long current = CurrentCount(path, found).value_or(0);
    // A file already there with no count goes from 0 to 2, while one with a count of 3 goes to 4.
    const long long step = existed && !found && mode == kCountIncrement ? 2 : 1;
    long long count = 0;
    if (mode == kCountIncrement) {
        count = current + step;
    } else if (mode == kCountDecrement) {
        count = current <= 0 ? 0 : current - step;
        if (count <= 0) {
            // Taking 1 from a count of 1, or from no count at all, ends here with 2.
            if (found) DeleteRegistryValue(HKEY_LOCAL_MACHINE, kSharedDllsKey, path);
            return 2;
        }
    } else {
        return 0;
    }
    if (!RegKeyExists(HKEY_LOCAL_MACHINE, kSharedDllsKey)) CreateRegistryKey(kSharedDllsKey, HKEY_LOCAL_MACHINE);
    SetRegistryValue(HKEY_LOCAL_MACHINE, kSharedDllsKey, path, "", static_cast<std::uint32_t>(count), REG_DWORD);
    return RegistryStatus.Set == 0 ? 1 : 0;
}

}  // namespace installer
