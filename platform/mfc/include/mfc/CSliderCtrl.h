/*
 * Controls a trackbar through TBM_ messages; range, position and step sizes stay in the control
 * and are read back from it.
 */
#pragma once
// CSliderCtrl: a trackbar. Its moves reach the parent as WM_HSCROLL/WM_VSCROLL.

#include "mfc/CWnd.h"

class CSliderCtrl : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(TRACKBAR_CLASS, nullptr, style, rect, parent, id);
    }
    // Both limits share one LPARAM at 16 bits each; use SetRangeMin and SetRangeMax for wider
    // values.
    void SetRange(int min, int max, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGE, redraw, MAKELPARAM(min, max)); }
    void SetRangeMin(int min, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, min); }
    void SetRangeMax(int max, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, max); }
    [[nodiscard]] int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    [[nodiscard]] int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void GetRange(int& min, int& max) const {
        min = GetRangeMin();
        max = GetRangeMax();
    }
    // TRUE makes the control redraw the thumb at the new position. Setting it from code does not
    // send the parent a scroll message.
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
    [[nodiscard]] int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // Takes effect only for a trackbar created with TBS_AUTOTICKS.
    void SetTicFreq(int freq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(freq)); }
    int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
    int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
};
