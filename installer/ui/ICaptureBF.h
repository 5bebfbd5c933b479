#pragma once
// What a window that hosts a captured folder browser does (frmFolderBrowse).

#include <string>

#include "win32/Types.h"

namespace installer {

class cCaptureBF;

class ICaptureBF {
public:
    virtual ~ICaptureBF() = default;
    // The window the browser's tree is captured into (the host shows itself first).
    virtual HWND CapturehWnd() = 0;
    // The capture object, once its dialog sits in the host.
    virtual void CaptureBrowseForFolder(cCaptureBF* capture) = 0;
    // The tree's selection changed to path.
    virtual void SelectionChanged(const std::string& path) = 0;
    // The browser ended by itself: the host goes.
    virtual void Unload() = 0;
};

}  // namespace installer
