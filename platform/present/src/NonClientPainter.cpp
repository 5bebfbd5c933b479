/*
 * Draws a window's frame from the outside in. PaintNonClient first fills the ring around the
 * client area, then shrinks a working rectangle as it draws the border, the caption and the menu
 * bar, so each part starts where the last one ended. The sunken client edges are placed outward
 * from the client rectangle instead. Colours and the caption and menu heights come from the system
 * settings.
 */
#include "NonClientPainter.h"

#include <cstring>

#include "PaintSupport.h"

namespace present {

namespace {

// The caption's font: bold 8-point sans, made once for the process.
HFONT CaptionFont() {
    // The font is shared and never deleted, so callers only select it and put the old one back.
    static const HFONT font = [] {
        LOGFONTA lf{};
        lf.lfHeight = -11;
        lf.lfWeight = FW_BOLD;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        return CreateFontIndirect(&lf);
    }();
    return font;
}

enum class Glyph { Close, Minimize, Maximize };

void CaptionButton(HDC dc, RECT box, Glyph glyph) {
    // BF_ADJUST shrinks box to the inside of the edge, so the glyph is centred on the face. The
    // caller's rectangle is a separate copy and keeps its size.
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    switch (glyph) {
        case Glyph::Close:
            // Seven rows, each with a two-pixel piece of both diagonals: at i = -3 one piece lies
            // in the third row above the centre and the other in the third row below.
            for (int i = -3; i <= 3; ++i) {
                FillSolid(dc, RECT{cx + i - 1, cy + i, cx + i + 1, cy + i + 1}, ink);
                FillSolid(dc, RECT{cx + i - 1, cy - i, cx + i + 1, cy - i + 1}, ink);
            }
            break;
        case Glyph::Minimize: FillSolid(dc, RECT{cx - 3, cy + 2, cx + 3, cy + 4}, ink); break;
        case Glyph::Maximize: {
            RECT frame{cx - 4, cy - 4, cx + 5, cy + 4};
            FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNTEXT));
            // Doubles the top line of the 9 by 8 frame, as the title bar of the small window.
            FillSolid(dc, RECT{frame.left, frame.top + 1, frame.right, frame.top + 2}, ink);
            break;
        }
    }
}

void Caption(HDC dc, HWND hwnd, DWORD style, const RECT& bar) {
    const bool active = GetActiveWindow() == hwnd || GetForegroundWindow() == hwnd;
    FillSolid(dc, bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    RECT text{bar.left + 3, bar.top, bar.right - 3, bar.bottom};
    // In a bar 18 high that ends at x = 200, size is 14 and the close box runs from 182 to 198.
    // The maximize box then takes 164 to 180 and the minimize box 148 to 164, touching it. The
    // title stops at 146.
    const int size = bar.bottom - bar.top - 4;
    if (style & WS_SYSMENU) {
        RECT box{bar.right - 2 - (size + 2), bar.top + 2, bar.right - 2, bar.bottom - 2};
        CaptionButton(dc, box, Glyph::Close);
        text.right = box.left - 2;
        // Either style brings both buttons.
        if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
            OffsetRect(&box, -(size + 4), 0);
            CaptionButton(dc, box, Glyph::Maximize);
            OffsetRect(&box, -(size + 2), 0);
            CaptionButton(dc, box, Glyph::Minimize);
            text.right = box.left - 2;
        }
    }
    HGDIOBJ old = SelectObject(dc, CaptionFont());
    const std::string title = TextOf(hwnd);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(dc, title.c_str(), static_cast<int>(title.size()), &text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
}

void MenuBar(HDC dc, HMENU menu, const RECT& bar) {
    FillSolid(dc, bar, GetSysColor(COLOR_MENU));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    int x = bar.left + 8;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        RECT item{x, bar.top, bar.right, bar.bottom};
        // DT_CALCRECT changes only this copy, whose right edge becomes the end of the text.
        // Starting at 8, a label 30 wide ends at 38 and the next one starts at 54.
        RECT measure = item;
        DrawText(dc, text, -1, &measure, DT_CALCRECT | DT_SINGLELINE);
        DrawLabel(dc, text, item, DT_SINGLELINE | DT_VCENTER | DT_LEFT, !(state & MF_GRAYED),
                  GetSysColor(COLOR_MENUTEXT));
        x = measure.right + 16;
    }
}

}  // namespace

void PaintNonClient(HDC dc, HWND hwnd, const RECT& window, const RECT& client) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD ex = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
    RECT r = window;
    // The ring around the client area; the client paints itself.
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // Top and bottom strips take the full width, and the side strips fill only the height between
    // them, so the client area is not touched.
    FillSolid(dc, RECT{window.left, window.top, window.right, client.top}, face);
    FillSolid(dc, RECT{window.left, client.bottom, window.right, window.bottom}, face);
    FillSolid(dc, RECT{window.left, client.top, client.left, client.bottom}, face);
    FillSolid(dc, RECT{client.right, client.top, window.right, client.bottom}, face);
    if ((style & (WS_THICKFRAME | WS_DLGFRAME)) || (ex & WS_EX_DLGMODALFRAME)) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        if (style & WS_THICKFRAME) InflateRect(&r, -1, -1);
    } else if (style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together. Testing for any bit would give a
    // caption to windows that have only a border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        const int height = GetSystemMetrics(SM_CYCAPTION);
        // The bar is one pixel shorter than the space it takes, which leaves a line of face colour
        // below it.
        Caption(dc, hwnd, style, RECT{r.left, r.top, r.right, r.top + height - 1});
        r.top += height;
    }
    // A child window keeps its control id where other windows keep the menu handle, so GetMenu is
    // of no use for it.
    if (!(style & WS_CHILD)) {
        if (HMENU menu = GetMenu(hwnd)) {
            const int height = GetSystemMetrics(SM_CYMENU);
            MenuBar(dc, menu, RECT{r.left, r.top, r.right, r.top + height});
        }
    }
    // Client edges lie just around the client area.
    if (ex & WS_EX_CLIENTEDGE) {
        RECT edge = Inflated(client, 2, 2);
        // With both styles the client edge moves out by one pixel: it covers the second and third
        // pixels from the client, and the static edge drawn below takes the first.
        if (ex & WS_EX_STATICEDGE) edge = Inflated(edge, 1, 1);
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    }
    if (ex & WS_EX_STATICEDGE) {
        RECT edge = Inflated(client, 1, 1);
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
}

}  // namespace present
