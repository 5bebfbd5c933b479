#pragma once
// The wizard's taskbar progress: the shell's taskbar list for one owner, so that the
// wizard's taskbar button shows the install's progress. Windows before 7 have no such
// list: the object then has no interface and its methods do nothing (E_NOINTERFACE).

#include "win32/Shell.h"  // HRESULT
#include "win32/Types.h"

class ITaskbarList3;

namespace installer::ui {

class ITaskBarList3 {
public:
    ITaskBarList3();   // creates the list
    ~ITaskBarList3();  // releases it
    ITaskBarList3(const ITaskBarList3&) = delete;
    ITaskBarList3& operator=(const ITaskBarList3&) = delete;

    [[nodiscard]] bool HasInterface() const { return list_ != nullptr; }
    // The window's button shows completed of total.
    HRESULT SetProgressValue(HWND hwnd, long completed, long total);
    // 0 none (takes the progress away), 1 indeterminate, 2 normal, 4 error, 8 paused.
    HRESULT SetProgressState(HWND hwnd, long state);

private:
    ::ITaskbarList3* list_ = nullptr;  // owned reference
};

}  // namespace installer::ui
