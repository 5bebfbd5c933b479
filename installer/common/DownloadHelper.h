#pragma once
// The download helper "QormIU.exe" that the missing-requirement form starts to fetch
// and install a component. It is placed in this run's own helper folder
// (RunHelperFolder), never taken from the shared temp folder, so only a copy this run
// wrote is ever started (elevated, too).

#include <string>

namespace installer {

constexpr int DOWNLOAD_HELPER_RESOURCE = 16;  // RT_RCDATA

// RunHelperFolder() + "\QormIU.exe"; empty when there is no such folder.
std::string DownloadHelperPath();

// Writes the helper from the installer's resource when it carries one, else copies
// "QormInternetUpdater.exe" of the setup folder when that exists; otherwise no helper
// is left. Errors are ignored.
void PlaceDownloadHelper();

}  // namespace installer
