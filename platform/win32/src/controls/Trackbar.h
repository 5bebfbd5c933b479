#pragma once
// "msctls_trackbar32": a thumb on a channel between min and max (TBS_HORZ, or
// TBS_VERT). Programmatic changes are silent; user moves send WM_HSCROLL (WM_VSCROLL
// when vertical) to the parent with the control in lParam, ending in TB_ENDTRACK.

#include <string>
#include <vector>

#include "Internal.h"
#include "win32/Windows.h"

namespace win32::detail {

struct TrackbarState final : WindowExtra {
    int min = 0;
    int max = 100;
    int pos = 0;
    int line_size = 1;
    int page_size = 20;  // a fifth of the range until set
    bool page_size_set = false;
    int tic_freq = 1;
    std::vector<int> tics;  // TBM_SETTIC positions
    int sel_start = 0;
    int sel_end = 0;
    bool focused = false;
    bool tracking = false;  // the thumb is being dragged

    [[nodiscard]] std::string Describe() const override;
};

LRESULT CALLBACK TrackbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A user's drag of the thumb to pos: TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK.
void TrackbarUserMove(HWND hwnd, int pos);

// Runs the NM_CUSTOMDRAW stages of one paint (prepaint; tics, channel and thumb
// when asked; postpaint when asked), with CDIS_FOCUS when the control has the focus.
void TrackbarCustomDraw(HWND hwnd, HDC dc);

// The client coordinate of a position along the channel, and back.
int TrackbarPixelOf(HWND hwnd, int pos);
int TrackbarPosAt(HWND hwnd, int pixel);

}  // namespace win32::detail
