#pragma once
// What the parts of the stand-in share with each other and with nothing else.

#include <functional>
#include <memory>

#include "win32/Types.h"

namespace win32::detail {

// Per-window state of a built-in control (items, selection, range ...). The window
// owns it; it is created and touched on the window's own thread only.
struct WindowExtra {
    virtual ~WindowExtra() = default;
};
void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra);
WindowExtra* GetWindowExtra(HWND hwnd);
template <class T>
T* Extra(HWND hwnd) { return dynamic_cast<T*>(GetWindowExtra(hwnd)); }

// Registers the built-in control classes (Static, Button, Edit, ComboBox, ListBox,
// SysListView32, SysTreeView32, msctls_progress32, msctls_trackbar32). Called once
// by the window manager before the first window is made.
void RegisterControlClasses();

// Runs f for every window being destroyed, after WM_NCDESTROY.
void AddDestroyHook(std::function<void(HWND)> f);

}  // namespace win32::detail
