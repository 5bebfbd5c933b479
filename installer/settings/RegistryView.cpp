#include "installer/settings/RegistryView.h"

#include "installer/run/InstallerGlobals.h"
#include "installer/run/RegistryHelpers.h"
#include "installer/settings/SetupSettings.h"

namespace installer {

void SelectRegistryAccess() {
    if (Setup.INSTALLAS64BIT && OsInfo.Is64BitWindows)
        SetRegistryAccess64();
    else
        SetRegistryAccess32();
}

}  // namespace installer
