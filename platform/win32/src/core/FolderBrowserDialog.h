#pragma once
// The folder browser as a real modal dialog, for callers that give a callback
// (SHBrowseForFolder, win32/CommonDialogs.h).

#include "win32/CommonDialogs.h"
#include "win32/ModalHost.h"

namespace win32::core {

// What the record of a folder dialog says it was asked.
win32::FolderDialogRequest FolderRequestOf(const BROWSEINFO& info);

// Runs the dialog; the chosen folder's path, or nothing for Cancel, a closed or
// destroyed dialog. Recorded as a folder dialog.
win32::PathAnswer BrowseInDialog(const BROWSEINFO& info);

}  // namespace win32::core
