/*
 * Compares the cursor and the control's window rectangle in screen coordinates, which both calls
 * return.
 */
#include "velquin/page/CursorOver.h"

int IsCursorOverWindow(const CWnd* control) {
    if (!control || !control->m_hWnd) return 0;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT rect{};
    control->GetWindowRect(&rect);
    return PtInRect(&rect, cursor) ? 1 : 0;
}
