// Key state, the cursor, hot keys and beeps.
#include "win32/Input.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "Core.h"
#include "InputState.h"
#include "win32/Errors.h"
#include "win32/MessageQueue.h"
#include "NeverDestroyed.h"

using namespace win32::core;

namespace {

struct HotKey {
    HWND hwnd;
    int id;
    UINT modifiers;
    UINT vk;
    // The window's thread, or the registering thread when hwnd is null.
    DWORD thread;
};

struct InputState {
    // Not recursive: a function that holds it must not call another one here that locks it.
    std::mutex mutex;  // guards every member
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
    POINT cursor{640, 512};
    std::vector<HotKey> hotKeys;
    std::vector<UINT> beeps;
};

InputState& State() {
    static auto& state = win32::NeverDestroyed<InputState>();
    return state;
}

// The modifier bits that take part in matching. Registration and lookup both mask with it, so
// extra bits such as MOD_NOREPEAT cannot make equal combinations differ.
constexpr UINT kModifierMask = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

}  // namespace

namespace win32::core {

void SetKeyDown(int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    std::lock_guard lock(State().mutex);
    // The toggle flips only when the key goes from up to down, so repeated downs count once: down,
    // down, up, down flips it twice and leaves it as it began. This must run before the new state
    // is stored.
    if (down && !State().down[vk]) State().toggled[vk] = !State().toggled[vk];
    State().down[vk] = down;
}

void ClearKeyState() {
    std::lock_guard lock(State().mutex);
    State().down.fill(false);
    State().toggled.fill(false);
}

std::optional<HotKeyTarget> FindHotKey(UINT vk, UINT modifiers) {
    std::lock_guard lock(State().mutex);
    for (const HotKey& k : State().hotKeys)
        if (k.vk == vk && k.modifiers == (modifiers & kModifierMask)) return HotKeyTarget{k.hwnd, k.id, k.thread};
    return std::nullopt;
}

std::vector<UINT> TakeBeeps(bool clear) {
    std::lock_guard lock(State().mutex);
    std::vector<UINT> beeps = State().beeps;
    if (clear) State().beeps.clear();
    return beeps;
}

void ForgetThreadHotKeys(DWORD threadId) {
    std::lock_guard lock(State().mutex);
    // Removes window hot keys as well as windowless ones, since both record a thread.
    std::erase_if(State().hotKeys, [&](const HotKey& k) { return k.thread == threadId; });
}

}  // namespace win32::core

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const DWORD thread = hwnd ? GetWindowThreadProcessId(hwnd, nullptr) : CurrentThread();
    std::lock_guard lock(State().mutex);
    auto& keys = State().hotKeys;
    const UINT mods = modifiers & kModifierMask;
    const bool taken = std::any_of(keys.begin(), keys.end(), [&](const HotKey& k) {
        // Two things collide: the same key combination, whoever holds it, or the same window, id
        // and thread. Registering an id again therefore fails; it does not replace the old
        // combination.
        return (k.vk == vk && k.modifiers == mods) || (k.hwnd == hwnd && k.id == id && k.thread == thread);
    });
    if (taken) {
        SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
        return FALSE;
    }
    keys.push_back(HotKey{hwnd, id, mods, vk, thread});
    return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
    const DWORD me = CurrentThread();
    std::lock_guard lock(State().mutex);
    // With a window, any thread may remove the hot key; with a null window, only the thread that
    // registered it can, as ids of windowless hot keys may repeat between threads.
    const auto removed = std::erase_if(
        State().hotKeys, [&](const HotKey& k) { return k.hwnd == hwnd && k.id == id && (hwnd || k.thread == me); });
    if (removed == 0) {
        SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
        return FALSE;
    }
    return TRUE;
}

SHORT GetKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    std::lock_guard lock(State().mutex);
    const auto& s = State();
    bool down = s.down[vk];
    // The generic modifier keys are down while either side is.
    if (vk == VK_SHIFT) down = down || s.down[VK_LSHIFT] || s.down[VK_RSHIFT];
    if (vk == VK_CONTROL) down = down || s.down[VK_LCONTROL] || s.down[VK_RCONTROL];
    if (vk == VK_MENU) down = down || s.down[VK_LMENU] || s.down[VK_RMENU];
    // The high bit says down and the low bit toggled, so a held key that is toggled on gives
    // 0x8001. As a SHORT, any held key reads as negative.
    return static_cast<SHORT>((down ? 0x8000 : 0) | (s.toggled[vk] ? 1 : 0));
}

// Masks off the toggle bit, so the result is either 0 or 0x8000.
SHORT GetAsyncKeyState(int vk) { return static_cast<SHORT>(GetKeyState(vk) & 0x8000); }

UINT GetDoubleClickTime() { return 500; }

BOOL GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    std::lock_guard lock(State().mutex);
    *point = State().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    {
        // The lock ends with this block, before CursorMoved runs, so that code reached from there
        // can read the cursor position without deadlocking.
        std::lock_guard lock(State().mutex);
        State().cursor = POINT{x, y};
    }
    win32::core::CursorMoved(POINT{x, y});
    return TRUE;
}

namespace {

std::atomic<HCURSOR> currentCursor{nullptr};

}  // namespace

// The exchange stores the new cursor and returns the previous one in one step, so concurrent
// callers each get the one they replaced.
HCURSOR SetCursor(HCURSOR cursor) { return currentCursor.exchange(cursor); }

HCURSOR GetCursor() { return currentCursor.load(); }

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    // Stock cursors are their own ids; the presenter maps them.
    return IS_INTRESOURCE(name) ? reinterpret_cast<HCURSOR>(const_cast<LPSTR>(name)) : nullptr;
}

// Returns the count after the change. It starts at 0, so a first hide gives -1 and the matching
// show gives 0.
int ShowCursor(BOOL show) {
    static std::atomic<int> count{0};
    return show ? ++count : --count;
}

BOOL MessageBeep(UINT type) {
    std::lock_guard lock(State().mutex);
    State().beeps.push_back(type);
    return TRUE;
}

// The frequency and duration are dropped; the beep is recorded beside those of MessageBeep with a
// fixed type.
BOOL Beep(DWORD, DWORD) { return MessageBeep(0xFFFFFFFF); }
