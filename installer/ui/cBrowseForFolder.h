#pragma once
// The shell's folder browser with its options, its callback and its events. Modal:
// BrowseForFolder returns when the dialog ends.

#include <string>

#include "win32/CommonDialogs.h"
#include "win32/Types.h"

namespace installer {

// Events of an open browser; each does nothing until overridden.
class cBrowseForFolderEvents {
public:
    virtual ~cBrowseForFolderEvents() = default;
    virtual void Initialized() {}
    // bAllowOk false disables OK for this selection.
    virtual void SelectionChanged(const std::string& sPath, bool& bAllowOk) {
        (void)sPath;
        (void)bAllowOk;
    }
    // A typed folder that does not exist; bKeepOpen true keeps the dialog open.
    virtual void ValidationFailed(const std::string& message, bool& bKeepOpen) {
        (void)message;
        (void)bKeepOpen;
    }
};

class cBrowseForFolder {
public:
    cBrowseForFolder() = default;
    ~cBrowseForFolder();
    cBrowseForFolder(const cBrowseForFolder&) = delete;
    cBrowseForFolder& operator=(const cBrowseForFolder&) = delete;

    HWND hwndOwner = nullptr;
    std::string Title = "Choose Folder";
    std::string InitialDir;  // selected when the dialog opens
    std::string RootDir;     // the tree's root; empty: the desktop
    bool EditBox = false;
    bool StatusText = false;
    bool FileSystemOnly = false;  // file-system folders and their ancestors only
    bool ValidateEditBox = false;
    bool UseNewUI = false;

    void SetEvents(cBrowseForFolderEvents* events) { events_ = events; }
    // Runs the dialog; the chosen folder's path, empty when cancelled or not a
    // file-system folder. A path that cannot be made a full path raises VbError.
    std::string BrowseForFolder();
    [[nodiscard]] bool Shown() const { return shown_; }
    // The open dialog's window; raises VbError 26002 while it is not open.
    [[nodiscard]] HWND hWnd() const;

private:
    static int Callback(HWND dialog, UINT message, LPARAM lParam, LPARAM data);
    int OnMessage(HWND dialog, UINT message, LPARAM lParam);
    void FreeItems();

    PIDLIST_ABSOLUTE rootItem_ = nullptr;
    PIDLIST_ABSOLUTE initialItem_ = nullptr;
    bool shown_ = false;
    HWND dialog_ = nullptr;
    cBrowseForFolderEvents* events_ = nullptr;
};

}  // namespace installer
