#pragma once
// Files and folders left in the program folder (and its VirtualStore twin, and the
// folders the install created outside it) after the listed files are gone. Junk that
// Windows and the installer leave (help indexes, thumbnails, folder settings, the patch
// list) goes without asking; the rest is shown and removed only when confirmed.

#include <string>
#include <vector>

namespace uninstaller {

// Walks the folders into the found list, deletes the junk and the folders it emptied,
// and blanks what is gone, already scheduled for the restart or the way back in (its
// files go apart: WayBackIn.h).
void ScanLeftovers(const std::vector<std::string>& wayBackIn);

// The found list's remaining entries, as the leftover form shows them: at most
// kShownLeftovers less the diagnostic samples.
std::vector<std::string> ShownLeftovers();

// Removes the confirmed entries, the last first; what is in use is left to the restart.
void RemoveLeftovers(const std::vector<std::string>& shown);

}  // namespace uninstaller
