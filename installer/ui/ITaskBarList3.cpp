/*
 * Puts progress on a window's taskbar button through a COM object that the constructor creates and
 * the destructor releases; without it both setters return E_NOINTERFACE.
 */
#include "installer/ui/ITaskBarList3.h"

#include "win32/TaskbarList.h"

namespace installer::ui {

// COM must already be initialised on this thread, or creation fails and list_ stays null.
ITaskBarList3::ITaskBarList3() {
    void* list = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &list)))
        list_ = static_cast<::ITaskbarList3*>(list);
}

ITaskBarList3::~ITaskBarList3() {
    if (list_) list_->Release();
}

// A completed of -1 arrives as 4294967295, not sign-extended.
HRESULT ITaskBarList3::SetProgressValue(HWND hwnd, long completed, long total) {
    if (!list_) return E_NOINTERFACE;
    // 32-bit values passed as 64-bit ones with a high part of 0.
    return list_->SetProgressValue(hwnd, static_cast<unsigned long>(completed) & 0xFFFFFFFFu,
                                   static_cast<unsigned long>(total) & 0xFFFFFFFFu);
}

HRESULT ITaskBarList3::SetProgressState(HWND hwnd, long state) {
    if (!list_) return E_NOINTERFACE;
    return list_->SetProgressState(hwnd, static_cast<TBPFLAG>(state));
}

}  // namespace installer::ui
