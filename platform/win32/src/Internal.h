#pragma once
// What the parts of the stand-in share with each other and with nothing else.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "win32/Types.h"

namespace win32::detail {

// Per-window state of a built-in control (items, selection, range ...). The window
// owns it; it is created and touched on the window's own thread only.
struct WindowExtra {
    virtual ~WindowExtra() = default;
    // One line of control detail for win32test::Dump (items, selection, range ...).
    [[nodiscard]] virtual std::string Describe() const { return {}; }
};
void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra);
WindowExtra* GetWindowExtra(HWND hwnd);
// The window's state if it is a T. The states are final, so the type is compared, not
// searched for: controls ask for their state on every message.
template <class T>
T* Extra(HWND hwnd) {
    static_assert(std::is_final_v<T>, "a control's state is a final type");
    WindowExtra* extra = GetWindowExtra(hwnd);
    return extra && typeid(*extra) == typeid(T) ? static_cast<T*>(extra) : nullptr;
}

// Registers the built-in control classes (Static, Button, Edit, ComboBox, ListBox,
// SysListView32, SysTreeView32, msctls_progress32, msctls_trackbar32). Called once
// by the window manager before the first window is made.
void RegisterControlClasses();

// Runs f for every window being destroyed, after WM_NCDESTROY.
void AddDestroyHook(std::function<void(HWND)> f);

// Whether the window's invalid region was marked for erasing (InvalidateRect with
// erase TRUE); BeginPaint asks before it validates, and clears it with ValidateRect.
bool UpdateNeedsErase(HWND hwnd);

// Moves the installed virtual clock forward (the test driver's Advance).
void AdvanceVirtualClock(std::int64_t us);

// Puts the 256-colour display's system palette back to its start (a new test machine:
// no palette realised on it yet).
void ResetSystemPalette();

}  // namespace win32::detail
