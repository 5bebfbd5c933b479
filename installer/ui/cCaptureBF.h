#pragma once
// Captures a folder browser's dialog into a host window: the dialog loses its frame,
// becomes a child of the host's window and is stretched so that only its tree shows;
// its selection changes go to the host. One capture serves one change-folder request.

#include <memory>
#include <string>

#include "installer/ui/ICaptureBF.h"
#include "installer/ui/cBrowseForFolder.h"

namespace installer {

class cCaptureBF : private cBrowseForFolderEvents {
public:
    cCaptureBF();
    ~cCaptureBF() override;
    cCaptureBF(const cCaptureBF&) = delete;
    cCaptureBF& operator=(const cCaptureBF&) = delete;

    cBrowseForFolder& Browse() { return *browse_; }
    // Runs the browser captured into host; returns when it has ended. Unless a reload
    // took over, the host (when still set) then gets Unload.
    void Show(ICaptureBF* host);
    // Closes the dialog and opens a new one on path for the same host.
    void Reload(const std::string& path);
    // Drops the host and closes the dialog when it is open.
    void Unload();

private:
    void Initialized() override;
    void SelectionChanged(const std::string& sPath, bool& bAllowOk) override;
    void CloseDialog();

    std::unique_ptr<cBrowseForFolder> browse_;
    ICaptureBF* host_ = nullptr;  // not owned
    bool reloading_ = false;      // a closed dialog's return must not unload the host
};

}  // namespace installer
