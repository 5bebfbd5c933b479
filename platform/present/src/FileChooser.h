#pragma once
// The file and folder choosers as real dialogs in the classic look: the file name
// edit over the list of matching files, the current folder over its sub-folders
// (".." goes up), the filter combo, OK and Cancel. Double-clicking a folder enters
// it, double-clicking a file chooses it; a typed name may be a path, a folder
// (entered) or a wildcard (listed). OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST and
// OFN_OVERWRITEPROMPT ask as Windows does before accepting.
//
// Paths come back in the style the program gave them (see FolderListing.h).

#include "win32/ModalHost.h"
#include "win32/Resources.h"

namespace present {

// Control ids, Win32's own for these dialogs.
inline constexpr int kChooserName = 0x480;     // edt1: the file name
inline constexpr int kChooserFiles = 0x460;    // lst1: files of the folder
inline constexpr int kChooserFolders = 0x461;  // lst2: ".." and the sub-folders
inline constexpr int kChooserFilter = 0x470;   // cmb1: the file types
inline constexpr int kChooserFolder = 0x440;   // stc1: the current folder

// folders: the folder browser, prompt above its list.
win32::DialogTemplate FileChooserTemplate(const std::string& title, const std::string& prompt, bool folders);

// Run modally over the request's owner; the chosen path, or nothing for Cancel.
win32::PathAnswer RunFileChooser(const win32::FileDialogRequest& request);
win32::PathAnswer RunFolderChooser(const win32::FolderDialogRequest& request);

}  // namespace present
