/*
 * Draws the given rows one under another, choosing each one's ink from its selection and the
 * enabled state.
 */
#include "ListRows.h"

#include "PaintSupport.h"

namespace present {

void PaintListRows(HDC dc, const RECT& area, const std::vector<ListRow>& rows, int itemHeight, bool enabled,
                   bool focused, COLORREF text, int scrolledAcross) {
    int top = area.top;
    for (const ListRow& row : rows) {
        // Callers may pass more rows than fit; those starting below the area are dropped.
        if (top >= area.bottom) break;
        const RECT cell{area.left, top, area.right, top + itemHeight};
        COLORREF ink = text;
        if (row.selected) {
            FillSolid(dc, cell, GetSysColor(COLOR_HIGHLIGHT));
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        RECT label = cell;
        // Only the text moves sideways; the highlight and the focus rectangle keep the full width.
        label.left += 2 - scrolledAcross;
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, enabled ? ink : GetSysColor(COLOR_GRAYTEXT));
        DrawText(dc, row.text.c_str(), static_cast<int>(row.text.size()), &label,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
        SetBkMode(dc, oldMode);
        // Drawn last, or the highlight would cover it.
        if (row.caret && focused) DrawFocus(dc, cell);
        top += itemHeight;
    }
}

}  // namespace present
