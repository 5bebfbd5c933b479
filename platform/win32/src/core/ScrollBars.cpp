// The standard scroll bars' state, kept beside the windows and forgotten with them.
#include "win32/ScrollBars.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "Internal.h"
#include "win32/Errors.h"
#include "win32/Paint.h"
#include "win32/Window.h"
#include "NeverDestroyed.h"

namespace {

// The setters keep min <= max and pass each new pos and trackPos through Clamped before storing
// it.
struct Bar {
    int min = 0;
    int max = 100;  // Win32's range for a bar never set
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool disableNoScroll = false;
    UINT disabledArrows = 0;
};

struct ScrollBarTable {
    std::mutex mutex;                         // guards bars
    std::map<HWND, std::array<Bar, 2>> bars;  // [SB_HORZ], [SB_VERT]
};

ScrollBarTable& Bars() {
    static auto& table = win32::NeverDestroyed<ScrollBarTable>();
    static std::once_flag once;
    // The hook is added once per process, on first use of the table. It erases a destroyed
    // window's bars, so a handle value that is used again starts from the defaults.
    std::call_once(once, [] {
        win32::detail::AddDestroyHook([](HWND hwnd) {
            std::lock_guard lock(Bars().mutex);
            Bars().bars.erase(hwnd);
        });
    });
    return table;
}

bool Valid(HWND hwnd, int bar) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (bar != SB_HORZ && bar != SB_VERT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// The last reachable position leaves a full page in view: with range 0..100 and page 10 it is 100
// - 9 = 91, so a request for 95 gives 91. Pages 0 and 1 both allow max itself. A page larger than
// the range would put last below min (range 0..5, page 10 gives -4); the inner max then uses min,
// since std::clamp needs ordered bounds.
int Clamped(const Bar& b, int pos) {
    const int last = b.max - std::max(static_cast<int>(b.page) - 1, 0);
    return std::clamp(pos, b.min, std::max(b.min, last));
}

// Runs f on the window's bar under the lock; redraws afterwards if asked.
template <class F>
auto Change(HWND hwnd, int bar, BOOL redraw, F f) {
    ScrollBarTable& t = Bars();
    decltype(f(std::declval<Bar&>())) result{};
    {
        std::lock_guard lock(t.mutex);
        // Indexing the map creates both bars with default values on the first change to a window.
        // The result of f must be default-constructible and not void, because it is carried out of
        // the locked block.
        result = f(t.bars[hwnd][static_cast<std::size_t>(bar)]);
    }
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
    return result;
}

// Returns a copy, so callers use the values without the lock. A window that was never changed
// reads as a default Bar, and no entry is made for it.
Bar Read(HWND hwnd, int bar) {
    ScrollBarTable& t = Bars();
    std::lock_guard lock(t.mutex);
    auto it = t.bars.find(hwnd);
    return it == t.bars.end() ? Bar{} : it->second[static_cast<std::size_t>(bar)];
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (!info || !Valid(hwnd, bar)) return 0;
    // The order matters: the page is limited by the range just set, and the position is clamped
    // last, against both. For nMin 0, nMax 9, nPage 50 the page becomes 10 and the position 0. The
    // clamp runs even without SIF_POS, as a new range or page may have cut off the old position.
    return Change(hwnd, bar, redraw, [&](Bar& b) {
        if (info->fMask & SIF_RANGE) {
            b.min = info->nMin;
            b.max = std::max(info->nMin, info->nMax);
        }
        if (info->fMask & SIF_PAGE) b.page = std::min<UINT>(info->nPage, static_cast<UINT>(b.max - b.min + 1));
        if (info->fMask & SIF_POS) b.pos = info->nPos;
        // Set afresh by every call: one without SIF_DISABLENOSCROLL turns the flag off again.
        b.disableNoScroll = (info->fMask & SIF_DISABLENOSCROLL) != 0;
        b.pos = Clamped(b, b.pos);
        return b.pos;
    });
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (!info || !Valid(hwnd, bar)) return FALSE;
    const Bar b = Read(hwnd, bar);
    // Only the fields named in fMask are written; the others keep what the caller had in them.
    if (info->fMask & SIF_RANGE) {
        info->nMin = b.min;
        info->nMax = b.max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = b.page;
    if (info->fMask & SIF_POS) info->nPos = b.pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b.trackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (!Valid(hwnd, bar)) return 0;
    return Change(hwnd, bar, redraw, [&](Bar& b) {
        // The position from before the call is returned, unlike SetScrollInfo, which returns the
        // new one.
        const int previous = b.pos;
        b.pos = Clamped(b, pos);
        return previous;
    });
}

int GetScrollPos(HWND hwnd, int bar) { return Valid(hwnd, bar) ? Read(hwnd, bar).pos : 0; }

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    if (!Valid(hwnd, bar)) return FALSE;
    return Change(hwnd, bar, redraw, [&](Bar& b) {
        b.min = min;
        // A max below min is raised to min, so a range of 10 to 5 becomes 10..10 with a single
        // position.
        b.max = std::max(min, max);
        b.pos = Clamped(b, b.pos);
        return TRUE;
    });
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max) {
    if (!min || !max || !Valid(hwnd, bar)) return FALSE;
    const Bar b = Read(hwnd, bar);
    *min = b.min;
    *max = b.max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Only the window's style bits change here. The stored range, page and position stay, so a bar
    // that is hidden and shown again keeps them. Any other bar value leaves bits at zero and
    // changes nothing.
    DWORD bits = 0;
    if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
    if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
    if (!bits) return FALSE;
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(show ? style | bits : style & ~bits));
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    // The vertical bar is changed only if the call for the horizontal one succeeded.
    if (bar == SB_BOTH) return EnableScrollBar(hwnd, SB_HORZ, arrows) && EnableScrollBar(hwnd, SB_VERT, arrows);
    if (!Valid(hwnd, static_cast<int>(bar))) return FALSE;
    return Change(hwnd, static_cast<int>(bar), TRUE, [&](Bar& b) {
        // Replaces the earlier setting instead of adding to it, so arrows of 0 enables both arrows
        // again.
        b.disabledArrows = arrows & ESB_DISABLE_BOTH;
        return TRUE;
    });
}

namespace win32 {

bool GetScrollBarState(HWND hwnd, int bar, ScrollBarState& state) {
    if (!Valid(hwnd, bar)) return false;
    const Bar b = Read(hwnd, bar);
    state.info = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, b.min, b.max, b.page, b.pos, b.trackPos};
    state.disableNoScroll = b.disableNoScroll;
    state.disabledArrows = b.disabledArrows;
    return true;
}

void SetScrollTrackPos(HWND hwnd, int bar, int pos) {
    if (!Valid(hwnd, bar)) return;
    // Leaves pos alone and asks for no redraw. The lambda returns a value only because Change
    // needs one.
    Change(hwnd, bar, FALSE, [&](Bar& b) {
        b.trackPos = Clamped(b, pos);
        return TRUE;
    });
}

}  // namespace win32
