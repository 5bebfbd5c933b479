/*
 * Keeps a progress bar's range, position, step, state and colours, and answers the PBM_ messages
 * that read or change them. Position changes pass through one clamp, so the position stays inside
 * the range even when the range itself shrinks. Setters return the earlier value, apart from the
 * marquee message, which returns TRUE, and a rejected state, which returns 0.
 */
#include "controls/Progress.h"

#include <algorithm>
#include <memory>

#include "controls/ControlSupport.h"

namespace win32::detail {

std::string ProgressState::Describe() const {
    return "pos " + std::to_string(pos) + " in " + std::to_string(low) + ".." + std::to_string(high) +
           (state != 1 ? " state " + std::to_string(state) : "") + (marquee ? " marquee" : "");
}

namespace {

// Takes a 64-bit value so that callers can add a delta or step without overflow. The ends are
// sorted first because std::clamp needs its low bound not above its high one, and a range may be
// set backwards.
int Clamp(const ProgressState& st, long long value) {
    long long lo = std::min(st.low, st.high);
    long long hi = std::max(st.low, st.high);
    return static_cast<int>(std::clamp(value, lo, hi));
}

LRESULT SetPos(HWND hwnd, ProgressState& st, long long pos) {
    int previous = st.pos;
    st.pos = Clamp(st, pos);
    if (st.pos != previous) InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

LRESULT SetRange(HWND hwnd, ProgressState& st, int low, int high) {
    // Only the low 16 bits of each end fit in this result, so a wider range set with
    // PBM_SETRANGE32 comes back cut; PBM_GETRANGE gives the full values.
    LRESULT previous = MAKELRESULT(st.low, st.high);
    st.low = low;
    st.high = high;
    // A position of 80 becomes 50 when the range changes to 0..50.
    st.pos = Clamp(st, st.pos);
    InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

// Past the high end, a step starts over from the low end.
LRESULT StepIt(HWND hwnd, ProgressState& st) {
    int previous = st.pos;
    long long span = static_cast<long long>(st.high) - st.low;
    long long next = static_cast<long long>(st.pos) + st.step;
    // In 0..100, 95 plus a step of 10 is 105 and wraps to 5; 5 with a step of -10 is -5 and wraps
    // to 95, which is why span is added before the second remainder. Landing exactly on 100 stays
    // there. An empty or backward range skips the wrap and is only clamped.
    if (span > 0 && (next > st.high || next < st.low)) next = st.low + (((next - st.low) % span) + span) % span;
    st.pos = Clamp(st, next);
    InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

}  // namespace

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<ProgressState>());
    auto* st = Extra<ProgressState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case PBM_SETRANGE: return SetRange(hwnd, *st, LOWORD(lParam), HIWORD(lParam));
        case PBM_SETRANGE32: return SetRange(hwnd, *st, static_cast<int>(wParam), static_cast<int>(lParam));
        case PBM_GETRANGE:
            if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{st->low, st->high};
            return wParam ? st->low : st->high;
        case PBM_SETPOS: return SetPos(hwnd, *st, static_cast<int>(wParam));
        case PBM_GETPOS: return st->pos;
        case PBM_DELTAPOS: return SetPos(hwnd, *st, static_cast<long long>(st->pos) + static_cast<int>(wParam));
        case PBM_SETSTEP: {
            int previous = st->step;
            st->step = static_cast<int>(wParam);
            return previous;
        }
        case PBM_STEPIT: return StepIt(hwnd, *st);
        case PBM_SETSTATE: {
            const int previous = st->state;
            // An unknown state changes nothing and returns 0.
            if (wParam < PBST_NORMAL || wParam > PBST_PAUSED) return 0;
            st->state = static_cast<int>(wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return previous;
        }
        case PBM_GETSTATE: return st->state;
        case PBM_SETMARQUEE:
            st->marquee = wParam != 0;
            st->marqueeMs = static_cast<int>(lParam);
            return TRUE;
        case PBM_SETBARCOLOR: return ReplaceColor(hwnd, st->bar_color, lParam);
        case PBM_SETBKCOLOR: return ReplaceColor(hwnd, st->bk_color, lParam);
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
