/*
 * Keeps the range, position and step sizes of a slider for each window and turns keys and mouse
 * input into scroll messages to the parent. TrackbarProc creates the state at WM_NCCREATE and
 * handles later messages itself or through the helpers, which share that state by reference. A
 * user's move is clamped, stored and marked for repaint, and only then reported. The parent's
 * handler may destroy the window, so the state must not be touched after a send unless the window
 * still exists.
 */
#include "controls/Trackbar.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "controls/ControlMetrics.h"
#include "controls/ControlSupport.h"

namespace win32::detail {

std::string TrackbarState::Describe() const {
    return "pos " + std::to_string(pos) + " in " + std::to_string(min) + ".." + std::to_string(max);
}

namespace {

bool IsVertical(HWND hwnd) { return HasStyle(hwnd, TBS_VERT); }

// Takes long long so that a position plus a step can pass the int limits before it is cut back.
// std::clamp needs low <= high, so a minimum above the maximum collapses the range: min 200 and
// max 100 give 200 for each input.
int Clamp(const TrackbarState& st, long long pos) {
    return static_cast<int>(
        std::clamp(pos, static_cast<long long>(st.min), static_cast<long long>(std::max(st.min, st.max))));
}

void RangeChanged(HWND hwnd, TrackbarState& st, bool redraw) {
    // A range of 0..100 gives 20, and 0..3 gives 0, raised to 1 so that a page step still moves
    // the thumb.
    if (!st.page_size_set) st.page_size = std::max(1, (st.max - st.min) / 5);
    st.pos = Clamp(st, st.pos);
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

// Tells the parent about a user's move; returns false when the parent destroyed us.
bool Scroll(HWND hwnd, UINT code, int pos) {
    HWND parent = GetParent(hwnd);
    if (parent) {
        // Only the two thumb codes carry the position, and the high word holds just 16 bits: 70000
        // arrives as 4464, so the parent needs TBM_GETPOS for the full value.
        WPARAM wParam = MAKEWPARAM(code, (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? pos : 0);
        SendMessage(parent, IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(hwnd));
    }
    return IsWindow(hwnd) != FALSE;
}

// Stores the new position before the message goes out, so a parent that asks with TBM_GETPOS sees
// it. Nothing reads st after Scroll, which may have destroyed the window.
void MoveBy(HWND hwnd, TrackbarState& st, UINT code, long long target) {
    st.pos = Clamp(st, target);
    InvalidateRect(hwnd, nullptr, TRUE);
    Scroll(hwnd, code, st.pos);
}

void OnKeyDown(HWND hwnd, TrackbarState& st, WPARAM vk) {
    long long pos = st.pos;
    switch (vk) {
        case VK_LEFT:
        case VK_UP: MoveBy(hwnd, st, TB_LINEUP, pos - st.line_size); break;
        case VK_RIGHT:
        case VK_DOWN: MoveBy(hwnd, st, TB_LINEDOWN, pos + st.line_size); break;
        case VK_PRIOR: MoveBy(hwnd, st, TB_PAGEUP, pos - st.page_size); break;
        case VK_NEXT: MoveBy(hwnd, st, TB_PAGEDOWN, pos + st.page_size); break;
        case VK_HOME: MoveBy(hwnd, st, TB_TOP, st.min); break;
        case VK_END: MoveBy(hwnd, st, TB_BOTTOM, st.max); break;
        default: break;
    }
}

// Must list the same keys as OnKeyDown, so that releasing one ends the run of moves with a single
// TB_ENDTRACK, however often the key repeated.
bool IsMoveKey(WPARAM vk) {
    switch (vk) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: return true;
        default: return false;
    }
}

int Along(HWND hwnd, LPARAM lParam) {
    POINT pt = MousePoint(lParam);
    return IsVertical(hwnd) ? static_cast<int>(pt.y) : static_cast<int>(pt.x);
}

void OnButtonDown(HWND hwnd, TrackbarState& st, int along) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd)) return;
    // A press within half the margin plus one pixel of the thumb starts a drag and sends nothing
    // yet; elsewhere it moves one page towards the press.
    if (std::abs(along - TrackbarPixelOf(hwnd, st.pos)) <= kTrackbarMargin / 2 + 1) {
        st.tracking = true;
        SetCapture(hwnd);
        return;
    }
    bool before = along < TrackbarPixelOf(hwnd, st.pos);
    MoveBy(hwnd, st, before ? TB_PAGEUP : TB_PAGEDOWN,
           static_cast<long long>(st.pos) + (before ? -st.page_size : st.page_size));
}

void OnButtonUp(HWND hwnd, TrackbarState& st) {
    bool was_tracking = st.tracking;
    // Cleared before ReleaseCapture and the sends, so a handler that calls back in finds the drag
    // over.
    st.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (was_tracking && !Scroll(hwnd, TB_THUMBPOSITION, st.pos)) return;
    Scroll(hwnd, TB_ENDTRACK, 0);
}

LRESULT SetSize(int& size, LPARAM value) {
    int previous = size;
    size = static_cast<int>(value);
    return previous;
}

void PaintTrackbar(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    TrackbarCustomDraw(hwnd, dc);
    if (IsWindow(hwnd)) EndPaint(hwnd, &ps);
}

}  // namespace

int TrackbarPixelOf(HWND hwnd, int pos) {
    auto* st = Extra<TrackbarState>(hwnd);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    int length = static_cast<int>(IsVertical(hwnd) ? rc.bottom : rc.right) - 2 * kTrackbarMargin;
    // An empty range or a control too short for both margins puts the thumb at the margin, which
    // also avoids a division by zero.
    if (!st || st->max <= st->min || length <= 0) return kTrackbarMargin;
    // The long long product cannot overflow int. With range 0..100 and length 200, position 50
    // lies 100 pixels past the margin.
    return kTrackbarMargin + static_cast<int>((static_cast<long long>(pos - st->min) * length) / (st->max - st->min));
}

int TrackbarPosAt(HWND hwnd, int pixel) {
    auto* st = Extra<TrackbarState>(hwnd);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    int length = static_cast<int>(IsVertical(hwnd) ? rc.bottom : rc.right) - 2 * kTrackbarMargin;
    if (!st || length <= 0) return st ? st->min : 0;
    long long offset = std::clamp(pixel - kTrackbarMargin, 0, length);
    // Half the length is added to round to the nearest position: range 0..100, length 200 and
    // offset 51 give (5100 + 100) / 200 = 26.
    return st->min + static_cast<int>((offset * (st->max - st->min) + length / 2) / length);
}

void TrackbarUserMove(HWND hwnd, int pos) {
    auto* st = Extra<TrackbarState>(hwnd);
    if (!st || !IsWindowEnabled(hwnd)) return;
    st->pos = Clamp(*st, pos);
    InvalidateRect(hwnd, nullptr, TRUE);
    // Kept in a local, since st may be gone after the first send.
    int moved = st->pos;
    if (!Scroll(hwnd, TB_THUMBTRACK, moved) || !Scroll(hwnd, TB_THUMBPOSITION, moved)) return;
    Scroll(hwnd, TB_ENDTRACK, 0);
}

void TrackbarCustomDraw(HWND hwnd, HDC dc) {
    auto* st = Extra<TrackbarState>(hwnd);
    if (!st) return;
    NMCUSTOMDRAW cd{};
    cd.hdc = dc;
    GetClientRect(hwnd, &cd.rc);
    // Read before the first notification, after which st may be gone; the same value serves each
    // stage.
    cd.uItemState = st->focused ? CDIS_FOCUS : 0;
    cd.dwDrawStage = CDDS_PREPAINT;
    LRESULT wants = NotifyParent(hwnd, cd.hdr, NM_CUSTOMDRAW);
    if (wants & CDRF_NOTIFYITEMDRAW) {
        for (DWORD_PTR part : {TBCD_TICS, TBCD_CHANNEL, TBCD_THUMB}) {
            if (!IsWindow(hwnd)) return;
            cd.dwDrawStage = CDDS_ITEMPREPAINT;
            cd.dwItemSpec = part;
            LRESULT item = NotifyParent(hwnd, cd.hdr, NM_CUSTOMDRAW);
            if ((item & CDRF_NOTIFYPOSTPAINT) && IsWindow(hwnd)) {
                cd.dwDrawStage = CDDS_ITEMPOSTPAINT;
                NotifyParent(hwnd, cd.hdr, NM_CUSTOMDRAW);
            }
        }
    }
    if ((wants & CDRF_NOTIFYPOSTPAINT) && IsWindow(hwnd)) {
        cd.dwDrawStage = CDDS_POSTPAINT;
        cd.dwItemSpec = 0;
        NotifyParent(hwnd, cd.hdr, NM_CUSTOMDRAW);
    }
}

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages that come before WM_NCCREATE find no state and get the default handling.
    if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<TrackbarState>());
    auto* st = Extra<TrackbarState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    bool redraw = wParam != 0;
    switch (msg) {
        case TBM_GETPOS: return st->pos;
        case TBM_SETPOS:
            st->pos = Clamp(*st, static_cast<int>(lParam));
            if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case TBM_GETRANGEMIN: return st->min;
        case TBM_GETRANGEMAX: return st->max;
        case TBM_SETRANGE:
            // The packed form holds unsigned words, so its bounds run from 0 to 65535;
            // TBM_SETRANGEMIN and TBM_SETRANGEMAX take full ints.
            st->min = LOWORD(lParam);
            st->max = HIWORD(lParam);
            RangeChanged(hwnd, *st, redraw);
            return 0;
        case TBM_SETRANGEMIN:
            st->min = static_cast<int>(lParam);
            RangeChanged(hwnd, *st, redraw);
            return 0;
        case TBM_SETRANGEMAX:
            st->max = static_cast<int>(lParam);
            RangeChanged(hwnd, *st, redraw);
            return 0;
        case TBM_SETTICFREQ:
            // At least 1, because TBM_GETNUMTICS divides by it.
            st->tic_freq = std::max(1, static_cast<int>(wParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case TBM_SETTIC:
            if (lParam < st->min || lParam > st->max) return FALSE;
            st->tics.push_back(static_cast<int>(lParam));
            return TRUE;
        case TBM_CLEARTICS:
            st->tics.clear();
            if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case TBM_GETNUMTICS:
            if (HasStyle(hwnd, TBS_NOTICKS)) return 0;
            // Range 0..100 at frequency 10 gives 11, both ends included. Without TBS_AUTOTICKS the
            // two end ticks are added to the ones set by hand.
            if (HasStyle(hwnd, TBS_AUTOTICKS)) return (st->max - st->min) / st->tic_freq + 1;
            return static_cast<LRESULT>(st->tics.size()) + 2;
        // From now on RangeChanged leaves the page size alone.
        case TBM_SETPAGESIZE: st->page_size_set = true; return SetSize(st->page_size, lParam);
        case TBM_GETPAGESIZE: return st->page_size;
        case TBM_SETLINESIZE: return SetSize(st->line_size, lParam);
        case TBM_GETLINESIZE: return st->line_size;
        case TBM_SETSEL:
            st->sel_start = LOWORD(lParam);
            st->sel_end = HIWORD(lParam);
            return 0;
        case TBM_SETSELSTART: st->sel_start = static_cast<int>(lParam); return 0;
        case TBM_SETSELEND: st->sel_end = static_cast<int>(lParam); return 0;
        case TBM_GETSELSTART: return st->sel_start;
        case TBM_GETSELEND: return st->sel_end;
        case TBM_CLEARSEL: st->sel_start = st->sel_end = 0; return 0;
        case WM_KEYDOWN: OnKeyDown(hwnd, *st, wParam); return 0;
        case WM_KEYUP:
            if (IsMoveKey(wParam)) Scroll(hwnd, TB_ENDTRACK, 0);
            return 0;
        case WM_LBUTTONDOWN: OnButtonDown(hwnd, *st, Along(hwnd, lParam)); return 0;
        case WM_MOUSEMOVE:
            if (!st->tracking) return 0;
            st->pos = Clamp(*st, TrackbarPosAt(hwnd, Along(hwnd, lParam)));
            InvalidateRect(hwnd, nullptr, TRUE);
            Scroll(hwnd, TB_THUMBTRACK, st->pos);
            return 0;
        case WM_LBUTTONUP: OnButtonUp(hwnd, *st); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            st->focused = msg == WM_SETFOCUS;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_PAINT: PaintTrackbar(hwnd); return 0;
        // Keeps a dialog from using the arrow keys to move the focus, so that they reach
        // OnKeyDown.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
