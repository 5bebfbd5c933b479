// The look of a graphical command button: the classic push-button frame, the picture of
// its state centred above the caption, the caption at the bottom.
#include <string>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "win32/Gdi.h"
#include "win32/Paint.h"
#include "win32/Rect.h"
#include "win32/SystemMetrics.h"
#include "win32/Window.h"

namespace forms {

namespace {

// The picture with MaskColor's pixels left out.
void DrawMasked(HDC dc, const Picture& picture, int x, int y, COLORREF mask) {
    // The picture is first drawn into an off-screen bitmap so that its pixels can be read back.
    // Those equal to the mask are skipped, which leaves the button's face showing there. The
    // comparison is exact, so a nearly matching colour is still drawn.
    const SIZE size = picture.Pixels();
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bits = CreateCompatibleBitmap(dc, size.cx, size.cy);
    const HGDIOBJ before = SelectObject(memory, bits);
    picture.Draw(memory, 0, 0);
    for (int py = 0; py < size.cy; ++py)
        for (int px = 0; px < size.cx; ++px)
            if (const COLORREF c = GetPixel(memory, px, py); c != mask) SetPixel(dc, x + px, y + py, c);
    SelectObject(memory, before);
    DeleteObject(bits);
    DeleteDC(memory);
}

}  // namespace

// Paints from back to front: face, black outline, edge, picture, caption, focus rectangle.
void Form::DrawGraphicalButton(CommandButton& button, const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    FillRect(dc, &area, GetSysColorBrush(COLOR_3DFACE));
    // The default or focused button gets a black outline, and everything after it moves one pixel
    // inwards to make room.
    if (button.IsDefault() || (item.itemState & ODS_FOCUS)) {
        FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&area, -1, -1);
    }
    RECT frame = area;
    DrawEdge(dc, &frame, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // Picture and caption move one pixel right and down while the button is held.
    const int shift = pressed ? 1 : 0;

    // Disabled goes before pressed, and a state without a picture of its own falls back to the
    // normal one.
    const Picture& picture = disabled && !button.DisabledPicture().Empty() ? button.DisabledPicture()
                             : pressed && !button.DownPicture().Empty()    ? button.DownPicture()
                                                                           : button.Picture();
    const std::string& caption = button.Caption();
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    const int textHeight = caption.empty() ? 0 : metrics.tmHeight;
    if (!picture.Empty()) {
        const SIZE size = picture.Pixels();
        const int x = (area.left + area.right - size.cx) / 2 + shift;
        // Centres the picture in the space above the caption. In an area from 0 to 60 with a
        // 13-pixel caption, a 32-pixel picture starts at (0 + 60 - 13 - 32) / 2 = 7, or at 8 when
        // pressed.
        const int y = (area.top + area.bottom - textHeight - size.cy) / 2 + shift;
        if (button.UseMaskColor())
            DrawMasked(dc, picture, x, y, button.MaskColor());
        else
            picture.Draw(dc, x, y);
    }
    if (!caption.empty()) {
        // One line of text ending 3 pixels above the bottom: for the same area, from 44 to 57.
        RECT text{area.left + 2 + shift, area.bottom - 3 - textHeight + shift, area.right - 2 + shift,
                  area.bottom - 3 + shift};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
    }
    if ((item.itemState & ODS_FOCUS) && !pressed) {
        RECT focus = area;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace forms
