/*
 * Measures each item's text in the page's font and sets the dropped width from the widest one.
 */
#include "velquin/page/FitComboDropWidth.h"

#include "win32/Gdi.h"
#include "win32/SystemMetrics.h"

#include <algorithm>
#include <string>

void FitComboDropWidth(CComboBox& combo, const CWnd& page) {
    if (!combo.m_hWnd) return;
    HDC dc = ::GetDC(combo.m_hWnd);
    const auto font = reinterpret_cast<HFONT>(::SendMessage(page.m_hWnd, WM_GETFONT, 0, 0));
    // A DC from GetDC starts with the system font, so the page's font must be selected before
    // measuring; a null font means the system font is in use.
    HGDIOBJ previous = font ? ::SelectObject(dc, font) : nullptr;
    const int count = combo.GetCount();
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        combo.GetLBText(i, text);
        SIZE size{};
        ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    if (previous) ::SelectObject(dc, previous);
    ::ReleaseDC(combo.m_hWnd, dc);

    int width = widest + 2 * ::GetSystemMetrics(SM_CXEDGE) + 4;
    RECT dropped{};
    ::SendMessage(combo.m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const int itemHeight = static_cast<int>(::SendMessage(combo.m_hWnd, CB_GETITEMHEIGHT, 0, 0));
    // Items that exactly fill the height count too: 10 items of 16 pixels in a height of 160 add
    // the scroll bar.
    if (count * itemHeight >= dropped.bottom - dropped.top) width += ::GetSystemMetrics(SM_CXVSCROLL);
    combo.SetDroppedWidth(static_cast<UINT>(width));
}
