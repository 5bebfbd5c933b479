/*
 * Keeps one atomic handle per role, so that one thread can register a window while another looks
 * it up without a lock.
 */
#include "velquin/controller/WindowRoles.h"

#include "win32/Windows.h"

#include <array>
#include <atomic>

namespace {

std::array<std::atomic<HWND>, static_cast<int>(WindowRole::Count)> g_windows{};

}  // namespace

void RegisterRoleWindow(WindowRole role, HWND window) { g_windows[static_cast<int>(role)] = window; }

HWND RoleWindow(WindowRole role) {
    const HWND window = g_windows[static_cast<int>(role)].load();
    return window && ::IsWindow(window) ? window : nullptr;
}
