/*
 * Works out where the download helper belongs and puts a fresh copy there, from the resource first
 * and the setup folder second.
 */
#include "installer/common/DownloadHelper.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/common/RunHelperFolder.h"
#include "win32/FileSystem.h"

namespace installer {

std::string DownloadHelperPath() {
    const std::string folder = RunHelperFolder();
    return folder.empty() ? "" : folder + "\\QormIU.exe";
}

void PlaceDownloadHelper() {
    const std::string helper = DownloadHelperPath();
    if (helper.empty()) return;
    // The old copy goes first, so a failed write or copy is not hidden by it.
    DeleteFile(helper.c_str());
    if (const auto bytes = LoadOwnResource(DOWNLOAD_HELPER_RESOURCE, RT_RCDATA_TYPE)) {
        WriteWholeFile(helper, *bytes);
        return;
    }
    std::string setupFolder = Globals.SetupFolder;
    // Keeps a folder given as "D:\" from yielding two backslashes in the path below.
    if (!setupFolder.empty() && setupFolder.back() == '\\') setupFolder.pop_back();
    const std::string updater = setupFolder + "\\QormInternetUpdater.exe";
    if (FileExists(updater)) CopyFile(updater.c_str(), helper.c_str(), FALSE);
}

}  // namespace installer
