#pragma once
// The standard scroll bars of a window with WS_VSCROLL/WS_HSCROLL: the range, page
// and position a program sets; a presenter draws them from here and, when the user
// works them, sends the window WM_VSCROLL/WM_HSCROLL. The layer reserves no room
// for them: they lie over the right and bottom edges of the client area.
//
// A bar is shown while its window has the style and the page does not cover the
// range (or the program asked for SIF_DISABLENOSCROLL: then it is shown disabled).

#include "win32/Types.h"

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_LTUP 0x0001
#define ESB_DISABLE_RTDN 0x0002
#define ESB_DISABLE_BOTH 0x0003

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// bar SB_HORZ or SB_VERT. The position is kept inside [nMin, nMax - nPage + 1].
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);  // the new position
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);               // FALSE for a bad window or bar
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);              // the previous position
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max);
// Sets or clears WS_HSCROLL/WS_VSCROLL (bar SB_BOTH: both).
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);  // ESB_ flags

namespace win32 {

// What a presenter needs to draw a standard bar.
struct ScrollBarState {
    SCROLLINFO info{};  // every field filled
    bool disableNoScroll = false;
    UINT disabledArrows = 0;  // ESB_ flags
};
// The state of a window's bar (defaults for one never set); false for a bad window.
bool GetScrollBarState(HWND hwnd, int bar, ScrollBarState& state);
// Where the user drags the thumb, for GetScrollInfo's SIF_TRACKPOS while the
// window handles SB_THUMBTRACK.
void SetScrollTrackPos(HWND hwnd, int bar, int pos);

}  // namespace win32
