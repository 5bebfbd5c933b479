// Tree views: indented items with dotted lines, expand buttons and the selection.

#include <algorithm>
#include <cstring>

#include "ControlPainters.h"
#include "win32/Inspect.h"

namespace present {

namespace {

// Odd, so that the box has a middle pixel with 9 / 2 = 4 on either side.
constexpr int kButtonSize = 9;  // the [+]/[-] box

struct ItemInfo {
    std::string text;
    UINT state = 0;
    bool hasChildren = false;
};

// The buffer limits the text to 259 bytes and its final zero. If the message leaves the zeroed
// structure untouched, the result is an empty text, no state and no children.
ItemInfo Info(HWND tree, HTREEITEM item) {
    char buffer[260] = {};
    TVITEM it{};
    it.mask = TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN | TVIF_HANDLE;
    it.hItem = item;
    it.stateMask = 0xFFFF;
    it.pszText = buffer;
    it.cchTextMax = sizeof buffer;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
    return ItemInfo{buffer, it.state, it.cChildren != 0};
}

bool ItemRect(HWND tree, HTREEITEM item, bool textOnly, RECT& rect) {
    // The answer overwrites the handle, so it has to be stored anew for each request.
    std::memcpy(&rect, &item, sizeof item);  // TVM_GETITEMRECT takes the item in the rectangle
    return SendMessage(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect)) != 0;
}

void DottedH(HDC dc, int x0, int x1, int y, COLORREF c) {
    for (int x = x0; x < x1; x += 2) SetPixelV(dc, x, y, c);
}
void DottedV(HDC dc, int x, int y0, int y1, COLORREF c) {
    for (int y = y0; y < y1; y += 2) SetPixelV(dc, x, y, c);
}

// Fills its box, so it must come after the dotted lines that pass beneath it. The bar is five
// pixels wide, and a collapsed item gets the upright stroke that turns minus into plus.
void ExpandButton(HDC dc, int cx, int cy, bool expanded) {
    RECT box{cx - kButtonSize / 2, cy - kButtonSize / 2, cx + kButtonSize / 2 + 1, cy + kButtonSize / 2 + 1};
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_3DSHADOW));
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    FillSolid(dc, RECT{cx - 2, cy, cx + 3, cy + 1}, ink);
    if (!expanded) FillSolid(dc, RECT{cx, cy - 2, cx + 1, cy + 3}, ink);
}

// The bold weight of the font selected into dc; the caller deletes it.
HFONT BoldFontOf(HDC dc) {
    LOGFONT font{};
    GetObject(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    return CreateFontIndirect(&font);
}

}  // namespace

// Walks the items from the first visible one downwards and draws each in layers: lines, button,
// label background, text, focus. The DC must come with the control's font selected, because that
// font serves as the normal one and is the source of the bold one.
void PaintTreeView(const PaintContext& pc) {
    const auto normal = static_cast<HFONT>(GetCurrentObject(pc.dc, OBJ_FONT));
    const HFONT bold = BoldFontOf(pc.dc);
    // These colours fill the background and later tell whether an item has a background of its
    // own.
    const win32::CustomDrawColors base = win32::TreeViewItemColors(pc.hwnd, nullptr, pc.dc);
    FillSolid(pc.dc, pc.client, base.back);
    const int indent = static_cast<int>(SendMessage(pc.hwnd, TVM_GETINDENT, 0, 0));
    const auto caret = TreeView_GetSelection(pc.hwnd);
    const bool lines = (pc.style & TVS_HASLINES) != 0, buttons = (pc.style & TVS_HASBUTTONS) != 0;
    const bool rootLines = (pc.style & TVS_LINESATROOT) != 0;
    const COLORREF lineColor = GetSysColor(COLOR_3DSHADOW);
    for (HTREEITEM item = TreeView_GetNextItem(pc.hwnd, nullptr, TVGN_FIRSTVISIBLE); item;
         item = TreeView_GetNextItem(pc.hwnd, item, TVGN_NEXTVISIBLE)) {
        RECT row{}, text{};
        if (!ItemRect(pc.hwnd, item, false, row) || !ItemRect(pc.hwnd, item, true, text)) continue;
        // Rows come from top to bottom, and TVGN_NEXTVISIBLE goes on past the client's lower edge,
        // so the walk has to stop here.
        if (row.top >= pc.client.bottom) break;
        const ItemInfo info = Info(pc.hwnd, item);
        const HTREEITEM parent = TreeView_GetParent(pc.hwnd, item);
        // The slot before the text holds the item's line joint and button.
        const int slotCenter = text.left - 3 - indent / 2;
        const int cy = (row.top + row.bottom) / 2;
        // With text.left 60 and indent 19 the slot centre is 60 - 3 - 9 = 48. The vertical line
        // runs the full row if a sibling follows and stops at the middle for a last child, making
        // the corner.
        if (lines && (parent || rootLines)) {
            DottedH(pc.dc, slotCenter, text.left - 3, cy, lineColor);
            DottedV(pc.dc, slotCenter, row.top, TreeView_GetNextSibling(pc.hwnd, item) ? row.bottom : cy + 1,
                    lineColor);
            // Lines of the ancestors that still have siblings below.
            int x = slotCenter - indent;
            // Each step up moves one indent left, in the example to 29 and then to 10. x moves
            // even where no line is drawn, or the columns would slip.
            for (HTREEITEM up = parent; up; up = TreeView_GetParent(pc.hwnd, up), x -= indent)
                if (TreeView_GetNextSibling(pc.hwnd, up) && (TreeView_GetParent(pc.hwnd, up) || rootLines))
                    DottedV(pc.dc, x, row.top, row.bottom, lineColor);
        }
        if (buttons && info.hasChildren && (parent || rootLines))
            ExpandButton(pc.dc, slotCenter, cy, (info.state & TVIS_EXPANDED) != 0);

        const win32::CustomDrawColors cd = win32::TreeViewItemColors(pc.hwnd, item, pc.dc);
        // Lines and button are already drawn, so the item goes without just its label.
        if (cd.skipDefault) continue;
        // The font is chosen before measuring, as bold text is usually wider.
        SelectObject(pc.dc, (info.state & TVIS_BOLD) ? bold : normal);
        SIZE size{};
        GetTextExtentPoint32(pc.dc, info.text.c_str(), static_cast<int>(info.text.size()), &size);
        // Leaves two pixels on each side: a text 50 wide at 60 gives a label from 60 to 114, with
        // the text starting at 62.
        RECT label{text.left, row.top, text.left + size.cx + 4, row.bottom};
        COLORREF ink = pc.enabled ? cd.text : GetSysColor(COLOR_GRAYTEXT);
        // The highlight follows the item's state: a program may take it off the caret.
        const bool selected = (info.state & (TVIS_SELECTED | TVIS_DROPHILITED)) != 0;
        // Without the focus, TVS_SHOWSELALWAYS keeps the selection in the face colour with the
        // item's own ink; lacking that style, it is drawn like an unselected item.
        if (selected && (pc.focused || (pc.style & TVS_SHOWSELALWAYS))) {
            FillSolid(pc.dc, label, GetSysColor(pc.focused ? COLOR_HIGHLIGHT : COLOR_3DFACE));
            if (pc.focused) ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else if (cd.back != base.back) {
            FillSolid(pc.dc, label, cd.back);
        }
        SetBkMode(pc.dc, TRANSPARENT);
        SetTextColor(pc.dc, ink);
        RECT t = label;
        t.left += 2;
        DrawText(pc.dc, info.text.c_str(), static_cast<int>(info.text.size()), &t,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (item == caret && pc.focused) DrawFocus(pc.dc, label);
    }
    // The bold font must be out of the DC before it is deleted.
    SelectObject(pc.dc, normal);
    DeleteObject(bold);
}

}  // namespace present
