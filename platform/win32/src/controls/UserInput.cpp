/*
 * Turns input observed by the display side into the messages and state a Win32 program expects:
 * key state goes to the core, characters and hot keys are posted to queues, and combo list actions
 * go to the combo box control. The display's input window is one atomic handle.
 */
#include "win32/UserInput.h"

#include "controls/ComboBox.h"
#include "core/Core.h"
#include "core/InputState.h"
#include "win32/Input.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/Threads.h"

#include <atomic>

namespace win32 {

namespace {
std::atomic<HWND> g_displayInput{nullptr};
}  // namespace

void ReportKeyState(int vk, bool down) { core::SetKeyDown(vk, down); }

void ReportTypedCharacter(HWND hwnd, char c, bool system) {
    core::PostCharacter(hwnd, system ? WM_SYSCHAR : WM_CHAR, c, 1 | (system ? (1L << 29) : 0));
}

bool ReportHotKey(UINT vk, UINT modifiers) {
    const auto target = core::FindHotKey(vk, modifiers);
    if (!target) return false;
    // WM_HOTKEY carries modifiers in the low word and the key in the high word: Ctrl+Shift+F5 (6,
    // 0x74) gives 0x00740006.
    const LPARAM lParam = MAKELPARAM(modifiers & (MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN), vk);
    if (target->hwnd)
        PostMessage(target->hwnd, WM_HOTKEY, static_cast<WPARAM>(target->id), lParam);
    else
        PostThreadMessage(target->thread, WM_HOTKEY, static_cast<WPARAM>(target->id), lParam);
    return true;
}

void PickOpenComboItem(HWND combo, int index) { detail::ComboBoxUserPick(combo, index); }

void CancelOpenComboList(HWND combo) { detail::ComboBoxUserCancel(combo); }

void ReportDroppedListRows(HWND combo, int rows) { detail::ComboBoxShownRows(combo, rows); }

void SetDisplayInputWindow(HWND window) { g_displayInput = window; }

HWND DisplayInputWindow() { return g_displayInput.load(); }

}  // namespace win32
