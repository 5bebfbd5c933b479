/*
 * Puts a fresh permissions helper from the program's resource into the temp folder, in place of
 * one left there earlier.
 */
#include "uninstaller/removal/AclHelper.h"

#include <string>

#include "installer/common/FileHelpers.h"
#include "installer/common/OwnResources.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/FileSystem.h"

namespace uninstaller {

void WriteAclHelper() {
    const std::string helper = State.TempFolder + "\\Qorm-SetACL.exe";
    if (installer::FileExists(helper)) {
        // DeleteFile refuses a read-only file, so the attributes are cleared first.
        SetFileAttributes(helper.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFile(helper.c_str());
    }
    if (const auto bytes = installer::LoadOwnResource(kAclHelperResource, installer::RT_RCDATA_TYPE))
        installer::WriteWholeFile(helper, *bytes);
}

}  // namespace uninstaller
