// TrackMouseEvent: hover through a one-shot timer of the window, leave through the
// cursor's moves.
#include <algorithm>
#include <mutex>
#include <vector>

#include "InputState.h"
#include "win32/Errors.h"
#include "win32/Input.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/Timers.h"
#include "win32/Window.h"
#include "NeverDestroyed.h"

namespace {

// A timer id no program picks: the hover timer of a tracked window.
constexpr UINT_PTR kHoverTimer = 0x7FFFFE01;
constexpr DWORD kDefaultHoverMs = 400;

struct Tracking {
    std::mutex mutex;           // guards leaving
    std::vector<HWND> leaving;  // windows waiting for WM_MOUSELEAVE
};

Tracking& MouseTracks() {
    static auto& tracking = win32::NeverDestroyed<Tracking>();
    return tracking;
}

// Packs the position as mouse messages carry it, x in the low word and y in the high word.
LPARAM CursorInClient(HWND hwnd) {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(hwnd, &at);
    return MAKELPARAM(at.x, at.y);
}

// A window timer repeats until it is killed, so killing it first makes the hover one-shot. The
// message is posted only if the cursor is still over this very window; over a child, nothing is
// sent.
void CALLBACK HoverDue(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) == hwnd) PostMessage(hwnd, WM_MOUSEHOVER, 0, CursorInClient(hwnd));
}

}  // namespace

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT) || !IsWindow(track->hwndTrack)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const HWND hwnd = track->hwndTrack;
    // A cancel drops just the kinds of tracking named in the flags and starts none.
    if (track->dwFlags & TME_CANCEL) {
        if (track->dwFlags & TME_HOVER) KillTimer(hwnd, kHoverTimer);
        if (track->dwFlags & TME_LEAVE) {
            std::lock_guard lock(MouseTracks().mutex);
            std::erase(MouseTracks().leaving, hwnd);
        }
        return TRUE;
    }
    if (track->dwFlags & TME_HOVER) {
        const DWORD ms = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverMs : track->dwHoverTime;
        // A hover time of 0 is raised to 1 ms.
        SetTimer(hwnd, kHoverTimer, std::max<DWORD>(ms, 1), &HoverDue);
    }
    if (track->dwFlags & TME_LEAVE) {
        POINT at{};
        GetCursorPos(&at);
        if (WindowFromPoint(at) != hwnd) {
            PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);  // already off it
        } else {
            std::lock_guard lock(MouseTracks().mutex);
            // Each window is listed once, so repeated requests still bring a single WM_MOUSELEAVE.
            if (std::find(MouseTracks().leaving.begin(), MouseTracks().leaving.end(), hwnd) ==
                MouseTracks().leaving.end())
                MouseTracks().leaving.push_back(hwnd);
        }
    }
    return TRUE;
}

namespace win32::core {

// Takes the whole list under the lock and works on it unlocked, so no window or queue function
// runs with the mutex held. With two windows waiting and the cursor over the second, the first
// gets WM_MOUSELEAVE and is forgotten, and the second goes back on the list. Destroyed windows are
// dropped.
void CursorMoved(POINT screen) {
    std::vector<HWND> left;
    {
        std::lock_guard lock(MouseTracks().mutex);
        if (MouseTracks().leaving.empty()) return;
        left.swap(MouseTracks().leaving);
    }
    const HWND under = WindowFromPoint(screen);
    std::vector<HWND> stay;
    for (const HWND hwnd : left) {
        if (!IsWindow(hwnd)) continue;
        if (hwnd == under) {
            stay.push_back(hwnd);
            continue;
        }
        // Leaving also ends a pending hover; the window must call TrackMouseEvent again for either
        // message.
        KillTimer(hwnd, kHoverTimer);
        PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
    }
    std::lock_guard lock(MouseTracks().mutex);
    // Appends instead of assigning, which keeps windows that were added since the swap.
    MouseTracks().leaving.insert(MouseTracks().leaving.end(), stay.begin(), stay.end());
}

}  // namespace win32::core
