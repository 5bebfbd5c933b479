// Pop-up menu windows: the raised frame, items with check marks, shortcuts and
// sub-menu arrows, separators, grey items and the highlighted item.

#include "ControlPainters.h"
#include "MenuLayout.h"

namespace present {

namespace {

void CheckMark(HDC dc, const RECT& column, COLORREF ink) {
    const int x = (column.left + column.right) / 2 - 3, y = (column.top + column.bottom) / 2 - 1;
    // A tick: down two pixels wide for three steps, then up for four.
    for (int i = 0; i < 3; ++i) FillSolid(dc, RECT{x + i, y + i, x + i + 1, y + i + 3}, ink);
    for (int i = 0; i < 4; ++i) FillSolid(dc, RECT{x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i}, ink);
}

void RightArrow(HDC dc, const RECT& box, COLORREF ink) {
    const int x = box.right - 10, cy = (box.top + box.bottom) / 2;
    for (int i = 0; i < 4; ++i) FillSolid(dc, RECT{x + i, cy - 3 + i, x + i + 1, cy + 4 - i}, ink);
}

void PaintItem(HDC dc, const MenuItemBox& item, bool hot) {
    if (item.separator) {
        RECT line{item.box.left + 1, (item.box.top + item.box.bottom) / 2 - 1, item.box.right - 1, item.box.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool grey = (item.state & (MF_GRAYED | MF_DISABLED)) != 0;
    COLORREF ink = GetSysColor(COLOR_MENUTEXT);
    if (hot) {
        FillSolid(dc, item.box, GetSysColor(COLOR_HIGHLIGHT));
        ink = grey ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    const RECT check{item.box.left, item.box.top, item.box.left + 17, item.box.bottom};
    if (item.state & MF_CHECKED) CheckMark(dc, check, grey && !hot ? GetSysColor(COLOR_GRAYTEXT) : ink);
    RECT text{check.right, item.box.top, item.box.right - 17, item.box.bottom};
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    // A grey item is embossed unless highlighted, where it is plain grey.
    const bool embossed = grey && !hot;
    DrawLabel(dc, item.text, text, format | DT_LEFT, !embossed, ink);
    if (!item.shortcut.empty()) DrawLabel(dc, item.shortcut, text, format | DT_RIGHT | DT_NOPREFIX, !embossed, ink);
    if (item.sub) RightArrow(dc, item.box, embossed ? GetSysColor(COLOR_GRAYTEXT) : ink);
}

}  // namespace

void PaintPopupMenu(const PaintContext& pc) {
    FillSolid(pc.dc, pc.client, GetSysColor(COLOR_MENU));
    RECT frame = pc.client;
    DrawEdge(pc.dc, &frame, EDGE_RAISED, BF_RECT);
    const auto* shown = reinterpret_cast<const ShownMenu*>(GetWindowLongPtr(pc.hwnd, GWLP_USERDATA));
    if (!shown || !IsMenu(shown->menu)) return;
    SelectObject(pc.dc, MenuFont());
    const MenuLayout layout = LayOutMenu(pc.dc, shown->menu);
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        PaintItem(pc.dc, layout.items[i], static_cast<int>(i) == shown->hot);
}

}  // namespace present
