/*
 * Picks the registry view from two values read at the call, so Setup and OsInfo must be filled
 * before.
 */
#include "installer/settings/RegistryView.h"

#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

void SelectRegistryAccess() {
    if (Setup.INSTALLAS64BIT && OsInfo.Is64BitWindows)
        SetRegistryAccess64();
    else
        SetRegistryAccess32();
}

}  // namespace installer
